#pragma once

#include "platform/data/FieldDef.h"
#include "platform/data/RecordStore.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/data/Value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class TCadCli;
enum class TAcaoLogDB : std::uint8_t;

// The suite's own audit rows (table LOG_DB): logins, failed logins, logouts, free texts and the
// changes of a dataset, each with the user, the user's CPF, an action word, the table, a text and the
// executable that wrote it.
//
// A database that logs by triggers (it has the trigger TLOG_CADCLI) keeps its own log: there the
// writers write no row and only switch the server session's log on or off and hand it their text
// through the session context. Elsewhere they insert into LOG_DB on a connection of their own
// (ConLOG, the main connection's database and login), in a transaction of their own, so a log row
// never joins, delays or undoes the caller's work. Writing happens only while the main data module's
// GravaLOG is on, which nothing in this program turns on.
//
// A log row is a side record of work the caller has already saved: a failing insert is rolled back
// and forgotten, never raised; only a log that cannot start at all (no database to open) reaches the
// caller. Every value enters the statements as a bound parameter; the table name given to the
// change log is bound too when the keys are read from the system tables.

// The action of a free log text.
enum class TAcao : std::uint8_t {
    acIncluiu,
    acAlterou,
    acExcluiu,
    acExecutou,
    acEntrou,
    acSaiu,
    acSQL,
    acErro,
    acMsg
};
// "INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU", "SAIU", "SQL", "ERRO", "MSG".
QString PalavraAcao(TAcao acao);
// The same action as the session context knows it (same ordinal).
TAcaoLogDB AcaoLogDB(TAcao acao);

class TdmQLogFD {
public:
    TdmQLogFD();
    ~TdmQLogFD();
    TdmQLogFD(const TdmQLogFD &) = delete;
    TdmQLogFD &operator=(const TdmQLogFD &) = delete;

    vesko::data::TFDConnection ConLOG{QStringLiteral("ConLOG")};
    // The insert into LOG_DB, rebuilt by logEstruturaDB before every row.
    vesko::data::TFDQuery sqlLog{QStringLiteral("sqlLog"), &ConLOG};
    // The primary-key columns and the IXU_ unique-constraint columns of a table.
    vesko::data::TFDQuery qrPK{QStringLiteral("qrPK"), &ConLOG};
    vesko::data::TFDQuery qrUnqIXU{QStringLiteral("qrUnqIXU"), &ConLOG};
    // Look-ups in SENHA.
    vesko::data::TFDQuery sqlAux{QStringLiteral("sqlAux"), &ConLOG};
    // A row of the log by its ID; kept with the module, nothing opens it.
    vesko::data::TFDQuery qrLogDB{QStringLiteral("qrLogDB"), &ConLOG};

    bool IgnoraLog() const { return FIgnoraLog; }
    void setIgnoraLog(bool valor) { FIgnoraLog = valor; }
    // The main data module's installation-record accessor (null without it).
    TCadCli *_CadCli() const;

    // The user whose CPF is cached, and that CPF.
    const QString &UsuarioAtivo() const { return vUsuarioAtivo; }
    const QString &UsuarioCPF() const { return vUsuarioCPF; }

    // Event handlers.
    void DataModuleCreate();
    void ConLOGBeforeConnect(vesko::data::TFDConnection &Sender);
    void ConLOGAfterConnect(vesko::data::TFDConnection &Sender);

    // Prepares sqlLog for the database's structure (with or without the entity columns). Asks only
    // the installation-record accessor: it runs nothing on the log connection.
    void logEstruturaDB();
    // Whether the database logs by triggers; when it does, the session context of the main
    // connection is pushed and ConLOG is closed. False without an open main connection.
    bool logPorTriggers();
    // The CPF to write for the user (null when none is known), caching the pair it finds.
    vesko::data::Value getUsuarioCPF(const QString &_Usuario, const QString &_CPF);
    // Fills the cached user and CPF from what is given and from SENHA.
    void setUsuarioCPF(const QString &_vQUVA_Login, const QString &_vQUVA_Usuario,
                       const QString &_vQUVA_UsuarioCPF);
    // Sets the main data module's GravaLOG: whether the table LOG exists (true while the main
    // connection is closed); nothing without the main data module.
    void VerGravaLOG();

