/*
 * Builds picture lists from the stock icons of the current widget style and registers their
 * factories with start-up. Running a factory fills one of the three global pointers with a list
 * owned by the application object, while the pictures themselves are fetched at the first call of
 * Imagens. When a list is destroyed, its pointer goes back to null.
 */
#include "core/modules/ImagensPrograma.h"

#include "core/modules/Startup.h"

#include <QApplication>
#include <QStyle>

TdmImagens *dmImagens = nullptr;
TDMImg *DMImg = nullptr;
TDmIcones *DmIcones = nullptr;

TListaImagens::TListaImagens(const QString &nome, QObject *owner) : QObject(owner) { setObjectName(nome); }

const QList<QIcon> &TListaImagens::Imagens() const {
    if (m_carregadas)
        return m_imagens;
    // Set before the style is looked up, so the lookup happens once per list, whatever it finds.
    m_carregadas = true;
    // Without a style (a run without screen) the list stays empty rather than failing.
    if (QStyle *estilo = QApplication::style()) {
        for (QStyle::StandardPixmap p :
             {QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_FileIcon,
              QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton, QStyle::SP_DialogCloseButton,
              QStyle::SP_BrowserReload, QStyle::SP_FileDialogDetailedView, QStyle::SP_MessageBoxInformation,
              QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion})
            m_imagens << estilo->standardIcon(p);
    }
    return m_imagens;
}

namespace {

template <class T> void cria(T *&global) {
    // Deleting a list left by an earlier run fires its destroyed signal, which nulls the pointer
    // before the new list is stored.
    delete global;
    global = new T(qApp);
    // Freed with the application; the global must not outlive it.
    QObject::connect(global, &QObject::destroyed, [&global] { global = nullptr; });
}

} // namespace

void RegistraImagensPrograma() {
    vesko::startup::registerModule(QStringLiteral("TdmImagens"), [] { cria(dmImagens); });
    vesko::startup::registerModule(QStringLiteral("TDMImg"), [] { cria(DMImg); });
    vesko::startup::registerModule(QStringLiteral("TDmIcones"), [] { cria(DmIcones); });
}
