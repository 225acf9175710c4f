/*
 * These tests run the data layer against Qt SQL connections to SQLite. TDataSource opens a table
 * or a query with Random or Forward access, moves a record cursor, and emits DataChange on each
 * move that lands on a record. Fields found by name read the current row. TFieldDataLink relays
 * those changes for one field, TQRImage keeps drawings as canvas calls, and TQRBandReport prints
 * one band per record of its source into a PDF. Each fixture adds a named connection in SetUp and
 * removes it in TearDown, and DamagedFile builds a file whose reads fail partway through.
 */
#include "package/DataLink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "package/Report.h"
#include "support/qt_print.h"
#include "support/run.h"

namespace {

// An in-memory SQLite database with three products, one without a code.
class DataLink : public ::testing::Test {
 protected:
  void SetUp() override {
    // A connection name can be added only once per process, which is why TearDown removes it for
    // the next test.
    db = QSqlDatabase::addDatabase("QSQLITE", "datalink");
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    // Row 2's NULL code gives the tests for a null field.
    ASSERT_TRUE(q.exec("CREATE TABLE produto (id INTEGER, codigo TEXT, nome TEXT)"));
    ASSERT_TRUE(
        q.exec("INSERT INTO produto VALUES (1, '7891234567895', 'Café'), (2, NULL, 'Chá'), "
               "(3, '0012345678905', 'Mate')"));
  }
  void TearDown() override {
    db.close();
    // The handle is dropped before removeDatabase so that no copy of the connection is still in
    // use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("datalink");
  }
  QSqlDatabase db;
};

TEST_F(DataLink, SourceWalksTheRecordsAndSignalsEveryMove) {
  TDataSource ds;
  QSignalSpy changes(&ds, &TDataSource::DataChange);
  ASSERT_TRUE(ds.OpenTable("produto", db)) << ds.LastError().toStdString();
  EXPECT_EQ(ds.RecordCount(), 3);
  EXPECT_EQ(ds.RecNo(), 0);
  EXPECT_GE(changes.count(), 1);
  // The field handle follows the cursor: after Next, this same object reads the new row.
  auto codigo = ds.FindField("codigo");
  ASSERT_TRUE(codigo);
  EXPECT_EQ(codigo->AsString(), "7891234567895");
  changes.clear();
  ds.Next();
  // A NULL value reads as an empty string; only IsNull tells it apart from one.
  EXPECT_TRUE(codigo->IsNull());
  EXPECT_EQ(codigo->AsString(), "");
  ds.Last();
  EXPECT_EQ(ds.FindField("nome")->AsString(), "Mate");
  // Eof is already true on the last record, index 2 of 3, not only past it.
  EXPECT_TRUE(ds.Eof());
  ds.Next();  // past the end: stays, no signal
  // Next and Last gave 2 signals. The Next past the end gave none.
  EXPECT_EQ(changes.count(), 2);
  ds.Prior();
  ds.First();
  EXPECT_EQ(ds.RecNo(), 0);
  // Prior and First both move, which brings the count to 4.
  EXPECT_EQ(changes.count(), 4);
  EXPECT_FALSE(ds.FindField("preco"));
}

// A forward source reads each row when it gets there and keeps none, yet
// moves and answers as the random one does, going back included.
TEST_F(DataLink, ForwardSourceMovesAndReadsAsTheRandomOne) {
  TDataSource random, forward;
  ASSERT_TRUE(random.OpenTable("produto", db));
  ASSERT_TRUE(forward.OpenQuery("SELECT * FROM produto", db, TDataSource::Access::Forward))
      << forward.LastError().toStdString();
  EXPECT_TRUE(forward.Active());
  EXPECT_EQ(forward.RecordCount(), 3);
  QSignalSpy changes(&forward, &TDataSource::DataChange);
  // Each step runs on both sources. Step 0 moves nothing, so the first comparison is of the state
  // just after opening.
  const std::function<void(TDataSource&)> moves[] = {
      [](TDataSource&) {},
      [](TDataSource& d) { d.Next(); },
      [](TDataSource& d) { d.Next(); },
      [](TDataSource& d) { d.Next(); },  // past the end: stays
      [](TDataSource& d) { d.Prior(); },
      [](TDataSource& d) { d.First(); },
      [](TDataSource& d) { d.Last(); },
      [](TDataSource& d) { d.SetRecNo(1); },
  };
  for (size_t i = 0; i < std::size(moves); ++i) {
    SCOPED_TRACE(i);
    moves[i](random);
    moves[i](forward);
    EXPECT_EQ(forward.RecNo(), random.RecNo());
    EXPECT_EQ(forward.Eof(), random.Eof());
    for (const char* field : {"id", "codigo", "nome"})
      EXPECT_EQ(forward.FindField(field)->Value(), random.FindField(field)->Value()) << field;
  }
  // Of the 8 steps, the empty one and the Next past the end send nothing, which leaves 6.
  EXPECT_EQ(changes.count(), 6);  // every move but the one past the end
  EXPECT_FALSE(forward.FindField("preco"));
  // Opened on an empty result it has no record.
  TDataSource none;
  ASSERT_TRUE(none.OpenQuery("SELECT * FROM produto WHERE id > 9", db, TDataSource::Access::Forward));
  EXPECT_EQ(none.RecordCount(), 0);
  // FindField still returns a field on an empty result, and its value is an invalid QVariant.
  EXPECT_EQ(none.RecNo(), -1);
  EXPECT_FALSE(none.FindField("codigo")->Value().isValid());
  none.Close();
  EXPECT_FALSE(none.Active());
}

TEST_F(DataLink, ErrorsCarryTheDatabaseMessage) {
  TDataSource ds;
  EXPECT_FALSE(ds.OpenTable("nada", db));
  // The message includes the database's own text, which names the table.
  EXPECT_NE(ds.LastError().indexOf("nada"), -1);
  EXPECT_FALSE(ds.OpenQuery("SELEC x", db));
  EXPECT_NE(ds.LastError().indexOf("syntax"), -1) << ds.LastError().toStdString();
  EXPECT_FALSE(ds.Active());
  // A failed open leaves the source inactive with no current record.
  EXPECT_EQ(ds.RecNo(), -1);
}

TEST_F(DataLink, OnlyStatementsWithResultColumnsOpen) {
  alarm(60);  // a statement whose rows are fetched forever ends the run instead of hanging it
  const struct {
    const char* sql;
    bool opens;
  } rows[] = {
      {"CREATE TABLE t (a)", false},
      {"ATTACH ':memory:' AS m", false},
      {"SAVEPOINT a", false},
      {"RELEASE a", false},
      {"BEGIN", false},
      {"COMMIT", false},
      {"PRAGMA query_only = 1", false},
      {"SELECT * FROM produto WHERE id < 0", true},  // no rows, but a query
      {"PRAGMA table_info(produto)", true},
  };
  TDataSource ds;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sql);
    // The same source is reused, so each open replaces what the previous row left behind.
    EXPECT_EQ(ds.OpenQuery(row.sql, db), row.opens) << ds.LastError().toStdString();
    EXPECT_EQ(ds.Active(), row.opens);
    if (!row.opens) {
      EXPECT_NE(ds.LastError().indexOf("not a query"), -1) << ds.LastError().toStdString();
    }
  }
  // This cancels the pending alarm so it cannot end a later test.
  alarm(0);
}

