/*
 * Runs the main data module, TDM, on throwaway installations: start-up and its failures, the
 * previous year's connection, signatories, report headers, CSV export, report settings and work
 * against a database server. The fixture builds the databases in a folder, registers TDM with a
 * module after it and runs the start-up sequence; the tests then look at the global DM, at the
 * messages caught by the fake dialog service and at the end-of-program state. Registrations,
 * probes, timeouts and the chosen entity outlive a single object, so the fixture and small guard
 * structs put them back.
 */
#include "InstalacaoTeste.h"

#include "core/analytics/GoogleAnalytics.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"
#include "core/modules/TDmFD.h"
#include "pcasp/TPCASP.h"
#include "platform/db/ClientLibrary.h"
#include "platform/report/Report.h"
#include "support/EnvGuard.h"
#include "support/FakeDialogService.h"
#include "support/TcpRelay.h"
#include "support/TestServer.h"
#include "core/errors/TrataErros.h"
#include "core/errors/uAppException.h"
#include "platform/data/TFDQuery.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/TForm.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

using namespace vesko;
using vesko::test::InstalacaoTeste;

namespace {

// The same role has a different name in each table, so a result tells where it was read: CADCLI is
// the installation's record, TABEMPRESA the entity's, and ORDENPER holds an authorizer for 2024
// only. NOME_FINAN is NULL while CARGO_FINAN is 'IGNORADO', which tests that a post without a name
// is not used.
const char *kInstalacao = R"(
INSERT INTO VERSAO (NROSCRIPT) VALUES (15400);
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, ENDERE, CID, EST, MEXER, CGC, PCASP, EMPRESA, AUTORIZN, AUTORIZC, PREN,
                    PRE, CPFPRE, CONN, CON, TESN, TES, DFIN, DFI)
VALUES (1, 1, 'PREFEITURA', 'PRAÇA DA MATRIZ, 100', 'VILA NOVA', 'MA', '2025', '06.346.178/0001-75', 'S', 1,
        'ORDENADOR', 'PREFEITA', 'MARIA PREFEITA', 'PREFEITA MUNICIPAL', '111', 'JOÃO CONTADOR',
        'CONTADOR - CRC 1', 'ANA TESOUREIRA', 'TESOUREIRA', 'PEDRO FINANÇAS', 'SECRETÁRIO DE FINANÇAS');
INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, BAIRRO, NOME_AUTORID, CARGO_AUTORID, NOME_CONT, CRC_CONT,
                        UF_CRC_CONT, NOME_TESOU, NOME_FINAN, CARGO_FINAN)
VALUES (1, 'PREFEITURA MUNICIPAL', 'PRAÇA', 'CENTRO', 'MARIA DA ENTIDADE', 'PREFEITA', 'JOSÉ DA ENTIDADE',
        'MA-1', 'MA', 'TESOUREIRO DA ENTIDADE', NULL, 'IGNORADO');
INSERT INTO ORDENPER (EMPRESA, PERINICI, PERFINAL, AUTORIZADOR_NOME, AUTORIZADOR_CARGO)
VALUES (1, '2024-01-01', '2024-12-31', 'ORDENADOR DO PERÍODO', 'SECRETÁRIO');
INSERT INTO XMLFORFILES (NOMEARQUIVO) VALUES ('ARQUIVO.XML');
INSERT INTO XMLFORFILES (NOMEARQUIVO) VALUES ('OUTRO.XML');
)";

// The state row matches the installation's EST 'MA'; the first test expects the engine to settle
// on that state's plan from the two together.
const char *kReferencia = R"(
INSERT INTO VERSAO (NROVERSAO, NROVERSAOEVENTO) VALUES (1850, 1850);
INSERT INTO ESTADOS_PCASP VALUES ('MA', '2015', 'N', 'N', 'N');
)";

// The expected texts are written out here in full, not taken from the module, so that a changed
// word or line break in a message fails a test.
const QString kErroBase = QStringLiteral("Erro na Base de Dados");
const QString kDll = QStringLiteral(
    "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (dbxfb.dll) !!! "
    "\r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador automático e marque a opção "
    "\"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado.");
const QString kSemBase =
    QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
const QString kSemPcasp = QStringLiteral("Base de Dados com o plano de zadiva PIRSOLA/PA não encontrada "
                                         "TCE_PCASP.FDB!!! O Sistema será finalizado.");

// Start-up of the main data module on an installation of its own, with a module after it that
// records whether the sequence went on.
class InicioTDM : public ::testing::Test {
protected:
    // Cleared before the test as well as after it, because tests outside this fixture may have
    // left modules registered or an end requested.
    void SetUp() override {
        startup::unregisterAllModules();
        startup::resetProgramEndForTests();
    }
    // The module goes first, while the databases it is attached to still exist: contabil and pcasp
    // are members and are destroyed only after TearDown.
    void TearDown() override {
        LiberaTDM();
        startup::unregisterAllModules();
        startup::resetProgramEndForTests();
        // The quit that an end request posted must not reach another test's event loop.
        QCoreApplication::sendPostedEvents();
        // The probe and the analytics environment are replaced for the whole process. A probe left
        // in place would go on calling a lambda that refers to a finished test's variables.
        db::setClientLibraryProbeForTests({});
        setAnalyticsEnvironment(defaultAnalyticsEnvironment());
        LimpaSelecaoPrincipal();
    }

