#include "sinc/layouts/planning/GeraReceitaPrevista.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QStringList kOrdem2025 = {"ano_lei", "cod_receita_orcamentaria", "fonte_recurso", "numero_lei",
                                "valor"};
const QStringList kOrdem2024 = {"cod_receita_orcamentaria", "fonte_recurso", "numero_lei", "ano_lei",
                                "valor"};
const QStringList kOrdem2023 = {"cod_receita_orcamentaria", "fonte_recurso", "tipo_receita", "valor"};

// The court's revenue codes of the intra-budget revenues (7... and 8...) are reported as their
// plain counterparts (1... and 2...).
const char *const kCodigoEstimativa =
    "CASE SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 1)"
    " WHEN '7' THEN '1' || SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 2 FOR 7)"
    " WHEN '8' THEN '2' || SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 2 FOR 7)"
    " ELSE SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8) END";
const char *const kCodigoDeducao = "SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8)";
const char *const kLei =
    " LEFT JOIN (SELECT FIRST 1 P.LEI, EXTRACT(YEAR FROM P.DTLEI) AS ANOLEI FROM PARAMORC P"
    " WHERE P.LEI IS NOT NULL ORDER BY P.PK_PARAMORC) L ON 1 = 1";

// The estimate row a deduction belongs to and the revenue table's row of a code: the suite does not
// keep either unique (an estimate row typed twice, a code of the revenue table imported twice), and a
// deduction or an estimate is read once, through the first row.
// A deduction row is also how a receipt finds its education-fund deduction, so a ficha with no
// estimate can hold one: it deducts from no estimate and is not part of this file.
QString estimativaDaDeducao(bool porBanco) {
    return sincfilhos::PrimeiraQue(
        QStringLiteral("RECORC"), QStringLiteral("R"), QStringLiteral("PK_RECORC"),
        porBanco ? QStringLiteral("%1.DB = D.DB AND %1.FICHA = D.FICHA") : QStringLiteral("%1.FICHA = D.FICHA"), false);
}
QString codigoDaReceita(const QString &de, bool porBanco = false, bool opcional = false) {
    return sincfilhos::PrimeiraQue(QStringLiteral("RECTAB"), QStringLiteral("T"), QStringLiteral("PK_RECTAB"),
                                   QStringLiteral("%1.CODRE = %2.CODRE%3")
                                       .arg(QStringLiteral("%1"), de,
                                            porBanco ? QStringLiteral(" AND %1.DB = %2.DB").arg(QStringLiteral("%1"), de)
                                                     : QString()),
                                   opcional);
}

// An estimate is of an analytic code of the revenue table (TIPO 'A'); a synthetic one only sums its
// codes and is left out. An estimate whose code the table lacks, or whose code's kind is blank, is an
// amount the suite holds: it stays, named (SEMCADASTRO), and the file is refused; so does one
// without entity.
const char *const kEstimativaAnalitica =
    "(T.TIPO = 'A' OR T.PK_RECTAB IS NULL OR COALESCE(TRIM(T.TIPO), '') = '')";
const char *const kEstimativaSemCadastro =
    "CAST(CASE WHEN T.PK_RECTAB IS NULL THEN COALESCE('código de receita ' || NULLIF(TRIM(R.CODRE), ''),"
    " 'código de receita da previsão ' || R.FICHA) WHEN COALESCE(TRIM(T.TIPO), '') = '' THEN"
    " 'tipo (analítico ou sintético) do código de receita ' || TRIM(R.CODRE) WHEN W.EMPRESA IS NULL THEN"
    " 'entidade da previsão ' || R.FICHA END AS VARCHAR(200))";

const QStringList kOrdem2022 = {"cnpj_ug", "cod_receita_orcamentaria", "fonte_recurso", "tipo_receita",
                                "valor"};

