/*
 * Builds the dataset layer's message texts and throws the silent exception that cancels an
 * operation. The functions in msg return a text and leave it to the caller to raise it in an
 * exception that suits. They keep no state; the wordings are fixed, partly English and partly
 * Portuguese, with names and values filled in.
 */
#include "platform/data/DataErrors.h"

namespace vesko::data {

void Abort() {
    // AbortError derives from Error and not from DatasetError, so a handler for DatasetError does
    // not catch it.
    throw AbortError();
}

namespace msg {

QString fieldNotFound(const QString &datasetName, const QString &field) {
    // For dataset CONTAS and field CODIGO the result is "CONTAS: Field 'CODIGO' not found";
    // without a dataset name the prefix and its colon are dropped.
    const QString text = QStringLiteral("Field '%1' not found").arg(field);
    return datasetName.isEmpty() ? text : datasetName + QStringLiteral(": ") + text;
}

QString fieldRequired(const QString &field) {
    return QStringLiteral("Field '%1' must have a value").arg(field);
}

QString notEditing() {
    return QStringLiteral("Dataset not in edit or insert mode");
}

QString datasetClosed() {
    return QStringLiteral("Cannot perform this operation on a closed dataset");
}

QString keyViolation() {
    return QStringLiteral("Key violation");
}

QString recordDeleted() {
    return QStringLiteral("Record/Key deleted");
}

QString recordChanged() {
    return QStringLiteral("Record not found or changed by another user");
}

QString recordNotFound() {
    return QStringLiteral("Record not found");
}

QString rangeError(const QString &value, const QString &field, const QString &low, const QString &high) {
    // One arg call with the four strings fills the places in a single pass, so a percent sign with
    // a digit inside a value is not taken for a place.
    return QStringLiteral("'%1' is not a valid value for field '%2'. The allowed range is %3 to %4")
        .arg(value, field, low, high);
}

QString invalidFloat(const QString &value) {
    return QStringLiteral("'%1' não é um número válido").arg(value);
}

QString invalidInteger(const QString &value) {
    return QStringLiteral("'%1' não é um número inteiro válido").arg(value);
}

QString invalidDate(const QString &value) {
    return QStringLiteral("'%1' não é uma data válida").arg(value);
}

QString invalidTime(const QString &value) {
    return QStringLiteral("'%1' não é uma hora válida").arg(value);
}

QString invalidDateTime(const QString &value) {
    return QStringLiteral("'%1' não é uma data e hora válida").arg(value);
}

QString typedRefused(const QString &field, const QString &reason) {
    return QStringLiteral("Campo %1: %2").arg(field, reason);
}

QString textTooLong(const QString &field, int length, int size) {
    return QStringLiteral("O texto digitado em %1 tem %2 caracteres; o campo aceita no máximo %3.")
        .arg(field)
        .arg(length)
        .arg(size);
}

QString characterNotHeld(const QString &field, const QString &character, uint code) {
    // The code is formatted apart as at least four upper-case hexadecimal digits: 321 gives 0141,
    // and 128512 gives 1F600.
    return QStringLiteral("O texto digitado em %1 contém o caractere \"%2\" (U+%3), que o banco de dados "
                          "não consegue guardar. Retire-o ou troque-o antes de gravar.")
        .arg(field, character, QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper());
}

QString invalidBoolean(const QString &value, const QString &field) {
    return QStringLiteral("'%1' is not a valid boolean value for field '%2'").arg(value, field);
}

QString readOnlyField(const QString &field) {
    return QStringLiteral("Field '%1' cannot be modified").arg(field);
}

QString emptyDataSet() {
    return QStringLiteral("Cannot perform this operation on an empty dataset");
}

QString noProvider(const QString &datasetName) {
    const QString text = QStringLiteral("Missing data provider or data packet");
    return datasetName.isEmpty() ? text : datasetName + QStringLiteral(": ") + text;
}

} // namespace msg

} // namespace vesko::data
