/*
 * Drives the two payment report forms as a user would and checks the messages, the focus and the
 * documents sent to the preview. Fakes replace the dialogs, the preview and the entity chooser,
 * and record what they were asked. A test prepares the chooser's answer where one is needed, fills
 * the fields, triggers the form's handler and then reads what the fakes noted.
 */
#include "shell/InstalacaoShell.h"

#include "shell/reports/TDM_RelOrigemExtra.h"
#include "core/errors/uAppException.h"
#include "platform/sys/Errors.h"
#include "core/components/TEvDateEdit.h"
#include "platform/report/OutputSettings.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportDocument.h"
#include "shell/reports/TFRelContaCredor.h"
#include "shell/reports/TFRelOrigemExtra.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// Takes the place of the preview window while it lives. The constructor registers it globally and
// the destructor sets the service back to null, so there should be one at a time. Documents are
// copied, so a test can read them after printing has returned.
class FakePreview final : public report::PreviewService {
public:
    FakePreview() { report::setPreviewService(this); }
    ~FakePreview() override { report::setPreviewService(nullptr); }
    void showPreview(const report::ReportDocument &doc, const report::OutputSettings &settings) override {
        documentos.push_back(doc);
        maximizado = settings.preview.maximised;
    }
    bool choosePrinter(QPrinter &, int) override { return false; }
    std::vector<report::ReportDocument> documentos;
    bool maximizado = false;
};

class RelPagamentos : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<InstalacaoShell>(InstalacaoShell::Opcoes{});
        // An empty text means that the start succeeded. A failed ASSERT in SetUp() keeps the test
        // body from running on a half-built installation.
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
    }
    void TearDown() override { inst.reset(); }

    // Takes the common base form, so both report forms can use it.
    static void periodo(TFRelPagamentos &f, const char *ini, const char *fim) {
        f.dtInicial->SetDateText(QString::fromLatin1(ini));
        f.dtFinal->SetDateText(QString::fromLatin1(fim));
    }

    test::FakeDialogService fake;
    FakePreview preview;
    test::Registro registro;
    // Declared last, so the fakes above exist before it and outlive it.
    std::unique_ptr<InstalacaoShell> inst;
};

