// Every barcode encoder and drawing routine on any text and any geometry.
// Each module string is read back by a small decoder written here (start,
// data, check character, stop) and must give the text the symbology can
// carry; each drawing must paint exactly those modules, one rectangle each,
// where the geometry says, and return the width it promises.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>

#include "arrecadacao/barras.h"
#include "barcode/code128.h"
#include "barcode/code39.h"
#include "barcode/drawing.h"
#include "barcode/ean.h"
#include "barcode/i25.h"
#include "barcode/simbologias.h"
#include "barcode/tables.h"
#include "fuzz_check.h"

namespace {

using namespace kwx::fuzz;
using kwx::RecordingCanvas;

// Code 128 -------------------------------------------------------------------

std::optional<std::string> read128(std::string_view m, char set) {
  // Maps each 11-module pattern to its Code 128 value, the pattern's index in the table; the map
  // is built once.
  static const std::map<std::string_view, int> values = [] {
    std::map<std::string_view, int> v;
    for (size_t i = 0; i < kwx::detail::Tabela128.size(); ++i) v[kwx::detail::Tabela128[i].pattern] = int(i);
    return v;
  }();
  const std::string_view stop = kwx::detail::kStop128;
  // At least a start, a check character and the stop are needed, and everything before the stop
  // must split into 11-module symbols.
  if (m.size() < 11 + 11 + stop.size() || (m.size() - stop.size()) % 11 != 0) return std::nullopt;
  if (m.substr(m.size() - stop.size()) != stop) return std::nullopt;
  std::vector<int> v;
  // Collects the values of start, data and check character; the stop is left out.
  for (size_t i = 0; i + stop.size() < m.size(); i += 11) {
    const auto it = values.find(m.substr(i, 11));
    if (it == values.end()) return std::nullopt;
    v.push_back(it->second);
  }
  // 'X': the automatic choice, which may start in any set.
  const int start = set == 'X' ? v.front() : set == 'A' ? 103 : set == 'C' ? 105 : 104;
  // 103, 104 and 105 start sets A, B and C. Under 'X' the first value is taken as the start, and a
  // value below 103 is then rejected.
  if (v.front() != start || start < 103) return std::nullopt;
  if (set == 'X') set = "ABC"[start - 103];
  // The start counts once and each data value is weighted by its position from 1; the check
  // character must equal the sum mod 103. For example, start 104 plus value 33 at position 1 gives
  // 137, so the check value is 34.
  long long sum = start;
  for (size_t k = 1; k + 1 < v.size(); ++k) sum += (long long)k * v[k];
  if (sum % 103 != v.back()) return std::nullopt;

  std::string text;
  char cur = set;
  for (size_t k = 1; k + 1 < v.size(); ++k) {
    int x = v[k];
    char in = cur;
    // A SHIFT reads only the next value in the other of sets A and B. A SHIFT with nothing after
    // it but the check character fails.
    if (x == 98 && cur != 'C') {  // SHIFT: the next value belongs to the other set
      if (++k + 1 >= v.size()) return std::nullopt;
      x = v[k];
      in = cur == 'A' ? 'B' : 'A';
    } else if (x == 100 && cur != 'B') {  // CODE B
      cur = 'B';
      continue;
    } else if (x == 101 && cur != 'A') {  // CODE A
      cur = 'A';
      continue;
    } else if (x == 99 && cur != 'C') {  // CODE C
      cur = 'C';
      continue;
    }
    // In set C each value from 0 to 99 is two digits: 42 gives "42".
    if (in == 'C') {
      if (x > 99) return std::nullopt;
      text += char('0' + x / 10);
      text += char('0' + x % 10);
    } else if (x < 64) {
      text += char(x + 32);
    } else if (x < 96) {
      // Values 64 to 95 are control characters 0 to 31 in set A and characters 96 to 127 in set B.
      text += in == 'A' ? char(x - 64) : char(x + 32);
    } else {
      // Function values have no text, so the reading fails.
      return std::nullopt;
    }
  }
  return text;
}

// What a set can carry: set C keeps only digitsOf's result, while sets A and B keep every byte up
// to 126, dropping 127 and all bytes of 128 and above.
std::string carried128(std::string_view text, char set) {
  if (set == 'C') return digitsOf(text);
  std::string t;
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 126) t += c;
  return t;
}

