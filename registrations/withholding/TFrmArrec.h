#pragma once

#include "platform/ui/TForm.h"

#include <memory>

class Cadeia;
class CaixaEntidade;
class QPushButton;
namespace vesko::ui {
class DataSetGrid;
}

// "Manutenção de Valores do ISS e IRRF": the value of an ISS or IRRF receipt without commitment that
// the court's SAE file carries (RECEIT.VAREC_TCE), never above what was collected.
class TFrmArrec : public TForm {
    Q_OBJECT

public:
    explicit TFrmArrec(QWidget *parent = nullptr);
    ~TFrmArrec() override;

    Cadeia &arrec() { return *m_arrec; }

    void btPesquisarClick();
    bool btnokClick();

    CaixaEntidade *caixa = nullptr;
    QPushButton *btPesquisar = nullptr;
    vesko::ui::DataSetGrid *DBGrid2 = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *BtnSair = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void voltaAoAjuste();

    std::unique_ptr<Cadeia> m_arrec;
};
