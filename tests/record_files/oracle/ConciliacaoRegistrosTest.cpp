// The record files of 2018 to 2020 tie out with the ledger. For each seed, the hostile database of
// the year (support/hostil, the record files' shapes in FormasRegistros.cpp,
// FormasRegistrosVinculos.cpp and FormasRegistrosCodigos.cpp) is generated for the
// group as the program runs it, with the seed's options, and the file is read back: every id the
// court reads as unique appears once, and each id's amount equals what plain SUM and COUNT queries
// over the base tables say one record is, written here from the court's layout and sharing no text
// with the writers; each reversed payment request (record 20) appears once, and the revenue records
// and the transfers carry the entity's court code. Where a control query finds a value a record reads NULL (a code: NULL, blank or
// of nothing), the log must name it and the file be kept back. A failure prints the seed, the record type, the id and the file's
// figure against the ledger's. Record 11's unit in parts B and C is the one the rule reads from the
// commitment or the order's court code, and each record 21 id appears once. The agreement's court
// code and instalment of a revenue item are only listed: the log must name them and the file still
// be written. 50 seeds per fiscal year;
// VESKO_SEMENTES_REGISTROS=n runs n seeds per fiscal year (1000 for a long search).
#include "record_files/RecordFilesTestSupport.h"
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "support/FakeDialogService.h"
#include "support/hostil/BancoHostil.h"

#include "platform/sys/TextCodec.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kShards = 10;

// Each shard takes every kShards-th seed, and the seeds turn through the three years.
int sementesPorShard() {
    const int n = qEnvironmentVariableIntValue("VESKO_SEMENTES_REGISTROS");
    const int porAno = n > 0 ? n : 50;
    return (porAno * 3 + kShards - 1) / kShards;
}

// An amount in cents; an empty one or the ledger's NULL as a figure no amount equals.
qint64 centavos(const QString &texto) {
    if (texto.trimmed() == QLatin1String("<null>"))
        return std::numeric_limits<qint64>::min();
    return vesko::test::hostil::centavos(texto).value_or(std::numeric_limits<qint64>::min());
}

struct Figura {
    int linhas = 0;
    qint64 valor = 0;
};
using PorId = QMap<QString, Figura>;

// The file's lines of one type: id (field 1) -> lines and the sum of the amount field (`campo`, from
// the end when negative), as absolute values.
PorId doArquivo(const QList<QStringList> &linhas, const QString &tipo, int campo) {
    PorId m;
    for (const QStringList &l : linhas) {
        if (l.value(0) != tipo)
            continue;
        Figura &f = m[l.value(1)];
        ++f.linhas;
        f.valor += qAbs(centavos(campo < 0 ? l.value(l.size() + campo) : l.value(campo)));
    }
    return m;
}

// A control query's rows "ID|AMOUNT", summed per id as absolute values.
PorId doLivro(vesko::test::TestDatabase &db, const QString &sql) {
    PorId m;
    for (const QString &r : db.rows(sql)) {
        const QStringList c = r.split(u'|');
        Figura &f = m[c.value(0)];
        ++f.linhas;
        f.valor += qAbs(centavos(c.value(1)));
    }
    return m;
}

QString yy(const QString &coluna) {
    return QStringLiteral("LPAD(MOD(EXTRACT(YEAR FROM %1), 100), 2, '0')").arg(coluna);
}

struct Periodo {
    QString ini, fim;
    QString em(const QString &coluna) const {
        return QStringLiteral("%1 >= DATE '%2' AND %1 < DATE '%3'").arg(coluna, ini, fim);
    }
};

const char *const kGrupo = "(1, 2, 3)";

// Record 10: one per paid order of a budget commitment of the group, its whole amount. The court
// takes the payments of commitments: an estimate's, annulment's or discount's order (TPEM EX, AN,
// DA) pays none, an order of no amount pays nothing, and a cheque row that only discounts
// ("DESCON") is no payment.
QString controle10(const Periodo &p) {
    return QStringLiteral(
               "SELECT 'PAG' || %1 || LPAD(OP.ORDPGSEQ, 8, '0') AS ID, OP.VALOR AS VALOR FROM ORDPAG OP WHERE %2 AND OP.VALOR > 0 "
               "AND EXISTS (SELECT 1 FROM SUBORD S JOIN DESSUB D ON D.PKEMP = S.PKEMP AND D.NUMSUB = S.NUMSUB "
               "JOIN VIEWLIQ L ON L.PKEMP = D.PKEMP AND L.NUMSUB = D.NUMLIQ JOIN DESPES E ON E.PKEMP = L.PKEMP "
               "JOIN DESDIS F ON F.FICHA = E.FICHA WHERE S.ORDPG = OP.ORDPG AND E.TPEM NOT IN ('EX', 'AN', 'DA') "
               "AND F.EMPRESA IN %3) "
               "AND EXISTS (SELECT 1 FROM CHEQORD C WHERE C.ORDPG = OP.ORDPG AND COALESCE(C.CHEQN, '') <> 'DESCON')")
        .arg(yy(QStringLiteral("OP.DTPAG")), p.em(QStringLiteral("OP.DTPAG")), QLatin1String(kGrupo));
}

// Record 14: one per transfer (between accounts, kind 1; between entities, kind 2) leaving an
// account of the group, the sum of its rows: the court files a transfer under the entity whose
// account it leaves. Each entity numbers its own transfers: one number two entities hold is two
// transfers, each its own line (the court's id carries no entity, so both lines share it and the
// id's figure counts two). An account is its first registered row.
QString controle14(const Periodo &p) {
    const QString conta = QStringLiteral("JOIN DESCON D ON D.PK_DESCON = (SELECT MIN(D2.PK_DESCON) FROM DESCON D2 WHERE"
                                         " D2.CONTA = T.CONTAORIGEM)");
    return QStringLiteral(
               "SELECT 'TRANSF' || %1 || '1' || LPAD(T.NTRANSF, 7, '0'), SUM(T.VALOR) FROM TRANSFERENCIA T "
               "%5 WHERE D.EMPRESA IN %3 AND %2 GROUP BY D.EMPRESA, T.NTRANSF "
               "UNION ALL SELECT 'TRANSF' || %4 || '2' || LPAD(T.TRANSFENTIDADE, 7, '0'), SUM(T.VALOR) "
               "FROM TRANSFENTIDADE T %5 WHERE D.EMPRESA IN %3 AND %2 "
               "GROUP BY T.ENTIDADEORIGEM, T.TRANSFENTIDADE")
        .arg(yy(QStringLiteral("MIN(T.DTLAN)")), p.em(QStringLiteral("T.DTLAN")), QLatin1String(kGrupo),
             yy(QStringLiteral("MIN(T.DTLAN)")), conta);
}

// Record 12: one per budget revenue entry of the group, the sum of its rows. The court's budget
// revenue: not an extra-budget allocation's (an allocation without the mark is the budget's), of the
// fiscal year, not the receipt of a transfer between entities (record 14 reports it), a deduction
// only as a negative entry of its allocation, and not an entry booked by a discount of a liquidation
// (the withholdings' records report it).
QString controle12(const Periodo &p, int ano) {
    return QStringLiteral(
               "SELECT 'ARREC' || %1 || LPAD(R.NLANC, 8, '0'), SUM(COALESCE(R.VAREC_TCE, R.VAREC)) FROM RECEIT R "
               "JOIN RECDIS D ON D.FICHA = R.FICHA WHERE COALESCE(NULLIF(TRIM(D.EXTRA), ''), 'N') = 'N' "
               "AND D.EMPRESA IN %3 AND %2 "
               "AND EXTRACT(YEAR FROM R.DTREC) = %4 AND R.TRANSFENTIDADE IS NULL "
               "AND (R.VAREC > 0 OR (R.VAREC < 0 AND R.FICHADEDUZ IS NOT NULL)) "
               "AND NOT EXISTS (SELECT 1 FROM DESCSUB X WHERE X.PKEMP = R.PKEMP) GROUP BY R.NLANC")
        .arg(yy(QStringLiteral("MIN(R.DTLAN)")), p.em(QStringLiteral("R.DTLAN")), QLatin1String(kGrupo))
        .arg(ano);
}

// The first order that paid a sub-commitment (V): a withholding is reported with it.
const char *const kPrimeiroPagador =
    "V.ORDPG = (SELECT FIRST 1 V2.ORDPG FROM VIEWVAPAG V2 WHERE V2.PKEMP = V.PKEMP AND V2.NUMSUB = V.NUMSUB "
    "ORDER BY V2.DTPAG, V2.ORDPG)";

// The withholdings of the group's commitments paid on in the period, each once (its first paying
// order O), with the id `id` and the amount `valor`.
QString retencoesPagas(const Periodo &p, const QString &id, const QString &valor) {
    return QStringLiteral(
               "SELECT %1, %2 FROM DESSUB_RETENCAO RT JOIN DESPES P ON P.PKEMP = RT.PKEMP "
               "JOIN DESDIS F ON F.FICHA = P.FICHA JOIN VIEWVAPAG V ON V.PKEMP = RT.PKEMP AND V.NUMSUB = RT.NUMSUB "
               "JOIN ORDPAG OP ON OP.ORDPG = V.ORDPG WHERE F.EMPRESA IN %3 AND F.BALCO_TCE STARTING WITH '2188' "
               "AND RT.CODRETPAGO IS NOT NULL AND RT.VALOR > 0 AND %4 AND %5")
        .arg(id, valor, QLatin1String(kGrupo), p.em(QStringLiteral("V.DTPAG")), QLatin1String(kPrimeiroPagador));
}

