#pragma once

#include "platform/ui/TForm.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
namespace vesko::ui {
class ProgressBar;
}

// The two court tables of 2019 that the import writes, by the name chosen in `CbSelecao`.
struct TabelaNaturezaTCE {
    const char *opcao;   // "Natureza_Despesa_TCE_MA_2019"
    const char *arquivo; // "NATUREZA_DESPESA_TCE_MA_2019.XML"
    bool tipo;           // the revenue table carries TIPO (sheet column 3)
};
const TabelaNaturezaTCE *TabelaNaturezaPorOpcao(const QString &opcao);

// Reads the first sheet of the court's workbook and writes the chosen table as a dataset XML file in
// `pasta`: one row per sheet row from the first, up to the first row whose first cell is blank. The
// file is put in place only once every row was read, so a workbook that fails half-way leaves the
// previous file as it was. `aoLer` hears the total (count + 1) once, with linha 0, then each row read.
// Raises PlanilhaIlegivel for a workbook that cannot be read.
int GeraXmlNatureza(const QString &planilha, const TabelaNaturezaTCE &tabela, const QString &pasta,
                    const std::function<void(int linha, int total, const QString &status)> &aoLer = {});

// "Importador XLS para XML": the court's 2019 expense and revenue nature tables from their workbooks
// into the suite's shared tables folder, for the suite's other modules.
class TfrmImportaXLS : public TForm {
    Q_OBJECT

public:
    explicit TfrmImportaXLS(QWidget *parent = nullptr);

    void CbSelecaoExit();
    void BitAgisClick();
    void BitSairClick();
    void btnProcurarClick();
    static bool Empty(const QString &texto);

    QLineEdit *edCaminho = nullptr;
    QLineEdit *edSalvar = nullptr;
    QComboBox *CbSelecao = nullptr;
    vesko::ui::ProgressBar *ProgressBar1 = nullptr;
    QLabel *LabStatus = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QPushButton *btnProcurar = nullptr;
    QPushButton *BitAgis = nullptr;
    QPushButton *BitSair = nullptr;
};

void RegistraTfrmImportaXLS();
