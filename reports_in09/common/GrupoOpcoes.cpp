/*
 * Lays out radio buttons in a grid inside a captioned box and reads or sets the chosen one by its
 * position in the list.
 */
#include "reports_in09/common/GrupoOpcoes.h"

#include <QGridLayout>
#include <QRadioButton>

GrupoOpcoes::GrupoOpcoes(const QString &nome, const QString &titulo, const QStringList &itens, int escolhido,
                         int colunas, QWidget *parent)
    : QGroupBox(titulo, parent) {
    setObjectName(nome);
    auto *grade = new QGridLayout(this);
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], this);
        r->setObjectName(nome + QString::number(i));
        // Filled row by row: with 2 columns, item 3 goes to row 1, column 1.
        grade->addWidget(r, i / std::max(1, colunas), i % std::max(1, colunas));
        m_itens << r;
    }
    setItemIndex(escolhido);
}

int GrupoOpcoes::ItemIndex() const {
    for (int i = 0; i < m_itens.size(); ++i)
        if (m_itens[i]->isChecked())
            return i;
    return -1;
}

void GrupoOpcoes::setItemIndex(int indice) {
    // An index outside the list finds no button and leaves the choice as it was.
    if (QRadioButton *r = m_itens.value(indice))
        r->setChecked(true);
}
