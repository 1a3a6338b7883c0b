#include "shell/InstalacaoShell.h"

#include "core/errors/TrataErros.h"
#include "core/errors/uAppException.h"
#include "core/modules/BaseDados.h"
#include "core/modules/EsperaDeBloqueio.h"
#include "core/modules/ExecucaoEmAndamento.h"
#include "core/modules/TCadCli.h"
#include "platform/data/TClientDataSet.h"
#include "platform/db/Attachment.h"
#include "platform/db/LockWait.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/LockWaitScreen.h"
#include "platform/ui/QtDialogService.h"
#include "registrations/authorisers/TFrmOrdenador.h"
#include "support/EnvGuard.h"
#include "support/ModalWatch.h"
#include "support/TcpRelay.h"
#include "support/TestServer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

const char *kOrdenadores = R"(
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME, DTINI, DTFIM)
VALUES (-1, 1, 4, '11144477735', 'MARIA', DATE '2024-01-01', DATE '2024-12-31');
ALTER TABLE VESKO_ORDENADOR ADD CONSTRAINT CK_TESTE_NOME CHECK (NOME <> 'RECUSADO');
)";

// The previous year's authorisers: one still in office at 31 December, one whose term ended before.
const char *kAnoAnterior = R"(
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME, CIDADE, UF, DTINI, DTFIM)
VALUES (-1, 1, 1, '52998224725', 'JOAO', 'VILA NOVA', 'MA', DATE '2023-01-01', DATE '2023-12-31');
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME, DTINI, DTFIM)
VALUES (-2, 1, 2, '39053344705', 'ANA', DATE '2023-01-01', DATE '2023-06-30');
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME, DTINI, DTFIM)
VALUES (-3, 1, 3, '11144477735', 'MARIA', DATE '2023-01-01', DATE '2023-12-31');
)";

// MARIA's row as a new connection to the server reads it, "NOME|CIDADE" ("-" for no city): what the
// server kept, whatever became of the program's own connections.
QString linhaNoServidor(const db::ConnectionSettings &servidor) {
    db::Attachment a = db::Attachment::attach(servidor);
    db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "SELECT NOME || '|' || COALESCE(CIDADE, '-') FROM VESKO_ORDENADOR "
                         "WHERE CPF = '11144477735'");
    st.execute();
    return st.fetch() ? st.value(0).toString() : QStringLiteral("<nenhuma>");
}

class Ordenador : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<InstalacaoShell>(InstalacaoShell::Opcoes{
            2024, QStringLiteral("2024"), 15400, 1850, QString::fromUtf8(kOrdenadores)});
        anterior = inst->inst.contabil(2023, QString::fromUtf8(kAnoAnterior));
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        form = std::make_unique<TFrmOrdenador>();
        form->FormShow();
    }
    void TearDown() override {
        form.reset();
        inst.reset();
    }
    void digita(ui::DBEdit *edit, const QString &texto) {
        edit->setValue(texto);
        emit edit->textEdited(edit->text());
    }

    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
    std::unique_ptr<test::TestDatabase> anterior;
    std::unique_ptr<TFrmOrdenador> form;
};

} // namespace

TEST_F(Ordenador, TheChecksStopASaveBeforeTheDatabase) {
    struct Caso {
        const char *cpf;
        const char *nome;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"", "PEDRO", "CPF não pode ser vazio!!!"},
        {"11144477734", "PEDRO", "CPF Inválido!!!"},
        {"52998224725", "  ", "Nome não pode ser vazio!!!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        fake.shown.clear();
        form->BtnIncluirClick();
        digita(form->edCPF, QString::fromLatin1(c.cpf));
        digita(form->edNome, QString::fromLatin1(c.nome));
        EXPECT_FALSE(form->BtnOkClick());
        ASSERT_EQ(fake.shown.size(), 1);
        EXPECT_EQ(fake.shown[0].message.text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("OK"));
        form->BtnCancelClick();
    }
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from VESKO_ORDENADOR")), QStringLiteral("1"));
}

