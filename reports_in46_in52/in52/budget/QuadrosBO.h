#pragma once

#include "platform/sys/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The four tables of the budget balance sheet the court receives as IN 52/2017 statement files, for
// one entity or for all entities together (consolidated): BO01 the revenue by nature level, BO02 the
// expense by category, BO03 and BO04 the execution of the payable remainders, not processed and
// processed, by the category they were committed under. They share one screen and one data module;
// what differs is this table and each member's queries and record.
enum class QuadroBO { BO01, BO02, BO03, BO04 };

struct ItemBO {
    QuadroBO quadro;
    QString codigo;      // the hub's code and the file's name: "BO01"
    QString classe;      // the screen's class the hub opens: "TFrmBO01"
    QString titulo;      // the screen's title
    QString mensagem;    // the warning when "Entidade" is chosen without a valid entity
    QString placeholder; // what a file without rows holds
};

const ItemBO &ItemDoQuadro(QuadroBO quadro);
const QList<ItemBO> &ItensBO();

// The code cut of the court's files: characters 1, 2, 3 and 4 one by one, 5-6 together, 7 and 8 one
// by one, joined by "."; a short code keeps its dots ("1112" is "1.1.1.2...").
QString CorteBO(const QString &codigo);

// One level of the revenue natures over the period (BO01). NIVEL is the level's code without dots,
// at most 8 characters.
struct NivelReceita {
    QString NIVEL;
    QString NOME;
    vesko::Currency PREVISTO, MES, ATUAL, DIFMAIS, DIFMENOS, PREV_ATUAL;
};
// NIVEL cut | NOME | PREVISTO | PREV_ATUAL | ATUAL.
QStringList CamposBO01(const NivelReceita &nivel);

// One expense category of the year (BO02).
struct CategoriaDespesa {
    QString CATEC;
    QString NOME;
    vesko::Currency SUM;       // the initial allocation
    vesko::Currency CRED_ADD;  // the additional credits
    vesko::Currency DEMP_ACUM, DLIQ_ACUM, DPAG_ACUM;
};
// CATEC's digits cut | NOME | allocation | allocation + credits | committed | liquidated | paid.
QStringList CamposBO02(const CategoriaDespesa &categoria);

// The remainders of one category (BO03: earlier years, previous year, liquidated, paid, cancelled;
// BO04 the same without liquidated).
struct RestosCategoria {
    QString CATEC_ANT;
    QString NOME;
    QList<vesko::Currency> valores;
};
// CATEC_ANT as stored | NOME | the values made positive; none when every value is 0 (the court
// receives no line for a category without remainders).
std::optional<QStringList> CamposRestos(const RestosCategoria &restos);
