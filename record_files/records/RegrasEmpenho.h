#pragma once

#include "platform/sys/Currency.h"

#include <QString>

#include <optional>

// The derived columns of the commitment record (1) as pure rules over the commitment's raw columns,
// so each rule of the court's layout is tested on its own.
namespace regrasempenho {

// Credit kind: '3' and '4' for an allocation of zero (special and extraordinary credit), '1' when
// the commitments stay within the allocation, '2' above it. 2018 compares with the allocation first.
QString Credito(int ano, vesko::Currency dotac, const QString &creditoDotacao, vesko::Currency satua,
                vesko::Currency emaed);
// The resource kind of the latest credit movement of the allocation (its IE); 6 without one.
int TipoRecurso(std::optional<qint64> ie);
// 1 extraordinary (creditor type 10), 3 budget unit (11), 2 person or company.
QString TipoCredor(const QString &codtip);
// 2018 and 2019 write "any other" kind as 3.
QString ModalidadeEmpenho(const QString &tpem);
// The bidding mode from the commitment's bidding text (case-sensitive); empty when none applies.
QString Licitacao(const QString &licit, const QString &balcoCredito);

// The limits row '00000' of LIMLIC; absent when the table has no such row.
struct Limites {
    vesko::Currency cncobr, cnccom, dspobr, dspcom, tmdobr, tmdcom, cnvobr, cnvcom;
    bool nulo(int i) const { return (nulos >> i) & 1; }
    unsigned nulos = 0; // bit per limit, in the order above, for a null column
};
struct Licitante {
    QString licit;
    QString grupo;
    QString elemento;
    bool codobraNulo = true;
};
// Empty optional: the field stays empty (a null limit); otherwise the amount.
std::optional<vesko::Currency> ValorMinimo(const Licitante &l, const std::optional<Limites> &limites);
std::optional<vesko::Currency> ValorMaximo(const Licitante &l, const std::optional<Limites> &limites);

struct Tipo {
    QString elemento, precatorio, balcoCredito, categoria, grupo, modalidade;
    QString contratoCodigo; // cc.CODIGO
    bool contratoNulo = true;
    QString convenio;       // dp.CONVENIO as text
};
QString TipoEmpenho(int ano, const Tipo &t);

// dd.ESFERA '10' gives '1', '20' '3', '30' '2', anything else empty; ESFERA_ANT, when not empty,
// decides instead by the same table.
QString Esfera(const QString &esfera, const QString &esferaAnt);

// The source "FONINDUSO.FONGRUPO.FONCODIGO.FONRO", each part defaulted and padded.
QString FonteRecurso(const QString &foninduso, const QString &fongrupoMa, const QString &fongrupo,
                     const QString &foncodigoMa, const QString &foncodigo, const QString &fonroMa,
                     const QString &fonro);

} // namespace regrasempenho
