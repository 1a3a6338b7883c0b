#include "sinc/relacoes/FamiliaSinc.h"

#include "sinc/conciliacao/Conciliacao.h"
#include "sinc/generator/SincYear.h"
#include "sinc/writer/SincLayouts.h"
#include "sinc/writer/SincWriterShell.h"
#include "support/SincHeadlessRun.h"

#include "platform/data/TFDConnection.h"
#include "platform/db/StatementRecorder.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

using namespace vesko::test::relacoes;

namespace relacoessinc {

namespace {

QByteArray le(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's layout name without the run's prefix ("pagamento.xml").
QString layoutDe(const QString &arquivo) {
    // <year>_<bimester>_[001_]<cnpj>_<layout>
    const QStringList partes = arquivo.split(u'_');
    int i = 2;
    if (partes.size() > 3 && partes[2] == u"001")
        i = 3;
    return partes.mid(i + 1).join(u'_');
}

int anoDe(const QString &arquivo) {
    return arquivo.left(4).toInt();
}

} // namespace

FamiliaSinc::FamiliaSinc() {
    m_exe = m_inst.exe();
    m_saida = m_inst.saida();
    m_recusados = m_inst.recusados();
    m_corrente = m_inst.pasta(QStringLiteral("corrente"));
    RegistraLayoutsSinc();
}

FamiliaSinc::~FamiliaSinc() = default;

QStringList FamiliaSinc::partes(const Modo &modo) const {
    const SincYear *ano = SincYear::find(modo.ano);
    QStringList out;
    if (!ano)
        return out;
    for (int box : ano->runOrder) {
        const SincLayoutBox *b = ano->layoutBox(box);
        if (!b || (b->firstBimesterOnly && modo.bimestre != 1) || (box == ano->bimesterOnlyBox && modo.bimestre != 1))
            continue;
        if (!out.contains(b->writer))
            out << b->writer;
    }
    return out;
}

QString FamiliaSinc::preparaModo(const Modo &modo, int entidade) const {
    if (modo.alcance != Alcance::Entidade)
        return {};
    return QStringLiteral("INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) SELECT -1, DB, %1,"
                          " 'ENTIDADE SÓ' FROM TABEMPRESA WHERE EMPRESA = %2;\n"
                          "INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) SELECT -1, DB, %1, EMPRESA"
                          " FROM TABEMPRESA WHERE EMPRESA = %2;\n")
        .arg(kGrupoDaEntidade)
        .arg(entidade);
}

QString FamiliaSinc::poeNaExecucao(const Modo &modo, int entidade) const {
    if (modo.alcance == Alcance::Consolidado)
        return {};
    return QStringLiteral("INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) SELECT -1, DB, %1, EMPRESA"
                          " FROM TABEMPRESA WHERE EMPRESA = %2;\n")
        .arg(modo.alcance == Alcance::Entidade ? kGrupoDaEntidade : 1)
        .arg(entidade);
}

Resultado FamiliaSinc::executa(const Modo &modo, const QString &banco, const QStringList &partes, bool grava) {
    for (const QString &p : {m_saida, m_recusados}) {
        QDir d(p);
        for (const QString &f : d.entryList(QDir::Files))
            d.remove(f);
    }
    vesko::test::SincRunRequest pedido;
    pedido.ano = modo.ano;
    pedido.bimestre = modo.bimestre;
    pedido.grupo = modo.alcance == Alcance::Entidade ? QString::number(kGrupoDaEntidade) : QStringLiteral("1");
    pedido.consolidado = modo.alcance == Alcance::Consolidado;
    pedido.layouts = partes;
    pedido.pasta = m_saida;
    pedido.hoje = QDate(modo.ano, 12, 31);
    Resultado out;
    vesko::test::SincRunResult r;
    {
        const QString anterior = QDir::currentPath();
        QDir::setCurrent(m_corrente);
        std::optional<vesko::db::StatementRecorder> gravador;
        if (grava)
            gravador.emplace();
        try {
            vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
            vesko::db::ConnectionSettings s;
            s.database = banco;
            conexao.Params() = s;
            r = vesko::test::executaSinc(pedido, conexao);
        } catch (const vesko::Error &e) {
            r.erroInesperado = e.message();
        }
        if (gravador)
            out.leituras = gravador->statements();
        QDir::setCurrent(anterior);
    }
    for (const vesko::test::SincStatusRow &s : r.status) {
        Arquivo a;
        a.status = s.codigo;
        a.recusado = s.codigo == int(StatusArquivo::Rejeitado);
        const QString caminho = m_saida + u'/' + s.arquivo;
        a.entregue = QFileInfo::exists(caminho);
        a.bytes = a.entregue ? le(caminho) : le(m_recusados + u'/' + s.arquivo);
        out.arquivos.insert(s.arquivo, a);
    }
    for (const SincErrorRow &e : r.erros)
        out.problemas << QStringLiteral("%1 | %2 | %3").arg(e.TIPO.trimmed(), e.ID.trimmed(), e.ERRO.trimmed());
    for (const QString &m : r.mensagens)
        out.problemas << QStringLiteral("MSG ") + m;
    out.falha = r.erroInesperado;
    ++m_execucoes;
    return out;
}

QList<Registro> FamiliaSinc::registros(const QString &arquivo, const QByteArray &bytes) const {
    // The elements that make a record's id unique, as the reconciliation reads them.
    QStringList id;
    const int ano = anoDe(arquivo);
    for (const conciliacao::Familia &f : conciliacao::familias())
        if (ano >= f.anoDe && ano <= f.anoAte)
            for (const QString &fim : f.arquivos)
                if (arquivo.endsWith(fim) && !f.id.isEmpty())
                    id = f.id;
    QList<Registro> out;
    Registro atual;
    bool dentro = false;
    QString pendente; // an element whose value goes on over a line break
    QString nomePendente;
    int posicao = 0;
    for (const QByteArray &bruta : bytes.split('\n')) {
        QString linha = QString::fromUtf8(bruta);
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        if (!nomePendente.isEmpty()) {
            const QString fim = QStringLiteral("</%1>").arg(nomePendente);
            if (linha.endsWith(fim)) {
                atual.elementos.append({nomePendente, pendente + u'\n' + linha.chopped(fim.size())});
                nomePendente.clear();
            } else {
                pendente += u'\n' + linha;
            }
            continue;
        }
        if (!dentro && linha.startsWith(QLatin1String("    <")) && !linha.startsWith(QLatin1String("    </")) &&
            !linha.startsWith(QLatin1String("     "))) {
            dentro = true;
            atual = Registro();
            atual.posicao = ++posicao;
        } else if (dentro && linha.startsWith(QLatin1String("    </"))) {
            QStringList partes;
            for (const QString &e : id)
                partes << atual.valor(e);
            atual.id = partes.join(u'/');
            out << atual;
            dentro = false;
        } else if (dentro && linha.startsWith(QLatin1String("        <"))) {
            const QString corpo = linha.mid(9);
            const qsizetype fimNome = corpo.indexOf(u'>');
            if (fimNome < 0)
                continue;
            const QString nome = corpo.left(fimNome);
            const QString resto = corpo.mid(fimNome + 1);
            const QString fecha = QStringLiteral("</%1>").arg(nome);
            if (resto.endsWith(fecha)) {
                atual.elementos.append({nome, resto.chopped(fecha.size())});
            } else {
                nomePendente = nome;
                pendente = resto;
            }
        }
    }
    return out;
}

bool FamiliaSinc::valor(const QString &arquivo, const QString &elemento) const {
    const int ano = anoDe(arquivo);
    for (const conciliacao::Familia &f : conciliacao::familias())
        if (ano >= f.anoDe && ano <= f.anoAte && f.valor)
            for (const QString &fim : f.arquivos)
                if (arquivo.endsWith(fim) && elemento == QLatin1String(f.valor))
                    return true;
    // Every other amount of the files: "valor..." (2022 on) and "valor..."/"vl..." in camel case (2021).
    return elemento.startsWith(QLatin1String("valor"), Qt::CaseInsensitive) ||
           elemento.startsWith(QLatin1String("vl"), Qt::CaseInsensitive);
}

bool FamiliaSinc::soma(const QString &arquivo, const QString &elemento) const {
    // The fiscal document's amount is the document's whole, which each payment of it repeats (2025:
    // capped at the payment's own amount): two instalments of one invoice each carry it, so the
    // file's sum of it is no amount the ledger holds.
    if (elemento.contains(QLatin1String("documento"), Qt::CaseInsensitive))
        return false;
    return valor(arquivo, elemento);
}

QStringList FamiliaSinc::registroPorLinha(const QString &arquivo) const {
    // The layouts whose record is one row of a table that a split makes two (the Parts' "one record
    // per ..."): the payment files, one per payment split.
    const QString l = layoutDe(arquivo);
    if (l == u"pagamento.xml" || l == u"pagamento_folha.xml" || l == u"pagamento_outros.xml")
        return {QStringLiteral("RATEIO_PAGAMENTO")};
    if (l == u"liquidacao.xml" || l == u"liquidacao_folha.xml" || l == u"liquidacao_outros.xml")
        return {QStringLiteral("VIEWLIQ")};
    return {};
}

bool FamiliaSinc::somaEntidades(const QString &arquivo) const {
    // The trial balance sums every entity's entries of an account into one record; the appropriation
    // file the appropriations of the entities of one CNPJ per classification; the revenue estimate
    // every entity's estimate of a code and source; the budget law's record the whole appropriation.
    const QString l = layoutDe(arquivo);
    return l.startsWith(u"balancete") || l.startsWith(u"dotacao") || l.startsWith(u"receita_prevista") ||
           l.startsWith(u"planejamento");
}

Familia::Desdobra FamiliaSinc::desdobra(const QString &tabela) const {
    // A liquidation is the liquidation of one sub-commitment (NUMSUB) of its commitment, whose own
    // row (DESSUB) points at it: split in two, the commitment is liquidated in two instalments, each a
    // sub-commitment of its own, and its payments stay with the first.
    if (tabela == u"VIEWLIQ")
        return {{QStringLiteral("NUMSUB")}, {QStringLiteral("DESSUB")}};
    return {};
}

const std::vector<VazioPermitido> &FamiliaSinc::vaziosPermitidos() const {
    // The free texts the layouts copy as the suite holds them: the user's own empty text reaches the
    // court empty, or as the text the layout puts in its place. Reviewed against the layouts.
    static const char *const kComoGuardado = "free text, written as the suite holds it (normalized, cut)";
    static const char *const kContaDoConvenio =
        "the agreement's bank account as stored; without one the error list names it and the file is kept";
    static const std::vector<VazioPermitido> tabela = {
        // Commitments, liquidations, extra-budget movements, transfers.
        {"DESPES.PRODU", "empenho.xml", "historico", "an empty description gives \"NADA INFORMADO\"", "NADA INFORMADO"},
        {"DESPES.PRODU", "empenho_folha.xml", "historico", "an empty description gives \"NADA INFORMADO\"", "NADA INFORMADO"},
        {"DESPES.PRODU", "empenho_contrato.xml", "historico", "an empty description gives \"NADA INFORMADO\"", "NADA INFORMADO"},
        {"DESPES.PRODU", "empenho_outros.xml", "historico", "an empty description gives \"NADA INFORMADO\"", "NADA INFORMADO"},
        {"DESPES.PRODU", "despesa_extraorcamentaria.xml", "historico", kComoGuardado},
        {"DESPES.PRODU", "pagamento_extraorcamentario.xml", "historico", kComoGuardado},
        {"DESPES.PRODU", "despesa_extra.xml", "historico", kComoGuardado},
        {"DESPES.PRODU", "pagamento_extra.xml", "historico", kComoGuardado},
        {"VIEWLIQ.PRODU", "estorno_liquidacao_folha.xml", "motivoEstornoLiq", kComoGuardado},
        {"VIEWLIQ.PRODU", "estorno_liquidacao_outros.xml", "motivoEstornoLiq", kComoGuardado},
        {"VIEWLIQ.PRODU", "estorno_liquidacao_contrato.xml", "motivoEstornoLiq", kComoGuardado},
        {"RECEIT.HISTO", "receita_extraorcamentaria.xml", "historico", kComoGuardado},
        {"RECEIT.HISTO", "receita_extra_arrecadada.xml", "historico", kComoGuardado},
        {"RECEIT.HISTO", "receita_extra.xml", "historico", kComoGuardado},
        {"TRANSFENTIDADE.HISTO", "repasse.xml", "historico", "the transfer's history as stored (2021: \"NADA INFORMADO\" when empty)",
         "NADA INFORMADO"},
        {"TRANSFENTIDADE.HISTO", "repasse.xml", "historico", "the transfer's history as stored, from 2022 empty when empty"},
        {"CADCONV.ESPECIF", "cadastro_convenios.xml", "objeto", kComoGuardado},
        // 2025: an extra-budget receipt's creditor is the extra-budget account's, else the receipt's own.
        {"EXTRA.FK_DESFOR", "receita_extraorcamentaria.xml", "credor",
         "the document of the extra-budget account's creditor, else of the receipt's own creditor", nullptr, false,
         "DESFOR.INSMF"},
        // The creditor's document is padded to a CNPJ's 14 digits for a company ("01") and to a CPF's 11
        // for any other kind, a kind not stated included: the digits are the document as typed.
        {"DESFOR.CODTIP", "restos_pagar.xml", "credor",
         "the creditor's document padded to 14 digits when its kind is \"01\", to 11 for any other kind", nullptr,
         false, "DESFOR.INSMF"},
        {"DESFOR.CODTIP", "despesa_extraorcamentaria.xml", "credor",
         "the creditor's document padded to 14 digits when its kind is \"01\", to 11 for any other kind", nullptr,
         false, "DESFOR.INSMF"},
        // A commitment's source-of-funds complement is its own, else its ficha's; "0" (none) writes no
        // element.
        {"DESDIS.COMPFR_STN", "empenho.xml", "cod_acompanhamento",
         "the commitment's complement, else the ficha's, else 0, and the element only when it is not 0"},
        {"CADCONV.ESPECIF", "convenio_contrato_repasse.xml", "objeto", kComoGuardado},
        // A remainders' ficha without the mark of processed remainders holds remainders not processed.
        {"DESDIS.RPROC", "2022_*_restos_pagar.xml", "tipo_restos_pagar",
         "a ficha whose processed mark is null (or blank) holds remainders not processed: \"2\"", "2"},
        // Planning: the plan's publication, programmes and actions.
        {"PPA_CADASTRO.VEICPUBL", "planejamento.xml", "veiculo_publicacao_lei", kComoGuardado},
        {"PPA_CADASTRO.VEICPUBL", "planejamento.xml", "veiculoPublicacaoLei", kComoGuardado},
        {"PARAMORC.LOCAL_PUBLICACAO", "planejamento.xml", "veiculo_publicacao_lei", kComoGuardado},
        {"PARAMORC.LOCAL_PUBLICACAO", "planejamento.xml", "veiculoPublicacaoLei", kComoGuardado},
        {"TABPROGRAMA.NOME", "programas.xml", "titulo_programa", kComoGuardado},
        {"TABPROGRAMA.NOME", "programa.xml", "titulo_programa", kComoGuardado},
        {"TABPROGRAMA.NOME", "programa.xml", "tituloPrograma", kComoGuardado},
        {"TABPROGRAMA.OBJETIVO", "programas.xml", "descricao", kComoGuardado},
        {"TABPROGRAMA.OBJETIVO", "programa.xml", "descricao", kComoGuardado},
        {"TABPROGRAMA.OBJ_MILENIO", "programa.xml", "tipo_objetivo", "\"18\" when the programme has no objective", "18"},
        {"TABPROGRAMA.OBJ_MILENIO", "programas.xml", "tipo_objetivo", "\"18\" when the programme has no objective", "18"},
        {"PPA_PROGODS.CODODS", "programas.xml", "tipo_objetivo", "\"18\" when the programme has no objective", "18"},
        {"PPA_PROGODS.CODPROG", "programas.xml", "tipo_objetivo", "\"18\" when the programme has no objective", "18"},
        {"TABPROJATIV.INDICADOR", "acao.xml", "produto", "\"NAO INFORMADO\" when the action has no indicator", "NAO INFORMADO"},
        {"TABPROJATIV.UNIDADE", "acao.xml", "unidade_medida", kComoGuardado},
        {"TABPROJATIV.TIPO", "acao.xml", "tipo", "\"1\" or \"2\" for a project or an activity, otherwise \"0\"", "0"},
        {"TABPROJATIV.UNIDADE", "acao.xml", "unidadeMedida", kComoGuardado},
        // The agreements' register of 2021 and 2022: the term's amounts are 0 when the suite holds none
        // (a term may foresee no transfer or counterpart); a law of no federal or state sphere gives
        // "M"; the bank account as stored, a missing one listed ("CONTA NÃO RELACIONADA ...") with the
        // file kept.
        {"CADCONV.VALOR", "2021_*_cadastro_convenios.xml", "valorPrevistoT", "0 when the term holds no amount", "0.00"},
        {"CADCONV.VALORCONTRAPARTIDA", "2021_*_cadastro_convenios.xml", "contrapartidaPrevista",
         "0 when the term holds no counterpart", "0.00"},
        {"CADCONV.VALOR", "2021_*_convenio_contrato_repasse.xml", "valorTransferido", "0 when the term holds no amount",
         "0.00"},
        {"CADCONV.VALORCONTRAPARTIDA", "2021_*_convenio_contrato_repasse.xml", "contrapartida",
         "0 when the term holds no counterpart", "0.00"},
        {"CADCONV.VALOR", "2022_*_cadastro_convenios.xml", "valor_previsto_t", "0 when the term holds no amount", "0.00"},
        {"CADCONV.VALORCONTRAPARTIDA", "2022_*_cadastro_convenios.xml", "contrapartida_prevista",
         "0 when the term holds no counterpart", "0.00"},
        {"CADCONV.LEGISLACAONUM", "2021_*_cadastro_convenios.xml", "origemRecurso",
         "a law's sphere other than 1, 2, 4 and 5 (none too) gives \"M\"", "M"},
        {"CADCONV.LEGISLACAONUM", "2022_*_cadastro_convenios.xml", "origem_recurso",
         "a law's sphere other than 1, 2, 4 and 5 (none too) gives \"M\"", "M"},
        {"CADCONV.CONTA", "2021_*_cadastro_convenios.xml", "codBanco", kContaDoConvenio},
        {"CADCONV.CONTA", "2021_*_cadastro_convenios.xml", "numAgencia", kContaDoConvenio},
        {"CADCONV.CONTA", "2021_*_cadastro_convenios.xml", "numContaBancaria", kContaDoConvenio},
        {"DESCON.CONTA", "2021_*_cadastro_convenios.xml", "codBanco", kContaDoConvenio},
        {"DESCON.CONTA", "2021_*_cadastro_convenios.xml", "numAgencia", kContaDoConvenio},
        {"DESCON.CONTA", "2021_*_cadastro_convenios.xml", "numContaBancaria", kContaDoConvenio},
        {"DESCON.BANCO", "2021_*_cadastro_convenios.xml", "codBanco", kContaDoConvenio},
        {"DESCON.AGENCIA", "2021_*_cadastro_convenios.xml", "numAgencia", kContaDoConvenio},
        {"CADCONV.CONTA", "2022_*_cadastro_convenios.xml", "cod_banco", kContaDoConvenio},
        {"CADCONV.CONTA", "2022_*_cadastro_convenios.xml", "num_agencia", kContaDoConvenio},
        {"CADCONV.CONTA", "2022_*_cadastro_convenios.xml", "num_conta_bancaria", kContaDoConvenio},
        {"DESCON.CONTA", "2022_*_cadastro_convenios.xml", "cod_banco", kContaDoConvenio},
        {"DESCON.CONTA", "2022_*_cadastro_convenios.xml", "num_agencia", kContaDoConvenio},
        {"DESCON.CONTA", "2022_*_cadastro_convenios.xml", "num_conta_bancaria", kContaDoConvenio},
        {"DESCON.BANCO", "2022_*_cadastro_convenios.xml", "cod_banco", kContaDoConvenio},
        {"DESCON.AGENCIA", "2022_*_cadastro_convenios.xml", "num_agencia", kContaDoConvenio},
        // The 2021 budget: an appropriation line without amount counts as zero; an action's empty
        // indicator gives an empty product.
        {"DESORC.DOTAC", "2021_*_dotacao.xml", "valor", "the lines' appropriations summed, one without amount as zero",
         "0.00"},
        {"TABPROJATIV.INDICADOR", "2021_*_acao.xml", "produto", "an empty indicator gives an empty element"},
        // The 2021 liquidations' invoice: its amount 0 and its kind "00" when the note holds none, its
        // access key as stored; a liquidation without invoice number goes without number, series and
        // date (one that needs an invoice is named by its own check).
        {"NOTA.VALOR", "2021_*_liquidacao_outros.xml", "valorNF", "the note's amount, 0 when it holds none", "0.00"},
        {"NOTA.TIPO_PB", "2021_*_liquidacao_outros.xml", "tipoNF", "the note's kind, \"00\" when it holds none", "00"},
        {"NOTA.NFE_CHAVE_ACESSO", "2021_*_liquidacao_outros.xml", "numChaveNF", "the access key as stored, empty when none"},
        {"NOTA.NOTA", "2021_*_liquidacao_outros.xml", "numNF",
         "no invoice number: number, series and date empty, unless the liquidation needs an invoice"},
        {"NOTA.NOTA", "2021_*_liquidacao_outros.xml", "serieNF",
         "no invoice number: number, series and date empty, unless the liquidation needs an invoice"},
        {"NOTA.NOTA", "2021_*_liquidacao_outros.xml", "dataNF",
         "no invoice number: number, series and date empty, unless the liquidation needs an invoice"},
        // The 2022 payments' invoice: its kind "00" and its amount 0 when the note holds none, its
        // access key as stored.
        {"NOTA.TIPO_PB", "2022_*_pagamento_outros.xml", "cod_documento", "the note's kind, \"00\" when it holds none", "00"},
        {"NOTA.VALOR", "2022_*_pagamento_outros.xml", "valor_documento", "the note's amount, 0 when it holds none", "0.00"},
        {"NOTA.NFE_CHAVE_ACESSO", "2022_*_pagamento_outros.xml", "chave_nfe", "the access key as stored, empty when none"},
        {"NOTA.TIPO_PB", "2022_*_pagamento_extraorcamentario.xml", "cod_documento",
         "the note's kind, \"00\" when it holds none", "00"},
        {"NOTA.VALOR", "2022_*_pagamento_extraorcamentario.xml", "valor_documento", "the note's amount, 0 when it holds none",
         "0.00"},
        {"NOTA.NFE_CHAVE_ACESSO", "2022_*_pagamento_extraorcamentario.xml", "chave_nfe",
         "the access key as stored, empty when none"},
        // The managing units: an entity's empty address data is completed from the installation
        // record; the 2022 address and e-mail are "NÃO INFORMADO" when NULL.
        {"TABEMPRESA.ENDERECO", "unidades_gestoras.xml", "endereco", "completed from the installation record",
         "NÃO INFORMADO", false, "CADCLI.ENDERE"},
        {"TABEMPRESA.EMAIL_EMPRESA", "unidades_gestoras.xml", "email", "completed from the installation record",
         "NÃO INFORMADO", false, "CADCLI.EMAIL"},
        {"TABEMPRESA.FONE", "unidades_gestoras.xml", "telefone_1", "completed from the installation record", nullptr,
         false, "CADCLI.FONE"},
        {"TABEMPRESA.FONE", "unidades_gestoras.xml", "telefone", "completed from the installation record", nullptr,
         false, "CADCLI.FONE"},
        {"TABEMPRESA.CEP", "unidades_gestoras.xml", "cep", "completed from the installation record", nullptr, false,
         "CADCLI.CEP"},
        {"TABEMPRESA.ENDERECO", "unidade_gestora.xml", "endereco", "completed from the installation record",
         "NÃO INFORMADO", false, "CADCLI.ENDERE"},
        {"TABEMPRESA.EMAIL_EMPRESA", "unidade_gestora.xml", "email", "completed from the installation record",
         "NÃO INFORMADO", false, "CADCLI.EMAIL"},
        {"TABEMPRESA.FONE", "unidade_gestora.xml", "telefone", "completed from the installation record", nullptr,
         false, "CADCLI.FONE"},
        {"TABEMPRESA.CEP", "unidade_gestora.xml", "cep", "completed from the installation record", nullptr, false,
         "CADCLI.CEP"},
        // The authorisers: name, e-mail and telephone as stored, "NAO INFORMADO" when NULL; the address
        // joins street, district, town, state and postcode, "NAO INFORMADO" when one is NULL.
        {"VESKO_ORDENADOR.NOME", "ordenadores_despesas.xml", "nome_ordenador", "\"NAO INFORMADO\" when NULL", "NAO INFORMADO"},
        {"VESKO_ORDENADOR.NOME", "ordenador_despesa.xml", "nome_ordenador", "\"NAO INFORMADO\" when NULL", "NAO INFORMADO"},
        {"TABUNIDADE_LIQUIDANTE.LIQUIDANTE_NOME", "ordenadores_despesas.xml", "nome_ordenador",
         "\"NAO INFORMADO\" when NULL", "NAO INFORMADO"},
        {"TABUNIDADE_LIQUIDANTE.LIQUIDANTE_NOME", "ordenador_despesa.xml", "nome_ordenador",
         "\"NAO INFORMADO\" when NULL", "NAO INFORMADO"},
        // An empty text (not NULL) is written empty: only NULL takes the replacement text.
        {"VESKO_ORDENADOR.NOME", "ordenadores_despesas.xml", "nome_ordenador", "an empty name is written empty"},
        {"VESKO_ORDENADOR.NOME", "ordenador_despesa.xml", "nome_ordenador", "an empty name is written empty"},
        {"TABUNIDADE_LIQUIDANTE.LIQUIDANTE_NOME", "ordenadores_despesas.xml", "nome_ordenador",
         "an empty name is written empty"},
        {"TABUNIDADE_LIQUIDANTE.LIQUIDANTE_NOME", "ordenador_despesa.xml", "nome_ordenador",
         "an empty name is written empty"},
        {"VESKO_ORDENADOR.EMAIL", "ordenadores_despesas.xml", "email", "an empty e-mail is written empty"},
        {"VESKO_ORDENADOR.EMAIL", "ordenador_despesa.xml", "email", "an empty e-mail is written empty"},
        {"VESKO_ORDENADOR.EMAIL", "ordenadores_despesas.xml", "email", "\"NAO INFORMADO\" when NULL", "NAO INFORMADO"},
        {"VESKO_ORDENADOR.EMAIL", "ordenador_despesa.xml", "email", "\"NAO INFORMADO\" when NULL", "NAO INFORMADO"},
        {"VESKO_ORDENADOR.FONE", "ordenadores_despesas.xml", "celular", kComoGuardado},
        {"VESKO_ORDENADOR.FONE", "ordenador_despesa.xml", "celular", kComoGuardado},
        {"VESKO_ORDENADOR.ENDERECO", "ordenadores_despesas.xml", "endereco", "the address's parts joined; \"NAO INFORMADO\" when one is NULL",
         "NAO INFORMADO", true},
        {"VESKO_ORDENADOR.BAIRRO", "ordenadores_despesas.xml", "endereco", "the address's parts joined; \"NAO INFORMADO\" when one is NULL",
         "NAO INFORMADO", true},
        {"VESKO_ORDENADOR.CIDADE", "ordenadores_despesas.xml", "endereco", "the address's parts joined; \"NAO INFORMADO\" when one is NULL",
         "NAO INFORMADO", true},
        {"VESKO_ORDENADOR.UF", "ordenadores_despesas.xml", "endereco", "the address's parts joined; \"NAO INFORMADO\" when one is NULL",
         "NAO INFORMADO", true},
        {"VESKO_ORDENADOR.CEP", "ordenadores_despesas.xml", "endereco", "the address's parts joined; \"NAO INFORMADO\" when one is NULL",
         "NAO INFORMADO", true},
        {"VESKO_ORDENADOR.ENDERECO", "ordenador_despesa.xml", "endereco", "the address's parts joined; \"NAO INFORMADO\" when one is NULL",
         "NAO INFORMADO", true},
        {"VESKO_ORDENADOR.BAIRRO", "ordenador_despesa.xml", "endereco", "the address's parts joined; \"NAO INFORMADO\" when one is NULL",
         "NAO INFORMADO", true},
        {"VESKO_ORDENADOR.CIDADE", "ordenador_despesa.xml", "endereco", "the address's parts joined; \"NAO INFORMADO\" when one is NULL",
         "NAO INFORMADO", true},
        {"VESKO_ORDENADOR.UF", "ordenador_despesa.xml", "endereco", "the address's parts joined; \"NAO INFORMADO\" when one is NULL",
         "NAO INFORMADO", true},
        {"VESKO_ORDENADOR.CEP", "ordenador_despesa.xml", "endereco", "the address's parts joined; \"NAO INFORMADO\" when one is NULL",
         "NAO INFORMADO", true},
        // An authoriser still in office (no end date) ends, for the 2022 court, on the fiscal year's
        // last day; only 2022 writes this element.
        {"VESKO_ORDENADOR.DTFIM", "ordenadores_despesas.xml", "data_fim",
         "the fiscal year followed by \"-12-31\" when the authoriser's period is open", "2022-12-31"},
    };
    return tabela;
}

QString FamiliaSinc::foraDaRelacao(const QString &tipo, const QString &tabela) const {
    // Flags the suite marks with one value, any other (NULL and blanks too) meaning "no".
    if ((tipo == u"nulo" || tipo == u"nulo1" || tipo == u"vazio" || tipo == u"brancos") &&
        tabela == u"TRANSFENTIDADE.TIPODEVOLUCAO")
        return QStringLiteral("'R' marca a devolução; qualquer outro valor, NULL e brancos também, é repasse");
    // The programme's marks for the plan and for the guidelines law: 'S' marks it, any other value
    // (NULL and blanks too) leaves it out of that law's amounts.
    if ((tipo == u"nulo" || tipo == u"nulo1" || tipo == u"vazio" || tipo == u"brancos") &&
        (tabela == u"PPA_PROGRAMA.PPA" || tabela == u"PPA_PROGRAMA.LDO"))
        return QStringLiteral("'S' marca o programa no PPA (ou na LDO); qualquer outro valor, NULL e brancos também,"
                              " o deixa fora dos valores dessa lei");
    // A discount row is the split the suite marks 'DESCONTO': without the mark the split is a
    // payment, as every payment file reads it, so emptying the mark turns a discount into a payment.
    if ((tipo == u"nulo" || tipo == u"nulo1" || tipo == u"vazio" || tipo == u"brancos") &&
        tabela == u"RATEIO_PAGAMENTO.CHEQN")
        return QStringLiteral("'DESCONTO' marca o desconto; sem a marca (NULL, vazio ou brancos) a parcela é um"
                              " pagamento");
    // An agreement is a register, its amounts the term's: two rows of one agreement are the
    // agreement stored twice ("duplica"), read once, not a movement split in two.
    if (tipo == u"divide" && tabela == u"CADCONV")
        return QStringLiteral("o convênio é um cadastro: duas linhas de um convênio são o convênio guardado duas"
                              " vezes, lido uma vez");
    if ((tipo == u"fora" || tipo == u"dentro") && tabela == u"TABEMPREL")
        return QStringLiteral("a entidade entra nos grupos da execução por TABEMPREL: copiada, a linha a poria na"
                              " execução (\"dentro\" a põe pelo grupo do modo)");
    return {};
}

} // namespace relacoessinc
