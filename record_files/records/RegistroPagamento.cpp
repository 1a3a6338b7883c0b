#include "record_files/records/RegistroPagamento.h"

#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "record_files/records/RegrasContas.h"

using namespace registros;

namespace registropagamento {

QString SqlREGISTRO_PAGAMENTO() {
    // Orders of estimated-out, annulled and discount commitments are no payments the court takes,
    // nor are the cheque rows that only discount ("DESCON"). A payment is one line however many
    // cheques paid its order (the first cheque row gives the paying account) or default accounts its
    // creditor has (the first).
    //
    // The lines are told apart on narrow columns: the commitment by its row key (its description, up
    // to 2,000 characters, is read for each line after), the creditor's default account by the
    // creditor and the order's first cheque number by the order, each once per line rather than
    // once per joined row. The order of the lines is that of all their columns, the date and the
    // payment first. "DTPAG + 0": the order is read by its key under the entity's liquidations; the
    // payment-date index ANDed into that read would walk the whole period's dates once per order.
    return QStringLiteral(
               "SELECT P.*, "
               // "+ 0": the order's cheques sorted (index IX_REG_CHEQORD_ORDPG), not the year's cheques
               // walked in key order until one of the order's turns up, once per payment.
               "(SELECT FIRST 1 COALESCE(C2.CHEQN, '0000') FROM CHEQORD C2 WHERE C2.ORDPG = P.ORDPG "
               " ORDER BY C2.PK_CHEQORD + 0) AS PRIMEIRO_CHEQUE, "
               "FB.PK_DESFOR_BANCO, FB.BANCO AS FB_BANCO, FB.AGENCIA AS FB_AGENCIA, FB.CONTA AS FB_CONTA, "
               "FB.TIPOCONTABANCARIA_MA AS FB_TIPO, FB.TIPOCONTAMOV_MA AS FB_MOV, "
               "(SELECT D2.PRODU FROM DESPES D2 WHERE D2.PK_DESPES = P.PK_DESPES) AS HISTORICO "
               "FROM (SELECT DISTINCT OP.DTPAG AS DTLAN, OP.ORDPGSEQ, OP.ORDPG, VL.DATAE AS DTLIQ, DS.PKEMP, DS.NUMLIQ, "
               "TU.CODAUDESP, DC.TIPOCONTABANCARIA_MA, DC.TIPOCONTAMOV_MA, CH.TIPODOCFINAN, DC.BANCO, "
               "COALESCE(TRIM(DC.AGENCIA_XML), '') || COALESCE(TRIM(DC.DVAGENCIA_XML), '') AS AGENCIA, "
               "COALESCE(TRIM(DC.CONTA_XML), '') || COALESCE(TRIM(DC.DV_CONTA_XML), '') AS CONTA, "
               "DD2.BALCO_QUVA, DD2.BALCO_TCE, CH.CHEQN, "
               "CH.DESFOR_BANCO, CH.DESFOR_AGENCIA, CH.DESFOR_CONTA, DF.CODIF, "
               "CASE WHEN DF.CODTIP = '11' THEN %1 END AS UNIDADEGESTORACREDORA, "
               "%1 AS UNIDADEGESTORAEMITENTE, DP.PKEMP AS PROC, DP.PK_DESPES, "
               "CAST(OP.VALOR AS NUMERIC(18,2)) AS VALOR, TU.CODLO AS CODLO_UNIDADE, DC.CONTA AS CONTA_BANCARIA, "
               "DD2.CONTAD AS CONTAD_BANCARIA, DC.AGENCIA_XML AS AGENCIA_NUMERO, DC.CONTA_XML AS CONTA_NUMERO "
               "FROM VIEWLIQ VL "
               "JOIN DESSUB DS ON DS.PKEMP = VL.PKEMP AND DS.NUMLIQ = VL.NUMSUB "
               "JOIN SUBORD SO ON SO.PKEMP = DS.PKEMP AND SO.NUMSUB = DS.NUMSUB "
               "JOIN CHEQORD CH ON CH.ORDPG = SO.ORDPG AND CH.PK_CHEQORD = (SELECT MIN(C3.PK_CHEQORD + 0) FROM CHEQORD C3 "
               " WHERE C3.ORDPG = SO.ORDPG AND COALESCE(C3.CHEQN, '') <> 'DESCON') "
               "JOIN ORDPAG OP ON OP.ORDPG = SO.ORDPG "
               "JOIN DESPES DP ON DP.PKEMP = VL.PKEMP "
               "JOIN DESDIS DI ON DI.FICHA = DP.FICHA "
               "JOIN TABEMPRESA TE ON TE.EMPRESA = DI.EMPRESA "
               // The creditor, the budget line's unit and the cheque's account are reached by outer
               // joins: a payment whose code is NULL, blank or unknown is written and named in the
               // log, never left out of the file unseen.
               "LEFT JOIN DESFOR DF ON DF.CODIF = DP.CODIF "
               "LEFT JOIN TABUNIDADE TU ON TU.CODLO = DI.CODLO "
               "LEFT JOIN DESCON DC ON DC.CONTA = CH.CONTA "
               "LEFT JOIN DESCON_DETALHE DD2 ON DD2.CONTA = CH.CONTA AND DD2.CONTAD = CH.CONTAD "
               "WHERE DP.TPEM NOT IN ('EX', 'AN', 'DA') AND COALESCE(CH.CHEQN, '') <> 'DESCON' "
               "AND OP.DTPAG IS NOT NULL AND OP.DTPAG + 0 BETWEEN :DATAINI AND :DATAFIM "
               "AND DI.EMPRESA = :COD AND (OP.VALOR > 0 OR OP.VALOR IS NULL)) P "
               "LEFT JOIN DESFOR_BANCO FB ON FB.PK_DESFOR_BANCO = (SELECT MIN(F2.PK_DESFOR_BANCO + 0) FROM DESFOR_BANCO F2 "
               " WHERE F2.CODIF = P.CODIF AND F2.PADRAO = 'S') "
               "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25")
        .arg(regrascontas::SqlTesouro());
}

int FormaPagamento(bool contaSemTipo, qint64 tipoDocFinan) {
    if (contaSemTipo)
        return 2;
    return tipoDocFinan == 2 ? 1 : 3;
}

QString Cheque(bool chequeNulo, qint64 tipoDocFinan, const QString &primeiroCheque) {
    QString cheque;
    if (!chequeNulo && tipoDocFinan == 2)
        cheque = primeiroCheque;
    return cheque.isEmpty() ? QStringLiteral("0000") : cheque;
}

namespace {

// The creditor's default account, else what was typed on the order ("0" for nothing).
QString contaCredor(const LinhaRegistro &l, bool temPadrao, const QString &padrao, const QString &digitada) {
    if (temPadrao)
        return l.texto(padrao);
    const QString t = l.texto(digitada);
    return t.isEmpty() ? QStringLiteral("0") : t;
}

void GeraRegistroPagamento(ContextoRegistros &ctx, const LinhaRegistro &l) {
    // One line per payment order: the court reads the payment id as unique, and the order's amount
    // is what it paid whatever the number of liquidations it settled, so the order is written once,
    // with its first liquidation (the rows come in liquidation order), never once per liquidation.
    if (!ctx.primeiraVez(10, l.texto(QStringLiteral("ORDPG"))))
        return;
    static const QList<ValorExigido> kExigidos = {
        {QStringLiteral("ORDPGSEQ"), QStringLiteral("Número sequencial da ordem de pagamento (ORDPGSEQ)"),
         kSolucaoOrdemPagamento},
        {QStringLiteral("DTLIQ"), QStringLiteral("Data da liquidação (DATAE)"),
         QStringLiteral("Informe a data da liquidação no módulo Zadiva: Despesa, Liquidações")},
        kExigeUnidadeDotacao,
        kExigeCredorEmpenho,
        kExigeContaPagamento,
        kExigeDetalheContaPagamento,
    };
    ctx.exige(l, [&] { return QStringLiteral("Pagamento: OP ") + l.texto(QStringLiteral("ORDPG")); }, kExigidos);
    const bool ano2018 = ctx.exercicio == 2018;
    const QString LIQUIDACAO =
        IdLiquidacao(l.data(QStringLiteral("DTLIQ")), l.inteiro(QStringLiteral("PKEMP")), l.inteiro(QStringLiteral("NUMLIQ")));
    const int forma = FormaPagamento(l.nulo(QStringLiteral("TIPOCONTABANCARIA_MA")),
                                     l.inteiro(QStringLiteral("TIPODOCFINAN")));
    const auto tipos = regrascontas::TipoContaPorOpcao(
        !ano2018 && ctx.dm.chkTipoContaDet, l.texto(QStringLiteral("BALCO_QUVA")), l.texto(QStringLiteral("BALCO_TCE")),
        l.texto(QStringLiteral("TIPOCONTABANCARIA_MA")), l.texto(QStringLiteral("TIPOCONTAMOV_MA")));
    const bool temPadrao = !l.nulo(QStringLiteral("PK_DESFOR_BANCO"));
    const vesko::Currency VALOR = l.moeda(QStringLiteral("VALOR"));
    const QString PAGAMENTO = IdPagamento(l.data(QStringLiteral("DTLAN")), l.inteiro(QStringLiteral("ORDPGSEQ")));
    // A payment stored without amount is written, listed and refuses the file.
    if (l.nulo(QStringLiteral("VALOR")))
        ctx.rejeita(QStringLiteral("Pagamento: ") + PAGAMENTO, dadosdespesa::ValorAusenteErro(dadosdespesa::Movimento::Pagamento));

    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(10);
    a.campo(PAGAMENTO);
    a.campo(l, QStringLiteral("CODAUDESP"));
    a.campoData(l.dataHora(QStringLiteral("DTLAN")));
    a.campo(ctx.dm.chkLiqAntiga ? LiquidacaoAntiga(LIQUIDACAO) : LIQUIDACAO);
    a.campoInteiro(forma);
    const bool comConta = forma == 1 || forma == 3 || forma == 4;
    if (comConta) {
        ctx.exigeContaBancaria(QStringLiteral("Pagamento: ") + PAGAMENTO, l, {.solucao = kSolucaoCadastroConta});
        a.campo(l, QStringLiteral("BANCO"));
        a.campo(l, QStringLiteral("AGENCIA"));
        a.campo(l, QStringLiteral("CONTA"));
        // 2018 names the commitment's own unit where later years name the treasury.
        a.campo(l.texto(ano2018 ? QStringLiteral("CODAUDESP") : QStringLiteral("UNIDADEGESTORAEMITENTE")));
        a.campo(tipos.tipo);
        a.campo(tipos.movimento);
    } else if (!ano2018) {
        for (int i = 0; i < 6; ++i)
            a.campo({});
    }
    a.campo(Cheque(l.nulo(QStringLiteral("CHEQN")), l.inteiro(QStringLiteral("TIPODOCFINAN")),
                   l.texto(QStringLiteral("PRIMEIRO_CHEQUE"))));
    if (ano2018) {
        a.campo(l, QStringLiteral("BANCO"));
        a.campo(l, QStringLiteral("AGENCIA"));
        a.campo(l, QStringLiteral("CONTA"));
    } else {
        // The creditor's default account is sent whole, as its own account is: one without bank,
        // branch or number is named (the account typed on the order stands in only when the
        // creditor has none).
        static const ContextoRegistros::ContaExigida kContaCredor = {
            QStringLiteral("PK_DESFOR_BANCO"), QStringLiteral("FB_BANCO"), QStringLiteral("FB_AGENCIA"),
            QStringLiteral("FB_CONTA"), QStringLiteral(" do credor"),
            QStringLiteral("Informe o banco, a agência e o número da conta bancária padrão no cadastro do credor no módulo "
                           "Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores"),
            QStringLiteral("AGENCIA"), QStringLiteral("CONTA")};
        ctx.exigeContaBancaria(QStringLiteral("Pagamento: ") + PAGAMENTO, l, kContaCredor);
        a.campo(contaCredor(l, temPadrao, QStringLiteral("FB_BANCO"), QStringLiteral("DESFOR_BANCO")));
        a.campo(contaCredor(l, temPadrao, QStringLiteral("FB_AGENCIA"), QStringLiteral("DESFOR_AGENCIA")));
        a.campo(contaCredor(l, temPadrao, QStringLiteral("FB_CONTA"), QStringLiteral("DESFOR_CONTA")));
    }
    a.campo(l, QStringLiteral("UNIDADEGESTORACREDORA"));
    // The creditor's account types, 1 and 9 when its account has none (2018 as text, later years
    // as whole numbers).
    const QString tipoCredor = l.nulo(QStringLiteral("FB_TIPO")) ? QStringLiteral("1") : l.texto(QStringLiteral("FB_TIPO"));
    const QString movCredor = l.nulo(QStringLiteral("FB_MOV")) ? QStringLiteral("9") : l.texto(QStringLiteral("FB_MOV"));
    a.campo(ano2018 ? tipoCredor : Inteiro(tipoCredor.toLongLong()));
    a.campo(ano2018 ? movCredor : Inteiro(movCredor.toLongLong()));
    a.campo(l, QStringLiteral("PROC"));
    a.campo(ValorComoTexto(VALOR));
    a.campo(Historico(l.texto(QStringLiteral("HISTORICO"))));
    ctx.fim(QStringLiteral("010"), VALOR);
}

} // namespace

void Registra() {
    FonteRegistros fonte;
    fonte.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        return ctx.consultas.abre(SqlREGISTRO_PAGAMENTO(), ParametrosRegistro()
                                                               .add(QStringLiteral("COD"), ctx.entidade)
                                                               .add(QStringLiteral("DATAINI"), ctx.dtIni)
                                                               .add(QStringLiteral("DATAFIM"), ctx.dtFim));
    };
    fonte.escreve = &GeraRegistroPagamento;
    // An order reaches its liquidation through the sub-commitment it paid (SUBORD to DESSUB by
    // commitment and sub-commitment, DESSUB to the liquidation by its number NUMLIQ): one of those
    // numbers NULL or of nothing left the payment out of the file. The orders of commitments whose
    // liquidations the file sends (the budget's lines, and the carried-over ones not yet processed),
    // paid in the period and not excluded by their kind, amount or cheques, must reach one.
    fonte.ligacoes = {
        {QStringLiteral(
             "SELECT DISTINCT OP.ORDPG AS NOME FROM ORDPAG OP "
             "JOIN SUBORD SO ON SO.ORDPG = OP.ORDPG "
             "JOIN DESPES DP ON DP.PKEMP = SO.PKEMP "
             "JOIN DESDIS DI ON DI.FICHA = DP.FICHA "
             "WHERE DI.EMPRESA = :COD AND OP.DTPAG + 0 BETWEEN :DATAINI AND :DATAFIM "
             "AND (OP.VALOR > 0 OR OP.VALOR IS NULL) AND DP.TPEM NOT IN ('EX', 'AN', 'DA') "
             "AND (COALESCE(NULLIF(TRIM(DI.EXTRA), ''), 'N') = 'N' OR DI.RPROC = 'N') "
             "AND EXISTS (SELECT 1 FROM CHEQORD C WHERE C.ORDPG = OP.ORDPG AND COALESCE(C.CHEQN, '') <> 'DESCON') "
             "AND NOT EXISTS (SELECT 1 FROM DESSUB DS JOIN VIEWLIQ VL ON VL.PKEMP = DS.PKEMP AND VL.NUMSUB = DS.NUMLIQ "
             " WHERE DS.PKEMP = SO.PKEMP AND DS.NUMSUB = SO.NUMSUB) "
             "ORDER BY 1"),
         QStringLiteral("Pagamento: OP "),
         {QStringLiteral("Liquidação paga pela ordem não encontrada (SUBORD.NUMSUB, DESSUB.NUMSUB, DESSUB.NUMLIQ)"),
          QStringLiteral("Informe o subempenho pago e a sua liquidação na ordem de pagamento no módulo Zadiva: Conta "
                         "Corrente, 6-Ordem de pagamento")}}};

    registraFonteRegistros(fontes::Pagamento, fonte);
}

} // namespace registropagamento
