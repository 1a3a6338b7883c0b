/*
 * Drives the SincInformacao entry window against a test database and checks three things: the
 * messages it shows, the box it sends the focus to and the rows it leaves in the tables. The
 * fixture opens each window with a fixed date and with callbacks that record focus and lookup
 * requests. Tests then write to cdsProcedimentos or entradas as the boxes would, and call the
 * button methods. A procedure is edited between Inserir or Alterar and Confirmar or Cancelar,
 * while the Add methods write their child row at once. Later tests open a second window, on
 * another connection or in the pre-2024 mode, over the same tables.
 */
#include "sinc_contrata/entry/SincInformacao.h"

#include "core/modules/BaseDados.h"
#include "platform/data/TFDConnection.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vesko;
using vesko::data::TClientDataSet;
using vesko::data::TFDConnection;
using Aba = SincInformacao::Aba;

namespace {

// Two entities, three suppliers and a body, and contracts: 0012/24 exists for both entities with
// different suppliers, 0099/24 only for entity 1.
const char *kSeed = R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, EMPRESA, NOME) VALUES (1, 1, 'PREFEITURA');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, EMPRESA, NOME) VALUES (2, 2, 'CAMARA');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', '12.345.678/0001-95');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 11, 'CONSTRUTORA', '98.765.432/0001-10');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (3, 12, 'GRAFICA', '11.222.333/0001-81');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (4, 20, 'MUNICIPIO VIZINHO', '06.111.222/0001-33');
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, CODIF, EMPRESA) VALUES (100, '0012/24', 11, 2);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, CODIF, EMPRESA) VALUES (101, '0012/24', 10, 1);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, CODIF, EMPRESA) VALUES (102, '0099/24', 11, 1);
)";

// Holds what the tests share: the seeded database, the main connection and the records of
// messages, focus and lookups. Windows are locals of each test, so they are destroyed before the
// fixture, and the callbacks that capture this stay valid for as long as a window can call them.
class Informacao : public ::testing::Test {
protected:
    // The body runs after all members are built, so conexao exists by the time it gets the
    // settings of the test database. A second station's connection is given the same settings in
    // its own test.
    Informacao() : db(test::TestDatabase::Accounting, QString::fromLatin1(kSeed)) {
        conexao.Params() = db.settings();
    }

    // Returns a window that has already run Abrir. de2024 chooses between the layout from 2024 on
    // and the earlier one; a null c means the fixture's own connection, and a test that plays a
    // second station passes another.
    std::unique_ptr<SincInformacao> janela(bool de2024 = true, TFDConnection *c = nullptr) {
        SincInformacao::Servicos s;
        // A fixed day makes the default dates predictable: tests expect 15/03/2024 in boxes that
        // are filled with today's date.
        s.hoje = [] { return QDate(2024, 3, 15); };
        s.foco = [this](const QString &caixa) { focos << caixa; };
        // Both lookups note that they were opened and return nullopt, as if nothing had been
        // picked. A test can therefore tell that a code led to a lookup without any code coming
        // back into the box.
        s.pesquisaFornecedor = [this]() -> std::optional<QString> {
            pesquisas << QStringLiteral("fornecedor");
            return std::nullopt;
        };
        s.pesquisaEntidade = [this]() -> std::optional<QString> {
            pesquisas << QStringLiteral("entidade");
            return std::nullopt;
        };
        auto j = std::make_unique<SincInformacao>(de2024, c ? *c : conexao, QStringLiteral("2024"), s);
        j->Abrir();
        return j;
    }

    // A PE procedure that passes every check of Confirmar.
    static void preenche(SincInformacao &j) {
        // Sets only columns that both layouts have, because novoProcedimento also runs on the
        // pre-2024 window, whose dataset has no ID_PNCP. A column of the newer layout belongs in
        // the ajuste of the test that needs it.
        TClientDataSet &p = j.cdsProcedimentos;
        const auto set = [&p](const char *c, const QString &v) {
            p.FieldByName(QString::fromLatin1(c))->setAsString(v);
        };
        set("EMPRESA", QStringLiteral("1"));
        set("CODPROC", QStringLiteral("PE"));
        set("NUMEDITAL", QStringLiteral("12"));
        set("ANOEDITAL", QStringLiteral("2024"));
        p.FieldByName(u"DTPUBL")->setAsDate(QDate(2024, 2, 1));
        set("ID", QStringLiteral("PE122024"));
        set("NUMPROC", QStringLiteral("55"));
        set("ANOPROC", QStringLiteral("2024"));
        set("CRITERIO", QStringLiteral("1"));
        p.FieldByName(u"DTSESSAO")->setAsDate(QDate(2024, 2, 10));
        set("VRINICIAL", QStringLiteral("1000,00")); // as the box hands it, the Brazilian way
        set("PREGAO", QStringLiteral("COMPRASNET"));
        set("RESULT", QStringLiteral("1"));
        // The three dates run in the order the checks demand: publication on 1 February, session
        // on the 10th, result on the 20th. Tests of the date rules move one of them and rely on
        // the other two staying here.
        p.FieldByName(u"DTRES")->setAsDate(QDate(2024, 2, 20));
        set("VRFINAL", QStringLiteral("900,00"));
    }

    // Inserts and confirms a procedure; answers its key.
    qint64 novoProcedimento(SincInformacao &j, const std::function<void(TClientDataSet &)> &ajuste = {}) {
        // ajuste runs after preenche, so it can override or clear what was filled in. The key is
        // read only after Confirmar, since it is settled when the row is written. EXPECT is used
        // because gtest's ASSERT macros cannot stand in a function that returns a value; if the
        // save fails, the messages shown are printed.
        j.Inserir();
        preenche(j);
        if (ajuste)
            ajuste(j.cdsProcedimentos);
        EXPECT_TRUE(j.Confirmar()) << fake.texts().join('|').toStdString();
        return j.cdsProcedimentos.FieldByName(u"PROCEDIMENTO")->AsLargeInt();
    }

