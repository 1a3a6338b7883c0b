#pragma once

#include "platform/db/Value.h"
#include "record_files/generator/ConsultaRegistros.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>

struct ContextoRegistros;

// The rows a record reads for each row of its step: a commitment's items and schedule, a revenue
// entry's items, the withholdings an order paid, the requests and consignments of a reversed order.
// A year holds tens of thousands of such rows, and opening one selection per row cost a statement
// each (196,657 of them for 16,384 copies of the demonstration's movements, a quarter of the run's
// reading): the children of a step are read by one selection per entity and step instead, in the
// order the step writes its rows, and each row's record reads its own block of them as it would
// have read its own selection.
//
// The step's selection gives every block in the step's order, each block a row of the step (the
// columns of `ordem`, the step's own ORDER BY, and of `chave`, the row's key) with its children in
// their own order; a row without children gives one row whose `marca` is NULL. A row of the step
// that the step's selection does not hold where it stands (two rows equal in the step's order,
// which the step writes in either order, or a row the step repeats, its block already read) reads
// its children by `sqlPorLinha`, the selection of that row alone: so the records are those of one
// selection per row whatever the data, and the statements stay a fixed number per step as long as
// the rows keep their order.
//
// `ambiguo`: a column whose value on a block's rows, above 1, says the block's order is not told by
// the selection per row (rows of a block that its ORDER BY leaves equal, or that it does not order at
// all, where the record writes the first of them): that row too reads its children by `sqlPorLinha`.
//
// `crescente`: the step writes the rows that ask for children in the increasing order of their key
// (the orders' withholdings by order and withholding), so the step's selection may hold more blocks
// than rows ask for; a block before the key asked for is passed over, none after it is looked at.
struct FilhosRegistro {
    std::function<QString(const ContextoRegistros &)> sql{};
    std::function<ParametrosRegistro(const ContextoRegistros &)> parametros{};
    QStringList ordem{};
    QStringList chave{};
    QString marca{};
    bool crescente = false;
    QString sqlPorLinha{};
    QString ambiguo{};
};

// The blocks of each FilhosRegistro of the run, read as its steps go (ContextoRegistros::filhos).
class LeitoresFilhos {
public:
    LeitoresFilhos();
    ~LeitoresFilhos();
    LeitoresFilhos(const LeitoresFilhos &) = delete;
    LeitoresFilhos &operator=(const LeitoresFilhos &) = delete;

    // The children of the step's row whose key is `chave` (values in the order of `filhos.chave`);
    // the rows of the selection per row `porLinha` when they cannot be read in the step's order.
    LinhaRegistro &de(ContextoRegistros &ctx, const FilhosRegistro &filhos,
                      const QList<vesko::db::Value> &chave, const ParametrosRegistro &porLinha);
    // The rows read by their selection per row, for the tests and the benchmark.
    qint64 lidosPorLinha() const { return m_porLinha; }
    // Every row reads its children by its own selection (the reading the file is compared with).
    bool todosPorLinha = false;

private:
    class Leitor;
    std::unordered_map<const FilhosRegistro *, std::unique_ptr<Leitor>> m_leitores;
    qint64 m_porLinha = 0;
};
