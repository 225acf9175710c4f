// The document edit's rule driven by a sequence of caret moves, selections,
// typed characters, pastes, Backspaces and Deletes on a kind of the table, a
// CPF-or-CNPJ or a phone box, applied the way the box applies them. Whatever
// the sequence: the text is always its own number in the typing mask, that
// number can still become one of the kind, the caret is inside the text, an
// insertion leaves the caret after exactly the characters before it plus
// those inserted, and a deletion removes at most the selection's characters
// or one.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>

#include "controls/docedit.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto kinds = kwx::TiposDV();
  const std::size_t pick = in.ConsumeIntegralInRange<std::size_t>(0, kinds.size() + 1);
  const kwx::TipoEdicao tipo = pick < kinds.size()    ? kwx::TipoEdicao::Tabela(kinds[pick].tipo)
                               : pick == kinds.size() ? kwx::TipoEdicao::CPFouCNPJ()
                                                      : kwx::TipoEdicao::Telefone();
  std::string text;
  int caret = 0, sel = 0;
  for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
    const int len = int(text.size());
    const int action = in.ConsumeIntegralInRange<int>(0, 4);
    if (action == 0) {
      caret = in.ConsumeIntegralInRange<int>(0, len);
      sel = in.ConsumeIntegralInRange<int>(0, len - caret);
      continue;
    }
    const std::string before = kwx::NumeroEdicao(text);
    const int kept = int(kwx::NumeroEdicao(std::string_view(text).substr(0, std::size_t(caret))).size());
    const int selected =
        int(kwx::NumeroEdicao(std::string_view(text).substr(std::size_t(caret), std::size_t(sel))).size());
    std::optional<kwx::TextoEditado> r;
    std::string inserted;
    if (action <= 2) {
      inserted = action == 1 ? std::string(1, in.ConsumeIntegral<char>()) : in.ConsumeRandomLengthString(20);
      r = kwx::InsereNaEdicao(tipo, text, caret, sel, inserted);
    } else {
      r = kwx::ApagaNaEdicao(tipo, text, caret, sel, action == 3);
    }
    if (!r) continue;
    const std::string after = kwx::NumeroEdicao(r->texto);
    KWX_FUZZ_CHECK(r->caret >= 0 && r->caret <= int(r->texto.size()));
    KWX_FUZZ_CHECK(kwx::CabeNaEdicao(tipo, after));
    KWX_FUZZ_CHECK(r->texto == kwx::FormataEdicao(tipo, after));
    const int atCaret =
        int(kwx::NumeroEdicao(std::string_view(r->texto).substr(0, std::size_t(r->caret))).size());
    if (action <= 2) {
      const int added = int(kwx::NumeroEdicao(inserted).size());
      if (added > 0) {
        KWX_FUZZ_CHECK(atCaret == kept + added);
        KWX_FUZZ_CHECK(after.size() == before.size() - std::size_t(selected) + std::size_t(added));
      } else {
        KWX_FUZZ_CHECK(after == before);
      }
    } else {
      KWX_FUZZ_CHECK(before.size() - after.size() <= std::size_t(std::max(selected, 1)));
    }
    text = r->texto;
    caret = r->caret;
    sel = 0;
  }
  return 0;
}
