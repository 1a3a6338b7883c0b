#pragma once

#include "platform/ui/TForm.h"
#include "registrations/correlations/TDmDePara.h"
#include "registrations/grids/SalvaComplemento.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TEvDateEdit;
namespace vesko::ui {
class DataSetGrid;
}

// The look-up of commitments and liquidations with their SAE numbers, on the screen's data module.
class TFrmPesquisaEmpLiq : public TForm {
    Q_OBJECT

public:
    explicit TFrmPesquisaEmpLiq(TDmDePara &dm, QWidget *parent = nullptr);
    ~TFrmPesquisaEmpLiq() override;

    void FormShow();
    void btPesquisarClick();

    QLineEdit *edEmpenho = nullptr;
    QLineEdit *edLiquidacao = nullptr;
    TEvDateEdit *edDataEmp = nullptr;
    TEvDateEdit *edDataLiq = nullptr;
    QCheckBox *chLiquidados = nullptr;
    QPushButton *btPesquisar = nullptr;
    vesko::ui::DataSetGrid *dbgEmpLiq = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *BtnSair = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    void onShow() override;

private:
    TDmDePara &m_dm;
};

// The SAE numbers of the commitment or liquidation of payable remainders that each transfer between
// a bank account and the cash account settles (EMP_TCE, LIQ_TCE), for the transfers of one entity
// and those between entities.
class TFrmCorrelacaoTransferencia : public TForm {
    Q_OBJECT

public:
    explicit TFrmCorrelacaoTransferencia(QWidget *parent = nullptr);
    ~TFrmCorrelacaoTransferencia() override;

    TDmDePara &dm() { return *DmDePara; }

    void FormShow();
    // F2 in a grid: the chosen row's numbers into the current transfer.
    bool BuscaEmpLiq(vesko::data::TClientDataSet &transferencias);
    // Both lists in one transaction; a refused row is listed and stays in its grid.
    bool btnokClick();

    QTabWidget *pgTransferencias = nullptr;
    vesko::ui::DataSetGrid *dbgTransferencias = nullptr;
    vesko::ui::DataSetGrid *dbgTransfentidade = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *BtnSair = nullptr;

protected:
    void onShow() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TDmDePara> DmDePara;
};

// The save of the correlation screens' lists: the save step of the complement grids with their own
// messages ("Salvo com sucesso!", and the heading of a failure).
bool SalvaCorrelacao(const std::vector<vesko::data::TClientDataSet *> &conjuntos, const DescreveLinha &descreve,
                     const QString &cabecalho);
// The lists of a correlation screen left unsaved, as the user chose after a refused save: the rows
// as typed go, the cell being typed included.
void DescartaCorrelacao(const std::vector<vesko::data::TClientDataSet *> &conjuntos);
