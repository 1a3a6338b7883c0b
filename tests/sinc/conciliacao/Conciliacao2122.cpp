// The control queries of the 2021 and 2022 files, from what one record of each file is, over the
// base tables: their own joins and their own copies of the payroll prefixes, no SQL text or helper
// of the writers'. Each family takes its files together; where two files overlap (a payroll
// commitment tied to a contract goes to two files) the control counts the record once per file.
#include "sinc/conciliacao/Conciliacao.h"

namespace conciliacao {

namespace {

const char *const kValorEmpenho = "Valor do empenho (VADEM) não informado";
const char *const kValorLiquidacao = "Valor da liquidação (VADEM) não informado";
const char *const kSemLiquidante = "CPF do Liquidante Não Configurado";
const char *const kSemContrato = "Contrato do empenho não encontrado no cadastro de contratos";
const char *const kSemDataTexto = "Data do pagamento (DTLAN) não informada";
const char *const kCodigoLocal = "Código Local Não Definido";
const char *const kSemFonte = "Fonte de recurso da ficha da despesa não informada";
const char *const kSemDocumento = "CPF/CNPJ do credor/fornecedor não informado";

// The payroll prefixes of the court's expense codes: 2022 reads the court's code of the nature
// without dots (the commitment's own when the nature has none), 2021 the commitment's dotted code;
// 2021's other-commitments and other-liquidations files exclude only the first eleven.
const char *const kFolha2022[] = {"31909204", "31909211", "319004",   "319504", "319511", "319604", "319613",
                                  "318004",   "31900401", "31900499", "319011", "319001", "319003"};
const char *const kFolha2021[] = {"3.1.90.92.04", "3.1.90.92.11", "3.1.90.04", "3.1.95.04",    "3.1.95.11",
                                  "3.1.96.04",    "3.1.96.13",    "3.1.80.04", "3.1.90.04.01", "3.1.90.04.99",
                                  "3.1.90.11",    "3.1.90.01",    "3.1.90.03"};

QString algumPrefixo(const QString &codigo, const char *const *prefixos, int quantos) {
    QStringList ou;
    for (int i = 0; i < quantos; ++i)
        ou << QStringLiteral("%1 STARTING WITH '%2'").arg(codigo, QLatin1String(prefixos[i]));
    return u'(' + ou.join(QStringLiteral(" OR ")) + u')';
}

// The commitment P's code of the payroll class in 2022.
QString codigo2022(const QString &p) {
    return QStringLiteral(
               "COALESCE((SELECT FIRST 1 REPLACE(Y2.COD_TCE, '.', '') FROM TABCATEC Y2 WHERE Y2.CATEC ="
               " %1.CATEC AND Y2.COD_TCE IS NOT NULL), REPLACE(%1.CATEC, '.', ''))")
        .arg(p);
}
QString folha2022(const QString &p) {
    return algumPrefixo(codigo2022(p), kFolha2022, 13);
}
QString folha2021(const QString &p, int quantos = 13) {
    return algumPrefixo(QStringLiteral("%1.CATEC").arg(p), kFolha2021, quantos);
}

// The commitment P is read by the year's commitment, liquidation and payment files: a budget ficha
// (the extra-budget ones go to the extra-budget files) of the run's entities with its unit and
// organ (2021 also the earmarking code). Its creditor and its nature are no condition: a
// commitment typed without them is the suite's movement all the same, which the files carry or
// name, never leave out.
QString empenhoLido(int ano, const QString &p) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM DESDIS B JOIN TABUNIDADE T ON T.PODER = B.PODER AND T.ORGAO = B.ORGAO "
               "AND"
               " T.UNIDADE = B.UNIDADE JOIN TABORGAO G ON G.PODER = B.PODER AND G.ORGAO = B.ORGAO JOIN "
               "TABEMPRESA E"
               " ON E.EMPRESA = B.EMPRESA WHERE B.FICHA = %1.FICHA AND B.EXTRA = 'N' AND {ENT:B.EMPRESA})%2")
        .arg(p, ano == 2021
                    ? QStringLiteral(" AND EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = %1.VINGRUPO"
                                     " AND V.VINCODIGO = %1.VINCODIGO)")
                          .arg(p)
                    : QString());
}
// Liquidations leave out the fichas of payable remainders.
QString semRestos(const QString &p) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM DESDIS R WHERE R.FICHA = %1.FICHA AND (R.BALCO IS NULL OR R.BALCO NOT"
               " STARTING WITH '3211'))")
        .arg(p);
}
QString comContrato(const QString &p) {
    return QStringLiteral(
               "%1.CONTRATO IS NOT NULL AND EXISTS (SELECT 1 FROM CONTRATOS O WHERE O.CODIGO = %1.CONTRATO)")
        .arg(p);
}

// The liquidating officer of the commitment P's unit: 2022 the period holding the commitment's day
// (the one starting last), else the unit's own; 2021 the unit's own.
QString semLiquidante(int ano, const QString &p) {
    const QString periodo =
        ano == 2021
            ? QString()
            : QStringLiteral("(SELECT FIRST 1 Z.LIQUIDANTE_CPF FROM TABUNIDADE_LIQUIDANTE Z WHERE Z.PODER ="
                             " T.PODER AND Z.ORGAO = T.ORGAO AND Z.UNIDADE = T.UNIDADE AND %1"
                             " ORDER BY Z.DT_INICIO DESC,"
                             " Z.PK_TABUNIDADE_LIQUIDANTE DESC), ")
                  .arg(periodoEmVigor(QStringLiteral("Z"), p + QStringLiteral(".DATAE")));
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM DESDIS B JOIN TABUNIDADE T ON T.PODER = B.PODER AND T.ORGAO = B.ORGAO"
               " AND T.UNIDADE = B.UNIDADE WHERE B.FICHA = %1.FICHA AND TRIM(COALESCE(%2T.LIQUIDANTE_CPF, "
               "''))"
               " = '')")
        .arg(p, periodo);
}

// ---- Commitments.

// 2022: one record per commitment movement (reinforcements and annulments are movements of their
// own) per file: payroll, tied to a contract of the contracts module, and the others (neither).
QString empenhos2022(int) {
    const QString base =
        QStringLiteral("SELECT A.DATAE AS D, ABS(A.VADEM) AS V FROM DESPES A WHERE A.DATAE BETWEEN"
                       " :INICIO AND :FIM AND A.VADEM <> 0 AND %1")
            .arg(empenhoLido(2022, QStringLiteral("A")));
    return QStringLiteral("SELECT D, COUNT(*), SUM(V) FROM (%1 AND %2 UNION ALL %1 AND %3 UNION ALL %1 AND"
                          " A.CONTRATO IS NULL AND NOT %2) GROUP BY D")
        .arg(base, folha2022(QStringLiteral("A")), comContrato(QStringLiteral("A")));
}
// 2021: one record per commitment of a positive amount per file: payroll, tied to a contract, and
// without contract outside the first eleven payroll prefixes.
QString empenhos2021(int) {
    const QString base =
        QStringLiteral("SELECT A.DATAE AS D, A.VADEM AS V FROM DESPES A WHERE A.DATAE BETWEEN"
                       " :INICIO AND :FIM AND A.VADEM > 0 AND %1")
            .arg(empenhoLido(2021, QStringLiteral("A")));
    return QStringLiteral("SELECT D, COUNT(*), SUM(V) FROM (%1 AND %2 UNION ALL %1 AND %3 UNION ALL %1 AND"
                          " A.CONTRATO IS NULL AND NOT %4) GROUP BY D")
        .arg(base, folha2021(QStringLiteral("A")), comContrato(QStringLiteral("A")),
             folha2021(QStringLiteral("A"), 11));
}
// 2021: the commitment D a reversal A reverses: the one of its PKEMPA, or when it has none the one
// its FK_DESPES names.
QString estornado(const QString &a, const QString &d) {
    return QStringLiteral("(%2.PKEMP = %1.PKEMPA OR (%1.PKEMPA IS NULL AND %2.PK_DESPES = %1.FK_DESPES))")
        .arg(a, d);
}
// 2021: one reversal record per commitment row of a negative amount, its amount made positive.
QString estornosEmpenho2021(int) {
    return QStringLiteral(
               "SELECT A.DATAE, COUNT(*), SUM(-A.VADEM) FROM DESPES A WHERE A.DATAE BETWEEN :INICIO AND"
               " :FIM AND A.VADEM < 0 AND %1 AND EXISTS (SELECT 1 FROM DESPES D WHERE %2)"
               " GROUP BY A.DATAE")
        .arg(empenhoLido(2022, QStringLiteral("A")), estornado(QStringLiteral("A"), QStringLiteral("D")));
}

