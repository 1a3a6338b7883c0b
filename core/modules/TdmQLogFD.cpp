/*
 * Writes the audit trail: who changed which record, who entered or left, and which statements were
 * run. Each public writer reduces its case to a user, an action word, a table and a text, and ends
 * in grava, which picks one of two routes. If the connected database has its own log triggers,
 * only the session's log context is updated through TLogDB; otherwise a row goes into LOG_DB over
 * the separate connection ConLOG. The name and CPF of the last user are cached between calls, and
 * the insert statement is rebuilt before each row. An insert that fails is dropped, so the
 * caller's work goes on.
 */
#include "core/modules/TdmQLogFD.h"

#include "core/modules/BaseDados.h"
#include "core/modules/RetornaVersao.h"
#include "core/modules/Startup.h"
#include "core/modules/TCadCli.h"
#include "core/modules/TDM.h"
#include "core/modules/TLogDB.h"
#include "core/modules/funcoes.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextCodec.h"

using vesko::data::DataPacket;
using vesko::data::FieldType;
using vesko::data::PacketRow;
using vesko::data::TFDConnection;
using vesko::data::TFDQuery;
using vesko::data::UpdateStatus;
using vesko::data::Value;

TdmQLogFD *dmQLogFD = nullptr;

namespace {

// The static sits inside a function so that it is built at first use, whatever the order in which
// other globals are initialised. It is the owner; dmQLogFD is only a plain pointer to the same
// object.
std::unique_ptr<TdmQLogFD> &instancia() {
    static std::unique_ptr<TdmQLogFD> dm;
    return dm;
}

// The log texts are stored for the suite's Windows programs, which break lines with CR LF.
const QString kQuebra = QStringLiteral("\r\n");
const QString kEmBranco = QStringLiteral("Em branco");

// Both prefixes end in a comma and are completed by kSufixo. This one also names PK_LOG_DB and DB,
// so its parameters must be created exactly when it is chosen, as logEstruturaDB does.
const QString kPrefixoComEstrutura =
    QStringLiteral("INSERT INTO LOG_DB (PK_LOG_DB, DB, USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, "
                   "NOMEARQ, VERSAOARQ) "
                   "VALUES (:PK_LOG_DB, :DB, TRIM(SUBSTRING(TRIM(:USUARIO) FROM 1 FOR 255)), "
                   "TRIM(SUBSTRING(TRIM(:CPF) FROM 1 FOR 18)), :ACAO, :TABELA, :LOG, :SQL,");
const QString kPrefixoSemEstrutura = QStringLiteral(
    "INSERT INTO LOG_DB (USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ) "
    "VALUES (TRIM(SUBSTRING(TRIM(:USUARIO) FROM 1 FOR 255)), TRIM(SUBSTRING(TRIM(:CPF) FROM 1 FOR 18)), "
    ":ACAO, :TABELA, :LOG, :SQL,");
// The executable's path, name and version are bound like every other value.
const QString kSufixo = QStringLiteral(" :CAMINHOARQ, :NOMEARQ, :VERSAOARQ)");

// Firebird keeps system names padded with blanks, hence the TRIM on the result. Ordering by
// position returns a compound key in its declared order, and the cast gives the parameter a length
// of its own.
const QString kSqlChavePrimaria = QStringLiteral(
    "SELECT TRIM(S.RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_CONSTRAINTS C "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
    "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND C.RDB$RELATION_NAME = CAST(:TABELA AS VARCHAR(63)) "
    "ORDER BY S.RDB$FIELD_POSITION");
// Takes only unique constraints whose name starts with IXU_. If a table has several, their columns
// follow one another in a single list, grouped by constraint name.
const QString kSqlChaveUnica =
    QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_CONSTRAINTS C "
                   "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                   "WHERE C.RDB$CONSTRAINT_TYPE = 'UNIQUE' AND C.RDB$CONSTRAINT_NAME STARTING WITH 'IXU_' "
                   "AND C.RDB$RELATION_NAME = CAST(:TABELA AS VARCHAR(63)) "
                   "ORDER BY C.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION");

// A CPF counts as given when something is left without its dots and dash.
bool cpfInformado(const QString &cpf) {
    // An input mask left empty, such as "   .   .   -  ", shrinks to blanks and then to nothing,
    // so it counts as no CPF.
    return !QString(cpf).remove(u'.').remove(u'-').trimmed().isEmpty();
}

// TRIM(SUBSTRING(TRIM(x) FROM 1 FOR n)).
QString cortado(const QString &texto, int tamanho) {
    // The second trim matters when the cut falls just after a space: "Ana Maria" cut to 4 gives
    // "Ana " and then "Ana".
    return texto.trimmed().left(tamanho).trimmed();
}

QString comPonto(QString texto) {
    return texto.replace(u',', u'.');
}

