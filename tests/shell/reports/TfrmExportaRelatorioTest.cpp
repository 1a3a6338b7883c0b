/*
 * Checks the export of plan data to a CSV file, from the form that lists and writes it to the menu
 * that opens that form. The fixture starts an installation seeded with a small plan and sets the
 * fiscal year to 2025; a test then opens the form with a tag that picks the list, and calls its
 * event handlers directly in the order a user would trigger them. Messages go to a fake dialog
 * service and opened forms to a recorder, and the tests read both back. Those messages accumulate,
 * so a test clears them before the next step it checks.
 */
#include "shell/InstalacaoShell.h"

#include "platform/data/TClientDataSet.h"
#include "shell/reports/TfrmExportaRelatorio.h"
#include "shell/reports/TfrmGerarRelatorio.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// A plan 2023-2026 (2025 is its third year) with programme 10 (two indicators, the first changed by
// a later law), programme 20 outside the budget-guidelines law, and two actions of programme 10:
// 2001 liquidated through two matching allocations (and once through an allocation of another
// unit), 1001 never liquidated.
const char *const kPlano = R"(
UPDATE CADCLI SET CIDADE_IBGE = '2111300';
INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, ANOINI, ANOFIM) VALUES (1, 'PPA', '2023', '2026');
INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, CODPROG, NOME, LDO) VALUES (1, 10, 'GESTAO', 'S');
INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, CODPROG, NOME, LDO) VALUES (2, 20, 'SAUDE', 'N');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, PROGRAMA, NOME) VALUES (1, '0010', 'Gestão; Administrativa');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, PROGRAMA, NOME) VALUES (2, '0020', 'Saúde');
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DESCRICAO) VALUES (1, 'Percentual');
INSERT INTO PPA_METAS (PK_PPA_METAS, FK_PPA_PROGRAMA, CODMETA, INDICADOR, FK_PPA_CADUNIMEDIDA) VALUES (2, 1, 2, 'Processos digitais', NULL);
INSERT INTO PPA_METAS (PK_PPA_METAS, FK_PPA_PROGRAMA, CODMETA, INDICADOR, FK_PPA_CADUNIMEDIDA) VALUES (1, 1, 1, 'Servidores capacitados', 1);
INSERT INTO PPA_METAS_EXEC (PK_PPA_METAS_EXEC, FK_PPA_METAS, DATA, INDICER_FINAL, INDICEF_FINAL) VALUES (1, 1, '2023-01-01', 50, 10);
INSERT INTO PPA_METAS_EXEC (PK_PPA_METAS_EXEC, FK_PPA_METAS, DATA, INDICER_FINAL, INDICEF_FINAL) VALUES (2, 1, '2025-06-30', 80.5, 42.25);
INSERT INTO PPA_METAS_EXEC (PK_PPA_METAS_EXEC, FK_PPA_METAS, DATA, INDICER_FINAL, INDICEF_FINAL) VALUES (3, 1, '2026-01-10', 99, 99);
INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, NOME, UNIDADE) VALUES (1, '2001', 'Manutenção', 'Unidade');
INSERT INTO PPA_ACOES (PK_PPA_ACOES, FK_PPA_CADASTRO, FK_PPA_PROGRAMA, CODPROG, CODACAO, NOME, EMPRESA, PODER, ORGAO,
                       UNIDADE, VINGRUPO, VINCODIGO, CATEGORIA, PROJATIV, PROGRAMA)
VALUES (1, 1, 1, 10, '2001', 'Manutenção do Gabinete', 1, '02', '01', '01', '1', '500', '3', '2001', '0010');
INSERT INTO PPA_ACOES (PK_PPA_ACOES, FK_PPA_CADASTRO, FK_PPA_PROGRAMA, CODPROG, CODACAO, NOME, EMPRESA, PODER, ORGAO,
                       UNIDADE, VINGRUPO, VINCODIGO, CATEGORIA, PROJATIV, PROGRAMA)
