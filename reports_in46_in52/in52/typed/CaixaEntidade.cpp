/*
 * Builds the radio group and the entity box a screen puts in its layout, wires their clicks to the
 * screen's handlers and reads the answer of the entity chooser. The constructor only creates
 * widgets; a screen calls liga afterwards, and until then no click made here reaches a handler.
 * EntidadeConfirmada and the warning texts need no widgets.
 */
#include "reports_in46_in52/in52/typed/CaixaEntidade.h"

#include "platform/ui/TForm.h"
#include "reports_in09/common/GrupoOpcoes.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CaixaEntidade::CaixaEntidade(const QString &primeira, const QString &grupo, int escolhida, QWidget *topo,
                             QBoxLayout *layout) {
    auto *linha = new QHBoxLayout;
    REntidade = new GrupoOpcoes(QStringLiteral("REntidade"), QString(), {primeira, QStringLiteral("Consolidado")},
                                escolhida, 2, topo);
    linha->addWidget(REntidade);
    GroupBox6 = new QGroupBox(grupo, topo);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    auto *caixa = new QHBoxLayout(GroupBox6);
    edEntidade = new QLineEdit(GroupBox6);
    edEntidade->setObjectName(QStringLiteral("edEntidade"));
    btnEntidade1 = new QPushButton(QStringLiteral("..."), GroupBox6);
    btnEntidade1->setObjectName(QStringLiteral("btnEntidade1"));
    // In a QDialog push buttons are auto-default, so without this Enter in the edit could trigger
    // the look-up.
    btnEntidade1->setAutoDefault(false);
    lblEntidade = vesko::ui::namedLabel(QStringLiteral(". . . "), QStringLiteral("lblEntidade"), GroupBox6);
    caixa->addWidget(edEntidade);
    caixa->addWidget(btnEntidade1);
    caixa->addWidget(lblEntidade, 1);
    GroupBox6->setVisible(escolhida == 0);
    linha->addWidget(GroupBox6, 1);
    layout->addLayout(linha);
}

void CaixaEntidade::liga(QObject *tela, std::function<void(int)> aoEscolher, std::function<void()> aoBuscar) const {
    // The bound matches the two captions given to the group. Each lambda copies its own i, so the
    // second option calls aoEscolher(1).
    for (int i = 0; i < 2; ++i)
        QObject::connect(REntidade->item(i), &QRadioButton::clicked, tela, [aoEscolher, i] { aoEscolher(i); });
    QObject::connect(btnEntidade1, &QPushButton::clicked, tela, std::move(aoBuscar));
}

std::optional<EntidadeEscolhida> EntidadeConfirmada(const vesko::forms::FormResult &r) {
    const QString empresa = r.values.value(QStringLiteral("EMPRESA")).toString().trimmed();
    // Tag 2 with " 12 " yields EMPRESA "12"; Tag 2 with blanks only yields nullopt.
    if (r.tag != 2 || empresa.isEmpty())
        return std::nullopt;
    return EntidadeEscolhida{empresa, r.values.value(QStringLiteral("NOME")).toString().trimmed()};
}

QString MensagemEntidadeFiltrar() {
    return QStringLiteral("Escolhendo filtrar por entidade, é obrigatório informar o número da mesma!");
}

QString MensagemEntidadeOpcao() {
    return QStringLiteral("Escolhendo a opção por entidade, é obrigatório informar o número da mesma!");
}
