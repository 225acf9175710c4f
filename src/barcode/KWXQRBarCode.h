// TKWXQRBarCode: a barcode as a report element. Every property assignment,
// click and print renders the symbol again into the element's picture
// (Mostra), kept as canvas calls so that it prints as shapes; the element's
// width follows the symbol, however wide. A symbol wider than any page
// (kLarguraMaxima) is measured, not drawn.
#pragma once

#include <QString>

#include "barcode/KWXBarCode.h"
#include "package/Report.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXQRBarCode : public TQRImage {
  Q_OBJECT
  Q_PROPERTY(QString Texto READ Texto WRITE setTexto NOTIFY TextoChanged)
  Q_PROPERTY(TKWXBarCode::TBarCodeTipo Tipo READ Tipo WRITE SetTipo)
  Q_PROPERTY(int Esquerda READ Esquerda WRITE setEsquerda)
  Q_PROPERTY(int Superior READ Superior WRITE setSuperior)
  Q_PROPERTY(int Altura READ Altura WRITE SetAltura)
  Q_PROPERTY(bool Legenda READ Legenda WRITE SetLegenda)
  Q_PROPERTY(TFont LegendaFont READ LegendaFont WRITE SetLegendaFont)
  Q_PROPERTY(int LegendaPos READ LegendaPos WRITE SetLegendaPos)
  Q_PROPERTY(TPen Pen READ Pen WRITE SetPen)
  Q_PROPERTY(bool AlturaPadrao READ AlturaPadrao WRITE SetAlturaPadrao)
  Q_PROPERTY(QString TextoLido READ TextoLido STORED false)
  Q_PROPERTY(bool TextoAlterado READ TextoAlterado STORED false)
  Q_CLASSINFO("default:Tipo", "btCode128A")

 public:
  using TBarCodeTipo = TKWXBarCode::TBarCodeTipo;

  // The widest symbol drawn, in pixels: the longest length a form or a page
  // holds. A wider one only sets Width, so a long value costs no more than
  // its module string.
  static constexpr int kLarguraMaxima = 32767;

  explicit TKWXQRBarCode(QObject* owner = nullptr);
  static void Register();

  QString Texto() const { return QString::fromStdString(FProps.texto); }
  void setTexto(const QString& value);
  TBarCodeTipo Tipo() const { return FTipo; }
  // Also moves LegendaPos, as the form control does.
  void SetTipo(TBarCodeTipo value);
  int Esquerda() const { return FProps.esquerda; }
  void setEsquerda(int value);
  int Superior() const { return FProps.superior; }
  void setSuperior(int value);
  int Altura() const { return FProps.altura; }
  void SetAltura(int value);
  bool Legenda() const { return FProps.legenda; }
  void SetLegenda(bool value);
  TFont LegendaFont() const { return FProps.legendaFont; }
  void SetLegendaFont(const TFont& value);
  int LegendaPos() const { return FProps.legendaPos; }
  void SetLegendaPos(int value);
  TPen Pen() const { return FProps.pen; }
  void SetPen(const TPen& value);
  // Off (the default): the bars end at Altura. On: Altura follows the module
  // (Pen's width at the owning report's Resolution, 300 dpi without one) and
  // the symbol's length, at the height a hand-held scanner reads at a tilt
  // (kwx::AlturaPadraoMm), and Height moves with it, keeping the room under
  // the bars for the legend. Setting Altura turns it off.
  bool AlturaPadrao() const { return FAlturaPadrao; }
  void SetAlturaPadrao(bool value);
  // What a reader gets back from the symbol of Texto (EAN and UPC with their
  // check digit); empty for a blank Texto, which draws nothing.
  QString TextoLido() const;
  // True when the symbol carries Texto changed: characters the symbology
  // lacks skipped, small letters in capitals, EAN and UPC digits padded or
  // cut or a wrong check digit replaced (a check digit only added is no
  // change). TextoLido says what it carries then.
  bool TextoAlterado() const;

  // Renders the symbol into the picture: 2000 pixels wide and empty for a
  // blank Texto, otherwise drawn and as wide as the symbol.
  void Mostra();
  Q_INVOKABLE void Click();
  Q_INVOKABLE void DblClick();
  // Renders again, so that the report sees the current width.
  void Prepare() override { Mostra(); }
  // Renders again, then prints the drawing.
  void Print(QPainter& painter, int x, int y) override;

 signals:
  void OnClick();
  void OnDblClick();
  // Once per change of Texto, a data-aware element's record included.
  void TextoChanged(const QString& texto);

 private:
  void ajustaAltura(std::size_t modulos);

  kwx::BarCodeProps FProps;
  TBarCodeTipo FTipo = TKWXBarCode::btCode128A;
  bool FAlturaPadrao = false;
};
