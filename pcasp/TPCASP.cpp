/*
 * Answers questions about the public-sector chart of accounts for one state and one fiscal year.
 * The constructor reads the client's registration and settles whose charts serve revenue, expense
 * and accounts (the state's own or the standard one, "SP"); the later lookups bind those choices
 * in their statements. The operations that build SQL fragments are passed on to functions
 * registered in one table shared by the whole process. The year is kept as text: some rules
 * compare it as text, which is right for four-digit years, and others convert it through ano().
 */
#include "pcasp/TPCASP.h"

#include "pcasp/TCatec.h"
#include "pcasp/TCodre.h"
#include "pcasp/TPCASPFragmentos.h"
#include "platform/data/TClientDataSet.h"
#include "platform/sys/Convert.h"
#include "platform/sys/Errors.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

using vesko::data::DataPacket;
using vesko::data::FieldType;
using vesko::data::TClientDataSet;
using vesko::data::TParams;
using vesko::data::Value;

namespace {

// The order must match TPCASPUF, because IndiceUF and SiglaUF turn a position into a state and
// back: "BA" is item 4, as is UfBA.
const QStringList &siglas() {
    static const QStringList list{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO"),
    };
    return list;
}

// Names go without the colon that marks them in the statement.
TParams parametros(std::initializer_list<std::pair<QString, Value>> values) {
    TParams params;
    for (const auto &[name, value] : values)
        params.CreateParam(FieldType::Unknown, name)->setValue(value);
    return params;
}

std::unique_ptr<TClientDataSet> abre(const DataPacket &packet) {
    auto cds = std::make_unique<TClientDataSet>();
    cds->setData(packet);
    return cds;
}

// The first column of the first row, "" when there is none.
QString primeiroTexto(const TClientDataSet &cds) {
    return cds.IsEmpty() ? QString() : cds.Fields(0)->AsString();
}

// Testing for rows first lets a caller read a missing row as empty text; for an 'S' flag that
// means "not set".
QString campo(const TClientDataSet &cds, const QString &name) {
    return cds.IsEmpty() ? QString() : cds.FieldByName(name)->AsString();
}

QString trocaConta(QString filtro) {
    return filtro.replace(QStringLiteral("/*CONTA*/"), QStringLiteral("BALCO"));
}

// Exact comparison, upper and lower case apart.
bool umDe(const QString &value, std::initializer_list<const char16_t *> options) {
    for (const char16_t *o : options)
        if (value == QStringView(o))
            return true;
    return false;
}

QString semPontos(QString text) {
    return text.remove(u'.');
}

// An operation whose slot was not filled raises an error that names it, instead of calling an
// empty function. The arguments reach the slot as given, with the engine first so that it can read
// the state and year.
template <typename Slot, typename... Args>
auto chamaFragmento(const Slot &slot, const char *nome, Args &&...args) {
    if (!slot)
        throw vesko::Error(
            QStringLiteral("A operação %1 do PCASP não está disponível nesta versão do sistema.")
                .arg(QLatin1String(nome)));
    return slot(std::forward<Args>(args)...);
}

// Shared by all engines and read while one is being constructed, so it has to be set before the
// engine is created; a later change leaves existing engines as they are.
QString g_entidadeFonteGrupoMG;

} // namespace

int IndiceUF(const QString &uf) {
    return int(siglas().indexOf(uf));
}

QString SiglaUF(TPCASPUF uf) {
    return siglas().value(int(uf));
}

// Built on the first call, so slots can be registered from any start-up code whatever the order of
// initialisation. The reference is to the one table, and filling a slot changes it for every
// engine.
TPCASPFragmentos &FragmentosPCASP() {
    static TPCASPFragmentos fragmentos;
    return fragmentos;
}

void TPCASP::setEntidadeFonteGrupoMG(const QString &cnpj) {
    g_entidadeFonteGrupoMG = cnpj;
}
QString TPCASP::entidadeFonteGrupoMG() {
    return g_entidadeFonteGrupoMG;
}

