#include "platform/sys/IniFile.h"
#include "platform/sys/Errors.h"
#include "platform/sys/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vesko::IniFile;

namespace {

QByteArray w1252(const char *utf8) {
    return vesko::text::toWin1252(QString::fromUtf8(utf8));
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A QUVA.INI as the suite's installer leaves it: Windows-1252, CR LF, comments, odd spacing, a second
// section of the same name further down and an empty section.
QByteArray sampleFile() {
    return w1252("; configuração do QUVA\r\n"
                 "[QUVA]\r\n"
                 "Ano = 2025\r\n"
                 "Servidor=srv   \r\n"
                 "  SO_Servidor =LINUX\r\n"
                 "Vazio=\r\n"
                 "Aspas=\"  com aspas  \"\r\n"
                 "Simples='x'\r\n"
                 "Meia=\"sem fim\r\n"
                 "SemIgual\r\n"
                 "Hex=0x1F\r\n"
                 "Dolar=$10\r\n"
                 "Neg=-12\r\n"
                 "Grande=2147483648\r\n"
                 "Texto=True\r\n"
                 "Real=1,5\r\n"
                 "RealPonto=1.5\r\n"
                 "Dup=primeiro\r\n"
                 "Dup=segundo\r\n"
                 "\r\n"
                 "[Ação]\r\n"
                 "Descrição=Olá São Luís\r\n"
                 "\r\n"
                 "[quva]\r\n"
                 "Ano=1999\r\n"
                 "Outra=só aqui\r\n"
                 "[Vazia]\r\n"
                 "; só comentário\r\n");
}

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("QUVA.INI"));
        writeBytes(path, sampleFile());
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(IniFileTest, ReadsStringsAsTheProfileApiDid) {
    struct Case {
        const char *section, *key, *def, *expected;
    } cases[] = {
        {"QUVA", "Ano", "d", "2025"},
        {"quva", "ANO", "d", "2025"},            // the first section of a name wins, not [quva]
        {" QUVA ", " ano ", "d", "2025"},        // names are trimmed
        {"QUVA", "servidor", "d", "srv"},        // value trimmed
        {"QUVA", "so_servidor", "d", "LINUX"},   // key with blanks in front
        {"QUVA", "Vazio", "d", ""},              // present and empty is not missing
        {"QUVA", "Falta", "padrão  ", "padrão"}, // default loses its trailing blanks
        {"QUVA", "Aspas", "d", "  com aspas  "},
        {"QUVA", "Simples", "d", "x"},
        {"QUVA", "Meia", "d", "\"sem fim"},
        {"QUVA", "SemIgual", "d", "d"},
        {"QUVA", "Dup", "d", "primeiro"},
        {"QUVA", "Outra", "d", "d"}, // only in the second [quva], which lookups never reach
        {"AÇÃO", "DESCRIÇÃO", "d", "Olá São Luís"},
        {"ação", "descrição", "d", "Olá São Luís"},
        {"Nada", "Ano", "d", "d"},
        {"Vazia", "; só comentário", "d", "d"},
    };
    const IniFile ini(path);
    for (const auto &c : cases) {
        EXPECT_EQ(
            ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.def)),
            QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    }
}

