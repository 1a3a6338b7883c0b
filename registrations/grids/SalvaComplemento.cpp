#include "registrations/grids/SalvaComplemento.h"

#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/TClientDataSet.h"
#include "platform/sys/Errors.h"

using namespace vesko::data;

QString MensagemFalhaRelacionamento(const QString &motivo) {
    return QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\r") + motivo;
}

bool SalvaComplemento(const std::vector<TClientDataSet *> &conjuntos, const DescreveLinha &descreve,
                      bool mostraSucesso) {
    TFDConnection &conexao = DM->Conexao;
    QStringList recusados;
    try {
        for (TClientDataSet *cds : conjuntos)
            if (cds->State() == DataSetState::Edit || cds->State() == DataSetState::Insert)
                cds->Post();
        if (!conexao.InTransaction())
            conexao.StartTransaction();
        for (TClientDataSet *cds : conjuntos) {
            if (cds->ChangeCount() <= 0)
                continue;
            cds->OnReconcileError = [&recusados, &descreve](TClientDataSet &ds, const vesko::Error &e,
                                                            UpdateKind, ReconcileAction &acao) {
                const QString linha = descreve ? descreve(ds) : QString();
                recusados << (linha.isEmpty() ? e.message() : linha + QStringLiteral(": ") + e.message());
                acao = ReconcileAction::Skip;
            };
            try {
                cds->ApplyUpdates(-1);
            } catch (...) {
                cds->OnReconcileError = {};
                throw;
            }
            cds->OnReconcileError = {};
        }
        conexao.Commit();
    } catch (const vesko::Error &e) {
        if (conexao.InTransaction())
            conexao.Rollback();
        Mensagem(MensagemFalhaRelacionamento(e.message()), DialogType::Error);
        return false;
    }
    if (!recusados.isEmpty()) {
        Mensagem(MensagemFalhaRelacionamento(recusados.join(u'\r')), DialogType::Error);
        return false;
    }
    if (mostraSucesso)
        MensagemComBotoes(QStringLiteral("Informações Salvas com Sucesso!"), DialogType::Information,
                          {vesko::ui::Button::Ok});
    return true;
}
