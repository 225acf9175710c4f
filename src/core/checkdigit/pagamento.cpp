// Payment codes of either family, in either form.
//
// The code is filtered into a fixed buffer and both forms are built from it,
// keeping what was typed; the check then compares every carried check digit
// with the one recomputed from the forms, so a barcode and a line are checked
// by the same steps.
#include "checkdigit/pagamento.h"

#include <array>

#include "arrecadacao/arrecadacao.h"
#include "checkdigit/digits.h"
#include "checkdigit/linha.h"

namespace kwx {

namespace {

// The longest of the three accepted forms, so it also sizes the buffer that LePagamento filters
// the code into.
constexpr std::size_t kDigitosLinhaArrecadacao = 48;

// Indexed by field or block number: a bank slip uses the first three names and a collection code
// all four.
constexpr std::string_view kNomesDigitos[] = {"Digito1", "Digito2", "Digito3", "Digito4"};

// Reasons pile up joined by "; ", so every mismatch is reported, as in "Digito2 3, expected 7;
// DVGeral 5, expected 4".
void Acrescenta(std::string& motivo, std::string_view nome, char encontrado, std::string_view esperado) {
  if (!motivo.empty()) motivo += "; ";
  motivo.append(nome).append(1, ' ').append(1, encontrado).append(", expected ").append(esperado);
}

// Adds "<nome> <typed>, expected <computed>" when the two differ.
void Confere(std::string& motivo, std::string_view nome, char digitado, char calculado) {
  // The computed digit is passed as a one-character view of the local, which lives only for this
  // call; Acrescenta copies it into the text before returning.
  if (digitado != calculado) Acrescenta(motivo, nome, digitado, {&calculado, 1});
}

// Only a 44-digit code looks at its first digit. 47 and 48 are decided by count alone, so a
// 48-digit line not starting with 8 is caught later by ConfereArrecadacao's first-digit check.
TipoPagamento TipoPorTamanho(std::size_t total, char primeiro) noexcept {
  switch (total) {
    case kDigitosBarra:
      return primeiro == '8' ? TipoPagamento::ArrecadacaoBarra : TipoPagamento::BoletoBarra;
    case kDigitosLinha:
      return TipoPagamento::BoletoLinha;
    case kDigitosLinhaArrecadacao:
      return TipoPagamento::ArrecadacaoLinha;
    default:
      return TipoPagamento::Nenhum;
  }
}

// Expects both Linha and CodigoBarra already filled. The kLinha positions are 1-based, hence the
// -1: field 1's digit is at linha[9].
void ConfereBoleto(Pagamento& r, Date hoje) {
  const std::string_view linha = r.Linha;
  for (std::size_t i = 0; i < kLinha.campos.size(); ++i)
    Confere(r.Motivo, kNomesDigitos[i], linha[kLinha.digitosCampos[i] - 1], DigitoCampo(linha, i));
  Confere(r.Motivo, "DVGeral", linha[kLinha.digitoGeral - 1], DVGeralBoleto(linha));
  // Set whether or not the digits matched; Fator reads barcode positions 6 to 9, so it works for
  // either typed form.
  r.Vencto = VenctoFator(int(Numero(r.Fator())), hoje);
}

// The product, value identifier and segment come first: without a known
// value identifier there is no modulus to check the digits with.
void ConfereArrecadacao(Pagamento& r) {
  // Product, segment and value identifier are read from the barcode form, since the kArrecadacao
  // positions index CodigoBarra.
  const std::string_view codigo = r.CodigoBarra, linha = r.Linha;
  const char produto = codigo[kArrecadacao.produto.de - 1];
  const char segmento = codigo[kArrecadacao.segmento.de - 1];
  const char moeda = codigo[kArrecadacao.moeda.de - 1];
  // Each of these returns after one reason, because DigitoArrecadacao needs a valid value
  // identifier to pick its modulus.
  if (produto != '8') return Acrescenta(r.Motivo, "first digit", produto, "8 (a collection code)");
  if (moeda < '6' || moeda > '9') return Acrescenta(r.Motivo, "value identifier", moeda, "6, 7, 8 or 9");
  if (NomeSegmento(segmento).empty()) return Acrescenta(r.Motivo, "segment", segmento, "1 to 7 or 9");
  for (std::size_t n = 0; n < 4; ++n) {
    // The block's check digit follows its block in the line. With blocks of 11, as the 48-digit
    // line has, n = 0 gives index 11 and n = 3 gives 47, the last character.
    const std::size_t digito = (n + 1) * (kArrecadacao.bloco + 1) - 1;
    // The expected digit comes from the barcode's block, so a typed line is checked against its
    // own converted barcode.
    Confere(r.Motivo, kNomesDigitos[n], linha[digito], DigitoArrecadacao(BlocoArrecadacao(codigo, n), moeda));
  }
  Confere(r.Motivo, "DVGeral", codigo[kArrecadacao.dvGeral.de - 1], DvGeralArrecadacao(codigo));
}

// `total` is the full digit count, even past the 48 kept in the buffer.
void Tamanho(std::string& motivo, std::size_t total) {
  motivo.append(std::to_string(total))
      .append(" digits, expected 44 (barcode), 47 (bank-slip line) or 48 (collection line)");
}

}  // namespace

std::string_view NomeTipoPagamento(TipoPagamento tipo) noexcept {
  switch (tipo) {
    case TipoPagamento::Nenhum:
      return "";
    case TipoPagamento::BoletoBarra:
      return "boleto-barra";
    case TipoPagamento::BoletoLinha:
      return "boleto-linha";
    case TipoPagamento::ArrecadacaoBarra:
      return "arrecadacao-barra";
    case TipoPagamento::ArrecadacaoLinha:
      return "arrecadacao-linha";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

// FEBRABAN's collection segments.
std::string_view NomeSegmento(char segmento) noexcept {
  switch (segmento) {
    case '1':
      return "Prefeituras";
    case '2':
      return "Saneamento";
    case '3':
      return "Energia elétrica e gás";
    case '4':
      return "Telecomunicações";
    case '5':
      return "Órgãos governamentais";
    case '6':
      return "Empresas identificadas pelo CNPJ";
    case '7':
      return "Multas de trânsito";
    case '9':
      return "Uso exclusivo do banco";
    default:
      return "";
  }
}

bool Pagamento::Boleto() const noexcept {
  return Tipo == TipoPagamento::BoletoBarra || Tipo == TipoPagamento::BoletoLinha;
}

bool Pagamento::Arrecadacao() const noexcept {
  return Tipo == TipoPagamento::ArrecadacaoBarra || Tipo == TipoPagamento::ArrecadacaoLinha;
}

std::string_view Pagamento::Banco() const noexcept {
  // Read from CodigoBarra rather than Linha, so the field is found at one place whichever form was
  // typed.
  return Boleto() ? kBarraBoleto.banco.em(CodigoBarra) : "";
}
std::string_view Pagamento::Moeda() const noexcept {
  return Boleto() ? kBarraBoleto.moeda.em(CodigoBarra) : "";
}
std::string_view Pagamento::Fator() const noexcept {
  return Boleto() ? kBarraBoleto.fator.em(CodigoBarra) : "";
}

std::string_view Pagamento::Segmento() const noexcept {
  return Arrecadacao() ? kArrecadacao.segmento.em(CodigoBarra) : "";
}

std::string_view Pagamento::IDMoeda() const noexcept {
  return Arrecadacao() ? kArrecadacao.moeda.em(CodigoBarra) : "";
}

std::string_view Pagamento::Empresa() const noexcept {
  if (!Arrecadacao()) return "";
  // Segment 6 reads the company from the empresaCNPJ range instead.
  return (Segmento() == "6" ? kArrecadacao.empresaCNPJ : kArrecadacao.empresa).em(CodigoBarra);
}

std::string_view Pagamento::Livre() const noexcept {
  if (Boleto()) return kBarraBoleto.livre.em(CodigoBarra);
  if (!Arrecadacao()) return "";
  // The free field begins where the company digits end, so its start moves with the segment.
  const std::size_t depois = kArrecadacao.empresa.de - 1 + Empresa().size();
  return std::string_view(CodigoBarra).substr(depois);
}

std::string_view Pagamento::ValorDigitos() const noexcept {
  if (Boleto()) return kBarraBoleto.valor.em(CodigoBarra);
  return Arrecadacao() ? kArrecadacao.valor.em(CodigoBarra) : "";
}

// True for a bank slip too, whose IDMoeda is empty.
bool Pagamento::ValorEmCentavos() const noexcept { return IDMoeda() != "7" && IDMoeda() != "9"; }

std::int64_t Pagamento::Valor() const noexcept { return Numero(ValorDigitos()); }

void LePagamento(std::string_view codigo, Date hoje, Pagamento& r) {
  // Left uninitialised: only the first min(total, 48) characters are read back.
  std::array<char, kDigitosLinhaArrecadacao> buf;
  const std::size_t total = SomenteNumeros(codigo, buf);
  // The count returned may exceed the buffer, hence the clip.
  const std::string_view d{buf.data(), std::min(total, buf.size())};
  // The empty check keeps front() off an empty view; with 0 digits the type is Nenhum anyway.
  r.Tipo = TipoPorTamanho(total, d.empty() ? '\0' : d.front());
  // Resetting the reason and date keeps a reused Pagamento from carrying the previous code's
  // results.
  r.Motivo.clear();
  r.Vencto = kDataBaseBoleto;
  switch (r.Tipo) {
    case TipoPagamento::Nenhum:
      r.CodigoBarra.clear();
      r.Linha.clear();
      Tamanho(r.Motivo, total);
      break;
    case TipoPagamento::BoletoBarra:
      // The typed form is stored as is and the other is derived from it before any digit is
      // compared.
      r.CodigoBarra.assign(d);
      LinhaDaBarra(d, r.Linha);
      ConfereBoleto(r, hoje);
      break;
    case TipoPagamento::BoletoLinha:
      r.Linha.assign(d);
      BarraDaLinha(d, r.CodigoBarra);
      ConfereBoleto(r, hoje);
      break;
    case TipoPagamento::ArrecadacaoBarra:
      r.CodigoBarra.assign(d);
      LinhaArrecadacao(d, r.Linha);
      ConfereArrecadacao(r);
      break;
    case TipoPagamento::ArrecadacaoLinha:
      r.Linha.assign(d);
      CodigoDaLinhaArrecadacao(d, r.CodigoBarra);
      ConfereArrecadacao(r);
      break;
  }
  // Validity follows only from whether any reason was written.
  r.Valido = r.Motivo.empty();
}

Pagamento LePagamento(std::string_view codigo, Date hoje) {
  Pagamento r;
  LePagamento(codigo, hoje, r);
  return r;
}

}  // namespace kwx
