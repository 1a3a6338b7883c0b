/*
 * Carries a statement from its layout to the published PDF. Printing picks the template or the
 * built-in layout, writes the stored texts into it, lets the subclass adjust it, and lays the
 * pages out once for both the preview and the PDF copy. The layout object is replaced by the
 * template step, which is why texts wait in a map until that step is over. The static overloads
 * apply the same template rules to a report held elsewhere, and the list of files already warned
 * about is shared by them all.
 */
#include "reports_in09/common/TDmRelatorioIN09.h"

#include "core/errors/TrataErros.h"
#include "core/modules/ConfiguracaoInstalacao.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/SalvaWeb.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/report/Paginator.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportRunner.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/ReportDesigner.h"

#include <QDir>
#include <QFile>
#include <QSet>

using namespace vesko::report;

namespace {

// Legacy template files already reported in this run of the program.
QSet<QString> &avisados() {
    static QSet<QString> files;
    return files;
}

// Empty means the publishing goes through the call without a login; Publica tests this at each
// offer.
QString &loginParaTestes() {
    static QString login;
    return login;
}

} // namespace

void TDmRelatorioIN09::DefineLoginParaTestes(const QString &login) {
    loginParaTestes() = login;
}

TDmRelatorioIN09::TDmRelatorioIN09(MembroRelatorio membro) : m_membro(std::move(membro)) {}

TDmRelatorioIN09::~TDmRelatorioIN09() = default;

QString TDmRelatorioIN09::CaminhoModelo() const {
    return CaminhoModelo(m_membro.modelo);
}

QString TDmRelatorioIN09::CaminhoModelo(const QString &modelo) {
    return RetornaCaminho(QStringLiteral("RTM")) + modelo;
}

void TDmRelatorioIN09::AplicaModelo() {
    AplicaModelo(relatorio, m_membro.modelo);
}

void TDmRelatorioIN09::AplicaModelo(Report &relatorio, const QString &modelo) {
    // The saved built-in layout exists only after a template has been read once; until then the
    // report's own layout still is the built-in one and needs no restoring.
    const QString caminho = CaminhoModelo(modelo);
    // Whatever a template read at an earlier printing put in place gives way to the built-in layout.
    if (relatorio.builtInLayout)
        relatorio.layout = *relatorio.builtInLayout;
    // Cleared before the file is examined, so the returns for a missing or legacy file leave no
    // name of a template that is not in use.
    relatorio.templateFileName.clear();
    switch (templateKind(caminho)) {
    case TemplateKind::Missing:
        return;
    case TemplateKind::Legacy:
        // The key is the full path, so two reports sharing a template file give one warning
        // between them.
        if (!avisados().contains(caminho)) {
            avisados().insert(caminho);
            Mensagem(QStringLiteral("O layout salvo em \"%1\" é de uma versão anterior do programa e não "
                                    "pode ser lido. O relatório será impresso com o layout padrão; para "
                                    "substituí-lo, use \"Alterar Layout\" e salve.")
                         .arg(caminho),
                     DialogType::Warning);
        }
        return;
    // A damaged file takes the same road as a good one because loadTemplate raises for it; by then
    // the built-in layout is already back and the file name empty.
    case TemplateKind::Damaged:
    case TemplateKind::Ours: {
        ReportLayout lido = loadTemplate(caminho); // a damaged file raises, naming it: nothing prints
        // The built-in layout is saved just before its first replacement. Later readings must not
        // save again, though the restore above means the layout would be the built-in one at this
        // point anyway.
        if (!relatorio.builtInLayout)
            relatorio.builtInLayout = relatorio.layout;
        relatorio.layout = std::move(lido);
        relatorio.templateFileName = caminho;
        return;
    }
    }
}

void TDmRelatorioIN09::AlterarLayout() {
    AlterarLayout(relatorio, m_membro.modelo);
}

void TDmRelatorioIN09::AlterarLayout(Report &relatorio, const QString &modelo) {
    // The template step comes first so the designer opens on what would print. It leaves the file
    // name empty when there is no readable template, hence the name is set again below, giving the
    // designer its target file.
    AplicaModelo(relatorio, modelo);
    const QString caminho = CaminhoModelo(modelo);
    relatorio.templateFileName = caminho;
    vesko::ui::designReport(relatorio, caminho);
}

bool TDmRelatorioIN09::RestaurarLayout() {
    return RestaurarLayout(m_membro.modelo);
}

bool TDmRelatorioIN09::RestaurarLayout(const QString &modelo) {
    const int resposta = Pergunta(QStringLiteral("Todas as alterações efetuadas no layout serão desfeitas! "
                                                 "Deseja realmente restaurar o Layout Padrão ?"),
                                  DialogType::Confirmation, {vesko::ui::Button::Yes, vesko::ui::Button::No},
                                  vesko::ui::Button::Yes);
    // Any answer other than Yes, including closing the question without choosing, leaves the file
    // alone.
    if (resposta != int(vesko::ui::Button::Yes))
        return false;
    const QString caminho = CaminhoModelo(modelo);
    if (!QFile::exists(caminho))
        return false;
    QFile::remove(caminho);
    Mensagem(QStringLiteral("Layout Padrão Restaurado!"), DialogType::Warning);
    return true;
}

