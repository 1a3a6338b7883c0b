#pragma once

#include <QString>
#include <QVariant>

namespace vesko::report {

// What a report reads its records from: a forward cursor with fields by name or position. The
// engine walks a report's own pipeline once per printing (first, then next until eof) and keeps the
// rows it read; pipelines that a layout only looks up (the installation record, the logo) are read
// at their current record. Field names compare without regard to case, as the datasets do; asking
// for a field that does not exist raises ReportError.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    virtual QVariant value(int index) const = 0;
    virtual QVariant value(const QString &field) const;
    // The current record's values in field order. A source that keeps its rows hands its own over
    // (shared, not copied), so that the engine's reading of a year's rows adds no second copy.
    virtual QVariantList row() const;
};

} // namespace vesko::report
