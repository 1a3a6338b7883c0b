/*
 * Builds a join to the row with the smallest chave: the subquery reads the table again under the
 * alias plus _P, which replaces %1 in condicao before the whole is assembled.
 */
#include "record_files/generator/CadastroUnico.h"

namespace registros {

QString PrimeiraQue(const QString &tabela, const QString &alias, const QString &chave, const QString &condicao,
                    bool opcional) {
    const QString outro = alias + QStringLiteral("_P");
    return QStringLiteral(" %1JOIN %2 %3 ON %3.%4 = (SELECT MIN(%5.%4 + 0) FROM %2 %5 WHERE %6) ")
        .arg(opcional ? QStringLiteral("LEFT ") : QString(), tabela, alias, chave, outro, condicao.arg(outro));
}

} // namespace registros
