// Collection codes in layouts 4 and 3: the rebuild, the modulus switch and
// the normalisation of each input, with the order effects of the setters.
#include "arrecadacao/arrecadacao.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

using namespace std::chrono;
using kwx::Arrecada3;
using kwx::Arrecada4;

// Every instance below is built on this date: it becomes Vencto, and in layout 3 its year and
// month give the default AnoMes 202612.
constexpr kwx::Date kHoje = 2026y / December / 12;
// Distinct from kHoje, so a Livre starting 20261231 shows the date came from SetVencto, and one
// starting 20261212 shows it came from construction.
constexpr kwx::Date kVencto = 2026y / December / 31;

// Each field is the next 11 characters of the code followed by a check digit; the last field gets
// what is left, so a 43-character code ends in a field of 11 characters, not 12.
struct Esperado {
  std::string DvGeral;
  std::string CodigoBarra;
  std::array<std::string, 4> Campos;
};

// Checks the length as well as the text, so a row off by one shifted position reports the count
// too; a field mismatch names its field counting from 1.
void confere(const kwx::CodigoArrecadacao& c, const Esperado& e) {
  EXPECT_EQ(c.DvGeral, e.DvGeral);
  EXPECT_EQ(c.CodigoBarra, e.CodigoBarra);
  EXPECT_EQ(c.CodigoBarra.size(), e.CodigoBarra.size());
  for (size_t n = 0; n < 4; ++n) EXPECT_EQ(c.Campos[n], e.Campos[n]) << "Campo" << n + 1;
}

// The inputs of the first worked example: amount 1.234,56, company 1234,
// free field 987654321.
void exemplo(Arrecada4& a) {
  // Only the digits of 1.234,56 are kept, 123456, zero-filled to 00000123456.
  a.SetValor("1.234,56");
  a.SetIDEmpresa("1234");
  a.SetLivre("987654321");
}

// The steps run in order on a fresh Arrecada4, because a later setter can re-form what an earlier
// one stored.
struct Linha4 {
  const char* caso;
  std::function<void(Arrecada4&)> passos;
  Esperado esperado;
};

