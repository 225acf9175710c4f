/*
 * Prints report elements (images and database text) onto a QPainter, and writes a band report to
 * A4 PDF pages, one band per data-source record. PrintToPdf walks the records from First with
 * Next, begins a page every BandsPerPage records with the title and page number, then has each
 * direct-child element Prepare and Print at the band's offset. The PDF bytes pass through
 * SaveFileDevice into a SaveFile, which is committed only when every record was read; the returned
 * text is empty on success and otherwise names the failure.
 */
#include "package/Report.h"

#include <QFile>
#include <QFontMetrics>
#include <QIODevice>
#include <QPageSize>
#include <QPdfWriter>
#include <cmath>
#include <cstdint>

#include "package/DataLink.h"
#include "package/Graphics.h"
#include "package/Host.h"
#include "package/QtCanvas.h"
#include "package/SaveFile.h"
#include "package/convert.h"

namespace {

// The PDF writer's device: every byte goes to a SaveFile, which remembers the
// first failed write (QPdfWriter itself ignores them).
class SaveFileDevice final : public QIODevice {
 public:
  // Opened unbuffered at construction, so each write of the PDF writer reaches the SaveFile at
  // once.
  explicit SaveFileDevice(kwx::SaveFile& file) : file_(file) { open(WriteOnly | Unbuffered); }

 protected:
  // Write-only: reading always reports failure.
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    // A failed write returns -1 to Qt; the SaveFile keeps the error, which PrintToPdf checks
    // before each record.
    return file_.write({data, std::size_t(size)}) ? size : -1;
  }

 private:
  kwx::SaveFile& file_;
};

// The text as one line of `width` pixels holds it, ending in "…" when cut.
// It is cut to what such a line could hold (no glyph is narrower than an
// eighth of the font's size) before it is measured, so a text of megabytes
// costs what a line does.
QString fitted(const QString& text, const QFont& font, QPaintDevice* device, int width) {
  // E.g. 400 pixels in a 16-pixel font keeps at most 400*8/16+2 = 202 characters; a font sized in
  // points reports pixelSize -1 and counts as 1.
  qsizetype most = qsizetype(std::max(0, width)) * 8 / std::max(1, font.pixelSize()) + 2;
  // The cut never splits a surrogate pair: a high surrogate as the last kept unit moves the cut
  // back one.
  if (most < text.size() && text[most - 1].isHighSurrogate()) --most;
  // The added ellipsis marks a cut text even when the kept part fits the line.
  const QString cut = text.size() > most ? text.left(most) + QStringLiteral("…") : text;
  return QFontMetrics(font, device).elidedText(cut, Qt::ElideRight, width);
}

// A number kept as a floating value, or held in a field typed as one.
bool isDecimal(const QVariant& value, QMetaType field) {
  const int type = value.metaType().id();
  const bool floating = type == QMetaType::Double || type == QMetaType::Float;
  const bool integer = type == QMetaType::LongLong || type == QMetaType::Int ||
                       type == QMetaType::ULongLong || type == QMetaType::UInt;
  const bool decimalField = field.id() == QMetaType::Double || field.id() == QMetaType::Float;
  // E.g. 3.5 as Double qualifies, NaN or Infinity does not, and 7 as Int only when the field's
  // type is Double or Float.
  return (floating && std::isfinite(value.toDouble())) || (integer && decimalField);
}

}  // namespace

TQRPrintable::TQRPrintable(QObject* owner) : QObject(owner) {}

TQRImage::TQRImage(QObject* owner) : TQRPrintable(owner) {}

void TQRImage::SetPicture(const QImage* picture) {
  // Drawing recorded for the old picture is dropped with it.
  canvas_.Clear();
  // A null picture empties the bitmap, and the size follows the bitmap, so the element then has
  // nothing to show.
  bitmap_ = picture ? *picture : QImage();
  size_ = bitmap_.size();
}

