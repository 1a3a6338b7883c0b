#include "sinc/RegistraSinc.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/errors/TrataErrosServicos.h"
#include "core/modules/Startup.h"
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
    SincServices s;
    s.exercicio = [] { return AnoExercicio; };
    s.executaPrograma = [](const QString &programa, const QStringList &argumentos) {
        return ExecutaPrograma(programa, argumentos);
    };
    s.hoje = [] { return QDate::currentDate(); };
    s.localizaGrupo = []() -> std::optional<SincGroupChoice> {
        const vesko::forms::FormResult r = vesko::forms::openResultForm(QStringLiteral("TFLocalizaEmpGrupo"));
        if (r.modalResult != TForm::mrOk)
            return std::nullopt;
        return SincGroupChoice{vesko::forms::fieldValue(r.values, QStringLiteral("grupo")).toString(),
                               vesko::forms::fieldValue(r.values, QStringLiteral("descricao")).toString()};
    };
    return s;
}

// The main window's child window; none while a run needs the current one to its end.
QWidget *filho(Factory factory) {
    if (TDM_GeraArquivoTXT::AlgumaExecucao())
        return nullptr;
    return factory(nullptr, servicos());
}

int abre(Factory factory, const QVariantMap &fields) {
    if (TDM_GeraArquivoTXT::AlgumaExecucao())
        return 0;
    auto *area = qobject_cast<QMdiArea *>(fields.value(QStringLiteral("mdiArea")).value<QObject *>());
    if (area) {
        vesko::ui::replaceActiveChild(*area, [factory] { return factory(nullptr, servicos()); },
                                      vesko::ui::ReplaceRule::EvenHidden);
        return 0;
    }
    TfrmGeraArquivoTXT *form = factory(nullptr, servicos());
    form->showMaximized();
    return 0;
}

} // namespace

QString FormGeraArquivosSinc(int ano) {
    if (ano < 2023)
        return {};
    return QStringLiteral("TfrmGeraArquivoTXT_%1").arg(std::min(ano, 2025));
}

// Registering again replaces the same factories, so a caller that cleared the registry (a test
// standing up an installation) gets the generators back.
void RegistraSinc() {
    vesko::startup::registerModule(QStringLiteral("TDM_GeraArquivoTXT_2025"), [] {
        delete DM_GeraArquivoTXT_2025;
        DM_GeraArquivoTXT_2025 = nullptr;
        DM_GeraArquivoTXT_2025 = new TDM_GeraArquivoTXT_2025();
    });
    vesko::forms::registerForm(QStringLiteral("TfrmGeraArquivoTXT_2023"),
                               [](const QVariantMap &f) { return abre(&CriaFrmGeraArquivoTXT_2023, f); });
    vesko::forms::registerForm(QStringLiteral("TfrmGeraArquivoTXT_2024"),
                               [](const QVariantMap &f) { return abre(&CriaFrmGeraArquivoTXT_2024, f); });
    vesko::forms::registerForm(QStringLiteral("TfrmGeraArquivoTXT_2025"),
                               [](const QVariantMap &f) { return abre(&CriaFrmGeraArquivoTXT_2025, f); });
    using vesko::forms::registerChildForm;
    registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2023"),
                      [](const QVariantMap &) { return filho(&CriaFrmGeraArquivoTXT_2023); });
    registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2024"),
                      [](const QVariantMap &) { return filho(&CriaFrmGeraArquivoTXT_2024); });
    registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025"),
                      [](const QVariantMap &) { return filho(&CriaFrmGeraArquivoTXT_2025); });
    RegistraLayoutsSinc();
}

void LiberaSinc() {
    delete DM_GeraArquivoTXT_2025;
    DM_GeraArquivoTXT_2025 = nullptr;
}
