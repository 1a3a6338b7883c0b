/*
 * Drives the spreadsheet import form from end to end: workbooks written to a temporary folder go
 * in, and the XML tables it saves are compared byte for byte with reference files. The fixture
 * starts the installation, then builds the form and points its output at a second temporary
 * folder. A test picks a table and a workbook, calls the click handler directly, then checks the
 * dialog texts the fake recorded and the files on disk. Other tests cover the path rewriting, the
 * number formatting and the opening of the form through its registered class name.
 */
#include "support/Caminhos.h"
#include "shell/InstalacaoShell.h"

#include "registrations/RegistraCadastros.h"
#include "registrations/spreadsheet/PrimeiraPlanilha.h"
#include "registrations/spreadsheet/TfrmImportaXLS.h"
#include "shell/main/RegrasPrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace vesko;

namespace {

// Ends in a slash, so a bare file name can be appended to it.
const QString kGolden = vesko::test::testsDir("/registrations/importa/");

// A file that cannot be opened reads as an empty array, just like an empty file, so a table that
// was not written differs from any reference that has content.
QByteArray bytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A null texto makes the cell numeric and numero its value; with a text, numero is ignored.
struct Celula {
    int linha, coluna; // 0-based, as the writer counts
    const char *texto;
    double numero;
};

// A workbook as a user saves it from the court's table: constant-memory mode makes the writer put
// its strings inline in the sheet, the ordinary mode in the shared-strings part.
void escreve(const QString &caminho, const std::vector<Celula> &celulas, bool inline_) {
    lxw_workbook_options opcoes{};
    // In constant-memory mode the library flushes a row once a later one begins, so celulas must
    // be listed in ascending row order.
    opcoes.constant_memory = inline_ ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(caminho).constData(), &opcoes);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Planilha1");
    workbook_add_worksheet(wb, "Outra"); // only the first sheet is read
    for (const Celula &c : celulas) {
        if (c.texto)
            worksheet_write_string(ws, lxw_row_t(c.linha), lxw_col_t(c.coluna), c.texto, nullptr);
        else
            worksheet_write_number(ws, lxw_row_t(c.linha), lxw_col_t(c.coluna), c.numero, nullptr);
    }
    // Closing is what writes the file and frees the workbook, so wb must not be used afterwards. A
    // failed ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

class ImportaXLS : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<test::InstalacaoShell>(test::InstalacaoShell::Opcoes{});
        // An empty result means the start succeeded. A failure here is fatal, so the form is not
        // built and the test body is skipped.
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        form = std::make_unique<TfrmImportaXLS>();
        // path() has no trailing slash, and the tests look for the tables inside this folder, so
        // the form has to accept a folder written without one.
        form->edSalvar->setText(saida.path());
    }
    // The path is set last, so the click sees exactly planilha whatever the choice did to the
    // field. If the combo is not editable, Qt ignores a text that matches no item, so opcao must
    // be spelled as one of its entries.
    void escolhe(const QString &planilha, const char *opcao) {
        form->CbSelecao->setCurrentText(QString::fromLatin1(opcao));
        form->edCaminho->setText(planilha);
    }

    test::FakeDialogService fake;
    // Members are destroyed in reverse order, so the form goes before the installation it runs on,
    // and the fake dialogs outlive both.
    std::unique_ptr<test::InstalacaoShell> inst;
    std::unique_ptr<TfrmImportaXLS> form;
    QTemporaryDir entrada, saida;
};

} // namespace

