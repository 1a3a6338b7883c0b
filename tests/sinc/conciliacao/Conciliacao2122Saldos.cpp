// The control queries of the 2021 and 2022 payable remainders, agreements, 2022 budget revenue and
// 2022 trial balance, from what one record of each file is, over the base tables: their own joins,
// no SQL text or helper of the writers' (nor of the suite's stand-in procedures: what is payable at
// the close of the year and what a revenue ficha collected are read from the movements).
#include "sinc/conciliacao/Conciliacao.h"

namespace conciliacao {

namespace {

const char *const kSemLiquidante = "CPF do Liquidante Não Configurado";
const char *const kRestoSemValor = "Valor do resto a pagar (VADEM) não informado";
const char *const kAnulacaoExcessiva = "Anulação maior que o empenho anulado";
const char *const kRestoSemFonte = "Fonte de recurso do resto a pagar não informada";
const char *const kPrimeiroBimestre = "EXTRACT(MONTH FROM CAST(:INICIO AS DATE)) = 1";

QString nenhum() {
    return QStringLiteral("SELECT 'nenhum' FROM RDB$DATABASE WHERE 1 = 0");
}

// ---- Payable remainders.

// The remainder fichas: extra-budget, of account 3211, of the run's entities.
QString fichaDeResto(const QString &p) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM DESDIS B WHERE B.FICHA = %1.FICHA AND B.EXTRA = 'S' AND B.BALCO"
               " STARTING WITH '3211' AND {ENT:B.EMPRESA} AND EXISTS (SELECT 1 FROM TABEMPRESA E WHERE"
               " E.EMPRESA = B.EMPRESA))")
        .arg(p);
}
// The unit of a remainder row X by its previous-year local code (power, organ, unit).
QString unidadeDe(const QString &t, const QString &x) {
    return QStringLiteral(
               "%1.PODER = SUBSTRING(%2.CODLO_ANT FROM 1 FOR 2) AND %1.ORGAO = SUBSTRING(%2.CODLO_ANT"
               " FROM 3 FOR 2) AND %1.UNIDADE = SUBSTRING(%2.CODLO_ANT FROM 5 FOR 2)")
        .arg(t, x);
}
// The remainders registered at the close of the year before (first bimester only): each commitment
// of a remainder ficha dated up to that day in an earlier year, no annulment, with what was left of
// it that day not liquidated (NP: committed, with its annulments, less its liquidations) and
// liquidated but not paid (P).
QString inscricoes(int ano) {
    const QString fimAnt = QStringLiteral("DATE '%1-12-31'").arg(ano - 1);
    const QString liquidado =
        QStringLiteral(
            "COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = O.PKEMP AND L.DATAE <= %1), 0)")
            .arg(fimAnt);
    return QStringLiteral(
               "SELECT O.PK_DESPES, O.FICHA, O.NEMPG, O.DATAE, O.CODLO_ANT, O.FONRO, O.FRI, O.FRG, "
               "O.BALCO_CREDITO, O.BALCO_DEBITO, O.VADEM +"
               " COALESCE((SELECT SUM(N.VADEM) FROM DESPES N WHERE N.FK_DESPES = O.PK_DESPES AND N.TPEM ="
               " 'AN' AND N.DATAE <= %1), 0) - %2 AS NP, %2 - COALESCE((SELECT SUM(R.VALOR) FROM"
               " RATEIO_PAGAMENTO R WHERE R.PKEMP = O.PKEMP AND R.DTLAN <= %1), 0) AS P FROM DESPES O"
               " WHERE %3 AND COALESCE(O.TPEM, '') <> 'AN' AND O.DATAE <= %1 AND EXTRACT(YEAR FROM"
               " O.DATAE) <> %4 AND %5")
        .arg(fimAnt, liquidado, QLatin1String(kPrimeiroBimestre), QString::number(ano),
             fichaDeResto(QStringLiteral("O")));
}
QString cancelamentos() {
    return QStringLiteral("FROM DESPES A WHERE A.TPEM = 'AN' AND A.DATAE BETWEEN :INICIO AND :FIM AND %1")
        .arg(fichaDeResto(QStringLiteral("A")));
}

