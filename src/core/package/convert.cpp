/*
 * Converts numbers, dates and text in both directions. Floats are first turned into a Decimal, the
 * shortest digits that read back as the value, and rounded half away from zero on those decimal
 * digits. FloatToStr prints that directly, while FormatFloat splits a format into sign sections,
 * reads a Layout from a section's placeholders and writes the rounded digits back through the same
 * tokens. Dates are formatted and parsed in day, month, year order or as strict ISO text. Typed
 * numbers are checked for thousands grouping and the decimal separator is guessed, and a UTF-8
 * check names the first byte that cannot be shown.
 */
#include "package/convert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kwx {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only the last two decimal digits are written, so 123 gives "23" and 7 gives "07".
void appendTwo(std::string& out, unsigned v) {
  out += char('0' + v / 10 % 10);
  out += char('0' + v % 10);
}

// A decimal number 0.d1d2d3... x 10^exponent with no trailing zero digit;
// zero has no digits.
struct Decimal {
  std::string digits;
  int exponent = 0;
  bool zero() const { return digits.empty(); }
};

// The shortest digits that read back as |value|.
Decimal decimalOf(double value) {
  // A double in shortest scientific form, without its sign, fits in 32 characters.
  std::array<char, 32> buf;
  auto [end, ec] =
      std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific);
  const std::string_view s(buf.data(), size_t(end - buf.data()));  // "d.ddde+XX"
  const size_t e = s.find('e');
  Decimal d;
  for (char c : s.substr(0, e))
    if (c != '.') d.digits += c;
  std::string_view exp = s.substr(e + 1);
  if (exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
  // to_chars scales to d.ddd and Decimal to 0.dddd, one place apart: "1.2345e+02" becomes exponent
  // 3.
  ++d.exponent;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Zero prints as "0e+00", whose only digit is stripped; its exponent is reset so every zero
  // compares alike.
  if (d.zero()) d.exponent = 0;
  return d;
}

