#include "record_files/records/RegistroEstornos.h"

#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/CadastroUnico.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"

using namespace registros;
using vesko::Currency;

namespace registroestornos {

namespace {

// "yy" and an 8-digit number, the last digits kept, in SQL.
QString yySql(const QString &data) {
    return QStringLiteral("RIGHT('00' || MOD(EXTRACT(YEAR FROM %1), 100), 2)").arg(data);
}
QString numeroSql(const QString &numero, int largura) {
    return QStringLiteral("RIGHT('%1' || %2, %3)").arg(QString(largura, u'0'), numero, QString::number(largura));
}

// The unit of the allocation of the commitment an order paid (budget or extra-budget), the first
// that has its court code: NULL when none has, and the reversal is named rather than sent without
// its unit.
QString unidadeDaOrdem() {
    return QStringLiteral(
        "(SELECT FIRST 1 TU.CODAUDESP FROM SUBORD SO JOIN DESPES D ON D.PKEMP = SO.PKEMP "
        "JOIN DESDIS X ON X.FICHA = D.FICHA JOIN TABUNIDADE TU ON TU.CODLO = X.CODLO WHERE SO.ORDPG = E.ORDPG "
        "AND TU.CODAUDESP IS NOT NULL)");
}

// A reversed order of the entity: one that paid a budget liquidation (records 18, 19) or an
// extra-budget payment (22).
QString ordemDaEntidade(bool extra) {
    if (extra)
        return QStringLiteral("EXISTS (SELECT 1 FROM VIEWVAPAG VP JOIN DESPES D ON D.PKEMP = VP.PKEMP "
                              "JOIN DESDIS X ON X.FICHA = D.FICHA WHERE VP.ORDPG = E.ORDPG AND X.EMPRESA = :COD)");
    return QStringLiteral("EXISTS (SELECT 1 FROM SUBORD SO JOIN DESSUB DS ON DS.PKEMP = SO.PKEMP AND DS.NUMSUB = SO.NUMSUB "
                          "JOIN DESPES D ON D.PKEMP = SO.PKEMP JOIN DESDIS X ON X.FICHA = D.FICHA "
                          "WHERE SO.ORDPG = E.ORDPG AND DS.NUMLIQ IS NOT NULL AND X.EMPRESA = :COD)");
}

// A reversal of an order in the period: by its own date, or, stored without one, by the order's
// payment date (the run that reports the payment names it), and with neither in every period, so
// that it is named until it is dated, never left out unseen.
QString estornoNoPeriodo() {
    return QStringLiteral("(E.DATAE BETWEEN :DATAINI AND :DATAFIM OR (E.DATAE IS NULL AND "
                          "(OP.DTPAG BETWEEN :DATAINI AND :DATAFIM OR OP.DTPAG IS NULL)))");
}

// The allocation of commitment `despesa` and its unit, each by its first registered row: an
// allocation or unit stored twice under one code would otherwise write the reversal once per copy.
QString fichaEUnidade(const QString &despesa) {
    return PrimeiraQue(QStringLiteral("DESDIS"), QStringLiteral("X"), QStringLiteral("PK_DESDIS"),
                       QStringLiteral("%1.FICHA = ") + despesa + QStringLiteral(".FICHA"), false) +
           PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("TU"), QStringLiteral("PK_TABUNIDADE"),
                       QStringLiteral("%1.CODLO = X.CODLO"), true);
}

} // namespace

QString SqlREGISTRO_REFORCO() {
    // Reinforcements are commitment rows marked REFORCO 'S' that point to their commitment.
    return QStringLiteral(
        "SELECT O.NEMPG, R.DATAE, O.DATAE AS DATAEMP, R.PKEMPA, TU.CODAUDESP, EXTRACT(MONTH FROM R.DATAE) AS MES, "
        "X.CODLO, TU.CODLO AS CODLO_UNIDADE, R.PRODU, R.VADEM "
        "FROM DESPES R JOIN DESPES O ON O.PKEMP = R.PKEMPA") +
           fichaEUnidade(QStringLiteral("O")) +
           QStringLiteral("WHERE R.REFORCO = 'S' AND X.EMPRESA = :COD AND R.DATAE BETWEEN :DATAINI AND :DATAFIM "
        "ORDER BY R.DATAE, R.PKEMP");
}