QString idExtra(const QString &segundo) {
    // The court's six digits of each number: the last ones.
    return QStringLiteral("'PAGEXT' || %1 || RIGHT('000000' || OP.ORDPGSEQ, 6) || RIGHT('000000' || %2, 6)")
        .arg(yy(QStringLiteral("OP.DATAE")), segundo);
}

// Record 11: A a withholding paid on, B what an order paid on one account detail of an
// extra-budget allocation, C what an order paid of an allocation on the court accounts 1138108 and
// 1138109. 2018 reports part A only.
QString controle11(const Periodo &p, int ano) {
    const QString a = retencoesPagas(p, idExtra(QStringLiteral("RT.CODRETPAGO")), QStringLiteral("RT.VALOR"));
    if (ano == 2018)
        return a;
    const QString pagoPor = QStringLiteral(
        "EXISTS (SELECT 1 FROM VIEWVAPAG V JOIN DESPES P ON P.PKEMP = V.PKEMP JOIN DESDIS F ON F.FICHA = P.FICHA "
        "JOIN SUBORD S ON S.PKEMP = V.PKEMP AND S.NUMSUB = V.NUMSUB AND S.COMP = 'S' WHERE V.ORDPG = OP.ORDPG "
        "AND F.EMPRESA IN %1 AND %2 AND %3)");
    const QString b = QStringLiteral("SELECT %1, SUM(C.VALOR) FROM ORDPAG OP JOIN CHEQORD C ON C.ORDPG = OP.ORDPG "
                                     "WHERE COALESCE(C.CHEQN, '') <> 'DESCON' AND C.VALOR > 0 AND %2 "
                                     "GROUP BY OP.DATAE, OP.ORDPGSEQ, C.CONTAD")
                          .arg(idExtra(QStringLiteral("C.CONTAD")),
                               pagoPor.arg(QLatin1String(kGrupo), p.em(QStringLiteral("V.DTPAG")),
                                           QStringLiteral("P.FICHA BETWEEN 8000 AND 8999")));
    const QString c =
        QStringLiteral("SELECT %1, (SELECT SUM(C.VALOR) FROM CHEQORD C WHERE C.ORDPG = OP.ORDPG "
                       "AND COALESCE(C.CHEQN, '') <> 'DESCON') FROM ORDPAG OP JOIN (SELECT DISTINCT V.ORDPG, F.FICHA "
                       "FROM VIEWVAPAG V JOIN DESPES P ON P.PKEMP = V.PKEMP JOIN DESDIS F ON F.FICHA = P.FICHA "
                       "JOIN SUBORD S ON S.PKEMP = V.PKEMP AND S.NUMSUB = V.NUMSUB AND S.COMP = 'S' "
                       "WHERE F.EMPRESA IN %2 AND %3 AND (F.BALCO_TCE STARTING WITH '1138108' "
                       "OR F.BALCO_TCE STARTING WITH '1138109')) X ON X.ORDPG = OP.ORDPG")
            .arg(idExtra(QStringLiteral("X.FICHA")), QLatin1String(kGrupo), p.em(QStringLiteral("V.DTPAG")));
    return a + QStringLiteral(" UNION ALL ") + b + QStringLiteral(" UNION ALL ") + c;
}

// A withholding whose payment is of a payable remainder (kind 4): the withheld commitment carries
// the year it remains from, or, without that column, the withholding has a balance of an earlier
// year with a commitment (2020: of 2020 on; an earlier one is paid as kind 5).
QString pagaComoResto(int ano) {
    return QStringLiteral(
               "(EXISTS (SELECT 1 FROM RECEIT RC JOIN DESPES DO ON DO.PKEMP = RC.PKEMP WHERE RC.NLANC = RT.RECEIT AND "
               "TRIM(DO.ANO_RESTO) <> '') OR (NOT EXISTS (SELECT 1 FROM RECEIT RC JOIN DESPES DO ON DO.PKEMP = RC.PKEMP "
               "WHERE RC.NLANC = RT.RECEIT AND DO.ANO_RESTO IS NOT NULL) AND EXISTS (SELECT 1 FROM DESPES_RETENCAO_SALDO SA "
               "WHERE SA.CODRETENCAO = RT.CODRETENCAO AND SA.NEMPG IS NOT NULL%1)))")
        .arg(ano == 2020 ? QStringLiteral(" AND SA.ANO_EMPENHO >= '2020'") : QString());
}

// Records 7 and 8 of the payment orders (option 2 off): one 7 per withholding paid on, its amount;
// its 8s, one per row of the revenue entry that booked it, their sum. The payment of a payable
// remainder (kind 4) gives neither.
QString controle7Ordem(const Periodo &p, int ano) {
    return retencoesPagas(p, QStringLiteral("'CONS' || %1 || LPAD(RT.CODRETPAGO, 8, '0')").arg(yy(QStringLiteral("OP.DATAE"))),
                          QStringLiteral("RT.VALOR")) +
           QStringLiteral(" AND NOT ") + pagaComoResto(ano);
}
QString controle8Ordem(const Periodo &p, int ano) {
    return retencoesPagas(p, QStringLiteral("'CONS' || %1 || LPAD(RT.CODRETPAGO, 8, '0')").arg(yy(QStringLiteral("OP.DATAE"))),
                          QStringLiteral("(SELECT SUM(R.VAREC) FROM RECEIT R WHERE R.NLANC = RT.RECEIT)")) +
           QStringLiteral(" AND NOT ") + pagaComoResto(ano);
}

// The last `largura` digits of a whole number, zeros before; none stands for 0.
QString digitos(const QString &coluna, int largura) {
    return QStringLiteral("LPAD(MOD(COALESCE(%1, 0), %2), %3, '0')")
        .arg(coluna, QStringLiteral("1") + QString(largura, u'0'), QString::number(largura));
}

// The retention query (option 2 on): records 7, one per withholding of the group's commitments
// booked in the period, its amount, under the consignment id of that query: "CONS", the two digits
// of the year of the withheld liquidation's sub-entry (2018: of the paying commitment), the withheld
// commitment's key in eight digits, the paying allocation in four and the liquidation in three.
QString retencoesDoPeriodo(const Periodo &p, int ano, const QString &valor, const QString &juntas = {}) {
    return QStringLiteral(
               "SELECT 'CONS' || COALESCE(%3, '00') || %4 || %5 || %6, %7 FROM DESSUB_RETENCAO RT "
               "JOIN RECEIT R ON R.NLANC = RT.RECEIT "
               "AND R.PK_RECEIT = (SELECT MIN(R2.PK_RECEIT) FROM RECEIT R2 WHERE R2.NLANC = RT.RECEIT) "
               "JOIN DESPES O ON O.PKEMP = R.PKEMP JOIN DESDIS F ON F.FICHA = O.FICHA "
               "JOIN DESPES P ON P.PKEMP = RT.PKEMP "
               "LEFT JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB %8"
               "WHERE F.EMPRESA IN %1 AND %2 AND RT.VALOR <> 0 "
               "AND EXISTS (SELECT 1 FROM DESDIS G WHERE G.FICHA = P.FICHA)")
        .arg(QLatin1String(kGrupo), p.em(QStringLiteral("R.DTLAN")),
             yy(ano == 2018 ? QStringLiteral("P.DATAE") : QStringLiteral("S.DATAE")), digitos(QStringLiteral("R.PKEMP"), 8),
             digitos(QStringLiteral("P.FICHA"), 4), digitos(QStringLiteral("R.NUMSUB"), 3), valor, juntas);
}
QString controle7Retencoes(const Periodo &p, int ano) {
    return retencoesDoPeriodo(p, ano, QStringLiteral("RT.VALOR"));
}
// Its records 8: one per row of the withholding's revenue entry, each creditor's share.
QString controle8Retencoes(const Periodo &p, int ano) {
    return retencoesDoPeriodo(p, ano, QStringLiteral("R3.VAREC"), QStringLiteral("JOIN RECEIT R3 ON R3.NLANC = RT.RECEIT "));
}

// The liquidation reversals of the group's commitments (record 17): one line per reversal, its
// amount. A reversal without date is reported in the period of the liquidation it reverses; with
// neither its own date nor a dated liquidation, in every period.
QString estornosDeLiquidacao(const Periodo &p, const QString &colunas) {
    return QStringLiteral(
               "SELECT %1 FROM VIEWLIQ_ESTORNO E LEFT JOIN VIEWLIQ L ON L.PKEMP = E.PKEMP AND L.NUMSUB = E.NUMSUB "
               "JOIN DESPES D ON D.PKEMP = E.PKEMP JOIN DESDIS X ON X.FICHA = D.FICHA WHERE X.EMPRESA IN %2 "
               "AND (%3 OR (E.DATAE IS NULL AND (%4 OR L.DATAE IS NULL)))")
        .arg(colunas, QLatin1String(kGrupo), p.em(QStringLiteral("E.DATAE")), p.em(QStringLiteral("L.DATAE")));
}
QString controle17(const Periodo &p) {
    return estornosDeLiquidacao(p, QStringLiteral("'TOTAL', E.VALOR"));
}

// The reversals of the period of the group's extra-budget orders (records 20 to 22): by their own
// date, or stored without one by the order's payment date, with neither in every period.
QString ordemExtraDoGrupo() {
    return QStringLiteral("EXISTS (SELECT 1 FROM VIEWVAPAG VP JOIN DESPES D ON D.PKEMP = VP.PKEMP JOIN "
                          "DESDIS X ON X.FICHA = D.FICHA WHERE VP.ORDPG = E.ORDPG AND X.EMPRESA IN %1)")
        .arg(QLatin1String(kGrupo));
}
QString estornoDoPeriodo(const Periodo &p) {
    return QStringLiteral("(%1 OR (E.DATAE IS NULL AND (%2 OR OP.DTPAG IS NULL)))")
        .arg(p.em(QStringLiteral("E.DATAE")), p.em(QStringLiteral("OP.DTPAG")));
}

