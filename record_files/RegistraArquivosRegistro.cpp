/*
 * Enters the generation form, the options form and the record sources in the program's registries.
 * Registering the forms only stores functions that build them; the data module DM is looked up
 * when a form is asked for, so registration can come before it exists. The two partial functions
 * can be called again on their own, while the joint one works a single time.
 */
#include "record_files/RegistraArquivosRegistro.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/TDM.h"
#include "platform/sys/Convert.h"
#include "record_files/forms/TFSAEParam.h"
#include "record_files/forms/TFrmGeraArquivos.h"
#include "record_files/records/RegistroEmpenho.h"
#include "record_files/records/RegistroIncorpora.h"
#include "record_files/records/RegistroLiquidacao.h"
#include "record_files/records/RegistroConsignacao.h"
#include "record_files/records/RegistroPagamento.h"
#include "record_files/records/RegistroPagamentoExtra.h"
#include "record_files/records/RegistroArrecadacao.h"
#include "record_files/records/RegistroTransferencia.h"
#include "record_files/records/RegistroEstornos.h"
#include "record_files/records/RegistroEstornoReceita.h"

namespace {

// The main window's child: created on the main connection for the installation's fiscal year, with
// its default period set; none while a run needs the current one to its end.
QWidget *criaGerador() {
    if (!DM || TFrmGeraArquivos::AlgumaExecucao())
        return nullptr;
    // A fiscal year that does not read as a number is passed on as 0.
    auto *form = new TFrmGeraArquivos(DM->Conexao, vesko::convert::strToIntDef(DM->EXERCICIO, 0));
    form->FormShow();
    form->RGEntidadeClick();
    return form;
}

} // namespace

void RegistraArquivosRegistro() {
    static bool feito = false;
    if (feito)
        return;
    // Set before the work, so a later call does nothing even if a registration threw.
    feito = true;
    RegistraFormulariosArquivosRegistro();
    RegistraFontesArquivosRegistro();
}

void RegistraFontesArquivosRegistro() {
    registroempenho::Registra();
    registroliquidacao::Registra();
    registroincorpora::Registra();
    registroconsignacao::Registra();
    registropagamento::Registra();
    registropagamentoextra::Registra();
    registroarrecadacao::Registra();
    registrotransferencia::Registra();
    registroestornos::Registra();
    registroestornoreceita::Registra();
}

void RegistraFormulariosArquivosRegistro() {
    vesko::forms::registerChildForm(QStringLiteral("TFrmGeraArquivos"),
                                    [](const QVariantMap &) { return criaGerador(); });
    vesko::forms::registerForm(QStringLiteral("TFSAEParam"), [](const QVariantMap &) {
        // Without the data module the answer is 0, the same value as TForm's mrNone.
        if (!DM)
            return 0;
        // The form lives on the stack, so it is gone once exec() has given its result.
        TFSAEParam form(DM->Conexao);
        return form.exec();
    });
}