QImage TQRImage::Picture() const {
  if (size_.isEmpty()) return {};
  QImage picture = bitmap_;
  // With only recorded drawing, it is replayed onto a white RGB32 image of the fixed size.
  if (picture.isNull()) {
    picture = QImage(size_, QImage::Format_RGB32);
    picture.fill(Qt::white);
  }
  QPainter painter(&picture);
  kwx::QtCanvas canvas(painter);
  kwx::Replay(canvas_.calls, canvas);
  return picture;
}

kwx::Canvas& TQRImage::GetCanvas() {
  // Taking the canvas fixes the drawing size at the element's current width and height, at least
  // 1x1, unless a picture already set it.
  if (size_.isEmpty()) size_ = QSize(std::max(1, Width()), std::max(1, Height()));
  return canvas_;
}

void TQRImage::Print(QPainter& painter, int x, int y) {
  if (size_.isEmpty()) return;
  // Save and restore keep the translation and clip from reaching the elements printed after this
  // one.
  painter.save();
  painter.translate(x + Left(), y + Top());
  painter.setClipRect(QRect(0, 0, Width(), Height()));
  if (!bitmap_.isNull()) painter.drawImage(QPoint(0, 0), bitmap_);
  kwx::QtCanvas canvas(painter);
  kwx::Replay(canvas_.calls, canvas);
  painter.restore();
}

TQRDBText::TQRDBText(QObject* owner) : TQRPrintable(owner), link_(new TFieldDataLink(this)) {}

void TQRDBText::SetDataField(const QString& field) { link_->SetFieldName(field); }

void TQRDBText::SetDataSource(TDataSource* source) { link_->SetDataSource(source); }

QString TQRDBText::Text() const {
  const auto field = link_->Field();
  if (!field) return {};
  const QVariant value = field->Value();
  // The mask applies only to decimal values; an empty mask or any other value prints the field's
  // own text.
  if (mask_.isEmpty() || !isDecimal(value, field->Type())) return field->AsString();
  return QString::fromStdString(
      kwx::FormatFloat(mask_.toStdString(), value.toDouble(), kwx::host().decimalSeparator));
}

void TQRDBText::Print(QPainter& painter, int x, int y) {
  if (!link_->Field()) return;
  QFont f = kwx::toQFont(font);
  // Points scale by the device's vertical DPI: 10 points at 300 dpi gives 10*300/72 = 41 pixels.
  f.setPixelSize(std::max(1, font.size * painter.device()->logicalDpiY() / 72));
  painter.setFont(f);
  painter.setPen(kwx::toQColor(font.color));
  const QString text = fitted(Text(), f, painter.device(), Width());
  painter.drawText(QRect(x + Left(), y + Top(), Width(), Height()), Qt::AlignLeft | Qt::AlignVCenter, text);
}

TQRBandReport::TQRBandReport(QObject* owner) : QObject(owner) {}

QList<TQRPrintable*> TQRBandReport::Elements() const {
  // Only direct children print, in the order findChildren returns them.
  return findChildren<TQRPrintable*>(QString(), Qt::FindDirectChildrenOnly);
}

// A title takes 0.3 inch: 300*3/10 = 90 pixels at 300 dpi.
int TQRBandReport::titleHeight() const { return Title.isEmpty() ? 0 : Resolution * 3 / 10; }

// Page numbers take a quarter inch: 75 pixels at 300 dpi.
int TQRBandReport::footHeight() const { return PageNumbers ? Resolution / 4 : 0; }

int TQRBandReport::BandsPerPage() const {
  const QSize page = QPageSize(QPageSize::A4).sizePixels(Resolution);
  // E.g. A4 at 300 dpi is 3508 pixels high; with Margin 100, a title and page numbers, room =
  // 3508-200-90-75 = 3143, so bands of 60 pixels give 52 per page.
  const int room = page.height() - 2 * Margin - titleHeight() - footHeight();
  // At least one band per page even when none fits; a BandHeight of 0 or less counts as 1.
  return std::max(1, room / std::max(1, BandHeight));
}