// 2022: the estimate and its deductions of every entity of the database, under each entity's CNPJ
// (its own when TIPO 2, else the installation's); a code without any estimate sums to 0.00.
// Records by CNPJ, code, source and kind. 2021 reports each entity by the court's code (empty for a
// revenue without a known entity), the source by its one column, the deductions as kind 3, only the
// run's entities unless consolidated (filtro), and an estimate without any amount as empty.
QString sql2022(bool ano2021, const QString &filtro) {
    const QString ug = ano2021 ? QStringLiteral("W.CODAUDESP")
                               : sincfilhos::CnpjPeloTipo(QStringLiteral("W"), QStringLiteral("C.CGC"));
    const QString fonte = ano2021 ? QStringLiteral("R.FONRO") : sincfilhos::CodigoDePartes(QStringLiteral("R.FONINDUSO || R.FONGRUPO"));
    const QString entidade =
        ano2021 ? QStringLiteral(" LEFT JOIN TABEMPRESA W ON W.EMPRESA = R.EMPRESA")
                : QStringLiteral(" JOIN TABEMPRESA W ON W.EMPRESA = R.EMPRESA"
                                 " LEFT JOIN (SELECT FIRST 1 CGC FROM CADCLI ORDER BY PK_CADCLI) C ON 1 = 1");
    const QString soma = ano2021 ? QStringLiteral("SUM(TOTOR)")
                                 : QStringLiteral("CAST(COALESCE(SUM(TOTOR), 0) AS NUMERIC(18,2))");
    return QStringLiteral("SELECT CNPJUG, CODRE, FONTE, TIPO, TOTOR, SEMTOTOR, SEMDEDUCAO FROM ("
                          " SELECT CNPJUG, CODRE, FONTE, TIPO, %4 AS TOTOR, COUNT(*) - COUNT(TOTOR) AS SEMTOTOR,"
                          " 0 AS SEMDEDUCAO FROM ("
                          "  SELECT %1 AS CNPJUG,"
                          "   SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8) AS CODRE, %2 AS FONTE,"
                          "   CAST('1' AS VARCHAR(1)) AS TIPO, R.TOTOR"
                          "   FROM RECORC R%9%3"
                          "   WHERE T.TIPO = 'A' AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510'%6) A"
                          "  GROUP BY CNPJUG, CODRE, FONTE, TIPO"
                          " UNION ALL"
                          " SELECT CNPJUG, CODRE, FONTE, TIPO, %4, 0, COUNT(*) - COUNT(TOTOR) FROM ("
                          "  SELECT %1 AS CNPJUG,"
                          "   SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8) AS CODRE, %2 AS FONTE,"
                          "   CAST('%5' AS VARCHAR(1)) AS TIPO, D.VALOR * -1 AS TOTOR"
                          "   FROM RECORC_DEDUCOES D%7%8%3"
                          "   WHERE SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510'%6) B"
                          "  GROUP BY CNPJUG, CODRE, FONTE, TIPO"
                          ") Q ORDER BY CNPJUG, CODRE, FONTE, TIPO")
        .arg(ug, fonte, entidade, soma, ano2021 ? QStringLiteral("3") : QStringLiteral("2"), filtro,
             estimativaDaDeducao(false), codigoDaReceita(QStringLiteral("D")), codigoDaReceita(QStringLiteral("R")));
}

