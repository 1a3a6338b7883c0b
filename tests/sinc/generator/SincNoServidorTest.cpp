// A SINC run beside other stations of one Firebird server: a row another station holds ends the first
// bimester's update of the insertion dates after the lock timeout, with the conflict message and no
// file, and the run repeated once that station is done writes its files; a server that stops and
// starts during a run cuts it as a cancel does, and the run repeated on the reopened connection
// writes every file.
#include "sinc/SincTestSupport.h"

#include "core/errors/ErrorAdapters.h"
#include "core/errors/ErrorRules.h"
#include "core/errors/uAppException.h"
#include "core/modules/EsperaDeBloqueio.h"
#include "core/modules/ExecucaoEmAndamento.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/db/Attachment.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/LockWaitScreen.h"
#include "sinc/generator/TDM_GeraArquivoTXT.h"
#include "sinc/generator/TfrmGeraArquivoTXT.h"
#include "sinc/writer/SincLayoutRegistry.h"
#include "sinc/writer/SincSelection.h"
#include "support/FakeDialogService.h"
#include "support/SincHeadlessRun.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"
#include "support/TestServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <thread>

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// One entity of group 7 whose registrations pass the run's checks; every table the first bimester
// dates holds a row.
const char *kSeed = R"(
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, ENDERE, EST, MEXER, CGC, EMPRESA)
VALUES (1, 1, 'PREFEITURA', 'PRAÇA DA MATRIZ, 100', 'MA', '2025', '06.346.178/0001-75', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TOKEN_TCE) VALUES (1, 'PREFEITURA MUNICIPAL', 1, '06.346.178/0001-75');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TOKEN_TCE) VALUES (2, 'CÂMARA MUNICIPAL', 2, '11.825.436/0001-36');
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'MUNICÍPIO');
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 1);
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 2);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO, DT_INSERIR) VALUES (1, 1, 'N', NULL, '3111', DATE '2024-05-01');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO, DT_INSERIR) VALUES (2, 1, 'S', NULL, '32370001', NULL);
INSERT INTO DESCON (CONTA, EMPRESA, DT_INSERIR) VALUES (1, 1, DATE '2024-05-01');
INSERT INTO CONPLA_QUVA (EMPRESA, CONTA, DT_INSERIR) VALUES (1, '111', NULL);
)";