// 2022: one record per cancellation of the period (its amount made positive) and, in the first
// bimester, per registered remainder with something left (its part not liquidated when there is
// one, else its part liquidated), each dated by its own day.
QString restos2022(int ano) {
    return QStringLiteral(
               "SELECT A.DATAE, COUNT(*), SUM(-A.VADEM) %1 GROUP BY A.DATAE UNION ALL SELECT G.DATAE,"
               " COUNT(*), SUM(IIF(G.NP > 0, G.NP, G.P)) FROM (%2) G WHERE G.NP <> 0 OR G.P <> 0 GROUP BY"
               " G.DATAE")
        .arg(cancelamentos(), inscricoes(ano));
}
// The rows a remainder file reads: the cancellations of the period and the registered remainders.
QString restosLidos(int ano, const QString &condicaoA, const QString &condicaoG) {
    return QStringLiteral(
               "SELECT 'PK_DESPES ' || A.PK_DESPES %1 AND %2 UNION ALL SELECT 'PK_DESPES ' || G.PK_DESPES"
               " FROM (%3) G WHERE (G.NP <> 0 OR G.P <> 0 OR G.NP IS NULL) AND %4")
        .arg(cancelamentos(), condicaoA, inscricoes(ano), condicaoG);
}
QString restosSemValor(int ano) {
    return restosLidos(ano, QStringLiteral("A.VADEM IS NULL"), QStringLiteral("G.NP IS NULL"));
}
// 2022's officer: the unit's liquidator whose period holds the whole bimester (the one starting
// last), else the unit's own, else the entity's authority.
QString semOrdenador2022(const QString &x) {
    return QStringLiteral(
               "TRIM(COALESCE((SELECT FIRST 1 Z.LIQUIDANTE_CPF FROM TABUNIDADE_LIQUIDANTE Z WHERE %1 AND"
               " %4 ORDER BY Z.DT_INICIO DESC,"
               " Z.PK_TABUNIDADE_LIQUIDANTE DESC), (SELECT FIRST 1 T.LIQUIDANTE_CPF FROM TABUNIDADE T WHERE"
               " %2 ORDER BY T.PK_TABUNIDADE), (SELECT FIRST 1 E.CPF_AUTORID FROM DESDIS B JOIN TABEMPRESA E"
               " ON E.EMPRESA = B.EMPRESA WHERE B.FICHA = %3.FICHA ORDER BY B.PK_DESDIS), '')) = ''")
        .arg(unidadeDe(QStringLiteral("Z"), x), unidadeDe(QStringLiteral("T"), x), x,
             periodoEmVigor(QStringLiteral("Z"), QStringLiteral(":INICIO"), QStringLiteral(":FIM")));
}
QString restosSemOrdenador2022(int ano) {
    return restosLidos(ano, semOrdenador2022(QStringLiteral("A")), semOrdenador2022(QStringLiteral("G")));
}
// A remainder record without its source of funds (2022: the row's FRI and FRG).
QString restosSemFonte2022(int ano) {
    const QString sem = QStringLiteral("TRIM(COALESCE(%1.FRI || %1.FRG, '')) = ''");
    return restosLidos(ano, sem.arg(QStringLiteral("A")), sem.arg(QStringLiteral("G")));
}
// 2022: a remainder record without its account (the credit one, else the debit one).
QString restosSemConta2022(int ano) {
    const QString sem =
        QStringLiteral("TRIM(COALESCE(NULLIF(%1.BALCO_CREDITO, ''), %1.BALCO_DEBITO, '')) = ''");
    return restosLidos(ano, sem.arg(QStringLiteral("A")), sem.arg(QStringLiteral("G")));
}
// A cancellation that, with every annulment of its remainder (FK_DESPES), passes the remainder.
QString cancelamentosExcessivos2022(int) {
    return QStringLiteral(
               "SELECT 'PK_DESPES ' || A.PK_DESPES %1 AND A.VADEM <> 0 AND EXISTS (SELECT 1 FROM DESPES O"
               " WHERE O.PK_DESPES = A.FK_DESPES AND (SELECT SUM(-N.VADEM) FROM DESPES N WHERE N.FK_DESPES ="
               " O.PK_DESPES AND N.TPEM = 'AN') > O.VADEM)")
        .arg(cancelamentos());
}

