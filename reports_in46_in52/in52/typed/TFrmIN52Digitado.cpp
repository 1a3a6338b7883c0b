/*
 * Drives the grid screens of the typed items, which share one implementation and differ by the
 * member record each is built on. Saving, writing the file and importing first close the open
 * cell, then hand the work to the data module inside protegido, which catches errors. Changing the
 * table goes through carrega: it checks the code, offers to save changed rows and has the module
 * swap its table, and the module calls back ligaGrade so the grid follows. m_opcao keeps the last
 * accepted radio choice, to return to when a load is refused. The last function registers the
 * screens by class name.
 */
#include "reports_in46_in52/in52/typed/TFrmIN52Digitado.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/funcoes.h"
#include "platform/data/TClientDataSet.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/GridEditing.h"
#include "reports_in09/common/GrupoOpcoes.h"
#include "reports_in09/typed/TTabelaDigitada.h"
#include "reports_in46_in52/in52/typed/CaixaEntidade.h"
#include "reports_in46_in52/in52/typed/TDM_IN52Digitado.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using vesko::ui::Button;

namespace {

// Turns a missing member into an error, because the form keeps a reference to the result for its
// whole life and has no state for "no member". The member must therefore outlive the screen.
const in52::MembroIN52 &membroDe(const char *classe) {
    const in52::MembroIN52 *m = in52::MembroDaClasse(QString::fromLatin1(classe));
    if (!m)
        throw vesko::Error(QStringLiteral("Item desconhecido: %1").arg(QString::fromLatin1(classe)));
    return *m;
}

// BO05 follows the same flow as the other per-entity members but has its own captions, look-up
// form, answer fields and warning text.
bool bo05(const in52::MembroIN52 &m) {
    return m.porEntidade == in52::PorEntidade::BO05;
}

} // namespace

// The order matters: montaTela creates the grid that ligaGrade fills, and the callback is in place
// before any table can be swapped. ConfigEntidade calls it while the old table still exists, so
// the grid lets go of that data set before it is destroyed.
TFrmIN52Digitado::TFrmIN52Digitado(const in52::MembroIN52 &membro, QWidget *parent)
    : TForm(parent), m_membro(membro), m_dm(std::make_unique<TDM_IN52Digitado>(membro)) {
    setObjectName(membro.classe);
    montaTela();
    m_dm->aoTrocarTabela = [this] { ligaGrade(); };
    FormCreate();
}

// Defined here, where TDM_IN52Digitado is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TFrmIN52Digitado::~TFrmIN52Digitado() = default;

void TFrmIN52Digitado::montaTela() {
    setWindowTitle(m_membro.captionTCE ? QStringLiteral("TCE MA") : m_membro.titulo.trimmed());
    auto *layout = new QVBoxLayout(this);
    lblTitulo = vesko::ui::titleLabel(m_membro.titulo, this);
    layout->addWidget(lblTitulo);
    // For a member not kept per entity the radio group, box and code field stay null, so code that
    // touches them has to check porEntidade() first.
    if (porEntidade())
        montaEntidade(this);

    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditingKeys(true);
    layout->addWidget(DBGrid1, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(vesko::ui::namedLabel(QStringLiteral("Setas de Direção = Navegação"),
                                            QStringLiteral("lblNavegacao"), this));
    rodape->addWidget(vesko::ui::namedLabel(QStringLiteral("Ctrl + DEL = Excluir"), QStringLiteral("lblExcluir"), this));
    rodape->addStretch();
    const auto botao = [this, rodape](const QString &texto, const QString &nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        // An auto-default button in a dialog answers to Enter, which is also a key used while
        // typing in the grid.
        b->setAutoDefault(false);
        rodape->addWidget(b);
        return b;
    };
    // Without an import btnImportar stays null. The buttons stand in the footer in the order of
    // these calls.
    if (m_membro.temImportacao()) {
        btnImportar = botao(QStringLiteral("Importar"), QStringLiteral("btnImportar"));
        connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    }
    btnOK = botao(QStringLiteral("&Ok"), QStringLiteral("btnOK"));
    BtnImprimir = botao(QStringLiteral("Gerar Arquivo"), QStringLiteral("BtnImprimir"));
    btncancelar = botao(QStringLiteral("Cancela&r"), QStringLiteral("btncancelar"));
    layout->addLayout(rodape);
    setCancelButton(btncancelar);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { btncancelarClick(); });
    resize(900, 520);
}

