#pragma once

#include "core/components/TEvExtenso.h"
#include "platform/data/TFDQuery.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"

#include <QDate>
#include <QStringList>

// The term prints as demonstrative IV: its copy "VESKO_ANX04_ANUAL.PDF", published as "ANX04", and
// the template "TQ4.RTM" of the editor's report.
MembroRelatorio MembroTermoBancos();

// Demonstrative IV, the term of verification of the bank balances at the period's end. Its text is the
// rich-text term the suite's tables module ships ("Quadro4VESKOanual.RTF" in the reference-tables
// folder): a working copy of it gets the installation's data, the balance of the bank accounts in
// figures and words and a paragraph per bank listing each account with money in it, and the user
// reviews and prints it in the term's editor.
//
// The balance and the paragraph cover the same accounts (the entity chosen, when there is one, and
// the vínculo), so the listed accounts always add up to the balance the term states.
class TDm_DMT4 : public TDmDemonstrativo {
public:
    TDm_DMT4();

    vesko::data::TFDQuery qrAux1; // the banks
    vesko::data::TFDQuery qrAux2; // the accounts of one bank
    // CIDADE, NOME, TESO, SEC1, ANO, SALDO: one row.
    vesko::data::TFDQuery cdsDados;
    TEvExtenso valor_Ext;

    vesko::data::TFDQuery &RetornaDados(QDate DTFIM, const QString &VING, const QString &VINC);
    // Tells the user, in one warning, what of the suite's data the term cannot state (see
    // sqlNaoInformados): nothing when everything is there.
    void AvisaNaoInformados(QDate DTFIM, const QString &VING, const QString &VINC);
    // The bank paragraph, one item per bank, two line breaks after each.
    QString CARREGASALDOZADIVA(QDate DTFIM, const QString &VING = {}, const QString &VINC = {});

    // "R$1.234,50 (mil, duzentos e trinta e quatro reais e cinquenta centavos)".
    QString Extenso(vesko::Currency saldo) const;

    // The template and its working copy in the reference-tables folder ("TD").
    static QString Modelo();
    static QString CopiaDeTrabalho();
    // The eight placeholders, in the order the insertion list offers them.
    static const QStringList &Campos();
};