QString movimentosEmpenho(int ano, const QString &condicao) {
    return QStringLiteral(
               "SELECT 'PK_DESPES ' || A.PK_DESPES FROM DESPES A WHERE A.DATAE BETWEEN :INICIO AND :FIM"
               " AND %1 AND %2")
        .arg(empenhoLido(ano, QStringLiteral("A")), condicao);
}
QString empenhosSemValor(int ano) {
    return movimentosEmpenho(ano, QStringLiteral("A.VADEM IS NULL"));
}
QString empenhosNegativos2022(int ano) {
    return movimentosEmpenho(ano,
                             QStringLiteral("A.VADEM < 0 AND COALESCE(UPPER(TRIM(A.TPEM)), '') <> 'AN'"));
}
// An annulment that, with every annulment of its commitment, takes more than the commitment.
QString anulacoesExcessivas(int ano) {
    return movimentosEmpenho(
        ano, QStringLiteral(
                 "A.VADEM < 0 AND UPPER(TRIM(A.TPEM)) = 'AN' AND EXISTS (SELECT 1 FROM DESPES O WHERE"
                 " O.PK_DESPES = A.FK_DESPES AND (SELECT SUM(-N.VADEM) FROM DESPES N WHERE N.FK_DESPES ="
                 " O.PK_DESPES AND UPPER(TRIM(N.TPEM)) = 'AN') > O.VADEM)"));
}
QString empenhosSemLiquidante(int ano) {
    return movimentosEmpenho(ano, QStringLiteral("(A.VADEM IS NULL OR A.VADEM %1 0) AND %2")
                                      .arg(ano == 2021 ? QStringLiteral(">") : QStringLiteral("<>"),
                                           semLiquidante(ano, QStringLiteral("A"))));
}
// A movement without amount is listed for that (the list keeps one row per record, the amount
// first), not for its ficha's codes.
QString empenhosSemCodigo(int ano, const QString &vazio) {
    return movimentosEmpenho(ano, QStringLiteral("A.VADEM %1 0 AND EXISTS (SELECT 1 FROM DESDIS"
                                                 " F WHERE F.FICHA = A.FICHA AND %2)")
                                      .arg(ano == 2021 ? QStringLiteral(">") : QStringLiteral("<>"), vazio));
}
QString empenhosSemSubfuncao(int ano) {
    return empenhosSemCodigo(ano, QStringLiteral("TRIM(COALESCE(F.SUBFUNCAO, '')) = ''"));
}
QString empenhosSemPrograma(int ano) {
    return empenhosSemCodigo(ano, QStringLiteral("TRIM(COALESCE(F.PROGRAMA, '')) = ''"));
}
// 2022 writes the source as its use and group, 2021 as the ficha's FONRO.
QString empenhosSemFonte(int ano) {
    return empenhosSemCodigo(
        ano, ano == 2021
                 ? QStringLiteral("TRIM(COALESCE(F.FONRO, '')) = ''")
                 : QStringLiteral("TRIM(COALESCE(F.FONINDUSO, '') || COALESCE(F.FONGRUPO, '')) = ''"));
}
// A commitment whose contract code names no contract of the contracts module (2021 reads only the
// positive ones).
QString empenhosSemContrato(int ano) {
    return movimentosEmpenho(ano, QStringLiteral("(A.VADEM %1 0 OR A.VADEM IS NULL) AND A.CONTRATO IS NOT"
                                                 " NULL AND NOT EXISTS (SELECT 1 FROM CONTRATOS O WHERE"
                                                 " O.CODIGO = A.CONTRATO)")
                                      .arg(ano == 2021 ? QStringLiteral(">") : QStringLiteral("<>")));
}
// 2021: a reversal whose commitment is not found.
QString estornosSemEmpenho2021(int ano) {
    return movimentosEmpenho(ano,
                             QStringLiteral("A.VADEM < 0 AND NOT EXISTS (SELECT 1 FROM DESPES D WHERE %1)")
                                 .arg(estornado(QStringLiteral("A"), QStringLiteral("D"))));
}
// 2021: a reversal that, with every reversal of its commitment, takes more than the commitment.
QString estornosExcessivos2021(int ano) {
    return movimentosEmpenho(ano,
                             QStringLiteral("A.VADEM < 0 AND EXISTS (SELECT 1 FROM DESPES D WHERE %1 AND"
                                            " (SELECT SUM(-N.VADEM) FROM DESPES N WHERE N.VADEM < 0 AND %2) >"
                                            " D.VADEM)")
                                 .arg(estornado(QStringLiteral("A"), QStringLiteral("D")),
                                      estornado(QStringLiteral("N"), QStringLiteral("D"))));
}

// ---- Liquidations.

// One record per liquidation of a commitment (its number) on a day, its movements summed: 2022
// payroll and others apart (the groups of a sum 0 left out); 2021 the positive movements, payroll
// and the others outside the first eleven prefixes.
QString liquidacoes(int ano) {
    const QString grupo =
        QStringLiteral(
            "SELECT L.DATAE AS D, SUM(L.VADEM) AS S FROM VIEWLIQ L JOIN DESPES P ON P.PKEMP ="
            " L.PKEMP WHERE L.DATAE BETWEEN :INICIO AND :FIM%1 AND %2 AND %3 AND %4 GROUP BY L.PKEMP,"
            " L.NUMSUB, L.DATAE HAVING SUM(L.VADEM) <> 0")
            .arg(ano == 2021 ? QStringLiteral(" AND L.VADEM > 0") : QString(),
                 empenhoLido(ano, QStringLiteral("P")), semRestos(QStringLiteral("P")));
    const QString folha = ano == 2021 ? folha2021(QStringLiteral("P")) : folha2022(QStringLiteral("P"));
    const QString outros =
        QStringLiteral("NOT ") + (ano == 2021 ? folha2021(QStringLiteral("P"), 11) : folha);
    return QStringLiteral("SELECT D, COUNT(*), SUM(ABS(S)) FROM (%1 UNION ALL %2) GROUP BY D")
        .arg(grupo.arg(folha), grupo.arg(outros));
}
QString liquidacoesLidas(int ano, const QString &condicao) {
    return QStringLiteral(
               "SELECT 'PK_VIEWLIQ ' || L.PK_VIEWLIQ FROM VIEWLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP"
               " WHERE L.DATAE BETWEEN :INICIO AND :FIM AND %1 AND %2 AND %3")
        .arg(empenhoLido(ano, QStringLiteral("P")), semRestos(QStringLiteral("P")), condicao);
}
QString liquidacoesSemValor(int ano) {
    return liquidacoesLidas(ano, QStringLiteral("L.VADEM IS NULL"));
}
QString liquidacoesSemLiquidante(int ano) {
    return liquidacoesLidas(ano, QStringLiteral("(L.VADEM <> 0 OR L.VADEM IS NULL) AND ") +
                                     semLiquidante(ano, QStringLiteral("P")));
}
// 2022 payroll liquidations without the payroll unit's id (the liquidation's, else the commitment's).
QString liquidacoesSemFolha2022(int ano) {
    return liquidacoesLidas(
        ano, QStringLiteral("(L.VADEM <> 0 OR L.VADEM IS NULL) AND %1 AND TRIM(COALESCE("
                            "NULLIF(TRIM(L.FOLHA_ID_UNIDADE), ''), P.FOLHA_ID_UNIDADE, '')) = ''")
                 .arg(folha2022(QStringLiteral("P"))));
}

// 2021: one reversal record per reversal of a liquidation (its number, the number it reverses, its
// day and its reason), its movements summed and made positive.
QString estornosLiquidacao2021(int) {
    return QStringLiteral(
               "SELECT D, COUNT(*), SUM(S) FROM (SELECT L.DATAE AS D, -SUM(L.VADEM) AS S FROM VIEWLIQ L"
               " JOIN DESPES P ON P.PKEMP = L.PKEMP WHERE L.DATAE BETWEEN :INICIO AND :FIM AND L.VADEM < 0"
               " AND %1 AND %2 GROUP BY L.PKEMP, L.NUMSUB, L.NUMSUBA, L.DATAE, L.PRODU) GROUP BY D")
        .arg(empenhoLido(2022, QStringLiteral("P")), semRestos(QStringLiteral("P")));
}

