#pragma once

#include "platform/ui/TForm.h"
#include "registrations/correlations/TDmDePara.h"

#include <memory>

class QLabel;
class QMenu;
class QPushButton;
namespace vesko::ui {
class DataSetGrid;
}

// The correlation of the own expense or revenue natures with the court's codes (COD_TCE), typed
// through the court list's look-up (F2), found automatically, printed for conference, exported and
// imported as dataset XML files.
class TFrmNaturezaDePara : public TForm {
    Q_OBJECT

public:
    explicit TFrmNaturezaDePara(QWidget *parent = nullptr);
    ~TFrmNaturezaDePara() override;

    TTipoDePara TipoDePara = pDespesa;
    TDmDePara &dm() { return *DmDePara; }
    int ano() const { return m_ano; }

    void FormShow();
    // F2: the court list's look-up; answers whether a code was taken.
    bool BuscaCodigo();
    bool btnokClick();
    void BtnSairClick();
    void btnAutomaticoClick();
    void btnImpressaoClick();
    void ExportarCorrelacao();
    void ImportarCorrelacao();
    void LimparaCampoClick();
    void LimparTodosClick();
    // The colour of a court-code cell before 2021: pale yellow when blank-free and in the court's
    // list, red otherwise.
    QColor corCodigo(const QString &codigo);

    QLabel *pnlTitulo = nullptr;
    vesko::ui::DataSetGrid *DBGrid2 = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *BtnSair = nullptr;
    QPushButton *btnExportar = nullptr;
    QPushButton *btnImportar = nullptr;
    QPushButton *btnAutomatico = nullptr;
    QPushButton *btnImpressao = nullptr;
    QMenu *PopupMenu1 = nullptr;

protected:
    void onShow() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool gravaAoFechar();

    std::unique_ptr<TDmDePara> DmDePara;
    int m_ano = 0;
    bool m_fechando = false;
};
