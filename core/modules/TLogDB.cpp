/*
 * Sends the session context and free log texts to the database by running its stored procedures on
 * a connection that the caller owns and must keep alive longer than the object. GetInstance binds
 * the object and, when it has to open the connection itself, runs iniciaLog; for a connection
 * already open, that call is left to the caller. The context setters do nothing while the
 * connection is closed, whereas a non-blank log text goes through executaAddLog, which lets
 * ExecSQL open it. Chaining relies on the object being held by a shared_ptr.
 */
#include "core/modules/TLogDB.h"

#include "core/modules/RetornaVersao.h"
#include "core/modules/TFDScripts.h"
#include "core/errors/TrataErros.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TParams.h"
#include "platform/sys/Errors.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"
#include "platform/sys/SystemInfo.h"

using vesko::data::TFDConnection;

namespace {

const QString kSemConexao = QStringLiteral("Obrigado informar a conexão!!!");

// A function-local static is built on first use, so the hook exists whenever it is first asked
// for. The returned reference lets the setter replace the stored function in place.
std::function<TLogDB::FatosDoSistema()> &fatosParaTestes() {
    static std::function<TLogDB::FatosDoSistema()> fatos;
    return fatos;
}

TLogDB::FatosDoSistema fatosDoSistema() {
    // An empty std::function tests false, which selects the system's facts; calling it empty would
    // throw std::bad_function_call.
    if (fatosParaTestes())
        return fatosParaTestes()();
    // Filled by position: the order must follow the fields of FatosDoSistema. All four are texts,
    // so a swap would still compile.
    return {vesko::sysinfo::computerName(), vesko::sysinfo::hostIPv4Address(), vesko::sysinfo::userName(),
            vesko::sysinfo::osDescription()};
}

// The header the context carries: the server keeps 255 characters of it.
constexpr int kTamanhoCabecalho = 255;
// The logon name fits the context in 19 characters: a longer name is not pushed.
constexpr int kTamanhoUsuarioSO = 19;

} // namespace

// The enum value is the index into the table, so both must keep the same order: MSG has value 8
// and picks nomes[8], "MSG". A new action needs its name at the same position. A value past the
// table gives an empty text.
QString NomeAcaoLogDB(TAcaoLogDB acao) {
    static const char *const nomes[] = {"INCLUIU",  "ALTEROU",  "EXCLUIU",  "EXECUTOU", "ENTROU",
                                        "SAIU",     "SQL",      "ERRO",     "MSG",      "BACKUP",
                                        "IMPLANTA", "REIMPL",   "ACESSO",   "TERMO",    "AUTORIZA",
                                        "LAYOUT",   "INCORPDE", "DESINCDE", "DESINCLE", "PRONEL"};
    const auto i = std::size_t(acao);
    return i < std::size(nomes) ? QString::fromLatin1(nomes[i]) : QString();
}

void TLogDB::setFatosDoSistemaForTests(std::function<FatosDoSistema()> fatos) {
    fatosParaTestes() = std::move(fatos);
}

TLogDB::FatosDoSistema TLogDB::FatosAtuais() {
    return fatosDoSistema();
}

TLogDB::TLogDB() {
    throw vesko::Error(
        QStringLiteral(
            "Não use o constructor da classe diretamente, recupere a instância ativa com %1.GetInstance")
            .arg(QStringLiteral("TLogDB")));
}

// This constructor is public because std::make_shared has to call it, while its key type Chave is
// private to the class. An object built outside a shared_ptr would make self() throw
// std::bad_weak_ptr.
TLogDB::TLogDB(Chave, TFDConnection *connection) : FConexaoFD(connection) {
    if (!connection)
        throw vesko::Error(kSemConexao);
}

std::shared_ptr<ILogDB> TLogDB::GetInstance(TFDConnection *connection) {
    if (!connection)
        throw vesko::Error(kSemConexao);
    auto instance = std::make_shared<TLogDB>(Chave{}, connection);
    // A closed connection with a blank database name is returned still closed, without an error.
    if (!connection->Connected() && !connection->DatabaseName().trimmed().isEmpty()) {
        connection->Open();
        // The shared_ptr already exists here, which iniciaLog needs for self(). If it raises, the
        // error reaches the caller and the connection stays open.
        instance->iniciaLog();
    }
    return instance;
}

