/*
 * Connects four annex dialogs to the data modules that print them. DefineCampos copies the values
 * of the hub's map into the dialog's fields, and BtnImprimirClick hands those fields to the module
 * the dialog owns, so DefineCampos has to run before a printing. Annexes VIII to X share one
 * reader of the map, while XI has its own because its keys are spelt differently. Annex IX first
 * asks for a mode and prints nothing when the user cancels.
 */
#include "reports_in09/monthly/expense/TFrmAnexosDespesa.h"

#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

// The hub's period, month, entity and vínculo, as annexes VIII to X declare them.
void leCampos(const QVariantMap &c, QDate &ini, QDate &fim, QString &mes, QString &entidade, QString &vinc,
              QString &ving) {
    ini = CampoData(c, QStringLiteral("dtIni"));
    fim = CampoData(c, QStringLiteral("dtFim"));
    mes = CampoTexto(c, QStringLiteral("Mes"));
    entidade = CampoTexto(c, QStringLiteral("codEnt"));
    vinc = CampoTexto(c, QStringLiteral("Vinc"));
    ving = CampoTexto(c, QStringLiteral("Ving"));
}

} // namespace

TFrmAnexo_VIII::TFrmAnexo_VIII(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo VIII"), parent), m_dm(std::make_unique<TDM_ANEXO_VIII>()) {}
TFrmAnexo_VIII::~TFrmAnexo_VIII() = default;

void TFrmAnexo_VIII::DefineCampos(const QVariantMap &c) {
    leCampos(c, dtIni, dtFim, Mes, codEnt, Vinc, Ving);
}

void TFrmAnexo_VIII::BtnImprimirClick() {
    // The modules do not all take these texts in the same order, and since they are all QString
    // the compiler won't notice a swap: here the month comes before the vínculo, in annexes X and
    // XI after it.
    m_dm->Imprimir(dtIni, dtFim, Mes, Vinc, Ving, codEnt);
}

TFrmAnexo_IX::TFrmAnexo_IX(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo IX"), parent), m_dm(std::make_unique<TDM_ANEXO_IX>()) {
    CkGrup = new QCheckBox(QStringLiteral("Agrupar Elemento"), this);
    CkGrup->setObjectName(QStringLiteral("CkGrup"));
    corpo()->addWidget(CkGrup);
}
TFrmAnexo_IX::~TFrmAnexo_IX() = default;

void TFrmAnexo_IX::DefineCampos(const QVariantMap &c) {
    leCampos(c, dtIni, dtFim, Mes, codEnt, Vinc, Ving);
}

QString TFrmAnexo_IX::EscolheModo() {
    using vesko::ui::Button;
    vesko::ui::Message m;
    m.kind = vesko::ui::MessageKind::MessageBox;
    m.caption = QStringLiteral("TCE/MA");
    m.text = QStringLiteral("Escolha uma das opções para o Relatório...");
    m.icon = vesko::ui::Icon::Information;
    m.buttons = {Button::Yes, Button::No, Button::Cancel};
    // Texts pair with the buttons by position: Yes shows as Acumulado and No as the month alone,
    // and the switch below turns the answer into the mode.
    m.buttonTexts = {QStringLiteral("&Acumulado"), QStringLiteral("Apenas do &Mês"), QStringLiteral("&Cancelar")};
    switch (vesko::ui::dialogs().show(m)) {
    case Button::Yes:
        return QStringLiteral("Acumulado");
    case Button::No:
        return QStringLiteral("Mes");
    default:
        return {};
    }
}

void TFrmAnexo_IX::BtnImprimirClick() {
    msg = EscolheModo();
    if (msg.isEmpty())
        return;
    m_dm->Imprimir(dtIni, dtFim, Mes, Vinc, Ving, codEnt, msg, CkGrup->isChecked());
}

TFrmAnexo_X::TFrmAnexo_X(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo X"), parent), m_dm(std::make_unique<TDM_ANEXO_X>()) {}
TFrmAnexo_X::~TFrmAnexo_X() = default;

void TFrmAnexo_X::DefineCampos(const QVariantMap &c) {
    leCampos(c, DtIni, DtFim, Mes, CodEnt, Vinc, Ving);
}

void TFrmAnexo_X::BtnImprimirClick() {
    m_dm->Imprimir(DtIni, DtFim, Vinc, Ving, Mes, CodEnt);
}

TFrmAnexo_XI::TFrmAnexo_XI(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo XI"), parent), m_dm(std::make_unique<TDM_ANEXO_XI>()) {}
TFrmAnexo_XI::~TFrmAnexo_XI() = default;

void TFrmAnexo_XI::DefineCampos(const QVariantMap &c) {
    // QVariantMap keys are case-sensitive: CodEnt, vinc and ving here are not the codEnt, Vinc and
    // Ving that leCampos reads, so the two readers can't be merged while the keys differ.
    dtIni = CampoData(c, QStringLiteral("dtIni"));
    dtFim = CampoData(c, QStringLiteral("dtFim"));
    Mes = CampoTexto(c, QStringLiteral("Mes"));
    CodEnt = CampoTexto(c, QStringLiteral("CodEnt"));
    NomeEnt = CampoTexto(c, QStringLiteral("NomeEnt"));
    vinc = CampoTexto(c, QStringLiteral("vinc"));
    ving = CampoTexto(c, QStringLiteral("ving"));
}

void TFrmAnexo_XI::BtnImprimirClick() {
    m_dm->Imprime(dtIni, dtFim, vinc, ving, Mes, CodEnt, NomeEnt);
}
