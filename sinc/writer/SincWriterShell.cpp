/*
 * Drives the writing of one court file at a time: it opens a layout's selection, has the layout
 * write the current row, then steps the progress bar and the selection together until the rows
 * end. The checks a layout calls meanwhile send rows to the error sink and turn the shared outcome
 * to rejected, which is read when the rows are done to settle the status row. Outcome, counters
 * and current selection are members, so one shell writes its files one after another, and each
 * file procedure must reset what it uses before the selection is opened.
 */
#include "sinc/writer/SincWriterShell.h"

#include "platform/sys/FileErrors.h"
#include "platform/sys/WholeFile.h"
#include "sinc/generator/SilentAbort.h"
#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincElementos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincJsonLayout.h"
#include "sinc/writer/SincLayout.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincSelection.h"

#include <QFile>
#include <QFileInfo>
#include <QBuffer>

#include <algorithm>
#include <cerrno>

using namespace vesko::sinc;

namespace {

// One observer serves every shell in the process. It is returned by reference so that the setter
// can assign to it.
std::function<void(const QString &)> &refusedFileObserver() {
    static std::function<void(const QString &)> observer;
    return observer;
}

// A missing file is no error; only a file that exists and cannot be removed raises, with the
// system's reason.
void removeExisting(const QString &path) {
    QFile f(path);
    if (f.exists() && !f.remove())
        vesko::files::raise(vesko::FileError::Operation::Remove, f, errno, path);
}

// The layout's number and name, as its status label shows them ("13. PAGAMENTO ").
std::pair<int, QString> numeroENome(const SincLayout &layout) {
    const QString status = layout.TextoStatus().trimmed();
    const qsizetype ponto = status.indexOf(u'.');
    // Without a dot (-1), or with one in first place (0), there is no number to read: the whole
    // status is the name and the number is 0.
    if (ponto <= 0)
        return {0, status};
    return {status.left(ponto).toInt(), status.mid(ponto + 1).trimmed()};
}

// Where a stopped XML file stays: beside its final name, marked so that nobody sends it to the court.
QString nomeIncompleto(const QString &caminho) {
    return caminho + QStringLiteral(".incompleto");
}

// An amount past the currency range stops the run; the message names the column and the record (the
// database layer adds them) and here the file, so the user knows where to correct it.
template <typename F> decltype(auto) nomeiaEstouro(const QString &arquivo, const QString &layout, F &&f) {
    try {
        // The deduced return type keeps a reference a reference, so the selection that Seleciona
        // answers comes back as the same object.
        return f();
    } catch (const vesko::CurrencyOverflow &e) {
        // Thrown again as the same type, so a handler for CurrencyOverflow further out still
        // catches it, now with the file named.
        throw vesko::CurrencyOverflow(
            QStringLiteral("%1, no arquivo \"%2\" (%3).").arg(e.message(), arquivo, layout));
    }
}

// Leaves the shell without a current file or selection however the file procedure ends.
struct FileScope {
    SincXmlFile &file;
    // A reference to the shell's own pointer, not a copy of it, so the destructor clears the
    // member itself.
    SincSelection *&selection;
    const SincLayout *&layout;
    ~FileScope() {
        file.setDevice(nullptr);
        selection = nullptr;
        layout = nullptr;
    }
};

} // namespace

// The run and the year are held by reference and the sink by address, so all three must outlive
// the shell. The cancel flag is read through that same run.
SincWriterShell::SincWriterShell(SincRun &run, const SincYear &year, SincErrorSink &errors)
    : m_run(run), m_year(year), m_errors(&errors), m_today([] { return QDate::currentDate(); }) {}

