/*
 * Converts, checks and displays the values of a dataset's field; the value itself stays with the
 * dataset and is reached through AsValue and setValue. The typed getters convert the current value
 * on each call, while convert and checkRange bring a given value to the field's storage kind and
 * range. textOf and setTyped face the user, the first applying masks, the second refusing input
 * the field could not hold unaltered. Blank text counts as null or zero for numbers, and text that
 * cannot be parsed as one raises. Text and bytes are exchanged in Windows-1252.
 */
#include "platform/data/TField.h"

#include "platform/data/DataErrors.h"
#include "platform/data/DatasetRefusal.h"
#include "platform/data/TDataSet.h"
#include "platform/report/DisplayFormat.h"
#include "platform/sys/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vesko::data {

namespace {

// Halves go to the even neighbour in the default rounding mode, so 2.5 gives 2 and 3.5 gives 4.
// The limit of 9.2e18 lies just under the largest qint64, about 9.223e18, so the cast cannot
// overflow; NaN and infinity are refused by the same test.
qint64 roundToInt(double v, const QString &text) {
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || std::fabs(r) >= 9.2e18)
        throw ConversionError(msg::invalidInteger(text));
    return qint64(r);
}

QString numberText(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 9e18)
        return QString::number(qint64(v));
    return format::floatText(v);
}

} // namespace

TField::TField(TDataSet *dataSet, const QString &name, FieldType type, int size, FieldKind kind)
    : m_dataSet(dataSet), m_name(name), m_type(type), m_size(size), m_kind(kind) {
    // A blob can be written but is kept out of the where clause of an update.
    if (isBlobType(type))
        m_providerFlags = ProviderFlag::InUpdate;
}

void TField::setLookup(TDataSet *lookupDataSet, const QString &keyFields, const QString &lookupKeyFields,
                       const QString &lookupResultField) {
    m_lookupDataSet = lookupDataSet;
    m_keyFields = keyFields;
    m_lookupKeyFields = lookupKeyFields;
    m_lookupResultField = lookupResultField;
}

const Value &TField::AsValue() const {
    return m_dataSet->fieldValue(*this);
}

bool TField::IsNull() const {
    return AsValue().isNull();
}

void TField::Clear() {
    setValue(Value());
}

// Hands the value over as it is; no conversion or range check happens at this point.
void TField::setValue(const Value &v) {
    m_dataSet->setFieldValue(*this, v);
}

// A field that is not a data field has no old value and answers its current one. With no current
// row the result is null.
Value TField::OldValue() const {
    if (!isData())
        return AsValue();
    const Row *row = m_dataSet->currentRow();
    if (!row)
        return {};
    return row->oldValues()[size_t(m_slot)];
}

// Limits set on the field replace those of its type, and both ends are allowed. Two zeros mean
// that none are set, so a maximum of 100 alone also brings a minimum of 0 and refuses -1. Without
// limits only SmallInt and Integer are checked.
Value TField::checkRange(const Value &v) const {
    if (v.isNull())
        return v;
    double low = 0, high = 0;
    bool check = false;
    if (m_minValue != 0 || m_maxValue != 0) {
        low = m_minValue;
        high = m_maxValue;
        check = true;
    } else if (m_type == FieldType::SmallInt) {
        low = -32768;
        high = 32767;
        check = true;
    } else if (m_type == FieldType::Integer) {
        low = double(std::numeric_limits<qint32>::min());
        high = double(std::numeric_limits<qint32>::max());
        check = true;
    }
    if (!check)
        return v;
    const double d = v.toDouble();
    if (d < low || d > high) {
        const QString text = v.kind() == Value::Kind::Int ? QString::number(v.intValue()) : v.toString();
        throw DatasetRefusal(msg::rangeError(text, DisplayName(), numberText(low), numberText(high)),
                             DatasetRefusal::Condition::OutOfRange,
                             {text, DisplayName(), numberText(low), numberText(high)});
    }
    return v;
}