TEST_F(IniFileTest, ReadsNumbersAndFlagsAsTheSuiteWritesThem) {
    const IniFile ini(path);
    const auto q = QStringLiteral("QUVA");
    struct IntCase {
        const char *key;
        int expected;
    } ints[] = {{"Ano", 2025}, {"Hex", 31},  {"Dolar", 16}, {"Neg", -12},  {"Grande", -7},
                {"Texto", -7}, {"Real", -7}, {"Vazio", -7}, {"Falta", -7}, {"Aspas", -7}};
    for (const auto &c : ints)
        EXPECT_EQ(ini.readInteger(q, QString::fromLatin1(c.key), -7), c.expected) << c.key;

    EXPECT_TRUE(ini.readBool(q, QStringLiteral("Neg"), false));
    EXPECT_TRUE(ini.readBool(q, QStringLiteral("Texto"), true)); // "True" is no integer: the default
    EXPECT_FALSE(ini.readBool(q, QStringLiteral("Texto"), false));
    EXPECT_FALSE(ini.readBool(q, QStringLiteral("Vazio"), false));

    EXPECT_DOUBLE_EQ(ini.readFloat(q, QStringLiteral("Real"), -1), 1.5);
    EXPECT_DOUBLE_EQ(ini.readFloat(q, QStringLiteral("RealPonto"), -1), -1); // the locale writes a comma
    EXPECT_DOUBLE_EQ(ini.readFloat(q, QStringLiteral("Ano"), -1), 2025);
    EXPECT_DOUBLE_EQ(ini.readFloat(q, QStringLiteral("Vazio"), -1), -1);
}

TEST_F(IniFileTest, SectionsAndKeysAsTheyExist) {
    const IniFile ini(path);
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("quva")));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("AÇÃO")));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Vazia"))); // a section without keys does not count
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Nada")));

    EXPECT_TRUE(ini.valueExists(QStringLiteral("QUVA"), QStringLiteral("VAZIO")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("QUVA"), QStringLiteral("SemIgual")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("QUVA"), QStringLiteral("Outra")));

    EXPECT_EQ(ini.readSections(), QStringList({QStringLiteral("QUVA"), QStringLiteral("Ação"),
                                               QStringLiteral("quva"), QStringLiteral("Vazia")}));
    const QStringList keys = ini.readSection(QStringLiteral("QUVA"));
    EXPECT_EQ(keys.size(), 16);
    EXPECT_EQ(keys.first(), QStringLiteral("Ano"));
    EXPECT_EQ(keys.at(1), QStringLiteral("Servidor"));
    EXPECT_EQ(keys.count(QStringLiteral("Dup")), 2);
    EXPECT_EQ(ini.readSectionValues(QStringLiteral("ação")),
              QStringList(QStringLiteral("Descrição=Olá São Luís")));
    const QStringList values = ini.readSectionValues(QStringLiteral("QUVA"));
    EXPECT_EQ(values.filter(QStringLiteral("Dup=")),
              QStringList({QStringLiteral("Dup=primeiro"), QStringLiteral("Dup=primeiro")}));
    EXPECT_TRUE(values.contains(QStringLiteral("Aspas=  com aspas  ")));
}

TEST(IniFileMissing, AMissingFileGivesDefaultsAndIsCreatedByAWrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VESKOPARAM.INI"));
    IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("GALDE"), QStringLiteral("CAMINHO"), QString()), QString());
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("GALDE")));
    EXPECT_TRUE(ini.readSection(QStringLiteral("GALDE")).isEmpty());

    ini.writeString(QStringLiteral("GALDE"), QStringLiteral("CAMINHO"), QStringLiteral("/saída"));
    ini.writeString(QStringLiteral("GALDE"), QStringLiteral("UNIDADE"), QString());
    ini.writeBool(QStringLiteral("GALDE"), QStringLiteral("DADOS"), true);
    ini.writeInteger(QStringLiteral("VESKO"), QStringLiteral("PNLERRO"), -70);
    EXPECT_EQ(readBytes(path),
              w1252("[GALDE]\r\nCAMINHO=/saída\r\nUNIDADE=\r\nDADOS=1\r\n[VESKO]\r\nPNLERRO=-70\r\n"));

    // The folder is not created: the write fails and says where.
    IniFile elsewhere(dir.filePath(QStringLiteral("nao/existe/X.INI")));
    try {
        elsewhere.writeString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
        FAIL() << "no error";
    } catch (const vesko::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível criar o arquivo \"%1\": a pasta não existe.")
                                   .arg(dir.filePath(QStringLiteral("nao/existe/X.INI"))));
    }
}

