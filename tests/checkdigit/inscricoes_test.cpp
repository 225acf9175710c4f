// State registrations of the 27 states: every published example, cases
// cross-checked by hand or with a second implementation of the states'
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

// Each row gives the kind, the text as typed, the reason expected from the validator, and a note;
// an empty reason means the number must validate, and any other reason must come back word for
// word.
const Caso kCasos[] = {
    {T::dvIE_AC, "01.004.823/001-12", "", "published example"},
    {T::dvIE_AC, "0160181590832", "", "cross-checked"},
    {T::dvIE_AC, "01.004.823/001-13", "check digit at position 13 is 3, expected 2", "DV2 mistyped"},
    {T::dvIE_AC, "02.004.823/001-12", "unknown prefix 02, expected 01", "Acre issues 01 only"},
    {T::dvIE_AC, "01.004.823/001-1", "12 digits, expected 13", "short"},
    {T::dvIE_AL, "24.000.004-8", "", "published example"},
    {T::dvIE_AL, "248194828", "", "cross-checked"},
    {T::dvIE_AL, "24.000.004-9", "check digit at position 9 is 9, expected 8", "mistyped"},
    {T::dvIE_AL, "25.000.004-8", "unknown prefix 25, expected 24", "prefix"},
    {T::dvIE_AP, "03.012.345-9", "", "published example"},
    {T::dvIE_AP, "033231940", "", "cross-checked, p = 0"},
    {T::dvIE_AP, "030000012", "", "by hand: 03000001 has p = 5; 5 + 26 = 31, r 9, DV 2"},
    {T::dvIE_AP, "03.012.345-8", "check digit at position 9 is 8, expected 9", "mistyped"},
    {T::dvIE_AP, "04.012.345-9", "unknown prefix 04, expected 03", "prefix"},
    {T::dvIE_AM, "04.104.862-8", "", "published example"},
    {T::dvIE_AM, "559797117", "", "cross-checked"},
    {T::dvIE_AM, "04.104.862-9", "check digit at position 9 is 9, expected 8", "mistyped"},
    {T::dvIE_AM, "04.104.862", "8 digits, expected 9", "short"},
    {T::dvIE_BA, "123456-63", "", "published example, 8 digits, modulus 10"},
    {T::dvIE_BA, "1234567-48", "", "published example, 9 digits, modulus 10"},
    {T::dvIE_BA, "70342377", "", "by hand: first digit 7, modulus 11: 92 r 4 -> 7, 125 r 4 -> 7"},
    {T::dvIE_BA, "465632160", "", "cross-checked: second digit 6, modulus 11"},
    {T::dvIE_BA, "223307968", "", "cross-checked: second digit 2, modulus 10"},
    {T::dvIE_BA, "123456-64", "check digit at position 8 is 4, expected 3", "last digit mistyped"},
    {T::dvIE_BA, "1234567-84", "check digits at positions 8 and 9 are 84, expected 48", "digits swapped"},
    {T::dvIE_BA, "1234563", "7 digits, expected 8 or 9", "short"},
    {T::dvIE_CE, "06.000.001-5", "", "published example"},
    {T::dvIE_CE, "599528907", "", "cross-checked: any prefix"},
    {T::dvIE_CE, "06.000.001-6", "check digit at position 9 is 6, expected 5", "mistyped"},
    {T::dvIE_DF, "07.597.130/002-14", "", "published example"},
    {T::dvIE_DF, "0701092815955", "", "cross-checked"},
    {T::dvIE_DF, "0896030620266", "", "cross-checked: prefix 08"},
    {T::dvIE_DF, "09.597.130/002-14", "unknown prefix 09, expected 07 or 08", "prefix"},
    {T::dvIE_DF, "07.597.130/002-41", "check digits at positions 12 and 13 are 41, expected 14", "swapped"},
    {T::dvIE_ES, "082.223.54-8", "", "published example"},
    {T::dvIE_ES, "803852800", "", "cross-checked"},
    {T::dvIE_ES, "082.223.54-9", "check digit at position 9 is 9, expected 8", "mistyped"},
    {T::dvIE_GO, "10.987.654-7", "", "published example"},
    {T::dvIE_GO, "103387501", "", "cross-checked"},
    {T::dvIE_GO, "224395750", "", "cross-checked: prefix 22"},
    {T::dvIE_GO, "101031051", "", "by hand: 10103105 leaves remainder 1, inside the range: DV 1"},
    {T::dvIE_GO, "101031050", "check digit at position 9 is 0, expected 1", "the same with 0"},
    {T::dvIE_GO, "102000000", "", "by hand: 10200000 leaves remainder 1, outside the range: DV 0"},
    {T::dvIE_GO, "110944020", "", "11094402 takes 0"},
    {T::dvIE_GO, "110944021", "", "and 1"},
    {T::dvIE_GO, "12.987.654-7", "unknown prefix 12, expected 10, 11, 15 or 20-29", "prefix"},
    {T::dvIE_MA, "12.000.038-5", "", "published example"},
    {T::dvIE_MA, "120751160", "", "cross-checked"},
    {T::dvIE_MA, "13.000.038-5", "unknown prefix 13, expected 12", "prefix"},
    {T::dvIE_MT, "0013015257-9", "", "published example"},
    {T::dvIE_MT, "13015257-9", "", "the same, 9 digits"},
    {T::dvIE_MT, "52882001828", "", "cross-checked"},
    {T::dvIE_MT, "0013015257-8", "check digit at position 11 is 8, expected 9", "mistyped"},
    {T::dvIE_MT, "013015257-9", "10 digits, expected 11 or 9", "neither form"},
    {T::dvIE_MS, "28.071.810-1", "", "published example"},
    {T::dvIE_MS, "288033400", "", "cross-checked"},
    {T::dvIE_MS, "29.071.810-1", "unknown prefix 29, expected 28", "prefix"},
    {T::dvIE_MG, "062.307.904/0081", "", "published example"},
    {T::dvIE_MG, "8372616751359", "", "cross-checked"},
    {T::dvIE_MG, "062.307.904/0082", "check digit at position 13 is 2, expected 1", "DV2 mistyped"},
    {T::dvIE_MG, "062.307.904/0091", "check digit at position 12 is 9, expected 8", "DV1 mistyped"},
    {T::dvIE_PA, "15.002.934-9", "", "published example"},
    {T::dvIE_PA, "785515054", "", "cross-checked: prefix 78"},
    {T::dvIE_PA, "15.002.934-8", "check digit at position 9 is 8, expected 9", "mistyped"},
    {T::dvIE_PA, "16.002.934-9", "unknown prefix 16, expected 15 or 75-79", "prefix"},
    {T::dvIE_PB, "16.000.001-7", "", "published example"},
    {T::dvIE_PB, "426462882", "", "cross-checked"},
    {T::dvIE_PB, "16.000.001-8", "check digit at position 9 is 8, expected 7", "mistyped"},
    {T::dvIE_PR, "123.45678-50", "", "published example"},
    {T::dvIE_PR, "1417058652", "", "cross-checked"},
    {T::dvIE_PR, "123.45678-51", "check digit at position 10 is 1, expected 0", "mistyped"},
    {T::dvIE_PE, "0321418-40", "", "published example, eFisco"},
    {T::dvIE_PE, "18.1.001.0000004-9", "", "published example, CACEPE"},
    {T::dvIE_PE, "478245068", "", "cross-checked"},
    {T::dvIE_PE, "0321418-41", "check digit at position 9 is 1, expected 0", "mistyped"},
    {T::dvIE_PE, "18.1.001.0000004-8", "check digit at position 14 is 8, expected 9", "mistyped"},
    {T::dvIE_PE, "0321418-400", "10 digits, expected 9 or 14", "neither form"},
    {T::dvIE_PE, "18.1.001.0000004-90", "more than 14 digits, expected 9 or 14", "overlong"},
    {T::dvIE_PI, "19.301.656-7", "", "published example"},
    {T::dvIE_PI, "043520561", "", "cross-checked"},
    {T::dvIE_PI, "19.301.656-8", "check digit at position 9 is 8, expected 7", "mistyped"},
    {T::dvIE_RJ, "78.045.30-2", "", "published example"},
    {T::dvIE_RJ, "04248619", "", "cross-checked"},
    {T::dvIE_RJ, "78.045.30-3", "check digit at position 8 is 3, expected 2", "mistyped"},
    {T::dvIE_RN, "20.040.040-1", "", "published example, 9 digits"},
    {T::dvIE_RN, "20.0.040.040-0", "", "published example, 10 digits"},
    {T::dvIE_RN, "2025167806", "", "cross-checked"},
    {T::dvIE_RN, "20.040.040-2", "check digit at position 9 is 2, expected 1", "mistyped"},
    {T::dvIE_RN, "21.040.040-1", "unknown prefix 21, expected 20", "prefix"},
    {T::dvIE_RS, "224/3658792", "", "published example"},
    {T::dvIE_RS, "7617409312", "", "cross-checked"},
    {T::dvIE_RS, "224/3658793", "check digit at position 10 is 3, expected 2", "mistyped"},
    {T::dvIE_RO, "0000000062521-3", "", "published example, 14 digits"},
    {T::dvIE_RO, "101.62521-3", "", "published example, before 2000"},
    {T::dvIE_RO, "47771834170477", "", "cross-checked"},
    {T::dvIE_RO, "363982181", "", "by hand: 98218 sums 121, remainder 0: 11 - 10 = 1"},
    {T::dvIE_RO, "0000000062521-4", "check digit at position 14 is 4, expected 3", "mistyped"},
    {T::dvIE_RO, "101.62521-4", "check digit at position 9 is 4, expected 3", "mistyped"},
    {T::dvIE_RR, "24001340-7", "", "published example"},
    {T::dvIE_RR, "241564042", "", "cross-checked"},
    {T::dvIE_RR, "24001340-8", "check digit at position 9 is 8, expected 7", "mistyped"},
    {T::dvIE_RR, "25001340-7", "unknown prefix 25, expected 24", "prefix"},
    {T::dvIE_SC, "251.040.852", "", "published example"},
    {T::dvIE_SC, "679247084", "", "cross-checked"},
    {T::dvIE_SC, "251.040.853", "check digit at position 9 is 3, expected 2", "mistyped"},
    {T::dvIE_SP, "110.042.490.114", "", "published example"},
    {T::dvIE_SP, "P-01100424.3/002", "", "published example, rural"},
    {T::dvIE_SP, "p 01100424 3 002", "", "a lower-case p, blanks"},
    {T::dvIE_SP, "745378383063", "", "cross-checked"},
    {T::dvIE_SP, "P000376144365", "", "cross-checked, rural"},
    {T::dvIE_SP, "P-01100424.3/999", "", "rural: the last three digits are not checked"},
    {T::dvIE_SP, "110.042.490.115", "check digit at position 12 is 5, expected 4", "mistyped"},
    {T::dvIE_SP, "P-01100424.4/002", "check digit at position 10 is 4, expected 3", "rural, mistyped"},
    {T::dvIE_SP, "01100424.3/002", "check digit at position 12 is 2, expected 7",
     "rural without its P: read as commercial"},
    {T::dvIE_SP, "P-0110042.3/002", "11 digits, expected 12 or P and 12", "rural, a digit short"},
    {T::dvIE_SP, "110.042.490.1145", "more than 12 digits, expected 12 or P and 12", "overlong"},
    {T::dvIE_SE, "27123456-3", "", "published example"},
    {T::dvIE_SE, "221387838", "", "cross-checked"},
    {T::dvIE_SE, "27123456-4", "check digit at position 9 is 4, expected 3", "mistyped"},
    {T::dvIE_TO, "29 01 022783 6", "", "published example, 11 digits"},
    {T::dvIE_TO, "29.040.636-6", "", "published example, 9 digits"},
    {T::dvIE_TO, "49036668366", "", "cross-checked"},
    {T::dvIE_TO, "797016872", "", "cross-checked, 9 digits"},
    {T::dvIE_TO, "29 99 022783 6", "", "digits 3-4 stay out of the sum"},
    {T::dvIE_TO, "29 01 022783 7", "check digit at position 11 is 7, expected 6", "mistyped"},
    {T::dvIE_TO, "29 04 022783 6", "digits 3-4 are 04, expected 01, 02, 03 or 99", "unknown type"},
    {T::dvIE_TO, "", "no digits, expected 11 or 9", "empty"},
};

