#pragma once

#include "platform/db/Value.h"

#include <QString>

namespace vesko::db {

// The kinds of column Firebird 3 describes, as a dataset needs to tell them apart.
enum class ColumnType {
    SmallInt,
    Integer,
    BigInt,
    Numeric, // SMALLINT/INTEGER/BIGINT storage with a negative scale: NUMERIC and DECIMAL
    Float,
    Double,
    Char,
    VarChar,
    Date,
    Time,
    Timestamp,
    Blob,
    Boolean,
    Null, // a parameter whose type the statement leaves open ("? IS NULL")
    Array,
};

// One column of a result (or one parameter of a statement), as the server describes it.
struct ColumnInfo {
    QString name;     // the underlying column (RDB$FIELD_NAME); empty for an expression
    QString alias;    // what the select list calls it: the name a dataset gives the field
    QString relation; // table, view or procedure the column comes from; empty for an expression
    ColumnType type = ColumnType::Null;
    int sqlType = 0; // SQL_* of <ibase.h> without the null bit (SQL_VARYING 448, SQL_LONG 496, ...)
    int subType = 0; // BLOB sub-type (0 binary, 1 text); 1 NUMERIC / 2 DECIMAL for scaled integers
    int scale = 0;   // 0 or negative: NUMERIC(15,2) has -2
    int length = 0;  // bytes in the message (CHAR(10) in WIN1252: 10; in UTF8: 40)
    bool nullable = true;
    int charsetId = 0;                         // Firebird's id: 0 NONE, 1 OCTETS, 4 UTF8, 53 WIN1252
    Value::Type valueType = Value::Type::Null; // what Statement::value() returns for it

    // Decimals of a NUMERIC/DECIMAL column (2 for NUMERIC(15,2)); 0 otherwise.
    int decimals() const { return -scale; }
    // Characters of a CHAR or VARCHAR column.
    int charLength() const;
    bool isText() const { return type == ColumnType::Char || type == ColumnType::VarChar; }
    bool isTextBlob() const { return type == ColumnType::Blob && subType == 1; }
};

} // namespace vesko::db
