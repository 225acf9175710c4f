// Shared helpers of the fuzz targets: a property check that aborts with a
// message (libFuzzer then saves the input), and small independent reference
// routines the targets compare the package's results with.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define KWX_FUZZ_CHECK(cond)                                                           \
  do {                                                                                 \
    if (!(cond)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (0)

namespace kwx::fuzz {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline std::string digitsOf(std::string_view s) {
  std::string d;
  for (char c : s)
    if (isDigit(c)) d += c;
  return d;
}

inline bool allDigits(std::string_view s) {
  for (char c : s)
    if (!isDigit(c)) return false;
  return true;
}

// Weights 2, 1, 2, ... from the right, products summed digit by digit.
inline char mod10(std::string_view s) {
  int sum = 0, w = 2;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    const int p = (*it - '0') * w;
    sum += p / 10 + p % 10;
    w = 3 - w;
  }
  const int r = sum % 10;
  return char('0' + (r == 0 ? 0 : 10 - r));
}

// Weights 2..9 repeating from the right; 11 - remainder, with `low` for
// remainders 0 and 1.
inline char mod11(std::string_view s, char low) {
  int sum = 0, w = 2;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    sum += (*it - '0') * w;
    w = w == 9 ? 2 : w + 1;
  }
  const int r = sum % 11;
  return r < 2 ? low : char('0' + 11 - r);
}

}  // namespace kwx::fuzz
