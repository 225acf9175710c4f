/*
 * Converts numbers and dates to and from text with a chosen separator. Floats start from their
 * shortest round-trip digits from std::to_chars, and rounding, padding and grouping then work on
 * that decimal text. The parsers trim blanks first and return nullopt for any text they cannot
 * take whole.
 */
#include "package/convert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kwx {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Writes only the last two digits of v, zero-padded: 7 gives "07" and 2024 gives "24".
void appendTwo(std::string& out, unsigned v) {
  out += char('0' + v / 10 % 10);
  out += char('0' + v % 10);
}

// Shortest round-trip digits of |value| in fixed notation, split at the point.
struct Decimal {
  std::string intDigits;   // no leading zeros except a lone "0"
  std::string fracDigits;  // may be empty
};

// The sign is dropped here and added back by the callers. If to_chars fails, the text is empty and
// the result is "0" with no fraction.
Decimal shortestDecimal(double value) {
  std::array<char, 400> buf;
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                 std::chars_format::fixed);
  std::string_view s(buf.data(), ec == std::errc{} ? size_t(end - buf.data()) : 0);
  Decimal d;
  size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  d.intDigits.assign(whole.empty() ? std::string_view("0") : whole);
  if (dot != std::string_view::npos) d.fracDigits.assign(s.substr(dot + 1));
  return d;
}

// Rounds half away from zero to `places` fraction digits, on the decimal text.
void roundDecimal(Decimal& d, size_t places) {
  // Nothing needs rounding when the fraction already has at most `places` digits. Otherwise the
  // carry runs through integer and fraction digits together: 9.996 to 2 places keeps "99", carries
  // "999" to "1000", and splits it back as "10" and "00".
  if (d.fracDigits.size() <= places) return;
  bool up = d.fracDigits[places] >= '5';
  d.fracDigits.resize(places);
  if (!up) return;
  std::string all = d.intDigits + d.fracDigits;
  int i = int(all.size()) - 1;
  while (i >= 0 && all[size_t(i)] == '9') all[size_t(i--)] = '0';
  if (i >= 0) ++all[size_t(i)];
  else all.insert(all.begin(), '1');
  d.intDigits = all.substr(0, all.size() - places);
  d.fracDigits = all.substr(all.size() - places);
}

// Puts sep before each group of three digits counted from the right, so "1234567" with '.' gives
// "1.234.567"; three digits or fewer stay as they are.
std::string groupThousands(const std::string& digits, char sep) {
  std::string out;
  size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

}  // namespace

// The year is written unpadded, so year 5 gives "5".
std::string DateToStr(Date d, char sep) {
  std::string out;
  appendTwo(out, unsigned(d.day()));
  out += sep;
  appendTwo(out, unsigned(d.month()));
  out += sep;
  int y = int(d.year());
  out += std::to_string(y);
  return out;
}

