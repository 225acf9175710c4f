/*
 * Builds the one process-wide host with its default services (system date, modal message box,
 * application beep, desktop URL opener) and converts between QDate and the package's Date.
 */
#include "package/Host.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace kwx {

namespace {
Host defaults() {
  Host h;
  h.today = [] { return QDate::currentDate(); };
  h.showMessage = [](const QString& text) { QMessageBox::information(nullptr, QString(), text); };
  h.beep = [] { QApplication::beep(); };
  h.openDocument = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  return h;
}
}  // namespace

Host& host() {
  // Built on first call; resetHost assigns fresh defaults over this object, so references already
  // taken stay valid.
  static Host h = defaults();
  return h;
}

void resetHost() { host() = defaults(); }

QDate toQDate(Date d) { return QDate(int(d.year()), int(unsigned(d.month())), int(unsigned(d.day()))); }

Date fromQDate(const QDate& d) {
  return Date{std::chrono::year{d.year()}, std::chrono::month{unsigned(d.month())},
              std::chrono::day{unsigned(d.day())}};
}

}  // namespace kwx
