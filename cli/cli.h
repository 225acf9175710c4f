// Shared plumbing of the kwx subcommands: exit codes, option parsing,
// streaming line input and buffered output. Core only: no Qt here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/convert.h"
#include "package/json.h"

namespace kwx::cli {

enum Exit : int { kOk = 0, kInvalid = 1, kUsage = 2 };

// The resolution of every drawing kwx writes: PNG records it, SVG and PDF
// measure their pixels in it, so a symbol prints at one size in all three
// (a module of 1 pixel is 0.26 mm, EAN's smallest allowed).
inline constexpr int kPixelsPerInch = 96;

// One line to stderr: "kwx <command>: <message>".
int usageError(std::string_view command, std::string_view message);

// argv after the subcommand name, with a cursor. Options may come in any
// order around the positional arguments; after "--" every argument is a
// positional one, even when it starts with '-'.
class Args {
 public:
  Args(int argc, char** argv);
  // True (and the flag consumed) when `name` is present.
  bool flag(std::string_view name);
  // -h or --help.
  bool help() { return flag("--help") | flag("-h"); }
  // The value after `name` ("--x V" or "--x=V"); nullopt when absent. Sets
  // `missing` when the option is present without a value.
  std::optional<std::string> option(std::string_view name);
  // Every value of a repeatable option, in the order given.
  std::vector<std::string> options(std::string_view name);
  bool missingValue() const { return !missing_.empty(); }
  const std::string& missingName() const { return missing_; }
  // Whatever is left once every known option was taken: positionals, in order.
  // An entry starting with "--" (or "-x", not "-") is an unknown option.
  std::vector<std::string> rest() const;
  std::optional<std::string> unknownOption() const;

 private:
  std::vector<std::string> args_;
  std::vector<bool> used_ = std::vector<bool>(args_.size(), false);
  size_t options_;  // where "--" stands: options are looked for before it
  std::string missing_;
};

// Batches answer each line of stdin as soon as it is read, instead of a block
// at a time: when stdin is a terminal, or when asked with --linha (a program
// that keeps kwx running as a co-process). Args takes --linha wherever it is.
bool lineByLine();
void setLineByLine();

// Reads stdin in large blocks and hands out lines without their "\n" or
// "\r\n", one at a time or a block of whole lines at once. Lines longer than
// the buffer grow it; memory stays bounded by the longest line, or by the
// block when `longest` is given: a line past both is cut to its first
// longest + 1 bytes (so the caller still sees it is too long) and the rest
// skipped. Reading stdin line by line (lineByLine()), a block is one line,
// handed out as soon as it is read.
class LineReader {
 public:
  explicit LineReader(std::FILE* in = stdin, size_t block = 1 << 16, size_t longest = SIZE_MAX);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  bool next(std::string_view& line);
  // The whole lines now buffered, newlines included (the last line of the
  // input may lack one); valid until the next call.
  bool nextBlock(std::string_view& lines);
  bool oneLineAtATime() const { return oneLine_; }

 private:
  void skipRestOfLine();
  bool nextShortLine(std::string_view& lines);

  std::FILE* in_;
  bool oneLine_;
  size_t longest_;
  std::string short_;  // the line being read line by line when lines are cut
  std::vector<char> buf_;
  size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
  std::string_view pending_;  // what next() has not handed out of its block
  char* line_ = nullptr;      // getline's buffer, line by line
  size_t lineCapacity_ = 0;
};

// The first line of `lines` without its "\n" or "\r\n"; `lines` moves past
// it. False when `lines` is empty.
inline bool takeLine(std::string_view& lines, std::string_view& line) {
  if (lines.empty()) return false;
  const size_t nl = std::min(lines.find('\n'), lines.size());
  line = lines.substr(0, nl - (nl > 0 && lines[nl - 1] == '\r'));
  lines.remove_prefix(std::min(nl + 1, lines.size()));
  return true;
}

// Buffers output and writes it in large blocks. When the reader has gone
// (EPIPE) the process ends quietly with status 0; other write errors set
// failed().
class Output {
 public:
  explicit Output(std::FILE* out = stdout, size_t block = 1 << 16);
  ~Output();
  void put(std::string_view s);
  void put(char c);
  void flush();
  bool failed() const { return failed_; }

 private:
  void write(std::string_view s);