// Needs exactly three non-empty digit fields split by sep: day and month of at most two digits
// each, and a year of at most four.
std::optional<Date> StrToDate(std::string_view text, char sep) {
  text = Trim(text);
  std::array<int, 3> parts{};
  std::array<int, 3> widths{};
  size_t field = 0;
  for (char c : text) {
    if (c == sep) {
      if (widths[field] == 0 || ++field == parts.size()) return std::nullopt;
    } else if (isDigit(c)) {
      if (++widths[field] > 4) return std::nullopt;
      parts[field] = parts[field] * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (field != 2 || widths[2] == 0 || widths[0] > 2 || widths[1] > 2) return std::nullopt;
  int year = parts[2];
  // A year of one or two digits counts from 2000, so "5/3/24" is 5 March 2024; ok() below refuses
  // dates such as 31/02.
  if (widths[2] <= 2) year += 2000;
  if (year < 1) return std::nullopt;
  Date d{std::chrono::year{year}, std::chrono::month{unsigned(parts[1])},
         std::chrono::day{unsigned(parts[0])}};
  if (!d.ok()) return std::nullopt;
  return d;
}

// Letters match in either case. "dd" and "mm" give a two-digit day and month, three or more y's
// give the year padded to four digits, and "yy" gives its last two digits. Any other character, a
// lone d, m or y included, is copied. For example, "dd/mm/yyyy" on 5 March 2024 gives
// "05/03/2024".
std::string FormatDateTime(std::string_view format, Date d) {
  std::string out;
  for (size_t i = 0; i < format.size();) {
    char c = char(format[i] | 0x20);
    size_t run = 1;
    while (i + run < format.size() && char(format[i + run] | 0x20) == c && (c == 'd' || c == 'm' || c == 'y'))
      ++run;
    if (c == 'd' && run >= 2) {
      appendTwo(out, unsigned(d.day()));
      i += 2;
    } else if (c == 'm' && run >= 2) {
      appendTwo(out, unsigned(d.month()));
      i += 2;
    } else if (c == 'y' && run >= 3) {
      std::string y = std::to_string(int(d.year()));
      out += std::string(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
      i += run;
    } else if (c == 'y' && run == 2) {
      appendTwo(out, unsigned(int(d.year()) % 100));
      i += 2;
    } else {
      out += format[i];
      ++i;
    }
  }
  return out;
}

// Text before the first 0, # or . is a prefix, and text after the last 0, #, . or , is a suffix. A
// comma in the integer part turns on grouping, using '.' when the decimal separator is ',' and ','
// otherwise. A pattern with no placeholder falls back to FloatToStr.
std::string FormatFloat(std::string_view format, double value, char decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  size_t first = format.find_first_of("0#.");
  if (first == std::string_view::npos) return FloatToStr(value, decimalSeparator);
  size_t last = format.find_last_of("0#.,");
  std::string_view prefix = format.substr(0, first);
  std::string_view body = format.substr(first, last - first + 1);
  std::string_view suffix = format.substr(last + 1);

  size_t dot = body.find('.');
  std::string_view intPart = body.substr(0, dot);
  std::string_view fracPart = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
  bool thousands = intPart.find(',') != std::string_view::npos;
  // The integer part is padded to the number of 0 and # placeholders from the first 0 onwards, so
  // "#,##0" keeps at least one digit and "000" keeps three.
  size_t firstZero = intPart.find('0');
  size_t intMin = 0;
  if (firstZero != std::string_view::npos)
    for (char c : intPart.substr(firstZero)) intMin += (c == '0' || c == '#');
  size_t fracMax = 0, fracMin = 0;
  for (char c : fracPart) {
    if (c == '0' || c == '#') ++fracMax;
    if (c == '0') fracMin = fracMax;
  }

  Decimal d = shortestDecimal(value);
  roundDecimal(d, fracMax);
  while (d.fracDigits.size() > fracMin && d.fracDigits.back() == '0') d.fracDigits.pop_back();
  // Trace of "#,##0.00" with 1234.5 and ',': the digits are "1234" and "5", no rounding is needed,
  // the fraction is padded to "50", and the result is "1.234,50".
  d.fracDigits.resize(std::max(d.fracDigits.size(), fracMin), '0');
  size_t lead = d.intDigits.find_first_not_of('0');
  std::string digits = lead == std::string::npos ? std::string{} : d.intDigits.substr(lead);
  if (digits.size() < intMin) digits.insert(0, intMin - digits.size(), '0');
  // A value that rounds to all zeros loses its sign: -0.001 with "0.00" prints "0.00".
  bool zero = digits.find_first_not_of('0') == std::string::npos &&
              d.fracDigits.find_first_not_of('0') == std::string::npos;

  std::string out(prefix);
  if (value < 0 && !zero) out += '-';
  out += thousands ? groupThousands(digits, decimalSeparator == ',' ? '.' : ',') : digits;
  if (!d.fracDigits.empty()) {
    out += decimalSeparator;
    out += d.fracDigits;
  }
  out += suffix;
  return out;
}

std::string FloatToStr(double value, char decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  Decimal d = shortestDecimal(value);
  std::string out = value < 0 ? "-" : "";
  out += d.intDigits;
  if (!d.fracDigits.empty()) {
    out += decimalSeparator;
    out += d.fracDigits;
  }
  return out;
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

// Accepts only a sign, digits, the given decimal separator and exponent characters, so thousands
// separators make it fail. The separator becomes '.' and a leading '+' is dropped before
// std::from_chars reads the whole text: "1234,5" with ',' gives 1234.5.
std::optional<double> StrToFloat(std::string_view text, char decimalSeparator) {
  text = Trim(text);
  std::string s;
  s.reserve(text.size());
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') s += '-';
    ++i;
  }
  bool digits = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (isDigit(c)) {
      digits = true;
      s += c;
    } else if (c == decimalSeparator) {
      s += '.';
    } else if (c == 'e' || c == 'E' || c == '+' || c == '-') {
      s += c;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// A '$' after the optional sign reads the rest as hexadecimal, so "-$1F" gives -31. The value is
// read as 64-bit and negated, then refused if it falls outside int32.
std::optional<std::int32_t> StrToInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return std::int32_t(v);
}

// Strips every byte up to and including space from both ends; because of the unsigned cast, bytes
// of 0x80 and above count as text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Only ASCII letters change, so the bytes of UTF-8 accented letters are left as they are.
std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return out;
}

}  // namespace kwx
