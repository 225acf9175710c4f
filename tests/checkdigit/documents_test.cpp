// The calculator's kinds: digits, validity, formatted entries, alphanumeric
// CNPJ, short and junk input.
#include "checkdigit/documents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kwx {
namespace {

using T = TdvTipo;

// One golden case: the kind, the text typed, the expected Dados, the four Dv characters joined,
// the expected validity, and a trace label.
struct Row {
  T tipo;
  const char* valor;
  const char* dados;
  const char* dvs;  // Dv1 to Dv4
  bool valido;
  const char* why;
};

// The same worked line, once as bare digits and once in its printed groups.
constexpr char kLinha[] = "99994000061234500000900000987651510000000012345";
constexpr char kLinhaAgrupada[] = "99994.00006 12345.000009 00000.987651 5 10000000012345";

// CPF 0900 traced: 123456789 weighted 10 down to 2 sums to 210, and 210 mod 11 = 1, below 2, so
// Dv1 is 0. Then 1234567890 weighted 11 down to 2 sums to 255, and 255 mod 11 = 2, so Dv2 is 11 -
// 2 = 9. The digits are computed even when the typed ones are missing or wrong.
const Row kRows[] = {
    {T::dvCPF, "12345678909", "12345678909", "0900", true, "classic CPF"},
    {T::dvCPF, "12345678900", "12345678900", "0900", false, "same digits computed, wrong ones typed"},
    {T::dvCPF, "123.456.789-09", "12345678909", "0900", true,
     "formatted: the first 11 digits, not characters"},
    {T::dvCPF, "123.456.789-09 99", "12345678909", "0900", true, "digits past Tamanho are dropped"},
    {T::dvCPF, "123456789", "123456789", "0900", false, "missing check digits never match"},
    {T::dvCNPJ, "11222333000181", "11222333000181", "8100", true, "classic CNPJ"},
    {T::dvCNPJ, "11.222.333/0001-81", "11222333000181", "8100", true, "formatted CNPJ"},
    {T::dvCNPJ, "12.ABC.345/01DE-35", "12ABC34501DE35", "3500", true,
     "alphanumeric CNPJ, Receita Federal example"},
    {T::dvCNPJ, "12.abc.345/01de-35", "12ABC34501DE35", "3500", true, "letters fold to capitals"},
    {T::dvCNPJ, "12ABC34501DE3A", "12ABC34501DE3A", "3500", false, "a letter is never a check digit"},
    {T::dvPIS, "12345678900", "12345678900", "0000", true, "PIS"},
    {T::dvPIS, "1234567890A", "1234567890", "0000", false, "letters are no digits outside the CNPJ"},
    {T::dvIE_RJ, "12345674", "12345674", "4000", true, "Rio de Janeiro"},
    {T::dvIE_SP, "123456785016", "123456785016", "5600", true,
     "Sao Paulo: 5 over 12345678, 6 over 12345678501"},
    {T::dvIE_SP, "123456780016", "123456780016", "5800", false, "the typed ninth digit, not Dv1, enters Dv2"},
    {T::dvBoletoCampo1, "99994.00006", "9999400006", "6000", true, "field 1 of the worked line"},
    {T::dvBoletoCampo2, "12345.000009", "12345000009", "9000", true, "field 2"},
    {T::dvBoletoCampo3, "00000.987651", "00000987651", "1000", true, "field 3"},
    {T::dvBoletoCampo3, "00000.987652", "00000987652", "1000", false, "field 3 mistyped"},
    {T::dvArrecadacao, "12345678901-5", "123456789015", "5000", true, "collection field, modulus 10"},
    {T::dvBoletoGeral, kLinha, kLinha, "6915", true, "the worked line"},
    {T::dvBoletoGeral, kLinhaAgrupada, kLinha, "6915", true, "typed in groups: all 47 digits are read"},
    {T::dvBoletoGeral, "99994000061234500000900000987651510000000012346",
     "99994000061234500000900000987651510000000012346", "6912", false,
     "amount changed: general digit no longer matches"},
    {T::dvBoletoGeral, "123", "123", "0006", false,
     "fewer than four digits: no error, general digit over them"},
    {T::dvBoletoGeral, "", "", "0001", false, "empty line"},
    {T::dvVisa, "4111 1111 1111 1111", "4111111111111111", "0000", true, "Visa"},
    {T::dvMasterCard, "4111111111111111", "4111111111111111", "0000", false,
     "a Visa number is no MasterCard"},
    {T::dvAmex, "4111111111111111", "411111111111111", "0000", false, "nor an Amex (and is cut to 15)"},
    {T::dvVisa, "4222222222222", "4222222222222", "0000", true, "13 digits: length is not checked"},
    {T::dvVisa, "4111111111111112", "4111111111111112", "0000", false, "Luhn fails"},
    {T::dvMasterCard, "5555 5555 5555 4444", "5555555555554444", "0000", true, "MasterCard"},
    {T::dvAmex, "3782 822463 10005", "378282246310005", "0000", true, "Amex"},
    {T::dvVisa, "", "", "0000", false, "empty card number"},
};

// Each row runs with its kind's default Tamanho, which the result must echo.
TEST(CalculaDV, Golden) {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const Row& row = kRows[i];
    SCOPED_TRACE("row " + std::to_string(i) + ": " + row.why);
    const ResultadoDV r = CalculaDV(row.tipo, row.valor);
    EXPECT_EQ(r.Dados, row.dados);
    // The four Dv characters are joined so that one comparison covers them all.
    EXPECT_EQ(std::string({r.Dv1, r.Dv2, r.Dv3, r.Dv4}), row.dvs);
    EXPECT_EQ(r.Tamanho, TamanhoDV(row.tipo));
    EXPECT_EQ(r.Valido, row.valido);
  }
}

