/*
 * Adapts Qt widgets to the screen interfaces through which the generators drive their window. Each
 * adapter holds a widget and casts it to its concrete class on use; many calls do nothing or give
 * a neutral answer when it is missing. The status list keeps a row's status number in the tree
 * item itself, beside the icon drawn from it. The progress bar remembers its total and its
 * progress and redraws from both, while the window limits how often a run repaints.
 */
#include "sinc/generator/QtScreen.h"

#include "platform/ui/GridLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace vesko::sinc::qt {

// Statuses 0 to 3 index the colours; other numbers give a transparent image of the same size. The
// circle starts at 1 and is 10 wide, which leaves room for its outline in the 12 pixels.
QIcon statusIcon(int status) {
    static const QColor colours[] = {QColor(200, 40, 40), QColor(40, 150, 60), QColor(230, 180, 30),
                                     QColor(150, 150, 150)};
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    if (status >= 0 && status <= 3) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(colours[status]);
        p.setPen(Qt::black);
        p.drawEllipse(1, 1, 10, 10);
    }
    return QIcon(pm);
}

template <typename Base> QString Widget<Base>::name() const {
    return m_widget ? m_widget->objectName() : QString();
}

// What counts as the text depends on the widget: a caption, the edit's content, the chosen item or
// a group's title, and for other kinds the window title. setText follows the same sequence.
template <typename Base> QString Widget<Base>::text() const {
    QWidget *w = m_widget;
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    return w ? w->windowTitle() : QString();
}

// On a combo box that is not editable, setCurrentText selects a matching item and changes nothing
// when there is none.
template <typename Base> void Widget<Base>::setText(const QString &text) {
    QWidget *w = m_widget;
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setCurrentText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(text);
    else if (w)
        w->setWindowTitle(text);
}

// Reads the widget's own setting, not the effective state: a button inside a disabled group box
// still answers true unless it was disabled itself.
template <typename Base> bool Widget<Base>::isEnabled() const {
    return m_widget && !m_widget->testAttribute(Qt::WA_ForceDisabled);
}

template <typename Base> void Widget<Base>::setEnabled(bool enabled) {
    if (m_widget)
        m_widget->setEnabled(enabled);
}

// isHidden() is used because isVisible() is false for every child of a window not yet shown, even
// if the child itself was never hidden.
template <typename Base> bool Widget<Base>::isVisible() const {
    return m_widget && !m_widget->isHidden();
}

template <typename Base> void Widget<Base>::setVisible(bool visible) {
    if (m_widget)
        m_widget->setVisible(visible);
}

// Emits the signal directly, so it also reaches the handlers of a disabled button, which
// QAbstractButton::click() would ignore. A checkable button is toggled first, so that clicked
// carries the new state.
template <typename Base> void Widget<Base>::click() {
    if (auto *b = qobject_cast<QAbstractButton *>(m_widget.data())) {
        if (b->isCheckable())
            b->toggle();
        Q_EMIT b->clicked(b->isChecked());
    }
}

template <typename Base> void Widget<Base>::setFocus() {
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

// The template's bodies are in this source file; instantiating it here lets other sources link
// against them.
template class Widget<ScreenControl>;

// --- Check box ---

CheckBox::CheckBox(QCheckBox *box) : Widget(box) {}
bool CheckBox::isChecked() const {
    auto *b = qobject_cast<QCheckBox *>(m_widget.data());
    // A tri-state box that is partially checked counts as unchecked here, though its isChecked()
    // would answer true.
    return b && b->checkState() == Qt::Checked;
}
void CheckBox::setChecked(bool checked) {
    if (auto *b = qobject_cast<QCheckBox *>(m_widget.data()))
        b->setChecked(checked);
}

// --- Combo box ---

ComboBox::ComboBox(QComboBox *combo) : Widget(combo) {}
QComboBox *ComboBox::combo() const {
    return qobject_cast<QComboBox *>(m_widget.data());
}
void ComboBox::addItem(const QString &item) {
    if (combo())
        combo()->addItem(item);
}
void ComboBox::clearItems() {
    if (combo())
        combo()->clear();
}
// -1 stands both for no item chosen and for no combo box.
int ComboBox::currentIndex() const {
    return combo() ? combo()->currentIndex() : -1;
}
void ComboBox::setCurrentIndex(int index) {
    if (combo())
        combo()->setCurrentIndex(index);
}

// --- Grid ---

Grid::Grid(QTableView *view) : Widget(view) {}
QTableView *Grid::view() const {
    return qobject_cast<QTableView *>(m_widget.data());
}

void Grid::saveLayout(const QString &path) {
    QTableView *v = view();
    if (!v || !v->model())
        return;
    QHeaderView *h = v->horizontalHeader();
    ui::GridLayout layout;
    // Walks the columns as they appear on screen, so their order in the file is the user's order.
    // The field name goes along as the key by which loadLayout finds the column again.
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        layout.columns.append({v->model()->headerData(logical, Qt::Horizontal, FieldRole).toString(),
                               v->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString(),
                               h->sectionSize(logical), !h->isSectionHidden(logical)});
    }
    layout.save(path);
}