// Records by revenue code, then source. From 2023 only the run's entities (`ent`, the condition on
// R.EMPRESA): an entity outside the run never adds its estimate to the run's.
QString sql(int ano, const QString &ent) {
    if (ano == 2022)
        return sql2022(false, {});
    if (ano <= 2023) {
        // Two parts by code, source and kind; the deductions carry their amount with the sign
        // turned, as this year's layout wants them.
        return QStringLiteral(
                   "SELECT CODRE, FONTE, TIPO, TOTOR, SEMTOTOR, SEMDEDUCAO, SEMCADASTRO FROM ("
                   " SELECT CODRE, FONTE, TIPO, SUM(TOTOR) AS TOTOR, COUNT(*) - COUNT(TOTOR) AS SEMTOTOR,"
                   " 0 AS SEMDEDUCAO, MAX(SEMCADASTRO) AS SEMCADASTRO FROM ("
                   "  SELECT %1 AS CODRE, %6 AS FONTE, CAST('1' AS VARCHAR(1)) AS "
                   "TIPO,"
                   "   R.TOTOR, %7 AS SEMCADASTRO FROM RECORC R%3"
                   "   LEFT JOIN TABEMPRESA W ON W.EMPRESA = R.EMPRESA"
                   "   WHERE %8 AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510'%9) A"
                   "  GROUP BY CODRE, FONTE, TIPO"
                   " UNION ALL"
                   " SELECT CODRE, FONTE, TIPO, SUM(TOTOR), 0, COUNT(*) - COUNT(TOTOR), CAST(NULL AS VARCHAR(200)) FROM ("
                   "  SELECT %2 AS CODRE, %6 AS FONTE, CAST('2' AS VARCHAR(1)) AS "
                   "TIPO,"
                   "   D.VALOR * -1 AS TOTOR FROM RECORC_DEDUCOES D%4%5"
                   "   JOIN TABEMPRESA W ON W.EMPRESA = R.EMPRESA"
                   "   WHERE SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510'%9) B"
                   "  GROUP BY CODRE, FONTE, TIPO"
                   ") Q ORDER BY CODRE, FONTE, TIPO")
            .arg(QLatin1String(kCodigoEstimativa), QLatin1String(kCodigoDeducao),
                 codigoDaReceita(QStringLiteral("R"), false, true), estimativaDaDeducao(false),
                 codigoDaReceita(QStringLiteral("D")), sincfilhos::CodigoDePartes(QStringLiteral("R.FONINDUSO || R.FONGRUPO")),
                 QLatin1String(kEstimativaSemCadastro), QLatin1String(kEstimativaAnalitica), ent);
    }
    const bool chaves = ano >= 2025;
    const QString rectab = chaves ? QStringLiteral(" LEFT JOIN RECTAB T ON T.PK_RECTAB = R.FK_RECTAB")
                                  : codigoDaReceita(QStringLiteral("R"), false, true);
    // The estimate and its deductions are summed as two parts that are both kept: a deduction that
    // sums to what the code estimates, with its sign, is a row like the estimate's, and merging the
    // two would report the estimate alone. 2025 leaves out a code whose estimate its deductions
    // cancel; 2024 still lists it with 0.00. A code with an amount missing is kept, to be named.
    const QString semZeros =
        chaves ? QStringLiteral(" HAVING SUM(TOTOR) <> 0 OR SUM(SEMTOTOR) + SUM(SEMDEDUCAO) > 0") : QString();
    return QStringLiteral(
               "WITH PARTES AS ("
               " SELECT CODRE, FONTE, LEI, ANOLEI, SUM(TOTOR) AS TOTOR, COUNT(*) - COUNT(TOTOR) AS SEMTOTOR,"
               " 0 AS SEMDEDUCAO, MAX(SEMCADASTRO) AS SEMCADASTRO FROM ("
               "  SELECT %1 AS CODRE, TRIM(REPLACE(R.FONTE_STN, '.', '')) AS FONTE, L.LEI, L.ANOLEI, R.TOTOR,"
               "   %8 AS SEMCADASTRO"
               "   FROM RECORC R%3 LEFT JOIN TABEMPRESA W ON W.EMPRESA = R.EMPRESA%6"
               "   WHERE %9 AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510'%10) A"
               "  GROUP BY CODRE, FONTE, LEI, ANOLEI"
               " UNION ALL"
               " SELECT CODRE, FONTE, LEI, ANOLEI, SUM(TOTOR), 0, COUNT(*) - COUNT(TOTOR), CAST(NULL AS VARCHAR(200)) FROM ("
               "  SELECT %2 AS CODRE, TRIM(REPLACE(R.FONTE_STN, '.', '')) AS FONTE, L.LEI, L.ANOLEI, D.VALOR AS "
               "TOTOR"
               "   FROM RECORC_DEDUCOES D%4%5"
               "   JOIN TABEMPRESA W ON W.EMPRESA = R.EMPRESA%6"
               "   WHERE SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510'%10) B"
               "  GROUP BY CODRE, FONTE, LEI, ANOLEI)"
               " SELECT CODRE, FONTE, LEI, ANOLEI, SUM(TOTOR) AS TOTOR, SUM(SEMTOTOR) AS SEMTOTOR,"
               " SUM(SEMDEDUCAO) AS SEMDEDUCAO, MAX(SEMCADASTRO) AS SEMCADASTRO FROM PARTES"
               " GROUP BY CODRE, FONTE, LEI, ANOLEI%7 ORDER BY CODRE, FONTE")
        .arg(QLatin1String(kCodigoEstimativa), QLatin1String(kCodigoDeducao), rectab, estimativaDaDeducao(chaves),
             codigoDaReceita(QStringLiteral("D"), chaves), QLatin1String(kLei), semZeros,
             QLatin1String(kEstimativaSemCadastro), QLatin1String(kEstimativaAnalitica))
        .arg(ent);
}

} // namespace

