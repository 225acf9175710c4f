// kwx data, run as a user would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run.h"

namespace kwx {
namespace {

using Args = std::vector<std::string>;

// A fixed --hoje keeps the completion independent of the real date. "153" becomes 15/03/2026 with
// today's year, and the empty text becomes today. --hoje=value works too, and the separator goes
// in both places. The last row gives all eight digits, so no --hoje is needed.
TEST(CliData, CompletesFromToday) {
  const struct {
    Args args;
    std::string out;
  } rows[] = {
      {{"data", "5", "--hoje", "2026-12-06"}, "05/12/2026\n"},
      {{"data", "153", "--hoje", "2026-12-06"}, "15/03/2026\n"},
      {{"data", "150399", "--hoje=2026-12-06"}, "15/03/2099\n"},
      {{"data", "", "--hoje", "2026-12-06"}, "06/12/2026\n"},
      {{"data", "15/03/1999", "--hoje", "2026-12-06"}, "15/03/1999\n"},
      {{"data", "1503", "--hoje", "2026-12-06", "--separador", "-"}, "15-03-2026\n"},
      {{"data", "--separador", ".", "29022028"}, "29.02.2028\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args[1]);
    const test::RunResult r = test::kwx(row.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, "");
  }
}

// A date that completes but does not exist exits 1: "3102" becomes 31/02/2026, and the message
// names that candidate.
TEST(CliData, ImpossibleDate) {
  const test::RunResult r = test::kwx({"data", "3102", "--hoje", "2026-12-06"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(
      r.err,
      "kwx data: DATA INVÁLIDA ! '31/02/2026' is no date (expected DD/MM/AAAA with a real day and month)\n");
}

TEST(CliData, BatchWritesOneLinePerLine) {
  // "-" reads stdin line by line. The CR of "3102\r\n" is dropped, the blank line gives today, and
  // "15037" replaces the year's last digit to give 2027. An impossible date writes DATA INVÁLIDA !
  // on stdout, and the run still exits 0.
  const test::RunResult r = test::kwx({"data", "-", "--hoje", "2026-12-06"}, "5\n3102\r\n\n15037\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "05/12/2026\nDATA INVÁLIDA !\n06/12/2026\n15/03/2027\n");
}

TEST(CliData, UsageErrors) {
  const struct {
    Args args;
    std::string err;
  } rows[] = {
      {{"data"}, "kwx data: expected DIGITADO (or - for stdin); see kwx data --help\n"},
      {{"data", "15", "03"}, "kwx data: unexpected argument '03': quote a date typed with blanks\n"},
      {{"data", "15", "--hoje", "2026-02-30"},
       "kwx data: --hoje '2026-02-30' is no date: expected AAAA-MM-DD\n"},
      {{"data", "15", "--hoje"}, "kwx data: --hoje needs a value; see kwx data --help\n"},
      {{"data", "15", "--separador", "//"},
       "kwx data: --separador '//': expected one character that is no digit\n"},
      {{"data", "15", "--separador", "1"},
       "kwx data: --separador '1': expected one character that is no digit\n"},
      {{"data", "15", "--json"},
       "kwx data: unknown option '--json' (expected --hoje AAAA-MM-DD or --separador C)\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.err);
    const test::RunResult r = test::kwx(row.args);
    // Usage errors exit 2 with nothing on stdout, apart from the 1 of an impossible date.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, row.err);
  }
  // --help exits 0 and prints its usage on stdout.
  const test::RunResult help = test::kwx({"data", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: kwx data"), std::string::npos);
}

}  // namespace
}  // namespace kwx
