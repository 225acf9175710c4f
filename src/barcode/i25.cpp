/*
 * Builds the Interleaved 2 of 5 module string, reading each digit's five wide-or-narrow flags from
 * kLargurasI25.
 */
#include "barcode/i25.h"

#include "barcode/tables.h"
#include "checkdigit/digits.h"

namespace kwx {

namespace {

// Each digit owns five consecutive table entries, so digit 3 with j 2 reads entry 17.
bool wide(char digit, size_t j) { return detail::kLargurasI25[5 * size_t(digit - '0') + j] == '1'; }

}  // namespace

std::string PretoBrancoI25(std::string_view s) {
  std::string d = SomenteNumeros(s);
  if (d.size() % 2 != 0) d.insert(d.begin(), '0');
  std::string m;
  m.reserve(18 * d.size() / 2 + 9);
  m += detail::kStartI25;
  for (size_t i = 0; i < d.size(); i += 2) {
    for (size_t j = 0; j < 5; ++j) {
      m.append(wide(d[i], j) ? 3 : 1, 'P');
      m.append(wide(d[i + 1], j) ? 3 : 1, 'B');
    }
  }
  m += detail::kStopI25;
  return m;
}

}  // namespace kwx
