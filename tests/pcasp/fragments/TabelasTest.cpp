#include "pcasp/fragments/tables/Tabelas.h"
#include "pcasp/fragments/TabelaFragmentos.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

using namespace pcasp;
using namespace pcasp::tabelas;

namespace {

const std::pair<const char *, const TabelaFragmentos *> todas[] = {
    {"AC", &TabelaContaCorrenteAC},         {"AM", &TabelaContaCorrenteAM}, {"BA", &TabelaContaCorrenteBA},
    {"MG", &TabelaContaCorrenteMG},         {"MS", &TabelaContaCorrenteMS}, {"MT", &TabelaContaCorrenteMT},
    {"PA", &TabelaContaCorrentePA},         {"PB", &TabelaContaCorrentePB}, {"PE", &TabelaContaCorrentePE},
    {"PI", &TabelaContaCorrentePI},         {"PR", &TabelaContaCorrentePR}, {"RO", &TabelaContaCorrenteRO},
    {"RR", &TabelaContaCorrenteRR},         {"SE", &TabelaContaCorrenteSE}, {"SP", &TabelaContaCorrenteSP},
    {"padrão", &TabelaContaCorrentePadrao}, {"MSC", &TabelaCamposMSC},      {"FON", &TabelaCamposMSCFonro},
};

bool nomeia(const LinhaFragmento &l, int tipo) {
    for (int i = 0; i < l.nTipos; ++i)
        if (l.tipos[i] == tipo)
            return true;
    return l.nTipos < 0;
}

} // namespace

// One type never has two rows for one fiscal year, so the first row found is the only one.
TEST(TabelasFragmentos, NoTwoRowsOfATypeHoldTheSameYear) {
    for (const auto &[nome, t] : todas)
        for (int i = 0; i < t->nLinhas; ++i)
            for (int j = i + 1; j < t->nLinhas; ++j) {
                const LinhaFragmento &a = t->linhas[i], &b = t->linhas[j];
                for (int k = 0; k < a.nTipos; ++k) {
                    if (!nomeia(b, a.tipos[k]))
                        continue;
                    if (a.anos || b.anos) {
                        const QStringList x = QString::fromLatin1(a.anos ? a.anos : "").split(u'|');
                        const QStringList y = QString::fromLatin1(b.anos ? b.anos : "").split(u'|');
                        bool comum = !a.anos || !b.anos;
                        for (const QString &s : x)
                            comum = comum || y.contains(s);
                        EXPECT_FALSE(comum) << nome << " type " << a.tipos[k] << " rows " << i << ", " << j;
                    } else {
                        EXPECT_TRUE(a.anoAte < b.anoDe || b.anoAte < a.anoDe)
                            << nome << " type " << a.tipos[k] << " rows " << i << ", " << j;
                    }
                }
            }
}

// Field lists hold names only; the other cells hold no name of a named fragment left unresolved.
TEST(TabelasFragmentos, CellsHoldResolvedTexts) {
    const QRegularExpression nomeFragmento(QStringLiteral("^[A-Z]{2,3}-\\d+$"));
    for (const auto &[nome, t] : todas)
        for (int i = 0; i < t->nLinhas; ++i)
            for (int c = 0; c < 6 && t->classes[c]; ++c) {
                const char *celula = t->linhas[i].celulas[c];
                if (!celula)
                    continue;
                const QString texto = QString::fromUtf8(celula);
                EXPECT_FALSE(nomeFragmento.match(texto).hasMatch()) << nome << " row " << i;
                if (t->classes[c][0] == 'A')
                    for (const QString &campo : texto.split(u'|'))
                        EXPECT_FALSE(campo.contains(u' ') || campo.contains(u',')) << nome << " row " << i;
            }
}
