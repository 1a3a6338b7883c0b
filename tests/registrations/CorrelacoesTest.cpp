/*
 * Drives the screens that tie a town hall's own natures, transfers, family-pay orders and
 * remainders to court codes and commitment numbers, and checks the results in the database itself.
 * The Correlacoes fixture builds an installation of 2019 from kSeed, starts its data module and
 * then loads kTribunal through the PCASP connection. A test calls a form's handlers directly,
 * reads the data sets behind the grids, and compares them with the stored rows, so that a pending
 * edit and a saved one can be told apart. Message boxes and previews go to fakes that record them,
 * and a modal look-up is answered by a callback that must be armed before it opens. The tests
 * outside the fixture check the number formats, other fiscal years and a database server restarted
 * under an open form.
 */
#include "shell/InstalacaoShell.h"
#include "core/errors/uAppException.h"
#include "core/modules/TDM.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtDialogService.h"
#include "platform/db/LockWait.h"
#include "core/modules/ExecucaoEmAndamento.h"
#include "support/EnvGuard.h"
#include "support/TestServer.h"

#include "platform/data/DataPacketXml.h"
#include "platform/data/TClientDataSet.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/db/StatementRecorder.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRunner.h"
#include "registrations/RegistraCadastros.h"
#include "registrations/correlations/TDmDePara.h"
#include "registrations/correlations/TFrmBuscaNaturezaPCASP.h"
#include "registrations/correlations/TFrmCorrelacaoTransferencia.h"
#include "registrations/correlations/TFrmDeParaRP.h"
#include "registrations/correlations/TFrmExtra.h"
#include "registrations/correlations/TFrmNaturezaDePara.h"
#include "registrations/grids/CaixaEntidade.h"
#include "shell/main/RegrasPrincipal.h"
#include "support/ModalWatch.h"
#include "support/PdfTools.h"

#include "core/components/TEvDateEdit.h"
#include "platform/report/PreviewService.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "support/QtPrinters.h"

#include "platform/report/Paginator.h"
#include "support/EncaixeRelatorio.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// Own expense natures used by commitments, own revenue natures used by allocations; transfers
// between a bank and the cash account both ways, in and between entities; family-pay orders; and
// remainders of 2018 on the remainder allocations.
const char *kSeed = R"(
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE) VALUES (1, '3.1.90.04.00', 'CONTRATACAO TEMPORARIA', NULL);
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE) VALUES (2, '3.3.90.39.01', 'SERVICOS DE TERCEIROS', NULL);
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE) VALUES (3, '3.1.90.11', 'VENCIMENTOS', 'ANTIGO');
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE) VALUES (4, '3.1.90.11.99', 'OUTROS VENCIMENTOS', NULL);
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE) VALUES (5, '00.90.04.00', 'PROPRIA', NULL);
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE) VALUES (6, '3.3.90.30.00', 'NAO USADA', NULL);
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CATEC, BALCO_TCE) VALUES (1, 10, 1, 'N', '3.1.90.11.01', NULL);
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (2, 8001, 1, 'N', NULL);
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (3, 900, 1, 'S', '11381080100');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (4, 901, 2, 'S', '11381090100');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (1, 7, 'SERVIDOR A');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (1, 1, 10, 1, '2019-01-02', 10, '3.1.90.04.00');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (2, 2, 10, 2, '2019-01-02', 10, '3.3.90.39.01');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (3, 3, 10, 3, '2019-01-02', 10, '3.1.90.11');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (4, 4, 10, 4, '2019-01-02', 10, '3.1.90.11.99');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (5, 5, 10, 5, '2019-01-02', 10, '00.90.04.00');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, COD_TCE) VALUES (6, 100, 8001, 457, '2018-03-01', 100, 7, 'NE-PROPRIO');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (7, 123456, 8001, 46, '2018-04-01', 50, 7);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (8, 200, 8001, 47, '2018-05-01', 20, 7);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (9, 300, 900, 60, '2019-02-01', 30);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (10, 301, 900, 61, '2019-02-01', 30);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (11, 302, 901, 62, '2019-02-01', 30);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (1, 123456, 2, 8001, '2019-02-01', 50);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (2, 200, 1, 8001, '2018-12-01', 20);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (3, 1, 1, 10, '2019-03-05', 10);
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, DTPAG) VALUES (1, 70, 7, '2019-03-01');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, DTPAG) VALUES (2, 71, 8, '2019-03-02');
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (1, 300, 1, 70);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (2, 301, 1, 70);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (3, 302, 1, 71);
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, COD_TCE) VALUES (1, '1.1.1.2.50.01.00', 'IPTU', NULL);
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, COD_TCE) VALUES (2, '1.1.1.2.50.02.00', 'IPTU DIVIDA', NULL);
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (1, 50, 1, 'N', '1.1.1.2.50.01.00');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (2, 51, 1, 'N', '1.1.1.2.50.02.00');
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO) VALUES (1, 5001, 1, '001');
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO) VALUES (2, 5002, 1, '000');
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO) VALUES (3, 5003, 1, '104');
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO) VALUES (4, 6002, 2, '000');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, CONTADNUM, BALCO_QUVA) VALUES (1, 5001, 1, 11, '31120101');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, CONTADNUM, BALCO_QUVA) VALUES (2, 5002, 2, 21, '31110101');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, CONTADNUM, BALCO_QUVA) VALUES (3, 5003, 3, 31, '31120102');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, CONTADNUM, BALCO_QUVA) VALUES (4, 6002, 4, 41, '31110101');
INSERT INTO TRANSFERENCIA (PK_TRANSFERENCIA, NTRANSF, DTLAN, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO) VALUES (1, 1, '2019-02-01', 5001, 1, 5002, 2);
INSERT INTO TRANSFERENCIA (PK_TRANSFERENCIA, NTRANSF, DTLAN, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO) VALUES (2, 2, '2019-02-02', 5002, 2, 5003, 3);
INSERT INTO TRANSFERENCIA (PK_TRANSFERENCIA, NTRANSF, DTLAN, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO) VALUES (3, 3, '2019-02-03', 5001, 1, 5003, 3);
INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, TRANSFENTIDADE, DTLAN, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO)
  VALUES (1, 9, '2019-02-05', 1, 2, 5001, 1, 6002, 4);
ALTER TABLE TRANSFENTIDADE ADD CONSTRAINT CK_TESTE_EMP CHECK (EMP_TCE IS NULL OR EMP_TCE <> 'RECUSADO');
ALTER TABLE DESPES ADD CONSTRAINT CK_TESTE_RP CHECK (COD_TCE IS NULL OR COD_TCE <> 'RECUSADO');
ALTER TABLE TABCATEC ADD CONSTRAINT CK_TESTE_NATUREZA CHECK (COD_TCE IS NULL OR COD_TCE <> 'RECUSADO');
)";

