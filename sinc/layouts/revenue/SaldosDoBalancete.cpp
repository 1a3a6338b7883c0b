#include "sinc/layouts/revenue/SaldosDoBalancete.h"

#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "platform/sys/TextCodec.h"
#include "sinc/writer/SincConsulta.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

// The statement's columns.
enum { kBalco, kUg, kData, kIe, kDebito, kCredito, kChave, kFontes0 };
constexpr int kAnoDoc = kFontes0 + SaldosDoBalancete::kFontes, kColunas = kAnoDoc + 1;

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

// A hash of a column's bytes, mixed into `h` (FNV-1a eight bytes at a time): a line's some twelve
// short columns hashed for every line of the year.
inline size_t mistura(size_t h, QByteArrayView b) {
    constexpr quint64 primo = 0x100000001b3ull;
    quint64 x = h ^ quint64(b.size());
    qsizetype i = 0;
    for (; i + 8 <= b.size(); i += 8) {
        quint64 w;
        std::memcpy(&w, b.data() + i, 8);
        x = (x ^ w) * primo;
    }
    for (; i < b.size(); ++i)
        x = (x ^ uchar(b[i])) * primo;
    return size_t(x ^ (x >> 29));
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

void chaveTexto(QByteArray &chave, std::optional<QByteArrayView> texto) {
    if (!texto) {
        chave.append('\0');
        return;
    }
    const qint32 n = qint32(texto->size());
    chave.append('\1').append(reinterpret_cast<const char *>(&n), sizeof n).append(*texto);
}

void chaveNumero(QByteArray &chave, std::optional<qint64> numero) {
    if (!numero) {
        chave.append('\0');
        return;
    }
    chave.append('\1').append(reinterpret_cast<const char *>(&*numero), sizeof(qint64));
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

int SaldosDoBalancete::grupoDe(const Combinacao &c, size_t faixas) {
    QByteArray chave;
    for (int t = 0; t < kTextos; ++t)
        chaveTexto(chave, c.textos[size_t(t)] ? std::optional<QByteArrayView>(semBrancosADireita(*c.textos[size_t(t)]))
                                               : std::nullopt);
    chaveNumero(chave, c.ai);
    const auto it = m_porChave.constFind(chave);
    if (it != m_porChave.constEnd())
        return *it;
    Grupo g;
    for (int t = 0; t < kTextos; ++t) {
        g.nulos[size_t(t)] = !c.textos[size_t(t)];
        if (c.textos[size_t(t)]) {
            g.textos[size_t(t)] = vesko::text::fromWin1252(*c.textos[size_t(t)]);
            g.chaves[size_t(t)] = semBrancosADireita(*c.textos[size_t(t)]).toByteArray();
        }
    }
    g.ai = c.ai;
    g.semConta = c.semConta;
    g.somas.somas.assign(2 * faixas, vesko::Currency());
    g.somas.semValor.assign(faixas, std::nullopt);
    g.somas.primeiraFaixa = int(faixas);
    m_grupos.push_back(std::move(g));
    m_porChave.insert(chave, int(m_grupos.size() - 1));
    return int(m_grupos.size() - 1);
}

SaldosDoBalancete::Iguais::Iguais(const Linha &l, size_t faixas) : ug(l.ug), anoDoc(l.anoDoc) {
    balco = l.balco.toByteArray();
    for (int f = 0; f < kFontes; ++f)
        if (l.fontes[size_t(f)])
            fontes[size_t(f)] = l.fontes[size_t(f)]->toByteArray();
    somas.somas.assign(2 * faixas, vesko::Currency());
    somas.semValor.assign(faixas, std::nullopt);
    somas.primeiraFaixa = int(faixas);
}

namespace {

// Two short texts byte for byte, without a call per comparison (a line's some twelve columns are
// compared with its set's for every line).
inline bool mesmosBytes(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    const char *x = a.data(), *y = b.data();
    qsizetype n = a.size();
    for (; n >= 8; n -= 8, x += 8, y += 8) {
        quint64 u, v;
        std::memcpy(&u, x, 8);
        std::memcpy(&v, y, 8);
        if (u != v)
            return false;
    }
    for (; n > 0; --n)
        if (*x++ != *y++)
            return false;
    return true;
}

} // namespace

bool SaldosDoBalancete::Iguais::mesmas(const Linha &l, size_t h) const {
    if (hash != h || ug != l.ug || anoDoc != l.anoDoc || !mesmosBytes(balco, l.balco))
        return false;
    for (int f = 0; f < kFontes; ++f) {
        const auto &a = fontes[size_t(f)];
        const auto &b = l.fontes[size_t(f)];
        if (a.has_value() != b.has_value() || (a && !mesmosBytes(*a, *b)))
            return false;
    }
    return true;
}

void SaldosDoBalancete::Abre(vesko::db::Attachment &db, const QString &sql, const SincParametros &parametros,
                             int ano, int primeiroMes, int meses, const Atributos &atributos) {
    m_grupos.clear();
    m_linhas.clear();
    m_porChave.clear();
    m_at = 0;
    m_primeiroMes = primeiroMes;
    const size_t faixas = size_t(meses) + 1;
    // A line's slot: 0 before the first month's first day, k from the k-th month's first day on.
    std::vector<qint64> inicios;
    for (int m = 0; m < meses; ++m)
        inicios.push_back(QDate(ano, primeiroMes + m, 1).toJulianDay());
    std::vector<Iguais> iguais;
    // The sets of alike lines by their columns' hash: open addressing, never more than half full, so
    // that a line costs a hash of its columns' bytes and a comparison with its set's, without a key
    // of its own (a large year has some hundreds of thousands of lines and a few thousand sets).
    std::vector<int> lugares(1024, -1);
    {
        vesko::db::Transaction tr(db, vesko::db::Transaction::Mode::ReadOnly);
        vesko::db::Statement st(tr, sql);
        for (const auto &[nome, valor] : parametros.valores())
            st.bind(nome, valor);
        st.execute();
        if (st.columnCount() != kColunas)
            throw vesko::Error(QStringLiteral("A leitura do balancete não tem as %1 colunas esperadas.").arg(kColunas));
        std::array<QByteArray, kFontes + 1> convertidos; // texts the layer does not hand over as bytes
        const auto bytes = [&](int coluna, int lugar) -> std::optional<QByteArrayView> {
            if (st.isNull(coluna))
                return std::nullopt;
            QByteArrayView b;
            if (!st.bytesWin1252(coluna, b)) {
                convertidos[size_t(lugar)] = vesko::text::toWin1252(st.value(coluna).toString());
                b = convertidos[size_t(lugar)];
            }
            return b;
        };
        std::vector<Combinacao> combinacoes;
        Linha l;
        while (st.fetch()) {
            l.balco = bytes(kBalco, kFontes).value_or(QByteArrayView());
            l.ug = st.value(kUg).toInt64();
            size_t h = mistura(size_t(l.ug) * 0x9E3779B97F4A7C15ull, l.balco);
            for (int f = 0; f < kFontes; ++f) {
                l.fontes[size_t(f)] = bytes(kFontes0 + f, f);
                const auto &v = l.fontes[size_t(f)];
                h = v ? mistura(h + 1, *v) : h * 31 + 7;
            }
            l.anoDoc = st.isNull(kAnoDoc) ? std::nullopt : std::optional<qint64>(st.value(kAnoDoc).toInt64());
            h = l.anoDoc ? mistura(h + 3, QByteArrayView(reinterpret_cast<const char *>(&*l.anoDoc), 8)) : h * 31 + 5;
            const size_t mascara = lugares.size() - 1;
            size_t i = h & mascara;
            while (lugares[i] >= 0 && !iguais[size_t(lugares[i])].mesmas(l, h))
                i = (i + 1) & mascara;
            if (lugares[i] < 0) {
                Iguais novo(l, faixas);
                combinacoes.clear();
                atributos(l, combinacoes);
                for (const Combinacao &c : combinacoes)
                    novo.grupos.emplace_back(grupoDe(c, faixas), c.sinal);
                novo.hash = h;
                iguais.push_back(std::move(novo));
                lugares[i] = int(iguais.size() - 1);
                if (iguais.size() * 2 > lugares.size()) {
                    lugares.assign(lugares.size() * 2, -1);
                    for (size_t k = 0; k < iguais.size(); ++k) {
                        size_t j = iguais[k].hash & (lugares.size() - 1);
                        while (lugares[j] >= 0)
                            j = (j + 1) & (lugares.size() - 1);
                        lugares[j] = int(k);
                    }
                    i = h & (lugares.size() - 1);
                    while (lugares[i] != int(iguais.size() - 1))
                        i = (i + 1) & (lugares.size() - 1);
                }
            }
            Somas &s = iguais[size_t(lugares[i])].somas;
            const qint64 dia = st.value(kData).toDate().toJulianDay();
            int faixa = 0;
            while (faixa < meses && dia >= inicios[size_t(faixa)])
                ++faixa;
            s.primeiraFaixa = std::min(s.primeiraFaixa, faixa);
            const bool abertura = !st.isNull(kIe) && st.value(kIe).toInt64() == 1;
            const bool semDebito = st.isNull(kDebito), semCredito = st.isNull(kCredito);
            vesko::Currency &slot = s.somas[2 * size_t(faixa) + (abertura ? 1 : 0)];
            if (!semDebito)
                soma(slot, st.value(kDebito).toCurrency());
            if (!semCredito)
                soma(slot, -st.value(kCredito).toCurrency());
            if (semDebito && semCredito)
                maior(s.semValor[size_t(faixa)], st.value(kChave).toInt64());
        }
        tr.commit();
    }
    // Each set of alike lines into its combinations, with the sign of their balance.
    for (const Iguais &i : iguais)
        for (const auto &[g, sinal] : i.grupos) {
            Somas &destino = m_grupos[size_t(g)].somas;
            destino.primeiraFaixa = std::min(destino.primeiraFaixa, i.somas.primeiraFaixa);
            for (size_t k = 0; k < i.somas.somas.size(); ++k)
                soma(destino.somas[k], sinal < 0 ? vesko::Currency() - i.somas.somas[k] : i.somas.somas[k]);
            for (size_t f = 0; f < faixas; ++f)
                maior(destino.semValor[f], i.somas.semValor[f]);
        }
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
        const Somas &s = m_grupos[g].somas;
        soma(ate[g].saldo, s.somas[0]);
        soma(ate[g].saldo, s.somas[1]);
        ate[g].semValor = s.semValor[0];
    }
    m_linhas.reserve(m_grupos.size() * size_t(meses));
    for (int m = 1; m <= meses; ++m) {
        for (const int g : ordem) {
            const Somas &s = m_grupos[size_t(g)].somas;
            Acumulado &a = ate[size_t(g)];
            Registro r;
            r.grupo = g;
            r.mes = m - 1;
            r.inicial = a.saldo;
            soma(r.inicial, s.somas[2 * size_t(m) + 1]);
            soma(a.saldo, s.somas[2 * size_t(m)]);
            soma(a.saldo, s.somas[2 * size_t(m) + 1]);
            r.atual = a.saldo;
            maior(a.semValor, s.semValor[size_t(m)]);
            r.semValor = a.semValor;
            if (s.primeiraFaixa <= m)
                m_linhas.push_back(r);
        }
    }
}
