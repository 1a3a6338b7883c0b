#pragma once

#include "platform/report/MemoryDataSource.h"
#include "platform/sys/Currency.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>
#include <QHash>

#include <functional>
#include <utility>
#include <vector>

// Monthly annex XII, the financial trial balance from 1 January to the month's last day: revenue
// (budget revenue by category, transfers received, extra-budget revenue, balance brought forward)
// beside expense (budget expense by government function, transfers granted, extra-budget expense,
// balance carried forward), each line an aggregate over the court's journal (the revenue classes and
// the government functions read grouped, once per printing). The lines are tables of definitions;
// the amounts are exact currency.
class TDM_ANEXO_XII : public TDmRelatorioIN09 {
public:
    // How a line's amounts are read.
    enum class Consulta { Nenhuma, Movimento, Abertura, Fechamento, Especial };
    struct DefinicaoLinha {
        QString nome;     // the caption printed
        QString codigo;   // the line's code ("621210", "EC3", "1111101"); empty for captions
        Consulta consulta = Consulta::Nenhuma;
        QString selecao;  // the journal condition of a movement, opening or closing line
        // A movement line of a family read at once, grouped: the family's account condition, and the
        // line's revenue classes (prefixes of CODRE) or government function (CDFUNCAO).
        QString familia;
        QStringList classes;
        QString funcao;
        // The accounts of a movement, opening or closing line: a journal entry counts when its account
        // starts with one of them (what `selecao` says to the server).
        QStringList contas;
    };
    struct Linha {
        QString balco, Nome_Conta;
        vesko::Currency Valor1, Valor2, Valor3;
    };

    TDM_ANEXO_XII();

    // balco, Nome_Conta, Valor1, Valor2, Valor3, in the order the lines were added.
    vesko::report::MemoryDataSource qrReceita, qrDespesa;
    vesko::Currency TotRec, TotDes, RecOracamentario;

    void Imprime(QDate dtIni, QDate dtFim, const QString &Vinc, const QString &Ving, const QString &Mes,
                 const QString &CodEnt, const QString &NomeEnt);

    // The lines of each side; up to 2014 the older account groups of the budget expense.
    static std::vector<DefinicaoLinha> LinhasReceita();
    static std::vector<DefinicaoLinha> LinhasDespesa(bool ate2014);
    // The statement of a line (journal alias "a"), continued by the filters.
    static QString SqlLinha(const DefinicaoLinha &d, bool ate2014, const QString &filtros);
    // The journal summed once by what every line asks of an entry (account, kind, revenue class,
    // government function, date up to the end ...), each sum beside the court's chart accounts of its
    // code; continued by the filters.
    static QString SqlDiario(const QString &filtros);
    // What the balance cannot place as the suite holds the journal, a warning line per account and
    // day found up to :DTFIM, under the filters `filtros` (" AND ..." on the journal, alias a).
    static QStringList SqlNaoInformados(const QString &filtros);
    // Computes the two sides for the end date with the filters (entity, vínculo): the journal read
    // once, summed (SqlDiario), each line summed here from those sums.
    void Calcula(QDate fim, const FiltroRelatorio &filtro, bool ate2014);
    // The same, each line read by a statement of its own (the classes and the functions by one
    // grouped statement of their family), as the lines were read before: what Calcula must give.
    void CalculaPorLinha(QDate fim, const FiltroRelatorio &filtro, bool ate2014);
    const std::vector<Linha> &receita() const { return m_receita; }
    const std::vector<Linha> &despesa() const { return m_despesa; }

protected:
    void AposModelo() override;

private:
    // A line's debits and credits read by its own statement.
    std::pair<vesko::Currency, vesko::Currency> LeLinha(const DefinicaoLinha &d, QDate fim, const FiltroRelatorio &filtro,
                                                        bool ate2014);
    // Places a line's amounts in its columns and adds it to its side.
    void MontaLinha(std::vector<Linha> &tabela, bool receita, const DefinicaoLinha &d, vesko::Currency deb,
                    vesko::Currency cre);
    // Both sides from each line's debits and credits, and the totals.
    void Monta(bool ate2014,
               const std::function<std::pair<vesko::Currency, vesko::Currency>(const DefinicaoLinha &)> &somas);

    // The movement of a family by class or function: (debits, credits) per key.
    using Grupos = QHash<QString, std::pair<vesko::Currency, vesko::Currency>>;
    const Grupos &grupos(const QString &familia, bool porFuncao, QDate fim, const FiltroRelatorio &filtro);

    std::vector<Linha> m_receita, m_despesa;
    QHash<QString, Grupos> m_grupos;
    bool m_mostraVinculo = false, m_mostraGrupo = false, m_mostraCodigo = false;
};
