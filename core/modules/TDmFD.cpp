/*
 * Keeps a data module with its own connections to the current-year, previous-year and PCASP
 * databases, and saves the cached changes of queries. The constructor only attaches handlers, so
 * each connection's database and login are worked out when it opens. The handlers look first at
 * the connections registered through setPrincipalDmFD, and the two yearly ones fall back to
 * QUVA.INI. The save methods share one rule: a transaction is ended here only if it was begun
 * here, and change logs are cleared only after rows were applied without a refusal.
 */
#include "core/modules/TDmFD.h"

#include "core/modules/BaseDados.h"
#include "core/modules/DatabaseLogin.h"
#include "core/modules/Startup.h"
#include "core/modules/TCadCli.h"
#include "core/modules/TLogDB.h"
#include "core/errors/TrataErros.h"
#include "core/modules/funcoes.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDQuery.h"
#include "platform/sys/Errors.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"

using vesko::data::TClientDataSet;
using vesko::data::TDataSet;
using vesko::data::TFDConnection;
using vesko::data::TFDQuery;

namespace {

// The static is built on the first call, so it can be set or read at any point of start-up. Until
// setPrincipalDmFD runs, its pointers are null and its functions empty, and the readers below test
// for that.
TDmFDPrincipal &principal() {
    static TDmFDPrincipal p;
    return p;
}

// Sole owner of the module. DmFD is a plain pointer to the same object, so the two must change
// together, as CriaDmFD and LiberaDmFD do.
std::unique_ptr<TDmFD> &instancia() {
    static std::unique_ptr<TDmFD> dm;
    return dm;
}

// Lets handlers catch std::exception and still get the full text: a vesko::Error gives its own
// QString, and anything else is read as UTF-8 bytes.
QString mensagemDe(const std::exception &e) {
    if (const auto *erro = dynamic_cast<const vesko::Error *>(&e))
        return erro->message();
    return QString::fromUtf8(e.what());
}

vesko::IniFile quvaIni() {
    return vesko::IniFile(ArquivoQuvaIni());
}

// The first refusal of an apply, for the message; the query's own handler still sees every one.
int aplicaGuardandoPrimeiroErro(TFDQuery *query, QString &primeiro) {
    // Puts the earlier handler back on every way out, including a throw from ApplyUpdates. Without
    // it the query would keep a handler that refers to the caller's local string after that string
    // is gone.
    struct Restaura {
        TFDQuery *q;
        TFDQuery::UpdateErrorEvent anterior;
        ~Restaura() { q->OnUpdateError = anterior; }
    } restaura{query, query->OnUpdateError};
    // The earlier handler is captured as a copy because this assignment replaces the member;
    // calling through q.OnUpdateError here would call this same lambda again.
    query->OnUpdateError = [&primeiro, anterior = restaura.anterior](TFDQuery &q, const vesko::Error &e,
                                                                     vesko::data::UpdateKind k) {
        if (primeiro.isEmpty())
            primeiro = e.message();
        if (anterior)
            anterior(q, e, k);
    };
    // As in FireDAC, -1 sets no limit on errors: the apply goes through the remaining rows after a
    // refusal and returns how many were refused.
    return query->ApplyUpdates(-1);
}

} // namespace

TDmFD *DmFD = nullptr;

// The structure is copied, so later changes to the caller's copy count only after another call.
// The connections stay the main module's: before they are destroyed, their pointers must be
// replaced here.
void setPrincipalDmFD(const TDmFDPrincipal &p) {
    principal() = p;
}

const TDmFDPrincipal &principalDmFD() {
    return principal();
}

// The handlers capture this, which holds because the class cannot be copied. Nothing connects
// during construction.
TDmFD::TDmFD() {
    FDCnx.BeforeConnect = [this](TFDConnection &c) { FDCnxBeforeConnect(&c); };
    FDCnx.AfterConnect = [this](TFDConnection &c) { FDCnxAfterConnect(&c); };
    FDCnxAnt.BeforeConnect = [this](TFDConnection &c) { FDCnxAntBeforeConnect(&c); };
    FDCnxAnt.AfterConnect = [this](TFDConnection &c) { FDCnxAntAfterConnect(&c); };
    FDCnxTcePcasp.BeforeConnect = [this](TFDConnection &c) { FDCnxTcePcaspBeforeConnect(&c); };
    DataModuleCreate();
}

