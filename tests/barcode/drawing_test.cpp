// Bar drawing, checked on the recorded canvas calls.
#include "barcode/drawing.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using kwx::BarCodeProps;
using kwx::RecordingCanvas;
using Call = RecordingCanvas::Call;
using Kind = RecordingCanvas::Kind;

struct Drawing {
  Call background;
  std::vector<Call> modules;  // one rectangle per module, in order
  std::vector<Call> texts;
};

Drawing split(const RecordingCanvas& c) {
  Drawing d;
  EXPECT_FALSE(c.calls.empty());
  if (c.calls.empty()) return d;
  d.background = c.calls.front();
  for (size_t i = 1; i < c.calls.size(); ++i) {
    const Call& call = c.calls[i];
    (call.kind == Kind::TextOut ? d.texts : d.modules).push_back(call);
    EXPECT_TRUE(call.kind == Kind::TextOut || call.kind == Kind::Rectangle) << call.str();
  }
  return d;
}

// The recorded modules read back as "P"/"B" (or "1"/"0"), checking on the way
// that each is one pen width right of the one before, pen and brush alike.
std::string readBack(const Drawing& d, const BarCodeProps& p, char bar, char space) {
  std::string m;
  for (size_t k = 0; k < d.modules.size(); ++k) {
    const Call& c = d.modules[k];
    const int x = p.esquerda + int(k) * p.pen.width;
    EXPECT_EQ(c.points[0].x, x) << "module " << k;
    EXPECT_EQ(c.points[1].x, x + 1) << "module " << k;
    EXPECT_EQ(c.points[1].y, p.superior) << "module " << k;
    EXPECT_EQ(c.pen.width, p.pen.width);
    EXPECT_EQ(c.pen.color, c.brush.color);
    EXPECT_TRUE(c.brush.color == kwx::clBlack || c.brush.color == kwx::clWhite);
    m += c.brush.color == kwx::clBlack ? bar : space;
  }
  return m;
}

std::vector<std::string> strings(const std::vector<Call>& calls) {
  std::vector<std::string> out;
  for (const Call& c : calls) out.push_back(c.str());
  return out;
}

kwx::Font legendFont() { return {"Liberation Serif", 11, kwx::clNavy, kwx::fsBold}; }

// A new control: Code 128 set A of 789786260021 at 10/10/60, pen width 1.
TEST(BarDrawing, NewControlCode128A) {
  BarCodeProps p;
  p.pen.color = kwx::clRed;  // has no effect: bars are black
  p.legendaFont = legendFont();
  RecordingCanvas c;
  c.pen.width = 5;
  EXPECT_EQ(kwx::CriaBarras128(c, p, 'A'), 187);

  const Drawing d = split(c);
  EXPECT_EQ(d.background.str(), "Rectangle(0,75,2000,0)");
  EXPECT_EQ(d.background.brush.color, kwx::clWhite);
  EXPECT_EQ(d.background.pen.color, kwx::clWhite);
  ASSERT_EQ(d.modules.size(), 167u);
  EXPECT_EQ(d.modules.front().str(), "Rectangle(10,60,11,10)");
  EXPECT_EQ(d.modules.back().str(), "Rectangle(176,60,177,10)");
  EXPECT_EQ(readBack(d, p, 'P', 'B'), kwx::MontaBarras(kwx::btCode128A, p.texto));
  // No legend, but the canvas font is the legend font all the same.
  EXPECT_TRUE(d.texts.empty());
  EXPECT_EQ(c.font, legendFont());
  EXPECT_EQ(c.brush.color, kwx::clWhite);
  EXPECT_EQ(c.pen.color, kwx::clWhite);
}