void Grid::loadLayout(const QString &path) {
    QTableView *v = view();
    const auto layout = ui::GridLayout::load(path);
    if (!v || !v->model() || !layout)
        return;
    QAbstractItemModel *m = v->model();
    QHeaderView *h = v->horizontalHeader();
    // Advances on a match only, so saved fields the model no longer has leave no gap. With columns
    // A, B, C and a saved order C, A, C moves to 0 and A to 1, and the unsaved B ends up last.
    int visual = 0;
    for (const auto &col : layout->columns) {
        for (int logical = 0; logical < m->columnCount(); ++logical) {
            if (m->headerData(logical, Qt::Horizontal, FieldRole).toString() != col.field)
                continue;
            // moveSection takes visual positions, and each move shifts others, so the current one
            // is looked up again every time.
            h->moveSection(h->visualIndex(logical), visual++);
            if (!col.title.isEmpty())
                m->setHeaderData(logical, Qt::Horizontal, col.title, Qt::DisplayRole);
            // A hidden section reports size 0 when saved; skipping it keeps the column from being
            // shrunk to nothing.
            if (col.width > 0)
                h->resizeSection(logical, col.width);
            h->setSectionHidden(logical, !col.visible);
            break;
        }
    }
}

// --- Pages ---

Pages::Pages(QTabWidget *tabs) : Widget(tabs) {}
void Pages::setCurrentPage(int index) {
    if (auto *t = qobject_cast<QTabWidget *>(m_widget.data()))
        t->setCurrentIndex(index);
}

// --- Status list ---

StatusList::StatusList(QTreeWidget *tree) : Widget(tree) {}
QTreeWidget *StatusList::tree() const {
    return qobject_cast<QTreeWidget *>(m_widget.data());
}
void StatusList::clearRows() {
    if (tree())
        tree()->clear();
}
int StatusList::addRow() {
    if (!tree())
        return -1;
    tree()->addTopLevelItem(new QTreeWidgetItem());
    return tree()->topLevelItemCount() - 1;
}
int StatusList::rowCount() const {
    return tree() ? tree()->topLevelItemCount() : 0;
}
// Here and in the row methods down to setRowStatus, the tree must exist and row must lie between 0
// and rowCount() - 1; they do not test it.
QString StatusList::rowCaption(int row) const {
    return tree()->topLevelItem(row)->text(0);
}
void StatusList::setRowCaption(int row, const QString &caption) {
    tree()->topLevelItem(row)->setText(0, caption);
}
QStringList StatusList::rowSubItems(int row) const {
    QStringList out;
    const QTreeWidgetItem *item = tree()->topLevelItem(row);
    for (int c = 1; c < item->columnCount(); ++c)
        out << item->text(c);
    // Empty texts at the end are dropped, those in between stay to keep the positions: "a", "",
    // "b", "" becomes "a", "", "b". Callers must check the size before taking an item.
    while (!out.isEmpty() && out.back().isEmpty())
        out.removeLast();
    return out;
}
// Sub-item 0 goes to column 1, as column 0 is the caption. A shorter list leaves the remaining
// columns as they were.
void StatusList::setRowSubItems(int row, const QStringList &subItems) {
    QTreeWidgetItem *item = tree()->topLevelItem(row);
    for (int i = 0; i < subItems.size(); ++i)
        item->setText(i + 1, subItems.at(i));
}
int StatusList::rowStatus(int row) const {
    const QVariant v = tree()->topLevelItem(row)->data(0, StatusRole);
    // -1 tells a row that never got a status from one with status 0.
    return v.isValid() ? v.toInt() : -1;
}
void StatusList::setRowStatus(int row, int status) {
    QTreeWidgetItem *item = tree()->topLevelItem(row);
    item->setData(0, StatusRole, status);
    item->setIcon(0, statusIcon(status));
}
void StatusList::scrollToRow(int row) {
    if (tree() && row >= 0 && row < rowCount())
        tree()->scrollToItem(tree()->topLevelItem(row));
}
int StatusList::selectedRow() const {
    if (!tree())
        return -1;
    QTreeWidgetItem *item = tree()->currentItem();
    // Qt's current item may be unselected, so both are tested. An item below the top level also
    // gives -1.
    return item && item->isSelected() ? tree()->indexOfTopLevelItem(item) : -1;
}

