#include "shell/InstalacaoShell.h"

#include "core/lookups/TFLocalizaOrdenador.h"
#include "core/modules/FormRegistry.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/TDataSet.h"
#include "platform/ui/DataSetGrid.h"
#include "registrations/RegistraCadastros.h"
#include "support/ModalWatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// Four or more rows behind every grid, so the row the user picks is never the one a reopened list
// starts on; each row tells itself apart by the column the user sees.
const char *kSeed = R"(
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME, DTINI, DTFIM)
VALUES (-1, 1, 1, '52998224725', 'ANA', DATE '2022-01-01', DATE '2022-12-31');
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME, DTINI, DTFIM)
VALUES (-2, 1, 2, '39053344705', 'BRUNO', DATE '2022-01-01', DATE '2022-12-31');
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME, DTINI, DTFIM)
VALUES (-3, 1, 3, '11144477735', 'CARLA', DATE '2022-01-01', DATE '2022-12-31');
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME, DTINI, DTFIM)
VALUES (-4, 1, 4, '12345678909', 'DIEGO', DATE '2022-01-01', DATE '2022-12-31');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO) VALUES (1, 1, '01', '02', '001', 'GABINETE', '0102001');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO) VALUES (2, 1, '01', '03', '001', 'SAUDE', '0103001');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO) VALUES (3, 1, '01', '04', '001', 'EDUCACAO', '0104001');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO) VALUES (4, 1, '01', '05', '001', 'OBRAS', '0105001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 1, 1, 1, 'N', '0102001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO) VALUES (2, 1, 2, 1, 'N', '0103001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO) VALUES (3, 1, 3, 1, 'N', '0104001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO) VALUES (4, 1, 4, 1, 'N', '0105001');
INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, ID, PODER, ORGAO, UNIDADE, LIQUIDANTE_CPF, LIQUIDANTE_NOME, DT_INICIO, DT_FIM)
VALUES (-1, 1, 1, '01', '02', '001', '529.982.247-25', 'ANA', DATE '2022-01-01', DATE '2022-01-31');
INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, ID, PODER, ORGAO, UNIDADE, LIQUIDANTE_CPF, LIQUIDANTE_NOME, DT_INICIO, DT_FIM)
VALUES (-2, 1, 2, '01', '02', '001', '390.533.447-05', 'BRUNO', DATE '2022-02-01', DATE '2022-02-28');
INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, ID, PODER, ORGAO, UNIDADE, LIQUIDANTE_CPF, LIQUIDANTE_NOME, DT_INICIO, DT_FIM)
VALUES (-3, 1, 3, '01', '02', '001', '111.444.777-35', 'CARLA', DATE '2022-03-01', DATE '2022-03-31');
INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, ID, PODER, ORGAO, UNIDADE, LIQUIDANTE_CPF, LIQUIDANTE_NOME, DT_INICIO, DT_FIM)
VALUES (-4, 1, 4, '01', '02', '001', '123.456.789-09', 'DIEGO', DATE '2022-04-01', DATE '2022-04-30');
INSERT INTO TABUNIDADE_ATESTADOR (PK_TABUNIDADE_ATESTADOR, DB, ID, PODER, ORGAO, UNIDADE, ATESTADOR_CPF, ATESTADOR_NOME, DT_INICIO, DT_FIM)
VALUES (-1, 1, 1, '01', '02', '001', '529.982.247-25', 'ANA', DATE '2022-01-01', DATE '2022-01-31');
INSERT INTO TABUNIDADE_ATESTADOR (PK_TABUNIDADE_ATESTADOR, DB, ID, PODER, ORGAO, UNIDADE, ATESTADOR_CPF, ATESTADOR_NOME, DT_INICIO, DT_FIM)
VALUES (-2, 1, 2, '01', '02', '001', '390.533.447-05', 'BRUNO', DATE '2022-02-01', DATE '2022-02-28');
INSERT INTO TABUNIDADE_ATESTADOR (PK_TABUNIDADE_ATESTADOR, DB, ID, PODER, ORGAO, UNIDADE, ATESTADOR_CPF, ATESTADOR_NOME, DT_INICIO, DT_FIM)
VALUES (-3, 1, 3, '01', '02', '001', '111.444.777-35', 'CARLA', DATE '2022-03-01', DATE '2022-03-31');
INSERT INTO TABUNIDADE_ATESTADOR (PK_TABUNIDADE_ATESTADOR, DB, ID, PODER, ORGAO, UNIDADE, ATESTADOR_CPF, ATESTADOR_NOME, DT_INICIO, DT_FIM)
VALUES (-4, 1, 4, '01', '02', '001', '123.456.789-09', 'DIEGO', DATE '2022-04-01', DATE '2022-04-30');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, NOME) VALUES (1, 1, 10, '03', 'FORNECEDOR A');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, NOME) VALUES (2, 1, 11, '04', 'FORNECEDOR B');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, NOME) VALUES (3, 1, 12, '05', 'FORNECEDOR C');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, NOME) VALUES (4, 1, 13, '06', 'FORNECEDOR D');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO) VALUES (1, 1, 5001, 1, '001');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO) VALUES (2, 1, 5002, 1, '104');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO) VALUES (3, 1, 5003, 1, '237');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO) VALUES (4, 1, 5004, 1, '341');
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, DB, CODIF, BANCO, AGENCIA, CONTA) VALUES (1, 1, 10, '001', '1', '11');
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, DB, CODIF, BANCO, AGENCIA, CONTA) VALUES (2, 1, 11, '001', '2', '22');
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, DB, CODIF, BANCO, AGENCIA, CONTA) VALUES (3, 1, 12, '001', '3', '33');
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, DB, CODIF, BANCO, AGENCIA, CONTA) VALUES (4, 1, 13, '001', '4', '44');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 1, '01', '01', 'CAMARA');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (2, 1, '02', '02', 'PREFEITURA');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (3, 1, '02', '03', 'SAUDE');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (4, 1, '02', '04', 'EDUCACAO');
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NUMCONV, VALOR) VALUES (1, 1, 5, 1, '5/2022', 100.00);
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NUMCONV, VALOR) VALUES (2, 1, 6, 1, '6/2022', 200.00);
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NUMCONV, VALOR) VALUES (3, 1, 7, 1, '7/2022', 300.00);
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NUMCONV, VALOR) VALUES (4, 1, 8, 1, '8/2022', 400.00);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, ELEMENTO, PRECATORIO, REFORCO, CONVENIO)
            VALUES (1, 1, 100, 1, 71, '2022-02-01', 500.00, 'EX', 10, '91', 'O', 'N', 5);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, ELEMENTO, PRECATORIO, REFORCO, CONVENIO)
            VALUES (2, 1, 101, 1, 72, '2022-02-02', 600.00, 'EX', 11, '91', 'O', 'N', 6);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, ELEMENTO, PRECATORIO, REFORCO, CONVENIO)
            VALUES (3, 1, 102, 1, 73, '2022-02-03', 700.00, 'EX', 12, '91', 'O', 'N', 7);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, ELEMENTO, PRECATORIO, REFORCO, CONVENIO)
            VALUES (4, 1, 103, 1, 74, '2022-02-04', 800.00, 'EX', 13, '91', 'O', 'N', 8);
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (1, 50, 1, 'N', '1118.02.3.1.01');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (2, 51, 1, 'N', '1113.03.1.1.00');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (3, 52, 1, 'N', '1118.02.3.1.02');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (4, 53, 1, 'N', '1113.03.1.1.01');
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC, CONVENIO) VALUES (1, 1, 1, 50, '2022-02-10', 100.00, 5);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC, CONVENIO) VALUES (2, 1, 2, 51, '2022-02-11', 50.00, 5);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC, CONVENIO) VALUES (3, 1, 3, 52, '2022-02-12', 30.00, 5);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC, CONVENIO) VALUES (4, 1, 4, 53, '2022-02-13', 40.00, 5);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, CATEC, VADEM, PRODU) VALUES (11, 1, 200, 1, 81, '2022-03-01', '3.1.90.11.01', 10.00, 'FOLHA A');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, CATEC, VADEM, PRODU) VALUES (12, 1, 201, 1, 82, '2022-03-02', '3.1.90.11.01', 20.00, 'FOLHA B');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, CATEC, VADEM, PRODU) VALUES (13, 1, 202, 1, 83, '2022-03-03', '3.1.90.11.01', 30.00, 'FOLHA C');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, CATEC, VADEM, PRODU) VALUES (14, 1, 203, 1, 84, '2022-03-04', '3.1.90.11.01', 40.00, 'FOLHA D');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (1, 200, 1, 1, '2022-03-31', 10.00);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (2, 201, 1, 1, '2022-03-31', 20.00);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (3, 202, 1, 1, '2022-03-31', 30.00);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (4, 203, 1, 1, '2022-03-31', 40.00);
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG, ANO_EMPENHO, NUMLIQ, VALORRETIDO)
  VALUES (1, 1, 1, '0201001', 12, 457, '2018', 1, 100.00);
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG, ANO_EMPENHO, NUMLIQ, VALORRETIDO)
  VALUES (2, 2, 1, '0201001', 12, 458, '2018', 1, 20.00);
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG, ANO_EMPENHO, NUMLIQ, VALORRETIDO)
  VALUES (3, 3, 1, '0201001', 12, 459, '2018', 1, 5.00);
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG, ANO_EMPENHO, NUMLIQ, VALORRETIDO)
  VALUES (4, 4, 1, '0201001', 12, 460, '2018', 1, 8.00);
)";