// The court's lists of 2019.
const char *kTribunal[] = {
    "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', '2019', '31900400', 'Contratação por Tempo Determinado', 'A')",
    "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', '2019', '31901101', 'Vencimentos Civis', 'A')",
    "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', '2019', '31901102', 'Vencimentos Militares', 'A')",
    "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', '2019', '33903000', 'Material de Consumo', 'A')",
    "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', '2019', '33903900', 'Outros Serviços de Terceiros', 'A')",
    "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', '2018', '31900401', 'De outro ano', 'A')",
    "INSERT INTO TABCATEC_DEPARA (CATEC, DESCRICAO) VALUES ('31900400', 'Contratação por Tempo Determinado')",
    "INSERT INTO TABCATEC_DEPARA (CATEC, DESCRICAO) VALUES ('33903900', 'Outros Serviços de Terceiros')",
    "INSERT INTO TABRECEITA_DEPARA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('MA', '2019', '11125001', 'IPTU Principal', 'A')",
    "INSERT INTO TABRECEITA_DEPARA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('MA', '2019', '11125002', 'IPTU Dívida', 'S')",
    "INSERT INTO TABRECEITA_DEPARA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('MA', '2019', '11125099', 'IPTU Outros', 'A')",
};

// Stands in for the preview window and counts how often it was asked for. It registers its own
// address while it lives and clears it on destruction, so it must outlive any code that may still
// print. Choosing a printer is answered as refused.
class FakePreview final : public report::PreviewService {
public:
    FakePreview() { report::setPreviewService(this); }
    ~FakePreview() override { report::setPreviewService(nullptr); }
    void showPreview(const report::ReportDocument &, const report::OutputSettings &) override { ++mostrados; }
    bool choosePrinter(QPrinter &, int) override { return false; }
    int mostrados = 0;
};

// Gives each test a fresh database, a recording dialog service and a fake preview. Tests change
// rows freely because nothing is shared between them.
class Correlacoes : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<InstalacaoShell>(
            InstalacaoShell::Opcoes{2019, QStringLiteral("2019"), 15400, 1850, QString::fromUtf8(kSeed)});
        // The ASSERT ends SetUp when the data module does not start, so the loop below does not go
        // on to use DM's connection.
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        for (const char *sql : kTribunal)
            DM->ConexaoPCASP.ExecSQL(QString::fromUtf8(sql));
    }
    // Clears the flags of look-up callbacks before the installation goes, so one that was armed
    // but never met its dialog does not act on a later window.
    void TearDown() override {
        for (const auto &b : m_buscas)
            *b = false;
        inst.reset();
    }

    QString codigos(const char *tabela, const char *campo) {
        return inst->valor(QStringLiteral("select list(%2 || '=' || coalesce(cod_tce, '-'), ' ') from "
                                          "(select %2, cod_tce from %1 order by %2)")
                               .arg(QLatin1String(tabela), QLatin1String(campo)));
    }
    // Closes the next modal look-up after `antes` ran on it.
    // The look-up may come up after a wait window was painted: the next modal look-up, whenever it shows.
    template <typename Form> void naBusca(std::function<void(Form &)> antes) {
        // Call it before the method that opens the look-up: that method returns only when the
        // dialog has closed, so nothing after it could press the buttons.
        m_buscas.push_back(test::quandoModalAbrir<Form>(std::move(antes)));
    }
    // One flag for each naBusca call, kept so that TearDown can switch the callbacks off.
    std::vector<std::shared_ptr<bool>> m_buscas;

    // Declared before inst, so the dialogs and the preview are destroyed after the installation
    // even if TearDown did not reset it.
    test::FakeDialogService fake;
    FakePreview preview;
    std::unique_ptr<InstalacaoShell> inst;
};

} // namespace

TEST_F(Correlacoes, AutomaticCorrelationTakesTheLongestUniquePrefixAndSavesAtOnce) {
    TFrmNaturezaDePara form;
    form.TipoDePara = pDespesa;
    form.FormShow();
    // The seed holds six own natures; 3.3.90.30.00 is on no commitment, although the court has a
    // code for it.
    EXPECT_EQ(form.dm().QUVA.cds.RecordCount(), 5); // the nature no one uses is not listed
    form.btnAutomaticoClick();
    EXPECT_EQ(fake.texts(),
              (QStringList{QStringLiteral("Lembre-se: \rO correlacionamento automático deve ser conferido após concluído!"),
                           QStringLiteral("Correlacionamento automático concluído. Faça a conferência!")}));
    // 3.1.90.04.00: its whole key is one court code. 3.3.90.39.01: its key less the last digit is.
    // 3.1.90.11: ambiguous, keeps its code; 3.1.90.11.99: ambiguous at every length, none.
    // 00.90.04.00: begins with "00", takes the first court code of the list.
    EXPECT_EQ(codigos("TABCATEC", "catec"),
              QStringLiteral("00.90.04.00=31900400 3.1.90.04.00=31900400 3.1.90.11=ANTIGO 3.1.90.11.99=- "
                             "3.3.90.30.00=- 3.3.90.39.01=33903900"));
    // The codes were read from the database above without btnokClick, so the button itself must
    // have saved them. A count above zero would mean that rows still wait for a confirm.
    EXPECT_EQ(form.dm().QUVA.cds.ChangeCount(), 0);
}

// Both natures have a court code with their first eight digits, but 11125002 has TIPO 'S' where
// 11125001 has 'A'. The second nature must end with no code, and must not slip to its neighbour
// 11125001, with which it shares the digits 1112500.
TEST_F(Correlacoes, RevenueCourtCodesThatTakeNoPostingsAreNeverAssigned) {
    TFrmNaturezaDePara form;
    // Set before FormShow, which takes the list and the window title from it.
    form.TipoDePara = pReceita;
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Correlação das Naturezas de Receita"));
    form.btnAutomaticoClick();
    EXPECT_EQ(codigos("RECTAB", "codre"), QStringLiteral("1.1.1.2.50.01.00=11125001 1.1.1.2.50.02.00=-"));
}

TEST_F(Correlacoes, CodeCellsAreCheckedOnceEachAgainstTheCourtsList) {
    TFrmNaturezaDePara form;
    form.FormShow();
    const QColor valido(255, 255, 225), invalido(255, 128, 128);
    // Starts recording after FormShow, so the statements that load the screen do not enter the
    // count.
    db::StatementRecorder gravador;
    // 31901101 is invalid although TABCATEC of the court has it, because the check reads
    // TABCATEC_DEPARA, which holds only 31900400 and 33903900. The last two cases repeat earlier
    // codes, one valid and one not.
    const struct {
        const char *codigo;
        QColor cor;
    } casos[] = {{"31900400", valido}, {"33903900", valido}, {"31901101", invalido}, {"", invalido},
                 {"  ", invalido},     {"31900400", valido}, {"31901101", invalido}};
    for (const auto &c : casos)
        EXPECT_EQ(form.corCodigo(QString::fromLatin1(c.codigo)), c.cor) << c.codigo;
    // An empty code passes validation although its cell is painted as invalid: a nature may be
    // saved without a code, but the colour still shows that one is wanted.
    EXPECT_TRUE(form.dm().ValidaCodigoTCM(QString()));
    int consultas = 0;
    for (const db::RecordedStatement &s : gravador.statements())
        consultas += s.sql.contains(QStringLiteral("TABCATEC_DEPARA")) ? 1 : 0;
    // Seven cells were coloured but only three different codes were not blank. A repeated code is
    // answered from memory, also when the answer was "not in the list", and a blank one asks
    // nothing of the database.
    EXPECT_EQ(consultas, 3);
}

