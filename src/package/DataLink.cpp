#include "package/DataLink.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

QString TField::FieldName() const { return source_->fieldName(column_); }
QVariant TField::Value() const { return source_->value(column_); }
QMetaType TField::Type() const { return source_->fieldType(column_); }
bool TField::IsNull() const { return Value().isNull(); }
QString TField::AsString() const { return IsNull() ? QString() : Value().toString(); }

namespace {

// The name as one delimited identifier with its marks doubled. The driver's escapeIdentifier
// would leave a name holding "[" and "]" as it is and split one holding "." into two names.
// MySQL delimits with backquotes; the others, as standard SQL, with double quotes.
QString delimited(const QString& name, const QSqlDatabase& db) {
  const QChar mark = db.driver()->dbmsType() == QSqlDriver::MySqlServer ? u'`' : u'"';
  return mark + QString(name).replace(mark, QString(2, mark)) + mark;
}

// A field name as compared: whole, without double quotes, which QSQLITE drops from the names it
// reports (the case is ignored, as SQL ignores it).
QString fieldKey(QString name) { return name.remove(u'"'); }

}  // namespace

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource() = default;

bool TDataSource::open(std::unique_ptr<QSqlQueryModel> model) {
  if (model->lastError().isValid()) {
    error_ = model->lastError().text();
    return false;
  }
  while (model->canFetchMore()) model->fetchMore();
  // The model ends its rows at a read error and says nothing of it: a damaged page would be the
  // table's end.
  if (const QSqlError read = model->query().lastError(); read.isValid()) {
    error_ = read.text();
    return false;
  }
  model_ = std::move(model);
  connect(model_.get(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& a, const QModelIndex& b) {
            if (recNo_ >= a.row() && recNo_ <= b.row()) emit DataChange();
          });
  return opened();
}

bool TDataSource::openForward(QSqlQuery query, const QString& sql, const QSqlDatabase& db) {
  QSqlQuery count(db);
  if (!count.exec(QStringLiteral("SELECT count(*) FROM (\n%1\n)").arg(sql)) || !count.next()) {
    error_ = count.lastError().text();
    return false;
  }
  count_ = count.value(0).toInt();
  sql_ = sql;
  cursor_ = std::make_unique<QSqlQuery>(std::move(query));
  return opened();
}

bool TDataSource::opened() {
  error_.clear();
  recNo_ = -1;
  if (!moveTo(0)) {
    const QString error = error_;
    Close();
    error_ = error;
    return false;
  }
  emit DataChange();
  return true;
}

bool TDataSource::OpenQuery(const QString& sql, const QSqlDatabase& db, Access access) {
  Close();
  if (!db.isOpen()) {
    error_ = QStringLiteral("the database is not open");
    return false;
  }
  QSqlQuery query(db);
  query.setForwardOnly(access == Access::Forward);
  if (!query.exec(sql)) {
    error_ = query.lastError().text();
    return false;
  }
  // Anything but a query has run by now, and has no columns: its model would never end fetching rows.
  if (!query.isSelect()) {
    error_ = QStringLiteral("not a query: the statement has no result columns");
    return false;
  }
  if (access == Access::Forward) return openForward(std::move(query), sql, db);
  auto model = std::make_unique<QSqlQueryModel>();
  model->setQuery(std::move(query));
  return open(std::move(model));
}

bool TDataSource::OpenTable(const QString& table, const QSqlDatabase& db, Access access) {
  return OpenQuery(QStringLiteral("SELECT * FROM %1").arg(delimited(table, db)), db, access);
}

void TDataSource::Close() {
  if (!Active()) return;
  model_.reset();
  cursor_.reset();
  count_ = 0;
  recNo_ = -1;
  emit DataChange();
}

int TDataSource::RecordCount() const { return model_ ? model_->rowCount() : cursor_ ? count_ : 0; }

