/*
 * Builds small Firebird databases with seeded, repeatable test rows on top of a year's fixture.
 * BancoHostil copies the year's base database, which is made on first demand and shared within the
 * process, then lets the shapes that apply to the year write through a Semeador. A Semeador draws
 * from its own random stream and reads the copy, but collects its statements as text; the
 * constructor joins these scripts and runs them at the end. Streams depend on seed, year and shape
 * name, and key ranges on a shape's place in the list, so leaving shapes out does not alter the
 * draws or keys of the rest.
 */
#include "support/hostil/BancoHostil.h"

#include "record_files/RecordFilesTestSupport.h"
#include "support/Caminhos.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"

#include <QCryptographicHash>
#include <QAtomicInteger>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QTemporaryDir>

#include <map>

namespace vesko::test::hostil {

namespace {

// splitmix64: a small generator whose stream is fixed by its seed on every machine and library.
std::uint64_t mistura(std::uint64_t &estado) {
    // The caller's state moves on by this sum alone, which wraps modulo 2^64 as unsigned
    // arithmetic does; the lines below scramble the copy in z.
    std::uint64_t z = (estado += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t estadoInicial(std::uint64_t semente, int ano, const QString &forma) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    // Hashes a text such as "7/2022/nome", where the slashes keep the three parts from running
    // together.
    h.addData(QByteArray::number(quint64(semente)) + '/' + QByteArray::number(ano) + '/' + forma.toUtf8());
    const QByteArray r = h.result();
    // Packs the first 8 bytes of the digest, highest first, so the machine's byte order plays no
    // part. The cast to an unsigned byte stops a negative char from filling the upper bits.
    std::uint64_t e = 0;
    for (int i = 0; i < 8; ++i)
        e = (e << 8) | std::uint8_t(r.at(i));
    return e;
}

QString leTexto(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw vesko::Error(QStringLiteral("Não foi possível ler %1").arg(caminho));
    // The added newline keeps the last line of one file from running into the first line of the
    // next when scripts are joined.
    return QString::fromUtf8(f.readAll()) + u'\n';
}

// 123456 gives "1234.56" and -5 gives "-0.05". The sign is put on separately because -5 / 100 is 0
// and would lose it.
QString centavos(qint64 c) {
    const QString sinal = c < 0 ? QStringLiteral("-") : QString();
    const qint64 a = c < 0 ? -c : c;
    return sinal + QString::number(a / 100) + u'.' + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Takes a point as the decimal mark: "-12.5" is read as 12 and, after padding, 50, so the answer
// is -1250. Digits past the second decimal are cut, not rounded.
qint64 emCentavos(const QString &texto) {
    const QString t = texto.trimmed();
    const bool negativo = t.startsWith(u'-');
    const QString a = negativo ? t.mid(1) : t;
    const int ponto = a.indexOf(u'.');
    const qint64 inteiro = (ponto < 0 ? a : a.left(ponto)).toLongLong();
    const qint64 frac = ponto < 0 ? 0 : (a.mid(ponto + 1) + QStringLiteral("00")).left(2).toLongLong();
    const qint64 c = inteiro * 100 + frac;
    return negativo ? -c : c;
}

// The fixture's databases, one per year, built once per process: every seed copies its year's.
struct Bases {
    QMutex trava;
    std::map<int, std::unique_ptr<TestDatabase>> porAno;
};

Bases &bases() {
    static Bases b;
    return b;
}

// Where the hostile databases go: memory when the machine offers it (hundreds of small databases
// per test, each copied, written and dropped), else the temporary folder.
QString pastaDosBancos() {
    // Being static, the folder lasts until the process ends and is then removed with what is left
    // in it.
    static QTemporaryDir pasta(QDir(QStringLiteral("/dev/shm")).exists()
                                   ? QStringLiteral("/dev/shm/vesko-hostil-XXXXXX")
                                   : QDir::tempPath() + QStringLiteral("/vesko-hostil-XXXXXX"));
    return pasta.path();
}

// The atomic counter gives parallel callers different names, and the random part of the folder's
// name keeps processes apart.
QString novoCaminho() {
    static QAtomicInteger<int> n;
    return pastaDosBancos() + QStringLiteral("/QUVA%1.FDB").arg(++n);
}

QString baseDoAno(int ano) {
    Bases &b = bases();
    // Held during the build as well, so a second thread asking for the same year waits for the
    // finished database instead of making another. A build that throws leaves no entry, and the
    // next call tries again.
    QMutexLocker lock(&b.trava);
    auto it = b.porAno.find(ano);
    if (it == b.porAno.end()) {
        TestDatabase::Options o;
        o.path = novoCaminho();
        o.seedSql = fixtureDoAno(ano);
        auto db = std::make_unique<TestDatabase>(o);
        // Detached before its file serves as the source of copies. The map keeps the object until
        // the process ends because later seeds ask for the same path.
        db->detach();
        it = b.porAno.emplace(ano, std::move(db)).first;
    }
    return it->second->path();
}

} // namespace

Semeador::Semeador(TestDatabase &banco, int ano, std::uint64_t semente, const QString &forma, qint64 primeiraChave)
    : m_banco(banco), m_ano(ano), m_semente(semente), m_estado(estadoInicial(semente, ano, forma)),
      m_chave(primeiraChave) {}

std::uint64_t Semeador::proximo() {
    return mistura(m_estado);
}

// Answers 0 to n - 1. For an n of 0 or less nothing is drawn and the stream stands still. A
// shape's values depend on the draws before them, so one more draw in the middle of a shape
// changes what follows in it.
int Semeador::sorteia(int n) {
    return n <= 0 ? 0 : int(proximo() % std::uint64_t(n));
}

QString Semeador::umDe(const QStringList &opcoes) {
    return opcoes.isEmpty() ? QString() : opcoes.at(sorteia(int(opcoes.size())));
}

// Keeps the order of the rows. If chance passes over all of them, one is drawn, so a non-empty
// input never gives an empty answer.
QList<QStringList> Semeador::alguns(const QList<QStringList> &linhas, int vezes) {
    QList<QStringList> out;
    for (const QStringList &l : linhas)
        if (umaEm(vezes))
            out << l;
    if (out.isEmpty() && !linhas.isEmpty())
        out << linhas.at(sorteia(int(linhas.size())));
    return out;
}

qint64 Semeador::chave() {
    // Counts up first: a shape that starts from 1100000 hands out 1100001 as its first key.
    return ++m_chave;
}

QString Semeador::valor() {
    if (umaEm(4))
        return QStringLiteral("999999999.99");
    // Draws 1 to 500000000 cents, that is 0.01 to 5000000.00, and so never zero.
    return centavos(1 + qint64(proximo() % 500000000ull));
}

// Splits an amount so that the parts add up to it exactly. For "10.00" in 3 parts, the first is 1
// to 333 cents, say 200; the second is at most 800 / 2 = 400, say 300; the last takes the 500
// left. The total must hold at least n cents for the last part to keep its sign.
QStringList Semeador::partes(const QString &total, int n) {
    const qint64 t = emCentavos(total);
    QStringList out;
    if (n <= 1) {
        out << centavos(t);
        return out;
    }
    qint64 resto = t;
    for (int i = 0; i < n - 1; ++i) {
        // Each part at least one cent of the sign of the total, the last takes what is left.
        const qint64 limite = (resto < 0 ? -resto : resto) / (n - i);
        qint64 p = limite <= 1 ? 1 : 1 + qint64(proximo() % std::uint64_t(limite));
        if (t < 0)
            p = -p;
        out << centavos(p);
        resto -= p;
    }
    out << centavos(resto);
    return out;
}

// A day past the end of the month falls back to its last day: day 31 of February 2022 gives DATE
// '2022-02-28'. The month must be 1 to 12.
QString Semeador::data(int mes, int dia) const {
    const QDate primeiro(m_ano, mes, 1);
    const QDate d(m_ano, mes, qMin(dia, primeiro.daysInMonth()));
    return QStringLiteral("DATE '%1'").arg(d.toString(Qt::ISODate));
}

QString Semeador::dataNoBimestre(int bimestre) {
    // Period 3 gives 2 * 3 - 1 = 5, so May or June. Drawing the month in a statement of its own
    // fixes the order of the two draws.
    const int mes = 2 * bimestre - 1 + sorteia(2);
    return data(mes, 1 + sorteia(31));
}

// Sees the database as it was copied: what sql() collects has not run yet, so a shape cannot read
// back its own rows or those of a shape before it. A NULL comes back as a null QString, which
// isEmpty() does not tell from an empty text.
QList<QStringList> Semeador::consulta(const QString &sql) {
    db::Transaction tr(m_banco.attachment(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.execute();
    QList<QStringList> out;
    while (st.fetch()) {
        QStringList colunas;
        for (int i = 0; i < st.columnCount(); ++i)
            colunas << (st.isNull(i) ? QString() : st.value(i).toString());
        out << colunas;
    }
    return out;
}

// Nothing runs here: the statement joins the script that the BancoHostil constructor runs later,
// with a semicolon added where it lacks one.
void Semeador::sql(const QString &instrucao) {
    m_script += instrucao.trimmed();
    if (!m_script.endsWith(u';'))
        m_script += u';';
    m_script += u'\n';
}

// Writes an INSERT from a SELECT on the same table, where an unchanged column copies itself by
// name. With columns A and B, key A = 5 and B changed to 0: "INSERT INTO T (A, B) SELECT 1100001,
// 0 FROM T WHERE A = 5". Changes are SQL expressions used as they are, so a text needs its own
// quotes. The key value should match one row, as the new key is a single number.
void Semeador::copiaLinha(const QString &tabela, const QString &chave, const QString &valorChave,
                          const QList<QPair<QString, QString>> &mudancas) {
    // A table's columns are those of its year's fixture: read once per process and year, not once per
    // copied row (the seeds copy thousands).
    static QMutex trava;
    static QHash<QString, QList<QStringList>> porTabela;
    const QString chaveTabela = QString::number(m_ano) + u'/' + tabela;
    QList<QStringList> colunas;
    {
        QMutexLocker lock(&trava);
        colunas = porTabela.value(chaveTabela);
    }
    if (colunas.isEmpty()) {
        // The lock is not held during the query: two threads may both read the columns, and then
        // store the same list. The table's name is compared as text, so it must be spelled as the
        // catalogue holds it.
        colunas = consulta(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE"
                                          " RDB$RELATION_NAME = '%1' ORDER BY RDB$FIELD_POSITION")
                               .arg(tabela));
        QMutexLocker lock(&trava);
        porTabela.insert(chaveTabela, colunas);
    }
    QStringList nomes, valores;
    for (const QStringList &c : colunas) {
        const QString nome = c.value(0);
        QString valor = nome;
        if (nome == chave)
            valor = QString::number(this->chave());
        // Comes after the key, so a change that names the key column wins over the new number; of
        // two changes to one column the last counts.
        for (const auto &m : mudancas)
            if (m.first == nome)
                valor = m.second;
        nomes << nome;
        valores << valor;
    }
    sql(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = %5")
            .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), chave, valorChave));
}

std::vector<const std::vector<Forma> *> todasAsTabelas() {
    // A new table goes last: the keys of the shapes before it stay as they were.
    return {&formasDespesa(), &formasRegistros(), &formasReceita(), &formasFichas(), &formasIN52(),
            &formasRestosConvenios(), &formasRegistrosVinculos(), &formas2122(), &formasDespesaExtra(),
            &formasRegistrosCodigos(), &formasExtra2122(), &formasSaldos2122(), &formasRegistrosEstornos(),
            &formasRegistrosUnidades(), &formasLacunas2125(), &formasDuplicados2124(),
            &formasPrevista(), &formasDuplicados2125b()};
}

std::vector<Forma> formas() {
    std::vector<Forma> out;
    for (const std::vector<Forma> *t : todasAsTabelas())
        out.insert(out.end(), t->begin(), t->end());
    return out;
}

QString fixtureDoAno(int ano) {
    const QString fixtures = vesko::test::testsDir("/sinc/fixtures/");
    if (ano <= 2020)
        return recordtest::movimentos(ano);
    if (ano == 2021)
        return leTexto(fixtures + QStringLiteral("sinc2021.sql")) +
               leTexto(vesko::test::sourceDir("/db/demo/accounting_2021/61_sinc_2021.sql"));
    if (ano == 2022) {
        QString s;
        for (const char *f : {"sinc2022_orcamento.sql", "sinc2022_despesa.sql", "sinc2022_receita.sql",
                              "sinc2022_fechamento.sql", "sinc2022_bimestre3.sql"})
            s += leTexto(fixtures + QLatin1String(f));
        return s;
    }
    // One template serves the years after 2022: for 2024, {ANO} becomes 2024 and {ANT} becomes
    // 2023.
    QString s = leTexto(fixtures + QStringLiteral("completo.sql"));
    s.replace(QStringLiteral("{ANO}"), QString::number(ano));
    s.replace(QStringLiteral("{ANT}"), QString::number(ano - 1));
    return s;
}

BancoHostil::BancoHostil(int ano, std::uint64_t semente, const QStringList &formasSo)
    : m_ano(ano), m_semente(semente) {
    TestDatabase::Options o;
    o.copyOf = baseDoAno(ano);
    o.path = novoCaminho();
    m_caminho = o.path;
    m_db = std::make_unique<TestDatabase>(o);
    qint64 primeiraChave = 1000000;
    for (const Forma &f : formas()) {
        // Moves on before the filter, so a shape gets the same keys whether it runs alone or with
        // the others. The first shape starts at 1100001 and the second at 1200001, which leaves
        // room for 100000 keys per shape.
        primeiraChave += 100000;
        const QString nome = QString::fromLatin1(f.nome);
        if (ano < f.anoDe || ano > f.anoAte || (!formasSo.isEmpty() && !formasSo.contains(nome)))
            continue;
        Semeador s(*m_db, ano, semente, nome, primeiraChave);
        f.linhas(s);
        // Listed as applied even when it wrote nothing, for instance because the fixture had no
        // row to build on.
        m_aplicadas << nome;
        if (s.script().isEmpty())
            continue;
        m_script += QStringLiteral("-- %1\n").arg(nome) + s.script();
    }
    // One script, one transaction: the shapes read the fixture's rows and their statements run in
    // the order of the table.
    try {
        m_db->run(m_script);
    } catch (const vesko::Error &e) {
        // The message carries the year, the seed and the whole script, so a failing case can be
        // built again from it.
        throw vesko::Error(QStringLiteral("Formas do ano %1, semente %2: %3\n%4")
                               .arg(ano)
                               .arg(quint64(semente))
                               .arg(e.message(), m_script));
    }
    m_db->detach();
}

BancoHostil::~BancoHostil() {
    // The database object goes first, so that it no longer uses the file when that is removed.
    m_db.reset();
    QFile::remove(m_caminho);
}

// Unlike emCentavos(), takes a comma as well and answers nothing for a blank text. "-0,05" loses
// its sign before the parsing, since "-0" would read as plain 0, and gives -5. Thousands marks
// must be gone already, because the first point ends the whole part.
std::optional<qint64> centavos(QString texto) {
    texto = texto.trimmed().replace(u',', u'.');
    if (texto.isEmpty())
        return std::nullopt;
    const bool negativo = texto.startsWith(u'-');
    if (negativo)
        texto.remove(0, 1);
    const qsizetype ponto = texto.indexOf(u'.');
    const QString inteiro = ponto < 0 ? texto : texto.left(ponto);
    const QString fracao = (ponto < 0 ? QString() : texto.mid(ponto + 1)).leftJustified(2, u'0').left(2);
    const qint64 v = inteiro.toLongLong() * 100 + fracao.toLongLong();
    return negativo ? -v : v;
}

} // namespace vesko::test::hostil