// Each case starts from the sample file, makes one change and lists the exact bytes that must differ.
TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLine) {
    struct Case {
        const char *what;
        std::function<void(IniFile &)> change;
        QByteArray from, to;
    };
    const std::vector<Case> cases = {
        {"existing key keeps its spelling and place",
         [](IniFile &i) {
             i.writeString(QStringLiteral("quva"), QStringLiteral("SERVIDOR"), QStringLiteral("novo"));
         },
         "Servidor=srv   \r\n", "Servidor=novo\r\n"},
        {"new key after the section's last key, before the blank line",
         [](IniFile &i) {
             i.writeString(QStringLiteral("Ação"), QStringLiteral("Nova"), QStringLiteral("é"));
         },
         w1252("Descrição=Olá São Luís\r\n\r\n"), w1252("Descrição=Olá São Luís\r\nNova=é\r\n\r\n")},
        {"new key in a section without keys goes right after its header",
         [](IniFile &i) { i.writeInteger(QStringLiteral("VAZIA"), QStringLiteral("n"), 5); }, "[Vazia]\r\n",
         "[Vazia]\r\nn=5\r\n"},
        {"new section at the end",
         [](IniFile &i) {
             i.writeString(QStringLiteral("analytics"), QStringLiteral("pais"), QStringLiteral("Brasil"));
         },
         w1252("; só comentário\r\n"), w1252("; só comentário\r\n[analytics]\r\npais=Brasil\r\n")},
        {"a key is deleted with its line only",
         [](IniFile &i) { i.deleteKey(QStringLiteral("QUVA"), QStringLiteral("vazio")); }, "Vazio=\r\nAspas",
         "Aspas"},
        {"the first of two equal keys is deleted",
         [](IniFile &i) { i.deleteKey(QStringLiteral("QUVA"), QStringLiteral("Dup")); },
         "Dup=primeiro\r\nDup=segundo\r\n", "Dup=segundo\r\n"},
        {"line breaks inside a value become blanks",
         [](IniFile &i) {
             i.writeString(QStringLiteral("QUVA"), QStringLiteral("Ano"), QStringLiteral("1\r\n[X]\nY=2"));
         },
         "Ano = 2025\r\n", "Ano=1 [X] Y=2\r\n"},
    };
    for (const auto &c : cases) {
        writeBytes(path, sampleFile());
        QByteArray expected = sampleFile();
        ASSERT_EQ(expected.count(c.from), 1) << c.what;
        expected.replace(c.from, c.to);
        IniFile ini(path);
        c.change(ini);
        EXPECT_EQ(readBytes(path), expected) << c.what;
    }
}

TEST_F(IniFileTest, ErasingASectionRemovesEveryCopyOfIt) {
    IniFile ini(path);
    ini.eraseSection(QStringLiteral("Quva"));
    const QByteArray after = readBytes(path);
    EXPECT_EQ(after, w1252("; configuração do QUVA\r\n"
                           "\r\n"
                           "[Ação]\r\n"
                           "Descrição=Olá São Luís\r\n"
                           "\r\n"
                           "[Vazia]\r\n"
                           "; só comentário\r\n"));
    ini.eraseSection(QStringLiteral("Nada"));
    ini.deleteKey(QStringLiteral("Ação"), QStringLiteral("Nada"));
    EXPECT_EQ(readBytes(path), after);
}

TEST(IniFileEncoding, AccentedValuesRoundTripInWindows1252) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    const QString value = QStringLiteral("São Luís – Maranhão “€”");
    IniFile(path).writeString(QStringLiteral("Seção"), QStringLiteral("Município"), value);
    const QByteArray bytes = readBytes(path);
    EXPECT_EQ(bytes,
              QByteArray("[Se\xE7\xE3o]\r\nMunic\xEDpio=S\xE3o Lu\xEDs \x96 Maranh\xE3o \x93\x80\x94\r\n"));
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("SEÇÃO"), QStringLiteral("MUNICÍPIO"), QString()),
              value);
}

