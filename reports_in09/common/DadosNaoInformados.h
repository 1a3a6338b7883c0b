#pragma once

#include "platform/data/TFDQuery.h"

#include <QString>
#include <QStringList>

#include <functional>

// What a statement's own conditions leave out of its totals, or print empty, because the suite's data
// lacks a value the statement needs (a link, a code, a date, an amount, a name): the report still
// prints what it can, and before the preview the user is told each such row, so that a total short
// of a movement never reads as the whole. Each statement of `consultas` gives one text per row it
// finds ("Conta 6201: banco 001 não cadastrado"), with the parameters `vincula` binds (the report's
// period and filters); the texts of every statement show in one warning, in order, each once.
void AvisaNaoInformados(const QStringList &consultas, const std::function<void(vesko::data::TFDQuery &)> &vincula);

// The SQL text that opens a commitment's line of the warning, "Empenho 12 (ficha 3): ", from the
// alias of its DESPES row.
QString SqlEmpenhoNaoInformado(const QString &despes);

// The SQL text of a date column as the warning writes it, "05/03/2025" (NULL when the date is).
QString SqlDataNaoInformados(const QString &coluna);

// The statement that names each payment another entity stored under a commitment's number, up to the
// date parameter `fim`: a commitment is known by its number within its allocation's entity, so the
// payment counts in that other entity, not on this commitment ("Pagamento do empenho 20 de 05/03/2025:
// lançado pela entidade 2, não a do empenho (1)"). `despes` and `desdis` are the aliases the report's
// `condicoes` (its filters, " AND ...") name for the commitment and its allocation's first row.
QString SqlPagamentoDeOutraEntidade(const QString &despes, const QString &desdis, const QString &fim,
                                    const QString &condicoes);

// The warning's text for the rows found (empty when none): a heading and one row a line, at most 30,
// then how many more there are.
QString TextoNaoInformados(const QStringList &linhas);
