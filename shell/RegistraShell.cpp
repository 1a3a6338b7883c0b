/*
 * Ties the shell's windows to the program by handing factories to the start-up sequence and to the
 * registry of forms; a window is built when its factory runs. The main window and the report hub
 * stay reachable through the globals FrmPrincipalMA and FrmAnexos, while the other forms built
 * here live on their factory's stack and end with the call.
 */
#include "shell/RegistraShell.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"
#include "shell/reports/TdmAcompMetaArrecadada.h"
#include "core/errors/TrataErrosServicos.h"
#include "shell/reports/TFRelContaCredor.h"
#include "shell/reports/TFRelOrigemExtra.h"
#include "shell/main/TFrmAnexos.h"
#include "shell/main/TFrmEntidade.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "shell/reports/TfrmExportaRelatorio.h"
#include "shell/main/TfrmOpenDiretorio.h"

#include <QApplication>

void RegistraShell() {
    vesko::startup::registerModule(QStringLiteral("TFrmPrincipalMA"), [] {
        // Assigned before its creation handler runs: a failing handler leaves the window in place, and
        // the program goes on with it, as it always did.
        FrmPrincipalMA = new TFrmPrincipalMA(QCoreApplication::arguments());
        FrmPrincipalMA->FormCreate();
    });
    vesko::forms::registerChildForm(QStringLiteral("TFrmAnexos"), [](const QVariantMap &) {
        FrmAnexos = new TFrmAnexos;
        return FrmAnexos;
    });
    RegistraTFrmEntidade();
    RegistraExportacaoCSV();
    // The report borrows the connection inside DM, so DM has to exist by the time this factory
    // runs.
    vesko::forms::registerForm(QStringLiteral("TdmAcompMetaArrecadada"), [](const QVariantMap &) {
        TdmAcompMetaArrecadada dm(&DM->Conexao);
        dm.Imprimir();
        return 0;
    });
    vesko::forms::registerForm(QStringLiteral("TFRelOrigemExtra"), [](const QVariantMap &) {
        TFRelOrigemExtra form(QApplication::activeWindow());
        return form.exec();
    });
    vesko::forms::registerForm(QStringLiteral("TFRelContaCredor"), [](const QVariantMap &) {
        TFRelContaCredor form(QApplication::activeWindow());
        return form.exec();
    });
    // The chosen folder is copied into the result before the picker leaves scope, whatever
    // modalResult says.
    vesko::forms::registerResultForm(QStringLiteral("TfrmOpenDiretorio"), [](const QVariantMap &) {
        TfrmOpenDiretorio picker(QApplication::activeWindow());
        vesko::forms::FormResult r;
        r.modalResult = MostraModalComFundo(&picker);
        r.values.insert(QStringLiteral("DiretorioSelecionado"), picker.DiretorioSelecionado);
        return r;
    });
}

void LiberaShell() {
    delete FrmPrincipalMA;
}