// Leaves the data access, state and year unfilled; Assign uses it to make the object it then
// copies into.
TPCASP::TPCASP() : _CdsNMSC(std::make_unique<TClientDataSet>()) {}

TPCASP::TPCASP(const QString &Estado, const QString &Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
               int _DB)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio), FDB(_DB),
      _CdsNMSC(std::make_unique<TClientDataSet>()), FEstado(Estado) {
    // The check is on the member, since the parameter has already been moved from.
    if (!FDataAccess)
        throw vesko::Error(QStringLiteral("O PCASP precisa de um acesso aos dados."));

    // A negative number means that no DB was given. That is accepted while cadcli holds at most
    // one client, as the reads below then need no filter to find the right row.
    if (FDB < 0) {
        const auto contagem =
            abre(FDataAccess->ConsultaBanco(QStringLiteral("select count(CGC) from cadcli ")));
        if (!contagem->IsEmpty() && contagem->Fields(0)->AsInteger() > 1)
            throw vesko::Error(
                QStringLiteral("Necessário informar o DB no construtor da classe “TPCASP” do Projeto!"));
    }

    // The condition and its parameter are formed once and serve both reads of cadcli below.
    TParams filtro;
    const QString where = FiltroDB({}, QStringLiteral("WHERE"), filtro);
    FPCASPAtivo = primeiroTexto(*abre(FDataAccess->ConsultaBanco(
                      QStringLiteral("select pcasp from cadcli ") + where, filtro))) == u"S";

    // Minas Gerais alone gets an expression for the source-of-funds code; for other states
    // FFiltroFonte is not set here. Up to 2017 the configured entity has a form of its own, which
    // is why the client's cgc is read. From 2018 to 2022 everyone shares the padded form:
    // foncodigo "5" becomes "05" and gives "5", vingrupo "18" becomes "018" and gives "18",
    // together "518". From 2023 three columns are joined as they are.
    if (FEstado == u"MG") {
        const QString cgc = primeiroTexto(
            *abre(FDataAccess->ConsultaBanco(QStringLiteral("select cgc from cadcli ") + where, filtro)));
        if (!g_entidadeFonteGrupoMG.isEmpty() && cgc == g_entidadeFonteGrupoMG && FExercicio <= u"2017")
            FFiltroFonte = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
        else if (FExercicio <= u"2022")
            FFiltroFonte =
                QStringLiteral("SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
                               "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)");
        else
            FFiltroFonte =
                QStringLiteral(" CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ");
    }

    escolhePlanos();
}

TPCASP::~TPCASP() = default;

// Maranhão's own chart from 2020 and Rio de Janeiro's from 2025 are fixed by the courts; before them,
// and for the states that adopted the PCASP late, the standard chart stands in.
void TPCASP::escolhePlanos() {
    const auto cds = abre(FDataAccess->ConsultaPCASP(
        QStringLiteral(
            "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP "
            "where uf = :UF"),
        parametros({{QStringLiteral("UF"), FEstado}})));
    // A state without a row in ESTADOS_PCASP reads as "not standard" in all three columns and so
    // keeps its own charts.
    const auto padrao = [&](const QString &coluna) { return campo(*cds, coluna) == u"S"; };
    // Sets the three charts together for the cases fixed by state and year, where the flags of the
    // table are not consulted.
    const auto todos = [this](const QString &uf) {
        F_UF_RECEITA = F_UF_DESPESA = F_UF_PLANO = uf;
        FUtilizaPlanoPadrao = uf == u"SP";
    };
    const QString sp = QStringLiteral("SP");

    if (FEstado == u"MA")
        todos(FExercicio >= u"2020" ? FEstado : sp);
    else if (FEstado == u"RJ")
        todos(FExercicio >= u"2025" ? FEstado : sp);
    else if (umDe(FEstado, {u"RR", u"PI", u"PB"}) && FExercicio < u"2014")
        todos(sp);
    else {
        // Each chart follows its own flag, so a state may take the standard revenue table and
        // still keep its own expense table.
        F_UF_RECEITA = padrao(QStringLiteral("UTILIZA_RECEITA_PADRAO")) ? sp : FEstado;
        F_UF_DESPESA = padrao(QStringLiteral("UTILIZA_DESPESA_PADRAO")) ? sp : FEstado;
        // Only the chart of accounts is forced here; Pernambuco's revenue and expense still follow
        // the flags before 2014.
        if (FEstado == u"PE" && FExercicio < u"2014")
            F_UF_PLANO = sp;
        else
            F_UF_PLANO = padrao(QStringLiteral("UTILIZA_PLANO_PADRAO")) ? sp : FEstado;
        // Compared by result, so it is also true for São Paulo itself, whose own chart is the
        // standard one.
        FUtilizaPlanoPadrao = F_UF_PLANO == sp;
    }
}

