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

// The buttons of a typed table's window, found by their object names: "&Ok" (btnOK, BtnOk) saves
// ("Dados Salvos !"); "Gerar Arquivo" or "Imprimir" (BtnImprimir) writes from the rows as they stand;
// "Cancelar" (btncancelar) closes without saving.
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
QString passeiaGrades(QWidget &janela, Passeio &p, RespondeMensagens &r, QList<QStringList> &salvos, int passos);

// One seed over a typed table's window as the registry opens it (class name, the caller's fields):
// two windows walked one after the other, each reopening showing exactly the rows saved before,
// and a third that only looks. Answers the failure with the seed and the steps, or nothing.
QString passeiaTabela(const QString &classe, const QVariantMap &campos, quint32 semente, int passos);

} // namespace vesko::test
