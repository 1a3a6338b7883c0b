#pragma once

#include "reports_in09/common/TFrmAnexoMensal.h"
#include "reports_in46_in52/in46/TDmConsultasIN46.h"
#include "reports_in46_in52/in46/TDmIN46.h"

#include <QDate>

#include <functional>
#include <memory>

class QPlainTextEdit;

// The form of an IN 46/2017 demonstrative: the title panel, "&Layout " with its menu, "&Imprimir" and
// "Cancela&r", over a data module the form creates with itself and frees with itself.
class TFrmIN46 : public TFrmAnexoMensal {
    Q_OBJECT

public:
    TFrmIN46(const QString &titulo, QWidget *parent = nullptr);
    void DefineCampos(const QVariantMap &) override {}

    // The help memo of the statements users take to a spreadsheet, headed "Exportar dados para .ODS";
    // editable, never read back.
    QPlainTextEdit *MemoAjuda = nullptr;
    void MostraAjudaODS();

protected:
    // The wait window "Aguarde..." around the print, freed whatever the print does.
    static void ComEspera(const std::function<void()> &imprime);
};

template <class Dm> class TFrmIN46Membro : public TFrmIN46 {
public:
    TFrmIN46Membro(const QString &titulo, QWidget *parent) : TFrmIN46(titulo, parent), m_dm(std::make_unique<Dm>()) {}
    Dm &Dm_() { return *m_dm; }

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }
    std::unique_ptr<Dm> m_dm;
};

// Nº 2: the hub's entity, period and vínculo edits, read at printing.
class TFrmTransfVolun : public TFrmIN46Membro<TDm_TransfVolun> {
public:
    explicit TFrmTransfVolun(QWidget *parent = nullptr);
    void BtnImprimirClick() override;
};

// Nº 3: the fields the hub fills.
class TFrm03_46 : public TFrmIN46Membro<TDm_DMT3_46> {
public:
    explicit TFrm03_46(QWidget *parent = nullptr);
    void DefineCampos(const QVariantMap &campos) override;
    void BtnImprimirClick() override;
    QString CodEnt, Ving, vinc;
    QDate dtIni, dtFim;
};

// Nº 6: as nº 2.
class TFrmRelFuncao : public TFrmIN46Membro<TDm_RelFuncao> {
public:
    explicit TFrmRelFuncao(QWidget *parent = nullptr);
    void BtnImprimirClick() override;
};
