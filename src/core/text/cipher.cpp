// The scrambler runs a 16-bit state through the text: each byte is XORed with
// the state's high byte, then the state advances on the plain byte. Both
// directions feed the plain byte, so their states run in step.
#include "text/cipher.h"

namespace kwx {
namespace {

constexpr std::uint16_t kMultiplier = 33493;
constexpr std::uint16_t kIncrement = 80373 % 65536;  // all arithmetic is modulo 65536

enum class Direction { kEncrypt, kDecrypt };

template <Direction direction>
std::uint16_t transform(std::span<char> bytes, std::uint16_t k) {
  for (char& c : bytes) {
    const auto in = static_cast<unsigned char>(c);
    const auto out = static_cast<unsigned char>(in ^ (k >> 8));
    c = static_cast<char>(out);
    const unsigned plain = direction == Direction::kEncrypt ? in : out;
    k = static_cast<std::uint16_t>((std::uint16_t(k + plain) * unsigned(kMultiplier) + kIncrement) & 0xFFFF);
  }
  return k;
}

}  // namespace

std::uint16_t EncryptInPlace(std::span<char> bytes, std::uint16_t state) {
  return transform<Direction::kEncrypt>(bytes, state);
}

std::uint16_t DecryptInPlace(std::span<char> bytes, std::uint16_t state) {
  return transform<Direction::kDecrypt>(bytes, state);
}

std::string Encrypt(std::string_view plain, std::uint16_t key) {
  std::string out(plain);
  EncryptInPlace(out, key);
  return out;
}

std::string Decrypt(std::string_view scrambled, std::uint16_t key) {
  std::string out(scrambled);
  DecryptInPlace(out, key);
  return out;
}

}  // namespace kwx