VALUES (2, 1, 1, 10, '1001', 'Construção de UBS', 1, '02', '01', '01', '1', '500', '4', '1001', '0010');
INSERT INTO PPA_ACOES_EXEC (PK_PPA_ACOES_EXEC, FK_PPA_ACOES, DATA, ANO_PPA, META_INICIAL, META_FINAL, VALOR_FINAL) VALUES (1, 1, '2023-01-01', 3, 10, 12, 1000);
INSERT INTO PPA_ACOES_EXEC (PK_PPA_ACOES_EXEC, FK_PPA_ACOES, DATA, ANO_PPA, META_INICIAL, META_FINAL, VALOR_FINAL) VALUES (2, 1, '2023-01-01', 4, 77, 77, 7777);
INSERT INTO PPA_ACOES_EXEC (PK_PPA_ACOES_EXEC, FK_PPA_ACOES, DATA, ANO_PPA, META_INICIAL, META_FINAL, VALOR_FINAL) VALUES (3, 2, '2025-03-01', 3, 1, 1, 250000);
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, VINGRUPO, VINCODIGO, CATEGORIA, PROJATIV, PROGRAMA)
VALUES (1, 11, 1, '02', '01', '01', '1', '500', '3', '2001', '0010');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, VINGRUPO, VINCODIGO, CATEGORIA, PROJATIV, PROGRAMA)
VALUES (2, 12, 1, '02', '01', '01', '1', '500', '3', '2001', '0010');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, VINGRUPO, VINCODIGO, CATEGORIA, PROJATIV, PROGRAMA)
VALUES (3, 13, 1, '02', '01', '02', '1', '500', '3', '2001', '0010');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, DATAE) VALUES (1, 1, 11, '2025-02-01');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, DATAE) VALUES (2, 2, 12, '2025-02-01');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, DATAE) VALUES (3, 3, 13, '2025-02-01');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (1, 1, 1, 11, '2025-02-10', 100.10);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (2, 1, 2, 11, '2025-03-10', 200.20);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (3, 2, 1, 12, '2025-03-10', 0.70);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (4, 3, 1, 13, '2025-03-10', 5000);
)";

