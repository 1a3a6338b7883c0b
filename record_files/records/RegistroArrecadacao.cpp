#include "record_files/records/RegistroArrecadacao.h"

#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/CadastroUnico.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "record_files/records/RegistroConsignacao.h"
#include "record_files/records/RegrasContas.h"

#include "platform/db/SqlPeriod.h"

using namespace registros;
using vesko::Currency;

namespace registroarrecadacao {

namespace {

// The entries of the step, one row each, in the step's order (see SqlARRECADACAO_RECEITA); with
// `contas`, the account, its detail, the extra-budget allocation and the entity each entry names,
// which its record reads (the step), else the entries alone (the keys of their items).
QString entradas(bool contas) {
    return (QStringLiteral(
               "FROM (SELECT R1.NLANC, MIN(R1.PK_RECEIT) AS PK_RECEIT, "
               "IIF(COUNT(*) = COUNT(COALESCE(R1.VAREC_TCE, R1.VAREC)), SUM(COALESCE(R1.VAREC_TCE, R1.VAREC)), NULL) AS VALOR "
               "FROM RECEIT R1") +
            PrimeiraQue(QStringLiteral("RECDIS"), QStringLiteral("RD1"), QStringLiteral("PK_RECDIS"),
                        QStringLiteral("%1.FICHA = R1.FICHA"), false) +
            QStringLiteral(
               "WHERE EXTRACT(YEAR FROM R1.DTREC) = :EXERCICIO "
               // An allocation whose extra-budget mark is NULL or blank is taken with the
               // budget's and named.
               "AND R1.TRANSFENTIDADE IS NULL AND COALESCE(NULLIF(TRIM(RD1.EXTRA), ''), 'N') = 'N' "
               "AND (R1.VAREC > 0 OR (R1.VAREC < 0 AND R1.FICHADEDUZ IS NOT NULL) OR R1.VAREC IS NULL) "
               "AND %1 AND RD1.EMPRESA = :COD "
               "AND NOT EXISTS (SELECT 1 FROM DESCSUB DS WHERE DS.PKEMP = R1.PKEMP) "
               "GROUP BY R1.NLANC) Q "
               "JOIN RECEIT R ON R.PK_RECEIT = Q.PK_RECEIT") +
            PrimeiraQue(QStringLiteral("RECDIS"), QStringLiteral("RD"), QStringLiteral("PK_RECDIS"),
                        QStringLiteral("%1.FICHA = R.FICHA"), true))
               .arg(vesko::db::wholeDays(QStringLiteral("R1.DTLAN"), QStringLiteral("DATAINI"), QStringLiteral("DATAFIM"))) +
           (contas ? PrimeiraQue(QStringLiteral("EXTRA"), QStringLiteral("EX"), QStringLiteral("PK_EXTRA"),
                                 QStringLiteral("%1.EXTRA = R.FICHA"), true) +
                         PrimeiraQue(QStringLiteral("DESCON"), QStringLiteral("DC"), QStringLiteral("PK_DESCON"),
                                     QStringLiteral("%1.CONTA = R.CONTA"), true) +
                         PrimeiraQue(QStringLiteral("DESCON_DETALHE"), QStringLiteral("DD2"),
                                     QStringLiteral("PK_DESCON_DETALHE"),
                                     QStringLiteral("%1.CONTA = R.CONTA AND %1.CONTAD = R.CONTAD"), true) +
                         QStringLiteral("LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = RD.EMPRESA ")
                   : QString()) +
           QStringLiteral("ORDER BY RD.CODRE, R.DTLAN, R.NLANC");
}

} // namespace

QString SqlARRECADACAO_RECEITA() {
    // One line per entry: the suite may hold one entry (one NLANC) on several rows, one per nature;
    // the line carries the entry's whole amount and its first row's date, account and history,
    // and its items (record 13) come one per row. DTLAN keeps the time of day of the posting. A row
    // without amount is kept and leaves the entry's sum NULL, so the entry is named in the log.
    return QStringLiteral(
               "SELECT R.NLANC, R.DTLAN, Q.VALOR, R.HISTO, TE.CODAUDESP AS UNIDADEGESTORA, RD.EXTRA, "
               "EX.BALCO_TCE AS EXTRA_BALCO_TCE, EX.RPROC AS EXTRA_RPROC, EX.PK_EXTRA, DC.BANCO, "
               "COALESCE(TRIM(DC.AGENCIA_XML), '') || COALESCE(TRIM(DC.DVAGENCIA_XML), '') AS AGENCIA, "
               "COALESCE(TRIM(DC.CONTA_XML), '') || COALESCE(TRIM(DC.DV_CONTA_XML), '') AS CONTA1, "
               "DC.AGENCIA_XML AS AGENCIA_NUMERO, DC.CONTA_XML AS CONTA_NUMERO, "
               "DC.TIPOCONTABANCARIA_MA, DC.TIPOCONTAMOV_MA, DD2.BALCO_QUVA, DD2.BALCO_TCE, "
               "%1 AS UNIDADEGESTORADOMICILIO, DC.CONTA AS CONTA_BANCARIA, DD2.CONTAD AS CONTAD_BANCARIA ")
               .arg(regrascontas::SqlTesouro()) +
           entradas(true);
}

QString SqlITEM_RECEITA() {
    // The creditor of the entry; for a withholding (the entry names the liquidation PKEMP/NUMSUB it
    // was withheld from) the liquidation when there is one (1 budget, 2 carried over), else the
    // commitment (3). The nature is the court's code of the revenue code, else (NULL or blank) the
    // code itself; an allocation without revenue code gives its item with no nature, which the log
    // names, never an entry left without its items. The entry's creditor code and the creditor's own
    // key tell an entry without creditor from one whose creditor is not registered.
    return QStringLiteral(
        "SELECT 13 AS REGISTRO, R.NLANC, TE.CODAUDESP AS UNIDADEGESTORA, "
        "%5 AS NATUREZARECEITA, "
        "COALESCE(R.VAREC_TCE, R.VAREC) AS VALORRECEITA, R.CODIF AS CODIF_RECEITA, DF.CODIF AS CODIF_CREDOR, "
        "DF.CODTIP, DF.CODIGO_SAE, DF.INSMF AS CREDOR, "
        "TE.COD_SAE_MUN AS UNIDADEGESTORACREDOR, CV.NUMCONV, CV.NUMCONV_PADRAOTCE, R.PARC_CONVENIO, "
        "R.TIPOAPLICACAO, EX.BALCO_TCE, RT.NOME AS DESCRICAO, "
        "%1 AS FONTERECURSO, %2 AS FONTE_INCOMPLETA, %3 AS FONTERECURSO2, %4 AS FONTE2_INCOMPLETA, "
        "R.PKEMP, R.NUMSUB, VL.DATAE AS DTLIQ, DO.DATAE AS DATAEMP, DO.NEMPG, DO.CATEC, DIO.EXTRA AS O_EXTRA "
        "FROM RECEIT R")
               .arg(regrascontas::SqlFonteRecursos(QStringLiteral("RD")), regrascontas::SqlFonteIncompleta(QStringLiteral("RD")),
                    regrascontas::SqlFonteRecursos(QStringLiteral("DD2")),
                    regrascontas::SqlFonteIncompleta(QStringLiteral("DD2")),
                    regrascontas::SqlNaturezaReceita(QStringLiteral("RT")))
        // "+ 0": the entry's rows found by their number and their allocation after them. Without it,
        // a year whose index statistics are those of its first days has Firebird walk the
        // allocations and read every revenue row of each by FICHA, the year's entries once per entry.
           + PrimeiraQue(QStringLiteral("RECDIS"), QStringLiteral("RD"), QStringLiteral("PK_RECDIS"),
                         QStringLiteral("%1.FICHA = R.FICHA + 0"), false) +
        PrimeiraQue(QStringLiteral("RECTAB"), QStringLiteral("RT"), QStringLiteral("PK_RECTAB"),
                    QStringLiteral("%1.CODRE = RD.CODRE"), true) +
        PrimeiraQue(QStringLiteral("EXTRA"), QStringLiteral("EX"), QStringLiteral("PK_EXTRA"),
                    QStringLiteral("%1.EXTRA = R.FICHA"), true) +
        QStringLiteral("LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = RD.EMPRESA") +
        PrimeiraQue(QStringLiteral("DESFOR"), QStringLiteral("DF"), QStringLiteral("PK_DESFOR"),
                    QStringLiteral("%1.CODIF = R.CODIF"), true) +
        PrimeiraQue(QStringLiteral("CADCONV"), QStringLiteral("CV"), QStringLiteral("PK_CADCONV"),
                    QStringLiteral("%1.CONVENIO = R.CONVENIO"), true) +
        PrimeiraQue(QStringLiteral("DESCON_DETALHE"), QStringLiteral("DD2"), QStringLiteral("PK_DESCON_DETALHE"),
                    QStringLiteral("%1.CONTA = R.CONTA AND %1.CONTAD = R.CONTAD"), true) +
        QStringLiteral("LEFT JOIN DESPES DO ON DO.PKEMP = R.PKEMP") +
        PrimeiraQue(QStringLiteral("DESDIS"), QStringLiteral("DIO"), QStringLiteral("PK_DESDIS"),
                    QStringLiteral("%1.FICHA = DO.FICHA"), true) +
        QStringLiteral("LEFT JOIN VIEWLIQ VL ON VL.PKEMP = R.PKEMP AND VL.NUMSUB = R.NUMSUB "
        "WHERE R.NLANC = :NLANC "
        // "+ 0": the entry's rows (index IX_REG_RECEIT_NLANC) sorted, not the year's entries walked
        // in key order until the entry's rows turn up, once per entry.
        "ORDER BY R.PK_RECEIT + 0");
}

QString SqlISS_IRRF() {
    return QStringLiteral(
               "SELECT COUNT(*) AS QTD FROM RECEIT R JOIN RECDIS RD ON RD.FICHA = R.FICHA "
               "JOIN TABEMPRESA TE ON TE.EMPRESA = RD.EMPRESA "
               "WHERE RD.EMPRESA = :COD AND TE.TIPO = 1 "
               "AND (RD.CODRE STARTING WITH '1118.02.3.1' OR RD.CODRE STARTING WITH '1113.03.1.1') "
               "AND %1 AND R.VAREC IS NOT NULL AND R.VAREC <> 0 "
               "AND (R.VAREC_TCE IS NULL OR R.VAREC_TCE = 0) AND R.PKEMP IS NULL")
        .arg(vesko::db::wholeDays(QStringLiteral("R.DTLAN"), QStringLiteral("DATAINI"), QStringLiteral("DATAFIM")));
}

bool NaturezaConvenio(const QString &natureza) {
    static const QStringList naturezas = {
        QStringLiteral("171810"), QStringLiteral("172810"), QStringLiteral("173810"),
        QStringLiteral("174810"), QStringLiteral("176810"), QStringLiteral("241810"),
        QStringLiteral("242810"), QStringLiteral("243810"), QStringLiteral("244810"),
    };
    return naturezas.contains(natureza.left(6));
}

namespace {

ParametrosRegistro parametrosDoPasso(const ContextoRegistros &ctx) {
    return ParametrosRegistro()
        .add(QStringLiteral("COD"), ctx.entidade)
        .add(QStringLiteral("DATAINI"), ctx.dtIni)
        .add(QStringLiteral("DATAFIM"), ctx.dtFim);
}

// The fiscal year is the installation's (MEXER), which chose this generator.
ParametrosRegistro parametrosDasEntradas(const ContextoRegistros &ctx) {
    return parametrosDoPasso(ctx).add(QStringLiteral("EXERCICIO"), ctx.exercicio);
}

// The step's entries in its order, whose number is their key: their items (records 13). The step's
// other joins find an entry's account, detail, allocation and entity by their codes, each the first
// row of its register, so an entry is one row of the step however many rows hold its codes.
const FilhosRegistro &itensDasEntradas() {
    static const FilhosRegistro f{
        .passo = [](const ContextoRegistros &) {
            static const QString texto = QStringLiteral("SELECT RD.CODRE, R.DTLAN, R.NLANC ") + entradas(false);
            return texto;
        },
        .parametros = &parametrosDasEntradas,
        .chave = {QStringLiteral("CODRE"), QStringLiteral("DTLAN"), QStringLiteral("NLANC")},
        .sqlPorLinha = SqlITEM_RECEITA(),
        .ligacao = {{QStringLiteral("NLANC"), QStringLiteral("NLANC")}}};
    return f;
}

const QChar CR(u'\r');

const QString kSolucaoCredorReceita =
    QStringLiteral("Complete o credor do lançamento no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores");

// The item's creditor as the court reads it: without creditor (the entry names none, as a tax
// collected from many taxpayers does) the item goes as the budget revenue always has, kind 2 with no
// document; an entry that names a creditor must bring what its kind sends (the document of a person
// or company, the extraordinary creditor's code, the managing unit's code): missing, or the creditor
// not registered, the line would name nobody, and it is named here and the file kept back.
void exigeCredor(ContextoRegistros &ctx, const LinhaRegistro &i, const QString &registro, int tipoCredor) {
    if (i.nulo(QStringLiteral("CODIF_RECEITA")))
        return;
    if (i.nulo(QStringLiteral("CODIF_CREDOR"))) {
        ctx.rejeita(registro, {QStringLiteral("Credor da receita (CODIF) não informado"), kSolucaoCredorReceita});
        return;
    }
    if (tipoCredor == 2)
        ctx.exigeCodigo(registro, Digitos(i.texto(QStringLiteral("CREDOR"))),
                        {{}, QStringLiteral("Documento do credor da receita (INSMF)"), kSolucaoCredorReceita});
    else if (tipoCredor == 1)
        ctx.exigeCodigo(registro, i.texto(QStringLiteral("CODIGO_SAE")),
                        {{}, QStringLiteral("Código do credor extraordinário da receita (CODIGO_SAE)"), kSolucaoCredorReceita});
    else
        ctx.exigeCodigo(registro, i.texto(QStringLiteral("UNIDADEGESTORACREDOR")),
                        {{}, QStringLiteral("Código SAE do município da entidade (COD_SAE_MUN)"),
                         QStringLiteral("Informe o código SAE do município no Q.Murvel MA: Cadastro, Entidade")});
}

void GeraItem(ContextoRegistros &ctx, const LinhaRegistro &i, const QString &ARRECADACAO, qint64 nlanc,
              int tipoExtra) {
    const bool ano2018 = ctx.exercicio == 2018;
    const QString registro = QStringLiteral("Arrecadação: ") + ARRECADACAO;
    const QString natureza = i.texto(QStringLiteral("NATUREZARECEITA")).trimmed();
    ctx.exigeCodigo(registro, natureza, kExigeNaturezaReceita);
    const QString tipoAplicacao = i.texto(QStringLiteral("TIPOAPLICACAO"));
    const bool convenio = NaturezaConvenio(natureza);
    // The agreement's court code and its instalment are listed for the user to complete, and the line
    // still goes with them empty, as the commitments' agreement codes do: an agreement not yet
    // registered does not hold back the rest of the file. A code stored blank is no code, and one
    // padded with blanks goes without them.
    const QString numconvTce = i.texto(QStringLiteral("NUMCONV_PADRAOTCE")).trimmed();
    const QString parcela = i.texto(QStringLiteral("PARC_CONVENIO")).trimmed();
    if (!ano2018 && natureza.startsWith(QLatin1String("1321")) && tipoAplicacao.trimmed().isEmpty())
        ctx.log(QStringLiteral("Arrecadação: ") + ARRECADACAO,
                QStringLiteral("O lançamento de receita nº ") + Inteiro(nlanc) +
                    QStringLiteral(" foi feito com detalhamento diferente de aplicação financeira. Verifique no módulo "
                                   "ZADIVA. - Tipo de aplicação vazio para receita começando com 1321"));
    if (convenio && numconvTce.isEmpty())
        ctx.log(QStringLiteral("Arrecadação: ") + ARRECADACAO,
                QStringLiteral("Convenio: ") + i.texto(QStringLiteral("NUMCONV")) +
                    QStringLiteral(", não está definido código do convênio no SAE.") + CR +
                    QStringLiteral("Completar informação no Q.Murvel > Cadastros > Convênio SAE"));
    if (!ano2018 && convenio && parcela.isEmpty())
        ctx.log(QStringLiteral("Arrecadação: ") + ARRECADACAO,
                QStringLiteral("Convenio: ") + i.texto(QStringLiteral("NUMCONV")) +
                    QStringLiteral(", não está definido a parcela do convênio no lançamento de receita.") + CR +
                    QStringLiteral("Completar informação no módulo Zadiva: Receita, Lançamentos"));
    const int tipoCredor = registroconsignacao::TipoCredor(i.texto(QStringLiteral("CODTIP")));
    exigeCredor(ctx, i, registro, tipoCredor);
    QString extraordinario = tipoCredor == 1 ? SemQuebra(i.texto(QStringLiteral("CODIGO_SAE"))) : QString();
    if (!ano2018)
        extraordinario = extraordinario.trimmed();

    const QString unidade = i.texto(QStringLiteral("UNIDADEGESTORA")).trimmed();
    ctx.exigeCodigoEntidade(registro, ctx.entidade, unidade);

    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(13);
    a.campo(ARRECADACAO);
    a.campo(unidade);
    a.campo(natureza);
    a.campoValor(i.moeda(QStringLiteral("VALORRECEITA")));
    a.campoInteiro(tipoCredor);
    a.campo(extraordinario);
    a.campo(tipoCredor == 2 ? Digitos(i.texto(QStringLiteral("CREDOR"))) : QString());
    a.campo(tipoCredor == 3 ? i.texto(QStringLiteral("UNIDADEGESTORACREDOR")).trimmed() : QString());
    a.campo({});
    if (ano2018) {
        a.campo(convenio ? numconvTce : QString());
        a.campo({});
        ctx.fimSemContar();
        return;
    }
    a.campo(convenio ? numconvTce : QString());
    a.campo(convenio ? parcela : QString());
    a.campo(natureza.startsWith(QLatin1String("1321")) ? tipoAplicacao : QString());
    a.campo(i.texto(ctx.dm.chkFonteRecArrec ? QStringLiteral("FONTERECURSO") : QStringLiteral("FONTERECURSO2")));
    if (!i.nulo(ctx.dm.chkFonteRecArrec ? QStringLiteral("FONTE_INCOMPLETA") : QStringLiteral("FONTE2_INCOMPLETA")))
        ctx.rejeita(registro, ctx.dm.chkFonteRecArrec ? kFonteIncompletaFicha : kFonteIncompletaConta);
    const bool consignacao = tipoExtra >= 1 && tipoExtra <= 7;
    // A withholding names its liquidation (1 budget, 2 carried over) or, without one, its commitment.
    QString tipoConsignacao;
    if (consignacao && !i.nulo(QStringLiteral("PKEMP")))
        tipoConsignacao = i.nulo(QStringLiteral("DTLIQ")) ? QStringLiteral("3")
                          : i.texto(QStringLiteral("O_EXTRA")) == QLatin1String("S") ? QStringLiteral("2")
                                                                                    : QStringLiteral("1");
    a.campo(tipoConsignacao);
    a.campo(tipoConsignacao == QLatin1String("1") || tipoConsignacao == QLatin1String("2")
                ? IdLiquidacao(i.data(QStringLiteral("DTLIQ")), i.inteiro(QStringLiteral("PKEMP")), i.inteiro(QStringLiteral("NUMSUB")))
                : QString());
    a.campo(tipoConsignacao == QLatin1String("3")
                ? IdEmpenho(i.data(QStringLiteral("DATAEMP")), i.inteiro(QStringLiteral("NEMPG")))
                : QString());
    a.campo(consignacao ? i.texto(QStringLiteral("CATEC")).remove(u'.') : QString());
    ctx.fimSemContar();
}

const QString kSolucaoReceita =
    QStringLiteral("Informe o valor em todas as linhas do lançamento no módulo Zadiva: Receita, Lançamentos");

const QString kSolucaoLancamento =
    QStringLiteral("Complete o lançamento no módulo Zadiva: Receita, Lançamentos");

// The entries the step's selection leaves out by a date or an allocation it cannot read: an entry
// of the entity without the date of its receipt (whose year the step asks) or of its posting (whose
// period it asks), and in every run an entry of the period whose allocation is NULL, of nothing or
// of no entity (the allocation decides the entity). Each is named by its number, with the step's
// other conditions.
QList<LigacaoExigida> ligacoesDasEntradas() {
    static const QString kOutras = QStringLiteral(
        "R.TRANSFENTIDADE IS NULL AND (R.VAREC > 0 OR (R.VAREC < 0 AND R.FICHADEDUZ IS NOT NULL) OR R.VAREC IS NULL) "
        "AND NOT EXISTS (SELECT 1 FROM DESCSUB DS WHERE DS.PKEMP = R.PKEMP) ");
    const QString daEntidade = QStringLiteral(
        "SELECT DISTINCT COALESCE(CAST(R.NLANC AS VARCHAR(20)), '') AS NOME FROM RECEIT R "
        "WHERE EXISTS (SELECT 1 FROM RECDIS RD WHERE RD.FICHA = R.FICHA AND RD.EMPRESA = :COD "
        " AND COALESCE(NULLIF(TRIM(RD.EXTRA), ''), 'N') = 'N') AND ") + kOutras;
    const QString periodo =
        vesko::db::wholeDays(QStringLiteral("R.DTLAN"), QStringLiteral("DATAINI"), QStringLiteral("DATAFIM"));
    return {
        {daEntidade + QStringLiteral("AND R.DTREC IS NULL AND ") + periodo + QStringLiteral(" ORDER BY 1"),
         QStringLiteral("Arrecadação: lançamento "),
         {QStringLiteral("Data da receita do lançamento (DTREC) não informada"), kSolucaoLancamento}},
        {daEntidade + QStringLiteral("AND R.DTLAN IS NULL AND EXTRACT(YEAR FROM R.DTREC) = :EXERCICIO ORDER BY 1"),
         QStringLiteral("Arrecadação: lançamento "),
         {QStringLiteral("Data do lançamento da receita (DTLAN) não informada"), kSolucaoLancamento}},
        {QStringLiteral("SELECT DISTINCT COALESCE(CAST(R.NLANC AS VARCHAR(20)), '') AS NOME FROM RECEIT R "
                        "WHERE NOT EXISTS (SELECT 1 FROM RECDIS RD WHERE RD.FICHA = R.FICHA AND RD.EMPRESA IS NOT NULL) "
                        "AND EXTRACT(YEAR FROM R.DTREC) = :EXERCICIO AND ") +
             kOutras + QStringLiteral("AND ") + periodo + QStringLiteral(" ORDER BY 1"),
         QStringLiteral("Arrecadação: lançamento "),
         {QStringLiteral("Ficha da receita do lançamento (FICHA) não informada, não cadastrada ou sem entidade"),
          QStringLiteral("Informe a ficha da receita do lançamento no módulo Zadiva: Receita, Lançamentos, e a entidade "
                         "da ficha em Receita, Fichas da Receita")},
         true},
    };
}

void GeraRegistroArrecadacao(ContextoRegistros &ctx, const LinhaRegistro &l) {
    const qint64 nlanc = l.inteiro(QStringLiteral("NLANC"));
    const QString ARRECADACAO = IdArrecadacao(l.data(QStringLiteral("DTLAN")), nlanc);
    const QString RECEXTRA = l.texto(QStringLiteral("EXTRA")) == QLatin1String("S") ? QStringLiteral("V") : QStringLiteral("F");
    const QString TIPO_ARRECADACAO =
        l.texto(QStringLiteral("BALCO_QUVA")).startsWith(QLatin1String("3111")) ? QStringLiteral("3") : QStringLiteral("2");
    const int tipoExtra = regrascontas::TipoExtra(l.texto(QStringLiteral("EXTRA_BALCO_TCE")), l.nulo(QStringLiteral("EXTRA_RPROC")));
    const Currency VALOR = l.moeda(QStringLiteral("VALOR")).abs();
    QString historico = l.texto(QStringLiteral("HISTO"));
    if (historico.trimmed().isEmpty())
        historico = QStringLiteral("receita diversas");
    const auto tipos = regrascontas::TipoContaPorOpcao(
        ctx.dm.chkTipoContaDet, l.texto(QStringLiteral("BALCO_QUVA")), l.texto(QStringLiteral("BALCO_TCE")),
        l.texto(QStringLiteral("TIPOCONTABANCARIA_MA")), l.texto(QStringLiteral("TIPOCONTAMOV_MA")));

    // The unit is the entity's court code: the court files the entry under it, so without it the
    // line would belong to no one.
    const QString unidade = l.texto(QStringLiteral("UNIDADEGESTORA")).trimmed();
    ctx.exigeCodigoEntidade(QStringLiteral("Arrecadação: ") + ARRECADACAO, ctx.entidade, unidade);
    ctx.exigeCodigo(QStringLiteral("Arrecadação: ") + ARRECADACAO, l.texto(QStringLiteral("EXTRA")), kExigeExtraFichaReceita);

    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(12);
    a.campo(ARRECADACAO);
    a.campo(unidade);
    a.campoData(l.dataHora(QStringLiteral("DTLAN")));
    a.campo(RECEXTRA);
    a.campo(RECEXTRA == QLatin1String("F") ? TIPO_ARRECADACAO : QString());
    a.campo(RECEXTRA == QLatin1String("V") ? Inteiro(tipoExtra) : QString());
    a.campo({}); // the kind of credit: the suite keeps none
    if (TIPO_ARRECADACAO == QLatin1String("1") || TIPO_ARRECADACAO == QLatin1String("2")) {
        ctx.exigeContaBancaria(QStringLiteral("Arrecadação: ") + ARRECADACAO, l, {.solucao = kSolucaoCadastroConta});
        a.campo(l, QStringLiteral("BANCO"));
        a.campo(l, QStringLiteral("AGENCIA"));
        a.campo(l, QStringLiteral("CONTA1"));
        a.campo(l, QStringLiteral("UNIDADEGESTORADOMICILIO"));
        a.campo(tipos.tipo);
        a.campo(tipos.movimento);
    } else {
        for (int i = 0; i < 6; ++i)
            a.campo({});
    }
    a.campoValor(VALOR);
    a.campo(SemQuebra(historico));
    ctx.fim(QStringLiteral("012"), VALOR);

    LinhaRegistro &itens = ctx.filhos(itensDasEntradas(), {l.valor(QStringLiteral("NLANC"))},
                                      ParametrosRegistro().add(QStringLiteral("NLANC"), nlanc));
    static const QList<ValorExigido> kItem = {
        {QStringLiteral("VALORRECEITA"), QStringLiteral("Valor da receita (VAREC)"), kSolucaoReceita}};
    while (itens.proxima()) {
        ctx.exige(itens, [&] { return QStringLiteral("Arrecadação: ") + ARRECADACAO; }, kItem);
        GeraItem(ctx, itens, ARRECADACAO, nlanc, RECEXTRA == QLatin1String("V") ? tipoExtra : 0);
    }
}

} // namespace

void Registra() {
    FonteRegistros fonte;
    fonte.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        if (ctx.exercicio != 2018) {
            LinhaRegistro &conta = ctx.consultas.abre(SqlISS_IRRF(), parametrosDoPasso(ctx));
            if (conta.proxima() && conta.inteiro(QStringLiteral("QTD")) > 0)
                ctx.log(QStringLiteral("Arrecadação de IRRF e ISS na PREFEITURA!"),
                        QStringLiteral("Existem lançamento de receita do ISS ou IRRF que não foram ajustados para essa "
                                       "geração ! ") +
                            QChar(u'\r') + QStringLiteral("Verificar na opção desse Módulo no menu: Outros > Arrecadação ISS IRRF "));
        }
        return ctx.consultas.abre(SqlARRECADACAO_RECEITA(), parametrosDasEntradas(ctx));
    };
    fonte.escreve = &GeraRegistroArrecadacao;
    fonte.rotulo = QStringLiteral("Arrecadação: lançamento ");
    fonte.chave = QStringLiteral("NLANC");
    // The entry's account and its detail: the kind of collection is read from the detail, and the
    // line carries the account's bank, agency and number; NULL or of no account, they are named
    // rather than sent blank.
    fonte.exigidos = {{QStringLiteral("VALOR"), QStringLiteral("Valor da receita (VAREC)"), kSolucaoReceita},
                      kExigeContaReceita, kExigeDetalheContaReceita};
    fonte.exigidos << ValorExigido{QStringLiteral("NLANC"), QStringLiteral("Número do lançamento da receita (NLANC)"),
                                   kSolucaoLancamento};
    fonte.ligacoes = ligacoesDasEntradas();
    registraFonteRegistros(fontes::Arrecadacao, fonte);
}

} // namespace registroarrecadacao
