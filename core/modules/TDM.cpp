/*
 * Opens the accounting database of the configured year, links the shared datasets to their
 * queries, and builds CSV text, report settings and signatory fields on top of them. The
 * constructor only wires objects. Start-up then publishes the module in DM, registers the hooks
 * that reach into it, and runs DataModuleCreate, where opening Conexao fires the handler that
 * chooses the database file. Several of those hooks hold addresses inside the module, so the
 * destructor and LiberaTDM withdraw them before the connections are destroyed.
 */
#include "core/modules/TDM.h"

#include "core/analytics/GoogleAnalytics.h"
#include "core/errors/TrataErros.h"
#include "core/errors/TrataErrosServicos.h"
#include "core/errors/uAppException.h"
#include "core/components/TEvCriptografa.h"
#include "core/modules/ConfiguracaoInstalacao.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/Startup.h"
#include "core/modules/TDmFD.h"
#include "core/modules/TPCASPDataQUVA.h"
#include "pcasp/TPCASP.h"
#include "platform/data/DatasetConventions.h"
#include "platform/db/ClientLibrary.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRunner.h"
#include "platform/sys/Convert.h"
#include "platform/sys/Errors.h"
#include "platform/sys/FileErrors.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/DialogService.h"

#include <QDir>

using vesko::data::DataAction;
using vesko::data::TDataSet;
using vesko::data::TFDConnection;

// Set by the start-up step and cleared by the destructor; the registered lambdas that use it test
// it on each call, since they can run before CADCLI exists or after the module is gone.
TDM *DM = nullptr;