QString SqlREGISTRO_ANULACAO() {
    // Annulments are the negative commitment rows that point to their commitment; the file reports
    // the amount annulled.
    return QStringLiteral(
        "SELECT O.NEMPG, O.DATAE AS DATAEMP, TU.CODAUDESP AS UNIDADEGESTORA, A.DATAE AS DATACONTABILIZACAO, "
        "EXTRACT(MONTH FROM A.DATAE) AS MES, -A.VADEM AS VALOR, A.PRODU AS HISTORICO, TU.CODLO AS CODLO_UNIDADE "
        "FROM DESPES A JOIN DESPES O ON O.PKEMP = A.PKEMPA") +
           fichaEUnidade(QStringLiteral("O")) +
           QStringLiteral("WHERE COALESCE(A.REFORCO, 'N') <> 'S' AND A.VADEM < 0 AND X.EMPRESA = :COD "
        "AND A.DATAE BETWEEN :DATAINI AND :DATAFIM ORDER BY A.DATAE, A.PKEMP");
}

QString SqlESTORNO_LIQUIDACAO() {
    // Each reversal is one line (a liquidation reversed in parts, or twice, has one line per
    // reversal, each with its own amount). The liquidation is reached by an outer join: a reversal
    // whose liquidation number is NULL or of no liquidation is written and named in the log, never
    // left out unseen. A reversal without a date belongs to no period by its own date: it is taken
    // in the period of the liquidation it reverses, so the run that reports the liquidation names
    // it; without a dated liquidation either (none, or one without date) no period can be told, and
    // every run of the entity names it until it is dated. EXCEDE marks a liquidation whose
    // reversals, together, take back more than was liquidated: the court's balance of that
    // liquidation would go below zero.
    return QStringLiteral(
        "SELECT E.PKEMP, E.NUMSUB, L.DATAE AS DTLIQ, E.DATAE AS DATACONTABILIZACAO, TU.CODAUDESP AS UNIDADEGESTORA, "
        "REPLACE(D.CATEC, '.', '') AS CATEC, E.VALOR, TU.CODLO AS CODLO_UNIDADE, "
        "IIF((SELECT SUM(E2.VALOR) FROM VIEWLIQ_ESTORNO E2 WHERE E2.PKEMP = E.PKEMP AND E2.NUMSUB = E.NUMSUB) "
        "> L.VADEM, 1, NULL) AS EXCEDE "
        "FROM VIEWLIQ_ESTORNO E LEFT JOIN VIEWLIQ L ON L.PKEMP = E.PKEMP AND L.NUMSUB = E.NUMSUB "
        "JOIN DESPES D ON D.PKEMP = E.PKEMP") +
           fichaEUnidade(QStringLiteral("D")) +
           QStringLiteral("WHERE X.EMPRESA = :COD AND (E.DATAE BETWEEN :DATAINI AND :DATAFIM "
        "OR (E.DATAE IS NULL AND (L.DATAE BETWEEN :DATAINI AND :DATAFIM OR L.DATAE IS NULL))) "
        "ORDER BY E.DATAE, E.PKEMP, E.NUMSUB");
}

namespace {

QString estornoPagamento(const QString &devolucao) {
    return QStringLiteral(
               "SELECT 'PAG' || %1 || %2 AS PAGAMENTO, %3 AS UNIDADEGESTORA, E.DATAE AS DATACONTABILIZACAO, "
               "(SELECT FIRST 1 REPLACE(D.CATEC, '.', '') FROM SUBORD SO JOIN DESPES D ON D.PKEMP = SO.PKEMP "
               " WHERE SO.ORDPG = E.ORDPG) AS NATUREZADESPESA, E.VALOR, E.HISTO AS HISTORICO, "
               "IIF(TRIM(E.DEVOLUCAO) = '', NULL, E.DEVOLUCAO) AS DEVOLUCAO "
               "FROM ORDPAG_ESTORNO E JOIN ORDPAG OP ON OP.ORDPG = E.ORDPG "
               "WHERE %4 AND %5 AND %6 ORDER BY E.DATAE, E.ORDPG")
        .arg(yySql(QStringLiteral("OP.DTPAG")), numeroSql(QStringLiteral("OP.ORDPGSEQ"), 8), unidadeDaOrdem(), devolucao,
             ordemDaEntidade(false), estornoNoPeriodo());
}

} // namespace

QString SqlREGISTRO_ESTORNOPAGAMENTO() {
    return estornoPagamento(QStringLiteral("COALESCE(E.DEVOLUCAO, 'N') <> 'S'"));
}

QString SqlREGISTRO_DEVOLUCAOPAGAMENTO() {
    return estornoPagamento(QStringLiteral("E.DEVOLUCAO = 'S'"));
}