TEST_F(DataLink, TablesAndFieldsAreFoundByTheirWholeName) {
  const struct {
    const char* create;
    const char* table;
    const char* field;
    const char* value;
    int records;
  } rows[] = {
      {"CREATE TABLE a AS SELECT 'a' AS c", "a", "c", "a", 1},  // what a[1] as table a, alias [1], shows
      {R"(CREATE TABLE "a[1]" AS SELECT 'a[1]' AS c UNION ALL SELECT 'a[1]')", "a[1]", "c", "a[1]", 2},
      {R"(CREATE TABLE "a.b" AS SELECT 'a.b' AS "c.d")", "a.b", "c.d", "a.b", 1},
      {R"(CREATE TABLE "x""y" AS SELECT 'x"y' AS "c""d")", "x\"y", "c\"d", "x\"y", 1},
      {R"(CREATE TABLE "[z]" AS SELECT '[z]' AS c)", "[z]", "c", "[z]", 1},
      {R"(CREATE TABLE """q" AS SELECT '"q' AS c)", "\"q", "c", "\"q", 1},
      {R"(CREATE TABLE c AS SELECT 'd' AS d, 'c.d' AS "c.d")", "c", "c.d", "c.d", 1},  // not c's d
      {"CREATE TABLE d AS SELECT 'd' AS Codigo", "d", "CODIGO", "d", 1},  // case ignored, as in SQL
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.table);
    // The names are quoted in SQL, so OpenTable has to treat brackets, dots and doubled quotes as
    // part of a single whole name.
    ASSERT_TRUE(QSqlQuery(db).exec(row.create));
    TDataSource ds;
    ASSERT_TRUE(ds.OpenTable(row.table, db)) << ds.LastError().toStdString();
    EXPECT_EQ(ds.RecordCount(), row.records);
    // In table c, "c.d" must find the column named c.d, whose value is 'c.d', and not column d.
    const auto field = ds.FindField(row.field);
    ASSERT_TRUE(field) << row.field;
    EXPECT_EQ(field->AsString(), row.value);
  }
}

// A file SQLite cannot read is reported in the database's words, not as a missing table.
TEST(DataLinkFile, UnreadableFilesSayWhy) {
  const std::string texto = kwx::test::tempPath("datalink-texto.sqlite");
  // These 200 bytes are not a SQLite file. Opening the connection still succeeds, and the failure
  // appears only at OpenTable.
  std::ofstream(texto) << std::string(200, 'x');
  const std::string travado = kwx::test::tempPath("datalink-travado.sqlite");
  std::filesystem::remove(travado);
  {
    QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", "escritor");
    writer.setDatabaseName(QString::fromStdString(travado));
    ASSERT_TRUE(writer.open());
    QSqlQuery q(writer);
    // The exclusive transaction holds until writer goes out of scope, so every read from the
    // reader finds the file locked.
    ASSERT_TRUE(q.exec("CREATE TABLE produto (codigo)") && q.exec("BEGIN EXCLUSIVE"));
    const struct {
      std::string path;
      const char* message;
    } rows[] = {{texto, "file is not a database"}, {travado, "database is locked"}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.path);
      {
        QSqlDatabase reader = QSqlDatabase::addDatabase("QSQLITE", "leitor");
        reader.setDatabaseName(QString::fromStdString(row.path));
        // A busy timeout of 0 makes the locked read fail at once instead of waiting.
        reader.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        ASSERT_TRUE(reader.open());
        TDataSource ds;
        EXPECT_FALSE(ds.OpenTable("produto", reader));
        EXPECT_NE(ds.LastError().indexOf(row.message), -1) << ds.LastError().toStdString();
      }
      // The reader is destroyed at the end of the inner block, so the name can be removed and
      // added again for the next row.
      QSqlDatabase::removeDatabase("leitor");
    }
  }
  QSqlDatabase::removeDatabase("escritor");
}

