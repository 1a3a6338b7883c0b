/*
 * Pins down the IN 52 output from the single field up to the finished file on disk. The Campo
 * functions turn values into text, ArquivoIN52 joins those texts into encoded records or keeps a
 * placeholder, and GeracaoIN52 writes the settings record, replaces the output file and reports
 * success. The generation tests share the globals ArquivoCSV and EmpresaArquivo and a temporary
 * data folder, with a fake dialog service recording what the user would see. Failures are checked
 * from both sides: the earlier file must survive and no success may be shown.
 */
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

#include "core/modules/PrincipalMA.h"
#include "platform/sys/FileErrors.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"
#include "reports_in46_in52/in52/PastaDadosIN52.h"
#include "support/DiscoPequeno.h"
#include "support/FakeDialogService.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

using in52test::grava;
using in52test::le;
using vesko::test::FakeDialogService;

// CampoTexto only blanks out what would split a record, while CampoNormalizado also drops accents
// and the hyphen, raises the case and trims the ends. Runs of blanks are halved rather than
// reduced to one: "x||\n\ny" has four blanks as free text and two when normalised, and " - "
// leaves a single blank.
TEST(CamposIN52, TextFieldsAreWrittenAsStoredOrNormalisedAndNeverSplitTheRecord) {
    struct Caso {
        QString valor, livre, normalizado;
    };
    const QList<Caso> casos = {
        {QStringLiteral("São José"), QStringLiteral("São José"), QStringLiteral("SAO JOSE")},
        {QStringLiteral("Estrada - vicinal"), QStringLiteral("Estrada - vicinal"), QStringLiteral("ESTRADA VICINAL")},
        // Never padded to the field's width.
        {QStringLiteral("Rua A"), QStringLiteral("Rua A"), QStringLiteral("RUA A")},
        {QStringLiteral("  cem  "), QStringLiteral("  cem  "), QStringLiteral("CEM")},
        // Each "|", CR, LF and CR LF pair is one blank.
        {QStringLiteral("a|b"), QStringLiteral("a b"), QStringLiteral("A B")},
        {QStringLiteral("um\r\ndois\rtres\nquatro"), QStringLiteral("um dois tres quatro"),
         QStringLiteral("UM DOIS TRES QUATRO")},
        {QStringLiteral("x||\n\ny"), QStringLiteral("x    y"), QStringLiteral("X  Y")},
        // At either end, and a CR before the pair.
        {QStringLiteral("|a\r"), QStringLiteral(" a "), QStringLiteral("A")},
        {QStringLiteral("\r\r\n"), QStringLiteral("  "), QString()},
        {QString(), QString(), QString()},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(in52::CampoTexto(c.valor), c.livre) << c.valor.toStdString();
        EXPECT_EQ(in52::CampoNormalizado(c.valor), c.normalizado) << c.valor.toStdString();
    }
}

