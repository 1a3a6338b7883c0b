/*
 * Gives tests real write failures: a tmpfs of fixed size that can be filled and emptied, and a
 * child process that is killed while it works. The fill file stays out of the folder listing, so a
 * test sees just the files its writer left. The disk must be mounted before it is filled, which
 * the caller checks through ok().
 */
#include "support/DiscoPequeno.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vesko::test {

namespace {

// Shared by enche, esvazia and arquivosDe: the last one drops this name from its list.
const char *kEnchimento = ".enchimento";

} // namespace

DiscoPequeno::DiscoPequeno(qint64 bytes) {
    if (!m_pasta.isValid())
        return;
    const QByteArray opcoes = "size=" + QByteArray::number(bytes) + ",mode=0777";
    m_montado = ::mount("tmpfs", QFile::encodeName(m_pasta.path()).constData(), "tmpfs", 0, opcoes.constData()) == 0;
}

DiscoPequeno::~DiscoPequeno() {
    // Detaching works even while a file on the disk is still open. It comes before the temporary
    // folder's own removal, as members are destroyed after this body.
    if (m_montado)
        ::umount2(QFile::encodeName(m_pasta.path()).constData(), MNT_DETACH);
}

void DiscoPequeno::enche() {
    const int fd = ::open(QFile::encodeName(filePath(QString::fromLatin1(kEnchimento))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    // Whole blocks go first for speed: 256 KiB takes at most 64 of them. The loop ends when a
    // write fails, and the single bytes then use what a block no longer fits in.
    static const QByteArray bloco(4096, 'x');
    while (::write(fd, bloco.constData(), size_t(bloco.size())) > 0) {
    }
    // The last page may still take a few bytes.
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
}

void DiscoPequeno::esvazia() {
    QFile::remove(filePath(QString::fromLatin1(kEnchimento)));
}

QStringList arquivosDe(const QString &pasta) {
    QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    nomes.removeAll(QString::fromLatin1(kEnchimento));
    return nomes;
}

QByteArray conteudo(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The pipe carries one byte from child to parent, sent when `pronto` is called. If the work ends
// without that call, the child exits, the pipe closes and the parent's read gets 0 bytes, so the
// answer is false. The parent must close its own writing end first, or that read would never end.
bool mataNoMeio(const std::function<void(const std::function<void()> &pronto)> &trabalho) {
    int canal[2];
    if (::pipe(canal) != 0)
        return false;
    const pid_t filho = ::fork();
    if (filho < 0)
        return false;
    if (filho == 0) {
        try {
            trabalho([&] {
                const char c = 'k';
                (void)!::write(canal[1], &c, 1);
                // Never returns to the work, so the child is still in the middle of it when the
                // signal comes.
                for (;;)
                    ::pause();
            });
        } catch (...) {
        }
        ::_exit(3); // the work ended before it was killed
    }
    ::close(canal[1]);
    char c = 0;
    const bool pronto = ::read(canal[0], &c, 1) == 1;
    ::close(canal[0]);
    if (pronto)
        ::kill(filho, SIGKILL);
    // The wait collects the child, and its status tells a death by SIGKILL from an ordinary exit.
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    return pronto && WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

void grava(const QString &arquivo, const QByteArray &bytes) {
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace vesko::test