QString GeraReceitaPrevista::Selecao2022(bool ano2021, const QString &filtroEntidades) {
    return sql2022(ano2021, filtroEntidades);
}

SincSelection &GeraReceitaPrevista::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    const QString ent = ano() >= 2023 ? p.condicaoEntidadesOuSem(shell.run(), QStringLiteral("R.EMPRESA")) : QString();
    CdsAux().Abre(sql(ano(), ent), p);
    return CdsAux();
}

void GeraReceitaPrevista::SelecaoVazia(SincWriterShell &shell) {
    SemDados(shell, ano() == 2022 ? 2 : 4,
             ano() == 2022 ? QStringLiteral("RECEITA ORCAMENTARIA") : QStringLiteral("RECEITA PREVISTA"),
             QStringLiteral("Certifique no módulo Orçamento, se foram informadas as Receitas !"));
}

void GeraReceitaPrevista::VerificaValores(SincWriterShell &shell, const SincConsulta &q, const QString &id) {
    // The error list keeps one row per kind and id: the estimate's and the deductions' are two ids.
    const auto verifica = [&](const char16_t *coluna, const QString &parte, const QString &erro) {
        const qint64 n = q.campo(coluna).toInt64();
        if (n <= 0)
            return;
        shell.AdicionaErro(4, QStringLiteral("RECEITA PREVISTA"), parte + id,
                           erro + QStringLiteral(": %1 linha(s) do código %2").arg(n).arg(id),
                           QStringLiteral("Informe os valores no módulo Orçamento, Receita Prevista."));
        shell.RejeitaArquivo();
    };
    verifica(u"SEMTOTOR", QStringLiteral("Estimativa "), QStringLiteral("Valor da receita prevista (TOTOR) não informado"));
    verifica(u"SEMDEDUCAO", QStringLiteral("Dedução "), QStringLiteral("Valor da dedução da receita prevista (VALOR) não informado"));
    // An estimate without its source of funds would reach the court with an empty source, which
    // places it nowhere.
    if (q.texto(u"FONTE").trimmed().isEmpty()) {
        shell.AdicionaErro(4, QStringLiteral("RECEITA PREVISTA"), QStringLiteral("Fonte ") + id,
                           QStringLiteral("Fonte de recurso da receita prevista não informada: ") + id,
                           QStringLiteral("Informe a fonte de recurso no módulo Orçamento, Receita Prevista."));
        shell.RejeitaArquivo();
    }
}

void GeraReceitaPrevista::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    // A code's estimate or deduction without amount would reach the court as a smaller estimate, or
    // as 0.00.
    VerificaValores(shell, q, SomenteNumeros(q.texto(u"CODRE")) + u'/' + q.texto(u"FONTE"));
    ElementosRegistro v;
    v["cod_receita_orcamentaria"] = SomenteNumeros(q.texto(u"CODRE"));
    v["fonte_recurso"] = q.texto(u"FONTE");
    v["valor"] = SincFormato::valor(q.valor(u"TOTOR"));
    if (ano() == 2022)
        v["cnpj_ug"] = SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14);
    if (ano() <= 2023) {
        v["tipo_receita"] = q.texto(u"TIPO");
    } else {
        v["ano_lei"] = SincFormato::codigo(q.texto(u"ANOLEI"), 4);
        v["numero_lei"] = SincFormato::codigo(q.texto(u"LEI"), 6);
    }
    const QStringList &ordem = ano() >= 2025   ? kOrdem2025
                               : ano() == 2024 ? kOrdem2024
                               : ano() == 2022 ? kOrdem2022
                                               : kOrdem2023;
    GravaElementos(shell, QStringLiteral("receita_prevista"), ordem, v);
}
