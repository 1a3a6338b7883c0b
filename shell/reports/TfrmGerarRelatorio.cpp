/*
 * Lists the available CSV exports in a two-column table and passes the clicked row's number to the
 * export form as its Tag. The row order is therefore part of the contract between the two windows.
 */
#include "shell/reports/TfrmGerarRelatorio.h"

#include "core/modules/FormRegistry.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmGerarRelatorio::TfrmGerarRelatorio(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("frmGerarRelatorio"));
    setWindowTitle(QStringLiteral("Exportar em CSV"));
    // The window frees itself when closed, so it must be created with new, as the factory in
    // RegistraExportacaoCSV does.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *titulo = new QLabel(QStringLiteral("Exportar em CSV"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    titulo->setFont(negrito);

    // The position is the Tag: row 0 opens the programmes, row 1 the actions. Swapping the entries
    // would open the wrong list, and a third one would also need AbreExportacao to accept 2.
    const char *const entradas[][2] = {
        {"...", "Programas e indicadores (Para copiar para a planilha IEGM)"},
        {"...", "Ações e Metas (Para copiar para a planilha IEGM)"},
    };
    gridRelatorios = new QTableWidget(int(std::size(entradas)), 2, this);
    gridRelatorios->setObjectName(QStringLiteral("gridRelatorios"));
    gridRelatorios->setHorizontalHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVOS")});
    gridRelatorios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridRelatorios->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridRelatorios->horizontalHeader()->setStretchLastSection(true);
    gridRelatorios->verticalHeader()->hide();
    // fromUtf8 keeps the accented letters of the source text intact.
    for (int i = 0; i < int(std::size(entradas)); ++i)
        for (int j = 0; j < 2; ++j)
            gridRelatorios->setItem(i, j, new QTableWidgetItem(QString::fromUtf8(entradas[i][j])));
    // The column is ignored, so a click on either cell of a row opens its export.
    connect(gridRelatorios, &QTableWidget::cellClicked, this,
            [this](int linha, int) { AbreExportacao(linha); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(gridRelatorios, 1);
}

void TfrmGerarRelatorio::AbreExportacao(int entrada) {
    if (entrada != 0 && entrada != 1)
        return;
    vesko::forms::openForm(QStringLiteral("TfrmExportaRelatorio"), {{QStringLiteral("Tag"), entrada}});
}