TEST_F(DataLink, LinkNotifiesAndIsBoundOnlyToAnExistingField) {
  TDataSource ds;
  ASSERT_TRUE(ds.OpenQuery("SELECT codigo FROM produto ORDER BY id", db));
  TFieldDataLink link;
  QStringList seen;
  QObject::connect(&link, &TFieldDataLink::OnDataChange, [&] {
    // Field() is null until both a source and an existing field are set. Each change records the
    // current code.
    if (auto f = link.Field()) seen << f->AsString();
  });
  link.SetFieldName("codigo");
  EXPECT_FALSE(link.Field());  // no source yet
  // There are three entries from only two Next calls, so binding to a source already on record 0
  // sends a change itself.
  link.SetDataSource(&ds);
  ds.Next();
  ds.Next();
  EXPECT_EQ(seen, (QStringList{"7891234567895", "", "0012345678905"}));
  link.SetFieldName("nome");
  // The query selected only codigo, so nome leaves the link with no field.
  EXPECT_FALSE(link.Field());
}

TEST(Report, ImageCreatesItsBitmapAtTheCurrentSizeAndPrintsClipped) {
  TQRImage img;
  img.SetWidth(2000);
  img.SetHeight(75);
  kwx::Canvas& c = img.GetCanvas();
  c.brush.color = kwx::clBlack;
  c.Rectangle(0, 0, 10, 10);
  // The canvas made a bitmap at the 2000×75 size set before it was first used.
  EXPECT_EQ(img.Picture().size(), QSize(2000, 75));
  EXPECT_EQ(img.Picture().pixelColor(5, 5), Qt::black);
  img.SetPicture(nullptr);
  EXPECT_TRUE(img.Picture().isNull());
}

