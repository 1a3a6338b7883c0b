#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"

// The calendar annexes of the hub's calendar list: fixed content printed without database rows
// beyond the installation record and the logo; no template, copy or publishing.
class TDmCalendario {
public:
    TDmCalendario(const QString &anexo, const QString &titulo);
    virtual ~TDmCalendario() = default;

    vesko::data::TFDQuery qrLogo;    // select * from logo
    vesko::data::TFDQuery qrCliente; // select * from cadcli
    vesko::report::Report relatorio;

    // Logo, the installation's name, `cli` (the chosen entity, else the installation), `Tit1`, preview.
    void Imprime();

private:
    vesko::report::DataSetPipeline m_ppDBLogo;
    vesko::report::DataSetPipeline m_ppDBCliente;
    QString m_titulo;
};

// Annex II: the documents of the accounts of the chamber's president, items I to XIV.
class TDm_ANX2 : public TDmCalendario {
public:
    TDm_ANX2();
    static QString Documentos(); // the items as RTF
};

// Annex III: the calendar of the executive's obligations, headings and grid only (the obligations
// themselves are not part of the suite's data).
class TDm_ANX3 : public TDmCalendario {
public:
    TDm_ANX3();
};

// Annex IV: the report `CANX4`, without bands.
class TDm_ANX4 {
public:
    TDm_ANX4();
    vesko::report::Report CANX4;
    void Imprime();
};
