/*
 * Qt component over kwx::Encrypt and kwx::Decrypt: each setter stores its value and recomputes the
 * other text under the current key. The free functions pass the QByteArray's bytes by explicit
 * size, so byte 0 survives both ways.
 */
#include "text/KWXCriptografa.h"

#include <string>

#include "package/Registry.h"
#include "text/cipher.h"

namespace {
std::string_view view(const QByteArray& b) { return std::string_view(b.constData(), size_t(b.size())); }
QByteArray bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }
}  // namespace

QByteArray Encrypt(const QByteArray& S, quint16 K) { return bytes(kwx::Encrypt(view(S), K)); }

QByteArray Decrypt(const QByteArray& S, quint16 K) { return bytes(kwx::Decrypt(view(S), K)); }

TKWXCriptografa::TKWXCriptografa(QObject* owner) : QObject(owner) {}

void TKWXCriptografa::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXCriptografa>("text/KWXCriptografa.h",
                                                   "Embaralha e desembaralha textos com uma chave")});
}

// After SetStrEncrypt, a new key replaces StrEncrypt with StrNormal, decoded under the old key,
// scrambled again under the new one.
void TKWXCriptografa::SetKey(quint16 value) {
  FKey = value;
  FStrEncrypt = Encrypt(FStrNormal, FKey);
}

void TKWXCriptografa::SetStrNormal(const QByteArray& value) {
  FStrNormal = value;
  FStrEncrypt = Encrypt(value, FKey);
}

void TKWXCriptografa::SetStrEncrypt(const QByteArray& value) {
  FStrEncrypt = value;
  FStrNormal = Decrypt(value, FKey);
}
