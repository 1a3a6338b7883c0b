/*
 * Pins how location codes become folder paths, which copy of QUVA.INI supplies the settings, and
 * the side effects of asking: folders created, the INI copied to a user's folder, the exception
 * handler installed. The fixture points the executable folder into a temporary tree and controls
 * the environment variables. A test then writes an INI, calls RetornaCaminho or RetornaCaminhoIni
 * and compares the result with a literal path. The INI is read on each call, so a test may rewrite
 * it halfway and expect the next call to follow.
 */
#include "core/errors/TrataErros.h"
#include "platform/sys/Errors.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"
#include "support/EnvGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using vesko::test::EnvGuard;

// Creates the missing parent folders first. It returns void because ASSERT_TRUE needs that, and a
// failure there leaves just this helper, not the calling test. Latin-1 stores each accented letter
// as one byte.
void writeText(const QString &path, const QString &text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toLatin1());
}

// Gives empty bytes when the file cannot be opened, so a missing copy never equals an original
// that has content.
QByteArray readBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets an executable folder, an APPDATA and a user domain of its own.
class TrataErrosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        T = tmp.path();
        // The folder above EXE has a blank in its name on purpose: the per-city layout uses that
        // name and turns the blank into an underscore.
        exe = T + QStringLiteral("/inst/CIDADE X/EXE");
        QDir().mkpath(exe);
        vesko::paths::setExecutableFolderForTests(exe);
        vesko::paths::setExecutableFileNameForTests(QStringLiteral("vesko9.exe"));
    }
    // The overrides and the handler installer are global and would otherwise reach into later
    // tests. The environment guards are members and end with the fixture.
    void TearDown() override {
        vesko::paths::setExecutableFolderForTests({});
        vesko::paths::setExecutableFileNameForTests({});
        setGlobalExceptionHandlerInstaller({});
    }
    // Replaces the whole file, so settings from an earlier call in the same test do not linger.
    // The other name is for tests where the file's case on disk differs from the name asked for.
    void quvaIni(const QString &body, const QString &name = QStringLiteral("QUVA.INI")) {
        writeText(exe + u'/' + name, QStringLiteral("[QUVA]\r\n") + body);
    }

    QTemporaryDir tmp;
    QString T, exe;
    // std::nullopt means that the variable is absent, which is not the same as being set to an
    // empty text; the domain test below uses both.
    EnvGuard appData{"APPDATA", std::nullopt};
    EnvGuard xdg{"XDG_CONFIG_HOME", std::nullopt};
    EnvGuard domain{"USERDOMAIN", std::nullopt};
};

// One expected translation. The folder is given only for the first code in a list that creates it,
// since it stays on disk for the codes after it.
struct CodeCase {
    const char *code;
    QString expected;
    QString createdFolder; // empty: nothing is created
};

// The order of the cases matters. In the Linux list "rtm" creates RTM/ and names it, while the
// "RTM" that follows expects the same path and names no folder; swapping the two expectations
// would fail the check made before the call.
void checkCodes(const std::vector<CodeCase> &cases) {
    for (const auto &c : cases) {
        // Without this look beforehand, a folder left by an earlier case would pass as created by
        // this one.
        const bool before = !c.createdFolder.isEmpty() && QFileInfo(c.createdFolder).isDir();
        EXPECT_FALSE(before) << c.code << ": folder exists before the call";
        EXPECT_EQ(RetornaCaminho(QString::fromLatin1(c.code)), c.expected) << c.code;
        if (!c.createdFolder.isEmpty())
            EXPECT_TRUE(QFileInfo(c.createdFolder).isDir())
                << c.code << ": " << c.createdFolder.toStdString();
    }
}

