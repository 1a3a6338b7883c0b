// The control of the revenue estimate, every year: one record per revenue code and source (per
// entity and kind where the year's file says so), carrying what the year's budget estimates for it
// and its deductions for the education fund. Its own joins over the estimate's base tables: an
// estimate row reads its code's row of the revenue table (however many times that table holds the
// code) and a deduction the first estimate row of its ficha.
#include "sinc/conciliacao/Conciliacao.h"

namespace conciliacao {

namespace {

const char *const kEstimativaSemValor = "Valor da receita prevista (TOTOR) não informado";
const char *const kDeducaoSemValor = "Valor da dedução da receita prevista (VALOR) não informado";
// From 2022 the estimate is delivered with the first bimester only.
const char *const kPrimeiroBimestre = "EXTRACT(MONTH FROM CAST(:INICIO AS DATE)) = 1";

// The eight digits of a code without its dots; the estimate's intra-budget codes (7..., 8...) as
// their plain counterparts from 2023.
QString codigo(const QString &c) {
    return QStringLiteral("SUBSTRING(REPLACE(%1, '.', '') FROM 1 FOR 8)").arg(c);
}
QString codigoEstimativa(int ano) {
    if (ano <= 2022)
        return codigo(QStringLiteral("R.CODRE"));
    return QStringLiteral(
               "(CASE SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 1) WHEN '7' THEN '1' || SUBSTRING("
               "REPLACE(R.CODRE, '.', '') FROM 2 FOR 7) WHEN '8' THEN '2' || SUBSTRING(REPLACE(R.CODRE,"
               " '.', '') FROM 2 FOR 7) ELSE %1 END)")
        .arg(codigo(QStringLiteral("R.CODRE")));
}
QString fonte(int ano) {
    if (ano == 2021)
        return QStringLiteral("COALESCE(R.FONRO, '')");
    if (ano <= 2023)
        return QStringLiteral("COALESCE(R.FONINDUSO || R.FONGRUPO, '')");
    return QStringLiteral("COALESCE(REPLACE(R.FONTE_STN, '.', ''), '')");
}

// The estimate rows R the year reads: an analytic code of the revenue table, not the education
// fund's deduction code as typed, of a registered entity (2021: of the run's entities, registered or
// not).
QString estimativas(int ano) {
    const QString rectab =
        ano >= 2025 ? QStringLiteral("T.PK_RECTAB = R.FK_RECTAB") : QStringLiteral("T.CODRE = R.CODRE");
    return QStringLiteral("FROM RECORC R WHERE EXISTS (SELECT 1 FROM RECTAB T WHERE %1 AND T.TIPO = 'A') AND"
                          " SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510' AND %2")
        .arg(rectab,
             ano == 2021
                 ? QStringLiteral("{ENT:R.EMPRESA}")
                 : QStringLiteral("EXISTS (SELECT 1 FROM TABEMPRESA W WHERE W.EMPRESA = R.EMPRESA) AND %1")
                       .arg(QLatin1String(kPrimeiroBimestre)));
}
// The deductions D for the education fund the year reads, each with the first estimate row R of its
// ficha (2025: of its database too).
QString deducoes(int ano) {
    const bool a2025 = ano >= 2025;
    const QString db = a2025 ? QStringLiteral(" AND X.DB = D.DB") : QString();
    return QStringLiteral(
               "FROM RECORC_DEDUCOES D JOIN RECORC R ON R.PK_RECORC = (SELECT MIN(X.PK_RECORC) FROM RECORC X"
               " WHERE X.FICHA = D.FICHA%1) WHERE SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' AND EXISTS"
               " (SELECT 1 FROM RECTAB T WHERE T.CODRE = D.CODRE%2) AND %3")
        .arg(db, a2025 ? QStringLiteral(" AND T.DB = D.DB") : QString(),
             ano == 2021
                 ? QStringLiteral("{ENT:R.EMPRESA}")
                 : QStringLiteral("EXISTS (SELECT 1 FROM TABEMPRESA W WHERE W.EMPRESA = R.EMPRESA) AND %1")
                       .arg(QLatin1String(kPrimeiroBimestre)));
}

// 2021: by entity, code, source and kind; an estimate group with no amount at all is not reported
// (the year's own rule), one that sums to zero or less is kind 5, the deductions kind 3 with their
// sign turned; the education fund's code reaches the court with the opposite sign.
QString previstas2021(int) {
    const QString ug =
        QStringLiteral("COALESCE(LPAD(CAST((SELECT W.CODAUDESP FROM TABEMPRESA W WHERE W.EMPRESA ="
                       " R.EMPRESA) AS VARCHAR(9)), 9, '0'), '')");
    const QString grupos = QStringLiteral(
        "SELECT UG, CODRE, FONTE, K, SUM(V) AS S FROM (SELECT %1 AS UG, %2 AS CODRE, %3 AS FONTE,"
        " '%4' AS K, %5 AS V %6) X GROUP BY 1, 2, 3, 4");
    return QStringLiteral(
               "SELECT G.UG || '/' || G.CODRE || '/' || G.FONTE || '/' || IIF(G.K = '3', '3', IIF(G.S > 0,"
               " '1', '5')), 1, IIF(G.CODRE = '95100000', -G.S, G.S) FROM (%1 UNION ALL %2) G WHERE G.S IS"
               " NOT NULL")
        .arg(grupos.arg(ug, codigo(QStringLiteral("R.CODRE")), fonte(2021), QStringLiteral("1"),
                        QStringLiteral("R.TOTOR"), estimativas(2021)),
             grupos.arg(ug, codigo(QStringLiteral("R.CODRE")), fonte(2021), QStringLiteral("3"),
                        QStringLiteral("-D.VALOR"), deducoes(2021)));
}

// 2022 and 2023: by code, source and kind (1 the estimate, 2 its deductions, with their sign
// turned); 2022 also by entity, which the control leaves to the sums (a code of two entities is two
// records of one key), and writes a group without amount as 0.00, which it must name instead.
QString previstas2223(int ano) {
    const QString grupos =
        QStringLiteral("SELECT %1 AS CODRE, %2 AS FONTE, '%3' AS K, SUM(%4) AS S %5 GROUP BY 1, 2");
    return QStringLiteral(
               "SELECT G.CODRE || '/' || G.FONTE || '/' || G.K, 1, COALESCE(G.S, 0) FROM (%1 UNION ALL %2) G")
        .arg(grupos.arg(codigoEstimativa(ano), fonte(ano), QStringLiteral("1"), QStringLiteral("R.TOTOR"),
                        estimativas(ano)),
             grupos.arg(codigo(QStringLiteral("R.CODRE")), fonte(ano), QStringLiteral("2"),
                        QStringLiteral("-D.VALOR"), deducoes(ano)));
}

// 2024 and 2025: by code and source, the estimate net of its deductions (stored with their sign);
// 2025 leaves out the codes whose deductions cancel their estimate.
QString previstas2425(int ano) {
    const QString partes = QStringLiteral("SELECT %1 AS CODRE, %2 AS FONTE, %3 AS V %4");
    return QStringLiteral(
               "SELECT G.CODRE || '/' || G.FONTE, 1, SUM(G.V) FROM (%1 UNION ALL %2) G GROUP BY G.CODRE,"
               " G.FONTE%3")
        .arg(partes.arg(codigoEstimativa(ano), fonte(ano), QStringLiteral("R.TOTOR"), estimativas(ano)),
             partes.arg(codigo(QStringLiteral("R.CODRE")), fonte(ano), QStringLiteral("D.VALOR"),
                        deducoes(ano)),
             ano >= 2025 ? QStringLiteral(" HAVING SUM(G.V) <> 0") : QString());
}

// The estimate rows and deductions without amount the year reads. 2021 skips a group with no amount
// at all, by its own rule: only a row of a group that is reported is missing from it.
QString grupoComValor2021(const QString &v) {
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM RECORC Y WHERE Y.EMPRESA IS NOT DISTINCT FROM "
                          "R.EMPRESA AND %1 = %2"
                          " AND COALESCE(Y.FONRO, '') = %3 AND %4)")
        .arg(codigo(QStringLiteral("Y.CODRE")), codigo(QStringLiteral("R.CODRE")), fonte(2021), v);
}
QString estimativasSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_RECORC ' || R.PK_RECORC %1 AND R.TOTOR IS NULL%2")
        .arg(estimativas(ano),
             ano == 2021 ? grupoComValor2021(QStringLiteral("Y.TOTOR IS NOT NULL") +
                                             QStringLiteral(" AND SUBSTRING(Y.CODRE FROM 1 FOR 4) <> '9510'"))
                         : QString());
}
QString deducoesSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_RECORC_DEDUCOES ' || D.PK_RECORC_DEDUCOES %1 AND D.VALOR IS NULL%2")
        .arg(deducoes(ano), ano == 2021 ? grupoComValor2021(QStringLiteral(
                                              "EXISTS (SELECT 1 FROM RECORC_DEDUCOES E WHERE E.FICHA ="
                                              " Y.FICHA AND E.VALOR IS NOT NULL AND SUBSTRING(E.CODRE_REF"
                                              " FROM 1 FOR 4) = '9510')"))
                                        : QString());
}