// Keeps the first `keep` significant digits, rounding half away from zero on
// the decimal digits (so 1.005 to two places is 1.01). With keep <= 0 only the
// rounding of the first digit into the place above remains.
void roundTo(Decimal& d, int keep) {
  // For 1.005 (digits "1005", exponent 1) kept to two places, keep is 3; digit '5' rounds up,
  // "100" becomes "101", giving 1.01.
  if (keep >= int(d.digits.size())) return;
  // With keep 0 the first digit decides whether the value becomes one unit of the place above: 0.6
  // at no decimals becomes digits "1", exponent 1. With keep below 0 the value is smaller than
  // half that unit and becomes zero.
  const bool up = keep >= 0 && d.digits[size_t(keep)] >= '5';
  d.digits.resize(size_t(std::max(keep, 0)));
  if (up) {
    while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
    if (d.digits.empty()) {
      d.digits.assign(1, '1');
      d.exponent += 1;
    } else {
      ++d.digits.back();
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.zero()) d.exponent = 0;
}

// The digits before the decimal point (none below 1) and after it.
std::string wholeDigits(const Decimal& d) {
  if (d.exponent <= 0) return {};
  std::string out = d.digits.substr(0, size_t(d.exponent));
  // Missing places are filled with zeros: digits "12" with exponent 4 give "1200".
  out.resize(size_t(d.exponent), '0');
  return out;
}
std::string fractionDigits(const Decimal& d) {
  if (d.exponent >= 0) return d.exponent < int(d.digits.size()) ? d.digits.substr(size_t(d.exponent)) : "";
  // A negative exponent means zeros after the point: digits "5", exponent -1 give "05".
  return std::string(size_t(-d.exponent), '0') + d.digits;
}

// One piece of a FormatFloat section.
struct Token {
  enum Kind { kLiteral, kDigit, kPoint, kThousands, kExponent };
  Kind kind;
  std::string_view text;   // kLiteral: the characters; kDigit: "0" or "#"; kExponent: "E+", "e-"...
  int exponentDigits = 0;  // kExponent: the '0's that follow it
};

// Splits a section into tokens: '0' and '#' digit placeholders, the first '.'
// (later ones are dropped), ',' anywhere, the first E+ E- e+ e- with its
// zeros, '...' and "..." literals without their quotes, and every other
// character as a literal. After the exponent everything is literal.
template <typename Visit>
void forEachToken(std::string_view section, Visit visit) {
  bool point = false, exponent = false;
  for (size_t i = 0; i < section.size();) {
    const char c = section[i];
    if (c == '"' || c == '\'') {
      // An unclosed quote runs to the end of the section, and the index then passes the end, which
      // stops the loop.
      const size_t close = std::min(section.find(c, i + 1), section.size());
      visit(Token{Token::kLiteral, section.substr(i + 1, close - i - 1)});
      i = close + 1;
    } else if (!exponent && (c == '0' || c == '#')) {
      visit(Token{Token::kDigit, section.substr(i++, 1)});
    } else if (!exponent && c == '.') {
      if (!point) visit(Token{Token::kPoint, {}});
      point = true;
      ++i;
    } else if (!exponent && c == ',') {
      visit(Token{Token::kThousands, {}});
      ++i;
    } else if (!exponent && (c == 'E' || c == 'e') && i + 1 < section.size() &&
               (section[i + 1] == '+' || section[i + 1] == '-')) {
      size_t end = i + 2;
      while (end < section.size() && section[end] == '0') ++end;
      // exponentDigits counts the zeros after E+ or E-, the minimum width of the exponent.
      visit(Token{Token::kExponent, section.substr(i, 2), int(end - i - 2)});
      exponent = true;
      i = end;
    } else {
      visit(Token{Token::kLiteral, section.substr(i++, 1)});
    }
  }
}

// What the placeholders of a section ask for.
struct Layout {
  int intPlaces = 0;  // placeholders before the decimal point
  int intMin = 0;     // integer digits always shown: from the first '0' on
  int fracMax = 0;    // decimals shown at most (placeholders after the point)
  int fracMin = 0;    // decimals always shown: up to the last '0'
  bool thousands = false;
  bool scientific = false;
};

Layout layoutOf(std::string_view section) {
  Layout l;
  bool point = false;
  int firstZero = -1;
  forEachToken(section, [&](const Token& t) {
    if (t.kind == Token::kDigit && point) {
      ++l.fracMax;
      if (t.text[0] == '0') l.fracMin = l.fracMax;
    } else if (t.kind == Token::kDigit) {
      // For "#,##0.0#" the integer placeholders are # # # 0, the first '0' is at index 3, so
      // intMin is 1, fracMax 2 and fracMin 1.
      if (t.text[0] == '0' && firstZero < 0) firstZero = l.intPlaces;
      ++l.intPlaces;
    }
    point = point || t.kind == Token::kPoint;
    l.thousands = l.thousands || t.kind == Token::kThousands;
    l.scientific = l.scientific || t.kind == Token::kExponent;
  });
  if (firstZero >= 0) l.intMin = l.intPlaces - firstZero;
  // Scientific output writes no thousands separators.
  l.thousands = l.thousands && !l.scientific;
  return l;
}

// |value| rounded to what the layout shows.
Decimal roundedFor(double value, const Layout& l) {
  Decimal d = decimalOf(value);
  // Fixed output keeps fracMax places after the point: 1234.567 with "0.00" keeps 4 + 2 = 6
  // digits, 1234.57. Scientific output keeps as many significant digits as there are placeholders,
  // at least one.
  roundTo(d, l.scientific ? std::max(l.intPlaces + l.fracMax, 1) : d.exponent + l.fracMax);
  return d;
}

// Writes d (already rounded) through the section: digits at the placeholders,
// integer digits beyond the placeholders at the first of them, literals where
// they stand.
std::string writeSection(std::string_view section, const Layout& l, Decimal d, char decimalSeparator) {
  int exponent = 0;
  if (l.scientific && !d.zero()) {
    // The point moves to sit after intPlaces digits and the exponent takes the rest: 1234.5 with
    // "0.00E+00" rounds to "123" at exponent 4, giving exponent 3 and "1.23E+03".
    exponent = d.exponent - l.intPlaces;
    d.exponent = l.intPlaces;
  }
  std::string whole = wholeDigits(d), fraction = fractionDigits(d);
  // Padding to intMin and fracMin makes the '0' placeholders always show a digit.
  if (int(whole.size()) < l.intMin) whole.insert(0, size_t(l.intMin) - whole.size(), '0');
  if (int(fraction.size()) < l.fracMin) fraction.resize(size_t(l.fracMin), '0');

  // The thousands separator is '.' when the decimal separator is ',' and ',' otherwise.
  const char thousandsSeparator = decimalSeparator == ',' ? '.' : ',';
  const int n = int(whole.size());
  std::string out;
  // Integer digits [from, to), with a thousands separator after every digit
  // that has a multiple of three digits after it.
  auto putWhole = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      out += whole[size_t(i)];
      const int after = n - 1 - i;
      // 1234567 puts separators after the digits with six and three digits after them: 1,234,567.
      if (l.thousands && after > 0 && after % 3 == 0) out += thousandsSeparator;
    }
  };
  bool leading = false, point = false;
  auto putLeading = [&] {
    // Digits beyond the number of placeholders all go at the first one: 12345 through "#0" writes
    // "123" there, then "4" and "5".
    if (!leading) putWhole(0, std::max(n - l.intPlaces, 0));
    leading = true;
  };
  int placeholder = 0;
  size_t decimals = 0;
  forEachToken(section, [&](const Token& t) {
    switch (t.kind) {
      case Token::kDigit:
        if (point) {
          if (decimals < fraction.size()) out += fraction[decimals++];
        } else {
          putLeading();
          // Placeholders are filled right-aligned: `after` counts the placeholders to this one's
          // right, and a placeholder with no digit at that position writes nothing.
          const int after = l.intPlaces - 1 - placeholder++;
          if (after < n) putWhole(n - 1 - after, n - after);
        }
        break;
      case Token::kPoint:
        putLeading();
        point = true;
        // The separator appears only with fraction digits, so 5 through "0.##" gives "5".
        if (!fraction.empty()) out += decimalSeparator;
        break;
      case Token::kExponent: {
        out += t.text[0];
        // A negative exponent always shows '-'; a positive one shows '+' only in the E+ form.
        if (exponent < 0)
          out += '-';
        else if (t.text[1] == '+')
          out += '+';
        const std::string digits = std::to_string(std::abs(exponent));
        out.append(size_t(std::max(t.exponentDigits - int(digits.size()), 0)), '0');
        out += digits;
        break;
      }
      case Token::kThousands:
        // Grouping is done by putWhole, wherever the commas stood.
        break;
      case Token::kLiteral:
        out += t.text;
        break;
    }
  });
  return out;
}

