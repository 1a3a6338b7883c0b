#include "ReportFixtures.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportError.h"

#include <QBuffer>
#include <QImage>

using namespace vesko;
using namespace vesko::report;
using namespace vesko::report::fixtures;

namespace {

class BankReport : public ::testing::Test {
protected:
    void SetUp() override {
        data = bankAccounts();
        report.layout = bankLayout();
        report.setDataSource(QStringLiteral("Contas"), data.get());
    }
    std::unique_ptr<MemoryDataSource> data;
    Report report;
};

// Left and right columns of a trial balance, each its own sub-report over its own line table.
ReportLayout sideLayout(const QString &name, const QString &pipeline, const QString &caption) {
    ReportLayout l;
    l.name = name;
    l.pipeline = pipeline;
    l.pageHeader.height = 6;
    l.pageHeader.add(label(name + "Tit", {0, 0, 60, 5}, caption, font(9, true)));
    l.pageHeader.add(label(name + "RS", {60, 0, 35, 5}, QStringLiteral("R$"), font(9, true), Align::Right));
    l.detail.height = 20;
    l.detail.add(dataField(name + "Nome", {0, 1, 60, 5}, QStringLiteral("Nome_Conta")));
    Component &v = l.detail.add(dataField(name + "Valor", {60, 1, 35, 5}, QStringLiteral("Valor3"),
                                          QStringLiteral("#,0.00;-#,0.00"), Align::Right));
    v.blankWhenZero = true;
    return l;
}

std::unique_ptr<MemoryDataSource> lines(const QString &prefix, int count) {
    auto ds = std::make_unique<MemoryDataSource>(QStringList{"Nome_Conta", "Valor3"});
    for (int i = 1; i <= count; ++i)
        ds->append(
            {QStringLiteral("%1 %2").arg(prefix).arg(i, 2, 10, QLatin1Char('0')), double(i * 100) + 0.5});
    return ds;
}

} // namespace

TEST_F(BankReport, GroupedWithSumsPageBreaksAndPageXofY) {
    const ReportDocument doc = laidOut(report);
    expectDump(QStringLiteral("grouped_sums"), doc);
    ASSERT_EQ(doc.pageCount(), 2);
    // The sum shown ahead in each bank's header equals the footer's.
    EXPECT_EQ(textsNamed(doc, "sumAhead"), (QStringList{"13.095,92", "2.100,00", "3,00"}));
    EXPECT_EQ(textsNamed(doc, "sumBanco"), textsNamed(doc, "sumAhead"));
    EXPECT_EQ(textsNamed(doc, "sumGeral"), QStringList{"15.198,92"});
    EXPECT_EQ(textsNamed(doc, "pagina"), (QStringList{"Página 1 de 2", "Página 2 de 2"}));
    // The zero balance is blank, the others print.
    EXPECT_EQ(textsNamed(doc, "dbTotal").size(), 8);
}

TEST_F(BankReport, KeepTogetherMovesAWholeGroupToTheNextPage) {
    report.group(QStringLiteral("ppGroup1")).keepTogether = true;
    const ReportDocument doc = laidOut(report);
    expectDump(QStringLiteral("keep_together"), doc);
    // CEF would have broken after its second account; it starts page 2 instead.
    EXPECT_EQ(textsOf(doc, 0).filter(QStringLiteral("CEF")), QStringList());
    ASSERT_FALSE(named(doc, 1, "dbSigla").empty());
    EXPECT_EQ(named(doc, 1, "dbSigla").front()->text, QStringLiteral("CEF"));
    EXPECT_NEAR(named(doc, 1, "dbSigla").front()->rect.top(), 30 + 2, 0.01);
    EXPECT_EQ(textsNamed(doc, "sumBanco"), (QStringList{"13.095,92", "2.100,00", "3,00"}));
}

