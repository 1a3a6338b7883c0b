#pragma once

#include "platform/sys/Currency.h"
#include "sinc/writer/SincSelection.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SincParametros;

namespace vesko::db {
class Attachment;
}

// The balances of the trial balance's months, read in one pass over the journal lines up to the
// last month's end. Every month's balance of an account and attribute combination adds the lines
// dated up to that month's end, and its balance before the month those dated before it (with the
// opening lines of the year up to its end): so the lines are read once, each summed into the slot
// of the month it falls in (or of the time before the first month), and each month's two balances
// follow from the previous month's. Reading the year to date again for every month, and grouping
// it there by the ten attributes, sorted the whole journal twice over on wide text keys, past the
// engine's sort memory; working the attributes out in the statement, with the account's chart rows
// looked up for every line, cost the engine some ten times a plain read of the lines.
//
// The lines come as stored; the lines alike in every column the attributes read are summed
// together, and the layout works the attributes out once for each such set (`Atributos`). The
// combinations are then the engine's own groups: texts equal but for blanks at their right are one
// group (the character set's comparison pads the shorter with blanks), NULL is a value of its own,
// and the rows come month by month and, within a month, by account and attributes in the engine's
// order of them (NULL first; texts by their Windows-1252 bytes without the blanks at their right, a
// text before a longer one it starts; the remainder's year as a number).
class SaldosDoBalancete final : public SincSelection {
public:
    // The text attributes, in the order of the rows.
    enum Coluna { BALCO, PO, FP, DC, FR, CO, NR, ND, FS, kTextos };
    // The journal's columns the attributes are worked out from, in the statement's order; the
    // function and subfunction joined by the engine (CDFUNCAO || CDSUBFUNCAO), the one way either is read.
    enum Fonte { ISF, DIVIDACONSOLIDADA, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN, CODRE, CDCATEC_STN,
                 FUNCAO_SUBFUNCAO, kFontes };

    // A line's account, entity and attribute sources (NULL: no value), as the journal holds them.
    struct Linha {
        QByteArrayView balco;
        qint64 ug = 0;
        std::array<std::optional<QByteArrayView>, kFontes> fontes;
        std::optional<qint64> anoDoc;
    };
    // What the layout makes of a line: its attributes (NULL: none) and the sign of its balance (1:
    // debit less credit, -1: credit less debit); SEMCONTA the chart table that lacks its account;
    // `falta` what the combination lacks that the court needs of it (an attribute its account's
    // type carries, the type itself), as the row naming it says.
    // The texts are views: of the line's own bytes, of what the layout keeps for the whole reading
    // (the chart, the entities) or of texts it made for this line, which stay valid until it is
    // asked for the next line's.
    struct Combinacao {
        std::array<std::optional<QByteArrayView>, kTextos> textos;
        std::optional<qint64> ai;
        int sinal = 1;
        QString semConta;
        QString falta;
    };
    // The combinations a line belongs to: one for each row of its entity (none: the line is left
    // out, as an inner join leaves it).
    using Atributos = std::function<void(const Linha &, std::vector<Combinacao> &)>;

    // Runs `sql` (one read-only snapshot) and sums its lines into the months of `ano` from
    // `primeiroMes`, `meses` of them. Its columns, in this order: BALCO, UG, DATAE, IE, DEBIT, CREDI,
    // the sources of Fonte and ANO_DOC. When some line lacks its debit, its credit or its kind (IE),
    // `sqlSemValor` (the same parameters, and the account as :CONTA) gives those lines of each such
    // account, in the same columns and then the line's key.
    void Abre(vesko::db::Attachment &db, const QString &sql, const QString &sqlSemValor,
              const SincParametros &parametros, int ano, int primeiroMes, int meses, const Atributos &atributos);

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
    // The largest key of a line lacking its debit, credit or kind among the combination's lines up to
    // the month's end.
    std::optional<qint64> semValor() const { return linha().semValor; }
    const QString &semConta() const { return grupo().semConta; }
    const QString &falta() const { return grupo().falta; }

private:
    // A combination's sums per slot (lines not opening, then opening lines, per month), the largest
    // key of its lines without amount per slot and its first slot with a line.
    struct Somas {
        std::vector<vesko::Currency> somas;
        std::vector<std::optional<qint64>> semValor;
        int primeiraFaixa = 0;
    };
    struct Grupo {
        std::array<QString, kTextos> textos; // as the first line read holds them; empty for NULL
        std::array<bool, kTextos> nulos{};
        std::optional<qint64> ai;
        QString semConta, falta;
        std::array<QByteArray, kTextos> chaves; // the texts' bytes without the blanks at their right
        Somas somas;
    };
    struct Registro {
        int grupo = 0;
        int mes = 0; // 0 for the first month
        vesko::Currency inicial, atual;
        std::optional<qint64> semValor;
    };
    static bool antes(const Grupo &a, const Grupo &b);
    int grupoDe(const Combinacao &c, size_t faixas);
    void monta(int meses);
    const Registro &linha() const { return m_linhas[m_at]; }
    const Grupo &grupo() const { return m_grupos[size_t(linha().grupo)]; }

    std::vector<Grupo> m_grupos;
    std::vector<Registro> m_linhas;
    std::unordered_map<std::string, int> m_porChave; // a combination's key -> its group
    std::string m_chave;                             // the key of the combination looked up
    size_t m_at = 0;
    int m_primeiroMes = 1;
};
