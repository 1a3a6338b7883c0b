#pragma once

#include "reports_in09/demonstratives/TFDMT.h"
#include "reports_in09/typed/TDmDemonstrativoGrade.h"

#include <QDate>

#include <memory>

class QLabel;
class QPushButton;
namespace vesko::ui {
class DataSetGrid;
}

// The form of demonstratives V, VI and VII: the demonstrative's print dialog when the database gives
// rows, an editor of the typed table (grid, hints and "&Ok") when it does not. "&Ok" saves the typed
// table, says "Dados Salvos !" and closes; restoring the built-in layout keeps the form open.
class TFDMTGrade : public TFDMT {
    Q_OBJECT

public:
    TFDMTGrade(const QString &titulo, std::unique_ptr<TDmDemonstrativoGrade> dm, QSize tamanhoEditor,
               QWidget *parent = nullptr);
    ~TFDMTGrade() override;

    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnOK = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;

    void btnOKClick();
    void BtnImprimirClick() override;
    void RestaurarLayoutPadro1Click() override;

protected:
    void onShow() override;
    TDmRelatorioIN09 &dm() override { return *m_dm; }
    // The period start the query starts from (VI, VII).
    virtual QDate inicio() const { return {}; }
    std::unique_ptr<TDmDemonstrativoGrade> m_dm;

private:
    QSize m_tamanhoEditor;
};

class TFDMT05 : public TFDMTGrade {
    Q_OBJECT
public:
    explicit TFDMT05(QWidget *parent = nullptr);
};

class TFDMT06 : public TFDMTGrade {
    Q_OBJECT
public:
    explicit TFDMT06(QWidget *parent = nullptr);
    void DefineCampos(const QVariantMap &campos) override;
    QDate DtIni;

protected:
    QDate inicio() const override { return DtIni; }
};

class TFDMT07 : public TFDMTGrade {
    Q_OBJECT
public:
    explicit TFDMT07(QWidget *parent = nullptr);

protected:
    // The hub's own period start.
    QDate inicio() const override { return dtIni(); }
};
