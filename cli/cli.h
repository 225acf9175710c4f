// Shared plumbing of the kwx subcommands: exit codes, option parsing,
// streaming line input and buffered output. Core only: no Qt here.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/convert.h"

namespace kwx::cli {

enum Exit : int { kOk = 0, kInvalid = 1, kUsage = 2 };

// One line to stderr: "kwx <command>: <message>".
int usageError(std::string_view command, std::string_view message);

// argv after the subcommand name, with a cursor. Options may come in any
// order around the positional arguments.
class Args {
 public:
  Args(int argc, char** argv) : args_(argv, argv + argc) {}
  // True (and the flag consumed) when `name` is present.
  bool flag(std::string_view name);
  // The value after `name` ("--x V" or "--x=V"); nullopt when absent. Sets
  // `missing` when the option is present without a value.
  std::optional<std::string> option(std::string_view name);
  bool missingValue() const { return !missing_.empty(); }
  const std::string& missingName() const { return missing_; }
  // Whatever is left once every known option was taken: positionals, in order.
  // An entry starting with "--" (or "-x", not "-") is an unknown option.
  std::vector<std::string> rest() const;
  std::optional<std::string> unknownOption() const;

 private:
  std::vector<std::string> args_;
  std::vector<bool> used_ = std::vector<bool>(args_.size(), false);
  std::string missing_;
};

// Reads stdin in large blocks and hands out lines without their "\n" or
// "\r\n". Lines longer than the buffer grow it; memory stays bounded by the
// longest line.
class LineReader {
 public:
  explicit LineReader(std::FILE* in = stdin, size_t block = 1 << 20);
  bool next(std::string_view& line);

 private:
  std::FILE* in_;
  std::vector<char> buf_;
  size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
};

// Buffers output and writes it in large blocks. When the reader has gone
// (EPIPE) the process ends quietly with status 0; other write errors set
// failed().
class Output {
 public:
  explicit Output(std::FILE* out = stdout, size_t block = 1 << 16);
  ~Output();
  void put(std::string_view s);
  void put(char c);
  // The pending output, for callers that assemble a result in place (no
  // copy per line); call commit() once it is complete.
  std::string& buffer() { return buf_; }
  void commit() {
    if (buf_.size() >= block_) flush();
  }
  void flush();
  bool failed() const { return failed_; }

 private:
  std::FILE* out_;
  std::string buf_;
  size_t block_;
  bool failed_ = false;
};

// "AAAA-MM-DD" to a date; nullopt for any other text or an impossible date.
std::optional<Date> parseIsoDate(std::string_view s);
// Today in the machine's local time zone.
Date localToday();

// Minimal JSON string escaping for the --json outputs.
void appendJsonString(std::string& out, std::string_view s);

}  // namespace kwx::cli