// A long report packs its finished pages as it goes; a group kept together that breaks late in it is
// taken off the pages it began on and laid out again, whole, at the top of the next.
TEST(Paginator, KeepTogetherLateInALongReportMovesTheWholeGroup) {
    auto contas = std::make_unique<MemoryDataSource>(QStringList{"BANCO", "SIGLA", "CONTA", "RECUR", "TOTAL"});
    QStringList todas;
    for (int banco = 1; banco <= 40; ++banco)
        for (int c = 1; c <= 1 + banco % 4; ++c) {
            const QString conta = QStringLiteral("%1-%2").arg(banco).arg(c);
            contas->append({QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0')),
                            QStringLiteral("B%1").arg(banco), conta, "00100", fixtures::money("1")});
            todas << conta;
        }
    Report report(bankLayout());
    report.setDataSource(QStringLiteral("Contas"), contas.get());
    report.group(QStringLiteral("ppGroup1")).keepTogether = true;
    const ReportDocument doc = layoutReport(report);
    ASSERT_GT(doc.pageCount(), 10);
    EXPECT_EQ(textsNamed(doc, "dbConta"), todas) << "every account once, in order";
    int movidos = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        // Every bank's accounts are on the page of its header.
        const QStringList textos = textsOf(doc, p);
        for (const Box *b : named(doc, p, "dbConta")) {
            const QString banco = b->text.section(u'-', 0, 0);
            EXPECT_TRUE(textos.contains(QStringLiteral("B") + banco)) << "page " << p + 1 << " " << b->text.toStdString();
        }
        const auto cabecalhos = named(doc, p, "dbSigla");
        if (p > 0 && !cabecalhos.empty() && cabecalhos.front()->rect.top() < 30 + 2 + 0.01)
            ++movidos;
    }
    EXPECT_GT(movidos, 3) << "groups that would have broken start their page";
    EXPECT_EQ(textsNamed(doc, "pagina").last(),
              QStringLiteral("Página %1 de %1").arg(doc.pageCount()));
}

TEST_F(BankReport, HiddenDetailPrintsOnlyTheGroupsAndTheirSums) {
    report.layout.detail.visible = false;
    const ReportDocument doc = laidOut(report);
    expectDump(QStringLiteral("hidden_detail"), doc);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(textsNamed(doc, "dbConta").isEmpty());
    EXPECT_EQ(textsNamed(doc, "sumAhead"), (QStringList{"13.095,92", "2.100,00", "3,00"}));
}

TEST(Paginator, SideBySideSubReportsGoOnInTheirOwnColumns) {
    ReportLayout l;
    l.name = QStringLiteral("ANEXO XII");
    l.page.paper = Paper::Letter;
    l.page.marginLeft = l.page.marginTop = l.page.marginRight = l.page.marginBottom = 10;
    l.pageHeader.height = 15;
    l.pageHeader.add(
        label("Tit", {0, 0, 195, 6}, QStringLiteral("ANEXO XII"), font(11, true), Align::Center));
    l.pageHeader.add(label("lbReceita", {0, 8, 95, 5}, QStringLiteral("RECEITA"), font(10, true)));
    l.pageHeader.add(label("lbDespesa", {100, 8, 95, 5}, QStringLiteral("DESPESA"), font(10, true)));
    l.detail.height = 10;
    l.detail.add(
        subReport("subReceita", {0, 0, 95, 10}, sideLayout("rec", "Receita", QStringLiteral("Títulos"))));
    l.detail.add(
        subReport("subDespesa", {100, 0, 95, 10}, sideLayout("des", "Despesa", QStringLiteral("Títulos"))));
    l.summary.height = 8;
    l.summary.add(label("lbTotRec", {0, 1, 40, 5}, QStringLiteral("TOTAL")));
    l.summary.add(label("ppLabel14", {60, 1, 35, 5}, QString(), {}, Align::Right));
    l.summary.add(label("lbTotDes", {100, 1, 40, 5}, QStringLiteral("TOTAL")));
    l.summary.add(label("ppLabel15", {160, 1, 35, 5}, QString(), {}, Align::Right));
    l.pageFooter.height = 8;
    l.pageFooter.add(
        systemField("pagina", {135, 1, 60, 5}, SystemField::PageNofM, {}, Align::Right, font(8)));

    Report report(l);
    auto receita = lines(QStringLiteral("Receita"), 15);
    auto despesa = lines(QStringLiteral("Despesa"), 5);
    report.setDataSource(QStringLiteral("Receita"), receita.get());
    report.setDataSource(QStringLiteral("Despesa"), despesa.get());
    report.setText(QStringLiteral("ppLabel14"), QStringLiteral("12.007,50"));
    report.setText(QStringLiteral("ppLabel15"), QStringLiteral("1.502,50"));

    const ReportDocument doc = laidOut(report);
    expectDump(QStringLiteral("side_by_side"), doc);
    ASSERT_EQ(doc.pageCount(), 2);
    // Eleven revenue lines fit under the sub-report's header on the first page, four go on.
    EXPECT_EQ(named(doc, 0, "recNome").size(), 11u);
    EXPECT_EQ(named(doc, 1, "recNome").size(), 4u);
    EXPECT_EQ(named(doc, 0, "desNome").size(), 5u);
    EXPECT_TRUE(named(doc, 1, "desNome").empty());
    // The continuing column prints its header again; the finished one does not.
    EXPECT_EQ(named(doc, 1, "recTit").size(), 1u);
    EXPECT_TRUE(named(doc, 1, "desTit").empty());
    // Both columns start level on the first page.
    EXPECT_DOUBLE_EQ(named(doc, 0, "recNome").front()->rect.top(),
                     named(doc, 0, "desNome").front()->rect.top());
    EXPECT_EQ(named(doc, 1, "ppLabel14").front()->text, QStringLiteral("12.007,50"));
}

