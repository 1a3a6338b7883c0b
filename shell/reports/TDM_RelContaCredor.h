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

// The payment orders of an entity and period with the bank account each creditor was paid into:
// the creditor's registered account, else the one typed on the cheque order, else "0".
class TDM_RelContaCredor {
public:
    explicit TDM_RelContaCredor(vesko::data::TFDConnection *conexao);
    ~TDM_RelContaCredor();
    TDM_RelContaCredor(const TDM_RelContaCredor &) = delete;
    TDM_RelContaCredor &operator=(const TDM_RelContaCredor &) = delete;

    // OP, OP_DATA, CODIF, CREDOR_EXTRA, CREDOR_NOME_EXTRA, BANCO_CREDOR, AGENCIA_CREDOR, CONTA_CREDOR.
    vesko::data::TFDQuery cdsDados;

    // Dates as dd/mm/yyyy and the entity's code. Opens the rows and builds the report.
    std::unique_ptr<vesko::report::Report> Relatorio(const QString &dtIni, const QString &dtFim,
                                                     const QString &Entidade);
    // The same, previewed on screen.
    void Imprimir(const QString &dtIni, const QString &dtFim, const QString &Entidade);

    static QString SqlContaCredor();

private:
    vesko::data::TFDConnection *m_conexao;
    std::unique_ptr<vesko::report::DataSetPipeline> m_pipeline;
};
