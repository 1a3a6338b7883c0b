/*
 * Follows an error through the application's exception handler, from its arrival to the box shown
 * and what is done to the main connection. Most tests give a TfrmAppException either ready
 * ErrorFacts or an exception_ptr, then read the boxes caught by a FakeDialogService and the calls
 * counted by a fake connection. The last tests cover the support contact and the ways the handler
 * gets installed. Handler, program folder, contact source and module registry outlive a single
 * test, so the tests that set them clear them at the end.
 */
#include "core/modules/Startup.h"
#include "core/errors/TrataErros.h"
#include "core/errors/uAppException.h"

#include "platform/data/DataErrors.h"
#include "platform/db/DatabaseError.h"
#include "platform/sys/Errors.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Application.h"
#include "support/FakeDialogService.h"

#include <gtest/gtest.h>

#include <ibase.h>

#include <QTemporaryDir>

#include <stdexcept>

namespace {

// Stands in for the main connection with fixed parameters and counts reopen() and close(), so a
// test can tell which recovery the handler chose.
class FakeMainConnection final : public MainConnection {
public:
    QString server() const override { return QStringLiteral("srv"); }
    // The folder repeats the user name in lower case while userName() gives it in upper case, so
    // masking it in the path must ignore case.
    QString database() const override { return QStringLiteral("/dados/zrvquva8/ARQ2025/QUVA2025.FDB"); }
    QString userName() const override { return QStringLiteral("ZRVQUVA8"); }
    QString password() const override { return QStringLiteral("s3gr3d0"); }
    void reopen() override {
        // Counted before the throw, so an attempt that fails is still seen as one attempt.
        ++reopened;
        if (failReopen)
            throw vesko::Error(QStringLiteral("unable to complete network request to host \"srv\""));
    }
    void close() override { ++closed; }
    int reopened = 0, closed = 0;
    bool failReopen = false;
};

// Ties the registration to a scope. Declared after the connection, it is destroyed first, so the
// main connection is reset to null before the object it pointed to goes away, also when an ASSERT
// leaves the test early.
struct Registered {
    explicit Registered(MainConnection *c) { setMainConnection(c); }
    ~Registered() { setMainConnection(nullptr); }
};

const QString kUnable = QStringLiteral("Unable to complete network request to host \"srv\".");

TEST(AppException, ShortFormOnlyReopensTheConnection) {
    vesko::test::FakeDialogService fake;
    FakeMainConnection connection;
    Registered r(&connection);
    TfrmAppException holder;
    // Kind DatabaseAccess leads to the short form: one box, then the reopening. The same message
    // under OtherDatabase adds a second box with the connection parameters.
    holder.AppException(nullptr, ErrorFacts{ErrorFacts::Kind::DatabaseAccess, {}, kUnable, 0});
    // Comparing the whole list also proves that no second box appeared. The message follows the
    // heading with no separator.
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + kUnable});
    EXPECT_EQ(fake.shown[0].message.kind, vesko::ui::MessageKind::MessageBox);
    EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(connection.reopened, 1);
}

TEST(AppException, LongFormShowsMaskedParametersThenReopens) {
    vesko::test::FakeDialogService fake;
    FakeMainConnection connection;
    Registered r(&connection);
    TfrmAppException holder;
    holder.AppException(nullptr, ErrorFacts{ErrorFacts::Kind::OtherDatabase, {}, kUnable, 0});
    // ASSERT rather than EXPECT, because the next check reads index 1 and must not run on a
    // shorter list.
    ASSERT_EQ(fake.texts().size(), 2);
    EXPECT_EQ(fake.texts()[1],
              QStringLiteral("Database=/dados/***********/ARQ2025/QUVA2025.FDB\rServer=srv"));
    // Covers both boxes, since the password or the user name could slip into either one.
    for (const QString &t : fake.texts()) {
        EXPECT_FALSE(t.contains(QStringLiteral("s3gr3d0")));
        EXPECT_FALSE(t.contains(QStringLiteral("zrvquva8"), Qt::CaseInsensitive));
    }
    EXPECT_EQ(connection.reopened, 1);
}