// 2021: the remainder a cancellation A cancels, R: the one of its PKEMPA, else of its FK_DESPES.
QString cancelado(const QString &a, const QString &r) {
    return QStringLiteral("(%2.PKEMP = %1.PKEMPA OR (%1.PKEMPA IS NULL AND %2.PK_DESPES = %1.FK_DESPES))")
        .arg(a, r);
}
// 2021: a record per remainder number of an entity's unit (its previous-year code) and source:
// the registered remainder (first bimester) and its cancellations of the period together. In the
// first bimester a record with something registered or cancelled is of type 1 and carries the sums
// of the registered amounts and the (negative) cancellations, not liquidated and liquidated; else it
// is of type 2 and carries the cancellations made positive. Dated by its last row.
QString restos2021(int ano, bool processado) {
    const QString entidade =
        QStringLiteral("(SELECT FIRST 1 B.EMPRESA FROM DESDIS B WHERE B.FICHA = %1.FICHA ORDER"
                       " BY B.PK_DESDIS)");
    const QString linhas =
        QStringLiteral(
            "SELECT %1 AS EMP, G.CODLO_ANT AS LO, G.NEMPG AS NUM, G.FONRO AS FONTE, G.DATAE AS D, G.NP,"
            " G.P, 0 AS ANP, 0 AS AP FROM (%2) G WHERE G.NP <> 0 OR G.P <> 0 UNION ALL SELECT %3,"
            " A.CODLO_ANT, A.NEMPG, R.FONRO, A.DATAE, IIF(B.RPROC = 'S', 0, A.VADEM), IIF(B.RPROC = 'S',"
            " A.VADEM, 0), IIF(B.RPROC = 'S', 0, -A.VADEM), IIF(B.RPROC = 'S', -A.VADEM, 0) FROM DESPES A"
            " JOIN DESDIS B ON B.PK_DESDIS = (SELECT MIN(B2.PK_DESDIS) FROM DESDIS B2 WHERE B2.FICHA = A.FICHA)"
            " JOIN DESPES R ON R.PK_DESPES = (SELECT MIN(D.PK_DESPES)"
            " FROM DESPES D WHERE %4) WHERE A.TPEM = 'AN' AND A.DATAE BETWEEN :INICIO AND :FIM AND %5")
            .arg(entidade.arg(QStringLiteral("G")), inscricoes(ano), entidade.arg(QStringLiteral("A")),
                 cancelado(QStringLiteral("A"), QStringLiteral("D")), fichaDeResto(QStringLiteral("A")));
    const QString registrado =
        QStringLiteral("(%1 AND (SUM(X.NP) <> 0 OR SUM(X.P) <> 0))").arg(QLatin1String(kPrimeiroBimestre));
    return QStringLiteral(
               "SELECT D, COUNT(*), SUM(V) FROM (SELECT MAX(X.D) AS D, IIF(%1, SUM(X.%2), SUM(X.%3)) AS V"
               " FROM (%4) X GROUP BY X.EMP, X.LO, X.NUM, X.FONTE) GROUP BY D")
        .arg(registrado, processado ? QStringLiteral("P") : QStringLiteral("NP"),
             processado ? QStringLiteral("AP") : QStringLiteral("ANP"), linhas);
}
QString restos2021NaoProcessado(int ano) {
    return restos2021(ano, false);
}
QString restos2021Processado(int ano) {
    return restos2021(ano, true);
}
// 2021's officer is the unit's own.
QString semOrdenador2021(const QString &x) {
    return QStringLiteral("TRIM(COALESCE((SELECT FIRST 1 T.LIQUIDANTE_CPF FROM TABUNIDADE T WHERE %1 ORDER BY"
                          " T.PK_TABUNIDADE), '')) = ''")
        .arg(unidadeDe(QStringLiteral("T"), x));
}
QString semOrgao2021(const QString &x) {
    return QStringLiteral(
               "(SELECT FIRST 1 G2.CODAUDESP FROM TABUNIDADE T JOIN TABORGAO G2 ON G2.PODER = T.PODER AND"
               " G2.ORGAO = T.ORGAO WHERE %1 ORDER BY T.PK_TABUNIDADE, G2.PK_TABORGAO) IS NULL")
        .arg(unidadeDe(QStringLiteral("T"), x));
}
QString semUnidade2021(const QString &x) {
    return QStringLiteral(
               "(SELECT FIRST 1 T.CODAUDESP FROM TABUNIDADE T WHERE %1 ORDER BY T.PK_TABUNIDADE) IS NULL")
        .arg(unidadeDe(QStringLiteral("T"), x));
}
QString restosSemOrdenador2021(int ano) {
    return restosLidos(ano, semOrdenador2021(QStringLiteral("A")), semOrdenador2021(QStringLiteral("G")));
}
// The three checks of a remainder's unit share its number as their id, so the list names the first
// that fails: a missing organ code only when the officer is there, a missing unit code only when
// both are.
QString restosSemOrgao2021(int ano) {
    const auto c = [](const QString &x) {
        return QStringLiteral("NOT %1 AND %2").arg(semOrdenador2021(x), semOrgao2021(x));
    };
    return restosLidos(ano, c(QStringLiteral("A")), c(QStringLiteral("G")));
}
QString restosSemUnidade2021(int ano) {
    const auto c = [](const QString &x) {
        return QStringLiteral("NOT %1 AND NOT %2 AND %3")
            .arg(semOrdenador2021(x), semOrgao2021(x), semUnidade2021(x));
    };
    return restosLidos(ano, c(QStringLiteral("A")), c(QStringLiteral("G")));
}
// 2021: a remainder record without its source of funds (the remainder's FONRO, for a cancellation
// the one of the remainder it cancels).
QString restosSemFonte2021(int ano) {
    return restosLidos(ano,
                       QStringLiteral("TRIM(COALESCE((SELECT FIRST 1 D.FONRO FROM DESPES D WHERE %1 ORDER BY"
                                      " D.PK_DESPES), '')) = ''")
                           .arg(cancelado(QStringLiteral("A"), QStringLiteral("D"))),
                       QStringLiteral("TRIM(COALESCE(G.FONRO, '')) = ''"));
}
QString cancelamentosSemResto2021(int) {
    return QStringLiteral(
               "SELECT 'PK_DESPES ' || A.PK_DESPES %1 AND NOT EXISTS (SELECT 1 FROM DESPES D WHERE %2)")
        .arg(cancelamentos(), cancelado(QStringLiteral("A"), QStringLiteral("D")));
}
QString cancelamentosExcessivos2021(int) {
    return QStringLiteral(
               "SELECT 'PK_DESPES ' || A.PK_DESPES %1 AND A.VADEM <> 0 AND EXISTS (SELECT 1 FROM DESPES D"
               " WHERE %2 AND (SELECT SUM(-N.VADEM) FROM DESPES N WHERE N.TPEM = 'AN' AND %3) > D.VADEM)")
        .arg(cancelamentos(), cancelado(QStringLiteral("A"), QStringLiteral("D")),
             cancelado(QStringLiteral("N"), QStringLiteral("D")));
}

// ---- Agreements.

