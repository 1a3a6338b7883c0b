#pragma once

#include <QString>

namespace vesko {
class Error;
namespace db {
class DatabaseError;
}
namespace data {
class DatasetError;
}
} // namespace vesko

// What the user reads of a database error: the cause in Portuguese, decided on the error's codes
// (ISC status, the operating system's errno for a database file), never on the server's English
// text, with the names the error carries (table, column, constraint, file). A refusal raised by one
// of the suite's triggers or procedures is the exception's own text, as the suite wrote it.
//
// A row another station holds names its table and says that another station holds it; a lost
// connection, a refused login, a server that stopped, a database file that cannot be opened each
// have their own sentence. A code without one gives its number, so that support can look it up.
QString databaseCause(const vesko::db::DatabaseError &error);

// What the user reads of a failure of the dataset layer, decided on its condition (never on the
// layer's English text) with the names it carries. A row another station changed or removed since it
// was read says so and asks for the data to be read again: the save is refused so that the other
// station's change is not written over unasked. A fault of the program's own use of the layer says so
// and keeps the layer's text as a detail for support.
QString datasetCause(const vesko::data::DatasetError &error);

// databaseCause for a database error, datasetCause for a dataset error; for any other error of the
// program its own message, which is written in Portuguese already (a trigger's text taken out of it
// as for a database error).
QString userCause(const vesko::Error &error);

// The sentence of a row another station holds, for the table (unknown when empty).
QString lockConflictCause(const QString &table);
