#include "support/RecordingScreen.h"

#include "sinc/generator/SincWindowSpec.h"
#include "sinc/generator/SincYear.h"

namespace vesko::sinc {

void RecordingCheckBox::setChecked(bool checked) {
    m_checked = checked;
    record(checked ? QStringLiteral("checked=true") : QStringLiteral("checked=false"));
}

QString RecordingComboBox::text() const {
    return m_index >= 0 && m_index < items.size() ? items.at(m_index) : QString();
}
void RecordingComboBox::addItem(const QString &item) {
    items.append(item);
    record(QStringLiteral("item+=") + item);
}
void RecordingComboBox::clearItems() {
    items.clear();
    m_index = -1;
    record(QStringLiteral("items cleared"));
}
void RecordingComboBox::setCurrentIndex(int index) {
    m_index = index >= 0 && index < items.size() ? index : -1;
    record(QStringLiteral("index=%1").arg(m_index));
}

void RecordingGrid::saveLayout(const QString &path) {
    ui::GridLayout{columns}.save(path);
    record(QStringLiteral("layout saved to ") + path);
}
void RecordingGrid::loadLayout(const QString &path) {
    if (const auto layout = ui::GridLayout::load(path))
        columns = layout->columns;
    record(QStringLiteral("layout loaded from ") + path);
}

void RecordingPages::setCurrentPage(int index) {
    currentPage = index;
    record(QStringLiteral("page=%1").arg(index));
}

void RecordingStatusList::clearRows() {
    rows.clear();
    selected = -1;
    record(QStringLiteral("rows cleared"));
}
int RecordingStatusList::addRow() {
    rows.append(Row{});
    record(QStringLiteral("row added"));
    return int(rows.size()) - 1;
}
void RecordingStatusList::setRowCaption(int row, const QString &caption) {
    rows[row].caption = caption;
    record(QStringLiteral("row %1 caption=%2").arg(row).arg(caption));
}
void RecordingStatusList::setRowSubItems(int row, const QStringList &subItems) {
    rows[row].subItems = subItems;
    record(QStringLiteral("row %1 items=%2").arg(row).arg(subItems.join(QLatin1Char('|'))));
}
void RecordingStatusList::setRowStatus(int row, int status) {
    rows[row].status = status;
    record(QStringLiteral("row %1 status=%2").arg(row).arg(status));
}

void RecordingSplitter::setUpperShare(int percent) {
    share = percent;
    collapsed = false;
    record(QStringLiteral("share=%1").arg(percent));
}
void RecordingSplitter::collapse() {
    collapsed = true;
    record(QStringLiteral("collapsed"));
}

void RecordingProgressBar::setTotalParts(int total) {
    m_total = total;
    record(QStringLiteral("total=%1").arg(total));
}
void RecordingProgressBar::setPartsComplete(int parts) {
    m_done = parts;
    record(QStringLiteral("done=%1").arg(parts));
}

RecordingScreen::RecordingScreen(const SincYear &year) {
    using K = SincControlKind;
    for (const SincControlSpec &spec : SincWindowSpec::controls(year)) {
        ScreenControl *made = nullptr;
        switch (spec.kind) {
        case K::CheckBox:
        case K::OtherCheckBox: {
            auto &box = add(spec.name, new RecordingCheckBox(*this, spec.name, spec.kind == K::CheckBox));
            box.setChecked(spec.checked);
            made = &box;
            break;
        }
        case K::ComboBox: {
            auto &combo = add(spec.name, new RecordingComboBox(*this, spec.name));
            combo.items = spec.items;
            made = &combo;
            break;
        }
        case K::Pages:
            made = &add(spec.name, new RecordingPages(*this, spec.name));
            break;
        case K::StatusList:
            made = &add(spec.name, new RecordingStatusList(*this, spec.name));
            break;
        case K::ProgressBar:
            made = &add(spec.name, new RecordingProgressBar(*this, spec.name));
            break;
        case K::Splitter:
            made = &add(spec.name, new RecordingSplitter(*this, spec.name));
            break;
        case K::Grid: {
            auto &grid = add(spec.name, new RecordingGrid(*this, spec.name));
            for (const auto &col : SincWindowSpec::errorGridColumns())
                grid.columns.append({col.field, col.title, 80, true});
            made = &grid;
            break;
        }
        default:
            made = &add(spec.name, new RecordingControl(*this, spec.name));
            break;
        }
        if (!spec.text.isEmpty())
            made->setText(spec.text);
        made->setVisible(spec.visible);
    }
    PreencheTela(m_tela, year, [this](const QString &name) { return control(name); });
    log.clear();
}

ScreenControl *RecordingScreen::control(const QString &name) const {
    const auto it = m_controls.find(name.toLower());
    return it == m_controls.end() ? nullptr : it->second.get();
}

void RecordingScreen::processEvents() {
    ++eventPasses;
    if (onProcessEvents)
        onProcessEvents();
}

QList<ScreenCheckBox *> RecordingScreen::plainCheckBoxes() const {
    QList<ScreenCheckBox *> out;
    for (const QString &name : m_order)
        if (auto *box = checkBox(name); box && box->plain)
            out.append(box);
    return out;
}

void RecordingScreen::setRunning(bool r) {
    running = r;
    log.append(r ? QStringLiteral("window running=true") : QStringLiteral("window running=false"));
}

} // namespace vesko::sinc
