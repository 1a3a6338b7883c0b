/*
 * Runs one generation of a fiscal year's record file and keeps the log and summary tables the form
 * shows. GeraCSVporEntidade leads: it checks the year's sources, reads the options, lists the
 * entities and runs the pre-checks, and only then opens the output and walks the steps through
 * executaFonte. The sources write through a shared context that also carries this object, so their
 * messages and tallies come back here. Tallies wait in m_contagem until GravaContagem moves them
 * to CdsGeracao. The run itself empties neither table: RecriaLog and RecriaResumo have to be
 * called between runs.
 */
#include "record_files/generator/TDmGeraArquivos.h"

#include "core/modules/funcoes.h"
#include "platform/data/TFDConnection.h"
#include "platform/ui/DialogService.h"
#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/ConsultaRegistros.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/records/RegrasContas.h"

using vesko::data::FieldType;

namespace {

// Used for every value of Grupo; a group run appends a second line pointing at the group's
// relation.
const QString kParadaGrupo = QStringLiteral("Não identificado nenhuma Entidade para geração!");
const QString kArquivoRejeitado =
    QStringLiteral("O arquivo não foi gerado: há movimentos sem valor na base de dados.\rComplete os registros "
                   "apontados na lista de críticas e gere o arquivo novamente.");

} // namespace

void RecriaLog(vesko::data::TClientDataSet &log) {
    // The same table is rebuilt before each run, so the old definitions are cleared first;
    // otherwise a second call would add ARQUIVO and DETALHE again.
    log.Close();
    log.FieldDefs().Clear();
    log.FieldDefs().Add(QStringLiteral("ARQUIVO"), FieldType::FixedChar, 50);
    log.FieldDefs().Add(QStringLiteral("DETALHE"), FieldType::FixedChar, 500);
    log.CreateDataSet();
    log.EmptyDataSet();
}

void RecriaResumo(vesko::data::TClientDataSet &resumo, const QString &detalhe) {
    resumo.Close();
    resumo.FieldDefs().Clear();
    resumo.FieldDefs().Add(QStringLiteral("TIPO"), FieldType::String, 4);
    resumo.FieldDefs().Add(QStringLiteral("VALOR"), FieldType::Currency);
    resumo.FieldDefs().Add(QStringLiteral("DETALHE"), FieldType::String, 250);
    resumo.FieldDefs().Add(QStringLiteral("GRUPO"), FieldType::String, 1);
    resumo.FieldDefs().Add(QStringLiteral("QTD"), FieldType::Integer);
    resumo.CreateDataSet();
    resumo.EmptyDataSet();
    resumo.Append();
    // Group 0 marks the header row; somaNoResumo appends the rows of the kinds with group 1.
    resumo.FieldByName(u"GRUPO")->setAsString(QStringLiteral("0"));
    resumo.FieldByName(u"TIPO")->setAsString(QStringLiteral("00"));
    resumo.FieldByName(u"VALOR")->setAsCurrency(vesko::Currency());
    resumo.FieldByName(u"DETALHE")->setAsString(detalhe);
    resumo.Post();
}

// Both tables are opened here, so that rows can be logged or counted even before the form prepares
// them. The year's table and the connection are kept as pointers and must outlive the generator.
TDmGeraArquivos::TDmGeraArquivos(const AnoRegistros &ano, vesko::data::TFDConnection &conexao)
    : m_ano(&ano), m_conexao(&conexao) {
    RecriaLog(CdsLog);
    RecriaResumo(CdsGeracao, {});
}

TDmGeraArquivos::~TDmGeraArquivos() = default;

void TDmGeraArquivos::Log(const QString &Arquivo, const QString &Detalhe) {
    CdsLog.Append();
    CdsLog.FieldByName(u"ARQUIVO")->setAsString(Arquivo);
    CdsLog.FieldByName(u"DETALHE")->setAsString(Detalhe);
    CdsLog.Post();
    // Calling an empty std::function throws, so a generator without a screen skips the repaint.
    if (m_tela.Repinta)
        m_tela.Repinta();
}

