/*
 * Drives the registration screens through their event handlers on the demonstration databases and
 * checks what their datasets then hold. The fixture sets up an installation before each test and
 * collects the dialogs in one fake. The first test runs the automatic correlation of natures and
 * reads the codes back. The second opens the screens one after another, requires that they raised
 * no message, and only then queues the Yes that the payroll import needs.
 */
#include "core/modules/InstalacaoDemo.h"

#include "platform/data/TClientDataSet.h"
#include "registrations/correlations/TFrmCorrelacaoTransferencia.h"
#include "registrations/correlations/TFrmDeParaRP.h"
#include "registrations/correlations/TFrmExtra.h"
#include "registrations/correlations/TFrmNaturezaDePara.h"
#include "registrations/grids/CaixaEntidade.h"
#include "registrations/grids/Cadeia.h"
#include "registrations/payroll/TFSincRefFolha.h"
#include "registrations/withholding/TFSAEConsignacao.h"
#include "registrations/withholding/TFrmArrec.h"
#include "support/FakeDialogService.h"
#include "support/QtPrinters.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// The demonstration databases of 2025 as ./run.sh builds them.
class CadastrosDemo : public ::testing::Test {
protected:
    void SetUp() override {
        demo = std::make_unique<test::InstalacaoDemo>();
        ASSERT_TRUE(demo->erros.isEmpty()) << demo->erros.join('\n').toStdString();
    }
    // The installation goes down here, while fake still exists; the forms are locals of the test
    // body and are already gone.
    void TearDown() override { demo.reset(); }

    test::FakeDialogService fake;
    std::unique_ptr<test::InstalacaoDemo> demo;
};

} // namespace

TEST_F(CadastrosDemo, TheDemoNaturesAreCorrelatedWithTheCourtsList) {
    TFrmNaturezaDePara form;
    form.FormShow();
    data::TClientDataSet &cds = form.dm().QUVA.cds;
    ASSERT_GT(cds.RecordCount(), 0);
    form.btnAutomaticoClick();
    // A whole key that names one court code re-codes the nature; an ambiguous one without code stays.
    QStringList codigos;
    for (cds.First(); !cds.Eof(); cds.Next())
        codigos << cds.FieldByName(u"CATEC")->AsString() + u'=' + cds.FieldByName(u"COD_TCE")->AsString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("3.3.90.30=33903000"))) << codigos.join(u' ').toStdString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("3.3.90.39=33903999"))) << codigos.join(u' ').toStdString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("3.1.90.11="))) << codigos.join(u' ').toStdString();
}

TEST_F(CadastrosDemo, EveryScreenOpensItsListsOnTheDemo) {
    TFSAEConsignacao consignacao;
    consignacao.caixa->edEntidade->setText(QStringLiteral("1"));
    consignacao.btPesquisarClick();
    EXPECT_EQ(consignacao.consignacao().cds.RecordCount(), 3);
    TFrmArrec arrec;
    EXPECT_NO_THROW(arrec.btPesquisarClick());
    TFSincRefFolhaLiq liquidacoes;
    EXPECT_NO_THROW(liquidacoes.FormShow());
    ASSERT_EQ(liquidacoes.liquidacao().cds.RecordCount(), 1);
    // The month starts null, so the 01/2025 read at the end can only have come from the import.
    EXPECT_TRUE(liquidacoes.liquidacao().cds.FieldByName(u"REFFOLHA")->IsNull());
    TFSincRefFolha empenhos;
    EXPECT_NO_THROW(empenhos.FormShow());
    TFrmCorrelacaoTransferencia transferencias;
    EXPECT_NO_THROW(transferencias.FormShow());
    EXPECT_EQ(transferencias.dm().Transf.cds.RecordCount(), 2); // bank to cash and back
    TFrmExtra extra;
    EXPECT_NO_THROW(extra.btPesquisarClick());
    TFrmDeParaRP restos;
    EXPECT_NO_THROW(restos.FormShow());
    TFrmNaturezaDePara receita;
    receita.TipoDePara = pReceita;
    EXPECT_NO_THROW(receita.FormShow());
    // The texts of every screen opened above gather in the one fake, so a message from any of them
    // fails here. This must come before the import, which may ask its question.
    EXPECT_TRUE(fake.texts().isEmpty()) << fake.texts().join(u'\n').toStdString();
    // The payroll month of the commitment comes over to its liquidation.
    fake.answer(ui::Button::Yes);
    liquidacoes.btnImportarClick();
    EXPECT_EQ(liquidacoes.liquidacao().cds.FieldByName(u"REFFOLHA")->AsString(), QStringLiteral("01/2025"));
}