void SincWriterShell::GeraArquivo(SincLayout &layout) {
    // The entity's kind is tested only when the run has exactly one entity; with several, a
    // planning file is written like any other.
    if (layout.Planejamento() && m_run.entidades.size() == 1) {
        const SincEntity &entidade = m_run.entidades.front();
        if (entidade.TIPO.trimmed().isEmpty()) {
            // Whether the entity's planning reaches the court depends on its kind: without it the
            // file is neither written nor left out in silence.
            const QString nome = m_run.NOMEARQUIVO + layout.NomeArquivo();
            // Code 2 appends the row and makes it current; without it the code 0 given below would
            // have no row of this file to mark.
            AtualizaStatusArquivo(nome, StatusArquivo::Preenchendo);
            const auto [SEQ, TIPO] = numeroENome(layout);
            AdicionaErro(SEQ, TIPO, QStringLiteral("Entidade ") + entidade.EMPRESA,
                         QStringLiteral("Tipo da entidade %1 não informado: o arquivo %2 depende dele")
                             .arg(entidade.EMPRESA, layout.NomeArquivo()),
                         QStringLiteral("Informe o tipo no cadastro da entidade (Entidades, Tipo)"));
            ProgressoTotal(QStringLiteral("INCREMENTA"));
            // With no count at hand, the refusal looks at the disk: an earlier file of this name
            // is counted, listed and deleted, and without one the row is only marked.
            m_linhasGravadas = -1;
            AtualizaStatusArquivo(nome, StatusArquivo::Rejeitado);
            return;
        }
        // Any other kind gives neither file nor status row; only the run's bar steps.
        if (entidade.TIPO.trimmed() != QLatin1String("1")) {
            ProgressoTotal(QStringLiteral("INCREMENTA"));
            return;
        }
    }

    const QString nome = m_run.NOMEARQUIVO + layout.NomeArquivo();
    const QString caminho = JuntaCaminho(m_run.caminho, nome);
    AtualizaStatusArquivo(nome, StatusArquivo::Preenchendo);
    // The state of the file is reset before Seleciona, which may already refuse the file through
    // MovimentoSemCadastro; a later reset would lose that refusal.
    m_outcome = StatusArquivo::Gerado;
    m_registros = 0;
    m_vaziosNomeados.clear();
    m_errosDoRegistro.clear();
    m_semCadastro = false;
    removeExisting(caminho);
    removeExisting(nomeIncompleto(caminho));
    if (m_ports.statusLabel)
        m_ports.statusLabel->setText(layout.TextoStatus());
    AtualizaTela();

    // The file takes its name only once its root is closed; until then (and for good when the run
    // stops: an error, a full disk, a killed program) it is the incomplete file, as far as written.
    vesko::files::WholeFile f(caminho);
    f.keepStoppedAs(nomeIncompleto(caminho));
    // Declared after the file, so it is destroyed first: the XML writer lets go of the device
    // while the device still exists.
    FileScope scope{m_file, m_cdsAux, m_layout};
    // Set before the selection is opened, since MovimentoSemCadastro does nothing when there is no
    // current layout.
    m_layout = &layout;
    const auto cria = [&] {
        f.create();
        m_file.setDevice(&f);
        if (m_year.byteOrderMark)
            m_file.writeByteOrderMark();
    };
    // The years whose empty boxes still deliver their file create it first: a database error in the
    // query then leaves the file as far as its byte-order mark.
    const bool antes = m_year.fileBeforeQuery && layout.GravaSemDados();
    if (antes) {
        cria();
        m_file.flush();
    }
    SincSelection &selecao =
        nomeiaEstouro(nome, layout.TextoStatus(), [&]() -> SincSelection & { return layout.Seleciona(*this); });
    m_cdsAux = &selecao;
    // Such a file keeps code 1 even with no record in it, where any other empty file would end
    // with code 3.
    const bool vazioEntregue = antes && layout.VazioEntregue();
    if (selecao.atEnd()) {
        // Called before the outcome is looked at, so a refusal made in here still counts.
        layout.SelecaoVazia(*this);
        // A file refused for movements its selection could not reach stays refused.
        if (!vazioEntregue && m_outcome != StatusArquivo::Rejeitado)
            m_outcome = StatusArquivo::SemDados;
    }
    // Stays -1 when no file is written, which tells the status row that there is no count.
    qint64 linhasGravadas = -1;
    // Rows always give a file; no rows give the bare frame if the file was created before the
    // query, and otherwise nothing.
    if (!selecao.atEnd() || antes) {
        if (!antes)
            cria();
        if (!selecao.atEnd()) {
            m_run.gerouArquivo = true;
            ProgressoParte(QStringLiteral("INICIAL"));
        }
        m_file.writeDeclaration();
        m_file.openTag(0, layout.Raiz());
        m_file.flush();
        // Settled once before the loop: the pointer remains only when the selection has the
        // SEMCADASTRO column, so other files skip the check on each row.
        const auto *consulta = dynamic_cast<const SincConsulta *>(&selecao);
        if (consulta && !consulta->temCampo(u"SEMCADASTRO"))
            consulta = nullptr;
        try {
            while (!selecao.atEnd()) {
                // Goes before the record is written, so that ElementoVazio already knows a
                // register row is missing when it meets the empty elements.
                if (consulta)
                    VerificaCadastros(*consulta);
                nomeiaEstouro(nome, layout.TextoStatus(), [&] { layout.GravaRegistro(*this); });
                // Reached only when GravaRegistro returns, so a record broken off by an exception
                // is not among the complete ones written below.
                m_file.commitRecord();
                // This also moves the selection to the next row; without it the loop would not
                // end.
                ProgressoParte(QStringLiteral("INCREMENTA"));
            }
        } catch (...) {
            // A stopped file keeps every complete record; the error that stopped it is the one
            // reported, so a failure to write them is not raised over it.
            try {
                m_file.writeCommitted();
            } catch (const vesko::Error &) {
            }
            throw;
        }
        m_file.closeTag(0, layout.Raiz());
        m_file.flush();
        // The status row's count is the lines written, counted as they were: reading the whole
        // file back for it cost as much as a small layout's records.
        linhasGravadas = m_file.lineCount();
        // The writer is flushed and detached before the commit, because the commit gives the file
        // its final name and nothing may be added after it.
        m_file.setDevice(nullptr);
        f.commit();
        // The count grows in AbreRegistro, not per row: five selected rows of which the layout
        // opens none leave it at 0, and the file ends with code 3.
        if (m_outcome == StatusArquivo::Gerado && m_registros == 0 && !vazioEntregue)
            m_outcome = StatusArquivo::SemDados;
    }

    ProgressoTotal(QStringLiteral("INCREMENTA"));
    // The count holds only for the status call below. It is then set back to -1, so the next file
    // cannot take it for its own.
    m_linhasGravadas = linhasGravadas;
    AtualizaStatusArquivo(nome, m_outcome);
    m_linhasGravadas = -1;
    // Events are handled once the file and its row are settled, so a cancel taken in here stops
    // the run between files.
    ProcessaMensagens();
    VerificaCancelamento();
}

