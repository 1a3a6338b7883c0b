#pragma once

#include "sinc/generator/ScreenControl.h"
#include "sinc/writer/SincErrorSink.h"
#include "sinc/writer/SincRun.h"
#include "sinc/writer/SincXmlFile.h"
#include "sinc/generator/SincYear.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ElementosRegistro;
class SincJsonLayout;
class SincLayout;
class SincConsulta;
class SincSelection;

// Status codes of a status-list row, as the legend explains them.
enum class StatusArquivo : int {
    Rejeitado = 0,   // "Dados incorretos": written, rejected by the writer's checks, then deleted
    Gerado = 1,      // "Gerado com Sucesso"
    Preenchendo = 2, // "Sendo Preenchido": the writer has started the file
    SemDados = 3,    // "Nenhuma Informação": nothing selected, or a file without lines
};

// The controls the writer shell moves; any of them may be missing (nothing happens on it then).
struct SincWriterPorts {
    vesko::sinc::ScreenWindow *window = nullptr;
    vesko::sinc::ScreenStatusList *statusList = nullptr; // lstStatus
    vesko::sinc::ScreenProgressBar *parte = nullptr;     // GParte: records of the current file
    vesko::sinc::ScreenProgressBar *todos = nullptr;     // GTodos: files of the run
    vesko::sinc::ScreenControl *statusLabel = nullptr;   // lblStatus
};

// The writer shell shared by every SINC layout: the file procedure and the helpers the layouts call.
// It takes the run state, the year's differences, an error sink and a few controls, never the data
// module.
//
// File lifecycle: an earlier file of the layout's name (and an incomplete one) is deleted first; the
// new file is written under a temporary name of the run's own, which from the start is also its name
// followed by ".incompleto", and takes the court's name only once its root element is closed and the
// disk has taken every byte. Another station that wrote the same file in the same folder meanwhile
// keeps its file, and this run stops with a message that says so (vesko::files::WholeFile). A run stopped by an error, a full
// disk or a kill leaves the incomplete file as far as its last complete record (complete records are
// written in chunks, and those still pending when the error comes are written before it goes on),
// with its status row still at code 2: the user sees how far it went, and nothing under the court's
// name is ever a cut file. A file that the writer's checks reject is counted, listed and then
// deleted. In a year that creates its files before their query (SincYear::fileBeforeQuery) a
// selection without rows still gives the file, framed and empty, with code 3.
//
// A file's outcome is decided once, when its rows are done: code 0 when any check rejected it, else
// 1 when it holds at least one record, else 3 (a selection whose rows the layout all left out).
class SincWriterShell {
public:
    SincWriterShell(SincRun &run, const SincYear &year, SincErrorSink &errors);
    SincWriterShell(const SincWriterShell &) = delete;
    SincWriterShell &operator=(const SincWriterShell &) = delete;

    void setPorts(const SincWriterPorts &ports) { m_ports = ports; }
    const SincWriterPorts &ports() const { return m_ports; }
    void setErrorSink(SincErrorSink &errors) { m_errors = &errors; }
    // The date the status rows show (the clock unless a test fixes it).
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    // Writes one layout's file: status row, selection, framing, records, outcome, cancel test.
    void GeraArquivo(SincLayout &layout);
    // Writes one SINC-Contrata JSON file. A selection without rows gives no file and no status row,
    // and a file of that name left by an earlier run stays as it is. The file is written under a
    // temporary name and replaces the earlier one only when complete.
    void GeraArquivoJson(SincJsonLayout &layout);

