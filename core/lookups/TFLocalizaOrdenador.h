#pragma once

#include "core/lookups/FormularioPesquisa.h"

// Lookup of the expense authorisers (VESKO_ORDENADOR by name). After OK the caller reads CPF and
// NOME of cdsLocOrd's current row.
class TFLocalizaOrdenador : public FormularioPesquisa {
    Q_OBJECT

public:
    explicit TFLocalizaOrdenador(QWidget *parent = nullptr);
    ~TFLocalizaOrdenador() override;

    QString CPF() const { return valorAtual(cdsLocOrd, QStringLiteral("CPF")); }
    QString NOME() const { return valorAtual(cdsLocOrd, QStringLiteral("NOME")); }

    vesko::data::TFDQuery sqlLocOrd;
    vesko::data::TDataSetProvider dspLocOrd{QStringLiteral("dspLocOrd"), &sqlLocOrd};
    vesko::data::TClientDataSet cdsLocOrd{QStringLiteral("cdsLocOrd")};

    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    void onShow() override;
};
