#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The period of a run: the bimester's first and last day. Invalid until the user picks a bimester.
struct SincPeriod {
    QDate inicio;
    QDate fim;
    bool isValid() const { return inicio.isValid() && fim.isValid(); }
};

// An entity of the run (a row of cdsEntidade).
struct SincEntity {
    QString EMPRESA;
    QString TIPO;
};

// The state of a generation that the window, the generation routine and the layout writers share.
// It lives as long as the data module: the values stay between runs, the three flags are cleared by
// each run.
struct SincRun {
    QString caminho; // output folder, edCaminho trimmed
    QString grupo;   // entity group code, edEmpresa trimmed
    bool consolidado = false;
    bool dados = false; // the chDados box
    QString exercicio;  // fiscal year text of the installation record (MEXER)
    SincPeriod periodo;
    QList<SincEntity> entidades; // in EMPRESA order
    QString listaEntidades;      // their codes joined by ","
    QString CNPJ;
    QString BIMESTRE;    // "01" to "06"
    QString NOMEARQUIVO; // file-name prefix

    bool cancelado = false;    // the user pressed "Cancelar"
    bool comErro = false;      // some error row was added
    bool gerouArquivo = false; // some layout file was created
};
