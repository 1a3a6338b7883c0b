#include "sinc/layouts/planning/GeraPlanejamento.h"

#include "core/components/DadosDespesa.h"
#include "core/modules/funcoes.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QStringList kOrdem2025 = {
    "ano_lei", "data_publicacao_lei",    "numero_lei",   "tipo_lei",       "tipo_redacao",
    "valor",   "veiculo_publicacao_lei", "vigencia_fim", "vigencia_inicio"};
const QStringList kOrdem2023 = {"tipo_lei",
                                "numero_lei",
                                "ano_lei",
                                "vigencia_inicio",
                                "vigencia_fim",
                                "tipo_redacao",
                                "data_publicacao_lei",
                                "veiculo_publicacao_lei",
                                "valor"};

// The three kinds of law in one statement. The LDO part is an aggregate: it gives its one row even
// when no programme is marked for the guidelines law, so the file always has the LDO record.
// Records come PPA laws first (by law number), then the LDO, then the LOA (by law number). The
// LOA's amount is the appropriation of the run's entities (`ent`, the condition on O.EMPRESA): an
// entity outside the run never adds its budget to the run's.
QString sql(int ano, const QString &ent) {
    const bool chaves = ano >= 2025;
    const QString juncaoPpa = chaves ? QStringLiteral("C.FK_PPA_CADASTRO = A.PK_PPA_CADASTRO")
                                     : QStringLiteral("C.CODLEI = A.CODLEI");
    const QString juncaoPrograma = chaves ? QStringLiteral("B.PK_PPA_PROGRAMA = C.FK_PPA_PROGRAMA")
                                          : QStringLiteral("B.CODPROG = C.CODPROG");
    const QString juncaoLdo = chaves ? QStringLiteral("B.PK_PPA_PROGRAMA = A.FK_PPA_PROGRAMA")
                                     : QStringLiteral("B.CODPROG = A.CODPROG");
    return QStringLiteral(
               "SELECT * FROM ("
               " SELECT DISTINCT 1 AS PARTE, CAST('PPA' AS VARCHAR(3)) AS TIPOLEI, A.LEI,"
               "  EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI,"
               "  CASE WHEN A.DTINIALT IS NOT NULL THEN CAST(EXTRACT(YEAR FROM A.DTINIALT) AS VARCHAR(4))"
               "   ELSE A.ANOINI END AS ANOINI,"
               "  CASE WHEN A.ANOFIM = '0000' THEN CAST(EXTRACT(YEAR FROM A.DTINIALT) + 3 AS VARCHAR(4))"
               "   ELSE A.ANOFIM END AS ANOFIM,"
               "  CAST('O' AS VARCHAR(1)) AS TIPOREDACAO, A.DTPUBL, A.VEICPUBL,"
               "  CAST(:EXERCICIO AS VARCHAR(4)) AS EXERCICIO, CAST(NULL AS NUMERIC(18,2)) AS VALOR1,"
               "  0 AS SEMLEI, CAST(NULL AS INTEGER) AS SEMVALOR"
               "  FROM PPA_CADASTRO A"
               "  JOIN PPA_ACOES C ON %1"
               "  JOIN PPA_PROGRAMA B ON %2"
               "  WHERE A.MODULO = 'PPA' AND A.TIPO_LANC = 'NV'"
               " UNION ALL"
               " SELECT 2, 'LDO', L.LEI, EXTRACT(YEAR FROM L.DTLEI), CAST(NULL AS VARCHAR(4)),"
               "  CAST(NULL AS VARCHAR(4)), 'O', L.DTPUBL, L.VEICPUBL, CAST(:EXERCICIO AS VARCHAR(4)),"
               "  CAST(NULL AS NUMERIC(18,2)), IIF(L.EXISTE IS NULL, 1, 0), CAST(NULL AS INTEGER)"
               "  FROM (SELECT COUNT(*) AS N FROM PPA_ACOES A JOIN PPA_PROGRAMA B ON %3"
               "         WHERE A.TIPO_LANC = 'NV' AND B.LDO = 'S') X"
               "  LEFT JOIN (SELECT FIRST 1 1 AS EXISTE, P.LEI, P.DTLEI, P.DTPUBL, P.VEICPUBL FROM PPA_CADASTRO P"
               "              WHERE P.MODULO = 'LDO' ORDER BY P.PK_PPA_CADASTRO) L ON 1 = 1"
               " UNION ALL"
               " SELECT 3, 'LOA', P.LEI, EXTRACT(YEAR FROM P.DTLEI), CAST(NULL AS VARCHAR(4)),"
               "  CAST(NULL AS VARCHAR(4)), 'O', P.DTPUBLICACAO, P.LOCAL_PUBLICACAO,"
               "  CAST(:EXERCICIO AS VARCHAR(4)),"
               "  (SELECT CAST(COALESCE(SUM(O.DOTAC), 0) AS NUMERIC(18,2)) FROM DESORC O WHERE 1 = 1%4), 0,"
               // An appropriation without amount would state the budget law's total short.
               "  (SELECT MIN(O.PK_DESORC) FROM DESORC O WHERE O.DOTAC IS NULL%4)"
               "  FROM PARAMORC P WHERE P.LEI IS NOT NULL"
               ") Q ORDER BY PARTE, LEI")
        .arg(juncaoPpa, juncaoPrograma, juncaoLdo, ent);
}

