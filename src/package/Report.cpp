#include "package/Report.h"

#include <QFile>
#include <QIODevice>
#include <QPageSize>
#include <QPdfWriter>

#include "package/DataLink.h"
#include "package/Graphics.h"
#include "package/QtCanvas.h"
#include "package/SaveFile.h"

namespace {

// The PDF writer's device: every byte goes to a SaveFile, which remembers the
// first failed write (QPdfWriter itself ignores them).
class SaveFileDevice final : public QIODevice {
 public:
  explicit SaveFileDevice(kwx::SaveFile& file) : file_(file) { open(WriteOnly | Unbuffered); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return file_.write({data, std::size_t(size)}) ? size : -1;
  }

 private:
  kwx::SaveFile& file_;
};

}  // namespace

TQRPrintable::TQRPrintable(QObject* owner) : QObject(owner) {}

TQRImage::TQRImage(QObject* owner) : TQRPrintable(owner) {}

TQRImage::~TQRImage() { endPainting(); }

void TQRImage::endPainting() {
  canvas_.reset();
  painter_.reset();
}

void TQRImage::SetPicture(const QImage* picture) {
  endPainting();
  picture_ = picture ? *picture : QImage();
}

QImage TQRImage::Picture() const {
  const_cast<TQRImage*>(this)->endPainting();
  return picture_;
}

kwx::Canvas& TQRImage::GetCanvas() {
  if (!canvas_) {
    if (picture_.isNull()) {
      picture_ = QImage(std::max(1, Width()), std::max(1, Height()), QImage::Format_RGB32);
      picture_.fill(Qt::white);
    }
    painter_ = std::make_unique<QPainter>(&picture_);
    canvas_ = std::make_unique<kwx::QtCanvas>(*painter_);
  }
  return *canvas_;
}

void TQRImage::Print(QPainter& painter, int x, int y) {
  endPainting();
  if (picture_.isNull()) return;
  painter.drawImage(QPoint(x + Left(), y + Top()), picture_, QRect(0, 0, Width(), Height()));
}

TQRDBText::TQRDBText(QObject* owner) : TQRPrintable(owner), link_(new TFieldDataLink(this)) {}

void TQRDBText::SetDataField(const QString& field) { link_->SetFieldName(field); }

void TQRDBText::SetDataSource(TDataSource* source) { link_->SetDataSource(source); }

void TQRDBText::Print(QPainter& painter, int x, int y) {
  const auto field = link_->Field();
  if (!field) return;
  QFont f = kwx::toQFont(font);
  f.setPixelSize(std::max(1, font.size * painter.device()->logicalDpiY() / 72));
  painter.setFont(f);
  painter.setPen(kwx::toQColor(font.color));
  painter.drawText(QRect(x + Left(), y + Top(), Width(), Height()), Qt::AlignLeft | Qt::AlignVCenter,
                   field->AsString());
}

TQRBandReport::TQRBandReport(QObject* owner) : QObject(owner) {}

QList<TQRPrintable*> TQRBandReport::Elements() const {
  return findChildren<TQRPrintable*>(QString(), Qt::FindDirectChildrenOnly);
}

int TQRBandReport::BandsPerPage() const {
  const QSize page = QPageSize(QPageSize::A4).sizePixels(Resolution);
  return std::max(1, (page.height() - 2 * Margin) / std::max(1, BandHeight));
}

QString TQRBandReport::PrintToPdf(const QString& path, const std::function<void(int, int)>& progress) {
  if (!DataSource || !DataSource->Active()) return QStringLiteral("the report has no open data source");
  kwx::SaveFile file(QFile::encodeName(path).toStdString());
  {
    SaveFileDevice device(file);
    QPdfWriter pdf(&device);
    pdf.setResolution(Resolution);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QStringLiteral("PacoteKWX"));
    QPainter painter(&pdf);
    const int total = DataSource->RecordCount();
    const int perPage = BandsPerPage();
    DataSource->First();
    for (int done = 0; done < total && file.error().empty(); ++done) {
      if (done > 0 && done % perPage == 0) pdf.newPage();
      const int y = Margin + (done % perPage) * BandHeight;
      for (TQRPrintable* e : Elements()) e->Print(painter, Margin, y);
      if (progress) progress(done + 1, total);
      DataSource->Next();
    }
  }
  file.commit();
  return QFile::decodeName(QByteArray::fromStdString(file.error()));
}
