/*
 * Checks what the logging module leaves in LOG_DB, from the wording of its texts to the rows
 * themselves. The text tests call static functions and need no database. The row tests build a
 * fresh database through inicia(), let a writer run, and read the table back over the test
 * database's own helper. The writers work on the module's own connection, ConLOG, while the
 * entity, the GravaLOG switch and the connection settings belong to the main data module behind
 * the global DM. inicia() must therefore run before any writer, and TearDown() resets the
 * process-wide state that would otherwise reach the next test.
 */
#include "core/modules/TdmQLogFD.h"
#include "core/modules/BaseDados.h"
#include "core/modules/RetornaVersao.h"
#include "core/modules/Startup.h"
#include "core/modules/TCadCli.h"
#include "core/modules/TDM.h"
#include "core/modules/TDmFD.h"
#include "core/modules/TLogDB.h"
#include "platform/data/TClientDataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace db = vesko::db;
using vesko::data::DataPacket;
using vesko::data::FieldType;
using vesko::data::TClientDataSet;
using vesko::data::UpdateStatus;
using vesko::data::Value;
using vesko::test::TestDatabase;

namespace {

// An entity table with a primary key and a unique constraint of the IXU_ kind, a table without a
// key, the suite's users, and a log table that refuses the user "RECUSADO" as a failing server would.
const char *const kSeed = R"(
UPDATE OR INSERT INTO CADCLI (PK_CADCLI, DB, MEXER, EMPRESA) VALUES (1, 3, '2025', 3) MATCHING (PK_CADCLI);
DELETE FROM VERSAO;
INSERT INTO VERSAO (NROSCRIPT) VALUES (%1);
INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (1, 3, 'maria', 'Maria Souza', '111.222.333-44');
INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (2, 3, 'maria', 'Maria Souza', '000.000.000-01');
INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (3, 4, 'maria', 'Maria Souza', '999.999.999-99');
INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (4, 3, 'jose', 'José Lima', '222.333.444-55');
INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (5, 3, 'semcpf', 'Sem Cpf', '..-');
CREATE TABLE TESTE_ITEM (
    ID     INTEGER NOT NULL,
    CODIGO VARCHAR(10),
    NOME   VARCHAR(60),
    VALOR  DOUBLE PRECISION,
    CONSTRAINT PK_TESTE_ITEM PRIMARY KEY (ID),
    CONSTRAINT IXU_TESTE_ITEM UNIQUE (CODIGO, NOME)
);
CREATE TABLE TESTE_SEMCHAVE (A INTEGER);
CREATE EXCEPTION E_LOG_RECUSADO 'registro de log recusado';
SET TERM ^ ;
CREATE TRIGGER TESTE_RECUSA_LOG FOR LOG_DB ACTIVE BEFORE INSERT POSITION 10 AS
BEGIN
    IF (NEW.USUARIO = 'RECUSADO') THEN EXCEPTION E_LOG_RECUSADO;
END^
SET TERM ; ^
COMMIT;
GRANT ALL ON TESTE_ITEM TO PUBLIC;
GRANT ALL ON TESTE_SEMCHAVE TO PUBLIC;
)";

// Script numbers for the VERSAO row. With this one a log row carries the entity, DB = 3; with the
// one below, DB stays null and the CPF lookup spans the users of every entity.
constexpr int kComEstrutura = 15400;
constexpr int kSemEstrutura = 15300;

// The machine text built from the facts that SetUp() fixes, so the two must change together. The
// apostrophe in the user's name also shows that quotes reach the column unharmed.
const QString kMaquina = QStringLiteral("Computador utilizado: ESTACAO-01 (10.0.0.7)\r\nUsuário do Windows: "
                                        "d'Ávila");

// The client dataset of a TESTE_ITEM record as a typing form holds it: read, then changed by `muda`.
DataPacket pacote(const std::function<void(TClientDataSet &)> &muda, bool comCodigo = true) {
    // The packet starts with one merged record: ID 5, CODIGO A-1, NOME ANA, VALOR 1234.5. With
    // `comCodigo` false the CODIGO column does not exist at all, which is a different case from an
    // empty one.
    TClientDataSet cds(QStringLiteral("cdsItem"));
    cds.FieldDefs().Add(QStringLiteral("ID"), FieldType::Integer);
    if (comCodigo)
        cds.FieldDefs().Add(QStringLiteral("CODIGO"), FieldType::String, 10);
    cds.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 60);
    cds.FieldDefs().Add(QStringLiteral("VALOR"), FieldType::Float);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName(u"ID")->setValue(Value(qint64(5)));
    if (comCodigo)
        cds.FieldByName(u"CODIGO")->setAsString(QStringLiteral("A-1"));
    cds.FieldByName(u"NOME")->setAsString(QStringLiteral("ANA"));
    cds.FieldByName(u"VALOR")->setValue(Value(1234.5));
    cds.Post();
    // Makes the appended record the starting point. Without the merge it would still be a pending
    // insert, and the log would not see the step in `muda` as a change to an existing record.
    cds.MergeChangeLog();
    muda(cds);
    return cds.Data();
}