// A layout that reads its records from the database (the entities) and looks up what each record
// names, as every real one does. `antesDoRegistro` runs before each record with the file's name and
// the record's number from 0: where a test stops the server at a known point of the run.
using AntesDoRegistro = std::function<void(const QString &arquivo, int registro)>;
class Entidades final : public SincLayout {
public:
    Entidades(TDM_GeraArquivoTXT &dm, QString file, const AntesDoRegistro &antes)
        : m_dm(dm), m_sel(dm.CdsAux), m_file(std::move(file)), m_antes(antes) {}
    QString NomeArquivo() const override { return m_file + QStringLiteral(".xml"); }
    QString TextoStatus() const override { return m_file.toUpper(); }
    QString Raiz() const override { return QStringLiteral("empresas"); }
    SincSelection &Seleciona(SincWriterShell &) override {
        m_nome.setConnection(&m_dm.Conexao());
        m_dm.CdsAux.Close();
        m_dm.CdsAux.setSQL(QStringLiteral("select EMPRESA from TABEMPRESA order by EMPRESA"));
        m_dm.CdsAux.Open();
        return m_sel;
    }
    void GravaRegistro(SincWriterShell &s) override {
        if (m_antes)
            m_antes(NomeArquivo(), m_registro);
        ++m_registro;
        m_nome.Close();
        m_nome.setSQL(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = :EMPRESA"));
        m_nome.ParamByName(u"EMPRESA")->setAsInteger(m_dm.CdsAux.FieldByName(u"EMPRESA")->AsInteger());
        m_nome.Open();
        s.AbreRegistro(u"empresa");
        s.Elemento(u"codigo", m_dm.CdsAux.FieldByName(u"EMPRESA")->AsString());
        s.Elemento(u"nome", m_nome.FieldByName(u"NOME")->AsString());
        s.FechaRegistro(u"empresa");
        m_nome.Close();
    }

private:
    TDM_GeraArquivoTXT &m_dm;
    SincDataSetSelection m_sel;
    QString m_file;
    const AntesDoRegistro &m_antes;
    data::TFDQuery m_nome{QStringLiteral("qrNome")};
    int m_registro = 0;
};

// The connection the global handler reopens after a lost one: the run's own, as the main data
// module's is in the window.
class ConexaoDaJanela final : public MainConnection {
public:
    explicit ConexaoDaJanela(data::TFDConnection &c) : m_c(c) { setMainConnection(this); }
    ~ConexaoDaJanela() override { setMainConnection(nullptr); }
    QString server() const override { return m_c.DatabaseName().section(u':', 0, 0); }
    QString database() const override { return m_c.DatabaseName(); }
    QString userName() const override { return m_c.Params().user; }
    QString password() const override { return m_c.Params().password; }
    void reopen() override {
        m_c.Close();
        m_c.Open();
    }
    void close() override {
        try {
            m_c.Close();
        } catch (const std::exception &) {
        }
    }

private:
    data::TFDConnection &m_c;
};

class SincNoServidor : public sinctest::Installation {
protected:
    void SetUp() override {
        sinctest::Installation::SetUp();
        server = test::TestServer::instance();
        ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
        previousDir = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        db = std::make_unique<test::TestDatabase>(test::TestDatabase::Accounting, QString::fromUtf8(kSeed));
        db->detach(); // the server opens the file now: never two engines on one file
        conexao.Params() = estacao();
        RemoveLayoutsRegistrados();
        for (const char *writer : {"GeraEmpenho", "GeraLiquidacao"}) {
            const QString nome = QString::fromLatin1(writer).mid(4).toLower();
            RegistraLayout(0, QString::fromLatin1(writer), [this, nome](TDM_GeraArquivoTXT &dm) {
                return std::make_unique<Entidades>(dm, nome, antesDoRegistro);
            });
        }
        db::setLockTimeout(1);
    }
    void TearDown() override {
        db::setLockTimeout(db::kDefaultLockTimeout);
        RemoveLayoutsRegistrados();
        conexao.Close();
        if (!previousDir.isEmpty())
            QDir::setCurrent(previousDir);
        sinctest::Installation::TearDown();
    }
    // Another station's settings: the same database through the same server.
    db::ConnectionSettings estacao() const {
        db::ConnectionSettings s;
        s.database = server->database(db->path());
        s.user = server->user();
        s.password = server->password();
        return s;
    }
    test::SincRunRequest pedido() const {
        test::SincRunRequest p;
        p.bimestre = 1;
        p.grupo = QStringLiteral("7");
        p.consolidado = false;
        p.layouts = {QStringLiteral("GeraEmpenho"), QStringLiteral("GeraLiquidacao")};
        p.pasta = outDir;
        p.hoje = QDate(2025, 3, 1);
        return p;
    }
    QStringList arquivos() const { return QDir(outDir).entryList(QDir::Files, QDir::Name); }
    // The files of the output folder without the run's prefix (year, bimester, CNPJ).
    QStringList nomes() const {
        QStringList out;
        for (const QString &a : arquivos())
            out << a.section(u'_', -1);
        return out;
    }
    QString dataInserir(const char *tabela) {
        db::Attachment a = db::Attachment::attach(estacao());
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, QStringLiteral("select max(DT_INSERIR) from %1").arg(QLatin1String(tabela)));
        st.execute();
        st.fetch();
        return st.value(0).isNull() ? QStringLiteral("null") : st.value(0).toDate().toString(Qt::ISODate);
    }