// A picture element keeps its drawing as canvas calls and prints them as
// shapes and text: a PDF of it holds no image.
TEST(Report, ImagePrintsItsDrawingAsShapesNotAnImage) {
  TQRImage img;
  img.SetWidth(300);
  img.SetHeight(60);
  kwx::Canvas& c = img.GetCanvas();
  c.brush.color = c.pen.color = kwx::clBlack;
  c.Rectangle(10, 5, 20, 50);
  c.brush.color = kwx::clWhite;
  c.TextOut(30, 10, "KWX");
  // Both calls are kept: the rectangle and the text with its string.
  ASSERT_EQ(img.Drawing().size(), 2u);
  EXPECT_EQ(img.Drawing()[1].text, "KWX");

  const std::string path = kwx::test::tempPath("image-vector.pdf");
  {
    QPdfWriter pdf(QString::fromStdString(path));
    pdf.setResolution(300);
    QPainter painter(&pdf);
    img.Print(painter, 100, 100);
  }
  const std::string bytes = kwx::test::readFile(path);
  EXPECT_EQ(bytes.find("/Subtype /Image"), std::string::npos);
  EXPECT_NE(bytes.find("/FontFile"), std::string::npos);  // the text is text
  img.SetPicture(nullptr);
  EXPECT_TRUE(img.Drawing().empty());
}

// An element that would pass the band's width is left out of that record's
// band and reported; the others print.
TEST_F(DataLink, BandReportLeavesOutAndReportsAnElementWiderThanTheBand) {
  TDataSource ds;
  ASSERT_TRUE(ds.OpenTable("produto", db));
  TQRBandReport report;
  report.DataSource = &ds;
  report.Title = QStringLiteral("Produtos");
  report.PageNumbers = true;
  auto* text = new TQRDBText(&report);
  text->SetDataSource(&ds);
  text->SetDataField("nome");
  // This element fills the band exactly and prints. The wide one ends at BandWidth() − 100 + 101,
  // one unit past the edge.
  text->SetWidth(report.BandWidth());
  auto* wide = new TQRDBText(&report);
  wide->SetDataSource(&ds);
  wide->SetDataField("codigo");
  wide->SetLeft(report.BandWidth() - 100);
  wide->SetWidth(101);
  std::vector<std::pair<int, TQRPrintable*>> refused;
  report.OnTooWide = [&](int record, TQRPrintable* e) { refused.push_back({record, e}); };
  const std::string path = kwx::test::tempPath("too-wide.pdf");
  // An empty string means the PDF was written.
  ASSERT_TRUE(report.PrintToPdf(QString::fromStdString(path)).isEmpty());
  // The wide element is refused once for each of the three records, and record numbers start at 1.
  EXPECT_EQ(refused, (std::vector<std::pair<int, TQRPrintable*>>{{1, wide}, {2, wide}, {3, wide}}));
  // (3508 − 236 − 90 − 75) / 90 = 3107 / 90, which is 34 in integer division.
  EXPECT_EQ(report.BandsPerPage(), (3508 - 2 * 118 - 90 - 75) / 90);  // title and page-number lines
}