using Tela = QDialog;

ui::DataSetGrid *grade(QWidget &tela, const char *nome) {
    return tela.findChild<ui::DataSetGrid *>(QString::fromLatin1(nome));
}

int primeiraColunaVisivel(ui::DataSetGrid *g) {
    for (int v = 0; v < g->horizontalHeader()->count(); ++v)
        if (!g->isColumnHidden(g->horizontalHeader()->logicalIndex(v)))
            return g->horizontalHeader()->logicalIndex(v);
    return 0;
}

// A click on a row, as the user picks it.
void clica(ui::DataSetGrid *g, int linha, int coluna = -1) {
    const QRect r = g->visualRect(g->model()->index(linha, coluna < 0 ? primeiraColunaVisivel(g) : coluna));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// The row the user sees highlighted: the selected row of a whole-row grid, else the current cell's.
int destacada(ui::DataSetGrid *g) {
    const QModelIndexList linhas = g->selectionModel()->selectedRows();
    if (g->isReadOnly())
        return linhas.size() == 1 ? linhas[0].row() : -1;
    return g->currentIndex().row();
}

// What the highlighted row shows in a column, and what the dataset's current record holds there.
QString naTela(ui::DataSetGrid *g, const QString &campo) {
    const int linha = destacada(g);
    const int coluna = g->dataSetModel()->columnOf(campo);
    return linha < 0 || coluna < 0 ? QStringLiteral("<nenhuma>")
                                   : g->model()->index(linha, coluna).data(data::DataSetModel::FieldValueRole).toString();
}
QString noRegistro(ui::DataSetGrid *g, const QString &campo) {
    return g->dataSet()->FieldByName(campo)->AsValue().toString();
}

// Types into a cell of the highlighted row through the grid's own editor and leaves the cell.
void digita(ui::DataSetGrid *g, const QString &campo, const QString &texto) {
    const QModelIndex celula = g->model()->index(destacada(g), g->dataSetModel()->columnOf(campo));
    g->setCurrentIndex(celula);
    g->edit(celula);
    QWidget *editor = g->indexWidget(celula);
    ASSERT_NE(editor, nullptr) << campo.toStdString();
    if (auto *linha = qobject_cast<QLineEdit *>(editor))
        linha->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate hands the text over once the key is done
}

void aperta(QWidget &tela, const char *botao) {
    auto *b = tela.findChild<QPushButton *>(QString::fromLatin1(botao));
    ASSERT_NE(b, nullptr) << botao;
    b->click();
}

void ctrlDelete(ui::DataSetGrid *g) {
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
}

// One screen of the sweep: the grid, the column that tells its rows apart (and the table column and
// table behind it), what the screen does to its list (a reopen, a sort, a cancel), and how the user
// acts on the highlighted row (a deletion, or a value typed in and saved).
struct Caso {
    const char *classe;
    const char *grade;
    const char *campo;   // the column the user sees that tells the rows apart
    const char *tabela;  // ... and where the database keeps it
    const char *coluna;
    std::function<void(Tela &)> mexe; // reopens, sorts or cancels; may be empty
    // A deletion: how the user deletes (answers Yes/OK to every question) and saves.
    std::function<void(Tela &, ui::DataSetGrid *)> exclui;
    // Or a value typed into the highlighted row and saved: the field, the text and the SQL column.
    const char *campoDigitado = "";
    const char *texto = "";
    const char *colunaDigitada = "";
    const char *salva = "";
    const char *filtro = "1 = 1"; // the rows of the table the screen shows
};

class Grades : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<InstalacaoShell>(
            InstalacaoShell::Opcoes{2022, QStringLiteral("2022"), 15400, 1850, QString::fromUtf8(kSeed)});
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        RegistraCadastros();
    }
    void TearDown() override { inst.reset(); }

    // Opens the screen through the registration, runs `act` on the real window and closes it.
    void naTelaDe(const char *classe, const std::function<void(Tela &)> &act) {
        bool aberta = false;
        test::quandoModalAbrir<Tela>([&](Tela &tela) {
            aberta = true;
            act(tela);
            tela.close();
        });
        forms::openForm(QString::fromLatin1(classe));
        EXPECT_TRUE(aberta) << classe;
    }
    QString linhas(const Caso &c) {
        return inst->valor(QStringLiteral("select list(%1, ',') from (select %1 from %2 where %3 order by 1)")
                               .arg(QString::fromLatin1(c.coluna), QString::fromLatin1(c.tabela),
                                    QString::fromLatin1(c.filtro)));
    }

    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
};

