#include "sinc_contrata/generator/TDM_GeraArquivoJSON_2024.h"

#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/TFDQuery.h"
#include "platform/sys/Errors.h"
#include "platform/sys/IniFile.h"
#include "sinc/generator/SilentAbort.h"
#include "sinc/generator/SincParameters.h"
#include "sinc_contrata/files/GeraSancaoLicitante.h"

#include <QDir>

using namespace vesko::data;

namespace {

const QString kGalde = QStringLiteral("GALDE");

void aviso(const QString &texto) {
    Mensagem(texto, DialogType::Warning);
}

// The shell's differences for SINC-Contrata: the status list's size with two decimals.
SincYear anoContrata() {
    SincYear y;
    y.year = 2024;
    y.sizeText = SincSizeText::TwoDecimals;
    y.splitterSection = QStringLiteral("VESKO_2014");
    return y;
}

} // namespace

const QList<CaixaContrata> &TDM_GeraArquivoJSON_2024::caixas() {
    static const QList<CaixaContrata> lista = {
        {QStringLiteral("01. Procedimento-Licitatório"), QStringLiteral("procedimento_licitatorio.json")},
        {QStringLiteral("02. Procedimento-Contratação"), QStringLiteral("procedimento_contratacao.json")},
        {QStringLiteral("03. Procedimento-Adesão"), QStringLiteral("procedimento_adesao.json")},
        {QStringLiteral("04. Resultado"), QStringLiteral("resultado.json")},
        {QStringLiteral("05. Licitante"), QStringLiteral("licitante.json")},
        {QStringLiteral("06. Sanção-Licitante"), QStringLiteral("sancao_licitante.json")},
        {QStringLiteral("07. Entidade-Ata"), QStringLiteral("entidade_ata.json")},
        {QStringLiteral("08. Ata-Registro"), QStringLiteral("ata_registro.json")},
        {QStringLiteral("09. Classificação-Ata"), QStringLiteral("classificacao_ata.json")},
        {QStringLiteral("10. Contrato"), QStringLiteral("contrato.json")},
        {QStringLiteral("11. Alteração-Contratual"), QStringLiteral("alteracao_contratual.json")},
        {QStringLiteral("12. Substitutivo-Contrato"), QStringLiteral("substitutivo_contrato.json")},
        {QStringLiteral("13. Sanção-Contratado"), QStringLiteral("sancao_contratado.json")},
        {QStringLiteral("14. Convênio"), QStringLiteral("convenio.json")},
        {QStringLiteral("15. Alteração-Convênio"), QStringLiteral("alteracao_convenio.json")},
        {QStringLiteral("16. Obra-Início"), QStringLiteral("obra_inicio.json")},
        {QStringLiteral("17. Obra-Fim"), QStringLiteral("obra_fim.json")},
    };
    return lista;
}

QString TDM_GeraArquivoJSON_2024::titulo(const QString &ano) {
    QString espacado;
    for (QChar c : ano)
        espacado += c + QStringLiteral(" ");
    return QStringLiteral("S I N C - C O N T R A T A  -  ") + espacado.trimmed();
}

TDM_GeraArquivoJSON_2024::TDM_GeraArquivoJSON_2024(Servicos servicos)
    : m_servicos(std::move(servicos)), m_year(anoContrata()), m_shell(m_run, m_year, m_erros) {
    if (!m_servicos.hoje)
        m_servicos.hoje = [] { return QDate::currentDate(); };
    m_erros.onRowAdded = [this] { m_run.comErro = true; };
    m_shell.setToday(m_servicos.hoje);
    if (m_servicos.exercicio || DM)
        m_run.exercicio = exercicio();
}

TDM_GeraArquivoJSON_2024::~TDM_GeraArquivoJSON_2024() = default;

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
    return q.IsEmpty() ? QString() : q.Fields(0)->AsString().trimmed();
}

void TDM_GeraArquivoJSON_2024::_Show() {
    m_run.exercicio = exercicio();
    vesko::IniFile ini(SincParameters::veskoParamPath());
    QString pasta = ini.readString(kGalde, QStringLiteral("CAMINHO"), QString()).trimmed();
    if (!pasta.isEmpty() && !QDir(pasta).exists())
        pasta.clear();
    if (!m_tela)
        return;
    m_tela->setCaminho(pasta);
    m_tela->mostraSelecao(false);
    const QDate inicio(m_run.exercicio.toInt(), 1, 1);
    m_tela->setDataIni(inicio);
    m_tela->setDataFim(m_servicos.hoje());
    m_run.periodo = {inicio, m_servicos.hoje()};
}