// Two decimals with a point as separator: where FormataValor writes 12,50 the log gets 12.50.
// Currency values and texts are formatted from a currency value, other kinds through a double. A
// text that does not parse as a number gives an empty string.
QString numeroComDecimais(const Value &valor) {
    switch (valor.kind()) {
    case Value::Kind::Currency:
        return comPonto(FormataValor(valor.currencyValue(), 2));
    case Value::Kind::Text:
        if (const auto c = vesko::data::parse::currency(valor.textValue()))
            return comPonto(FormataValor(*c, 2));
        return {};
    default:
        return comPonto(FormataValor(valor.toDouble(), 2));
    }
}

QString numeroInteiro(const Value &valor) {
    // An integer is printed from its own value because a double is exact only up to 2^53:
    // 9007199254740993 would come out as 9007199254740992.
    if (valor.kind() == Value::Kind::Int)
        return QString::number(valor.intValue());
    if (valor.kind() == Value::Kind::Text) {
        if (const auto i = vesko::data::parse::integer(valor.textValue()))
            return QString::number(*i);
        return {};
    }
    return FormataValor(valor.toDouble(), 0);
}

// A DateTime loses its time part here. Kinds that carry no date give an invalid QDate, whose
// toString is empty, so the caller needs no check of its own.
QDate dataDe(const Value &valor) {
    if (valor.kind() == Value::Kind::Date)
        return valor.dateValue();
    if (valor.kind() == Value::Kind::DateTime)
        return valor.dateTimeValue().date();
    return {};
}

QTime horaDe(const Value &valor) {
    if (valor.kind() == Value::Kind::Time)
        return valor.timeValue();
    if (valor.kind() == Value::Kind::DateTime)
        return valor.dateTimeValue().time();
    return {};
}

// The record whose key values the key lines show: the last one modified or inserted; a deletion has
// none, and there the deleted record itself identifies what was removed.
const std::vector<Value> *registroDaChave(const DataPacket &dados) {
    // Walks backwards so that the last changed row wins when the packet holds several. The pointer
    // returned leads into the packet and is valid only as long as that is.
    for (auto it = dados.rows.rbegin(); it != dados.rows.rend(); ++it)
        if (it->status == UpdateStatus::Modified || it->status == UpdateStatus::Inserted)
            return &it->values;
    if (!dados.deleted.empty()) {
        const PacketRow &ultimo = dados.deleted.back();
        // The values from before the deletion are preferred; a row that kept no originals is
        // identified by its current values.
        return ultimo.original.empty() ? &ultimo.values : &ultimo.original;
    }
    return nullptr;
}

// Builds one line such as "PK: ID=5 ITEM=2" from the prefix "PK:" and the key columns ID and ITEM.
// A key column that the packet does not carry shows as "=-1", and one without a value, or without
// any record to read, shows as "Em branco".
QString linhaChave(const QString &prefixo, const QStringList &colunas, const DataPacket &dados) {
    const std::vector<Value> *registro = registroDaChave(dados);
    QString linha = prefixo;
    for (const QString &coluna : colunas) {
        const int i = dados.fields.IndexOf(coluna);
        if (i < 0) {
            linha += u' ' + coluna + QStringLiteral("=-1");
            continue;
        }
        const Value valor = registro && size_t(i) < registro->size() ? (*registro)[size_t(i)] : Value();
        linha += u' ' + coluna + u'=' + TdmQLogFD::Ret_Valor_Formatado(dados.fields[i].type, valor);
    }
    return linha;
}

QStringList cabecalho(const QString &titulo) {
    // The empty strings around the title become blank lines once the list is joined.
    return {QString(), titulo, QString()};
}

const Value &valorEm(const std::vector<Value> &valores, int i) {
    // Static because a reference to it is returned. A row shorter than the field list thus reads
    // as null in its missing columns instead of being indexed past its end.
    static const Value nulo;
    return size_t(i) < valores.size() ? valores[size_t(i)] : nulo;
}

// One "FIELD=value" line per field of the record that holds a value.
void linhasDoRegistro(QStringList &linhas, const DataPacket &dados, const std::vector<Value> &valores) {
    for (int i = 0; i < dados.fields.Count(); ++i) {
        const Value &valor = valorEm(valores, i);
        if (valor.isNull())
            continue;
        linhas << dados.fields[i].name + u'=' + TdmQLogFD::Ret_Valor_Formatado(dados.fields[i].type, valor);
    }
}