// Chooses by the kind the field stores, then by the kind it is given. Null passes through
// unchanged, and blank text becomes null for numbers, booleans, dates and times. Unreadable text
// raises for these instead of turning into zero or null.
Value TField::convert(const Value &v) const {
    using K = Value::Kind;
    if (v.isNull())
        return v;
    const K want = storageKind(m_type);
    const K have = v.kind();
    switch (want) {
    case K::Text: {
        QString s = have == K::Bytes ? text::fromWin1252(v.bytesValue()) : v.toString();
        // Too long a text is cut without an error: size 3 keeps ABC of ABCD. setTyped refuses such
        // input beforehand, so the user does not lose characters unnoticed.
        if (m_size > 0 && m_type != FieldType::Memo && s.size() > m_size)
            s.truncate(m_size);
        return Value(std::move(s));
    }
    case K::Bytes:
        if (have == K::Bytes)
            return v;
        return Value(text::toWin1252(v.toString()));
    case K::Int: {
        qint64 i = 0;
        if (have == K::Int)
            i = v.intValue();
        else if (have == K::Bool)
            i = v.boolValue() ? 1 : 0;
        else if (have == K::Text) {
            if (v.textValue().trimmed().isEmpty())
                return {};
            const auto p = parse::integer(v.textValue());
            if (!p)
                throw ConversionError(msg::invalidInteger(v.textValue()));
            i = *p;
        } else {
            // Fractions are rounded, not cut off: 7.6 becomes 8.
            i = roundToInt(v.toDouble(), v.toString());
        }
        // The check follows the conversion, so the text 40000 parses well and is then refused for
        // a SmallInt without limits of its own.
        return checkRange(Value(i));
    }
    case K::Bool: {
        if (have == K::Bool)
            return v;
        if (have == K::Text) {
            const QString t = v.textValue().trimmed();
            if (t.isEmpty())
                return {};
            // Any beginning of the word will do, in either case: t, TR and true all give True.
            // Blank text has to be taken out above, since every word starts with an empty string.
            if (QStringLiteral("True").startsWith(t, Qt::CaseInsensitive))
                return Value(true);
            if (QStringLiteral("False").startsWith(t, Qt::CaseInsensitive))
                return Value(false);
            throw DatasetRefusal(msg::invalidBoolean(t, DisplayName()),
                                 DatasetRefusal::Condition::InvalidBoolean, {t, DisplayName()});
        }
        return Value(v.toDouble() != 0.0);
    }
    case K::Double: {
        if (have == K::Text) {
            if (v.textValue().trimmed().isEmpty())
                return {};
            const auto p = parse::floating(v.textValue());
            if (!p)
                throw ConversionError(msg::invalidFloat(v.textValue()));
            return checkRange(Value(*p));
        }
        return checkRange(Value(v.toDouble()));
    }
    case K::Currency: {
        Currency c;
        if (have == K::Currency)
            c = v.currencyValue();
        else if (have == K::Int)
            c = Currency::fromInt(v.intValue());
        else if (have == K::Text) {
            if (v.textValue().trimmed().isEmpty())
                return {};
            const auto p = parse::currency(v.textValue());
            if (!p)
                throw ConversionError(msg::invalidFloat(v.textValue()));
            c = *p;
        } else {
            c = Currency::fromDouble(v.toDouble());
        }
        return checkRange(Value(c));
    }
    case K::Date:
        switch (have) {
        case K::Date:
            return v;
        case K::DateTime:
            return Value(v.dateTimeValue().date());
        case K::Text: {
            if (v.textValue().trimmed().isEmpty())
                return {};
            const auto d = parse::date(v.textValue());
            if (!d)
                throw ConversionError(msg::invalidDate(v.textValue()));
            return Value(*d);
        }
        default:
            if (v.isNumeric())
                return Value(format::fromDayCount(v.toDouble()).date());
            throw ConversionError(msg::invalidDate(v.toString()));
        }
    case K::DateTime:
        switch (have) {
        case K::DateTime:
            return v;
        // UTC keeps midnight valid; in local time a daylight-saving change can skip it.
        case K::Date:
            return Value(QDateTime(v.dateValue(), QTime(0, 0), Qt::UTC));
        // A bare time is placed on 30 December 1899, day zero of day-count dates; AsDateTime and
        // textOf use the same day.
        case K::Time:
            return Value(QDateTime(QDate(1899, 12, 30), v.timeValue(), Qt::UTC));
        case K::Text: {
            if (v.textValue().trimmed().isEmpty())
                return {};
            const auto d = parse::dateTime(v.textValue());
            if (!d)
                throw ConversionError(msg::invalidDateTime(v.textValue()));
            return Value(*d);
        }
        default:
            if (v.isNumeric())
                return Value(format::fromDayCount(v.toDouble()));
            throw ConversionError(msg::invalidDateTime(v.toString()));
        }
    case K::Time:
        switch (have) {
        case K::Time:
            return v;
        case K::DateTime:
            return Value(v.dateTimeValue().time());
        case K::Text: {
            if (v.textValue().trimmed().isEmpty())
                return {};
            const auto t = parse::time(v.textValue());
            if (!t)
                throw ConversionError(msg::invalidTime(v.textValue()));
            return Value(*t);
        }
        default:
            if (v.isNumeric())
                return Value(format::fromDayCount(v.toDouble()).time());
            throw ConversionError(msg::invalidTime(v.toString()));
        }
    case K::Null:
        break;
    }
    return v;
}