// 2021: one payment reversal per reversing order (its sequence number) of a liquidation on a day,
// the sum of its splits made positive: a reversing order names the order it reverses, and the
// account paid back has its earmarking code.
QString estornosPagamento2021(int) {
    return QStringLiteral("SELECT D, COUNT(*), SUM(S) FROM (SELECT A.DTLAN AS D, -SUM(A.VALOR) AS S FROM "
                          "RATEIO_PAGAMENTO A JOIN"
                          " DESPES P ON P.PKEMP = A.PKEMP WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND A.VALOR "
                          "< 0 AND %1 AND %2"
                          " AND EXISTS (SELECT 1 FROM DESCON K JOIN VINCODIGO V ON V.VINGRUPO = K.VINGRUPO "
                          "AND V.VINCODIGO ="
                          " K.VINCODIGO WHERE K.CONTA = A.CONTA) AND EXISTS (SELECT 1 FROM ORDPAG W JOIN "
                          "ORDPAG Z ON Z.ORDPG ="
                          " W.ORDPG_ANULA WHERE W.ORDPG = A.ORDPG) GROUP BY A.PKEMP, A.NUMSUB, A.ORDPGSEQ, "
                          "A.DTLAN) GROUP BY D")
        .arg(empenhoLido(2022, QStringLiteral("P")), semRestos(QStringLiteral("P")));
}

// 2021: a budget movement whose ficha's organ or unit has no court code (the record would carry
// 000000000): named, and its file refused.
QString semCodigoDaFicha(const QString &p) {
    return QStringLiteral("EXISTS (SELECT 1 FROM DESDIS F JOIN TABORGAO G ON G.PODER = F.PODER AND G.ORGAO = F.ORGAO"
                          " JOIN TABUNIDADE T ON T.PODER = F.PODER AND T.ORGAO = F.ORGAO AND T.UNIDADE = F.UNIDADE"
                          " WHERE F.FICHA = %1.FICHA AND (COALESCE(TRIM(CAST(G.CODAUDESP AS VARCHAR(30))), '') = ''"
                          " OR COALESCE(TRIM(CAST(T.CODAUDESP AS VARCHAR(30))), '') = ''))")
        .arg(p);
}
const char *const kSemCodigoDaFicha = "não Configurado para Entidade/Unidade";
QString empenhosSemCodigoDaFicha2021(int ano) {
    return movimentosEmpenho(ano, QStringLiteral("(A.VADEM > 0 OR A.VADEM IS NULL) AND ") +
                                      semCodigoDaFicha(QStringLiteral("A")));
}
QString estornosEmpenhoSemCodigoDaFicha2021(int ano) {
    return movimentosEmpenho(ano, QStringLiteral("A.VADEM < 0 AND ") + semCodigoDaFicha(QStringLiteral("A")));
}
QString liquidacoesSemCodigoDaFicha2021(int ano) {
    return liquidacoesLidas(ano, QStringLiteral("(L.VADEM > 0 OR L.VADEM IS NULL) AND ") +
                                     semCodigoDaFicha(QStringLiteral("P")));
}
QString estornosLiquidacaoSemCodigoDaFicha2021(int ano) {
    return liquidacoesLidas(ano, QStringLiteral("L.VADEM < 0 AND ") + semCodigoDaFicha(QStringLiteral("P")));
}
// A reversing split whose account has its earmarking code and whose order names the order it reverses.
QString estornosPagamentoSemCodigoDaFicha2021(int) {
    return QStringLiteral(
               "SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A JOIN DESPES P ON"
               " P.PKEMP = A.PKEMP WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND A.VALOR < 0 AND %1 AND %2 AND"
               " EXISTS (SELECT 1 FROM DESCON K JOIN VINCODIGO V ON V.VINGRUPO = K.VINGRUPO AND V.VINCODIGO ="
               " K.VINCODIGO WHERE K.CONTA = A.CONTA) AND EXISTS (SELECT 1 FROM ORDPAG W JOIN ORDPAG Z ON Z.ORDPG ="
               " W.ORDPG_ANULA WHERE W.ORDPG = A.ORDPG) AND %3")
        .arg(empenhoLido(2022, QStringLiteral("P")), semRestos(QStringLiteral("P")),
             semCodigoDaFicha(QStringLiteral("P")));
}

// ---- The 2021 planning files: the appropriation and its changes (amounts), the programmes and
// actions (their organs' codes).

// A budget line D of the run's entities with its unit and organ registered.
QString linhaDoOrcamento2021(const QString &d) {
    return QStringLiteral(
               "%1.EMPRESA IS NOT NULL AND {ENT:%1.EMPRESA} AND EXISTS (SELECT 1 FROM TABUNIDADE T WHERE T.PODER ="
               " %1.PODER AND T.ORGAO = %1.ORGAO AND T.UNIDADE = %1.UNIDADE) AND EXISTS (SELECT 1 FROM TABORGAO G"
               " WHERE G.PODER = %1.PODER AND G.ORGAO = %1.ORGAO)")
        .arg(d);
}
// Its organ or its unit has no court code.
QString semCodigoDoOrcamento2021(const QString &d) {
    return QStringLiteral(
               "(EXISTS (SELECT 1 FROM TABORGAO G WHERE G.PODER = %1.PODER AND G.ORGAO = %1.ORGAO AND"
               " COALESCE(TRIM(CAST(G.CODAUDESP AS VARCHAR(30))), '') = '') OR EXISTS (SELECT 1 FROM TABUNIDADE T"
               " WHERE T.PODER = %1.PODER AND T.ORGAO = %1.ORGAO AND T.UNIDADE = %1.UNIDADE AND"
               " COALESCE(TRIM(CAST(T.CODAUDESP AS VARCHAR(30))), '') = ''))")
        .arg(d);
}
// The appropriation: the whole budget in every bimester, under the fiscal year; the file's records
// are its sums by classification, so the total is compared.
QString dotacao2021(int) {
    return QStringLiteral("SELECT EXTRACT(YEAR FROM CAST(:FIM AS DATE)), COUNT(*), SUM(COALESCE(D.DOTAC, 0)) FROM"
                          " DESORC D WHERE %1")
        .arg(linhaDoOrcamento2021(QStringLiteral("D")));
}
QString dotacaoSemCodigo2021(int) {
    return QStringLiteral("SELECT 'PK_DESORC ' || D.PK_DESORC FROM DESORC D WHERE %1 AND %2")
        .arg(linhaDoOrcamento2021(QStringLiteral("D")), semCodigoDoOrcamento2021(QStringLiteral("D")));
}
// A budget change: one record per movement of the period of a ficha of the run's entities, under its
// decree's date (the first row of a decree stored twice), its absolute amount.
QString movimentosOrcamento2021(const QString &condicao) {
    return QStringLiteral("FROM DESALD A JOIN CADDECRETO R ON R.PK_CADDECRETO = (SELECT MIN(X.PK_CADDECRETO) FROM"
                          " CADDECRETO X WHERE X.DECRETO = A.DECRETO) WHERE A.DTLAN BETWEEN :INICIO AND"
                          " :FIM AND EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = A.FICHA AND %1%2)")
        .arg(linhaDoOrcamento2021(QStringLiteral("D")), condicao);
}
QString atualizacoes2021(int) {
    return QStringLiteral("SELECT R.DTLAN, COUNT(*), SUM(ABS(A.VALOR)) %1 GROUP BY R.DTLAN")
        .arg(movimentosOrcamento2021(QString()));
}
QString atualizacoesSemValor2021(int) {
    return QStringLiteral("SELECT 'PK_DESALD ' || A.PK_DESALD %1 AND A.VALOR IS NULL").arg(movimentosOrcamento2021(QString()));
}
QString atualizacoesSemCodigo2021(int) {
    return QStringLiteral("SELECT 'PK_DESALD ' || A.PK_DESALD %1")
        .arg(movimentosOrcamento2021(QStringLiteral(" AND ") + semCodigoDoOrcamento2021(QStringLiteral("D"))));
}
// The register's rows the first bimester reads whole and the others by their insertion in the period.
const char *const kInseridoNoPeriodo =
    "(EXTRACT(MONTH FROM CAST(:INICIO AS DATE)) = 1 OR T.DT_INSERIR BETWEEN :INICIO AND :FIM)";
const char *const kOrgaoSemCodigo =
    "EXISTS (SELECT 1 FROM TABORGAO G WHERE G.PODER = A.PODER AND G.ORGAO = A.ORGAO AND"
    " COALESCE(TRIM(CAST(G.CODAUDESP AS VARCHAR(30))), '') = '')";