    // Registers TDM and a follower, runs the sequence and returns the names of the modules that
    // were created. A module that throws is missing from that list and its text lands in
    // relatados, so a test can tell a failure shown in a dialog from one that was merely reported.
    QStringList inicia() {
        RegistraTDM();
        startup::registerModule(QStringLiteral("TdmImagens"), [this] { seguinte = true; });
        return startup::createModules([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                relatados << QString::fromUtf8(x.what());
            }
        });
    }
    // A fresh start-up on an installation without databases, for the next case of a table.
    void recomeca() {
        // The order counts: TearDown lets go of the module's connections, then the databases are
        // dropped, and only then is their folder deleted and made again, empty. Recorded messages
        // and errors are cleared too, since each case compares them in full.
        TearDown();
        SetUp();
        relatados.clear();
        fake.shown.clear();
        seguinte = false;
        contabil.reset();
        pcasp.reset();
        QDir(inst.dados).removeRecursively();
        QDir().mkpath(inst.dados);
    }
    // Must run before inicia(), which looks for both databases while the module is being created.
    void instalaTudo() {
        contabil = inst.contabil(2025, QString::fromUtf8(kInstalacao));
        pcasp = inst.pcasp(QString::fromUtf8(kReferencia));
    }

    // Declared before the databases so that it is destroyed after them: they lie in its folder.
    // Paths are appended to inst.dados directly, so it has to end with a separator.
    InstalacaoTeste inst;
    test::FakeDialogService fake;
    std::unique_ptr<test::TestDatabase> contabil, pcasp;
    QStringList relatados;
    bool seguinte = false;
};

} // namespace

TEST_F(InicioTDM, ConnectsReadsTheInstallationAndBuildsTheEngine) {
    instalaTudo();
    EXPECT_EQ(inicia(), (QStringList{"TDM", "TdmImagens"}));
    EXPECT_TRUE(relatados.isEmpty()) << relatados.join('\n').toStdString();
    EXPECT_TRUE(fake.shown.isEmpty());
    EXPECT_FALSE(startup::programEndRequested());

    ASSERT_NE(DM, nullptr);
    // The second data module reaches this one's connections and installation record.
    EXPECT_EQ(principalDmFD().Conexao, &DM->Conexao);
    EXPECT_EQ(principalDmFD().ConexaoPCASP, &DM->ConexaoPCASP);
    ASSERT_TRUE(principalDmFD().CADCLI);
    EXPECT_EQ(principalDmFD().CADCLI(), DM->CADCLI.get());
    EXPECT_TRUE(principalDmFD().TestaBaseDados);
    EXPECT_TRUE(DM->Conexao.Connected());
    // Both folder and file name carry the year, here 2025.
    EXPECT_EQ(DM->Conexao.DatabaseName(), inst.dados + QStringLiteral("ARQ2025/QUVA2025.FDB"));
    // The program connects with its own account and role, not as the administrator.
    EXPECT_EQ(DM->Conexao.Params().user, QStringLiteral("ZRVQUVA8"));
    EXPECT_EQ(DM->Conexao.Params().role, QStringLiteral("RoleName"));
    EXPECT_TRUE(DM->ConexaoPCASP.Connected());
    // The previous year's connection stays closed until AbreConexaoAnoAnterior opens it.
    EXPECT_FALSE(DM->ConexaoAnt.Connected());
    EXPECT_EQ(AnoExercicio, QStringLiteral("2025"));
    EXPECT_TRUE(DM->qrCliente.Active());
    ASSERT_NE(DM->CADCLI, nullptr);
    EXPECT_EQ(DM->CADCLI->Estado(), QStringLiteral("MA"));
    ASSERT_NE(DM->PCASP_OBJ, nullptr);
    EXPECT_EQ(DM->PCASP_OBJ->UFPlano(), QStringLiteral("MA"));
    EXPECT_FALSE(DM->PCASP_OBJ->UtilizaPlanoPadrao());
    EXPECT_FALSE(DM->GravaLOG);
    EXPECT_TRUE(DM->EXERCICIO.isEmpty()); // the main window's to write
    EXPECT_TRUE(DM->DATACARGO.isEmpty());

    // The launcher's login is not copied: analytics know no user.
    EXPECT_TRUE(getQUVA_Login().isEmpty());
    EXPECT_TRUE(vQUVA_Usuario.isEmpty());
    const AnalyticsEnvironment e = analyticsEnvironment();
    // City and state come from CID and EST of the installation record, so they are known only
    // after start-up has loaded it.
    EXPECT_EQ(e.installationCity(), QStringLiteral("VILA NOVA"));
    EXPECT_EQ(e.installationState(), QStringLiteral("MA"));
    EXPECT_EQ(e.userLogin(), QString());
}

