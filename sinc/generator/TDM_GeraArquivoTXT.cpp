/*
 * Runs the screen side of the generator: it moves values between the window's controls, the
 * parameter file and m_run, the record a run works from. LigaTela has to come first, since the
 * other routines reach the controls through Tela. _Show then fills the window, _CboMesChange sets
 * the period and ticks the boxes, and LeParametrosTela copies the inputs into m_run. An Execucao
 * object marks a run from its construction to its destruction, and m_running, which it sets, makes
 * the routines that would change the inputs return early.
 */
#include "sinc/generator/TDM_GeraArquivoTXT.h"

#include "platform/db/LockWait.h"

#include "core/modules/ExecucaoEmAndamento.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "pcasp/IPCASP.h"
#include "platform/db/LockWait.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/sys/Errors.h"
#include "platform/sys/IniFile.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/generator/AbreArquivo.h"
#include "sinc/generator/SincParameters.h"

#include <QDir>
#include <QFileInfo>
#include "platform/sys/ProcessStart.h"

using namespace vesko::sinc;

namespace {

const QString kGalde = QStringLiteral("GALDE");

} // namespace

// The writer shell is given m_run, m_year and the error list, so these members must stay declared
// before m_writer in the class, as members are built in declaration order. The year is held by
// reference and must outlive this object; the tables of SincYear do.
TDM_GeraArquivoTXT::TDM_GeraArquivoTXT(const SincYear &year, SincServices services)
    : ScreenCommands(year.habilitarSetsVisible), m_year(year), m_services(std::move(services)),
      m_erros(std::make_unique<SincErrorList>()), m_writer(m_run, m_year, *m_erros) {
    if (!m_services.executaPrograma)
        m_services.executaPrograma = [](const QString &program, const QStringList &arguments) {
            return vesko::process::startDetached(program, arguments);
        };
    if (m_services.hoje)
        m_writer.setToday(m_services.hoje);
    // Any row added to the list marks the whole run as having errors.
    m_erros->onRowAdded = [this] { m_run.comErro = true; };
    // cdsXML_ErrosAfterInsert: the error pane opens at the share the user keeps in VESKOPARAM.INI,
    // read again at every row so that a changed file takes effect at once.
    m_erros->onRowInserted = [this] {
        TelaSplitter(QStringLiteral("MOSTRAR"), Tela.RzSplitter1, SincParameters::errorPaneShare());
    };
    // DataModuleCreate: the PCASP engine object, then the fiscal year of the installation record.
    if (m_services.pcasp)
        PCASP_OBJ = m_services.pcasp();
    // The hook wins over the database. With neither a hook nor a connection the fiscal year is
    // left as it is, and _CboMesChange then sets no period.
    if (m_services.exercicio)
        m_run.exercicio = m_services.exercicio();
    else if (conexaoDisponivel())
        leInstalacao();
}

// Defined here and not in the header, because the header only forward-declares DataSetPipeline and
// a unique_ptr needs the complete type to delete it.
TDM_GeraArquivoTXT::~TDM_GeraArquivoTXT() = default;

void TDM_GeraArquivoTXT::LigaTela(ScreenWindow *form, const TTela &tela) {
    FFormDoDM = form;
    Tela = tela;
    m_writer.setPorts({form, tela.lststatus, tela.gparte, tela.gtodos, tela.lblstatus});
}

void TDM_GeraArquivoTXT::setErrorSink(SincErrorSink *sink) {
    // Null switches back to the built-in list. The cast gives both arms of the conditional the
    // same type, so that it yields a reference and not a copy.
    m_writer.setErrorSink(sink ? *sink : static_cast<SincErrorSink &>(*m_erros));
}

QList<SincErrorRow> TDM_GeraArquivoTXT::errosRegistrados() const {
    return m_erros->rows();
}

// --- Screen routines ---

int TDM_GeraArquivoTXT::_CHECKBOX(int OP) {
    // Counting (OP 0) stays allowed during a run because it changes nothing; ticking and clearing
    // are refused then.
    if (!FFormDoDM || (OP != 0 && m_running))
        return 0;
    int ticked = 0;
    for (ScreenCheckBox *box : FFormDoDM->plainCheckBoxes()) {
        const QString name = box->name();
        const bool excluded =
            std::any_of(m_year.checkBoxExclusions.cbegin(), m_year.checkBoxExclusions.cend(),
                        [&](const QString &x) { return x.compare(name, Qt::CaseInsensitive) == 0; });
        if (excluded)
            continue;
        if (OP == 1)
            box->setChecked(true);
        else if (OP == 2)
            box->setChecked(false);
        else if (OP == 0 && box->isChecked())
            ++ticked;
    }
    return OP == 0 ? ticked : 0;
}

void TDM_GeraArquivoTXT::_Marcar_todos() {
    _CHECKBOX(1);
}

