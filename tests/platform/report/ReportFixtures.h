#pragma once

#include "support/Caminhos.h"
#include "platform/report/MemoryDataSource.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportDocument.h"
#include "platform/sys/Currency.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vesko::report::fixtures {

inline QVariant money(const char *text) {
    return QVariant::fromValue(*Currency::parse(QString::fromUtf8(text)));
}

// Bank accounts grouped by bank, as the bank-account statements print them.
inline std::unique_ptr<MemoryDataSource> bankAccounts() {
    auto ds = std::make_unique<MemoryDataSource>(QStringList{"BANCO", "SIGLA", "CONTA", "RECUR", "TOTAL"});
    ds->append({"001", "BB", "1234-5", "00100", money("1000.50")});
    ds->append({"001", "BB", "2345-6", "00200", money("-250.25")});
    ds->append({"001", "BB", "3456-7", "00100", money("0")});
    ds->append({"001", "BB", "4567-8", "00300", money("12345.67")});
    ds->append({"104", "CEF", "11-1", "00100", money("500")});
    ds->append({"104", "CEF", "22-2", "00100", money("1500.10")});
    ds->append({"104", "CEF", "33-3", "00200", money("99.90")});
    ds->append({"237", "BRADESCO", "9-1", "00100", money("1")});
    ds->append({"237", "BRADESCO", "9-2", "00100", money("2")});
    return ds;
}

// A4 portrait, 10 mm margins: a page header, a title, a group per bank with the bank's sum ahead in
// its header and again in its footer, tall detail rows so that a few records fill a page, a grand
// total and "Página x de y" in the page footer.
inline ReportLayout bankLayout() {
    ReportLayout l;
    l.name = QStringLiteral("ANEXO XVIII");
    l.pipeline = QStringLiteral("Contas");
    l.page.paper = Paper::A4;
    l.page.marginLeft = l.page.marginTop = l.page.marginRight = l.page.marginBottom = 10;

    l.pageHeader.height = 20;
    l.pageHeader.add(
        label("cli", {0, 0, 190, 6}, QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"), font(12, true)));
    l.pageHeader.add(
        label("Tit", {0, 7, 190, 5}, QStringLiteral("ANEXO XVIII"), font(10, true), Align::Center));
    l.pageHeader.add(line("lnHeader", {0, 19, 190, 1}));

    l.title.height = 10;
    l.title.add(label("Tit2", {0, 2, 190, 5}, QStringLiteral("QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA")));

    Group &g = l.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("BANCO"));
    g.header.height = 10;
    g.header.add(label("lbBanco", {0, 2, 20, 5}, QStringLiteral("Banco:")));
    g.header.add(dataField("dbBanco", {20, 2, 15, 5}, QStringLiteral("BANCO")));
    g.header.add(dataField("dbSigla", {35, 2, 60, 5}, QStringLiteral("SIGLA")));
    g.header.add(
        calc("sumAhead", {150, 2, 40, 5}, QStringLiteral("TOTAL"), QStringLiteral("#,0.00;-#,0.00")));
    g.footer.height = 10;
    g.footer.add(label("lbTotal", {100, 2, 20, 5}, QStringLiteral("Total:")));
    g.footer.add(dataField("dbSiglaTot", {120, 2, 30, 5}, QStringLiteral("SIGLA")));
    g.footer.add(
        calc("sumBanco", {150, 2, 40, 5}, QStringLiteral("TOTAL"), QStringLiteral("#,0.00;-#,0.00")));

    l.detail.height = 30;
    l.detail.add(dataField("dbConta", {10, 2, 40, 5}, QStringLiteral("CONTA")));
    l.detail.add(dataField("dbRecur", {50, 2, 40, 5}, QStringLiteral("RECUR")));
    Component &total = l.detail.add(dataField("dbTotal", {150, 2, 40, 5}, QStringLiteral("TOTAL"),
                                              QStringLiteral("#,0.00;-#,0.00"), Align::Right));
    total.blankWhenZero = true;

    l.summary.height = 10;
    l.summary.add(label("lbGeral", {100, 2, 40, 5}, QStringLiteral("TOTAL GERAL"), font(10, true)));
    l.summary.add(
        calc("sumGeral", {150, 2, 40, 5}, QStringLiteral("TOTAL"), QStringLiteral("#,0.00;-#,0.00")));

    l.pageFooter.height = 8;
    l.pageFooter.add(
        label("rodape", {0, 1, 60, 5}, QStringLiteral("VESKO - Contabilidade Pública"), font(8)));
    l.pageFooter.add(
        systemField("pagina", {130, 1, 60, 5}, SystemField::PageNofM, {}, Align::Right, font(8)));
    return l;
}

// Lays the report out from its layout as a template file gives it back: written and read again, the
// layout must be equal to the built one and print the same pages, and what it prints is what the
// expected dumps hold.
inline ReportDocument laidOut(Report &report) {
    const ReportLayout built = report.layout;
    const QString builtDump = layoutReport(report).dump();
    ReportLayout back = layoutFromXml(layoutToXml(built), QStringLiteral("round-trip"));
    EXPECT_TRUE(layoutsEqual(back, built)) << layoutToXml(built).toStdString();
    report.layout = std::move(back);
    struct Restore {
        Report &r;
        ReportLayout l;
        ~Restore() { r.layout = std::move(l); }
    } restore{report, built};
    ReportDocument doc = layoutReport(report);
    EXPECT_EQ(doc.dump().toStdString(), builtDump.toStdString()) << "the layout read back prints other pages";
    return doc;
}

// Compares a dump with the expected file kept under tests/; a missing file fails. The text laid out
// is written beside the build for a look when it differs.
inline void expectDump(const QString &name, const ReportDocument &doc) {
    const QString actual = doc.dump();
    const QString path =
        vesko::test::testsDir("/platform/report/expected/") + name + QStringLiteral(".txt");
    QFile f(path);
    QString expected;
    const bool present = f.open(QIODevice::ReadOnly);
    if (present)
        expected = QString::fromUtf8(f.readAll());
    if (!present || expected != actual) {
        QDir().mkpath(QStringLiteral("report-actual"));
        QFile out(QStringLiteral("report-actual/") + name + QStringLiteral(".txt"));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toUtf8());
    }
    ASSERT_TRUE(present) << "missing expected file " << path.toStdString();
    EXPECT_EQ(expected.toStdString(), actual.toStdString()) << "dump differs from " << path.toStdString();
}

// A page of a document unpacked for a test's checks, kept until the test program ends so that the
// boxes found on it stay where they are (the documents of the tests are small).
inline const Page &keptPage(const ReportDocument &doc, int page) {
    static std::deque<Page> kept;
    if (page < 0 || page >= doc.pageCount())
        throw std::out_of_range("page " + std::to_string(page) + " of " + std::to_string(doc.pageCount()));
    return kept.emplace_back(doc.page(page));
}

inline std::vector<const Box *> named(const ReportDocument &doc, int page, const QString &component) {
    std::vector<const Box *> out;
    for (const Box &b : keptPage(doc, page).boxes) {
        if (b.component == component)
            out.push_back(&b);
    }
    return out;
}

inline QStringList textsOf(const ReportDocument &doc, int page) {
    QStringList out;
    for (const Box &b : doc.page(page).boxes) {
        if (b.kind == BoxKind::Text)
            out << b.text;
    }
    return out;
}

inline QStringList textsNamed(const ReportDocument &doc, const QString &component) {
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const Box *b : named(doc, p, component))
            out << b->text;
    }
    return out;
}

} // namespace vesko::report::fixtures
