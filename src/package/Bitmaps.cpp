// The palette bitmaps and icons are drawn here at run time, in the 16 colours
// of the classic palette, so they live in the library as code, not files.
#include "package/Bitmaps.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <map>

namespace kwx {

namespace {

// The colours render reduces every picture to. A colour a painter uses that is in this list comes
// through unchanged; any other, such as antialiased text edges, is mapped to an entry by
// threshold.
const QVector<QRgb> kSixteenColours = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// Each picture is drawn on a 28 x 28 grid; icons scale it to 32.
using Painter = void (*)(QPainter&);

// One black column 1 pixel wide and h high at x + i for each '1' at index i; any other character
// leaves a gap. The pattern must end in a NUL. kBars, 25 characters long, spans x to x + 24.
void bars(QPainter& p, int x, int y, int h, const char* pattern) {
  for (int i = 0; pattern[i]; ++i)
    if (pattern[i] == '1') p.fillRect(x + i, y, 1, h, Qt::black);
}

// Centres s in r with a freshly built font. The pen colour it sets stays on the painter
// afterwards, so a picture drawing lines after text sets its own pen, as TKWXSCROLLLABEL does.
void text(QPainter& p, const QRect& r, const QString& s, QColor c, int px, bool bold = true) {
  QFont f("DejaVu Sans");
  f.setPixelSize(px);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, s);
}

// The outline is one pixel smaller than the fill because drawRect with a 1-pixel pen covers width
// + 1 pixels: 23 wide covers x 2 to 25, the fill's own extent.
void editBox(QPainter& p) {
  p.fillRect(2, 8, 24, 12, Qt::white);
  p.setPen(Qt::darkGray);
  p.drawRect(2, 8, 23, 11);
}

// A yellow drum 10 wide, from y to y + 11. The body goes first and the top ellipse last, so the
// top's full rim shows over the body.
void cylinder(QPainter& p, int x, int y) {
  p.setPen(Qt::black);
  p.setBrush(QColor(255, 255, 0));
  p.drawRect(x, y + 2, 9, 8);
  p.drawEllipse(x, y + 7, 9, 4);
  p.drawEllipse(x, y, 9, 4);
}

// A white sheet with a black border nearly the grid's full height, drawn first by the report
// pictures.
void page(QPainter& p) {
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(3, 1, 21, 26);
}

// Shared by the bar-code pictures; each passes it to bars with its own position and height.
const char* kBars = "1011001110100110111010011";

// A QR Code's three finder patterns and a few data modules, two pixels each.
void qrCode(QPainter& p, int x, int y) {
  // The white 22 x 22 square lets the modules show on any background. Corners at 0 and 14 give 14
  // + 8 = 22 pixels across.
  p.fillRect(x, y, 22, 22, Qt::white);
  for (const QPoint corner : {QPoint(0, 0), QPoint(14, 0), QPoint(0, 14)}) {
    // Black 8 x 8, then a white 4 x 4 at offset 2, then a black 2 x 2 at offset 3; each fill
    // overwrites the one before, so this order gives the ringed finder.
    p.fillRect(QRect(QPoint(x, y) + corner, QSize(8, 8)), Qt::black);
    p.fillRect(QRect(QPoint(x + 2, y + 2) + corner, QSize(4, 4)), Qt::white);
    p.fillRect(QRect(QPoint(x + 3, y + 3) + corner, QSize(2, 2)), Qt::black);
  }
  for (const QPoint m : {QPoint(10, 2), QPoint(10, 8), QPoint(12, 12), QPoint(16, 10), QPoint(14, 16),
                         QPoint(18, 18), QPoint(10, 18), QPoint(20, 14), QPoint(2, 10)})
    p.fillRect(QRect(QPoint(x, y) + m, QSize(2, 2)), Qt::black);
}

// Keyed by the name paletteBitmap is asked for. The function-local static is built once, on first
// use. Each captureless lambda converts to Painter and draws on the 28 grid; pixels it leaves
// untouched keep the background render filled.
const std::map<QString, Painter>& painters() {
  static const std::map<QString, Painter> all = {
      {"TKWXEDITDATE",
       [](QPainter& p) {
         p.fillRect(3, 3, 22, 22, Qt::white);
         p.fillRect(3, 3, 22, 6, QColor(255, 0, 0));
         p.setPen(Qt::black);
         p.drawRect(3, 3, 21, 21);
         text(p, QRect(3, 9, 22, 15), "31", Qt::black, 11);
       }},
      {"TKWXEDITFLOAT",
       [](QPainter& p) {
         editBox(p);
         text(p, QRect(2, 8, 24, 12), "1,5", QColor(0, 0, 128), 10);
       }},
      {"TKWXCALCULADV",
       [](QPainter& p) {
         p.fillRect(2, 2, 24, 24, QColor(255, 255, 0));
         p.setPen(Qt::black);
         p.drawRect(2, 2, 23, 23);
         text(p, QRect(2, 2, 24, 24), "DV", QColor(128, 0, 0), 11);
       }},
      {"TKWXBLINKLABEL",
       [](QPainter& p) {
         p.setPen(QPen(QColor(255, 0, 0), 1));
         for (int i = 0; i < 8; ++i) {
           // save and restore undo each rotation, so the eight rays stay 45 degrees apart around
           // (14, 14) instead of accumulating turns.
           p.save();
           p.translate(14, 14);
           p.rotate(45 * i);
           p.drawLine(9, 0, 12, 0);
           p.restore();
         }
         text(p, QRect(4, 4, 20, 20), "A", Qt::black, 15);
       }},
      {"TKWXEXTENSO",
       [](QPainter& p) {
         text(p, QRect(0, 0, 28, 16), "R$", QColor(0, 128, 0), 13);
         text(p, QRect(0, 15, 28, 12), "um", Qt::black, 9, false);
       }},
      {"TKWXCRIPTOGRAFA",
       [](QPainter& p) {
         p.setPen(QPen(QColor(128, 128, 0), 2));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(3, 9, 9, 9);
         p.drawLine(12, 14, 25, 14);
         p.drawLine(21, 14, 21, 19);
         p.drawLine(25, 14, 25, 18);
       }},
      {"TKWXDIGBOLETO",
       [](QPainter& p) {
         p.fillRect(1, 5, 26, 18, Qt::white);
         p.setPen(Qt::black);
         p.drawRect(1, 5, 25, 17);
         text(p, QRect(1, 5, 26, 8), "237-2", QColor(0, 0, 128), 7);
         bars(p, 2, 14, 7, kBars);
       }},
      {"TKWXDIGITO",
       [](QPainter& p) {
         p.fillRect(4, 0, 20, 28, Qt::black);
         const QColor on(255, 0, 0);
         p.fillRect(9, 3, 10, 2, on);
         p.fillRect(9, 13, 10, 2, on);
         p.fillRect(9, 23, 10, 2, on);
         p.fillRect(7, 5, 2, 8, on);
         p.fillRect(19, 5, 2, 8, on);
         p.fillRect(7, 15, 2, 8, on);
         p.fillRect(19, 15, 2, 8, on);
       }},
      {"TKWXSCROLLLABEL",
       [](QPainter& p) {
         text(p, QRect(0, 2, 28, 14), "abc", Qt::black, 11);
         p.setPen(QPen(QColor(0, 0, 255), 2));
         p.drawLine(4, 21, 23, 21);
         p.drawLine(4, 21, 8, 17);
         p.drawLine(4, 21, 8, 25);
       }},
      {"TKWXLINKLABEL",
       [](QPainter& p) {
         text(p, QRect(0, 4, 28, 16), "www", QColor(0, 0, 255), 10);
         p.fillRect(2, 19, 24, 1, QColor(0, 0, 255));
       }},
      {"TKWXLED",
       [](QPainter& p) {
         p.setPen(Qt::black);
         p.setBrush(QColor(0, 128, 0));
         p.drawEllipse(5, 5, 18, 18);
         p.setBrush(QColor(0, 255, 0));
         p.setPen(Qt::NoPen);
         p.drawEllipse(9, 9, 10, 10);
       }},
      {"TKWXSEMAPHORO",
       [](QPainter& p) {
         p.fillRect(8, 1, 12, 26, QColor(128, 128, 128));
         p.setPen(Qt::black);
         p.setBrush(QColor(255, 0, 0));
         p.drawEllipse(10, 3, 7, 7);
         p.setBrush(QColor(255, 255, 0));
         p.drawEllipse(10, 11, 7, 7);
         p.setBrush(QColor(0, 255, 0));
         p.drawEllipse(10, 19, 7, 7);
       }},
      {"TKWXARRECADA4",
       [](QPainter& p) {
         bars(p, 1, 3, 16, kBars);
         text(p, QRect(14, 16, 14, 12), "4", QColor(0, 0, 128), 11);
       }},
      {"TKWXBARCODE",
       [](QPainter& p) {
         bars(p, 2, 3, 18, kBars);
         text(p, QRect(0, 20, 28, 8), "123", Qt::black, 7, false);
       }},
      {"TKWXDBBARCODE",
       [](QPainter& p) {
         bars(p, 1, 2, 16, kBars);
         cylinder(p, 17, 15);
       }},
      {"TKWXQRBARCODE",
       [](QPainter& p) {
         page(p);
         bars(p, 5, 6, 12, "101100111010011011");
       }},
      {"TKWXQRDBBARCODE",
       [](QPainter& p) {
         page(p);
         bars(p, 5, 4, 10, "101100111010011011");
         cylinder(p, 15, 15);
       }},
      {"TKWXARRECADA3",
       [](QPainter& p) {
         bars(p, 1, 3, 16, kBars);
         text(p, QRect(14, 16, 14, 12), "3", QColor(128, 0, 0), 11);
       }},
      {"TKWXPIX",
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0, 128, 128));
         p.drawPolygon(QPolygon({QPoint(14, 1), QPoint(24, 11), QPoint(14, 21), QPoint(4, 11)}));
         text(p, QRect(0, 18, 28, 10), "PIX", Qt::black, 8);
       }},
      {"TKWXPIXCODE", [](QPainter& p) { qrCode(p, 3, 3); }},
      {"TKWXDBPIXCODE",
       [](QPainter& p) {
         qrCode(p, 1, 1);
         cylinder(p, 17, 15);
       }},
      {"TKWXRELPIXCODE",
       [](QPainter& p) {
         page(p);
         qrCode(p, 5, 4);
       }},
      {"TKWXRELDBPIXCODE",
       [](QPainter& p) {
         page(p);
         qrCode(p, 4, 2);
         cylinder(p, 15, 15);
       }},
      {"TKWXEDITDOCUMENTO",
       [](QPainter& p) {
         editBox(p);
         text(p, QRect(2, 8, 24, 12), "CPF", QColor(0, 0, 128), 8);
       }},
      {"TKWXPAGAMENTO",
       [](QPainter& p) {
         bars(p, 1, 2, 12, kBars);
         text(p, QRect(0, 15, 28, 12), "R$", QColor(0, 128, 0), 10);
       }},
      {"TKWXCHAVEACESSO",
       [](QPainter& p) {
         bars(p, 1, 2, 12, kBars);
         text(p, QRect(0, 15, 28, 12), "NF", QColor(128, 0, 0), 10);
       }},
  };
  return all;
}

