#include "platform/sys/FileErrors.h"

#include "platform/data/TClientDataSet.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using vesko::FileError;

namespace {

// Runs `f` in a child process (a file-size limit or another user must not touch this process and
// its embedded databases) and answers the text the child wrote back.
QString noFilho(const std::function<QString()> &f) {
    int canal[2];
    if (::pipe(canal) != 0)
        return QStringLiteral("<sem pipe>");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(canal[0]);
        QString texto;
        try {
            texto = f();
        } catch (const vesko::Error &e) {
            texto = e.message();
        }
        const QByteArray bytes = texto.toUtf8();
        [[maybe_unused]] const ssize_t n = ::write(canal[1], bytes.constData(), size_t(bytes.size()));
        ::_exit(0);
    }
    ::close(canal[1]);
    QByteArray lido;
    char buf[512];
    for (ssize_t n; (n = ::read(canal[0], buf, sizeof buf)) > 0;)
        lido.append(buf, int(n));
    ::close(canal[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return QString::fromUtf8(lido);
}

// Writes 64 KiB in 4 KiB pieces the way a layout file is written, raising FileError on a failure.
QString gravaArquivo(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        vesko::files::raise(FileError::Operation::Create, f, errno, caminho);
    const QByteArray bloco(4096, 'x');
    for (int i = 0; i < 16; ++i)
        if (f.write(bloco) != bloco.size() || !f.flush())
            vesko::files::raise(FileError::Operation::Write, f, errno, caminho);
    return QStringLiteral("gravado");
}

} // namespace

TEST(FileErrors, EachSystemReasonIsOnePortugueseSentenceNamingTheFile) {
    const struct {
        FileError::Operation op;
        int erro;
        const char *texto;
    } casos[] = {
        {FileError::Operation::Write, ENOSPC, "Não foi possível gravar o arquivo \"/s/a.xml\": não há espaço livre no disco."},
        {FileError::Operation::Create, EACCES,
         "Não foi possível criar o arquivo \"/s/a.xml\": sem permissão de gravação no arquivo ou na pasta."},
        {FileError::Operation::Create, ENOENT, "Não foi possível criar o arquivo \"/s/a.xml\": a pasta não existe."},
        {FileError::Operation::Create, EROFS,
         "Não foi possível criar o arquivo \"/s/a.xml\": o disco ou a pasta só permite leitura."},
        {FileError::Operation::Write, EFBIG,
         "Não foi possível gravar o arquivo \"/s/a.xml\": o arquivo passou do tamanho máximo permitido pelo sistema."},
        {FileError::Operation::Close, EIO,
         "Não foi possível fechar o arquivo \"/s/a.xml\": falha de leitura ou gravação no disco."},
        {FileError::Operation::Remove, EISDIR,
         "Não foi possível excluir o arquivo \"/s/a.xml\": já existe uma pasta com esse nome."},
        {FileError::Operation::Write, 0, "Não foi possível gravar o arquivo \"/s/a.xml\": o sistema não informou o motivo."},
        {FileError::Operation::Write, 9999, "Não foi possível gravar o arquivo \"/s/a.xml\": erro número 9999 do sistema."},
    };
    for (const auto &c : casos) {
        const FileError e(c.op, QStringLiteral("/s/a.xml"), c.erro);
        EXPECT_EQ(e.message(), QString::fromUtf8(c.texto));
        EXPECT_EQ(e.systemError(), c.erro);
    }
}

TEST(FileErrors, ADiskThatFillsUpSaysSo) {
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    // /dev/full answers every write with "no space left", as a full disk does.
    try {
        gravaArquivo(QStringLiteral("/dev/full"));
        FAIL() << "no error";
    } catch (const FileError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não foi possível gravar o arquivo \"/dev/full\": não há espaço livre no disco."));
    }
}

TEST(FileErrors, AFileSizeLimitAndAReadOnlyFolder) {
    QTemporaryDir dir;
    const QString grande = dir.filePath(QStringLiteral("grande.xml"));
    const QString limite = noFilho([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &r);
        return gravaArquivo(grande);
    });
    EXPECT_EQ(limite, QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo passou do tamanho máximo "
                                     "permitido pelo sistema.")
                          .arg(grande));

    const QString pasta = dir.filePath(QStringLiteral("somente_leitura"));
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString arquivo = pasta + QStringLiteral("/a.xml");
    const QString semPermissao = noFilho([&] {
        // The administrator writes anywhere: the child gives the privilege up first.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return QStringLiteral("<sem setuid>");
        return gravaArquivo(arquivo);
    });
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(semPermissao, QStringLiteral("Não foi possível criar o arquivo \"%1\": sem permissão de gravação no "
                                           "arquivo ou na pasta.")
                                .arg(arquivo));

    try {
        vesko::files::saveWhole(dir.filePath(QStringLiteral("nao/existe/a.csv")), "x");
        FAIL() << "no error";
    } catch (const FileError &e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("a.csv\": a pasta não existe."))) << e.message().toStdString();
    }
}

TEST(FileErrors, TheErrorListAndThePdfSayWhichFileAndWhy) {
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("sumiu/LOG_ERROS.XML"));
    vesko::data::TClientDataSet lista(QStringLiteral("cdsXML_Erros"));
    lista.FieldDefs().Add(QStringLiteral("SEQ"), vesko::data::FieldType::Integer);
    lista.CreateDataSet();
    try {
        lista.SaveToFile(xml);
        FAIL() << "no error";
    } catch (const vesko::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo \"%1\" não pôde ser gravado: a pasta não existe.").arg(xml));
    }

    const QString pdf = dir.filePath(QStringLiteral("sumiu/relatorio.pdf"));
    vesko::report::ReportDocument doc;
    doc.appendPage(vesko::report::Page{QSizeF(210, 297), {}});
    try {
        vesko::report::writePdfFile(doc, pdf, {});
        FAIL() << "no error";
    } catch (const vesko::report::ReportError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível criar o arquivo \"%1\": a pasta não existe.").arg(pdf));
    }
}
