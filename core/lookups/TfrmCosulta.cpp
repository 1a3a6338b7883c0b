/*
 * Runs a pick-one-row search over a query the caller supplies and fits the result's columns to the
 * grid. Typed text goes through maiusculas and contem into a bound LIKE parameter, joined to
 * filtro and campo; the rows then reach the grid from sql through dsp and cds. Showing the form
 * runs the same search, so filtro must be set before then, and campo before a search with text.
 * Widths are worked out again after each search and on resizes while cds is open.
 */
#include "core/lookups/TfrmCosulta.h"

#include <QHBoxLayout>
#include <QHeaderView>

namespace {

// Upper case of the ASCII letters, as the search always compared.
QString maiusculas(QString texto) {
    // Letters outside a to z, accented ones included, pass through unchanged.
    for (QChar &c : texto) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return texto;
}

// The typed text as a LIKE pattern that matches it literally anywhere in the field.
QString contem(const QString &texto) {
    // The backslash escapes itself and both LIKE wildcards, matching the escape clause in
    // spBuscarClick: 50%_A becomes %50\%\_A%.
    QString escapado;
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escapado += u'\\';
        escapado += c;
    }
    return u'%' + escapado + u'%';
}

} // namespace

TfrmCosulta::TfrmCosulta(QWidget *parent)
    : FormularioPesquisa(parent, QStringLiteral("Cosulta ..."), QStringLiteral("   Cosulta ...")),
      sql(QStringLiteral("sql"), &conexao()) {
    setObjectName(QStringLiteral("frmCosulta"));
    cds.setProvider(&dsp);

    auto *linha = new QHBoxLayout;
    ED = new QLineEdit(this);
    ED->setObjectName(QStringLiteral("ED"));
    spBuscar = new QPushButton(QStringLiteral("Pesquisar"), this);
    spBuscar->setObjectName(QStringLiteral("spBuscar"));
    spBuscar->setAutoDefault(false);
    linha->addWidget(ED, 1);
    linha->addWidget(spBuscar);
    corpo()->addLayout(linha);
    ligaPesquisa(ED, spBuscar);
    connect(spBuscar, &QPushButton::clicked, this, &TfrmCosulta::spBuscarClick);

    btnOK = criaBotao(QStringLiteral("&OK"), QStringLiteral("btnOK"), mrOk);
    btnVoltar = criaBotao(QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"), mrCancel);
    setCancelButton(btnVoltar);
    DBGrid1 = criaGrade(cds, QStringLiteral("DBGrid1"), btnOK);
    vesko::ui::GridColours cores;
    cores.odd = vesko::ui::colourFromTColor(12966618);
    cores.even = vesko::ui::colourFromTColor(16251385);
    cores.selected = vesko::ui::colourFromTColor(7124735);
    DBGrid1->setColours(cores);
}

void TfrmCosulta::onShow() {
    spBuscarClick();
}

void TfrmCosulta::resizeEvent(QResizeEvent *event) {
    FormularioPesquisa::resizeEvent(event);
    if (cds.Active())
        DimensionarGrid(DBGrid1, this);
}

void TfrmCosulta::spBuscarClick() {
    // The old result is closed before the query text changes; the new rows come only with the Open
    // below.
    cds.Close();
    const QString texto = ED->text();
    if (texto.isEmpty()) {
        // With no text campo is left out altogether, connective included, so filtro must be a
        // complete statement by itself.
        sql.setSQL(filtro);
    } else {
        sql.setSQL(filtro + campo + QStringLiteral(" like :PESQUISA escape '\\'"));
        sql.ParamByName(u"PESQUISA")->setAsString(contem(maiusculas(texto)));
    }
    cds.Open();
    DimensionarGrid(DBGrid1, this);
}

void TfrmCosulta::DimensionarGrid(vesko::ui::DataSetGrid *grid, QWidget *form) {
    vesko::data::DataSetModel *model = grid->dataSetModel();
    if (!model)
        return;
    const QFontMetrics fm(grid->font());
    const int colunas = model->columnCount();
    QList<int> larguras, tamanhos;
    int soma = 0, somaTamanhos = 0;
    for (int i = 0; i < colunas; ++i) {
        const int largura = fm.horizontalAdvance(model->headerData(i, Qt::Horizontal).toString() + u'A');
        const vesko::data::TField *f = model->fieldAt(i);
        const int tamanho = f ? f->Size() : 0;
        larguras << largura;
        tamanhos << tamanho;
        // A visible grid line takes one more pixel per column.
        soma += largura + (grid->showGrid() ? 1 : 0);
        somaTamanhos += tamanho;
    }
    if (grid->verticalHeader()->isVisible())
        soma += 11;
    const int seis = fm.horizontalAdvance(QStringLiteral("AAAAAA"));
    // Negative when the titles alone are wider than the viewport; the columns then shrink in
    // proportion to their sizes, down to the floor of 10 pixels below.
    const int sobra = grid->viewport()->width() - soma;
    for (int i = 0; i < colunas; ++i) {
        int largura = larguras[i];
        // With 200 pixels left and field sizes 10 and 30, the columns gain 50 and 150. The sum is
        // tested first because it is the divisor.
        if (somaTamanhos > 0)
            largura += sobra * tamanhos[i] / somaTamanhos;
        else if (colunas > 0)
            largura = (grid->width() - seis) / colunas;
        grid->setColumnWidth(i, std::max(largura, 10));
    }
    // Six letters wider than the room the form's layout gave it, centred in the form a letter to the
    // left. The layout gives the grid its room again at every resize, so it never grows twice.
    if (form && grid->parentWidget() == form) {
        const int largura = grid->width() + seis;
        const int esquerda = (form->width() - largura) / 2 - fm.horizontalAdvance(QStringLiteral("AA")) / 2;
        grid->setGeometry(esquerda, grid->y(), largura, grid->height());
    }
}
