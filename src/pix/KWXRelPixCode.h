// TKWXRelPixCode: a QR Code as a report element. Every property assignment,
// click and print encodes the text again and draws the symbol into the
// element's picture (Mostra), through the routine the widget paints with; the
// element takes the symbol's size. (Rel: relatório, so the name does not read
// as a report layer's "QR" prefix.)
#pragma once

#include <QString>

#include "package/Report.h"
#include "package/pacotekwx_export.h"
#include "pix/KWXPixCode.h"

class PACOTEKWX_EXPORT TKWXRelPixCode : public TQRImage {
  Q_OBJECT
  Q_PROPERTY(QString Texto READ Texto WRITE SetTexto NOTIFY TextoChanged)
  Q_PROPERTY(TKWXPixCode::TNivelQr Nivel READ Nivel WRITE SetNivel)
  Q_PROPERTY(int Modulo READ Modulo WRITE SetModulo)
  Q_PROPERTY(QString Motivo READ Motivo STORED false)
  Q_CLASSINFO("default:Nivel", "nqM")

 public:
  using TNivelQr = TKWXPixCode::TNivelQr;

  explicit TKWXRelPixCode(QObject* owner = nullptr);
  static void Register();

  QString Texto() const { return FTexto; }
  void SetTexto(const QString& value);
  TNivelQr Nivel() const { return FNivel; }
  void SetNivel(TNivelQr value);
  // Pixels of the report's resolution, held to 1..TKWXPixCode::kModuloMaximo.
  int Modulo() const { return FModulo; }
  void SetModulo(int value);
  QString Motivo() const { return FMotivo; }

  // Draws the symbol into the picture and takes its size; a text with no
  // symbol (empty, blank or too long) leaves the picture empty. A new element
  // shows the widget's first text, the manual's example.
  void Mostra();
  Q_INVOKABLE void Click();
  Q_INVOKABLE void DblClick();
  // Draws again, then prints the picture.
  void Print(QPainter& painter, int x, int y) override;

 signals:
  void OnClick();
  void OnDblClick();
  // Once per change of Texto, a data-aware one's record included.
  void TextoChanged(const QString& texto);

 private:
  QString FTexto;
  TNivelQr FNivel = TKWXPixCode::nqM;
  int FModulo = 4;
  QString FMotivo;
};