// Needs the QVBoxLayout that montaTela has already installed: the cast below relies on layout()
// being exactly that type. Only the widget pointers are kept from the local box, and its events
// are wired to this form's handlers.
void TFrmIN52Digitado::montaEntidade(QWidget *topo) {
    const bool entidade = bo05(m_membro);
    const CaixaEntidade caixa(entidade ? QStringLiteral("Entidade   ") : QStringLiteral("Unidade Gestora"),
                              entidade ? QStringLiteral("Entidade") : QStringLiteral("Unidade Gestora"), 1, topo,
                              static_cast<QVBoxLayout *>(layout()));
    REntidade = caixa.REntidade;
    GroupBox6 = caixa.GroupBox6;
    lblEntidade = caixa.lblEntidade;
    edEntidade = caixa.edEntidade;
    btnEntidade1 = caixa.btnEntidade1;
    caixa.liga(this, [this](int i) { REntidadeClick(i); }, [this] { btnEntidade1Click(); });
}

// Runs at creation and again after each table swap, since a new table object means a new data set.
// A field without a title shows its own name as the heading.
void TFrmIN52Digitado::ligaGrade() {
    DBGrid1->setDataSet(&m_dm->cdsDados());
    QList<vesko::ui::GridColumn> colunas;
    for (const in52::CampoMembro &c : m_membro.campos) {
        vesko::ui::GridColumn coluna;
        coluna.field = c.nome;
        coluna.title = c.titulo.isEmpty() ? c.nome : c.titulo;
        colunas << coluna;
        if (!c.mascara.isEmpty())
            DBGrid1->setColumnMask(c.nome, c.mascara);
    }
    DBGrid1->setColumns(colunas);
}

// An exception from the action ends in the handler and this returns normally, so the caller goes
// on with its next line. A caller that must know whether the action succeeded has to record it
// itself, as carrega does with its flag.
template <typename F> void TFrmIN52Digitado::protegido(F &&acao) {
    vesko::ui::runHandled(this, acao);
}

// The grid is bound before the file is read, and outside the guard, so a damaged file is reported
// and the screen still opens on an empty table, from which Imprimir refuses to write.
void TFrmIN52Digitado::FormCreate() {
    ligaGrade();
    protegido([this] { m_dm->DataModuleCreate(); });
}

void TFrmIN52Digitado::btnOKClick() {
    if (!vesko::ui::finishEditingIn(*this))
        return;
    protegido([this] { m_dm->Gravar(); });
}

void TFrmIN52Digitado::BtnImprimirClick() {
    // The file takes the rows as typed, the cell still open included; a refused cell stops it.
    if (!vesko::ui::finishEditingIn(*this))
        return;
    // With option 0 chosen and the code blank, no file is written; option 1 needs no code.
    // porEntidade() is tested first because REntidade is null for the other members.
    if (porEntidade() && REntidade->ItemIndex() != 1 && EstaEmBranco(edEntidade->text())) {
        Mensagem(bo05(m_membro) ? MensagemEntidadeFiltrar() : MensagemEntidadeOpcao(), DialogType::Warning);
        edEntidade->setFocus();
        return;
    }
    protegido([this] { m_dm->Imprimir(); });
}

void TFrmIN52Digitado::btncancelarClick() {
    setModalResult(mrCancel);
    close();
}