// Ignores the display and edit masks, which textOf applies. A Date field whose value carries a
// time shows only the date.
QString TField::AsString() const {
    const Value &v = AsValue();
    if (v.kind() == Value::Kind::Bytes)
        return text::fromWin1252(v.bytesValue());
    if (v.kind() == Value::Kind::DateTime && m_type == FieldType::Date)
        return format::dateText(v.dateTimeValue().date());
    return v.toString();
}

QString TField::textOf(const Value &v, TextUse use) const {
    using K = Value::Kind;
    // An amount of the accounting database (a money type, or a decimal of two places) reads as the
    // suite shows money, "1.234,50", where its window gives it no format of its own: "45,3" or
    // "185000" in a list of retentions or commitments reads as another amount.
    static const QString kDinheiro = QStringLiteral(",0.00");
    // The money mask is a default for display alone: a BCD of scale 2 without a format shows
    // 185000 as 185.000,00, but its edit text follows the edit mask or, without one, the plain
    // form.
    const bool dinheiro = m_type == FieldType::Currency || (m_type == FieldType::BCD && m_scale == 2);
    const QString &mask = use == TextUse::Edit            ? m_editFormat
                          : m_displayFormat.isEmpty() && dinheiro ? kDinheiro
                                                                  : m_displayFormat;
    switch (mask.isEmpty() ? K::Null : v.kind()) {
    case K::Int:
        return report::formatNumber(mask, v.intValue());
    case K::Double:
        return report::formatNumber(mask, v.doubleValue());
    case K::Currency:
        return report::formatNumber(mask, v.currencyValue());
    case K::Date:
        return report::formatDateTime(mask, v.dateValue());
    case K::DateTime:
        return report::formatDateTime(mask, v.dateTimeValue().date(), v.dateTimeValue().time());
    case K::Time:
        return report::formatDateTime(mask, QDate(1899, 12, 30), v.timeValue());
    default:
        break;
    }
    if (v.kind() == K::Bytes)
        return m_type == FieldType::Blob ? QString() : text::fromWin1252(v.bytesValue());
    if (v.kind() == K::DateTime && m_type == FieldType::Date)
        return format::dateText(v.dateTimeValue().date());
    return v.toString();
}

// An empty string makes a non-text field null but is stored as an empty text in a text field;
// setTyped makes it null in both.
void TField::setAsString(const QString &v) {
    if (v.isEmpty() && !isTextType(m_type)) {
        Clear();
        return;
    }
    setValue(Value(v));
}

// The smaller of column size and typed limit wins: a String of 40 with a limit of 25 gives 25,
// with a limit of 60 it gives 40. Zero means no limit.
int TField::typedLimit() const {
    const int column = m_size > 0 && (m_type == FieldType::String || m_type == FieldType::FixedChar) ? m_size : 0;
    if (m_typedLimit > 0 && isTextType(m_type))
        return column > 0 ? std::min(column, m_typedLimit) : m_typedLimit;
    return column;
}

void TField::setTyped(const QString &text) {
    if (text.isEmpty()) {
        Clear();
        return;
    }
    if (isTextType(m_type)) {
        if (const qsizetype at = text::firstNotInWin1252(text); at >= 0) {
            // A character outside the basic plane takes two QChars; both are taken so that the
            // message names the whole character.
            const qsizetype n = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(at, n);
            throw InputError(msg::characterNotHeld(DisplayName(), character, character.toUcs4().value(0)));
        }
        // After the check above each QChar is one character and one Windows-1252 byte, so size()
        // can be compared with the limit directly.
        if (const int limit = typedLimit(); limit > 0 && text.size() > limit)
            throw InputError(msg::textTooLong(DisplayName(), int(text.size()), limit));
        setValue(Value(text));
        return;
    }
    // An amount with more decimals than its column keeps would be rounded on the way to the
    // database: refused instead, so the user decides.
    const int casas = m_type == FieldType::BCD        ? (m_precision > 0 ? m_scale : -1)
                      : m_type == FieldType::Currency ? (m_scale > 0 ? m_scale : 4)
                                                      : -1;
    // A negative number of places means no check, as for a BCD without a precision. With 2 places,
    // 12,345 is refused, while 12,3400 passes because its closing zeros are dropped first.
    if (casas >= 0) {
        const qsizetype virgula = text.lastIndexOf(u',');
        QString decimais = virgula < 0 ? QString() : text.mid(virgula + 1).trimmed();
        while (decimais.endsWith(u'0'))
            decimais.chop(1);
        // Only plain digits count as decimals; something like 12,3x is left for setValue below to
        // deal with.
        bool digitos = !decimais.isEmpty();
        for (QChar c : decimais)
            digitos = digitos && c.isDigit();
        if (digitos && decimais.size() > casas)
            throw InputError(QStringLiteral("O valor digitado em %1 (%2) tem mais casas decimais do que o campo "
                                            "guarda (%3).")
                                 .arg(DisplayName(), text.trimmed())
                                 .arg(casas));
    }
    try {
        setValue(Value(text));
    } catch (const ConversionError &e) {
        throw ConversionError(msg::typedRefused(DisplayName(), e.message()));
    }
}

