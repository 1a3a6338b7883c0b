#include "record_files/generator/FilhosRegistro.h"

#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "record_files/generator/FontesRegistros.h"

#include <QDateTime>
#include <QSet>

namespace {

using vesko::db::ColumnInfo;
using vesko::db::Value;

// The block's own names: the step's key, the mark of a row without children, the block's inputs
// (the step's parameters) and the values the selection per row takes.
const QString kChave = QStringLiteral("FK_");
const QString kMarca = QStringLiteral("F_MARCA");
const QString kEntrada = QStringLiteral("FI_");
const QString kPorLinha = QStringLiteral("FP_");

// The order of two keys of a step that writes its rows by increasing key (whole numbers and dates;
// NULL first, as Firebird sorts it in an ascending ORDER BY).
int compara(const QList<Value> &a, const QList<Value> &b) {
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        const Value &x = a[i], &y = b[i];
        if (x.isNull() || y.isNull()) {
            if (x.isNull() != y.isNull())
                return x.isNull() ? -1 : 1;
            continue;
        }
        int c = 0;
        switch (x.type()) {
        case Value::Type::Int:
            c = x.toInt64() < y.toInt64() ? -1 : x.toInt64() > y.toInt64() ? 1 : 0;
            break;
        case Value::Type::Date:
            c = x.toDate() < y.toDate() ? -1 : x.toDate() > y.toDate() ? 1 : 0;
            break;
        case Value::Type::Timestamp:
            c = x.toDateTime() < y.toDateTime() ? -1 : x.toDateTime() > y.toDateTime() ? 1 : 0;
            break;
        default:
            throw vesko::Error(QStringLiteral("Chave de registros filhos sem ordem conhecida"));
        }
        if (c != 0)
            return c;
    }
    return 0;
}

// The type a block's variable takes to hold a column or a parameter as the statement describes it,
// so that its value comes out of the block as it comes out of the statement (a text in the
// connection's character set and its length, a number with its scale).
QString tipo(const ColumnInfo &c, const QHash<int, QString> &conjuntos) {
    const auto conjunto = [&] {
        const auto it = conjuntos.constFind(c.charsetId);
        if (it == conjuntos.constEnd())
            throw vesko::Error(QStringLiteral("Conjunto de caracteres %1 desconhecido").arg(c.charsetId));
        return QStringLiteral(" CHARACTER SET ") + *it;
    };
    switch (c.sqlType) {
    case 452: // SQL_TEXT
        return QStringLiteral("CHAR(%1)").arg(std::max(1, c.charLength())) + conjunto();
    case 448: // SQL_VARYING
        return QStringLiteral("VARCHAR(%1)").arg(std::max(1, c.charLength())) + conjunto();
    case 500: // SQL_SHORT
    case 496: // SQL_LONG
    case 580: { // SQL_INT64
        if (c.scale < 0) {
            const int precisao = c.sqlType == 500 ? 4 : c.sqlType == 496 ? 9 : 18;
            return QStringLiteral("%1(%2, %3)")
                .arg(c.subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
                .arg(precisao)
                .arg(-c.scale);
        }
        return c.sqlType == 500 ? QStringLiteral("SMALLINT") : c.sqlType == 496 ? QStringLiteral("INTEGER")
                                                                                 : QStringLiteral("BIGINT");
    }
    case 482: // SQL_FLOAT
        return QStringLiteral("FLOAT");
    case 480: // SQL_DOUBLE
        return QStringLiteral("DOUBLE PRECISION");
    case 570: // SQL_TYPE_DATE
        return QStringLiteral("DATE");
    case 560: // SQL_TYPE_TIME
        return QStringLiteral("TIME");
    case 510: // SQL_TIMESTAMP
        return QStringLiteral("TIMESTAMP");
    case 32764: // SQL_BOOLEAN
        return QStringLiteral("BOOLEAN");
    case 520: // SQL_BLOB
        return c.subType == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") + conjunto() : QStringLiteral("BLOB SUB_TYPE %1").arg(c.subType);
    case 32766: // SQL_NULL: a column that is always NULL
        return QStringLiteral("INTEGER");
    default:
        throw vesko::Error(QStringLiteral("Tipo %1 sem variável de bloco").arg(c.sqlType));
    }
}

// The text with each of its parameters ":NOME" named ":<prefixo>NOME", outside literals, quoted
// names and comments.
QString renomeiaParametros(const QString &sql, const QStringList &nomes, const QString &prefixo) {
    QSet<QString> conhecidos;
    for (const QString &n : nomes)
        conhecidos.insert(n.toUpper());
    QString r;
    r.reserve(sql.size() + 64);
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = sql.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? sql.size() : fim + 1;
            r += QStringView(sql).mid(i, ate - i);
            i = ate;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const qsizetype fim = sql.indexOf(u'\n', i);
            const qsizetype ate = fim < 0 ? sql.size() : fim;
            r += QStringView(sql).mid(i, ate - i);
            i = ate;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const qsizetype fim = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype ate = fim < 0 ? sql.size() : fim + 2;
            r += QStringView(sql).mid(i, ate - i);
            i = ate;
        } else if (c == u':') {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            const QString nome = sql.mid(i + 1, j - i - 1);
            if (conhecidos.contains(nome.toUpper()))
                r += u':' + prefixo + nome.toUpper();
            else
                r += QStringView(sql).mid(i, j - i);
            i = j;
        } else {
            r += c;
            ++i;
        }
    }
    return r;
}

