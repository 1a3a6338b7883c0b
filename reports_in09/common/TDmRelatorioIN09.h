#pragma once

#include "platform/report/Report.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// What tells one report of IN 09/2005 from another to the shared rules: the template file, the
// PDF copy's name before the period, the publishing code and the title it is published under.
struct MembroRelatorio {
    QString modelo; // "MANEXO_III.RTM"
    QString pdf;    // "VESKO_ANX03_": the period's two digits and ".PDF" follow
    QString sigla;  // "ANX3"
    QString titulo; // "VID-UZ Anx3 Mensal - Balancete Orçamentário da Receita"
};

// The report data module of the IN 09/2005 statements: one report `relatorio` with its built-in
// layout and the rules every statement shares.
//
// - Template: the user's layout in the template folder ("RTM") replaces the built-in one at every
//   printing; a file of the designer the suite used before cannot be read, so the built-in layout
//   prints and the user is told once per file and run, naming the file. The designer then starts
//   from the built-in layout and its saving replaces that file. A file that is neither ours nor of
//   that designer is damaged: the printing stops with an error naming it. Whenever the template is
//   not read, the built-in layout prints, never the template an earlier printing read.
// - Texts set at print time (entity, titles, totals) are kept apart and put into the layout after the
//   template step, so that they also hold on a user's layout.
// - The PDF copy under the portal folder of the fiscal year is written from the pages the preview
//   showed, so the copy is what the user saw and every handler runs once; then the publishing offer.
class TDmRelatorioIN09 {
public:
    explicit TDmRelatorioIN09(MembroRelatorio membro);
    virtual ~TDmRelatorioIN09();
    TDmRelatorioIN09(const TDmRelatorioIN09 &) = delete;
    TDmRelatorioIN09 &operator=(const TDmRelatorioIN09 &) = delete;

    vesko::report::Report relatorio;
    const MembroRelatorio &membro() const { return m_membro; }

    // The template's path: RetornaCaminho("RTM") + the member's template name (or the given one).
    QString CaminhoModelo() const;
    static QString CaminhoModelo(const QString &modelo);
    // Template rule.
    void AplicaModelo();
    static void AplicaModelo(vesko::report::Report &report, const QString &modelo);
    // "Alterar Layout": the current layout in the designer, saved to the template file.
    void AlterarLayout();
    static void AlterarLayout(vesko::report::Report &report, const QString &modelo);
    // "Restaurar Layout Padrão": asks, then deletes the template file (silent when there is none);
    // true when a file was deleted. The layout in memory stays until the dialog closes.
    bool RestaurarLayout();
    static bool RestaurarLayout(const QString &modelo);

    // Header rule: `cli` = the chosen entity's name, else the installation's.
    void Cabecalho(const QString &nomeEntidade);
    // Title rule: `Tit2` = title + the month's name in capitals + " DE " + the installation's year.
    void Titulo(const QString &titulo, const QString &mes);
    // A text put into the component after the template step.
    void DefineTexto(const QString &componente, const QString &texto);
    // The empty-period variable `ppVariable1` of the summary: "Sem Movimento no Período" when the
    // report's pipeline has no record.
    void UsaSemMovimento(const QString &variavel = QStringLiteral("ppVariable1"));

    // Template step, texts, preview, PDF copy of the period and publishing offer.
    void Imprime(const QString &periodo);
    // Texts, preview, the PDF copy under the given name in the portal folder and the publishing
    // offer, on the layout as it stands (the demonstratives load their template only for the designer).
    void ImprimeCopia(const QString &arquivo, const QString &periodo);
    // The same, published under another code and title than the member's (a statement printed both
    // for a month and for the whole year).
    void ImprimeCopia(const QString &arquivo, const QString &periodo, const QString &sigla, const QString &titulo);

    // The portal folder of the fiscal year, created when missing.
    static QString PastaPortal();
    // The publishing offer of a PDF copy.
    static void Publica(const QString &sigla, const QString &titulo, const QString &periodo,
                        const QString &arquivo);

    // The month's name of a hub month text ("03 - Março" -> "Março"), at most `tamanho` characters.
    static QString NomeDoMes(const QString &mes, int tamanho = 10);
    // The installation record's field, opening TDM.qrCliente when closed.
    static QString CampoCliente(const QString &campo);
    // The publishing offer takes the user's login from the program's command line; a test of the
    // whole road gives the login of the user it registered instead.
    static void DefineLoginParaTestes(const QString &login);
    // The texts given to the layout so far.
    const QHash<QString, QString> &textos() const { return m_textos; }

protected:
    // Runs after the template step and the texts, right before the preview: what a statement sets on
    // whatever layout prints (visibility of bands, groups and labels chosen at print time).
    virtual void AposModelo() {}

private:
    void aplicaTextos();

    MembroRelatorio m_membro;
    QHash<QString, QString> m_textos;
    std::vector<QString> m_ordemTextos;
};
