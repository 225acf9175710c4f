/*
 * Keeps a document or phone number formatted while it is typed. Its letters and digits
 * (uppercased) are pulled out of the text, edited, and rebuilt with the shortest mask the result
 * still fits. Masks come from a kind's table forms, from CPF and CNPJ together, or from two fixed
 * phone masks. Insertions and deletions map text positions to number positions with Contados,
 * rebuild through Resultado, and map the caret back with Depois. ValidaEdicao and MotivoEdicao
 * grade and explain the number, and FormataFinal applies the table's formatting once it is
 * complete.
 */
#include "controls/docedit.h"

#include <algorithm>
#include <array>

namespace kwx {
namespace {

bool EhLetra(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool EhDoNumero(char c) noexcept { return EhDigito(c) || EhLetra(c); }
// Since '9' marks a slot, a literal 9 can never be a mask separator.
bool EhMarcador(char c) noexcept { return c == '9' || c == 'A' || c == 'P'; }

// A mask the number is typed in: '9' a digit (or a letter before `letrasAte`,
// the alphanumeric CNPJ), 'A' a letter, 'P' the leading P; anything else is
// written as it stands.
struct Molde {
  std::string mascara;
  // Number positions below this may hold a letter in a '9' slot.
  int letrasAte = 0;
  int tamanho = 0;  // the characters of the number it holds
};

Molde FazMolde(std::string mascara, int letrasAte) {
  // The slot count is the number of markers in the mask.
  const int n = int(std::count_if(mascara.begin(), mascara.end(), EhMarcador));
  return {std::move(mascara), letrasAte, n};
}

// The masks of a kind. A table form with digits in its mask (a left-padded
// short form) is left out: its number is typed in the longer form's mask.
struct Moldes {
  std::array<Molde, 4> m;
  std::size_t n = 0;
  void add(Molde x) { m[n++] = std::move(x); }
  void addTabela(TdvTipo t) {
    const TipoDV& info = InfoTipoDV(t);
    for (std::size_t i = 0; i < info.quantasFormas; ++i) {
      const FormaDV& f = info.formas[i];
      // A form whose mask has a digit other than 9 is skipped.
      if (std::any_of(f.mascara.begin(), f.mascara.end(), [](char c) { return EhDigito(c) && c != '9'; }))
        continue;
      // A form size of 0 means the kind's own size.
      const int tamanho = f.tamanho ? f.tamanho : info.tamanho;
      // Kinds whose filter keeps letters take them before the check digits.
      const bool comLetras = info.filtro == FiltroDV::Alfanumericos || info.filtro == FiltroDV::ChaveAcesso;
      // Letters stop where the check digits start: size 14 with 2 check digits gives letrasAte 12.
      const int letras = comLetras ? tamanho - f.dvs.quantos : 0;
      // An empty mask becomes all digit slots, one per character.
      add(FazMolde(f.mascara.empty() ? std::string(std::size_t(tamanho), '9') : std::string(f.mascara),
                   letras));
    }
  }
};

Moldes MoldesDe(TipoEdicao tipo) {
  Moldes r;
  switch (tipo.classe) {
    case TipoEdicao::Classe::Tabela:
      r.addTabela(tipo.tipo);
      break;
    case TipoEdicao::Classe::CPFouCNPJ:
      r.addTabela(TdvTipo::dvCPF);
      r.addTabela(TdvTipo::dvCNPJ);
      break;
    case TipoEdicao::Classe::Telefone:
      r.add(FazMolde("(99) 9999-9999", 0));
      r.add(FazMolde("(99) 99999-9999", 0));
      break;
  }
  return r;
}

bool Cabe(const Molde& m, std::string_view numero) {
  // A shorter number fits as a prefix, so a number still being typed is accepted.
  if (int(numero.size()) > m.tamanho) return false;
  int i = 0;
  for (char p : m.mascara) {
    if (!EhMarcador(p)) continue;
    // Slots beyond the typed characters are not checked.
    if (i == int(numero.size())) break;
    const char c = numero[std::size_t(i)];
    const bool ok = p == 'A'   ? EhLetra(c)
                    : p == 'P' ? c == 'P'
                               : EhDigito(c) || (EhLetra(c) && i < m.letrasAte);
    if (!ok) return false;
    ++i;
  }
  return true;
}

// The shortest mask the number can still become (the first of equal ones).
const Molde* Escolhe(const Moldes& ms, std::string_view numero) {
  const Molde* melhor = nullptr;
  for (std::size_t i = 0; i < ms.n; ++i)
    if (Cabe(ms.m[i], numero) && (!melhor || ms.m[i].tamanho < melhor->tamanho)) melhor = &ms.m[i];
  return melhor;
}

// The characters of the number before text position `pos`.
int Contados(std::string_view texto, int pos) {
  // Clamped so a position past the end counts every character.
  pos = std::clamp(pos, 0, int(texto.size()));
  return int(std::count_if(texto.begin(), texto.begin() + pos, EhDoNumero));
}

// The text position just after the number's `k`-th character.
int Depois(std::string_view texto, int k) {
  int pos = 0;
  // For "123.456" and k = 4 this stops at 5, just after the '4'; k = 0 gives 0.
  for (; k > 0 && pos < int(texto.size()); ++pos)
    if (EhDoNumero(texto[std::size_t(pos)])) --k;
  return pos;
}

std::optional<TextoEditado> Resultado(TipoEdicao tipo, const std::string& numero, int caretNoNumero) {
  // A result that fits no mask refuses the whole edit.
  if (!CabeNaEdicao(tipo, numero)) return std::nullopt;
  TextoEditado r{FormataEdicao(tipo, numero), 0};
  r.caret = Depois(r.texto, caretNoNumero);
  return r;
}

std::string Contagem(std::size_t n, const char* esperado) {
  // With n = 0: "no digits, expected 11 or 14".
  return (n ? std::to_string(n) + " digits" : std::string("no digits")) + ", expected " + esperado;
}

std::string MotivoTelefone(std::string_view n) {
  if (n.size() != 10 && n.size() != 11) return Contagem(n.size(), "10 or 11");
  // An area code is rejected when either of its digits is 0.
  if (n[0] == '0' || n[1] == '0') return "area code " + std::string(n.substr(0, 2)) + ", expected 11-99";
  // An 11-digit number must begin with 9 and a 10-digit one with 2 to 8.
  if (n.size() == 11 && n[2] != '9')
    return "mobile number beginning " + std::string(1, n[2]) + ", expected 9";
  if (n.size() == 10 && (n[2] < '2' || n[2] > '8'))
    return "landline number beginning " + std::string(1, n[2]) + ", expected 2-8";
  return {};
}

}  // namespace

std::string NumeroEdicao(std::string_view texto) {
  std::string r;
  for (char c : texto)
    if (EhDoNumero(c)) r += c >= 'a' ? char(c - 'a' + 'A') : c;
  return r;
}

std::optional<TipoEdicao> TipoEdicaoPorChave(std::string_view chave, std::string_view uf) {
  if (chave == "cpf-cnpj") return TipoEdicao::CPFouCNPJ();
  if (chave == "telefone") return TipoEdicao::Telefone();
  std::string k(chave);
  if (chave == "ie") {
    // The state must be two characters; "sp" gives "ie-SP", lowered back to "ie-sp" below.
    if (uf.size() != 2) return std::nullopt;
    k = "ie-" + NumeroEdicao(uf);
    for (char& c : k) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
  const std::optional<TdvTipo> t = TipoDVPorChave(k);
  if (!t) return std::nullopt;
  return TipoEdicao::Tabela(*t);
}

EstadoEdicao ValidaEdicao(TipoEdicao tipo, std::string_view texto) {
  const Moldes ms = MoldesDe(tipo);
  // A blank, or any non-marker character of one of the kind's masks, such as the phone masks' "(",
  // ")" and "-".
  const auto separador = [&](char c) {
    if (c == ' ') return true;
    for (std::size_t i = 0; i < ms.n; ++i)
      if (!EhMarcador(c) && ms.m[i].mascara.find(c) != std::string::npos) return true;
    return false;
  };
  if (!std::all_of(texto.begin(), texto.end(), [&](char c) { return EhDoNumero(c) || separador(c); }))
    return EstadoEdicao::Invalido;
  const std::string numero = NumeroEdicao(texto);
  if (!CabeNaEdicao(tipo, numero)) return EstadoEdicao::Invalido;
  // A number that fits but still has a reason, such as an unfinished one, is Intermediario.
  return MotivoEdicao(tipo, numero).empty() ? EstadoEdicao::Aceitavel : EstadoEdicao::Intermediario;
}

bool CabeNaEdicao(TipoEdicao tipo, std::string_view numero) {
  return Escolhe(MoldesDe(tipo), numero) != nullptr;
}

std::string FormataEdicao(TipoEdicao tipo, std::string_view numero) {
  const Moldes ms = MoldesDe(tipo);
  const Molde* m = Escolhe(ms, numero);
  // With no fitting mask the number comes back unformatted.
  if (!m) return std::string(numero);
  std::string r;
  std::size_t k = 0;
  for (char p : m->mascara) {
    // Stopping at the number's end leaves off trailing literals: "123" in "(99) 9999-9999" gives
    // "(12) 3".
    if (k == numero.size()) break;
    r += EhMarcador(p) ? numero[k++] : p;
  }
  return r;
}

std::string MotivoEdicao(TipoEdicao tipo, std::string_view numero) {
  if (tipo.classe == TipoEdicao::Classe::Telefone) return MotivoTelefone(numero);
  if (tipo.classe == TipoEdicao::Classe::CPFouCNPJ) {
    if (numero.size() != 11 && numero.size() != 14) return Contagem(numero.size(), "11 or 14");
    // The combined kind resolves to CPF or CNPJ by length before checking.
    tipo.tipo = numero.size() == 11 ? TdvTipo::dvCPF : TdvTipo::dvCNPJ;
  }
  if (!CabeNaEdicao(tipo, numero)) {
    const Moldes ms = MoldesDe(tipo);
    int maior = 0;
    for (std::size_t i = 0; i < ms.n; ++i) maior = std::max(maior, ms.m[i].tamanho);
    // Too long gives a count message naming the largest mask's size.
    if (int(numero.size()) > maior) return Contagem(numero.size(), std::to_string(maior).c_str());
    return "characters out of place for " + std::string(InfoTipoDV(tipo.tipo).chave);
  }
  return MotivoDV(tipo.tipo, CalculaDV(tipo.tipo, numero));
}

std::string FormataFinal(TipoEdicao tipo, std::string_view numero) {
  // Table formatting is used only when the digits fill the matching form completely; otherwise the
  // mask formatting is used.
  if (tipo.classe == TipoEdicao::Classe::CPFouCNPJ && (numero.size() == 11 || numero.size() == 14))
    tipo = TipoEdicao::Tabela(numero.size() == 11 ? TdvTipo::dvCPF : TdvTipo::dvCNPJ);
  if (tipo.classe == TipoEdicao::Classe::Tabela && CabeNaEdicao(tipo, numero)) {
    const ResultadoDV r = CalculaDV(tipo.tipo, numero);
    const FormaDV* f = FormaDoDV(tipo.tipo, r);
    if (f && r.Dados.size() == std::size_t(f->tamanho ? f->tamanho : r.Tamanho))
      return FormataDV(tipo.tipo, numero);
  }
  return FormataEdicao(tipo, numero);
}

std::optional<TextoEditado> InsereNaEdicao(TipoEdicao tipo, std::string_view texto, int inicio, int tamanho,
                                           std::string_view inserido) {
  const std::string ins = NumeroEdicao(inserido);
  // Input with no number characters: only the caret may move.
  if (ins.empty()) {
    // A separator typed: nothing changes, but the caret moves over the same
    // separator standing there. Control and non-ASCII characters never belong.
    if (std::any_of(inserido.begin(), inserido.end(), [](char c) { return c < ' ' || c == '\x7f'; }))
      return std::nullopt;
    // Typing the separator already under the caret steps over it.
    const bool sobre = tamanho == 0 && inserido.size() == 1 && inicio < int(texto.size()) &&
                       texto[std::size_t(inicio)] == inserido[0];
    return TextoEditado{std::string(texto), inicio + (sobre ? 1 : 0)};
  }
  const std::string antes = NumeroEdicao(texto);
  // The selection is converted to number positions, replaced, and the caret is placed after the
  // inserted characters.
  const int k0 = Contados(texto, inicio), k1 = Contados(texto, inicio + tamanho);
  return Resultado(tipo, antes.substr(0, std::size_t(k0)) + ins + antes.substr(std::size_t(k1)),
                   k0 + int(ins.size()));
}

std::optional<TextoEditado> ApagaNaEdicao(TipoEdicao tipo, std::string_view texto, int inicio, int tamanho,
                                          bool paraTras) {
  const std::string antes = NumeroEdicao(texto);
  int k0 = Contados(texto, inicio), k1 = Contados(texto, inicio + tamanho);
  if (tamanho == 0) {
    // Backspace at the start or Delete at the end leaves everything unchanged.
    if (paraTras ? k0 == 0 : k0 == int(antes.size())) return TextoEditado{std::string(texto), inicio};
    // An empty selection widens by one number character, skipping separators: backspace after
    // "123." removes the 3.
    paraTras ? --k0 : ++k1;
  }
  return Resultado(tipo, antes.substr(0, std::size_t(k0)) + antes.substr(std::size_t(k1)), k0);
}

}  // namespace kwx
