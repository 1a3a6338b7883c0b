#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace vesko::data {
class TClientDataSet;
}

// The save step of the complement screens: the pending edit posted, the change logs applied in one
// transaction on the main connection (in the order given), then committed. Rows the database refuses
// stay in their grid with their reason listed under "Não Foi Possivel Salvar o Relacionamento:", so
// the user never reads "Informações Salvas com Sucesso!" over an edit that did not reach the
// database; the rows it accepted are committed all the same. An error that stops the apply rolls the
// whole save back, with the same heading and the error's text; the grids keep the edits.
//
// `descreve` names a refused row for the list (the dataset stands on it); answers true when every
// change was saved.
using DescreveLinha = std::function<QString(vesko::data::TClientDataSet &)>;
bool SalvaComplemento(const std::vector<vesko::data::TClientDataSet *> &conjuntos,
                      const DescreveLinha &descreve, bool mostraSucesso = true);

// The same save for the screens that write more than the lists in the one transaction (an entity's
// locks lifted first and put back last): `aoIniciar` runs once the transaction is open, before the
// lists are applied, and `antesDeConfirmar` after them, just before the commit; an error in either
// rolls the whole save back as an error of the apply does. `cabecalho` heads the failure message.
struct OpcoesSalva {
    bool mostraSucesso = true;
    QString sucesso = QStringLiteral("Informações Salvas com Sucesso!");
    QString cabecalho = QStringLiteral("Não Foi Possivel Salvar o Relacionamento:");
    std::function<void()> aoIniciar;
    std::function<void()> antesDeConfirmar;
};
bool SalvaComplemento(const std::vector<vesko::data::TClientDataSet *> &conjuntos,
                      const DescreveLinha &descreve, const OpcoesSalva &opcoes);

// "Não Foi Possivel Salvar o Relacionamento:" and the reason on the next line.
QString MensagemFalhaRelacionamento(const QString &motivo);
