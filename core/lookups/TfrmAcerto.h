#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/ui/TForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// Sets the month in which a budget registration (unit, programme, action or appropriation) is sent
// to the court: DT_INSERIR of its rows becomes the first day of the chosen reference month. The
// generators read that date to pick the period the registration goes in.
class TfrmAcerto : public TForm {
    Q_OBJECT

public:
    explicit TfrmAcerto(QWidget *parent = nullptr);

    // One group of the form: what it adjusts and its controls.
    enum Grupo { Unidade, Programa, Acao, Ficha };
    struct Controles {
        QGroupBox *grupo = nullptr;
        QLineEdit *codigo = nullptr;
        QComboBox *referencia = nullptr;
        QPushButton *executar = nullptr;
        QPushButton *pesquisar = nullptr;
    };
    const Controles &controles(Grupo g) const { return m_grupos[g]; }

    void Executar(Grupo g);
    void Pesquisar(Grupo g);
    // The hidden "Colocar todas as Zadiva na Referência".
    void ColocarTodasNaReferencia();

    vesko::data::TFDQuery qrSQL;
    QPushButton *btnVoltar = nullptr;
    QPushButton *btnColocarTodas = nullptr;

protected:
    void onShow() override;

private:
    // The first day of the month a combo names ("03.2025"); invalid when nothing is chosen.
    static QDate referencia(const QComboBox *combo);

    Controles m_grupos[4];
};
