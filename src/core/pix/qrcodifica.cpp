// QR Code symbols in byte mode (ISO/IEC 18004:2015): the data codewords,
// their Reed-Solomon blocks interleaved, the modules placed around the
// function patterns, and the mask with the lowest penalty.
//
// The modules equal those libqrencode 4.1 draws for the same bytes and level,
// so symbols drawn before and after the change stay the same: where its mask
// penalty reads the standard's rules in its own way, this encoder does too
// (see Penalidade).
#include "pix/qrcodifica.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace kwx {

namespace {

constexpr int kVersoes = 40;
constexpr int kLadoMaximo = 17 + 4 * kVersoes;
constexpr int kPalavrasMaximas = 3706;  // codewords of version 40

// Error-correction codewords per block, then the number of blocks, by level
// (L, M, Q, H) and version (ISO/IEC 18004:2015, Table 9). Index 0 is unused.
constexpr std::array<std::array<std::uint8_t, kVersoes + 1>, 4> kCorrecaoPorBloco{{
    {0,                                        // L
     7,  10, 15, 20, 26, 18, 20, 24, 30, 18,   // 1
     20, 24, 26, 30, 22, 24, 28, 30, 28, 28,   // 11
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30,   // 21
     30, 30, 30, 30, 30, 30, 30, 30, 30, 30},  // 31
    {0,                                        // M
     10, 16, 26, 18, 24, 16, 18, 22, 22, 26,   // 1
     30, 22, 22, 24, 24, 28, 28, 26, 26, 26,   // 11
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28,   // 21
     28, 28, 28, 28, 28, 28, 28, 28, 28, 28},  // 31
    {0,                                        // Q
     13, 22, 18, 26, 18, 24, 18, 22, 20, 24,   // 1
     28, 26, 24, 20, 30, 24, 28, 28, 26, 30,   // 11
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30,   // 21
     30, 30, 30, 30, 30, 30, 30, 30, 30, 30},  // 31
    {0,                                        // H
     17, 28, 22, 16, 22, 28, 26, 26, 24, 28,   // 1
     24, 28, 22, 24, 24, 30, 28, 28, 26, 28,   // 11
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30,   // 21
     30, 30, 30, 30, 30, 30, 30, 30, 30, 30},  // 31
}};
constexpr std::array<std::array<std::uint8_t, kVersoes + 1>, 4> kBlocos{{
    {0,                                        // L
     1,  1,  1,  1,  1,  2,  2,  2,  2,  4,    // 1
     4,  4,  4,  4,  6,  6,  6,  6,  7,  8,    // 11
     8,  9,  9,  10, 12, 12, 12, 13, 14, 15,   // 21
     16, 17, 18, 19, 19, 20, 21, 22, 24, 25},  // 31
    {0,                                        // M
     1,  1,  1,  2,  2,  4,  4,  4,  5,  5,    // 1
     5,  8,  9,  9,  10, 10, 11, 13, 14, 16,   // 11
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29,   // 21
     31, 33, 35, 37, 38, 40, 43, 45, 47, 49},  // 31
    {0,                                        // Q
     1,  1,  2,  2,  4,  4,  6,  6,  8,  8,    // 1
     8,  10, 12, 16, 12, 17, 16, 18, 21, 20,   // 11
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40,   // 21
     43, 45, 48, 51, 53, 56, 59, 62, 65, 68},  // 31
    {0,                                        // H
     1,  1,  2,  4,  4,  4,  5,  6,  8,  8,    // 1
     11, 11, 16, 16, 18, 16, 19, 21, 25, 25,   // 11
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48,   // 21
     51, 54, 57, 60, 63, 66, 70, 74, 77, 81},  // 31
}};

// Alignment pattern centres of a version, on both axes (Annex E).
struct Alinhamentos {
  int n = 0;
  std::array<int, 7> centro{};
};

constexpr Alinhamentos AlinhamentosDe(int versao) {
  Alinhamentos a;
  if (versao == 1) return a;
  a.n = versao / 7 + 2;
  // Evenly spaced back from the last, rounded up to even; version 32 is the
  // one exception of the standard's table.
  const int passo = versao == 32 ? 26 : (versao * 4 + a.n * 2 + 1) / (a.n * 2 - 2) * 2;
  a.centro[0] = 6;
  for (int i = a.n - 1, c = 17 + 4 * versao - 7; i >= 1; --i, c -= passo) a.centro[std::size_t(i)] = c;
  return a;
}

// Modules left for codewords once the function patterns are placed.
constexpr int ModulosDeDados(int versao) {
  int n = (16 * versao + 128) * versao + 64;
  if (versao >= 2) {
    const int alinhamentos = versao / 7 + 2;
    n -= (25 * alinhamentos - 10) * alinhamentos - 55;
    if (versao >= 7) n -= 36;
  }
  return n;
}
static_assert(ModulosDeDados(kVersoes) / 8 == kPalavrasMaximas);

constexpr int PalavrasDeDados(int versao, int nivel) {
  return ModulosDeDados(versao) / 8 - kCorrecaoPorBloco[std::size_t(nivel)][std::size_t(versao)] *
                                          kBlocos[std::size_t(nivel)][std::size_t(versao)];
}

// Bits of the character count in byte mode.
constexpr int BitsDaContagem(int versao) { return versao <= 9 ? 8 : 16; }

// GF(256) over x^8 + x^4 + x^3 + x^2 + 1, with exp doubled so that a sum of
// two logarithms needs no reduction.
struct Galois {
  std::array<std::uint8_t, 512> exp{};
  std::array<std::uint8_t, 256> log{};
};

constexpr Galois kGf = [] {
  Galois g;
  int x = 1;
  for (int i = 0; i < 255; ++i) {
    g.exp[std::size_t(i)] = g.exp[std::size_t(i + 255)] = std::uint8_t(x);
    g.log[std::size_t(x)] = std::uint8_t(i);
    x <<= 1;
    if (x & 0x100) x ^= 0x11d;
  }
  return g;
}();

constexpr std::uint8_t Multiplica(std::uint8_t a, std::uint8_t b) {
  return a == 0 || b == 0 ? 0 : kGf.exp[std::size_t(kGf.log[a] + kGf.log[b])];
}

// The generator polynomial of each degree, (x - a^0)(x - a^1)...(x - a^(n-1)),
// as the logarithms of its coefficients below the leading 1, highest first.
constexpr int kGrauMaximo = 30;
using Gerador = std::array<std::uint8_t, kGrauMaximo>;

constexpr std::array<Gerador, kGrauMaximo + 1> kGeradores = [] {
  std::array<Gerador, kGrauMaximo + 1> todos{};
  for (int grau = 1; grau <= kGrauMaximo; ++grau) {
    std::array<std::uint8_t, kGrauMaximo> c{};
    c[std::size_t(grau - 1)] = 1;
    std::uint8_t raiz = 1;
    for (int i = 0; i < grau; ++i) {
      for (int j = 0; j < grau; ++j) {
        c[std::size_t(j)] = Multiplica(c[std::size_t(j)], raiz);
        if (j + 1 < grau) c[std::size_t(j)] ^= c[std::size_t(j + 1)];
      }
      raiz = Multiplica(raiz, 2);
    }
    // Every coefficient of these polynomials is non-zero, so each has a logarithm.
    for (int j = 0; j < grau; ++j) todos[std::size_t(grau)][std::size_t(j)] = kGf.log[c[std::size_t(j)]];
  }
  return todos;
}();

// The remainder of dados * x^grau divided by the generator of that degree.
void CorrecaoDoBloco(const std::uint8_t* dados, int n, int grau, std::uint8_t* resto) {
  const Gerador& g = kGeradores[std::size_t(grau)];
  std::fill(resto, resto + grau, std::uint8_t(0));
  for (int i = 0; i < n; ++i) {
    const std::uint8_t fator = dados[i] ^ resto[0];
    std::copy(resto + 1, resto + grau, resto);
    resto[grau - 1] = 0;
    if (fator == 0) continue;
    const int log = kGf.log[fator];
    for (int j = 0; j < grau; ++j) resto[j] ^= kGf.exp[std::size_t(log + g[std::size_t(j)])];
  }
}

// The codewords in the order they are placed: the text in byte mode padded
// to the data capacity, split in blocks, each followed by its correction, the
// blocks read column by column (data first, then correction).
int Palavras(std::string_view texto, int versao, int nivel, std::uint8_t* saida) {
  const int capacidade = PalavrasDeDados(versao, nivel);
  std::array<std::uint8_t, kPalavrasMaximas> dados;
  int n = 0;
  std::uint32_t acumulado = 0;
  int bits = 0;
  const auto poe = [&](std::uint32_t valor, int largura) {
    acumulado = acumulado << largura | valor;
    for (bits += largura; bits >= 8; bits -= 8)
      dados[std::size_t(n++)] = std::uint8_t(acumulado >> (bits - 8));
  };
  poe(0b0100, 4);
  poe(std::uint32_t(texto.size()), BitsDaContagem(versao));
  for (const char c : texto) poe(std::uint8_t(c), 8);
  // The header is 12 or 20 bits, so 4 bits are left over: with the 4-bit
  // terminator they make a whole codeword, which the capacity always holds.
  poe(0, 4);
  for (int i = 0; n < capacidade; ++i) dados[std::size_t(n++)] = i % 2 ? 0x11 : 0xec;

  const int blocos = kBlocos[std::size_t(nivel)][std::size_t(versao)];
  const int grau = kCorrecaoPorBloco[std::size_t(nivel)][std::size_t(versao)];
  const int total = ModulosDeDados(versao) / 8;
  const int curtos = blocos - total % blocos;  // the first blocks hold one data codeword less
  const int dadosCurtos = total / blocos - grau;
  std::array<std::uint8_t, kGrauMaximo> correcao;
  for (int b = 0, inicio = 0; b < blocos; ++b) {
    const int tamanho = dadosCurtos + (b >= curtos);
    for (int i = 0; i < tamanho; ++i) {
      const int coluna = i < dadosCurtos ? i * blocos + b : dadosCurtos * blocos + b - curtos;
      saida[coluna] = dados[std::size_t(inicio + i)];
    }
    CorrecaoDoBloco(&dados[std::size_t(inicio)], tamanho, grau, correcao.data());
    for (int j = 0; j < grau; ++j) saida[capacidade + j * blocos + b] = correcao[std::size_t(j)];
    inicio += tamanho;
  }
  return total;
}

// A module of the frame: bit 0 its colour, kFuncao when it belongs to a
// function pattern (no data there, and the mask leaves it alone).
constexpr std::uint8_t kFuncao = 0x80;

// The format information (level and mask, BCH coded) and the version
// information, as they are written in the symbol (7.9 and 7.10).
constexpr std::uint32_t BitsDoFormato(int nivel, int mascara) {
  constexpr std::array<std::uint32_t, 4> kNivel{1, 0, 3, 2};  // L M Q H
  const std::uint32_t dados = kNivel[std::size_t(nivel)] << 3 | std::uint32_t(mascara);
  std::uint32_t resto = dados;
  for (int i = 0; i < 10; ++i) resto = resto << 1 ^ (resto >> 9) * 0x537;
  return (dados << 10 | resto) ^ 0x5412;
}

constexpr std::uint32_t BitsDaVersao(int versao) {
  std::uint32_t resto = std::uint32_t(versao);
  for (int i = 0; i < 12; ++i) resto = resto << 1 ^ (resto >> 11) * 0x1f25;
  return std::uint32_t(versao) << 12 | resto;
}

// Both copies of the format information, least significant bit first, as
// poe(x, y, dark).
template <class Poe>
void EscreveFormato(int lado, std::uint32_t bits, Poe poe) {
  for (int i = 0; i < 8; ++i, bits >>= 1) {
    poe(lado - 1 - i, 8, bits & 1);
    poe(8, i < 6 ? i : i + 1, bits & 1);
  }
  for (int i = 0; i < 7; ++i, bits >>= 1) {
    poe(8, lado - 7 + i, bits & 1);
    poe(i == 0 ? 7 : 6 - i, 8, bits & 1);
  }
}

// Finders with their separators, the format areas (light until the mask is
// chosen), timing, alignment patterns, version information and the dark
// module, each marked kFuncao.
void PoeFuncoes(std::uint8_t* q, int lado, int versao) {
  const auto poe = [&](int x, int y, bool escuro) { q[y * lado + x] = kFuncao | std::uint8_t(escuro); };
  for (const auto [cx, cy] : {std::array{3, 3}, std::array{lado - 4, 3}, std::array{3, lado - 4}})
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const int x = cx + dx, y = cy + dy, d = std::max(std::abs(dx), std::abs(dy));
        if (x >= 0 && x < lado && y >= 0 && y < lado) poe(x, y, d != 2 && d != 4);
      }
  for (int i = 0; i <= 8; ++i) poe(8, i, false), poe(i, 8, false);
  for (int i = 0; i < 8; ++i) poe(lado - 1 - i, 8, false), poe(8, lado - 1 - i, false);
  for (int i = 8; i < lado - 8; ++i) poe(i, 6, i % 2 == 0), poe(6, i, i % 2 == 0);
  const Alinhamentos a = AlinhamentosDe(versao);
  for (int i = 0; i < a.n; ++i)
    for (int j = 0; j < a.n; ++j) {
      if ((i == 0 && (j == 0 || j == a.n - 1)) || (j == 0 && i == a.n - 1)) continue;  // the finders
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          poe(a.centro[std::size_t(i)] + dx, a.centro[std::size_t(j)] + dy,
              std::max(std::abs(dx), std::abs(dy)) != 1);
    }
  if (versao >= 7) {
    std::uint32_t bits = BitsDaVersao(versao);
    for (int i = 0; i < 18; ++i, bits >>= 1) {
      const int a1 = lado - 11 + i % 3, b1 = i / 3;
      poe(a1, b1, bits & 1);
      poe(b1, a1, bits & 1);
    }
  }
  poe(8, lado - 8, true);
}