// A programme of the plan used by an action of a law, under an organ without court code.
QString programasSemCodigo2021(int) {
    return QStringLiteral("SELECT 'PPA_PROGRAMA ' || P.PROGRAMA FROM PPA_PROGRAMA P JOIN TABPROGRAMA T ON T.PROGRAMA ="
                          " P.PROGRAMA JOIN PPA_ACOES A ON A.CODLEI = P.CODLEI AND A.CODPROG = P.CODPROG WHERE"
                          " P.PROGRAMA IS NOT NULL AND %1 AND EXISTS (SELECT 1 FROM PPA_CADASTRO L WHERE L.CODLEI ="
                          " A.CODLEI) AND %2")
        .arg(QLatin1String(kInseridoNoPeriodo), QLatin1String(kOrgaoSemCodigo));
}
// An action of the register used by the plan under an organ without court code.
QString acoesSemCodigo2021(int) {
    return QStringLiteral("SELECT 'TABPROJATIV ' || T.PROJATIV FROM TABPROJATIV T JOIN PPA_ACOES A ON A.PROJATIV ="
                          " T.PROJATIV WHERE T.PROJATIV IS NOT NULL AND %1 AND %2")
        .arg(QLatin1String(kInseridoNoPeriodo), QLatin1String(kOrgaoSemCodigo));
}
const char *const kSemCodigoDoTribunal = "não Configurado para Entidade/Unidade";

// ---- Budget revenue (2021).

// The competence the records carry: the period's last month and year.
const char *const kCompetencia =
    "LPAD(EXTRACT(MONTH FROM CAST(:FIM AS DATE)), 2, '0') || EXTRACT(YEAR FROM CAST(:FIM AS"
    " DATE))";
// A record per revenue code (eight digits), source, unit and kind: collected (the entries of the
// period of a budget ficha that is no deduction code 9510), and deducted (the deductions of the
// period of a deduction ficha of a valid deducted code, made negative). Its amount is absolute. A
// revenue ficha is its first row, a receipt's deduction the first deduction row of its ficha.
QString receitas2021(int) {
    return QStringLiteral(
               "SELECT C, COUNT(*), SUM(ABS(S)) FROM (SELECT %1 AS C, SUM(A.VAREC) AS S FROM RECEIT A JOIN "
               "RECDIS R"
               " ON R.PK_RECDIS = (SELECT MIN(X.PK_RECDIS) FROM RECDIS X WHERE X.FICHA = A.FICHA) LEFT JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA WHERE CAST(A.DTLAN AS "
               "DATE) BETWEEN :INICIO"
               " AND :FIM AND R.EXTRA = 'N' AND R.CODRE NOT STARTING WITH '9510' AND {ENT:R.EMPRESA} GROUP BY"
               " T.CODAUDESP, R.FONRO, SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8), SUBSTRING(R.CODRE "
               "FROM 1"
               " FOR 2) UNION ALL SELECT %1, -SUM(A.VAREC) FROM RECEIT A JOIN RECORC_DEDUCOES D ON"
               " D.PK_RECORC_DEDUCOES = (SELECT MIN(Y.PK_RECORC_DEDUCOES) FROM RECORC_DEDUCOES Y WHERE Y.FICHA ="
               " A.FICHADEDUZ AND Y.CODRE_REF STARTING WITH '9510') JOIN RECDIS R ON R.PK_RECDIS = (SELECT MIN(X.PK_RECDIS) FROM RECDIS X WHERE X.FICHA ="
               " D.FICHA) LEFT JOIN TABEMPRESA T ON T.EMPRESA = "
               "R.EMPRESA"
               " WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM AND R.EXTRA = 'N' AND D.CODRE_REF "
               "STARTING WITH '9510' AND"
               " EXISTS (SELECT 1 FROM RECTAB W WHERE W.CODRE = D.CODRE AND W.VALIDO = 'S') AND "
               "{ENT:R.EMPRESA}"
               " GROUP BY T.CODAUDESP, R.FONRO, SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8),"
               " SUBSTRING(D.COD_TCE FROM 1 FOR 2)) GROUP BY C")
        .arg(QLatin1String(kCompetencia));
}
QString receitasSemValor2021(int) {
    return QStringLiteral("SELECT 'PK_RECEIT ' || A.PK_RECEIT FROM RECEIT A WHERE CAST(A.DTLAN AS DATE) "
                          "BETWEEN :INICIO AND :FIM AND A.VAREC IS NULL"
                          " AND (EXISTS (SELECT 1 FROM RECDIS R WHERE R.FICHA = A.FICHA AND R.EXTRA = 'N' "
                          "AND R.CODRE NOT STARTING WITH"
                          " '9510' AND {ENT:R.EMPRESA}) OR EXISTS (SELECT 1 FROM RECORC_DEDUCOES D JOIN "
                          "RECDIS R ON R.FICHA = D.FICHA"
                          " WHERE D.FICHA = A.FICHADEDUZ AND R.EXTRA = 'N' AND D.CODRE_REF STARTING WITH "
                          "'9510' AND EXISTS (SELECT 1"
                          " FROM RECTAB W WHERE W.CODRE = D.CODRE AND W.VALIDO = 'S') AND {ENT:R.EMPRESA}))");
}

// 2021: one record per receipt row of an extra-budget revenue ficha of the run's entities that is
// no deposit account (3237), with its account. Its payer is no condition: a receipt typed without
// one is named by the run, never left out.
QString receitaExtraLida2021(const QString &a) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM RECDIS B JOIN EXTRA C ON C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA ="
               " B.EMPRESA WHERE B.FICHA = %1.FICHA AND B.EXTRA = 'S' AND COALESCE(B.BALCO, '') NOT STARTING"
               " WITH '3237' AND {ENT:B.EMPRESA})")
        .arg(a);
}
QString receitasExtra2021(int) {
    return QStringLiteral("SELECT CAST(A.DTLAN AS DATE), COUNT(*), SUM(ABS(A.VAREC)) FROM RECEIT A WHERE"
                          " CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM AND %1 GROUP BY 1")
        .arg(receitaExtraLida2021(QStringLiteral("A")));
}
// 2021: a receipt whose account has no unit with a court code.
QString receitasExtraSemUnidade2021(int) {
    return QStringLiteral(
               "SELECT 'PK_RECEIT ' || A.PK_RECEIT FROM RECEIT A WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO"
               " AND :FIM AND %1 AND EXISTS (SELECT 1 FROM RECDIS B JOIN EXTRA C ON C.EXTRA = B.FICHA_EXTRA"
               " AND C.EMPRESA = B.EMPRESA WHERE B.FICHA = A.FICHA AND B.EXTRA = 'S' AND NOT EXISTS (SELECT"
               " 1 FROM TABUNIDADE U WHERE U.CODLO = C.CODLO_EX AND U.CODAUDESP IS NOT NULL))")
        .arg(receitaExtraLida2021(QStringLiteral("A")));
}
QString receitasExtraSemValor2021(int) {
    return QStringLiteral(
               "SELECT 'PK_RECEIT ' || A.PK_RECEIT FROM RECEIT A WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO"
               " AND :FIM AND A.VAREC IS NULL AND %1")
        .arg(receitaExtraLida2021(QStringLiteral("A")));
}

// ---- Extra-budget receipts and expense (2022).

// A receipt row of an extra-budget revenue ficha of the run's entities, with its account and
// entity: one record each (the file carries no entry number for the court to read as unique). Its
// payer is no condition: a receipt typed without one is named by the run, never left out.
QString receitaExtraLida(const QString &a) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM RECDIS B JOIN EXTRA C ON C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA ="
               " B.EMPRESA JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE B.FICHA = %1.FICHA AND B.EXTRA ="
               " 'S' AND {ENT:B.EMPRESA})")
        .arg(a);
}
QString receitasExtra2022(int) {
    return QStringLiteral("SELECT CAST(A.DTLAN AS DATE), COUNT(*), SUM(ABS(A.VAREC)) FROM RECEIT A WHERE"
                          " CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM AND %1 GROUP BY 1")
        .arg(receitaExtraLida(QStringLiteral("A")));
}
QString receitasExtraSemValor2022(int) {
    return QStringLiteral(
               "SELECT 'PK_RECEIT ' || A.PK_RECEIT FROM RECEIT A WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO"
               " AND :FIM AND A.VAREC IS NULL AND %1")
        .arg(receitaExtraLida(QStringLiteral("A")));
}

