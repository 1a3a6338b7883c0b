/*
 * Builds the dialogs that print the monthly annexes XII to XVI, XVIII and XIX. Each constructor
 * creates the one report module its dialog owns; a click on print copies the option controls,
 * where there are such, into the module's fields and then calls its print method with the values
 * held in `campos`. DefineCampos therefore has to run before the first click. The modules outlive
 * a printing, so an option field keeps its last value until a click overwrites it.
 */
#include "reports_in09/monthly/financial/TFrmAnexosFinanceiros.h"

#include "reports_in09/common/GrupoOpcoes.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// After a printing the dialog's cancel button closes it: "&Fechar".
void fechar(TFrmAnexoMensal &d) {
    d.btncancelar->setText(QStringLiteral("&Fechar"));
    // With the focus on the closing button, the keyboard closes the dialog rather than starting
    // the printing again.
    d.btncancelar->setFocus();
}

// Shared by annexes XIII and XIV. The order of the captions is part of the contract: the chosen
// index goes unchanged into `modo`, where 0 is "Só Inscrição" and 1 is "Inscrição e Baixa", so
// swapping the captions would swap the calculations.
GrupoOpcoes *processar(const QString &nome, QWidget *parent) {
    return new GrupoOpcoes(nome, QStringLiteral(" Processar: "),
                           {QStringLiteral("Só Inscrição"), QStringLiteral("Inscrição e Baixa")}, 1, 2, parent);
}

} // namespace

