// Readable values in GoogleTest failure messages for the Qt types tests compare.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDebug>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <ostream>

// The overloads sit in Qt's namespace so that GoogleTest finds them by argument-dependent lookup
// when it prints a failing QString, QByteArray, QDate, QUrl or QVariant.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) {
  *os << "QByteArray(\"" << b.toStdString() << "\")";
}
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QUrl& u, std::ostream* os) { *os << u.toString().toStdString(); }
inline void PrintTo(const QVariant& v, std::ostream* os) {
  QString s;
  // QDebug writes the variant's type and value into s, and nospace() drops the spaces QDebug would
  // put between items.
  QDebug(&s).nospace() << v;
  *os << s.toStdString();
}
QT_END_NAMESPACE