// A payment split of a commitment on an extra-budget ficha of the run's entities that is no
// deposit account (3237), with its account and entity. Its creditor is no condition: a payment of
// a commitment typed without one is named by the run, never left out.
QString despesaExtraLida(const QString &a) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM DESPES P JOIN DESDIS B ON B.FICHA = P.FICHA"
               " JOIN EXTRA C ON C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA JOIN TABEMPRESA E"
               " ON E.EMPRESA = B.EMPRESA WHERE P.PKEMP = %1.PKEMP AND B.EXTRA = 'S' AND COALESCE(B.BALCO, "
               "'')"
               " NOT STARTING WITH '3237' AND {ENT:B.EMPRESA})")
        .arg(a);
}
// File 19: one record per split, its own amount.
QString despesasExtra2022(int) {
    return QStringLiteral(
               "SELECT A.DTLAN, COUNT(*), SUM(ABS(A.VALOR)) FROM RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN"
               " :INICIO AND :FIM AND %1 GROUP BY A.DTLAN")
        .arg(despesaExtraLida(QStringLiteral("A")));
}
// File 20: one record per payment order of an entity's CNPJ on a day (the id the court reads as
// unique), the sum of its splits, whatever commitments, creditors or invoices the order pays.
QString pagamentosExtra2022(int) {
    return QStringLiteral(
               "SELECT D, COUNT(*), SUM(ABS(S)) FROM (SELECT D, SUM(V) AS S FROM (SELECT A.DTLAN AS D, A.ORDPG AS O,"
               " A.VALOR AS V, (SELECT FIRST 1 IIF(E.TIPO = 2, E.CGC, (SELECT FIRST 1 X.CGC FROM CADCLI X ORDER BY"
               " X.PK_CADCLI)) FROM DESPES P JOIN DESDIS B ON B.FICHA = P.FICHA JOIN TABEMPRESA E ON E.EMPRESA ="
               " B.EMPRESA WHERE P.PKEMP = A.PKEMP) AS CNPJ FROM RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN :INICIO"
               " AND :FIM AND %1) GROUP BY CNPJ, O, D) GROUP BY D")
        .arg(despesaExtraLida(QStringLiteral("A")));
}
QString despesasExtraSemValor2022(int) {
    return QStringLiteral(
               "SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE A.DTLAN"
               " BETWEEN :INICIO AND :FIM AND A.VALOR IS NULL AND %1")
        .arg(despesaExtraLida(QStringLiteral("A")));
}
// The officer of an extra-budget payment: the liquidator of the commitment's unit (its former one,
// else the account's; of two units holding that code, the one stored first) whose period holds the
// whole period, else the unit's own, else the entity's expense authoriser.
QString despesasExtraSemOrdenador2022(int) {
    return QStringLiteral(
               "SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A JOIN DESPES P "
               "ON P.PKEMP"
               " = A.PKEMP JOIN DESDIS B ON B.FICHA = P.FICHA JOIN EXTRA C ON C.EXTRA = B.FICHA_EXTRA AND "
               "C.EMPRESA ="
               " B.EMPRESA JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA LEFT JOIN TABUNIDADE U ON U.PK_TABUNIDADE ="
               " (SELECT MIN(U2.PK_TABUNIDADE) FROM TABUNIDADE U2 WHERE U2.CODLO = COALESCE(P.CODLO_ANT, C.CODLO_EX))"
               " WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND %1 AND"
               " TRIM(COALESCE((SELECT FIRST 1 Z.LIQUIDANTE_CPF FROM TABUNIDADE_LIQUIDANTE Z WHERE Z.PODER = "
               "U.PODER"
               " AND Z.ORGAO = U.ORGAO AND Z.UNIDADE = U.UNIDADE AND %2"
               " ORDER BY Z.DT_INICIO DESC, Z.PK_TABUNIDADE_LIQUIDANTE DESC), U.LIQUIDANTE_CPF, "
               "E.CPF_AUTORID, ''))"
               " = ''")
        .arg(despesaExtraLida(QStringLiteral("A")),
             periodoEmVigor(QStringLiteral("Z"), QStringLiteral(":INICIO"), QStringLiteral(":FIM")));
}

// A split whose source of funds (a payable remainder's commitment's use and group, else the ficha's)
// is missing.
QString despesasExtraSemFonte2022(int) {
    return QStringLiteral(
               "SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN"
               " :INICIO AND :FIM AND %1 AND EXISTS (SELECT 1 FROM DESPES P JOIN DESDIS B ON B.FICHA = P.FICHA WHERE"
               " P.PKEMP = A.PKEMP AND TRIM(COALESCE(IIF(B.BALCO STARTING WITH '3211', P.FRI || P.FRG, B.FONINDUSO ||"
               " B.FONGRUPO), '')) = '')")
        .arg(despesaExtraLida(QStringLiteral("A")));
}
// The commitment's creditor is a company or a person without its document.
const char *const kCredorSemDocumento =
    "EXISTS (SELECT 1 FROM DESPES P JOIN DESFOR F ON F.CODIF = P.CODIF WHERE P.PKEMP = A.PKEMP AND"
    " TRIM(F.CODTIP) IN ('01', '02') AND TRIM(COALESCE(F.INSMF, '')) = '')";
QString despesasExtraSemCredor2022(int) {
    return QStringLiteral(
               "SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN"
               " :INICIO AND :FIM AND %1 AND %2")
        .arg(despesaExtraLida(QStringLiteral("A")), QLatin1String(kCredorSemDocumento));
}
// A split without date of an extra-budget commitment of the run's entities dated up to the period's
// end: no period holds it, and each file of a period it may belong to must name it.
QString despesasExtraSemData2022(int) {
    return QStringLiteral(
               "SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE A.DTLAN IS NULL"
               " AND %1 AND EXISTS (SELECT 1 FROM DESPES Q WHERE Q.PKEMP = A.PKEMP AND Q.DATAE <= :FIM)")
        .arg(despesaExtraLida(QStringLiteral("A")));
}

// ---- Extra-budget expense (2021).

