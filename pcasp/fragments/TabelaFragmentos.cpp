/*
 * Answers a query from a constant table by narrowing it in steps: the rows that name the type,
 * then the row that holds the year, then the cell of the kind asked. Responde drives the steps,
 * and the year policy decides whether the year is read as a number, compared as text or not looked
 * at. Since the conversion can throw, the moment at which it happens is part of what callers see.
 */
#include "pcasp/fragments/TabelaFragmentos.h"

#include "platform/sys/Convert.h"

#include <QStringList>
#include <QVarLengthArray>

#include <cstring>
#include <optional>

namespace pcasp {

namespace {

bool nomeiaTipo(const LinhaFragmento &linha, int tipo) {
    if (linha.nTipos < 0)
        return true;
    for (int i = 0; i < linha.nTipos; ++i)
        if (linha.tipos[i] == tipo)
            return true;
    return false;
}

int indiceClasse(const TabelaFragmentos &tabela, const QString &classe) {
    for (int i = 0; i < 6 && tabela.classes[i]; ++i)
        if (classe == QLatin1String(tabela.classes[i]))
            return i;
    return -1;
}

bool mesmoTexto(const char *a, const char *b) {
    return a == b || (a && b && std::strcmp(a, b) == 0);
}

QStringList anosNomeados(const TabelaFragmentos &tabela) {
    QStringList nomeados;
    for (int i = 0; i < tabela.nLinhas; ++i)
        if (const char *anos = tabela.linhas[i].anos)
            for (const QString &a : QString::fromLatin1(anos).split(u'|'))
                if (a != u"*" && !nomeados.contains(a))
                    nomeados << a;
    return nomeados;
}

QVariant valor(const char *classe, const char *celula, const QString &filtroFonte) {
    const QString texto = QString::fromUtf8(celula);
    // A kind whose name begins with A gives the cell split at the bars; the source marker is
    // replaced in the other kinds only.
    if (classe[0] == 'A')
        return texto.split(u'|');
    if (!texto.contains(QLatin1String(MarcaFiltroFonte)))
        return texto;
    return QString(texto).replace(QLatin1String(MarcaFiltroFonte), filtroFonte);
}

} // namespace

bool AnoTextoConfere(const char *anos, const QString &exercicio, const QStringList &nomeados) {
    if (!anos)
        return true;
    // With rows "2020|2021" and "*", the year 2020 matches the first and 2019 the second; the star
    // fails for 2020 because the table names it.
    if (std::strcmp(anos, "*") == 0)
        return !nomeados.contains(exercicio);
    return QString::fromLatin1(anos).split(u'|').contains(exercicio);
}

QVariant Responde(const TabelaFragmentos &tabela, PoliticaAno politica, int Tipo, const QString &TipoRetorno,
                  const QString &exercicio, const QString &filtroFonte) {
    std::optional<int> ano;
    const auto converte = [&] {
        if (!ano)
            ano = vesko::convert::strToInt(exercicio);
        return *ano;
    };
    // Done before the type is looked up, so a bad year raises even for a type the table lacks.
    if (politica == PoliticaAno::Sempre)
        converte();

    QVarLengthArray<const LinhaFragmento *, 8> linhas;
    for (int i = 0; i < tabela.nLinhas; ++i)
        if (nomeiaTipo(tabela.linhas[i], Tipo))
            linhas.append(&tabela.linhas[i]);
    if (linhas.isEmpty())
        return {};
    const int classe = indiceClasse(tabela, TipoRetorno);

    const LinhaFragmento *linha = nullptr;
    if (politica == PoliticaAno::Texto) {
        const QStringList nomeados = anosNomeados(tabela);
        for (const LinhaFragmento *l : linhas)
            if (AnoTextoConfere(l->anos, exercicio, nomeados)) {
                linha = l;
                break;
            }
    } else if (linhas.size() == 1 && linhas[0]->anoDe == AnoMin && linhas[0]->anoAte == AnoMax) {
        // A lone row open at both ends is taken without reading the year.
        linha = linhas[0];
    } else {
        if (politica == PoliticaAno::PorTipoEClasse && classe < 0)
            return {};
        if (politica == PoliticaAno::PorCelula) {
            if (classe < 0)
                return {};
            // When the type's rows agree on this cell, the first one serves and the year stays
            // unread.
            bool iguais = true;
            for (const LinhaFragmento *l : linhas)
                iguais = iguais && mesmoTexto(l->celulas[classe], linhas[0]->celulas[classe]);
            if (iguais)
                linha = linhas[0];
        }
        if (!linha) {
            const int a = converte();
            // The first row whose range holds the year wins, so the order of overlapping rows
            // matters.
            for (const LinhaFragmento *l : linhas)
                if (l->anoDe <= a && a <= l->anoAte) {
                    linha = l;
                    break;
                }
        }
    }
    if (!linha || classe < 0 || !linha->celulas[classe])
        return {};
    return valor(tabela.classes[classe], linha->celulas[classe], filtroFonte);
}

} // namespace pcasp
