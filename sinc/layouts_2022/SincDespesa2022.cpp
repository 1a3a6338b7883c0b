/*
 * Sorts commitment, liquidation and payment rows into payroll or other files and derives the small
 * codes their records carry. One prefix list feeds both the test on a value in memory and the SQL
 * condition, so a change to it moves both together. The SQL helpers only return text, to be placed
 * in a statement that supplies the columns and the alias E they refer to.
 */
#include "sinc/writer/SincFilhos.h"
#include "sinc/layouts_2022/SincDespesa2022.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincConsulta.h"

namespace sincdespesa2022 {

// Built on the first call and shared from then on. The order has no weight, since one matching
// prefix is enough.
const QStringList &PrefixosFolha() {
    static const QStringList p = {QStringLiteral("31909204"), QStringLiteral("31909211"), QStringLiteral("319004"),
                                  QStringLiteral("319504"),   QStringLiteral("319511"),   QStringLiteral("319604"),
                                  QStringLiteral("319613"),   QStringLiteral("318004"),   QStringLiteral("31900401"),
                                  QStringLiteral("31900499"), QStringLiteral("319011"),   QStringLiteral("319001"),
                                  QStringLiteral("319003")};
    return p;
}

bool Folha(const QString &codTce) {
    for (const QString &p : PrefixosFolha())
        if (codTce.startsWith(p))
            return true;
    return false;
}

// The two forms are exact opposites: a code matching one prefix satisfies the OR and fails the
// AND, so each row lands in one class. The outer parentheses keep the OR terms together when the
// caller joins the text to other conditions with AND.
QString ClasseFolhaSql(const QString &codTce, bool folha) {
    // A commitment without nature code is no payroll: it goes to the other file, never to neither.
    const QString codigo = QStringLiteral("COALESCE(%1, '')").arg(codTce);
    QStringList partes;
    for (const QString &p : PrefixosFolha())
        partes << QStringLiteral("%1 %2 '%3%'").arg(codigo, folha ? QStringLiteral("LIKE") : QStringLiteral("NOT LIKE"), p);
    return QStringLiteral("(%1)").arg(partes.join(folha ? QStringLiteral(" OR ") : QStringLiteral(" AND ")));
}

QString CnpjUgSql() {
    return sincfilhos::CnpjPeloTipo(QStringLiteral("E"),
                                    QStringLiteral("(SELECT FIRST 1 X.CGC FROM CADCLI X ORDER BY X.PK_CADCLI)"));
}

// "31901103" gives "03"; the six digits "319011" leave nothing at position 6 and give "00".
QString SubElemento(const QString &codTce) {
    const QString s = SomenteNumeros(codTce).mid(6, 2);
    return s.isEmpty() ? QStringLiteral("00") : s;
}

// Needs a current row, because campo raises an error past the end. Only the sign counts, so a sum
// of exactly zero is "O".
QString TipoMovimento(const SincConsulta &q, QStringView campo) {
    return q.campo(campo).toCurrency() < vesko::Currency() ? QStringLiteral("X") : QStringLiteral("O");
}

} // namespace sincdespesa2022
