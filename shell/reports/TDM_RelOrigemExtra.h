#pragma once

#include "platform/data/TFDQuery.h"

#include <QString>

#include <memory>

namespace vesko::data {
class TFDConnection;
}
namespace vesko::report {
class DataSetPipeline;
class Report;
} // namespace vesko::report

// Where the money of the extra-budget payments came from: each withholding paid by an extra-budget
// payment order of the period, with the budget commitment whose payment withheld it and the two
// creditors, grouped by payment order with the order's total.
class TDM_RelOrigemExtra {
public:
    explicit TDM_RelOrigemExtra(vesko::data::TFDConnection *conexao);
    ~TDM_RelOrigemExtra();
    TDM_RelOrigemExtra(const TDM_RelOrigemExtra &) = delete;
    TDM_RelOrigemExtra &operator=(const TDM_RelOrigemExtra &) = delete;

    // OP, OP_DATA, EMP, CREDOR_EMPENHO, CREDOR_EMPENHO_NOME, EXTRA, CREDOR_EXTRA, CREDOR_NOME_EXTRA,
    // BALCO_TCE, VALOR.
    vesko::data::TFDQuery cdsDados;

    // Dates as dd/mm/yyyy; the entity's code; a range (payment-order sequence, budget commitment
    // number) filters only when both its bounds are given. Opens the rows and builds the report.
    std::unique_ptr<vesko::report::Report> Relatorio(const QString &dtIni, const QString &dtFim,
                                                     const QString &Entidade, const QString &OpIni,
                                                     const QString &OpFinal, const QString &EmpIni,
                                                     const QString &EmpFinal);
    // The same, previewed on screen.
    void Imprimir(const QString &dtIni, const QString &dtFim, const QString &Entidade, const QString &OpIni,
                  const QString &OpFinal, const QString &EmpIni, const QString &EmpFinal);

    // The query text with the ranges asked for; every value it compares with is a parameter.
    static QString SqlOrigem(bool faixaOp, bool faixaEmp);

private:
    vesko::data::TFDConnection *m_conexao;
    std::unique_ptr<vesko::report::DataSetPipeline> m_pipeline;
};
