/*
 * Runs a SQL text with its parameters and returns the rows as a packet held apart from any open
 * query. Both public methods only choose a connection, the one given to the constructor or else
 * the matching one of DM, and pass it on to one helper that does the work.
 */
#include "core/modules/TPCASPDataQUVA.h"

#include "core/modules/TDM.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDQuery.h"
#include "platform/sys/Errors.h"

using vesko::data::DataPacket;
using vesko::data::TFDConnection;

namespace {

// The statement's rows as a client dataset would receive them from a provider over a query.
DataPacket consulta(TFDConnection *conexao, const QString &sql, const vesko::data::TParams &params) {
    // Null arrives here only when the constructor got no connection and DM is null too; throwing
    // now keeps the query from being built on nothing.
    if (!conexao)
        throw vesko::Error(
            QStringLiteral("O PCASP não tem conexão: o módulo de dados principal não existe."));
    vesko::data::TFDQuery query(QString(), conexao);
    // Declared after the query it points to, so it is destroyed first; both live for one call.
    vesko::data::TDataSetProvider provider(QString(), &query);
    using vesko::data::ProviderOption;
    provider.setOptions(ProviderOption::IncFieldProps | ProviderOption::AutoRefresh |
                        ProviderOption::PropogateChanges | ProviderOption::AllowCommandText);
    provider.setUpdateMode(vesko::data::UpdateMode::WhereKeyOnly);
    return provider.fetch(sql, params);
}

} // namespace

TPCASPDataQUVA::TPCASPDataQUVA(TFDConnection *Fdconexao, TFDConnection *FdconexaoPCASP)
    : _conexao(Fdconexao), _conexaoPCASP(FdconexaoPCASP) {}

DataPacket TPCASPDataQUVA::ConsultaPCASP(const QString &SQL, const vesko::data::TParams &Params) {
    return consulta(_conexaoPCASP ? _conexaoPCASP : (DM ? &DM->ConexaoPCASP : nullptr), SQL, Params);
}

DataPacket TPCASPDataQUVA::ConsultaBanco(const QString &SQL, const vesko::data::TParams &Params) {
    return consulta(_conexao ? _conexao : (DM ? &DM->Conexao : nullptr), SQL, Params);
}
