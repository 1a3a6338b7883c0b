#include "sinc/layouts/revenue/SaldosDoBalancete.h"

#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "platform/sys/TextCodec.h"
#include "sinc/writer/SincConsulta.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

// The statement's columns after the texts.
enum { kAi = SaldosDoBalancete::kTextos, kSaldo, kSemValor, kSemConta, kFaixa, kAbertura, kColunas };

// The engine's order of two texts of the journal's character set, given without the blanks at their
// right: byte by byte, a text before any longer one it starts. (Its groups take texts equal but for
// those blanks as one; its order compares what is left, not the shorter padded with blanks.)
int comparaTexto(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::min(a.size(), b.size());
    if (const int r = n ? std::memcmp(a.data(), b.data(), size_t(n)) : 0)
        return r;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

QByteArrayView semBrancosADireita(QByteArrayView b) {
    qsizetype n = b.size();
    while (n > 0 && b[n - 1] == ' ')
        --n;
    return b.first(n);
}

void soma(vesko::Currency &total, vesko::Currency parcela) {
    std::int64_t r;
    if (__builtin_add_overflow(total.raw(), parcela.raw(), &r))
        throw vesko::CurrencyOverflow(QStringLiteral("Estouro de valor monetário no saldo do balancete"));
    total = vesko::Currency::fromRaw(r);
}

void maior(std::optional<qint64> &atual, std::optional<qint64> outro) {
    if (outro && (!atual || *outro > *atual))
        atual = outro;
}

} // namespace

bool SaldosDoBalancete::antes(const Grupo &a, const Grupo &b) {
    for (int c = 0; c < kTextos; ++c) {
        if (a.nulos[c] != b.nulos[c])
            return a.nulos[c];
        if (!a.nulos[c])
            if (const int r = comparaTexto(a.chaves[c], b.chaves[c]))
                return r < 0;
    }
    if (a.ai.has_value() != b.ai.has_value())
        return !a.ai.has_value();
    return a.ai && *a.ai < *b.ai;
}

void SaldosDoBalancete::Abre(vesko::db::Attachment &db, const QString &sql, const SincParametros &parametros,
                             int primeiroMes, int meses) {
    m_grupos.clear();
    m_linhas.clear();
    m_at = 0;
    m_primeiroMes = primeiroMes;
    const size_t faixas = size_t(meses) + 1;
    vesko::db::Transaction tr(db, vesko::db::Transaction::Mode::ReadOnly);
    vesko::db::Statement st(tr, sql);
    for (const auto &[nome, valor] : parametros.valores())
        st.bind(nome, valor);
    st.execute();
    if (st.columnCount() != kColunas)
        throw vesko::Error(QStringLiteral("A leitura do balancete não tem as %1 colunas esperadas.").arg(kColunas));
    QHash<QByteArray, int> porChave;
    QByteArray chave;
    std::array<QByteArrayView, kTextos> bytes;
    std::array<QByteArray, kTextos> convertidos; // texts the layer does not hand over as bytes
    while (st.fetch()) {
        chave.clear();
        for (int c = 0; c < kTextos; ++c) {
            if (st.isNull(c)) {
                chave.append('\0');
                continue;
            }
            if (!st.bytesWin1252(c, bytes[size_t(c)])) {
                convertidos[size_t(c)] = vesko::text::toWin1252(st.value(c).toString());
                bytes[size_t(c)] = convertidos[size_t(c)];
            }
            const QByteArrayView k = semBrancosADireita(bytes[size_t(c)]);
            const qint32 n = qint32(k.size());
            chave.append('\1').append(reinterpret_cast<const char *>(&n), sizeof n).append(k);
        }
        std::optional<qint64> ai;
        if (!st.isNull(kAi)) {
            ai = st.value(kAi).toInt64();
            chave.append('\1').append(reinterpret_cast<const char *>(&*ai), sizeof(qint64));
        } else {
            chave.append('\0');
        }
        const qint64 faixa = st.value(kFaixa).toInt64();
        if (faixa < 0 || faixa > meses)
            throw vesko::Error(QStringLiteral("Lançamento fora dos meses do balancete (faixa %1).").arg(faixa));
        auto it = porChave.constFind(chave);
        if (it == porChave.constEnd()) {
            it = porChave.insert(chave, int(m_grupos.size()));
            Grupo g;
            for (int c = 0; c < kTextos; ++c) {
                g.nulos[c] = st.isNull(c);
                if (!g.nulos[c]) {
                    g.textos[c] = vesko::text::fromWin1252(bytes[size_t(c)]);
                    g.chaves[c] = semBrancosADireita(bytes[size_t(c)]).toByteArray();
                }
            }
            g.ai = ai;
            g.primeiraFaixa = int(faixa);
            g.somas.assign(2 * faixas, vesko::Currency());
            g.semValor.assign(faixas, std::nullopt);
            m_grupos.push_back(std::move(g));
        }
        Grupo &g = m_grupos[size_t(*it)];
        g.primeiraFaixa = std::min(g.primeiraFaixa, int(faixa));
        const bool abertura = st.value(kAbertura).toInt64() == 1;
        if (!st.isNull(kSaldo))
            soma(g.somas[2 * size_t(faixa) + (abertura ? 1 : 0)], st.value(kSaldo).toCurrency());
        if (!st.isNull(kSemValor))
            maior(g.semValor[size_t(faixa)], st.value(kSemValor).toInt64());
        if (g.semConta.isEmpty() && !st.isNull(kSemConta))
            g.semConta = st.value(kSemConta).toString();
    }
    tr.commit();
    monta(meses);
}

// The rows month by month, each month's combinations in the engine's order: those with a line up to
// the month's end, its balance before the month being the previous months' whole balance and the
// month's opening lines, its balance at the end the previous months' and the whole month's.
void SaldosDoBalancete::monta(int meses) {
    std::vector<int> ordem(m_grupos.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = int(i);
    std::sort(ordem.begin(), ordem.end(),
              [this](int a, int b) { return antes(m_grupos[size_t(a)], m_grupos[size_t(b)]); });
    struct Acumulado {
        vesko::Currency saldo; // the lines up to the end of the last month worked out
        std::optional<qint64> semValor;
    };
    std::vector<Acumulado> ate(m_grupos.size());
    for (size_t g = 0; g < m_grupos.size(); ++g) {
        soma(ate[g].saldo, m_grupos[g].somas[0]);
        soma(ate[g].saldo, m_grupos[g].somas[1]);
        ate[g].semValor = m_grupos[g].semValor[0];
    }
    m_linhas.reserve(m_grupos.size() * size_t(meses));
    for (int m = 1; m <= meses; ++m) {
        for (const int g : ordem) {
            const Grupo &grupo = m_grupos[size_t(g)];
            Acumulado &a = ate[size_t(g)];
            Linha l;
            l.grupo = g;
            l.mes = m - 1;
            l.inicial = a.saldo;
            soma(l.inicial, grupo.somas[2 * size_t(m) + 1]);
            soma(a.saldo, grupo.somas[2 * size_t(m)]);
            soma(a.saldo, grupo.somas[2 * size_t(m) + 1]);
            l.atual = a.saldo;
            maior(a.semValor, grupo.semValor[size_t(m)]);
            l.semValor = a.semValor;
            if (grupo.primeiraFaixa <= m)
                m_linhas.push_back(l);
        }
    }
}
