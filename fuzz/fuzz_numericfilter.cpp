// The numeric edit's key filter driven by a sequence of keys, caret moves and
// selections, applied to a text the way the edit applies them. Whatever the
// sequence: only digits, one separator and a leading sign are ever in the
// box, the caret the filter asks for is inside the new text, a dropped key is
// always signalled, and typed at the end no more than DecPlaces digits follow
// the separator. Pasted text keeps the box as well formed, and brings no
// more decimals than DecPlaces.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "controls/numericfilter.h"
#include "fuzz_check.h"

namespace {

struct Edit {
  std::u16string text;
  int caret = 0;
  int selLength = 0;  // selected characters from the caret on
};

bool wellFormed(std::u16string_view t, char16_t sep) {
  if (std::count(t.begin(), t.end(), sep) > 1) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c == u'-' ? i != 0 : !(c == sep || (c >= u'0' && c <= u'9'))) return false;
  }
  return true;
}

int decimals(std::u16string_view t, char16_t sep) {
  const size_t p = t.find(sep);
  return p == std::u16string_view::npos ? 0 : int(t.size() - p - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const char sepChar = in.ConsumeBool() ? ',' : in.ConsumeBool() ? '.' : in.ConsumeIntegral<char>();
  const char16_t sep = static_cast<unsigned char>(sepChar);
  // The separator is never a digit or the sign (the host's setting is one of those).
  if ((sep >= u'0' && sep <= u'9') || sep == u'-' || sep == 0) return 0;
  const int decPlaces = in.ConsumeIntegralInRange<int>(-1, 6);
  Edit e;
  bool atEndOnly = true;  // every key so far typed at the end, nothing selected

  for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
    const int len = int(e.text.size());
    switch (in.ConsumeIntegralInRange<int>(0, 10)) {
      case 0:  // move the caret
        e.caret = in.ConsumeIntegralInRange<int>(0, len);
        e.selLength = 0;
        break;
      case 1: {  // select a range
        e.caret = in.ConsumeIntegralInRange<int>(0, len);
        e.selLength = in.ConsumeIntegralInRange<int>(0, len - e.caret);
        break;
      }
      case 2: {  // paste any text over the selection
        const std::string bytes = in.ConsumeRandomLengthString(24);
        const std::u16string pasted(bytes.begin(), bytes.end());
        if (const auto r = kwx::ColaTexto(e.text, e.caret, e.selLength, pasted, sepChar, decPlaces)) {
          KWX_FUZZ_CHECK(r->caret >= 0 && r->caret <= int(r->text.size()));
          if (decimals(r->text, sep) > std::max(decPlaces, 0))
            KWX_FUZZ_CHECK(decimals(r->text, sep) <= decimals(e.text, sep));
          e.text = r->text;
          e.caret = r->caret;
          e.selLength = 0;
        }
        atEndOnly = false;
        break;
      }
      default: {  // type a key: mostly digits, the separator, the sign and backspace
        static constexpr char16_t kKeys[] = {u'0', u'1', u'5', u'9', u'-', kwx::kBackspace, u' ', u'a', u'+'};
        const int k = in.ConsumeIntegralInRange<int>(0, 11);
        const char16_t key = k < 9     ? kKeys[k]
                             : k == 9  ? sep
                             : k == 10 ? in.ConsumeIntegral<char16_t>()
                                       : u'7';
        if (e.caret != len || e.selLength != 0) atEndOnly = false;
        const kwx::TeclaFiltrada f = kwx::FiltraTecla(e.text, e.caret, e.selLength, key, sepChar, decPlaces);
        KWX_FUZZ_CHECK(f.key == 0 || f.key == key);
        if (f.key == 0 && !f.text) KWX_FUZZ_CHECK(f.beep);
        if (f.text) {  // the edit's setText: selection gone, caret at the end unless set
          e.text = *f.text;
          e.caret = int(e.text.size());
          e.selLength = 0;
        }
        if (f.caret) {
          KWX_FUZZ_CHECK(*f.caret >= 0 && *f.caret <= int(e.text.size()));
          e.caret = *f.caret;
        }
        if (f.key == kwx::kBackspace) {
          if (e.selLength > 0) {
            e.text.erase(size_t(e.caret), size_t(e.selLength));
          } else if (e.caret > 0) {
            e.text.erase(size_t(--e.caret), 1);
          }
          e.selLength = 0;
        } else if (f.key != 0) {
          e.text.replace(size_t(e.caret), size_t(e.selLength), 1, f.key);
          ++e.caret;
          e.selLength = 0;
        }
        break;
      }
    }
    KWX_FUZZ_CHECK(wellFormed(e.text, sep));
    if (atEndOnly) KWX_FUZZ_CHECK(decimals(e.text, sep) <= std::max(decPlaces, 0));
  }
  return 0;
}
