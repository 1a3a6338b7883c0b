#include "sinc/conciliacao/Conciliacao.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Currency.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

using vesko::Currency;

namespace conciliacao {

namespace {

// ---- The control queries: what one record of each family is, from the Parts, over base tables.
//
// Each names its own joins. "Ficha" is the commitment's budget allocation; the keys are the year's:
// surrogate keys from 2025, natural keys before.

QString fichaDoEmpenho(int ano, const QString &p) {
    return ano >= 2025 ? QStringLiteral("B.PK_DESDIS = %1.FK_DESDIS").arg(p)
                       : QStringLiteral("B.FICHA = %1.FICHA").arg(p);
}

// The commitment P of a liquidation or split row R.
QString empenhoDaLinha(int ano, const QString &r) {
    return ano >= 2025 ? QStringLiteral("P.PK_DESPES = %1.FK_DESPES").arg(r)
                       : QStringLiteral("P.PKEMP = %1.PKEMP").arg(r);
}

// A budget (not extra-budget) ficha of the run's entities: the commitment, liquidation and payment
// files carry budget fichas only (an extra-budget ficha's payments go to the extra-budget expense
// file), of the entities the run was asked for (every entity when consolidated).
QString fichaOrcamentaria(int ano, const QString &p) {
    return QStringLiteral("EXISTS (SELECT 1 FROM DESDIS B WHERE %1 AND B.EXTRA = 'N' AND {ENT:B.EMPRESA})")
        .arg(fichaDoEmpenho(ano, p));
}

QString naoDesconto(int ano);

// The commitment P's unit T by the year's keys, and the liquidating officer's CPF in force on the
// commitment's day: the period that starts last of those holding the day, else the unit's own. A
// movement without one refuses its file.
QString semLiquidante(int ano) {
    const QString unidade = ano >= 2025 ? QStringLiteral("T.PK_TABUNIDADE = B.FK_TABUNIDADE")
                                        : QStringLiteral("T.PODER = B.PODER AND T.ORGAO = B.ORGAO AND T.UNIDADE = B.UNIDADE");
    const QString periodo = ano >= 2025 ? QStringLiteral("Z.FK_TABUNIDADE = T.PK_TABUNIDADE")
                                        : QStringLiteral("Z.PODER = T.PODER AND Z.ORGAO = T.ORGAO AND Z.UNIDADE = T.UNIDADE");
    return QStringLiteral("EXISTS (SELECT 1 FROM DESDIS B JOIN TABUNIDADE T ON %1 WHERE %2 AND B.EXTRA = 'N' AND"
                          " {ENT:B.EMPRESA} AND COALESCE(TRIM(COALESCE((SELECT FIRST 1 Z.LIQUIDANTE_CPF FROM"
                          " TABUNIDADE_LIQUIDANTE Z WHERE %3 AND %4 ORDER BY"
                          " Z.DT_INICIO DESC, Z.PK_TABUNIDADE_LIQUIDANTE DESC), T.LIQUIDANTE_CPF)), '') = '')")
        .arg(unidade, fichaDoEmpenho(ano, QStringLiteral("P")), periodo,
             periodoEmVigor(QStringLiteral("Z"), QStringLiteral("P.DATAE")));
}
QString empenhosSemLiquidante(int ano) {
    return QStringLiteral("SELECT 'PK_DESPES ' || P.PK_DESPES FROM DESPES P WHERE P.DATAE BETWEEN :INICIO AND :FIM"
                          " AND (P.VADEM <> 0 OR P.VADEM IS NULL) AND %1")
        .arg(semLiquidante(ano));
}
QString liquidacoesSemLiquidante(int ano) {
    return QStringLiteral("SELECT 'PK_VIEWLIQ ' || L.PK_VIEWLIQ FROM VIEWLIQ L JOIN DESPES P ON %1 WHERE L.DATAE"
                          " BETWEEN :INICIO AND :FIM AND (L.VADEM <> 0 OR L.VADEM IS NULL) AND %2")
        .arg(empenhoDaLinha(ano, QStringLiteral("L")), semLiquidante(ano));
}
QString pagamentosSemLiquidante(int ano) {
    return QStringLiteral("SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A JOIN DESPES P"
                          " ON %1 WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND %3 AND (A.VALOR <> 0"
                          " OR A.VALOR IS NULL) AND %2")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), semLiquidante(ano), naoDesconto(ano));
}

// Commitment movements (a commitment, a reinforcement, an annulment) of the period: one record
// each, its absolute amount. A movement of amount 0 is no movement and is not sent; one without
// amount is named (empenhosSemValor).
QString empenhos(int ano) {
    return QStringLiteral("SELECT A.DATAE, COUNT(*), SUM(ABS(A.VADEM)) FROM DESPES A WHERE A.DATAE BETWEEN :INICIO AND"
                          " :FIM AND A.VADEM <> 0 AND %1 GROUP BY A.DATAE")
        .arg(fichaOrcamentaria(ano, QStringLiteral("A")));
}
QString empenhosNegativos(int ano) {
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES FROM DESPES A WHERE A.DATAE BETWEEN :INICIO AND :FIM"
                          " AND A.VADEM < 0 AND COALESCE(UPPER(TRIM(A.TPEM)), '') <> 'AN' AND %1")
        .arg(fichaOrcamentaria(ano, QStringLiteral("A")));
}
// An annulment of the period that, with every annulment of its commitment, passes the commitment.
QString anulacoesExcessivas(int ano) {
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES FROM DESPES A JOIN DESPES O ON O.PK_DESPES ="
                          " A.FK_DESPES WHERE A.DATAE BETWEEN :INICIO AND :FIM AND UPPER(TRIM(A.TPEM)) = 'AN' AND"
                          " A.VADEM <> 0 AND %1 AND (SELECT SUM(-N.VADEM) FROM DESPES N WHERE N.FK_DESPES = O.PK_DESPES"
                          " AND UPPER(TRIM(N.TPEM)) = 'AN') > O.VADEM")
        .arg(fichaOrcamentaria(ano, QStringLiteral("A")));
}
QString empenhosSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES FROM DESPES A WHERE A.DATAE BETWEEN :INICIO AND :FIM"
                          " AND A.VADEM IS NULL AND %1")
        .arg(fichaOrcamentaria(ano, QStringLiteral("A")));
}

// Commitment movements of the period on a budget ficha whose sub-function, programme or source (as
// the year reads it: its two parts in 2023, the treasury's code after) is NULL or blank.
QString empenhosSemCodigo(int ano, const QString &vazio) {
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES FROM DESPES A WHERE A.DATAE BETWEEN :INICIO AND :FIM"
                          " AND (A.VADEM <> 0 OR A.VADEM IS NULL) AND EXISTS (SELECT 1 FROM DESDIS B WHERE %1 AND"
                          " B.EXTRA = 'N' AND {ENT:B.EMPRESA} AND %2)")
        .arg(fichaDoEmpenho(ano, QStringLiteral("A")), vazio);
}
QString empenhosSemSubfuncao(int ano) {
    return empenhosSemCodigo(ano, QStringLiteral("TRIM(COALESCE(B.SUBFUNCAO, '')) = ''"));
}
QString empenhosSemPrograma(int ano) {
    return empenhosSemCodigo(ano, QStringLiteral("TRIM(COALESCE(B.PROGRAMA, '')) = ''"));
}
QString empenhosSemFonte(int ano) {
    return empenhosSemCodigo(ano, ano == 2023
                                      ? QStringLiteral("TRIM(COALESCE(B.FONINDUSO, '') || COALESCE(B.FONGRUPO, '')) = ''")
                                      : QStringLiteral("TRIM(REPLACE(COALESCE(B.FONTE_STN, ''), '.', '')) = ''"));
}

// Liquidation movements of the period: one record each; as for commitments, amount 0 is not sent
// and a missing amount is named.
QString liquidacoes(int ano) {
    return QStringLiteral("SELECT L.DATAE, COUNT(*), SUM(ABS(L.VADEM)) FROM VIEWLIQ L WHERE L.DATAE BETWEEN :INICIO AND"
                          " :FIM AND L.VADEM <> 0 AND EXISTS (SELECT 1 FROM DESPES P WHERE %1 AND %2) GROUP BY L.DATAE")
        .arg(empenhoDaLinha(ano, QStringLiteral("L")), fichaOrcamentaria(ano, QStringLiteral("P")));
}
QString liquidacoesSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_VIEWLIQ ' || L.PK_VIEWLIQ FROM VIEWLIQ L WHERE L.DATAE BETWEEN :INICIO AND :FIM"
                          " AND L.VADEM IS NULL AND EXISTS (SELECT 1 FROM DESPES P WHERE %1 AND %2)")
        .arg(empenhoDaLinha(ano, QStringLiteral("L")), fichaOrcamentaria(ano, QStringLiteral("P")));
}

// Payment splits of the period: one record per split (not a discount row, amount not 0), its own
// absolute amount.
QString pagamentos(int ano) {
    return QStringLiteral("SELECT A.DTLAN, COUNT(*), SUM(ABS(A.VALOR)) FROM RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN"
                          " :INICIO AND :FIM AND %3 AND A.VALOR <> 0 AND EXISTS (SELECT 1 FROM"
                          " DESPES P WHERE %1 AND %2) GROUP BY A.DTLAN")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")), naoDesconto(ano));
}
// A discount row is one whose cheque number says so; a split without cheque number is a payment
// too, in every year: leaving it out would lose a real payment from the file without a word.
QString naoDesconto(int) {
    return QStringLiteral("COALESCE(A.CHEQN, '') <> 'DESCONTO'");
}
QString pagamentosSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE"
                          " A.DTLAN BETWEEN :INICIO AND :FIM AND %3 AND A.VALOR IS NULL AND EXISTS"
                          " (SELECT 1 FROM DESPES P WHERE %1 AND %2)")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")), naoDesconto(ano));
}

