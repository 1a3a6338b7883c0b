#pragma once

#include "platform/data/Value.h"
#include "platform/ui/TForm.h"

#include <QDate>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vesko::data {
class TClientDataSet;
class TDataSetProvider;
class TFDQuery;
class TField;
} // namespace vesko::data
namespace vesko::ui {
class DataSetGrid;
}

// Ties each budget unit (TABUNIDADE) to the people the court's files name for it: the expense
// authoriser ("CPF Ordenador") and, before 2023, the attester, with lists of dated periods for
// substitutes. The SINC generators read what is kept here.
class TFSAEEntidade : public TForm {
    Q_OBJECT

public:
    explicit TFSAEEntidade(QWidget *parent = nullptr);
    ~TFSAEEntidade() override;

    vesko::data::TClientDataSet &cdsEntidade() { return *m_cdsEntidade; }
    vesko::data::TClientDataSet &cdsAtestador() { return *m_cdsAtestador; }
    vesko::data::TClientDataSet &cdsLiquidante() { return *m_cdsLiquidante; }
    int exercicio() const { return m_exercicio; }

    void FormShow();
    void CkOpcaoClick();
    // "&Salvar": the unit grid and the authoriser list in one transaction.
    bool btnOKClick();
    void btnImportarClick();
    // F2 in the unit grid and in the authoriser list: the authorisers' lookup.
    void LocalizaOrdenadorUnidade();
    void LocalizaOrdenadorPeriodo();

    // Whether a period of a unit's kind ("ATESTADOR" or "LIQUIDANTE") overlaps a saved one of the
    // current unit; the saved row of the period's key (PK_ of its table) is not compared with itself.
    bool ValidaPeriodo(const QString &tipo, const vesko::data::Value &chave, const QDate &inicio, const QDate &fim);
    // Whether a period lies inside the authoriser's own term (an authoriser not registered passes).
    bool Valida(const QString &cpf, const QDate &inicio, const QDate &fim);

    vesko::ui::DataSetGrid *DBGrid1 = nullptr; // units
    vesko::ui::DataSetGrid *DBGrid2 = nullptr; // attester periods
    vesko::ui::DataSetGrid *DBGrid3 = nullptr; // authoriser periods
    QLabel *lblAtestador = nullptr;
    QCheckBox *CkOpcao = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnImportar = nullptr;
    QPushButton *btncancelar = nullptr;

protected:
    void onShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void recarregaPeriodos();
    void validaLinha(vesko::data::TClientDataSet &cds, vesko::ui::DataSetGrid *grid, const QString &tipo);
    bool trocaDeUnidade();
    void apagaPeriodo(vesko::data::TClientDataSet &cds, bool pergunta);
    // OnValidate of a period's CPF: an invalid number is said and refused.
    void verificaCPF(vesko::ui::DataSetGrid *grid, const vesko::data::TField &campo);
    void avancaColuna(vesko::ui::DataSetGrid *grid);

    std::unique_ptr<vesko::data::TFDQuery> m_sqlEntidade, m_sqlAtestador, m_sqlLiquidante;
    std::unique_ptr<vesko::data::TDataSetProvider> m_dspEntidade, m_dspAtestador, m_dspLiquidante;
    std::unique_ptr<vesko::data::TClientDataSet> m_cdsEntidade, m_cdsAtestador, m_cdsLiquidante;
    int m_exercicio = 0;
    bool m_salvando = false;
    bool m_importando = false;
    bool m_recarregando = false;
    bool m_cpfRecusado = false; // a refused CPF's message is waiting to be shown or is up
};

void RegistraTFSAEEntidade();
