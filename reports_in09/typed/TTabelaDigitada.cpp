/*
 * Holds a small table in memory as a client dataset and moves it to and from one XML file. Opening
 * either loads that file or builds the table from its definition; a failed read leaves an error
 * text that Conteudo and Grava test before they give out or write any bytes. The row rules sit in
 * the dataset's own event hooks, so a grid and the command methods meet the same refusals.
 * GravaTabelas saves several tables together, taking the bytes of each from Conteudo and swapping
 * the files in only after the last one is written.
 */
#include "reports_in09/typed/TTabelaDigitada.h"

#include "platform/sys/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/errors/TrataErros.h"
#include "core/modules/funcoes.h"
#include "platform/data/DataErrors.h"
#include "platform/data/DataPacketXml.h"
#include "platform/sys/FileErrors.h"

using vesko::data::DataPacket;
using vesko::data::DataPacketFileError;
using vesko::data::DataPacketXml;
using vesko::data::DataSetState;
using vesko::data::FieldType;
using vesko::data::TDataSet;

namespace {

// Each kind has its own case and there is no default, so a compiler that warns about unhandled
// enumerators can point at a newly added kind. A value outside the enumeration ends as String.
FieldType tipoDoCampo(TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::Texto:
        return FieldType::FixedChar;
    case TipoCampo::TextoVariavel:
        return FieldType::String;
    case TipoCampo::Inteiro:
        return FieldType::Integer;
    case TipoCampo::InteiroLongo:
        return FieldType::LargeInt;
    case TipoCampo::Real:
        return FieldType::Float;
    case TipoCampo::Moeda:
        return FieldType::Currency;
    case TipoCampo::Data:
        return FieldType::Date;
    }
    return FieldType::String;
}

// CampoDigitado gives tamanho a default of 256 whatever the kind, so define() asks here and passes
// 0 for, say, an Inteiro or Moeda field.
bool temTamanho(TipoCampo tipo) {
    return tipo == TipoCampo::Texto || tipo == TipoCampo::TextoVariavel;
}

void aviso(const QString &texto) {
    Mensagem(texto, DialogType::Warning);
}

} // namespace

QList<LinhaSemente> SementesMensais() {
    static const char *const meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                        "AGO", "SET", "OUT", "NOV", "DEZ", "13º SALÁRIO"};
    QList<LinhaSemente> linhas;
    int ordem = 1;
    for (const char *mes : meses)
        linhas.append(LinhaSemente{{QStringLiteral("ORDEM"), ordem++}, {QStringLiteral("MES"), QString::fromUtf8(mes)}});
    return linhas;
}

QString ArquivoPorEntidade(const QString &codigoItem, const QString &codigoEntidade) {
    // Both codes are trimmed before they are joined: " 12 " and "3" give "123.XML". The item code
    // may not be blank, the entity code may. The ".." test runs on the joined name, so an item
    // code "12." without an entity is refused as well, because it would give "12..XML".
    const QString nome = codigoItem.trimmed() + codigoEntidade.trimmed() + QStringLiteral(".XML");
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|");
    bool valido = !codigoItem.trimmed().isEmpty() && !nome.contains(QStringLiteral(".."));
    // Codes below 32 are control characters, refused along with the listed separators and
    // wildcards.
    for (const QChar c : nome)
        valido = valido && !proibidos.contains(c) && c.unicode() >= 32;
    if (!valido)
        throw vesko::Error(QStringLiteral("Nome de arquivo inválido para a tabela: \"%1\"").arg(nome));
    return nome;
}

TTabelaDigitada::TTabelaDigitada(DefinicaoTabela definicao) : m_def(std::move(definicao)) {
    cdsDados.setName(QStringLiteral("cdsDados"));
    // A fixed-row table keeps its rows: the grid's question is asked, then nothing happens.
    cdsDados.BeforeDelete = [this](TDataSet &) {
        if (!PermiteExclusao())
            vesko::data::Abort();
    };
    cdsDados.BeforeInsert = [this](TDataSet &ds) {
        // The count is taken before the new row exists. With 12 rows the test 12 > 12 is false and
        // a thirteenth is let in; with 13 the insert is aborted. Seeding thirteen rows through
        // Append therefore still passes.
        if (m_def.regra == RegraLinhas::FixasSemNovas && ds.RecordCount() > 12)
            vesko::data::Abort();
    };
}