// 2022: a payment record is the group of one order's splits of one liquidation in the period (an
// order paid on several days is one record, dated by its first day), the sum of their amounts
// (groups summing to 0 left out); payroll and other files together.
QString pagamentos2022(int ano) {
    return QStringLiteral("SELECT G.DTLAN, COUNT(*), SUM(ABS(G.S)) FROM (SELECT MIN(A.DTLAN) AS DTLAN, A.PKEMP, A.NUMSUB,"
                          " A.ORDPG, SUM(A.VALOR) AS S FROM RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND"
                          " %3 AND EXISTS (SELECT 1 FROM DESPES P WHERE %1 AND %2)"
                          " GROUP BY A.PKEMP, A.NUMSUB, A.ORDPG HAVING SUM(A.VALOR) <> 0) G GROUP BY G.DTLAN")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")), naoDesconto(ano));
}

// 2021: a payment record is one payment order of one liquidation in the period, dated by its first
// split that is no discount row, with the sum of the order's positive splits (discount rows and
// other accounts included, as the paid amount reads them).
QString pagamentos2021(int ano) {
    return QStringLiteral("SELECT F.DTLAN, COUNT(*), SUM(G.S) FROM (SELECT MIN(IIF(COALESCE(A.CHEQN, '') <>"
                          " 'DESCONTO', A.PK_RATEIO_PAGAMENTO, NULL)) AS PRIMEIRO, SUM(A.VALOR) AS S FROM"
                          " RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND A.VALOR > 0 AND EXISTS"
                          " (SELECT 1 FROM DESPES P WHERE %1 AND (P.VADEM > 0 OR P.VADEM IS NULL) AND %2)"
                          " GROUP BY A.PKEMP, A.NUMSUB, A.ORDPG) G JOIN RATEIO_PAGAMENTO F ON F.PK_RATEIO_PAGAMENTO ="
                          " G.PRIMEIRO GROUP BY 1")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")));
}

// 2021 reads the paid amount over every positive split, discount rows included: one of them
// without amount is missing too.
QString pagamentosSemValor2021(int ano) {
    return QStringLiteral("SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE"
                          " A.DTLAN BETWEEN :INICIO AND :FIM AND A.VALOR IS NULL AND EXISTS"
                          " (SELECT 1 FROM DESPES P WHERE %1 AND %2)")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")));
}
// A payment of the period, by the first cheque of its order, of a commitment stored negative that is
// no annulment: the file has no record the court can take for it, so it must say so.
QString pagamentosDeEmpenhoNegativo2021(int ano) {
    return QStringLiteral("SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE"
                          " A.DTLAN BETWEEN :INICIO AND :FIM AND (A.VALOR > 0 OR A.VALOR IS NULL) AND"
                          " COALESCE(A.CHEQN, '') <> 'DESCONTO' AND EXISTS (SELECT 1 FROM VIEWLIQ L WHERE L.PKEMP ="
                          " A.PKEMP AND L.NUMSUB = A.NUMSUB AND (L.VADEM > 0 OR L.VADEM IS NULL)) AND EXISTS"
                          " (SELECT 1 FROM DESPES P WHERE %1 AND P.VADEM < 0 AND COALESCE(UPPER(TRIM(P.TPEM)), '') <>"
                          " 'AN' AND %2)")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")));
}
// A payment of the period of a commitment of a positive amount (or none), with a liquidation, whose
// ficha's organ or unit has no court code: the record would carry 000000000.
QString pagamentosSemCodigoDaFicha2021(int ano) {
    return QStringLiteral(
               "SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE A.DTLAN"
               " BETWEEN :INICIO AND :FIM AND (A.VALOR > 0 OR A.VALOR IS NULL) AND COALESCE(A.CHEQN, '') <>"
               " 'DESCONTO' AND EXISTS (SELECT 1 FROM VIEWLIQ L WHERE L.PKEMP = A.PKEMP AND L.NUMSUB = A.NUMSUB"
               " AND (L.VADEM > 0 OR L.VADEM IS NULL)) AND EXISTS (SELECT 1 FROM DESPES P WHERE %1 AND (P.VADEM"
               " > 0 OR P.VADEM IS NULL) AND %2 AND EXISTS (SELECT 1 FROM DESDIS F JOIN TABORGAO G ON G.PODER ="
               " F.PODER AND G.ORGAO = F.ORGAO JOIN TABUNIDADE T ON T.PODER = F.PODER AND T.ORGAO = F.ORGAO AND"
               " T.UNIDADE = F.UNIDADE WHERE F.FICHA = P.FICHA AND (COALESCE(TRIM(CAST(G.CODAUDESP AS"
               " VARCHAR(30))), '') = '' OR COALESCE(TRIM(CAST(T.CODAUDESP AS VARCHAR(30))), '') = '')))")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")));
}

// ---- The revenue side.

// The transfers between entities that both exist, of the period; from 2024 only those whose origin
// or destination is among the run's entities (2023 sends every entity's transfers with each run).
// A transfer naming an entity the register lacks, or none, is named by the run (the court cannot
// take a transfer without both ends), so leaving it out here loses nothing in silence.
QString repassesDoPeriodo(int ano) {
    return QStringLiteral("T.DTLAN BETWEEN :INICIO AND :FIM AND EXISTS (SELECT 1 FROM TABEMPRESA O WHERE O.EMPRESA ="
                          " T.ENTIDADEORIGEM) AND EXISTS (SELECT 1 FROM TABEMPRESA D WHERE D.EMPRESA ="
                          " T.ENTIDADEDESTINO)%1")
        .arg(ano == 2023 ? QString()
                         : QStringLiteral(" AND ({ENT:T.ENTIDADEORIGEM} OR {ENT:T.ENTIDADEDESTINO})"));
}
// A transfer record: the rows of one transfer (from 2024 its number; 2023 reads the year in its
// place) on one day between two entities with one history and one kind (a return or not), the
// absolute value of their sum.
QString repasses(int ano) {
    const QString chave = QStringLiteral("T.DTLAN, %1T.ENTIDADEORIGEM, T.ENTIDADEDESTINO, T.HISTO,"
                                         " IIF(T.TIPODEVOLUCAO = 'R', 1, 0)")
                              .arg(ano == 2023 ? QString() : QStringLiteral("T.TRANSFENTIDADE, "));
    return QStringLiteral("SELECT G.DTLAN, COUNT(*), SUM(ABS(G.S)) FROM (SELECT T.DTLAN, SUM(T.VALOR) AS S FROM"
                          " TRANSFENTIDADE T WHERE %2 GROUP BY %1) G GROUP BY G.DTLAN")
        .arg(chave, repassesDoPeriodo(ano));
}
QString repassesSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_TRANSFENTIDADE ' || T.PK_TRANSFENTIDADE FROM TRANSFENTIDADE T WHERE"
                          " T.VALOR IS NULL AND %1")
        .arg(repassesDoPeriodo(ano));
}

// An extra-budget receipt line A of the period on its account B, as the year keys them. Receipts
// carry their time of day. Left out, as the court's file leaves them: the fichas of the account 3237
// (an account without its code is not one of them) and the budget fichas, which go to the budget
// revenue.
QString receitaExtraDoPeriodo(int ano) {
    // A ficha stored twice is one ficha: its first row.
    const QString conta = ano >= 2025 ? QStringLiteral("B.PK_RECDIS = A.FK_FICHA")
                                      : QStringLiteral("B.PK_RECDIS = (SELECT MIN(B2.PK_RECDIS) FROM RECDIS B2 WHERE"
                                                       " B2.FICHA = A.FICHA)");
    const QString extra = ano >= 2025 ? QStringLiteral("C.PK_EXTRA = B.FK_EXTRA")
                                      : QStringLiteral("C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA");
    // Whether the receipt or its account names a creditor is no condition: the record carries the
    // creditor's document where there is one, and a receipt the suite holds reaches the file (or is
    // named) whoever received it.
    return QStringLiteral("FROM RECEIT A JOIN RECDIS B ON %1 WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM AND B.EXTRA = 'S'"
                          " AND COALESCE(B.BALCO, '') NOT LIKE '3237%' AND {ENT:B.EMPRESA} AND EXISTS (SELECT 1 FROM EXTRA C WHERE"
                          " %2) AND EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = B.EMPRESA)")
        .arg(conta, extra);
}
// An extra-budget revenue record: one entry (NLANC) of an entity in the period, whatever the rows
// it is held on (the court reads its number as unique), dated by its first row, the absolute value
// of its sum; 2025 leaves out the lines of amount 0.
QString receitasExtra(int ano) {
    return QStringLiteral("SELECT CAST(F.DTLAN AS DATE), COUNT(*), SUM(ABS(G.S)) FROM (SELECT MIN(A.PK_RECEIT) AS PRIMEIRO,"
                          " SUM(A.VAREC) AS S %1%2 GROUP BY B.EMPRESA, A.NLANC) G JOIN RECEIT F ON F.PK_RECEIT ="
                          " G.PRIMEIRO GROUP BY 1")
        .arg(receitaExtraDoPeriodo(ano), ano >= 2025 ? QStringLiteral(" AND A.VAREC <> 0") : QString());
}
QString receitasExtraSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_RECEIT ' || A.PK_RECEIT %1 AND A.VAREC IS NULL").arg(receitaExtraDoPeriodo(ano));
}

