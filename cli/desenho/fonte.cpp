#include "fonte.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

// stb_truetype reads the font straight from the mapped file and touches only
// the tables and glyphs it needs: a fraction of the memory and start-up of a
// general font engine, for the few glyphs of a legend.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace kwx::cli {

namespace {

const char* arquivo(unsigned style) {
  switch (style & (fsBold | fsItalic)) {
    case fsBold:
      return "DejaVuSans-Bold.ttf";
    case fsItalic:
      return "DejaVuSans-Oblique.ttf";
    case fsBold | fsItalic:
      return "DejaVuSans-BoldOblique.ttf";
    default:
      return "DejaVuSans.ttf";
  }
}

// The font of a style, mapped from its file once for the process and kept:
// stb_truetype only reads it, so every thread shares it.
const stbtt_fontinfo& fonteDe(unsigned style) {
  static std::mutex m;
  static std::map<unsigned, stbtt_fontinfo> abertas;
  style &= fsBold | fsItalic;
  std::lock_guard lock(m);
  if (auto it = abertas.find(style); it != abertas.end()) return it->second;
  const std::string path = std::string(KWX_FONT_DIR) + '/' + arquivo(style);
  const auto falha = [&](const std::string& why) {
    return FonteIndisponivel("cannot read the legend font " + path + ": " + why +
                             " (Debian package fonts-dejavu-core)");
  };
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw falha(std::strerror(errno));
  struct stat st {};
  void* bytes = fstat(fd, &st) == 0 && st.st_size > 0
                    ? mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                    : MAP_FAILED;
  const int err = errno;
  close(fd);
  if (bytes == MAP_FAILED) throw falha(st.st_size > 0 ? std::strerror(err) : "empty file");
  // A legend reads a few scattered tables and glyphs: map only the pages read.
  madvise(bytes, std::size_t(st.st_size), MADV_RANDOM);
  stbtt_fontinfo info;
  const auto* data = static_cast<const unsigned char*>(bytes);
  if (!stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
    munmap(bytes, std::size_t(st.st_size));
    throw falha("not a TrueType font");
  }
  return abertas.emplace(style, info).first->second;
}

int pixels(const Font& f) { return std::max(1, int(std::lround(f.size * 96.0 / 72.0))); }

// A vertical metric of `units` font units in whole pixels, rounded as Qt
// rounds it: first to 1/64 pixel as FreeType scales it, then half up (19.49
// pixels are 19.5, then 20).
int linha(const stbtt_fontinfo& info, int units, int px) {
  const int em = ttUSHORT(info.data + info.head + 18);
  const std::int64_t scale = ((std::int64_t(px) * 64 << 16) + em / 2) / em;
  const std::int64_t sixtyFourths = (units * scale + 0x8000) >> 16;
  return int((sixtyFourths + 32) >> 6);
}

// One UTF-8 character from `s`, consumed; U+FFFD for a byte that starts none.
char32_t proximo(std::string_view& s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  const int n = c < 0x80                ? 0
                : c >= 0xC2 && c < 0xE0 ? 1
                : c >= 0xE0 && c < 0xF0 ? 2
                : c >= 0xF0 && c < 0xF5 ? 3
                                        : -1;
  if (n < 0 || s.size() <= std::size_t(n)) {
    s.remove_prefix(1);
    return n == 0 ? c : U'\uFFFD';
  }
  char32_t cp = n == 0 ? c : c & (0x3F >> n);
  for (int i = 1; i <= n; ++i) {
    if ((b(std::size_t(i)) & 0xC0) != 0x80) {
      s.remove_prefix(1);
      return U'\uFFFD';
    }
    cp = cp << 6 | (b(std::size_t(i)) & 0x3F);
  }
  s.remove_prefix(std::size_t(n) + 1);
  return cp;
}

// The glyphs the calling thread rendered, by style, size and character.
class Glifos {
 public:
  const Glifo& glifo(const Font& f, char32_t cp, double& advance) {
    const auto key = std::tuple(f.style & (fsBold | fsItalic), pixels(f), cp);
    auto it = glifos_.find(key);
    if (it == glifos_.end()) it = glifos_.emplace(key, desenha(f, cp)).first;
    advance = it->second.advance;
    return it->second.glifo;
  }

 private:
  struct Entrada {
    Glifo glifo;
    double advance = 0;
  };
  static Entrada desenha(const Font& f, char32_t cp) {
    const stbtt_fontinfo& info = fonteDe(f.style);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, float(pixels(f)));
    const int glyph = stbtt_FindGlyphIndex(&info, int(cp));
    Entrada e;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    e.advance = double(advance) * double(scale);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    Glifo& g = e.glifo;
    g.left = x0;
    g.top = -y0;
    g.width = std::max(0, x1 - x0);
    g.rows = std::max(0, y1 - y0);
    g.coverage.assign(std::size_t(g.width) * std::size_t(g.rows), 0);
    if (!g.coverage.empty())
      stbtt_MakeGlyphBitmap(&info, g.coverage.data(), g.width, g.rows, g.width, scale, scale, glyph);
    return e;
  }
  std::map<std::tuple<unsigned, int, char32_t>, Entrada> glifos_;
};

Glifos& glifos() {
  thread_local Glifos g;
  return g;
}

}  // namespace

std::vector<Passo> glifos(const Font& font, std::string_view utf8) {
  std::vector<Passo> out;
  double x = 0;
  while (!utf8.empty()) {
    double advance = 0;
    const Glifo& g = glifos().glifo(font, proximo(utf8), advance);
    out.push_back({&g, int(std::lround(x))});
    x += advance;
  }
  return out;
}

Medida mede(const Font& font, std::string_view utf8) {
  const stbtt_fontinfo& info = fonteDe(font.style);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  Medida m;
  m.ascent = linha(info, ascent, pixels(font));
  m.height = m.ascent + linha(info, -descent, pixels(font));
  double x = 0;
  while (!utf8.empty()) {
    double advance = 0;
    glifos().glifo(font, proximo(utf8), advance);
    x += advance;
  }
  m.width = int(std::lround(x));
  return m;
}

}  // namespace kwx::cli
