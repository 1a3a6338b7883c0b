#include "sinc/writer/SincConsulta.h"

#include "platform/data/TFDConnection.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "sinc/writer/SincRun.h"

#include <algorithm>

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
        bool ok = false;
        const qint64 numero = valores.at(i).trimmed().toLongLong(&ok);
        add(nome, ok ? vesko::db::Value(numero) : vesko::db::Value(valores.at(i)));
    }
    return QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

SincParametros &SincParametros::periodo(const SincRun &run) {
    add(QStringLiteral("INICIO"), run.periodo.inicio);
    add(QStringLiteral("FIM"), run.periodo.fim);
    return *this;
}

QString SincParametros::entidades(const SincRun &run) {
    QStringList codigos;
    for (const SincEntity &e : run.entidades)
        codigos << e.EMPRESA;
    return lista(QStringLiteral("E"), codigos);
}

QString SincParametros::condicaoEntidades(const SincRun &run, const QString &coluna, bool sempre) {
    if (run.consolidado && !sempre)
        return {};
    return QStringLiteral(" AND (%1 IN %2)").arg(coluna, entidades(run));
}

vesko::db::Attachment &SincConsulta::attachment() {
    return m_db ? *m_db : m_conexao->attachment();
}

namespace {

// Values to a block: some tens of kilobytes, which the allocator hands back to the next selection.
constexpr size_t kValoresPorBloco = 2048;

} // namespace

void SincConsulta::Abre(const QString &sql, const SincParametros &parametros) {
    m_blocos.clear();
    m_colunas = 0;
    m_linhas = 0;
    m_indices.clear();
    m_nomes.clear();
    m_porEndereco.clear();
    m_at = 0;
    m_linha = nullptr;
    vesko::db::Transaction tr(attachment(), vesko::db::Transaction::Mode::ReadOnly);
    vesko::db::Statement st(tr, sql);
    for (const auto &[nome, valor] : parametros.valores())
        st.bind(nome, valor);
    st.execute();
    const int n = st.columnCount();
    // The first of two columns of one name answers, as a dataset's field lookup does.
    m_nomes.resize(size_t(n));
    for (int i = n - 1; i >= 0; --i) {
        const auto &c = st.column(i);
        m_nomes[size_t(i)] = (c.alias.isEmpty() ? c.name : c.alias).toUpper();
        m_indices.insert(m_nomes[size_t(i)], i);
    }
    m_colunas = size_t(n);
    m_linhasPorBloco = std::max<size_t>(1, kValoresPorBloco / std::max<size_t>(1, m_colunas));
    while (st.fetch()) {
        if (m_linhas % m_linhasPorBloco == 0) {
            m_blocos.emplace_back();
            m_blocos.back().reserve(m_linhasPorBloco * m_colunas);
        }
        std::vector<vesko::db::Value> &bloco = m_blocos.back();
        for (int i = 0; i < n; ++i)
            bloco.emplace_back(st.value(i));
        ++m_linhas;
    }
    tr.commit();
    posiciona(0);
}

const vesko::db::Value *SincConsulta::linhaEm(size_t linha) const {
    return linha < m_linhas ? m_blocos[linha / m_linhasPorBloco].data() + (linha % m_linhasPorBloco) * m_colunas
                            : nullptr;
}

void SincConsulta::posiciona(size_t linha) {
    if (linha == 0) {
        m_lida.assign(m_colunas, false);
        m_lidas.clear();
    }
    m_at = linha;
    m_linha = linhaEm(m_at);
    antecipa();
}

// A writer reads some tens of columns of a record, in its own order, from rows fetched long before
// and no longer in the processor's caches: each read waited on memory twice, for the value and for
// its text. The columns it has read so far are asked for from memory two rows ahead (their values)
// and one row ahead (their texts, whose place the value read one row earlier gives), so that they
// are near by the time the record is written.
void SincConsulta::antecipa() const {
    if (const vesko::db::Value *adiante = linhaEm(m_at + 2))
        for (const int i : m_lidas)
            __builtin_prefetch(adiante + i);
    if (const vesko::db::Value *proxima = linhaEm(m_at + 1))
        for (const int i : m_lidas)
            if (const QString *texto = proxima[i].textIf())
                __builtin_prefetch(texto->constData());
}

int SincConsulta::indice(QStringView nome) const {
    // The writers name the columns with literals, so the same name comes back from the same place
    // for every record: that place answers after a comparison, without hashing the name again.
    // The place is checked against the name as it was asked there, compared exactly: a folding
    // comparison per column and record cost more than the hash it spares.
    const auto lembrado = m_porEndereco.constFind(nome.data());
    if (lembrado != m_porEndereco.constEnd() && QStringView(lembrado->nome) == nome)
        return lembrado->indice;
    auto it = m_indices.constFind(QString::fromRawData(nome.data(), nome.size()));
    if (it == m_indices.constEnd())
        it = m_indices.constFind(nome.toString().toUpper());
    if (it == m_indices.constEnd())
        throw vesko::Error(QStringLiteral("Campo \"%1\" não encontrado na seleção.").arg(nome));
    m_porEndereco.insert(nome.data(), {nome.toString(), *it});
    return *it;
}

const vesko::db::Value &SincConsulta::campo(QStringView nome) const {
    const int i = indice(nome);
    if (size_t(i) < m_lida.size() && !m_lida[size_t(i)]) {
        m_lida[size_t(i)] = true;
        m_lidas.push_back(i);
    }
    if (!m_linha)
        throw vesko::Error(QStringLiteral("Seleção sem registro corrente (campo \"%1\").").arg(nome));
    return m_linha[i];
}

vesko::Currency SincConsulta::valor(QStringView nome) const {
    const vesko::db::Value &v = campo(nome);
    return v.isNull() ? vesko::Currency() : v.toCurrency();
}

QDate SincConsulta::data(QStringView nome) const {
    const vesko::db::Value &v = campo(nome);
    return v.isNull() ? QDate() : v.toDate();
}

qint64 SincConsulta::inteiro(QStringView nome) const {
    const vesko::db::Value &v = campo(nome);
    return v.isNull() ? 0 : v.toInt64();
}
