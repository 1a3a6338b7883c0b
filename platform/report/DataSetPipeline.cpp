/*
 * Presents a dataset to the report engine by passing each move and read on to the dataset. Nothing
 * is cached, so a read answers for the record the dataset's cursor stands on at that moment. Each
 * method asks Active() first, directly or through fieldCount().
 */
#include "platform/report/DataSetPipeline.h"

#include "platform/data/TDataSet.h"
#include "platform/report/ReportError.h"

namespace vesko::report {

DataSetPipeline::DataSetPipeline(const QString &name, data::TDataSet *dataSet)
    : m_name(name), m_dataSet(dataSet) {}

void DataSetPipeline::first() {
    if (m_dataSet->Active())
        m_dataSet->First();
}

void DataSetPipeline::next() {
    if (m_dataSet->Active())
        m_dataSet->Next();
}

bool DataSetPipeline::eof() const {
    // Closed counts as at the end, so a loop that tests eof() stops before it reads a value.
    return !m_dataSet->Active() || m_dataSet->Eof();
}

int DataSetPipeline::fieldCount() const {
    return m_dataSet->Active() ? m_dataSet->FieldCount() : 0;
}

QString DataSetPipeline::fieldName(int index) const {
    return index >= 0 && index < fieldCount() ? m_dataSet->Fields(index)->FieldName() : QString();
}

QVariant DataSetPipeline::value(int index) const {
    // fieldCount() is 0 while the dataset is closed, so any index throws then; fieldName() answers
    // the same index with an empty string.
    if (index < 0 || index >= fieldCount())
        throw ReportError(QStringLiteral("%1: no field %2").arg(m_name).arg(index));
    return toVariant(m_dataSet->Fields(index)->AsValue());
}

QVariant DataSetPipeline::value(const QString &field) const {
    const data::TField *f = m_dataSet->Active() ? m_dataSet->FindField(field) : nullptr;
    if (!f)
        throw ReportError(QStringLiteral("%1: no field %2").arg(m_name, field));
    return toVariant(f->AsValue());
}

QVariant toVariant(const data::Value &v) {
    using K = data::Value::Kind;
    switch (v.kind()) {
    case K::Null:
        return {};
    case K::Bool:
        return v.boolValue();
    case K::Int:
        return v.intValue();
    case K::Double:
        return v.doubleValue();
    case K::Currency:
        return QVariant::fromValue(v.currencyValue());
    case K::Text:
        return v.textValue();
    case K::Bytes:
        return v.bytesValue();
    case K::Date:
        return v.dateValue();
    case K::Time:
        return v.timeValue();
    case K::DateTime:
        return v.dateTimeValue();
    }
    // Reached only for a kind outside the cases above; gives an invalid QVariant, as Null does.
    return {};
}

} // namespace vesko::report
