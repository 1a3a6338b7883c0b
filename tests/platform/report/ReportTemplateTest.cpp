/*
 * Checks that a report layout survives being saved as an XML template, and that unsuitable files
 * are refused in the right way. A layout with many unusual properties is saved, loaded and
 * compared; other files are foreign, missing or deliberately damaged. The last test swaps a loaded
 * template into a report that already has its data source and handler, and prints it. Each test
 * works in its own temporary directory.
 */
#include "ReportFixtures.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

using namespace vesko;
using namespace vesko::report;
using namespace vesko::report::fixtures;

namespace {

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is flushed and closed when f goes out of scope, so callers can load it straight away. A
// failed open ends only this helper, not the calling test.
void writeAll(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every kind of component and property away from its default, a nested sub-report and a picture.
ReportLayout everything() {
    // Starts from the ordinary bank layout, so its bands, groups and fields are saved along with
    // the additions. A new layout property should get a value other than its default here;
    // otherwise losing it on saving would go unnoticed.
    ReportLayout l = bankLayout();
    l.page.orientation = Orientation::Landscape;
    l.page.paper = Paper::Letter;
    l.noData = NoDataBehaviour::BlankPage;
    l.beforePrint = QStringLiteral("relatorioBeforePrint");
    l.groups.front().keepTogether = true;
    l.groups.front().reprintHeader = true;
    l.detail.beforePrint = QStringLiteral("DetalheBeforePrint");
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    // The PNG is made in memory, so the picture needs no file on disk. Its bytes are compared
    // again after loading.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    l.title.add(image("imgLogo", {0, 0, 20, 10}, png));
    // The line break, quotes, angle brackets and ampersand all need care in XML, so this text
    // shows whether escaping and white space survive. The reference lets the next lines change the
    // component already stored in the band.
    Component &m = l.title.add(memo("ppMemo1", {0, 12, 100, 10}, QStringLiteral("Linha 1\nLinha 2 \"aspas\" <&>")));
    m.wordWrap = m.stretch = true;
    m.keepWhole = true;
    m.align = Align::Justify;
    Component rt;
    rt.kind = ComponentKind::RichText;
    rt.name = QStringLiteral("ppRichText1");
    rt.rect = {0, 20, 190, 10};
    rt.text = QStringLiteral("{\\rtf1 Prezado <NOME>}");
    rt.mailMerge = true;
    l.summary.add(rt);
    Component v = variable("ppVariable1", {0, 0, 50, 5}, QStringLiteral("ppVariable1Calc"), {}, Align::Center);
    v.scope = Scope::Group;
    v.scopeGroup = QStringLiteral("ppGroup1");
    v.calcOnTraversal = true;
    l.summary.add(v);
    l.summary.add(shape("shp", {0, 0, 10, 10}, ShapeType::Ellipse, 1.5));
    // A complete layout inside a component makes saving and loading work recursively. The link on
    // BANCO adds a list of field pairs to what must be kept.
    ReportLayout child;
    child.name = QStringLiteral("filho");
    child.pipeline = QStringLiteral("Contas");
    child.detail.height = 5;
    child.detail.add(dataField("dbConta2", {0, 0, 30, 5}, QStringLiteral("CONTA")));
    Component sub = subReport("ppSubReport1", {0, 30, 190, 5}, child, SubReportKind::Section);
    sub.masterLinks.push_back({QStringLiteral("BANCO"), QStringLiteral("BANCO")});
    l.summary.add(sub);
    l.summary.add(region("ppRegion1", {0, 40, 100, 10}, {label("lbDentro", {1, 1, 20, 5}, QStringLiteral("x"))}));
    return l;
}

TEST(ReportTemplate, EveryPropertySurvivesTheFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("MANEXO_III.RTM"));
    const ReportLayout l = everything();
    saveTemplate(l, file);
    EXPECT_EQ(templateKind(file), TemplateKind::Ours);
    const ReportLayout back = loadTemplate(file);
    // This compares the layouts as a whole; the checks after it look at single values directly, so
    // they don't depend on how thorough layoutsEqual is.
    EXPECT_TRUE(layoutsEqual(back, l));
    ASSERT_NE(back.find(QStringLiteral("imgLogo")), nullptr);
    EXPECT_EQ(back.find(QStringLiteral("imgLogo"))->imageData, l.find(QStringLiteral("imgLogo"))->imageData);
    EXPECT_EQ(back.find(QStringLiteral("ppMemo1"))->text, QStringLiteral("Linha 1\nLinha 2 \"aspas\" <&>"));
    ASSERT_NE(back.find(QStringLiteral("dbConta2")), nullptr); // inside the nested sub-report
    EXPECT_TRUE(back.find(QStringLiteral("ppRichText1"))->mailMerge);
    EXPECT_TRUE(back.find(QStringLiteral("ppMemo1"))->keepWhole);
    EXPECT_TRUE(readAll(file).contains("<vesko-report version=\"1\">"));
}

// The kind is judged by content, since this file has the same .RTM extension as the one saved
// above. A foreign file must raise its own error type and stay byte for byte as it was, and a path
// with no file counts as Missing.
TEST(ReportTemplate, AFileOfAnotherFormatIsLegacyAndLeftAlone) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("MANEXO_IV.RTM"));
    const QByteArray legacy = QByteArray("TPF0\x09TppReport\x09relatorio\x00\x01\x02", 20);
    writeAll(file, legacy);
    EXPECT_EQ(templateKind(file), TemplateKind::Legacy);
    EXPECT_THROW(loadTemplate(file), LegacyTemplateError);
    EXPECT_EQ(readAll(file), legacy);
    EXPECT_EQ(templateKind(dir.filePath(QStringLiteral("NADA.RTM"))), TemplateKind::Missing);
}

