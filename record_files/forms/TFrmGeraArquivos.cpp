/*
 * Collects the period, the entity or group and the output path, runs the fiscal year's generator
 * with them and shows its log. The radio, list and look-up handlers keep dtIni, DtFim and
 * CODENTSAE current, and the run reads these rather than working them out again. Pressing the
 * generate button resolves a typed code, validates the input, locks the controls, runs the
 * generation and then offers the summary report. During the run the generator calls back into the
 * form to advance the progress bar and let events through, so m_emExecucao guards against closing
 * and starting again. The period dates stay unset until RGEntidadeClick() or a month list's
 * handler has run.
 */
#include "record_files/forms/TFrmGeraArquivos.h"
#include "platform/ui/PaintNow.h"

#include "core/modules/ExecucaoEmAndamento.h"

#include "core/lookups/TFLocalizaEmpGrupo.h"
#include "core/lookups/TFrmPsqEntidade.h"
#include "core/modules/funcoes.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDConnection.h"
#include "platform/report/ReportRunner.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ProgressBar.h"
#include "record_files/forms/ResumoGeracao.h"
#include "record_files/forms/TFSAEParam.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "shell/main/Tfrmaguarde.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace geraarquivos;
using vesko::ui::Icon;

namespace {

// Counts the runs of all forms of this class, where m_emExecucao tells only about its own form.
int g_execucoes = 0;

QPushButton *botao(QWidget *pai, const QString &texto, const QString &nome) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // Keeps Enter elsewhere in the form from pressing the button.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *edicao(QWidget *pai, const QString &nome) {
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    return e;
}

// A radio group: a titled box of radio buttons whose index is the checked button's.
QGroupBox *grupoRadio(QWidget *pai, const QString &nome, const QString &titulo, const QStringList &itens,
                      int colunas, QButtonGroup *&grupo) {
    auto *box = new QGroupBox(titulo, pai);
    box->setObjectName(nome);
    auto *grade = new QGridLayout(box);
    grupo = new QButtonGroup(box);
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], box);
        r->setObjectName(nome + QString::number(i));
        // The id is the item's position in the list, and the rest of the form relies on it: period
        // 0 is annual and 1 monthly, while the mode's id is cast straight to Modo. Reordering the
        // captions changes what is run.
        grupo->addButton(r, i);
        // Fills row by row: with 2 columns, item 1 goes to row 0, column 1, and an item 2 would
        // start row 1.
        grade->addWidget(r, i / colunas, i % colunas);
    }
    return box;
}

// The run's hold on the screen: released on every way out of the handler.
// The run lets window messages through: the program's other windows know of it, and a request to end
// the program meanwhile waits for its end (the file is then whole, or the previous one untouched).
struct Execucao {
    // Sets the flag, the counter and the banner together; the destructor undoes all three, also
    // when an exception leaves the run.
    explicit Execucao(bool &flag) : m_flag(flag) {
        m_flag = true;
        ++g_execucoes;
        // This form has no "Cancelar": the banner only asks to wait.
        vesko::forms::ExecucaoEmAndamento::instancia().inicia(false);
    }
    ~Execucao() {
        m_flag = false;
        --g_execucoes;
        vesko::forms::ExecucaoEmAndamento::instancia().termina();
    }
    // Refers to the form's own m_emExecucao, so the form must outlive this object. closeEvent()
    // sees to that by refusing to close while the flag is set.
    bool &m_flag;
};

} // namespace

bool TFrmGeraArquivos::AlgumaExecucao() {
    return g_execucoes > 0;
}

