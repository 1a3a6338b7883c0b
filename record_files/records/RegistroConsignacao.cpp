#include "record_files/records/RegistroConsignacao.h"

#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/CadastroUnico.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "record_files/records/RegrasContas.h"

#include "platform/db/SqlPeriod.h"

using namespace registros;
using vesko::Currency;

namespace registroconsignacao {

namespace {

const QChar CR(u'\r');
const QChar ASPA(u'"');

// The withholding (RT) paid by the extra-budget commitment DP of allocation DI, withheld from the
// liquidation RC.PKEMP/RC.NUMSUB of the commitment DO (allocation DIO) through the revenue entry RC.
// The entry may be split over several rows (its creditors and natures): a withholding reads its
// first row, its details every row. The creditor of a budget retention allocation is the entity's
// own supplier; of an extra-budget one, the entry's creditor, else the paying commitment's.
//
// `porRetencao`: the selection is run once per withholding (the payment order's sets and details,
// by CODRETPAGO), so it must start from that withholding (index IX_REG_RETENCAO_PAGO) and reach
// every other table by its key. A year's database keeps the index statistics of its first days
// (a few rows), and with them Firebird starts from the smallest table, the allocations, and reads
// every commitment of the year once per withholding: a time that grows with the square of the year.
// The entry's first row is the least key among the entry's rows (index IX_REG_RECEIT_NLANC): as a
// plain MIN of the key Firebird walks the key's own index from the year's first entry until it meets
// one of them, a read of the whole table per withholding; "+ 0" leaves it the entry's few rows.
// Outer joins are never reordered, so written as LEFT JOINs, with the inner joins' "a row must be
// there" kept as IS NOT NULL tests, the selection reads its rows in the order written.
//
// `porCredor`: the withholding as its entry's first row (its dates and withheld commitment, as
// the set reads it), once per row RE of the entry, with that row's creditor and amount.
QString baseRetencoes(bool detalhe, const QString &extras, bool porRetencao = false, bool porCredor = false) {
    const QString J = porRetencao ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN");
    const QString credor = porCredor ? QStringLiteral("RE") : QStringLiteral("RC");
    const auto ficha = [&](const char *alias, const char *despesa) {
        return PrimeiraQue(QStringLiteral("DESDIS"), QLatin1String(alias), QStringLiteral("PK_DESDIS"),
                           QStringLiteral("%1.FICHA = %2.FICHA").arg(QStringLiteral("%1"), QLatin1String(despesa)),
                           porRetencao);
    };
    return (QStringLiteral(
               "SELECT RT.CODRETPAGO, %1 AS VALOR, RC.PKEMP AS O_PKEMP, RC.NUMSUB AS O_NUMSUB, RC.DTLAN, "
               "VLO.DATAE AS DTLIQ, DSO.DATAE AS DSUB_DATAE, DO.NEMPG, DO.DATAE AS O_DATAE, DO.FICHA AS O_FICHA, "
               "DO.COD_TCE AS O_COD_TCE, DO.PRODU, DO.CATEC, DO.CATEC_ANT, DIO.EXTRA AS O_EXTRA, "
               "DP.FICHA, DP.DATAE AS P_DATAE, DI.EXTRA, DI.BALCO_TCE, TU.CODAUDESP AS UNIDADEGESTORA, "
               "DF.CODIF, DF.CODTIP, DF.INSMF AS CPF_CNPJ, DF.CODIGO_SAE, TE.COD_SAE_MUN, RC.NLANC AS RECEITA_NLANC %2 "
               "FROM DESSUB_RETENCAO RT "
               "%4 RECEIT RC ON RC.NLANC = RT.RECEIT %3%5"
               "%4 DESPES DO ON DO.PKEMP = RC.PKEMP") +
            ficha("DIO", "DO") + QStringLiteral("%4 DESPES DP ON DP.PKEMP = RT.PKEMP") + ficha("DI", "DP") +
            QStringLiteral("LEFT JOIN VIEWLIQ VLO ON VLO.PKEMP = RC.PKEMP AND VLO.NUMSUB = RC.NUMSUB "
                           "LEFT JOIN DESSUB DSO ON DSO.PKEMP = RC.PKEMP AND DSO.NUMSUB = RC.NUMSUB") +
            PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("TU"), QStringLiteral("PK_TABUNIDADE"),
                        QStringLiteral("%1.CODLO = DIO.CODLO"), true) +
            QStringLiteral("LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = DIO.EMPRESA") +
            PrimeiraQue(QStringLiteral("DESFOR"), QStringLiteral("DF"), QStringLiteral("PK_DESFOR"),
                        QStringLiteral("%1.CODIF = CASE WHEN DI.EXTRA = 'N' THEN TE.CODIF ELSE COALESCE(%6.CODIF, "
                                       "DP.CODIF) END"),
                        true))
        .arg(detalhe || porCredor ? credor + QStringLiteral(".VAREC")
             : porRetencao ? QStringLiteral("(SELECT IIF(COUNT(*) = COUNT(R4.VALOR), SUM(R4.VALOR), NULL) "
                                            "FROM DESSUB_RETENCAO R4 WHERE R4.CODRETPAGO = RT.CODRETPAGO "
                                            "AND R4.PKEMP = RT.PKEMP AND R4.NUMSUB = RT.NUMSUB)")
                           : QStringLiteral("RT.VALOR"),
             extras,
             detalhe ? QString()
                     : QStringLiteral("AND RC.PK_RECEIT = (SELECT MIN(R2.PK_RECEIT + 0) FROM RECEIT R2 WHERE R2.NLANC = RT.RECEIT) "),
             J, porCredor ? QStringLiteral("JOIN RECEIT RE ON RE.NLANC = RT.RECEIT ") : QString(), credor);
}

// The inner joins of baseRetencoes written as outer ones: the rows they must find. The revenue
// entry that booked the withholding, and its commitment, are not among them: the order paid the
// withholding on (record 11 reads it), so one whose entry is NULL or of no entry is written in the
// budget set and named in the log, never left out of the file unseen.
const QString kJuntasPorRetencao = QStringLiteral(
    "AND DP.PKEMP IS NOT NULL AND DI.FICHA IS NOT NULL AND SOP.PKEMP IS NOT NULL AND OP.ORDPG IS NOT NULL ");

// A withholding booked in several rows of one sub-commitment is paid whole once: the rows R of the
// withholding RT's sub-commitment with its payment (`paga`: of a payment known equal, else also both
// unpaid) and, for `porEntrada`, its revenue entry.
QString mesmaRetencao(const QString &r, bool paga, bool porEntrada) {
    return QStringLiteral("%1.PKEMP = RT.PKEMP AND %1.NUMSUB = RT.NUMSUB AND %1.CODRETPAGO %2 RT.CODRETPAGO%3")
        .arg(r, paga ? QStringLiteral("=") : QStringLiteral("IS NOT DISTINCT FROM"),
             porEntrada ? QStringLiteral(" AND %1.RECEIT IS NOT DISTINCT FROM RT.RECEIT").arg(r) : QString());
}

// The set reads the withholding's first row with the sum of all of them (baseRetencoes), the
// detail the rows of each revenue entry they name once, however many of the withholding's rows name it.
QString umaLinhaDaRetencao(bool detalhe) {
    return QStringLiteral("AND RT.PK_DESSUB_RETENCAO = (SELECT MIN(R5.PK_DESSUB_RETENCAO + 0) FROM DESSUB_RETENCAO R5 "
                          "WHERE %1) ")
        .arg(mesmaRetencao(QStringLiteral("R5"), true, detalhe));
}

// Each row of the withholding's revenue entry (its creditors: the person, the social security
// institute, the managing unit) with its own amount, and the withholding's whole amount and key for
// its one record 7: the entry's first row alone put the whole amount on its first creditor.
QString metade(int n, const QString &origem) {
    const QString m = QString::number(n);
    // Option 2 reads withholdings paid or not: its rows of one withholding and entry, with an amount.
    const QString mesma = mesmaRetencao(QStringLiteral("R6"), false, true) +
                          QStringLiteral(" AND (R6.VALOR <> 0 OR R6.VALOR IS NULL)");
    return baseRetencoes(false,
                         QStringLiteral(", %1 AS METADE, CAST(NULL AS DATE) AS OP_DATAE, (SELECT IIF(COUNT(*) = "
                                        "COUNT(R6.VALOR), SUM(R6.VALOR), NULL) FROM DESSUB_RETENCAO R6 WHERE %2) AS VALOR_RETENCAO, "
                                        "RT.PK_DESSUB_RETENCAO AS PK_RETENCAO, RE.PK_RECEIT AS PK_RECEIT_LINHA")
                             .arg(n)
                             .arg(mesma),
                         false, true) +
           QStringLiteral("WHERE DIO.EMPRESA = :COD%1 AND %3 AND (RT.VALOR <> 0 OR RT.VALOR IS NULL) "
                          "AND DIO.EXTRA %2 AND RT.PK_DESSUB_RETENCAO = (SELECT MIN(R6.PK_DESSUB_RETENCAO + 0) "
                          "FROM DESSUB_RETENCAO R6 WHERE %4) ")
               .arg(m, origem,
                    vesko::db::wholeDays(QStringLiteral("RC.DTLAN"), QStringLiteral("DATAINI") + m,
                                         QStringLiteral("DATAFIM") + m),
                    mesma);
}

const QString kOrcamentaria = QStringLiteral("COALESCE(DIO.EXTRA, 'N') <> 'S'");
const QString kRestos = QStringLiteral("DIO.EXTRA = 'S'");

// The withholdings a payment order paid with one split (set), or the rows of their revenue entries
// (detail), in the consignment id form of option 2 off. Both read the one order that paid: a split
// paid by two orders would otherwise repeat each detail row once per order.
QString daOrdem(bool detalhe, const QString &origem) {
    return baseRetencoes(detalhe, QStringLiteral(", 0 AS METADE, OP.DATAE AS OP_DATAE"), true) +
           QStringLiteral("LEFT JOIN SUBORD SOP ON SOP.PKEMP = RT.PKEMP AND SOP.NUMSUB = RT.NUMSUB "
                          "LEFT JOIN ORDPAG OP ON OP.ORDPG = SOP.ORDPG "
                          "WHERE RT.CODRETPAGO = :CODRETPAGO AND %1 AND SOP.ORDPG = :ORDPG %2%3"
                          "ORDER BY RC.PKEMP, RC.NUMSUB, RC.PK_RECEIT")
               .arg(origem, kJuntasPorRetencao, umaLinhaDaRetencao(detalhe));
}

// The keys (order, withholding paid) the step of the extra-budget payments asks its orders'
// withholdings by: every withholding on a sub-commitment the entity paid in the period, by order and
// in the order the step asks (RegistroPagamentoExtra: its rows by order, then withholding). A key
// the step does not ask is passed over. Written as outer joins (with the inner joins' "a row must be
// there" kept by the WHERE), so Firebird starts from the withholdings: from the entity's allocations
// it reads every commitment of the year, three times the work.
const QString kOrdensDoPasso = QStringLiteral(
    "SELECT DISTINCT VP.ORDPG, RT.CODRETPAGO FROM DESSUB_RETENCAO RT "
    "LEFT JOIN DESPES D0 ON D0.PKEMP = RT.PKEMP LEFT JOIN DESDIS I0 ON I0.FICHA = D0.FICHA "
    "LEFT JOIN VIEWVAPAG VP ON VP.PKEMP = RT.PKEMP AND VP.NUMSUB = RT.NUMSUB "
    "WHERE RT.CODRETPAGO IS NOT NULL AND I0.EMPRESA = :COD AND VP.DTPAG BETWEEN :DATAINI AND :DATAFIM "
    "ORDER BY 1, 2");

ParametrosRegistro parametrosDoPasso(const ContextoRegistros &ctx) {
    return ParametrosRegistro()
        .add(QStringLiteral("COD"), ctx.entidade)
        .add(QStringLiteral("DATAINI"), ctx.dtIni)
        .add(QStringLiteral("DATAFIM"), ctx.dtFim);
}

// A payment order's withholdings of one set (A budget, B carried over), or their details.
const FilhosRegistro &daOrdemNoPasso(bool detalhe, bool setA) {
    static const auto filhos = [](bool d, bool a) {
        return FilhosRegistro{.passo = [](const ContextoRegistros &) { return kOrdensDoPasso; },
                              .parametros = &parametrosDoPasso,
                              .chave = {QStringLiteral("ORDPG"), QStringLiteral("CODRETPAGO")},
                              .crescente = true,
                              .sqlPorLinha = daOrdem(d, a ? kOrcamentaria : kRestos),
                              .ligacao = {{QStringLiteral("ORDPG"), QStringLiteral("ORDPG")},
                                          {QStringLiteral("CODRETPAGO"), QStringLiteral("CODRETPAGO")}}};
    };
    static const FilhosRegistro conjuntoA = filhos(false, true), conjuntoB = filhos(false, false),
                                detalheA = filhos(true, true), detalheB = filhos(true, false);
    return detalhe ? (setA ? detalheA : detalheB) : (setA ? conjuntoA : conjuntoB);
}

bool anoEmpenhoAnterior(const ContextoRegistros &ctx, const LinhaRegistro &l) {
    return l.data(QStringLiteral("O_DATAE")).year() < ctx.exercicio;
}

QString numeroConsignacao(const ContextoRegistros &ctx, const LinhaRegistro &l) {
    if (l.inteiro(QStringLiteral("METADE")) == 0)
        return IdConsignacao(l.data(QStringLiteral("OP_DATAE")), l.inteiro(QStringLiteral("CODRETPAGO")));
    // The sub-entry's year (2018: the paying commitment's), the withheld liquidation and the
    // retention allocation.
    const QDate ano = ctx.exercicio == 2018 ? l.data(QStringLiteral("P_DATAE")) : l.data(QStringLiteral("DSUB_DATAE"));
    return QStringLiteral("CONS") + Numero(ano.isValid() ? ano.year() % 100 : 0, 2) +
           Numero(l.inteiro(QStringLiteral("O_PKEMP")), 8) + Numero(l.inteiro(QStringLiteral("FICHA")), 4) +
           Numero(l.inteiro(QStringLiteral("O_NUMSUB")), 3);
}

QString liquidacao(const LinhaRegistro &l) {
    return IdLiquidacao(l.data(QStringLiteral("DTLIQ")), l.inteiro(QStringLiteral("O_PKEMP")),
                        l.inteiro(QStringLiteral("O_NUMSUB")));
}

// The fiscal year's commitment "NE"; a carried-over one by its court code when it has one, in 2018
// in the incorporation form.
QString empenho(const ContextoRegistros &ctx, const LinhaRegistro &l) {
    const QDate data = l.data(QStringLiteral("O_DATAE"));
    const qint64 nempg = l.inteiro(QStringLiteral("NEMPG"));
    if (l.texto(QStringLiteral("O_EXTRA")) != QLatin1String("S"))
        return IdEmpenho(data, nempg);
    if (ctx.exercicio == 2018)
        return IdEmpenhoIncorporado(data, nempg, l.inteiro(QStringLiteral("O_FICHA")));
    return l.nulo(QStringLiteral("O_COD_TCE")) ? IdEmpenho(data, nempg) : l.texto(QStringLiteral("O_COD_TCE"));
}

QString natureza(const LinhaRegistro &l) {
    QString catec = l.texto(QStringLiteral("CATEC"));
    if (catec.isEmpty())
        catec = l.texto(QStringLiteral("CATEC_ANT"));
    return catec.remove(u'.');
}

QString unidadeCredora(const LinhaRegistro &l) {
    if (TipoCredor(l.texto(QStringLiteral("CODTIP"))) != 3)
        return {};
    return l.texto(QStringLiteral("BALCO_TCE")) == QLatin1String("218820101") ? l.texto(QStringLiteral("CODIGO_SAE"))
                                                                             : l.texto(QStringLiteral("COD_SAE_MUN"));
}

} // namespace