TEST_F(Ordenador, ANewAuthoriserTakesTheNextNumberAndItsDigitsOnly) {
    form->BtnIncluirClick();
    EXPECT_TRUE(form->BtnOk->isEnabled());
    digita(form->edCPF, QStringLiteral("52998224725"));
    digita(form->edNome, QStringLiteral("PEDRO"));
    digita(form->edUF, QStringLiteral("ma"));
    EXPECT_TRUE(form->BtnOkClick());
    EXPECT_TRUE(fake.shown.isEmpty());
    EXPECT_FALSE(form->BtnOk->isEnabled());
    EXPECT_EQ(inst->valor(QStringLiteral("select codigo || ' ' || cpf || ' ' || uf || ' ' || db "
                                         "from VESKO_ORDENADOR where nome = 'PEDRO'")),
              QStringLiteral("5 52998224725 MA ") + QString::number(DM->CADCLI->DB()));
    EXPECT_EQ(ErrosGravacao, 0);
}

TEST_F(Ordenador, ARefusedSaveRollsBackAndStaysInEditMode) {
    form->BtnIncluirClick();
    digita(form->edCPF, QStringLiteral("52998224725"));
    digita(form->edNome, QStringLiteral("RECUSADO"));
    EXPECT_FALSE(form->BtnOkClick());
    // The failure says why, in Portuguese: the table's rule the row breaks.
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Erro ao gravar!!!\r\rO registro não atende à regra "
                                                       "\"CK_TESTE_NOME\" da tabela \"VESKO_ORDENADOR\".")});
    EXPECT_TRUE(form->BtnOk->isEnabled());
    EXPECT_NE(ErrosGravacao, 0);
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from VESKO_ORDENADOR")), QStringLiteral("1"));
}

TEST_F(Ordenador, DeletingAsksFirst) {
    fake.answer(ui::Button::No);
    form->BtnExcluirClick();
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from VESKO_ORDENADOR")), QStringLiteral("1"));
    fake.answer(ui::Button::Yes);
    form->BtnExcluirClick();
    EXPECT_EQ(fake.texts(), (QStringList{QStringLiteral("Deseja realmente excluir o registro?"),
                                         QStringLiteral("Deseja realmente excluir o registro?")}));
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from VESKO_ORDENADOR")), QStringLiteral("0"));
}

TEST_F(Ordenador, ImportBringsTheTermsStillOpenOnceWithThisYearsDates) {
    form->btnImportarClick();
    form->btnImportarClick();
    // MARIA was already registered; ANA's term ended in June.
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from VESKO_ORDENADOR")), QStringLiteral("2"));
    EXPECT_EQ(inst->valor(QStringLiteral("select codigo || ' ' || cidade || ' ' || dtini || ' ' || dtfim "
                                         "from VESKO_ORDENADOR where cpf = '52998224725'")),
              QStringLiteral("5 VILA NOVA 2024-01-01 2024-12-31"));
    EXPECT_TRUE(fake.texts().isEmpty()) << fake.texts().join(u'|').toStdString();
}