    AntesDoRegistro antesDoRegistro;
    test::TestServer *server = nullptr;
    std::unique_ptr<test::TestDatabase> db;
    data::TFDConnection conexao;
    QString previousDir;
};

} // namespace

TEST_F(SincNoServidor, ARowAnotherStationHoldsEndsTheRunAfterTheLockTimeoutAndTheRunCanBeRepeated) {
    for (const char *tabela : {"DESDIS", "DESCON", "CONPLA_QUVA"}) {
        SCOPED_TRACE(tabela);
        QDir(outDir).removeRecursively();
        QDir().mkpath(outDir);
        db::Attachment outra = db::Attachment::attach(estacao());
        auto segura = std::make_unique<db::Transaction>(outra, db::Transaction::Mode::ReadWrite);
        db::Statement st(*segura, QStringLiteral("update %1 set DT_INSERIR = DATE '2024-12-31' where EMPRESA = 1")
                                      .arg(QLatin1String(tabela)));
        st.execute();

        QElapsedTimer relogio;
        relogio.start();
        const test::SincRunResult r = test::executaSinc(pedido(), conexao);
        EXPECT_LT(relogio.elapsed(), 15000) << "the run waited for the other station without end";
        ASSERT_TRUE(r.excecao) << test::descreve(r).toStdString();
        EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(u' ').toStdString();
        EXPECT_FALSE(r.mensagens.contains(QStringLiteral("Arquivos Gerados Com Sucesso!")));

        // What the window's handler shows: the conflict, the table, the other station; in Portuguese.
        const ErrorFacts f = describeException(r.excecao);
        EXPECT_TRUE(f.lockConflict) << f.message.toStdString();
        const HandlerDecision d = ErrorRules::decide(f, {});
        ASSERT_TRUE(d.box);
        EXPECT_TRUE(d.box->text.startsWith(QStringLiteral("Ocorreram Problemas com conflito de transação!")));
        EXPECT_TRUE(d.box->text.contains(QStringLiteral("Um registro da tabela %1 está em uso por outra estação")
                                             .arg(QLatin1String(tabela))))
            << d.box->text.toStdString();
        EXPECT_FALSE(d.box->text.contains(QLatin1String("deadlock"), Qt::CaseInsensitive));
        EXPECT_FALSE(d.box->text.contains(QLatin1String("concurrent"), Qt::CaseInsensitive));

        // The other station is done: the same run now dates the registrations and writes its files.
        segura->commit();
        segura.reset();
        const test::SincRunResult again = test::executaSinc(pedido(), conexao);
        EXPECT_TRUE(again.erroInesperado.isEmpty()) << again.erroInesperado.toStdString();
        EXPECT_TRUE(again.mensagens.contains(QStringLiteral("Arquivos Gerados Com Sucesso!")))
            << again.mensagens.join(u'|').toStdString();
        EXPECT_EQ(arquivos().size(), 2) << arquivos().join(u' ').toStdString();
        EXPECT_EQ(dataInserir(tabela), QStringLiteral("2025-01-01"));
    }
}