// The positive, negative and zero sections, split at ';' outside quotes;
// absent ones are empty.
std::array<std::string_view, 3> sectionsOf(std::string_view format) {
  std::array<std::string_view, 3> sections{};
  size_t count = 0, begin = 0;
  char quote = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';' && count < sections.size()) {
      sections[count++] = format.substr(begin, i - begin);
      begin = i + 1;
    }
  }
  if (count < sections.size()) sections[count] = format.substr(begin);
  return sections;
}

}  // namespace

// Day and month are two digits and the year is written unpadded, with `sep` between them.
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

// Only exactly ten characters of the form YYYY-MM-DD pass, and a day the month lacks fails ok().
std::optional<Date> DataIso(std::string_view s) {
  // Digits only: from_chars would take a sign as part of the year.
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s.size() != 10 || s[i] < '0' || s[i] > '9') return std::nullopt;
  if (s[4] != '-' || s[7] != '-') return std::nullopt;
  int y = 0;
  unsigned m = 0, d = 0;
  const char* p = s.data();
  if (std::from_chars(p, p + 4, y).ptr != p + 4 || std::from_chars(p + 5, p + 7, m).ptr != p + 7 ||
      std::from_chars(p + 8, p + 10, d).ptr != p + 10)
    return std::nullopt;
  const Date date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  return date.ok() ? std::optional<Date>(date) : std::nullopt;
}

