#include "support/Caminhos.h"
#include "reports_in46_in52/journal/LinhaLivroDiario.h"
#include "reports_in46_in52/journal/ProgressoLivroDiario.h"
#include "reports_in46_in52/journal/TLivroDiario.h"

#include "core/errors/DatabaseCauses.h"
#include "core/errors/ErrorAdapters.h"
#include "core/errors/ErrorRules.h"
#include "core/modules/EsperaDeBloqueio.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/Attachment.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "platform/ui/LockWaitScreen.h"
#include "support/DiscoPequeno.h"
#include "support/FakeDialogService.h"
#include "support/ModalWatch.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"
#include "support/TestServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using vesko::test::FakeDialogService;
using vesko::test::TestDatabase;

namespace {

const QString kGolden = vesko::test::testsDir("/reports_in46_in52/golden/livro_diario");

// Every command of the wait window, as "COMMAND|count|text|step".
class ProgressoGravado final : public ProgressoLivroDiario {
public:
    void Progresso(const QString &comando, int contador, const QString &texto, bool passo) override {
        comandos << QStringLiteral("%1|%2|%3|%4").arg(comando).arg(contador).arg(texto).arg(passo ? 1 : 0);
        if (aoAvisar)
            aoAvisar(comando, texto);
    }
    QStringList textos(const QString &inicio) const {
        QStringList out;
        for (const QString &c : comandos)
            if (c.section(u'|', 2, 2).startsWith(inicio))
                out << c.section(u'|', 2, 2);
        return out;
    }
    QStringList comandos;
    std::function<void(const QString &, const QString &)> aoAvisar;
};

QByteArray conteudo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const char *const kNumeros = "SELECT PK_CONDIA_TCE, SEQ_SAGRES FROM CONDIA_TCE ORDER BY 1";
const char *const kTravas = "SELECT EMPRESA, TRAVADIARIO FROM TABEMPRESA ORDER BY 1";

// The fixture's three entities and their journals (golden/livro_diario/diario.sql) in a database of
// their own, the files going to a folder of their own.
struct Diario {
    explicit Diario(const QString &antes = {}) : db(opcoes(antes)) {
        conexao.Params() = db.settings();
        pasta = saida.path() + QStringLiteral("/");
    }
    static TestDatabase::Options opcoes(const QString &antes) {
        TestDatabase::Options o;
        o.seedSql = antes;
        o.seedFile = kGolden + QStringLiteral("/diario.sql");
        return o;
    }
    bool gera(const QString &entidade) {
        TLivroDiario diario(conexao, 2025, pasta, progresso);
        return diario.GeraLivroDiario2018(entidade);
    }
    QStringList numeros() { return db.rows(QString::fromLatin1(kNumeros)); }
    QStringList travas() { return db.rows(QString::fromLatin1(kTravas)); }
    // The database moved onto the private test server, as a town hall's is: the run connects there
    // (through `endereco`, a relay's address, when given), and the settings answered let another
    // station attach to the server itself.
    vesko::db::ConnectionSettings noServidor(vesko::test::TestServer &server, const QString &endereco = {}) {
        db.detach(); // never two engines on one file
        vesko::db::ConnectionSettings cs = db.settings();
        cs.database = server.database(db.path());
        cs.user = server.user();
        cs.password = server.password();
        conexao.Params() = cs;
        if (!endereco.isEmpty())
            conexao.Params().database = endereco + u':' + db.path();
        return cs;
    }
    QStringList arquivos() const { return QDir(saida.path()).entryList(QDir::Files, QDir::Name); }

    TestDatabase db;
    vesko::data::TFDConnection conexao;
    QTemporaryDir saida;
    QString pasta;
    ProgressoGravado progresso;
};

// The run of the town hall's journal succeeds and writes the files a run that nothing disturbed writes.
void geraODiarioDaPrefeitura(Diario &d, const FakeDialogService &dialogs) {
    EXPECT_TRUE(d.gera(QStringLiteral("1")));
    EXPECT_TRUE(dialogs.texts().contains(MensagemArquivosGerados()));
    const QDir esperado(kGolden + QStringLiteral("/prefeitura/esperado"));
    EXPECT_EQ(d.arquivos(), esperado.entryList(QDir::Files, QDir::Name));
    for (const QString &nome : esperado.entryList(QDir::Files, QDir::Name))
        EXPECT_EQ(conteudo(d.pasta + nome), conteudo(esperado.filePath(nome))) << nome.toStdString();
}

// Each row's first two columns, "a|b" ("-" for a NULL b), as another station reads them.
QStringList pares(vesko::db::Attachment &estacao, const QString &sql) {
    vesko::db::Transaction tr(estacao, vesko::db::Transaction::Mode::ReadOnly);
    vesko::db::Statement st(tr, sql);
    st.execute();
    QStringList out;
    while (st.fetch())
        out << st.value(0).toString() + u'|' + (st.isNull(1) ? QStringLiteral("-") : st.value(1).toString());
    return out;
}

} // namespace

