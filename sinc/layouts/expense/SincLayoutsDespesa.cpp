#include "core/modules/TDmFD.h"
#include "sinc/layouts/expense/GeraEmpenho.h"
#include "sinc/layouts/expense/GeraLiquidacao.h"
#include "sinc/layouts/expense/GeraPagamento.h"
#include "sinc/layouts/expense/GeraRestosPagar.h"
#include "sinc/writer/SincLayoutRegistry.h"
#include "sinc/writer/SincLayouts.h"
#include "sinc/generator/TDM_GeraArquivoTXT.h"

namespace {

// The 2023 liquidation and payment numbering runs on the second data module's connection, when the
// program has one; without it the writers number on the generation's own connection.
vesko::data::TFDConnection *segunda() {
    return DmFD ? &DmFD->FDCnx : nullptr;
}

} // namespace

void RegistraLayoutsDespesa() {
    RegistraLayout(0, QStringLiteral("GeraEmpenho"),
                   [](TDM_GeraArquivoTXT &dm) { return std::make_unique<GeraEmpenho>(dm.Conexao()); });
    RegistraLayout(0, QStringLiteral("GeraLiquidacao"), [](TDM_GeraArquivoTXT &dm) {
        return std::make_unique<GeraLiquidacao>(dm.Conexao(), segunda());
    });
    RegistraLayout(0, QStringLiteral("GeraPagamento"), [](TDM_GeraArquivoTXT &dm) {
        return std::make_unique<GeraPagamento>(dm.Conexao(), segunda());
    });
    RegistraLayout(0, QStringLiteral("GeraRestosPagar"),
                   [](TDM_GeraArquivoTXT &dm) { return std::make_unique<GeraRestosPagar>(dm.Conexao()); });
}