// Day, month and year separated by `sep`; day and month take one or two digits, the year one to
// four.
std::optional<Date> StrToDate(std::string_view text, char sep) {
  text = Trim(text);
  std::array<int, 3> parts{};
  std::array<int, 3> widths{};
  size_t field = 0;
  for (char c : text) {
    if (c == sep) {
      // An empty field, or a third separator, rejects the text.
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
  // A one- or two-digit year counts from 2000: "1/2/24" has year 2024.
  if (widths[2] <= 2) year += 2000;
  // Year 0 written with three or four digits is refused.
  if (year < 1) return std::nullopt;
  Date d{std::chrono::year{year}, std::chrono::month{unsigned(parts[1])},
         std::chrono::day{unsigned(parts[0])}};
  if (!d.ok()) return std::nullopt;
  return d;
}

// Letters match in either case because of the | 0x20. dd and mm consume exactly two letters, so a
// third 'd' is copied as a literal; a run of three or more y's gives the year padded to four
// digits, yy its last two, and a single letter is copied as is.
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

std::string FormatFloat(std::string_view format, double value, char decimalSeparator) {
  // NaN and infinities are written as fixed words whatever the format.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const auto sections = sectionsOf(format);
  if (sections[0].empty()) return FloatToStr(value, decimalSeparator);
  // An empty or absent negative or zero section gives way to the positive one.
  auto section = [&](size_t i) { return sections[i].empty() ? sections[0] : sections[i]; };

  // Rounding is first done with the layout of the section for the value's sign.
  std::string_view chosen = value < 0 ? section(1) : value > 0 ? sections[0] : section(2);
  Layout layout = layoutOf(chosen);
  Decimal d = roundedFor(value, layout);
  // A value that only rounds to zero, such as 0.004 through "0.00", is then written through the
  // zero section.
  if (d.zero()) {  // what rounds to zero is written as zero
    chosen = section(2);
    layout = layoutOf(chosen);
  }
  // A '-' is added only when no negative section is given; a given one writes its sign as
  // literals, so -3.14 through "0.0;(0.0)" gives "(3.1)".
  std::string out = value < 0 && !d.zero() && sections[1].empty() ? "-" : "";
  out += writeSection(chosen, layout, d, decimalSeparator);
  return out;
}

// Never uses exponent notation: a large value is written with all its integer digits, and a value
// below 1 starts with "0".
std::string FloatToStr(double value, char decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  Decimal d = decimalOf(value);
  roundTo(d, kGeneralDigits);
  // Zero, negative zero and anything rounding to zero all give "0", with no sign.
  if (d.zero()) return "0";
  std::string out = value < 0 ? "-" : "";
  const std::string whole = wholeDigits(d), fraction = fractionDigits(d);
  out += whole.empty() ? "0" : whole;
  if (!fraction.empty()) {
    out += decimalSeparator;
    out += fraction;
  }
  return out;
}

// A leading '+' is dropped because from_chars refuses it. Exponent letters and signs are passed on
// wherever they stand, leaving from_chars to judge their place; the whole text must be consumed,
// and out-of-range values fail.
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

// An optional sign, then '$' for hexadecimal digits.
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
  // The range is checked after the sign is applied, so "-2147483648" is accepted; values too large
  // for 64 bits already fail in from_chars.
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return std::int32_t(v);
}

namespace {

bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Thousands groups as Brazilians write them: a first group of one to three
// digits not starting with 0, then groups of exactly three.
bool grouped(std::string_view integer, char thousands) {
  if (integer.empty() || integer[0] == '0') return false;
  for (size_t first = 0;;) {
    const size_t sep = integer.find(thousands, first);
    const size_t len = (sep == std::string_view::npos ? integer.size() : sep) - first;
    if (len == 0 || len > 3 || (first != 0 && len != 3) || !allDigits(integer.substr(first, len)))
      return false;
    if (sep == std::string_view::npos) return true;
    first = sep + 1;
  }
}

}  // namespace

// The text is not trimmed. It is split at the first `decimal` (0 meaning no fraction) and needs
// integer digits before it and fraction digits after it, so ".5" and "5." fail. inteiro and fracao
// are views into `text`, which must outlive the result.
std::optional<NumeroDigitado> LeNumero(std::string_view text, char decimal, char milhar) {
  NumeroDigitado n;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    n.negativo = text[0] == '-';
    text.remove_prefix(1);
  }
  const size_t point = decimal != 0 ? text.find(decimal) : std::string_view::npos;
  n.inteiro = text.substr(0, point);
  n.fracao = point < text.size() ? text.substr(point + 1) : std::string_view{};
  if (n.inteiro.empty() || (point != std::string_view::npos && n.fracao.empty()) || !allDigits(n.fracao))
    return std::nullopt;
  if (milhar != 0 ? !grouped(n.inteiro, milhar) : !allDigits(n.inteiro)) return std::nullopt;
  n.milhar = milhar;
  return n;
}