TEST(Paginator, StackedSubReportFollowsTheOneAboveIt) {
    ReportLayout l;
    l.summary.height = 30;
    ReportLayout banks = sideLayout("bco", "Bancos", QStringLiteral("Banco"));
    banks.detail.height = 6;
    ReportLayout cheques =
        sideLayout("chq", "Cheques", QStringLiteral("Relação dos Cheques Emitidos e Não Descontados"));
    cheques.detail.height = 6;
    l.summary.add(subReport("subBancos", {0, 0, 95, 10}, banks));
    Component &second = l.summary.add(subReport("subCheques", {0, 14, 95, 10}, cheques));
    second.shiftRelativeTo = QStringLiteral("subBancos");

    Report report(l);
    auto b = lines(QStringLiteral("Banco"), 3);
    auto c = lines(QStringLiteral("Cheque"), 2);
    report.setDataSource(QStringLiteral("Bancos"), b.get());
    report.setDataSource(QStringLiteral("Cheques"), c.get());
    const ReportDocument doc = laidOut(report);
    ASSERT_EQ(doc.pageCount(), 1);
    const double top = 6.35;
    // 6 mm header + 3 rows of 6 mm, then the design gap of 4 mm.
    EXPECT_NEAR(named(doc, 0, "chqTit").front()->rect.top(), top + 6 + 18 + 4, 0.01);
    EXPECT_EQ(named(doc, 0, "chqNome").size(), 2u);
}

TEST(Paginator, MemoStretchesItsBandAcrossPagesAndShiftsWhatFollows) {
    ReportLayout l;
    l.page.paper = Paper::A4;
    l.detail.height = 20;
    QString text;
    for (int i = 0; i < 120; ++i)
        text += QStringLiteral("Em 31 de março procedeu-se a apuração de saldo das operações registradas. ");
    l.detail.add(memo("ppMemo1", {0, 0, 100, 5}, text, font(10), Align::Justify));
    Component &after = l.detail.add(label("assinatura", {0, 10, 100, 5}, QStringLiteral("Contador")));
    after.shiftRelativeTo = QStringLiteral("ppMemo1");
    Report report(l);
    const ReportDocument doc = laidOut(report);
    ASSERT_GE(doc.pageCount(), 2);
    int lineCount = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const Box *b : named(doc, p, "ppMemo1")) {
            ++lineCount;
            EXPECT_LE(b->rect.bottom(), doc.pageSize(p).height() - 6.35 + 0.01);
        }
    }
    EXPECT_GT(lineCount, 100);
    // The memo's lines are justified but for the paragraph's last.
    const auto last = named(doc, doc.pageCount() - 1, "ppMemo1");
    EXPECT_FALSE(last.back()->justify);
    EXPECT_TRUE(named(doc, 0, "ppMemo1").front()->justify);
    // The signature comes after the memo's last line, on the last page.
    const auto sig = named(doc, doc.pageCount() - 1, "assinatura");
    ASSERT_EQ(sig.size(), 1u);
    EXPECT_GT(sig.front()->rect.top(), last.back()->rect.bottom());
    for (int p = 0; p + 1 < doc.pageCount(); ++p)
        EXPECT_TRUE(named(doc, p, "assinatura").empty());
}