// With a server configured, the B codes give the path as the server sees it, with the "srv:"
// prefix in front, and the D codes give the same place as reached through Diretorio_Servidor.
TEST_F(TrataErrosTest, ServerInstallationOnLinux) {
    const QString D = T + QStringLiteral("/rede/");
    quvaIni(QStringLiteral("Ano=2025\r\nServidor=srv\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/\r\n"
                           "ServidorFOTOS=srvf\r\nCaminho_Base_Fotos=/fotos/\r\nDiretorio_Servidor=%1\r\n")
                .arg(D));
    // A goes back and P or S goes forward from Ano=2025, by one year unless a digit follows: BA2
    // is 2023, BS3 is 2028. The digit may also stand before the A, so B5AQUALQUER is 2020 and the
    // text after the A is ignored, while B1A and B6A give an empty path. BK codes leave out the
    // server name. BKAB and TPB return the server's path but create the folder through
    // Diretorio_Servidor, which is why BKAD and TPD then find theirs in place.
    checkCodes({
        {"B", QStringLiteral("srv:/dados/ARQ2025/"), {}},
        {"BA2", QStringLiteral("srv:/dados/ARQ2023/"), {}},
        {"BA", QStringLiteral("srv:/dados/ARQ2024/"), {}},
        {"ba3", QStringLiteral("srv:/dados/ARQ2022/"), {}},
        {"BP", QStringLiteral("srv:/dados/ARQ2026/"), {}},
        {"BS3", QStringLiteral("srv:/dados/ARQ2028/"), {}},
        {"B2A", QStringLiteral("srv:/dados/ARQ2023/"), {}},
        {"B5AQUALQUER", QStringLiteral("srv:/dados/ARQ2020/"), {}},
        {"D", D + QStringLiteral("ARQ2025/"), {}},
        {"DA", D + QStringLiteral("ARQ2024/"), {}},
        {"DA3", D + QStringLiteral("ARQ2022/"), {}},
        {"DS", D + QStringLiteral("ARQ2026/"), {}},
        {"DS2", D + QStringLiteral("ARQ2027/"), {}},
        {"DF", D + QStringLiteral("FOTOS/"), {}},
        {"BF", QStringLiteral("srvf:/fotos/FOTOS/QUVAFOTOS.FDB"), {}},
        {"BK", QStringLiteral("/dados/ARQ2025/"), {}},
        {"BKF", QStringLiteral("/fotos/FOTOS/QUVAFOTOS.FDB"), {}},
        {"BKA", QStringLiteral("/dados/ARQ2024/"), {}},
        {"BKT", QStringLiteral("/dados/ARQ2025/TEMP/"), {}},
        {"TB", QStringLiteral("srv:/dados/PRONEL/"), {}},
        {"BKAB", QStringLiteral("/dados/ARQ2025/BCK/"), D + QStringLiteral("ARQ2025/BCK/")},
        {"BKAD", D + QStringLiteral("ARQ2025/BCK/"), {}},
        {"TPB", QStringLiteral("/dados/ARQ2025/TEMP/"), D + QStringLiteral("ARQ2025/TEMP/")},
        {"TPD", D + QStringLiteral("ARQ2025/TEMP/"), {}},
        {"DE", D + QStringLiteral("ARQ2025/EXPORTA/"), D + QStringLiteral("ARQ2025/EXPORTA/")},
        {"DI", D + QStringLiteral("ARQ2025/IMPORTA/"), D + QStringLiteral("ARQ2025/IMPORTA/")},
        {"rtm", D + QStringLiteral("RTM/"), D + QStringLiteral("RTM/")},
        {"RTM", D + QStringLiteral("RTM/"), {}},
        {"TD", D + QStringLiteral("PRONEL/"), D + QStringLiteral("PRONEL/")},
        {"AP", D, {}},
        {"EXE", D, {}},
        {"B6A", QString(), {}},
        {"B1A", QString(), {}},
        {"XYZ", QString(), {}},
        {"", QString(), {}},
    });
}

