/*
 * Writes the components an owner holds as JSON and builds them back from it. saveForm walks the
 * owner's children whose class is registered and writes each as class, name and properties:
 * geometry first, then every stored property through encode, leaving out a value equal to its
 * class-info default. loadForm checks the text's size, syntax, repeated keys and shape, then
 * creates each entry through createComponent, which restores geometry, then properties through
 * decode, between the Loading and Loaded hooks. sizeBound caps lengths on both sides, so that what
 * saveForm writes loadForm accepts. A load either yields every listed component or deletes all
 * those it made.
 */
#include "package/FormStorage.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "package/Graphics.h"
#include "package/Registry.h"
#include "package/version.h"

namespace kwx {

namespace {

// 16 MiB, 16777216 bytes; loadForm refuses a larger text before parsing it.
constexpr qsizetype kMaxFormBytes = 16 * 1024 * 1024;
// The four geometry members, in the order of the x, y, width, height arrays that saveForm and
// restoreGeometry index by them.
const char* const kGeometry[] = {"Left", "Top", "Width", "Height"};

// Lengths in pixels are held to +-32767: the largest coordinate Qt's raster
// engine fills correctly (its rasterizer's limit), beyond an A0 sheet at
// 600 dpi (28087) and the widest screen. A report element renders a picture
// of its Width x Height on every assignment, so the bound also caps what one
// setter allocates (2000 x 32767 pixels, 262 MB, for a report barcode).
// saveForm writes a longer length at the bound, so that what it writes loads:
// a barcode's width follows its symbol, which a long text makes long.
constexpr int kMaxPixels = 32767;
// One row of bounds; names that are not given in the initializer stay null, as in the TPen and
// TFont rows, and sizeBound skips them.
struct SizeBound {
  const char* cls;  // the class that declares the properties; QWidget for a control's geometry
  const char* names[4];
  int max;  // the largest magnitude
};
// The TFont bound works out to 32767 * 72 / 96 = 24575 points in integer arithmetic.
constexpr SizeBound kSizeBounds[] = {
    {"QWidget", {"Left", "Top", "Width", "Height"}, kMaxPixels},
    {"TQRPrintable", {"Left", "Top", "Width", "Height"}, kMaxPixels},
    {"TKWXBarCode", {"Esquerda", "Superior", "Altura", "LegendaPos"}, kMaxPixels},
    {"TKWXQRBarCode", {"Esquerda", "Superior", "Altura", "LegendaPos"}, kMaxPixels},
    {"TPen", {"Width"}, kMaxPixels},
    {"TFont", {"Size"}, kMaxPixels * 72 / 96},  // points, drawn at 96 pixels per inch
};

// The bound on `name` as declared by `mo` or a base of it; 0 for none.
int sizeBound(const QMetaObject* mo, const char* name) {
  // Walks from the property's class up its bases, so the first class in the chain that has a row
  // naming the property decides its bound.
  for (; mo; mo = mo->superClass())
    for (const SizeBound& b : kSizeBounds)
      if (std::strcmp(b.cls, mo->className()) == 0)
        for (const char* n : b.names)
          if (n && std::strcmp(n, name) == 0) return b.max;
  // Callers treat 0 as no bound through the truth test in their if.
  return 0;
}

// The Qt classes components are built on. Their properties are Qt's own, not
// published ones: a component declares the host properties it publishes.
bool isHostClass(const QMetaObject* mo) {
  // Matches meta-objects exactly, so a class derived from QLabel is not a host class itself, only
  // these five are.
  const QMetaObject* const host[] = {&QObject::staticMetaObject, &QWidget::staticMetaObject,
                                     &QFrame::staticMetaObject, &QLabel::staticMetaObject,
                                     &QLineEdit::staticMetaObject};
  return std::find(std::begin(host), std::end(host), mo) != std::end(host);
}

// A JSON value whose object members keep their order (QJsonObject sorts them).
struct Member;
// Either a scalar (isObject false) or an object whose members are written in the order they were
// added.
struct Node {
  QJsonValue scalar;
  std::vector<Member> members;  // a vector may hold a type completed later; a pair may not
  bool isObject = false;
};
struct Member {
  Member(QString name, Node value) : first(std::move(name)), second(std::move(value)) {}
  QString first;
  Node second;
};

// Appends `n` as JSON; indent is the column of the closing brace, and members sit two columns
// further in.
void write(QByteArray& out, const Node& n, int indent) {
  if (!n.isObject) {
    // The scalar is wrapped in a one-element array and the brackets are cut off, so QJsonDocument
    // does the quoting, escaping and number format: "ab" becomes ["ab"], then "ab".
    QByteArray s = QJsonDocument(QJsonArray{n.scalar}).toJson(QJsonDocument::Compact);
    out += s.mid(1, s.size() - 2);
    return;
  }
  if (n.members.empty()) {
    out += "{}";
    return;
  }
  const QByteArray pad(indent + 2, ' ');
  out += "{\n";
  for (size_t i = 0; i < n.members.size(); ++i) {
    out += pad;
    // The key goes through the scalar path too, so it comes out quoted and escaped.
    write(out, Node{QJsonValue(n.members[i].first), {}, false}, 0);
    out += ": ";
    write(out, n.members[i].second, indent + 2);
    out += i + 1 < n.members.size() ? ",\n" : "\n";
  }
  out += QByteArray(indent, ' ') + "}";
}

// For a four-byte type the stored bytes are copied as they are; other sizes go through toLongLong
// and are narrowed to int.
int rawInt(const QVariant& v) {
  int i = 0;
  if (v.metaType().sizeOf() == int(sizeof i))
    std::memcpy(&i, v.constData(), sizeof i);
  else
    i = int(v.toLongLong());
  return i;
}

// JSON has no NaN or infinity; they are written as the texts JavaScript
// gives them, so that a form holding one still loads.
QJsonValue numberValue(double d) {
  if (std::isnan(d)) return QStringLiteral("NaN");
  if (std::isinf(d)) return QLatin1String(d > 0 ? "Infinity" : "-Infinity");
  return d;
}

// Accepts a JSON number or exactly the three texts numberValue writes; anything else returns
// false.
bool readNumber(const QJsonValue& j, double& out) {
  if (j.isDouble())
    out = j.toDouble();
  else if (j == QLatin1String("NaN"))
    out = std::numeric_limits<double>::quiet_NaN();
  else if (j == QLatin1String("Infinity"))
    out = std::numeric_limits<double>::infinity();
  else if (j == QLatin1String("-Infinity"))
    out = -std::numeric_limits<double>::infinity();
  else
    return false;
  return true;
}

// YYYY-MM-DD; a year outside 1..9999 gets its sign and as many digits as it
// needs (-0044-03-15, +10000-01-01), the year counted as QDate counts it. A
// null date is the empty text.
QString dateText(const QDate& d) {
  if (!d.isValid()) return {};
  if (d.year() >= 1 && d.year() <= 9999) return d.toString(Qt::ISODate);
  // The year is padded to at least four digits, so 10000 keeps all five and -44 becomes -0044.
  return QStringLiteral("%1%2-%3-%4")
      .arg(d.year() < 0 ? '-' : '+')
      .arg(qAbs(qlonglong(d.year())), 4, 10, QLatin1Char('0'))
      .arg(d.month(), 2, 10, QLatin1Char('0'))
      .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// The reverse of dateText; false for any other text.
bool readDate(const QString& s, QDate& out) {
  // Cleared first so that a text that fails to match leaves a null date; the empty text is
  // accepted as the null date that dateText writes for it.
  out = QDate();
  if (s.isEmpty()) return true;
  static const QRegularExpression form(QStringLiteral("^([+-]?)(\\d{4,10})-(\\d{2})-(\\d{2})$"));
  const QRegularExpressionMatch m = form.match(s);
  if (!m.hasMatch()) return false;
  bool ok;
  // Sign and digits are joined before toInt, so "+0044" gives 44; a ten-digit year beyond int
  // range fails ok and the date stays null.
  const int year = (m.captured(1) + m.captured(2)).toInt(&ok);
  if (ok) out = QDate(year, m.captured(3).toInt(), m.captured(4).toInt());
  // QDate gives an invalid date for an impossible month or day, so "2021-02-30" is refused.
  return out.isValid();
}

bool isGadget(QMetaType t) { return t.flags().testFlag(QMetaType::IsGadget) && t.metaObject(); }

// The order of the cases matters: an enum is written by name before any integer case could see it,
// a gadget becomes a nested object, and a QObject pointer becomes a name; the size bound applies
// only to types no earlier case took.
Node encode(const QMetaProperty& p, const QVariant& v) {
  Node n;
  const QMetaType t = p.metaType();
  if (p.isEnumType()) {
    const QMetaEnum e = p.enumerator();
    // Flags are written as their key names joined by |, a plain enum as its one key.
    n.scalar =
        QString::fromLatin1(e.isFlag() ? e.valueToKeys(rawInt(v)) : QByteArray(e.valueToKey(rawInt(v))));
  } else if (isGadget(t)) {
    n.isObject = true;
    const QMetaObject* mo = t.metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
      const QMetaProperty gp = mo->property(i);
      // Members follow the gadget's property order, each encoded by recursion, so nested gadgets
      // nest objects.
      n.members.emplace_back(QString::fromLatin1(gp.name()), encode(gp, gp.readOnGadget(v.constData())));
    }
  } else if (t.id() == QMetaType::Char || t.id() == QMetaType::SChar || t.id() == QMetaType::UChar ||
             t.id() == QMetaType::Short || t.id() == QMetaType::UShort) {
    n.scalar = v.toLongLong();  // small integers are numbers, not characters
  } else if (t.flags().testFlag(QMetaType::PointerToQObject)) {
    const QObject* target = v.value<QObject*>();
    n.scalar = target ? target->objectName() : QString();  // a reference, by the component's name
  } else if (t.id() == QMetaType::QByteArray) {
    // One character per byte (Latin-1), which decode reverses by refusing any character above
    // U+00FF.
    n.scalar = QString::fromLatin1(v.toByteArray());
  } else if (t.id() == QMetaType::QDate) {
    n.scalar = dateText(v.toDate());
  } else if (t.id() == QMetaType::Double || t.id() == QMetaType::Float) {
    n.scalar = numberValue(v.toDouble());
  } else if (t.id() == QMetaType::QColor) {
    n.scalar = qint64(fromQColor(v.value<QColor>()));  // a TColor number, as forms always held colours
  } else if (const int bound = sizeBound(p.enclosingMetaObject(), p.name())) {
    // A bounded length beyond the bound is written at it: Width 40000 is saved as 32767, -50000 as
    // -32767.
    n.scalar = std::clamp(v.toInt(), -bound, bound);
  } else {
    // Other types, such as int, bool and QString, go through QJsonValue::fromVariant.
    n.scalar = QJsonValue::fromVariant(v);
  }
  return n;
}

// A JSON value as written, shortened for a message.
QString jsonText(const QJsonValue& j) {
  // Same array trick as write; a text over 60 characters is cut to 57 and "..." so the result is
  // at most 60.
  QString s = QString::fromUtf8(QJsonDocument(QJsonArray{j}).toJson(QJsonDocument::Compact));
  s = s.mid(1, s.size() - 2);
  return s.size() > 60 ? s.left(57) + "..." : s;
}

// "line L, column C" of a byte offset, the column counted in bytes.
QString position(const QByteArray& json, qsizetype offset) {
  const QByteArray head = json.left(offset);
  return QStringLiteral("line %1, column %2").arg(head.count('\n') + 1).arg(offset - head.lastIndexOf('\n'));
}

// The offset of the first key given twice in one object of `json`, which has
// been read as valid JSON, or -1. Keys compare decoded: "a" and "\u0061" are
// the same key.
qsizetype duplicateKey(const QByteArray& json, QString& key) {
  // One entry per open bracket; keys are collected for objects only.
  struct Open {
    bool object;
    QSet<QString> keys;
  };
  std::vector<Open> open;
  // True where the next string is a key: right after "{" or after a comma inside an object.
  bool keyNext = false;
  // Relies on the text having parsed as valid JSON, as loadForm checks first: brackets balance and
  // every string closes, so the stack and the string scan stay in bounds.
  for (qsizetype i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '{' || c == '[') {
      open.push_back({c == '{', {}});
      keyNext = c == '{';
    } else if (c == '}' || c == ']') {
      open.pop_back();
    } else if (c == ',') {
      keyNext = open.back().object;
    } else if (c == '"') {
      qsizetype end = i + 1;
      // A backslash also steps over the character it escapes, so \" does not end the string.
      for (; json[end] != '"'; ++end) end += json[end] == '\\';
      if (keyNext) {
        // An escaped key is decoded by parsing it as a one-element array; a plain one is the UTF-8
        // between its quotes.
        const QByteArray raw = json.mid(i, end + 1 - i);
        key = raw.contains('\\') ? QJsonDocument::fromJson("[" + raw + "]").array().at(0).toString()
                                 : QString::fromUtf8(raw.mid(1, raw.size() - 2));
        // Returns the offset of the second occurrence's opening quote, with its decoded text in
        // key.
        if (open.back().keys.contains(key)) return i;
        open.back().keys.insert(key);
        keyNext = false;
      }
      // Value strings are skipped whole too, so brackets and commas inside them do not count.
      i = end;
    }
  }
  return -1;
}

QString typeError(const QMetaProperty& p, const char* expected, const QJsonValue& j) {
  return QStringLiteral("expected %1 for %2, found %3")
      .arg(QLatin1String(expected), QLatin1String(p.typeName()), jsonText(j));
}

// An integer from lo to hi.
bool readInteger(const QJsonValue& j, double lo, double hi, double& out, QString& err) {
  // A non-number gives 0 here but fails isDouble; 3.5 fails the floor test, while 1e3 passes as
  // 1000.
  out = j.toDouble();
  if (j.isDouble() && std::floor(out) == out && out >= lo && out <= hi) return true;
  err = QStringLiteral("expected an integer from %1 to %2, found %3")
            .arg(qlonglong(lo))
            .arg(qlonglong(hi))
            .arg(jsonText(j));
  return false;
}

// The range starts as int's and narrows to the property's type: LongLong stops at plus or minus
// 2^53, past which a double, which every JSON number is read as, no longer holds each integer
// exactly.
bool decodeInteger(const QMetaProperty& p, const QJsonValue& j, QVariant& out, QString& err) {
  double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  switch (p.metaType().id()) {
    case QMetaType::UInt:
      lo = 0;
      hi = std::numeric_limits<unsigned>::max();
      break;
    case QMetaType::LongLong:
      lo = -9007199254740992.0;
      hi = 9007199254740992.0;
      break;
    case QMetaType::ULongLong:
      lo = 0;
      hi = 9007199254740992.0;
      break;
    case QMetaType::UShort:
      lo = 0;
      hi = 65535;
      break;
    case QMetaType::Short:
      lo = -32768;
      hi = 32767;
      break;
    case QMetaType::UChar:
      lo = 0;
      hi = 255;
      break;
    case QMetaType::Char:
    case QMetaType::SChar:
      lo = -128;
      hi = 127;
      break;
    default:
      break;
  }
  // A size bound narrows the range further: a TQRPrintable Width (int) accepts -32767 to 32767.
  if (const int bound = sizeBound(p.enclosingMetaObject(), p.name())) {
    lo = std::max(lo, double(-bound));
    hi = std::min(hi, double(bound));
  }
  double d;
  if (!readInteger(j, lo, hi, d, err)) return false;
  out = QVariant(static_cast<qlonglong>(d));
  // The range check keeps the value inside the target type; a failed conversion returns false with
  // err empty, which restoreProperties reports as refused.
  return out.convert(p.metaType());
}

bool decode(const QMetaProperty& p, const QJsonValue& j, QVariant& out, QString& err, const QObject* owner);

// Any unknown member fails before one is written; the result starts from a default-constructed
// gadget, so members the JSON leaves out keep the type's defaults, not the property's current
// value.
bool decodeGadget(const QMetaProperty& p, const QJsonValue& j, QVariant& out, QString& err) {
  if (!j.isObject()) {
    err = typeError(p, "an object", j);
    return false;
  }
  const QJsonObject o = j.toObject();
  const QMetaObject* mo = p.metaType().metaObject();
  out = QVariant(p.metaType());
  for (auto it = o.begin(); it != o.end(); ++it)
    if (mo->indexOfProperty(it.key().toLatin1().constData()) < 0) {
      err = QStringLiteral("%1 has no property \"%2\"").arg(QLatin1String(mo->className()), it.key());
      return false;
    }
  for (int i = 0; i < mo->propertyCount(); ++i) {
    const QMetaProperty gp = mo->property(i);
    const QString name = QString::fromLatin1(gp.name());
    if (!o.contains(name)) continue;
    QVariant v;
    // No owner is passed, so a reference inside a gadget resolves only when it is the empty name.
    if (!decode(gp, o.value(name), v, err, nullptr)) {
      // Member names chain onto the message, as in "Font: Size: expected...".
      err = name + ": " + err;
      return false;
    }
    gp.writeOnGadget(out.data(), v);
  }
  return true;
}

// A flag's empty text is the value 0; a non-string or an unknown name fails with a message that
// lists every key.
bool decodeEnum(const QMetaProperty& p, const QJsonValue& j, QVariant& out, QString& err) {
  const QMetaEnum e = p.enumerator();
  QStringList keys;
  for (int i = 0; i < e.keyCount(); ++i) keys << QLatin1String(e.key(i));
  bool ok = j.isString();
  int value = 0;
  if (ok && e.isFlag()) {
    const QByteArray text = j.toString().toLatin1();
    value = text.isEmpty() ? 0 : e.keysToValue(text.constData(), &ok);
  } else if (ok) {
    value = e.keyToValue(j.toString().toLatin1().constData(), &ok);
  }
  if (!ok) {
    err = QStringLiteral("expected %1 %2, found %3")
              .arg(e.isFlag() ? "names joined by | from" : "one of", keys.join(", "), jsonText(j));
    return false;
  }
  // Builds the variant of the property's enum type from the int's bytes, the reverse of rawInt.
  out = QVariant(p.metaType(), &value);
  return true;
}

// A reference to another component of the same owner, by its name.
bool decodeReference(const QMetaProperty& p, const QJsonValue& j, QVariant& out, QString& err,
                     const QObject* owner) {
  // The empty name is a null reference; any other name must match a child of the owner at decoding
  // time that casts to the property's class, the last such child taking it.
  if (!j.isString()) {
    err = typeError(p, "a component name", j);
    return false;
  }
  QObject* target = nullptr;
  if (!j.toString().isEmpty()) {
    const QMetaObject* want = p.metaType().metaObject();
    for (QObject* c : owner ? owner->children() : QObjectList())
      if (c->objectName() == j.toString() && (!want || want->cast(c))) target = c;
    if (!target) {
      err = QStringLiteral("no %1 named \"%2\" in the form")
                .arg(QLatin1String(want ? want->className() : "component"), j.toString());
      return false;
    }
  }
  out = QVariant(p.metaType(), &target);
  return true;
}

// Enums, QObject pointers and gadgets are settled before the switch, whose type ids do not cover
// them; a case that breaks falls through to the type message below.
bool decode(const QMetaProperty& p, const QJsonValue& j, QVariant& out, QString& err, const QObject* owner) {
  if (p.isEnumType()) return decodeEnum(p, j, out, err);
  if (p.metaType().flags().testFlag(QMetaType::PointerToQObject))
    return decodeReference(p, j, out, err, owner);
  if (isGadget(p.metaType())) return decodeGadget(p, j, out, err);
  switch (p.metaType().id()) {
    case QMetaType::Bool:
      if (!j.isBool()) break;
      out = j.toBool();
      return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
      return decodeInteger(p, j, out, err);
    case QMetaType::Double:
    case QMetaType::Float: {
      double d;
      if (!readNumber(j, d)) break;
      out = d;
      return out.convert(p.metaType());
    }
    case QMetaType::QColor: {
      double d;
      // A colour is a TColor number, an integer from 0 to 4294967295.
      if (!readInteger(j, 0, std::numeric_limits<unsigned>::max(), d, err)) return false;
      out = toQColor(Color(d));
      return true;
    }
    case QMetaType::QString:
      if (!j.isString()) break;
      out = j.toString();
      return true;
    case QMetaType::QByteArray: {
      if (!j.isString()) break;
      const QString s = j.toString();
      for (QChar c : s)
        if (c.unicode() > 0xFF) {
          err = typeError(p, "characters U+0000 to U+00FF (one per byte)", j);
          return false;
        }
      out = s.toLatin1();
      return true;
    }
    case QMetaType::QDate: {
      QDate d;
      if (!j.isString() || !readDate(j.toString(), d)) break;
      out = d;
      return true;
    }
    // A type not listed here is refused whatever its value.
    default:
      err = QStringLiteral("properties of type %1 cannot be stored").arg(QLatin1String(p.typeName()));
      return false;
  }
  const int id = p.metaType().id();
  err = typeError(p,
                  id == QMetaType::QDate ? "a date as YYYY-MM-DD"
                  : id == QMetaType::Double || id == QMetaType::Float
                      ? "a number, \"NaN\", \"Infinity\" or \"-Infinity\""
                      : "a value",
                  j);
  return false;
}

// place(2, "TKWXBarCode", "Code1") gives components[2] (TKWXBarCode "Code1"); with no class it is
// just components[2].
QString place(int index, const QString& cls, const QString& name) {
  QString s = QStringLiteral("components[%1]").arg(index);
  if (!cls.isEmpty())
    s += QStringLiteral(" (%1%2)").arg(cls, name.isEmpty() ? QString() : " \"" + name + "\"");
  return s;
}

// Geometry first, as the host restores a control's bounds before its own properties.
bool restoreGeometry(QWidget* w, QJsonObject& props, QString& err) {
  // Starts from the current geometry, so a missing key keeps its value; take removes each key so
  // that restoreProperties' check for unknown keys does not meet it.
  QRect g = w->geometry();
  int values[4] = {g.x(), g.y(), g.width(), g.height()};
  for (int i = 0; i < 4; ++i) {
    const QString key = QLatin1String(kGeometry[i]);
    if (!props.contains(key)) continue;
    const int bound = sizeBound(&QWidget::staticMetaObject, kGeometry[i]);
    double d;
    if (!readInteger(props.take(key), -bound, bound, d, err)) {
      err = QStringLiteral("properties.%1: ").arg(key) + err;
      return false;
    }
    values[i] = int(d);
  }
  // One setGeometry call applies all four values.
  w->setGeometry(values[0], values[1], values[2], values[3]);
  return true;
}

// A component's Loading() or Loaded() hook, when it has one.
void notify(QObject* obj, const char* hook) {
  // Invoked by name only when the class declares a method of that name with no arguments.
  if (obj->metaObject()->indexOfMethod(QByteArray(hook).append("()").constData()) >= 0)
    QMetaObject::invokeMethod(obj, hook);
}

// props is taken by value because restoreGeometry removes keys from it. Every key is checked
// before any write, so a misspelt key refuses the component before a property changes; writes then
// follow declaration order, base classes first, not the JSON's order.
bool restoreProperties(QObject* obj, QJsonObject props, QString& err) {
  if (auto* w = qobject_cast<QWidget*>(obj); w && !restoreGeometry(w, props, err)) return false;
  const std::vector<QMetaProperty> stored = storedProperties(obj->metaObject());
  for (auto it = props.begin(); it != props.end(); ++it) {
    const bool known = std::any_of(stored.begin(), stored.end(), [&](const QMetaProperty& p) {
      return it.key() == QLatin1String(p.name());
    });
    if (!known) {
      err = QStringLiteral("properties.%1: %2 has no stored property of that name")
                .arg(it.key(), QLatin1String(obj->metaObject()->className()));
      return false;
    }
  }
  for (const QMetaProperty& p : stored) {
    const QString name = QString::fromLatin1(p.name());
    if (!props.contains(name)) continue;
    QVariant v;
    // References resolve among the component's parent's children; a setter that returns false
    // leaves err empty and is reported as refused.
    if (!decode(p, props.value(name), v, err, obj->parent()) || !p.write(obj, v)) {
      if (err.isEmpty()) err = QStringLiteral("the value was refused");
      err = QStringLiteral("properties.%1: ").arg(name) + err;
      return false;
    }
  }
  return true;
}

// References resolve by name among the owner's children, so a name may belong
// to one of them only. The names in use, each with how a message calls its
// holder.
QHash<QString, QString> namesInUse(const QObject* owner) {
  QHash<QString, QString> names;
  for (const QObject* c : owner->children())
    if (!c->objectName().isEmpty())
      names.insert(c->objectName(), "the owner's " + QLatin1String(c->metaObject()->className()));
  return names;
}

// The checks run in this order: entry shape, allowed keys, class, name, properties, name clash,
// registration, creation. A missing name is the empty text, which never clashes, since only
// non-empty names are recorded.
QObject* createComponent(QObject* owner, const QJsonValue& entry, int index, QHash<QString, QString>& names,
                         QString& err) {
  if (!entry.isObject()) {
    err = place(index, {}, {}) + ": expected an object";
    return nullptr;
  }
  const QJsonObject c = entry.toObject();
  const QString cls = c.value("class").toString();
  const QString name = c.value("name").toString();
  const QString where = place(index, cls, name);
  for (auto it = c.begin(); it != c.end(); ++it)
    if (it.key() != "class" && it.key() != "name" && it.key() != "properties") {
      err = where + ": unknown key \"" + it.key() + "\"";
      return nullptr;
    }
  if (!c.value("class").isString()) {
    err = where + ": \"class\" must be a class name";
    return nullptr;
  }
  if (c.contains("name") && !c.value("name").isString()) {
    err = where + ": \"name\" must be a text";
    return nullptr;
  }
  if (c.contains("properties") && !c.value("properties").isObject()) {
    err = where + ": \"properties\" must be an object";
    return nullptr;
  }
  if (names.contains(name)) {
    err = where + ": the name \"" + name + "\" is already used by " + names.value(name);
    return nullptr;
  }
  const PaletteEntry* reg = findComponentClass(cls);
  if (!reg) {
    err = where + ": class \"" + cls + "\" is not registered";
    return nullptr;
  }
  QObject* obj = reg->cls.create(owner);
  if (!obj) {
    err = where + ": " + cls + " is a control and needs a widget owner";
    return nullptr;
  }
  obj->setObjectName(name);
  // Loading runs before any property is set, Loaded only after all are; a component that fails is
  // deleted without Loaded.
  notify(obj, "Loading");
  if (!restoreProperties(obj, c.value("properties").toObject(), err)) {
    err = where + ": " + err;
    delete obj;
    return nullptr;
  }
  notify(obj, "Loaded");
  // Recorded so that a later entry reusing the name is refused with this entry's place.
  if (!name.isEmpty()) names.insert(name, place(index, {}, {}));
  return obj;
}

}  // namespace

