/*
 * Drives TfrmAcerto and TfrmCosulta through their own widgets against the seeded database. The
 * fixture opens the base connection first and then adds a TCadCli to the data module, and only
 * after that does a test build a form. The TfrmAcerto tests choose a code and a month, click, and
 * then compare both the recorded dialogs and the stored DT_INSERIR, so a right message with a
 * wrong write still fails. The TfrmCosulta tests cover searching, choosing a row, row colours and
 * the grid's size and place.
 */
#include "PesquisaTeste.h"

#include "core/modules/TCadCli.h"
#include "core/lookups/TfrmAcerto.h"
#include "core/lookups/TfrmCosulta.h"

using pesquisa::BaseDePesquisa;

namespace {

class Acerto : public BaseDePesquisa {
protected:
    // The base SetUp has to run first, because it creates tdm and opens Conexao. TCadCli is handed
    // the address of that connection, and tdm is still null before the call.
    void SetUp() override {
        BaseDePesquisa::SetUp();
        tdm->CADCLI = std::make_unique<TCadCli>(&tdm->Conexao, -1);
    }
    // Reads the value through db instead of through the form. A null column becomes the text
    // "null", so a date that was not written fails with a readable difference and cannot pass for
    // an empty string.
    QString dtInserir(const QString &sql) {
        const auto v = db->scalar(sql);
        return v.isNull() ? QStringLiteral("null") : v.toString();
    }
};

const QString kSucesso = QStringLiteral("Operação Efetuada Com Sucesso!");

} // namespace

TEST_F(Acerto, WritesTheFirstDayOfTheChosenMonth) {
    TfrmAcerto f;
    f.show();
    // The list is expected to hold the months of 2025, the year in the seeded CADCLI row. Index 0
    // is January, so month m sits at index m - 1.
    const auto &programa = f.controles(TfrmAcerto::Programa);
    ASSERT_EQ(programa.referencia->count(), 12);
    EXPECT_EQ(programa.referencia->itemText(0), QStringLiteral("01.2025"));
    EXPECT_EQ(programa.referencia->itemText(11), QStringLiteral("12.2025"));

    // Each case brings its own query because the table and key column differ by group. FICHA is
    // compared as a number, the other codes as quoted text.
    struct Caso {
        TfrmAcerto::Grupo grupo;
        const char *codigo;
        int mes;
        const char *consulta;
    } casos[] = {
        {TfrmAcerto::Programa, "0001", 3, "select DT_INSERIR from TABPROGRAMA where PROGRAMA = '0001'"},
        {TfrmAcerto::Unidade, "020101", 12, "select DT_INSERIR from TABUNIDADE where CODLO = '020101'"},
        {TfrmAcerto::Acao, "2001", 1, "select DT_INSERIR from TABPROJATIV where PROJATIV = '2001'"},
        {TfrmAcerto::Ficha, "2", 7, "select DT_INSERIR from DESDIS where FICHA = 2"},
    };
    for (const Caso &c : casos) {
        // The same form and dialog record serve all cases. Without clearing, the second case would
        // find two messages and the comparison with a one-entry list would fail.
        dialogs.shown.clear();
        const auto &g = f.controles(c.grupo);
        g.codigo->setText(QString::fromLatin1(c.codigo));
        g.referencia->setCurrentIndex(c.mes - 1);
        g.executar->click();
        EXPECT_EQ(dialogs.texts(), QStringList(kSucesso)) << c.codigo;
        EXPECT_EQ(dialogs.shown.value(0).message.caption, QStringLiteral("ATENÇÃO"));
        // For unit 020101, mes 12 selects index 11, shown as "12.2025", and the stored value must
        // read 2025-12-01.
        EXPECT_EQ(dtInserir(QString::fromLatin1(c.consulta)), QDate(2025, c.mes, 1).toString(Qt::ISODate))
            << c.codigo;
    }
    // No case names program X1 or ficha 1, so their dates must still be null. This shows that the
    // update touches only the chosen code.
    EXPECT_EQ(dtInserir(QStringLiteral("select DT_INSERIR from TABPROGRAMA where PROGRAMA = 'X1'")),
              QStringLiteral("null"));
    EXPECT_EQ(dtInserir(QStringLiteral("select DT_INSERIR from DESDIS where FICHA = 1")),
              QStringLiteral("null"));
}

