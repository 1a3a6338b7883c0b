/*
 * Passes the engine's list operations on to Qt controls: captions become checkable items or combo
 * entries, and grid columns are reached by position while their pick lists are kept by field name.
 */
#include "core/components/PCASPListasQt.h"

#include "platform/ui/DataSetGrid.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QListWidget>

void PCASPCheckListQt::Clear() {
    m_lista->clear();
}

void PCASPCheckListQt::Add(const QString &caption) {
    auto *item = new QListWidgetItem(caption, m_lista);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

int PCASPCheckListQt::Count() const {
    return m_lista->count();
}

bool PCASPCheckListQt::Checked(int index) const {
    const QListWidgetItem *item = m_lista->item(index);
    // An index out of range has no item and counts as unchecked.
    return item && item->checkState() == Qt::Checked;
}

void PCASPListaValoresQt::Define(const QStringList &itens, const QStringList &valores) {
    m_combo->clear();
    // When valores is the shorter list, value(i) gives an empty string, so the caption is still
    // added.
    for (int i = 0; i < itens.size(); ++i)
        m_combo->addItem(itens[i], valores.value(i));
}

void PCASPComboQt::Define(const QStringList &itens) {
    m_combo->clear();
    m_combo->addItems(itens);
}

int PCASPGradeQt::Colunas() const {
    return m_grade->model() ? m_grade->model()->columnCount() : 0;
}

QString PCASPGradeQt::NomeCampo(int coluna) const {
    return m_grade->fieldNameAt(coluna);
}

void PCASPGradeQt::DefinePickList(int coluna, const QStringList &itens) {
    // pickList() upper-cases its argument too, so the field name matches in either case.
    m_pickLists.insert(NomeCampo(coluna).toUpper(), itens);
}