TEST(Paginator, SectionsStartNewPagesAndCanBeHidden) {
    auto build = [](bool shortForm) {
        ReportLayout l;
        l.page.paper = Paper::Letter;
        l.page.orientation = Orientation::Landscape;
        l.pageHeader.height = 10;
        l.pageHeader.add(label("tit1", {0, 0, 100, 5}, QStringLiteral("Despesa Total do Poder Legislativo")));
        l.detail.height = 10;
        for (int q = 1; q <= 4; ++q) {
            ReportLayout section;
            section.pipeline = QStringLiteral("Q%1").arg(q);
            section.title.height = 8;
            section.title.add(label(QStringLiteral("lbQuadro%1").arg(q), {0, 0, 60, 5},
                                    QStringLiteral("QUADRO %1").arg(q)));
            section.detail.height = 6;
            section.detail.add(
                dataField(QStringLiteral("campo%1").arg(q), {0, 0, 150, 5}, QStringLiteral("CAMPO")));
            const auto kind = q == 1 ? SubReportKind::Child : SubReportKind::Section;
            Component &c =
                l.detail.add(subReport(QStringLiteral("quadro%1").arg(q), {0, 0, 250, 10}, section, kind));
            c.visible = !(shortForm && q > 2);
        }
        return l;
    };
    std::vector<std::unique_ptr<MemoryDataSource>> tables;
    auto run = [&](bool shortForm) {
        Report report(build(shortForm));
        EXPECT_EQ(report.layout.page.size(), QSizeF(279.4, 215.9));
        tables.clear();
        for (int q = 1; q <= 4; ++q) {
            tables.push_back(std::make_unique<MemoryDataSource>(QStringList{"CAMPO"}));
            tables.back()->append({QStringLiteral("linha do quadro %1").arg(q)});
            report.setDataSource(QStringLiteral("Q%1").arg(q), tables.back().get());
        }
        return laidOut(report);
    };
    const ReportDocument full = run(false);
    ASSERT_EQ(full.pageCount(), 4);
    for (int q = 1; q <= 4; ++q) {
        EXPECT_EQ(named(full, q - 1, QStringLiteral("lbQuadro%1").arg(q)).size(), 1u) << q;
        EXPECT_EQ(named(full, q - 1, "tit1").size(), 1u) << "page header on every page";
    }
    EXPECT_EQ(full.pageSize(0), QSizeF(279.4, 215.9));
    const ReportDocument shortForm = run(true);
    EXPECT_EQ(shortForm.pageCount(), 2);
    EXPECT_TRUE(textsNamed(shortForm, "lbQuadro3").isEmpty());
}

TEST_F(BankReport, GroupOnNewPageAndHeaderReprintedOnFollowingPages) {
    Group &g = report.group(QStringLiteral("ppGroup1"));
    g.newPage = true;
    g.reprintHeader = true;
    report.layout.detail.height = 70; // BB's four accounts take two pages
    const ReportDocument doc = laidOut(report);
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(named(doc, 0, "dbSigla").front()->text, QStringLiteral("BB"));
    EXPECT_EQ(named(doc, 1, "dbSigla").front()->text, QStringLiteral("BB")); // reprinted
    EXPECT_EQ(named(doc, 2, "dbSigla").front()->text, QStringLiteral("CEF"));
    EXPECT_EQ(named(doc, 3, "dbSigla").front()->text, QStringLiteral("BRADESCO"));
    // The reprinted header still sums the whole group.
    EXPECT_EQ(named(doc, 1, "sumAhead").front()->text, QStringLiteral("13.095,92"));
}

