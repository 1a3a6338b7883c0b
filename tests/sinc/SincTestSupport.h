/*
 * Gives the tests of the SINC file writer their common ground: file helpers, a way to double the
 * registers in a test database, a fixture with a folder tree of its own, and a layout that feeds
 * the writer from memory. The fixture points the program's path lookup at its temporary folder and
 * undoes that when the test ends. The layout serves as its own selection, so the writer asks it
 * both for the rows and for the writing of each record.
 */
#pragma once

#include "support/Caminhos.h"
#include "platform/sys/Paths.h"
#include "sinc/writer/SincLayout.h"
#include "sinc/writer/SincSelection.h"
#include "sinc/writer/SincWriterShell.h"
#include "support/TestDatabase.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace sinctest {

// An unreadable file and an empty one both give an empty result.
inline QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. A failure leaves only this function, and the caller
// goes on unless it checks for it.
inline void writeAll(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// A missing file is reported without stopping the test, and the empty result then takes part in
// the caller's comparison.
inline QByteArray golden(const char *name) {
    const QString path = vesko::test::testsDir("/sinc/golden/") + QString::fromLatin1(name);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing expected file " << path.toStdString();
    return f.readAll();
}

// Every row of the registers the files read by code (fichas by number, creditors by CODIF, organs by
// power and organ) stored a second time under another key, as a merge of two databases leaves them.
inline void duplicaCadastros(vesko::test::TestDatabase &db) {
    const std::pair<const char *, const char *> cadastros[] = {
        {"DESDIS", "PK_DESDIS"}, {"DESFOR", "PK_DESFOR"}, {"TABORGAO", "PK_TABORGAO"}, {"TABCATEC", "PK_TABCATEC"},
        {"DESCON", "PK_DESCON"}, {"DESCON_DETALHE", "PK_DESCON_DETALHE"}, {"CADCLI", "PK_CADCLI"}};
    QString script;
    for (const auto &[tabela, chave] : cadastros) {
        QStringList colunas;
        {
            // The inner block ends this read-only transaction before the script is run. The column
            // names come from the system tables, so a column added to a register is copied without
            // a change here.
            vesko::db::Transaction tr(db.attachment(), vesko::db::Transaction::Mode::ReadOnly);
            vesko::db::Statement st(tr, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE"
                                                       " RDB$RELATION_NAME = '%1' ORDER BY RDB$FIELD_POSITION")
                                            .arg(QLatin1String(tabela)));
            st.execute();
            while (st.fetch())
                colunas << st.value(0).toString();
        }
        QStringList valores = colunas;
        // Only the key differs in the copy: key 1 becomes 1000001, in the same position as in the
        // column list. A second call on the same database would produce 1000001 again.
        valores.replace(colunas.indexOf(QLatin1String(chave)), QStringLiteral("%1 + 1000000").arg(QLatin1String(chave)));
        script += QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1;\n")
                      .arg(QLatin1String(tabela), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    }
    db.run(script);
    db.detach();
}

// An installation of its own: the executable's folder with a QUVA.INI whose data folder (location
// "D") is <tmp>/dados/ARQ2025/, and an output folder.
class Installation : public ::testing::Test {
protected:
    // The folders come first, since opening a file for writing does not create them. A derived
    // fixture that overrides SetUp() must call this one.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        exeDir = tmp.filePath(QStringLiteral("exe"));
        dataDir = tmp.filePath(QStringLiteral("dados/ARQ2025"));
        outDir = tmp.filePath(QStringLiteral("saida"));
        QDir().mkpath(exeDir);
        QDir().mkpath(dataDir);
        QDir().mkpath(outDir);
        writeAll(exeDir + QStringLiteral("/QUVA.INI"), "[QUVA]\r\nAno=2025\r\nCaminho_Base_Dados=" +
                                                           tmp.filePath(QStringLiteral("dados/")).toUtf8() +
                                                           "\r\n");
        vesko::paths::setExecutableFolderForTests(exeDir);
        vesko::paths::setExecutableFileNameForTests(QStringLiteral("vesko"));
    }
    void TearDown() override {
        // The two overrides live outside the fixture. Left in place, they would point the next
        // test at a folder that is removed along with tmp.
        vesko::paths::setExecutableFolderForTests({});
        vesko::paths::setExecutableFileNameForTests({});
    }
    QString veskoParam() const { return dataDir + QStringLiteral("/VESKOPARAM.INI"); }
    QString mirvoParam() const { return dataDir + QStringLiteral("/MIRVOPARAM.INI"); }

    QTemporaryDir tmp;
    QString exeDir, dataDir, outDir;
};

// A layout over rows held in memory: each row is the values of the elements "nome", "valor" and
// "vazio". Hooks let a test reject a row, fail on a row or leave a row out.
class MemoryLayout final : public SincLayout, public SincSelection {
public:
    // A row may hold fewer than three values; the missing ones are written as empty text.
    std::vector<QStringList> rows;
    QString file = QStringLiteral("empresa.xml");
    QString status = QStringLiteral("1. EMPRESAS");
    bool planning = false;
    std::function<void(SincWriterShell &, int row)> check; // runs before each record
    int emptyCalls = 0;
    int selections = 0;

    QString NomeArquivo() const override { return file; }
    QString TextoStatus() const override { return status; }
    QString Raiz() const override { return QStringLiteral("empresas"); }
    bool Planejamento() const override { return planning; }
    // Going back to row 0 lets one layout be run several times, while the counters and the skipped
    // rows carry over.
    SincSelection &Seleciona(SincWriterShell &) override {
        ++selections;
        m_at = 0;
        return *this;
    }
    void SelecaoVazia(SincWriterShell &) override { ++emptyCalls; }
    void GravaRegistro(SincWriterShell &s) override {
        // The hook runs before the skip test, so it also sees the rows that are left out.
        if (check)
            check(s, m_at);
        // Nothing has been opened yet, so a skipped row leaves no empty record behind.
        if (m_skip.count(m_at))
            return;
        const QStringList &r = rows.at(size_t(m_at));
        s.AbreRegistro(u"empresa");
        s.Elemento(u"nome", r.value(0));
        s.Elemento(u"valor", r.value(1));
        s.Elemento(u"vazio", r.value(2));
        s.FechaRegistro(u"empresa");
    }
    // The row is counted from 0.
    void skip(int row) { m_skip.insert(row); }

    // Skipped rows are counted too: three rows with skip(1) give 3 here but two records in the
    // file.
    int recordCount() const override { return int(rows.size()); }
    bool atEnd() const override { return m_at >= int(rows.size()); }
    void next() override { ++m_at; }

private:
    int m_at = 0;
    std::set<int> m_skip;
};

} // namespace sinctest
