/*
 * Lays out the base form of the monthly statements and routes its buttons and layout menu to the
 * report module that dm() gives. Beside the form stand the shared layout menu and the helpers that
 * read named form fields into typed values, which CamposMensais gathers in one step.
 */
#include "reports_in09/common/TFrmAnexoMensal.h"

#include "core/modules/FormRegistry.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAnexoMensal::TFrmAnexoMensal(const QString &titulo, QWidget *parent) : TForm(parent) {
    setWindowTitle(QStringLiteral("VID-UZ"));
    auto *root = new QVBoxLayout(this);
    PnTitulo = new QLabel(titulo, this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setAutoFillBackground(true);
    QFont f = PnTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    PnTitulo->setFont(f);
    PnTitulo->setMinimumHeight(32);
    root->addWidget(PnTitulo);
    // Left empty here but placed between the title and the buttons, so whatever is added to it
    // later appears there.
    m_corpo = new QVBoxLayout;
    root->addLayout(m_corpo);

    auto *botoes = new QHBoxLayout;
    btnLayout = new QPushButton(QStringLiteral("&Layout "), this);
    btnLayout->setObjectName(QStringLiteral("btnLayout"));
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    btncancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    for (QPushButton *b : {btnLayout, BtnImprimir, btncancelar}) {
        // Without this, a push button inside a dialog can become the default one and answer Enter.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    root->addLayout(botoes);
    setCancelButton(btncancelar);

    // Creates both actions through the reference parameters, so it has to run before they are
    // connected below.
    PopupMenu1 = MenuLayout(this, AlterarLayout1, RestaurarLayoutPadro1);

    connect(btnLayout, &QPushButton::clicked, this, [this] { btnLayoutClick(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { btncancelarClick(); });
    connect(AlterarLayout1, &QAction::triggered, this, [this] { AlterarLayout1Click(); });
    connect(RestaurarLayoutPadro1, &QAction::triggered, this, [this] { RestaurarLayoutPadro1Click(); });
}

TFrmAnexoMensal::~TFrmAnexoMensal() = default;

void TFrmAnexoMensal::btnLayoutClick() {
    // The menu opens at the button's lower left corner; popup needs screen coordinates and returns
    // without waiting for a choice.
    PopupMenu1->popup(btnLayout->mapToGlobal(QPoint(0, btnLayout->height())));
}

void TFrmAnexoMensal::AlterarLayout1Click() {
    dm().AlterarLayout();
}

void TFrmAnexoMensal::RestaurarLayoutPadro1Click() {
    dm().RestaurarLayout();
}

// The menu belongs to `dono` and the actions to the menu, so the caller deletes none of them; the
// two pointers hold only as long as the menu lives.
QMenu *MenuLayout(QWidget *dono, QAction *&alterar, QAction *&restaurar) {
    auto *menu = new QMenu(dono);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    alterar = menu->addAction(QStringLiteral("&Alterar Layout"));
    alterar->setObjectName(QStringLiteral("AlterarLayout1"));
    menu->addSeparator();
    restaurar = menu->addAction(QStringLiteral("&Restaurar Layout Padrão"));
    restaurar->setObjectName(QStringLiteral("RestaurarLayoutPadro1"));
    return menu;
}

QString CampoTexto(const QVariantMap &campos, const QString &nome) {
    return vesko::forms::fieldValue(campos, nome).toString();
}

QDate CampoData(const QVariantMap &campos, const QString &nome) {
    return vesko::forms::fieldValue(campos, nome).toDate();
}

// Overwrites every field listed here, so nothing of an earlier call remains in them. A value that
// cannot be converted gives an invalid date, an empty text or a Tag of 0 instead of an error.
void CamposMensais::Define(const QVariantMap &c) {
    dtIni = CampoData(c, QStringLiteral("dtIni"));
    dtFim = CampoData(c, QStringLiteral("dtFim"));
    vinc = CampoTexto(c, QStringLiteral("vinc"));
    ving = CampoTexto(c, QStringLiteral("ving"));
    mes = CampoTexto(c, QStringLiteral("mes"));
    CodEnt = CampoTexto(c, QStringLiteral("CodEnt"));
    NomeEnt = CampoTexto(c, QStringLiteral("NomeEnt"));
    Tag = vesko::forms::fieldValue(c, QStringLiteral("Tag")).toInt();
}
