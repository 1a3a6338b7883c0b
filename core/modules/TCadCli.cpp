/*
 * Reads the installation record CADCLI and keeps its main fields in memory, and answers further
 * columns, budget laws, locks and parameters on request. A database can hold several installations
 * told apart by a DB column, so statements take their condition from FiltraDB, which stays empty
 * on a structure older than the multi-entity one. refreshConnection drives the loading: it opens
 * the connection, sets the server context and calls load, which first adds missing columns. Most
 * reads share FQuery, so one result must be finished before the next begins. Without a connection
 * the getters answer empty or false, or what they already hold.
 */
#include "core/modules/TCadCli.h"

#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/sys/Errors.h"

using namespace vesko;
using namespace vesko::data;

namespace {

// The columns old installation records may lack, with the types the suite gives them.
struct PatchColumn {
    const char *table;
    const char *column;
    const char *type;
};

// Each row leads to at most one ALTER TABLE, run when the column is missing. A column that load
// selects and old databases may lack belongs here, or the whole SELECT fails on them.
const PatchColumn kPatch[] = {
    {"CADCLI", "EST", "VARCHAR(2)"},
    {"CADCLI", "MEXER", "VARCHAR(4)"},
    {"CADCLI", "CGC", "VARCHAR(18)"},
    {"CADCLI", "CLNT1", "VARCHAR(80)"},
    {"CADCLI", "CONTROLE_RESERVA", "VARCHAR(1)"},
    {"CADCLI", "CID", "VARCHAR(30)"},
    {"CADCLI", "SEMXML", "VARCHAR(1)"},
    {"CADCLI", "CICLO_PPA", "INTEGER"},
    {"CADCLI", "PCASP", "VARCHAR(1)"},
    {"CADCLI", "CIDADE_IBGE", "VARCHAR(7)"},
    {"CADCLI", "CARREGA_XML", "VARCHAR(1)"},
    {"CADCLI", "EMPRESA", "INTEGER"},
    {"TABEMPRESA", "TIPO", "INTEGER"},
};

// The multi-entity structure starts with this structure script.
constexpr int kFirstMultiEntityScript = 15344;

} // namespace

TCadCli::TCadCli(TFDConnection *_Conexao, int _db)
    : FQuery(std::make_unique<TFDQuery>(QStringLiteral("FQuery"), _Conexao)),
      FQryAux(std::make_unique<TFDQuery>(QStringLiteral("FQryAux"), _Conexao)),
      FSqlConfig_QUVA(std::make_unique<TFDQuery>(QStringLiteral("FSqlConfig_QUVA"), _Conexao)),
      FDspConfig_QUVA(
          std::make_unique<TDataSetProvider>(QStringLiteral("FDspConfig_QUVA"), FSqlConfig_QUVA.get())),
      FCdsConfig_QUVA(std::make_unique<TClientDataSet>(QStringLiteral("FCdsConfig_QUVA"))),
      FConexao(_Conexao), FDB(_db) {
    // AllowCommandText is what lets the client dataset send its own statement: FSqlConfig_QUVA is
    // given no SQL here, and RETORNA_PARAMETRO supplies the text.
    FDspConfig_QUVA->setOptions(ProviderOption::IncFieldProps | ProviderOption::AutoRefresh |
                                ProviderOption::PropogateChanges | ProviderOption::AllowCommandText);
    FCdsConfig_QUVA->setProvider(FDspConfig_QUVA.get());
    // FDB already equals _db at this point, so this call serves to open the connection and do the
    // first load.
    refreshConnection(_db);
}

TCadCli::~TCadCli() {
    FCdsConfig_QUVA->Close();
    FQuery->Close();
    FQryAux->Close();
}

bool TCadCli::connected() const {
    return FConexao && FConexao->Connected();
}

// Switches to another installation number or refreshes the present one. A changed number discards
// the loaded record; with the same number load returns at once and only the server context is sent
// again. A negative number means no installation filter, and then a closed connection is not
// opened here.
void TCadCli::refreshConnection(int _db) {
    if (_db != FDB)
        FAtualizado = false;
    FDB = _db;
    if (_db < 0)
        vNROSCRIPT = -1; // the structure is asked again on next use
    else if (FConexao && !FConexao->Connected())
        FConexao->Open();
    if (connected()) {
        setContextoDB(FConexao);
        load();
    }
}