// A file that cannot be opened gives the same empty result as an empty file. Comparing with a
// non-empty expected text therefore also proves that the file exists.
QByteArray le(const QString &nome) {
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Exportacao : public ::testing::Test {
protected:
    void SetUp() override {
        InstalacaoShell::Opcoes o;
        o.seed = QString::fromUtf8(kPlano);
        inst = std::make_unique<InstalacaoShell>(o);
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on with an
        // installation that did not start. The fiscal year is set only after this, through DM.
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        DM->EXERCICIO = QStringLiteral("2025");
    }
    // The installation is dropped here while the fake dialogs and the recorder, which are members,
    // still exist. A form made by abre() is local to its test and is already gone by then.
    void TearDown() override { inst.reset(); }

    // The list of the entry as the form shows it.
    std::unique_ptr<TfrmExportaRelatorio> abre(int tag) {
        // The tag must be set before FormShow(), which loads the list the tag stands for: 0 gives
        // the programmes with their indicators, 1 the actions with their goals.
        auto form = std::make_unique<TfrmExportaRelatorio>();
        form->setTag(tag);
        form->FormShow();
        return form;
    }

    test::FakeDialogService fake;
    test::Registro registro;
    std::unique_ptr<InstalacaoShell> inst;
    QTemporaryDir tmp;
};

TEST_F(Exportacao, ProgrammesWithTheirIndicatorsExportOnceAndNeverReplaceTheFile) {
    auto form = abre(0);
    EXPECT_EQ(form->ARQUIVO_DOC, QStringLiteral("Programas e Indicadores"));
    EXPECT_EQ(form->pnlTitulo->text(), QStringLiteral("Programas e Indicadores"));
    form->edCaminho->setText(tmp.path());
    // Leaving the box checks the folder and, as it exists, completes the path with the closing
    // slash.
    form->edCaminhoExit();
    EXPECT_EQ(form->edCaminho->text(), tmp.path() + u'/');
    // The stored name "Gestão; Administrativa" is expected in the file as "Gestão Administrativa".
    // A semicolon left in it would split the field in two, as it is also the separator.
    form->ckPonto->setChecked(true);
    // An export that ran on from the current row would write only the last one. Both rows are
    // expected in the file, and the cursor at record 1 afterwards.
    form->cdsLista().Last();

    form->btnExportarClick();
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Registro(s) exportado(s) com sucesso!")});
    EXPECT_EQ(form->cdsLista().RecNo(), 1);
    const QString arquivo = tmp.filePath(QStringLiteral("Programas e Indicadores.csv"));
    // Programme 20 is absent because its LDO is 'N'. The first indicator shows 80,5 and 42,25 from
    // the change of 2025-06-30: the 2023 values are superseded, and those of 2026-01-10 lie after
    // the fiscal year. The second indicator has neither unit nor execution row, so its unit is
    // empty and its values are 0. It comes second although it is inserted first. Each line ends
    // with a separator before its CR LF, and the file starts with the UTF-8 byte order mark.
    const QByteArray esperado =
        "\xEF\xBB\xBF"
        "tipo_registro;tribunal;grupo;formulario;ano_referencia;codigo_ibge;codigo_programa;descricao_"
        "programa;"
        "descricao_indicador;unidade_medida;valor_estimado_indicador;valor_alcancado_indicador;\r\n"
        "Programa;TCEMA;i-Plan;i-Plan Programas;2025;2111300;10;Gestão Administrativa;Servidores capacitados;"
        "Percentual;80,5;42,25;\r\n"
        "Programa;TCEMA;i-Plan;i-Plan Programas;2025;2111300;10;Gestão Administrativa;Processos "
        "digitais;;0;0;\r\n";
    EXPECT_EQ(le(arquivo), esperado);

    fake.shown.clear();
    // The option is changed before the second attempt, yet the bytes must stay those of the first
    // export: the existing file is refused, not rewritten.
    form->ckPonto->setChecked(false);
    form->btnExportarClick();
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("O arquivo já existe no caminho informado!")});
    EXPECT_EQ(le(arquivo), esperado);
}

TEST_F(Exportacao, ActionsTakeTheFiscalYearsPlanYearAndWhatTheirAllocationsLiquidated) {
    auto form = abre(1);
    EXPECT_EQ(form->ARQUIVO_DOC, QStringLiteral("Ações e Metas"));
    data::TClientDataSet &cds = form->cdsLista();
    // 2025 is year 3 of the plan 2023-2026, so action 2001 takes 10, 12 and 1000 from the row with
    // ANO_PPA 3 and nothing from the row of year 4. Its liquidated value is 100.10 + 200.20 on
    // ficha 11 plus 0.70 on ficha 12, which makes 301; the 5000 on ficha 13 belongs to unit 02 and
    // stays out. Action 1001 has no matching allocation and shows 0, not an empty value.
    const struct {
        const char *acao, *estimada, *alcancada, *dotacao, *liquidado;
    } esperado[] = {
        {"1001", "1", "1", "250000", "0"},
        {"2001", "10", "12", "1000", "301"},
    };
    // The count is fatal, so the loop below cannot run past the last row.
    ASSERT_EQ(cds.RecordCount(), 2);
    cds.First();
    for (const auto &e : esperado) {
        SCOPED_TRACE(e.acao);
        EXPECT_EQ(cds.FieldByName(u"codigo_acao")->AsString(), QString::fromLatin1(e.acao));
        EXPECT_EQ(cds.FieldByName(u"tipo_registro")->AsString(), QStringLiteral("Ação"));
        EXPECT_EQ(cds.FieldByName(u"descricao_meta")->AsString(),
                  cds.FieldByName(u"descricao_acao")->AsString());
        EXPECT_EQ(cds.FieldByName(u"meta_fisica_estimada")->AsCurrency(),
                  *Currency::parse(QString::fromLatin1(e.estimada)));
        EXPECT_EQ(cds.FieldByName(u"meta_fisica_alcancada")->AsCurrency(),
                  *Currency::parse(QString::fromLatin1(e.alcancada)));
        EXPECT_EQ(cds.FieldByName(u"dotacao_final")->AsCurrency(),
                  *Currency::parse(QString::fromLatin1(e.dotacao)));
        EXPECT_EQ(cds.FieldByName(u"valor_liquidado")->AsCurrency(),
                  *Currency::parse(QString::fromLatin1(e.liquidado)));
        cds.Next();
    }
    // A title click sorts by that column and goes to the first row.
    form->gridpesquisaTitleClick(QStringLiteral("codigo_acao"));
    // The second click on the same title reverses the order, which brings 2001 above 1001.
    form->gridpesquisaTitleClick(QStringLiteral("codigo_acao"));
    EXPECT_EQ(cds.RecNo(), 1);
    EXPECT_EQ(cds.FieldByName(u"codigo_acao")->AsString(), QStringLiteral("2001"));
}

