/*
 * Checks the XML data packet format from both sides: what a client dataset writes, byte for byte,
 * and what it accepts when reading. Most tests build a dataset, save it to a temporary folder or
 * to memory, load the result into a second dataset and compare fields, rows and change counts.
 * Others read packets written inline or stored as golden files, to pin down encodings, row states
 * and field types. The failure tests share one pattern: put a dataset or file in a known state,
 * provoke the error, then prove that state is unchanged.
 */
#include "support/Caminhos.h"
#include "DataFixtures.h"

#include "platform/data/DataPacketXml.h"
#include "platform/sys/TextCodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace vesko;
using namespace vesko::data;
using vesko::test::codes;
using vesko::test::filledPeople;

namespace {

const QString kPackets = vesko::test::testsDir("/platform/data/packets/");

// A file that cannot be opened is recorded as a failure but still yields empty bytes, because the
// ASSERT macros cannot be used in a function that returns a value. A caller that depends on the
// content has to check for emptiness itself.
QByteArray readBytes(const QString &path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "missing " << path.toStdString();
    return f.readAll();
}

// The ASSERT leaves only this helper, not the calling test, which carries on after a failed open.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every field type the dataset layer has, with the values that are hard to keep: texts with
// accents, quotes, markup characters, line breaks, characters Windows-1252 lacks; integer and money
// extremes; binary bytes 0 to 255; milliseconds.
std::unique_ptr<TClientDataSet> allTypes() {
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("cdsTipos"));
    auto &d = ds->FieldDefs();
    d.Add(QStringLiteral("TEXTO"), FieldType::String, 60);
    d.Add(QStringLiteral("FIXO"), FieldType::FixedChar, 3);
    d.Add(QStringLiteral("MEMO"), FieldType::Memo);
    d.Add(QStringLiteral("BLOB"), FieldType::Blob);
    d.Add(QStringLiteral("PEQUENO"), FieldType::SmallInt);
    d.Add(QStringLiteral("INTEIRO"), FieldType::Integer);
    d.Add(QStringLiteral("GRANDE"), FieldType::LargeInt);
    d.Add(QStringLiteral("LOGICO"), FieldType::Boolean);
    d.Add(QStringLiteral("REAL"), FieldType::Float);
    d.Add(QStringLiteral("VALOR"), FieldType::Currency);
    // Precision and scale are set on the definition itself; they turn up in the file as WIDTH="18"
    // and DECIMALS="2".
    FieldDef &bcd = d.Add(QStringLiteral("DECIMAL"), FieldType::BCD);
    bcd.precision = 18;
    bcd.scale = 2;
    d.Add(QStringLiteral("DATA"), FieldType::Date);
    d.Add(QStringLiteral("HORA"), FieldType::Time);
    d.Add(QStringLiteral("MOMENTO"), FieldType::DateTime);
    ds->CreateDataSet();

    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(char(i));
    // Values are matched to fields by position, so this list has to follow the order of the
    // definitions. Currency raw units are ten-thousandths: -12345678 stands for -1234.5678, and
    // 999999999999 for 99999999.9999, which has four decimals although DECIMAL declares a scale of
    // 2.
    ds->AppendRecord({
        Value(QStringLiteral("Ação – “São João” & <Sé> 'x' ≠ 😀 fim")),
        Value(QStringLiteral("ÇÃO")),
        Value(QStringLiteral("Linha 1\r\nLinha\t2\nÚltima \"linha\"")),
        Value(allBytes),
        Value(qint64(-32768)),
        Value(qint64(2147483647)),
        Value(std::numeric_limits<qint64>::min()),
        Value(true),
        Value(0.1),
        Value(Currency::fromRaw(-12345678)),
        Value(Currency::fromRaw(999999999999)),
        Value(QDate(2024, 2, 29)),
        Value(QTime(23, 59, 58, 123)),
        Value(QDateTime(QDate(2024, 12, 31), QTime(13, 45, 30, 250), Qt::UTC)),
    });
    ds->AppendRecord({}); // every field empty
    // Sets zero, false and midnight beside empty and null values, which must not be confused with
    // each other. The blob needs its explicit length of 1, since a plain C string would end at the
    // zero byte and give an empty array.
    ds->AppendRecord({Value(QString()), Value(), Value(QStringLiteral("")), Value(QByteArray("\0", 1)),
                      Value(qint64(0)), Value(qint64(-1)), Value(std::numeric_limits<qint64>::max()),
                      Value(false), Value(-1.5e-7), Value(Currency::fromRaw(1)),
                      Value(Currency::fromRaw(-50)), Value(QDate(1, 1, 1)), Value(QTime(0, 0)),
                      Value(QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC))});
    ds->First();
    return ds;
}