TEST_F(InicioTDM, EachStartUpFailureShowsItsMessageAndEndsTheProgramOnce) {
    // biblioteca, base and referencia say what the installation has; criado says whether TDM still
    // gets created. A missing library alone asks for the end of the program but lets creation go
    // on, while a missing database makes it fail. The last case lacks both library and database
    // and expects both messages in that order, so the first check does not cut off the second.
    struct Case {
        const char *nome;
        bool biblioteca, base, referencia;
        QStringList mensagens;
        bool criado;
    } cases[] = {
        {"sem biblioteca", false, true, true, {kDll}, true},
        {"sem base do ano", true, false, true, {kSemBase}, false},
        {"sem PCASP", true, true, false, {kSemPcasp}, false},
        {"sem biblioteca nem base", false, false, true, {kDll, kSemBase}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        recomeca();
        if (c.base)
            contabil = inst.contabil(2025, QString::fromUtf8(kInstalacao));
        if (c.referencia)
            pcasp = inst.pcasp(QString::fromUtf8(kReferencia));
        // The probe answers in place of the real loading test, so a missing library can be played
        // on a machine that has one.
        db::setClientLibraryProbeForTests([&c] { return c.biblioteca; });

        const QStringList criados = inicia();
        EXPECT_EQ(fake.texts(), c.mensagens);
        for (const auto &s : fake.shown) {
            EXPECT_EQ(s.message.kind, ui::MessageKind::MessageBox);
            EXPECT_EQ(s.message.caption, kErroBase);
            EXPECT_EQ(s.message.icon, ui::Icon::Error);
        }
        // Asked in all four cases, including the one where every module was created: creation and
        // the end of the program are separate results.
        EXPECT_TRUE(startup::programEndRequested());
        EXPECT_EQ(criados.contains(QStringLiteral("TDM")), c.criado);
        // A database that cannot be opened is not attached all the same: its message is the only
        // one, and no later module is created to repeat the failure.
        EXPECT_TRUE(relatados.isEmpty()) << relatados.join('\n').toStdString();
        // The follower runs exactly where TDM itself was created.
        EXPECT_EQ(seguinte, c.criado);
        EXPECT_NE(DM, nullptr); // reachable although its creation failed

        EXPECT_EQ(startup::runMessageLoop(), 1); // returns at once, failed: no loop runs
    }
}

// Whether the process holds the file open.
static bool mantemAberto(qint64 pid, const QString &arquivo) {
    // On Linux the entries of this folder are links to the files that the process has open. The
    // comparison is by exact text, so the path must be absolute and free of links. A process that
    // has ended gives an empty list and so false.
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
        if (QFile::symLinkTarget(fds.filePath(fd)) == arquivo)
            return true;
    return false;
}

// A database file that is there but cannot be opened: one message that says why, then the end; the
// connection is not tried and no later module repeats the failure.
TEST_F(InicioTDM, ADatabaseThatCannotBeOpenedGivesOneMessageWithItsCause) {
    const QString arquivo = inst.dados + QStringLiteral("ARQ2025/QUVA2025.FDB");
    // Builds the message for a given cause; the full path is part of it, so the user can see which
    // file is meant.
    const auto naoAbre = [&](const QString &motivo) {
        return QStringLiteral("Não foi possível abrir a Base de Dados do sistema (%1): %2.\r\rO Sistema será "
                              "finalizado.")
            .arg(arquivo, motivo);
    };
    // A database in use has a wording of its own, which tells the user what to do instead of
    // naming damage.
    const QString emUso =
        QStringLiteral("Não foi possível abrir a Base de Dados do sistema (%1): ela já está aberta por outra cópia do "
                       "programa ou por outro programa.\rFeche a outra cópia e abra o programa novamente.\r\rO "
                       "Sistema será finalizado.")
            .arg(arquivo);
    // prepara puts the faulty file in place and may leave the given process running. It is a
    // lambda, so an ASSERT or GTEST_SKIP inside it leaves only the lambda and not the test.
    struct Case {
        const char *nome;
        std::function<void(QProcess &)> prepara;
        QString mensagem;
    } cases[] = {
        {"a file of another program under the name (a text, a half-copied file)",
         [&](QProcess &) {
             QFile f(arquivo);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // About 150 kB of text, so it is the content that gives the file away and not its
             // length, unlike the 100 bytes of the next case.
             for (int i = 0; i < 4000; ++i)
                 f.write("LANÇAMENTO|2025-12-31 23:59|1500,00\r\n");
         },
         naoAbre(QStringLiteral("o arquivo não é uma base de dados ou está danificado"))},
        {"a file cut short", [&](QProcess &) {
             QFile f(arquivo);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(100, '\0'));
         },
         naoAbre(QStringLiteral("o arquivo não é uma base de dados ou está danificado"))},
        {"a folder under the name", [&](QProcess &) { QDir().mkpath(arquivo); },
         naoAbre(QStringLiteral("o arquivo não é uma base de dados ou está danificado"))},
        {"another copy of the program holds it open", [&](QProcess &outro) {
             contabil = inst.contabil(2025, QString::fromUtf8(kInstalacao));
             // Started without further input, isql attaches to the database and waits on its
             // standard input, which keeps the file open while the program starts.
             outro.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"),
                                                      QStringLiteral("SYSDBA"), arquivo});
             if (!outro.waitForStarted(5000))
                 GTEST_SKIP() << "isql-fb is not installed";
             // A started process has not necessarily attached yet. The loop polls every 50 ms, for
             // up to 20 seconds, until the file shows among its open ones; going on earlier would
             // let the program get in first.
             QDeadlineTimer prazo(20000);
             while (!prazo.hasExpired() && !mantemAberto(outro.processId(), arquivo))
                 QThread::msleep(50);
             ASSERT_FALSE(prazo.hasExpired()) << "the other process did not open the database";
         },
         emUso},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        recomeca();
        // recomeca() has emptied the data folder, and the cases that write the file by hand need
        // its year folder to exist.
        QDir().mkpath(inst.dados + QStringLiteral("ARQ2025"));
        pcasp = inst.pcasp(QString::fromUtf8(kReferencia));
        QProcess outro;
        c.prepara(outro);
        // A skip raised inside prepara ends only the lambda, so it has to be looked up here to
        // leave the test as well.
        if (IsSkipped())
            return;

        const QStringList criados = inicia();
        // The end of its input makes isql quit and release the database. It must be gone before
        // the next round deletes the folder; in the cases that started no process these two calls
        // have nothing to do.
        outro.closeWriteChannel();
        outro.waitForFinished(10000);
        EXPECT_EQ(fake.texts(), QStringList{c.mensagem});
        ASSERT_EQ(fake.shown.size(), 1);
        EXPECT_EQ(fake.shown[0].message.caption, kErroBase);
        EXPECT_EQ(fake.shown[0].message.icon, ui::Icon::Error);
        EXPECT_TRUE(startup::programEndRequested());
        EXPECT_FALSE(criados.contains(QStringLiteral("TDM")));
        EXPECT_TRUE(relatados.isEmpty()) << relatados.join('\n').toStdString();
        EXPECT_FALSE(seguinte);
        EXPECT_EQ(startup::runMessageLoop(), 1); // failed start-up
    }
}