// Three assignments but two changes: the log is expected to list CODIGO and NOME and to leave
// VALOR out, because its old and new values are equal.
void altera(TClientDataSet &cds) {
    cds.Edit();
    cds.FieldByName(u"NOME")->setAsString(QStringLiteral("BIA"));
    cds.FieldByName(u"CODIGO")->setAsString(QString()); // emptied
    cds.FieldByName(u"VALOR")->setValue(Value(1234.5)); // same value: not a change
    cds.Post();
}

// CODIGO is never set, so the new record has a null in a column of the unique constraint. The key
// line then reads CODIGO=Em branco, while the list of included fields skips it.
void inclui(TClientDataSet &cds) {
    cds.Append();
    cds.FieldByName(u"ID")->setValue(Value(qint64(6)));
    cds.FieldByName(u"NOME")->setAsString(QStringLiteral("CAIO"));
    cds.FieldByName(u"VALOR")->setValue(Value(0.125));
    cds.Post();
}

// The dataset holds a single record, so First() lands on ID 5, and the log must take its texts
// from the values that record had before it was deleted.
void exclui(TClientDataSet &cds) {
    cds.First();
    cds.Delete();
}

// The installation of one test: the executable, the machine's facts, the accounting database, the
// main data module connected to it with its installation-record accessor, and the logging module.
class TdmQLogFDTest : public ::testing::Test {
protected:
    // Fixes everything the log reads from its surroundings, so that the expected texts are the
    // same on any machine. It opens no database: each test calls inicia() itself, since the script
    // number and extra SQL differ.
    void SetUp() override {
        ASSERT_TRUE(exe.isValid());
        vesko::paths::setExecutableFolderForTests(exe.path());
        vesko::paths::setExecutableFileNameForTests(QStringLiteral("vesko"));
        TLogDB::setFatosDoSistemaForTests([] {
            return TLogDB::FatosDoSistema{QStringLiteral("ESTACAO-01"), QStringLiteral("10.0.0.7"),
                                          QStringLiteral("d'Ávila"), QStringLiteral("Debian 12")};
        });
    }
    // The logging module goes before the main data module it works with. The user name, the
    // machine facts and the executable's paths are global, so they are put back by hand.
    void TearDown() override {
        log.reset();
        tdm.reset();
        vQUVA_Usuario.clear();
        TLogDB::setFatosDoSistemaForTests({});
        vesko::paths::setExecutableFolderForTests({});
        vesko::paths::setExecutableFileNameForTests({});
    }

    // `extra` is appended after arg() has replaced %1, so a percent sign inside it is left alone.
    // It runs after the whole seed and may alter or drop what the seed created.
    void inicia(int nroscript = kComEstrutura, const QString &extra = {}) {
        database.emplace(TestDatabase::Accounting, QString::fromUtf8(kSeed).arg(nroscript) + extra);
        tdm = std::make_unique<TDM>();
        // TdmQLogFD is constructed without arguments, so this global is its way to the connection,
        // the entity and the GravaLOG switch.
        DM = tdm.get();
        tdm->Conexao.BeforeConnect = {}; // the test's database, not the installation's
        tdm->Conexao.Params() = database->settings();
        tdm->Conexao.Open();
        // Entity 3 owns the seeded CADCLI row and is the DB value expected in the log rows and in
        // the CPF lookups.
        tdm->CADCLI = std::make_unique<TCadCli>(&tdm->Conexao, 3);
        tdm->GravaLOG = true;
        log = std::make_unique<TdmQLogFD>();
    }

    // Gives one string per row, columns joined by "|" and a null written as <null>, so an empty
    // text and a null stay distinct. Ordering by the primary key returns the rows in the order
    // they were written.
    QStringList registros() {
        return database->rows(QStringLiteral("SELECT USUARIO, CPF, ACAO, TABELA, LOG, SQL FROM LOG_DB "
                                              "ORDER BY PK_LOG_DB"));
    }

    QTemporaryDir exe;
    // Declared before the modules, and members are destroyed in reverse order, so the database
    // outlives both connections even if TearDown() did not run to its end.
    std::optional<TestDatabase> database;
    std::unique_ptr<TDM> tdm;
    std::unique_ptr<TdmQLogFD> log;
};

// Every writer, each with what it leaves in LOG_DB (user and CPF apart).
struct Escrita {
    const char *nome;
    std::function<void(TdmQLogFD &)> escreve;
    QString linha; // ACAO|TABELA|LOG|SQL
};

