#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace vesko::data {
class TFDQuery;
}

// The optional filters of a report's statement: one equality condition per value given, in the order
// added, each value a bound parameter. The entity counts when not empty; the vínculo and the sources
// of funds when not empty after trimming blanks, and then the value compared is the text as typed.
// The conditions join as a WHERE clause (Where) where the statement has none of its own at that
// place, or as a continuation (E) after its own conditions. Column names come from the report's own
// code, never from what the user typed.
class FiltroRelatorio {
public:
    // `prefixo` names the parameters (":F1", ":F2" ...), so that two lists can share a statement.
    explicit FiltroRelatorio(QString prefixo = QStringLiteral("F"));

    // "alias.COLUNA" = the entity's code (bound as a number when it is one).
    void Entidade(const QString &coluna, const QString &valor);
    // "alias.COLUNA" = the text, when it holds anything but blanks.
    void Texto(const QString &coluna, const QString &valor);

    bool vazio() const { return m_condicoes.empty(); }
    QString Where() const; // " WHERE c1 = :F1 AND c2 = :F2", or empty
    QString E() const;     // " AND c1 = :F1 AND c2 = :F2", or empty
    void Vincula(vesko::data::TFDQuery &query) const;

private:
    struct Condicao {
        QString coluna;
        QString parametro;
        QString valor;
        bool numero = false;
    };
    QString juntas() const;

    QString m_prefixo;
    std::vector<Condicao> m_condicoes;
};

// A period of whole days on a date or timestamp column: "coluna >= :INI and coluna < :FIM", FIM bound
// as the day after the last, so that a posting at any hour of the last day counts and one at midnight
// of the next day does not.
QString CondicaoPeriodo(const QString &coluna, const QString &inicio = QStringLiteral("DTINI"),
                        const QString &fim = QStringLiteral("DTFIMMAIS1"));
void VinculaPeriodo(vesko::data::TFDQuery &query, QDate primeiro, QDate ultimo,
                    const QString &inicio = QStringLiteral("DTINI"),
                    const QString &fim = QStringLiteral("DTFIMMAIS1"));