// Record 20: each reversal of an extra-budget order of the group that names the payment request it
// reverses, the order paying no withholding (whose reversal is of a consignment), once.
QString estornosDeSolicitacao(const Periodo &p, const QString &colunas) {
    return QStringLiteral(
               "SELECT %1 FROM ORDPAG_ESTORNO E JOIN ORDPAG OP ON OP.ORDPG = E.ORDPG WHERE E.SOLICITACAO IS NOT NULL "
               "AND %2 AND %3 AND NOT EXISTS (SELECT 1 FROM SUBORD S JOIN DESSUB_RETENCAO RT ON RT.PKEMP = S.PKEMP AND "
               "RT.NUMSUB = S.NUMSUB WHERE S.ORDPG = E.ORDPG AND RT.CODRETPAGO IS NOT NULL)")
        .arg(colunas, estornoDoPeriodo(p), ordemExtraDoGrupo());
}
QString controle20(const Periodo &p) {
    return estornosDeSolicitacao(
        p, QStringLiteral("'SOLPAG' || %1 || RIGHT('00000000' || E.SOLICITACAO, 8), 0").arg(yy(QStringLiteral("OP.DATAE"))));
}

// Records 23 and 24: each reversal of a budget revenue entry of the group in the period, under the
// entry's id (its first row's date; 2018 writes a reversal of no entry under "ARREC" and eight
// zeros), its amount; in full (23) when it equals the entry's, else an annulment (24).
QString estornosDeReceita(const Periodo &p, const QString &comparacao) {
    return QStringLiteral(
               "SELECT COALESCE('ARREC' || (SELECT %1 FROM RECEIT O WHERE O.PK_RECEIT = (SELECT MIN(O2.PK_RECEIT) FROM "
               "RECEIT O2 WHERE O2.NLANC = E.NLANC_ORIGEM)) || LPAD(E.NLANC_ORIGEM, 8, '0'), 'ARREC00000000'), E.VALOR "
               "FROM RECEIT_ESTORNO E JOIN RECDIS D ON D.FICHA = E.FICHA WHERE D.EMPRESA IN %2 AND %3 AND "
               "COALESCE((SELECT SUM(COALESCE(X.VAREC_TCE, X.VAREC)) FROM RECEIT X WHERE X.NLANC = E.NLANC_ORIGEM), -1) %4 E.VALOR")
        .arg(yy(QStringLiteral("O.DTLAN")), QLatin1String(kGrupo), p.em(QStringLiteral("E.DTLAN")), comparacao);
}
// Record 25: each restitution of a revenue entry of the group in the period, its amount.
QString controle25(const Periodo &p) {
    return QStringLiteral(
               "SELECT 'ARREC' || %1 || LPAD(O.NLANC, 8, '0'), R.VALOR FROM RECEIT_RESTITUICAO R JOIN RECEIT O ON "
               "O.NLANC = R.NLANC AND O.PK_RECEIT = (SELECT MIN(O2.PK_RECEIT) FROM RECEIT O2 WHERE O2.NLANC = R.NLANC) "
               "JOIN RECDIS D ON D.FICHA = O.FICHA WHERE D.EMPRESA IN %2 AND %3")
        .arg(yy(QStringLiteral("O.DTLAN")), QLatin1String(kGrupo), p.em(QStringLiteral("R.DTLAN")));
}

// Record 11 part B's unit, one per order's account detail of an extra-budget commitment: the court
// code of the commitment's earlier unit (CODLO_ANT, read without the blanks around it) or, with none
// that has a code, of its allocation's unit. `faltando`: the rest of a selection of the payments
// whose unit has neither; else of each payment's id with the codes its line may carry.
QString unidadesParteB(const Periodo &p, bool faltando) {
    const QString comCodigo = QStringLiteral("EXISTS (SELECT 1 FROM TABUNIDADE U2 WHERE U2.CODLO = %1 AND U2.CODAUDESP IS NOT NULL)");
    const QString anterior = comCodigo.arg(QStringLiteral("TRIM(P.CODLO_ANT)"));
    const QString pagos = QStringLiteral(
        "FROM ORDPAG OP JOIN CHEQORD C ON C.ORDPG = OP.ORDPG JOIN VIEWVAPAG V ON V.ORDPG = OP.ORDPG JOIN DESPES P ON "
        "P.PKEMP = V.PKEMP JOIN DESDIS F ON F.FICHA = P.FICHA JOIN SUBORD S ON S.PKEMP = V.PKEMP AND S.NUMSUB = V.NUMSUB "
        "AND S.COMP = 'S' ")
                              .append(faltando ? QString()
                                               : QStringLiteral("JOIN TABUNIDADE U ON U.CODAUDESP IS NOT NULL AND (U.CODLO = "
                                                                "TRIM(P.CODLO_ANT) OR (U.CODLO = F.CODLO AND NOT %1)) ")
                                                     .arg(anterior))
                              .append(QStringLiteral("WHERE COALESCE(C.CHEQN, '') <> 'DESCON' AND (C.VALOR > 0 OR C.VALOR IS "
                                                     "NULL) AND F.EMPRESA IN %1 AND %2 AND P.FICHA BETWEEN 8000 AND 8999")
                                          .arg(QLatin1String(kGrupo), p.em(QStringLiteral("V.DTPAG"))));
    if (faltando)
        return pagos + QStringLiteral(" AND NOT %1 AND NOT %2").arg(anterior, comCodigo.arg(QStringLiteral("F.CODLO")));
    return QStringLiteral("SELECT DISTINCT %1, U.CODAUDESP ").arg(idExtra(QStringLiteral("C.CONTAD"))) + pagos;
}

