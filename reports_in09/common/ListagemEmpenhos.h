#pragma once

#include "reports_in09/common/ConsultaAnexo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vesko::data {
class TFDQuery;
}
namespace vesko::report {
class MemoryDataSource;
}

// The listing of the entity's budget commitments with their reinforcements, annulments, liquidated,
// paid and outstanding amounts, one row per commitment (not per reinforcement or annulment row).
//
// The filters (entity, vínculo, month or year, kinds of expense) restrict the commitments listed and,
// in the same way, the rows every amount sums: a reinforcement of another month, vínculo or kind does
// not count. The conditions are written once per pair of aliases from one list, so the values typed
// in the hub stay bound parameters in every sub-query (a vínculo "A.1" is a value, never SQL text).
// The payment order and cheque shown are those of the commitment's own last payment, whatever the
// filters.
struct FiltroEmpenhos {
    QString entidade;      // CodEmpresa; empty for every entity
    QString grupoVinculo;  // as typed; blanks alone filter nothing
    QString codigoVinculo; // as typed; blanks alone filter nothing
    int mes = 0;           // 1 to 12 for that month; 0 for the whole year
    bool orcamentario = false;
    bool restos = false; // extra-budget lines of the payable remainders (3211…)
    bool extra = false;  // the other extra-budget lines
};

class ListagemEmpenhos {
public:
    // Which commitments count by their own amount: Quadro III leaves out those of zero or less,
    // the IN 46 statement keeps every one that is not zero.
    enum class Valor { Positivo, NaoZero };

    explicit ListagemEmpenhos(FiltroEmpenhos filtro, Valor valor = Valor::Positivo);

    // The order of the rows: index 1 of "Ordem Impressão" ("Nº EMPENHO") by number then date, any
    // other choice (none included) by date then number; grouping by budget unit puts the unit first.
    static QStringList Ordem(int indiceOrdem, bool agrupa);
    void DefineOrdem(int indiceOrdem, bool agrupa) { m_ordem = Ordem(indiceOrdem, agrupa); }

    // The conditions of the filters on a commitment alias and its budget-line alias, each part preceded
    // by " AND ", the values as the parameters Vincula binds.
    QString Condicoes(const QString &empenho, const QString &dotacao) const;
    // The same, those on the commitment alone and those on its budget line alone.
    QString CondicoesDoEmpenho(const QString &empenho) const;
    QString CondicoesDaDotacao(const QString &dotacao) const;
    void Vincula(vesko::data::TFDQuery &query) const;

    // The listing as one statement whose every amount is a sum per commitment, each joining again the
    // rows it adds: what the reading below must give, row for row (the tests and the benchmark compare
    // the two). Run on a year's commitments it reads the movement tables once per commitment and kind
    // of amount.
    QString SqlPorEmpenho() const;

    // The reading: every row of the commitment table under the conditions on the commitment (the rows
    // each sum adds; whether it is listed, and its own columns); the budget lines under the conditions
    // on the line; the creditors; the units' codes ranked by the server, with the registered units;
    // the liquidations grouped by commitment; the payment splits by commitment and entity, those that
    // may be the last payment first. Every read in one snapshot of the database, each table once; the
    // rows are joined by their keys, summed and put in the listing's order here.
    QString SqlLancamentos() const;
    QString SqlDotacoes() const;
    static QString SqlCredores();
    static QString SqlUnidades();
    static QString SqlLiquidacoes();
    static QString SqlPagamentos();

    // Reads the listing into a report's table, in the columns' order.
    void Preenche(vesko::report::MemoryDataSource &tabela) const;
    // The same rows by column name.
    QList<LinhaConsulta> Le() const;

    // The columns of a row, in the statement's order.
    static const QStringList &Colunas();

private:
    FiltroEmpenhos m_filtro;
    Valor m_valor;
    QStringList m_ordem;
};