// Nothing is replaced until the open cell is accepted, the code is valid and the question about
// changed rows is answered. Each return of false leaves the current table loaded, so callers
// update their labels and fields only after true.
bool TFrmIN52Digitado::carrega(const QString &codigo, const QString &nome) {
    if (!vesko::ui::finishEditingIn(*this))
        return false;
    // CAM23 skips the check because its callers here pass only the empty code, that of its single
    // table.
    try {
        // The name is checked before the question: a code that cannot name a file changes nothing.
        if (m_membro.porEntidade != in52::PorEntidade::CAM23)
            m_membro.definicao(codigo.trimmed());
    } catch (const vesko::Error &e) {
        Mensagem(e.message(), DialogType::Warning);
        return false;
    }
    // Alterada first confirms a pending row, so a row still being typed counts as a change. It
    // answers false for a table that could not be read, so no one is asked to save that one.
    if (m_dm->Alterada()) {
        const int r = Pergunta(QStringLiteral("Os dados desta tabela foram alterados e ainda não foram salvos.\r"
                                              "Deseja salvá-los antes de carregar outra tabela?"),
                               DialogType::Confirmation, {Button::Yes, Button::No, Button::Cancel}, Button::Yes);
        if (r == int(Button::Cancel))
            return false;
        if (r == int(Button::Yes)) {
            bool salvo = false;
            protegido([this, &salvo] {
                // Saves through the table itself, not the module's Gravar, so the saved copy used
                // by Alterada is not refreshed here; loading the next table takes a new one.
                m_dm->tabela().Grava();
                salvo = true;
            });
            // protegido swallows the exception, so the flag is the only sign of a failed save.
            // Stopping here keeps the unsaved rows in the grid.
            if (!salvo)
                return false;
        }
    }
    protegido([this, &codigo, &nome] { m_dm->ConfigEntidade(codigo, nome); });
    return true;
}

void TFrmIN52Digitado::REntidadeClick(int indice) {
    const int anterior = m_opcao;
    if (indice == anterior)
        return;
    // Puts the radio back on the last accepted option with its signals blocked, so the correction
    // is not handled as another choice.
    const auto volta = [this, anterior] {
        const QSignalBlocker bloqueio(REntidade);
        REntidade->setItemIndex(anterior);
    };
    const bool consolidado = indice == 1;
    bool ok = true;
    switch (m_membro.porEntidade) {
    case in52::PorEntidade::CAM21:
    case in52::PorEntidade::CAM22:
    case in52::PorEntidade::CAM24:
        if (consolidado) {
            // The consolidated table replaces the unit's, so that "&Ok" never saves the unit's rows
            // as the municipality's nor the consolidated file as the unit's.
            ok = carrega(QString());
            if (ok) {
                CodEmpresa.clear();
                edEntidade->clear();
                lblEntidade->setText(QStringLiteral(". . . "));
            }
        } else if (m_membro.porEntidade == in52::PorEntidade::CAM22) {
            // CAM22 loads its current code again, which is empty after "Consolidado", so the
            // consolidated rows are then read anew. CAM21 matches no branch here: its consolidated
            // rows stay until the look-up picks a unit.
            CodEmpresa.clear();
            ok = carrega(m_dm->CODENT, m_dm->NOMEENT);
        } else if (m_membro.porEntidade == in52::PorEntidade::CAM24) {
            ok = carrega(QString());
        }
        break;
    case in52::PorEntidade::CAM23:
    case in52::PorEntidade::BO05:
        // For these two only the move to option 0 loads, and it loads the table of the empty code;
        // option 1 leaves the rows in place.
        if (!consolidado)
            ok = carrega(QString());
        break;
    case in52::PorEntidade::Nao:
        return;
    }
    if (!ok)
        return volta();
    // Recorded only after the load was accepted; a refusal returns above with the old value, which
    // is what volta restores.
    m_opcao = indice;
    GroupBox6->setVisible(!consolidado);
}

void TFrmIN52Digitado::btnEntidade1Click() {
    const QString classe = bo05(m_membro) ? QStringLiteral("TFrmEntidade") : QStringLiteral("TFrmPesquisaEmpresa");
    AplicaEntidade(vesko::forms::openResultForm(classe));
}

// An answer without a choice, or a load refused by carrega, leaves the labels and the code field
// as they were.
void TFrmIN52Digitado::AplicaEntidade(const vesko::forms::FormResult &r) {
    const auto valor = [&r](const char *campo) { return r.values.value(QString::fromLatin1(campo)).toString().trimmed(); };
    if (bo05(m_membro)) {
        const std::optional<EntidadeEscolhida> escolhida = EntidadeConfirmada(r);
        if (!escolhida || !carrega(escolhida->EMPRESA, escolhida->NOME))
            return;
        lblEntidade->setText(escolhida->NOME + QStringLiteral("    "));
        edEntidade->setText(escolhida->EMPRESA);
        return;
    }
    const QString codlo = valor("CODLO");
    if (codlo.isEmpty())
        return;
    if (m_membro.porEntidade == in52::PorEntidade::CAM23) {
        // One table for every unit: the choice only names the entity the import reads.
        if (!carrega(QString()))
            return;
        CodEmpresa = codlo;
        NomeEmpresa = valor("NOME");
        lblEntidade->setText(valor("NOME"));
        edEntidade->setText(codlo);
        return;
    }
    if (!carrega(codlo, valor("NOME")))
        return;
    lblEntidade->setText(valor("NOME"));
    // The table is loaded under CODLO for all the members that reach this line, but only CAM24
    // shows that code; CAM21 and CAM22 show CODAUDESP. The text in the field is therefore not a
    // key to the table.
    edEntidade->setText(m_membro.porEntidade == in52::PorEntidade::CAM24 ? codlo : valor("CODAUDESP"));
}

