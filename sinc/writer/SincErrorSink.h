#pragma once

#include <QString>

// A row of the generation error list: what is wrong (ERRO) with which record (ID) of which layout
// (TIPO), and where in the accounting suite to fix it (SOLUCAO). STATUS is always "E".
struct SincErrorRow {
    int SEQ = 0;
    QString STATUS = QStringLiteral("E");
    QString TIPO;
    QString ID;
    QString ERRO;
    QString SOLUCAO;
};

// Where the writers' error rows go: the error list, which also keeps them unique and raises the
// run's error flag. A validation problem is a row here, never an exception.
class SincErrorSink {
public:
    virtual ~SincErrorSink() = default;
    virtual void AdicionaErro(const SincErrorRow &row) = 0;
    void AdicionaErro(int SEQ, const QString &TIPO, const QString &ID, const QString &ERRO,
                      const QString &SOLUCAO) {
        SincErrorRow row;
        row.SEQ = SEQ;
        row.TIPO = TIPO;
        row.ID = ID;
        row.ERRO = ERRO;
        row.SOLUCAO = SOLUCAO;
        AdicionaErro(row);
    }
};