QString TTabelaDigitada::Caminho() const {
    return RetornaCaminho(QStringLiteral("D")) + m_def.arquivo;
}

// Builds an empty, open dataset from the definition. It also runs on a table that was already
// open, after a failed read or from NaoLida, so the old rows are closed and the old field
// definitions cleared first. It leaves m_erroLeitura alone.
void TTabelaDigitada::define() {
    cdsDados.Close();
    cdsDados.FieldDefs().Clear();
    for (const CampoDigitado &c : m_def.campos)
        cdsDados.FieldDefs().Add(c.nome, tipoDoCampo(c.tipo), temTamanho(c.tipo) ? c.tamanho : 0);
    cdsDados.CreateDataSet();
    ordena();
}

void TTabelaDigitada::ordena() {
    if (!m_def.campoOrdem.isEmpty())
        cdsDados.setIndexFieldNames(m_def.campoOrdem);
}

void TTabelaDigitada::AbreOuCria() {
    // Each opening starts without an error, so a table that failed before can be saved again once
    // its file reads well.
    m_erroLeitura.clear();
    const QString caminho = Caminho();
    if (!QFileInfo::exists(caminho)) {
        define();
        for (const LinhaSemente &linha : m_def.sementes) {
            cdsDados.Append();
            for (const auto &[campo, valor] : linha)
                cdsDados.FieldByName(campo)->setValue(valor);
            cdsDados.Post();
        }
        cdsDados.First();
        // This write is outside the try block: if it fails, the exception goes to the caller with
        // m_erroLeitura still empty. The seeded rows stay in memory and a later Grava is not
        // refused.
        cdsDados.SaveToFile(caminho);
        return;
    }
    try {
        DataPacket pacote = DataPacketXml::readFile(caminho);
        // Only the presence of each defined field is checked, by name; further fields in the file
        // are not rejected. The check and the widening work on the packet, before it is handed to
        // the dataset.
        for (const CampoDigitado &c : m_def.campos) {
            vesko::data::FieldDef *f = pacote.fields.Find(c.nome);
            if (!f)
                throw DataPacketXml::readError(caminho, QStringLiteral("falta o campo \"%1\"").arg(c.nome));
            // A table saved while the field was 32 bits takes the whole numbers a user types now.
            if (c.tipo == TipoCampo::InteiroLongo && f->type == FieldType::Integer)
                f->type = FieldType::LargeInt;
        }
        cdsDados.Close();
        cdsDados.setData(pacote);
        ordena();
        cdsDados.First();
    } catch (const DataPacketFileError &e) {
        // The screen shows an empty table of the member's fields; the file stays as it was.
        m_erroLeitura = e.message();
        // The message is stored before the rethrow and define() does not clear it, so a caller
        // that catches the exception and goes on still has a table that refuses to be written.
        define();
        throw;
    }
}

// The text in erro must not be empty: Conteudo and Grava recognise an unread table only by a
// non-empty message.
void TTabelaDigitada::NaoLida(const QString &erro) {
    define();
    m_erroLeitura = erro;
}