void TCadCli::setContextoDB(TFDConnection *_Conexao) {
    if (!_Conexao || !_Conexao->Connected())
        return;
    TParams params;
    params.CreateParam(FieldType::String, QStringLiteral("CHAVE"))->setAsString(QStringLiteral("_DB"));
    // The number travels as text, so installation 2 is sent as "2". It is read from FDB, which
    // must therefore be updated before this call.
    params.CreateParam(FieldType::String, QStringLiteral("VALOR"))
        ->setAsString(QString::number(FDB).trimmed());
    // The context is a help to the server's own logging; a database without the procedure still works.
    try {
        _Conexao->ExecSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO(:CHAVE, :VALOR)"), params);
    } catch (const std::exception &) {
    }
}

// Reads the existing columns of both tables in one pass, then adds those of kPatch that are
// missing. It uses FQryAux, leaving FQuery alone.
void TCadCli::patchSchema() {
    QStringList existing;
    FQryAux->Close();
    FQryAux->setSQL(
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS TABELA, TRIM(RDB$FIELD_NAME) AS CAMPO "
                       "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME IN ('CADCLI', 'TABEMPRESA')"));
    FQryAux->Open();
    for (FQryAux->First(); !FQryAux->Eof(); FQryAux->Next())
        existing << (FQryAux->FieldByName(u"TABELA")->AsString() + u'.' +
                     FQryAux->FieldByName(u"CAMPO")->AsString())
                        .toUpper();
    FQryAux->Close();
    for (const PatchColumn &c : kPatch) {
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        if (existing.contains((table + u'.' + column).toUpper()))
            continue;
        // Without the rights to alter tables the program must still start: each failure is
        // swallowed and the next column tried.
        try {
            FConexao->ExecSQL(
                QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, QString::fromLatin1(c.type)));
        } catch (const std::exception &) {
        }
    }
}

// Does its work once per installation number: FAtualizado blocks repeated calls until
// refreshConnection sees a different number.
void TCadCli::load() {
    if (!connected() || FAtualizado)
        return;
    // The cached parameters were filtered by the previous installation number, so they are dropped
    // and read again on next use.
    FECHA_CDS_PARAMETRO();
    try {
        patchSchema();
    } catch (const std::exception &) {
        // Reading the column list failed: the record is read as it is.
    }
    FQuery->Close();
    // FiltraDB may itself run the version query on FQuery. That is harmless here because the
    // argument is complete before setSQL stores the new text.
    FQuery->setSQL(QStringLiteral("SELECT EST, MEXER, CGC, SEMXML, CLNT1, CICLO_PPA, CONTROLE_RESERVA, CID, "
                                  "ENDERE, PCASP, CIDADE_IBGE, CARREGA_XML, EMPRESA, ORDCRE FROM CADCLI CC") +
                   FiltraDB(QStringLiteral("CC"), QStringLiteral("WHERE")));
    FQuery->Open();
    // Set after Open, so a SELECT that raises leaves the flag false and the next call tries again.
    FAtualizado = true;
    const auto text = [this](const char16_t *name) { return FQuery->FieldByName(name)->AsString(); };
    // Flags are stored as the letter S; a null, a blank or a lower-case s counts as false.
    const auto flag = [&](const char16_t *name) { return text(name) == QLatin1String("S"); };
    FEstado = text(u"EST");
    FExercicio = text(u"MEXER");
    FCNPJ = text(u"CGC");
    FSEMXML = flag(u"SEMXML");
    FCLNT1 = text(u"CLNT1");
    FCicloPPA = FQuery->FieldByName(u"CICLO_PPA")->AsInteger();
    FCONTROLE_RESERVA = flag(u"CONTROLE_RESERVA");
    FCidade = text(u"CID");
    FENDERECO = text(u"ENDERE");
    FPCASP = flag(u"PCASP");
    FCidade_IBGE = text(u"CIDADE_IBGE");
    FCarregaXML = flag(u"CARREGA_XML");
    FOrdcre = flag(u"ORDCRE");
    FQuery->Close();
}

