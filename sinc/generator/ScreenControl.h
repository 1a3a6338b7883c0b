#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vesko::sinc {

// The generator data modules never touch a widget: they see their window through these interfaces,
// one per kind of control. The Qt binding (QtScreen) wraps real widgets; the recording screen
// (RecordingScreen) keeps the state in memory so a whole generation runs headless in a test.

// Any control: buttons, panels, labels, edits. "Text" is a button's or label's caption and an edit's
// contents.
class ScreenControl {
public:
    virtual ~ScreenControl() = default;
    virtual QString name() const = 0;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // Runs the control's click handler, as a user's click would.
    virtual void click() = 0;
    virtual void setFocus() = 0;
};

class ScreenCheckBox : public ScreenControl {
public:
    virtual bool isChecked() const = 0;
    virtual void setChecked(bool checked) = 0;
};

// A drop-down list; text() is the shown text.
class ScreenComboBox : public ScreenControl {
public:
    virtual void addItem(const QString &item) = 0;
    virtual void clearItems() = 0;
    virtual int currentIndex() const = 0; // -1 when nothing is selected
    virtual void setCurrentIndex(int index) = 0;
};

// The error grid. Its column layout goes to and comes from a file (GridLayout).
class ScreenGrid : public ScreenControl {
public:
    virtual void saveLayout(const QString &path) = 0;
    virtual void loadLayout(const QString &path) = 0;
};

class ScreenPageControl : public ScreenControl {
public:
    virtual void setCurrentPage(int index) = 0;
};

// The status list: one row per file, a caption, sub-items under the other columns and a status code
// that the legend explains.
class ScreenStatusList : public ScreenControl {
public:
    virtual void clearRows() = 0;
    virtual int addRow() = 0; // an empty row; answers its index
    virtual int rowCount() const = 0;
    virtual QString rowCaption(int row) const = 0;
    virtual void setRowCaption(int row, const QString &caption) = 0;
    virtual QStringList rowSubItems(int row) const = 0;
    virtual void setRowSubItems(int row, const QStringList &subItems) = 0;
    virtual int rowStatus(int row) const = 0; // -1 when the row has none
    virtual void setRowStatus(int row, int status) = 0;
    virtual void scrollToRow(int row) = 0;
    virtual int selectedRow() const = 0; // -1 when none
};

// A vertical splitter: upper pane (status list) over lower pane (error grid).
class ScreenSplitter : public ScreenControl {
public:
    // Gives the upper pane this share and opens a collapsed splitter again.
    virtual void setUpperShare(int percent) = 0;
    virtual int upperShare() const = 0; // 100 while collapsed
    // Closes the splitter's hot spot: only the upper pane shows.
    virtual void collapse() = 0;
};

// A progress bar counted in parts.
class ScreenProgressBar : public ScreenControl {
public:
    virtual int totalParts() const = 0;
    virtual void setTotalParts(int total) = 0;
    virtual int partsComplete() const = 0;
    virtual void setPartsComplete(int parts) = 0;
};

// The window as a whole.
class ScreenWindow {
public:
    virtual ~ScreenWindow() = default;
    // Repaints now, without waiting for the event loop.
    virtual void repaintNow() = 0;
    // Lets the application handle its pending events (the cancel button is served this way).
    virtual void processEvents() = 0;
    // The window's plain check boxes, in creation order (the layout boxes and the option boxes of the
    // plain class; a box of another class is not listed).
    virtual QList<ScreenCheckBox *> plainCheckBoxes() const = 0;
    // While a run is in progress everything but the cancel button is disabled and closing is refused.
    virtual void setRunning(bool running) = 0;
};

} // namespace vesko::sinc
