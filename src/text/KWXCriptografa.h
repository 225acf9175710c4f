// TKWXCriptografa: a text scrambled under a 16-bit key, and back. Assign Key,
// then StrNormal (read StrEncrypt) or StrEncrypt (read StrNormal). Both are
// byte strings of the same length and may hold byte 0.
#pragma once

#include <QByteArray>
#include <QObject>

#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXCriptografa : public QObject {
  Q_OBJECT
  Q_PROPERTY(quint16 Key READ Key WRITE SetKey)
  Q_PROPERTY(QByteArray StrNormal READ StrNormal WRITE SetStrNormal)
  Q_PROPERTY(QByteArray StrEncrypt READ StrEncrypt WRITE SetStrEncrypt)

 public:
  explicit TKWXCriptografa(QObject* owner = nullptr);
  static void Register();

  quint16 Key() const { return FKey; }
  // Stores the key and scrambles StrNormal again under it.
  void SetKey(quint16 value);
  QByteArray StrNormal() const { return FStrNormal; }
  void SetStrNormal(const QByteArray& value);
  QByteArray StrEncrypt() const { return FStrEncrypt; }
  void SetStrEncrypt(const QByteArray& value);

 private:
  QByteArray FStrEncrypt, FStrNormal;
  quint16 FKey = 0;
};

// The unit's free functions: a new string of the same length as S.
PACOTEKWX_EXPORT QByteArray Encrypt(const QByteArray& S, quint16 K);
PACOTEKWX_EXPORT QByteArray Decrypt(const QByteArray& S, quint16 K);
