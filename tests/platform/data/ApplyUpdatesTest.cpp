#include "support/TestDatabase.h"

#include "platform/data/DatasetRefusal.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/db/DatabaseError.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;
using namespace vesko::data;

namespace {

const char *kSeed = R"(
CREATE TABLE GRUPO (GRUPO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(40));
CREATE TABLE PESSOA (
    PK_PESSOA INTEGER NOT NULL PRIMARY KEY,
    DB        INTEGER,
    CODIGO    INTEGER NOT NULL,
    NOME      VARCHAR(40) NOT NULL,
    VALOR     NUMERIC(15,2),
    GRUPO     INTEGER,
    OBS       BLOB SUB_TYPE TEXT,
    CONSTRAINT UNQ_PESSOA_CODIGO UNIQUE (CODIGO)
);
CREATE SEQUENCE GEN_PK_PESSOA;
CREATE VIEW V_PESSOA AS SELECT PK_PESSOA, CODIGO, NOME, VALOR FROM PESSOA;
SET TERM ^ ;
CREATE TRIGGER BI_PESSOA_PK FOR PESSOA ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.PK_PESSOA IS NULL OR NEW.PK_PESSOA < 0) THEN
        NEW.PK_PESSOA = NEXT VALUE FOR GEN_PK_PESSOA;
END^
SET TERM ; ^
COMMIT;
ALTER SEQUENCE GEN_PK_PESSOA RESTART WITH 100;
INSERT INTO GRUPO VALUES (1, 'Um');
INSERT INTO GRUPO VALUES (2, 'Dois');
INSERT INTO PESSOA (PK_PESSOA, DB, CODIGO, NOME, VALOR, GRUPO) VALUES (1, 5, 1, 'Ana', 10, 1);
INSERT INTO PESSOA (PK_PESSOA, DB, CODIGO, NOME, VALOR, GRUPO) VALUES (2, 5, 2, 'Bia', 20, 2);
INSERT INTO PESSOA (PK_PESSOA, DB, CODIGO, NOME, VALOR, GRUPO) VALUES (3, 5, 3, 'Caio', 30, 1);
)";

// The chain every data module builds: query, provider, client dataset.
class Chain {
public:
    Chain(TFDConnection &conn, const QString &sql, UpdateMode mode)
        : query(QStringLiteral("sqlPessoa"), &conn), provider(QStringLiteral("dspPessoa"), &query),
          cds(QStringLiteral("cdsPessoa")) {
        query.setSQL(sql);
        provider.setUpdateMode(mode);
        provider.setOptions(ProviderOption::IncFieldProps | ProviderOption::AllowCommandText);
        cds.setProvider(&provider);
        cds.OnReconcileError = [this](TClientDataSet &d, const Error &e, UpdateKind, ReconcileAction &) {
            reconciled << d.FieldByName(u"NOME")->AsString() + QStringLiteral(": ") + e.message();
            if (const auto *ds = dynamic_cast<const DatasetRefusal *>(&e))
                conditions << std::make_pair(ds->condition(), ds->arguments());
        };
        cds.Open();
    }
    bool go(int codigo) { return cds.Locate(QStringLiteral("CODIGO"), Value(codigo)); }

    TFDQuery query;
    TDataSetProvider provider;
    TClientDataSet cds;
    QStringList reconciled;
    // The dataset layer's refusals by condition and names, as the program's translator reads them.
    QList<std::pair<DatasetRefusal::Condition, QStringList>> conditions;
};

class ApplyUpdates : public ::testing::TestWithParam<UpdateMode> {
protected:
    ApplyUpdates() : db(test::TestDatabase::Accounting, QString::fromUtf8(kSeed)) {
        conn.Params() = db.settings();
    }

    // Four changes, in this order: Ana renamed, Caio moved onto code 1 (the database refuses it),
    // Bia deleted, Duda inserted.
    void typeChanges(Chain &c) {
        ASSERT_TRUE(c.go(1));
        c.cds.Edit();
        c.cds.FieldByName(u"NOME")->setAsString(QStringLiteral("Ana Maria"));
        c.cds.Post();
        ASSERT_TRUE(c.go(3));
        c.cds.Edit();
        c.cds.FieldByName(u"CODIGO")->setAsInteger(1);
        c.cds.Post();
        ASSERT_TRUE(c.go(2));
        c.cds.Delete();
        c.cds.Append();
        c.cds.FieldByName(u"CODIGO")->setAsInteger(4);
        c.cds.FieldByName(u"NOME")->setAsString(QStringLiteral("Duda"));
        c.cds.FieldByName(u"VALOR")->setAsString(QStringLiteral("40,5"));
        c.cds.Post();
        ASSERT_EQ(c.cds.ChangeCount(), 4);
    }
    QString names() {
        QStringList out;
        TFDQuery q(QStringLiteral("q"), &conn);
        q.setSQL(QStringLiteral("SELECT CODIGO, NOME, VALOR FROM PESSOA ORDER BY CODIGO"));
        q.Open();
        for (; !q.Eof(); q.Next())
            out << q.FieldByName(u"CODIGO")->AsString() + u'=' + q.FieldByName(u"NOME")->AsString() + u'/' +
                       q.FieldByName(u"VALOR")->AsString();
        return out.join(u' ');
    }