void clicaTitulo(Tela &tela, const char *nomeGrade, const char *campo) {
    ui::DataSetGrid *g = grade(tela, nomeGrade);
    const int coluna = g->dataSetModel()->columnOf(QString::fromLatin1(campo));
    QHeaderView *h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 3, 3));
}

void clicaCaixa(Tela &tela, const char *nome) {
    auto *caixa = tela.findChild<QCheckBox *>(QString::fromLatin1(nome));
    ASSERT_NE(caixa, nullptr) << nome;
    caixa->click();
}

void entidade(Tela &tela, const char *codigo) {
    auto *ed = tela.findChild<QLineEdit *>(QStringLiteral("edEntidade"));
    ASSERT_NE(ed, nullptr);
    ed->setText(QString::fromLatin1(codigo));
}

} // namespace

// Every registration screen with a grid: the user picks a row other than the first, the screen
// reopens, sorts or cancels its list, and what the user then does (delete, type and save) lands on
// the row the user sees highlighted, and on no other.
TEST_F(Grades, WhatTheUserDoesLandsOnTheHighlightedRowOfEveryGrid) {
    const auto excluiOrdenador = [this](Tela &tela, ui::DataSetGrid *) {
        fake.answer(ui::Button::Yes);
        aperta(tela, "BtnExcluir");
    };
    // The authoriser list asks first and waits for "Salvar"; the attester list deletes at once.
    const auto excluiPeriodo = [this](const char *salvar) {
        return [this, salvar](Tela &tela, ui::DataSetGrid *g) {
            if (*salvar)
                fake.answer(ui::Button::Yes);
            ctrlDelete(g);
            if (*salvar)
                aperta(tela, salvar);
        };
    };
    const auto pesquisa = [](const char *codigo, const char *botao) {
        return [codigo, botao](Tela &tela) {
            entidade(tela, codigo);
            aperta(tela, botao);
        };
    };
    const Caso casos[] = {
        // Alterar, then Cancelar, which reopens the list.
        {"TFrmOrdenador", "DBGrid1", "CPF", "VESKO_ORDENADOR", "CPF",
         [](Tela &tela) {
             aperta(tela, "BtnAlterar");
             aperta(tela, "BtnCancel");
         },
         excluiOrdenador},
        {"TFSAEEntidade", "DBGrid3", "ID", "TABUNIDADE_LIQUIDANTE", "ID", {}, excluiPeriodo("btnOK")},
        {"TFSAEEntidade", "DBGrid2", "ID", "TABUNIDADE_ATESTADOR", "ID", {}, excluiPeriodo("")},
        // The check box reopens the unit list; F2 aside, the authoriser's CPF is typed in the grid.
        {"TFSAEEntidade", "DBGrid1", "CODLO", "TABUNIDADE", "CODLO",
         [](Tela &tela) {
             clicaCaixa(tela, "CkOpcao");
             clicaCaixa(tela, "CkOpcao");
         },
         {}, "LIQUIDANTE_CPF", "52998224725", "LIQUIDANTE_CPF", "btnOK"},
        {"TFSAEFornecedor", "DBGrid1", "CODIF", "DESFOR", "CODIF",
         [](Tela &tela) { clicaTitulo(tela, "DBGrid1", "NOME"); }, {}, "CODIGO_SAE", "SWEEP", "CODIGO_SAE",
         "btnOK"},
        {"TFSAEBanco", "DBGrid1", "CONTA", "DESCON", "CONTA", {}, {}, "AGENCIA_XML", "SWEEP", "AGENCIA_XML",
         "btnOK"},
        {"TFSAEBancoCredor", "DBGrid1", "CODIF", "DESFOR_BANCO", "CODIF", {}, {}, "TIPOCONTABANCARIA_MA", "7",
         "TIPOCONTABANCARIA_MA", "btnOK"},
        {"TFSAEPrecatorio", "DBGrid1", "NEMPG", "DESPES", "NEMPG", {}, {}, "CODIGO_SAE", "SWEEP", "CODIGO_SAE",
         "btnOK"},
        {"TFSAEConvenio", "DBGrid1", "NUMCONV", "CADCONV", "NUMCONV", {}, {}, "NUMCONV_PADRAOTCE", "SWEEP",
         "NUMCONV_PADRAOTCE", "btnOK"},
        {"TFSAEConvenioParc", "DBGrid1", "NEMPG", "DESPES", "NEMPG", {}, {}, "PARC_CONVENIO", "7",
         "PARC_CONVENIO", "btnOK"},
        {"TFSAEConvenioReceitParc", "DBGrid1", "FICHA", "RECEIT", "FICHA", {}, {}, "PARC_CONVENIO", "7",
         "PARC_CONVENIO", "btnOK"},
        {"TFSINCOrgao", "DBGrid1", "ORGAO", "TABORGAO", "ORGAO",
         [](Tela &tela) { clicaTitulo(tela, "DBGrid1", "NOME"); }, {}, "CODAUDESP", "7", "CODAUDESP", "btnOK"},
        // "Pesquisar" reopens the list.
        {"TFSAEConsignacao", "DBGrid1", "NEMPG", "DESPES_RETENCAO_SALDO", "NEMPG",
         pesquisa("1", "btPesquisar"), {}, "CODIGO_TCE", "SWEEP", "CODIGO_TCE", "btnOK"},
        {"TFrmArrec", "DBGrid2", "NLANC", "RECEIT", "NLANC", pesquisa("1", "btPesquisar"), {}, "VAREC_TCE", "1",
         "VAREC_TCE", "btnok"},
        // "Filtrar" reopens the payroll lists.
        {"TFSincRefFolha", "DBGrid1", "NEMPG", "DESPES", "NEMPG", pesquisa("1", "btPesquisar"), {},
         "FOLHA_ID_UNIDADE", "SWEEP", "FOLHA_ID_UNIDADE", "btnOK"},
        {"TFSincRefFolhaLiq", "DBGrid1", "NEMPG", "VIEWLIQ L JOIN DESPES D ON D.PKEMP = L.PKEMP", "D.NEMPG",
         pesquisa("1", "btPesquisar"), {}, "FOLHA_ID_UNIDADE", "SWEEP", "L.FOLHA_ID_UNIDADE", "btnOK"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.classe) + " " + c.grade);
        fake.shown.clear();
        const QString antes = c.exclui ? linhas(c) : QString();
        QString escolhida;
        naTelaDe(c.classe, [&](Tela &tela) {
            // Screens that list nothing until searched are searched first.
            if (c.mexe && !grade(tela, c.grade)->model()->rowCount())
                c.mexe(tela);
            ui::DataSetGrid *g = grade(tela, c.grade);
            ASSERT_NE(g, nullptr);
            ASSERT_GE(g->model()->rowCount(), 3);
            clica(g, 2);
            if (c.mexe)
                c.mexe(tela);
            const QString campo = QString::fromLatin1(c.campo);
            ASSERT_EQ(naTela(g, campo), noRegistro(g, campo)) << "the highlight left its record";
            escolhida = naTela(g, campo);
            if (c.exclui)
                c.exclui(tela, g);
            else {
                digita(g, QString::fromLatin1(c.campoDigitado), QString::fromLatin1(c.texto));
                aperta(tela, c.salva);
            }
        });
        QStringList esperadas = antes.split(u',');
        if (c.exclui) {
            esperadas.removeOne(escolhida);
            EXPECT_EQ(linhas(c), esperadas.join(u',')) << "chosen " << escolhida.toStdString();
        } else {
            EXPECT_EQ(inst->valor(QStringLiteral("select list(%1, ',') from %2 where %3 = '%4'")
                                      .arg(QString::fromLatin1(c.coluna), QString::fromLatin1(c.tabela),
                                           QString::fromLatin1(c.colunaDigitada), QString::fromLatin1(c.texto))),
                      escolhida)
                << fake.texts().join(u'|').toStdString();
        }
    }
}