// Returns the condition and adds its parameter to params, so the two must go to the same
// statement. With alias "a", clause "and" and DB 3 the text is "  and a.DB = :DB " and DB is bound
// to 3. Each call creates the parameter anew, so call it once for a set of parameters. Without a
// DB number the text is empty and params is untouched.
QString TPCASP::FiltroDB(const QString &Alias, const QString &Clausula, TParams &params) const {
    if (FDB < 0)
        return {};
    QString filtro = QStringLiteral(" ");
    if (!Clausula.trimmed().isEmpty())
        filtro += u' ' + Clausula.trimmed() + u' ';
    if (!Alias.trimmed().isEmpty())
        filtro += Alias.trimmed() + u'.';
    filtro += QStringLiteral("DB = :DB ");
    params.CreateParam(FieldType::Integer, QStringLiteral("DB"))->setAsInteger(FDB);
    return filtro;
}

// Raises ConversionError when the year is not a whole number, and so do the methods that call it.
int TPCASP::ano() const {
    return vesko::convert::strToInt(FExercicio);
}

// Read from the database on each call, not kept. An empty table and a null version both count as
// 0.
int TPCASP::VersaoEventos() {
    const auto cds = abre(FDataAccess->ConsultaPCASP(
        QStringLiteral("SELECT FIRST 1 COALESCE(NROVERSAOEVENTO,0) VERSAO FROM VERSAO")));
    return cds->IsEmpty() ? 0 : cds->FieldByName(QStringLiteral("VERSAO"))->AsInteger();
}

bool TPCASP::VersaoEventosMinima(int Versao) {
    return Versao <= VersaoEventos();
}

std::shared_ptr<IPCASPDespesaResult> TPCASP::ZadivaDespesa(const QString &Natureza) {
    // The state is checked before the cast, because -1 is no value of TPCASPUF.
    const int uf = IndiceUF(FEstado);
    if (uf < 0)
        throw vesko::Error(QStringLiteral("Estado sem plano PCASP: %1").arg(FEstado));
    // The code is completed with the default of the engine's own state, while the row is looked
    // for under F_UF_DESPESA, which may be "SP".
    const TCatec natureza(Natureza);
    auto cds = abre(FDataAccess->ConsultaPCASP(
        QStringLiteral("select * from TABCATEC where CATEC = :CATEC and uf = :UF and ano = :ANO "),
        parametros({{QStringLiteral("CATEC"), natureza.ToString(TPCASPUF(uf), FExercicio)},
                    {QStringLiteral("UF"), F_UF_DESPESA},
                    {QStringLiteral("ANO"), FExercicio}})));
    // Rio Grande do Sul's sub-elements that the state's chart does not list are kept by the
    // installation itself, imported from the court's own table.
    if (FEstado == u"RS" && cds->IsEmpty())
        cds =
            abre(FDataAccess->ConsultaBanco(QStringLiteral("select * from tabcatec_sub where catecsub = "
                                                           ":CATECSUB and valido = 'S' and importado = 'N' "),
                                            parametros({{QStringLiteral("CATECSUB"), Natureza}})));

    // The caller gets an object even when no row matches; its fields then keep their initial
    // values.
    auto result = std::make_shared<TPCASPDespesaResult>();
    if (!cds->IsEmpty()) {
        // The two filters have their account marker replaced; the two accounts below are copied as
        // stored.
        result->SetFiltroDebito(trocaConta(campo(*cds, QStringLiteral("EMPENHO_DEBITO"))));
        result->SetFiltroCredito(trocaConta(campo(*cds, QStringLiteral("EMPENHO_CREDITO"))));
        result->SetContaDebito(campo(*cds, QStringLiteral("CONTA_VARIACAO")));
        result->SetContaCredito(campo(*cds, QStringLiteral("CONTA_COMPETEN")));
    }
    return result;
}

