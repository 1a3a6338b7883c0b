// The relations of a run, their application on copies of the fixture and their judgement.
#include "support/relacoes/Relacoes.h"

#include "support/relacoes/Digitadas.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "support/ModelosDeTeste.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace vesko::test::relacoes {

// The scope's numeric value indexes the array, so the words must stay in the order of Alcance's
// values. Year 2024, bimester 3 and value 1 give "2024 b3 entidade". julgaAmostra puts this text
// in the key that ranks the sample, so a change of format also draws other relations.
QString Modo::nome() const {
    const char *alcances[] = {"grupo", "entidade", "consolidado"};
    return QStringLiteral("%1 b%2 %3").arg(ano).arg(bimestre).arg(QLatin1String(alcances[int(alcance)]));
}

// The first element of that name wins. An element that is absent and one that is present but empty
// both come back as an empty string, which is why diferencas looks for presence on its own.
QString Registro::valor(const QString &elemento) const {
    for (const auto &e : elementos)
        if (e.first == elemento)
            return e.second;
    return {};
}

// Pieces are added only when filled, so one text serves a whole run's failure, a file's and a
// single element's. The before and after values appear together as soon as one of them is filled:
// a value that vanished still shows as depois "".
QString Falha::texto() const {
    QString s = relacao;
    if (!coluna.isEmpty())
        s += QStringLiteral(" [%1]").arg(coluna);
    if (!arquivo.isEmpty())
        s += QStringLiteral(" %1").arg(arquivo);
    if (!registro.isEmpty())
        s += QStringLiteral(" registro %1").arg(registro);
    if (!elemento.isEmpty())
        s += QStringLiteral(" <%1>").arg(elemento);
    // Both values go in by a single call, so a "%2" inside the first value is not taken for a
    // place to fill.
    if (!antes.isEmpty() || !depois.isEmpty())
        s += QStringLiteral(": antes \"%1\", depois \"%2\"").arg(antes, depois);
    if (!motivo.isEmpty())
        s += QStringLiteral(" — %1").arg(motivo);
    return s;
}