// Record 11 part C's unit, read from the order's court code (CODIGO_VESKO): "LQ", the year's two
// digits, the commitment's key in five digits: the unit of that commitment's allocation; "NE", the
// year's two digits and the commitment's number in eight: the unit whose power, organ and unit are
// the three pairs of that commitment's earlier unit code; any other code, or none: the entity's.
// Digits missing or not digits name no unit. Each payment's id with the codes its line may carry; a
// payment whose code names none adds the words its log row names it with to `faltantes`.
QMap<QString, QStringList> unidadesParteC(vesko::test::TestDatabase &db, const Periodo &p, QStringList &faltantes) {
    const QString ordens = QStringLiteral(
        "SELECT DISTINCT %1, COALESCE(OP.CODIGO_VESKO, ''), F.EMPRESA FROM ORDPAG OP JOIN VIEWVAPAG V ON V.ORDPG = OP.ORDPG "
        "JOIN DESPES P ON P.PKEMP = V.PKEMP JOIN DESDIS F ON F.FICHA = P.FICHA JOIN SUBORD S ON S.PKEMP = V.PKEMP AND "
        "S.NUMSUB = V.NUMSUB AND S.COMP = 'S' WHERE F.EMPRESA IN %2 AND %3 AND (F.BALCO_TCE STARTING WITH '1138108' OR "
        "F.BALCO_TCE STARTING WITH '1138109') AND EXISTS (SELECT 1 FROM CHEQORD C WHERE C.ORDPG = OP.ORDPG AND "
        "COALESCE(C.CHEQN, '') <> 'DESCON')")
                                .arg(idExtra(QStringLiteral("F.FICHA")), QLatin1String(kGrupo), p.em(QStringLiteral("V.DTPAG")));
    auto numero = [](const QString &codigo, int de, int n) -> QString {
        const QString t = codigo.mid(de - 1, n);
        for (QChar ch : t)
            if (!ch.isDigit())
                return {};
        return t.size() == n ? QString::number(t.toLongLong()) : QString();
    };
    QMap<QString, QStringList> unidades;
    for (const QString &r : db.rows(ordens)) {
        const QStringList c = r.split(u'|');
        const QString id = c.value(0), codigo = c.value(1), entidade = c.value(2);
        QStringList codigos;
        QString nome;
        if (codigo.startsWith(QLatin1String("LQ"))) {
            nome = QStringLiteral("Unidade orçamentária da liquidação do código da ordem");
            const QString pkemp = numero(codigo, 5, 5);
            if (!pkemp.isEmpty())
                codigos = db.rows(QStringLiteral("SELECT U.CODAUDESP FROM DESPES D JOIN DESDIS X ON X.FICHA = D.FICHA JOIN "
                                                 "TABUNIDADE U ON U.CODLO = X.CODLO WHERE D.PKEMP = %1 AND U.CODAUDESP IS "
                                                 "NOT NULL")
                                      .arg(pkemp));
        } else if (codigo.startsWith(QLatin1String("NE"))) {
            nome = QStringLiteral("Unidade orçamentária anterior do empenho do código da ordem");
            const QString yy = numero(codigo, 3, 2), nempg = numero(codigo, 5, 8);
            if (!yy.isEmpty() && !nempg.isEmpty())
                codigos = db.rows(QStringLiteral(
                                      "SELECT U.CODAUDESP FROM DESPES D JOIN DESDIS X ON X.FICHA = D.FICHA JOIN TABUNIDADE "
                                      "U ON U.PODER || U.ORGAO || U.UNIDADE = SUBSTRING(D.CODLO_ANT FROM 1 FOR 6) WHERE "
                                      "X.EMPRESA = %1 AND D.NEMPG = %2 AND MOD(EXTRACT(YEAR FROM D.DATAE), 100) = %3 AND "
                                      "U.CODAUDESP IS NOT NULL")
                                      .arg(entidade, nempg, yy));
        } else {
            nome = QStringLiteral("Código da Entidade TCE");
            codigos = db.rows(
                QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = %1 AND CODAUDESP IS NOT NULL").arg(entidade));
        }
        if (codigos.isEmpty())
            faltantes << nome;
        else
            unidades[id] << codigos;
    }
    return unidades;
}

// The values the records read that the ledger lacks, each by the words its log row names it with;
// in several statements (the engine takes at most 256 tables in one).
QStringList controleFaltantes(const Periodo &p, int ano, bool porOrdem) {
    const QString grupo = QLatin1String(kGrupo);
    QStringList q;
    q << QStringLiteral("SELECT 'Valor da transferência' FROM TRANSFERENCIA T JOIN DESCON D ON D.CONTA = T.CONTAORIGEM "
                        "WHERE D.EMPRESA IN %1 AND %2 AND T.VALOR IS NULL")
             .arg(grupo, p.em(QStringLiteral("T.DTLAN")))
      << QStringLiteral("SELECT 'Valor da transferência' FROM TRANSFENTIDADE T JOIN DESCON D ON D.CONTA = T.CONTAORIGEM "
                        "WHERE D.EMPRESA IN %1 AND %2 AND T.VALOR IS NULL")
             .arg(grupo, p.em(QStringLiteral("T.DTLAN")))
      << QStringLiteral("SELECT 'Valor da receita' FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.EXTRA = 'N' "
                        "AND D.EMPRESA IN %1 AND %2 AND R.VAREC IS NULL")
             .arg(grupo, p.em(QStringLiteral("R.DTLAN")))
      << QStringLiteral("SELECT 'Valor unitário do item do empenho' FROM DESPESITEM I JOIN DESPES E ON E.PKEMP = I.PKEMP "
                        "JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EMPRESA IN %1 AND %2 AND I.VLUNIT IS NULL")
             .arg(grupo, p.em(QStringLiteral("E.DATAE")));
    // The entities of the group without court code that have a revenue record (12 and its items,
    // a reversal 23 or 24, a restitution 25): their unit.
    const QString receitaDaEntidade = QStringLiteral(
        "EXISTS (SELECT 1 FROM RECEIT R1 JOIN RECDIS D ON D.FICHA = R1.FICHA WHERE D.EMPRESA = T.EMPRESA AND "
        "D.EXTRA = 'N' AND R1.TRANSFENTIDADE IS NULL AND EXTRACT(YEAR FROM R1.DTREC) = %1 AND (R1.VAREC > 0 OR "
        "(R1.VAREC < 0 AND R1.FICHADEDUZ IS NOT NULL) OR R1.VAREC IS NULL) AND NOT EXISTS (SELECT 1 FROM DESCSUB X "
        "WHERE X.PKEMP = R1.PKEMP) AND %2)")
                                          .arg(QString::number(ano), p.em(QStringLiteral("R1.DTLAN")));
    const QString estornoDaEntidade = QStringLiteral("EXISTS (SELECT 1 FROM RECEIT_ESTORNO E JOIN RECDIS D ON D.FICHA = "
                                                     "E.FICHA WHERE D.EMPRESA = T.EMPRESA AND %1)")
                                          .arg(p.em(QStringLiteral("E.DTLAN")));
    const QString restituicaoDaEntidade =
        QStringLiteral("EXISTS (SELECT 1 FROM RECEIT_RESTITUICAO X JOIN RECEIT O ON O.NLANC = X.NLANC JOIN RECDIS D ON "
                       "D.FICHA = O.FICHA WHERE D.EMPRESA = T.EMPRESA AND %1)")
            .arg(p.em(QStringLiteral("X.DTLAN")));
    // And the transfers (record 14): between accounts under the origin account's entity, between
    // entities (from 2019) under the run's entity (the group's code read as an entity).
    const QString transferenciaDaEntidade = QStringLiteral(
        "EXISTS (SELECT 1 FROM TRANSFERENCIA X JOIN DESCON D ON D.CONTA = X.CONTAORIGEM WHERE D.EMPRESA = T.EMPRESA "
        "AND %1)")
                                                .arg(p.em(QStringLiteral("X.DTLAN")));
    const QString transferenciaEntreEntidades = QStringLiteral(
        " OR (T.EMPRESA = 1 AND EXISTS (SELECT 1 FROM TRANSFENTIDADE X JOIN DESCON D ON D.CONTA = X.CONTAORIGEM WHERE "
        "D.EMPRESA IN %1 AND %2))")
                                                    .arg(grupo, p.em(QStringLiteral("X.DTLAN")));
    q << QStringLiteral("SELECT 'Código da Entidade TCE' FROM TABEMPRESA T WHERE T.EMPRESA IN %1 AND T.CODAUDESP IS NULL "
                        "AND (%2 OR %3 OR %4%5)")
             .arg(grupo, receitaDaEntidade, estornoDaEntidade, transferenciaDaEntidade,
                  ano == 2018 ? QString() : QStringLiteral(" OR ") + restituicaoDaEntidade + transferenciaEntreEntidades);
    // The revenue reversals (records 23, 24): their amount, and from 2019 the entry they reverse;
    // the restitutions (25): their amount.
    // A reversal or restitution without date belongs to the period of the entry (its first row), and
    // with neither date, or of no entry, to every period.
    const QString dataEntrada = QStringLiteral(
        "(SELECT O.DTLAN FROM RECEIT O WHERE O.PK_RECEIT = (SELECT MIN(O2.PK_RECEIT) FROM RECEIT O2 WHERE O2.NLANC = %1))");
    const QString origemEstorno =
        ano == 2018 ? QStringLiteral("COALESCE(%1, %2)").arg(dataEntrada.arg(QStringLiteral("E.NLANC_ORIGEM")),
                                                              dataEntrada.arg(QStringLiteral("E.NLANC_ORIGEM2")))
                    : dataEntrada.arg(QStringLiteral("E.NLANC_ORIGEM"));
    const QString estornosReceita =
        QStringLiteral("FROM RECEIT_ESTORNO E JOIN RECDIS D ON D.FICHA = E.FICHA WHERE D.EMPRESA IN %1 AND (%2 OR (E.DTLAN "
                       "IS NULL AND (%3 OR %4 IS NULL))) ")
            .arg(grupo, p.em(QStringLiteral("E.DTLAN")), p.em(origemEstorno), origemEstorno);
    q << QStringLiteral("SELECT 'Valor do estorno da receita' %1 AND E.VALOR IS NULL").arg(estornosReceita)
      << QStringLiteral("SELECT 'Data do estorno da receita' %1 AND E.DTLAN IS NULL").arg(estornosReceita);
    const QString restituicoes =
        QStringLiteral("FROM RECEIT_RESTITUICAO R WHERE (%1 OR (R.DTLAN IS NULL AND (%2 OR %3 IS NULL))) AND EXISTS "
                       "(SELECT 1 FROM RECEIT O JOIN RECDIS D ON D.FICHA = O.FICHA WHERE O.NLANC = R.NLANC AND D.EMPRESA IN %4)")
            .arg(p.em(QStringLiteral("R.DTLAN")), p.em(dataEntrada.arg(QStringLiteral("R.NLANC"))),
                 dataEntrada.arg(QStringLiteral("R.NLANC")), grupo);
    if (ano != 2018)
        q << QStringLiteral("SELECT 'Lançamento de receita estornado' %1 AND NOT EXISTS (SELECT 1 FROM RECEIT O WHERE "
                            "O.NLANC = E.NLANC_ORIGEM)")
                 .arg(estornosReceita)
          << QStringLiteral("SELECT 'Valor da restituição da receita' %1 AND R.VALOR IS NULL").arg(restituicoes)
          << QStringLiteral("SELECT 'Data da restituição da receita' %1 AND R.DTLAN IS NULL").arg(restituicoes);
    // A restitution of an entry the database does not hold (record 25, from 2019): of no entity, in
    // its own period or, undated, in every period.
    if (ano != 2018)
        q << QStringLiteral("SELECT 'Lançamento da receita restituída' FROM RECEIT_RESTITUICAO X WHERE NOT EXISTS "
                            "(SELECT 1 FROM RECEIT O WHERE O.NLANC = X.NLANC) AND (%1 OR X.DTLAN IS NULL)")
                 .arg(p.em(QStringLiteral("X.DTLAN")));
    // The orders of the reversed payment requests (record 20): their date, the year of the id.
    q << estornosDeSolicitacao(p, QStringLiteral("'Data da ordem de pagamento'")) + QStringLiteral(" AND OP.DATAE IS NULL");
    // The commitments of record 1 whose budget line has no unit, or that have no creditor.
    const QString empenhos = QStringLiteral(
        "FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA JOIN TABEMPRESA T ON T.EMPRESA = F.EMPRESA "
        "WHERE F.EMPRESA IN %1 AND %2 AND F.EXTRA = 'N' AND (E.VADEM > 0 OR E.VADEM IS NULL) "
        "AND COALESCE(E.REFORCO, 'N') <> 'S'")
                                 .arg(grupo, p.em(QStringLiteral("E.DATAE")));
    q << QStringLiteral("SELECT 'Unidade orçamentária da dotação' %1 AND NOT EXISTS (SELECT 1 FROM TABUNIDADE U "
                        "WHERE U.CODLO = F.CODLO)")
             .arg(empenhos)
      << QStringLiteral("SELECT 'Credor do empenho' %1 AND NOT EXISTS (SELECT 1 FROM DESFOR D WHERE D.CODIF = E.CODIF)")
             .arg(empenhos);
    // The liquidations of record 5 of commitments carried over whose unit is missing.
    q << QStringLiteral("SELECT 'Unidade orçamentária do empenho inscrito' FROM VIEWLIQ L JOIN DESPES E ON E.PKEMP = L.PKEMP "
                        "JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EMPRESA IN %1 AND %2 AND F.EXTRA = 'S' "
                        "AND F.RPROC = 'N' AND (L.VADEM > 0 OR L.VADEM IS NULL) AND NOT EXISTS (SELECT 1 FROM "
                        "TABUNIDADE U WHERE U.CODLO = E.CODLO_ANT)")
             .arg(grupo, p.em(QStringLiteral("L.DATAE")));
    // The reinforcements and annulments (records 3 and 4) of commitments whose budget line has no unit.
    q << QStringLiteral("SELECT 'Unidade orçamentária da dotação' FROM DESPES A JOIN DESPES O ON O.PKEMP = A.PKEMPA "
                        "JOIN DESDIS F ON F.FICHA = O.FICHA WHERE F.EMPRESA IN %1 AND %2 AND (A.REFORCO = 'S' "
                        "OR A.VADEM < 0) AND NOT EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = F.CODLO)")
             .arg(grupo, p.em(QStringLiteral("A.DATAE")));
    // The orders of record 10: their amount and number.
    const QString ordens10 = QString(controle10(p)).replace(QStringLiteral(" AND OP.VALOR > 0"), QString());
    q << QStringLiteral("SELECT 'Valor do pagamento' FROM (%1) X WHERE X.VALOR IS NULL").arg(ordens10)
      << QStringLiteral("SELECT 'Número sequencial da ordem de pagamento' FROM ORDPAG OP WHERE OP.ORDPGSEQ IS NULL AND "
                        "OP.ORDPG IN (SELECT S.ORDPG FROM SUBORD S JOIN DESSUB D ON D.PKEMP = S.PKEMP AND "
                        "D.NUMSUB = S.NUMSUB AND D.NUMLIQ IS NOT NULL JOIN DESPES E ON E.PKEMP = S.PKEMP JOIN DESDIS F "
                        "ON F.FICHA = E.FICHA WHERE F.EMPRESA IN %1) AND %2")
             .arg(grupo, p.em(QStringLiteral("OP.DTPAG")));
    // The orders of record 10 whose cheque (the first that is no discount) has no account or no
    // account detail, or that pay a commitment whose budget line has no unit or that has no creditor.
    const QString ordens =
        QString(ordens10).replace(QStringLiteral("AS VALOR FROM ORDPAG OP"), QStringLiteral("AS VALOR, OP.ORDPG FROM ORDPAG OP"));
    const QString cheque = QStringLiteral(
        "FROM (%1) X JOIN CHEQORD C ON C.ORDPG = X.ORDPG AND C.PK_CHEQORD = (SELECT MIN(C2.PK_CHEQORD) FROM CHEQORD C2 "
        "WHERE C2.ORDPG = X.ORDPG AND COALESCE(C2.CHEQN, '') <> 'DESCON') WHERE NOT EXISTS ")
                               .arg(ordens);
    q << QStringLiteral("SELECT 'Conta bancária do pagamento' %1 (SELECT 1 FROM DESCON D WHERE D.CONTA = C.CONTA)").arg(cheque)
      << QStringLiteral("SELECT 'Detalhe da conta bancária do pagamento' %1 (SELECT 1 FROM DESCON_DETALHE D "
                        "WHERE D.CONTA = C.CONTA AND D.CONTAD = C.CONTAD)")
             .arg(cheque);
    const QString pagos = QStringLiteral(
        "FROM (%1) X JOIN SUBORD S ON S.ORDPG = X.ORDPG JOIN DESSUB D ON D.PKEMP = S.PKEMP AND D.NUMSUB = S.NUMSUB "
        "JOIN VIEWLIQ L ON L.PKEMP = D.PKEMP AND L.NUMSUB = D.NUMLIQ JOIN DESPES E ON E.PKEMP = L.PKEMP "
        "JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EMPRESA IN %2 AND NOT EXISTS ")
                              .arg(ordens, grupo);
    q << QStringLiteral("SELECT 'Unidade orçamentária da dotação' %1 (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = F.CODLO)")
             .arg(pagos)
      << QStringLiteral("SELECT 'Credor do empenho' %1 (SELECT 1 FROM DESFOR R WHERE R.CODIF = E.CODIF)").arg(pagos);
    // The withholdings paid on and their first order (record 11 part A, and records 7 and 8).
    const QString pagas = retencoesPagas(p, QStringLiteral("RT.VALOR AS V, OP.ORDPGSEQ AS S, OP.DATAE AS D, RT.RECEIT AS R"),
                                         QStringLiteral("1 AS X"))
                              .replace(QStringLiteral("AND RT.VALOR > 0"), QStringLiteral("AND (RT.VALOR > 0 OR RT.VALOR IS NULL)"));
    q << QStringLiteral("SELECT 'Valor da retenção' FROM (%1) X WHERE X.V IS NULL").arg(pagas)
      << QStringLiteral("SELECT 'Número sequencial da ordem de pagamento' FROM (%1) X WHERE X.S IS NULL").arg(pagas)
      << QStringLiteral("SELECT 'Data da ordem de pagamento' FROM (%1) X WHERE X.D IS NULL").arg(pagas);
    // Records 7 and 8 of the payment orders (option 2 off): a withholding paid on without the
    // revenue entry that booked it.
    if (porOrdem)
        q << QStringLiteral("SELECT 'Lançamento de receita da retenção' FROM (%1) X WHERE NOT EXISTS (SELECT 1 "
                            "FROM RECEIT R WHERE R.NLANC = X.R)")
                 .arg(pagas);
    // The liquidation reversals (record 17): amount, date, the liquidation reversed, the budget
    // line's unit, and reversals that together take back more than was liquidated.
    const QString estornos = estornosDeLiquidacao(p, QStringLiteral("E.VALOR, E.DATAE, E.NUMSUB, L.DATAE AS DTLIQ, "
                                                                    "X.CODLO, E.PKEMP, L.VADEM"));
    q << QStringLiteral("SELECT 'Valor do estorno da liquidação' FROM (%1) X WHERE X.VALOR IS NULL").arg(estornos)
      << QStringLiteral("SELECT 'Data do estorno da liquidação' FROM (%1) X WHERE X.DATAE IS NULL").arg(estornos)
      << QStringLiteral("SELECT 'Número da liquidação' FROM (%1) X WHERE X.NUMSUB IS NULL").arg(estornos)
      << QStringLiteral("SELECT 'Data da liquidação' FROM (%1) X WHERE X.DTLIQ IS NULL").arg(estornos)
      << QStringLiteral("SELECT 'Unidade orçamentária da dotação' FROM (%1) X WHERE NOT EXISTS (SELECT 1 FROM "
                        "TABUNIDADE U WHERE U.CODLO = X.CODLO)")
             .arg(estornos)
      << QStringLiteral("SELECT 'Estornos da liquidação' FROM (%1) X WHERE (SELECT SUM(E2.VALOR) FROM VIEWLIQ_ESTORNO "
                        "E2 WHERE E2.PKEMP = X.PKEMP AND E2.NUMSUB = X.NUMSUB) > X.VADEM")
             .arg(estornos);
    // The accounts of the transfers (record 14): the destination's account and detail in every
    // year, the origin's detail from 2019 on (the 2018 line may leave the origin blank).
    for (const char *tabela : {"TRANSFERENCIA", "TRANSFENTIDADE"}) {
        const QString transf = QStringLiteral("FROM %1 T JOIN DESCON D ON D.CONTA = T.CONTAORIGEM WHERE D.EMPRESA IN %2 "
                                              "AND %3 AND NOT EXISTS ")
                                   .arg(QLatin1String(tabela), grupo, p.em(QStringLiteral("T.DTLAN")));
        q << QStringLiteral("SELECT 'Conta bancária de destino da transferência' %1 (SELECT 1 FROM DESCON C "
                            "WHERE C.CONTA = T.CONTADESTINO)")
                 .arg(transf)
          << QStringLiteral("SELECT 'Detalhe da conta bancária de destino da transferência' %1 (SELECT 1 FROM "
                            "DESCON_DETALHE C WHERE C.CONTA = T.CONTADESTINO AND C.CONTAD = T.CONTADDESTINO)")
                 .arg(transf);
        if (ano != 2018)
            q << QStringLiteral("SELECT 'Detalhe da conta bancária de origem da transferência' %1 (SELECT 1 FROM "
                                "DESCON_DETALHE C WHERE C.CONTA = T.CONTAORIGEM AND C.CONTAD = T.CONTADORIGEM)")
                     .arg(transf);
    }
    // The accounts of the budget revenue entries (record 12), read from each entry's first row.
    const QString receita = QStringLiteral(
        "R1.TRANSFENTIDADE IS NULL AND EXTRACT(YEAR FROM R1.DTREC) = %1 AND (R1.VAREC > 0 OR (R1.VAREC < 0 AND "
        "R1.FICHADEDUZ IS NOT NULL) OR R1.VAREC IS NULL) AND NOT EXISTS (SELECT 1 FROM DESCSUB X WHERE X.PKEMP = R1.PKEMP) "
        "AND %2 AND EXISTS (SELECT 1 FROM RECDIS D WHERE D.FICHA = R1.FICHA AND D.EXTRA = 'N' AND D.EMPRESA IN %3)")
                                .arg(QString::number(ano), p.em(QStringLiteral("R1.DTLAN")), grupo);
    const QString primeiras =
        QStringLiteral("FROM RECEIT R WHERE R.PK_RECEIT IN (SELECT MIN(R1.PK_RECEIT) FROM RECEIT R1 WHERE %1 "
                       "GROUP BY R1.NLANC) AND NOT EXISTS ")
            .arg(receita);
    q << QStringLiteral("SELECT 'Conta bancária da receita' %1 (SELECT 1 FROM DESCON C WHERE C.CONTA = R.CONTA)")
             .arg(primeiras)
      << QStringLiteral("SELECT 'Detalhe da conta bancária da receita' %1 (SELECT 1 FROM DESCON_DETALHE C WHERE "
                        "C.CONTA = R.CONTA AND C.CONTAD = R.CONTAD)")
             .arg(primeiras);
    if (ano != 2018) {
        // The cheques of the orders of the extra-budget allocations (record 11 part B, one line per
        // account detail): their account and its detail.
        const QString cheques = QStringLiteral(
            "FROM CHEQORD C WHERE COALESCE(C.CHEQN, '') <> 'DESCON' AND (C.VALOR > 0 OR C.VALOR IS NULL) AND EXISTS "
            "(SELECT 1 FROM VIEWVAPAG V JOIN DESPES P ON P.PKEMP = V.PKEMP JOIN DESDIS F ON F.FICHA = P.FICHA JOIN SUBORD S "
            "ON S.PKEMP = V.PKEMP AND S.NUMSUB = V.NUMSUB AND S.COMP = 'S' WHERE V.ORDPG = C.ORDPG AND F.EMPRESA IN %1 "
            "AND %2 AND P.FICHA BETWEEN 8000 AND 8999) AND NOT EXISTS ")
                                    .arg(grupo, p.em(QStringLiteral("V.DTPAG")));
        q << QStringLiteral("SELECT 'Conta bancária do pagamento' %1 (SELECT 1 FROM DESCON D WHERE D.CONTA = C.CONTA)")
                 .arg(cheques)
          << QStringLiteral("SELECT 'Detalhe da conta bancária do pagamento' %1 (SELECT 1 FROM DESCON_DETALHE D "
                            "WHERE D.CONTA = C.CONTA AND D.CONTAD = C.CONTAD)")
                 .arg(cheques);
        // The orders of the extra-budget allocations (record 11 part B): their cheques, number and date.
        const QString extra = QStringLiteral(
            "FROM ORDPAG OP WHERE EXISTS (SELECT 1 FROM VIEWVAPAG V JOIN DESPES P ON P.PKEMP = V.PKEMP "
            "JOIN DESDIS F ON F.FICHA = P.FICHA WHERE V.ORDPG = OP.ORDPG AND F.EMPRESA IN %1 AND %2 "
            "AND P.FICHA BETWEEN 8000 AND 8999)")
                                  .arg(grupo, p.em(QStringLiteral("V.DTPAG")));
        q << QStringLiteral("SELECT 'Valor do pagamento extra' %1 AND EXISTS (SELECT 1 FROM CHEQORD C WHERE "
                            "C.ORDPG = OP.ORDPG AND C.VALOR IS NULL)")
                 .arg(extra)
          << QStringLiteral("SELECT 'Número sequencial da ordem de pagamento' %1 AND OP.ORDPGSEQ IS NULL").arg(extra)
          << QStringLiteral("SELECT 'Data da ordem de pagamento' %1 AND OP.DATAE IS NULL").arg(extra);
    }
    if (ano != 2018)
        q << QStringLiteral("SELECT 'Unidade orçamentária do empenho extraorçamentário' %1").arg(unidadesParteB(p, true));
    // The items of the budget revenue entries (record 13, one per row of an entry): the nature,
    // and the creditor an entry names with what its kind sends.
    const QString itens = QStringLiteral(
        "FROM RECEIT R2 JOIN RECDIS D2 ON D2.FICHA = R2.FICHA WHERE R2.NLANC IN (SELECT R1.NLANC FROM RECEIT R1 WHERE %1)")
                              .arg(receita);
    // The nature is the court's code of the allocation's revenue code (its first register row).
    q << QStringLiteral("SELECT 'Código da receita da ficha' %1 AND TRIM(COALESCE((SELECT FIRST 1 T.COD_TCE FROM RECTAB T "
                        "WHERE T.CODRE = D2.CODRE ORDER BY T.PK_RECTAB), '')) = ''")
             .arg(itens)
      << QStringLiteral("SELECT 'Credor da receita' %1 AND R2.CODIF IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DESFOR F "
                        "WHERE F.CODIF = R2.CODIF)")
             .arg(itens)
      << QStringLiteral("SELECT 'Documento do credor da receita' %1 AND EXISTS (SELECT 1 FROM DESFOR F WHERE F.CODIF = "
                        "R2.CODIF AND COALESCE(F.CODTIP, '') NOT IN ('10', '11') AND NOT (COALESCE(F.INSMF, '') "
                        "SIMILAR TO '%[0-9]%'))")
             .arg(itens)
      << QStringLiteral("SELECT 'Código do credor extraordinário da receita' %1 AND EXISTS (SELECT 1 FROM DESFOR F WHERE "
                        "F.CODIF = R2.CODIF AND F.CODTIP = '10' AND TRIM(COALESCE(F.CODIGO_SAE, '')) = '')")
             .arg(itens)
      << QStringLiteral("SELECT 'Código SAE do município da entidade' %1 AND EXISTS (SELECT 1 FROM DESFOR F WHERE "
                        "F.CODIF = R2.CODIF AND F.CODTIP = '11') AND (SELECT T.COD_SAE_MUN FROM TABEMPRESA T WHERE "
                        "T.EMPRESA = D2.EMPRESA) IS NULL")
             .arg(itens);
    // Record 11 part A: the withheld commitment's unit, by the kind of its line: the earlier unit of
    // one carried over, the unit of a budget line, else the unit of the withholding's balance of an
    // earlier year when it has a commitment (none else).
    const QString origens =
        QStringLiteral("FROM (%1) X LEFT JOIN RECEIT RC ON RC.NLANC = X.R LEFT JOIN DESPES DO ON DO.PKEMP = RC.PKEMP "
                       "LEFT JOIN DESDIS DIO ON DIO.FICHA = DO.FICHA ")
            .arg(QString(pagas).replace(QStringLiteral("RT.RECEIT AS R"), QStringLiteral("RT.RECEIT AS R, RT.CODRETENCAO AS C")));
    const QString semUnidade = QStringLiteral("NOT EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = %1 AND "
                                              "U.CODAUDESP IS NOT NULL)");
    q << QStringLiteral("SELECT 'Unidade orçamentária anterior do empenho retido' %1 WHERE DIO.RPROC IN ('S', 'N') AND %2")
             .arg(origens, semUnidade.arg(QStringLiteral("DO.CODLO_ANT")))
      << QStringLiteral("SELECT 'Unidade orçamentária da dotação do empenho retido' %1 WHERE COALESCE(DIO.RPROC, '') NOT IN "
                        "('S', 'N') AND DIO.EXTRA = 'N' AND %2")
             .arg(origens, semUnidade.arg(QStringLiteral("DIO.CODLO")))
      << QStringLiteral("SELECT 'Unidade orçamentária do saldo da retenção' %1 JOIN DESPES_RETENCAO_SALDO SA ON "
                        "SA.CODRETENCAO = X.C WHERE COALESCE(DIO.RPROC, '') NOT IN ('S', 'N') AND COALESCE(DIO.EXTRA, '') "
                        "<> 'N' AND SA.NEMPG IS NOT NULL AND %2")
             .arg(origens, semUnidade.arg(QStringLiteral("SA.CODLO")));
    // The reversals of the period of the group's orders (records 18, 19 and 22): the unit of an
    // allocation the order paid; of an extra-budget order, its date and number (the id), and with
    // option 2 off each withholding it paid (record 21): the order's date and the withholding's code
    // (the id), the withheld commitment's unit. With option 2 on, the withholdings' reversals of the
    // consignment step: the withheld commitment's unit, the withheld liquidation's date.
    const QString ordemExtra = QStringLiteral("EXISTS (SELECT 1 FROM VIEWVAPAG VP JOIN DESPES D ON D.PKEMP = VP.PKEMP JOIN "
                                              "DESDIS X ON X.FICHA = D.FICHA WHERE VP.ORDPG = E.ORDPG AND X.EMPRESA IN %1)")
                                   .arg(grupo);
    const QString ordemOrcamentaria =
        QStringLiteral("EXISTS (SELECT 1 FROM SUBORD S JOIN DESSUB DS ON DS.PKEMP = S.PKEMP AND DS.NUMSUB = S.NUMSUB JOIN "
                       "DESPES D ON D.PKEMP = S.PKEMP JOIN DESDIS X ON X.FICHA = D.FICHA WHERE S.ORDPG = E.ORDPG AND "
                       "DS.NUMLIQ IS NOT NULL AND X.EMPRESA IN %1)")
            .arg(grupo);
    // A reversal without date is reported in the period of the order's payment; with neither date,
    // in every period.
    const QString estornoNoPeriodo = QStringLiteral("(%1 OR (E.DATAE IS NULL AND (%2 OR OP.DTPAG IS NULL)))")
                                         .arg(p.em(QStringLiteral("E.DATAE")), p.em(QStringLiteral("OP.DTPAG")));
    const QString estornosOrdem =
        QStringLiteral("FROM ORDPAG_ESTORNO E JOIN ORDPAG OP ON OP.ORDPG = E.ORDPG WHERE %1 ").arg(estornoNoPeriodo);
    q << QStringLiteral("SELECT 'Data do estorno do pagamento' %1 AND (%2 OR %3) AND E.DATAE IS NULL")
             .arg(estornosOrdem, ordemExtra, ordemOrcamentaria);
    q << QStringLiteral("SELECT 'Unidade orçamentária da dotação paga pela ordem' %1 AND (%2 OR %3) AND NOT EXISTS (SELECT 1 "
                        "FROM SUBORD S JOIN DESPES D ON D.PKEMP = S.PKEMP JOIN DESDIS X ON X.FICHA = D.FICHA JOIN TABUNIDADE U "
                        "ON U.CODLO = X.CODLO WHERE S.ORDPG = E.ORDPG AND U.CODAUDESP IS NOT NULL)")
             .arg(estornosOrdem, ordemExtra, ordemOrcamentaria)
      << QStringLiteral("SELECT 'Data ou número da ordem estornada' %1 AND %2 AND (OP.DATAE IS NULL OR OP.ORDPGSEQ IS NULL)")
             .arg(estornosOrdem, ordemExtra);
    const QString retidoSemUnidade = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM RECEIT RC JOIN DESPES DO ON DO.PKEMP = RC.PKEMP JOIN DESDIS DIO ON DIO.FICHA = DO.FICHA "
        "JOIN TABUNIDADE U ON U.CODLO = DIO.CODLO WHERE RC.NLANC = RT.RECEIT AND U.CODAUDESP IS NOT NULL)");
    if (porOrdem) {
        const QString retidas = QStringLiteral(
            "%1 AND %2 AND EXISTS (SELECT 1 FROM SUBORD S2 JOIN DESSUB_RETENCAO R2 ON R2.PKEMP = S2.PKEMP AND R2.NUMSUB = "
            "S2.NUMSUB WHERE S2.ORDPG = E.ORDPG AND R2.CODRETPAGO IS NOT NULL) AND EXISTS (SELECT 1 FROM SUBORD S JOIN "
            "DESSUB_RETENCAO RT ON RT.PKEMP = S.PKEMP AND RT.NUMSUB = S.NUMSUB WHERE S.ORDPG = E.ORDPG AND ")
                                    .arg(estornosOrdem, ordemExtra);
        q << QStringLiteral("SELECT 'Data da ordem de pagamento ou código da retenção' %1 (OP.DATAE IS NULL OR "
                            "RT.CODRETPAGO IS NULL))")
                 .arg(retidas)
          << QStringLiteral("SELECT 'Unidade orçamentária da dotação do empenho retido' %1 %2)").arg(retidas, retidoSemUnidade);
    } else {
        const QString retidas = QStringLiteral(
            "FROM ORDPAG_ESTORNO E JOIN ORDPAG OP ON OP.ORDPG = E.ORDPG JOIN SUBORD S ON S.ORDPG = E.ORDPG JOIN "
            "DESSUB_RETENCAO RT ON RT.PKEMP = S.PKEMP AND "
            "RT.NUMSUB = S.NUMSUB JOIN DESPES DP ON DP.PKEMP = RT.PKEMP JOIN RECEIT RC ON RC.NLANC = RT.RECEIT JOIN DESPES "
            "DO ON DO.PKEMP = RC.PKEMP JOIN DESDIS DIO ON DIO.FICHA = DO.FICHA WHERE DIO.EMPRESA IN %1 AND %2 ")
                                    .arg(grupo, estornoNoPeriodo);
        q << QStringLiteral("SELECT 'Unidade orçamentária da dotação do empenho retido' %1 AND %2")
                 .arg(retidas, semUnidade.arg(QStringLiteral("DIO.CODLO")))
          << QStringLiteral("SELECT 'Data da liquidação retida' %1 AND NOT EXISTS (SELECT 1 FROM DESSUB DS WHERE DS.PKEMP = "
                            "RC.PKEMP AND DS.NUMSUB = RC.NUMSUB AND DS.DATAE IS NOT NULL)")
                 .arg(retidas);
    }
    return q;
}

