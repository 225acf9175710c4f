// Typing a document number: the editing rule for keys, Backspace, Delete and
// paste, the mask chosen by the count of characters, and when a number is
// complete.
#include "controls/docedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kwx {
namespace {

// Edit kinds built at compile time: four from the check-digit table, plus the Telefone and
// CPFouCNPJ classes of their own.
constexpr TipoEdicao kCPF = TipoEdicao::Tabela(TdvTipo::dvCPF);
constexpr TipoEdicao kCNPJ = TipoEdicao::Tabela(TdvTipo::dvCNPJ);
constexpr TipoEdicao kFone = TipoEdicao::Telefone();
constexpr TipoEdicao kCPFouCNPJ = TipoEdicao::CPFouCNPJ();
constexpr TipoEdicao kPlaca = TipoEdicao::Tabela(TdvTipo::dvPlaca);
constexpr TipoEdicao kCEP = TipoEdicao::Tabela(TdvTipo::dvCEP);

// Insere goes to InsereNaEdicao; Backspace and Delete both go to ApagaNaEdicao, told apart by its
// last flag.
enum Acao { Insere, Backspace, Delete };

// One edit of a box: its text and selection, what arrives, what it shows
// after and where its caret stands; "!" for an edit refused.
struct Caso {
  const char* porque;
  TipoEdicao tipo;
  const char* texto;
  // inicio is the caret or selection start and tamanho the selection length, both in characters of
  // texto.
  int inicio, tamanho;
  Acao acao;
  const char* entrada;
  // "!" marks an edit that must be refused, an empty optional; the caret is then ignored.
  const char* depois;
  int caret;
};

// Text is reformatted from its bare characters after every edit. "529" plus "9" gives "529.9" with
// the caret at 5, past the inserted separator. Backspace at 4 in "529.982.247-25" skips the '.'
// and removes the 9 before it, and the ten digits left reformat as "529.822.472-5". Removing the
// selection "9.98" leaves "522.247.25". Pasting "2500" after nine CPF digits would make 13 and is
// refused. Ten phone digits take the landline mask and eleven the mobile one. Twelve characters
// turn CPFouCNPJ into the CNPJ mask.
const Caso kCasos[] = {
    {"a digit typed into an empty box", kCPF, "", 0, 0, Insere, "5", "5", 1},
    {"the separator comes before the next digit", kCPF, "529", 3, 0, Insere, "9", "529.9", 5},
    {"typing the separator that stands there steps over it", kCPF, "529.9", 3, 0, Insere, ".", "529.9", 4},
    {"a separator typed elsewhere changes nothing", kCPF, "529", 3, 0, Insere, "-", "529", 3},
    {"a letter never goes in a CPF", kCPF, "529", 3, 0, Insere, "a", "!", 0},
    {"a twelfth digit does not fit a CPF", kCPF, "529.982.247-25", 14, 0, Insere, "1", "!", 0},
    {"a control character never belongs", kCPF, "529", 3, 0, Insere, "\t", "!", 0},
    {"paste of bare digits into an empty box", kCPF, "", 0, 0, Insere, "52998224725", "529.982.247-25", 14},
    {"paste at the start", kCPF, "247.25", 0, 0, Insere, "529982", "529.982.247-25", 7},
    {"paste in the middle keeps every digit in order", kCPF, "529.247-25", 3, 0, Insere, "982",
     "529.982.247-25", 7},
    {"paste in the middle, caret after a separator", kCPF, "529.247-25", 4, 0, Insere, "982",
     "529.982.247-25", 7},
    {"paste at the end", kCPF, "529.982", 7, 0, Insere, "247-25", "529.982.247-25", 14},
    {"paste of a formatted number over everything", kCPF, "111.111.111-11", 0, 14, Insere, "529.982.247-25",
     "529.982.247-25", 14},
    {"select all and type", kCPF, "529.982.247-25", 0, 14, Insere, "1", "1", 1},
    {"paste that would overflow is refused", kCPF, "529.982.247", 11, 0, Insere, "2500", "!", 0},
    {"Backspace after a '.' removes the digit before it", kCPF, "529.982.247-25", 4, 0, Backspace, "",
     "529.822.472-5", 2},
    {"Delete before a '.' removes the digit after it", kCPF, "529.982.247-25", 3, 0, Delete, "",
     "529.822.472-5", 3},
    {"Backspace of the last digit drops the separator before it", kCPF, "529.9", 5, 0, Backspace, "", "529",
     3},
    {"Backspace at the start changes nothing", kCPF, "529", 0, 0, Backspace, "", "529", 0},
    {"Delete at the end changes nothing", kCPF, "529", 3, 0, Delete, "", "529", 3},
    {"a selection of digits and separators is removed", kCPF, "529.982.247-25", 2, 4, Backspace, "",
     "522.247.25", 2},
    {"a pasted alphanumeric CNPJ keeps its letters", kCNPJ, "", 0, 0, Insere, "12ABC34501DE35",
     "12.ABC.345/01DE-35", 18},
    {"letters typed in a CNPJ are capitals", kCNPJ, "12.ABC.345/01", 13, 0, Insere, "d", "12.ABC.345/01D",
     14},
    {"no letter among a CNPJ's check digits", kCNPJ, "12.ABC.345/01DE", 15, 0, Insere, "X", "!", 0},
    {"a numeric CNPJ", kCNPJ, "", 0, 0, Insere, "11222333000181", "11.222.333/0001-81", 18},
    {"a pasted landline", kFone, "", 0, 0, Insere, "1133334444", "(11) 3333-4444", 14},
    {"a pasted mobile", kFone, "", 0, 0, Insere, "(11) 98765-4321", "(11) 98765-4321", 15},
    {"the eleventh digit turns a landline into a mobile", kFone, "(11) 9876-5432", 14, 0, Insere, "1",
     "(11) 98765-4321", 15},
    {"Backspace turns a mobile back into a landline", kFone, "(11) 98765-4321", 15, 0, Backspace, "",
     "(11) 9876-5432", 14},
    {"eleven characters are a CPF", kCPFouCNPJ, "", 0, 0, Insere, "52998224725", "529.982.247-25", 14},
    {"a twelfth digit makes it a CNPJ", kCPFouCNPJ, "529.982.247-25", 14, 0, Insere, "0", "52.998.224/7250",
     15},
    {"a letter makes it a CNPJ", kCPFouCNPJ, "12", 2, 0, Insere, "a", "12.A", 4},
    {"a CEP", kCEP, "", 0, 0, Insere, "01310100", "01310-100", 9},
    {"an old plate", kPlaca, "", 0, 0, Insere, "abc1234", "ABC-1234", 8},
    {"a Mercosul plate", kPlaca, "ABC-1", 5, 0, Insere, "c", "ABC1C", 5},
    {"a plate's letters go first", kPlaca, "AB", 2, 0, Insere, "1", "!", 0},
    {"SP's rural form by its leading P", TipoEdicao::Tabela(TdvTipo::dvIE_SP), "", 0, 0, Insere,
     "p011004243002", "P-01100424.3/002", 16},
    {"SP's common form", TipoEdicao::Tabela(TdvTipo::dvIE_SP), "", 0, 0, Insere, "110042490114",
     "110.042.490.114", 15},
    {"BA's 8-digit form", TipoEdicao::Tabela(TdvTipo::dvIE_BA), "", 0, 0, Insere, "12345663", "123456-63", 9},
    {"BA's 9th digit chooses its longer form", TipoEdicao::Tabela(TdvTipo::dvIE_BA), "123456-63", 9, 0,
     Insere, "1", "1234566-31", 10},
    {"an access key keeps the letters of its issuer's CNPJ", TipoEdicao::Tabela(TdvTipo::dvNFe), "", 0, 0,
     Insere, "35260712abc34501de35550010000001231876543210",
     "3526 0712 ABC3 4501 DE35 5500 1000 0001 2318 7654 3210", 54},
    {"no letter as an access key's check digit", TipoEdicao::Tabela(TdvTipo::dvNFe), "", 0, 0, Insere,
     "3526071211222333000181550010000001231876543A", "!", 0},
    {"MG's mask", TipoEdicao::Tabela(TdvTipo::dvIE_MG), "", 0, 0, Insere, "0623079040081", "062.307.904/0081",
     16},
};

TEST(DocEdit, EditsByThePositionOfTheNumbersCharacters) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.porque);
    // Each case runs the insert or the delete with the box's text and selection.
    const std::optional<TextoEditado> r =
        c.acao == Insere ? InsereNaEdicao(c.tipo, c.texto, c.inicio, c.tamanho, c.entrada)
                         : ApagaNaEdicao(c.tipo, c.texto, c.inicio, c.tamanho, c.acao == Backspace);
    if (std::string(c.depois) == "!") {
      // The streamed r->texto is only evaluated when the expectation fails, which is when r holds
      // a value.
      EXPECT_FALSE(r) << r->texto;
      continue;
    }
    // An accepted case that comes back empty ends the test here.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto, c.depois);
    EXPECT_EQ(r->caret, c.caret);
  }
}

