/*
 * Turns a partly typed day/month/year text into a full date, filling gaps from today. CompletaData
 * first tries to split the text into the mask's three parts at exactly two separators. Failing
 * that, it reads the digits alone and places them by their count. Today's day, month and year are
 * formatted once as strings and used as the fillers. FormatDate then parses that candidate.
 * FiltraPrimeiraPosicao is an independent key filter for the box's first position.
 */
#include "controls/datecompletion.h"

#include <algorithm>
#include <array>

namespace kwx {

namespace {

// Keeps ASCII digits only, so the mask's "_" and blanks vanish.
std::string digitsOf(std::string_view text) {
  std::string d;
  for (char c : text)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

std::string join(std::string_view dd, std::string_view mm, std::string_view yyyy, char separador) {
  std::string out;
  out.reserve(10);
  out.append(dd).append(1, separador).append(mm).append(1, separador).append(yyyy);
  return out;
}

// Typed year digits replace the last digits of the current year.
std::string completeYear(std::string_view typed, std::string_view year) {
  // With year "2026": "7" gives "202"+"7" = "2027", "99" gives "2099", "" gives "2026", and four
  // digits replace it entirely.
  return std::string(year.substr(0, 4 - std::min<size_t>(typed.size(), 4))).append(typed);
}

// The digits of the three parts of a mask text, or nullopt for other text.
std::optional<std::array<std::string, 3>> maskParts(std::string_view text, char separador) {
  // Anything other than exactly two separators falls through to the digit-only reading.
  if (std::count(text.begin(), text.end(), separador) != 2) return std::nullopt;
  std::array<std::string, 3> parts;
  constexpr std::array<size_t, 3> widths{2, 2, 4};
  size_t from = 0;
  for (size_t k = 0; k < 3; ++k) {
    // The third part runs to the end of the text.
    const size_t sep = k < 2 ? text.find(separador, from) : text.size();
    parts[k] = digitsOf(text.substr(from, sep - from));
    // A part wider than 2, 2 or 4 digits, as in "150/3/26", abandons the mask reading.
    if (parts[k].size() > widths[k]) return std::nullopt;
    from = sep + 1;
  }
  return parts;
}

std::string padded(const std::string& part, const std::string& today) {
  // An empty part takes today's, and one digit is zero-padded: "5" becomes "05".
  return part.empty() ? today : part.size() == 1 ? "0" + part : part;
}

}  // namespace

std::string CompletaData(std::string_view digitado, Date hoje, char separador) {
  // Built piece by piece so that no separator is ever read as a format letter.
  const std::string dia = FormatDateTime("dd", hoje);
  const std::string mes = FormatDateTime("mm", hoje);
  const std::string ano = FormatDateTime("yyyy", hoje);

  if (const auto parts = maskParts(digitado, separador))
    return join(padded((*parts)[0], dia), padded((*parts)[1], mes), completeYear((*parts)[2], ano),
                separador);

  const std::string d = digitsOf(digitado);
  const std::string_view D(d);
  const size_t n = D.size();
  // Returned bare so that StrToDate finds no date in it.
  if (n > 10) return d;
  switch (n) {
    case 0:
      return join(dia, mes, ano, separador);
    case 1:
      return join("0" + d, mes, ano, separador);
    case 2:
      return join(D, mes, ano, separador);
    case 3:
      // "153" becomes day "15" and month "0"+"3".
      return join(D.substr(0, 2), "0" + d.substr(2), ano, separador);
    case 4:
      return join(D.substr(0, 2), D.substr(2, 2), ano, separador);
    case 5:
    case 6:
    case 7:
      // "15037" in 2026 gives year "2027".
      return join(D.substr(0, 2), D.substr(2, 2), completeYear(D.substr(4), ano), separador);
    default:
      // substr(4, 4) drops a ninth and tenth digit.
      return join(D.substr(0, 2), D.substr(2, 2), D.substr(4, 4), separador);
  }
}

DataCompleta FormatDate(std::string_view digitado, Date hoje, char separador, char separadorLeitura) {
  DataCompleta r;
  r.candidato = CompletaData(digitado, hoje, separador);
  // Read under the separator in force now, which may differ from the one the candidate was built
  // with.
  r.data = StrToDate(r.candidato, separadorLeitura);
  return r;
}

char16_t FiltraPrimeiraPosicao(char16_t key, int selStart) {
  const bool passes = (key >= u'0' && key <= u'9') || key < u' ' || key == u'\x7F';
  // Only the caret at 0 filters; at any other position every key passes unchanged.
  return selStart == 0 && !passes ? char16_t{0} : key;
}

}  // namespace kwx
