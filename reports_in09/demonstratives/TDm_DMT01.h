#pragma once

#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"

// Demonstratives I and IA: the model letter with which the mayor presents the year's government
// accounts to the president of the court. The letter is fixed text; the user completes it through
// "Alterar Layout". The report runs over the one-row cash balance of `CDSDADOS` only so that the
// letter prints once; the balance itself is not printed.
class TDmApresentacao : public TDmDemonstrativo {
public:
    vesko::data::TFDQuery qrDados;
    vesko::data::TDataSetProvider dspDados;
    vesko::data::TClientDataSet CDSDADOS;

    // Logo, entity, titles, the data set when it is not open yet, preview, copy and publishing offer.
    void Imprime();

    // The letter as RTF: the presentation paragraph and the declarations differ between I and IA.
    static QString Carta(bool variante1A);

protected:
    TDmApresentacao(MembroRelatorio membro, bool variante1A, const QString &tit2);
    // I always names the installation; IA the chosen entity first.
    virtual QString NomeCabecalho() = 0;

private:
    QString m_tit2;
    vesko::report::DataSetPipeline m_ppDBDados;
};

// I: its data set refuses deletions and a thirteenth row, silently.
class TDm_DMT01 : public TDmApresentacao {
public:
    TDm_DMT01();

protected:
    QString NomeCabecalho() override;
};

class TDm_DMT1A : public TDmApresentacao {
public:
    TDm_DMT1A();

protected:
    QString NomeCabecalho() override;
};
