// Code 39: text -> module string ("P" bar, "B" space), no check character.
#pragma once

#include <string>
#include <string_view>

namespace kwx {

// The 17 modules of the Code 39 character `key` (case-sensitive); empty when
// it has none. Each pattern carries a white module on either side.
std::string_view PretoBranco39(std::string_view key);

// "*", the characters of `text`, "*". Lower-case letters are written as their
// capitals; characters Code 39 cannot carry are skipped. The legend is the
// text as typed.
std::string MontaBarras39(std::string_view text);

}  // namespace kwx
