// Collection (arrecadação) codes: the 44-digit code of a utility or tax slip,
// its general check digit and the four 12-character fields of its digitable
// line, in layout 4 (company field, optional due date and tax number) and
// layout 3 (agreement, category, entity and reference month).
//
// Arrecada4 and Arrecada3 hold the inputs and results the way the components
// do: each Set function normalises its input and rebuilds every result, so
// the order in which inputs are assigned matters exactly as it does there.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "checkdigit/linha.h"
#include "package/convert.h"

namespace kwx {

// What layout 4 stores in CNPJ when the tax number's check digits fail.
inline constexpr std::string_view kDigitosInvalidos = "DIGITOS INVALIDOS !";

// A value identifier "8" or "9" asks for modulus 11 (remainders 0 and 1 give
// "0"); any other character for modulus 10.
constexpr bool UsaModulo11(char moeda) noexcept { return moeda == '8' || moeda == '9'; }

// The check digit of s under the modulus that `moeda` asks for.
char DigitoArrecadacao(std::string_view s, char moeda) noexcept;

// Where each part of a complete 44-digit code stands. Segment 6 identifies
// the company by the first eight digits of its CNPJ, every other segment by
// four digits; the free field runs from there to the end.
struct LayoutArrecadacao {
  TrechoLinha produto, segmento, moeda, dvGeral, valor, empresa, empresaCNPJ;
  std::size_t bloco;  // digits of the code in each block of the digitable line
};

inline constexpr LayoutArrecadacao kArrecadacao{{1, 1},  {2, 2},   {3, 3},   {4, 4},
                                                {5, 15}, {16, 19}, {16, 23}, 11};

// Block n (from 0) of the code: its 11 characters from position 11n, fewer or
// none when the code is shorter.
std::string_view BlocoArrecadacao(std::string_view codigo, std::size_t n) noexcept;

// The general check digit of a 44-digit code: the check digit of the code
// without its position 4, under the modulus of its value identifier.
char DvGeralArrecadacao(std::string_view codigo) noexcept;

// The 48-digit digitable line of a 44-digit code: each block followed by its
// check digit under the modulus of the code's value identifier (position 3).
// Into `linha`, reusing its storage.
void LinhaArrecadacao(std::string_view codigo, std::string& linha);

// The 44-digit code of a 48-digit line: each block without its check digit.
void CodigoDaLinhaArrecadacao(std::string_view linha, std::string& codigo);

struct CodigoArrecadacao {
  std::string DvGeral = "0";
  std::string CodigoBarra;
  // Field N: the 11 characters of the code from position 11(N - 1) (fewer or
  // none when the code is shorter) followed by their own check digit.
  std::array<std::string, 4> Campos;
};

// The rebuild of either layout. `cabeca` is product, segment and value
// identifier, `corpo` everything after the general digit; the general digit
// is the check digit of cabeca + corpo and stands between them. Nothing is
// cut or tested, so short or long inputs give a shorter or longer code.
CodigoArrecadacao MontaCodigoArrecadacao(std::string_view cabeca, std::string_view corpo, char moeda);

// The first n digits of s, left-filled with "0" to n.
std::string DigitosPreenchidos(std::string_view s, int n);

// Every digit of s, left-filled with "0" to 11; more digits are all kept.
std::string ValorArrecadacao(std::string_view s);

// Layout 4's free field: 25 digits, or 21 with the tax number; with the due
// date, its eight digits (yyyymmdd) and then the first 17 (or 13) digits of s.
std::string LivreArrecada4(std::string_view s, bool comVencto, bool comCNPJ, Date vencto);

// Layout 4's company identifier: the first 4 digits of s, left-filled; with
// the tax number, s is ignored and the first 8 characters of cnpj are taken,
// left-filled (eight zeros while cnpj holds the rejection text).
std::string EmpresaArrecada4(std::string_view s, bool comCNPJ, std::string_view cnpj);

// Why the digits of s are not a CPF (11 digits) or CNPJ (14) with matching
// check digits: their count, or the check digits they carry against those
// their base asks for. Empty when they are one.
std::string MotivoCNPJ(std::string_view s);

// The digits of s when they are a CPF or CNPJ with matching check digits,
// otherwise kDigitosInvalidos (the empty text included).
std::string CNPJArrecada4(std::string_view s);

// Year and month as six digits, the year first.
std::string AnoMesArrecada3(Date d);

// What both layouts share: the head (product, segment and value identifier),
// the amount and the results. Each Set function keeps the first digit of its
// text (the amount every digit, left-filled to 11) and rebuilds the results.
struct Arrecadacao {
  std::string IDProduto = "8";
  std::string IDSegmento;
  std::string IDMoeda;
  std::string Valor = std::string(11, '0');
  // Results; writable, overwritten by the next rebuild. Not built on construction.
  CodigoArrecadacao Codigo;
  // The digit IDMoeda last held: it keeps choosing the modulus while
  // IDMoeda is empty.
  char Moeda;
  // While a saved component is restored nothing is rebuilt, so the saved
  // results come back as they were.
  bool Restaurando = false;