// Typed amounts show up to fifteen significant digits with a decimal comma. Computed ones fill up
// to two decimals but never round: 1500.5 becomes "1500,50" and 1.2345 keeps its four. The filling
// works on the text, so "1E20", having no comma, ends as "1E20,00", while "1,23456789012346E18"
// already has one and stays.
TEST(CamposIN52, TypedAmountsUseTheirGeneralTextAndComputedOnesTwoDecimals) {
    struct Caso {
        double valor;
        const char *digitado, *calculado;
    };
    const QList<Caso> casos = {
        {1500, "1500", "1500,00"},
        {1500.5, "1500,5", "1500,50"},
        {0, "0", "0,00"},
        {-2.25, "-2,25", "-2,25"},
        {1.2345, "1,2345", "1,2345"},
        {0.1, "0,1", "0,10"},
        {1.0 / 3.0, "0,333333333333333", "0,333333333333333"},
        {123456789012345.0, "123456789012345", "123456789012345,00"},
        {0.00001, "0,00001", "0,00001"},
        // Beyond fifteen whole digits or below 0.00001 the text is scientific.
        {1e20, "1E20", "1E20,00"},
        {1234567890123456789.0, "1,23456789012346E18", "1,23456789012346E18"},
        {0.000001, "1E-6", "1E-6,00"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(in52::CampoValorDigitado(c.valor), QString::fromLatin1(c.digitado)) << c.valor;
        EXPECT_EQ(in52::CampoValorCalculado(c.valor), QString::fromLatin1(c.calculado)) << c.valor;
    }
    // No value is not zero: an invalid variant and a null of type double both give an empty field,
    // whereas 0 gives "0".
    EXPECT_EQ(in52::CampoValorDigitado(QVariant()), QString());
    EXPECT_EQ(in52::CampoValorDigitado(QVariant(QMetaType(QMetaType::Double))), QString());
    // An exact amount keeps every decimal it has and gets at least two.
    EXPECT_EQ(in52::CampoValorCalculado(vesko::Currency::fromInt(1500)), QStringLiteral("1500,00"));
    EXPECT_EQ(in52::CampoValorCalculado(*vesko::Currency::parse(u"-0.5")), QStringLiteral("-0,50"));
    // Rounding to cents would give 2,68 here; the third decimal has to survive.
    EXPECT_EQ(in52::CampoValorCalculado(*vesko::Currency::parse(u"2.675")), QStringLiteral("2,675"));
    // Zeros inside the decimals or the whole part stay; the extreme amounts keep every digit.
    const struct {
        // Raw units are ten-thousandths, so 100100 is 10,01 and -1 is -0,0001. The minimum is
        // listed because its magnitude does not fit in an int64, so forming the text by plain
        // negation would overflow.
        std::int64_t unidades;
        const char *texto;
    } exatos[] = {
        {1, "0,0001"},
        {100100, "10,01"},
        {1000000, "100,00"},
        {-1000, "-0,10"},
        {-1, "-0,0001"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477,5807"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477,5808"},
    };
    for (const auto &c : exatos)
        EXPECT_EQ(in52::CampoValorCalculado(vesko::Currency::fromRaw(c.unidades)), QString::fromLatin1(c.texto))
            << c.unidades;
}

TEST(CamposIN52, WholeNumbersAndDates) {
    EXPECT_EQ(in52::CampoInteiro(12), QStringLiteral("12"));
    EXPECT_EQ(in52::CampoInteiro(-7), QStringLiteral("-7"));
    EXPECT_EQ(in52::CampoInteiro(QVariant()), QString());
    // A null of type int converts to 0, so the null has to be noticed before the conversion.
    EXPECT_EQ(in52::CampoInteiro(QVariant(QMetaType(QMetaType::Int))), QString());
    EXPECT_EQ(in52::CampoData(QDate(2021, 3, 15)), QStringLiteral("15/03/2021"));
    EXPECT_EQ(in52::CampoData(QVariant(QDate(2020, 1, 2))), QStringLiteral("02/01/2020"));
    // The time of day is dropped without rounding: 23:59 on the 31st is still the 31st.
    EXPECT_EQ(in52::CampoData(QVariant(QDateTime(QDate(2019, 12, 31), QTime(23, 59)))), QStringLiteral("31/12/2019"));
    EXPECT_EQ(in52::CampoData(QDate()), QString());
    // The year always with four digits, from the first to the last the database holds.
    EXPECT_EQ(in52::CampoData(QDate(1, 1, 1)), QStringLiteral("01/01/0001"));
    EXPECT_EQ(in52::CampoData(QDate(987, 6, 5)), QStringLiteral("05/06/0987"));
    EXPECT_EQ(in52::CampoData(QDate(9999, 12, 31)), QStringLiteral("31/12/9999"));
    EXPECT_EQ(in52::CampoData(QVariant()), QString());
}

TEST(ArquivoIN52, RecordsEndInCrLfAndThePlaceholderStandsAloneWithoutLineEnd) {
    in52::ArquivoIN52 vazio;
    vazio.Placeholder(QStringLiteral("0|0|0"));
    EXPECT_EQ(vazio.bytes(), QByteArray("0|0|0"));

    in52::ArquivoIN52 arquivo;
    // This placeholder gives way to the first record and leaves no trace in the bytes or in the
    // count.
    arquivo.Placeholder(QStringLiteral("0|0|0"));
    arquivo.Registro({in52::CampoNormalizado(QStringLiteral("São José")), in52::CampoInteiro(12),
                      in52::CampoNormalizado(QStringLiteral("Estrada - vicinal"))});
    // The empty middle field keeps its separators, hence "a b||c d"; dropping it would shift the
    // later columns.
    arquivo.Registro({QStringLiteral("a|b"), QString(), QStringLiteral("c\r\nd")});
    arquivo.Placeholder(QStringLiteral("0|0|0")); // too late: the file has rows
    EXPECT_EQ(arquivo.bytes(), QByteArray("SAO JOSE|12|ESTRADA VICINAL\r\na b||c d\r\n"));
    EXPECT_EQ(arquivo.registros(), 2);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    arquivo.GravaEm(buffer);
    EXPECT_EQ(buffer.data(), arquivo.bytes());
}

// The code page 1252 record is encoded field by field as it is cleaned: every case where a field's
// bytes could differ from the whole record's text encoded at once (line breaks at a field's edge, a
// surrogate pair, a lone surrogate before the separator, the control codes the code page leaves
// unused, characters it holds elsewhere or not at all) and a record that follows a placeholder.
TEST(ArquivoIN52, AnsiRecordsHaveTheBytesOfTheirWholeTextEncoded) {
    struct Caso {
        QStringList campos;
        QByteArray bytes;
    };
    // One character but two UTF-16 units, which must come out as a single "?" and not two.
    const QString face = QString::fromUcs4(U"\U0001F600");
    // A CR closing one field and an LF opening the next are not a pair, so "g\r" and "\nh" give "g
    // | h". Likewise two surrogate halves parted by the separator become one "?" apiece. U+0081
    // and U+009D pass as bytes of the same value, but U+0080 and U+009F become "?" because the
    // code page uses those bytes for other characters. No fields at all give a bare line end, and
    // two empty ones a lone separator.
    const std::vector<Caso> casos = {
        {{QStringLiteral("a\rb"), QStringLiteral("c\nd"), QStringLiteral("e\r\n\r\nf"), QStringLiteral("g\r"),
          QStringLiteral("\nh"), QStringLiteral("||")},
         QByteArray("a b|c d|e  f|g | h|  \r\n")},
        {{face + QStringLiteral("x"), QStringLiteral("y") + face}, QByteArray("?x|y?\r\n")},
        {{QStringLiteral("a") + QChar(0xD83D), QString(QChar(0xDE00)) + QStringLiteral("b")}, QByteArray("a?|?b\r\n")},
        {{QString(QChar(0x81)) + QChar(0x80) + QChar(0x9D) + QChar(0x9F)}, QByteArray("\x81?\x9d?\r\n")},
        {{QStringLiteral("\u00ff\u0100\u20ac\u0152\u2122")}, QByteArray("\xff?\x80\x8c\x99\r\n")},
        {{}, QByteArray("\r\n")},
        {{QString(), QString()}, QByteArray("|\r\n")},
    };
    for (const Caso &c : casos) {
        in52::ArquivoIN52 arquivo(in52::CodePage::Ansi);
        arquivo.Placeholder(QStringLiteral("0|0"));
        arquivo.Registro(c.campos);
        EXPECT_EQ(arquivo.bytes(), c.bytes) << qPrintable(c.campos.join(u'|'));
        // The same record again must add the same bytes, so nothing of the first one, nor of the
        // dropped placeholder, may carry over.
        arquivo.Registro(c.campos);
        EXPECT_EQ(arquivo.bytes(), c.bytes + c.bytes);
        EXPECT_EQ(arquivo.registros(), 2);
    }
}

// The euro tells the encodings apart: one byte, 0x80, in code page 1252 and three bytes in UTF-8.
// A character the code page lacks becomes "?" instead of failing the record.
TEST(ArquivoIN52, AnsiAndUtf8WithoutByteOrderMark) {
    const QString texto = QStringLiteral("Inventário ação €");
    in52::ArquivoIN52 ansi(in52::CodePage::Ansi);
    ansi.Registro({texto, QStringLiteral("日")});
    EXPECT_EQ(ansi.bytes(), QByteArray("Invent\xe1rio a\xe7\xe3o \x80|?\r\n"));
    in52::ArquivoIN52 utf8(in52::CodePage::Utf8);
    utf8.Registro({texto});
    EXPECT_EQ(utf8.bytes(), QByteArray("Invent\xc3\xa1rio a\xc3\xa7\xc3\xa3o \xe2\x82\xac\r\n"));

    EXPECT_EQ(in52::ItemDoCodigo(QStringLiteral("CAM23")).codePage, in52::CodePage::Utf8);
    EXPECT_EQ(in52::ItemDoCodigo(QStringLiteral("CAM24")).codePage, in52::CodePage::Utf8);
    EXPECT_EQ(in52::ItemDoCodigo(QStringLiteral("CAM22")).codePage, in52::CodePage::Ansi);
    // A code without an item throws, so a caller gets no default code page or wording for it.
    EXPECT_THROW(in52::ItemDoCodigo(QStringLiteral("CAM12")), vesko::Error);
}

// Gives each test a fresh data folder. The member saida starts as the folder's own output path,
// and a test may point it elsewhere before calling gera; pasta.saida keeps the original.
class GeracaoIN52Test : public ::testing::Test {
protected:
    void SetUp() override {
        saida = pasta.saida;
        ini = pasta.ini();
    }
    // Generates the item's file at saida + code + ".csv" with one record.
    void gera(const QString &codigo, const QStringList &campos) {
        // The code is appended directly, so saida must end in a slash. The global is set before
        // the generation starts, as the output path reaches it from there and not as an argument.
        ArquivoCSV = saida + codigo + QStringLiteral(".csv");
        in52::GeracaoIN52 geracao(codigo);
        geracao.arquivo().Registro(campos);
        geracao.Conclui();
    }

    in52test::PastaDadosIN52 pasta;
    QString saida, ini;
    FakeDialogService dialogos;
};

TEST_F(GeracaoIN52Test, TheSettingsRecordKeepsOtherKeysAndTheLastItemThatWritesItWins) {
    grava(ini, "[VESKO]\r\nEMPRESA=7\r\nULTIMO=xyz\r\nNOME=Prefeitura\r\n\r\n[OUTRA]\r\nA=1\r\n");
    // Cleared so that the settings record expected below does not depend on what an earlier test
    // left in this global.
    EmpresaArquivo.clear();
    gera(QStringLiteral("D016"), {QStringLiteral("1")});
    gera(QStringLiteral("CAM04"), {QStringLiteral("2")}); // leaves no settings record

    const QString d016 = saida + QStringLiteral("D016.csv");
    // Keys already present are rewritten in place, new ones go to the end of their section, and
    // ULTIMO and [OUTRA] are untouched. CAMINHO still names D016 although CAM04 ran later.
    EXPECT_EQ(le(ini), QByteArray("[VESKO]\r\nEMPRESA=\r\nULTIMO=xyz\r\nNOME=\r\nREFERENCIA=ANUAL\r\nCAMINHO=") +
                           d016.toUtf8() + "\r\n\r\n[OUTRA]\r\nA=1\r\n");
    EXPECT_EQ(le(d016), QByteArray("1\r\n"));
    EXPECT_EQ(le(saida + QStringLiteral("CAM04.csv")), QByteArray("2\r\n"));
    // CAM04 leaves the settings alone but still announces its file, hence two dialogs.
    ASSERT_EQ(dialogos.shown.size(), 2);
    EXPECT_EQ(dialogos.shown[0].message.text, QStringLiteral("Arquivo Gerado Com Sucesso: ") + d016);
    EXPECT_EQ(dialogos.shown[0].message.icon, vesko::ui::Icon::Information);
    EXPECT_EQ(dialogos.shown[0].message.buttons, QList<vesko::ui::Button>{vesko::ui::Button::Ok});
}

TEST_F(GeracaoIN52Test, AMissingSettingsFileIsCreated) {
    gera(QStringLiteral("CAM01"), {QStringLiteral("x")});
    vesko::IniFile f(ini);
    EXPECT_EQ(f.readSectionValues(QStringLiteral("VESKO")),
              QStringList({QStringLiteral("EMPRESA="), QStringLiteral("NOME="), QStringLiteral("REFERENCIA=ANUAL"),
                           QStringLiteral("CAMINHO=") + saida + QStringLiteral("CAM01.csv")}));
}

TEST_F(GeracaoIN52Test, EachRunReplacesTheWholeFile) {
    const QString cam05 = saida + QStringLiteral("CAM05.csv");
    // Much longer than the new content: writing over it without truncating would leave thousands
    // of x after the 7 bytes of "curto\r\n".
    grava(cam05, QByteArray(5000, 'x'));
    gera(QStringLiteral("CAM05"), {QStringLiteral("curto")});
    EXPECT_EQ(le(cam05), QByteArray("curto\r\n"));
    EXPECT_EQ(QDir(saida).entryList(QDir::Files), QStringList{QStringLiteral("CAM05.csv")}); // no temporary left
}

TEST_F(GeracaoIN52Test, AFileThatCannotBeReplacedStaysAsItWasAndNoSuccessIsShown) {
    const QString d016 = saida + QStringLiteral("D016.csv");
    grava(d016, "antigo\r\n");
    // Only the file is made read-only. Its folder stays writable, so a plain rename over it could
    // still succeed; the generation has to refuse by the file's own permission.
    QFile::setPermissions(d016, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_THROW(gera(QStringLiteral("D016"), {QStringLiteral("novo")}), vesko::FileError);
    EXPECT_EQ(le(d016), QByteArray("antigo\r\n"));
    EXPECT_TRUE(dialogos.shown.isEmpty());
    // The settings record comes first and stays.
    EXPECT_EQ(vesko::IniFile(ini).readString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), {}), d016);

    // A folder where the file should be, and a folder that does not exist.
    QDir().mkpath(saida + QStringLiteral("CAM04.csv"));
    EXPECT_THROW(gera(QStringLiteral("CAM04"), {QStringLiteral("1")}), vesko::FileError);
    // From here saida names a missing folder, which is why the last check lists pasta.saida.
    saida += QStringLiteral("nao_existe/");
    EXPECT_THROW(gera(QStringLiteral("CAM05"), {QStringLiteral("1")}), vesko::FileError);
    EXPECT_TRUE(dialogos.shown.isEmpty());
    // The filter leaves out the directory named CAM04.csv, so a leftover temporary file would be
    // the only other entry.
    EXPECT_EQ(QDir(pasta.saida).entryList(QDir::Files), QStringList{QStringLiteral("D016.csv")});
}

