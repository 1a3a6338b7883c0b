#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the generation form decides without its widgets: the period of the month lists, the input
// validation, the summary's header text and the remembered choices of VESKOQUVA.INI.
namespace geraarquivos {

// "01 - Janeiro" ... "12 - Dezembro".
const QStringList &Meses();

struct Periodo {
    QDate dtIni;
    QDate DtFim;
};
// "Anual": the whole year.
Periodo PeriodoAnual(int ano);
// "Mensal": from day 1 of the start month (January too: one visible choice, one period, so the
// movements of 1 January and the year's opening incorporations are never left out) to the last day
// of the end month. Months are 1 to 12.
Periodo PeriodoMensal(int ano, int mesDe, int mesAte);

// REntidade's index: the generator's Grupo.
enum Modo { ModoEntidade = 0, ModoGrupo = 1, ModoConsolidado = 2 };

struct Entrada {
    Modo modo = ModoEntidade;
    bool mensal = true;
    int mesDe = 1;
    int mesAte = 1;
    QString entidade; // edEntidade
    QString grupo;    // edGrupo
    QString caminho;  // EdCaminho1
};
struct Validacao {
    bool ok = true;
    QString mensagem;
    QString foco;            // the control's object name
    bool limpaCaminho = false;
};
// The first failing test, in the form's order; ok when the generation may start.
Validacao ValidaEntrada(const Entrada &entrada);

// The summary's header DETALHE: "<code>-<name> Período: <from> à <to>", or "Consolidado Período: ...".
QString DetalheResumo(Modo modo, const QString &codigo, const QString &nome, const QString &mesDe,
                      const QString &mesAte);

// VESKOQUVA.INI [VESKO] in the folder of location "D".
struct Lembrado {
    QString empresa;
    QString caminho; // empty when its folder no longer exists
};
QString ArquivoIni();
Lembrado LeIni();
void GravaIni(const QString &empresa, const QString &caminho);

} // namespace geraarquivos
