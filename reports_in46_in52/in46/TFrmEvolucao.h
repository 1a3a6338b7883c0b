#pragma once

#include "reports_in46_in52/in46/TDmEvolucao.h"
#include "reports_in46_in52/in46/TFrmIN46.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;
namespace vesko::ui {
class DataSetGrid;
struct GridColours;
}

// The evolution grids' colours: two light shades by record number, the current cell in a third.
vesko::ui::GridColours CoresEvolucao();
// The revenue grids: the colours above, the percentage column in money green, black text always.
void PintaGradeReceita(vesko::ui::DataSetGrid &grade);

// The evolution forms: the grid over the member's table, "Carregar Dados" and "Salvar" beside the
// family's buttons. Rows are painted in two light shades, the current cell in a third.
class TFrmEvolucao : public TFrmIN46 {
    Q_OBJECT

public:
    TFrmEvolucao(const QString &titulo, QWidget *parent);

    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *BtnCarregar = nullptr;
    QPushButton *btnOK = nullptr;

    virtual void BtnCarregarClick() = 0;
    // Confirms a pending row, writes the table, "Dados Salvos !" and closes with OK.
    void btnOKClick();

protected:
    // The grid's columns: field, title; every column read-only but those named.
    void Colunas(const QList<QPair<QString, QString>> &colunas, const QStringList &editaveis = {});
    QHBoxLayout *barra() const { return m_barra; }
    void onShow() override;
    virtual void TitulaAnos() = 0;
    virtual TDmEvolucao &evo() = 0;
    // Binds the grid to the table again (after it was loaded or rebuilt) with the columns' titles and
    // read-only flags.
    void LigaGrade();

    QList<QPair<QString, QString>> m_colunas; // field and title, in the grid's order

private:
    QHBoxLayout *m_barra = nullptr;
    QStringList m_editaveis;
};

class TFrmEvoRec : public TFrmEvolucao {
    Q_OBJECT

public:
    explicit TFrmEvoRec(QWidget *parent = nullptr);
    TDm_EvoRec &Dm_() { return *m_dm; }

    QLineEdit *edPercentual = nullptr;
    QPushButton *RzBitBtn1 = nullptr; // "Atribuir Percentual"

    void BtnCarregarClick() override;
    void BtnImprimirClick() override { m_dm->Imprime(); }
    void RzBitBtn1Click();

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }
    TDmEvolucao &evo() override { return *m_dm; }
    void TitulaAnos() override;

private:
    std::unique_ptr<TDm_EvoRec> m_dm;
};

class TFrmEvoDesp : public TFrmEvolucao {
    Q_OBJECT

public:
    explicit TFrmEvoDesp(QWidget *parent = nullptr);
    TDm_EvoDesp &Dm_() { return *m_dm; }

    void BtnCarregarClick() override;
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }
    TDmEvolucao &evo() override { return *m_dm; }
    void TitulaAnos() override;

private:
    std::unique_ptr<TDm_EvoDesp> m_dm;
};