// Codes read as IDProduto, IDSegmento, IDMoeda, DvGeral, Valor, IDEmpresa and Livre: in the worked
// example 8, 2, 6, 0, 00000123456, 1234 and 25 digits ending 987654321 give 4+11+4+25 = 44. An
// input left without digits drops its position, shifting DvGeral and everything after it left.
TEST(Arrecada4, BuildsTheCodeAndItsFields) {
  const Linha4 linhas[] = {
      {"construction values, any setter",
       [](Arrecada4& a) { a.SetIDProduto("8"); },
       {"8",
        "8268" + std::string(40, '0'),
        {"826800000000", "000000000000", "000000000000", "000000000000"}}},
      {"worked example, modulus 10",
       exemplo,
       {"0",
        "82600000012345612340000000000000000987654321",
        {"826000000123", "345612340009", "000000000000", "009876543217"}}},
      {"IDMoeda 8: modulus 11 everywhere",
       [](Arrecada4& a) { exemplo(a), a.SetIDMoeda("8"); },
       {"9",
        "82890000012345612340000000000000000987654321",
        {"828900000121", "345612340006", "000000000000", "009876543216"}}},
      {"IDMoeda 9",
       [](Arrecada4& a) { exemplo(a), a.SetIDMoeda("9"); },
       {"7",
        "82970000012345612340000000000000000987654321",
        {"829700000126", "345612340006", "000000000000", "009876543216"}}},
      {"IDMoeda 9 then 7: back to modulus 10",
       [](Arrecada4& a) { exemplo(a), a.SetIDMoeda("9"), a.SetIDMoeda("7"); },
       {"8",
        "82780000012345612340000000000000000987654321",
        {"827800000123", "345612340009", "000000000000", "009876543217"}}},
      {"IDMoeda without digits: empty, the last digit still chooses modulus 11",
       [](Arrecada4& a) { exemplo(a), a.SetIDMoeda("8"), a.SetIDMoeda("x"); },
       {"2",
        "8220000012345612340000000000000000987654321",
        {"822000001238", "456123400008", "000000000000", "09876543216"}}},
      {"IDProduto without digits: 43 characters, all shifted left",
       [](Arrecada4& a) { exemplo(a), a.SetIDProduto("-"); },
       {"7",
        "2670000012345612340000000000000000987654321",
        {"267000001235", "456123400008", "000000000000", "09876543217"}}},
      {"tax number and due date",
       [](Arrecada4& a) {
         // IDEmpresa ignores qualquer and takes 11222333 from the CNPJ; Livre is 20261231 plus
         // 12345 filled to 13, so 8262, 00000123456, 11222333, 20261231 and 0000000012345 give
         // 4+11+8+8+13 = 44.
         a.SetComCNPJ(true), a.SetComVencto(true), a.SetCNPJ("11222333000181"), a.SetVencto(kVencto);
         a.SetValor("00000123456"), a.SetIDMoeda("6"), a.SetIDEmpresa("qualquer"), a.SetLivre("12345");
       },
       {"2",
        "82620000012345611222333202612310000000012345",
        {"826200000121", "345611222331", "320261231007", "000000123455"}}},
      {"ComCNPJ set after a 25-digit Livre: 48 characters",
       [](Arrecada4& a) { a.SetCNPJ("11.222.333/0001-81"), a.SetComCNPJ(true); },
       {"3",
        "826300000000000112223330000000000000000000000000",
        {"826300000005", "000011222338", "300000000004", "000000000000"}}},
      {"ComCNPJ cleared while Livre has 21 digits: 40 characters",
       [](Arrecada4& a) {
         // ComCNPJ makes SetLivre fill to 21; clearing it shortens IDEmpresa to 1122 but leaves
         // those 21 digits, so the code has 4+11+4+21 = 40 characters.
         a.SetCNPJ("11222333000181"), a.SetComCNPJ(true), a.SetLivre("987654321"), a.SetComCNPJ(false);
       },
       {"6",
        "8266000000000001122000000000000987654321",
        {"826600000002", "000011220001", "000000000984", "76543214"}}},
      {"Valor of 12 digits kept whole: 45 characters",
       [](Arrecada4& a) { a.SetValor("123456000000"); },
       {"1",
        "826112345600000000000000000000000000000000000",
        {"826112345606", "000000000000", "000000000000", "000000000000"}}},
  };
  // Each row starts from a new instance built on kHoje, so no row inherits another's state;
  // SCOPED_TRACE names the failing row.
  for (const Linha4& l : linhas) {
    SCOPED_TRACE(l.caso);
    Arrecada4 a(kHoje);
    l.passos(a);
    confere(a.Codigo, l.esperado);
  }
}

// The constructor alone builds nothing: the code stays empty with DvGeral 0 until a setter, or
// Gerar44Numeros in layout 3, runs, while the inputs already hold their defaults.
TEST(Arrecada4, ConstructionValuesAreNotBuilt) {
  const Arrecada4 a(kHoje);
  EXPECT_EQ(a.Codigo.DvGeral, "0");
  EXPECT_EQ(a.Codigo.CodigoBarra, "");
  for (const std::string& c : a.Codigo.Campos) EXPECT_EQ(c, "");
  EXPECT_EQ(a.Vencto, kHoje);
  EXPECT_EQ(a.Livre, std::string(25, '0'));
  EXPECT_EQ(a.IDEmpresa, "0000");
}

// A row names, by pointer to member, the one field read after its steps.
struct Entrada4 {
  const char* caso;
  std::function<void(Arrecada4&)> passos;
  std::string Arrecada4::*campo;
  std::string esperado;
};

