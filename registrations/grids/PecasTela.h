#pragma once

#include "platform/ui/DataSetGrid.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TForm;

// The pieces the registration and correlation screens are built of, so that each reads the same.

QPushButton *NovoBotao(const QString &texto, const QString &nome, QWidget *pai);

// A row of buttons: `esquerda` at the left, `direita` at the right.
QHBoxLayout *LinhaBotoes(std::initializer_list<QWidget *> esquerda, std::initializer_list<QWidget *> direita);

// The look-ups' buttons: "&Confirmar" ends with OK (so do Enter and a double click on the grid),
// "Cancela&r" and "Sair (Esc)" with Cancel.
struct BotoesBusca {
    QPushButton *btnok;
    QPushButton *btnCancelar;
    QPushButton *BtnSair;
    QHBoxLayout *linha;
};
BotoesBusca MontaBotoesBusca(TForm &form, vesko::ui::DataSetGrid *grade);

// The correlation grids: the columns the user fills painted mint green, the selected cell as in the
// look-ups, the rest white.
vesko::ui::DataSetGrid::CellPainter PintaEditaveis(vesko::ui::DataSetGrid *grade, const QStringList &campos);

// The wait window over a long step (loading a list, the automatic correlation, an import): shown
// and painted when made, gone when it goes out of scope.
class Tfrmaguarde;
class Aguarde {
public:
    explicit Aguarde(const QString &texto);
    ~Aguarde();
    Aguarde(const Aguarde &) = delete;
    Aguarde &operator=(const Aguarde &) = delete;

private:
    Tfrmaguarde *m_janela;
};

// The read-only note that explains what a correlation is for.
QPlainTextEdit *NotaSomenteLeitura(const QString &texto, QWidget *pai);