bool TDataSource::moveTo(int row) {
  const int target = RecordCount() == 0 ? -1 : std::clamp(row, 0, RecordCount() - 1);
  if (target == recNo_) return true;
  const int from = recNo_;
  const bool reached = !cursor_ || target < 0 ? (recNo_ = target, true) : seek(target);
  if (recNo_ != from) emit DataChange();
  return reached;
}

// Steps the forward cursor onto `row`, running the query again to go back. A
// row it cannot read, or rows fewer than counted, end the source at the last
// row read: the cursor goes back onto it.
bool TDataSource::seek(int row) {
  if (row < recNo_ && !rewind(-1)) return false;
  int at = recNo_;
  while (at < row && cursor_->next()) ++at;
  if (at == row) {
    recNo_ = at;
    return true;
  }
  error_ = cursor_->lastError().isValid()
               ? cursor_->lastError().text()
               : QStringLiteral(
                     "the query gave %1 rows where it had counted %2: the data changed while it was read")
                     .arg(at + 1)
                     .arg(count_);
  count_ = at + 1;
  const QString error = error_;
  rewind(at);
  error_ = error;
  return false;
}

// Runs the query again and steps onto `row` (-1: before the first), as far
// as it can.
bool TDataSource::rewind(int row) {
  recNo_ = -1;
  if (!cursor_->exec(sql_)) {
    error_ = cursor_->lastError().text();
    count_ = 0;
    return false;
  }
  while (recNo_ < row && cursor_->next()) ++recNo_;
  return true;
}

bool TDataSource::First() { return moveTo(0); }
bool TDataSource::Last() { return moveTo(RecordCount() - 1); }
bool TDataSource::Next() { return moveTo(recNo_ + 1); }
bool TDataSource::Prior() { return moveTo(recNo_ - 1); }
bool TDataSource::SetRecNo(int row) { return moveTo(row); }

std::unique_ptr<TField> TDataSource::FindField(const QString& name) const {
  if (!Active()) return nullptr;
  const QSqlRecord record = model_ ? model_->record() : cursor_->record();
  for (int column = 0; column < record.count(); ++column)
    if (fieldKey(record.fieldName(column)).compare(fieldKey(name), Qt::CaseInsensitive) == 0)
      return std::make_unique<TField>(this, column);
  return nullptr;
}

QVariant TDataSource::value(int column) const {
  if (recNo_ < 0) return {};
  return model_ ? model_->record(recNo_).value(column) : cursor_ ? cursor_->value(column) : QVariant();
}

QMetaType TDataSource::fieldType(int column) const {
  return model_    ? model_->record().field(column).metaType()
         : cursor_ ? cursor_->record().field(column).metaType()
                   : QMetaType();
}

QString TDataSource::fieldName(int column) const {
  return model_    ? model_->record().fieldName(column)
         : cursor_ ? cursor_->record().fieldName(column)
                   : QString();
}

TFieldDataLink::TFieldDataLink(QObject* owner) : QObject(owner) {}

void TFieldDataLink::SetFieldName(const QString& name) {
  fieldName_ = name;
  changed();
}

void TFieldDataLink::SetDataSource(TDataSource* source) {
  disconnect(connection_);
  source_ = source;
  if (source) connection_ = connect(source, &TDataSource::DataChange, this, &TFieldDataLink::changed);
  changed();
}

std::unique_ptr<TField> TFieldDataLink::Field() const {
  return source_ && !fieldName_.isEmpty() ? source_->FindField(fieldName_) : nullptr;
}

void TFieldDataLink::changed() { emit OnDataChange(); }

TDataAware::TDataAware(QObject* owner) : link_(new TFieldDataLink(owner)) {
  QObject::connect(link_, &TFieldDataLink::OnDataChange, owner, [this] {
    if (const auto field = link_->Field()) ShowField(field->AsString());
  });
}

void TDataAware::SetDataField(const QString& value) {
  link_->SetFieldName(value);
  FieldNameChanged();
}