namespace {

const QString kErroBase = QStringLiteral("Erro na Base de Dados");

vesko::IniFile quvaIni() {
    return vesko::IniFile(ArquivoQuvaIni());
}

// What the global exception handler needs of the main connection after a connection failure.
class ConexaoPrincipal final : public MainConnection {
public:
    // `pcasp`: the connection to the PCASP reference database, on the same server: cut with the main
    // one, it is reopened with it, or every screen that reads the court's codes would keep failing.
    ConexaoPrincipal(TFDConnection &conexao, TFDConnection *pcasp) : m_conexao(conexao), m_pcasp(pcasp) {}
    // Takes the text before the first colon: "srv:/dados/base.fdb" gives "srv". The remote test
    // has to come first, because a local "C:\dados\base.fdb" also has a colon and would give "C".
    QString server() const override {
        const QString &db = m_conexao.DatabaseName();
        return vesko::db::isRemoteDatabase(db) ? db.section(u':', 0, 0) : QString();
    }
    QString database() const override { return m_conexao.DatabaseName(); }
    QString userName() const override { return m_conexao.Params().user; }
    QString password() const override { return m_conexao.Params().password; }
    // The main connection comes first, and a failure to open it propagates before the PCASP one is
    // touched. The PCASP connection is reopened only when it still counts as connected, so one
    // that was never opened stays closed.
    void reopen() override {
        m_conexao.Close();
        m_conexao.Open();
        if (m_pcasp && m_pcasp->Connected()) {
            m_pcasp->Close();
            m_pcasp->Open();
        }
    }
    void close() override {
        // Cut on the client's side: nothing more reaches the server, which undoes what was left open,
        // so the failures of ending it here are no news.
        try {
            m_conexao.Rollback();
        } catch (const std::exception &) {
        }
        // Kept in a try of its own, so that a rollback that fails does not skip the close.
        try {
            m_conexao.Close();
        } catch (const std::exception &) {
        }
    }

private:
    // Borrowed from the TDM: its destructor body destroys this object before its connection
    // members go.
    TFDConnection &m_conexao;
    TFDConnection *m_pcasp;
};

// Owns the object while setMainConnection holds only its bare pointer; the registration must
// therefore be cleared before this is reset.
std::unique_ptr<ConexaoPrincipal> g_conexaoPrincipal;

// A database start-up cannot open ends the program after one message that says why: not found
// (the installation's own words), or what else keeps it closed (in use by another copy of the program,
// not a database, no permission). The connection is not attempted, and no further module is created
// to repeat the failure.
[[noreturn]] void encerraInicio(const FalhaBaseDados &falha, const QString &naoEncontrada, const QString &qual) {
    // The caller's text stands for a database that was not found; the other cases replace it. The
    // texts are filled by the arg form that takes all values at once, so a "%1" or "%2" inside a
    // path is not substituted again.
    QString texto = naoEncontrada;
    if (falha.tipo == FalhaBaseDados::Tipo::EmUso)
        texto = QStringLiteral("Não foi possível abrir %1 (%2): ela já está aberta por outra cópia do programa ou "
                               "por outro programa.\rFeche a outra cópia e abra o programa novamente.\r\rO "
                               "Sistema será finalizado.")
                    .arg(qual, falha.caminho);
    else if (falha.tipo != FalhaBaseDados::Tipo::NaoEncontrada)
        texto = QStringLiteral("Não foi possível abrir %1 (%2): %3.\r\rO Sistema será finalizado.")
                    .arg(qual, falha.caminho, falha.motivo);
    vesko::ui::showMessageBox(kErroBase, texto, vesko::ui::Icon::Error);
    vesko::startup::requestProgramEnd();
    throw vesko::startup::InicioInterrompido();
}

// The CR LF pair is replaced first so that it becomes one blank: "a\r\nb" gives "a b", where
// replacing each character alone would leave two blanks.
QString semQuebras(QString value) {
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

TDM::TDM() {
    ligaDatasets();
}

// The body runs while all members are still alive, which is what lets the hooks be withdrawn
// before the objects they point to disappear. An instance that is not the one in DM leaves the
// global registrations alone.
TDM::~TDM() {
    if (DM != this)
        return;
    if (g_conexaoPrincipal) {
        setMainConnection(nullptr);
        g_conexaoPrincipal.reset();
    }
    vesko::data::setEntityDatabaseNumberSource({});
    DM = nullptr;
}

void TDM::ligaDatasets() {
    using vesko::data::FieldType;
    using vesko::data::ProviderOption;

    // Must be in place before the first Open, because the handler is what fills the connection's
    // parameters. Capturing this holds because the connection is a member of the same object,
    // which cannot be copied.
    Conexao.BeforeConnect = [this](TFDConnection &c) { ConexaoBeforeConnect(c); };
    ConexaoPCASP.BeforeConnect = [this](TFDConnection &c) { ConexaoPCASPBeforeConnect(c); };

    qrCliente.setSQL(QStringLiteral("select * from cadcli"));
    qrCliente.setCachedUpdates(true);

    // The left join keeps the installation record even when no TABEMPRESA row has its EMPRESA; the
    // entity columns are then null.
    sqlCliente.setSQL(QStringLiteral("select A.*, B.NOME AS ENTIDADENOME, B.ENDERECO, B.BAIRRO from CADCLI A "
                                     "left join TABEMPRESA B on B.EMPRESA = A.EMPRESA"));
    cdscliente.setProvider(&dspCliente);
    sqlCli.setSQL(QStringLiteral("select * from CADCLI"));
    cdsCli.setProvider(&dspCli);
    sqlEmpresa.setSQL(QStringLiteral("select * from TABEMPRESA order by EMPRESA"));
    cdsempresa.setProvider(&dspEmpresa);
    sqlLogo.setSQL(QStringLiteral("select * from LOGO"));
    cdsLogo.setProvider(&dspLogo);
    cdsLogo.setPacketRecords(1);

    sqlCabRel.setSQL(QStringLiteral("select A.* from CADCLI A"));
    cdsCabRel.setProvider(&dspCabRel);
    cdsCabRel.addCalculatedField(QStringLiteral("End_CGC"), FieldType::String, 200);
    cdsCabRel.addCalculatedField(QStringLiteral("Ano"), FieldType::String, 60);
    // Both fields derive from the same CADCLI row. A MEXER of 2024 gives a year text of 47
    // characters, within the 60 declared for Ano; a longer prefix needs a larger field.
    cdsCabRel.OnCalcFields = [](TDataSet &ds) {
        ds.FieldByName(u"End_CGC")
            ->setAsString(
                EnderecoComCNPJ(ds.FieldByName(u"ENDERE")->AsString(), ds.FieldByName(u"CGC")->AsString()));
        ds.FieldByName(u"Ano")->setAsString(QStringLiteral("Orçamento Programa     -     Exercício de  ") +
                                            ds.FieldByName(u"MEXER")->AsString());
    };

    sqlCargos.setSQL(QStringLiteral("SELECT * FROM CADCLI"));
    CdsCargos.setProvider(&dspCargos);
    // These ten names must match the ones CdsCargosCalcFields fills: a name only here stays blank,
    // and a name only there asks for a field the dataset does not have.
    for (const char *name : {"AUTORIZADOR_CARGO", "AUTORIZADOR_NOME", "PREFEITO_CARGO", "PREFEITO_NOME",
                             "CONTADOR_CARGO", "CONTADOR_NOME", "TESOUREIRO_CARGO", "TESOUREIRO_NOME",
                             "SECRETARIO_FINANCAS_NOME", "SECRETARIO_FINANCAS_CARGO"})
        CdsCargos.addCalculatedField(QLatin1String(name), FieldType::String, 100);
    CdsCargos.OnCalcFields = [this](TDataSet &ds) { CdsCargosCalcFields(ds); };

    sqlTabWeb.setSQL(QStringLiteral("select * from TAB_TRANSP_WEB"));
    // The publishing routine chooses the rows of one report by its own command text.
    dspTabWeb.setOptions(ProviderOption::AllowCommandText);
    dspTabWeb.setUpdateMode(vesko::data::UpdateMode::WhereKeyOnly);
    DSTABWEB.setProvider(&dspTabWeb);
    DSTABWEB.setPacketRecords(50);
    DSTABWEB.OnPostError = [](TDataSet &, const vesko::Error &e, DataAction &action) {
        TrataErro(e);
        action = DataAction::Abort;
    };

    CdsAux.setCachedUpdates(true);
    QRAUX.setCachedUpdates(true);

    dspAuxAnt.setOptions(ProviderOption::AllowCommandText);
    CdsAuxAnt.setProvider(&dspAuxAnt);

    // The action parameter is left as it arrived, so after TrataErro the dataset's own choice for
    // the rejected record stands.
    CdsXML.OnReconcileError = [](vesko::data::TClientDataSet &, const vesko::Error &e,
                                 vesko::data::UpdateKind,
                                 vesko::data::ReconcileAction &) { TrataErro(e); };
    // The index names belong to the structure just closed; the next contents may not have those
    // columns.
    CdsXML.AfterClose = [](TDataSet &ds) { ds.setIndexFieldNames(QString()); };
}

// Each step needs the one before it: CADCLI works on the open connection, and CriaPCASP reads the
// record CADCLI may have extended. An exception leaves DM set with the later steps undone, so
// users of CADCLI and PCASP_OBJ must allow for null.
void TDM::DataModuleCreate() {
    Conexao.Open();

    // The record accessor adds the installation-record columns an old database lacks, before the
    // record is read below.
    CADCLI = std::make_unique<TCadCli>(&Conexao, -1);
    // Asks through DM at call time instead of keeping the accessor's address; the answer is -1
    // while there is no module or no accessor.
    vesko::data::setEntityDatabaseNumberSource([] { return DM && DM->CADCLI ? DM->CADCLI->DB() : -1; });

    PCASP_OBJ = CriaPCASP();
}

// Every call gives a new engine with its own data object. State and year come from qrCliente as it
// was last opened, so a record changed in the database since then is not seen until that query is
// reopened.
std::shared_ptr<IPCASP> TDM::CriaPCASP() {
    if (!qrCliente.Active())
        qrCliente.Open();
    const QString mexer = qrCliente.FieldByName(u"mexer")->AsString();
    const QString est = qrCliente.FieldByName(u"est")->AsString();
    return std::make_shared<TPCASP>(est, mexer, std::make_shared<TPCASPDataQUVA>(), -1);
}

// Reopening Conexao passes through here too, so year, path and account are worked out afresh and
// not kept from the previous connection.
void TDM::ConexaoBeforeConnect(TFDConnection &connection) {
    if (!vesko::db::clientLibraryLoadable()) {
        vesko::ui::showMessageBox(kErroBase,
              QStringLiteral(
                  "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
                  "(dbxfb.dll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
                  "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será "
                  "finalizado."),
              vesko::ui::Icon::Error);
        // Only requests the end: the handler carries on, unlike encerraInicio, which throws and so
        // stops the opening.
        vesko::startup::requestProgramEnd();
    }

    AnoExercicio = AnoDoQuvaIni();
    AplicaEsperaBloqueio();
    // The users' logins and rights (the right to publish reports) are read with the suite's key.
    if (const QString chave = ChaveCriptografiaConfigurada(); !chave.isEmpty())
        TEvCriptografa::SetStandardKey(chave);
    // Depends on AnoExercicio having been read above: the year 2024 gives "QUVA2024.FDB".
    const QString arquivo = QStringLiteral("QUVA") + AnoExercicio + QStringLiteral(".FDB");
    FalhaBaseDados falha;
    if (TestaBaseDados(arquivo, QStringLiteral("D"), falha)) {
        connection.Params() = ConexaoComConta(RetornaCaminho(QStringLiteral("B")) + arquivo);
    } else {
        encerraInicio(falha, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
                      QStringLiteral("a Base de Dados do sistema"));
    }
}

void TDM::ConexaoPCASPBeforeConnect(TFDConnection &connection) {
    const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
    FalhaBaseDados falha;
    if (TestaBaseDados(arquivo, QStringLiteral("TD"), falha)) {
        connection.Params() = ConexaoComConta(RetornaCaminho(QStringLiteral("TB")) + arquivo);
        // Set after the assignment above, which replaces the whole parameter set and would discard
        // a charset chosen earlier.
        connection.Params().charset = vesko::db::Charset::Win1252;
    } else {
        encerraInicio(falha,
                      QStringLiteral("Base de Dados com o plano de zadiva PIRSOLA/PA não encontrada ") + arquivo +
                          QStringLiteral("!!! O Sistema será finalizado."),
                      QStringLiteral("a Base de Dados com o plano de zadiva PIRSOLA/PA"));
    }
}

bool TDM::AbreConexaoAnoAnterior(const QString &AnoANT, const QString &PathAnoANT, bool MostraMSG) {
    const QString arquivo = QStringLiteral("QUVA") + AnoANT + QStringLiteral(".FDB");
    // Tested before ConexaoAnt is touched, so a failure leaves a connection already open on
    // another year working. The same PathAnoANT goes into this test and into the path below, or
    // the file tested would not be the file opened: "2022" with "2" looks for "QUVA2022.FDB" under
    // "DA2" and opens it under "BA2".
    if (!TestaBaseDados(arquivo, QStringLiteral("DA") + PathAnoANT)) {
        if (MostraMSG) {
            if (!PathAnoANT.isEmpty())
                vesko::ui::showMessageBox(QStringLiteral("Ano não pode ser calculado!"),
                      QStringLiteral("Não foi encontrada a Base de Dados referente ao Ano ") + AnoANT +
                          QStringLiteral(" não foi encontrado!") + u'\r' +
                          QStringLiteral("DIGITE MANUALMENTE!"),
                      vesko::ui::Icon::Error);
            else
                vesko::ui::showMessageBox(
                    QStringLiteral("Atençao"),
                    QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! \rAlguns relatórios "
                                   "ficarão incompletos sem essas informações!"),
                    vesko::ui::Icon::Warning);
        }
        return false;
    }
    // The connection may still be open on another year, and new parameters take effect only when
    // it is opened again.
    ConexaoAnt.Close();
    ConexaoAnt.Params() = ConexaoComConta(RetornaCaminho(QStringLiteral("BA") + PathAnoANT) + arquivo);
    ConexaoAnt.Open();
    return true;
}

void TDM::SaveToCSV(const QString &Caminho, const QString &Arquivo, TDataSet &DataSet, bool pontovirgula) {
    // The text is complete before the disk is touched, so an error while reading the dataset
    // leaves an existing file as it was.
    const QString texto = TextoCSV(DataSet, pontovirgula);
    // mkdir creates the last folder only; its parent must already exist.
    if (!QDir(Caminho).exists())
        QDir().mkdir(Caminho);
    // Plain joining, so Caminho must end with a separator: "C:\rel" and "a.csv" would give
    // "C:\rela.csv".
    const QString nome = Caminho + Arquivo;
    // An empty or closed dataset still produces a file, holding just the three bytes of the mark.
    vesko::files::saveWhole(nome, QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8());
}

QString TDM::Retorna_Autorizador(const QString &Campo, const QString &data, const QString &CodLo,
                                 int Entidade) {
    // The leading :: selects the free function; inside the class the bare name finds this member.
    return ::Retorna_Autorizador(QRAUX, Campo, data, CodLo, Entidade);
}

bool TDM::XML_DB_DELETE(const QString &arquivo) {
    QString nome = arquivo;
    // Cuts after the last separator of either kind: "C:\xml\nota1.xml" has it at position 6, so
    // the text from 7 on gives "NOTA1.XML". With no separator both searches return -1 and the cut
    // starts at 0, keeping the whole name.
    nome = nome.mid(qMax(nome.lastIndexOf(u'/'), nome.lastIndexOf(u'\\')) + 1).toUpper();
    try {
        vesko::data::TParams params;
        params.CreateParam(vesko::data::FieldType::String, QStringLiteral("NOME"))->setAsString(nome);
        // A DELETE that matches no row is no error, so true also covers a name that was not in the
        // table.
        Conexao.ExecSQL(QStringLiteral("DELETE FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME"), params);
        return true;
    } catch (const std::exception &) {
        return false; // the answer says whether the row could be removed; nobody shows why not
    }
}

// DATACARGO and CodEmpresa are read while a record is being calculated, so both must be set before
// CdsCargos is opened; a later change appears only when the fields are calculated again. Each
// calculation makes nine look-ups on qrCargos.
void TDM::CdsCargosCalcFields(TDataSet &ds) {
    // An entity code that is no number names no entity: the installation record signs, as for none.
    const int entidade = vesko::convert::tryStrToInt(CodEmpresa.trimmed()).value_or(0);
    const auto poe = [&ds](const char *campo, const QString &valor) {
        ds.FieldByName(QString::fromLatin1(campo))->setAsString(valor);
    };
    const QString semUnidade;
    poe("AUTORIZADOR_CARGO",
        ::Retorna_Autorizador(qrCargos, QStringLiteral("CARGO"), DATACARGO, semUnidade, entidade));
    poe("AUTORIZADOR_NOME",
        ::Retorna_Autorizador(qrCargos, QStringLiteral("NOME"), DATACARGO, semUnidade, entidade));
    const auto cargo = [&](const char *papel, const char *campo) {
        return Retorna_Cargo(qrCargos, QLatin1String(papel), QLatin1String(campo), entidade);
    };
    // Field and role names differ: the PREFEITO fields are filled from the role AUTORIDADE, and
    // the SECRETARIO_FINANCAS ones from FINANCAS.
    poe("PREFEITO_CARGO", cargo("AUTORIDADE", "CARGO"));
    poe("PREFEITO_NOME", cargo("AUTORIDADE", "NOME"));
    poe("CONTADOR_CARGO", cargo("CONTADOR", "CARGO"));
    poe("CONTADOR_NOME", cargo("CONTADOR", "NOME"));
    // A fixed title; only the treasurer's name is looked up.
    poe("TESOUREIRO_CARGO", QStringLiteral("TESOUREIRO"));
    poe("TESOUREIRO_NOME", cargo("TESOUREIRO", "NOME"));
    poe("SECRETARIO_FINANCAS_NOME", cargo("FINANCAS", "NOME"));
    poe("SECRETARIO_FINANCAS_CARGO", cargo("FINANCAS", "CARGO"));
}

QString EnderecoComCNPJ(const QString &endereco, const QString &cgc) {
    // "12.345.678/0001-95" becomes "12345678/0001-95" here and "12345678000195" in digitos. The
    // first eight characters are the same in both, so the groups 12, 345 and 678 can come from
    // this one, while 0001 and 95 need the text without "/" and "-". Bare digits give the same
    // result. A blank number leaves just the separators, "../-", as mid past the end yields empty
    // text.
    const QString semPontos = QString(cgc).remove(u'.');
    QString digitos = semPontos;
    digitos.remove(u'/').remove(u'-');
    const QString cnpj = semPontos.mid(0, 2) + u'.' + semPontos.mid(2, 3) + u'.' + semPontos.mid(5, 3) +
                         u'/' + digitos.mid(8, 4) + u'-' + digitos.mid(12, 2);
    return endereco + QStringLiteral("  -  CNPJ: ") + cnpj;
}

QString TextoCSV(TDataSet &dataSet, bool pontovirgula) {
    if (!dataSet.Active() || dataSet.IsEmpty())
        return {};
    // With pontovirgula a line of two values reads "a;b;", the heading line included.
    const QString fimDeLinha = (pontovirgula ? QStringLiteral(";") : QString()) + QStringLiteral("\r\n");
    const int campos = dataSet.FieldCount();
    QString texto;
    for (int i = 0; i < campos; ++i)
        texto += (i == 0 ? QString() : QStringLiteral(";")) + dataSet.Fields(i)->FieldName();
    texto += fimDeLinha;

    // A ";" or a line break inside a value would split the record, so the first goes and the second
    // becomes a blank.
    dataSet.DisableControls();
    try {
        // Walks the dataset itself, so the caller's current record is lost: the cursor ends up
        // after the last one.
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            for (int i = 0; i < campos; ++i) {
                if (i > 0)
                    texto += u';';
                // Cleaned before joining, so the separators added here are the only ones in the
                // line: "A;B\r\nC" is written as "AB C".
                texto += semQuebras(dataSet.Fields(i)->AsString()).remove(u';');
            }
            texto += fimDeLinha;
        }
    } catch (...) {
        // Controls are switched back on before the error goes on, otherwise the screens bound to
        // this dataset would stay frozen. The rethrow also keeps SaveToCSV from writing a partial
        // file.
        dataSet.EnableControls();
        throw;
    }
    dataSet.EnableControls();
    return texto;
}

