#pragma once

#include <QDate>
#include <QDialog>
#include <QPoint>
#include <QPointer>

class QFrame;
class QLabel;
class QTableWidget;
class QToolButton;
class TEvDateEdit;

// The calendar window of the date edits: a month bar with the month's name, a close button and a
// previous/next up-down, over a grid of six weeks from Sunday. One window serves every edit and lives
// as long as the application. A double click or Enter picks the active date into the edit that opened
// it; Esc and the close button leave without picking. With the edit's AutoHideCalendar the window
// closes when it stops being the active window.
class TFrmDateEdCal : public QDialog {
    Q_OBJECT
public:
    static TFrmDateEdCal *instance();
    // The window when it has been created, else null.
    static TFrmDateEdCal *existing();

    // Shows the month of the edit's date (today's for the empty date) beside the edit, modally.
    void open(TEvDateEdit *owner);

    QDate ActiveDate() const { return m_activeDate; }
    void SetActiveDate(QDate date);
    QString MonthCaption() const;
    // The up-down: by months, with Shift by years, with Ctrl by ten years.
    void StepActiveDate(int delta, Qt::KeyboardModifiers modifiers);
    // Hands the active date to the edit and closes.
    void Pick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TFrmDateEdCal();
    void fill();
    void cellSelected(int row, int column);
    void paintMonthBar(bool active);
    void placeBeside(const TEvDateEdit *owner);

    QFrame *m_panBack = nullptr;
    QFrame *m_panMonth = nullptr;
    QLabel *m_monthLabel = nullptr;
    QToolButton *m_btnClose = nullptr;
    QWidget *m_upDown = nullptr;
    QTableWidget *m_grid = nullptr;

    QDate m_activeDate;
    bool m_changingCel = false;
    QPoint m_last; // last mouse position while dragging the window
    bool m_dragging = false;
    QPointer<TEvDateEdit> m_owner;
};