// Goes to the summary at once, without the tally; an amount counted here and one counted by Conta
// end in the same row of their kind.
void TDmGeraArquivos::Geracao(const QString &Tipo, vesko::Currency Valor) {
    somaNoResumo(Tipo, Valor, 1);
}

void TDmGeraArquivos::Conta(const QString &Tipo, vesko::Currency Valor) {
    // A handful of kinds, most named by the same literal at each call: a look along the list.
    for (Contagem &c : m_contagem) {
        // Two strings sharing one buffer are equal exactly when their sizes match, which spares
        // comparing characters for a repeated literal. With different buffers the contents are
        // compared.
        if (c.tipo.constData() == Tipo.constData() ? c.tipo.size() == Tipo.size() : c.tipo == Tipo) {
            c.valor = c.valor + Valor;
            ++c.qtd;
            return;
        }
    }
    // First record of the kind. Three calls for one kind with 10.00, 5.00 and 2.50 leave a single
    // entry with 17.50 and a count of 3.
    m_contagem.push_back({Tipo, Valor, 1});
}

void TDmGeraArquivos::GravaContagem() {
    std::vector<Contagem> contagem;
    // The member is emptied before any row is written, so a second call, or one after a failure
    // halfway, cannot add the same tally twice.
    contagem.swap(m_contagem);
    for (const Contagem &c : contagem)
        somaNoResumo(c.tipo, c.valor, c.qtd);
}

void TDmGeraArquivos::somaNoResumo(const QString &Tipo, vesko::Currency Valor, int Qtd) {
    // The kinds' rows are found through their bookmarks: the summary is a handful of rows the form
    // rebuilt before the run.
    auto it = m_linhasResumo.constFind(Tipo);
    // A bookmark may outlive its row when the summary is rebuilt; an invalid one falls through to
    // a new row.
    if (it != m_linhasResumo.constEnd() && CdsGeracao.BookmarkValid(*it)) {
        CdsGeracao.GotoBookmark(*it);
        CdsGeracao.Edit();
        vesko::data::TField *valor = CdsGeracao.FieldByName(u"VALOR");
        vesko::data::TField *qtd = CdsGeracao.FieldByName(u"QTD");
        // Adds to what the row holds: a row at 100.00 and 2 records that receives 50.00 and 3
        // becomes 150.00 and 5.
        valor->setAsCurrency(valor->AsCurrency() + Valor);
        qtd->setAsInteger(qtd->AsInteger() + Qtd);
        CdsGeracao.Post();
        return;
    }
    if (!CdsGeracao.Active())
        RecriaResumo(CdsGeracao, {});
    CdsGeracao.Append();
    CdsGeracao.FieldByName(u"GRUPO")->setAsString(QStringLiteral("1"));
    CdsGeracao.FieldByName(u"TIPO")->setAsString(Tipo);
    CdsGeracao.FieldByName(u"DETALHE")->setAsString(m_ano->nomeTipo(Tipo));
    CdsGeracao.FieldByName(u"VALOR")->setAsCurrency(Valor);
    CdsGeracao.FieldByName(u"QTD")->setAsInteger(Qtd);
    CdsGeracao.Post();
    // Taken after Post, with the cursor on the stored row; insert also replaces an outdated
    // bookmark of the same kind.
    m_linhasResumo.insert(Tipo, CdsGeracao.GetBookmark());
}