// A split of a commitment on an extra-budget ficha of the run's entities that is no deposit account
// (3237), with its account; the payment file reads its entity too. The commitment's creditor is no
// condition: a payment of a commitment typed without one is named by the run, never left out.
QString despesaExtraLida2021(const QString &a, bool entidade) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM DESPES P JOIN DESDIS B ON B.FICHA = P.FICHA JOIN EXTRA C ON C.EXTRA ="
               " B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA WHERE P.PKEMP = %1.PKEMP AND B.EXTRA = 'S' AND"
               " COALESCE(B.BALCO, '') NOT STARTING WITH '3237' AND {ENT:B.EMPRESA}%2)")
        .arg(a, entidade ? QStringLiteral(" AND EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = B.EMPRESA)")
                         : QString());
}
QString lidaDespesa2021(const QString &a) {
    return despesaExtraLida2021(a, false);
}
QString lidaPagamento2021(const QString &a) {
    return despesaExtraLida2021(a, true);
}
QString lidaEstorno2021(const QString &a) {
    return despesaExtraLida2021(a, false);
}
// The split's order, the ficha's entity's order of its number, reverses another order (names it).
QString deEstorno2021(const QString &a) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM ORDPAG Z WHERE Z.ORDPG = %1.ORDPG AND Z.ORDPG_ANULA IS NOT NULL AND"
               " Z.EMPRESA = (SELECT FIRST 1 B.EMPRESA FROM DESPES P JOIN DESDIS B ON B.FICHA = P.FICHA WHERE"
               " P.PKEMP = %1.PKEMP)%2)")
        .arg(a, QStringLiteral("%1"));
}
QString estornoDe2021(const QString &a, bool cancelada) {
    return deEstorno2021(a).arg(
        cancelada ? QStringLiteral(" AND EXISTS (SELECT 1 FROM ORDPAG W WHERE W.ORDPG = Z.ORDPG_ANULA)")
                  : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ORDPAG W WHERE W.ORDPG = Z.ORDPG_ANULA)"));
}
// File 22: one record per split of the period, its own amount.
QString despesasExtra2021(int) {
    return QStringLiteral(
               "SELECT A.DTLAN, COUNT(*), SUM(ABS(A.VALOR)) FROM RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN"
               " :INICIO AND :FIM AND %1 GROUP BY A.DTLAN")
        .arg(lidaDespesa2021(QStringLiteral("A")));
}
// File 23: one record per payment order on a day for a commitment date, a creditor, a source, a
// kind and an account's unit (an order apportioned over two commitments of one creditor and day is
// one record), the sum of its cheques, where it pays (above zero). A ficha or an extra-budget account
// stored twice is one.
QString pagamentosExtra2021(int) {
    return QStringLiteral(
               "SELECT D, COUNT(*), SUM(S) FROM (SELECT A.DTLAN AS D, SUM(A.VALOR) AS S FROM RATEIO_PAGAMENTO A"
               " JOIN DESPES P ON P.PKEMP = A.PKEMP JOIN DESDIS B ON B.PK_DESDIS = (SELECT MIN(B2.PK_DESDIS) FROM"
               " DESDIS B2 WHERE B2.FICHA = P.FICHA) JOIN EXTRA C ON C.PK_EXTRA = (SELECT MIN(C2.PK_EXTRA) FROM EXTRA"
               " C2 WHERE C2.EXTRA = B.FICHA_EXTRA AND C2.EMPRESA = B.EMPRESA) WHERE A.DTLAN BETWEEN :INICIO AND :FIM"
               " AND %1 GROUP BY"
               " A.ORDPG, A.DTLAN, P.DATAE, P.CODIF, B.FONRO, C.CODLO_EX, IIF(B.BALCO STARTING WITH '3211', 1,"
               " IIF(B.BALCO STARTING WITH '3232', 2, 3)) HAVING SUM(A.VALOR) > 0) GROUP BY D")
        .arg(lidaPagamento2021(QStringLiteral("A")));
}
// File 24: one record per reversing order of a commitment on a day, the sum of its cheques made
// positive.
QString estornosExtra2021(int) {
    return QStringLiteral(
               "SELECT D, COUNT(*), SUM(S) FROM (SELECT A.DTLAN AS D, -SUM(A.VALOR) AS S FROM RATEIO_PAGAMENTO A"
               " WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND A.VALOR < 0 AND %1 AND %2 GROUP BY A.PKEMP,"
               " A.ORDPG, A.DTLAN) GROUP BY D")
        .arg(lidaEstorno2021(QStringLiteral("A")), estornoDe2021(QStringLiteral("A"), true));
}
QString rateiosExtra2021(const QString &lida, const QString &condicao) {
    return QStringLiteral("SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE"
                          " %1 AND %2")
        .arg(lida, condicao);
}
const char *const kDoPeriodo = "A.DTLAN BETWEEN :INICIO AND :FIM";
const char *const kSemDataSql =
    "A.DTLAN IS NULL AND EXISTS (SELECT 1 FROM DESPES Q WHERE Q.PKEMP = A.PKEMP AND Q.DATAE <= :FIM)";
QString despesasExtraSemValor2021(int) {
    return rateiosExtra2021(lidaPagamento2021(QStringLiteral("A")),
                            QLatin1String(kDoPeriodo) + QStringLiteral(" AND A.VALOR IS NULL"));
}
QString despesasExtraSemData2021(int) {
    return rateiosExtra2021(lidaPagamento2021(QStringLiteral("A")), QLatin1String(kSemDataSql));
}
QString estornosExtraSemValor2021(int) {
    return rateiosExtra2021(lidaEstorno2021(QStringLiteral("A")),
                            QLatin1String(kDoPeriodo) + QStringLiteral(" AND A.VALOR IS NULL AND ") +
                                deEstorno2021(QStringLiteral("A")).arg(QString()));
}
QString estornosExtraSemData2021(int) {
    return rateiosExtra2021(lidaEstorno2021(QStringLiteral("A")),
                            QLatin1String(kSemDataSql) + QStringLiteral(" AND (A.VALOR < 0 OR A.VALOR IS NULL) AND ") +
                                deEstorno2021(QStringLiteral("A")).arg(QString()));
}
// A reversing order whose cancelled order is not there.
QString estornosSemOrdemAnulada2021(int) {
    return rateiosExtra2021(lidaEstorno2021(QStringLiteral("A")),
                            QLatin1String(kDoPeriodo) + QStringLiteral(" AND (A.VALOR < 0 OR A.VALOR IS NULL) AND ") +
                                estornoDe2021(QStringLiteral("A"), false));
}
// The split's unit (the commitment's former one, else the account's in file 22; the account's in
// files 23 and 24) has no court code, or its organ has none: by the unit that holds the code first.
QString semCodigoLocal(const QString &codlo) {
    return QStringLiteral(
               "NOT EXISTS (SELECT 1 FROM DESPES P JOIN DESDIS B ON B.FICHA = P.FICHA JOIN EXTRA C ON C.EXTRA ="
               " B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA JOIN TABUNIDADE U ON U.CODLO = %1 AND"
               " U.PK_TABUNIDADE = (SELECT MIN(U2.PK_TABUNIDADE) FROM TABUNIDADE U2 WHERE U2.CODLO = U.CODLO) JOIN"
               " TABORGAO G ON G.PODER = U.PODER AND G.ORGAO = U.ORGAO WHERE P.PKEMP = A.PKEMP AND U.CODAUDESP IS NOT"
               " NULL AND G.CODAUDESP IS NOT NULL)")
        .arg(codlo);
}
// File 22 lists a split without its organ's code and keeps the file (the court takes it so).
QString despesasExtraSemOrgao2021(int) {
    return QStringLiteral(
               "SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE %1 AND %2 AND"
               " NOT EXISTS (SELECT 1 FROM DESPES P JOIN DESDIS B ON B.FICHA = P.FICHA JOIN EXTRA C ON C.EXTRA ="
               " B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA JOIN TABUNIDADE U ON U.CODLO = COALESCE(P.CODLO_ANT,"
               " C.CODLO_EX) AND U.PK_TABUNIDADE = (SELECT MIN(U2.PK_TABUNIDADE) FROM TABUNIDADE U2 WHERE U2.CODLO ="
               " U.CODLO) JOIN TABORGAO G ON G.PODER = U.PODER AND G.ORGAO = U.ORGAO WHERE P.PKEMP = A.PKEMP AND"
               " G.CODAUDESP IS NOT NULL)")
        .arg(QLatin1String(kDoPeriodo), lidaDespesa2021(QStringLiteral("A")));
}
// Files 23 and 24 write both codes: a payment (a group of a sum above zero, or one that lacks an
// amount or a date) or a reversal without them refuses its file.
QString pagamentoEscrito2021(const QString &condicao) {
    return rateiosExtra2021(
        lidaPagamento2021(QStringLiteral("A")),
        QStringLiteral("((%1 AND ((SELECT SUM(X.VALOR) FROM RATEIO_PAGAMENTO X WHERE X.PKEMP = A.PKEMP AND X.ORDPG ="
                       " A.ORDPG AND X.DTLAN = A.DTLAN) > 0 OR EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO X WHERE X.PKEMP ="
                       " A.PKEMP AND X.ORDPG = A.ORDPG AND X.DTLAN = A.DTLAN AND X.VALOR IS NULL))) OR (%2)) AND %3")
            .arg(QLatin1String(kDoPeriodo), QLatin1String(kSemDataSql), condicao));
}
QString estornoEscrito2021(const QString &condicao) {
    return rateiosExtra2021(lidaEstorno2021(QStringLiteral("A")),
                            QStringLiteral("(%1 OR %2) AND (A.VALOR < 0 OR A.VALOR IS NULL) AND %3 AND %4")
                                .arg(QLatin1String(kDoPeriodo), QLatin1String(kSemDataSql),
                                     deEstorno2021(QStringLiteral("A")).arg(QString()), condicao));
}
// A reversal whose cancelled order (the entity's) has no date.
QString estornosSemDataAnulada2021(int) {
    return estornoEscrito2021(QStringLiteral(
        "EXISTS (SELECT 1 FROM ORDPAG Z JOIN ORDPAG W ON W.ORDPG = Z.ORDPG_ANULA AND W.EMPRESA = Z.EMPRESA WHERE"
        " Z.ORDPG = A.ORDPG AND Z.EMPRESA = (SELECT FIRST 1 B.EMPRESA FROM DESPES P JOIN DESDIS B ON B.FICHA ="
        " P.FICHA WHERE P.PKEMP = A.PKEMP) AND W.DATAE IS NULL)"));
}
QString despesasExtraSemCredor2021(int) {
    return rateiosExtra2021(lidaDespesa2021(QStringLiteral("A")),
                            QLatin1String(kDoPeriodo) + QStringLiteral(" AND ") + QLatin1String(kCredorSemDocumento));
}
QString pagamentosExtraSemCredor2021(int) {
    return pagamentoEscrito2021(QLatin1String(kCredorSemDocumento));
}
QString pagamentosExtraSemUnidade2021(int) {
    return pagamentoEscrito2021(semCodigoLocal(QStringLiteral("C.CODLO_EX")));
}
QString estornosExtraSemUnidade2021(int) {
    return estornoEscrito2021(semCodigoLocal(QStringLiteral("C.CODLO_EX")));
}
// The source of funds the files write: file 22 the commitment's, else the ficha's; files 23 and 24
// the ficha's.
QString semFonte2021(bool doEmpenho) {
    return QStringLiteral("EXISTS (SELECT 1 FROM DESPES P JOIN DESDIS B ON B.FICHA = P.FICHA WHERE P.PKEMP = A.PKEMP"
                          " AND TRIM(COALESCE(%1B.FONRO, '')) = '')")
        .arg(doEmpenho ? QStringLiteral("P.FONRO, ") : QString());
}
QString despesasExtraSemFonte2021(int) {
    return rateiosExtra2021(lidaDespesa2021(QStringLiteral("A")),
                            QLatin1String(kDoPeriodo) + QStringLiteral(" AND ") + semFonte2021(true));
}
QString pagamentosExtraSemFonte2021(int) {
    return pagamentoEscrito2021(semFonte2021(false));
}
QString estornosExtraSemFonte2021(int) {
    return estornoEscrito2021(semFonte2021(false));
}

