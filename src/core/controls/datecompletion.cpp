#include "controls/datecompletion.h"

namespace kwx {

std::string CompletaData(std::string_view digitado, Date hoje, char separador) {
  // Built piece by piece so that no separator is ever read as a format letter.
  const std::string dia = FormatDateTime("dd", hoje);
  const std::string mes = FormatDateTime("mm", hoje);
  const std::string ano = FormatDateTime("yyyy", hoje);

  std::string d;
  for (char c : digitado)
    if (c >= '0' && c <= '9') d += c;
  const std::string_view D(d);
  const size_t n = D.size();
  if (n > 10) return d;

  auto join = [separador](std::string_view dd, std::string_view mm, std::string_view yyyy) {
    std::string out;
    out.reserve(10);
    out.append(dd).append(1, separador).append(mm).append(1, separador).append(yyyy);
    return out;
  };
  const std::string_view Y(ano);
  switch (n) {
    case 0:
      return join(dia, mes, ano);
    case 1:
      return join("0" + d, mes, ano);
    case 2:
      return join(D, mes, ano);
    case 3:
      return join(D.substr(0, 2), "0" + d.substr(2), ano);
    case 4:
      return join(D.substr(0, 2), D.substr(2, 2), ano);
    case 5:
    case 6:
    case 7:
      // The typed year digits replace the last digits of the current year.
      return join(D.substr(0, 2), D.substr(2, 2), std::string(Y.substr(0, 4 - (n - 4))).append(D.substr(4)));
    default:
      return join(D.substr(0, 2), D.substr(2, 2), D.substr(4, 4));
  }
}

DataCompleta FormatDate(std::string_view digitado, Date hoje, char separador, char separadorLeitura) {
  DataCompleta r;
  r.candidato = CompletaData(digitado, hoje, separador);
  r.data = StrToDate(r.candidato, separadorLeitura);
  return r;
}

char16_t FiltraPrimeiraPosicao(char16_t key, int selStart) {
  const bool passes = (key >= u'0' && key <= u'3') || key < u' ' || key == u'\x7F';
  return selStart == 0 && !passes ? char16_t{0} : key;
}

}  // namespace kwx
