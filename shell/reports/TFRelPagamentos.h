#pragma once

#include "platform/ui/TForm.h"

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TEvDateEdit;

namespace vesko::data {
class TFDQuery;
}

// The parameter dialog the two payment reports share: the entity (a code, looked up on leaving the
// box, or chosen in the entity chooser) and the payment period. "&Imprimir" refuses a missing entity
// or period with its message and puts the focus where it is missing; otherwise the report runs
// behind the small wait window.
class TFRelPagamentos : public TForm {
    Q_OBJECT

public:
    ~TFRelPagamentos() override;

    QLabel *pnlTitulo = nullptr;
    QLineEdit *edEntidade = nullptr; // digits only
    QPushButton *btnEntidade = nullptr;
    QLabel *lblNomeEntidade = nullptr;
    TEvDateEdit *dtInicial = nullptr;
    TEvDateEdit *dtFinal = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSair = nullptr;

    // Leaving the entity box.
    void edEntidadeExit();
    void btnEntidadeClick();
    void btnImprimirClick();

    // The dates as the data modules take them (dd/mm/yyyy; empty for an empty date).
    QString textoData(const TEvDateEdit *edit) const;

protected:
    TFRelPagamentos(const QString &objectName, const QString &titulo, QWidget *parent);
    // The form's own boxes go here, below the period.
    QVBoxLayout *corpo() const { return m_corpo; }
    // Runs the report with the checked parameters.
    virtual void imprime() = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<vesko::data::TFDQuery> Qr; // on the main connection, for the entity look-up

private:
    QVBoxLayout *m_corpo = nullptr;
};

// A digits-only single-line box of these forms.
QLineEdit *CaixaNumerica(const QString &objectName, QWidget *parent);