TDmFD::~TDmFD() = default; // the connections close themselves

void TDmFD::DataModuleCreate() {
    FBDriverLink.VendorLib = vesko::paths::executableFolder() + QStringLiteral("/fbclient.dll");
}

// With Servidor "srv", Caminho_Base_Dados "/dados/", year 2024 and "/" as separator, the result is
// "srv:/dados/ARQ2024/QUVA2024.FDB". The folder setting is joined directly to "ARQ", so it must
// already end with its separator.
QString TDmFD::BaseDoQuvaIni(const QString &ano) {
    const vesko::IniFile ini = quvaIni();
    const QString secao = QStringLiteral("QUVA");
    const QString servidor = ini.readString(secao, QStringLiteral("Servidor"), QString()).trimmed();
    const QString separador =
        serverPathSeparator(ini.readString(secao, QStringLiteral("SO_Servidor"), QString()));
    const QString caminho = ini.readString(secao, QStringLiteral("Caminho_Base_Dados"), QString()) +
                            QStringLiteral("ARQ") + ano + separador + QStringLiteral("QUVA") + ano +
                            QStringLiteral(".FDB");
    // A local installation has no server: a ":" in front of the path would name none and could
    // not be opened; the path alone opens the file on this machine.
    return servidor.isEmpty() ? caminho : servidor + u':' + caminho;
}

// Replaces the whole settings object, so nothing from an earlier opening survives. base must not
// refer to text inside cnx.Params(), because the reset would wipe it before it is assigned;
// callers pass a separate string.
void TDmFD::parametrosDaConta(TFDConnection &cnx, const QString &base) const {
    const DatabaseLogin conta = suiteDatabaseLogin();
    vesko::db::ConnectionSettings &p = cnx.Params();
    p = vesko::db::ConnectionSettings{};
    p.database = base;
    p.user = conta.userName;
    p.password = conta.password;
    p.charset = vesko::db::Charset::Win1252;
    // Update checks of required and read-only fields and the BCD scale are the data layer's own rules
    // for every dataset (no PK_/DB column is required; decimals stay exact), not connection settings.
}

// The main connection's database wins, which keeps FDCnx on the same file as the main module. The
// INI year is used only when there is no main connection or its name is blank.
QString TDmFD::baseFDCnx() const {
    const TDmFDPrincipal &dm = principal();
    QString base = dm.Conexao ? dm.Conexao->DatabaseName().trimmed() : QString();
    if (base.isEmpty())
        base = BaseDoQuvaIni(
            quvaIni().readString(QStringLiteral("QUVA"), QStringLiteral("Ano"), QString()).trimmed());
    return base;
}

// Runs inside the opening of FDCnx. The main connection is tried first because baseFDCnx reads its
// database name afterwards, so a name settled while it opens is the one used. A null Sender stands
// for FDCnx.
void TDmFD::FDCnxBeforeConnect(TFDConnection *Sender) {
    TFDConnection &cnx = Sender ? *Sender : FDCnx;
    // 1. The main connection runs its own checks when it connects.
    if (TFDConnection *principalCnx = principal().Conexao; principalCnx && !principalCnx->Connected()) {
        try {
            principalCnx->Open();
        } catch (const std::exception &) {
            // its own handler has reported it; this connection tries its own database anyway
        }
    }
    // 2-4.
    parametrosDaConta(cnx, baseFDCnx());
}

// Picks the database in three steps: the name already on the connection when the tag is 1, else
// the main module's previous-year connection, else QUVA.INI. With the tag at 0, a name left from
// an earlier opening is ignored.
void TDmFD::FDCnxAntBeforeConnect(TFDConnection *Sender) {
    TFDConnection &cnx = Sender ? *Sender : FDCnxAnt;
    QString base;
    if (FDCnxAntTag == 1)
        base = cnx.DatabaseName();
    else if (principal().ConexaoAnt)
        base = principal().ConexaoAnt->DatabaseName();
    // The fallback is the configured year less one: Ano 2024 leads to QUVA2023.FDB.
    if (base.trimmed().isEmpty())
        base = BaseDoQuvaIni(
            QString::number(quvaIni().readInteger(QStringLiteral("QUVA"), QStringLiteral("Ano"), 0) - 1));
    parametrosDaConta(cnx, base.trimmed());
}