TEST_F(Correlacoes, TheConferenceReportListsEachOwnCodeWithTheCourtsDescription) {
    // Stored before the form opens, because FormShow loads the rows that the report prints.
    inst->executa(QStringLiteral("update TABCATEC set COD_TCE = '33903900' where CATEC = '3.3.90.39.01'"));
    TFrmNaturezaDePara form;
    form.FormShow();
    form.btnImpressaoClick();
    EXPECT_EQ(preview.mostrados, 1);
    // The button closes the conference data set once the preview returns, which is why
    // PreparaConferencia is called again below before a report is built by hand.
    EXPECT_FALSE(form.dm().cdsConfere.Active());
    TDmDePara &dm = form.dm();
    dm.PreparaConferencia(pDespesa);
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("conferencia.pdf"));
    // The report goes through a real PDF and back to text, so the check covers what reaches the
    // paper and not only the data set.
    report::savePdfToFile(*dm.RelatorioConferencia(), pdf);
    const QString texto = test::pdfText(pdf);
    for (const char *t : {"PREFEITURA", "Exercício: 2019", "Conferência do correlacionamento das tabelas",
                          "Código QUVA", "Descrição TCE", "SERVICOS DE TERCEIROS", "33903900",
                          "Outros Serviços de Terceiros", "VENCIMENTOS", "1 de 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // A code the court's list does not hold prints without a description.
    EXPECT_FALSE(texto.contains(QStringLiteral("ANTIGO")));

    // The column titles stand under the report's title, on its page.
    const std::unique_ptr<report::Report> conferencia = dm.RelatorioConferencia();
    // Here the report stays in a variable, since its output settings are needed after the layout
    // to propose the file name.
    const report::ReportDocument doc = report::layoutReport(*conferencia);
    ASSERT_GT(doc.pageCount(), 0);
    EXPECT_EQ(report::proposedFileName(doc, conferencia->output), QStringLiteral("Conferência do correlacionamento"));
    // The rectangles start null and stay so when no box has the component's name. The ASSERTs
    // after the loop catch a renamed label, which would otherwise make the comparison of positions
    // pass on two empty rectangles.
    QRectF titulo, coluna;
    for (const report::Box &b : doc.page(0).boxes) {
        if (b.component == QLatin1String("lblTitulo"))
            titulo = b.rect;
        if (b.component == QLatin1String("lblCodigoQUVA"))
            coluna = b.rect;
    }
    ASSERT_FALSE(titulo.isNull());
    ASSERT_FALSE(coluna.isNull());
    // Vertical positions grow down the page, so the column title's top must be at or below the
    // bottom of the report's title.
    EXPECT_GE(coluna.top(), titulo.bottom());
    // Each text that does not fit its box is listed in overflows; the message prints that list
    // when the check fails.
    EXPECT_TRUE(doc.overflows.empty()) << doc.overflowReport().join(u'\n').toStdString();
}

// The installation's name as long as its 80 characters, beside its logo, heads the conference whole.
TEST_F(Correlacoes, TheConferenceReportPrintsALongEntityNameWhole) {
    // Built to the full 80 characters, because a shorter name could fit even where the longest one
    // is cut.
    const QString nome = test::nomeLongo(QStringLiteral("PREFEITURA MUNICIPAL DA ESTANCIA TURISTICA"), 80);
    inst->executa(QStringLiteral("update CADCLI set CLNT1 = '%1'").arg(nome));
    // The logo is stored with MOSTRA 'S' so that it takes its place in the heading and leaves the
    // name less width.
    inst->executa(QStringLiteral(
        "INSERT INTO LOGO (PK_LOGO, LOGO, MOSTRA) VALUES (1, "
        "x'89504E470D0A1A0A0000000D4948445200000002000000020800"
        "00000057DD52F80000000B49444154789C636000010000060001FE8C67C80000000049454E44AE426082', 'S')"));
    TFrmNaturezaDePara form;
    form.FormShow();
    form.dm().PreparaConferencia(pDespesa);
    // The report object lives only until the end of this statement; the document laid out from it
    // is used afterwards on its own.
    const report::ReportDocument doc = report::layoutReport(*form.dm().RelatorioConferencia());
    // confereNomes gives back its complaints, so an empty list means that the name was found
    // whole.
    EXPECT_EQ(test::confereNomes(doc, {nome}), QStringList{});
}

TEST_F(Correlacoes, ExportThenImportRestoresTheCorrelations) {
    inst->executa(QStringLiteral("update TABCATEC set COD_TCE = '33903900' where CATEC = '3.3.90.39.01'"));
    QTemporaryDir tmp;
    // TipoDePara is left as it starts, and the form then works on the expense natures in TABCATEC.
    TFrmNaturezaDePara form;
    form.FormShow();
    // A name without the extension gets ".XML"; one that has it in any case stays.
    fake.answerText(tmp.filePath(QStringLiteral("correlacao")));
    form.ExportarCorrelacao();
    fake.answerText(tmp.filePath(QStringLiteral("outra.xml")));
    form.ExportarCorrelacao();
    // The extension is added in capitals, which matters on a file system that tells
    // "correlacao.XML" from "correlacao.xml".
    const QString arquivo = tmp.filePath(QStringLiteral("correlacao.XML"));
    ASSERT_TRUE(QFile::exists(arquivo));
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("outra.xml"))));
    const data::DataPacket pacote = data::DataPacketXml::readFile(arquivo);
    // Five rows, as in the grid: the export writes the natures in use, not the six of the table,
    // and includes those without a code.
    ASSERT_EQ(pacote.rows.size(), 5u);
    data::TClientDataSet exportado;
    exportado.LoadFromFile(arquivo);
    // Only these three fields go into the file, in this order. Keys and helper columns of the
    // screen's data set stay out.
    EXPECT_EQ(exportado.fieldNames(), (QStringList{QStringLiteral("CATEC"), QStringLiteral("NOME"), QStringLiteral("COD_TCE")}));
    ASSERT_TRUE(exportado.Locate(QStringLiteral("CATEC"), data::Value(QStringLiteral("3.3.90.39.01"))));
    EXPECT_EQ(exportado.FieldByName(u"COD_TCE")->AsString(), QStringLiteral("33903900"));
    EXPECT_EQ(exportado.FieldByName(u"NOME")->AsString(), QStringLiteral("SERVICOS DE TERCEIROS"));
    // Clears the codes in the database at once, with no confirm, as the count on the next line
    // shows. Whatever is found later must therefore have come from the file.
    form.LimparTodosClick();
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from TABCATEC where cod_tce is not null")), QStringLiteral("0"));

    // A second form, opened after the clearing, so no code left in the first form's rows can pass
    // for an imported one.
    TFrmNaturezaDePara outra;
    outra.FormShow();
    fake.answerText(arquivo);
    outra.ImportarCorrelacao();
    // The import fills the rows of the screen; the confirm then writes them, and the database is
    // read only after it.
    EXPECT_TRUE(outra.btnokClick());
    // ANTIGO is back too, although the court's list does not hold it: the import restores what was
    // exported without checking it against the court.
    EXPECT_EQ(codigos("TABCATEC", "catec"),
              QStringLiteral("00.90.04.00=- 3.1.90.04.00=- 3.1.90.11=ANTIGO 3.1.90.11.99=- 3.3.90.30.00=- "
                             "3.3.90.39.01=33903900"));

    // A file without rows.
    data::TClientDataSet vazio;
    // A valid file with the two fields but no rows, to reach the message about an empty import and
    // not an error about the file's format.
    vazio.FieldDefs().Add(QStringLiteral("CATEC"), data::FieldType::String, 20);
    vazio.FieldDefs().Add(QStringLiteral("COD_TCE"), data::FieldType::String, 20);
    vazio.CreateDataSet();
    const QString arquivoVazio = tmp.filePath(QStringLiteral("vazio.xml"));
    vazio.SaveToFile(arquivoVazio);
    // The fake keeps adding texts, so it is emptied before a part of the test that compares the
    // whole list.
    fake.shown.clear();
    fake.answerText(arquivoVazio);
    outra.ImportarCorrelacao();
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Nenhum relacionamento encontrado no arquivo")});
}

