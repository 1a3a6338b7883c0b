#include "sinc/layouts/revenue/SaldosDoBalancete.h"

#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "platform/sys/TextCodec.h"
#include "sinc/writer/SincConsulta.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The statement's columns.
enum { kBalco, kUg, kData, kIe, kDebito, kCredito, kFontes0 };
constexpr int kAnoDoc = kFontes0 + int(SaldosDoBalancete::kFontes), kColunas = kAnoDoc + 1;
// The columns the attributes read, which tell a set of alike lines.
constexpr int kChave[] = {kUg,         kAnoDoc,     kBalco,      kFontes0,    kFontes0 + 1, kFontes0 + 2,
                          kFontes0 + 3, kFontes0 + 4, kFontes0 + 5, kFontes0 + 6, kFontes0 + 7, kFontes0 + 8};
static_assert(std::size(kChave) == 3 + size_t(SaldosDoBalancete::kFontes));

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

// A hash of a line's key (FNV-1a eight bytes at a time), its bits then spread over all of them (the
// 64-bit finaliser of MurmurHash3): the multiplications carry a word's high bytes only into the
// high bits, and the table's slot is read from the low ones, so that lines of nearby accounts would
// crowd the same run of slots.
inline size_t mistura(std::string_view b) {
    constexpr quint64 primo = 0x100000001b3ull;
    quint64 x = 0xcbf29ce484222325ull ^ quint64(b.size());
    size_t i = 0;
    for (; i + 8 <= b.size(); i += 8) {
        quint64 w;
        std::memcpy(&w, b.data() + i, 8);
        x = (x ^ w) * primo;
    }
    for (; i < b.size(); ++i)
        x = (x ^ uchar(b[i])) * primo;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return size_t(x);
}

// A combination's attributes one after the other in a key of its own bytes: a number's eight bytes
// after a byte telling NULL, a text's length (-1: NULL) and its bytes.
inline void poeNumero(std::string &chave, std::optional<qint64> numero) {
    chave.push_back(numero ? '\1' : '\0');
    if (numero)
        chave.append(reinterpret_cast<const char *>(&*numero), sizeof(qint64));
}

