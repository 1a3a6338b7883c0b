/*
 * Builds a temporary installation on disk, then points the program's path overrides and the
 * refused-file observer at it. The destructor sets these to empty values, not to earlier ones, so
 * two installations must not overlap in time.
 */
#include "support/relacoes/InstalacaoSinc.h"

#include "support/relacoes/Relacoes.h"

#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"
#include "sinc/writer/SincWriterShell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vesko::test::relacoes {

InstalacaoSinc::InstalacaoSinc(const QString &modelo, const QString &familia)
    : m_tmp(pastaDeTrabalho() + u'/' + modelo) {
    if (!m_tmp.isValid())
        throw vesko::Error(QStringLiteral("Não foi possível criar a pasta da família %1").arg(familia));
    for (const QString &p : {exe(), saida(), recusados(), pasta(QStringLiteral("dados/ARQ2025"))})
        QDir().mkpath(p);
    QFile ini(exe() + QStringLiteral("/QUVA.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        throw vesko::Error(QStringLiteral("Não foi possível gravar o QUVA.INI da família %1").arg(familia));
    // The loop above already made "dados" as the parent of ARQ2025.
    ini.write("[QUVA]\r\nAno=2025\r\nCaminho_Base_Dados=" + m_tmp.filePath(QStringLiteral("dados/")).toUtf8() + "\r\n");
    ini.close();
    // Overrides come after the last throw, since a constructor that throws never reaches the
    // destructor that clears them.
    vesko::paths::setExecutableFolderForTests(exe());
    vesko::paths::setExecutableFileNameForTests(QStringLiteral("vesko"));
    const QString guardados = recusados();
    SincWriterShell::setRefusedFileObserver([guardados](const QString &caminho) {
        const QString destino = guardados + u'/' + QFileInfo(caminho).fileName();
        // QFile::copy does not overwrite: without this, a file refused twice would keep its first
        // bytes.
        QFile::remove(destino);
        QFile::copy(caminho, destino);
    });
}

InstalacaoSinc::~InstalacaoSinc() {
    SincWriterShell::setRefusedFileObserver({});
    vesko::paths::setExecutableFolderForTests({});
    vesko::paths::setExecutableFileNameForTests({});
}

QString InstalacaoSinc::pasta(const QString &nome) const {
    const QString p = m_tmp.filePath(nome);
    // mkpath also succeeds when the folder exists, so repeated calls are harmless.
    QDir().mkpath(p);
    return p;
}

} // namespace vesko::test::relacoes
