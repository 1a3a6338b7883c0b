#include "platform/sys/WholeFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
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

} // namespace

WholeFile::WholeFile(const QString &path) : m_final(path) {}

WholeFile::~WholeFile() {
    discard();
}

void WholeFile::keepStoppedAs(const QString &path) {
    m_keep = true;
    setFileName(path);
}

void WholeFile::create() {
    const QString target = targetOf(m_final);
    const QFileInfo existing(target);
    if (existing.exists() && !existing.isFile() && !existing.isDir()) {
        // A device or a pipe (the null device, a printer's queue) is written as it is: there is no
        // file to replace, and a temporary beside it would take the device's name.
        m_direct = true;
        m_keep = true;
        setFileName(target);
        if (!open(QIODevice::WriteOnly))
            fail(vesko::FileError::Operation::Create, errno);
        m_done = false;
        return;
    }
    if (m_keep) {
        if (!open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(vesko::FileError::Operation::Create, errno);
    } else {
        // A unique name beside the final one: two writers of one folder never share a temporary.
        for (int attempt = 0;; ++attempt) {
            setFileName(target + QLatin1Char('.') + randomSuffix());
            if (open(QIODevice::WriteOnly | QIODevice::NewOnly))
                break;
            const int e = systemErrorOf(*this, errno);
            if (e != EEXIST || attempt > 20) {
                setFileName(QString());
                throw vesko::FileError(vesko::FileError::Operation::Create, m_final, e);
            }
        }
    }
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
    if (!m_direct && ::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(targetOf(m_final)).constData()) !=
        0) {
        const int e = errno;
        fail(vesko::FileError::Operation::Write, e);
    }
    m_done = true;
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
    if (!m_keep && !name.isEmpty())
        QFile::remove(name);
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
