#pragma once

#include "reports_in09/common/TFrmAnexoMensal.h"
#include "reports_in09/monthly/TDM_Anexo_I.h"

#include <memory>

class QLineEdit;
namespace vesko::ui {
class MaskedEdit;
}

// "   Anexo I": the letter's number, its date (today's when the dialog shows) and the president's
// name. The dialog stays open after printing, so the user may correct and print again.
class TFrmAnexo_I : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_I(QWidget *parent = nullptr);
    ~TFrmAnexo_I() override;

    QString Mes;
    QLineEdit *EdNumOficio = nullptr;
    vesko::ui::MaskedEdit *EdData = nullptr;
    QLineEdit *EdNome = nullptr;

    void DefineCampos(const QVariantMap &campos) override;
    void FormShow();
    void BtnImprimirClick() override;
    void RestaurarLayoutPadro1Click() override;

protected:
    void onShow() override { FormShow(); }
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDM_Anexo_I> m_dm;
};
