// The access key of a fiscal document (NF-e, NFC-e, CT-e, CT-e OS, MDF-e,
// BP-e, NF3e, NFCom): 44 positions read field by field, validated with the
// reason, and built from its fields with the check digit computed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kwx {

inline constexpr std::size_t kTamanhoChave = 44;

// A key read field by field. The fields are cut from the 44 positions
// whenever the key has 44 characters, valid or not; all empty otherwise.
struct ChaveAcesso {
  std::string Chave;  // the characters read, formatting removed
  bool Valido = false;
  std::string Motivo;        // why it is invalid; empty when valid
  std::string UF;            // IBGE state code: "35"
  std::string SiglaUF;       // "SP"; empty for an unknown code
  std::string AnoMes;        // "2607"
  std::string Emitente;      // the 14 CNPJ characters, or the 11 CPF digits
  std::string TipoEmitente;  // "cnpj" or "cpf"
  std::string Modelo;        // "55"
  std::string NomeModelo;    // "NF-e"; empty for an unknown model
  std::string Serie;         // 3 digits
  std::string Numero;        // 9 digits
  std::string TipoEmissao;   // 1 digit
  std::string Codigo;        // the numeric code, 8 digits
  std::string DV;            // the check digit as written
};

// The characters of a typed key: blanks, points, dashes and slashes removed,
// letters folded to capitals; anything else kept, for the reader to refuse.
std::string LimpaChave(std::string_view texto);

// Reads and validates a key, formatting ignored. Reasons: its length, a
// character out of place, an unknown state code, a month outside 01-12, an
// unknown model, an emission type the model does not allow, the check digit.
// The issuer's own check digits are not verified.
ChaveAcesso LeChave(std::string_view texto);

// The check digit of the first 43 positions: modulus 11, weights 2 to 9 from
// the right, letters weighing as in the alphanumeric CNPJ.
char DVChave(std::string_view corpo) noexcept;

// The fields a key is built from. UF takes the IBGE code or the abbreviation;
// Emitente a CNPJ (14 digits or letters) or a CPF (11 digits, written 000 +
// CPF); Serie, Numero and Codigo are padded with zeros on the left. Formatting
// in the fields is ignored.
struct CamposChave {
  std::string_view UF, AnoMes, Emitente, Modelo, Serie, Numero, TipoEmissao, Codigo;
};

// The key of the fields, its check digit computed, read back. A field too
// long for its place, or an issuer of another length, gives an invalid result
// with the field named and an empty Chave.
ChaveAcesso MontaChave(const CamposChave& campos);

// The name of a model ("55" → "NF-e"); empty when it is no model of a key.
std::string_view NomeModeloChave(std::string_view modelo) noexcept;

// The abbreviation of an IBGE state code ("35" → "SP"); empty when unknown.
std::string_view SiglaUFChave(std::string_view codigo) noexcept;

}  // namespace kwx
