/*
 * Adds two number ranges to the shared payment form and hands their text, with the entity and the
 * dates, to TDM_RelOrigemExtra, which decides whether each range counts. The boxes are made once
 * in the constructor and emptied by FormShow through onShow, so a range from an earlier showing
 * cannot filter a later report.
 */
#include "shell/reports/TFRelOrigemExtra.h"

#include "core/modules/TDM.h"
#include "shell/reports/TDM_RelOrigemExtra.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The boxes arrive with the form as parent; adding them to this layout makes the group box their
// Qt parent, and so their owner.
QGroupBox *faixa(const QString &titulo, const QString &objectName, QLineEdit *inicio, QLineEdit *fim,
                 QWidget *parent) {
    auto *grupo = new QGroupBox(titulo, parent);
    grupo->setObjectName(objectName);
    auto *linha = new QHBoxLayout(grupo);
    linha->addWidget(inicio);
    linha->addWidget(new QLabel(QStringLiteral("até"), grupo));
    linha->addWidget(fim);
    return grupo;
}

} // namespace

TFRelOrigemExtra::TFRelOrigemExtra(QWidget *parent)
    : TFRelPagamentos(QStringLiteral("FRelOrigemExtra"), QStringLiteral(" Origem Extra"), parent),
      m_dm(std::make_unique<TDM_RelOrigemExtra>(DM ? &DM->Conexao : nullptr)) {
    edOpIni = CaixaNumerica(QStringLiteral("edOpIni"), this);
    edOpFinal = CaixaNumerica(QStringLiteral("edOpFinal"), this);
    edEmpIni = CaixaNumerica(QStringLiteral("edEmpIni"), this);
    edEmpFinal = CaixaNumerica(QStringLiteral("edEmpFinal"), this);
    // corpo() is ready here because the base constructor, which creates it, has already run.
    corpo()->addWidget(
        faixa(QStringLiteral("Ordem de Pagamento"), QStringLiteral("gbOrdem"), edOpIni, edOpFinal, this));
    corpo()->addWidget(faixa(QStringLiteral("Empenho Orçamentário"), QStringLiteral("gbEmpenho"), edEmpIni,
                             edEmpFinal, this));
}

TFRelOrigemExtra::~TFRelOrigemExtra() = default;

void TFRelOrigemExtra::FormShow() {
    for (QLineEdit *e : {edOpIni, edOpFinal, edEmpIni, edEmpFinal})
        e->clear();
}

void TFRelOrigemExtra::imprime() {
    m_dm->Imprimir(textoData(dtInicial), textoData(dtFinal), edEntidade->text(), edOpIni->text(),
                   edOpFinal->text(), edEmpIni->text(), edEmpFinal->text());
}
