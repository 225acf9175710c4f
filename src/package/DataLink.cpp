#include "package/DataLink.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QString TField::FieldName() const { return source_->fieldName(column_); }
QVariant TField::Value() const { return source_->value(column_); }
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
  error_.clear();
  model_ = std::move(model);
  connect(model_.get(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& a, const QModelIndex& b) {
            if (recNo_ >= a.row() && recNo_ <= b.row()) emit DataChange();
          });
  recNo_ = -1;
  moveTo(0);
  emit DataChange();
  return true;
}

bool TDataSource::OpenQuery(const QString& sql, const QSqlDatabase& db) {
  Close();
  if (!db.isOpen()) {
    error_ = QStringLiteral("the database is not open");
    return false;
  }
  auto model = std::make_unique<QSqlQueryModel>();
  QSqlQuery query(db);
  if (!query.exec(sql)) {
    error_ = query.lastError().text();
    return false;
  }
  // Anything but a query has run by now, and has no columns: its model would never end fetching rows.
  if (!query.isSelect()) {
    error_ = QStringLiteral("not a query: the statement has no result columns");
    return false;
  }
  model->setQuery(std::move(query));
  return open(std::move(model));
}

bool TDataSource::OpenTable(const QString& table, const QSqlDatabase& db) {
  return OpenQuery(QStringLiteral("SELECT * FROM %1").arg(delimited(table, db)), db);
}

void TDataSource::Close() {
  if (!model_) return;
  model_.reset();
  recNo_ = -1;
  emit DataChange();
}

int TDataSource::RecordCount() const { return model_ ? model_->rowCount() : 0; }

void TDataSource::moveTo(int row) {
  const int target = RecordCount() == 0 ? -1 : std::clamp(row, 0, RecordCount() - 1);
  if (target == recNo_) return;
  recNo_ = target;
  emit DataChange();
}

void TDataSource::First() { moveTo(0); }
void TDataSource::Last() { moveTo(RecordCount() - 1); }
void TDataSource::Next() { moveTo(recNo_ + 1); }
void TDataSource::Prior() { moveTo(recNo_ - 1); }
void TDataSource::SetRecNo(int row) { moveTo(row); }

std::unique_ptr<TField> TDataSource::FindField(const QString& name) const {
  if (!model_) return nullptr;
  const QSqlRecord record = model_->record();
  for (int column = 0; column < record.count(); ++column)
    if (fieldKey(record.fieldName(column)).compare(fieldKey(name), Qt::CaseInsensitive) == 0)
      return std::make_unique<TField>(this, column);
  return nullptr;
}

QVariant TDataSource::value(int column) const {
  return model_ && recNo_ >= 0 ? model_->record(recNo_).value(column) : QVariant();
}

QString TDataSource::fieldName(int column) const {
  return model_ ? model_->record().fieldName(column) : QString();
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
