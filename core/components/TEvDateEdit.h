#pragma once

#include "core/components/DateSerial.h"

#include <QDate>
#include <QLineEdit>
#include <QPixmap>

#include <functional>

class QToolButton;

// The program's date entry control: a masked edit holding a day number (DateValue), typed as
// day/month/year with "." accepted for the separator, completed when left half typed, never holding an
// impossible date, with a calendar opened from the button at its right or with the "C" key.
//
// Outside editing the control shows the bare date (nothing for the empty date); on entering, the
// input mask goes on and the whole text is selected; on leaving, the text is normalised and either
// accepted, completed (AssumeDefault) or refused with the date-error handler (else a beep), keeping
// the focus. The empty date is kDateEmpty (-693594), which forms test instead of zero.
//
// Once an entry has been completed on leaving, the control is out of editing state like after any
// valid entry, so that entering it again puts the mask back.
class TEvDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEvDateEdit(QWidget *parent = nullptr);
    ~TEvDateEdit() override;

    double DateValue() const { return m_date; }
    void SetDateValue(double value);
    bool DateEmpty() const { return m_date == vesko::kDateEmpty; }
    // The date in the display format (the empty-date text for the empty date).
    QString DateText() const;
    // Normalised and parsed: an impossible or empty text gives the empty date.
    void SetDateText(const QString &text);
    // The same as a QDate (invalid for the empty date).
    QDate Date() const { return vesko::serialToDate(m_date); }
    void SetDate(QDate date) { SetDateValue(vesko::dateToSerial(date)); }

    bool AssumeDefault() const { return m_assumeDefault; }
    void SetAssumeDefault(bool on) { m_assumeDefault = on; }
    bool AutoHideCalendar() const { return m_autoHideCalendar; }
    void SetAutoHideCalendar(bool on) { m_autoHideCalendar = on; }
    QChar BaseChar() const { return m_baseChar; }
    // A null character is ignored.
    void SetBaseChar(QChar c);
    bool Century() const { return m_century; }
    void SetCentury(bool on);
    int OverCentury() const { return m_overCentury; }
    void SetOverCentury(int year) { m_overCentury = qBound(0, year, 99); }
    bool ShowButton() const { return m_showButton; }
    void SetShowButton(bool on);
    bool EnabledBtn() const;
    void SetEnabledBtn(bool on);
    QString HintBtn() const { return m_hintBtn; }
    void SetHintBtn(const QString &hint);
    // A null pixmap goes back to the built-in calendar picture.
    void SetGlyph(const QPixmap &glyph);

    // Replaces the calendar when the button (or "C") is pressed.
    void SetOnBtnClick(std::function<void()> handler) { m_onBtnClick = std::move(handler); }
    // Replaces the beep when an impossible date is left with AssumeDefault off.
    void SetOnDateError(std::function<void()> handler) { m_onDateError = std::move(handler); }

    // Opens the calendar window below the edit (above it near the bottom of the screen), modally.
    void ShowCalendar();

    // Where "today" comes from for completing entries and for the calendar; tests fix it.
    void SetClock(std::function<QDate()> today) { m_today = std::move(today); }
    QDate Today() const;

signals:
    // The text changed by typing or by code (not while the mask is put on or taken off).
    void changed();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onTextChanged();
    void buttonAction();
    void applyMask();
    void removeMask();
    void redisplay();
    bool leave(); // false when the control refuses to be left
    void placeButton();
    QString normalized(const QString &text) const;

    double m_date = vesko::kDateEmpty;
    bool m_assumeDefault = true;
    bool m_autoHideCalendar = true;
    QChar m_baseChar = u'_';
    bool m_century = true;
    int m_overCentury = 0;
    bool m_showButton = false;
    bool m_focused = false;     // in editing state: mask on
    bool m_settingMask = false; // the text changes because the mask goes on or off
    bool m_selectOnRelease = false;
    QString m_hintBtn;
    QToolButton *m_button = nullptr;
    std::function<void()> m_onBtnClick;
    std::function<void()> m_onDateError;
    std::function<QDate()> m_today;
};