    QStringList linhas(const QString &sql) { return db.rows(sql); }

    // The windows are never handed this object, yet their messages and questions land in it. shown
    // keeps each message with caption and icon, texts gives the words, and answer sets the reply
    // to a question before it is asked.
    test::FakeDialogService fake;
    test::TestDatabase db;
    // Declared after db, so it is destroyed first: the connection goes away before the database it
    // points to.
    TFDConnection conexao{QStringLiteral("Conexao")};
    QStringList focos;
    QStringList pesquisas;
};

// Each case starts from the valid procedure, spoils one thing and expects exactly one message, the
// matching focus and a window still in edit mode. Since preenche fills everything else, a case
// fails if its check is dropped or if another one speaks before it.
TEST_F(Informacao, ConfirmarChecksInOrderWithMessageAndFocus) {
    using Ajuste = std::function<void(TClientDataSet &)>;
    // Copies the list into a vector because the returned function runs later, in the loop. The
    // array behind an initializer_list lives only until the end of the full expression, so
    // capturing the list itself would leave dangling pointers.
    const auto limpa = [](std::initializer_list<const char *> lista) -> Ajuste {
        return [cols = std::vector<const char *>(lista)](TClientDataSet &p) {
            for (const char *c : cols)
                p.FieldByName(QString::fromLatin1(c))->Clear();
        };
    };
    // Used for the two date-order cases. 31 January is before both the publication (1 February)
    // and the session (10 February), and the publication message must win; 9 February is after the
    // publication but one day before the session, so only the second rule can speak.
    const auto data = [](const char *col, QDate d) -> Ajuste {
        return [col, d](TClientDataSet &p) { p.FieldByName(QString::fromLatin1(col))->setAsDate(d); };
    };
    // ajuste spoils the valid procedure, mensagem is the whole expected text and foco the box that
    // must get the focus. That box is not always the one left empty: clearing ANOEDITAL sends the
    // focus to NUMEDITAL, the first box of the pair.
    struct Caso {
        Ajuste ajuste;
        const char *mensagem;
        const char *foco;
    };
    const Caso casos[] = {
        {limpa({"EMPRESA"}), "Entidade não pode ser vazia!!!", "EMPRESA"},
        {limpa({"CODPROC"}), "Tipo de procedimento não pode ser vazio!!!", "CODPROC"},
        {limpa({"ANOEDITAL"}), "Edital/Ano não pode ser vazio!!!", "NUMEDITAL"},
        {limpa({"DTPUBL"}), "Data de publicação não pode ser vazia!!!", "DTPUBL"},
        {limpa({"ID"}), "ID Contratação não pode ser vazia!!!", "ID"},
        {limpa({"NUMPROC"}), "Nº do Processo/Ano não pode ser vazio!!!", "NUMPROC"},
        {limpa({"CRITERIO"}), "Critério de julgamento não pode ser vazio!!!", "CRITERIO"},
        {limpa({"DTSESSAO"}), "Data de realização não pode ser vazia!!!", "DTSESSAO"},
        {limpa({"VRINICIAL"}), "Valor estimado não pode ser vazio!!!", "VRINICIAL"},
        {limpa({"PREGAO"}), "Sistema utilizado não pode ser vazio!!!", "PREGAO"},
        {[](TClientDataSet &p) {
             // The adhesion date is required for kind AA, so the case changes the kind as well.
             // preenche never sets DTADESAO; the Clear states the condition outright and keeps the
             // case valid if preenche should one day fill it.
             p.FieldByName(u"CODPROC")->setAsString(QStringLiteral("AA"));
             p.FieldByName(u"DTADESAO")->Clear();
         },
         "Data de adesão não pode ser vazia!!!", "DTADESAO"},
        {limpa({"RESULT"}), "Resultado do procedimento não pode ser vazio!!!", "RESULT"},
        {limpa({"DTRES"}), "Data do resultado não pode ser vazia!!!", "DTRES"},
        {data("DTRES", QDate(2024, 1, 31)), "Data do resultado anterior a data do publicação!!!", "DTRES"},
        {data("DTRES", QDate(2024, 2, 9)), "Data do resultado anterior a data do procedimento!!!", "DTRES"},
        {limpa({"VRFINAL"}), "Valor final não pode ser vazio!!!", "VRFINAL"},
        // Two checks at once: the earlier one speaks.
        {limpa({"EMPRESA", "VRFINAL"}), "Entidade não pode ser vazia!!!", "EMPRESA"},
    };
    auto j = janela();
    for (const Caso &c : casos) {
        j->Inserir();
        preenche(*j);
        c.ajuste(j->cdsProcedimentos);
        // Cleared after the inserting and filling, so that what is counted below comes from
        // Confirmar alone.
        fake.shown.clear();
        focos.clear();
        EXPECT_FALSE(j->Confirmar()) << c.mensagem;
        // ASSERT rather than EXPECT, because the next lines index shown[0], which must exist.
        ASSERT_EQ(fake.shown.size(), 1) << c.mensagem;
        EXPECT_EQ(fake.shown[0].message.text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("OK"));
        EXPECT_EQ(fake.shown[0].message.icon, ui::Icon::Warning);
        // value(0) gives an empty string when no focus was requested, so a missing request shows
        // up as a failed comparison instead of an out-of-range access.
        EXPECT_EQ(focos.value(0), QLatin1String(c.foco)) << c.mensagem;
        EXPECT_TRUE(j->editando()) << "the typed procedure stays";
        // Drops the refused procedure so that the next case inserts into a window that is no
        // longer editing. The count after the loop then shows that no refused or cancelled row
        // reached the table.
        j->Cancelar();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VESKO_PROCEDIMENTOS")).toInt64(), 0);
}

// Shows what Confirmar must let through. Kinds DP, IN, CR and AA are saved without publication
// date, criterion, session date, estimated value and system, while DE with the same gaps is
// refused.
TEST_F(Informacao, ExemptKindsResultsAndDatesThatPass) {
    auto j = janela();
    const auto semDatas = [](const char *tipo) {
        return [tipo](TClientDataSet &p) {
            p.FieldByName(u"CODPROC")->setAsString(QLatin1String(tipo));
            for (const char *c : {"DTPUBL", "CRITERIO", "DTSESSAO", "VRINICIAL", "PREGAO"})
                p.FieldByName(QString::fromLatin1(c))->Clear();
            // Set for all four kinds though AA is the one known to need it, so one adjustment
            // serves the whole loop.
            p.FieldByName(u"DTADESAO")->setAsDate(QDate(2024, 2, 1));
        };
    };
    for (const char *tipo : {"DP", "IN", "CR", "AA"})
        novoProcedimento(*j, semDatas(tipo));
    // DE and OT are not exempt.
    j->Inserir();
    preenche(*j);
    // Five boxes are empty here, but the message is the one for the publication date, the earliest
    // of those checks.
    semDatas("DE")(j->cdsProcedimentos);
    EXPECT_FALSE(j->Confirmar());
    EXPECT_EQ(fake.texts().last(), QStringLiteral("Data de publicação não pode ser vazia!!!"));
    j->Cancelar();
    // Results 2 to 5 need no final value; a result on the publication day passes.
    novoProcedimento(*j, [](TClientDataSet &p) {
        p.FieldByName(u"RESULT")->setAsString(QStringLiteral("3"));
        p.FieldByName(u"VRFINAL")->Clear();
        // The session has to move too: with the 10 February of preenche, a result on 1 February
        // would be refused as earlier than the session. Equal dates pass both order rules.
        p.FieldByName(u"DTSESSAO")->setAsDate(QDate(2024, 2, 1));
        p.FieldByName(u"DTRES")->setAsDate(QDate(2024, 2, 1));
    });
    // Four exempt kinds plus the one with result 3 make five; the refused DE was cancelled. The
    // grouped query next returns a single N because no procedure here sets SIGILOSO, so the window
    // itself supplies the value.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VESKO_PROCEDIMENTOS")).toInt64(), 5);
    EXPECT_EQ(db.rows(QStringLiteral("select SIGILOSO from VESKO_PROCEDIMENTOS group by SIGILOSO")),
              QStringList{QStringLiteral("N")});
    EXPECT_FALSE(j->modoEdicao());
    EXPECT_FALSE(j->confirmarAtivo());
}

// EntraCaixa stands for the focus entering a box and takes the name of a dataset column or of an
// entry box. It fills an empty box only when the data its default depends on is there, and leaves
// typed text alone.
TEST_F(Informacao, DefaultsWhenTheFocusEntersAnEmptyBox) {
    auto j = janela();
    j->Inserir();
    TClientDataSet &p = j->cdsProcedimentos;
    const auto texto = [&p](const char *c) { return p.FieldByName(QString::fromLatin1(c))->AsString(); };
    p.FieldByName(u"CODPROC")->setAsString(QStringLiteral("PE"));
    p.FieldByName(u"NUMEDITAL")->setAsString(QStringLiteral("12"));
    j->EntraCaixa(QStringLiteral("ANOEDITAL"));
    EXPECT_EQ(texto("ANOEDITAL"), QStringLiteral("2024"));
    // The default joins kind, notice number and year: PE, 12 and 2024 give PE122024. Changing the
    // kind to DP afterwards does not rebuild it, because the box is no longer empty.
    j->EntraCaixa(QStringLiteral("ID"));
    EXPECT_EQ(texto("ID"), QStringLiteral("PE122024"));
    p.FieldByName(u"CODPROC")->setAsString(QStringLiteral("DP"));
    j->EntraCaixa(QStringLiteral("ID"));
    EXPECT_EQ(texto("ID"), QStringLiteral("PE122024")) << "a filled box keeps its text";

    j->EntraCaixa(QStringLiteral("ANOPROC"));
    EXPECT_TRUE(p.FieldByName(u"ANOPROC")->IsNull()) << "no process number yet";
    p.FieldByName(u"NUMPROC")->setAsString(QStringLiteral("7"));
    j->EntraCaixa(QStringLiteral("ANOPROC"));
    EXPECT_EQ(texto("ANOPROC"), QStringLiteral("2024"));

    for (const char *c : {"DTPUBL", "DTSESSAO", "DTRES"})
        j->EntraCaixa(QLatin1String(c));
    EXPECT_EQ(p.FieldByName(u"DTPUBL")->AsDate(), QDate(2024, 3, 15));
    EXPECT_EQ(p.FieldByName(u"DTSESSAO")->AsDate(), QDate(2024, 3, 15));
    EXPECT_EQ(p.FieldByName(u"DTRES")->AsDate(), QDate(2024, 3, 15));

    j->EntraCaixa(QStringLiteral("DTADESAO"));
    EXPECT_TRUE(p.FieldByName(u"DTADESAO")->IsNull()) << "no price-registration record";
    p.FieldByName(u"NUMATA")->setAsString(QStringLiteral("3"));
    j->EntraCaixa(QStringLiteral("DTADESAO"));
    EXPECT_EQ(p.FieldByName(u"DTADESAO")->AsDate(), QDate(2024, 3, 15));
    // The date is moved away from today, so the two validity dates below can only match if they
    // derive from DTADESAO and not from the current day.
    p.FieldByName(u"DTADESAO")->setAsDate(QDate(2024, 1, 1));
    j->EntraCaixa(QStringLiteral("VIGENI"));
    j->EntraCaixa(QStringLiteral("VIGENF"));
    EXPECT_EQ(p.FieldByName(u"VIGENI")->AsDate(), QDate(2024, 1, 1));
    // 2024 has 366 days, so 1 January plus 365 days is 31 December 2024. Adding a calendar year
    // instead would give 1 January 2025.
    EXPECT_EQ(p.FieldByName(u"VIGENF")->AsDate(), QDate(2024, 12, 31)) << "365 days, across 29/02/2024";

    // Sanction dates: today, then the chain for kinds 3 to 5 only.
    j->entradas.cbTipoSancao = 0;
    j->EntraCaixa(QStringLiteral("edNotificacao"));
    j->EntraCaixa(QStringLiteral("edInicio"));
    EXPECT_EQ(j->entradas.edNotificacao, QStringLiteral("15/03/2024"));
    EXPECT_TRUE(j->entradas.edInicio.isEmpty());
    j->entradas.cbTipoSancao = 2;
    j->EntraCaixa(QStringLiteral("edInicio"));
    j->EntraCaixa(QStringLiteral("edTermino"));
    EXPECT_EQ(j->entradas.edInicio, QStringLiteral("15/03/2024"));
    EXPECT_EQ(j->entradas.edTermino, QStringLiteral("15/03/2024"));
}

// Follows the key through inserts, deletions and a refused deletion. The key comes from the
// highest one still in use, so a number freed at the top is taken again and a gap lower down is
// not filled.
TEST_F(Informacao, KeysAreOneAboveTheHighestAndDeletionTakesTheChildren) {
    auto j = janela();
    EXPECT_EQ(novoProcedimento(*j), 1);
    EXPECT_EQ(novoProcedimento(*j), 2);
    EXPECT_EQ(novoProcedimento(*j), 3);
    // A bidder of procedure 3, then procedure 3 removed: the next one takes key 3 without it.
    j->cdsProcedimentos.Locate(QStringLiteral("PROCEDIMENTO"), data::Value(qint64(3)));
    // The child rows are added while the procedure is being edited. Cancelar then gives up that
    // edit, yet the bidder is still counted in the table, because the Add methods save on their
    // own.
    j->Alterar();
    j->entradas.edLicitante = QStringLiteral("10");
    j->entradas.edOrdem = QStringLiteral("1");
    j->AddLicitante();
    j->entradas.cbTipoSancao = 0;
    j->entradas.cbEsfera = 0;
    j->entradas.edSancionado = QStringLiteral("10");
    j->entradas.edLeiSancao = QStringLiteral("14133");
    j->entradas.edAnoLeiSancao = QStringLiteral("2021");
    j->entradas.edNotificacao = QStringLiteral("01/03/2024");
    j->AddSancao();
    j->Cancelar();
    ASSERT_EQ(
        db.scalar(QStringLiteral("select count(*) from VESKO_LICITANTES where PROCEDIMENTO = 3")).toInt64(),
        1);
    j->cdsProcedimentos.Locate(QStringLiteral("PROCEDIMENTO"), data::Value(qint64(3)));
    // The reply has to be set before Excluir, which asks its question during the call.
    fake.answer(ui::Button::Yes);
    j->Excluir();
    EXPECT_EQ(fake.texts().last(), QStringLiteral("Deseja realmente excluir o registro?"));
    for (const char *t : {"VESKO_LICITANTES", "VESKO_SANCOES", "VESKO_ORGAOS"})
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toInt64(), 0)
            << t;
    // Key 3 comes back only because its children went with it. A bidder or sanction left behind
    // with procedure 3 would push the next key to 4.
    EXPECT_EQ(novoProcedimento(*j), 3);
    // Lower keys deleted: still one above the highest.
    j->cdsProcedimentos.Locate(QStringLiteral("PROCEDIMENTO"), data::Value(qint64(1)));
    fake.answer(ui::Button::Yes);
    j->Excluir();
    j->cdsProcedimentos.Locate(QStringLiteral("PROCEDIMENTO"), data::Value(qint64(2)));
    // The declined deletion must leave procedure 2 in place. Keys 2 and 3 remain, so the next is 4
    // and the freed 1 stays unused.
    fake.answer(ui::Button::No);
    j->Excluir();
    EXPECT_EQ(novoProcedimento(*j), 4);
    EXPECT_EQ(db.rows(QStringLiteral("select PROCEDIMENTO from VESKO_PROCEDIMENTOS order by 1")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    // A procedure being inserted and never saved: Excluir drops only it and the window browses again.
    j->Inserir();
    fake.answer(ui::Button::Yes);
    j->Excluir();
    EXPECT_FALSE(j->modoEdicao());
    EXPECT_FALSE(j->editando());
    EXPECT_EQ(db.rows(QStringLiteral("select PROCEDIMENTO from VESKO_PROCEDIMENTOS order by 1")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
}

// Bodies, bidders and sanctions left in the tables by a procedure removed elsewhere (another tool, a
// merged database) name a key no procedure holds: a new procedure never takes it, or they would be
// sent to the court as its own.
TEST_F(Informacao, ANewProcedureTakesAKeyAboveEveryKeyItsChildTablesName) {
    auto j = janela();
    EXPECT_EQ(novoProcedimento(*j), 1);
    // Each row names a procedure above every key used before it, so each case tests one child
    // table: 4 gives 5, then 8 gives 9, then 12 gives 13. Reordering the cases would let a higher
    // key from one table hide that another is ignored.
    const struct {
        const char *sql;
        qint64 chave;
    } casos[] = {
        {"INSERT INTO VESKO_ORGAOS (ORGAO, PROCEDIMENTO, CODIF, PERFIL) VALUES (50, 4, 10, 'G')", 5},
        {"INSERT INTO VESKO_LICITANTES (LICITANTE, PROCEDIMENTO, CODIF) VALUES (50, 8, 10)", 9},
        {"INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, TIPO, DTNOTIF, ESFERA)"
         " VALUES (50, 12, 10, 1, '2024-03-01', 'M')",
         13},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        // Written straight to the database while the window is already open, so the next key
        // cannot come from the rows the window loaded at the start.
        db.run(QString::fromLatin1(c.sql));
        EXPECT_EQ(novoProcedimento(*j), c.chave);
    }
    // The new procedures hold nothing of the rows left behind.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VESKO_ORGAOS where PROCEDIMENTO in"
                                       " (select PROCEDIMENTO from VESKO_PROCEDIMENTOS)"))
                  .toInt64(),
              0);
}

TEST_F(Informacao, TwoStationsTypingAtOnceBothSave) {
    // A connection of its own plays the second station: window b reads and writes through it,
    // apart from the transactions of conexao.
    TFDConnection outra{QStringLiteral("Outra")};
    outra.Params() = db.settings();
    auto a = janela(true);
    auto b = janela(true, &outra);
    // Both post their new procedure before either saves: the keys are taken when each one writes.
    a->Inserir();
    preenche(*a);
    b->Inserir();
    preenche(*b);
    // The first save takes 1. The second must look again at write time and take 2; a key fixed at
    // Inserir would have been 1 in both windows and the second save would collide.
    EXPECT_TRUE(a->Confirmar());
    EXPECT_TRUE(b->Confirmar());
    EXPECT_EQ(db.rows(QStringLiteral("select PROCEDIMENTO from VESKO_PROCEDIMENTOS order by 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    outra.Close();
}

// Two stations edit the same procedure, each from what it read: a save that would write over what
// the other station saved meanwhile in the same column (or over a procedure it deleted) is refused
// with the words of the other registration screens, and keeps what was typed; a change of another
// column (the documents included) goes through, and both stations' changes are kept.
TEST_F(Informacao, TwoStationsEditingOneProcedureNeverWriteOverEachOther) {
    // One scenario: primeira is what station a saves after b has read the row, coluna is the
    // column b then changes, recusa the cause expected in b's refusal and fica the row left at the
    // end.
    struct Caso {
        const char *nome;
        std::function<void(SincInformacao &)> primeira; // saved first
        const char *coluna; // the second station's change
        const char *recusa; // the refusal's cause ("" when saved)
        const char *fica;   // OBJETO|VRFINAL|HTMLEDITAL after both
    };
    const char *const alterado = "Um registro da tabela VESKO_PROCEDIMENTOS foi alterado ou excluído por outra "
                                 "estação depois de lido por esta janela; a gravação foi recusada para não "
                                 "desfazer o que a outra estação gravou. Recarregue os dados e tente novamente.";
    const char *const excluido = "Um registro da tabela VESKO_PROCEDIMENTOS foi excluído por outra estação "
                                 "depois de lido por esta janela. Recarregue os dados e tente novamente.";
    // Makes the first station's change through the same path a user takes: Alterar, the new value,
    // Confirmar. Its EXPECT keeps a failed first save from being taken for a conflict in the
    // second.
    const auto muda = [](const char *coluna, const char *valor) {
        return [=](SincInformacao &j) {
            j.Alterar();
            j.cdsProcedimentos.FieldByName(QString::fromLatin1(coluna))->setAsString(QString::fromLatin1(valor));
            EXPECT_TRUE(j.Confirmar());
        };
    };
    // OBJETO is never filled by preenche, so b always read it empty. In the first case a writes
    // PAPEL A4 there and b's CANETAS is refused; in the second a changes only VRFINAL to 850,00,
    // and the final row holds CANETAS together with 850.00.
    const Caso casos[] = {
        {"the same column", muda("OBJETO", "PAPEL A4"), "OBJETO", alterado, "PAPEL A4|900.00|-"},
        {"another column", muda("VRFINAL", "850,00"), "OBJETO", "", "CANETAS|850.00|-"},
        {"the document only", muda("HTMLEDITAL", "<p>edital</p>"), "OBJETO", "", "CANETAS|900.00|<p>edital</p>"},
        {"the procedure deleted",
         [](SincInformacao &j) { j.Excluir(); },
         "OBJETO", excluido, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Empties the table so that each case has one procedure and the final query returns at
        // most one row.
        db.run(QStringLiteral("DELETE FROM VESKO_PROCEDIMENTOS;"));
        TFDConnection outra{QStringLiteral("Outra")};
        outra.Params() = db.settings();
        auto a = janela(true);
        novoProcedimento(*a);
        // Must be opened before primeira runs: the conflict exists only because b holds the values
        // from before a's change. Opened later, b would read the new row and its save would
        // rightly succeed.
        auto b = janela(true, &outra); // reads the procedure as saved
        a->Abrir();
        fake.answer(ui::Button::Yes); // a deletion's question
        c.primeira(*a);

        b->Alterar();
        b->cdsProcedimentos.FieldByName(QString::fromLatin1(c.coluna))->setAsString(QStringLiteral("CANETAS"));
        fake.shown.clear();
        // An empty recusa starts with the terminating zero, so !*c.recusa is true and the save is
        // expected to succeed; any text there means a refusal is expected.
        EXPECT_EQ(b->Confirmar(), !*c.recusa) << fake.texts().join(u'|').toStdString();
        if (*c.recusa) {
            EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Erro ao gravar!!!\r\r") + QString::fromUtf8(c.recusa)})
                << fake.texts().join(u'|').toStdString();
            EXPECT_EQ(b->cdsProcedimentos.FieldByName(QString::fromLatin1(c.coluna))->AsString(),
                      QStringLiteral("CANETAS"));
        }
        // An empty document shows as a dash, so the case where only HTMLEDITAL changed can be told
        // from the rest. After a deletion there is no row, and the joined result is the empty
        // string of that case.
        const QStringList fica = db.rows(QStringLiteral(
            "select OBJETO, VRFINAL, coalesce(cast(HTMLEDITAL as varchar(100)), '-') from VESKO_PROCEDIMENTOS"));
        EXPECT_EQ(fica.join(u' '), QString::fromLatin1(c.fica));
        // The window goes before the connection it works through is closed. Left to the end of the
        // scope, it would be destroyed after the Close.
        b.reset();
        outra.Close();
    }
}

// Makes the database refuse an insert and later a delete, then checks that the window recovers:
// the unsaved row waits for the next save, and a row whose removal was refused returns to the
// list.
TEST_F(Informacao, RefusedSavesKeepTheRowAndTheNextSaveWritesIt) {
    auto j = janela();
    novoProcedimento(*j);
    // RDB$DATABASE is Firebird's one-row system table, so the condition is always true and the
    // trigger raises on each insert or delete in VESKO_ORGAOS. SET TERM changes the statement
    // terminator so that the semicolons inside the trigger body do not end the CREATE. The trigger
    // is switched off and on below instead of being dropped.
    db.run(QStringLiteral("CREATE EXCEPTION E_TESTE 'recusado';\n"
                          "SET TERM ^ ;\n"
                          "CREATE TRIGGER T_TESTE_ORG FOR VESKO_ORGAOS ACTIVE BEFORE INSERT OR DELETE AS\n"
                          "BEGIN IF (EXISTS(SELECT 1 FROM RDB$DATABASE)) THEN EXCEPTION E_TESTE; END^\n"
                          "SET TERM ; ^\n"));
    j->cdsProcedimentos.Edit();
    j->cdsProcedimentos.FieldByName(u"NUMATA")->setAsString(QStringLiteral("1"));
    j->Confirmar();
    j->Alterar();
    // Stops the test if the body buttons are off, since the failure expected below has to come
    // from the trigger and nothing else.
    ASSERT_TRUE(j->botoesOrgao());
    j->entradas.edOrgao = QStringLiteral("20");
    j->entradas.cbPerfil = 0;
    fake.shown.clear();
    j->AddOrgao();
    // The failure says why: the trigger's own words.
    ASSERT_EQ(fake.texts(), QStringList{QStringLiteral("Erro ao gravar!!!\r\rrecusado")});
    EXPECT_EQ(fake.shown[0].message.icon, ui::Icon::Error);
    // The count is 1 after the failed save and back to 0 after the next good one. It is a name
    // outside the window, so it is read without j.
    EXPECT_EQ(ErrosGravacao, 1);
    EXPECT_EQ(j->entradas.edOrgao, QStringLiteral("20")) << "the typed code stays";
    // The refused row stays as a pending change, which is what lets the next AddOrgao write it.
    // The transaction must be closed all the same, or the connection would carry the failed one
    // into the next save.
    EXPECT_EQ(j->cdsOrgaos.ChangeCount(), 1);
    EXPECT_FALSE(conexao.InTransaction());

    db.run(QStringLiteral("ALTER TRIGGER T_TESTE_ORG INACTIVE;"));
    j->entradas.edOrgao = QStringLiteral("10");
    j->entradas.cbPerfil = 1;
    // One call writes two rows: the pending 20 with role G (index 0) and the new 10 with role P
    // (index 1), under keys 1 and 2.
    j->AddOrgao();
    EXPECT_EQ(ErrosGravacao, 0);
    EXPECT_EQ(db.rows(QStringLiteral("select ORGAO, CODIF, PERFIL from VESKO_ORGAOS order by 1")),
              (QStringList{QStringLiteral("1|20|G"), QStringLiteral("2|10|P")}));

    // A refused removal gives the row back.
    db.run(QStringLiteral("ALTER TRIGGER T_TESTE_ORG ACTIVE;"));
    fake.shown.clear();
    j->RemOrgao();
    // The message, then the cause the database gave.
    ASSERT_EQ(fake.texts().size(), 1);
    // Only the start is compared because the cause follows it. The single text also shows that
    // RemOrgao asks no question before it tries to delete.
    EXPECT_TRUE(fake.texts().first().startsWith(QStringLiteral("Erro ao Excluir!!!"))) << fake.texts().first().toStdString();
    EXPECT_EQ(j->cdsOrgaos.RecordCount(), 2);
    db.run(QStringLiteral("ALTER TRIGGER T_TESTE_ORG INACTIVE;"));
    j->RemOrgao();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VESKO_ORGAOS")).toInt64(), 1);
}

// Walks the three Add methods through their checks in order, filling one more box after each
// refusal. That works only because a refusal leaves the typed boxes as they were, so anything that
// clears them on failure breaks the sequence.
TEST_F(Informacao, AddButtonsChecksAndDuplicates) {
    auto j = janela();
    novoProcedimento(*j,
                     [](TClientDataSet &p) { p.FieldByName(u"NUMATA")->setAsString(QStringLiteral("4")); });
    j->Alterar();
    SincInformacao::Entradas &e = j->entradas;
    // Runs one action and returns the texts it showed, joined by a bar. An empty result therefore
    // means the action passed without a message.
    const auto mensagem = [this](const std::function<void()> &acao) {
        fake.shown.clear();
        acao();
        return fake.texts().join(u'|');
    };
    // Bodies: the code, the role, then no body twice.
    EXPECT_EQ(mensagem([&] { j->AddOrgao(); }), QStringLiteral("Informe o código do Órgão!"));
    e.edOrgao = QStringLiteral("20");
    EXPECT_EQ(mensagem([&] { j->AddOrgao(); }), QStringLiteral("Informe o perfil do Órgão!"));
    e.cbPerfil = 0;
    EXPECT_EQ(mensagem([&] { j->AddOrgao(); }), QString());
    EXPECT_TRUE(e.edOrgao.isEmpty());
    e.edOrgao = QStringLiteral("20");
    // A different role with the same code is still refused: the body alone decides what counts as
    // a duplicate.
    e.cbPerfil = 2;
    EXPECT_EQ(mensagem([&] { j->AddOrgao(); }), QStringLiteral("Órgão já cadastrado neste procedimento!"));
    EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("Atenção"));
    // A code that is no whole number never leaves a half-filled row.
    e.edOrgao = QStringLiteral("2x");
    EXPECT_EQ(mensagem([&] { j->AddOrgao(); }), QStringLiteral("\"Órgão\" deve ser um número inteiro!"));
    // The bad code must leave no pending change and no extra row; a half-filled row left in the
    // dataset would be written by the next good save.
    EXPECT_EQ(j->cdsOrgaos.ChangeCount(), 0);
    EXPECT_EQ(j->cdsOrgaos.RecordCount(), 1);

    // Bidders.
    e.edLicitante = QStringLiteral("10");
    EXPECT_EQ(mensagem([&] { j->AddLicitante(); }), QStringLiteral("Informe a Ordem de Classificação!"));
    e.edOrdem = QStringLiteral("primeiro");
    EXPECT_EQ(mensagem([&] { j->AddLicitante(); }), QStringLiteral("\"Ordem\" deve ser um número inteiro!"));
    e.edOrdem = QStringLiteral("1");
    e.chVencedor = true;
    EXPECT_EQ(mensagem([&] { j->AddLicitante(); }), QString());
    // These two boxes survive a successful add, so the next bidder has to set both again, as the
    // lines for supplier 11 do.
    EXPECT_EQ(e.edOrdem, QStringLiteral("1")) << "Ordem and Vencedor keep their values";
    e.edLicitante = QStringLiteral("10");
    EXPECT_EQ(mensagem([&] { j->AddLicitante(); }),
              QStringLiteral("Licitante já cadastrado neste procedimento!"));
    e.edLicitante = QStringLiteral("11");
    e.edOrdem = QStringLiteral("2");
    e.chVencedor = false;
    j->AddLicitante();
    EXPECT_EQ(db.rows(QStringLiteral("select CODIF, CLASSIFICA, VENCEDOR from VESKO_LICITANTES order by 1")),
              (QStringList{QStringLiteral("10|1|S"), QStringLiteral("11|2|N")}));

    // Sanctions: the checks in order, then one per kind and supplier.
    const auto sancao = [&](int tipo, const QString &ini, const QString &fim) {
        e.edSancionado = QStringLiteral("10");
        e.cbTipoSancao = tipo - 1;
        e.cbEsfera = 3;
        e.edLeiSancao = QStringLiteral("14133");
        e.edAnoLeiSancao = QStringLiteral("2021");
        e.edNotificacao = QStringLiteral("01/03/2024");
        e.edInicio = ini;
        e.edTermino = fim;
        return mensagem([&] { j->AddSancao(); });
    };
    // The text of a date mask with nothing typed: only blanks and slashes. It has to count as an
    // empty date, which the missing-date messages and the null dates of kinds 1 and 2 confirm.
    const QString vazia = QStringLiteral("  /  /    ");
    EXPECT_EQ(mensagem([&] { j->AddSancao(); }),
              QStringLiteral("Informe o código do Fornecedor Sancionado!"));
    e.edSancionado = QStringLiteral("10");
    EXPECT_EQ(mensagem([&] { j->AddSancao(); }), QStringLiteral("Informe o tipo de Sanção!"));
    // Index 0 is a real choice, the first kind, so the state with nothing chosen must be some
    // other value. The same holds for cbEsfera below.
    e.cbTipoSancao = 0;
    EXPECT_EQ(mensagem([&] { j->AddSancao(); }), QStringLiteral("Informe o âmbito da Sanção!"));
    e.cbEsfera = 0;
    // The number alone is not enough: the message about the legal basis appears until the year is
    // filled in too.
    e.edLeiSancao = QStringLiteral("8666");
    EXPECT_EQ(mensagem([&] { j->AddSancao(); }), QStringLiteral("Informe a fundamentação da Sanção!"));
    e.edAnoLeiSancao = QStringLiteral("1993");
    EXPECT_EQ(mensagem([&] { j->AddSancao(); }), QStringLiteral("Informe a data de notificação da Sanção!"));
    EXPECT_EQ(sancao(1, vazia, vazia), QString()) << "kinds 1 and 2 need no dates";
    EXPECT_TRUE(e.edSancionado.isEmpty());
    EXPECT_EQ(sancao(2, vazia, vazia), QString());
    EXPECT_EQ(sancao(3, vazia, vazia), QStringLiteral("Informe a data de início da Sanção!"));
    EXPECT_EQ(sancao(3, QStringLiteral("01/03/2024"), vazia),
              QStringLiteral("Informe a data de término da Sanção!"));
    EXPECT_EQ(sancao(3, QStringLiteral("01/03/2024"), QStringLiteral("01/03/2025")), QString());
    EXPECT_EQ(sancao(3, QStringLiteral("01/03/2024"), QStringLiteral("01/03/2025")),
              QStringLiteral("Sanção já cadastrada neste procedimento!"));
    // A sanction that ends before it starts is refused; the law is read as every typed number is.
    EXPECT_EQ(sancao(4, QStringLiteral("01/03/2025"), QStringLiteral("28/02/2025")),
              QStringLiteral("A data final não pode ser anterior à data inicial."));
    EXPECT_EQ(j->cdsSancoes.ChangeCount(), 0);
    // The law year and cbEsfera are left from the refused call before. Start and end on the same
    // day are accepted, where an end one day earlier was not, and 14.133 is stored as 14133
    // because the dot is read as a thousands separator.
    EXPECT_EQ(mensagem([&] {
                  e.edSancionado = QStringLiteral("10");
                  e.cbTipoSancao = 3;
                  e.edLeiSancao = QStringLiteral("14.133");
                  e.edNotificacao = QStringLiteral("01/03/2024");
                  e.edInicio = QStringLiteral("01/03/2025");
                  e.edTermino = QStringLiteral("01/03/2025");
                  j->AddSancao();
              }),
              QString());
    EXPECT_EQ(db.rows(QStringLiteral("select NUMLEI from VESKO_SANCOES where TIPO = 4")), QStringList{QStringLiteral("14133")});
    EXPECT_EQ(db.rows(QStringLiteral("select TIPO, ESFERA, DTINI, DTFIM from VESKO_SANCOES order by TIPO")),
              (QStringList{QStringLiteral("1|N|<null>|<null>"), QStringLiteral("2|N|<null>|<null>"),
                           QStringLiteral("3|N|2024-03-01|2025-03-01"), QStringLiteral("4|N|2025-03-01|2025-03-01")}));
}

// Covers the checks that run on leaving the contract and supplier boxes, and the contract key
// stored with a sanction.
TEST_F(Informacao, ContractCheckAndTheContractKey) {
    auto j = janela();
    novoProcedimento(*j);
    j->Alterar();
    SincInformacao::Entradas &e = j->entradas;
    e.edContrato = QStringLiteral("0077/24");
    j->SaiContrato();
    EXPECT_EQ(fake.texts().last(), QStringLiteral("Contrato não encontrado!!!"));
    EXPECT_EQ(focos.last(), QStringLiteral("edContrato"));
    // Shared by both entities: the procedure's entity (1) decides.
    e.edContrato = QStringLiteral("0012/24");
    fake.shown.clear();
    // The seed holds 0012/24 as key 100 for entity 2 with supplier 11, and as key 101 for entity 1
    // with supplier 10. A search by code alone could pick the first; the procedure belongs to
    // entity 1, so supplier 10 goes into the empty box.
    j->SaiContrato();
    EXPECT_TRUE(fake.shown.isEmpty());
    EXPECT_EQ(e.edSancionado, QStringLiteral("10"));
    // Supplier 12 exists but is not the contract's, so the message names the right one, 10, and
    // the focus goes to the supplier box, not the contract box.
    e.edSancionado = QStringLiteral("12");
    j->SaiContrato();
    EXPECT_EQ(fake.texts().last(),
              QStringLiteral("Fornecedor do contrato (Cód. 10) difere do fornecedor da sanção!!!"));
    EXPECT_EQ(focos.last(), QStringLiteral("edSancionado"));

    // The sanction supplier must be a bidder.
    e.edSancionado = QStringLiteral("10");
    j->SaiCodigo(Aba::Sancoes);
    EXPECT_EQ(fake.texts().last(), QStringLiteral("Fornecedor não cadastrado entre os Licitantes!"));
    // A code DESFOR lacks opens the creditor lookup.
    e.edSancionado = QStringLiteral("999");
    j->SaiCodigo(Aba::Sancoes);
    // Exactly one lookup is recorded, from 999. Leaving the box with 10, which DESFOR has, gave
    // the bidder message without opening it.
    EXPECT_EQ(pesquisas, QStringList{QStringLiteral("fornecedor")});

    // edContrato still holds 0012/24 from above. The sanction must store both the typed code and
    // key 101, the contract of the procedure's own entity; key 100 would tie it to the other
    // entity's contract.
    e.edSancionado = QStringLiteral("10");
    e.cbTipoSancao = 1;
    e.cbEsfera = 0;
    e.edLeiSancao = QStringLiteral("14133");
    e.edAnoLeiSancao = QStringLiteral("2021");
    e.edNotificacao = QStringLiteral("01/03/2024");
    j->AddSancao();
    EXPECT_EQ(db.rows(QStringLiteral("select CONTRATO, FK_CONTRATOS from VESKO_SANCOES")),
              QStringList{QStringLiteral("0012/24|101")});
}

// The same row is written by the 2024 window and then edited by the earlier one. Columns the
// earlier window does not have must survive its saves, and rows it creates itself must leave them
// null.
TEST_F(Informacao, TheWindowBefore2024LeavesThe2024ColumnsAlone) {
    auto nova = janela(true);
    // Both values are chosen so that a loss would show: a filled ID_PNCP, and S where an untouched
    // procedure gets N.
    novoProcedimento(*nova, [](TClientDataSet &p) {
        p.FieldByName(u"ID_PNCP")->setAsString(QStringLiteral("12345678000195-1-000012/2024"));
        p.FieldByName(u"SIGILOSO")->setAsString(QStringLiteral("S"));
    });
    nova->Alterar();
    nova->entradas.edLicitante = QStringLiteral("10");
    nova->entradas.edOrdem = QStringLiteral("1");
    nova->entradas.chVencedor = true;
    nova->AddLicitante();
    nova->Cancelar();

    auto antiga = janela(false);
    EXPECT_EQ(antiga->tipos().size(), 16);
    // The column is absent from the dataset, not just hidden, so an edit made here cannot carry a
    // value for it. That is why changing OBJETO below leaves ID_PNCP and SIGILOSO of row 1
    // untouched.
    EXPECT_FALSE(antiga->cdsProcedimentos.FindField(u"ID_PNCP"));
    antiga->Alterar();
    antiga->cdsProcedimentos.FieldByName(u"OBJETO")->setAsString(QStringLiteral("RESMAS DE PAPEL"));
    ASSERT_TRUE(antiga->Confirmar());
    antiga->Alterar();
    antiga->entradas.edLicitante = QStringLiteral("11");
    antiga->AddLicitante();
    // fake is never cleared in this test, so the empty list covers every step so far, the saves of
    // the 2024 window included.
    EXPECT_EQ(fake.texts(), QStringList{}) << "no Ordem asked before 2024";
    antiga->Cancelar();
    novoProcedimento(*antiga);
    EXPECT_EQ(db.rows(QStringLiteral(
                  "select PROCEDIMENTO, ID_PNCP, SIGILOSO, OBJETO from VESKO_PROCEDIMENTOS order by 1")),
              (QStringList{QStringLiteral("1|12345678000195-1-000012/2024|S|RESMAS DE PAPEL"),
                           QStringLiteral("2|<null>|<null>|<null>")}));
    // Bidder 11 has null, not a default such as N, in the order and winner columns, while bidder
    // 10 keeps the values given by the newer window.
    EXPECT_EQ(db.rows(QStringLiteral("select CODIF, CLASSIFICA, VENCEDOR from VESKO_LICITANTES order by 1")),
              (QStringList{QStringLiteral("10|1|S"), QStringLiteral("11|<null>|<null>")}));
}

} // namespace
