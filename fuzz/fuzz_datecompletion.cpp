// Date completion on any typed text, today's date and separators: the
// candidate has the shape the rules give (part by part for a text of three
// parts of at most 2, 2 and 4 digits, by its digits otherwise), it reads as a
// date exactly when its day, month and year make one (and then as that date),
// and the first-position key filter only ever passes or drops the key.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "controls/datecompletion.h"
#include "fuzz_check.h"

using namespace std::chrono;
using namespace kwx::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const kwx::Date hoje{sys_days{days{in.ConsumeIntegralInRange<int>(-719162, 2932896)}}};  // years 1-9999
  // The separators are never digits (the edit and the command line refuse them).
  auto separator = [&] {
    const char c = in.ConsumeIntegral<char>();
    return isDigit(c) ? '/' : c;
  };
  const char sep = separator();
  const char readSep = in.ConsumeBool() ? sep : separator();
  const auto key = in.ConsumeIntegral<char16_t>();
  const int selStart = in.ConsumeIntegralInRange<int>(-2, 12);
  const std::string typed = in.ConsumeRemainingBytesAsString();

  const char16_t passed = kwx::FiltraPrimeiraPosicao(key, selStart);
  KWX_FUZZ_CHECK(passed == 0 || passed == key);
  if (selStart != 0) KWX_FUZZ_CHECK(passed == key);

  const kwx::DataCompleta r = kwx::FormatDate(typed, hoje, sep, readSep);
  KWX_FUZZ_CHECK(r.candidato == kwx::CompletaData(typed, hoje, sep));
  const std::string digits = digitsOf(typed);
  // The parts between the two separators, when the text has that shape.
  std::vector<std::string> parts;
  if (std::count(typed.begin(), typed.end(), sep) == 2) {
    const size_t a = typed.find(sep), b = typed.find(sep, a + 1);
    parts = {digitsOf(typed.substr(0, a)), digitsOf(typed.substr(a + 1, b - a - 1)),
             digitsOf(typed.substr(b + 1))};
    if (parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() > 4) parts.clear();
  }
  if (digits.size() > 10 && parts.empty()) {
    KWX_FUZZ_CHECK(r.candidato == digits && !r.data);
    return 0;
  }
  // dd<sep>mm<sep>yyyy, the typed digits first.
  const std::string& c = r.candidato;
  KWX_FUZZ_CHECK(c.size() == 10 && c[2] == sep && c[5] == sep);
  KWX_FUZZ_CHECK(allDigits(c.substr(0, 2)) && allDigits(c.substr(3, 2)) && allDigits(c.substr(6)));
  const std::string shown = c.substr(0, 2) + c.substr(3, 2) + c.substr(6);
  const size_t used = std::min<size_t>(digits.size(), 8);
  if (!parts.empty()) {
    // Each part in its place: padded when it has one digit, the year's
    // typed digits ending the year.
    auto pad = [](const std::string& p, const std::string& shownPart) {
      return p.empty() || (p.size() == 1 ? "0" + p : p) == shownPart;
    };
    KWX_FUZZ_CHECK(pad(parts[0], c.substr(0, 2)) && pad(parts[1], c.substr(3, 2)));
    KWX_FUZZ_CHECK(c.substr(10 - parts[2].size()) == parts[2]);
  } else if (digits.size() == 1 || digits.size() == 3) {
    KWX_FUZZ_CHECK(digits.size() == 1 ? shown.substr(0, 2) == "0" + digits
                                      : shown.substr(0, 4) == digits.substr(0, 2) + "0" + digits[2]);
  } else if (digits.size() <= 4 || digits.size() >= 8) {
    KWX_FUZZ_CHECK(shown.substr(0, used) == digits.substr(0, used));
  } else {  // 5 to 7: the typed year digits end the year
    KWX_FUZZ_CHECK(shown.substr(0, 4) == digits.substr(0, 4) &&
                   shown.substr(8 - (digits.size() - 4)) == digits.substr(4));
  }
  if (digits.empty() && sep == readSep) KWX_FUZZ_CHECK(r.data == hoje);
  if (r.data) KWX_FUZZ_CHECK(r.data->ok());
  if (sep == readSep) {
    const unsigned dd = unsigned(std::stoi(c.substr(0, 2))), mm = unsigned(std::stoi(c.substr(3, 2)));
    const int yyyy = std::stoi(c.substr(6));
    const kwx::Date asTyped{year{yyyy}, month{mm}, day{dd}};
    // Year 0 is no year of the calendar the edit shows.
    KWX_FUZZ_CHECK(r.data.has_value() == (asTyped.ok() && yyyy >= 1));
    if (r.data) KWX_FUZZ_CHECK(*r.data == asTyped);
  }
  return 0;
}
