#pragma once

#include "platform/ui/TForm.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TDM_EvoRec52;
namespace vesko::ui {
class DataSetGrid;
}

// The screen of CAM01: the grid of the revenue evolution table with the years as column titles,
// "Carregar Dados", "Salvar" (saves and closes), the percentage and its button "Atribuir
// Percentual", "&Gerar Arquivo" (the file at ArquivoCSV, the screen stays open) and "Cancela&r"
// (closes without saving; Esc too).
class TFrmEvoRec52 : public TForm {
    Q_OBJECT

public:
    explicit TFrmEvoRec52(QWidget *parent = nullptr);
    ~TFrmEvoRec52() override;

    TDM_EvoRec52 &Dm() { return *m_dm; }

    void BtnCarregarClick();
    void btnOKClick();
    void RzBitBtn1Click();
    void BtnImprimirClick();

    QLabel *lblTitulo = nullptr;
    QPushButton *BtnCarregar = nullptr;
    QPushButton *btnOK = nullptr;
    QLineEdit *MaskEdit1 = nullptr;
    QPushButton *RzBitBtn1 = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancelar = nullptr;

protected:
    // The year titles of the amount columns, from AnoExercicio.
    void onShow() override;

private:
    void ligaGrade();

    std::unique_ptr<TDM_EvoRec52> m_dm;
    std::unique_ptr<QWidget> m_espera;
};