// 2022: the agreements signed or started in the period, one record per version of the term (its
// amendments read by kind, "01" for the term itself and for a kind the court has no version for),
// each with the term's planned amounts (0.00 when the term foresees none) and its signature day
// (the zero day when it has none, as the court's layout writes an empty date).
QString convenios2022(const char *coluna) {
    return QStringLiteral(
               "SELECT COALESCE(A.DTPUB, DATE '1899-12-30'), COUNT(*), SUM(COALESCE(A.%1, 0)) FROM CADCONV A"
               " LEFT JOIN (SELECT DISTINCT AD.CONVENIO, CASE UPPER(TRIM(AD.TIPOHIST)) WHEN 'PRAZO' THEN"
               " '03' WHEN 'VALOR' THEN '04' WHEN 'PRAZO E VALOR' THEN '05' WHEN 'RESCISAO' THEN '08' ELSE"
               " '01' END AS VERSAO FROM CADCONVADITAMENTO AD) V ON V.CONVENIO = A.CONVENIO WHERE"
               " (A.DTPUB BETWEEN :INICIO AND :FIM OR A.DATA BETWEEN :INICIO AND :FIM) AND {ENT:A.EMPRESA}"
               " AND EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = A.EMPRESA) GROUP BY 1")
        .arg(QLatin1String(coluna));
}
// A party of an agreement (by its code column) without CPF or CNPJ.
QString semDocumento(const char *coluna) {
    return QStringLiteral("TRIM(COALESCE((SELECT FIRST 1 W.INSMF FROM DESFOR W WHERE W.CODIF = A.%1 ORDER BY"
                          " W.PK_DESFOR), '')) = ''")
        .arg(QLatin1String(coluna));
}
QString convenios2022SemRecebedor(int) {
    return QStringLiteral(
               "SELECT 'CADCONV ' || A.CONVENIO FROM CADCONV A WHERE (A.DTPUB BETWEEN :INICIO AND :FIM OR"
               " A.DATA BETWEEN :INICIO AND :FIM) AND {ENT:A.EMPRESA} AND EXISTS (SELECT 1 FROM TABEMPRESA"
               " E WHERE E.EMPRESA = A.EMPRESA) AND %1")
        .arg(semDocumento("CODIF"));
}
QString convenios2022Transferido(int) {
    return convenios2022("VALOR");
}
QString convenios2022Contrapartida(int) {
    return convenios2022("VALORCONTRAPARTIDA");
}

// 2021: an agreement of the period (file 26: entered in it; file 27: published in it, in the first
// bimester up to its end) with a commitment of the run's entities whose ficha has its unit and
// organ: one record per agreement, its planned amounts (0.00 when none), dated by the signature
// (file 26) or the publication (file 27), the zero day when there is none.
QString convenioLido2021(bool cadastro) {
    const QString periodo = !cadastro ? QStringLiteral("A.DT_INSERIR BETWEEN :INICIO AND :FIM")
                                      : QStringLiteral("(A.DTPUB <= :FIM AND (%1 OR A.DTPUB >= :INICIO))")
                                            .arg(QLatin1String(kPrimeiroBimestre));
    return QStringLiteral(
               "FROM CADCONV A WHERE %1 AND EXISTS (SELECT 1 FROM DESPES D JOIN DESDIS B ON B.FICHA ="
               " D.FICHA JOIN TABUNIDADE T ON T.PODER = B.PODER AND T.ORGAO = B.ORGAO AND T.UNIDADE ="
               " B.UNIDADE JOIN TABORGAO G ON G.PODER = B.PODER AND G.ORGAO = B.ORGAO WHERE D.CONVENIO ="
               " A.CONVENIO AND {ENT:B.EMPRESA})")
        .arg(periodo);
}
QString convenios2021(bool cadastro, const char *coluna) {
    return QStringLiteral(
               "SELECT COALESCE(A.%1, DATE '1899-12-30'), COUNT(*), SUM(COALESCE(A.%2, 0)) %3 GROUP BY 1")
        .arg(cadastro ? QStringLiteral("DTPUB") : QStringLiteral("DTASSI"), QLatin1String(coluna),
             convenioLido2021(cadastro));
}
QString repasses2021Transferido(int) {
    return convenios2021(false, "VALOR");
}
QString repasses2021Contrapartida(int) {
    return convenios2021(false, "VALORCONTRAPARTIDA");
}
QString cadastro2021Transferido(int) {
    return convenios2021(true, "VALOR");
}
QString cadastro2021Contrapartida(int) {
    return convenios2021(true, "VALORCONTRAPARTIDA");
}
QString repasses2021SemRecebedor(int) {
    return QStringLiteral("SELECT 'CADCONV ' || A.CONVENIO %1 AND %2")
        .arg(convenioLido2021(false), semDocumento("CODIF"));
}
QString repasses2021SemConcedente(int) {
    return QStringLiteral("SELECT 'CADCONV ' || A.CONVENIO %1 AND %2")
        .arg(convenioLido2021(false), semDocumento("CODIF_CONC"));
}
QString cadastro2021SemRecebedor(int) {
    return QStringLiteral("SELECT 'CADCONV ' || A.CONVENIO %1 AND %2")
        .arg(convenioLido2021(true), semDocumento("CODIF"));
}
QString cadastro2021SemConcedente(int) {
    return QStringLiteral("SELECT 'CADCONV ' || A.CONVENIO %1 AND %2")
        .arg(convenioLido2021(true), semDocumento("CODIF_CONC"));
}
// File 26 refuses an agreement without its bank account (bank, agency and number).
QString repasses2021SemConta(int) {
    return QStringLiteral(
               "SELECT 'CADCONV ' || A.CONVENIO %1 AND NOT EXISTS (SELECT 1 FROM DESCON C WHERE C.CONTA ="
               " A.CONTA AND TRIM(COALESCE(C.BANCO, '')) <> '' AND TRIM(COALESCE(C.AGENCIA, '')) <> '' AND"
               " TRIM(COALESCE(C.CONTA, '')) <> '')")
        .arg(convenioLido2021(false));
}
// An agreement of the period of the run's entities without any commitment: the files have no unit
// to give it, so it is named. One published in an earlier year was the court's in its own year, by
// that year's commitments, and the first bimester's register leaves it out.
QString conveniosSemEmpenho2021(bool cadastro) {
    const QString periodo = !cadastro ? QStringLiteral("A.DT_INSERIR BETWEEN :INICIO AND :FIM")
                                      : QStringLiteral("(A.DTPUB <= :FIM AND A.DTPUB >= DATEADD(-EXTRACT(YEARDAY"
                                                       " FROM CAST(:FIM AS DATE)) DAY TO CAST(:FIM AS DATE))"
                                                       " AND (%1 OR A.DTPUB >= :INICIO))")
                                            .arg(QLatin1String(kPrimeiroBimestre));
    return QStringLiteral(
               "SELECT 'CADCONV ' || A.CONVENIO FROM CADCONV A WHERE %1 AND {ENT:A.EMPRESA} AND NOT EXISTS"
               " (SELECT 1 FROM DESPES D WHERE D.CONVENIO = A.CONVENIO)")
        .arg(periodo);
}
QString repasses2021SemEmpenho(int) {
    return conveniosSemEmpenho2021(false);
}
QString cadastro2021SemEmpenho(int) {
    return conveniosSemEmpenho2021(true);
}

