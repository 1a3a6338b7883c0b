#pragma once

#include "platform/ui/TForm.h"
#include "registrations/correlations/TDmDePara.h"

#include <memory>

class QLineEdit;
class QPushButton;
namespace vesko::ui {
class DataSetGrid;
}

// "Configuração da numeração dos empenhos de Restos à pagar": the number each commitment of payable
// remainders is sent under (DESPES.COD_TCE), typed or filled from a mask.
class TFrmDeParaRP : public TForm {
    Q_OBJECT

public:
    explicit TFrmDeParaRP(QWidget *parent = nullptr);
    ~TFrmDeParaRP() override;

    TDmDePara &dm() { return *DmDePara; }

    void FormShow();
    void btnAutomaticoClick();
    bool btnokClick();

    QLineEdit *edMascara = nullptr;
    QLineEdit *edPrefixo = nullptr;
    QPushButton *btnAutomatico = nullptr;
    vesko::ui::DataSetGrid *dbgRP = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *BtnSair = nullptr;

protected:
    void onShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<TDmDePara> DmDePara;
};