void linhasAlteradas(QStringList &linhas, const DataPacket &dados, const PacketRow &registro) {
    for (int i = 0; i < dados.fields.Count(); ++i) {
        const FieldType tipo = dados.fields[i].type;
        const Value &novo = valorEm(registro.values, i);
        // Without original values the new value is compared with itself, so such a row adds no
        // lines.
        const Value &antigo = registro.original.empty() ? novo : valorEm(registro.original, i);
        const QString textoAntigo = TdmQLogFD::Ret_Valor_Formatado(tipo, antigo);
        const QString textoNovo = TdmQLogFD::Ret_Valor_Formatado(tipo, novo);
        // The formatted texts are compared, not the raw values: a field going from null to an
        // empty string reads "Em branco" on both sides and is left out.
        if (textoAntigo == textoNovo)
            continue;
        // A cleared field is reported with a word of its own: "NOME -> Old=Ana -> New=Apagou",
        // where the formatter alone would have said "Em branco".
        const bool apagou = novo.isNull() || novo.toString().isEmpty();
        linhas << dados.fields[i].name + QStringLiteral(" -> Old=") + textoAntigo +
                      QStringLiteral(" -> New=") + (apagou ? QStringLiteral("Apagou") : textoNovo);
    }
}

QString acaoDaAlteracao(UpdateStatus tipo) {
    switch (tipo) {
    case UpdateStatus::Inserted:
        return QStringLiteral("INCLUIU");
    case UpdateStatus::Modified:
        return QStringLiteral("ALTEROU");
    case UpdateStatus::Deleted:
        return QStringLiteral("EXCLUIU");
    case UpdateStatus::Unmodified:
        break;
    }
    return QStringLiteral("EXECUTOU");
}

} // namespace

QString PalavraAcao(TAcao acao) {
    // Indexed by the number of the enum value, so the order of the words must follow the order of
    // TAcao. A value past the ninth word gives an empty string.
    static const char *const palavras[] = {"INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU",
                                           "SAIU",    "SQL",     "ERRO",    "MSG"};
    const auto i = std::size_t(acao);
    return i < std::size(palavras) ? QString::fromLatin1(palavras[i]) : QString();
}

TAcaoLogDB AcaoLogDB(TAcao acao) {
    // Converts by number alone, so both enums must keep the same numbering; inserting a value into
    // one of them shifts the meaning of those after it.
    return TAcaoLogDB(std::uint8_t(acao));
}

// --- life --------------------------------------------------------------------------------------------

TdmQLogFD::TdmQLogFD() {
    // The hooks are set before anything can open ConLOG, since the first one supplies the
    // connection's parameters. They capture this, so the object must stay where it was built.
    ConLOG.BeforeConnect = [this](TFDConnection &c) { ConLOGBeforeConnect(c); };
    ConLOG.AfterConnect = [this](TFDConnection &c) { ConLOGAfterConnect(c); };
    for (TFDQuery *q : {&sqlLog, &qrPK, &qrUnqIXU, &sqlAux, &qrLogDB})
        q->setCachedUpdates(true);
    qrLogDB.setSQL(QStringLiteral("SELECT * FROM LOG_DB WHERE ID = :id"));
    DataModuleCreate();
}

TdmQLogFD::~TdmQLogFD() {
    // The body of a destructor runs before the members are destroyed, so the queries are closed
    // while their connection still exists.
    for (TFDQuery *q : {&sqlLog, &qrPK, &qrUnqIXU, &sqlAux, &qrLogDB})
        q->Close();
}

void TdmQLogFD::DataModuleCreate() {
    setIgnoraLog(false);
    logEstruturaDB();
}

TCadCli *TdmQLogFD::_CadCli() const {
    // Null while DM or its CADCLI does not exist; the callers then behave as for a database
    // without the entity structure.
    return DM ? DM->CADCLI.get() : nullptr;
}

bool TdmQLogFD::gravaLOG() const {
    return DM && DM->GravaLOG;
}

void TdmQLogFD::ConLOGBeforeConnect(TFDConnection &Sender) {
    // The same database with the same login as the main connection: the log carries no login of its
    // own.
    if (DM)
        Sender.Params() = DM->Conexao.Params();
}

void TdmQLogFD::ConLOGAfterConnect(TFDConnection &Sender) {
    // Runs at every connect, so a ConLOG that was closed and opened again gets its context back.
    if (TCadCli *cadcli = _CadCli())
        cadcli->setContextoDB(&Sender);
}