// Picks the state registrations out of every kind by the "ie-" prefix of their key, so the loops
// below skip the other documents that TiposDV also lists.
bool EhInscricao(const TipoDV& t) { return t.chave.starts_with("ie-"); }

// Hands the whole table to test::ConfereCasos, which does all the checking, so a new row needs no
// new test.
TEST(Inscricoes, EveryStateTable) { test::ConfereCasos(kCasos); }

// Every state has a row above.
TEST(Inscricoes, EveryStateHasCases) {
  // Walks every kind that TiposDV lists, so a registration added there without rows in kCasos
  // fails here.
  for (const TipoDV& t : TiposDV()) {
    if (!EhInscricao(t)) continue;
    // A row whose reason is non-empty counts as invalid and an empty one counts as valid, the same
    // split that kCasos uses.
    int validos = 0, invalidos = 0;
    for (const Caso& c : kCasos)
      if (c.tipo == t.tipo) ++(*c.motivo ? invalidos : validos);
    // Each state needs at least two valid rows and one invalid row; the key streamed after each
    // check names the state that falls short.
    EXPECT_GE(validos, 2) << t.chave;
    EXPECT_GE(invalidos, 1) << t.chave;
  }
}

// What Dados and Dv1 to Dv4 hold: the digits read (and SP's P), the check
// digits in the order they stand in the number, "0" past them and for a
// number in no form.
TEST(Inscricoes, ResultFields) {
  // Gives one expected result per row: the digits read into Dados, and the four characters Dv1 to
  // Dv4 joined in that order.
  struct Linha {
    T tipo;
    const char* valor;
    const char* dados;
    const char* dvs;
  };
  // Dv1 to Dv4 hold the computed digits, not the typed ones: BA "1234567-00" still gives "4800". A
  // number in no form gives "0000". Dados stops at one digit past the longest form, so the 16
  // digits give 15.
  const Linha linhas[] = {
      {T::dvIE_PE, "18.1.001.0000004-9", "18100100000049", "9000"},
      {T::dvIE_PE, "0321418-40", "032141840", "4000"},
      {T::dvIE_BA, "1234567-00", "123456700", "4800"},
      {T::dvIE_SP, "P-01100424.3/002", "P011004243002", "3000"},
      {T::dvIE_SP, "110.042.490.114", "110042490114", "0400"},
      {T::dvIE_PE, "1234567890", "1234567890", "0000"},
      {T::dvIE_PE, "1234567890123456", "123456789012345", "0000"},
  };
  for (const Linha& l : linhas) {
    SCOPED_TRACE(l.valor);
    // CalculaDV is called without a Tamanho here, so the result must carry the kind's default from
    // TamanhoDV.
    const ResultadoDV r = CalculaDV(l.tipo, l.valor);
    EXPECT_EQ(r.Dados, l.dados);
    // The four check-digit characters are joined into one string, so a single comparison shows all
    // of them in order.
    EXPECT_EQ(std::string({r.Dv1, r.Dv2, r.Dv3, r.Dv4}), l.dvs);
    EXPECT_EQ(r.Tamanho, TamanhoDV(l.tipo));
  }
}

