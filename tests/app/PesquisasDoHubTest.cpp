// The report hub's vínculo and source-of-funds lookups through the registrations main() runs: the
// real lookups are shown, and what is confirmed in them fills the hub's edits.
#include "ProgramaInstalado.h"

#include "core/lookups/TFrmPesquisaFon.h"
#include "core/lookups/TFrmPesquisaVinculo.h"
#include "shell/main/TFrmAnexos.h"
#include "support/ModalWatch.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// The group and code '001'/'001' and the source '500' are the keys the test expects back in the
// hub's edits.
const char *kSeed = R"(
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'RECURSOS ORDINÁRIOS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'TESOURO');
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('500', 'NÃO VINCULADOS');
)";

} // namespace

TEST(PesquisasDoHub, TheRealLookupsFillTheHubsEdits) {
    test::ProgramaInstalado programa(kSeed);
    ASSERT_TRUE(programa.erros.isEmpty()) << programa.erros.join(u'\n').toStdString();
    auto hub = std::make_unique<TFrmAnexos>();
    // FrmAnexos only borrows the window, which the unique_ptr owns; it is set before FormShow
    // runs.
    FrmAnexos = hub.get();
    hub->setTag(1);
    hub->FormShow();

    // Armed before the click below, because a modal lookup holds that click until it is closed.
    test::quandoModalAbrir<TFrmPesquisaVinculo>([](TFrmPesquisaVinculo &lookup) {
        lookup.chkSomenteUsados->click(); // every code, not only those an allocation uses
        QTreeWidgetItem *codigo = lookup.itemDoCodigo(QStringLiteral("001"), QStringLiteral("001"));
        ASSERT_NE(codigo, nullptr);
        lookup.TreeView1->setCurrentItem(codigo);
        codigo->setSelected(true);
        lookup.btnConfirmar->click();
    });
    hub->btnconsultaPre->click();
    EXPECT_EQ(hub->editvincpre->text(), QStringLiteral("001"));
    EXPECT_EQ(hub->editvinccod->text(), QStringLiteral("001"));
    EXPECT_EQ(hub->LCODIGO->text(), QStringLiteral("TESOURO"));

    // Declared outside the handler, which copies the lookup's table name here while the window is
    // open, so it can be checked afterwards.
    QString tabela;
    test::quandoModalAbrir<TFrmPesquisaFon>([&tabela](TFrmPesquisaFon &lookup) {
        tabela = lookup.TABELA;
        // No row is picked first, so the row the lookup opens on is confirmed, here source 500.
        lookup.btnConfirmar->click();
    });
    // The argument is the zero-based index of the edit to fill: 2 fills edFontes.at(2), the third.
    hub->btnFonteClick(2);
    EXPECT_EQ(tabela, QStringLiteral("FONCODIGO"));
    EXPECT_EQ(hub->edFontes.at(2)->text(), QStringLiteral("500"));
    hub.reset();
    // Cleared so that no later test in this process finds a pointer to the destroyed hub.
    FrmAnexos = nullptr;
}