// 2025's budget revenue: receipts, reversals and deductions are reported apart by month and kind,
// so the file's amounts are, month by month, the absolute values of the lines. A deduction line is
// one whose deduction row names a deducted revenue of the budget with a valid code. The revenue
// codes 9510 are the deductions' own accounts: their lines reach the file as deductions of the
// revenue they reduce, never as revenue. A line of amount 0 moves nothing and is not sent.
QString receitaDoPeriodo() {
    return QStringLiteral("FROM RECEIT A JOIN RECDIS R ON R.PK_RECDIS = A.FK_FICHA WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM"
                          " AND R.EXTRA = 'N' AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510' AND {ENT:R.EMPRESA} AND"
                          " EXISTS (SELECT 1 FROM TABEMPRESA T WHERE T.EMPRESA = R.EMPRESA)");
}
QString deducaoDoPeriodo() {
    return QStringLiteral("FROM RECEIT A WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM AND EXISTS (SELECT 1 FROM"
                          " RECORC_DEDUCOES D JOIN RECDIS R ON R.DB = D.DB AND R.FICHA = D.FICHA WHERE D.DB = A.DB AND"
                          " D.FICHA = A.FICHADEDUZ AND R.EXTRA = 'N' AND D.CODRE_REF LIKE '9510%' AND {ENT:R.EMPRESA}"
                          " AND EXISTS (SELECT 1 FROM RECTAB W WHERE W.DB = D.DB AND W.CODRE = D.CODRE AND W.VALIDO ="
                          " 'S') AND EXISTS (SELECT 1 FROM TABEMPRESA T WHERE T.EMPRESA = R.EMPRESA))");
}
QString receitasOrcamentarias(int) {
    const QString mes = QStringLiteral("LPAD(EXTRACT(MONTH FROM A.DTLAN), 2, '0') || EXTRACT(YEAR FROM A.DTLAN)");
    return QStringLiteral("SELECT %1, COUNT(*), SUM(ABS(A.VAREC)) %2 AND A.VAREC <> 0 GROUP BY 1 UNION ALL"
                          " SELECT %1, COUNT(*), SUM(ABS(A.VAREC)) %3 AND A.VAREC <> 0 GROUP BY 1")
        .arg(mes, receitaDoPeriodo(), deducaoDoPeriodo());
}
QString receitasOrcamentariasSemValor(int) {
    return QStringLiteral("SELECT 'PK_RECEIT ' || A.PK_RECEIT %1 AND A.VAREC IS NULL UNION ALL SELECT 'PK_RECEIT ' ||"
                          " A.PK_RECEIT %2 AND A.VAREC IS NULL")
        .arg(receitaDoPeriodo(), deducaoDoPeriodo());
}

// ---- Payable remainders, agreements and the budget revenue of 2023 and 2024.

// A remainder commitment P: on an extra-budget ficha of account 3211 of the run's entities (the
// suite keeps the payable remainders there; no other ficha holds one).
QString fichaDeResto(int ano, const QString &p) {
    return QStringLiteral("EXISTS (SELECT 1 FROM DESDIS B WHERE %1 AND B.EXTRA = 'S' AND B.BALCO LIKE '3211%' AND"
                          " {ENT:B.EMPRESA} AND EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = B.EMPRESA))")
        .arg(fichaDoEmpenho(ano, p));
}
// The first bimester: the remainders registered at the close of the year before go with it.
const char *const kPrimeiroBimestre = "EXTRACT(MONTH FROM CAST(:INICIO AS DATE)) = 1";
// A cancellation of a remainder: an annulment of a remainder ficha in the period.
QString cancelamentoDoPeriodo(int ano) {
    return QStringLiteral("FROM DESPES A WHERE A.TPEM = 'AN' AND A.DATAE BETWEEN :INICIO AND :FIM AND %1")
        .arg(fichaDeResto(ano, QStringLiteral("A")));
}
// A remainder registered at the close of the year before: a commitment O of a remainder ficha dated
// up to that day in an earlier year (2019 or later from 2024), no annulment; what was left of it
// that day, not liquidated (NP: committed, less its annulments and its liquidations) and liquidated
// but not paid (P). One record per commitment with something left.
QString inscricoesDoAno(int ano) {
    const QString fimAnt = QStringLiteral("DATE '%1-12-31'").arg(ano - 1);
    const QString liquidado =
        QStringLiteral("COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = O.PKEMP AND L.DATAE <= %1), 0)")
            .arg(fimAnt);
    return QStringLiteral("SELECT O.PK_DESPES, O.DATAE, O.VADEM + COALESCE((SELECT SUM(N.VADEM) FROM DESPES N WHERE"
                          " N.FK_DESPES = O.PK_DESPES AND N.TPEM = 'AN' AND N.DATAE <= %1), 0) - %2 AS NP, %2 -"
                          " COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = O.PKEMP AND"
                          " R.DTLAN <= %1), 0) AS P FROM DESPES O WHERE %5 AND COALESCE(O.TPEM, '') <> 'AN' AND"
                          " O.DATAE <= %1 AND EXTRACT(YEAR FROM O.DATAE) <> %3%4 AND %6")
        .arg(fimAnt, liquidado, QString::number(ano),
             ano >= 2024 ? QStringLiteral(" AND EXTRACT(YEAR FROM O.DATAE) >= 2019") : QString(),
             QString::fromLatin1(kPrimeiroBimestre), fichaDeResto(ano, QStringLiteral("O")));
}
// One record per cancellation (the annulment's amount with its sign changed) and, in the first
// bimester, per part of a registered remainder (not liquidated, liquidated but not paid: each part
// left is a remainder of its kind, its own record with its own amount; a remainder with nothing left
// has none); each dated by its own day.
QString restos(int ano) {
    return QStringLiteral("SELECT A.DATAE, COUNT(*), SUM(-A.VADEM) %1 GROUP BY A.DATAE UNION ALL SELECT G.DATAE,"
                          " SUM(IIF(G.NP <> 0, 1, 0) + IIF(G.P <> 0, 1, 0)), SUM(G.NP + G.P) FROM (%2) G WHERE G.NP <> 0"
                          " OR G.P <> 0 GROUP BY G.DATAE")
        .arg(cancelamentoDoPeriodo(ano), inscricoesDoAno(ano));
}
QString restosSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES %1 AND A.VADEM IS NULL UNION ALL SELECT 'PK_DESPES ' ||"
                          " O.PK_DESPES FROM DESPES O WHERE O.VADEM IS NULL AND O.PK_DESPES IN (SELECT G.PK_DESPES"
                          " FROM (%2) G)")
        .arg(cancelamentoDoPeriodo(ano), inscricoesDoAno(ano));
}
// Cancellations of the period that, with every annulment of their remainder, pass the remainder.
QString cancelamentosExcessivos(int ano) {
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES %1 AND A.VADEM <> 0 AND EXISTS (SELECT 1 FROM DESPES O"
                          " WHERE O.PK_DESPES = A.FK_DESPES AND (SELECT SUM(-N.VADEM) FROM DESPES N WHERE N.FK_DESPES ="
                          " O.PK_DESPES AND N.TPEM = 'AN') > O.VADEM)")
        .arg(cancelamentoDoPeriodo(ano));
}
// A remainder record whose previous-year unit (the three parts of CODLO_ANT) has no liquidating
// officer's CPF in force on the record's day.
QString restosSemLiquidante(int ano) {
    const QString unidade = QStringLiteral("T.PODER = SUBSTRING(%1.CODLO_ANT FROM 1 FOR 2) AND T.ORGAO ="
                                           " SUBSTRING(%1.CODLO_ANT FROM 3 FOR 2) AND T.UNIDADE = SUBSTRING(%1.CODLO_ANT"
                                           " FROM 5 FOR 2)%2");
    const QString periodo = ano >= 2025 ? QStringLiteral("Z.FK_TABUNIDADE = T.PK_TABUNIDADE")
                                        : QStringLiteral("Z.PODER = T.PODER AND Z.ORGAO = T.ORGAO AND Z.UNIDADE = T.UNIDADE");
    const auto sem = [&](const QString &p) {
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM TABUNIDADE T WHERE %1 AND TRIM(COALESCE((SELECT FIRST 1"
                              " Z.LIQUIDANTE_CPF FROM TABUNIDADE_LIQUIDANTE Z WHERE %2 AND %3"
                              " ORDER BY Z.DT_INICIO DESC, Z.PK_TABUNIDADE_LIQUIDANTE DESC),"
                              " T.LIQUIDANTE_CPF, '')) <> '')")
            .arg(unidade.arg(p, ano >= 2025 ? QStringLiteral(" AND T.DB IS NOT DISTINCT FROM %1.DB").arg(p) : QString()),
                 periodo, periodoEmVigor(QStringLiteral("Z"), p + QStringLiteral(".DATAE")));
    };
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES %1 AND %2 UNION ALL SELECT 'PK_DESPES ' || O.PK_DESPES"
                          " FROM DESPES O WHERE O.PK_DESPES IN (SELECT G.PK_DESPES FROM (%3) G WHERE G.NP <> 0 OR"
                          " G.P <> 0 OR G.NP IS NULL) AND %4")
        .arg(cancelamentoDoPeriodo(ano), sem(QStringLiteral("A")), inscricoesDoAno(ano), sem(QStringLiteral("O")));
}

// 2023 also reads the previous-year unit's organ: a remainder record whose organ is not registered.
QString restosSemOrgao(int ano) {
    if (ano != 2023)
        return QStringLiteral("SELECT 'nenhum' FROM RDB$DATABASE WHERE 1 = 0");
    const QString sem = QStringLiteral("NOT EXISTS (SELECT 1 FROM TABORGAO G WHERE G.PODER = SUBSTRING(%1.CODLO_ANT FROM"
                                       " 1 FOR 2) AND G.ORGAO = SUBSTRING(%1.CODLO_ANT FROM 3 FOR 2))");
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES %1 AND %2 UNION ALL SELECT 'PK_DESPES ' || O.PK_DESPES"
                          " FROM DESPES O WHERE O.PK_DESPES IN (SELECT G.PK_DESPES FROM (%3) G WHERE G.NP <> 0 OR"
                          " G.P <> 0 OR G.NP IS NULL) AND %4")
        .arg(cancelamentoDoPeriodo(ano), sem.arg(QStringLiteral("A")), inscricoesDoAno(ano), sem.arg(QStringLiteral("O")));
}

