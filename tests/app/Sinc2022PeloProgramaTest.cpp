// The 2022 generator as a 2022 installation reaches it through the registrations main() runs: the
// main window's "Gerar Arquivos" opens the 24-box window, whose group button shows the real group
// lookup; a data module that cannot be built leaves no window and reaches the program's error
// handler.
#include "ProgramaInstalado.h"

#include "platform/ui/MdiChildren.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "sinc/generator/SincYear.h"
#include "sinc/generator/TfrmGeraArquivoTXT.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vesko;

namespace {

const char *kSeed = R"(
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'PREFEITURA');
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'CÂMARA MUNICIPAL');
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1);
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (2, 2);
)";

class Sinc2022PeloPrograma : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(programa.erros.isEmpty()) << programa.erros.join(u'\n').toStdString();
        janela =
            std::make_unique<TFrmPrincipalMA>(QStringList{QStringLiteral("vesko"), QStringLiteral("/QUVA"),
                                                          QStringLiteral("joao"), QStringLiteral("João")});
        FrmPrincipalMA = janela.get();
        janela->FormCreate();
        janela->FormShow();
        programa.dialogos.shown.clear();
    }
    void TearDown() override {
        janela.reset();
        FrmPrincipalMA = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TfrmGeraArquivoTXT *gerarArquivos() {
        janela->botao(QStringLiteral("sbSincGerar"))->click();
        return qobject_cast<TfrmGeraArquivoTXT *>(ui::formOf(ui::activeChild(*janela->mdiArea())));
    }

    test::ProgramaInstalado programa{kSeed, 2022};
    std::unique_ptr<TFrmPrincipalMA> janela;
};

TEST_F(Sinc2022PeloPrograma, GerarArquivosOpensThe24BoxWindowAndItsGroupButtonTheGroupLookup) {
    TfrmGeraArquivoTXT *form = gerarArquivos();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ui::activeChild(*janela->mdiArea())->isMaximized());
    EXPECT_EQ(&form->dm().year(), &SincYear::sinc2022());
    EXPECT_NE(form->dm().PCASP_OBJ, nullptr);
    EXPECT_NE(form->findChild<QCheckBox *>(QStringLiteral("Ch23")), nullptr);
    EXPECT_EQ(form->findChild<QCheckBox *>(QStringLiteral("Ch24")), nullptr);

    QStringList grupos;
    test::confirmaGrupo(QStringLiteral("2"), grupos);
    form->findChild<QPushButton *>(QStringLiteral("btnEntidade"))->click();
    EXPECT_EQ(grupos, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("edEmpresa"))->text(), QStringLiteral("2"));
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblNome"))->text(),
              QStringLiteral("CÂMARA MUNICIPAL"));
}

// The PCASP engine cannot tell which of two installation records is meant: the generator's data
// module is not built, and no half-built window is left in the main window.
TEST_F(Sinc2022PeloPrograma, AnInstallationRecordThePcaspEngineRefusesOpensNoWindow) {
    programa.inst.executa(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, MEXER, CGC, EST) VALUES (2, 1, "
                                         "'2022', '11.825.436/0001-36', 'MA')"));
    EXPECT_EQ(gerarArquivos(), nullptr);
    EXPECT_TRUE(janela->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(programa.dialogos.texts().join(u'|').contains(QStringLiteral("TPCASP")))
        << programa.dialogos.texts().join(u'|').toStdString();
}

} // namespace