void TDmGeraArquivos::leOpcoes(ConsultaRegistros &consultas) {
    // The position is the mapping: code N of ZIRAD_PARAM sets entry N - 1, so code 2 sets
    // chkConsignacao. Reordering this list changes what the stored codes mean.
    bool *campos[] = {&chkLiqAntiga,     &chkConsignacao,  &ChkZeroEsquerda, &ChkCronograma,
                      &ChkDesdobroResto, &chkTipoContaDet, &chkFonteRecArrec};
    // A code without its row must not keep what an earlier run read.
    for (bool *campo : campos)
        *campo = false;
    LinhaRegistro &linha = consultas.abre(QStringLiteral("SELECT CODIGO, OPCAO FROM ZIRAD_PARAM ORDER BY CODIGO"));
    while (linha.proxima()) {
        const qint64 codigo = linha.inteiro(QStringLiteral("CODIGO"));
        // Just the exact text "S" turns an option on. Codes outside 1 to 7 are skipped, which
        // keeps the index inside the array.
        if (codigo >= 1 && codigo <= 7)
            *campos[codigo - 1] = linha.texto(QStringLiteral("OPCAO")) == QLatin1String("S");
    }
    // Applied after the table's rows, so a forced option wins whether it is true or false.
    for (auto it = OpcoesForcadas.cbegin(); it != OpcoesForcadas.cend(); ++it)
        if (it.key() >= 1 && it.key() <= 7)
            *campos[it.key() - 1] = it.value();
}

// The meaning of entidade follows grupo: an entity's code for 0, a group's code for 1, ignored
// otherwise. A code that matches nothing gives an empty list, which the caller reports.
QList<TDmGeraArquivos::Entidade> TDmGeraArquivos::listaEntidades(ConsultaRegistros &consultas,
                                                                 const QString &entidade, int grupo) {
    ParametrosRegistro p;
    QString sql;
    if (grupo == 0) {
        sql = QStringLiteral("SELECT EMPRESA, TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA");
        p.add(QStringLiteral("EMPRESA"), entidade.trimmed());
    } else if (grupo == 1) {
        sql = QStringLiteral("SELECT E.EMPRESA, E.TIPO FROM TABEMPRESA E "
                             "JOIN TABEMPREL R ON R.EMPRESA = E.EMPRESA "
                             "WHERE R.GRUPO = :GRUPO ORDER BY E.EMPRESA");
        p.add(QStringLiteral("GRUPO"), entidade.trimmed());
    } else {
        sql = QStringLiteral("SELECT EMPRESA, TIPO FROM TABEMPRESA ORDER BY EMPRESA");
    }
    QList<Entidade> lista;
    LinhaRegistro &linha = consultas.abre(sql, p);
    while (linha.proxima())
        lista.append({int(linha.inteiro(QStringLiteral("EMPRESA"))), int(linha.inteiro(QStringLiteral("TIPO")))});
    return lista;
}

// The year's table chooses between the two message styles; the callers stop the run themselves.
void TDmGeraArquivos::para(const QString &texto) {
    if (m_ano->paradaEmCaixa)
        vesko::ui::showMessageBox(QStringLiteral("Atenção"), texto, vesko::ui::Icon::Information);
    else
        Mensagem(texto, DialogType::Warning);
}

bool TDmGeraArquivos::preVerificacoes(ConsultaRegistros &consultas, const QList<Entidade> &entidades) {
    // Every entity of the list is checked, so a group run names the entity whose units lack their
    // court code instead of testing the group's code as if it were an entity.
    const QString unidades = QStringLiteral(
        "SELECT U.CODAUDESP FROM TABUNIDADE U WHERE COALESCE(U.PODER, '') <> '99' "
        "AND U.CODLO IN (SELECT D.CODLO FROM DESDIS D WHERE D.EMPRESA = :EMPRESA)");
    // The selection leaves out units whose PODER is 99; its COALESCE keeps those with PODER NULL,
    // which a bare comparison would drop. An entity without units passes.
    for (const Entidade &e : entidades) {
        LinhaRegistro &linha = consultas.abre(unidades, ParametrosRegistro().add(QStringLiteral("EMPRESA"), e.empresa));
        while (linha.proxima()) {
            if (linha.texto(QStringLiteral("CODAUDESP")).isEmpty()) {
                para(QStringLiteral("Relacione todas as Unidades Gestoras pertencentes a entidade %1 com o código do TCE")
                         .arg(e.empresa));
                return false;
            }
        }
    }
    // The unit the records 10, 11, 12 and 14 write as the treasury, read as they read it: a check of
    // another marked unit would let them go out with every treasury field empty.
    LinhaRegistro &tesouro = consultas.abre(QStringLiteral("SELECT ") + regrascontas::SqlTesouro() +
                                            QStringLiteral(" AS CODAUDESP FROM RDB$DATABASE"));
    // RDB$DATABASE is Firebird's one-row table, used here to evaluate the treasury expression
    // once.
    if (!tesouro.proxima() || tesouro.texto(QStringLiteral("CODAUDESP")).isEmpty()) {
        para(QStringLiteral("Defina a unidade do Tesouro"));
        return false;
    }
    return true;
}