TEST_F(Exportacao, FolderAndEmptyListAreRefusedBeforeAnythingIsWritten) {
    auto form = abre(0);
    const QString faltando = tmp.filePath(QStringLiteral("nao-existe"));
    form->edCaminho->setText(faltando);
    form->edCaminhoExit();
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Pasta não encontrada.\rVerifique!")});
    // The refused path stays in the box as typed, without a slash added.
    EXPECT_EQ(form->edCaminho->text(), faltando);

    fake.shown.clear();
    // The export checks the folder again by itself, so it does not depend on the box having been
    // left first.
    form->btnExportarClick();
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Pasta não encontrada.\rVerifique!")});

    fake.shown.clear();
    // With no programme left in the budget-guidelines law the list is empty, but only once
    // FormShow() has loaded it again.
    inst->executa(QStringLiteral("UPDATE PPA_PROGRAMA SET LDO = 'N'"));
    form->FormShow();
    // The path is set without calling edCaminhoExit(), so it has no closing slash. The checks on
    // the folder picker below rely on that.
    form->edCaminho->setText(tmp.path());
    form->btnExportarClick();
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Nenhuma informação encontrada.\rVerifique!")});
    // No file may remain from the refused attempts, not even an empty one.
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());

    // The folder picker's choice goes into the box only when the folder exists.
    registro.escolha(QStringLiteral("TfrmOpenDiretorio"),
                     forms::FormResult{1, 0, {{QStringLiteral("DiretorioSelecionado"), faltando + u'/'}}});
    // The picker answers with the missing folder, and the box must keep its old text. The next
    // answer is the existing folder with a closing slash, so the two outcomes can be told apart
    // although they name the same folder.
    form->btnCaminhoClick();
    EXPECT_EQ(form->edCaminho->text(), tmp.path());
    registro.escolha(QStringLiteral("TfrmOpenDiretorio"),
                     forms::FormResult{1, 0, {{QStringLiteral("DiretorioSelecionado"), tmp.path() + u'/'}}});
    form->btnCaminhoClick();
    EXPECT_EQ(form->edCaminho->text(), tmp.path() + u'/');
}

TEST_F(Exportacao, TheListOfExportsOpensTheChosenOne) {
    TfrmGerarRelatorio lista;
    ASSERT_EQ(lista.gridRelatorios->rowCount(), 2);
    EXPECT_EQ(lista.gridRelatorios->item(1, 1)->text(),
              QStringLiteral("Ações e Metas (Para copiar para a planilha IEGM)"));
    registro.formulario(QStringLiteral("TfrmExportaRelatorio"));
    // Entry 1 is opened before entry 0, so the recorded tags 1 and 0 show that the tag follows the
    // argument and not the order of the calls. They are the same tags that abre() sets.
    lista.AbreExportacao(1);
    lista.AbreExportacao(0);
    // Fatal, because the lines below index both recorded forms.
    ASSERT_EQ(registro.abertos.size(), 2);
    EXPECT_EQ(forms::fieldValue(registro.abertos[0].campos, QStringLiteral("Tag")).toInt(), 1);
    EXPECT_EQ(forms::fieldValue(registro.abertos[1].campos, QStringLiteral("Tag")).toInt(), 0);
}

} // namespace