QString SqlCONSIGNACAO_RETENCAO_NOVO() {
    return QStringLiteral("SELECT * FROM (") + metade(1, QStringLiteral("= 'N'")) + QStringLiteral(" UNION ALL ") +
           metade(2, QStringLiteral("= 'S'")) +
           QStringLiteral(") ORDER BY DTLAN, O_PKEMP, O_NUMSUB, CODRETPAGO, PK_RETENCAO, PK_RECEIT_LINHA");
}

// The four texts of a payment order's withholdings are opened once or twice per order: each is made
// once (ConsultaRegistros finds it again by where it lives).
QString SqlCONSIGNACAO_RETENCAO_A() {
    static const QString texto = daOrdem(false, kOrcamentaria);
    return texto;
}

QString SqlCONSIGNACAO_RETENCAO_B() {
    static const QString texto = daOrdem(false, kRestos);
    return texto;
}

QString SqlDETALHA_CONSIGNACAO_A() {
    static const QString texto = daOrdem(true, kOrcamentaria);
    return texto;
}

QString SqlDETALHA_CONSIGNACAO_B() {
    static const QString texto = daOrdem(true, kRestos);
    return texto;
}

int TipoCredor(const QString &codtip) {
    if (codtip == QLatin1String("10"))
        return 1;
    if (codtip == QLatin1String("11"))
        return 3;
    return 2;
}