// ---- Transfers between entities: every entity's, whatever the run's.

QString repassesDoPeriodo() {
    return QStringLiteral(
        "T.DTLAN BETWEEN :INICIO AND :FIM AND EXISTS (SELECT 1 FROM TABEMPRESA O WHERE O.EMPRESA ="
        " T.ENTIDADEORIGEM) AND EXISTS (SELECT 1 FROM TABEMPRESA D WHERE D.EMPRESA ="
        " T.ENTIDADEDESTINO)");
}
// 2021: one record per transfer between two entities on a day with one history, the sum of its
// rows, signed (its nature says which way).
QString repasses2021(int) {
    return QStringLiteral(
               "SELECT D, COUNT(*), SUM(S) FROM (SELECT T.DTLAN AS D, SUM(T.VALOR) AS S FROM TRANSFENTIDADE"
               " T WHERE %1 GROUP BY T.ENTIDADEORIGEM, T.ENTIDADEDESTINO, T.DTLAN, T.HISTO) GROUP BY D")
        .arg(repassesDoPeriodo());
}
// 2022: one record per transfer between two CNPJs on a day with one history and one kind (a return
// or not) and the fichas that give its source, the absolute value of the sum of its rows.
QString repasses2022(int) {
    return QStringLiteral(
               "SELECT D, COUNT(*), SUM(ABS(S)) FROM (SELECT T.DTLAN AS D, SUM(T.VALOR) AS S FROM"
               " TRANSFENTIDADE T JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM JOIN TABEMPRESA D ON"
               " D.EMPRESA = T.ENTIDADEDESTINO WHERE %1 GROUP BY O.CGC, D.CGC, T.DTLAN, T.HISTO,"
               " IIF(TRIM(T.TIPODEVOLUCAO) = 'R', 1, 0), T.FICHADESPESA, T.FICHARECEITA) GROUP BY D")
        .arg(repassesDoPeriodo());
}
QString repassesSemValor(int) {
    return QStringLiteral(
               "SELECT 'PK_TRANSFENTIDADE ' || T.PK_TRANSFENTIDADE FROM TRANSFENTIDADE T WHERE %1 AND"
               " T.VALOR IS NULL")
        .arg(repassesDoPeriodo());
}

