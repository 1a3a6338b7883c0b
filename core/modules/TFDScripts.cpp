/*
 * Runs SQL scripts and maintenance on a Firebird database: version queries, user creation, index
 * statistics, sweep, backup and restore. setParamsConfig splits the configured address into
 * server, port and database, and later calls work from those parts, so it must run again after the
 * address changes. SQL goes through the one _FDConnection, which scripts and statistics point at
 * the parsed database and then return to its closed resting state. Service calls build their
 * settings anew each time. Version results stay in _getParams, and error texts in fields cleared
 * at the start of each run.
 */
#include "core/modules/TFDScripts.h"

#include "core/modules/DatabaseLogin.h"
#include "core/modules/TLogDB.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SqlScript.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace db = vesko::db;

namespace {

// An empty clienteExigido means that no particular client version is asked for. For FB50,
// classificaVersaoFD replaces the table's value with the number the server reports.
struct VersaoFD {
    const char *nome;
    const char *sigla;
    const char *clienteExigido;
};

// In the order the names are searched: the first match wins.
const VersaoFD kVersoesFD[] = {
    {"FireBird 1.0", "FB10", ""},
    {"FireBird 1.5", "FB15", ""},
    {"FireBird 2.0", "FB20", ""},
    {"FireBird 2.1", "FB21", ""},
    {"FireBird 2.5", "FB25", "2.5.9.27139"},
    {"FireBird 3.0", "FB30", ""},
    {"FireBird 4.0", "FB40", ""},
    {"FireBird 5.0", "FB50", "5.0.0.0"},
};

// ods is compared as exact text with the "major.minor" string built by getVrsDB, so an entry must
// be written in that form.
struct VersaoODS {
    const char *ods;
    const char *nome;
    const char *sigla;
};

// Firebird 3 writes on-disk structure 12.0; the suite's table listed it as 12.2, which no server
// writes, so both name Firebird 3.0.
const VersaoODS kVersoesODS[] = {
    {"10.0", "FireBird 1.0", "FB10"}, {"10.1", "FireBird 1.5", "FB15"}, {"11.0", "FireBird 2.0", "FB20"},
    {"11.1", "FireBird 2.1", "FB21"}, {"11.2", "FireBird 2.5", "FB25"}, {"12.0", "FireBird 3.0", "FB30"},
    {"12.2", "FireBird 3.0", "FB30"}, {"13.0", "FireBird 4.0", "FB40"}, {"13.1", "FireBird 5.0", "FB50"},
};

// The suite's programs whose attachments the list of connected processes reports.
const char *const kProcessosDaSuite[] = {"QUVA8.EXE", "LOBRATINE.EXE"};

// Tells a server prefix from a drive letter by counting colons. "srv:/dados/x.fdb" has one colon
// and no backslash, and "srv:C:\dados\x.fdb" has two and a backslash: both name a server.
// "C:\dados\x.fdb" has a backslash but only one colon, so it is local.
bool contemServidor(const QString &endereco) {
    const bool barraInvertida = endereco.contains(u'\\');
    const qsizetype doisPontos = endereco.count(u':');
    return (barraInvertida && doisPontos >= 2) || (!barraInvertida && doisPontos == 1);
}

// Makes a quoted SQL identifier, doubling inner quotes: A"B becomes "A""B". Quoting keeps the
// exact letter case and allows names that are not plain words.
QString identificador(const QString &nome) {
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

// Sets defaults and the administrator login only. The caller still has to fill in User_Name,
// Password and the address, then call setParamsConfig again, because the call at the end of this
// constructor works on what is known so far.
TFDScripts::TFDScripts(QObject *_dm) : _FDConnection(QStringLiteral("_FDConnection")), FDM(_dm) {
    vServer = QStringLiteral("localhost");
    vPort = QStringLiteral("3050");
    _paramsConfig.ClientLib = vesko::paths::executableFolder() + QStringLiteral("/fbclient.dll");
    _paramsConfig.PageSize = QStringLiteral("8192");
    _paramsConfig.DefaultCharacter = QStringLiteral("WIN1252");
    const DatabaseLogin admin = firebirdAdminLogin();
    _paramsConfig.Default_User_Name = admin.userName;
    _paramsConfig.Default_Password = admin.password;
    setParamsConfig();
}

// The connection closes itself with the object.
TFDScripts::~TFDScripts() = default;

void TFDScripts::setParamsConfig() {
    // 1. Address. The server keeps its value when the address names none: it only matters for an
    // address that does.
    const QString endereco = _paramsConfig.Server_Port_Database.trimmed();
    // Cleared first so that a local address set after a server address does not keep the old flag
    // and send the work to that server.
    vEnderecoComServidor = false;
    if (!endereco.isEmpty()) {
        if (contemServidor(endereco)) {
            // Splits at the first colon, so a drive colon stays in the path:
            // "srv/3051:C:\dados\x.fdb" gives "srv", "3051" and "C:\dados\x.fdb". Without "/3051"
            // the port becomes empty, replacing the initial 3050, and the connection text is then
            // built without one.
            const qsizetype doisPontos = endereco.indexOf(u':');
            const QString host = endereco.left(doisPontos);
            const qsizetype barra = host.indexOf(u'/');
            vServer = (barra < 0 ? host : host.left(barra)).trimmed();
            vPort = (barra < 0 ? QString() : host.mid(barra + 1)).trimmed();
            vDatabase = endereco.mid(doisPontos + 1).trimmed();
            vEnderecoComServidor = true;
        } else {
            vDatabase = endereco;
        }
    }
    // 2-3. The services are built per call from servicos(); 4. the connection; 5. the runner works
    // on that connection.
    configuraConexaoSemBase();
}

namespace {

// Only UTF8 and NONE are told apart, ignoring case and outer spaces; any other name, including an
// empty one, means Win1252.
db::Charset charsetDe(const QString &nome) {
    const QString n = nome.trimmed().toUpper();
    if (n == u"UTF8")
        return db::Charset::Utf8;
    if (n == u"NONE")
        return db::Charset::None;
    return db::Charset::Win1252;
}

} // namespace

// The connection as the object keeps it between operations: closed, on the whole address, with the
// login and the default character set (dialect 3, no Unicode translation by the server).
void TFDScripts::configuraConexaoSemBase() {
    // Closed before the settings are replaced, since they take effect at the next Open. Callers
    // also rely on this call to end the session they used.
    _FDConnection.Close();
    db::ConnectionSettings &p = _FDConnection.Params();
    p = db::ConnectionSettings{};
    p.database = _paramsConfig.Server_Port_Database.trimmed();
    p.user = _paramsConfig.User_Name;
    p.password = _paramsConfig.Password;
    p.charset = charsetDe(_paramsConfig.DefaultCharacter);
}

// The connection of a script: the local protocol (this process's engine) for a local address or a
// server on this machine, else TCP/IP to the server and port.
void TFDScripts::configuraConexaoComBase() {
    // Takes the login and character set from the resting settings; only the database text is then
    // replaced.
    configuraConexaoSemBase();
    // For "srv/3051:/dados/x.fdb" the text stays as it is, while "localhost/3051:/dados/x.fdb" is
    // cut down to "/dados/x.fdb", so the port plays no part in a local opening.
    const bool local = !vEnderecoComServidor || vServer.isEmpty() ||
                       vServer.contains(u"localhost", Qt::CaseInsensitive) || vServer.contains(u"127.0.0.1");
    _FDConnection.Params().database =
        local ? vDatabase : vServer + (vPort.isEmpty() ? QString() : u'/' + vPort) + u':' + vDatabase;
}

// Builds the login for the Firebird services: the Default_ pair when administrador is true, as for
// reading and adding users, else the configured user. The server is filled in only when the
// address named one. User names are trimmed, but passwords go as they are, since a space may
// belong to them.
db::ServiceSettings TFDScripts::servicos(bool administrador) const {
    db::ServiceSettings s;
    if (vEnderecoComServidor && !vServer.isEmpty())
        s.server = vPort.isEmpty() ? vServer : vServer + u'/' + vPort;
    s.user = administrador ? _paramsConfig.Default_User_Name.trimmed() : _paramsConfig.User_Name.trimmed();
    s.password = administrador ? _paramsConfig.Default_Password : _paramsConfig.Password;
    return s;
}

// Finds the table name inside the server's version text; both sides are upper-cased because the
// table writes "FireBird". With "LI-V5.0.1.1469 Firebird 5.0" the FB50 entry matches and the
// required client becomes "5.0.1.1469".
void TFDScripts::classificaVersaoFD(const QString &versao, TGetParams &params) {
    const QString texto = versao.toUpper();
    for (const VersaoFD &v : kVersoesFD) {
        const QString nome = QString::fromLatin1(v.nome);
        if (!texto.contains(nome.toUpper()))
            continue;
        params.GetDescFD = nome;
        params.GetSiglaFD = QString::fromLatin1(v.sigla);
        params.GetVrsFBClientRequired = QString::fromLatin1(v.clienteExigido);
        if (params.GetSiglaFD == u"FB50") {
            // Takes the text from the first "5." up to the next space, or to the end when no space
            // follows.
            const qsizetype inicio = versao.indexOf(u"5.");
            if (inicio >= 0) {
                const qsizetype fim = versao.indexOf(u' ', inicio);
                params.GetVrsFBClientRequired = versao.mid(inicio, fim < 0 ? -1 : fim - inicio);
            }
        }
        return;
    }
    // An unlisted version is described by the on-disk structure that the last getVrsDB stored, so
    // this fallback says something only after that call.
    params.GetDescFD = params.GetODS;
    params.GetSiglaFD = params.GetODS;
    params.GetVrsFBClientRequired.clear();
}

void TFDScripts::classificaODS(const QString &ods, TGetParams &params) {
    for (const VersaoODS &v : kVersoesODS) {
        if (ods == QLatin1String(v.ods)) {
            params.GetDescODS = QString::fromLatin1(v.nome);
            params.GetSiglaODS = QString::fromLatin1(v.sigla);
            return;
        }
    }
    // An unlisted structure is shown by its number: "13.9" gives "FireBird OSD 13.9", with "13.9"
    // as the short form.
    params.GetDescODS = QStringLiteral("FireBird OSD ") + ods;
    params.GetSiglaODS = ods;
}

// The results are cleared before the server is asked, so a call that throws does not leave the
// previous server's version behind. The configured user is enough here, not the administrator.
QString TFDScripts::getVrsFD() {
    _getParams.GetFD.clear();
    _getParams.GetDescFD.clear();
    _getParams.GetSiglaFD.clear();
    _getParams.GetVrsFBClientRequired.clear();
    _getParams.GetFD = db::serverVersion(servicos(false));
    classificaVersaoFD(_getParams.GetFD, _getParams);
    return _getParams.GetFD;
}

// Closes first so that the test really opens with the current settings instead of passing on a
// session already open. On success the connection stays open until closeCnx or the next
// reconfiguration; on failure it is closed, and vMsgError chooses between a throw and false.
bool TFDScripts::testCnx(bool vMsgError) {
    _FDConnection.Close();
    try {
        _FDConnection.Open();
        return true;
    } catch (const vesko::Error &) {
        _FDConnection.Close();
        if (vMsgError)
            throw;
        return false;
    }
}

void TFDScripts::closeCnx() {
    _FDConnection.Close();
}

QString TFDScripts::getCaminhoFD() {
    return db::ServiceManager(servicos(true)).serverRootDirectory();
}

// Reads the on-disk structure and page size, stores them in _getParams and answers the
// description. It leaves the connection open. A failure to open is thrown, whereas failed queries
// end in assumed values.
QString TFDScripts::getVrsDB() {
    _getParams.GetODS.clear();
    _getParams.GetDescODS.clear();
    _getParams.GetSiglaODS.clear();
    _getParams.GetPageSize.clear();
    _getParams.GetDescPageSize.clear();
    _FDConnection.Open();
    // Each attempt has its own read-only transaction, which ends with the lambda, so an attempt
    // that fails leaves nothing open for the next. Major 13 and minor 1 become "13.1", the form
    // classificaODS looks up.
    auto le = [&](const QString &sql) {
        db::Transaction tr(_FDConnection.attachment(), db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, sql);
        st.execute();
        if (!st.fetch())
            throw vesko::Error(QStringLiteral("MON$DATABASE sem registro"));
        _getParams.GetODS = QStringLiteral("%1.%2")
                                .arg(st.value(QStringLiteral("MON$ODS_MAJOR")).toInt64())
                                .arg(st.value(QStringLiteral("MON$ODS_MINOR")).toInt64());
        _getParams.GetPageSize = QString::number(st.value(QStringLiteral("MON$PAGE_SIZE")).toInt64());
    };
    try {
        le(QStringLiteral("SELECT I.MON$ODS_MAJOR AS ODS_MAJOR, I.MON$ODS_MINOR AS ODS_MINOR, "
                          "I.MON$PAGE_SIZE AS PAGE_SIZE FROM MON$DATABASE I"));
    } catch (const vesko::Error &) {
        try {
            le(QStringLiteral("SELECT * FROM MON$DATABASE"));
        } catch (const vesko::Error &) {
            // A server older than the monitoring tables: Firebird 1.5, the oldest the suite ran on.
            _getParams.GetODS = QStringLiteral("10.1");
            _getParams.GetPageSize = QStringLiteral("4096");
        }
    }
    _getParams.GetDescPageSize = QStringLiteral("Pag. ") + _getParams.GetPageSize;
    classificaODS(_getParams.GetODS, _getParams);
    return _getParams.GetDescODS;
}

// Drops the client port but keeps the slash: "host/51234" with "QUVA8.EXE" gives "host/
// QUVA8.EXE". An address without a slash is kept whole.
QString TFDScripts::linhaProcesso(const QString &endereco, const QString &processo) {
    const qsizetype barra = endereco.indexOf(u'/');
    return (barra < 0 ? endereco : endereco.left(barra + 1)) + u' ' + processo;
}

// Lists the suite's programs attached from other addresses, one per line ending in "\r". This
// connection and those from the same client address are left out, so it shows who else is using
// the database.
QString TFDScripts::getListaProcessosConectados() {
    _FDConnection.Open();
    QString filtro;
    // CONTAINING matches anywhere in the text and ignores case, so a full path to the program is
    // found too. These names are constants, so they can be written straight into the SQL.
    for (const char *nome : kProcessosDaSuite)
        filtro += QStringLiteral(" OR A.MON$REMOTE_PROCESS CONTAINING '%1'").arg(QString::fromLatin1(nome));
    // The running program counts as well, under whatever name its file has. That name comes from
    // outside the code and may contain a quote, so it is bound as a parameter.
    const QString modulo = QFileInfo(vesko::paths::executableFileName()).completeBaseName().trimmed();
    if (!modulo.isEmpty())
        filtro += QStringLiteral(" OR A.MON$REMOTE_PROCESS CONTAINING CAST(:MODULO AS VARCHAR(255))");
    // The false term "1 = 0" gives the OR clauses something to follow. COALESCE is needed because
    // local attachments have a null address, and a comparison with null would drop their rows;
    // with it, a null address counts as equal to another null one.
    const QString sql =
        QStringLiteral(
            "SELECT FIRST 20 DISTINCT A.MON$REMOTE_ADDRESS, A.MON$REMOTE_PROCESS FROM MON$ATTACHMENTS A "
            "WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
            "AND COALESCE(A.MON$REMOTE_ADDRESS, '') <> "
            "COALESCE(RDB$GET_CONTEXT('SYSTEM', 'CLIENT_ADDRESS'), '') "
            "AND (1 = 0%1) ORDER BY 2, 1")
            .arg(filtro);
    db::Transaction tr(_FDConnection.attachment(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    // The parameter is in the text only when the name is not empty, so this test must match the
    // one that added the clause.
    if (!modulo.isEmpty())
        st.bind(QStringLiteral("MODULO"), modulo);
    st.execute();
    QString lista;
    int linhas = 0;
    while (st.fetch()) {
        lista += linhaProcesso(st.value(0).toString().trimmed(), st.value(1).toString().trimmed()) + u'\r';
        ++linhas;
    }
    // The query stops at 20 rows, so a full list may be cut short; the dots are added at exactly
    // 20 even if no more exist.
    if (linhas == 20)
        lista += QStringLiteral("...");
    return lista;
}

// Makes sure that the configured user exists on the server, working with the administrator login.
// An empty user list gives false and nothing is created. True means the user was found or has just
// been added; an existing user's password is not compared or changed.
bool TFDScripts::verifFD_addUsrDB() {
    db::ServiceManager seguranca(servicos(true));
    const QList<db::ServiceUser> usuarios = seguranca.users();
    if (usuarios.isEmpty())
        return false;
    const QString usuario = _paramsConfig.User_Name.trimmed();
    // Case is ignored because Firebird keeps ordinary user names in upper case; an exact
    // comparison could try to add a user who already exists.
    for (const db::ServiceUser &u : usuarios)
        if (u.userName.compare(usuario, Qt::CaseInsensitive) == 0)
            return true;
    seguranca.addUser(usuario, _paramsConfig.Password);
    return true;
}

// Collects messages separated by "\r". Empty texts are skipped, so a field that is still empty
// means no error was recorded, and execScripts relies on that for its answer.
void TFDScripts::anexaErro(QString &campo, const QString &texto) {
    if (texto.isEmpty())
        return;
    if (!campo.isEmpty())
        campo += u'\r';
    campo += texto;
}

// Runs one script and answers whether it finished without errors; the texts are left in
// FErrorScriptExec. With usaTransaction, one failed statement rolls back whatever is still open at
// the end. Without it, the statements that worked are kept and the answer is still false. A blank
// script succeeds and leaves the previous run's fields untouched.
bool TFDScripts::execScripts(const QString &_sqls, int _nroScript, bool usaTransaction, bool logLigado,
                             const QString &logUsuarioSistema) {
    // 1.
    if (_sqls.trimmed().isEmpty())
        return true;
    // 2. The suite's scripts double "!" and "&" where a runner reads them as macro marks; this
    // runner has no macros, so the text runs as written.
    FNroScript = _nroScript;
    FScript = _sqls;
    FErrorScriptExec.clear();
    bool iniciouTransacao = false;
    try {
        // 3.
        configuraConexaoComBase();
        // 4.
        const QString maiusculas = _sqls.toUpper();
        // A script with its own COMMIT decides where its work is divided, so executaScript must
        // then open a transaction before each group. Without one, statements outside a transaction
        // are left to the connection.
        const bool autoCommit = !(maiusculas.contains(u"COMMIT WORK;") || maiusculas.contains(u"COMMIT;"));
        // 5.
        try {
            // Opening the connection is part of this try, so a failure here is dropped and the
            // Open after the block meets it again, this time as an error of the run.
            if (!logUsuarioSistema.isEmpty()) {
                _FDConnection.Open();
                TLogDB::GetInstance(&_FDConnection)->iniciaLog()->logNomeUsuarioQUVA(logUsuarioSistema);
            }
            if (!logLigado) {
                _FDConnection.Open();
                TLogDB::GetInstance(&_FDConnection)->logDesligado();
            }
        } catch (const vesko::Error &) {
            // the session context is a courtesy to the server's log: the script runs without it
        }
        // 6.
        _FDConnection.Open();
        // The flag records that a transaction began here, so that the handler below attempts a
        // rollback even if the connection no longer reports one.
        if (usaTransaction && !_FDConnection.InTransaction()) {
            _FDConnection.StartTransaction();
            iniciouTransacao = true;
        }
        executaScript(autoCommit);
        // 7.
        if (usaTransaction && _FDConnection.InTransaction()) {
            if (!FErrorScriptExec.isEmpty())
                throw vesko::Error(QStringLiteral("Erro script %1").arg(FNroScript));
            _FDConnection.Commit();
        } else if (_FDConnection.InTransaction()) {
            // what the script left open is committed on closing, as the suite's scripts expect
            _FDConnection.Commit();
        }
        // 8.
        configuraConexaoSemBase();
        // A statement that failed outside a transaction left the others committed; the run still
        // failed, and says so.
        return FErrorScriptExec.isEmpty();
    } catch (const vesko::Error &e) {
        anexaErro(FErrorScriptExec, e.message());
        if (iniciouTransacao || _FDConnection.InTransaction()) {
            try {
                _FDConnection.Rollback();
            } catch (const vesko::Error &) {
                // the connection is gone; so is the transaction
            }
        }
        try {
            configuraConexaoSemBase();
        } catch (const vesko::Error &) {
            // closing a broken connection adds nothing to the error already kept
        }
        return false;
    }
}

// Sends the statements of FScript in order and handles COMMIT, ROLLBACK and some SET commands
// itself. It needs an open connection. Statement failures go to FErrorScriptExec, so a normal
// return does not mean success.
void TFDScripts::executaScript(bool autoCommit) {
    // Captures the first word and, when there is one, the second, which is enough to recognise a
    // SET command. Being static, the pattern is compiled once.
    static const QRegularExpression palavras(QStringLiteral("^\\s*([A-Za-z]+)(?:\\s+([A-Za-z]+))?"));
    for (const db::ScriptStatement &comando : db::splitScript(FScript)) {
        const auto m = palavras.match(comando.text);
        const QString primeira = m.captured(1).toUpper();
        const QString segunda = m.captured(2).toUpper();
        const QString resto = comando.text.trimmed().toUpper();
        try {
            // The whole statement must match, so a longer statement that merely begins with COMMIT
            // goes to the server as written.
            if (resto == u"COMMIT" || resto == u"COMMIT WORK") {
                _FDConnection.Commit();
                continue;
            }
            if (resto == u"ROLLBACK" || resto == u"ROLLBACK WORK") {
                _FDConnection.Rollback();
                continue;
            }
            // Client settings of isql that the connection already fixes.
            if (primeira == u"SET" && (segunda == u"NAMES" || segunda == u"SQL" || segunda == u"AUTODDL" ||
                                       segunda == u"ECHO" || segunda == u"BAIL" || segunda == u"WARNINGS"))
                continue;
            // After the script's own COMMIT or ROLLBACK no transaction is open, so the next
            // statement starts a new one here.
            if (!autoCommit && !_FDConnection.InTransaction())
                _FDConnection.StartTransaction();
            _FDConnection.ExecSQL(comando.text);
        } catch (const db::DatabaseError &e) {
            // The runner goes on after a failing statement, so the rest of the script runs; the
            // error is kept.
            anexaErro(FErrorScriptExec, QStringLiteral("Linha %1: %2").arg(comando.line).arg(e.message()));
        }
    }
}

// Makes the callback that receives the service's output lines. It holds the list by pointer, so
// the list must outlive the operation; a null list discards the output. Blank lines are dropped,
// and unless showUserNameMsgProgress is set, both login names are replaced by asterisks.
vesko::db::ServiceOutput TFDScripts::progresso(bool showUserNameMsgProgress, QStringList *vMemoLines) const {
    QStringList ocultos;
    if (!showUserNameMsgProgress) {
        for (const QString &nome :
             {_paramsConfig.User_Name.trimmed(), _paramsConfig.Default_User_Name.trimmed()})
            if (!nome.isEmpty())
                ocultos << nome;
    }
    return [ocultos, vMemoLines](const QString &linha) {
        if (!vMemoLines || linha.trimmed().isEmpty())
            return;
        QString texto = linha;
        for (const QString &nome : ocultos)
            texto.replace(nome, QStringLiteral("*****"), Qt::CaseInsensitive);
        vMemoLines->append(texto);
    };
}

// Recomputes the statistics of the user indexes through SQL. A failure is both kept in
// FErrorValidateExec and rethrown; indexes already processed keep their new statistics.
bool TFDScripts::execAnalyze(bool showUserNameMsgProgress, QStringList *vMemoLines) {
    FErrorValidateExec.clear();
    const db::ServiceOutput saida = progresso(showUserNameMsgProgress, vMemoLines);
    // The services have no request for it: the statistics are recomputed index by index on the
    // database, each in a transaction of its own, as gfix's users did by hand.
    try {
        configuraConexaoComBase();
        _FDConnection.Open();
        QStringList indices;
        {
            // The names are read to the end and this transaction closes with the block, so no read
            // is in progress while the statistics are changed.
            db::Transaction tr(_FDConnection.attachment(), db::Transaction::Mode::ReadOnly);
            // A null system flag counts as 0, so such an index is treated as the user's own
            // instead of being lost in the comparison.
            db::Statement st(
                tr, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$INDEX_NAME"));
            st.execute();
            while (st.fetch())
                indices << st.value(0).toString();
        }
        for (const QString &indice : indices) {
            saida(QStringLiteral("Recalculando estatísticas do índice %1").arg(indice));
            _FDConnection.ExecSQL(QStringLiteral("SET STATISTICS INDEX ") + identificador(indice));
        }
        configuraConexaoSemBase();
    } catch (const vesko::Error &e) {
        anexaErro(FErrorValidateExec, e.message());
        try {
            configuraConexaoSemBase();
        } catch (const vesko::Error &) {
            // the error that matters is the one being raised
        }
        throw;
    }
    return true;
}

// Shares FErrorValidateExec with execAnalyze, so each of the two wipes the other's last error. The
// path goes without a server prefix because servicos already carries the server.
bool TFDScripts::execSweep(bool showUserNameMsgProgress, QStringList *vMemoLines) {
    FErrorValidateExec.clear();
    try {
        db::ServiceManager(servicos(false)).sweep(vDatabase, progresso(showUserNameMsgProgress, vMemoLines));
    } catch (const vesko::Error &e) {
        anexaErro(FErrorValidateExec, e.message());
        throw;
    }
    return true;
}

// False has a single meaning here: the file name was blank and nothing was tried, with the error
// field left empty. A failed backup is recorded and rethrown, so callers need a handler as well as
// the check.
bool TFDScripts::execBackup(const QString &pathBackupFile, bool showUserNameMsgProgress,
                            QStringList *vMemoLines) {
    FErrorBackupExec.clear();
    if (pathBackupFile.trimmed().isEmpty())
        return false;
    try {
        db::ServiceManager(servicos(false))
            .backup(vDatabase, pathBackupFile.trimmed(), true,
                    progresso(showUserNameMsgProgress, vMemoLines));
    } catch (const vesko::Error &e) {
        anexaErro(FErrorBackupExec, e.message());
        throw;
    }
    return true;
}

// Restores the file into vDatabase. As with the backup, false means only a blank file name, and a
// service failure arrives as an exception after being recorded.
bool TFDScripts::execRestore(const QString &pathBackupFile, bool showUserNameMsgProgress,
                             QStringList *vMemoLines) {
    FErrorRestoreExec.clear();
    if (pathBackupFile.trimmed().isEmpty())
        return false;
    db::RestoreOptions opcoes;
    // An existing database at that path is overwritten, so vDatabase must be the intended target
    // before this runs.
    opcoes.replace = true;
    opcoes.useAllSpace = true;
    opcoes.pageSize = _paramsConfig.PageSize.trimmed().toInt(); // empty or not a number: 0
    opcoes.verbose = true;
    try {
        db::ServiceManager(servicos(false))
            .restore(pathBackupFile.trimmed(), vDatabase, opcoes,
                     progresso(showUserNameMsgProgress, vMemoLines));
    } catch (const vesko::Error &e) {
        anexaErro(FErrorRestoreExec, e.message());
        throw;
    }
    return true;
}