// Each case folder names the installation's entity and holds the files and messages expected of its
// run, written by hand from the court's line rules.
TEST(LivroDiario, EveryCaseWritesExactlyItsExpectedFiles) {
    const QStringList casos = QDir(kGolden).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(casos.size(), 3);
    for (const QString &caso : casos) {
        SCOPED_TRACE(caso.toStdString());
        const QDir dir(kGolden + u'/' + caso);
        FakeDialogService dialogs;
        Diario d;
        const QString entidade = QString::fromUtf8(conteudo(dir.filePath(QStringLiteral("entidade.txt")))).trimmed();
        EXPECT_TRUE(d.gera(entidade));

        const QDir esperado(dir.filePath(QStringLiteral("esperado")));
        const QStringList nomes = esperado.entryList(QDir::Files, QDir::Name);
        ASSERT_FALSE(nomes.isEmpty());
        EXPECT_EQ(d.arquivos(), nomes);
        for (const QString &nome : nomes)
            EXPECT_EQ(conteudo(d.pasta + nome), conteudo(esperado.filePath(nome))) << nome.toStdString();

        QStringList mensagens =
            QString::fromUtf8(conteudo(dir.filePath(QStringLiteral("mensagens.txt")))).split(u'\n', Qt::SkipEmptyParts);
        for (QString &m : mensagens)
            m.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
        EXPECT_EQ(dialogs.texts(), mensagens);
    }
}

TEST(LivroDiario, NumbersTheGroupInDateOrderWithItsLocksLiftedOnlyInsideTheRun) {
    FakeDialogService dialogs;
    Diario d;
    // The journal lock refuses what the numbering writes: the run has to lift it.
    EXPECT_THROW(d.db.run(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = 1 WHERE PK_CONDIA_TCE = 10;")),
                 vesko::Error);
    const QStringList antes = d.travas();
    QStringList vistoDeFora;
    d.progresso.aoAvisar = [&](const QString &, const QString &texto) {
        if (texto.startsWith(QLatin1String("Atualizando")) && vistoDeFora.isEmpty())
            vistoDeFora = d.travas();
    };
    ASSERT_TRUE(d.gera(QStringLiteral("1")));

    // Entries by date; kinds 0 and 1 of one entry share a number; the council keeps its own numbers.
    EXPECT_EQ(d.numeros(), (QStringList{"5|1", "6|1", "7|5", "8|5", "9|6", "10|1", "11|1", "12|2", "13|2", "14|2",
                                        "15|3", "16|3", "17|4", "18|4", "19|5", "20|5", "21|5"}));
    // Another session never saw the locks lifted, and every one is back (a null one stays null).
    EXPECT_EQ(vistoDeFora, antes);
    EXPECT_EQ(d.travas(), antes);
    EXPECT_EQ(d.progresso.textos(QStringLiteral("Atualizando")),
              (QStringList{"Atualizando 0000001 de 0000005", "Atualizando 0000002 de 0000005",
                           "Atualizando 0000003 de 0000005", "Atualizando 0000004 de 0000005",
                           "Atualizando 0000005 de 0000005"}));
    EXPECT_EQ(d.progresso.textos(QStringLiteral("Gerando")),
              QStringList{QStringLiteral("Gerando Arquivo ") + d.pasta + ArquivoDoGrupo()});
    EXPECT_EQ(d.progresso.comandos.first().section(u'|', 0, 0), QStringLiteral("INICIA"));
    EXPECT_EQ(d.progresso.comandos.last().section(u'|', 0, 0), QStringLiteral("FINALIZA"));
}

// A journal is renumbered unless it is current: no line without a number and the number 1 on the
// year's first day.
TEST(LivroDiario, RenumbersOnlyAJournalThatIsNotCurrent) {
    struct Caso {
        const char *nome;
        const char *mudanca;
        QStringList numeros;
    };
    const char *semTrava = "UPDATE TABEMPRESA SET TRAVADIARIO = NULL WHERE EMPRESA = 2;";
    const char *comTrava = "UPDATE TABEMPRESA SET TRAVADIARIO = '2025-06-30' WHERE EMPRESA = 2;";
    const Caso casos[] = {
        {"current", "", {"5|1", "6|1", "7|5", "8|5", "9|6"}},
        {"a line without number", "UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE PK_CONDIA_TCE = 9;",
         {"5|1", "6|1", "7|2", "8|2", "9|3"}},
        {"no number 1 on the first day", "UPDATE CONDIA_TCE SET SEQ_SAGRES = 2 WHERE PK_CONDIA_TCE IN (5, 6);",
         {"5|1", "6|1", "7|2", "8|2", "9|3"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FakeDialogService dialogs;
        Diario d;
        d.db.run(QString::fromLatin1(semTrava) + QString::fromLatin1(c.mudanca) + QString::fromLatin1(comTrava));
        const QStringList travas = d.travas();
        ASSERT_TRUE(d.gera(QStringLiteral("2")));
        EXPECT_EQ(d.numeros().mid(0, 5), c.numeros);
        EXPECT_EQ(d.travas(), travas);
        EXPECT_EQ(d.progresso.textos(QStringLiteral("Atualizando")).isEmpty(), QByteArray(c.mudanca).isEmpty());
    }
}

// An entry is what the database counts as equal: a line without unit is the treasury's, kind 0 is
// kind 1, no event or key is 'NC', and blanks at the end of a key do not count; a key in other
// letters is another entry.
TEST(LivroDiario, LinesTheDatabaseCountsAsOneEntryShareOneNumber) {
    FakeDialogService dialogs;
    Diario d;
    d.db.run(QStringLiteral(
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, UE, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, CREDI) "
        "VALUES (30, 2, '201', 1, '2025-03-01', 'NC', 'K2', '331110100', 5, 0);"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, UE, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, CREDI) "
        "VALUES (31, 2, NULL, 0, '2025-03-01', NULL, 'K2  ', '211110100', 0, 5);"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, UE, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, CREDI) "
        "VALUES (32, 2, '201', 1, '2025-03-01', 'NC', 'k2', '331110100', 7, 0);"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, UE, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, CREDI) "
        "VALUES (33, 2, '201', NULL, '2025-03-01', NULL, NULL, '211110100', 0, 7);"));
    ASSERT_TRUE(d.gera(QStringLiteral("2")));
    const QStringList numeros = d.numeros();
    EXPECT_EQ(numeros.mid(0, 5), (QStringList{"5|1", "6|1", "7|2", "8|2", "9|6"}));
    // A line of no kind comes first on its day.
    EXPECT_EQ(numeros.mid(numeros.size() - 4), (QStringList{"30|4", "31|4", "32|5", "33|3"}));
    EXPECT_EQ(d.progresso.textos(QStringLiteral("Atualizando 0000006 de")), QStringList{"Atualizando 0000006 de 0000006"});
}