TEST_F(Correlacoes, TheLookupNarrowsByCodePrefixAndDescriptionAndF2TakesTheCode) {
    TFrmNaturezaDePara form;
    form.FormShow();
    // This is the form's live data set, not a copy: Locate moves the row on which BuscaCodigo
    // works, and the code it takes is read back through the same reference.
    data::TClientDataSet &own = form.dm().QUVA.cds;
    ASSERT_TRUE(own.Locate(QStringLiteral("CATEC"), data::Value(QStringLiteral("3.3.90.39.01"))));
    // F2: the look-up lists the court codes of the nature's first six digits; the one confirmed is taken.
    int linhasNaBusca = -1;
    // The rows are counted inside the callback, while the look-up is open and its filter is in
    // force. The callback runs within BuscaCodigo below, so capturing local variables by reference
    // is sound.
    naBusca<TFrmBuscaNaturezaPCASP>([&linhasNaBusca, &form](TFrmBuscaNaturezaPCASP &b) {
        linhasNaBusca = form.dm().PCASP.cds.RecordCount();
        b.btnok->click();
    });
    EXPECT_TRUE(form.BuscaCodigo());
    // 3.3.90.39.01 gives the six digits 339039, and of the court's codes of 2019 only 33903900
    // begins with them.
    EXPECT_EQ(linhasNaBusca, 1);
    EXPECT_EQ(own.FieldByName(u"COD_TCE")->AsString(), QStringLiteral("33903900"));
    EXPECT_TRUE(form.btnokClick());
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Salvo com sucesso!")});
    EXPECT_EQ(inst->valor(QStringLiteral("select cod_tce from TABCATEC where catec = '3.3.90.39.01'")),
              QStringLiteral("33903900"));

    // The filters, on the whole list of the year.
    form.dm()._filtra = false;
    // The dialog is used without being run, and it narrows the same PCASP data set that the form's
    // module holds, so the counts can be read outside it.
    TFrmBuscaNaturezaPCASP busca(form.dm(), pDespesa);
    busca.FormShow();
    data::TClientDataSet &lista = form.dm().PCASP.cds;
    // The court's list has six rows; the one of 2018 is left out.
    EXPECT_EQ(lista.RecordCount(), 5);
    // The code is a prefix and the description matches anywhere, whatever the case: "vencimentos"
    // finds "Vencimentos Civis" and "Vencimentos Militares". Given together both must hold, so
    // "3390" with "terceiros" drops 33903000. The empty pair after them shows that clearing the
    // fields brings the five rows back.
    const struct {
        const char *codigo, *descricao;
        int linhas;
    } casos[] = {{"3190", "", 3}, {"", "vencimentos", 2}, {"3390", "terceiros", 1}, {"", "", 5}, {"4", "", 0}};
    // No search button is pressed: a change of text alone must narrow the list.
    for (const auto &c : casos) {
        busca.edCodigo->setText(QString::fromLatin1(c.codigo));
        busca.edDescricao->setText(QString::fromLatin1(c.descricao));
        EXPECT_EQ(lista.RecordCount(), c.linhas) << c.codigo << "/" << c.descricao;
    }
}

// A commitment number is "NE", two digits of the year and the number padded to eight digits: 457
// of 2018 gives NE18 and 00000457. A liquidation is "LQ", the year, the first number padded to
// five and the second to three: 457 and 3 give LQ19, 00457 and 003. The widths are minimums:
// 123456 and 1234 come out whole, so two long numbers cannot collapse into one.
TEST(NumerosSAE, CommitmentAndLiquidationNumbersKeepLongNumbersWhole) {
    const struct {
        bool empenho;
        QDate data;
        const char *a, *b, *numero;
    } casos[] = {
        {true, QDate(2018, 3, 1), "457", "", "NE1800000457"},
        {true, QDate(2009, 3, 1), "123456789", "", "NE09123456789"},
        {false, QDate(2019, 2, 1), "457", "3", "LQ1900457003"},
        {false, QDate(2019, 2, 1), "123456", "2", "LQ19123456002"},
        {false, QDate(2020, 2, 1), "1", "1234", "LQ20000011234"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.empenho ? NumeroEmpenhoSAE(c.data, QString::fromLatin1(c.a))
                            : NumeroLiquidacaoSAE(c.data, QString::fromLatin1(c.a), QString::fromLatin1(c.b)),
                  QString::fromLatin1(c.numero));
}

// The run of "9" sets how far the number is padded, the run of "A" how many year digits are used,
// and the one that comes first is printed first. AA999999 with RP gives RP, 19 and 000457, while
// 99999AA gives 00457 and then 19. An empty or blank prefix becomes "NE".
TEST(MascaraRP, TheMaskGivesDigitsYearOrderAndPrefix) {
    const struct {
        const char *mascara, *prefixo, *numero;
    } casos[] = {
        {"9999999999AAAA", "", "NE00000004572019"},
        {"AA999999", "RP", "RP19000457"},
        {"AAAA9999", " ", "NE20190457"},
        {"999999", "X", "X45719"}, // without "A": no digits part, the number as it is and two year digits
        {"99999AA", "", "NE0045719"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MascaraRP::De(QString::fromLatin1(c.mascara), QString::fromLatin1(c.prefixo))
                      .numero(QDate(2019, 5, 2), QStringLiteral("457")),
                  QString::fromLatin1(c.numero))
            << c.mascara;
}

TEST_F(Correlacoes, CommitmentsAndLiquidationsCarryTheirSAENumbers) {
    // Loaded through a data module of its own, with no form. The liquidation number is built from
    // PKEMP and not from NEMPG: commitment 46 has the key 123456 and sub-number 2, hence
    // LQ19123456002. Each number takes the year of its own date, so the same row shows NE18 and
    // LQ19.
    TDmDePara dm(2019);
    dm.CarregaEmpLiq();
    QStringList linhas;
    data::TClientDataSet &cds = dm.EmpLiq.cds;
    // Leaves out commitments 1 to 5, which the seed holds for the nature tests.
    for (cds.First(); !cds.Eof(); cds.Next())
        if (cds.FieldByName(u"NEMPG")->AsInteger() >= 46 || cds.FieldByName(u"NEMPG")->AsInteger() == 457)
            linhas << cds.FieldByName(u"NEMPG")->AsString() + u'|' + cds.FieldByName(u"EMP_SAE")->AsString() + u'|' +
                          cds.FieldByName(u"LIQ_SAE")->AsString();
    // 457: its stored code, no liquidation. 46: liquidated this year, key above 99999 in full, built
    // commitment number. 47: liquidated only in 2018, so neither listed as liquidation nor as a bare
    // commitment.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("457|NE-PROPRIO|"), QStringLiteral("46|NE1800000046|LQ19123456002"),
                                   QStringLiteral("60|NE1900000060|"), QStringLiteral("61|NE1900000061|"),
                                   QStringLiteral("62|NE1900000062|")}));
}