// Tells whether the database has the multi-entity structure. The script number is cached in
// vNROSCRIPT, where -1 means not asked yet: 15343 answers false and 15344 true, and neither is
// queried again.
bool TCadCli::EstruturaDB() {
    if (!connected() || vNROSCRIPT >= 0)
        return FEstruturaDB;
    FEstruturaDB = false;
    FQuery->Close();
    FQuery->setSQL(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    FQuery->Open();
    // An empty VERSAO leaves vNROSCRIPT at -1, so the answer is false for now and the table is
    // asked again next time.
    if (!FQuery->IsEmpty()) {
        vNROSCRIPT = FQuery->FieldByName(u"NROSCRIPT")->AsInteger();
        FEstruturaDB = vNROSCRIPT >= kFirstMultiEntityScript;
    }
    FQuery->Close();
    return FEstruturaDB;
}

// Answers -1 on an older structure whatever number was set, which is how FiltraDB knows to leave
// the condition out.
int TCadCli::DB() {
    return EstruturaDB() ? FDB : -1;
}

// Builds the condition that restricts a statement to the current installation. With number 3,
// alias CC and WHERE it gives "WHERE CC.DB = 3" with blanks around it, so it can be appended
// directly to a statement. Pass AND when the statement already has a condition, and an empty alias
// for an unqualified column.
QString TCadCli::FiltraDB(const QString &ALIAS, const QString &TPFILTRO) {
    const int db = DB();
    if (db < 0)
        return {};
    QString p;
    if (!TPFILTRO.trimmed().isEmpty())
        p = u' ' + TPFILTRO.trimmed() + u' ';
    if (!ALIAS.trimmed().isEmpty())
        p += ALIAS.trimmed() + u'.';
    return u' ' + p + QStringLiteral("DB = ") + QString::number(db) + u' ';
}

// Answers the first column of the first row and closes the query. No row and a null value both
// come back as an empty text, so callers cannot tell them apart.
QString TCadCli::firstValue(const QString &sql) {
    if (!connected())
        return {};
    FQuery->Close();
    FQuery->setSQL(sql);
    FQuery->Open();
    const QString v = FQuery->IsEmpty() ? QString() : FQuery->Fields(0)->AsString();
    FQuery->Close();
    return v;
}

QString TCadCli::Empresa() {
    if (!connected())
        return {};
    return firstValue(QStringLiteral("SELECT EMPRESA FROM CADCLI") +
                      FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")));
}

QString TCadCli::EmpresaTipo() {
    if (!connected())
        return {};
    return firstValue(
        QStringLiteral("SELECT A.TIPO FROM TABEMPRESA A JOIN CADCLI B ON B.EMPRESA = A.EMPRESA") +
        FiltraDB(QStringLiteral("B"), QStringLiteral("AND")));
}

QString TCadCli::CHAVE() {
    if (!connected())
        return {};
    return firstValue(QStringLiteral("SELECT CHAVE FROM CADCLI") + FiltraDB({}, QStringLiteral("WHERE")));
}

bool TCadCli::Implantado() {
    if (!connected())
        return false;
    // A null ORCAMENTO counts as deployed through COALESCE. With no CADCLI row the value is empty
    // and the answer is false.
    return firstValue(QStringLiteral("SELECT COALESCE(ORCAMENTO, 'IMPLANTADO') FROM CADCLI") +
                      FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE"))) ==
           QLatin1String("IMPLANTADO");
}

QString TCadCli::lei(const QString &coluna, const QString &tipo) {
    if (!connected())
        return {};
    // Only fixed texts reach the statement: the column and the law type come from the getters below.
    return firstValue(QStringLiteral("SELECT %1 FROM AUTORCAM WHERE TIPOLEI = '%2'").arg(coluna, tipo) +
                      FiltraDB(QStringLiteral("AUTORCAM"), QStringLiteral("AND")));
}

QString TCadCli::LeiPPAInicial() {
    return lei(QStringLiteral("LEI"), QStringLiteral("PPA"));
}
QString TCadCli::LeiLDOInicial() {
    return lei(QStringLiteral("LEI"), QStringLiteral("LDO"));
}
// The initial budget law is the year's LOA row, not the LDO row of the guidelines law.
QString TCadCli::LeiLOAInicial() {
    return lei(QStringLiteral("LEI"), QStringLiteral("LOA"));
}
QString TCadCli::PKLeiPPAInicial() {
    return lei(QStringLiteral("PK_AUTORCAM"), QStringLiteral("PPA"));
}
QString TCadCli::PKLeiLDOInicial() {
    return lei(QStringLiteral("PK_AUTORCAM"), QStringLiteral("LDO"));
}

QString TCadCli::TRAVA() {
    // A non-blank value is kept for later calls, so a change made elsewhere in the database is not
    // noticed; a blank one is queried again each time.
    if (FTRAVA.trimmed().isEmpty())
        FTRAVA =
            firstValue(QStringLiteral("SELECT TRAVA FROM CADCLI") + FiltraDB({}, QStringLiteral("WHERE")));
    return FTRAVA;
}

void TCadCli::setTRAVA(const QString &valor) {
    if (!connected())
        return;
    // The database is written first: if the update raises, the cached value still matches what is
    // stored.
    SetCampo(QStringLiteral("TRAVA"), valor);
    FTRAVA = valor;
}

QString TCadCli::TRAVADIARIO() {
    // Cached in the same way as TRAVA: only a blank value sends the query again.
    if (FTRAVADIARIO.trimmed().isEmpty())
        FTRAVADIARIO = firstValue(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI") +
                                  FiltraDB({}, QStringLiteral("WHERE")));
    return FTRAVADIARIO;
}

void TCadCli::setTRAVADIARIO(const QString &valor) {
    if (!connected())
        return;
    SetCampo(QStringLiteral("TRAVADIARIO"), valor);
    FTRAVADIARIO = valor;
}

QString TCadCli::GetCampo(const QString &campo) {
    if (!connected())
        return {};
    FQuery->Close();
    // The column name is looked up in the row instead of being joined into the statement, which is
    // why all columns are selected.
    FQuery->setSQL(QStringLiteral("SELECT * FROM CADCLI") + FiltraDB({}, QStringLiteral("WHERE")));
    FQuery->Open();
    // FindField gives null for an unknown name, which allows the query to be closed before the
    // error with its own message is raised.
    TField *f = FQuery->FindField(campo);
    if (!f) {
        FQuery->Close();
        throw Error(QStringLiteral("Campo: ") + campo + QStringLiteral(" não encontrado na tabela cadcli.") +
                    QStringLiteral("\r\n") +
                    QStringLiteral("Por favor atualizar o sistema ou entra em contato com o nosso suporte"));
    }
    const QString v = f->AsString();
    FQuery->Close();
    return v;
}

void TCadCli::SetCampo(const QString &campo, const QString &valor) {
    if (!connected())
        return;
    // The column is one of the two lock columns, never a text from outside.
    static const QStringList allowed = {QStringLiteral("TRAVA"), QStringLiteral("TRAVADIARIO")};
    // The name is normalised before the check, so " trava " is accepted as TRAVA; the normalised
    // form is what enters the statement.
    const QString column = campo.trimmed().toUpper();
    if (!allowed.contains(column))
        throw Error(QStringLiteral("Campo: ") + campo +
                    QStringLiteral(" não pode ser alterado na tabela cadcli."));
    TParams params;
    TParam *p = params.CreateParam(FieldType::String, QStringLiteral("VALOR"));
    // For an empty text the parameter is left without a value instead of being given an empty
    // string.
    if (!valor.isEmpty())
        p->setAsString(valor);
    FConexao->ExecSQL(QStringLiteral("UPDATE CADCLI SET %1 = :VALOR").arg(column) +
                          FiltraDB({}, QStringLiteral("WHERE")),
                      params);
}

QString TCadCli::RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO) {
    if (!connected())
        return {};
    // The parameters of the installation are fetched together on the first call; later calls
    // search this copy in memory until FECHA_CDS_PARAMETRO closes it.
    if (!FCdsConfig_QUVA->Active()) {
        FCdsConfig_QUVA->setCommandText(
            QStringLiteral("SELECT A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_QUVA A ") +
            FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE")));
        FCdsConfig_QUVA->Open();
        FCdsConfig_QUVA->setIndexFieldNames(QStringLiteral("MODULO;PARAMETRO"));
    }
    // The two values must follow the order of the index fields, module first. A missing parameter
    // answers empty, just as one with a blank value does.
    if (!FCdsConfig_QUVA->FindKey({Value(MODULO), Value(PARAMETRO)}))
        return {};
    return FCdsConfig_QUVA->FieldByName(u"VALOR")->AsString().trimmed();
}

// Call this after CONFIG_QUVA has changed, so that the next RETORNA_PARAMETRO reads the table
// again.
void TCadCli::FECHA_CDS_PARAMETRO() {
    FCdsConfig_QUVA->Close();
}

// A null query is ignored, so callers need not test for it.
void AtribuiSQL(TFDQuery *query, const QString &sql) {
    if (query)
        query->setSQL(sql);
}
