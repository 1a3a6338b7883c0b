/*
 * Builds the fixed frame of a lookup dialog and gives derived forms the pieces to fill it. The
 * constructor stacks title, body and button panel; criaLinhaPesquisa and criaGrade then add to the
 * body and criaBotao to the panel, so the order of those calls is the order on screen. The grid
 * takes its confirm button as an argument, so a form creates that button first. Once the dialog
 * has closed, valorAtual reads the chosen row out of the dataset.
 */
#include "core/lookups/FormularioPesquisa.h"

#include "core/modules/TDM.h"
#include "platform/sys/Errors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>

FormularioPesquisa::FormularioPesquisa(QWidget *parent, const QString &caption, const QString &titulo)
    : TForm(parent) {
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *painelTitulo = new QFrame(this);
    painelTitulo->setObjectName(QStringLiteral("pnTitulo"));
    painelTitulo->setAutoFillBackground(true);
    auto *tituloLayout = new QHBoxLayout(painelTitulo);
    lblTitulo = new QLabel(titulo, painelTitulo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setBold(true);
    lblTitulo->setFont(f);
    tituloLayout->addWidget(lblTitulo);
    layout->addWidget(painelTitulo);

    m_corpo = new QVBoxLayout;
    m_corpo->setContentsMargins(6, 6, 6, 6);
    // Stretch 1 gives the body the extra height when the form grows; the title and button panels
    // have no stretch.
    layout->addLayout(m_corpo, 1);

    auto *painelBotoes = new QFrame(this);
    painelBotoes->setObjectName(QStringLiteral("pnBotoes"));
    m_botoes = new QHBoxLayout(painelBotoes);
    // Added before any button, the stretch pushes them all to the right.
    m_botoes->addStretch(1);
    layout->addWidget(painelBotoes);
    resize(560, 420);
}

// Throws while DM is null. The lookups call this in their initialiser lists, so they cannot be
// built before the main data module exists.
vesko::data::TFDConnection &FormularioPesquisa::conexao() {
    if (!DM)
        throw vesko::Error(QStringLiteral("O módulo de dados principal não foi criado."));
    return DM->Conexao;
}

QString FormularioPesquisa::valorAtual(const vesko::data::TDataSet &dataSet, const QString &campo) {
    if (!dataSet.Active() || dataSet.IsEmpty())
        return {};
    // A missing field and a blank value look the same to the caller.
    const vesko::data::TField *f = dataSet.FindField(campo);
    return f ? f->AsString() : QString();
}

vesko::ui::DataSetGrid *FormularioPesquisa::criaGrade(vesko::data::TDataSet &dataSet, const QString &nome,
                                                      QPushButton *confirma) {
    auto *grade = new vesko::ui::DataSetGrid(this);
    grade->setObjectName(nome);
    grade->setReadOnly(true);
    grade->setDataSet(&dataSet);
    grade->setConfirmButton(confirma);
    m_corpo->addWidget(grade, 1);
    return grade;
}

QPushButton *FormularioPesquisa::criaBotao(const QString &texto, const QString &nome, int modalResult) {
    auto *botao = new QPushButton(texto, this);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    m_botoes->addWidget(botao);
    // With mrNone nothing is connected here, and the form must handle clicked itself.
    if (modalResult != mrNone)
        connect(botao, &QPushButton::clicked, this, [this, modalResult] { setModalResult(modalResult); });
    return botao;
}

QPushButton *FormularioPesquisa::criaLinhaPesquisa(QLineEdit *caixa, QWidget *rotulo) {
    auto *linha = new QHBoxLayout;
    auto *botao = new QPushButton(QStringLiteral("&Pesquisar"), this);
    botao->setObjectName(QStringLiteral("btnPesquisar"));
    botao->setAutoDefault(false);
    if (rotulo)
        linha->addWidget(rotulo);
    linha->addWidget(caixa, 1);
    linha->addWidget(botao);
    m_corpo->addLayout(linha);
    ligaPesquisa(caixa, botao);
    return botao;
}

void FormularioPesquisa::ligaPesquisa(QLineEdit *caixa, QPushButton *botao) {
    // click() does nothing on a disabled button, so disabling the button stops Enter as well.
    connect(caixa, &QLineEdit::returnPressed, botao, &QPushButton::click);
}

void FormularioPesquisa::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !cancelButton()) {
        reject();
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}
