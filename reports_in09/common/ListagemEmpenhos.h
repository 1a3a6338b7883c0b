#pragma once

#include "reports_in09/common/ConsultaAnexo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vesko::data {
class TFDQuery;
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
    QString Sql() const;
    void Vincula(vesko::data::TFDQuery &query) const;
    // Runs the listing on TDM.Conexao.
    QList<LinhaConsulta> Le() const;

    // The columns of a row, in the statement's order.
    static const QStringList &Colunas();

private:
    FiltroEmpenhos m_filtro;
    Valor m_valor;
    QStringList m_ordem;
};