// The form on a town hall's server, beside another station that holds the authoriser's row: the save
// ends after the lock timeout with the failure, the table and the other station named; the user keeps
// what was typed. When that station gives the row up unchanged, the save tried again writes it. When
// it commits a change to the row, the save tried again is refused with the cause (another station
// changed the record; read it again), so that the other station's change is not written over unasked
// and what the user typed is still on the screen; read again, the user's change goes in beside the
// other station's.
TEST(OrdenadorNoServidor, ASaveMeetingARowAnotherStationHoldsSaysSoAndCanBeTriedAgain) {
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    test::FakeDialogService fake;
    InstalacaoShell inst(InstalacaoShell::Opcoes{2024, QStringLiteral("2024"), 15400, 1850,
                                                 QString::fromUtf8(kOrdenadores)});
    inst.noServidor(*server);
    ASSERT_TRUE(inst.iniciaTDM().isEmpty());
    ASSERT_TRUE(DM->Conexao.DatabaseName().startsWith(server->host()));
    db::setLockTimeout(1);
    struct Volta {
        ~Volta() { db::setLockTimeout(db::kDefaultLockTimeout); }
    } volta;

    db::ConnectionSettings outra;
    outra.database = DM->Conexao.DatabaseName();
    outra.user = server->user();
    outra.password = server->password();
    db::Attachment estacao = db::Attachment::attach(outra);
    const auto escreve = [&](const char *sql) {
        db::Transaction tr(estacao);
        db::Statement(tr, sql).execute();
        tr.commit();
    };
    const auto linha = [&] {
        return inst.valor(QStringLiteral("select NOME || '|' || coalesce(CIDADE, '-') from VESKO_ORDENADOR "
                                         "where CPF = '11144477735'"));
    };
    const auto digitaNome = [](TFrmOrdenador &form, const QString &nome) {
        form.edNome->setValue(nome);
        emit form.edNome->textEdited(form.edNome->text());
    };
    const QString digitado = QStringLiteral("MARIA DA SILVA");

    for (const bool outraGrava : {false, true}) {
        SCOPED_TRACE(outraGrava ? "the other station commits a change to the row"
                                : "the other station gives the row up unchanged");
        escreve("UPDATE VESKO_ORDENADOR SET NOME = 'MARIA', CIDADE = NULL WHERE CPF = '11144477735'");
        auto form = std::make_unique<TFrmOrdenador>();
        form->FormShow();
        form->BtnAlterarClick();
        digitaNome(*form, digitado);

        auto segura = std::make_unique<db::Transaction>(estacao);
        db::Statement(*segura, "UPDATE VESKO_ORDENADOR SET CIDADE = 'SÃO LUÍS' WHERE CPF = '11144477735'")
            .execute();
        fake.shown.clear();
        EXPECT_FALSE(form->BtnOkClick());
        ASSERT_EQ(fake.texts().size(), 1) << fake.texts().join(u'|').toStdString();
        EXPECT_TRUE(
            fake.texts()[0].startsWith(QStringLiteral("Erro ao gravar!!!\r\rUm registro da tabela "
                                                      "VESKO_ORDENADOR está em uso por outra estação")))
            << fake.texts()[0].toStdString();
        EXPECT_TRUE(form->BtnOk->isEnabled()) << "the form stays in edit mode with what was typed";

        if (!outraGrava) {
            // The same save now goes through.
            segura->rollback();
            segura.reset();
            fake.shown.clear();
            EXPECT_TRUE(form->BtnOkClick()) << fake.texts().join(u'|').toStdString();
            EXPECT_EQ(linha(), QStringLiteral("MARIA DA SILVA|-"));
            continue;
        }

        // The other station's change is in the database now: the same save is refused, saying why and
        // what to do, and neither the other station's change nor what the user typed is lost.
        segura->commit();
        segura.reset();
        fake.shown.clear();
        EXPECT_FALSE(form->BtnOkClick());
        EXPECT_EQ(fake.texts(), QStringList{QStringLiteral(
                                    "Erro ao gravar!!!\r\rUm registro da tabela VESKO_ORDENADOR foi "
                                    "alterado ou excluído por outra estação depois de lido por esta "
                                    "janela; a gravação foi recusada para não desfazer o que a outra "
                                    "estação gravou. Recarregue os dados e tente novamente.")});
        EXPECT_EQ(linha(), QStringLiteral("MARIA|SÃO LUÍS"));
        EXPECT_TRUE(form->BtnOk->isEnabled());
        EXPECT_EQ(form->edNome->text(), digitado);
        // Asked again, it is refused again: never written over the other station's row.
        fake.shown.clear();
        EXPECT_FALSE(form->BtnOkClick());
        EXPECT_EQ(fake.texts().size(), 1);
        EXPECT_EQ(linha(), QStringLiteral("MARIA|SÃO LUÍS"));

        // Read again ("Cancelar" reopens the list), changed again: both changes are kept.
        form->BtnCancelClick();
        EXPECT_EQ(form->cdsOrdenador().FieldByName(u"CIDADE")->AsString(), QStringLiteral("SÃO LUÍS"));
        form->BtnAlterarClick();
        digitaNome(*form, digitado);
        fake.shown.clear();
        EXPECT_TRUE(form->BtnOkClick()) << fake.texts().join(u'|').toStdString();
        EXPECT_TRUE(fake.texts().isEmpty());
        EXPECT_EQ(linha(), QStringLiteral("MARIA DA SILVA|SÃO LUÍS"));
    }
}