// The server stops and starts while the second file is being written, between two of its records:
// the run stops as a cancel does (no success claimed; the file written before stays whole; the file it
// cut is kept only under its incomplete name, never under the court's), the global handler says in
// Portuguese that the connection failed and reopens it, and the run repeated writes every file.
TEST_F(SincNoServidor, AServerThatRestartsDuringARunCutsItAsACancelDoesAndTheRunCanBeRepeated) {
    bool reiniciou = false;
    antesDoRegistro = [&](const QString &arquivo, int registro) {
        if (reiniciou || arquivo != QLatin1String("liquidacao.xml") || registro != 1)
            return;
        reiniciou = true;
        ASSERT_TRUE(server->restart()) << test::TestServer::failure().toStdString();
    };
    const test::SincRunResult r = test::executaSinc(pedido(), conexao);
    ASSERT_TRUE(reiniciou) << test::descreve(r).toStdString();
    ASSERT_TRUE(r.excecao) << test::descreve(r).toStdString();
    EXPECT_FALSE(r.mensagens.contains(QStringLiteral("Arquivos Gerados Com Sucesso!")))
        << r.mensagens.join(u'|').toStdString();
    EXPECT_EQ(nomes(),
              (QStringList{QStringLiteral("empenho.xml"), QStringLiteral("liquidacao.xml.incompleto")}));
    // The incomplete file holds the record written before the cut, and nothing after it.
    const QByteArray cortado = sinctest::readAll(QDir(outDir).filePath(arquivos().value(1)));
    EXPECT_TRUE(cortado.contains("<codigo>1</codigo>")) << cortado.toStdString();
    EXPECT_FALSE(cortado.contains("<codigo>2</codigo>")) << cortado.toStdString();
    // The controls are back, as after a cancel.
    EXPECT_TRUE(r.telaLog.contains(QStringLiteral("btnGeraArq enabled=true")))
        << r.telaLog.join(u'|').toStdString();

    {
        // What the window's handler does with it: the failure in Portuguese, then the connection
        // reopened.
        test::FakeDialogService dialogs;
        ConexaoDaJanela janela(conexao);
        const ErrorFacts f = describeException(r.excecao);
        EXPECT_TRUE(f.connectionLost) << f.message.toStdString();
        TfrmAppException().AppException(nullptr, r.excecao);
        ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(
            dialogs.texts()[0].startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Falha de "
                                                         "conexão: ")))
            << dialogs.texts()[0].toStdString();
        for (const char *ingles : {"connection", "Error", "network", "shutdown"})
            EXPECT_FALSE(dialogs.texts()[0].contains(QLatin1String(ingles)))
                << dialogs.texts()[0].toStdString();
        EXPECT_TRUE(conexao.Connected());
    }

    // The run repeated on the reopened connection writes both files whole, and nothing incomplete
    // is left beside them.
    const test::SincRunResult again = test::executaSinc(pedido(), conexao);
    EXPECT_TRUE(again.erroInesperado.isEmpty()) << again.erroInesperado.toStdString();
    EXPECT_TRUE(again.mensagens.contains(QStringLiteral("Arquivos Gerados Com Sucesso!")))
        << again.mensagens.join(u'|').toStdString();
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("empenho.xml"), QStringLiteral("liquidacao.xml")}));
    const QByteArray inteiro = sinctest::readAll(QDir(outDir).filePath(arquivos().value(1)));
    EXPECT_TRUE(inteiro.contains("<codigo>1</codigo>") && inteiro.contains("<codigo>2</codigo>"))
        << inteiro.toStdString();
}

namespace {

// The generator window of 2025 over the server's database, its run waiting for a row of DESDIS that
// another station holds, with the lock timeout far longer than the test may take.
class SincNaJanelaNoServidor : public SincNoServidor {
protected:
    void SetUp() override {
        SincNoServidor::SetUp();
        if (HasFatalFailure())
            return;
        db::setLockTimeout(30);
        forms::InstalaEsperaDeBloqueio();
    }
    void TearDown() override {
        ui::removeLockWaitScreen();
        if (form)
            form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SincNoServidor::TearDown();
    }
    void abreJanela() {
        SincServices services;
        services.exercicio = [] { return QStringLiteral("2025"); };
        services.conexao = [this] { return &conexao; };
        services.hoje = [] { return QDate(2025, 3, 1); };
        form = CriaFrmGeraArquivoTXT_2025(nullptr, services);
        form->show();
        form->findChild<QLineEdit *>(QStringLiteral("edCaminho"))->setText(outDir);
        form->findChild<QLineEdit *>(QStringLiteral("edEmpresa"))->setText(QStringLiteral("7"));
        form->findChild<QCheckBox *>(QStringLiteral("chConsolidado"))->setChecked(false);
        auto *combo = form->findChild<QComboBox *>(QStringLiteral("cboMesSAGRES"));
        combo->setCurrentIndex(0);
        Q_EMIT combo->activated(0);
        form->findChild<QPushButton *>(QStringLiteral("BtnDesmarcar"))->click();
        form->findChild<QCheckBox *>(QStringLiteral("Ch9"))->setChecked(true); // 11. Empenho
    }
    // Clicks "Gerar Arquivos"; `durante` runs once the run has waited a second for the row.
    qint64 gera(const std::function<void()> &durante) {
        QElapsedTimer relogio;
        relogio.start();
        QTimer quando;
        quando.setSingleShot(true);
        if (durante) {
            QObject::connect(&quando, &QTimer::timeout, form.data(), durante);
            quando.start(1000);
        }
        form->findChild<QPushButton *>(QStringLiteral("btnGeraArq"))->click();
        return relogio.elapsed();
    }

