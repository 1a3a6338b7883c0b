/*
 * Asks for the number, date and addressee of a letter and prints it through its own data module.
 * DefineCampos supplies the month, FormShow fills in today's date, and the print button passes the
 * four texts on.
 */
#include "reports_in09/monthly/TFrmAnexo_I.h"

#include "platform/ui/MaskedEdit.h"

#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAnexo_I::TFrmAnexo_I(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Anexo I"), parent), m_dm(std::make_unique<TDM_Anexo_I>()) {
    auto *form = new QFormLayout;
    EdNumOficio = new QLineEdit(this);
    EdNumOficio->setObjectName(QStringLiteral("EdNumOficio"));
    EdData = new vesko::ui::MaskedEdit(QStringLiteral("!99/99/0000;1;_"), this);
    EdData->setObjectName(QStringLiteral("EdData"));
    EdNome = new QLineEdit(this);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    form->addRow(QStringLiteral("Nº do Ofício"), EdNumOficio);
    form->addRow(QStringLiteral("Data"), EdData);
    form->addRow(QStringLiteral("Exmo. Sr. Presidente do VID-UZ"), EdNome);
    corpo()->addLayout(form);
}

TFrmAnexo_I::~TFrmAnexo_I() = default;

void TFrmAnexo_I::DefineCampos(const QVariantMap &campos) {
    Mes = CampoTexto(campos, QStringLiteral("Mes"));
}

void TFrmAnexo_I::FormShow() {
    // Runs at each showing, replacing any date typed before. In Qt's format MM is the month; mm
    // would give minutes.
    EdData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void TFrmAnexo_I::BtnImprimirClick() {
    // When Imprimir answers false the dialog returns to the date and leaves the cancel button as
    // it was.
    if (!m_dm->Imprimir(EdNumOficio->text(), EdData->text(), EdNome->text(), Mes)) {
        EdData->setFocus();
        return;
    }
    btncancelar->setText(QStringLiteral("&Fechar"));
    btncancelar->setFocus();
}

void TFrmAnexo_I::RestaurarLayoutPadro1Click() {
    m_dm->RestaurarLayout();
    // Closes the dialog as cancelled, without printing.
    reject();
}