// A full disk under the output folder: CAM04's earlier file keeps its bytes and no success is shown
// over it; the error says which file and why.
TEST_F(GeracaoIN52Test, AFullDiskKeepsTheEarlierFileAndShowsNoSuccess) {
    vesko::test::DiscoPequeno disco(64 * 1024);
    VESKO_EXIGE_DISCO(disco);
    saida = disco.path() + QStringLiteral("/");
    const QString cam04 = saida + QStringLiteral("CAM04.csv");
    // Written while there is still room; filling the disk first would make this preparation fail
    // instead of the generation.
    grava(cam04, "1;2025;123,45\r\n");
    disco.enche();
    // Caught by hand because the message is checked as well; if nothing is thrown, ADD_FAILURE
    // reports it.
    try {
        gera(QStringLiteral("CAM04"), {QStringLiteral("2"), QStringLiteral("2025")});
        ADD_FAILURE() << "no error";
    } catch (const vesko::FileError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gravar o arquivo \"%1\": não há espaço livre no disco.").arg(cam04));
    }
    EXPECT_TRUE(dialogos.shown.isEmpty());
    EXPECT_EQ(le(cam04), QByteArray("1;2025;123,45\r\n"));
    // The failed attempt must not leave a partial or temporary file beside the earlier one.
    EXPECT_EQ(vesko::test::arquivosDe(disco.path()), QStringList{QStringLiteral("CAM04.csv")});
}