TEST(BarDrawing, PenWidthIsTheModuleWidth) {
  BarCodeProps p;
  p.pen.width = 2;
  RecordingCanvas c;
  EXPECT_EQ(kwx::CriaBarras128(c, p, 'A'), 354);
  const Drawing d = split(c);
  EXPECT_EQ(d.modules.back().str(), "Rectangle(342,60,343,10)");
  EXPECT_EQ(readBack(d, p, 'P', 'B'), kwx::MontaBarras(kwx::btCode128A, p.texto));
}

// The legend of Code 128, Code 39 and interleaved 2 of 5: one TextOut at
// (LegendaPos, Altura) in the legend font on a white brush.
TEST(BarDrawing, SingleLegend) {
  struct Row {
    kwx::TBarCodeTipo tipo;
    const char* texto;
    bool naMargem;
    const char* call;
  };
  const Row rows[] = {
      {kwx::btCode128A, "789786260021", false, "TextOut(11,60,\"789786260021\")"},
      {kwx::btCode128B, "a\tb", false, "TextOut(11,60,\"a\tb\")"},
      {kwx::btCode128C, "12-34", false, "TextOut(11,60,\"1234\")"},
      {kwx::btCode39, "abc", false, "TextOut(11,60,\"abc\")"},
      {kwx::btCode39, "@#!", false, "TextOut(11,60,\"@#!\")"},
      {kwx::btCode2e5I, "12a3", false, "TextOut(11,60,\"123\")"},
      // The data-aware control: one pixel right of the first bar, whatever LegendaPos says.
      {kwx::btCode2e5I, "12a3", true, "TextOut(11,60,\"123\")"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.call);
    BarCodeProps p;
    p.texto = r.texto;
    p.legenda = true;
    p.legendaFont = legendFont();
    if (r.naMargem) {
      p.legendaI25NaMargem = true;
      p.legendaPos = 300;
    }
    RecordingCanvas c;
    kwx::CriaBarras(c, p, r.tipo);
    const Drawing d = split(c);
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].str(), r.call);
    EXPECT_EQ(d.texts[0].font, legendFont());
    EXPECT_EQ(d.texts[0].brush.color, kwx::clWhite);
  }
}

// EAN and UPC: guard modules reach 12 pixels below Altura; the digits stand
// in groups between the guards.
TEST(BarDrawing, EanAndUpcGuardsAndDigitGroups) {
  struct Row {
    kwx::TBarCodeTipo tipo;
    const char* texto;
    int penWidth;
    int width;
    std::vector<std::string> texts;
    std::vector<int> guards;  // module numbers from 1
  };
  std::vector<int> guards13 = {1, 2, 3, 46, 47, 48, 49, 50, 93, 94, 95};
  std::vector<int> guards8 = {1, 2, 3, 32, 33, 34, 35, 36, 65, 66, 67};
  const Row rows[] = {
      {kwx::btCodeEAN13,
       "789786260021",
       1,
       115,
       {"TextOut(2,60,\"7\")", "TextOut(15,60,\"897862\")", "TextOut(61,60,\"600218\")"},
       guards13},
      {kwx::btCodeEAN13,
       "789786260021",
       2,
       210,
       {"TextOut(2,61,\"7\")", "TextOut(17,61,\"897862\")", "TextOut(110,61,\"600218\")"},
       guards13},
      {kwx::btCodeUPCA,
       "03600029145",
       1,
       115,
       {"TextOut(2,60,\"0\")", "TextOut(15,60,\"36000\")", "TextOut(61,60,\"29145\")",
        "TextOut(106,60,\"2\")"},
       guards13},
      // EAN-8 does not use LegendaPos.
      {kwx::btCodeEAN8, "9638507", 1, 87, {"TextOut(15,60,\"9638\")", "TextOut(47,60,\"5074\")"}, guards8},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.texto << " pen " << r.penWidth);
    BarCodeProps p;
    p.texto = r.texto;
    p.pen.width = r.penWidth;
    p.legenda = true;
    p.legendaPos = 2;
    RecordingCanvas c;
    EXPECT_EQ(kwx::CriaBarras(c, p, r.tipo), r.width);
    const Drawing d = split(c);
    EXPECT_EQ(strings(d.texts), r.texts);
    EXPECT_EQ(readBack(d, p, '1', '0'), kwx::MontaBarras(r.tipo, r.texto));
    std::vector<int> longer;
    for (size_t k = 0; k < d.modules.size(); ++k) {
      const int bottom = d.modules[k].points[0].y;
      EXPECT_TRUE(bottom == 60 || bottom == 72) << k;
      if (bottom == 72) longer.push_back(int(k) + 1);
    }
    EXPECT_EQ(longer, r.guards);
  }
}

