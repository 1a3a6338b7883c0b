// The global handler's first steps on real failures of the embedded engine and of a server.
#include "core/errors/ErrorAdapters.h"
#include "core/errors/DatabaseCauses.h"

#include "platform/db/Attachment.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"
#include "support/TestServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// The error a real call raised.
template <typename F> db::DatabaseError falha(F &&f) {
    // Only DatabaseError is caught, so an exception of another type passes through to the test
    // framework. The error is returned by value because the caught reference ends with the
    // handler.
    try {
        f();
    } catch (const db::DatabaseError &e) {
        return e;
    }
    // A fatal ASSERT cannot be used in a function that returns an object. The failure is recorded
    // here and an empty error with code 0 lets the caller run on.
    ADD_FAILURE() << "no database error";
    return db::DatabaseError(QString(), {}, 0, QString());
}

// Runs the two steps in order: describeError turns the error into facts, then decide picks the
// outcome from them. A caller that passes `facts` gets a copy, so it can check the sorting apart
// from the decision.
HandlerDecision decisao(const db::DatabaseError &e, ErrorFacts *facts = nullptr) {
    const ErrorFacts f = describeError(e);
    if (facts)
        *facts = f;
    return ErrorRules::decide(f, {});
}

} // namespace

TEST(ErrorAdapters, RealDatabaseFailuresMeetTheCodeTableOrTheDatabaseRules) {
    QTemporaryDir tmp;
    // A database path that does not exist: an I/O error, which the table does not list: its cause.
    db::ConnectionSettings semArquivo;
    // Only the temporary folder itself exists. Nothing creates nao/existe below it, so the
    // expected cause is the missing folder.
    semArquivo.database = tmp.filePath(QStringLiteral("nao/existe/QUVA2025.FDB"));
    const db::DatabaseError io = falha([&] { db::Attachment::attach(semArquivo); });
    ErrorFacts f;
    HandlerDecision d = decisao(io, &f);
    EXPECT_EQ(f.kind, ErrorFacts::Kind::DatabaseAccess);
    ASSERT_TRUE(d.box);
    EXPECT_EQ(d.box->text, databaseCause(io));
    EXPECT_TRUE(d.box->text.contains(QStringLiteral("a pasta não existe"))) << d.box->text.toStdString();

    // A server that cannot be reached: the connection-failure rule knows it and reopens.
    db::ConnectionSettings semServidor;
    // Firebird's host/port:path form, with port 1 on the local machine, where no server is
    // expected to answer.
    semServidor.database = QStringLiteral("127.0.0.1/1:/dados/QUVA2025.FDB");
    semServidor.user = QStringLiteral("ZRVQUVA8");
    const db::DatabaseError rede = falha([&] { db::Attachment::attach(semServidor); });
    d = decisao(rede, &f);
    EXPECT_EQ(f.kind, ErrorFacts::Kind::DatabaseAccess) << rede.message().toStdString();
    EXPECT_EQ(d.recovery, ConnectionRecovery::Reopen);

    // A second row with the same key: the table's text for 335544665.
    test::TestDatabase banco(test::TestDatabase::Empty,
                             "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);"
                             "INSERT INTO T VALUES (1);");
    // The table already holds key 1, so the second insert of 1 must fail. While the exception
    // leaves the lambda, the statement, transaction and attachment are destroyed in that order.
    const db::DatabaseError chave = falha([&] {
        db::Attachment a = db::Attachment::attach(banco.settings());
        db::Transaction tr(a, db::Transaction::Mode::ReadWrite);
        db::Statement st(tr, "INSERT INTO T VALUES (1)");
        st.execute();
    });
    d = decisao(chave, &f);
    EXPECT_EQ(f.kind, ErrorFacts::Kind::ClientCode);
    EXPECT_EQ(f.clientCode, 335544665);
    ASSERT_TRUE(d.box);
    EXPECT_EQ(d.box->text, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
}

TEST(ErrorAdapters, ARefusedLoginGetsTheAccessText) {
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    test::TestDatabase banco(test::TestDatabase::Empty);
    banco.detach();
    db::ConnectionSettings s;
    s.database = server->database(banco.path());
    s.user = server->user();
    // The user and the database path come from the running server and only the password is wrong,
    // so the failure is a refused login.
    s.password = QStringLiteral("senha-errada");
    const db::DatabaseError login = falha([&] { db::Attachment::attach(s); });
    ErrorFacts f;
    const HandlerDecision d = decisao(login, &f);
    EXPECT_EQ(f.kind, ErrorFacts::Kind::ClientCode);
    EXPECT_EQ(f.clientCode, 335544472);
    ASSERT_TRUE(d.box);
    // The fixed text comes first and the cause of this same error follows directly.
    EXPECT_EQ(d.box->text, QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o "
                                          "Administrador") +
                               databaseCause(login));
    // The search is case-sensitive: it looks for the lowercase English word, which must not reach
    // the box.
    EXPECT_FALSE(d.box->text.contains(QLatin1String("password"))) << d.box->text.toStdString();
}
