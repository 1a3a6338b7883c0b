#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// The monthly annexes XIII (extra-budget revenue) and XIV (extra-budget expense): the accounts of the
// financial-surplus groups 1138 and 2188 with the balance before the month, the month's inscriptions
// and write-offs and the balance at its end. Both read the same balances and movement; they differ in
// the accounts listed and in how the current balance is formed, and each keeps its own formula: XIII
// adds the inscriptions to the balance in both modes, XIV also subtracts the write-offs in mode
// "Inscrição e Baixa".
class TDmExtraOrcamentario : public TDmRelatorioIN09 {
public:
    struct Variante {
        MembroRelatorio membro;
        QString tit;    // "ANEXO XIII"
        QString titulo; // the title before the month's name
        bool receita;   // XIII
    };

    // BALCO, TITCO, ANTERIOR, INSCRICAO, BAIXA, ATUAL; ordered by account.
    vesko::report::MemoryDataSource cdsAnalitico;

    // 0 "Só Inscrição", 1 "Inscrição e Baixa".
    int modo = 1;

    // The balances before the month, the month's movement and the account list.
    enum class Parte { Saldo, Movimento, Contas };
    static QString Sql(Parte parte, bool receita, int modo, bool janeiro, const QString &filtrosAtivo,
                       const QString &filtrosPassivo);
    // What the annex cannot place as the suite holds the court's chart, a warning line per account
    // with entries up to :D1 under `filtros` (" AND ..." on the journal, alias d).
    static QStringList SqlNaoInformados(const QString &filtros);

protected:
    explicit TDmExtraOrcamentario(Variante v);
    void Imprime(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                 const QString &codEnt, const QString &nomeEnt);

private:
    Variante m_variante;
};

class TDM_ANEXO_XIII : public TDmExtraOrcamentario {
public:
    TDM_ANEXO_XIII();
    void Impressao(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                   const QString &codEnt, const QString &NomeEnt);
};

class TDM_ANEXO_XIV : public TDmExtraOrcamentario {
public:
    TDM_ANEXO_XIV();
    void Imprime(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                 const QString &codEnt, const QString &NomeEnt);
};