QString SqlESTORNO_CONSIGNACAO_NOVO() {
    return QStringLiteral(
               "SELECT DISTINCT 'CONS' || %1 || %2 || %3 || %4 AS NUMEROCONSIGNACAO, TU.CODAUDESP AS UNIDADEGESTORA, "
               "E.DATAE AS DATACONTABILIZACAO "
               "FROM ORDPAG_ESTORNO E JOIN ORDPAG OP ON OP.ORDPG = E.ORDPG JOIN SUBORD SO ON SO.ORDPG = E.ORDPG "
               "JOIN DESSUB_RETENCAO RT ON RT.PKEMP = SO.PKEMP AND RT.NUMSUB = SO.NUMSUB "
               "JOIN DESPES DP ON DP.PKEMP = RT.PKEMP "
               "JOIN RECEIT RC ON RC.NLANC = RT.RECEIT JOIN DESPES DO ON DO.PKEMP = RC.PKEMP "
               "JOIN DESDIS DIO ON DIO.FICHA = DO.FICHA "
               "LEFT JOIN DESSUB DSO ON DSO.PKEMP = RC.PKEMP AND DSO.NUMSUB = RC.NUMSUB "
               "LEFT JOIN TABUNIDADE TU ON TU.CODLO = DIO.CODLO "
               "WHERE DIO.EMPRESA = :COD AND %5 "
               "ORDER BY 3, 1")
        .arg(yySql(QStringLiteral("DSO.DATAE")), numeroSql(QStringLiteral("RC.PKEMP"), 8),
             numeroSql(QStringLiteral("DP.FICHA"), 4), numeroSql(QStringLiteral("RC.NUMSUB"), 3), estornoNoPeriodo());
}

QString SqlESTORNO_PAGAMENTO_EXTRA() {
    // The kind: 1 for the payment of consignments, 2 for a payment request, 4 otherwise. The id is
    // the one record 11 gave the payment, so the court can match the reversal: its second number the
    // withholding code, for an allocation on the court accounts 1138108 and 1138109 the
    // allocation, else the paying account's detail.
    return QStringLiteral(
               "SELECT Q.*, 'PAGEXT' || %1 || %2 || RIGHT('000000' || COALESCE(Q.CODRETPAGO, Q.FICHA_TCE, Q.CONTAD, 0), 6) "
               "AS PAGAMENTOEXTRA, CASE WHEN Q.CODRETPAGO IS NOT NULL THEN 1 WHEN Q.SOLICITACAO IS NOT NULL THEN 2 "
               "ELSE 4 END AS TIPO_PAGAMENTO FROM ("
               "SELECT E.ORDPG, E.DATAE AS DATACONTABILIZACAO, E.SOLICITACAO, OP.DATAE AS OP_DATAE, OP.ORDPGSEQ, "
               "%3 AS UNIDADEGESTORA, "
               "(SELECT FIRST 1 RT.CODRETPAGO FROM SUBORD SO JOIN DESSUB_RETENCAO RT ON RT.PKEMP = SO.PKEMP "
               " AND RT.NUMSUB = SO.NUMSUB WHERE SO.ORDPG = E.ORDPG ORDER BY RT.CODRETPAGO) AS CODRETPAGO, "
               "(SELECT FIRST 1 X.FICHA FROM VIEWVAPAG VP JOIN DESPES D ON D.PKEMP = VP.PKEMP "
               " JOIN DESDIS X ON X.FICHA = D.FICHA WHERE VP.ORDPG = E.ORDPG "
               " AND (X.BALCO_TCE STARTING WITH '1138108' OR X.BALCO_TCE STARTING WITH '1138109')) AS FICHA_TCE, "
               // "+ 0": the order's cheques sorted, not the year's walked in key order (see record 10).
               "(SELECT FIRST 1 CH.CONTAD FROM CHEQORD CH WHERE CH.ORDPG = E.ORDPG ORDER BY CH.PK_CHEQORD + 0) AS CONTAD "
               "FROM ORDPAG_ESTORNO E JOIN ORDPAG OP ON OP.ORDPG = E.ORDPG "
               "WHERE %4 AND %5) Q ORDER BY Q.DATACONTABILIZACAO, Q.ORDPG")
        .arg(yySql(QStringLiteral("Q.OP_DATAE")), numeroSql(QStringLiteral("Q.ORDPGSEQ"), 6), unidadeDaOrdem(),
             ordemDaEntidade(true), estornoNoPeriodo());
}

