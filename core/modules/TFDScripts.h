#pragma once

#include "platform/data/TFDConnection.h"
#include "platform/db/ServiceManager.h"

#include <QString>
#include <QStringList>

class QObject;

// Maintenance of a Firebird database as the suite's programs do it: the server's version and
// installation folder, the database's on-disk structure, the other programs attached to it, the
// database user, SQL scripts, index statistics, sweep, backup and restore. It works on a connection
// and a services attachment of its own, never on a connection of the program's data modules.
//
// Addresses are written as the suite writes them: a local path, or server "/" port ":" path, or
// server ":" path (the form the second data module's connections use). An address that names no
// server is a file of this machine: the connection and the services open it in this process
// (embedded engine), whatever the server field still says.
//
// Login names never appear in progress lines unless the caller asks for them; passwords never do.

// The configuration; callers change it and apply it with setParamsConfig().
struct TParamsConfig {
    QString Server_Port_Database;
    QString User_Name;
    QString Password;
    QString ClientLib;
    QString PageSize;
    QString DefaultCharacter;
    // The administrator login of the user-administration service and the installation-folder query.
    QString Default_User_Name;
    QString Default_Password;
};

// Results of the version queries.
struct TGetParams {
    QString GetFD;
    QString GetDescFD;
    QString GetSiglaFD;
    QString GetVrsFBClientRequired;
    QString GetODS;
    QString GetDescODS;
    QString GetSiglaODS;
    QString GetPageSize;
    QString GetDescPageSize;
};

class TFDScripts {
public:
    // `_dm` is the owner the caller keeps the object beside (kept as pDM); the object owns its own
    // connection and services.
    explicit TFDScripts(QObject *_dm = nullptr);
    TFDScripts(const TFDScripts &) = delete;
    TFDScripts &operator=(const TFDScripts &) = delete;
    ~TFDScripts();

    TParamsConfig _paramsConfig;
    TGetParams _getParams;

    // Applies _paramsConfig: splits the address, configures the services and the connection (closed,
    // without the database's own protocol parameters).
    void setParamsConfig();

    // The server's version text, unchanged; fills GetFD, GetDescFD, GetSiglaFD and
    // GetVrsFBClientRequired. Errors of the information service reach the caller.
    QString getVrsFD();

    bool testCnx(bool vMsgError);
    void closeCnx();
    QString getCaminhoFD();
    QString getVrsDB();
    QString getListaProcessosConectados();
    bool verifFD_addUsrDB();
    bool execScripts(const QString &_sqls, int _nroScript, bool usaTransaction, bool logLigado,
                     const QString &logUsuarioSistema);
    bool execAnalyze(bool showUserNameMsgProgress, QStringList *vMemoLines);
    bool execSweep(bool showUserNameMsgProgress, QStringList *vMemoLines);
    bool execBackup(const QString &pathBackupFile, bool showUserNameMsgProgress, QStringList *vMemoLines);
    bool execRestore(const QString &pathBackupFile, bool showUserNameMsgProgress, QStringList *vMemoLines);

    QObject *pDM() const { return FDM; }
    void setPDM(QObject *dm) { FDM = dm; }
    const QString &pErrorScriptExec() const { return FErrorScriptExec; }
    void setPErrorScriptExec(const QString &v) { FErrorScriptExec = v; }
    const QString &pErrorValidateExec() const { return FErrorValidateExec; }
    void setPErrorValidateExec(const QString &v) { FErrorValidateExec = v; }
    const QString &pErrorBackupExec() const { return FErrorBackupExec; }
    void setPErrorBackupExec(const QString &v) { FErrorBackupExec = v; }
    const QString &pErrorRestoreExec() const { return FErrorRestoreExec; }
    void setPErrorRestoreExec(const QString &v) { FErrorRestoreExec = v; }
    const QString &pDatabase() const { return vDatabase; }
    // The other parts of the address, as the last setParamsConfig left them.
    const QString &pServer() const { return vServer; }
    const QString &pPort() const { return vPort; }
    // Number and text of the last script run.
    int pNroScript() const { return FNroScript; }
    const QString &pScript() const { return FScript; }
    // The connection the object works on (closed between operations).
    vesko::data::TFDConnection &connection() { return _FDConnection; }

    // The description, short code and required client version of a server version text.
    static void classificaVersaoFD(const QString &versao, TGetParams &params);
    // The description and short code of an on-disk structure version ("12.0").
    static void classificaODS(const QString &ods, TGetParams &params);
    // One line of the list of attached programs: the address up to its first "/", a blank and the
    // process.
    static QString linhaProcesso(const QString &endereco, const QString &processo);

private:
    void configuraConexaoSemBase();
    void configuraConexaoComBase();
    vesko::db::ServiceSettings servicos(bool administrador) const;
    vesko::db::ServiceOutput progresso(bool showUserNameMsgProgress, QStringList *vMemoLines) const;
    static void anexaErro(QString &campo, const QString &texto);
    void executaScript(bool autoCommit);

    vesko::data::TFDConnection _FDConnection;
    QString vServer;
    QString vPort;
    QString vDatabase;
    bool vEnderecoComServidor = false;
    QObject *FDM = nullptr;
    int FNroScript = -1;
    QString FScript;
    QString FErrorScriptExec;
    QString FErrorValidateExec;
    QString FErrorBackupExec;
    QString FErrorRestoreExec;
};
