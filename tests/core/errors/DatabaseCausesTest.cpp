// What the user reads of the database errors the program can meet: the cause is decided on the
// codes and said in Portuguese, with the window's translations loaded as the program loads them, so
// that no text the translations change can move a cause, and no English word of the server or the
// system reaches a box.
#include "core/errors/DatabaseCauses.h"
#include "core/errors/ErrorAdapters.h"
#include "core/errors/ErrorRules.h"
#include "core/errors/TrataErrosServicos.h"

#include "platform/data/DataFixtures.h"
#include "platform/data/DatasetRefusal.h"
#include "platform/db/Attachment.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/ui/Application.h"
#include "support/TestDatabase.h"
#include "support/TestServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ibase.h>
#include <optional>

using namespace vesko;

namespace {

class NoReads final : public ErrorRules::TrataErroConsultas {
public:
    QString parametroZadiva(const QString &) override { throw vesko::Error(QStringLiteral("sem leitura")); }
    ErrorRules::BloqueioBanco bloqueioBanco() override { throw vesko::Error(QStringLiteral("sem leitura")); }
};

// The Qt translations of the window, installed for one test and removed after it.
class ComTraducao : public ::testing::Test {
protected:
    void SetUp() override {
        traducao = ui::installPortugueseTranslations();
        ASSERT_TRUE(traducao) << "qt6-translations-l10n (qtbase_pt_BR) is not installed";
    }
    void TearDown() override {
        QCoreApplication::removeTranslator(traducao);
        delete traducao;
    }
    QTranslator *traducao = nullptr;
};

// Words of the server's and the system's English texts that must never reach the user.
const char *const kIngles[] = {"deadlock", "conflict", "concurrent", "Error reading", "Error writing",
                               "Unable to complete", "user name", "password", "shutdown", "File size",
                               "I/O error", "lock time-out", "No such file", "violation", "network request",
                               "Permission denied", "not a valid database", "connection"};

void semIngles(const QString &texto, const QString &mensagemDoServidor) {
    EXPECT_FALSE(texto.contains(mensagemDoServidor)) << texto.toStdString();
    for (const char *palavra : kIngles)
        EXPECT_FALSE(texto.contains(QLatin1String(palavra), Qt::CaseInsensitive))
            << palavra << " in: " << texto.toStdString();
}

struct Caso {
    const char *nome;
    std::vector<std::int64_t> codigos;
    QStringList argumentos;
    int sistema; // errno
    const char *mensagem; // as the server words it
    const char *tabela;
    const char16_t *causa; // a piece of the cause the user must read
    bool conflito, perdida;
};

} // namespace