// 2022 reports the plan's amounts: the PPA laws with the sums of their actions' four plan years,
// the guidelines law with the plan years of the programmes it prioritises (and the first plan's
// years, which say which of them is the fiscal year), the budget law with the total appropriation.
QString sql2022(bool ano2021) {
    // 2021 takes the plan laws with a number and the programmes marked for the plan, and a LOA row
    // for every budget-law record.
    const QString plano =
        ano2021 ? QStringLiteral(" AND A.LEI IS NOT NULL AND A.LEI <> '' AND B.PPA = 'S'") : QString();
    const QString loa = ano2021 ? QString() : QStringLiteral(" WHERE R.LEI IS NOT NULL");
    // A plan law or a programme stored twice under its code is read once, its first row: the
    // actions' amounts are summed once, never once per copy.
    return (QStringLiteral(
                "SELECT * FROM ("
                " SELECT PARTE, TIPOLEI, LEI, ANOLEI, ANOINI, ANOFIM, TIPOREDACAO, DTPUBL, VEICPUBL,"
                "  CAST(COALESCE(SUM(ANO1), 0) AS NUMERIC(18,2)) AS VALOR1,"
                "  CAST(COALESCE(SUM(ANO2), 0) AS NUMERIC(18,2)) AS VALOR2,"
                "  CAST(COALESCE(SUM(ANO3), 0) AS NUMERIC(18,2)) AS VALOR3,"
                "  CAST(COALESCE(SUM(ANO4), 0) AS NUMERIC(18,2)) AS VALOR4, 0 AS SEMLEI FROM ("
                "  SELECT 1 AS PARTE, CAST('PPA' AS VARCHAR(3)) AS TIPOLEI, A.LEI,"
                "   EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI,"
                "   CASE WHEN A.DTINIALT IS NOT NULL THEN CAST(EXTRACT(YEAR FROM A.DTINIALT) AS VARCHAR(4))"
                "    ELSE A.ANOINI END AS ANOINI,"
                "   CASE WHEN A.ANOFIM = '0000' THEN CAST(EXTRACT(YEAR FROM A.DTINIALT) + 3 AS VARCHAR(4))"
                "    ELSE A.ANOFIM END AS ANOFIM,"
                "   CAST(CASE A.TIPO_LANC WHEN 'NV' THEN 'O' WHEN 'AL' THEN 'A' END AS VARCHAR(1)) AS "
                "TIPOREDACAO,"
                "   A.DTPUBL, A.VEICPUBL, C.ANO1, C.ANO2, C.ANO3, C.ANO4"
                "   FROM PPA_CADASTRO A"
                "   JOIN PPA_ACOES C ON C.CODLEI = A.CODLEI") +
            sincfilhos::PrimeiraQue(QStringLiteral("PPA_PROGRAMA"), QStringLiteral("B"),
                                    QStringLiteral("PK_PPA_PROGRAMA"),
                                    QStringLiteral("%1.CODPROG = C.CODPROG"), false) +
            QStringLiteral(
                "   WHERE A.MODULO = 'PPA' AND A.TIPO_LANC = 'NV'%1"
                "   AND A.PK_PPA_CADASTRO = (SELECT MIN(Z.PK_PPA_CADASTRO + 0) FROM PPA_CADASTRO Z"
                "    WHERE Z.CODLEI = A.CODLEI AND Z.MODULO = 'PPA' AND Z.TIPO_LANC = 'NV')) X"
                "  GROUP BY PARTE, TIPOLEI, LEI, ANOLEI, ANOINI, ANOFIM, TIPOREDACAO, DTPUBL, VEICPUBL"
                " UNION ALL"
                " SELECT 2, 'LDO', L.LEI, EXTRACT(YEAR FROM L.DTLEI), P.ANOINI, P.ANOFIM, 'O', L.DTPUBL, "
                "L.VEICPUBL,"
                "  S.VALOR1, S.VALOR2, S.VALOR3, S.VALOR4, IIF(L.EXISTE IS NULL, 1, 0)"
                "  FROM (SELECT CAST(COALESCE(SUM(A.ANO1), 0) AS NUMERIC(18,2)) AS VALOR1,"
                "         CAST(COALESCE(SUM(A.ANO2), 0) AS NUMERIC(18,2)) AS VALOR2,"
                "         CAST(COALESCE(SUM(A.ANO3), 0) AS NUMERIC(18,2)) AS VALOR3,"
                "         CAST(COALESCE(SUM(A.ANO4), 0) AS NUMERIC(18,2)) AS VALOR4"
                "         FROM PPA_ACOES A") +
            sincfilhos::PrimeiraQue(QStringLiteral("PPA_PROGRAMA"), QStringLiteral("B"),
                                    QStringLiteral("PK_PPA_PROGRAMA"),
                                    QStringLiteral("%1.CODPROG = A.CODPROG"), false) +
            QStringLiteral(
                "         WHERE A.TIPO_LANC = 'NV' AND B.LDO = 'S') S"
                "  LEFT JOIN (SELECT FIRST 1 1 AS EXISTE, R.LEI, R.DTLEI, R.DTPUBL, R.VEICPUBL FROM "
                "PPA_CADASTRO R"
                "              WHERE R.MODULO = 'LDO' ORDER BY R.PK_PPA_CADASTRO) L ON 1 = 1"
                "  LEFT JOIN (SELECT FIRST 1 R.ANOINI, R.ANOFIM FROM PPA_CADASTRO R"
                "              WHERE R.MODULO = 'PPA' ORDER BY R.PK_PPA_CADASTRO) P ON 1 = 1"
                " UNION ALL"
                " SELECT 3, 'LOA', R.LEI, EXTRACT(YEAR FROM R.DTLEI), NULL, NULL, 'O', R.DTPUBLICACAO,"
                "  R.LOCAL_PUBLICACAO,"
                "  (SELECT CAST(COALESCE(SUM(O.DOTAC), 0) AS NUMERIC(18,2)) FROM DESORC O), 0, 0, 0,"
                "  IIF(COALESCE(TRIM(R.LEI), '') = '', 1, 0)"
                "  FROM PARAMORC R%2"
                ") Q ORDER BY PARTE, LEI, ANOINI"))
        .arg(plano, loa);
}

