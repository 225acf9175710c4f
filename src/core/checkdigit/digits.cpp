// Digit strings.
#include "checkdigit/digits.h"

#include <algorithm>

namespace kwx {

namespace {

constexpr bool EhLetra(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr char Maiuscula(char c) noexcept { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Keeps the first `limite` characters that `guarda` maps to something other
// than '\0', as mapped.
// A batch run filters every line through here. The prefix that needs no
// change, usually the whole entry, is copied with no dependency from one
// character to the next; past it each character is stored, then kept or
// overwritten, without a branch on it (formatted entries come mixed in).
template <typename Guarda>
void Filtra(std::string_view s, std::int32_t limite, std::string& destino, Guarda guarda) {
  destino.clear();
  if (limite <= 0) return;
  const std::size_t max = std::min(static_cast<std::size_t>(limite), s.size());
  destino.resize(max);
  char* out = destino.data();  // out[max] is the terminator: writable
  std::size_t n = 0;
  auto it = s.begin();
  for (; n < max && *it != '\0' && guarda(*it) == *it; ++it) out[n++] = *it;
  for (; n < max && it != s.end(); ++it) {
    const char g = guarda(*it);
    out[n] = g;
    n += g != '\0';
  }
  destino.resize(n);
}

}  // namespace

std::string SomenteNumeros(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (EhDigito(c)) out.push_back(c);
  return out;
}

void SomenteNumeros(std::string_view s, std::int32_t limite, std::string& destino) {
  Filtra(s, limite, destino, [](char c) { return EhDigito(c) ? c : '\0'; });
}

void SomenteAlfanumericos(std::string_view s, std::int32_t limite, std::string& destino) {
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

std::size_t SomenteNumeros(std::string_view s, std::span<char> destino) noexcept {
  std::size_t n = 0;
  for (char c : s) {
    if (!EhDigito(c)) continue;
    if (n < destino.size()) destino[n] = c;
    ++n;
  }
  return n;
}

std::string PadL(std::string_view s, char ch, std::uint16_t len) {
  std::string out;
  if (s.size() < len) out.assign(len - s.size(), ch);
  out.append(s);
  return out;
}

std::string Repl(std::string_view s, std::uint16_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::uint16_t i = 0; i < n; ++i) out.append(s);
  return out;
}

}  // namespace kwx
