/*
 * Shows one screen for the four budget tables and hands the generation of the chosen one to a
 * TDM_UBO module. The user picks one entity or all together; the entity comes either from the
 * TFrmEntidade picker or from a code typed in the edit. On generating, the typed code is checked
 * against the database and copied into the module, which then reads its filter from there. The
 * period is not asked here: the caller sets it on the form before showing it.
 */
#include "reports_in46_in52/in52/budget/TFrmBO.h"

#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/ui/Application.h"
#include "reports_in09/common/GrupoOpcoes.h"
#include "reports_in46_in52/in52/budget/TDM_UBO.h"
#include "reports_in46_in52/in52/typed/CaixaEntidade.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each case picks the module subclass that fixes the table; the null return is reached only by a
// value outside the four enumerators.
std::unique_ptr<TDM_UBO> moduloDo(QuadroBO quadro) {
    vesko::data::TFDConnection &conexao = DM->Conexao;
    switch (quadro) {
    case QuadroBO::BO01:
        return std::make_unique<TDM_UBO01>(conexao);
    case QuadroBO::BO02:
        return std::make_unique<TDM_UBO02>(conexao);
    case QuadroBO::BO03:
        return std::make_unique<TDM_UBO03>(conexao);
    case QuadroBO::BO04:
        return std::make_unique<TDM_UBO04>(conexao);
    }
    return nullptr;
}

} // namespace

// The widgets are built before the module, so no handler may run until FormCreate has filled m_dm,
// which the entity handlers and the printing dereference.
TFrmBO::TFrmBO(QuadroBO quadro, QWidget *parent) : TForm(parent), m_item(ItemDoQuadro(quadro)) {
    setObjectName(m_item.classe);
    montaTela();
    FormCreate();
}

TFrmBO::~TFrmBO() = default;

void TFrmBO::montaTela() {
    setWindowTitle(m_item.titulo);
    auto *layout = new QVBoxLayout(this);
    lblTitulo = vesko::ui::titleLabel(m_item.titulo, this);
    layout->addWidget(lblTitulo);

    const CaixaEntidade caixa(QStringLiteral("Entidade   "), QStringLiteral("Entidade"), 0, this, layout);
    REntidade = caixa.REntidade;
    GroupBox6 = caixa.GroupBox6;
    lblEntidade = caixa.lblEntidade;
    edEntidade = caixa.edEntidade;
    btnEntidade1 = caixa.btnEntidade1;
    caixa.liga(this, [this](int i) { REntidadeClick(i); }, [this] { btnEntidade1Click(); });

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnImprimir = new QPushButton(QStringLiteral("Gerar Arquivo"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    btncancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    for (QPushButton *b : {BtnImprimir, btncancelar}) {
        // In a Qt dialog an auto-default button can be pressed by Enter, so typing a code and
        // pressing Enter would otherwise start the generation.
        b->setAutoDefault(false);
        rodape->addWidget(b);
    }
    layout->addLayout(rodape);
    setCancelButton(btncancelar);
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { btncancelarClick(); });
    resize(640, 200);
}

void TFrmBO::FormCreate() {
    m_dm = moduloDo(m_item.quadro);
}

void TFrmBO::REntidadeClick(int indice) {
    GroupBox6->setVisible(indice == 0);
}

void TFrmBO::btnEntidade1Click() {
    AplicaEntidade(vesko::forms::openResultForm(QStringLiteral("TFrmEntidade")));
}

// An unconfirmed choice leaves the screen and the module as they were. The code must also go into
// the edit, because entidadeDoEdit reads it again from there when generating.
void TFrmBO::AplicaEntidade(const vesko::forms::FormResult &resposta) {
    const std::optional<EntidadeEscolhida> escolhida = EntidadeConfirmada(resposta);
    if (!escolhida)
        return;
    lblEntidade->setText(escolhida->NOME + QStringLiteral("    "));
    edEntidade->setText(escolhida->EMPRESA);
    m_dm->CodEnt = escolhida->EMPRESA;
    m_dm->NomeEnt = escolhida->NOME;
}

// The edit's text decides, even after a pick. For example, " 12 " is looked up as "12", while an
// empty text, "abc" or an unregistered code gives no name: the user is warned and the module keeps
// its previous entity.
bool TFrmBO::entidadeDoEdit() {
    const QString codigo = edEntidade->text().trimmed();
    std::optional<QString> nome;
    if (!codigo.isEmpty())
        nome = m_dm->NomeDaEntidade(codigo);
    if (!nome) {
        Mensagem(m_item.mensagem, DialogType::Warning);
        edEntidade->setFocus();
        return false;
    }
    m_dm->CodEnt = codigo;
    m_dm->NomeEnt = *nome;
    lblEntidade->setText(*nome + QStringLiteral("    "));
    return true;
}

void TFrmBO::BtnImprimirClick() {
    const int opcao = REntidade->ItemIndex();
    vesko::ui::runHandled(this, [this, opcao] {
        if (opcao == 0 && !entidadeDoEdit())
            return;
        // Option 1 arrives here without any entity check, since the module then applies no entity
        // filter. The dates matter beyond the period: with dtIni in 2024, the remainders' tables
        // compare commitments with the year 2023.
        m_dm->Imprimir(dtIni, dtfim, opcao);
    });
}

void TFrmBO::btncancelarClick() {
    setModalResult(mrCancel);
    close();
}

TFrmBO01::TFrmBO01(QWidget *p) : TFrmBO(QuadroBO::BO01, p) {}
TFrmBO02::TFrmBO02(QWidget *p) : TFrmBO(QuadroBO::BO02, p) {}
TFrmBO03::TFrmBO03(QWidget *p) : TFrmBO(QuadroBO::BO03, p) {}
TFrmBO04::TFrmBO04(QWidget *p) : TFrmBO(QuadroBO::BO04, p) {}

namespace {

// The hub copies its period into the screen, shows it modally and frees it once closed.
template <class Formulario> void registra() {
    // The key is the class name from Qt's meta-object, so each screen class needs its own
    // Q_OBJECT; without it the inherited name would be registered instead.
    vesko::forms::registerForm(QString::fromLatin1(Formulario::staticMetaObject.className()),
                               [](const QVariantMap &campos) {
                                   Formulario form(QApplication::activeWindow());
                                   form.dtIni = vesko::forms::fieldValue(campos, QStringLiteral("dtIni")).toDate();
                                   form.dtfim = vesko::forms::fieldValue(campos, QStringLiteral("dtfim")).toDate();
                                   return form.exec();
                               });
}

} // namespace

void RegistraBalancoOrcamentario() {
    registra<TFrmBO01>();
    registra<TFrmBO02>();
    registra<TFrmBO03>();
    registra<TFrmBO04>();
}
