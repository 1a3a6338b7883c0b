#include "record_files/generator/FilhosRegistro.h"

#include "platform/sys/Errors.h"
#include "record_files/generator/FontesRegistros.h"

#include <QDateTime>

namespace {

using vesko::db::Value;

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

} // namespace

// One FilhosRegistro during one step for one entity: the step's selection, the block whose rows a
// record is reading and the rows whose blocks were read by their own selection.
class LeitoresFilhos::Leitor final : public LinhaRegistro::Bloco {
public:
    Leitor(const FilhosRegistro &f, int passo, LinhaRegistro &linhas)
        : m_f(f), m_passo(passo), m_linhas(&linhas), m_bloco(linhas, *this) {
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
            while (m_cabeca && compara(valores(m_f.chave), chave) < 0)
                pula();
            if (!m_cabeca || valores(m_f.chave) != chave)
                return vazio();
            return ambiguo() ? nullptr : serve();
        }
        while (m_cabeca && m_lidosPorLinha.removeOne(valores(m_f.chave)))
            pula();
        if (m_cabeca && valores(m_f.chave) == chave) {
            if (!m_f.marca.isEmpty() && m_linhas->nulo(m_f.marca)) {
                pula();
                return vazio();
            }
            return ambiguo() ? nullptr : serve();
        }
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
            if (m_cabeca && valores(identidade()) == m_identidade)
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

    const QStringList &identidade() {
        if (m_identidadeColunas.isEmpty())
            m_identidadeColunas = m_f.ordem + m_f.chave;
        return m_identidadeColunas;
    }
    QList<Value> valores(const QStringList &colunas) const {
        QList<Value> v;
        v.reserve(colunas.size());
        for (const QString &c : colunas)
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
        m_identidade = valores(identidade());
        m_estado = Estado::Primeira;
        termina();
    }
    // The block at the head is one whose rows the selection per row would give in an order of its
    // own: it is passed over, and its row reads them so.
    bool ambiguo() {
        if (m_f.ambiguo.isEmpty() || m_linhas->nulo(m_f.ambiguo) || m_linhas->inteiro(m_f.ambiguo) <= 1)
            return false;
        pula();
        return true;
    }
    LinhaRegistro *serve() {
        m_identidade = valores(identidade());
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
    bool m_cabeca = false; // the selection's current row is the first of a block not yet read
    Estado m_estado = Estado::Fora;
    QStringList m_identidadeColunas;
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
        LinhaRegistro &linhas = ctx.consultas.abre(filhos.sql(ctx), filhos.parametros(ctx));
        leitor = std::make_unique<Leitor>(filhos, ctx.passo, linhas);
    }
    if (LinhaRegistro *bloco = leitor->de(chave))
        return *bloco;
    ++m_porLinha;
    return ctx.consultas.abre(filhos.sqlPorLinha, porLinha);
}
