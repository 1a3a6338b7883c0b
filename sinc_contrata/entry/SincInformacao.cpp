/*
 * Holds the rules behind the procurement window: browsing, editing, checking, saving and deleting
 * a procedure with its bodies, bidders and sanctions. Edits gather in client datasets until salva
 * gives new rows their keys and applies the changes in a transaction. The three child datasets
 * take the current procedure's key as a parameter and are reopened through abreFilhos. Boxes for
 * child rows are plain values in entradas until an Add method checks them, posts a row and saves
 * it at once. Focus, tab changes, searches and today's date come through callbacks that may be
 * unset.
 */
#include "sinc_contrata/entry/SincInformacao.h"
#include "core/errors/DatabaseCauses.h"

#include "core/modules/BaseDados.h"
#include "core/modules/funcoes.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/Value.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/DialogService.h"

using namespace vesko::data;
using vesko::ui::Icon;

namespace informacao_datas {

// A date is empty when it holds no digit, so a mask with nothing but slashes and blanks counts as
// empty. A half-typed "12/  /" does not, and is left for le() to reject.
bool vazia(const QString &texto) {
    for (QChar c : texto)
        if (c.isDigit())
            return false;
    return true;
}

// Text that is no real date, such as "31/02/2024", gives an invalid QDate and not an error, so
// callers test isValid() before they store or compare it.
QDate le(const QString &texto) {
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString texto(QDate data) {
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace informacao_datas

namespace {

namespace datas = informacao_datas;

const QString kOk = QStringLiteral("OK");
const QString kAtencao = QStringLiteral("Atenção");
const QString kErroGravar = QStringLiteral("Erro ao gravar!!!");
const QString kErroExcluir = QStringLiteral("Erro ao Excluir!!!");

// Another station committed the key this save took: take the next one and write again.
bool chaveRecusada(const vesko::Error &e) {
    // For a DatabaseError the codes alone decide; the message is searched only for errors of
    // another type. A true answer makes salva try again with new keys, so an error that new keys
    // cannot cure must not match here.
    if (const auto *d = dynamic_cast<const vesko::db::DatabaseError *>(&e))
        return d->hasIscCode(335544665) || d->hasIscCode(335544349) || d->sqlCode() == -803;
    return e.message().contains(QLatin1String("PRIMARY or UNIQUE KEY"));
}

// Takes the stored type, which starts at 1, and not the combo box index. Index 2 is type 3 and
// needs start and end dates; with nothing chosen the type is 0 and the answer is false.
bool tipoComDatas(int tipo) {
    return tipo >= 3 && tipo <= 5;
}

} // namespace

// Only wires the datasets together; Abrir opens them. The AfterScroll handler keeps a pointer to
// this object.
SincInformacao::SincInformacao(bool de2024, TFDConnection &conexao, QString exercicio, Servicos servicos)
    : m_de2024(de2024), m_conexao(conexao), m_exercicio(std::move(exercicio)),
      m_servicos(std::move(servicos)), m_tipos(listas_contrata::tiposProcedimento(de2024)),
      sqlProcedimentos(QStringLiteral("sqlProcedimentos")), sqlOrgaos(QStringLiteral("sqlOrgaos")),
      sqlLicitantes(QStringLiteral("sqlLicitantes")), sqlSancoes(QStringLiteral("sqlSancoes")),
      sqlFornecedores(QStringLiteral("sqlFornecedores")), m_aux(QStringLiteral("CdsAux"), &conexao) {
    // The window before 2024 neither shows nor writes the PNCP number and the confidential flag.
    const QString colunas =
        de2024 ? QStringLiteral("*")
               : QStringLiteral(
                     "ID, NUMPROC, ANOPROC, NUMEDITAL, ANOEDITAL, DTPUBL, NUMLEI, ANOLEI, CODPROC, "
                     "CRITERIO, FINALIDADE, PREGAO, DTADESAO, REGIME, OBJETO, VRINICIAL, DTSESSAO, "
                     "\"RESULT\", DTRES, VRFINAL, NUMATA, ANOATA, VIGENI, VIGENF, HTMLEDITAL, HTMLATA, "
                     "PROCEDIMENTO, EMPRESA");
    // Columns left out of this list have no field in the dataset, so code that touches SIGILOSO
    // has to test m_de2024 first, as Inserir does.
    ligaDataset(sqlProcedimentos, dspProcedimentos, cdsProcedimentos,
                QStringLiteral("select %1 from VESKO_PROCEDIMENTOS").arg(colunas));
    ligaDataset(sqlFornecedores, dspFornecedores, cdsFornecedores,
                QStringLiteral("select codif, nome, insmf from desfor"));
    const QString filtro = QStringLiteral(" where PROCEDIMENTO = :PROCEDIMENTO order by PROCEDIMENTO");
    ligaDataset(sqlOrgaos, dspOrgaos, cdsOrgaos, QStringLiteral("select * from VESKO_ORGAOS") + filtro);
    // The older select leaves out CLASSIFICA and VENCEDOR, which is why AddLicitante writes them
    // only when m_de2024 is set.
    ligaDataset(sqlLicitantes, dspLicitantes, cdsLicitantes,
                de2024
                    ? QStringLiteral("select * from VESKO_LICITANTES") + filtro
                    : QStringLiteral("select LICITANTE, PROCEDIMENTO, CODIF from VESKO_LICITANTES") + filtro);
    ligaDataset(sqlSancoes, dspSancoes, cdsSancoes, QStringLiteral("select * from VESKO_SANCOES") + filtro);
    // The parameter has to exist before abreFilhos looks it up by name. The lookup fields take
    // NOME and INSMF from cdsFornecedores by CODIF, so a child table stores only the supplier's
    // code.
    for (TClientDataSet *cds : {&cdsOrgaos, &cdsLicitantes, &cdsSancoes}) {
        cds->Params().CreateParam(FieldType::LargeInt, QStringLiteral("PROCEDIMENTO"));
        cds->addLookupField(QStringLiteral("NOME"), FieldType::String, 100, &cdsFornecedores,
                            QStringLiteral("CODIF"), QStringLiteral("CODIF"), QStringLiteral("NOME"));
        cds->addLookupField(QStringLiteral("INSMF"), FieldType::String, 20, &cdsFornecedores,
                            QStringLiteral("CODIF"), QStringLiteral("CODIF"), QStringLiteral("INSMF"));
    }
    // The tabs follow the procedure that the grid's current row names.
    cdsProcedimentos.AfterScroll = [this](TDataSet &) {
        // While a row is being typed the children are reopened explicitly by the method that
        // started the edit. The m_salvando test matters because daChaves walks through the rows
        // during a save, and each stop could otherwise run the three child queries again.
        if (cdsProcedimentos.State() == DataSetState::Browse && !m_salvando)
            abreFilhos();
    };
}

SincInformacao::~SincInformacao() = default;

void SincInformacao::ligaDataset(TFDQuery &sql, TDataSetProvider &dsp, TClientDataSet &cds,
                                 const QString &select) {
    sql.setConnection(&m_conexao);
    sql.setSQL(select);
    // Several stations type into the same procedures: a row is found by its primary key and by the
    // values this window read of the columns it changed, so that a save never writes over what
    // another station saved meanwhile in those columns (it is refused, and says so); the documents'
    // blobs never enter a WHERE.
    dsp.setUpdateMode(UpdateMode::WhereChanged);
    cds.setProvider(&dsp);
}

bool SincInformacao::editando() const {
    const DataSetState s = cdsProcedimentos.State();
    return s == DataSetState::Insert || s == DataSetState::Edit;
}

// Answers 0 when the dataset is closed. A new procedure also has key 0 until it is saved, so 0
// means there is no stored procedure that child rows could belong to.
qint64 SincInformacao::procedimentoAtual() const {
    if (!cdsProcedimentos.Active())
        return 0;
    return cdsProcedimentos.FieldByName(u"PROCEDIMENTO")->AsLargeInt();
}

// The parameter is set while the dataset is closed, because the select runs on Open with the value
// it finds then. Closing also discards child changes that were not saved.
void SincInformacao::abreFilhos() {
    const qint64 chave = procedimentoAtual();
    for (TClientDataSet *cds : {&cdsOrgaos, &cdsLicitantes, &cdsSancoes}) {
        cds->Close();
        cds->Params().ParamByName(u"PROCEDIMENTO")->setValue(Value(chave));
        cds->Open();
    }
}

void SincInformacao::foco(const QString &caixa) {
    if (m_servicos.foco)
        m_servicos.foco(caixa);
}

void SincInformacao::mudou() {
    if (m_servicos.telaMudou)
        m_servicos.telaMudou();
}

void SincInformacao::avisa(const QString &texto, const QString &caixa) {
    vesko::ui::showMessageBox(kOk, texto, Icon::Warning);
    foco(caixa);
}

void SincInformacao::atencao(const QString &texto, const QString &caixa) {
    vesko::ui::showMessageBox(kAtencao, texto, Icon::Warning);
    foco(caixa);
}

// --- modes ------------------------------------------------------------------------------------------

void SincInformacao::HabilitaAbas(bool ata) {
    // The body buttons have a switch of their own because they depend on the procedure having a
    // NUMATA, which Alterar passes in; the other buttons are enabled either way.
    m_botoesOrgao = ata;
    m_botoesOutros = true;
    mudou();
}

void SincInformacao::DesabilitaAbas() {
    m_botoesOrgao = false;
    m_botoesOutros = false;
    // "Ordem" and "Vencedor" keep their values for the next bidder.
    const QString ordem = entradas.edOrdem;
    const bool vencedor = entradas.chVencedor;
    entradas = Entradas{};
    entradas.edOrdem = ordem;
    entradas.chVencedor = vencedor;
    mudou();
}

// Changes only the mode and the entry boxes. The dataset may still be in Insert or Edit, so each
// caller posts, cancels or reopens it as well. Text typed for a child row that was not yet added
// is lost here.
void SincInformacao::modoConsulta() {
    m_edicao = false;
    DesabilitaAbas();
}

void SincInformacao::modoEditar() {
    m_edicao = true;
    mudou();
}

void SincInformacao::Abrir() {
    if (m_servicos.mostraAba)
        m_servicos.mostraAba(Aba::Procedimentos);
    modoConsulta();
    cdsProcedimentos.Close();
    cdsFornecedores.Close();
    // The suppliers open before the procedures because opening the procedures can scroll and
    // thereby open the children, whose name lookups search this dataset.
    cdsFornecedores.Open();
    cdsProcedimentos.Open();
    // Amounts are shown with grouped thousands but edited without them, both with two decimals.
    for (const char *valor : {"VRINICIAL", "VRFINAL"}) {
        if (TField *f = cdsProcedimentos.FindField(QString::fromLatin1(valor))) {
            f->setDisplayFormat(QStringLiteral(",#0.00"));
            f->setEditFormat(QStringLiteral("#0.00"));
        }
    }
    abreFilhos();
    mudou();
}

void SincInformacao::Inserir() {
    if (m_servicos.mostraAba)
        m_servicos.mostraAba(Aba::Procedimentos);
    modoEditar();
    cdsProcedimentos.Append();
    // Zero holds the place until daChaves assigns the real key during the save. It also makes the
    // abreFilhos call below ask for the children of procedure 0, so the tabs do not keep showing
    // those of the previous row. The child buttons are not switched on here, since child rows need
    // a stored key to refer to.
    cdsProcedimentos.FieldByName(u"PROCEDIMENTO")->setAsLargeInt(0);
    foco(QStringLiteral("EMPRESA"));
    m_confirmar = true;
    if (m_de2024)
        cdsProcedimentos.FieldByName(u"SIGILOSO")->setAsString(QStringLiteral("N"));
    abreFilhos();
    mudou();
}

void SincInformacao::Alterar() {
    if (m_servicos.mostraAba)
        m_servicos.mostraAba(Aba::Procedimentos);
    // With no row to change, the method stops before any mode changes, so the window stays in
    // browsing and m_confirmar is not set.
    if (!cdsProcedimentos.Active() || cdsProcedimentos.IsEmpty())
        return;
    modoEditar();
    HabilitaAbas(!vazio(QStringLiteral("NUMATA")));
    cdsProcedimentos.Edit();
    foco(QStringLiteral("EMPRESA"));
    m_confirmar = true;
    abreFilhos();
    mudou();
}

// Blanks alone count as empty, but a number 0 does not: its text is "0", so an estimated value of
// zero passes the check in Confirmar.
bool SincInformacao::vazio(const QString &coluna) const {
    const TField *f = cdsProcedimentos.FieldByName(coluna);
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Checks the procedure, posts it and saves it; true only when the database accepted everything. At
// the first failed check it shows one message, moves the focus to the box concerned and returns
// with the row still being edited.
bool SincInformacao::Confirmar() {
    const QString tipo = cdsProcedimentos.FieldByName(u"CODPROC")->AsString().trimmed();
    const bool isento = listas_contrata::tipoIsento(tipo);
    const QString resultado = cdsProcedimentos.FieldByName(u"RESULT")->AsString().trimmed();
    struct Checagem {
        bool falha;
        const char *mensagem;
        const char *caixa;
    };
    const TField *dtres = cdsProcedimentos.FieldByName(u"DTRES");
    const TField *dtpubl = cdsProcedimentos.FieldByName(u"DTPUBL");
    const TField *dtsessao = cdsProcedimentos.FieldByName(u"DTSESSAO");
    // Evaluated in order; the first that fails names its message and its box.
    const auto antes = [dtres](const TField *outra) {
        // A null on either side answers false, so a missing date is left to its own check and an
        // exempt kind may go without DTPUBL. Equal dates pass: a result on 10/03/2024 fails
        // against a publication on 12/03/2024 but not against one on the same day.
        return !dtres->IsNull() && !outra->IsNull() && dtres->AsDate() < outra->AsDate();
    };
    // Every condition is computed while the array is built, before the loop looks at the first, so
    // each must be able to run even when an earlier one fails. For kind "DP" the checks of DTPUBL,
    // CRITERIO, DTSESSAO and VRINICIAL are waived, while RESULT and DTRES are still required.
    const Checagem checagens[] = {
        {vazio(QStringLiteral("EMPRESA")), "Entidade não pode ser vazia!!!", "EMPRESA"},
        {tipo.isEmpty(), "Tipo de procedimento não pode ser vazio!!!", "CODPROC"},
        {vazio(QStringLiteral("NUMEDITAL")) || vazio(QStringLiteral("ANOEDITAL")),
         "Edital/Ano não pode ser vazio!!!", "NUMEDITAL"},
        {!isento && dtpubl->IsNull(), "Data de publicação não pode ser vazia!!!", "DTPUBL"},
        {vazio(QStringLiteral("ID")), "ID Contratação não pode ser vazia!!!", "ID"},
        {vazio(QStringLiteral("NUMPROC")) || vazio(QStringLiteral("ANOPROC")),
         "Nº do Processo/Ano não pode ser vazio!!!", "NUMPROC"},
        {!isento && vazio(QStringLiteral("CRITERIO")), "Critério de julgamento não pode ser vazio!!!",
         "CRITERIO"},
        {!isento && dtsessao->IsNull(), "Data de realização não pode ser vazia!!!", "DTSESSAO"},
        {!isento && vazio(QStringLiteral("VRINICIAL")), "Valor estimado não pode ser vazio!!!", "VRINICIAL"},
        {tipo == QLatin1String("PE") && vazio(QStringLiteral("PREGAO")),
         "Sistema utilizado não pode ser vazio!!!", "PREGAO"},
        {tipo == QLatin1String("AA") && vazio(QStringLiteral("DTADESAO")),
         "Data de adesão não pode ser vazia!!!", "DTADESAO"},
        {resultado.isEmpty(), "Resultado do procedimento não pode ser vazio!!!", "RESULT"},
        {dtres->IsNull(), "Data do resultado não pode ser vazia!!!", "DTRES"},
        {antes(dtpubl), "Data do resultado anterior a data do publicação!!!", "DTRES"},
        {antes(dtsessao), "Data do resultado anterior a data do procedimento!!!", "DTRES"},
        {resultado == QLatin1String("1") && vazio(QStringLiteral("VRFINAL")),
         "Valor final não pode ser vazio!!!", "VRFINAL"},
    };
    for (const Checagem &c : checagens) {
        if (c.falha) {
            avisa(QString::fromUtf8(c.mensagem), QString::fromLatin1(c.caixa));
            return false;
        }
    }
    // The row has to be posted before salva: daChaves gives out no key while the dataset is in
    // Insert or Edit, and a new procedure would keep key 0. After a refused save the row is
    // already posted, so confirming again skips this step.
    if (editando())
        cdsProcedimentos.Post();
    if (!salva(cdsProcedimentos, QStringLiteral("PROCEDIMENTO"), QStringLiteral("VESKO_PROCEDIMENTOS"),
               kErroGravar))
        return false;
    modoConsulta();
    m_confirmar = false;
    abreFilhos();
    mudou();
    return true;
}

void SincInformacao::Cancelar() {
    if (m_servicos.mostraAba)
        m_servicos.mostraAba(Aba::Procedimentos);
    modoConsulta();
    // The transaction is ended before the reload so that the new select does not run inside the
    // abandoned one. Closing the dataset then discards posted and unposted changes alike. Child
    // rows already added stay, because each of them was committed on its own.
    if (m_conexao.InTransaction())
        m_conexao.Rollback();
    cdsProcedimentos.Close();
    cdsProcedimentos.Open();
    abreFilhos();
    mudou();
}

void SincInformacao::Excluir() {
    // The state is read before anything is cancelled. It lets a procedure just begun pass the
    // emptiness test below, even when no other row exists.
    const bool novo = cdsProcedimentos.State() == DataSetState::Insert;
    if (!cdsProcedimentos.Active() || (cdsProcedimentos.IsEmpty() && !novo))
        return;
    if (Pergunta(QStringLiteral("Deseja realmente excluir o registro?"), DialogType::Confirmation,
                 {vesko::ui::Button::Yes, vesko::ui::Button::No}, vesko::ui::Button::Yes) != 6)
        return;
    if (novo) {
        // A procedure never saved is only dropped: the row that becomes current is not the one the
        // user asked to delete.
        cdsProcedimentos.Cancel();
        modoConsulta();
        m_confirmar = false;
        abreFilhos();
        mudou();
        return;
    }
    // Dropping the pending edit first makes sure that the key read next is the stored one and not
    // a value still being typed.
    if (editando())
        cdsProcedimentos.Cancel();
    // Taken before Delete(), which makes another row current; afterwards procedimentoAtual() would
    // name a neighbour and the wrong children would be removed.
    const qint64 chave = procedimentoAtual();
    cdsProcedimentos.Delete();
    // The bodies, bidders and sanctions go with their procedure: left behind, they would belong to
    // the next procedure that takes the freed key.
    const auto filhos = [this, chave] {
        TParams p;
        p.CreateParam(FieldType::LargeInt, QStringLiteral("PROCEDIMENTO"))->setValue(Value(chave));
        for (const char *tabela : {"VESKO_ORGAOS", "VESKO_LICITANTES", "VESKO_SANCOES"})
            m_conexao.ExecSQL(QStringLiteral("delete from %1 where PROCEDIMENTO = :PROCEDIMENTO")
                                  .arg(QLatin1String(tabela)),
                              p);
    };
    if (salva(cdsProcedimentos, QStringLiteral("PROCEDIMENTO"), QStringLiteral("VESKO_PROCEDIMENTOS"),
              kErroExcluir, filhos)) {
        // Whatever was being changed went with the row: the window is back to browsing.
        modoConsulta();
        m_confirmar = false;
        abreFilhos();
    }
    mudou();
}

// --- save sequence ----------------------------------------------------------------------------------

void SincInformacao::daChaves(TClientDataSet &cds, const QString &chave, const QString &tabela) {
    // The table name comes from the window's fixed list, never from input.
    m_aux.Close();
    // If the highest stored procedure is 40 but a leftover sanction names 42, the new key is 43.
    // With all four tables empty COALESCE turns the null into 0 and the first key is 1.
    if (tabela == u"VESKO_PROCEDIMENTOS")
        // A procedure's bodies, bidders and sanctions name it by key: rows left behind by a procedure
        // removed elsewhere (another tool, a merged database) would be sent to the court as the new
        // procedure's, so its key is above every key they name too.
        m_aux.setSQL(QStringLiteral(
            "select COALESCE (max(k),0)+1 as seq from (select max(procedimento) as k from vesko_procedimentos"
            " union all select max(procedimento) from vesko_orgaos union all select max(procedimento) from"
            " vesko_licitantes union all select max(procedimento) from vesko_sancoes)"));
    else
        m_aux.setSQL(QStringLiteral("select COALESCE (max(%1),0)+1 as seq from %2")
                         .arg(chave.toLower(), tabela.toLower()));
    m_aux.Open();
    // The database is asked only for the first free key and the loop counts on from there: with
    // seq 43, three new rows get 43, 44 and 45. Nothing reserves these numbers, so another station
    // may take one before the commit; salva handles that by trying again.
    qint64 proxima = m_aux.FieldByName(u"seq")->AsLargeInt();
    m_aux.Close();
    const bool editandoAgora = cds.State() == DataSetState::Insert || cds.State() == DataSetState::Edit;
    if (editandoAgora)
        return;
    // The walk below moves the cursor, so the user's row is marked here and restored at the end.
    // Controls are disabled meanwhile so that the grid does not follow each step.
    const TDataSet::Bookmark marca = cds.GetBookmark();
    cds.DisableControls();
    for (cds.First(); !cds.Eof(); cds.Next()) {
        // Only new rows get a key; changing it on a stored row would cut its children loose. A row
        // refused in one attempt is still marked as inserted in the next, so it receives a fresh
        // number over the one that collided.
        if (cds.updateStatus() != UpdateStatus::Inserted)
            continue;
        cds.Edit();
        cds.FieldByName(chave)->setAsLargeInt(proxima++);
        cds.Post();
    }
    if (cds.BookmarkValid(marca))
        cds.GotoBookmark(marca);
    cds.EnableControls();
}

bool SincInformacao::salva(TClientDataSet &cds, const QString &chave, const QString &tabela,
                           const QString &falha, const std::function<void()> &antes) {
    // Applies all pending changes of one dataset as a unit. Each attempt opens a transaction,
    // assigns keys, runs antes if given and applies the rows; one refused row is enough to roll
    // everything back. Refusals end in a message and false, while exceptions roll back and go on
    // to the caller.
    ErrosGravacao = 0;
    // With nothing to apply the save counts as successful and antes is not run, so work that must
    // happen has to come with a change in the dataset.
    if (cds.ChangeCount() == 0)
        return true;
    bool recusada = false;
    m_salvando = true;
    // Resets m_salvando on every way out, the rethrow included. Left set, it would stop the
    // children from following the grid.
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_salvando};
    QString causa; // why the database refused a row, said after the failure's own text
    // The handler refers to local variables of this call, so each exit below clears it; left in
    // place, a later ApplyUpdates would write to variables that no longer exist. When several rows
    // are refused, the message gives the cause of the last one.
    cds.OnReconcileError = [&recusada, &causa](TClientDataSet &, const vesko::Error &e, UpdateKind,
                                               ReconcileAction &acao) {
        recusada = recusada || chaveRecusada(e);
        causa = userCause(e);
        acao = ReconcileAction::Skip;
    };
    // One try and at most four repeats, tentativa running from 0 to 4. Only a refused key is worth
    // repeating, because daChaves then reads the new maximum and moves past the number another
    // station took. Any other refusal leaves the loop at once.
    for (int tentativa = 0;; ++tentativa) {
        recusada = false;
        // A transaction may still be open from earlier work on this connection; it is dropped so
        // that the attempt starts and ends with its own.
        if (m_conexao.InTransaction())
            m_conexao.Rollback();
        m_conexao.StartTransaction();
        try {
            daChaves(cds, chave, tabela);
            if (antes)
                antes();
            ErrosGravacao = cds.ApplyUpdates(-1);
        } catch (...) {
            cds.OnReconcileError = {};
            if (m_conexao.InTransaction())
                m_conexao.Rollback();
            throw;
        }
        if (ErrosGravacao == 0) {
            m_conexao.Commit();
            cds.OnReconcileError = {};
            return true;
        }
        m_conexao.Rollback();
        if (!recusada || tentativa >= 4)
            break;
    }
    cds.OnReconcileError = {};
    vesko::ui::showMessageBox(kOk, causa.isEmpty() ? falha : falha + QStringLiteral("\r\r") + causa, Icon::Error);
    return false;
}

// --- defaults and exit checks -----------------------------------------------------------------------

void SincInformacao::EntraCaixa(const QString &caixa) {
    if (caixa == QLatin1String("edNotificacao") || caixa == QLatin1String("edInicio") ||
        caixa == QLatin1String("edTermino")) {
        // These boxes belong to entradas and not to the procedure's row, so they are filled
        // without asking whether it is being edited. An empty notification date becomes today, the
        // start copies the notification and the end copies the start, the last two only for types
        // 3 to 5.
        const int tipo = entradas.cbTipoSancao + 1;
        if (caixa == QLatin1String("edNotificacao") && datas::vazia(entradas.edNotificacao))
            entradas.edNotificacao = datas::texto(m_servicos.hoje ? m_servicos.hoje() : QDate::currentDate());
        else if (caixa == QLatin1String("edInicio") && datas::vazia(entradas.edInicio) && tipoComDatas(tipo))
            entradas.edInicio = entradas.edNotificacao;
        else if (caixa == QLatin1String("edTermino") && datas::vazia(entradas.edTermino) &&
                 tipoComDatas(tipo))
            entradas.edTermino = entradas.edInicio;
        mudou();
        return;
    }
    // A default goes only into an empty box, so a typed value is never replaced. FindField comes
    // before vazio because a box without a column of its own must be turned away before vazio
    // looks the field up.
    if (!editando() || !cdsProcedimentos.FindField(caixa) || !vazio(caixa))
        return;
    TField *f = cdsProcedimentos.FieldByName(caixa);
    const auto texto = [this](const char *coluna) {
        return cdsProcedimentos.FieldByName(QString::fromLatin1(coluna))->AsString();
    };
    // Leaves the target empty when the source date is null. The dates hang together in a chain,
    // DTPUBL to DTSESSAO to DTRES, so a box gets its default only if the one before it is already
    // filled.
    const auto copiaData = [this, f](const char *coluna) {
        const TField *origem = cdsProcedimentos.FieldByName(QString::fromLatin1(coluna));
        if (!origem->IsNull())
            f->setAsDate(origem->AsDate());
    };
    // The identifier joins three columns without separators: kind "PE", notice 12 and year 2024
    // give "PE122024". VIGENF, further down, is 365 days after VIGENI and not the same day of the
    // next year: 10/01/2024 gives 09/01/2025, as 2024 has a 29 February.
    if (caixa == QLatin1String("ID"))
        f->setAsString(texto("CODPROC").trimmed() + texto("NUMEDITAL") + texto("ANOEDITAL"));
    else if (caixa == QLatin1String("ANOEDITAL"))
        f->setAsString(m_exercicio);
    else if (caixa == QLatin1String("ANOPROC") && !vazio(QStringLiteral("NUMPROC")))
        f->setAsString(m_exercicio);
    else if (caixa == QLatin1String("DTPUBL"))
        f->setAsDate(m_servicos.hoje ? m_servicos.hoje() : QDate::currentDate());
    else if (caixa == QLatin1String("DTSESSAO"))
        copiaData("DTPUBL");
    else if (caixa == QLatin1String("DTRES"))
        copiaData("DTSESSAO");
    else if (caixa == QLatin1String("DTADESAO") && !vazio(QStringLiteral("NUMATA")))
        copiaData("DTSESSAO");
    else if (caixa == QLatin1String("VIGENI"))
        copiaData("DTADESAO");
    else if (caixa == QLatin1String("VIGENF") && !vazio(QStringLiteral("VIGENI")))
        f->setAsDate(cdsProcedimentos.FieldByName(u"VIGENI")->AsDate().addDays(365));
    mudou();
}

void SincInformacao::SaiEntidade() {
    if (vazio(QStringLiteral("EMPRESA")))
        return;
    m_aux.Close();
    m_aux.setSQL(QStringLiteral("select NOME, EMPRESA from TABEMPRESA where EMPRESA = :EMPRESA"));
    m_aux.ParamByName(u"EMPRESA")->setValue(Value(cdsProcedimentos.FieldByName(u"EMPRESA")->AsLargeInt()));
    m_aux.Open();
    const bool achou = !m_aux.IsEmpty();
    // The query is closed before the search starts, because ProcuraEntidade may come back to this
    // method and set the same m_aux again.
    m_aux.Close();
    if (!achou)
        ProcuraEntidade();
}

void SincInformacao::ProcuraEntidade() {
    if (!editando() || !m_servicos.pesquisaEntidade)
        return;
    const std::optional<QString> escolhida = m_servicos.pesquisaEntidade();
    if (!escolhida || escolhida->trimmed().isEmpty())
        return;
    cdsProcedimentos.FieldByName(u"EMPRESA")->setAsString(escolhida->trimmed());
    mudou();
    // The chosen code is checked like a typed one. If it is not in TABEMPRESA the search opens
    // again, and this goes on until a known code is chosen or the user gives up.
    SaiEntidade();
}

void SincInformacao::ProcuraFornecedor(Aba aba) {
    if (!editando() || !m_servicos.pesquisaFornecedor)
        return;
    const std::optional<QString> codigo = m_servicos.pesquisaFornecedor();
    if (!codigo)
        return;
    switch (aba) {
    case Aba::Orgaos:
        entradas.edOrgao = *codigo;
        foco(QStringLiteral("edOrgao"));
        break;
    case Aba::Licitantes:
        entradas.edLicitante = *codigo;
        foco(QStringLiteral("edLicitante"));
        break;
    // Any tab other than bodies and bidders ends here, so the sanction's supplier box is the
    // target for the rest.
    default:
        entradas.edSancionado = *codigo;
        foco(QStringLiteral("edSancionado"));
        break;
    }
    mudou();
}

void SincInformacao::SaiCodigo(Aba aba) {
    const QString texto = (aba == Aba::Orgaos       ? entradas.edOrgao
                           : aba == Aba::Licitantes ? entradas.edLicitante
                                                    : entradas.edSancionado)
                              .trimmed();
    if (texto.isEmpty())
        return;
    // Text that is not a whole number skips the query and leads straight to the search, as an
    // unknown code does.
    bool numero = false;
    const qint64 codigo = texto.toLongLong(&numero);
    bool achou = false;
    if (numero) {
        m_aux.Close();
        m_aux.setSQL(QStringLiteral("select NOME from DESFOR where CODIF = :CODIF"));
        m_aux.ParamByName(u"CODIF")->setValue(Value(codigo));
        m_aux.Open();
        achou = !m_aux.IsEmpty();
        m_aux.Close();
    }
    if (!achou) {
        ProcuraFornecedor(aba);
        return;
    }
    // This only warns: the code stays in the box, and AddSancao does not demand that the supplier
    // be a bidder.
    if (aba == Aba::Sancoes && !existeFilho(QStringLiteral("VESKO_LICITANTES"), texto)) {
        atencao(QStringLiteral("Fornecedor não cadastrado entre os Licitantes!"),
                QStringLiteral("edSancionado"));
    }
}

void SincInformacao::SaiOrdem() {
    // Without a bidder code there is nothing to look up.
    if (entradas.edOrdem.trimmed().isEmpty() || entradas.edLicitante.trimmed().isEmpty())
        return;
    SaiCodigo(Aba::Licitantes);
}

namespace {

struct Contrato {
    QString codif;
    qint64 chave = 0;
};

// The contract of a code; when several entities' contracts share it, the one of the procedure's entity.
std::optional<Contrato> contratoDe(TFDQuery &aux, const QString &codigo, qint64 empresa) {
    aux.Close();
    aux.setSQL(QStringLiteral("select codif, PK_CONTRATOS, EMPRESA from CONTRATOS where CODIGO = :CODIGO "
                              "order by PK_CONTRATOS"));
    aux.ParamByName(u"CODIGO")->setValue(Value(codigo));
    aux.Open();
    std::optional<Contrato> achado;
    for (aux.First(); !aux.Eof(); aux.Next()) {
        Contrato c{aux.FieldByName(u"codif")->AsString(), aux.FieldByName(u"PK_CONTRATOS")->AsLargeInt()};
        // The first row is kept as a fallback and gives way only to one of the procedure's entity,
        // which also ends the search. With keys 10 for entity 2, then 14 and 20 for entity 1,
        // entity 1 gets 14 and entity 5 gets 10. No row at all gives an empty optional.
        if (!achado || aux.FieldByName(u"EMPRESA")->AsLargeInt() == empresa) {
            const bool daEntidade = aux.FieldByName(u"EMPRESA")->AsLargeInt() == empresa;
            achado = c;
            if (daEntidade)
                break;
        }
    }
    aux.Close();
    return achado;
}

// A lone slash counts as nothing typed, so SaiContrato and AddSancao treat it as a sanction
// without a contract.
bool contratoVazio(const QString &texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String("/");
}

} // namespace

void SincInformacao::SaiContrato() {
    if (contratoVazio(entradas.edContrato))
        return;
    const auto contrato =
        contratoDe(m_aux, entradas.edContrato, cdsProcedimentos.FieldByName(u"EMPRESA")->AsLargeInt());
    if (!contrato) {
        avisa(QStringLiteral("Contrato não encontrado!!!"), QStringLiteral("edContrato"));
        return;
    }
    // An empty supplier box is filled with the contract's supplier and needs no comparison. A code
    // already typed is kept, and a difference only brings a warning.
    if (entradas.edSancionado.trimmed().isEmpty()) {
        entradas.edSancionado = contrato->codif;
        mudou();
        return;
    }
    if (entradas.edSancionado.trimmed() != contrato->codif)
        avisa(QStringLiteral("Fornecedor do contrato (Cód. ") + contrato->codif +
                  QStringLiteral(") difere do fornecedor da sanção!!!"),
              QStringLiteral("edSancionado"));
}

// --- child rows -------------------------------------------------------------------------------------

bool SincInformacao::existeFilho(const QString &tabela, const QString &codif, const QString &condicaoExtra,
                                 int tipo) {
    // Asks the database and not the dataset on screen, so rows saved by another station since the
    // tab was opened are seen too. The table name and condicaoExtra go into the SQL text as they
    // are, so they must be fixed texts of the program. A non-empty condition has to name :TIPO,
    // since that parameter is then set.
    bool numero = false;
    const qint64 codigo = codif.trimmed().toLongLong(&numero);
    if (!numero)
        return false;
    m_aux.Close();
    m_aux.setSQL(
        QStringLiteral("select CODIF from %1 where PROCEDIMENTO = :PROCEDIMENTO and CODIF = :CODIF%2")
            .arg(tabela, condicaoExtra));
    m_aux.ParamByName(u"PROCEDIMENTO")->setValue(Value(procedimentoAtual()));
    m_aux.ParamByName(u"CODIF")->setValue(Value(codigo));
    if (!condicaoExtra.isEmpty())
        m_aux.ParamByName(u"TIPO")->setValue(Value(qint64(tipo)));
    m_aux.Open();
    const bool existe = !m_aux.IsEmpty();
    m_aux.Close();
    return existe;
}

std::optional<qint64> SincInformacao::inteiro(const QString &texto, const QString &rotulo,
                                              const QString &caixa) {
    // Read as every typed number is: "14.133" is the law 14133.
    if (const std::optional<qint64> n = vesko::data::parse::integer(texto))
        return *n;
    // The message and the focus are dealt with here, so a caller that gets no number simply
    // returns.
    atencao(QStringLiteral("\"%1\" deve ser um número inteiro!").arg(rotulo), caixa);
    return std::nullopt;
}

void SincInformacao::AddOrgao() {
    if (entradas.edOrgao.isEmpty())
        return atencao(QStringLiteral("Informe o código do Órgão!"), QStringLiteral("edOrgao"));
    if (entradas.cbPerfil < 0)
        return atencao(QStringLiteral("Informe o perfil do Órgão!"), QStringLiteral("cbPerfil"));
    const auto codigo = inteiro(entradas.edOrgao, QStringLiteral("Órgão"), QStringLiteral("edOrgao"));
    if (!codigo)
        return;
    if (existeFilho(QStringLiteral("VESKO_ORGAOS"), entradas.edOrgao))
        return atencao(QStringLiteral("Órgão já cadastrado neste procedimento!"), QStringLiteral("edOrgao"));
    // A row left half-entered in this dataset is dropped first, so that the save below carries the
    // new one alone.
    if (cdsOrgaos.State() == DataSetState::Insert || cdsOrgaos.State() == DataSetState::Edit)
        cdsOrgaos.Cancel();
    cdsOrgaos.Append();
    cdsOrgaos.FieldByName(u"ORGAO")->setAsLargeInt(0);
    // Uses the key of the current procedure, so the procedure has to be saved before it can
    // receive children.
    cdsOrgaos.FieldByName(u"PROCEDIMENTO")->setAsLargeInt(procedimentoAtual());
    cdsOrgaos.FieldByName(u"CODIF")->setAsLargeInt(*codigo);
    cdsOrgaos.FieldByName(u"PERFIL")->setAsString(listas_contrata::perfis().at(entradas.cbPerfil).codigo);
    cdsOrgaos.Post();
    // The new row is committed now, in its own transaction, and does not wait for the procedure's
    // Confirmar. The boxes are emptied only after success, so a refused entry can be corrected
    // without typing it again.
    if (salva(cdsOrgaos, QStringLiteral("ORGAO"), QStringLiteral("VESKO_ORGAOS"), kErroGravar)) {
        entradas.edOrgao.clear();
        entradas.cbPerfil = -1;
        foco(QStringLiteral("edOrgao"));
    }
    mudou();
}

void SincInformacao::AddLicitante() {
    if (entradas.edLicitante.isEmpty())
        return atencao(QStringLiteral("Informe o código do Licitante!"), QStringLiteral("edLicitante"));
    if (m_de2024 && entradas.edOrdem.isEmpty())
        return atencao(QStringLiteral("Informe a Ordem de Classificação!"), QStringLiteral("edOrdem"));
    const auto codigo =
        inteiro(entradas.edLicitante, QStringLiteral("Fornecedor"), QStringLiteral("edLicitante"));
    if (!codigo)
        return;
    // The order stays unset for the older window, whose dataset has no column for it; it is read
    // below only under the same m_de2024 test.
    std::optional<qint64> ordem;
    if (m_de2024) {
        ordem = inteiro(entradas.edOrdem, QStringLiteral("Ordem"), QStringLiteral("edOrdem"));
        if (!ordem)
            return;
    }
    if (existeFilho(QStringLiteral("VESKO_LICITANTES"), entradas.edLicitante))
        return atencao(QStringLiteral("Licitante já cadastrado neste procedimento!"),
                       QStringLiteral("edLicitante"));
    if (cdsLicitantes.State() == DataSetState::Insert || cdsLicitantes.State() == DataSetState::Edit)
        cdsLicitantes.Cancel();
    cdsLicitantes.Append();
    cdsLicitantes.FieldByName(u"LICITANTE")->setAsLargeInt(0);
    cdsLicitantes.FieldByName(u"PROCEDIMENTO")->setAsLargeInt(procedimentoAtual());
    cdsLicitantes.FieldByName(u"CODIF")->setAsLargeInt(*codigo);
    if (m_de2024) {
        cdsLicitantes.FieldByName(u"CLASSIFICA")->setAsLargeInt(*ordem);
        cdsLicitantes.FieldByName(u"VENCEDOR")
            ->setAsString(entradas.chVencedor ? QStringLiteral("S") : QStringLiteral("N"));
    }
    cdsLicitantes.Post();
    if (salva(cdsLicitantes, QStringLiteral("LICITANTE"), QStringLiteral("VESKO_LICITANTES"), kErroGravar)) {
        entradas.edLicitante.clear();
        foco(QStringLiteral("edLicitante"));
    }
    mudou();
}

void SincInformacao::AddSancao() {
    Entradas &e = entradas;
    // The type is the combo box index plus 1, so "2-Multa" at index 1 is stored as 2. With nothing
    // chosen it is 0, and the check of cbTipoSancao returns before that value could be stored.
    const int tipo = e.cbTipoSancao + 1;
    if (e.edSancionado.isEmpty())
        return atencao(QStringLiteral("Informe o código do Fornecedor Sancionado!"),
                       QStringLiteral("edSancionado"));
    if (e.cbTipoSancao < 0)
        return atencao(QStringLiteral("Informe o tipo de Sanção!"), QStringLiteral("cbTipoSancao"));
    if (e.cbEsfera < 0)
        return atencao(QStringLiteral("Informe o âmbito da Sanção!"), QStringLiteral("cbEsfera"));
    if (e.edLeiSancao.trimmed().isEmpty() || e.edAnoLeiSancao.trimmed().isEmpty())
        return atencao(QStringLiteral("Informe a fundamentação da Sanção!"), QStringLiteral("edLeiSancao"));
    if (datas::vazia(e.edNotificacao))
        return atencao(QStringLiteral("Informe a data de notificação da Sanção!"),
                       QStringLiteral("edNotificacao"));
    if (datas::vazia(e.edInicio) && tipoComDatas(tipo))
        return atencao(QStringLiteral("Informe a data de início da Sanção!"), QStringLiteral("edInicio"));
    if (datas::vazia(e.edTermino) && tipoComDatas(tipo))
        return atencao(QStringLiteral("Informe a data de término da Sanção!"), QStringLiteral("edTermino"));
    const auto codigo = inteiro(e.edSancionado, QStringLiteral("Fornecedor"), QStringLiteral("edSancionado"));
    if (!codigo)
        return;
    const auto lei = inteiro(e.edLeiSancao, QStringLiteral("Lei"), QStringLiteral("edLeiSancao"));
    if (!lei)
        return;
    const auto anoLei =
        inteiro(e.edAnoLeiSancao, QStringLiteral("Ano da Lei"), QStringLiteral("edAnoLeiSancao"));
    if (!anoLei)
        return;
    // The texts are references into entradas, so the array must not be read after entradas is
    // reset at the end of a successful save.
    struct Data {
        const QString &texto;
        const char *coluna;
        const char *rotulo;
        const char *caixa;
    };
    const Data datasSancao[] = {{e.edNotificacao, "DTNOTIF", "Notificação", "edNotificacao"},
                                {e.edInicio, "DTINI", "Início", "edInicio"},
                                {e.edTermino, "DTFIM", "Término", "edTermino"}};
    for (const Data &d : datasSancao) {
        // An empty date passes here: the required ones were already asked for, and for types 1 and
        // 2 the start and end may stay blank, which leaves their columns unset.
        if (!datas::vazia(d.texto) && !datas::le(d.texto).isValid())
            return atencao(QStringLiteral("\"%1\" não é uma data válida!").arg(QString::fromUtf8(d.rotulo)),
                           QString::fromLatin1(d.caixa));
    }
    // Runs after the validity loop so that two real dates are compared. A sanction may start and
    // end on the same day.
    if (!datas::vazia(e.edInicio) && !datas::vazia(e.edTermino) && datas::le(e.edTermino) < datas::le(e.edInicio))
        return atencao(QStringLiteral("A data final não pode ser anterior à data inicial."), QStringLiteral("edTermino"));
    // The type is part of the test, so one supplier may have a fine and a suspension in the same
    // procedure but not two fines.
    if (existeFilho(QStringLiteral("VESKO_SANCOES"), e.edSancionado, QStringLiteral(" and TIPO = :TIPO"),
                    tipo))
        return atencao(QStringLiteral("Sanção já cadastrada neste procedimento!"),
                       QStringLiteral("edSancionado"));
    std::optional<Contrato> contrato;
    // A contract that is not found does not stop the sanction: CONTRATO keeps the typed text and
    // FK_CONTRATOS is left unset.
    if (!contratoVazio(e.edContrato))
        contrato = contratoDe(m_aux, e.edContrato, cdsProcedimentos.FieldByName(u"EMPRESA")->AsLargeInt());

    if (cdsSancoes.State() == DataSetState::Insert || cdsSancoes.State() == DataSetState::Edit)
        cdsSancoes.Cancel();
    cdsSancoes.Append();
    cdsSancoes.FieldByName(u"SANCAO")->setAsLargeInt(0);
    cdsSancoes.FieldByName(u"PROCEDIMENTO")->setAsLargeInt(procedimentoAtual());
    if (!contratoVazio(e.edContrato))
        cdsSancoes.FieldByName(u"CONTRATO")->setAsString(e.edContrato);
    // The contractors' sanction file finds the contract by its key.
    if (contrato)
        cdsSancoes.FieldByName(u"FK_CONTRATOS")->setAsLargeInt(contrato->chave);
    cdsSancoes.FieldByName(u"CODIF")->setAsLargeInt(*codigo);
    cdsSancoes.FieldByName(u"TIPO")->setAsLargeInt(tipo);
    cdsSancoes.FieldByName(u"NUMLEI")->setAsLargeInt(*lei);
    cdsSancoes.FieldByName(u"ANOLEI")->setAsLargeInt(*anoLei);
    for (const Data &d : datasSancao)
        if (!datas::vazia(d.texto))
            cdsSancoes.FieldByName(QString::fromLatin1(d.coluna))->setAsDate(datas::le(d.texto));
    cdsSancoes.FieldByName(u"ESFERA")->setAsString(listas_contrata::esferas().at(e.cbEsfera).codigo);
    cdsSancoes.Post();
    if (salva(cdsSancoes, QStringLiteral("SANCAO"), QStringLiteral("VESKO_SANCOES"), kErroGravar)) {
        // The whole of entradas is reset to clear the sanction boxes, so the five values of the
        // body and bidder tabs are carried across by hand. A new box on either of those tabs has
        // to be added here too, or saving a sanction would wipe it.
        const QString ordem = e.edOrdem;
        const bool vencedor = e.chVencedor;
        const QString orgao = e.edOrgao, licitante = e.edLicitante;
        const int perfil = e.cbPerfil;
        e = Entradas{};
        e.edOrdem = ordem;
        e.chVencedor = vencedor;
        e.edOrgao = orgao;
        e.edLicitante = licitante;
        e.cbPerfil = perfil;
        foco(QStringLiteral("edSancionado"));
    }
    mudou();
}

// Deletes the current child row and commits at once, without asking, so any question to the user
// belongs in the caller.
void SincInformacao::removeFilho(TClientDataSet &cds, const QString &chave, const QString &tabela) {
    if (!cds.Active() || cds.IsEmpty() || cds.Eof())
        return;
    if (cds.State() == DataSetState::Insert || cds.State() == DataSetState::Edit)
        cds.Cancel();
    cds.Delete();
    // A refused deletion gives the row back, as the database still holds it.
    if (!salva(cds, chave, tabela, kErroExcluir))
        cds.CancelUpdates();
    mudou();
}

void SincInformacao::RemOrgao() {
    removeFilho(cdsOrgaos, QStringLiteral("ORGAO"), QStringLiteral("VESKO_ORGAOS"));
}
void SincInformacao::RemLicitante() {
    removeFilho(cdsLicitantes, QStringLiteral("LICITANTE"), QStringLiteral("VESKO_LICITANTES"));
}
void SincInformacao::RemSancao() {
    removeFilho(cdsSancoes, QStringLiteral("SANCAO"), QStringLiteral("VESKO_SANCOES"));
}
