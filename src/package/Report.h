// The report layer: printable elements placed on a detail band, and a band
// report that prints the band once per record of a data source onto the A4
// pages of a PDF.
#pragma once

#include <QImage>
#include <QObject>
#include <QPainter>
#include <functional>
#include <memory>

#include "package/canvas.h"
#include "package/pacotekwx_export.h"

class TDataSource;
class TFieldDataLink;

namespace kwx {
class QtCanvas;
}

// An element of a band, at Left/Top of it, Width x Height pixels of the
// report's resolution.
class PACOTEKWX_EXPORT TQRPrintable : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Left READ Left WRITE SetLeft)
  Q_PROPERTY(int Top READ Top WRITE SetTop)
  Q_PROPERTY(int Width READ Width WRITE SetWidth)
  Q_PROPERTY(int Height READ Height WRITE SetHeight)
 public:
  explicit TQRPrintable(QObject* owner = nullptr);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { left_ = v; }
  void SetTop(int v) { top_ = v; }
  virtual void SetWidth(int v) { width_ = v; }
  virtual void SetHeight(int v) { height_ = v; }
  // The report engine prints the element with its band's offsets.
  virtual void Print(QPainter& painter, int x, int y) = 0;

 private:
  int left_ = 0, top_ = 0, width_ = 105, height_ = 105;
};

// A picture element: a bitmap that routines draw into through GetCanvas and
// that is printed clipped to the element's Width x Height.
class PACOTEKWX_EXPORT TQRImage : public TQRPrintable {
  Q_OBJECT
 public:
  explicit TQRImage(QObject* owner = nullptr);
  ~TQRImage() override;

  // SetPicture(nullptr) empties the picture.
  void SetPicture(const QImage* picture);
  // The picture as drawn so far.
  QImage Picture() const;
  // A canvas on the picture's bitmap; an empty picture first becomes a white
  // bitmap of the current Width x Height.
  kwx::Canvas& GetCanvas();
  void Print(QPainter& painter, int x, int y) override;

 private:
  void endPainting();

  QImage picture_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<kwx::QtCanvas> canvas_;
};

// A text element showing a field of the current record.
class PACOTEKWX_EXPORT TQRDBText : public TQRPrintable {
  Q_OBJECT
 public:
  explicit TQRDBText(QObject* owner = nullptr);
  void SetDataField(const QString& field);
  void SetDataSource(TDataSource* source);
  kwx::Font font;
  void Print(QPainter& painter, int x, int y) override;

 private:
  TFieldDataLink* link_;
};

// Prints one detail band per record of DataSource, from the first record to
// the last, onto A4 pages: as many bands per page as fit between the margins,
// then a new page.
class PACOTEKWX_EXPORT TQRBandReport : public QObject {
  Q_OBJECT
 public:
  explicit TQRBandReport(QObject* owner = nullptr);

  TDataSource* DataSource = nullptr;
  int BandHeight = 90;   // pixels at Resolution
  int Resolution = 300;  // pixels per inch: one-pixel modules stay sharp when rendered at it
  int Margin = 118;      // pixels on every side (1 cm at 300 dpi)

  // The band's elements: the TQRPrintable children of the report.
  QList<TQRPrintable*> Elements() const;
  int BandsPerPage() const;

  // Writes the PDF whole or not at all. `progress` hears (records done,
  // records in all) after each band. Returns an empty string, or the reason.
  QString PrintToPdf(const QString& path, const std::function<void(int, int)>& progress = {});
};
