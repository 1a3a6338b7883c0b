#pragma once

#include <memory>

namespace vesko::data {
class TDataSet;
}
namespace vesko::report {
class Report;
class DataSetPipeline;
} // namespace vesko::report

// The summary report of a run (`relatorio` over the summary through `ppRelatorio`): one group per
// GRUPO headed by its first row's DETALHE, one line per summary row, on a letter page in a monospace
// 10-point face, to a maximised preview at page width from which it can be printed or saved (PDF
// first).
class ResumoGeracao {
public:
    explicit ResumoGeracao(vesko::data::TDataSet &resumo);
    ~ResumoGeracao();
    vesko::report::Report &relatorio() { return *m_relatorio; }

private:
    std::unique_ptr<vesko::report::DataSetPipeline> m_ppRelatorio;
    std::unique_ptr<vesko::report::Report> m_relatorio;
};
