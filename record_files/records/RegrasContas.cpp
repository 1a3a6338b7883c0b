/*
 * Turns raw columns of bank accounts, withholdings and sources of funds into the codes that the
 * court's records carry. One half works on values already read, the other builds SQL text that a
 * caller places in its own query under the alias it passes. Nothing is kept between calls except
 * constant tables, so the functions need no order of calls. An incomplete source is recognised
 * both in SQL and in C++, and the two tests have to agree on what counts as blank.
 */
#include "record_files/records/RegrasContas.h"

#include <QStringList>

#include <QHash>

namespace regrascontas {

int ClasseConta(const QString &balcoQuva, const QString &balcoTce) {
    // The family is tested before the court account: a ledger account outside 3114 is 1 even with
    // 111115002 beside it.
    if (!balcoQuva.startsWith(QLatin1String("3114")))
        return 1;
    if (balcoTce == QLatin1String("111115002"))
        return 2;
    if (balcoTce == QLatin1String("111115004"))
        return 3;
    return 7;
}

int MovimentoConta(const QString &balcoQuva) {
    return balcoQuva.startsWith(QLatin1String("3114")) ? 9 : 2;
}

TipoConta TipoContaPorOpcao(bool chkTipoContaDet, const QString &balcoQuva, const QString &balcoTce,
                            const QString &tipoDigitado, const QString &movimentoDigitado) {
    if (!chkTipoContaDet)
        return {tipoDigitado, movimentoDigitado};
    return {QString::number(ClasseConta(balcoQuva, balcoTce)), QString::number(MovimentoConta(balcoQuva))};
}

int TipoRetencao(int ano, const QString &balcoTce) {
    // 218810102 is 1 in this table and 9 in the next, where 1 belongs to 218820101, so the two
    // cannot be merged.
    static const QHash<QString, int> ate2018 = {
        {QStringLiteral("218810108"), 5},  {QStringLiteral("218810104"), 6},  {QStringLiteral("218810102"), 1},
        {QStringLiteral("218810401"), 9},  {QStringLiteral("218810403"), 12}, {QStringLiteral("218810302"), 11},
        {QStringLiteral("218810115"), 11}, {QStringLiteral("218810113"), 12}, {QStringLiteral("218810499"), 13},
        {QStringLiteral("218810199"), 13},
    };
    static const QHash<QString, int> desde2019 = {
        {QStringLiteral("218810102"), 9},  {QStringLiteral("218810104"), 6},  {QStringLiteral("218810108"), 5},
        {QStringLiteral("218810110"), 10}, {QStringLiteral("218810113"), 12}, {QStringLiteral("218810115"), 11},
        {QStringLiteral("218820101"), 1},
    };
    return (ano == 2018 ? ate2018 : desde2019).value(balcoTce, 13);
}

int TipoExtra(const QString &balcoTce, bool rprocNulo) {
    static const QHash<QString, int> tipos = {
        {QStringLiteral("218810108"), 5},  {QStringLiteral("218810104"), 6},  {QStringLiteral("218810102"), 9},
        {QStringLiteral("218810110"), 10}, {QStringLiteral("218810115"), 11}, {QStringLiteral("218810113"), 12},
    };
    return rprocNulo ? tipos.value(balcoTce, 13) : 13;
}

} // namespace regrascontas

namespace regrascontas {
// One value, the first marked unit registered, where an installation has marked more than one: a
// join to the marked units would repeat a record once per unit. A mark left blank marks nothing.
QString SqlTesouro() {
    // A NULL COD_TESOURO fails the comparison too, and with no marked unit the sub-select gives
    // NULL.
    return QStringLiteral("(SELECT FIRST 1 TT.CODAUDESP FROM TABUNIDADE TT WHERE TRIM(TT.COD_TESOURO) <> '' "
                          "ORDER BY TT.PK_TABUNIDADE)");
}

namespace {
// SqlFonteRecursos takes these by index, so their order is the order of the joined code.
const char *const kPartesFonte[] = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"};
QString parte(const QString &alias, const char *coluna) {
    return QStringLiteral("NULLIF(TRIM(%1.%2), '')").arg(alias, QLatin1String(coluna));
}
} // namespace

QString SqlFonteRecursos(const QString &alias) {
    // Use 1, a blank group, code 5 and detail 12 give "1.0.05.000012".
    return QStringLiteral("COALESCE(%1, '0') || '.' || COALESCE(%2, '0') || '.' || LPAD(COALESCE(%3, '0'), 2, '0') || "
                          "'.' || LPAD(COALESCE(%4, '0'), 6, '0')")
        .arg(parte(alias, kPartesFonte[0]), parte(alias, kPartesFonte[1]), parte(alias, kPartesFonte[2]),
             parte(alias, kPartesFonte[3]));
}

QString SqlNaturezaReceita(const QString &alias) {
    return QStringLiteral("REPLACE(NULLIF(TRIM(%1.COD_TCE), ''), '.', '')").arg(alias);
}

QString SqlFonteIncompleta(const QString &alias) {
    QStringList faltam, dadas;
    for (const char *c : kPartesFonte) {
        faltam << parte(alias, c) + QStringLiteral(" IS NULL");
        dadas << parte(alias, c) + QStringLiteral(" IS NOT NULL");
    }
    // With only FONCODIGO filled both sides hold and the result is 1; with all four or none filled
    // one side fails.
    return QStringLiteral("IIF((%1) AND (%2), 1, NULL)")
        .arg(faltam.join(QStringLiteral(" OR ")), dadas.join(QStringLiteral(" OR ")));
}

// Each part raises one of the two flags, so "1" beside "" is incomplete, while an empty list
// raises neither and is not.
bool FonteIncompleta(const QStringList &partes) {
    bool falta = false, dada = false;
    for (const QString &p : partes)
        (p.trimmed().isEmpty() ? falta : dada) = true;
    return falta && dada;
}
} // namespace regrascontas
