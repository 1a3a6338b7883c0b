#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// The data module of a demonstrative of annex II: the installation record (`qrCliente`) and the
// logo (`qrLogo`) with their pipelines, the family's header and the rules the members share.
//
// - The template ("T2.RTM" ...) is read only by "Alterar Layout"; printing prints the layout the
//   module holds, so a layout edited in this form stays until the form closes and a new form starts
//   from the built-in one.
// - The copy is the demonstrative of the whole year whatever the period's end: "VESKO_ANXnn_ANUAL.PDF",
//   published for "1 - Janeiro - Dezembro".
class TDmDemonstrativo : public TDmRelatorioIN09 {
public:
    // `membro.pdf` is the copy's whole file name.
    explicit TDmDemonstrativo(MembroRelatorio membro);

    vesko::data::TFDQuery qrLogo;    // select * from logo
    vesko::data::TFDQuery qrCliente; // select * from cadcli

    // The logo shows when the logo table says "S".
    void Logo();
    // `cli`: the chosen entity's name, else the installation record's.
    void Entidade(const QString &nomeEntidade);
    // `Tit1` and `Tit2`.
    void Titulos(const QString &tit1, const QString &tit2);
    // Preview, copy and publishing offer.
    void ImprimeAnual();

    // The installation record's field, from this module's own `qrCliente`.
    QString Cliente(const QString &campo);

    static QString PeriodoAnual(); // "1 - Janeiro - Dezembro"
    // The conditions on the bank and cash accounts (II, III): the chosen entity, the vínculo group and
    // code, on the columns of `alias` ("DESCON.", "DC."), parameters named from `parametros`.
    static FiltroRelatorio CondicoesConta(const QString &alias, const QString &parametros, const QString &VinG,
                                          const QString &VinC);
    // The header row of the verification terms (II, IV): CIDADE, NOME, TESO, SEC1 and ANO of the
    // installation record and SALDO, credits minus debits up to :DTFIM of the accounts `contas` picks
    // (a fixed condition on DESCON), under the conditions.
    static QString SqlTermo(const QString &contas, const FiltroRelatorio &condicoes);
    // The same three conditions on columns named one by one (parameters ":F1" ...).
    static FiltroRelatorio CondicoesVinculo(const QString &entidade, const QString &grupo, const QString &codigo,
                                            const QString &VinG, const QString &VinC,
                                            const QString &parametros = QStringLiteral("F"));

private:
    vesko::report::DataSetPipeline m_ppDBLogo;
    vesko::report::DataSetPipeline m_ppDBCliente;
};

// The built-in layout's page setup and the family's header in its page header band: logo
// (`ppDBImage1`, hidden), "Instrução Normativa- TCE/MA Nº 009/2005", the page number, the annex
// caption (`lbAnexo`), `Tit1`, `cli` and `Tit2`; the band ends at `CabecalhoAltura` millimetres.
// The page is A4 portrait with 10 mm margins unless the member prints on other paper.
vesko::report::ReportLayout LayoutDemonstrativo(const QString &nome, const QString &anexo,
                                                vesko::report::Paper papel = vesko::report::Paper::A4,
                                                vesko::report::Orientation orientacao =
                                                    vesko::report::Orientation::Portrait);
constexpr double CabecalhoAltura = 36;

// Opens the logo table and shows the logo (`ppDBImage1`) when it says "S".
void MostraLogo(vesko::data::TFDQuery &qrLogo, vesko::report::ReportLayout &layout);

// A paragraph of a built-in letter or term.
struct ParagrafoTexto {
    QString texto; // line breaks inside a paragraph as "\n"
    bool negrito = false;
    vesko::report::Align alinhamento = vesko::report::Align::Justify;
};
// The paragraphs as RTF in Arial 11, an empty line between them, for a rich-text component.
QString TextoRico(const QList<ParagrafoTexto> &paragrafos);
// A rich-text component over the printable width, stretching its band.
vesko::report::Component RichTextDemonstrativo(const QString &nome, double largura, double altura,
                                               const QString &rtf, bool mailMerge);

// "ANEXO I - Demonstrativos" (every member but II) and "ANEXO II - Demonstrativos".
QString AnexoI();
QString AnexoII();