TEST_F(ComTraducao, EveryCauseTheProgramCanMeetIsPortugueseAndDecidedOnItsCodes) {
    const QList<Caso> casos{
        {"lock conflict on a wait with an end",
         {isc_lock_timeout, isc_lock_conflict, isc_update_conflict}, {}, 0,
         "lock time-out on wait transaction\n-lock conflict on no wait transaction\n-update conflicts with "
         "concurrent update",
         "DESDIS", u"Um registro da tabela DESDIS está em uso por outra estação", true, false},
        {"deadlock", {isc_deadlock, isc_update_conflict}, {}, 0,
         "deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is 41", "CONPLA_QUVA",
         u"Um registro da tabela CONPLA_QUVA está em uso por outra estação", true, false},
        {"update conflict alone", {isc_update_conflict}, {}, 0, "update conflicts with concurrent update", "",
         u"Um registro está em uso por outra estação", true, false},
        {"write to a lost connection", {isc_net_write_err}, {}, 0, "Error writing data to the connection.", "",
         u"Falha de conexão: erro gravando dados", false, true},
        {"read from a lost connection", {isc_net_read_err}, {}, 0, "Error reading data from the connection.", "",
         u"Falha de conexão: erro lendo dados", false, true},
        {"server not reachable", {isc_network_error, isc_net_connect_err}, {QStringLiteral("127.0.0.1")}, 111,
         "Unable to complete network request to host \"127.0.0.1\".\n-Failed to establish a connection.", "",
         u"não foi possível comunicar com o servidor de banco de dados \"127.0.0.1\"", false, true},
        {"connection shut down", {isc_att_shutdown}, {}, 0, "connection shutdown", "",
         u"a conexão foi encerrada pelo servidor", false, true},
        {"database shut down", {isc_shutdown}, {QStringLiteral("/dados/QUVA2025.FDB")}, 0,
         "database /dados/QUVA2025.FDB shutdown", "", u"o banco de dados foi desligado no servidor", false, true},
        {"connection lost", {isc_lost_db_connection}, {}, 0, "connection lost to database", "",
         u"a conexão com o servidor de banco de dados foi perdida", false, true},
        {"login refused", {isc_login}, {}, 0,
         "Your user name and password are not defined. Ask your database administrator to set up a Firebird "
         "login.",
         "", u"recusou o usuário ou a senha da conta do banco", false, false},
        {"missing database file", {isc_io_error, isc_io_open_err}, {QStringLiteral("open"), QStringLiteral("/dados/ARQ2025/QUVA2025.FDB")},
         ENOENT, "I/O error during \"open\" operation for file \"/dados/ARQ2025/QUVA2025.FDB\"\n-Error while trying "
         "to open file\n-No such file or directory",
         "", u"\"/dados/ARQ2025/QUVA2025.FDB\": a pasta não existe", false, false},
        {"database file without permission", {isc_io_error, isc_io_open_err}, {QStringLiteral("open"), QStringLiteral("/dados/QUVA2025.FDB")},
         EACCES, "I/O error during \"open\" operation for file \"/dados/QUVA2025.FDB\"\n-Error while trying to open "
         "file\n-Permission denied",
         "", u"sem permissão de gravação", false, false},
        {"truncated database file", {isc_io_error, isc_io_read_err}, {QStringLiteral("read"), QStringLiteral("/dados/QUVA2025.FDB")},
         0, "I/O error during \"read\" operation for file \"/dados/QUVA2025.FDB\"\n-Error while trying to read from "
         "file\n-File size is less than expected",
         "", u"o arquivo está incompleto, danificado ou não é um banco de dados", false, false},
        // A server passes on no system error number, only its own English words.
        {"database file missing on the server", {isc_io_error, isc_io_open_err},
         {QStringLiteral("open"), QStringLiteral("/srv/dados/ARQ2025/QUVA2025.FDB")}, 0,
         "I/O error during \"open\" operation for file \"/srv/dados/ARQ2025/QUVA2025.FDB\"\n-Error while trying to "
         "open file\n-No such file or directory",
         "", u"\"/srv/dados/ARQ2025/QUVA2025.FDB\": o arquivo não existe nessa pasta do servidor", false, false},
        {"database opened by another engine", {isc_already_opened}, {QStringLiteral("/dados/QUVA2025.FDB")}, 0,
         "Database already opened with engine instance, incompatible with current", "",
         u"\"/dados/QUVA2025.FDB\" já está aberto por outro programa", false, false},
        {"server that never answers", {isc_connect_reject}, {}, 0, "connection rejected by remote interface", "",
         u"servidor de banco de dados não respondeu a tempo ou recusou a conexão", false, false},
        {"write stopped by the user", {isc_cancelled}, {}, 0, "operation was cancelled", "DESDIS",
         u"A gravação foi cancelada; nada dela ficou gravado.", false, false},
        {"read stopped by the user", {isc_cancelled}, {}, 0, "operation was cancelled", "",
         u"A operação no banco de dados foi cancelada; nada dela ficou gravado.", false, false},
        {"stalled call cut by the user", {isc_cancelled, isc_net_read_err}, {}, 0,
         "operation was cancelled\n-Error reading data from the connection.", "",
         u"o servidor de banco de dados não respondia, e a conexão com ele foi encerrada", false, true},
        {"connection stopped by the user", {isc_cancelled, isc_connect_reject}, {}, 0,
         "operation was cancelled\n-connection rejected by remote interface", "",
         u"A conexão com o servidor de banco de dados foi cancelada antes de o servidor responder", false, false},
        {"not a database", {isc_bad_db_format}, {QStringLiteral("/dados/QUVA2025.FDB")}, 0,
         "file /dados/QUVA2025.FDB is not a valid database", "", u"não é um banco de dados", false, false},
        {"duplicate key", {isc_unique_key_violation}, {QStringLiteral("PK_VESKO_ORDENADOR"), QStringLiteral("VESKO_ORDENADOR")}, 0,
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_VESKO_ORDENADOR\" on table \"VESKO_ORDENADOR\"", "",
         u"Já existe um registro com a mesma chave na tabela \"VESKO_ORDENADOR\"", false, false},
        {"unknown code", {335544999}, {}, 0, "some failure the program does not know", "",
         u"Erro do banco de dados nº 335544999", false, false},
    };
    NoReads leituras;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        db::DatabaseError e(QString::fromUtf8(c.mensagem), c.codigos, -901, QStringLiteral("HY000"), c.sistema,
                            c.argumentos);
        e.setTable(QString::fromLatin1(c.tabela));
        EXPECT_EQ(e.isLockConflict(), c.conflito);
        EXPECT_EQ(e.isConnectionLost(), c.perdida);
        const QString causa = databaseCause(e);
        EXPECT_TRUE(causa.contains(QString::fromUtf16(c.causa))) << causa.toStdString();
        semIngles(causa, e.message());

        // The global handler: its box shows the cause; a lost connection says so and reopens, one the
        // user cut is closed for the next operation.
        const ErrorFacts f = describeError(e);
        const HandlerDecision d = ErrorRules::decide(f, {});
        ASSERT_TRUE(d.box);
        if (f.kind != ErrorFacts::Kind::ClientCode) // the code table's own text may stand alone
            EXPECT_TRUE(d.box->text.contains(causa)) << d.box->text.toStdString();
        semIngles(d.box->text, e.message());
        EXPECT_EQ(d.recovery, !c.perdida           ? ConnectionRecovery::None
                              : db::isCancelled(e) ? ConnectionRecovery::Close
                                                   : ConnectionRecovery::Reopen);
        if (c.perdida)
            EXPECT_TRUE(d.box->text.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));
        if (c.conflito)
            EXPECT_TRUE(d.box->text.startsWith(QStringLiteral("Ocorreram Problemas com conflito de transação!")));

        // TrataErro on the same error: the conflict box for a held row, the cause in every box.
        const QList<ErrorBox> caixas =
            ErrorRules::trataErroBoxes(e.message(), leituras, {f.cause, f.lockConflict});
        ASSERT_FALSE(caixas.isEmpty());
        for (const ErrorBox &b : caixas) {
            EXPECT_TRUE(b.text.contains(causa)) << b.text.toStdString();
            semIngles(b.text, e.message());
        }
        if (c.conflito) {
            ASSERT_EQ(caixas.size(), 1);
            EXPECT_EQ(caixas[0], ErrorRules::conflictBox(causa));
        }
    }
}