// The codewords' bits, most significant first, in two-module columns from the
// bottom right, up and down in turn, around the function patterns; the
// remainder modules stay light.
void PoeDados(std::uint8_t* q, int lado, const std::uint8_t* palavras, int n) {
  const int bits = n * 8;
  int i = 0;
  for (int direita = lado - 1; direita >= 1; direita -= 2) {
    if (direita == 6) direita = 5;  // the vertical timing pattern
    const bool sobe = ((direita + 1) & 2) == 0;
    for (int k = 0; k < lado; ++k) {
      const int y = sobe ? lado - 1 - k : k;
      for (int x = direita; x > direita - 2; --x) {
        std::uint8_t& m = q[y * lado + x];
        if (m & kFuncao) continue;
        if (i < bits) m = (palavras[i >> 3] >> (7 - (i & 7))) & 1;
        ++i;
      }
    }
  }
}

// The eight masks over a 12 x 12 tile, which each repeats: true where a data
// module is inverted (row i, column j).
constexpr bool Inverte(int mascara, int i, int j) {
  const int p = i * j;
  switch (mascara) {
    case 0:
      return (i + j) % 2 == 0;
    case 1:
      return i % 2 == 0;
    case 2:
      return j % 3 == 0;
    case 3:
      return (i + j) % 3 == 0;
    case 4:
      return (i / 2 + j / 3) % 2 == 0;
    case 5:
      return p % 2 + p % 3 == 0;
    case 6:
      return (p % 2 + p % 3) % 2 == 0;
    default:
      return ((i + j) % 2 + p % 3) % 2 == 0;
  }
}