// The selections joined by UNION into as few statements as the engine takes: one statement reads at
// most 256 tables (each read follows a FROM or a JOIN).
QStringList emLotes(const QStringList &selecoes) {
    QStringList lotes;
    QStringList lote;
    int tabelas = 0;
    for (const QString &s : selecoes) {
        const int n = int(s.count(QStringLiteral("FROM ")) + s.count(QStringLiteral("JOIN ")));
        if (!lote.isEmpty() && tabelas + n > 240) {
            lotes << lote.join(QStringLiteral(" UNION "));
            lote.clear();
            tabelas = 0;
        }
        lote << s;
        tabelas += n;
    }
    if (!lote.isEmpty())
        lotes << lote.join(QStringLiteral(" UNION "));
    return lotes;
}

// What the log lists and the file still carries: each budget revenue item of an agreement's nature
// whose agreement has no court code (or is none) or whose instalment is missing, by the words of its
// log row, "|" and the item's revenue id.
QString controleAvisos(const Periodo &p, int ano) {
    const QString receita = QStringLiteral(
        "R1.TRANSFENTIDADE IS NULL AND EXTRACT(YEAR FROM R1.DTREC) = %1 AND (R1.VAREC > 0 OR (R1.VAREC < 0 AND "
        "R1.FICHADEDUZ IS NOT NULL) OR R1.VAREC IS NULL) AND NOT EXISTS (SELECT 1 FROM DESCSUB X WHERE X.PKEMP = R1.PKEMP) "
        "AND %2 AND EXISTS (SELECT 1 FROM RECDIS D WHERE D.FICHA = R1.FICHA AND D.EXTRA = 'N' AND D.EMPRESA IN %3)")
                                .arg(QString::number(ano), p.em(QStringLiteral("R1.DTLAN")), QLatin1String(kGrupo));
    const QString itens = QStringLiteral(
        "|| '|ARREC' || (SELECT %1 FROM RECEIT R0 WHERE R0.PK_RECEIT = (SELECT MIN(R3.PK_RECEIT) FROM RECEIT R3 WHERE "
        "R3.NLANC = R2.NLANC AND %4)) || LPAD(R2.NLANC, 8, '0') FROM RECEIT R2 JOIN RECDIS D2 ON D2.FICHA = R2.FICHA "
        "LEFT JOIN RECTAB RT ON RT.CODRE = D2.CODRE WHERE R2.NLANC IN (SELECT R1.NLANC FROM RECEIT R1 WHERE %2) AND "
        "SUBSTRING(REPLACE(COALESCE(NULLIF(TRIM(RT.COD_TCE), ''), D2.CODRE), '.', '') FROM 1 FOR 6) IN ('171810', "
        "'172810', '173810', '174810', '176810', '241810', '242810', '243810', '244810') AND %3")
                              .arg(yy(QStringLiteral("R0.DTLAN")), receita);
    QStringList q;
    q << QStringLiteral("SELECT 'não está definido código do convênio no SAE' %1")
             .arg(QString(itens).arg(QStringLiteral("NOT EXISTS (SELECT 1 FROM CADCONV C WHERE C.CONVENIO = R2.CONVENIO "
                                                    "AND TRIM(COALESCE(C.NUMCONV_PADRAOTCE, '')) <> '')"),
                                     QString(receita).replace(QStringLiteral("R1."), QStringLiteral("R3."))));
    if (ano != 2018)
        q << QStringLiteral("SELECT 'não está definido a parcela do convênio' %1")
                 .arg(QString(itens).arg(QStringLiteral("R2.PARC_CONVENIO IS NULL"),
                                         QString(receita).replace(QStringLiteral("R1."), QStringLiteral("R3."))));
    return q.join(QStringLiteral(" UNION "));
}

