#include "platform/data/FieldDef.h"

namespace vesko::data {

Value::Kind storageKind(FieldType type) {
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return Value::Kind::Text;
    case FieldType::Blob:
        return Value::Kind::Bytes;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return Value::Kind::Int;
    case FieldType::Boolean:
        return Value::Kind::Bool;
    case FieldType::Float:
        return Value::Kind::Double;
    case FieldType::Currency:
    case FieldType::BCD:
        return Value::Kind::Currency;
    case FieldType::Date:
        return Value::Kind::Date;
    case FieldType::Time:
        return Value::Kind::Time;
    case FieldType::DateTime:
        return Value::Kind::DateTime;
    case FieldType::Unknown:
        break;
    }
    return Value::Kind::Null;
}

bool isTextType(FieldType type) {
    return type == FieldType::String || type == FieldType::FixedChar || type == FieldType::Memo;
}

bool isBlobType(FieldType type) {
    return type == FieldType::Memo || type == FieldType::Blob;
}

QString fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Unknown:
        return QStringLiteral("Unknown");
    case FieldType::String:
        return QStringLiteral("String");
    case FieldType::FixedChar:
        return QStringLiteral("FixedChar");
    case FieldType::Memo:
        return QStringLiteral("Memo");
    case FieldType::Blob:
        return QStringLiteral("Blob");
    case FieldType::SmallInt:
        return QStringLiteral("SmallInt");
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::LargeInt:
        return QStringLiteral("LargeInt");
    case FieldType::Boolean:
        return QStringLiteral("Boolean");
    case FieldType::Float:
        return QStringLiteral("Float");
    case FieldType::Currency:
        return QStringLiteral("Currency");
    case FieldType::BCD:
        return QStringLiteral("BCD");
    case FieldType::Date:
        return QStringLiteral("Date");
    case FieldType::Time:
        return QStringLiteral("Time");
    case FieldType::DateTime:
        return QStringLiteral("DateTime");
    }
    return {};
}

FieldDef &FieldDefList::Add(const QString &name, FieldType type, int size, bool required) {
    FieldDef d;
    d.name = name;
    d.type = type;
    d.size = size;
    d.required = required;
    if (isBlobType(type))
        d.providerFlags = ProviderFlag::InUpdate;
    m_defs.push_back(std::move(d));
    return m_defs.back();
}

int FieldDefList::IndexOf(QStringView name) const {
    for (size_t i = 0; i < m_defs.size(); ++i) {
        if (m_defs[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

const FieldDef *FieldDefList::Find(QStringView name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &m_defs[size_t(i)];
}

FieldDef *FieldDefList::Find(QStringView name) {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &m_defs[size_t(i)];
}

void IndexDefList::Add(const QString &name, const QString &fields, IndexOptions options,
                       const QString &descFields, const QString &caseInsFields) {
    add(IndexDef{name, fields, options, descFields, caseInsFields});
}

void IndexDefList::add(IndexDef def) {
    Remove(def.name);
    m_defs.push_back(std::move(def));
}

const IndexDef *IndexDefList::Find(QStringView name) const {
    for (const IndexDef &d : m_defs) {
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
}

bool IndexDefList::Remove(QStringView name) {
    for (auto it = m_defs.begin(); it != m_defs.end(); ++it) {
        if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
            m_defs.erase(it);
            return true;
        }
    }
    return false;
}

QStringList splitFieldNames(QStringView list) {
    QStringList out;
    for (QStringView part : list.split(u';')) {
        part = part.trimmed();
        if (!part.isEmpty())
            out << part.toString();
    }
    return out;
}

} // namespace vesko::data
