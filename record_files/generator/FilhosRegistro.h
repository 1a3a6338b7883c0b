#pragma once

#include "platform/db/Value.h"
#include "record_files/generator/ConsultaRegistros.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>

struct ContextoRegistros;

// The rows a record reads for each row of its step: a commitment's items and schedule, a revenue
// entry's items, the withholdings an order paid, the requests and consignments of a reversed order.
// A year holds tens of thousands of such rows, and a selection opened for each of them cost a
// statement each (196,657 of them for 16,384 copies of the demonstration's movements), each a trip
// from the program to the database and back: the children of a step are read by one statement per
// entity and step instead, which runs the selection per row inside the database for each row of the
// step, in the order the step writes its rows, and each row's record reads its own block of them.
//
// The statement is an EXECUTE BLOCK made from two texts: `passo`, a selection of the columns of
// `chave` for the step's rows that ask for children (the step's order and the row's key: the values
// the record passes when it asks), and `sqlPorLinha`, the selection per row, whose parameters
// `ligacao` names from those columns. For each row of `passo` the block runs `sqlPorLinha` as it
// stands, the same text and so the same plan and order of rows as when the program opens it, and
// hands back its rows after the row's key (unless `crescente`, one row without children marked as
// such). The records are those of one selection per row, whatever the data.
//
// A row of the step that the block does not hold where it stands reads its children by `sqlPorLinha`
// itself: two rows equal in the step's order, which the step writes in either order; a row the step
// repeats, its block already read. On data whose steps keep their order the statements stay a fixed
// number per step.
//
// `crescente`: the rows ask in the increasing order of `chave` (whole numbers and dates, NULL first as
// Firebird sorts it), and `passo` gives every key asked for and possibly more, in that order: a block
// before the key asked for is passed over, and a key whose block is not there has no children. Else
// `passo` gives exactly the rows that ask, in the step's order (a text key, whose order this side
// does not know as the database does), and a row may ask by the last columns of `chave` alone.
struct FilhosRegistro {
    std::function<QString(const ContextoRegistros &)> passo{};
    std::function<ParametrosRegistro(const ContextoRegistros &)> parametros{};
    QStringList chave{};
    bool crescente = false;
    QString sqlPorLinha{};
    QList<QPair<QString, QString>> ligacao{}; // a parameter of sqlPorLinha and the column of `chave` it takes
};

// The blocks of each FilhosRegistro of the run, read as its steps go (ContextoRegistros::filhos).
class LeitoresFilhos {
public:
    LeitoresFilhos();
    ~LeitoresFilhos();
    LeitoresFilhos(const LeitoresFilhos &) = delete;
    LeitoresFilhos &operator=(const LeitoresFilhos &) = delete;

    // The children of the step's row whose values of `filhos.chave` are `chave`; the rows of the
    // selection per row with `porLinha` when they cannot be read from the step's block.
    LinhaRegistro &de(ContextoRegistros &ctx, const FilhosRegistro &filhos, const QList<vesko::db::Value> &chave,
                      const ParametrosRegistro &porLinha);
    // The rows read by their selection per row, for the tests and the benchmark.
    qint64 lidosPorLinha() const { return m_porLinha; }
    // Every row reads its children by its own selection (the reading the file is compared with).
    bool todosPorLinha = false;

    // The statement of a step's blocks (see FilhosRegistro), made from the texts as the database
    // describes them.
    static QString bloco(ConsultaRegistros &consultas, const QString &passo, const FilhosRegistro &filhos,
                         const QHash<int, QString> &conjuntos);

private:
    class Leitor;
    std::unordered_map<const FilhosRegistro *, std::unique_ptr<Leitor>> m_leitores;
    // Each FilhosRegistro's statements by the text of its `passo` (two of them may share one).
    std::unordered_map<const FilhosRegistro *, QHash<QString, QString>> m_blocos;
    QHash<int, QString> m_conjuntos;    // the database's character sets by id
    qint64 m_porLinha = 0;
};
