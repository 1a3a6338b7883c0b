#pragma once

#include "pcasp/IPCASP.h"

#include <QStringList>

#include <vector>

namespace pcasp::teste {

// Fakes of the controls the list operations fill, recording what they were given.
class CheckListFalsa : public PCASPCheckList {
public:
    QStringList itens;
    QList<bool> marcados;
    void Clear() override {
        itens.clear();
        marcados.clear();
    }
    void Add(const QString &caption) override {
        itens << caption;
        marcados << false;
    }
    int Count() const override { return int(itens.size()); }
    bool Checked(int index) const override { return marcados.value(index); }
};

class ListaValoresFalsa : public PCASPListaValores {
public:
    QStringList itens{QStringLiteral("antes")}, valores{QStringLiteral("x")};
    void Define(const QStringList &i, const QStringList &v) override {
        itens = i;
        valores = v;
    }
};

class ComboFalso : public PCASPCombo {
public:
    QStringList itens{QStringLiteral("antes")};
    void Define(const QStringList &i) override { itens = i; }
};

class GradeFalsa : public PCASPGrade {
public:
    QStringList campos;
    std::vector<QStringList> pickLists;
    explicit GradeFalsa(QStringList c) : campos(std::move(c)), pickLists(campos.size()) {}
    int Colunas() const override { return int(campos.size()); }
    QString NomeCampo(int coluna) const override { return campos.value(coluna); }
    void DefinePickList(int coluna, const QStringList &itens) override { pickLists[coluna] = itens; }
};

} // namespace pcasp::teste
