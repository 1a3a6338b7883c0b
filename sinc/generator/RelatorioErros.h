#pragma once

#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"

#include <QString>

#include <memory>

namespace vesko::data {
class TFDConnection;
}

// "Imprimir Erros" of every SINC generator: the error list grouped by TIPO and ID, each error with its
// solution, under the given title and the installation record's name, address and CNPJ.
std::unique_ptr<vesko::report::Report> RelatorioErrosGeracao(const QString &titulo,
                                                            vesko::report::DataSetPipeline &pipeline,
                                                            const QString &exercicio,
                                                            vesko::data::TFDConnection &conexao);