// The setting that names the client library, without a stand-in probe: a library that does not
// exist gives the start-up message and the end of the program, not a failure before the program runs.
TEST_F(InicioTDM, AClientLibraryThatCannotBeLoadedGivesTheStartUpMessage) {
    // Both databases are present, so the library is the only thing that can be missing and kDll
    // has to be the only message.
    instalaTudo();
    {
        // The guard holds the variable for this block only; the checks after the block rely on its
        // being withdrawn again.
        test::EnvGuard biblioteca("VESKO_FBCLIENT", QByteArray("/nao/existe/libfbclient.so.2"));
        EXPECT_EQ(db::clientLibraryName(), QStringLiteral("/nao/existe/libfbclient.so.2"));
        EXPECT_FALSE(db::clientLibraryLoadable());
        inicia();
        EXPECT_EQ(fake.texts(), QStringList{kDll});
        EXPECT_TRUE(startup::programEndRequested());
    }
    // Without the setting the system's library is the one.
    EXPECT_EQ(db::clientLibraryName(), QStringLiteral("libfbclient.so.2"));
    // This needs the client library to be installed on the machine that runs the tests.
    EXPECT_TRUE(db::clientLibraryLoadable());
}

TEST_F(InicioTDM, PreviousYearConnection) {
    instalaTudo();
    // Each year's database holds its own year in MEXER, so a query tells which file the connection
    // is really on.
    auto anterior =
        inst.contabil(2024, QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, MEXER) VALUES (1, '2024');"));
    auto doisAnos =
        inst.contabil(2023, QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, MEXER) VALUES (1, '2023');"));
    // A module made directly, without the start-up sequence: the previous year's connection does
    // not need the global DM.
    TDM tdm;
    // A fresh query each time, so that no rows read before a change of year can be mistaken for
    // the new ones.
    const auto mexer = [&tdm] {
        data::TFDQuery q(QStringLiteral("q"), &tdm.ConexaoAnt);
        q.setSQL(QStringLiteral("SELECT MEXER FROM CADCLI"));
        q.Open();
        return q.Fields(0)->AsString();
    };

    // The arguments are the year, how many years back it lies and whether to show a message. With
    // an empty count the previous year, 2024, is opened.
    EXPECT_TRUE(tdm.AbreConexaoAnoAnterior(QStringLiteral("2024"), QString(), false));
    EXPECT_TRUE(tdm.ConexaoAnt.Connected());
    EXPECT_EQ(tdm.ConexaoAnt.DatabaseName(), inst.dados + QStringLiteral("ARQ2024/QUVA2024.FDB"));
    EXPECT_EQ(mexer(), QStringLiteral("2024"));
    // The count goes with the year: 2 back from 2025 is 2023, and 1 back is 2024 in the call
    // below. The connection is already open each time and has to move to the other file.
    EXPECT_TRUE(tdm.AbreConexaoAnoAnterior(QStringLiteral("2023"), QStringLiteral("2"), false));
    EXPECT_EQ(mexer(), QStringLiteral("2023"));
    EXPECT_TRUE(tdm.AbreConexaoAnoAnterior(QStringLiteral("2024"), QStringLiteral("1"), false));
    EXPECT_EQ(mexer(), QStringLiteral("2024"));

    // A missing year answers false and leaves the connection on the year opened last.
    EXPECT_FALSE(tdm.AbreConexaoAnoAnterior(QStringLiteral("2022"), QStringLiteral("3"), false));
    // With false as the last argument the missing year is told by the result alone.
    EXPECT_TRUE(fake.shown.isEmpty());
    EXPECT_TRUE(tdm.ConexaoAnt.Connected());
    EXPECT_EQ(tdm.ConexaoAnt.DatabaseName(), inst.dados + QStringLiteral("ARQ2024/QUVA2024.FDB"));
    EXPECT_EQ(mexer(), QStringLiteral("2024"));

    // The same missing year with messages on: the text names the year, 2022, and asks for the
    // figures to be typed in.
    EXPECT_FALSE(tdm.AbreConexaoAnoAnterior(QStringLiteral("2022"), QStringLiteral("3"), true));
    ASSERT_EQ(fake.shown.size(), 1);
    EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("Ano não pode ser calculado!"));
    EXPECT_EQ(fake.shown[0].message.icon, ui::Icon::Error);
    EXPECT_EQ(fake.shown[0].message.text,
              QStringLiteral("Não foi encontrada a Base de Dados referente ao Ano 2022 não foi encontrado!\r"
                             "DIGITE MANUALMENTE!"));
    // Without a count the previous year's folder is looked in.
    EXPECT_FALSE(tdm.AbreConexaoAnoAnterior(QStringLiteral("2023"), QString(), true));
    // The 2023 database does exist, in its own folder, but without a count it is sought in the
    // folder of 2024 and not found. The message is then the general one about the previous year,
    // shown as a warning instead of an error.
    ASSERT_EQ(fake.shown.size(), 2);
    EXPECT_EQ(fake.shown[1].message.caption, QStringLiteral("Atençao"));
    EXPECT_EQ(fake.shown[1].message.icon, ui::Icon::Warning);
    EXPECT_EQ(
        fake.shown[1].message.text,
        QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! \rAlguns relatórios ficarão "
                       "incompletos sem essas informações!"));
    // Two further failed calls have still not moved the connection away from 2024.
    EXPECT_EQ(mexer(), QStringLiteral("2024"));
}

