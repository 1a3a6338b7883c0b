/*
 * Runs the main window: a bar of grouped buttons, an MDI area for the child forms, a header with
 * the year and the entity, and a status bar. The buttons come from the tables of RegrasPrincipal
 * and end in executa, which opens a form through the registry or shows a menu or message. The
 * constructor builds the widgets, FormCreate reads the year from the database, and showing the
 * window runs checks that may close it again. The year, the edit mode and a run in progress each
 * restrict navigation, and the last acts on the whole bar so that it leaves the other two
 * untouched.
 */
#include "shell/main/TFrmPrincipalMA.h"

#include "core/modules/ExecucaoEmAndamento.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/RetornaVersao.h"
#include "core/modules/SalvaWeb.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"
#include "core/errors/TrataErros.h"
#include "core/modules/funcoes.h"
#include "platform/data/TFDQuery.h"
#include "platform/sys/Convert.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GroupBar.h"
#include "platform/ui/MdiChildren.h"
#include "shell/main/TFrmAnexos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace RegrasPrincipal;
using vesko::ui::Button;
using vesko::ui::Icon;
using vesko::ui::MessageKind;
using vesko::ui::namedLabel;
using vesko::ui::showMessageBox;

TFrmPrincipalMA *FrmPrincipalMA = nullptr;

namespace {

// The first column of a one-row query, nullopt when there is no row or it is NULL.
std::optional<int> inteiro(vesko::data::TFDQuery &qr, const QString &sql) {
    // The query object is shared, so it may still be open with another statement; it is closed
    // before the SQL changes and again after reading.
    qr.Close();
    qr.setSQL(sql);
    qr.Open();
    std::optional<int> v;
    // Keeping "no value" apart from 0 lets the rules that receive the result treat a missing
    // version differently from version 0.
    if (!qr.IsEmpty() && !qr.Fields(0)->IsNull())
        v = qr.Fields(0)->AsInteger();
    qr.Close();
    return v;
}

// The database's path in the status bar: a path longer than its panel (a deep folder of the
// server's) loses its middle, never its drive or its file name, and the whole path is in the tooltip.
class PainelCaminho : public QLabel {
public:
    using QLabel::QLabel;
    void defineCaminho(const QString &caminho) {
        // The full path is kept because every shortening starts from it; shortening the text on
        // screen again would lose more at each resize and never get it back.
        m_caminho = caminho;
        setToolTip(caminho);
        encurta();
    }

protected:
    // The width changes with the layout after the path has been set, so the text is fitted again
    // at each resize.
    void resizeEvent(QResizeEvent *evento) override {
        QLabel::resizeEvent(evento);
        encurta();
    }

private:
    void encurta() { setText(fontMetrics().elidedText(m_caminho, Qt::ElideMiddle, contentsRect().width())); }
    QString m_caminho;
};

} // namespace