TEST_F(Correlacoes, TransfersOfBothPagesAreSavedByOneConfirmAndARefusedOneIsListed) {
    TFrmCorrelacaoTransferencia form;
    form.FormShow();
    // The two lists are the two pages of the screen: transfers inside one entity and transfers
    // between entities. Transfer 3 goes from account 5001 to 5003, neither of which has BANCO
    // '000', so it is missing from the first.
    data::TClientDataSet &mesma = form.dm().Transf.cds;
    data::TClientDataSet &entre = form.dm().Transfentidade.cds;
    // Bank to cash and cash to bank; bank to bank is none of these.
    EXPECT_EQ(mesma.RecordCount(), 2);
    EXPECT_EQ(entre.RecordCount(), 1);
    // The detail is shown by its CONTADNUM, 11, and not by the CONTAD 1 that the transfer stores.
    EXPECT_EQ(mesma.FieldByName(u"DET_ORIGEM")->AsString(), QStringLiteral("11"));
    // The seeded transfer names no entity; the 1 agrees with EMPRESA of its destination account
    // 5002.
    EXPECT_EQ(mesma.FieldByName(u"ENTIDADEDESTINO")->AsString(), QStringLiteral("1"));
    // F2 takes the chosen row's numbers.
    naBusca<TFrmPesquisaEmpLiq>([](TFrmPesquisaEmpLiq &b) {
        b.edEmpenho->setText(QStringLiteral("46"));
        b.btPesquisarClick();
        b.btnok->click();
    });
    // The look-up fills the current row of the data set it is given, here transfer 1, so the same
    // method can serve either page.
    EXPECT_TRUE(form.BuscaEmpLiq(mesma));
    EXPECT_EQ(mesma.FieldByName(u"EMP_TCE")->AsString() + u' ' + mesma.FieldByName(u"LIQ_TCE")->AsString(),
              QStringLiteral("NE1800000046 LQ19123456002"));
    // The other page is filled by typing, so that the one confirm below has a pending row in both
    // data sets.
    entre.Edit();
    entre.FieldByName(u"EMP_TCE")->setAsString(QStringLiteral("NE1800000457"));
    entre.Post();
    EXPECT_TRUE(form.btnokClick());
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Salvo com sucesso!")});
    EXPECT_EQ(inst->valor(QStringLiteral("select emp_tce || ' ' || liq_tce from TRANSFERENCIA where ntransf = 1")),
              QStringLiteral("NE1800000046 LQ19123456002"));
    EXPECT_EQ(inst->valor(QStringLiteral("select emp_tce from TRANSFENTIDADE where transfentidade = 9")),
              QStringLiteral("NE1800000457"));

    // Second half: CK_TESTE_EMP, added by the seed, makes the database refuse the value
    // 'RECUSADO', which the screen itself accepts.
    fake.shown.clear();
    entre.Edit();
    entre.FieldByName(u"EMP_TCE")->setAsString(QStringLiteral("RECUSADO"));
    entre.Post();
    EXPECT_FALSE(form.btnokClick());
    ASSERT_EQ(fake.texts().size(), 1);
    // The message names the transfer by its TRANSFENTIDADE, 9, which the user sees, and not by its
    // primary key, 1. The database's own text follows and is not compared.
    EXPECT_TRUE(fake.texts().at(0).startsWith(QStringLiteral("Erro ao salvar o correlacionamento. \rTransferência 9: ")))
        << fake.texts().at(0).toStdString();
    // A refused row stays pending with the value as typed, so the user can correct it and confirm
    // again.
    EXPECT_EQ(entre.ChangeCount(), 1);
    EXPECT_EQ(entre.FieldByName(u"EMP_TCE")->AsString(), QStringLiteral("RECUSADO"));
}

