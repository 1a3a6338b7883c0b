#pragma once

#include "core/lookups/FormularioPesquisa.h"

// Lookup of the budget units (TABUNIDADE without the units whose CODLO begins with "9", in CODLO
// order). The treasury unit (COD_TESOURO set) is drawn in red. "&Ok" is the default button and
// there is no cancel: the caller reads cdsLocEmpresa's current row after OK.
class TFrmPesquisaEmpresa : public FormularioPesquisa {
    Q_OBJECT

public:
    explicit TFrmPesquisaEmpresa(QWidget *parent = nullptr);
    ~TFrmPesquisaEmpresa() override;

    QString CODLO() const { return valorAtual(cdsLocEmpresa, QStringLiteral("CODLO")); }
    QString NOME() const { return valorAtual(cdsLocEmpresa, QStringLiteral("NOME")); }
    QString CODAUDESP() const { return valorAtual(cdsLocEmpresa, QStringLiteral("CODAUDESP")); }

    vesko::data::TFDQuery sqlLocEmpresa;
    vesko::data::TDataSetProvider dspLocEmpresa{QStringLiteral("dspLocEmpresa"), &sqlLocEmpresa};
    vesko::data::TClientDataSet cdsLocEmpresa{QStringLiteral("cdsLocEmpresa")};

    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnOk = nullptr;

protected:
    void onShow() override;
};
