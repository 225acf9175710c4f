// Pix payloads: any text is read without a crash and gives a reason exactly
// when it is invalid, and a valid one holds no id twice and no control
// character or broken UTF-8; any fields either are refused with a reason or
// give a payload that reads back valid with the same fields, and that payload
// with a field repeated or a control character put into a value is invalid.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "pix/pix.h"

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// The id-length-value fields of `s`; false when they do not parse.
bool separa(std::string_view s, Campos& out) {
  out.clear();
  while (!s.empty()) {
    if (s.size() < 4 || !kwx::fuzz::allDigits(s.substr(0, 4))) return false;
    const size_t n = size_t((s[2] - '0') * 10 + (s[3] - '0'));
    if (n > s.size() - 4) return false;
    out.emplace_back(std::string(s.substr(0, 2)), std::string(s.substr(4, n)));
    s.remove_prefix(4 + n);
  }
  return true;
}

bool idsUnicos(const Campos& campos) {
  for (size_t i = 0; i < campos.size(); ++i)
    for (size_t k = i + 1; k < campos.size(); ++k)
      if (campos[i].first == campos[k].first) return false;
  return true;
}

// Well-formed UTF-8 (shortest forms, no surrogates, up to U+10FFFF) without
// C0, DEL or C1.
bool textoLimpo(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned c = b(i);
    const size_t n = c < 0x80                ? 1
                     : c >= 0xC2 && c < 0xE0 ? 2
                     : c >= 0xE0 && c < 0xF0 ? 3
                     : c >= 0xF0 && c < 0xF5 ? 4
                                             : 0;
    if (n == 0 || i + n > s.size()) return false;
    unsigned cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      if ((b(i + k) & 0xC0) != 0x80) return false;
      cp = cp << 6 | (b(i + k) & 0x3F);
    }
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) ||
        (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;
    i += n;
  }
  return true;
}

// The fields written again, with field 63 and their CRC last.
std::string junta(const Campos& campos) {
  std::string p;
  char buf[8];
  for (const auto& [id, valor] : campos) {
    if (id == "63") continue;
    std::snprintf(buf, sizeof buf, "%02zu", valor.size() % 100);
    p += id + buf + valor;
  }
  p += "6304";
  std::snprintf(buf, sizeof buf, "%04X", unsigned(kwx::Crc16Pix(p)));
  return p + buf;
}

void confereLido(std::string_view payload) {
  const kwx::PixLido l = kwx::LePix(payload);
  KWX_FUZZ_CHECK(l.valido == l.motivo.empty());
  if (!l.valido) return;
  Campos topo, dentro;
  KWX_FUZZ_CHECK(textoLimpo(payload) && separa(payload, topo) && idsUnicos(topo));
  for (const auto& [id, valor] : topo)
    if (id == "26" || id == "62") KWX_FUZZ_CHECK(separa(valor, dentro) && idsUnicos(dentro));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  if (in.ConsumeBool()) {
    confereLido(in.ConsumeRemainingBytesAsString());
    return 0;
  }
  kwx::CamposPix c;
  (in.ConsumeBool() ? c.chave : c.url) = in.ConsumeRandomLengthString(80);
  c.nome = in.ConsumeRandomLengthString(40);
  c.cidade = in.ConsumeRandomLengthString(20);
  c.descricao = in.ConsumeRandomLengthString(40);
  if (in.ConsumeBool()) c.txid = in.ConsumeRandomLengthString(30);
  if (in.ConsumeBool()) c.cep = in.ConsumeRandomLengthString(10);
  if (in.ConsumeBool()) c.centavos = in.ConsumeIntegral<std::int64_t>();
  c.unico = in.ConsumeBool();
  const kwx::PixGerado g = kwx::GeraPix(c);
  KWX_FUZZ_CHECK(g.payload.empty() != g.motivo.empty());
  if (g.payload.empty()) return 0;
  const kwx::PixLido l = kwx::LePix(g.payload);
  KWX_FUZZ_CHECK(l.valido);
  KWX_FUZZ_CHECK(l.campos.chave == c.chave && l.campos.url == c.url && l.campos.txid == c.txid);
  KWX_FUZZ_CHECK(l.campos.nome == kwx::NormalizaTextoPix(c.nome) && l.campos.cep == c.cep);
  KWX_FUZZ_CHECK(l.campos.unico == c.unico && l.valor.empty() == !c.centavos);

  // The valid payload with one of its fields repeated (inside 26 or 62 too),
  // or a control character put into one of its values, and its CRC made
  // right again: never valid.
  Campos campos;
  KWX_FUZZ_CHECK(separa(g.payload, campos));
  const size_t i = in.ConsumeIntegralInRange<size_t>(0, campos.size() - 2);  // not the CRC
  std::string& valor = campos[i].second;
  Campos dentro;
  if (!in.ConsumeBool()) {
    static constexpr std::string_view kControles[] = {"\x1b", "\r",       "\n",   std::string_view("\0", 1),
                                                      "\x7f", "\xc2\x9b", "\xe3", "\xc3"};
    valor.insert(in.ConsumeIntegralInRange<size_t>(0, valor.size()),
                 kControles[in.ConsumeIntegralInRange<size_t>(0, std::size(kControles) - 1)]);
  } else if ((campos[i].first == "26" || campos[i].first == "62") && in.ConsumeBool() &&
             separa(valor, dentro)) {
    dentro.push_back(dentro[in.ConsumeIntegralInRange<size_t>(0, dentro.size() - 1)]);
    valor = junta(dentro);
    valor.resize(valor.size() - 8);  // without the CRC junta adds
  } else {
    const Campos::value_type repetido = campos[i];
    campos.insert(campos.begin() + long(in.ConsumeIntegralInRange<size_t>(0, campos.size() - 1)), repetido);
  }
  for (const auto& campo : campos)
    if (campo.second.size() > 99) return 0;
  const std::string mudado = junta(campos);
  const kwx::PixLido m = kwx::LePix(mudado);
  KWX_FUZZ_CHECK(!m.valido && !m.motivo.empty());
  confereLido(mudado);
  return 0;
}
