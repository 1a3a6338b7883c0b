// The generator's group button through the registrations main() runs: the real group lookup, shown
// over the dimmed background, fills the group edit, and the run then covers only that group.
#include "ProgramaInstalado.h"

#include "sinc/SincTestSupport.h"
#include "sinc/generator/TfrmGeraArquivoTXT.h"
#include "sinc/writer/SincLayoutRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// Entity 2 alone in group 7, entity 1 in group 5, entity 3 in none; no journal locked yet.
const char *kSeed = R"(
UPDATE TABEMPRESA SET TOKEN_TCE = '06.346.178/0001-75';
INSERT INTO TABEMPRESA (EMPRESA, NOME, TOKEN_TCE) VALUES (3, 'FUNDO DE SAÚDE', '14.402.987/0001-85');
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (5, 'PREFEITURA');
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'LEGISLATIVO');
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 1);
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 2);
)";

TfrmGeraArquivoTXT *janelaDoGerador() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TfrmGeraArquivoTXT *>(w))
            return f;
    return nullptr;
}

template <typename T> T *filho(QWidget *janela, const char *nome) {
    return janela->findChild<T *>(QLatin1String(nome));
}

} // namespace

TEST(GrupoDoGerador, TheChosenGroupFillsTheEditAndTheRunCoversOnlyIt) {
    test::ProgramaInstalado programa(kSeed);
    ASSERT_TRUE(programa.erros.isEmpty()) << programa.erros.join(u'\n').toStdString();
    test::InstalacaoShell &inst = programa.inst;
    test::FakeDialogService &dialogos = programa.dialogos;
    // One record per run, so the run writes a file; the program's writers have golden tests of their own.
    RegistraLayout(2025, QStringLiteral("GeraEmpenho"), [](TDM_GeraArquivoTXT &) {
        auto layout = std::make_unique<sinctest::MemoryLayout>();
        layout->rows = {{QStringLiteral("a"), QStringLiteral("1.00"), {}}};
        return layout;
    });
    const QString saida = inst.bin(QStringLiteral("saida"));
    QDir().mkpath(saida);

    ASSERT_EQ(forms::openForm(QStringLiteral("TfrmGeraArquivoTXT_2025")), 0);
    QPointer<TfrmGeraArquivoTXT> janela = janelaDoGerador();
    ASSERT_TRUE(janela);
    auto *empresa = filho<QLineEdit>(janela, "edEmpresa");
    auto *consolidado = filho<QCheckBox>(janela, "chConsolidado");

    QStringList grupos;
    test::confirmaGrupo(QStringLiteral("7"), grupos);
    filho<QPushButton>(janela, "btnEntidade")->click();
    EXPECT_EQ(grupos, QStringList({QStringLiteral("5"), QStringLiteral("7")}));
    EXPECT_EQ(empresa->text(), QStringLiteral("7"));
    EXPECT_EQ(filho<QLabel>(janela, "lblNome")->text(), QStringLiteral("LEGISLATIVO"));
    QFocusEvent saiu(QEvent::FocusOut);
    QApplication::sendEvent(empresa, &saiu);
    EXPECT_FALSE(consolidado->isChecked());

    // Third bimester, the commitment box, the folder; then "Gerar Arquivos".
    auto *bimestre = filho<QComboBox>(janela, "cboMesSAGRES");
    bimestre->setCurrentIndex(2);
    Q_EMIT bimestre->activated(2);
    for (const SincLayoutBox &b : janela->dm().year().boxes)
        janela->findChild<QCheckBox *>(QStringLiteral("Ch%1").arg(b.box))->setChecked(b.writer == u"GeraEmpenho");
    filho<QLineEdit>(janela, "edCaminho")->setText(saida);
    filho<QPushButton>(janela, "btnGeraArq")->click();

    EXPECT_TRUE(dialogos.texts().contains(QStringLiteral("Arquivos Gerados Com Sucesso!")))
        << dialogos.texts().join(u'|').toStdString();
    // Only the group's entity has its journal locked at the end of the bimester.
    EXPECT_EQ(inst.valor("SELECT LIST(EMPRESA || '=' || COALESCE(TRAVADIARIO, 'null')) FROM "
                         "(SELECT EMPRESA, TRAVADIARIO FROM TABEMPRESA ORDER BY EMPRESA)"),
              QStringLiteral("1=null,2=2025-06-30,3=null"));
    janela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
