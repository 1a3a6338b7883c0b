/*
 * Connects the SINC-Contrata windows to the program's form registry and start-up list. The
 * data-entry windows open as modal dialogs. The JSON generators open in the MDI area or on their
 * own, and novoGerador gives each one it builds the same callbacks for running a program and
 * picking a group. Two start-up modules fill the global window and data module, which
 * LiberaSincContrata deletes.
 */
#include "sinc_contrata/RegistraSincContrata.h"

#include "platform/ui/TForm.h"
#include "core/modules/FormRegistry.h"
#include "core/errors/TrataErrosServicos.h"
#include "core/modules/Startup.h"
#include "platform/ui/MdiChildren.h"
#include "sinc_contrata/entry/TfrmSincInformacao.h"
#include "sinc_contrata/generator/TfrmGeraArquivoJSON_2024.h"

#include <QApplication>
#include <QMdiArea>

// Both globals stay null until their start-up module runs and return to null in
// LiberaSincContrata, so deleting them is harmless even if start-up never reached them.
TDM_GeraArquivoJSON_2024 *DM_GeraArquivoJSON_2024 = nullptr;
TfrmGeraArquivoJSON_2024 *FrmGeraArquivoJSON_2024 = nullptr;

namespace {

template <typename Janela> int abreModal(const QVariantMap &) {
    Janela janela(QApplication::activeWindow());
    return janela.exec();
}

// What the generators take from the rest of the program: the group lookup the XML generators use.
TDM_GeraArquivoJSON_2024::Servicos servicos() {
    TDM_GeraArquivoJSON_2024::Servicos s;
    s.executaPrograma = [](const QString &programa, const QStringList &argumentos) {
        return ExecutaPrograma(programa, argumentos);
    };
    // Leaving the search without mrOk gives nullopt, so the caller can tell a cancelled choice
    // from a group with an empty code.
    s.localizaGrupo = []() -> std::optional<SincGroupChoice> {
        const vesko::forms::FormResult r = vesko::forms::openResultForm(QStringLiteral("TFLocalizaEmpGrupo"));
        if (r.modalResult != TForm::mrOk)
            return std::nullopt;
        return SincGroupChoice{vesko::forms::fieldValue(r.values, QStringLiteral("grupo")).toString(),
                               vesko::forms::fieldValue(r.values, QStringLiteral("descricao")).toString()};
    };
    return s;
}

template <typename Janela> QWidget *novoGerador() {
    return new Janela(nullptr, servicos());
}

template <typename Janela> int abreGerador(const QVariantMap &fields) {
    // The area travels in the map as a QObject pointer. A missing entry yields null, the cast then
    // yields null too, and the generator opens as a free-standing window.
    auto *area = qobject_cast<QMdiArea *>(fields.value(QStringLiteral("mdiArea")).value<QObject *>());
    if (area) {
        vesko::ui::replaceActiveChild(*area, &novoGerador<Janela>, vesko::ui::ReplaceRule::EvenHidden);
        return 0;
    }
    novoGerador<Janela>()->showMaximized();
    return 0;
}

} // namespace

void RegistraSincContrata() {
    vesko::forms::registerForm(QStringLiteral("TfrmSincInformacao2024"), &abreModal<TfrmSincInformacao2024>);
    vesko::forms::registerForm(QStringLiteral("TfrmSincInformacao"), &abreModal<TfrmSincInformacao>);
    vesko::forms::registerForm(QStringLiteral("TfrmGeraArquivoJSON_2024"), &abreGerador<TfrmGeraArquivoJSON_2024>);
    vesko::forms::registerChildForm(QStringLiteral("TfrmGeraArquivoJSON_2024"),
                                    [](const QVariantMap &) { return novoGerador<TfrmGeraArquivoJSON_2024>(); });
    vesko::forms::registerForm(QStringLiteral("TfrmGeraArquivoJSON_2022"), &abreGerador<TfrmGeraArquivoJSON_2022>);
    vesko::forms::registerChildForm(QStringLiteral("TfrmGeraArquivoJSON_2022"),
                                    [](const QVariantMap &) { return novoGerador<TfrmGeraArquivoJSON_2022>(); });
    // Start-up creates the generator window hidden, and one free-standing data module; the main
    // window opens a window of its own each time, so nothing uses these afterwards.
    vesko::startup::registerModule(QStringLiteral("TfrmGeraArquivoJSON_2024"), [] {
        // The old object goes first, so running the module again does not leak it. The pointer is
        // cleared before the new one is built, so a constructor that throws leaves null and not a
        // dangling address.
        delete FrmGeraArquivoJSON_2024;
        FrmGeraArquivoJSON_2024 = nullptr;
        FrmGeraArquivoJSON_2024 = new TfrmGeraArquivoJSON_2024();
        // With delete-on-close active, closing the window would free it while the global still
        // pointed there, and the next delete would hit freed memory.
        FrmGeraArquivoJSON_2024->setAttribute(Qt::WA_DeleteOnClose, false);
    });
    vesko::startup::registerModule(QStringLiteral("TDM_GeraArquivoJSON_2024"), [] {
        delete DM_GeraArquivoJSON_2024;
        DM_GeraArquivoJSON_2024 = nullptr;
        DM_GeraArquivoJSON_2024 = new TDM_GeraArquivoJSON_2024();
    });
}

void LiberaSincContrata() {
    delete FrmGeraArquivoJSON_2024;
    FrmGeraArquivoJSON_2024 = nullptr;
    delete DM_GeraArquivoJSON_2024;
    DM_GeraArquivoJSON_2024 = nullptr;
}
