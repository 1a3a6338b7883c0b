/*
 * Checks the JSON array writer byte by byte, and again with Qt's parser, so that both the fixed
 * layout and its validity hold. The writer needs its calls in order: open the array, write each
 * object, close the array, flush. The numbers are tested apart, through the function that turns a
 * text into a JSON number or refuses it.
 */
#include "sinc/writer/SincJsonFile.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonParseError>

#include <gtest/gtest.h>

namespace {

// An empty list of objects would still open and close the array; the device must be open before
// the writer uses it.
QByteArray escreve(const QList<QList<SincJsonMembro>> &objetos) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SincJsonFile json(&buffer);
    json.abreArray();
    for (const auto &o : objetos)
        json.gravaObjeto(o);
    json.fechaArray();
    // The buffer is read while `json` is still alive, so text it holds back has to be pushed out
    // first.
    json.flush();
    return buffer.data();
}

bool jsonValido(const QByteArray &bytes) {
    QJsonParseError erro;
    QJsonDocument::fromJson(bytes, &erro);
    return erro.error == QJsonParseError::NoError;
}

// The third value of a member says whether its text is written bare: "1520.35" goes without quotes
// as a number, while "15" stays a quoted text.
TEST(SincJsonFile, OneObjectIsFourLinesAndItsMembers) {
    const QByteArray bytes = escreve({{{"numero_contrato", "15", false}, {"valor", "1520.35", true}}});
    EXPECT_EQ(bytes, QByteArray("[\r\n"
                                "    {\r\n"
                                "        \"numero_contrato\":\"15\",\r\n"
                                "        \"valor\":1520.35\r\n"
                                "    }\r\n"
                                "]\r\n"));
    EXPECT_TRUE(jsonValido(bytes));
}

TEST(SincJsonFile, ObjectsAreSeparatedAndTextsEscapedAsUtf8) {
    // The second object leaves out its conditional last member: the one before it takes no comma.
    const QByteArray bytes = escreve({
        {{"objeto", "CAFÉ \"TIPO\" A\\B", false}, {"sistema_pregao", "X", false}},
        {{"objeto", QString::fromUtf8("LINHA\nDUPLA\t\x01"), false}},
    });
    EXPECT_EQ(bytes, QByteArray("[\r\n"
                                "    {\r\n"
                                "        \"objeto\":\"CAF\xC3\x89 \\\"TIPO\\\" A\\\\B\",\r\n"
                                "        \"sistema_pregao\":\"X\"\r\n"
                                "    },\r\n"
                                "    {\r\n"
                                "        \"objeto\":\"LINHA\\nDUPLA\\t\\u0001\"\r\n"
                                "    }\r\n"
                                "]\r\n"));
    EXPECT_TRUE(jsonValido(bytes));
    QJsonParseError erro;
    // Reading the value back shows that the escaping lost nothing.
    EXPECT_EQ(QJsonDocument::fromJson(bytes, &erro)[0]["objeto"].toString(),
              QStringLiteral("CAFÉ \"TIPO\" A\\B"));
}

// JSON allows no leading zeros, so "03" becomes "3". Decimals stay as given, "0.50" included, and
// a zero loses its minus sign. A digit is needed on both sides of the point, so "12." and ".5" are
// refused.
TEST(SincJsonFile, NumbersAreValidJsonNumbers) {
    const struct {
        const char *fonte;
        const char *numero; // nullptr: no number
    } casos[] = {
        {"03", "3"},      {"0000", "0"},          {"15", "15"},       {"1520.35", "1520.35"},
        {"0.50", "0.50"}, {"-2.5301", "-2.5301"}, {"-44.3", "-44.3"}, {"-0.00", "0.00"},
        {" 7 ", "7"},     {"", nullptr},          {"abc", nullptr},   {"1,5", nullptr},
        {"12.", nullptr}, {"-", nullptr},         {".5", nullptr},
    };
    for (const auto &c : casos) {
        const auto n = SincJsonFile::numeroJson(QString::fromLatin1(c.fonte));
        if (!c.numero) {
            EXPECT_FALSE(n.has_value()) << c.fonte;
            // An empty optional has no value to read, so the checks below are for accepted texts
            // only.
            continue;
        }
        ASSERT_TRUE(n.has_value()) << c.fonte;
        EXPECT_EQ(*n, QLatin1String(c.numero)) << c.fonte;
        EXPECT_TRUE(jsonValido(escreve({{{"n", *n, true}}}))) << c.fonte;
    }
}

} // namespace
