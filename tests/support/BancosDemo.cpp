/*
 * Copies the demo databases from a template folder that is built by running the demo builder. The
 * template's name carries a hash of the builder's path, size and time and of what db/ holds, so a
 * change in one of them asks cachedTemplate for another folder. The databases below the template's
 * dados/ then go to the same relative places below the caller's folder. A file that cannot be
 * read, or a builder that fails or overruns its time, ends in a thrown Error.
 */
#include "support/BancosDemo.h"

#include "support/Caminhos.h"
#include "support/ModelosDeTeste.h"

#include "platform/sys/Errors.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace vesko::test {

namespace {

// Changes whenever a file under db/ or the demo builder changes: its path, size and time stand for
// its build.
QString chaveDemo(const QString &programaDemo) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QFileInfo programa(programaDemo);
    hash.addData(programa.absoluteFilePath().toUtf8());
    hash.addData(QByteArray::number(programa.size()));
    hash.addData(QByteArray::number(programa.lastModified().toMSecsSinceEpoch()));
    const QDir db(sourceDir("/db"));
    QStringList arquivos;
    for (QDirIterator it(db.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        arquivos << db.relativeFilePath(it.next());
    // The hash depends on the order of its input, and a directory iterator promises none; without
    // the sort the same tree could give two keys.
    arquivos.sort();
    for (const QString &arquivo : arquivos) {
        QFile f(db.filePath(arquivo));
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Não foi possível ler %1").arg(f.fileName()));
        // The relative name goes in beside the content, so that renaming or moving a file changes
        // the key too.
        hash.addData(arquivo.toUtf8());
        hash.addData(QByteArray::number(f.size()));
        hash.addData(f.readAll());
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

void constroi(const QString &programaDemo, const QString &pasta) {
    // Also creates the build folder itself. Firebird keeps its lock files where FIREBIRD_LOCK
    // points, so the build has a lock folder apart from other Firebird processes; it must exist
    // before the builder starts.
    QDir().mkpath(pasta + QStringLiteral("/lock"));
    QProcess builder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), pasta + QStringLiteral("/lock"));
    builder.setProcessEnvironment(env);
    builder.start(programaDemo, {pasta, sourceDir("/db")});
    // Every year's database; on a busy two-core machine that takes minutes.
    if (!builder.waitForFinished(15 * 60 * 1000)) {
        builder.kill();
        // Waits for the killed process to end before the error leaves.
        builder.waitForFinished();
        throw Error(QStringLiteral("%1 não terminou a tempo").arg(programaDemo));
    }
    // An exit code has a meaning only after a normal exit, so a crash is tested for first.
    if (builder.exitStatus() != QProcess::NormalExit || builder.exitCode() != 0)
        throw Error(QStringLiteral("%1 falhou: %2").arg(programaDemo, QString::fromUtf8(builder.readAllStandardError())));
}

} // namespace

void copiaBancosDemo(const QString &programaDemo, const QString &demo) {
    const QString modelo = cachedTemplate(
        templatesDir() + QStringLiteral("/demo-%1.demo").arg(chaveDemo(programaDemo)),
        [&programaDemo](const QString &pasta) { constroi(programaDemo, pasta); });
    const QDir origem(modelo + QStringLiteral("/dados"));
    for (QDirIterator it(origem.path(), {QStringLiteral("*.FDB")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString arquivo = it.next();
        // The subfolder is kept: dados/x/A.FDB of the template becomes dados/x/A.FDB of the demo
        // folder.
        const QString destino = demo + QStringLiteral("/dados/") + origem.relativeFilePath(arquivo);
        QDir().mkpath(QFileInfo(destino).absolutePath());
        copyTemplate(arquivo, destino);
    }
}

} // namespace vesko::test