// Leaves the cursor past the last record and does not restore it, unlike codes, so position checks
// have to come before this call.
std::vector<std::vector<Value>> rowsOf(TClientDataSet &ds) {
    std::vector<std::vector<Value>> out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        std::vector<Value> row;
        for (int i = 0; i < ds.FieldCount(); ++i)
            row.push_back(ds.Fields(i)->AsValue());
        out.push_back(row);
    }
    return out;
}

// An empty text is no value in the file: it reads back as an empty field.
Value asStored(const Value &v) {
    // Only text is folded to null. Zeros, false and binary values pass through unchanged and must
    // come back exactly as they were.
    if (v.kind() == Value::Kind::Text && v.textValue().isEmpty())
        return {};
    return v;
}

TEST(DataPacketXml, EveryFieldTypeSurvivesAFileRoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TIPOS.XML"));
    auto source = allTypes();
    source->SaveToFile(path);

    TClientDataSet loaded(QStringLiteral("cdsLido"));
    loaded.LoadFromFile(path);
    // Checked first, because rowsOf moves the cursor later on. Loading must leave it on the first
    // record.
    EXPECT_EQ(loaded.RecNo(), 1);
    ASSERT_EQ(loaded.FieldDefs().Count(), source->FieldDefs().Count());
    for (int i = 0; i < source->FieldDefs().Count(); ++i) {
        const FieldDef &a = source->FieldDefs()[i];
        const FieldDef &b = loaded.FieldDefs()[i];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.type, a.type) << a.name.toStdString();
        EXPECT_EQ(b.size, a.size) << a.name.toStdString();
        EXPECT_EQ(b.precision, a.precision) << a.name.toStdString();
        EXPECT_EQ(b.scale, a.scale) << a.name.toStdString();
    }
    const auto expected = rowsOf(*source);
    const auto actual = rowsOf(loaded);
    // Has to stop the test on a mismatch, since the loops index actual with the bounds of
    // expected.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        for (size_t c = 0; c < expected[r].size(); ++c)
            EXPECT_EQ(actual[r][c], asStored(expected[r][c]))
                << "row " << r << " field " << source->Fields(int(c))->FieldName().toStdString() << ": "
                << actual[r][c].toString().toStdString();
    }
    // Loaded rows count as the baseline, not as insertions waiting to be applied.
    EXPECT_EQ(loaded.ChangeCount(), 0);
}

TEST(DataPacketXml, WritesWindows1252WithItsDeclaration) {
    auto ds = allTypes();
    const QByteArray bytes = ds->XMLData();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>  "
                                 "<DATAPACKET Version=\"2.0\">"));
    // Accented letters, the en dash and the curly quotes as single bytes; what 1252 lacks as references.
    EXPECT_TRUE(
        bytes.contains("TEXTO=\"A\xE7\xE3o \x96 \x93S\xE3o Jo\xE3o\x94 &amp; &lt;S\xE9&gt; &apos;x&apos; "
                       "&#8800; &#128512; fim\""));
    // Carriage return, line feed and tab are written as character references because an XML parser
    // turns raw ones inside an attribute into spaces, which would lose the line breaks of a memo.
    EXPECT_TRUE(bytes.contains("MEMO=\"Linha 1&#13;&#10;Linha&#9;2&#10;\xDAltima &quot;linha&quot;\""));
    // Proves the accents are single bytes: in "Ação" the byte E7 would open a three-byte UTF-8
    // sequence, but E3 follows it and is no continuation byte.
    EXPECT_FALSE(text::isValidUtf8(bytes));
    // SUBTYPE is what separates money from a plain r8 field, which reads back as Float.
    EXPECT_TRUE(bytes.contains("<FIELD attrname=\"VALOR\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"));
    EXPECT_TRUE(
        bytes.contains("<FIELD attrname=\"DECIMAL\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"18\"/>"));
    // Milliseconds follow the seconds as three digits with no separator, so 23:59:58.123 becomes
    // 23:59:58123.
    EXPECT_TRUE(bytes.contains("DATA=\"20240229\" HORA=\"23:59:58123\" MOMENTO=\"20241231T13:45:30250\""));
    EXPECT_TRUE(bytes.contains("VALOR=\"-1234.5678\" DECIMAL=\"99999999.9999\""));
    // The empty record is a ROW without attributes; an empty text is left out.
    EXPECT_TRUE(bytes.contains("<ROW/>"));
    // The third record starts at BLOB because TEXTO and MEMO hold empty texts and FIXO is null, so
    // all three are omitted. The zero in PEQUENO is a real value and is written. AA== is Base64
    // for the single zero byte.
    EXPECT_TRUE(bytes.contains("<ROW BLOB=\"AA==\" PEQUENO=\"0\""));
    EXPECT_TRUE(bytes.endsWith("</ROWDATA></DATAPACKET>\r\n"));
}

