/*
 * Registers the factories of the revenue-side layout writers by name, so that a data module can
 * build its writer when needed.
 */
#include "sinc/GeraBalancete.h"
#include "sinc/GeraCadastroConvenios.h"
#include "sinc/GeraDespesaExtraorcamentaria.h"
#include "sinc/GeraReceitaExtraorcamentaria.h"
#include "sinc/GeraReceitaOrcamentaria.h"
#include "sinc/GeraRepasse.h"
#include "sinc/SincLayoutRegistry.h"
#include "sinc/SincLayouts.h"
#include "sinc/TDM_GeraArquivoTXT.h"

namespace {

template <class Writer>
void registra(const char *nome) {
    // Registered under 0 instead of a fiscal year: the writer learns the year from the data module
    // that asks for it, so one entry can serve several years. Each call builds a new writer on
    // that module's CdsAux.
    RegistraLayout(0, QString::fromLatin1(nome), [](TDM_GeraArquivoTXT &dm) {
        return std::make_unique<Writer>(dm.CdsAux, dm.year().year);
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
                   [](TDM_GeraArquivoTXT &dm) { return std::make_unique<GeraCadastroConvenios>(dm.CdsAux); });
}
