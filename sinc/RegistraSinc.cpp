/*
 * Connects the SINC generators of 2021 to 2025 to the program's registries of modules, forms and
 * child windows. What a generator needs from the program travels in a SincServices bundle of
 * callbacks, filled by servicos() for each window and for the start-up data module. Windows are
 * built through cria(), which turns a failed construction into a reported error and a null
 * pointer. Both ways of opening one first ask whether a generation is running, since replacing
 * that window would pull it from under its own run.
 */
#include "sinc/RegistraSinc.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/errors/TrataErrosServicos.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiChildren.h"
#include "platform/ui/TForm.h"
#include "sinc/writer/SincLayouts.h"
#include "sinc/generator/TDM_GeraArquivoTXT.h"
#include "sinc/generator/TfrmGeraArquivoTXT.h"

#include <QMdiArea>

TDM_GeraArquivoTXT_2025 *DM_GeraArquivoTXT_2025 = nullptr;

namespace {

using Factory = TfrmGeraArquivoTXT *(*)(QWidget *, SincServices);

// What the generators take from the rest of the program.
SincServices servicos() {
    // These are callbacks rather than values: the fiscal year, the date and DM are looked up at
    // each call, so a window kept open sees later changes.
    SincServices s;
    s.exercicio = [] { return AnoExercicio; };
    s.executaPrograma = [](const QString &programa, const QStringList &argumentos) {
        return ExecutaPrograma(programa, argumentos);
    };
    s.hoje = [] { return QDate::currentDate(); };
    // Without a main data module the answer is an empty pointer, which the receiver has to expect.
    s.pcasp = []() -> std::shared_ptr<IPCASP> { return DM ? DM->CriaPCASP() : nullptr; };
    s.localizaGrupo = []() -> std::optional<SincGroupChoice> {
        const vesko::forms::FormResult r = vesko::forms::openResultForm(QStringLiteral("TFLocalizaEmpGrupo"));
        // Leaving the search by another way than OK gives nullopt, which keeps "nothing chosen"
        // apart from a group with empty texts.
        if (r.modalResult != TForm::mrOk)
            return std::nullopt;
        return SincGroupChoice{vesko::forms::fieldValue(r.values, QStringLiteral("grupo")).toString(),
                               vesko::forms::fieldValue(r.values, QStringLiteral("descricao")).toString()};
    };
    return s;
}

// A new generator window. A data module that cannot be created (its PCASP engine refuses the
// installation record) leaves no window behind: the error goes to the program's error handler and
// the user stays where he was.
TfrmGeraArquivoTXT *cria(Factory factory) {
    try {
        return factory(nullptr, servicos());
    } catch (const std::exception &) {
        // current_exception() passes on the exception with its real type, not just the
        // std::exception part caught here. Exceptions of unrelated types are not caught and reach
        // the caller.
        vesko::ui::handleException(nullptr, std::current_exception());
        return nullptr;
    }
}

// The main window's child window; none while a run needs the current one to its end.
QWidget *filho(Factory factory) {
    if (TDM_GeraArquivoTXT::AlgumaExecucao())
        return nullptr;
    return cria(factory);
}

// Every path returns 0, also when a run blocks the opening or the window could not be built.
int abre(Factory factory, const QVariantMap &fields) {
    if (TDM_GeraArquivoTXT::AlgumaExecucao())
        return 0;
    // A missing or unsuitable field ends as a null pointer, since qobject_cast accepts null; the
    // generator then opens as a window of its own.
    auto *area = qobject_cast<QMdiArea *>(fields.value(QStringLiteral("mdiArea")).value<QObject *>());
    if (area) {
        // The window is passed as a recipe, so replaceActiveChild decides when to build it; the
        // recipe can return null when cria() fails.
        vesko::ui::replaceActiveChild(*area, [factory]() -> QWidget * { return cria(factory); },
                                      vesko::ui::ReplaceRule::EvenHidden);
        return 0;
    }
    if (TfrmGeraArquivoTXT *form = cria(factory))
        form->showMaximized();
    return 0;
}

} // namespace

// Registering again replaces the same factories, so a caller that cleared the registry (a test
// standing up an installation) gets the generators back.
void RegistraSinc() {
    vesko::startup::registerModule(QStringLiteral("TDM_GeraArquivoTXT_2025"), [] {
        // The old module goes first when start-up runs again. The pointer is cleared before the
        // new one is built: if that constructor throws, LiberaSinc finds null instead of an
        // address already freed.
        delete DM_GeraArquivoTXT_2025;
        DM_GeraArquivoTXT_2025 = nullptr;
        DM_GeraArquivoTXT_2025 = new TDM_GeraArquivoTXT_2025(servicos());
    });
    // Each year is registered twice, here for opening by class name with fields and below as a
    // child window. A new year needs both entries.
    vesko::forms::registerForm(QStringLiteral("TfrmGeraArquivoTXT_2021"),
                               [](const QVariantMap &f) { return abre(&CriaFrmGeraArquivoTXT_2021, f); });
    vesko::forms::registerForm(QStringLiteral("TfrmGeraArquivoTXT_2022"),
                               [](const QVariantMap &f) { return abre(&CriaFrmGeraArquivoTXT_2022, f); });
    vesko::forms::registerForm(QStringLiteral("TfrmGeraArquivoTXT_2023"),
                               [](const QVariantMap &f) { return abre(&CriaFrmGeraArquivoTXT_2023, f); });
    vesko::forms::registerForm(QStringLiteral("TfrmGeraArquivoTXT_2024"),
                               [](const QVariantMap &f) { return abre(&CriaFrmGeraArquivoTXT_2024, f); });
    vesko::forms::registerForm(QStringLiteral("TfrmGeraArquivoTXT_2025"),
                               [](const QVariantMap &f) { return abre(&CriaFrmGeraArquivoTXT_2025, f); });
    using vesko::forms::registerChildForm;
    registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2021"),
                      [](const QVariantMap &) { return filho(&CriaFrmGeraArquivoTXT_2021); });
    registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2022"),
                      [](const QVariantMap &) { return filho(&CriaFrmGeraArquivoTXT_2022); });
    registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2023"),
                      [](const QVariantMap &) { return filho(&CriaFrmGeraArquivoTXT_2023); });
    registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2024"),
                      [](const QVariantMap &) { return filho(&CriaFrmGeraArquivoTXT_2024); });
    registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025"),
                      [](const QVariantMap &) { return filho(&CriaFrmGeraArquivoTXT_2025); });
    RegistraLayoutsSinc();
}

void LiberaSinc() {
    // Deleting null does nothing, and the pointer is cleared afterwards, so a second call or a
    // later start-up does not free the module twice.
    delete DM_GeraArquivoTXT_2025;
    DM_GeraArquivoTXT_2025 = nullptr;
}