// Fixes the exact output for a realistic list, so a change in attribute order, spacing or escaping
// shows up here even if the file would still load.
TEST(DataPacketXml, ErrorListFileMatchesTheGoldenBytes) {
    TClientDataSet list(QStringLiteral("cdsXML_Erros"));
    list.FieldDefs().Add(QStringLiteral("SEQ"), FieldType::Integer);
    list.FieldDefs().Add(QStringLiteral("STATUS"), FieldType::FixedChar, 1);
    list.FieldDefs().Add(QStringLiteral("TIPO"), FieldType::FixedChar, 60);
    list.FieldDefs().Add(QStringLiteral("ID"), FieldType::FixedChar, 60);
    list.FieldDefs().Add(QStringLiteral("ERRO"), FieldType::FixedChar, 256);
    list.FieldDefs().Add(QStringLiteral("SOLUCAO"), FieldType::Memo);
    list.CreateDataSet();
    // SEQ 11 goes in before SEQ 1 on purpose: records must be written in insertion order, not
    // sorted. The arrow in the memo has no Windows-1252 byte, so it exercises character references
    // too.
    list.AppendRecord(
        {Value(qint64(11)), Value("E"), Value("EMPENHOS"), Value("20240101001"), Value("SEM DADOS"),
         Value(QStringLiteral("Cadastre o empenho em Execução → Empenhos.\r\nDepois gere \"de novo\"."))});
    list.AppendRecord({Value(qint64(1)), Value("E"), Value("PLANEJAMENTO"), Value(QString()),
                       Value(QStringLiteral("Órgão sem código do TCE")),
                       Value(QStringLiteral("Informe o código em Cadastros > Órgãos & Unidades."))});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    list.SaveToFile(path);
    const QByteArray expected = readBytes(kPackets + QStringLiteral("LOG_ERROS.XML"));
    // Without this, a missing golden file would go on to be compared as empty text and bury the
    // real cause under a long difference.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(readBytes(path).toStdString(), expected.toStdString());

    // And the golden file reads back as the list.
    TClientDataSet back;
    back.LoadFromFile(kPackets + QStringLiteral("LOG_ERROS.XML"));
    EXPECT_EQ(back.RecordCount(), 2);
    EXPECT_EQ(back.FieldDefs()[1].type, FieldType::FixedChar);
    EXPECT_EQ(back.FieldByName(u"SOLUCAO")->AsString(),
              QStringLiteral("Cadastre o empenho em Execução → Empenhos.\r\nDepois gere \"de novo\"."));
    back.Next();
    EXPECT_EQ(back.FieldByName(u"ERRO")->AsString(), QStringLiteral("Órgão sem código do TCE"));
    // ID was appended as an empty text. The file leaves it out, so it comes back as null.
    EXPECT_TRUE(back.FieldByName(u"ID")->IsNull());
}

TEST(DataPacketXml, ChangeLogIsAppliedAndKept) {
    TClientDataSet ds;
    // The packet carries its own history, so the dataset must show the final rows and still know
    // how each one came about.
    ds.LoadFromFile(kPackets + QStringLiteral("change_log.xml"));
    // Ana modified twice, Carla deleted, Eva inserted then modified, Zeca inserted then deleted.
    EXPECT_EQ(codes(ds), (QList<int>{1, 2, 4, 7}));
    ds.First();
    EXPECT_EQ(ds.FieldByName(u"NOME")->AsString(), QStringLiteral("Ana Maria"));
    // Raw 155000 is 15.5, as the raw unit is a ten-thousandth.
    EXPECT_EQ(ds.FieldByName(u"VALOR")->AsCurrency(), Currency::fromRaw(155000));
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Modified);
    // Ana was modified twice, yet the old value is the one from before the first change, not the
    // intermediate version.
    EXPECT_EQ(ds.FieldByName(u"NOME")->OldValue(), Value(QStringLiteral("Ana")));
    ds.Last();
    EXPECT_EQ(ds.FieldByName(u"NOME")->AsString(), QStringLiteral("Eva Lima"));
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Inserted);
    // Counts one change per surviving difference: Ana modified, Carla deleted, Eva inserted. Ana's
    // second edit adds nothing, and Zeca's insertion and deletion cancel out.
    EXPECT_EQ(ds.ChangeCount(), 3);
    // Guards the front() call that follows, which is undefined on an empty list.
    ASSERT_EQ(ds.store()->deletedRows().size(), 1u);
    EXPECT_EQ(ds.store()->deletedRows().front()->oldValues()[1], Value(QStringLiteral("Carla")));

    // The log is the file's: cancelling it gives the rows as first read.
    ds.CancelUpdates();
    // Sorting by CODIGO keeps the check independent of where the restored Carla is placed.
    // Cancelling brings back 3 and drops the inserted 7.
    ds.setIndexFieldNames(QStringLiteral("CODIGO"));
    EXPECT_EQ(codes(ds), (QList<int>{1, 2, 3, 4}));
    ds.First();
    EXPECT_EQ(ds.FieldByName(u"NOME")->AsString(), QStringLiteral("Ana"));

    // Saving writes the resulting rows only.
    ds.setIndexFieldNames({});
    // A fresh load brings the log back after the cancel, so the save that follows really has
    // changes to flatten.
    ds.LoadFromFile(kPackets + QStringLiteral("change_log.xml"));
    const QByteArray clean = ds.XMLData();
    EXPECT_FALSE(clean.contains("RowState"));
    EXPECT_FALSE(clean.contains("CHANGE_LOG"));
    TClientDataSet again;
    again.setXMLData(clean);
    EXPECT_EQ(codes(again), (QList<int>{1, 2, 4, 7}));
    // The clean packet carries no row states, so its rows arrive as unmodified.
    EXPECT_EQ(again.ChangeCount(), 0);
}

