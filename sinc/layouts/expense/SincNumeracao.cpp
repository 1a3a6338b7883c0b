#include "sinc/layouts/expense/SincNumeracao.h"

#include "platform/data/TFDConnection.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincFilhos.h"

#include <algorithm>

namespace sincdespesa {

namespace {

// Days, keys and movements are bound one by one; a statement takes at most this many days, or this
// many movements, well inside the database's limit of 1500 values in a list.
constexpr qsizetype kLote = 300;
constexpr qsizetype kLoteMovimentos = 1000;
// The days of the movements a file refers to, in one statement: four years of days, where a year's
// files refer to at most its own days and those of the remainders of a few years before.
constexpr qsizetype kLoteDiasReferidos = 1460;

// The join of a commitment's ficha under B: surrogate keys from 2025, the natural keys before (a
// ficha stored twice counts its movements once, so that the numbers of the day stay as they were).
QString ficha(int ano, const QString &a) {
    return ano >= 2025 ? QStringLiteral(" JOIN DESDIS B ON B.PK_DESDIS = %1.FK_DESDIS").arg(a)
                       : sincfilhos::FichaDaDespesa(QStringLiteral("B"), a + QStringLiteral(".FICHA"));
}

// The movements of one kind that the numbering counts, with their key, day and sequence columns.
struct Origem {
    QString sql;   // SELECT ... WHERE <conditions of the kind>, answering CHAVE, PK, DATA and CONTA
    QString dia;   // the day column in `sql`
    QString chave; // the key expression in `sql`
};

Origem origem(int ano, Movimento tipo) {
    if (ano == 2023) {
        switch (tipo) {
        case Movimento::Empenho:
            // The stored number orders a 2023 day: one more than the commitments with a smaller one.
            return {QStringLiteral("SELECT B.EMPRESA AS CHAVE, A.PK_DESPES AS PK, A.DATAE AS DATA, A.NEMPG"
                                   " FROM DESPES A%1 WHERE B.EXTRA = 'N'")
                        .arg(ficha(ano, QStringLiteral("A"))),
                    QStringLiteral("A.DATAE"), QStringLiteral("B.EMPRESA")};
        case Movimento::Liquidacao:
            return {QStringLiteral("SELECT B.EMPRESA AS CHAVE, L.PK_VIEWLIQ AS PK, L.DATAE AS DATA"
                                   " FROM VIEWLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP%1"
                                   " JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA"
                                   " WHERE B.EXTRA = 'N' AND L.VADEM <> 0")
                        .arg(ficha(ano, QStringLiteral("P"))),
                    QStringLiteral("L.DATAE"), QStringLiteral("B.EMPRESA")};
        case Movimento::Pagamento:
            return {QStringLiteral("SELECT B.EMPRESA AS CHAVE, R.PK_RATEIO_PAGAMENTO AS PK, R.DTLAN AS DATA"
                                   " FROM RATEIO_PAGAMENTO R JOIN DESPES P ON P.PKEMP = R.PKEMP%1"
                                   " JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA"
                                   " WHERE B.EXTRA = 'N' AND COALESCE(R.CHEQN, '') <> 'DESCONTO' AND R.VALOR <> 0")
                        .arg(ficha(ano, QStringLiteral("P"))),
                    QStringLiteral("R.DTLAN"), QStringLiteral("B.EMPRESA")};
        }
    }
    switch (tipo) {
    case Movimento::Empenho:
        return {QStringLiteral("SELECT G.CHAVE, A.PK_DESPES AS PK, A.DATAE AS DATA, IIF(A.VADEM <> 0, 1, 0) AS CONTA"
                               " FROM DESPES A%1 JOIN GK G ON G.EMPRESA = B.EMPRESA"
                               " WHERE B.EXTRA = 'N'")
                    .arg(ficha(ano, QStringLiteral("A"))),
                QStringLiteral("A.DATAE"), QStringLiteral("G.CHAVE")};
    case Movimento::Liquidacao:
        return {QStringLiteral("SELECT G.CHAVE, L.PK_VIEWLIQ AS PK, L.DATAE AS DATA, IIF(L.VADEM <> 0, 1, 0) AS CONTA"
                               " FROM VIEWLIQ L JOIN DESPES P ON %1%2"
                               " JOIN GK G ON G.EMPRESA = B.EMPRESA WHERE B.EXTRA = 'N'")
                    .arg(ano >= 2025 ? QStringLiteral("P.PK_DESPES = L.FK_DESPES") : QStringLiteral("P.PKEMP = L.PKEMP"),
                         ficha(ano, QStringLiteral("P"))),
                QStringLiteral("L.DATAE"), QStringLiteral("G.CHAVE")};
    case Movimento::Pagamento:
        // Rows of VALOR 0 are never written but count, as they always have.
        return {QStringLiteral("SELECT G.CHAVE, R.PK_RATEIO_PAGAMENTO AS PK, R.DTLAN AS DATA, 1 AS CONTA"
                               " FROM RATEIO_PAGAMENTO R JOIN DESPES P ON P.PKEMP = R.PKEMP"
                               "%1 JOIN GK G ON G.EMPRESA = B.EMPRESA"
                               " WHERE B.EXTRA = 'N' AND COALESCE(R.CHEQN, '') <> 'DESCONTO'")
                    .arg(ficha(ano, QStringLiteral("P"))),
                QStringLiteral("R.DTLAN"), QStringLiteral("G.CHAVE")};
    }
    return {};
}

// The window query over the movements of the given days and keys: a day's sequence is computed
// over its whole group, so restricting to whole days and groups leaves every number as it is.
QString numeracaoSql(int ano, Movimento tipo, const QString &restricao, const QString &movimentos,
                     const QString &juncao = QString()) {
    const Origem o = origem(ano, tipo);
    const QString janela =
        ano != 2023 ? QStringLiteral("SUM(X.CONTA) OVER (PARTITION BY X.CHAVE, X.DATA ORDER BY X.PK) + 1 - X.CONTA")
        : tipo == Movimento::Empenho
            ? QStringLiteral("RANK() OVER (PARTITION BY X.CHAVE, X.DATA ORDER BY X.NEMPG)")
            : QStringLiteral("ROW_NUMBER() OVER (PARTITION BY X.CHAVE, X.DATA ORDER BY X.PK)");
    // The list of movements filters the numbered days afterwards, never the days' rows themselves.
    // The opening comment names the statement in the server's monitoring and in recorded runs.
    return QStringLiteral("/* numeracao */ %1SELECT N.CHAVE, N.PK, N.SEQ FROM (SELECT X.CHAVE, X.PK, %2 AS SEQ FROM (%3%4) X) N%5%6")
        .arg(ano == 2023 ? QString() : QStringLiteral("WITH ") + ChavesGrupoSql(ano) + u' ', janela, o.sql,
             restricao, juncao, movimentos.isEmpty() ? QString() : QStringLiteral(" WHERE ") + movimentos);
}

int indice(Movimento tipo) {
    return int(tipo);
}

} // namespace

void SincNumeracao::garante(vesko::data::TFDConnection &conexao, vesko::data::TFDConnection *segunda, int ano,
                            Movimento tipo, const QList<MovimentoNumerado> &proprios,
                            const QList<MovimentoNumerado> &referidos, const MovimentosReferidos &listagem) {
    vesko::data::TFDConnection &cnx =
        ano == 2023 && tipo != Movimento::Empenho && segunda ? *segunda : conexao;
    Tipo &t = m_tipos[indice(tipo)];

    // The days of the file's own movements, whole.
    QSet<QString> chaves;
    QSet<QDate> dias;
    for (const MovimentoNumerado &m : proprios) {
        if (m.chave.isEmpty() || !m.data.isValid() || t.dias.contains({m.chave, m.data.toJulianDay()}))
            continue;
        chaves.insert(m.chave);
        dias.insert(m.data);
    }
    if (!dias.isEmpty()) {
        QList<QDate> lista(dias.begin(), dias.end());
        std::sort(lista.begin(), lista.end());
        for (qsizetype d = 0; d < lista.size(); d += kLote)
            carrega(cnx, ano, tipo, chaves, lista.mid(d, kLote), {});
        for (const QString &c : chaves)
            for (const QDate &d : dias)
                t.dias.insert({c, d.toJulianDay()});
    }

    // Movements of other days: those alone, by day, so that each statement frames few days.
    QList<MovimentoNumerado> faltam;
    QSet<qint64> vistos;
    for (const MovimentoNumerado &m : referidos) {
        if (m.chave.isEmpty() || !m.data.isValid() || t.dias.contains({m.chave, m.data.toJulianDay()}) ||
            procura(t, m.chave, m.pk) || vistos.contains(m.pk))
            continue;
        vistos.insert(m.pk);
        faltam.append(m);
    }
    if (!faltam.isEmpty() && !listagem.sql.isEmpty()) {
        QSet<QString> chavesRef;
        QSet<QDate> diasRef;
        for (const MovimentoNumerado &m : std::as_const(faltam)) {
            chavesRef.insert(m.chave);
            diasRef.insert(m.data);
        }
        QList<QDate> lista(diasRef.begin(), diasRef.end());
        std::sort(lista.begin(), lista.end());
        for (qsizetype d = 0; d < lista.size(); d += kLoteDiasReferidos)
            carrega(cnx, ano, tipo, chavesRef, lista.mid(d, kLoteDiasReferidos), {}, &listagem);
        // What the listing left out (nothing, when it holds what the file refers to), one by one.
        faltam.removeIf([&](const MovimentoNumerado &m) { return procura(t, m.chave, m.pk) != nullptr; });
    }
    std::sort(faltam.begin(), faltam.end(),
              [](const MovimentoNumerado &a, const MovimentoNumerado &b) { return a.data < b.data; });
    for (qsizetype i = 0; i < faltam.size(); i += kLoteMovimentos) {
        QSet<QString> chavesRef;
        QSet<QDate> diasRef;
        QHash<QString, QList<qint64>> pks;
        for (qsizetype k = i; k < std::min(i + kLoteMovimentos, faltam.size()); ++k) {
            chavesRef.insert(faltam.at(k).chave);
            diasRef.insert(faltam.at(k).data);
            pks[faltam.at(k).chave] << faltam.at(k).pk;
        }
        QList<QDate> lista(diasRef.begin(), diasRef.end());
        std::sort(lista.begin(), lista.end());
        carrega(cnx, ano, tipo, chavesRef, lista, pks);
    }
}

void SincNumeracao::carrega(vesko::data::TFDConnection &conexao, int ano, Movimento tipo,
                            const QSet<QString> &chaves, const QList<QDate> &dias,
                            const QHash<QString, QList<qint64>> &pks, const MovimentosReferidos *listagem) {
    const Origem o = origem(ano, tipo);
    QStringList listaChaves(chaves.begin(), chaves.end());
    listaChaves.sort();
    SincParametros params;
    const auto marcas = [&params](const QString &prefixo, qsizetype n, const auto &valor) {
        QStringList m;
        for (qsizetype i = 0; i < n; ++i) {
            const QString nome = prefixo + QString::number(i);
            m << u':' + nome;
            params.add(nome, valor(i));
        }
        return m.join(QStringLiteral(", "));
    };
    const QString marcasDias = marcas(QStringLiteral("D"), dias.size(), [&](qsizetype i) {
        return vesko::db::Value(dias.at(i));
    });
    // 2023 keys are entity codes, compared as numbers; later ones normalised CNPJs.
    const auto valorChave = [ano](const QString &chave) {
        bool numero = false;
        const qint64 codigo = chave.toLongLong(&numero);
        return ano == 2023 && numero ? vesko::db::Value(codigo) : vesko::db::Value(chave);
    };
    const QString marcasChaves = marcas(QStringLiteral("K"), listaChaves.size(),
                                        [&](qsizetype i) { return valorChave(listaChaves.at(i)); });
    // Movements asked for one by one come back under the key they were asked for alone: an entity
    // in two groups (its own CNPJ and the town hall's token) would otherwise bring each twice.
    QStringList porChave;
    qsizetype n = 0;
    for (qsizetype c = 0; c < listaChaves.size(); ++c) {
        const QList<qint64> lista = pks.value(listaChaves.at(c));
        if (lista.isEmpty())
            continue;
        const QString marcaChave = marcas(QStringLiteral("R%1_").arg(c), 1, [&](qsizetype) {
            return valorChave(listaChaves.at(c));
        });
        const QString marcasPks = marcas(QStringLiteral("P%1_").arg(n++), lista.size(),
                                         [&](qsizetype i) { return vesko::db::Value(lista.at(i)); });
        porChave << QStringLiteral("(N.CHAVE = %1 AND N.PK IN (%2))").arg(marcaChave, marcasPks);
    }
    // The movements the listing names, joined once as a set: a test of the listing for every movement
    // of the days numbered ran it again for each of them.
    QString juncao;
    if (listagem) {
        juncao = QStringLiteral(" JOIN (SELECT DISTINCT L.K FROM (%1) L (K)) R ON R.K = N.PK").arg(listagem->sql);
        params.add(QStringLiteral("INICIO"), listagem->inicio);
        params.add(QStringLiteral("FIM"), listagem->fim);
    }
    const QString sql =
        numeracaoSql(ano, tipo,
                     QStringLiteral(" AND %1 IN (%2) AND %3 IN (%4)").arg(o.dia, marcasDias, o.chave, marcasChaves),
                     porChave.join(QStringLiteral(" OR ")), juncao);
    SincConsulta q(conexao);
    q.Abre(sql, params);
    ++m_consultas;
    m_linhas += q.recordCount();
    Tipo &t = m_tipos[indice(tipo)];
    for (q.First(); !q.atEnd(); q.next()) {
        const QString chave = chaveUnica(q.texto(u"CHAVE").trimmed());
        const qint64 pk = q.inteiro(u"PK"), seq = q.inteiro(u"SEQ");
        const auto it = t.seq.find(pk);
        if (it == t.seq.end()) {
            t.seq.insert(pk, {chave, seq});
        } else if (it->chave == chave) {
            it->seq = seq;
        } else {
            QList<Numero> &outros = t.outrosGrupos[pk];
            const auto mesmo =
                std::find_if(outros.begin(), outros.end(), [&](const Numero &n) { return n.chave == chave; });
            if (mesmo == outros.end())
                outros.append({chave, seq});
            else
                mesmo->seq = seq;
        }
    }
}

QString SincNumeracao::chaveUnica(const QString &chave) {
    for (const QString &c : std::as_const(m_chaves))
        if (c == chave)
            return c;
    m_chaves.append(chave);
    return chave;
}

const qint64 *SincNumeracao::procura(const Tipo &t, QStringView chave, qint64 pk) {
    const auto it = t.seq.constFind(pk);
    if (it == t.seq.constEnd())
        return nullptr;
    if (QStringView(it->chave) == chave)
        return &it->seq;
    const auto outros = t.outrosGrupos.constFind(pk);
    if (outros == t.outrosGrupos.constEnd())
        return nullptr;
    for (const Numero &n : *outros)
        if (QStringView(n.chave) == chave)
            return &n.seq;
    return nullptr;
}

std::optional<qint64> SincNumeracao::sequencia(Movimento tipo, const QString &chave, qint64 pk) const {
    if (const qint64 *seq = procura(m_tipos[indice(tipo)], QStringView(chave).trimmed(), pk))
        return *seq;
    return std::nullopt;
}

} // namespace sincdespesa