// A run makes many database copies, and /dev/shm is kept in memory on Linux. Where it is missing
// or not writable, the system's temporary folder serves.
QString pastaDeTrabalho() {
    if (QDir(QStringLiteral("/dev/shm")).exists() && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return QStringLiteral("/dev/shm");
    return QDir::tempPath();
}

// An empty name means that the table's rows do not belong to an entity; geraRelacoes then leaves
// the table out of the entity copies.
QString Familia::colunaDaEntidade(const QString &tabela) const {
    // The installation record names the installation's entity; a copy of it would be a second
    // installation, not an entity's row.
    if (tabela == u"CADCLI")
        return {};
    return QStringLiteral("EMPRESA");
}

// By default a new problem does not by itself excuse a changed file that was still written; a
// family overrides this for files whose warnings name what was left out.
bool Familia::avisoExplica(const QString &) const {
    return false;
}

// By default nothing has to be run after the rows are copied to keep the new entity outside the
// run. geraRelacoes appends whatever text comes back to the "fora" script.
QString Familia::tiraDaExecucao(const Modo &, int) const {
    return {};
}

// An empty folder means that the family has no typed tables, and both the constructor and copia
// then skip their work on files. copia deletes the XML files of the folder named here, so it must
// be one that belongs to the run.
QString Familia::pastaDigitadas() const {
    return {};
}

const QStringList &cadastros() {
    // The suite's registers that movements and other registers read by a code (functions, units,
    // organs, powers, creditors, fichas, accounts of the charts, natures and categories, programmes,
    // projects and actions, officers and authorisers, agreements, banks): a merge of two databases or
    // a row typed twice leaves a code on two rows, and the court's files read it once.
    static const QStringList lista = {
        QStringLiteral("TABFUNCAOSUBFUNCAO"), QStringLiteral("TABUNIDADE"),      QStringLiteral("TABORGAO"),
        QStringLiteral("TABPODER"),           QStringLiteral("DESFOR"),          QStringLiteral("DESFOR_BANCO"),
        QStringLiteral("DESDIS"),             QStringLiteral("RECDIS"),          QStringLiteral("EXTRA"),
        QStringLiteral("DESCON"),             QStringLiteral("DESCON_DETALHE"),  QStringLiteral("CONPLA"),
        QStringLiteral("CONPLA_TCE"),         QStringLiteral("CONPLA_TCE_MATRIZ"), QStringLiteral("CONPLA_QUVA"),
        QStringLiteral("TABCATEC"),           QStringLiteral("TABCATEC_SUB"),    QStringLiteral("TABELEMENTO"),
        QStringLiteral("RECTAB"),             QStringLiteral("PPA_PROGRAMA"),    QStringLiteral("PPA_ACOES"),
        QStringLiteral("PPA_CADASTRO"),       QStringLiteral("PPATABPROGRAMAS"), QStringLiteral("TABPROGRAMA"),
        QStringLiteral("TABPROJATIV"),        QStringLiteral("TABACAO"),         QStringLiteral("PPA_CADUNIMEDIDA"),
        QStringLiteral("TABUNIDADE_LIQUIDANTE"), QStringLiteral("TABUNIDADE_ATESTADOR"),
        QStringLiteral("VESKO_ORDENADOR"),    QStringLiteral("TABAUTORIZADOR"),  QStringLiteral("ORDENPER"),
        QStringLiteral("CADCONV"),            QStringLiteral("BANCOS"),          QStringLiteral("CONTRATOS")};
    return lista;
}

namespace {

// Columns a relation never changes: a table's primary key (its rows' identity, which the suite
// never leaves empty) and the database number DB, which the suite fills for every row of an
// installation and the program reads only to keep installations apart.
bool colunaDeControle(const Tabela &t, const Coluna &c) {
    // The test takes both the table's single key name and the column's own mark, so a column
    // marked as primary key is kept out even when the table's key name is empty.
    return c.nome == t.chave || c.chavePrimaria || c.nome == u"DB";
}

bool texto(const Coluna &c) {
    return c.tipo == Coluna::Tipo::Texto || c.tipo == Coluna::Tipo::TextoFixo;
}

// The first eight bytes of the SHA-1, highest first. The value depends on the text alone, so a
// draw repeats from one process to the next. The cast to an unsigned byte matters: a negative char
// would be widened with ones and overwrite the bytes already gathered.
std::uint64_t hash64(const QString &s) {
    const QByteArray h = QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Sha1);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | std::uint8_t(h[i]);
    return v;
}

// An unset variable or one that is not a number reads as 0, so those, zero and negative values all
// give seed 1. The same seed decides the row of "nulo1" and the sample drawn by escolhe.
std::uint64_t sementeDasRelacoes() {
    const int s = qEnvironmentVariableIntValue("VESKO_RELACOES_SEMENTE");
    return s > 0 ? std::uint64_t(s) : 1;
}

// A quote inside the text is doubled, as SQL asks: D'AGUA becomes 'D''AGUA'.
QString literal(const QString &s) {
    QString out = s;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

// A pair counts for a table only when both of its columns exist there; geraRelacoes tries the
// pairs one after another.
struct Periodo {
    const char *inicio;
    const char *fim;
};
// The names the suite gives a period's start and end.
constexpr Periodo kPeriodos[] = {{"DT_INICIO", "DT_FIM"}, {"DATA_INICIO", "DATA_FIM"}, {"DTINICIO", "DTFIM"},
                                 {"DTINI", "DTFIM"},      {"INICIO", "FIM"},          {"DATA_INI", "DATA_FIM"}};

} // namespace

// What the unchanged data gave, kept for as long as the Corredor lives. The temporary folder holds
// the prepared database and its copies, and goes away with this object, so no path handed out by
// copia outlives it.
struct Corredor::Base {
    // The result of each part run alone, by part name. baseDasPartes joins these instead of
    // running the unchanged data again for each relation.
    QMap<QString, Resultado> porParte;
    // The tables and columns each part read, by part name. partesQueLeem uses them to run a
    // relation on the parts it can reach and no others.
    QMap<QString, Leituras> leituras;
    QMap<QString, QByteArray> digitadas; // the typed tables as the runner found them, by file name
    QTemporaryDir pasta{pastaDeTrabalho() + QStringLiteral("/vesko-relacoes-XXXXXX")};
};

// The order of the steps matters. copia needs the prepared database and the contents of the typed
// tables, geraRelacoes needs the parts' recorded statements, and julga needs all of these. The
// fixture is only a source for the first copy; later copies come from the prepared one.
Corredor::Corredor(Familia &familia, const QString &fixture, const QString &rotulo, const Modo &modo)
    : m_familia(familia), m_fixture(fixture), m_rotulo(rotulo), m_modo(modo), m_base(std::make_unique<Base>()) {
    if (!m_base->pasta.isValid())
        throw Error(QStringLiteral("Não foi possível criar a pasta das relações"));
    m_pasta = m_base->pasta.path();
    {
        TestDatabase::Options o;
        o.copyOf = m_fixture;
        o.path = m_pasta + QStringLiteral("/preparada.fdb");
        TestDatabase banco(o);
        // The run's entity: the first of the first group, else the first registered.
        const db::Value e = banco.scalar(QStringLiteral(
            "SELECT COALESCE((SELECT MIN(R.EMPRESA) FROM TABEMPREL R JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA"
            " WHERE R.GRUPO = 1), (SELECT MIN(EMPRESA) FROM TABEMPRESA)) FROM RDB$DATABASE"));
        m_entidade = int(e.toInt64());
        // One past the highest registered code, so the rows copied later under this entity do not
        // mix with those of a registered one.
        m_entidadeNova = int(banco.scalar(QStringLiteral("SELECT MAX(EMPRESA) + 1 FROM TABEMPRESA")).toInt64());
        const QString prepara = m_familia.preparaModo(m_modo, m_entidade);
        if (!prepara.isEmpty())
            banco.run(prepara);
        // The connection is let go before the path becomes the source of later copies.
        banco.detach();
        m_preparada = o.path;
    }
    const QString pasta = m_familia.pastaDigitadas();
    // The contents are taken before the first call of copia, because copia empties the folder of
    // its XML files and writes them back from this map.
    if (!pasta.isEmpty()) {
        const QDir d(pasta);
        for (const QString &f : d.entryList({QStringLiteral("*.XML"), QStringLiteral("*.xml")}, QDir::Files)) {
            QFile arquivo(d.filePath(f));
            if (arquivo.open(QIODevice::ReadOnly))
                m_base->digitadas.insert(f, arquivo.readAll());
        }
    }
    // Each part alone on the unchanged copy, its statements recorded: what it reads and the files a
    // relation's run of that part is judged against.
    for (const QString &parte : m_familia.partes(m_modo)) {
        // The last argument asks for the statements to be recorded. The later runs pass false,
        // since what a part reads is learnt here, from the unchanged data.
        Resultado r = m_familia.executa(m_modo, copia(QString()), {parte}, true);
        m_base->porParte.insert(parte, std::move(r));
        // A part reads every field of a typed table it opens.
        Leituras &l = m_base->leituras[parte];
        // The result was moved into the map above, so the list of typed tables is read from there
        // and no longer from r.
        for (const QString &f : m_base->porParte[parte].digitadas)
            if (m_base->digitadas.contains(f))
                for (const QString &c : camposDigitados(m_base->digitadas.value(f)))
                    l.colunas[f].insert(c);
    }
    // Comes after the loop over the parts, because relations are made only for what some part was
    // seen to read.
    geraRelacoes();
    // The parts run together must give what they give apart: a relation's run joins several parts.
    const Resultado todas = m_familia.executa(m_modo, copia(QString()), m_familia.partes(m_modo), false);
    const Resultado apartes = baseDasPartes(m_familia.partes(m_modo));
    for (auto it = apartes.arquivos.cbegin(); it != apartes.arquivos.cend(); ++it) {
        // A file the joint run did not give comes back as a default Arquivo, and its status and
        // size then stand in the message.
        const Arquivo a = todas.arquivos.value(it.key());
        // Differences are gathered rather than thrown, so the relations stay usable and the caller
        // decides what an inconsistency means. Both the status and the exact bytes have to agree.
        if (a.status != it->status || a.bytes != it->bytes)
            m_inconsistencias << QStringLiteral("%1: %2 sozinho dá status %3 (%4 bytes), com os outros %5 (%6 bytes)")
                                     .arg(m_rotulo, it.key())
                                     .arg(it->status)
                                     .arg(it->bytes.size())
                                     .arg(a.status)
                                     .arg(a.bytes.size());
    }
    if (!todas.falha.isEmpty())
        m_inconsistencias << QStringLiteral("%1: a execução inteira falhou: %2").arg(m_rotulo, todas.falha);
}

// Defined here because Base is complete only in this file, and the unique_ptr needs the complete
// type to destroy it.
Corredor::~Corredor() = default;

// Joins recorded results and runs nothing. A file name given by two parts keeps the later part's
// file, a repeated problem is kept once, and the first failure found stands for the whole.
Resultado Corredor::baseDasPartes(const QStringList &partes) const {
    Resultado out;
    for (const QString &p : partes) {
        const Resultado &r = m_base->porParte[p];
        for (auto it = r.arquivos.cbegin(); it != r.arquivos.cend(); ++it)
            out.arquivos.insert(it.key(), *it);
        for (const QString &pr : r.problemas)
            if (!out.problemas.contains(pr))
                out.problemas << pr;
        if (out.falha.isEmpty())
            out.falha = r.falha;
    }
    return out;
}

// What the unchanged data already shows, in one list: the problems reported, then the refused
// files under the prefix "recusado: ", then the failure if there was one.
QStringList Corredor::problemasDaBase() const {
    const Resultado base = baseDasPartes(m_familia.partes(m_modo));
    QStringList out = base.problemas;
    for (auto it = base.arquivos.cbegin(); it != base.arquivos.cend(); ++it)
        if (it->recusado)
            out << QStringLiteral("recusado: ") + it.key();
    if (!base.falha.isEmpty())
        out << base.falha;
    return out;
}

// A relation reaches the data in one of two ways: by a script run on the new database copy, or by
// a changed typed table when `digitada` is given. The returned path has to be used soon, because
// only four names are rotated: calls 1 to 5 give copia1, copia2, copia3, copia0 and copia1 again.
QString Corredor::copia(const QString &script, const Relacao *digitada) const {
    const QString pasta = m_familia.pastaDigitadas();
    if (!pasta.isEmpty()) {
        // Every run starts from the typed tables as they were found: a run may write its own.
        QDir d(pasta);
        // The folder is cleared first so that a file written by an earlier run, and not among
        // those found at the start, does not remain for the next one.
        for (const QString &f : d.entryList({QStringLiteral("*.XML"), QStringLiteral("*.xml")}, QDir::Files))
            d.remove(f);
        for (auto it = m_base->digitadas.cbegin(); it != m_base->digitadas.cend(); ++it) {
            QFile f(d.filePath(it.key()));
            // Only the relation's own table is altered, the others go back byte for byte. Opening
            // for writing cuts the old content, and a failed open or write stops the run, which
            // would otherwise be judged on typed tables that are not the intended ones.
            if (!f.open(QIODevice::WriteOnly) ||
                f.write(digitada && digitada->tabela == it.key() ? aplicaDigitada(*digitada, *it) : *it) < 0)
                throw Error(QStringLiteral("Não foi possível repor a tabela digitada %1").arg(f.fileName()));
        }
    }
    TestDatabase::Options o;
    o.copyOf = m_preparada;
    o.path = m_pasta + QStringLiteral("/copia%1.fdb").arg(++m_copias % 4);
    TestDatabase banco(o);
    // Without a script the triggers are left alone, so the copy is the prepared database itself.
    if (!script.isEmpty()) {
        // The relation is a state of the data, not a user's edit: the suite's guards of locked periods
        // and entities stand aside while it is applied.
        const QStringList gatilhos = banco.rows(QStringLiteral(
            "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND"
            " COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 AND RDB$RELATION_NAME IS NOT NULL AND RDB$TRIGGER_NAME NOT LIKE 'BI\\_%\\_PK' ESCAPE '\\'"));
        QString desliga, liga;
        for (const QString &g : gatilhos) {
            desliga += QStringLiteral("ALTER TRIGGER %1 INACTIVE;\n").arg(g);
            liga += QStringLiteral("ALTER TRIGGER %1 ACTIVE;\n").arg(g);
        }
        if (!desliga.isEmpty())
            banco.run(desliga);
        banco.run(script);
        // The triggers are active again before the program runs, so the relation changes the data
        // and not the way the database behaves during the run. If the script throws, this copy
        // stays with them off, but the next call starts from the prepared database.
        if (!liga.isEmpty())
            banco.run(liga);
    }
    banco.detach();
    return o.path;
}

// Builds the list of relations from what the parts read: for each column its empty forms, for each
// table its row relations, then the typed tables, and last the copied entity. The counts run on a
// copy of its own and serve to leave out relations that would change no row.
void Corredor::geraRelacoes() {
    TestDatabase::Options o;
    o.copyOf = m_preparada;
    o.path = m_pasta + QStringLiteral("/esquema.fdb");
    TestDatabase banco(o);
    const Esquema esquema(banco);
    for (auto it = m_base->porParte.cbegin(); it != m_base->porParte.cend(); ++it) {
        Leituras &l = m_base->leituras[it.key()]; // the typed tables it read are there already
        // The schema is needed to turn the recorded statements into tables and columns. The part's
        // own set is completed first and then added to the union, which drives the loops below.
        l.junta(leituras(esquema, it->leituras));
        m_leituras.junta(l);
    }
    const std::uint64_t semente = sementeDasRelacoes();
    const auto conta = [&banco](const QString &sql) { return banco.scalar(sql).toInt64(); };
    // The family answers with a text, and a text that is not empty leaves the relation out.
    // Callers ask with a table name or with TABLE.COLUMN.
    const auto fora = [this](const QString &tipo, const QString &tabela) {
        return !m_familia.foraDaRelacao(tipo, tabela).isEmpty();
    };

    for (auto it = m_leituras.colunas.cbegin(); it != m_leituras.colunas.cend(); ++it) {
        // A name with no table in the schema is passed over here. The typed tables, which are
        // named by file, are among these and get their relations further down.
        const Tabela *t = esquema.tabela(it.key());
        if (!t)
            continue;
        const qint64 linhas = conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t->nome));
        if (linhas == 0)
            continue;
        // The columns come from a set, whose order can differ between processes; sorting makes the
        // work go in the same order each time.
        QStringList lidas(it->cbegin(), it->cend());
        lidas.sort();
        for (const QString &nomeColuna : lidas) {
            const Coluna *c = t->coluna(nomeColuna);
            // Control columns and types without a relation of their own are skipped. A column name
            // that was read but is not in this table is skipped too.
            if (!c || colunaDeControle(*t, *c) || c->tipo == Coluna::Tipo::Outro)
                continue;
            const QString tc = t->nome + u'.' + c->nome;
            const qint64 preenchidas =
                conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL").arg(t->nome, c->nome));
            // Where no row holds a value, writing NULL would change nothing and the relation would
            // pass without testing anything.
            if (preenchidas == 0)
                continue;
            // Adds one column relation unless the family rules it out for the whole table or for
            // this column. The name joins type and target, as in "nulo:BANCOS.X", and is what
            // escolhe and the sample's hash go by.
            const auto relacao = [&](const QString &tipo, const QString &script) {
                if (fora(tipo, t->nome) || fora(tipo, tc))
                    return;
                Relacao r;
                r.nome = tipo + u':' + tc;
                r.tipo = tipo;
                r.tabela = t->nome;
                r.coluna = c->nome;
                r.script = script;
                m_relacoes.push_back(r);
            };
            if (c->anulavel) {
                relacao(QStringLiteral("nulo"), QStringLiteral("UPDATE %1 SET %2 = NULL;").arg(t->nome, c->nome));
                // With a single filled row, "nulo1" would be the same change as "nulo".
                if (preenchidas > 1) {
                    // One row of those that hold a value, drawn by the seed, so that the others still
                    // give the file its records.
                    const qint64 k = 1 + qint64((hash64(tc) ^ semente) % std::uint64_t(preenchidas));
                    // ROWS counts from 1, hence the 1 added to the remainder: with 5 filled rows
                    // and a remainder of 3, k is 4 and the fourth row alone is emptied. The key
                    // fixes which row that is; a table without one falls back on the database's
                    // own row identifier.
                    const QString ordem = t->chave.isEmpty() ? QStringLiteral("RDB$DB_KEY") : t->chave;
                    relacao(QStringLiteral("nulo1"),
                            QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 IS NOT NULL ORDER BY %3 ROWS %4 TO %4;")
                                .arg(t->nome, c->nome, ordem)
                                .arg(k));
                }
            }
            if (texto(*c)) {
                const qint64 comTexto = conta(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL AND CHAR_LENGTH(%2) > 0").arg(t->nome, c->nome));
                // Every value is already empty or NULL, so there is no text to take away or to
                // pad, and the column has no further relation.
                if (comTexto == 0)
                    continue;
                // Rows that are NULL stay NULL, which keeps the empty string apart from what
                // "nulo" tests.
                relacao(QStringLiteral("vazio"),
                        QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 IS NOT NULL;").arg(t->nome, c->nome));
                // Left to variable text, because a fixed column is filled with blanks by the
                // database anyway and would repeat "vazio". A column of 2 characters gets 2
                // blanks, one of 10 gets 3.
                if (c->tipo == Coluna::Tipo::Texto)
                    relacao(QStringLiteral("brancos"), QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NOT NULL;")
                                                           .arg(t->nome, c->nome, literal(QString(qMin(c->tamanho, 3), u' '))));
                // A code: short, and every value without blanks of its own. Padded with blanks at its
                // end, as a CHAR column of the suite gives it back.
                const qint64 naoCodigos = conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 CONTAINING ' '"
                                                               " AND TRIM(%2) CONTAINING ' '")
                                                    .arg(t->nome, c->nome));
                // The count above finds values with a blank between characters: "A B" rules the
                // column out, while "AB " does not.
                if (c->tipo == Coluna::Tipo::Texto && c->tamanho <= 30 && naoCodigos == 0) {
                    // The two blanks have to fit. In a column of 6, "1234" becomes "1234" and two
                    // blanks, while "12345" stays as it was. The update repeats this condition,
                    // since a longer value would make the whole statement fail.
                    const qint64 cabem = conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CHAR_LENGTH(TRIM(%2)) > 0"
                                                              " AND CHAR_LENGTH(TRIM(%2)) + 2 <= %3")
                                                   .arg(t->nome, c->nome)
                                                   .arg(c->tamanho));
                    if (cabem > 0)
                        relacao(QStringLiteral("preenchido"),
                                QStringLiteral("UPDATE %1 SET %2 = TRIM(%2) || '  ' WHERE CHAR_LENGTH(TRIM(%2)) > 0"
                                               " AND CHAR_LENGTH(TRIM(%2)) + 2 <= %3;")
                                    .arg(t->nome, c->nome)
                                    .arg(c->tamanho));
                }
            }
        }

        // Rows: a split of an amount row, a register row stored twice, the last period left open.
        if (t->chave.isEmpty())
            continue;
        // The distance that moves the keys past the existing ones. Keys 10 to 14 give 5, so the
        // copies take 15 to 19 and meet none of the originals. The same number is added to the
        // links of the accompanying tables.
        const qint64 maior = conta(QStringLiteral("SELECT MAX(%1) - MIN(%1) + 1 FROM %2").arg(t->chave, t->nome));
        // With `maior` it tells originals from copies after the insert: in keys 10 to 14 the
        // originals are those below 10 + 5 = 15.
        const qint64 menor = conta(QStringLiteral("SELECT MIN(%1) FROM %2").arg(t->chave, t->nome));
        const Familia::Desdobra desdobra = m_familia.desdobra(t->nome);
        // A new number within the parent: far past the ones the suite gives.
        constexpr int kNovoNumero = 1000;
        // `nomes` and `copia` run side by side, column by column, as the two lists of one INSERT.
        // `metade` holds the assignments for the original rows, and `nomes` serves the "duplica"
        // relation again below.
        QStringList nomes, copia, metade;
        QStringList valores;
        for (const Coluna &c : t->colunas) {
            nomes << c.nome;
            // The key is tested before the other cases because it must be shifted whatever else is
            // said of the column; an unshifted key would clash with its original.
            if (c.nome == t->chave) {
                copia << QStringLiteral("%1 + %2").arg(c.nome).arg(maior);
            } else if (desdobra.numero.contains(c.nome)) {
                // Two halves of one document would otherwise carry the same number under the same
                // parent.
                copia << QStringLiteral("%1 + %2").arg(c.nome).arg(kNovoNumero);
            } else if (c.tipo == Coluna::Tipo::Valor && it->contains(c.nome)) {
                // Only amounts that a part reads are split. An amount that is not read is copied
                // whole, and a table where none is read gets no "divide" relation.
                valores << c.nome;
                // The second row takes what the first row's half leaves, so that the two add up to the
                // amount the suite held exactly. A division by a whole number keeps the column's
                // decimals, truncated, and never overflows on the largest amounts a column holds.
                const QString meio = QStringLiteral("(%1 / 2)").arg(c.nome);
                copia << QStringLiteral("%1 - %2").arg(c.nome, meio);
                // For 10.01 the half is 5.00 and the copy takes 10.01 - 5.00 = 5.01, so the cent
                // stays in the sum. Writing half to both rows would lose it.
                metade << QStringLiteral("%1 = %2").arg(c.nome, meio);
            } else {
                copia << c.nome;
            }
        }
        if (!valores.isEmpty() && !fora(QStringLiteral("divide"), t->nome)) {
            Relacao r;
            r.nome = QStringLiteral("divide:") + t->nome;
            r.tipo = QStringLiteral("divide");
            r.tabela = t->nome;
            // The names of several amounts are joined by commas; julga looks for the comma and
            // then names the failure by the table alone.
            r.coluna = valores.join(u',');
            // The insert must come before the update that halves the originals, because it works
            // from the full amount. In the other order 10.00 would become 5.00 first, the copy
            // would get 2.50, and the sum would fall to 7.50.
            r.script = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1;\n")
                           .arg(t->nome, nomes.join(QStringLiteral(", ")), copia.join(QStringLiteral(", ")));
            // Tables that accompany the split row get copies linked to its second half, so that
            // the new row does not stand without the rows that depend on it.
            for (const QString &nomeLigada : desdobra.acompanham) {
                const Tabela *l = esquema.tabela(nomeLigada);
                const QString fk = QStringLiteral("FK_") + t->nome;
                // A table without a key cannot get new row identities, and one without the FK_
                // column cannot be tied to the new row, so neither is copied.
                if (!l || l->chave.isEmpty() || !l->coluna(fk))
                    continue;
                const qint64 maiorL = conta(QStringLiteral("SELECT MAX(%1) - MIN(%1) + 1 FROM %2").arg(l->chave, l->nome));
                QStringList nomesL, copiaL;
                for (const Coluna &c : l->colunas) {
                    nomesL << c.nome;
                    // The link moves by the parent's distance and the key by the table's own. With
                    // parents 10 to 14, a row linked to 12 is copied with link 17, the key of the
                    // copy of 12.
                    copiaL << (c.nome == l->chave             ? QStringLiteral("%1 + %2").arg(c.nome).arg(maiorL)
                               : c.nome == fk                 ? QStringLiteral("%1 + %2").arg(c.nome).arg(maior)
                               : desdobra.numero.contains(c.nome) ? QStringLiteral("%1 + %2").arg(c.nome).arg(kNovoNumero)
                                                                  : c.nome);
                }
                // The range keeps the copy to rows linked to an original. With the lowest key 10
                // and distance 5, links 10 to 14 are taken, and a row without a link or with one
                // outside the range is left.
                r.script += QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 >= %5 AND %4 < %6;\n")
                                .arg(l->nome, nomesL.join(QStringLiteral(", ")), copiaL.join(QStringLiteral(", ")), fk)
                                .arg(menor)
                                .arg(menor + maior);
            }
            // Runs last and touches the originals only: their keys lie below the lowest plus the
            // distance, while the copies start there.
            r.script += QStringLiteral("UPDATE %1 SET %2 WHERE %3 < %4;")
                            .arg(t->nome, metade.join(QStringLiteral(", ")), t->chave)
                            .arg(menor + maior);
            m_relacoes.push_back(r);
        }
        // Limited to the registers of the list above. A row typed twice there repeats a
        // description, while in a table of movements it would add an amount to the books.
        if (cadastros().contains(t->nome) && !fora(QStringLiteral("duplica"), t->nome)) {
            QStringList igual;
            // Only the key changes. The code and the number stay equal, which is the point of the
            // relation and the difference from the copies of "divide".
            for (const Coluna &c : t->colunas)
                igual << (c.nome == t->chave ? QStringLiteral("%1 + %2").arg(c.nome).arg(maior) : c.nome);
            Relacao r;
            r.nome = QStringLiteral("duplica:") + t->nome;
            r.tipo = QStringLiteral("duplica");
            r.tabela = t->nome;
            r.script = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1;")
                           .arg(t->nome, nomes.join(QStringLiteral(", ")), igual.join(QStringLiteral(", ")));
            m_relacoes.push_back(r);
        }
        for (const Periodo &p : kPeriodos) {
            const Coluna *ini = t->coluna(QLatin1String(p.inicio));
            const Coluna *fim = t->coluna(QLatin1String(p.fim));
            // The end must be able to hold NULL and be a date or a timestamp, because the script
            // writes first a date and then NULL into it.
            if (!ini || !fim || !fim->anulavel || (fim->tipo != Coluna::Tipo::Data && fim->tipo != Coluna::Tipo::Momento))
                continue;
            // The end itself has to be among the columns read; an open end that no part looks at
            // would leave the files as they were.
            if (!it->contains(fim->nome) || fora(QStringLiteral("aberto"), t->nome))
                continue;
            // The periods of one holder (a unit, a person, an entity) follow one another: the last is
            // the one no other of the same holder starts after.
            QStringList dono;
            // The columns that name a holder are compared with IS NOT DISTINCT FROM, so two rows
            // that both have NULL there count as the same holder. A plain equality would match
            // neither, and every such row would pass for a last period.
            for (const Coluna &c : t->colunas)
                if (c.nome.startsWith(u"FK_") ||
                    QStringList{QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE"),
                                QStringLiteral("CODLO"), QStringLiteral("EMPRESA"), QStringLiteral("ID")}
                        .contains(c.nome))
                    dono << QStringLiteral("X.%1 IS NOT DISTINCT FROM %2.%1").arg(c.nome, t->nome);
            // Of periods starting in 2019 and 2021 for one holder, the one of 2021 is chosen. Two
            // rows with the same latest start are both chosen, as the comparison is strict. A
            // period already open is not, for its end is NULL. Without holder columns the whole
            // table is taken as one sequence.
            const QString ultimos =
                QStringLiteral("%1 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %2 X WHERE %3 X.%4 > %2.%4)")
                    .arg(fim->nome, t->nome, dono.isEmpty() ? QString() : dono.join(QStringLiteral(" AND ")) + QStringLiteral(" AND "),
                         ini->nome);
            if (conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(t->nome, ultimos)) == 0)
                continue;
            Relacao r;
            r.nome = QStringLiteral("aberto:") + t->nome;
            r.tipo = QStringLiteral("aberto");
            r.tabela = t->nome;
            r.coluna = fim->nome;
            // The far end first marks the rows; the open end is the same rows' end left empty.
            r.scriptReferencia = QStringLiteral("UPDATE %1 SET %2 = DATE '2199-12-31' WHERE %3;").arg(t->nome, fim->nome, ultimos);
            // The script repeats the reference and then empties the end of the marked rows. julga
            // compares these two states, so what it sees is the effect of NULL against a distant
            // date, not that of prolonging the period.
            r.script = r.scriptReferencia +
                       QStringLiteral("\nUPDATE %1 SET %2 = NULL WHERE %2 = DATE '2199-12-31';").arg(t->nome, fim->nome);
            m_relacoes.push_back(r);
        }
    }

    // The typed tables the run reads, field by field.
    for (auto it = m_leituras.colunas.cbegin(); it != m_leituras.colunas.cend(); ++it)
        if (m_base->digitadas.contains(it.key()))
            for (Relacao &r : relacoesDigitadas(it.key(), m_base->digitadas.value(it.key()), semente, fora))
                m_relacoes.push_back(std::move(r));

    // An entity's rows copied under an entity outside the run, and under one put into it: every table
    // with the entity's code, its business numbers kept.
    QStringList copiaEntidade, copiaSemVinculo;
    // Goes through every table of the schema and not just those read, so the new entity also has
    // rows in tables that only matter through others.
    for (const Tabela &t : esquema.tabelas()) {
        const QString daEntidade = m_familia.colunaDaEntidade(t.nome);
        if (t.chave.isEmpty() || daEntidade.isEmpty() || !t.coluna(daEntidade))
            continue;
        // An entity with no row in the table adds no statement to the script.
        if (conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(t.nome, daEntidade).arg(m_entidade)) == 0)
            continue;
        const qint64 maior = conta(QStringLiteral("SELECT MAX(%1) - MIN(%1) + 1 FROM %2").arg(t.chave, t.nome));
        QStringList nomes, valores;
        for (const Coluna &c : t.colunas) {
            nomes << c.nome;
            // The row gets a shifted key and the new entity's code. A column named EMPRESA is
            // changed too when the family ties the table to its entity by another column;
            // otherwise the row would name two entities.
            valores << (c.nome == t.chave                       ? QStringLiteral("%1 + %2").arg(c.nome).arg(maior)
                        : c.nome == daEntidade || c.nome == u"EMPRESA" ? QString::number(m_entidadeNova)
                                                                      : c.nome);
        }
        const QString s = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = %5;")
                              .arg(t.nome, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), daEntidade)
                              .arg(m_entidade);
        copiaEntidade << s;
        if (!fora(QStringLiteral("fora"), t.nome))
            copiaSemVinculo << s;
    }
    // Not made for the consolidated scope. The relation expects the files to stay as they are, so
    // the copied entity has to be one the run leaves out.
    if (!copiaSemVinculo.isEmpty() && m_modo.alcance != Alcance::Consolidado) {
        Relacao r;
        r.nome = QStringLiteral("fora:%1").arg(m_entidade);
        r.tipo = QStringLiteral("fora");
        // The family's statements come after the inserts, so they find the copied rows in place.
        r.script = copiaSemVinculo.join(u'\n') + u'\n' + m_familia.tiraDaExecucao(m_modo, m_entidadeNova);
        r.entidade = m_entidade;
        m_relacoes.push_back(r);
    }
    // The same rows, now brought into the run by the family's script. It is made for each scope,
    // and julga expects the earlier records to survive among the new ones.
    if (!copiaSemVinculo.isEmpty()) {
        Relacao r;
        r.nome = QStringLiteral("dentro:%1").arg(m_entidade);
        r.tipo = QStringLiteral("dentro");
        r.script = copiaSemVinculo.join(u'\n') + u'\n' + m_familia.poeNaExecucao(m_modo, m_entidadeNova);
        r.entidade = m_entidade;
        m_relacoes.push_back(r);
    }
    banco.detach();
    // Sorted by name, so the list does not depend on the order in which tables, typed tables and
    // entity copies were gone through.
    std::sort(m_relacoes.begin(), m_relacoes.end(), [](const Relacao &a, const Relacao &b) { return a.nome < b.nome; });
}