// Seven ROW elements become four current rows and one deleted row. A RowState 8 row follows its
// RowState 1 original and holds only what changed: an absent attribute keeps the original value,
// so CODIGO stays 1 for Ana Maria, while a present but empty one, as for Davi, clears the field.
// RowState 2 moves Carla to the deleted list, and RowState 4 marks Eva as inserted.
TEST(DataPacketXml, RowStatesWithoutLogPairEachModificationWithItsOriginal) {
    const QByteArray xml =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"CODIGO\" fieldtype=\"i4\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" "
        "WIDTH=\"20\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW RowState=\"1\" CODIGO=\"1\" NOME=\"Ana\"/><ROW RowState=\"8\" NOME=\"Ana Maria\"/>"
        "<ROW CODIGO=\"2\" NOME=\"Bruno\"/><ROW RowState=\"2\" CODIGO=\"3\" NOME=\"Carla\"/>"
        "<ROW RowState=\"1\" CODIGO=\"4\" NOME=\"Davi\"/><ROW RowState=\"8\" NOME=\"\"/>"
        "<ROW RowState=\"4\" CODIGO=\"5\" NOME=\"Eva\"/></ROWDATA></DATAPACKET>";
    const DataPacket p = DataPacketXml::read(xml);
    // Stops here on a wrong count, because the checks that follow index up to row 3.
    ASSERT_EQ(p.rows.size(), 4u);
    EXPECT_EQ(p.rows[0].values[1], Value(QStringLiteral("Ana Maria")));
    EXPECT_EQ(p.rows[0].values[0], Value(qint64(1)));
    EXPECT_EQ(p.rows[0].status, UpdateStatus::Modified);
    EXPECT_EQ(p.rows[1].status, UpdateStatus::Unmodified);
    EXPECT_TRUE(p.rows[2].values[1].isNull()); // a modification that empties a field
    EXPECT_EQ(p.rows[3].status, UpdateStatus::Inserted);
    ASSERT_EQ(p.deleted.size(), 1u);
    EXPECT_EQ(p.deleted[0].original[0], Value(qint64(3)));
}

TEST(DataPacketXml, LegacyWindows1252FileWithoutDeclarationLoads) {
    TClientDataSet ds(QStringLiteral("cdsContPrePatronal"));
    ds.LoadFromFile(kPackets + QStringLiteral("legacy_1252.xml"));
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.FieldByName(u"MES")->AsString(), QStringLiteral("MARÇO – 1º trimestre"));
    EXPECT_EQ(ds.FieldByName(u"VALOR")->AsFloat(), 1234.56);
    EXPECT_EQ(ds.FieldByName(u"DATA")->AsDate(), QDate(2024, 3, 31));
    ds.Next();
    // The euro sign and the curly quotes lie in the range 80 to 9F, where ISO-8859-1 has only
    // control characters, so this text reads correctly only if the bytes are taken as
    // Windows-1252.
    EXPECT_EQ(ds.FieldByName(u"MES")->AsString(), QStringLiteral("13º SALÁRIO € ‘ok’"));
    EXPECT_TRUE(ds.FieldByName(u"DATA")->IsNull());
    ds.Next();
    EXPECT_TRUE(ds.FieldByName(u"MES")->IsNull());
    // The declared size belongs to the field, so it is available even on a record where the value
    // is null.
    EXPECT_EQ(ds.FieldByName(u"MES")->Size(), 256);
}