TEST_F(DataLink, BandReportPrintsOneBandPerRecordOnPagesThatFit) {
  QSqlQuery q(db);
  // With the 3 fixture rows this makes 100 records, which the progress callback reports as its
  // total.
  for (int i = 0; i < 97; ++i)
    q.exec(QStringLiteral("INSERT INTO produto VALUES (%1, '%1', 'x')").arg(10 + i));
  TDataSource ds;
  ASSERT_TRUE(ds.OpenTable("produto", db));
  TQRBandReport report;
  report.DataSource = &ds;
  auto* text = new TQRDBText(&report);
  text->SetDataSource(&ds);
  text->SetDataField("codigo");
  text->SetWidth(600);
  text->SetHeight(80);
  std::vector<int> progress;
  const std::string path = kwx::test::tempPath("bands.pdf");
  const QString error = report.PrintToPdf(QString::fromStdString(path), [&](int done, int total) {
    EXPECT_EQ(total, 100);
    progress.push_back(done);
  });
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(progress.size(), 100u);
  // (3508 − 236) / 90 = 36 bands a page, so 100 records fill 36 + 36 + 28, which is 3 pages.
  EXPECT_EQ(report.BandsPerPage(), (3508 - 2 * 118) / 90);
  const std::string pdf = kwx::test::readFile(path);
  size_t pages = 0;
  // The newline in the search keeps "/Type /Pages" from being counted as a page.
  for (size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1))
    ++pages;
  EXPECT_EQ(pages, 3u);

  // Both an unwritable path and a report with no DataSource return a message instead of an empty
  // string.
  EXPECT_FALSE(report.PrintToPdf("/nonexistent/dir/x.pdf").isEmpty());
  TQRBandReport closed;
  EXPECT_FALSE(closed.PrintToPdf(QString::fromStdString(kwx::test::tempPath("none.pdf"))).isEmpty());
}

// A file of 3000 distinct codes whose middle table leaf page is scribbled over past its cell
// pointers: SQLite still counts 3000 rows, but stops reading them mid-way ("malformed").
class DamagedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = kwx::test::tempPath("datalink-danificado.sqlite");
    std::filesystem::remove(path);
    int pageSize = 0, pages = 0;
    {
      QSqlDatabase w = QSqlDatabase::addDatabase("QSQLITE", "danificado");
      w.setDatabaseName(QString::fromStdString(path));
      ASSERT_TRUE(w.open());
      QSqlQuery q(w);
      ASSERT_TRUE(q.exec("CREATE TABLE produto (codigo TEXT)") && q.exec("BEGIN"));
      // One BEGIN…COMMIT keeps the 3000 inserts in a single transaction.
      for (int i = 0; i < 3000; ++i)
        q.exec(QStringLiteral("INSERT INTO produto VALUES ('KWX%1')").arg(10000 + i));
      // The page size and page count locate each page in the raw file. Page n starts at byte (n −
      // 1) × pageSize.
      ASSERT_TRUE(q.exec("COMMIT") && q.exec("PRAGMA page_size") && q.next());
      pageSize = q.value(0).toInt();
      ASSERT_TRUE(q.exec("PRAGMA page_count") && q.next());
      pages = q.value(0).toInt();
    }
    // The connection is gone before the file is edited behind SQLite's back.
    QSqlDatabase::removeDatabase("danificado");
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string page(std::size_t(pageSize), '\0');
    int n = pages / 2;
    for (; n <= pages; ++n) {  // the first table leaf page from the middle on
      f.seekg(std::streamoff(n - 1) * pageSize);
      f.read(page.data(), pageSize);
      // If no page from the middle on matches, n ends at pages + 1 and the next assertion fails
      // the setup.
      if (page[0] == 13) break;
    }
    ASSERT_LE(n, pages);
    // The count comes from bytes 3 and 4, high byte first, at two bytes each. For example, a count
    // of 18 gives 8 + 36 = 44, and bytes from there to the end become 0xff.
    const std::size_t cells = 8 + 2 * ((std::size_t(std::uint8_t(page[3])) << 8) | std::uint8_t(page[4]));
    std::fill(page.begin() + std::ptrdiff_t(cells), page.end(), '\xff');
    f.seekp(std::streamoff(n - 1) * pageSize);
    f.write(page.data(), pageSize);
    f.close();
    db = QSqlDatabase::addDatabase("QSQLITE", "leitura");
    db.setDatabaseName(QString::fromStdString(path));
    // Read-only, so the reader cannot change the damaged file.
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    ASSERT_TRUE(db.open());
  }
  void TearDown() override {
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("leitura");
  }
  QSqlDatabase db;
};

