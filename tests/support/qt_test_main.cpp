// Main of the component tests: a QApplication on the offscreen platform, the
// package registered, and the host pinned for the whole binary: today is
// 2026-12-12, the separators are "," and "/", and messages, beeps and opened
// documents are recorded (see support/host_recorder.h) instead of shown.
#include <gtest/gtest.h>

#include <QApplication>

#include "package/Host.h"
#include "package/PacoteKWX.h"
#include "support/host_recorder.h"

namespace kwx::test {

HostRecorder& recorder() {
  static HostRecorder r;
  return r;
}

void pinHost() {
  resetHost();
  Host& h = host();
  h.today = [] { return QDate(2026, 12, 12); };
  h.showMessage = [](const QString& text) { recorder().messages << text; };
  h.beep = [] { ++recorder().beeps; };
  h.openDocument = [](const QUrl& url) {
    recorder().opened << url;
    return true;
  };
  recorder() = HostRecorder{};
}

}  // namespace kwx::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kwx::registerPackage();
  kwx::test::pinHost();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