// A Tamanho written smaller than a form leaves that form out.
TEST(Inscricoes, TamanhoBoundsTheForms) {
  // A Tamanho of 9 still admits the 9-digit PE form, so that number validates.
  EXPECT_TRUE(CalculaDV(T::dvIE_PE, "0321418-40", 9).Valido);
  // With Tamanho 9 the 14-digit form is cut off while reading: Dados keeps 9 + 1 = 10 digits, and
  // the tenth digit is what lets the reason say "more than 9".
  const ResultadoDV r = CalculaDV(T::dvIE_PE, "18.1.001.0000004-9", 9);
  EXPECT_EQ(r.Dados, "1810010000");
  EXPECT_EQ(MotivoDV(T::dvIE_PE, r), "more than 9 digits, expected 9 or 14");
}

// Each state's usual mask, from the digits alone or from another way of
// writing them.
TEST(Inscricoes, Formatting) {
  // Each row gives the input text and the exact mask that FormataDV must return for it.
  struct Linha {
    T tipo;
    const char* valor;
    const char* formatado;
  };
  // The rows show that input written in any way reaches the same mask. The 9-digit MT "13015257-9"
  // comes out as the 11-digit "0013015257-9", and the lower-case SP "p" with blanks comes out as
  // "P-…". A number that fits no form comes back as its bare digits.
  const Linha linhas[] = {
      {T::dvIE_AC, "0100482300112", "01.004.823/001-12"},
      {T::dvIE_AL, "240000048", "24.000.004-8"},
      {T::dvIE_AP, "030123459", "03.012.345-9"},
      {T::dvIE_AM, "041048628", "04.104.862-8"},
      {T::dvIE_BA, "12345663", "123456-63"},
      {T::dvIE_BA, "123456748", "1234567-48"},
      {T::dvIE_CE, "060000015", "06.000.001-5"},
      {T::dvIE_DF, "0759713000214", "07.597.130/002-14"},
      {T::dvIE_ES, "082223548", "082.223.54-8"},
      {T::dvIE_GO, "109876547", "10.987.654-7"},
      {T::dvIE_MA, "120000385", "12.000.038-5"},
      {T::dvIE_MT, "00130152579", "0013015257-9"},
      {T::dvIE_MT, "13015257-9", "0013015257-9"},
      {T::dvIE_MS, "280718101", "28.071.810-1"},
      {T::dvIE_MG, "0623079040081", "062.307.904/0081"},
      {T::dvIE_PA, "150029349", "15.002.934-9"},
      {T::dvIE_PB, "160000017", "16.000.001-7"},
      {T::dvIE_PR, "1234567850", "123.45678-50"},
      {T::dvIE_PE, "032141840", "0321418-40"},
      {T::dvIE_PE, "18100100000049", "18.1.001.0000004-9"},
      {T::dvIE_PI, "193016567", "19.301.656-7"},
      {T::dvIE_RJ, "78045302", "78.045.30-2"},
      {T::dvIE_RN, "200400401", "20.040.040-1"},
      {T::dvIE_RN, "2000400400", "20.0.040.040-0"},
      {T::dvIE_RS, "2243658792", "224/3658792"},
      {T::dvIE_RO, "00000000625213", "0000000062521-3"},
      {T::dvIE_RO, "101625213", "101.62521-3"},
      {T::dvIE_RR, "240013407", "24001340-7"},
      {T::dvIE_SC, "251040852", "251.040.852"},
      {T::dvIE_SP, "110042490114", "110.042.490.114"},
      {T::dvIE_SP, "p 01100424 3 002", "P-01100424.3/002"},
      {T::dvIE_SE, "27123456-3", "27.123.456-3"},
      {T::dvIE_TO, "29 01 022783 6", "29.01.022783-6"},
      {T::dvIE_TO, "290406366", "29.040.636-6"},
      {T::dvIE_PE, "0321418-400", "0321418400"},  // in no form: the digits as read
  };
  // The input is streamed after the check so that a failing row can be found.
  for (const Linha& l : linhas) EXPECT_EQ(FormataDV(l.tipo, l.valor), l.formatado) << l.valor;
}