// "srv/3051:/dados/p.fdb" gives servidor "srv", porta "3051" and base "/dados/p.fdb";
// "srv:/dados/p.fdb" leaves porta empty. An address with no colon comes back whole in base.
TDmFD::EnderecoPCASP TDmFD::SeparaEnderecoPCASP(const QString &endereco) {
    const QString texto = endereco.trimmed();
    const qsizetype doisPontos = texto.indexOf(u':');
    // A colon right after a single letter is a drive, so "C:\dados\p.fdb" is a local path. It
    // follows that a one-letter host name cannot be used.
    const bool drive = doisPontos == 1 && texto[0].isLetter();
    if (doisPontos < 0 || drive)
        return {QString(), QString(), texto};
    // The port's slash is searched for only before the colon, since the path after it may hold
    // slashes of its own.
    const QString host = texto.left(doisPontos);
    const qsizetype barra = host.indexOf(u'/');
    if (barra < 0)
        return {host, QString(), texto.mid(doisPontos + 1)};
    return {host.left(barra), host.mid(barra + 1), texto.mid(doisPontos + 1)};
}

// Unlike the two yearly connections, this one takes its login from the main connection's settings
// rather than from suiteDatabaseLogin. Without a main connection, user and password stay as a
// fresh settings object has them.
void TDmFD::FDCnxTcePcaspBeforeConnect(TFDConnection *Sender) {
    TFDConnection &cnx = Sender ? *Sender : FDCnxTcePcasp;
    const TDmFDPrincipal &dm = principal();
    const EnderecoPCASP e =
        SeparaEnderecoPCASP(dm.ConexaoPCASP ? dm.ConexaoPCASP->DatabaseName() : QString());
    vesko::db::ConnectionSettings &p = cnx.Params();
    p = vesko::db::ConnectionSettings{};
    if (dm.Conexao) {
        p.user = dm.Conexao->Params().user;
        p.password = dm.Conexao->Params().password;
    }
    p.charset = vesko::db::Charset::Win1252;
    // TCP/IP to the server when the address names one; a local reference database opens here.
    p.database = e.servidor.isEmpty()
                     ? e.base
                     : e.servidor + (e.porta.isEmpty() ? QString() : u'/' + e.porta) + u':' + e.base;
}

void TDmFD::empurraContexto(TFDConnection *cnx) {
    // The push is a help to the server's own log: the connection works without it.
    try {
        // Two tests are needed: the accessor may not be installed, and an installed one may answer
        // null while the record object does not exist.
        if (principal().CADCLI) {
            if (TCadCli *cadcli = principal().CADCLI())
                cadcli->setContextoDB(cnx);
        }
        // Shares the try with the step above, so if setContextoDB throws, the user name is not
        // sent either.
        TLogDB::GetInstance(cnx)->iniciaLog()->logNomeUsuarioQUVA(vQUVA_Usuario);
    } catch (const std::exception &) {
        // swallowed: a missing procedure or an unreadable server version leaves the context partial
    }
}

void TDmFD::FDCnxAfterConnect(TFDConnection *Sender) {
    empurraContexto(Sender ? Sender : &FDCnx);
}

void TDmFD::FDCnxAntAfterConnect(TFDConnection *) {
    empurraContexto(&FDCnxAnt);
}

// Points FDCnxAnt at another year's file. When the database test is absent or refuses the file, it
// answers false before touching the connection, so whatever was open stays open. An error from
// Open is passed to the caller.
bool TDmFD::AbreConexaoAnoAnterior(const QString &AnoANT, const QString &PathAnoANT, bool MostraMSG) {
    Q_UNUSED(MostraMSG); // a missing year is the caller's to report: no message from here
    const QString arquivo = QStringLiteral("QUVA") + AnoANT + QStringLiteral(".FDB");
    const auto &testa = principal().TestaBaseDados;
    if (!testa || !testa(arquivo, QStringLiteral("DA") + PathAnoANT))
        return false;
    // Another year may still be open; closing it first makes the Open below connect to the new
    // file.
    FDCnxAnt.Close();
    FDCnxAnt.setDatabaseName(RetornaCaminho(QStringLiteral("BA") + PathAnoANT) + arquivo);
    // FDCnxAntBeforeConnect runs inside Open and would otherwise replace the name just set, so the
    // tag must be raised before that call.
    FDCnxAntTag = 1;
    // Lowers the tag even when Open throws. Left at 1, it would make every later opening keep this
    // database instead of working out its own.
    struct Desmarca {
        int &tag;
        ~Desmarca() { tag = 0; }
    } desmarca{FDCnxAntTag};
    FDCnxAnt.Open();
    return true;
}