// An invalid CPF typed through the grid's editor of either period list is said and never saved.
TEST_F(Grades, AnInvalidCpfTypedInAPeriodListIsRefused) {
    for (const char *tipo : {"LIQUIDANTE", "ATESTADOR"}) {
        SCOPED_TRACE(tipo);
        fake.shown.clear();
        const QString campo = QString::fromLatin1(tipo) + QStringLiteral("_CPF");
        const QString tabela = QStringLiteral("TABUNIDADE_") + QString::fromLatin1(tipo);
        naTelaDe("TFSAEEntidade", [&](Tela &tela) {
            ui::DataSetGrid *g = grade(tela, tipo == std::string("LIQUIDANTE") ? "DBGrid3" : "DBGrid2");
            ASSERT_NE(g, nullptr);
            clica(g, 1);
            digita(g, campo, QStringLiteral("11111111112"));
            QCoreApplication::processEvents();
            EXPECT_EQ(noRegistro(g, campo), QStringLiteral("390.533.447-05"));
            EXPECT_EQ(g->horizontalHeader()->visualIndex(g->currentIndex().column()), 0) << "back on the CPF";
            aperta(tela, "btnOK");
        });
        EXPECT_EQ(fake.texts().value(0), QStringLiteral("CPF Inválido !!!"));
        EXPECT_EQ(fake.shown.value(0).message.caption, QStringLiteral("Atenção"));
        EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from %1 where %2 starting with '111.111'")
                                  .arg(tabela, campo)),
                  QStringLiteral("0"));
    }
}