// MotivoEdicao returns a reason, empty only for a complete number whose check digits hold. A phone
// number also needs an area code not starting with 0, and a 9 after it exactly when it has eleven
// digits.
TEST(DocEdit, OnlyACompleteNumberThatChecksHasNoReason) {
  const struct {
    TipoEdicao tipo;
    const char* numero;
    bool valido;
  } rows[] = {
      {kCPF, "52998224725", true},
      {kCPF, "5299822", false},  // half-typed
      {kCPF, "52998224724", false},
      {kCPF, "529982247250", false},
      {kCNPJ, "12ABC34501DE35", true},
      {kCNPJ, "11222333000181", true},
      {kCNPJ, "12ABC34501DE34", false},
      {kCPFouCNPJ, "52998224725", true},
      {kCPFouCNPJ, "11222333000181", true},
      {kCPFouCNPJ, "112223330001", false},
      {kCPFouCNPJ, "", false},
      {kFone, "1133334444", true},
      {kFone, "11987654321", true},
      {kFone, "11387654321", false},  // a mobile begins with 9
      {kFone, "1193334444", false},
      {kFone, "0133334444", false},
      {kFone, "113333444", false},
      {kCEP, "01310100", true},
      {kCEP, "0131010", false},
      {kPlaca, "ABC1C34", true},
      {kPlaca, "AB1C34", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.numero);
    // The reason is streamed so a failing row shows it.
    EXPECT_EQ(MotivoEdicao(row.tipo, row.numero).empty(), row.valido) << MotivoEdicao(row.tipo, row.numero);
  }
}

