// A money amount written out in Portuguese words, in capitals, as on cheques
// and receipts: "UM MIL E DUZENTOS REAIS E CINQUENTA CENTAVOS". Amounts are
// exact in cents; the currency names are appended exactly as given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kwx {

// The largest amount written in words: 999 999 999 999,99.
inline constexpr std::int64_t kExtensoMaxCents = 99'999'999'999'999;

// The amount in words. A negative amount is written as its absolute value;
// zero, and an amount beyond kExtensoMaxCents either way, give the empty text.
// moedaSingular names amounts below 2, moedaPlural the others and follows
// "MIL " and "DE ".
std::string Extenso(std::int64_t cents, std::string_view moedaSingular, std::string_view moedaPlural);
// Extenso() appended to `out`, for callers that reuse one buffer.
void AppendExtenso(std::string& out, std::int64_t cents, std::string_view moedaSingular,
                   std::string_view moedaPlural);

// An amount in cents, or why there is none.
struct Cents {
  enum Status { kOk, kNoNumber, kOutOfRange };
  std::int64_t value = 0;  // set when status is kOk; |value| <= kExtensoMaxCents
  Status status = kNoNumber;
  int decimals = 0;  // the digits written after the decimal separator
  explicit operator bool() const { return status == kOk; }
};

// Rounds to cents, half away from zero, on the shortest decimal text of the
// value (so 1.005 gives 101 and 1.996 gives 200). NaN is kNoNumber; infinities
// and amounts whose rounded magnitude exceeds kExtensoMaxCents are kOutOfRange.
Cents CentsFromDouble(double value);

// An amount read by LeNumeroDigitado (package/convert.h), rounded to cents
// half away from zero (1,996 gives 200).
Cents CentsFromText(std::string_view text);

}  // namespace kwx
