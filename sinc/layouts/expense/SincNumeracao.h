#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace vesko::data {
class TFDConnection;
}

namespace sincdespesa {

enum class Movimento { Empenho, Liquidacao, Pagamento };

// A movement whose court number a writer needs: its group key (the selection's CHAVE_REF; in 2023
// the entity's code), its date and its key (PK_DESPES, PK_VIEWLIQ or PK_RATEIO_PAGAMENTO).
struct MovimentoNumerado {
    QString chave;
    QDate data;
    qint64 pk = 0;
};

// The movements of other days that a file refers to, as the database lists them: a SELECT of one
// column, their keys, over the run's period (bound as :INICIO and :FIM), that holds at least every
// movement the file refers to (more do no harm: a movement's number never depends on which others
// are loaded with it).
struct MovimentosReferidos {
    QString sql;
    QDate inicio, fim;
};

// The court numbering of a run, worked out once and shared by the files that carry the numbers:
// the commitment numbers by the commitment, liquidation and payment files, the liquidation numbers
// by the liquidation and payment files (sequence rule in SincDespesa.h).
//
// A daily sequence only counts earlier movements of the same day and the same group, so the run
// loads only what its records need, when they need it: for the days of a file's own movements, the
// whole day of each group involved (one window query); for a movement of another day that a record
// refers to (the commitment of a liquidation, say), the whole days of all such movements in one
// statement, answering those the file's listing names. A file whose selection is empty loads
// nothing, and a day loaded for one file is not loaded again for the next. So a file takes a fixed
// number of statements, whatever the size of its period: listing the movements referred to by their
// keys took one statement per thousand of them.
class SincNumeracao {
public:
    // Makes sure the sequences of these movements are known. The 2023 liquidation and payment
    // counters run on `segunda` (the second data module's connection) when there is one.
    void garante(vesko::data::TFDConnection &conexao, vesko::data::TFDConnection *segunda, int ano,
                 Movimento tipo, const QList<MovimentoNumerado> &proprios,
                 const QList<MovimentoNumerado> &referidos = {}, const MovimentosReferidos &listagem = {});
    std::optional<qint64> sequencia(Movimento tipo, const QString &chave, qint64 pk) const;

    // The statements the numbering ran and the rows they returned (for the benchmark).
    int consultas() const { return m_consultas; }
    qint64 linhas() const { return m_linhas; }

private:
    // A movement's sequence in one group. Each record looks its numbers up by key and movement: found
    // by the movement's number first, then compared with the group's key, kept once for the run
    // (some groups to a run), so that a lookup neither hashes a text nor reaches for one elsewhere.
    struct Numero {
        QString chave;
        qint64 seq = 0;
    };
    struct Tipo {
        QSet<std::pair<QString, qint64>> dias; // (key, Julian day) loaded whole
        QHash<qint64, Numero> seq;             // pk -> sequence in the first group it was loaded for
        QHash<qint64, QList<Numero>> outrosGrupos; // pk -> sequences in further groups
    };
    static const qint64 *procura(const Tipo &t, QStringView chave, qint64 pk);
    // The run's copy of a group key, the same text for all its movements.
    QString chaveUnica(const QString &chave);
    // One statement: the sequences of the days and keys given, or only of the movements `pks`
    // (by key) among them, or of those `listagem` lists.
    void carrega(vesko::data::TFDConnection &conexao, int ano, Movimento tipo, const QSet<QString> &chaves,
                 const QList<QDate> &dias, const QHash<QString, QList<qint64>> &pks = {},
                 const MovimentosReferidos *listagem = nullptr);

    Tipo m_tipos[3];
    QList<QString> m_chaves;
    int m_consultas = 0;
    qint64 m_linhas = 0;
};

} // namespace sincdespesa
