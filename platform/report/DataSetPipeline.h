#pragma once

#include "platform/report/ReportDataSource.h"

#include <QString>

namespace vesko::data {
class TDataSet;
class Value;
} // namespace vesko::data

namespace vesko::report {

// A dataset as a report pipeline under a name of its own ("Cliente", "Inf_Cargos"): the engine's walk
// moves the dataset's cursor, and the fields are the dataset's, calculated ones included. A closed
// dataset reads as a pipeline without fields or records.
class DataSetPipeline : public ReportDataSource {
public:
    DataSetPipeline(const QString &name, data::TDataSet *dataSet);

    const QString &name() const { return m_name; }
    data::TDataSet *dataSet() const { return m_dataSet; }

    void first() override;
    void next() override;
    bool eof() const override;
    int fieldCount() const override;
    QString fieldName(int index) const override;
    QVariant value(int index) const override;
    QVariant value(const QString &field) const override;

private:
    QString m_name;
    data::TDataSet *m_dataSet;
};

// A dataset value as the report engine reads it (exact amounts stay vesko::Currency).
QVariant toVariant(const data::Value &value);

} // namespace vesko::report