QString entreAspas(const QString &nome) {
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString LeitoresFilhos::bloco(ConsultaRegistros &consultas, const QString &passo, const FilhosRegistro &f,
                              const QHash<int, QString> &conjuntos) {
    const vesko::db::Statement &p = consultas.descreve(passo);
    const vesko::db::Statement &l = consultas.descreve(f.sqlPorLinha);
    if (p.columnCount() != f.chave.size())
        throw vesko::Error(QStringLiteral("A seleção do passo não dá as colunas da chave: ") + f.chave.join(u", "));
    QStringList entradas, saidas, locais, chaves, colunas, ligacoes;
    for (int i = 0; i < p.parameterCount(); ++i) {
        const QString nome = p.parameterNames()[i].toUpper();
        entradas << kEntrada + nome + u' ' + tipo(p.parameterInfo(i), conjuntos) + QStringLiteral(" = :") + nome;
    }
    for (int i = 0; i < p.columnCount(); ++i) {
        saidas << kChave + QString::number(i + 1) + u' ' + tipo(p.column(i), conjuntos);
        chaves << u':' + kChave + QString::number(i + 1);
    }
    // The selection per row's columns keep their names (the records read them so); a name the
    // selection gives twice is read at its first column, so a later one takes a name of its own.
    QSet<QString> usados = {kMarca};
    for (int i = 0; i < p.columnCount(); ++i)
        usados.insert(kChave + QString::number(i + 1));
    for (int i = 0; i < l.columnCount(); ++i) {
        QString nome = l.column(i).alias.isEmpty() ? l.column(i).name : l.column(i).alias;
        if (nome.startsWith(kEntrada, Qt::CaseInsensitive) || nome.startsWith(kPorLinha, Qt::CaseInsensitive))
            throw vesko::Error(QStringLiteral("Coluna com o nome de uma variável do bloco: ") + nome);
        for (int n = 2; usados.contains(nome.toUpper()); ++n)
            nome = (l.column(i).alias.isEmpty() ? l.column(i).name : l.column(i).alias) + u'_' + QString::number(n);
        usados.insert(nome.toUpper());
        saidas << entreAspas(nome) + u' ' + tipo(l.column(i), conjuntos);
        colunas << u':' + entreAspas(nome);
    }
    saidas << kMarca + QStringLiteral(" INTEGER");
    for (int i = 0; i < l.parameterCount(); ++i) {
        const QString nome = l.parameterNames()[i].toUpper();
        locais << QStringLiteral("DECLARE ") + kPorLinha + nome + u' ' + tipo(l.parameterInfo(i), conjuntos) + u';';
        const auto it = std::find_if(f.ligacao.cbegin(), f.ligacao.cend(),
                                     [&](const auto &par) { return par.first.compare(nome, Qt::CaseInsensitive) == 0; });
        if (it == f.ligacao.cend())
            throw vesko::Error(QStringLiteral("Parâmetro da seleção por linha sem coluna da chave: ") + nome);
        const qsizetype k = f.chave.indexOf(it->second);
        if (k < 0)
            throw vesko::Error(QStringLiteral("Coluna da chave desconhecida: ") + it->second);
        ligacoes << kPorLinha + nome + QStringLiteral(" = ") + kChave + QString::number(k + 1) + u';';
    }
    return QStringLiteral("EXECUTE BLOCK ") + (entradas.isEmpty() ? QString() : u'(' + entradas.join(QStringLiteral(", ")) + u')') +
           QStringLiteral(" RETURNS (") + saidas.join(QStringLiteral(", ")) + QStringLiteral(") AS ") + locais.join(u' ') +
           QStringLiteral(" BEGIN FOR ") + renomeiaParametros(passo, p.parameterNames(), kEntrada) + QStringLiteral(" INTO ") +
           chaves.join(QStringLiteral(", ")) + QStringLiteral(" DO BEGIN ") + ligacoes.join(u' ') + u' ' + kMarca +
           QStringLiteral(" = NULL; FOR ") + renomeiaParametros(f.sqlPorLinha, l.parameterNames(), kPorLinha) +
           QStringLiteral(" INTO ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" DO BEGIN ") + kMarca +
           QStringLiteral(" = 1; SUSPEND; END ") +
           // A step asking by increasing key takes a key that is not there for one without children; one
           // asking in its own order needs every key there, to know where it stands.
           (f.crescente ? QString() : QStringLiteral("IF (") + kMarca + QStringLiteral(" IS NULL) THEN SUSPEND; ")) +
           QStringLiteral("END END");
}

// One FilhosRegistro during one step for one entity: the step's block statement, the block whose
// rows a record is reading and the keys whose blocks were read by their own selection.
class LeitoresFilhos::Leitor final : public LinhaRegistro::Bloco {
public:
    Leitor(const FilhosRegistro &f, int passo, LinhaRegistro &linhas)
        : m_f(f), m_passo(passo), m_linhas(&linhas), m_bloco(linhas, *this) {
        for (qsizetype i = 0; i < f.chave.size(); ++i)
            m_colunas << kChave + QString::number(i + 1);
        m_cabeca = m_linhas->proxima();
    }
    int passo() const { return m_passo; }

    // The block of `chave`, or null when this row must read its children by its own selection.
    LinhaRegistro *de(const QList<Value> &chave) {
        termina();
        if (m_f.crescente) {
            if (!m_ultima.isEmpty() && compara(chave, m_ultima) <= 0)
                return nullptr;
            m_ultima = chave;
            while (m_cabeca && compara(valores(), chave) < 0)
                pula();
            if (!m_cabeca || valores() != chave)
                return vazio();
            return serve();
        }
        while (m_cabeca && m_lidosPorLinha.removeOne(valores().mid(m_colunas.size() - chave.size())))
            pula();
        if (m_cabeca && valores().mid(m_colunas.size() - chave.size()) == chave)
            return serve();
        m_lidosPorLinha.append(chave);
        return nullptr;
    }

    bool proxima() override {
        switch (m_estado) {
        case Estado::Primeira:
            m_estado = Estado::Dentro;
            return true;
        case Estado::Dentro:
            m_cabeca = m_linhas->proxima();
            if (m_cabeca && valores() == m_identidade)
                return true;
            m_estado = Estado::Fora;
            return false;
        case Estado::Fora:
            return false;
        }
        return false;
    }

private:
    enum class Estado { Fora, Primeira, Dentro };

    QList<Value> valores() const {
        QList<Value> v;
        v.reserve(m_colunas.size());
        for (const QString &c : m_colunas)
            v.append(m_linhas->valor(c));
        return v;
    }
    // The rest of a block a record left unread.
    void termina() {
        while (m_estado != Estado::Fora)
            proxima();
    }
    // The block at the head, which no row asked for or whose row read it by its own selection.
    void pula() {
        m_identidade = valores();
        m_estado = Estado::Primeira;
        termina();
    }
    LinhaRegistro *serve() {
        m_identidade = valores();
        if (m_linhas->nulo(kMarca)) {
            pula();
            return vazio();
        }
        m_estado = Estado::Primeira;
        return &m_bloco;
    }
    LinhaRegistro *vazio() {
        m_estado = Estado::Fora;
        return &m_bloco;
    }

    const FilhosRegistro &m_f;
    int m_passo;
    LinhaRegistro *m_linhas;
    LinhaRegistro m_bloco;
    QStringList m_colunas;
    bool m_cabeca = false; // the block statement's current row is the first of a block not yet read
    Estado m_estado = Estado::Fora;
    QList<Value> m_identidade;
    QList<Value> m_ultima;
    QList<QList<Value>> m_lidosPorLinha;
};

LeitoresFilhos::LeitoresFilhos() = default;
LeitoresFilhos::~LeitoresFilhos() = default;

LinhaRegistro &LeitoresFilhos::de(ContextoRegistros &ctx, const FilhosRegistro &filhos,
                                  const QList<vesko::db::Value> &chave, const ParametrosRegistro &porLinha) {
    if (todosPorLinha)
        return ctx.consultas.abre(filhos.sqlPorLinha, porLinha);
    std::unique_ptr<Leitor> &leitor = m_leitores[&filhos];
    if (!leitor || leitor->passo() != ctx.passo) {
        leitor.reset();
        if (m_conjuntos.isEmpty()) {
            LinhaRegistro &c = ctx.consultas.abre(
                QStringLiteral("SELECT RDB$CHARACTER_SET_ID AS ID, TRIM(RDB$CHARACTER_SET_NAME) AS NOME FROM RDB$CHARACTER_SETS"));
            while (c.proxima())
                m_conjuntos.insert(int(c.inteiro(QStringLiteral("ID"))), c.texto(QStringLiteral("NOME")));
        }
        const QString passo = filhos.passo(ctx);
        QHash<QString, QString> &blocos = m_blocos[&filhos];
        auto it = blocos.find(passo);
        if (it == blocos.end())
            it = blocos.insert(passo, bloco(ctx.consultas, passo, filhos, m_conjuntos));
        LinhaRegistro &linhas = ctx.consultas.abre(*it, filhos.parametros(ctx));
        leitor = std::make_unique<Leitor>(filhos, ctx.passo, linhas);
    }
    if (LinhaRegistro *bloco = leitor->de(chave))
        return *bloco;
    ++m_porLinha;
    return ctx.consultas.abre(filhos.sqlPorLinha, porLinha);
}