// The guidelines law reports the plan year that is the fiscal year; from the plan's fourth year on,
// the fourth.
QString valorLdo(const SincConsulta &q, const QString &exercicio) {
    return SincFormato::valor(GeraPlanejamento::ValorLdo2022(q, exercicio));
}

QString valorPpa(const SincConsulta &q) {
    return SincFormato::valor(GeraPlanejamento::ValorPpa2022(q));
}

} // namespace

vesko::Currency GeraPlanejamento::ValorLdo2022(const SincConsulta &q, const QString &exercicio) {
    const int passo = exercicio.toInt() - q.texto(u"ANOINI").trimmed().toInt();
    const char16_t *const colunas[] = {u"VALOR1", u"VALOR2", u"VALOR3", u"VALOR4"};
    return q.valor(colunas[passo >= 0 && passo <= 2 ? passo : 3]);
}

vesko::Currency GeraPlanejamento::ValorPpa2022(const SincConsulta &q) {
    vesko::Currency total;
    for (const char16_t *c : {u"VALOR1", u"VALOR2", u"VALOR3", u"VALOR4"})
        total += q.valor(c);
    return total;
}

QString GeraPlanejamento::Selecao2022(bool ano2021) {
    return sql2022(ano2021);
}

SincSelection &GeraPlanejamento::Seleciona(SincWriterShell &shell) {
    if (ano() == 2022) {
        CdsAux().Abre(sql2022(false));
        return CdsAux();
    }
    SincParametros p;
    p.add(QStringLiteral("EXERCICIO"), shell.run().exercicio);
    const QString ent = p.condicaoEntidadesOuSem(shell.run(), QStringLiteral("O.EMPRESA"));
    CdsAux().Abre(sql(ano(), ent), p);
    return CdsAux();
}

