#pragma once

#include "core/lookups/FormularioPesquisa.h"

// Lookup of the entity groups (TABEMPGRUPO, in GRUPO order). After OK the caller reads grupo() and
// descricao() of the current row of cdsLocGrupo. "&Novo" reopens the list and confirms, so the
// first group comes back.
class TFLocalizaEmpGrupo : public FormularioPesquisa {
    Q_OBJECT

public:
    explicit TFLocalizaEmpGrupo(QWidget *parent = nullptr);
    ~TFLocalizaEmpGrupo() override;

    QString grupo() const { return valorAtual(cdsLocGrupo, QStringLiteral("GRUPO")); }
    QString descricao() const { return valorAtual(cdsLocGrupo, QStringLiteral("DESCRICAO")); }

    vesko::data::TFDQuery sqlLocGrupo;
    vesko::data::TDataSetProvider dspLocGrupo{QStringLiteral("dspLocGrupo"), &sqlLocGrupo};
    vesko::data::TClientDataSet cdsLocGrupo{QStringLiteral("cdsLocGrupo")};

    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnNovo = nullptr;

protected:
    void onShow() override;

private:
    void btnNovoClick();
};