int TQRBandReport::BandWidth() const {
  return QPageSize(QPageSize::A4).sizePixels(Resolution).width() - 2 * Margin;
}

// The title above the bands and the page number below them, in points so
// that they read the same at any resolution.
void TQRBandReport::printPageFrame(QPainter& painter, int page, int pages) const {
  const int width = BandWidth();
  // Top of the page-number strip, footHeight above the bottom margin.
  const int foot = QPageSize(QPageSize::A4).sizePixels(Resolution).height() - Margin - footHeight();
  painter.setPen(Qt::black);
  if (!Title.isEmpty()) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // 12 points at Resolution: 12*300/72 = 50 pixels at 300 dpi.
    f.setPixelSize(std::max(1, 12 * Resolution / 72));
    f.setBold(true);
    painter.setFont(f);
    const QString text = fitted(Title, f, painter.device(), width);
    painter.drawText(QRect(Margin, Margin, width, titleHeight()), Qt::AlignLeft | Qt::AlignTop, text);
  }
  if (PageNumbers) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, 8 * Resolution / 72));
    painter.setFont(f);
    painter.drawText(QRect(Margin, foot, width, footHeight()), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Página %1 de %2").arg(page).arg(pages));
  }
}

QString TQRBandReport::PrintToPdf(const QString& path, const std::function<void(int, int)>& progress) {
  if (!DataSource || !DataSource->Active()) return QStringLiteral("the report has no open data source");
  kwx::SaveFile file(QFile::encodeName(path).toStdString());
  QString failure;
  {
    SaveFileDevice device(file);
    QPdfWriter pdf(&device);
    pdf.setResolution(Resolution);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // No writer margins: every position is placed from Margin by the report itself.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(Title.isEmpty() ? QStringLiteral("PacoteKWX") : Title);
    QPainter painter(&pdf);
    const int total = DataSource->RecordCount();
    const int perPage = BandsPerPage();
    // Ceiling division: 105 records at 52 per page make 3 pages; no records still make one.
    const int pages = std::max(1, (total + perPage - 1) / perPage);
    const int width = BandWidth();
    // A failed First stops the run before any band is drawn.
    if (!DataSource->First()) failure = DataSource->LastError();
    for (int done = 0; done < total && failure.isEmpty() && file.error().empty(); ++done) {
      // Every page after the first begins with a new PDF page.
      if (done > 0 && done % perPage == 0) pdf.newPage();
      if (done % perPage == 0) printPageFrame(painter, done / perPage + 1, pages);
      const int y = Margin + titleHeight() + (done % perPage) * BandHeight;
      for (TQRPrintable* e : Elements()) {
        e->Prepare();
        // Summed in 64 bits so a large Left plus Width cannot overflow; an element wider than the
        // band goes to OnTooWide and is skipped for this record only, after its Prepare.
        if (std::int64_t(e->Left()) + e->Width() > width) {
          if (OnTooWide) OnTooWide(done + 1, e);
          continue;
        }
        // BeforePrint may hold back one element for one record; records count from 1.
        if (!BeforePrint || BeforePrint(done + 1, e)) e->Print(painter, Margin, y);
      }
      if (progress) progress(done + 1, total);
      // Next is not called after the last record; a failure names the record it could not reach.
      if (done + 1 < total && !DataSource->Next())
        failure = QStringLiteral("cannot read record %1: %2").arg(done + 2).arg(DataSource->LastError());
    }
    // An empty source still gives one page with its title and page number.
    if (total == 0) printPageFrame(painter, 1, 1);
  }
  if (!failure.isEmpty()) return failure;  // the file is dropped unwritten
  file.commit();
  // Empty when the commit succeeded, otherwise the file's error as text.
  return QFile::decodeName(QByteArray::fromStdString(file.error()));
}
