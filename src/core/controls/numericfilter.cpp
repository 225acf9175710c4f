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
  for (char c : s)
    if ((c >= '0' && c <= '9') || c == decimalSeparator || (c == '-' && out.empty())) out += c;
  return out;
}

double ValorDoTexto(std::string_view text, char decimalSeparator) {
  return StrToFloat(UnFormat(text, decimalSeparator), decimalSeparator).value_or(0.0);
}

TeclaFiltrada FiltraTecla(std::u16string_view text, int selStart, int selLength, char16_t key,
                          char decimalSeparator, int decPlaces) {
  const char16_t sep = static_cast<unsigned char>(decimalSeparator);
  const size_t found = text.find(sep);
  const int p = found == std::u16string_view::npos ? 0 : int(found) + 1;  // 1-based, 0: none

  TeclaFiltrada r;
  if (key == sep && p > 0) key = 0;

  int caret = selStart;
  if (key == u'-' && !text.empty()) {
    // The whole rest is kept when the sign goes: no digit is lost.
    if (text.front() == u'-') {
      r.text = std::u16string(text.substr(1));
      --caret;
    } else {
      r.text = u"-" + std::u16string(text);
      ++caret;
    }
  }

  const int decimals = int(text.size()) - p;
  if (p > 0 && key != u'-' && decimals >= decPlaces && key != kBackspace && selLength == 0 && selStart >= p)
    key = 0;

  if (key == u'-') r.caret = std::max(caret, 0);

  // Nothing goes in front of the sign: "5-12" would read as 512.
  if (selStart <= 0 && selLength == 0 && !text.empty() && text.front() == u'-' && key != kBackspace) key = 0;

  if (key != kBackspace && !isDigit(key) && key != sep) {
    key = 0;
    r.beep = true;
  }
  r.key = key;
  return r;
}

bool ForaDaFaixa(double value, double min, double max) {
  if (min == 0 && max == 0) return false;
  return min > value || !(max >= value);
}

std::string MensagemFaixa(double min, double max, char decimalSeparator) {
  return "Valores entre " + FloatToStr(min, decimalSeparator) + " e " + FloatToStr(max, decimalSeparator);
}

}  // namespace kwx
