#pragma once

#include "core/modules/FormRegistry.h"

#include <QString>

#include <functional>
#include <optional>

class GrupoOpcoes;
class QBoxLayout;
class QGroupBox;
class QObject;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The choice between one entity (or budget unit) and "Consolidado" that the IN 52 items written for
// one entity or for all together show: the radio group `REntidade`, and the box `GroupBox6` with the
// code's edit `edEntidade`, the look-up button `btnEntidade1` and the chosen name `lblEntidade`
// (". . . " until something is chosen). The box starts visible only when the first option is chosen
// at start; the screen's option handler shows and hides it.
struct CaixaEntidade {
    // `primeira` is the first option's caption, `grupo` the box's; `escolhida` the option chosen at
    // start. The radio group and the box go side by side into `layout`.
    CaixaEntidade(const QString &primeira, const QString &grupo, int escolhida, QWidget *topo,
                  QBoxLayout *layout);

    // Connects a click on an option (its index) and on the look-up button to the screen's handlers.
    void liga(QObject *tela, std::function<void(int)> aoEscolher, std::function<void()> aoBuscar) const;

    GrupoOpcoes *REntidade = nullptr;
    QGroupBox *GroupBox6 = nullptr;
    QLabel *lblEntidade = nullptr;
    QLineEdit *edEntidade = nullptr;
    QPushButton *btnEntidade1 = nullptr;
};

// An entity as the chooser TFrmEntidade answers it: EMPRESA trimmed and NOME.
struct EntidadeEscolhida {
    QString EMPRESA;
    QString NOME;
};

// What the chooser's answer changes on a screen with an entity edit: only "&Confirmar" (Tag 2) with an
// entity on its current row chooses; "&Todos" and "Cancela&r" leave the entity the user had, so the
// code on screen and the one the file is filtered by never part.
std::optional<EntidadeEscolhida> EntidadeConfirmada(const vesko::forms::FormResult &resposta);

// The warnings when the entity option is chosen and the edit is blank (or names no entity): two
// wordings, as the items have always shown them.
QString MensagemEntidadeFiltrar(); // "Escolhendo filtrar por entidade, é obrigatório informar o número da mesma!"
QString MensagemEntidadeOpcao();   // "Escolhendo a opção por entidade, é obrigatório informar o número da mesma!"