std::optional<NumeroDigitado> LeNumeroDigitado(std::string_view text) {
  text = Trim(text);
  // The sign is skipped only for the separator counts below; LeNumero receives the text with it.
  const std::string_view number = text.substr(!text.empty() && (text[0] == '+' || text[0] == '-'));
  // Which of "." and "," the person meant as the decimal separator.
  const size_t last = number.find_last_of(".,");
  if (last == std::string_view::npos) return LeNumero(text, 0, 0);
  const bool dot = number.find('.') != std::string_view::npos;
  const bool comma = number.find(',') != std::string_view::npos;
  // With both separators the last one is the decimal and the other the grouping: "1.234,56" reads
  // as decimal ',' with '.' groups.
  if (dot && comma) return LeNumero(text, number[last], number[last] == '.' ? ',' : '.');
  if (comma) return LeNumero(text, ',', 0);
  // A dot alone is grouping when it forms valid groups ("1.234") and decimal otherwise ("1.5",
  // "1234.5").
  return grouped(number, '.') ? LeNumero(text, 0, '.') : LeNumero(text, '.', 0);
}

// Every byte up to space, control bytes included, counts as blank; bytes at or above 0x80 are
// kept.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Only ASCII letters change; other bytes, UTF-8 ones included, stay as they are.
std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return out;
}

// `i` must lie inside `s`. The result is the byte length of the code point starting there, or 0
// for a bad lead byte, a truncated or broken sequence, an overlong form (C0 80 decodes to 0, below
// 0x80), a surrogate or a value above U+10FFFF.
std::size_t Utf8Length(std::string_view s, std::size_t i) noexcept {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  const unsigned cp =
      n == 1   ? c
      : n == 2 ? (c & 0x1F) << 6 | (b(i + 1) & 0x3F)
      : n == 3 ? (c & 0x0F) << 12 | (b(i + 1) & 0x3F) << 6 | (b(i + 2) & 0x3F)
               : (c & 0x07) << 18 | (b(i + 1) & 0x3F) << 12 | (b(i + 2) & 0x3F) << 6 | (b(i + 3) & 0x3F);
  static constexpr unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool IsControl(std::string_view s, std::size_t i, std::size_t length) noexcept {
  const auto c = static_cast<unsigned char>(s[i]);
  // One byte: the C0 controls and DEL. Two bytes C2 80 to C2 9F are U+0080 to U+009F.
  if (length == 1) return c < 0x20 || c == 0x7F;
  return length == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0;
}

// Only the first problem is reported, at a 1-based byte position; a C1 control is named from its
// second byte, C2 85 giving "U+0085".
std::string UnprintableReason(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto hex = [&](std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    return std::string{'0', 'x', kHex[c >> 4], kHex[c & 15]};
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8Length(text, i);
    if (n == 0) return "byte " + hex(i) + " at " + std::to_string(i + 1) + " is not UTF-8";
    if (IsControl(text, i, n))
      return "control character " + (n == 1 ? hex(i) : "U+00" + hex(i + 1).substr(2)) + " at " +
             std::to_string(i + 1);
    i += n;
  }
  return {};
}

}  // namespace kwx
