// The 2021 and 2022 generators as the user reaches them: the main window of an installation of the
// year, with the forms the program registers at start-up (RegistraShell, RegistraSinc), and its
// "Gerar Arquivos".
#include "shell/InstalacaoShell.h"

#include "platform/ui/MdiChildren.h"
#include "shell/RegistraShell.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "sinc/RegistraSinc.h"
#include "sinc/generator/TfrmGeraArquivoTXT.h"
#include "support/FakeDialogService.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// Starts the main window over an installation of the given year, clicks the SINC button and checks
// the form that opens. caixas is passed apart from ano.boxes so that the tests pin the number of
// boxes themselves: a box added to or dropped from the year's table fails here.
void abreGerador(const SincYear &ano, int caixas) {
    test::FakeDialogService fake;
    test::InstalacaoShell inst({ano.year, QString::number(ano.year)});
    inst.auxiliar(vesko::pe::FileVersion{8, 0, 0, 387});
    ASSERT_TRUE(inst.iniciaTDM().isEmpty());
    RegistraShell();
    RegistraSinc();
    auto janela = std::make_unique<TFrmPrincipalMA>(
        QStringList{QStringLiteral("vesko"), QStringLiteral("/QUVA"), QStringLiteral("joao"), QStringLiteral("João")});
    FrmPrincipalMA = janela.get();
    janela->FormCreate();
    janela->FormShow();

    janela->botao(QStringLiteral("sbSincGerar"))->click();
    QMdiSubWindow *filho = ui::activeChild(*janela->mdiArea());
    ASSERT_NE(filho, nullptr);
    EXPECT_TRUE(filho->isMaximized());
    auto *form = qobject_cast<TfrmGeraArquivoTXT *>(ui::formOf(filho));
    ASSERT_NE(form, nullptr);
    // Compares addresses, not contents: the form's data module must refer to the very SincYear
    // object the test was given, not to an equal copy.
    EXPECT_EQ(&form->dm().year(), &ano);
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("pTitulo"))->text(), ano.title);
    for (int i = 0; i < caixas; ++i) {
        auto *box = form->findChild<QCheckBox *>(QStringLiteral("Ch%1").arg(i));
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(box->text(), ano.boxes.at(i).caption);
        EXPECT_FALSE(box->isChecked());
    }
    // The boxes count from 0, so with 24 of them the last is Ch23 and Ch24 must not exist.
    EXPECT_EQ(form->findChild<QCheckBox *>(QStringLiteral("Ch%1").arg(caixas)), nullptr);
    EXPECT_FALSE(form->findChild<QCheckBox *>(QStringLiteral("chConsolidado"))->isChecked());
    EXPECT_TRUE(form->findChild<QCheckBox *>(QStringLiteral("chDados"))->isChecked());
    // Ticked although hidden, so its value is in force without the user seeing it. isHidden() asks
    // whether the widget itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(form->findChild<QCheckBox *>(QStringLiteral("chDados"))->isHidden());
    EXPECT_TRUE(fake.shown.isEmpty()) << fake.texts().join(QLatin1Char('|')).toStdString();
    // The global only borrows the window that janela owns, so it is cleared once the window is
    // gone. The window goes while inst and fake still exist.
    janela.reset();
    FrmPrincipalMA = nullptr;
}

} // namespace

// The form's year must come from the installation: the same click on the same button gives 24
// boxes here and 27 for 2021.
TEST(Sinc2022Abertura, GerarArquivosOfA2022InstallationOpensThe24BoxWindow) {
    abreGerador(SincYear::sinc2022(), 24);
}

TEST(Sinc2022Abertura, GerarArquivosOfA2021InstallationOpensThe27BoxWindow) {
    abreGerador(SincYear::sinc2021(), 27);
}