// --- Splitter ---

Splitter::Splitter(QSplitter *splitter) : Widget(splitter) {}
QSplitter *Splitter::splitter() const {
    return qobject_cast<QSplitter *>(m_widget.data());
}
void Splitter::setUpperShare(int percent) {
    QSplitter *s = splitter();
    if (!s || s->count() < 2)
        return;
    // A share of 30 becomes 3000 to 7000, and 130 is cut to 100.
    const int p = qBound(0, percent, 100);
    // Proportions: the splitter spreads them over the space it has, now or once it is laid out.
    s->setSizes({p * 100, (100 - p) * 100});
}
int Splitter::upperShare() const {
    QSplitter *s = splitter();
    if (!s || s->count() < 2)
        return 100;
    const QList<int> sizes = s->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.value(1) <= 0 || total <= 0)
        return 100;
    // Adding half the total rounds to the nearest percent: heights 300 and 150 give (30000 + 225)
    // / 450 = 67. The 64-bit product cannot overflow.
    return int((qint64(sizes.value(0)) * 100 + total / 2) / total);
}
// Gives all the space to the upper part; upperShare() reads a lower height of 0 as 100.
void Splitter::collapse() {
    if (QSplitter *s = splitter(); s && s->count() >= 2)
        s->setSizes({1, 0});
}

// --- Progress bar ---

ProgressBar::ProgressBar(QProgressBar *bar) : Widget(bar) {
    if (bar)
        bar->setTextVisible(false);
    show();
}
void ProgressBar::setTotalParts(int total) {
    m_total = total;
    show();
}
void ProgressBar::setPartsComplete(int parts) {
    m_done = parts;
    show();
}
void ProgressBar::show() {
    // A range of 0..0 would turn QProgressBar into a busy indicator.
    if (auto *b = qobject_cast<QProgressBar *>(m_widget.data())) {
        // The range is set before the value, which Qt ignores when outside it. With total 0 and 5
        // parts done the range is 0 to 1 and the value 1, a full bar; total and progress may thus
        // arrive in either order.
        b->setRange(0, qMax(1, m_total));
        b->setValue(qBound(0, m_done, qMax(1, m_total)));
    }
}

// --- Window ---

Window::Window(QWidget *form, std::function<void(bool)> setRunning)
    : m_form(form), m_setRunning(std::move(setRunning)) {}

void Window::repaintNow() {
    if (!m_form)
        return;
    // Repaints at most once every 40 ms, counted from the end of the last one, so that a fast run
    // does not spend its time drawing. The timer is invalid before the first call, which therefore
    // paints at once.
    if (m_sincePaint.isValid() && m_sincePaint.elapsed() < 40)
        return;
    m_form->repaint();
    m_sincePaint.start();
}

void Window::processEvents() {
    // User input is handled here too, so a click can start another handler while the caller is
    // still in the middle of its work.
    QCoreApplication::processEvents();
}

// Copied one by one because a list of CheckBox pointers does not convert to a list of the
// interface's pointers.
QList<ScreenCheckBox *> Window::plainCheckBoxes() const {
    QList<ScreenCheckBox *> out;
    for (CheckBox *b : m_boxes)
        out.append(b);
    return out;
}

void Window::setRunning(bool running) {
    if (m_setRunning)
        m_setRunning(running);
}

} // namespace vesko::sinc::qt