// ---- 2022's budget revenue.

// One record per CNPJ (the installation's but for a fund), source, revenue code (eight digits) and
// kind: the receipt lines of the period of each budget revenue ficha that is no deduction code
// 9510, and the deduction lines of the period of a valid deducted code, made negative; the
// absolute value of each sum, under the period's last month. A ficha stored twice is one ficha.
QString cnpjReceita() {
    return QStringLiteral(
        "IIF(T.TIPO = 2, T.CGC, (SELECT FIRST 1 C.CGC FROM CADCLI C ORDER BY C.PK_CADCLI))");
}
QString receitaLinhas2022() {
    return QStringLiteral(
        "FROM RECEIT A JOIN RECDIS R ON R.PK_RECDIS = (SELECT MIN(R2.PK_RECDIS) FROM RECDIS R2 WHERE"
        " R2.FICHA = A.FICHA) JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA WHERE CAST(A.DTLAN AS DATE)"
        " BETWEEN :INICIO AND :FIM AND R.EXTRA = 'N' AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510'"
        " AND {ENT:R.EMPRESA}");
}
QString deducaoLinhas2022() {
    return QStringLiteral(
        "FROM RECEIT A JOIN RECORC_DEDUCOES D ON D.PK_RECORC_DEDUCOES = (SELECT MIN(Y.PK_RECORC_DEDUCOES) FROM"
        " RECORC_DEDUCOES Y WHERE Y.FICHA = A.FICHADEDUZ AND Y.CODRE_REF STARTING WITH '9510') JOIN RECDIS R ON R.PK_RECDIS ="
        " (SELECT MIN(R2.PK_RECDIS) FROM RECDIS R2 WHERE R2.FICHA = D.FICHA) LEFT JOIN TABEMPRESA T"
        " ON T.EMPRESA = R.EMPRESA WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM AND"
        " R.EXTRA = 'N' AND D.CODRE_REF STARTING WITH '9510' AND EXISTS (SELECT 1 FROM RECTAB W WHERE"
        " W.CODRE = D.CODRE AND W.VALIDO = 'S') AND {ENT:R.EMPRESA}");
}
QString receitas2022(int) {
    const QString mes =
        QStringLiteral("LPAD(EXTRACT(MONTH FROM CAST(:FIM AS DATE)), 2, '0') || EXTRACT(YEAR FROM"
                       " CAST(:FIM AS DATE))");
    const QString grupo = QStringLiteral("SELECT %1 AS M, %2 SUM(A.VAREC) AS S %3 GROUP BY %4, R.FONINDUSO ||"
                                         " R.FONGRUPO, SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8)");
    return QStringLiteral("SELECT G.M, COUNT(*), SUM(ABS(G.S)) FROM (%1 UNION ALL %2) G GROUP BY G.M")
        .arg(grupo.arg(mes, QString(), receitaLinhas2022(), cnpjReceita()),
             grupo.arg(mes, QStringLiteral("-1 *"), deducaoLinhas2022(), cnpjReceita()));
}
QString receitas2022SemValor(int) {
    return QStringLiteral(
               "SELECT 'PK_RECEIT ' || A.PK_RECEIT %1 AND A.VAREC IS NULL UNION ALL SELECT 'PK_RECEIT ' ||"
               " A.PK_RECEIT %2 AND A.VAREC IS NULL")
        .arg(receitaLinhas2022(), deducaoLinhas2022());
}

