// The writers of the 2022 set, by the names of the 2022 year's boxes. Where a 2022 file computes what
// the 2023-2025 writer of the same name computes, that writer serves with the year's element order
// and query parts.
#include "platform/data/TFDConnection.h"
#include "sinc/generator/TDM_GeraArquivoTXT.h"
#include "sinc/layouts/planning/LayoutsOrcamento.h"
#include "sinc/layouts/revenue/GeraReceitaOrcamentaria.h"
#include "sinc/layouts_2022/GeraEmpenho2022.h"
#include "sinc/layouts_2022/GeraExtra2022.h"
#include "sinc/layouts_2022/GeraFechamento2022.h"
#include "sinc/layouts_2022/GeraLiquidacao2022.h"
#include "sinc/layouts_2022/GeraPagamento2022.h"
#include "sinc/writer/SincLayoutRegistry.h"
#include "sinc/writer/SincLayouts.h"

// Registers one factory per file name, all under 2022. No writer is built here: each lambda runs
// later, and only then asks the data module it is handed for its connection, so registering
// touches no database. What a factory needs from this function must be captured by value, because
// the loop variables are gone by the time it runs.
void RegistraLayouts2022() {
    // The planning writers come from their own list, so a name added to Writers() is registered
    // here without another line; Cria must then know that name for 2022.
    for (const QString &writer : LayoutsOrcamento::Writers()) {
        // The name is copied into the lambda, since the reference ends with the loop step, and
        // Cria uses it to choose the writer.
        RegistraLayout(2022, writer, [writer](TDM_GeraArquivoTXT &dm) -> std::unique_ptr<SincLayout> {
            return LayoutsOrcamento::Cria(writer, dm.Conexao().attachment(), 2022);
        });
    }
    using A = GeraEmpenho2022::Arquivo;
    // The first element is spelled out as std::pair because the element type is deduced from it;
    // the braced ones after it cannot supply one.
    for (const auto &[nome, arquivo] : {std::pair{"GeraEmpenhoFolha", A::Folha}, {"GeraEmpenhoContrato", A::Contrato},
                                        {"GeraEmpenhoOutros", A::Outros}}) {
        // A plain copy for the lambda to capture: before C++20 a structured binding cannot be
        // captured.
        const A a = arquivo;
        RegistraLayout(2022, QString::fromLatin1(nome), [a](TDM_GeraArquivoTXT &dm) -> std::unique_ptr<SincLayout> {
            return std::make_unique<GeraEmpenho2022>(dm.Conexao().attachment(), a);
        });
    }
    // Each pass registers a liquidation and a payment file of the same class. The flag that picks
    // the name must also be the one captured, or a file would carry the other class's rows.
    for (const bool folha : {true, false}) {
        RegistraLayout(2022, folha ? QStringLiteral("GeraLiquidacaoFolha") : QStringLiteral("GeraLiquidacaoOutros"),
                       [folha](TDM_GeraArquivoTXT &dm) -> std::unique_ptr<SincLayout> {
                           return std::make_unique<GeraLiquidacao2022>(dm.Conexao().attachment(), folha);
                       });
        RegistraLayout(2022, folha ? QStringLiteral("GeraPagamentoFolha") : QStringLiteral("GeraPagamentoOutros"),
                       [folha](TDM_GeraArquivoTXT &dm) -> std::unique_ptr<SincLayout> {
                           return std::make_unique<GeraPagamento2022>(dm.Conexao().attachment(), folha);
                       });
    }
    // This writer is shared with later years, so it is told the year, and it takes the connection
    // itself instead of its attachment.
    RegistraLayout(2022, QStringLiteral("GeraReceitaOrcamentaria"), [](TDM_GeraArquivoTXT &dm) {
        return std::make_unique<GeraReceitaOrcamentaria>(dm.Conexao(), 2022);
    });
    RegistraLayout(2022, QStringLiteral("GeraReceitaExtraorcamentaria"), [](TDM_GeraArquivoTXT &dm) {
        return std::make_unique<GeraReceitaExtra2022>(dm.Conexao().attachment());
    });
    // One class serves both extra-budget expense files; the flag chooses the registered name now
    // and the writer's behaviour when it is built.
    for (const bool pagamento : {false, true})
        RegistraLayout(2022,
                       pagamento ? QStringLiteral("GeraPagamentoExtraorcamentario")
                                 : QStringLiteral("GeraDespesaExtraorcamentaria"),
                       [pagamento](TDM_GeraArquivoTXT &dm) {
                           return std::make_unique<GeraDespesaExtra2022>(dm.Conexao().attachment(), pagamento);
                       });
    RegistraLayout(2022, QStringLiteral("GeraRepasse"), [](TDM_GeraArquivoTXT &dm) {
        return std::make_unique<GeraRepasse2022>(dm.Conexao().attachment());
    });
    RegistraLayout(2022, QStringLiteral("GeraCadastroConvenios"), [](TDM_GeraArquivoTXT &dm) {
        return std::make_unique<GeraCadastroConvenios2022>(dm.Conexao().attachment());
    });
    RegistraLayout(2022, QStringLiteral("GeraRestosPagar"), [](TDM_GeraArquivoTXT &dm) {
        return std::make_unique<GeraRestosPagar2022>(dm.Conexao().attachment());
    });
    RegistraLayout(2022, QStringLiteral("GeraBalancete"), [](TDM_GeraArquivoTXT &dm) {
        return std::make_unique<GeraBalancete2022>(dm.Conexao().attachment());
    });
}