// The same row in the encodings the suite's files come in; each must read "São Luís – MA".
TEST(DataPacketXml, ReadsTheDeclaredEncodingAndGuessesOnlyWithoutOne) {
    const QString name = QStringLiteral("São Luís – MA");
    // Only the prefix and the value bytes vary between cases. An empty prefix makes the packet
    // start directly at its root element, with no declaration to read.
    const auto packet = [](const QByteArray &decl, const QByteArray &value) {
        return decl +
               "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" "
               "WIDTH=\"40\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOME=\"" +
               value + "\"/></ROWDATA></DATAPACKET>";
    };
    const QByteArray utf8 = name.toUtf8();
    const QByteArray cp1252 = text::toWin1252(name);
    // The two encodings differ in every non-ASCII character: ã is C3 A3 in UTF-8 but E3 in
    // Windows-1252, and the en dash is E2 80 93 against 96. The ISO-8859-1 case therefore expects
    // byte 96 to be read as an en dash although strict Latin-1 has a control character there. The
    // character reference case is pure ASCII and mixes decimal and hexadecimal forms.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"no declaration, UTF-8", packet("<?xml version=\"1.0\" standalone=\"yes\"?>", utf8)},
        {"no declaration, Windows-1252", packet("<?xml version=\"1.0\" standalone=\"yes\"?>", cp1252)},
        {"no XML declaration at all", packet("", cp1252)},
        {"declared UTF-8", packet("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", utf8)},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + packet("<?xml version=\"1.0\"?>", utf8)},
        {"declared windows-1252", packet("<?xml version='1.0' encoding='Windows-1252'?>", cp1252)},
        {"declared ISO-8859-1 with 1252 bytes",
         packet("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", cp1252)},
        {"character references", packet("<?xml version=\"1.0\"?>", "S&#227;o Lu&#xED;s &#8211; MA")},
    };
    for (const auto &c : cases) {
        const DataPacket p = DataPacketXml::read(c.bytes, QStringLiteral("x.xml"));
        ASSERT_EQ(p.rows.size(), 1u) << c.what;
        EXPECT_EQ(p.rows[0].values[0], Value(name)) << c.what;
    }
}

// --- bad input -----------------------------------------------------------------------------------

struct BadFile {
    const char *name;
    QByteArray bytes;
    // Held as UTF-8 and decoded with fromUtf8 before the comparison, since the messages contain
    // accents.
    const char *says; // part of the message
};

// Stops inside the open FIELDS element. withField adds the field definitions, closes that element
// and supplies the rows, so the two have to be changed together.
const char *const kHead =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";

QByteArray withField(const QByteArray &field, const QByteArray &rows) {
    return kHead + field + "</FIELDS><PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

std::vector<BadFile> badFiles() {
    // The truncated case cuts this file inside the tag of its second record. The search text
    // includes the closing quote, so it skips SEQ="11" and finds SEQ="1"; the text is 12 bytes
    // long, and keeping 20 ends the file 8 bytes after it.
    const QByteArray golden = readBytes(kPackets + QStringLiteral("LOG_ERROS.XML"));
    // Each entry breaks one thing and names the message fragment that identifies it. 20230229 has
    // the right shape but is no date, as 2023 is not a leap year. KOI8-R is expected in lower case
    // in the message. In the last entry the byte E3 is followed by a quote, which is not a valid
    // UTF-8 sequence.
    return {
        {"truncated", golden.left(golden.indexOf("<ROW SEQ=\"1\"") + 20), "está incompleto"},
        {"not XML", QStringLiteral("Isto não é um arquivo XML").toUtf8(), "não é um XML válido"},
        {"empty", QByteArray(), "vazio"},
        {"unknown field type",
         withField("<FIELD attrname=\"ITENS\" fieldtype=\"nested\"><FIELDS/></FIELD>", ""),
         "o campo \"ITENS\" tem o tipo desconhecido \"nested\""},
        {"value of the wrong type",
         withField("<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>", "<ROW SEQ=\"dez\"/>"),
         "o valor \"dez\" do campo \"SEQ\" no registro 1"},
        {"impossible date", withField("<FIELD attrname=\"D\" fieldtype=\"date\"/>", "<ROW D=\"20230229\"/>"),
         "\"20230229\""},
        {"another XML document", "<?xml version=\"1.0\"?><RELATORIO/>", "\"RELATORIO\""},
        {"no field list", "<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>", "os registros vêm antes"},
        {"field repeated",
         withField("<FIELD attrname=\"A\" fieldtype=\"i4\"/><FIELD attrname=\"A\" fieldtype=\"i4\"/>", ""),
         "duas vezes"},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><DATAPACKET/>", "\"koi8-r\""},
        {"declared UTF-8 but not", "<?xml version=\"1.0\" encoding=\"utf-8\"?><DATAPACKET A=\"\xE3\"/>",
         "UTF-8"},
    };
}

