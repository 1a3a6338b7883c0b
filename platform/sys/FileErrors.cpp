#include "platform/sys/FileErrors.h"

#include "platform/sys/WholeFile.h"

#include <QFileDevice>

#include <cerrno>

namespace vesko {

FileError::FileError(Operation operation, const QString &path, int systemError)
    : Error(files::message(operation, path, systemError)), m_operation(operation), m_path(path),
      m_systemError(systemError) {}

FileError::FileError(Operation operation, const QString &path, const QString &message)
    : Error(message), m_operation(operation), m_path(path), m_systemError(0) {}

FileWrittenElsewhere::FileWrittenElsewhere(const QString &path)
    : FileError(Operation::Write, path,
                QStringLiteral("O arquivo \"%1\" foi gravado por outra estação enquanto esta o gerava: ficou o "
                               "arquivo da outra estação, inteiro, e o desta foi descartado. Para ter o desta "
                               "estação, gere-o de novo quando a outra terminar.")
                    .arg(path)) {}

namespace files {

namespace {

// The errors a file being created or written can meet, most telling first.
constexpr int kKnown[] = {ENOSPC, EDQUOT, EFBIG,  EACCES, EPERM,        EROFS,  ENOENT, ENOTDIR,
                          EISDIR, EIO,    EBUSY,  ETXTBSY, ENAMETOOLONG, EMFILE, ENFILE, EEXIST, EAGAIN};

} // namespace

QString reason(int systemError) {
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("não há espaço livre no disco");
    case EFBIG:
        return QStringLiteral("o arquivo passou do tamanho máximo permitido pelo sistema");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão de gravação no arquivo ou na pasta");
    case EROFS:
        return QStringLiteral("o disco ou a pasta só permite leitura");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe");
    case EISDIR:
        return QStringLiteral("já existe uma pasta com esse nome");
    case EIO:
        return QStringLiteral("falha de leitura ou gravação no disco");
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return QStringLiteral("o arquivo está em uso por outro programa");
    case ENAMETOOLONG:
        return QStringLiteral("o nome do arquivo é longo demais");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("há arquivos abertos demais no sistema");
    case EEXIST:
        return QStringLiteral("o arquivo já existe");
    case 0:
        return QStringLiteral("o sistema não informou o motivo");
    default:
        return QStringLiteral("erro número %1 do sistema").arg(systemError);
    }
}

QString message(FileError::Operation operation, const QString &path, int systemError) {
    const char16_t *verb = u"gravar";
    switch (operation) {
    case FileError::Operation::Create:
        verb = u"criar";
        break;
    case FileError::Operation::Write:
        verb = u"gravar";
        break;
    case FileError::Operation::Close:
        verb = u"fechar";
        break;
    case FileError::Operation::Remove:
        verb = u"excluir";
        break;
    }
    return QStringLiteral("Não foi possível %1 o arquivo \"%2\": %3.")
        .arg(QString::fromUtf16(verb), path, reason(systemError));
}

int systemErrorInText(const QString &text) {
    for (int e : kKnown)
        if (text.contains(qt_error_string(e)))
            return e;
    return 0;
}

int systemErrorOf(const QFileDevice &file, int fallback) {
    const int e = systemErrorInText(file.errorString());
    return e ? e : fallback;
}

void raise(FileError::Operation operation, const QFileDevice &file, int fallback, const QString &path) {
    QString name = path;
    if (name.isEmpty()) {
        const auto *whole = qobject_cast<const WholeFile *>(&file);
        name = whole ? whole->finalName() : file.fileName();
    }
    throw FileError(operation, name, systemErrorOf(file, fallback));
}

void saveWhole(const QString &path, const QByteArray &bytes) {
    WholeFile file(path);
    file.create();
    file.writeAll(bytes);
    file.commit();
}

void saveWith(const QString &path, const std::function<void(QIODevice &)> &write) {
    WholeFile file(path);
    file.create();
    write(file);
    file.commit();
}

} // namespace files
} // namespace vesko
