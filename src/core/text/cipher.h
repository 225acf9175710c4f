// The keyed byte scrambler: a text becomes a scrambled text of the same length
// under a 16-bit key, and back. Texts are byte strings that may hold byte 0.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kwx {

// The scrambled form of `plain` under `key`; same length as `plain`.
std::string Encrypt(std::string_view plain, std::uint16_t key);
// The plain form of `scrambled` under `key`: Decrypt(Encrypt(s, k), k) == s.
std::string Decrypt(std::string_view scrambled, std::uint16_t key);

// Streaming forms: transform `bytes` in place starting from `state` (the key
// for the first block) and return the state for the next block, so a text
// split into blocks gives the same bytes as one call on the whole.
std::uint16_t EncryptInPlace(std::span<char> bytes, std::uint16_t state);
std::uint16_t DecryptInPlace(std::span<char> bytes, std::uint16_t state);

}  // namespace kwx
