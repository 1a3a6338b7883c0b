#pragma once

#include "platform/data/TClientDataSet.h"
#include "registrations/grids/Cadeia.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <memory>

namespace vesko::report {
class DataSetPipeline;
class Report;
} // namespace vesko::report

enum TTipoDePara { pReceita = 0, pDespesa = 1 };

// The SAE numbers the court's files give commitments and liquidations: "NE", the two last digits of
// the commitment's year and its number in 8 digits; "LQ", the two last digits of the liquidation's
// year, the commitment's key in 5 and the liquidation's number in 3. A longer number is written
// whole, never cut.
QString NumeroEmpenhoSAE(const QDate &data, const QString &nempg);
QString NumeroLiquidacaoSAE(const QDate &data, const QString &pkemp, const QString &numsub);

// The number a payable remainder is sent under, from the mask the user types: "9" marks the
// commitment's digits and "A" the year's (fewer than three "A": two digits). A mask that begins
// with "A" puts the year first. Without a prefix, "NE".
struct MascaraRP {
    QString prefixo;
    QString formatoNumero; // the digits part with each "9" made "0"
    bool anoPrimeiro = false;
    bool anoQuatroDigitos = false;

    static MascaraRP De(const QString &mascara, const QString &prefixo);
    QString numero(const QDate &data, const QString &nempg) const;
    QString anoTexto(const QDate &data) const;
};

// The datasets and operations of the correlation screens: the own natures against the court's
// lists, the cash transfers, the family-pay payment orders and the payable remainders. One instance
// per screen, for the screen's lifetime; the look-ups work on the screen's instance.
class TDmDePara {
public:
    explicit TDmDePara(int AExercicio);
    ~TDmDePara();

    int _ExercAtual;
    bool _filtra = false;

    Cadeia QUVA;  // own natures (TABCATEC or RECTAB)
    Cadeia PCASP; // the court's natures, read only
    vesko::data::TClientDataSet cdsXML{QStringLiteral("cdsXML")};
    vesko::data::TClientDataSet cdsConfere{QStringLiteral("cdsConfere")};
    Cadeia Extra;  // family-pay payment orders
    Cadeia Busca;  // commitments or liquidations for a payment order
    Cadeia EmpLiq; // commitments and liquidations with their SAE numbers
    Cadeia Transf;
    Cadeia Transfentidade;
    Cadeia RP; // payable remainders

    // ---- natures ---------------------------------------------------------------------------------
    void CarregaCodigosQUVA(TTipoDePara Tipo);
    // The court list of the year; while `_filtra`, expense codes only of the current own nature's
    // first six digits.
    void CarregaCodigosPCASP(TTipoDePara Tipo, const QString &Ano);
    void CorrelacionamentoAutomatico(TTipoDePara Tipo);
    // True for a blank code or one the court's list holds; each code is asked once while the screen
    // is open, as the grid paints the same cells over and over.
    bool ValidaCodigoTCM(const QString &codigo);
    // The conference rows (own code and description, court code and description) and their report.
    void PreparaConferencia(TTipoDePara Tipo);
    std::unique_ptr<vesko::report::Report> RelatorioConferencia();
    void ImprimeConferencia(TTipoDePara Tipo);
    void LimparRegistro(TTipoDePara Tipo);
    void LimparTodos(TTipoDePara Tipo);
    // Writes the own list's changes; each refused row is reported; answers how many were refused.
    int AplicaQUVA();
    TTipoDePara tipo() const { return m_tipo; }

    // ---- transfers, payment orders, remainders -----------------------------------------------------
    void CarregaTransferencias();
    void CarregaTransfentidade();
    void CarregaEmpLiq();
    void CarregaCodigosExtra(const QString &Empresa);
    // `empenho`: commitments of payable remainders; otherwise liquidations of personnel expense.
    void CarregaBusca(bool empenho, const QString &Empresa, const QString &nempg);
    void CarregaEmpenhosRP();

private:
    void defineConferencia(int codigoQuva, int codigoTce);
    static QString campoCodigo(TTipoDePara t) { return t == pDespesa ? QStringLiteral("CATEC") : QStringLiteral("CODRE"); }

    TTipoDePara m_tipo = pDespesa;
    QHash<QString, bool> m_validos;
    std::unique_ptr<vesko::report::DataSetPipeline> m_pipeline;
};