// A save that waits for the row another station holds, with a lock timeout far longer than the test
// may take: the user's keys are held back, the wait box comes up naming the table, and its "Cancelar"
// stops the save at once; nothing of it is written, the form keeps what was typed, and the save tried
// again once the other station is done goes through.
TEST(OrdenadorNoServidor, TheWaitBoxsCancelarStopsASaveWaitingForARowAnotherStationHolds) {
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    test::FakeDialogService fake;
    InstalacaoShell inst(InstalacaoShell::Opcoes{2024, QStringLiteral("2024"), 15400, 1850,
                                                 QString::fromUtf8(kOrdenadores)});
    inst.noServidor(*server);
    ASSERT_TRUE(inst.iniciaTDM().isEmpty());
    db::setLockTimeout(30);
    forms::InstalaEsperaDeBloqueio();
    struct Volta {
        ~Volta() {
            ui::removeLockWaitScreen();
            db::setLockTimeout(db::kDefaultLockTimeout);
        }
    } volta;

    db::ConnectionSettings outra;
    outra.database = DM->Conexao.DatabaseName();
    outra.user = server->user();
    outra.password = server->password();
    db::Attachment estacao = db::Attachment::attach(outra);
    const auto linha = [&] {
        return inst.valor(QStringLiteral("select NOME || '|' || coalesce(CIDADE, '-') from VESKO_ORDENADOR "
                                         "where CPF = '11144477735'"));
    };
    auto form = std::make_unique<TFrmOrdenador>();
    form->FormShow();
    form->BtnAlterarClick();
    const QString digitado = QStringLiteral("MARIA DA SILVA");
    form->edNome->setValue(digitado);
    emit form->edNome->textEdited(form->edNome->text());

    auto segura = std::make_unique<db::Transaction>(estacao);
    db::Statement(*segura, "UPDATE VESKO_ORDENADOR SET CIDADE = 'SÃO LUÍS' WHERE CPF = '11144477735'").execute();

    QString textoDaCaixa;
    const auto procura = test::cancelaEsperaDeBloqueio(textoDaCaixa);
    fake.shown.clear();
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(form->BtnOkClick());
    EXPECT_LT(relogio.elapsed(), 6000) << "the save waited for the other station past the box's Cancelar";
    EXPECT_TRUE(textoDaCaixa.contains(QStringLiteral("tabela VESKO_ORDENADOR"))) << textoDaCaixa.toStdString();
    ASSERT_EQ(fake.texts().size(), 1) << fake.texts().join(u'|').toStdString();
    EXPECT_EQ(fake.texts()[0],
              QStringLiteral("Erro ao gravar!!!\r\rA gravação foi cancelada; nada dela ficou gravado."));
    EXPECT_TRUE(form->BtnOk->isEnabled()) << "the form stays in edit mode with what was typed";
    EXPECT_EQ(form->edNome->text(), digitado);
    EXPECT_EQ(linha(), QStringLiteral("MARIA|-"));

    // The other station gives the row up: the same save goes through.
    segura->rollback();
    segura.reset();
    fake.shown.clear();
    EXPECT_TRUE(form->BtnOkClick()) << fake.texts().join(u'|').toStdString();
    EXPECT_EQ(linha(), QStringLiteral("MARIA DA SILVA|-"));
}