// Every symbology draws the module string of its encoder, also for the empty
// text, and the control becomes 2 * Esquerda + modules * W wide.
TEST(BarDrawing, EverySymbologyDrawsItsModuleString) {
  struct Row {
    kwx::TBarCodeTipo tipo;
    size_t emptyModules;
  };
  const Row rows[] = {{kwx::btCode128A, 35}, {kwx::btCode128B, 35},  {kwx::btCode128C, 35},
                      {kwx::btCode39, 34},   {kwx::btCodeEAN13, 95}, {kwx::btCode2e5I, 9},
                      {kwx::btCodeEAN8, 67}, {kwx::btCodeUPCA, 95}};
  const bool ean[] = {false, false, false, false, true, false, true, true};
  for (const Row& r : rows) {
    for (const std::string& texto :
         {std::string(), std::string("Ab-12\t\xc3\xa9z 9"), std::string(3000, '8')}) {
      SCOPED_TRACE(::testing::Message() << "tipo " << int(r.tipo) << " text size " << texto.size());
      BarCodeProps p;
      p.texto = texto;
      p.esquerda = 7;
      p.pen.width = 3;
      RecordingCanvas c;
      const std::string expected = kwx::MontaBarras(r.tipo, texto);
      if (texto.empty()) {
        EXPECT_EQ(expected.size(), r.emptyModules);
      }
      EXPECT_EQ(kwx::CriaBarras(c, p, r.tipo), 2 * 7 + int(expected.size()) * 3);
      const bool isEan = ean[r.tipo];
      EXPECT_EQ(readBack(split(c), p, isEan ? '1' : 'P', isEan ? '0' : 'B'), expected);
    }
  }
}

TEST(BarDrawing, OddGeometryIsDrawnAsGiven) {
  // Altura above Superior: the bars span the two all the same and the legend
  // starts at Altura.
  BarCodeProps p;
  p.superior = 60;
  p.altura = 10;
  p.legenda = true;
  RecordingCanvas c;
  kwx::CriaBarras39(c, p);
  const Drawing d = split(c);
  EXPECT_EQ(d.modules.front().str(), "Rectangle(10,10,11,60)");
  EXPECT_EQ(d.texts.at(0).str(), "TextOut(11,10,\"789786260021\")");
}

TEST(BarDrawing, HugeGeometryNeitherWrapsNorCrashes) {
  BarCodeProps p;
  p.pen.width = INT_MAX / 4;
  p.esquerda = INT_MAX - 10;
  p.altura = INT_MAX - 5;
  p.legenda = true;
  RecordingCanvas c;
  EXPECT_EQ(kwx::CriaBarrasEAN13(c, p), INT_MAX);
  for (const Call& call : c.calls)
    for (const kwx::Point& pt : call.points) EXPECT_GE(pt.x, 0) << call.str();
}

TEST(BarDrawing, ValueOutsideTheEnumerationDrawsNothing) {
  RecordingCanvas c;
  EXPECT_EQ(kwx::CriaBarras(c, BarCodeProps{}, static_cast<kwx::TBarCodeTipo>(kwx::btCode128 + 1)),
            std::nullopt);
  EXPECT_TRUE(c.calls.empty());
  EXPECT_EQ(kwx::MontaBarras(static_cast<kwx::TBarCodeTipo>(200), "1"), "");
}

}  // namespace
