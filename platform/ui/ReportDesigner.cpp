#include "platform/ui/ReportDesigner.h"

#include "platform/report/Paginator.h"
#include "platform/report/PreviewService.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportTemplate.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vesko::ui {

using namespace vesko::report;

namespace {

constexpr double kSmallStep = 0.5;
constexpr double kBigStep = 5.0;
constexpr double kHandleMm = 1.5;

double snap(double mm) {
    return std::round(mm / kSmallStep) * kSmallStep;
}

QString kindName(ComponentKind k) {
    switch (k) {
    case ComponentKind::Label: return QStringLiteral("Texto");
    case ComponentKind::DataField: return QStringLiteral("Campo");
    case ComponentKind::Memo: return QStringLiteral("Memo");
    case ComponentKind::Line: return QStringLiteral("Linha");
    case ComponentKind::Shape: return QStringLiteral("Forma");
    case ComponentKind::RichText: return QStringLiteral("RichText");
    default: return QStringLiteral("Componente");
    }
}

} // namespace

// ---- canvas ------------------------------------------------------------------------------------------

DesignerCanvas::DesignerCanvas(ReportDesigner &designer) : m_designer(designer) {
    setObjectName(QStringLiteral("canvas"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

QSize DesignerCanvas::sizeHint() const {
    ReportLayout &l = m_designer.layout();
    double h = 0;
    for (const auto &b : m_designer.bands())
        h += kCaptionMm + b.band->height;
    return QSize(int((l.page.printableWidth() + 10) * kPxPerMm), int((h + 10) * kPxPerMm));
}

void DesignerCanvas::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const double width = m_designer.layout().page.printableWidth();
    double y = 0;
    const auto bands = m_designer.bands();
    for (int bi = 0; bi < int(bands.size()); ++bi) {
        const Band &b = *bands[size_t(bi)].band;
        p.fillRect(QRectF(0, y * kPxPerMm, width * kPxPerMm, kCaptionMm * kPxPerMm), QColor(225, 225, 225));
        p.setPen(Qt::black);
        p.drawText(QRectF(2, y * kPxPerMm, width * kPxPerMm, kCaptionMm * kPxPerMm), Qt::AlignVCenter,
                   bands[size_t(bi)].caption);
        y += kCaptionMm;
        p.setPen(QPen(Qt::gray, 0, Qt::DotLine));
        p.drawRect(QRectF(0, y * kPxPerMm, width * kPxPerMm, b.height * kPxPerMm));
        for (int ci = 0; ci < int(b.components.size()); ++ci) {
            const Component &c = b.components[size_t(ci)];
            const QRectF r((c.rect.x()) * kPxPerMm, (y + c.rect.y()) * kPxPerMm, c.rect.width() * kPxPerMm,
                           c.rect.height() * kPxPerMm);
            const bool sel = bi == m_designer.selectedBand() && m_designer.selected() == &c;
            p.setPen(QPen(sel ? Qt::blue : Qt::lightGray, 0, sel ? Qt::SolidLine : Qt::DashLine));
            p.drawRect(r);
            p.setPen(Qt::black);
            QString shown = c.kind == ComponentKind::DataField ? c.field : c.text;
            if (c.kind == ComponentKind::Variable || c.kind == ComponentKind::Calc)
                shown = c.name;
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown.left(200));
            if (sel)
                p.fillRect(QRectF(r.right() - kHandleMm * kPxPerMm, r.bottom() - kHandleMm * kPxPerMm,
                                  kHandleMm * kPxPerMm, kHandleMm * kPxPerMm),
                           Qt::blue);
        }
        y += b.height;
    }
}

void DesignerCanvas::mousePressEvent(QMouseEvent *e) {
    setFocus();
    const QPointF mm = e->position() / kPxPerMm;
    double y = 0;
    const auto bands = m_designer.bands();
    for (int bi = 0; bi < int(bands.size()); ++bi) {
        Band &b = *bands[size_t(bi)].band;
        y += kCaptionMm;
        if (mm.y() >= y && mm.y() < y + b.height) {
            const QPointF local(mm.x(), mm.y() - y);
            for (int ci = int(b.components.size()) - 1; ci >= 0; --ci) {
                const QRectF r = b.components[size_t(ci)].rect;
                if (r.adjusted(-0.5, -0.5, 0.5, 0.5).contains(local)) {
                    m_designer.selectAt(bi, ci);
                    const bool handle = local.x() >= r.right() - kHandleMm && local.y() >= r.bottom() - kHandleMm;
                    m_drag = handle ? Drag::Resize : Drag::Move;
                    m_pressMm = mm;
                    m_startRect = r;
                    m_dragSaved = false;
                    update();
                    return;
                }
            }
            m_designer.selectAt(bi, -1);
            update();
            return;
        }
        y += b.height;
    }
}

void DesignerCanvas::mouseMoveEvent(QMouseEvent *e) {
    Component *c = m_designer.selected();
    if (m_drag == Drag::None || !c)
        return;
    const QPointF d = e->position() / kPxPerMm - m_pressMm;
    QRectF r = m_startRect;
    if (m_drag == Drag::Move)
        r.moveTopLeft(QPointF(snap(r.x() + d.x()), snap(r.y() + d.y())));
    else
        r.setSize(QSizeF(std::max(kSmallStep, snap(r.width() + d.x())), std::max(kSmallStep, snap(r.height() + d.y()))));
    if (r == c->rect)
        return;
    if (!m_dragSaved) {
        m_designer.beginChange();
        m_dragSaved = true;
        c = m_designer.selected();
    }
    c->rect = r;
    m_designer.changed();
}

void DesignerCanvas::mouseReleaseEvent(QMouseEvent *) {
    m_drag = Drag::None;
}

void DesignerCanvas::keyPressEvent(QKeyEvent *e) {
    const double step = (e->modifiers() & Qt::ShiftModifier) ? kBigStep : kSmallStep;
    const bool resize = e->modifiers() & Qt::ControlModifier;
    double dx = 0, dy = 0;
    switch (e->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    case Qt::Key_Delete:
        m_designer.deleteSelected();
        return;
    case Qt::Key_Z:
        if (resize) {
            m_designer.undo();
            return;
        }
        [[fallthrough]];
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    if (resize)
        m_designer.resizeSelected(dx, dy);
    else
        m_designer.moveSelected(dx, dy);
}

// ---- designer ----------------------------------------------------------------------------------------

ReportDesigner::ReportDesigner(Report &report, const QString &templateFile, QWidget *parent)
    : QDialog(parent), m_report(report), m_file(templateFile), m_layout(report.layout) {
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Layout - %1").arg(report.layout.name));
    setWindowState(windowState() | Qt::WindowMaximized);
    setModal(true);

    auto *root = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto button = [&](const char *name, const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button("btnSalvar", QStringLiteral("Salvar"), [this] { save(); });
    button("btnDesfazer", QStringLiteral("Desfazer"), [this] { undo(); });
    button("btnVisualizar", QStringLiteral("Visualizar"), [this] { preview(); });
    const std::pair<const char *, ComponentKind> kinds[] = {
        {"btnTexto", ComponentKind::Label},  {"btnCampo", ComponentKind::DataField},
        {"btnMemo", ComponentKind::Memo},    {"btnLinha", ComponentKind::Line},
        {"btnForma", ComponentKind::Shape},  {"btnRichText", ComponentKind::RichText}};
    for (const auto &[name, kind] : kinds) {
        const ComponentKind k = kind;
        button(name, QStringLiteral("+ ") + kindName(k), [this, k] { addComponent(k); });
    }
    button("btnExcluir", QStringLiteral("Excluir"), [this] { deleteSelected(); });
    bar->addStretch();
    button("btnFechar", QStringLiteral("Fechar"), [this] { reject(); });
    root->addLayout(bar);

    auto *body = new QHBoxLayout;
    m_canvas = new DesignerCanvas(*this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_canvas);
    scroll->setWidgetResizable(false);
    body->addWidget(scroll, 1);
    auto *panel = new QWidget(this);
    buildPanel(panel);
    body->addWidget(panel);
    root->addLayout(body, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbStatus"));
    root->addWidget(m_status);
    m_canvas->resize(m_canvas->sizeHint());
    fillPanel();
}

std::vector<ReportDesigner::BandRef> ReportDesigner::bands() {
    std::vector<BandRef> out;
    ReportLayout &l = m_layout;
    out.push_back({&l.title, QStringLiteral("Título")});
    out.push_back({&l.pageHeader, QStringLiteral("Cabeçalho")});
    for (Group &g : l.groups)
        out.push_back({&g.header, QStringLiteral("Cabeçalho do grupo %1 (%2)").arg(g.name, g.field)});
    out.push_back({&l.detail, QStringLiteral("Detalhe")});
    for (auto it = l.groups.rbegin(); it != l.groups.rend(); ++it)
        out.push_back({&it->footer, QStringLiteral("Rodapé do grupo %1").arg(it->name)});
    out.push_back({&l.summary, QStringLiteral("Sumário")});
    out.push_back({&l.pageFooter, QStringLiteral("Rodapé")});
    return out;
}

bool ReportDesigner::select(const QString &componentName) {
    const auto bs = bands();
    for (int bi = 0; bi < int(bs.size()); ++bi) {
        const auto &comps = bs[size_t(bi)].band->components;
        for (int ci = 0; ci < int(comps.size()); ++ci) {
            if (comps[size_t(ci)].name.compare(componentName, Qt::CaseInsensitive) == 0) {
                selectAt(bi, ci);
                return true;
            }
        }
    }
    return false;
}

Component *ReportDesigner::selected() {
    const auto bs = bands();
    if (m_band < 0 || m_band >= int(bs.size()))
        return nullptr;
    auto &comps = bs[size_t(m_band)].band->components;
    if (m_component < 0 || m_component >= int(comps.size()))
        return nullptr;
    return &comps[size_t(m_component)];
}

void ReportDesigner::selectAt(int band, int component) {
    m_band = band;
    m_component = component;
    fillPanel();
    m_canvas->update();
}

void ReportDesigner::beginChange() {
    m_undo.push_back(m_layout);
    if (m_undo.size() > 200)
        m_undo.erase(m_undo.begin());
}

void ReportDesigner::changed() {
    m_modified = true;
    m_canvas->resize(m_canvas->sizeHint());
    m_canvas->update();
    if (Component *c = selected())
        m_status->setText(QStringLiteral("%1: x %2 mm, y %3 mm, %4 x %5 mm")
                              .arg(c->name)
                              .arg(c->rect.x())
                              .arg(c->rect.y())
                              .arg(c->rect.width())
                              .arg(c->rect.height()));
}

void ReportDesigner::moveSelected(double dxMm, double dyMm) {
    if (!selected())
        return;
    beginChange();
    Component *c = selected();
    c->rect.translate(dxMm, dyMm);
    c->rect.moveTopLeft(QPointF(std::max(0.0, snap(c->rect.x())), std::max(0.0, snap(c->rect.y()))));
    changed();
}

void ReportDesigner::resizeSelected(double dwMm, double dhMm) {
    if (!selected())
        return;
    beginChange();
    Component *c = selected();
    c->rect.setWidth(std::max(kSmallStep, snap(c->rect.width() + dwMm)));
    c->rect.setHeight(std::max(kSmallStep, snap(c->rect.height() + dhMm)));
    changed();
}

void ReportDesigner::addComponent(ComponentKind kind) {
    const auto bs = bands();
    const int bi = m_band >= 0 ? m_band : int(bs.size()) - 4; // the detail band by default
    beginChange();
    Band &b = *bands()[size_t(std::clamp(bi, 0, int(bs.size()) - 1))].band;
    Component c;
    c.kind = kind;
    int n = 1;
    while (m_layout.find(kindName(kind) + QString::number(n)))
        ++n;
    c.name = kindName(kind) + QString::number(n);
    c.rect = QRectF(0, 0, kind == ComponentKind::Line ? 50 : 30, kind == ComponentKind::Line ? 1 : 5);
    if (kind == ComponentKind::Label || kind == ComponentKind::Memo)
        c.text = c.name;
    if (kind == ComponentKind::RichText) {
        c.rect.setHeight(10);
        c.stretch = true;
    }
    if (b.height < c.rect.height())
        b.height = c.rect.height();
    b.components.push_back(c);
    m_band = std::clamp(bi, 0, int(bs.size()) - 1);
    m_component = int(b.components.size()) - 1;
    changed();
    fillPanel();
}

void ReportDesigner::deleteSelected() {
    if (!selected())
        return;
    beginChange();
    auto &comps = bands()[size_t(m_band)].band->components;
    comps.erase(comps.begin() + m_component);
    m_component = -1;
    changed();
    fillPanel();
}

void ReportDesigner::undo() {
    if (m_undo.empty())
        return;
    m_layout = std::move(m_undo.back());
    m_undo.pop_back();
    m_modified = true;
    m_canvas->resize(m_canvas->sizeHint());
    m_canvas->update();
    fillPanel();
}

bool ReportDesigner::save() {
    try {
        if (!m_file.isEmpty())
            saveTemplate(m_layout, m_file);
    } catch (const Error &e) {
        showMessageBox(QStringLiteral("Layout"), e.message(), Icon::Error);
        return false;
    }
    m_report.layout = m_layout;
    m_modified = false;
    m_status->setText(QStringLiteral("Layout salvo."));
    return true;
}

void ReportDesigner::preview() {
    // The report prints the edited layout once, over what its datasets hold now.
    struct Swap {
        Report &r;
        ReportLayout saved;
        ~Swap() { r.layout = std::move(saved); }
    } swap{m_report, m_report.layout};
    m_report.layout = m_layout;
    try {
        const ReportDocument doc = layoutReport(m_report);
        previewService().showPreview(doc, m_report.output);
    } catch (const Error &e) {
        showMessageBox(QStringLiteral("Layout"), e.message(), Icon::Error);
    }
}

void ReportDesigner::done(int result) {
    if (m_modified) {
        Message m;
        m.kind = MessageKind::MessageBox;
        m.caption = QStringLiteral("Layout");
        m.text = QStringLiteral("O layout foi alterado. Deseja salvar as alterações?");
        m.icon = Icon::Question;
        m.buttons = {Button::Yes, Button::No, Button::Cancel};
        m.defaultButton = Button::Yes;
        const Button b = dialogs().show(m);
        if (b == Button::Cancel || b == Button::None)
            return;
        if (b == Button::Yes && !save())
            return;
    }
    QDialog::done(result);
}

// ---- property panel ----------------------------------------------------------------------------------

void ReportDesigner::buildPanel(QWidget *panel) {
    auto *form = new QFormLayout(panel);
    auto named = [&](auto *w, const char *name, const QString &label) {
        w->setObjectName(QString::fromLatin1(name));
        form->addRow(label, w);
        return w;
    };
    edTexto = named(new QLineEdit(panel), "edTexto", QStringLiteral("Texto"));
    cbFonte = named(new QComboBox(panel), "cbFonte", QStringLiteral("Fonte"));
    cbFonte->setEditable(true);
    cbFonte->addItems({QStringLiteral("Arial"), QStringLiteral("Times New Roman"), QStringLiteral("Courier New")});
    spTamanho = named(new QDoubleSpinBox(panel), "spTamanho", QStringLiteral("Tamanho"));
    spTamanho->setRange(4, 72);
    ckNegrito = named(new QCheckBox(panel), "ckNegrito", QStringLiteral("Negrito"));
    ckItalico = named(new QCheckBox(panel), "ckItalico", QStringLiteral("Itálico"));
    ckSublinhado = named(new QCheckBox(panel), "ckSublinhado", QStringLiteral("Sublinhado"));
    cbAlinhamento = named(new QComboBox(panel), "cbAlinhamento", QStringLiteral("Alinhamento"));
    cbAlinhamento->addItems(
        {QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita"), QStringLiteral("Justificado")});
    edFormato = named(new QLineEdit(panel), "edFormato", QStringLiteral("Formato"));
    ckBrancoSeZero = named(new QCheckBox(panel), "ckBrancoSeZero", QStringLiteral("Branco se zero"));
    ckVisivel = named(new QCheckBox(panel), "ckVisivel", QStringLiteral("Visível"));
    ckQuebra = named(new QCheckBox(panel), "ckQuebra", QStringLiteral("Quebra de linha"));
    ckEstica = named(new QCheckBox(panel), "ckEstica", QStringLiteral("Estica"));
    cbPipeline = named(new QComboBox(panel), "cbPipeline", QStringLiteral("Dados"));
    cbCampo = named(new QComboBox(panel), "cbCampo", QStringLiteral("Campo"));
    spAltura = named(new QDoubleSpinBox(panel), "spAltura", QStringLiteral("Altura da faixa (mm)"));
    spAltura->setRange(0, 500);
    spAltura->setSingleStep(kSmallStep);
    cbOrientacao = named(new QComboBox(panel), "cbOrientacao", QStringLiteral("Orientação"));
    cbOrientacao->addItems({QStringLiteral("Retrato"), QStringLiteral("Paisagem")});
    const char *margins[] = {"spMargemEsquerda", "spMargemSuperior", "spMargemDireita", "spMargemInferior"};
    const QString marginLabels[] = {QStringLiteral("Margem esquerda"), QStringLiteral("Margem superior"),
                                    QStringLiteral("Margem direita"), QStringLiteral("Margem inferior")};
    for (int i = 0; i < 4; ++i) {
        spMargem[i] = named(new QDoubleSpinBox(panel), margins[i], marginLabels[i]);
        spMargem[i]->setRange(0, 100);
    }

    cbPipeline->addItem(QString());
    cbPipeline->addItems(m_report.dataSourceNames());

    auto apply = [this] { applyPanel(); };
    connect(edTexto, &QLineEdit::textEdited, this, apply);
    connect(edFormato, &QLineEdit::textEdited, this, apply);
    connect(cbFonte, &QComboBox::currentTextChanged, this, apply);
    connect(spTamanho, &QDoubleSpinBox::valueChanged, this, apply);
    connect(spAltura, &QDoubleSpinBox::valueChanged, this, apply);
    for (QCheckBox *ck : {ckNegrito, ckItalico, ckSublinhado, ckBrancoSeZero, ckVisivel, ckQuebra, ckEstica})
        connect(ck, &QCheckBox::toggled, this, apply);
    connect(cbAlinhamento, &QComboBox::currentIndexChanged, this, apply);
    connect(cbOrientacao, &QComboBox::currentIndexChanged, this, apply);
    connect(cbPipeline, &QComboBox::currentIndexChanged, this, [this] {
        applyPanel();
        fillFields();
    });
    connect(cbCampo, &QComboBox::currentTextChanged, this, apply);
    for (QDoubleSpinBox *sp : spMargem)
        connect(sp, &QDoubleSpinBox::valueChanged, this, apply);
}

void ReportDesigner::fillFields() {
    const bool was = std::exchange(m_filling, true);
    const Component *c = selected();
    cbCampo->clear();
    cbCampo->addItem(QString());
    QString pipeline = cbPipeline->currentText();
    if (pipeline.isEmpty())
        pipeline = m_layout.pipeline;
    if (ReportDataSource *src = m_report.dataSource(pipeline))
        for (int i = 0; i < src->fieldCount(); ++i)
            cbCampo->addItem(src->fieldName(i));
    if (c) {
        if (cbCampo->findText(c->field, Qt::MatchFixedString) < 0 && !c->field.isEmpty())
            cbCampo->addItem(c->field);
        cbCampo->setCurrentIndex(cbCampo->findText(c->field, Qt::MatchFixedString));
    }
    m_filling = was;
}

void ReportDesigner::fillPanel() {
    const bool was = std::exchange(m_filling, true);
    const Component *c = selected();
    for (QWidget *w : std::initializer_list<QWidget *>{edTexto, cbFonte, spTamanho, ckNegrito, ckItalico,
                                                       ckSublinhado, cbAlinhamento, edFormato, ckBrancoSeZero,
                                                       ckVisivel, ckQuebra, ckEstica, cbPipeline, cbCampo})
        w->setEnabled(c != nullptr);
    if (c) {
        edTexto->setText(c->text);
        cbFonte->setCurrentText(c->font.family);
        spTamanho->setValue(c->font.pointSize);
        ckNegrito->setChecked(c->font.bold);
        ckItalico->setChecked(c->font.italic);
        ckSublinhado->setChecked(c->font.underline);
        cbAlinhamento->setCurrentIndex(int(c->align));
        edFormato->setText(c->displayFormat);
        ckBrancoSeZero->setChecked(c->blankWhenZero);
        ckVisivel->setChecked(c->visible);
        ckQuebra->setChecked(c->wordWrap);
        ckEstica->setChecked(c->stretch);
        int p = cbPipeline->findText(c->pipeline, Qt::MatchFixedString);
        if (p < 0) {
            cbPipeline->addItem(c->pipeline);
            p = cbPipeline->count() - 1;
        }
        cbPipeline->setCurrentIndex(p);
    }
    const auto bs = bands();
    spAltura->setEnabled(m_band >= 0);
    if (m_band >= 0 && m_band < int(bs.size()))
        spAltura->setValue(bs[size_t(m_band)].band->height);
    cbOrientacao->setCurrentIndex(m_layout.page.orientation == Orientation::Landscape ? 1 : 0);
    spMargem[0]->setValue(m_layout.page.marginLeft);
    spMargem[1]->setValue(m_layout.page.marginTop);
    spMargem[2]->setValue(m_layout.page.marginRight);
    spMargem[3]->setValue(m_layout.page.marginBottom);
    m_filling = was;
    fillFields();
}

void ReportDesigner::applyPanel() {
    if (m_filling)
        return;
    beginChange();
    if (Component *c = selected()) {
        c->text = edTexto->text();
        c->font.family = cbFonte->currentText();
        c->font.pointSize = spTamanho->value();
        c->font.bold = ckNegrito->isChecked();
        c->font.italic = ckItalico->isChecked();
        c->font.underline = ckSublinhado->isChecked();
        c->align = Align(std::clamp(cbAlinhamento->currentIndex(), 0, 3));
        c->displayFormat = edFormato->text();
        c->blankWhenZero = ckBrancoSeZero->isChecked();
        c->visible = ckVisivel->isChecked();
        c->wordWrap = ckQuebra->isChecked();
        c->stretch = ckEstica->isChecked();
        c->pipeline = cbPipeline->currentText();
        c->field = cbCampo->currentText();
    }
    const auto bs = bands();
    if (m_band >= 0 && m_band < int(bs.size()))
        bs[size_t(m_band)].band->height = spAltura->value();
    m_layout.page.orientation = cbOrientacao->currentIndex() == 1 ? Orientation::Landscape : Orientation::Portrait;
    m_layout.page.marginLeft = spMargem[0]->value();
    m_layout.page.marginTop = spMargem[1]->value();
    m_layout.page.marginRight = spMargem[2]->value();
    m_layout.page.marginBottom = spMargem[3]->value();
    // Identical states are not kept twice.
    if (layoutsEqual(m_undo.back(), m_layout)) {
        m_undo.pop_back();
        return;
    }
    changed();
}

void designReport(Report &report, const QString &templateFile) {
    ReportDesigner designer(report, templateFile, QApplication::activeWindow());
    designer.exec();
}

} // namespace vesko::ui