// The same list serves the test that expects every row and the one that expects none. The row
// expected from each entry is complete apart from the user and CPF, which the caller puts in
// front.
std::vector<Escrita> escritas() {
    const QString maquinaComApp = kMaquina + QStringLiteral("\r\nAplicativo: vesko");
    return {
        {"login", [](TdmQLogFD &m) { m._Log_Login(QStringLiteral("Maria Souza")); },
         QStringLiteral("ENTROU|<null>|") + maquinaComApp + QStringLiteral("|<null>")},
        {"login dado",
         [](TdmQLogFD &m) {
             // Facts passed by the caller take the place of the machine's own, and the line naming
             // the application, present in the plain login, is left out.
             m._Log_Login(QStringLiteral("Maria Souza"), QStringLiteral("PC-02"), QStringLiteral("joao"),
                          QStringLiteral("192.168.0.9"));
         },
         QStringLiteral("ENTROU|<null>|Computador utilizado: PC-02 (192.168.0.9)\r\nUsuário do Windows: joao|"
                        "<null>")},
        {"login errado", [](TdmQLogFD &m) { m._Log_Login_Erro(QStringLiteral("Maria Souza")); },
         QStringLiteral("ACESSO|<null>|") + kMaquina +
             QStringLiteral("\r\nTentativa de acesso com usuário 'Maria Souza' não cadastrado ou senha "
                            "inválida.|<null>")},
        {"logout", [](TdmQLogFD &m) { m._Log_Logout(QStringLiteral("Maria Souza")); },
         QStringLiteral("SAIU|<null>|<null>|<null>")},
        {"texto",
         [](TdmQLogFD &m) {
             // The text contains quotes and must arrive in LOG as it was passed. The SQL column
             // stays null even for this action.
             m._Log_SQL(QStringLiteral("Maria Souza"), QStringLiteral("UPDATE X SET Y = 'Z'"), TAcao::acSQL);
         },
         QStringLiteral("SQL|<null>|UPDATE X SET Y = 'Z'|<null>")},
        {"texto da tabela",
         [](TdmQLogFD &m) {
             // The table name is stored with the capitals it came with, unlike _Log below, which
             // turns teste_item into TESTE_ITEM.
             m._Log_SQL_TABELA(QStringLiteral("Maria Souza"), QStringLiteral("falhou"),
                               QStringLiteral("Desdis"), TAcao::acErro);
         },
         QStringLiteral("ERRO|Desdis|falhou|<null>")},
        {"alteração",
         [](TdmQLogFD &m) {
             m._Log(QStringLiteral("Maria Souza"), QStringLiteral("teste_item"), pacote(altera),
                    UpdateStatus::Modified);
         },
         QStringLiteral("ALTEROU|TESTE_ITEM|PK: ID=5\r\nUNQ_IXU: CODIGO=Em branco NOME=BIA\r\n\r\n"
                        "---[ Campo(s) Alterado(s) ]---\r\n\r\nCODIGO -> Old=A-1 -> New=Apagou\r\n"
                        "NOME -> Old=ANA -> New=BIA|<null>")},
    };
}

} // namespace

// --- texts ---------------------------------------------------------------------------------------------

TEST(TdmQLogFDTexto, FieldValuesAsTheChangeLogWritesThem) {
    // A locale with a decimal comma and another date order: the log's forms must not follow it.
    const QLocale antes;
    // The default locale is process-wide. `antes` has already captured the previous one, and since
    // the loop uses EXPECT rather than ASSERT, the line that restores it is reached even when a
    // case fails.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Caso {
        FieldType tipo;
        Value valor;
        const char *esperado;
    };
    // Null is decided before the type, so even Unknown gives "Em branco", and an empty string
    // counts as null. 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour
    // through floating point would change its last digit. Halves round away from zero: 0.125 gives
    // 0.13, and the Currency with raw value 26750, which is 2.6750, gives 2.68. A value that
    // rounds to zero loses its minus sign, and midnight keeps its time part. The blob byte C9 is
    // read as a single-byte character, not as UTF-8.
    const Caso casos[] = {
        {FieldType::String, Value(QStringLiteral("São Luís")), "São Luís"},
        {FieldType::String, Value(), "Em branco"},
        {FieldType::String, Value(QString()), "Em branco"},
        {FieldType::Memo, Value(QStringLiteral("a\r\nb")), "a\r\nb"},
        {FieldType::Blob, Value(QByteArray("\xC9 ok")), "É ok"},
        {FieldType::SmallInt, Value(qint64(-7)), "-7"},
        {FieldType::Integer, Value(qint64(42)), "42"},
        {FieldType::LargeInt, Value(qint64(9007199254740993)), "9007199254740993"},
        {FieldType::Integer, Value(2.6), "3"},
        {FieldType::Boolean, Value(true), "True"},
        {FieldType::Boolean, Value(false), "False"},
        {FieldType::Float, Value(1234.5), "1234.50"},
        {FieldType::Float, Value(0.125), "0.13"},
        {FieldType::Float, Value(-0.001), "0.00"},
        {FieldType::Float, Value(1e9 + 0.5), "1000000000.50"},
        {FieldType::Currency, Value(vesko::Currency::fromRaw(12345000)), "1234.50"},
        {FieldType::BCD, Value(vesko::Currency::fromRaw(26750)), "2.68"},
        {FieldType::Date, Value(QDate(2025, 3, 9)), "09/03/2025"},
        {FieldType::Time, Value(QTime(8, 5, 3)), "08:05:03"},
        {FieldType::DateTime, Value(QDateTime(QDate(2025, 3, 9), QTime(14, 30, 0))), "09/03/2025 14:30:00"},
        {FieldType::DateTime, Value(QDateTime(QDate(2025, 3, 9), QTime(0, 0))), "09/03/2025 00:00:00"},
        {FieldType::Unknown, Value(QStringLiteral("x")), ""},
        {FieldType::Unknown, Value(), "Em branco"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TdmQLogFD::Ret_Valor_Formatado(c.tipo, c.valor), QString::fromUtf8(c.esperado))
            << vesko::data::fieldTypeName(c.tipo).toStdString() << " " << c.valor.toString().toStdString();
    QLocale::setDefault(antes);
}