TEST_F(BankReport, HandlersSetTextsAndVisibilityForThisPrintingOnly) {
    report.layout.detail.beforePrint = QStringLiteral("DetailBeforePrint");
    report.layout.summary.beforePrint = QStringLiteral("ppSummaryBand1BeforePrint");
    report.group(QStringLiteral("ppGroup1")).header.beforePrint = QStringLiteral("HeaderBeforePrint");
    int detailCalls = 0;
    report.setHandler(QStringLiteral("DetailBeforePrint"), [&](PrintContext &ctx) {
        ++detailCalls;
        // Accounts of source 00200 print without their source code.
        ctx.setVisible(QStringLiteral("dbRecur"),
                       ctx.value(QStringLiteral("RECUR")) != QStringLiteral("00200"));
    });
    report.setHandler(QStringLiteral("HeaderBeforePrint"), [](PrintContext &ctx) {
        ctx.setText(QStringLiteral("lbBanco"),
                    QStringLiteral("Banco %1:").arg(ctx.value("BANCO").toString()));
    });
    report.component(QStringLiteral("lbGeral")).rect.setWidth(80); // room for the count
    report.setHandler(QStringLiteral("ppSummaryBand1BeforePrint"), [](PrintContext &ctx) {
        ctx.setText(QStringLiteral("lbGeral"),
                    QStringLiteral("TOTAL GERAL (%1 contas)").arg(ctx.recordCount()));
    });
    const ReportDocument doc = laidOut(report);
    // Once per account in each of the two printings: the built layout and the one read back.
    EXPECT_EQ(detailCalls, 2 * 9);
    EXPECT_EQ(textsNamed(doc, "dbRecur").size(), 7);
    EXPECT_EQ(textsNamed(doc, "lbBanco"), (QStringList{"Banco 001:", "Banco 104:", "Banco 237:"}));
    EXPECT_EQ(textsNamed(doc, "lbGeral"), QStringList{"TOTAL GERAL (9 contas)"});
    // The report's own layout is as it was designed.
    EXPECT_EQ(report.component(QStringLiteral("lbBanco")).text, QStringLiteral("Banco:"));
    EXPECT_TRUE(report.component(QStringLiteral("dbRecur")).visible);
}

TEST_F(BankReport, GroupHiddenAtRunTimeStillPrintsItsRecords) {
    report.layout.beforePrint = QStringLiteral("relatorioBeforePrint");
    report.setHandler(QStringLiteral("relatorioBeforePrint"),
                      [](PrintContext &ctx) { ctx.group(QStringLiteral("ppGroup1")).visible = false; });
    const ReportDocument doc = laidOut(report);
    EXPECT_TRUE(textsNamed(doc, "lbBanco").isEmpty());
    EXPECT_TRUE(textsNamed(doc, "sumBanco").isEmpty());
    EXPECT_EQ(textsNamed(doc, "dbConta").size(), 9);
    EXPECT_EQ(textsNamed(doc, "sumGeral"), QStringList{"15.198,92"});
}

TEST_F(BankReport, VariablesKeepTheirValueWhenAGroupIsLaidOutAgain) {
    report.group(QStringLiteral("ppGroup1")).keepTogether = true;
    // A running count of accounts per bank, computed on every record though shown in the footer.
    Component &count = report.layout.groups[0].footer.add(
        variable("varContas", {60, 2, 30, 5}, QStringLiteral("varContasCalc"), QStringLiteral("0 contas")));
    count.calcOnTraversal = true;
    count.scope = Scope::Group;
    count.scopeGroup = QStringLiteral("ppGroup1");
    report.setCalcHandler(QStringLiteral("varContasCalc"),
                          [](PrintContext &, QVariant &value) { value = value.toInt() + 1; });
    const ReportDocument doc = laidOut(report);
    EXPECT_EQ(textsNamed(doc, "varContas"), (QStringList{"4 contas", "3 contas", "2 contas"}));
}