const std::vector<Familia> kFamilias2122 = {
    {"dotacao",
     2021,
     2021,
     {QStringLiteral("GeraDotacao")},
     {QStringLiteral("dotacao.xml")},
     {},
     "valor",
     "competencia",
     false,
     dotacao2021,
     {{dotacaoSemCodigo2021, kSemCodigoDoTribunal}}},
    {"dotacao",
     2021,
     2021,
     {QStringLiteral("GeraAtualizacaoOrcamentaria")},
     {QStringLiteral("atualizacao_orcamentaria.xml")},
     {},
     "valor",
     "dataAto",
     true,
     atualizacoes2021,
     {{atualizacoesSemValor2021, "VALOR DA ALTERACAO ORCAMENTARIA NAO INFORMADO"},
      {atualizacoesSemCodigo2021, kSemCodigoDoTribunal}}},
    // The programmes and actions carry no amount: their organs' codes are what is checked.
    {"planejamento",
     2021,
     2021,
     {QStringLiteral("GeraProgramas")},
     {QStringLiteral("programa.xml")},
     {},
     nullptr,
     "codUG",
     false,
     nullptr,
     {{programasSemCodigo2021, kSemCodigoDoTribunal}}},
    {"planejamento",
     2021,
     2021,
     {QStringLiteral("GeraAcoes")},
     {QStringLiteral("acao.xml")},
     {},
     nullptr,
     "codUG",
     false,
     nullptr,
     {{acoesSemCodigo2021, kSemCodigoDoTribunal}}},
    {"empenho",
     2022,
     2022,
     {QStringLiteral("GeraEmpenhoFolha"), QStringLiteral("GeraEmpenhoContrato"),
      QStringLiteral("GeraEmpenhoOutros")},
     {QStringLiteral("empenho_folha.xml"), QStringLiteral("empenho_contrato.xml"),
      QStringLiteral("empenho_outros.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_empenho")},
     "valor",
     "data_empenho",
     true,
     empenhos2022,
     {{empenhosSemValor, kValorEmpenho},
      {empenhosNegativos2022, "Empenho com valor negativo sem ser anulação"},
      {anulacoesExcessivas, "Anulação maior que o empenho anulado"},
      {empenhosSemLiquidante, kSemLiquidante},
      {empenhosSemSubfuncao, "Subfunção da ficha da despesa não informada"},
      {empenhosSemPrograma, "Programa da ficha da despesa não informado"},
      {empenhosSemFonte, "Fonte de recurso da ficha da despesa não informada"},
      {empenhosSemContrato, kSemContrato}}},
    {"liquidacao",
     2022,
     2022,
     {QStringLiteral("GeraLiquidacaoFolha"), QStringLiteral("GeraLiquidacaoOutros")},
     {QStringLiteral("liquidacao_folha.xml"), QStringLiteral("liquidacao_outros.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("cod_uo"), QStringLiteral("numero_empenho"),
      QStringLiteral("numero_liquidacao"), QStringLiteral("data_liquidacao")},
     "valor",
     "data_liquidacao",
     true,
     liquidacoes,
     {{liquidacoesSemValor, kValorLiquidacao},
      {liquidacoesSemLiquidante, kSemLiquidante},
      {liquidacoesSemFolha2022, "Código ID da folha não informado"}}},
    {"empenho",
     2021,
     2021,
     {QStringLiteral("GeraEmpenhoFolha"), QStringLiteral("GeraEmpenhoContrato"),
      QStringLiteral("GeraEmpenhoOutros")},
     {QStringLiteral("empenho_folha.xml"), QStringLiteral("empenho_contrato.xml"),
      QStringLiteral("empenho_outros.xml")},
     {QStringLiteral("codUG"), QStringLiteral("codUO"), QStringLiteral("numEmpenho")},
     "valor",
     "dataEmpenho",
     true,
     empenhos2021,
     {{empenhosSemValor, kValorEmpenho},
      {empenhosSemCodigoDaFicha2021, kSemCodigoDaFicha},
      {empenhosSemLiquidante, kSemLiquidante},
      {empenhosSemSubfuncao, "Subfunção da ficha da despesa não informada"},
      {empenhosSemPrograma, "Programa da ficha da despesa não informado"},
      {empenhosSemFonte, "Fonte de recurso da ficha da despesa não informada"},
      {empenhosSemContrato, kSemContrato}}},
    {"estorno",
     2021,
     2021,
     {QStringLiteral("GeraEstornoEmpenho")},
     {QStringLiteral("estorno_empenho.xml")},
     {QStringLiteral("codUG"), QStringLiteral("codUO"), QStringLiteral("numEstornoEmp")},
     "valor",
     "dataEstornoEmp",
     true,
     estornosEmpenho2021,
     {{estornosExcessivos2021, "Anulação maior que o empenho anulado"},
      {estornosSemEmpenho2021, "Empenho estornado não encontrado"},
      {estornosEmpenhoSemCodigoDaFicha2021, kSemCodigoDaFicha}}},
    {"liquidacao",
     2021,
     2021,
     {QStringLiteral("GeraLiquidacaoFolha"), QStringLiteral("GeraLiquidacaoOutros")},
     {QStringLiteral("liquidacao_folha.xml"), QStringLiteral("liquidacao_outros.xml")},
     {QStringLiteral("codUG"), QStringLiteral("codUO"), QStringLiteral("numEmpenho"),
      QStringLiteral("numLiquidacao"), QStringLiteral("dataLiquidacao")},
     "valorLiquidacao",
     "dataLiquidacao",
     true,
     liquidacoes,
     {{liquidacoesSemValor, kValorLiquidacao}, {liquidacoesSemCodigoDaFicha2021, kSemCodigoDaFicha}}},
    {"estorno",
     2021,
     2021,
     {QStringLiteral("GeraEstornoLiquidacaoFolha"), QStringLiteral("GeraEstornoLiquidacaoOutros")},
     {QStringLiteral("estorno_liquidacao_folha.xml"), QStringLiteral("estorno_liquidacao_outros.xml")},
     {QStringLiteral("codUG"), QStringLiteral("codUO"), QStringLiteral("numLiquidacao"),
      QStringLiteral("numEstornoLiq"), QStringLiteral("dataEstornoLiq")},
     "valorEstornoLiq",
     "dataEstornoLiq",
     true,
     estornosLiquidacao2021,
     {{estornosLiquidacaoSemCodigoDaFicha2021, kSemCodigoDaFicha}}},
    {"estorno",
     2021,
     2021,
     {QStringLiteral("GeraEstornoPagamentoFolha"), QStringLiteral("GeraEstornoPagamentoOutros")},
     {QStringLiteral("estorno_pagamento_folha.xml"), QStringLiteral("estorno_pagamento_outros.xml")},
     {QStringLiteral("codUG"), QStringLiteral("codUO"), QStringLiteral("numeroPagamento"),
      QStringLiteral("parcela"), QStringLiteral("numeroEstornoPag"), QStringLiteral("dataEstornoPag")},
     "valorEstornoPag",
     "dataEstornoPag",
     true,
     estornosPagamento2021,
     {{estornosPagamentoSemCodigoDaFicha2021, kSemCodigoDaFicha}}},
    {"receita",
     2021,
     2021,
     {QStringLiteral("GeraReceitaOrcamentaria")},
     {QStringLiteral("receita_orcamentaria.xml")},
     {},
     "valor",
     "competencia",
     false,
     receitas2021,
     {{receitasSemValor2021, "Valor da receita arrecadada não informado"}, {fichasSemTipo, kSemTipoReceita}}},
    {"extra",
     2021,
     2021,
     {QStringLiteral("GeraReceitaExtraArrecadada")},
     {QStringLiteral("receita_extra_arrecadada.xml")},
     {},
     "valor",
     "dataLancamentoExtra",
     true,
     receitasExtra2021,
     {{receitasExtraSemValor2021, "Valor da receita extraorçamentária não informado"},
      {receitasExtraSemUnidade2021, "Código Local Não Definido"}}},
    {"extra",
     2022,
     2022,
     {QStringLiteral("GeraReceitaExtraorcamentaria")},
     {QStringLiteral("receita_extraorcamentaria.xml")},
     {},
     "valor",
     "data_lancamento_extra",
     true,
     receitasExtra2022,
     {{receitasExtraSemValor2022, "Valor do lançamento da receita extraorçamentária (VAREC) não informado"}}},
    {"extra",
     2022,
     2022,
     {QStringLiteral("GeraDespesaExtraorcamentaria")},
     {QStringLiteral("despesa_extraorcamentaria.xml")},
     {},
     "valor",
     "data_lancamento_extra",
     true,
     despesasExtra2022,
     {{despesasExtraSemValor2022, "Valor do pagamento (VALOR) não informado"},
      {despesasExtraSemOrdenador2022, kSemLiquidante},
      {despesasExtraSemData2022, kSemDataTexto},
      {despesasExtraSemFonte2022, kSemFonte},
      {despesasExtraSemCredor2022, kSemDocumento}}},
    {"extra",
     2022,
     2022,
     {QStringLiteral("GeraPagamentoExtraorcamentario")},
     {QStringLiteral("pagamento_extraorcamentario.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_pagamento_extra"),
      QStringLiteral("data_pagamento_extra")},
     "valor",
     "data_lancamento_extra",
     true,
     pagamentosExtra2022,
     {{despesasExtraSemValor2022, "Valor do pagamento (VALOR) não informado"},
      {despesasExtraSemOrdenador2022, kSemLiquidante},
      {despesasExtraSemData2022, kSemDataTexto},
      {despesasExtraSemFonte2022, kSemFonte},
      {despesasExtraSemCredor2022, kSemDocumento}}},
    {"extra",
     2021,
     2021,
     {QStringLiteral("GeraDespesaExtraorcamentaria")},
     {QStringLiteral("despesa_extraorcamentaria.xml")},
     {},
     "valor",
     "dataLancamentoExtra",
     true,
     despesasExtra2021,
     {{despesasExtraSemValor2021, "Valor do pagamento extraorçamentário não informado"},
      {despesasExtraSemData2021, kSemDataTexto},
      {despesasExtraSemFonte2021, kSemFonte},
      {despesasExtraSemCredor2021, kSemDocumento},
      // Kept: the court takes this file with the organ's code missing, and the row says where to set it.
      {despesasExtraSemOrgao2021, kCodigoLocal, false}}},
    {"extra",
     2021,
     2021,
     {QStringLiteral("GeraPagamentoExtra")},
     {QStringLiteral("pagamento_extra.xml")},
     // An order apportioned over commitments of other dates or creditors gives a record each.
     {QStringLiteral("codUG"), QStringLiteral("codUO"), QStringLiteral("numPagamentoExtra"),
      QStringLiteral("dataPagamentoExtra"), QStringLiteral("dataLancamentoExtra"), QStringLiteral("credor"),
      QStringLiteral("tipoFonteRecurso"), QStringLiteral("codDespesaExtra")},
     "valorPagamentoExtra",
     "dataPagamentoExtra",
     true,
     pagamentosExtra2021,
     {{despesasExtraSemValor2021, "Valor do pagamento extraorçamentário não informado"},
      {despesasExtraSemData2021, kSemDataTexto},
      {pagamentosExtraSemUnidade2021, kCodigoLocal},
      {pagamentosExtraSemFonte2021, kSemFonte},
      {pagamentosExtraSemCredor2021, kSemDocumento}}},
    {"extra",
     2021,
     2021,
     {QStringLiteral("GeraEstornoPagamentoExtra")},
     {QStringLiteral("estorno_pagamento_extra.xml")},
     {QStringLiteral("codUG"), QStringLiteral("codUO"), QStringLiteral("numPagamentoExtra"),
      QStringLiteral("numeroEstornoPagExtra"), QStringLiteral("dataEstornoPagExtra")},
     "valorEstornoPagExtra",
     "dataEstornoPagExtra",
     true,
     estornosExtra2021,
     {{estornosExtraSemValor2021, "Valor do estorno do pagamento extraorçamentário não informado"},
      {estornosExtraSemData2021, kSemDataTexto},
      {estornosSemOrdemAnulada2021, "Ordem de pagamento estornada não encontrada"},
      {estornosSemDataAnulada2021, "Data da ordem de pagamento estornada não informada"},
      {estornosExtraSemUnidade2021, kCodigoLocal},
      {estornosExtraSemFonte2021, kSemFonte}}},
    {"repasse",
     2022,
     2022,
     {QStringLiteral("GeraRepasse")},
     {QStringLiteral("repasse.xml")},
     {},
     "valor",
     "data_repasse",
     true,
     repasses2022,
     {{repassesSemValor, "Valor do repasse (VALOR) não informado"}}},
    {"repasse",
     2021,
     2021,
     {QStringLiteral("GeraRepasse")},
     {QStringLiteral("repasse.xml")},
     {},
     "valorRepasse",
     "dataRepasse",
     true,
     repasses2021,
     {{repassesSemValor, "Valor do repasse não informado"}}},
};

} // namespace

const std::vector<Familia> &familias2122() {
    return kFamilias2122;
}

} // namespace conciliacao