// Properties the component classes themselves declare (from propertyOffset), stored and writable,
// base classes first; properties of the host classes are left out.
std::vector<QMetaProperty> storedProperties(const QMetaObject* mo) {
  std::vector<const QMetaObject*> chain;
  // Inserted at the front, so the chain runs from the class nearest the host down to the most
  // derived.
  for (; mo && !isHostClass(mo); mo = mo->superClass()) chain.insert(chain.begin(), mo);
  std::vector<QMetaProperty> out;
  for (const QMetaObject* m : chain)
    for (int i = m->propertyOffset(); i < m->propertyCount(); ++i) {
      const QMetaProperty p = m->property(i);
      if (p.isStored() && p.isWritable()) out.push_back(p);
    }
  return out;
}

// Writes a version member and then one entry per registered child, in child order; a widget's
// geometry is clamped to the bounds so that the file loads.
QByteArray saveForm(const QObject* owner) {
  QByteArray list = "[";
  bool first = true;
  for (const QObject* obj : owner->children()) {
    const QMetaObject* mo = obj->metaObject();
    if (!findComponentClass(QString::fromLatin1(mo->className()))) continue;
    Node props{{}, {}, true};
    if (auto* w = qobject_cast<const QWidget*>(obj)) {
      const int values[4] = {w->x(), w->y(), w->width(), w->height()};
      for (int i = 0; i < 4; ++i) {
        const int bound = sizeBound(&QWidget::staticMetaObject, kGeometry[i]);
        props.members.emplace_back(QLatin1String(kGeometry[i]),
                                   Node{std::clamp(values[i], -bound, bound), {}, false});
      }
    }
    for (const QMetaProperty& p : storedProperties(mo)) {
      Node value = encode(p, p.read(obj));
      // A property whose class declares "default:<name>" is left out when its scalar's text equals
      // that value; gadget values are always written.
      const int info = mo->indexOfClassInfo(QByteArray("default:").append(p.name()).constData());
      if (info >= 0 && !value.isObject &&
          value.scalar.toVariant().toString() == QLatin1String(mo->classInfo(info).value()))
        continue;
      props.members.emplace_back(QString::fromLatin1(p.name()), std::move(value));
    }
    Node entry{{}, {}, true};
    entry.members.emplace_back("class", Node{QString::fromLatin1(mo->className()), {}, false});
    entry.members.emplace_back("name", Node{obj->objectName(), {}, false});
    entry.members.emplace_back("properties", std::move(props));
    // Each entry starts on its own line, four spaces in, matching the indent its closing brace is
    // written at; with no entries the list is "[]".
    list += first ? "\n    " : ",\n    ";
    first = false;
    write(list, entry, 4);
  }
  list += first ? "]" : "\n  ]";
  QByteArray out =
      "{\n  \"PacoteKWX\": \"" + QByteArray(kProductVersion) + "\",\n  \"components\": " + list + "\n}\n";
  return out;
}