// 2023's agreements published or started in the period: one record per version of the term (its
// amendments read by kind, "01" for the term itself and for a kind the court has no version for),
// each carrying the term's planned amounts. An agreement without planned amounts is registered
// with 0.00: the register states what the term foresees, and a term may foresee none.
QString conveniosDoPeriodo() {
    return QStringLiteral("FROM CADCONV A LEFT JOIN (SELECT DISTINCT AD.CONVENIO, CASE UPPER(TRIM(AD.TIPOHIST)) WHEN"
                          " 'PRAZO' THEN '03' WHEN 'VALOR' THEN '04' WHEN 'PRAZO E VALOR' THEN '05' WHEN 'RESCISAO'"
                          " THEN '08' ELSE '01' END AS VERSAO FROM CADCONVADITAMENTO AD) V ON V.CONVENIO = A.CONVENIO"
                          " WHERE (A.DTPUB BETWEEN :INICIO AND :FIM OR A.DATA BETWEEN :INICIO AND :FIM) AND"
                          " {ENT:A.EMPRESA} AND EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = A.EMPRESA)");
}
QString conveniosTransferido(int) {
    return QStringLiteral("SELECT COALESCE(A.DTPUB, A.DATA), COUNT(*), SUM(COALESCE(A.VALOR, 0)) %1 GROUP BY 1")
        .arg(conveniosDoPeriodo());
}
QString conveniosContrapartida(int) {
    return QStringLiteral("SELECT COALESCE(A.DTPUB, A.DATA), COUNT(*), SUM(COALESCE(A.VALORCONTRAPARTIDA, 0)) %1"
                          " GROUP BY 1")
        .arg(conveniosDoPeriodo());
}

// 2023's and 2024's budget revenue: the whole bimester under its last month, one record per
// entity's CNPJ (2023: the installation's but for a fund), source, revenue code and kind (revenue
// or deduction), the absolute value of its sum; a deduction's sum is read with its sign changed.
// The revenue of the period is what the receipt lines of each revenue ficha sum to.
QString cnpjReceita(int ano) {
    return ano == 2023 ? QStringLiteral("IIF(T.TIPO = 2, T.CGC, (SELECT MIN(C.CGC) FROM CADCLI C))")
                       : QStringLiteral("T.CGC");
}
QString fonteReceita(int ano) {
    return ano == 2023 ? QStringLiteral("R.FONINDUSO || R.FONGRUPO") : QStringLiteral("REPLACE(R.FONTE_STN, '.', '')");
}
QString receitaLinhas2324(int ano) {
    // A ficha stored twice is one ficha: its first row.
    return QStringLiteral("FROM RECEIT A JOIN RECDIS R ON R.PK_RECDIS = (SELECT MIN(R2.PK_RECDIS) FROM RECDIS R2 WHERE"
                          " R2.FICHA = A.FICHA) JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA"
                          " WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM AND R.EXTRA = 'N' AND"
                          " SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510' AND {ENT:R.EMPRESA}%1")
        .arg(ano == 2024 ? QStringLiteral(" AND EXISTS (SELECT 1 FROM CADCLI C WHERE C.DB = R.DB)") : QString());
}
QString deducaoLinhas2324(int ano) {
    return QStringLiteral("FROM RECEIT A JOIN RECDIS R ON EXISTS (SELECT 1 FROM RECORC_DEDUCOES D WHERE D.FICHA ="
                          " A.FICHADEDUZ AND R.PK_RECDIS = (SELECT MIN(R2.PK_RECDIS) FROM RECDIS R2 WHERE R2.FICHA ="
                          " D.FICHA) AND D.CODRE_REF LIKE '9510%' AND EXISTS (SELECT 1 FROM"
                          " RECTAB W WHERE W.CODRE = D.CODRE AND W.VALIDO = 'S')) LEFT JOIN TABEMPRESA T ON T.EMPRESA ="
                          " R.EMPRESA WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM AND R.EXTRA = 'N' AND"
                          " {ENT:R.EMPRESA}%1")
        .arg(ano == 2024 ? QStringLiteral(" AND EXISTS (SELECT 1 FROM CADCLI C WHERE C.DB = R.DB)") : QString());
}
QString receitas2324(int ano) {
    const QString mes = QStringLiteral("LPAD(EXTRACT(MONTH FROM CAST(:FIM AS DATE)), 2, '0') || EXTRACT(YEAR FROM"
                                       " CAST(:FIM AS DATE))");
    const QString codigo = QStringLiteral("REPLACE(R.CODRE, '.', '')");
    const QString mapeado = QStringLiteral("CASE SUBSTRING(%1 FROM 1 FOR 1) WHEN '7' THEN '1' || SUBSTRING(%1 FROM 2"
                                           " FOR 7) WHEN '8' THEN '2' || SUBSTRING(%1 FROM 2 FOR 7) ELSE SUBSTRING(%1"
                                           " FROM 1 FOR 8) END")
                                .arg(codigo);
    const QString grupos = QStringLiteral("SELECT X.M, SUM(X.VAREC) AS S FROM (SELECT %1 AS M, %2 AS CNPJ, %3 AS FONTE,"
                                          " %4 AS COD, A.VAREC %5) X GROUP BY X.M, X.CNPJ, X.FONTE, X.COD");
    return QStringLiteral("SELECT G.M, COUNT(*), SUM(ABS(G.S)) FROM (%1 UNION ALL %2) G GROUP BY G.M")
        .arg(grupos.arg(mes, cnpjReceita(ano), fonteReceita(ano), mapeado, receitaLinhas2324(ano)),
             grupos.arg(mes, cnpjReceita(ano), fonteReceita(ano), QStringLiteral("SUBSTRING(%1 FROM 1 FOR 8)").arg(codigo),
                        deducaoLinhas2324(ano)));
}
QString receitas2324SemValor(int ano) {
    return QStringLiteral("SELECT 'PK_RECEIT ' || A.PK_RECEIT %1 AND A.VAREC IS NULL UNION ALL SELECT 'PK_RECEIT ' ||"
                          " A.PK_RECEIT %2 AND A.VAREC IS NULL")
        .arg(receitaLinhas2324(ano), deducaoLinhas2324(ano));
}

} // namespace

QString periodoEmVigor(const QString &z, const QString &desde, const QString &ate) {
    return QStringLiteral("%1.DT_INICIO <= %2 AND (%1.DT_FIM IS NULL OR %1.DT_FIM >= %3)").arg(z, desde, ate);
}

// Each source read as a code: without the blanks around it, a blank one none (it takes the next
// source or its attribute's default, or leaves the attribute missing, which the file names).
QString colunasDoBalancete(int ano) {
    const bool a2023 = ano == 2023;
    const auto c = [](const char *coluna) { return QStringLiteral("NULLIF(TRIM(%1), '')").arg(QLatin1String(coluna)); };
    const QString tipo = a2023 ? QStringLiteral("P.TAG") : QStringLiteral("CAST(%1 AS INTEGER)").arg(c("X.TIPO_MATRIZ"));
    const auto se = [&](const char *tipos, const QString &v) {
        return QStringLiteral("IIF(%1 IN (%2), %3, NULL)").arg(tipo, QLatin1String(tipos), v);
    };
    const QString stn = c("M.FONTE_STN"), uso = c("M.FONINDUSO"), grupo = c("M.FONGRUPO"), codre = c("M.CODRE");
    const QString fp = a2023 ? QStringLiteral("COALESCE(%1, %2)").arg(c("P.IDENTIFICADOR_SUP_FINAN"), c("M.ISF"))
                             : QStringLiteral("COALESCE(%1, %2, %3)").arg(c("M.ISF"), c("X.ISF"), c("P.IDENTIFICADOR_SUP_FINAN"));
    // A line holding no source at all has none: no default stands for it.
    const QString fr =
        a2023 ? QStringLiteral("COALESCE(%2, LEFT(%1, 1)) || IIF(CHAR_LENGTH(%3) = 3, %3, RIGHT(%1, 3))").arg(stn, uso, grupo)
              : QStringLiteral("IIF(%1 IS NOT NULL, REPLACE(%1, '.', ''), IIF(%2 IS NULL AND %3 IS NULL, NULL,"
                               " IIF(COALESCE(%2, '0') = '0', '1', %2) || IIF(COALESCE(%3, '0') = '0', '500', %3)))")
                    .arg(stn, uso, grupo);
    const QString nr = QStringLiteral("IIF(LEFT(%1, 1) = '7', '1' || SUBSTRING(%1 FROM 2 FOR 10),"
                                      " IIF(LEFT(%1, 1) = '8', '2' || SUBSTRING(%1 FROM 2 FOR 10), %1))")
                           .arg(codre);
    const QString natureza = QStringLiteral("IIF(P.D_C = 'D' OR (COALESCE(P.D_C, '') NOT IN ('D', 'C') AND"
                                            " LEFT(M.BALCO, 1) IN ('1', '3', '5', '7')), 1, -1)");
    return QStringLiteral("M.BALCO, %10 AS PO, %1 AS FP, %2 AS DC, %3 AS FR, %4 AS CO, %5 AS NR,"
                          " %6 AS ND, %7 AS FS, %8 AS AI, %9 * (COALESCE(M.DEBIT, 0) - COALESCE(M.CREDI, 0)) AS S")
        .arg(se("2, 3, 4, 8", fp), se("3, 8", QStringLiteral("COALESCE(%1, '1')").arg(c("M.DIVIDACONSOLIDADA"))),
             se("4, 5, 6, 7, 8, 9", fr), se("4, 5, 6, 7, 9", QStringLiteral("COALESCE(%1, '0')").arg(c("M.COMPFR_STN"))),
             se("6", nr), se("7, 9", c("M.CDCATEC_STN")),
             se("7, 9", c("M.CDFUNCAO") + QStringLiteral(" || ") + c("M.CDSUBFUNCAO")), se("9", QStringLiteral("M.ANO_DOC")),
             natureza, c("E.CONTA_MATRIZ"));
}