// Between them the cases mix numeric codes with dotted text, accents, an ampersand and a fraction,
// and use both ways of storing strings.
TEST_F(ImportaXLS, BothTablesAreWrittenWholeUpToTheFirstEmptyRow) {
    struct Caso {
        const char *opcao;
        const char *arquivo;
        bool inline_;
        std::vector<Celula> celulas;
    };
    const Caso casos[] = {
        {"Natureza_Despesa_TCE_MA_2019", "NATUREZA_DESPESA_TCE_MA_2019.XML", false,
         {{0, 0, nullptr, 31900400}, {0, 1, "Contratação por Tempo Determinado", 0},
          {1, 0, "3.1.90.11.00", 0}, {1, 1, "Vencimentos e Vantagens Fixas - Pessoal Civil", 0},
          // Row 3 is empty: the rows after it are not read.
          {3, 0, "33903000", 0}, {3, 1, "Material de Consumo", 0}}},
        {"Natureza_Receita_TCE_MA_2019", "NATUREZA_RECEITA_TCE_MA_2019.XML", true,
         {{0, 0, nullptr, 11120000}, {0, 1, "Impostos sobre o Patrimônio", 0}, {0, 2, "S", 0},
          {1, 0, "1112.50.0.1", 0}, {1, 1, "IPTU & Taxas", 0}, {1, 2, "A", 0},
          {2, 0, nullptr, 0.5}, {2, 1, "Fração", 0},
          // A blank first cell ends the table too.
          {3, 0, "   ", 0}, {3, 1, "depois do fim", 0}, {4, 0, "9", 0}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.opcao);
        // The fake accumulates messages across clicks; without this the second case would find two
        // texts instead of one.
        fake.shown.clear();
        const QString planilha = entrada.filePath(QString::fromLatin1(c.opcao) + QStringLiteral(".xlsx"));
        escreve(planilha, c.celulas, c.inline_);
        escolhe(planilha, c.opcao);
        form->BitAgisClick();
        EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        EXPECT_EQ(bytes(saida.filePath(QString::fromLatin1(c.arquivo))).toStdString(),
                  bytes(kGolden + QString::fromLatin1(c.arquivo)).toStdString());
        EXPECT_TRUE(form->LabStatus->text().isEmpty());
    }
}

TEST_F(ImportaXLS, TheOlderBinaryWorkbookGivesTheSameTable) {
    // natureza_despesa.xls holds the expense case's rows (written by escreve_xls.py beside it).
    escolhe(kGolden + QStringLiteral("natureza_despesa.xls"), "Natureza_Despesa_TCE_MA_2019");
    form->BitAgisClick();
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    EXPECT_EQ(bytes(saida.filePath(QStringLiteral("NATUREZA_DESPESA_TCE_MA_2019.XML"))).toStdString(),
              bytes(kGolden + QStringLiteral("NATUREZA_DESPESA_TCE_MA_2019.XML")).toStdString());
}

TEST_F(ImportaXLS, MissingDamagedAndUnchosenInputsWriteNothing) {
    // The output file exists beforehand with known content, so overwriting, truncating or deleting
    // it would all show up in the comparison after each click.
    const QString destino = saida.filePath(QStringLiteral("NATUREZA_DESPESA_TCE_MA_2019.XML"));
    QFile anterior(destino);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("anterior");
    anterior.close();
    const QString danificada = entrada.filePath(QStringLiteral("danificada.xlsx"));
    QFile d(danificada);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    // The first four bytes are the ZIP signature an .xlsx starts with, but no archive follows, so
    // a check of the signature alone would not reject it.
    d.write("PK\x03\x04 isto nao e uma pasta de trabalho");
    d.close();
    const QString boa = entrada.filePath(QStringLiteral("boa.xlsx"));
    // This workbook is readable, which leaves the empty option as the only reason for the refusal
    // in the last case.
    escreve(boa, {{0, 0, "1", 0}}, false);

    struct Caso {
        QString planilha;
        const char *opcao;
        QString mensagem;
    };
    const Caso casos[] = {
        {entrada.filePath(QStringLiteral("nao_existe.xlsx")), "Natureza_Despesa_TCE_MA_2019",
         QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!")},
        {danificada, "Natureza_Despesa_TCE_MA_2019",
         QStringLiteral("Erro ao abrir o arquivo XLS.\rPossíveis causas: \ra) Arquivo XLS corrompido;\r"
                        "b) Cópia do Office não está ativada. ")},
        {boa, "", QStringLiteral("Indique uma opção válida!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        fake.shown.clear();
        escolhe(c.planilha, c.opcao);
        form->BitAgisClick();
        EXPECT_EQ(fake.texts(), QStringList{c.mensagem});
        EXPECT_EQ(bytes(destino), QByteArray("anterior"));
    }
    EXPECT_FALSE(QFile::exists(saida.filePath(QStringLiteral("NATUREZA_RECEITA_TCE_MA_2019.XML"))));
}

// The exit handler is called by hand because setting the texts moves no focus. It replaces only
// the base name: planilha.xls keeps .xls, while sem_extensao, having no extension, gets .xlsx.
TEST_F(ImportaXLS, ChoosingATableKeepsTheFolderAndTheWorkbooksExtension) {
    form->edCaminho->setText(QStringLiteral("/dados/tce/planilha.xls"));
    form->CbSelecao->setCurrentText(QStringLiteral("Natureza_Receita_TCE_MA_2019"));
    form->CbSelecaoExit();
    EXPECT_EQ(form->edCaminho->text(), QStringLiteral("/dados/tce/Natureza_Receita_TCE_MA_2019.xls"));
    form->edCaminho->setText(QStringLiteral("/dados/tce/sem_extensao"));
    form->CbSelecao->setCurrentText(QStringLiteral("Natureza_Despesa_TCE_MA_2019"));
    form->CbSelecaoExit();
    EXPECT_EQ(form->edCaminho->text(), QStringLiteral("/dados/tce/Natureza_Despesa_TCE_MA_2019.xlsx"));
    // The empty choice leaves the path alone.
    form->CbSelecao->setCurrentIndex(2);
    form->CbSelecaoExit();
    EXPECT_EQ(form->edCaminho->text(), QStringLiteral("/dados/tce/Natureza_Despesa_TCE_MA_2019.xlsx"));
}

// The text uses a decimal comma, no thousands separator and no exponent, even for 100000000, and
// negative zero loses its sign.
TEST(PrimeiraPlanilhaNumeros, NumbersReadAsTheirShortestDecimalText) {
    const std::pair<double, const char *> casos[] = {
        {31900400, "31900400"}, {100000000, "100000000"}, {0.1, "0,1"}, {-2.5, "-2,5"}, {0, "0"}, {-0.0, "0"},
    };
    for (const auto &[numero, texto] : casos)
        EXPECT_EQ(TextoDoNumero(numero), QString::fromLatin1(texto)) << numero;
}

TEST_F(ImportaXLS, TheHiddenMainWindowButtonOpensTheImport) {
    form.reset();
    RegistraCadastros();
    const QString classe = RegrasPrincipal::FormDoBotao(RegrasPrincipal::BotaoImportarXLS(), QStringLiteral("2025"));
    QString aberto;
    // Queued before openForm because that call blocks in the modal loop, where the timer then
    // fires. If no modal window is up, aberto stays empty and the last check fails.
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            aberto = QString::fromLatin1(w->metaObject()->className());
            // The output folder is the one of the suite's shared tables, beside the PCASP database.
            EXPECT_TRUE(QFile::exists(w->findChild<QLineEdit *>(QStringLiteral("edSalvar"))->text() +
                                      QStringLiteral("TCE_PCASP.FDB")));
            // Ends the modal loop; without it openForm would not return and the test would hang.
            w->close();
        }
    });
    forms::openForm(classe);
    EXPECT_EQ(aberto, QStringLiteral("TfrmImportaXLS"));
}
