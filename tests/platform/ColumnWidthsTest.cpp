#include "platform/ui/ColumnWidths.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vesko::ui;

namespace {

int precisa(const QWidget *w, const QString &texto) {
    return w->fontMetrics().horizontalAdvance(texto) + kCellPadding;
}

QStandardItemModel *modelo(QObject *dono, const QStringList &titulos, const QList<QStringList> &linhas) {
    auto *m = new QStandardItemModel(0, int(titulos.size()), dono);
    m->setHorizontalHeaderLabels(titulos);
    for (const QStringList &l : linhas) {
        QList<QStandardItem *> itens;
        for (const QString &t : l)
            itens << new QStandardItem(t);
        m->appendRow(itens);
    }
    return m;
}

} // namespace

// Titles and values whole, a width the form gave as the least, a long text cut at the widest a
// column may grow; rows that come later widen their column; a column the user sized stays so.
TEST(ColumnWidths, ColumnsFitTheirTitleAndValuesUpToTheWidest) {
    QTableView v;
    v.resize(900, 300);
    const QString longo(200, u'x');
    auto *m = modelo(&v, {QStringLiteral("CPF"), QStringLiteral("QUANT. ANO 2025"), QStringLiteral("Obs."),
                          QStringLiteral("S")},
                     {{QStringLiteral("111.444.777-35"), QStringLiteral("1"), longo, QStringLiteral("S")}});
    v.setModel(m);
    v.setColumnWidth(3, 150); // given by the form
    fitColumnsToContents(&v);
    EXPECT_EQ(v.columnWidth(0), std::max(precisa(&v, QStringLiteral("111.444.777-35")),
                                         v.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("CPF")) +
                                             2 * v.style()->pixelMetric(QStyle::PM_HeaderMargin)));
    EXPECT_GE(v.columnWidth(1), v.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("QUANT. ANO 2025")));
    EXPECT_EQ(v.columnWidth(2), kMaxColumnWidth);
    EXPECT_EQ(v.columnWidth(3), 150);

    // A later, wider value widens its column; the user's own width then stays.
    m->appendRow({new QStandardItem(QStringLiteral("12.345.678/0001-95 e mais")), new QStandardItem(),
                  new QStandardItem(), new QStandardItem()});
    EXPECT_EQ(v.columnWidth(0), precisa(&v, QStringLiteral("12.345.678/0001-95 e mais")));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(v.horizontalHeader()->viewport(), &press);
    v.horizontalHeader()->resizeSection(0, 40);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(v.horizontalHeader()->viewport(), &release);
    m->appendRow({new QStandardItem(QString(60, u'9')), new QStandardItem(), new QStandardItem(), new QStandardItem()});
    EXPECT_EQ(v.columnWidth(0), 40);
    EXPECT_EQ(v.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}

// A list whose last column takes the room left keeps it so while the room holds its texts, and gives
// the column their width (the list scrolls sideways) when it does not.
TEST(ColumnWidths, TheStretchedLastColumnNeverCutsWhatFits) {
    QTreeWidget l;
    l.setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVO")});
    l.header()->setStretchLastSection(true);
    const QString descricao = QStringLiteral("Sumário de Investimentos por Unidade Orçamentária");
    new QTreeWidgetItem(&l, {QStringLiteral("ANEXO IX"), descricao});
    l.resize(800, 300);
    l.show();
    fitColumnsToContents(&l);
    QCoreApplication::processEvents();
    EXPECT_TRUE(l.header()->stretchLastSection());
    EXPECT_GE(l.columnWidth(0), precisa(&l, QStringLiteral("ANEXO IX")));
    EXPECT_GE(l.columnWidth(1), precisa(&l, descricao));

    l.resize(200, 300);
    QCoreApplication::processEvents();
    EXPECT_FALSE(l.header()->stretchLastSection());
    EXPECT_GE(l.columnWidth(1), precisa(&l, descricao));
    l.resize(900, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(l.header()->stretchLastSection());
}
