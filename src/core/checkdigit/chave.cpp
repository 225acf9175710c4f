// Fiscal document access keys.
#include "checkdigit/chave.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "checkdigit/digits.h"
#include "checkdigit/documents.h"
#include "checkdigit/modulo.h"

namespace kwx {

namespace {

// Pairs an IBGE state code with its abbreviation. SiglaUFChave reads this table from code to
// abbreviation, and MontaChave reads it from abbreviation to code.
struct UFChave {
  std::string_view codigo, sigla;
};

// The 27 IBGE state codes.
constexpr std::array<UFChave, 27> kUFs = {{
    {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"}, {"17", "TO"},
    {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"}, {"26", "PE"}, {"27", "AL"},
    {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"}, {"33", "RJ"}, {"35", "SP"}, {"41", "PR"},
    {"42", "SC"}, {"43", "RS"}, {"50", "MS"}, {"51", "MT"}, {"52", "GO"}, {"53", "DF"},
}};

struct ModeloChave {
  std::string_view codigo, nome;
  // Motivo looks up the key's single emission-type character in this string, so each character
  // here is one allowed type.
  std::string_view emissoes;       // the emission types the authorisers accept
  std::string_view emissoesTexto;  // the same, as the reason writes them
};

// Modelo searches this table linearly by codigo. The reason given for an unknown model writes the
// same eight codes out by hand.
constexpr std::array<ModeloChave, 8> kModelos = {{
    {"55", "NF-e", "12345679", "1-7 or 9"},
    {"65", "NFC-e", "12345679", "1-7 or 9"},
    {"57", "CT-e", "134578", "1, 3, 4, 5, 7 or 8"},
    {"67", "CT-e OS", "1578", "1, 5, 7 or 8"},
    {"58", "MDF-e", "12", "1 or 2"},
    {"63", "BP-e", "12", "1 or 2"},
    {"66", "NF3e", "12", "1 or 2"},
    {"62", "NFCom", "12", "1 or 2"},
}};

// Returns a pointer into the static table, which lives for the whole program, or nullptr when no
// row has that code.
const ModeloChave* Modelo(std::string_view codigo) noexcept {
  const auto m =
      std::find_if(kModelos.begin(), kModelos.end(), [&](const auto& m) { return m.codigo == codigo; });
  return m == kModelos.end() ? nullptr : &*m;
}

// Where each field stands: 0-based start and length.
struct Campo {
  std::size_t inicio, tamanho;
  // substr here has no bound check of its own. Callers cut fields only from a key already known to
  // have 44 characters.
  std::string_view em(std::string_view k) const noexcept { return k.substr(inicio, tamanho); }
};
// The fields tile the 44 positions with no gap: 0+2, 2+4, 6+14, 20+2, 22+3, 25+9, 34+1, 35+8 and
// 43+1 end exactly at 44.
constexpr Campo kUF{0, 2}, kAnoMes{2, 4}, kEmitente{6, 14}, kModelo{20, 2}, kSerie{22, 3}, kNumero{25, 9},
    kEmissao{34, 1}, kCodigo{35, 8}, kDV{43, 1};

// Positions 7-18 (a CNPJ's first twelve) may hold capital letters (D9).
bool Aceito(char c, std::size_t i) noexcept {
  // i is 0-based, so indices 6 to 17 are the 1-based positions 7 to 18 named above.
  return EhDigito(c) || (i >= 6 && i < 18 && c >= 'A' && c <= 'Z');
}

std::string Caractere(char c) {
  // Printable ASCII other than space is shown quoted. Any other byte is shown in hex, so a byte
  // 0xC3 reads as "byte 0xC3".
  if (c > ' ' && c < 127) return std::string("'") + c + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", unsigned(static_cast<unsigned char>(c)));
  return buf;
}

// The reason a cleaned key is invalid, in the order its parts are read.
std::string Motivo(std::string_view k) {
  // Length is tested first, so every later index falls inside the 44 positions. An empty key reads
  // "no characters, expected 44".
  if (k.size() != kTamanhoChave)
    return (k.empty() ? std::string("no") : std::to_string(k.size())) + " characters, expected 44";
  for (std::size_t i = 0; i < k.size(); ++i)
    if (!Aceito(k[i], i))
      return Caractere(k[i]) + " at position " + std::to_string(i + 1) + ", expected a digit" +
             (i >= 6 && i < 18 ? " or a capital letter" : "");
  if (SiglaUFChave(kUF.em(k)).empty()) return "unknown state code " + std::string(kUF.em(k));
  // Positions 2 to 5 have already passed as digits, so comparing the two month characters as
  // strings follows numeric order. Only the month is tested; the first two characters of AnoMes
  // may be anything.
  const std::string_view mes = k.substr(kAnoMes.inicio + 2, 2);
  if (mes < "01" || mes > "12") return "month " + std::string(mes) + ", expected 01-12";
  const ModeloChave* m = Modelo(kModelo.em(k));
  if (!m)
    return "unknown model " + std::string(kModelo.em(k)) + ", expected 55, 57, 58, 62, 63, 65, 66 or 67";
  if (m->emissoes.find(k[kEmissao.inicio]) == std::string_view::npos)
    return "emission type " + std::string(kEmissao.em(k)) + " is not allowed for " + std::string(m->nome) +
           ", expected " + std::string(m->emissoesTexto);
  // This point is reached only when every earlier test passed, so a key reports just one reason,
  // the first in reading order.
  const char dv = DVChave(k.substr(0, 43));
  if (k[kDV.inicio] != dv) return "check digit " + std::string(kDV.em(k)) + ", expected " + dv;
  return {};
}

// A CPF issuer is written 000 and its 11 digits. A CNPJ may begin with 000 as
// well (00.000.000/0001-91), so the issuer is read as a CPF only when its
// digits check as a CPF and not as a CNPJ.
bool EmitenteCPF(std::string_view e) {
  if (!e.starts_with("000") || !std::all_of(e.begin(), e.end(), EhDigito)) return false;
  // Letters in the issuer fail the all-digit test, so such an issuer is always read as a CNPJ.
  return !CalculaDV(TdvTipo::dvCNPJ, e).Valido && CalculaDV(TdvTipo::dvCPF, e.substr(3)).Valido;
}

}  // namespace

std::string LimpaChave(std::string_view texto) {
  std::string k;
  k.reserve(std::min<std::size_t>(texto.size(), 64));
  for (char c : texto) {
    // Only these separators are dropped. Any other character is kept so that Motivo can name it
    // and its position.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '.' || c == '-' || c == '/') continue;
    // Lowercase letters are folded to capitals, so an 'a' reaches Aceito as 'A'.
    k.push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
  }
  return k;
}

// The alphanumeric CNPJ's rule, in its one place: Modulo11 weighs each
// character as its code minus 48.
char DVChave(std::string_view corpo) noexcept { return Modulo11(corpo); }

std::string_view SiglaUFChave(std::string_view codigo) noexcept {
  for (const UFChave& u : kUFs)
    if (u.codigo == codigo) return u.sigla;
  return {};
}

std::string_view NomeModeloChave(std::string_view modelo) noexcept {
  const ModeloChave* m = Modelo(modelo);
  return m ? m->nome : std::string_view{};
}

ChaveAcesso LeChave(std::string_view texto) {
  ChaveAcesso c;
  c.Chave = LimpaChave(texto);
  const std::string_view k = c.Chave;
  // The reason is computed from the cleaned key before the fields are cut, so Valido always agrees
  // with an empty Motivo.
  c.Motivo = Motivo(k);
  c.Valido = c.Motivo.empty();
  if (k.size() != kTamanhoChave) return c;
  c.UF = kUF.em(k);
  c.SiglaUF = SiglaUFChave(c.UF);
  c.AnoMes = kAnoMes.em(k);
  const std::string_view emitente = kEmitente.em(k);
  const bool cpf = EmitenteCPF(emitente);
  // A CPF issuer is stored without its three leading zeros, leaving its 11 digits.
  c.Emitente = cpf ? emitente.substr(3) : emitente;
  c.TipoEmitente = cpf ? "cpf" : "cnpj";
  c.Modelo = kModelo.em(k);
  c.NomeModelo = NomeModeloChave(c.Modelo);
  c.Serie = kSerie.em(k);
  c.Numero = kNumero.em(k);
  c.TipoEmissao = kEmissao.em(k);
  c.Codigo = kCodigo.em(k);
  c.DV = kDV.em(k);
  return c;
}

ChaveAcesso MontaChave(const CamposChave& campos) {
  std::string corpo;
  std::string erro;
  // Appends a field of `tamanho` characters, zero-padded on the left when
  // `completa`; notes the first field that does not fit.
  const auto campo = [&](const char* nome, std::string_view valor, std::size_t tamanho, bool completa) {
    const std::string v = LimpaChave(valor);
    if (erro.empty() && (v.size() > tamanho || (!completa && v.size() != tamanho)))
      erro = std::string(nome) + ": " + std::to_string(v.size()) + " characters, expected " +
             (completa ? "at most " : "") + std::to_string(tamanho);
    corpo.append(v.size() < tamanho ? tamanho - v.size() : 0, '0').append(v);
  };
  std::string uf = LimpaChave(campos.UF);
  // A two-character UF whose first character is not a digit is taken as an abbreviation, so "SP"
  // becomes "35". A lowercase "sp" has already been folded by LimpaChave.
  if (uf.size() == 2 && !EhDigito(uf[0])) {
    const auto u = std::find_if(kUFs.begin(), kUFs.end(), [&](const UFChave& u) { return u.sigla == uf; });
    if (u == kUFs.end())
      erro = "UF: unknown state " + uf;
    else
      uf = u->codigo;
  }
  campo("UF", uf, 2, false);
  campo("AnoMes", campos.AnoMes, 4, false);
  const std::string emitente = LimpaChave(campos.Emitente);
  // An 11-character issuer is a CPF. It is written as "000" plus its digits to fill the 14
  // positions.
  if (emitente.size() == 11)
    campo("Emitente", "000" + emitente, 14, false);
  else if (emitente.size() == 14)
    campo("Emitente", emitente, 14, false);
  else if (erro.empty())
    erro = "Emitente: " + std::to_string(emitente.size()) + " characters, expected 14 (CNPJ) or 11 (CPF)";
  campo("Modelo", campos.Modelo, 2, false);
  campo("Serie", campos.Serie, 3, true);
  campo("Numero", campos.Numero, 9, true);
  campo("TipoEmissao", campos.TipoEmissao, 1, false);
  campo("Codigo", campos.Codigo, 8, true);
  if (!erro.empty()) {
    ChaveAcesso c;
    c.Motivo = erro;
    return c;
  }
  // With no error, corpo holds exactly 43 characters at this point. Reading the finished key back
  // through LeChave applies the typed-key tests, so an unknown state, month, model or emission
  // type is reported as its Motivo.
  corpo.push_back(DVChave(corpo));
  return LeChave(corpo);
}

}  // namespace kwx