void TDM_GeraArquivoTXT::_Procurar_Entidade() {
    if (m_running || !m_services.localizaGrupo)
        return;
    // The destructor puts the focus back on the group edit on each way out: a choice, a cancelled
    // lookup or an exception from the hook.
    struct FocusBack {
        TDM_GeraArquivoTXT &dm;
        ~FocusBack() { dm.TelaEdit(QStringLiteral("FOCO"), dm.Tela.edempresa); }
    } focusBack{*this};
    if (const auto choice = m_services.localizaGrupo()) {
        TelaEdit(QStringLiteral("TEXTO"), Tela.edempresa, choice->grupo);
        TelaLabel(QStringLiteral("TEXTO"), Tela.lblnome, choice->descricao);
    }
}

void TDM_GeraArquivoTXT::LeParametrosTela() {
    // From here on the run uses these copies, so a later change on the screen has no effect until
    // this is called again.
    m_run.grupo = TelaEdit(QStringLiteral("PEGAR_TEXTO"), Tela.edempresa).toString();
    m_run.consolidado = TelaCheckBox(QStringLiteral("PEGA_CHECK"), Tela.chconsolidado).toBool();
    m_run.dados = TelaCheckBox(QStringLiteral("PEGA_CHECK"), Tela.chDados).toBool();
    m_run.caminho = TelaEdit(QStringLiteral("PEGAR_TEXTO"), Tela.edcaminho).toString();
}

void TDM_GeraArquivoTXT::FechaSelecao() {
    TelaControle(QStringLiteral("CLICK"), Tela.BtnFecharSelecao);
}

void TDM_GeraArquivoTXT::AtualizaTela() {
    m_writer.AtualizaTela();
}

void TDM_GeraArquivoTXT::ProcessaMensagens() {
    m_writer.ProcessaMensagens();
}

// --- Period, parameters and files ---

void TDM_GeraArquivoTXT::_CboMesChange(const QString &mesCompleto) {
    if (m_running)
        return;
    bool ok = false;
    // Only the first two characters count: "03 - 3º Bimestre" gives 3. Text that does not start
    // with 1 to 6 in that form raises the error before the period or a box has changed.
    const int bimestre = mesCompleto.left(2).toInt(&ok);
    const int ano = m_run.exercicio.toInt();
    if (!ok || bimestre < 1 || bimestre > 6)
        throw vesko::ConversionError(QStringLiteral("Bimestre inválido: %1").arg(mesCompleto));
    // Bimester 3 ends in month 6, so in 2025 the period runs from 1 May to 30 June.
    const int mesFinal = 2 * bimestre;
    if (m_run.exercicio.size() == 4 && ano > 0) {
        m_run.periodo.inicio = QDate(ano, mesFinal - 1, 1);
        m_run.periodo.fim = QDate(ano, mesFinal, UltimoDiaMes(mesFinal, ano));
    } else {
        // No period without a fiscal year; "Gerar Arquivos" then says that the year is not valid.
        m_run.periodo = {};
    }

    // Clearing comes first, so that first-bimester boxes ticked for an earlier choice do not stay
    // ticked. In 2024 the first item ticks all 18 boxes, and any other item ticks 12.
    _CHECKBOX(2);
    const QVariant indice = TelaComboBox(QStringLiteral("PEGA_INDEX"), Tela.cboMesSAGRES);
    const bool primeiro = indice.isValid() && indice.toInt() == 0;
    for (const SincLayoutBox &box : m_year.boxes)
        if (primeiro || !box.firstBimesterOnly)
            TelaCheckBox(QStringLiteral("ACAO"), Tela.ch.at(size_t(box.box)), true);
}

void TDM_GeraArquivoTXT::_Show() {
    if (m_running)
        return;
    const QString grade = TelaGrid(QStringLiteral("PEGAR_NOME"), Tela.dbgridlog).toString();
    // Read again at each opening, so a fiscal year changed since this object was created is picked
    // up.
    if (m_services.exercicio)
        m_run.exercicio = m_services.exercicio();
    else if (conexaoDisponivel())
        leInstalacao();

    const vesko::IniFile ini(SincParameters::veskoParamPath());
    TelaEdit(QStringLiteral("TEXTO"), Tela.edcaminho,
             ini.readString(kGalde, QStringLiteral("CAMINHO"), QString()));
    // Without a stored DADOS key the box keeps its current state; with one, "S" ticks it and any
    // other value clears it.
    if (m_year.keepsDados && ini.valueExists(kGalde, QStringLiteral("DADOS")))
        TelaCheckBox(QStringLiteral("ACAO"), Tela.chDados,
                     ini.readString(kGalde, QStringLiteral("DADOS"), QString()) == QLatin1String("S"));

    // The error pane starts closed; the first inserted error row opens it through onRowInserted.
    TelaSplitter(QStringLiteral("MOSTRAR"), Tela.RzSplitter1, 100);
    TelaSplitter(QStringLiteral("FECHAR"), Tela.RzSplitter1);
    if (!grade.isEmpty()) {
        const QString layoutFile = SincParameters::gridLayoutPath(grade);
        if (QFileInfo(layoutFile).isFile())
            TelaGrid(QStringLiteral("LOGFROMFILE"), Tela.dbgridlog, layoutFile);
    }
    // The group lookup reads the main data module's entities: fresh for every opening.
    if (DM && !m_services.conexao) {
        DM->cdsempresa.Close();
        DM->cdsempresa.Open();
        DM->cdsempresa.First();
    }
    FechaSelecao();
}