// 2021: an estimate or deduction of a reported group whose entity has no court code (or is not
// registered) would reach the court under 000000000.
QString semCodigoDaEntidade2021(int) {
    const QString sem = QStringLiteral(
        " AND COALESCE(TRIM((SELECT W.CODAUDESP FROM TABEMPRESA W WHERE W.EMPRESA = R.EMPRESA)), '') = ''");
    return QStringLiteral(
               "SELECT 'PK_RECORC ' || R.PK_RECORC %1 AND R.TOTOR IS NOT NULL%3 UNION ALL"
               " SELECT 'PK_RECORC_DEDUCOES ' || D.PK_RECORC_DEDUCOES %2 AND D.VALOR IS NOT NULL%3")
        .arg(estimativas(2021), deducoes(2021), sem);
}

// Estimate rows and deductions of a reported group whose source of funds is empty: the file would
// carry an empty source. 2021 reports only a group with an amount; 2024 and 2025 leave out a code
// whose deductions cancel its estimate, which is then not reported either.
const char *const kSemFonte = "Fonte de recurso da receita prevista não informada";
QString semFonte(int ano) {
    const QString vazia = QStringLiteral(" AND TRIM(%1) = ''").arg(fonte(ano));
    QString estimativa;
    QString deducao;
    if (ano == 2021) {
        estimativa = grupoComValor2021(QStringLiteral("Y.TOTOR IS NOT NULL AND SUBSTRING(Y.CODRE FROM 1 FOR 4) <> '9510'"));
        deducao = grupoComValor2021(QStringLiteral("EXISTS (SELECT 1 FROM RECORC_DEDUCOES E WHERE E.FICHA = Y.FICHA AND"
                                                   " E.VALOR IS NOT NULL AND SUBSTRING(E.CODRE_REF FROM 1 FOR 4) = '9510')"));
    } else if (ano >= 2024) {
        const QString reportado = QStringLiteral(" AND EXISTS (SELECT 1 FROM (%1) P (ID, N, V) WHERE P.ID = %2 || '/')");
        estimativa = reportado.arg(previstas2425(ano), codigoEstimativa(ano));
        deducao = reportado.arg(previstas2425(ano), codigo(QStringLiteral("R.CODRE")));
    }
    return QStringLiteral("SELECT 'PK_RECORC ' || R.PK_RECORC %1%2%3 UNION ALL"
                          " SELECT 'PK_RECORC_DEDUCOES ' || D.PK_RECORC_DEDUCOES %4%2%5")
        .arg(estimativas(ano), vazia, estimativa, deducoes(ano), deducao);
}

