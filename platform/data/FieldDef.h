#pragma once

#include "platform/data/Value.h"

#include <QFlags>
#include <QString>
#include <QStringList>

#include <vector>

namespace vesko::data {

// Column types of the datasets. Every character type holds text; SmallInt, Integer and LargeInt hold
// integers of their range; Currency and BCD hold exact decimals (vesko::Currency, four decimals), as
// the NUMERIC/DECIMAL columns of the accounting database; Float is binary floating point (DOUBLE
// PRECISION); Memo is a text blob, Blob a binary one.
enum class FieldType {
    Unknown,
    String,
    FixedChar,
    Memo,
    Blob,
    SmallInt,
    Integer,
    LargeInt,
    Boolean,
    Float,
    Currency,
    BCD,
    Date,
    Time,
    DateTime,
};

// The kind of Value a field of the type stores.
Value::Kind storageKind(FieldType type);
bool isTextType(FieldType type);
bool isBlobType(FieldType type);
QString fieldTypeName(FieldType type);

// The flags a provider uses to build the update statements of a dataset: which columns the UPDATE and
// INSERT write, which ones the WHERE of where-all compares, which ones identify the row.
enum class ProviderFlag { InUpdate = 0x1, InWhere = 0x2, InKey = 0x4, Hidden = 0x8 };
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

// The definition of one stored column: what a data packet, a query result or CreateDataSet gives.
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;      // characters of a text type; 0 otherwise
    int precision = 0; // digits of a decimal type
    int scale = 0;     // decimals of a decimal type
    bool required = false;
    bool readOnly = false;
    ProviderFlags providerFlags = ProviderFlag::InUpdate | ProviderFlag::InWhere;
    // Where a query column comes from (empty for expressions); lets the update statements and the
    // key rules see the table behind a field.
    QString originTable;
    QString originColumn;
    bool computed = false; // an expression of the select list: never written back
};

// Field definitions in column order; names are compared without regard to case.
class FieldDefList {
public:
    FieldDef &Add(const QString &name, FieldType type, int size = 0, bool required = false);
    void add(FieldDef def) { m_defs.push_back(std::move(def)); }
    void Clear() { m_defs.clear(); }
    int Count() const { return int(m_defs.size()); }
    bool isEmpty() const { return m_defs.empty(); }
    FieldDef &operator[](int i) { return m_defs[size_t(i)]; }
    const FieldDef &operator[](int i) const { return m_defs[size_t(i)]; }
    int IndexOf(QStringView name) const;
    const FieldDef *Find(QStringView name) const;
    FieldDef *Find(QStringView name);

    auto begin() { return m_defs.begin(); }
    auto end() { return m_defs.end(); }
    auto begin() const { return m_defs.begin(); }
    auto end() const { return m_defs.end(); }

private:
    std::vector<FieldDef> m_defs;
};

// Index definitions of a dataset ("idx" + field + "Asc"/"Dec" and the like). Fields are listed with
// ";" between names; DescFields and CaseInsFields name the subset that sorts descending or without
// regard to case; Descending without DescFields makes every field descending.
enum class IndexOption {
    Primary = 0x1,
    Unique = 0x2,
    Descending = 0x4,
    CaseInsensitive = 0x8,
    NonMaintained = 0x10,
};
Q_DECLARE_FLAGS(IndexOptions, IndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(IndexOptions)

struct IndexDef {
    QString name;
    QString fields;
    IndexOptions options;
    QString descFields;
    QString caseInsFields;
};

class IndexDefList {
public:
    void Add(const QString &name, const QString &fields, IndexOptions options = {},
             const QString &descFields = {}, const QString &caseInsFields = {});
    void add(IndexDef def);
    void Clear() { m_defs.clear(); }
    int Count() const { return int(m_defs.size()); }
    const IndexDef &operator[](int i) const { return m_defs[size_t(i)]; }
    IndexDef &operator[](int i) { return m_defs[size_t(i)]; }
    // Exact-name search without regard to case; nullptr when absent.
    const IndexDef *Find(QStringView name) const;
    bool Remove(QStringView name);

    auto begin() const { return m_defs.begin(); }
    auto end() const { return m_defs.end(); }

private:
    std::vector<IndexDef> m_defs;
};

// "A;B;C" to its names, trimmed, empty parts dropped.
QStringList splitFieldNames(QStringView list);

} // namespace vesko::data