// Another station posts while the run numbers and reads: a line of a new entry of the fund and a line
// of an entry already numbered. The files are the ones a run without those posts writes (no line with
// control number 0, none without its history); the posted lines keep no number until the next run,
// which numbers them. Both on the embedded engine (two attachments of this process) and through the
// test's own Firebird server (two clients), where the other station is a real one.
TEST(LivroDiario, AnEntryPostedByAnotherStationDuringTheRunWaitsForTheNextRun) {
    const QDir esperado(kGolden + QStringLiteral("/prefeitura/esperado"));
    const char *const posta =
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, UE, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, CREDI, DISCRI) "
        "VALUES (%1, 3, '102', 2, '%2', '%3', '%4', '111110201', 0, 12.5, 'POSTADO DURANTE A GERACAO')";
    struct Momento {
        const char *nome;
        const char *texto; // the wait window's text at which the other station posts
    };
    const Momento momentos[] = {{"while numbering", "Atualizando 0000002"},
                                {"between numbering and reading", "Gerando Arquivo"}};
    for (const bool servidor : {false, true}) {
        vesko::test::TestServer *server = servidor ? vesko::test::TestServer::instance() : nullptr;
        if (servidor && !server) {
            ADD_FAILURE() << "the test's Firebird server did not start: the case through a server is untested";
            continue;
        }
        for (const Momento &m : momentos) {
            SCOPED_TRACE(std::string(servidor ? "server, " : "embedded, ") + m.nome);
            FakeDialogService dialogs;
            Diario d;
            vesko::db::Attachment outra =
                vesko::db::Attachment::attach(servidor ? d.noServidor(*server) : d.db.settings());
            auto executa = [&](const QString &sql) {
                vesko::db::Transaction tr(outra);
                vesko::db::Statement(tr, sql).execute();
                tr.commit();
            };
            auto numeros = [&] {
                return pares(outra, QStringLiteral("SELECT PK_CONDIA_TCE, SEQ_SAGRES FROM CONDIA_TCE "
                                                   "WHERE PK_CONDIA_TCE >= 40 ORDER BY 1"));
            };
            bool postou = false;
            d.progresso.aoAvisar = [&](const QString &, const QString &texto) {
                if (postou || !texto.startsWith(QLatin1String(m.texto)))
                    return;
                postou = true;
                executa(QString::fromLatin1(posta).arg(40).arg(QStringLiteral("2025-06-10"), QStringLiteral("E9"),
                                                              QStringLiteral("K9")));
                executa(QString::fromLatin1(posta).arg(41).arg(QStringLiteral("2025-02-10"), QStringLiteral("E3"),
                                                              QStringLiteral("K3")));
            };
            ASSERT_TRUE(d.gera(QStringLiteral("1")));
            ASSERT_TRUE(postou);
            for (const QString &nome : esperado.entryList(QDir::Files, QDir::Name))
                EXPECT_EQ(conteudo(d.pasta + nome), conteudo(esperado.filePath(nome))) << nome.toStdString();
            EXPECT_EQ(numeros(), (QStringList{"40|-", "41|-"}));

            // The next run numbers them and writes them.
            d.progresso.aoAvisar = nullptr;
            ASSERT_TRUE(d.gera(QStringLiteral("1")));
            EXPECT_EQ(numeros(), (QStringList{"40|5", "41|3"}));
            EXPECT_TRUE(conteudo(d.pasta + ArquivoDoGrupo()).contains("POSTADO DURANTE A GERACAO"));
            d.conexao.Close();
            outra.detach();
        }
    }
}