TEST(DataPacketXml, BadFilesNameTheFileAndLeaveTheDataSetAsItWas) {
    QTemporaryDir dir;
    for (const BadFile &bad : badFiles()) {
        const QString path = dir.filePath(QStringLiteral("RUIM.XML"));
        writeBytes(path, bad.bytes);
        // A new dataset for each case keeps one failure from affecting the next. It is then moved
        // to record 2 and edited, so that a load which reset the position, the change log or the
        // values before failing would be noticed.
        auto ds = filledPeople();
        ds->Next();
        ds->Edit();
        ds->FieldByName(u"NOME")->setAsString(QStringLiteral("alterado"));
        ds->Post();
        try {
            ds->LoadFromFile(path);
            // Records the failure without leaving the loop, so the state checks and the remaining
            // cases still run.
            ADD_FAILURE() << bad.name << ": loaded";
        } catch (const DataPacketFileError &e) {
            EXPECT_TRUE(e.message().contains(u'"' + path + u'"')) << bad.name << ": " << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(bad.says))) << bad.name << ": " << e.what();
        }
        EXPECT_TRUE(ds->Active()) << bad.name;
        // codes walks the whole dataset but returns the cursor to its place, which is why RecNo
        // can still be expected to be 2 right after it.
        EXPECT_EQ(codes(*ds), (QList<int>{3, 1, 5, 2, 4})) << bad.name;
        EXPECT_EQ(ds->RecNo(), 2) << bad.name;
        EXPECT_EQ(ds->ChangeCount(), 1) << bad.name;
        EXPECT_EQ(ds->FieldByName(u"NOME")->AsString(), QStringLiteral("alterado")) << bad.name;
        EXPECT_EQ(ds->FieldDefs().Count(), 5) << bad.name;
    }
}

TEST(DataPacketXml, MissingFileAndMissingDeclaredFieldAreRefused) {
    QTemporaryDir dir;
    auto ds = filledPeople();
    const QString missing = dir.filePath(QStringLiteral("NAOEXISTE.XML"));
    try {
        ds->LoadFromFile(missing);
        ADD_FAILURE() << "loaded";
    } catch (const DataPacketFileError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("O arquivo \"%1\" não pôde ser lido: o arquivo não existe.").arg(missing));
    }

    // A dataset whose declared fields the file lacks stays open on its records.
    TClientDataSet typed(QStringLiteral("cdsTabela"));
    // Fields declared with addField are requirements on the file: both of these exist in it, and
    // its extra columns MES and DATA are no obstacle.
    typed.addField(QStringLiteral("ORDEM"), FieldType::Integer);
    typed.addField(QStringLiteral("VALOR"), FieldType::Float);
    typed.CreateDataSet();
    typed.AppendRecord({Value(qint64(1)), Value(2.5)});
    EXPECT_NO_THROW(
        typed.LoadFromFile(kPackets + QStringLiteral("legacy_1252.xml"))); // ORDEM, MES, VALOR, DATA
    // Three and not four: the file's records replace the appended one instead of joining it.
    EXPECT_EQ(typed.RecordCount(), 3);
    TClientDataSet other(QStringLiteral("cdsOutra"));
    other.addField(QStringLiteral("ORDEM"), FieldType::Integer);
    // CREDOR is not in the file, so the load must be refused and the record already present must
    // survive.
    other.addField(QStringLiteral("CREDOR"), FieldType::String, 60);
    other.CreateDataSet();
    other.AppendRecord({Value(qint64(7)), Value("X")});
    EXPECT_THROW(other.LoadFromFile(kPackets + QStringLiteral("legacy_1252.xml")), DataPacketFileError);
    EXPECT_TRUE(other.Active());
    EXPECT_EQ(other.FieldByName(u"CREDOR")->AsString(), QStringLiteral("X"));
}

// --- saving --------------------------------------------------------------------------------------

