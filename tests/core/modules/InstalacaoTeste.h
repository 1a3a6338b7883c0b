#pragma once

#include "core/errors/TrataErros.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace vesko::test {

// A local installation of the suite for one test: QUVA.INI beside a test executable folder, the data
// folder it names, and the databases put where the path resolver looks for them.
class InstalacaoTeste {
public:
    explicit InstalacaoTeste(int ano = 2025) {
        dados = tmp.filePath(QStringLiteral("dados/"));
        QDir().mkpath(dados);
        QDir().mkpath(tmp.filePath(QStringLiteral("bin")));
        paths::setExecutableFolderForTests(tmp.filePath(QStringLiteral("bin")));
        ini(QStringLiteral("QUVA"), QStringLiteral("Ano"), QString::number(ano));
        ini(QStringLiteral("QUVA"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
        ini(QStringLiteral("QUVA"), QStringLiteral("Caminho_Base_Dados"), dados);
    }
    ~InstalacaoTeste() { paths::setExecutableFolderForTests({}); }
    InstalacaoTeste(const InstalacaoTeste &) = delete;
    InstalacaoTeste &operator=(const InstalacaoTeste &) = delete;

    QString iniPath() const { return tmp.filePath(QStringLiteral("bin/QUVA.INI")); }
    void ini(const QString &section, const QString &key, const QString &value) {
        IniFile(iniPath()).writeString(section, key, value);
    }

    // Where the path resolver looks for the accounting database of a year (its folder made).
    QString caminhoContabil(int ano) const {
        const QString folder = dados + QStringLiteral("ARQ%1/").arg(ano);
        QDir().mkpath(folder);
        return folder + QStringLiteral("QUVA%1.FDB").arg(ano);
    }
    // The accounting database of a year, detached so that the program opens it as it would.
    std::unique_ptr<TestDatabase> contabil(int ano, const QString &seed) {
        return build(TestDatabase::Accounting, caminhoContabil(ano), seed);
    }
    // The PCASP reference database, in the reference-tables folder.
    std::unique_ptr<TestDatabase> pcasp(const QString &seed) {
        const QString folder = RetornaCaminho(QStringLiteral("TB"));
        QDir().mkpath(folder);
        return build(TestDatabase::Pcasp, folder + QStringLiteral("TCE_PCASP.FDB"), seed);
    }

    QTemporaryDir tmp;
    QString dados;

private:
    static std::unique_ptr<TestDatabase> build(TestDatabase::Schema schema, const QString &path,
                                               const QString &seed) {
        TestDatabase::Options o;
        o.schema = schema;
        o.path = path;
        o.seedSql = seed;
        auto db = std::make_unique<TestDatabase>(o);
        db->detach();
        return db;
    }
};

} // namespace vesko::test
