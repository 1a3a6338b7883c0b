/*
 * Holds the dialogs that print demonstrative XXV and its Quadros, each owning the data module that
 * does the work. The first three pass on the monthly fields they were opened with. Quadro III
 * builds its own options, works out month and entity from `Tag` at printing time, and also lets
 * the user edit or discard the saved template.
 */
#include "reports_in09/monthly/xxv/TFDMT25.h"
#include "platform/ui/PaintNow.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/FormRegistry.h"
#include "platform/ui/DialogService.h"
#include "shell/main/TFrmAnexos.h"
#include "shell/main/Tfrmaguarde.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>

TFDMT25Q3 *FDMT25Q3 = nullptr;

namespace {

// The wait window stays up while the statement is read and laid out.
template <class F> void comEspera(QWidget *pai, F &&imprime) {
    // The printing call blocks the event loop, so the window is painted at once instead of waiting
    // for a paint event. It lives on the stack, so it also goes away if `imprime` throws.
    Tfrmaguarde espera(pai);
    espera.show();
    vesko::ui::paintNow(&espera);
    imprime();
    espera.close();
}

} // namespace

TFDMT25::TFDMT25(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   DMT25"), parent), m_dm(std::make_unique<TDM_DMT25>()) {}
TFDMT25::~TFDMT25() = default;

void TFDMT25::BtnImprimirClick() {
    comEspera(this, [this] {
        m_dm->Imprime(campos.vinc, campos.ving, campos.NomeEnt, campos.CodEnt, campos.mes, campos.dtIni, campos.dtFim);
    });
}

TFDMT25Q1::TFDMT25Q1(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   QDR01"), parent), m_dm(std::make_unique<TDM_DMT25Q1>()) {}
TFDMT25Q1::~TFDMT25Q1() = default;

void TFDMT25Q1::BtnImprimirClick() {
    comEspera(this, [this] {
        m_dm->Imprime(campos.vinc, campos.ving, campos.NomeEnt, campos.CodEnt, campos.mes, campos.dtIni, campos.dtFim);
    });
}

TFDMT25Q2::TFDMT25Q2(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   QDR02"), parent), m_dm(std::make_unique<TDM_DMT25Q2>()) {}
TFDMT25Q2::~TFDMT25Q2() = default;

void TFDMT25Q2::BtnImprimirClick() {
    // Quadro II is reached through IMprimir, because the Imprime its module inherits is protected.
    // No wait window is shown here.
    m_dm->IMprimir(campos.vinc, campos.ving, campos.NomeEnt, campos.CodEnt, campos.mes, campos.dtIni, campos.dtFim);
}

TFDMT25Q3::TFDMT25Q3(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   QDR03"), parent), m_dm(std::make_unique<TDM_DMT25Q3>()) {
    relatorio.layout = TDM_DMT25Q3::Layout();
    auto caixa = [this](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    ORC = caixa("ORC", QStringLiteral("ORÇAMENTÁRIO"));
    EXTRA = caixa("EXTRA", QStringLiteral("EXTRA ORÇAMENT."));
    RESTOS = caixa("RESTOS", QStringLiteral("RESTOS À PAGAR"));
    for (QCheckBox *c : {ORC, EXTRA, RESTOS})
        corpo()->addWidget(c);
    // The position in the list is what the module receives as the order: 0 for the date, 1 for the
    // number, and -1 while nothing is chosen. Reordering the items would change the meaning of the
    // index.
    CHORDEM = new QComboBox(this);
    CHORDEM->setObjectName(QStringLiteral("CHORDEM"));
    CHORDEM->addItems({QStringLiteral("DATA EMPENHO"), QStringLiteral("Nº EMPENHO")});
    CHORDEM->setCurrentIndex(-1);
    auto *ordem = new QFormLayout;
    ordem->addRow(QStringLiteral("Ordem Impressão"), CHORDEM);
    corpo()->addLayout(ordem);
    CkGrup = caixa("CkGrup", QStringLiteral("Agrupar Unidade Orc."));
    corpo()->addWidget(CkGrup);
    FDMT25Q3 = this;
}

TFDMT25Q3::~TFDMT25Q3() {
    // Clears the pointer only if it is still this dialog's. If a second dialog was opened before
    // this one is destroyed, the pointer already belongs to the second and must stay.
    if (FDMT25Q3 == this)
        FDMT25Q3 = nullptr;
}

void TFDMT25Q3::DefineCampos(const QVariantMap &c) {
    // Text that is not a number gives 0, which Imprime handles like `Tag` 2 when it picks the
    // month and entity.
    Tag = vesko::forms::fieldValue(c, QStringLiteral("Tag")).toInt();
    CODENT = CampoTexto(c, QStringLiteral("CODENT"));
    NOMEENT = CampoTexto(c, QStringLiteral("NOMEENT"));
}

void TFDMT25Q3::Imprime() {
    TDM_DMT25Q3 &d = *m_dm;
    d.Tag = Tag;
    if (Tag == 1) {
        // The monthly list hands only the tag: the month, the entity and the vínculo are the hub's.
        const RegrasAnexos::Filtros f = FrmAnexos ? FrmAnexos->filtros() : RegrasAnexos::Filtros{};
        d.Mes = f.mes;
        d.codent = CodEmpresa;
        d.NOMEENT = NomeEmpresa;
        d.Ving = f.grupoVinculo;
        d.Vinc = f.codigoVinculo;
    } else {
        // The module outlives a single printing, so month and vínculo are cleared to keep values
        // of an earlier run out of the yearly listing.
        d.Mes.clear();
        d.codent = CODENT;
        d.NOMEENT = NOMEENT;
        d.Ving.clear();
        d.Vinc.clear();
    }
    d.Imprime(ORC->isChecked(), EXTRA->isChecked(), CHORDEM->currentIndex(), CkGrup->isChecked(),
              RESTOS->isChecked());
}

void TFDMT25Q3::AlterarLayout1Click() {
    TDmRelatorioIN09::AlterarLayout(relatorio, TDM_DMT25Q3::Modelo());
}

void TFDMT25Q3::RestaurarLayoutPadro1Click() {
    vesko::ui::Message pergunta;
    pergunta.caption = QStringLiteral("ATENÇÃO");
    pergunta.text = QStringLiteral("Todas as alterações efetuadas no layout serão desfeitas! Deseja realmente "
                                   "restaurar o Layout Padrão ?");
    pergunta.icon = vesko::ui::Icon::Question;
    pergunta.kind = vesko::ui::MessageKind::MessageBox;
    pergunta.buttons = {vesko::ui::Button::Yes, vesko::ui::Button::No};
    pergunta.defaultButton = vesko::ui::Button::Yes;
    if (vesko::ui::dialogs().show(pergunta) != vesko::ui::Button::Yes)
        return;
    const QString caminho = TDmRelatorioIN09::CaminhoModelo(TDM_DMT25Q3::Modelo());
    // With no saved template there is nothing to undo, and the dialog stays open.
    if (!QFile::exists(caminho))
        return;
    QFile::remove(caminho);
    vesko::ui::showMessageBox(QStringLiteral("ATENÇÃO"), QStringLiteral("Layout Padrão Restaurado!"),
                              vesko::ui::Icon::Information);
    // Closes the dialog along with its own, perhaps edited, copy of the layout; the next one
    // starts again from Layout().
    reject();
}