void SincWriterShell::GeraArquivoJson(SincJsonLayout &layout) {
    const QString nome = m_run.NOMEARQUIVO + layout.NomeArquivo();
    const QString caminho = JuntaCaminho(m_run.caminho, nome);
    if (m_ports.statusLabel)
        m_ports.statusLabel->setText(layout.TextoStatus());
    AtualizaTela();
    m_outcome = StatusArquivo::Gerado;
    m_registros = 0;

    SincXmlFile semXml; // the JSON file has its own framing; the XML one stays unused
    const SincLayout *semLayout = nullptr;
    FileScope scope{semXml, m_cdsAux, semLayout};
    SincSelection &selecao = layout.Seleciona(*this);
    m_cdsAux = &selecao;
    // A layout without rows leaves an earlier file of its name as it is; one with rows replaces it
    // only when the new file is whole.
    if (!selecao.atEnd()) {
        AtualizaStatusArquivo(nome, StatusArquivo::Preenchendo);
        vesko::files::WholeFile f(caminho);
        f.create();
        SincJsonFile json(&f);
        m_run.gerouArquivo = true;
        ProgressoParte(QStringLiteral("INICIAL"));
        json.abreArray();
        while (!selecao.atEnd()) {
            json.gravaObjeto(layout.Membros(*this));
            ++m_registros;
            // Keeps the pending text bounded: with 1300 objects it is flushed after 512 and 1024,
            // and the rest goes out after the array is closed.
            if (m_registros % 512 == 0)
                json.flush();
            ProgressoParte(QStringLiteral("INCREMENTA"));
        }
        json.fechaArray();
        json.flush();
        f.commit();
        ProgressoTotal(QStringLiteral("INCREMENTA"));
        // No line count is kept for JSON, so the row's lines are read from the disk under the
        // final name: the commit has to come first.
        AtualizaStatusArquivo(nome, m_outcome);
    } else {
        ProgressoTotal(QStringLiteral("INCREMENTA"));
    }
    ProcessaMensagens();
    VerificaCancelamento();
}