void EscreveConsignacao(ContextoRegistros &ctx, const LinhaRegistro &l, Currency valor,
                        const OpcoesConsignacao &opcoes) {
    const bool ano2018 = ctx.exercicio == 2018;
    const QString NUMERO = numeroConsignacao(ctx, l);
    const QString unidade = l.texto(QStringLiteral("UNIDADEGESTORA"));
    if (opcoes.verificaUnidade && !ano2018 && unidade.trimmed().isEmpty())
        ctx.log(QStringLiteral("Consignação do empenho"),
                QStringLiteral("Unidade gestora não informada para a consignacao ") + NUMERO + QStringLiteral(". Verifique se o ") +
                    ASPA + QStringLiteral("Código TCE") + ASPA + QStringLiteral(" foi preenchido corretamente na tela de ") +
                    ASPA + QStringLiteral("Relacionamento das Unidades Orçamentárias") + ASPA);
    const QString LIQUIDACAO = liquidacao(l);
    QString nat = natureza(l);
    if (opcoes.encurtaNatureza && !ano2018 && ctx.dm.ChkDesdobroResto && anoEmpenhoAnterior(ctx, l))
        nat = nat.left(6);
    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(7);
    a.campo(NUMERO);
    a.campo(unidade);
    a.campoData(l.dataHora(QStringLiteral("DTLAN")));
    a.campo(l.texto(QStringLiteral("O_EXTRA")) == QLatin1String("S") ? QStringLiteral("2") : QStringLiteral("1"));
    a.campo(opcoes.regraLiquidacao && ctx.dm.chkLiqAntiga ? LiquidacaoAntiga(LIQUIDACAO) : LIQUIDACAO);
    a.campo(empenho(ctx, l));
    a.campo(nat);
    a.campoValor(valor.abs());
    a.campo(SemQuebra(l.texto(QStringLiteral("PRODU"))));
    if (opcoes.contar)
        ctx.fim(QStringLiteral("007"), valor);
    else
        ctx.fimSemContar();
}