// The dataset layer's refusals, raised by the layer itself where a dataset in memory shows them (the
// writes another station made meanwhile by their conditions, as the update resolver raises them):
// each is said in Portuguese by its condition, in the cause the forms show, in the global handler's
// box and in TrataErro's, with the window's translations loaded; none shows the layer's English text.
TEST_F(ComTraducao, EveryRefusalOfTheDataLayerIsSaidInPortugueseByItsCondition) {
    using C = data::DatasetRefusal::Condition;
    using data::DatasetRefusal;
    namespace msg = data::msg;
    struct CasoDados {
        const char *nome;
        std::function<void(data::TClientDataSet &)> provoca; // raises the refusal through the layer
        std::optional<C> condicao; // none: a fault of the program's own use of the layer
        const char16_t *causa;
    };
    const auto lanca = [](DatasetRefusal e) { return [e](data::TClientDataSet &) { throw e; }; };
    const QList<CasoDados> casos{
        {"a record another station changed",
         lanca(DatasetRefusal(msg::recordChanged(), C::RecordChanged, {QStringLiteral("VESKO_ORDENADOR")})),
         C::RecordChanged,
         u"Um registro da tabela VESKO_ORDENADOR foi alterado ou excluído por outra estação depois de lido "
         u"por "
         u"esta janela; a gravação foi recusada para não desfazer o que a outra estação gravou. Recarregue "
         u"os "
         u"dados e tente novamente."},
        {"a record another station removed",
         lanca(DatasetRefusal(msg::recordDeleted(), C::RecordDeleted, {QStringLiteral("DESDIS")})),
         C::RecordDeleted, u"Um registro da tabela DESDIS foi excluído por outra estação"},
        {"a write that reached two records",
         lanca(
             DatasetRefusal(QStringLiteral("A gravação alcançou 2 registros da tabela PESSOA em vez de um: a "
                                           "chave do registro não é única"),
                            C::SeveralRecords, {QStringLiteral("PESSOA"), QStringLiteral("2")})),
         C::SeveralRecords, u"A gravação alcançou 2 registros da tabela PESSOA em vez de um"},
        {"a required field left empty",
         [](data::TClientDataSet &ds) {
             ds.FieldByName(u"NOME")->setRequired(true);
             ds.Append();
             ds.Post();
         },
         C::FieldRequired, u"O Campo 'NOME' deve ser preenchido!!"},
        {"a field that is not there", [](data::TClientDataSet &ds) { ds.FieldByName(u"SALDO"); },
         C::FieldNotFound, u"O campo \"SALDO\" não foi encontrado em cdsPessoas"},
        {"a read-only field",
         [](data::TClientDataSet &ds) {
             ds.FieldByName(u"GRUPO")->setReadOnly(true);
             ds.Edit();
             ds.FieldByName(u"GRUPO")->setAsString(QStringLiteral("C"));
         },
         C::ReadOnlyField, u"O campo GRUPO não pode ser alterado."},
        {"a value set outside editing",
         [](data::TClientDataSet &ds) { ds.FieldByName(u"NOME")->setAsString(QStringLiteral("Zeca")); },
         C::NotEditing, u"não está em modo de edição"},
        {"a closed dataset",
         [](data::TClientDataSet &ds) {
             ds.Close();
             ds.Edit();
         },
         C::DatasetClosed, u"não está aberto"},
        {"a key already there",
         [](data::TClientDataSet &ds) {
             ds.AddIndex(QStringLiteral("idxCodigo"), QStringLiteral("CODIGO"), data::IndexOption::Unique);
             test::addPerson(ds, 3, QStringLiteral("Outra Carla"), {}, {}, {});
         },
         C::KeyViolation, u"Já existe um registro com a mesma chave."},
        {"a number past the field's range",
         [](data::TClientDataSet &ds) {
             ds.Edit();
             ds.FieldByName(u"CODIGO")->setAsString(QStringLiteral("99999999999"));
         },
         C::OutOfRange, u"não é permitido no campo CODIGO: deve estar entre"},
        {"a bookmark of a record gone",
         [](data::TClientDataSet &ds) {
             const auto marca = ds.GetBookmark();
             ds.Delete();
             ds.GotoBookmark(marca);
         },
         C::RecordNotFound, u"O registro não foi encontrado."},
        {"a fault of the program's own use of the layer",
         [](data::TClientDataSet &ds) { ds.setIndexName(QStringLiteral("idxNada")); }, std::nullopt,
         u"Erro interno no acesso aos dados. Anote o módulo que está operando e contate o suporte"},
    };
    const char *const inglesDaCamada[] = {"Record",      "another user", "must have a value", "not found",
                                          "cannot be",   "Dataset",      "dataset",           "Key violation",
                                          "not a valid", "allowed range"};
    NoReads leituras;
    for (const CasoDados &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto ds = test::filledPeople();
        std::exception_ptr lancado;
        try {
            c.provoca(*ds);
        } catch (const data::DatasetError &) {
            lancado = std::current_exception();
        }
        ASSERT_TRUE(lancado) << "the layer raised no refusal";
        try {
            std::rethrow_exception(lancado);
        } catch (const data::DatasetError &erro) {
            const auto *recusa = dynamic_cast<const DatasetRefusal *>(&erro);
            EXPECT_EQ(recusa ? std::optional<C>(recusa->condition()) : std::nullopt, c.condicao)
                << erro.message().toStdString();
            const QString causa = userCause(erro);
            EXPECT_TRUE(causa.contains(QString::fromUtf16(c.causa))) << causa.toStdString();
            const auto portugues = [&](const QString &texto) {
                if (!c.condicao) // the layer's text stays as a detail for support, after the cause
                    return;
                if (c.condicao != C::SeveralRecords) // the one the layer words in Portuguese itself
                    EXPECT_FALSE(texto.contains(erro.message())) << texto.toStdString();
                for (const char *palavra : inglesDaCamada)
                    EXPECT_FALSE(texto.contains(QLatin1String(palavra)))
                        << palavra << " in: " << texto.toStdString();
            };
            portugues(causa);

            // The global handler: the handler's own Portuguese text where one of its rules knows the
            // layer's words, else the cause.
            const ErrorFacts f = describeError(erro);
            EXPECT_EQ(f.kind, ErrorFacts::Kind::OtherDatabase);
            const HandlerDecision d = ErrorRules::decide(f, {});
            ASSERT_TRUE(d.box);
            if (d.rule == QLatin1String("message itself"))
                EXPECT_EQ(d.box->text, causa);
            portugues(d.box->text);
            EXPECT_EQ(d.recovery, ConnectionRecovery::None);

            for (const ErrorBox &b :
                 ErrorRules::trataErroBoxes(erro.message(), leituras, {f.cause, f.lockConflict}))
                portugues(b.text);
        }
    }
}