// A termination request (a log-out, a kill) while a save waits for the row another station holds:
// the wait stops at once, the program's windows show no box about the stopped save ("Erro ao
// gravar!!!" would hold the end, and nobody is there to read it), nothing of the save is written,
// and the one signal ends the program: the event loops are over.
TEST(OrdenadorNoServidor, ATerminationRequestDuringASaveWaitingForARowEndsTheProgramWithoutABox) {
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    ui::QtDialogService caixas;
    ui::setDialogs(&caixas);
    InstalacaoShell inst(InstalacaoShell::Opcoes{2024, QStringLiteral("2024"), 15400, 1850,
                                                 QString::fromUtf8(kOrdenadores)});
    inst.noServidor(*server);
    ASSERT_TRUE(inst.iniciaTDM().isEmpty());
    db::setLockTimeout(30);
    forms::InstalaEsperaDeBloqueio();
    // As the program wires it.
    ui::quitOnTerminationSignals([] { forms::ExecucaoEmAndamento::instancia().pedeFim(); },
                                 [] { db::beginTermination(); });
    struct Volta {
        ~Volta() {
            ui::removeLockWaitScreen();
            db::setLockTimeout(db::kDefaultLockTimeout);
            db::endTerminationForTests();
            ui::setDialogs(nullptr);
        }
    } volta;

    db::ConnectionSettings outra;
    outra.database = DM->Conexao.DatabaseName();
    outra.user = server->user();
    outra.password = server->password();
    db::Attachment estacao = db::Attachment::attach(outra);
    auto form = std::make_unique<TFrmOrdenador>();
    form->FormShow();
    form->BtnAlterarClick();
    form->edNome->setValue(QStringLiteral("MARIA DA SILVA"));
    emit form->edNome->textEdited(form->edNome->text());
    auto segura = std::make_unique<db::Transaction>(estacao);
    db::Statement(*segura, "UPDATE VESKO_ORDENADOR SET CIDADE = 'SÃO LUÍS' WHERE CPF = '11144477735'").execute();

    bool enviado = false;
    QStringList vistas; // the boxes that came up, closed by the test
    auto olha = test::vigiaCaixas(vistas, [&](const QString &, QWidget &) {
        enviado = true;
        // From a thread of its own, as the signal thread delivers a log-out or a kill (a real signal
        // could reach a thread of this test process that started before any was blocked).
        std::thread([] { ui::deliverTerminationRequest(); }).detach();
    });
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(form->BtnOkClick());
    olha.reset();
    EXPECT_TRUE(enviado) << "the wait box never came up";
    EXPECT_LT(relogio.elapsed(), 6000) << "the save waited for the other station past the termination request";
    EXPECT_TRUE(vistas.isEmpty()) << vistas.join(u'|').toStdString();
    EXPECT_TRUE(test::eventLoopsAreOver(3000)) << "an event loop still ran after the termination request";
    // The program's connections to the server were cut on the way out, the other station's in this
    // process with them; a new one reads what the server kept.
    db::endTerminationForTests();
    segura.reset();
    form.reset();
    EXPECT_EQ(linhaNoServidor(outra), QStringLiteral("MARIA|-"));
}