// Typed in the window that has the keyboard, an invalid CPF is said once and its text stays in the
// editor, which keeps the keyboard: the correction typed there goes in without another word. Taken
// from the editor once the box closed, the keyboard handed the refused text over again, and the box
// came back while the user was already typing the right number.
TEST_F(Grades, AnInvalidCpfIsSaidOnceAndCorrectedInItsEditor) {
    for (const char *tipo : {"LIQUIDANTE", "ATESTADOR"}) {
        SCOPED_TRACE(tipo);
        fake.shown.clear();
        const QString campo = QString::fromLatin1(tipo) + QStringLiteral("_CPF");
        naTelaDe("TFSAEEntidade", [&](Tela &tela) {
            QApplication::setActiveWindow(&tela);
            ui::DataSetGrid *g = grade(tela, tipo == std::string("LIQUIDANTE") ? "DBGrid3" : "DBGrid2");
            ASSERT_NE(g, nullptr);
            clica(g, 1);
            const QModelIndex celula = g->model()->index(1, g->dataSetModel()->columnOf(campo));
            g->setCurrentIndex(celula);
            g->edit(celula);
            QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(g->indexWidget(celula));
            ASSERT_NE(editor, nullptr);
            editor->setFocus();
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("11111111112"));
            QTest::keyClick(editor, Qt::Key_Return);
            QTest::qWait(20); // whatever the refusal left queued runs
            EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("CPF Inválido !!!")});
            ASSERT_TRUE(editor && g->indexWidget(celula) == editor) << "the refused text's editor went";
            EXPECT_EQ(editor->text(), QStringLiteral("111.111.111-12"));
            EXPECT_EQ(QApplication::focusWidget(), editor.data()) << "the keyboard left the refused text";
            QTest::keyClick(editor, Qt::Key_End);
            for (int i = 0; i < 11; ++i)
                QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, QStringLiteral("52998224725"));
            QTest::keyClick(editor, Qt::Key_Return);
            QTest::qWait(20);
            EXPECT_EQ(fake.texts().size(), 1) << fake.texts().join(u'/').toStdString();
            EXPECT_EQ(noRegistro(g, campo), QStringLiteral("529.982.247-25"));
        });
    }
}