TEST(Paginator, ReportWithoutDataPrintsItsBlankForm) {
    Report report(bankLayout());
    MemoryDataSource empty(QStringList{"BANCO", "SIGLA", "CONTA", "RECUR", "TOTAL"});
    report.setDataSource(QStringLiteral("Contas"), &empty);
    // The empty-period rule: a variable in the summary says there was no movement.
    report.layout.summary.add(variable("varSemMov", {0, 2, 90, 5}, QStringLiteral("varSemMovCalc")));
    report.setCalcHandler(QStringLiteral("varSemMovCalc"), [](PrintContext &ctx, QVariant &v) {
        v = ctx.isEmpty() ? QStringLiteral("Sem Movimento no Período") : QString();
    });
    ReportDocument doc = laidOut(report);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = textsOf(doc, 0);
    for (const char *t : {"PREFEITURA MUNICIPAL DE TESTE", "QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA",
                          "TOTAL GERAL", "0,00", "Sem Movimento no Período", "Página 1 de 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(textsNamed(doc, "lbBanco").isEmpty());

    report.layout.noData = NoDataBehaviour::BlankPage;
    doc = laidOut(report);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.page(0).boxes.empty());
    report.layout.noData = NoDataBehaviour::NoPages;
    EXPECT_EQ(laidOut(report).pageCount(), 0);
}

TEST(Paginator, ReportWithoutPipelinePrintsItsDetailOnce) {
    ReportLayout l;
    l.page.paper = Paper::Letter;
    l.detail.height = 30;
    l.detail.add(label("ppLabel26", {0, 0, 100, 6}, QStringLiteral("TERMO DE CONFERÊNCIA DE SALDO")));
    Component &signature =
        l.detail.add(region("ppRegionESQ", {0, 10, 80, 15},
                            {line("lnAss", {0, 0, 80, 1}), label("NOME_ESQUERDA", {0, 2, 80, 5}, "Fulano")}));
    signature.visible = false;
    l.pageFooter.height = 6;
    l.pageFooter.add(systemField("pag", {0, 0, 30, 5}, SystemField::PageNumber, QStringLiteral("pag 00")));
    l.pageFooter.add(systemField("data", {40, 0, 30, 5}, SystemField::PrintDate));
    Report report(l);
    report.printTime = QDateTime(QDate(2025, 3, 31), QTime(10, 0));
    ReportDocument doc = laidOut(report);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageSize(0), QSizeF(215.9, 279.4));
    EXPECT_EQ(textsOf(doc, 0), (QStringList{"TERMO DE CONFERÊNCIA DE SALDO", "pag 01", "31/03/2025"}));

    report.setVisible(QStringLiteral("ppRegionESQ"), true);
    doc = laidOut(report);
    ASSERT_EQ(named(doc, 0, "NOME_ESQUERDA").size(), 1u);
    EXPECT_NEAR(named(doc, 0, "NOME_ESQUERDA").front()->rect.top(), 6.35 + 10 + 2, 0.01);
    EXPECT_EQ(named(doc, 0, "lnAss").size(), 1u);
}

