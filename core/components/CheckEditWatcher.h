#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;

// Keeps the user in an edit box while its text fails a check: leaving it with an invalid text calls
// the error handler (a beep when there is none), selects the text and takes the focus back, and the
// edit's own exit processing (editingFinished and whatever hangs on it) does not run. Used by the
// document-check components; forgets an edit that is destroyed.
class CheckEditWatcher : public QObject {
    Q_OBJECT
public:
    using Check = std::function<bool(const QString &)>;

    explicit CheckEditWatcher(Check check);
    ~CheckEditWatcher() override;

    QLineEdit *edit() const;
    // Stops watching the previous edit (which gets its normal behaviour back) and watches this one.
    void setEdit(QLineEdit *edit);
    void setOnError(std::function<void()> handler) { m_onError = std::move(handler); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Check m_check;
    std::function<void()> m_onError;
    QPointer<QLineEdit> m_edit;
};