// Widths traced from the rows: Valor is zero-filled to at least 11 digits, IDEmpresa to 4 (8 from
// the CNPJ with ComCNPJ), and Livre to 25, or 21 with the CNPJ, date plus 17 with the due date,
// date plus 13 with both.
TEST(Arrecada4, NormalisesEachInput) {
  // kVencto as eight digits, the prefix Livre gets once ComVencto is set.
  const std::string date = "20261231";
  const Entrada4 linhas[] = {
      {"first digit", [](Arrecada4& a) { a.SetIDSegmento("35"); }, &Arrecada4::IDSegmento, "3"},
      {"no digit", [](Arrecada4& a) { a.SetIDProduto("abc"); }, &Arrecada4::IDProduto, ""},
      {"Valor filled", [](Arrecada4& a) { a.SetValor("1.234,56"); }, &Arrecada4::Valor, "00000123456"},
      {"Valor without digits", [](Arrecada4& a) { a.SetValor("R$"); }, &Arrecada4::Valor, "00000000000"},
      {"IDEmpresa cut", [](Arrecada4& a) { a.SetIDEmpresa("12-3456"); }, &Arrecada4::IDEmpresa, "1234"},
      {"IDEmpresa filled", [](Arrecada4& a) { a.SetIDEmpresa("7"); }, &Arrecada4::IDEmpresa, "0007"},
      {"IDEmpresa from CNPJ",
       [](Arrecada4& a) { a.SetCNPJ("11222333000181"), a.SetComCNPJ(true), a.SetIDEmpresa("9999"); },
       &Arrecada4::IDEmpresa, "11222333"},
      {"IDEmpresa from a CPF", [](Arrecada4& a) { a.SetCNPJ("111.444.777-35"), a.SetComCNPJ(true); },
       &Arrecada4::IDEmpresa, "11144477"},
      {"IDEmpresa from an empty CNPJ", [](Arrecada4& a) { a.SetComCNPJ(true), a.SetIDEmpresa("1234"); },
       &Arrecada4::IDEmpresa, "00000000"},
      {"IDEmpresa from a rejected CNPJ: zeros, not its letters",
       [](Arrecada4& a) { a.SetCNPJ("123"), a.SetComCNPJ(true); }, &Arrecada4::IDEmpresa, "00000000"},
      {"Livre filled to 25", [](Arrecada4& a) { a.SetLivre("987654321"); }, &Arrecada4::Livre,
       std::string(16, '0') + "987654321"},
      {"Livre cut to 25", [](Arrecada4& a) { a.SetLivre(std::string(30, '1') + "2"); }, &Arrecada4::Livre,
       std::string(25, '1')},
      {"Livre with CNPJ: 21", [](Arrecada4& a) { a.SetComCNPJ(true), a.SetLivre("12345"); },
       &Arrecada4::Livre, std::string(16, '0') + "12345"},
      {"Livre with the date",
       [](Arrecada4& a) { a.SetVencto(kVencto), a.SetComVencto(true), a.SetLivre("12345"); },
       &Arrecada4::Livre, date + std::string(12, '0') + "12345"},
      {"Livre with the date and CNPJ: date + 13",
       [](Arrecada4& a) {
         // The date takes 8 of Livre's 21 digits, so only the first 13 of the twenty 7s remain.
         a.SetVencto(kVencto), a.SetComVencto(true), a.SetComCNPJ(true), a.SetLivre(std::string(20, '7'));
       },
       &Arrecada4::Livre, date + std::string(13, '7')},
      {"ComVencto re-forms the current Livre: date + its first 17 digits",
       [](Arrecada4& a) { a.SetVencto(kVencto), a.SetLivre("987654321"), a.SetComVencto(true); },
       &Arrecada4::Livre, date + std::string(16, '0') + "9"},
      {"ComVencto cleared keeps the first 25 digits, date in front",
       [](Arrecada4& a) {
         // SetLivre gives 16 zeros and 987654321; ComVencto puts the date in front and keeps the
         // first 17 of those digits, 16 zeros and 9; clearing it keeps the first 25 digits, which
         // are those same 25, so Livre does not change.
         a.SetVencto(kVencto), a.SetLivre("987654321"), a.SetComVencto(true), a.SetComVencto(false);
       },
       &Arrecada4::Livre, date + std::string(16, '0') + "9"},
      {"Vencto alone does not refresh the date in Livre",
       [](Arrecada4& a) { a.SetComVencto(true), a.SetVencto(kVencto); }, &Arrecada4::Livre,
       "20261212" + std::string(17, '0')},
      {"ComCNPJ does not re-form Livre", [](Arrecada4& a) { a.SetLivre("5"), a.SetComCNPJ(true); },
       &Arrecada4::Livre, std::string(24, '0') + "5"},
      {"CNPJ alone does not refresh IDEmpresa",
       [](Arrecada4& a) { a.SetComCNPJ(true), a.SetCNPJ("11222333000181"); }, &Arrecada4::IDEmpresa,
       "00000000"},
  };
  for (const Entrada4& l : linhas) {
    SCOPED_TRACE(l.caso);
    Arrecada4 a(kHoje);
    l.passos(a);
    EXPECT_EQ(a.*l.campo, l.esperado);
  }
}

