#include "core/errors/TrataErros.h"

#include "platform/sys/FileErrors.h"

#include "platform/sys/Convert.h"
#include "platform/sys/Errors.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using vesko::IniFile;

namespace {

const QString kQuvaIni = QStringLiteral("QUVA.INI");
const QString kSecao = QStringLiteral("QUVA");
// This machine's separator for local paths: "/" (an installation on Windows writes "\").
const QString L = QStringLiteral("/");

std::function<void()> &exceptionHandlerInstaller() {
    static std::function<void()> installer;
    return installer;
}

bool isSet(const IniFile &ini, const char *key) {
    return ini.readString(kSecao, QString::fromLatin1(key), QStringLiteral("N")).trimmed() == u"S";
}

QString withSeparator(const QString &path, const QString &sep) {
    return path.endsWith(sep) ? path : path + sep;
}

// The path up to "QUVA_8". Windows ignores case, so a Windows server's path gets the name in capitals; a path
// seen by a case-sensitive system (this machine, a Linux server) keeps its own spelling, because there
// "quva_8" and "QUVA_8" are different folders.
QString installationRoot(const QString &path, bool caseSensitive) {
    static const QString name = QStringLiteral("QUVA_8");
    const qsizetype at = path.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return path;
    return path.left(at) + (caseSensitive ? path.mid(at, name.size()) : name);
}

bool endsInFdb(const QString &path) {
    qsizetype i = path.size() - 1;
    while (i >= 0 && path[i] != u'.' && path[i] != u'\\' && path[i] != u'/' && path[i] != u':')
        --i;
    return i >= 0 && path[i] == u'.' && path.mid(i).trimmed().compare(u".FDB", Qt::CaseInsensitive) == 0;
}

QString photosDatabase(const QString &base, const QString &sep) {
    return endsInFdb(base) ? base : base + QStringLiteral("FOTOS") + sep + QStringLiteral("QUVAFOTOS.FDB");
}

void createFolder(const QString &folder) {
    if (QDir(folder).exists())
        return;
    if (!QDir().mkpath(folder))
        throw vesko::Error(QStringLiteral("Não é possível criar o diretório: ") + folder);
}

QString created(const QString &folder) {
    createFolder(folder);
    return folder;
}

// Section [QUVA] as the resolver reads it, blanks standing for the documented fall-backs.
struct Quva {
    explicit Quva(const IniFile &ini) {
        auto read = [&](const char *key) {
            return ini.readString(kSecao, QString::fromLatin1(key), QString());
        };
        ano = read("Ano");
        servidor = read("Servidor");
        servidorFotos = read("ServidorFOTOS");
        servidorPronel = read("ServidorPRONEL");
        if (servidorPronel.isEmpty())
            servidorPronel = servidor;
        S = serverPathSeparator(
            ini.readString(kSecao, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")));
        baseDados = read("Caminho_Base_Dados");
        baseFotos = read("Caminho_Base_Fotos");
        baseDadosPronel = read("Caminho_Base_Dados_PRONEL");
        if (baseDadosPronel.isEmpty())
            baseDadosPronel = installationRoot(baseDados, S == u"/");
        dirServidor = read("Diretorio_Servidor");
        dirServidorPronel = read("Diretorio_Servidor_PRONEL");
        if (dirServidorPronel.isEmpty())
            dirServidorPronel = dirServidor;
        dirServidorFotos = read("Diretorio_Servidor_FOTOS");
        if (dirServidorFotos.isEmpty())
            dirServidorFotos = dirServidor;
    }

    QString year(int offset) const { return QString::number(vesko::convert::strToInt(ano) + offset); }

    QString ano, servidor, servidorFotos, servidorPronel, S, baseDados, baseFotos, baseDadosPronel;
    QString dirServidor, dirServidorPronel, dirServidorFotos;
};

// The number of years after a family code ("BA2" is 2), 1 when none is given.
int familyCount(const QString &code, qsizetype prefix) {
    return code.size() > prefix ? vesko::convert::strToInt(code.mid(prefix)) : 1;
}

// "B2A" .. "B5A", whatever follows: the number of years back, or 0.
int yearsBackCode(const QString &code) {
    if (code.size() >= 3 && code[0] == u'B' && code[2] == u'A' && code[1] >= u'2' && code[1] <= u'5')
        return code[1].unicode() - '0';
    return 0;
}

QString serverInstallation(const Quva &q, const QString &c) {
    const QString &S = q.S;
    const QString onServer = q.servidor + u':' + q.baseDados + QStringLiteral("ARQ");
    const QString dataFolder = q.dirServidor + QStringLiteral("ARQ") + q.ano + L;
    if (c == u"D")
        return dataFolder;
    if (c == u"DF")
        return q.dirServidorFotos + QStringLiteral("FOTOS") + L;
    if (c == u"B")
        return onServer + q.ano + S;
    if (c == u"BF")
        return q.servidorFotos + u':' + photosDatabase(q.baseFotos, S);
    if (c.startsWith(u"DA"))
        return q.dirServidor + QStringLiteral("ARQ") + q.year(-familyCount(c, 2)) + L;
    if (c.startsWith(u"DS"))
        return q.dirServidor + QStringLiteral("ARQ") + q.year(familyCount(c, 2)) + L;
    if (c.startsWith(u"BA"))
        return onServer + q.year(-familyCount(c, 2)) + S;
    if (c.startsWith(u"BP") || c.startsWith(u"BS"))
        return onServer + q.year(familyCount(c, 2)) + S;
    if (const int back = yearsBackCode(c))
        return onServer + q.year(-back) + S;
    if (c == u"TD") {
        const QString root = installationRoot(q.dirServidorPronel, true);
        return created(withSeparator(root, L) + QStringLiteral("PRONEL") + L);
    }
    if (c == u"TB")
        return q.servidorPronel + u':' + withSeparator(q.baseDadosPronel, S) + QStringLiteral("PRONEL") + S;
    if (c == u"BK")
        return q.baseDados + QStringLiteral("ARQ") + q.ano + S;
    if (c == u"BKF")
        return photosDatabase(q.baseFotos, S);
    if (c == u"BKA")
        return q.baseDados + QStringLiteral("ARQ") + q.year(-1) + S;
    if (c == u"BKT")
        return q.baseDados + QStringLiteral("ARQ") + q.ano + S + QStringLiteral("TEMP") + S;
    // The server-side twins (BKAB, TPB) name the same folder as the server sees it; it is created
    // through this machine's view of it. They keep the server's separator all along: a "\" mixed
    // in would name the folder right only on a Windows server.
    if (c == u"BKAD")
        return created(dataFolder + QStringLiteral("BCK") + L);
    if (c == u"BKAB") {
        createFolder(dataFolder + QStringLiteral("BCK") + L);
        return q.baseDados + QStringLiteral("ARQ") + q.ano + S + QStringLiteral("BCK") + S;
    }
    if (c == u"AP")
        return q.dirServidor;
    if (c == u"TPD")
        return created(dataFolder + QStringLiteral("TEMP") + L);
    if (c == u"TPB") {
        createFolder(dataFolder + QStringLiteral("TEMP") + L);
        return q.baseDados + QStringLiteral("ARQ") + q.ano + S + QStringLiteral("TEMP") + S;
    }
    if (c == u"DE")
        return created(dataFolder + QStringLiteral("EXPORTA") + L);
    if (c == u"DI")
        return created(dataFolder + QStringLiteral("IMPORTA") + L);
    if (c == u"RTM")
        return created(q.dirServidor + QStringLiteral("RTM") + L);
    if (c == u"EXE")
        return withSeparator(installationRoot(q.dirServidor, true), L);
    return {};
}

// Without a server every path is this machine's, whatever SO_Servidor says.
QString localInstallation(const Quva &q, const QString &c) {
    const QString arq = q.baseDados + QStringLiteral("ARQ");
    const QString yearFolder = arq + q.ano + L;
    if (c == u"B" || c == u"D" || c == u"BK")
        return yearFolder;
    if (c.startsWith(u"BA") || c.startsWith(u"DA"))
        return arq + q.year(-familyCount(c, 2)) + L;
    if (const int back = yearsBackCode(c))
        return arq + q.year(-back) + L;
    if (c == u"AP")
        return q.baseDados;
    if (c == u"BKAD" || c == u"BKAB")
        return created(yearFolder + QStringLiteral("BCK") + L);
    if (c == u"TPD" || c == u"TPB")
        return created(yearFolder + QStringLiteral("TEMP") + L);
    if (c == u"DE")
        return created(yearFolder + QStringLiteral("EXPORTA") + L);
    if (c == u"DI")
        return created(yearFolder + QStringLiteral("IMPORTA") + L);
    if (c == u"RTM")
        return created(q.baseDados + QStringLiteral("RTM") + L);
    const QString root = withSeparator(installationRoot(q.baseDados, true), L);
    if (c == u"EXE")
        return root;
    return root + QStringLiteral("PRONEL") + L;
}

} // namespace

QString serverPathSeparator(const QString &soServidor) {
    return soServidor.trimmed().compare(u"LINUX", Qt::CaseInsensitive) == 0 ? QStringLiteral("/")
                                                                            : QStringLiteral("\\");
}

void setGlobalExceptionHandlerInstaller(std::function<void()> installer) {
    exceptionHandlerInstaller() = std::move(installer);
}

QString RetornaCaminhoIni(const QString &fileName, bool force, bool installHandler) {
    namespace paths = vesko::paths;

    // 1. The suite's server program has no windows to report in.
    if (installHandler && exceptionHandlerInstaller()) {
        const QString name = QFileInfo(paths::executableFileName()).completeBaseName().toLower().trimmed();
        if (name != u"vyx_servidor")
            exceptionHandlerInstaller()();
    }

    // 2-3.
    const QString exeFolder = withSeparator(paths::executableFolder(), L);
    const IniFile local(exeFolder + kQuvaIni);
    if (!isSet(local, "TERMINAL_SERVICES"))
        return exeFolder;
    const bool perCity = isSet(local, "TERMINAL_SERVICES_INSTALL_RAVELUND_CIDADE_QUVA_EXES");

    // 4. APPDATA and the per-user folder are paths of this machine, so both take its "/".
    const QString appData = paths::appData();
    if (appData.trimmed().isEmpty())
        return exeFolder;
    QString perUser = appData + L + QStringLiteral("Ravelund") + L;
    const QString inHouse =
        local.readString(kSecao, QStringLiteral("DOMINIO_INTERNO"), QString()).trimmed().toUpper();
    const QString domain = paths::environmentVariable("USERDOMAIN").trimmed().toUpper();
    if (perCity || (!inHouse.isEmpty() && domain == inHouse)) {
        const QStringList parts = QString(exeFolder).replace(u' ', u'_').split(L);
        if (parts.size() > 2 && !parts[parts.size() - 3].trimmed().isEmpty())
            perUser += parts[parts.size() - 3] + L;
    }
    perUser += QStringLiteral("QUVA_8") + L;

    // 5. The copy never overwrites: with `force` and a copy present it fails, and step 6 still
    // answers the copy the user already has, so the settings kept in it stay in use.
    const QString target = perUser + fileName;
    if (force || !QFileInfo::exists(paths::resolveFileCase(target))) {
        QFile source(paths::resolveFileCase(exeFolder + fileName));
        if (QDir().mkpath(perUser) && !QFileInfo::exists(target) && source.open(QIODevice::ReadOnly)) {
            try {
                vesko::files::saveWhole(target, source.readAll());
            } catch (const vesko::FileError &) {
                // A copy that fails (a full disk) leaves none: step 6 then answers the program's folder.
            }
        }
    }

    // 6.
    return QFileInfo::exists(paths::resolveFileCase(target)) ? perUser : exeFolder;
}

QString ArquivoQuvaIni(bool installHandler) {
    return RetornaCaminhoIni(kQuvaIni, false, installHandler) + kQuvaIni;
}

QString RetornaCaminho(const QString &codigo) {
    const IniFile ini(ArquivoQuvaIni());
    const Quva q(ini);
    const QString code = codigo.toUpper();
    return q.servidor.isEmpty() ? localInstallation(q, code) : serverInstallation(q, code);
}
