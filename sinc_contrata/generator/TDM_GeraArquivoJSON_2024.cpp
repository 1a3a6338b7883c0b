/*
 * Runs the SINC-Contrata window: it keeps the period, the group and the folder, and generates the
 * ticked files one after the other. GerarArquivos mends the period and calls _Gerar, which checks
 * the input, resolves the group's entities and the CNPJ, and hands each file to the shell. The
 * window, the shell and the error list work on the state in m_run, and an added error row marks
 * the run as faulty. LigaTela must connect the window first, since without it no run starts. The
 * flag m_executando keeps a second run out while messages are processed.
 */
#include "sinc_contrata/generator/TDM_GeraArquivoJSON_2024.h"

#include "core/modules/ExecucaoEmAndamento.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/TFDQuery.h"
#include "platform/sys/Errors.h"
#include "platform/sys/IniFile.h"
#include "sinc/generator/SilentAbort.h"
#include "sinc/generator/SincParameters.h"
#include "platform/report/ReportRunner.h"
#include "sinc/generator/AbreArquivo.h"
#include "sinc/generator/RelatorioErros.h"

#include <QDir>

using namespace vesko::data;

namespace {

// The section of the parameter file where _Gerar stores the folder and _Show reads it back; both
// must use the same name.
const QString kGalde = QStringLiteral("GALDE");

// Once the program is asked to end during a run, nobody is there to answer the run's messages.
void aviso(const QString &texto) {
    if (vesko::forms::fimPedido())
        return;
    Mensagem(texto, DialogType::Warning);
}

// The shell's differences for SINC-Contrata: the status list's size with two decimals.
SincYear anoContrata() {
    SincYear y;
    y.year = 2024;
    y.sizeText = SincSizeText::TwoDecimals;
    // _SalvarParametros writes the error pane's share under this section.
    y.splitterSection = QStringLiteral("VESKO_2014");
    return y;
}

} // namespace

// Spaces out the year like the rest of the title: "2024" becomes "2 0 2 4", the last blank
// trimmed.
QString TDM_GeraArquivoJSON_2024::titulo(const QString &ano) {
    QString espacado;
    for (QChar c : ano)
        espacado += c + QStringLiteral(" ");
    return QStringLiteral("S I N C - C O N T R A T A  -  ") + espacado.trimmed();
}

TDM_GeraArquivoJSON_2024::TDM_GeraArquivoJSON_2024(Servicos servicos)
    : TDM_GeraArquivoJSON_2024(arquivosContrata2024(), std::move(servicos)) {}

TDM_GeraArquivoJSON_2022::TDM_GeraArquivoJSON_2022(Servicos servicos)
    : TDM_GeraArquivoJSON_2024(arquivosContrata2022(), std::move(servicos)) {}

// Both public constructors end here and differ only in the list of files, whose order is also the
// order of the window's boxes.
TDM_GeraArquivoJSON_2024::TDM_GeraArquivoJSON_2024(const QList<DefinicaoArquivo> &arquivos, Servicos servicos)
    : m_arquivos(arquivos), m_servicos(std::move(servicos)), m_year(anoContrata()),
      m_shell(m_run, m_year, m_erros) {
    // Filled in before setToday and _Show use it; a caller may supply a fixed date instead of the
    // system's.
    if (!m_servicos.hoje)
        m_servicos.hoje = [] { return QDate::currentDate(); };
    // The flag chooses the closing message of _Gerar, which resets it at the start of each run.
    m_erros.onRowAdded = [this] { m_run.comErro = true; };
    // The error pane opens at the share the user keeps in VESKOPARAM.INI, read again at every row.
    m_erros.onRowInserted = [this] {
        if (m_tela)
            m_tela->painelErros(SincParameters::errorPaneShare());
    };
    m_shell.setToday(m_servicos.hoje);
    // Read this early only when the service or DM is there to answer; otherwise the query could
    // end in the exception conexao() throws.
    if (m_servicos.exercicio || DM)
        m_run.exercicio = exercicio();
}

TDM_GeraArquivoJSON_2024::~TDM_GeraArquivoJSON_2024() = default;

// Takes the service's connection when it gives one, then DM's, and throws when there is neither,
// so callers never have to test the result.
TFDConnection &TDM_GeraArquivoJSON_2024::conexao() {
    if (m_servicos.conexao)
        if (TFDConnection *c = m_servicos.conexao())
            return *c;
    if (!DM)
        throw vesko::Error(QStringLiteral("Sem conexão com o banco de dados."));
    return DM->Conexao;
}