void GeraPlanejamento::SelecaoVazia(SincWriterShell &shell) {
    SemDados(shell, ano() == 2022 ? 2 : 1, QStringLiteral("PLANEJAMENTO"),
             QStringLiteral("Certifique no módulo PPA, se foram informados a Lei e os "
                            "Programas/Ações !"));
}

void GeraPlanejamento::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString tipoLei = q.texto(u"TIPOLEI");
    const bool ppa = tipoLei == u"PPA";
    if (ano() >= 2023 && !q.nulo(u"SEMVALOR")) {
        const dadosdespesa::ValorFaltante f = dadosdespesa::ValorAusente(dadosdespesa::Movimento::Dotacao);
        shell.ValorAusente(1, QStringLiteral("PLANEJAMENTO"), QStringLiteral("Dotação ") + q.texto(u"SEMVALOR"),
                           f.descricao, f.SOLUCAO);
    }
    ElementosRegistro v;
    if (q.campo(u"SEMLEI").toInt64() == 1) {
        // No guidelines law registered at all, or a budget-law record without its law: the court
        // takes the record with the law's number, year and publication zero, as it knows the case.
        // A law registered without its year or its publication is named and refuses the file.
        v["ano_lei"] = QStringLiteral("0000");
        v["data_publicacao_lei"] = QStringLiteral("1899-12-30");
        v["numero_lei"] = QStringLiteral("000000");
    } else {
        v["ano_lei"] = SincFormato::codigo(q.texto(u"ANOLEI"), 4);
        v["data_publicacao_lei"] = SincFormato::data(q.data(u"DTPUBL"));
        v["numero_lei"] = SincFormato::codigo(q.texto(u"LEI"), 6);
    }
    v["tipo_lei"] = NormalizaTexto(tipoLei);
    v["tipo_redacao"] = SincFormato::codigo(q.texto(u"TIPOREDACAO"), 1);
    if (ano() == 2022)
        v["valor"] = ppa ? valorPpa(q) : tipoLei == u"LDO" ? valorLdo(q, shell.run().exercicio)
                                                            : SincFormato::valor(q.valor(u"VALOR1"));
    else if (tipoLei == u"LOA")
        v["valor"] = SincFormato::valor(q.valor(u"VALOR1"));
    v["veiculo_publicacao_lei"] = SincFormato::texto(q.texto(u"VEICPUBL"), 69);
    const QString exercicio = ano() == 2022 ? shell.run().exercicio : q.texto(u"EXERCICIO");
    v["vigencia_fim"] = SincFormato::codigo(ppa ? q.texto(u"ANOFIM") : exercicio, 4);
    v["vigencia_inicio"] = SincFormato::codigo(ppa ? q.texto(u"ANOINI") : exercicio, 4);
    GravaElementos(shell, QStringLiteral("planejamento"), ano() >= 2025 ? kOrdem2025 : kOrdem2023, v);
}
