#include "platform/sys/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesko::files {

namespace {

// The file a symbolic link at the final name points at: replacing the link itself would cut the
// user's link to the file kept elsewhere.
QString targetOf(const QString &path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? path : target;
}

QString randomSuffix() {
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString s(6, QLatin1Char('0'));
    for (QChar &c : s)
        c = QLatin1Char(digits[QRandomGenerator::global()->bounded(36)]);
    return s;
}

const QLatin1String kMarcaTemporario(".~");

// A descriptor of its own on the file at `path` holding its exclusive lock, or -1 when another holds
// it (or the file cannot be opened). The lock goes with the descriptor's close.
int lockOf(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The name still names the file open on `fd` (no other writer removed it in between).
bool sameFile(int fd, const QString &path) {
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

int removeStaleTemporaries(const QString &finalName) {
    const QFileInfo info(targetOf(finalName));
    QDir dir = info.absoluteDir();
    static const QRegularExpression sufixo(QStringLiteral("^\\.~[a-z0-9]{6}$"));
    int removidos = 0;
    const QString prefixo = info.fileName() + kMarcaTemporario;
    for (const QFileInfo &f : dir.entryInfoList({info.fileName() + QStringLiteral(".~*")}, QDir::Files | QDir::Hidden)) {
        const QString nome = f.fileName();
        if (!nome.startsWith(prefixo) || !sufixo.match(nome.mid(info.fileName().size())).hasMatch() || f.isSymLink())
            continue;
        const int fd = lockOf(f.absoluteFilePath());
        if (fd < 0)
            continue; // a writer holds it
        if (sameFile(fd, f.absoluteFilePath()) && QFile::remove(f.absoluteFilePath()))
            ++removidos;
        ::close(fd);
    }
    return removidos;
}

WholeFile::WholeFile(const QString &path) : m_final(path) {}

WholeFile::~WholeFile() {
    discard();
}

void WholeFile::unlock() {
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

void WholeFile::keepStoppedAs(const QString &path) {
    m_keepAs = path;
}

void WholeFile::noteFinal() {
    struct stat st {};
    m_finalExisted = ::stat(QFile::encodeName(targetOf(m_final)).constData(), &st) == 0;
    m_finalDevice = m_finalExisted ? quint64(st.st_dev) : 0;
    m_finalInode = m_finalExisted ? quint64(st.st_ino) : 0;
}

// The path names the file this writer writes (its temporary, open on the lock's descriptor).
bool WholeFile::isOurs(const QString &path) const {
    return m_lock >= 0 && sameFile(m_lock, path);
}

// The kept name becomes a second name of the temporary at once, replacing in one step whatever held
// it (a stopped file of an earlier run): a killed program then leaves it as far as written.
void WholeFile::linkKept() {
    const QByteArray from = QFile::encodeName(fileName());
    for (int attempt = 0; attempt <= 20; ++attempt) {
        const QByteArray between = QFile::encodeName(m_keepAs + kMarcaTemporario + randomSuffix());
        if (::link(from.constData(), between.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            return; // no hard links here: the temporary takes the kept name if the writing stops
        }
        if (::rename(between.constData(), QFile::encodeName(m_keepAs).constData()) == 0) {
            m_keepLinked = true;
            return;
        }
        ::unlink(between.constData());
        return;
    }
}

// The finished temporary takes the final name; false, with nothing moved, when another writer put a
// file there since this one began.
bool WholeFile::place() {
    const QByteArray from = QFile::encodeName(fileName());
    const QByteArray to = QFile::encodeName(targetOf(m_final));
    struct stat now {};
    const bool exists = ::stat(to.constData(), &now) == 0;
    if (exists != m_finalExisted ||
        (exists && (quint64(now.st_dev) != m_finalDevice || quint64(now.st_ino) != m_finalInode)))
        return false;
    if (!m_finalExisted) {
        // Only while the name is still free: two writers that both found it free cannot both take it.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            return false;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            fail(vesko::FileError::Operation::Write, errno);
        // A file system without that rename (a network share): a second name made only if free.
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return true;
        }
        if (errno == EEXIST)
            return false;
        // Without hard links either, the check above is all there is.
    }
    if (::rename(from.constData(), to.constData()) != 0)
        fail(vesko::FileError::Operation::Write, errno);
    return true;
}

void WholeFile::create() {
    const QString target = targetOf(m_final);
    const QFileInfo existing(target);
    if (existing.exists() && !existing.isFile() && !existing.isDir()) {
        // A device or a pipe (the null device, a printer's queue) is written as it is: there is no
        // file to replace, and a temporary beside it would take the device's name.
        m_direct = true;
        m_keepAs.clear();
        setFileName(target);
        if (!open(QIODevice::WriteOnly))
            fail(vesko::FileError::Operation::Create, errno);
        m_done = false;
        return;
    }
    noteFinal();
    // What a killed run of this file left behind goes first.
    removeStaleTemporaries(m_final);
    // A unique name beside the final one: two writers of one folder never share a temporary.
    // Locked as soon as it exists; if another writer's clean-up took it in between (it was not
    // locked yet), a new one is made.
    for (int attempt = 0;; ++attempt) {
        setFileName(target + kMarcaTemporario + randomSuffix());
        if (open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_lock = lockOf(fileName());
            if (m_lock >= 0 && sameFile(m_lock, fileName()))
                break;
            unlock();
            close();
            if (attempt <= 20)
                continue;
            setFileName(QString());
            throw vesko::FileError(vesko::FileError::Operation::Create, m_final, EAGAIN);
        }
        const int e = systemErrorOf(*this, errno);
        if (e != EEXIST || attempt > 20) {
            setFileName(QString());
            throw vesko::FileError(vesko::FileError::Operation::Create, m_final, e);
        }
    }
    if (!m_keepAs.isEmpty())
        linkKept();
    m_done = false;
    // The file replaced keeps its permissions (a folder shared with the suite's other users).
    const QFileInfo before(target);
    if (before.exists() && before.isFile())
        setPermissions(before.permissions());
}

void WholeFile::writeAll(const QByteArray &bytes) {
    if (write(bytes) != bytes.size() || error() != QFileDevice::NoError)
        fail(vesko::FileError::Operation::Write, errno);
}

void WholeFile::finish() {
    if (!isOpen())
        fail(vesko::FileError::Operation::Write, 0);
    const bool flushed = flush();
    int e = errno;
    if (!flushed || error() != QFileDevice::NoError)
        fail(vesko::FileError::Operation::Write, e);
    if (!m_direct && ::fdatasync(handle()) != 0) {
        e = errno;
        fail(vesko::FileError::Operation::Write, e);
    }
    close();
    e = errno;
    if (error() != QFileDevice::NoError)
        fail(vesko::FileError::Operation::Close, e);
}

void WholeFile::replace() {
    if (m_done || isOpen())
        fail(vesko::FileError::Operation::Write, 0);
    if (!m_direct && !place()) {
        // The other station's file stays; this one, whole as it is, is no stopped file to keep.
        if (m_keepLinked && isOurs(m_keepAs))
            QFile::remove(m_keepAs);
        m_keepAs.clear();
        discard();
        throw vesko::FileWrittenElsewhere(m_final);
    }
    m_done = true;
    // The file is whole under its final name: the stopped file's name goes with it.
    if (m_keepLinked && isOurs(m_keepAs))
        QFile::remove(m_keepAs);
    unlock();
}

void WholeFile::commit() {
    finish();
    replace();
}

void WholeFile::discard() {
    if (m_done)
        return;
    m_done = true;
    const QString name = fileName();
    if (isOpen())
        close();
    if (!m_direct && !name.isEmpty()) {
        // A stopped file stays under its kept name (already a second name of the temporary, or the
        // temporary renamed to it); the temporary's own name goes.
        if (!m_keepAs.isEmpty() && !m_keepLinked)
            m_keepLinked = ::rename(QFile::encodeName(name).constData(), QFile::encodeName(m_keepAs).constData()) == 0;
        else
            QFile::remove(name);
    }
    unlock();
}

void WholeFile::fail(vesko::FileError::Operation operation, int fallback) {
    const int e = systemErrorOf(*this, fallback);
    discard();
    throw vesko::FileError(operation, m_final, e);
}

void raiseWriteFailure(QIODevice &device, int fallback) {
    if (auto *whole = qobject_cast<WholeFile *>(&device))
        whole->fail(vesko::FileError::Operation::Write, fallback);
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        raise(vesko::FileError::Operation::Write, *file, fallback);
    throw Error(QStringLiteral("Não foi possível gravar os dados: %1.").arg(reason(fallback)));
}

} // namespace vesko::files