    test::FakeDialogService fake;
    QPointer<TfrmGeraArquivoTXT> form;
};

} // namespace

// "Cancelar" of the window stops the run while its first-bimester update waits for the other
// station's row, at once, not at the end of the lock timeout: the run ends as a cancel ends it (no
// file, no success, the dates untouched), and the run repeated once the other station is done
// succeeds. A request to end the program during the wait stops the run the same way, silently.
TEST_F(SincNaJanelaNoServidor, CancelarAndARequestToEndStopARunWaitingForARowAnotherStationHolds) {
    for (const bool fim : {false, true}) {
        SCOPED_TRACE(fim ? "request to end the program" : "Cancelar");
        struct Esquece { // the request must not outlive the case, whatever its outcome
            ~Esquece() {
                forms::ExecucaoEmAndamento::instancia().esqueceFimParaTestes();
                QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
            }
        } esquece;
        QDir(outDir).removeRecursively();
        QDir().mkpath(outDir);
        fake.shown.clear();
        abreJanela();
        db::Attachment outra = db::Attachment::attach(estacao());
        auto segura = std::make_unique<db::Transaction>(outra, db::Transaction::Mode::ReadWrite);
        db::Statement st(*segura, QStringLiteral("update DESDIS set DT_INSERIR = DATE '2024-12-31' where FICHA = 1"));
        st.execute();

        const qint64 levou = gera([&] {
            if (fim)
                forms::ExecucaoEmAndamento::instancia().pedeFim();
            else
                form->findChild<QPushButton *>(QStringLiteral("BitParar"))->click();
        });
        EXPECT_LT(levou, 6000) << "the run waited for the other station past the stop";
        EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(u' ').toStdString();
        EXPECT_EQ(fake.texts(), fim ? QStringList{} : QStringList{QStringLiteral("Operação Cancelada!!")})
            << fake.texts().join(u'|').toStdString();
        EXPECT_EQ(dataInserir("DESDIS"), QStringLiteral("2024-05-01"));
        EXPECT_EQ(dataInserir("DESCON"), QStringLiteral("2024-05-01"));
        EXPECT_TRUE(form->findChild<QPushButton *>(QStringLiteral("btnGeraArq"))->isEnabled());
        EXPECT_EQ(forms::fimPedido(), fim);
        forms::ExecucaoEmAndamento::instancia().esqueceFimParaTestes();
        QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall); // the end the request posted

        // The other station is done: the run repeated dates the registrations and writes its file.
        segura->commit();
        segura.reset();
        fake.shown.clear();
        gera({});
        EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")})
            << fake.texts().join(u'|').toStdString();
        EXPECT_EQ(arquivos().size(), 1) << arquivos().join(u' ').toStdString();
        EXPECT_EQ(dataInserir("DESDIS"), QStringLiteral("2025-01-01"));

        // For the next case: the dates as the seed has them.
        db::Attachment a = db::Attachment::attach(estacao());
        db::Transaction tr(a);
        for (const char *t : {"DESDIS", "DESCON", "CONPLA_QUVA"})
            db::Statement(tr, QStringLiteral("update %1 set DT_INSERIR = DATE '2024-05-01'").arg(QLatin1String(t)))
                .execute();
        tr.commit();
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The network between the station and the server stalls while the file is being written, between two
// of its records (a Wi-Fi or VPN drop: nothing arrives any more and nothing says so). The window's
// "Cancelar", and a termination request, each end the run within a few seconds: no success claimed,
// the file never under the court's name (only its incomplete one, holding the record written before
// the stall), the window's own words after "Cancelar" and no box at all on the way out. The run
// repeated once the network is back writes the file whole, on the connection the stop cut opened
// again.
TEST_F(SincNaJanelaNoServidor,
       ARunOnAStalledNetworkEndsByCancelarOrATerminationRequestWithItsFileNeverHalfNamed) {
    enum class Parada { Cancelar, PedidoDeFim };
    for (const Parada parada : {Parada::Cancelar, Parada::PedidoDeFim}) {
        SCOPED_TRACE(parada == Parada::Cancelar ? "the window's Cancelar" : "a termination request");
        struct Esquece {
            ~Esquece() {
                forms::ExecucaoEmAndamento::instancia().esqueceFimParaTestes();
                QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
                db::endTerminationForTests();
                ui::setExceptionHandler({});
            }
        } esquece;
        test::TcpRelay rede(server->port());
        ASSERT_TRUE(rede.listening()) << rede.why().toStdString();
        conexao.Close();
        conexao.Params().database = rede.host() + u':' + db->path();
        ConexaoDaJanela principal(conexao);
        InstalaAppException();
        if (parada == Parada::PedidoDeFim)
            ui::quitOnTerminationSignals([] { forms::ExecucaoEmAndamento::instancia().pedeFim(); },
                                         [] { db::beginTermination(); });
        QDir(outDir).removeRecursively();
        QDir().mkpath(outDir);
        fake.shown.clear();
        abreJanela();

        bool parou = false;
        antesDoRegistro = [&](const QString &, int registro) {
            if (parou || registro != 1)
                return;
            parou = true;
            rede.setMode(test::TcpRelay::Mode::Stall);
            QTimer::singleShot(1500, form.data(), [&] {
                if (parada == Parada::Cancelar)
                    form->findChild<QPushButton *>(QStringLiteral("BitParar"))->click();
                else
                    std::thread([] { ui::deliverTerminationRequest(); }).detach();
            });
        };
        const qint64 levou = gera({});
        antesDoRegistro = {};
        ASSERT_TRUE(parou);
        EXPECT_LT(levou, 6500) << "the run waited for the stalled network past the stop";
        EXPECT_EQ(nomes(), QStringList{QStringLiteral("empenho.xml.incompleto")});
        const QByteArray cortado = sinctest::readAll(QDir(outDir).filePath(arquivos().value(0)));
        EXPECT_TRUE(cortado.contains("<codigo>1</codigo>")) << cortado.toStdString();
        EXPECT_FALSE(cortado.contains("<codigo>2</codigo>")) << cortado.toStdString();
        EXPECT_FALSE(fake.texts().contains(QStringLiteral("Arquivos Gerados Com Sucesso!")));
        if (parada == Parada::PedidoDeFim) {
            EXPECT_TRUE(fake.texts().isEmpty()) << fake.texts().join(u'|').toStdString();
            break;
        }
        EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Operação Cancelada!!")})
            << fake.texts().join(u'|').toStdString();
        EXPECT_TRUE(form->findChild<QPushButton *>(QStringLiteral("btnGeraArq"))->isEnabled());

        // The network is back: the run repeated writes the file whole, nothing incomplete beside it.
        rede.setMode(test::TcpRelay::Mode::Pass);
        fake.shown.clear();
        gera({});
        EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")})
            << fake.texts().join(u'|').toStdString();
        EXPECT_EQ(nomes(), QStringList{QStringLiteral("empenho.xml")});
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
