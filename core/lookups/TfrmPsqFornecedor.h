#pragma once

#include "core/lookups/FormularioPesquisa.h"

// Lookup of the creditors (DESFOR). The search lists the creditors whose name contains the typed
// text, literally (the text is a bound value); an empty box lists them all. After OK the caller
// reads CODIF (and the other fields) of cdsFornecedor's current row.
class TfrmPsqFornecedor : public FormularioPesquisa {
    Q_OBJECT

public:
    explicit TfrmPsqFornecedor(QWidget *parent = nullptr);

    QString CODIF() const { return valorAtual(cdsFornecedor, QStringLiteral("CODIF")); }
    QString campo(const QString &nome) const { return valorAtual(cdsFornecedor, nome); }

    vesko::data::TFDQuery sqlFornecedor;
    vesko::data::TDataSetProvider dspFornecedor{QStringLiteral("dspFornecedor"), &sqlFornecedor};
    vesko::data::TClientDataSet cdsFornecedor{QStringLiteral("cdsFornecedor")};

    QLineEdit *edNome = nullptr;
    QPushButton *btnPesquisar = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;

    void btnPesquisarClick();

protected:
    void onShow() override;
};
