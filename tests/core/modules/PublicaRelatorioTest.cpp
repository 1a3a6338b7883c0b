/*
 * Runs PublicaRelatorio against a test database and checks which row of TAB_TRANSP_WEB it writes,
 * what the row holds and how a failure is told. The fixture chains connection, query, provider and
 * client dataset, so a publication goes from the PDF on disk through the dataset's pending changes
 * to the table. The tests then read the table with db.scalar instead of the dataset, so they see
 * what was applied and not what is merely pending. The executable folder and name and the entity
 * number source are set outside the fixture object, so TearDown clears them after each test.
 */
#include "core/errors/TrataErrosServicos.h"

#include "platform/data/DatasetConventions.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/report/Report.h"
#include "platform/sys/Paths.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vesko;

namespace {

// The main data module's publishing dataset: a client dataset of TAB_TRANSP_WEB through a provider
// that lets it choose its rows, updates located by key.
class Portal : public ::testing::Test {
protected:
    // Settings go into the connection before anything uses it; nothing is opened here. Without
    // AllowCommandText the provider would refuse a select of the dataset's own and serve only the
    // query's. With packets of 50 the dataset fetches its rows in portions, not the whole table at
    // once.
    Portal() : db(test::TestDatabase::Accounting) {
        conn.Params() = db.settings();
        query.setSQL(QStringLiteral("select * from TAB_TRANSP_WEB"));
        provider.setOptions(data::ProviderOption::AllowCommandText);
        provider.setUpdateMode(data::UpdateMode::WhereKeyOnly);
        dstabweb.setProvider(&provider);
        dstabweb.setPacketRecords(50);
    }
    // The folder is checked first because both the PDFs and the executable folder are placed in
    // it. The name "vesko" is the first part of the temporary PDF's name in the last test.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        paths::setExecutableFolderForTests(tmp.path());
        paths::setExecutableFileNameForTests(QStringLiteral("vesko"));
    }
    // Cleared even where a test did not set them: an ASSERT that leaves a test early must not let
    // its entity number, or a folder about to be deleted, reach the next one.
    void TearDown() override {
        paths::setExecutableFolderForTests({});
        paths::setExecutableFileNameForTests({});
        data::setEntityDatabaseNumberSource({});
    }
    // The file is closed when f goes out of scope, so its bytes are on disk before the caller gets
    // to use the path. The content need not be a real PDF; it only has to differ enough to tell
    // which file was stored.
    QString pdf(const QString &name, const QByteArray &bytes) {
        const QString path = tmp.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Apart from period, file and entity every argument is fixed, so two calls with the same
    // period aim at the same row. The null report means that the PDF must come from the file; the
    // empty last argument is the item, stored as NULL.
    bool publish(const QString &period, const QString &file, const QString &entity = QStringLiteral("1")) {
        return PublicaRelatorio(QStringLiteral("2025"), entity, QStringLiteral("PRESTACAO"),
                                QStringLiteral("RELPRESTACAO"), QStringLiteral("ANX01"),
                                QStringLiteral("VID-UZ Anx1 Mensal"), period, file, nullptr, dstabweb,
                                QString());
    }
    // The condition is pasted into the SQL as it stands; the default "1 = 1" keeps the WHERE valid
    // and counts the whole table.
    qint64 count(const QString &where = QStringLiteral("1 = 1")) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSP_WEB WHERE ") + where).toInt64();
    }

    // Declaration order matters: each object takes the address of one above it, and destruction
    // runs in reverse, so dataset, provider, query and connection are gone before the database and
    // the folder.
    QTemporaryDir tmp;
    test::TestDatabase db;
    data::TFDConnection conn{QStringLiteral("Conexao")};
    data::TFDQuery query{QStringLiteral("qrTabWeb"), &conn};
    data::TDataSetProvider provider{QStringLiteral("dspTabWeb"), &query};
    data::TClientDataSet dstabweb{QStringLiteral("DSTABWEB")};
};

TEST_F(Portal, PublishingTwiceLeavesOneRowWithTheLastPdf) {
    vesko::test::FakeDialogService fake;
    const QString month = QStringLiteral("03 - Março");
    ASSERT_TRUE(publish(month, pdf(QStringLiteral("a.pdf"), "%PDF-first")));
    ASSERT_TRUE(publish(month, pdf(QStringLiteral("b.pdf"), "%PDF-second")));
    EXPECT_TRUE(fake.shown.isEmpty());
    // This must be an ASSERT: the next select has no WHERE and relies on there being a single row.
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PDF FROM TAB_TRANSP_WEB")).toBytes(),
              QByteArray("%PDF-second"));
    // The appended row: code 0, the server's key, no entity filter so DB -1, every key column set.
    EXPECT_EQ(
        count(QStringLiteral("CODIGO = 0 AND PK_TAB_TRANSP_WEB > 0 AND DB = -1 AND EXERCICIO = '2025' AND "
                             "ENTIDADE = 1 AND GRUPO = 'PRESTACAO' AND SUBGRUPO = 'RELPRESTACAO' AND "
                             "CODIGOREL = 'ANX01' AND RELATORIO = 'VID-UZ Anx1 Mensal' AND ITEM IS NULL AND "
                             "PERIODO = '03 - Março'")),
        1);
    // Another period is another row.
    ASSERT_TRUE(publish(QStringLiteral("04 - Abril"), pdf(QStringLiteral("c.pdf"), "%PDF-april")));
    EXPECT_EQ(count(), 2);
}

