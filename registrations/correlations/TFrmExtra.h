#pragma once

#include "platform/ui/TForm.h"
#include "registrations/correlations/TDmDePara.h"

#include <memory>

class CaixaEntidade;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace vesko::ui {
class DataSetGrid;
}

// The look-up of commitments of payable remainders and of liquidations of personnel expense for a
// family-pay payment order.
class TFrmBuscaExtra : public TForm {
    Q_OBJECT

public:
    TFrmBuscaExtra(TDmDePara &dm, const QString &empresa, QWidget *parent = nullptr);
    ~TFrmBuscaExtra() override;

    void btPesquisarClick();
    bool empenho() const;
    // The SAE number of the chosen row: "NE…" for a commitment, "LQ…" for a liquidation.
    QString codigo() const;

    QLineEdit *edEmpenho = nullptr;
    QRadioButton *rbEmpenho = nullptr;
    QRadioButton *rbLiquidacao = nullptr;
    QPushButton *btPesquisar = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *BtnSair = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDmDePara &m_dm;
    QString m_empresa;
};

// "Correlação Salário Família/Maternidade": the SAE number of the commitment or liquidation that
// each family-pay or maternity-pay payment order relates to (ORDPAG.CODIGO_VESKO).
class TFrmExtra : public TForm {
    Q_OBJECT

public:
    explicit TFrmExtra(QWidget *parent = nullptr);
    ~TFrmExtra() override;

    TDmDePara &dm() { return *DmDePara; }

    void btPesquisarClick();
    bool BuscaCodigo();
    bool btnokClick();

    CaixaEntidade *caixa = nullptr;
    QPushButton *btPesquisar = nullptr;
    vesko::ui::DataSetGrid *DBGrid2 = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *BtnSair = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TDmDePara> DmDePara;
};