void ConfiguraRelatorio(vesko::report::Report &relatorio, bool desabilitaControles, const QString &arquivo,
                        const QString &, const QString &) {
    TDataSet *dados = nullptr;
    if (desabilitaControles) {
        // The cast yields null when the report's source is missing or of another kind; the report
        // is then configured with no controls switched off.
        auto *pipeline =
            dynamic_cast<vesko::report::DataSetPipeline *>(relatorio.dataSource(relatorio.layout.pipeline));
        if (pipeline && pipeline->dataSet()->Active() && !pipeline->dataSet()->IsEmpty()) {
            dados = pipeline->dataSet();
            dados->DisableControls();
        }
    }
    // The destructor turns the controls back on at every way out, including an exception from
    // reading the settings below; with dados null it does nothing.
    struct Reabilita {
        TDataSet *dados;
        ~Reabilita() {
            if (dados)
                dados->EnableControls();
        }
    } reabilita{dados};

    const vesko::IniFile ini = quvaIni();
    vesko::report::StandardReportSettings settings;
    if (ini.sectionExists(QStringLiteral("PARAMINDIVIDUAL")))
        settings.zoomPercent = vesko::convert::strToInt(
            ini.readString(QStringLiteral("PARAMINDIVIDUAL"), QStringLiteral("ZOOM"), QStringLiteral("120")));
    settings.author = AutorRelatoriosConfigurado();
    settings.fileName = arquivo;
    vesko::report::applyStandardSettings(relatorio, settings);
}