// The factory may return null for a year without a generator. The form is then still built, but
// the log grid gets no dataset and FormShow() disables the generate button. Since closing deletes
// the form, it has to be created with new.
TFrmGeraArquivos::TFrmGeraArquivos(vesko::data::TFDConnection &conexao, int exercicio, QWidget *parent)
    : TForm(parent), m_conexao(&conexao), m_exercicio(exercicio), Qr(QStringLiteral("Qr"), &conexao),
      _DMGeraArquivos(TGeracaoFactory::GetInstanciaDmGeracao(exercicio, conexao)) {
    setObjectName(QStringLiteral("FrmGeraArquivos"));
    setWindowTitle(QStringLiteral("FrmGeraArquivos"));
    setAttribute(Qt::WA_DeleteOnClose);
    montaTela();
    if (_DMGeraArquivos) {
        // The first callback moves the bar one part and handles pending events such as repaints.
        // User input is excluded and stays queued, so no click or key is handled in the middle of
        // a step. The second only repaints the log. Both capture this, which holds because the
        // form owns the generator.
        _DMGeraArquivos->setTela({[this] {
                                      Progresso->incPartsByOne();
                                      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                  },
                                  [this] { GridLog->viewport()->update(); }});
        GridLog->setDataSet(&_DMGeraArquivos->GetDataSourceLog());
        GridLog->setColumns({{QStringLiteral("ARQUIVO"), QStringLiteral("Mensagem"), 400, true}});
        connect(GridLog->dataSetModel(), &vesko::data::DataSetModel::currentRowChanged, this,
                [this](int) { mostraDetalhe(); });
    }
}

TFrmGeraArquivos::~TFrmGeraArquivos() {
    // The log dataset belongs to the generator, a member destroyed before the base class deletes
    // the child widgets. The grid must drop it while it still exists.
    GridLog->setDataSet(nullptr);
}

