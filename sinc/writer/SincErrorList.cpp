/*
 * Collects the run's error rows in a dataset and beside it in a plain list, and keeps a copy of
 * them on disk. AdicionaErro cuts the texts, drops a row whose TIPO and ID are already known,
 * posts the rest and then notifies the callbacks and observers. Recria closes the old list before
 * it clears the state both share, and Fecha uses the m_alterada flag to decide whether the rows
 * still have to be saved.
 */
#include "sinc/writer/SincErrorList.h"

#include "platform/data/DataErrors.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using vesko::data::FieldType;
using vesko::data::TDataSet;

namespace {

const QString kArquivo = QStringLiteral("LOG_ERROS.XML");

QString cut(const QString &text, int size) {
    return text.size() > size ? text.left(size) : text;
}

// The separator keeps the two parts apart: "AB" with "C" and "A" with "BC" would otherwise give
// the same key.
QString chave(const QString &tipo, const QString &id) {
    return tipo.toUpper() + QChar(0x1f) + id.toUpper();
}

} // namespace

SincErrorList::SincErrorList() {
    defineCampos();
    cdsXML_Erros.OnCalcFields = [](TDataSet &ds) {
        ds.FieldByName(u"CORRIGIR")->setAsString(ds.FieldByName(u"SOLUCAO")->AsString().left(TamanhoCORRIGIR));
    };
}

SincErrorList::~SincErrorList() {
    // The data module's end closes the list: the full copy is saved then.
    try {
        Fecha();
    } catch (const std::exception &) {
        // A destructor may not throw; Fecha already swallows what saving can raise.
    }
}

void SincErrorList::defineCampos() {
    auto &defs = cdsXML_Erros.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("SEQ"), FieldType::Integer);
    defs.Add(QStringLiteral("STATUS"), FieldType::FixedChar, 1);
    defs.Add(QStringLiteral("TIPO"), FieldType::FixedChar, TamanhoTIPO);
    defs.Add(QStringLiteral("ID"), FieldType::FixedChar, TamanhoID);
    defs.Add(QStringLiteral("ERRO"), FieldType::FixedChar, TamanhoERRO);
    defs.Add(QStringLiteral("SOLUCAO"), FieldType::Memo);
    // The constructor, Recria and AdicionaErro can each come through here, so the calculated field
    // is added only when it is absent.
    if (!cdsXML_Erros.FindField(u"CORRIGIR"))
        cdsXML_Erros.addCalculatedField(QStringLiteral("CORRIGIR"), FieldType::String, TamanhoCORRIGIR);
}

QString SincErrorList::caminhoVazio() {
    return vesko::paths::executableFolder() + QLatin1Char('/') + kArquivo;
}

QString SincErrorList::caminhoCompleto() {
    // A current folder removed meanwhile reads as empty: that must not turn into the root folder.
    const QString corrente = QDir::currentPath();
    if (corrente.isEmpty() || !QFileInfo(corrente).isDir())
        return {};
    return QDir(corrente).absoluteFilePath(kArquivo);
}

void SincErrorList::Recria() {
    // Must come before the clearing below: Fecha still needs the old rows and m_alterada to save
    // the previous list.
    Fecha();
    m_keys.clear();
    m_rows.clear();
    m_alterada = false;
    defineCampos();
    cdsXML_Erros.CreateDataSet();
    const QString vazio = caminhoVazio();
    if (QFileInfo::exists(vazio))
        QFile::remove(vazio);
    cdsXML_Erros.SaveToFile(vazio);
    for (const auto &o : m_observers)
        o();
}

void SincErrorList::Fecha() {
    if (!cdsXML_Erros.Active())
        return;
    // With the current folder gone the path is empty and counts as missing, so salvaCompleto runs
    // and goes on to the executable's folder.
    if (m_alterada || !QFileInfo::exists(caminhoCompleto()))
        salvaCompleto();
    cdsXML_Erros.Close();
}

void SincErrorList::salvaCompleto() {
    for (const QString &path : {caminhoCompleto(), caminhoVazio()}) {
        if (path.isEmpty())
            continue;
        try {
            cdsXML_Erros.SaveToFile(path);
            // Cleared only after a successful save; the return then keeps the second folder from
            // getting a copy too.
            m_alterada = false;
            return;
        } catch (const vesko::Error &) {
            // Folder not writable: try the next place; the copy is a courtesy, never read back.
        }
    }
}

void SincErrorList::AdicionaErro(const SincErrorRow &row) {
    if (!cdsXML_Erros.Active()) {
        defineCampos();
        cdsXML_Erros.CreateDataSet();
    }
    // Cut before the key is built, so two IDs that differ only after their 60th character count as
    // the same record.
    const QString tipo = cut(row.TIPO, TamanhoTIPO);
    const QString id = cut(row.ID, TamanhoID);
    const QString k = chave(tipo, id);
    if (m_keys.contains(k))
        return;
    m_keys.insert(k);
    cdsXML_Erros.Append();
    cdsXML_Erros.FieldByName(u"SEQ")->setAsInteger(row.SEQ);
    cdsXML_Erros.FieldByName(u"STATUS")->setAsString(QStringLiteral("E"));
    cdsXML_Erros.FieldByName(u"TIPO")->setAsString(tipo);
    cdsXML_Erros.FieldByName(u"ID")->setAsString(id);
    cdsXML_Erros.FieldByName(u"ERRO")->setAsString(cut(row.ERRO, TamanhoERRO));
    cdsXML_Erros.FieldByName(u"SOLUCAO")->setAsString(row.SOLUCAO);
    // cdsXML_ErrosAfterInsert: the window shows the error pane as soon as a row exists.
    if (onRowInserted)
        onRowInserted();
    // Posted before onRowAdded and the observers run, so that they find the row complete in the
    // dataset.
    cdsXML_Erros.Post();
    m_alterada = true;
    SincErrorRow stored;
    stored.SEQ = row.SEQ;
    stored.TIPO = tipo;
    stored.ID = id;
    stored.ERRO = cut(row.ERRO, TamanhoERRO);
    stored.SOLUCAO = row.SOLUCAO;
    m_rows.append(stored);
    if (onRowAdded)
        onRowAdded();
    for (const auto &o : m_observers)
        o();
}

int SincErrorList::RecordCount() const {
    return cdsXML_Erros.Active() ? cdsXML_Erros.RecordCount() : 0;
}

