#pragma once

#include "platform/sys/Currency.h"
#include "sinc/writer/SincSelection.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class SincParametros;

namespace vesko::db {
class Attachment;
}

// The balances of the trial balance's months, read in one pass over the journal lines up to the
// last month's end. Every month's balance of an account and attribute combination adds the lines
// dated up to that month's end, and its balance before the month those dated before it (with the
// opening lines of the year up to its end): so the lines are read once, each summed into the
// combination's slot of the month it falls in (or of the time before the first month), and each
// month's two balances follow from the previous month's. Reading the year to date again for every
// month, and grouping it there by the ten attributes, sorted the whole journal twice over on wide
// text keys, past the engine's sort memory.
//
// The combinations are the engine's own groups: texts equal but for blanks at their right are one
// group (the character set's comparison pads the shorter with blanks), NULL is a value of its own,
// and the rows come month by month and, within a month, by account and attributes in the engine's
// order of them (NULL first; texts by their Windows-1252 bytes without the blanks at their right, a
// text before a longer one it starts; the remainder's year as a number).
class SaldosDoBalancete final : public SincSelection {
public:
    // The text attributes, in the order of the statement's first columns and of the rows.
    enum Coluna { BALCO, PO, FP, DC, FR, CO, NR, ND, FS, kTextos };

    // Runs `sql` (one read-only transaction) and sums its lines. Its columns, in this order: the nine
    // text attributes of Coluna, AI (the remainder's year, an integer or NULL), SALDO (the line's
    // signed amount), SEMVALOR (the key of a line without amount, else NULL), SEMCONTA (the chart
    // table that lacks the account, else NULL), FAIXA (0 for a line before the first month, k for one
    // in the k-th month) and ABERTURA (1 for an opening line, else 0). `meses` is the number of months.
    void Abre(vesko::db::Attachment &db, const QString &sql, const SincParametros &parametros, int primeiroMes,
              int meses);

    int recordCount() const override { return int(m_linhas.size()); }
    bool atEnd() const override { return m_at >= m_linhas.size(); }
    void next() override { ++m_at; }

    // The current row.
    int mes() const { return m_primeiroMes + linha().mes; }
    bool nulo(Coluna c) const { return grupo().nulos[c]; }
    // NULL as the empty text.
    const QString &texto(Coluna c) const { return grupo().textos[c]; }
    std::optional<qint64> ai() const { return grupo().ai; }
    vesko::Currency inicial() const { return linha().inicial; }
    vesko::Currency atual() const { return linha().atual; }
    // The largest key of a line without amount among the combination's lines up to the month's end.
    std::optional<qint64> semValor() const { return linha().semValor; }
    const QString &semConta() const { return grupo().semConta; }

private:
    struct Grupo {
        std::array<QString, kTextos> textos; // as the first line read holds them; empty for NULL
        std::array<bool, kTextos> nulos{};
        std::optional<qint64> ai;
        QString semConta;
        std::array<QByteArray, kTextos> chaves; // the texts' bytes without the blanks at their right
        int primeiraFaixa = 0;
        std::vector<vesko::Currency> somas;    // per slot: lines not opening, then opening lines
        std::vector<std::optional<qint64>> semValor; // per slot
    };
    struct Linha {
        int grupo = 0;
        int mes = 0; // 0 for the first month
        vesko::Currency inicial, atual;
        std::optional<qint64> semValor;
    };
    static bool antes(const Grupo &a, const Grupo &b);
    void monta(int meses);
    const Linha &linha() const { return m_linhas[m_at]; }
    const Grupo &grupo() const { return m_grupos[size_t(linha().grupo)]; }

    std::vector<Grupo> m_grupos;
    std::vector<Linha> m_linhas;
    size_t m_at = 0;
    int m_primeiroMes = 1;
};
