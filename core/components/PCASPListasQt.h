#pragma once

#include "pcasp/IPCASP.h"

#include <QMap>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace vesko::ui {
class DataSetGrid;
}

// The form controls that the PCASP engine's list operations fill, behind the engine's list kinds.
// None owns its control.

// A checkable list widget as the check list of the source filters.
class PCASPCheckListQt : public PCASPCheckList {
public:
    explicit PCASPCheckListQt(QListWidget *lista) : m_lista(lista) {}
    void Clear() override;
    void Add(const QString &caption) override;
    int Count() const override;
    bool Checked(int index) const override;

private:
    QListWidget *m_lista;
};

// A combo box whose items carry the code as their data.
class PCASPListaValoresQt : public PCASPListaValores {
public:
    explicit PCASPListaValoresQt(QComboBox *combo) : m_combo(combo) {}
    void Define(const QStringList &itens, const QStringList &valores) override;

private:
    QComboBox *m_combo;
};

// A combo box of captions.
class PCASPComboQt : public PCASPCombo {
public:
    explicit PCASPComboQt(QComboBox *combo) : m_combo(combo) {}
    void Define(const QStringList &itens) override;

private:
    QComboBox *m_combo;
};

// A dataset grid: its columns by field name, and the pick list a column offers for editing.
class PCASPGradeQt : public PCASPGrade {
public:
    explicit PCASPGradeQt(vesko::ui::DataSetGrid *grade) : m_grade(grade) {}
    int Colunas() const override;
    QString NomeCampo(int coluna) const override;
    void DefinePickList(int coluna, const QStringList &itens) override;
    QStringList pickList(const QString &nomeCampo) const { return m_pickLists.value(nomeCampo.toUpper()); }

private:
    vesko::ui::DataSetGrid *m_grade;
    QMap<QString, QStringList> m_pickLists;
};