void TDM_GeraArquivoJSON_2024::LigaTela(TelaContrata *tela, const SincWriterPorts &ports) {
    m_tela = tela;
    m_shell.setPorts(ports);
}

QString TDM_GeraArquivoJSON_2024::exercicio() {
    if (m_servicos.exercicio)
        return m_servicos.exercicio();
    TFDQuery q(QStringLiteral("cdsCli"), &conexao());
    q.setSQL(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
    q.Open();
    // An empty table gives an empty year, which _Gerar refuses because it wants exactly four
    // characters.
    return q.IsEmpty() ? QString() : q.Fields(0)->AsString().trimmed();
}

void TDM_GeraArquivoJSON_2024::_Show() {
    m_run.exercicio = exercicio();
    vesko::IniFile ini(SincParameters::veskoParamPath());
    QString pasta = ini.readString(kGalde, QStringLiteral("CAMINHO"), QString()).trimmed();
    // A stored folder that no longer exists is not offered again.
    if (!pasta.isEmpty() && !QDir(pasta).exists())
        pasta.clear();
    if (!m_tela)
        return;
    m_tela->setCaminho(pasta);
    // At 100 the upper pane takes the whole height, which hides the error pane until a row is
    // inserted.
    m_tela->painelErros(100);
    m_tela->mostraSelecao(false);
    // The period starts on 1 January of the installation's year and ends today. A year that is not
    // a number converts to 0 and gives an invalid date.
    const QDate inicio(m_run.exercicio.toInt(), 1, 1);
    m_tela->setDataIni(inicio);
    m_tela->setDataFim(m_servicos.hoje());
    m_run.periodo = {inicio, m_servicos.hoje()};
}

// With 0 it counts the ticked boxes, with 1 it ticks them all, and with another value it clears
// them all. Without a window it returns 0.
int TDM_GeraArquivoJSON_2024::_CHECKBOX(int OP) {
    int marcados = 0;
    for (int box = 0; m_tela && box < m_arquivos.size(); ++box) {
        if (OP == 0)
            marcados += m_tela->marcado(box) ? 1 : 0;
        else
            m_tela->marca(box, OP == 1);
    }
    return OP == 0 ? marcados : 0;
}

void TDM_GeraArquivoJSON_2024::_edDataIniChange(QDate data) {
    m_run.periodo.inicio = data;
    // Clears all the boxes and then ticks them, so a new date puts every file back into the
    // selection, whatever the user had chosen.
    _CHECKBOX(2);
    _CHECKBOX(1);
}

void TDM_GeraArquivoJSON_2024::_edDataFimChange(QDate data) {
    m_run.periodo.fim = data;
    _CHECKBOX(2);
    _CHECKBOX(1);
}

void TDM_GeraArquivoJSON_2024::GerarArquivos() {
    if (!m_tela || m_executando)
        return;
    const QDate ini = m_tela->dataIni();
    const QDate fim = m_tela->dataFim();
    if (ini.isValid() && (!fim.isValid() || fim < ini)) {
        // An end before the start is moved to the start: 10 May to 30 April becomes 10 May to 10
        // May. The window's field has to change too, because _Gerar reads both dates from it
        // again.
        m_tela->setDataFim(ini);
        m_run.periodo.fim = ini;
    }
    _Gerar();
}

QStringList TDM_GeraArquivoJSON_2024::entidadesDoGrupo(const QString &grupo) {
    TFDQuery q(QStringLiteral("CDSQR"), &conexao());
    q.setSQL(QStringLiteral(
        "SELECT TABEMPRESA.EMPRESA FROM TABEMPRESA INNER JOIN TABEMPREL ON "
        "TABEMPREL.EMPRESA = TABEMPRESA.EMPRESA WHERE GRUPO = :GRUPO ORDER BY TABEMPRESA.EMPRESA"));
    bool numero = false;
    const qint64 codigo = grupo.toLongLong(&numero);
    // A group that is not a number is bound as null. An SQL comparison with null matches no row,
    // so the list comes back empty and _Gerar stops with its message.
    q.ParamByName(u"GRUPO")->setValue(numero ? Value(codigo) : Value());
    q.Open();
    QStringList out;
    for (q.First(); !q.Eof(); q.Next())
        out << q.Fields(0)->AsString();
    return out;
}

void TDM_GeraArquivoJSON_2024::_Gerar() {
    // Messages are processed during the run, so a second click can arrive here before the first
    // run has ended.
    if (!m_tela || m_executando)
        return;
    m_executando = true;
    m_tela->emExecucao(true);
    // Ends the run on every way out of _Gerar, early returns and exceptions included, so the
    // window is not left disabled.
    struct Final {
        TDM_GeraArquivoJSON_2024 &dm;
        // The program asked to end stops the run as "Cancelar" does.
        QMetaObject::Connection pedido = QObject::connect(&vesko::forms::ExecucaoEmAndamento::instancia(),
                                                          &vesko::forms::ExecucaoEmAndamento::pararPedido,
                                                          [this] { dm.m_run.cancelado = true; });
        bool aberta = true;
        ~Final() { encerra(); }
        // The run is over: the main window's banner and the disabled controls go before the
        // closing message is read, not after it.
        void encerra() {
            // fim() closes the run before its message and the destructor calls this again; the
            // flag makes the second call do nothing.
            if (!aberta)
                return;
            aberta = false;
            QObject::disconnect(pedido);
            if (dm.m_shell.ports().statusLabel)
                dm.m_shell.ports().statusLabel->setText(QString());
            dm.m_executando = false;
            dm.m_tela->emExecucao(false);
        }
    } final{*this};
    // Each ending of the run that has something to say goes through here. The run is closed even
    // when aviso() keeps silent because the program is ending.
    const auto fim = [&final](const QString &texto) {
        final.encerra();
        aviso(texto);
    };

    // 1-2. The folder and the group.
    const QString pasta = m_tela->caminho();
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
        fim(QStringLiteral("Caminho da pasta onde os arquivos serão salvos é inválido! Verifique!"));
        m_tela->foco(QStringLiteral("edCaminho"));
        return;
    }
    m_run.exercicio = exercicio();
    m_run.grupo = m_tela->grupo();
    m_run.caminho = pasta;
    m_run.periodo = {m_tela->dataIni(), m_tela->dataFim()};
    // 3-5. A new status list and error list.
    if (auto *lista = m_shell.ports().statusList)
        lista->clearRows();
    // The rows were just cleared, so the shell must not go on updating one it remembers from the
    // last run.
    m_shell.esqueceLinhaStatus();
    m_run.comErro = m_run.gerouArquivo = false;
    // Not simply false: a request to end the program made before this run connected to the signal
    // would otherwise be lost.
    m_run.cancelado = vesko::forms::fimPedido();
    m_tela->mostraSelecao(false);
    m_erros.Recria();
    m_tela->painelErros(100);
    // 6-8. The year, the group and its entities.
    if (m_run.exercicio.size() != 4) {
        fim(QStringLiteral("O Exercício (") + m_run.exercicio + QStringLiteral(") não é Válido!"));
        return;
    }
    if (EstaEmBranco(m_run.grupo)) {
        fim(QStringLiteral("Grupo de Entidade Contábil,\rNão Pode Ficar Vázio!"));
        m_tela->foco(QStringLiteral("edEmpresa"));
        return;
    }
    // The entities are read anew for each run, so a change in the group's entities takes effect
    // without reopening the window.
    const QStringList codigos = entidadesDoGrupo(m_run.grupo);
    if (codigos.isEmpty()) {
        fim(QStringLiteral(
            "Nenhuma entidade relacionada ao grupo indicado ! Relacionar Entidades ao Grupo!"));
        return;
    }
    m_run.entidades.clear();
    for (const QString &c : codigos)
        m_run.entidades.append({c, QString()});
    m_run.listaEntidades = codigos.join(u',');
    // 10. The folder is remembered for the next window.
    {
        vesko::IniFile ini(SincParameters::veskoParamPath());
        ini.writeString(kGalde, QStringLiteral("CAMINHO"), m_run.caminho);
        ini.writeString(kGalde, QStringLiteral("UNIDADE"), QString());
    }
    // 11-12.
    m_tela->processaMensagens();
    // Processing the messages lets a click on cancel through, and this test acts on it before any
    // file is begun.
    if (m_run.cancelado) {
        fim(QStringLiteral("Operação Cancelada!!"));
        return;
    }
    const int marcados = _CHECKBOX(0);
    if (marcados == 0) {
        fim(QStringLiteral("Selecione pelo menos um Arquivo para Gerar!"));
        m_tela->mostraSelecao(true);
        return;
    }
    // 13. The names: year, day and month of the start, the installation's CNPJ.
    SincWriterShell::AjustaBarra(m_shell.ports().todos, 0, marcados, false);
    {
        TFDQuery q(QStringLiteral("CDSQR"), &conexao());
        q.setSQL(QStringLiteral("SELECT FIRST 1 CGC FROM CADCLI"));
        q.Open();
        m_run.CNPJ = q.IsEmpty() ? QString() : SomenteNumeros(q.Fields(0)->AsString());
    }
    // The court files every file under the installation's CNPJ: without it the files would reach
    // the court under nobody's name, so none is written.
    if (m_run.CNPJ.isEmpty()) {
        fim(QStringLiteral("CNPJ do Cliente Não Informado! Informe o CNPJ no Cadastro do Cliente para Gerar os "
                           "Arquivos."));
        return;
    }
    // Exercise 2024, a start on 5 March and CNPJ 12345678000190 give "2024_0503_12345678000190_".
    // The year is the exercise's, not the start date's.
    m_run.NOMEARQUIVO = m_run.exercicio + u'_' + m_run.periodo.inicio.toString(QStringLiteral("ddMM")) +
                        u'_' + m_run.CNPJ + u'_';
    // 14-16.
    try {
        // The box number is also the index into m_arquivos, so the window must show its boxes in
        // the order of that list.
        for (int box = 0; box < m_arquivos.size(); ++box) {
            if (!m_tela->marcado(box))
                continue;
            // A new layout for each file, so no query or row position carries over from the one
            // before.
            ContrataArquivo arquivo(conexao().attachment(), m_arquivos[box]);
            m_shell.GeraArquivoJson(arquivo);
        }
    } catch (const vesko::sinc::SilentAbort &) {
        // Only the cancellation is caught. Another exception leaves _Gerar for the caller, after
        // Final has enabled the window again.
        fim(QStringLiteral("Operação Cancelada pelo Usuário!"));
        return;
    }
    // Errors are tested first, so a run that wrote some files and rejected others is reported as
    // faulty, not as a success.
    if (m_run.comErro)
        fim(QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!"));
    else if (m_run.gerouArquivo)
        fim(QStringLiteral("Arquivos Gerados Com Sucesso!"));
    else
        fim(QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
}

std::optional<SincGroupChoice> TDM_GeraArquivoJSON_2024::_Procurar_Entidade() {
    // No group may be chosen during a run; an empty result also stands for a missing search
    // service.
    if (m_executando || !m_servicos.localizaGrupo)
        return std::nullopt;
    return m_servicos.localizaGrupo();
}

void TDM_GeraArquivoJSON_2024::_SalvarParametros(int percentualSuperior) {
    // A window closed with the error pane hidden leaves the user's last share for the next one.
    if (percentualSuperior >= 1 && percentualSuperior <= 98)
        vesko::IniFile(SincParameters::veskoParamPath())
            .writeString(m_year.splitterSection, QStringLiteral("PNLERRO"), QString::number(percentualSuperior));
}

std::unique_ptr<vesko::report::Report> TDM_GeraArquivoJSON_2024::RelatorioErros() {
    // The pipeline is made once and reused by later reports. It points at this object's error
    // list, so a report must not be used after this object is gone.
    if (!m_ppXML_Erros)
        m_ppXML_Erros =
            std::make_unique<vesko::report::DataSetPipeline>(QStringLiteral("ppXML_Erros"), &m_erros.cdsXML_Erros);
    return RelatorioErrosGeracao(QStringLiteral("RELATORIO DE ERROS GERAÇÃO DO SINC CONTRATA"), *m_ppXML_Erros,
                                 m_run.exercicio, conexao());
}

void TDM_GeraArquivoJSON_2024::AbreArquivoSelecionado() {
    // Ignored during a run, when the listed files may still be being written or deleted.
    if (!m_executando)
        AbreArquivoDaLista(m_shell.ports().statusList, m_servicos.executaPrograma);
}

void TDM_GeraArquivoJSON_2024::_Imprimir() {
    if (m_erros.RecordCount() == 0) {
        aviso(QStringLiteral("Nenhuma informação para imprimir!"));
        return;
    }
    std::unique_ptr<vesko::report::Report> relatorio = RelatorioErros();
    // The preview service takes the report when there is one; otherwise it goes straight to the
    // printer.
    if (m_servicos.visualizaRelatorio)
        m_servicos.visualizaRelatorio(*relatorio);
    else
        vesko::report::printReport(*relatorio);
}
