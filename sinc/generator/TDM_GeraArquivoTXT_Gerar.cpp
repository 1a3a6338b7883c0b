// The generation routine of the SINC XML generator data module (_Gerar, TravaDiario) and the error
// list's report (_Imprimir).
#include "sinc/generator/TDM_GeraArquivoTXT.h"

#include "core/modules/ExecucaoEmAndamento.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRunner.h"
#include "platform/sys/Errors.h"
#include "sinc/generator/RelatorioErros.h"
#include "sinc/generator/SilentAbort.h"
#include "sinc/writer/SincLayoutRegistry.h"

#include <QFileInfo>

using namespace vesko::sinc;
using vesko::data::TFDConnection;
using vesko::data::TFDQuery;

namespace {

// Once the program is asked to end during a run, nobody is there to answer the run's messages.
void aviso(const QString &texto) {
    if (vesko::forms::fimPedido())
        return;
    Mensagem(texto, DialogType::Warning);
}

// BIMESTRE from the month of the period's last day; a month that ends no bimester gives "00".
QString bimestreDoMes(int mes) {
    return (mes >= 2 && mes <= 12 && mes % 2 == 0) ? QStringLiteral("%1").arg(mes / 2, 2, 10, QLatin1Char('0'))
                                                   : QStringLiteral("00");
}

} // namespace

// --- Database ---

bool TDM_GeraArquivoTXT::conexaoDisponivel() const {
    if (m_services.conexao)
        return m_services.conexao() != nullptr;
    return DM != nullptr;
}

TFDConnection &TDM_GeraArquivoTXT::Conexao() {
    TFDConnection *c = m_services.conexao ? m_services.conexao() : (DM ? &DM->Conexao : nullptr);
    if (!c)
        throw vesko::Error(QStringLiteral("O gerador do SINC não tem conexão com a base de dados."));
    CdsAux.setConnection(c);
    CDSQR.setConnection(c);
    Qr.setConnection(c);
    return *c;
}

// The installation record: the fiscal year (MEXER) and the CNPJ (CGC). A database that holds more
// than one installation row is read at its first row in key order, so the window still opens and
// every run of it names its files alike.
void TDM_GeraArquivoTXT::leInstalacao() {
    Conexao();
    CDSQR.Close();
    CDSQR.setSQL(QStringLiteral("select MEXER, CGC from CADCLI order by PK_CADCLI"));
    CDSQR.Open();
    if (!CDSQR.Eof()) {
        if (!m_services.exercicio)
            m_run.exercicio = CDSQR.FieldByName(u"MEXER")->AsString().trimmed();
        m_cgc = CDSQR.FieldByName(u"CGC")->AsString();
    }
    CDSQR.Close();
}

