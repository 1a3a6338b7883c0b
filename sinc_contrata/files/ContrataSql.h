#pragma once

#include <QString>

// The SQL fragments the SINC-Contrata statements share: the court's procedure kind of a purchasing
// modality, the procedure identifier, the process number, the purpose. Every fragment is fixed text over
// the suite's columns; the run's values stay bound in the statements that use them.
namespace ContrataSql {

// Which modalities a file's kind table names.
enum class Tabela {
    Licitatorio, // 2 CC, 3 TP, 4 CP, 6 LL, 7 CO, 8 PP, 9 and 10 PE
    Contratacao, // 1, 11 and 12 DP; 5, 15 and 16 IN
    Todas,       // both of the above
    Ano2022,     // the competitive kinds, 1, 11 and 12 DP, 5 IN
};

// The kind: C.NATUREZATCE when set, otherwise the table's code of `modalidade`, otherwise empty.
QString tipo(Tabela tabela, const QString &modalidade = QStringLiteral("COALESCE(C.CODMOD, L.CODMOD)"));
// The kind followed by C.NUMERO and C.ANO as whole numbers (0 when null), no separator.
QString id(const QString &tipo);
// L.PROCESSO up to its first "/", without dots.
QString processo(const QString &coluna = QStringLiteral("L.PROCESSO"));
// A text up to its first "/" (the whole text without one).
QString antesDaBarra(const QString &coluna);
// The purpose of a purchasing procurement, from its object type or else its flags.
QString finalidade();
// "CAST(<expr> AS VARCHAR(n))": the branches of a union agree on their columns' types.
QString txt(const QString &expr, int n = 60);
// The condition that joins the contract `t` to the sanction S of the procedure P: by its key, and a
// sanction typed before the key was kept by the contract's code within the procedure's entity (each
// entity numbers its own contracts, so a code alone may name two).
QString contratoDaSancao(const QString &t);
// A date column compared by its date, so a timestamp of the last day after midnight is in the period.
QString noPeriodo(const QString &coluna);

} // namespace ContrataSql