// Prepares sqlLog for one row: picks the statement by the database's structure and creates its
// parameters anew, which also drops the values of the previous row. grava calls it before each
// insert, so a change of structure or of entity takes effect with the next row.
void TdmQLogFD::logEstruturaDB() {
    sqlLog.Close();
    TCadCli *cadcli = _CadCli();
    const bool estrutura = cadcli && cadcli->EstruturaDB();
    sqlLog.setSQL((estrutura ? kPrefixoComEstrutura : kPrefixoSemEstrutura) + kSufixo);

    vesko::data::TParams &p = sqlLog.Params();
    p.Clear();
    // These two exist only in the longer statement. DB ties the row to the current entity, and
    // PK_LOG_DB is sent as -1.
    if (estrutura) {
        p.CreateParam(FieldType::Integer, QStringLiteral("PK_LOG_DB"))->setAsInteger(-1);
        p.CreateParam(FieldType::Integer, QStringLiteral("DB"))->setAsInteger(cadcli->DB());
    }
    for (const char *nome : {"USUARIO", "CPF", "ACAO", "TABELA"})
        p.CreateParam(FieldType::String, QString::fromLatin1(nome));
    p.CreateParam(FieldType::Memo, QStringLiteral("LOG"));
    p.CreateParam(FieldType::Memo, QStringLiteral("SQL"));

    const QString nome = vesko::paths::executableFileName();
    const QString caminho = vesko::paths::executableFolder() + u'/' + nome;
    p.CreateParam(FieldType::String, QStringLiteral("CAMINHOARQ"))->setAsString(caminho.trimmed());
    p.CreateParam(FieldType::String, QStringLiteral("NOMEARQ"))->setAsString(nome.trimmed());
    p.CreateParam(FieldType::String, QStringLiteral("VERSAOARQ"))->setAsString(RetornaVersao().trimmed());
}

// --- trigger mode and the switch ---------------------------------------------------------------------

bool TdmQLogFD::logPorTriggers() {
    TFDConnection *principal = DM ? &DM->Conexao : nullptr;
    if (!principal || !principal->Connected())
        return false;
    // Set before any path that returns true, because gravaNoServidor fetches its TLogDB instance
    // with this pointer.
    dmConexaoLogPorTriggers = principal;
    const QString base = principal->DatabaseName().trimmed();
    if (base != vCamCnxDataBase) {
        TFDQuery q(QStringLiteral("qrTrigger"), principal);
        q.setSQL(QStringLiteral("SELECT FIRST 1 RDB$TRIGGER_NAME AS TRIGGER_NAME FROM RDB$TRIGGERS "
                                "WHERE RDB$TRIGGER_NAME = 'TLOG_CADCLI'"));
        q.Open();
        vLogPorTriggers = !q.IsEmpty();
        // Remembered only after the query has worked: if Open throws, the name stays the old one
        // and the next call asks again.
        vCamCnxDataBase = base;
    }
    if (vLogPorTriggers) {
        try {
            TLogDB::GetInstance(principal)->iniciaLog()->logNomeUsuarioQUVA(vQUVA_Usuario);
        } catch (const std::exception &) {
            // swallowed: the context helps the server's log; the caller's work does not wait on it
        }
        // With triggers in charge no row is written over ConLOG, so its attachment is not kept
        // open.
        ConLOG.Close();
    }
    return vLogPorTriggers;
}

void TdmQLogFD::VerGravaLOG() {
    if (!DM)
        return;
    if (!DM->Conexao.Connected()) {
        // With no connection to ask, logging counts as on; a later call with the connection open
        // replaces this with the real answer.
        DM->GravaLOG = true;
        return;
    }
    TFDQuery q(QStringLiteral("qrExiste"), &DM->Conexao);
    q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LOG'"));
    q.Open();
    DM->GravaLOG = q.FieldByName(u"EXISTE")->AsInteger() > 0;
}

// --- the user's CPF ---------------------------------------------------------------------------------

std::optional<TdmQLogFD::Senha> TdmQLogFD::buscaSenha(const QString &condicao, const QString &login,
                                                      const QString &nome) {
    if (!ConLOG.Connected())
        return std::nullopt;
    TCadCli *cadcli = _CadCli();
    const bool porEntidade = cadcli && cadcli->EstruturaDB();
    sqlAux.Close();
    // Several rows may match, and only the first is read: the descending order puts a filled CPF
    // ahead of a blank one. In a database with the entity structure the search stays within the
    // current entity.
    sqlAux.setSQL(QStringLiteral("SELECT FIRST 1 NOME, CPF FROM SENHA WHERE ") + condicao +
                  (porEntidade ? QStringLiteral(" AND DB = :DB") : QString()) +
                  QStringLiteral(" ORDER BY CPF DESC"));
    // The condition may use LOGIN, NOME or both, so each parameter is filled only if the statement
    // has it.
    if (vesko::data::TParam *p = sqlAux.Params().FindParam(u"LOGIN"))
        p->setAsString(login.trimmed());
    if (vesko::data::TParam *p = sqlAux.Params().FindParam(u"NOME"))
        p->setAsString(nome.trimmed());
    if (porEntidade)
        sqlAux.ParamByName(u"DB")->setAsInteger(cadcli->DB());
    sqlAux.Open();
    std::optional<Senha> achou;
    if (!sqlAux.IsEmpty())
        achou = Senha{sqlAux.FieldByName(u"NOME")->AsString().trimmed(),
                      sqlAux.FieldByName(u"CPF")->AsString().trimmed()};
    sqlAux.Close();
    return achou;
}

