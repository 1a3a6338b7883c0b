#include "support/TestDatabase.h"

#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"

#include <QBuffer>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;
using db::RecordedStatement;
using db::Statement;
using db::StatementRecorder;
using db::Transaction;
using db::Value;

namespace {

const char *kSeed = R"(
CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), DATA DATE);
COMMIT;
INSERT INTO T VALUES (1, 'UM', DATE '2025-01-10');
INSERT INTO T VALUES (2, 'DOIS', DATE '2025-02-10');
)";

int fetchAll(Statement &st) {
    int n = 0;
    while (st.fetch())
        ++n;
    return n;
}

} // namespace

TEST(StatementRecorder, NotesEachCursorStatementWithTheValuesItRanWith) {
    test::TestDatabase database(test::TestDatabase::Empty, QString::fromUtf8(kSeed));
    db::Attachment &a = database.attachment();
    const QString select = QStringLiteral("SELECT NOME FROM T WHERE ID >= :ID AND DATA <= :FIM OR ID = :ID");

    Transaction tr(a);
    Statement before(tr, select);
    before.bind(QStringLiteral("ID"), 1);
    before.execute(); // no recorder yet: not noted
    fetchAll(before);

    std::vector<RecordedStatement> noted;
    {
        StatementRecorder recorder;
        EXPECT_EQ(StatementRecorder::active(), &recorder);
        // Bound before the recorder started: its values are unknown to it.
        before.execute();
        fetchAll(before);

        Statement st(tr, select);
        st.bind(QStringLiteral("ID"), 2);
        st.bind(QStringLiteral("FIM"), QDate(2025, 3, 1));
        st.execute();
        EXPECT_EQ(fetchAll(st), 1);
        // The same statement again with another value is a second entry with that value.
        st.bind(QStringLiteral("ID"), 1);
        st.execute();
        EXPECT_EQ(fetchAll(st), 2);

        // Writes and procedures without a cursor are not selections.
        Statement insert(tr, QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)"));
        insert.bind(QStringLiteral("ID"), 3);
        insert.bind(QStringLiteral("NOME"), QStringLiteral("TRÊS"));
        insert.execute();
        noted = recorder.statements();
    }
    EXPECT_EQ(StatementRecorder::active(), nullptr);
    Statement after(tr, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    after.execute(); // the recorder is gone: not noted, and nothing crashes
    tr.rollback();

    const std::vector<RecordedStatement> expected = {
        {select, {Value(), Value()}},
        {select, {Value(2), Value(QDate(2025, 3, 1))}},
        {select, {Value(1), Value(QDate(2025, 3, 1))}},
    };
    EXPECT_EQ(noted, expected);
}

TEST(StatementRecorder, OnlyOneRecordsAtATime) {
    StatementRecorder first;
    EXPECT_THROW(StatementRecorder second, Error);
    EXPECT_EQ(StatementRecorder::active(), &first);
}

TEST(StatementRecorder, TheFileFormKeepsEveryValueType) {
    const std::vector<RecordedStatement> statements = {
        {QStringLiteral("SELECT 1 FROM RDB$DATABASE"), {}},
        {QStringLiteral("SELECT * FROM T WHERE A = :A"),
         {Value(), Value(std::int64_t(-9007199254740993)), Value(Currency::fromRaw(-1234567), 2), Value(0.1),
          Value(QStringLiteral("Ação & <São>")), Value(QDate(2025, 2, 28)), Value(QTime(23, 59, 58, 7)),
          Value(QDateTime(QDate(2025, 3, 9), QTime(2, 30), Qt::UTC)), Value(QByteArray("\0\xff", 2)), Value(true)}},
    };
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    db::writeStatements(buffer, statements);
    buffer.seek(0);
    const std::vector<RecordedStatement> back = db::readStatements(buffer);
    EXPECT_EQ(back, statements);
    EXPECT_EQ(back[1].values[2].decimals(), 2);

    // A cut file or one of something else is refused, not read as fewer statements.
    for (const QByteArray &bad : {buffer.data().left(buffer.data().size() - 3), QByteArray("not a recording")}) {
        QBuffer b;
        b.setData(bad);
        b.open(QIODevice::ReadOnly);
        EXPECT_THROW(db::readStatements(b), Error);
    }
}