void TDM_GeraArquivoTXT::_SalvarParametros() {
    const QString grade = TelaGrid(QStringLiteral("PEGAR_NOME"), Tela.dbgridlog).toString();
    if (!grade.isEmpty())
        TelaGrid(QStringLiteral("SALVAR"), Tela.dbgridlog, SincParameters::gridLayoutPath(grade));
    // The splitter position is kept only while the error pane shows: a window closed with the pane
    // hidden leaves the user's last position (or the 70 percent default) for the next error rows.
    const QVariant share = TelaSplitter(QStringLiteral("PEGAR_PORCENTAGEM"), Tela.RzSplitter1);
    // Only 1 to 98 is stored, so the 100 that _Show sets never replaces the user's position. The
    // section comes from the year's table, and a year without one stores nothing.
    if (share.isValid() && share.toInt() >= 1 && share.toInt() <= 98 && !m_year.splitterSection.isEmpty())
        vesko::IniFile(SincParameters::veskoParamPath())
            .writeString(m_year.splitterSection, QStringLiteral("PNLERRO"), QString::number(share.toInt()));
}

void TDM_GeraArquivoTXT::GravaParametrosGeracao() {
    vesko::IniFile ini(SincParameters::veskoParamPath());
    // Writes what m_run holds, not what the screen shows, so LeParametrosTela has to run before
    // this.
    ini.writeString(kGalde, QStringLiteral("CAMINHO"), m_run.caminho);
    ini.writeString(kGalde, QStringLiteral("UNIDADE"), QString());
    if (m_year.keepsDados)
        ini.writeString(kGalde, QStringLiteral("DADOS"),
                        m_run.dados ? QStringLiteral("S") : QStringLiteral("N"));
}

void TDM_GeraArquivoTXT::AbreArquivoSelecionado() {
    if (!m_running)
        AbreArquivoDaLista(Tela.lststatus, m_services.executaPrograma);
}

void TDM_GeraArquivoTXT::Cancela() {
    // The flag is set before the waiting statements are cancelled, so code that resumes after such
    // a statement already finds the run cancelled. This routine does not test m_running, since it
    // has to act during a run.
    m_run.cancelado = true;
    // The first bimester's update waiting for a row another station holds stops now.
    vesko::db::cancelWaitingStatements();
    ProcessaMensagens();
}

// --- Run lock ---

bool TDM_GeraArquivoTXT::AlgumaExecucao() {
    // Asks the program-wide register and not m_running, so it also answers for other generator
    // windows.
    return vesko::forms::execucaoEmAndamento();
}

TDM_GeraArquivoTXT::Execucao::Execucao(TDM_GeraArquivoTXT &dm) : m_dm(dm) {
    auto &execucoes = vesko::forms::ExecucaoEmAndamento::instancia();
    // Connected before inicia, so a request to stop that arrives once the run is registered is not
    // missed. The lambda holds a reference to dm and has no receiver object, so the connection
    // must be cut through m_pedido before dm goes away.
    m_pedido = QObject::connect(&execucoes, &vesko::forms::ExecucaoEmAndamento::pararPedido,
                                [&dm] { dm.m_run.cancelado = true; });
    execucoes.inicia();
    m_dm.m_running = true;
    if (m_dm.FFormDoDM)
        m_dm.FFormDoDM->setRunning(true);
}

TDM_GeraArquivoTXT::Execucao::~Execucao() {
    // The window is unlocked first; the program's part is then ended only if encerraParaOPrograma
    // has not already done so.
    m_dm.m_running = false;
    if (m_dm.FFormDoDM)
        m_dm.FFormDoDM->setRunning(false);
    encerraParaOPrograma();
}

void TDM_GeraArquivoTXT::Execucao::encerraParaOPrograma() {
    // m_noPrograma lets the explicit call and the destructor both come here while termina still
    // runs once for each inicia. After this the program's request to stop no longer reaches the
    // run.
    if (!m_noPrograma)
        return;
    m_noPrograma = false;
    QObject::disconnect(m_pedido);
    vesko::forms::ExecucaoEmAndamento::instancia().termina();
}

std::unique_ptr<TDM_GeraArquivoTXT::Execucao> TDM_GeraArquivoTXT::IniciaExecucao() {
    // The caller owns the run: releasing the pointer ends it, also when an exception unwinds.
    // m_running is a plain flag and not a count, so only one guard may exist at a time, or the
    // first one released would unlock the window.
    return std::make_unique<Execucao>(*this);
}