namespace {
// Names are compared upper-cased by the server on both sides, so accented letters match however the
// program and the database would case them.
const QString kPorNome = QStringLiteral("UPPER(TRIM(NOME)) = UPPER(CAST(:NOME AS VARCHAR(255)))");
// Unlike the name, the login is compared with its case as typed; only outer blanks are ignored.
const QString kPorLogin = QStringLiteral("TRIM(LOGIN) = CAST(:LOGIN AS VARCHAR(255))");
} // namespace

// Finds the CPF for a log row in three steps: the one given, the cached one, then a search in
// SENHA by name. A given CPF also replaces the cache, so later calls with the name alone find it.
// Null means that none is known.
Value TdmQLogFD::getUsuarioCPF(const QString &_Usuario, const QString &_CPF) {
    if (cpfInformado(_CPF)) {
        vUsuarioAtivo = _Usuario.trimmed();
        vUsuarioCPF = _CPF.trimmed();
        return Value(_CPF);
    }
    // The cache is compared without regard to case on both sides: a user cached as typed ("Maria")
    // is the same user when the next call writes "MARIA".
    if (_Usuario.trimmed().toUpper() == vUsuarioAtivo.toUpper())
        return vUsuarioCPF.isEmpty() ? Value() : Value(vUsuarioCPF);
    // Leaves before the cache is touched, so the same user can still be looked up once the
    // connection is open.
    if (!ConLOG.Connected())
        return {};
    // The name is cached before the search and the CPF emptied, so a user without a CPF is
    // remembered too and not searched for again at every row.
    vUsuarioAtivo = _Usuario.trimmed();
    vUsuarioCPF.clear();
    const std::optional<Senha> senha = buscaSenha(kPorNome, QString(), _Usuario);
    if (senha && cpfInformado(senha->cpf)) {
        vUsuarioCPF = senha->cpf;
        return Value(vUsuarioCPF);
    }
    return {};
}

// Fills the cache with the best name and CPF pair the arguments allow, and stops at the first step
// that succeeds. Steps 2 to 5 read SENHA and so need ConLOG open. If none succeeds the cached pair
// stays as it was; getUsuarioCPF compares names before using it, so it is not applied to another
// user.
void TdmQLogFD::setUsuarioCPF(const QString &_vQUVA_Login, const QString &_vQUVA_Usuario,
                              const QString &_vQUVA_UsuarioCPF) {
    const QString login = _vQUVA_Login.trimmed();
    const QString usuario = _vQUVA_Usuario.trimmed();
    const QString cpf = _vQUVA_UsuarioCPF.trimmed();
    const bool temCpf = cpfInformado(cpf);
    const auto guarda = [this](const QString &u, const QString &c) {
        vUsuarioAtivo = u.trimmed();
        vUsuarioCPF = c.trimmed();
    };
    // 1.
    if (!usuario.isEmpty() && temCpf) {
        guarda(usuario, cpf);
        return;
    }
    // 2.
    if (!login.isEmpty() && temCpf) {
        // The CPF is already known here; the search only supplies the name that belongs to the
        // login, and the given CPF is kept whatever the row holds.
        if (const auto s = buscaSenha(kPorLogin, login, QString())) {
            guarda(s->nome, cpf);
            return;
        }
    }
    // 3.
    if (!login.isEmpty() && !usuario.isEmpty()) {
        // Only reached without a CPF, since name and CPF together ended in step 1. Login and name
        // must both match; if they do not, steps 4 and 5 try each of them alone.
        if (const auto s = buscaSenha(kPorLogin + QStringLiteral(" AND ") + kPorNome, login, usuario);
            s && cpfInformado(s->cpf)) {
            guarda(usuario, s->cpf);
            return;
        }
    }
    // 4.
    if (!login.isEmpty() && !temCpf) {
        // The name is taken from the row rather than from the argument, because the login was what
        // identified the user.
        if (const auto s = buscaSenha(kPorLogin, login, QString()); s && cpfInformado(s->cpf)) {
            guarda(s->nome, s->cpf);
            return;
        }
    }
    // 5.
    if (!usuario.isEmpty() && !temCpf) {
        if (const auto s = buscaSenha(kPorNome, QString(), usuario); s && cpfInformado(s->cpf))
            guarda(usuario, s->cpf);
    }
}

// --- texts -----------------------------------------------------------------------------------------