// A revenue ficha of the run's entities stored without its kind (EXTRA NULL or blank) that the file
// reads: collected revenue in the period (or a receipt without amount), or deductions of it.
QString receitas2022SemTipo(int) {
    return QStringLiteral(
        "SELECT 'RECDIS ' || R.FICHA FROM RECDIS R WHERE R.PK_RECDIS = (SELECT MIN(R2.PK_RECDIS) FROM RECDIS "
        "R2"
        " WHERE R2.FICHA = R.FICHA) AND COALESCE(TRIM(R.EXTRA), '') = '' AND {ENT:R.EMPRESA} AND "
        "((SUBSTRING(R.CODRE"
        " FROM 1 FOR 4) <> '9510' AND EXISTS (SELECT 1 FROM TABEMPRESA T WHERE T.EMPRESA = R.EMPRESA) AND"
        " (COALESCE((SELECT SUM(A.VAREC) FROM RECEIT A WHERE A.FICHA = R.FICHA AND CAST(A.DTLAN AS DATE) "
        "BETWEEN"
        " :INICIO AND :FIM), 0) <> 0 OR EXISTS (SELECT 1 FROM RECEIT A WHERE A.FICHA = R.FICHA AND A.VAREC "
        "IS NULL"
        " AND CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM))) OR EXISTS (SELECT 1 FROM RECEIT A JOIN"
        " RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ WHERE D.FICHA = R.FICHA AND CAST(A.DTLAN AS DATE) "
        "BETWEEN"
        " :INICIO AND :FIM AND D.CODRE_REF STARTING WITH '9510' AND EXISTS (SELECT 1 FROM RECTAB W WHERE "
        "W.CODRE ="
        " D.CODRE AND W.VALIDO = 'S')))");
}

// ---- 2022's trial balance.