// A row the database refuses when the screen is left: however the user leaves (Sair, Esc, the
// window's X), the refusal is said and the user chooses: "Não" stays with the rows as typed, "Sim"
// leaves them unsaved. No way of leaving shows the refusal again and again.
TEST_F(Correlacoes, ARefusedRowOnLeavingLetsTheUserStayOrLeaveItUnsaved) {
    // One screen to try: how to create it, how to reach its data set from a plain TForm, and the
    // table and field that a refused value would be stored in.
    struct Tela {
        const char *nome;
        std::function<std::unique_ptr<TForm>()> cria;
        std::function<data::TClientDataSet &(TForm &)> lista;
        const char *tabela, *campo;
    };
    // Each row's static_cast holds because its function is only called with the form that the same
    // row created. The seed puts a constraint against 'RECUSADO' on each of the three tables.
    const Tela telas[] = {
        {"transfers", [] { return std::make_unique<TFrmCorrelacaoTransferencia>(); },
         [](TForm &f) -> data::TClientDataSet & {
             return static_cast<TFrmCorrelacaoTransferencia &>(f).dm().Transfentidade.cds;
         },
         "TRANSFENTIDADE", "EMP_TCE"},
        {"remainders", [] { return std::make_unique<TFrmDeParaRP>(); },
         [](TForm &f) -> data::TClientDataSet & { return static_cast<TFrmDeParaRP &>(f).dm().RP.cds; }, "DESPES",
         "COD_TCE"},
        {"expense natures", [] { return std::make_unique<TFrmNaturezaDePara>(); },
         [](TForm &f) -> data::TClientDataSet & { return static_cast<TFrmNaturezaDePara &>(f).dm().QUVA.cds; },
         "TABCATEC", "COD_TCE"},
    };
    // One way of leaving, given as an action on the form, so that each is tried on each screen.
    struct Saida {
        const char *nome;
        std::function<void(TForm &)> sai;
    };
    const Saida saidas[] = {
        {"Sair", [](TForm &f) { f.findChild<QPushButton *>(QStringLiteral("BtnSair"))->click(); }},
        {"Esc",
         [](TForm &f) {
             // sendEvent delivers the key before it returns, so the event can live on the stack
             // and the boxes have been answered by the next line.
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&f, &esc);
         }},
        {"X", [](TForm &f) { f.close(); }},
    };
    const QString pergunta = QStringLiteral("As alterações não foram gravadas. Deseja sair assim mesmo, descartando-as?");
    for (const Tela &t : telas) {
        for (const Saida &s : saidas) {
            SCOPED_TRACE(std::string(t.nome) + " / " + s.nome);
            const QString recusados = QStringLiteral("select count(*) from %1 where %2 = 'RECUSADO'")
                                          .arg(QLatin1String(t.tabela), QLatin1String(t.campo));
            // A new form for each pair, because the second half of the round closes it.
            std::unique_ptr<TForm> form = t.cria();
            form->show();
            data::TClientDataSet &lista = t.lista(*form);
            ASSERT_FALSE(lista.IsEmpty());
            lista.First();
            lista.Edit();
            lista.FieldByName(QString::fromLatin1(t.campo))->setAsString(QStringLiteral("RECUSADO"));
            // Post only puts the row among the pending changes; the database meets the value when
            // the form is left.
            lista.Post();

            fake.shown.clear();
            // Answers are used in the order given: the first closes the box with the refusal, the
            // second replies to the question whether to leave.
            fake.answer(ui::Button::Ok); // the refusal
            fake.answer(ui::Button::No);
            s.sai(*form);
            // Exactly two boxes, the refusal and the question. A third would mean that the refused
            // save was tried again on the way out.
            ASSERT_EQ(fake.texts().size(), 2) << fake.texts().join(u'|').toStdString();
            EXPECT_EQ(fake.texts().last(), pergunta);
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(lista.FieldByName(QString::fromLatin1(t.campo))->AsString(), QStringLiteral("RECUSADO"));

            // Leaves the same form a second time with the row still pending, which also shows that
            // an answer of "Não" does not stop the refusal from being told again.
            fake.shown.clear();
            fake.answer(ui::Button::Ok);
            fake.answer(ui::Button::Yes);
            s.sai(*form);
            ASSERT_EQ(fake.texts().size(), 2) << fake.texts().join(u'|').toStdString();
            EXPECT_EQ(fake.texts().last(), pergunta);
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(inst->valor(recusados), QStringLiteral("0"));
        }
    }
}

// A termination request (a log-out, a kill) while the refusal's box is on screen: the box closes, no
// other box comes (the question to leave answers as closed), the window goes with nothing of the
// refused row written, and the event loops are over.
TEST_F(Correlacoes, ATerminationRequestDuringTheRefusalBoxLeavesTheWindow) {
    // Real message boxes are needed here: the fake answers at once and runs no event loop that a
    // termination request could end.
    ui::QtDialogService caixas;
    ui::setDialogs(&caixas);
    // The first function asks running work to stop, the second tells the database layer that the
    // program is ending.
    ui::quitOnTerminationSignals([] { forms::ExecucaoEmAndamento::instancia().pedeFim(); },
                                 [] { db::beginTermination(); });
    // Takes the database layer out of its ending state when the test is over, also when an ASSERT
    // returns early. It is declared before the form, so the form is destroyed first.
    struct Volta {
        ~Volta() { db::endTerminationForTests(); }
    } volta;
    TFrmCorrelacaoTransferencia form;
    form.show();
    data::TClientDataSet &entre = form.dm().Transfentidade.cds;
    entre.Edit();
    entre.FieldByName(u"EMP_TCE")->setAsString(QStringLiteral("RECUSADO"));
    entre.Post();
    QStringList vistas;
    // form.close() does not return while a box is open, so the box can only be watched from a
    // timer, which the box's own event loop keeps running.
    QTimer olha;
    QObject::connect(&olha, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *caixa = qobject_cast<QMessageBox *>(w); caixa && caixa->isVisible()) {
                // The list is empty only when the first box is first seen, so the request is sent
                // once. It comes from another thread to take the same road as a real signal.
                if (vistas.isEmpty())
                    std::thread([] { ui::deliverTerminationRequest(); }).detach(); // as the signal thread does
                else
                    caixa->close(); // a second box would hold the end: counted below
                // The timer meets the same box on several ticks; keeping each text once makes the
                // size of the list the number of different boxes.
                if (!vistas.contains(caixa->text()))
                    vistas << caixa->text();
            }
    });
    olha.start(20);
    QElapsedTimer relogio;
    relogio.start();
    form.close();
    olha.stop();
    // The form must close without anyone pressing a button. The limit is far above the timer's 20
    // ms and only separates an ending from a box that holds it.
    EXPECT_LT(relogio.elapsed(), 3000);
    ASSERT_EQ(vistas.size(), 1) << vistas.join(u'|').toStdString();
    EXPECT_TRUE(vistas[0].startsWith(QStringLiteral("Erro ao salvar o correlacionamento."))) << vistas[0].toStdString();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from TRANSFENTIDADE where EMP_TCE = 'RECUSADO'")),
              QStringLiteral("0"));
    EXPECT_TRUE(test::eventLoopsAreOver(3000)) << "an event loop still ran after the termination request";
}

TEST_F(Correlacoes, TheLiquidationLookupFiltersByEveryConditionGiven) {
    TDmDePara dm(2019);
    TFrmPesquisaEmpLiq busca(dm);
    busca.FormShow();
    data::TClientDataSet &cds = dm.EmpLiq.cds;
    // Taken before any filter is set; the last case, with its fields empty, must come back to this
    // count.
    const int todos = cds.RecordCount();
    // The number 46 and the date 01/03/2018, day first, each find one commitment, the latter 457.
    // Liquidation date 01/02/2019 finds only the one of commitment 46, since 60, 61 and 62 carry
    // that day as their commitment date. "Liquidados" gives two, 46 and 1, because commitment 47
    // was liquidated in 2018.
    const struct {
        const char *empenho, *liquidacao, *dataEmp, *dataLiq;
        bool liquidados;
        int linhas;
    } casos[] = {
        {"46", "", "", "", false, 1},          {"", "2", "", "", false, 1},
        {"", "", "01/03/2018", "", false, 1},  {"", "", "", "01/02/2019", false, 1},
        {"", "", "", "", true, 2},             {"", "", "", "", false, todos},
    };
    // Every round sets all five conditions, so none is left over from the case before.
    for (const auto &c : casos) {
        busca.edEmpenho->setText(QString::fromLatin1(c.empenho));
        busca.edLiquidacao->setText(QString::fromLatin1(c.liquidacao));
        busca.edDataEmp->SetDateText(QString::fromLatin1(c.dataEmp));
        busca.edDataLiq->SetDateText(QString::fromLatin1(c.dataLiq));
        busca.chLiquidados->setChecked(c.liquidados);
        busca.btPesquisarClick();
        EXPECT_EQ(cds.RecordCount(), c.linhas) << c.empenho << c.liquidacao << c.dataEmp << c.dataLiq;
    }
}