QString TDM_GeraArquivoTXT::filtroEntidades(const QString &coluna) const {
    QStringList marcas;
    for (int i = 0; i < m_run.entidades.size(); ++i)
        marcas << QStringLiteral(":E%1").arg(i);
    return coluna + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void TDM_GeraArquivoTXT::bindEntidades(vesko::data::TParams &params) const {
    for (int i = 0; i < m_run.entidades.size(); ++i)
        params.ParamByName(QStringLiteral("E%1").arg(i))->setAsInteger(m_run.entidades.at(i).EMPRESA.toInt());
}

// --- Generation ---

void TDM_GeraArquivoTXT::_Gerar() {
    if (m_running)
        return;
    try {
        if (verificaEntradas() && carregaEntidades() && verificaBase()) {
            // Step 14 on: the run can no longer be left half-way by a control; only "Cancelar" acts.
            m_execucao = IniciaExecucao();
            preparaArquivos();
            if (!m_run.cancelado) {
                if (_CHECKBOX(0) == 0) {
                    encerraExecucao();
                    aviso(QStringLiteral("Selecione pelo menos um Arquivo para Gerar!"));
                    m_execucao.reset();
                    TelaControle(QStringLiteral("CLICK"), Tela.btnselecionaarq);
                } else {
                    executaLayouts();
                }
            }
        }
    } catch (const vesko::db::DatabaseError &e) {
        m_execucao.reset();
        finalizaTela();
        if (!vesko::db::isCancelled(e) || !m_run.cancelado)
            throw;
        // "Cancelar" (or the end of the program) stopped a write that waited for a row another
        // station holds: the write left nothing, and the run ends as a cancel ends it.
        aviso(QStringLiteral("Operação Cancelada!!"));
        return;
    } catch (...) {
        // Unexpected errors (database, files) still reset the controls, then reach the caller; the
        // journal is not locked.
        m_execucao.reset();
        finalizaTela();
        throw;
    }
    m_execucao.reset();
    finalizaTela();
}

// Steps 2 to 8.
bool TDM_GeraArquivoTXT::verificaEntradas() {
    const QString caminho = TelaEdit(QStringLiteral("PEGAR_TEXTO"), Tela.edcaminho).toString().trimmed();
    if (caminho.isEmpty() || !QFileInfo(caminho).isDir()) {
        aviso(QStringLiteral("Caminho da pasta onde os arquivos serão salvos é inválido! Verifique!"));
        TelaEdit(QStringLiteral("FOCO"), Tela.edcaminho);
        return false;
    }
    LeParametrosTela();

    AtualizaTela();
    TelaLista(QStringLiteral("LIMPAR"), Tela.lststatus);
    m_writer.esqueceLinhaStatus();
    SincWriterShell::AjustaBarra(Tela.gparte, 0, 0, false);
    SincWriterShell::AjustaBarra(Tela.gtodos, 0, 0, false);
    TelaLabel(QStringLiteral("TEXTO"), Tela.lblstatus, QString());
    AtualizaTela();
    TelaControle(QStringLiteral("ATIVAR"), Tela.btnvisualizar, true);

    m_run.comErro = false;
    m_run.cancelado = vesko::forms::fimPedido();
    m_run.gerouArquivo = false;
    m_run.cache.clear();

    const QVariant indice = TelaComboBox(QStringLiteral("PEGA_INDEX"), Tela.cboMesSAGRES);
    const bool anoValido = m_run.exercicio.size() == 4;
    if (!indice.isValid() || indice.toInt() < 0 || (anoValido && !m_run.periodo.isValid())) {
        aviso(QStringLiteral("Escolha o Bimestre de Referência !"));
        TelaComboBox(QStringLiteral("FOCO"), Tela.cboMesSAGRES);
        return false;
    }

    FechaSelecao();
    m_erros->Recria();
    TelaSplitter(QStringLiteral("MOSTRAR"), Tela.RzSplitter1, 100);

    if (m_run.exercicio.size() != 4) {
        aviso(QStringLiteral("O Exercício (") + m_run.exercicio + QStringLiteral(") não é Válido!"));
        return false;
    }
    return true;
}

// Steps 9 and 10: the entities of the group, or all of them, in EMPRESA order. The group code is
// bound; a code that is no number relates no entity.
bool TDM_GeraArquivoTXT::carregaEntidades() {
    const QString grupo = TelaEdit(QStringLiteral("PEGAR_TEXTO"), Tela.edempresa).toString().trimmed();
    // A consolidated run of the years that list every entity needs no group.
    const bool todas = m_run.consolidado && !m_year.groupRequiredWhenConsolidated;
    if (EstaEmBranco(grupo) && !todas) {
        aviso(QStringLiteral("Grupo de Entidade Contábil,\rNão Pode Ficar Vázio!"));
        TelaEdit(QStringLiteral("FOCO"), Tela.edempresa);
        return false;
    }
    m_run.entidades.clear();
    m_run.listaEntidades.clear();
    bool grupoValido = true;
    const int codigoGrupo = grupo.toInt(&grupoValido);
    if (todas || grupoValido) {
        Conexao();
        CDSQR.Close();
        if (todas) {
            CDSQR.setSQL(QStringLiteral("select EMPRESA, TIPO from TABEMPRESA order by EMPRESA"));
        } else {
            // One row per entity even when the group relates it twice.
            CDSQR.setSQL(QStringLiteral("select E.EMPRESA, E.TIPO from TABEMPRESA E where exists (select 1 "
                                        "from TABEMPREL R where R.EMPRESA = E.EMPRESA and R.GRUPO = :GRUPO) "
                                        "order by E.EMPRESA"));
            CDSQR.ParamByName(u"GRUPO")->setAsInteger(codigoGrupo);
        }
        CDSQR.Open();
        for (; !CDSQR.Eof(); CDSQR.Next())
            m_run.entidades.append({CDSQR.FieldByName(u"EMPRESA")->AsString().trimmed(),
                                    CDSQR.FieldByName(u"TIPO")->AsString().trimmed()});
        CDSQR.Close();
    }
    QStringList codigos;
    for (const SincEntity &e : std::as_const(m_run.entidades))
        codigos << e.EMPRESA;
    m_run.listaEntidades = codigos.join(QLatin1Char(','));
    if (m_run.entidades.isEmpty()) {
        aviso(QStringLiteral("Nenhuma entidade relacionada ao grupo indicado ! Relacionar Entidades ao Grupo!"));
        return false;
    }
    return true;
}

// Steps 11 to 13: the database must be ready for the court's files.
bool TDM_GeraArquivoTXT::verificaBase() {
    Conexao();
    CDSQR.Close();
    CDSQR.setSQL(QStringLiteral("select ORDPAG.ORDPGSEQ, RP.EMPRESA from ORDPAG left join RATEIO_PAGAMENTO RP "
                                "on RP.ORDPG = ORDPAG.ORDPG where RP.ID is null and ORDPAG.COMP = 'S' and "
                                "ORDPAG.DTPAG >= :INICIO and ORDPAG.DTPAG <= :FIM and ") +
                 filtroEntidades(QStringLiteral("RP.EMPRESA")) +
                 QStringLiteral(" order by ORDPAG.DTPAG, ORDPAG.ORDPGSEQ, RP.EMPRESA"));
    CDSQR.ParamByName(u"INICIO")->setAsDate(m_run.periodo.inicio);
    CDSQR.ParamByName(u"FIM")->setAsDate(m_run.periodo.fim);
    bindEntidades(CDSQR.Params());
    CDSQR.Open();
    if (!CDSQR.Eof()) {
        const QString op = CDSQR.FieldByName(u"ORDPGSEQ")->AsString();
        const QString empresa = CDSQR.FieldByName(u"EMPRESA")->AsString();
        CDSQR.Close();
        aviso(QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo "
                             "zadiva, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar "
                             "Rateio dos cheques p/ empenhos\"\rExemplo: OP: ") +
              op + QStringLiteral(" da Entidade: ") + empresa);
        return false;
    }
    CDSQR.Close();

    if (m_year.checksBudgetUnitCode) {
        // Every entity's budget allocations: their units need the court's code.
        CDSQR.setSQL(QStringLiteral("SELECT COUNT(*) AS TOT FROM TABUNIDADE T INNER JOIN DESDIS D ON D.CODLO = T.CODLO"
                                    " INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N'"
                                    " AND T.CODLO IS NOT NULL AND T.CODLO <> '' AND T.CODAUDESP IS NULL"));
        CDSQR.Open();
        const int tot = CDSQR.FieldByName(u"TOT")->AsInteger();
        CDSQR.Close();
        if (tot > 0) {
            aviso(QStringLiteral("O Relacionamento de Unidades Orçamentárias Não Está Completo!\rConfigure nesse "
                                 "módulo: Relacionamento Unidade Orçamentária"));
            return false;
        }
    }

    auto conta = [this](const QString &sql) {
        CDSQR.Close();
        CDSQR.setSQL(sql);
        bindEntidades(CDSQR.Params());
        CDSQR.Open();
        const int n = CDSQR.Fields(0)->AsInteger();
        CDSQR.Close();
        return n;
    };
    if (m_year.checksExtraBudgetUnit &&
        conta(QStringLiteral("select count(*) from DESDIS where EXTRA = 'S' and CODLO is null and ") +
              filtroEntidades(QStringLiteral("EMPRESA")) +
              QStringLiteral(" and BALCO not starting with '3237'")) >= 1) {
        aviso(QStringLiteral("Existem despesas extraorçamentárias sem Unidade Orçamentária!\rConfigure no módulo "
                             "Zadiva: Despesa: 5 - Fichas da Despesa: 3 - Ficha Extra - Manutenção"));
        return false;
    }
    // Every file name carries the CNPJ's digits; without them all files of the run would be named
    // alike and the court could not tell whose they are.
    leInstalacao();
    if (SomenteNumeros(m_cgc).isEmpty()) {
        aviso(QStringLiteral("O CNPJ da entidade não está informado no cadastro da instalação!\rInforme o CNPJ "
                             "no Módulo Principal antes de gerar os arquivos."));
        return false;
    }
    if (m_year.checksTokenTce &&
        conta(QStringLiteral("select count(*) from TABEMPRESA where TOKEN_TCE is null and ") +
              filtroEntidades(QStringLiteral("EMPRESA"))) >= 1) {
        aviso(QStringLiteral("Existem Entidades sem CNPJ para empenhos de Folha de Pagamento!\rConfigure neste "
                             "módulo: Cadastros - Entidades"));
        return false;
    }
    return true;
}

