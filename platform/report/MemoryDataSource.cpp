#include "platform/report/MemoryDataSource.h"

#include "platform/report/ReportError.h"

namespace vesko::report {

QVariant ReportDataSource::value(const QString &field) const {
    for (int i = 0; i < fieldCount(); ++i) {
        if (fieldName(i).compare(field, Qt::CaseInsensitive) == 0)
            return value(i);
    }
    throw ReportError(QStringLiteral("Campo \"%1\" não encontrado").arg(field));
}

QVariantList ReportDataSource::row() const {
    QVariantList values;
    values.reserve(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        values.append(value(i));
    return values;
}

MemoryDataSource::MemoryDataSource(const QStringList &fields) {
    setFields(fields);
}

void MemoryDataSource::setFields(const QStringList &fields) {
    m_fields = fields;
    m_index.clear();
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields[i].toUpper(), i);
    m_rows.clear();
    m_pos = 0;
}

void MemoryDataSource::append(const QVariantList &row) {
    QVariantList r = row;
    if (r.size() != m_fields.size())
        r.resize(m_fields.size());
    m_rows.append(r);
}

void MemoryDataSource::clear() {
    m_rows.clear();
    m_pos = 0;
}

QVariant MemoryDataSource::value(int index) const {
    if (eof() || index < 0 || index >= m_fields.size())
        return {};
    return m_rows[m_pos][index];
}

QVariantList MemoryDataSource::row() const {
    return eof() ? QVariantList(m_fields.size()) : m_rows[m_pos];
}

QVariant MemoryDataSource::value(const QString &field) const {
    const auto it = m_index.constFind(field.toUpper());
    if (it == m_index.cend())
        throw ReportError(QStringLiteral("Campo \"%1\" não encontrado").arg(field));
    return value(*it);
}

} // namespace vesko::report