std::shared_ptr<IPCASPReceitaResult> TPCASP::ZadivaReceita(const QString &Codre) {
    const int uf = IndiceUF(FEstado);
    if (uf < 0)
        throw vesko::Error(QStringLiteral("Estado sem plano PCASP: %1").arg(FEstado));
    // The code is cut to the digits of the engine's own state and year, but searched in the
    // revenue chart chosen by escolhePlanos.
    const auto cds = abre(FDataAccess->ConsultaPCASP(
        QStringLiteral("select * from tabreceita where codre = :CODRE and uf = :UF and ano = :ANO "),
        parametros({{QStringLiteral("CODRE"), TCodre(Codre).ToString(TPCASPUF(uf), FExercicio)},
                    {QStringLiteral("UF"), F_UF_RECEITA},
                    {QStringLiteral("ANO"), FExercicio}})));
    auto result = std::make_shared<TPCASPReceitaResult>();
    // No test for an empty result is needed: campo gives empty text for every column when there is
    // no row.
    result->SetFILTRO_BALCO_PATRIM_V(trocaConta(campo(*cds, QStringLiteral("FILTRO_VARIACAO"))));
    result->SetFILTRO_BALCO_PATRIM_C(trocaConta(campo(*cds, QStringLiteral("FILTRO_COMPETEN"))));
    result->SetCONTA_BALCO_PATRIM_V(campo(*cds, QStringLiteral("CONTA_VARIACAO")));
    result->SetCONTA_BALCO_PATRIM_C(campo(*cds, QStringLiteral("CONTA_COMPETEN")));
    return result;
}

