#include "pcasp/fragments/CamposMSC.h"

#include "pcasp/TPCASP.h"
#include "pcasp/fragments/tables/Tabelas.h"
#include "platform/sys/Convert.h"

#include <QStringList>

namespace pcasp {

namespace {

using tabelas::TabelaCamposMSC;
using tabelas::TabelaCamposMSCNiveis;

const QStringList &gruposAno() {
    static const QStringList grupos{QStringLiteral("2018"), QStringLiteral("2019"), QStringLiteral("2020"),
                                    QStringLiteral("2021")};
    return grupos;
}

bool condicaoVale(const LinhaNiveis &linha, TPCASP &motor) {
    switch (linha.condicao) {
    case NivelUFReceita:
        return motor.UFReceita() == QLatin1String(linha.valor);
    case NivelEstado:
        return motor.Estado() == QLatin1String(linha.valor);
    case NivelSemCondicao:
    case NivelSenao:
        break;
    }
    return true;
}

// Type 6 joins the revenue table at the depth of the state's revenue coding; in the years after
// 2021 the origin row of a deduction code is joined too.
QVariant juncoesReceita(TPCASP &motor) {
    const QString exercicio = motor.Exercicio();
    const int niveis = motor.NiveisConta();
    const TabelaNiveis &t = TabelaCamposMSCNiveis;
    const auto noGrupo = [&](const LinhaNiveis &l) {
        return AnoTextoConfere(l.anos, exercicio, gruposAno());
    };
    bool nomeado = false;
    for (int i = 0; i < t.nLinhas; ++i)
        nomeado = nomeado || (noGrupo(t.linhas[i]) && t.linhas[i].niveis == niveis);
    QVariant resultado;
    for (int i = 0; i < t.nLinhas; ++i) {
        const LinhaNiveis &l = t.linhas[i];
        if (!noGrupo(l) || l.niveis != (nomeado ? niveis : -1) || !condicaoVale(l, motor))
            continue;
        if (l.texto)
            resultado = QString::fromUtf8(l.texto);
        break;
    }
    if (!gruposAno().contains(exercicio))
        resultado = resultado.toString() + QString::fromUtf8(t.fecho);
    return resultado;
}

} // namespace

QVariant CamposMSC(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    if (Tipo == 6 && TipoRetorno == u"L")
        return juncoesReceita(motor);
    // The 2018 select of type 3 lacks the comma that closes every other select piece, which would
    // make the caller's next item a syntax error; 2019's piece carries the same complements with it.
    if (Tipo == 3 && TipoRetorno == u"S" && motor.Exercicio() == u"2018")
        return Responde(TabelaCamposMSC, PoliticaAno::Texto, Tipo, TipoRetorno, QStringLiteral("2019"));
    return Responde(TabelaCamposMSC, PoliticaAno::Texto, Tipo, TipoRetorno, motor.Exercicio());
}

QVariant CamposMSCFonro(TPCASP &motor, int Tipo, const QString &TipoRetorno) {
    if (vesko::convert::strToInt(motor.Exercicio()) < 2022)
        return {};
    return Responde(tabelas::TabelaCamposMSCFonro, PoliticaAno::Sempre, Tipo, TipoRetorno, motor.Exercicio());
}

} // namespace pcasp
