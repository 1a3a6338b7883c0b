// The writers of the 2021 set, by the names of the 2021 year's boxes.
#include "platform/data/TFDConnection.h"
#include "sinc/generator/TDM_GeraArquivoTXT.h"
#include "sinc/layouts_2021/GeraEmpenho2021.h"
#include "sinc/layouts_2021/GeraLiquidacao2021.h"
#include "sinc/layouts_2021/GeraOrcamento2021.h"
#include "sinc/layouts_2021/GeraReceita2021.h"
#include "sinc/layouts_2021/GeraRestosConvenios2021.h"
#include "sinc/writer/SincLayoutRegistry.h"
#include "sinc/writer/SincLayouts.h"

#include <utility>

namespace {

// Layout is named by the caller and Arquivo is deduced from the argument, so one helper serves the
// classes whose constructor takes just the connection and the file. The file is captured by value:
// the factory then holds its own copy and does not depend on the loop variable that supplied it.
template <class Layout, class Arquivo> void registra(const char *nome, Arquivo arquivo) {
    RegistraLayout(2021, QString::fromLatin1(nome),
                   [arquivo](TDM_GeraArquivoTXT &dm) -> std::unique_ptr<SincLayout> {
                       // The connection is taken from the data module handed to the factory, when
                       // the writer is made, not when it is registered.
                       return std::make_unique<Layout>(dm.Conexao().attachment(), arquivo);
                   });
}

} // namespace

// Ties box names to enumerators, one table for each writer class. Within a table the pairs share
// one type, so a name set beside the wrong enumerator still compiles and would produce another
// file.
void RegistraLayouts2021() {
    using O = GeraOrcamento2021::Arquivo;
    // The first element is spelled std::pair because the braced list takes its element type from
    // it; the bare pairs after it convert to that type. The names decay to const char *, so their
    // different lengths do not matter.
    for (const auto &[nome, a] : {std::pair{"GeraPlanejamento", O::Planejamento},
                                  {"GeraProgramas", O::Programas},
                                  {"GeraAcoes", O::Acoes},
                                  {"GeraReceitaPrevista", O::ReceitaPrevista},
                                  {"GeraDotacao", O::Dotacao},
                                  {"GeraAtualizacaoOrcamentaria", O::AtualizacaoOrcamentaria}})
        registra<GeraOrcamento2021>(nome, a);
    using E = GeraEmpenho2021::Arquivo;
    for (const auto &[nome, a] : {std::pair{"GeraEmpenhoFolha", E::Folha},
                                  {"GeraEmpenhoContrato", E::Contrato},
                                  {"GeraEmpenhoOutros", E::Outros},
                                  {"GeraEstornoEmpenho", E::Estorno}})
        registra<GeraEmpenho2021>(nome, a);
    using L = GeraLiquidacao2021::Arquivo;
    // Liquidations, payments and the reversals of both come from one class; the enumerator alone
    // tells the eight writers apart.
    for (const auto &[nome, a] : {std::pair{"GeraLiquidacaoFolha", L::LiquidacaoFolha},
                                  {"GeraLiquidacaoOutros", L::LiquidacaoOutros},
                                  {"GeraEstornoLiquidacaoFolha", L::EstornoLiquidacaoFolha},
                                  {"GeraEstornoLiquidacaoOutros", L::EstornoLiquidacaoOutros},
                                  {"GeraPagamentoFolha", L::PagamentoFolha},
                                  {"GeraPagamentoOutros", L::PagamentoOutros},
                                  {"GeraEstornoPagamentoFolha", L::EstornoPagamentoFolha},
                                  {"GeraEstornoPagamentoOutros", L::EstornoPagamentoOutros}})
        registra<GeraLiquidacao2021>(nome, a);
    using R = GeraReceita2021::Arquivo;
    // These do not go through registra, whose factory passes two arguments: this class also takes
    // the run's data.
    for (const auto &[nome, a] : {std::pair{"GeraReceitaOrcamentaria", R::ReceitaOrcamentaria},
                                  {"GeraRepasse", R::Repasse},
                                  {"GeraReceitaExtraArrecadada", R::ReceitaExtraArrecadada},
                                  {"GeraDespesaExtraorcamentaria", R::DespesaExtraorcamentaria},
                                  {"GeraPagamentoExtra", R::PagamentoExtra},
                                  {"GeraEstornoPagamentoExtra", R::EstornoPagamentoExtra}})
        RegistraLayout(
            2021, QString::fromLatin1(nome), [a](TDM_GeraArquivoTXT &dm) -> std::unique_ptr<SincLayout> {
                // dm.run().dados is read as the writer is made, so it comes from the run at hand
                // and not from registration time.
                return std::make_unique<GeraReceita2021>(dm.Conexao().attachment(), a, dm.run().dados);
            });
    using C = GeraRestosConvenios2021::Arquivo;
    for (const auto &[nome, a] : {std::pair{"GeraRestosPagar", C::RestosPagar},
                                  {"GeraConvenioContratoRepasse", C::ConvenioContratoRepasse},
                                  {"GeraCadastroConvenios", C::CadastroConvenios}})
        registra<GeraRestosConvenios2021>(nome, a);
}
