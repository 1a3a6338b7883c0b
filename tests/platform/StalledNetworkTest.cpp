// The database calls of a server's connection when the network between the station and the server
// stalls without a reset (a Wi-Fi, VPN or switch drop), and when the server's address accepts the
// connection and never answers: every call can be stopped from another thread ("Cancelar", a request
// to end the program) and ends within a few seconds, cancelled; the server, and a new connection to
// it, are fine afterwards. The link is a relay on the loopback that the test stalls.
#include "support/QtPrinters.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"
#include "support/TestServer.h"

#include "platform/db/Attachment.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/LockWaitScreen.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using namespace vesko;

namespace {

// A station on the test server through a relay: a table of rows wide enough that the client cannot
// hold them all before they are read, with a text BLOB on each.
class RedeParada : public ::testing::Test {
protected:
    void SetUp() override {
        server = test::TestServer::instance();
        ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
        relay = std::make_unique<test::TcpRelay>(server->port());
        ASSERT_TRUE(relay->listening()) << relay->why().toStdString();
        db.emplace(test::TestDatabase::Empty,
                   "CREATE TABLE LINHA (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(400), NOTA BLOB SUB_TYPE TEXT);"
                   "SET TERM ^ ;"
                   "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
                   "INSERT INTO LINHA VALUES (:I, LPAD(:I, 400, '*'), 'nota ' || :I); I = I + 1; END END^"
                   "SET TERM ; ^"
                   "GRANT ALL ON LINHA TO PUBLIC;");
        db->detach();
        settings.database = relay->host() + u':' + db->path();
        settings.user = server->user();
        settings.password = server->password();
    }
    void TearDown() override {
        ui::removeLockWaitScreen();
        db::endTerminationForTests();
        db::setConnectTimeout(db::kDefaultConnectTimeout);
    }

    // The server itself still answers a new connection (not through the relay).
    void serverStillAnswers() {
        db::ConnectionSettings direto = settings;
        direto.database = server->database(db->path());
        db::Attachment a = db::Attachment::attach(direto);
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, "SELECT COUNT(*) FROM LINHA");
        st.execute();
        ASSERT_TRUE(st.fetch());
        EXPECT_EQ(st.value(0).toInt64(), 3000);
    }

    test::TestServer *server = nullptr;
    std::unique_ptr<test::TcpRelay> relay;
    std::optional<test::TestDatabase> db;
    db::ConnectionSettings settings;
};

// Runs `call` and answers how long it took to fail, and with what; a call that succeeds fails the test.
std::optional<db::DatabaseError> falha(const std::function<void()> &call, qint64 &ms) {
    QElapsedTimer relogio;
    relogio.start();
    try {
        call();
    } catch (const db::DatabaseError &e) {
        ms = relogio.elapsed();
        return e;
    }
    ms = relogio.elapsed();
    return std::nullopt;
}

// Reads the cursor to its end.
void leTudo(db::Statement &st) {
    while (st.fetch()) {
    }
}

} // namespace