  std::FILE* out_;
  std::string buf_;
  size_t block_;
  bool failed_ = false;
};

// What one block of lines of a batch appends: results for stdout, messages
// for stderr.
struct BatchText {
  std::string out, err;
};

// forEachLine's engine: work(block, firstNumber, text) handles a block of
// whole lines and returns the number of the line it stopped at, 0 when it did
// all. In the block's turn, once every earlier block is written,
// finish(firstNumber, text) may still act on the block and stop it (same
// return value) before its text is written.
using BlockWork = long(std::string_view block, long firstNumber, BatchText& text);
using BlockFinish = long(long firstNumber, BatchText& text);
long forEachBlock(LineReader& in, Output& out, const std::function<BlockWork>& work,
                  const std::function<BlockFinish>& finish = {});

// Runs work(line, number, text) on every line of `in` (numbers from 1) and
// writes what it appends, in input order. The blocks `in` reads are shared
// among threads (batchThreads()), a block at a time; the size of `in`'s
// blocks sets how many lines that is. work returns false to stop at its
// line: the text of that line and of the lines before it is written, later
// lines are dropped (whatever was done for them is never finished or
// written), and the line's number is returned; 0 when every line was done.
template <typename Work>
long forEachLine(LineReader& in, Output& out, Work work, const std::function<BlockFinish>& finish = {}) {
  return forEachBlock(
      in, out,
      [&](std::string_view block, long number, BatchText& text) -> long {
        for (std::string_view line; takeLine(block, line); ++number)
          if (!work(line, number, text)) return number;
        return 0;
      },
      finish);
}

// Flushes a batch's output: status 2 with `command`'s message when stdin could
// not be read or stdout written, 0 otherwise.
int finishBatch(std::string_view command, Output& out);

// A text command's batch: work(line, number, text) appends each line's result
// (its newline is added here) and any message for stderr; results are written
// in input order. Lines past `longest` bytes reach work cut (LineReader).
// Status 2 with `command`'s message when stdin cannot be read or stdout
// written, 0 otherwise.
template <typename Work>
int runTextBatch(std::string_view command, Work work, size_t longest = SIZE_MAX) {
  LineReader in(stdin, 1 << 16, longest);
  Output out;
  forEachLine(in, out, [&](std::string_view line, long number, BatchText& text) {
    work(line, number, text);
    text.out += '\n';
    return true;
  });
  return finishBatch(command, out);
}

// Threads a batch shares its lines among: KWX_THREADS when it holds 1 to 64,
// otherwise one per core.
unsigned batchThreads();
// Why KWX_THREADS cannot be used; empty when it is unset or holds 1 to 64.
std::string threadsProblem();

// One short output line assembled on the stack: each piece is a plain copy,
// without a string's capacity bookkeeping, for the batch commands' per-line
// results. Callers size N for their longest line; anything past it is cut.
template <size_t N>
class LineBuilder {
 public:
  LineBuilder& operator+=(std::string_view s) {
    const size_t n = std::min(s.size(), N - size_);
    std::memcpy(buf_ + size_, s.data(), n);
    size_ += n;
    return *this;
  }
  LineBuilder& operator+=(char c) {
    if (size_ < N) buf_[size_++] = c;
    return *this;
  }
  void append(const char* s, size_t n) { *this += std::string_view(s, n); }
  std::string_view view() const { return {buf_, size_}; }

 private:
  char buf_[N];
  size_t size_ = 0;
};

// "AAAA-MM-DD", digits only, to a date; nullopt for any other text (a sign,
// a blank) or an impossible date. Every date option of kwx reads through it.
inline std::optional<Date> parseIsoDate(std::string_view s) { return DataIso(s); }
// Today in the machine's local time zone.
Date localToday();

// `s` for a terminal: printable UTF-8 as it is; each byte of a control
// character (C0, DEL, C1) or of broken UTF-8 as \xHH, so a text read from
// input can neither move the cursor nor clear the screen.
void appendVisible(std::string& out, std::string_view s);

// The JSON and number writers live in the core (package/json.h), shared with
// the SQL functions; these are their names here.
inline void appendJsonString(std::string& out, std::string_view s) { AppendJsonString(out, s); }
inline void appendJsonField(std::string& out, std::string_view name, std::string_view value) {
  AppendJsonField(out, name, value);
}
inline void appendInt(std::string& out, long long v, int width = 0) { AppendInt(out, v, width); }
inline void appendCents(std::string& out, std::int64_t cents) { AppendCents(out, cents); }
inline void appendIsoDate(std::string& out, Date d) { AppendIsoDate(out, d); }

}  // namespace kwx::cli
