#pragma once

#include "pcasp/IPCASP.h"

namespace vesko::data {
class TFDConnection;
}

// The PCASP engine's data access over the program's connections. Every caller creates it without
// connections: each statement then runs on the main data module's connection of its kind, as that
// module holds it at the moment of the call (the PCASP connection opens on first use).
class TPCASPDataQUVA : public IPCASPDataAccess {
public:
    // Either connection may be null; not owned.
    explicit TPCASPDataQUVA(vesko::data::TFDConnection *Fdconexao = nullptr,
                            vesko::data::TFDConnection *FdconexaoPCASP = nullptr);

    vesko::data::DataPacket ConsultaPCASP(const QString &SQL,
                                          const vesko::data::TParams &Params = {}) override;
    vesko::data::DataPacket ConsultaBanco(const QString &SQL,
                                          const vesko::data::TParams &Params = {}) override;

private:
    vesko::data::TFDConnection *_conexao;
    vesko::data::TFDConnection *_conexaoPCASP;
};
