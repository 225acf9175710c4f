// The form loader on any bytes. A refused form names the place, starts with
// "form: " and leaves the owner as it was; an accepted one creates exactly the
// components it reports, and what saveForm writes of them loads again (after
// one reload, saving and loading is a fixed point).
#include <QApplication>
#include <QWidget>

#include "fuzz_check.h"
#include "package/FormStorage.h"
#include "package/Host.h"
#include "package/PacoteKWX.h"

namespace {

void quietHost() {
  kwx::Host& h = kwx::host();
  h.today = [] { return QDate(2026, 12, 12); };
  h.showMessage = [](const QString&) {};
  h.beep = [] {};
  h.openDocument = [](const QUrl&) { return true; };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_LOGGING_RULES", "*.debug=false;qt.qpa.*=false");
  static QApplication app(*argc, *argv);
  kwx::registerPackage();
  quietHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
  QWidget owner;
  const kwx::FormLoad r = kwx::loadForm(&owner, json);
  if (!r.ok()) {
    KWX_FUZZ_CHECK(r.components.isEmpty() && owner.children().isEmpty());
    KWX_FUZZ_CHECK(r.error.startsWith(QLatin1String("form: ")));
    return 0;
  }
  KWX_FUZZ_CHECK(r.components.size() == owner.children().size());
  for (QObject* c : r.components) KWX_FUZZ_CHECK(c->parent() == &owner);

  // Setters normalise what they are given (a digit's 12 becomes 2, a
  // collection code's IDProduto keeps one digit), so the first save may
  // still change once on reload.
  QByteArray saved = kwx::saveForm(&owner);
  for (int round = 0; round < 2; ++round) {
    QWidget again;
    const kwx::FormLoad r2 = kwx::loadForm(&again, saved);
    if (!r2.ok()) std::fprintf(stderr, "reload: %s\n", qPrintable(r2.error));
    KWX_FUZZ_CHECK(r2.ok() && r2.components.size() == r.components.size());
    const QByteArray next = kwx::saveForm(&again);
    if (round == 1) KWX_FUZZ_CHECK(next == saved);
    saved = next;
  }
  return 0;
}
