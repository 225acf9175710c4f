// Pen, brush and font as published property types. They are values: a
// component's setter copies the attributes into its own object (the host's
// Assign), never keeping the caller's.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

#include "package/canvas.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TPen : public kwx::Pen {
  Q_GADGET
  Q_PROPERTY(uint Color MEMBER color)
  Q_PROPERTY(int Width MEMBER width)
 public:
  TPen() = default;
  TPen(const kwx::Pen& p) : kwx::Pen(p) {}
  void Assign(const kwx::Pen& p) { static_cast<kwx::Pen&>(*this) = p; }
};

class PACOTEKWX_EXPORT TBrush : public kwx::Brush {
  Q_GADGET
  Q_PROPERTY(uint Color MEMBER color)
 public:
  TBrush() = default;
  TBrush(const kwx::Brush& b) : kwx::Brush(b) {}
  void Assign(const kwx::Brush& b) { static_cast<kwx::Brush&>(*this) = b; }
};

class PACOTEKWX_EXPORT TFont : public kwx::Font {
  Q_GADGET
  Q_PROPERTY(QString Name READ Name WRITE SetName)
  Q_PROPERTY(int Size MEMBER size)
  Q_PROPERTY(uint Color MEMBER color)
  Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)
 public:
  enum TFontStyle {
    fsBold = kwx::fsBold,
    fsItalic = kwx::fsItalic,
    fsUnderline = kwx::fsUnderline,
    fsStrikeOut = kwx::fsStrikeOut
  };
  Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
  Q_FLAG(TFontStyles)

  TFont() = default;
  TFont(const kwx::Font& f) : kwx::Font(f) {}
  void Assign(const kwx::Font& f) { static_cast<kwx::Font&>(*this) = f; }

  QString Name() const { return QString::fromStdString(name); }
  void SetName(const QString& n) { name = n.toStdString(); }
  TFontStyles Style() const { return TFontStyles(int(style)); }
  void SetStyle(TFontStyles s) { style = unsigned(s.toInt()); }
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)

namespace kwx {

PACOTEKWX_EXPORT QColor toQColor(Color c);
PACOTEKWX_EXPORT Color fromQColor(const QColor& c);
// The font at the host's 96 pixels per inch, sized in pixels so that it draws
// the same on screen, on images and in documents.
PACOTEKWX_EXPORT QFont toQFont(const Font& f);

}  // namespace kwx