TEST_F(Acerto, RefusesAnUnknownCodeAndMissingChoices) {
    TfrmAcerto f;
    f.show();
    // Missing input is expected as a Plain message. Unknown codes and the non-numeric ficha "abc"
    // are expected as the MessageBox kind.
    struct Caso {
        TfrmAcerto::Grupo grupo;
        const char *codigo;
        int mes; // 0: no reference chosen
        QString mensagem;
        vesko::ui::MessageKind tipo;
    } casos[] = {
        {TfrmAcerto::Ficha, "99", 3,
         QStringLiteral("Ficha Não Encontrada, Verifique a Existencia dessa Ficha"),
         vesko::ui::MessageKind::MessageBox},
        {TfrmAcerto::Programa, "9999", 3,
         QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta"),
         vesko::ui::MessageKind::MessageBox},
        {TfrmAcerto::Acao, "9", 3, QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"),
         vesko::ui::MessageKind::MessageBox},
        {TfrmAcerto::Programa, "0001", 0, QStringLiteral("Selecione um Referência Antes de Executar ..."),
         vesko::ui::MessageKind::Plain},
        {TfrmAcerto::Unidade, "", 2, QStringLiteral("Digite uma Unidade Antes de Executar ..."),
         vesko::ui::MessageKind::Plain},
        {TfrmAcerto::Ficha, "", 2, QStringLiteral("Digite uma Ficha Antes de Executar ..."),
         vesko::ui::MessageKind::Plain},
        {TfrmAcerto::Ficha, "abc", 2, QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada"),
         vesko::ui::MessageKind::MessageBox},
    };
    for (const Caso &c : casos) {
        dialogs.shown.clear();
        const auto &g = f.controles(c.grupo);
        g.codigo->setText(QString::fromLatin1(c.codigo));
        // With mes 0 the index becomes -1, which clears a combo box's selection. Program 0001
        // exists, so that case is refused for the missing month alone.
        g.referencia->setCurrentIndex(c.mes - 1);
        g.executar->click();
        // Comparing the whole list also demands that exactly one dialog appears, so no success
        // message may follow a refusal.
        EXPECT_EQ(dialogs.texts(), QStringList(c.mensagem)) << c.codigo;
        EXPECT_EQ(dialogs.shown.value(0).message.kind, c.tipo) << c.codigo;
    }
    // The seed sets no DT_INSERIR, so a count of 0 means that no refused case wrote a date to this
    // table.
    EXPECT_EQ(
        db->scalar(QStringLiteral("select count(*) from DESDIS where DT_INSERIR is not null")).toInt64(), 0);
    EXPECT_EQ(
        db->scalar(QStringLiteral("select count(*) from TABPROGRAMA where DT_INSERIR is not null")).toInt64(),
        0);
}