TEST_F(Correlacoes, AFamilyPayOrderOfTwoCommitmentsIsListedTwiceAndWrittenOnce) {
    TFrmExtra form;
    form.btPesquisarClick();
    data::TClientDataSet &cds = form.dm().Extra.cds;
    // One row for each commitment in an order: 300 and 301 are both in order 70, and 302 is in
    // order 71.
    EXPECT_EQ(cds.RecordCount(), 3);
    // Commitments 300 and 301 are on allocation 900 of entity 1; 302 is on allocation 901 of
    // entity 2, so order 71 drops out.
    form.caixa->edEntidade->setText(QStringLiteral("1"));
    form.btPesquisarClick();
    ASSERT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.FieldByName(u"ORDPG")->AsString(), QStringLiteral("70"));
    // F2: a remainder commitment, then a liquidation of personnel expense.
    naBusca<TFrmBuscaExtra>([](TFrmBuscaExtra &b) {
        // Commitments are not the starting choice of this look-up. "45" is enough to find
        // commitment 457, so a part of the number will do.
        b.rbEmpenho->setChecked(true);
        b.edEmpenho->setText(QStringLiteral("45"));
        b.btPesquisarClick();
        b.btnok->click();
    });
    EXPECT_TRUE(form.BuscaCodigo());
    EXPECT_EQ(cds.FieldByName(u"CODIGO_VESKO")->AsString(), QStringLiteral("NE1800000457"));
    // Moves to the second row of the same order 70, which is given a different code on purpose.
    cds.Next();
    naBusca<TFrmBuscaExtra>([](TFrmBuscaExtra &b) {
        b.btPesquisarClick(); // "Liquidação" is the choice at start
        b.btnok->click();
    });
    EXPECT_TRUE(form.BuscaCodigo());
    // The liquidation of commitment key 1, sub-number 1, dated 2019: LQ19, 00001 and 001.
    EXPECT_EQ(cds.FieldByName(u"CODIGO_VESKO")->AsString(), QStringLiteral("LQ1900001001"));
    EXPECT_TRUE(form.btnokClick());
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Salvo com sucesso!")});
    // The two rows of order 70 stand for one row of ORDPAG, so only one code can be kept, and it
    // is the later row's LQ1900001001 and not NE1800000457. Order 71 was not listed and stays
    // null.
    EXPECT_EQ(inst->valor(QStringLiteral("select list(ordpg || '=' || coalesce(codigo_vesko, '-'), ' ') from ORDPAG")),
              QStringLiteral("70=LQ1900001001 71=-"));
    // Still the two seeded orders: saving a joined list must update them and add none.
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from ORDPAG")), QStringLiteral("2"));
}

TEST_F(Correlacoes, RemaindersAreNumberedFromTheMaskAndSavedOnClosing) {
    // A creditor's name as long as its column: the grid shows its first 50 characters.
    const QString nome = QStringLiteral("SERVIDOR A DE TAL ANTONIO DA SILVA").leftJustified(100, u'X');
    // Stored before FormShow, so the grid loads a name of 100 characters into a field that shows
    // 50.
    inst->executa(QStringLiteral("update DESFOR set NOME = '%1' where CODIF = 7").arg(nome));
    TFrmDeParaRP form;
    form.FormShow();
    data::TClientDataSet &cds = form.dm().RP.cds;
    EXPECT_EQ(cds.RecordCount(), 3); // the commitments of 2018 on the remainder allocations
    cds.First();
    EXPECT_EQ(cds.FieldByName(u"FORNECEDOR")->AsString(), nome.left(50));
    // With the long name still in place, the list of commitments and liquidations must load as
    // well.
    TDmDePara dm(2019);
    dm.CarregaEmpLiq();
    EXPECT_GT(dm.EmpLiq.cds.RecordCount(), 0);
    form.btnAutomaticoClick();
    // Without a mask the numbering stops at this message, before it touches a row.
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("O campo máscara deve ser preenchido")});
    fake.shown.clear();
    form.edMascara->setText(QStringLiteral("AA999999"));
    form.edPrefixo->setText(QStringLiteral("RP"));
    form.btnAutomaticoClick();
    // The numbering goes through the rows and then puts the cursor back on the first, where the
    // user was.
    EXPECT_EQ(cds.RecNo(), 1);
    // Unlike the screen of the natures, the automatic numbers stay pending here until the form is
    // closed or confirmed.
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from DESPES where cod_tce starting with 'RP'")),
              QStringLiteral("0"));
    form.close();
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Salvo com sucesso!")});
    // The year in the number is that of the commitment's date, 2018, and not the fiscal year 2019:
    // 457 gives RP, 18 and 000457. Its earlier code NE-PROPRIO is replaced, so the numbering also
    // covers rows that had a code.
    EXPECT_EQ(inst->valor(QStringLiteral("select list(nempg || '=' || cod_tce, ' ') from "
                                         "(select nempg, cod_tce from DESPES where ficha = 8001 order by nempg)")),
              QStringLiteral("46=RP18000046 47=RP18000047 457=RP18000457"));
}

TEST_F(Correlacoes, TheMainWindowsButtonsOpenEveryCorrelationAndReferenceScreen) {
    // Fills the register that openForm looks the class name up in, so it must come before the
    // loop.
    RegistraCadastros();
    const QStringList nossos{QStringLiteral("TFrmNaturezaDePara"), QStringLiteral("TFrmCorrelacaoTransferencia"),
                             QStringLiteral("TFrmExtra"),          QStringLiteral("TFrmDeParaRP"),
                             QStringLiteral("TFSAEConsignacao"),   QStringLiteral("TFrmArrec"),
                             QStringLiteral("TFSincRefFolhaLiq"),  QStringLiteral("TFSincRefFolha")};
    QStringList abertos, titulos;
    for (const RegrasPrincipal::Grupo &g : RegrasPrincipal::GruposNavegacao())
        for (const RegrasPrincipal::Botao &b : g.botoes) {
            // The form behind a button can depend on the fiscal year, so the class is asked for
            // with the year of the running data module.
            const QString classe = RegrasPrincipal::FormDoBotao(b, DM->EXERCICIO);
            if (!nossos.contains(classe))
                continue;
            SCOPED_TRACE(b.objectName.toStdString());
            ASSERT_TRUE(forms::isRegistered(classe));
            // Armed before openForm, which blocks while the dialog is open. The callback notes the
            // class and the title and rejects the dialog, which lets the loop go on.
            const auto ativo = test::quandoModalAbrir<QDialog>([&abertos, &titulos](QDialog &w) {
                abertos << QString::fromLatin1(w.metaObject()->className());
                titulos << w.windowTitle();
                w.reject();
            });
            // The button's own field values go to the form. They are what lets one class open for
            // revenue from one button and for expense from another, as the two titles checked
            // below show.
            forms::openForm(classe, b.campos);
            *ativo = false;
        }
    abertos.sort();
    QStringList esperados = nossos;
    // Eight classes but nine openings, because TFrmNaturezaDePara is behind two buttons. Both
    // lists are sorted, so the order of the buttons does not matter.
    esperados << QStringLiteral("TFrmNaturezaDePara");
    esperados.sort();
    EXPECT_EQ(abertos, esperados);
    EXPECT_TRUE(titulos.contains(QStringLiteral("Correlação das Naturezas de Receita")));
    EXPECT_TRUE(titulos.contains(QStringLiteral("Correlação das Naturezas de Despesa")));
}

