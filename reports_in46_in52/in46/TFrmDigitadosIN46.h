#pragma once

#include "reports_in46_in52/in46/TDmDigitadosIN46.h"
#include "reports_in46_in52/in46/TFrmIN46.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace vesko::ui {
class DataSetGrid;
}

// The form of a typed IN 46/2017 demonstrative: the grid over the table (arrows move, Ctrl+Del
// deletes), "&Ok" saving it, and the family's buttons.
class TFrmDigitadoIN46 : public TFrmIN46 {
    Q_OBJECT

public:
    TFrmDigitadoIN46(const QString &titulo, QWidget *parent);

    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnOK = nullptr;

    // Save on Ok: the pending row confirmed, the whole table written, "Dados Salvos !", closed with OK.
    void btnOKClick();
    void BtnImprimirClick() override;

protected:
    virtual TDmDigitadoIN46 &digitado() = 0;
    // Binds the grid to the table with the titles given (field, title).
    void Liga(const QList<QPair<QString, QString>> &colunas);
};

template <class Dm> class TFrmDigitadoMembro : public TFrmDigitadoIN46 {
public:
    TFrmDigitadoMembro(const QString &titulo, QWidget *parent)
        : TFrmDigitadoIN46(titulo, parent), m_dm(std::make_unique<Dm>()) {}
    Dm &Dm_() { return *m_dm; }

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }
    TDmDigitadoIN46 &digitado() override { return *m_dm; }
    std::unique_ptr<Dm> m_dm;
};

class TFrmContratosAntecipacao : public TFrmDigitadoMembro<TDm_ContratosAntecipacao> {
public:
    explicit TFrmContratosAntecipacao(QWidget *parent = nullptr);
    // "Lei Nº", "de", "de": nothing reads or stores them.
    QLineEdit *edLei = nullptr, *edDe1 = nullptr, *edDe2 = nullptr;
};

class TFrmSaudeEstabel : public TFrmDigitadoMembro<TDm_SaudeEstabel> {
public:
    explicit TFrmSaudeEstabel(QWidget *parent = nullptr);
};

class TFrmDespesaPessoal : public TFrmDigitadoMembro<TDm_DespesaPessoal> {
public:
    explicit TFrmDespesaPessoal(QWidget *parent = nullptr);

protected:
    void onShow() override;
};
