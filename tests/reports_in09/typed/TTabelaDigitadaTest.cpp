/*
 * Checks a table typed by the user and kept as an XML file in the fiscal year's data folder. Each
 * fixture test builds a table from one of two definitions, opens it with AbreOuCria, changes it
 * through the dataset, the grid's keys or the editing commands, then looks at rows, state,
 * messages and file. The file outlives the table object, so a second object on the same definition
 * shows what was really saved, and loops over cases must remove it to start afresh. The last test
 * covers the building of file names alone.
 */
#include "support/Caminhos.h"
#include "reports_in09/typed/TTabelaDigitada.h"

#include "core/errors/TrataErros.h"
#include "core/modules/InstalacaoTeste.h"
#include "platform/data/DataErrors.h"
#include "platform/data/DataPacketXml.h"
#include "platform/ui/DataSetGrid.h"
#include "support/FakeDialogService.h"

#include <QAbstractButton>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace vesko;
using vesko::data::DataSetState;

namespace {

// Reference files to compare with or copy from; the tests themselves write only in the year's
// folder.
const QString kDados = vesko::test::testsDir("/reports_in09/typed/data/");

// A file that cannot be opened reads as empty bytes, just like a file of no length.
QByteArray conteudo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it; a failed assertion leaves only this helper, and the
// calling test goes on. The QFile closes at the end of the scope, so the bytes can be read back as
// soon as it returns.
void grava(const QString &caminho, const QByteArray &bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The social-security table of the employer's share: a fixed-row table ordered by ORDEM.
DefinicaoTabela contribuicoes(RegraLinhas regra = RegraLinhas::Fixas) {
    DefinicaoTabela d;
    d.arquivo = QStringLiteral("VESKOCONTPREPATRONAL.XML");
    d.campos = {{QStringLiteral("ORDEM"), TipoCampo::Inteiro},    {QStringLiteral("MES"), TipoCampo::Texto},
                {QStringLiteral("TOTAL"), TipoCampo::Real},       {QStringLiteral("DEVIDA"), TipoCampo::Real},
                {QStringLiteral("RECOLHIDA"), TipoCampo::Real},   {QStringLiteral("COMPROVANTE"), TipoCampo::Real}};
    // Rows are kept sorted by this field, whatever order they were added in.
    d.campoOrdem = QStringLiteral("ORDEM");
    // Thirteen rows, JAN first and 13º SALÁRIO last, written only when the file does not exist
    // yet.
    d.sementes = SementesMensais();
    d.regra = regra;
    return d;
}

// The opposite case to contribuicoes: no order field, no seeds and the rule left at its default,
// so a new file opens empty and rows stay in the order they were appended.
DefinicaoTabela povoados() {
    DefinicaoTabela d;
    d.arquivo = QStringLiteral("VESKOPOVOADOS.XML");
    d.campos = {{QStringLiteral("POVOADO"), TipoCampo::Texto},
                {QStringLiteral("DISTANCIA"), TipoCampo::Inteiro},
                {QStringLiteral("ACESSO"), TipoCampo::Texto},
                {QStringLiteral("ESTRUTURA"), TipoCampo::Texto}};
    return d;
}

// Walks the dataset itself, so the list is in row order and the cursor is left past the last row.
// A caller that needs a given row afterwards must move to it again.
QStringList coluna(TTabelaDigitada &t, const QString &campo) {
    QStringList out;
    t.cdsDados.First();
    for (; !t.cdsDados.Eof(); t.cdsDados.Next())
        out << t.cdsDados.FieldByName(campo)->AsString();
    return out;
}

// The fiscal year's data folder, where the year's database lies.
class TabelaDigitada : public ::testing::Test {
protected:
    // Some tests put a file in this folder before any table is opened, and QFile does not create
    // missing folders.
    void SetUp() override { QDir().mkpath(RetornaCaminho(QStringLiteral("D"))); }
    // The file name is joined on directly, so the folder must come with its trailing separator.
    QString caminho(const QString &arquivo) const { return RetornaCaminho(QStringLiteral("D")) + arquivo; }

    test::InstalacaoTeste inst;
    test::FakeDialogService dialogs;
};

TEST_F(TabelaDigitada, FirstOpeningWritesTheSeededFileAndLeavingWithoutSavingKeepsIt) {
    {
        // The inner block destroys the table before the file is compared again, so a write on
        // destruction would show up too.
        TTabelaDigitada t(contribuicoes());
        t.AbreOuCria();
        EXPECT_EQ(t.cdsDados.RecordCount(), 13);
        EXPECT_EQ(conteudo(t.Caminho()), conteudo(kDados + QStringLiteral("VESKOCONTPREPATRONAL.XML")));
        // Typing and leaving without saving writes nothing.
        t.cdsDados.Edit();
        t.cdsDados.FieldByName(u"TOTAL")->setValue(1500.5);
        t.Cancelar();
    }
    EXPECT_EQ(conteudo(caminho(QStringLiteral("VESKOCONTPREPATRONAL.XML"))),
              conteudo(kDados + QStringLiteral("VESKOCONTPREPATRONAL.XML")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(TabelaDigitada, AFileThatExistsIsReadAsItIsAndNeverSeededAgain) {
    // Without rows.
    {
        TTabelaDigitada vazia(contribuicoes());
        vazia.AbreOuCria();
        while (!vazia.cdsDados.IsEmpty()) {
            // Under the fixed-row rule a delete leaves the row in place, and this loop would not
            // reach an empty table. Dropping the handler lets the rows go.
            vazia.cdsDados.BeforeDelete = nullptr;
            vazia.cdsDados.Delete();
        }
        vazia.Grava();
    }
    // The bytes of a file with columns but no rows. Reopening must give 0 rows and the same bytes:
    // seeding depends on the file being absent, not on the table being empty.
    const QByteArray semLinhas = conteudo(caminho(QStringLiteral("VESKOCONTPREPATRONAL.XML")));
    TTabelaDigitada t(contribuicoes());
    t.AbreOuCria();
    EXPECT_EQ(t.cdsDados.RecordCount(), 0);
    EXPECT_EQ(conteudo(t.Caminho()), semLinhas);

    // Written by an earlier version, with its change log: the rows that result from it.
    QFile::copy(kDados + QStringLiteral("povoados_com_log.xml"), caminho(QStringLiteral("VESKOPOVOADOS.XML")));
    TTabelaDigitada p(povoados());
    p.AbreOuCria();
    EXPECT_EQ(coluna(p, QStringLiteral("POVOADO")),
              (QStringList{QStringLiteral("ALTO"), QStringLiteral("SÃO JOSÉ"), QStringLiteral("CENTRO")}));
    EXPECT_EQ(coluna(p, QStringLiteral("DISTANCIA")),
              (QStringList{QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("3")}));
    p.cdsDados.First();
    EXPECT_EQ(p.cdsDados.FieldByName(u"POVOADO")->AsString(), QStringLiteral("ALTO"));
    // Saved again, the file holds those rows and no log.
    p.Grava();
    // BAIXA is not among the places listed above, so finding it here would mean that superseded
    // row data was still being written.
    const QByteArray salvo = conteudo(p.Caminho());
    EXPECT_FALSE(salvo.contains("RowState"));
    EXPECT_FALSE(salvo.contains("BAIXA"));
}

TEST_F(TabelaDigitada, AnOrderFieldKeepsRowsSortedWithEmptyValuesFirst) {
    TTabelaDigitada t(contribuicoes(RegraLinhas::Livres));
    t.AbreOuCria();
    t.cdsDados.Append();
    t.cdsDados.FieldByName(u"MES")->setValue(QStringLiteral("SEM ORDEM"));
    t.cdsDados.Post();
    t.cdsDados.Append();
    t.cdsDados.FieldByName(u"ORDEM")->setValue(0);
    t.cdsDados.FieldByName(u"MES")->setValue(QStringLiteral("ZERO"));
    t.cdsDados.Post();
    // Both rows were appended after the thirteen seeds, yet come out ahead of them: the row with
    // no ORDEM first, then ORDEM 0, then JAN. An empty value is thus not treated as zero.
    const QStringList meses = coluna(t, QStringLiteral("MES"));
    EXPECT_EQ(meses.mid(0, 3),
              (QStringList{QStringLiteral("SEM ORDEM"), QStringLiteral("ZERO"), QStringLiteral("JAN")}));
    EXPECT_EQ(meses.last(), QStringLiteral("13º SALÁRIO"));
    // Reopened from the file, the order holds.
    t.Grava();
    TTabelaDigitada de_novo(contribuicoes(RegraLinhas::Livres));
    de_novo.AbreOuCria();
    EXPECT_EQ(coluna(de_novo, QStringLiteral("MES")), meses);
}

// The grid's keys, each case on a fresh table: the keys pressed, the rows that result, how many
// questions were asked.
TEST_F(TabelaDigitada, GridKeysAddAndDeleteRowsAsEachTableAllows) {
    struct Tecla {
        int key;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
    };
    struct Caso {
        const char *nome;
        RegraLinhas regra;
        int linhaInicial; // 0-based row the cursor starts on
        QList<Tecla> teclas;
        // Queued before any key is pressed, one for each question expected.
        QList<ui::Button> respostas;
        int linhas; // rows afterwards, the pending one confirmed
        int perguntas;
    };
    const Tecla baixo{Qt::Key_Down}, cima{Qt::Key_Up}, ins{Qt::Key_Insert},
        ctrlDel{Qt::Key_Delete, Qt::ControlModifier};
    // Row 12 is the last of thirteen. Down there starts a new row, and leaving it untouched, by Up
    // or by a second Down, drops it, so the count stays 13. On the fixed-row table the question is
    // still asked, but OK removes nothing; under FixasSemNovas neither Down nor Ins adds a row.
    const QList<Caso> casos = {
        {"down from the last row, then back up", RegraLinhas::Livres, 12, {baixo, cima}, {}, 13, 0},
        {"down twice from the last row", RegraLinhas::Livres, 12, {baixo, baixo}, {}, 13, 0},
        {"down in the middle moves only", RegraLinhas::Livres, 3, {baixo}, {}, 13, 0},
        {"Ins, then up", RegraLinhas::Livres, 5, {ins, cima}, {}, 13, 0},
        {"Ctrl+Del on a free table, OK", RegraLinhas::Livres, 0, {ctrlDel}, {ui::Button::Ok}, 12, 1},
        {"Ctrl+Del on a free table, Cancel", RegraLinhas::Livres, 0, {ctrlDel}, {ui::Button::Cancel}, 13, 1},
        {"Ctrl+Del on a fixed-row table, OK", RegraLinhas::Fixas, 4, {ctrlDel}, {ui::Button::Ok}, 13, 1},
        {"XII: down from the thirteenth row", RegraLinhas::FixasSemNovas, 12, {baixo}, {}, 13, 0},
        {"XII: Ins", RegraLinhas::FixasSemNovas, 2, {ins}, {}, 13, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this, a case would read the file left by the previous one instead of being
        // seeded. On the first pass there is nothing to remove, which does no harm.
        QFile::remove(caminho(QStringLiteral("VESKOCONTPREPATRONAL.XML")));
        // One service for each case, so that the questions are counted from zero.
        test::FakeDialogService d;
        for (ui::Button b : c.respostas)
            d.answer(b);
        TTabelaDigitada t(contribuicoes(c.regra));
        t.AbreOuCria();
        ui::DataSetGrid grid;
        grid.setEditingKeys(true);
        grid.setDataSet(&t.cdsDados);
        grid.show();
        // Record numbers start at 1: linhaInicial 12 becomes record 13, the last row.
        t.cdsDados.setRecNo(c.linhaInicial + 1);
        for (const Tecla &k : c.teclas)
            QTest::keyClick(&grid, Qt::Key(k.key), k.mods);
        // Settles a row still being inserted, so that the count below is of finished rows only.
        t.ConfirmaPendente();
        EXPECT_EQ(t.cdsDados.RecordCount(), c.linhas);
        ASSERT_EQ(d.texts().size(), c.perguntas);
        for (const QString &texto : d.texts())
            EXPECT_EQ(texto, QStringLiteral("Delete record?"));
    }
}

TEST_F(TabelaDigitada, ANewRowStartedAtTheEndTakesWhatIsTypedAndIsSaved) {
    TTabelaDigitada t(contribuicoes(RegraLinhas::Fixas));
    t.AbreOuCria();
    ui::DataSetGrid grid;
    grid.setEditingKeys(true);
    grid.setDataSet(&t.cdsDados);
    grid.show();
    t.cdsDados.Last();
    QTest::keyClick(&grid, Qt::Key_Down);
    // Down has only begun the row. The assertion stops the test here because the fields below can
    // be set only while inserting or editing.
    ASSERT_EQ(t.cdsDados.State(), DataSetState::Insert);
    // Sorts after the seeded rows, which is why EXTRA is expected last once the file is read back.
    t.cdsDados.FieldByName(u"ORDEM")->setValue(14);
    t.cdsDados.FieldByName(u"MES")->setValue(QStringLiteral("EXTRA"));
    // Saving confirms the row still being typed.
    t.Grava();
    TTabelaDigitada lida(contribuicoes());
    lida.AbreOuCria();
    EXPECT_EQ(coluna(lida, QStringLiteral("MES")).last(), QStringLiteral("EXTRA"));
}

// Every command with every state it checks, and the message it shows.
TEST_F(TabelaDigitada, EditingCommandsSayWhyTheyRefuse) {
    // Vazia is a table with no rows; the other three start from one posted row.
    enum Estado { Navegando, Editando, Inserindo, Vazia };
    struct Caso {
        Estado estado;
        void (TTabelaDigitada::*comando)();
        const char *mensagem; // empty: none
        DataSetState depois;
    };
    // A refused command leaves the state as it was: Incluir while editing shows its message and
    // stays in Edit. Messages are compared in full, accents and punctuation included.
    const QList<Caso> casos = {
        {Editando, &TTabelaDigitada::Incluir,
         "Este Registro esta sendo alterado, salve ou cancele antes de tentar incluir outro!", DataSetState::Edit},
        {Inserindo, &TTabelaDigitada::Incluir, "Confirme ou cancele antes de tentar inserir um novo registro!",
         DataSetState::Insert},
        {Navegando, &TTabelaDigitada::Incluir, "", DataSetState::Insert},
        {Editando, &TTabelaDigitada::Alterar, "Primeiro Confirme ou Cancele a edição atual!", DataSetState::Edit},
        {Inserindo, &TTabelaDigitada::Alterar, "Primeiro Confirme on cancele o registro que esta sendo inserido!",
         DataSetState::Insert},
        {Vazia, &TTabelaDigitada::Alterar, "Não existem registros para alterar!", DataSetState::Browse},
        {Navegando, &TTabelaDigitada::Alterar, "", DataSetState::Edit},
        {Vazia, &TTabelaDigitada::Excluir, "Nâo exitem registros para excluir!", DataSetState::Browse},
        {Editando, &TTabelaDigitada::Excluir, "Primeiro Confirme ou cancele a alteração atual", DataSetState::Edit},
        {Inserindo, &TTabelaDigitada::Excluir, "Primeiro Confirme ou cancele a Inclusão atual",
         DataSetState::Insert},
        {Navegando, &TTabelaDigitada::Excluir, "Deseja realmente excuir o registro selecionado?",
         DataSetState::Browse},
        {Editando, &TTabelaDigitada::Cancelar, "", DataSetState::Browse},
        {Inserindo, &TTabelaDigitada::Cancelar, "", DataSetState::Browse},
        {Navegando, &TTabelaDigitada::Gravar, "Dados Salvos !", DataSetState::Browse},
    };
    int i = 0;
    for (const Caso &c : casos) {
        // The number traced is the case's position in the list, counted from 0.
        SCOPED_TRACE(i++);
        // Vazia needs a table without rows, so no case may inherit a file from another.
        QFile::remove(caminho(QStringLiteral("VESKOPOVOADOS.XML")));
        test::FakeDialogService d;
        TTabelaDigitada t(povoados());
        t.AbreOuCria();
        if (c.estado != Vazia)
            t.cdsDados.AppendRecord({QStringLiteral("ALTO"), 12});
        if (c.estado == Editando) {
            t.cdsDados.Edit();
            t.cdsDados.FieldByName(u"DISTANCIA")->setValue(13);
        }
        if (c.estado == Inserindo)
            t.cdsDados.Append();
        (t.*c.comando)();
        // The whole list is compared, so a second message, or one where none is expected, fails
        // the case.
        const QStringList esperado =
            *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{};
        EXPECT_EQ(d.texts(), esperado);
        EXPECT_EQ(t.cdsDados.State(), c.depois);
        for (const auto &s : d.shown)
            if (QString::fromUtf8(c.mensagem).startsWith(QLatin1String("Deseja")))
                EXPECT_EQ(s.message.buttons, (QList<ui::Button>{ui::Button::Yes, ui::Button::No}));
    }
}

TEST_F(TabelaDigitada, ExcluirDeletesOnYesAndAFixedRowTableKeepsItsRows) {
    TTabelaDigitada livre(povoados());
    livre.AbreOuCria();
    livre.cdsDados.AppendRecord({QStringLiteral("ALTO")});
    livre.cdsDados.AppendRecord({QStringLiteral("BAIXO")});
    // The same command twice on two rows: No leaves 2, Yes leaves 1.
    dialogs.answer(ui::Button::No);
    livre.Excluir();
    EXPECT_EQ(livre.cdsDados.RecordCount(), 2);
    dialogs.answer(ui::Button::Yes);
    livre.Excluir();
    EXPECT_EQ(livre.cdsDados.RecordCount(), 1);

    TTabelaDigitada fixa(contribuicoes());
    fixa.AbreOuCria();
    dialogs.answer(ui::Button::Yes);
    fixa.Excluir();
    EXPECT_EQ(fixa.cdsDados.RecordCount(), 13);
    // XII: the thirteen rows take no fourteenth, by command either.
    QFile::remove(fixa.Caminho());
    // The file was removed just above, so this table is seeded again under its own rule.
    TTabelaDigitada doze(contribuicoes(RegraLinhas::FixasSemNovas));
    doze.AbreOuCria();
    doze.Incluir();
    EXPECT_EQ(doze.cdsDados.State(), DataSetState::Browse);
    EXPECT_EQ(doze.cdsDados.RecordCount(), 13);
}

TEST_F(TabelaDigitada, AnUnreadableFileIsReportedAndNeverOverwritten) {
    // One packet cut off in the middle and one that is well formed but lacks the expected columns;
    // both must fail in the same way.
    const QList<QByteArray> ruins = {
        "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA>",
        // A table of other fields: the screen's columns are not there.
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"POVOADO\" fieldtype=\"string\" WIDTH=\"256\"/></FIELDS><PARAMS/></METADATA>"
        "<ROWDATA><ROW POVOADO=\"X\"/></ROWDATA></DATAPACKET>",
    };
    for (const QByteArray &ruim : ruins) {
        grava(caminho(QStringLiteral("VESKOCONTPREPATRONAL.XML")), ruim);
        TTabelaDigitada t(contribuicoes());
        EXPECT_THROW(t.AbreOuCria(), data::DataPacketFileError);
        EXPECT_FALSE(t.ErroLeitura().isEmpty());
        EXPECT_TRUE(t.cdsDados.IsEmpty());
        // After a failed reading the table is empty, and saving it would replace the user's file
        // with nothing. Both ways of saving must therefore throw, and the bytes on disk stay as
        // they were.
        EXPECT_THROW(t.Gravar(), data::DataPacketFileError);
        EXPECT_THROW(t.Grava(), data::DataPacketFileError);
        EXPECT_TRUE(dialogs.texts().isEmpty());
        EXPECT_EQ(conteudo(t.Caminho()), ruim);
    }
}

TEST_F(TabelaDigitada, AFailedWriteKeepsTheEditsSoTheUserCanSaveAgain) {
    TTabelaDigitada t(povoados());
    t.AbreOuCria();
    t.cdsDados.AppendRecord({QStringLiteral("ALTO"), 12});
    // The file's place taken by a folder: nothing can be written there.
    QFile::remove(t.Caminho());
    // A folder with the file's own name makes opening it for writing fail.
    QDir().mkpath(t.Caminho());
    EXPECT_ANY_THROW(t.Gravar());
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(coluna(t, QStringLiteral("POVOADO")), QStringList{QStringLiteral("ALTO")});
    QDir(t.Caminho()).removeRecursively();
    t.Gravar();
    // Exactly one message: the failed attempt showed none, and the retry saved the row still held
    // in memory.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Dados Salvos !")});
    TTabelaDigitada lida(povoados());
    lida.AbreOuCria();
    EXPECT_EQ(coluna(lida, QStringLiteral("POVOADO")), QStringList{QStringLiteral("ALTO")});
}

TEST(ArquivoPorEntidade, NamesTheItemAndEntityAndRefusesPathsFromTheDatabase) {
    // The name is item, entity and extension joined: CAM21 and 02 give CAM2102.XML. An empty
    // entity is accepted and adds nothing, while an empty item is refused below.
    EXPECT_EQ(ArquivoPorEntidade(QStringLiteral("CAM21"), QStringLiteral("02")), QStringLiteral("CAM2102.XML"));
    EXPECT_EQ(ArquivoPorEntidade(QStringLiteral("CAM21"), {}), QStringLiteral("CAM21.XML"));
    // Separators of either kind, a parent folder, a drive colon and a control character: each must
    // throw rather than be stripped out.
    for (const char *ruim : {"../x", "a/b", "a\\b", "..", "c:", "x\ty"})
        EXPECT_THROW(ArquivoPorEntidade(QStringLiteral("BO05"), QString::fromUtf8(ruim)), Error) << ruim;
    EXPECT_THROW(ArquivoPorEntidade({}, QStringLiteral("01")), Error);
}

} // namespace