// Works on a copy, because replace() changes the string in place: O'Brien becomes 'O''Brien', and
// an empty text becomes ''.
QString TLogDB::LiteralSQL(const QString &texto) {
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// With both parts the address follows the name in brackets; with one missing the other stands
// alone, and with both missing the result is empty.
QString TLogDB::ValorComputador(const QString &nome, const QString &endereco) {
    if (!nome.isEmpty() && !endereco.isEmpty())
        return nome + QStringLiteral(" (") + endereco + u')';
    return nome.isEmpty() ? endereco : nome;
}

// A long name is replaced, not cut: 19 characters pass unchanged, 20 give "Unknown".
QString TLogDB::ValorUsuarioSO(const QString &usuario) {
    if (usuario.isEmpty() || usuario.size() > kTamanhoUsuarioSO)
        return QStringLiteral("Unknown");
    return usuario;
}

namespace {

vesko::data::TParams textoComoParametro(const QString &nome, const QString &valor) {
    vesko::data::TParams params;
    params.CreateParam(vesko::data::FieldType::String, nome)->setAsString(valor);
    return params;
}

} // namespace

// The check for an open connection matters because ExecSQL would otherwise open a closed one just
// to set a key. Errors of the statement are not caught here.
void TLogDB::empurra(const QString &chave, const QString &valor) {
    if (!FConexaoFD || !FConexaoFD->Connected())
        return;
    FConexaoFD->ExecSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO(") + LiteralSQL(chave) +
                            QStringLiteral(", :VALOR);"),
                        textoComoParametro(QStringLiteral("VALOR"), valor.trimmed()));
}

void TLogDB::excecaoTabela(const QString &tabela) {
    if (!FConexaoFD || !FConexaoFD->Connected())
        return;
    try {
        FConexaoFD->ExecSQL(QStringLiteral("EXECUTE PROCEDURE EXEC_SESSION_EXCEPT_TABLES(:TABELA);"),
                            textoComoParametro(QStringLiteral("TABELA"), tabela));
    } catch (const vesko::Error &) {
        // keeping a table out of the session's log is a wish to the server, not a condition of the work
    }
}

// The connections of this program name their server inside the database text ("server:path" or
// "server/port:path"), so that text is the whole address.
QString TLogDB::versaoServidor() const {
    const vesko::db::ConnectionSettings &p = FConexaoFD->Params();
    // The query runs on a temporary object with its own connection, so the one being logged is not
    // touched. setParamsConfig must come before getVrsFD, since it applies the address and login
    // copied here.
    TFDScripts scripts(nullptr);
    scripts._paramsConfig.Server_Port_Database = p.database;
    scripts._paramsConfig.User_Name = p.user;
    scripts._paramsConfig.Password = p.password;
    scripts.setParamsConfig();
    return scripts.getVrsFD();
}

// Gathers the values, then pushes one key per statement. An error in one push stops the rest, with
// the earlier keys already sent. The header is trimmed again after the cut, since cutting at 255
// can leave a blank at the end.
std::shared_ptr<ILogDB> TLogDB::iniciaLog() {
    // 1. Everything is gathered first: a failure here pushes nothing.
    const QString nome = vesko::paths::executableFileName();
    const QString caminho = vesko::paths::executableFolder() + u'/' + nome;
    const FatosDoSistema fatos = fatosDoSistema();
    // The prefix is added only to a known description; otherwise the header stays empty and step 3
    // sends nothing.
    const QString cabecalho =
        fatos.descricaoSO.isEmpty() ? QString() : QStringLiteral("Versão SO: ") + fatos.descricaoSO;
    // A library or a program started from a network share ("\\server\..." on Windows, "//server/..."
    // as this machine writes it) is a web session for the server's log.
    QString web = QStringLiteral("N");
    // The name is compared in capitals, so "modulo.dll" counts as a library too.
    if (nome.toUpper().contains(u".DLL") || caminho.contains(u"\\\\") || caminho.contains(u"//"))
        web = QStringLiteral("S");
    const QString versao = RetornaVersao();
    const QString computador = ValorComputador(fatos.nomeComputador, fatos.enderecoIPv4);
    const QString tipo =
        vesko::IniFile(ArquivoQuvaIni(false))
            .readString(QStringLiteral("QUVA"), QStringLiteral("Tipo"), QStringLiteral("TERMINAL"))
            .trimmed();
    const QString usuarioSO = ValorUsuarioSO(fatos.usuarioSO);
    const QString servidor = versaoServidor();

    // 2.
    empurra(QStringLiteral("SESSION_WEB"), web);
    empurra(QStringLiteral("SESSION_PROCESSO_CAM"), caminho);
    empurra(QStringLiteral("SESSION_PROCESSO_NOME"), nome);
    empurra(QStringLiteral("SESSION_PROCESSO_VRS"), versao);
    empurra(QStringLiteral("SESSION_COMPUTADOR"), computador);
    empurra(QStringLiteral("SESSION_TIPOCNX"), tipo);
    empurra(QStringLiteral("SESSION_USER_SO"), usuarioSO);
    empurra(QStringLiteral("SESSION_CONECTADO_FB"), servidor);
    // 3.
    if (!cabecalho.trimmed().isEmpty())
        empurra(QStringLiteral("SESSION_ADD_HEADER_LOG"),
                cabecalho.trimmed().left(kTamanhoCabecalho).trimmed());
    return self();
}

std::shared_ptr<ILogDB> TLogDB::logLigado() {
    if (FConexaoFD && FConexaoFD->Connected())
        FConexaoFD->ExecSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'S');"));
    return self();
}