// Code 39 --------------------------------------------------------------------

std::optional<std::string> read39(std::string_view m) {
  // Each Code 39 character takes 17 modules, and the two '*' delimiters alone need 34.
  if (m.size() < 34 || m.size() % 17 != 0) return std::nullopt;
  std::string text;
  for (size_t i = 0; i < m.size(); i += 17) {
    const auto& t = kwx::detail::Tabela39;
    const auto row =
        std::find_if(t.begin(), t.end(), [&](const auto& r) { return r.pattern == m.substr(i, 17); });
    if (row == t.end()) return std::nullopt;
    text += row->key;
  }
  // The delimiters must open and close the reading, and they are stripped from the text returned.
  if (text.front() != '*' || text.back() != '*') return std::nullopt;
  return text.substr(1, text.size() - 2);
}

// Lowercase is read as uppercase; '*' and any character PretoBranco39 gives no pattern for are
// dropped.
std::string carried39(std::string_view text) {
  std::string t;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != '*' && !kwx::PretoBranco39(std::string_view(&c, 1)).empty()) t += c;
  }
  return t;
}

// EAN / UPC ------------------------------------------------------------------

// The digit and column (1 = L, 2 = G, 3 = R) of a 7-module pattern.
std::optional<std::pair<int, int>> eanDigit(std::string_view p, bool right) {
  // Right-half digits are looked up only in column 3; left-half digits are looked up in columns 1
  // and 2.
  for (int d = 0; d < 10; ++d)
    for (int col = right ? 3 : 1; col <= (right ? 3 : 2); ++col)
      if (kwx::detail::TabelaEAN13[size_t(d)][size_t(col)] == p) return std::pair{d, col};
  return std::nullopt;
}

// The digits of an EAN-13/UPC-A (left = 6) or EAN-8 (left = 4) module string;
// for EAN-13 the first digit comes from the parities.
std::optional<std::string> readEAN(std::string_view m, size_t half, bool parity) {
  // Guard of 3, seven modules for each of 2×half digits, a centre guard of 5 and an end guard of
  // 3: 95 modules for EAN-13 and 67 for EAN-8.
  if (m.size() != 3 + 14 * half + 5 + 3) return std::nullopt;
  if (m.substr(0, 3) != "101" || m.substr(3 + 7 * half, 5) != "01010" || m.substr(m.size() - 3) != "101")
    return std::nullopt;
  std::string digits;
  std::vector<int> cols;
  for (size_t i = 0; i < 2 * half; ++i) {
    const bool right = i >= half;
    // Right-half digits start 5 modules further on, past the centre guard.
    const auto d = eanDigit(m.substr(3 + 7 * i + (right ? 5 : 0), 7), right);
    if (!d) return std::nullopt;
    digits += char('0' + d->first);
    if (!right) cols.push_back(d->second);
  }
  // EAN-8 and UPC-A carry no leading digit in parities, so every left digit must be in column 1.
  if (!parity)
    return std::all_of(cols.begin(), cols.end(), [](int c) { return c == 1; }) ? std::optional(digits)
                                                                               : std::nullopt;
  // EAN-13's leading digit is the f whose parity row, from column 2 on, matches the six left
  // columns.
  for (int f = 0; f < 10; ++f) {
    bool match = true;
    for (size_t i = 0; i < half; ++i)
      match = match && kwx::detail::ParidadeEAN13[size_t(f)][2 + i] == cols[i];
    if (match) return char('0' + f) + digits;
  }
  return std::nullopt;
}

// Weights 3 and 1 alternate from the rightmost data digit, and the check digit brings the sum to a
// multiple of 10. For "1234567" the sum is 60, so the check digit is '0'.
char eanCheck(std::string_view data) {
  int sum = 0, w = 3;
  for (auto it = data.rbegin(); it != data.rend(); ++it) {
    sum += (*it - '0') * w;
    w = 4 - w;
  }
  return char('0' + (10 - sum % 10) % 10);
}

