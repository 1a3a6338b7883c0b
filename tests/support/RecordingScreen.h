#pragma once

#include "platform/ui/GridLayout.h"
#include "sinc/generator/ScreenControl.h"
#include "sinc/generator/TTela.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

struct SincYear;

namespace vesko::sinc {

class RecordingScreen;

// The state every recorded control keeps, and the record of what was done to it.
template <typename Base> class Recorded : public Base {
public:
    Recorded(RecordingScreen &screen, QString name) : m_screen(screen), m_name(std::move(name)) {}
    QString name() const override { return m_name; }
    QString text() const override { return m_text; }
    void setText(const QString &text) override;
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;
    bool isVisible() const override { return m_visible; }
    void setVisible(bool visible) override;
    void click() override;
    void setFocus() override;

    // Runs on click(), as the window's handler would.
    std::function<void()> onClick;
    int clicks = 0;

protected:
    void record(const QString &what) const;

    RecordingScreen &m_screen;
    QString m_name;
    QString m_text;
    bool m_enabled = true;
    bool m_visible = true;
};

using RecordingControl = Recorded<ScreenControl>;

class RecordingCheckBox final : public Recorded<ScreenCheckBox> {
public:
    RecordingCheckBox(RecordingScreen &s, QString name, bool plain)
        : Recorded(s, std::move(name)), plain(plain) {}
    bool isChecked() const override { return m_checked; }
    void setChecked(bool checked) override;
    const bool plain;

private:
    bool m_checked = false;
};

class RecordingComboBox final : public Recorded<ScreenComboBox> {
public:
    using Recorded::Recorded;
    QString text() const override;
    void addItem(const QString &item) override;
    void clearItems() override;
    int currentIndex() const override { return m_index; }
    void setCurrentIndex(int index) override;
    QStringList items;

private:
    int m_index = -1;
};

// The grid's columns are plain data here; saveLayout and loadLayout use the real layout file.
class RecordingGrid final : public Recorded<ScreenGrid> {
public:
    using Recorded::Recorded;
    void saveLayout(const QString &path) override;
    void loadLayout(const QString &path) override;
    QList<ui::GridColumn> columns;
};

class RecordingPages final : public Recorded<ScreenPageControl> {
public:
    using Recorded::Recorded;
    void setCurrentPage(int index) override;
    int currentPage = 0;
};

class RecordingStatusList final : public Recorded<ScreenStatusList> {
public:
    struct Row {
        QString caption;
        QStringList subItems;
        int status = -1;
    };
    using Recorded::Recorded;
    void clearRows() override;
    int addRow() override;
    int rowCount() const override { return int(rows.size()); }
    QString rowCaption(int row) const override { return rows.at(row).caption; }
    void setRowCaption(int row, const QString &caption) override;
    QStringList rowSubItems(int row) const override { return rows.at(row).subItems; }
    void setRowSubItems(int row, const QStringList &subItems) override;
    int rowStatus(int row) const override { return rows.at(row).status; }
    void setRowStatus(int row, int status) override;
    void scrollToRow(int row) override { scrolledTo = row; }
    int selectedRow() const override { return selected; }

    QList<Row> rows;
    int scrolledTo = -1;
    int selected = -1; // a test selects a row here
};

class RecordingSplitter final : public Recorded<ScreenSplitter> {
public:
    using Recorded::Recorded;
    void setUpperShare(int percent) override;
    int upperShare() const override { return collapsed ? 100 : share; }
    void collapse() override;
    int share = 50;
    bool collapsed = false;
};

class RecordingProgressBar final : public Recorded<ScreenProgressBar> {
public:
    using Recorded::Recorded;
    int totalParts() const override { return m_total; }
    void setTotalParts(int total) override;
    int partsComplete() const override { return m_done; }
    void setPartsComplete(int parts) override;

private:
    int m_total = 0;
    int m_done = 0;
};

// A generator window in memory. Built for a year it holds that window's controls with their names,
// captions and starting states, and fills the control references as the window does; a test (or a
// tool) then runs the data module against it and reads back the state and the log of changes.
class RecordingScreen final : public ScreenWindow {
public:
    RecordingScreen() = default;
    explicit RecordingScreen(const SincYear &year);
    RecordingScreen(const RecordingScreen &) = delete;
    RecordingScreen &operator=(const RecordingScreen &) = delete;

    template <typename T> T &add(const QString &name, T *control) {
        m_order.push_back(name);
        m_controls[name.toLower()].reset(control);
        return *control;
    }
    // By object name, any case; nullptr when the window has no such control.
    ScreenControl *control(const QString &name) const;
    RecordingControl *plain(const QString &name) const {
        return dynamic_cast<RecordingControl *>(control(name));
    }
    RecordingCheckBox *checkBox(const QString &name) const {
        return dynamic_cast<RecordingCheckBox *>(control(name));
    }
    RecordingComboBox *comboBox(const QString &name) const {
        return dynamic_cast<RecordingComboBox *>(control(name));
    }
    RecordingGrid *grid(const QString &name) const { return dynamic_cast<RecordingGrid *>(control(name)); }
    RecordingStatusList *statusList(const QString &name) const {
        return dynamic_cast<RecordingStatusList *>(control(name));
    }
    RecordingSplitter *splitter(const QString &name) const {
        return dynamic_cast<RecordingSplitter *>(control(name));
    }
    RecordingProgressBar *progressBar(const QString &name) const {
        return dynamic_cast<RecordingProgressBar *>(control(name));
    }

    // The references the year's window fills (empty for a screen built by hand).
    const TTela &tela() const { return m_tela; }

    void repaintNow() override { ++repaints; }
    void processEvents() override;
    QList<ScreenCheckBox *> plainCheckBoxes() const override;
    void setRunning(bool running) override;

    // Runs at every processEvents(): where a test presses "Cancelar" between two files.
    std::function<void()> onProcessEvents;
    int repaints = 0;
    int eventPasses = 0;
    bool running = false;
    QString focused; // name of the control that last took the focus
    // One line per change: "btnGeraArq enabled=false", "BtnFecharSelecao click".
    QStringList log;

private:
    std::map<QString, std::unique_ptr<ScreenControl>> m_controls;
    QStringList m_order;
    TTela m_tela;
};

template <typename Base> void Recorded<Base>::record(const QString &what) const {
    m_screen.log.append(m_name + QLatin1Char(' ') + what);
}
template <typename Base> void Recorded<Base>::setText(const QString &text) {
    m_text = text;
    record(QStringLiteral("text=") + text);
}
template <typename Base> void Recorded<Base>::setEnabled(bool enabled) {
    m_enabled = enabled;
    record(enabled ? QStringLiteral("enabled=true") : QStringLiteral("enabled=false"));
}
template <typename Base> void Recorded<Base>::setVisible(bool visible) {
    m_visible = visible;
    record(visible ? QStringLiteral("visible=true") : QStringLiteral("visible=false"));
}
template <typename Base> void Recorded<Base>::click() {
    ++clicks;
    record(QStringLiteral("click"));
    if (onClick)
        onClick();
}
template <typename Base> void Recorded<Base>::setFocus() {
    m_screen.focused = m_name;
    record(QStringLiteral("focus"));
}

} // namespace vesko::sinc
