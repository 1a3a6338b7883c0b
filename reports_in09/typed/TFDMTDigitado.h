#pragma once

#include "reports_in09/demonstratives/TFDMT.h"
#include "reports_in09/typed/TDm_DMTDigitado.h"

#include <memory>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
namespace vesko::ui {
class DataSetGrid;
}

// The dialog of a typed demonstrative (XI to XXIII): the member's table in an editable grid with the
// hints and footnotes under it, the header boxes of the members that print them, and "&Ok", which
// saves the whole table, says "Dados Salvos !" and closes. A failed save leaves the dialog open with
// every edit, so the user can try again; a table whose file could not be read is never saved over.
class TFDMTDigitado : public TFDMT {
    Q_OBJECT

public:
    explicit TFDMTDigitado(const MembroDigitado &membro, QWidget *parent = nullptr);
    ~TFDMTDigitado() override;

    TDm_DMTDigitado &Dm_() { return *m_dm; }

    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *BtnOk = nullptr;
    QLineEdit *EdUn = nullptr, *EdEn = nullptr, *EdLei = nullptr, *Edde1 = nullptr, *Edde2 = nullptr;

    void BtnOkClick();
    void BtnImprimirClick() override;

protected:
    void onShow() override;
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    QLineEdit *caixa(const QString &nome, const QString &rotulo, QHBoxLayout *linha);

    std::unique_ptr<TDm_DMTDigitado> m_dm;
};