TEST_F(TrataErrosTest, ServerInstallationOnWindows) {
    const QString D = T + QStringLiteral("/rede/quva_8/Cidades/X/");
    const QString P = T + QStringLiteral("/pronel/QUVA_8/y/");
    // SO_Servidor is left out, which counts as Windows, so server paths get backslashes.
    // ServidorPRONEL is blank, so TB falls back on Servidor. Caminho_Base_Fotos names a .fdb file
    // with a blank behind it: the file is used as it is, without FOTOS\QUVAFOTOS.FDB, and the
    // blank is dropped.
    quvaIni(QStringLiteral(
                "Ano=2025\r\nServidor=srvwin\r\nCaminho_Base_Dados=C:\\quva_8\\Cidades\\X\\\r\n"
                "ServidorPRONEL=\r\nCaminho_Base_Fotos=D:\\Fotos\\BASE.fdb \r\n"
                "Diretorio_Servidor=%1\r\nDiretorio_Servidor_PRONEL=%2\r\nDiretorio_Servidor_FOTOS=%3\r\n")
                .arg(D, P, T + QStringLiteral("/fotos/")));
    // The root is the path up to and including the quva_8 folder, whatever its case; Cidades\X is
    // cut off before PRONEL is added. BF starts with a bare colon because no ServidorFOTOS is
    // configured.
    checkCodes({
        {"B", QStringLiteral("srvwin:C:\\quva_8\\Cidades\\X\\ARQ2025\\"), {}},
        {"BA2", QStringLiteral("srvwin:C:\\quva_8\\Cidades\\X\\ARQ2023\\"), {}},
        // This machine's paths keep "/" whatever the server is.
        {"D", D + QStringLiteral("ARQ2025/"), {}},
        {"DF", T + QStringLiteral("/fotos/FOTOS/"), {}},
        // A Windows server does not mind case: its root is written in capitals.
        {"TB", QStringLiteral("srvwin:C:\\QUVA_8\\PRONEL\\"), {}},
        {"BF", QStringLiteral(":D:\\Fotos\\BASE.fdb"), {}},
        {"BKF", QStringLiteral("D:\\Fotos\\BASE.fdb"), {}},
        {"BKT", QStringLiteral("C:\\quva_8\\Cidades\\X\\ARQ2025\\TEMP\\"), {}},
        {"BKAB", QStringLiteral("C:\\quva_8\\Cidades\\X\\ARQ2025\\BCK\\"),
         D + QStringLiteral("ARQ2025/BCK/")},
        {"TPB", QStringLiteral("C:\\quva_8\\Cidades\\X\\ARQ2025\\TEMP\\"),
         D + QStringLiteral("ARQ2025/TEMP/")},
        // Diretorio_Servidor_PRONEL has a root of its own; this machine's roots keep their spelling.
        {"TD", T + QStringLiteral("/pronel/QUVA_8/PRONEL/"), T + QStringLiteral("/pronel/QUVA_8/PRONEL/")},
        {"EXE", T + QStringLiteral("/rede/quva_8/"), {}},
    });

    // An explicit reference-tables folder on the server replaces the root.
    quvaIni(QStringLiteral("Ano=2025\r\nServidor=srvwin\r\nServidorPRONEL=pronelsrv\r\n"
                           "Caminho_Base_Dados_PRONEL=E:\\tabelas\r\nDiretorio_Servidor=%1\r\n")
                .arg(D));
    // The missing backslash after E:\tabelas is added, and this path keeps its spelling, unlike
    // the root derived from quva_8, which is put in capitals.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("TB")), QStringLiteral("pronelsrv:E:\\tabelas\\PRONEL\\"));
    // Diretorio_Servidor_PRONEL blank: Diretorio_Servidor's root.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("TD")), T + QStringLiteral("/rede/quva_8/PRONEL/"));
}