// Per month of the bimester, one row per account and combination of its complementary information
// (as the account's TAG carries it) over the journal lines up to the month's end of the group's
// entities (the runs reconciled always pick group 1, and the file takes the group's entities also
// when consolidated), the account read from its first chart row. Each row gives one record per
// item of information it carries (PO, FP, DC, FR, CO unless 0, NR, ND, FS, AI), all with the row's
// amounts: the control counts records and sums the amount once per record. A line without one side
// is read with 0 there.
QString balanceteDoMes(const QString &ini, const QString &fim, const QString &valor) {
    const auto se = [](const char *tags, const QString &v) {
        return QStringLiteral("IIF(P.TAG IN (%1), %2, NULL)").arg(QLatin1String(tags), v);
    };
    const QString linhas =
        QStringLiteral(
            "SELECT IIF(E.TIPO = 2, E.CGC, (SELECT FIRST 1 C.CGC FROM CADCLI C ORDER BY C.PK_CADCLI)) AS"
            " CNPJ, M.BALCO, E.CONTA_MATRIZ AS PO, %1 AS FP, %2 AS DC, %3 AS FR, %4 AS CO, %5 AS NR, %6 AS"
            " ND, %7 AS FS, %8 AS AI, COALESCE(M.DEBIT, 0) AS DB, COALESCE(M.CREDI, 0) AS CR,")
            .arg(se("2, 3, 4, 8", QStringLiteral("COALESCE(P.IDENTIFICADOR_SUP_FINAN, M.ISF)")),
                 se("3, 8", QStringLiteral("M.DIVIDACONSOLIDADA")),
                 se("4, 5, 6, 7, 8, 9",
                    QStringLiteral("REPLACE(COALESCE(M.FONINDUSO, '1'), '0', '1') || M.FONGRUPO")),
                 se("4, 5, 6, 7, 9", QStringLiteral("REPLACE(COALESCE(M.COMPFR_STN, '0'), '.', '')")),
                 se("6", QStringLiteral("M.CODRE")), se("7, 9", QStringLiteral("M.CDCATEC_STN")),
                 se("7, 9", QStringLiteral("M.CDFUNCAO || M.CDSUBFUNCAO")),
                 se("9", QStringLiteral("M.ANO_DOC"))) +
        QStringLiteral(
            " IIF(M.IE = 1 OR (M.IE <> 1 AND M.DATAE < %1), 1, 0) AS ANTES, IIF(M.IE <> 1 AND M.DATAE"
            " BETWEEN %1 AND %2, 1, 0) AS NOMES FROM CONDIA_TCE M JOIN TABEMPRESA E ON E.EMPRESA = M.UG"
            " JOIN CONPLA_TCE P ON P.PK_CONPLA_TCE = (SELECT MIN(P2.PK_CONPLA_TCE) FROM CONPLA_TCE P2"
            " WHERE P2.BALCO = M.BALCO) WHERE M.UG IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO ="
            " 1) AND M.DATAE <= %2")
            .arg(ini, fim);
    const QString registros = QStringLiteral(
        "IIF(L.PO IS NULL, 0, 1) + IIF(L.FP IS NULL, 0, 1) + IIF(L.DC IS NULL, 0, 1) + IIF(L.FR IS NULL, 0, "
        "1) +"
        " IIF(L.CO IS NULL OR L.CO = '0', 0, 1) + IIF(L.NR IS NULL, 0, 1) + IIF(L.ND IS NULL, 0, 1) +"
        " IIF(L.FS IS NULL, 0, 1) + IIF(L.AI IS NULL, 0, 1)");
    const QString somas = QStringLiteral(
        "SUM(IIF(L.ANTES = 1 AND L.DB > L.CR, L.DB - L.CR, 0)) AS INID, SUM(IIF(L.ANTES = 1 AND L.CR > L.DB, "
        "L.CR -"
        " L.DB, 0)) AS INIC, SUM(IIF(L.NOMES = 1, L.DB, 0)) AS MESD, SUM(IIF(L.NOMES = 1, L.CR, 0)) AS MESC,"
        " SUM(L.DB) AS ANOD, SUM(L.CR) AS ANOC");
    return QStringLiteral(
               "SELECT EXTRACT(MONTH FROM %1), SUM(G.N), SUM(G.N * (%2)) FROM (SELECT MAX(%3) AS N, %4"
               " FROM (%5) L GROUP BY L.CNPJ, L.BALCO, L.PO, L.FP, L.DC, L.FR, L.CO, L.NR, L.ND, L.FS, L.AI) "
               "G")
        .arg(ini, valor, registros, somas, linhas);
}
QString balancete2022(const QString &valor) {
    const QString ini1 = QStringLiteral("CAST(:INICIO AS DATE)");
    const QString ini2 = QStringLiteral("DATEADD(1 MONTH TO CAST(:INICIO AS DATE))");
    return balanceteDoMes(ini1, QStringLiteral("DATEADD(-1 DAY TO %1)").arg(ini2), valor) +
           QStringLiteral(" UNION ALL ") + balanceteDoMes(ini2, QStringLiteral("CAST(:FIM AS DATE)"), valor);
}
QString balancete2022AnteriorCredor(int) {
    return balancete2022(QStringLiteral("IIF(G.INIC > G.INID, G.INIC - G.INID, 0)"));
}
QString balancete2022DebitoMes(int) {
    return balancete2022(QStringLiteral("G.MESD"));
}
QString balancete2022CreditoAno(int) {
    return balancete2022(QStringLiteral("G.ANOC"));
}
QString balancete2022FinalDevedor(int) {
    return balancete2022(QStringLiteral("IIF(G.ANOD > G.ANOC, G.ANOD - G.ANOC, 0)"));
}
// The lines of the group's entities up to the period's end the file reads.
QString lancamentosLidos2022(const QString &condicao) {
    return QStringLiteral(
               "SELECT 'PK_CONDIA_TCE ' || M.PK_CONDIA_TCE FROM CONDIA_TCE M JOIN TABEMPRESA E ON E.EMPRESA"
               " = M.UG WHERE M.UG IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = 1) AND M.DATAE <="
               " :FIM AND EXISTS (SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = M.BALCO) AND %1")
        .arg(condicao);
}
QString balancete2022SemValor(int) {
    return lancamentosLidos2022(QStringLiteral("(M.DEBIT IS NULL OR M.CREDI IS NULL OR M.IE IS NULL)"));
}
// A line of an account of the chart without its type, or lacking (NULL or blank) what its type
// carries where no default stands for it: its records would reach the court without that kind.
QString balancete2022SemAtributo(int) {
    const auto c = [](const char *coluna) { return QStringLiteral("NULLIF(TRIM(%1), '')").arg(QLatin1String(coluna)); };
    return QStringLiteral(
               "SELECT 'PK_CONDIA_TCE ' || M.PK_CONDIA_TCE FROM CONDIA_TCE M JOIN TABEMPRESA E ON E.EMPRESA = M.UG"
               " JOIN CONPLA_TCE P ON P.PK_CONPLA_TCE = (SELECT MIN(P2.PK_CONPLA_TCE) FROM CONPLA_TCE P2 WHERE"
               " P2.BALCO = M.BALCO) WHERE M.UG IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = 1) AND"
               " M.DATAE <= :FIM AND (P.TAG IS NULL OR (P.TAG IN (2, 3, 4, 8) AND COALESCE(%1, %2) IS NULL) OR"
               " (P.TAG IN (3, 8) AND %3 IS NULL) OR (P.TAG IN (4, 5, 6, 7, 8, 9) AND %4 IS NULL) OR (P.TAG = 6"
               " AND %5 IS NULL) OR (P.TAG IN (7, 9) AND (%6 IS NULL OR %7 IS NULL OR %8 IS NULL)) OR (P.TAG = 9"
               " AND M.ANO_DOC IS NULL))")
        .arg(c("P.IDENTIFICADOR_SUP_FINAN"), c("M.ISF"), c("M.DIVIDACONSOLIDADA"), c("M.FONGRUPO"), c("M.CODRE"),
             c("M.CDCATEC_STN"), c("M.CDFUNCAO"), c("M.CDSUBFUNCAO"));
}
// A line of an account the court's chart does not hold: the file would leave it out unsaid.
QString balancete2022SemConta(int) {
    return QStringLiteral(
        "SELECT 'PK_CONDIA_TCE ' || M.PK_CONDIA_TCE FROM CONDIA_TCE M JOIN TABEMPRESA E ON E.EMPRESA = M.UG WHERE"
        " M.UG IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = 1) AND M.DATAE <= :FIM AND NOT EXISTS (SELECT 1"
        " FROM CONPLA_TCE P WHERE P.BALCO = M.BALCO)");
}
QString balancete2022SemPoderOrgao(int) {
    return lancamentosLidos2022(QStringLiteral("E.CONTA_MATRIZ IS NULL"));
}

Familia balancete(const char *valor, QString (*controle)(int)) {
    return {"balancete",
            2022,
            2022,
            {QStringLiteral("GeraBalancete")},
            {QStringLiteral("balancete.xml")},
            // The records of one row repeat its account under each item of information: the layout
            // gives them no id of their own, so they are checked by their months' counts.
            {},
            valor,
            "mes",
            true,
            controle,
            {{balancete2022SemValor, "Débito, crédito ou tipo do lançamento contábil (DEBIT, CREDI, IE) não informado"},
             {balancete2022SemPoderOrgao, "PODER/ORGAO INVALIDO"},
             {balancete2022SemConta, "não encontrada no plano de contas do Tribunal"},
             {balancete2022SemAtributo, "Informação complementar não informada"}}};
}

