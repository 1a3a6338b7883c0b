#pragma once

#include "core/lookups/FormularioPesquisa.h"

// Lookup of the entities (all of TABEMPRESA; the grid shows EMPRESA and NOME). It has no cancel: the
// caller takes EMPRESA and NOME of cdsEntidade's current row however the form was closed.
class TFrmPsqEntidade : public FormularioPesquisa {
    Q_OBJECT

public:
    explicit TFrmPsqEntidade(QWidget *parent = nullptr);

    QString EMPRESA() const { return valorAtual(cdsEntidade, QStringLiteral("EMPRESA")); }
    QString NOME() const { return valorAtual(cdsEntidade, QStringLiteral("NOME")); }

    vesko::data::TFDQuery sqlEntidade;
    vesko::data::TDataSetProvider dspEntidade{QStringLiteral("dspEntidade"), &sqlEntidade};
    vesko::data::TClientDataSet cdsEntidade{QStringLiteral("cdsEntidade")};

    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnOK = nullptr;

protected:
    void onShow() override;
};
