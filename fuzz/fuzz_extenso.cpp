// The amount in words on any double (NaN, infinities, negative zero and
// subnormals included), any number of cents and any typed text. Amounts round
// to the nearest cent, words come from the fixed vocabulary, the sign never
// matters, different amounts never read the same, and an amount written back
// as text reads as the same amount.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <set>
#include <sstream>

#include "fuzz_check.h"
#include "text/extenso.h"

namespace {

using kwx::Cents;
using kwx::kExtensoMaxCents;

bool inRange(std::int64_t c) { return c != INT64_MIN && c != 0 && std::llabs(c) <= kExtensoMaxCents; }

bool fromVocabulary(const std::string& words) {
  static const std::set<std::string> vocabulary = {
      "UM",         "DOIS",       "TRES",      "QUATRO",       "CINCO",      "SEIS",       "SETE",
      "OITO",       "NOVE",       "DEZ",       "ONZE",         "DOZE",       "TREZE",      "QUATORZE",
      "QUINZE",     "DEZESSEIS",  "DEZESSETE", "DEZOITO",      "DEZENOVE",   "VINTE",      "TRINTA",
      "QUARENTA",   "CINQUENTA",  "SESSENTA",  "SETENTA",      "OITENTA",    "NOVENTA",    "CEM",
      "CENTO",      "DUZENTOS",   "TREZENTOS", "QUATROCENTOS", "QUINHENTOS", "SEISCENTOS", "SETECENTOS",
      "OITOCENTOS", "NOVECENTOS", "MIL",       "MILHAO",       "MILHOES",    "BILHAO",     "BILHOES",
      "E",          "DE",         "REAL",      "REAIS",        "CENTAVO",    "CENTAVOS"};
  std::istringstream in(words);
  for (std::string w; in >> w;)
    if (!vocabulary.count(w)) return false;
  return words.find("  ") == std::string::npos && !words.empty() && words.front() != ' ';
}

void checkWords(std::int64_t cents) {
  const std::string w = kwx::Extenso(cents, "REAL", "REAIS");
  if (!inRange(cents)) {
    KWX_FUZZ_CHECK(w.empty());
    return;
  }
  KWX_FUZZ_CHECK(fromVocabulary(w));
  KWX_FUZZ_CHECK(w == kwx::Extenso(-cents, "REAL", "REAIS"));
  std::string appended = "x";
  kwx::AppendExtenso(appended, cents, "REAL", "REAIS");
  KWX_FUZZ_CHECK(appended == "x" + w);
}

// The amount as a person would type it: thousands with ".", cents after ",".
std::string typed(std::int64_t cents) {
  std::string out = cents < 0 ? "-" : "";
  const std::int64_t a = std::llabs(cents);
  const std::string whole = std::to_string(a / 100);
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out += '.';
    out += whole[i];
  }
  const std::int64_t c = a % 100;
  return out + ',' + char('0' + c / 10) + char('0' + c % 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int mode = in.ConsumeIntegralInRange<int>(0, 2);

  if (mode == 0) {  // a double, every bit pattern
    const std::uint64_t bits = in.ConsumeIntegral<std::uint64_t>();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    const Cents c = kwx::CentsFromDouble(d);
    if (std::isnan(d)) {
      KWX_FUZZ_CHECK(c.status == Cents::kNoNumber);
    } else if (std::fabs(d) >= 1e12) {
      KWX_FUZZ_CHECK(c.status == Cents::kOutOfRange);
    } else if (c) {
      KWX_FUZZ_CHECK(std::llabs(c.value) <= kExtensoMaxCents);
      KWX_FUZZ_CHECK(std::fabs(double(c.value) - d * 100) <= 0.5 + std::fabs(d) * 1e-13);
      checkWords(c.value);
    } else {
      KWX_FUZZ_CHECK(c.status == Cents::kOutOfRange && std::fabs(d) * 100 >= double(kExtensoMaxCents));
    }
    return 0;
  }

  if (mode == 1) {  // any number of cents, and a second one it must not read like
    const auto a = in.ConsumeIntegral<std::int64_t>() % (2 * kExtensoMaxCents);
    const auto b = in.ConsumeBool() ? a + in.ConsumeIntegralInRange<int>(-1000, 1000)
                                    : in.ConsumeIntegral<std::int64_t>();
    checkWords(a);
    checkWords(b);
    if (inRange(a) && inRange(b) && std::llabs(a) != std::llabs(b))
      KWX_FUZZ_CHECK(kwx::Extenso(a, "REAL", "REAIS") != kwx::Extenso(b, "REAL", "REAIS"));
    if (inRange(a)) {
      const Cents back = kwx::CentsFromText(typed(a));
      KWX_FUZZ_CHECK(back && back.value == a);
    }
    return 0;
  }

  // Any typed text; currency names of any bytes are appended as given.
  const std::string singular = in.ConsumeRandomLengthString(16);
  const std::string text = in.ConsumeRemainingBytesAsString();
  const Cents c = kwx::CentsFromText(text);
  if (c) {
    KWX_FUZZ_CHECK(std::llabs(c.value) <= kExtensoMaxCents);
    const Cents back = kwx::CentsFromText(typed(c.value));
    KWX_FUZZ_CHECK(back && back.value == c.value);
    checkWords(c.value);
    const std::string w = kwx::Extenso(c.value, singular, "REAIS");
    KWX_FUZZ_CHECK(w.empty() == (c.value == 0));
  }
  return 0;
}