// Saves several queries as one unit on Conexao. Refused rows give false and an exception becomes a
// vesko::Error, so callers must handle both. In a caller's own transaction nothing is rolled back
// here: after false or a throw, the caller decides.
bool TDmFD::SalvarQuery(TFDConnection *Conexao, const QList<TFDQuery *> &Querys, bool ApplyUpdates) {
    Q_UNUSED(ApplyUpdates); // every query with changes is applied, so no typed change is left behind
    // Only a transaction begun here is ended here; a caller's own stays the caller's to end.
    const bool iniciou = !Conexao->InTransaction();
    try {
        if (iniciou)
            Conexao->StartTransaction();
        // Every query is applied before the outcome is judged, so one attempt lets each query's
        // handler report its refused rows.
        int erros = 0;
        for (TFDQuery *q : Querys)
            if (q->ChangeCount() > 0)
                erros += q->ApplyUpdates(-1);
        if (erros > 0) {
            // The refused rows and the others stay in their change logs: the user's edits are not
            // thrown away, and a corrected save writes them all.
            if (iniciou)
                Conexao->Rollback();
            return false;
        }
        if (iniciou)
            Conexao->Commit();
        // Must follow Commit: if the commit threw after the logs were cleared, the edits could not
        // be applied again.
        for (TFDQuery *q : Querys)
            q->CommitUpdates();
        return true;
    } catch (const std::exception &e) {
        // StartTransaction itself may have been what failed, so there may be nothing to roll back.
        if (iniciou && Conexao->InTransaction())
            Conexao->Rollback();
        throw vesko::Error(
            QStringLiteral("<b>Lugar</b>: Classe %s \r<b>M?todo:</b> %s\r<b>Descri??o do Erro:</b> \r") +
            mensagemDe(e));
    }
}

// Every failure inside becomes an exception that carries the query's name; the outermost handler
// then rethrows it or, with pSilent, turns it into false. A query without changes still passes
// through commit and succeeds.
bool TDmFD::SalvarQuery(TFDQuery *pQuery, bool pApplyUpdates, bool pSilent) {
    Q_UNUSED(pApplyUpdates);
    try {
        TFDConnection *cnx = pQuery->Connection();
        if (!cnx)
            throw vesko::Error(QStringLiteral("%1: Conex?o n?o foi definida").arg(pQuery->Name()));
        const bool iniciou = !cnx->InTransaction();
        if (iniciou) {
            try {
                cnx->StartTransaction();
            } catch (const std::exception &e) {
                throw vesko::Error(QStringLiteral("%1 - Connection: %2").arg(pQuery->Name(), mensagemDe(e)));
            }
        }
        try {
            if (pQuery->ChangeCount() > 0) {
                QString primeiro;
                const int erros = aplicaGuardandoPrimeiroErro(pQuery, primeiro);
                if (erros > 0)
                    throw vesko::Error(
                        QStringLiteral("%1(%2) - ApplyUpdates: Erro: ").arg(pQuery->Name()).arg(erros) +
                        primeiro);
            }
            if (iniciou)
                cnx->Commit();
            pQuery->CommitUpdates();
        } catch (const std::exception &e) {
            // The change log stays as it was, so nothing typed is lost.
            if (iniciou && cnx->InTransaction())
                cnx->Rollback();
            // Puts the name in front of any inner error. For a query "qrA" with 2 refused rows the
            // text is "qrA: qrA(2) - ApplyUpdates: Erro: " followed by the first refusal.
            throw vesko::Error(QStringLiteral("%1: %2").arg(pQuery->Name(), mensagemDe(e)));
        }
        return true;
    } catch (const std::exception &) {
        if (pSilent)
            return false; // the silent form answers false and leaves the message to nobody
        throw;
    }
}

// Each query goes through the single-query form, so with no open transaction each commits by
// itself, and the ones before a failure stay saved. SalvarFDQuery is the form that saves all or
// nothing.
bool TDmFD::SalvarQuery(const QList<TFDQuery *> &pQuerys, bool pApplyUpdates, bool pSilent) {
    for (TFDQuery *q : pQuerys)
        if (!SalvarQuery(q, pApplyUpdates, pSilent))
            return false;
    return true;
}

