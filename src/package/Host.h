// Host services: today's date, the separators, messages, beep and opening a
// document. Each is a replaceable member, so tests record messages, beeps and
// opened addresses instead of blocking on a modal box.
#pragma once

#include <QDate>
#include <QString>
#include <QUrl>
#include <functional>

#include "package/convert.h"
#include "package/pacotekwx_export.h"

namespace kwx {

struct PACOTEKWX_EXPORT Host {
  std::function<QDate()> today;  // default: the system clock
  char decimalSeparator = ',';   // the library is written for Brazil
  char dateSeparator = '/';
  std::function<void(const QString&)> showMessage;  // default: a modal QMessageBox
  std::function<void()> beep;                       // default: QApplication::beep
  std::function<bool(const QUrl&)> openDocument;    // default: QDesktopServices::openUrl
};

// The one process-wide host. Components read it at the moment they need it.
PACOTEKWX_EXPORT Host& host();
// Puts every service back to its default.
PACOTEKWX_EXPORT void resetHost();

PACOTEKWX_EXPORT QDate toQDate(Date d);
PACOTEKWX_EXPORT Date fromQDate(const QDate& d);

}  // namespace kwx