// Each kind of call a window makes, stalled on the network and stopped from another thread 300 ms
// later (as the signal thread and the wait box stop it): it ends within three seconds, cancelled and
// with its connection cut, and a new connection works.
TEST_F(RedeParada, EachCallOfAStalledLinkEndsSoonAfterAStopFromAnotherThread) {
    struct Caso {
        const char *nome;
        // Prepares the station up to the call, then stalls the link and answers the call.
        std::function<std::function<void()>(db::Attachment &, std::unique_ptr<db::Transaction> &,
                                            std::unique_ptr<db::Statement> &)>
            ate;
    };
    const auto para = [this] { relay->setMode(test::TcpRelay::Mode::Stall); };
    const Caso casos[] = {
        {"the rows of a read after the first",
         [&](db::Attachment &a, auto &tr, auto &st) -> std::function<void()> {
             tr = std::make_unique<db::Transaction>(a, db::Transaction::Mode::ReadOnly);
             st = std::make_unique<db::Statement>(*tr, "SELECT ID, TEXTO FROM LINHA ORDER BY ID");
             st->execute();
             EXPECT_TRUE(st->fetch());
             para();
             return [&st] { leTudo(*st); };
         }},
        {"a transaction's start",
         [&](db::Attachment &a, auto &tr, auto &) -> std::function<void()> {
             para();
             return [&a, &tr] { tr = std::make_unique<db::Transaction>(a); };
         }},
        {"a statement's preparation",
         [&](db::Attachment &a, auto &tr, auto &st) -> std::function<void()> {
             tr = std::make_unique<db::Transaction>(a);
             para();
             return [&tr, &st] { st = std::make_unique<db::Statement>(*tr, "UPDATE LINHA SET TEXTO = 'x' WHERE ID = 1"); };
         }},
        {"a write",
         [&](db::Attachment &a, auto &tr, auto &st) -> std::function<void()> {
             tr = std::make_unique<db::Transaction>(a);
             st = std::make_unique<db::Statement>(*tr, "UPDATE LINHA SET TEXTO = 'x' WHERE ID = 1");
             para();
             return [&st] { st->execute(); };
         }},
        {"a commit",
         [&](db::Attachment &a, auto &tr, auto &) -> std::function<void()> {
             tr = std::make_unique<db::Transaction>(a);
             db::Statement(*tr, "UPDATE LINHA SET TEXTO = 'x' WHERE ID = 2").execute();
             para();
             return [&tr] { tr->commit(); };
         }},
        {"a BLOB's reading",
         [&](db::Attachment &a, auto &tr, auto &st) -> std::function<void()> {
             tr = std::make_unique<db::Transaction>(a, db::Transaction::Mode::ReadOnly);
             st = std::make_unique<db::Statement>(*tr, "SELECT NOTA FROM LINHA WHERE ID = 7");
             st->execute();
             EXPECT_TRUE(st->fetch());
             para();
             return [&st] { (void)st->value(0); };
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        relay->setMode(test::TcpRelay::Mode::Pass);
        db::Attachment a = db::Attachment::attach(settings);
        std::unique_ptr<db::Transaction> tr;
        std::unique_ptr<db::Statement> st;
        const std::function<void()> chamada = c.ate(a, tr, st);
        std::thread parada([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            db::cancelWaitingStatements();
        });
        qint64 ms = 0;
        const std::optional<db::DatabaseError> e = falha(chamada, ms);
        parada.join();
        ASSERT_TRUE(e) << "the call ended without an error";
        EXPECT_TRUE(db::isCancelled(*e)) << e->message().toStdString();
        EXPECT_TRUE(e->isConnectionLost()) << e->message().toStdString();
        EXPECT_LT(ms, 3000);
        st.reset();
        tr.reset();
    }
    relay->setMode(test::TcpRelay::Mode::Pass);
    serverStillAnswers();
}

// A request to end the program: a stalled call ends within three seconds without anyone stopping
// it, and every other connection to a server is cut with it, so that closing them does not stall.
TEST_F(RedeParada, ARequestToEndBoundsTheCallsOfAStalledLink) {
    db::Attachment leitura = db::Attachment::attach(settings);
    db::Attachment outra = db::Attachment::attach(settings);
    db::Transaction tr(leitura, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "SELECT ID, TEXTO FROM LINHA ORDER BY ID");
    st.execute();
    ASSERT_TRUE(st.fetch());
    relay->setMode(test::TcpRelay::Mode::Stall);
    db::beginTermination();
    qint64 ms = 0;
    const std::optional<db::DatabaseError> e = falha([&] { leTudo(st); }, ms);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isConnectionLost()) << e->message().toStdString();
    EXPECT_LT(ms, 3500);
    // The other connection was cut too: its next call fails at once instead of stalling.
    const std::optional<db::DatabaseError> f =
        falha([&] { db::Transaction(outra, db::Transaction::Mode::ReadOnly); }, ms);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isConnectionLost()) << f->message().toStdString();
    EXPECT_LT(ms, 500);
    relay->setMode(test::TcpRelay::Mode::Pass);
    serverStillAnswers();
}

// What nobody waits for any more (the closing of a connection, a transaction a window leaves behind as
// it goes, the program's own end) on a link that stalls: each ends on its own within a few seconds,
// nobody asking, instead of holding the window or the program's end until the socket dies.
TEST_F(RedeParada, AClosingOnAStalledLinkEndsOnItsOwnWithinSeconds) {
    struct Caso {
        const char *nome;
        // Prepares the station, stalls the link and answers the closing (run on a thread of its own).
        std::function<std::function<void()>(std::unique_ptr<db::Attachment> &,
                                            std::unique_ptr<db::Transaction> &)>
            ate;
    };
    const auto para = [this] { relay->setMode(test::TcpRelay::Mode::Stall); };
    const Caso casos[] = {
        {"a connection closed",
         [&](auto &a, auto &) -> std::function<void()> {
             para();
             return [&a] {
                 try {
                     a->detach();
                 } catch (const db::DatabaseError &) {
                     // cut: the server ends it on its side
                 }
             };
         }},
        {"a connection that goes away",
         [&](auto &a, auto &) -> std::function<void()> {
             para();
             return [&a] { a.reset(); };
         }},
        {"a transaction with a write that goes away",
         [&](auto &a, auto &tr) -> std::function<void()> {
             tr = std::make_unique<db::Transaction>(*a);
             db::Statement(*tr, "UPDATE LINHA SET TEXTO = 'perdido' WHERE ID = 3").execute();
             para();
             return [&tr] { tr.reset(); };
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        relay->setMode(test::TcpRelay::Mode::Pass);
        auto a = std::make_unique<db::Attachment>(db::Attachment::attach(settings));
        std::unique_ptr<db::Transaction> tr;
        const std::function<void()> fecha = c.ate(a, tr);
        std::mutex m;
        std::condition_variable fim;
        bool feito = false;
        QElapsedTimer relogio;
        relogio.start();
        std::thread t([&] {
            fecha();
            std::lock_guard l(m);
            feito = true;
            fim.notify_all();
        });
        {
            std::unique_lock l(m);
            fim.wait_for(l, std::chrono::seconds(6), [&] { return feito; });
        }
        const qint64 ms = relogio.elapsed();
        EXPECT_TRUE(feito) << "the closing still waited on the stalled link after six seconds";
        if (!feito)
            relay->reset(); // ends it with the link, so that the test goes on
        t.join();
        EXPECT_LT(ms, 3500);
        tr.reset();
        a.reset();
    }
    relay->setMode(test::TcpRelay::Mode::Pass);
    serverStillAnswers();
}

// An address that accepts the connection and never answers: the attachment fails after the connect
// timeout instead of the client's three minutes.
TEST_F(RedeParada, AServerThatNeverAnswersFailsAfterTheConnectTimeout) {
    relay->setMode(test::TcpRelay::Mode::Silent);
    db::setConnectTimeout(2);
    qint64 ms = 0;
    const std::optional<db::DatabaseError> e = falha([&] { db::Attachment::attach(settings); }, ms);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->hasIscCode(335544421)) << e->message().toStdString(); // isc_connect_reject
    EXPECT_GE(ms, 1500);
    EXPECT_LT(ms, 4000);
}

namespace {

// The wait box on screen, or nullptr.
QDialog *caixaDeEspera() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmEsperaBloqueio") && w->isVisible())
            return qobject_cast<QDialog *>(w);
    return nullptr;
}

// Presses the wait box's "Cancelar" as soon as it shows (at most `prazo` ms), and notes its text.
void cancelaQuandoAparecer(QString &texto, int prazo = 6000) {
    auto *relogio = new QElapsedTimer;
    relogio->start();
    auto *tick = new QTimer;
    QObject::connect(tick, &QTimer::timeout, [tick, relogio, &texto, prazo] {
        QDialog *caixa = caixaDeEspera();
        if (!caixa && relogio->elapsed() < prazo)
            return;
        if (caixa) {
            texto = caixa->findChild<QLabel *>(QStringLiteral("lblEspera"))->text();
            caixa->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        }
        tick->stop();
        tick->deleteLater();
        delete relogio;
    });
    tick->start(50);
}

} // namespace