// Takes the first n digits and pads them with zeros on the left: "123" with n = 7 gives "0000123".
std::string eanData(std::string_view text, size_t n) {
  std::string d = digitsOf(text).substr(0, n);
  return std::string(n - d.size(), '0') + d;
}

// Interleaved 2 of 5 ------------------------------------------------------------

std::optional<std::string> readI25(std::string_view m) {
  // Start: narrow bar, space, bar, space; stop: wide bar, narrow space, narrow bar.
  constexpr std::string_view start = "PBPB", stop = "PPPBP";
  if (m.size() < start.size() + stop.size() || m.substr(0, start.size()) != start ||
      m.substr(m.size() - stop.size()) != stop)
    return std::nullopt;
  std::string_view body = m.substr(start.size(), m.size() - start.size() - stop.size());
  std::string widths;  // bars and spaces alternate, "1" wide, "0" narrow
  while (!body.empty()) {
    // Length of the run of equal characters at the front; npos at the end of the body is clamped
    // to the body's size.
    const size_t run = std::min(body.find_first_not_of(body[0]), body.size());
    // Only runs of 1 (narrow) and 3 (wide) are accepted.
    if (run != 1 && run != 3) return std::nullopt;
    widths += run == 3 ? '1' : '0';
    body.remove_prefix(run);
  }
  // Each pair of digits takes ten elements, five of one kind interleaved with five of the other.
  if (widths.size() % 10 != 0) return std::nullopt;
  auto digitOf = [](const std::string& w) -> int {
    for (int d = 0; d < 10; ++d)
      if (kwx::detail::kLargurasI25.substr(size_t(5 * d), 5) == w) return d;
    return -1;
  };
  std::string digits;
  // Even elements give the first digit of the pair and odd elements the second.
  for (size_t i = 0; i < widths.size(); i += 10) {
    std::string a, b;
    for (size_t j = 0; j < 5; ++j) {
      a += widths[i + 2 * j];
      b += widths[i + 2 * j + 1];
    }
    const int da = digitOf(a), db = digitOf(b);
    if (da < 0 || db < 0) return std::nullopt;
    digits += char('0' + da);
    digits += char('0' + db);
  }
  return digits;
}

// Encoders -------------------------------------------------------------------

void checkEncoders(kwx::TBarCodeTipo tipo, std::string_view text) {
  const std::string m = kwx::MontaBarras(tipo, text);
  switch (tipo) {
    case kwx::btCode128A:
    case kwx::btCode128B:
    case kwx::btCode128C: {
      const char set = "ABC"[tipo - kwx::btCode128A];
      // The module string must read back as exactly the text this set can carry.
      KWX_FUZZ_CHECK(read128(m, set) == carried128(text, set));
      const kwx::Barras b = kwx::MontaBarras128(text, set);
      // MontaBarras128 must produce the same modules. Its legend is the digits for set C and the
      // unchanged text otherwise.
      KWX_FUZZ_CHECK(b.modulos == m && b.legenda == (set == 'C' ? digitsOf(text) : std::string(text)));
      break;
    }
    case kwx::btCode128: {
      // Carries the text as set B does, in a symbol never longer than A's or B's.
      KWX_FUZZ_CHECK(read128(m, 'X') == carried128(text, 'B'));
      // The automatic choice must never be longer than a symbol built wholly in A or wholly in B.
      KWX_FUZZ_CHECK(m.size() <= kwx::MontaBarras128(text, 'A').modulos.size() &&
                     m.size() <= kwx::MontaBarras128(text, 'B').modulos.size());
      break;
    }
    case kwx::btCode39:
      KWX_FUZZ_CHECK(read39(m) == carried39(text));
      break;
    case kwx::btCodeEAN13: {
      const std::string d = eanData(text, 12);
      KWX_FUZZ_CHECK(readEAN(m, 6, true) == d + eanCheck(d));
      break;
    }
    case kwx::btCodeEAN8: {
      const std::string d = eanData(text, 7);
      KWX_FUZZ_CHECK(readEAN(m, 4, false) == d + eanCheck(d));
      break;
    }
    case kwx::btCodeUPCA: {
      const std::string d = eanData(text, 11);
      KWX_FUZZ_CHECK(readEAN(m, 6, false) == d + eanCheck(d));
      break;
    }
    case kwx::btCode2e5I: {
      std::string d = digitsOf(text);
      // An odd count gets a leading zero, since digits go in pairs: "123" is read back as "0123".
      if (d.size() % 2) d.insert(d.begin(), '0');
      KWX_FUZZ_CHECK(readI25(m) == d);
      break;
    }
  }
}