QString SqlESTORNO_SOLICITACAO_PAGAMENTO() {
    // The request of the reversal at hand: an order reversed twice, each time with its own request,
    // sends each reversed request once (not every request of the order once per reversal), and a
    // run of a later period does not send again a request an earlier reversal took back.
    // Opened once per reversed order: the text is made once (ConsultaRegistros finds it by where it
    // lives).
    static const QString texto =
        QStringLiteral(
            "SELECT E.SOLICITACAO, OP.DATAE AS OP_DATAE, %1 AS UNIDADEGESTORA, E.DATAE AS DATACONTABILIZACAO "
            "FROM ORDPAG_ESTORNO E JOIN ORDPAG OP ON OP.ORDPG = E.ORDPG "
            "WHERE E.ORDPG = :ORDPG AND E.SOLICITACAO = :SOLICITACAO")
            .arg(unidadeDaOrdem());
    return texto;
}

QString SqlESTORNO_CONSIGNACAO_A() {
    // Opened once per reversed order, made once.
    static const QString texto =
        QStringLiteral(
            "SELECT DISTINCT 'CONS' || %1 || %2 AS NUMEROCONSIGNACAO, TU.CODAUDESP AS UNIDADEGESTORA, "
            "E.DATAE AS DATACONTABILIZACAO "
            "FROM ORDPAG_ESTORNO E JOIN ORDPAG OP ON OP.ORDPG = E.ORDPG JOIN SUBORD SO ON SO.ORDPG = E.ORDPG "
            "JOIN DESSUB_RETENCAO RT ON RT.PKEMP = SO.PKEMP AND RT.NUMSUB = SO.NUMSUB "
            "LEFT JOIN RECEIT RC ON RC.NLANC = RT.RECEIT LEFT JOIN DESPES DO ON DO.PKEMP = RC.PKEMP "
            "LEFT JOIN DESDIS DIO ON DIO.FICHA = DO.FICHA LEFT JOIN TABUNIDADE TU ON TU.CODLO = DIO.CODLO "
            "WHERE E.ORDPG = :ORDPG ORDER BY 1")
            .arg(yySql(QStringLiteral("OP.DATAE")), numeroSql(QStringLiteral("RT.CODRETPAGO"), 8));
    return texto;
}

QString IdSolicitacao(QDate data, qint64 numero) {
    return QStringLiteral("SOLPAG") + Numero(data.isValid() ? data.year() % 100 : 0, 2) + Numero(numero, 8);
}