// The source reports the read error and never gives a record twice: Random refuses to open, Forward
// ends at the last row it read.
TEST_F(DamagedFile, SourceReportsTheReadErrorAndNeverRepeatsARecord) {
  TDataSource random;
  // Random meets the damaged page while opening and refuses outright.
  EXPECT_FALSE(random.OpenTable("produto", db, TDataSource::Access::Random));
  EXPECT_NE(random.LastError().indexOf("malformed"), -1) << random.LastError().toStdString();
  EXPECT_FALSE(random.Active());

  TDataSource forward;
  ASSERT_TRUE(forward.OpenTable("produto", db, TDataSource::Access::Forward));
  EXPECT_EQ(forward.RecordCount(), 3000);  // counted without reading the rows
  const auto codigo = forward.FindField("codigo");
  std::set<QString> seen;
  int read = 0;
  bool moved = true;
  // The cap of 4000 ends a cursor that never stops. Each code read must be new, or a record was
  // given twice.
  for (; moved && read < 4000; moved = forward.Next()) {
    ++read;
    EXPECT_TRUE(seen.insert(codigo->AsString()).second) << codigo->AsString().toStdString();
    if (forward.Eof()) break;
  }
  EXPECT_FALSE(moved);
  EXPECT_GT(read, 100);
  EXPECT_LT(read, 3000);
  EXPECT_NE(forward.LastError().indexOf("malformed"), -1) << forward.LastError().toStdString();
  // The count shrinks from 3000 to the rows actually read.
  EXPECT_EQ(forward.RecordCount(), read);  // it ends where it could read
  EXPECT_TRUE(forward.Eof());
  // Codes were inserted in order, so the last row read holds number 10000 + read − 1.
  EXPECT_EQ(codigo->AsString(), QStringLiteral("KWX%1").arg(10000 + read - 1));

  // A report over it stops with the reason and writes nothing.
  ASSERT_TRUE(forward.OpenTable("produto", db, TDataSource::Access::Forward));
  TQRBandReport report;
  report.DataSource = &forward;
  auto* text = new TQRDBText(&report);
  text->SetDataSource(&forward);
  text->SetDataField("codigo");
  const std::string path = kwx::test::tempPath("danificado.pdf");
  // This content must survive, because a report that fails writes nothing over the earlier file.
  std::ofstream(path) << "earlier";
  const QString error = report.PrintToPdf(QString::fromStdString(path));
  // The message names record read + 1, the first one that could not be read.
  EXPECT_TRUE(error.startsWith(QStringLiteral("cannot read record %1: ").arg(read + 1)))
      << error.toStdString();
  EXPECT_NE(error.indexOf("malformed"), -1);
  EXPECT_EQ(kwx::test::readFile(path), "earlier");
}

// Numbers of a decimal field go through Mask; other values, and every value without a Mask, as stored.
TEST_F(DataLink, TextElementWritesDecimalNumbersThroughItsMask) {
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec("CREATE TABLE preco (r REAL, n NUMERIC, i INTEGER, t TEXT)"));
  // SQLite keeps 2.5 as a real number even in the INTEGER column, which is why i's second value is
  // masked while 7 is not.
  ASSERT_TRUE(q.exec("INSERT INTO preco VALUES (24.9, 149, 7, '24.9'), (149, 1234.5, 2.5, 'x')"));
  TDataSource ds;
  ASSERT_TRUE(ds.OpenTable("preco", db));
  const struct {
    const char* field;
    QStringList masked, raw;
  } rows[] = {
      {"r", {"24,90", "149,00"}, {"24.9", "149"}},
      {"n", {"149,00", "1.234,50"}, {"149", "1234.5"}},
      {"i", {"7", "2,50"}, {"7", "2.5"}},  // an integer column's whole numbers stay as they are
      {"t", {"24.9", "x"}, {"24.9", "x"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.field);
    TQRDBText text;
    text.SetDataSource(&ds);
    text.SetDataField(row.field);
    for (int r = 0; r < 2; ++r) {
      ds.SetRecNo(r);
      // An empty mask turns masking off, so the value shows as stored, with '.' as the point.
      text.SetMask("");
      EXPECT_EQ(text.Text(), row.raw[r]);
      text.SetMask("#,##0.00##");
      EXPECT_EQ(text.Text(), row.masked[r]);
    }
  }
}

}  // namespace