bool TPCASP::UtilizaPCASP() {
    // The answer is worked out on the first call and kept.
    if (FCunsultaUtilizaPcasp) {
        // Pará's entities that switched the PCASP on ran it in 2014, ahead of the state's own start.
        if (FExercicio == u"2014" && FEstado == u"PA" && FPCASPAtivo) {
            FUtilizaPcasp = true;
        } else {
            const auto cds = abre(FDataAccess->ConsultaPCASP(
                QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = :UF"),
                parametros({{QStringLiteral("UF"), FEstado}})));
            // A state that is not in the table counts as using the PCASP. Otherwise its first year
            // is compared as text: "2013" against "2014" gives true.
            FUtilizaPcasp = cds->IsEmpty() || cds->Fields(0)->AsString() <= FExercicio;
        }
        // Lowered only once the answer is known, so that a failed query leaves the question open
        // and the next call asks again.
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::UtilizaPCASPEstado() {
    // The engine's own state counts here, not the chart it borrows.
    return UtilizaPCASP() && umDe(FEstado, {u"PR", u"TO", u"RO", u"MT", u"AL", u"RS", u"PA"});
}

bool TPCASP::PCASP2018() {
    const int y = ano();
    // Tocantins changes one year after the others: 2018 still follows the older rules and 2019 the
    // new ones.
    return y >= 2018 && !(FEstado == u"TO" && y == 2018);
}

// The order of the tests matters, as the first match wins. The count also selects the mask in
// MascaraConta, so a new value here needs a mask there in both periods.
int TPCASP::NiveisConta() {
    if (PCASP2018()) {
        if (umDe(FEstado, {u"RS", u"MT", u"TO", u"RO", u"PR", u"AL"}))
            return 11;
        if (FEstado == u"BA" || (FEstado == u"MS" && ano() >= 2021))
            return 10;
        if (umDe(FEstado, {u"AC", u"CE", u"PA", u"RN"}))
            return 9;
        // Tests the revenue chart in use, not the state, so a state that borrows São Paulo's
        // revenue table has 9 levels from 2019 and 8 in 2018. States already answered above do not
        // get here.
        if (umDe(F_UF_RECEITA, {u"SP", u"RJ", u"ES", u"MA"}) && ano() >= 2019)
            return 9;
        return 8;
    }
    if (FEstado == u"TO" || FEstado == u"AL")
        return 11;
    if (FEstado == u"RO" || FEstado == u"RS")
        return 10;
    if (FEstado == u"PR")
        return 9;
    if (umDe(FEstado, {u"MT", u"PA", u"AC"}))
        return 8;
    return 7;
}

QString TPCASP::MascaraConta() {
    const int niveis = NiveisConta();
    // The first group of a mask holds four levels of one digit and each later group holds one
    // level: "0000.00.0.0.00" is 4 + 4 = 8 levels. Add or remove a group together with the count
    // in NiveisConta.
    if (PCASP2018()) {
        switch (niveis) {
        case 11:
            return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_");
        case 10:
            return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_");
        case 9:
            return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00;1;_");
        default:
            return QStringLiteral("0000\\.00\\.0\\.0\\.00;1;_");
        }
    }
    // Before the change every group after the first has two digits, so the same number of levels
    // may need a longer account: 8 levels take 12 digits here and 10 above.
    switch (niveis) {
    case 11:
        return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    case 10:
        return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    case 9:
        return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00;1;_");
    case 8:
        return QStringLiteral("0000\\.00\\.00\\.00\\.00;1;_");
    default:
        return QStringLiteral("0000\\.00\\.00\\.00;1;_");
    }
}

QString TPCASP::MascaraReceita() {
    const int y = ano();
    return (y >= 2019 && y <= 2021) ? QStringLiteral("9.999.9999;1;") : QStringLiteral("9.999;1;");
}

int TPCASP::TamanhoSubdesdobro(const QString &Uf) {
    // Measured on the default text itself, so the two cannot disagree: 6 for "RS", 2 for a state
    // without a case of its own. The state is the argument, not the engine's.
    return int(SubdesdobroPadrao(Uf).size());
}

// The counterpart of a debit account in the events of "8.13-22" is the account of the row that
// follows it in the group. The last row of the list has no follower and so no counterpart.
QString TPCASP::ContrapartidaEvento(const QString &Conta) {
    // The events are those of the year before the engine's: an engine for 2024 reads 2023.
    const auto cds = abre(FDataAccess->ConsultaPCASP(
        QStringLiteral(
            "select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO=:ANO "
            "AND UF = :UF ORDER BY GRUPO"),
        parametros(
            {{QStringLiteral("ANO"), QString::number(ano() - 1)}, {QStringLiteral("UF"), F_UF_PLANO}})));
    // Locate leaves the cursor on the row found, and the D_C test and the step to the next row
    // both start from there. An unknown account, or one that is not a debit, gives empty text.
    if (!cds->Locate(QStringLiteral("CONTA"), Value(Conta)))
        return {};
    if (cds->FieldByName(QStringLiteral("D_C"))->AsString() != u"D")
        return {};
    cds->Next();
    if (cds->Eof())
        return {};
    return cds->FieldByName(QStringLiteral("CONTA"))->AsString();
}

// The meaning of Tipo and TipoRetorno is left to the registered function; nothing is checked here.
QVariant TPCASP::ContaCorrente(int Tipo, const QString &TipoRetorno) {
    return chamaFragmento(FragmentosPCASP().ContaCorrente, "ContaCorrente", *this, Tipo, TipoRetorno);
}

QVariant TPCASP::CamposMSC(int Tipo, const QString &TipoRetorno) {
    return chamaFragmento(FragmentosPCASP().CamposMSC, "CamposMSC", *this, Tipo, TipoRetorno);
}

QVariant TPCASP::CamposMSCFonro(int Tipo, const QString &TipoRetorno) {
    return chamaFragmento(FragmentosPCASP().CamposMSCFonro, "CamposMSCFonro", *this, Tipo, TipoRetorno);
}

QVariant TPCASP::ArquivoAuxiliar(const QString &NomeArq) {
    // The name is upper-cased before the search, so nomearq must be stored in upper case to be
    // found.
    const auto cds = abre(FDataAccess->ConsultaPCASP(
        QStringLiteral("select codigo,dados from arq_aux where nomearq = :NOMEARQ"),
        parametros({{QStringLiteral("NOMEARQ"), NomeArq.toUpper()}})));
    if (cds->IsEmpty())
        return {};
    const vesko::data::TField *dados = cds->FieldByName(QStringLiteral("DADOS"));
    // A row whose content is null answers like a missing file, with an invalid QVariant.
    return dados->IsNull() ? QVariant() : QVariant(dados->AsBytes());
}

QString TPCASP::FiltroRecursosLivres(const QString &Alias) {
    return chamaFragmento(FragmentosPCASP().FiltroRecursosLivres, "FiltroRecursosLivres", *this, Alias);
}

void TPCASP::CarregaCdsNMSC() {
    // Loaded once per engine and reused while the dataset stays active. The short column aliases
    // are the names that the index in ExisteNaturezaMSC uses.
    if (!_CdsNMSC->Active())
        _CdsNMSC->setData(FDataAccess->ConsultaPCASP(
            QStringLiteral(
                "select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo from tabcatec "
                "where uf = 'ZZ' and ano = :ANO "),
            parametros({{QStringLiteral("ANO"), FExercicio}})));
}

bool TPCASP::ExisteNaturezaMSC(const QString &Natureza, bool SomenteTipoA) {
    CarregaCdsNMSC();
    if (_CdsNMSC->IsEmpty())
        return false;
    const QString n = semPontos(Natureza);
    // Positions 1, 1, 2, 2 and 2 digits wide: "3.3.90.30.01" gives 3, 3, 90, 30 and 01. A shorter
    // nature leaves the last parts empty, and digits after the eighth are ignored.
    const std::vector<Value> chave{n.mid(0, 1), n.mid(1, 1), n.mid(2, 2), n.mid(4, 2), n.mid(6, 2)};
    const auto existe = [&](const QString &tipo) {
        std::vector<Value> k = chave;
        k.emplace_back(tipo);
        return _CdsNMSC->FindKey(k);
    };
    // FindKey searches through the current index, so this must come before the first search, and
    // the key's values must follow the same order of fields, with the type last.
    _CdsNMSC->setIndexFieldNames(QStringLiteral("C;G;M;E;D;TIPO;"));
    if (SomenteTipoA)
        return existe(QStringLiteral("A"));
    // Without the restriction, a nature of either type is enough.
    return existe(QStringLiteral("S")) || existe(QStringLiteral("A"));
}

QString TPCASP::FiltroNaturezaDespesa(const QString &Natureza, const QString &Detalhe) {
    return chamaFragmento(FragmentosPCASP().FiltroNaturezaDespesa, "FiltroNaturezaDespesa", *this, Natureza,
                          Detalhe);
}

QString TPCASP::FiltroFonteEmendas(const QString &Alias, TOpcaoEmenda Opcao, PCASPLista *Lista) {
    return chamaFragmento(FragmentosPCASP().FiltroFonteEmendas, "FiltroFonteEmendas", *this, Alias, Opcao,
                          Lista);
}

QString TPCASP::FiltroFonteAplicacao(const QString &Alias, TOpcaoAplicacao Opcao, PCASPLista *Lista) {
    return chamaFragmento(FragmentosPCASP().FiltroFonteAplicacao, "FiltroFonteAplicacao", *this, Alias, Opcao,
                          Lista);
}

QString TPCASP::FiltroFonteCategoria(const QString &AliasA, const QString &AliasB, TCategoriaFonte Opcao,
                                     PCASPLista *Lista) {
    return chamaFragmento(FragmentosPCASP().FiltroFonteCategoria, "FiltroFonteCategoria", *this, AliasA,
                          AliasB, Opcao, Lista);
}

// Whether the entity (or any, when Empresa is blank) has anything in the month: month 0 is the
// opening of the year, 13 and 14 (closing periods) never have movement of their own.
bool TPCASP::PossuiMovimento(quint8 Mes, const QString &Empresa) {
    // Answered without a query or a conversion of the year.
    if (Mes == 13 || Mes == 14)
        return false;
    const bool porEmpresa = !Empresa.trimmed().isEmpty();
    const QDate inicio(ano(), 1, 1);
    // Runs one statement and tells whether it has a row. The entity condition is added at the end
    // of the text, so each statement must end inside its WHERE, and aliasEmpresa must name the
    // table in it that has the empresa column.
    const auto existe = [&](const QString &sql, const QString &aliasEmpresa) {
        QString texto = sql;
        TParams params = parametros({{QStringLiteral("INICIO"), inicio}, {QStringLiteral("MES"), int(Mes)}});
        if (porEmpresa) {
            texto += QStringLiteral(" and %1.empresa  = :EMPRESA ").arg(aliasEmpresa);
            params.CreateParam(FieldType::String, QStringLiteral("EMPRESA"))->setAsString(Empresa);
        }
        const auto cds = abre(FDataAccess->ConsultaBanco(texto, params));
        return !cds->IsEmpty();
    };

    // For the opening, what counts is an entity that is in force on 1 January: not closed before
    // that day, not started after it, and with abertura_diario null or 'S'.
    if (Mes == 0)
        return existe(QStringLiteral("select first 1 t.empresa from tabempresa t "
                                     "where (t.abertura_diario is null or t.abertura_diario = 'S') "
                                     "and (t.data_ext is null or t.data_ext >= :INICIO) "
                                     "and (t.data_inicio is null or t.data_inicio <= :INICIO)"),
                      QStringLiteral("t"));

    // The statements run one at a time and stop at the first that finds something, so a month
    // without movement costs all five. Only amounts above zero count: a month with nothing but
    // negative entries has no movement. The last four also require extra = 'N'.
    return existe(QStringLiteral("select first 1 a.conta from ordcai a "
                                 "inner join descon_detalhe b on b.conta = a.conta and b.contad = a.contad "
                                 "inner join descon c on c.conta = a.conta "
                                 "where a.dtlan > :INICIO and extract(month from a.dtlan) = :MES "
                                 "and (a.debit > 0 or a.credi > 0)"),
                  QStringLiteral("c")) ||
           existe(
               QStringLiteral("select first 1 a.pkemp from despes a inner join desdis b on b.ficha = a.ficha "
                              "where b.extra = 'N' and a.vadem > 0 and extract(month from a.datae) = :MES"),
               QStringLiteral("b")) ||
           existe(QStringLiteral(
                      "select first 1 a.pkemp from viewliq a inner join desdis b on b.ficha = a.ficha "
                      "where b.extra = 'N' and a.vadem > 0 and extract(month from a.datae) = :MES"),
                  QStringLiteral("b")) ||
           existe(
               QStringLiteral("select first 1 a.ficha from desald a inner join desdis b on b.ficha = a.ficha "
                              "where b.extra = 'N' and a.valor > 0 and extract(month from a.dtlan) = :MES"),
               QStringLiteral("b")) ||
           existe(
               QStringLiteral("select first 1 a.ficha from recalp a inner join recdis b on b.ficha = a.ficha "
                              "where b.extra = 'N' and a.valor > 0 and extract(month from a.dtlan) = :MES"),
               QStringLiteral("b"));
}

bool TPCASP::ComplementosFonte(PCASPLista *Controle, const QString &Fonte, const QString &DespesaReceita,
                               const QString &Funcao, const QString &NaturezaReceita, int TipoEntidade) {
    return chamaFragmento(FragmentosPCASP().ComplementosFonte, "ComplementosFonte", *this, Controle, Fonte,
                          DespesaReceita, Funcao, NaturezaReceita, TipoEntidade);
}

bool TPCASP::ComplementosFonteGeral(PCASPLista *Controle, const QString &Fonte, int TipoEntidade) {
    return chamaFragmento(FragmentosPCASP().ComplementosFonteGeral, "ComplementosFonteGeral", *this, Controle,
                          Fonte, TipoEntidade);
}

DataPacket TPCASP::NaturezasMSC() {
    // Queried afresh on each call and independent of the list that ExisteNaturezaMSC keeps, though
    // both read the 'ZZ' rows, a code that belongs to none of the 27 states.
    return FDataAccess->ConsultaPCASP(
        QStringLiteral("select CATEC,DESCRICAO,TIPO FROM TABCATEC WHERE UF = 'ZZ' AND ANO = :ANO "),
        parametros({{QStringLiteral("ANO"), FExercicio}}));
}

// Materials for stock: element 30 everywhere (not transfers to private bodies nor to consortia), and
// in Mato Grosso from 2020 also element 32, distributed free of charge.
bool TPCASP::ElementoMaterial(const QString &Natureza) {
    const QString n = semPontos(Natureza);
    const QString modalidade = n.mid(2, 2);
    const QString elemento = n.mid(4, 2);
    if (elemento == u"32" && modalidade != u"71" && FEstado == u"MT" && ano() >= 2020)
        return true;
    return elemento == u"30" && modalidade != u"71" && modalidade != u"50";
}

bool TPCASP::UtilizaPlanoUF2022() {
    // Looks at the chart in use, so a state outside the list still qualifies when it borrows São
    // Paulo's.
    return ano() >= 2022 && umDe(F_UF_PLANO, {u"AL", u"CE", u"ES", u"GO", u"MA", u"MG", u"MS", u"MT", u"PA",
                                              u"PB", u"PI", u"PR", u"RJ", u"RO", u"RR", u"RS", u"SP", u"TO"});
}

void TPCASP::Assign(std::shared_ptr<IPCASP> &pObj) {
    if (!pObj)
        pObj = std::shared_ptr<TPCASP>(new TPCASP());
    // The members copied below belong to this class, so another implementation of IPCASP is
    // refused before anything changes.
    auto *copia = dynamic_cast<TPCASP *>(pObj.get());
    if (!copia)
        throw vesko::Error(QStringLiteral("O PCASP só se copia para outro objeto PCASP."));
    // Copying an engine onto itself would throw away its loaded list of natures.
    if (copia == this)
        return;
    // Both engines share one data access from here on, and the choices made by the constructor are
    // copied instead of being queried again.
    copia->FDataAccess = FDataAccess;
    copia->FPCASPAtivo = FPCASPAtivo;
    copia->FExercicio = FExercicio;
    copia->FDB = FDB;
    // The target may have held the natures of another year; a new, inactive dataset makes the next
    // search load those of the copied year.
    copia->_CdsNMSC = std::make_unique<TClientDataSet>();
    copia->FEstado = FEstado;
    copia->FFiltroFonte = FFiltroFonte;
    copia->FUtilizaPcasp = FUtilizaPcasp;
    copia->FUtilizaPlanoPadrao = FUtilizaPlanoPadrao;
    // Goes together with FUtilizaPcasp: a copy made before the source asked will ask for itself,
    // and one made afterwards reuses the answer.
    copia->FCunsultaUtilizaPcasp = FCunsultaUtilizaPcasp;
    copia->F_UF_RECEITA = F_UF_RECEITA;
    copia->F_UF_DESPESA = F_UF_DESPESA;
    copia->F_UF_PLANO = F_UF_PLANO;
}
