#pragma once

#include "core/components/DadosDespesa.h"
#include "platform/sys/Currency.h"
#include "record_files/generator/ConsultaRegistros.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ArquivoRegistros;
class TDmGeraArquivos;

// What a record source sees of the run: the generator (options, log, summary), the file, the run's
// selections, the period, the run's entity list and, per entity, the entity at hand.
struct ContextoRegistros {
    TDmGeraArquivos &dm;
    ArquivoRegistros &arquivo;
    ConsultaRegistros &consultas;
    int exercicio = 0;
    QDate dtIni;
    QDate dtFim;
    int grupo = 0;            // 0 one entity, 1 a group, 2 all entities
    QString entidadeExecucao; // the run's Entidade (entity or group code)
    QList<int> entidades;     // the run's list, in its order
    int entidade = 0;         // the entity at hand (sources per entity)
    int tipoEntidade = 0;     // its TABEMPRESA.TIPO

    // Ends the current line and counts it in the summary under the kind's code.
    void fim(const QString &codigo, vesko::Currency valor);
    // Ends the current line of a record the summary does not count (13, 23 and the uncounted sets).
    void fimSemContar();
    void log(const QString &arquivo, const QString &detalhe);
    // A row of the log for a record the court must not receive as it stands (an amount NULL in the
    // database): the run writes its other records on, then keeps the previous file and says so.
    void rejeita(const QString &arquivo, const dadosdespesa::Erro &erro);
    // The log row of one of the expense data checks every court file shares
    // (core/components/DadosDespesa.h): what lacks, then where to fix it.
    void log(const QString &arquivo, const dadosdespesa::Erro &erro);
    bool rejeitado = false;
};

// One source of a step: `abre` executes its selection for the entity at hand (or for the run) and
// answers its rows; `escreve` writes the records of one row. The record families register their
// sources once, by the names the years' tables use (fontes::Empenho...).
struct FonteRegistros {
    std::function<LinhaRegistro &(ContextoRegistros &)> abre;
    std::function<void(ContextoRegistros &, const LinhaRegistro &)> escreve;
};

void registraFonteRegistros(const QString &nome, FonteRegistros fonte);
// Null when no family registered the name.
const FonteRegistros *fonteRegistros(const QString &nome);
QStringList fontesRegistradas();
void removeFontesRegistros(); // tests
