// Interleaved 2 of 5: digits -> module string ("P" bar, "B" space), no check digit.
#pragma once

#include <string>
#include <string_view>

namespace kwx {

// Start, the digit pairs of `s` (bars from the first digit of each pair,
// spaces from the second), stop. Non-digits are dropped and an odd count
// gets a leading "0". Wide elements are three modules, narrow ones one.
std::string PretoBrancoI25(std::string_view s);

}  // namespace kwx
