#pragma once

#include "core/lookups/FormularioPesquisa.h"

#include <QHash>
#include <QRadioButton>

class QStatusBar;

namespace vesko::ui {
class MaskedEdit;
}

// Lookup of the budget units that the year's records use: units of the budget's allocations, the
// previous-year units of commitments and of the remainders payable at 1 January, and the court unit
// of every entity; distinct, in unit order. The search restricts the first three by the unit's name
// (option 2 starts with the first word, option 3 every word anywhere) or by its court code (option
// 1, the code exactly as typed). After OK the caller reads UNIDADE and NOME of cdsUnidade.
class TFrmPesqUnidadeOrc : public FormularioPesquisa {
    Q_OBJECT

public:
    explicit TFrmPesqUnidadeOrc(QWidget *parent = nullptr);

    QString UNIDADE() const { return valorAtual(cdsUnidade, QStringLiteral("UNIDADE")); }
    QString NOME() const { return valorAtual(cdsUnidade, QStringLiteral("NOME")); }

    vesko::data::TFDQuery sqlUnidade;
    vesko::data::TDataSetProvider dspUnidade{QStringLiteral("dspUnidade"), &sqlUnidade};
    vesko::data::TClientDataSet cdsUnidade{QStringLiteral("cdsUnidade")};

    vesko::ui::MaskedEdit *edPesquisa = nullptr;
    QRadioButton *rbCodigo = nullptr;
    QRadioButton *rbComecaCom = nullptr;
    QRadioButton *rbContem = nullptr;
    QPushButton *btnPesquisar = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QPushButton *btnPrimeiro = nullptr;
    QPushButton *btnAnterior = nullptr;
    QPushButton *btnProximo = nullptr;
    QPushButton *btnUltimo = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnVoltar = nullptr;

    void btnPesquisarClick();

protected:
    void onShow() override;

private:
    QString anoExercicio();
    void mostraPosicao();
};
