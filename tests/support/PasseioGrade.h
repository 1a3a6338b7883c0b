#pragma once

#include "support/PasseioTelas.h"

#include <QStringList>

class QAbstractButton;
class QWidget;

namespace vesko::ui {
class DataSetGrid;
}

namespace vesko::test {

// The rows a typed grid holds, one text a row: its shown columns' values joined by "|", rows whose
// shown columns are all empty left out (a new row nobody typed in is nobody's row).
QStringList linhasDaGrade(ui::DataSetGrid &grade);

// The buttons of a typed table's or a registration's window, found by their object names: "&Ok",
// "Salvar" or "Confirmar" (btnOK, BtnOk, btnok) saves ("Dados Salvos !", "Informações Salvas com
// Sucesso!"); "Gerar Arquivo" or "Imprimir" (BtnImprimir) writes from the rows as they stand;
// "Cancelar", "Voltar", "Fechar" or "Sair" closes without saving.
struct BotoesDigitados {
    QAbstractButton *ok = nullptr;
    QAbstractButton *gerar = nullptr;
    QAbstractButton *cancelar = nullptr;
};
BotoesDigitados botoesDe(QWidget &janela);

// A seeded walk over the typed grids of a window: rows clicked, new rows with Down, cells typed or
// pasted from the table of Brazilian inputs and left with Enter, Tab or Escape, Ctrl+Del answered OK
// or Cancel, "&Ok", "Gerar Arquivo" (also while a refused text waits in its cell), closing. Keeps
// the model of the rows meant and of the rows saved (`salvos`, per grid in the window's order): a
// value refused must be said and stay in its editor, a file must not be announced while a cell
// holds a refused text. Answers the first failure, or nothing.
// What a window does beyond the pattern: it saves what is pending as it closes (the correlations),
// or "Gerar Arquivo" saves the table before writing its file.
struct ModosDaJanela {
    bool salvaAoFechar = false;
    bool gerarSalva = false;
    bool linhasFixas = false; // Ctrl+Del asks, then keeps the row, without a word (one row per month)
    // The table's order field, not shown: the rows stay sorted by it, empty first, and rows of
    // equal value keep the order they were added in; a new row (the field empty) takes its place
    // among them once confirmed.
    QString ordem;
    // The list shows only the rows whose field of this name is above zero (its client filter): a
    // row saved with another value leaves the list, and a reopening does not show it.
    QString soPositivos;
};

// A window without a grid to type in is a failure: the walk would prove nothing. Any message in
// English is a failure too.
QString passeiaGrades(QWidget &janela, Passeio &p, RespondeMensagens &r, QList<QStringList> &salvos, int passos,
                      ModosDaJanela modos = {});

// One seed over a typed table's window as the registry opens it (class name, the caller's fields):
// two windows walked one after the other, each reopening showing exactly the rows saved before,
// and a third that only looks. Answers the failure with the seed and the steps, or nothing.
// `janela` names the window's class where it is not the class the registry opens (one dialog class
// for several members).
QString passeiaTabela(const QString &classe, const QVariantMap &campos, quint32 semente, int passos,
                      const QString &janela = {}, ModosDaJanela modos = {});

} // namespace vesko::test