// A valid CPF keeps its 11 digits and a valid CNPJ its 14; wrong check digits, other lengths and
// empty input all store kDigitosInvalidos, while fourteen zeros are accepted.
TEST(Arrecada4, TaxNumberIsKeptAsDigitsOrRejected) {
  const std::string rejeitado(kwx::kDigitosInvalidos);
  const struct {
    const char* entrada;
    std::string esperado;
  } linhas[] = {
      {"11.222.333/0001-81", "11222333000181"},
      {"111.444.777-35", "11144477735"},  // a CPF
      {"11.222.333/0001-82", rejeitado},  // wrong check digit
      {"111.444.777-36", rejeitado},
      {"112223330001", rejeitado},      // 12 digits
      {"1122233300018100", rejeitado},  // 16 digits
      {"", rejeitado},
      {"00", rejeitado},
      {"00000000000000", "00000000000000"},  // the digits match
  };
  for (const auto& l : linhas) {
    SCOPED_TRACE(l.entrada);
    Arrecada4 a(kHoje);
    a.SetCNPJ(l.entrada);
    EXPECT_EQ(a.CNPJ, l.esperado);
    // With ComCNPJ off the CNPJ takes no part in the code, so its length stays 4+11+4+25 whatever
    // was stored.
    EXPECT_EQ(a.Codigo.CodigoBarra.size(), 44u);  // the code is rebuilt all the same
  }
  // At 19 characters the rejected value has neither the 11 nor the 14 of an accepted number.
  EXPECT_EQ(rejeitado.size(), 19u);
}

struct Linha3 {
  const char* caso;
  std::function<void(Arrecada3&)> passos;
  Esperado esperado;
};

// At construction layout 3 reads 8, 5, 7, DvGeral, Valor of 11, IDConvenio 0067, IDCategoria 3,
// IDEntidade 88828, AnoMes 202612 and Livre of 13 zeros: 4+11+4+1+5+6+13 = 44. IDMoeda 8 or 9
// changes DvGeral and the field check digits as it does in layout 4.
TEST(Arrecada3, BuildsTheCodeAndItsFields) {
  const Linha3 linhas[] = {
      {"construction values",
       [](Arrecada3& a) { a.Gerar44Numeros(); },
       {"4",
        "85740000000000000673888282026120000000000000",
        {"857400000009", "000000673889", "828202612002", "000000000000"}}},
      {"worked example: Valor 1.234,56",
       [](Arrecada3& a) { a.SetValor("1.234,56"); },
       {"3",
        "85730000012345600673888282026120000000000000",
        {"857300000125", "345600673882", "828202612002", "000000000000"}}},
      {"IDMoeda 8 asks for modulus 11, as in layout 4",
       [](Arrecada3& a) { a.SetValor("1.234,56"), a.SetIDMoeda("8"); },
       {"3",
        "85830000012345600673888282026120000000000000",
        {"858300000122", "345600673889", "828202612008", "000000000000"}}},
      {"IDMoeda 9",
       [](Arrecada3& a) { a.SetIDMoeda("9"); },
       {"3",
        "85930000000000000673888282026120000000000000",
        {"859300000007", "000000673889", "828202612008", "000000000000"}}},
      {"IDMoeda 9 then 7: modulus 10 again",
       [](Arrecada3& a) { a.SetIDMoeda("9"), a.SetIDMoeda("7"); },
       {"4",
        "85740000000000000673888282026120000000000000",
        {"857400000009", "000000673889", "828202612002", "000000000000"}}},
      {"IDConvenio 67 is not filled: 42 characters",
       [](Arrecada3& a) { a.SetIDConvenio("67"); },
       {"4",
        "857400000000000673888282026120000000000000",
        {"857400000009", "000067388827", "820261200001", "0000000000"}}},
      {"IDSegmento without digits removes its position",
       [](Arrecada3& a) { a.SetIDSegmento(""), a.SetIDMoeda("9"), a.SetIDProduto("8"); },
       {"4",
        "8940000000000000673888282026120000000000000",
        {"894000000000", "000006738885", "282026120000", "00000000000"}}},
  };
  for (const Linha3& l : linhas) {
    SCOPED_TRACE(l.caso);
    Arrecada3 a(kHoje);
    l.passos(a);
    confere(a.Codigo, l.esperado);
  }
}