QString TDmRelatorioIN09::CampoCliente(const QString &campo) {
    if (!DM->qrCliente.Active())
        DM->qrCliente.Open();
    // Reads the record the query stands on; an already open query is neither reopened nor moved.
    return DM->qrCliente.FieldByName(campo)->AsString();
}

void TDmRelatorioIN09::Cabecalho(const QString &nomeEntidade) {
    DefineTexto(QStringLiteral("cli"), !nomeEntidade.isEmpty() ? nomeEntidade : CampoCliente(QStringLiteral("CLNT1")));
}

QString TDmRelatorioIN09::NomeDoMes(const QString &mes, int tamanho) {
    // Skips the two digits and " - ": in "03 - Março" the name starts at index 5. A text of five
    // characters or fewer gives an empty name.
    return mes.mid(5, tamanho);
}

void TDmRelatorioIN09::Titulo(const QString &titulo, const QString &mes) {
    DefineTexto(QStringLiteral("Tit2"), titulo + NomeDoMes(mes).toUpper() + QStringLiteral(" DE ") +
                                           CampoCliente(QStringLiteral("MEXER")));
}

void TDmRelatorioIN09::DefineTexto(const QString &componente, const QString &texto) {
    // The order list takes a component once, at its first text; a later text for it replaces the
    // value and keeps its place.
    if (!m_textos.contains(componente))
        m_ordemTextos.push_back(componente);
    m_textos.insert(componente, texto);
}

void TDmRelatorioIN09::UsaSemMovimento(const QString &variavel) {
    // The handler is registered under the variable's name plus "Calc" and decides when the report
    // is laid out, not when this is called, so the data may be filled in afterwards.
    relatorio.setCalcHandler(variavel + QStringLiteral("Calc"), [](PrintContext &ctx, QVariant &value) {
        value = ctx.isEmpty() ? QStringLiteral("Sem Movimento no Período") : QString();
    });
}

void TDmRelatorioIN09::aplicaTextos() {
    // A user's layout may have dropped a component: its text then has nowhere to go.
    for (const QString &nome : m_ordemTextos)
        if (Component *c = relatorio.layout.find(nome))
            c->text = m_textos.value(nome);
}

void TDmRelatorioIN09::Imprime(const QString &periodo) {
    AplicaModelo();
    // The first two characters of the period complete the name: "VESKO_ANX03_" with a period
    // starting "03" gives "VESKO_ANX03_03.PDF".
    ImprimeCopia(m_membro.pdf + periodo.left(2) + QStringLiteral(".PDF"), periodo);
}

void TDmRelatorioIN09::ImprimeCopia(const QString &arquivo, const QString &periodo) {
    ImprimeCopia(arquivo, periodo, m_membro.sigla, m_membro.titulo);
}

void TDmRelatorioIN09::ImprimeCopia(const QString &arquivo, const QString &periodo, const QString &sigla,
                                    const QString &titulo) {
    // Texts go in first, so AposModelo can still override them, and both must precede
    // layoutReport, which fixes the pages.
    aplicaTextos();
    AposModelo();
    relatorio.output.device = DeviceType::Screen;
    const ReportDocument paginas = layoutReport(relatorio);
    previewService().showPreview(paginas, relatorio.output);

    ArquivoPDF = PastaPortal() + arquivo;
    // The PDF settings are changed on a copy, so the title, author and opening choice do not stay
    // in the report's own output settings.
    OutputSettings copia = relatorio.output;
    copia.pdf.title = QStringLiteral("QUVA");
    copia.pdf.author = AutorRelatoriosConfigurado();
    copia.pdf.openAfter = false;
    saveDocument(paginas, DeviceType::Pdf, ArquivoPDF, copia);
    Publica(sigla, titulo, periodo, ArquivoPDF);
}

QString TDmRelatorioIN09::PastaPortal() {
    const QString pasta = RetornaCaminho(QStringLiteral("AP")) + QStringLiteral("PORTAL/") + AnoExercicio +
                          QLatin1Char('/');
    // Creates the parent folders too, and does nothing when the path already exists.
    QDir().mkpath(pasta);
    return pasta;
}

void TDmRelatorioIN09::Publica(const QString &sigla, const QString &titulo, const QString &periodo,
                               const QString &arquivo) {
    if (loginParaTestes().isEmpty())
        SALVA_WEB(QStringLiteral("RELPRESTACAO"), sigla, titulo, periodo, arquivo);
    else
        SalvaWebDetalhe::SALVA_WEB(QStringLiteral("RELPRESTACAO"), sigla, titulo, periodo, arquivo,
                                   loginParaTestes());
}