    // A field value as the change log writes it: "Em branco" for a null or empty value; numbers with
    // a decimal point whatever the locale ("1234.50"); dates dd/MM/yyyy, times hh:mm:ss.
    static QString Ret_Valor_Formatado(vesko::data::FieldType Tipo_Campo, const vesko::data::Value &Valor);
    // The change log's text for the records of `_DataSet` that changed as `_UpdateKind` says, given
    // the table's primary-key columns (empty: the table has none) and its IXU_ unique columns.
    static QString TextoAlteracao(const QStringList &chavePrimaria, const QStringList &chaveUnica,
                                  const vesko::data::DataPacket &_DataSet,
                                  vesko::data::UpdateStatus _UpdateKind);

    // --- writers (one row each; the forms without a CPF pass an empty one) -----------------------
    // The changes of a dataset (a client dataset's Data, change log included) of one update kind.
    void _Log(const QString &_Usuario, const QString &_Tabela, const vesko::data::DataPacket &_DataSet,
              vesko::data::UpdateStatus _UpdateKind);
    void _Log(const QString &_Usuario, const QString &_CPF, const QString &_Tabela,
              const vesko::data::DataPacket &_DataSet, vesko::data::UpdateStatus _UpdateKind);
    void _Log_Login(const QString &_Usuario);
    void _Log_Login(const QString &_Usuario, const QString &_CPF);
    void _Log_Login(const QString &_Usuario, const QString &_Computador, const QString &_UserWindows,
                    const QString &_Ip);
    void _Log_Login(const QString &_Usuario, const QString &_CPF, const QString &_Computador,
                    const QString &_UserWindows, const QString &_Ip);
    void _Log_Login_Erro(const QString &_Usuario);
    void _Log_Login_Erro(const QString &_Usuario, const QString &_CPF);
    void _Log_Logout(const QString &_Usuario);
    void _Log_Logout(const QString &_Usuario, const QString &_CPF);
    void _Log_SQL(const QString &_Usuario, const QString &_Log, TAcao _Acao);
    void _Log_SQL(const QString &_Usuario, const QString &_CPF, const QString &_Log, TAcao _Acao);
    void _Log_SQL_TABELA(const QString &_Usuario, const QString &_Log, const QString &_Tabela, TAcao _Acao);
    void _Log_SQL_TABELA(const QString &_Usuario, const QString &_CPF, const QString &_Log,
                         const QString &_Tabela, TAcao _Acao);

private:
    // What a writer hands to the server's own log in trigger mode.
    struct TextoServidor {
        QString texto;
        TAcaoLogDB acao;
    };
    // The frame every writer shares; `log` builds the LOG text once the row's transaction runs.
    void grava(const QString &usuario, const QString &cpf, const QString &acao,
               const vesko::data::Value &tabela, const std::function<vesko::data::Value()> &log,
               const std::optional<TextoServidor> &servidor);
    void gravaNoServidor(const std::optional<TextoServidor> &servidor);
    bool gravaLOG() const;
    QString textoLogin(const QString &computador, const QString &usuarioWindows, const QString &ip,
                       bool comAplicativo) const;
    QStringList colunasChave(vesko::data::TFDQuery &consulta, const QString &sql, const QString &tabela);
    // The NOME and CPF of the SENHA row (highest CPF) that matches `condicao`; nothing when ConLOG is
    // closed or no row matches.
    struct Senha {
        QString nome;
        QString cpf;
    };
    std::optional<Senha> buscaSenha(const QString &condicao, const QString &login, const QString &nome);

    bool FIgnoraLog = false;
    QString vUsuarioAtivo;
    QString vUsuarioCPF;
    QString vCamCnxDataBase;
    bool vLogPorTriggers = false;
    vesko::data::TFDConnection *dmConexaoLogPorTriggers = nullptr; // the main connection, not owned
};

// The module of the running program, created by start-up (null before and after).
extern TdmQLogFD *dmQLogFD;
// Creates the module (once) and answers it.
TdmQLogFD *CriaDmQLogFD();
// Frees the module at the end of the program.
void LiberaDmQLogFD();
// Registers CriaDmQLogFD at the module's place in the start-up sequence.
void RegistraDmQLogFD();
