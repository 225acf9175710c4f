// Character codes of typed keys that the editors' filters single out.
#pragma once

namespace kwx {

// The code a typed backspace delivers.
inline constexpr char16_t kBackspace = 8;

}  // namespace kwx
