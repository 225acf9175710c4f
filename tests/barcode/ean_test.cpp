// EAN-13, EAN-8 and UPC-A: normalisation, check digits, module strings.
#include "barcode/ean.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kwx::BarrasEAN;

// One encoder call and what it must yield; `encode` is a function pointer so one table drives
// EAN-13, EAN-8 and UPC-A alike, `data` is the digits kept before the check digit, and `why` only
// labels the failure trace.
struct CaseEAN {
  BarrasEAN (*encode)(std::string_view);
  const char* text;
  const char* data;
  char check;
  const char* why;
};

// The expected digits follow the standard EAN weighting of 1 and 3 from the left for EAN-13: for
// 590123412345 the total is 83, and 10 minus 83 mod 10 gives 7.
TEST(Ean, NormalisesAndRecomputesTheCheckDigit) {
  // EAN-8 and UPC-A weight 3 then 1 from the left: 1234567 gives 3+2+9+4+15+6+21 = 60, so its
  // check digit is 0.
  const CaseEAN cases[] = {
      {kwx::MontaBarrasEAN13, "590123412345", "590123412345", '7', "published example"},
      {kwx::MontaBarrasEAN13, "7897862600210", "789786260021", '8', "typed check digit dropped"},
      {kwx::MontaBarrasEAN13, "", "000000000000", '0', "empty: twelve zeros"},
      {kwx::MontaBarrasEAN13, "123", "000000000123", '6', "padded on the left"},
      {kwx::MontaBarrasEAN13, "789.786.260021", "789786260021", '8', "separators dropped"},
      {kwx::MontaBarrasEAN13, "ab\xc3\xa9", "000000000000", '0', "no digits at all"},
      {kwx::MontaBarrasEAN8, "9638507", "9638507", '4', "published example"},
      {kwx::MontaBarrasEAN8, "12345678", "1234567", '0', "cut to seven; weighted total 60"},
      {kwx::MontaBarrasUPCA, "03600029145", "03600029145", '2', "published example"},
      {kwx::MontaBarrasUPCA, "0-36000-29145-9", "03600029145", '2', "cut to eleven"},
  };
  for (const CaseEAN& c : cases) {
    SCOPED_TRACE(c.why);
    // The raw text goes in as a std::string_view built from the C string, so the empty row passes
    // a zero-length view.
    const BarrasEAN b = c.encode(c.text);
    EXPECT_EQ(b.dados, c.data);
    EXPECT_EQ(b.digito, c.check);
  }
  // Twelve zeros give a weighted total of 0, so the check digit of the empty text is '0'.
  EXPECT_EQ(kwx::DigitoEAN13(""), '0');
}

// Module strings of an independent encoder (zint 2.11 --dump; -b 13 EAN, -b 34 UPC-A).
TEST(Ean, ModuleStringsMatchZint) {
  // The data here is already normalised, so each row checks the bar patterns alone: 95 modules for
  // EAN-13 and UPC-A (3 + 42 + 5 + 42 + 3), 67 for EAN-8 (3 + 28 + 5 + 28 + 3).
  struct Row {
    BarrasEAN (*encode)(std::string_view);
    const char* data;
    const char* modules;
  };
  const Row rows[] = {
      {kwx::MontaBarrasEAN13, "590123412345",
       "10100010110100111011001100100110111101001110101010110011011011001000010101110010011101000100101"},
      {kwx::MontaBarrasEAN13, "789786260021",
       "10101101110010111011101100010010101111001101101010101000011100101110010110110011001101001000101"},
      {kwx::MontaBarrasEAN13, "000000000000",
       "10100011010001101000110100011010001101000110101010111001011100101110010111001011100101110010101"},
      // Leading 0: all six left digits in the L set.
      {kwx::MontaBarrasEAN13, "012345678905",
       "10100110010010011011110101000110110001010111101010100010010010001110100111001010011101110010101"},
      {kwx::MontaBarrasEAN13, "400638133393",
       "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110101"},
      {kwx::MontaBarrasEAN13, "978857521010",
       "10101110110001001000100101100010010001011000101010110110011001101110010110011011100101110100101"},
      {kwx::MontaBarrasEAN8, "9638507",
       "1010001011010111101111010110111010101001110111001010001001011100101"},
      {kwx::MontaBarrasEAN8, "1234567",
       "1010011001001001101111010100011010101001110101000010001001110010101"},
      {kwx::MontaBarrasEAN8, "0000000",
       "1010001101000110100011010001101010101110010111001011100101110010101"},
      {kwx::MontaBarrasEAN8, "5512345",
       "1010110001011000100110010010011010101000010101110010011101000100101"},
      {kwx::MontaBarrasUPCA, "03600029145",
       "10100011010111101010111100011010001101000110101010110110011101001100110101110010011101101100101"},
      {kwx::MontaBarrasUPCA, "00000000000",
       "10100011010001101000110100011010001101000110101010111001011100101110010111001011100101110010101"},
      {kwx::MontaBarrasUPCA, "12345678901",
       "10100110010010011011110101000110110001010111101010100010010010001110100111001011001101101100101"},
      {kwx::MontaBarrasUPCA, "72527273070",
       "10101110110010011011000100100110111011001001101010100010010000101110010100010011100101010000101"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.data);
    // Only `modulos` is compared; data and check digit are covered by the test above.
    EXPECT_EQ(r.encode(r.data).modulos, r.modules);
  }
}

// The PretoBranco routines take the full number and fit it to size.
TEST(Ean, PretoBrancoFitsItsArgument) {
  // The dash is dropped and the typed check digit replaced by the recomputed one, so both calls
  // reach the same twelve digits.
  EXPECT_EQ(kwx::PretoBrancoEAN13("590123412345-7"), kwx::MontaBarrasEAN13("590123412345").modulos);
  // An empty argument is padded to zeros, matching the explicit seven zeros.
  EXPECT_EQ(kwx::PretoBrancoEAN8(""), kwx::MontaBarrasEAN8("0000000").modulos);
  // Sixteen digits are cut to eleven, so the result still has the full 95 UPC-A modules.
  EXPECT_EQ(kwx::PretoBrancoUPCA("0360002914529999").size(), 95u);
}

}  // namespace