// A row or column of the symbol, one bit per module (bit x for module x),
// in the fewest 64-bit words that hold the side. Shifts fill with light.
constexpr int kPalavrasDaLinha = (kLadoMaximo + 63) / 64;
using Palavras64 = std::array<std::uint64_t, kPalavrasDaLinha>;

template <int N>
struct Linha {
  std::array<std::uint64_t, N> p{};

  static Linha De(const Palavras64& bits) {
    Linha l;
    std::copy_n(bits.begin(), N, l.p.begin());
    return l;
  }
  friend Linha operator&(Linha a, const Linha& b) {
    for (int i = 0; i < N; ++i) a.p[std::size_t(i)] &= b.p[std::size_t(i)];
    return a;
  }
  friend Linha operator|(Linha a, const Linha& b) {
    for (int i = 0; i < N; ++i) a.p[std::size_t(i)] |= b.p[std::size_t(i)];
    return a;
  }
  friend Linha operator^(Linha a, const Linha& b) {
    for (int i = 0; i < N; ++i) a.p[std::size_t(i)] ^= b.p[std::size_t(i)];
    return a;
  }
  friend Linha operator~(Linha a) {
    for (auto& w : a.p) w = ~w;
    return a;
  }
  // Module x + n at x.
  friend Linha operator>>(const Linha& a, int n) {
    Linha r;
    const int palavras = n / 64, bits = n % 64;
    for (int i = 0; i + palavras < N; ++i) {
      const int j = i + palavras;
      r.p[std::size_t(i)] = a.p[std::size_t(j)] >> bits;
      if (bits && j + 1 < N) r.p[std::size_t(i)] |= a.p[std::size_t(j + 1)] << (64 - bits);
    }
    return r;
  }
  // Module x - n at x.
  friend Linha operator<<(const Linha& a, int n) {
    Linha r;
    const int palavras = n / 64, bits = n % 64;
    for (int i = palavras; i < N; ++i) {
      const int j = i - palavras;
      r.p[std::size_t(i)] = a.p[std::size_t(j)] << bits;
      if (bits && j > 0) r.p[std::size_t(i)] |= a.p[std::size_t(j - 1)] >> (64 - bits);
    }
    return r;
  }
  int Conta() const {
    int n = 0;
    for (const auto w : p) n += std::popcount(w);
    return n;
  }
  bool Vazia() const {
    return std::all_of(p.begin(), p.end(), [](std::uint64_t w) { return w == 0; });
  }
  void Escurece(int x) { p[std::size_t(x / 64)] |= std::uint64_t(1) << (x % 64); }
};

