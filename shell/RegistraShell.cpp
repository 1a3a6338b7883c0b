#include "shell/RegistraShell.h"

#include "core/FormRegistry.h"
#include "core/Startup.h"
#include "core/TDM.h"
#include "core/TdmAcompMetaArrecadada.h"
#include "core/TrataErrosServicos.h"
#include "shell/TFRelContaCredor.h"
#include "shell/TFRelOrigemExtra.h"
#include "shell/TFrmAnexos.h"
#include "shell/TFrmEntidade.h"
#include "shell/TFrmPrincipalMA.h"
#include "shell/TfrmExportaRelatorio.h"
#include "shell/TfrmOpenDiretorio.h"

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