QString TdmQLogFD::Ret_Valor_Formatado(FieldType Tipo_Campo, const Value &Valor) {
    if (Valor.isNull() || Valor.toString().isEmpty())
        return kEmBranco;
    switch (Tipo_Campo) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return Valor.toString();
    case FieldType::Blob:
        // Raw bytes are read as Windows-1252 text; a blob that already arrives as text is used
        // unchanged.
        return Valor.kind() == Value::Kind::Bytes ? vesko::text::fromWin1252(Valor.bytesValue())
                                                  : Valor.toString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return numeroInteiro(Valor);
    case FieldType::Boolean:
        if (Valor.kind() == Value::Kind::Bool)
            return Valor.boolValue() ? QStringLiteral("True") : QStringLiteral("False");
        return Valor.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return numeroComDecimais(Valor);
    case FieldType::Date:
        return dataDe(Valor).toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time:
        return horaDe(Valor).toString(QStringLiteral("hh:mm:ss"));
    case FieldType::DateTime:
        // A value with a date but no time is shown at midnight, so the column keeps one format.
        if (Valor.kind() == Value::Kind::Date)
            return Valor.dateValue().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00");
        if (Valor.kind() == Value::Kind::DateTime)
            return Valor.dateTimeValue().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        return {};
    case FieldType::Unknown:
        break;
    }
    return {};
}

// Composes the text for LOG from the key columns and the packet: a PK line, a UNQ_IXU line if
// there is such a key, a title, then the fields. Only rows whose status matches the given kind are
// listed, so a packet with mixed changes needs one call for each kind.
QString TdmQLogFD::TextoAlteracao(const QStringList &chavePrimaria, const QStringList &chaveUnica,
                                  const DataPacket &_DataSet, UpdateStatus _UpdateKind) {
    if (_UpdateKind == UpdateStatus::Unmodified)
        return {};
    QStringList linhas;
    // An empty list means that the catalogue returned no primary key columns, which happens for an
    // unknown table and equally for one without a primary key.
    linhas << (chavePrimaria.isEmpty() ? QStringLiteral("Tabela não existe... Erro no processo de LOG")
                                       : linhaChave(QStringLiteral("PK:"), chavePrimaria, _DataSet));
    if (!chaveUnica.isEmpty())
        linhas << linhaChave(QStringLiteral("UNQ_IXU:"), chaveUnica, _DataSet);
    switch (_UpdateKind) {
    case UpdateStatus::Inserted:
        linhas << cabecalho(QStringLiteral("---[ Registro Incluído ]---"));
        for (const PacketRow &r : _DataSet.rows)
            if (r.status == UpdateStatus::Inserted)
                linhasDoRegistro(linhas, _DataSet, r.values);
        break;
    case UpdateStatus::Modified:
        linhas << cabecalho(QStringLiteral("---[ Campo(s) Alterado(s) ]---"));
        for (const PacketRow &r : _DataSet.rows)
            if (r.status == UpdateStatus::Modified)
                linhasAlteradas(linhas, _DataSet, r);
        break;
    case UpdateStatus::Deleted:
        linhas << cabecalho(QStringLiteral("---[ Registro Excluído ]---"));
        // Deleted rows are kept in a list of their own, apart from rows, and are described by what
        // they held before the deletion.
        for (const PacketRow &r : _DataSet.deleted)
            linhasDoRegistro(linhas, _DataSet, r.original.empty() ? r.values : r.original);
        break;
    case UpdateStatus::Unmodified:
        break;
    }
    return linhas.join(kQuebra);
}

QString TdmQLogFD::textoLogin(const QString &computador, const QString &usuarioWindows, const QString &ip,
                              bool comAplicativo) const {
    QStringList linhas{QStringLiteral("Computador utilizado: ") + computador + QStringLiteral(" (") + ip +
                           u')',
                       QStringLiteral("Usuário do Windows: ") + usuarioWindows};
    if (comAplicativo)
        linhas << QStringLiteral("Aplicativo: ") + vesko::paths::executableFileName();
    return linhas.join(kQuebra);
}

// Reads the key columns of a table from the system tables. The name must come in the case the
// catalogue uses, upper case for unquoted names, which _Log takes care of. The list is empty when
// nothing matches.
QStringList TdmQLogFD::colunasChave(TFDQuery &consulta, const QString &sql, const QString &tabela) {
    consulta.Close();
    consulta.setSQL(sql);
    consulta.ParamByName(u"TABELA")->setAsString(tabela);
    consulta.Open();
    QStringList colunas;
    for (consulta.First(); !consulta.Eof(); consulta.Next())
        colunas << consulta.FieldByName(u"CAMPO")->AsString().trimmed();
    consulta.Close();
    return colunas;
}

// --- the common frame ---------------------------------------------------------------------------------

void TdmQLogFD::gravaNoServidor(const std::optional<TextoServidor> &servidor) {
    auto contexto = TLogDB::GetInstance(dmConexaoLogPorTriggers);
    try {
        // The switch is sent at every write, so a change of FIgnoraLog or of DM's GravaLOG reaches
        // the server with the next one. FIgnoraLog wins over GravaLOG.
        if (FIgnoraLog) {
            contexto->logDesligado();
        } else if (gravaLOG()) {
            contexto->logLigado();
            if (servidor)
                contexto->addTextoLog(servidor->texto, servidor->acao, -1);
        } else {
            contexto->logDesligado();
        }
    } catch (const std::exception &) {
        // swallowed like a failing insert: the server's log is a side record of work already done
    }
}

