// The module strings scan as their text: each is rendered to a plain image
// and read back by an independent decoder (zxing-cpp's ZXingReader). Skipped
// when the decoder is not installed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "barcode/drawing.h"
#include "support/run.h"

namespace {

using kwx::test::findProgram;

// A binary greymap: 3 pixels per module, 15 modules of quiet zone either side.
void writeImage(const std::string& file, const std::string& modules) {
  constexpr int kScale = 3, kQuiet = 15, kHeight = 60;
  std::string row(size_t(kScale * kQuiet), '\xff');
  for (char m : modules) row.append(kScale, m == 'P' || m == '1' ? '\0' : '\xff');
  row.append(size_t(kScale * kQuiet), '\xff');
  std::ofstream out(file, std::ios::binary);
  out << "P5 " << row.size() << ' ' << kHeight << " 255\n";
  for (int y = 0; y < kHeight; ++y) out << row;
}

class Decode : public ::testing::Test {
 protected:
  void SetUp() override {
    reader_ = findProgram("ZXingReader");
    if (reader_.empty()) GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) is not installed";
  }
  // The bytes the decoder reads from the symbol of `texto`.
  std::string decode(kwx::TBarCodeTipo tipo, const std::string& texto, const char* format) {
    const std::string file = kwx::test::tempPath("decode.pgm");
    writeImage(file, kwx::MontaBarras(tipo, texto));
    const auto r = kwx::test::run({reader_, "-format", format, "-bytes", file});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  std::string reader_;
};

struct Row {
  kwx::TBarCodeTipo tipo;
  const char* format;
  std::string texto;
  std::string decoded;
};

std::string allAscii() {
  std::string s;
  for (int c = 0; c < 127; ++c) s += char(c);
  return s;
}

TEST_F(Decode, EverySymbologyScansAsItsText) {
  const Row rows[] = {
      {kwx::btCode128A, "Code128", "789786260021", "789786260021"},
      {kwx::btCode128A, "Code128", "HELLO, WORLD", "HELLO, WORLD"},
      {kwx::btCode128A, "Code128", "abc", "abc"},  // lower case behind SHIFT
      {kwx::btCode128A, "Code128", "Nota\t123", "Nota\t123"},
      {kwx::btCode128A, "Code128", allAscii(), allAscii()},
      {kwx::btCode128B, "Code128", "Hello World ~{|}", "Hello World ~{|}"},
      {kwx::btCode128B, "Code128", "a\tb\r\n", "a\tb\r\n"},  // control codes behind SHIFT
      {kwx::btCode128B, "Code128", allAscii(), allAscii()},
      {kwx::btCode128B, "Code128", "Pre\xc3\xa7o 1\x7f", "Preo 1"},  // bytes it cannot carry are skipped
      {kwx::btCode128C, "Code128", "789786260021", "789786260021"},
      {kwx::btCode128C, "Code128", "12345", "12345"},  // odd last digit through CODE B
      {kwx::btCode128C, "Code128", "7", "7"},
      {kwx::btCode128C, "Code128", "12-34.5", "12345"},
      {kwx::btCode39, "Code39", "ABC-123", "ABC-123"},
      {kwx::btCode39, "Code39", "kwx barras", "KWX BARRAS"},  // lower case as capitals
      {kwx::btCode39, "Code39", "A.B 9/", "A.B 9/"},
      {kwx::btCodeEAN13, "EAN-13", "590123412345", "5901234123457"},
      {kwx::btCodeEAN13, "EAN-13", "7897862600210", "7897862600218"},
      {kwx::btCodeEAN13, "EAN-13", "012345678905", "0123456789050"},  // leading 0: LLLLLL
      {kwx::btCodeEAN13, "EAN-13", "123", "0000000001236"},
      {kwx::btCodeEAN8, "EAN-8", "9638507", "96385074"},
      {kwx::btCodeEAN8, "EAN-8", "12345678", "12345670"},
      {kwx::btCodeUPCA, "UPC-A", "03600029145", "036000291452"},
      {kwx::btCodeUPCA, "UPC-A", "72527273070", "725272730706"},
      {kwx::btCode2e5I, "ITF", "12345678", "12345678"},
      {kwx::btCode2e5I, "ITF", "1234567", "01234567"},  // odd count gets a leading 0
      {kwx::btCode2e5I, "ITF", "34191.79001 01043.510047", "0341917900101043510047"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "tipo " << int(r.tipo) << ": " << ::testing::PrintToString(r.texto));
    EXPECT_EQ(decode(r.tipo, r.texto, r.format), r.decoded);
  }
}

}  // namespace