// The key columns are passed in as lists, so the wording can be checked without a database.
// Reading them from the server is tested separately, through _Log.
TEST(TdmQLogFDTexto, ChangeLogOfEachUpdateKind) {
    const QStringList pk{QStringLiteral("ID")};
    const QStringList unq{QStringLiteral("CODIGO"), QStringLiteral("NOME")};
    struct Caso {
        const char *nome;
        DataPacket dados;
        UpdateStatus tipo;
        QStringList pk, unq;
        QString esperado;
    };
    // An insert lists only filled fields, a change lists old and new values, and a delete lists
    // the old record. In a change an emptied field reads "Apagou", while the key line calls the
    // same field "Em branco". An empty unique list drops the UNQ_IXU line, and an empty primary
    // key list replaces the key lines with the error text yet still lists the fields. A key column
    // that the packet does not have reads -1: CODIGO=-1. An unmodified packet gives an empty text.
    const Caso casos[] = {
        {"inclusão", pacote(inclui), UpdateStatus::Inserted, pk, unq,
         QStringLiteral(
             "PK: ID=6\r\nUNQ_IXU: CODIGO=Em branco NOME=CAIO\r\n\r\n---[ Registro Incluído ]---\r\n"
             "\r\nID=6\r\nNOME=CAIO\r\nVALOR=0.13")},
        {"alteração com campo apagado",
         pacote(altera),
         UpdateStatus::Modified,
         pk,
         {},
         QStringLiteral("PK: ID=5\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
                        "CODIGO -> Old=A-1 -> New=Apagou\r\nNOME -> Old=ANA -> New=BIA")},
        {"exclusão", pacote(exclui), UpdateStatus::Deleted, pk, unq,
         QStringLiteral("PK: ID=5\r\nUNQ_IXU: CODIGO=A-1 NOME=ANA\r\n\r\n---[ Registro Excluído ]---\r\n\r\n"
                        "ID=5\r\nCODIGO=A-1\r\nNOME=ANA\r\nVALOR=1234.50")},
        {"sem alteração", pacote([](TClientDataSet &) {}), UpdateStatus::Unmodified, pk, unq, QString()},
        {"tabela sem chave",
         pacote(inclui),
         UpdateStatus::Inserted,
         {},
         {},
         QStringLiteral("Tabela não existe... Erro no processo de LOG\r\n\r\n---[ Registro Incluído ]---\r\n"
                        "\r\nID=6\r\nNOME=CAIO\r\nVALOR=0.13")},
        {"coluna da chave fora do dataset", pacote(inclui, false), UpdateStatus::Inserted, pk, unq,
         QStringLiteral("PK: ID=6\r\nUNQ_IXU: CODIGO=-1 NOME=CAIO\r\n\r\n---[ Registro Incluído ]---\r\n"
                        "\r\nID=6\r\nNOME=CAIO\r\nVALOR=0.13")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TdmQLogFD::TextoAlteracao(c.pk, c.unq, c.dados, c.tipo), c.esperado) << c.nome;
}

// The action word exists by two routes, directly and through the server-side action. The loop
// holds the two together, and the final list pins the actual words, so both cannot drift in the
// same way unnoticed.
TEST(TdmQLogFDTexto, ActionWordsAndTheirServerActions) {
    const TAcao acoes[] = {TAcao::acIncluiu,  TAcao::acAlterou, TAcao::acExcluiu,
                           TAcao::acExecutou, TAcao::acEntrou,  TAcao::acSaiu,
                           TAcao::acSQL,      TAcao::acErro,    TAcao::acMsg};
    QStringList palavras;
    for (TAcao a : acoes) {
        palavras << PalavraAcao(a);
        EXPECT_EQ(NomeAcaoLogDB(AcaoLogDB(a)), PalavraAcao(a));
    }
    EXPECT_EQ(palavras, (QStringList{"INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU", "SAIU", "SQL",
                                     "ERRO", "MSG"}));
}

// --- rows --------------------------------------------------------------------------------------------

TEST_F(TdmQLogFDTest, EachWriterLandsItsRowWithTheUsersCpfAndTheExecutable) {
    // The writers pass the user's full name, not the login. Three seeded users share that name,
    // and entity 3 owns two of them, which is what makes the choice of CPF worth checking.
    inicia();
    const std::vector<Escrita> todas = escritas();
    QStringList esperadas;
    for (const Escrita &e : todas) {
        e.escreve(*log);
        // The CPF comes from SENHA: the highest of the entity's own rows (database 4's is higher).
        esperadas << QStringLiteral("Maria Souza|111.222.333-44|") + e.linha;
    }
    // Comparing the whole list checks the number of rows and their order as well as their content:
    // one row per writer, with nothing extra from the login or the change log.
    EXPECT_EQ(registros(), esperadas);
    // DISTINCT must collapse all rows into one, which proves that every writer fills the entity
    // and the executable's path, name and version alike.
    EXPECT_EQ(
        database->rows(QStringLiteral("SELECT DISTINCT DB, CAMINHOARQ, NOMEARQ, VERSAOARQ FROM LOG_DB")),
        QStringList{QStringLiteral("3|") + exe.path() + QStringLiteral("/vesko|vesko|") + RetornaVersao()});
    // Each writer ends the transaction it started. One left open would hold its snapshot and keep
    // its row from other connections.
    EXPECT_FALSE(log->ConLOG.InTransaction());
}

TEST_F(TdmQLogFDTest, WithoutTheMultiEntityStructureTheRowHasNoEntity) {
    // The seed is the same as in the other tests except for the script number, so the missing
    // entity can only come from that.
    inicia(kSemEstrutura);
    log->_Log_Logout(QStringLiteral("Maria Souza"));
    // Every entity's users count: the highest CPF is database 4's.
    EXPECT_EQ(database->rows(QStringLiteral("SELECT DB, CPF, ACAO FROM LOG_DB")),
              QStringList{"<null>|999.999.999-99|SAIU"});
}

TEST_F(TdmQLogFDTest, TheChangeLogReadsTheTablesKeysFromTheDatabase) {
    inicia();
    // This overload takes the CPF. The table name is given in small letters with blanks around it,
    // and must be trimmed and capitalised both for the key lookup and for the TABELA column.
    log->_Log(QStringLiteral("jose"), QStringLiteral("123.456.789-01"), QStringLiteral(" teste_item "),
              pacote(inclui), UpdateStatus::Inserted);
    // TESTE_SEMCHAVE exists but has no key, and it gets the same text as a table that does not
    // exist. The listed fields come from the packet, which still has the columns of TESTE_ITEM.
    log->_Log(QStringLiteral("jose"), QStringLiteral("teste_semchave"), pacote(exclui),
              UpdateStatus::Deleted);
    // A packet without changes still writes a row: the action becomes EXECUTOU and the text is
    // empty, not null.
    log->_Log(QStringLiteral("jose"), QStringLiteral("teste_item"), pacote([](TClientDataSet &) {}),
              UpdateStatus::Unmodified);
    EXPECT_EQ(
        registros(),
        (QStringList{
            QStringLiteral("jose|123.456.789-01|INCLUIU|TESTE_ITEM|PK: ID=6\r\nUNQ_IXU: CODIGO=Em branco "
                           "NOME=CAIO\r\n\r\n---[ Registro Incluído ]---\r\n\r\nID=6\r\nNOME=CAIO\r\n"
                           "VALOR=0.13|<null>"),
            // The CPF given once stays with the user.
            QStringLiteral("jose|123.456.789-01|EXCLUIU|TESTE_SEMCHAVE|Tabela não existe... Erro no "
                           "processo de LOG\r\n\r\n---[ Registro Excluído ]---\r\n\r\nID=5\r\nCODIGO=A-1\r\n"
                           "NOME=ANA\r\nVALOR=1234.50|<null>"),
            QStringLiteral("jose|123.456.789-01|EXECUTOU|TESTE_ITEM||<null>"),
        }));
}

TEST_F(TdmQLogFDTest, UserIsTrimmedAndCutAndQuotesArriveAsTyped) {
    inicia();
    // Shows that trimming comes before cutting. The 300 letters shrink to 255, whereas cutting
    // first would have spent two places on the leading blanks and left 253. The CPF follows the
    // same order: "cpf", two blanks and 13 digits make 18 characters, and the inner blanks stay.
    const QString longo = QStringLiteral("  ") + QString(300, u'x') + QStringLiteral("  ");
    log->_Log_SQL(longo, QStringLiteral("  cpf  12345678901234567890 "), QStringLiteral("d'Ávila"),
                  TAcao::acMsg);
    EXPECT_EQ(database->rows(QStringLiteral("SELECT USUARIO, CPF, LOG FROM LOG_DB")),
              QStringList{QString(255, u'x') + QStringLiteral("|cpf  1234567890123|d'Ávila")});
}

TEST_F(TdmQLogFDTest, NothingIsWrittenWhileGravaLOGIsOffOrTheLogIsIgnored) {
    inicia();
    // Each switch is tried alone. GravaLOG is turned back on before the log is told to ignore, so
    // the second round can only be stopped by setIgnoraLog.
    tdm->GravaLOG = false;
    for (const Escrita &e : escritas())
        e.escreve(*log);
    tdm->GravaLOG = true;
    log->setIgnoraLog(true);
    for (const Escrita &e : escritas())
        e.escreve(*log);
    EXPECT_TRUE(registros().isEmpty());
    EXPECT_FALSE(log->ConLOG.Connected()); // not even opened
}

TEST_F(TdmQLogFDTest, AFailingInsertIsDroppedAndTheCallersOwnWorkStays) {
    inicia();
    // The caller's save is under way on its own connection when its log row fails.
    tdm->Conexao.StartTransaction();
    // Still uncommitted while both log rows fail. If a failing log row touched this transaction,
    // the record would be missing after the commit below.
    tdm->Conexao.ExecSQL(QStringLiteral("INSERT INTO TESTE_ITEM (ID, NOME) VALUES (1, 'GRAVADO')"));
    // The trigger in the seed raises for this user, so the server rejects the insert. The writer
    // swallows the error, because a lost log row must not stop the caller's work.
    EXPECT_NO_THROW(log->_Log_SQL(QStringLiteral("RECUSADO"), QStringLiteral("não entra"), TAcao::acMsg));
    EXPECT_NO_THROW(log->_Log(QStringLiteral("RECUSADO"), QStringLiteral("TESTE_ITEM"), pacote(inclui),
                              UpdateStatus::Inserted));
    // The failed insert must not leave its transaction open, or the next row would start on a
    // connection still tied up with the failure.
    EXPECT_FALSE(log->ConLOG.InTransaction());
    tdm->Conexao.Commit();

    // The next row goes in as usual.
    log->_Log_SQL(QStringLiteral("Maria Souza"), QStringLiteral("depois"), TAcao::acMsg);
    EXPECT_EQ(database->rows(QStringLiteral("SELECT NOME FROM TESTE_ITEM")), QStringList{"GRAVADO"});
    EXPECT_EQ(database->rows(QStringLiteral("SELECT USUARIO, LOG FROM LOG_DB")),
              QStringList{"Maria Souza|depois"});
}

TEST_F(TdmQLogFDTest, AMissingLogTableIsAFailingInsertToo) {
    // Here the table itself is gone rather than one row being refused. The COMMIT comes first so
    // that the seed's work is finished before the table is dropped.
    inicia(kComEstrutura, QStringLiteral("COMMIT;\nDROP TABLE LOG_DB;\n"));
    EXPECT_NO_THROW(log->_Log_Logout(QStringLiteral("Maria Souza")));
    EXPECT_FALSE(log->ConLOG.InTransaction());
}

TEST_F(TdmQLogFDTest, ALogThatCannotOpenItsDatabaseTellsTheCaller) {
    inicia();
    tdm->Conexao.Close();
    // The log connection takes its settings from the main one when it opens, so a wrong name here
    // reaches it. Failing to connect is treated differently from failing to insert: the error goes
    // through to the caller.
    tdm->Conexao.setDatabaseName(database->folder() + QStringLiteral("/nao-existe.fdb"));
    EXPECT_THROW(log->_Log_Logout(QStringLiteral("Maria Souza")), vesko::Error);
    EXPECT_FALSE(log->ConLOG.Connected());
}

TEST_F(TdmQLogFDTest, TheLogConnectionCarriesTheEntityInItsContext) {
    inicia();
    const QString sql = QStringLiteral("SELECT VALOR FROM TESTE_CONTEXTO WHERE CHAVE = '_DB'");
    // The main connection may already have recorded its own entity, so the check is that exactly
    // one "3" is added to what was there before.
    const QStringList antes = database->rows(sql);
    log->_Log_Logout(QStringLiteral("Maria Souza"));
    ASSERT_TRUE(log->ConLOG.Connected());
    // The log opens a second connection of its own, but to the same database and as the same user
    // as the main one.
    EXPECT_EQ(log->ConLOG.DatabaseName(), tdm->Conexao.DatabaseName());
    EXPECT_EQ(log->ConLOG.Params().user, tdm->Conexao.Params().user);
    EXPECT_EQ(database->rows(sql), antes + QStringList{"3"});
}

// --- trigger mode --------------------------------------------------------------------------------------

TEST_F(TdmQLogFDTest, ADatabaseThatLogsByTriggersGetsOnlyTheSwitchAndTheText) {
    // An empty trigger named TLOG_CADCLI is the only difference from the ordinary setup, so its
    // presence alone puts the module in trigger mode.
    inicia(kComEstrutura,
           QStringLiteral("COMMIT;\nSET TERM ^ ;\nCREATE TRIGGER TLOG_CADCLI FOR CADCLI ACTIVE AFTER "
                          "UPDATE AS BEGIN END^\nSET TERM ; ^\n"));
    vQUVA_Usuario = QStringLiteral("Maria Souza");
    // Opened by hand so that the check for a closed connection further down means something: it
    // has to be closed by the writers, not merely never opened.
    log->ConLOG.Open();
    log->_Log_Login(QStringLiteral("Maria Souza"));
    log->_Log(QStringLiteral("Maria Souza"), QStringLiteral("TESTE_ITEM"), pacote(inclui),
              UpdateStatus::Inserted);
    log->_Log_SQL_TABELA(QStringLiteral("Maria Souza"), QStringLiteral("texto"), QStringLiteral("DESDIS"),
                         TAcao::acAlterou);
    tdm->GravaLOG = false;
    log->_Log_Logout(QStringLiteral("Maria Souza"));
    tdm->GravaLOG = true;
    log->setIgnoraLog(true);
    log->_Log_Logout(QStringLiteral("Maria Souza"));

    EXPECT_TRUE(registros().isEmpty());
    EXPECT_FALSE(log->ConLOG.Connected());
    // One entry for each of the five calls, in order. The first three find logging on and set S;
    // the last two find GravaLOG off and then the log ignored, and set N instead of doing nothing.
    EXPECT_EQ(database->rows(QStringLiteral("SELECT VALOR FROM TESTE_CONTEXTO WHERE CHAVE = 'SESSION_LOG' "
                                             "ORDER BY SEQ")),
              (QStringList{"S", "S", "S", "N", "N"}));
    // Of the three calls made with logging on, only two send a text: the record change from _Log
    // sends none. The table name DESDIS is not passed along, and the entity arrives as -1.
    EXPECT_EQ(
        database->rows(QStringLiteral("SELECT TEXTO, ACAO, TABELA, DB FROM TESTE_ADDLOG ORDER BY SEQ")),
        (QStringList{"Entrou no sistema.|ENTROU|<null>|-1", "texto|ALTEROU|<null>|-1"}));
}

// --- the user's CPF ------------------------------------------------------------------------------------

TEST_F(TdmQLogFDTest, GetUsuarioCPF) {
    // The calls below build on one another: the module remembers the last user and CPF, so their
    // order decides whether an answer comes from memory or from SENHA.
    inicia();
    // Nothing to look up while the log connection is closed.
    EXPECT_TRUE(log->getUsuarioCPF(QStringLiteral("Maria Souza"), QString()).isNull());
    log->ConLOG.Open();

    // A given CPF is kept exactly as passed.
    EXPECT_EQ(log->getUsuarioCPF(QStringLiteral(" Ana "), QStringLiteral("123.456.789-01")).toString(),
              QStringLiteral("123.456.789-01"));
    // The user is remembered without the surrounding blanks, while the CPF is kept untouched.
    EXPECT_EQ(log->UsuarioAtivo(), QStringLiteral("Ana"));
    EXPECT_EQ(log->UsuarioCPF(), QStringLiteral("123.456.789-01"));
    // The cached user, in any case, keeps it.
    EXPECT_EQ(log->getUsuarioCPF(QStringLiteral("ANA"), QString()).toString(),
              QStringLiteral("123.456.789-01"));
    // Dots and a dash alone are no CPF: the user is looked up instead.
    EXPECT_EQ(log->getUsuarioCPF(QStringLiteral("josé lima"), QStringLiteral(".-.")).toString(),
              QStringLiteral("222.333.444-55"));
    // The remembered name keeps the spelling of the caller. The match in SENHA ignores case, but
    // the registered "José Lima" does not replace what was passed.
    EXPECT_EQ(log->UsuarioAtivo(), QStringLiteral("josé lima"));
    // A user whose registered CPF is empty, and one not registered: null, and cached as such.
    EXPECT_TRUE(log->getUsuarioCPF(QStringLiteral("Sem Cpf"), QString()).isNull());
    EXPECT_TRUE(log->getUsuarioCPF(QStringLiteral("Ninguém"), QString()).isNull());
    EXPECT_EQ(log->UsuarioAtivo(), QStringLiteral("Ninguém"));
    // The missing CPF is stored too. Otherwise the CPF of the previous user would still be there
    // and could be attached to the wrong name.
    EXPECT_TRUE(log->UsuarioCPF().isEmpty());
    // A wildcard in a name matches no one else.
    EXPECT_TRUE(log->getUsuarioCPF(QStringLiteral("Maria%"), QString()).isNull());
}

TEST_F(TdmQLogFDTest, SetUsuarioCPFTakesTheFirstRuleThatFinds) {
    inicia();
    struct Caso {
        const char *nome;
        bool aberta;
        QString login, usuario, cpf;
        QString usuarioEsperado, cpfEsperado;
    };
    // The rules are tried from the most complete data to the least. Name and CPF together need no
    // database and are only trimmed. The others read SENHA, so with the connection closed even the
    // CPF that was given is not kept. A login whose registered CPF is empty sets nothing, not even
    // the name. When a login is unknown, the name is tried next. A name that was passed is stored
    // as typed, and one found by login is stored as registered.
    const Caso casos[] = {
        {"nome e CPF dados", false, "maria", " Outra ", " 1.2-3 ", "Outra", "1.2-3"},
        {"login e CPF: o nome vem da SENHA", true, " maria ", "", "555", "Maria Souza", "555"},
        {"login e CPF com a conexão fechada", false, "maria", "", "555", "", ""},
        {"login e nome: o CPF vem da SENHA", true, "jose", "JOSÉ LIMA", "", "JOSÉ LIMA", "222.333.444-55"},
        {"login só", true, "maria", "", "", "Maria Souza", "111.222.333-44"},
        {"login de CPF vazio", true, "semcpf", "", "", "", ""},
        {"nome só", true, "", "maria souza", "", "maria souza", "111.222.333-44"},
        {"login desconhecido cai no nome", true, "xyz", "José Lima", "", "José Lima", "222.333.444-55"},
    };
    for (const Caso &c : casos) {
        // A new module for each case, since a user remembered from the case before could answer
        // for this one.
        log = std::make_unique<TdmQLogFD>();
        if (c.aberta)
            log->ConLOG.Open();
        log->setUsuarioCPF(c.login, c.usuario, c.cpf);
        EXPECT_EQ(log->UsuarioAtivo(), c.usuarioEsperado) << c.nome;
        EXPECT_EQ(log->UsuarioCPF(), c.cpfEsperado) << c.nome;
    }
}

// --- the switch and start-up ---------------------------------------------------------------------------

TEST_F(TdmQLogFDTest, VerGravaLOGAsksForTheTableLOG) {
    inicia();
    // inicia() switched logging on, so false here shows that the call turns it off when the table
    // is missing and does not just leave it as it was.
    log->VerGravaLOG();
    EXPECT_FALSE(tdm->GravaLOG);
    database->run(QStringLiteral("CREATE TABLE LOG (ID INTEGER);"));
    log->VerGravaLOG();
    EXPECT_TRUE(tdm->GravaLOG);
    // The question must be answered even when the main connection is closed. The switch is set to
    // false first, so that the true below can only come from this call.
    tdm->Conexao.Close();
    tdm->GravaLOG = false;
    log->VerGravaLOG();
    EXPECT_TRUE(tdm->GravaLOG);
}

TEST(TdmQLogFDInicio, CreatedAfterTheSecondDataModuleWithoutAnyDatabase) {
    ASSERT_EQ(DM, nullptr);
    vesko::startup::unregisterAllModules();
    // Registered in the opposite order to the one expected, so the order of creation cannot simply
    // be the order of registration. The registry is global and is emptied before and after, so no
    // other module shows up in the list.
    RegistraDmQLogFD();
    RegistraDmFD();
    const QStringList criados = vesko::startup::createModules([](std::exception_ptr) { FAIL(); });
    EXPECT_EQ(criados, (QStringList{"TDmFD", "TdmQLogFD"}));
    ASSERT_NE(dmQLogFD, nullptr);
    EXPECT_FALSE(dmQLogFD->IgnoraLog());
    EXPECT_FALSE(dmQLogFD->ConLOG.Connected());
    EXPECT_TRUE(dmQLogFD->sqlLog.SQL().startsWith(QStringLiteral("INSERT INTO LOG_DB (USUARIO,")));
    // Without the main data module there is nothing to write to and nothing is tried.
    EXPECT_NO_THROW(dmQLogFD->_Log_Logout(QStringLiteral("Maria")));
    // Without the main data module there is no switch to set and no connection to ask, and the
    // call must simply return.
    dmQLogFD->VerGravaLOG();
    // Released in the reverse order of creation, the logging module first.
    LiberaDmQLogFD();
    LiberaDmFD();
    EXPECT_EQ(dmQLogFD, nullptr);
    vesko::startup::unregisterAllModules();
}