TEST(NaturezasPorAno, ColumnsAndButtonsFollowTheFiscalYear) {
    // In 2021 the grid is edited directly and the automatic correlation is hidden; in 2019 and
    // 2022 it is the reverse. Only 2019 names F2 in the column's title.
    const struct {
        int ano;
        bool gradeEditavel, codigoEditavel, automaticoVisivel;
        const char *tituloCodigo;
    } casos[] = {
        {2019, false, true, true, "Código TCM (F2)"},
        {2021, true, true, false, "Código TCM"},
        {2022, false, true, true, "Código TCM"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ano);
        // Each year gets its own dialogs and installation, both destroyed at the end of the round,
        // with the dialogs outliving the installation.
        test::FakeDialogService fake;
        InstalacaoShell inst(InstalacaoShell::Opcoes{c.ano, QString::number(c.ano), 15400, 1850, QString::fromUtf8(kSeed)});
        ASSERT_TRUE(inst.iniciaTDM().isEmpty());
        TFrmNaturezaDePara form;
        form.FormShow();
        EXPECT_EQ(form.ano(), c.ano);
        // The grid and the field have separate locks: with the grid read-only, the code field must
        // still accept writing, or the code could not be set from the program.
        EXPECT_EQ(!form.DBGrid2->isReadOnly(), c.gradeEditavel);
        EXPECT_EQ(!form.dm().QUVA.cds.FieldByName(u"COD_TCE")->ReadOnly(), c.codigoEditavel);
        // The nature's own code is locked from 2021 on, which includes the year in which the grid
        // itself is open for editing.
        EXPECT_EQ(form.dm().QUVA.cds.FieldByName(u"CATEC")->ReadOnly(), c.ano >= 2021);
        // isHidden is asked and not isVisible, because FormShow is called without showing the
        // window, and a child of a window that is not shown is never visible.
        EXPECT_EQ(!form.btnAutomatico->isHidden(), c.automaticoVisivel);
        EXPECT_EQ(!form.btnImpressao->isHidden(), c.automaticoVisivel);
        EXPECT_EQ(form.DBGrid2->columns().at(2).title, QString::fromUtf8(c.tituloCodigo));
    }
}

// The automatic correlation on a town hall's server that stopped and started while the window was
// open: the lost connection reaches the error handler as everywhere else ("FALHA DE CONEXÃO. TENTE
// NOVAMENTE!!", never this screen's own failure text nor the server's English), the handler reopens
// the connections, and the correlation repeated saves its codes.
TEST(CorrelacoesNoServidor, ALostConnectionReachesTheErrorHandlerAndTheCorrelationCanBeRepeated) {
    // Needs a real database server that can be stopped; when there is none the test fails here
    // with the reason.
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    test::FakeDialogService fake;
    FakePreview preview;
    InstalacaoShell inst(
        InstalacaoShell::Opcoes{2019, QStringLiteral("2019"), 15400, 1850, QString::fromUtf8(kSeed)});
    // Points the installation at the server, and has to come before iniciaTDM opens the
    // connections.
    inst.noServidor(*server);
    ASSERT_TRUE(inst.iniciaTDM().isEmpty());
    // Makes sure that the connection really goes to the server; on a local file the restart below
    // would break nothing.
    ASSERT_TRUE(DM->Conexao.DatabaseName().startsWith(server->host()));
    for (const char *sql : kTribunal)
        DM->ConexaoPCASP.ExecSQL(QString::fromUtf8(sql));
    InstalaAppException();
    // Takes the exception handler away when the test ends, also after a failed ASSERT, so it does
    // not stay installed for later tests.
    struct Solta {
        ~Solta() { ui::setExceptionHandler({}); }
    } solta;

    TFrmNaturezaDePara form;
    form.TipoDePara = pDespesa;
    form.FormShow();
    // The form has loaded its list by now, so it looks ready while the connections under it are
    // dead.
    ASSERT_TRUE(server->restart()) << test::TestServer::failure().toStdString();
    fake.shown.clear();
    form.btnAutomaticoClick();
    // The first text is the reminder shown before the work starts and the second is the failure.
    // The ASSERT guards the reading of index 1.
    ASSERT_GE(fake.texts().size(), 2) << fake.texts().join(u'|').toStdString();
    EXPECT_TRUE(fake.texts()[1].startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")))
        << fake.texts().join(u'|').toStdString();
    // No box may claim success, give the screen's own failure text, or pass on the server's
    // message, which the English word "connection" would give away.
    for (const QString &t : fake.texts()) {
        EXPECT_FALSE(t.contains(QLatin1String("correlacionamento automático concluído"), Qt::CaseInsensitive));
        EXPECT_FALSE(t.contains(QLatin1String("Erro ao efetuar")));
        EXPECT_FALSE(t.contains(QLatin1String("connection"), Qt::CaseInsensitive)) << t.toStdString();
    }
    EXPECT_TRUE(DM->Conexao.Connected());

    fake.shown.clear();
    // The same form goes on without being reopened, which is what a user would do after the
    // message.
    form.btnAutomaticoClick();
    EXPECT_EQ(fake.texts(),
              (QStringList{QStringLiteral("Lembre-se: \rO correlacionamento automático deve ser conferido após concluído!"),
                           QStringLiteral("Correlacionamento automático concluído. Faça a conferência!")}));
    // The codes are the same as in the run without a lost connection, so the broken attempt left
    // nothing half done that changes the result.
    EXPECT_EQ(inst.valor(QStringLiteral("select list(catec || '=' || coalesce(cod_tce, '-'), ' ') from "
                                        "(select catec, cod_tce from TABCATEC order by catec)")),
              QStringLiteral("00.90.04.00=31900400 3.1.90.04.00=31900400 3.1.90.11=ANTIGO 3.1.90.11.99=- "
                             "3.3.90.30.00=- 3.3.90.39.01=33903900"));
}
