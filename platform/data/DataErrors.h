#pragma once

#include "platform/sys/Errors.h"

#include <QString>

namespace vesko::data {

// A failure of the dataset layer itself (not of the database server), raised with the dataset
// layer's English texts: the error translator of the program recognises them by those texts, so
// they must stay word for word. Texts that a value cannot be read as a number or a date are
// vesko::ConversionError instead.
class DatasetError : public Error {
public:
    using Error::Error;
};

// A typed text that a field cannot take as it stands: longer than the column, or with characters the
// database's character set cannot hold. Raised in Portuguese, naming the field, so that the user is
// told instead of finding the text cut or changed.
class InputError : public DatasetError {
public:
    using DatasetError::DatasetError;
};

// The silent exception by which an event handler cancels the operation that called it (a post, an
// insert, an open). Nobody shows it; the operation leaves the dataset as it was before it started.
class AbortError : public Error {
public:
    AbortError() : Error(QStringLiteral("Operation aborted")) {}
};

// Cancels the current dataset operation from inside an event handler.
[[noreturn]] void Abort();

// The dataset layer's messages, in one place.
namespace msg {
QString fieldNotFound(const QString &datasetName, const QString &field); // "<ds>: Field 'X' not found"
QString fieldRequired(const QString &field);                             // "Field 'X' must have a value"
QString notEditing();     // "Dataset not in edit or insert mode"
QString datasetClosed();  // "Cannot perform this operation on a closed dataset"
QString keyViolation();   // "Key violation"
QString recordDeleted();  // "Record/Key deleted"
QString recordChanged();  // "Record not found or changed by another user"
QString recordNotFound(); // "Record not found"
QString rangeError(const QString &value, const QString &field, const QString &low, const QString &high);
// The conversion failures reach the user inside the handler's "Data ou Número Inválido" box, so
// they speak Portuguese like it.
QString invalidFloat(const QString &value);    // "'V' não é um número válido"
QString invalidInteger(const QString &value);  // "'V' não é um número inteiro válido"
QString invalidDate(const QString &value);     // "'V' não é uma data válida"
QString invalidTime(const QString &value);     // "'V' não é uma hora válida"
QString invalidDateTime(const QString &value); // "'V' não é uma data e hora válida"
QString invalidBoolean(const QString &value, const QString &field);
// A typed value refused, naming the field: "Campo F: <the conversion message>".
QString typedRefused(const QString &field, const QString &reason);
QString textTooLong(const QString &field, int length, int size);
QString characterNotHeld(const QString &field, const QString &character, uint code);
QString readOnlyField(const QString &field); // "Field 'X' cannot be modified"
QString emptyDataSet();                      // "Cannot perform this operation on an empty dataset"
QString noProvider(const QString &datasetName);
} // namespace msg

} // namespace vesko::data
