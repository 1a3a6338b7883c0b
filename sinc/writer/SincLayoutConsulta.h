#pragma once

#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincLayout.h"
#include "sinc/writer/SincRegistro.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace vesko::db {
class Attachment;
}

// A layout writer whose rows come from one statement on the accounting database (CdsAux). The
// writer builds each record's values by element name and the year's element order decides what is
// written and in which order: an element that the year does not list is not written, and one the
// writer leaves out of the values ("only when ...") neither.
class SincLayoutConsulta : public SincLayout {
public:
    // The year decides file names, element orders and selections (the year's differences).
    SincLayoutConsulta(vesko::db::Attachment &db, int ano) : m_cdsAux(db), m_ano(ano) {}
    int ano() const { return m_ano; }

protected:
    SincConsulta &CdsAux() { return m_cdsAux; }
    // Whether the run's period starts in January (the first bimester lists everything, the others
    // only what was registered in the period).
    static bool comecaEmJaneiro(const SincWriterShell &shell);
    // Opens CdsAux on the year's statement: from January everything, else what was registered in the
    // run's period.
    SincSelection &AbreDesdeJaneiro(SincWriterShell &shell, QString (*sql)(int ano, bool todoPeriodo));
    // An empty selection is only reported in the first bimester: later ones may have nothing new.
    static void SemDados(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &ajuda);
    // The budget classification of a ficha row (CNPJUG, CODUO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    // CATEGORIA) as the dotation and budget-update records write it.
    // The unit code takes larguraUo characters (6; 4 in 2022, power and organ).
    static void Classificacao(const SincConsulta &q, ElementosRegistro &v, int larguraUo = 6);

private:
    SincConsulta m_cdsAux;
    int m_ano;
};