// The codes of the handler's table: each box is the table's text, with the cause where the table
// adds the message; never the server's words. A lost connection and a row another station holds are
// decided before the table (the connection failure and its reopening, the conflict box); a trigger's
// refusal shows the trigger's own words.
TEST_F(ComTraducao, TheHandlersCodeTableShowsTheCauseInPlaceOfTheServersText) {
    const QString ingles = QStringLiteral("an English text of the server");
    for (const ErrorRules::ClientCodeRule &r : ErrorRules::clientCodeRules()) {
        SCOPED_TRACE(r.code);
        const db::DatabaseError e(r.code == isc_except ? QStringLiteral("exception 3\n-E_TESTE\n-recusado pela regra")
                                                       : ingles,
                                  {r.code}, -901, QString());
        if (e.isConnectionLost() || e.isLockConflict()) {
            const HandlerDecision d = ErrorRules::decide(describeError(e), {});
            ASSERT_TRUE(d.box);
            EXPECT_FALSE(d.box->text.contains(ingles)) << d.box->text.toStdString();
            EXPECT_EQ(d.recovery, e.isConnectionLost() ? ConnectionRecovery::Reopen : ConnectionRecovery::None);
            continue;
        }
        const HandlerDecision d = ErrorRules::decide(describeError(e), {});
        ASSERT_TRUE(d.box);
        EXPECT_TRUE(d.box->text.startsWith(QString::fromUtf16(r.text)));
        EXPECT_FALSE(d.box->text.contains(ingles)) << d.box->text.toStdString();
    }
}