bool TTabelaDigitada::Pendente() const {
    const DataSetState s = cdsDados.State();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

// A dataset that is not open has no row to confirm and is left as it is.
void TTabelaDigitada::ConfirmaPendente() {
    if (cdsDados.Active())
        cdsDados.CheckBrowseMode();
}

void TTabelaDigitada::DescartaPendente() {
    if (cdsDados.Active() && Pendente())
        cdsDados.Cancel();
}

QByteArray TTabelaDigitada::Conteudo() {
    if (!m_erroLeitura.isEmpty())
        throw DataPacketFileError(m_erroLeitura);
    return cdsDados.XMLData();
}

void TTabelaDigitada::Grava() {
    if (!m_erroLeitura.isEmpty())
        throw DataPacketFileError(m_erroLeitura);
    cdsDados.SaveToFile(Caminho());
}

// aviso returns nothing, so "return aviso(...)" shows the message and leaves the method in one
// statement. A row already being edited or inserted stays as it is.
void TTabelaDigitada::Incluir() {
    if (cdsDados.State() == DataSetState::Edit)
        return aviso(QStringLiteral("Este Registro esta sendo alterado, salve ou cancele antes de tentar incluir outro!"));
    if (cdsDados.State() == DataSetState::Insert)
        return aviso(QStringLiteral("Confirme ou cancele antes de tentar inserir um novo registro!"));
    try {
        cdsDados.Append();
    } catch (const vesko::data::AbortError &) {
        // XII's fourteenth row: refused without a word, as in the grid.
    }
}

void TTabelaDigitada::Alterar() {
    if (cdsDados.State() == DataSetState::Edit)
        return aviso(QStringLiteral("Primeiro Confirme ou Cancele a edição atual!"));
    if (cdsDados.State() == DataSetState::Insert)
        return aviso(QStringLiteral("Primeiro Confirme on cancele o registro que esta sendo inserido!"));
    if (cdsDados.IsEmpty())
        return aviso(QStringLiteral("Não existem registros para alterar!"));
    cdsDados.Edit();
}

void TTabelaDigitada::Excluir() {
    if (cdsDados.IsEmpty())
        return aviso(QStringLiteral("Nâo exitem registros para excluir!"));
    if (cdsDados.State() == DataSetState::Edit)
        return aviso(QStringLiteral("Primeiro Confirme ou cancele a alteração atual"));
    if (cdsDados.State() == DataSetState::Insert)
        return aviso(QStringLiteral("Primeiro Confirme ou cancele a Inclusão atual"));
    const int resposta = Pergunta(QStringLiteral("Deseja realmente excuir o registro selecionado?"),
                                  DialogType::Confirmation, {vesko::ui::Button::Yes, vesko::ui::Button::No},
                                  vesko::ui::Button::Yes);
    // Only an explicit Yes goes on; any other answer keeps the row. The row rule is applied later,
    // by BeforeDelete, inside Delete.
    if (resposta != int(vesko::ui::Button::Yes))
        return;
    try {
        cdsDados.Delete();
    } catch (const vesko::data::AbortError &) {
        // A fixed-row table keeps the row, silently.
    }
}

void TTabelaDigitada::Cancelar() {
    DescartaPendente();
}

void TTabelaDigitada::Gravar() {
    // Grava raises on failure, so the message below appears only after a completed write.
    Grava();
    aviso(QStringLiteral("Dados Salvos !"));
}

void GravaTabelas(const QList<TTabelaDigitada *> &tabelas) {
    using vesko::FileError;
    // Every table is written and on the disk before the first takes its name, so a failure on any of
    // them leaves all the earlier files as they were.
    std::vector<std::unique_ptr<vesko::files::WholeFile>> escritos;
    // Conteudo comes first in each turn, so an unread table stops the run before its own temporary
    // file is created. With tables A, B and C and B unread, A's bytes have been written to its
    // temporary file, but no table file has been replaced.
    for (TTabelaDigitada *t : tabelas) {
        const QByteArray bytes = t->Conteudo();
        // A folder in the file's place could not be replaced: found before anything is put in place.
        if (QFileInfo(t->Caminho()).isDir())
            throw FileError(FileError::Operation::Create, t->Caminho(), EISDIR);
        auto arquivo = std::make_unique<vesko::files::WholeFile>(t->Caminho());
        arquivo->create();
        arquivo->writeAll(bytes);
        arquivo->finish();
        escritos.push_back(std::move(arquivo));
    }
    for (auto &arquivo : escritos)
        arquivo->replace();
}
