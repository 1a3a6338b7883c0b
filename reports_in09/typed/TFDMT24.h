#pragma once

#include "reports_in09/demonstratives/TFDMT.h"
#include "reports_in09/typed/TDm_DMT24.h"

#include <array>
#include <functional>
#include <memory>

class QPushButton;
class QTabWidget;
namespace vesko::ui {
class DataSetGrid;
}

// The dialog of demonstratives XXIV and XXIV A: a tab per quadro, each with its grid of CAMPO and
// VALOR, and "&Ok", which writes the four tables together, says "Dados Salvos !" once and closes. The
// hub's Tag (0 or 1) chooses the variant for the life of the dialog.
class TFDMT24 : public TFDMT {
    Q_OBJECT

public:
    explicit TFDMT24(int tag, QWidget *parent = nullptr);
    ~TFDMT24() override;

    TDm_DMT24 &Dm_() { return *m_dm; }

    QTabWidget *PageControl1 = nullptr;
    std::array<vesko::ui::DataSetGrid *, 4> Grades{};
    QPushButton *BtnOk = nullptr;

    void BtnOkClick();
    void BtnImprimirClick() override;

protected:
    void onShow() override;
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    bool terminaEdicao();

    std::unique_ptr<TDm_DMT24> m_dm;
};

// "&Ok" beside the dialog's own buttons, before "Cancela&r".
QPushButton *BotaoOk(TFDMT &dialogo, QPushButton *cancelar);
// An editable grid over a typed table, with the typed tables' keys.
vesko::ui::DataSetGrid *GradeDigitada(QWidget *pai, const QString &nome);
// What "&Ok" does on a typed statement's dialog: `grava` writes, then "Dados Salvos !" and the dialog
// closes with OK. A write that raises leaves the dialog open with every edit, so the user can retry.
void GravaEFecha(TFDMT &dialogo, const std::function<void()> &grava);