// Rules 1 and 3 on one row or column, as libqrencode counts them; `pares`
// holds the bits 0 to side - 2.
//
// Rule 1: 3 + (n - 5) for each run of n >= 5 modules of one colour. Rule 3:
// 40 for each dark run of 3k modules with, on each side, exactly k light then
// k dark modules (1:1:3:1:1 at any scale k), when the 4k modules before it or
// the 4k after it are light. libqrencode reads the line's ends as light: a
// pattern nearer an end than 4k with only light modules between counts too.
template <int N>
int PenalidadeDaLinha(const Linha<N>& escuro, const Linha<N>& pares) {
  const Linha<N> iguais = ~(escuro ^ (escuro >> 1)) & pares;
  const Linha<N> cinco = iguais & (iguais >> 1) & (iguais >> 2) & (iguais >> 3);  // runs of 5 start here
  int p = cinco.Conta() + 2 * (cinco & ~(cinco << 1)).Conta();
  // Bit x of each window is set when its modules, counted from x, hold
  // dark: all of the next k and 3k, any of the next k, 4k, or the 4k before.
  Linha<N> todosK = ~Linha<N>{}, todos3K = ~Linha<N>{}, algumK, algum4K, antes4K;
  for (int k = 1;; ++k) {
    for (int i = 3 * k - 3; i < 3 * k; ++i) todos3K = todos3K & (escuro >> i);
    if (todos3K.Vazia()) return p;
    todosK = todosK & (escuro >> (k - 1));
    algumK = algumK | (escuro >> (k - 1));
    for (int i = 4 * k - 4; i < 4 * k; ++i)
      algum4K = algum4K | (escuro >> i), antes4K = antes4K | (escuro << (i + 1));
    const Linha<N> achados = todosK & ~(escuro << 1) & ~(algumK >> k) & (todos3K >> 2 * k) &
                             ~(algumK >> 5 * k) & (todosK >> 6 * k) & ~(escuro >> 7 * k) &
                             (~antes4K | ~(algum4K >> 7 * k));
    if (!achados.Vazia()) p += 40 * achados.Conta();
  }
}

