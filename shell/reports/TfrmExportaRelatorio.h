#pragma once

#include "platform/ui/TForm.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vesko::data {
class TClientDataSet;
class TDataSetProvider;
class TFDQuery;
} // namespace vesko::data
namespace vesko::ui {
class DataSetGrid;
}

// One planning list of the CSV export, shown in a grid and saved as <folder>/<ARQUIVO_DOC>.csv for
// the court's IEGM spreadsheet. The Tag chosen before showing picks the list: 0 the programmes with
// their indicators, 1 the actions with their targets. An existing file is never replaced.
class TfrmExportaRelatorio : public TForm {
    Q_OBJECT

public:
    explicit TfrmExportaRelatorio(QWidget *parent = nullptr);
    ~TfrmExportaRelatorio() override;

    QString ARQUIVO_DOC;

    QLabel *pnlTitulo = nullptr;
    QLineEdit *edCaminho = nullptr;
    QPushButton *btnCaminho = nullptr;
    QCheckBox *ckPonto = nullptr;
    vesko::ui::DataSetGrid *gridpesquisa = nullptr;
    QPushButton *btnExportar = nullptr;
    QPushButton *btnSair = nullptr;

    vesko::data::TClientDataSet &cdsLista() { return *m_cds; }

    void FormShow();
    void btnCaminhoClick();
    void edCaminhoExit();
    void btnExportarClick();
    void gridpesquisaTitleClick(const QString &campo);

protected:
    void onShow() override { FormShow(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<vesko::data::TFDQuery> m_sql;
    std::unique_ptr<vesko::data::TDataSetProvider> m_dsp;
    std::unique_ptr<vesko::data::TClientDataSet> m_cds;
};

// Registers "TfrmExportaRelatorio" (shown modally with the field "Tag") and the list of exports
// "TfrmGerarRelatorio" (a child window) in the registry of forms.
void RegistraExportacaoCSV();
