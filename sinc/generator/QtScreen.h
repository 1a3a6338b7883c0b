#pragma once

#include "sinc/generator/ScreenControl.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QTableView;
class QTreeWidget;

// The screen interfaces over real widgets. Only the generator windows include this; the data modules
// see the interfaces alone.
namespace vesko::sinc::qt {

// The property that marks a check box of the other class, which the box commands do not see.
inline constexpr char OtherCheckBoxClass[] = "veskoOtherCheckBoxClass";
// The grid column's field name is kept in this role of the model's horizontal header.
inline constexpr int FieldRole = Qt::UserRole + 1;
// The status code of a status-list row is kept in this role of its first column.
inline constexpr int StatusRole = Qt::UserRole + 2;

// An icon per status code (0 to 3), the legend's colours.
QIcon statusIcon(int status);

template <typename Base> class Widget : public Base {
public:
    explicit Widget(QWidget *w) : m_widget(w) {}
    QString name() const override;
    QString text() const override;
    void setText(const QString &text) override;
    // The control's own state: a control disabled only because its container is (a run in
    // progress) still answers enabled.
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    bool isVisible() const override;
    void setVisible(bool visible) override;
    // Runs the click handler also on a disabled button: the data module presses it by command.
    void click() override;
    void setFocus() override;

protected:
    QPointer<QWidget> m_widget;
};

using Control = Widget<ScreenControl>;

class CheckBox final : public Widget<ScreenCheckBox> {
public:
    explicit CheckBox(QCheckBox *box);
    bool isChecked() const override;
    void setChecked(bool checked) override;
};

class ComboBox final : public Widget<ScreenComboBox> {
public:
    explicit ComboBox(QComboBox *combo);
    void addItem(const QString &item) override;
    void clearItems() override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;

private:
    QComboBox *combo() const;
};

class Grid final : public Widget<ScreenGrid> {
public:
    explicit Grid(QTableView *view);
    void saveLayout(const QString &path) override;
    void loadLayout(const QString &path) override;

private:
    QTableView *view() const;
};

class Pages final : public Widget<ScreenPageControl> {
public:
    explicit Pages(QTabWidget *tabs);
    void setCurrentPage(int index) override;
};

class StatusList final : public Widget<ScreenStatusList> {
public:
    explicit StatusList(QTreeWidget *tree);
    void clearRows() override;
    int addRow() override;
    int rowCount() const override;
    QString rowCaption(int row) const override;
    void setRowCaption(int row, const QString &caption) override;
    QStringList rowSubItems(int row) const override;
    void setRowSubItems(int row, const QStringList &subItems) override;
    int rowStatus(int row) const override;
    void setRowStatus(int row, int status) override;
    void scrollToRow(int row) override;
    int selectedRow() const override;

private:
    QTreeWidget *tree() const;
};

class Splitter final : public Widget<ScreenSplitter> {
public:
    explicit Splitter(QSplitter *splitter);
    void setUpperShare(int percent) override;
    int upperShare() const override;
    void collapse() override;

private:
    QSplitter *splitter() const;
};

class ProgressBar final : public Widget<ScreenProgressBar> {
public:
    explicit ProgressBar(QProgressBar *bar);
    int totalParts() const override { return m_total; }
    void setTotalParts(int total) override;
    int partsComplete() const override { return m_done; }
    void setPartsComplete(int parts) override;

private:
    void show();
    int m_total = 0;
    int m_done = 0;
};

// The window. Repaints are asked for once per record; the window paints at most every few
// milliseconds so that a file of a hundred thousand records is not slowed by its progress bar.
class Window final : public ScreenWindow {
public:
    Window(QWidget *form, std::function<void(bool)> setRunning);
    void repaintNow() override;
    void processEvents() override;
    QList<ScreenCheckBox *> plainCheckBoxes() const override;
    void setRunning(bool running) override;
    // The adapters of the window's plain check boxes, in creation order.
    void setCheckBoxes(QList<CheckBox *> boxes) { m_boxes = std::move(boxes); }

private:
    QPointer<QWidget> m_form;
    std::function<void(bool)> m_setRunning;
    QList<CheckBox *> m_boxes;
    QElapsedTimer m_sincePaint;
};

} // namespace vesko::sinc::qt