inline void poeTexto(std::string &chave, std::optional<QByteArrayView> texto) {
    const qint32 n = texto ? qint32(texto->size()) : -1;
    chave.append(reinterpret_cast<const char *>(&n), sizeof n);
    if (texto)
        chave.append(texto->data(), size_t(texto->size()));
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

int SaldosDoBalancete::grupoDe(const Combinacao &c, size_t faixas) {
    std::string &chave = m_chave;
    chave.clear();
    for (int t = 0; t < kTextos; ++t)
        poeTexto(chave, c.textos[size_t(t)] ? std::optional<QByteArrayView>(semBrancosADireita(*c.textos[size_t(t)]))
                                             : std::nullopt);
    poeNumero(chave, c.ai);
    const auto it = m_porChave.find(chave);
    if (it != m_porChave.end())
        return it->second;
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
    g.falta = c.falta;
    g.somas.somas.assign(2 * faixas, vesko::Currency());
    g.somas.semValor.assign(faixas, std::nullopt);
    g.somas.primeiraFaixa = int(faixas);
    m_grupos.push_back(std::move(g));
    m_porChave.emplace(chave, int(m_grupos.size() - 1));
    return int(m_grupos.size() - 1);
}

void SaldosDoBalancete::Abre(vesko::db::Attachment &db, const QString &sql, const QString &sqlSemValor,
                             const SincParametros &parametros,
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
    // The sets of alike lines, each its key's bytes in one buffer of all keys, its sums in one array
    // of all sets' slots (lines not opening, then opening lines, per slot) and its combinations in
    // one array of all: a set costs no memory of its own, and a line the one place of its set's sums
    // (some ten thousand sets, about as many at every size of the journal).
    struct Conjunto {
        size_t inicio = 0, tamanho = 0; // its key in `chaves`
        size_t grupos = 0;              // its first combination in `gruposDos`; the next set's ends them
        int primeiraFaixa = 0;
    };
    std::vector<Conjunto> conjuntos;
    std::string chaves;
    std::vector<vesko::Currency> somas;
    std::vector<std::optional<qint64>> semValores;
    std::vector<std::pair<int, int>> gruposDos; // combination and sign
    // The sets by their key's hash: open addressing, never more than half full, each place holding
    // the hash too, so that a line costs its columns' bytes copied into one buffer, their hash and
    // one comparison with its set's key.
    struct Lugar {
        size_t hash = 0;
        int conjunto = -1;
    };
    std::vector<Lugar> lugares(1024);
    {
        // One snapshot for both reads: the lines without amount read again are the ones summed.
        vesko::db::Transaction tr(db, vesko::db::Transaction::Mode::ReadOnly, vesko::db::Transaction::LockWait::Wait,
                                  false);
        tr.setIsolation(vesko::db::Transaction::Isolation::Snapshot);
        tr.start();
        std::array<QByteArray, kFontes + 1> convertidos; // texts the layer does not hand over as bytes
        std::vector<Combinacao> combinacoes;
        Linha l;
        std::string chave;
        // The current row's set of alike lines (made when it is the first of its set) and its slot:
        // the line's key is its columns' bytes as the row holds them, and only the first line of a
        // set is decoded for its attributes.
        const auto conjunto = [&](const vesko::db::Statement &st, int &faixa) -> int {
            chave.clear();
            st.appendKey(kChave, std::size(kChave), chave);
            const qint64 dia = st.value(kData).toDate().toJulianDay();
            faixa = 0;
            while (faixa < meses && dia >= inicios[size_t(faixa)])
                ++faixa;
            const size_t h = mistura(chave);
            const size_t mascara = lugares.size() - 1;
            size_t i = h & mascara;
            for (; lugares[i].conjunto >= 0; i = (i + 1) & mascara) {
                const Conjunto &c = conjuntos[size_t(lugares[i].conjunto)];
                if (lugares[i].hash == h && std::string_view(chaves).substr(c.inicio, c.tamanho) == chave)
                    return lugares[i].conjunto;
            }
            const auto bytes = [&](int coluna, int lugar) -> std::optional<QByteArrayView> {
                QByteArrayView b;
                if (st.bytesWin1252(coluna, b))
                    return b;
                if (st.isNull(coluna))
                    return std::nullopt;
                convertidos[size_t(lugar)] = vesko::text::toWin1252(st.value(coluna).toString());
                return QByteArrayView(convertidos[size_t(lugar)]);
            };
            l.balco = bytes(kBalco, kFontes).value_or(QByteArrayView());
            l.ug = st.value(kUg).toInt64();
            for (int f = 0; f < kFontes; ++f)
                l.fontes[size_t(f)] = bytes(kFontes0 + f, f);
            l.anoDoc = st.isNull(kAnoDoc) ? std::nullopt : std::optional<qint64>(st.value(kAnoDoc).toInt64());
            Conjunto novo;
            novo.inicio = chaves.size();
            novo.tamanho = chave.size();
            novo.grupos = gruposDos.size();
            novo.primeiraFaixa = int(faixas);
            chaves += chave;
            combinacoes.clear();
            atributos(l, combinacoes);
            for (const Combinacao &c : combinacoes)
                gruposDos.emplace_back(grupoDe(c, faixas), c.sinal);
            conjuntos.push_back(novo);
            somas.resize(somas.size() + 2 * faixas);
            semValores.resize(semValores.size() + faixas);
            const int indice = int(conjuntos.size() - 1);
            lugares[i] = {h, indice};
            if (conjuntos.size() * 2 > lugares.size()) {
                std::vector<Lugar> maior(lugares.size() * 2);
                for (const Lugar &lugar : lugares)
                    if (lugar.conjunto >= 0) {
                        size_t j = lugar.hash & (maior.size() - 1);
                        while (maior[j].conjunto >= 0)
                            j = (j + 1) & (maior.size() - 1);
                        maior[j] = lugar;
                    }
                lugares.swap(maior);
            }
            return indice;
        };
        const auto abre = [&](vesko::db::Statement &st, int colunas) {
            for (const auto &[nome, valor] : parametros.valores())
                st.bind(nome, valor);
            st.execute();
            if (st.columnCount() != colunas)
                throw vesko::Error(
                    QStringLiteral("A leitura do balancete não tem as %1 colunas esperadas.").arg(colunas));
        };
        QSet<QByteArray> contasSemValor; // the accounts of the lines lacking a side or their kind
        {
            vesko::db::Statement st(tr, sql);
            abre(st, kColunas);
            while (st.fetch()) {
                int faixa = 0;
                const size_t c = size_t(conjunto(st, faixa));
                int &primeira = conjuntos[c].primeiraFaixa;
                primeira = std::min(primeira, faixa);
                const bool abertura = !st.isNull(kIe) && st.value(kIe).toInt64() == 1;
                const bool semDebito = st.isNull(kDebito), semCredito = st.isNull(kCredito);
                vesko::Currency &slot = somas[(c * faixas + size_t(faixa)) * 2 + (abertura ? 1 : 0)];
                if (!semDebito)
                    soma(slot, st.value(kDebito).toCurrency());
                if (!semCredito)
                    soma(slot, -st.value(kCredito).toCurrency());
                // A line lacking a side or its kind would state the balance wrong in silence: its
                // sides read as stored (a NULL side adds nothing), the line named.
                if (semDebito || semCredito || st.isNull(kIe)) {
                    QByteArrayView balco;
                    contasSemValor.insert(st.bytesWin1252(kBalco, balco) ? balco.toByteArray()
                                                                         : vesko::text::toWin1252(st.value(kBalco).toString()));
                }
            }
        }
        // The keys of the lines lacking a side or their kind, read again only where there are any: the key of every
        // line cost the read a sixth more, for lines a journal seldom holds.
        // Account by account, through the journal's index of accounts: a whole second read of the
        // lines cost as much as the first, for the few lines of the few accounts that hold them.
        if (!contasSemValor.isEmpty()) {
            vesko::db::Statement st(tr, sqlSemValor);
            for (const QByteArray &conta : std::as_const(contasSemValor)) {
                st.bind(QStringLiteral("CONTA"), vesko::text::fromWin1252(conta));
                abre(st, kColunas + 1);
                while (st.fetch()) {
                    int faixa = 0;
                    const size_t c = size_t(conjunto(st, faixa));
                    maior(semValores[c * faixas + size_t(faixa)], st.value(kColunas).toInt64());
                }
            }
        }
        tr.commit();
    }
    // Each set of alike lines into its combinations, with the sign of their balance.
    for (size_t c = 0; c < conjuntos.size(); ++c) {
        const size_t fim = c + 1 < conjuntos.size() ? conjuntos[c + 1].grupos : gruposDos.size();
        for (size_t k = conjuntos[c].grupos; k < fim; ++k) {
            const auto [g, sinal] = gruposDos[k];
            Somas &destino = m_grupos[size_t(g)].somas;
            destino.primeiraFaixa = std::min(destino.primeiraFaixa, conjuntos[c].primeiraFaixa);
            for (size_t k2 = 0; k2 < 2 * faixas; ++k2) {
                const vesko::Currency v = somas[c * 2 * faixas + k2];
                soma(destino.somas[k2], sinal < 0 ? vesko::Currency() - v : v);
            }
            for (size_t f = 0; f < faixas; ++f)
                maior(destino.semValor[f], semValores[c * faixas + f]);
        }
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