void TDmGeraArquivos::executaFonte(ContextoRegistros &ctx, const FonteAno &fonte,
                                   const QList<Entidade> &entidades) {
    if (fonte.condicao == CondicaoFonte::ComConsignacao && !chkConsignacao)
        return;
    // Not tested for null: GeraCSVporEntidade has already refused a year with an unregistered
    // source name.
    const FonteRegistros *registrada = fonteRegistros(fonte.nome);
    auto percorre = [&] {
        // Counts passes, not sources: a source read per entity raises it by 3 for three entities.
        ++ctx.passo;
        ctx.exigeLigacoes(registrada->ligacoes, false);
        LinhaRegistro &linha = registrada->abre(ctx);
        while (linha.proxima()) {
            // Checked before the row is written, but the row is written all the same; a refusal
            // takes effect at the end of the run, through ctx.rejeitado.
            if (!registrada->exigidos.isEmpty())
                ctx.exige(linha, [&] { return registrada->rotulo + linha.texto(registrada->chave); }, registrada->exigidos);
            // For a source with this mark, record 21 is written here from its rows and the
            // source's own escreve is not called.
            if (fonte.registro21DaExecucao) {
                // The consignment step tells its rows apart by id, unit and date: a withholding
                // whose order was reversed twice on different days (or paid in shares by two
                // orders, both reversed) comes once per day. The court reads the id as unique, so
                // the first reversal by date writes it, as record 22 is written.
                if (!ctx.primeiraVez(21, linha.texto(QStringLiteral("NUMEROCONSIGNACAO"))))
                    continue;
                ctx.arquivo.inicia(21);
                ctx.arquivo.campo(linha.texto(QStringLiteral("NUMEROCONSIGNACAO")));
                ctx.arquivo.campo(linha.texto(QStringLiteral("UNIDADEGESTORA")));
                ctx.arquivo.campo(registros::Data(linha.dataHora(QStringLiteral("DATACONTABILIZACAO"))));
                ctx.fim(QStringLiteral("021"), vesko::Currency());
            } else {
                registrada->escreve(ctx, linha);
            }
        }
        // The lines a source held back for the court's order go in after its last row.
        ctx.arquivo.reuneGrupos();
    };
    // Runs once per source, while ctx.entidade may still hold the last entity of the source
    // before; percorre repeats the call with false after the entity is set.
    ctx.exigeLigacoes(registrada->ligacoes, true);
    if (fonte.alcance == AlcanceFonte::Execucao) {
        // Such a source is read once for the whole run, so the entity left by an earlier source is
        // cleared.
        ctx.entidade = 0;
        ctx.tipoEntidade = 0;
        percorre();
        return;
    }
    for (const Entidade &e : entidades) {
        ctx.entidade = e.empresa;
        ctx.tipoEntidade = e.tipo;
        percorre();
    }
}

