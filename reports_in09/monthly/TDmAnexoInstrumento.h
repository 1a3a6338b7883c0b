#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// The monthly annexes V (agreements and contracts), VI (sales of assets) and VII (credit operations):
// every receipt of the month of the revenue items linked to a registered instrument by its vínculo,
// by instrument, with the running total "Até a Data". The running total starts again at each
// instrument's first receipt and stays an exact amount.
class TDmAnexoInstrumento : public TDmRelatorioIN09 {
public:
    // What tells the three apart.
    struct Variante {
        MembroRelatorio membro;
        QString tipo;   // CADCONV.TIPO
        QString tit;    // the fixed caption ("ANEXO V")
        QString titulo; // the run-time title, before " - "
        bool operacaoCredito = false; // annex VII's layout
    };

    // NOME, VALOR, AGENTE, PRAZO, TPEM, FICHA, DTLAN, VAREC, ACUMULADO: one row per receipt.
    vesko::report::MemoryDataSource cdsAnalitico;

    // The statement of the receipts; the filters continue its WHERE.
    static QString Sql(const QString &filtros);
    // The statements whose rows the warning names (see AvisaNaoInformados), with the same filters.
    static QStringList SqlNaoInformados(const QString &filtros);
    // The statement that names the instruments stored without entity that received in the period,
    // for the annex of one entity (`filtros`: the vínculo's, " AND ...").
    static QString SqlSemEntidade(const QString &filtros);
    // "( Dia(s) )", "( Mes(es) )", "( Ano(s) )" for the term's unit, else empty.
    static QString UnidadePrazo(const QString &tpem);

protected:
    explicit TDmAnexoInstrumento(const Variante &v);
    void Imprime(QDate ini, QDate fim, const QString &mes, const QString &entidade, const QString &nomeEntidade,
                 const QString &ving, const QString &vinc);

private:
    Variante m_variante;
};

class TDM_Anexo_V : public TDmAnexoInstrumento {
public:
    TDM_Anexo_V();
    void Imprimir(QDate DtIni, QDate DtFim, const QString &Mes, const QString &codent, const QString &ving,
                  const QString &vinc);
};

class TDM_ANEXO_VI : public TDmAnexoInstrumento {
public:
    TDM_ANEXO_VI();
    // The entity is the one chosen in the main window.
    void Imprimir(QDate dtIni, QDate DtFim, const QString &Mes, const QString &Vinc, const QString &Ving);
};

// The credit operations select the kind "AL" as the sales of assets do: the suite defines no other
// kind for them ("CO" being the agreements'), so annexes VI and VII list the same instruments.
class TDM_ANEXO_VII : public TDmAnexoInstrumento {
public:
    TDM_ANEXO_VII();
    void Imprimir(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                  const QString &codent, const QString &nomeEnt);
};
