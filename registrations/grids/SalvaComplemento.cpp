/*
 * Saves the edits of one or more datasets in a single transaction and reports the outcome to the
 * user. Open edits are posted first, then the change logs are applied between the two optional
 * hooks, and the commit follows. Refused rows are gathered along the way and reported after the
 * commit, while an exception leads to a rollback.
 */
#include "registrations/grids/SalvaComplemento.h"
#include "core/errors/DatabaseCauses.h"

#include "core/errors/ErrorRules.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/DataErrors.h"
#include "platform/data/TClientDataSet.h"
#include "platform/sys/Errors.h"

using namespace vesko::data;

QString MensagemFalhaRelacionamento(const QString &motivo) {
    return QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\r") + motivo;
}

bool SalvaComplemento(const std::vector<TClientDataSet *> &conjuntos, const DescreveLinha &descreve,
                      bool mostraSucesso) {
    OpcoesSalva opcoes;
    opcoes.mostraSucesso = mostraSucesso;
    return SalvaComplemento(conjuntos, descreve, opcoes);
}

bool SalvaComplemento(const std::vector<TClientDataSet *> &conjuntos, const DescreveLinha &descreve,
                      const OpcoesSalva &opcoes) {
    TFDConnection &conexao = DM->Conexao;
    const auto falha = [&opcoes](const QString &motivo) { return opcoes.cabecalho + u'\r' + motivo; };
    QStringList recusados;
    try {
        // Posting comes before the transaction opens, so an error here reaches the handlers with
        // possibly nothing to roll back; that is why they test InTransaction first.
        for (TClientDataSet *cds : conjuntos)
            if (cds->State() == DataSetState::Edit || cds->State() == DataSetState::Insert)
                cds->Post();
        if (!conexao.InTransaction())
            conexao.StartTransaction();
        if (opcoes.aoIniciar)
            opcoes.aoIniciar();
        for (TClientDataSet *cds : conjuntos) {
            if (cds->ChangeCount() <= 0)
                continue;
            cds->OnReconcileError = [&recusados, &descreve](TClientDataSet &ds, const vesko::Error &e,
                                                            UpdateKind, ReconcileAction &acao) {
                const QString linha = descreve ? descreve(ds) : QString();
                const QString motivo = userCause(e);
                recusados << (linha.isEmpty() ? motivo : linha + QStringLiteral(": ") + motivo);
                acao = ReconcileAction::Skip;
            };
            try {
                // -1 sets no limit on errors, so a refused row doesn't stop the rest. With three
                // changed rows and one refused, two are committed, the message lists one, and the
                // answer is false.
                cds->ApplyUpdates(-1);
            } catch (...) {
                // The handler refers to locals of this call, so it must be removed on both ways
                // out; the dataset outlives them.
                cds->OnReconcileError = {};
                throw;
            }
            cds->OnReconcileError = {};
        }
        if (opcoes.antesDeConfirmar)
            opcoes.antesDeConfirmar();
        conexao.Commit();
    } catch (const AbortError &) {
        // A row's own check refused it and has said why: nothing more to tell.
        if (conexao.InTransaction())
            conexao.Rollback();
        return false;
    } catch (const vesko::Error &e) {
        if (conexao.InTransaction())
            conexao.Rollback();
        Mensagem(falha(userCause(e)), DialogType::Error);
        return false;
    }
    if (!recusados.isEmpty()) {
        Mensagem(falha(recusados.join(u'\r')), DialogType::Error);
        return false;
    }
    if (opcoes.mostraSucesso)
        MensagemComBotoes(opcoes.sucesso, DialogType::Information, {vesko::ui::Button::Ok});
    return true;
}