// Drawing --------------------------------------------------------------------

int clampInt(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The number of text calls a legend makes, matching what drawing is checked to produce.
size_t legendCount(kwx::TBarCodeTipo tipo) {
  switch (tipo) {
    case kwx::btCodeEAN13:
      return 3;
    case kwx::btCodeEAN8:
      return 2;
    case kwx::btCodeUPCA:
      return 4;
    default:
      return 1;
  }
}

void checkDrawing(kwx::TBarCodeTipo tipo, const kwx::BarCodeProps& p) {
  RecordingCanvas c;
  const std::optional<int> width = kwx::CriaBarras(c, p, tipo);
  // A type without symbology information must draw nothing, return no width and build no modules.
  if (!kwx::InfoSimbologia(tipo)) {
    KWX_FUZZ_CHECK(!width && c.calls.empty() && kwx::MontaBarras(tipo, p.texto).empty());
    return;
  }
  KWX_FUZZ_CHECK(width.has_value());
  const std::string m = kwx::MontaBarras(tipo, p.texto);
  const char bar = kwx::InfoSimbologia(tipo)->barra;
  const size_t texts = p.legenda ? legendCount(tipo) : 0;
  // One background call, one rectangle per module, then the legend texts.
  KWX_FUZZ_CHECK(c.calls.size() == 1 + m.size() + texts);
  const auto& bg = c.calls[0];
  KWX_FUZZ_CHECK(bg.kind == RecordingCanvas::Kind::Rectangle && bg.brush.color == kwx::clWhite);
  // EAN and UPC write their digits before the bars, the others after them.
  const bool digitsFirst = bar == '1';
  // For EAN-13 with a legend, texts are calls 1 to 3 and modules start at call 4; for the other
  // types, modules start at call 1 and texts follow the last module.
  const size_t firstModule = 1 + (digitsFirst ? texts : 0), firstText = digitsFirst ? 1 : 1 + m.size();
  const long long w = p.pen.width;
  for (size_t i = 0; i < m.size(); ++i) {
    const auto& r = c.calls[firstModule + i];
    KWX_FUZZ_CHECK(r.kind == RecordingCanvas::Kind::Rectangle);
    KWX_FUZZ_CHECK(r.brush.color == (m[i] == bar ? kwx::clBlack : kwx::clWhite));
    KWX_FUZZ_CHECK(r.pen.width == p.pen.width);
    // Module i starts at esquerda + i × pen width, computed in 64 bits and then clamped so extreme
    // geometry cannot overflow. With esquerda 10 and width 3, module 2 starts at 16.
    const long long x = p.esquerda + (long long)i * w;
    KWX_FUZZ_CHECK(r.points[0].x == clampInt(x) && r.points[1].x == clampInt(x + 1));
    KWX_FUZZ_CHECK(r.points[1].y == p.superior);
  }
  for (size_t i = firstText; i < firstText + texts; ++i)
    KWX_FUZZ_CHECK(c.calls[i].kind == RecordingCanvas::Kind::TextOut && c.calls[i].font == p.legendaFont);
  // The promised width adds the left margin on both sides: esquerda 10, 95 modules and pen width 2
  // give 210.
  KWX_FUZZ_CHECK(*width == clampInt(p.esquerda + (long long)m.size() * w + p.esquerda));
}

// Collection bars ------------------------------------------------------------

void checkArrecadacao(std::string_view text) {
  RecordingCanvas c;
  const std::string seq = kwx::SequenciaArrecadacao(text);
  const bool digits = allDigits(text);
  // Drawing succeeds exactly when the text is all digits; otherwise nothing is drawn and the width
  // is 0.
  KWX_FUZZ_CHECK(kwx::CriaBarrasArrecadacao(text, c) == digits);
  if (!digits) {
    KWX_FUZZ_CHECK(seq.empty() && c.calls.empty() && kwx::LarguraArrecadacao(text) == 0);
    return;
  }
  const size_t pairs = text.size() / 2;
  // Four start elements, ten per pair and three stop elements, each '0' narrow or '1' wide; 44
  // digits give 22 pairs and 227 elements.
  KWX_FUZZ_CHECK(seq.size() == 4 + 10 * pairs + 3 && seq.find_first_not_of("01") == std::string::npos);
  KWX_FUZZ_CHECK(seq.substr(0, 4) == "0000" && seq.substr(seq.size() - 3) == "100");
  // Read back as interleaved 2 of 5 widths: the pairs, an odd last digit dropped.
  std::string modules = "PBPB";
  // Each element becomes a run of 3 or 1 modules, 'P' at even positions and 'B' at odd ones,
  // between readI25's own start and stop.
  for (size_t i = 4; i + 3 < seq.size(); ++i) modules.append(seq[i] == '1' ? 3 : 1, i % 2 == 0 ? 'P' : 'B');
  modules += "PPPBP";
  KWX_FUZZ_CHECK(readI25(modules) == std::string(text.substr(0, 2 * pairs)));
  // The background, then one black polygon per bar, side by side from column 0.
  KWX_FUZZ_CHECK(c.calls.size() == 1 + 2 + 5 * pairs + 2);
  int x = 0;
  for (size_t i = 0, bar = 1; i < seq.size(); ++i) {
    const int w = seq[i] == '1' ? 3 : 1;
    if (i % 2 == 0) {
      const auto& poly = c.calls[bar++];
      KWX_FUZZ_CHECK(poly.kind == RecordingCanvas::Kind::Polygon && poly.brush.color == kwx::clBlack);
      // A bar covers columns x to x + w − 1, so a wide bar spans 3 columns and a narrow one 1.
      KWX_FUZZ_CHECK(poly.points.size() == 4 && poly.points[0].x == x && poly.points[2].x == x + w - 1);
    }
    x += w;
  }
  KWX_FUZZ_CHECK(kwx::LarguraArrecadacao(text) == x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Bytes are read in this order: choice, geometry, flags, and everything left over as the text.
  const auto choice = in.ConsumeIntegral<std::uint8_t>();
  kwx::BarCodeProps p;
  // Either any values, extremes included, or small ranges that keep the drawing near the origin.
  if (in.ConsumeBool()) {  // any geometry, the extremes included
    p.esquerda = in.ConsumeIntegral<int>();
    p.superior = in.ConsumeIntegral<int>();
    p.altura = in.ConsumeIntegral<int>();
    p.pen.width = in.ConsumeIntegral<int>();
    p.legendaPos = in.ConsumeIntegral<int>();
    p.height = in.ConsumeIntegral<int>();
  } else {
    p.esquerda = in.ConsumeIntegralInRange<int>(-20, 20);
    p.pen.width = in.ConsumeIntegralInRange<int>(-2, 4);
  }
  p.legenda = in.ConsumeBool();
  p.legendaI25NaMargem = in.ConsumeBool();
  p.texto = in.ConsumeRemainingBytesAsString();

  // One choice per symbology, then one for a value outside the enumeration
  // (as a corrupt form could hold), then the collection-code bars.
  const unsigned n = unsigned(kwx::Simbologias().size());
  // Values 0 to n−1 pick a symbology, n an out-of-range type and n+1 the collection bars.
  const unsigned escolha = choice % (n + 2);
  if (escolha == n + 1) {
    checkArrecadacao(p.texto);
    return 0;
  }
  // The out-of-range type is n plus choice / (n + 2), so it is always n or more.
  const auto tipo = static_cast<kwx::TBarCodeTipo>(escolha == n ? n + choice / (n + 2) : escolha);
  // Encoders are checked only for types with symbology information; drawing is checked for every
  // type.
  if (kwx::InfoSimbologia(tipo)) checkEncoders(tipo, p.texto);
  checkDrawing(tipo, p);
  return 0;
}
