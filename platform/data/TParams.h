#pragma once

#include "platform/data/FieldDef.h"
#include "platform/data/Value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vesko::data {

enum class ParamType { Unknown, Input, Output, InputOutput };

// A named statement parameter (":NAME" in the SQL text). Its value is always bound, never pasted.
class TParam {
public:
    TParam(const QString &name, FieldType type = FieldType::Unknown, ParamType paramType = ParamType::Input)
        : m_name(name), m_type(type), m_paramType(paramType) {}

    const QString &Name() const { return m_name; }
    FieldType DataType() const { return m_type; }
    void setDataType(FieldType type) { m_type = type; }
    ParamType paramType() const { return m_paramType; }
    void setParamType(ParamType type) { m_paramType = type; }

    const Value &value() const { return m_value; }
    void setValue(const Value &v) { m_value = v; }
    bool IsNull() const { return m_value.isNull(); }
    void Clear() { m_value = Value(); }

    QString AsString() const { return m_value.toString(); }
    void setAsString(const QString &v) { set(FieldType::String, Value(v)); }
    int AsInteger() const {
        return int(m_value.kind() == Value::Kind::Int ? m_value.intValue() : qint64(m_value.toDouble()));
    }
    void setAsInteger(int v) { set(FieldType::Integer, Value(qint64(v))); }
    void setAsLargeInt(qint64 v) { set(FieldType::LargeInt, Value(v)); }
    double AsFloat() const { return m_value.toDouble(); }
    void setAsFloat(double v) { set(FieldType::Float, Value(v)); }
    void setAsCurrency(Currency v) { set(FieldType::Currency, Value(v)); }
    void setAsDate(QDate v) { set(FieldType::Date, Value(v)); }
    void setAsDateTime(const QDateTime &v) { set(FieldType::DateTime, Value(v)); }
    void setAsBoolean(bool v) { set(FieldType::Boolean, Value(v)); }
    void setAsBlob(const QByteArray &v) { set(FieldType::Blob, Value(v)); }

private:
    void set(FieldType type, Value v) {
        m_type = type;
        m_value = std::move(v);
    }

    QString m_name;
    FieldType m_type;
    ParamType m_paramType;
    Value m_value;
};

// Parameters by name, compared without regard to case.
class TParams {
public:
    TParams() = default;
    TParams(const TParams &other);
    TParams &operator=(const TParams &other);

    int Count() const { return int(m_params.size()); }
    TParam *Items(int i) const { return m_params[size_t(i)].get(); }
    TParam *FindParam(QStringView name) const;
    // Raises "Parameter 'X' not found".
    TParam *ParamByName(QStringView name) const;
    TParam *CreateParam(FieldType type, const QString &name, ParamType paramType = ParamType::Input);
    void Clear() { m_params.clear(); }
    // Rebuilds the list from the ":NAME" markers of a SQL text, keeping the values of names that stay.
    void parseFrom(const QString &sql);
    // Copies the values of the parameters of the same names.
    void assignValues(const TParams &from);

private:
    std::vector<std::unique_ptr<TParam>> m_params;
};

// The parameter names of a SQL text in order of first appearance, as the database layer reads the
// ":NAME" marks (upper-cased; positional "?" marks have no name and are left out).
QStringList sqlParameterNames(const QString &sql);

} // namespace vesko::data