// Without a server the B, BK and D codes lead to the same folder, with neither prefix nor
// backslashes.
TEST_F(TrataErrosTest, LocalInstallationUsesThisMachinesPaths) {
    const QString C = T + QStringLiteral("/quva_8/Cidades/X/");
    const QString pronel = T + QStringLiteral("/quva_8/PRONEL/");
    // SO_Servidor says Windows, but without a server every path is this machine's.
    quvaIni(QStringLiteral("Ano=2025\r\nSO_Servidor=WINDOWS\r\nCaminho_Base_Dados=%1\r\n").arg(C));
    // A code that the local branch does not handle ends in the reference folder, not in an empty
    // path as with a server. That covers XYZ, but also DS2, BP and BKA, which mean another year on
    // a server installation; no year is calculated for them here.
    checkCodes({
        {"B", C + QStringLiteral("ARQ2025/"), {}},
        {"D", C + QStringLiteral("ARQ2025/"), {}},
        {"BK", C + QStringLiteral("ARQ2025/"), {}},
        {"BA", C + QStringLiteral("ARQ2024/"), {}},
        {"DA2", C + QStringLiteral("ARQ2023/"), {}},
        {"B3A", C + QStringLiteral("ARQ2022/"), {}},
        {"AP", C, {}},
        {"BKAD", C + QStringLiteral("ARQ2025/BCK/"), C + QStringLiteral("ARQ2025/BCK/")},
        {"BKAB", C + QStringLiteral("ARQ2025/BCK/"), {}},
        {"TPB", C + QStringLiteral("ARQ2025/TEMP/"), C + QStringLiteral("ARQ2025/TEMP/")},
        {"TPD", C + QStringLiteral("ARQ2025/TEMP/"), {}},
        {"DE", C + QStringLiteral("ARQ2025/EXPORTA/"), C + QStringLiteral("ARQ2025/EXPORTA/")},
        {"DI", C + QStringLiteral("ARQ2025/IMPORTA/"), C + QStringLiteral("ARQ2025/IMPORTA/")},
        {"Rtm", C + QStringLiteral("RTM/"), C + QStringLiteral("RTM/")},
        {"EXE", T + QStringLiteral("/quva_8/"), {}},
        {"TD", pronel, {}},
        {"TB", pronel, {}},
        {"DF", pronel, {}},
        {"BF", pronel, {}},
        {"DS2", pronel, {}},
        {"BP", pronel, {}},
        {"BS", pronel, {}},
        {"BKF", pronel, {}},
        {"BKA", pronel, {}},
        {"BKT", pronel, {}},
        {"XYZ", pronel, {}},
    });
    EXPECT_FALSE(QFileInfo::exists(pronel)); // the reference folder is never created here

    // A folder without QUVA_8 is its own root.
    quvaIni(QStringLiteral("Ano=2025\r\nCaminho_Base_Dados=%1/base\r\n").arg(T));
    // The configured folder has no slash at its end; the result has one all the same.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("EXE")), T + QStringLiteral("/base/"));
    EXPECT_EQ(RetornaCaminho(QStringLiteral("TD")), T + QStringLiteral("/base/PRONEL/"));
}

// Two numbers are converted, the year and the digit after the letter, and each one's failure
// quotes the text that was not a number.
TEST_F(TrataErrosTest, AYearThatIsNoNumberRaisesTheConversionError) {
    quvaIni(
        QStringLiteral("Ano=20x5\r\nServidor=srv\r\nCaminho_Base_Dados=/dados/\r\nDiretorio_Servidor=%1/\r\n")
            .arg(T));
    try {
        RetornaCaminho(QStringLiteral("BA"));
        FAIL() << "no error";
    } catch (const vesko::ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'20x5' não é um número inteiro válido"));
    }
    // Each of these codes has to calculate a year, so each one must convert Ano first.
    for (const char *code : {"DA", "DS2", "BP", "BS", "B3A", "BKA"})
        EXPECT_THROW(RetornaCaminho(QString::fromLatin1(code)), vesko::ConversionError) << code;
    // Codes that only join the year's text do not convert it.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("srv:/dados/ARQ20x5\\"));

    // The year is valid this time, so the error can only come from the suffix. It quotes 'X' for
    // the "x" passed in, because the code is put in capitals before it is taken apart.
    quvaIni(QStringLiteral("Ano=2025\r\nServidor=srv\r\nCaminho_Base_Dados=/dados/\r\n"));
    try {
        RetornaCaminho(QStringLiteral("BAx"));
        FAIL() << "no error";
    } catch (const vesko::ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'X' não é um número inteiro válido"));
    }

    // A missing year is an empty text, which is no number either.
    quvaIni(QStringLiteral("Caminho_Base_Dados=/dados/\r\n"));
    EXPECT_THROW(RetornaCaminho(QStringLiteral("DA")), vesko::ConversionError);
}

