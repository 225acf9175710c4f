// TKWXPixCode: a QR Code on a form, drawn from its text (a Pix payload, or any
// text) black on white with its quiet zone. Each setter encodes the text again
// and sizes the control to the symbol, unless a layout decides its size; a
// control larger than its symbol shows it centred on white. Its accessible
// description is Texto.
#pragma once

#include <QString>
#include <QWidget>

#include "controls/HostControl.h"
#include "package/pacotekwx_export.h"
#include "pix/qrcodifica.h"

class PACOTEKWX_EXPORT TKWXPixCode : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Texto READ Texto WRITE SetTexto NOTIFY TextoChanged)
  Q_PROPERTY(TNivelQr Nivel READ Nivel WRITE SetNivel)
  Q_PROPERTY(int Modulo READ Modulo WRITE SetModulo)
  // Why no symbol is drawn (an empty or too long text); empty when one is.
  Q_PROPERTY(QString Motivo READ Motivo STORED false)
  Q_CLASSINFO("default:Nivel", "nqM")

 public:
  // The error-correction levels, as kwx::NivelQr.
  enum TNivelQr : int { nqL, nqM, nqQ, nqH };
  Q_ENUM(TNivelQr)

  static constexpr int kModuloMaximo = 64;

  explicit TKWXPixCode(QWidget* parent = nullptr);
  static void Register();
  // What a new control shows: the Central Bank manual's example charge.
  static QString TextoInicial();

  QString Texto() const { return FTexto; }
  void SetTexto(const QString& value);
  TNivelQr Nivel() const { return FNivel; }
  void SetNivel(TNivelQr value);
  // The side of a module in pixels, held to 1..kModuloMaximo.
  int Modulo() const { return FModulo; }
  void SetModulo(int value);
  QString Motivo() const { return QString::fromStdString(FQr.motivo); }

  // The symbol as last encoded; lado 0 when there is none.
  const kwx::MatrizQr& Matriz() const { return FQr.matriz; }
  // The symbol with its quiet zone; a symbol is never squeezed, so the
  // minimum is the same.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void OnClick();
  void OnDblClick();
  // Once per change of Texto, a data-aware one's record included.
  void TextoChanged(const QString& texto);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  // Encodes the text, takes the symbol's size (outside a layout) and
  // repaints. A text with no symbol leaves the size as it was and paints white.
  void codifica();

  QString FTexto;
  TNivelQr FNivel = nqM;
  int FModulo = 4;
  kwx::QrCodificado FQr;
  kwx::detail::Clicks clicks_;
};
