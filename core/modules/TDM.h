#pragma once

#include "core/modules/BaseDados.h"
#include "pcasp/IPCASP.h"
#include "core/modules/TCadCli.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"

#include <QString>

#include <memory>

namespace vesko::report {
class Report;
}

// The main data module: the connections to the fiscal year's accounting database, to a previous
// year's and to the PCASP reference database, and the datasets every other part of the program reads.
//
// Created first at start-up. Its creation connects to the current year's database (the before-connect
// handler is where a missing client library or database stops the program), builds the installation
// record's accessor and the PCASP engine. The handlers show their messages and request the end of
// the program; the creation still goes on, so a failing connection raises and start-up reports it.
class TDM {
public:
    TDM();
    ~TDM();
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    // The creation handler; start-up assigns DM first, so it may reach the module through DM.
    void DataModuleCreate();
    // A PCASP engine object for the installation record's state (est) and fiscal year (mexer), over
    // this module's connections, as every data module that keeps one builds it; the record is opened
    // when closed. The engine's checks of the installation record raise vesko::Error.
    std::shared_ptr<IPCASP> CriaPCASP();

    // Connections.
    vesko::data::TFDConnection Conexao{QStringLiteral("Conexao")};
    vesko::data::TFDConnection ConexaoAnt{QStringLiteral("ConexaoAnt")};
    vesko::data::TFDConnection ConexaoPCASP{QStringLiteral("ConexaoPCASP")};

    // The installation record, opened at creation.
    vesko::data::TFDQuery qrCliente{QStringLiteral("qrCliente"), &Conexao};
    // The installation record with its entity's NOME (as ENTIDADENOME), ENDERECO and BAIRRO.
    vesko::data::TClientDataSet cdscliente{QStringLiteral("cdscliente")};
    vesko::data::TClientDataSet cdsCli{QStringLiteral("cdsCli")};
    // Every entity, in EMPRESA order.
    vesko::data::TClientDataSet cdsempresa{QStringLiteral("cdsempresa")};
    vesko::data::TClientDataSet cdsLogo{QStringLiteral("cdsLogo")};
    // Report header: the installation record with End_CGC and Ano.
    vesko::data::TClientDataSet cdsCabRel{QStringLiteral("cdsCabRel")};
    // Signatories of the date DATACARGO and the entity CodEmpresa, as calculated fields.
    vesko::data::TClientDataSet CdsCargos{QStringLiteral("CdsCargos")};
    // Reports published to the transparency portal.
    vesko::data::TClientDataSet DSTABWEB{QStringLiteral("DSTABWEB")};
    // Scratch datasets whose users set the SQL.
    vesko::data::TFDQuery CdsAux{QStringLiteral("CdsAux"), &Conexao};
    vesko::data::TFDQuery QRAUX{QStringLiteral("QRAUX"), &Conexao};
    vesko::data::TFDQuery qrAtualiza{QStringLiteral("qrAtualiza"), &Conexao};
    // Scratch client dataset on the previous year's database; users set the command text.
    vesko::data::TClientDataSet CdsAuxAnt{QStringLiteral("CdsAuxAnt")};
    vesko::data::TFDQuery sqlPCASP{QStringLiteral("sqlPCASP"), &ConexaoPCASP};
    // An in-memory table that nothing opens, kept with its handlers.
    vesko::data::TClientDataSet CdsXML{QStringLiteral("CdsXML")};

    // Report pipelines.
    vesko::report::DataSetPipeline ppCliente{QStringLiteral("Cliente"), &cdscliente};
    vesko::report::DataSetPipeline ppLogo{QStringLiteral("Logotipo"), &cdsLogo};
    vesko::report::DataSetPipeline ppDBPipeline1{QStringLiteral("Inf_Cargos"), &CdsCargos};

    std::unique_ptr<TCadCli> CADCLI;
    std::shared_ptr<IPCASP> PCASP_OBJ; // built and kept; nothing reads it afterwards
    QString EXERCICIO;                 // the fiscal year, written by the main window
    QString DATACARGO;                 // the signatories' date (dd/mm/yyyy), written by the report hub
    bool GravaLOG = false;             // whether the log table exists (the logging data module's)