TEST(IniFileEncoding, Utf8ByteOrderMarkReadsAndStaysUtf8) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    writeBytes(path, QByteArray("\xEF\xBB\xBF[Seção]\nCidade=São Luís\n"));
    IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("seção"), QStringLiteral("cidade"), QString()),
              QStringLiteral("São Luís"));
    ini.writeString(QStringLiteral("Seção"), QStringLiteral("Estado"), QStringLiteral("Maranhão"));
    EXPECT_EQ(readBytes(path), QByteArray("\xEF\xBB\xBF[Seção]\nCidade=São Luís\nEstado=Maranhão\r\n"));
}

TEST(IniFileEncoding, LineFeedFilesKeepTheirLinesAndALastLineWithoutEndIsClosed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    writeBytes(path, QByteArray("[A]\nx=1\n[B]\ny=2"));
    IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("B"), QStringLiteral("y"), QString()), QStringLiteral("2"));
    ini.writeString(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("3"));
    ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("9"));
    EXPECT_EQ(readBytes(path), QByteArray("[A]\nx=9\n[B]\ny=2\r\nz=3\r\n"));
}

TEST(IniFileSafety, AFailedWriteLeavesThePreviousFileWhole) {
    QTemporaryDir dir;
    // The temporary file beside it would need a name longer than the file system allows.
    const QString path = dir.filePath(QString(250, u'p') + QStringLiteral(".INI"));
    const QByteArray before("[A]\r\nx=1\r\n; nota\r\n");
    writeBytes(path, before);
    IniFile ini(path);
    EXPECT_THROW(ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")),
                 vesko::Error);
    EXPECT_THROW(ini.eraseSection(QStringLiteral("A")), vesko::Error);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("1"));
}

TEST(IniFileSafety, AnUnreadableFileIsNeverReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pasta.ini"));
    ASSERT_TRUE(QDir().mkpath(path)); // a folder of that name: it exists but cannot be read as a file
    IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_THROW(ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")),
                 vesko::Error);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(IniFileSharing, EveryCallSeesTheFileAsItIsNow) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    IniFile first(path), second(path);
    first.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    second.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    EXPECT_EQ(first.readString(QStringLiteral("A"), QStringLiteral("y"), QString()), QStringLiteral("2"));
    writeBytes(path, "[A]\r\nx=outro programa\r\n");
    EXPECT_EQ(second.readString(QStringLiteral("A"), QStringLiteral("x"), QString()),
              QStringLiteral("outro programa"));
}

TEST(IniFileName, AFileOfAnotherCaseIsFoundAndWrittenInPlace) {
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("quva.ini")), "[QUVA]\r\nAno=2025\r\n");
    IniFile ini(dir.filePath(QStringLiteral("QUVA.INI")));
    EXPECT_EQ(ini.readInteger(QStringLiteral("QUVA"), QStringLiteral("Ano"), 0), 2025);
    ini.writeString(QStringLiteral("analytics"), QStringLiteral("pais"), QStringLiteral("Brasil"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(QStringLiteral("quva.ini")));
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("quva.ini"))),
              "[QUVA]\r\nAno=2025\r\n[analytics]\r\npais=Brasil\r\n");

    // The exact name wins when it exists.
    writeBytes(dir.filePath(QStringLiteral("QUVA.INI")), "[QUVA]\r\nAno=2030\r\n");
    EXPECT_EQ(ini.readInteger(QStringLiteral("QUVA"), QStringLiteral("Ano"), 0), 2030);
    EXPECT_EQ(IniFile(dir.filePath(QStringLiteral("Quva.Ini")))
                  .readInteger(QStringLiteral("QUVA"), QStringLiteral("Ano"), 0),
              2030);
}

} // namespace
