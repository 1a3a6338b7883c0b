#pragma once

#include "platform/data/DataErrors.h"

#include <QStringList>

namespace vesko::data {

// A refusal of the dataset layer that the user's data or another station caused, as against a fault
// of the program's own use of the layer (a field, index or parameter it names is not there), which is
// a plain DatasetError. The message stays the layer's English text, which the global handler's rules
// read word for word; what failed is carried beside it as a condition with the names it refers to,
// so that the program says it to the user in Portuguese without reading the text.
class DatasetRefusal : public DatasetError {
public:
    enum class Condition {
        FieldNotFound,  // arguments: dataset, field
        FieldRequired,  // field
        ReadOnlyField,  // field
        NotEditing,     // the dataset is not being edited
        DatasetClosed,  //
        EmptyDataSet,   //
        KeyViolation,   // a second row with the key of one of the dataset's unique indexes
        RecordNotFound, //
        RecordDeleted,  // table: another station removed the row since it was read
        RecordChanged,  // table: another station changed (or removed) the row since it was read
        SeveralRecords, // table, count: one row's write reached several rows of the table
        OutOfRange,     // value, field, lowest, highest
        InvalidBoolean, // value, field
    };
    DatasetRefusal(const QString &message, Condition condition, QStringList arguments = {})
        : DatasetError(message), m_condition(condition), m_arguments(std::move(arguments)) {}
    Condition condition() const { return m_condition; }
    // The names the condition refers to, in the order the condition lists them.
    const QStringList &arguments() const { return m_arguments; }

private:
    Condition m_condition;
    QStringList m_arguments;
};

} // namespace vesko::data
