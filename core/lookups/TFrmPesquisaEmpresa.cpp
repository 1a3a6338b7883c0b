/*
 * Shows the budget units in a grid, with the treasury units in red, so that the user can pick one.
 * The constructor links query, provider and client data set, then builds the colour legend, the OK
 * button and the grid; onShow opens the data set. Grid, painter and the header's accessors share
 * cdsLocEmpresa, whose current row is the form's result.
 */
#include "core/lookups/TFrmPesquisaEmpresa.h"

#include <QHBoxLayout>

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget *parent)
    : FormularioPesquisa(parent, QStringLiteral("Pesquisa de Unidades Orçamentárias"),
                         QStringLiteral("   Pesquisa de Unidades Orçamentárias")),
      sqlLocEmpresa(QStringLiteral("sqlLocEmpresa"), &conexao()) {
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    // A null CODLO is left out as well, because the negated test is then unknown instead of true.
    sqlLocEmpresa.setSQL(QStringLiteral(
        "select codlo, nome, codaudesp, atestador_cpf, liquidante_cpf, cod_tesouro from tabunidade "
        "where codlo not starting with '9' order by codlo"));
    cdsLocEmpresa.setProvider(&dspLocEmpresa);

    auto *legenda = new QHBoxLayout;
    auto *quadrado = new QLabel(this);
    quadrado->setObjectName(QStringLiteral("shpTesouro"));
    quadrado->setFixedSize(14, 14);
    quadrado->setStyleSheet(QStringLiteral("background-color: red;"));
    auto *texto = new QLabel(QStringLiteral("Unidade do Tesouro"), this);
    texto->setObjectName(QStringLiteral("lblTesouro"));
    legenda->addWidget(quadrado);
    legenda->addWidget(texto);
    legenda->addStretch(1);

    btnOk = criaBotao(QStringLiteral("&Ok"), QStringLiteral("btnOk"), mrOk);
    btnOk->setDefault(true);
    DBGrid1 = criaGrade(cdsLocEmpresa, QStringLiteral("DBGrid1"), btnOk);
    DBGrid1->setColumns({{QStringLiteral("CODAUDESP"), QStringLiteral("Unidade Gestora"), 110},
                         {QStringLiteral("CODLO"), QStringLiteral("Unidade Orçamentária"), 130},
                         {QStringLiteral("NOME"), QStringLiteral("Nome Unidade"), 300}});
    // Red for the treasury unit, black for the others, always on white; the selection too.
    DBGrid1->setCellPainter([this](const QModelIndex &index, bool) {
        // COD_TESOURO is not among the displayed columns, so the painter goes to it by name along
        // the same row. Any non-null value turns the row red; if the column is absent, the row
        // stays black.
        const int coluna = DBGrid1->dataSetModel()->columnOf(u"COD_TESOURO");
        const bool vermelho =
            coluna >= 0 &&
            !index.sibling(index.row(), coluna).data(vesko::data::DataSetModel::FieldValueRole).isNull();
        return vesko::ui::CellColours{Qt::white, vermelho ? QColor(Qt::red) : QColor(Qt::black)};
    });
    corpo()->addLayout(legenda);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa() {
    cdsLocEmpresa.Close();
}

void TFrmPesquisaEmpresa::onShow() {
    // A form shown again while the data set is open keeps the rows already read.
    if (!cdsLocEmpresa.Active())
        cdsLocEmpresa.Open();
    DBGrid1->setFocus();
}
