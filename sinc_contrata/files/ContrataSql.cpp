#include "sinc_contrata/files/ContrataSql.h"

namespace ContrataSql {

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
    return QStringLiteral("CAST(COALESCE(C.NATUREZATCE, CASE %1%2 END, '') AS VARCHAR(2))").arg(modalidade, casos);
}

QString id(const QString &tipo) {
    return QStringLiteral("CAST(%1 || CAST(COALESCE(CAST(C.NUMERO AS INTEGER), 0) AS VARCHAR(12))"
                          " || CAST(COALESCE(CAST(C.ANO AS INTEGER), 0) AS VARCHAR(12)) AS VARCHAR(40))")
        .arg(tipo);
}

QString antesDaBarra(const QString &coluna) {
    return QStringLiteral("CASE WHEN POSITION('/' IN %1) > 0 THEN SUBSTRING(%1 FROM 1 FOR POSITION('/' IN %1) - 1)"
                          " ELSE %1 END")
        .arg(coluna);
}

QString processo(const QString &coluna) {
    return txt(QStringLiteral("REPLACE(%1, '.', '')").arg(antesDaBarra(coluna)), 30);
}

QString finalidade() {
    return txt(QStringLiteral("CASE WHEN C.TIPOOBJETOTCE IS NOT NULL THEN CAST(C.TIPOOBJETOTCE AS INTEGER)"
                              " WHEN C.ALIENACAO_BENS = 'S' THEN 1 WHEN C.OBRA = 'S' THEN 10"
                              " WHEN C.REGISTROPRECO = 'S' THEN 15 WHEN C.LICIT STARTING WITH 'MAT / SERV' THEN 3"
                              " ELSE 0 END"),
               10);
}

QString txt(const QString &expr, int n) {
    return QStringLiteral("CAST(%1 AS VARCHAR(%2))").arg(expr).arg(n);
}

QString noPeriodo(const QString &coluna) {
    return QStringLiteral("CAST(%1 AS DATE) BETWEEN :INICIO AND :FIM").arg(coluna);
}

QString contratoDaSancao(const QString &t) {
    return QStringLiteral("(%1.PK_CONTRATOS = S.FK_CONTRATOS OR (S.FK_CONTRATOS IS NULL AND %1.CODIGO = S.CONTRATO "
                          "AND %1.EMPRESA = P.EMPRESA))")
        .arg(t);
}

} // namespace ContrataSql
