#include "cli.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "commands.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kwx::cli {

namespace {
std::vector<Command>& registered() {
  static std::vector<Command> all;
  return all;
}
}  // namespace

const std::vector<Command>& commands() { return registered(); }

RegisterCommand::RegisterCommand(const Command& c) {
  auto& all = registered();
  all.insert(std::find_if(all.begin(), all.end(), [&](const Command& o) { return o.order > c.order; }), c);
}

std::optional<Date> parseIsoDate(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  int y = 0;
  unsigned m = 0, d = 0;
  const char* p = s.data();
  if (std::from_chars(p, p + 4, y).ptr != p + 4 || std::from_chars(p + 5, p + 7, m).ptr != p + 7 ||
      std::from_chars(p + 8, p + 10, d).ptr != p + 10)
    return std::nullopt;
  const Date date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  return date.ok() ? std::optional<Date>(date) : std::nullopt;
}

Date localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date{std::chrono::year{local.tm_year + 1900}, std::chrono::month{unsigned(local.tm_mon + 1)},
              std::chrono::day{unsigned(local.tm_mday)}};
}

int usageError(std::string_view command, std::string_view message) {
  std::fprintf(stderr, "kwx %.*s: %.*s\n", int(command.size()), command.data(), int(message.size()),
               message.data());
  return kUsage;
}

bool Args::flag(std::string_view name) {
  bool found = false;
  for (size_t i = 0; i < args_.size(); ++i)
    if (!used_[i] && args_[i] == name) used_[i] = found = true;
  return found;
}

std::optional<std::string> Args::option(std::string_view name) {
  std::optional<std::string> value;
  for (size_t i = 0; i < args_.size(); ++i) {
    if (used_[i]) continue;
    const std::string& a = args_[i];
    if (a == name) {
      used_[i] = true;
      if (i + 1 < args_.size()) {
        used_[i + 1] = true;
        value = args_[++i];
      } else {
        missing_ = std::string(name);
      }
    } else if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=') {
      used_[i] = true;
      value = a.substr(name.size() + 1);
    }
  }
  return value;
}

std::vector<std::string> Args::rest() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < args_.size(); ++i)
    if (!used_[i]) out.push_back(args_[i]);
  return out;
}

std::optional<std::string> Args::unknownOption() const {
  for (size_t i = 0; i < args_.size(); ++i) {
    const std::string& a = args_[i];
    if (!used_[i] && a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) return a;
  }
  return std::nullopt;
}

LineReader::LineReader(std::FILE* in, size_t block) : in_(in), buf_(block) {}

bool LineReader::next(std::string_view& line) {
  for (;;) {
    const char* start = buf_.data() + begin_;
    if (const void* nl = std::memchr(start, '\n', end_ - begin_)) {
      size_t len = size_t(static_cast<const char*>(nl) - start);
      begin_ += len + 1;
      if (len > 0 && start[len - 1] == '\r') --len;
      line = std::string_view(start, len);
      return true;
    }
    if (eof_) {
      if (begin_ == end_) return false;
      size_t len = end_ - begin_;
      begin_ = end_;
      if (start[len - 1] == '\r') --len;
      line = std::string_view(start, len);
      return true;
    }
    // Keep the partial line, then fill the rest of the buffer.
    if (begin_ > 0) {
      std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);
    size_t n = std::fread(buf_.data() + end_, 1, buf_.size() - end_, in_);
    end_ += n;
    if (n == 0) eof_ = true;
  }
}

Output::Output(std::FILE* out, size_t block) : out_(out), block_(block) { buf_.reserve(block + 256); }

Output::~Output() { flush(); }

void Output::put(std::string_view s) {
  buf_.append(s);
  if (buf_.size() >= block_) flush();
}

void Output::put(char c) {
  buf_.push_back(c);
  if (buf_.size() >= block_) flush();
}

void Output::flush() {
  if (!buf_.empty() && !failed_) {
    if (std::fwrite(buf_.data(), 1, buf_.size(), out_) != buf_.size() || std::fflush(out_) != 0) {
      failed_ = true;
      // The reader went away: nothing left to say to anyone.
      if (errno == EPIPE) std::_Exit(kOk);
    }
  }
  buf_.clear();
}

namespace {
// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one.
size_t utf8Length(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  const unsigned cp = n == 1 ? c : n == 2 ? (c & 0x1F) << 6 | (b(i + 1) & 0x3F)
                    : n == 3 ? (c & 0x0F) << 12 | (b(i + 1) & 0x3F) << 6 | (b(i + 2) & 0x3F)
                             : (c & 0x07) << 18 | (b(i + 1) & 0x3F) << 12 | (b(i + 2) & 0x3F) << 6 | (b(i + 3) & 0x3F);
  static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}
}  // namespace

// JSON text is UTF-8: a byte that does not start a well-formed sequence is
// written as U+FFFD, so the output always parses.
void appendJsonString(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const size_t n = utf8Length(s, i);
      out.append(n ? s.substr(i, n) : std::string_view("\ufffd"));
      i += n ? n : 1;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += char(c);
        }
    }
    ++i;
  }
  out += '"';
}

}  // namespace kwx::cli
