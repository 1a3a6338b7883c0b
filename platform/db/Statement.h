#pragma once

#include "platform/db/ColumnInfo.h"
#include "platform/db/SqlParameters.h"
#include "platform/db/Value.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vesko::db {

class Attachment;
class Transaction;

// A prepared SQL statement: parameters, execution, cursor and result columns.
//
//     Statement st(transaction, "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA");
//     st.bind("EMPRESA", 2);
//     st.execute();
//     while (st.fetch())
//         names << st.value(0).toString();
//
// Parameters are ":NAME" marks (one name used twice is one parameter) or plain "?" marks; see
// parseParameters() for what is not a parameter. Values are converted to each parameter's type on
// this side (a QString bound to an INTEGER parameter is parsed; blank text for a non-text parameter
// is NULL; a Currency bound to NUMERIC(15,2) keeps its exact cents); bind() raises
// vesko::ConversionError for a text that is not a valid number or date. An unbound parameter is NULL.
//
// SELECTs, selectable procedures and EXECUTE BLOCKs with RETURNS open a cursor that fetch() walks
// (a block yields a row per SUSPEND); EXECUTE PROCEDURE returns its output parameters as one row
// that fetch() yields once. Rows are decoded straight from Firebird's message buffer when value() is
// called; the statement allocates nothing per row beyond the values it returns. BLOBs are read when
// their value() is asked for, in the transaction the statement was executed in.
class Statement {
public:
    enum class Kind { Select, Insert, Update, Delete, ExecuteProcedure, Ddl, Other };

    // Prepares the statement in `transaction`'s attachment; execute() runs it in that transaction.
    Statement(Transaction &transaction, const QString &sql);
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    ~Statement();

    const QString &sql() const;
    Kind kind() const;
    // True for a statement whose rows come through a cursor (SELECT, selectable procedure).
    bool hasCursor() const;

    // Parameters, in order of first appearance; a positional "?" has an empty name.
    int parameterCount() const;
    const QStringList &parameterNames() const;
    int parameterIndex(const QString &name) const; // -1 when absent (names match without regard to case)
    // The server's description of a parameter (of its first mark when a name is used twice).
    ColumnInfo parameterInfo(int index) const;
    // Raises DatabaseError for a name the statement does not have.
    void bind(const QString &name, const Value &value);
    void bind(int index, const Value &value);
    void clearBindings(); // every parameter back to NULL

    // The table a block or procedure writes, which its text does not show the way an UPDATE's does:
    // a row of it another station holds is then named to the user (the wait box, the error).
    void setWrittenTable(const QString &table);

    // Runs the statement; a previous cursor is closed first.
    void execute();
    void execute(Transaction &transaction);
    // Moves to the next row; false (and the cursor closed) after the last one.
    bool fetch();
    void close();
    bool isOpen() const;
    // Rows inserted, updated or deleted by the last execute() (0 for a SELECT until fetched).
    std::int64_t rowsAffected() const;

    int columnCount() const;
    const ColumnInfo &column(int index) const;
    const std::vector<ColumnInfo> &columns() const;
    // Matches the alias first, then the column name, without regard to case; -1 when absent.
    int columnIndex(const QString &name) const;
    // The current row (valid after fetch() returned true).
    bool isNull(int index) const;
    Value value(int index) const;
    Value value(const QString &name) const; // raises DatabaseError for an unknown column
    // A CHAR or VARCHAR column's text without the blanks at its right (the CHAR padding and the
    // value's own), decoded once from the row's bytes without the padding; a text BLOB trimmed
    // alike; any other column as value(index).toString(); null as the empty text. For the court
    // files' writers, which read every text so.
    QString trimmedText(int index) const;
    // The same text added at the end of out: a court file's line takes the column's text straight
    // from the row's bytes, without a text of its own per field.
    void appendTrimmedText(int index, QString &out) const;
    // A CHAR or VARCHAR column that this layer decodes as Windows-1252 (the connection's character
    // set): its bytes as the row holds them, a CHAR's padding kept as value() keeps it, valid until
    // the next fetch. A court file in that code page copies them without a text in between. False
    // (bytes untouched) for NULL and for any other column, which value() reads.
    bool bytesWin1252(int index, QByteArrayView &bytes) const;
    // The listed columns' values as the current row holds them, added at the end of `key` one after
    // the other: a byte telling NULL, then a text's length and bytes (a CHAR with its padding) or a
    // number's or date's stored bytes. Two rows of the statement give the same bytes exactly when
    // those columns hold the same values byte for byte, so that a reader telling alike rows apart
    // decodes none of them. A BLOB column raises DatabaseError (the row holds only its id).
    void appendKey(const int *indexes, size_t count, std::string &key) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vesko::db