PorId total(const PorId &m) {
    PorId t;
    for (const Figura &f : m) {
        t[QStringLiteral("TOTAL")].linhas += f.linhas;
        t[QStringLiteral("TOTAL")].valor += f.valor;
    }
    return t;
}

// Each id once in the file, and the file's figures equal to the ledger's.
void confere(const QString &rotulo, const PorId &arquivo, const PorId &livro, bool unicos = true) {
    for (auto it = arquivo.cbegin(); it != arquivo.cend(); ++it) {
        if (unicos)
            EXPECT_EQ(it->linhas, 1) << rotulo.toStdString() << " id " << it.key().toStdString() << " repetido";
        if (!livro.contains(it.key()))
            ADD_FAILURE() << rotulo.toStdString() << " id " << it.key().toStdString() << ": arquivo " << it->valor
                          << ", ausente do livro";
        else
            EXPECT_EQ(it->valor, livro[it.key()].valor)
                << rotulo.toStdString() << " id " << it.key().toStdString() << ": arquivo " << it->valor << ", livro "
                << livro[it.key()].valor;
    }
    for (auto it = livro.cbegin(); it != livro.cend(); ++it)
        if (!arquivo.contains(it.key()))
            ADD_FAILURE() << rotulo.toStdString() << " id " << it.key().toStdString() << ": livro " << it->valor
                          << ", ausente do arquivo";
}

