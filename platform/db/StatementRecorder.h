#pragma once

#include "platform/db/Value.h"

#include <QString>

#include <atomic>
#include <mutex>
#include <vector>

class QIODevice;

namespace vesko::db {

// A statement as it was executed: its text (with its ":NAME" marks) and the value bound to each of
// its parameters, in Statement::parameterNames() order (NULL where nothing was bound).
struct RecordedStatement {
    QString sql;
    std::vector<Value> values;

    friend bool operator==(const RecordedStatement &, const RecordedStatement &) = default;
};

// Notes every statement that opens a cursor (SELECTs, selectable procedures, blocks that return
// rows) when it is executed, with its bound values, so that a measurement can replay a program's
// reads on their own and compare.
//
//     db::StatementRecorder recorder;          // recording from here...
//     runTheGeneration();
//     db::writeStatements(file, recorder.statements());
//                                              // ...to the end of the recorder's life
//
// Off unless a recorder is alive: a statement then pays one atomic load per bind and execute and
// keeps no copy of its values. At most one recorder is active at a time (a second one raises
// vesko::Error). Values bound before the recorder started are not known to it and are noted as NULL.
class StatementRecorder {
public:
    StatementRecorder();
    ~StatementRecorder();
    StatementRecorder(const StatementRecorder &) = delete;
    StatementRecorder &operator=(const StatementRecorder &) = delete;

    // The active recorder, or null.
    static StatementRecorder *active() noexcept { return s_active.load(std::memory_order_acquire); }

    void record(RecordedStatement statement);
    // A copy, taken under the recorder's lock.
    std::vector<RecordedStatement> statements() const;

private:
    static std::atomic<StatementRecorder *> s_active;
    mutable std::mutex m_mutex;
    std::vector<RecordedStatement> m_statements;
};

// A file form of recorded statements, for handing them to another process. read raises
// vesko::Error for a device that does not hold what write wrote.
void writeStatements(QIODevice &device, const std::vector<RecordedStatement> &statements);
std::vector<RecordedStatement> readStatements(QIODevice &device);

} // namespace vesko::db
