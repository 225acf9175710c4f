// TKWXBarCode: one linear barcode on a form. Every paint encodes Texto again,
// draws the symbol black on white and narrows or widens the control to it.
// In a layout, which decides the size, the symbol is drawn at its own size
// centred on white instead. Its accessible description is Texto.
#pragma once

#include <QString>
#include <QWidget>

#include "barcode/drawing.h"
#include "controls/HostControl.h"
#include "package/Graphics.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXBarCode : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Texto READ Texto WRITE setTexto NOTIFY TextoChanged)
  Q_PROPERTY(TBarCodeTipo Tipo READ Tipo WRITE SetTipo)
  Q_PROPERTY(int Esquerda READ Esquerda WRITE setEsquerda)
  Q_PROPERTY(int Superior READ Superior WRITE setSuperior)
  Q_PROPERTY(int Altura READ Altura WRITE SetAltura)
  Q_PROPERTY(bool Legenda READ Legenda WRITE SetLegenda)
  Q_PROPERTY(TFont LegendaFont READ LegendaFont WRITE SetLegendaFont)
  Q_PROPERTY(int LegendaPos READ LegendaPos WRITE SetLegendaPos)
  Q_PROPERTY(TPen Pen READ Pen WRITE SetPen)
  Q_CLASSINFO("default:Tipo", "btCode128A")

 public:
  // The same values as kwx::TBarCodeTipo; forms store them by name. SetTipo
  // refuses any other value.
  enum TBarCodeTipo : int {
    btCode128A,
    btCode128B,
    btCode128C,
    btCode39,
    btCodeEAN13,
    btCode2e5I,
    btCodeEAN8,
    btCodeUPCA,
    btCode128
  };
  Q_ENUM(TBarCodeTipo)

  explicit TKWXBarCode(QWidget* parent = nullptr);
  static void Register();

  QString Texto() const { return FTexto; }
  void setTexto(const QString& value);
  TBarCodeTipo Tipo() const { return FTipo; }
  // Also moves LegendaPos: to 2 (the left margin) for EAN-13 and UPC-A, whose
  // first digit stands there, otherwise to Esquerda.
  void SetTipo(TBarCodeTipo value);
  int Esquerda() const { return FEsquerda; }
  // Leaves LegendaPos where it is.
  void setEsquerda(int value);
  int Superior() const { return FSuperior; }
  void setSuperior(int value);
  // A y coordinate (the lower end of the bars), not a height.
  int Altura() const { return FAltura; }
  void SetAltura(int value);
  bool Legenda() const { return FLegenda; }
  void SetLegenda(bool value);
  TFont LegendaFont() const { return FLegendaFont; }
  // Copies the attributes into the control's own font.
  void SetLegendaFont(const TFont& value);
  int LegendaPos() const { return FLegendaPos; }
  void SetLegendaPos(int value);
  // Only the width counts: it is the module width in pixels.
  TPen Pen() const { return FPen; }
  // Copies the attributes into the control's own pen.
  void SetPen(const TPen& value);

  // What a paint draws: the properties as the drawing routines read them.
  virtual kwx::BarCodeProps props() const;

  // The symbol's width (its margins included) and the height its bars and
  // legend reach, with a margin below them as high as the one above.
  QSize sizeHint() const override;
  // A symbol is never squeezed: the same as sizeHint.
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void OnClick();
  void OnDblClick();
  // Once per change of Texto, a data-aware control's record included.
  void TextoChanged(const QString& texto);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  // Repaints after a property changed. A control whose width came out as
  // nothing (a negative Esquerda, say) gets no paint event, so its width is
  // worked out here: it takes its symbol's width again once it has one.
  void redesenha();

  QString FTexto = QStringLiteral("789786260021");
  TBarCodeTipo FTipo = btCode128A;
  int FEsquerda = 10;
  int FSuperior = 10;
  int FAltura = 60;
  bool FLegenda = false;
  TFont FLegendaFont;
  int FLegendaPos = 11;  // not derived from Tipo until Tipo is assigned
  TPen FPen;
  kwx::detail::Clicks clicks_;
};