TEST_F(TrataErrosTest, AFolderThatCannotBeCreatedRaisesItsMessage) {
    // An ordinary file now occupies the name that the server folder would need, so no folder can
    // be created below it.
    writeText(T + QStringLiteral("/arquivo"), QStringLiteral("não é pasta"));
    quvaIni(QStringLiteral("Ano=2025\r\nServidor=srv\r\nDiretorio_Servidor=%1/arquivo/\r\n").arg(T));
    try {
        RetornaCaminho(QStringLiteral("RTM"));
        FAIL() << "no error";
    } catch (const vesko::ConversionError &) {
        // Caught ahead of the general error, so that a conversion failure cannot be taken for the
        // folder failure expected here.
        FAIL() << "wrong error";
    } catch (const vesko::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não é possível criar o diretório: %1/arquivo/RTM/").arg(T));
    }
    // TPB would return the server's path, but it must create the TEMP folder first and so fails as
    // well.
    EXPECT_THROW(RetornaCaminho(QStringLiteral("TPB")), vesko::Error);
    EXPECT_EQ(RetornaCaminho(QStringLiteral("D")), T + QStringLiteral("/arquivo/ARQ2025/")); // not created
}

// The file is on disk as quva.ini, the resolver asks for its own spelling and the test writes
// through a third.
TEST_F(TrataErrosTest, TheFileIsReadAfreshAndFoundWhateverItsCase) {
    quvaIni(QStringLiteral("Ano=2025\r\nCaminho_Base_Dados=/d/\r\n"), QStringLiteral("quva.ini"));
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("/d/ARQ2025/"));
    vesko::IniFile(exe + QStringLiteral("/Quva.Ini"))
        .writeString(QStringLiteral("QUVA"), QStringLiteral("Ano"), QStringLiteral("2026"));
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("/d/ARQ2026/"));
    // A single file shows that the write changed the existing one and did not put a second
    // spelling beside it.
    EXPECT_EQ(QDir(exe).entryList(QDir::Files), QStringList(QStringLiteral("quva.ini")));
}

TEST_F(TrataErrosTest, OutsideTerminalServicesTheFileIsTheExecutables) {
    const QString appdata = T + QStringLiteral("/appdata");
    appData.set(appdata.toLocal8Bit());
    // Only a capital S switches the per-user copy on; a missing key, N and a small s leave it off.
    // Blanks around the S are accepted, as the next test shows.
    for (const char *value : {"", "TERMINAL_SERVICES=N\r\n", "TERMINAL_SERVICES=s\r\n"}) {
        quvaIni(QString::fromLatin1(value));
        EXPECT_EQ(RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false), exe + u'/') << value;
    }
    // With the switch off, the user's folder must not even be created.
    EXPECT_FALSE(QFileInfo::exists(appdata));
}