    test::TestDatabase db;
    TFDConnection conn{QStringLiteral("Conexao")};
};

const QString kUntouched = QStringLiteral("1=Ana/10 2=Bia/20 3=Caio/30");

TEST_P(ApplyUpdates, NoLimitWritesEverythingButTheRefusedRow) {
    Chain c(conn, QStringLiteral("SELECT * FROM PESSOA"), GetParam());
    typeChanges(c);
    EXPECT_EQ(c.cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(names(), QStringLiteral("1=Ana Maria/10 3=Caio/30 4=Duda/40,5"));
    // Only the refused row stays in the log, with its error; it went to the reconcile handler.
    EXPECT_EQ(c.cds.ChangeCount(), 1);
    ASSERT_EQ(c.reconciled.size(), 1);
    EXPECT_TRUE(c.reconciled[0].startsWith(QLatin1String("Caio: "))) << c.reconciled[0].toStdString();
    EXPECT_TRUE(c.reconciled[0].contains(QLatin1String("UNQ_PESSOA_CODIGO")));
    const Row *left = c.cds.store()->changedRows().front();
    EXPECT_TRUE(left->updateError.contains(QLatin1String("UNQ_PESSOA_CODIGO")));
    // The inserted row carries the key the server gave it, so it can be changed again.
    ASSERT_TRUE(c.go(4));
    EXPECT_EQ(c.cds.FieldByName(u"PK_PESSOA")->AsInteger(), 101); // the sequence restarted at 100
    c.cds.Edit();
    c.cds.FieldByName(u"VALOR")->setAsString(QStringLiteral("41"));
    c.cds.Post();
    ASSERT_TRUE(c.go(1)); // the refused Caio is still on code 1: give it its own code back
    ASSERT_TRUE(c.cds.Locate(QStringLiteral("NOME"), Value("Caio")));
    c.cds.Edit();
    c.cds.FieldByName(u"CODIGO")->setAsInteger(3);
    c.cds.FieldByName(u"VALOR")->setAsString(QStringLiteral("33"));
    c.cds.Post();
    EXPECT_EQ(c.cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(c.cds.ChangeCount(), 0);
    EXPECT_EQ(names(), QStringLiteral("1=Ana Maria/10 3=Caio/33 4=Duda/41"));
}

TEST_P(ApplyUpdates, MaxErrorsZeroStopsAtTheFirstRefusalAndKeepsNothing) {
    Chain c(conn, QStringLiteral("SELECT * FROM PESSOA"), GetParam());
    typeChanges(c);
    EXPECT_EQ(c.cds.ApplyUpdates(0), 1);
    EXPECT_EQ(names(), kUntouched);    // Ana's rename was rolled back with the rest
    EXPECT_EQ(c.cds.ChangeCount(), 4); // nothing typed is lost
    EXPECT_EQ(c.reconciled.size(), 1);
}

TEST_P(ApplyUpdates, MaxErrorsOneToleratesOneRefusal) {
    Chain c(conn, QStringLiteral("SELECT * FROM PESSOA"), GetParam());
    typeChanges(c);
    EXPECT_EQ(c.cds.ApplyUpdates(1), 1);
    EXPECT_EQ(names(), QStringLiteral("1=Ana Maria/10 3=Caio/30 4=Duda/40,5"));
    EXPECT_EQ(c.cds.ChangeCount(), 1);
}

TEST_P(ApplyUpdates, ARowDeletedMeanwhileIsReportedAsDeleted) {
    Chain c(conn, QStringLiteral("SELECT * FROM PESSOA"), GetParam());
    ASSERT_TRUE(c.go(2));
    c.cds.Edit();
    c.cds.FieldByName(u"VALOR")->setAsString(QStringLiteral("21"));
    c.cds.Post();
    db.run(QStringLiteral("DELETE FROM PESSOA WHERE CODIGO = 2;"));
    EXPECT_EQ(c.cds.ApplyUpdates(-1), 1);
    ASSERT_EQ(c.reconciled.size(), 1);
    // The layer's own words, which the handler's rule reads, and the condition with the table.
    EXPECT_EQ(c.reconciled[0], QStringLiteral("Bia: Record/Key deleted"));
    EXPECT_EQ(c.conditions, (QList<std::pair<DatasetRefusal::Condition, QStringList>>{
                                {DatasetRefusal::Condition::RecordDeleted, {QStringLiteral("PESSOA")}}}));
}

TEST_P(ApplyUpdates, ARowChangedMeanwhileStopsOnlyWhereAll) {
    Chain c(conn, QStringLiteral("SELECT * FROM PESSOA"), GetParam());
    ASSERT_TRUE(c.go(2));
    c.cds.Edit();
    c.cds.FieldByName(u"VALOR")->setAsString(QStringLiteral("21"));
    c.cds.Post();
    db.run(QStringLiteral("UPDATE PESSOA SET NOME = 'Beatriz' WHERE CODIGO = 2;"));
    const int errors = c.cds.ApplyUpdates(-1);
    if (GetParam() == UpdateMode::WhereAll) {
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(c.reconciled,
                  QStringList{QStringLiteral("Bia: Record not found or changed by another user")});
        EXPECT_EQ(c.conditions, (QList<std::pair<DatasetRefusal::Condition, QStringList>>{
                                    {DatasetRefusal::Condition::RecordChanged, {QStringLiteral("PESSOA")}}}));
        EXPECT_EQ(names(), QStringLiteral("1=Ana/10 2=Beatriz/20 3=Caio/30"));
    } else {
        EXPECT_EQ(errors, 0); // only VALOR is set, found by its key
        EXPECT_EQ(names(), QStringLiteral("1=Ana/10 2=Beatriz/21 3=Caio/30"));
    }
}

// A key that is not unique (the group, here): a write that would reach two rows is refused and
// undone, whatever the rows; where-all still finds the one row by its other columns.
TEST_P(ApplyUpdates, AWriteThatWouldReachSeveralRowsIsRefusedAndUndone) {
    Chain c(conn, QStringLiteral("SELECT * FROM PESSOA"), GetParam());
    for (int i = 0; i < c.cds.FieldCount(); ++i) {
        TField *f = c.cds.Fields(i);
        const bool chave = f->FieldName() == QLatin1String("GRUPO");
        f->setProviderFlags(chave ? ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey
                                  : ProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere));
    }
    ASSERT_TRUE(c.go(1));
    c.cds.Edit();
    c.cds.FieldByName(u"VALOR")->setAsString(QStringLiteral("11"));
    c.cds.Post();
    const int errors = c.cds.ApplyUpdates(-1);
    if (GetParam() == UpdateMode::WhereKeyOnly) {
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(names(), kUntouched); // Ana and Caio share the group: neither is changed
        EXPECT_EQ(c.conditions, (QList<std::pair<DatasetRefusal::Condition, QStringList>>{
                                    {DatasetRefusal::Condition::SeveralRecords,
                                     {QStringLiteral("PESSOA"), QStringLiteral("2")}}}));
        EXPECT_EQ(c.cds.ChangeCount(), 1); // what was typed stays
    } else {
        EXPECT_EQ(errors, 0);
        EXPECT_EQ(names(), QStringLiteral("1=Ana/11 2=Bia/20 3=Caio/30"));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ApplyUpdates,
                         ::testing::Values(UpdateMode::WhereAll, UpdateMode::WhereKeyOnly),
                         [](const auto &info) {
                             return info.param == UpdateMode::WhereAll ? std::string("WhereAll")
                                                                       : std::string("WhereKeyOnly");
                         });

class ApplyInTransaction : public ApplyUpdates {};

// The caller's transaction decides: rows written in it leave the change log only when it commits.
TEST_F(ApplyInTransaction, RowsLeaveTheLogWhenTheCallerCommits) {
    Chain c(conn, QStringLiteral("SELECT * FROM PESSOA"), UpdateMode::WhereKeyOnly);
    typeChanges(c);
    conn.StartTransaction();
    EXPECT_EQ(c.cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(c.cds.ChangeCount(), 4); // not yet committed
    conn.Rollback();
    EXPECT_EQ(names(), kUntouched);
    EXPECT_EQ(c.cds.ChangeCount(), 4); // rolled back: everything is still to be written

    conn.StartTransaction();
    EXPECT_EQ(c.cds.ApplyUpdates(-1), 1);
    conn.Commit();
    EXPECT_EQ(c.cds.ChangeCount(), 1);
    EXPECT_EQ(names(), QStringLiteral("1=Ana Maria/10 3=Caio/30 4=Duda/40,5"));
}

TEST_F(ApplyInTransaction, TooManyErrorsUndoOnlyTheApply) {
    Chain c(conn, QStringLiteral("SELECT * FROM PESSOA"), UpdateMode::WhereKeyOnly);
    typeChanges(c);
    conn.StartTransaction();
    conn.ExecSQL(QStringLiteral("INSERT INTO GRUPO VALUES (3, 'Tres')"));
    EXPECT_EQ(c.cds.ApplyUpdates(0), 1);
    conn.Commit();
    EXPECT_EQ(names(), kUntouched);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRUPO")).toInt64(),
              3); // the caller's own work stays
    EXPECT_EQ(c.cds.ChangeCount(), 4);
}

TEST_F(ApplyInTransaction, TableNameOverrideWritesOneTableOfAJoin) {
    Chain c(conn,
            QStringLiteral(
                "SELECT p.PK_PESSOA, p.NOME, g.DESCRICAO FROM GRUPO g JOIN PESSOA p ON p.GRUPO = g.GRUPO"),
            UpdateMode::WhereKeyOnly);
    c.cds.FieldByName(u"DESCRICAO")->setProviderFlags({}); // not written
    ASSERT_TRUE(c.cds.Locate(QStringLiteral("NOME"), Value("Bia")));
    c.cds.Edit();
    c.cds.FieldByName(u"NOME")->setAsString(QStringLiteral("Bianca"));
    c.cds.FieldByName(u"DESCRICAO")->setAsString(QStringLiteral("ignorado"));
    c.cds.Post();
    // Without the override the first table of the FROM (GRUPO) would be written, and refuse.
    EXPECT_EQ(c.cds.ApplyUpdates(-1), 1);
    EXPECT_TRUE(c.cds.store()->changedRows().front()->updateError.contains(QLatin1String("NOME")));
    c.provider.OnGetTableName = [](TDataSetProvider &, QString &table) { table = QStringLiteral("PESSOA"); };
    EXPECT_EQ(c.cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(names(), QStringLiteral("1=Ana/10 2=Bianca/20 3=Caio/30"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DESCRICAO FROM GRUPO WHERE GRUPO = 2")).toString(),
              QStringLiteral("Dois"));
}

TEST_F(ApplyInTransaction, WritesGoThroughAnUpdatableView) {
    Chain c(conn, QStringLiteral("SELECT * FROM V_PESSOA"), UpdateMode::WhereKeyOnly);
    EXPECT_EQ(c.cds.NomeCampoPK(), QStringLiteral("PK_PESSOA"));
    ASSERT_TRUE(c.go(3));
    c.cds.Edit();
    c.cds.FieldByName(u"VALOR")->setAsString(QStringLiteral("35,25"));
    c.cds.Post();
    c.cds.Append();
    c.cds.FieldByName(u"CODIGO")->setAsInteger(9);
    c.cds.FieldByName(u"NOME")->setAsString(QStringLiteral("Ivo"));
    c.cds.Post();
    EXPECT_LT(c.cds.FieldByName(u"PK_PESSOA")->AsInteger(), 0); // temporary until written
    EXPECT_EQ(c.cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(names(), QStringLiteral("1=Ana/10 2=Bia/20 3=Caio/35,25 9=Ivo/"));
    EXPECT_GT(db.scalar(QStringLiteral("SELECT PK_PESSOA FROM PESSOA WHERE CODIGO = 9")).toInt64(), 0);
}

TEST_F(ApplyInTransaction, AQueryWithCachedUpdatesKeepsItsOwnLog) {
    TFDQuery q(QStringLiteral("qrPessoa"), &conn);
    q.setSQL(QStringLiteral("SELECT PK_PESSOA, CODIGO, NOME FROM PESSOA ORDER BY CODIGO"));
    q.setCachedUpdates(true);
    q.Open();
    q.Edit();
    q.FieldByName(u"NOME")->setAsString(QStringLiteral("Ana Lima"));
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName(u"CODIGO")->setAsInteger(3); // refused: CODIGO is unique
    q.Post();
    EXPECT_EQ(names(), kUntouched); // nothing written before the apply
    QStringList errors;
    q.OnUpdateError = [&](TFDQuery &d, const Error &, UpdateKind kind) {
        errors << d.FieldByName(u"NOME")->AsString();
        EXPECT_EQ(kind, UpdateKind::Modify);
    };
    EXPECT_EQ(q.ApplyUpdates(-1), 1);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Bia")});
    EXPECT_EQ(q.ChangeCount(), 1);
    EXPECT_EQ(names(), QStringLiteral("1=Ana Lima/10 2=Bia/20 3=Caio/30"));
    q.CancelUpdates();
    EXPECT_EQ(q.FieldByName(u"CODIGO")->AsInteger(), 2);
}

} // namespace