bool TDmGeraArquivos::GeraCSVporEntidade(QDate DtIni, QDate DtFim, const QString &Entidade,
                                         const QString &Caminho, int Grupo) {
    // Bookmarks of an earlier run may point at rows since discarded, and a leftover tally would be
    // added to this run.
    m_linhasResumo.clear();
    m_contagem.clear();
    ConsultaRegistros consultas(m_conexao->attachment());
    // Every source name is checked before anything is read or opened, so a gap in the year's table
    // raises at the start and not midway through the file.
    for (const EtapaAno &etapa : m_ano->etapas)
        for (const FonteAno &fonte : etapa.fontes)
            if (!fonteRegistros(fonte.nome))
                throw vesko::Error(QStringLiteral("Registro %1 sem gerador no exercício %2").arg(fonte.nome).arg(m_ano->ano));
    leOpcoes(consultas);
    const QList<TDmGeraArquivos::Entidade> entidades = listaEntidades(consultas, Entidade, Grupo);
    if (entidades.isEmpty()) {
        // Without entities nothing could be written; the user is told rather than handed an empty file.
        vesko::ui::showMessageBox(
            QStringLiteral("Atenção"),
            Grupo == 1 ? kParadaGrupo + QStringLiteral("\rVerifique a relação de Entidades desse grupo!")
                       : kParadaGrupo,
            vesko::ui::Icon::Information);
        return false;
    }
    if (!preVerificacoes(consultas, entidades))
        return false;

    // Opened only once the pre-checks have passed, so a stop up to here has no output to discard.
    ArquivoRegistrosEmDisco disco(Caminho, m_ano->codificacao);
    ContextoRegistros ctx{*this, disco.arquivo(), consultas};
    ctx.exercicio = m_ano->ano;
    ctx.dtIni = DtIni;
    ctx.dtFim = DtFim;
    ctx.grupo = Grupo;
    ctx.entidadeExecucao = Entidade;
    for (const TDmGeraArquivos::Entidade &e : entidades)
        ctx.entidades.append(e.empresa);
    ctx.leitoresFilhos->todosPorLinha = FilhosPorLinha;
    // Read back only when the walk completes; a run that raises leaves it at 0.
    FilhosLidosPorLinha = 0;
    try {
        for (const EtapaAno &etapa : m_ano->etapas) {
            if (m_tela.AtualizaProgresso)
                m_tela.AtualizaProgresso();
            for (const FonteAno &fonte : etapa.fontes)
                executaFonte(ctx, fonte, entidades);
        }
    } catch (...) {
        // A run that stops on an error leaves the summary of what it had written, as before.
        GravaContagem();
        // Leaves without conclui, so the new file is not put in place.
        throw;
    }
    // Comes before the refusal test, so a refused run also shows its summary.
    GravaContagem();
    FilhosLidosPorLinha = ctx.leitoresFilhos->lidosPorLinha();
    // Tested after the whole walk, so one run lists the problems of all steps instead of stopping
    // at the first.
    if (ctx.rejeitado) {
        // A movement without its amount would misstate the entity's accounts: the previous file
        // stays and the log names what to complete.
        disco.descarta();
        para(kArquivoRejeitado);
        return false;
    }
    disco.conclui();
    return true;
}

// The result of find is dereferenced directly: the year must have its entry in AnoRegistros. A
// further year needs that entry, a class like these and a case in the factory.
TDmGeraArquivos_2018::TDmGeraArquivos_2018(vesko::data::TFDConnection &conexao)
    : TDmGeraArquivos(*AnoRegistros::find(2018), conexao) {}
TDmGeraArquivos_2019::TDmGeraArquivos_2019(vesko::data::TFDConnection &conexao)
    : TDmGeraArquivos(*AnoRegistros::find(2019), conexao) {}
TDmGeraArquivos_2020::TDmGeraArquivos_2020(vesko::data::TFDConnection &conexao)
    : TDmGeraArquivos(*AnoRegistros::find(2020), conexao) {}

std::unique_ptr<IGeracao> TGeracaoFactory::GetInstanciaDmGeracao(int Exercicio,
                                                                 vesko::data::TFDConnection &conexao) {
    switch (Exercicio) {
    case 2018:
        return std::make_unique<TDmGeraArquivos_2018>(conexao);
    case 2019:
        return std::make_unique<TDmGeraArquivos_2019>(conexao);
    case 2020:
        return std::make_unique<TDmGeraArquivos_2020>(conexao);
    // Callers must test for null before using the generator.
    default:
        return nullptr;
    }
}