TFrmPrincipalMA::TFrmPrincipalMA(const QStringList &argumentos, QWidget *parent)
    : TForm(parent), m_argumentos(argumentos) {
    setObjectName(QStringLiteral("FrmPrincipalMA"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(TituloPadrao());
    montaTela();
    montaNavegacao();
    // Connected only after both build steps, because DefineExecucao touches the bar, the import
    // button, the menus and the notice label.
    connect(&vesko::forms::ExecucaoEmAndamento::instancia(), &vesko::forms::ExecucaoEmAndamento::mudou, this,
            &TFrmPrincipalMA::DefineExecucao);
    // The signal reports changes only, so the present state is applied once by hand, in case a run
    // is already going.
    DefineExecucao(vesko::forms::execucaoEmAndamento());
}

// The global pointer is cleared only when it still names this window, so destroying an older
// window leaves a newer one's pointer alone.
TFrmPrincipalMA::~TFrmPrincipalMA() {
    if (FrmPrincipalMA == this)
        FrmPrincipalMA = nullptr;
}

// Creates the fixed parts of the window and keeps pointers to the ones changed later. The bar is
// still empty at the end; montaNavegacao fills it and so must run afterwards.
void TFrmPrincipalMA::montaTela() {
    auto *topo = new QFrame(this);
    topo->setObjectName(QStringLiteral("pnlTopo"));
    topo->setFixedHeight(64);
    topo->setStyleSheet(QStringLiteral("#pnlTopo { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                       "stop:0 #0b3d6e, stop:1 #3f7fbf); } "
                                       "#pnlTopo QLabel { color: white; }"));
    auto *imagem = namedLabel(QString(), QStringLiteral("imgTopo"), topo);
    auto *exercicioTitulo =
        namedLabel(QStringLiteral("Exercício:"), QStringLiteral("lblExercicioTitulo"), topo);
    LblExercicio = namedLabel(QString(), QStringLiteral("LblExercicio"), topo);
    QFont grande = LblExercicio->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    exercicioTitulo->setFont(grande);
    LblExercicio->setFont(grande);
    LblCodEnt = namedLabel(QString(), QStringLiteral("LblCodEnt"), topo);
    LblNomeEnt = namedLabel(QString(), QStringLiteral("LblNomeEnt"), topo);
    LblCodEnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblNomeEnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *entidade = new QVBoxLayout;
    entidade->addWidget(LblCodEnt);
    entidade->addWidget(LblNomeEnt);
    lblExecucao = namedLabel(vesko::forms::MensagemExecucaoEmAndamento(), QStringLiteral("lblExecucao"), topo);
    lblExecucao->setWordWrap(true);
    lblExecucao->setStyleSheet(QStringLiteral("color: black; background: #fff3b0; padding: 4px;"));
    // Hidden while nothing runs; DefineExecucao shows it when a run starts, and so does an action
    // refused during one.
    lblExecucao->setVisible(false);
    auto *linhaTopo = new QHBoxLayout(topo);
    linhaTopo->addWidget(imagem);
    linhaTopo->addWidget(exercicioTitulo);
    linhaTopo->addWidget(LblExercicio);
    linhaTopo->addStretch(1);
    linhaTopo->addWidget(lblExecucao, 4);
    linhaTopo->addStretch(1);
    linhaTopo->addLayout(entidade);

    auto *esquerda = new QWidget(this);
    esquerda->setObjectName(QStringLiteral("pnlEsquerda"));
    esquerda->setFixedWidth(190);
    m_bar = new vesko::ui::GroupBar(esquerda);
    m_bar->setObjectName(QStringLiteral("GroupBar1"));
    auto *rodape = new QWidget(esquerda);
    rodape->setObjectName(QStringLiteral("pnlRodapeEsquerda"));
    auto *imagemRodape = namedLabel(QString(), QStringLiteral("imgRodape"), rodape);
    auto *legenda1 =
        namedLabel(QStringLiteral("QUVA - Módulo TCE/MA"), QStringLiteral("lblLegenda1"), rodape);
    auto *legenda2 = namedLabel(QStringLiteral("VID-UZ"), QStringLiteral("lblLegenda2"), rodape);
    lbl800x600 = namedLabel(QStringLiteral("800 x 600 "), QStringLiteral("lbl800x600"), rodape);
    lbl1024x768 = namedLabel(QStringLiteral("768 x 1024"), QStringLiteral("lbl1024x768"), rodape);
    for (QLabel *l : {lbl800x600, lbl1024x768}) {
        l->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so eventFilter catches the mouse release on these two.
        l->installEventFilter(this);
    }
    btnImportarXLS = new QPushButton(BotaoImportarXLS().caption, rodape);
    btnImportarXLS->setObjectName(BotaoImportarXLS().objectName);
    btnImportarXLS->setVisible(false);
    // Goes through the same dispatcher as the bar's buttons, so a run in progress holds it back
    // too.
    connect(btnImportarXLS, &QPushButton::clicked, this, [this] { executa(BotaoImportarXLS()); });
    auto *colunaRodape = new QVBoxLayout(rodape);
    colunaRodape->addWidget(imagemRodape);
    colunaRodape->addWidget(legenda1);
    colunaRodape->addWidget(legenda2);
    auto *tamanhos = new QHBoxLayout;
    tamanhos->addWidget(lbl800x600);
    tamanhos->addWidget(lbl1024x768);
    colunaRodape->addLayout(tamanhos);
    colunaRodape->addWidget(btnImportarXLS);
    auto *colunaEsquerda = new QVBoxLayout(esquerda);
    colunaEsquerda->setContentsMargins(0, 0, 0, 0);
    colunaEsquerda->addWidget(m_bar, 1);
    colunaEsquerda->addWidget(rodape);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The list grows inside the loop, so its size is the index of the panel being made: 0 to 3
    // become plain labels of fixed width and 4 becomes the path panel. FormCreate fills panels by
    // these positions, so the order must not change.
    for (int largura : {108, 200, 150, 100, 530}) {
        QLabel *painel = painelStatus.size() < 4 ? new QLabel(StatusBar1) : new PainelCaminho(StatusBar1);
        painel->setObjectName(QStringLiteral("pnlStatus%1").arg(painelStatus.size()));
        // The last panel (the database's path) gives up width first, so that the window still fits a
        // screen of 1024 x 768.
        if (painelStatus.size() < 4) {
            painel->setFixedWidth(largura);
        } else {
            painel->setMinimumWidth(120);
            painel->setMaximumWidth(largura);
        }
        painel->setAlignment(Qt::AlignCenter);
        // The panels were always painted in red.
        painel->setStyleSheet(QStringLiteral("color: red;"));
        StatusBar1->addWidget(painel);
        painelStatus << painel;
    }

    auto *meio = new QHBoxLayout;
    meio->setSpacing(0);
    meio->addWidget(esquerda);
    meio->addWidget(m_mdi, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topo);
    layout->addLayout(meio, 1);
    layout->addWidget(StatusBar1);
}

void TFrmPrincipalMA::montaNavegacao() {
    for (const Grupo &g : GruposNavegacao()) {
        const int indice = m_bar->addGroup(g.caption, g.objectName);
        for (const Botao &b : g.botoes) {
            // The handler holds the button's description by reference, so the tables behind
            // GruposNavegacao must live as long as the window.
            QToolButton *botao = m_bar->addItem(indice, b.caption, b.objectName, [this, &b] { executa(b); });
            // Later code finds the buttons by object name, so each name must be unique; a
            // duplicate would replace the earlier entry and put that button out of reach of the
            // year's and the edit mode's rules.
            m_botoes.insert(b.objectName, botao);
        }
    }

    m_popupRelacionamentos = new QMenu(this);
    m_popupRelacionamentos->setObjectName(QStringLiteral("PopupRelacionamentos"));
    // This item must stay first in the menu, because preparaPopupRelacionamentos finds it by
    // position.
    m_popupRelacionamentos->addAction(ItemRelacionamentoOrgao(), this,
                                      [] { vesko::forms::openForm(QStringLiteral("TFSINCOrgao")); });
    m_popupRelacionamentos->addAction(ItemRelacionamentoUnidade(), this,
                                      [] { vesko::forms::openForm(QStringLiteral("TFSAEEntidade")); });
    m_popupRelacionamentos->addAction(ItemDefinirUnidadeTesouro(), this, [this] { DefineUnidadeTesouro(); });
    connect(m_popupRelacionamentos, &QMenu::aboutToShow, this, &TFrmPrincipalMA::preparaPopupRelacionamentos);

    m_popupMeta = new QMenu(this);
    m_popupMeta->setObjectName(QStringLiteral("PopupMetaArrecadada"));
    m_popupMeta->addAction(ItemMetaArrecadada(), this,
                           [] { vesko::forms::openForm(QStringLiteral("TdmAcompMetaArrecadada")); });
}

// --- creation -------------------------------------------------------------------------------------

void TFrmPrincipalMA::FormCreate() {
    // The suite's main module starts the program with its marker first; started any other way, the
    // user has not logged in through the suite, and the program ends after start-up.
    if (!IniciadoPeloModuloPrincipal(m_argumentos, MarcadorModuloPrincipal())) {
        showMessageBox(QStringLiteral("Atenção"), MensagemSemMarcador(), Icon::Error);
        // Only asks for the end and does not return, so the rest of the set-up still runs and the
        // window is complete when the request is carried out.
        vesko::startup::requestProgramEnd();
    }
    // QStringList::value gives an empty text when there are fewer than four arguments, so a short
    // command line needs no check of its own.
    painelStatus.at(1)->setText(m_argumentos.value(3)); // the user's name
    painelStatus.at(0)->setText(RetornaVersao());

    if (DM) {
        Qr = std::make_unique<vesko::data::TFDQuery>(QStringLiteral("Qr"), &DM->Conexao);
        // The LEFT JOIN keeps the CADCLI row even when its EMPRESA has no match in TABEMPRESA, so
        // the year can still be read.
        Qr->setSQL(
            QStringLiteral("SELECT C.MEXER, C.CLNT1, C.EMPRESA, E.NOME AS ENTIDADENOME, E.ENDERECO, E.BAIRRO "
                           "FROM CADCLI C LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"));
        Qr->Open();
        AnoExercicio = Qr->FieldByName(u"MEXER")->AsString();
        // The year must reach the data module before the end of this method, since the header
        // label and the button rules take it from there whenever DM exists.
        DM->EXERCICIO = AnoExercicio;
        m_clnt1 = Qr->FieldByName(u"CLNT1")->AsString();
        Qr->Close();
        verificaVersaoEventos();
        // The cast holds because montaTela creates panel 4 as a PainelCaminho.
        static_cast<PainelCaminho *>(painelStatus.at(4))->defineCaminho(DM->Conexao.DatabaseName());
    }

    // The date is the suite's module file's, the one its updater replaces; the version is ours.
    const QString datado =
        vesko::paths::resolveFileCase(vesko::paths::executableFolder() + u'/' + ArquivoDatado());
    // Without that file the window keeps the plain title given in the constructor.
    if (QFileInfo(datado).isFile())
        setWindowTitle(TituloComVersao(RetornaVersao(), QFileInfo(datado).lastModified()));

    LblExercicio->setText(DM ? DM->EXERCICIO : AnoExercicio);
    painelStatus.at(3)->setText(LblExercicio->text());
    LblCodEnt->clear();
    LblNomeEnt->clear();
    aplicaBotoesPorExercicio();
}

// The year decides whether the version of the events matters at all. DM is used without a check,
// so the caller must have one, as FormCreate does; a missing row or a NULL reaches the rule as
// nullopt.
void TFrmPrincipalMA::verificaVersaoEventos() {
    if (!VerificaVersaoEventos(vesko::convert::strToInt(AnoExercicio)))
        return;
    if (!VersaoEventosAceita(inteiro(DM->sqlPCASP, QStringLiteral("SELECT NROVERSAO FROM VERSAO")))) {
        vesko::ui::showPlainMessage(MensagemVersaoEventos());
        vesko::startup::requestProgramEnd();
    }
}

// Gives every bar button the visibility, state and caption its year calls for. The enabled state
// comes from the year alone, so a call during edit mode would switch buttons back on.
void TFrmPrincipalMA::aplicaBotoesPorExercicio() {
    const QString exercicio = DM ? DM->EXERCICIO : AnoExercicio;
    for (const Grupo &g : GruposNavegacao())
        for (const Botao &b : g.botoes) {
            const EstadoBotao e = EstadoPorExercicio(b, exercicio);
            QToolButton *botao = m_botoes.value(b.objectName);
            botao->setVisible(e.visivel);
            botao->setEnabled(e.habilitado);
            botao->setText(e.caption);
        }
}

// --- showing --------------------------------------------------------------------------------------

void TFrmPrincipalMA::onShow() {
    FormShow();
}

void TFrmPrincipalMA::FormShow() {
    // ANO comes from the ini file and is read again at each showing; it is separate from
    // AnoExercicio, which comes from the database. ANO, through anoIni, picks the generator forms,
    // while the year of the database picks the modal ones. A missing key gives an empty text.
    ANO = vesko::IniFile(ArquivoQuvaIni())
              .readString(QStringLiteral("QUVA"), QStringLiteral("ano"), QString());
    verificaAuxiliar();
    if (DM)
        verificaScripts();
    m_bar->openGroup(m_bar->indexOfGroup(QStringLiteral("SINC")));
}

// Gathers what is known of the file and leaves the judgement to MensagensAuxiliar. An empty list
// lets the program go on; otherwise all the messages are shown first and the window is then asked
// to close once.
void TFrmPrincipalMA::verificaAuxiliar() {
    try {
        const QString arquivo =
            vesko::paths::resolveFileCase(vesko::paths::executableFolder() + u'/' + ArquivoAuxiliar());
        Auxiliar auxiliar;
        auxiliar.existe = QFileInfo(arquivo).isFile();
        if (auxiliar.existe)
            auxiliar.versao = vesko::pe::readFileVersion(arquivo);
        const QStringList mensagens = MensagensAuxiliar(auxiliar);
        for (const QString &m : mensagens)
            vesko::ui::showPlainMessage(m);
        if (!mensagens.isEmpty())
            solicitaFechamento();
    } catch (const std::exception &) {
        // Swallowed on purpose, as always: a failure of this check never stops the program.
    }
}

void TFrmPrincipalMA::verificaScripts() {
    // FormCreate makes this query only when there is a data module, so a window shown before
    // FormCreate skips the check.
    if (!Qr)
        return;
    const std::optional<int> script = inteiro(*Qr, QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    if (!ScriptAceito(script)) {
        vesko::ui::showPlainMessage(MensagemScript(script));
        solicitaFechamento();
    }
}

// The checks run while the window is still being shown, so the close is queued and takes place
// when control is back in the event loop.
void TFrmPrincipalMA::solicitaFechamento() {
    m_fecharSolicitado = true;
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

// --- operations -----------------------------------------------------------------------------------

void TFrmPrincipalMA::SALVA_WEB(const QString &RREO_RGF, const QString &SIGLA, const QString &TITULO,
                                const QString &PERIODO, const QString &ARQUIVO) {
    ::SALVA_WEB(RREO_RGF, SIGLA, TITULO, PERIODO, ARQUIVO);
}

QString TFrmPrincipalMA::GetFileVersion(const QString &FileName) const {
    return TextoVersaoArquivo(vesko::pe::readFileVersion(FileName));
}

// --- navigation -----------------------------------------------------------------------------------

int TFrmPrincipalMA::anoIni() const {
    return vesko::convert::strToInt(ANO);
}

void TFrmPrincipalMA::executa(const Botao &botao) {
    // Checks the run itself and does not rely on the bar being disabled, so a call from elsewhere
    // is refused too, with the notice as its answer.
    if (vesko::forms::execucaoEmAndamento()) {
        lblExecucao->setVisible(true);
        return;
    }
    // The import button is not in this table, so the pointer can be null; the cases that place a
    // menu beside their button check it first.
    QToolButton *origem = m_botoes.value(botao.objectName);
    switch (botao.acao) {
    case Acao::GeradorSinc:
        // The generators pass true, so they take the place of the active child even when it is
        // hidden; the hub passes false and only displaces a visible one.
        abreFilho(FormGeradorSinc(anoIni()), {}, true);
        break;
    case Acao::GeradorContrata:
        abreFilho(FormGeradorContrata(anoIni()), {}, true);
        break;
    case Acao::DigitarContrata:
        vesko::forms::openForm(FormDigitarContrata(anoIni()));
        break;
    case Acao::Relacionamentos:
        if (origem)
            popupRelacionamentos()->popup(origem->mapToGlobal(QPoint(origem->x() + 5, origem->height())));
        break;
    case Acao::MetaArrecadada:
        if (origem)
            m_popupMeta->popup(origem->mapToGlobal(origem->rect().bottomLeft() + QPoint(200, -20)));
        break;
    case Acao::Entidade:
        EscolheEntidade();
        break;
    case Acao::Anexos:
        AbreAnexos(botao.pagina);
        break;
    case Acao::ExportarCSV:
        showMessageBox(QStringLiteral("Atenção"), MensagemExportarCSV(), Icon::Information);
        break;
    case Acao::Modal:
        // The class to open can depend on the year, so it is worked out at each click and not
        // stored with the button.
        vesko::forms::openForm(FormDoBotao(botao, DM ? DM->EXERCICIO : AnoExercicio), botao.campos);
        break;
    }
}

// Opens a registered child form in place of the active one. Returns nullptr when the class is not
// registered as a child or the present child refuses to close; in both cases that child stays.
QMdiSubWindow *TFrmPrincipalMA::abreFilho(const QString &classe, const QVariantMap &campos,
                                          bool mesmoOculto) {
    if (!vesko::forms::isChildForm(classe)) {
        vesko::forms::showNotAvailable(classe);
        return nullptr;
    }
    if (QPointer<QMdiSubWindow> atual = vesko::ui::activeChild(*m_mdi)) {
        QWidget *form = vesko::ui::formOf(atual);
        const bool mostra = !atual->isHidden() && (!form || !form->isHidden());
        // A child counts as visible only if neither the subwindow nor the form inside it is
        // hidden; a subwindow without a form is judged by itself.
        if (mesmoOculto || mostra) {
            // A generator refuses to close while it runs; its run goes on and nothing new opens.
            if (form && !form->close())
                return nullptr;
            // Closing the form may already have destroyed the subwindow. The QPointer is then null
            // and the delete does nothing.
            delete atual.data();
        }
    }
    // The same choice is handed on, so the replacing step judges hidden children as the check
    // above did.
    const auto regra =
        mesmoOculto ? vesko::ui::ReplaceRule::EvenHidden : vesko::ui::ReplaceRule::VisibleChild;
    return vesko::ui::replaceActiveChild(
        *m_mdi,
        [&]() -> QWidget * {
            QWidget *form = vesko::forms::createChildForm(classe, campos);
            // The tag is set after creation: the form's creation sees 0 and its showing the page.
            if (auto *tform = qobject_cast<TForm *>(form); tform && campos.contains(QStringLiteral("Tag")))
                tform->setTag(campos.value(QStringLiteral("Tag")).toInt());
            return form;
        },
        regra);
}

// The page travels as the field "Tag", which abreFilho sets on the new hub. When one was opened,
// the events waiting are handled before returning.
void TFrmPrincipalMA::AbreAnexos(int pagina) {
    if (abreFilho(QStringLiteral("TFrmAnexos"), {{QStringLiteral("Tag"), pagina}}, false))
        QCoreApplication::processEvents();
}

void TFrmPrincipalMA::EscolheEntidade() {
    // The labels are rewritten after any outcome, cancelling included, so they always follow
    // CodEmpresa and NomeEmpresa as the rule left them.
    AplicaEntidadeEscolhida(vesko::forms::openResultForm(QStringLiteral("TFrmEntidade")));
    MostraEntidade();
}

void TFrmPrincipalMA::MostraEntidade() {
    LblCodEnt->setText(CodEmpresa);
    LblNomeEnt->setText(NomeEmpresa);
}

QMenu *TFrmPrincipalMA::popupRelacionamentos() {
    return m_popupRelacionamentos;
}

// Runs each time the menu is about to open, because ANO can change with a new showing of the
// window.
void TFrmPrincipalMA::preparaPopupRelacionamentos() {
    m_popupRelacionamentos->actions().at(0)->setVisible(RelacionamentoOrgaoVisivel(anoIni()));
}

void TFrmPrincipalMA::DefineUnidadeTesouro() {
    const vesko::forms::FormResult r = vesko::forms::openResultForm(QStringLiteral("TFrmPesquisaEmpresa"));
    if (r.modalResult != TForm::mrOk)
        return;
    // Only a warning: a unit with a blank code still becomes the treasury.
    if (EstaEmBranco(r.values.value(QStringLiteral("CODAUDESP")).toString()))
        MensagemComBotoes(MensagemUnidadeSemCodigoSAE(), DialogType::Warning, {Button::Ok});
    const QString codlo = r.values.value(QStringLiteral("CODLO")).toString();
    // One unit at a time is the treasury: clearing and setting go together or not at all.
    vesko::data::TFDConnection &conexao = DM->Conexao;
    // When a transaction is already open, both updates join it, and committing or rolling back is
    // left to whoever started it.
    const bool propria = !conexao.InTransaction();
    if (propria)
        conexao.StartTransaction();
    try {
        // Clears the mark on every unit, then the second update writes the chosen unit's own code
        // into it: after choosing CODLO 0201, only that row has a COD_TESOURO, and it is 0201.
        conexao.ExecSQL(QStringLiteral("UPDATE TABUNIDADE SET COD_TESOURO = NULL"));
        vesko::data::TParams params;
        params.CreateParam(vesko::data::FieldType::String, QStringLiteral("CODLO"))->setAsString(codlo);
        conexao.ExecSQL(QStringLiteral("UPDATE TABUNIDADE SET COD_TESOURO = :CODLO WHERE CODLO = :CODLO"),
                        params);
        if (propria)
            conexao.Commit();
    } catch (...) {
        if (propria && conexao.InTransaction())
            conexao.Rollback();
        throw;
    }
    showMessageBox(QStringLiteral("Atenção"), MensagemUnidadeTesouroDefinida(), Icon::Information);
}

void TFrmPrincipalMA::DefineEdicao(bool habilitada) {
    // The parameter tells whether editing is on, so navigation gets the opposite: true on entering
    // edit mode switches the buttons and menu items off.
    const bool habilitado = !habilitada;
    const QString exercicio = DM ? DM->EXERCICIO : AnoExercicio;
    for (const Grupo &g : GruposNavegacao())
        for (const Botao &b : g.botoes)
            // A button the year disables stays disabled in browse mode.
            m_botoes.value(b.objectName)
                ->setEnabled(habilitado && EstadoPorExercicio(b, exercicio).habilitado);
    for (QMenu *menu : {m_popupRelacionamentos, m_popupMeta})
        for (QAction *a : menu->actions())
            a->setEnabled(habilitado);
    // An open hub has a bar of its own and gets the same flag, not the inverted one.
    if (FrmAnexos)
        FrmAnexos->DefineEdicao(habilitada);
}

void TFrmPrincipalMA::DefineExecucao(bool emAndamento) {
    // The whole bar and the menus, not button by button: the year's and the edit mode's switches
    // stay as they were when the run ends.
    m_bar->setEnabled(!emAndamento);
    // This button sits below the bar and not in it, so disabling the bar does not reach it.
    btnImportarXLS->setEnabled(!emAndamento);
    for (QMenu *menu : {m_popupRelacionamentos, m_popupMeta})
        if (menu) {
            menu->setEnabled(!emAndamento);
            // A menu already on screen when the run starts is closed as well, so that it does not
            // stay open over a blocked window.
            if (emAndamento)
                menu->close();
        }
    // The wording depends on whether every current run can be cancelled, so it is renewed at each
    // change.
    lblExecucao->setText(vesko::forms::MensagemExecucaoEmAndamento(
        vesko::forms::ExecucaoEmAndamento::instancia().todasCancelaveis()));
    lblExecucao->setVisible(emAndamento);
}

// --- events ---------------------------------------------------------------------------------------

void TFrmPrincipalMA::closeEvent(QCloseEvent *event) {
    // Closing the program during a run (the window's button, a log-out) is remembered: the run stops
    // at its next safe point as on "Cancelar", and the program ends then.
    if (vesko::forms::execucaoEmAndamento()) {
        lblExecucao->setVisible(true);
        // Ignoring the event keeps the window open while the run winds down; pedeFim then records
        // the wish to end.
        event->ignore();
        vesko::forms::ExecucaoEmAndamento::instancia().pedeFim();
        return;
    }
    TForm::closeEvent(event);
}

// Catches the ways out that end the dialog directly without a close event. Here the run is not
// asked to stop; the notice is shown and the window stays.
void TFrmPrincipalMA::done(int resultado) {
    if (vesko::forms::execucaoEmAndamento()) {
        lblExecucao->setVisible(true);
        return;
    }
    TForm::done(resultado);
}

// Esc closes the window only when no widget or the window itself has the focus, so pressing it
// inside a field does not end the program. The key is accepted in both cases, which keeps it from
// the base class's own handling of Esc.
void TFrmPrincipalMA::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        QWidget *foco = QApplication::focusWidget();
        if (!foco || foco == this)
            close();
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}

// A release on either size label sets that window size and goes no further. showNormal comes first
// because a maximised window has to be restored before the new size can show; all other events go
// to the base class.
bool TFrmPrincipalMA::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lbl800x600) {
            showNormal();
            resize(800, 600);
            return true;
        }
        if (watched == lbl1024x768) {
            showNormal();
            resize(1024, 768);
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}