// Steps 14 to 22.
void TDM_GeraArquivoTXT::preparaArquivos() {
    if (m_run.periodo.inicio.month() == 1) {
        // The first bimester reports every registration as of the year's start.
        const QDate inicioAno(m_run.exercicio.toInt(), 1, 1);
        for (const char *tabela : {"DESDIS", "DESCON", "CONPLA_QUVA"}) {
            Qr.Close();
            Qr.setSQL(QStringLiteral("update %1 set DT_INSERIR = :DATA").arg(QLatin1String(tabela)));
            Qr.ParamByName(u"DATA")->setAsDate(inicioAno);
            Qr.ExecSQL();
        }
    }
    TelaControle(QStringLiteral("HABILITAR"), Tela.btngeraarq, false);
    TelaControle(QStringLiteral("HABILITAR"), Tela.btnvisualizar, false);
    GravaParametrosGeracao();
    SincWriterShell::AjustaBarra(Tela.gtodos, 0, -99, false);
    AtualizaTela();

    ProcessaMensagens();
    if (m_run.cancelado) {
        encerraExecucao();
        aviso(QStringLiteral("Operação Cancelada!!"));
        return;
    }
}

// Steps 19 (its count) to 26.
void TDM_GeraArquivoTXT::executaLayouts() {
    SincWriterShell::AjustaBarra(Tela.gtodos, -99, _CHECKBOX(0), false);
    leInstalacao();
    m_run.CNPJ = SomenteNumeros(m_cgc);
    m_run.BIMESTRE = bimestreDoMes(m_run.periodo.fim.month());
    m_run.NOMEARQUIVO = m_run.exercicio + QLatin1Char('_') + m_run.BIMESTRE + m_year.prefixMiddle + m_run.CNPJ +
                        QLatin1Char('_');
    AtualizaTela();

    const int ano = m_year.year;
    try {
        for (int box : m_year.runOrder) {
            // "04. Receita Prevista" is a first-bimester file only.
            if (box == m_year.bimesterOnlyBox && m_run.BIMESTRE != m_year.bimesterOnlyBimestre)
                continue;
            if (!TelaCheckBox(QStringLiteral("PEGA_CHECK"), Tela.ch.at(size_t(box))).toBool())
                continue;
            const SincLayoutBox *caixa = m_year.layoutBox(box);
            const SincLayoutFactory *factory = caixa ? LayoutRegistrado(ano, caixa->writer) : nullptr;
            if (!factory) {
                // A layout this build does not carry: counted, nothing written.
                m_writer.ProgressoTotal(QStringLiteral("INCREMENTA"));
                continue;
            }
            std::unique_ptr<SincLayout> layout = (*factory)(*this);
            if (!layout) {
                m_writer.ProgressoTotal(QStringLiteral("INCREMENTA"));
                continue;
            }
            m_writer.GeraArquivo(*layout);
        }
        // The files are written: the run is over before its message is read.
        encerraExecucao();
        if (m_run.comErro) {
            aviso(QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!"));
            TelaControle(QStringLiteral("MOSTRAR"), Tela.btnvisualizar, true);
        } else if (m_run.gerouArquivo) {
            aviso(QStringLiteral("Arquivos Gerados Com Sucesso!"));
            TelaControle(QStringLiteral("MOSTRAR"), Tela.btnvisualizar, false);
        } else {
            aviso(QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
            TelaControle(QStringLiteral("MOSTRAR"), Tela.btnvisualizar, false);
        }
    } catch (const SilentAbort &) {
        encerraExecucao();
        aviso(QStringLiteral("Operação Cancelada pelo Usuário!"));
    }
    if (m_year.postRun == SincPostRun::AtualizaEnvio)
        AtualizaEnvio();
    else
        TravaDiario();
}

void TDM_GeraArquivoTXT::AtualizaEnvio() {
    if (!m_run.periodo.fim.isValid())
        return;
    const auto marcada = [this](int box) {
        return box < int(Tela.ch.size()) && TelaCheckBox(QStringLiteral("PEGA_CHECK"), Tela.ch.at(size_t(box))).toBool();
    };
    // The suite sends again what is dated on the period's last day: the budget commitments when
    // "12. Liquidação Outros" was generated, the liquidations when "14. Estorno Liquidação Outros"
    // was, of every entity.
    if (marcada(11)) {
        Qr.Close();
        // Every row of a commitment dated on that day, found from the day's commitments: an
        // "UPDATE ... WHERE PKEMP IN (...)" reads every commitment of the database and runs the
        // day's selection once for each (1.3 s at 90,000 commitments even when the day has none).
        // The keys are distinct, so no row is matched twice.
        Qr.setSQL(QStringLiteral(
            "MERGE INTO DESPES D USING (SELECT DISTINCT A.PKEMP FROM DESPES A"
            " INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF"
            " INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO"
            " INNER JOIN TABCATEC Y ON Y.CATEC = A.CATEC LEFT JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA"
            " LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO LEFT JOIN CADLICITACAO L ON L.NLICITACAO = A.NUMLIC"
            " WHERE A.VADEM > 0 AND B.EXTRA = 'N' AND A.DATAE = :FIM) S ON D.PKEMP = S.PKEMP"
            " WHEN MATCHED THEN UPDATE SET ENVIOU_TCE = 'N'"));
        Qr.ParamByName(u"FIM")->setAsDate(m_run.periodo.fim);
        Qr.ExecSQL();
    }
    if (marcada(13)) {
        Qr.Close();
        Qr.setSQL(QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N' WHERE DATAE = :FIM"));
        Qr.ParamByName(u"FIM")->setAsDate(m_run.periodo.fim);
        Qr.ExecSQL();
    }
    // The lock goes to the entity whose code is the typed group code, whatever its earlier lock and
    // whether or not it belongs to the group: the suite reads that entity's lock as the group's.
    bool numero = false;
    const int grupo = m_run.grupo.trimmed().toInt(&numero);
    if (!numero || m_run.entidades.isEmpty())
        return;
    Qr.Close();
    Qr.setSQL(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = :FIM WHERE EMPRESA = :GRUPO"));
    Qr.ParamByName(u"FIM")->setAsDate(m_run.periodo.fim);
    Qr.ParamByName(u"GRUPO")->setAsInteger(grupo);
    Qr.ExecSQL();
}

void TDM_GeraArquivoTXT::TravaDiario() {
    if (m_run.listaEntidades.isEmpty() || m_run.entidades.isEmpty() || !m_run.periodo.fim.isValid())
        return;
    // One statement for the listed entities whose lock is empty or before the period's end; a later
    // lock stays.
    Qr.Close();
    Qr.setSQL(QStringLiteral("update TABEMPRESA set TRAVADIARIO = :FIM where ") +
              filtroEntidades(QStringLiteral("EMPRESA")) +
              QStringLiteral(" and (TRAVADIARIO is null or TRAVADIARIO < :FIM)"));
    Qr.ParamByName(u"FIM")->setAsDate(m_run.periodo.fim);
    bindEntidades(Qr.Params());
    Qr.ExecSQL();
}

// Step 27.
void TDM_GeraArquivoTXT::finalizaTela() {
    SincWriterShell::AjustaBarra(Tela.gparte, -1, -99, false);
    SincWriterShell::AjustaBarra(Tela.gtodos, -1, -99, false);
    TelaLabel(QStringLiteral("TEXTO"), Tela.lblstatus, QString());
    TelaControle(QStringLiteral("HABILITAR"), Tela.btngeraarq, true);
    TelaControle(QStringLiteral("HABILITAR"), Tela.bitparar, true);
    TelaControle(QStringLiteral("HABILITAR"), Tela.btnvisualizar, true);
    AtualizaTela();
}

// --- Error report ---

std::unique_ptr<vesko::report::Report> TDM_GeraArquivoTXT::RelatorioErros() {
    if (!m_ppXML_Erros)
        m_ppXML_Erros = std::make_unique<vesko::report::DataSetPipeline>(QStringLiteral("ppXML_Erros"),
                                                                         &m_erros->cdsXML_Erros);
    return RelatorioErrosGeracao(QStringLiteral("RELATORIO DE ERROS GERAÇÃO DO SINC"), *m_ppXML_Erros,
                                 m_run.exercicio, Conexao());
}

void TDM_GeraArquivoTXT::_Imprimir() {
    if (m_erros->RecordCount() == 0) {
        aviso(QStringLiteral("Nenhuma informação para imprimir!"));
        return;
    }
    std::unique_ptr<vesko::report::Report> relatorio = RelatorioErros();
    if (m_services.visualizaRelatorio)
        m_services.visualizaRelatorio(*relatorio);
    else
        vesko::report::printReport(*relatorio);
}
