#include "platform/ui/TForm.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/ui/Application.h"
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/ScreenFit.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QScreen>
#include <QShowEvent>

namespace {

TForm::PageViewHook &pageViewHook() {
    static TForm::PageViewHook hook;
    return hook;
}

} // namespace

TForm::TForm(QWidget *parent) : QDialog(parent) {}

void TForm::setPageViewHook(PageViewHook hook) {
    pageViewHook() = std::move(hook);
}

const QStringList &TForm::formsWithoutPageView() {
    static const QStringList names{
        QStringLiteral("TfrmAguardeVista"),    QStringLiteral("TFrmFundo"),  QStringLiteral("TFrmFundo2"),
        QStringLiteral("TFrmFundo3"),          QStringLiteral("TFrmFundo4"), QStringLiteral("TFrmFundo5"),
        QStringLiteral("TFrmPesquisaEmpresa"),
    };
    return names;
}

bool TForm::sendsPageView(const QString &formClassName) {
    return !formsWithoutPageView().contains(formClassName, Qt::CaseSensitive);
}

const QStringList &TForm::vinculoEditNames() {
    static const QStringList names{QStringLiteral("EDITVINCCOD"), QStringLiteral("EDTVC"),
                                   QStringLiteral("EDVINCOD"), QStringLiteral("EDVINCODIGO"),
                                   QStringLiteral("EDTVINCODIGO")};
    return names;
}

QString TForm::formClassName() const {
    const QString name = QString::fromLatin1(metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

void TForm::setModalResult(int modalResult) {
    if (modalResult != mrNone)
        done(modalResult);
    else
        setResult(mrNone);
}

void TForm::centreOnScreen() {
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

void TForm::reject() {
    done(mrCancel);
}

// Only the showings the program asks for count: the window system showing the form again (a restore
// from minimised) is no new visit.
void TForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    try {
        onShow();
    } catch (const vesko::db::DatabaseError &e) {
        // The server restarted or the network dropped while the program was idle: the first window
        // opened after it finds the connection gone. The handler says so and opens the connection
        // again; the window then reads its rows once more, so it never stands open without them (a
        // second failure goes to the handler as any other).
        if (!e.isConnectionLost() || vesko::db::isCancelled(e))
            throw;
        vesko::ui::handleException(this, std::current_exception());
        onShow();
    }
    vesko::ui::fitAllColumnsToContents(this);
    vesko::ui::widenCodeEdits(this);
    vesko::ui::narrowComboBoxes(this);
    vesko::ui::widenToLists(this);
    vesko::ui::fitToScreen(this);
    const QString name = formClassName();
    if (sendsPageView(name) && pageViewHook())
        pageViewHook()(name);
    limitVinculoEdit();
}

// The vínculo codes are four digits; the first of the known edit names found on the form decides,
// even when that component has no length to limit.
void TForm::limitVinculoEdit() {
    const QList<QObject *> components = findChildren<QObject *>();
    for (const QString &wanted : vinculoEditNames()) {
        for (QObject *component : components) {
            if (component->objectName().compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            const QMetaObject *meta = component->metaObject();
            const int index = meta->indexOfProperty("maxLength");
            if (index >= 0 && meta->property(index).isWritable())
                meta->property(index).write(component, 4);
            return;
        }
    }
}

void TForm::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton && m_cancelButton->isEnabled() && m_cancelButton->isVisible())
            m_cancelButton->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QLabel *vesko::ui::namedLabel(const QString &text, const QString &objectName, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

QLabel *vesko::ui::titleLabel(const QString &text, QWidget *parent) {
    QLabel *l = namedLabel(text, QStringLiteral("lblTitulo"), parent);
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
    return l;
}
