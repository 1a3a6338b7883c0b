#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vesko::data {
class TFDConnection;
}
class IGeracao;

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

// The checks of the registrations "Gerar Arquivos" makes before a run of the year: one entity at
// most of each type "1 - Câmara" and "2 - Prefeitura", and in 2019 the court's codes of every
// expense nature and revenue code the year uses. The first failing check shows its message through
// the dialog service and answers false. `etapa` is told what is being checked ("Validando
// Despesas"), and an empty text when the checking is over or before its message, so a window can
// show and close its wait window.
bool VerificaCadastros(vesko::data::TFDConnection &conexao, int ano,
                       const std::function<void(const QString &etapa)> &etapa = {});

// The 2019 checks' selections: the expense natures and the revenue codes the year uses (a budget
// sheet, a commitment or a journal line) that have no court code; a row stops the run.
QString SqlDespesasSemCodigoTCE();
QString SqlReceitasSemCodigoTCE();

// One run as "Gerar Arquivos" starts it (once ValidaEntrada let it), for the window and the headless
// tool alike.
struct Geracao {
    Modo modo = ModoEntidade;
    QDate dtIni, DtFim;
    QString entidade;      // the entity or group code the run takes
    QString codigo, nome;  // the code as typed and its name, for the summary's header
    QString mesDe, mesAte; // the month lists' texts, for the summary's header
    QString caminho;       // the file
};
// The registrations checked, the log and the summary made anew, then the generation. True when the
// file was written; false when a check or a pre-check of the generator stopped the run after its
// message. Database and file errors raise.
bool ExecutaGeracao(IGeracao &gerador, vesko::data::TFDConnection &conexao, int ano, const Geracao &g,
                    const std::function<void(const QString &etapa)> &etapa = {});

// The question at the end of a finished run.
QString PerguntaFinal();

// VESKOQUVA.INI [VESKO] in the folder of location "D".
struct Lembrado {
    QString empresa;
    QString caminho; // empty when its folder no longer exists
};
QString ArquivoIni();
Lembrado LeIni();
void GravaIni(const QString &empresa, const QString &caminho);

} // namespace geraarquivos
