/*
 * Asks the user whether a report's PDF should go to the transparency portal and, on Yes, hands it
 * to PublicaRelatorio. The public routine adds the program's login argument and passes on to the
 * detail routine, which checks the right to publish, asks, settles the entity and reads the year
 * from the report header dataset. The data module DM must exist; without it the call returns
 * silently.
 */
#include "core/modules/SalvaWeb.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "core/errors/TrataErrosServicos.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>

using vesko::ui::Button;

void SALVA_WEB(const QString &RREO_RGF, const QString &SIGLA, const QString &TITULO, const QString &PERIODO,
               const QString &ARQUIVO) {
    // Index 0 is the program itself, so value(2) is the second argument; when it is absent, value
    // gives an empty text.
    SalvaWebDetalhe::SALVA_WEB(RREO_RGF, SIGLA, TITULO, PERIODO, ARQUIVO,
                               QCoreApplication::arguments().value(2));
}

void SalvaWebDetalhe::SALVA_WEB(const QString &RREO_RGF, const QString &SIGLA, const QString &TITULO,
                                const QString &PERIODO, const QString &ARQUIVO,
                                const QString &argumentoLogin) {
    if (!DM || !TrataErrosDetalhe::PodePublicarRelatorio(DM->Conexao, argumentoLogin))
        return;
    vesko::ui::Message pergunta;
    pergunta.kind = vesko::ui::MessageKind::MessageBox;
    pergunta.caption = QStringLiteral("PUBLICAR WEB ?");
    pergunta.text =
        QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência?");
    pergunta.icon = vesko::ui::Icon::Question;
    pergunta.buttons = {Button::Yes, Button::No};
    pergunta.defaultButton = Button::No;
    if (vesko::ui::dialogs().show(pergunta) != Button::Yes)
        return;

    // With no entity chosen the copy is filed under the installation's own entity; the user's choice
    // (none: every entity) stays as it was, so that the reports printed next keep all entities.
    QString entidade = CodEmpresa;
    if (entidade.trimmed().isEmpty()) {
        vesko::data::TFDQuery qr(QStringLiteral("qrEmpresaInstalacao"), &DM->Conexao);
        // The left join keeps the installation's entity code even when TABEMPRESA has no row for
        // it.
        qr.setSQL(
            QStringLiteral("SELECT C.EMPRESA FROM CADCLI C LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"));
        qr.Open();
        entidade = qr.FieldByName(u"EMPRESA")->AsString();
        qr.Close();
    }
    // The mexer field is read from this dataset just below, so it must be open; it is left open
    // afterwards.
    if (!DM->cdsCabRel.Active())
        DM->cdsCabRel.Open();
    PublicaRelatorio(DM->cdsCabRel.FieldByName(u"mexer")->AsString(), entidade, QStringLiteral("PRESTACAO"),
                     RREO_RGF, SIGLA, TITULO, PERIODO, ARQUIVO, nullptr, DM->DSTABWEB, QString());
}