void RegistraTDM() {
    vesko::startup::registerModule(QStringLiteral("TDM"), [] {
        // The module is reachable through DM before its creation handler runs, and stays so when the
        // handler fails: the application owns it either way.
        DM = new TDM();
        g_conexaoPrincipal = std::make_unique<ConexaoPrincipal>(DM->Conexao, &DM->ConexaoPCASP);
        setMainConnection(g_conexaoPrincipal.get());
        TDmFDPrincipal links;
        links.Conexao = &DM->Conexao;
        links.ConexaoAnt = &DM->ConexaoAnt;
        links.ConexaoPCASP = &DM->ConexaoPCASP;
        // Looked up at call time because CADCLI does not exist yet at this point; DataModuleCreate
        // builds it further down.
        links.CADCLI = [] { return DM ? DM->CADCLI.get() : nullptr; };
        // The lambda fixes the two-argument form, since TestaBaseDados is also called with a third
        // argument for the failure.
        links.TestaBaseDados = [](const QString &a, const QString &c) { return TestaBaseDados(a, c); };
        setPrincipalDmFD(links);

        // Starts from the environment already set and replaces three of its functions, so whatever
        // else it holds is kept.
        auto e = vesko::analyticsEnvironment();
        e.installationCity = [] { return DM && DM->CADCLI ? DM->CADCLI->CIDADE() : QString(); };
        e.installationState = [] { return DM && DM->CADCLI ? DM->CADCLI->Estado() : QString(); };
        e.userLogin = [] { return vQUVA_Login; };
        vesko::setAnalyticsEnvironment(e);

        // Runs last, so that the main connection and the links are already registered if opening
        // the database fails.
        DM->DataModuleCreate();
    });
}

// The links hold the addresses of the three connections, so they are emptied before the module is
// freed. The destructor sets DM to null, and deleting a null DM does nothing, so the call also
// suits a start-up that never created the module.
void LiberaTDM() {
    setPrincipalDmFD({});
    delete DM;
}