// Invalido is text that can never become a number, such as a wrong character or too many
// characters. Intermediario is a prefix, or a complete number with wrong check digits. Aceitavel
// needs a complete, checked number, masked or bare, and lower-case CNPJ letters count.
TEST(DocEdit, ValidationSaysIntermediateUntilCompleteAndChecked) {
  using E = EstadoEdicao;
  const struct {
    TipoEdicao tipo;
    const char* texto;
    E estado;
  } rows[] = {
      {kCPF, "", E::Intermediario},
      {kCPF, "529.982.2-", E::Intermediario},  // half-typed: never acceptable
      {kCPF, "529.982.247-25", E::Aceitavel},
      {kCPF, "52998224725", E::Aceitavel},
      {kCPF, "529.982.247-24", E::Intermediario},  // complete, wrong check digits
      {kCPF, "529.982.247-250", E::Invalido},      // too many digits
      {kCPF, "529a", E::Invalido},
      {kCPF, "529/982", E::Invalido},  // no '/' in a CPF
      {kCPF, "529\xc3\xa9", E::Invalido},
      {kCNPJ, "12.ABC.345/01DE-35", E::Aceitavel},
      {kCNPJ, "12abc34501de35", E::Aceitavel},
      {kCNPJ, "12.345.013/5-", E::Intermediario},
      {kCNPJ, "12.ABC.345/01DE-3X", E::Invalido},
      {kFone, "(11) 3333-4444", E::Aceitavel},
      {kFone, "(11) 33334-444", E::Aceitavel},  // the digits are a landline, the separators aside
      {kCPFouCNPJ, "12.ABC.345/01DE-35", E::Aceitavel},
      {kPlaca, "ABC-1234", E::Aceitavel},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.texto);
    EXPECT_EQ(ValidaEdicao(row.tipo, row.texto), row.estado);
  }
}

// The state code is matched regardless of case ("sp", "TO"); "ie" with no state or an unknown one,
// an unknown key and an empty key give no kind.
TEST(DocEdit, KindsByKey) {
  EXPECT_EQ(TipoEdicaoPorChave("cpf")->tipo, TdvTipo::dvCPF);
  EXPECT_EQ(TipoEdicaoPorChave("ie", "sp")->tipo, TdvTipo::dvIE_SP);
  EXPECT_EQ(TipoEdicaoPorChave("ie", "TO")->tipo, TdvTipo::dvIE_TO);
  EXPECT_EQ(TipoEdicaoPorChave("cpf-cnpj")->classe, TipoEdicao::Classe::CPFouCNPJ);
  EXPECT_EQ(TipoEdicaoPorChave("telefone")->classe, TipoEdicao::Classe::Telefone);
  for (const auto& [chave, uf] : {std::pair{"ie", ""}, {"ie", "XX"}, {"rg", ""}, {"", ""}}) {
    SCOPED_TRACE(chave);
    EXPECT_FALSE(TipoEdicaoPorChave(chave, uf));
  }
}