// A relation without a table, such as "fora" or "dentro", touches many at once and goes to each
// part that read anything. The others go to the parts that read their table. An empty answer makes
// julga return without running.
QStringList Corredor::partesQueLeem(const Relacao &r) const {
    QStringList out;
    for (auto it = m_base->leituras.cbegin(); it != m_base->leituras.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        if (r.tabela.isEmpty() ? !it->colunas.isEmpty() : it->le(r.tabela))
            out << it.key();
    }
    // In the order the family runs them.
    QStringList ordem;
    for (const QString &p : m_familia.partes(m_modo))
        if (out.contains(p))
            ordem << p;
    return ordem;
}

namespace {

// Text made of blanks counts as empty here, so a file may give blanks where a rule allows an empty
// element.
bool vazio(const QString &s) {
    return s.trimmed().isEmpty();
}

// Whether a joined text lost one of its parts, the rest kept in order: every word of `depois` is
// one of `antes`, in the same order, and some word of `antes` is gone.
bool semParte(const QString &antes, const QString &depois) {
    const QStringList a = antes.simplified().split(u' ', Qt::SkipEmptyParts);
    const QStringList d = depois.simplified().split(u' ', Qt::SkipEmptyParts);
    // At least one word must be gone. Equal texts are not a loss, and neither is one where words
    // were exchanged for as many others.
    if (d.size() >= a.size())
        return false;
    // Walks the first text once, looking for each remaining word after the previous match. From
    // "RUA NOVA 10", "RUA 10" is accepted and "10 RUA" is not, because nothing follows the 10. An
    // empty second text is accepted whenever the first had a word.
    qsizetype i = 0;
    for (const QString &w : d) {
        while (i < a.size() && a[i] != w)
            ++i;
        if (i == a.size())
            return false;
        ++i;
    }
    return true;
}

// The difference of two files, record by record (by id where the file has one, else by position).
struct Diferenca {
    // An empty element means that the whole record is at issue, and the values then hold marks
    // such as "(registro)" and "(ausente)". julga compares against these marks, so their wording
    // must stay the same in both places.
    QString registro, elemento, antes, depois;
};

QList<Diferenca> diferencas(const QList<Registro> &a, const QList<Registro> &b) {
    QList<Diferenca> out;
    // The first record of the first file decides how records are matched. When that file is empty,
    // matching goes by position, and each record of the second is reported as new.
    const bool comId = !a.isEmpty() && !a.front().id.isEmpty();
    QMap<QString, const Registro *> porIdB;
    QMap<QString, int> vistosB;
    // Of records that share an id the first is kept for comparison. The count at the end reports
    // the repetition itself.
    if (comId)
        for (const Registro &r : b)
            if (!porIdB.contains(r.id))
                porIdB.insert(r.id, &r);
    QSet<QString> idsA;
    for (int i = 0; i < a.size(); ++i) {
        const Registro &ra = a[i];
        const Registro *rb = nullptr;
        if (comId) {
            idsA.insert(ra.id);
            rb = porIdB.value(ra.id);
        } else if (i < b.size()) {
            rb = &b[i];
        }
        const QString nome = comId ? ra.id : QStringLiteral("#%1").arg(i + 1);
        if (!rb) {
            out.append({nome, QString(), QStringLiteral("(registro)"), QStringLiteral("(ausente)")});
            continue;
        }
        // The elements of both records, those of the first in front, so that an element gained is
        // noticed as well as one lost.
        QStringList elementos;
        for (const auto &e : ra.elementos)
            elementos << e.first;
        for (const auto &e : rb->elementos)
            if (!elementos.contains(e.first))
                elementos << e.first;
        for (const QString &e : elementos) {
            const QString va = ra.valor(e), vb = rb->valor(e);
            bool temA = false, temB = false;
            for (const auto &x : ra.elementos)
                temA = temA || x.first == e;
            for (const auto &x : rb->elementos)
                temB = temB || x.first == e;
            // Presence is compared along with the value, because an element that is written empty
            // and one that is not written read as the same empty text.
            if (va != vb || temA != temB)
                out.append({nome, e, temA ? va : QStringLiteral("(sem elemento)"), temB ? vb : QStringLiteral("(sem elemento)")});
        }
    }
    if (comId) {
        // An id new to the second file is reported once, however often it appears: the counter is
        // 0 only the first time.
        for (const Registro &rb : b)
            if (!idsA.contains(rb.id) && vistosB[rb.id]++ == 0)
                out.append({rb.id, QString(), QStringLiteral("(ausente)"), QStringLiteral("(registro)")});
        // Ids held twice in the second file but once in the first.
        QMap<QString, int> contaA, contaB;
        for (const Registro &r : a)
            ++contaA[r.id];
        for (const Registro &r : b)
            ++contaB[r.id];
        // Ids the first file lacks were reported above. For the others the numbers must agree, so
        // a register row read twice shows as "1 registro(s)" against "2 registro(s)".
        for (auto it = contaB.cbegin(); it != contaB.cend(); ++it)
            if (idsA.contains(it.key()) && it.value() != contaA.value(it.key()))
                out.append({it.key(), QString(), QStringLiteral("%1 registro(s)").arg(contaA.value(it.key())),
                            QStringLiteral("%1 registro(s)").arg(it.value())});
    } else if (b.size() > a.size()) {
        for (int i = a.size(); i < b.size(); ++i)
            out.append({QStringLiteral("#%1").arg(i + 1), QString(), QStringLiteral("(ausente)"), QStringLiteral("(registro)")});
    }
    return out;
}

// The amounts of a file, element by element, in cents.
QMap<QString, qint64> somas(const Familia &f, const QString &arquivo, const QList<Registro> &registros) {
    QMap<QString, qint64> out;
    for (const Registro &r : registros)
        for (const auto &e : r.elementos)
            if (f.soma(arquivo, e.first)) {
                // Worked in whole cents, so sums are compared exactly. "-12,5" becomes 12 and
                // "50", that is -1250. The sign is taken off first because "-0,50" would lose it
                // in the whole part, which reads as 0. Digits after the second decimal are cut.
                QString v = e.second.trimmed();
                v.replace(u',', u'.');
                const bool negativo = v.startsWith(u'-');
                if (negativo)
                    v.remove(0, 1);
                const qsizetype ponto = v.indexOf(u'.');
                const qint64 inteiro = (ponto < 0 ? v : v.left(ponto)).toLongLong();
                const qint64 fracao = (ponto < 0 ? QString() : v.mid(ponto + 1)).leftJustified(2, u'0').left(2).toLongLong();
                out[e.first] += (negativo ? -1 : 1) * (inteiro * 100 + fracao);
            }
    return out;
}

// Whether `texto` is what `padrao` says, "*" standing for any text.
bool confere(const QString &padrao, const QString &texto) {
    if (!padrao.contains(u'*'))
        return padrao == texto;
    const QStringList pedacos = padrao.split(u'*');
    // The length test keeps the two ends from sharing characters: "AB*BC" must not accept "ABC",
    // which starts and ends as asked but has 3 characters where 4 are needed.
    if (!texto.startsWith(pedacos.front()) || !texto.endsWith(pedacos.back()) ||
        texto.size() < pedacos.front().size() + pedacos.back().size())
        return false;
    qsizetype em = pedacos.front().size();
    const qsizetype fim = texto.size() - pedacos.back().size();
    for (qsizetype i = 1; i + 1 < pedacos.size(); ++i) {
        // Each middle piece is taken at its earliest place after the previous one, which leaves
        // the most room for those that follow. It must end before the closing piece begins.
        const qsizetype achou = texto.indexOf(pedacos[i], em);
        if (achou < 0 || achou + pedacos[i].size() > fim)
            return false;
        em = achou + pedacos[i].size();
    }
    return true;
}

QString centavos(qint64 v) {
    // The sign is set apart so that small negative amounts keep it: -5 cents gives "-0.05", while
    // -5 / 100 alone would give 0.
    const qint64 a = v < 0 ? -v : v;
    return QStringLiteral("%1%2.%3").arg(v < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

// Runs the parts the relation can reach on the changed data and compares them with the unchanged
// ones, file by file. `mudou` says that some file differs. `silencio` says that a difference was
// neither allowed by a rule nor explained by the run. Each type of relation has its own idea of
// what may differ.
Corredor::Julgamento Corredor::julga(const Relacao &r) {
    Julgamento j;
    j.partes = partesQueLeem(r);
    // No part reads the data concerned, so there is nothing to run. The empty list is what the
    // catalogue later shows as "-".
    if (j.partes.isEmpty())
        return j;
    Resultado base;
    // Prolonging the period to a distant date may already change the files, so "aberto" needs a
    // run of its own to compare with. The other types use the recorded results.
    if (r.tipo == u"aberto")
        base = m_familia.executa(m_modo, copia(r.scriptReferencia), j.partes, false);
    else
        base = baseDasPartes(j.partes);
    const Resultado depois =
        m_familia.executa(m_modo, r.digitada ? copia(QString(), &r) : copia(r.script), j.partes, false);

    // The name matched against the column patterns of the family's rules, and shown in the
    // failures.
    const QString tc = r.coluna.isEmpty() || r.coluna.contains(u',') ? r.tabela : r.tabela + u'.' + r.coluna;
    const auto falha = [&](const QString &arquivo, const QString &registro, const QString &elemento, const QString &antes,
                           const QString &depoisTexto, const QString &motivo) {
        j.falhas.push_back({m_rotulo + u' ' + r.nome, tc, arquivo, registro, elemento, antes, depoisTexto, motivo});
    };
    QStringList novos;
    // Only problems the unchanged data did not report can explain a change. One that was there
    // before says nothing about this relation.
    for (const QString &p : depois.problemas)
        if (!base.problemas.contains(p))
            novos << p;
    // In these three types the books say the same as before: an amount in two rows, a register row
    // repeated, an end left open instead of distant. A new problem therefore does not excuse a
    // missing file, as it does for data that was emptied.
    const bool livro = r.tipo == u"divide" || r.tipo == u"duplica" || r.tipo == u"aberto";
    // A run that broke off gives no files worth comparing, so it is reported once and the
    // judgement ends. A failure equal to the one of the unchanged data falls through to the
    // comparison.
    if (!depois.falha.isEmpty() && depois.falha != base.falha) {
        j.mudou = j.silencio = true;
        falha(QString(), QString(), QString(), QString(), QString(),
              QStringLiteral("a execução parou com um erro sem nome: ") + depois.falha);
        return j;
    }

    QStringList nomes = base.arquivos.keys();
    // Files that appear only after the change are added, so an extra file is judged like a lost
    // one. On the side that lacks it, a default Arquivo stands in.
    for (const QString &n : depois.arquivos.keys())
        if (!nomes.contains(n))
            nomes << n;
    for (const QString &nome : nomes) {
        const Arquivo a = base.arquivos.value(nome);
        const Arquivo b = depois.arquivos.value(nome);
        if (a.status == b.status && a.entregue == b.entregue && a.bytes == b.bytes)
            continue;
        j.mudou = true;
        // Withdrawn means refused by name, or not delivered with a negative status.
        const bool retirado = b.recusado || (b.status < 0 && !b.entregue);
        if (!livro && retirado && !novos.isEmpty())
            continue; // refused, and the run says why
        if (!livro && !novos.isEmpty() && m_familia.avisoExplica(nome))
            continue; // written as the Part writes it, and the run says what it left out
        // A file the unchanged run refuses too is judged by its records below, as a delivered one.
        if (livro && retirado && !a.recusado) {
            j.silencio = true;
            falha(nome, QString(), QString(), QString(), QString(),
                  QStringLiteral("o livro é o mesmo, e o arquivo foi recusado (%1)")
                      .arg(novos.isEmpty() ? QStringLiteral("sem problema novo") : novos.join(QStringLiteral("; "))));
            continue;
        }
        // The unchanged data had a reason for refusal, and the change took the refusal away
        // without resolving it, so the delivery itself is the failure.
        if (a.recusado && !b.recusado && b.entregue) {
            j.silencio = true;
            falha(nome, QString(), QString(), QString(), QString(), QStringLiteral("recusado antes, entregue depois"));
            continue;
        }
        // The file was neither delivered nor refused before. Emptying or copying data should not
        // be what brings it out.
        if (!a.entregue && !a.recusado && b.entregue) {
            j.silencio = true;
            falha(nome, QString(), QString(), QString(), QString(),
                  QStringLiteral("status %1 antes, entregue com status %2 depois").arg(a.status).arg(b.status));
            continue;
        }
        // The opposite case: a delivered file is gone and nobody refused it. Withdrawals that a
        // new problem explains were already accepted above, except for the three types that keep
        // the books.
        if (a.entregue && !b.entregue && !b.recusado) {
            j.silencio = true;
            falha(nome, QString(), QString(), QString(), QString(),
                  QStringLiteral("entregue antes, status %1 depois sem ser recusado%2")
                      .arg(b.status)
                      .arg(novos.isEmpty() ? QString() : QStringLiteral(" (") + novos.join(QStringLiteral("; ")) + u')'));
            continue;
        }
        // Both delivered (or both refused, their bytes kept): record by record.
        const QList<Registro> ra = m_familia.registros(nome, a.bytes);
        const QList<Registro> rb = m_familia.registros(nome, b.bytes);
        if (r.tipo == u"divide" && m_familia.registroPorLinha(nome).contains(r.tabela)) {
            // One record per row of the split table: every earlier id keeps its record but for its
            // amounts, the file's sums stay.
            QMap<QString, const Registro *> porId;
            // Rows added by the split have ids the first file lacks. They are not looked for here,
            // so their presence alone is no failure.
            for (const Registro &x : rb)
                porId.insert(x.id, &x);
            bool ok = true;
            for (const Registro &x : ra) {
                const Registro *y = porId.value(x.id);
                if (!y) {
                    ok = false;
                    falha(nome, x.id, QString(), QStringLiteral("(registro)"), QStringLiteral("(ausente)"), QString());
                    continue;
                }
                for (const auto &e : x.elementos)
                    if (!m_familia.valor(nome, e.first) && y->valor(e.first) != e.second) {
                        ok = false;
                        falha(nome, x.id, e.first, e.second, y->valor(e.first), QString());
                    }
            }
            const auto sa = somas(m_familia, nome, ra), sb = somas(m_familia, nome, rb);
            // An element that vanished from the second file counts as 0, so losing it shows as a
            // changed sum unless the sum was 0 already.
            for (auto it = sa.cbegin(); it != sa.cend(); ++it)
                if (sb.value(it.key()) != it.value()) {
                    ok = false;
                    falha(nome, QStringLiteral("(soma)"), it.key(), centavos(it.value()), centavos(sb.value(it.key())), QString());
                }
            if (!ok)
                j.silencio = true;
            continue;
        }
        if (r.tipo == u"dentro") {
            // The run's records stay as they were; the copied entity's come beside them.
            if (m_familia.somaEntidades(nome))
                continue;
            // Counts identical records of the second file by their whole content, in element
            // order. Ids are not enough, since the copied entity keeps its business numbers.
            QMap<QString, int> multiset;
            for (const Registro &x : rb) {
                QStringList t;
                for (const auto &e : x.elementos)
                    t << e.first + u'=' + e.second;
                ++multiset[t.join(u'|')];
            }
            bool ok = true;
            for (const Registro &x : ra) {
                QStringList t;
                for (const auto &e : x.elementos)
                    t << e.first + u'=' + e.second;
                // Each match uses up one copy. Two equal records before and one after leave the
                // second without a match, and it is reported.
                if (multiset[t.join(u'|')]-- <= 0) {
                    ok = false;
                    QString sm;
                    // A record of the same id, if there is one, shows which elements moved. `sm`
                    // only notes that such a detail was given; without it the record is reported
                    // as changed or gone.
                    for (const Registro &y : rb)
                        if (y.id == x.id && !x.id.isEmpty()) {
                            for (const auto &e : x.elementos)
                                if (y.valor(e.first) != e.second) {
                                    falha(nome, x.id, e.first, e.second, y.valor(e.first), QString());
                                    sm = QStringLiteral("x");
                                }
                            break;
                        }
                    if (sm.isEmpty())
                        falha(nome, x.id.isEmpty() ? QStringLiteral("#%1").arg(x.posicao) : x.id, QString(),
                              QStringLiteral("(registro)"), QStringLiteral("(mudou ou sumiu)"), QString());
                }
            }
            if (!ok)
                j.silencio = true;
            continue;
        }
        const QList<Diferenca> d = diferencas(ra, rb);
        QList<Diferenca> semRegra;
        for (const Diferenca &x : d) {
            bool permitido = false;
            // An open end may give the value the Part names for a period without end.
            if ((!livro || r.tipo == u"aberto") && !x.elemento.isEmpty())
                for (const VazioPermitido &v : m_familia.vaziosPermitidos()) {
                    // A check digit's entry lets the element lose its last character alone.
                    const bool comoAParte =
                        v.digito ? !x.depois.isEmpty() && x.antes.size() == x.depois.size() + 1 &&
                                       x.antes.startsWith(x.depois)
                                 : (v.como ? x.depois == QString::fromUtf8(v.como)
                                           : vazio(x.depois) || x.depois == u"(sem elemento)") ||
                                       (v.parte && semParte(x.antes, x.depois)) ||
                                       (v.outra && x.depois != u"(ausente)");
                    // The same entry must also fit the column changed, the file and the element.
                    // The file pattern gets a "*" in front, so it is compared with the end of the
                    // name.
                    if (comoAParte && confere(QString::fromUtf8(v.coluna), tc) &&
                        confere(u'*' + QString::fromUtf8(v.arquivo), nome) &&
                        x.elemento == QLatin1String(v.elemento))
                        permitido = true;
                }
            if (!permitido)
                semRegra << x;
        }
        // The records agree but the status does not, which the list of differences cannot show.
        if (d.isEmpty() && a.status != b.status) {
            j.silencio = true;
            falha(nome, QString(), QString(), QString::number(a.status), QString::number(b.status),
                  QStringLiteral("status mudou"));
            continue;
        }
        // The bytes differ in something the records do not hold, or in what the rules allow. The
        // file counts as changed, not as silent.
        if (semRegra.isEmpty())
            continue;
        if (a.recusado && b.recusado && !novos.isEmpty())
            continue; // refused before and after, and the run names something new
        j.silencio = true;
        int mostradas = 0;
        for (const Diferenca &x : semRegra) {
            // At most six differences are written for a file. With 9 of them, the seventh turn
            // writes "e mais 3 diferença(s)" and stops.
            if (++mostradas > 6) {
                falha(nome, QString(), QString(), QString(), QString(),
                      QStringLiteral("e mais %1 diferença(s)").arg(semRegra.size() - 6));
                break;
            }
            falha(nome, x.registro, x.elemento, x.antes, x.depois, QString());
        }
    }
    return j;
}

// VESKO_RELACAO picks one relation by its exact name and comes before everything else.
// VESKO_RELACOES may then say "todas", "amostra" or a pattern, and unset means the sample. The
// pointers lead into `todas`, so that vector must stay alive and unchanged while they are used.
std::vector<const Relacao *> escolhe(const std::vector<Relacao> &todas, int amostra, const QString &chaveDaAmostra) {
    std::vector<const Relacao *> out;
    const QByteArray so = qgetenv("VESKO_RELACAO");
    if (!so.isEmpty()) {
        for (const Relacao &r : todas)
            if (r.nome == QString::fromUtf8(so))
                out.push_back(&r);
        return out;
    }
    const QString pedido = QString::fromUtf8(qgetenv("VESKO_RELACOES"));
    const bool tudo = pedido == u"todas";
    if (!tudo && !pedido.isEmpty() && pedido != u"amostra") {
        // A pattern: every relation whose name it finds.
        const QRegularExpression padrao(pedido);
        for (const Relacao &r : todas)
            if (padrao.match(r.nome).hasMatch())
                out.push_back(&r);
        return out;
    }
    const std::uint64_t semente = sementeDasRelacoes();
    std::vector<std::pair<std::uint64_t, const Relacao *>> ordem;
    // The rank comes from the relation's own name, the key and the seed. A relation added later
    // may push one out of the sample but does not reorder the rest, and another label or mode
    // draws a different set.
    for (const Relacao &r : todas)
        ordem.push_back({hash64(chaveDaAmostra + u'/' + r.nome + u'/' + QString::number(semente)), &r});
    std::sort(ordem.begin(), ordem.end());
    // "todas" goes through the same ranking without the limit, so it gives every relation in
    // ranked order and not by name.
    for (const auto &[h, r] : ordem)
        if (tudo || int(out.size()) < amostra)
            out.push_back(r);
    return out;
}

// The same rule as for the relations' seed, from a variable of its own, so either can be changed
// without moving the other.
int sementeHostil() {
    const int s = qEnvironmentVariableIntValue("VESKO_RELACOES_HOSTIL");
    return s > 0 ? s : 1;
}

namespace {

// Adds a line to the catalogue named in the environment, if there is one. A file that cannot be
// opened is passed over without a word, since the catalogue is a record and must not decide a
// test.
void anota(const QString &linha) {
    const QByteArray arquivo = qgetenv("VESKO_RELACOES_CATALOGO");
    if (arquivo.isEmpty())
        return;
    const int fd = ::open(arquivo.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    // The line break goes into the same buffer, so that text and end of line leave in the single
    // write.
    const QByteArray b = linha.toUtf8() + '\n';
    // One write per line: lines of tests running side by side never mix.
    [[maybe_unused]] const ssize_t n = ::write(fd, b.constData(), size_t(b.size()));
    ::close(fd);
}

} // namespace

// Draws the sample with the label and the mode as key, then hands it to the overload that judges.
// Tests over the same fixture but another mode thus cover other relations.
Amostra julgaAmostra(Corredor &corredor, int amostra, const QString &rotulo, const Modo &modo) {
    return julgaAmostra(corredor, escolhe(corredor.relacoes(), amostra, rotulo + u' ' + modo.nome()), rotulo, modo);
}

Amostra julgaAmostra(Corredor &corredor, const std::vector<const Relacao *> &escolhidas, const QString &rotulo,
                     const Modo &modo) {
    Amostra out;
    out.relacoes = int(escolhidas.size());
    for (const Relacao *r : escolhidas) {
        Corredor::Julgamento j;
        // A relation whose script or run throws becomes a failure text, and the rest are still
        // judged. It is not counted as silent and gets no catalogue line, because there is no
        // judgement to write down.
        try {
            j = corredor.julga(*r);
        } catch (const vesko::Error &e) {
            out.falhas << r->nome + QStringLiteral(": a relação não se aplicou: ") + e.message();
            continue;
        }
        // One line with tabs between seven fields: year, label, mode, relation, whether the files
        // changed, the verdict and the first failure. The "-" stands for a relation that no part
        // reads.
        anota(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7")
                  .arg(modo.ano)
                  .arg(rotulo, modo.nome(), r->nome)
                  .arg(j.partes.isEmpty() ? QStringLiteral("-") : j.mudou ? QStringLiteral("mudou") : QStringLiteral("igual"))
                  .arg(j.silencio ? QStringLiteral("SILENCIO") : QStringLiteral("ok"))
                  .arg(j.falhas.empty() ? QString() : j.falhas.front().texto()));
        if (j.falhas.empty())
            continue;
        // Counts relations, not differences: one with five failures adds 1 here and one text of
        // five lines to the list.
        ++out.silenciosas;
        QStringList linhas;
        for (const Falha &f : j.falhas)
            linhas << f.texto();
        out.falhas << linhas.join(u'\n');
    }
    return out;
}

void relata(const Amostra &amostra) {
    // ADD_FAILURE does not end the test, so each failing relation is reported and the totals below
    // are recorded as well.
    for (const QString &f : amostra.falhas)
        ADD_FAILURE() << f.toStdString();
    ::testing::Test::RecordProperty("relacoes", amostra.relacoes);
    ::testing::Test::RecordProperty("silenciosas", amostra.silenciosas);
}

} // namespace vesko::test::relacoes