QStringList filesIn(const QTemporaryDir &dir) {
    // Hidden files are included so that a leftover temporary file with a leading dot is also
    // caught. Sorting by name gives a stable list to compare.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(DataPacketXml, FailedSaveLeavesThePreviousFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TABELA.XML"));
    auto ds = filledPeople();
    ds->SaveToFile(path);
    const QByteArray before = readBytes(path);

    // A disk that fills up half-way through the new file.
    for (int i = 0; i < 2000; ++i)
        vesko::test::addPerson(*ds, 100 + i, QStringLiteral("Pessoa com nome comprido %1").arg(i), {}, {},
                               {});
    // Simulates the full disk with the process limit on file size. The old limits are kept,
    // because the setting would otherwise apply to every later test in this process.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default the kernel ends the process with SIGXFSZ when a write passes the limit. With the
    // signal ignored, the write returns an error instead, which the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Leaves room for the old size plus 1000 bytes. The 2000 added names alone take more than
    // 50000 bytes, so the write is sure to fail after it has begun. Only the soft limit is
    // lowered, so it can be raised again without privileges.
    small.rlim_cur = rlim_t(before.size() + 1000);
    setrlimit(RLIMIT_FSIZE, &small);
    // A flag is used so that the result is judged only after the limit and the signal handler are
    // back in place.
    bool failed = false;
    try {
        ds->SaveToFile(path);
    } catch (const DataPacketFileError &e) {
        failed = true;
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O arquivo \"%1\" não pôde ser gravado").arg(path)))
            << e.what();
    }
    // The limit is lifted before the handler returns, so no write in between can meet the small
    // limit with the default, fatal action.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("TABELA.XML")}); // no temporary file left

    // A folder that does not exist.
    const QString nowhere = dir.filePath(QStringLiteral("nao/existe/TABELA.XML"));
    EXPECT_THROW(ds->SaveToFile(nowhere), DataPacketFileError);
    EXPECT_FALSE(QFile::exists(nowhere));

    // A field the format cannot hold fails before the file is touched.
    DataPacket odd = ds->Data();
    // Index 1 is NOME. Changing the type in the packet copy reaches a state that the dataset's own
    // definitions do not have here.
    odd.fields[1].type = FieldType::Unknown;
    EXPECT_THROW(DataPacketXml::writeFile(odd, path), DataPacketFileError);
    EXPECT_EQ(readBytes(path), before);

    // A closed dataset has nothing to save.
    TClientDataSet closed;
    // The dataset was never created, so the error is about its state rather than the file, and the
    // type expected is DatasetError.
    EXPECT_THROW(closed.SaveToFile(path), DatasetError);
    EXPECT_EQ(readBytes(path), before);
}

TEST(DataPacketXml, ReadOnlyFileIsNotReplaced) {
    // Root bypasses permission bits, so the save could succeed and the test would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TABELA.XML"));
    auto ds = filledPeople();
    ds->SaveToFile(path);
    const QByteArray before = readBytes(path);
    // Only the file is protected; its folder stays writable. On Unix, renaming a new file over
    // this one needs only folder rights, so the refusal has to come from respecting the file's own
    // permissions.
    QFile::setPermissions(path, QFile::ReadOwner);
    // Makes the dataset differ from the saved file, so that a replacement would change the bytes
    // and be detected.
    ds->Delete();
    EXPECT_THROW(ds->SaveToFile(path), DataPacketFileError);
    EXPECT_EQ(readBytes(path), before);
}

TEST(DataPacketXml, SavePostsThePendingRecordAndReplacesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TABELA.XML"));
    auto ds = filledPeople();
    ds->SaveToFile(path);
    // The cursor is on the first record, Carla with CODIGO 3, because filledPeople ends with
    // First.
    ds->Edit();
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Carla Dias"));
    ds->Append(); // posts Carla; the untouched new record is dropped by the save
    ds->SaveToFile(path);
    EXPECT_EQ(ds->State(), DataSetState::Browse);

    TClientDataSet back;
    back.LoadFromFile(path);
    // Five codes show that the untouched sixth record never reached the file.
    EXPECT_EQ(codes(back), (QList<int>{3, 1, 5, 2, 4}));
    back.First();
    EXPECT_EQ(back.FieldByName(u"NOME")->AsString(), QStringLiteral("Carla Dias"));
    // Entered as "10,50". The amount is stored as a number, so the trailing zero is not kept.
    EXPECT_EQ(back.FieldByName(u"VALOR")->AsString(), QStringLiteral("10,5"));
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("TABELA.XML")});
}

TEST(DataPacketXml, StreamsAndMemory) {
    auto ds = filledPeople();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ds->SaveToStream(buffer);
    // Closing ends the write mode; reopening for reading starts again at the first byte, where
    // LoadFromStream needs to begin.
    buffer.close();
    EXPECT_EQ(buffer.data(), ds->XMLData());

    buffer.open(QIODevice::ReadOnly);
    TClientDataSet back;
    back.LoadFromStream(buffer);
    EXPECT_EQ(codes(back), (QList<int>{3, 1, 5, 2, 4}));

    try {
        // Data from memory has no path, so the message speaks of the XML data instead of naming a
        // file.
        back.setXMLData("<DATAPACKET");
        ADD_FAILURE() << "loaded";
    } catch (const DataPacketFileError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Os dados XML não puderam ser lidos: o arquivo está incompleto."));
    }
    // The five records from the stream are still there after the failed load.
    EXPECT_EQ(back.RecordCount(), 5);
}

