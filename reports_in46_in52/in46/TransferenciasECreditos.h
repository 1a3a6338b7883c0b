#pragma once

#include "platform/sys/Currency.h"
#include "reports_in09/common/FiltroRelatorio.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

namespace vesko::data {
class TFDConnection;
}
namespace vesko::report {
class MemoryDataSource;
}

// The voluntary transfers and the additional credits of the year, as the IN 46/2017 demonstratives
// nº 2 and nº 3 print them and the IN 52/2017 statements CAM02 and CAM03 write them: the court
// compares the two, so both read the same rows. The demonstratives take the hub's period; the
// statements cover the whole database.

// A period of whole days, first and last.
using PeriodoConsulta = std::optional<std::pair<QDate, QDate>>;

// The agreements of type 2 with OBJETO, SITUACAO ("Em Execução" until one of the agreement's
// commitments has its accounts rendered, then "Prestação de Zadiva Aprovada"), DATAINI, DATAFIM,
// CNPJ_CONCEDENTE and CNPJ_CONVENENTE (".", "-" and "/" removed) and VALOR. With a period, the
// agreement's date lies in :DTINI to :DTFIM.
QString SqlTransferenciasVoluntarias(const FiltroRelatorio &filtro, bool comPeriodo);

// The credit kinds: the demonstrative prints them with accents; the court's file takes them without.
enum class TextosCredito { ComAcentos, SemAcentos };

// The positive credits grouped by decree, budget line, date and kind (DECRETO, FICHA, DATA,
// TIPOCREDITO, VALOR), in that order. With a period, the credit's date lies in :DTINI to :DTFIM.
QString SqlCreditosAdicionais(const FiltroRelatorio &filtro, bool comPeriodo, TextosCredito textos);
// The initial appropriation of the entity's budget lines (of every line without an entity).
QString SqlDotacaoInicial(const QString &CodEnt);

// The credits into `linhas` (DECRETO, FICHA, DATA, TIPOCREDITO, VALOR, SaldoIni, SaldoFim), each
// starting where the previous one ended, from the initial appropriation. The running figures are
// computed once, in row order, while the rows are read: a figure computed whenever a row is shown
// would start from wherever the last display left it. Answers the appropriation after the last credit.
vesko::Currency CarregaCreditosAdicionais(vesko::data::TFDConnection &conexao,
                                          vesko::report::MemoryDataSource &linhas, const QString &CodEnt,
                                          const QString &VinG, const QString &VinC,
                                          const PeriodoConsulta &periodo, TextosCredito textos);