TEST(AppException, FailedReopenIsReportedOnceWithoutAnotherAttempt) {
    vesko::test::FakeDialogService fake;
    FakeMainConnection connection;
    connection.failReopen = true;
    Registered r(&connection);
    TfrmAppException holder;
    // reopen() throws while the handler is already dealing with a lost connection. That second
    // failure gets its own box under the same heading, but starts no new attempt, so the count
    // stays at 1 instead of looping.
    holder.AppException(nullptr, ErrorFacts{ErrorFacts::Kind::DatabaseAccess, {}, kUnable, 0});
    EXPECT_EQ(connection.reopened, 1);
    ASSERT_EQ(fake.texts().size(), 2);
    EXPECT_TRUE(fake.texts()[1].startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable")));
}

// A connection lost by itself (a server restarted) is opened again at once; one the user cut by
// stopping a call the server did not answer is only closed: opened again now it would hold the user on
// the network they just stopped waiting for. The next operation opens it.
TEST(AppException, AConnectionTheUserCutIsClosedForTheNextOperationNotReopened) {
    // Both errors carry isc_net_read_err, which marks the connection as lost; the extra
    // isc_cancelled in the second is what tells a cut by the user from a loss.
    const vesko::db::DatabaseError perdida(QStringLiteral("Error reading data from the connection."),
                                           {isc_net_read_err}, -902, QString());
    const vesko::db::DatabaseError cortada(
        QStringLiteral("operation was cancelled\n-Error reading data from the connection."),
        {isc_cancelled, isc_net_read_err}, -902, QString());
    for (const bool peloUsuario : {false, true}) {
        SCOPED_TRACE(peloUsuario ? "cut by the user's stop" : "lost by itself");
        // The dialogs and the connection are made anew in each pass, so the counts start from zero
        // for both cases.
        vesko::test::FakeDialogService fake;
        FakeMainConnection connection;
        Registered r(&connection);
        TfrmAppException holder;
        holder.AppException(nullptr, std::make_exception_ptr(peloUsuario ? cortada : perdida));
        ASSERT_EQ(fake.texts().size(), 1) << fake.texts().join(u'|').toStdString();
        EXPECT_TRUE(fake.texts()[0].startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));
        EXPECT_EQ(connection.reopened, peloUsuario ? 0 : 1);
        EXPECT_EQ(connection.closed, peloUsuario ? 1 : 0);
    }
}

// OtherDatabase with this message gives two boxes when a connection is registered. With none there
// are no parameters to show and nothing to reopen, so one box is left.
TEST(AppException, WithoutTheMainConnectionOnlyTheBoxIsShown) {
    vesko::test::FakeDialogService fake;
    TfrmAppException holder;
    holder.AppException(nullptr, ErrorFacts{ErrorFacts::Kind::OtherDatabase, {}, kUnable, 0});
    EXPECT_EQ(fake.texts().size(), 1);
}