// Saves the list in one transaction on the first query's connection and stops at the first query
// with a refusal. An empty list counts as saved.
bool TDmFD::SalvarFDQuery(const QList<TFDQuery *> &pQuerys, bool pSilent) {
    if (pQuerys.isEmpty())
        return true;
    TFDConnection *cnx = pQuerys.first()->Connection();
    try {
        if (!cnx)
            throw vesko::Error(QStringLiteral("%1: Conex?o n?o foi definida").arg(pQuerys.first()->Name()));
        // A query on another connection would fall outside this transaction and escape its
        // rollback. The check runs before anything starts, so a mismatch leaves nothing to undo.
        for (TFDQuery *q : pQuerys)
            if (q->Connection() != cnx)
                throw vesko::Error(
                    QStringLiteral("%1: a consulta não está na conexão da transação").arg(q->Name()));
        const bool iniciou = !cnx->InTransaction();
        if (iniciou)
            cnx->StartTransaction();
        try {
            for (qsizetype i = 0; i < pQuerys.size(); ++i) {
                TFDQuery *q = pQuerys[i];
                if (q->ChangeCount() == 0)
                    continue;
                QString primeiro;
                // The number in parentheses is the query's position in the list, counted from 0;
                // the single-query form puts the count of refused rows there.
                if (aplicaGuardandoPrimeiroErro(q, primeiro) > 0)
                    throw vesko::Error(QStringLiteral("%1(%2) - ApplyUpdates: Erro: ").arg(q->Name()).arg(i) +
                                       primeiro);
            }
            if (iniciou)
                cnx->Commit();
            // The logs are cleared together once the commit has passed, so a failure in the third
            // query also keeps the changes of the first two for another try.
            for (TFDQuery *q : pQuerys)
                q->CommitUpdates();
        } catch (const std::exception &) {
            // Every change log stays as it was: the whole save can be tried again.
            if (iniciou && cnx->InTransaction())
                cnx->Rollback();
            throw;
        }
        return true;
    } catch (const std::exception &) {
        if (pSilent)
            return false; // the silent form answers false
        throw;
    }
}

// Runs on a connection of its own, so its commit or rollback cannot end a transaction open on
// FDCnx. Callers get no sign of a failure.
void TDmFD::ExecDireto(const QString &Comando, bool gLog) {
    Q_UNUSED(gLog);
    // This connection has no BeforeConnect handler, so its settings must be filled in before it is
    // used: copied from FDCnx, or worked out when FDCnx has no database name yet.
    TFDConnection avulsa(QStringLiteral("ExecDireto"));
    if (FDCnx.DatabaseName().trimmed().isEmpty())
        parametrosDaConta(avulsa, baseFDCnx());
    else
        avulsa.Params() = FDCnx.Params();
    try {
        avulsa.StartTransaction();
        avulsa.ExecSQL(Comando);
        avulsa.Commit();
    } catch (const std::exception &) {
        // these statements are best effort: a failure is rolled back and forgotten
        try {
            avulsa.Rollback();
        } catch (const std::exception &) {
            // the connection never opened, or is gone with its transaction
        }
    }
}

// Fills FCliente from the first row. An empty table, a missing column or a null value leaves the
// earlier content of the member in place.
void TDmFD::AtualizaCliente() {
    TFDQuery q(QStringLiteral("qrCliente"), &FDCnx);
    // FIRST 1 is required because a subquery used as a column may return only one row, and VERSAO
    // may hold several.
    q.setSQL(
        QStringLiteral("SELECT C.*, (SELECT FIRST 1 V.NROSCRIPT FROM VERSAO V) AS NROSCRIPT FROM CADCLI C"));
    q.Open();
    if (q.IsEmpty())
        return;
    // Exactly one of the two pointers is set in each entry; the loop tests texto and otherwise
    // writes through numero, so a new entry must keep to that.
    struct Campo {
        const char *nome;
        QString *texto;
        int *numero;
    };
    const Campo campos[] = {
        {"CGC", &FCliente.CGC, nullptr},
        {"CLNT1", &FCliente.CLNT1, nullptr},
        {"CLNT2", &FCliente.CLNT2, nullptr},
        {"CLNT3", &FCliente.CLNT3, nullptr},
        {"CID", &FCliente.CID, nullptr},
        {"ENDERE", &FCliente.ENDERE, nullptr},
        {"MEXER", &FCliente.MEXER, nullptr},
        {"EMPRESA", nullptr, &FCliente.EMPRESA},
        {"NROSCRIPT", nullptr, &FCliente.NROSCRIPT},
    };
    for (const Campo &c : campos) {
        vesko::data::TField *f = q.FindField(QString::fromLatin1(c.nome));
        if (!f || f->IsNull())
            continue;
        // The try sits inside the loop, so a field that cannot be converted is reported and the
        // ones after it are still filled.
        try {
            if (c.texto)
                *c.texto = f->AsString();
            else
                *c.numero = f->AsInteger();
        } catch (const std::exception &) {
            MensagemComBotoes(QStringLiteral("Erro ao Preencher Cliente (FireDAC)"), DialogType::Error,
                              {vesko::ui::Button::Ok});
        }
    }
}

