/*
 * Builds and reads Pix BR Code payloads, texts of fields that each hold a two-digit id, a
 * two-digit length and a value, with fields 26 (account) and 62 (additional data) holding fields
 * of their own in the same form, and field 63 carrying a CRC-16 of everything before its value.
 * GeraPix checks a CamposPix, reduces name, city and description to plain ASCII with
 * NormalizaTextoPix, builds the two inner templates, writes the outer fields in id order, and
 * appends "6304" and the CRC. LePix goes the other way: it bounds the length, splits the fields
 * with campos, checks that field 63 is last and matches a recomputed CRC, and only then lets
 * leCampos apply the content rules and fill the PixLido. TipoDaChavePix classifies keys for both
 * directions.
 */
#include "pix/pix.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "checkdigit/documents.h"
#include "package/convert.h"

namespace kwx {

namespace {

// The value subfield 00 of field 26 must hold; GeraPix writes it as is, and leCampos accepts it in
// any letter case.
constexpr std::string_view kGui = "br.gov.bcb.pix";

bool digito(char c) { return c >= '0' && c <= '9'; }
// Either letter case counts, as both a UUID key and a read CRC may come in lower or upper case.
bool hex(char c) { return digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool alfanumerico(char c) { return digito(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool soDigitos(std::string_view s) { return std::all_of(s.begin(), s.end(), digito); }

bool ehCpf(std::string_view s) {
  // Eleven digits alone are not enough: CalculaDV must also accept the two check digits.
  return s.size() == 11 && soDigitos(s) && CalculaDV(TdvTipo::dvCPF, s).Valido;
}

// Fourteen capitals and digits, the last two digits: the CNPJ the calculator
// checks (numeric or alphanumeric), written bare.
bool ehCnpj(std::string_view s) {
  // The last two characters are tested first, so a text of the right length with letters there
  // fails before the character set and check digits are examined.
  if (s.size() != 14 || !digito(s[12]) || !digito(s[13])) return false;
  if (!std::all_of(s.begin(), s.end(), [](char c) { return digito(c) || (c >= 'A' && c <= 'Z'); }))
    return false;
  return CalculaDV(TdvTipo::dvCNPJ, s).Valido;
}

bool ehTelefone(std::string_view s) {
  // "+55" followed by 10 or 11 digits, which gives the total of 13 or 14 characters.
  return (s.size() == 13 || s.size() == 14) && s.substr(0, 3) == "+55" && soDigitos(s.substr(3));
}

bool ehAleatoria(std::string_view s) {
  // The UUID layout 8-4-4-4-12: dashes exactly at offsets 8, 13, 18 and 23, and hex digits in
  // either case everywhere else.
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if ((i == 8 || i == 13 || i == 18 || i == 23) ? s[i] != '-' : !hex(s[i])) return false;
  return true;
}

// One @, something before it, a dot in the domain after it, no blanks.
bool ehEmail(std::string_view s) {
  const size_t arroba = s.find('@');
  // At most 77 characters; an @ at offset 0 leaves nothing before it.
  if (s.size() > 77 || arroba == 0 || arroba == std::string_view::npos) return false;
  const std::string_view dominio = s.substr(arroba + 1);
  if (dominio.find('@') != std::string_view::npos || dominio.find('.') == std::string_view::npos)
    return false;
  // The domain cannot be empty here, because it was just found to hold a dot, so front() and
  // back() are safe to call.
  if (dominio.front() == '.' || dominio.back() == '.') return false;
  // Spaces and control bytes are refused anywhere in the text; bytes from 0x80 up pass, so UTF-8
  // text is allowed.
  return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Accented Latin letters of UTF-8's two-byte Latin-1 block (C3 80 to C3 BF),
// by their second byte, without the accent; 0 for the others.
char semAcento(unsigned char segundo) {
  using namespace std::string_view_literals;
  static constexpr std::string_view kMaiusculas = "AAAAAA\0CEEEEIIII\0NOOOOO\0\0UUUUY\0\0"sv;
  static constexpr std::string_view kMinusculas = "aaaaaa\0ceeeeiiii\0nooooo\0\0uuuuy\0y"sv;
  static_assert(kMaiusculas.size() == 32 && kMinusculas.size() == 32);
  // Second bytes 0x80 to 0x9F index the capital table and 0xA0 to 0xBF the small one; a zero entry
  // means the character has no plain letter, and NormalizaTextoPix then drops it.
  if (segundo >= 0x80 && segundo < 0xA0) return kMaiusculas[segundo - 0x80];
  if (segundo >= 0xA0 && segundo <= 0xBF) return kMinusculas[segundo - 0xA0];
  return 0;
}

std::string doisDigitos(size_t n) {
  char buf[4];
  // Callers pass lengths of at most 99, so the two digits and the terminator fit in the buffer.
  std::snprintf(buf, sizeof buf, "%02zu", n);
  return buf;
}

// id, two-digit length, value; false when the value is longer than 99.
bool campo(std::string& out, std::string_view id, std::string_view valor) {
  // A length above 99 cannot be written in the two-digit length, so the field is refused and
  // nothing is appended.
  if (valor.size() > 99) return false;
  out.append(id).append(doisDigitos(valor.size())).append(valor);
  return true;
}

std::string hex4(std::uint16_t v) {
  char buf[8];
  // Four upper-case hex digits, zero-filled: 0x00FF gives "00FF".
  std::snprintf(buf, sizeof buf, "%04X", unsigned(v));
  return buf;
}

std::string valorEscrito(std::int64_t centavos) {
  char buf[32];
  // Whole units, a point and two cent digits: 12345 gives "123.45" and 100 gives "1.00"; GeraPix
  // only passes positive amounts.
  std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(centavos / 100),
                static_cast<long long>(centavos % 100));
  return buf;
}

bool txidValido(std::string_view t) {
  // "***" or 1 to 25 ASCII letters and digits.
  return t == "***" || (!t.empty() && t.size() <= 25 && std::all_of(t.begin(), t.end(), alfanumerico));
}

// A decimal amount as the code writes it: digits, optionally a point and one
// or two digits, at most 13 characters, more than zero.
bool valorValido(std::string_view v) {
  const size_t ponto = v.find('.');
  const std::string_view inteiro = v.substr(0, ponto);
  const std::string_view fracao = ponto == std::string_view::npos ? std::string_view{} : v.substr(ponto + 1);
  // With no point the fraction is empty and passes soDigitos, so "10" is accepted; ".5" fails
  // because its integer part is empty.
  if (v.size() > 13 || inteiro.empty() || !soDigitos(inteiro) || !soDigitos(fracao)) return false;
  // A point needs one or two digits after it: "10." and "1.234" fail.
  if (ponto != std::string_view::npos && (fracao.empty() || fracao.size() > 2)) return false;
  // At least one non-zero digit, so "0" and "0.00" are refused as amounts.
  return v.find_first_of("123456789") != std::string_view::npos;
}

struct Campo {
  // Both views point into the text that was split, so a list of Campo must not outlive that text.
  std::string_view id, valor;
};

const Campo* busca(const std::vector<Campo>& lista, std::string_view id) {
  // The first field with the id wins; campos refuses repeated ids, so in its lists it is also the
  // only one.
  for (const Campo& c : lista)
    if (c.id == id) return &c;
  return nullptr;
}

// A field's value is EMV's "ans" text (EMV QRCPS, merchant-presented mode:
// the common character set of EMV Book 4, printable ASCII); only the
// language template (64) may hold any UTF-8.
// Payloads written with accented names in UTF-8 are common and read, but a
// control character or broken UTF-8 is never text, and a reader would print
// it raw.
std::string valorIlegivel(std::string_view id, std::string_view valor) {
  const std::string motivo = UnprintableReason(valor);
  // An empty reason means the value is printable UTF-8 and is returned unchanged; otherwise the
  // field id is put in front of it.
  return motivo.empty() ? motivo : "field " + std::string(id) + ": in its value, " + motivo;
}

// The fields of a payload (or of a template) in order; the reason when a
// length does not fit what is left, a value is no text, or an id comes twice
// (which one a reader takes is anyone's guess, so neither is).
std::vector<Campo> campos(std::string_view texto, std::string& motivo) {
  std::vector<Campo> lista;
  while (!texto.empty()) {
    // Fewer than four characters left, or a header that is not all digits, ends the split with a
    // reason.
    if (texto.size() < 4 || !soDigitos(texto.substr(0, 4))) {
      motivo = "a field must begin with a two-digit id and a two-digit length: '" +
               std::string(texto.substr(0, 4)) + "'";
      return lista;
    }
    // Both characters were just checked to be digits, so stoi cannot fail and n is 0 to 99. For
    // example, "5303986" gives id 53, length 3, value "986", and 7 characters are consumed.
    const size_t n = size_t(std::stoi(std::string(texto.substr(2, 2))));
    // The length is compared with what follows the four header characters, so a value can never
    // run past the text.
    if (n > texto.size() - 4) {
      motivo = "field " + std::string(texto.substr(0, 2)) + ": length " + std::to_string(n) +
               " overruns the payload (" + std::to_string(texto.size() - 4) + " characters left)";
      return lista;
    }
    const Campo novo{texto.substr(0, 2), texto.substr(4, n)};
    // The assignment in the if also clears motivo when the value is readable, so a full pass
    // leaves motivo empty; callers test motivo, not the list, which may be partial.
    if (motivo = valorIlegivel(novo.id, novo.valor); !motivo.empty()) return lista;
    if (const Campo* antes = busca(lista, novo.id)) {
      motivo = "field " + std::string(novo.id) + " appears twice ('" + std::string(antes->valor) +
               "', then '" + std::string(novo.valor) + "')";
      return lista;
    }
    // Fields are kept in payload order, which LePix relies on to check that 63 comes last.
    lista.push_back(novo);
    texto.remove_prefix(4 + n);
  }
  return lista;
}

bool igualSemCaixa(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Only the ASCII capitals are folded to lower case; every other byte must match
           // exactly.
           return (x >= 'A' && x <= 'Z' ? char(x + 32) : x) == (y >= 'A' && y <= 'Z' ? char(y + 32) : y);
         });
}

// The fields of a valid field list into `r`; the first rule broken, or "".
std::string leCampos(const std::vector<Campo>& lista, PixLido& r) {
  CamposPix& c = r.campos;
  const Campo* formato = busca(lista, "00");
  // The || order matters: formato is dereferenced only after the first field is known to be 00, so
  // busca cannot have returned null there.
  if (lista.empty() || lista.front().id != "00" || formato->valor != "01")
    return "the payload must begin with field 00 (payload format) holding 01";
  // Field 01 is optional; its value 12 sets unico, and 11 leaves unico as it was.
  if (const Campo* inicio = busca(lista, "01")) {
    if (inicio->valor != "11" && inicio->valor != "12")
      return "field 01 (point of initiation) must be 11 or 12";
    c.unico = inicio->valor == "12";
  }
  const Campo* conta = busca(lista, "26");
  if (!conta) return "field 26 (Pix account) is missing";
  std::string motivo;
  // Field 26's value is split with the same campos, so its subfields are checked for readability
  // and repeated ids as well.
  const std::vector<Campo> dados = campos(conta->valor, motivo);
  if (!motivo.empty()) return "in field 26: " + motivo;
  const Campo* gui = busca(dados, "00");
  if (!gui || !igualSemCaixa(gui->valor, kGui)) return "field 26 must begin with 00 holding br.gov.bcb.pix";
  if (const Campo* chave = busca(dados, "01")) c.chave = chave->valor;
  if (const Campo* descricao = busca(dados, "02")) c.descricao = descricao->valor;
  if (const Campo* url = busca(dados, "25")) c.url = url->valor;
  // Exactly one of key and url: both empty and both present are refused alike.
  if (c.chave.empty() == c.url.empty()) return "field 26 must hold a key (01) or a url (25), one of them";
  r.tipoChave = TipoDaChavePix(c.chave);
  // A url-only payload keeps the type TipoDaChavePix gives an empty key; the key's type is
  // enforced only when a key is present.
  if (!c.chave.empty() && r.tipoChave == TipoChavePix::nenhuma)
    return "the key '" + c.chave + "' is no CPF, CNPJ, e-mail, +55 phone or random key";
  const Campo* mcc = busca(lista, "52");
  if (!mcc || mcc->valor != "0000") return "field 52 (category) must be 0000";
  const Campo* moeda = busca(lista, "53");
  if (!moeda || moeda->valor != "986") return "field 53 (currency) must be 986";
  // The amount is optional and is kept as written; valorValido only checks its form.
  if (const Campo* valor = busca(lista, "54")) {
    if (!valorValido(valor->valor))
      return "field 54 (amount) '" + std::string(valor->valor) + "' is no amount";
    r.valor = valor->valor;
  }
  const Campo* pais = busca(lista, "58");
  if (!pais || pais->valor != "BR") return "field 58 (country) must be BR";
  const Campo* nome = busca(lista, "59");
  // Sizes count bytes, so a name written in UTF-8 uses two of the 25 for each two-byte accented
  // letter.
  if (!nome || nome->valor.empty() || nome->valor.size() > 25)
    return "field 59 (name) must hold 1 to 25 characters";
  c.nome = nome->valor;
  const Campo* cidade = busca(lista, "60");
  if (!cidade || cidade->valor.empty() || cidade->valor.size() > 15)
    return "field 60 (city) must hold 1 to 15 characters";
  c.cidade = cidade->valor;
  // The postal code is copied without any check of its form.
  if (const Campo* cep = busca(lista, "61")) c.cep = cep->valor;
  const Campo* adicionais = busca(lista, "62");
  if (!adicionais) return "field 62 (additional data) with the transaction id (05) is missing";
  // motivo is still empty here, because a reason from field 26 returned above, so any reason now
  // comes from field 62.
  const std::vector<Campo> extra = campos(adicionais->valor, motivo);
  if (!motivo.empty()) return "in field 62: " + motivo;
  const Campo* txid = busca(extra, "05");
  if (!txid || !txidValido(txid->valor))
    return "field 62 must hold 05, the transaction id: 1 to 25 letters and digits, or ***";
  c.txid = txid->valor;
  // An empty reason means every rule held; LePix takes that as valid.
  return {};
}

}  // namespace

std::string_view NomeTipoChavePix(TipoChavePix tipo) noexcept {
  // TipoChavePix::nenhuma and any value outside the listed cases fall through to the empty name.
  switch (tipo) {
    case TipoChavePix::cpf:
      return "cpf";
    case TipoChavePix::cnpj:
      return "cnpj";
    case TipoChavePix::email:
      return "email";
    case TipoChavePix::telefone:
      return "telefone";
    case TipoChavePix::aleatoria:
      return "aleatoria";
    case TipoChavePix::nenhuma:
      break;
  }
  return "";
}

TipoChavePix TipoDaChavePix(std::string_view chave) {
  // The classes are tried in turn and the first match wins; an empty text matches none and gives
  // nenhuma.
  if (ehCpf(chave)) return TipoChavePix::cpf;
  if (ehCnpj(chave)) return TipoChavePix::cnpj;
  if (ehTelefone(chave)) return TipoChavePix::telefone;
  if (ehAleatoria(chave)) return TipoChavePix::aleatoria;
  if (ehEmail(chave)) return TipoChavePix::email;
  return TipoChavePix::nenhuma;
}

namespace {

// The CRC of each byte value, so the checksum takes one step a byte: the
// payload's CRC is most of the work of building or reading one.
constexpr std::array<std::uint16_t, 256> kTabelaCrc = [] {
  // The table is built at compile time: each byte is shifted into the high half and put through
  // eight steps of the polynomial 0x1021.
  std::array<std::uint16_t, 256> t{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    auto crc = std::uint16_t(byte << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
    t[byte] = crc;
  }
  return t;
}();

}  // namespace

std::uint16_t Crc16Pix(std::string_view texto) noexcept {
  std::uint16_t crc = 0xFFFF;
  // The CRC starts at 0xFFFF and takes each byte through the entry for its high byte xored with
  // that byte, with no final xor. GeraPix runs it over the payload through "6304", and LePix over
  // all but the last four characters, so field 63's id and length are inside the checksum.
  for (unsigned char byte : texto) crc = std::uint16_t(crc << 8) ^ kTabelaCrc[(crc >> 8) ^ byte];
  return crc;
}

std::string NormalizaTextoPix(std::string_view texto) {
  std::string out;
  for (size_t i = 0; i < texto.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(texto[i]);
    // Printable ASCII is kept as it is; every other byte, including the bytes of multi-byte
    // characters outside the C3 block, is dropped.
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else if (c == 0xC3 && i + 1 < texto.size()) {
      if (const char letra = semAcento(static_cast<unsigned char>(texto[++i]))) out += letra;
    }
  }
  const size_t inicio = out.find_first_not_of(' ');
  // A text of blanks alone becomes empty, which GeraPix then refuses as a name or city. For
  // example, "  Rio\t " keeps "Rio  " after the tab is dropped and trims to "Rio".
  if (inicio == std::string::npos) return {};
  return out.substr(inicio, out.find_last_not_of(' ') - inicio + 1);
}

PixGerado GeraPix(const CamposPix& c) {
  // Every refusal gives an empty payload with a reason, so callers can test either of the two.
  const auto recusa = [](std::string motivo) { return PixGerado{{}, std::move(motivo)}; };
  const std::pair<const char*, const std::string*> textos[] = {{"key", &c.chave},
                                                               {"url", &c.url},
                                                               {"name", &c.nome},
                                                               {"city", &c.cidade},
                                                               {"description", &c.descricao},
                                                               {"txid", &c.txid},
                                                               {"postal code", &c.cep}};
  // All seven texts must be printable UTF-8 before anything else, including those that are not
  // normalized later: key, url, txid and postal code.
  for (const auto& [nome, texto] : textos)
    if (std::string motivo = UnprintableReason(*texto); !motivo.empty())
      return recusa("the " + std::string(nome) + ": " + motivo +
                    "; expected UTF-8 text without control characters");
  if (c.chave.empty() == c.url.empty())
    return recusa("give a key or the url of a dynamic charge, one of them");
  if (!c.chave.empty() && TipoDaChavePix(c.chave) == TipoChavePix::nenhuma)
    return recusa("the key '" + c.chave +
                  "' is no CPF or CNPJ with its check digits, e-mail, +55 phone or random key (UUID)");
  // The length limits apply to the normalized ASCII, so each accented letter counts once.
  const std::string nome = NormalizaTextoPix(c.nome), cidade = NormalizaTextoPix(c.cidade),
                    descricao = NormalizaTextoPix(c.descricao);
  if (nome.empty() || nome.size() > 25)
    return recusa("the name must have 1 to 25 characters: '" + nome + "'");
  if (cidade.empty() || cidade.size() > 15)
    return recusa("the city must have 1 to 15 characters: '" + cidade + "'");
  if (!txidValido(c.txid))
    return recusa("the txid must be 1 to 25 letters and digits, or ***: '" + c.txid + "'");
  if (!c.cep.empty() && (c.cep.size() != 8 || !soDigitos(c.cep)))
    return recusa("the postal code must have 8 digits: '" + c.cep + "'");
  // The upper bound written by valorEscrito is "9999999999.99", 13 characters, the most
  // valorValido accepts when the payload is read.
  if (c.centavos && (*c.centavos <= 0 || *c.centavos > 999'999'999'999))
    return recusa("the amount must be more than 0 and at most 9999999999.99");

  std::string conta;
  campo(conta, "00", kGui);
  // Every accepted key fits in 99 characters (an e-mail is at most 77), so only a url can make
  // this fail.
  if (!c.chave.empty() ? !campo(conta, "01", c.chave) : !campo(conta, "25", c.url))
    return recusa("the url must have at most 99 characters");
  // The description shares field 26's 99 characters with the key or url.
  const size_t cabe = conta.size() + 4 < 99 ? 99 - conta.size() - 4 : 0;
  if (descricao.size() > cabe)
    return recusa("the description has " + std::to_string(descricao.size()) + " characters; with this " +
                  (c.chave.empty() ? "url" : "key") + " it may have at most " + std::to_string(cabe) +
                  " (key or url and description share the 99 of the account field)");
  // An empty description is left out entirely, not written as an empty field 02.
  if (!descricao.empty()) campo(conta, "02", descricao);
  std::string adicionais;
  // The txid was checked to be at most 25 characters, so this field cannot overflow.
  campo(adicionais, "05", c.txid);

  std::string p;
  // The fields go out in ascending id order, with 00 first, as leCampos requires when the payload
  // is read.
  campo(p, "00", "01");
  if (c.unico) campo(p, "01", "12");
  // With its own header the GUI subfield takes 18 characters, so a url of up to 99 can still push
  // field 26 past 99.
  if (!campo(p, "26", conta))
    return recusa("key, url and description take " + std::to_string(conta.size()) +
                  " characters of the 99 the account field holds");
  campo(p, "52", "0000");
  campo(p, "53", "986");
  if (c.centavos) campo(p, "54", valorEscrito(*c.centavos));
  campo(p, "58", "BR");
  campo(p, "59", nome);
  campo(p, "60", cidade);
  if (!c.cep.empty()) campo(p, "61", c.cep);
  campo(p, "62", adicionais);
  // The id and length of field 63 go in before the CRC is computed, because they are part of what
  // the CRC covers.
  p += "6304";
  p += hex4(Crc16Pix(p));
  return {std::move(p), {}};
}

PixLido LePix(std::string_view payload) {
  PixLido r;
  // Cleared so that txid stays empty unless leCampos reads field 05.
  r.campos.txid.clear();
  // The size is checked before any parsing, so an oversized text is never split.
  if (payload.size() > kMaxPayloadPix) {
    r.motivo = "the payload is longer than " + std::to_string(kMaxPayloadPix) +
               " characters, the most a BR Code holds";
    return r;
  }
  std::string motivo;
  const std::vector<Campo> lista = campos(payload, motivo);
  if (!motivo.empty()) {
    r.motivo = motivo;
    return r;
  }
  const Campo* crc = busca(lista, "63");
  // campos refuses repeated ids, so the field found is the only 63; it must be the last field and
  // hold four characters, which are then the payload's last four.
  if (!crc || &lista.back() != crc || crc->valor.size() != 4) {
    r.motivo = "the payload must end with field 63, the CRC, of 4 hex digits";
    return r;
  }
  r.crc = crc->valor;
  // The CRC covers everything before its value, "6304" included; the comparison ignores case, so
  // lower-case hex digits are accepted.
  const std::string esperado = hex4(Crc16Pix(payload.substr(0, payload.size() - 4)));
  if (!igualSemCaixa(r.crc, esperado)) {
    r.motivo = "CRC " + r.crc + ", expected " + esperado;
    return r;
  }
  // The content rules run only once the CRC matches. valido is true exactly when leCampos finds no
  // reason, though it may have filled some fields before it failed.
  r.motivo = leCampos(lista, r);
  r.valido = r.motivo.empty();
  return r;
}

}  // namespace kwx
