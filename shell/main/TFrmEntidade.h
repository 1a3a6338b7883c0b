#pragma once

#include "platform/ui/TForm.h"

#include <QString>

#include <memory>

class QPushButton;

namespace vesko::data {
class TClientDataSet;
class TDataSetProvider;
class TFDQuery;
class DataSetModel;
} // namespace vesko::data
namespace vesko::ui {
class DataSetGrid;
}

// The entities of the database (TABEMPRESA) with their court codes, which the user completes here,
// and the entity chooser of the main window, the report hub and the report screens. The Tag tells
// the caller what was chosen, while the form still exists:
//   2  "&Confirmar": the current row of cdsEntidade (EMPRESA, NOME) is the entity;
//   3  "&Todos": all entities;
//   4  "Cancela&r" (or Esc): nothing.
// Confirming first saves the code edits in one transaction. "Salvo com sucesso!" is shown only when
// every changed row was saved; rows the database refused are reported by entity and the form stays
// open with them, so that no edit is lost without the user knowing.
class TFrmEntidade : public TForm {
    Q_OBJECT

public:
    explicit TFrmEntidade(QWidget *parent = nullptr);
    ~TFrmEntidade() override;

    enum Resultado { Confirmado = 2, Todos = 3, Cancelado = 4 };

    vesko::data::TClientDataSet &cdsEntidade() { return *m_cds; }

    void FormShow();
    void btnOKClick();
    void BitBtn1Click();
    void btncancelarClick();

    vesko::ui::DataSetGrid *DBGrid2 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *btncancelar = nullptr;

protected:
    void onShow() override;

private:
    void preparaCampos();

    std::unique_ptr<vesko::data::TFDQuery> m_sql;
    std::unique_ptr<vesko::data::TDataSetProvider> m_dsp;
    std::unique_ptr<vesko::data::TClientDataSet> m_cds;
    vesko::data::DataSetModel *m_model = nullptr; // the grid's
};

// Registers the chooser in the registry of forms as "TFrmEntidade": the opener shows it modally and
// answers its Tag and the current row's EMPRESA and NOME.
void RegistraTFrmEntidade();
