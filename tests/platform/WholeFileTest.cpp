#include "platform/sys/WholeFile.h"

#include "platform/data/DataPacketXml.h"
#include "platform/data/TClientDataSet.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/TextCodec.h"
#include "support/DiscoPequeno.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using vesko::FileError;
using vesko::files::WholeFile;
using vesko::test::arquivosDe;
using vesko::test::conteudo;
using vesko::test::DiscoPequeno;

namespace {

// The suite's configuration file as installations carry it.
const QByteArray kQuvaIni = vesko::text::toWin1252(QStringLiteral(
    "[QUVA]\r\nAno=2025\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/QUVA_8/\r\n"
    "Diretorio_Servidor=/dados/QUVA_8/\r\nDLL=fbclient.dll\r\nTERMINAL_SERVICES=N\r\nTipo=TERMINAL\r\n"
    "[analytics]\r\ncidade=SÃO LUÍS\r\n"));

// The writers of the program, each writing `nome` in `pasta`.
struct Escritor {
    const char *nome;
    const char *arquivo;
    std::function<void(const QString &caminho)> grava;
};

QByteArray bytesGrandes() {
    QByteArray b;
    for (int i = 0; b.size() < 600 * 1024; ++i)
        b += "1|" + QByteArray::number(i) + "|EMPENHO DE MATERIAL DE CONSUMO|1500.00\r\n";
    return b;
}

std::vector<Escritor> escritores() {
    return {
        {"a small file written whole (a statement, a CSV)", "CAM04.csv",
         [](const QString &c) { vesko::files::saveWhole(c, "1;2025;0,00\r\n"); }},
        {"a file larger than the disk", "2019_registros.txt",
         [](const QString &c) { vesko::files::saveWhole(c, bytesGrandes()); }},
        {"a file streamed in pieces (the record file)", "2019_registros_stream.txt",
         [](const QString &c) {
             WholeFile f(c);
             f.create();
             const QByteArray b = bytesGrandes();
             for (qsizetype at = 0; at < b.size(); at += 4096)
                 f.writeAll(b.mid(at, 4096));
             f.commit();
         }},
        {"one key of the configuration file", "QUVA.INI",
         [](const QString &c) {
             vesko::IniFile(c).writeString(QStringLiteral("analytics"), QStringLiteral("first_open"),
                                           QStringLiteral("2025-03-01"));
         }},
        {"a dataset XML file (a typed table, the error list)", "LOG_ERROS.XML",
         [](const QString &c) {
             vesko::data::TClientDataSet ds(QStringLiteral("cdsXML_Erros"));
             ds.FieldDefs().Add(QStringLiteral("SEQ"), vesko::data::FieldType::Integer);
             ds.CreateDataSet();
             ds.AppendRecord({vesko::data::Value(7)});
             ds.SaveToFile(c);
         }},
    };
}

} // namespace

// On a full disk every writer fails with the cause in Portuguese, the file it replaces keeps every
// byte, and no temporary file stays behind; with the space back the same write succeeds.
TEST(WholeFile, OnAFullDiskThePreviousFileStaysWholeAndTheUserLearnsWhy) {
    for (const Escritor &e : escritores()) {
        SCOPED_TRACE(e.nome);
        DiscoPequeno disco(1024 * 1024); // room for the large file once the space is back
        VESKO_EXIGE_DISCO(disco);
        const QString caminho = disco.filePath(QString::fromLatin1(e.arquivo));
        vesko::test::grava(caminho, kQuvaIni);
        disco.enche();
        try {
            e.grava(caminho);
            ADD_FAILURE() << "no error";
        } catch (const vesko::Error &erro) {
            EXPECT_TRUE(erro.message().contains(caminho)) << erro.message().toStdString();
            EXPECT_TRUE(erro.message().endsWith(QStringLiteral(": não há espaço livre no disco.")))
                << erro.message().toStdString();
        }
        EXPECT_EQ(conteudo(caminho), kQuvaIni);
        EXPECT_EQ(arquivosDe(disco.path()), QStringList{QString::fromLatin1(e.arquivo)});

        disco.esvazia();
        e.grava(caminho);
        EXPECT_NE(conteudo(caminho), kQuvaIni);
        EXPECT_EQ(arquivosDe(disco.path()), QStringList{QString::fromLatin1(e.arquivo)});
    }
}

