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

// The bimonthly comparison of planned and collected revenue the fiscal-responsibility law asks for
// (art. 13 of LC 101/00): one line per bimester, each with its target, its collection and the
// difference, and the totals of the year.
class TdmAcompMetaArrecadada {
public:
    explicit TdmAcompMetaArrecadada(vesko::data::TFDConnection *conexao);
    ~TdmAcompMetaArrecadada();
    TdmAcompMetaArrecadada(const TdmAcompMetaArrecadada &) = delete;
    TdmAcompMetaArrecadada &operator=(const TdmAcompMetaArrecadada &) = delete;

    // BIMESTRE, PREVISTO, ARRECADADO, DIFERENCA; always six rows.
    vesko::data::TFDQuery cdsBimestral;

    // Opens the rows and builds the report on them (the caller prints it; the rows stay open).
    std::unique_ptr<vesko::report::Report> Relatorio();
    // Previews the report on screen and closes the rows afterwards, also when printing failed.
    void Imprimir();

    // The query text; every value it compares with is a parameter.
    static QString SqlBimestral();

private:
    vesko::data::TFDQuery m_qrCliente;
    std::unique_ptr<vesko::report::DataSetPipeline> m_pipeline;
};
