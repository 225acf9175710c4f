/*
 * The numeric edit's rules as pure functions, with no state of their own: each call gets the box's
 * text, selection and decimal separator and returns what the box should do. FiltraTecla vets a
 * typed key by building the text it would make and testing it with TextoNumerico. ColaTexto and
 * ValorDoTexto turn a formatted amount into that plain form through NumeroDoTexto. ForaDaFaixa and
 * MensagemFaixa give the range check made on leaving. Every function widens the one-byte separator
 * through unsigned char, so all of them compare against the same char16_t.
 */
#include "controls/numericfilter.h"

#include <algorithm>

#include "package/convert.h"

namespace kwx {

namespace {
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
}  // namespace

std::string UnFormat(std::string_view s, char decimalSeparator) {
  std::string out;
  out.reserve(s.size());
  // A "-" is kept only while nothing has been kept yet, so " -5" keeps its sign but "5-" loses it.
  for (char c : s)
    if ((c >= '0' && c <= '9') || c == decimalSeparator || (c == '-' && out.empty())) out += c;
  return out;
}

bool TextoNumerico(std::u16string_view text, char decimalSeparator) {
  const char16_t sep = static_cast<unsigned char>(decimalSeparator);
  // Only one leading sign is stripped, so a second "-" or one after digits fails below as a
  // non-digit.
  if (!text.empty() && text.front() == u'-') text.remove_prefix(1);
  bool separator = false;
  for (char16_t c : text) {
    // Only the first separator passes; "1,2,3" fails at the second, while "", "-" and "12," pass
    // as numbers still being typed.
    if (c == sep && !separator)
      separator = true;
    else if (!isDigit(c))
      return false;
  }
  return true;
}

namespace {

// Blanks a number may be written with: spaces, tabs and line ends, and the
// no-break and thin spaces of spreadsheets and word processors.
bool isBlank(char16_t c) { return c <= u' ' || c == u'\u00A0' || c == u'\u2009' || c == u'\u202F'; }

// Counts the characters after the first separator: "12,345" gives 3, "12," gives 0, and no
// separator gives 0.
int decimals(std::u16string_view plain, char16_t sep) {
  const size_t p = plain.find(sep);
  return p == std::u16string_view::npos ? 0 : int(plain.size() - p - 1);
}

}  // namespace

std::optional<std::u16string> NumeroDoTexto(std::u16string_view text, char decimalSeparator) {
  std::string ascii;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (isBlank(c)) continue;
    // "R$" is skipped only as a pair; a lone "R" is kept and handed on with the rest.
    if (c == u'R' && i + 1 < text.size() && text[i + 1] == u'$') {
      ++i;
      continue;
    }
    // Blanks above 0x7E were already skipped, so any other non-ASCII character refuses the whole
    // text.
    if (c > 0x7E) return std::nullopt;
    ascii += char(c);
  }
  std::string_view number = ascii;
  // The size test needs something inside the parentheses, so "()" is not stripped.
  const bool accounting = number.size() > 2 && number.front() == '(' && number.back() == ')';
  if (accounting) number = number.substr(1, number.size() - 2);
  // ",5" is a half, as typed.
  std::string leadingZero;
  // `sign` is 0 or 1 and serves as both index and length; "-,5" becomes "-0,5" for the reader.
  const size_t sign = !number.empty() && (number[0] == '-' || number[0] == '+');
  const bool bareFraction = number.size() > sign && (number[sign] == ',' || number[sign] == '.');
  if (bareFraction) {
    leadingZero = std::string(number.substr(0, sign)) + '0' + std::string(number.substr(sign));
    number = leadingZero;
  }
  const std::optional<NumeroDigitado> n = LeNumeroDigitado(number);
  // A parenthesised amount that is itself negative, "(-5)", is refused.
  if (!n || (accounting && n->negativo)) return std::nullopt;

  std::u16string plain;
  // The minus goes in when exactly one of the sign and the parentheses is there: "(5)" and "-5"
  // both give "-5".
  if (n->negativo != accounting) plain += u'-';
  // Skipping one character when a zero was inserted above drops that zero again, so ",5" comes
  // back as ",5"; thousands separators are dropped.
  for (char c : n->inteiro.substr(bareFraction))
    if (c != n->milhar) plain += char16_t(c);
  if (!n->fracao.empty()) {
    plain += char16_t(static_cast<unsigned char>(decimalSeparator));
    for (char c : n->fracao) plain += char16_t(c);
  }
  return plain;
}

