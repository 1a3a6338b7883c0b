#pragma once

#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDQuery.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/TForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vesko::data {
class TFDConnection;
}

// The common frame of the lookup forms: a title panel, the body (search row, grid or tree) and a
// bottom panel of buttons. Buttons never act as the dialog's default unless a form says so, so
// Enter reaches the control that has the focus: the grid presses the confirm button, a search box
// its search button. Escape presses the form's cancel button, or, where the form has only a confirm
// button, closes it choosing nothing: a user who opened a lookup by mistake leaves it with Escape.
class FormularioPesquisa : public TForm {
    Q_OBJECT

public:
    // The main data module's connection; the lookups read nothing else.
    static vesko::data::TFDConnection &conexao();

    // The text of a field of a dataset's current row; empty when closed, empty or without the field.
    static QString valorAtual(const vesko::data::TDataSet &dataSet, const QString &campo);

protected:
    FormularioPesquisa(QWidget *parent, const QString &caption, const QString &titulo);

    QVBoxLayout *corpo() const { return m_corpo; }
    // A read-only row-select grid over the dataset, in the body, whose Enter and double-click press
    // `confirma`.
    vesko::ui::DataSetGrid *criaGrade(vesko::data::TDataSet &dataSet, const QString &nome,
                                      QPushButton *confirma);
    // A button of the bottom panel; a non-zero modal result closes the form with it.
    QPushButton *criaBotao(const QString &texto, const QString &nome, int modalResult = mrNone);
    // Enter in the box presses the button.
    static void ligaPesquisa(QLineEdit *caixa, QPushButton *botao);
    // The search row of the body: `rotulo` (when given), the edit and its "&Pesquisar" button
    // (btnPesquisar), which Enter in the edit presses.
    QPushButton *criaLinhaPesquisa(QLineEdit *caixa, QWidget *rotulo = nullptr);

    QLabel *lblTitulo = nullptr;

    void keyPressEvent(QKeyEvent *event) override;

private:
    QVBoxLayout *m_corpo = nullptr;
    QHBoxLayout *m_botoes = nullptr;
};