// A save on a town hall's server whose network stalls under it (a Wi-Fi or VPN drop: nothing arrives
// any more and nothing says so), the button run as the program runs it, its failures going to the
// program's handler: after a second the wait box says the program waits for the server, and both ways
// of stopping end the save within a few seconds with nothing of it written. The box's "Cancelar" gives
// the form back with what was typed and the cause in Portuguese, the connection reopened: the save
// tried again once the network is back goes through. A termination request ends the program without
// a box.
TEST(OrdenadorNoServidor, ASaveOnAStalledNetworkEndsByCancelarOrATerminationRequestWithNothingWritten) {
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    enum class Parada { Cancelar, PedidoDeFim };
    for (const Parada parada : {Parada::Cancelar, Parada::PedidoDeFim}) {
        SCOPED_TRACE(parada == Parada::Cancelar ? "the wait box's Cancelar" : "a termination request");
        test::TcpRelay rede(server->port());
        ASSERT_TRUE(rede.listening()) << rede.why().toStdString();
        ui::QtDialogService caixas;
        ui::setDialogs(&caixas);
        LigaAppException();
        InstalacaoShell inst(InstalacaoShell::Opcoes{2024, QStringLiteral("2024"), 15400, 1850,
                                                     QString::fromUtf8(kOrdenadores)});
        inst.noServidor(*server, rede.host());
        ASSERT_TRUE(inst.iniciaTDM().isEmpty());
        forms::InstalaEsperaDeBloqueio();
        ui::quitOnTerminationSignals([] { forms::ExecucaoEmAndamento::instancia().pedeFim(); },
                                     [] { db::beginTermination(); });
        struct Volta {
            ~Volta() {
                ui::removeLockWaitScreen();
                db::endTerminationForTests();
                setGlobalExceptionHandlerInstaller({});
                ui::setExceptionHandler({});
                ui::setDialogs(nullptr);
            }
        } volta;

        auto form = std::make_unique<TFrmOrdenador>();
        form->FormShow();
        form->BtnAlterarClick();
        const QString digitado = QStringLiteral("MARIA DA SILVA");
        form->edNome->setValue(digitado);
        emit form->edNome->textEdited(form->edNome->text());
        rede.setMode(test::TcpRelay::Mode::Stall);

        QString textoDaEspera;
        QStringList vistas; // the boxes that came up, closed by the test
        auto olha = test::vigiaCaixas(vistas, [&](const QString &texto, QWidget &espera) {
            textoDaEspera = texto;
            if (parada == Parada::Cancelar)
                espera.findChild<QAbstractButton *>(QStringLiteral("btnCancelar"))->click();
            else
                std::thread([] { ui::deliverTerminationRequest(); }).detach();
        });
        const auto salva = [&form] {
            bool gravou = false;
            ui::runHandled(form.get(), [&] { gravou = form->BtnOkClick(); });
            return gravou;
        };
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_FALSE(salva());
        EXPECT_LT(relogio.elapsed(), 5000) << "the save waited for the stalled network past the stop";
        EXPECT_TRUE(textoDaEspera.contains(QStringLiteral("servidor de banco de dados")))
            << textoDaEspera.toStdString();
        if (parada == Parada::Cancelar) {
            ASSERT_EQ(vistas.size(), 1) << vistas.join(u'|').toStdString();
            EXPECT_TRUE(vistas[0].contains(QStringLiteral("nada da operação ficou gravado")))
                << vistas[0].toStdString();
            for (const char *ingles : {"connection", "Error", "shutdown", "cancelled"})
                EXPECT_FALSE(vistas[0].contains(QLatin1String(ingles), Qt::CaseInsensitive))
                    << vistas[0].toStdString();
            EXPECT_TRUE(form->BtnOk->isEnabled()) << "the form stays in edit mode with what was typed";
            EXPECT_EQ(form->edNome->text(), digitado);
            // The network is back: the same save goes through.
            rede.setMode(test::TcpRelay::Mode::Pass);
            vistas.clear();
            EXPECT_TRUE(salva()) << vistas.join(u'|').toStdString();
            EXPECT_TRUE(vistas.isEmpty()) << vistas.join(u'|').toStdString();
        } else {
            EXPECT_TRUE(vistas.isEmpty()) << vistas.join(u'|').toStdString();
            EXPECT_TRUE(test::eventLoopsAreOver(2000))
                << "an event loop still ran after the termination request";
            db::endTerminationForTests();
        }
        olha.reset();
        form.reset();

        db::ConnectionSettings direto;
        direto.database = server->database(DM->Conexao.DatabaseName().section(u':', 1));
        direto.user = server->user();
        direto.password = server->password();
        EXPECT_EQ(linhaNoServidor(direto),
                  (parada == Parada::Cancelar ? digitado : QStringLiteral("MARIA")) + QStringLiteral("|-"));
    }
}