    // --- What a layout calls while it writes ---
    const SincRun &run() const { return m_run; }
    const SincYear &year() const { return m_year; }
    SincXmlFile &TF() { return m_file; }
    void GravaLinha(int indentacao, QStringView linha) { m_file.GravaLinha(indentacao, linha); }
    void AbreRegistro(QStringView tag) {
        m_file.openTag(SincXmlFile::RecordIndent, tag);
        ++m_registros;
    }
    void FechaRegistro(QStringView tag) {
        m_file.closeTag(SincXmlFile::RecordIndent, tag);
        m_errosDoRegistro.clear();
        m_semCadastro = false;
    }
    void Elemento(QStringView tag, QStringView valor) { m_file.writeElement(tag, valor); }
    void Elemento(QByteArrayView tag, QStringView valor) { m_file.writeElement(tag, valor); }
    // The bytes of the tags of a layout's element order (SincXmlFile::tagBytes), made once for the
    // order and kept while it lasts: every record of a file is named by the same order.
    struct Tag {
        QByteArray bytes;
        bool ascii = false; // every character of the name is plain ASCII: its bytes are its Latin-1 form
    };
    const std::vector<Tag> &TagsDaOrdem(const QStringList &ordem);
    void AdicionaErro(int SEQ, const QString &TIPO, const QString &ID, const QString &ERRO,
                      const QString &SOLUCAO);
    // The file ends with code 0 and is deleted once its row is filled; it stays so for the file.
    void RejeitaArquivo() { m_outcome = StatusArquivo::Rejeitado; }
    // An amount the court needs and the record lacks (NULL in the database), in every year's files
    // alike: the record is still written, the row names it and where to fix it, and the file is
    // rejected, since a file without the amount would misstate the entity's accounts. Call it before
    // the record's other checks: the list keeps one row per record.
    void ValorAusente(int SEQ, const QString &TIPO, const QString &ID, const QString &descricao,
                      const QString &SOLUCAO);
    // An element a record writes empty: unless the court takes it empty (sincelementos), the file is
    // refused and a row names the element and the first record that lacks it, once per file and
    // element; where the writer's own checks named that element of the record already (a row since
    // the previous record that speaks of it), its text says more and no second row comes.
    // GravaElementos calls it.
    void ElementoVazio(QStringView elemento, const ElementosRegistro &registro);
    // A selection may answer SEMCADASTRO (sincfilhos::SemCadastro): the register rows its record reads
    // and the database lacks (a ficha, a unit, a decree no row holds), NULL when it has them all. The
    // record is written, the row names what is missing and the file is refused; its elements left
    // empty by the missing row are not named again.
    void VerificaCadastros(const SincConsulta &selecao);
    // A movement of the file's period that its selection cannot reach, since a link of its own
    // finds no register row (`descricao`, as SEMCADASTRO says it: "empenho do pagamento 7"): no
    // file can tell its entity or its kind, so it is written nowhere, and the row names it and the
    // file is refused, never left out in silence. Call it from Seleciona, once per movement.
    void MovimentoSemCadastro(const QString &descricao);
    // Whether the current record's row misses a register row (named already): a writer's own check
    // of the missing row's columns adds no second row for it.
    bool semCadastro() const { return m_semCadastro; }
    // Records opened in the current file so far.
    int registros() const { return m_registros; }
    // The rows being written (CdsAux), nullptr outside a file.
    SincSelection *CdsAux() const { return m_cdsAux; }

    // --- The shell's routines ---
    // The path is the run's folder joined with the name. 2 appends the row (the current row from
    // then on); 3 marks it; 0 fills it when the file has lines, then deletes the file; 1 fills it,
    // or marks it 3 when the file has no lines.
    void AtualizaStatusArquivo(const QString &nomeArquivo, StatusArquivo codigo);
    // "INICIAL": GParte sized by CdsAux; any other command steps it and moves CdsAux on.
    void ProgressoParte(const QString &comando);
    // "INICIAL": GTodos sized by CdsAux; any other command steps it.
    void ProgressoTotal(const QString &comando);
    // With passo: one part more (never past the total). Otherwise the parts done := feitas unless it
    // is -99 (-1 stands for the bar's total), then the total := total unless it is -99.
    static void AjustaBarra(vesko::sinc::ScreenProgressBar *barra, int feitas, int total, bool passo);
    void AtualizaTela();
    void ProcessaMensagens();
    // Raises vesko::sinc::SilentAbort when the user asked to cancel.
    void VerificaCancelamento();
    // A file kept without records: the declaration and the root element opened and closed (the
    // trial balance is delivered even for months without entries).
    void GravaMolduraVazia(const SincLayout &layout);
    // The status list was emptied: no current row any more.
    void esqueceLinhaStatus() { m_statusRow = -1; }
    // Called with the path of a file the checks refused, just before it is deleted: a test that
    // compares what two runs wrote sees a refused file's records too. None by default.
    static void setRefusedFileObserver(std::function<void(const QString &path)> observer);

private:
    void fillRow(const QString &caminho, StatusArquivo codigo, int linhas);
    // The lines of the file just written: as counted while writing it, else read from the disk.
    int linhasDoArquivo(const QString &caminho) const;

    SincRun &m_run;
    const SincYear &m_year;
    SincErrorSink *m_errors;
    SincWriterPorts m_ports;
    std::function<QDate()> m_today;
    SincXmlFile m_file;
    // The orders whose tags were made, newest last; a copy of an order keeps its list alive, so a
    // list still answers for its own names only. A writer alternates at most between two.
    struct TagsDeOrdem {
        QStringList ordem;
        std::vector<Tag> tags;
    };
    std::vector<TagsDeOrdem> m_tagsDeOrdens;
    SincSelection *m_cdsAux = nullptr;
    const SincLayout *m_layout = nullptr; // the layout whose file is being written
    QStringList m_vaziosNomeados; // the elements of the file named empty so far
    QStringList m_errosDoRegistro; // ID and text of the rows added since the previous record
    bool m_semCadastro = false;     // the record's row misses a register row it reads (SEMCADASTRO)
    StatusArquivo m_outcome = StatusArquivo::Gerado;
    int m_registros = 0;
    int m_statusRow = -1;
    qint64 m_linhasGravadas = -1; // lines of the file being closed, -1 when not counted
};