const std::vector<SincWriterShell::Tag> &SincWriterShell::TagsDaOrdem(const QStringList &ordem) {
    // Compares the address of the list's data, not its strings, which is cheap enough for each
    // record. An equal list stored elsewhere simply gets an entry of its own.
    for (const TagsDeOrdem &t : m_tagsDeOrdens)
        if (t.ordem.constData() == ordem.constData() && t.ordem.size() == ordem.size())
            return t.tags;
    constexpr size_t kOrdensGuardadas = 4;
    // The oldest entry makes room for the new one. Erasing and appending move the entries, so a
    // reference answered earlier holds only until a call with an order not yet kept.
    if (m_tagsDeOrdens.size() >= kOrdensGuardadas)
        m_tagsDeOrdens.erase(m_tagsDeOrdens.begin());
    TagsDeOrdem novas{ordem, {}};
    novas.tags.reserve(size_t(ordem.size()));
    for (const QString &elemento : ordem)
        novas.tags.push_back(
            {SincXmlFile::tagBytes(elemento),
             std::all_of(elemento.cbegin(), elemento.cend(), [](QChar c) { return c.unicode() < 0x80; })});
    m_tagsDeOrdens.push_back(std::move(novas));
    return m_tagsDeOrdens.back().tags;
}

void SincWriterShell::AdicionaErro(int SEQ, const QString &TIPO, const QString &ID, const QString &ERRO,
                                   const QString &SOLUCAO) {
    // ElementoVazio searches this text for the element's name, so ID and message are both kept
    // until the record closes.
    m_errosDoRegistro.append(ID + u' ' + ERRO);
    m_errors->AdicionaErro(SEQ, TIPO, ID, ERRO, SOLUCAO);
}

void SincWriterShell::ValorAusente(int SEQ, const QString &TIPO, const QString &ID, const QString &descricao,
                                   const QString &SOLUCAO) {
    // Going through AdicionaErro leaves the text among the record's rows, which lets ElementoVazio
    // find it and add no second one.
    AdicionaErro(SEQ, TIPO, ID, descricao + QStringLiteral(" não informado"), SOLUCAO);
    RejeitaArquivo();
}


void SincWriterShell::VerificaCadastros(const SincConsulta &selecao) {
    // FechaRegistro clears this too, but a row for which the layout opens no record never gets
    // there.
    m_semCadastro = false;
    if (selecao.nulo(u"SEMCADASTRO") || !m_layout)
        return;
    m_semCadastro = true;
    RejeitaArquivo();
    const auto [SEQ, TIPO] = numeroENome(*m_layout);
    // The record is not open yet, hence the 1 added: after six records the message names record 7.
    AdicionaErro(SEQ, TIPO, selecao.texto(u"SEMCADASTRO"),
                 QStringLiteral("Cadastro não encontrado: %1 (registro %2 de %3)")
                     .arg(selecao.texto(u"SEMCADASTRO"))
                     .arg(m_registros + 1)
                     .arg(m_layout->NomeArquivo()),
                 QStringLiteral("Corrija no módulo Zadiva o vínculo do movimento ao cadastro que ele lê"));
}

