/*
 * Builds, as SQL text, the join and the condition that tie a register to the lowest surrogate key
 * of a code, so duplicates of the code add no rows.
 */
#include "reports_in09/common/PrimeiroCadastro.h"

#include <QStringList>

QString PrimeiroCadastro(const QString &tabela, const QString &alias, const QString &colunas, const QString &valores) {
    const QString interno = alias + QStringLiteral("_1");
    // Both lists split at every comma, so a value cannot itself contain one; pairing stops at the
    // shorter list.
    const QStringList c = colunas.split(u','), v = valores.split(u',');
    QStringList condicoes;
    for (qsizetype i = 0; i < c.size() && i < v.size(); ++i)
        condicoes << QStringLiteral("%1.%2 = %3").arg(interno, c[i].trimmed(), v[i].trimmed());
    return QStringLiteral("%1 %2 ON %2.PK_%1 = (SELECT MIN(%3.PK_%1) FROM %1 %3 WHERE %4)")
        .arg(tabela, alias, interno, condicoes.join(QStringLiteral(" AND ")));
}

QString PrimeiraLinha(const QString &tabela, const QString &alias, const QString &coluna) {
    return QStringLiteral("%2.PK_%1 = (SELECT MIN(%2_1.PK_%1) FROM %1 %2_1 WHERE %2_1.%3 = %2.%3)")
        .arg(tabela, alias, coluna);
}
