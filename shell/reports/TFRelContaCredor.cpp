/*
 * Passes the entity and the two dates entered in the shared payment form, as text, to its own
 * TDM_RelContaCredor, which is built on the main connection.
 */
#include "shell/reports/TFRelContaCredor.h"

#include "core/modules/TDM.h"
#include "shell/reports/TDM_RelContaCredor.h"

#include <QLineEdit>

TFRelContaCredor::TFRelContaCredor(QWidget *parent)
    : TFRelPagamentos(QStringLiteral("FRelContaCredor"), QStringLiteral(" Conta Credor"), parent),
      m_dm(std::make_unique<TDM_RelContaCredor>(DM ? &DM->Conexao : nullptr)) {}

TFRelContaCredor::~TFRelContaCredor() = default;

void TFRelContaCredor::imprime() {
    m_dm->Imprimir(textoData(dtInicial), textoData(dtFinal), edEntidade->text());
}
