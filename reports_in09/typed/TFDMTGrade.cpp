/*
 * A shared dialog for demonstratives whose data module decides, on showing, between database rows
 * and a typed table. With database rows it shrinks to a print dialog; otherwise it is a grid
 * editor with Ok. The classes at the end supply only title, module and editor size, and TFDMT06
 * also takes a date.
 */
#include "reports_in09/typed/TFDMTGrade.h"

#include "platform/ui/DataSetGrid.h"
#include "platform/ui/DialogService.h"
#include "reports_in09/typed/TFDMT24.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

TFDMTGrade::TFDMTGrade(const QString &titulo, std::unique_ptr<TDmDemonstrativoGrade> dm, QSize tamanhoEditor,
                       QWidget *parent)
    : TFDMT(titulo, parent), m_dm(std::move(dm)), m_tamanhoEditor(tamanhoEditor) {
    DBGrid1 = GradeDigitada(this, QStringLiteral("DBGrid1"));
    corpo()->addWidget(DBGrid1, 1);
    auto *dicas = new QHBoxLayout;
    Label6 = new QLabel(QStringLiteral("Setas de Direção = Navegação"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label7 = new QLabel(QStringLiteral("Ctrl + DEL = Excluir"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    dicas->addWidget(Label6);
    dicas->addWidget(Label7);
    dicas->addStretch();
    corpo()->addLayout(dicas);
    btnOK = BotaoOk(*this, btncancelar);
    // BotaoOk names the button BtnOk; this dialog's name for it replaces that.
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

TFDMTGrade::~TFDMTGrade() {
    // Detached while m_dm still lives, since the grid is deleted after it.
    DBGrid1->setDataSet(nullptr);
}

void TFDMTGrade::onShow() {
    // Must come first: its answer, true for database rows, settles the columns, the visible
    // controls and the size below.
    const bool banco = m_dm->_Show(inicio());
    DBGrid1->setDataSet(m_dm->dsDados());
    if (!banco)
        DBGrid1->setColumns(m_dm->membroGrade().grade);
    // Database rows make it a small print dialog; the typed table an editor.
    for (QWidget *w : {static_cast<QWidget *>(DBGrid1), static_cast<QWidget *>(btnOK),
                       static_cast<QWidget *>(Label6), static_cast<QWidget *>(Label7)})
        w->setVisible(!banco);
    if (banco)
        resize(280, 100);
    else
        resize(m_tamanhoEditor);
}

void TFDMTGrade::btnOKClick() {
    if (!DBGrid1->finishEditing())
        return; // the refused text waits in its cell for the user
    // Ok is hidden for database rows, so this saves only the typed table.
    GravaEFecha(*this, [this] { m_dm->cdsDadosXML.Grava(); });
}

void TFDMTGrade::BtnImprimirClick() {
    // The grid is bound even while hidden, so this check runs in both forms.
    if (!DBGrid1->finishEditing())
        return; // the refused text waits in its cell for the user
    m_dm->Imprime();
}

void TFDMTGrade::RestaurarLayoutPadro1Click() {
    m_dm->RestaurarLayout();
}

TFDMT05::TFDMT05(QWidget *parent)
    : TFDMTGrade(QStringLiteral("   DMT 5"), std::make_unique<TDm_DMT5>(), {950, 530}, parent) {}

TFDMT06::TFDMT06(QWidget *parent)
    : TFDMTGrade(QStringLiteral("   DMT 6"), std::make_unique<TDm_DMT6>(), {1065, 530}, parent) {}

// Keeps only the DtIni entry of the map.
void TFDMT06::DefineCampos(const QVariantMap &campos) {
    DtIni = CampoData(campos, QStringLiteral("DtIni"));
}

TFDMT07::TFDMT07(QWidget *parent)
    : TFDMTGrade(QStringLiteral("   DMT 7"), std::make_unique<TDm_DMT7>(), {950, 530}, parent) {}