TEST_F(Acerto, CosultaListsAllWithoutTextAndMatchesAQuoteLiterally) {
    // The cases fix how text is matched. "x'" finds X'1, so case is ignored; "'" finds it in the
    // middle of the code, so a match may start anywhere; "%" finds nothing, so it is no wildcard.
    struct Caso {
        const char *texto;
        QStringList programas;
    } casos[] = {
        {"", {"0001", "X'1", "X1"}}, {"x'", {"X'1"}}, {"'", {"X'1"}},
        {"X", {"X'1", "X1"}},        {"%", {}},       {"00", {"0001"}},
    };
    TfrmCosulta f;
    // Both filtro and campo must be set before show(), which already searches with them. The left
    // join keeps programs without an objectives row: only 0001 has one, yet three records are
    // expected.
    f.filtro =
        QStringLiteral("select distinct P.PROGRAMA, P.NOME, A.OBJETIVOS, P.DT_INSERIR from TABPROGRAMA P "
                       "left join PPATABPROGRAMAS A on A.PROGRAMA = P.PROGRAMA");
    f.campo = QStringLiteral(" where upper(P.PROGRAMA)");
    f.show(); // showing searches once
    EXPECT_EQ(f.cds.RecordCount(), 3);
    for (const Caso &c : casos) {
        f.ED->setText(QString::fromLatin1(c.texto));
        QTest::keyClick(f.ED, Qt::Key_Return);
        QStringList programas = coluna(f.cds, "PROGRAMA");
        // The cases check which programs are found, not their order. Sorted, X'1 comes before X1
        // because the apostrophe has a lower character code than the digit 1.
        programas.sort();
        EXPECT_EQ(programas, c.programas) << c.texto;
    }
    // The last case, "00", left only 0001 in the list. An empty search brings X'1 back so that it
    // can be double-clicked.
    f.ED->clear();
    f.spBuscar->click();
    escolheComDuploClique(f.DBGrid1, "PROGRAMA", QStringLiteral("X'1"));
    EXPECT_EQ(f.result(), TForm::mrOk);
    EXPECT_EQ(f.valor(QStringLiteral("PROGRAMA")), QStringLiteral("X'1"));
    EXPECT_EQ(f.valor(QStringLiteral("NOME")), QStringLiteral("PROGRAMA COM ASPAS"));

    // The list's own colours.
    auto *model = f.DBGrid1->dataSetModel();
    // The double click left a chosen row behind. Clearing both the selection and the current cell
    // lets the next checks see the colours of ordinary rows.
    f.DBGrid1->clearSelection();
    f.DBGrid1->setCurrentIndex({});
    EXPECT_EQ(f.DBGrid1->cellColours(model->index(0, 0)).background, vesko::ui::colourFromTColor(12966618));
    EXPECT_EQ(f.DBGrid1->cellColours(model->index(1, 0)).background, vesko::ui::colourFromTColor(16251385));
}

TEST_F(Acerto, CosultaGivesEqualWidthsWhenNoFieldHasASize) {
    TfrmCosulta f;
    f.filtro = QStringLiteral("select FICHA, PK_DESDIS from DESDIS");
    f.resize(600, 400);
    f.show();
    ASSERT_EQ(f.DBGrid1->dataSetModel()->columnCount(), 2);
    EXPECT_EQ(f.DBGrid1->columnWidth(0), f.DBGrid1->columnWidth(1));

    // Six letters wider than its room, centred in the form a letter to the left; and only once, however
    // often the form is resized.
    const QFontMetrics fm(f.DBGrid1->font());
    // Recomputes the expected place from the present widths, so it also holds after a resize. With
    // a form of 600, a grid of 580 and "AA" 16 pixels wide, x is 10 - 8 = 2. Both halves are
    // integer divisions.
    auto centrada = [&] {
        return f.DBGrid1->x() == (f.width() - f.DBGrid1->width()) / 2 - fm.horizontalAdvance(QStringLiteral("AA")) / 2;
    };
    EXPECT_TRUE(centrada()) << f.DBGrid1->x() << " " << f.DBGrid1->width() << " " << f.width();
    const int largura = f.DBGrid1->width();
    // Sending the posted events after each resize lets the form handle 700 before it returns to
    // 600. Widening repeated on each pass would leave the grid wider than largura.
    for (int i = 0; i < 3; ++i) {
        f.resize(700, 400);
        QCoreApplication::sendPostedEvents();
        f.resize(600, 400);
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(f.DBGrid1->width(), largura);
    EXPECT_TRUE(centrada());
}