TEST_F(RelPagamentos, PrintingNeedsTheEntityThenThePeriod) {
    // "00/00/0000" counts as no date, and a missing final date also sends the focus to dtInicial.
    const struct {
        const char *entidade, *ini, *fim, *mensagem, *foco;
    } casos[] = {
        {"", "01/04/2025", "30/04/2025", "Entidade Obrigatória !", "edEntidade"},
        {"1", "00/00/0000", "30/04/2025", "Período Obrigatório !", "dtInicial"},
        {"1", "01/04/2025", "", "Período Obrigatório !", "dtInicial"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        // The fake lives through the whole loop, so the previous case's message has to be removed.
        fake.shown.clear();
        TFRelContaCredor form;
        form.show();
        form.edEntidade->setText(QString::fromLatin1(c.entidade));
        periodo(form, c.ini, c.fim);
        // The focus starts on the button, so finding it on a field afterwards proves that the
        // check moved it.
        form.btnImprimir->setFocus();
        form.btnImprimirClick();
        EXPECT_EQ(fake.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        ASSERT_NE(form.focusWidget(), nullptr);
        EXPECT_EQ(form.focusWidget()->objectName(), QString::fromLatin1(c.foco));
        EXPECT_TRUE(preview.documentos.empty());
    }
}

TEST_F(RelPagamentos, LeavingTheEntityBoxLooksTheEntityUpOrOpensTheChooser) {
    // This answer is prepared now but used by the second exit below: entity 2 exists, so the first
    // exit opens no window.
    registro.escolha(QStringLiteral("TFrmEntidade"),
                     forms::FormResult{1,
                                       2,
                                       {{QStringLiteral("EMPRESA"), QStringLiteral(" 1 ")},
                                        {QStringLiteral("NOME"), QStringLiteral("PREFEITURA MUNICIPAL")}}});
    TFRelOrigemExtra form;
    form.edEntidade->setText(QStringLiteral("2"));
    form.edEntidadeExit();
    EXPECT_EQ(form.lblNomeEntidade->text(), QStringLiteral("CÂMARA MUNICIPAL"));
    EXPECT_TRUE(registro.abertos.isEmpty());

    form.edEntidade->setText(QStringLiteral("9")); // no such entity: the chooser opens
    form.edEntidadeExit();
    EXPECT_EQ(registro.classes(), QStringList{QStringLiteral("TFrmEntidade")});
    EXPECT_EQ(form.edEntidade->text(), QStringLiteral("1"));
    // The blanks around the chosen code " 1 " are gone, while the name label ends in four spaces
    // that the comparison includes.
    EXPECT_EQ(form.lblNomeEntidade->text(), QStringLiteral("PREFEITURA MUNICIPAL    "));

    registro.escolha(QStringLiteral("TFrmEntidade"), forms::FormResult{0, 3, {}}); // "Todos"
    form.btnEntidade->click();
    EXPECT_TRUE(form.edEntidade->text().isEmpty());
    EXPECT_TRUE(form.lblNomeEntidade->text().isEmpty());

    registro.escolha(QStringLiteral("TFrmEntidade"), forms::FormResult{2, 4, {}}); // cancelled
    // Both texts are filled beforehand, so a cancel that cleared or replaced either of them would
    // be noticed.
    form.edEntidade->setText(QStringLiteral("2"));
    form.lblNomeEntidade->setText(QStringLiteral("CÂMARA MUNICIPAL"));
    form.btnEntidade->click();
    EXPECT_EQ(form.edEntidade->text(), QStringLiteral("2"));
    EXPECT_EQ(form.lblNomeEntidade->text(), QStringLiteral("CÂMARA MUNICIPAL"));
    EXPECT_FALSE(form.edEntidade->validator() == nullptr); // digits only
}

TEST_F(RelPagamentos, TheOriginFormClearsItsRangesAtEveryShowingAndPrints) {
    TFRelOrigemExtra form;
    // Filled before show(), which has to empty them. For the same reason the values used for
    // printing are set after it.
    form.edOpIni->setText(QStringLiteral("5"));
    form.edEmpFinal->setText(QStringLiteral("9"));
    form.show();
    EXPECT_TRUE(form.edOpIni->text().isEmpty());
    EXPECT_TRUE(form.edEmpFinal->text().isEmpty());

    form.edEntidade->setText(QStringLiteral("1"));
    periodo(form, "01/04/2025", "30/04/2025");
    form.edOpIni->setText(QStringLiteral("3")); // one bound alone: no order filter
    form.btnImprimirClick();
    EXPECT_TRUE(fake.texts().isEmpty());
    ASSERT_EQ(preview.documentos.size(), 1u);
    EXPECT_TRUE(preview.maximizado);
    EXPECT_FALSE(form.dm().cdsDados.SQL().contains(QStringLiteral("ORDPGSEQ between")));
    const report::ReportDocument &doc = preview.documentos.front();
    EXPECT_TRUE(doc.find(QStringLiteral("Origem dos Pagamentos Extras")).isValid())
        << doc.dump().toStdString();
    EXPECT_TRUE(doc.find(QStringLiteral("(Período de Pagamento: 01/04/2025 até 30/04/2025) ")).isValid());
}

TEST_F(RelPagamentos, TheCreditorAccountFormPrints) {
    // The form is never shown: calling the handler is enough to print.
    TFRelContaCredor form;
    EXPECT_EQ(form.pnlTitulo->text(), QStringLiteral(" Conta Credor"));
    form.edEntidade->setText(QStringLiteral("1"));
    periodo(form, "01/04/2025", "30/04/2025");
    form.btnImprimirClick();
    ASSERT_EQ(preview.documentos.size(), 1u);
    EXPECT_TRUE(preview.documentos.front().find(QStringLiteral("Agência Credor")).isValid());
}

} // namespace

// The field cuts the twenty nines to ten, and 9999999999 is still above 2147483647, the largest
// INTEGER, so the conversion fails at printing. Both bounds are filled because one alone sets no
// filter.
TEST_F(RelPagamentos, AnOrderNumberPastTheColumnGetsThePortugueseConversionMessage) {
    TFRelOrigemExtra form;
    form.show();
    form.edEntidade->setText(QStringLiteral("1"));
    periodo(form, "01/04/2025", "30/04/2025");
    form.edOpIni->setText(QStringLiteral("99999999999999999999"));
    form.edOpFinal->setText(QStringLiteral("99999999999999999999"));
    EXPECT_EQ(form.edOpIni->text(), QStringLiteral("9999999999")); // an INTEGER has ten digits at most
    // The handler is called inside the catch block, where std::current_exception() still returns
    // the error. An exception of an unrelated type isn't caught here and fails the test.
    try {
        form.btnImprimirClick();
        FAIL() << "printed";
    } catch (const vesko::ConversionError &) {
        // What the global handler shows, all of it in Portuguese.
        TfrmAppException().AppException(nullptr, std::current_exception());
    }
    ASSERT_EQ(fake.texts().size(), 1);
    EXPECT_EQ(fake.texts().front(), QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão "
                                                   "dentro da faixa permitida! O seguinte Erro Ocorreu:'9999999999' "
                                                   "não é um número inteiro válido"));
    EXPECT_TRUE(preview.documentos.empty());
}