// The wording belongs to the item, not to the number of files written, and the three texts differ
// in their plurals, so they are compared literally.
TEST(SucessoIN52, TheThreeWordings) {
    EXPECT_EQ(in52::TextoSucesso(in52::ItemDoCodigo(QStringLiteral("D002A")).sucesso, QStringLiteral("/s/D002A.csv")),
              QStringLiteral("Arquivos Gerados Com Sucesso: /s/D002A.csv"));
    EXPECT_EQ(in52::TextoSucesso(in52::ItemDoCodigo(QStringLiteral("CAM02")).sucesso, QStringLiteral("/s/CAM02.csv")),
              QStringLiteral("Arquivo Gerados Com Sucesso: /s/CAM02.csv"));
    EXPECT_EQ(in52::TextoSucesso(in52::ItemDoCodigo(QStringLiteral("CAM06")).sucesso, QStringLiteral("/s/CAM06.csv")),
              QStringLiteral("Arquivo Gerado Com Sucesso: /s/CAM06.csv"));
    FakeDialogService dialogos;
    // With true as the last argument the dialog carries the warning icon, where a normal
    // generation shows the information one.
    in52::MostraSucesso(in52::Sucesso::Arquivo, QStringLiteral("/s/x.csv"), true);
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_EQ(dialogos.shown[0].message.icon, vesko::ui::Icon::Warning);
}

} // namespace