// Another station holds the entity's row (its registration being saved) while the journal is run on
// the town hall's server: the numbering waits at most the lock timeout, then the run stops with the
// transaction-conflict box naming the table and the other station, numbers, locks and files as they
// were, no success claimed; once that station is done, the same run numbers and writes the journal.
TEST(LivroDiario, ARowAnotherStationHoldsEndsTheNumberingAfterTheLockTimeoutAndTheRunCanBeRepeated) {
    vesko::test::TestServer *server = vesko::test::TestServer::instance();
    ASSERT_TRUE(server) << vesko::test::TestServer::failure().toStdString();
    vesko::db::setLockTimeout(1);
    struct Volta {
        ~Volta() { vesko::db::setLockTimeout(vesko::db::kDefaultLockTimeout); }
    } volta;
    FakeDialogService dialogs;
    Diario d;
    vesko::db::Attachment outra = vesko::db::Attachment::attach(d.noServidor(*server));
    const auto le = [&](const char *sql) { return pares(outra, QString::fromLatin1(sql)); };
    const QStringList numeros = le(kNumeros);
    const QStringList travas = le(kTravas);

    auto segura = std::make_unique<vesko::db::Transaction>(outra);
    vesko::db::Statement(*segura, "UPDATE TABEMPRESA SET NOME = 'PREFEITURA MUNICIPAL' WHERE EMPRESA = 1")
        .execute();
    QElapsedTimer relogio;
    relogio.start();
    try {
        d.gera(QStringLiteral("1"));
        FAIL() << "numbered a journal whose entity another station holds";
    } catch (const vesko::db::DatabaseError &e) {
        EXPECT_LT(relogio.elapsed(), 8000) << "the numbering waited for the other station without end";
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        const HandlerDecision decisao = ErrorRules::decide(describeError(e), {});
        ASSERT_TRUE(decisao.box);
        EXPECT_EQ(decisao.box->text,
                  ErrorRules::conflictBox(lockConflictCause(QStringLiteral("TABEMPRESA"))).text);
    }
    EXPECT_FALSE(dialogs.texts().contains(MensagemArquivosGerados()));
    EXPECT_TRUE(d.arquivos().isEmpty()) << d.arquivos().join(u' ').toStdString();
    segura->rollback();
    segura.reset();
    EXPECT_EQ(le(kNumeros), numeros);
    EXPECT_EQ(le(kTravas), travas);

    // That station is done: the same run writes the journal a run without it writes.
    geraODiarioDaPrefeitura(d, dialogs);
    EXPECT_EQ(le(kTravas), travas); // the locks lifted for the numbering are back
    d.conexao.Close();
    outra.detach();
}

