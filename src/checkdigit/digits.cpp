// Digit strings.
#include "checkdigit/digits.h"

namespace kwx {

namespace {

// Only ASCII letters count, so accented and other non-ASCII bytes are dropped by the alphanumeric
// filter.
constexpr bool EhLetra(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Only ASCII lowercase is shifted: 'b' becomes 'B', and anything else is returned as it is.
constexpr char Maiuscula(char c) noexcept { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Keeps the first `limite` characters that `guarda` maps to something other
// than '\0', as mapped.
template <typename Guarda>
void Filtra(std::string_view s, std::int32_t limite, std::string& destino, Guarda guarda) {
  // The output is cleared first, so a reused string never keeps old content, even when the limit
  // is zero or negative.
  destino.clear();
  if (limite <= 0) return;
  const auto max = static_cast<std::size_t>(limite);
  for (char c : s) {
    // Scanning stops once the limit is reached, so the rest of the input is not read.
    if (destino.size() == max) break;
    // A guard result of '\0' means drop, so a guard can never keep a NUL character.
    if (const char g = guarda(c)) destino.push_back(g);
  }
}

}  // namespace

std::string SomenteNumeros(std::string_view s) {
  std::string out;
  // Reserves for the worst case, in which every character is a digit.
  out.reserve(s.size());
  for (char c : s)
    if (EhDigito(c)) out.push_back(c);
  return out;
}

void SomenteNumeros(std::string_view s, std::int32_t limite, std::string& destino) {
  Filtra(s, limite, destino, [](char c) { return EhDigito(c) ? c : '\0'; });
}

void SomenteAlfanumericos(std::string_view s, std::int32_t limite, std::string& destino) {
  // Letters come out upper-cased: "ab-1" gives "AB1".
  Filtra(s, limite, destino, [](char c) { return EhDigito(c) || EhLetra(c) ? Maiuscula(c) : '\0'; });
}

std::string SomenteNumeros(std::string_view s, std::int32_t limite) {
  std::string out;
  SomenteNumeros(s, limite, out);
  return out;
}

std::string SomenteAlfanumericos(std::string_view s, std::int32_t limite) {
  std::string out;
  SomenteAlfanumericos(s, limite, out);
  return out;
}

// Writes at most destino.size() digits but counts all of them. For example, "12a345" into a
// 3-character span writes "123" and returns 5. The caller can compare the count with the span's
// size to tell whether the input was too long.
std::size_t SomenteNumeros(std::string_view s, std::span<char> destino) noexcept {
  std::size_t n = 0;
  for (char c : s) {
    if (!EhDigito(c)) continue;
    if (n < destino.size()) destino[n] = c;
    ++n;
  }
  return n;
}

// Pads on the left only, so PadL("7", '0', 3) gives "007". A string longer than len is returned
// whole, not cut.
std::string PadL(std::string_view s, char ch, std::uint16_t len) {
  std::string out;
  if (s.size() < len) out.assign(len - s.size(), ch);
  out.append(s);
  return out;
}

// Returns n copies of s, so n of 0 gives an empty string.
std::string Repl(std::string_view s, std::uint16_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::uint16_t i = 0; i < n; ++i) out.append(s);
  return out;
}

}  // namespace kwx