// Index i must hold enum value i. Each chave must map back to its kind, and the lookup is
// case-sensitive, so "CPF" finds nothing.
TEST(CalculaDV, KindTable) {
  const std::vector<std::int32_t> tamanhos = {11, 14, 47, 10, 11, 11, 12, 11, 8,  12, 15, 16, 16, 13, 9, 9,
                                              9,  9,  9,  13, 9,  9,  9,  11, 9,  13, 9,  9,  10, 14, 9, 10,
                                              10, 14, 9,  9,  9,  11, 11, 11, 12, 15, 14, 12, 12, 8,  7, 44};
  ASSERT_EQ(TiposDV().size(), tamanhos.size());
  for (std::size_t i = 0; i < tamanhos.size(); ++i) {
    const TipoDV& t = TiposDV()[i];
    EXPECT_EQ(static_cast<std::size_t>(t.tipo), i);
    EXPECT_EQ(t.tamanho, tamanhos[i]) << t.nome;
    EXPECT_EQ(TipoDVPorChave(t.chave), t.tipo);
  }
  EXPECT_EQ(InfoTipoDV(T::dvIE_SP).nome, "dvIE_SP");
  EXPECT_EQ(TipoDVPorChave("ie-sp"), T::dvIE_SP);
  EXPECT_EQ(TipoDVPorChave("CPF"), std::nullopt);
}

// A valid CPF checked again as a CNPJ (what a change of kind does) and as a
// kind with a smaller length, which cuts the held digits.
TEST(MotivoDV, SaysWhatWasFoundAndWhatWasExpected) {
  // Luhn traced for 5111111111111118: the undoubled digits sum to 15, and the doubled ones give 14
  // + 1 = 15, so 30 passes. Only the leading 5 fails the Visa rule. The PIS reason is worded for
  // one digit and the CPF reason for two.
  struct Caso {
    T tipo;
    const char* valor;
    const char* motivo;
  };
  const Caso casos[] = {
      {T::dvCPF, "123.456.789-09", ""},
      {T::dvCPF, "12345678900", "check digits 00, expected 09"},
      {T::dvCPF, "1234", "4 digits, expected 11"},
      {T::dvCPF, "", "no digits, expected 11"},
      {T::dvPIS, "12011112225", "check digit 5, expected 4"},
      {T::dvBoletoGeral, "00190000080114971860168524522114675860000102656",
       "check digits 8146, expected 9146"},
      {T::dvVisa, "5111111111111118", "a visa number begins with 4"},
      {T::dvVisa, "4111111111111112", "fails the Luhn check"},
  };
  for (const Caso& c : casos) EXPECT_EQ(MotivoDV(c.tipo, CalculaDV(c.tipo, c.valor)), c.motivo) << c.valor;
}

TEST(CalculaDV, ChangeOfKindFiltersTheHeldDigitsAgain) {
  const ResultadoDV cpf = CalculaDV(T::dvCPF, "12345678909");
  // A CPF's 11 digits checked as a CNPJ fall short of 14 and fail.
  const ResultadoDV cnpj = CalculaDV(T::dvCNPJ, cpf.Dados);
  EXPECT_EQ(cnpj.Tamanho, 14);
  EXPECT_FALSE(cnpj.Valido);
  EXPECT_EQ(CalculaDV(T::dvBoletoCampo1, cpf.Dados).Dados, "1234567890");
  // A state registration keeps one digit past its length, and so stays overlong.
  EXPECT_EQ(CalculaDV(T::dvIE_RJ, cpf.Dados).Dados, "123456789");
}