void EscreveDetalhamento(ContextoRegistros &ctx, const LinhaRegistro &l, bool retencaoNova, bool verifica,
                         bool contar) {
    const bool ano2018 = ctx.exercicio == 2018;
    const QString codtip = l.texto(QStringLiteral("CODTIP"));
    const int tipoCredor = TipoCredor(codtip);
    const QString CODIF = l.texto(QStringLiteral("CODIF"));
    const QString extra = l.texto(QStringLiteral("EXTRA"));
    const QString cpf = l.texto(QStringLiteral("CPF_CNPJ"));
    const QString credora = unidadeCredora(l);
    const QString balco = l.texto(QStringLiteral("BALCO_TCE"));
    if (verifica) {
        const QString chave = QStringLiteral("Consignação do Empenho: ") + l.texto(QStringLiteral("NEMPG"));
        const bool tipoConhecido = codtip == QLatin1String("01") || codtip == QLatin1String("02") ||
                                   codtip == QLatin1String("10") || codtip == QLatin1String("11");
        const bool exigeExtra = retencaoNova && !ano2018;
        if (!tipoConhecido && (!exigeExtra || extra == QLatin1String("S")))
            ctx.log(chave, QStringLiteral("Fornecedor: ") + CODIF +
                               QStringLiteral(", não está definido como CNPJ/CPF/EXTRAORDINARIO ou UNIDADE GESTORA.") +
                               (retencaoNova ? CR + QStringLiteral("Verifique a ficha ") + l.texto(QStringLiteral("FICHA"))
                                             : QString()));
        if (exigeExtra && extra == QLatin1String("N") && CODIF.trimmed().isEmpty())
            ctx.log(chave,
                    QStringLiteral("Para fichas de retenção do tipo ORÇAMENTÁRIA, as informações do fornecedor são geradas à "
                                   "partir do fornecedor informado no cadastro de entidades. Verifique no módulo ZADIVA "
                                   "através do menu ") +
                        ASPA + QStringLiteral("Cadastros auxiliares > 13 - Entidades contábeis") + ASPA +
                        QStringLiteral(" se o fornecedor está corretamente vinculado à entidade da geração e se os dados "
                                       "do cadastro do fornecedor estão corretos."));
        if (tipoCredor == 2 && cpf.isEmpty())
            ctx.log(chave, QStringLiteral("Fornecedor: ") + CODIF +
                               QStringLiteral(", o CPF/CNPJ precisa ser informado quando o campo tipo de credor/recolhedor "
                                              "tiver sido preenchido como: pessoa física/jurídica"));
        if (exigeExtra && tipoCredor == 3 && credora.isEmpty()) {
            if (balco != QLatin1String("218820101"))
                ctx.log(chave, QStringLiteral("Fornecedor: ") + CODIF +
                                   QStringLiteral(", o Código SAE do Município precisa ser informado quando o campo tipo de "
                                                  "credor = 3 - unidade gestora") +
                                   CR + QStringLiteral("Acessar Q.Murvel MA > Cadastro > Entidade > Código SAE do Município "));
            else
                ctx.log(chave, QStringLiteral("Fornecedor: ") + CODIF +
                                   QStringLiteral(", o Código SAE precisa ser informado quando o campo tipo de credor = 3 - "
                                                  "unidade gestora e envolver conta 218820101, ") +
                                   CR + QStringLiteral("Acessar Zadiva > Auxiliar > Cad.Fornecedor > Aba Outras Opções > Código SAE "));
        }
    }
    const Currency valor = l.moeda(QStringLiteral("VALOR"));
    QString extraordinario = tipoCredor == 1 ? SemQuebra(l.texto(QStringLiteral("CODIGO_SAE"))) : QString();
    if (!ano2018)
        extraordinario = extraordinario.trimmed();
    if (tipoCredor == 1)
        ctx.exigeCodigo(QStringLiteral("Consignação do Empenho: ") + l.texto(QStringLiteral("NEMPG")), extraordinario,
                        kExigeCredorExtraordinario);
    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(8);
    a.campo(numeroConsignacao(ctx, l));
    a.campo(l, QStringLiteral("UNIDADEGESTORA"));
    a.campoInteiro(regrascontas::TipoRetencao(ctx.exercicio, balco));
    a.campoInteiro(tipoCredor);
    a.campo(extraordinario);
    a.campo(retencaoNova && !ano2018 && tipoCredor == 3 ? QString() : Digitos(cpf));
    a.campo(credora);
    a.campoValor(valor);
    if (contar)
        ctx.fim(QStringLiteral("008"), valor);
    else
        ctx.fimSemContar();
}