void executaSemente(unsigned semente) {
    // The year in turn and the options drawn from the seed; the shapes draw on the seed too.
    SCOPED_TRACE(testing::Message() << "ano " << 2018 + semente % 3 << " semente " << semente);
    recordtest::Hostil h(semente);
    const int ano = h.ano;
    vesko::test::TestDatabase &db = h.banco.db();
    vesko::data::TFDConnection &conexao = h.conexao;
    vesko::test::FakeDialogService dialogs;
    QTemporaryDir tmp;
    const QString saida = tmp.filePath(QStringLiteral("registros.csv"));
    auto dm = TGeracaoFactory::GetInstanciaDmGeracao(ano, conexao);
    auto &g = static_cast<TDmGeraArquivos &>(*dm);
    const QMap<int, bool> &opcoes = h.opcoes;
    g.OpcoesForcadas = opcoes;
    const bool gerou = dm->GeraCSVporEntidade(QDate(ano, 1, 1), QDate(ano, 12, 31), QStringLiteral("1"), saida, 1);
    const QStringList log = recordtest::linhasLog(g);
    const Periodo p{QStringLiteral("%1-01-01").arg(ano), QStringLiteral("%1-01-01").arg(ano + 1)};

    QStringList faltantes;
    for (const QString &lote : emLotes(controleFaltantes(p, ano, !opcoes.value(2))))
        for (const QString &f : db.rows(lote))
            faltantes << f.trimmed();
    // Record 11 part C's unit, read from the order's court code (from 2019).
    const QMap<QString, QStringList> unidadesC =
        ano == 2018 ? QMap<QString, QStringList>() : unidadesParteC(db, p, faltantes);
    faltantes.removeDuplicates();
    // What is only listed is listed whether or not the file is kept back for something else.
    for (const QString &aviso : db.rows(controleAvisos(p, ano))) {
        const QStringList c = aviso.split(u'|');
        bool nomeado = false;
        for (const QString &l : log)
            nomeado |= l.startsWith(QStringLiteral("Arrecadação: ") + c.value(1) + QStringLiteral(" / ")) &&
                       l.contains(c.value(0));
        EXPECT_TRUE(nomeado) << c.value(0).toStdString() << " (" << c.value(1).toStdString() << ") não nomeado em\n"
                             << log.join(u'\n').toStdString();
    }
    if (!faltantes.isEmpty()) {
        // A value missing in the database is named and the file kept back.
        EXPECT_FALSE(gerou) << faltantes.join(u',').toStdString();
        for (const QString &nome : faltantes) {
            bool nomeado = false;
            for (const QString &l : log)
                nomeado |= l.contains(nome + QStringLiteral(" (")) &&
                           (l.contains(QStringLiteral("não informad")) || l.contains(QStringLiteral("maiores que")));
            EXPECT_TRUE(nomeado) << nome.toStdString() << " não nomeado em\n" << log.join(u'\n').toStdString() << "\n"
                                 << h.banco.script().toStdString();
        }
        EXPECT_FALSE(QFile::exists(saida));
        return;
    }
    ASSERT_TRUE(gerou) << "ano " << ano << "\n" << log.join(u'\n').toStdString();
    const QByteArray bytes = recordtest::conteudo(saida);
    const QString texto = ano == 2018 ? vesko::text::fromWin1252(bytes) : QString::fromUtf8(bytes);
    QList<QStringList> linhas;
    for (const QString &l : texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        linhas << l.split(u'|');

    const QString a = QStringLiteral("ano %1 registro ").arg(ano);
    // The amount is the field before the description in records 10, 11, 12 and 14.
    confere(a + QStringLiteral("10"), doArquivo(linhas, QStringLiteral("10"), -2), doLivro(db, controle10(p)));
    confere(a + QStringLiteral("11"), doArquivo(linhas, QStringLiteral("11"), -2), doLivro(db, controle11(p, ano)));
    confere(a + QStringLiteral("12"), doArquivo(linhas, QStringLiteral("12"), -2), doLivro(db, controle12(p, ano)));
    confere(a + QStringLiteral("14"), doArquivo(linhas, QStringLiteral("14"), -2), doLivro(db, controle14(p)));
    if (!opcoes.value(2)) {
        confere(a + QStringLiteral("7"), doArquivo(linhas, QStringLiteral("7"), 8), doLivro(db, controle7Ordem(p, ano)));
        confere(a + QStringLiteral("8"), doArquivo(linhas, QStringLiteral("8"), 8), doLivro(db, controle8Ordem(p, ano)), false);
    } else {
        // Every record the option writes, by its id: a total would let one withholding's amount
        // stand in for another's.
        confere(a + QStringLiteral("7"), doArquivo(linhas, QStringLiteral("7"), 8), doLivro(db, controle7Retencoes(p, ano)), false);
        const PorId arquivo8 = doArquivo(linhas, QStringLiteral("8"), 8), livro8 = doLivro(db, controle8Retencoes(p, ano));
        confere(a + QStringLiteral("8"), arquivo8, livro8, false);
        for (auto it = livro8.cbegin(); it != livro8.cend(); ++it)
            EXPECT_EQ(arquivo8.value(it.key()).linhas, it->linhas)
                << a.toStdString() << "8 id " << it.key().toStdString() << ": um registro por credor da receita";
    }
    // Record 17: one line per reversal, their amounts as the ledger's.
    {
        const PorId arquivo17 = total(doArquivo(linhas, QStringLiteral("17"), 5));
        const PorId livro17 = total(doLivro(db, controle17(p)));
        confere(a + QStringLiteral("17"), arquivo17, livro17, false);
        EXPECT_EQ(arquivo17.value(QStringLiteral("TOTAL")).linhas, livro17.value(QStringLiteral("TOTAL")).linhas)
            << a.toStdString() << "17: linhas do arquivo e estornos do livro";
    }
    // Record 20: each reversed payment request once.
    {
        PorId arquivo20;
        for (const QStringList &l : linhas)
            if (l.value(0) == QLatin1String("20"))
                ++arquivo20[l.value(1)].linhas;
        confere(a + QStringLiteral("20"), arquivo20, doLivro(db, controle20(p)));
    }
    // Records 23 to 25: the reversals' and restitutions' amounts under the entry's id, and one record
    // 23 per reversal in full.
    {
        PorId arquivo23;
        for (const QStringList &l : linhas)
            if (l.value(0) == QLatin1String("23"))
                ++arquivo23[l.value(1)].linhas;
        const PorId livro23 = doLivro(db, estornosDeReceita(p, QStringLiteral("=")));
        for (auto [id, f] : livro23.asKeyValueRange())
            EXPECT_EQ(arquivo23.value(id).linhas, f.linhas) << a.toStdString() << "23 id " << id.toStdString();
        EXPECT_EQ(arquivo23.size(), livro23.size()) << a.toStdString() << "23";
        confere(a + QStringLiteral("24"), doArquivo(linhas, QStringLiteral("24"), 7),
                doLivro(db, estornosDeReceita(p, QStringLiteral("<>"))), false);
        if (ano != 2018)
            confere(a + QStringLiteral("25"), doArquivo(linhas, QStringLiteral("25"), 7), doLivro(db, controle25(p)), false);
    }
    // The unit of the revenue records, their reversals and the transfers is an entity's court code,
    // never blank.
    for (const QStringList &l : linhas)
        if (QStringList{QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("23"),
                        QStringLiteral("24"), QStringLiteral("25")}
                .contains(l.value(0)))
            EXPECT_FALSE(l.value(2).trimmed().isEmpty()) << a.toStdString() << l.join(u'|').toStdString();
    // The codes of a revenue item go without the blanks they were stored with (the extraordinary
    // creditor's from 2019; 2018 sends it as stored).
    for (const QStringList &l : linhas) {
        if (l.value(0) != QLatin1String("13"))
            continue;
        for (int campo : {6, 7, 8, 10})
            if (campo != 6 || ano != 2018)
                EXPECT_EQ(l.value(campo), l.value(campo).trimmed()) << a.toStdString() << "13 campo " << campo << ": "
                                                                   << l.join(u'|').toStdString();
    }
    // Record 11's unit in parts B and C, as the rule reads it from the commitment or the order's code.
    if (ano != 2018) {
        QMap<QString, QStringList> unidades = unidadesC;
        for (const QString &r : db.rows(unidadesParteB(p, false)))
            unidades[r.section(u'|', 0, 0)] << r.section(u'|', 1, 1);
        for (const QStringList &l : linhas)
            if (l.value(0) == QLatin1String("11") && unidades.contains(l.value(1)))
                EXPECT_TRUE(unidades[l.value(1)].contains(l.value(2)))
                    << a.toStdString() << "11 id " << l.value(1).toStdString() << ": unidade " << l.value(2).toStdString()
                    << ", livro " << unidades[l.value(1)].join(u',').toStdString();
    }
    // Record 21: one line per consignment id, however many times (or on how many days) its order was
    // reversed, with the consignments read per order (option 2 off) or per period (on).
    {
        QMap<QString, int> arquivo21;
        for (const QStringList &l : linhas)
            if (l.value(0) == QLatin1String("21"))
                ++arquivo21[l.value(1)];
        for (auto [id, n] : arquivo21.asKeyValueRange())
            EXPECT_EQ(n, 1) << a.toStdString() << "21 id " << id.toStdString() << " repetido";
    }
    // Record 22: one line per reversed extra-budget payment id, however many times its order was
    // reversed in the period (each reversal's request still goes in its own record 20).
    for (auto [id, f] : doArquivo(linhas, QStringLiteral("22"), 2).asKeyValueRange())
        EXPECT_EQ(f.linhas, 1) << a.toStdString() << "22 id " << id.toStdString() << " repetido";
    // A reversal of an extra-budget payment names the payment by record 11's id (2018 reports only
    // the payments of consignments, and the reversals of every extra-budget payment).
    if (ano != 2018) {
        const PorId pagos = doArquivo(linhas, QStringLiteral("11"), -2);
        for (auto [id, f] : doArquivo(linhas, QStringLiteral("22"), 2).asKeyValueRange())
            EXPECT_TRUE(pagos.contains(id)) << a.toStdString() << "22 id " << id.toStdString() << " de nenhum registro 11";
    }
    // The commitments' ids too (the liquidations' keep only five digits of a key, which the shapes'
    // keys outgrow).
    for (auto [id, f] : doArquivo(linhas, QStringLiteral("1"), 1).asKeyValueRange())
        EXPECT_EQ(f.linhas, 1) << a.toStdString() << "1 id " << id.toStdString() << " repetido";
}

class ConciliacaoRegistros : public testing::TestWithParam<int> {};

TEST_P(ConciliacaoRegistros, EveryIdOnceAndEveryAmountAsTheLedgerSays) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    const int n = sementesPorShard();
    for (int i = 0; i < n; ++i)
        executaSemente(unsigned(GetParam() + i * kShards));
}

INSTANTIATE_TEST_SUITE_P(Sementes, ConciliacaoRegistros, testing::Range(0, kShards));

} // namespace