// A database file that is not there, and one that is not a database, opened for real, with the
// window's translations loaded: by the embedded engine, which passes the system's error number, and
// through a server, which passes none, only its own English words (the commonest slip of a server's
// set-up: a database folder that does not exist there).
TEST_F(ComTraducao, AMissingDatabaseFileIsNamedAsMissingInTheWindow) {
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    QTemporaryDir tmp;
    const QString lixo = tmp.filePath(QStringLiteral("LIXO.FDB"));
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, 'x'));
    f.close();
    const QString caminho = tmp.filePath(QStringLiteral("ARQ2025/QUVA2025.FDB"));
    struct Motor {
        const char *nome;
        bool servidor;
        const char16_t *ausente; // a piece of the cause of the missing file
        FalhaBaseDados::Tipo tipo;
        const char16_t *motivo; // a piece of what start-up says
    };
    for (const Motor &m :
         {Motor{"embedded", false, u"a pasta não existe", FalhaBaseDados::Tipo::NaoEncontrada, u"o arquivo não existe"},
          Motor{"server", true, u"o arquivo não existe nessa pasta do servidor", FalhaBaseDados::Tipo::Outra,
                u"o servidor de banco de dados não encontrou o arquivo nessa pasta"}}) {
        SCOPED_TRACE(m.nome);
        db::ConnectionSettings s;
        if (m.servidor) {
            s.user = server->user();
            s.password = server->password();
        }
        const auto endereco = [&](const QString &arquivo) { return m.servidor ? server->database(arquivo) : arquivo; };
        s.database = endereco(caminho);
        try {
            db::Attachment::attach(s);
            ADD_FAILURE() << "attached to a file that does not exist";
        } catch (const db::DatabaseError &e) {
            if (!m.servidor)
                EXPECT_EQ(e.systemError(), ENOENT) << e.message().toStdString();
            const FalhaBaseDados falha = FalhaAoAbrir(caminho, e);
            EXPECT_EQ(falha.tipo, m.tipo) << falha.motivo.toStdString();
            EXPECT_TRUE(falha.motivo.contains(QString::fromUtf16(m.motivo))) << falha.motivo.toStdString();
            semIngles(falha.motivo, e.message());
            const QString causa = databaseCause(e);
            EXPECT_TRUE(causa.contains(QString::fromUtf16(m.ausente))) << causa.toStdString();
            EXPECT_FALSE(causa.contains(QLatin1String("não informou"))) << causa.toStdString();
            semIngles(causa, e.message());
        }
        for (const QString &naoBase : {lixo, tmp.path()}) {
            s.database = endereco(naoBase);
            try {
                db::Attachment::attach(s);
                ADD_FAILURE() << "attached to a file that is not a database";
            } catch (const db::DatabaseError &e) {
                EXPECT_EQ(FalhaAoAbrir(naoBase, e).tipo, FalhaBaseDados::Tipo::NaoEBase) << e.message().toStdString();
                semIngles(databaseCause(e), e.message());
            }
        }
    }
}

// A row saved with a required column left empty reaches the save's message in Portuguese, as the
// handler says it; a text that only looks like the data layer's passes as it is, for the handler's
// own rules.
TEST(CausaDoUsuario, ARequiredColumnLeftEmptyIsSaidInPortuguese) {
    EXPECT_EQ(userCause(vesko::data::DatasetRefusal(vesko::data::msg::fieldRequired(QStringLiteral("Dt.Emissão")),
                                                    vesko::data::DatasetRefusal::Condition::FieldRequired,
                                                    {QStringLiteral("Dt.Emissão")})),
              QStringLiteral("O Campo 'Dt.Emissão' deve ser preenchido!!"));
    EXPECT_EQ(userCause(vesko::Error(QStringLiteral("Field 'X' must have a value, said elsewhere"))),
              QStringLiteral("Field 'X' must have a value, said elsewhere"));
}
