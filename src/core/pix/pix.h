// Pix BR Code: the text of the merchant-presented QR Code a payer's app reads
// (EMV fields as id, two-digit length and value), built from its fields,
// and read back with every field and the first rule it breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kwx {

// The longest payload a BR Code holds (EMV's merchant-presented QR Code).
inline constexpr std::size_t kMaxPayloadPix = 512;

enum class TipoChavePix { nenhuma, cpf, cnpj, email, telefone, aleatoria };

// "cpf", "cnpj", "email", "telefone", "aleatoria"; "" for nenhuma.
std::string_view NomeTipoChavePix(TipoChavePix tipo) noexcept;

// The kind of a Pix key, each checked by its own rule: a CPF or CNPJ
// (numeric or alphanumeric) with matching check digits, written bare; an
// e-mail address; a phone in +55 form (+55, area code, 8 or 9 digits); a
// random key in UUID form. nenhuma for anything else.
TipoChavePix TipoDaChavePix(std::string_view chave);

struct CamposPix {
  std::string chave;                     // the key (static code); empty with a url
  std::string url;                       // a dynamic charge's location, without https://
  std::string descricao;                 // optional, shown to the payer
  std::string nome;                      // the receiver, up to 25 characters
  std::string cidade;                    // up to 15 characters
  std::string cep;                       // optional postal code, 8 digits
  std::string txid = "***";              // up to 25 letters and digits, or "***"
  std::optional<std::int64_t> centavos;  // the amount; none: the payer types it
  bool unico = false;                    // a code for one payment only (point of initiation 12)
};

// The CRC-16/CCITT-FALSE of the text (polynomial 0x1021, start 0xFFFF).
std::uint16_t Crc16Pix(std::string_view texto) noexcept;

// Name and city as payers' apps expect them: accented Latin letters without
// their accents (São Paulo -> Sao Paulo), other characters outside printable
// ASCII dropped, blanks at the ends trimmed.
std::string NormalizaTextoPix(std::string_view texto);

struct PixGerado {
  std::string payload;  // empty when a field does not fit
  std::string motivo;   // why, when it does not
};

// The payload of the fields: name, city and description normalised, the CRC
// last. Refused with the reason: a field that is not UTF-8 or holds a control
// character, a key that follows no rule (or a key and a url both or neither),
// an empty or too long name or city (after normalising), a bad txid, postal
// code or amount (0 < amount <= 9 999 999 999,99), or a description longer
// than what the key or url leaves of the account field's 99 characters.
PixGerado GeraPix(const CamposPix& campos);

struct PixLido {
  bool valido = false;
  std::string motivo;  // the first rule the payload breaks; empty when valid
  CamposPix campos;
  TipoChavePix tipoChave = TipoChavePix::nenhuma;
  std::string valor;  // the amount as written ("12.50"); empty when absent
  std::string crc;    // the four hex digits the payload carries
};

// Reads a payload: every field, and whether it is valid (at most
// kMaxPayloadPix characters, a well-formed field list with each id once and
// no control character or broken UTF-8 in a value, the mandatory fields with
// their values, a key of a known kind or a url, and a CRC that matches).
PixLido LePix(std::string_view payload);

}  // namespace kwx
