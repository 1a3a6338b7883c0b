#pragma once

#include <QString>

#include <memory>

namespace vesko::data {
class TClientDataSet;
class TDataSetProvider;
class TFDConnection;
class TFDQuery;
} // namespace vesko::data

// The installation record of the accounting database (table CADCLI) and the entity's database number.
//
// A database may hold several entities, each identified by a number in the column DB of the shared
// tables; from structure script 15344 on (VERSAO.NROSCRIPT) the database has that structure, and
// FiltraDB gives the condition every query on a shared table appends. Old databases are brought up to
// date on loading by adding the installation-record columns they lack; a database that may not be
// altered still starts (the patch's errors are swallowed), and only the reading of the record reports
// a failure.
//
// Values that vary enter the statements as bound parameters; the only text joined into SQL is the
// entity number and the column names of fixed lists.
class TCadCli {
public:
    TCadCli(vesko::data::TFDConnection *_Conexao, int _db);
    ~TCadCli();
    TCadCli(const TCadCli &) = delete;
    TCadCli &operator=(const TCadCli &) = delete;

    void refreshConnection(int _db);
    // Pushes the entity's database number into the server-side context of the connection ('_DB');
    // errors are swallowed.
    void setContextoDB(vesko::data::TFDConnection *_Conexao);
    // " " + [" " + TPFILTRO + " "] + [ALIAS + "."] + "DB = " + number + " ", or empty without the
    // multi-entity structure.
    QString FiltraDB(const QString &ALIAS, const QString &TPFILTRO);
    QString RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO);
    void FECHA_CDS_PARAMETRO();
    QString GetCampo(const QString &campo);
    void SetCampo(const QString &campo, const QString &valor);

    // Values loaded with the record.
    QString Exercicio() const { return FExercicio; }
    QString Estado() const { return FEstado; }
    QString CNPJ() const { return FCNPJ; }
    bool SEMXML() const { return FSEMXML; }
    bool CARREGAXML() const { return FCarregaXML; }
    QString CLNT1() const { return FCLNT1; }
    int CICLO_PPA() const { return FCicloPPA; }
    bool CONTROLE_RESERVA() const { return FCONTROLE_RESERVA; }
    QString CIDADE() const { return FCidade; }
    QString ENDERECO() const { return FENDERECO; }
    bool PCASP() const { return FPCASP; }
    QString Cidade_IBGE() const { return FCidade_IBGE; }
    bool GeraOrdemCreditoAutomatico() const { return FOrdcre; }
    int NROSCRIPT() const { return vNROSCRIPT; }

    bool EstruturaDB();
    int DB();

    // Values read afresh on every call; empty (false) while not connected.
    QString Empresa();
    QString EmpresaTipo();
    QString CHAVE();
    bool Implantado();
    QString LeiPPAInicial();
    QString LeiLDOInicial();
    QString LeiLOAInicial();
    QString PKLeiPPAInicial();
    QString PKLeiLDOInicial();

    // Journal locks: cached, read from the database while the cache is blank; writing updates the
    // column.
    QString TRAVA();
    void setTRAVA(const QString &valor);
    QString TRAVADIARIO();
    void setTRAVADIARIO(const QString &valor);

private:
    bool connected() const;
    void load();
    void patchSchema();
    QString firstValue(const QString &sql);
    QString lei(const QString &coluna, const QString &tipo);

    int vNROSCRIPT = -1;
    std::unique_ptr<vesko::data::TFDQuery> FQuery;
    std::unique_ptr<vesko::data::TFDQuery> FQryAux;
    std::unique_ptr<vesko::data::TFDQuery> FSqlConfig_QUVA;
    std::unique_ptr<vesko::data::TDataSetProvider> FDspConfig_QUVA;
    std::unique_ptr<vesko::data::TClientDataSet> FCdsConfig_QUVA;
    vesko::data::TFDConnection *FConexao;
    bool FAtualizado = false;
    QString FExercicio, FEstado, FCNPJ;
    bool FSEMXML = false;
    QString FCLNT1;
    int FCicloPPA = 0;
    bool FCONTROLE_RESERVA = false;
    QString FCidade, FENDERECO;
    bool FPCASP = false;
    QString FCidade_IBGE;
    bool FEstruturaDB = false;
    int FDB = -1;
    QString FTRAVA, FTRAVADIARIO;
    bool FCarregaXML = false;
    bool FOrdcre = false;
};

// Sets a query's command text (the forms that keep a query without text use it).
void AtribuiSQL(vesko::data::TFDQuery *query, const QString &sql);
