#include "record_files/records/RegistroPagamentoExtra.h"

#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "record_files/records/RegistroConsignacao.h"
#include "record_files/records/RegrasContas.h"

#include <QStringList>

using namespace registros;
using vesko::Currency;

namespace registropagamentoextra {

namespace {

struct Coluna {
    const char *nome;
    const char *tipo; // the type a part without the column gives its NULL
    const char *a;
    const char *b;
    const char *c;
};

// The paid commitment (TA, with its allocation) and, for part A, the withholding RT it pays, its
// balance row SA of an earlier year, the revenue entry RC that booked it and the withheld commitment
// DO (allocation DIO). Null where a part has no such column.
const Coluna kColunas[] = {
    {"ORDPG", "INTEGER", "TA.ORDPG", "TA.ORDPG", "TA.ORDPG"},
    {"PARTE", "INTEGER", "1", "2", "3"},
    {"CODRETPAGO", "INTEGER", "RT.CODRETPAGO", "0", "0"},
    {"ORDPGSEQ", "INTEGER", "OP.ORDPGSEQ", "OP.ORDPGSEQ", "OP.ORDPGSEQ"},
    {"OP_DATAE", "DATE", "OP.DATAE", "OP.DATAE", "OP.DATAE"},
    {"DTPAG", "DATE", "OP.DTPAG", "OP.DTPAG", "OP.DTPAG"},
    {"CONTAD", "INTEGER", "CH.CONTAD", "CH.CONTAD", "CH.CONTAD"},
    {"FICHA", "INTEGER", "TA.FICHA", "TA.FICHA", "TA.FICHA"},
    {"TIPODOCFINAN", "INTEGER", "CH.TIPODOCFINAN", "CH.TIPODOCFINAN", "CH.TIPODOCFINAN"},
    {"CHEQN", "VARCHAR(20)", "CH.CHEQN", "CH.CHEQN", "CH.CHEQN"},
    {"BANCO", "VARCHAR(10)", "DC.BANCO", "DC.BANCO", "DC.BANCO"},
    {"AGENCIA", "VARCHAR(20)", "COALESCE(TRIM(DC.AGENCIA_XML), '') || COALESCE(TRIM(DC.DVAGENCIA_XML), '')",
     "COALESCE(TRIM(DC.AGENCIA_XML), '') || COALESCE(TRIM(DC.DVAGENCIA_XML), '')",
     "COALESCE(TRIM(DC.AGENCIA_XML), '') || COALESCE(TRIM(DC.DVAGENCIA_XML), '')"},
    {"CONTA", "VARCHAR(30)", "COALESCE(TRIM(DC.CONTA_XML), '') || COALESCE(TRIM(DC.DV_CONTA_XML), '')",
     "COALESCE(TRIM(DC.CONTA_XML), '') || COALESCE(TRIM(DC.DV_CONTA_XML), '')",
     "COALESCE(TRIM(DC.CONTA_XML), '') || COALESCE(TRIM(DC.DV_CONTA_XML), '')"},
    {"AGENCIA_NUMERO", "VARCHAR(20)", "DC.AGENCIA_XML", "DC.AGENCIA_XML", "DC.AGENCIA_XML"},
    {"CONTA_NUMERO", "VARCHAR(30)", "DC.CONTA_XML", "DC.CONTA_XML", "DC.CONTA_XML"},
    {"AGENCIA_CONTA", "VARCHAR(10)", "DC.AGENCIA", "DC.AGENCIA", "DC.AGENCIA"},
    {"CONTA_CHEQUE", "INTEGER", "CH.CONTA", "CH.CONTA", "CH.CONTA"},
    // The paying account's and its detail's own keys: NULL when the cheque's code is NULL or of no
    // account, and the payment is named rather than sent with empty bank fields.
    {"CONTA_BANCARIA", "INTEGER", "DC.CONTA", "DC.CONTA", "DC.CONTA"},
    {"CONTAD_BANCARIA", "INTEGER", "DD2.CONTAD", "DD2.CONTAD", "DD2.CONTAD"},
    {"TIPOCONTABANCARIA_MA", "INTEGER", "DC.TIPOCONTABANCARIA_MA", "DC.TIPOCONTABANCARIA_MA", "DC.TIPOCONTABANCARIA_MA"},
    {"TIPOCONTAMOV_MA", "INTEGER", "DC.TIPOCONTAMOV_MA", "DC.TIPOCONTAMOV_MA", "DC.TIPOCONTAMOV_MA"},
    {"BALCO_QUVA", "VARCHAR(20)", "DD2.BALCO_QUVA", "DD2.BALCO_QUVA", "DD2.BALCO_QUVA"},
    {"BALCO_TCE_CONTA", "VARCHAR(20)", "DD2.BALCO_TCE", "DD2.BALCO_TCE", "DD2.BALCO_TCE"},
    {"BALCO_TCE", "VARCHAR(20)", "TA.BALCO_TCE", "TA.BALCO_TCE", "TA.BALCO_TCE"},
    {"SALDO", "INTEGER", "SA.CODRETENCAO", nullptr, nullptr},
    {"SA_ANO", "VARCHAR(4)", "SA.ANO_EMPENHO", nullptr, nullptr},
    {"SA_NEMPG", "INTEGER", "SA.NEMPG", nullptr, nullptr},
    {"SA_FICHA", "INTEGER", "SA.FICHA_EXTRA", nullptr, nullptr},
    {"SA_COD_TCE", "VARCHAR(30)", "SA.COD_TCE", nullptr, nullptr},
    {"SA_CODIGO_TCE", "VARCHAR(30)", "SA.CODIGO_TCE", nullptr, nullptr},
    {"SA_UNIDADE", "INTEGER", "TU3.CODAUDESP", nullptr, nullptr},
    {"O_PKEMP", "INTEGER", "DO.PKEMP", nullptr, nullptr},
    {"O_FICHA", "INTEGER", "DO.FICHA", nullptr, nullptr},
    {"O_ANO_RESTO", "VARCHAR(4)", "DO.ANO_RESTO", nullptr, nullptr},
    {"O_NEMPG", "INTEGER", "DO.NEMPG", nullptr, nullptr},
    {"O_DATAE", "DATE", "DO.DATAE", nullptr, nullptr},
    {"O_COD_TCE", "VARCHAR(30)", "DO.COD_TCE", nullptr, nullptr},
    {"O_UNIDADE_ANT", "INTEGER", "TU1.CODAUDESP", nullptr, nullptr},
    {"O_RPROC", "VARCHAR(1)", "DIO.RPROC", nullptr, nullptr},
    {"O_EXTRA", "VARCHAR(1)", "DIO.EXTRA", nullptr, nullptr},
    {"O_UNIDADE", "INTEGER", "TU2.CODAUDESP", nullptr, nullptr},
    {"RC_PKEMP", "INTEGER", "RC.PKEMP", nullptr, nullptr},
    {"RC_NUMSUB", "INTEGER", "RC.NUMSUB", nullptr, nullptr},
    {"RC_DSUB_DATAE", "DATE", "DSR.DATAE", nullptr, nullptr},
    {"P_PKEMP", "INTEGER", "TA.PKEMP", "TA.PKEMP", "TA.PKEMP"},
    {"P_NUMSUB", "INTEGER", "TA.NUMSUB", "TA.NUMSUB", "TA.NUMSUB"},
    {"P_DATAE", "DATE", "TA.DATAE", "TA.DATAE", "TA.DATAE"},
    {"P_NEMPG", "INTEGER", "TA.NEMPG", "TA.NEMPG", "TA.NEMPG"},
    {"P_COD_TCE", "VARCHAR(30)", "TA.COD_TCE", "TA.COD_TCE", "TA.COD_TCE"},
    // B: the unit of the commitment's earlier code, else of its allocation's (the extra-budget
    // commitments of the year seldom carry an earlier code); NULL when neither has a court code.
    {"P_UNIDADE", "INTEGER", nullptr,
     "COALESCE((SELECT FIRST 1 U.CODAUDESP FROM TABUNIDADE U WHERE U.CODLO = TRIM(TA.CODLO_ANT) "
     "AND U.CODAUDESP IS NOT NULL ORDER BY U.PK_TABUNIDADE), (SELECT FIRST 1 U.CODAUDESP FROM TABUNIDADE U "
     "WHERE U.CODLO = TA.CODLO AND U.CODAUDESP IS NOT NULL ORDER BY U.PK_TABUNIDADE))",
     nullptr},
    {"P_RPROC", "VARCHAR(1)", "TA.RPROC", "TA.RPROC", "TA.RPROC"},
    {"DTLIQ", "DATE", nullptr, "VLB.DATAE", nullptr},
    {"CODIGO_VESKO", "VARCHAR(30)", nullptr, nullptr, "OP.CODIGO_VESKO"},
    // C: the unit the order's court code names. The characters the code's number is read from are
    // cast only when they are all digits: a code typed short or with a letter names no unit (NULL,
    // and the payment named), never a failed run.
    {"C_UNIDADE", "INTEGER", nullptr, nullptr,
     "CASE WHEN OP.CODIGO_VESKO STARTING WITH 'LQ' THEN (SELECT FIRST 1 U.CODAUDESP FROM DESPES D2 "
     "JOIN DESDIS X ON X.FICHA = D2.FICHA JOIN TABUNIDADE U ON U.CODLO = X.CODLO "
     "WHERE D2.PKEMP = IIF(SUBSTRING(OP.CODIGO_VESKO FROM 5 FOR 5) SIMILAR TO '[0-9]{5}', "
     "CAST(SUBSTRING(OP.CODIGO_VESKO FROM 5 FOR 5) AS INTEGER), NULL) AND U.CODAUDESP IS NOT NULL "
     "ORDER BY U.PK_TABUNIDADE) "
     "WHEN OP.CODIGO_VESKO STARTING WITH 'NE' THEN (SELECT FIRST 1 U.CODAUDESP FROM DESPES D2 "
     "JOIN DESDIS X ON X.FICHA = D2.FICHA JOIN TABUNIDADE U ON U.PODER = SUBSTRING(D2.CODLO_ANT FROM 1 FOR 2) "
     "AND U.ORGAO = SUBSTRING(D2.CODLO_ANT FROM 3 FOR 2) AND U.UNIDADE = SUBSTRING(D2.CODLO_ANT FROM 5 FOR 2) "
     "WHERE X.EMPRESA = TA.EMPRESA AND D2.NEMPG = IIF(SUBSTRING(OP.CODIGO_VESKO FROM 5 FOR 8) SIMILAR TO '[0-9]{8}', "
     "CAST(SUBSTRING(OP.CODIGO_VESKO FROM 5 FOR 8) AS INTEGER), NULL) "
     "AND MOD(EXTRACT(YEAR FROM D2.DATAE), 100) = IIF(SUBSTRING(OP.CODIGO_VESKO FROM 3 FOR 2) SIMILAR TO '[0-9]{2}', "
     "CAST(SUBSTRING(OP.CODIGO_VESKO FROM 3 FOR 2) AS INTEGER), NULL) AND U.CODAUDESP IS NOT NULL "
     "ORDER BY D2.PKEMP, U.PK_TABUNIDADE) "
     "ELSE TE.CODAUDESP END"},
    {"FB_BANCO", "VARCHAR(3)", "FB.BANCO", "FB.BANCO", "FB.BANCO"},
    {"FB_AGENCIA", "VARCHAR(6)", "FB.AGENCIA", "FB.AGENCIA", "FB.AGENCIA"},
    {"FB_CONTA", "VARCHAR(15)", "FB.CONTA", "FB.CONTA", "FB.CONTA"},
    {"FB_TIPO", "INTEGER", "FB.TIPOCONTABANCARIA_MA", "FB.TIPOCONTABANCARIA_MA", "FB.TIPOCONTABANCARIA_MA"},
    {"FB_MOV", "INTEGER", "FB.TIPOCONTAMOV_MA", "FB.TIPOCONTAMOV_MA", "FB.TIPOCONTAMOV_MA"},
    {"UG_PREVIDENCIA", "VARCHAR(20)",
     "(SELECT FIRST 1 E8.CODAUDESP FROM TABEMPRESA E8 WHERE E8.TIPO = 8 ORDER BY E8.EMPRESA)", nullptr, nullptr},
    {"SAE_MUNICIPIO", "VARCHAR(20)",
     "(SELECT FIRST 1 E9.COD_SAE_MUN FROM TABEMPRESA E9 WHERE E9.COD_SAE_MUN IS NOT NULL ORDER BY E9.EMPRESA)",
     nullptr, nullptr},
    {"PROC", "VARCHAR(20)", "TA.PROC", "TA.PROC", "TA.PROC"},
    // A: the whole withholding the order pays, over every row it is booked in (a withholding split
    // over rows is one payment of their sum; its first row alone would understate it). B and C: what the order's cheques paid (B: on the line's account detail, whatever account it
    // belongs to, since the id carries only the detail), one line for all. A cheque row without
    // amount leaves the sum NULL: the payment is named, not understated.
    {"VALOR", "NUMERIC(18,2)",
     "(SELECT IIF(COUNT(*) = COUNT(R3.VALOR), SUM(R3.VALOR), NULL) FROM DESSUB_RETENCAO R3 WHERE R3.PKEMP = RT.PKEMP "
     "AND R3.NUMSUB = RT.NUMSUB AND R3.CODRETPAGO = RT.CODRETPAGO AND (R3.VALOR > 0 OR R3.VALOR IS NULL))",
     "(SELECT IIF(COUNT(*) = COUNT(C3.VALOR), SUM(C3.VALOR), NULL) FROM CHEQORD C3 WHERE C3.ORDPG = TA.ORDPG "
     "AND C3.CONTAD IS NOT DISTINCT FROM CH.CONTAD AND COALESCE(C3.CHEQN, '') <> 'DESCON' "
     "AND (C3.VALOR > 0 OR C3.VALOR IS NULL))",
     "(SELECT IIF(COUNT(*) = COUNT(C3.VALOR), SUM(C3.VALOR), NULL) FROM CHEQORD C3 WHERE C3.ORDPG = TA.ORDPG "
     "AND COALESCE(C3.CHEQN, '') <> 'DESCON')"},
    // The paid commitment's row: its description is read once per line, after the rows are told apart.
    {"PK_DESPES", "INTEGER", "TA.PK_DESPES", "TA.PK_DESPES", "TA.PK_DESPES"},
};

QString selecao(int parte) {
    QStringList campos;
    for (const Coluna &c : kColunas) {
        const char *e = parte == 1 ? c.a : parte == 2 ? c.b : c.c;
        campos << (e ? QString::fromLatin1(e) : QStringLiteral("CAST(NULL AS %1)").arg(QLatin1String(c.tipo))) +
                      QStringLiteral(" AS ") + QLatin1String(c.nome);
    }
    // The treasury as one value: an installation may mark more than one unit, and a join to them
    // would repeat every payment (and its records 7 and 8) once per marked unit.
    campos << regrascontas::SqlTesouro() + QStringLiteral(" AS TESOURO");
    return QStringLiteral("SELECT DISTINCT ") + campos.join(QStringLiteral(", "));
}

// What all three parts join to the paid row: its order, one cheque row, the paying account and
// one account of the creditor. A record is one line however many cheques paid the order or
// accounts the creditor has: parts A and C take the order's first cheque row, part B (whose id
// carries the cheque's account detail) the first of each account detail, across the accounts; the creditor's account is
// its first default one (part B: its first, a default one before the others). Each first row by
// "MIN(key + 0)": the order's cheques and the creditor's accounts by their indexes, not the year's
// walked in key order until one of them turns up, once per payment.
QString comuns(int parte) {
    const QString cheque =
        parte == 2 ? QStringLiteral("CH.PK_CHEQORD = (SELECT MIN(C2.PK_CHEQORD + 0) FROM CHEQORD C2 WHERE C2.ORDPG = TA.ORDPG "
                                    "AND C2.CONTAD IS NOT DISTINCT FROM CH.CONTAD "
                                    "AND COALESCE(C2.CHEQN, '') <> 'DESCON' AND (C2.VALOR > 0 OR C2.VALOR IS NULL))")
                   : QStringLiteral("CH.PK_CHEQORD = (SELECT MIN(C2.PK_CHEQORD + 0) FROM CHEQORD C2 WHERE C2.ORDPG = TA.ORDPG "
                                    "AND COALESCE(C2.CHEQN, '') <> 'DESCON')");
    const QString contaCredor =
        parte == 2 ? QStringLiteral("(SELECT FIRST 1 F2.PK_DESFOR_BANCO FROM DESFOR_BANCO F2 WHERE F2.CODIF = DF.CODIF "
                                    "ORDER BY IIF(F2.PADRAO = 'S', 0, 1), F2.PK_DESFOR_BANCO)")
                   : QStringLiteral("(SELECT MIN(F2.PK_DESFOR_BANCO + 0) FROM DESFOR_BANCO F2 WHERE F2.CODIF = DF.CODIF "
                                    "AND F2.PADRAO = 'S')");
    return QStringLiteral(
               "JOIN SUBORD SO ON SO.PKEMP = TA.PKEMP AND SO.NUMSUB = TA.NUMSUB "
               "JOIN ORDPAG OP ON OP.ORDPG = TA.ORDPG "
               "JOIN CHEQORD CH ON CH.ORDPG = TA.ORDPG AND %1 "
               "LEFT JOIN DESCON DC ON DC.CONTA = CH.CONTA "
               "LEFT JOIN DESCON_DETALHE DD2 ON DD2.CONTA = CH.CONTA AND DD2.CONTAD = CH.CONTAD "
               "LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = TA.EMPRESA "
               "LEFT JOIN DESFOR DF ON DF.CODIF = TA.CODIF "
               "LEFT JOIN DESFOR_BANCO FB ON FB.PK_DESFOR_BANCO = %2 ")
        .arg(cheque, contaCredor);
}

// The parts' rows are told apart (DISTINCT) and sorted on narrow columns; the paid commitment's
// description, up to 2,000 characters, is read for each line afterwards, so neither sort carries it.
QString linhas(const QString &partes) {
    return QStringLiteral("SELECT U.*, (SELECT D.PRODU FROM DESPES D WHERE D.PK_DESPES = U.PK_DESPES) AS PRODU FROM (") +
           partes + QStringLiteral(") U ORDER BY 1, 2, 3");
}

} // namespace

QString SqlPAGAMENTO_EXTRA(int ano) {
    const QString tabAux = QStringLiteral(
        "WITH TABAUX AS (SELECT VP.PKEMP, VP.NUMSUB, VP.DTPAG, VP.ORDPG, DP.FICHA, DP.NEMPG, DP.DATAE, DP.COD_TCE, "
        "DP.CODLO_ANT, DP.PK_DESPES, DP.CODIF, COALESCE(NULLIF(TRIM(DP.PROC), ''), CAST(DP.PKEMP AS VARCHAR(20))) AS PROC, "
        "DI.BALCO_TCE, DI.RPROC, DI.EXTRA, DI.EMPRESA, DI.CODLO "
        "FROM VIEWVAPAG VP JOIN DESPES DP ON DP.PKEMP = VP.PKEMP JOIN DESDIS DI ON DI.FICHA = DP.FICHA "
        "LEFT JOIN CONTRATOS CT ON CT.CODIGO = DP.CONTRATO "
        "WHERE DI.EMPRESA = :COD AND VP.DTPAG BETWEEN :DATAINI AND :DATAFIM) ");
    // A: consignments withheld from the entity's commitments and paid on.
    const QString a = selecao(1) + QStringLiteral(" FROM TABAUX TA ") + comuns(1) +
                      QStringLiteral(
                          "JOIN DESSUB_RETENCAO RT ON RT.PKEMP = TA.PKEMP AND RT.NUMSUB = TA.NUMSUB "
                          "LEFT JOIN DESPES_RETENCAO_SALDO SA ON SA.CODRETENCAO = RT.CODRETENCAO "
                          "LEFT JOIN RECEIT RC ON RC.NLANC = RT.RECEIT "
                          "LEFT JOIN DESPES DO ON DO.PKEMP = RC.PKEMP "
                          "LEFT JOIN DESDIS DIO ON DIO.FICHA = DO.FICHA "
                          "LEFT JOIN DESSUB DSR ON DSR.PKEMP = RC.PKEMP AND DSR.NUMSUB = RC.NUMSUB "
                          "LEFT JOIN TABUNIDADE TU1 ON TU1.CODLO = DO.CODLO_ANT "
                          "LEFT JOIN TABUNIDADE TU2 ON TU2.CODLO = DIO.CODLO "
                          "LEFT JOIN TABUNIDADE TU3 ON TU3.CODLO = SA.CODLO "
                          "WHERE TA.BALCO_TCE STARTING WITH '2188' AND SO.COMP = 'S' "
                          "AND COALESCE(CH.CHEQN, '') <> 'DESCON' "
                          "AND (DIO.BALCO_TCE IS NULL OR DIO.BALCO_TCE NOT STARTING WITH '1138109') "
                          // A withholding the order pays without the code of its payment is
                          // named by the writer, not left out: the order paid it all the same.
                          "AND (RT.VALOR > 0 OR RT.VALOR IS NULL) "
                          // A withholding paid in shares by several orders is one record, under the
                          // order that paid first, with its whole amount: once per order it would be
                          // reported whole each time.
                          "AND TA.ORDPG = (SELECT FIRST 1 V2.ORDPG FROM VIEWVAPAG V2 WHERE V2.PKEMP = TA.PKEMP "
                          "AND V2.NUMSUB = TA.NUMSUB ORDER BY V2.DTPAG, V2.ORDPG)");
    if (ano == 2018)
        return tabAux + linhas(a);
    // B: payments of the extra-budget allocations (8000 to 8999).
    const QString b = selecao(2) + QStringLiteral(" FROM TABAUX TA ") + comuns(2) +
                      QStringLiteral(
                          "LEFT JOIN VIEWLIQ VLB ON VLB.PKEMP = TA.PKEMP AND VLB.NUMSUB = TA.NUMSUB "
                          // "+ 0": the payment is reached from the entity's allocations; the allocation range's
                          // index ANDed into each commitment read would walk every extra-budget
                          // commitment once per payment.
                          "WHERE TA.FICHA + 0 BETWEEN 8000 AND 8999 AND SO.COMP = 'S' "
                          "AND COALESCE(CH.CHEQN, '') <> 'DESCON' AND (CH.VALOR > 0 OR CH.VALOR IS NULL)");
    // C: payments charged to the court accounts 1138108 and 1138109.
    const QString c = selecao(3) + QStringLiteral(" FROM TABAUX TA ") + comuns(3) +
                      QStringLiteral(
                          "WHERE (TA.BALCO_TCE STARTING WITH '1138108' OR TA.BALCO_TCE STARTING WITH '1138109') "
                          "AND SO.COMP = 'S' AND COALESCE(CH.CHEQN, '') <> 'DESCON'");
    return tabAux + linhas(a + QStringLiteral(" UNION ALL ") + b + QStringLiteral(" UNION ALL ") + c);
}

QString TipoPagamento(int ano, const ParteA &a) {
    if (ano != 2018 && !a.temSaldo && a.temOrigem && a.origemFicha > 8000 && a.origemFicha <= 8999)
        return QStringLiteral("5");
    if (ano == 2020 && a.temSaldo && a.saldoAno < QLatin1String("2020"))
        return QStringLiteral("5");
    if (a.temOrigem && !a.origemAnoRestoNulo)
        return a.origemAnoResto.trimmed().isEmpty() ? QStringLiteral("1") : QStringLiteral("4");
    if (a.temSaldo)
        return a.saldoTemEmpenho ? QStringLiteral("4") : QStringLiteral("1");
    return QStringLiteral("1");
}

QString RestosAPagar(const ParteA &a) {
    if (a.origemRproc == QLatin1String("N"))
        return QStringLiteral("1");
    if (a.origemRproc == QLatin1String("S"))
        return QStringLiteral("2");
    if (a.temSaldo && a.saldoTemEmpenho)
        return QStringLiteral("3");
    return {};
}

namespace {

QString yyTexto(const QString &ano4) {
    return ano4.mid(2, 2);
}

struct Extra {
    QString id, unidade, tipoPagamento, consignacao, restos, empenho, liquidacao, tipoRetencao, unidadeCredora;
    // The unit its part's rule chose, named when it has no court code (the link NULL, blank or of
    // no unit, or the unit without its code); part C without a commitment in the order's code takes
    // the entity's, named once per entity.
    const ValorExigido *unidadeExigida = nullptr;
    bool unidadeDaEntidade = false;
    QString tipoCredor = QStringLiteral("1"), movCredor = QStringLiteral("2");
};

const QString kSolucaoUnidade =
    QStringLiteral("Informe a unidade orçamentária e o seu código do TCE no módulo Zadiva: Orçamento, Dotações");
const ValorExigido kUnidadeAnteriorRetido = {QStringLiteral("O_UNIDADE_ANT"),
                                             QStringLiteral("Unidade orçamentária anterior do empenho retido (CODLO_ANT)"),
                                             kSolucaoUnidade};
const ValorExigido kUnidadeDotacaoRetido = {QStringLiteral("O_UNIDADE"),
                                            QStringLiteral("Unidade orçamentária da dotação do empenho retido (CODLO)"),
                                            kSolucaoUnidade};
const ValorExigido kUnidadeSaldoRetencao = {QStringLiteral("SA_UNIDADE"),
                                            QStringLiteral("Unidade orçamentária do saldo da retenção (CODLO)"),
                                            kSolucaoUnidade};
// Part B: the extra-budget commitment's earlier unit or, without one that has its court code, its
// allocation's. The fallback is ours, on purpose: the rules name only the earlier unit, which the
// year's own extra-budget commitments do not carry, so reading that alone would send every such
// payment without unit, or keep back every file that has one. The allocation's unit is the one
// part A and part C read for a commitment that was not carried over.
const ValorExigido kUnidadeEmpenhoExtra = {
    QStringLiteral("P_UNIDADE"), QStringLiteral("Unidade orçamentária do empenho extraorçamentário (CODLO_ANT, CODLO)"),
    kSolucaoUnidade};
// Part C: the unit the order's court code names, through the liquidation's commitment ("LQ") or the
// commitment's earlier unit ("NE"): a code typed short, with a letter where its number goes, or of
// no commitment names none.
const QString kSolucaoCodigoOrdem = QStringLiteral(
    "Corrija o código da liquidação ou do empenho da ordem de pagamento (CODIGO_VESKO) no módulo Zadiva: Conta "
    "Corrente, 6-Ordem de pagamento, e a unidade orçamentária e o seu código do TCE em Orçamento, Dotações");
const ValorExigido kUnidadeCodigoLiquidacao = {
    QStringLiteral("C_UNIDADE"), QStringLiteral("Unidade orçamentária da liquidação do código da ordem (CODIGO_VESKO)"),
    kSolucaoCodigoOrdem};
const ValorExigido kUnidadeCodigoEmpenho = {
    QStringLiteral("C_UNIDADE"),
    QStringLiteral("Unidade orçamentária anterior do empenho do código da ordem (CODIGO_VESKO)"), kSolucaoCodigoOrdem};

Extra parteA(const ContextoRegistros &ctx, const LinhaRegistro &l) {
    const int ano = ctx.exercicio;
    ParteA p;
    p.temSaldo = !l.nulo(QStringLiteral("SALDO"));
    p.saldoAno = l.texto(QStringLiteral("SA_ANO"));
    p.saldoTemEmpenho = !l.nulo(QStringLiteral("SA_NEMPG"));
    p.temOrigem = !l.nulo(QStringLiteral("O_PKEMP"));
    p.origemFicha = l.inteiro(QStringLiteral("O_FICHA"));
    p.origemAnoRestoNulo = l.nulo(QStringLiteral("O_ANO_RESTO"));
    p.origemAnoResto = l.texto(QStringLiteral("O_ANO_RESTO"));
    p.origemRproc = l.texto(QStringLiteral("O_RPROC"));
    p.origemExtra = l.texto(QStringLiteral("O_EXTRA"));
    Extra e;
    // The withheld commitment's unit: the earlier one of a carried-over commitment, else its budget
    // line's, else that of the balance carried from an earlier year. A withholding booked on an
    // extra-budget line with no balance of its own belongs to no budget unit, and goes without one.
    if (p.origemRproc == QLatin1String("S") || p.origemRproc == QLatin1String("N"))
        e.unidadeExigida = &kUnidadeAnteriorRetido;
    else if (p.origemExtra == QLatin1String("N"))
        e.unidadeExigida = &kUnidadeDotacaoRetido;
    else if (p.saldoTemEmpenho)
        e.unidadeExigida = &kUnidadeSaldoRetencao;
    if (e.unidadeExigida)
        e.unidade = l.texto(e.unidadeExigida->coluna).trimmed();
    e.tipoPagamento = TipoPagamento(ano, p);
    e.restos = RestosAPagar(p);

    if (!p.temSaldo && (ano != 2018 || p.origemExtra == QLatin1String("N"))) {
        if (!ctx.dm.chkConsignacao) {
            e.consignacao = IdConsignacao(l.data(QStringLiteral("OP_DATAE")), l.inteiro(QStringLiteral("CODRETPAGO")));
        } else {
            const QDate d = ano == 2018 ? l.data(QStringLiteral("P_DATAE")) : l.data(QStringLiteral("RC_DSUB_DATAE"));
            e.consignacao = QStringLiteral("CONS") + Numero(d.isValid() ? d.year() % 100 : 0, 2) +
                            Numero(l.inteiro(QStringLiteral("RC_PKEMP")), 8) + Numero(l.inteiro(QStringLiteral("FICHA")), 4) +
                            Numero(l.inteiro(QStringLiteral("RC_NUMSUB")), 3);
        }
    } else if (ano == 2020 && ctx.dm.chkConsignacao && p.temSaldo && p.saldoAno < QLatin1String("2020")) {
        e.consignacao = l.texto(QStringLiteral("SA_CODIGO_TCE"));
    }

    const QDate oData = l.data(QStringLiteral("O_DATAE"));
    const qint64 oNempg = l.inteiro(QStringLiteral("O_NEMPG"));
    if (p.origemRproc == QLatin1String("S") || p.origemRproc == QLatin1String("N")) {
        if (ano == 2018 || oData.year() < 2018)
            e.empenho = IdEmpenhoIncorporado(oData, oNempg, l.inteiro(QStringLiteral("O_FICHA")));
        else
            e.empenho = l.nulo(QStringLiteral("O_COD_TCE")) ? IdEmpenho(oData, oNempg) : l.texto(QStringLiteral("O_COD_TCE"));
    } else if (p.temSaldo) {
        const qint64 nempg = l.inteiro(QStringLiteral("SA_NEMPG"));
        if (ano == 2018 || p.saldoAno < QLatin1String("2018"))
            e.empenho = QStringLiteral("EMPINC") + yyTexto(p.saldoAno) + Numero(nempg, 8) + l.texto(QStringLiteral("SA_FICHA"));
        else
            e.empenho = l.nulo(QStringLiteral("SA_COD_TCE"))
                            ? QStringLiteral("NE") + yyTexto(p.saldoAno) + Numero(nempg, 8)
                            : l.texto(QStringLiteral("SA_COD_TCE"));
    } else if (p.temOrigem) {
        e.empenho = ano == 2018 ? QStringLiteral("EMP") + Numero(oData.year() % 100, 2) + Numero(oNempg, 8)
                                : IdEmpenho(oData, oNempg);
    }

    // The liquidation named with the fiscal year's digits: the paid one for a budget origin, the
    // withheld one for an unprocessed carried-over origin.
    const QString yyAno = Numero(ano % 100, 2);
    if (p.origemExtra == QLatin1String("N"))
        e.liquidacao = QStringLiteral("LQ") + yyAno + Numero(l.inteiro(QStringLiteral("P_PKEMP")), 5) +
                       Numero(l.inteiro(QStringLiteral("P_NUMSUB")), 3);
    else if (p.origemRproc == QLatin1String("N"))
        e.liquidacao = QStringLiteral("LQ") + yyAno + Numero(l.inteiro(QStringLiteral("O_PKEMP")), 5) +
                       Numero(l.inteiro(QStringLiteral("P_NUMSUB")), 3);

    const QString balco = l.texto(QStringLiteral("BALCO_TCE"));
    e.tipoRetencao = Inteiro(regrascontas::TipoRetencao(ano, balco));
    if (ano == 2018) {
        e.movCredor = QStringLiteral("9");
    } else {
        if (balco == QLatin1String("218820101"))
            e.unidadeCredora = l.texto(QStringLiteral("UG_PREVIDENCIA"));
        else if (balco == QLatin1String("218810108") || balco == QLatin1String("218810104"))
            e.unidadeCredora = l.texto(QStringLiteral("SAE_MUNICIPIO"));
        if (!l.nulo(QStringLiteral("FB_TIPO")))
            e.tipoCredor = l.texto(QStringLiteral("FB_TIPO"));
        if (!l.nulo(QStringLiteral("FB_MOV")))
            e.movCredor = l.texto(QStringLiteral("FB_MOV"));
    }
    e.id = IdPagamentoExtra(l.data(QStringLiteral("OP_DATAE")), l.inteiro(QStringLiteral("ORDPGSEQ")),
                            l.inteiro(QStringLiteral("CODRETPAGO")));
    return e;
}

Extra parteBouC(const LinhaRegistro &l, int parte) {
    Extra e;
    const QDate pData = l.data(QStringLiteral("P_DATAE"));
    const qint64 pNempg = l.inteiro(QStringLiteral("P_NEMPG"));
    const QString codigo = l.texto(QStringLiteral("CODIGO_VESKO"));
    if (parte == 2) {
        e.id = IdPagamentoExtra(l.data(QStringLiteral("OP_DATAE")), l.inteiro(QStringLiteral("ORDPGSEQ")),
                                l.inteiro(QStringLiteral("CONTAD")));
        e.unidadeExigida = &kUnidadeEmpenhoExtra;
        e.unidade = l.texto(QStringLiteral("P_UNIDADE"));
        e.tipoPagamento = QStringLiteral("4");
        e.restos = l.texto(QStringLiteral("P_RPROC")) == QLatin1String("S") ? QStringLiteral("2") : QStringLiteral("1");
        e.empenho = l.nulo(QStringLiteral("P_COD_TCE")) ? IdEmpenho(pData, pNempg) : l.texto(QStringLiteral("P_COD_TCE"));
        if (l.texto(QStringLiteral("P_RPROC")).isEmpty() && !l.nulo(QStringLiteral("DTLIQ")))
            e.liquidacao = IdLiquidacao(l.data(QStringLiteral("DTLIQ")), l.inteiro(QStringLiteral("P_PKEMP")),
                                        l.inteiro(QStringLiteral("P_NUMSUB")));
    } else {
        e.id = IdPagamentoExtra(l.data(QStringLiteral("OP_DATAE")), l.inteiro(QStringLiteral("ORDPGSEQ")),
                                l.inteiro(QStringLiteral("FICHA")));
        e.unidade = l.texto(QStringLiteral("C_UNIDADE"));
        if (codigo.startsWith(QLatin1String("LQ")))
            e.unidadeExigida = &kUnidadeCodigoLiquidacao;
        else if (codigo.startsWith(QLatin1String("NE")))
            e.unidadeExigida = &kUnidadeCodigoEmpenho;
        else
            e.unidadeDaEntidade = true;
        const QString balco = l.texto(QStringLiteral("BALCO_TCE"));
        e.tipoPagamento = balco.startsWith(QLatin1String("1138108"))   ? QStringLiteral("6")
                          : balco.startsWith(QLatin1String("1138109")) ? QStringLiteral("7")
                                                                       : QStringLiteral("0");
        e.restos = QStringLiteral("0");
        if (codigo.startsWith(QLatin1String("NE")))
            e.empenho = codigo;
        if (codigo.startsWith(QLatin1String("LQ")))
            e.liquidacao = codigo;
    }
    e.tipoRetencao = QStringLiteral("0");
    if (!l.nulo(QStringLiteral("FB_TIPO")))
        e.tipoCredor = l.texto(QStringLiteral("FB_TIPO"));
    if (!l.nulo(QStringLiteral("FB_MOV")))
        e.movCredor = l.texto(QStringLiteral("FB_MOV"));
    return e;
}

QString ouPadrao(const QString &t, const char *padrao) {
    return t.isEmpty() ? QLatin1String(padrao) : t;
}

void GeraRegistroPagamentoExtra(ContextoRegistros &ctx, const LinhaRegistro &l) {
    const int ano = ctx.exercicio;
    const int parte = int(l.inteiro(QStringLiteral("PARTE")));
    const Extra e = parte == 1 ? parteA(ctx, l) : parteBouC(l, parte);
    // One line per id: the order's other paid sub-commitments (part B or C over two liquidations)
    // repeat a row its line already carries in full.
    if (!ctx.primeiraVez(11, l.texto(QStringLiteral("ORDPG")) + u'|' + e.id))
        return;
    static const QList<ValorExigido> kExigidos = {
        {QStringLiteral("VALOR"), QStringLiteral("Valor do pagamento extra (VALOR)"), kSolucaoOrdemPagamento},
        {QStringLiteral("OP_DATAE"), QStringLiteral("Data da ordem de pagamento (DATAE)"), kSolucaoOrdemPagamento},
        // The period finds the payment by the paid liquidation's date; the line sends the order's.
        {QStringLiteral("DTPAG"), QStringLiteral("Data do pagamento da ordem (DTPAG)"), kSolucaoOrdemPagamento},
        {QStringLiteral("ORDPGSEQ"), QStringLiteral("Número sequencial da ordem de pagamento (ORDPGSEQ)"),
         kSolucaoOrdemPagamento},
        kExigeContaPagamento,
        kExigeDetalheContaPagamento,
    };
    const QString registro =
        QStringLiteral("Pagamento extra: ") + e.id + QStringLiteral(" (OP ") + l.texto(QStringLiteral("ORDPG")) + u')';
    ctx.exige(l, registro, kExigidos);
    // The consignment's id and its records 7 and 8 are the withholding's paid code.
    static const QList<ValorExigido> kExigidosRetencao = {
        {QStringLiteral("CODRETPAGO"), QStringLiteral("Código do pagamento da retenção (CODRETPAGO)"),
         QStringLiteral("Informe o pagamento da retenção no módulo Zadiva: Despesa, Liquidações, Retenções")}};
    if (parte == 1)
        ctx.exige(l, registro, kExigidosRetencao);
    if (e.unidadeExigida)
        ctx.exigeCodigo(registro, e.unidade, *e.unidadeExigida);
    else if (e.unidadeDaEntidade)
        ctx.exigeCodigoEntidade(registro, ctx.entidade, e.unidade);
    const QString &tp = e.tipoPagamento;

    if (!ctx.dm.chkConsignacao && (tp == QLatin1String("1") || tp == QLatin1String("5")))
        registroconsignacao::GeraConsignacaoOrdem(ctx, l.inteiro(QStringLiteral("ORDPG")),
                                                  l.inteiro(QStringLiteral("CODRETPAGO")));

    const qint64 tipoDoc = l.inteiro(QStringLiteral("TIPODOCFINAN"));
    const QString forma = tipoDoc == 2 ? QStringLiteral("1") : QStringLiteral("3");
    const QString cheque = tipoDoc == 1 || tipoDoc == 2 || tipoDoc == 99 ? l.texto(QStringLiteral("CHEQN")) : QString();
    const bool ano2018 = ano == 2018;
    const auto tipos = regrascontas::TipoContaPorOpcao(
        !ano2018 && ctx.dm.chkTipoContaDet, l.texto(QStringLiteral("BALCO_QUVA")), l.texto(QStringLiteral("BALCO_TCE_CONTA")),
        l.texto(QStringLiteral("TIPOCONTABANCARIA_MA")), l.texto(QStringLiteral("TIPOCONTAMOV_MA")));

    QString consignacao;
    const bool tipo1ou5 = tp == QLatin1String("1") || tp == QLatin1String("5");
    if (ano == 2020 && tp == QLatin1String("5")) {
        consignacao = e.consignacao;
        if (consignacao.isEmpty())
            ctx.log(QStringLiteral("Número da consignação em branco"),
                    QStringLiteral("Verifique o código da consignação de restos a pagar do empenho: ") + e.empenho);
    } else if (tipo1ou5 && e.restos != QLatin1String("3")) {
        consignacao = e.consignacao;
        if (consignacao.isEmpty())
            ctx.log(QStringLiteral("Número da consignação em branco"),
                    QStringLiteral("Verifique detalhes no pagamento do extra, OP: ") + e.id);
    }
    const bool tipo6ou7 = !ano2018 && (tp == QLatin1String("6") || tp == QLatin1String("7"));
    const Currency VALOR = l.moeda(QStringLiteral("VALOR"));

    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(11);
    a.campo(e.id);
    a.campo(e.unidade);
    a.campoData(l.dataHora(QStringLiteral("DTPAG")));
    a.campo(forma);
    a.campo(forma == QLatin1String("1") ? cheque : QString());
    if (ano2018) {
        a.campo(l, QStringLiteral("BANCO"));
        a.campo(l, QStringLiteral("AGENCIA_CONTA"));
        a.campo(l, QStringLiteral("CONTA_CHEQUE"));
        a.campo(e.unidade);
    } else {
        ctx.exigeContaBancaria(registro, l, {.solucao = kSolucaoCadastroConta});
        a.campo(l, QStringLiteral("BANCO"));
        a.campo(l, QStringLiteral("AGENCIA"));
        a.campo(l, QStringLiteral("CONTA"));
        a.campo(l, QStringLiteral("TESOURO"));
    }
    a.campo(tipos.tipo);
    a.campo(tipos.movimento);
    a.campo(tp);
    a.campo(consignacao);
    a.campo({});
    a.campo({});
    a.campo(tp == QLatin1String("4") ? e.restos : QString());
    const bool comEmpenho = tipo6ou7 || (tp == QLatin1String("4") && (e.restos == QLatin1String("2") || e.restos == QLatin1String("3")));
    a.campo(comEmpenho ? e.empenho : QString());
    if (tipo6ou7)
        a.campo(e.liquidacao);
    else if (e.restos == QLatin1String("1"))
        a.campo(ctx.dm.chkLiqAntiga ? LiquidacaoAntiga(e.liquidacao) : e.liquidacao);
    else
        a.campo({});
    a.campo({});
    a.campo(!ano2018 && e.tipoRetencao == QLatin1String("0") ? QString() : e.tipoRetencao);
    a.campo(ouPadrao(l.texto(QStringLiteral("FB_BANCO")), "001"));
    a.campo(ouPadrao(l.texto(QStringLiteral("FB_AGENCIA")), "0000"));
    a.campo(ouPadrao(l.texto(QStringLiteral("FB_CONTA")), "0000"));
    a.campo(e.unidadeCredora);
    a.campo(e.tipoCredor);
    a.campo(e.movCredor);
    a.campo(l, QStringLiteral("PROC"));
    a.campoValor(VALOR);
    a.campo(Historico(l.texto(QStringLiteral("PRODU"))));
    ctx.fim(QStringLiteral("011"), VALOR);
}

} // namespace

void Registra() {
    FonteRegistros fonte;
    fonte.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        return ctx.consultas.abre(SqlPAGAMENTO_EXTRA(ctx.exercicio), ParametrosRegistro()
                                                                         .add(QStringLiteral("COD"), ctx.entidade)
                                                                         .add(QStringLiteral("DATAINI"), ctx.dtIni)
                                                                         .add(QStringLiteral("DATAFIM"), ctx.dtFim));
    };
    fonte.escreve = &GeraRegistroPagamentoExtra;
    // The court ledger account of an extra-budget allocation outside 8000 to 8999 says which
    // payments of it the file sends (the consignments of 2188, the court accounts 1138108 and
    // 1138109): an allocation without it left its paid orders out of record 11 unseen.
    fonte.ligacoes = {
        {QStringLiteral(
             "SELECT DISTINCT VP.ORDPG AS NOME FROM VIEWVAPAG VP JOIN DESPES D ON D.PKEMP = VP.PKEMP "
             "JOIN DESDIS X ON X.FICHA = D.FICHA "
             "WHERE X.EMPRESA = :COD AND VP.DTPAG BETWEEN :DATAINI AND :DATAFIM AND ") + kFichaExtraSemContaTce +
             QStringLiteral(
             " AND EXISTS (SELECT 1 FROM SUBORD SO WHERE SO.PKEMP = VP.PKEMP AND SO.NUMSUB = VP.NUMSUB AND SO.COMP = 'S') "
             "AND EXISTS (SELECT 1 FROM CHEQORD C WHERE C.ORDPG = VP.ORDPG AND COALESCE(C.CHEQN, '') <> 'DESCON') "
             "ORDER BY 1"),
         QStringLiteral("Pagamento extra: OP "), kErroFichaExtraSemContaTce},
        // The order names the sub-commitment it paid (SUBORD): without its number the payment
        // reaches neither its withholdings nor its line.
        {QStringLiteral(
             "SELECT DISTINCT VP.ORDPG AS NOME FROM VIEWVAPAG VP JOIN DESPES DP ON DP.PKEMP = VP.PKEMP "
             "JOIN DESDIS DI ON DI.FICHA = DP.FICHA "
             "WHERE DI.EMPRESA = :COD AND VP.DTPAG BETWEEN :DATAINI AND :DATAFIM "
             "AND EXISTS (SELECT 1 FROM SUBORD SO WHERE SO.ORDPG = VP.ORDPG AND SO.PKEMP = VP.PKEMP AND SO.NUMSUB IS NULL) "
             "ORDER BY 1"),
         QStringLiteral("Pagamento extra: OP "), kSubempenhoDaOrdem}};
    registraFonteRegistros(fontes::PagamentoExtra, fonte);
}

} // namespace registropagamentoextra