FormLoad loadForm(QObject* owner, const QByteArray& json) {
  FormLoad result;
  // The size is checked before parsing, so an oversized text is never parsed.
  if (json.size() > kMaxFormBytes) {
    result.error = QStringLiteral("form: larger than %1 bytes").arg(kMaxFormBytes);
    return result;
  }
  QJsonParseError perr;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &perr);
  if (perr.error != QJsonParseError::NoError) {
    result.error = QStringLiteral("form: %1: %2").arg(position(json, perr.offset), perr.errorString());
    return result;
  }
  QString key;
  // The parsed object keeps one value per key, so a repeated key would otherwise go unnoticed; the
  // raw text is scanned instead.
  if (const qsizetype at = duplicateKey(json, key); at >= 0) {
    result.error = QStringLiteral("form: %1: duplicate key %2").arg(position(json, at), jsonText(key));
    return result;
  }
  // Only the "components" list is checked; other top-level members, such as the version, are not
  // read.
  if (!doc.isObject() || !doc.object().value("components").isArray()) {
    result.error = QStringLiteral("form: expected an object with a \"components\" list");
    return result;
  }
  const QJsonArray list = doc.object().value("components").toArray();
  // Children the owner already has keep their names, so a loaded component cannot take one of
  // them.
  QHash<QString, QString> names = namesInUse(owner);
  for (int i = 0; i < list.size(); ++i) {
    QObject* obj = createComponent(owner, list.at(i), i, names, result.error);
    if (!obj) {
      result.error.prepend("form: ");
      // All or nothing: every component made in this call is deleted on the first failure, while
      // children that existed before the call stay.
      qDeleteAll(result.components);
      result.components.clear();
      return result;
    }
    result.components << obj;
  }
  return result;
}

}  // namespace kwx