TEST(AppException, ExceptionTypesMeetTheirSteps) {
    // One fake collects the boxes of all the calls below, so the indexes follow the order of the
    // calls: 0 conversion, 1 vesko::Error, 2 runtime_error, 3 the int, 4 the database error, 5 the
    // dataset error. Seven calls give six boxes because AbortError adds none; a call put in
    // between shifts the indexes.
    vesko::test::FakeDialogService fake;
    TfrmAppException holder;
    holder.AppException(nullptr,
                        std::make_exception_ptr(vesko::ConversionError(QStringLiteral("'20x5' inválido"))));
    holder.AppException(nullptr,
                        std::make_exception_ptr(vesko::Error(QStringLiteral("Não é possível criar"))));
    // A plain standard exception still reaches the structure-error box, checked through shown[2],
    // so the handler does not depend on the platform's own error types.
    holder.AppException(nullptr, std::make_exception_ptr(std::runtime_error("Table unknown\nXYZ")));
    // An int carries no message, which is why the text at index 3 ends right after "Erro:".
    holder.AppException(nullptr, std::make_exception_ptr(42));
    // A database error whose first code is in the client-code table, and whose message no database rule
    // knows, gets the table's text.
    const QString unique =
        QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_SENHA\" on table \"SENHA\"");
    holder.AppException(nullptr, std::make_exception_ptr(vesko::db::DatabaseError(unique, {335544665}, -803,
                                                                                  QStringLiteral("23000"))));
    // A dataset error in the platform's words goes to the other-database rules; a silent abort shows nothing.
    holder.AppException(nullptr,
                        std::make_exception_ptr(vesko::data::DatasetError(QStringLiteral("Key violation"))));
    holder.AppException(nullptr, std::make_exception_ptr(vesko::data::AbortError()));
    ASSERT_EQ(fake.texts().size(), 6);
    EXPECT_EQ(fake.texts()[4], QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
    EXPECT_EQ(fake.texts()[5], QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
    EXPECT_TRUE(fake.texts()[0].startsWith(QStringLiteral("Data ou Número Inválido.")));
    EXPECT_TRUE(fake.texts()[0].endsWith(QStringLiteral("'20x5' inválido")));
    EXPECT_EQ(fake.texts()[1], QStringLiteral("O seguinte erro ocorreu...\rErro:Não é possível criar"));
    EXPECT_EQ(fake.shown[2].message.caption, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_EQ(fake.texts()[3], QStringLiteral("O seguinte erro ocorreu...\rErro:"));
}

// The support contact is the installation's setting in QUVA.INI; without it the text just ends.
TEST(AppException, SupportContactComesFromTheInstallationSettings) {
    QTemporaryDir dir;
    vesko::paths::setExecutableFolderForTests(dir.path());
    // Each call raises the same error with a new fake and a new holder, so value(0) is the box of
    // that call, and a contact changed in between must show. With no box, value(0) gives an empty
    // string and the check fails without reading past the list.
    const auto corruption = [] {
        vesko::test::FakeDialogService fake;
        TfrmAppException holder;
        holder.AppException(nullptr, ErrorFacts{ErrorFacts::Kind::ClientCode, {}, {}, 335544404});
        return fake.texts().value(0);
    };
    EXPECT_TRUE(corruption().endsWith(QStringLiteral("Anote o módulo que está operando e contate ")));
    vesko::IniFile(dir.filePath(QStringLiteral("QUVA.INI")))
        .writeString(QStringLiteral("QUVA"), QStringLiteral("CONTATO_SUPORTE"),
                     QStringLiteral("a Central de Suporte"));
    EXPECT_TRUE(corruption().endsWith(QStringLiteral("e contate a Central de Suporte")));
    // QUVA.INI still holds its contact here, so this also shows that a source function takes
    // precedence over the setting.
    setSupportContactSource([] { return QStringLiteral("o suporte"); });
    EXPECT_TRUE(corruption().endsWith(QStringLiteral("e contate o suporte")));
    setSupportContactSource({});
    vesko::paths::setExecutableFolderForTests({});
}

// Locating the configuration file installs the handler.
TEST(AppException, RetornaCaminhoIniInstallsTheHandler) {
    QTemporaryDir dir;
    vesko::paths::setExecutableFolderForTests(dir.path());
    vesko::ui::setExceptionHandler({});
    // Binds no handler by itself, as the next check shows; the handler appears only when
    // RetornaCaminhoIni is called.
    LigaAppException();
    EXPECT_FALSE(vesko::ui::hasExceptionHandler());
    RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false);
    EXPECT_TRUE(vesko::ui::hasExceptionHandler());
    vesko::test::FakeDialogService fake;
    vesko::ui::handleException(nullptr, std::make_exception_ptr(vesko::ConversionError(QStringLiteral("x"))));
    EXPECT_EQ(fake.texts().size(), 1);
    // The installer is cleared along with the handler; left in place, a later RetornaCaminhoIni
    // could bind the handler again in another test.
    setGlobalExceptionHandlerInstaller({});
    vesko::ui::setExceptionHandler({});
    vesko::paths::setExecutableFolderForTests({});
}

// The installation binds the application's exception event; the start-up sequence's own instance
// takes over at the next binding, and a failing creation does not stop the sequence.
TEST(AppException, InstalledThroughTheApplicationEventAndTheStartupSequence) {
    vesko::test::FakeDialogService fake;
    InstalaAppException();
    ASSERT_TRUE(frmAppException);
    // A QPointer turns null when its object is destroyed, so it can show later that the first
    // instance is still alive after frmAppException has moved to another.
    const QPointer<TfrmAppException> first = frmAppException;
    vesko::ui::handleException(nullptr, std::make_exception_ptr(vesko::Error(QStringLiteral("um"))));
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("O seguinte erro ocorreu...\rErro:um")});

    QStringList order;
    // Empties the registry so that only the three modules registered below take part and the exact
    // lists can be compared.
    vesko::startup::unregisterAllModules();
    vesko::startup::registerModule(QStringLiteral("TDmFD"), [&] { order << QStringLiteral("TDmFD"); });
    RegistraAppException();
    vesko::startup::registerModule(QStringLiteral("TDM"), [&] {
        order << QStringLiteral("TDM");
        // Thrown after the name is noted, so "TDM" stands in order, as a creation that was tried,
        // but not in created, which lists those that succeeded.
        throw vesko::Error(QStringLiteral("dois"));
    });
    // ReportaErroInicio receives the failure of TDM and shows it as the "dois" box; the sequence
    // then goes on to the remaining modules.
    const QStringList created = vesko::startup::createModules(&ReportaErroInicio);
    // The registered functions hold a reference to the local order, so they must leave the
    // registry before this test returns.
    vesko::startup::unregisterAllModules();
    // TDmFD was registered first yet runs after TDM: the creation does not follow the order of
    // registration.
    EXPECT_EQ(order, (QStringList{QStringLiteral("TDM"), QStringLiteral("TDmFD")}));
    EXPECT_EQ(created, (QStringList{QStringLiteral("TfrmAppException"), QStringLiteral("TDmFD")}));
    EXPECT_EQ(fake.texts().last(), QStringLiteral("O seguinte erro ocorreu...\rErro:dois"));
    ASSERT_TRUE(frmAppException);
    EXPECT_NE(frmAppException.data(), first.data());

    InstalaAppException(); // binds the sequence's instance; the first one is not created again
    EXPECT_TRUE(first);
    vesko::ui::handleException(nullptr, std::make_exception_ptr(vesko::Error(QStringLiteral("três"))));
    EXPECT_EQ(fake.texts().last(), QStringLiteral("O seguinte erro ocorreu...\rErro:três"));
    vesko::ui::setExceptionHandler({});
}

} // namespace