void TFrmIN52Digitado::btnImportarClick() {
    if (!vesko::ui::finishEditingIn(*this))
        return;
    // The code matters only to CAM23, where an empty one stands for the installation's own entity.
    // If a row is still in edit or insert, Importar warns and brings nothing. Imported rows stay
    // unsaved until "&Ok".
    protegido([this] { m_dm->Importar(CodEmpresa); });
}

// --- the items ----------------------------------------------------------------------------------------

TFrmCAM04::TFrmCAM04(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM04"), p) {}
// The text passed to membroDe must match a member's class; if none does, it throws before the base
// form is built.
TFrmCAM05::TFrmCAM05(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM05"), p) {}
TFrmCAM07::TFrmCAM07(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM07"), p) {}
TFrmCAM08::TFrmCAM08(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM08"), p) {}
TFrmCAM09::TFrmCAM09(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM09"), p) {}
TFrmCAM10::TFrmCAM10(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM10"), p) {}
TFrmCAM11::TFrmCAM11(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM11"), p) {}
TFrmCAM13::TFrmCAM13(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM13"), p) {}
TFrmCAM14::TFrmCAM14(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM14"), p) {}
TFrmCAM15::TFrmCAM15(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM15"), p) {}
TFrmCAM16::TFrmCAM16(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM16"), p) {}
TFrmCAM17::TFrmCAM17(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM17"), p) {}
TFrmCAM18::TFrmCAM18(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM18"), p) {}
TFrmCAM19::TFrmCAM19(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM19"), p) {}
TFrmCAM20::TFrmCAM20(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM20"), p) {}
TFrmCAM21::TFrmCAM21(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM21"), p) {}
TFrmCAM22::TFrmCAM22(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM22"), p) {}
TFrmCAM23::TFrmCAM23(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM23"), p) {}
TFrmCAM24::TFrmCAM24(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmCAM24"), p) {}
TFrmBO05::TFrmBO05(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmBO05"), p) {}
TFrmD016::TFrmD016(QWidget *p) : TFrmIN52Digitado(membroDe("TFrmD016"), p) {}

namespace {

// The hub shows the screen modally and frees it once closed; the hub's fields (the month, the
// entity) are not used by these screens.
template <class Formulario> void registra() {
    // className() gives the derived name only because each screen has its own Q_OBJECT; without it
    // the base's name would be registered instead.
    vesko::forms::registerForm(QString::fromLatin1(Formulario::staticMetaObject.className()),
                               [](const QVariantMap &) {
                                   Formulario form(QApplication::activeWindow());
                                   return form.exec();
                               });
}

} // namespace

// A new screen needs its class, its constructor above and a line here, or the registry does not
// know its name.
void RegistraItensDigitadosIN52() {
    registra<TFrmCAM04>();
    registra<TFrmCAM05>();
    registra<TFrmCAM07>();
    registra<TFrmCAM08>();
    registra<TFrmCAM09>();
    registra<TFrmCAM10>();
    registra<TFrmCAM11>();
    registra<TFrmCAM13>();
    registra<TFrmCAM14>();
    registra<TFrmCAM15>();
    registra<TFrmCAM16>();
    registra<TFrmCAM17>();
    registra<TFrmCAM18>();
    registra<TFrmCAM19>();
    registra<TFrmCAM20>();
    registra<TFrmCAM21>();
    registra<TFrmCAM22>();
    registra<TFrmCAM23>();
    registra<TFrmCAM24>();
    registra<TFrmBO05>();
    registra<TFrmD016>();
}
