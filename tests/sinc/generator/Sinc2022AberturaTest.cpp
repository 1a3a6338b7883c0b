// The 2022 generator as the user reaches it: the main window of a 2022 installation, with the forms
// the program registers at start-up (RegistraShell, RegistraSinc), and its "Gerar Arquivos".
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

TEST(Sinc2022Abertura, GerarArquivosOfA2022InstallationOpensThe24BoxWindow) {
    test::FakeDialogService fake;
    test::InstalacaoShell inst({2022, QStringLiteral("2022")});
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
    EXPECT_EQ(&form->dm().year(), &SincYear::sinc2022());
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("pTitulo"))->text(), QStringLiteral("S I N C  -  2 0 2 2"));
    for (int i = 0; i < 24; ++i) {
        auto *box = form->findChild<QCheckBox *>(QStringLiteral("Ch%1").arg(i));
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(box->text(), SincYear::sinc2022().boxes.at(i).caption);
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_EQ(form->findChild<QCheckBox *>(QStringLiteral("Ch24")), nullptr);
    EXPECT_FALSE(form->findChild<QCheckBox *>(QStringLiteral("chConsolidado"))->isChecked());
    EXPECT_TRUE(form->findChild<QCheckBox *>(QStringLiteral("chDados"))->isChecked());
    EXPECT_TRUE(form->findChild<QCheckBox *>(QStringLiteral("chDados"))->isHidden());
    EXPECT_TRUE(fake.shown.isEmpty()) << fake.texts().join(QLatin1Char('|')).toStdString();
    janela.reset();
    FrmPrincipalMA = nullptr;
}
