// Interleaved 2 of 5: digits -> element widths and module strings, no check digit.
#pragma once

#include <string>
#include <string_view>

namespace kwx {

// The element sequence of the digit pairs in `digits` ("0" narrow, "1" wide,
// bar first): start 0000, each pair's five bars (from its first digit)
// interleaved with its five spaces (from its second), stop 100. `digits`
// holds only "0" to "9"; an odd last digit is not encoded.
std::string ElementosI25(std::string_view digits);

// ElementosI25 as modules ("P" bar, "B" space), wide elements three modules
// and narrow ones one. Non-digits are dropped and an odd count gets a
// leading "0".
std::string PretoBrancoI25(std::string_view s);

}  // namespace kwx
