/*
 * Implements the plumbing shared by the subcommands: option scanning over argv, line-oriented
 * reading of stdin, block-buffered writing and a multithreaded batch driver. Args marks each argv
 * entry as used when a flag or option takes it, so whatever is left is positionals or unknown
 * options. LineReader hands out blocks of whole lines. forEachBlock's threads take those blocks
 * one at a time under a lock and pass their text to Output in read order. finishBatch flushes the
 * output and turns read or write errors into status 2. A process-wide flag, set by --linha or by a
 * terminal on stdin, switches to one line at a time on one thread.
 */
#include "cli.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "commands.h"

namespace kwx::cli {

// Linear search by exact name; nullptr when no entry matches.
const Command* findCommand(std::span<const Command> table, const char* name) {
  for (const Command& c : table)
    if (std::strcmp(c.name, name) == 0) return &c;
  return nullptr;
}

int finishBatch(std::string_view command, Output& out) {
  out.flush();
  // ferror catches a read failure that LineReader reported only as the end of input.
  if (std::ferror(stdin)) return usageError(command, "cannot read stdin");
  if (out.failed()) return usageError(command, "cannot write to stdout");
  return kOk;
}

Date localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills its own tm, so concurrent callers do not share localtime's static buffer.
  localtime_r(&now, &local);
  return Date{std::chrono::year{local.tm_year + 1900}, std::chrono::month{unsigned(local.tm_mon + 1)},
              std::chrono::day{unsigned(local.tm_mday)}};
}

int usageError(std::string_view command, std::string_view message) {
  std::fprintf(stderr, "kwx %.*s: %.*s\n", int(command.size()), command.data(), int(message.size()),
               message.data());
  return kUsage;
}

Args::Args(int argc, char** argv) : args_(argv, argv + argc) {
  // options_ is the index of the first "--", or args_.size() when there is none. That "--" is
  // marked used so rest() does not return it.
  options_ = size_t(std::find(args_.begin(), args_.end(), "--") - args_.begin());
  if (options_ < args_.size()) used_[options_] = true;
  // --linha is taken here, before any command parses, so every subcommand accepts it anywhere
  // among its options and it affects the whole process.
  if (flag("--linha")) setLineByLine();
}

bool Args::flag(std::string_view name) {
  bool found = false;
  for (size_t i = 0; i < options_; ++i)
    if (!used_[i] && args_[i] == name) used_[i] = found = true;
  return found;
}

std::optional<std::string> Args::option(std::string_view name) {
  std::vector<std::string> values = options(name);
  if (values.empty()) return std::nullopt;
  // All occurrences are consumed and the last one wins, e.g. "--x a --x=b" yields b.
  return std::move(values.back());
}

std::vector<std::string> Args::options(std::string_view name) {
  std::vector<std::string> values;
  for (size_t i = 0; i < options_; ++i) {
    if (used_[i]) continue;
    const std::string& a = args_[i];
    if (a == name) {
      used_[i] = true;
      // The next argument is taken as the value even when it starts with '-'. When the name is the
      // last argument before "--" or the end, nothing is taken and the name goes to missing_.
      if (i + 1 < options_) {
        used_[i + 1] = true;
        values.push_back(args_[++i]);
      } else {
        missing_ = std::string(name);
      }
    } else if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=') {
      used_[i] = true;
      values.push_back(a.substr(name.size() + 1));
    }
  }
  return values;
}

std::vector<std::string> Args::rest() const {
  std::vector<std::string> out;
  // Arguments after "--" are never taken by options, so they come out here, in order.
  for (size_t i = 0; i < args_.size(); ++i)
    if (!used_[i]) out.push_back(args_[i]);
  return out;
}

std::optional<std::string> Args::unknownOption() const {
  for (size_t i = 0; i < options_; ++i) {
    const std::string& a = args_[i];
    // A '-' followed by a digit is not reported, so a negative number such as -5 stays a
    // positional; a lone "-" is never reported either.
    if (!used_[i] && a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) return a;
  }
  return std::nullopt;
}

namespace {
bool linhaPedida = false;
}  // namespace

// A terminal on stdin means line by line even without --linha.
bool lineByLine() { return linhaPedida || isatty(STDIN_FILENO); }
void setLineByLine() { linhaPedida = true; }

LineReader::LineReader(std::FILE* in, size_t block, size_t longest)
    : in_(in), oneLine_(in == stdin && lineByLine()), longest_(longest), buf_(block) {}

LineReader::~LineReader() { std::free(line_); }

bool LineReader::next(std::string_view& line) {
  // pending_ holds what is left of the last block; another block is read only once it is empty.
  return takeLine(pending_, line) || (nextBlock(pending_) && takeLine(pending_, line));
}

