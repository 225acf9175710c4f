// The documents after the state registrations: CNH, RENAVAM, título de
// eleitor, CNS, CAEPF, CEI, CNO, CEP and vehicle plates. Every published
// example, cases computed by hand or with a second implementation of the
// rules, and the reason given for each invalid one.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "casos_dv.h"
#include "checkdigit/documents.h"

namespace kwx {
namespace {

using T = TdvTipo;

using test::Caso;

const Caso kCasos[] = {
    {T::dvCNH, "69044271146", "", "published example"},
    {T::dvCNH, "52601815980", "", "cross-checked"},
    {T::dvCNH, "87623286001", "", "cross-checked: DV1 remainder 10, so DV1 0 and DV2 less 2"},
    {T::dvCNH, "69044271147", "check digit at position 11 is 7, expected 6", "DV2 mistyped"},
    {T::dvCNH, "11111111111", "11 equal digits are no CNH", "its check digits fit, yet it is refused"},
    {T::dvCNH, "6904427114", "10 digits, expected 11", "short"},
    {T::dvRENAVAM, "13824652268", "", "published example"},
    {T::dvRENAVAM, "787789321", "", "by hand: 9-digit legacy, 00 in front: 307 x 10 mod 11 = 1"},
    {T::dvRENAVAM, "52601815907", "", "cross-checked"},
    {T::dvRENAVAM, "13824652269", "check digit at position 11 is 9, expected 8", "mistyped"},
    {T::dvRENAVAM, "1382465226", "10 digits, expected 11 or 9", "neither form"},
    {T::dvTitulo, "1023 8501 0671", "", "published example"},
    {T::dvTitulo, "526018150213", "", "cross-checked"},
    {T::dvTitulo, "853194130116", "", "by hand: SP, DV1 remainder 0 gives 1; DV2 17 mod 11 = 6"},
    {T::dvTitulo, "853194130604", "", "the same body in CE: remainder 0 gives 0"},
    {T::dvTitulo, "853194130106", "check digit at position 11 is 0, expected 1", "SP read as other states"},
    {T::dvTitulo, "1023 8501 0672", "check digit at position 12 is 2, expected 1", "mistyped"},
    {T::dvTitulo, "1023 8501 2971", "digits 9-10 are 29, expected 01-28", "no state 29"},
    {T::dvTitulo, "1023 8501 0071", "digits 9-10 are 00, expected 01-28", "no state 00"},
    {T::dvCNS, "231860913900007", "", "cross-checked, definitive"},
    {T::dvCNS, "157267937980018", "", "cross-checked: DV 10, so 001 and the sum plus 2"},
    {T::dvCNS, "771 6073 3134 3341", "", "cross-checked, provisional"},
    {T::dvCNS, "718190937865709", "", "cross-checked, provisional"},
    {T::dvCNS, "231860913900008", "check digit at position 15 is 8, expected 7", "definitive, mistyped"},
    {T::dvCNS, "157267937980008", "check digit at position 14 is 0, expected 1", "000 where 001 is due"},
    {T::dvCNS, "771607331343342", "check digit at position 15 is 2, expected 1", "provisional, mistyped"},
    {T::dvCNS, "866589478470930", "no last digit makes the weighted sum a multiple of 11",
     "provisional: the first 14 digits leave 10 to make up"},
    {T::dvCNS, "331860913900007", "unknown prefix 3, expected 1, 2, 7, 8 or 9", "no such card"},
    {T::dvPIS, "712.82677.38-0", "", "published example: the kind's rule is the published one"},
    {T::dvPIS, "712.82677.38-1", "check digit 1, expected 0", "mistyped"},
    {T::dvCAEPF, "411.422.600/001-01", "", "published example"},
    {T::dvCAEPF, "52601815908381", "", "cross-checked"},
    {T::dvCAEPF, "411.422.600/001-02", "check digit at position 14 is 2, expected 1", "mistyped"},
    {T::dvCEI, "52.601.81590/00", "", "by hand: sum 128, 2 + 8 = 10, DV 0"},
    {T::dvCEI, "016613186001", "", "cross-checked"},
    {T::dvCEI, "526018159001", "check digit at position 12 is 1, expected 0", "mistyped"},
    {T::dvCNO, "390996030804", "", "cross-checked"},
    {T::dvCNO, "628194821905", "", "cross-checked"},
    {T::dvCNO, "628194821904", "check digit at position 12 is 4, expected 5", "mistyped"},
    {T::dvCEP, "02998-050", "", "published example"},
    {T::dvCEP, "70040010", "", "any 8 digits"},
    {T::dvCEP, "02998-05", "7 digits, expected 8", "short"},
    {T::dvCEP, "02998-0500", "more than 8 digits, expected 8", "overlong"},
    {T::dvPlaca, "ABC1234", "", "published example, old"},
    {T::dvPlaca, "ABC1C34", "", "published example, Mercosul"},
    {T::dvPlaca, "abc-1234", "", "lower case and a dash"},
    {T::dvPlaca, "PIW5N32", "", "a plate's P is a letter like any other"},
    {T::dvPlaca, "PD-8114", "6 characters, expected 7", "and is counted"},
    {T::dvPlaca, "ABC12C4", "ABC12C4 is no plate: expected AAA-9999 or AAA9A99 (A a letter, 9 a digit)",
     "a letter in the wrong place"},
    {T::dvPlaca, "1234567", "1234567 is no plate: expected AAA-9999 or AAA9A99 (A a letter, 9 a digit)",
     "digits only"},
    {T::dvPlaca, "AB-1234", "6 characters, expected 7", "short"},
    {T::dvPlaca, "ABC-12345", "more than 7 characters, expected 7", "overlong"},
};

TEST(OutrosDocumentos, EveryKindTable) { test::ConfereCasos(kCasos); }

// What Dv1 to Dv4 hold: the digits the rule computes, in the order they stand.
TEST(OutrosDocumentos, ResultFields) {
  struct Linha {
    T tipo;
    const char* valor;
    const char* dados;
    const char* dvs;
  };
  const Linha linhas[] = {
      {T::dvCNH, "69044271146", "69044271146", "4600"},
      {T::dvRENAVAM, "787789321", "787789321", "1000"},
      {T::dvTitulo, "102385010671", "102385010671", "7100"},
      {T::dvCNS, "157267937980018", "157267937980018", "0018"},
      {T::dvCNS, "771607331343340", "771607331343340", "3341"},  // provisional: the last digit due
      {T::dvCAEPF, "41142260000101", "41142260000101", "0100"},
      {T::dvCEI, "526018159001", "526018159001", "0000"},
      {T::dvCEP, "02998050", "02998050", "0000"},
      {T::dvPlaca, "abc1c34", "ABC1C34", "0000"},
  };
  for (const Linha& l : linhas) {
    SCOPED_TRACE(l.valor);
    const ResultadoDV r = CalculaDV(l.tipo, l.valor);
    EXPECT_EQ(r.Dados, l.dados);
    EXPECT_EQ(std::string({r.Dv1, r.Dv2, r.Dv3, r.Dv4}), l.dvs);
  }
}

TEST(OutrosDocumentos, Formatting) {
  struct Linha {
    T tipo;
    const char* valor;
    const char* formatado;
  };
  const Linha linhas[] = {
      {T::dvCNH, "690.442.711-46", "69044271146"},
      {T::dvRENAVAM, "13824652268", "13824652268"},
      {T::dvRENAVAM, "787789321", "00787789321"},  // the legacy form shown padded
      {T::dvTitulo, "102385010671", "1023 8501 0671"},
      {T::dvCNS, "157267937980018", "157 2679 3798 0018"},
      {T::dvCAEPF, "41142260000101", "411.422.600/001-01"},
      {T::dvCEI, "526018159000", "52.601.81590/00"},
      {T::dvCNO, "390996030804", "39.099.60308/04"},
      {T::dvCEP, "02998050", "02998-050"},
      {T::dvPlaca, "abc 1234", "ABC-1234"},
      {T::dvPlaca, "abc-1c34", "ABC1C34"},
      {T::dvPlaca, "ABC12C4", "ABC12C4"},  // no plate: the characters as read
  };
  for (const Linha& l : linhas) EXPECT_EQ(FormataDV(l.tipo, l.valor), l.formatado) << l.valor;
}

TEST(OutrosDocumentos, PlateConversion) {
  struct Linha {
    const char* placa;
    const char* mercosul;
    const char* antiga;
  };
  const Linha linhas[] = {
      {"ABC1234", "ABC1C34", "ABC1234"},   // published example
      {"ABC1C34", "ABC1C34", "ABC1234"},   // and back
      {"xyz-9099", "XYZ9A99", "XYZ9099"},  // 0 becomes A
      {"XYZ9J99", "XYZ9J99", "XYZ9999"},   // J is 9
      {"XYZ9K99", "XYZ9K99", ""},          // past J: never an old plate
      {"ABC12C4", "", ""},                 // no plate
      {"", "", ""},
  };
  for (const Linha& l : linhas) {
    SCOPED_TRACE(l.placa);
    EXPECT_EQ(PlacaMercosul(l.placa), l.mercosul);
    EXPECT_EQ(PlacaAntiga(l.placa), l.antiga);
  }
  for (std::uint64_t semente = 0; semente < 200; ++semente) {
    const std::string antiga = GeraDV(T::dvPlaca, 0, semente);
    EXPECT_EQ(PlacaAntiga(PlacaMercosul(antiga)), antiga);
  }
}

// Changing one character of a valid number to a digit makes it invalid,
// except where the rule cannot see the change. CNH, RENAVAM and título give
// check digit 0 for two remainders (0 and 10; a title from SP or MG gives 1 for
// 0 and 1), so a change moving the sum between them goes unseen: numbers whose
// check digits are 0 or 1 are left out for those. What remains are the
// positions below, found over 400 numbers of each form.
TEST(OutrosDocumentos, EveryDigitChangeIsSeenExceptWhereTheRuleCannotSeeIt) {
  const std::set<int> kTodas = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const std::map<std::pair<T, std::size_t>, std::set<int>> kCegas = {
      // CNS definitive: the 5th digit weighs 11.
      {{T::dvCNS, 0}, {5}},
      // CAEPF: when both remainders are 10 (the pair written 12), a change of 9 at the 8th
      // digit (weights 5 and 4 + 9 x 5) brings both to 0, which gives the same pair.
      {{T::dvCAEPF, 0}, {8}},
      // CEI and CNO: only tens + units of the sum count, so a change that moves the sum by
      // a multiple of 9 (one ten more, nine units fewer) often goes unseen, anywhere.
      {{T::dvCEI, 0}, kTodas},
      {{T::dvCNO, 0}, kTodas},
      // CEP: no check digit.
      {{T::dvCEP, 0}, {1, 2, 3, 4, 5, 6, 7, 8}},
      // Plates: no check digit; and a Mercosul plate's 5th letter made a digit is an old plate.
      {{T::dvPlaca, 0}, {4, 5, 6, 7}},
      {{T::dvPlaca, 1}, {4, 5, 6, 7}},
  };
  const std::set<T> kZeroDuplo = {T::dvCNH, T::dvRENAVAM, T::dvTitulo};
  for (const TipoDV& t : TiposDV()) {
    if (t.tipo < T::dvCNH || t.tipo > T::dvPlaca) continue;
    for (std::size_t forma = 0; forma < t.quantasFormas; ++forma) {
      SCOPED_TRACE(std::string(t.chave) + " form " + std::to_string(forma));
      const std::set<int> cegas = test::PosicoesCegas(t, forma, kZeroDuplo.contains(t.tipo));
      const auto esperadas = kCegas.find({t.tipo, forma});
      EXPECT_EQ(cegas, esperadas == kCegas.end() ? std::set<int>{} : esperadas->second);
    }
  }
}

}  // namespace
}  // namespace kwx