const std::vector<Familia> kPrevistas = {
    {"receita prevista",
     2021,
     2021,
     {QStringLiteral("GeraReceitaPrevista")},
     {QStringLiteral("receita_prevista.xml")},
     {QStringLiteral("codUG"), QStringLiteral("codReceitaOrcamentaria"), QStringLiteral("tipoFonteDeRecurso"),
      QStringLiteral("tipoReceita")},
     "valor",
     nullptr,
     true,
     previstas2021,
     {{estimativasSemValor, kEstimativaSemValor},
      {deducoesSemValor, kDeducaoSemValor},
      {semCodigoDaEntidade2021, "Registrar Código da Entidade TCE"},
      {semFonte, kSemFonte}},
     {QStringLiteral("codUG"), QStringLiteral("codReceitaOrcamentaria"), QStringLiteral("tipoFonteDeRecurso"),
      QStringLiteral("tipoReceita")}},
    {"receita prevista",
     2022,
     2022,
     {QStringLiteral("GeraReceitaPrevista")},
     {QStringLiteral("receita_prevista.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("cod_receita_orcamentaria"), QStringLiteral("fonte_recurso"),
      QStringLiteral("tipo_receita")},
     "valor",
     nullptr,
     false,
     previstas2223,
     {{estimativasSemValor, kEstimativaSemValor}, {deducoesSemValor, kDeducaoSemValor}, {semFonte, kSemFonte}},
     {QStringLiteral("cod_receita_orcamentaria"), QStringLiteral("fonte_recurso"),
      QStringLiteral("tipo_receita")}},
    {"receita prevista",
     2023,
     2023,
     {QStringLiteral("GeraReceitaPrevista")},
     {QStringLiteral("receita_prevista.xml")},
     {QStringLiteral("cod_receita_orcamentaria"), QStringLiteral("fonte_recurso"),
      QStringLiteral("tipo_receita")},
     "valor",
     nullptr,
     true,
     previstas2223,
     {{estimativasSemValor, kEstimativaSemValor}, {deducoesSemValor, kDeducaoSemValor}, {semFonte, kSemFonte}},
     {QStringLiteral("cod_receita_orcamentaria"), QStringLiteral("fonte_recurso"),
      QStringLiteral("tipo_receita")}},
    {"receita prevista",
     2024,
     2025,
     {QStringLiteral("GeraReceitaPrevista")},
     {QStringLiteral("receita_prevista.xml")},
     {QStringLiteral("cod_receita_orcamentaria"), QStringLiteral("fonte_recurso")},
     "valor",
     nullptr,
     true,
     previstas2425,
     {{estimativasSemValor, kEstimativaSemValor}, {deducoesSemValor, kDeducaoSemValor}, {semFonte, kSemFonte}},
     {QStringLiteral("cod_receita_orcamentaria"), QStringLiteral("fonte_recurso")}},
};

} // namespace

const std::vector<Familia> &familiasPrevistas() {
    return kPrevistas;
}

} // namespace conciliacao