std::shared_ptr<ILogDB> TLogDB::logDesligado() {
    if (FConexaoFD && FConexaoFD->Connected())
        FConexaoFD->ExecSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N');"));
    return self();
}

std::shared_ptr<ILogDB> TLogDB::logNomeUsuarioQUVA(const QString &ANomeUsuarioQUVA) {
    empurra(QStringLiteral("SESSION_USER"), ANomeUsuarioQUVA);
    return self();
}

std::shared_ptr<ILogDB> TLogDB::logCpfUsuarioQUVA(const QString &ACpfUsuarioQUVA) {
    empurra(QStringLiteral("SESSION_CPF"), ACpfUsuarioQUVA);
    return self();
}

std::shared_ptr<ILogDB> TLogDB::logAddHeaderLog(const QString &ATexto) {
    empurra(QStringLiteral("SESSION_ADD_HEADER_LOG"), ATexto);
    return self();
}

std::shared_ptr<ILogDB> TLogDB::addTabelaIgnoraLog(const QString &ATabela) {
    excecaoTabela(ATabela.trimmed());
    return self();
}

// Removal is sent as the name with a leading minus: " CLIENTES " goes out as "-CLIENTES". A name
// that already starts with a minus sends nothing, and a blank one is sent as an empty text.
std::shared_ptr<ILogDB> TLogDB::removeTabelaIgnoraLog(const QString &ATabela) {
    const QString tabela = ATabela.trimmed();
    if (tabela.isEmpty())
        excecaoTabela(tabela);
    else if (!tabela.startsWith(u'-'))
        excecaoTabela(u'-' + tabela);
    return self();
}

// Names and values pair by position, so unequal lists are refused before anything is sent. Each
// name must match a placeholder in the statement.
void TLogDB::executaAddLog(const QString &sql, const QStringList &nomes, const QList<QVariant> &valores) {
    if (nomes.size() != valores.size())
        throw vesko::Error(QStringLiteral("Quantidade de parametros e valores diferente."));
    if (!FConexaoFD)
        throw vesko::Error(kSemConexao);
    using vesko::data::FieldType;
    vesko::data::TParams params;
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const QVariant &v = valores[i];
        vesko::data::TParam *param = params.CreateParam(FieldType::Unknown, nomes[i]);
        // The QVariant's own type picks the setter: an int such as ADB is widened to 64 bits, and
        // types not listed are passed as text.
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            param->setAsLargeInt(v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            param->setAsFloat(v.toDouble());
            break;
        case QMetaType::Bool:
            param->setAsBoolean(v.toBool());
            break;
        default:
            param->setAsString(v.toString());
        }
    }
    // ExecSQL connects a closed connection first, so the context reaches a connection not yet opened.
    FConexaoFD->ExecSQL(sql, params);
}

// A text that is blank after trimming writes no entry and raises no error, even without a usable
// connection.
std::shared_ptr<ILogDB> TLogDB::addTextoLog(const QString &ATexto, int ADB) {
    const QString texto = ATexto.trimmed();
    if (!texto.isEmpty())
        executaAddLog(QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, 'MSG', NULL, :DB);"),
                      {QStringLiteral("TEXTOLOG"), QStringLiteral("DB")}, {texto, ADB});
    return self();
}

// The action's name is written into the statement as a literal; it comes from the fixed table,
// while the caller's text stays a bound parameter.
std::shared_ptr<ILogDB> TLogDB::addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, int ADB) {
    const QString texto = ATexto.trimmed();
    if (!texto.isEmpty())
        executaAddLog(QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, ") +
                          LiteralSQL(NomeAcaoLogDB(AAcao)) + QStringLiteral(", NULL, :DB);"),
                      {QStringLiteral("TEXTOLOG"), QStringLiteral("DB")}, {texto, ADB});
    return self();
}

std::shared_ptr<ILogDB> TLogDB::addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, const QString &ATabela,
                                            int ADB) {
    const QString texto = ATexto.trimmed();
    if (texto.isEmpty())
        return self();
    const QString tabela = ATabela.trimmed().toUpper();
    const QString acao = LiteralSQL(NomeAcaoLogDB(AAcao));
    // Without a table the statement carries a literal NULL and binds two values; with one, :TABELA
    // joins both lists at the same position. For example, " clientes " is bound as "CLIENTES".
    if (tabela.isEmpty())
        executaAddLog(QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, ") + acao +
                          QStringLiteral(", NULL, :DB);"),
                      {QStringLiteral("TEXTOLOG"), QStringLiteral("DB")}, {texto, ADB});
    else
        executaAddLog(QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, ") + acao +
                          QStringLiteral(", :TABELA, :DB);"),
                      {QStringLiteral("TEXTOLOG"), QStringLiteral("TABELA"), QStringLiteral("DB")},
                      {texto, tabela, ADB});
    return self();
}
