#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <initializer_list>

namespace vesko::data {
class TFDConnection;
}
namespace vesko::report {
class Report;
struct ReportLayout;
} // namespace vesko::report

// What the two payment reports (origin of extra-budget payments, creditor account) share: the period
// as the parameter forms give it, the page header and the way they are previewed.

// A dd/mm/yyyy text of the forms as a date to bind; raises vesko::Error on anything else, so that a
// malformed period never becomes an empty report that looks like a period without payments.
QDate DataDoPeriodo(const QString &ddmmaaaa);

// The name at the head of the page: the entity chosen in the main window when there is one, else the
// installation's name (CLNT1 of the installation record).
QString NomeCabecalhoPagamentos(vesko::data::TFDConnection &conexao);

// The logo of the installation when the table of logos says it is to be shown ("S"); empty otherwise.
QByteArray LogoRelatorio(vesko::data::TFDConnection &conexao);

// Letter paper, landscape; the header with the logo, the page "x de y", the name, the title and the
// line "(Período de Pagamento: <início> até <fim>) "; `altura` is the height of the header band the
// caller's column titles go below (they start at `topoColunas`).
struct CabecalhoPagamentos {
    QString titulo;
    QString dtIni;
    QString dtFim;
    QString nome;
    QByteArray logo;
};
constexpr double topoColunas = 30;
void MontaCabecalhoPagamentos(vesko::report::ReportLayout &layout, const CabecalhoPagamentos &cabecalho);

// One column of a payment report: its title in the page header, its field in the detail band, side by
// side from the left margin in the order given.
struct ColunaPagamentos {
    const char *titulo; // UTF-8
    const char *campo;
    double largura;
    QString formato;
    bool direita = false; // aligned right (amounts)
};
void MontaColunasPagamentos(vesko::report::ReportLayout &layout,
                            std::initializer_list<ColunaPagamentos> colunas);

// The payment reports' preview: on screen, maximised, printing to a file allowed with PDF offered
// first.
void ConfiguraPreviewPagamentos(vesko::report::Report &relatorio);