TEST(Paginator, ChildSubReportFollowsItsMasterRecord) {
    ReportLayout master;
    master.pipeline = QStringLiteral("Contas");
    master.detail.height = 8;
    master.detail.add(dataField("conta", {0, 0, 30, 5}, QStringLiteral("CONTA")));
    ReportLayout detail;
    detail.pipeline = QStringLiteral("Cheques");
    detail.detail.height = 5;
    detail.detail.add(dataField("cheque", {0, 0, 30, 5}, QStringLiteral("CHEQUE")));
    detail.detail.add(dataField("contaMestre", {30, 0, 30, 5}, QStringLiteral("CONTA"), {}, Align::Left));
    detail.detail.components.back().pipeline = QStringLiteral("Contas");
    Component &sub = master.detail.add(subReport("subCheques", {40, 0, 60, 8}, detail));
    sub.masterLinks = {{QStringLiteral("CONTA"), QStringLiteral("CONTA")}};

    MemoryDataSource contas(QStringList{"CONTA"});
    contas.append({"A"});
    contas.append({"B"});
    MemoryDataSource cheques(QStringList{"CONTA", "CHEQUE"});
    cheques.append({"B", "101"});
    cheques.append({"A", "201"});
    cheques.append({"B", "102"});
    Report report(master);
    report.setDataSource(QStringLiteral("Contas"), &contas);
    report.setDataSource(QStringLiteral("Cheques"), &cheques);
    const ReportDocument doc = laidOut(report);
    EXPECT_EQ(textsOf(doc, 0), (QStringList{"A", "201", "A", "B", "101", "B", "102", "B"}));
}

TEST(Paginator, ImagesLinesThatStretchAndPaperSizes) {
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(Qt::white);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    png.save(&buf, "PNG");

    ReportLayout l;
    l.page.paper = Paper::A4;
    l.page.orientation = Orientation::Landscape;
    l.pipeline = QStringLiteral("Logo");
    l.detail.height = 10;
    l.detail.add(dbImage("ppDBImage1", {0, 0, 40, 10}, QString(), QStringLiteral("LOGO")));
    Component &sep = l.detail.add(line("sep", {45, 0, 1, 10}, LinePosition::Left));
    sep.stretchWithParent = true;
    l.detail.add(
        memo("obs", {50, 0, 20, 5}, QStringLiteral("uma observação longa que quebra em várias linhas")));
    MemoryDataSource logo(QStringList{"LOGO", "MOSTRA"});
    logo.append({bytes, "S"});
    Report report(l);
    report.setDataSource(QStringLiteral("Logo"), &logo);
    const ReportDocument doc = laidOut(report);
    EXPECT_EQ(doc.pageSize(0), QSizeF(297, 210));
    const auto img = named(doc, 0, "ppDBImage1");
    ASSERT_EQ(img.size(), 1u);
    EXPECT_EQ(img.front()->image.size(), QSize(40, 20));
    EXPECT_NEAR(img.front()->rect.width(), 20, 0.01); // kept its proportions inside 40 x 10
    const auto memoLines = named(doc, 0, "obs");
    ASSERT_GT(memoLines.size(), 2u);
    const auto sepLine = named(doc, 0, "sep");
    ASSERT_EQ(sepLine.size(), 1u);
    EXPECT_NEAR(sepLine.front()->line.y2(), memoLines.back()->rect.bottom(), 0.01); // grew with the band
}

TEST(Paginator, NamesThatDoNotExistAreReported) {
    Report noSource(bankLayout());
    EXPECT_THROW(layoutReport(noSource), ReportError);

    auto data = bankAccounts();
    Report badField(bankLayout());
    badField.setDataSource(QStringLiteral("Contas"), data.get());
    badField.layout.detail.add(dataField("x", {0, 0, 10, 5}, QStringLiteral("NAO_EXISTE")));
    EXPECT_THROW(layoutReport(badField), ReportError);

    Report badHandler(bankLayout());
    badHandler.setDataSource(QStringLiteral("Contas"), data.get());
    badHandler.layout.detail.beforePrint = QStringLiteral("Nada");
    EXPECT_THROW(layoutReport(badHandler), ReportError);
    EXPECT_THROW(badHandler.component(QStringLiteral("semNome")), ReportError);
}

TEST(Paginator, AReportThatNamesNoPaperIsLaidOutOnA4) {
    ReportLayout l;
    l.detail.height = 10;
    l.detail.add(label("titulo", {0, 0, 40, 5}, QStringLiteral("Relatório")));
    Report report(l);
    const ReportDocument doc = layoutReport(report);
    ASSERT_GT(doc.pageCount(), 0);
    EXPECT_EQ(doc.pageSize(0), QSizeF(210, 297));
}