// Runs over every kind in TiposDV, not only the registrations, and tries seeds 0 to 49 for each of
// the kind's forms.
TEST(Inscricoes, GeneratedNumbersAreValidAndFollowTheSeed) {
  for (const TipoDV& t : TiposDV()) {
    for (std::size_t forma = 0; forma < t.quantasFormas; ++forma) {
      SCOPED_TRACE(std::string(t.chave) + " form " + std::to_string(forma));
      for (std::uint64_t semente = 0; semente < 50; ++semente) {
        // The same seed is generated twice, at this line and again at the last check, so GeraDV
        // must be deterministic for a given kind, form and seed.
        const std::string n = GeraDV(t.tipo, forma, semente);
        const ResultadoDV r = CalculaDV(t.tipo, n);
        // ASSERT_TRUE stops the test at the first invalid number, and MotivoDV's reason is printed
        // alongside it.
        ASSERT_TRUE(r.Valido) << n << ": " << MotivoDV(t.tipo, r);
        // Dados must equal the generated text, so GeraDV yields the unmasked form, with SP's P
        // included.
        EXPECT_EQ(r.Dados, n);
        // FormaDoDV is compared by address, so it must return a pointer into t.formas and not a
        // copy of the form.
        EXPECT_EQ(FormaDoDV(t.tipo, r), &t.formas[forma]);
        EXPECT_EQ(GeraDV(t.tipo, forma, semente), n);
      }
    }
    // A form index equal to quantasFormas, one past the last form, must yield an empty string.
    EXPECT_EQ(GeraDV(t.tipo, t.quantasFormas, 1), "");
  }
  // Seeds 1 and 2 must give different PE numbers in form 1, so the output really depends on the
  // seed.
  EXPECT_NE(GeraDV(T::dvIE_PE, 1, 1), GeraDV(T::dvIE_PE, 1, 2));
}

