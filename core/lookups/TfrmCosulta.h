#pragma once

#include "core/lookups/FormularioPesquisa.h"

// A generic pick-one-row list. The caller sets filtro (the base query, program text) and campo (the
// searched field's expression with the connective that joins it to filtro, such as
// " where upper(CODLO)"). The search lists the rows whose field contains the typed text, upper-cased;
// the text is a bound value and matched literally (quotes, percent signs and underscores included).
class TfrmCosulta : public FormularioPesquisa {
    Q_OBJECT

public:
    explicit TfrmCosulta(QWidget *parent = nullptr);

    QString filtro;
    QString campo;

    QString valor(const QString &nome) const { return valorAtual(cds, nome); }

    vesko::data::TFDQuery sql;
    vesko::data::TDataSetProvider dsp{QStringLiteral("dsp"), &sql};
    vesko::data::TClientDataSet cds{QStringLiteral("cds")};

    QLineEdit *ED = nullptr;
    QPushButton *spBuscar = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnVoltar = nullptr;

    void spBuscarClick();

    // Column widths: each title's width plus one "A", then the room left shared out in proportion to
    // the fields' sizes (equally when every size is 0); the grid is then centred in the form.
    static void DimensionarGrid(vesko::ui::DataSetGrid *grid, QWidget *form);

protected:
    void onShow() override;
    void resizeEvent(QResizeEvent *event) override;
};
