#include "record_files/forms/ResumoGeracao.h"

#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"

using namespace vesko::report;

namespace {

// "Draft 10cpi" is a printer's fixed-pitch face; its place on screen and in PDF is a monospace one.
TextFont rascunho(bool negrito = false) {
    TextFont f = font(10, negrito);
    f.family = QStringLiteral("Liberation Mono");
    return f;
}

} // namespace

ResumoGeracao::ResumoGeracao(vesko::data::TDataSet &resumo)
    : m_ppRelatorio(std::make_unique<DataSetPipeline>(QStringLiteral("ppRelatorio"), &resumo)) {
    ReportLayout l;
    l.name = QStringLiteral("relatorio");
    l.pipeline = QStringLiteral("ppRelatorio");
    l.page.paper = Paper::Letter;
    const double w = l.page.printableWidth();
    Group &g = l.addGroup(QStringLiteral("grpGrupo"), QStringLiteral("GRUPO"));
    g.header.height = 7;
    g.header.add(dataField(QStringLiteral("dbGrupoDetalhe"), {0, 1, w, 5}, QStringLiteral("DETALHE"), {},
                           Align::Left, rascunho(true)));
    l.detail.height = 5;
    l.detail.add(dataField(QStringLiteral("dbTIPO"), {0, 0, 14, 5}, QStringLiteral("TIPO"), {}, Align::Left,
                           rascunho()));
    // A long line (the period of a consolidated run, a record's long name) goes on below, not cut.
    Component &detalhe = l.detail.add(dataField(QStringLiteral("dbDETALHE"), {15, 0, 100, 5}, QStringLiteral("DETALHE"),
                                                {}, Align::Left, rascunho()));
    detalhe.wordWrap = detalhe.stretch = true;
    l.detail.add(dataField(QStringLiteral("dbVALOR"), {116, 0, 45, 5}, QStringLiteral("VALOR"),
                           QStringLiteral("###,###,##0.00"), Align::Right, rascunho()));
    l.detail.add(dataField(QStringLiteral("dbQTD"), {162, 0, 22, 5}, QStringLiteral("QTD"), {}, Align::Right,
                           rascunho()));
    l.detail.add(label(QStringLiteral("lblReg"), {185, 0, 12, 5}, QStringLiteral("reg."), rascunho()));
    m_relatorio = std::make_unique<Report>(std::move(l));
    m_relatorio->setDataSource(QStringLiteral("ppRelatorio"), m_ppRelatorio.get());
    OutputSettings &o = m_relatorio->output;
    o.device = DeviceType::Screen;
    o.defaultFileDevice = DeviceType::Pdf;
    o.allowPrintToFile = true;
    // Saved from the preview, the summary is named for what it is, beside the run's files.
    o.fileName = QStringLiteral("Resumo da geração.pdf");
    o.preview.zoomMode = ZoomMode::PageWidth;
    o.preview.maximised = true;
}

ResumoGeracao::~ResumoGeracao() = default;