// The same numbering waiting for a row another station holds (the entity's, whose lock the numbering
// lifts; a journal line the numbering renumbers), with a lock timeout far longer than the test may
// take: the wait box names the table and its "Cancelar" stops the numbering at once, the numbers and
// the locks are as they were, no file is written and no success claimed, what the handler says is in
// Portuguese, and the run repeated once that station is done writes the journal.
TEST(LivroDiario, TheWaitBoxsCancelarStopsANumberingWaitingForARowAnotherStationHolds) {
    vesko::test::TestServer *server = vesko::test::TestServer::instance();
    ASSERT_TRUE(server) << vesko::test::TestServer::failure().toStdString();
    vesko::db::setLockTimeout(30);
    vesko::forms::InstalaEsperaDeBloqueio();
    struct Volta {
        ~Volta() {
            vesko::ui::removeLockWaitScreen();
            vesko::db::setLockTimeout(vesko::db::kDefaultLockTimeout);
        }
    } volta;
    struct Caso {
        const char *linha;
        const char *antes; // committed by the other station first ("" for nothing)
        const char *segura;
        const char *tabela;
    };
    const Caso casos[] = {
        {"the entity", "", "UPDATE TABEMPRESA SET NOME = 'PREFEITURA MUNICIPAL' WHERE EMPRESA = 1",
         "TABEMPRESA"},
        // A line without its number, so that the numbering must write it (the entity's lock lifted and put
        // back around it), held by the other station without touching the entity.
        {"a journal line",
         "EXECUTE BLOCK AS DECLARE T DATE; BEGIN "
         "SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1 INTO :T; "
         "UPDATE TABEMPRESA SET TRAVADIARIO = NULL WHERE EMPRESA = 1; "
         "UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE PK_CONDIA_TCE = "
         "(SELECT MIN(PK_CONDIA_TCE) FROM CONDIA_TCE WHERE UG = 1); "
         "UPDATE TABEMPRESA SET TRAVADIARIO = :T WHERE EMPRESA = 1; END",
         "SELECT PK_CONDIA_TCE FROM CONDIA_TCE WHERE PK_CONDIA_TCE = "
         "(SELECT MIN(PK_CONDIA_TCE) FROM CONDIA_TCE WHERE UG = 1) WITH LOCK",
         "CONDIA_TCE"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        FakeDialogService dialogs;
        Diario d;
        vesko::db::Attachment outra = vesko::db::Attachment::attach(d.noServidor(*server));
        const auto le = [&](const char *sql) { return pares(outra, QString::fromLatin1(sql)); };
        if (*c.antes) {
            vesko::db::Transaction tr(outra);
            vesko::db::Statement(tr, QString::fromLatin1(c.antes)).execute();
            tr.commit();
        }
        const QStringList numeros = le(kNumeros);
        const QStringList travas = le(kTravas);

        auto segura = std::make_unique<vesko::db::Transaction>(outra);
        {
            vesko::db::Statement segurando(*segura, QString::fromLatin1(c.segura));
            segurando.execute();
            if (segurando.hasCursor())
                ASSERT_TRUE(segurando.fetch()); // a row WITH LOCK is held once fetched, until the rollback
        }
        QString textoDaCaixa;
        const auto procura = vesko::test::cancelaEsperaDeBloqueio(textoDaCaixa);
        QElapsedTimer relogio;
        relogio.start();
        try {
            d.gera(QStringLiteral("1"));
            ADD_FAILURE() << "numbered a journal whose row another station holds";
        } catch (const vesko::db::DatabaseError &e) {
            EXPECT_LT(relogio.elapsed(), 6000) << "the numbering waited for the other station past the box's Cancelar";
            EXPECT_TRUE(vesko::db::isCancelled(e)) << e.message().toStdString();
            const HandlerDecision decisao = ErrorRules::decide(describeError(e), {});
            EXPECT_TRUE(decisao.box);
            if (decisao.box)
                EXPECT_EQ(decisao.box->text.toStdString(), "A gravação foi cancelada; nada dela ficou gravado.");
        }
        procura->stop();
        EXPECT_TRUE(textoDaCaixa.contains(QStringLiteral("tabela ") + QLatin1String(c.tabela)))
            << textoDaCaixa.toStdString();
        EXPECT_FALSE(dialogs.texts().contains(MensagemArquivosGerados()));
        EXPECT_TRUE(d.arquivos().isEmpty()) << d.arquivos().join(u' ').toStdString();
        segura->rollback();
        segura.reset();
        EXPECT_EQ(le(kNumeros), numeros);
        EXPECT_EQ(le(kTravas), travas);

        geraODiarioDaPrefeitura(d, dialogs);
        EXPECT_EQ(le(kTravas), travas);
        d.conexao.Close();
        outra.detach();
    }
}

// The network to the town hall's server stalls while the run numbers the journal (a Wi-Fi or VPN drop:
// nothing arrives any more and nothing says so): after a second the wait box says the program waits
// for the server, and its "Cancelar" ends the run within a few seconds; the numbers and the locks are
// as they were, no file is written and no success claimed, the handler says in Portuguese that the
// connection was closed, and the run repeated once the network is back writes the journal.
TEST(LivroDiario, ANumberingOnAStalledNetworkEndsByTheWaitBoxsCancelarWithNothingOfItKept) {
    vesko::test::TestServer *server = vesko::test::TestServer::instance();
    ASSERT_TRUE(server) << vesko::test::TestServer::failure().toStdString();
    vesko::test::TcpRelay rede(server->port());
    ASSERT_TRUE(rede.listening()) << rede.why().toStdString();
    vesko::forms::InstalaEsperaDeBloqueio();
    struct Volta {
        ~Volta() { vesko::ui::removeLockWaitScreen(); }
    } volta;
    FakeDialogService dialogs;
    Diario d;
    vesko::db::Attachment outra = vesko::db::Attachment::attach(d.noServidor(*server, rede.host()));
    const auto le = [&](const char *sql) { return pares(outra, QString::fromLatin1(sql)); };
    const QStringList numeros = le(kNumeros);
    const QStringList travas = le(kTravas);
    bool parou = false;
    d.progresso.aoAvisar = [&](const QString &, const QString &texto) {
        if (!parou && texto.startsWith(QLatin1String("Atualizando 0000002"))) {
            parou = true;
            rede.setMode(vesko::test::TcpRelay::Mode::Stall);
        }
    };
    QString textoDaCaixa;
    const auto procura = vesko::test::cancelaEsperaDeBloqueio(textoDaCaixa);
    QElapsedTimer relogio;
    relogio.start();
    try {
        d.gera(QStringLiteral("1"));
        ADD_FAILURE() << "numbered a journal on a network that did not answer";
    } catch (const vesko::db::DatabaseError &e) {
        EXPECT_LT(relogio.elapsed(), 5000) << "the numbering waited for the stalled network past Cancelar";
        EXPECT_TRUE(vesko::db::isCancelled(e)) << e.message().toStdString();
        const HandlerDecision decisao = ErrorRules::decide(describeError(e), {});
        ASSERT_TRUE(decisao.box);
        EXPECT_TRUE(decisao.box->text.contains(
            QStringLiteral("o servidor de banco de dados não respondia, e a conexão com ele foi encerrada")))
            << decisao.box->text.toStdString();
        EXPECT_EQ(decisao.recovery, ConnectionRecovery::Close);
    }
    procura->stop();
    ASSERT_TRUE(parou);
    EXPECT_TRUE(textoDaCaixa.contains(QStringLiteral("servidor de banco de dados")))
        << textoDaCaixa.toStdString();
    EXPECT_FALSE(dialogs.texts().contains(MensagemArquivosGerados()));
    EXPECT_TRUE(d.arquivos().isEmpty()) << d.arquivos().join(u' ').toStdString();
    EXPECT_EQ(le(kNumeros), numeros);
    EXPECT_EQ(le(kTravas), travas);

    // The network is back: the run repeated, on the connection the stop cut opened again, writes the
    // journal a run without the stall writes.
    d.progresso.aoAvisar = {};
    rede.setMode(vesko::test::TcpRelay::Mode::Pass);
    geraODiarioDaPrefeitura(d, dialogs);
    EXPECT_EQ(le(kTravas), travas);
    d.conexao.Close();
    outra.detach();
}

TEST(LivroDiario, AFailureHalfWayThroughTheNumberingLeavesNumbersAndLocksAsTheyWere) {
    FakeDialogService dialogs;
    // The database refuses the third number, after two entries were numbered.
    Diario d(QStringLiteral("SET TERM ^ ;\n"
                            "CREATE TRIGGER TU_FALHA_TESTE FOR CONDIA_TCE ACTIVE BEFORE UPDATE POSITION 20 AS\n"
                            "BEGIN IF (NEW.SEQ_SAGRES = 3) THEN EXCEPTION E_BLOQUEIO_ENTIDADE; END^\n"
                            "SET TERM ; ^\n"));
    const QStringList numeros = d.numeros();
    const QStringList travas = d.travas();
    EXPECT_THROW(d.gera(QStringLiteral("1")), vesko::Error);
    EXPECT_EQ(d.numeros(), numeros);
    EXPECT_EQ(d.travas(), travas);
    EXPECT_EQ(d.progresso.comandos.last().section(u'|', 0, 0), QStringLiteral("FINALIZA"));
    EXPECT_TRUE(d.arquivos().isEmpty());
    // The closing check's warning came before; no success is claimed.
    EXPECT_FALSE(dialogs.texts().contains(MensagemArquivosGerados()));
}

TEST(LivroDiario, StopsWithItsWarningBeforeTouchingAnything) {
    struct Caso {
        const char *nome;
        const char *mudanca;
        const char *entidade;
        QString mensagem;
    };
    const Caso casos[] = {
        {"journal not posted", "UPDATE TABEMPRESA SET TRAVA = NULL WHERE EMPRESA = 1;", "1",
         MensagemDiarioNaoLancado()},
        {"unknown entity", "", "9", MensagemDiarioNaoLancado()},
        {"no treasury unit", "UPDATE TABUNIDADE SET COD_TESOURO = NULL;", "1", MensagemSemTesouro()},
        {"blank treasury mark", "UPDATE TABUNIDADE SET COD_TESOURO = ' ';", "1", MensagemSemTesouro()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FakeDialogService dialogs;
        Diario d;
        if (*c.mudanca)
            d.db.run(QString::fromLatin1(c.mudanca));
        const QStringList numeros = d.numeros();
        const QStringList travas = d.travas();
        EXPECT_FALSE(d.gera(QString::fromLatin1(c.entidade)));
        EXPECT_EQ(dialogs.texts(), QStringList{c.mensagem});
        EXPECT_EQ(d.numeros(), numeros);
        EXPECT_EQ(d.travas(), travas);
        EXPECT_TRUE(d.arquivos().isEmpty());
        EXPECT_TRUE(d.progresso.comandos.isEmpty());
    }
    EXPECT_EQ(MensagemSemTesouro(), QStringLiteral("Unidade do Tesouro não definida!"));
    EXPECT_EQ(MensagemDiarioNaoLancado(), QStringLiteral("Diário Razão não lançado para a Entidade!"));
}

// What the entries hold that the book cannot take as it stands: a unit or a code written blank or
// padded with blanks by the suite, an entity whose kind was never given, a row without amount, a
// unit whose budget lines are gone. Each line still lands where its unit and codes say, or the run
// names what it left out, never a line lost without a word. The town hall's run (entity 1) over the
// three-entity fixture; its unchanged files are golden/livro_diario/prefeitura.
TEST(LivroDiario, WhatTheBookCannotTakeAsItStandsLandsWhereItBelongsOrIsNamed) {
    struct Caso {
        const char *nome;
        const char *mudanca;
        // The file and the lines it must hold (each a whole line), or empty.
        const char *arquivo;
        QStringList linhas;
        // Whether the files are those of the unchanged run, byte for byte.
        bool comoAntes;
        // A warning that must be among the run's messages, naming what was left out.
        const char *aviso;
    };
    const QString abertura = QStringLiteral("101|1|1.1.1.1.1.01.01|01/01/2025|1000,00|D|21|||||0||||ABERTURA DO EXERCICIO");
    const Caso casos[] = {
        // A blank unit is the treasury's (101), in the group's file and in the treasury's own.
        {"blank unit", "UPDATE CONDIA_TCE SET UE = '  ' WHERE PK_CONDIA_TCE IN (10, 11);", "101-livro_diario.csv",
         {abertura}, false, nullptr},
        {"blank unit, group file", "UPDATE CONDIA_TCE SET UE = '' WHERE PK_CONDIA_TCE IN (10, 11);",
         "00-zadivagoverno_livro_diario.csv", {abertura}, false, nullptr},
        // Codes the suite padded with blanks are the same codes: the files do not change.
        {"padded unit", "UPDATE CONDIA_TCE SET UE = '101   ' WHERE UE = '101';", nullptr, {}, true, nullptr},
        {"padded codes",
         "UPDATE CONDIA_TCE SET EVTCE = EVTCE || '  ', CDCATEC = CDCATEC || '  ', CODRE = CODRE || '  ', "
         "NDOC = NDOC || '  ', BANCO = BANCO || '  ', AGENCIA = AGENCIA || '  ', DVAGENCIA = DVAGENCIA || ' ', "
         "CONTA_XML = CONTA_XML || '  ', DVCONTA_XML = DVCONTA_XML || ' ', FORN_IDENT = FORN_IDENT || ' ';",
         nullptr, {}, true, nullptr},
        // A blank court event is none: kind 21, no commitment number.
        {"blank event", "UPDATE CONDIA_TCE SET EVTCE = '  ' WHERE PK_CONDIA_TCE IN (12, 13, 14);",
         "00-zadivagoverno_livro_diario.csv",
         {QStringLiteral("101|2|3.3.1.1.1.01.00|15/01/2025|350,75|D|21||52998224725|33903000||0|||123|EMPENHO 123MATERIAL")},
         false, nullptr},
        // A commitment event's blank document gives no commitment number, as a NULL one does.
        {"blank document", "UPDATE CONDIA_TCE SET NDOC = ' ' WHERE PK_CONDIA_TCE IN (12, 13, 14);",
         "00-zadivagoverno_livro_diario.csv",
         {QStringLiteral("101|2|3.3.1.1.1.01.00|15/01/2025|350,75|D|01||52998224725|33903000||0||||EMPENHO 123MATERIAL")},
         false, nullptr},
        // An entity whose kind was never given is no council: the fund journals with the town hall.
        {"entity without kind", "UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 3;", "102-livro_diario.csv",
         {QStringLiteral("102|3|6.2.1.2.0.00.00|10/02/2025|500,00|C|13|NE0000045||||0|||DOC77|RECEITA DEVOLVIDA")},
         true, nullptr},
        // A row with no amount on either side gives no line: named, with its entry and account.
        {"row without amount", "UPDATE CONDIA_TCE SET DEBIT = NULL WHERE PK_CONDIA_TCE = 10;", nullptr, {}, false,
         "Lançamentos sem valor a débito nem a crédito ficaram fora do livro:\rcontrole 1, conta 111110101, 01/01/2025"},
        // The fund's unit lost its budget line: its lines stay in the group's file, and the run says
        // they have no file of their own.
        {"unit without budget line", "UPDATE DESDIS SET CODLO = NULL WHERE FICHA = 2;", nullptr, {}, false,
         "Unidades com lançamentos no livro e sem arquivo próprio (sem dotação orçamentária no grupo): seus "
         "lançamentos estão só no arquivo do grupo:\r102"},
        // The works unit (103) has no entries; its budget line lost its unit: the unit gets no file,
        // and the run names the line.
        {"budget line without unit", "UPDATE DESDIS SET CODLO = ' ' WHERE FICHA = 5;", nullptr, {}, false,
         "Fichas de despesa sem unidade orçamentária cadastrada: a unidade delas fica sem arquivo próprio:\rficha 5"},
        // An account the court's chart lacks: its lines are out, as the court's chart rules, and named.
        {"account outside the chart", "DELETE FROM CONPLA_TCE WHERE BALCO = '112110100';", nullptr, {}, false,
         "Lançamentos em contas que não estão no plano de contas do Tribunal ficaram fora do livro (o livro não "
         "fecha sem eles):\rconta 112110100 (1 lançamento)\rconta 999999999 (1 lançamento)"},
    };
    const QDir esperado(kGolden + QStringLiteral("/prefeitura/esperado"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FakeDialogService dialogs;
        Diario d;
        // The suite's journal lock refuses the change of a locked line: lifted around it.
        d.db.run(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL;\n") + QString::fromUtf8(c.mudanca) +
                 QStringLiteral("\nUPDATE TABEMPRESA SET TRAVADIARIO = DATE '2025-03-31' WHERE EMPRESA = 1;"
                                "\nUPDATE TABEMPRESA SET TRAVADIARIO = DATE '2025-06-30' WHERE EMPRESA = 2;"));
        EXPECT_TRUE(d.gera(QStringLiteral("1")));
        if (c.arquivo) {
            const QStringList linhas = QString::fromLatin1(conteudo(d.pasta + QString::fromLatin1(c.arquivo))).split(QStringLiteral("\r\n"));
            for (const QString &l : c.linhas)
                EXPECT_TRUE(linhas.contains(l)) << l.toStdString() << "\n" << linhas.join(u'\n').toStdString();
        }
        if (c.comoAntes) {
            const QStringList nomes = esperado.entryList(QDir::Files, QDir::Name);
            for (const QString &nome : nomes)
                if (!c.arquivo || nome != QLatin1String(c.arquivo))
                    EXPECT_EQ(conteudo(d.pasta + nome), conteudo(esperado.filePath(nome))) << nome.toStdString();
        }
        if (c.aviso) {
            QString aviso = QString::fromUtf8(c.aviso);
            aviso.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
            EXPECT_TRUE(dialogs.texts().contains(aviso)) << dialogs.texts().join(u'\n').toStdString();
        }
        EXPECT_EQ(dialogs.texts().last(), MensagemArquivosGerados());
    }
}

TEST(LivroDiario, AFileThatCannotBeWrittenIsReportedAndClaimsNoSuccess) {
    FakeDialogService dialogs;
    Diario d;
    d.pasta = d.saida.path() + QStringLiteral("/nao/existe/");
    EXPECT_FALSE(d.gera(QStringLiteral("2")));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Erros ao Gerar os Arquivos! \r")));
    EXPECT_GT(dialogs.texts()[0].size(), MensagemErroArquivos().size());
    EXPECT_EQ(d.progresso.comandos.last().section(u'|', 0, 0), QStringLiteral("FINALIZA"));
    EXPECT_TRUE(d.arquivos().isEmpty());
}

// A full disk under the folder: the journal's files of an earlier run keep their bytes, nothing
// half-written stays, and the message gives the file and the cause instead of a success.
TEST(LivroDiario, AFullDiskKeepsTheEarlierFilesAndClaimsNoSuccess) {
    vesko::test::DiscoPequeno disco(128 * 1024);
    VESKO_EXIGE_DISCO(disco);
    FakeDialogService dialogs;
    Diario d;
    d.pasta = disco.path() + QStringLiteral("/");
    const QString geral = d.pasta + QStringLiteral("00-zadivagoverno_livro_diario.csv");
    const QByteArray anterior = "1;2025;01/01/2025;ABERTURA DO EXERCÍCIO;1500,00\r\n";
    vesko::test::grava(geral, anterior);
    disco.enche();
    EXPECT_FALSE(d.gera(QStringLiteral("2")));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0],
              MensagemErroArquivos() +
                  QStringLiteral("Não foi possível gravar o arquivo \"%1\": não há espaço livre no disco.").arg(geral));
    EXPECT_EQ(vesko::test::conteudo(geral), anterior);
    EXPECT_EQ(vesko::test::arquivosDe(disco.path()), QStringList{QStringLiteral("00-zadivagoverno_livro_diario.csv")});
}

TEST(LivroDiario, AUnitCodeNamesAFileOnlyWhenItCanNameNoOtherPlace) {
    const std::pair<const char *, bool> casos[] = {
        {"101", true},  {"020101", true}, {"", false},     {"  ", false},   {"..", false},
        {"../101", false}, {"a/b", false}, {"a\\b", false}, {"C:101", false}, {"1|2", false},
        {"1*", false},  {"1\n", false},
    };
    for (const auto &[codigo, serve] : casos)
        EXPECT_EQ(CodigoServeDeNomeDeArquivo(QString::fromLatin1(codigo)), serve) << codigo;
    EXPECT_EQ(ArquivoDaUnidade(QStringLiteral("101")), QStringLiteral("101-livro_diario.csv"));
}

TEST(LivroDiario, CodesAreCutIntoTheCourtsLevels) {
    EXPECT_EQ(CorteCodigo(QStringLiteral("111110201"), {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {8, 2}}),
              QStringLiteral("1.1.1.1.1.02.01"));
    // A short code keeps every dot, with nothing between them.
    EXPECT_EQ(CorteCodigo(QStringLiteral("1112"), {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {8, 2}}),
              QStringLiteral("1.1.1.2..."));
    EXPECT_EQ(TextoAtualizando(1, 1234), QStringLiteral("Atualizando 0000001 de 0001234"));
}

// While a file is written the bar steps on every line, the label changes only every 1000 lines.
TEST(LivroDiario, TheLabelFollowsTheWritingEveryThousandLines) {
    FakeDialogService dialogs;
    Diario d(QStringLiteral("SET TERM ^ ;\n"
                            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1001) DO BEGIN\n"
                            "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, UE, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, CREDI)\n"
                            "VALUES (1000 + :I, 2, '201', 2, DATEADD(MOD(:I, 150) DAY TO DATE '2025-07-01'), 'L' || :I, 'K',\n"
                            "'331110100', 1, 0); I = I + 1; END END^\n"
                            "SET TERM ; ^\n"));
    ASSERT_TRUE(d.gera(QStringLiteral("2")));
    QStringList escrita, maximos;
    for (const QString &c : d.progresso.comandos) {
        if (c.startsWith(QLatin1String("CONFIGURA")))
            maximos << c.section(u'|', 1, 1);
        if (c.contains(QLatin1String(" de 0001005")))
            escrita << c.section(u'|', 2, 2);
    }
    // 1004 entries numbered; 1005 lines in the group's file and in the council's unit file.
    EXPECT_EQ(maximos, (QStringList{"1004", "1005", "1005"}));
    EXPECT_EQ(escrita, (QStringList{"Atualizando 0001000 de 0001005", "Atualizando 0001000 de 0001005"}));
    const int passos = int(std::count_if(d.progresso.comandos.cbegin(), d.progresso.comandos.cend(),
                                         [](const QString &c) { return c.startsWith(QLatin1String("ATUALIZA")) && c.endsWith(u'1'); }));
    EXPECT_EQ(passos, 1004 + 1 + 1005 * 2); // each entry, the unit's file announced, each line
}