// Changing one digit of a valid number makes it invalid, except where the
// rule cannot see the change. Each modulus-11 rule gives one check digit for
// two remainders (0 and 1, or 0 and 10), so a change moving the sum between
// them goes unseen; numbers whose check digits are 0 or 1 are left out for
// that. What remains are the positions below, found over 400 numbers of each
// form.
TEST(Inscricoes, EveryDigitChangeIsSeenExceptWhereTheRuleCannotSeeIt) {
  // Maps a (kind, form index) pair to the positions, counted from 1, where a one-digit change may
  // go unseen. SP's P counts as a position: in "P011004243002" the last three digits stand at 11
  // to 13.
  const std::map<std::pair<T, std::size_t>, std::set<int>> kCegas = {
      // SP rural: the last three digits are not checked.
      {{T::dvIE_SP, 1}, {11, 12, 13}},
      // TO 11 digits: the 3rd and 4th stay out of the sum; 01, 02 and 03 differ in the 4th.
      {{T::dvIE_TO, 0}, {4}},
      // RO before 2000: the municipality's three digits stay out of the sum.
      {{T::dvIE_RO, 1}, {1, 2, 3}},
      // RR: modulus 9: a 0 and a 9 weigh alike anywhere, and at positions 3 and 6 (weights
      // 3 and 6) so does a change of 3 or 6; the prefix 24 is checked on its own.
      {{T::dvIE_RR, 0}, {3, 4, 5, 6, 7, 8}},
      // AP: p follows the range the first eight digits fall in (03000001-03017000,
      // 03017001-03019022, the rest), so a change that crosses into another range moves
      // the sum by p too: 030151622 and 037151622 both check.
      {{T::dvIE_AP, 0}, {3, 4, 5, 6}},
      // BA: the digit that chooses modulus 10 or 11; another modulus may give the same digits.
      {{T::dvIE_BA, 0}, {1}},
      {{T::dvIE_BA, 1}, {2}},
  };
  for (const TipoDV& t : TiposDV()) {
    if (!EhInscricao(t)) continue;
    for (std::size_t forma = 0; forma < t.quantasFormas; ++forma) {
      SCOPED_TRACE(std::string(t.chave) + " form " + std::to_string(forma));
      // Passes true for every state because, as the comment above says, each modulus-11 state rule
      // gives one digit for two remainders.
      const std::set<int> cegas = test::PosicoesCegas(t, forma, true);
      const auto esperadas = kCegas.find({t.tipo, forma});
      // A form with no entry must have no blind positions, and a listed form must match its set
      // exactly, so a position that stops being blind fails this test as well.
      EXPECT_EQ(cegas, esperadas == kCegas.end() ? std::set<int>{} : esperadas->second);
    }
  }
}

}  // namespace
}  // namespace kwx
