/*
 * Makes the buttons, button rows, cell colours, notes and wait window that several screens share.
 * MontaBotoesBusca is put together from NovoBotao and LinhaBotoes. The widgets belong to the Qt
 * parent they are given, whereas Aguarde owns its window and ties it to a scope.
 */
#include "registrations/grids/PecasTela.h"
#include "platform/ui/PaintNow.h"

#include "platform/ui/TForm.h"
#include "shell/main/Tfrmaguarde.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

QPushButton *NovoBotao(const QString &texto, const QString &nome, QWidget *pai) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// The row comes back without a parent, so the caller has to add it to a layout. The stretch takes
// the spare width and pushes `direita` to the edge even when `esquerda` is empty.
QHBoxLayout *LinhaBotoes(std::initializer_list<QWidget *> esquerda, std::initializer_list<QWidget *> direita) {
    auto *linha = new QHBoxLayout;
    for (QWidget *w : esquerda)
        linha->addWidget(w);
    linha->addStretch(1);
    for (QWidget *w : direita)
        linha->addWidget(w);
    return linha;
}

BotoesBusca MontaBotoesBusca(TForm &form, vesko::ui::DataSetGrid *grade) {
    BotoesBusca b;
    b.btnok = NovoBotao(QStringLiteral("&Confirmar"), QStringLiteral("btnok"), &form);
    b.btnCancelar = NovoBotao(QStringLiteral("Cancela&r"), QStringLiteral("btnCancelar"), &form);
    b.BtnSair = NovoBotao(QStringLiteral("Sair (Esc)"), QStringLiteral("BtnSair"), &form);
    grade->setConfirmButton(b.btnok);
    form.setCancelButton(b.BtnSair);
    // The lambdas hold the form by reference; naming it as the context object ends the connections
    // when the form is destroyed.
    QObject::connect(b.btnok, &QPushButton::clicked, &form, [&form] { form.setModalResult(TForm::mrOk); });
    QObject::connect(b.btnCancelar, &QPushButton::clicked, &form, [&form] { form.setModalResult(TForm::mrCancel); });
    QObject::connect(b.BtnSair, &QPushButton::clicked, &form, [&form] { form.setModalResult(TForm::mrCancel); });
    b.linha = LinhaBotoes({}, {b.btnok, b.btnCancelar, b.BtnSair});
    return b;
}

// Selection is tested first, so a selected editable cell loses its green. The name match is
// case-sensitive, and `grade` must outlive the painter that holds its pointer.
vesko::ui::DataSetGrid::CellPainter PintaEditaveis(vesko::ui::DataSetGrid *grade, const QStringList &campos) {
    return [grade, campos](const QModelIndex &i, bool selecionada) {
        if (selecionada)
            return vesko::ui::CellColours{vesko::ui::GridColours::lookup().selected, Qt::black};
        const bool editavel = campos.contains(grade->fieldNameAt(i.column()));
        return vesko::ui::CellColours{editavel ? QColor(192, 220, 192) : QColor(Qt::white), Qt::black};
    };
}

QPlainTextEdit *NotaSomenteLeitura(const QString &texto, QWidget *pai) {
    auto *n = new QPlainTextEdit(pai);
    n->setObjectName(QStringLiteral("Memo1"));
    n->setReadOnly(true);
    n->setPlainText(texto);
    n->setMaximumHeight(90);
    return n;
}

Aguarde::Aguarde(const QString &texto) : m_janela(new Tfrmaguarde) {
    m_janela->Label1->setText(texto);
    m_janela->show();
    // The long step that follows keeps the event loop from running, so show() alone could leave
    // the window unpainted.
    vesko::ui::paintNow(m_janela);
}

// Also runs when the long step throws, so the window does not stay behind.
Aguarde::~Aguarde() {
    delete m_janela;
}
