#include "sinc/writer/SincConsulta.h"

#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"

void SincParametros::add(const QString &nome, const vesko::db::Value &valor) {
    m_valores.append({nome, valor});
}

QString SincParametros::lista(const QString &prefixo, const QStringList &valores) {
    if (valores.isEmpty())
        return QStringLiteral("(NULL)");
    QStringList marcas;
    for (int i = 0; i < valores.size(); ++i) {
        const QString nome = prefixo + QString::number(i);
        marcas << QLatin1Char(':') + nome;
        add(nome, valores.at(i));
    }
    return QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void SincConsulta::Abre(const QString &sql, const SincParametros &parametros) {
    m_rows.clear();
    m_nomes.clear();
    m_at = 0;
    vesko::db::Transaction tr(*m_db, vesko::db::Transaction::Mode::ReadOnly);
    vesko::db::Statement st(tr, sql);
    for (const auto &[nome, valor] : parametros.valores())
        st.bind(nome, valor);
    st.execute();
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i) {
        const auto &c = st.column(i);
        m_nomes << (c.alias.isEmpty() ? c.name : c.alias).toUpper();
    }
    while (st.fetch()) {
        std::vector<vesko::db::Value> row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            row.push_back(st.value(i));
        m_rows.push_back(std::move(row));
    }
    tr.commit();
}

const vesko::db::Value &SincConsulta::campo(QStringView nome) const {
    const int i = m_nomes.indexOf(nome.toString().toUpper());
    if (i < 0)
        throw vesko::Error(QStringLiteral("Campo \"%1\" não encontrado na seleção.").arg(nome));
    if (m_at >= m_rows.size())
        throw vesko::Error(QStringLiteral("Seleção sem registro corrente (campo \"%1\").").arg(nome));
    return m_rows[m_at][size_t(i)];
}
