/*
 * Builds the pieces of SQL text from which the files' statements are put together; nothing here
 * touches the database. Arguments are spliced in as they are, so callers pass column names,
 * expressions and quoted literals, while the period stays in the parameters :INICIO and :FIM. Many
 * pieces rely on fixed aliases, such as C for CADLIC, and work just in statements that use them.
 * Conditions containing OR carry their own parentheses so that they can be joined with AND.
 */
#include "sinc_contrata/files/ContrataSql.h"

namespace ContrataSql {

// A typed NATUREZATCE wins over the modality. The result is '' and not NULL when neither gives a
// kind, which is what id() tests for.
QString tipo(Tabela tabela, const QString &modalidade) {
    QString casos;
    if (tabela != Tabela::Contratacao)
        casos += QStringLiteral(" WHEN 2 THEN 'CC' WHEN 3 THEN 'TP' WHEN 4 THEN 'CP' WHEN 6 THEN 'LL'"
                                " WHEN 7 THEN 'CO' WHEN 8 THEN 'PP' WHEN 9 THEN 'PE' WHEN 10 THEN 'PE'");
    if (tabela == Tabela::Contratacao || tabela == Tabela::Todas)
        casos += QStringLiteral(" WHEN 1 THEN 'DP' WHEN 11 THEN 'DP' WHEN 12 THEN 'DP'"
                                " WHEN 5 THEN 'IN' WHEN 15 THEN 'IN' WHEN 16 THEN 'IN'");
    if (tabela == Tabela::Ano2022)
        casos += QStringLiteral(" WHEN 1 THEN 'DP' WHEN 11 THEN 'DP' WHEN 12 THEN 'DP' WHEN 5 THEN 'IN'");
    return QStringLiteral("CAST(COALESCE(NULLIF(TRIM(C.NATUREZATCE), ''), CASE %1%2 END, '') AS VARCHAR(2))")
        .arg(modalidade, casos);
}

// Kind, number and year are joined without separator: 'PE', '0012' and 2024 give PE122024. A
// missing number or year makes it NULL, except where an outer join found no CADLIC row: there both
// count as 0, and 'DP' gives DP00.
QString id(const QString &tipo) {
    const QString numero = inteiro(QStringLiteral("C.NUMERO"));
    return QStringLiteral("CAST(CASE WHEN %1 = '' OR (C.PK_CADLIC IS NOT NULL AND (%2 IS NULL OR C.ANO IS NULL))"
                          " THEN NULL ELSE %1 || CAST(COALESCE(%2, 0) AS VARCHAR(20))"
                          " || CAST(COALESCE(C.ANO, 0) AS VARCHAR(12)) END AS VARCHAR(40))")
        .arg(tipo, numero);
}

// Eighteen digits fit a BIGINT, so the cast cannot overflow; '12/2024' gives NULL.
QString inteiro(const QString &coluna) {
    return QStringLiteral("CASE WHEN TRIM(%1) SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(%1) AS BIGINT) END").arg(coluna);
}

// The default is SQL text, so a literal needs its own quotes.
QString marca(const QString &coluna, const QString &padrao) {
    return QStringLiteral("COALESCE(NULLIF(TRIM(%1), ''), %2)").arg(coluna, padrao);
}

// Rows without an entity are kept in each run.
QString daExecucao(const QString &coluna, const QString &entidades) {
    return QStringLiteral("(%1 IN %2 OR %1 IS NULL)").arg(coluna, entidades);
}

// The lowest key wins where a code repeats, so the join cannot multiply rows; with no match the
// row stays, with NULLs. Tables must name their key PK_ plus the table name.
QString umaLinha(const QString &tabela, const QString &alias, const QString &coluna, const QString &codigo) {
    return QStringLiteral(" LEFT JOIN %1 %2 ON %2.PK_%1 = (SELECT MIN(X.PK_%1) FROM %1 X WHERE X.%3 = %4)")
        .arg(tabela, alias, coluna, codigo);
}

// Of rows 4 and 9 with equal codes, 4 is kept. IS NOT DISTINCT FROM makes two NULLs equal.
QString primeiraLinha(const QString &tabela, const QString &alias, const QStringList &codigos) {
    QString mesmos;
    for (const QString &c : codigos)
        mesmos += QStringLiteral(" AND X.%1 IS NOT DISTINCT FROM %2.%1").arg(c, alias);
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 X WHERE X.PK_%1 < %2.PK_%1%3)").arg(tabela, alias, mesmos);
}

// A process whose procurements belong to other entities alone is left out.
QString processoDe(const QString &numero, const QString &empresa) {
    return QStringLiteral(" LEFT JOIN CADLICITACAO L ON L.NLICITACAO = %1 AND (EXISTS (SELECT 1 FROM CADLIC X"
                          " WHERE X.NUMLIC = L.NUMLIC AND X.EMPRESA = %2) OR NOT EXISTS (SELECT 1 FROM CADLIC X"
                          " WHERE X.NUMLIC = L.NUMLIC))")
        .arg(numero, empresa);
}

