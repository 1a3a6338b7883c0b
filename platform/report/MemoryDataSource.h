#pragma once

#include "platform/report/ReportDataSource.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace vesko::report {

// Rows held in memory: the line tables that some statements build while they compute, and the
// fixtures of the tests.
class MemoryDataSource : public ReportDataSource {
public:
    MemoryDataSource() = default;
    explicit MemoryDataSource(const QStringList &fields);

    void setFields(const QStringList &fields);
    void append(const QVariantList &row); // one value per field, in field order
    void clear();
    int rowCount() const { return int(m_rows.size()); }

    void first() override { m_pos = 0; }
    void next() override { ++m_pos; }
    bool eof() const override { return m_pos >= m_rows.size(); }
    int fieldCount() const override { return int(m_fields.size()); }
    QString fieldName(int index) const override { return m_fields.value(index); }
    QVariant value(int index) const override;
    QVariant value(const QString &field) const override;
    QVariantList row() const override;

private:
    QStringList m_fields;
    QHash<QString, int> m_index; // upper-cased name -> position
    QList<QVariantList> m_rows;
    qsizetype m_pos = 0;
};

} // namespace vesko::report
