// Digit strings: keep the digits of a text, pad and repeat texts, and convert
// between a digit character and its value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kwx {

// The value of a character as a digit: its code minus 48 ('0' is 0, '9' is 9,
// 'A' is 17). Defined for every byte.
constexpr int ChInt(char c) noexcept { return static_cast<unsigned char>(c) - 48; }

// The character whose code is v plus 48: "0" to "9" for 0 to 9.
constexpr char IntCh(int v) noexcept { return static_cast<char>(v + 48); }

constexpr bool EhDigito(char c) noexcept { return c >= '0' && c <= '9'; }

// The number a digit string writes, digit by digit in ChInt values (no sign, no
// overflow test: callers pass at most 18 digits).
constexpr std::int64_t Numero(std::string_view digitos) noexcept {
  std::int64_t v = 0;
  for (char c : digitos) v = v * 10 + ChInt(c);
  return v;
}

// The characters of s between "0" and "9", in their order.
std::string SomenteNumeros(std::string_view s);

// The first `limite` digits of s, wherever they stand in it, so a number typed
// with points, dashes and blanks keeps all its digits; empty for limite <= 0.
std::string SomenteNumeros(std::string_view s, std::int32_t limite);

// As SomenteNumeros(s, limite), keeping ASCII letters too, folded to capitals
// (the alphanumeric CNPJ).
std::string SomenteAlfanumericos(std::string_view s, std::int32_t limite);

// The two above into `destino`, replacing its content and reusing its storage.
void SomenteNumeros(std::string_view s, std::int32_t limite, std::string& destino);
void SomenteAlfanumericos(std::string_view s, std::int32_t limite, std::string& destino);

// Allocation-free filter: writes the first destino.size() digits of s into
// destino and returns how many digits s holds in all (which may be more).
std::size_t SomenteNumeros(std::string_view s, std::span<char> destino) noexcept;

// ch repeated (len minus the length of s) times, then s; s unchanged (never
// cut) when it already has len or more characters.
std::string PadL(std::string_view s, char ch, std::uint16_t len);

// s repeated n times.
std::string Repl(std::string_view s, std::uint16_t n);

}  // namespace kwx