TEST(WholeFile, AFileGivenUpLeavesNoTraceUnlessItIsKeptAsIncomplete) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("2025_01_001_12345678000195_empenho.xml"));
    vesko::test::grava(caminho, "anterior");
    {
        WholeFile f(caminho);
        f.create();
        f.writeAll("<?xml");
    }
    EXPECT_EQ(conteudo(caminho), "anterior");
    EXPECT_EQ(arquivosDe(dir.path()), QStringList{QFileInfo(caminho).fileName()});

    QFile::remove(caminho);
    {
        WholeFile f(caminho);
        f.keepStoppedAs(caminho + QStringLiteral(".incompleto"));
        f.create();
        f.writeAll("<?xml version=\"1.0\"?>\r\n<empenhos>\r\n");
    }
    EXPECT_FALSE(QFileInfo::exists(caminho));
    EXPECT_EQ(conteudo(caminho + QStringLiteral(".incompleto")), "<?xml version=\"1.0\"?>\r\n<empenhos>\r\n");

    // A folder in the file's place, a folder that does not exist.
    const QString pasta = dir.filePath(QStringLiteral("pasta"));
    QDir().mkpath(pasta);
    try {
        vesko::files::saveWhole(pasta, "x");
        ADD_FAILURE() << "no error";
    } catch (const FileError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não foi possível gravar o arquivo \"%1\": já existe uma pasta com esse nome.").arg(pasta));
    }
    EXPECT_TRUE(QFileInfo(pasta).isDir());
}

TEST(WholeFile, AReplacedFileKeepsItsPermissionsAndALinkKeepsPointingAtIt) {
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("VESKOPARAM.INI"));
    vesko::test::grava(alvo, "[GALDE]\r\n");
    QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    const QFile::Permissions antes = QFile::permissions(alvo);
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    ASSERT_TRUE(QFile::link(alvo, link));
    vesko::files::saveWhole(link, "[GALDE]\r\nCAMINHO=/saida/\r\n");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(conteudo(alvo), "[GALDE]\r\nCAMINHO=/saida/\r\n");
    EXPECT_EQ(QFile::permissions(alvo), antes);
}

// The program killed while it writes (a child process, killed half-way through a large file): the
// previous file under the final name is untouched.
TEST(WholeFile, AKilledWriterLeavesThePreviousFileWhole) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("2019_registros.txt"));
    vesko::test::grava(caminho, kQuvaIni);
    ASSERT_TRUE(vesko::test::mataNoMeio([&](const std::function<void()> &pronto) {
        WholeFile f(caminho);
        f.create();
        f.writeAll(bytesGrandes());
        f.flush();
        pronto();
    }));
    EXPECT_EQ(conteudo(caminho), kQuvaIni);
}

// The temporary a killed writer left behind goes with the next writing of the same file, while a
// writer still at work on that file (another station in the same folder) keeps its own, and files
// that are no temporary of this writer stay: the user's own, other files' temporaries.
TEST(WholeFile, TheNextWriterRemovesWhatAKilledOneLeftButNeverARunningWritersTemporary) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("2019_registros.csv"));
    ASSERT_TRUE(vesko::test::mataNoMeio([&](const std::function<void()> &pronto) {
        WholeFile f(caminho);
        f.create();
        f.writeAll(bytesGrandes());
        f.flush();
        pronto();
    }));
    const QStringList deixados = arquivosDe(dir.path());
    ASSERT_EQ(deixados.size(), 1) << deixados.join(u' ').toStdString();
    const QStringList alheios = {QStringLiteral("2019_registros.csv.backup"), QStringLiteral("2019_registros.csv.~abc"),
                                 QStringLiteral("2020_registros.csv.~abc123"), QStringLiteral("2019_registros.csv.~ABC123")};
    for (const QString &nome : alheios)
        vesko::test::grava(dir.filePath(nome), "do usuario");

    WholeFile emCurso(caminho); // another station's run, still writing
    emCurso.create();
    emCurso.writeAll("em curso");
    const QString temporarioEmCurso = QFileInfo(emCurso.fileName()).fileName();

    WholeFile proximo(caminho);
    proximo.create();
    proximo.writeAll("novo\r\n");
    proximo.commit();
    QStringList esperados = alheios + QStringList{QStringLiteral("2019_registros.csv"), temporarioEmCurso};
    esperados.sort();
    QStringList ficaram = arquivosDe(dir.path());
    ficaram.sort();
    EXPECT_EQ(ficaram, esperados);
    EXPECT_EQ(conteudo(caminho), "novo\r\n");
    // The station still writing finds the file the other put in place meanwhile: that one stays.
    EXPECT_THROW(emCurso.commit(), vesko::FileWrittenElsewhere);
    EXPECT_EQ(conteudo(caminho), "novo\r\n");
}