bool LineReader::nextBlock(std::string_view& lines) {
  if (oneLine_) {
    // With a length bound, lines are read byte by byte so that an overlong line never has to be
    // held whole.
    if (longest_ != SIZE_MAX) return nextShortLine(lines);
    // getline returns as soon as a newline arrives, where fread would wait
    // for a whole block.
    const ssize_t n = ::getline(&line_, &lineCapacity_, in_);
    // line_ is grown by getline and reused across calls; the destructor frees it.
    if (n <= 0) return false;
    lines = std::string_view(line_, size_t(n));
    return true;
  }
  // Keep the partial line, then fill the buffer up: a block of whole lines
  // ends at the last newline, so a line longer than the buffer grows it.
  std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  while (!eof_) {
    if (end_ == buf_.size()) {
      // A full buffer that already holds a newline has at least one whole line to hand out. Only a
      // buffer without any newline has to grow or be cut.
      if (std::memchr(buf_.data(), '\n', end_)) break;
      // E.g. with a 65536-byte buffer and longest 100, a full buffer without a newline has end_ -
      // 1 = 65535 > 100, so the line is cut. With longest SIZE_MAX the test never holds and the
      // buffer doubles.
      if (end_ - 1 > longest_) {  // past the bound, with room to read past what is kept
        skipRestOfLine();
        continue;
      }
      buf_.resize(buf_.size() * 2);
    }
    const size_t n = std::fread(buf_.data() + end_, 1, buf_.size() - end_, in_);
    end_ += n;
    // A read of zero bytes ends the loop; any partial line then held is handed out as the last
    // line.
    if (n == 0) eof_ = true;
  }
  if (end_ == 0) return false;
  size_t len = end_;
  if (!eof_) {
    while (buf_[len - 1] != '\n') --len;
  }
  // begin_ marks the trailing partial line, which the next call moves to the front.
  begin_ = len;
  lines = std::string_view(buf_.data(), len);
  return true;
}

// The buffer holds one partial line, longer than longest_: it keeps its
// first longest_ + 1 bytes, and what follows its newline.
void LineReader::skipRestOfLine() {
  // Keeping longest_ + 1 bytes lets the caller see that the line is over the limit. Reading
  // continues into the space after them.
  end_ = longest_ + 1;
  char* const tail = buf_.data() + end_;
  while (!eof_) {
    const size_t n = std::fread(tail, 1, buf_.size() - end_, in_);
    if (n == 0) eof_ = true;
    // The newline and whatever follows it are kept after the cut part, so the cut line still ends
    // and later lines are not lost.
    if (const auto* nl = static_cast<const char*>(std::memchr(tail, '\n', n))) {
      const size_t kept = size_t(tail + n - nl);
      std::memmove(tail, nl, kept);
      end_ += kept;
      return;
    }
  }
}

// Line by line with a bound: one byte at a time up to the newline, keeping
// the first longest_ + 1.
bool LineReader::nextShortLine(std::string_view& lines) {
  short_.clear();
  for (int c; (c = getc_unlocked(in_)) != EOF;) {
    if (c == '\n') {
      short_ += '\n';
      break;
    }
    // Bytes past the first longest_ + 1 are read and dropped.
    if (short_.size() <= longest_) short_ += char(c);
  }
  lines = short_;
  // An empty short_ means end of input at a line start; an empty line still yields "\n".
  return !short_.empty();
}

Output::Output(std::FILE* out, size_t block) : out_(out), block_(block) { buf_.reserve(block + 256); }

Output::~Output() { flush(); }

void Output::put(std::string_view s) {
  // A piece that would reach block_ goes straight to the file after the buffer is flushed, keeping
  // the order without copying it.
  if (buf_.size() + s.size() < block_) {
    buf_.append(s);
    return;
  }
  flush();
  write(s);
}

void Output::put(char c) {
  buf_.push_back(c);
  if (buf_.size() >= block_) flush();
}

void Output::flush() {
  write(buf_);
  buf_.clear();
}

void Output::write(std::string_view s) {
  // Once failed_ is set, every later write is dropped; failed() reports it.
  if (s.empty() || failed_) return;
  // Each write is flushed at once, so a reader sees a block as soon as it is flushed here.
  if (std::fwrite(s.data(), 1, s.size(), out_) != s.size() || std::fflush(out_) != 0) {
    failed_ = true;
    // The reader went away: nothing left to say to anyone.
    if (errno == EPIPE) std::_Exit(kOk);
  }
}

namespace {
std::optional<unsigned> threadsFromEnvironment(const char* env) {
  unsigned n = 0;
  const char* end = env + std::strlen(env);
  // The whole text must be a number from 1 to 64, e.g. "8" gives 8, while "8x", "0" or "65" give
  // nullopt.
  if (std::from_chars(env, end, n).ptr == end && n >= 1 && n <= 64) return n;
  return std::nullopt;
}
}  // namespace

unsigned batchThreads() {
  if (const char* env = std::getenv("KWX_THREADS"))
    if (const std::optional<unsigned> n = threadsFromEnvironment(env)) return *n;
  // hardware_concurrency may return 0; the clamp makes that 1.
  return std::clamp(std::thread::hardware_concurrency(), 1u, 64u);
}

