#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/sys/Currency.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace vesko::report {
class MemoryDataSource;
}

// A row of a statement, its fields by upper-cased name, values as the reports print them (amounts of
// NUMERIC columns as exact currency).
using LinhaConsulta = QHash<QString, QVariant>;

// Runs the statement on TDM.Conexao with the parameters `vincula` binds and reads every row at once:
// the statements' lookups and calculated fields are then worked out in memory, with no query per line.
QList<LinhaConsulta> LeConsulta(const QString &sql, const std::function<void(vesko::data::TFDQuery &)> &vincula);

// An amount as exact currency; null and absent count as zero.
vesko::Currency Valor(const QVariant &v);
QVariant Moeda(vesko::Currency c);

// The rows into a memory table with the given fields, in that order (absent fields empty).
void Preenche(vesko::report::MemoryDataSource &tabela, const QStringList &campos, const QList<LinhaConsulta> &linhas);
