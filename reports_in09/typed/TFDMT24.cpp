/*
 * Runs the dialog that edits four typed tables, one tab and grid each, over a single TDm_DMT24.
 * Showing it opens the tables and binds the grids; Ok and print first finish the edits in the
 * grids and stop if one refuses. The free functions for the Ok button, the editable grid and the
 * save-and-close step also serve the other typed dialogs.
 */
#include "reports_in09/typed/TFDMT24.h"

#include "platform/ui/Application.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/DialogService.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

QPushButton *BotaoOk(TFDMT &dialogo, QPushButton *cancelar) {
    auto *ok = new QPushButton(QStringLiteral("&Ok"), &dialogo);
    ok->setObjectName(QStringLiteral("BtnOk"));
    // Keeps Enter, pressed while typing, from triggering the button as the dialog's default.
    ok->setAutoDefault(false);
    // Relies on the row of buttons being the last item of the dialog's main layout. Inserting at
    // the index of cancelar pushes that button to the right.
    QLayout *raiz = dialogo.layout();
    if (auto *botoes = qobject_cast<QBoxLayout *>(raiz->itemAt(raiz->count() - 1)->layout()))
        botoes->insertWidget(botoes->indexOf(cancelar), ok);
    return ok;
}

vesko::ui::DataSetGrid *GradeDigitada(QWidget *pai, const QString &nome) {
    auto *grade = new vesko::ui::DataSetGrid(pai);
    grade->setObjectName(nome);
    grade->setReadOnly(false);
    grade->setEditingKeys(true);
    return grade;
}

void GravaEFecha(TFDMT &dialogo, const std::function<void()> &grava) {
    grava();
    vesko::ui::showPlainMessage(QStringLiteral("Dados Salvos !"));
    dialogo.done(TForm::mrOk);
}

TFDMT24::TFDMT24(int tag, QWidget *parent)
    : TFDMT(QStringLiteral("   DMT 24 - Despesa Total do Poder Legislativo"), parent),
      m_dm(std::make_unique<TDm_DMT24>(tag)) {
    resize(760, 480);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (int q = 1; q <= 4; ++q) {
        auto *grade = GradeDigitada(PageControl1, QStringLiteral("DBGrid%1").arg(q));
        PageControl1->addTab(grade, QStringLiteral("Quadro%1").arg(q));
        Grades[size_t(q - 1)] = grade;
    }
    corpo()->addWidget(PageControl1, 1);
    auto *dicas = new QHBoxLayout;
    dicas->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    dicas->addWidget(new QLabel(QStringLiteral("Ctrl + DEL = Excluir"), this));
    dicas->addStretch();
    corpo()->addLayout(dicas);
    BtnOk = BotaoOk(*this, btncancelar);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
}

// The grids are child widgets, deleted by the base class after m_dm is gone, so they must let go
// of its datasets here.
TFDMT24::~TFDMT24() {
    for (vesko::ui::DataSetGrid *g : Grades)
        g->setDataSet(nullptr);
}

void TFDMT24::onShow() {
    try {
        m_dm->Abre();
    } catch (const vesko::Error &) {
        // Reported by the general handler; the unread quadros show no rows.
        vesko::ui::handleException(this, std::current_exception());
    }
    // Runs after a failed opening too, so every grid has its dataset and columns.
    for (int q = 1; q <= 4; ++q) {
        vesko::ui::DataSetGrid *g = Grades[size_t(q - 1)];
        g->setDataSet(&m_dm->Quadro(q).cdsDados);
        g->setColumns({{QStringLiteral("CAMPO"), QStringLiteral("CAMPO"), 480},
                       {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 140}});
    }
    PageControl1->setCurrentIndex(0);
}

bool TFDMT24::terminaEdicao() {
    bool aceito = true;
    // finishEditing stands first in the && so that it runs on each grid, even after another has
    // refused; the other way round, the first refusal would skip the rest.
    for (vesko::ui::DataSetGrid *g : Grades)
        aceito = g->finishEditing() && aceito;
    return aceito;
}

void TFDMT24::BtnOkClick() {
    if (!terminaEdicao())
        return; // the refused text waits in its cell for the user
    GravaEFecha(*this, [this] { m_dm->Grava(); });
}

void TFDMT24::BtnImprimirClick() {
    if (!terminaEdicao())
        return;
    m_dm->Imprime();
}
