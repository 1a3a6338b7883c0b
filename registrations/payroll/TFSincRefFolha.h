#pragma once

#include "platform/ui/TForm.h"

#include <memory>

class Cadeia;
class CaixaEntidade;
class QCheckBox;
class QComboBox;
class QPushButton;
class TEvDateEdit;
namespace vesko::ui {
class DataSetGrid;
}

// The payroll expense the court's files ask the payroll reference of: commitments whose nature is one
// of these, as a WHERE condition on the commitment's CATEC (alias D).
QString CondicaoFolha();

// The commitments of payroll expense (DESPES with its allocation), of every entity.
QString SelectEmpenhosFolha();

// "Complemento de informações de Referência da Folha - para Liquidações": the payroll month
// (REFFOLHA, "MM/AAAA") and payroll identifier of each liquidation of payroll expense; only those two
// columns are written, the row found by its commitment, its number and the reference it had.
class TFSincRefFolhaLiq : public TForm {
    Q_OBJECT

public:
    explicit TFSincRefFolhaLiq(QWidget *parent = nullptr);
    ~TFSincRefFolhaLiq() override;

    Cadeia &liquidacao() { return *m_liquidacao; }

    void FormShow();
    void SaiEntidade();
    void btPesquisarClick();
    void chFiltroClick();
    bool btnOKClick();
    void btnImportarClick();

    CaixaEntidade *caixa = nullptr;
    QComboBox *cbUO = nullptr;
    TEvDateEdit *edDe = nullptr;
    TEvDateEdit *edAte = nullptr;
    QPushButton *btPesquisar = nullptr;
    QCheckBox *chFiltro = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnVoltar = nullptr;
    QPushButton *btnImportar = nullptr;

protected:
    void onShow() override;

private:
    std::unique_ptr<Cadeia> m_liquidacao;
    std::unique_ptr<Cadeia> m_empenho;
};

// "Complemento de informações de Referência da Folha - para Empenhos": the same references on the
// payroll commitments.
class TFSincRefFolha : public TForm {
    Q_OBJECT

public:
    explicit TFSincRefFolha(QWidget *parent = nullptr);
    ~TFSincRefFolha() override;

    Cadeia &empenho() { return *m_empenho; }

    void FormShow();
    void btPesquisarClick();
    void chFiltroClick();
    bool btnOKClick();

    CaixaEntidade *caixa = nullptr;
    QPushButton *btPesquisar = nullptr;
    QCheckBox *chFiltro = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnVoltar = nullptr;

protected:
    void onShow() override;

private:
    std::unique_ptr<Cadeia> m_empenho;
};
