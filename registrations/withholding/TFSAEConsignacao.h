#pragma once

#include "platform/ui/TForm.h"

#include <memory>

class Cadeia;
class CaixaEntidade;
class QLabel;
class QPushButton;
namespace vesko::ui {
class DataSetGrid;
}

// The code under which the court's SAE file names a withholding balance of an earlier year
// (DESPES_RETENCAO_SALDO.CODIGO_TCE): "CONS", the commitment's year in two digits, the commitment's
// key in the year it was made (its number when that year's database does not hold it) in 8, the
// extra-budget allocation in 4 and the liquidation in 3 digits.
QString CodigoConsignacao(const QString &anoEmpenho, const QString &empenho, const QString &fichaExtra,
                          const QString &numLiq);

// "Complemento do Código de Consignação de Exercícios Anteriores".
class TFSAEConsignacao : public TForm {
    Q_OBJECT

public:
    explicit TFSAEConsignacao(QWidget *parent = nullptr);
    ~TFSAEConsignacao() override;

    Cadeia &consignacao() { return *m_consignacao; }

    void btPesquisarClick();
    bool btnOKClick();
    bool btnAtualizarClick();

    CaixaEntidade *caixa = nullptr;
    QPushButton *btPesquisar = nullptr;
    QLabel *lbAtualizar = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnFechar = nullptr;
    QPushButton *btnAtualizar = nullptr;

private:
    bool semEntidade();
    bool salva(bool mostraSucesso);

    std::unique_ptr<Cadeia> m_consignacao;
};
