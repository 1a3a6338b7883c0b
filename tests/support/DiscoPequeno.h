#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace vesko::test {

// A small disk of its own (a memory file system mounted on a temporary folder) that a test fills to
// the last byte: the real way a write meets "no space left on device", for every writer alike. Needs
// the right to mount (the test machine's root); without it ok() is false and the test is skipped.
class DiscoPequeno {
public:
    explicit DiscoPequeno(qint64 bytes = 256 * 1024);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno &) = delete;
    DiscoPequeno &operator=(const DiscoPequeno &) = delete;

    bool ok() const { return m_montado; }
    QString path() const { return m_pasta.path(); }
    QString filePath(const QString &name) const { return m_pasta.filePath(name); }
    // Takes every free byte with a file of its own, so that the next write fails.
    void enche();
    // Gives the space back.
    void esvazia();

private:
    QTemporaryDir m_pasta;
    bool m_montado = false;
};

// The files of a folder, by name (a write that failed must leave no temporary behind).
QStringList arquivosDe(const QString &pasta);
QByteArray conteudo(const QString &arquivo);
// Runs `trabalho` in a child process and kills it (SIGKILL) once it calls the `pronto` it is handed:
// the program killed in the middle of a write. Answers whether the child died of the signal.
bool mataNoMeio(const std::function<void(const std::function<void()> &pronto)> &trabalho);
void grava(const QString &arquivo, const QByteArray &bytes);

} // namespace vesko::test

#define VESKO_EXIGE_DISCO(disco)                                                                            \
    if (!(disco).ok())                                                                                      \
    GTEST_SKIP() << "a small disk cannot be mounted here (needs root)"
