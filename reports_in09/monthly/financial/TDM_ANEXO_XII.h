#pragma once

#include "platform/report/MemoryDataSource.h"
#include "platform/sys/Currency.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>
#include <QHash>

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
    // Computes the two sides for the end date with the filters (entity, vínculo).
    void Calcula(QDate fim, const FiltroRelatorio &filtro, bool ate2014);
    const std::vector<Linha> &receita() const { return m_receita; }
    const std::vector<Linha> &despesa() const { return m_despesa; }

protected:
    void AposModelo() override;

private:
    void MontaLinha(std::vector<Linha> &tabela, bool receita, const DefinicaoLinha &d, QDate fim,
                    const FiltroRelatorio &filtro, bool ate2014);

    // The movement of a family by class or function: (debits, credits) per key.
    using Grupos = QHash<QString, std::pair<vesko::Currency, vesko::Currency>>;
    const Grupos &grupos(const QString &familia, bool porFuncao, QDate fim, const FiltroRelatorio &filtro);

    std::vector<Linha> m_receita, m_despesa;
    QHash<QString, Grupos> m_grupos;
    bool m_mostraVinculo = false, m_mostraGrupo = false, m_mostraCodigo = false;
};