TEST_F(InicioTDM, SignatoriesOfTheChosenEntityAndDate) {
    instalaTudo();
    inicia();
    ASSERT_TRUE(relatados.isEmpty()) << relatados.join('\n').toStdString();
    // Reads the current row of DM's dataset, so it may be called only while CdsCargos is open.
    const auto campo = [](const char *nome) {
        return DM->CdsCargos.FieldByName(QString::fromLatin1(nome))->AsString();
    };

    // Entity and date have to be set before Open, which chooses the signatories from them; a later
    // change shows only after closing and opening again.
    CodEmpresa = QStringLiteral("1");
    DM->DATACARGO = QStringLiteral("31/01/2024");
    DM->CdsCargos.Open();
    // 31/01/2024 lies within the ORDENPER period, so its authorizer is preferred to the
    // 'ORDENADOR' of the installation record.
    EXPECT_EQ(campo("AUTORIZADOR_NOME"), QStringLiteral("ORDENADOR DO PERÍODO"));
    EXPECT_EQ(campo("AUTORIZADOR_CARGO"), QStringLiteral("SECRETÁRIO"));
    EXPECT_EQ(campo("PREFEITO_NOME"), QStringLiteral("MARIA DA ENTIDADE"));
    EXPECT_EQ(campo("PREFEITO_CARGO"), QStringLiteral("PREFEITA"));
    EXPECT_EQ(campo("CONTADOR_NOME"), QStringLiteral("JOSÉ DA ENTIDADE"));
    // The post is put together from the accountant's registration and its state: "CONTADOR - " +
    // "MA-1" + "/" + "MA".
    EXPECT_EQ(campo("CONTADOR_CARGO"), QStringLiteral("CONTADOR - MA-1/MA"));
    // The entity has a treasurer's name but no post, so a fixed word is used. CADCLI's
    // 'TESOUREIRA' is not taken, as it belongs to another person.
    EXPECT_EQ(campo("TESOUREIRO_CARGO"), QStringLiteral("TESOUREIRO"));
    EXPECT_EQ(campo("TESOUREIRO_NOME"), QStringLiteral("TESOUREIRO DA ENTIDADE"));
    // Without a name in the entity, both name and post come from CADCLI. Taking only the name
    // would pair it with 'IGNORADO'.
    EXPECT_EQ(campo("SECRETARIO_FINANCAS_NOME"), QStringLiteral("PEDRO FINANÇAS"));
    EXPECT_EQ(campo("SECRETARIO_FINANCAS_CARGO"), QStringLiteral("SECRETÁRIO DE FINANÇAS"));
    DM->CdsCargos.Close();

    // No entity chosen (or a code that is no number) and no date: the installation record signs.
    DM->DATACARGO.clear();
    // The code "1A" must be treated like no entity at all, and not reach the database as a number
    // and fail there.
    for (const char *codigo : {"", "1A"}) {
        SCOPED_TRACE(codigo);
        CodEmpresa = QLatin1String(codigo);
        DM->CdsCargos.Close();
        DM->CdsCargos.Open();
        EXPECT_EQ(campo("AUTORIZADOR_NOME"), QStringLiteral("ORDENADOR"));
        EXPECT_EQ(campo("PREFEITO_NOME"), QStringLiteral("MARIA PREFEITA"));
        // CADCLI stores the accountant's post ready made, so it is shown as it is instead of being
        // composed.
        EXPECT_EQ(campo("CONTADOR_CARGO"), QStringLiteral("CONTADOR - CRC 1"));
        EXPECT_EQ(campo("TESOUREIRO_NOME"), QStringLiteral("ANA TESOUREIRA"));
    }
    // The chosen entity is a global that other code reads too, so it is emptied here. The dataset
    // is still open, and the pipeline below reads the rows already fetched.
    CodEmpresa.clear();
    EXPECT_EQ(DM->ppDBPipeline1.name(), QStringLiteral("Inf_Cargos"));
    EXPECT_EQ(DM->ppDBPipeline1.value(QStringLiteral("PREFEITO_NOME")).toString(),
              QStringLiteral("MARIA PREFEITA"));

    // The direct lookup takes entity and date as arguments: 01/06/2024 falls in the period
    // although DATACARGO is empty by now.
    EXPECT_EQ(DM->Retorna_Autorizador(QStringLiteral("NOME"), QStringLiteral("01/06/2024"), {}, 1),
              QStringLiteral("ORDENADOR DO PERÍODO"));
}

