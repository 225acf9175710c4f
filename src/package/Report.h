// The report layer: printable elements placed on a detail band, and a band
// report that prints the band once per record of a data source onto the A4
// pages of a PDF.
#pragma once

#include <QImage>
#include <QObject>
#include <QPainter>
#include <functional>
#include <vector>

#include "package/canvas.h"
#include "package/pacotekwx_export.h"

class TDataSource;
class TFieldDataLink;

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
  // Brings the element up to date for the current record before the report
  // checks that it fits its band; nothing by default.
  virtual void Prepare() {}
  // The report engine prints the element with its band's offsets.
  virtual void Print(QPainter& painter, int x, int y) = 0;

 private:
  int left_ = 0, top_ = 0, width_ = 105, height_ = 105;
};

// A picture element. What routines draw through GetCanvas is kept as the
// canvas calls themselves and printed as such, so a PDF gets shapes and text
// at any size, not a bitmap; a bitmap given to SetPicture is printed under
// them. Printing clips to the element's Width x Height.
class PACOTEKWX_EXPORT TQRImage : public TQRPrintable {
  Q_OBJECT
 public:
  explicit TQRImage(QObject* owner = nullptr);

  // SetPicture(nullptr) empties the picture: no bitmap, nothing drawn.
  void SetPicture(const QImage* picture);
  // The picture as a bitmap: the one given, or, once drawing began on an
  // empty picture, a white one of the Width x Height it had then; with the
  // drawing on it (whatever lies outside that bitmap is left out).
  QImage Picture() const;
  // The canvas that draws on the picture. On an empty picture it fixes the
  // picture's size at the current Width x Height.
  kwx::Canvas& GetCanvas();
  // The calls made on GetCanvas since the picture was last emptied.
  const std::vector<kwx::RecordingCanvas::Call>& Drawing() const { return canvas_.calls; }
  void Print(QPainter& painter, int x, int y) override;

 private:
  QImage bitmap_;
  QSize size_;  // of the picture; empty while it is empty
  kwx::RecordingCanvas canvas_;
};

// A text element showing a field of the current record, on one line,
// shortened with "…" where it would pass the element's Width.
class PACOTEKWX_EXPORT TQRDBText : public TQRPrintable {
  Q_OBJECT
  Q_PROPERTY(QString Mask READ Mask WRITE SetMask)
 public:
  explicit TQRDBText(QObject* owner = nullptr);
  void SetDataField(const QString& field);
  void SetDataSource(TDataSource* source);
  kwx::Font font;
  // A FormatFloat pattern ("#,##0.00") for the numbers of a decimal field: a
  // floating value, or any number of a field the driver types as double
  // (SQLite: declared REAL, FLOAT, DOUBLE or NUMERIC). Written with the
  // host's decimal separator. Empty (the default): every value as stored.
  QString Mask() const { return mask_; }
  void SetMask(const QString& mask) { mask_ = mask; }
  // What the element prints for the current record, before it is fitted to
  // Width: the field's value, through Mask where that applies.
  QString Text() const;
  void Print(QPainter& painter, int x, int y) override;

 private:
  TFieldDataLink* link_;
  QString mask_;
};

// Prints one detail band per record of DataSource, from the first record to
// the last, onto A4 pages: as many bands per page as fit between the margins
// (and the title and page number lines, when asked), then a new page.
class PACOTEKWX_EXPORT TQRBandReport : public QObject {
  Q_OBJECT
 public:
  explicit TQRBandReport(QObject* owner = nullptr);

  TDataSource* DataSource = nullptr;
  int BandHeight = 90;       // pixels at Resolution
  int Resolution = 300;      // pixels per inch
  int Margin = 118;          // pixels on every side (1 cm at 300 dpi)
  QString Title;             // printed at the top of every page when not empty
  bool PageNumbers = false;  // "Página n de m" at the foot of every page

  // The band's elements: the TQRPrintable children of the report.
  QList<TQRPrintable*> Elements() const;
  int BandsPerPage() const;
  // The width of a band: the page's between the margins.
  int BandWidth() const;

  // Hears each element that would pass the band's width for a record (from
  // 1): that element is left out of the record's band, never printed cut.
  std::function<void(int record, TQRPrintable* element)> OnTooWide;
  // Hears each element that fits, before it prints for a record (from 1):
  // false leaves it out of the record's band.
  std::function<bool(int record, TQRPrintable* element)> BeforePrint;

  // Writes the PDF whole or not at all: a record the data source cannot read
  // (a damaged file, data changed under the report) ends it with the
  // source's reason and no file. `progress` hears (records done, records in
  // all) after each band. Returns an empty string, or the reason.
  QString PrintToPdf(const QString& path, const std::function<void(int, int)>& progress = {});

 private:
  int titleHeight() const;
  int footHeight() const;
  void printPageFrame(QPainter& painter, int page, int pages) const;
};