struct Entrada3 {
  const char* caso;
  std::function<void(Arrecada3&)> passos;
  std::string Arrecada3::*campo;
  std::string esperado;
};

// Unlike layout 4, inputs are cut to their width but not zero-filled, Valor excepted, which is
// filled to 11 and kept whole beyond; AnoMes keeps its digits in the order typed.
TEST(Arrecada3, KeepsTheDigitsOfEachInputUpToItsWidth) {
  const Entrada3 linhas[] = {
      {"construction AnoMes", [](Arrecada3&) {}, &Arrecada3::AnoMes, "202612"},
      {"AnoMes 2026-12", [](Arrecada3& a) { a.SetAnoMes("2026-12"); }, &Arrecada3::AnoMes, "202612"},
      {"AnoMes in the order typed", [](Arrecada3& a) { a.SetAnoMes("12/2026"); }, &Arrecada3::AnoMes,
       "122026"},
      {"IDConvenio not filled", [](Arrecada3& a) { a.SetIDConvenio("67"); }, &Arrecada3::IDConvenio, "67"},
      {"IDConvenio cut", [](Arrecada3& a) { a.SetIDConvenio("123456"); }, &Arrecada3::IDConvenio, "1234"},
      {"IDCategoria", [](Arrecada3& a) { a.SetIDCategoria("x42"); }, &Arrecada3::IDCategoria, "4"},
      {"IDEntidade cut", [](Arrecada3& a) { a.SetIDEntidade("1234567"); }, &Arrecada3::IDEntidade, "12345"},
      {"Livre cut", [](Arrecada3& a) { a.SetLivre("12345678901234567890"); }, &Arrecada3::Livre,
       "1234567890123"},
      {"Livre not filled", [](Arrecada3& a) { a.SetLivre("12"); }, &Arrecada3::Livre, "12"},
      {"Valor without digits", [](Arrecada3& a) { a.SetValor("abc"); }, &Arrecada3::Valor, "00000000000"},
      {"Valor kept whole", [](Arrecada3& a) { a.SetValor("1234567890123"); }, &Arrecada3::Valor,
       "1234567890123"},
      {"IDEntidade without digits", [](Arrecada3& a) { a.SetIDEntidade("--"); }, &Arrecada3::IDEntidade, ""},
  };
  for (const Entrada3& l : linhas) {
    SCOPED_TRACE(l.caso);
    Arrecada3 a(kHoje);
    l.passos(a);
    EXPECT_EQ(a.*l.campo, l.esperado);
  }
}

TEST(Arrecada3, AnInputWithoutDigitsRemovesItsPositions) {
  Arrecada3 a(kHoje);
  a.SetIDConvenio("67");
  // IDConvenio 67 is not zero-filled to four digits, so the code is two short of 44.
  ASSERT_EQ(a.Codigo.CodigoBarra.size(), 42u);
  EXPECT_EQ(a.Codigo.CodigoBarra[17], '3');  // IDCategoria at 18
  // An empty text leaves AnoMes and Livre without digits, so their 6 and 13 positions drop out of
  // the code.
  a.SetAnoMes("");
  a.SetLivre("");
  // What remains is 4+11+2+1+5 = 23 characters with DvGeral now 9; fields of 11 leave a single
  // character for the third field and none for the fourth.
  EXPECT_EQ(a.Codigo.CodigoBarra, "85790000000000067388828");
  EXPECT_EQ(a.Codigo.Campos[2], "83");  // the one character of position 23
  EXPECT_EQ(a.Codigo.Campos[3], "0");   // nothing left: the check digit alone
}

}  // namespace
