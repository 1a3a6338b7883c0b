#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

namespace vesko::data {
class TFDConnection;
}

// The session context that the accounting database's own change log reads: which program runs and
// from where, on which computer, for which operating-system user, against which server version, for
// which user of the suite. The context lives in the server session; this object only pushes it,
// through the database's procedures SET_CONTEXTO, ADDLOG and EXEC_SESSION_EXCEPT_TABLES.
//
// Keys are fixed texts written into the statement as SQL literals; every value that comes from the
// machine, a setting or a caller is bound as a parameter, so a quote in a user or file name reaches
// the server as typed. The whole context is gathered before the first statement: when the server's
// version cannot be read, nothing at all is pushed and the error reaches the caller.

// The actions of a free log text; the server receives the name.
enum class TAcaoLogDB : std::uint8_t {
    INCLUIU,
    ALTEROU,
    EXCLUIU,
    EXECUTOU,
    ENTROU,
    SAIU,
    SQL,
    ERRO,
    MSG,
    BACKUP,
    IMPLANTA,
    REIMPL,
    ACESSO,
    TERMO,
    AUTORIZA,
    LAYOUT,
    INCORPDE,
    DESINCDE,
    DESINCLE,
    PRONEL,
};
QString NomeAcaoLogDB(TAcaoLogDB acao);

// Configuring calls return the object itself, so calls chain:
//     TLogDB::GetInstance(&cnx)->iniciaLog()->logNomeUsuarioQUVA(vQUVA_Usuario);
class ILogDB {
public:
    virtual ~ILogDB() = default;
    virtual std::shared_ptr<ILogDB> iniciaLog() = 0;
    virtual std::shared_ptr<ILogDB> logLigado() = 0;
    virtual std::shared_ptr<ILogDB> logDesligado() = 0;
    virtual std::shared_ptr<ILogDB> logNomeUsuarioQUVA(const QString &ANomeUsuarioQUVA) = 0;
    virtual std::shared_ptr<ILogDB> logCpfUsuarioQUVA(const QString &ACpfUsuarioQUVA) = 0;
    virtual std::shared_ptr<ILogDB> logAddHeaderLog(const QString &ATexto) = 0;
    virtual std::shared_ptr<ILogDB> addTabelaIgnoraLog(const QString &ATabela) = 0;
    virtual std::shared_ptr<ILogDB> removeTabelaIgnoraLog(const QString &ATabela) = 0;
    virtual std::shared_ptr<ILogDB> addTextoLog(const QString &ATexto, int ADB) = 0;
    virtual std::shared_ptr<ILogDB> addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, int ADB) = 0;
    virtual std::shared_ptr<ILogDB> addTextoLog(const QString &ATexto, TAcaoLogDB AAcao,
                                                const QString &ATabela, int ADB) = 0;
};

class TLogDB final : public ILogDB, public std::enable_shared_from_this<TLogDB> {
    struct Chave {};

public:
    // A new object bound to the connection (not owned). A closed connection that names a database is
    // opened and its context pushed at once; an open one is only bound. Without a
    // connection it raises vesko::Error "Obrigado informar a conexão!!!".
    static std::shared_ptr<ILogDB> GetInstance(vesko::data::TFDConnection *connection);

    // Refuses: objects come only from GetInstance.
    TLogDB();
    TLogDB(Chave, vesko::data::TFDConnection *connection);

    std::shared_ptr<ILogDB> iniciaLog() override;
    std::shared_ptr<ILogDB> logLigado() override;
    std::shared_ptr<ILogDB> logDesligado() override;
    std::shared_ptr<ILogDB> logNomeUsuarioQUVA(const QString &ANomeUsuarioQUVA) override;
    std::shared_ptr<ILogDB> logCpfUsuarioQUVA(const QString &ACpfUsuarioQUVA) override;
    std::shared_ptr<ILogDB> logAddHeaderLog(const QString &ATexto) override;
    std::shared_ptr<ILogDB> addTabelaIgnoraLog(const QString &ATabela) override;
    std::shared_ptr<ILogDB> removeTabelaIgnoraLog(const QString &ATabela) override;
    std::shared_ptr<ILogDB> addTextoLog(const QString &ATexto, int ADB) override;
    std::shared_ptr<ILogDB> addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, int ADB) override;
    std::shared_ptr<ILogDB> addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, const QString &ATabela,
                                        int ADB) override;

    // What the machine says about itself; each empty when the system cannot tell.
    struct FatosDoSistema {
        QString nomeComputador;
        QString enderecoIPv4;
        QString usuarioSO;
        QString descricaoSO;
    };
    // Tests give the facts of a machine of their own; an empty function goes back to the system's.
    static void setFatosDoSistemaForTests(std::function<FatosDoSistema()> fatos);
    // The facts of this machine (or the test's), as the context reports them.
    static FatosDoSistema FatosAtuais();

    // The context values as iniciaLog computes them from the machine's facts.
    static QString ValorComputador(const QString &nome, const QString &endereco);
    static QString ValorUsuarioSO(const QString &usuario);
    // Text as an SQL string literal: enclosed in single quotes, each quote inside doubled.
    static QString LiteralSQL(const QString &texto);

private:
    std::shared_ptr<ILogDB> self() { return shared_from_this(); }
    void empurra(const QString &chave, const QString &valor);
    void excecaoTabela(const QString &tabela);
    void executaAddLog(const QString &sql, const QStringList &nomes, const QList<QVariant> &valores);
    QString versaoServidor() const;

    vesko::data::TFDConnection *FConexaoFD = nullptr;
};
