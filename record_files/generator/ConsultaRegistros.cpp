/*
 * Runs selections inside one read-only transaction and reads their rows by column name. abre finds
 * or prepares the statement of a text, binds the values, executes it and answers the LinhaRegistro
 * tied to it, on which proxima must be called before each row is read. Both the statements and the
 * columns are looked up first by the address of the text, in a small table probed a few places
 * deep, and then by hash. The column positions are kept with the statement, so they outlast each
 * execution.
 */
#include "record_files/generator/ConsultaRegistros.h"

#include "platform/db/Attachment.h"
#include "platform/sys/Errors.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QTimeZone>


ParametrosRegistro &ParametrosRegistro::add(const QString &nome, const vesko::db::Value &valor) {
    m_valores.append({nome, valor});
    return *this;
}

// Besides giving the text, this adds the values to the parameters, so two lists in one selection
// need prefixes that do not produce the same names.
QString ParametrosRegistro::lista(const QString &prefixo, const QList<int> &codigos) {
    if (codigos.isEmpty())
        return QStringLiteral("(NULL)");
    QStringList marcas;
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        const QString nome = prefixo + QString::number(i);
        marcas << QLatin1Char(':') + nome;
        add(nome, codigos[i]);
    }
    return QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool LinhaRegistro::proxima() {
    // With a Bloco, the step to the next row belongs to it, though the columns are still read from
    // the shared statement.
    if (m_bloco)
        return m_bloco->proxima();
    return m_st && m_st->fetch();
}

int LinhaRegistro::indice(const QString &coluna) const {
    const auto endereco = reinterpret_cast<quintptr>(coluna.constData());
    // The shift leaves the top eight bits of the product, a number from 0 to 255, which fits the
    // 256 places of the table.
    size_t posicao = size_t((quint64(endereco) * 0x9E3779B97F4A7C15ull) >> 56) % kEnderecos;
    if (!m_enderecos)
        m_enderecos = std::make_unique<Endereco[]>(kEnderecos);
    for (int tentativa = 0; tentativa < kSondagens; ++tentativa) {
        Endereco &e = m_enderecos[posicao];
        if (e.indice < 0) {
            // Looked up before the entry is filled, so a column that is not found throws and
            // leaves the place free.
            const int i = indicePorNome(coluna);
            e.nome = coluna;
            e.indice = i;
            return i;
        }
        // Comparing address and length is enough, since the entry's own copy keeps that text alive
        // and its address taken.
        if (e.nome.constData() == coluna.constData() && e.nome.size() == coluna.size())
            return e.indice;
        posicao = (posicao + 1) % kEnderecos;
    }
    // A name built at run time (a new address on each call) would fill the table: past the
    // places it may take, a name is found by its hash.
    return indicePorNome(coluna);
}

int LinhaRegistro::indicePorNome(const QString &coluna) const {
    auto it = m_indices.constFind(coluna);
    if (it != m_indices.constEnd())
        return *it;
    const int i = m_st->columnIndex(coluna);
    if (i < 0)
        throw vesko::Error(QStringLiteral("Coluna %1 não encontrada na seleção").arg(coluna));
    m_indices.insert(coluna, i);
    return i;
}

bool LinhaRegistro::nulo(const QString &coluna) const {
    return m_st->isNull(indice(coluna));
}

vesko::db::Value LinhaRegistro::valor(const QString &coluna) const {
    return m_st->value(indice(coluna));
}

QString LinhaRegistro::texto(const QString &coluna) const {
    return m_st->trimmedText(indice(coluna));
}

void LinhaRegistro::acrescentaTexto(const QString &coluna, QString &destino) const {
    m_st->appendTrimmedText(indice(coluna), destino);
}

vesko::Currency LinhaRegistro::moeda(const QString &coluna) const {
    return valor(coluna).toCurrency();
}

qint64 LinhaRegistro::inteiro(const QString &coluna) const {
    return valor(coluna).toInt64();
}

QDate LinhaRegistro::data(const QString &coluna) const {
    return valor(coluna).toDate();
}

QDateTime LinhaRegistro::dataHora(const QString &coluna) const {
    const vesko::db::Value v = valor(coluna);
    // A plain date becomes midnight in UTC.
    if (v.type() == vesko::db::Value::Type::Date)
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    return v.toDateTime();
}

// The row reader points at the statement beside it, so the pair is held by pointer and stays where
// it is when the hash grows.
struct ConsultaRegistros::Preparada {
    vesko::db::Statement st;
    LinhaRegistro linha;
};

ConsultaRegistros::ConsultaRegistros(vesko::db::Attachment &db)
    : m_tr(std::make_unique<vesko::db::Transaction>(db, vesko::db::Transaction::Mode::ReadOnly)) {}

ConsultaRegistros::~ConsultaRegistros() {
    // The address table holds bare pointers into the prepared statements, so it goes first; the
    // statements then go before the transaction they were prepared in.
    m_enderecos.reset();
    m_preparadas.clear();
}

ConsultaRegistros::Preparada &ConsultaRegistros::preparada(const QString &sql) {
    const auto endereco = reinterpret_cast<quintptr>(sql.constData());
    size_t posicao = size_t((quint64(endereco) * 0x9E3779B97F4A7C15ull) >> 56) % kEnderecos;
    if (!m_enderecos)
        m_enderecos = std::make_unique<Endereco[]>(kEnderecos);
    Endereco *livre = nullptr;
    for (int tentativa = 0; tentativa < kSondagens; ++tentativa) {
        Endereco &e = m_enderecos[posicao];
        if (!e.preparada) {
            // Entries are never removed, so a free place ends the search: the text is not further
            // on.
            livre = &e;
            break;
        }
        if (e.sql.constData() == sql.constData() && e.sql.size() == sql.size())
            return *e.preparada;
        posicao = (posicao + 1) % kEnderecos;
    }
    // Two equal texts at different addresses meet here and share one statement, so opening one
    // ends the reading of the other.
    auto it = m_preparadas.find(sql);
    if (it == m_preparadas.end()) {
        auto p = std::shared_ptr<Preparada>(new Preparada{vesko::db::Statement(*m_tr, sql), {}});
        p->linha.m_st = &p->st;
        it = m_preparadas.insert(sql, p);
    }
    // Past the places a text may take (texts made afresh fill them), a text is found by its hash.
    if (livre) {
        // The copy shares the caller's characters, which keeps the address just looked up from
        // being reused for another text.
        livre->sql = sql;
        livre->preparada = it->get();
    }
    return **it;
}

const vesko::db::Statement &ConsultaRegistros::descreve(const QString &sql) {
    return preparada(sql).st;
}

LinhaRegistro &ConsultaRegistros::abre(const QString &sql, const ParametrosRegistro &parametros) {
    Preparada &p = preparada(sql);
    // The statement is reused, so values from its previous opening must go first; otherwise a
    // parameter left out of this call could keep its old value.
    p.st.clearBindings();
    for (const auto &[nome, valor] : parametros.valores())
        p.st.bind(nome, valor);
    p.st.execute();
    return p.linha;
}
