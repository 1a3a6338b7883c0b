#pragma once

#include "platform/ui/TForm.h"

#include <memory>

class QPushButton;

namespace vesko::data {
class TClientDataSet;
class TDataSetProvider;
class TFDQuery;
} // namespace vesko::data
namespace vesko::ui {
class DataSetGrid;
class DBEdit;
} // namespace vesko::ui

// The expense authorisers (VESKO_ORDENADOR) that the court's files name from 2022 on, with their
// CPF, address and term of office; the budget-unit relationship picks them from here.
class TFrmOrdenador : public TForm {
    Q_OBJECT

public:
    explicit TFrmOrdenador(QWidget *parent = nullptr);
    ~TFrmOrdenador() override;

    vesko::data::TClientDataSet &cdsOrdenador() { return *m_cds; }

    void FormShow();
    void BtnIncluirClick();
    void BtnAlterarClick();
    // Answers true when the row was saved (or nothing was to be saved).
    bool BtnOkClick();
    void BtnCancelClick();
    void BtnExcluirClick();
    void btnImportarClick();

    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    vesko::ui::DBEdit *edCPF = nullptr, *edNome = nullptr, *edEndereco = nullptr, *edBairro = nullptr,
                      *edCidade = nullptr, *edUF = nullptr, *edFone = nullptr, *edEmail = nullptr,
                      *edCEP = nullptr, *edDtIni = nullptr, *edDtFim = nullptr;
    QPushButton *BtnIncluir = nullptr, *BtnAlterar = nullptr, *BtnExcluir = nullptr, *BtnOk = nullptr,
                *BtnCancel = nullptr, *BtnSair = nullptr, *btnImportar = nullptr;

protected:
    void onShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool verifica(vesko::ui::DBEdit *edit, bool ok, const QString &mensagem);
    // Applies the change log in a transaction; false (rolled back, message shown) on any refusal.
    bool grava(const QString &mensagemErro);

    std::unique_ptr<vesko::data::TFDQuery> m_sql;
    std::unique_ptr<vesko::data::TDataSetProvider> m_dsp;
    std::unique_ptr<vesko::data::TClientDataSet> m_cds;
};

void RegistraTFrmOrdenador();
