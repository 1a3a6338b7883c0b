#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The program's form. Every form of the program derives from it and so gets, each time it is shown:
// a usage-analytics page view named after its class (except the wait window, the backdrops and the
// entity lookup), then the four-character limit of its vínculo code edit. A form can be shown modally (exec()
// answers its modal result), as an MDI child or on its own.
//
// Subclasses declare Q_OBJECT: the class name that the page view carries is the meta-object's, without
// any namespace. Their own show handling goes into onShow(), which runs before the page view.
class TForm : public QDialog {
    Q_OBJECT

public:
    // Modal results as the program compares them.
    enum ModalResult {
        mrNone = 0,
        mrOk = 1,
        mrCancel = 2,
        mrAbort = 3,
        mrRetry = 4,
        mrIgnore = 5,
        mrYes = 6,
        mrNo = 7
    };

    explicit TForm(QWidget *parent = nullptr);

    // Called with the form's class name once per showing. Set once at start-up by the analytics side;
    // an empty hook sends nothing.
    using PageViewHook = std::function<void(const QString &formClassName)>;
    static void setPageViewHook(PageViewHook hook);
    // The forms that never send a page view (compared case-sensitively).
    static const QStringList &formsWithoutPageView();
    static bool sendsPageView(const QString &formClassName);
    // The object names tried, in this order and without regard to case, for the vínculo code edit.
    static const QStringList &vinculoEditNames();

    QString formClassName() const;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    int modalResult() const { return result(); }
    // A non-zero result ends a modal showing with it, and the caller reads it back.
    void setModalResult(int modalResult);

    // Places the window in the middle of its screen (the forms' "screen centre" position).
    void centreOnScreen();

    // Escape presses this button (the form's "Cancel" button); without one Escape does nothing.
    void setCancelButton(QAbstractButton *button) { m_cancelButton = button; }
    QAbstractButton *cancelButton() const { return m_cancelButton; }

    // Closing the window while modal answers mrCancel, so the close box means the same as Cancel.
    void reject() override;

protected:
    // The form's own show handling; runs before the page view.
    virtual void onShow() {}

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void limitVinculoEdit();

    int m_tag = 0;
    QPointer<QAbstractButton> m_cancelButton;
};

namespace vesko::ui {
// A label that the form's rules and tests find by its object name.
QLabel *namedLabel(const QString &text, const QString &objectName, QWidget *parent);
// The title panel at the top of a screen: the text in bold, named "lblTitulo".
QLabel *titleLabel(const QString &text, QWidget *parent);
} // namespace vesko::ui
