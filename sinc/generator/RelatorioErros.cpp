/*
 * Assembles the printable error list in two stages. A ReportLayout is filled first with page
 * header, nested groups, detail and footer; it then moves into a Report, which receives its data
 * source, output settings and header texts. The stages meet through names: setText() and
 * setDataSource() use the same strings as the layout, so a renamed label or pipeline has to change
 * in both places. The error rows come from the caller's pipeline, while the installation's own
 * data is queried here.
 */
#include "sinc/generator/RelatorioErros.h"

#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"

// The layout names the fields TIPO, ID, ERRO and SOLUCAO as plain strings, so the rows behind
// pipeline must carry exactly these.
std::unique_ptr<vesko::report::Report> RelatorioErrosGeracao(const QString &titulo,
                                                            vesko::report::DataSetPipeline &pipeline,
                                                            const QString &exercicio,
                                                            vesko::data::TFDConnection &conexao) {
    using namespace vesko::report;

    ReportLayout l;
    l.name = QStringLiteral("Relatorio");
    l.page.paper = Paper::A4;
    l.page.orientation = Orientation::Portrait;
    l.pipeline = QStringLiteral("ppXML_Erros");
    // Right-hand columns take whatever width is left: if w were 190, the ID field would get 190 -
    // 114 = 76 and the memos 190 - 22 = 168.
    const double w = l.page.printableWidth();

    l.pageHeader.height = 30;
    l.pageHeader.add(label(QStringLiteral("lblTitulo"), {0, 0, w, 6}, titulo,
                           font(12, true), Align::Center));
    l.pageHeader.add(label(QStringLiteral("lblExercicio"), {0, 7, w / 2, 5}, {}, font(9)));
    // The template is set on the component that add() hands back; %1 takes the page and %2 the
    // page count.
    l.pageHeader.add(systemField(QStringLiteral("lblPaginas"), {w / 2, 7, w / 2, 5}, SystemField::PageNofM, {},
                                 Align::Right, font(9)))
        .text = QStringLiteral("Página %1 de %2");
    l.pageHeader.add(label(QStringLiteral("lblEntidade"), {0, 12, w, 5}, {}, font(9, true))).keepWhole = true;
    l.pageHeader.add(label(QStringLiteral("lblEndereco"), {0, 17, w, 5}, {}, font(9)));
    l.pageHeader.add(label(QStringLiteral("lblCNPJ"), {0, 22, w, 5}, {}, font(9)));
    l.pageHeader.add(line(QStringLiteral("linCabecalho"), {0, 28, w, 1}, LinePosition::Top));

    // TIPO is the outer group and gets no components; its value is printed in the ID header, so it
    // is repeated for each ID.
    l.addGroup(QStringLiteral("grpTipo"), QStringLiteral("TIPO"));
    Group &grupoId = l.addGroup(QStringLiteral("grpID"), QStringLiteral("ID"));
    grupoId.keepTogether = true;
    grupoId.header.height = 6;
    grupoId.header.add(label(QStringLiteral("lblTipo"), {0, 0, 12, 5}, QStringLiteral("Tipo:"), font(9, true)));
    grupoId.header.add(dataField(QStringLiteral("dbTipo"), {12, 0, 90, 5}, QStringLiteral("TIPO"), {}, Align::Left,
                                 font(9)));
    grupoId.header.add(label(QStringLiteral("lblID"), {104, 0, 10, 5}, QStringLiteral("ID:"), font(9, true)));
    // The key is how the user finds the row in the suite: it wraps onto as many lines as it needs,
    // never losing a digit.
    Component id = dataField(QStringLiteral("dbID"), {114, 0, w - 114, 5}, QStringLiteral("ID"), {}, Align::Left,
                             font(9));
    id.wordWrap = true;
    id.stretch = true;
    grupoId.header.add(id);

    // Two lines of 5 with a gap of 0.5 end at 10.5, which fits the height of 11 before a memo
    // stretches.
    l.detail.height = 11;
    l.detail.add(label(QStringLiteral("lblErro"), {4, 0, 18, 5}, QStringLiteral("Erro:"), font(9, true)));
    Component erro = memo(QStringLiteral("mmErro"), {22, 0, w - 22, 5}, {}, font(9));
    erro.field = QStringLiteral("ERRO");
    erro.stretch = true;
    erro.wordWrap = true;
    l.detail.add(erro);
    l.detail.add(label(QStringLiteral("lblSolucao"), {4, 5.5, 18, 5}, QStringLiteral("Solução:"), font(9, true)));
    Component solucao = memo(QStringLiteral("mmSolucao"), {22, 5.5, w - 22, 5}, {}, font(9));
    solucao.field = QStringLiteral("SOLUCAO");
    solucao.stretch = true;
    solucao.wordWrap = true;
    // The solution starts at 5.5, just under the error's 5. Tied to mmErro, it moves down when a
    // long error text stretches, instead of printing over it.
    solucao.shiftRelativeTo = QStringLiteral("mmErro");
    l.detail.add(solucao);

    l.pageFooter.height = 8;
    l.pageFooter.add(line(QStringLiteral("linRodape"), {0, 0, w, 1}, LinePosition::Top));
    l.pageFooter.add(systemField(QStringLiteral("lblPagina"), {w - 40, 1.5, 40, 5}, SystemField::PageNumber, {},
                                 Align::Right, font(8)));

    // The layout is moved from here on, so neither l nor grupoId may be used below.
    auto relatorio = std::make_unique<Report>(std::move(l));
    relatorio->setDataSource(QStringLiteral("ppXML_Erros"), &pipeline);
    // A title "RELATORIO DE ERROS GERAÇÃO DO SINC" with exercicio 2024 gives "Erros SINC
    // 2024.pdf"; a title without that wording goes in whole.
    relatorio->output.device = DeviceType::Screen;
    // Saved from the preview, the list is named for what it is and its year, as the files of the run.
    relatorio->output.fileName = QStringLiteral("Erros ") + QString(titulo).remove(QStringLiteral("RELATORIO DE ERROS GERAÇÃO DO ")) +
                                 u' ' + exercicio + QStringLiteral(".pdf");

    // The header: the installation record's entity, address and CNPJ.
    vesko::data::TFDQuery CDSQR(QStringLiteral("CDSQR"), &conexao);
    // Just the first row is read, so with several records the lowest PK_CADCLI decides the header.
    CDSQR.setSQL(QStringLiteral("select CLNT1, ENDERE, CGC from CADCLI order by PK_CADCLI"));
    CDSQR.Open();
    relatorio->setText(QStringLiteral("lblExercicio"), QStringLiteral("Exercício: ") + exercicio);
    // With an empty CADCLI the three labels keep their empty text and the report is still
    // returned.
    if (!CDSQR.Eof()) {
        relatorio->setText(QStringLiteral("lblEntidade"), CDSQR.FieldByName(u"CLNT1")->AsString());
        relatorio->setText(QStringLiteral("lblEndereco"), CDSQR.FieldByName(u"ENDERE")->AsString());
        relatorio->setText(QStringLiteral("lblCNPJ"), CDSQR.FieldByName(u"CGC")->AsString());
    }
    return relatorio;
}