// Builds the widgets and connects them last. The object names matter beyond styling:
// ValidaEntrada() finds the widget to focus by name.
void TFrmGeraArquivos::montaTela() {
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    RGEntidade = grupoRadio(this, QStringLiteral("RGEntidade"), QStringLiteral("Período"),
                            {QStringLiteral("Anual"), QStringLiteral("Mensal")}, 2, m_periodo);
    // Checking a button from code does not emit idClicked, so the month box stays hidden and the
    // dates unset until RGEntidadeClick() is called.
    m_periodo->button(1)->setChecked(true);
    topo->addWidget(RGEntidade);
    RGMes = new QGroupBox(QStringLiteral("Período"), this);
    RGMes->setObjectName(QStringLiteral("RGMes"));
    auto *meses = new QHBoxLayout(RGMes);
    CbMesDe = new QComboBox(RGMes);
    CbMesDe->setObjectName(QStringLiteral("CbMesDe"));
    CbMesAte = new QComboBox(RGMes);
    CbMesAte->setObjectName(QStringLiteral("CbMesAte"));
    // Both lists start at January, so index + 1 is the month number wherever they are read.
    CbMesDe->addItems(Meses());
    CbMesAte->addItems(Meses());
    meses->addWidget(new QLabel(QStringLiteral("Mês de: "), RGMes));
    meses->addWidget(CbMesDe);
    meses->addWidget(new QLabel(QStringLiteral("Até: "), RGMes));
    meses->addWidget(CbMesAte);
    RGMes->hide();
    topo->addWidget(RGMes);
    layout->addLayout(topo);

    REntidade = grupoRadio(this, QStringLiteral("REntidade"), QStringLiteral("Entidade"),
                           {QStringLiteral("Entidade   "), QStringLiteral("Grupo      "), QStringLiteral("Consolidado")},
                           3, m_modo);
    m_modo->button(0)->setChecked(true);
    layout->addWidget(REntidade);

    gbEntidade = new QGroupBox(QStringLiteral("Entidade"), this);
    gbEntidade->setObjectName(QStringLiteral("gbEntidade"));
    auto *le = new QHBoxLayout(gbEntidade);
    edEntidade = edicao(gbEntidade, QStringLiteral("edEntidade"));
    btnEntidade1 = botao(gbEntidade, QStringLiteral("..."), QStringLiteral("btnEntidade1"));
    lblEntidade = new QLabel(QStringLiteral(". . . "), gbEntidade);
    lblEntidade->setObjectName(QStringLiteral("lblEntidade"));
    le->addWidget(edEntidade);
    le->addWidget(btnEntidade1);
    le->addWidget(lblEntidade, 1);
    layout->addWidget(gbEntidade);

    gbGrupo = new QGroupBox(QStringLiteral("Grupo de Entidade"), this);
    gbGrupo->setObjectName(QStringLiteral("gbGrupo"));
    auto *lg = new QHBoxLayout(gbGrupo);
    edGrupo = edicao(gbGrupo, QStringLiteral("edGrupo"));
    btnGrupo = botao(gbGrupo, QStringLiteral("..."), QStringLiteral("btnGrupo"));
    lblGrupo = new QLabel(gbGrupo);
    lblGrupo->setObjectName(QStringLiteral("lblGrupo"));
    lg->addWidget(edGrupo);
    lg->addWidget(btnGrupo);
    lg->addWidget(lblGrupo, 1);
    gbGrupo->hide();
    layout->addWidget(gbGrupo);

    auto *gbCaminho = new QGroupBox(QStringLiteral("Salvar em Arquivo: (Exemplo: C:\\TEMP\\arquivo.csv)"), this);
    gbCaminho->setObjectName(QStringLiteral("gbCaminho"));
    auto *lc = new QHBoxLayout(gbCaminho);
    EdCaminho1 = edicao(gbCaminho, QStringLiteral("EdCaminho1"));
    BtnAbrir1 = botao(gbCaminho, QStringLiteral("..."), QStringLiteral("BtnAbrir1"));
    lc->addWidget(EdCaminho1, 1);
    lc->addWidget(BtnAbrir1);
    layout->addWidget(gbCaminho);

    BtnParametros = botao(this, QStringLiteral("Parâmetros"), QStringLiteral("BtnParametros"));
    layout->addWidget(BtnParametros, 0, Qt::AlignLeft);

    GridLog = new vesko::ui::DataSetGrid(this);
    GridLog->setObjectName(QStringLiteral("GridLog"));
    GridLog->setReadOnly(true);
    layout->addWidget(GridLog, 1);
    auto *tituloDetalhe = new QLabel(QStringLiteral("Detalhe do erro"), this);
    tituloDetalhe->setObjectName(QStringLiteral("lblDetalhe"));
    layout->addWidget(tituloDetalhe);
    dbMemoDetalhe = new QPlainTextEdit(this);
    dbMemoDetalhe->setObjectName(QStringLiteral("dbMemoDetalhe"));
    dbMemoDetalhe->setReadOnly(true);
    dbMemoDetalhe->setMaximumHeight(90);
    layout->addWidget(dbMemoDetalhe);

    Progresso = new vesko::ui::ProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    layout->addWidget(Progresso);
    auto *rodape = new QHBoxLayout;
    BtnGeraArqEntidade = botao(this, QStringLiteral("Gerar Arquivos"), QStringLiteral("BtnGeraArqEntidade"));
    btnFechar = botao(this, QStringLiteral("Fechar"), QStringLiteral("btnFechar"));
    rodape->addStretch();
    rodape->addWidget(BtnGeraArqEntidade);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);

    connect(m_periodo, &QButtonGroup::idClicked, this, [this](int) { RGEntidadeClick(); });
    connect(m_modo, &QButtonGroup::idClicked, this, [this](int) { REntidadeClick(); });
    // activated: the user's choice only, so setting the lists from the code fires nothing.
    connect(CbMesDe, &QComboBox::activated, this, [this](int) { CbMesDeChange(); });
    connect(CbMesAte, &QComboBox::activated, this, [this](int) { CbMesAteChange(); });
    connect(btnEntidade1, &QPushButton::clicked, this, [this] { btnEntidade1Click(); });
    connect(btnGrupo, &QPushButton::clicked, this, [this] { btnGrupoClick(); });
    connect(BtnAbrir1, &QPushButton::clicked, this, [this] { BtnAbrir1Click(); });
    connect(BtnParametros, &QPushButton::clicked, this, [this] { BtnParametrosClick(); });
    connect(BtnGeraArqEntidade, &QPushButton::clicked, this, [this] { BtnGeraArqEntidadeClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // Only the two code edits go through eventFilter(), which limits typing to digits and looks
    // the code up on leaving.
    for (QLineEdit *e : {edEntidade, edGrupo})
        e->installEventFilter(this);
}

int TFrmGeraArquivos::ano() const {
    return m_exercicio;
}

void TFrmGeraArquivos::onShow() {
    FormShow();
}

void TFrmGeraArquivos::FormShow() {
    // Both onShow() and the main window's factory call this, and only the first call may act.
    if (m_mostrado)
        return;
    // Set before the message box below, whose event loop could bring a further show event here.
    m_mostrado = true;
    if (!_DMGeraArquivos) {
        // No generation may start in a year the record files do not cover.
        BtnGeraArqEntidade->setEnabled(false);
        vesko::ui::showMessageBox(
            QStringLiteral("Atenção"),
            QStringLiteral("Não há geração de arquivos para o exercício %1 nesta tela.").arg(m_exercicio),
            Icon::Information);
        return;
    }
    const Lembrado l = LeIni();
    EdCaminho1->setText(l.caminho);
    if (!l.empresa.isEmpty()) {
        edEntidade->setText(l.empresa);
        // Resolves the remembered code as if it had just been typed, which fills the name and
        // CODENTSAE. A code no longer in the table opens the look-up.
        edEntidadeExit();
    } else {
        edEntidade->clear();
    }
    GridLog->horizontalHeader()->setStretchLastSection(true);
}

// Recomputes the period from the radio choice. Annual hides the month lists and takes the whole
// year; monthly always starts again at January to January, discarding months picked earlier.
void TFrmGeraArquivos::RGEntidadeClick() {
    const int a = ano();
    if (m_periodo->checkedId() == 0) {
        RGMes->hide();
        CbMesDe->hide();
        CbMesAte->hide();
        const Periodo p = PeriodoAnual(a);
        dtIni = p.dtIni;
        DtFim = p.DtFim;
        return;
    }
    RGMes->show();
    CbMesDe->show();
    CbMesAte->show();
    // Changing the index from code does not fire activated, so the dates have to be set explicitly
    // below.
    CbMesDe->setCurrentIndex(0);
    CbMesAte->setCurrentIndex(0);
    const Periodo p = PeriodoMensal(a, 1, 1);
    dtIni = p.dtIni;
    DtFim = p.DtFim;
}

// Picking the first month pulls the last one along, so the period becomes that single month. For
// March the index is 2, m is 3 and PeriodoMensal gets 3 for both ends.
void TFrmGeraArquivos::CbMesDeChange() {
    CbMesAte->setCurrentIndex(CbMesDe->currentIndex());
    const int m = CbMesDe->currentIndex() + 1;
    const Periodo p = PeriodoMensal(ano(), m, m);
    dtIni = p.dtIni;
    DtFim = p.DtFim;
}

// Moves only the end of the period and leaves dtIni alone. For May the index is 4, so m is 5 and
// DtFim becomes 31 May. An end before the start is not refused here; both months are handed to the
// validation when a run is asked for.
void TFrmGeraArquivos::CbMesAteChange() {
    const int m = CbMesAte->currentIndex() + 1;
    DtFim = QDate(ano(), m, DiasDoMes(m, ano()));
}

// Shows the box of the chosen mode, and neither for Consolidado (id 2). CODENTSAE keeps the code
// of the previous mode, which is why BtnGeraArqEntidadeClick() compares it with the visible edit
// before a run.
void TFrmGeraArquivos::REntidadeClick() {
    const int i = m_modo->checkedId();
    gbEntidade->setVisible(i == 0);
    gbGrupo->setVisible(i == 1);
}

void TFrmGeraArquivos::btnEntidade1Click() {
    TFrmPsqEntidade psq(this);
    psq.exec();
    // The highlighted row is taken however the look-up was closed.
    const QString empresa = psq.EMPRESA().trimmed();
    // With no row to take, the edit, the name and CODENTSAE keep their values.
    if (empresa.isEmpty())
        return;
    lblEntidade->setText(psq.NOME() + QStringLiteral("    "));
    edEntidade->setText(empresa);
    CODENTSAE = empresa;
}

// Looks the code up and, when found, replaces the typed text with the code as stored, so that the
// edit and CODENTSAE agree. Qr is shared with edGrupoExit(), so it is closed before its SQL is
// replaced.
void TFrmGeraArquivos::procuraEntidade(const QString &codigo) {
    Qr.Close();
    Qr.setSQL(QStringLiteral("SELECT NOME, EMPRESA FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    Qr.ParamByName(u"EMPRESA")->setAsString(codigo);
    Qr.Open();
    if (!Qr.IsEmpty()) {
        lblEntidade->setText(Qr.FieldByName(u"NOME")->AsString());
        edEntidade->setText(Qr.FieldByName(u"EMPRESA")->AsString().trimmed());
        CODENTSAE = edEntidade->text();
        return;
    }
    // An unknown code is wiped before the look-up opens. If the user takes nothing there, neither
    // the edit nor CODENTSAE still holds it.
    edEntidade->clear();
    lblEntidade->clear();
    CODENTSAE.clear();
    btnEntidade1Click();
}

// Runs on leaving the edit, on first show with a remembered entity, and before a run. An empty
// edit looks nothing up and leaves CODENTSAE as it was.
void TFrmGeraArquivos::edEntidadeExit() {
    const QString codigo = edEntidade->text().trimmed();
    if (!codigo.isEmpty())
        procuraEntidade(codigo);
}

void TFrmGeraArquivos::edGrupoExit() {
    // A typed group is looked up as a typed entity is, so the run never gets the code of another.
    const QString codigo = edGrupo->text().trimmed();
    if (codigo.isEmpty())
        return;
    Qr.Close();
    Qr.setSQL(QStringLiteral("SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = :GRUPO"));
    Qr.ParamByName(u"GRUPO")->setAsString(codigo);
    Qr.Open();
    if (!Qr.IsEmpty()) {
        lblGrupo->setText(Qr.FieldByName(u"DESCRICAO")->AsString());
        edGrupo->setText(Qr.FieldByName(u"GRUPO")->AsString().trimmed());
        CODENTSAE = edGrupo->text();
        return;
    }
    edGrupo->clear();
    lblGrupo->clear();
    CODENTSAE.clear();
    btnGrupoClick();
}

void TFrmGeraArquivos::btnGrupoClick() {
    auto psq = std::make_unique<TFLocalizaEmpGrupo>(this);
    // Unlike the entity look-up, this one takes a row only when it was confirmed.
    if (psq->exec() != mrOk)
        return;
    lblGrupo->setText(psq->descricao());
    edGrupo->setText(psq->grupo());
    CODENTSAE = psq->grupo();
}

void TFrmGeraArquivos::BtnAbrir1Click() {
    vesko::ui::FileRequest r;
    r.caption = QStringLiteral("Salvando Arquivo CSV");
    r.filter = QStringLiteral("*.*");
    r.fileName = EdCaminho1->text();
    std::optional<QString> nome = vesko::ui::dialogs().saveFileName(r);
    if (!nome)
        return;
    QString arquivo = *nome;
    // Only a name without an extension gets one: "arquivo" becomes "arquivo.csv", while
    // "dados.txt" stays as it is.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".csv");
    EdCaminho1->setText(arquivo);
}

void TFrmGeraArquivos::BtnParametrosClick() {
    // The dialog works on this form's connection and lives only for the modal call.
    TFSAEParam param(*m_conexao, this);
    param.exec();
}

// Copies the screen into a plain Entrada and lets the free function of the same name judge it. On
// refusal it shows the message, may clear the path, and moves the focus to the widget named in the
// result. It returns true only if the run may go on.
bool TFrmGeraArquivos::ValidaEntrada() {
    Entrada e;
    // The cast holds only while the radio buttons stand in the order of the Modo values.
    e.modo = Modo(m_modo->checkedId());
    e.mensal = m_periodo->checkedId() == 1;
    e.mesDe = CbMesDe->currentIndex() + 1;
    e.mesAte = CbMesAte->currentIndex() + 1;
    e.entidade = edEntidade->text();
    e.grupo = edGrupo->text();
    e.caminho = EdCaminho1->text();
    const Validacao v = geraarquivos::ValidaEntrada(e);
    if (v.ok)
        return true;
    Mensagem(v.mensagem, DialogType::Information);
    if (v.limpaCaminho)
        EdCaminho1->clear();
    // The name is matched against the object names set in montaTela(). With no match the focus
    // stays where it is.
    if (auto *w = findChild<QWidget *>(v.foco))
        w->setFocus();
    return false;
}

void TFrmGeraArquivos::HabilitaControles(bool habilita) {
    for (QWidget *w : std::initializer_list<QWidget *>{RGEntidade, CbMesDe, CbMesAte, REntidade, edGrupo, btnGrupo,
                                                       edEntidade, btnEntidade1, EdCaminho1, BtnAbrir1, btnFechar,
                                                       BtnGeraArqEntidade})
        w->setEnabled(habilita);
}

// Resolves and validates first, then locks the form, runs, unlocks, and only then asks about the
// report. Each early return before the lock leaves the controls usable.
void TFrmGeraArquivos::BtnGeraArqEntidadeClick() {
    // The second test stops a new start while a run is letting events through.
    if (!_DMGeraArquivos || m_emExecucao)
        return;
    // A typed code is taken over first, as leaving the edit would.
    if (m_modo->checkedId() == 0 && edEntidade->text().trimmed() != CODENTSAE)
        edEntidadeExit();
    if (m_modo->checkedId() == 1 && edGrupo->text().trimmed() != CODENTSAE)
        edGrupoExit();
    // Must come after the look-ups above, since they may rewrite or clear the edit that is
    // validated.
    if (!ValidaEntrada())
        return;
    HabilitaControles(false);
    bool terminou = false;
    try {
        // Declared inside the try block, so its destructor has run before the catch body. The
        // error is shown with the run already marked as ended.
        Execucao execucao(m_emExecucao);
        const Modo modo = Modo(m_modo->checkedId());
        Geracao g;
        g.modo = modo;
        g.dtIni = dtIni;
        g.DtFim = DtFim;
        // The code resolved by the look-up goes in here, while codigo and nome carry what the
        // screen shows. In consolidated mode those two come from the entity's widgets, although
        // they are hidden.
        g.entidade = CODENTSAE;
        g.codigo = modo == ModoGrupo ? edGrupo->text() : edEntidade->text();
        g.nome = modo == ModoGrupo ? lblGrupo->text() : lblEntidade->text();
        g.mesDe = CbMesDe->currentText();
        g.mesAte = CbMesAte->currentText();
        g.caminho = EdCaminho1->text();
        // The generator's step callback adds one part at a time, so this total must match the
        // number of steps it reports.
        Progresso->setTotalParts(16);
        Progresso->setPartsComplete(0);
        // The checks of the registrations show what they check in a wait window.
        std::unique_ptr<Tfrmaguarde> aguarde;
        // Each step's text creates the wait window if needed and updates it; an empty text closes
        // it. If the generation throws, aguarde's destructor closes the window.
        terminou = ExecutaGeracao(*_DMGeraArquivos, *m_conexao, ano(), g, [&aguarde](const QString &etapa) {
            if (etapa.isEmpty()) {
                aguarde.reset();
                return;
            }
            if (!aguarde) {
                aguarde = std::make_unique<Tfrmaguarde>();
                aguarde->show();
            }
            aguarde->Label1->setText(etapa);
            // Paints at once, without waiting for the event loop, which does not turn while a
            // check is busy.
            vesko::ui::paintNow(aguarde.get());
        });
    } catch (...) {
        HabilitaControles(true);
        Progresso->setPartsComplete(0);
        vesko::ui::handleException(this, std::current_exception());
        return;
    }
    HabilitaControles(true);
    // A run of 2019 or 2020 that wrote its file leaves the bar full, all sixteen steps done, for the
    // user to see it went through; the 2018 run empties it once its file is closed. A run stopped
    // before its file was written leaves no full bar behind.
    if (ano() == 2018 || !terminou)
        Progresso->setPartsComplete(0);
    // The detail of the row the grid stands on after the run, without waiting for a click.
    mostraDetalhe();
    // When the end of the program was requested during the run, no question may hold it up. The
    // path and entity are not saved in that case either.
    if (!terminou || vesko::forms::fimPedido())
        return;
    // No is the default button, so the report comes only on a deliberate Yes.
    if (Pergunta(PerguntaFinal(), DialogType::Confirmation,
                 {vesko::ui::Button::Yes, vesko::ui::Button::No}, vesko::ui::Button::No) == int(vesko::ui::Button::Yes))
        imprimeResumo();
    // Reached only after a finished run, whatever the answer about the report, so a failed or
    // refused run leaves the remembered values alone.
    GravaIni(CODENTSAE, EdCaminho1->text());
}

// resumo owns both the report and its pipeline, and they go when this returns, so printReport has
// to be done with them by then.
void TFrmGeraArquivos::imprimeResumo() {
    ResumoGeracao resumo(_DMGeraArquivos->GetDataSourceGeracao());
    vesko::report::printReport(resumo.relatorio());
}

// Called when the log's current row changes and after a run, both only with a generator present. A
// closed or empty log, as before the first run, blanks the memo.
void TFrmGeraArquivos::mostraDetalhe() {
    auto &log = _DMGeraArquivos->GetDataSourceLog();
    dbMemoDetalhe->setPlainText(log.Active() && !log.IsEmpty() ? log.FieldByName(u"DETALHE")->AsString().trimmed()
                                                                : QString());
}

void TFrmGeraArquivos::closeEvent(QCloseEvent *event) {
    // The run lets window messages through between steps and needs its window to the end.
    if (m_emExecucao) {
        event->ignore();
        return;
    }
    // Accepting also deletes the form, because of WA_DeleteOnClose.
    event->accept();
}

void TFrmGeraArquivos::keyPressEvent(QKeyEvent *event) {
    // Escape is dealt with here in full and never reaches TForm, so it does nothing during a run.
    if (event->key() == Qt::Key_Escape) {
        if (!m_emExecucao)
            close();
        return;
    }
    TForm::keyPressEvent(event);
}

// Returning true swallows the event; otherwise the edit receives it as usual. Enter and Down go to
// the next widget, Up to the previous one.
bool TFrmGeraArquivos::eventFilter(QObject *watched, QEvent *event) {
    if (watched != edEntidade && watched != edGrupo)
        return TForm::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        // Lets Escape past the digit check below, so that it can travel on to the form's
        // keyPressEvent().
        if (k->key() == Qt::Key_Escape)
            return false;
        const QString t = k->text();
        // Backspace carries a control character as its text, so it would be taken for a forbidden
        // character without its own test.
        const bool apaga = k->key() == Qt::Key_Backspace;
        // isDigit() also accepts the digits of other scripts, hence the limit to ASCII: "7"
        // passes, "a" is swallowed.
        const bool digito = t.size() == 1 && t.at(0).isDigit() && t.at(0).unicode() < 128;
        const bool navegacao = t.isEmpty() && !apaga; // arrows, Tab, Delete: not characters
        if (!apaga && !digito && !navegacao)
            return true;
    }
    // Focus lost while a run is going on must not start a look-up, which could open a dialog or
    // change CODENTSAE.
    if (event->type() == QEvent::FocusOut && !m_emExecucao) {
        if (watched == edEntidade)
            edEntidadeExit();
        else
            edGrupoExit();
    }
    return TForm::eventFilter(watched, event);
}