void SincWriterShell::MovimentoSemCadastro(const QString &descricao) {
    if (!m_layout)
        return;
    RejeitaArquivo();
    const auto [SEQ, TIPO] = numeroENome(*m_layout);
    AdicionaErro(SEQ, TIPO, descricao,
                 QStringLiteral("Cadastro não encontrado: %1 (movimento do período fora de %2)")
                     .arg(descricao, m_layout->NomeArquivo()),
                 QStringLiteral("Corrija no módulo Zadiva o vínculo do movimento ao cadastro que ele lê"));
}

void SincWriterShell::ElementoVazio(QStringView elemento, const ElementosRegistro &registro) {
    if (!m_layout)
        return;
    const QString arquivo = m_layout->NomeArquivo();
    // The answer may depend on other elements of the same record, which the lambda reads on
    // demand.
    const sincelementos::Politica politica = sincelementos::politica(
        m_year.year, arquivo, elemento, [&](const char *outro) { return registro.texto(QLatin1StringView(outro)); });
    if (politica != sincelementos::Politica::Obrigatorio)
        return;
    // Refusal comes before the returns below: a repeated or already explained element adds no row,
    // yet the file is still refused.
    RejeitaArquivo();
    if (m_semCadastro || m_vaziosNomeados.contains(elemento))
        return;
    // A match returns without marking the element as named, so a later record that lacks it with
    // no row of its own still gets one.
    for (const QString &texto : std::as_const(m_errosDoRegistro))
        if (sincelementos::falaDe(texto, elemento))
            return;
    m_vaziosNomeados.append(elemento.toString());
    const auto [SEQ, TIPO] = numeroENome(*m_layout);
    const sincelementos::Descricao d = sincelementos::descricao(elemento);
    AdicionaErro(SEQ, TIPO, QStringLiteral("<%1>").arg(elemento),
                 QStringLiteral("%1: <%2> vazio no registro %3 de %4")
                     .arg(d.erro, elemento)
                     .arg(m_registros)
                     .arg(arquivo),
                 d.solucao);
}

// An empty function turns the observer off, since it is tested before each call.
void SincWriterShell::setRefusedFileObserver(std::function<void(const QString &)> observer) {
    refusedFileObserver() = std::move(observer);
}

void SincWriterShell::AtualizaStatusArquivo(const QString &nomeArquivo, StatusArquivo codigo) {
    const QString caminho = JuntaCaminho(m_run.caminho, nomeArquivo);
    ScreenStatusList *list = m_ports.statusList;
    // Guards against an index the list no longer has: row 5 of a list cut to 3 rows is left alone.
    const bool haveRow = list && m_statusRow >= 0 && m_statusRow < list->rowCount();
    switch (codigo) {
    case StatusArquivo::Preenchendo:
        if (list) {
            m_statusRow = list->addRow();
            list->setRowCaption(m_statusRow, nomeArquivo);
            list->setRowStatus(m_statusRow, int(StatusArquivo::Preenchendo));
            list->scrollToRow(list->rowCount() - 1);
        }
        ProcessaMensagens();
        if (list)
            list->setFocus();
        break;
    case StatusArquivo::SemDados:
        if (haveRow)
            list->setRowStatus(m_statusRow, int(StatusArquivo::SemDados));
        break;
    case StatusArquivo::Rejeitado: {
        // A file refused before any record (movements its selection could not reach) was never made.
        const int linhas = m_linhasGravadas >= 0 || QFileInfo::exists(caminho) ? linhasDoArquivo(caminho) : 0;
        // The row is filled while the file still exists, because its size is taken from the path;
        // the removal comes after.
        if (linhas > 0 && haveRow)
            fillRow(caminho, codigo, linhas);
        else if (haveRow)
            list->setRowStatus(m_statusRow, int(StatusArquivo::Rejeitado));
        if (QFileInfo::exists(caminho)) {
            if (refusedFileObserver())
                refusedFileObserver()(caminho);
            removeExisting(caminho);
        }
        break;
    }
    case StatusArquivo::Gerado: {
        const int linhas = linhasDoArquivo(caminho);
        if (!haveRow)
            break;
        if (linhas < 1)
            list->setRowStatus(m_statusRow, int(StatusArquivo::SemDados));
        else
            fillRow(caminho, codigo, linhas);
        break;
    }
    }
}

