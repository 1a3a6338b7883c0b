#pragma once

#include "platform/ui/TForm.h"
#include "registrations/correlations/TDmDePara.h"

class QLineEdit;
class QPushButton;
namespace vesko::ui {
class DataSetGrid;
}

// The look-up of the court's natures of the kind, on the correlation screen's data module: the code
// typed narrows to the codes that begin with it, the description to those that contain it.
class TFrmBuscaNaturezaPCASP : public TForm {
    Q_OBJECT

public:
    TFrmBuscaNaturezaPCASP(TDmDePara &dm, TTipoDePara TipoPesquisa, QWidget *parent = nullptr);
    ~TFrmBuscaNaturezaPCASP() override;

    void FormShow();
    void Filtra();
    // The court code of the current row (CATEC or CODRE).
    QString codigo() const;

    TTipoDePara TipoPesquisa;
    QLineEdit *edCodigo = nullptr;
    QLineEdit *edDescricao = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *BtnSair = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    void onShow() override;

private:
    TDmDePara &m_dm;
};