TFrmAnexo_XII::TFrmAnexo_XII(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo XII"), parent), _DM_ANEXO_XII(std::make_unique<TDM_ANEXO_XII>()) {}
TFrmAnexo_XII::~TFrmAnexo_XII() = default;

// Nothing to choose here, so the stored fields go straight to the module; the cancel button keeps
// its caption afterwards, unlike in XIII, XIV and XV.
void TFrmAnexo_XII::BtnImprimirClick() {
    _DM_ANEXO_XII->Imprime(campos.dtIni, campos.dtFim, campos.vinc, campos.ving, campos.mes, campos.CodEnt,
                           campos.NomeEnt);
}

TFrmAnexo_XIII::TFrmAnexo_XIII(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo XIII"), parent),
      _DM_ANEXO_XIII(std::make_unique<TDM_ANEXO_XIII>()) {
    grpProcessar = processar(QStringLiteral("grpProcessar"), this);
    corpo()->addWidget(grpProcessar);
    // The object names differ in case from the members BtnImprimir and btncancelar. Qt's lookups
    // by object name are case-sensitive, so code that finds these buttons must use the names set
    // here.
    BtnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btncancelar->setObjectName(QStringLiteral("btnCancelar"));
}
TFrmAnexo_XIII::~TFrmAnexo_XIII() = default;

void TFrmAnexo_XIII::BtnImprimirClick() {
    // Set before the printing starts, because the module still holds the mode of the previous
    // click.
    _DM_ANEXO_XIII->modo = grpProcessar->ItemIndex();
    // The public entry of XIII is Impressao; the Imprime it inherits from TDmExtraOrcamentario is
    // protected and can't be called from here.
    _DM_ANEXO_XIII->Impressao(campos.dtIni, campos.dtFim, campos.vinc, campos.ving, campos.mes, campos.CodEnt,
                              campos.NomeEnt);
    fechar(*this);
}

TFrmAnexo_XIV::TFrmAnexo_XIV(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo XIV"), parent), _DM_ANEXO_XIV(std::make_unique<TDM_ANEXO_XIV>()) {
    RadioGroup1 = processar(QStringLiteral("RadioGroup1"), this);
    corpo()->addWidget(RadioGroup1);
    BtnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btncancelar->setObjectName(QStringLiteral("btnCancelar"));
}
TFrmAnexo_XIV::~TFrmAnexo_XIV() = default;

void TFrmAnexo_XIV::BtnImprimirClick() {
    // Same order as in XIII: the mode first, then the printing that depends on it.
    _DM_ANEXO_XIV->modo = RadioGroup1->ItemIndex();
    _DM_ANEXO_XIV->Imprime(campos.dtIni, campos.dtFim, campos.vinc, campos.ving, campos.mes, campos.CodEnt,
                           campos.NomeEnt);
    fechar(*this);
}

TFrmAnexo_XV::TFrmAnexo_XV(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo XV"), parent), _DM_ANEXO_XV(std::make_unique<TDM_ANEXO_XV>()) {
    // The dialog opens with only the budget commitments ticked; the other two boxes start
    // unticked, as a new QCheckBox does. The dialog is their Qt parent and deletes them.
    CHECKORC = new QCheckBox(QStringLiteral("Orçamentários"), this);
    CHECKORC->setObjectName(QStringLiteral("CHECKORC"));
    CHECKORC->setChecked(true);
    CHECKEXTRA = new QCheckBox(QStringLiteral("Extra Orçamentários"), this);
    CHECKEXTRA->setObjectName(QStringLiteral("CHECKEXTRA"));
    CHECKRESTOS = new QCheckBox(QStringLiteral("Restos a Pagar"), this);
    CHECKRESTOS->setObjectName(QStringLiteral("CHECKRESTOS"));
    for (QCheckBox *c : {CHECKORC, CHECKEXTRA, CHECKRESTOS})
        corpo()->addWidget(c);
    // The index becomes the module's OP: 0 for the commitments with a balance to pay, 1 for those
    // with movement. A new choice belongs at the end, or the existing numbers change meaning.
    ListBox1 = new GrupoOpcoes(QStringLiteral("ListBox1"), QStringLiteral("Relatório contendo Empenhos"),
                               {QStringLiteral("Somente com Saldo à Pagar"), QStringLiteral("Todos com Movimentação")},
                               0, 1, this);
    corpo()->addWidget(ListBox1);
    BtnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btncancelar->setObjectName(QStringLiteral("btnCancelar"));
}
TFrmAnexo_XV::~TFrmAnexo_XV() = default;

void TFrmAnexo_XV::BtnImprimirClick() {
    // All four settings are copied on every click, so unticking a box between two printings takes
    // effect in the second.
    _DM_ANEXO_XV->OP = ListBox1->ItemIndex();
    _DM_ANEXO_XV->ORC = CHECKORC->isChecked();
    _DM_ANEXO_XV->EXTRA = CHECKEXTRA->isChecked();
    _DM_ANEXO_XV->RESTOS = CHECKRESTOS->isChecked();
    _DM_ANEXO_XV->Imprimir(campos.dtIni, campos.dtFim, campos.vinc, campos.ving, campos.mes, campos.CodEnt,
                           campos.NomeEnt);
    fechar(*this);
}

TFrmAnexo_XVI::TFrmAnexo_XVI(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo XVI"), parent), _DM_ANEXO_XVI(std::make_unique<TDM_Anexo_XVI>()) {}
TFrmAnexo_XVI::~TFrmAnexo_XVI() = default;

void TFrmAnexo_XVI::BtnImprimirClick() {
    _DM_ANEXO_XVI->Impressao(campos.dtIni, campos.dtFim, campos.vinc, campos.ving, campos.mes, campos.CodEnt,
                             campos.NomeEnt);
}

TFrmAnexo_XVIII::TFrmAnexo_XVIII(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo XVIII"), parent),
      _DM_ANEXO_XVIII(std::make_unique<TDM_ANEXO_XVIII>()) {
    // Both actions come from the base dialog and only their captions change here, so whatever they
    // are connected to stays connected.
    AlterarLayout1->setText(QStringLiteral("&Alterar Layout do Quadro de Detalhamento"));
    RestaurarLayoutPadro1->setText(QStringLiteral("&Restaurar Layout Padrão do Quadro de Detalhamento"));
    // The menu: both layout commands of the table, a separator, both of the term.
    for (QAction *a : PopupMenu1->actions())
        PopupMenu1->removeAction(a); // the menu keeps owning them
    // The menu is emptied and refilled to get a fixed order: the two commands that change a
    // layout, the separator, then the two that restore one. The emptying loop runs over the list
    // actions() returned by value, so removing entries does not disturb it.
    PopupMenu1->addAction(AlterarLayout1);
    // The menu creates and owns this action; the member only points to it.
    AlterarLayoutdoTermodeConfrenciadeSaldos1 =
        PopupMenu1->addAction(QStringLiteral("A&lterar Layout do Termo de Conferência de Saldos"));
    AlterarLayoutdoTermodeConfrenciadeSaldos1->setObjectName(QStringLiteral("AlterarLayoutdoTermodeConfrenciadeSaldos1"));
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(RestaurarLayoutPadro1);
    RestaurarLayoutPadrodoTermodeConfrenciadeSaldos1 =
        PopupMenu1->addAction(QStringLiteral("R&estaurar Layout Padrão do Termo de Conferência de Saldos"));
    RestaurarLayoutPadrodoTermodeConfrenciadeSaldos1->setObjectName(
        QStringLiteral("RestaurarLayoutPadrodoTermodeConfrenciadeSaldos1"));
    // The two added commands call the module's second pair of layout methods directly. The dialog
    // is the context of the connection, so Qt drops the connection when the dialog goes.
    connect(AlterarLayoutdoTermodeConfrenciadeSaldos1, &QAction::triggered, this,
            [this] { _DM_ANEXO_XVIII->AlterarLayout2(); });
    connect(RestaurarLayoutPadrodoTermodeConfrenciadeSaldos1, &QAction::triggered, this,
            [this] { _DM_ANEXO_XVIII->RestaurarLayout2(); });
}
TFrmAnexo_XVIII::~TFrmAnexo_XVIII() = default;

void TFrmAnexo_XVIII::BtnImprimirClick() {
    _DM_ANEXO_XVIII->Imprime(campos.dtIni, campos.dtFim, campos.vinc, campos.ving, campos.mes, campos.CodEnt,
                             campos.NomeEnt);
}

TFrmAnexo_XIX::TFrmAnexo_XIX(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo XIX"), parent), _DM_ANEXO_XIX(std::make_unique<TDM_ANEXO_XIX>()) {}
TFrmAnexo_XIX::~TFrmAnexo_XIX() = default;

void TFrmAnexo_XIX::BtnImprimirClick() {
    // The lower-case name matters: TDmRelatorioIN09 has an Imprime of its own, which takes the
    // month alone.
    _DM_ANEXO_XIX->imprime(campos.dtIni, campos.dtFim, campos.vinc, campos.ving, campos.mes, campos.CodEnt,
                           campos.NomeEnt);
}