TEST(DataPacketXml, FieldAttributesAndOtherTypesOfTheFormat) {
    const QByteArray xml = withField(
        "<FIELD attrname=\"A\" fieldtype=\"i1\"/><FIELD attrname=\"B\" fieldtype=\"ui2\"/>"
        "<FIELD attrname=\"C\" fieldtype=\"ui4\" required=\"true\"/><FIELD attrname=\"D\" fieldtype=\"r4\" "
        "readonly=\"true\"/>"
        "<FIELD attrname=\"E\" fieldtype=\"fixedFMT\" DECIMALS=\"3\" WIDTH=\"12\"/>"
        "<FIELD attrname=\"F\" fieldtype=\"SQLdateTime\"/><FIELD attrname=\"G\" fieldtype=\"string.uni\" "
        "WIDTH=\"20\"/>"
        "<FIELD attrname=\"H\" fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\" WIDTH=\"1\"/>"
        "<FIELD attrname=\"I\" fieldtype=\"i4\" readonly=\"true\" SUBTYPE=\"Autoinc\"/>"
        "<FIELD attrname=\"COD_TCE\" fieldtype=\"string\" WIDTH=\"10\"><PARAM Name=\"ORIGIN\" "
        "Value=\"TABCATEC.COD_TCE\" "
        "Roundtrip=\"True\"/><PARAM Name=\"PROVFLAGS\" Value=\"3\" Type=\"i4\" Roundtrip=\"True\"/></FIELD>"
        "<FIELD fieldname=\"VALOR TOTAL\" attrname=\"VALOR_TOTAL\" fieldtype=\"r8\"/>",
        "<ROW A=\"-5\" B=\"65535\" C=\"4294967295\" D=\"1,25\" E=\"12.345\" F=\"20200101T08:00:00000\" "
        "G=\"ü\" "
        "H=\"AQID\" I=\"9\" COD_TCE=\"33903900\" VALOR_TOTAL=\"1.5E-3\"/>");
    const DataPacket p = DataPacketXml::read(xml);
    // Listed in field order, A to I, then COD_TCE and VALOR TOTAL. Unsigned types widen to the
    // next signed one that holds their full range: 65535 does not fit in 16 signed bits, so ui2
    // becomes Integer, and 4294967295 does not fit in 32, so ui4 becomes LargeInt. Autoinc is read
    // as a plain Integer.
    const FieldType types[] = {FieldType::SmallInt, FieldType::Integer, FieldType::LargeInt,
                               FieldType::Float,    FieldType::BCD,     FieldType::DateTime,
                               FieldType::String,   FieldType::Blob,    FieldType::Integer,
                               FieldType::String,   FieldType::Float};
    ASSERT_EQ(p.fields.Count(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(p.fields[i].type, types[i]) << i;
    EXPECT_TRUE(p.fields[2].required);
    EXPECT_TRUE(p.fields[3].readOnly);
    EXPECT_EQ(p.fields[4].precision, 12);
    EXPECT_EQ(p.fields[4].scale, 3);
    // WIDTH 20 gives size 10, because string.uni counts two per character.
    EXPECT_EQ(p.fields[6].size, 10);
    // The ORIGIN parameter holds table and column, and the part before the dot is the table.
    EXPECT_EQ(p.fields[9].originTable, QStringLiteral("TABCATEC"));
    // PROVFLAGS 3 has to set both of these flags together.
    EXPECT_EQ(p.fields[9].providerFlags, ProviderFlag::InUpdate | ProviderFlag::InWhere);
    // fieldname wins over attrname as the field's name, while the rows still carry the value under
    // attrname, here VALOR_TOTAL.
    EXPECT_EQ(p.fields[10].name, QStringLiteral("VALOR TOTAL"));
    const auto &v = p.rows.at(0).values;
    EXPECT_EQ(v[1], Value(qint64(65535)));
    EXPECT_EQ(v[2], Value(qint64(4294967295LL)));
    // Written in the packet as "1,25": the reader accepts a decimal comma as well as a point.
    EXPECT_EQ(v[3], Value(1.25));
    // 12.345 in ten-thousandths is 123450.
    EXPECT_EQ(v[4], Value(Currency::fromRaw(123450)));
    EXPECT_EQ(v[5], Value(QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC)));
    // AQID is Base64 for the three bytes 1, 2 and 3.
    EXPECT_EQ(v[7], Value(QByteArray("\x01\x02\x03")));
    EXPECT_EQ(v[10], Value(0.0015));

    // A name that is no XML name travels in fieldname, and comes back.
    const QByteArray written = DataPacketXml::write(p);
    EXPECT_TRUE(
        written.contains("<FIELD fieldname=\"VALOR TOTAL\" attrname=\"VALOR_TOTAL\" fieldtype=\"r8\"/>"));
    // The original type name is not kept: C was read from ui4 as LargeInt and is written as i8,
    // with its required flag preserved.
    EXPECT_TRUE(written.contains("<FIELD attrname=\"C\" fieldtype=\"i8\" required=\"true\"/>"));
    // Whatever type names the writer chose, reading its output again must give the same values for
    // the whole row.
    EXPECT_EQ(DataPacketXml::read(written).rows.at(0).values, v);
}

} // namespace