// The mask penalty as libqrencode counts it: rules 1 and 3 on every row and
// column, rule 2 (3 for each 2 x 2 square of one colour) and rule 4 (10 for
// each full 5 % that the share of dark modules, rounded to a whole per cent,
// lies away from 50 %).
template <int N>
int Penalidade(const Linha<N>* linhas, const Linha<N>* colunas, int lado, int limite) {
  Linha<N> pares;
  for (int x = 0; x < lado - 1; ++x) pares.Escurece(x);
  int escuros = 0;
  for (int y = 0; y < lado; ++y) escuros += linhas[y].Conta();
  const int total = lado * lado;
  int p = std::abs((200 * escuros + total) / total / 2 - 50) / 5 * 10;
  for (int y = 0; y < lado && p < limite; ++y) {
    p += PenalidadeDaLinha(linhas[y], pares) + PenalidadeDaLinha(colunas[y], pares);
    if (y == 0) continue;
    const Linha<N>& a = linhas[y - 1];
    const Linha<N> vertical = ~(a ^ linhas[y]), horizontal = ~(a ^ (a >> 1));
    p += 3 * (vertical & (vertical >> 1) & horizontal & pares).Conta();
  }
  return p;
}

// The masks' inverted modules along a row (by row % 12) and along a column
// (by column % 12), for the widest symbol.
constexpr auto Padroes(bool deLinha) {
  std::array<std::array<Palavras64, 12>, 8> t{};
  for (int m = 0; m < 8; ++m)
    for (int a = 0; a < 12; ++a)
      for (int b = 0; b < kLadoMaximo; ++b)
        if (deLinha ? Inverte(m, a, b % 12) : Inverte(m, b % 12, a))
          t[std::size_t(m)][std::size_t(a)][std::size_t(b / 64)] |= std::uint64_t(1) << (b % 64);
  return t;
}
constexpr auto kPadroesDeLinha = Padroes(true);
constexpr auto kPadroesDeColuna = Padroes(false);