// Paints in full colour on an RGB32 image filled with background, scaled from the 28 grid to size
// (32 / 28 for icons). It then reduces to the 16 colours with threshold and no dithering, so flat
// areas stay one colour. The painter is ended before conversion so all drawing is in the image.
QImage render(Painter draw, int size, QColor background) {
  QImage img(size, size, QImage::Format_RGB32);
  img.fill(background);
  QPainter p(&img);
  p.scale(size / 28.0, size / 28.0);
  draw(p);
  p.end();
  return img.convertToFormat(QImage::Format_Indexed8, kSixteenColours, Qt::ThresholdDither | Qt::AvoidDither);
}

// The classes that also get an icon; packageIcon renders only these and MAINICON.
const QStringList kIconClasses = {"TKWXBARCODE",   "TKWXCALCULADV", "TKWXDBBARCODE",
                                  "TKWXDIGBOLETO", "TKWXQRBARCODE", "TKWXQRDBBARCODE"};

// Not in painters, so paletteBitmapNames never lists it; only packageIcon draws it.
void mainIcon(QPainter& p) {
  p.fillRect(0, 0, 28, 28, QColor(0, 0, 128));
  text(p, QRect(0, 0, 28, 14), "KWX", QColor(255, 255, 0), 10);
  bars(p, 2, 15, 11, kBars);
}

}  // namespace

// An unknown name gives a null QImage.
QImage paletteBitmap(const QString& bitmapName) {
  auto it = painters().find(bitmapName);
  // Silver, the palette's face colour, shows through where nothing is drawn.
  return it == painters().end() ? QImage() : render(it->second, 28, QColor(192, 192, 192));
}

// Names come in std::map order, sorted by QString comparison, not in the order the table is
// written.
QStringList paletteBitmapNames() {
  QStringList names;
  for (const auto& [name, draw] : painters()) names << name;
  return names;
}

// Every name in kIconClasses is a key of painters(), so at() finds it. Icons use white where
// bitmaps use silver.
QImage packageIcon(const QString& iconName) {
  if (iconName == QLatin1String("MAINICON")) return render(mainIcon, 32, Qt::white);
  if (!kIconClasses.contains(iconName)) return QImage();
  return render(painters().at(iconName), 32, Qt::white);
}

// MAINICON first, then kIconClasses in their listed order.
QStringList packageIconNames() { return QStringList{"MAINICON"} + kIconClasses; }

}  // namespace kwx
