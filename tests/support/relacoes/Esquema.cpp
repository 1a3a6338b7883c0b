// The schema of a fixture and the columns a run's statements read.
#include "support/relacoes/Relacoes.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

namespace vesko::test::relacoes {

// Compares names exactly, case included, and returns nullptr when there is no match. The pointer
// leads into colunas, so it lasts as long as that list is not changed.
const Coluna *Tabela::coluna(const QString &nome) const {
    for (const Coluna &c : colunas)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

// Fills m_tabelas in two passes over the system tables within one read-only transaction: first the
// columns with their types, then the primary key marks, which need the columns to be there
// already. Columns are appended in field position order.
Esquema::Esquema(TestDatabase &banco) {
    db::Transaction tr(banco.attachment(), db::Transaction::Mode::ReadOnly);
    // Tables only: views, procedures and the system's own relations are no rows a relation changes.
    db::Statement st(tr, QStringLiteral(
                             "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE,"
                             " COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$CHARACTER_LENGTH, 0),"
                             " COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0)"
                             " FROM RDB$RELATION_FIELDS RF"
                             " JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME"
                             " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                             " WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"
                             " AND RF.RDB$RELATION_NAME NOT STARTING WITH 'TESTE_'"
                             " ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
    st.execute();
    while (st.fetch()) {
        const QString tabela = st.value(0).toString();
        Coluna c;
        c.nome = st.value(1).toString();
        const int tipo = int(st.value(2).toInt64());
        // The database stores the scale as a negative number, so -2 becomes two decimal places.
        const int escala = -int(st.value(3).toInt64());
        c.tamanho = int(st.value(4).toInt64());
        // The query takes the column's own null flag first, then the one of its domain, then 0; 0
        // means the column accepts null.
        c.anulavel = st.value(5).toInt64() == 0;
        c.escala = escala;
        switch (tipo) {
        case 14:
            c.tipo = Coluna::Tipo::TextoFixo;
            break;
        case 37:
            c.tipo = Coluna::Tipo::Texto;
            break;
        case 7:
        case 8:
        case 16:
            // These types share integer storage, and the scale tells them apart: 2 or more
            // decimals make a Valor, 1 a Decimal, 0 an Inteiro.
            c.tipo = escala >= 2 ? Coluna::Tipo::Valor : escala > 0 ? Coluna::Tipo::Decimal : Coluna::Tipo::Inteiro;
            break;
        case 12:
            c.tipo = Coluna::Tipo::Data;
            break;
        case 35:
            c.tipo = Coluna::Tipo::Momento;
            break;
        default:
            c.tipo = Coluna::Tipo::Outro;
            break;
        }
        // The first column of a table creates its entry; the later ones find it and add to it.
        Tabela &t = m_tabelas[tabela];
        t.nome = tabela;
        // Goes by name and type, apart from the declared constraint: in table PEDIDO the integer
        // column PK_PEDIDO becomes chave. It relies on c.tipo, so it must follow the switch.
        if (c.nome == QStringLiteral("PK_") + tabela && c.tipo == Coluna::Tipo::Inteiro)
            t.chave = c.nome;
        t.colunas.append(c);
    }
    // A key over several columns gives one row per index segment, so each of its columns is marked
    // in turn.
    db::Statement pk(tr, QStringLiteral("SELECT TRIM(C.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C"
                                        " JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME"
                                        " WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    pk.execute();
    while (pk.fetch()) {
        // Looks up with find, as operator[] would add an empty table for each key whose table the
        // first query left out.
        auto it = m_tabelas.find(pk.value(0).toString());
        if (it == m_tabelas.end())
            continue;
        for (Coluna &c : it->colunas)
            if (c.nome == pk.value(1).toString())
                c.chavePrimaria = true;
    }
}

// Returns nullptr for an unknown name, which leituras uses to ask whether a word is a table at
// all. The lookup adds no entry.
const Tabela *Esquema::tabela(const QString &nome) const {
    auto it = m_tabelas.constFind(nome);
    return it == m_tabelas.cend() ? nullptr : &*it;
}

// Merges table by table. A table whose set of columns is empty still gets its entry here, so the
// fact that it was read is kept.
void Leituras::junta(const Leituras &outras) {
    for (auto it = outras.colunas.cbegin(); it != outras.colunas.cend(); ++it)
        colunas[it.key()].unite(it.value());
}

namespace {

// A statement's words: identifiers in capitals and the punctuation between them; string literals
// and comments are left out, so that a value never reads as a column.
struct Palavra {
    // Unquoted words are in capitals, quoted ones keep their case, and punctuation comes one
    // character at a time. Reserved words count as identifiers too.
    QString texto;
    bool identificador = false;
};

// One pass from left to right in which every branch moves i forward. "select x.nome from A x"
// gives SELECT, X, ., NOME, FROM, A, X. A literal, quoted name or comment that is not closed runs
// to the end of the text.
QList<Palavra> palavras(const QString &sql) {
    QList<Palavra> out;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            ++i;
            while (i < n) {
                if (sql[i] == u'\'') {
                    // A doubled quote is a quote inside the literal, so 'it''s' remains one
                    // literal and its tail is not read as words.
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // The literal leaves a mark in its place, so the words on either side of it do not
            // become neighbours.
            out.append({QStringLiteral("'"), false});
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype fim = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
        } else if (c == u'"') {
            const qsizetype fim = sql.indexOf(u'"', i + 1);
            out.append({sql.mid(i + 1, (fim < 0 ? n : fim) - i - 1), true});
            i = fim < 0 ? n : fim + 1;
        } else if (c.isLetter() || c == u'_' || c == u'$') {
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            out.append({sql.mid(i, j - i).toUpper(), true});
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i;
            // Takes the dot and letters along with the digits. Otherwise the dot of 1.5 would
            // stand as a separate word and look like the one between an alias and a column.
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'.'))
                ++j;
            out.append({QStringLiteral("0"), false});
            i = j;
        } else {
            out.append({QString(c), false});
            ++i;
        }
    }
    return out;
}

// Tells an alias from the word that goes on with the statement: in "FROM PEDIDO WHERE" the word
// WHERE must not become an alias of PEDIDO.
bool palavraReservada(const QString &p) {
    static const QSet<QString> reservadas = {
        QStringLiteral("WHERE"),   QStringLiteral("ON"),      QStringLiteral("JOIN"),   QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),   QStringLiteral("INNER"),   QStringLiteral("OUTER"),  QStringLiteral("FULL"),
        QStringLiteral("CROSS"),   QStringLiteral("GROUP"),   QStringLiteral("ORDER"),  QStringLiteral("HAVING"),
        QStringLiteral("UNION"),   QStringLiteral("AS"),      QStringLiteral("WITH"),   QStringLiteral("SET"),
        QStringLiteral("VALUES"),  QStringLiteral("PLAN"),    QStringLiteral("ROWS"),   QStringLiteral("FOR"),
        QStringLiteral("INTO"),    QStringLiteral("AND"),     QStringLiteral("OR"),     QStringLiteral("USING"),
        QStringLiteral("NATURAL"), QStringLiteral("SELECT"),  QStringLiteral("FROM"),   QStringLiteral("WHEN"),
        QStringLiteral("THEN"),    QStringLiteral("ELSE"),    QStringLiteral("END"),    QStringLiteral("NOT"),
        QStringLiteral("EXISTS"),  QStringLiteral("IN"),      QStringLiteral("IS"),     QStringLiteral("NULL"),
        QStringLiteral("BETWEEN"), QStringLiteral("LIKE"),    QStringLiteral("FIRST"),  QStringLiteral("SKIP"),
        QStringLiteral("DISTINCT"), QStringLiteral("ALL"),    QStringLiteral("RETURNING")};
    return reservadas.contains(p);
}

} // namespace

// Works on words, without parsing: for each statement a first pass gathers tables and aliases, a
// second credits columns to them. Names count only if the schema knows them. Scopes of subqueries
// are not told apart, so a column may be credited to more tables than the one really read.
Leituras leituras(const Esquema &esquema, const std::vector<db::RecordedStatement> &instrucoes) {
    Leituras out;
    QSet<QString> vistos;
    for (const db::RecordedStatement &instrucao : instrucoes) {
        // The result is a set of names, so a statement text seen before could add nothing.
        if (vistos.contains(instrucao.sql))
            continue;
        vistos.insert(instrucao.sql);
        const QList<Palavra> p = palavras(instrucao.sql);
        // The tables the statement names after FROM or JOIN (or a comma of a FROM list), and the
        // aliases it gives them.
        QSet<QString> tabelas;
        // Holds several tables under one alias, because two subqueries of a statement may use the
        // same letter for different tables.
        QMultiHash<QString, QString> apelidos;
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (!p[i].identificador || !esquema.tabela(p[i].texto))
                continue;
            const bool depoisDePonto = i > 0 && p[i - 1].texto == u".";
            const bool antesDePonto = i + 1 < p.size() && p[i + 1].texto == u".";
            // After a dot the word is a column, even when a table has the same name.
            if (depoisDePonto)
                continue;
            const QString anterior = i > 0 ? p[i - 1].texto : QString();
            bool referencia = anterior == u"FROM" || anterior == u"JOIN" || anterior == u"UPDATE" ||
                              anterior == u"INTO";
            if (!referencia && anterior == u",") {
                // A FROM list: the comma follows a table reference ("FROM A X, B Y").
                qsizetype k = i - 2;
                // Two shapes are accepted before the comma: a table with its alias, where p[k] is
                // X and p[k - 1] is A, and a bare table straight after FROM or JOIN, as in "FROM
                // A, B".
                if (k >= 0 && p[k].identificador && k - 1 >= 0 && p[k - 1].identificador &&
                    esquema.tabela(p[k - 1].texto))
                    referencia = true;
                else if (k >= 0 && p[k].identificador && esquema.tabela(p[k].texto) && k - 1 >= 0 &&
                         (p[k - 1].texto == u"FROM" || p[k - 1].texto == u"JOIN"))
                    referencia = true;
            }
            // A table name followed by a dot, as in PEDIDO.NOME, is enough on its own; without a
            // dot or a reference before it, the word may be a column or an alias and is dropped.
            if (!referencia && !antesDePonto)
                continue;
            const QString tabela = p[i].texto;
            tabelas.insert(tabela);
            // The table is also an alias of itself, so PEDIDO.NOME and P.NOME are resolved by the
            // same lookup below.
            apelidos.insert(tabela, tabela);
            qsizetype j = i + 1;
            if (j < p.size() && p[j].texto == u"AS")
                ++j;
            if (j < p.size() && p[j].identificador && !palavraReservada(p[j].texto))
                apelidos.insert(p[j].texto, tabela);
        }
        if (tabelas.isEmpty())
            continue;
        // Creates the entry even if no column follows, so that a SELECT COUNT(*) still shows its
        // table as read.
        for (const QString &t : tabelas)
            out.colunas[t];
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (!p[i].identificador)
                continue;
            if (i + 2 < p.size() && p[i + 1].texto == u"." && p[i + 2].identificador) {
                const QString coluna = p[i + 2].texto;
                // An unknown alias gives an empty list and the column is ignored. The table
                // pointer cannot be null here, as apelidos receives only tables found in the
                // schema.
                for (const QString &t : apelidos.values(p[i].texto))
                    if (esquema.tabela(t)->coluna(coluna))
                        out.colunas[t].insert(coluna);
                // Together with the loop's own step this passes the dot and the column, which
                // would otherwise be read again as an unqualified name.
                i += 2;
                continue;
            }
            // Reached by the third part of a name such as A.B.C, whose first two parts were
            // consumed above.
            if (i > 0 && p[i - 1].texto == u".")
                continue;
            // Without a qualifier the column goes to every table of the statement that has it:
            // NOME in a join of CLIENTE and PRODUTO counts for both if both have one.
            for (const QString &t : tabelas)
                if (esquema.tabela(t)->coluna(p[i].texto))
                    out.colunas[t].insert(p[i].texto);
        }
    }
    return out;
}

} // namespace vesko::test::relacoes