// The first mask of the lowest penalty. Each is tried on the frame as bits,
// by rows and by columns, with its format information.
template <int N>
int EscolheMascara(const std::uint8_t* q, int lado, int nivel) {
  std::array<Linha<N>, kLadoMaximo> base, livre, baseColuna, livreColuna, linhas, colunas;
  for (int y = 0; y < lado; ++y)
    for (int x = 0; x < lado; ++x) {
      const std::uint8_t m = q[y * lado + x];
      if (m & 1) base[std::size_t(y)].Escurece(x), baseColuna[std::size_t(x)].Escurece(y);
      if (!(m & kFuncao)) livre[std::size_t(y)].Escurece(x), livreColuna[std::size_t(x)].Escurece(y);
    }
  int melhor = 0, menor = std::numeric_limits<int>::max();
  for (int mascara = 0; mascara < 8; ++mascara) {
    for (std::size_t i = 0; i < std::size_t(lado); ++i) {
      linhas[i] = base[i] ^ (Linha<N>::De(kPadroesDeLinha[std::size_t(mascara)][i % 12]) & livre[i]);
      colunas[i] =
          baseColuna[i] ^ (Linha<N>::De(kPadroesDeColuna[std::size_t(mascara)][i % 12]) & livreColuna[i]);
    }
    EscreveFormato(lado, BitsDoFormato(nivel, mascara), [&](int x, int y, bool escuro) {
      if (escuro) linhas[std::size_t(y)].Escurece(x), colunas[std::size_t(x)].Escurece(y);
    });
    const int p = Penalidade(linhas.data(), colunas.data(), lado, menor);
    if (p < menor) menor = p, melhor = mascara;
  }
  return melhor;
}

int EscolheMascara(const std::uint8_t* q, int lado, int nivel) {
  if (lado <= 64) return EscolheMascara<1>(q, lado, nivel);
  if (lado <= 128) return EscolheMascara<2>(q, lado, nivel);
  return EscolheMascara<3>(q, lado, nivel);
}

// The frame with `mascara` applied in place, modules 0 or 1.
void AplicaMascara(std::uint8_t* q, int lado, int nivel, int mascara) {
  for (int y = 0, k = 0; y < lado; ++y) {
    const Palavras64& padrao = kPadroesDeLinha[std::size_t(mascara)][std::size_t(y % 12)];
    for (int x = 0; x < lado; ++x, ++k)
      q[k] = (q[k] & 1) ^ (!(q[k] & kFuncao) && (padrao[std::size_t(x / 64)] >> (x % 64) & 1));
  }
  EscreveFormato(lado, BitsDoFormato(nivel, mascara),
                 [&](int x, int y, bool escuro) { q[y * lado + x] = escuro; });
}

int VersaoMinima(std::size_t bytes, int nivel) {
  for (int v = 1; v <= kVersoes; ++v)
    if (4 + BitsDaContagem(v) + 8 * bytes <= std::size_t(PalavrasDeDados(v, nivel)) * 8) return v;
  return 0;
}

}  // namespace

QrCodificado CodificaQr(std::string_view texto, NivelQr nivelQr) {
  QrCodificado r;
  if (texto.empty()) {
    r.motivo = "there is no text to encode";
    return r;
  }
  const int nivel = int(nivelQr);
  const int versao = VersaoMinima(texto.size(), nivel);
  if (versao == 0) {
    r.motivo = "the text is too long for a QR Code (" + std::to_string(texto.size()) +
               " bytes; version 40 holds fewer at this level)";
    return r;
  }
  std::array<std::uint8_t, kPalavrasMaximas> palavras;
  const int n = Palavras(texto, versao, nivel, palavras.data());

  const int lado = 17 + 4 * versao;
  r.matriz.lado = lado;
  r.matriz.modulos.assign(std::size_t(lado * lado), 0);
  std::uint8_t* quadro = r.matriz.modulos.data();
  PoeFuncoes(quadro, lado, versao);
  PoeDados(quadro, lado, palavras.data(), n);

  AplicaMascara(quadro, lado, nivel, EscolheMascara(quadro, lado, nivel));
  return r;
}

}  // namespace kwx