int SincWriterShell::linhasDoArquivo(const QString &caminho) const {
    // Zero is a real count and is kept; only -1 sends the question to the disk.
    return m_linhasGravadas >= 0 ? int(m_linhasGravadas) : ContaLinhasArquivo(caminho);
}

// Call it only with a current row: neither the list nor the index is tested here.
void SincWriterShell::fillRow(const QString &caminho, StatusArquivo codigo, int linhas) {
    ScreenStatusList *list = m_ports.statusList;
    list->setRowSubItems(m_statusRow,
                         {QString::number(linhas), m_today().toString(QStringLiteral("dd/MM/yyyy")),
                          TextoTamanhoArquivo(caminho, m_year.sizeText), caminho});
    list->setRowStatus(m_statusRow, int(codigo));
}

void SincWriterShell::ProgressoParte(const QString &comando) {
    if (comando == u"INICIAL") {
        AjustaBarra(m_ports.parte, 0, m_cdsAux ? m_cdsAux->recordCount() : 0, false);
        AtualizaTela();
        return;
    }
    AjustaBarra(m_ports.parte, 0, 0, true);
    AtualizaTela();
    // The row ends here: whatever reads the selection's current row must run before this step.
    if (m_cdsAux)
        m_cdsAux->next();
}

// Unlike ProgressoParte it leaves the selection where it is, though one may still be current when
// a file ends.
void SincWriterShell::ProgressoTotal(const QString &comando) {
    if (comando == u"INICIAL")
        AjustaBarra(m_ports.todos, 0, m_cdsAux ? m_cdsAux->recordCount() : 0, false);
    else
        AjustaBarra(m_ports.todos, 0, 0, true);
    AtualizaTela();
}

void SincWriterShell::AjustaBarra(ScreenProgressBar *barra, int feitas, int total, bool passo) {
    if (!barra)
        return;
    if (passo) {
        if (barra->partsComplete() < barra->totalParts())
            barra->setPartsComplete(barra->partsComplete() + 1);
        return;
    }
    // The parts are set before the total, so -1 means the old total: on a bar of 12, feitas -1
    // with total 20 gives 12 of 20.
    if (feitas != -99)
        barra->setPartsComplete(feitas == -1 ? barra->totalParts() : feitas);
    if (total != -99)
        barra->setTotalParts(total);
}

void SincWriterShell::AtualizaTela() {
    if (m_ports.window)
        m_ports.window->repaintNow();
}

void SincWriterShell::ProcessaMensagens() {
    if (m_ports.window)
        m_ports.window->processEvents();
}

void SincWriterShell::VerificaCancelamento() {
    if (m_run.cancelado)
        throw SilentAbort();
}

// Builds the frame in memory and saves it in one go, apart from the current file: no status row,
// bar or outcome is touched.
void SincWriterShell::GravaMolduraVazia(const SincLayout &layout) {
    const QString caminho = JuntaCaminho(m_run.caminho, m_run.NOMEARQUIVO + layout.NomeArquivo());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SincXmlFile xml(&buffer);
    if (m_year.byteOrderMark)
        xml.writeByteOrderMark();
    xml.writeDeclaration();
    xml.openTag(0, layout.Raiz());
    xml.closeTag(0, layout.Raiz());
    // The writer must be emptied into the buffer before the bytes are saved.
    xml.flush();
    vesko::files::saveWhole(caminho, bytes);
}