// An authoriser picked with F2 whose CPF is invalid (a row typed into the table by other means) is
// refused by the same check as a typed one.
TEST_F(Grades, AnInvalidCpfPickedWithF2IsRefused) {
    inst->executa(QStringLiteral("INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME) "
                                 "VALUES (-9, 1, 9, '11111111112', 'AAA INVALIDO')"));
    naTelaDe("TFSAEEntidade", [&](Tela &tela) {
        ui::DataSetGrid *g = grade(tela, "DBGrid3");
        ASSERT_NE(g, nullptr);
        clica(g, 1);
        test::quandoModalAbrir<TFLocalizaOrdenador>([](TFLocalizaOrdenador &lookup) {
            lookup.cdsLocOrd.Locate(QStringLiteral("NOME"), data::Value(QStringLiteral("AAA INVALIDO")));
            lookup.btnConfirmar->click();
        });
        QTest::keyClick(g, Qt::Key_F2);
        QCoreApplication::processEvents(); // the message comes once the grid has finished its commit
        EXPECT_EQ(noRegistro(g, QStringLiteral("LIQUIDANTE_CPF")), QStringLiteral("390.533.447-05"));
        EXPECT_EQ(noRegistro(g, QStringLiteral("LIQUIDANTE_NOME")), QStringLiteral("BRUNO"));
    });
    EXPECT_EQ(fake.texts().value(0), QStringLiteral("CPF Inválido !!!"));
}