// The one path by which every writer leaves its record. The text comes as a function because
// building it can cost queries: it is called only when a row is really inserted, not on the
// trigger route or with logging off.
void TdmQLogFD::grava(const QString &usuario, const QString &cpf, const QString &acao, const Value &tabela,
                      const std::function<Value()> &log, const std::optional<TextoServidor> &servidor) {
    // Asked before the off switch is tested, because on the trigger route the server has to be
    // told that logging is off; returning early would leave its context unchanged.
    if (logPorTriggers()) {
        gravaNoServidor(servidor);
        return;
    }
    if (FIgnoraLog || !gravaLOG())
        return;

    logEstruturaDB();
    // A log that cannot start (no database to open) is the caller's to hear about.
    const bool iniciou = !ConLOG.InTransaction();
    // Started only when none is running; a transaction that was already open is joined, and its
    // commit is left to whoever began it.
    if (iniciou)
        ConLOG.StartTransaction();
    try {
        // The statement cuts both texts, but the server sizes the parameter by that cut and refuses a
        // longer value outright: they are cut here the same way, so a long name still gets its row.
        sqlLog.ParamByName(u"USUARIO")->setAsString(cortado(usuario, 255));
        // Called after the transaction has started, because the search by name gives up when
        // ConLOG is closed.
        const Value cpfDoUsuario = getUsuarioCPF(usuario, cpf);
        // Null is passed on as null; cutting it as text would store an empty string instead.
        sqlLog.ParamByName(u"CPF")->setValue(
            cpfDoUsuario.isNull() ? cpfDoUsuario : Value(cortado(cpfDoUsuario.toString(), 18)));
        sqlLog.ParamByName(u"ACAO")->setAsString(acao);
        sqlLog.ParamByName(u"TABELA")->setValue(tabela);
        // Without a function the column stays null, as for a logout. An exception while the text
        // is built is caught below like a failed insert.
        sqlLog.ParamByName(u"LOG")->setValue(log ? log() : Value());
        sqlLog.ParamByName(u"SQL")->setValue(Value());
        sqlLog.ExecSQL();
        if (iniciou)
            ConLOG.Commit();
    } catch (const std::exception &) {
        // swallowed: the caller's own save is done; a log row that cannot be written is dropped
        try {
            ConLOG.Rollback();
        } catch (const std::exception &) {
            // the attachment is gone, and its transaction with it
        }
    }
}

// --- writers ------------------------------------------------------------------------------------------

void TdmQLogFD::_Log(const QString &_Usuario, const QString &_Tabela, const DataPacket &_DataSet,
                     UpdateStatus _UpdateKind) {
    _Log(_Usuario, QString(), _Tabela, _DataSet, _UpdateKind);
}

// Records a change of data. The table name is put in upper case because it serves both as the
// stored value and as the search term in the catalogue.
void TdmQLogFD::_Log(const QString &_Usuario, const QString &_CPF, const QString &_Tabela,
                     const DataPacket &_DataSet, UpdateStatus _UpdateKind) {
    const QString tabela = _Tabela.trimmed().toUpper();
    grava(
        _Usuario, _CPF, acaoDaAlteracao(_UpdateKind), Value(tabela),
        [&]() -> Value {
            // An unmodified packet still gets its row, with the action EXECUTOU and an empty text,
            // but costs no key queries.
            if (_UpdateKind == UpdateStatus::Unmodified)
                return Value(QString());
            const QStringList pk = colunasChave(qrPK, kSqlChavePrimaria, tabela);
            const QStringList unq = colunasChave(qrUnqIXU, kSqlChaveUnica, tabela);
            return Value(TextoAlteracao(pk, unq, _DataSet, _UpdateKind));
        },
        std::nullopt);
}

void TdmQLogFD::_Log_Login(const QString &_Usuario) {
    _Log_Login(_Usuario, QString());
}

// Takes the computer, system user and address from the machine it runs on and adds the program's
// name. The row stores these details, while the trigger route gets only a short sentence.
void TdmQLogFD::_Log_Login(const QString &_Usuario, const QString &_CPF) {
    const TLogDB::FatosDoSistema fatos = TLogDB::FatosAtuais();
    const QString texto =
        textoLogin(fatos.nomeComputador, TLogDB::ValorUsuarioSO(fatos.usuarioSO), fatos.enderecoIPv4, true);
    grava(
        _Usuario, _CPF, QStringLiteral("ENTROU"), Value(), [&] { return Value(texto); },
        TextoServidor{QStringLiteral("Entrou no sistema."), TAcaoLogDB::ENTROU});
}