int TDM_GeraArquivoJSON_2024::_CHECKBOX(int OP) {
    int marcados = 0;
    for (int box = 0; m_tela && box < caixas().size(); ++box) {
        if (OP == 0)
            marcados += m_tela->marcado(box) ? 1 : 0;
        else
            m_tela->marca(box, OP == 1);
    }
    return OP == 0 ? marcados : 0;
}

void TDM_GeraArquivoJSON_2024::_edDataIniChange(QDate data) {
    m_run.periodo.inicio = data;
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
    q.ParamByName(u"GRUPO")->setValue(numero ? Value(codigo) : Value());
    q.Open();
    QStringList out;
    for (q.First(); !q.Eof(); q.Next())
        out << q.Fields(0)->AsString();
    return out;
}

std::unique_ptr<SincJsonLayout> TDM_GeraArquivoJSON_2024::layout(int box) {
    vesko::db::Attachment &db = conexao().attachment();
    switch (box) {
    case 5:
        return std::make_unique<GeraSancaoLicitante>(db);
    default:
        return nullptr;
    }
}

void TDM_GeraArquivoJSON_2024::_Gerar() {
    if (!m_tela || m_executando)
        return;
    m_executando = true;
    m_tela->emExecucao(true);
    struct Final {
        TDM_GeraArquivoJSON_2024 &dm;
        ~Final() {
            if (dm.m_shell.ports().statusLabel)
                dm.m_shell.ports().statusLabel->setText(QString());
            dm.m_executando = false;
            dm.m_tela->emExecucao(false);
        }
    } final{*this};

    // 1-2. The folder and the group.
    const QString pasta = m_tela->caminho();
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
        aviso(QStringLiteral("Caminho da pasta onde os arquivos serão salvos é inválido! Verifique!"));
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
    m_shell.esqueceLinhaStatus();
    m_run.comErro = m_run.cancelado = m_run.gerouArquivo = false;
    m_tela->mostraSelecao(false);
    m_erros.Recria();
    // 6-8. The year, the group and its entities.
    if (m_run.exercicio.size() != 4) {
        aviso(QStringLiteral("O Exercício (") + m_run.exercicio + QStringLiteral(") não é Válido!"));
        return;
    }
    if (EstaEmBranco(m_run.grupo)) {
        aviso(QStringLiteral("Grupo de Entidade Contábil,\rNão Pode Ficar Vázio!"));
        m_tela->foco(QStringLiteral("edEmpresa"));
        return;
    }
    const QStringList codigos = entidadesDoGrupo(m_run.grupo);
    if (codigos.isEmpty()) {
        aviso(QStringLiteral(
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
    if (m_run.cancelado) {
        aviso(QStringLiteral("Operação Cancelada!!"));
        return;
    }
    const int marcados = _CHECKBOX(0);
    if (marcados == 0) {
        aviso(QStringLiteral("Selecione pelo menos um Arquivo para Gerar!"));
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
    m_run.NOMEARQUIVO = m_run.exercicio + u'_' + m_run.periodo.inicio.toString(QStringLiteral("ddMM")) +
                        u'_' + m_run.CNPJ + u'_';
    // 14-16.
    try {
        for (int box = 0; box < caixas().size(); ++box) {
            if (!m_tela->marcado(box))
                continue;
            if (std::unique_ptr<SincJsonLayout> l = layout(box))
                m_shell.GeraArquivoJson(*l);
            else
                SincWriterShell::AjustaBarra(m_shell.ports().todos, 0, 0, true);
        }
    } catch (const vesko::sinc::SilentAbort &) {
        aviso(QStringLiteral("Operação Cancelada pelo Usuário!"));
        return;
    }
    if (m_run.comErro)
        aviso(QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!"));
    else if (m_run.gerouArquivo)
        aviso(QStringLiteral("Arquivos Gerados Com Sucesso!"));
    else
        aviso(QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
}