namespace {

ParametrosRegistro parametros(const ContextoRegistros &ctx) {
    return ParametrosRegistro()
        .add(QStringLiteral("COD"), ctx.entidade)
        .add(QStringLiteral("DATAINI"), ctx.dtIni)
        .add(QStringLiteral("DATAFIM"), ctx.dtFim);
}

// The log names a row missing one of `exigidos` by `rotulo` and its `chave` column.
void registra(const QString &nome, QString (*sql)(), void (*escreve)(ContextoRegistros &, const LinhaRegistro &),
              const QString &rotulo = {}, const QString &chave = {}, const QList<ValorExigido> &exigidos = {},
              const QList<LigacaoExigida> &ligacoes = {}) {
    FonteRegistros fonte;
    fonte.abre = [sql](ContextoRegistros &ctx) -> LinhaRegistro & { return ctx.consultas.abre(sql(), parametros(ctx)); };
    fonte.escreve = escreve;
    fonte.rotulo = rotulo;
    fonte.chave = chave;
    fonte.exigidos = exigidos;
    fonte.ligacoes = ligacoes;
    registraFonteRegistros(nome, fonte);
}

const QString kSolucaoEmpenho = QStringLiteral("Complete o empenho no módulo Zadiva: Despesa, Empenhos");
const QString kSolucaoLiquidacao = QStringLiteral("Complete a liquidação no módulo Zadiva: Despesa, Liquidações");

// A reinforcement or an annulment is a commitment row of the entity's budget line pointing at the
// commitment it changes (PKEMPA): NULL or of no commitment, the step's join left it out of the file.
LigacaoExigida semEmpenho(const QString &condicao, const QString &qual) {
    return {QStringLiteral("SELECT 'PKEMP ' || R.PKEMP AS NOME FROM DESPES R "
                           "WHERE %1 AND R.DATAE BETWEEN :DATAINI AND :DATAFIM "
                           "AND EXISTS (SELECT 1 FROM DESDIS X WHERE X.FICHA = R.FICHA AND X.EMPRESA = :COD) "
                           "AND NOT EXISTS (SELECT 1 FROM DESPES O WHERE O.PKEMP = R.PKEMPA) ORDER BY R.PKEMP")
                .arg(condicao),
            qual,
            {QStringLiteral("Empenho do lançamento (PKEMPA) não informado ou não cadastrado"), kSolucaoEmpenho}};
}

// Three fields, counted with 0: the reversals of payments, requests, consignments and extra
// payments.
void curto(ContextoRegistros &ctx, int tipo, const QString &id, const LinhaRegistro &l) {
    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(tipo);
    a.campo(id);
    a.campo(l, QStringLiteral("UNIDADEGESTORA"));
    a.campoData(l.dataHora(QStringLiteral("DATACONTABILIZACAO")));
}

void GeraRegistroReforco(ContextoRegistros &ctx, const LinhaRegistro &l) {
    const Currency VADEM = l.moeda(QStringLiteral("VADEM"));
    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(15);
    a.campo(IdEmpenho(l.data(QStringLiteral("DATAEMP")), l.inteiro(QStringLiteral("NEMPG"))));
    a.campo(l, QStringLiteral("CODAUDESP"));
    a.campoData(l.dataHora(QStringLiteral("DATAE")));
    a.campo(l, QStringLiteral("MES"));
    a.campoValor(VADEM.abs());
    a.campo(Historico(l.texto(QStringLiteral("PRODU"))));
    ctx.fim(QStringLiteral("015"), VADEM);
}

void GeraRegistroAnulacao(ContextoRegistros &ctx, const LinhaRegistro &l) {
    const Currency VALOR = l.moeda(QStringLiteral("VALOR"));
    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(16);
    a.campo(IdEmpenho(l.data(QStringLiteral("DATAEMP")), l.inteiro(QStringLiteral("NEMPG"))));
    a.campo(l, QStringLiteral("UNIDADEGESTORA"));
    a.campoData(l.dataHora(QStringLiteral("DATACONTABILIZACAO")));
    a.campo(l, QStringLiteral("MES"));
    a.campoValor(VALOR);
    a.campo(SemQuebra(l.texto(QStringLiteral("HISTORICO"))));
    ctx.fim(QStringLiteral("016"), VALOR);
}

void GeraRegistroEstornoLiquidacao(ContextoRegistros &ctx, const LinhaRegistro &l) {
    const QString LIQUIDACAO =
        IdLiquidacao(l.data(QStringLiteral("DTLIQ")), l.inteiro(QStringLiteral("PKEMP")), l.inteiro(QStringLiteral("NUMSUB")));
    const Currency VALOR = l.moeda(QStringLiteral("VALOR"));
    // More reversed than liquidated: a typing fault the court would take as a negative liquidation.
    if (!l.nulo(QStringLiteral("EXCEDE")))
        ctx.rejeita(QStringLiteral("Estorno da liquidação: ") + LIQUIDACAO,
                    {QStringLiteral("Estornos da liquidação (VALOR) maiores que o valor liquidado (VADEM)"),
                     QStringLiteral("Corrija os estornos da liquidação no módulo Zadiva: Despesa, Liquidações")});
    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(17);
    a.campo(ctx.dm.chkLiqAntiga ? LiquidacaoAntiga(LIQUIDACAO) : LIQUIDACAO);
    a.campo(l, QStringLiteral("UNIDADEGESTORA"));
    a.campoData(l.dataHora(QStringLiteral("DATACONTABILIZACAO")));
    ctx.exigeCodigo(QStringLiteral("Estorno da liquidação: ") + LIQUIDACAO, l.texto(QStringLiteral("CATEC")),
                    kExigeNaturezaEmpenho);
    a.campo(l, QStringLiteral("CATEC"));
    a.campo(ValorComoTexto(VALOR));
    ctx.fim(QStringLiteral("017"), VALOR);
}

void GeraRegistroEstornoPagamento(ContextoRegistros &ctx, const LinhaRegistro &l) {
    curto(ctx, 18, l.texto(QStringLiteral("PAGAMENTO")), l);
    ctx.fim(QStringLiteral("018"), Currency());
}

void GeraRegistroDevolucaoPagamento(ContextoRegistros &ctx, const LinhaRegistro &l) {
    curto(ctx, 19, l.texto(QStringLiteral("PAGAMENTO")), l);
    if (ctx.exercicio != 2018) {
        ctx.arquivo.campo(l, QStringLiteral("NATUREZADESPESA"));
        ctx.arquivo.campo(ValorComoTexto(l.moeda(QStringLiteral("VALOR"))));
        ctx.arquivo.campo(Historico(l.texto(QStringLiteral("HISTORICO"))));
    }
    ctx.fim(QStringLiteral("019"), Currency());
}

void GeraRegistroEstornoSolicitacao(ContextoRegistros &ctx, const LinhaRegistro &l) {
    curto(ctx, 20, IdSolicitacao(l.data(QStringLiteral("OP_DATAE")), l.inteiro(QStringLiteral("SOLICITACAO"))), l);
    ctx.fim(QStringLiteral("020"), Currency());
}

void GeraRegistroEstornoConsignacao(ContextoRegistros &ctx, const LinhaRegistro &l) {
    curto(ctx, 21, l.texto(QStringLiteral("NUMEROCONSIGNACAO")), l);
    ctx.fim(QStringLiteral("021"), Currency());
}

// A reversal names the unit of what it reverses: the paid allocation's for the order's reversals, the
// withheld commitment's for a consignment's.
const ValorExigido kUnidadeOrdem = {
    QStringLiteral("UNIDADEGESTORA"), QStringLiteral("Unidade orçamentária da dotação paga pela ordem (CODLO)"),
    QStringLiteral("Informe a unidade orçamentária e o seu código do TCE no módulo Zadiva: Orçamento, Dotações")};
const ValorExigido kUnidadeRetido = {
    QStringLiteral("UNIDADEGESTORA"), QStringLiteral("Unidade orçamentária da dotação do empenho retido (CODLO)"),
    QStringLiteral("Informe a unidade orçamentária e o seu código do TCE no módulo Zadiva: Orçamento, Dotações")};
const ValorExigido kDataEstorno = {QStringLiteral("DATACONTABILIZACAO"), QStringLiteral("Data do estorno do pagamento (DATAE)"),
                                   kSolucaoOrdemPagamento};
// The request's id carries the order's year, the consignment's the order's year and the withholding's
// code: without them the court could not match the reversal.
const QList<ValorExigido> kExigidosSolicitacao = {
    {QStringLiteral("OP_DATAE"), QStringLiteral("Data da ordem de pagamento (DATAE)"), kSolucaoOrdemPagamento},
    kUnidadeOrdem, kDataEstorno};
const QList<ValorExigido> kExigidosConsignacaoOrdem = {
    {QStringLiteral("NUMEROCONSIGNACAO"),
     QStringLiteral("Data da ordem de pagamento ou código da retenção (DATAE, CODRETPAGO)"), kSolucaoOrdemPagamento},
    kUnidadeRetido, kDataEstorno};

// The reversals of the step of the extra-budget payments' reversals (SqlESTORNO_PAGAMENTO_EXTRA) in
// its order, by date and order, each once: those with a request, by request as well (the requests
// they reversed), and those of an order that paid withholdings (the order's consignments). A
// reversal the step does not ask for is passed over.
QString reversoesDoPasso(const QString &colunas, const QString &condicao) {
    return QStringLiteral("SELECT DISTINCT %1 FROM ORDPAG_ESTORNO E JOIN ORDPAG OP ON OP.ORDPG = E.ORDPG "
                          "WHERE %2 AND %3 AND %4 ORDER BY %1")
        .arg(colunas, ordemDaEntidade(true), estornoNoPeriodo(), condicao);
}

const FilhosRegistro &solicitacoesDoPasso() {
    static const FilhosRegistro f{
        .passo = [](const ContextoRegistros &) {
            static const QString texto = reversoesDoPasso(QStringLiteral("E.DATAE, E.ORDPG, E.SOLICITACAO"),
                                                          QStringLiteral("E.SOLICITACAO IS NOT NULL"));
            return texto;
        },
        .parametros = &parametros,
        .chave = {QStringLiteral("DATAE"), QStringLiteral("ORDPG"), QStringLiteral("SOLICITACAO")},
        .crescente = true,
        .sqlPorLinha = SqlESTORNO_SOLICITACAO_PAGAMENTO(),
        .ligacao = {{QStringLiteral("ORDPG"), QStringLiteral("ORDPG")},
                    {QStringLiteral("SOLICITACAO"), QStringLiteral("SOLICITACAO")}}};
    return f;
}

const FilhosRegistro &consignacoesDoPasso() {
    static const FilhosRegistro f{
        .passo = [](const ContextoRegistros &) {
            static const QString texto = reversoesDoPasso(
                QStringLiteral("E.DATAE, E.ORDPG"),
                QStringLiteral("EXISTS (SELECT 1 FROM SUBORD SO JOIN DESSUB_RETENCAO RT ON RT.PKEMP = SO.PKEMP "
                               "AND RT.NUMSUB = SO.NUMSUB WHERE SO.ORDPG = E.ORDPG AND RT.CODRETPAGO IS NOT NULL)"));
            return texto;
        },
        .parametros = &parametros,
        .chave = {QStringLiteral("DATAE"), QStringLiteral("ORDPG")},
        .crescente = true,
        .sqlPorLinha = SqlESTORNO_CONSIGNACAO_A(),
        .ligacao = {{QStringLiteral("ORDPG"), QStringLiteral("ORDPG")}}};
    return f;
}

void GeraRegistroEstornoPagamentoExtra(ContextoRegistros &ctx, const LinhaRegistro &l) {
    const QString tipo = l.texto(QStringLiteral("TIPO_PAGAMENTO"));
    const qint64 ordpg = l.inteiro(QStringLiteral("ORDPG"));
    const ParametrosRegistro p = ParametrosRegistro().add(QStringLiteral("ORDPG"), QString::number(ordpg));
    const QString registro = QStringLiteral("Estorno: ") + l.texto(QStringLiteral("ORDPG"));
    if (tipo == QLatin1String("2") || tipo == QLatin1String("3")) {
        const ParametrosRegistro pedido =
            ParametrosRegistro(p).add(QStringLiteral("SOLICITACAO"), l.inteiro(QStringLiteral("SOLICITACAO")));
        LinhaRegistro &s = ctx.filhos(solicitacoesDoPasso(),
                                      {l.valor(QStringLiteral("DATACONTABILIZACAO")), l.valor(QStringLiteral("ORDPG")),
                                       l.valor(QStringLiteral("SOLICITACAO"))},
                                      pedido);
        // Two reversals of one order under the same request are one reversed request to the court.
        while (s.proxima()) {
            if (!ctx.primeiraVez(20, IdSolicitacao(s.data(QStringLiteral("OP_DATAE")), s.inteiro(QStringLiteral("SOLICITACAO")))))
                continue;
            ctx.exige(s, registro, kExigidosSolicitacao);
            GeraRegistroEstornoSolicitacao(ctx, s);
        }
    }
    if (!ctx.dm.chkConsignacao && (tipo == QLatin1String("1") || tipo == QLatin1String("5"))) {
        LinhaRegistro &c = ctx.filhos(consignacoesDoPasso(),
                                      {l.valor(QStringLiteral("DATACONTABILIZACAO")), l.valor(QStringLiteral("ORDPG"))}, p);
        while (c.proxima()) {
            // The order's consignments are read per order: a second reversal of it meets them again.
            if (!ctx.primeiraVez(21, c.texto(QStringLiteral("NUMEROCONSIGNACAO"))))
                continue;
            ctx.exige(c, registro, kExigidosConsignacaoOrdem);
            GeraRegistroEstornoConsignacao(ctx, c);
        }
    }
    // Record 22 names the payment it reverses by record 11's id, the order's, and carries no amount:
    // an order reversed twice in the period is one reversed payment to the court, which reads the id
    // as unique, so its first reversal (by date) writes it and the later ones only their requests.
    const QString PAGAMENTOEXTRA = l.texto(QStringLiteral("PAGAMENTOEXTRA"));
    if (!ctx.primeiraVez(22, PAGAMENTOEXTRA))
        return;
    curto(ctx, 22, PAGAMENTOEXTRA, l);
    ctx.fim(QStringLiteral("022"), Currency());
}

} // namespace