// When both readings fail, `number` stays empty and the failed conversion gives 0.
double ValorDoTexto(std::u16string_view text, char decimalSeparator) {
  std::u16string number;
  if (TextoNumerico(text, decimalSeparator)) {
    number = text;
  } else if (std::optional<std::u16string> read = NumeroDoTexto(text, decimalSeparator)) {
    number = std::move(*read);
  }
  // The plain form is ASCII.
  return StrToFloat(std::string(number.begin(), number.end()), decimalSeparator).value_or(0.0);
}

TeclaFiltrada FiltraTecla(std::u16string_view text, int selStart, int selLength, char16_t key,
                          char decimalSeparator, int decPlaces) {
  const char16_t sep = static_cast<unsigned char>(decimalSeparator);
  TeclaFiltrada r;

  if (key == u'-') {
    // A sign already left after the selection is dropped, so "-12" with its "-" selected gives
    // "-12", not "--12".
    if (selLength > 0 && selStart == 0) {
      // Typed over a selection from the start, the sign replaces it.
      std::u16string rest(text.substr(std::min<size_t>(size_t(selLength), text.size())));
      if (!rest.empty() && rest.front() == u'-') rest.erase(0, 1);
      r.text = u"-" + rest;
      r.caret = 1;
      return r;
    }
    r.beep = true;
    if (text.empty()) return r;
    // The whole rest is kept when the sign goes: no digit is lost.
    if (text.front() == u'-') {
      r.text = std::u16string(text.substr(1));
      // The caret moves back with the removed sign and is clamped at 0.
      r.caret = std::max(selStart - 1, 0);
    } else {
      r.text = u"-" + std::u16string(text);
      r.caret = selStart + 1;
    }
    return r;
  }
  if (key == kBackspace) {
    r.key = key;
    return r;
  }

  const size_t at = std::min<size_t>(size_t(std::max(selStart, 0)), text.size());
  const size_t end = std::min(text.size(), at + size_t(std::max(selLength, 0)));
  const std::u16string result = std::u16string(text.substr(0, at)).append(1, key).append(text.substr(end));
  const size_t found = text.find(sep);
  // With decPlaces 2, a digit typed at the end of "1,23" is refused; typed at caret 1, before the
  // separator, it goes in.
  const bool limited = isDigit(key) && found != std::u16string_view::npos && selLength == 0 &&
                       size_t(selStart) > found && decimals(text, sep) >= decPlaces;
  // The built result catches a digit typed before the sign ("3-5") and a second separator.
  if ((!isDigit(key) && key != sep) || !TextoNumerico(result, decimalSeparator) || limited) {
    r.beep = true;
    return r;
  }
  r.key = key;
  return r;
}

std::optional<TextoColado> ColaTexto(std::u16string_view text, int selStart, int selLength,
                                     std::u16string_view inserted, char decimalSeparator, int decPlaces) {
  const std::optional<std::u16string> number = NumeroDoTexto(inserted, decimalSeparator);
  if (!number) return std::nullopt;
  const size_t at = std::min<size_t>(size_t(std::max(selStart, 0)), text.size());
  const size_t end = std::min(text.size(), at + size_t(std::max(selLength, 0)));
  TextoColado r{std::u16string(text.substr(0, at)).append(*number).append(text.substr(end)),
                int(at + number->size())};
  const char16_t sep = static_cast<unsigned char>(decimalSeparator);
  const int places = decimals(r.text, sep);
  // Extra decimals are refused only beyond both the limit and what the text had: with "1,234" and
  // decPlaces 2, pasting "5" at the end (4 places) is refused, while pasting it at the start
  // (still 3) is not.
  if (!TextoNumerico(r.text, decimalSeparator) || (places > decPlaces && places > decimals(text, sep)))
    return std::nullopt;
  return r;
}

bool ForaDaFaixa(double value, double min, double max) {
  if (min == 0 && max == 0) return false;
  // Written as !(max >= value), so a NaN value also counts as out of range.
  return min > value || !(max >= value);
}

std::string MensagemFaixa(double min, double max, char decimalSeparator) {
  return "Valores entre " + FloatToStr(min, decimalSeparator) + " e " + FloatToStr(max, decimalSeparator);
}

}  // namespace kwx