  virtual ~Arrecadacao() = default;

  void SetIDProduto(std::string_view s);
  void SetIDSegmento(std::string_view s);
  void SetIDMoeda(std::string_view s);
  // The first digit of s, when it has one, chooses the modulus.
  void SetMoeda(std::string_view s);
  void SetValor(std::string_view s);
  void Gerar44Numeros();

 protected:
  Arrecadacao(char segmento, char moeda) : IDSegmento(1, segmento), IDMoeda(1, moeda), Moeda(moeda) {}
  Arrecadacao(const Arrecadacao&) = default;
  Arrecadacao& operator=(const Arrecadacao&) = default;

  void Refaz();  // the rebuild after an input, skipped while Restaurando
  // The layout's digits after the amount.
  virtual std::string Identificacao() const = 0;
};

// Layout 4 (product identifier "8", company field).
struct Arrecada4 final : Arrecadacao {
  explicit Arrecada4(Date hoje) : Arrecadacao('2', '6'), Vencto(hoje) {}

  std::string IDEmpresa = "0000";
  std::string Livre = std::string(25, '0');
  bool ComVencto = false;
  bool ComCNPJ = false;
  Date Vencto;
  std::string CNPJ;
  // While Restaurando, IDEmpresa, Livre and CNPJ also take the text as saved
  // and the flags re-form nothing, so the saved inputs come back exactly,
  // whatever their order.

  // Formed under the current ComCNPJ and CNPJ.
  void SetIDEmpresa(std::string_view s);
  // Formed under the current flags and Vencto.
  void SetLivre(std::string_view s);
  // Re-forms the current Livre under the new flag.
  void SetComVencto(bool b);
  // Re-forms the current IDEmpresa under the new flag; Livre keeps its width.
  void SetComCNPJ(bool b);
  // The date inside Livre is not refreshed.
  void SetVencto(Date d);
  // IDEmpresa is not refreshed.
  void SetCNPJ(std::string_view s);

 private:
  std::string Identificacao() const override { return IDEmpresa + Livre; }
};

// Layout 3 (agreement, category, entity, reference month).
struct Arrecada3 final : Arrecadacao {
  explicit Arrecada3(Date hoje) : Arrecadacao('5', '7'), AnoMes(AnoMesArrecada3(hoje)) {}

  std::string IDConvenio = "0067";
  std::string IDCategoria = "3";
  std::string IDEntidade = "88828";
  std::string AnoMes;
  std::string Livre = std::string(13, '0');

  // Each keeps the first digits up to its width, never filled.
  void SetIDConvenio(std::string_view s);
  void SetIDCategoria(std::string_view s);
  void SetIDEntidade(std::string_view s);
  void SetAnoMes(std::string_view s);
  void SetLivre(std::string_view s);

 private:
  std::string Identificacao() const override {
    return IDConvenio + IDCategoria + IDEntidade + AnoMes + Livre;
  }
};

}  // namespace kwx