void Registra() {
    // A reversal names what it reverses by that record's id: without the date or number the id is
    // made of, the court could not match it, so those are required like the amounts.
    const ValorExigido dataEmpenho{QStringLiteral("DATAEMP"), QStringLiteral("Data do empenho (DATAE)"), kSolucaoEmpenho};
    const ValorExigido numeroEmpenho{QStringLiteral("NEMPG"), QStringLiteral("Número do empenho (NEMPG)"), kSolucaoEmpenho};
    const QString estorno = QStringLiteral("Estorno: ");
    // A reinforcement, an annulment or a liquidation's reversal names its commitment's budget-line
    // unit; NULL, blank or of no unit, it is named rather than sent empty (the period's run need not
    // hold the commitment, whose record would name it).
    registra(fontes::Reforco, &SqlREGISTRO_REFORCO, &GeraRegistroReforco, QStringLiteral("Reforço do empenho: "),
             QStringLiteral("NEMPG"),
             {dataEmpenho, numeroEmpenho,
              {QStringLiteral("VADEM"), QStringLiteral("Valor do reforço (VADEM)"), kSolucaoEmpenho},
              kExigeUnidadeDotacao},
             {semEmpenho(QStringLiteral("R.REFORCO = 'S'"), QStringLiteral("Reforço do empenho: "))});
    registra(fontes::Anulacao, &SqlREGISTRO_ANULACAO, &GeraRegistroAnulacao, QStringLiteral("Anulação do empenho: "),
             QStringLiteral("NEMPG"), {dataEmpenho, numeroEmpenho, kExigeUnidadeDotacao},
             {semEmpenho(QStringLiteral("COALESCE(R.REFORCO, 'N') <> 'S' AND R.VADEM < 0"),
                         QStringLiteral("Anulação do empenho: "))});
    registra(fontes::EstornoLiquidacao, &SqlESTORNO_LIQUIDACAO, &GeraRegistroEstornoLiquidacao,
             QStringLiteral("Estorno da liquidação do empenho: "), QStringLiteral("PKEMP"),
             {{QStringLiteral("DTLIQ"), QStringLiteral("Data da liquidação (DATAE)"), kSolucaoLiquidacao},
              {QStringLiteral("NUMSUB"), QStringLiteral("Número da liquidação (NUMSUB)"), kSolucaoLiquidacao},
              {QStringLiteral("VALOR"), QStringLiteral("Valor do estorno da liquidação (VALOR)"), kSolucaoLiquidacao},
              {QStringLiteral("DATACONTABILIZACAO"), QStringLiteral("Data do estorno da liquidação (DATAE)"),
               kSolucaoLiquidacao},
              kExigeUnidadeDotacao});
    const QList<ValorExigido> pagamento = {
        {QStringLiteral("PAGAMENTO"), QStringLiteral("Data de pagamento ou número da ordem estornada (DTPAG, ORDPGSEQ)"),
         kSolucaoOrdemPagamento},
        kUnidadeOrdem, kDataEstorno};
    // Whether the order's money came back in part (a return, 'S', record 19 with its amount) or the
    // payment was undone ('N', record 18): left NULL or blank, the court would read a return as the
    // whole payment undone. It is taken as a reversal and named.
    registra(fontes::EstornoPagamento, &SqlREGISTRO_ESTORNOPAGAMENTO, &GeraRegistroEstornoPagamento, estorno,
             QStringLiteral("PAGAMENTO"),
             pagamento + QList<ValorExigido>{{QStringLiteral("DEVOLUCAO"),
                                              QStringLiteral("Indicação de devolução do estorno do pagamento (DEVOLUCAO)"),
                                              kSolucaoOrdemPagamento}});
    registra(fontes::DevolucaoPagamento, &SqlREGISTRO_DEVOLUCAOPAGAMENTO, &GeraRegistroDevolucaoPagamento, estorno,
             QStringLiteral("PAGAMENTO"),
             pagamento + QList<ValorExigido>{{QStringLiteral("VALOR"), QStringLiteral("Valor da devolução (VALOR)"),
                                              kSolucaoOrdemPagamento}});
    // Record 21 of this source is written by the run itself from these columns.
    registra(fontes::EstornoConsignacao, &SqlESTORNO_CONSIGNACAO_NOVO, &GeraRegistroEstornoConsignacao, estorno,
             QStringLiteral("DATACONTABILIZACAO"),
             {{QStringLiteral("NUMEROCONSIGNACAO"), QStringLiteral("Data da liquidação retida (DATAE)"), kSolucaoLiquidacao},
              kUnidadeRetido, kDataEstorno});
    // The reversed payment's id names the withholding its order paid, found by the sub-commitment.
    registra(fontes::EstornoPagamentoExtra, &SqlESTORNO_PAGAMENTO_EXTRA, &GeraRegistroEstornoPagamentoExtra, estorno,
             QStringLiteral("ORDPG"),
             {{QStringLiteral("PAGAMENTOEXTRA"), QStringLiteral("Data ou número da ordem estornada (DATAE, ORDPGSEQ)"),
               kSolucaoOrdemPagamento},
              kUnidadeOrdem, kDataEstorno},
             {{QStringLiteral("SELECT DISTINCT E.ORDPG AS NOME FROM ORDPAG_ESTORNO E JOIN ORDPAG OP ON OP.ORDPG = E.ORDPG "
                              "WHERE %1 AND %2 AND EXISTS (SELECT 1 FROM SUBORD SO WHERE SO.ORDPG = E.ORDPG "
                              "AND SO.NUMSUB IS NULL) ORDER BY 1")
                   .arg(ordemDaEntidade(true), estornoNoPeriodo()),
               estorno, kSubempenhoDaOrdem},
              {QStringLiteral("SELECT DISTINCT E.ORDPG AS NOME FROM ORDPAG_ESTORNO E JOIN ORDPAG OP ON OP.ORDPG = E.ORDPG "
                              "WHERE %1 AND %2 AND EXISTS (SELECT 1 FROM VIEWVAPAG VP JOIN DESPES D ON D.PKEMP = VP.PKEMP "
                              "JOIN DESDIS X ON X.FICHA = D.FICHA WHERE VP.ORDPG = E.ORDPG AND %3) ORDER BY 1")
                   .arg(ordemDaEntidade(true), estornoNoPeriodo(), kFichaExtraSemContaTce),
               estorno, kErroFichaExtraSemContaTce}});
}

} // namespace registroestornos