TEST(DocEdit, FinalFormIsTheKindsUsualMask) {
  // For CPFouCNPJ the count picks the mask: eleven characters a CPF, fourteen a CNPJ.
  EXPECT_EQ(FormataFinal(kCPFouCNPJ, "52998224725"), "529.982.247-25");
  EXPECT_EQ(FormataFinal(kCPFouCNPJ, "12ABC34501DE35"), "12.ABC.345/01DE-35");
  // A half number gets the mask as far as its characters reach.
  EXPECT_EQ(FormataFinal(kCPF, "5299822"), "529.982.2");
  // A short MT number is shown left-padded, and typing on goes on from it.
  const TipoEdicao mt = TipoEdicao::Tabela(TdvTipo::dvIE_MT);
  // Nine MT digits are padded left to eleven: "0013000001-9".
  EXPECT_EQ(FormataFinal(mt, "130000019"), "0013000001-9");
  // Typing over the whole padded text keeps the new digits as typed, without padding.
  EXPECT_EQ(InsereNaEdicao(mt, "0013000001-9", 0, 12, "1300001")->texto, "1300001");
  // Drops the separators and makes the letters capitals.
  EXPECT_EQ(NumeroEdicao("12.abc.345/01de-35"), "12ABC34501DE35");
}

// Every kind of the table takes a number of each of its forms typed one
// character at a time, and shows it in its mask.
TEST(DocEdit, EveryKindOfTheTableTypesItsGeneratedNumbers) {
  // For each kind and each of its forms, GeraDV gives a sample number; a form that yields an empty
  // string is skipped.
  for (const TipoDV& k : TiposDV()) {
    for (std::size_t f = 0; f < k.quantasFormas; ++f) {
      const std::string numero = GeraDV(k.tipo, f, 7);
      if (numero.empty()) continue;
      SCOPED_TRACE(std::string(k.chave) + " " + numero);
      const TipoEdicao tipo = TipoEdicao::Tabela(k.tipo);
      TextoEditado t;
      for (char c : numero) {
        // Each character goes in at the caret of the previous result with no selection, as when
        // typed by hand.
        const std::optional<TextoEditado> r = InsereNaEdicao(tipo, t.texto, t.caret, 0, std::string(1, c));
        ASSERT_TRUE(r);
        t = *r;
      }
      // Compared as bare characters, since the generated number may carry separators of its own.
      EXPECT_EQ(NumeroEdicao(t.texto), NumeroEdicao(numero));
      EXPECT_EQ(MotivoEdicao(tipo, NumeroEdicao(t.texto)), "");
    }
  }
}

// Junk gives a defined answer for every kind: never acceptable, overlong
// text invalid, and no edit that leaves the box holding something else than
// its own number in a mask.
TEST(DocEdit, EveryKindAnswersJunk) {
  // Empty text, stray high bytes, a non-ASCII letter, 100 nines, a string with an embedded NUL
  // (the length 5 keeps it), separators alone, a lone P and twenty Z's.
  const std::string junk[] = {"",
                              "\xff\xfe",
                              "\xc3\xa9",
                              std::string(100, '9'),
                              std::string("12\0"
                                          "34",
                                          5),
                              "--//..",
                              "P",
                              "ZZZZZZZZZZZZZZZZZZZZ"};
  // The two classes plus every kind of the table.
  std::vector<TipoEdicao> tipos{kCPFouCNPJ, kFone};
  for (const TipoDV& k : TiposDV()) tipos.push_back(TipoEdicao::Tabela(k.tipo));
  for (const TipoEdicao& tipo : tipos) {
    for (const std::string& j : junk) {
      // The trace names a table kind by its key and leaves a class unnamed.
      SCOPED_TRACE(std::string(tipo.classe == TipoEdicao::Classe::Tabela ? InfoTipoDV(tipo.tipo).chave : "") +
                   " [" + j + "]");
      EXPECT_NE(ValidaEdicao(tipo, j), EstadoEdicao::Aceitavel);
      EXPECT_FALSE(MotivoEdicao(tipo, NumeroEdicao(j)).empty());
      for (const auto& r :
           {InsereNaEdicao(tipo, "", 0, 0, j), ApagaNaEdicao(tipo, j, 0, int(j.size()), true)}) {
        if (r) {
          EXPECT_EQ(r->texto, FormataEdicao(tipo, NumeroEdicao(r->texto)));
        }
      }
    }
    // 100 nines are too many for every kind, so they are Invalido, not Intermediario.
    EXPECT_EQ(ValidaEdicao(tipo, std::string(100, '9')), EstadoEdicao::Invalido);
  }
}

}  // namespace
}  // namespace kwx