TEST(ReportTemplate, DamagedFilesRaiseNamingTheFileAndLine) {
    QTemporaryDir dir;
    const QByteArray good = layoutToXml(bankLayout());
    // The 5000 open regions are never closed, so the file is also incomplete. The expected message
    // is about nesting, which means the loader must stop at a depth limit before it reaches the
    // end.
    QByteArray deep = "<?xml version=\"1.0\"?>\n<vesko-report version=\"1\"><layout><band kind=\"detail\">";
    for (int i = 0; i < 5000; ++i)
        deep += "<region x=\"0\" y=\"0\" w=\"1\" h=\"1\">";
    const struct {
        const char *name;
        QByteArray bytes;
        const char *says;
    } cases[] = {
        {"truncated", good.left(good.size() / 2), "linha"},
        {"newer", QByteArray(good).replace("version=\"1\"", "version=\"7\""), "versão mais nova"},
        {"unknown component", QByteArray(good).replace("<label ", "<bogus ").replace("</label>", "</bogus>"), "bogus"},
        {"bad number", QByteArray(good).replace("height=\"20\"", "height=\"vinte\""), "vinte"},
        {"absurd size", QByteArray(good).replace("height=\"20\"", "height=\"1e300\""), "número inválido"},
        {"nesting", deep, "aninhamento"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".RTM"));
        writeAll(file, c.bytes);
        try {
            loadTemplate(file);
            ADD_FAILURE() << "loaded";
        } catch (const LegacyTemplateError &) {
            ADD_FAILURE() << "taken for a legacy file";
        } catch (const ReportError &e) {
            // The message must name the file as well as the fault, so that the user knows which
            // template to repair.
            EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
        }
    }
}

TEST(ReportTemplate, ALoadedTemplatePrintsWithTheReportsDataAndHandlers) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("MANEXO_XVIII.RTM"));
    ReportLayout user = bankLayout();
    user.find(QStringLiteral("lbGeral"))->text = QStringLiteral("SOMA DE TODOS");
    user.detail.beforePrint = QStringLiteral("marca");
    saveTemplate(user, file);

    auto data = bankAccounts();
    Report report(bankLayout());
    report.setDataSource(QStringLiteral("Contas"), data.get());
    int calls = 0;
    report.setHandler(QStringLiteral("marca"), [&](PrintContext &) { ++calls; });
    // Only the layout is replaced, so the data source and handler set earlier must still apply.
    // They are bound by name: the template names marca for its detail band, and the report calls
    // the function registered under that name.
    report.layout = loadTemplate(file);
    const ReportDocument doc = layoutReport(report);
    EXPECT_EQ(textsNamed(doc, QStringLiteral("lbGeral")), QStringList{QStringLiteral("SOMA DE TODOS")});
    // A handler lost in the swap would leave the count at 0, even though the changed label still
    // printed correctly.
    EXPECT_EQ(calls, 9);
}

} // namespace