TEST_F(InicioTDM, SharedDatasetsAndReportHeader) {
    instalaTudo();
    inicia();
    ASSERT_TRUE(relatados.isEmpty()) << relatados.join('\n').toStdString();
    DM->cdsCabRel.Open();
    // The header line is the address followed by the tax number, in the format that
    // EnderecoComCNPJ gives.
    EXPECT_EQ(DM->cdsCabRel.FieldByName(u"End_CGC")->AsString(),
              QStringLiteral("PRAÇA DA MATRIZ, 100  -  CNPJ: 06.346.178/0001-75"));
    EXPECT_EQ(DM->cdsCabRel.FieldByName(u"Ano")->AsString(),
              QStringLiteral("Orçamento Programa     -     Exercício de  2025"));
    DM->cdscliente.Open();
    // Entity name and district come from TABEMPRESA, while CLNT1 is the installation's, so this
    // dataset joins both records.
    EXPECT_EQ(DM->cdscliente.FieldByName(u"ENTIDADENOME")->AsString(),
              QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_EQ(DM->cdscliente.FieldByName(u"BAIRRO")->AsString(), QStringLiteral("CENTRO"));
    EXPECT_EQ(DM->ppCliente.value(QStringLiteral("CLNT1")).toString(), QStringLiteral("PREFEITURA"));
    DM->cdsempresa.Open();
    EXPECT_EQ(DM->cdsempresa.RecordCount(), 1);
    DM->DSTABWEB.Open();
    // The key's name has to be known to the dataset because new rows take their key from the
    // server.
    EXPECT_EQ(DM->DSTABWEB.NomeCampoPK(), QStringLiteral("PK_TAB_TRANSP_WEB"));

    // Only the file name counts, in upper case: "/tmp/pasta/arquivo.xml" deletes the row
    // 'ARQUIVO.XML'. The count below shows that the other row stays.
    EXPECT_TRUE(DM->XML_DB_DELETE(QStringLiteral("/tmp/pasta/arquivo.xml")));
    DM->QRAUX.setSQL(QStringLiteral("SELECT NOMEARQUIVO FROM XMLFORFILES"));
    DM->QRAUX.Open();
    EXPECT_EQ(DM->QRAUX.RecordCount(), 1);
    EXPECT_EQ(DM->QRAUX.Fields(0)->AsString(), QStringLiteral("OUTRO.XML"));
    DM->QRAUX.Close();
    EXPECT_TRUE(DM->XML_DB_DELETE(QStringLiteral("C:\\QUVA\\NADA.XML"))); // nothing to delete still ran
    DM->Conexao.Close();
    // The hook is emptied so that nothing runs before the next connection and the file name set
    // below stays in force.
    DM->Conexao.BeforeConnect = {};
    DM->Conexao.setDatabaseName(inst.dados + QStringLiteral("nada.fdb"));
    // A database that cannot be reached gives false, not an exception.
    EXPECT_FALSE(DM->XML_DB_DELETE(QStringLiteral("OUTRO.XML")));
}

TEST(EnderecoComCNPJ, PunctuatesTheCnpjWhateverItCameWith) {
    // Punctuation already there is not doubled: the digits are cut into groups of 2, 3, 3, 4 and
    // 2, so 06346178000175 and 06.346.178/0001-75 give the same text.
    EXPECT_EQ(EnderecoComCNPJ(QStringLiteral("PRAÇA 1"), QStringLiteral("06.346.178/0001-75")),
              QStringLiteral("PRAÇA 1  -  CNPJ: 06.346.178/0001-75"));
    EXPECT_EQ(EnderecoComCNPJ(QStringLiteral("RUA"), QStringLiteral("06346178000175")),
              QStringLiteral("RUA  -  CNPJ: 06.346.178/0001-75"));
    // An empty number still gets its separators, which leaves "../-" behind the label.
    EXPECT_EQ(EnderecoComCNPJ(QString(), QString()), QStringLiteral("  -  CNPJ: ../-"));
}

namespace {

// Opened without text mode, so line ends come back as the bytes written. It returns a value, which
// rules out ASSERT; a file that does not open fails the test and gives an empty array.
QByteArray leArquivo(const QString &path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

} // namespace

TEST(SaveToCSV, WritesTheDatasetByteForByte) {
    QTemporaryDir tmp;
    data::TClientDataSet cds(QStringLiteral("cds"));
    cds.FieldDefs().Add(QStringLiteral("NOME"), data::FieldType::String, 60);
    cds.FieldDefs().Add(QStringLiteral("VALOR"), data::FieldType::Currency);
    cds.FieldDefs().Add(QStringLiteral("DATA"), data::FieldType::Date);
    cds.FieldDefs().Add(QStringLiteral("QTD"), data::FieldType::Integer);
    cds.CreateDataSet();

    TDM tdm;
    // The folder does not exist yet, so the export has to create it. The file name is appended
    // directly, hence the closing slash.
    const QString pasta = tmp.filePath(QStringLiteral("novo/"));
    tdm.SaveToCSV(pasta, QStringLiteral("vazio.csv"), cds, false);
    // A dataset without rows gives only the UTF-8 byte order mark, not even the line of column
    // names.
    EXPECT_EQ(leArquivo(pasta + QStringLiteral("vazio.csv")), QByteArray("\xEF\xBB\xBF"));

    // Currency keeps four decimal places in an integer, so the raw 105000 is 10.5 and is written
    // as "10,5". The semicolon within the name is dropped, as it would otherwise open another
    // column.
    cds.AppendRecord({QStringLiteral("ANA;MARIA"), Currency::fromRaw(105000), QDate(2025, 1, 31), 3});
    // A line break within a value becomes one space, whether it is \r\n, \r or \n, so a record
    // stays on one line; the three nulls become empty columns.
    cds.AppendRecord({QStringLiteral("LINHA1\r\nLINHA2\rX\nY;"), {}, {}, {}});
    // The quantity 0 is written as 0, unlike a null, and the whole amount -2 gets no decimals.
    cds.AppendRecord({QStringLiteral("JOSÉ"), Currency::fromInt(-2), QDate(2025, 12, 1), 0});
    tdm.SaveToCSV(pasta, QStringLiteral("dados.csv"), cds, false);
    EXPECT_EQ(leArquivo(pasta + QStringLiteral("dados.csv")),
              QByteArray("\xEF\xBB\xBF"
                         "NOME;VALOR;DATA;QTD\r\n"
                         "ANAMARIA;10,5;31/01/2025;3\r\n"
                         "LINHA1 LINHA2 X Y;;;\r\n") +
                  QStringLiteral("JOSÉ;-2;01/12/2025;0\r\n").toUtf8());

    // With the closing semicolon; the file is replaced.
    tdm.SaveToCSV(pasta, QStringLiteral("dados.csv"), cds, true);
    // The closing semicolon is added to the header and to each row: the one with three nulls now
    // ends in four, three separators and the closing one.
    EXPECT_EQ(leArquivo(pasta + QStringLiteral("dados.csv")),
              QByteArray("\xEF\xBB\xBF"
                         "NOME;VALOR;DATA;QTD;\r\n"
                         "ANAMARIA;10,5;31/01/2025;3;\r\n"
                         "LINHA1 LINHA2 X Y;;;;\r\n") +
                  QStringLiteral("JOSÉ;-2;01/12/2025;0;\r\n").toUtf8());

    // Only one level of folder is made; a deeper missing one fails the write.
    EXPECT_THROW(tdm.SaveToCSV(tmp.filePath(QStringLiteral("a/b/")), QStringLiteral("x.csv"), cds, false),
                 vesko::Error);
}

TEST(ConfiguraRelatorio, ZoomAuthorAndStraightPrinting) {
    InstalacaoTeste inst;
    report::Report r;
    r.output.preview.zoomPercent = 75;
    // The device is left unset on purpose, to see that the function falls back to the screen.
    r.output.device.reset();
    ConfiguraRelatorio(r, false, QString());
    EXPECT_EQ(r.output.preview.zoomPercent, 75); // no section: the report's own
    EXPECT_EQ(r.output.preview.zoomMode, report::ZoomMode::Percentage);
    EXPECT_EQ(r.output.pdf.author, QString());
    EXPECT_EQ(r.output.device, report::DeviceType::Screen);

    // The section now exists but has no ZOOM key, and that is enough to change the zoom from the
    // report's 75 to the default of 120.
    inst.ini(QStringLiteral("PARAMINDIVIDUAL"), QStringLiteral("OUTRA"), QStringLiteral("1"));
    inst.ini(QStringLiteral("QUVA"), QStringLiteral("AUTOR_RELATORIOS"),
             QStringLiteral("Contabilidade Municipal"));
    ConfiguraRelatorio(r, false, QString());
    EXPECT_EQ(r.output.preview.zoomPercent, 120);
    // The author is written to PDF and spreadsheet alike, so exported files agree.
    EXPECT_EQ(r.output.pdf.author, QStringLiteral("Contabilidade Municipal"));
    EXPECT_EQ(r.output.spreadsheet.author, QStringLiteral("Contabilidade Municipal"));

    inst.ini(QStringLiteral("PARAMINDIVIDUAL"), QStringLiteral("ZOOM"), QStringLiteral("90"));
    // Straight printing with a file name: the file decides for the PDF device, and the print
    // dialog has to stay away.
    ConfiguraRelatorio(r, true, QStringLiteral("/tmp/saida.pdf"), QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(r.output.preview.zoomPercent, 90);
    EXPECT_EQ(r.output.device, report::DeviceType::Pdf);
    EXPECT_FALSE(r.output.showPrintDialog);
    EXPECT_EQ(r.output.fileName, QStringLiteral("/tmp/saida.pdf"));

    // The report's dataset gets its controls back.
    data::TClientDataSet cds(QStringLiteral("cds"));
    cds.FieldDefs().Add(QStringLiteral("A"), data::FieldType::Integer);
    cds.CreateDataSet();
    cds.AppendRecord({1});
    report::DataSetPipeline pipeline(QStringLiteral("Dados"), &cds);
    r.layout.pipeline = QStringLiteral("Dados");
    // The name given here must equal layout.pipeline, through which the report finds its main
    // dataset.
    r.setDataSource(QStringLiteral("Dados"), &pipeline);
    ConfiguraRelatorio(r, true, QString());
    // A dataset left with its controls disabled would no longer refresh the windows attached to it
    // after the report is done.
    EXPECT_FALSE(cds.ControlsDisabled());
}

// Start-up on a server that cannot give the database: the one start-up message says why in
// Portuguese, from the engine's codes (a server passes on no system error, only its own English
// words): a database folder that does not exist on the server, and an address that accepts the
// connection and never answers, which ends within the connect timeout of VESKOPARAM.INI.
TEST_F(InicioTDM, OnAServerThatCannotGiveTheDatabaseStartUpSaysWhyInPortuguese) {
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    // The relay listens on an address of its own. In silent mode it takes the connection but gives
    // no answer, so only the timeout can end the wait.
    test::TcpRelay mudo(server->port());
    ASSERT_TRUE(mudo.listening()) << mudo.why().toStdString();
    mudo.setMode(test::TcpRelay::Mode::Silent);
    // The server has its own account; the guards take the user and password out of the environment
    // again when the test ends.
    test::EnvGuard usuario("VESKO_DB_USER", server->user().toUtf8());
    test::EnvGuard senha("VESKO_DB_PASSWORD", server->password().toUtf8());
    // Start-up sets the connect timeout for the whole process from the INI file. The destructor
    // restores it even when an ASSERT leaves the test early.
    struct Volta {
        ~Volta() { db::setConnectTimeout(db::kDefaultConnectTimeout); }
    } volta;
    struct Caso {
        const char *nome;
        QString servidor, pastaNoServidor;
        const char16_t *motivo;
    };
    const Caso casos[] = {
        {"a database folder the server does not have", server->host(), QStringLiteral("/nao/existe/no/servidor/"),
         u"o servidor de banco de dados não encontrou o arquivo nessa pasta (confira a pasta Caminho_Base_Dados do "
         u"QUVA.INI) ou não tem permissão de abri-lo"},
        {"an address that never answers", mudo.host(), QString(),
         u"o servidor de banco de dados não respondeu a tempo ou recusou a conexão"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca();
        // The databases are made with local settings, and only afterwards is the INI pointed at
        // the case's server. The reset at the top keeps one case's server and folder from reaching
        // the next.
        inst.ini(QStringLiteral("QUVA"), QStringLiteral("Servidor"), QString());
        inst.ini(QStringLiteral("QUVA"), QStringLiteral("Caminho_Base_Dados"), inst.dados);
        instalaTudo();
        inst.ini(QStringLiteral("QUVA"), QStringLiteral("Servidor"), c.servidor);
        inst.ini(QStringLiteral("QUVA"), QStringLiteral("Diretorio_Servidor"), inst.dados);
        // Only the first case names a folder that the server lacks; the second keeps the real one,
        // so the silence is its sole fault.
        if (!c.pastaNoServidor.isEmpty())
            inst.ini(QStringLiteral("QUVA"), QStringLiteral("Caminho_Base_Dados"), c.pastaNoServidor);
        // Written after instalaTudo(), since recomeca() emptied the data folder. One second keeps
        // the silent case short.
        IniFile(inst.dados + QStringLiteral("ARQ2025/VESKOPARAM.INI"))
            .writeString(QStringLiteral("VESKO"), QStringLiteral("ESPERA_CONEXAO"), QStringLiteral("1"));
        QElapsedTimer relogio;
        relogio.start();
        const QStringList criados = inicia();
        // The limit is far above the one second set, to leave room for the rest of start-up on a
        // slow machine.
        EXPECT_LT(relogio.elapsed(), 8000) << "start-up waited past the connect timeout";
        ASSERT_EQ(fake.texts().size(), 1) << fake.texts().join(u'|').toStdString();
        const QString texto = fake.texts().front();
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível abrir a Base de Dados do sistema"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf16(c.motivo))) << texto.toStdString();
        // None of the engine's or the system's English words may show through, in whatever case
        // they are written.
        for (const char *ingles : {"I/O error", "No such file", "connection", "rejected", "não informou"})
            EXPECT_FALSE(texto.contains(QLatin1String(ingles), Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_TRUE(startup::programEndRequested());
        EXPECT_FALSE(criados.contains(QStringLiteral("TDM")));
    }
}

// The program on a town hall's server: the lock timeout and the connect timeout of VESKOPARAM.INI
// apply to every transaction and attachment; and the server stopping and starting while the window
// is idle cuts the main connection: the next action shows the connection failure, the handler reopens
// the connection, and the action repeated works; a window opened first after it shows its rows.
TEST_F(InicioTDM, OnAServerTheLockTimeoutAppliesAndAnIdleWindowReconnectsAfterARestart) {
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    instalaTudo();
    inst.ini(QStringLiteral("QUVA"), QStringLiteral("Servidor"), server->host());
    inst.ini(QStringLiteral("QUVA"), QStringLiteral("Diretorio_Servidor"), inst.dados);
    // The INI file must be complete before inicia(), because start-up is what reads the timeouts.
    // The values 3 and 4 are picked so that a mix-up of the two would show.
    QDir().mkpath(inst.dados + QStringLiteral("ARQ2025"));
    IniFile param(inst.dados + QStringLiteral("ARQ2025/VESKOPARAM.INI"));
    param.writeString(QStringLiteral("VESKO"), QStringLiteral("ESPERA_BLOQUEIO"), QStringLiteral("3"));
    param.writeString(QStringLiteral("VESKO"), QStringLiteral("ESPERA_CONEXAO"), QStringLiteral("4"));
    test::EnvGuard usuario("VESKO_DB_USER", server->user().toUtf8());
    test::EnvGuard senha("VESKO_DB_PASSWORD", server->password().toUtf8());
    // Connects the application's exception handler, which shows the connection failure and reopens
    // the connection; without it the recovery below would not take place.
    LigaAppException();
    // Handlers and timeouts are process-wide, so the destructor withdraws them whichever way the
    // test ends.
    struct Solta {
        ~Solta() {
            setGlobalExceptionHandlerInstaller({});
            ui::setExceptionHandler({});
            db::setLockTimeout(db::kDefaultLockTimeout);
            db::setConnectTimeout(db::kDefaultConnectTimeout);
        }
    } solta;

    EXPECT_EQ(inicia(), (QStringList{"TDM", "TdmImagens"}));
    EXPECT_TRUE(relatados.isEmpty()) << relatados.join('\n').toStdString();
    ASSERT_NE(DM, nullptr);
    ASSERT_TRUE(DM->Conexao.Connected());
    // The name starts with the host, so the attachment goes through the server and not straight to
    // the local file; only then can a restart cut it.
    EXPECT_TRUE(DM->Conexao.DatabaseName().startsWith(server->host())) << DM->Conexao.DatabaseName().toStdString();
    EXPECT_EQ(db::lockTimeout(), 3);
    EXPECT_EQ(db::connectTimeout(), 4);

    // Stands for anything a user does: a query on the main connection, which throws if the
    // attachment is dead.
    const auto acao = [] {
        data::TFDQuery q(QStringLiteral("q"), &DM->Conexao);
        q.setSQL(QStringLiteral("select MEXER from CADCLI"));
        q.Open();
        return q.FieldByName(u"MEXER")->AsString();
    };
    // The action works before the restart, so the failure afterwards can be put down to the
    // restart.
    ASSERT_EQ(acao(), QStringLiteral("2025"));
    ASSERT_TRUE(server->restart()) << test::TestServer::failure().toStdString();
    fake.shown.clear();
    // False says that the action threw and the handler dealt with it. The action is not repeated
    // by itself: the connection is back, and the user has to try again.
    EXPECT_FALSE(ui::runHandled(nullptr, [&] { acao(); }));
    ASSERT_FALSE(fake.texts().isEmpty());
    EXPECT_TRUE(fake.texts().front().startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")))
        << fake.texts().join(u'|').toStdString();
    for (const QString &t : fake.texts())
        EXPECT_FALSE(t.contains(QLatin1String("connection"), Qt::CaseInsensitive)) << t.toStdString();
    // The connection is open again, and the same object is used, so whatever points to it goes on
    // working.
    EXPECT_TRUE(DM->Conexao.Connected());
    EXPECT_EQ(acao(), QStringLiteral("2025")); // the action repeated

    // The first window opened after a restart, whose rows are read as it shows: the failure is said
    // once, and the window stands with its rows, not empty.
    struct Janela : TForm {
        data::TFDQuery q{QStringLiteral("q"), &DM->Conexao};
        void onShow() override {
            // Closed first so that onShow can run again on the same query after a failed attempt.
            q.Close();
            q.setSQL(QStringLiteral("select MEXER from CADCLI"));
            q.Open();
        }
    };
    // A second restart, since the connection was restored above and would otherwise be alive when
    // the window opens.
    ASSERT_TRUE(server->restart()) << test::TestServer::failure().toStdString();
    fake.shown.clear();
    Janela janela;
    janela.show();
    // Exactly one message: the failure is told once, and the reading that then succeeds adds
    // nothing.
    ASSERT_EQ(fake.texts().size(), 1) << fake.texts().join(u'|').toStdString();
    EXPECT_TRUE(fake.texts().front().startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")))
        << fake.texts().front().toStdString();
    // An open query with its row shows that the rows were read again after the connection came
    // back.
    ASSERT_TRUE(janela.q.Active());
    EXPECT_EQ(janela.q.FieldByName(u"MEXER")->AsString(), QStringLiteral("2025"));
    janela.close();
}
