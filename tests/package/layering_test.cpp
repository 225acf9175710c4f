// The text commands must start like a C program: the kwx executable loads no
// Qt library; the palette runs in kwx-qt, which kwx starts only when needed.
#include <gtest/gtest.h>

#include "support/run.h"

namespace {

using kwx::test::kwx;

TEST(Layering, KwxLoadsNoQtLibrary) {
  const auto r = kwx::test::run({"/usr/bin/ldd", KWX_EXE});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("libQt"), std::string::npos) << r.out;
}

TEST(Cli, HelpVersionAndUnknownCommand) {
  auto help = kwx({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("palette"), std::string::npos);
  auto version = kwx({"--version"});
  EXPECT_EQ(version.out, "kwx 1.0.0.4\n");
  auto unknown = kwx({"nada"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown command 'nada'"), std::string::npos);
}

TEST(Cli, PaletteListsThePageThroughKwxQt) {
  auto r = kwx({"palette"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("KWX\n", 0), 0u) << r.out;
  EXPECT_EQ(kwx({"palette", "--help"}).status, 0);
  EXPECT_EQ(kwx({"palette", "--x"}).status, 2);
}

}  // namespace

namespace {

// JSON output is UTF-8 whatever bytes came in: an invalid byte becomes U+FFFD.
TEST(Cli, JsonOutputStaysValidUtf8) {
  auto r = kwx::test::kwx({"boleto",
                           "\xff"
                           "1\xc3\xa1"
                           "2\x01",
                           "--json"});
  EXPECT_NE(r.out.find("\"Linha1\":\"\xef\xbf\xbd"
                       "1\xc3\xa1"
                       "2\\u0001\""),
            std::string::npos)
      << r.out;
}

}  // namespace