QString antesDaBarra(const QString &coluna) {
    return QStringLiteral("CASE WHEN POSITION('/' IN %1) > 0 THEN SUBSTRING(%1 FROM 1 FOR POSITION('/' IN %1) - 1)"
                          " ELSE %1 END")
        .arg(coluna);
}

// '1.234/2024' gives 1234.
QString processo(const QString &coluna) {
    return txt(QStringLiteral("REPLACE(%1, '.', '')").arg(antesDaBarra(coluna)), 30);
}

// The first match decides: a row flagged both OBRA and REGISTROPRECO gives 10, not 15.
QString finalidade() {
    // A blank object type is not typed (the flags decide); one typed with anything but digits gives 0,
    // which the procedure files name.
    return txt(QStringLiteral("CASE WHEN TRIM(C.TIPOOBJETOTCE) <> '' THEN COALESCE(%1, 0)"
                              " WHEN C.ALIENACAO_BENS = 'S' THEN 1 WHEN C.OBRA = 'S' THEN 10"
                              " WHEN C.REGISTROPRECO = 'S' THEN 15 WHEN C.LICIT STARTING WITH 'MAT / SERV' THEN 3"
                              " ELSE 0 END")
                   .arg(inteiro(QStringLiteral("C.TIPOOBJETOTCE"))),
               10);
}

// The second arg() scans the inserted text too, so `expr` must not hold a percent sign followed by
// a digit; '%PREG%' passes unchanged.
QString txt(const QString &expr, int n) {
    return QStringLiteral("CAST(%1 AS VARCHAR(%2))").arg(expr).arg(n);
}

// The cast drops the time, so 14:30 on the last day still counts. A NULL date is left out.
QString noPeriodo(const QString &coluna) {
    return QStringLiteral("CAST(%1 AS DATE) BETWEEN :INICIO AND :FIM").arg(coluna);
}

// Needs S and P as aliases; the direct link comes before the search by code.
QString contratoDaSancao(const QString &t) {
    return QStringLiteral("%1.PK_CONTRATOS = COALESCE(S.FK_CONTRATOS, (SELECT MIN(X.PK_CONTRATOS) FROM CONTRATOS X"
                          " WHERE X.CODIGO = S.CONTRATO AND X.EMPRESA = P.EMPRESA))")
        .arg(t);
}

QString daAta(const QString &carona, const QString &propria) {
    return QStringLiteral("CASE WHEN TRIM(C.CONTROLE_ATA_ORGAO_CARONA) <> '' THEN %1 ELSE %2 END").arg(carona, propria);
}

QString orgaoDaAta() {
    return QStringLiteral("CASE WHEN %1 = 'S' OR C.CODIF_ORGAO_CARONA IS NOT NULL THEN F.INSMF ELSE E.CGC END")
        .arg(marca(QStringLiteral("C.CARONA")));
}

// The cut applies to whichever number was chosen: '45/2023' gives 45.
QString numeroDaAta() {
    return antesDaBarra(daAta(QStringLiteral("TRIM(C.CONTROLE_ATA_ORGAO_CARONA)"),
                              QStringLiteral("NULLIF(TRIM(C.CONTROLE_ATA_RP), '')")));
}

QString comAta() {
    return QStringLiteral("(TRIM(C.CONTROLE_ATA_ORGAO_CARONA) <> '' OR TRIM(C.CONTROLE_ATA_RP) <> ''"
                          " OR C.REGISTROPRECO = 'S' OR C.CARONA = 'S')");
}

QString pncpDaLicitacao(const QString &c) {
    return umaLinha(QStringLiteral("CADLIC_PNCP"), QStringLiteral("P"), QStringLiteral("FK_CADLIC"),
                    c + QStringLiteral(".PK_CADLIC"));
}

QString pncpDoContrato(const QString &t) {
    return umaLinha(QStringLiteral("CONTRATOS_PNCP"), QStringLiteral("P"), QStringLiteral("FK_CONTRATOS"),
                    t + QStringLiteral(".PK_CONTRATOS"));
}

// 0 means no portal row and NULL a portal row without sequence; numeroPncp depends on the
// difference.
QString sequenciaPncp(const QString &chave) {
    return txt(QStringLiteral("CASE WHEN P.%1 IS NULL THEN 0 ELSE P.SEQUENCIAL END").arg(chave), 50);
}

QString perfil(const QString &coluna) {
    return marca(coluna, QStringLiteral("'G'"));
}

QString referencia(const QString &chave) {
    return txt(chave, 40);
}

namespace {
// Shared by the filter and the flag below, so a row let in without a kind carries 'S'.
const QString kSemTipo = QStringLiteral("NULLIF(TRIM(P.CODPROC), '') IS NULL");
}

QString doTipo(const QString &filtro) {
    return QStringLiteral("(%1 OR %2)").arg(filtro, kSemTipo);
}

QString semTipo() {
    return QStringLiteral("CAST(CASE WHEN %1 THEN 'S' ELSE 'N' END AS VARCHAR(1))").arg(kSemTipo);
}

} // namespace ContrataSql