// On the screen: a stalled read shows the wait box after a second, saying the program waits for the
// server; its "Cancelar" ends the read within three seconds. An attachment to a server that never
// answers shows the box too, and its "Cancelar" gives the window back at once: the attachment is left
// to end on its own within the connect timeout.
TEST_F(RedeParada, TheWaitBoxsCancelarEndsAStalledReadAndAnAttachmentThatGetsNoAnswer) {
    ui::installLockWaitScreen([] { return false; });
    {
        db::Attachment a = db::Attachment::attach(settings);
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, "SELECT ID, TEXTO FROM LINHA ORDER BY ID");
        st.execute();
        ASSERT_TRUE(st.fetch());
        relay->setMode(test::TcpRelay::Mode::Stall);
        QString texto;
        cancelaQuandoAparecer(texto);
        qint64 ms = 0;
        const std::optional<db::DatabaseError> e = falha([&] { leTudo(st); }, ms);
        ASSERT_TRUE(e);
        EXPECT_TRUE(db::isCancelled(*e)) << e->message().toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("servidor de banco de dados"))) << texto.toStdString();
        EXPECT_LT(ms, 4500); // a second for the box, then the stop
    }
    relay->setMode(test::TcpRelay::Mode::Silent);
    db::setConnectTimeout(3);
    QString texto;
    cancelaQuandoAparecer(texto);
    qint64 ms = 0;
    const std::optional<db::DatabaseError> e = falha([&] { db::Attachment::attach(settings); }, ms);
    ASSERT_TRUE(e);
    EXPECT_TRUE(db::isCancelled(*e));
    EXPECT_TRUE(texto.contains(QStringLiteral("Conectando"))) << texto.toStdString();
    EXPECT_LT(ms, 2000);
    EXPECT_EQ(db::callsLeftBehind(), 1);
    QElapsedTimer espera;
    espera.start();
    while (db::callsLeftBehind() > 0 && espera.elapsed() < 6000)
        QThread::msleep(50);
    EXPECT_EQ(db::callsLeftBehind(), 0) << "the attachment left behind did not end within its connect timeout";
}

// Through the screen's runner a server's rows are read ahead in batches: every row comes, in order
// and whole (a BLOB read from its batch), as read in place; a slow link changes nothing but the time.
TEST_F(RedeParada, RowsReadAheadAreTheRowsReadInPlace) {
    const auto linhas = [&] {
        QStringList l;
        db::Attachment a = db::Attachment::attach(settings);
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, "SELECT ID, TEXTO, NOTA FROM LINHA WHERE MOD(ID, 3) = 0 ORDER BY ID DESC");
        st.execute();
        while (st.fetch()) {
            const qint64 id = st.value(0).toInt64();
            l << QString::number(id) + u'|' + st.value(1).toString() +
                     (id % 150 == 0 ? u'|' + st.value(2).toString() : QString());
        }
        return l;
    };
    const QStringList noLugar = linhas();
    ASSERT_EQ(noLugar.size(), 1000);
    ui::installLockWaitScreen([] { return false; });
    relay->setDelayMs(1);
    EXPECT_EQ(linhas(), noLugar);
}