// The application may write Tamanho; positions below 1 then hold no digit.
TEST(CalculaDV, TamanhoWrittenByTheApplication) {
  // An explicit Tamanho overrides the kind's default: with 12, PIS keeps 12 digits and computes
  // Dv1 1 over the first 11, so the entry fails.
  const ResultadoDV longo = CalculaDV(T::dvPIS, "12345678900 5", 12);
  EXPECT_EQ(longo.Dados, "123456789005");
  EXPECT_EQ(longo.Dv1, '1');  // over 12345678900
  EXPECT_FALSE(longo.Valido);
  EXPECT_TRUE(CalculaDV(T::dvPIS, "1234567890 0", 11).Valido);
  // INT32_MIN and the values below 2 probe the size arithmetic. Dados may hold at most
  // max(Tamanho, 0) digits, plus one for a kind read whole when Tamanho is positive.
  for (std::int32_t tamanho : {2, 1, 0, -1, INT32_MIN}) {
    for (const TipoDV& t : TiposDV()) {
      SCOPED_TRACE(std::string(t.nome) + " with Tamanho " + std::to_string(tamanho));
      const ResultadoDV r = CalculaDV(t.tipo, "12345678909", tamanho);
      EXPECT_EQ(r.Tamanho, tamanho);
      // A kind read whole keeps one digit past Tamanho, which makes it overlong.
      EXPECT_LE(r.Dados.size(), std::size_t(std::max(tamanho, 0) + (LidoInteiro(t.filtro) && tamanho > 0)));
      // With Tamanho 1 or less there is no room for a check digit, so any kind that has one must
      // be invalid.
      if (tamanho <= 1 && PosicoesDosDV(t.tipo, r).quantos > 0) {
        EXPECT_FALSE(r.Valido);
      }
    }
  }
  // INT32_MAX must not overflow: the 13-digit Visa still passes Luhn.
  EXPECT_TRUE(CalculaDV(T::dvVisa, "4222222222222", INT32_MAX).Valido);
}

// Every kind takes any text: a defined result, digits in every Dv, and the
// overlong entry read as its first Tamanho digits.
TEST(CalculaDV, AnyTextForEveryKind) {
  // Every byte from 1 to 255 except the digits. The NUL bytes are tested apart, built with an
  // explicit length so they are not cut at the first NUL.
  std::string todosOsBytes;
  for (int b = 1; b < 256; ++b)
    if (b < '0' || b > '9') todosOsBytes.push_back(char(b));
  const std::string semNumero[] = {
      "", "abc", "\xC3\xA9\xC3\xA7\xE2\x82\xAC", todosOsBytes, std::string("\0\0\0", 3), "---...///"};
  const std::string longo(100000, '7');
  for (const TipoDV& t : TiposDV()) {
    SCOPED_TRACE(t.nome);
    for (const std::string& s : semNumero) {
      const ResultadoDV r = CalculaDV(t.tipo, s);
      EXPECT_FALSE(r.Valido);
      for (char dv : {r.Dv1, r.Dv2, r.Dv3, r.Dv4}) EXPECT_TRUE(dv >= '0' && dv <= '9');
      // The CNPJ keeps letters, and Placa and ChaveAcesso keep characters, so their Dados may be
      // non-empty.
      if (t.tipo != T::dvCNPJ && t.filtro != FiltroDV::Placa && t.filtro != FiltroDV::ChaveAcesso) {
        EXPECT_EQ(r.Dados, "");
      }
    }
    const ResultadoDV r = CalculaDV(t.tipo, longo);
    // The kinds read whole read every character: more than the longest form
    // is invalid, and stays so when its kept characters are checked again.
    const bool inteiro = LidoInteiro(t.filtro);
    // 100000 sevens leave Tamanho sevens, plus one for a kind read whole.
    EXPECT_EQ(r.Dados, std::string(std::size_t(t.tamanho + inteiro), '7'));
    if (inteiro) {
      EXPECT_FALSE(r.Valido);
      // The expected prefix of the reason: the key counts characters against 44, and the other
      // kinds read whole say "more than" their Tamanho.
      const std::string alem = t.filtro == FiltroDV::ChaveAcesso
                                   ? std::to_string(t.tamanho + 1) + " characters, expected 44"
                                   : "more than " + std::to_string(t.tamanho) +
                                         (t.filtro == FiltroDV::Placa ? " characters" : " digits") +
                                         ", expected ";
      EXPECT_EQ(MotivoDV(t.tipo, r).rfind(alem, 0), 0u) << MotivoDV(t.tipo, r);
    }
    // Checking the kept Dados again must give the same digits and validity, so cutting the entry
    // changes nothing.
    const ResultadoDV exato = CalculaDV(t.tipo, r.Dados);
    EXPECT_EQ(std::string({r.Dv1, r.Dv2, r.Dv3, r.Dv4}),
              std::string({exato.Dv1, exato.Dv2, exato.Dv3, exato.Dv4}));
    EXPECT_EQ(r.Valido, exato.Valido);
  }
}

TEST(CalculaDV, ReusedResultIsOverwritten) {
  ResultadoDV r;
  // The overload fills a caller's result. A second call must overwrite every field, Tamanho
  // included, from 47 to 11.
  CalculaDV(T::dvBoletoGeral, kLinha, 47, r);
  EXPECT_TRUE(r.Valido);
  CalculaDV(T::dvCPF, "123.456.789-00", 11, r);
  EXPECT_EQ(r.Dados, "12345678900");
  EXPECT_EQ(std::string({r.Dv1, r.Dv2, r.Dv3, r.Dv4}), "0900");
  EXPECT_EQ(r.Tamanho, 11);
  EXPECT_FALSE(r.Valido);
}

}  // namespace
}  // namespace kwx
