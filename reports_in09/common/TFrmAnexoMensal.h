#pragma once

#include "platform/ui/TForm.h"

#include <QDate>
#include <QVariantMap>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;
class TDmRelatorioIN09;

// The dialog of a monthly annex: the title panel, "&Layout " with its pop-up menu ("&Alterar Layout",
// "&Restaurar Layout Padrão"), "&Imprimir" and "Cancela&r". Each annex's dialog declares the public
// fields the report hub fills, creates its data module with itself and frees it when it goes, so
// every opening prints on a fresh module.
class TFrmAnexoMensal : public TForm {
    Q_OBJECT

public:
    TFrmAnexoMensal(const QString &titulo, QWidget *parent = nullptr);
    ~TFrmAnexoMensal() override;

    QLabel *PnTitulo = nullptr;
    QPushButton *btnLayout = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancelar = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *AlterarLayout1 = nullptr;
    QAction *RestaurarLayoutPadro1 = nullptr;

    // The hub's fields, by the names this dialog declares (any capitalisation).
    virtual void DefineCampos(const QVariantMap &campos) = 0;

    virtual void btnLayoutClick();
    virtual void AlterarLayout1Click();
    virtual void RestaurarLayoutPadro1Click();
    virtual void BtnImprimirClick() = 0;
    void btncancelarClick() { reject(); }

protected:
    virtual TDmRelatorioIN09 &dm() = 0;
    // The area between the title and the buttons, for a dialog's own inputs.
    QVBoxLayout *corpo() const { return m_corpo; }

private:
    QVBoxLayout *m_corpo = nullptr;
};

// The layout menu of a report's form: "&Alterar Layout", a separator, "&Restaurar Layout Padrão"
// (`PopupMenu1`, `AlterarLayout1`, `RestaurarLayoutPadro1`).
QMenu *MenuLayout(QWidget *dono, QAction *&alterar, QAction *&restaurar);

// The text of a hub field, empty when absent.
QString CampoTexto(const QVariantMap &campos, const QString &nome);
QDate CampoData(const QVariantMap &campos, const QString &nome);

// The fields the hub hands the monthly dialogs that print for a period, a vínculo and an entity
// (`Tag` only where the dialog serves two lists).
struct CamposMensais {
    QDate dtIni, dtFim;
    QString vinc, ving, mes, CodEnt, NomeEnt;
    int Tag = 0;
    void Define(const QVariantMap &campos);
};