TEST_F(TrataErrosTest, TerminalServicesCopiesTheFileToTheUsersFolder) {
    const QString appdata = T + QStringLiteral("/appdata");
    const QString perUser = appdata + QStringLiteral("/Ravelund/QUVA_8/");
    appData.set(appdata.toLocal8Bit());
    quvaIni(QStringLiteral("TERMINAL_SERVICES= S \r\nAno=2025\r\nCaminho_Base_Dados=/d/\r\n"));
    // Read before the call, so the copy can be compared byte for byte with what was there at the
    // start.
    const QByteArray original = readBytes(exe + QStringLiteral("/QUVA.INI"));

    EXPECT_EQ(RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false), perUser);
    EXPECT_EQ(readBytes(perUser + QStringLiteral("QUVA.INI")), original);

    // From now on the user's copy is the file: the path resolver reads it, and it is never replaced.
    vesko::IniFile(perUser + QStringLiteral("quva.ini"))
        .writeString(QStringLiteral("QUVA"), QStringLiteral("Ano"), QStringLiteral("2030"));
    // Taken after the year was changed to 2030. If a later call copied the file again, 2025 would
    // return and the comparison below would fail.
    const QByteArray own = readBytes(perUser + QStringLiteral("QUVA.INI"));
    EXPECT_EQ(RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false), perUser);
    EXPECT_EQ(RetornaCaminhoIni(QStringLiteral("QUVA.INI"), true), perUser);
    EXPECT_EQ(readBytes(perUser + QStringLiteral("QUVA.INI")), own);
    // The executable's own file still says 2025; 2030 can only come from the user's copy.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("/d/ARQ2030/"));
}

TEST_F(TrataErrosTest, TerminalServicesCopiesALowerCaseFileUnderTheNameAsked) {
    const QString appdata = T + QStringLiteral("/appdata");
    appData.set(appdata.toLocal8Bit());
    quvaIni(QStringLiteral("TERMINAL_SERVICES=S\r\nAno=2025\r\n"), QStringLiteral("quva.ini"));
    const QString folder = RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false);
    EXPECT_EQ(folder, appdata + QStringLiteral("/Ravelund/QUVA_8/"));
    // The default of 0 makes a missing or empty copy fail the comparison with 2025.
    EXPECT_EQ(vesko::IniFile(folder + QStringLiteral("quva.ini"))
                  .readInteger(QStringLiteral("QUVA"), QStringLiteral("Ano"), 0),
              2025);
}

// Three ways in which no copy can be made: a user folder that cannot be created, no user folder to
// go to, and no source file. In each the caller still gets a usable folder and no exception.
TEST_F(TrataErrosTest, AFailingCopyFallsBackToTheExecutablesFolder) {
    quvaIni(QStringLiteral("TERMINAL_SERVICES=S\r\n"));
    writeText(T + QStringLiteral("/arquivo"), QStringLiteral("x"));
    appData.set((T + QStringLiteral("/arquivo")).toLocal8Bit()); // the user's folder cannot be made
    EXPECT_EQ(RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false), exe + u'/');

    appData.set(QByteArray("   ")); // blank APPDATA: no user folder at all
    EXPECT_EQ(RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false), exe + u'/');

    appData.set((T + QStringLiteral("/appdata")).toLocal8Bit()); // nothing to copy
    // There is no OUTRO.INI beside the executable, and the answer is that folder nevertheless.
    EXPECT_EQ(RetornaCaminhoIni(QStringLiteral("OUTRO.INI"), false), exe + u'/');
}

// APPDATA is absent here, as the fixture leaves it. The subfolders below XDG_CONFIG_HOME are the
// same as those below APPDATA.
TEST_F(TrataErrosTest, WithoutAppDataTheUsersConfigurationFolderStandsIn) {
    xdg.set((T + QStringLiteral("/config")).toLocal8Bit());
    quvaIni(QStringLiteral("TERMINAL_SERVICES=S\r\n"));
    EXPECT_EQ(RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false),
              T + QStringLiteral("/config/Ravelund/QUVA_8/"));
}

