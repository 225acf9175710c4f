// Typing a document number: the characters a kind takes at each position, the
// mask it is shown in while typed, and the one editing rule every way of
// changing the text goes through (a typed key, Backspace, Delete, a paste).
// The caret is kept by the count of the number's own characters before it, so
// it never lands on the wrong side of a separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "checkdigit/documents.h"

namespace kwx {

// What a document box holds: a kind of the check-digit table, a CPF or a CNPJ
// chosen by the count of characters (11 a CPF, more a CNPJ), or a phone
// number with its area code (10 digits a landline, 11 a mobile).
struct TipoEdicao {
  enum class Classe : std::uint8_t { Tabela, CPFouCNPJ, Telefone };
  Classe classe = Classe::Tabela;
  TdvTipo tipo = TdvTipo::dvCPF;  // for Tabela

  static constexpr TipoEdicao Tabela(TdvTipo t) noexcept { return {Classe::Tabela, t}; }
  static constexpr TipoEdicao CPFouCNPJ() noexcept { return {Classe::CPFouCNPJ, TdvTipo::dvCPF}; }
  static constexpr TipoEdicao Telefone() noexcept { return {Classe::Telefone, TdvTipo::dvCPF}; }
};

// The kind a key names: a key of the check-digit table ("cpf", "ie-sp"),
// "cpf-cnpj", "telefone", or "ie" with the state `uf` ("SP", "sp"); nullopt
// for any other.
std::optional<TipoEdicao> TipoEdicaoPorChave(std::string_view chave, std::string_view uf = {});

// How a text stands as a number of the kind: Invalido when it holds a
// character that never belongs (one that is neither a character of the number
// nor a separator of its masks, or a letter where none goes) or too many;
// Aceitavel when the number is complete and checks (MotivoEdicao);
// Intermediario otherwise.
enum class EstadoEdicao : std::uint8_t { Invalido, Intermediario, Aceitavel };
EstadoEdicao ValidaEdicao(TipoEdicao tipo, std::string_view texto);

// The number's own characters in `texto` (digits and ASCII letters, letters as
// capitals), everything else dropped.
std::string NumeroEdicao(std::string_view texto);

// Whether `numero` (as NumeroEdicao gives it) can be the start of a number of
// the kind: each character allowed where it stands in some form no shorter.
bool CabeNaEdicao(TipoEdicao tipo, std::string_view numero);

// `numero` in the mask of the shortest form it can still become, as far as it
// goes: "529.982.2", "(11) 3333-4444"; no separator after its last character.
// The characters unchanged when it fits no form.
std::string FormataEdicao(TipoEdicao tipo, std::string_view numero);

// A number complete and checked: its digits check (a kind of the table), or it
// is 11 or 14 characters that check (CPF or CNPJ), or 10 or 11 digits with an
// area code 11-99 and a mobile's 9 or a landline's 2-8 after it. Empty when
// valid, otherwise why not.
std::string MotivoEdicao(TipoEdicao tipo, std::string_view numero);

// The text the box shows on leaving or on assignment: the kind's usual mask
// of the complete number (a table kind's padded forms included), the typing
// mask otherwise.
std::string FormataFinal(TipoEdicao tipo, std::string_view numero);

// A box's text and caret after an edit.
struct TextoEditado {
  std::string texto;
  int caret = 0;
};

// Replaces the selection (`inicio`, `tamanho` characters of `texto`) with
// `inserido`, a typed character or a pasted text: its separators are dropped,
// letters made capitals, the result formatted again and the caret put after
// the last inserted character. A typed separator changes nothing but moves
// the caret over the same separator when it stands there. nullopt when the
// result is no start of a number of the kind (a letter where none goes, too
// many characters).
std::optional<TextoEditado> InsereNaEdicao(TipoEdicao tipo, std::string_view texto, int inicio, int tamanho,
                                           std::string_view inserido);

// Backspace (`paraTras`) or Delete: removes the selection's characters of the
// number, or with none the character of the number before (after) the caret,
// a separator in between skipped. nullopt when the rest is no start of a
// number of the kind (a plate's letters and digits out of place).
std::optional<TextoEditado> ApagaNaEdicao(TipoEdicao tipo, std::string_view texto, int inicio, int tamanho,
                                          bool paraTras);

}  // namespace kwx