// With four strings the second is the computer, not the CPF; the version with five takes the CPF
// in second place. All are plain strings, so only their number tells the overloads apart, and a
// forgotten argument still compiles.
void TdmQLogFD::_Log_Login(const QString &_Usuario, const QString &_Computador, const QString &_UserWindows,
                           const QString &_Ip) {
    _Log_Login(_Usuario, QString(), _Computador, _UserWindows, _Ip);
}

void TdmQLogFD::_Log_Login(const QString &_Usuario, const QString &_CPF, const QString &_Computador,
                           const QString &_UserWindows, const QString &_Ip) {
    const QString texto = textoLogin(_Computador, _UserWindows, _Ip, false);
    grava(
        _Usuario, _CPF, QStringLiteral("ENTROU"), Value(), [&] { return Value(texto); },
        TextoServidor{QStringLiteral("Entrou no sistema."), TAcaoLogDB::ENTROU});
}

void TdmQLogFD::_Log_Login_Erro(const QString &_Usuario) {
    _Log_Login_Erro(_Usuario, QString());
}

// The row holds the machine's details followed by the sentence about the attempt; the trigger
// route gets the sentence alone. If no CPF is passed and the name is not found in SENHA, the CPF
// is stored as null.
void TdmQLogFD::_Log_Login_Erro(const QString &_Usuario, const QString &_CPF) {
    const TLogDB::FatosDoSistema fatos = TLogDB::FatosAtuais();
    const QString tentativa = QStringLiteral("Tentativa de acesso com usuário '") + _Usuario +
                              QStringLiteral("' não cadastrado ou senha inválida.");
    const QString texto =
        textoLogin(fatos.nomeComputador, TLogDB::ValorUsuarioSO(fatos.usuarioSO), fatos.enderecoIPv4, false) +
        kQuebra + tentativa;
    // ACESSO is written out here because PalavraAcao has no such word.
    grava(
        _Usuario, _CPF, QStringLiteral("ACESSO"), Value(), [&] { return Value(texto); },
        TextoServidor{tentativa, TAcaoLogDB::ACESSO});
}

void TdmQLogFD::_Log_Logout(const QString &_Usuario) {
    _Log_Logout(_Usuario, QString());
}

void TdmQLogFD::_Log_Logout(const QString &_Usuario, const QString &_CPF) {
    grava(_Usuario, _CPF, QStringLiteral("SAIU"), Value(), {},
          TextoServidor{QStringLiteral("Saiu do sistema."), TAcaoLogDB::SAIU});
}

void TdmQLogFD::_Log_SQL(const QString &_Usuario, const QString &_Log, TAcao _Acao) {
    _Log_SQL(_Usuario, QString(), _Log, _Acao);
}

// The text goes into the LOG column, since grava leaves the SQL column null for every row. The
// action appears as a word in the row and as a number-converted value on the trigger route.
void TdmQLogFD::_Log_SQL(const QString &_Usuario, const QString &_CPF, const QString &_Log, TAcao _Acao) {
    grava(
        _Usuario, _CPF, PalavraAcao(_Acao), Value(), [&] { return Value(_Log); },
        TextoServidor{_Log, AcaoLogDB(_Acao)});
}

void TdmQLogFD::_Log_SQL_TABELA(const QString &_Usuario, const QString &_Log, const QString &_Tabela,
                                TAcao _Acao) {
    _Log_SQL_TABELA(_Usuario, QString(), _Log, _Tabela, _Acao);
}

// Like _Log_SQL but with a table name, which is stored just as given, without the trimming and
// upper case that _Log applies.
void TdmQLogFD::_Log_SQL_TABELA(const QString &_Usuario, const QString &_CPF, const QString &_Log,
                                const QString &_Tabela, TAcao _Acao) {
    grava(
        _Usuario, _CPF, PalavraAcao(_Acao), Value(_Tabela), [&] { return Value(_Log); },
        TextoServidor{_Log, AcaoLogDB(_Acao)});
}

// --- start-up ---------------------------------------------------------------------------------------

TdmQLogFD *CriaDmQLogFD() {
    // Creates the module at the first call and returns the same one afterwards. dmQLogFD is set
    // only once the constructor has finished, so code running inside the constructor still sees it
    // null.
    if (!instancia()) {
        instancia() = std::make_unique<TdmQLogFD>();
        dmQLogFD = instancia().get();
    }
    return dmQLogFD;
}

void LiberaDmQLogFD() {
    // Cleared before the object is destroyed, so that nothing reached from the destructor finds a
    // half-destroyed module through it. A later CriaDmQLogFD builds a new one.
    dmQLogFD = nullptr;
    instancia().reset();
}

void RegistraDmQLogFD() {
    // Only registers the creation under this name; the module itself is built when the start-up
    // code runs the function.
    vesko::startup::registerModule(QStringLiteral("TdmQLogFD"), [] { CriaDmQLogFD(); });
}