namespace {

// The trial balance: per month of the bimester, one record per account and combination of its
// attributes (as the account's matrix type carries them) over the listed entities' journal lines up
// to the month's end; the balance before the month (with the year's opening lines) and at its end,
// each in the account's nature, as absolute values. Remainders older than the court follows are
// left out. The account's chart rows are read once per account.
QString balanceteDoMes(int ano, const QString &inicio, const QString &fim, const QString &saldo) {
    const bool a2023 = ano == 2023;
    const QString linhas =
        QStringLiteral("SELECT ") + colunasDoBalancete(ano) + u',' +
        QStringLiteral(" IIF(M.IE = 1 OR M.DATAE < %1, 1, 0) AS ANTES FROM CONDIA_TCE M JOIN TABEMPRESA E ON"
                       " E.EMPRESA = M.UG JOIN CONPLA_TCE P ON P.PK_CONPLA_TCE = (SELECT MIN(P2.PK_CONPLA_TCE) FROM"
                       " CONPLA_TCE P2 WHERE P2.BALCO = M.BALCO)%2 WHERE {ENT:M.UG} AND M.DATAE <= %3")
            .arg(inicio,
                 a2023 ? QString()
                       : QStringLiteral(" JOIN CONPLA_TCE_MATRIZ X ON X.PK_CONPLA_TCE_MATRIZ = (SELECT"
                                        " MIN(X2.PK_CONPLA_TCE_MATRIZ) FROM CONPLA_TCE_MATRIZ X2 WHERE X2.BALCO ="
                                        " M.BALCO)"),
                 fim);
    const QString limite = ano == 2023   ? QString()
                           : ano == 2024 ? QStringLiteral(" WHERE L.AI IS NULL OR L.AI >= 2019")
                                         : QStringLiteral(" WHERE L.AI IS NULL OR L.AI >= %1").arg(ano - 5);
    return QStringLiteral("SELECT EXTRACT(MONTH FROM %1), COUNT(*), SUM(ABS(G.%2)) FROM (SELECT SUM(L.S) AS FINAL,"
                          " SUM(L.S * L.ANTES) AS INICIAL FROM (%3) L%4 GROUP BY L.BALCO, L.PO, L.FP, L.DC, L.FR, L.CO,"
                          " L.NR, L.ND, L.FS, L.AI) G")
        .arg(inicio, saldo, linhas, limite);
}
QString balancete(int ano, const QString &saldo) {
    const QString ini1 = QStringLiteral("CAST(:INICIO AS DATE)");
    const QString ini2 = QStringLiteral("DATEADD(1 MONTH TO CAST(:INICIO AS DATE))");
    return balanceteDoMes(ano, ini1, QStringLiteral("DATEADD(-1 DAY TO %1)").arg(ini2), saldo) +
           QStringLiteral(" UNION ALL ") + balanceteDoMes(ano, ini2, QStringLiteral("CAST(:FIM AS DATE)"), saldo);
}
QString balanceteFinal(int ano) {
    return balancete(ano, QStringLiteral("FINAL"));
}
QString balanceteInicial(int ano) {
    return balancete(ano, QStringLiteral("INICIAL"));
}
// A journal line of the listed entities up to the period's end whose account the court's chart (from
// 2024 also its matrix) does not hold: the file reports the chart's accounts only, so it must say
// which lines it leaves out.
QString balanceteSemConta(int ano) {
    return QStringLiteral("SELECT 'PK_CONDIA_TCE ' || M.PK_CONDIA_TCE FROM CONDIA_TCE M WHERE {ENT:M.UG} AND M.DATAE"
                          " <= :FIM AND EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = M.UG) AND (NOT EXISTS"
                          " (SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = M.BALCO)%1)")
        .arg(ano == 2023 ? QString()
                         : QStringLiteral(" OR NOT EXISTS (SELECT 1 FROM CONPLA_TCE_MATRIZ X WHERE X.BALCO = M.BALCO)"));
}
const char *const kContaForaDoPlano = "não encontrada no plano de contas do Tribunal";

// A journal line of the listed entities up to the period's end, of an account of the chart (and from
// 2024 of its matrix), whose account has no type, or whose type carries an attribute the line holds
// no source of: its record would reach the court under the other attributes alone. A remainder the
// file leaves out by its year is not asked for.
QString balanceteSemAtributo(int ano) {
    const bool a2023 = ano == 2023;
    const QString tipo = a2023 ? QStringLiteral("P.TAG") : QStringLiteral("CAST(NULLIF(TRIM(X.TIPO_MATRIZ), '') AS INTEGER)");
    const QString limite = a2023 ? QString()
                                 : QStringLiteral(" AND COALESCE(L.AI, 9999) >= %1").arg(ano == 2024 ? 2019 : ano - 5);
    return QStringLiteral("SELECT 'PK_CONDIA_TCE ' || L.PK FROM (SELECT M.PK_CONDIA_TCE AS PK, %1 AS T, %2 FROM"
                          " CONDIA_TCE M JOIN TABEMPRESA E ON E.EMPRESA = M.UG JOIN CONPLA_TCE P ON P.PK_CONPLA_TCE ="
                          " (SELECT MIN(P2.PK_CONPLA_TCE) FROM CONPLA_TCE P2 WHERE P2.BALCO = M.BALCO)%3 WHERE"
                          " {ENT:M.UG} AND M.DATAE <= :FIM) L WHERE (L.T IS NULL OR (L.T IN (2, 3, 4, 8) AND L.FP IS"
                          " NULL) OR (L.T IN (4, 5, 6, 7, 8, 9) AND L.FR IS NULL) OR (L.T = 6 AND L.NR IS NULL) OR"
                          " (L.T IN (7, 9) AND (L.ND IS NULL OR L.FS IS NULL)) OR (L.T = 9 AND L.AI IS NULL))%4")
        .arg(tipo, colunasDoBalancete(ano),
             a2023 ? QString()
                   : QStringLiteral(" JOIN CONPLA_TCE_MATRIZ X ON X.PK_CONPLA_TCE_MATRIZ = (SELECT"
                                    " MIN(X2.PK_CONPLA_TCE_MATRIZ) FROM CONPLA_TCE_MATRIZ X2 WHERE X2.BALCO = M.BALCO)"),
             limite);
}
const char *const kAtributoBalancete = "Informação complementar não informada";

// A journal line of the listed entities up to the period's end lacking its debit, its credit or its
// kind: a NULL side adds nothing, and a line of no kind is neither an opening line nor before the month.
QString balanceteSemValor(int) {
    return QStringLiteral("SELECT 'PK_CONDIA_TCE ' || M.PK_CONDIA_TCE FROM CONDIA_TCE M WHERE {ENT:M.UG} AND M.DATAE"
                          " <= :FIM AND (M.DEBIT IS NULL OR M.CREDI IS NULL OR M.IE IS NULL) AND EXISTS (SELECT 1 FROM TABEMPRESA E"
                          " WHERE E.EMPRESA = M.UG) AND EXISTS (SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = M.BALCO)");
}

// The extra-budget expense: one record per payment of a commitment line on an extra-budget ficha
// in the period, a payment being the split rows of the line dated in the period under one ID (the
// cheques of one payment, which the court reads under one number), dated by its first cheque (the
// smallest key). Its amount is what was paid, or from 2024, where retentions were paid with it
// (their CODRETPAGO that of one of its cheques), what they retained. The line must be liquidated
// (the record names its liquidation's document), its commitment's ficha extra-budget and not of
// the account 3237, of the run's entities, with its account and entity registered. The creditor is
// no condition: a payment of a commitment typed without one is named by the run, never left out.
QString despesaExtraLinha(int ano, const QString &r) {
    const bool a2025 = ano >= 2025, a2023 = ano == 2023;
    const QString db = a2023 ? QString() : QStringLiteral(" AND D.DB = %1.DB").arg(r);
    const QString ficha = a2025 ? QStringLiteral("B.PK_DESDIS = D.FK_DESDIS")
                                : QStringLiteral("B.FICHA = D.FICHA") + (a2023 ? QString() : QStringLiteral(" AND B.DB = D.DB"));
    const QString conta = a2025 ? QStringLiteral("C.PK_EXTRA = B.FK_EXTRA")
                                : QStringLiteral("C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA") +
                                      (a2023 ? QString() : QStringLiteral(" AND C.DB = B.DB"));
    return QStringLiteral("EXISTS (SELECT 1 FROM DESPES D JOIN DESDIS B ON %2 WHERE D.PKEMP = %1.PKEMP%3 AND"
                          " B.EXTRA = 'S' AND COALESCE(B.BALCO, '') NOT LIKE '3237%' AND {ENT:B.EMPRESA} AND EXISTS (SELECT 1 FROM"
                          " EXTRA C WHERE %4) AND EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = B.EMPRESA))"
                          " AND EXISTS (SELECT 1 FROM VIEWLIQ V WHERE V.PKEMP = %1.PKEMP AND V.NUMSUB = %1.NUMSUB)")
        .arg(r, ficha, db, conta);
}
QString despesaExtraPagamentos(int ano) {
    return QStringLiteral("SELECT Q.DB, Q.PKEMP, Q.NUMSUB, Q.ID, MIN(Q.PK_RATEIO_PAGAMENTO) AS PRIMEIRO, SUM(Q.VALOR)"
                          " AS PAGO FROM RATEIO_PAGAMENTO Q WHERE Q.DTLAN BETWEEN :INICIO AND :FIM AND (Q.VALOR <> 0 OR"
                          " Q.VALOR IS NULL) AND %1 GROUP BY Q.DB, Q.PKEMP, Q.NUMSUB, Q.ID")
        .arg(despesaExtraLinha(ano, QStringLiteral("Q")));
}
QString retencoesDoPagamento(int ano) {
    const QString db = ano == 2023 ? QString() : QStringLiteral(" AND T.DB = G.DB");
    return QStringLiteral("FROM DESSUB_RETENCAO T WHERE T.PKEMP = G.PKEMP AND T.NUMSUB = G.NUMSUB%1 AND T.CODRETPAGO IN"
                          " (SELECT K.CODRETPAGO FROM RATEIO_PAGAMENTO K WHERE K.PKEMP = G.PKEMP AND K.NUMSUB = G.NUMSUB"
                          " AND K.ID IS NOT DISTINCT FROM G.ID AND K.DTLAN BETWEEN :INICIO AND :FIM%2)")
        .arg(db, ano == 2023 ? QString() : QStringLiteral(" AND K.DB = G.DB"));
}
QString despesasExtra(int ano) {
    const QString valor = ano == 2023 ? QStringLiteral("G.PAGO")
                                      : QStringLiteral("IIF(EXISTS (SELECT 1 %1), (SELECT SUM(T.VALOR) %1), G.PAGO)")
                                            .arg(retencoesDoPagamento(ano));
    return QStringLiteral("SELECT P.DTLAN, COUNT(*), SUM(ABS(%1)) FROM (%2) G JOIN RATEIO_PAGAMENTO P ON"
                          " P.PK_RATEIO_PAGAMENTO = G.PRIMEIRO GROUP BY P.DTLAN")
        .arg(valor, despesaExtraPagamentos(ano));
}
QString despesasExtraSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_RATEIO_PAGAMENTO ' || Q.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO Q WHERE Q.DTLAN"
                          " BETWEEN :INICIO AND :FIM AND Q.VALOR IS NULL AND %1")
        .arg(despesaExtraLinha(ano, QStringLiteral("Q")));
}
QString retencoesSemValor(int ano) {
    if (ano == 2023)
        return QStringLiteral("SELECT 'nenhum' FROM RDB$DATABASE WHERE 1 = 0");
    return QStringLiteral("SELECT 'PK_DESSUB_RETENCAO ' || T.PK_DESSUB_RETENCAO FROM (%1) G JOIN DESSUB_RETENCAO T ON"
                          " T.PK_DESSUB_RETENCAO IN (SELECT T.PK_DESSUB_RETENCAO %2) WHERE T.VALOR IS NULL")
        .arg(despesaExtraPagamentos(ano), retencoesDoPagamento(ano));
}
// A payment of the period without a liquidating officer: the officer is the first found of the
// CPF in force on the payment's day for the first unit found (the remainder's, the extra-budget
// account's, the entity's; 2023 also the entity's spending unit), those units' own CPFs, the
// entity's authoriser; a unit's blank CPF, being there, is what is found.
QString despesasExtraSemLiquidante(int ano) {
    const bool a2023 = ano == 2023;
    const auto unidade = [](const QString &cond) {
        return QStringLiteral("(SELECT MIN(U.PK_TABUNIDADE) FROM TABUNIDADE U WHERE %1)").arg(cond);
    };
    QStringList pks = {unidade(QStringLiteral("U.CODLO = D.CODLO_ANT")), unidade(QStringLiteral("U.CODLO = C.CODLO_EX"))};
    if (a2023)
        pks << unidade(QStringLiteral("U.CODAUDESP = E.COD_SAE_MUN AND U.PODER < '90'"))
            << unidade(QStringLiteral("U.CODAUDESP = E.CODAUDESP AND U.PODER < '90'"));
    else
        pks << unidade(QStringLiteral("U.CODLO = E.CODLO_TCE"));
    QStringList cpfs;
    for (const QString &pk : pks)
        cpfs << QStringLiteral("(SELECT U.LIQUIDANTE_CPF FROM TABUNIDADE U WHERE U.PK_TABUNIDADE = %1)").arg(pk);
    const QString primeira = QStringLiteral("COALESCE(%1)").arg(pks.join(QStringLiteral(", ")));
    const QString periodo = QStringLiteral("(SELECT FIRST 1 Z.LIQUIDANTE_CPF FROM TABUNIDADE_LIQUIDANTE Z JOIN TABUNIDADE"
                                           " U ON U.PK_TABUNIDADE = %1 WHERE Z.PODER = U.PODER AND Z.ORGAO = U.ORGAO AND"
                                           " Z.UNIDADE = U.UNIDADE AND %2 ORDER BY"
                                           " Z.DT_INICIO DESC, Z.PK_TABUNIDADE_LIQUIDANTE DESC)")
                                .arg(primeira, periodoEmVigor(QStringLiteral("Z"), QStringLiteral("Q.DTLAN")));
    const QString conta = ano >= 2025 ? QStringLiteral("C.PK_EXTRA = B.FK_EXTRA")
                                      : QStringLiteral("C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA");
    const QString ficha = ano >= 2025 ? QStringLiteral("B.PK_DESDIS = D.FK_DESDIS") : QStringLiteral("B.FICHA = D.FICHA");
    return QStringLiteral("SELECT 'PK_RATEIO_PAGAMENTO ' || Q.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO Q WHERE Q.DTLAN"
                          " BETWEEN :INICIO AND :FIM AND (Q.VALOR <> 0 OR Q.VALOR IS NULL) AND %1 AND EXISTS (SELECT 1"
                          " FROM DESPES D JOIN DESDIS B ON %2 JOIN EXTRA C ON %3 JOIN TABEMPRESA E ON E.EMPRESA ="
                          " B.EMPRESA WHERE D.PK_DESPES = (SELECT MIN(D2.PK_DESPES) FROM DESPES D2 WHERE D2.PKEMP ="
                          " Q.PKEMP) AND COALESCE(TRIM(COALESCE(%4, %5, E.CPF_AUTORID)), '') = '')")
        .arg(despesaExtraLinha(ano, QStringLiteral("Q")), ficha, conta, periodo, cpfs.join(QStringLiteral(", ")));
}
// A creditor of a person or a company without document, on a payment of the period.
QString despesasExtraSemCredor(int ano) {
    const QString credor = ano >= 2025 ? QStringLiteral("F.PK_DESFOR = D.FK_DESFOR") : QStringLiteral("F.CODIF = D.CODIF");
    return QStringLiteral("SELECT 'PK_RATEIO_PAGAMENTO ' || Q.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO Q WHERE Q.DTLAN"
                          " BETWEEN :INICIO AND :FIM AND (Q.VALOR <> 0 OR Q.VALOR IS NULL) AND %1 AND EXISTS (SELECT 1"
                          " FROM DESPES D JOIN DESFOR F ON %2 WHERE D.PKEMP = Q.PKEMP AND F.CODTIP IN ('01', '02') AND"
                          " TRIM(COALESCE(F.INSMF, '')) = '')")
        .arg(despesaExtraLinha(ano, QStringLiteral("Q")), credor);
}