TEST_F(Portal, ARowWithoutPeriodIsTakenByAnyPeriod) {
    db.run(QStringLiteral(
        "INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, CODIGO, DB, EXERCICIO, ENTIDADE, GRUPO, "
        "SUBGRUPO, CODIGOREL, PERIODO) VALUES (7, 0, -1, '2025', 1, 'PRESTACAO', 'RELPRESTACAO', "
        "'ANX01', NULL)"));
    ASSERT_TRUE(publish(QStringLiteral("05 - Maio"), pdf(QStringLiteral("a.pdf"), "%PDF-may")));
    EXPECT_EQ(count(), 1);
    // Key 7 is still there with the period filled in: the row was updated in place, not deleted
    // and inserted anew.
    EXPECT_EQ(count(QStringLiteral("PK_TAB_TRANSP_WEB = 7 AND PERIODO = '05 - Maio'")), 1);
}

TEST_F(Portal, TheEntityFilterKeepsOtherEntitiesRows) {
    db.run(QStringLiteral(
        "INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, CODIGO, DB, EXERCICIO, ENTIDADE, GRUPO, "
        "SUBGRUPO, CODIGOREL, PERIODO) VALUES (7, 0, 1, '2025', 1, 'PRESTACAO', 'RELPRESTACAO', "
        "'ANX01', '05 - Maio')"));
    // Row 7 equals the published key in every column but DB, 1 against 2, so only the entity
    // filter can keep the two apart.
    data::setEntityDatabaseNumberSource([] { return 2; });
    ASSERT_TRUE(publish(QStringLiteral("05 - Maio"), pdf(QStringLiteral("a.pdf"), "%PDF")));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count(QStringLiteral("DB = 2 AND PK_TAB_TRANSP_WEB <> 7")), 1);
    // The PDF still being NULL shows that the other entity's row was not written to.
    EXPECT_EQ(count(QStringLiteral("PK_TAB_TRANSP_WEB = 7 AND PDF IS NULL")), 1);
}

TEST_F(Portal, AMissingFileIsAFailureNamingTheFile) {
    vesko::test::FakeDialogService fake;
    const QString missing = tmp.filePath(QStringLiteral("nao-existe.pdf"));
    // The failure comes back as false plus a message, not as an exception, and the table stays
    // empty.
    EXPECT_FALSE(publish(QStringLiteral("05 - Maio"), missing));
    EXPECT_EQ(fake.texts(),
              QStringList{QStringLiteral("O seguinte erro ocorreu:Arquivo não encontrado: ") + missing});
    EXPECT_EQ(fake.shown[0].message.kind, vesko::ui::MessageKind::Plain);
    EXPECT_EQ(count(), 0);
}

TEST_F(Portal, ARowTheDatabaseRefusesIsAFailure) {
    // SET TERM changes the statement terminator to ^, since the semicolons inside the trigger body
    // would otherwise end the CREATE TRIGGER too early. The trigger then refuses each insert,
    // while selects still work, so the failure comes only when the change is applied.
    db.run(QStringLiteral(
        "CREATE EXCEPTION E_PORTAL 'Portal fechado para o exercício';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER BI_TAB_TRANSP_WEB_FECHADO FOR TAB_TRANSP_WEB BEFORE INSERT POSITION 5 AS\n"
        "BEGIN EXCEPTION E_PORTAL; END^\n"
        "SET TERM ; ^\n"));
    vesko::test::FakeDialogService fake;
    EXPECT_FALSE(publish(QStringLiteral("05 - Maio"), pdf(QStringLiteral("a.pdf"), "%PDF")));
    ASSERT_EQ(fake.texts().size(), 1);
    // Only the prefix and the trigger's own text are compared, which leaves the engine free to add
    // words around them.
    EXPECT_TRUE(fake.texts()[0].startsWith(QStringLiteral("O seguinte erro ocorreu:")));
    EXPECT_TRUE(fake.texts()[0].contains(QStringLiteral("Portal fechado para o exercício")));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(dstabweb.ChangeCount(), 1); // the refused row stays, as the failure left it
}

// Without a file the report is printed to a temporary PDF beside the executable, stored, then removed.
TEST_F(Portal, WithoutAFileTheReportIsPrintedToATemporaryPdf) {
    vesko::test::FakeDialogService fake;
    report::Report relatorio;
    relatorio.layout.name = QStringLiteral("Anexo1");
    ASSERT_TRUE(PublicaRelatorio(QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("PRESTACAO"),
                                 QStringLiteral("RELPRESTACAO"), QStringLiteral("ANX01"),
                                 QStringLiteral("Anexo 1"), QStringLiteral("05 - Maio"), QString(),
                                 &relatorio, dstabweb, QStringLiteral("12")))
        << fake.texts().join(u'|').toStdString();
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT PDF FROM TAB_TRANSP_WEB")).toBytes().startsWith("%PDF"));
    EXPECT_EQ(count(QStringLiteral("ITEM = '12'")), 1);
    // The temporary name is built from the executable's name and the report code: "vesko" +
    // "ANX01" + ".PDF".
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("veskoANX01.PDF"))));
    // Printing went to a PDF, yet the report ends set to the screen, so a later preview of the
    // same object does not write a file.
    EXPECT_EQ(relatorio.output.device, report::DeviceType::Screen);
}

} // namespace