// Answers the stored value only when exactly one row matches, ignoring case. No row, or
// duplicates, gives pPadrao.
QString TDmFD::BuscaParametro(const QString &pModulo, const QString &pParametro, const QString &pPadrao) {
    TFDQuery q(QStringLiteral("qrParametro"), &FDCnx);
    // The casts give the parameters a type, which Firebird cannot work out for a bare parameter
    // inside UPPER. They also limit the names to 30 and 60 characters.
    q.setSQL(QStringLiteral(
        "SELECT VALOR FROM CONFIG_QUVA WHERE UPPER(MODULO) = UPPER(CAST(:MODULO AS VARCHAR(30))) "
        "AND UPPER(PARAMETRO) = UPPER(CAST(:PARAMETRO AS VARCHAR(60)))"));
    q.ParamByName(u"MODULO")->setAsString(pModulo);
    q.ParamByName(u"PARAMETRO")->setAsString(pParametro);
    q.Open();
    if (q.RecordCount() != 1)
        return pPadrao;
    return q.FieldByName(u"VALOR")->AsString();
}

// Rebuilds pTo with the fields of pFrom and copies the rows. pFrom is left open and pTo ends on
// its first row. Any earlier structure in pTo is discarded, and after a false answer it may hold
// only part of the rows.
bool TDmFD::CopyData(TDataSet *pFrom, TClientDataSet *pTo) {
    try {
        pFrom->Open();
        pTo->Close();
        pTo->FieldDefs().Clear();
        for (int i = 0; i < pFrom->FieldCount(); ++i) {
            const vesko::data::TField *f = pFrom->Fields(i);
            if (f->fieldKind() == vesko::data::FieldKind::Lookup)
                continue;
            vesko::data::FieldDef &def = pTo->FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
            def.precision = f->Precision();
            def.scale = f->Scale();
        }
        pTo->CreateDataSet();
        // The loop moves the source's cursor, so its place is kept here and restored afterwards if
        // the bookmark is still valid.
        const TDataSet::Bookmark onde = pFrom->GetBookmark();
        for (pFrom->First(); !pFrom->Eof(); pFrom->Next()) {
            pTo->Append();
            // Values are matched by field name, not position: skipped lookup fields make the two
            // field lists differ in length.
            for (int i = 0; i < pTo->FieldCount(); ++i)
                pTo->Fields(i)->setValue(pFrom->FieldByName(pTo->Fields(i)->FieldName())->AsValue());
            pTo->Post();
        }
        if (pFrom->BookmarkValid(onde))
            pFrom->GotoBookmark(onde);
        pTo->First();
        return true;
    } catch (const std::exception &) {
        return false; // the copy answers only whether it worked
    }
}

// The query keeps a pointer to FDCnx, so it must be destroyed before LiberaDmFD frees the module.
std::unique_ptr<TFDQuery> TDmFD::CriaFDQuery() {
    auto q = std::make_unique<TFDQuery>(QString(), &FDCnx);
    q->setCachedUpdates(true);
    return q;
}

// DmFD is assigned only after the constructor has finished, so code running during construction
// still sees null. Later calls return the same object.
TDmFD *CriaDmFD() {
    if (!instancia()) {
        instancia() = std::make_unique<TDmFD>();
        DmFD = instancia().get();
    }
    return DmFD;
}

void LiberaDmFD() {
    // Cleared before the object is destroyed, so code that runs while the connections close finds
    // null rather than a module being torn down.
    DmFD = nullptr;
    instancia().reset();
}

void RegistraDmFD() {
    vesko::startup::registerModule(QStringLiteral("TDmFD"), [] { CriaDmFD(); });
}