// Two stations writing one file of a shared folder at once, each from its own start: the first to
// finish puts its file in place; the second leaves that file whole, drops its own and is told that
// another station wrote it (never that the folder does not exist). Whether the name was free or held
// an earlier file, and for a writer that keeps a stopped file (the SINC files) too: nothing else is
// left in the folder, no temporary and no stopped file.
TEST(WholeFile, TwoStationsWritingOneFileAtOnceEndWithOneWholeFileAndTheSecondIsTold) {
    struct Caso {
        const char *nome;
        bool anterior; // an earlier file under the name
        bool guarda;   // the writers keep a stopped file
        bool segundaComecaAntes;
    };
    const Caso casos[] = {
        {"the name free", false, false, false},
        {"an earlier file under the name", true, false, false},
        {"the name free, stopped files kept", false, true, false},
        {"an earlier file, stopped files kept", true, true, false},
        {"the second station began first", false, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("2025_01_001_empenho.xml"));
        if (c.anterior)
            vesko::test::grava(caminho, "anterior");
        WholeFile primeira(caminho), segunda(caminho);
        if (c.guarda) {
            primeira.keepStoppedAs(caminho + QStringLiteral(".incompleto"));
            segunda.keepStoppedAs(caminho + QStringLiteral(".incompleto"));
        }
        if (c.segundaComecaAntes) {
            segunda.create();
            primeira.create();
        } else {
            primeira.create();
            segunda.create();
        }
        primeira.writeAll("<empenhos>primeira</empenhos>");
        segunda.writeAll("<empenhos>segunda, mais longa</empenhos>");
        primeira.commit();
        try {
            segunda.commit();
            ADD_FAILURE() << "the second station replaced the first one's file";
        } catch (const vesko::FileWrittenElsewhere &e) {
            EXPECT_EQ(e.path(), caminho);
            EXPECT_TRUE(e.message().contains(QStringLiteral("foi gravado por outra estação"))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("pasta não existe"))) << e.message().toStdString();
        }
        EXPECT_EQ(conteudo(caminho), "<empenhos>primeira</empenhos>");
        EXPECT_EQ(arquivosDe(dir.path()), QStringList{QStringLiteral("2025_01_001_empenho.xml")});
    }
}

// A writer that keeps a stopped file: stopped, the file stays under the kept name as far as written
// (an earlier stopped file of that name replaced), and nothing under the final name changes;
// committed, the kept name goes.
TEST(WholeFile, AStoppedFileStaysUnderItsKeptNameAndACommittedOneLeavesNone) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("2025_01_001_empenho.xml"));
    const QString incompleto = caminho + QStringLiteral(".incompleto");
    vesko::test::grava(caminho, "anterior");
    vesko::test::grava(incompleto, "parado antes");
    {
        WholeFile f(caminho);
        f.keepStoppedAs(incompleto);
        f.create();
        f.writeAll("<empenhos><empenho/>");
        f.flush();
        EXPECT_EQ(conteudo(incompleto), "<empenhos><empenho/>"); // as far as written, even if killed now
        f.discard();
    }
    EXPECT_EQ(conteudo(caminho), "anterior");
    EXPECT_EQ(conteudo(incompleto), "<empenhos><empenho/>");
    QStringList esperados{QStringLiteral("2025_01_001_empenho.xml"), QStringLiteral("2025_01_001_empenho.xml.incompleto")};
    EXPECT_EQ(arquivosDe(dir.path()), esperados);

    WholeFile f(caminho);
    f.keepStoppedAs(incompleto);
    f.create();
    f.writeAll("<empenhos></empenhos>");
    f.commit();
    EXPECT_EQ(conteudo(caminho), "<empenhos></empenhos>");
    EXPECT_EQ(arquivosDe(dir.path()), QStringList{QStringLiteral("2025_01_001_empenho.xml")});
}

// A device under the final name is written straight to (nothing to replace, and a temporary beside
// it would take the device's place): /dev/full answers as a full disk does, small writes too.
TEST(WholeFile, ADeviceIsWrittenStraightAndItsFullDiskIsReported) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    for (const QByteArray &bytes : {QByteArray("1;2025\r\n"), bytesGrandes()}) {
        SCOPED_TRACE(bytes.size());
        try {
            vesko::files::saveWhole(QStringLiteral("/dev/full"), bytes);
            ADD_FAILURE() << "no error";
        } catch (const FileError &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Não foi possível gravar o arquivo \"/dev/full\": não há espaço livre no disco."));
        }
        EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
    }
    vesko::files::saveWhole(QStringLiteral("/dev/null"), "descartado");
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());
}