// Null and blank text read as 0, but other text must parse as an integer. Fractional values are
// rounded, so 2.5 gives 2.
qint64 TField::AsLargeInt() const {
    const Value &v = AsValue();
    switch (v.kind()) {
    case Value::Kind::Null:
        return 0;
    case Value::Kind::Int:
        return v.intValue();
    case Value::Kind::Bool:
        return v.boolValue() ? 1 : 0;
    case Value::Kind::Text: {
        if (v.textValue().trimmed().isEmpty())
            return 0;
        const auto p = parse::integer(v.textValue());
        if (!p)
            throw ConversionError(msg::invalidInteger(v.textValue()));
        return *p;
    }
    default:
        return roundToInt(v.toDouble(), v.toString());
    }
}

// Refuses a value beyond 32 bits rather than letting the cast change it: 3000000000 raises.
int TField::AsInteger() const {
    const qint64 v = AsLargeInt();
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) {
        const QStringList range{QString::number(v), DisplayName(),
                                QString::number(std::numeric_limits<qint32>::min()),
                                QString::number(std::numeric_limits<qint32>::max())};
        throw DatasetRefusal(msg::rangeError(range[0], range[1], range[2], range[3]),
                             DatasetRefusal::Condition::OutOfRange, range);
    }
    return int(v);
}

double TField::AsFloat() const {
    const Value &v = AsValue();
    if (v.kind() == Value::Kind::Text) {
        if (v.textValue().trimmed().isEmpty())
            return 0;
        const auto p = parse::floating(v.textValue());
        if (!p)
            throw ConversionError(msg::invalidFloat(v.textValue()));
        return *p;
    }
    return v.toDouble();
}

// Null and blank text give zero. An integer is taken over directly, not through a double, which
// cannot hold every integer above 2^53.
Currency TField::AsCurrency() const {
    const Value &v = AsValue();
    switch (v.kind()) {
    case Value::Kind::Null:
        return {};
    case Value::Kind::Currency:
        return v.currencyValue();
    case Value::Kind::Int:
        return Currency::fromInt(v.intValue());
    case Value::Kind::Text: {
        if (v.textValue().trimmed().isEmpty())
            return {};
        const auto p = parse::currency(v.textValue());
        if (!p)
            throw ConversionError(msg::invalidFloat(v.textValue()));
        return *p;
    }
    default:
        return Currency::fromDouble(v.toDouble());
    }
}

// Null, blank text and kinds with no date meaning give an invalid QDateTime, so callers must be
// ready for one; unreadable text raises.
QDateTime TField::AsDateTime() const {
    const Value &v = AsValue();
    switch (v.kind()) {
    case Value::Kind::Null:
        return {};
    case Value::Kind::DateTime:
        return v.dateTimeValue();
    case Value::Kind::Date:
        return QDateTime(v.dateValue(), QTime(0, 0), Qt::UTC);
    case Value::Kind::Time:
        return QDateTime(QDate(1899, 12, 30), v.timeValue(), Qt::UTC);
    case Value::Kind::Text: {
        if (v.textValue().trimmed().isEmpty())
            return {};
        const auto p = parse::dateTime(v.textValue());
        if (!p)
            throw ConversionError(msg::invalidDateTime(v.textValue()));
        return *p;
    }
    default:
        if (v.isNumeric())
            return format::fromDayCount(v.toDouble());
        return {};
    }
}

// Looks at the first character alone, untrimmed: Yes, true and 10 are true, other text is false.
// Unlike convert, it raises no error for text it does not recognise.
bool TField::AsBoolean() const {
    const Value &v = AsValue();
    switch (v.kind()) {
    case Value::Kind::Null:
        return false;
    case Value::Kind::Bool:
        return v.boolValue();
    case Value::Kind::Text: {
        const QString t = v.textValue();
        return !t.isEmpty() && QStringLiteral("YyTt1").contains(t[0]);
    }
    default:
        return v.toDouble() != 0.0;
    }
}

// Bytes come back unchanged and null as an empty array; anything else is turned into text and
// encoded in Windows-1252.
QByteArray TField::AsBytes() const {
    const Value &v = AsValue();
    if (v.kind() == Value::Kind::Bytes)
        return v.bytesValue();
    if (v.isNull())
        return {};
    return text::toWin1252(v.toString());
}

} // namespace vesko::data