const QList<ValorExigido> &exigidos() {
    static const QList<ValorExigido> e = {
        {QStringLiteral("VALOR"), QStringLiteral("Valor da retenção (VALOR)"),
         QStringLiteral("Informe o valor da retenção e de cada linha da receita que a contabilizou no módulo Zadiva: "
                        "Despesa, Liquidações, Retenções")},
        {QStringLiteral("O_DATAE"), QStringLiteral("Data do empenho retido (DATAE)"),
         QStringLiteral("Informe a data do empenho no módulo Zadiva: Despesa, Empenhos")},
    };
    return e;
}

// Option 2's rows carry each creditor's share and the withholding's own amount for its record 7.
const QList<ValorExigido> &exigidosPorCredor() {
    static const QList<ValorExigido> e = exigidos() + QList<ValorExigido>{
        {QStringLiteral("VALOR_RETENCAO"), QStringLiteral("Valor da retenção (VALOR)"),
         QStringLiteral("Informe o valor da retenção no módulo Zadiva: Despesa, Liquidações, Retenções")}};
    return e;
}

// The payment order's sets also name the withholding by the order's date (its consignment id).
const QList<ValorExigido> &exigidosDaOrdem() {
    static const QList<ValorExigido> e = exigidos() + QList<ValorExigido>{
        {QStringLiteral("OP_DATAE"), QStringLiteral("Data da ordem de pagamento (DATAE)"), kSolucaoOrdemPagamento},
        {QStringLiteral("RECEITA_NLANC"), QStringLiteral("Lançamento de receita da retenção (RECEIT)"),
         QStringLiteral("Informe o lançamento de receita que contabilizou a retenção no módulo Zadiva: "
                        "Despesa, Liquidações, Retenções")}};
    return e;
}

