/*
 * Builds the optional equality filters of a report's statement and the date condition of its
 * period, then binds their values. A condition is recorded as it is added, so the clause text and
 * the binding walk the same list and use the same parameter names.
 */
#include "reports_in09/common/FiltroRelatorio.h"

#include "platform/data/TFDQuery.h"

FiltroRelatorio::FiltroRelatorio(QString prefixo) : m_prefixo(std::move(prefixo)) {}

void FiltroRelatorio::Entidade(const QString &coluna, const QString &valor) {
    if (valor.isEmpty())
        return;
    bool numero = false;
    valor.toLongLong(&numero);
    // Numbered from the conditions already held, so a skipped filter leaves no gap: with no entity
    // given, the first text filter becomes :F1.
    m_condicoes.push_back({coluna, m_prefixo + QString::number(m_condicoes.size() + 1), valor, numero});
}

void FiltroRelatorio::Texto(const QString &coluna, const QString &valor) {
    if (valor.trimmed().isEmpty())
        return;
    m_condicoes.push_back({coluna, m_prefixo + QString::number(m_condicoes.size() + 1), valor, false});
}

QString FiltroRelatorio::juntas() const {
    QStringList partes;
    for (const Condicao &c : m_condicoes)
        partes << c.coluna + QStringLiteral(" = :") + c.parametro;
    return partes.join(QStringLiteral(" AND "));
}

QString FiltroRelatorio::Where() const {
    return vazio() ? QString() : QStringLiteral(" WHERE ") + juntas() + QLatin1Char(' ');
}

QString FiltroRelatorio::E() const {
    return vazio() ? QString() : QStringLiteral(" AND ") + juntas() + QLatin1Char(' ');
}

void FiltroRelatorio::Vincula(vesko::data::TFDQuery &query) const {
    for (const Condicao &c : m_condicoes) {
        if (c.numero)
            query.ParamByName(c.parametro)->setAsLargeInt(c.valor.toLongLong());
        else
            query.ParamByName(c.parametro)->setAsString(c.valor);
    }
}

QString CondicaoPeriodo(const QString &coluna, const QString &inicio, const QString &fim) {
    return QStringLiteral("%1 >= :%2 AND %1 < :%3").arg(coluna, inicio, fim);
}

void VinculaPeriodo(vesko::data::TFDQuery &query, QDate primeiro, QDate ultimo, const QString &inicio,
                    const QString &fim) {
    query.ParamByName(inicio)->setAsDate(primeiro);
    // For a period ending on 31/01 this binds 01/02, which the "<" of CondicaoPeriodo leaves out.
    query.ParamByName(fim)->setAsDate(ultimo.addDays(1));
}