const char *const kValorEmpenho = "Valor do empenho (VADEM) não informado";
const char *const kValorLiquidacao = "Valor da liquidação (VADEM) não informado";
const char *const kValorPagamento = "Valor do pagamento (VALOR) não informado";
const char *const kValorReceita = "Valor da receita (VAREC) não informado";
const char *const kSemLiquidante = "CPF do Liquidante Não Configurado";

const char *const kValorBalancete = "Débito, crédito ou tipo do lançamento contábil (DEBIT, CREDI, IE) não informado";
const QStringList kIdBalancete = {
    QStringLiteral("mes"), QStringLiteral("cod_conta_contabil"), QStringLiteral("poder_orgao"),
    QStringLiteral("atributo_superavit"), QStringLiteral("divida_consolidada"), QStringLiteral("fonte_recurso"),
    QStringLiteral("cod_acompanhamento"), QStringLiteral("cod_natureza_receita"),
    QStringLiteral("cod_natureza_despesa_completo"), QStringLiteral("funcao_subfuncao"),
    QStringLiteral("ano_restos_pagar")};

const std::vector<Familia> kFamilias = {
    {"empenho", 2023, 2025, {QStringLiteral("GeraEmpenho")}, {QStringLiteral("empenho.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_empenho")}, "valor", "data_empenho", true, empenhos,
     {{empenhosSemValor, kValorEmpenho},
      {empenhosNegativos, "Empenho com valor negativo sem ser anulação"},
      {anulacoesExcessivas, "Anulação maior que o empenho anulado"},
      {empenhosSemLiquidante, kSemLiquidante},
      {empenhosSemSubfuncao, "Subfunção da ficha da despesa não informada"},
      {empenhosSemPrograma, "Programa da ficha da despesa não informado"},
      {empenhosSemFonte, "Fonte de recurso da ficha da despesa não informada"}}},
    {"liquidacao", 2023, 2025, {QStringLiteral("GeraLiquidacao")}, {QStringLiteral("liquidacao.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_liquidacao")}, "valor", "data_liquidacao", true, liquidacoes,
     {{liquidacoesSemValor, kValorLiquidacao}, {liquidacoesSemLiquidante, kSemLiquidante}}},
    {"pagamento", 2023, 2025, {QStringLiteral("GeraPagamento")}, {QStringLiteral("pagamento.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_pagamento")}, "valor", "data_pagamento", true, pagamentos,
     {{pagamentosSemValor, kValorPagamento}, {pagamentosSemLiquidante, kSemLiquidante}}},
    {"pagamento", 2022, 2022, {QStringLiteral("GeraPagamentoFolha"), QStringLiteral("GeraPagamentoOutros")},
     {QStringLiteral("pagamento_folha.xml"), QStringLiteral("pagamento_outros.xml")},
     {QStringLiteral("numero_empenho"), QStringLiteral("numero_liquidacao"), QStringLiteral("numero_pagamento")},
     "valor", "data_pagamento", true, pagamentos2022,
     {{pagamentosSemValor, kValorPagamento}, {pagamentosSemLiquidante, kSemLiquidante}}},
    {"pagamento", 2021, 2021, {QStringLiteral("GeraPagamentoFolha"), QStringLiteral("GeraPagamentoOutros")},
     {QStringLiteral("pagamento_folha.xml"), QStringLiteral("pagamento_outros.xml")},
     {QStringLiteral("codUO"), QStringLiteral("numEmpenho"), QStringLiteral("numLiquidacao"),
      QStringLiteral("numeroPagamento")},
     "valorPagamento", "dataPagamento", true, pagamentos2021,
     {{pagamentosSemValor2021, kValorPagamento},
      {pagamentosDeEmpenhoNegativo2021, "Empenho com valor negativo sem ser anulação"},
      {pagamentosSemCodigoDaFicha2021, "não Configurado para Entidade/Unidade"}}},
    {"repasse", 2023, 2025, {QStringLiteral("GeraRepasse")}, {QStringLiteral("repasse.xml")},
     {QStringLiteral("id_documento")}, "valor", "data_repasse", true, repasses,
     {{repassesSemValor, "Valor do repasse (VALOR) não informado"}}},
    {"extra", 2023, 2025, {QStringLiteral("GeraReceitaExtraorcamentaria")},
     {QStringLiteral("receita_extraorcamentaria.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("id_receita_extra")}, "valor", "data_lancamento_extra", true,
     receitasExtra, {{receitasExtraSemValor, "Valor do lançamento da receita extraorçamentária (VAREC) não informado"}}},
    {"receita", 2025, 2025, {QStringLiteral("GeraReceitaOrcamentaria")}, {QStringLiteral("receita_orcamentaria.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("cod_receita_orcamentaria"), QStringLiteral("competencia"),
      QStringLiteral("fonte_recurso"), QStringLiteral("tipo_lancamento_rec_orc"), QStringLiteral("tipo_receita")},
     "valor", "competencia", false, receitasOrcamentarias,
     {{receitasOrcamentariasSemValor, kValorReceita}, {fichasSemTipo, kSemTipoReceita}}},
    {"restos", 2023, 2025, {QStringLiteral("GeraRestosPagar")}, {QStringLiteral("restos_pagar.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_rp"), QStringLiteral("tipo_registro"),
      QStringLiteral("data_registro")},
     "valor", "data_registro", true, restos,
     {{restosSemValor, "Valor do resto a pagar (VADEM) não informado"},
      {cancelamentosExcessivos, "Anulação maior que o empenho anulado"},
      {restosSemLiquidante, kSemLiquidante},
      {restosSemOrgao, "Órgão da unidade do resto a pagar não cadastrado"}}},
    {"convenio", 2023, 2023, {QStringLiteral("GeraCadastroConvenios")}, {QStringLiteral("cadastro_convenios.xml")},
     {QStringLiteral("id_termo"), QStringLiteral("versao_termo")}, "valor_previsto_t", "data_assinatura", true,
     conveniosTransferido, {}},
    {"convenio", 2023, 2023, {QStringLiteral("GeraCadastroConvenios")}, {QStringLiteral("cadastro_convenios.xml")},
     {QStringLiteral("id_termo"), QStringLiteral("versao_termo")}, "contrapartida_prevista", "data_assinatura", true,
     conveniosContrapartida, {}},
    {"receita", 2023, 2024, {QStringLiteral("GeraReceitaOrcamentaria")}, {QStringLiteral("receita_orcamentaria.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("cod_receita_orcamentaria"), QStringLiteral("competencia"),
      QStringLiteral("fonte_recurso"), QStringLiteral("tipo_lancamento_rec_orc"), QStringLiteral("tipo_receita")},
     "valor", "competencia", false, receitas2324,
     {{receitas2324SemValor, kValorReceita}, {fichasSemTipo, kSemTipoReceita}}},
    {"despesa extra", 2023, 2025, {QStringLiteral("GeraDespesaExtraorcamentaria")},
     {QStringLiteral("despesa_extraorcamentaria.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_pagamento_extra")}, "valor", "data_pagamento_extra", true,
     despesasExtra,
     {{despesasExtraSemValor, kValorPagamento},
      {retencoesSemValor, "Valor da retenção paga (VALOR) não informado"},
      {despesasExtraSemCredor, "CPF/CNPJ do credor/fornecedor não informado"},
      {despesasExtraSemLiquidante, kSemLiquidante}}},
    {"balancete", 2023, 2025, {QStringLiteral("GeraBalancete")}, {QStringLiteral("balancete.xml")},
     kIdBalancete, "saldo_final", "mes", true, balanceteFinal,
     {{balanceteSemValor, kValorBalancete}, {balanceteSemConta, kContaForaDoPlano},
      {balanceteSemAtributo, kAtributoBalancete}}},
    {"balancete", 2023, 2025, {QStringLiteral("GeraBalancete")}, {QStringLiteral("balancete.xml")},
     kIdBalancete, "saldo_inicial", "mes", true, balanceteInicial,
     {{balanceteSemValor, kValorBalancete}, {balanceteSemConta, kContaForaDoPlano},
      {balanceteSemAtributo, kAtributoBalancete}}},
};

// ---- Reading the files back.

using Registro = QHash<QString, QString>;

QList<Registro> registros(const QString &caminho) {
    QFile f(caminho);
    QList<Registro> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    static const QRegularExpression abre(QStringLiteral("^    <([A-Za-z_0-9]+)>$"));
    static const QRegularExpression elemento(QStringLiteral("^        <([A-Za-z_0-9]+)>(.*)</\\1>$"));
    Registro atual;
    bool dentro = false;
    for (const QByteArray &bruta : f.readAll().split('\n')) {
        QString linha = QString::fromUtf8(bruta);
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        if (!dentro && abre.match(linha).hasMatch()) {
            dentro = true;
            atual.clear();
        } else if (dentro && linha.startsWith(QLatin1String("    </"))) {
            out << atual;
            dentro = false;
        } else if (dentro) {
            const auto m = elemento.match(linha);
            if (m.hasMatch())
                atual.insert(m.captured(1), m.captured(2));
        }
    }
    return out;
}

QString diaIso(const QString &texto) {
    if (texto.size() == 10 && texto.at(2) == u'/')
        return texto.mid(6, 4) + u'-' + texto.mid(3, 2) + u'-' + texto.left(2);
    return texto;
}

Currency valorDe(const QString &texto, bool *ok) {
    const auto c = Currency::parse(texto);
    *ok = c.has_value();
    return c.value_or(Currency());
}

struct Dia {
    qint64 n = 0;
    Currency soma;
};

QString comEntidades(QString sql, const QStringList &entidades) {
    static const QRegularExpression ent(QStringLiteral("\\{ENT:([A-Za-z_.]+)\\}"));
    QString out;
    qsizetype de = 0;
    for (auto it = ent.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out += sql.mid(de, m.capturedStart() - de);
        out += entidades.isEmpty() ? QStringLiteral("1 = 1")
                                   : QStringLiteral("%1 IN (%2)").arg(m.captured(1), entidades.join(u','));
        de = m.capturedEnd();
    }
    return out + sql.mid(de);
}

QList<QStringList> consulta(vesko::test::TestDatabase &db, const QString &sql, const QDate &inicio, const QDate &fim) {
    vesko::db::Transaction tr(db.attachment(), vesko::db::Transaction::Mode::ReadOnly);
    vesko::db::Statement st(tr, sql);
    if (st.parameterIndex(QStringLiteral("INICIO")) >= 0)
        st.bind(QStringLiteral("INICIO"), inicio);
    if (st.parameterIndex(QStringLiteral("FIM")) >= 0)
        st.bind(QStringLiteral("FIM"), fim);
    st.execute();
    QList<QStringList> out;
    while (st.fetch()) {
        QStringList l;
        for (int i = 0; i < st.columnCount(); ++i)
            l << (st.isNull(i) ? QString() : st.value(i).toString());
        out << l;
    }
    return out;
}

} // namespace

// A revenue ficha of the run's entities stored without its kind (EXTRA NULL or blank) whose revenue
// the period's budget revenue would carry: collected in the period (a sum other than 0, or a receipt
// without amount; 2025, which reports its lines apart, any such line), or deducted in it under a
// valid deducted code. 2023 and 2024 read a ficha stored twice by its first row; 2025 by its key.
QString fichasSemTipo(int ano) {
    const bool a2025 = ano >= 2025;
    const QString linhasDaFicha = a2025 ? QStringLiteral("A.FK_FICHA = R.PK_RECDIS") : QStringLiteral("A.FICHA = R.FICHA");
    const QString doPeriodo = QStringLiteral("CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM");
    const QString arrecadada =
        a2025 ? QStringLiteral("EXISTS (SELECT 1 FROM RECEIT A WHERE %1 AND %2 AND (A.VAREC <> 0 OR A.VAREC IS NULL))")
                    .arg(linhasDaFicha, doPeriodo)
              : QStringLiteral("(COALESCE((SELECT SUM(A.VAREC) FROM RECEIT A WHERE %1 AND %2), 0) <> 0 OR EXISTS (SELECT"
                               " 1 FROM RECEIT A WHERE %1 AND %2 AND A.VAREC IS NULL))")
                    .arg(linhasDaFicha, doPeriodo);
    const QString db = a2025 ? QStringLiteral(" AND D.DB = A.DB AND R.DB = D.DB") : QString();
    const QString primeira =
        a2025 ? QString()
              : QStringLiteral(" AND R.PK_RECDIS = (SELECT MIN(R2.PK_RECDIS) FROM RECDIS R2 WHERE R2.FICHA = R.FICHA)");
    return QStringLiteral("SELECT 'RECDIS ' || R.FICHA FROM RECDIS R WHERE COALESCE(TRIM(R.EXTRA), '') = '' AND"
                          " {ENT:R.EMPRESA}%1%2 AND ((SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510' AND %3%4) OR EXISTS"
                          " (SELECT 1 FROM RECEIT A JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ WHERE D.FICHA ="
                          " R.FICHA%5 AND %6 AND D.CODRE_REF LIKE '9510%' AND EXISTS (SELECT 1 FROM RECTAB W WHERE"
                          " W.CODRE = D.CODRE AND W.VALIDO = 'S'%7)))")
        .arg(primeira, ano == 2024 ? QStringLiteral(" AND EXISTS (SELECT 1 FROM CADCLI C WHERE C.DB = R.DB)") : QString(),
             arrecadada,
             ano == 2021 ? QString() : QStringLiteral(" AND EXISTS (SELECT 1 FROM TABEMPRESA T WHERE T.EMPRESA = R.EMPRESA)"),
             db, doPeriodo, a2025 ? QStringLiteral(" AND W.DB = D.DB") : QString());
}

const std::vector<Familia> &familias() {
    static const std::vector<Familia> todas = [] {
        std::vector<Familia> v = kFamilias;
        v.insert(v.end(), familias2122().begin(), familias2122().end());
        v.insert(v.end(), familiasSaldos2122().begin(), familiasSaldos2122().end());
        v.insert(v.end(), familiasPrevistas().begin(), familiasPrevistas().end());
        return v;
    }();
    return todas;
}

QStringList writersDoAno(int ano) {
    QStringList out;
    for (const Familia &f : familias())
        if (ano >= f.anoDe && ano <= f.anoAte)
            out << f.writers;
    out.removeDuplicates();
    return out;
}

QStringList concilia(vesko::test::TestDatabase &db, const Execucao &e, const QString &pasta,
                     const vesko::test::SincRunResult &r, const std::vector<const Familia *> &quais) {
    QStringList achados;
    const QDate inicio(e.ano, 2 * e.bimestre - 1, 1);
    const QDate fim = QDate(e.ano, 2 * e.bimestre, 1).addMonths(1).addDays(-1);
    QStringList entidades;
    if (!e.grupo.isEmpty())
        for (const QStringList &l :
             consulta(db, QStringLiteral("SELECT EMPRESA FROM TABEMPREL WHERE GRUPO = %1 ORDER BY 1").arg(e.grupo), inicio,
                      fim))
            entidades << l.value(0);
    if (!r.erroInesperado.isEmpty())
        achados << QStringLiteral("a geração parou: %1").arg(r.erroInesperado);
    if (r.status.isEmpty())
        achados << QStringLiteral("a geração não escreveu arquivo algum: %1").arg(r.mensagens.join(QStringLiteral(" | ")));
    const QStringList todos = QDir(pasta).entryList(QDir::Files, QDir::Name);

    for (const Familia *f : quais) {
        const QString nome = QString::fromLatin1(f->nome);
        QStringList arquivos;
        for (const QString &a : todos)
            for (const QString &fimNome : f->arquivos)
                if (QRegularExpression(QStringLiteral("_\\d{14}_") + QRegularExpression::escape(fimNome) + u'$')
                        .match(a)
                        .hasMatch())
                    arquivos << a;

        // (c) A missing or invalid value is named and its file kept back.
        bool invalida = false;
        for (const Familia::Invalido &inv : f->invalidos) {
            const auto linhas = consulta(db, comEntidades(inv.sql(e.ano), entidades), inicio, fim);
            if (linhas.isEmpty())
                continue;
            invalida |= inv.recusa;
            bool nomeado = false;
            for (const SincErrorRow &er : r.erros)
                nomeado |= er.ERRO.contains(QString::fromUtf8(inv.erro));
            if (!nomeado)
                achados << QStringLiteral("%1: %2, e nenhuma linha de erro \"%3\"")
                               .arg(nome, linhas.first().value(0), QString::fromUtf8(inv.erro));
            if (!inv.recusa)
                continue;
            bool recusado = false;
            for (const auto &st : r.status)
                for (const QString &fimNome : f->arquivos)
                    recusado |= st.arquivo.endsWith(fimNome) && st.codigo == 0;
            if (!recusado)
                achados << QStringLiteral("%1: %2 (\"%3\"), e o arquivo não foi recusado (%4)")
                               .arg(nome, linhas.first().value(0), QString::fromUtf8(inv.erro), arquivos.join(u' '));
        }
        if (invalida)
            continue;

        // (d) A file the run refused does not reach the court, so the ledger is not asked for its
        // days; the run must say why (the rows of its own checks or the element it lacks).
        bool recusada = false;
        for (const auto &st : r.status)
            for (const QString &fimNome : f->arquivos)
                recusada |= st.arquivo.endsWith(fimNome) && st.codigo == 0;
        if (recusada) {
            if (r.erros.isEmpty())
                achados << QStringLiteral("%1: arquivo recusado sem linha de erro que diga por quê").arg(nome);
            continue;
        }

        // (a) Unique ids, and the file's days.
        QMap<QString, Dia> noArquivo;
        for (const QString &a : arquivos) {
            QHash<QString, int> vistos;
            for (const Registro &reg : registros(pasta + u'/' + a)) {
                QStringList partes;
                for (const QString &el : f->id)
                    partes << reg.value(el);
                const QString id = partes.join(u'/');
                // A file without an id the court reads as unique is checked by its days' counts.
                if (++vistos[id] == 2 && !f->id.isEmpty())
                    achados << QStringLiteral("%1: id %2 repetido").arg(a, id);
                // A file without amounts is checked by its ids and its days' counts.
                bool ok = f->valor == nullptr;
                const Currency v = ok ? Currency() : valorDe(reg.value(QString::fromLatin1(f->valor)), &ok);
                if (!ok)
                    achados << QStringLiteral("%1: id %2 sem valor legível (%3)")
                                   .arg(a, id, reg.value(QString::fromLatin1(f->valor)));
                QStringList chave;
                for (const QString &el : f->chave)
                    chave << reg.value(el);
                Dia &d = noArquivo[f->dia ? diaIso(reg.value(QString::fromLatin1(f->dia))) : chave.join(u'/')];
                ++d.n;
                d.soma += v;
            }
        }

        // (b) Each day's records and amounts, and the total, against the ledger; a family without a
        // control is checked by (a) and (c) alone.
        if (!f->controle)
            continue;
        QMap<QString, Dia> noRazao;
        for (const QStringList &l : consulta(db, comEntidades(f->controle(e.ano), entidades), inicio, fim)) {
            Dia &d = noRazao[l.value(0)];
            d.n += l.value(1).toLongLong();
            bool ok = false;
            d.soma += valorDe(l.value(2), &ok);
        }
        QStringList dias = noArquivo.keys() + noRazao.keys();
        dias.removeDuplicates();
        dias.sort();
        Dia totalArquivo, totalRazao;
        for (const QString &dia : dias) {
            const Dia a = noArquivo.value(dia), b = noRazao.value(dia);
            totalArquivo.n += a.n;
            totalArquivo.soma += a.soma;
            totalRazao.n += b.n;
            totalRazao.soma += b.soma;
            if (a.soma != b.soma || (f->umPorLinha && a.n != b.n))
                achados << QStringLiteral("%1 %2 (%3): arquivo %4 registro(s), %5; razão %6, %7")
                               .arg(nome, dia, arquivos.join(u' '))
                               .arg(a.n)
                               .arg(a.soma.toString(2))
                               .arg(b.n)
                               .arg(b.soma.toString(2));
        }
        if (totalArquivo.soma != totalRazao.soma)
            achados << QStringLiteral("%1 total: arquivo %2, razão %3")
                           .arg(nome, totalArquivo.soma.toString(2), totalRazao.soma.toString(2));
    }
    return achados;
}

} // namespace conciliacao
