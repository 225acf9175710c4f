/*
 * Builds and splits collection codes. MontaCodigoArrecadacao joins head and body, inserts the
 * general digit after the head and derives the four fields, while the free functions cut or fill
 * each input to its width. Each Set member stores a normalised input and calls Refaz, which
 * rebuilds Codigo from the layout's Identificacao unless Restaurando is set.
 */
#include "arrecadacao/arrecadacao.h"

#include <algorithm>

#include "checkdigit/digits.h"
#include "checkdigit/documents.h"
#include "checkdigit/modulo.h"

namespace kwx {

char DigitoArrecadacao(std::string_view s, char moeda) noexcept {
  return UsaModulo11(moeda) ? Modulo11(s) : Modulo10(s);
}

CodigoArrecadacao MontaCodigoArrecadacao(std::string_view cabeca, std::string_view corpo, char moeda) {
  CodigoArrecadacao c;
  std::string base;
  base.reserve(cabeca.size() + corpo.size());
  base.append(cabeca).append(corpo);
  c.DvGeral.assign(1, DigitoArrecadacao(base, moeda));
  // insert returns base itself, now holding the digit at index cabeca.size(); with a 3-digit head
  // the digit is at position 4, where DvGeralArrecadacao looks for it.
  c.CodigoBarra = base.insert(cabeca.size(), c.DvGeral);
  const std::string_view codigo = c.CodigoBarra;
  for (size_t n = 0; n < c.Campos.size(); ++n) {
    const std::string_view grupo = BlocoArrecadacao(codigo, n);
    c.Campos[n].assign(grupo).push_back(DigitoArrecadacao(grupo, moeda));
  }
  return c;
}

std::string_view BlocoArrecadacao(std::string_view codigo, std::size_t n) noexcept {
  // std::min stops substr from throwing past the end: for a 30-character code, block 3 would start
  // at 33, is held to 30 and comes back empty.
  return codigo.substr(std::min(codigo.size(), kArrecadacao.bloco * n), kArrecadacao.bloco);
}

char DvGeralArrecadacao(std::string_view codigo) noexcept {
  std::array<char, 43> sem;
  // antes is 3: positions 1 to 3 are copied, position 4 (the digit itself) is skipped and the rest
  // follows, 43 characters for a 44-digit code.
  const std::size_t antes = kArrecadacao.dvGeral.de - 1;
  const auto fim = std::copy_n(codigo.begin(), antes, sem.begin());
  std::copy(codigo.begin() + long(antes + 1), codigo.end(), fim);
  return DigitoArrecadacao({sem.data(), sem.size()}, codigo[kArrecadacao.moeda.de - 1]);
}

void LinhaArrecadacao(std::string_view codigo, std::string& linha) {
  const char moeda = codigo[kArrecadacao.moeda.de - 1];
  linha.clear();
  for (size_t n = 0; n < 4; ++n) {
    const std::string_view grupo = BlocoArrecadacao(codigo, n);
    linha.append(grupo).push_back(DigitoArrecadacao(grupo, moeda));
  }
}

void CodigoDaLinhaArrecadacao(std::string_view linha, std::string& codigo) {
  codigo.clear();
  for (size_t n = 0; n < 4; ++n)
    codigo.append(linha.substr(n * (kArrecadacao.bloco + 1), kArrecadacao.bloco));
}

std::string DigitosPreenchidos(std::string_view s, int n) {
  // Example: "12-3" with n 4 gives the digits "123", filled to "0123".
  return PadL(SomenteNumeros(s, n), '0', static_cast<std::uint16_t>(n));
}

std::string ValorArrecadacao(std::string_view s) { return PadL(SomenteNumeros(s), '0', 11); }

std::string LivreArrecada4(std::string_view s, bool comVencto, bool comCNPJ, Date vencto) {
  // The tax number takes four more digits for the company field (8 instead of 4), and the free
  // field gives them up: 3 + 1 + 11 + 4 + 25 = 44 = 3 + 1 + 11 + 8 + 21.
  const int largura = comCNPJ ? 21 : 25;
  if (!comVencto) return DigitosPreenchidos(s, largura);
  // The date takes 8 of the width: 25 leaves 17 digits of s, and 21 leaves 13.
  return FormatDateTime("yyyymmdd", vencto) + DigitosPreenchidos(s, largura - 8);
}

std::string EmpresaArrecada4(std::string_view s, bool comCNPJ, std::string_view cnpj) {
  if (!comCNPJ) return DigitosPreenchidos(s, 4);
  // The rejection text holds no company identifier; taking its letters
  // would put "DIGITOS " into a code of digits.
  if (cnpj == kDigitosInvalidos) return std::string(8, '0');
  return PadL(cnpj.substr(0, 8), '0', 8);
}

std::string MotivoCNPJ(std::string_view s) {
  const std::string q = SomenteNumeros(s);
  // The count alone chooses CPF or CNPJ; 12 digits are rejected before any check digit is
  // computed.
  if (q.size() != 11 && q.size() != 14)
    return std::to_string(q.size()) + " digits, expected 11 (CPF) or 14 (CNPJ)";
  const ResultadoDV r = CalculaDV(q.size() == 11 ? TdvTipo::dvCPF : TdvTipo::dvCNPJ, q);
  if (r.Valido) return {};
  return "check digits " + q.substr(q.size() - 2) + ", expected " + r.Dv1 + r.Dv2;
}

std::string CNPJArrecada4(std::string_view s) {
  if (MotivoCNPJ(s).empty()) return SomenteNumeros(s);
  return std::string(kDigitosInvalidos);
}

std::string AnoMesArrecada3(Date d) { return FormatDateTime("yyyyymm", d); }

// Both layouts ---------------------------------------------------------------

void Arrecadacao::SetIDProduto(std::string_view s) {
  IDProduto = SomenteNumeros(s, 1);
  Refaz();
}

void Arrecadacao::SetIDSegmento(std::string_view s) {
  IDSegmento = SomenteNumeros(s, 1);
  Refaz();
}

void Arrecadacao::SetIDMoeda(std::string_view s) {
  IDMoeda = SomenteNumeros(s, 1);
  SetMoeda(IDMoeda);
}

void Arrecadacao::SetMoeda(std::string_view s) {
  if (const std::string d = SomenteNumeros(s, 1); !d.empty()) Moeda = d.front();
  Refaz();
}

void Arrecadacao::SetValor(std::string_view s) {
  Valor = ValorArrecadacao(s);
  Refaz();
}

void Arrecadacao::Refaz() {
  if (!Restaurando) Gerar44Numeros();
}

void Arrecadacao::Gerar44Numeros() {
  Codigo = MontaCodigoArrecadacao(IDProduto + IDSegmento + IDMoeda, Valor + Identificacao(), Moeda);
}

// Layout 4 -------------------------------------------------------------------

void Arrecada4::SetIDEmpresa(std::string_view s) {
  IDEmpresa = Restaurando ? std::string(s) : EmpresaArrecada4(s, ComCNPJ, CNPJ);
  Refaz();
}

void Arrecada4::SetLivre(std::string_view s) {
  Livre = Restaurando ? std::string(s) : LivreArrecada4(s, ComVencto, ComCNPJ, Vencto);
  Refaz();
}

void Arrecada4::SetComVencto(bool b) {
  ComVencto = b;
  // Passes a copy because SetLivre assigns Livre while reading s; a view into Livre would read the
  // string that is being overwritten.
  SetLivre(std::string(Livre));
}

void Arrecada4::SetComCNPJ(bool b) {
  ComCNPJ = b;
  // A copy for the same reason. With the flag on, EmpresaArrecada4 ignores this text and takes the
  // first 8 characters of CNPJ.
  SetIDEmpresa(std::string(IDEmpresa));
}

void Arrecada4::SetVencto(Date d) {
  Vencto = d;
  Refaz();
}

void Arrecada4::SetCNPJ(std::string_view s) {
  CNPJ = Restaurando ? std::string(s) : CNPJArrecada4(s);
  Refaz();
}

// Layout 3 -------------------------------------------------------------------

void Arrecada3::SetIDConvenio(std::string_view s) {
  IDConvenio = SomenteNumeros(s, 4);
  Refaz();
}

void Arrecada3::SetIDCategoria(std::string_view s) {
  IDCategoria = SomenteNumeros(s, 1);
  Refaz();
}

void Arrecada3::SetIDEntidade(std::string_view s) {
  IDEntidade = SomenteNumeros(s, 5);
  Refaz();
}

void Arrecada3::SetAnoMes(std::string_view s) {
  AnoMes = SomenteNumeros(s, 6);
  Refaz();
}

void Arrecada3::SetLivre(std::string_view s) {
  Livre = SomenteNumeros(s, 13);
  Refaz();
}

}  // namespace kwx