TEST_F(TrataErrosTest, PerCityLayoutAndTheInHouseDomain) {
    const QString appdata = T + QStringLiteral("/appdata");
    appData.set(appdata.toLocal8Bit());
    // The city part is the name of the folder above EXE, "CIDADE X", with its blank replaced by an
    // underscore.
    const QString city = appdata + QStringLiteral("/Ravelund/CIDADE_X/QUVA_8/");
    const QString plain = appdata + QStringLiteral("/Ravelund/QUVA_8/");
    // The city folder is chosen either by its own key or by USERDOMAIN matching DOMINIO_INTERNO.
    // The comparison ignores case and outer blanks, so " ravelund " matches, while two empty
    // values do not count as a match.
    struct Case {
        const char *keys;
        std::optional<QByteArray> domain;
        QString expected;
    } cases[] = {
        {"TERMINAL_SERVICES_INSTALL_RAVELUND_CIDADE_QUVA_EXES=S\r\n", std::nullopt, city},
        {"DOMINIO_INTERNO=Ravelund\r\n", QByteArray(" ravelund "), city},
        {"DOMINIO_INTERNO=Ravelund\r\n", QByteArray("PREFEITURA"), plain},
        {"", QByteArray(""), plain}, // no configured domain never matches, not even a blank one
        {"DOMINIO_INTERNO=\r\n", QByteArray(""), plain},
    };
    for (const auto &c : cases) {
        // Removes the copy made by the case before, so that each case starts as a user's first
        // run.
        QDir(appdata).removeRecursively();
        domain.set(c.domain);
        quvaIni(QStringLiteral("TERMINAL_SERVICES=S\r\n") + QString::fromLatin1(c.keys));
        EXPECT_EQ(RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false), c.expected) << c.keys;
    }

    // An executable folder right below the root has no containing folder to name.
    vesko::paths::setExecutableFolderForTests(T + QStringLiteral("/EXE"));
    writeText(
        T + QStringLiteral("/EXE/QUVA.INI"),
        QStringLiteral(
            "[QUVA]\r\nTERMINAL_SERVICES=S\r\nTERMINAL_SERVICES_INSTALL_RAVELUND_CIDADE_QUVA_EXES=S\r\n"));
    // The temporary folder's name differs from run to run, so the expected path is worked out from
    // it, with the same replacement of blanks.
    const QString parent = QFileInfo(T).fileName();
    EXPECT_EQ(RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false), appdata + QStringLiteral("/Ravelund/") +
                                                                        QString(parent).replace(u' ', u'_') +
                                                                        QStringLiteral("/QUVA_8/"));
}

TEST_F(TrataErrosTest, TheExceptionHandlerIsInstalledOnEveryCallButForTheServerProgram) {
    int calls = 0;
    // The lambda refers to a local counter, so it must not be called once this test has returned;
    // TearDown takes it out by setting an empty installer.
    setGlobalExceptionHandlerInstaller([&] { ++calls; });
    quvaIni(QStringLiteral("Ano=2025\r\n"));
    RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false);
    RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false);
    EXPECT_EQ(calls, 2);
    // The last argument, which defaults to installing the handler, turns it off for a single call.
    RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false, false);
    EXPECT_EQ(calls, 2);
    // The server program is recognised with or without .exe, in either case and with blanks around
    // its name.
    for (const char *name : {"vyx_servidor", "VYX_Servidor.exe", " vyx_servidor .exe"}) {
        vesko::paths::setExecutableFileNameForTests(QString::fromLatin1(name));
        RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false);
    }
    EXPECT_EQ(calls, 2);
    // One more character makes it a different program, so the handler is installed again. The call
    // goes through RetornaCaminho and raises the count by exactly one, from 2 to 3.
    vesko::paths::setExecutableFileNameForTests(QStringLiteral("vyx_servidor2.exe"));
    RetornaCaminho(QStringLiteral("D"));
    EXPECT_EQ(calls, 3);
}

// Blanks and case do not matter for LINUX. An empty text gives the backslash, which is why an INI
// without SO_Servidor yields Windows-style server paths.
TEST(ServerPathSeparator, LinuxOrElseWindows) {
    EXPECT_EQ(serverPathSeparator(QStringLiteral("LINUX")), QStringLiteral("/"));
    EXPECT_EQ(serverPathSeparator(QStringLiteral(" linux ")), QStringLiteral("/"));
    EXPECT_EQ(serverPathSeparator(QStringLiteral("WINDOWS")), QStringLiteral("\\"));
    EXPECT_EQ(serverPathSeparator(QString()), QStringLiteral("\\"));
}

} // namespace