// The entry that booked the withholding dates its record 7: one without its date (whose entry the
// order's sets still reach) would go without it.
void exigeDataDaEntrada(ContextoRegistros &ctx, const LinhaRegistro &l, const std::function<QString()> &registro) {
    static const QList<ValorExigido> kData = {
        {QStringLiteral("DTLAN"), QStringLiteral("Data do lançamento de receita da retenção (DTLAN)"),
         QStringLiteral("Informe a data do lançamento de receita que contabilizou a retenção no módulo Zadiva: "
                        "Receita, Lançamentos")}};
    if (!l.nulo(QStringLiteral("RECEITA_NLANC")))
        ctx.exige(l, registro, kData);
}

QString registroLog(const LinhaRegistro &l) {
    return QStringLiteral("Consignação: retenção ") + l.texto(QStringLiteral("CODRETPAGO"));
}

void GeraConsignacaoOrdem(ContextoRegistros &ctx, qint64 ordpg, qint64 codretpago) {
    const ParametrosRegistro p =
        ParametrosRegistro().add(QStringLiteral("ORDPG"), ordpg).add(QStringLiteral("CODRETPAGO"), codretpago);
    for (const bool setA : {true, false}) {
        LinhaRegistro &c = ctx.filhos(daOrdemNoPasso(false, setA), {ordpg, codretpago}, p);
        while (c.proxima()) {
            OpcoesConsignacao o;
            o.regraLiquidacao = setA;
            o.verificaUnidade = false;
            o.contar = setA;
            o.encurtaNatureza = false;
            ctx.exige(c, [&] { return registroLog(c); }, exigidosDaOrdem());
            exigeDataDaEntrada(ctx, c, [&] { return registroLog(c); });
            EscreveConsignacao(ctx, c, c.moeda(QStringLiteral("VALOR")), o);
            const qint64 retencao = c.inteiro(QStringLiteral("CODRETPAGO"));
            LinhaRegistro &d = ctx.filhos(daOrdemNoPasso(true, setA), {ordpg, retencao},
                                          ParametrosRegistro()
                                              .add(QStringLiteral("ORDPG"), ordpg)
                                              .add(QStringLiteral("CODRETPAGO"), retencao));
            while (d.proxima()) {
                ctx.exige(d, [&] { return registroLog(d); }, exigidosDaOrdem());
                EscreveDetalhamento(ctx, d, false, setA, setA);
            }
        }
    }
}

void Registra() {
    FonteRegistros fonte;
    fonte.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        ParametrosRegistro p;
        for (const char *m : {"1", "2"})
            p.add(QStringLiteral("COD") + QLatin1String(m), ctx.entidade)
                .add(QStringLiteral("DATAINI") + QLatin1String(m), ctx.dtIni)
                .add(QStringLiteral("DATAFIM") + QLatin1String(m), ctx.dtFim);
        return ctx.consultas.abre(SqlCONSIGNACAO_RETENCAO_NOVO(), p);
    };
    fonte.escreve = [](ContextoRegistros &ctx, const LinhaRegistro &l) {
        ctx.exige(l, [&] { return registroLog(l); }, exigidosPorCredor());
        if (ctx.primeiraVez(7, l.texto(QStringLiteral("PK_RETENCAO"))))
            EscreveConsignacao(ctx, l, l.moeda(QStringLiteral("VALOR_RETENCAO")), {});
        EscreveDetalhamento(ctx, l, true, true, true);
    };
    registraFonteRegistros(fontes::ConsignacaoRetencao, fonte);
}

} // namespace registroconsignacao
