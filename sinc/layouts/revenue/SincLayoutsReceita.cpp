/*
 * Enters the revenue writers in the layout registry, each under its name with a factory that
 * builds the writer on the data module's connection.
 */
#include "sinc/layouts/revenue/GeraBalancete.h"
#include "sinc/layouts/revenue/GeraCadastroConvenios.h"
#include "sinc/layouts/revenue/GeraDespesaExtraorcamentaria.h"
#include "sinc/layouts/revenue/GeraReceitaExtraorcamentaria.h"
#include "sinc/layouts/revenue/GeraReceitaOrcamentaria.h"
#include "sinc/layouts/revenue/GeraRepasse.h"
#include "sinc/writer/SincLayoutRegistry.h"
#include "sinc/writer/SincLayouts.h"
#include "sinc/generator/TDM_GeraArquivoTXT.h"

namespace {

template <class Writer>
void registra(const char *nome) {
    // The year is read from the module when the factory runs, not at registration, so Writer needs
    // a constructor taking a connection and a year. GeraCadastroConvenios is built from the
    // connection alone and so cannot go through this template.
    RegistraLayout(0, QString::fromLatin1(nome), [](TDM_GeraArquivoTXT &dm) {
        return std::make_unique<Writer>(dm.Conexao(), dm.year().year);
    });
}

} // namespace

void RegistraLayoutsReceita() {
    registra<GeraReceitaOrcamentaria>("GeraReceitaOrcamentaria");
    registra<GeraReceitaExtraorcamentaria>("GeraReceitaExtraorcamentaria");
    registra<GeraDespesaExtraorcamentaria>("GeraDespesaExtraorcamentaria");
    registra<GeraRepasse>("GeraRepasse");
    registra<GeraBalancete>("GeraBalancete");
    // The agreement register is a file of 2023's set only.
    RegistraLayout(2023, QStringLiteral("GeraCadastroConvenios"),
                   [](TDM_GeraArquivoTXT &dm) { return std::make_unique<GeraCadastroConvenios>(dm.Conexao()); });
}
