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

QString SincParametros::condicaoEntidadesOuSem(const SincRun &run, const QString &coluna) {
    if (run.consolidado)
        return {};
    return QStringLiteral(" AND (%1 IS NULL OR %1 IN %2)").arg(coluna, entidades(run));
}

vesko::db::Attachment &SincConsulta::attachment() {
    return m_db ? *m_db : m_conexao->attachment();
}

namespace {

// Values to a block: some tens of kilobytes, which the allocator hands back to the next selection.
constexpr size_t kValoresPorBloco = 2048;

// The first place of an address in a table of mascara + 1 places.
size_t lugarDe(const QChar *endereco, size_t mascara) {
    const quint64 x = quint64(quintptr(endereco));
    return size_t((x * 0x9E3779B97F4A7C15ull) >> 40) & mascara;
}

} // namespace

void SincConsulta::Abre(const QString &sql, const SincParametros &parametros) {
    m_blocos.clear();
    m_colunas = 0;
    m_linhas = 0;
    m_indices.clear();
    m_nomes.clear();
    m_porEndereco.clear();
    m_lembrados = 0;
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
    return linha < m_linhas
               ? m_blocos[linha / m_linhasPorBloco].data() + (linha % m_linhasPorBloco) * m_colunas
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
    if (!m_porEndereco.empty()) {
        const size_t mascara = m_porEndereco.size() - 1;
        for (size_t i = lugarDe(nome.data(), mascara);; i = (i + 1) & mascara) {
            const Lembrado &l = m_porEndereco[i];
            if (!l.endereco)
                break;
            if (l.endereco == nome.data()) {
                if (QStringView(l.nome) == nome)
                    return l.indice;
                break;
            }
        }
    }
    auto it = m_indices.constFind(QString::fromRawData(nome.data(), nome.size()));
    if (it == m_indices.constEnd())
        it = m_indices.constFind(nome.toString().toUpper());
    if (it == m_indices.constEnd())
        throw vesko::Error(QStringLiteral("Campo \"%1\" não encontrado na seleção.").arg(nome));
    lembra(nome.data(), nome, *it);
    return *it;
}

void SincConsulta::lembra(const QChar *endereco, QStringView nome, int indice) const {
    if ((m_lembrados + 1) * 2 > m_porEndereco.size()) {
        std::vector<Lembrado> antigos = std::move(m_porEndereco);
        m_porEndereco.assign(std::max<size_t>(64, antigos.size() * 2), Lembrado{});
        m_lembrados = 0;
        for (Lembrado &l : antigos)
            if (l.endereco)
                lembra(l.endereco, l.nome, l.indice);
    }
    const size_t mascara = m_porEndereco.size() - 1;
    for (size_t i = lugarDe(endereco, mascara);; i = (i + 1) & mascara) {
        Lembrado &l = m_porEndereco[i];
        // A place asked again with another name answers for the last one, as it is asked now.
        if (!l.endereco || l.endereco == endereco) {
            if (!l.endereco)
                ++m_lembrados;
            l = {endereco, nome.toString(), indice};
            return;
        }
    }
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