std::string threadsProblem() {
  const char* env = std::getenv("KWX_THREADS");
  // Reports exactly the values that batchThreads ignores in favour of the core count.
  if (!env || threadsFromEnvironment(env)) return {};
  return "KWX_THREADS='" + std::string(env) + "' is not a whole number from 1 to 64";
}

namespace {

// Its newlines, and a last line without one.
long linesIn(std::string_view lines) {
  // Starts at 1 when the last line has no newline, e.g. "a\nb" counts 2.
  long n = !lines.empty() && lines.back() != '\n';
  for (const char c : lines) n += c == '\n';
  return n;
}

}  // namespace

// Each thread takes the next block under the read lock, handles it on its
// own, then waits for its turn to write: blocks are written in the order they
// were read, while the threads overlap their reading, work and writing.
long forEachBlock(LineReader& in, Output& out, const std::function<BlockWork>& work,
                  const std::function<BlockFinish>& finish) {
  std::mutex reading, writing;
  std::condition_variable turn;
  // firstLine advances under the same lock as the read, so each block's first line number follows
  // the input order.
  long nextToRead = 0, firstLine = 1;  // under `reading`
  long nextToWrite = 0, stop = 0;      // under `writing`
  std::atomic<bool> stopped = false;

  const auto worker = [&] {
    std::string block;
    BatchText text;
    for (;;) {
      long ticket = 0, first = 0;
      {
        const std::lock_guard lock(reading);
        std::string_view lines;
        // After a stop no more blocks are read; blocks already taken still pass through their
        // turn.
        if (stopped || !in.nextBlock(lines)) return;
        // The block is copied because the reader's view lasts only until another thread calls
        // nextBlock.
        block.assign(lines);
        ticket = nextToRead++;
        first = firstLine;
        firstLine += linesIn(block);
      }
      text.out.clear();
      text.err.clear();
      // work runs outside both locks, so blocks are processed in parallel.
      long stoppedAt = work(block, first, text);
      {
        std::unique_lock lock(writing);
        // Tickets follow the read order, so a thread writes only after every earlier block was
        // written or dropped.
        turn.wait(lock, [&] { return nextToWrite == ticket; });
        // After a stop, later blocks are dropped but still advance nextToWrite, which releases the
        // threads that wait behind them.
        if (stop == 0) {
          if (finish) {
            const long finishedTo = finish(first, text);
            if (finishedTo != 0) stoppedAt = finishedTo;
          }
          out.put(text.out);
          // Line by line, each answer is flushed at once instead of waiting for a full block.
          if (in.oneLineAtATime()) out.flush();
          if (!text.err.empty()) {
            // stdout is flushed before stderr gets its text, so the two streams keep the line
            // order.
            out.flush();
            std::fwrite(text.err.data(), 1, text.err.size(), stderr);
          }
          stop = stoppedAt;
          if (stop != 0) stopped = true;
        }
        ++nextToWrite;
      }
      // Every waiter checks its own ticket, so all of them are woken.
      turn.notify_all();
    }
  };
  std::vector<std::thread> helpers;
  const unsigned threads = in.oneLineAtATime() ? 1 : batchThreads();
  for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(worker);
  // The calling thread works as well, e.g. 8 threads means 7 helpers plus the caller.
  worker();
  for (std::thread& t : helpers) t.join();
  // The number of the line that stopped the batch, or 0.
  return stop;
}

void appendVisible(std::string& out, std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  for (size_t i = 0; i < s.size();) {
    // Utf8Length returns 0 for broken UTF-8. Then exactly one byte is escaped and the scan moves
    // on by one.
    const size_t n = Utf8Length(s, i);
    if (n != 0 && !IsControl(s, i, n)) {
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    for (const size_t end = i + std::max<size_t>(n, 1); i < end; ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      // Each byte is written as its two hex nibbles, e.g. 0x1B becomes \x1B.
      out.append("\\x").append(1, hex[c >> 4]).append(1, hex[c & 15]);
    }
  }
}

int runInQt(int argc, char** argv) {
  char self[PATH_MAX];
  // readlink does not add a terminator, so its length is used. When it fails, "." has no '/', so
  // dir becomes empty and both candidates are relative to the current directory.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, size_t(n)) : std::string(".");
  dir = dir.substr(0, dir.rfind('/') + 1);
  std::string candidates[] = {dir + "kwx-qt", dir + "../libexec/kwx/kwx-qt"};
  // kwx-qt gets the same arguments, subcommand first, under its own program name.
  std::vector<char*> args{const_cast<char*>("kwx-qt")};
  for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  // execv returns only on failure, so each candidate is tried in turn and the errno of the last
  // one is reported.
  for (const std::string& path : candidates) execv(path.c_str(), args.data());
  return usageError(argv[0], "cannot start kwx-qt (looked next to kwx and in ../libexec/kwx): " +
                                 std::string(std::strerror(errno)));
}

}  // namespace kwx::cli
