#include "platform/ui/GroupBar.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/PercentSplitter.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vesko::ui;

TEST(MaskedEdit, MasksInTheFormsNotationBecomeQtMasks) {
    struct Case {
        const char *editMask;
        const char *qtMask;
    } cases[] = {
        {"99.999.999/9999-99;0", "00.000.000/0000-00;_"}, // the CNPJ edit: 9 is an optional digit
        {"000.000.000-00;1;_", "999.999.999-99;_"},       // 0 a required one
        {"!99/99/0000;1; ", "00/00/9999; "},
        {">LL-aa<l;0;*", ">AA-nn<a;*"},
        {"<>CcA#;0", "!XxN#;_"},
        {"\\A\\9x;0", "\\A\\9\\x;_"}, // literals that Qt would read as mask characters are escaped
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MaskedEdit::toQtInputMask(QString::fromUtf8(c.editMask)), QString::fromUtf8(c.qtMask))
            << c.editMask;
}

TEST(MaskedEdit, TheValueKeepsLiteralsOnlyWhenTheMaskSaysSo) {
    MaskedEdit cnpj(QStringLiteral("99.999.999/9999-99;0"));
    cnpj.setValue(QStringLiteral("12345678000195"));
    EXPECT_EQ(cnpj.displayText(), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(cnpj.value(), QStringLiteral("12345678000195"));

    MaskedEdit kept(QStringLiteral("99.999.999/9999-99;1"));
    kept.setValue(QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(kept.value(), QStringLiteral("12.345.678/0001-95"));

    MaskedEdit partial(QStringLiteral("99.999.999/9999-99;0"));
    partial.setValue(QStringLiteral("1234"));
    EXPECT_EQ(partial.value(), QStringLiteral("1234")); // blank positions are left out
    EXPECT_EQ(partial.editMask(), QStringLiteral("99.999.999/9999-99;0"));

    // Nothing typed is no value, even where the literals are kept.
    MaskedEdit vazio(QStringLiteral("99/9999;1;_"));
    EXPECT_EQ(vazio.value(), QString());
    vazio.setValue(QStringLiteral("3"));
    EXPECT_EQ(vazio.value(), QStringLiteral("3/"));
}

// A CPF or a date copied from elsewhere is pasted whole wherever the cursor stands; a part goes in at
// the cursor; what the mask cannot take there is refused, said, and the edit keeps what it held.
TEST(MaskedEdit, APasteTakesAWholeValueAnywhereAPartAtTheCursorAndRefusesTheRest) {
    const char *cpf = "000\\.000\\.000\\-00;1;_";
    const char *data = "!99/99/9999;1;_";
    const struct {
        const char *mask, *holds;
        int cursor;
        const char *pasted, *shows;
        bool refused;
    } cases[] = {
        {cpf, "", 5, "529.982.247-25", "529.982.247-25", false},
        {cpf, "", 9, "52998224725", "529.982.247-25", false},
        {cpf, "11144477735", 3, " 529.982.247-25\r\n", "529.982.247-25", false}, // from a spreadsheet cell
        {data, "01/02/2025", 4, "15/03/2025", "15/03/2025", false},
        {data, "01/02/2025", 3, "03", "01/03/2025", false},
        {data, "01/02/2025", 8, "2025", "01/02/2025", true}, // two places left for four digits
        {cpf, "", 0, "ABC", "___.___.___-__", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.holds) + " + " + c.pasted);
        MaskedEdit e(QString::fromLatin1(c.mask));
        e.setValue(QString::fromLatin1(c.holds));
        e.setCursorPosition(c.cursor);
        QStringList said;
        QObject::connect(&e, &MaskedEdit::pasteRefused, [&said](const QString &m) { said << m; });
        e.pasteText(QString::fromLatin1(c.pasted));
        EXPECT_EQ(e.displayText(), QString::fromLatin1(c.shows));
        ASSERT_EQ(said.size(), c.refused ? 1 : 0);
        if (c.refused)
            EXPECT_TRUE(said.at(0).contains(QString::fromLatin1(c.pasted).trimmed())) << said.at(0).toStdString();
    }
}

TEST(PercentSplitter, KeepsTheUpperShareWhenResizedAndCollapsesAtItsHotSpot) {
    PercentSplitter splitter(Qt::Vertical);
    auto *upper = new QLabel(QStringLiteral("status"));
    auto *lower = new QLabel(QStringLiteral("errors"));
    splitter.addWidget(upper);
    splitter.addWidget(lower);
    splitter.resize(300, 400 + splitter.handleWidth());
    splitter.show();
    QApplication::processEvents();

    splitter.setUpperPercent(40);
    EXPECT_EQ(splitter.upperPercent(), 40);
    EXPECT_EQ(splitter.sizes(), QList<int>({160, 240}));
    splitter.resize(300, 200 + splitter.handleWidth());
    QApplication::processEvents();
    EXPECT_EQ(splitter.sizes(), QList<int>({80, 120}));

    splitter.closeHotSpot();
    EXPECT_TRUE(splitter.isHotSpotClosed());
    EXPECT_EQ(splitter.upperPercent(), 100);
    EXPECT_EQ(splitter.sizes().at(1), 0);
    EXPECT_EQ(splitter.openPercent(), 40);

    splitter.setUpperPercent(70); // a share opens it again (the first error row)
    EXPECT_FALSE(splitter.isHotSpotClosed());
    EXPECT_EQ(splitter.sizes(), QList<int>({140, 60}));

    splitter.setUpperPercent(130);
    EXPECT_EQ(splitter.upperPercent(), 100);
    splitter.setUpperPercent(-5);
    EXPECT_EQ(splitter.upperPercent(), 0);
}

TEST(PercentSplitter, ADragByTheUserBecomesTheShare) {
    PercentSplitter splitter(Qt::Vertical);
    splitter.addWidget(new QLabel(QStringLiteral("a")));
    splitter.addWidget(new QLabel(QStringLiteral("b")));
    splitter.resize(300, 400 + splitter.handleWidth());
    splitter.show();
    QApplication::processEvents();
    splitter.setUpperPercent(50);
    splitter.setSizes({100, 300});
    emit splitter.splitterMoved(100, 1);
    EXPECT_EQ(splitter.upperPercent(), 25);
}

TEST(ProgressBar, CountsPartsAndNeverShowsABusyIndicator) {
    ProgressBar bar;
    EXPECT_EQ(bar.percent(), 0);
    EXPECT_LT(bar.minimum(), bar.maximum()); // an empty range would animate as busy

    struct Step {
        int total, done, percent;
    } steps[] = {{0, 0, 0}, {0, 5, 0}, {3, 1, 33}, {3, 2, 66}, {3, 3, 100}, {3, 7, 100}, {200, 1, 0}};
    for (const Step &s : steps) {
        bar.setTotalParts(s.total);
        bar.setPartsComplete(s.done);
        EXPECT_EQ(bar.percent(), s.percent) << s.total << "/" << s.done;
        EXPECT_EQ(bar.partsComplete(), s.done);
        EXPECT_LE(bar.value(), bar.maximum());
    }

    bar.setTotalParts(4);
    bar.setPartsComplete(0);
    bar.incPartsByOne();
    bar.incPartsByOne();
    EXPECT_EQ(bar.partsComplete(), 2);
    EXPECT_EQ(bar.percent(), 50);
    EXPECT_EQ(bar.text(), QStringLiteral("50%"));

    bar.setTotalParts(30);
    bar.setPartsComplete(0);
    bar.setStep(10);
    bar.stepIt();
    EXPECT_EQ(bar.partsComplete(), 10);
    EXPECT_EQ(bar.percent(), 33);
}

TEST(GroupBar, OneGroupIsOpenAtATimeAndItsButtonsRunTheirAction) {
    GroupBar bar;
    const int sinc = bar.addGroup(QStringLiteral("SINC"), QStringLiteral("grpSINC"));
    const int cadastros = bar.addGroup(QStringLiteral("Cadastros"), QStringLiteral("grpCadastros"));
    QStringList ran;
    bar.addItem(sinc, QStringLiteral("Gerar Arquivos"), QStringLiteral("SBGerarPorEntidade"),
                [&] { ran << QStringLiteral("gerar"); });
    bar.addItem(sinc, QStringLiteral("Relacionamentos"), QStringLiteral("SBRelacionamentos"),
                [&] { ran << QStringLiteral("relacionamentos"); });
    QToolButton *fornecedores =
        bar.addItem(cadastros, QStringLiteral("Fornecedores SAE"), QStringLiteral("SBFornecedores"),
                    [&] { ran << QStringLiteral("sae"); });
    bar.resize(200, 400);
    bar.show();

    EXPECT_EQ(bar.openedGroup(), -1);
    QList<int> opened;
    QObject::connect(&bar, &GroupBar::groupOpened, [&](int g) { opened << g; });
    bar.openGroup(sinc);
    QApplication::processEvents();
    EXPECT_TRUE(bar.isGroupOpen(sinc));
    EXPECT_TRUE(bar.items(sinc).at(0)->isVisible());
    EXPECT_FALSE(fornecedores->isVisible());

    bar.groupHeader(cadastros)->click(); // opening one closes the other
    EXPECT_EQ(bar.openedGroup(), cadastros);
    EXPECT_FALSE(bar.items(sinc).at(0)->isVisible());
    EXPECT_TRUE(fornecedores->isVisible());
    EXPECT_TRUE(bar.groupHeader(cadastros)->isChecked());
    EXPECT_FALSE(bar.groupHeader(sinc)->isChecked());

    bar.groupHeader(cadastros)->click(); // the open group's header keeps it open
    EXPECT_EQ(bar.openedGroup(), cadastros);
    EXPECT_TRUE(bar.groupHeader(cadastros)->isChecked());
    EXPECT_EQ(opened, QList<int>({sinc, cadastros}));

    fornecedores->setText(QStringLiteral("Ordenadores de Despesa"));
    fornecedores->click();
    bar.openGroup(sinc);
    bar.findChild<QToolButton *>(QStringLiteral("SBGerarPorEntidade"))->click();
    EXPECT_EQ(ran, QStringList({QStringLiteral("sae"), QStringLiteral("gerar")}));
    EXPECT_EQ(bar.indexOfGroup(QStringLiteral("Cadastros")), cadastros);
    EXPECT_EQ(bar.indexOfGroup(QStringLiteral("Outros")), -1);
    EXPECT_EQ(bar.groupCaption(sinc), QStringLiteral("SINC"));
}

TEST(GroupBar, AGroupTakesTheHeightOfTheButtonsThatShow) {
    GroupBar bar;
    const int g = bar.addGroup(QStringLiteral("Outros"));
    QList<QToolButton *> buttons;
    for (int i = 0; i < 4; ++i)
        buttons << bar.addItem(g, QStringLiteral("Item %1").arg(i), QStringLiteral("item%1").arg(i));
    bar.resize(200, 600);
    bar.openGroup(g);
    bar.show();
    QApplication::processEvents();
    QWidget *body = buttons.at(0)->parentWidget();
    const int withAll = body->height();
    buttons.at(1)->hide();
    buttons.at(2)->hide();
    QApplication::processEvents(); // the group's layout, then the bar's
    QApplication::processEvents();
    EXPECT_LT(body->height(), withAll);
    EXPECT_TRUE(buttons.at(3)->isVisible());
}
