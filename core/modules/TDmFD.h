#pragma once

#include "platform/data/TFDConnection.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace vesko::data {
class TClientDataSet;
class TDataSet;
class TFDQuery;
} // namespace vesko::data
class TCadCli;

// The second database data module: connections of its own to the current year's database (FDCnx),
// the previous year's (FDCnxAnt) and the PCASP reference database (FDCnxTcePcasp), which open only
// when something bound to them first needs them. Opening FDCnx or FDCnxAnt is the moment the
// session context goes into the server: the entity's database number, the program, machine and
// server facts, and the user's name. A failure of that push never stops the connection.
//
// Every connection logs in with the suite's database account (settings, never shown).

// The installation record as the module keeps it (AtualizaCliente).
struct TCliente {
    QString CGC;
    QString CLNT1;
    QString CLNT2;
    QString CLNT3;
    QString CID;
    QString ENDERE;
    QString MEXER;
    int EMPRESA = 0;
    int NROSCRIPT = 0;
};

// The Firebird client library for the process. The program links the client library it was built
// with; the setting names the library the installation ships beside the executable.
struct TFDPhysFBDriverLink {
    QString VendorLib;
};

// What the module reaches of the main data module: its three connections, its installation-record
// accessor (while it exists) and the database test of the common services. The main data module
// installs it when it is created; a member left empty is treated as absent.
struct TDmFDPrincipal {
    vesko::data::TFDConnection *Conexao = nullptr;
    vesko::data::TFDConnection *ConexaoAnt = nullptr;
    vesko::data::TFDConnection *ConexaoPCASP = nullptr;
    std::function<TCadCli *()> CADCLI;
    std::function<bool(const QString &arquivo, const QString &codigo)> TestaBaseDados;
};
void setPrincipalDmFD(const TDmFDPrincipal &principal);
const TDmFDPrincipal &principalDmFD();

class TDmFD {
public:
    TDmFD();
    ~TDmFD();
    TDmFD(const TDmFD &) = delete;
    TDmFD &operator=(const TDmFD &) = delete;

    vesko::data::TFDConnection FDCnx{QStringLiteral("FDCnx")};
    vesko::data::TFDConnection FDCnxAnt{QStringLiteral("FDCnxAnt")};
    vesko::data::TFDConnection FDCnxTcePcasp{QStringLiteral("FDCnxTcePcasp")};
    TFDPhysFBDriverLink FBDriverLink;
    TCliente FCliente;
    // 1 while AbreConexaoAnoAnterior opens FDCnxAnt on a database of its choice (its Tag).
    int FDCnxAntTag = 0;

    // Event handlers.
    void DataModuleCreate();
    void FDCnxBeforeConnect(vesko::data::TFDConnection *Sender);
    void FDCnxAfterConnect(vesko::data::TFDConnection *Sender);
    void FDCnxAntBeforeConnect(vesko::data::TFDConnection *Sender);
    void FDCnxAntAfterConnect(vesko::data::TFDConnection *Sender);
    void FDCnxTcePcaspBeforeConnect(vesko::data::TFDConnection *Sender);

    bool AbreConexaoAnoAnterior(const QString &AnoANT, const QString &PathAnoANT, bool MostraMSG);
    bool SalvarQuery(vesko::data::TFDConnection *Conexao, const QList<vesko::data::TFDQuery *> &Querys,
                     bool ApplyUpdates);
    bool SalvarQuery(vesko::data::TFDQuery *pQuery, bool pApplyUpdates, bool pSilent);
    bool SalvarQuery(const QList<vesko::data::TFDQuery *> &pQuerys, bool pApplyUpdates, bool pSilent);
    bool SalvarFDQuery(const QList<vesko::data::TFDQuery *> &pQuerys, bool pSilent);
    void ExecDireto(const QString &Comando, bool gLog);
    void AtualizaCliente();
    QString BuscaParametro(const QString &pModulo, const QString &pParametro, const QString &pPadrao);
    bool CopyData(vesko::data::TDataSet *pFrom, vesko::data::TClientDataSet *pTo);
    // A new query on FDCnx with cached updates; the caller owns it.
    std::unique_ptr<vesko::data::TFDQuery> CriaFDQuery();

    // The database text of a connection when the main data module gives none: the server of
    // QUVA.INI, its data folder, the year's folder and file, with the server's separator.
    static QString BaseDoQuvaIni(const QString &ano);
    // A PCASP address "host/port:path" as the three connection parts; a local path stays whole.
    struct EnderecoPCASP {
        QString servidor;
        QString porta;
        QString base;
    };
    static EnderecoPCASP SeparaEnderecoPCASP(const QString &endereco);

private:
    void parametrosDaConta(vesko::data::TFDConnection &cnx, const QString &base) const;
    QString baseFDCnx() const;
    void empurraContexto(vesko::data::TFDConnection *cnx);
};

// The module of the running program, created by start-up (null before and after).
extern TDmFD *DmFD;
// Creates the module (once) and answers it; start-up calls it at its place in the sequence.
TDmFD *CriaDmFD();
// Frees the module at the end of the program.
void LiberaDmFD();
// Registers CriaDmFD at the module's place in the start-up sequence.
void RegistraDmFD();
