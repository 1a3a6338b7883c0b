/*
 * Builds the print screens of three IN 46 demonstratives and hands the printing to the data module
 * each form owns. DMT 02 and DMT 06 read entity, vínculo and period at the click, while DMT 03
 * prints from members that DefineCampos has to fill beforehand. Each print goes through ComEspera,
 * which keeps a wait window up until the module returns.
 */
#include "reports_in46_in52/in46/TFrmIN46.h"
#include "platform/ui/PaintNow.h"

#include "core/modules/PrincipalMA.h"
#include "shell/main/Tfrmaguarde.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TFrmIN46::TFrmIN46(const QString &titulo, QWidget *parent) : TFrmAnexoMensal(titulo, parent) {
    resize(420, 120);
}

void TFrmIN46::MostraAjudaODS() {
    // Each call creates another memo and moves the pointer to it, so a form calls this once, from
    // its constructor.
    MemoAjuda = new QPlainTextEdit(this);
    MemoAjuda->setObjectName(QStringLiteral("MemoAjuda"));
    MemoAjuda->setPlainText(QStringLiteral(
        "Exportar dados para .ODS\n"
        "1 - Imprima o relatório na tela (botão Imprimir).\n"
        "2 - Na visualização, pressione o botão de impressão.\n"
        "3 - Escolha imprimir em arquivo, do tipo dados de planilha, com as opções de um único cabeçalho.\n"
        "4 - Abra o arquivo gerado em uma suíte de escritório e salve-o novamente como .ODS."));
    corpo()->addWidget(MemoAjuda);
    // Replaces the 420 by 120 set in the base constructor, which leaves no room for the five lines
    // of help.
    resize(460, 260);
}

void TFrmIN46::ComEspera(const std::function<void()> &imprime) {
    Tfrmaguarde espera;
    espera.show();
    // The print runs in this same thread and holds up the event loop, so the window has to be
    // painted here or it could stay blank until the print ends.
    vesko::ui::paintNow(&espera);
    imprime();
}

TFrmTransfVolun::TFrmTransfVolun(QWidget *parent)
    : TFrmIN46Membro(QStringLiteral("   DMT 02 - Transferências Voluntárias Celebradas"), parent) {
    MostraAjudaODS();
}

void TFrmTransfVolun::BtnImprimirClick() {
    ComEspera([this] {
        m_dm->Imprime(CodEmpresa, VinculoHubGrupo(), VinculoHubCodigo(), PeriodoHubIni(), PeriodoHubFim());
    });
}

TFrm03_46::TFrm03_46(QWidget *parent)
    : TFrmIN46Membro(QStringLiteral("   DMT 03 - Créditos Adicionais do Exercício"), parent) {
    MostraAjudaODS();
}

void TFrm03_46::DefineCampos(const QVariantMap &campos) {
    // The keys are matched by exact spelling, upper and lower case included.
    CodEnt = CampoTexto(campos, QStringLiteral("CodEnt"));
    Ving = CampoTexto(campos, QStringLiteral("Ving"));
    vinc = CampoTexto(campos, QStringLiteral("vinc"));
    dtIni = CampoData(campos, QStringLiteral("dtIni"));
    dtFim = CampoData(campos, QStringLiteral("dtFim"));
}

void TFrm03_46::BtnImprimirClick() {
    // The lambda may capture this because ComEspera runs it before returning and does not keep it.
    ComEspera([this] { m_dm->Imprime(CodEnt, Ving, vinc, dtIni, dtFim); });
}

TFrmRelFuncao::TFrmRelFuncao(QWidget *parent)
    : TFrmIN46Membro(QStringLiteral("   DMT 06 - Execução Orçamentária por Função"), parent) {
    MostraAjudaODS();
}

void TFrmRelFuncao::BtnImprimirClick() {
    ComEspera([this] {
        m_dm->Imprime(CodEmpresa, VinculoHubGrupo(), VinculoHubCodigo(), PeriodoHubIni(), PeriodoHubFim());
    });
}