Familia restos2021Familia(const char *valor, QString (*controle)(int)) {
    return {"restos",
            2021,
            2021,
            {QStringLiteral("GeraRestosPagar")},
            {QStringLiteral("restos_pagar.xml")},
            {QStringLiteral("codUG"), QStringLiteral("codUO"), QStringLiteral("numEmpenho"),
             QStringLiteral("tipo")},
            valor,
            "dataEmpenho",
            true,
            controle,
            {{restosSemValor, kRestoSemValor},
             {cancelamentosSemResto2021, "Resto a pagar cancelado não encontrado"},
             {restosSemFonte2021, kRestoSemFonte},
             {cancelamentosExcessivos2021, kAnulacaoExcessiva},
             {restosSemOrdenador2021, kSemLiquidante},
             {restosSemOrgao2021, "Código do Órgão não Configurado"},
             {restosSemUnidade2021, "Código da Unidade Orçamentáriao não Configurado"}}};
}

Familia convenio2021(bool cadastro, const char *valor, QString (*controle)(int)) {
    Familia f{
        "convenio",
        2021,
        2021,
        {cadastro ? QStringLiteral("GeraCadastroConvenios") : QStringLiteral("GeraConvenioContratoRepasse")},
        {cadastro ? QStringLiteral("cadastro_convenios.xml")
                  : QStringLiteral("convenio_contrato_repasse.xml")},
        {QStringLiteral("codUG"), QStringLiteral("tipoTermo"), QStringLiteral("numeroTermo")},
        valor,
        cadastro ? "dataAssinatura" : "dataTransferencia",
        true,
        controle,
        {{cadastro ? cadastro2021SemEmpenho : repasses2021SemEmpenho, "Convênio sem empenho vinculado"}}};
    f.invalidos.push_back({cadastro ? cadastro2021SemRecebedor : repasses2021SemRecebedor,
                           "CPF/CNPJ do recebedor do convênio não informado"});
    f.invalidos.push_back({cadastro ? cadastro2021SemConcedente : repasses2021SemConcedente,
                           "CPF/CNPJ do concedente do convênio não informado"});
    // File 26 refuses an agreement without its bank account; file 27 lists it and keeps the file.
    if (!cadastro)
        f.invalidos.push_back({repasses2021SemConta, "CONTA NÃO RELACIONADA AO REPASSE"});
    return f;
}

Familia convenio2022(const char *valor, QString (*controle)(int)) {
    return {"convenio",
            2022,
            2022,
            {QStringLiteral("GeraCadastroConvenios")},
            {QStringLiteral("cadastro_convenios.xml")},
            {QStringLiteral("id_termo"), QStringLiteral("versao_termo")},
            valor,
            "data_assinatura",
            true,
            controle,
            {{convenios2022SemRecebedor, "CPF/CNPJ do recebedor do convênio não informado"}}};
}

const std::vector<Familia> kFamilias = {
    {"restos",
     2022,
     2022,
     {QStringLiteral("GeraRestosPagar")},
     {QStringLiteral("restos_pagar.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_rp"), QStringLiteral("tipo_registro"),
      QStringLiteral("data_registro")},
     "valor",
     "data_registro",
     true,
     restos2022,
     {{restosSemValor, kRestoSemValor},
      {cancelamentosExcessivos2022, kAnulacaoExcessiva},
      {restosSemFonte2022, kRestoSemFonte},
      {restosSemConta2022, "Conta contábil do resto a pagar não informada"},
      {restosSemOrdenador2022, kSemLiquidante}}},
    restos2021Familia("valorNaoProcessado", restos2021NaoProcessado),
    restos2021Familia("valorProcessado", restos2021Processado),
    convenio2022("valor_previsto_t", convenios2022Transferido),
    convenio2022("contrapartida_prevista", convenios2022Contrapartida),
    convenio2021(false, "valorTransferido", repasses2021Transferido),
    convenio2021(false, "contrapartida", repasses2021Contrapartida),
    convenio2021(true, "valorPrevistoT", cadastro2021Transferido),
    convenio2021(true, "contrapartidaPrevista", cadastro2021Contrapartida),
    {"receita",
     2022,
     2022,
     {QStringLiteral("GeraReceitaOrcamentaria")},
     {QStringLiteral("receita_orcamentaria.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("cod_receita_orcamentaria"), QStringLiteral("tipo_receita"),
      QStringLiteral("fonte_recurso")},
     "valor",
     "competencia",
     false,
     receitas2022,
     {{receitas2022SemValor, "Valor da receita (VAREC) não informado"},
      {receitas2022SemTipo, "Tipo da ficha de receita (EXTRA) não informado"}}},
    // Four of the eight amounts, which read every sum the others are made of: the balance before
    // the month (both sides), the month's debits, the year's credits, the balance at the end.
    balancete("saldo_anterior_credor", balancete2022AnteriorCredor),
    balancete("movimento_debito_mes", balancete2022DebitoMes),
    balancete("movimento_credito_ano", balancete2022CreditoAno),
    balancete("saldo_final_devedor", balancete2022FinalDevedor),
};

} // namespace

const std::vector<Familia> &familiasSaldos2122() {
    return kFamilias;
}

} // namespace conciliacao