    // Opens ConexaoAnt on the database of year AnoANT, PathAnoANT years back ("" for the previous
    // year). False, and ConexaoAnt left as it was, when that database cannot be opened (with a message
    // when MostraMSG); errors of the connection itself propagate.
    bool AbreConexaoAnoAnterior(const QString &AnoANT, const QString &PathAnoANT, bool MostraMSG);
    // Writes the dataset as a ";"-separated UTF-8 file with byte-order mark to Caminho + Arquivo.
    void SaveToCSV(const QString &Caminho, const QString &Arquivo, vesko::data::TDataSet &DataSet,
                   bool pontovirgula);
    // The main window's look-up of the same name, run on QRAUX.
    QString Retorna_Autorizador(const QString &Campo, const QString &data, const QString &CodLo,
                                int Entidade);
    // Deletes the XMLFORFILES row of the file (upper-cased, without folder); false on any error.
    bool XML_DB_DELETE(const QString &arquivo);

    // Event handlers.
    void ConexaoBeforeConnect(vesko::data::TFDConnection &connection);
    void ConexaoPCASPBeforeConnect(vesko::data::TFDConnection &connection);
    void CdsCargosCalcFields(vesko::data::TDataSet &dataSet);

private:
    void ligaDatasets();

    // The providers and their queries behind the client datasets.
    vesko::data::TFDQuery sqlCliente{QStringLiteral("sqlCliente"), &Conexao};
    vesko::data::TDataSetProvider dspCliente{QStringLiteral("dspCliente"), &sqlCliente};
    vesko::data::TFDQuery sqlCli{QStringLiteral("sqlCli"), &Conexao};
    vesko::data::TDataSetProvider dspCli{QStringLiteral("dspCli"), &sqlCli};
    vesko::data::TFDQuery sqlEmpresa{QStringLiteral("sqlEmpresa"), &Conexao};
    vesko::data::TDataSetProvider dspEmpresa{QStringLiteral("dspEmpresa"), &sqlEmpresa};
    vesko::data::TFDQuery sqlLogo{QStringLiteral("sqlLogo"), &Conexao};
    vesko::data::TDataSetProvider dspLogo{QStringLiteral("dspLogo"), &sqlLogo};
    vesko::data::TFDQuery sqlCabRel{QStringLiteral("sqlCabRel"), &Conexao};
    vesko::data::TDataSetProvider dspCabRel{QStringLiteral("dspCabRel"), &sqlCabRel};
    vesko::data::TFDQuery sqlCargos{QStringLiteral("sqlCargos"), &Conexao};
    vesko::data::TDataSetProvider dspCargos{QStringLiteral("dspCargos"), &sqlCargos};
    vesko::data::TFDQuery sqlTabWeb{QStringLiteral("sqlTabWeb"), &Conexao};
    vesko::data::TDataSetProvider dspTabWeb{QStringLiteral("dspTabWeb"), &sqlTabWeb};
    vesko::data::TFDQuery sqlAuxAnt{QStringLiteral("sqlAuxAnt"), &ConexaoAnt};
    vesko::data::TDataSetProvider dspAuxAnt{QStringLiteral("dspAuxAnt"), &sqlAuxAnt};
    // The signatory look-ups of CdsCargos run here, apart from the scratch queries other code uses.
    vesko::data::TFDQuery qrCargos{QStringLiteral("qrCargos"), &Conexao};
};

// The main data module (null before start-up creates it).
extern TDM *DM;

// The text the report header shows: the address, "  -  CNPJ: " and the CNPJ as 99.999.999/9999-99.
QString EnderecoComCNPJ(const QString &endereco, const QString &cgc);

// The dataset as the CSV text SaveToCSV writes (without the byte-order mark): the field names, then
// one line per record, ";" between values and removed from inside them, a line break inside a value
// turned into one blank, CR LF line ends, an extra ";" at each line's end with pontovirgula. An empty
// (or closed) dataset gives the empty text.
QString TextoCSV(vesko::data::TDataSet &dataSet, bool pontovirgula);

// The standard preview and export settings of a report: the user's zoom of [PARAMINDIVIDUAL] ZOOM
// (default 120; without the section the report keeps its own), the installation's author name
// (AutorRelatoriosConfigurado) and a straight printing to `arquivo` when it is not blank. With
// `desabilitaControles` the controls of the report's dataset are off meanwhile. The last two texts
// are not used.
void ConfiguraRelatorio(vesko::report::Report &relatorio, bool desabilitaControles, const QString &arquivo,
                        const QString & = {}, const QString & = {});

// Registers the main data module's creation at its place in the start-up sequence: the module is
// assigned to DM before its creation handler runs and stays there when the handler fails.
void RegistraTDM();
// Frees the main data module at the program's end (after the message loop).
void LiberaTDM();
