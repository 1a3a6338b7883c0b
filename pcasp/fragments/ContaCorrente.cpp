#include "pcasp/fragments/ContaCorrente.h"

#include "pcasp/TPCASP.h"
#include "pcasp/fragments/tables/Tabelas.h"
#include "platform/sys/Convert.h"

namespace pcasp {

namespace {

QVariant responde(const TabelaFragmentos &tabela, PoliticaAno politica, TPCASP &motor, int Tipo,
                  const QString &TipoRetorno) {
    return Responde(tabela, politica, Tipo, TipoRetorno, motor.Exercicio(), motor.FiltroFonte());
}

using Construtor = QVariant (*)(TPCASP &, int, const QString &);

struct Estado {
    const char *uf;
    Construtor construtor;
};

// The chart states with a builder of their own, in the order the courts' states were added.
const Estado estados[] = {
    {"AC", ContaCorrenteAC}, {"AM", ContaCorrenteAM}, {"BA", ContaCorrenteBA}, {"MT", ContaCorrenteMT},
    {"MG", ContaCorrenteMG}, {"MS", ContaCorrenteMS}, {"PA", ContaCorrentePA}, {"PB", ContaCorrentePB},
    {"PR", ContaCorrentePR}, {"PE", ContaCorrentePE}, {"PI", ContaCorrentePI}, {"RO", ContaCorrenteRO},
    {"RR", ContaCorrenteRR}, {"SE", ContaCorrenteSE},
};

} // namespace

QVariant ContaCorrente(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    const QString uf = motor.UFPlano();
    for (const Estado &e : estados)
        if (uf == QLatin1String(e.uf))
            return e.construtor(motor, Tipo, TipoRetorno);
    if (uf == u"SP" || uf == u"GO")
        return ContaCorrenteSP(motor, Tipo, TipoRetorno);
    return ContaCorrentePadrao(motor, Tipo, TipoRetorno);
}

QVariant ContaCorrenteAC(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrenteAC, PoliticaAno::Nenhuma, motor, Tipo, TipoRetorno);
}
QVariant ContaCorrenteAM(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrenteAM, PoliticaAno::Sempre, motor, Tipo, TipoRetorno);
}
QVariant ContaCorrenteBA(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrenteBA, PoliticaAno::Sempre, motor, Tipo, TipoRetorno);
}
// Mato Grosso's court changed its breakdown after 2015 alone; the year is matched as the text "2015".
QVariant ContaCorrenteMT(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrenteMT, PoliticaAno::Texto, motor, Tipo, TipoRetorno);
}
QVariant ContaCorrenteMG(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrenteMG, PoliticaAno::Sempre, motor, Tipo, TipoRetorno);
}
// Up to 2023 Mato Grosso do Sul has one breakdown for every type; from 2024 a request the table
// does not answer gets the empty text, never an untouched result.
QVariant ContaCorrenteMS(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    const int ano = vesko::convert::strToInt(motor.Exercicio());
    QVariant resultado =
        responde(tabelas::TabelaContaCorrenteMS, PoliticaAno::Sempre, motor, Tipo, TipoRetorno);
    if (ano >= 2024 && !resultado.isValid())
        return QStringLiteral("");
    return resultado;
}
QVariant ContaCorrentePA(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrentePA, PoliticaAno::Nenhuma, motor, Tipo, TipoRetorno);
}
QVariant ContaCorrentePB(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrentePB, PoliticaAno::PorCelula, motor, Tipo, TipoRetorno);
}
QVariant ContaCorrentePR(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrentePR, PoliticaAno::Nenhuma, motor, Tipo, TipoRetorno);
}
// Pernambuco's builder answers its own chart alone, also when called for another.
QVariant ContaCorrentePE(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    if (motor.UFPlano() != u"PE")
        return {};
    return responde(tabelas::TabelaContaCorrentePE, PoliticaAno::PorTipoEClasse, motor, Tipo, TipoRetorno);
}
// From 2023 the grouping of type 2 kept the select's alias of the account kind, which GROUP BY
// refuses; the grouping up to 2022 gives the same column without it.
QVariant ContaCorrentePI(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    QVariant resultado =
        responde(tabelas::TabelaContaCorrentePI, PoliticaAno::PorTipo, motor, Tipo, TipoRetorno);
    if (Tipo == 2 && TipoRetorno == u"G" && resultado.isValid())
        resultado =
            resultado.toString().replace(QStringLiteral(" END AS CONTA_TIPO,"), QStringLiteral(" END,"));
    return resultado;
}
QVariant ContaCorrenteRO(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrenteRO, PoliticaAno::Sempre, motor, Tipo, TipoRetorno);
}
// Types 1, 4 to 8 and 12 set their answer up to 2018 before the year is read; a year that is not a
// whole number still fails the call, so a caller never sees that answer.
QVariant ContaCorrenteRR(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrenteRR, PoliticaAno::PorTipoEClasse, motor, Tipo, TipoRetorno);
}
QVariant ContaCorrenteSE(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrenteSE, PoliticaAno::Nenhuma, motor, Tipo, TipoRetorno);
}
// The standard chart: SP, GO and every state whose chart the engine took as the standard one.
QVariant ContaCorrenteSP(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrenteSP, PoliticaAno::PorTipo, motor, Tipo, TipoRetorno);
}
QVariant ContaCorrentePadrao(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    return responde(tabelas::TabelaContaCorrentePadrao, PoliticaAno::Nenhuma, motor, Tipo, TipoRetorno);
}

} // namespace pcasp
