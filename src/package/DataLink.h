// The data layer the data-aware components use: a data source with a current
// record over a Qt SQL model (SQLite through QSQLITE by default, any Qt SQL
// driver alike), its fields, and the field data link a control owns.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVariant>
#include <algorithm>
#include <memory>

#include "package/pacotekwx_export.h"

class TDataSource;

// One field of the data source's current record.
class PACOTEKWX_EXPORT TField {
 public:
  TField(const TDataSource* source, int column) : source_(source), column_(column) {}
  QString FieldName() const;
  QVariant Value() const;
  // The field's type as the driver declares it (see TDataSource::fieldType).
  QMetaType Type() const;
  bool IsNull() const;
  // The value as text: empty for NULL.
  QString AsString() const;

 private:
  const TDataSource* source_;
  int column_;
};

class PACOTEKWX_EXPORT TDataSource : public QObject {
  Q_OBJECT
 public:
  explicit TDataSource(QObject* owner = nullptr);
  ~TDataSource() override;

  // How the rows are held. Random: all of them, read when the source opens,
  // for moving freely. Forward: none; each row is read as Next reaches it, so
  // memory stays the same however many there are (a report's one pass). The
  // count then comes from a count of the query, and moving back runs it again.
  enum class Access { Random, Forward };

  // Opens a query or every row of a table on the connection. Returns false,
  // with the database's message in LastError(), when it cannot, a Random
  // source also when a row cannot be read (a damaged file). A statement
  // without result columns (BEGIN, CREATE, PRAGMA x=1) is refused after the
  // database has run it. The table's name is one name, taken as it is.
  bool OpenQuery(const QString& sql, const QSqlDatabase& db = QSqlDatabase::database(),
                 Access access = Access::Random);
  bool OpenTable(const QString& table, const QSqlDatabase& db = QSqlDatabase::database(),
                 Access access = Access::Random);
  void Close();
  bool Active() const { return model_ || cursor_; }
  QString LastError() const { return error_; }

  int RecordCount() const;
  // The current record, from 0; -1 when there is none.
  int RecNo() const { return recNo_; }
  bool Eof() const { return recNo_ < 0 || recNo_ >= RecordCount() - 1; }
  // The moves stop at either end. A Forward source that cannot read the row
  // it moves to (a damaged file, a read error) or finds fewer rows than it
  // counted (the data changed under it) returns false with the reason in
  // LastError(): it stays on the last row it read, which becomes its last
  // (RecordCount shrinks to the rows read), so no row is ever given twice.
  bool First();
  bool Last();
  bool Next();
  bool Prior();
  bool SetRecNo(int row);
  // The type the driver gives the field (QSQLITE: from its declared type, so
  // a column declared REAL, FLOAT, DOUBLE or NUMERIC is a double).
  QMetaType fieldType(int column) const;

  // The field of that name in the current record; nullptr when there is no
  // such field or the source is not open. The whole name is compared, "."
  // included, ignoring case and double quotes (QSQLITE drops them from names).
  std::unique_ptr<TField> FindField(const QString& name) const;
  QVariant value(int column) const;
  QString fieldName(int column) const;

 signals:
  // The current record moved, the source was opened or closed, or a value of
  // the current record changed.
  void DataChange();

 private:
  bool open(std::unique_ptr<QSqlQueryModel> model);
  bool openForward(QSqlQuery query, const QString& sql, const QSqlDatabase& db);
  bool opened();
  bool moveTo(int row);
  bool seek(int row);
  bool rewind(int row);

  std::unique_ptr<QSqlQueryModel> model_;
  std::unique_ptr<QSqlQuery> cursor_;  // Forward: on the current record
  QString sql_;                        // Forward: run again to go back
  int count_ = 0;                      // Forward: the rows the query gives
  int recNo_ = -1;
  QString error_;
};

// What a data-aware control owns: the name of its field and the data source
// it reads from. OnDataChange tells its owner whenever the record or a value
// of the source changes, and when the field name or the source is set; the
// owner asks Field() whether the link is bound.
class PACOTEKWX_EXPORT TFieldDataLink : public QObject {
  Q_OBJECT
 public:
  explicit TFieldDataLink(QObject* owner = nullptr);

  QString FieldName() const { return fieldName_; }
  void SetFieldName(const QString& name);
  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* source);
  // The bound field; nullptr while there is none.
  std::unique_ptr<TField> Field() const;

 signals:
  void OnDataChange();

 private:
  void changed();

  QString fieldName_;
  QPointer<TDataSource> source_;
  QMetaObject::Connection connection_;
};

// The data side of a data-aware component, inherited beside its control
// class: DataField and DataSource for it to publish, and its own link, which
// hands the bound field's text to ShowField whenever the record changes.
class PACOTEKWX_EXPORT TDataAware {
 public:
  TDataAware(const TDataAware&) = delete;
  TDataAware& operator=(const TDataAware&) = delete;

  QString DataField() const { return link_->FieldName(); }
  void SetDataField(const QString& value);
  TDataSource* DataSource() const { return link_->DataSource(); }
  void SetDataSource(TDataSource* value) { link_->SetDataSource(value); }

 protected:
  explicit TDataAware(QObject* owner);
  // Inherited after the control class, so the link goes first and no
  // notification reaches a half-destroyed control.
  virtual ~TDataAware() { delete link_; }

  // The bound field's text; not called while the link is unbound.
  virtual void ShowField(const QString& text) = 0;
  // After DataField changes, bound or not.
  virtual void FieldNameChanged() {}

 private:
  TFieldDataLink* link_;
};
