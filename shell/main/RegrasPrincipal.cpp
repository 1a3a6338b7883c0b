/*
 * Holds the decisions behind the main window as plain functions and tables: the start-up checks
 * with their messages, the navigation buttons, and the form or caption that a fiscal year calls
 * for. The button tables are fixed data, and the year never changes them. BotaoPorNome finds an
 * entry, then EstadoPorExercicio and FormDoBotao work out its state and target for the year. The
 * checks return booleans or message texts and leave showing them, or stopping the program, to the
 * caller. AplicaEntidadeEscolhida is the exception that writes shared state, the current entity in
 * NomeEmpresa and CodEmpresa.
 */
#include "shell/main/RegrasPrincipal.h"

#include "core/modules/PrincipalMA.h"

#ifndef VESKO_LAUNCHER_MARKER
// A build may define its own marker. It has to be a string literal, because
// MarcadorModuloPrincipal wraps it in QStringLiteral.
#define VESKO_LAUNCHER_MARKER "/QUVA"
#endif

namespace RegrasPrincipal {

namespace {

// These names are constants because the button table and the year rules both use them. A name
// spelled differently in one place would compile, but its rule would silently stop matching.
const QString kSincGerar = QStringLiteral("sbSincGerar");
const QString kFornecedores = QStringLiteral("sbFornecedoresSAE");
const QString kRefFolhaEmp = QStringLiteral("sbRefFolhaEmp");
const QString kCorrelacaoReceita = QStringLiteral("sbCorrelacaoReceita");
const QString kCorrelacaoDespesa = QStringLiteral("sbCorrelacaoDespesa");
const QString kDeParaRP = QStringLiteral("sbDeParaRP");

// Hidden from 2021 on: the court's SAE registrations gave way to SINC.
const QStringList &ocultosDesde2021() {
    // Being listed here is not final: EstadoPorExercicio shows two of these buttons again in later
    // years, under new captions. Entries are matched by exact object name, so renaming a button
    // means renaming it here too.
    static const QStringList nomes{
        kFornecedores,
        QStringLiteral("sbBancoSAE"),
        QStringLiteral("sbBancoCredorSAE"),
        QStringLiteral("sbPrecatorioSAE"),
        QStringLiteral("sbConvenioSAE"),
        QStringLiteral("sbParcelaConvenioDespesa"),
        QStringLiteral("sbParcelaConvenioReceita"),
        kRefFolhaEmp,
        QStringLiteral("sbCorrelacaoSalarioFamilia"),
        kCorrelacaoReceita,
        QStringLiteral("sbCorrelacaoTransferencias"),
        kDeParaRP,
        QStringLiteral("sbArrecadacaoISS"),
        QStringLiteral("sbConsignacaoExercAnt"),
    };
    return nomes;
}

// An empty alvo marks a button whose form depends on the year, so callers should get the class
// name from FormDoBotao and not from the field.
Botao modal(const QString &caption, const QString &name, const QString &alvo, QVariantMap campos = {}) {
    return Botao{caption, name, Acao::Modal, alvo, 0, std::move(campos)};
}
// pagina matters for Acao::Anexos, where it carries the hub's page tag. Other actions keep 0,
// which is none of the values of RegrasAnexos::Pagina.
Botao acao(const QString &caption, const QString &name, Acao a, int pagina = 0) {
    return Botao{caption, name, a, QString(), pagina, {}};
}

} // namespace

QString MarcadorModuloPrincipal() {
    return QStringLiteral(VESKO_LAUNCHER_MARKER);
}

// Argument 0 is the program's own path, so the marker must be the first real argument, with the
// same upper and lower case. An empty marker is refused outright, otherwise an empty first
// argument would match it.
bool IniciadoPeloModuloPrincipal(const QStringList &argumentos, const QString &marcador) {
    return argumentos.size() > 1 && !marcador.isEmpty() && argumentos.at(1) == marcador;
}

QString MensagemSemMarcador() {
    return QStringLiteral("O Módulo TCE/MA só pode ser executado a partir do Módulo Principal do QUVA!!!"
                          "\r\rO Sistema será finalizado.");
}

QString ArquivoAuxiliar() {
    return QStringLiteral("dorna8.exe");
}

// 2019 is the first year for which the check applies.
bool VerificaVersaoEventos(int ano) {
    return ano > 2018;
}

// A missing version number is compared as 0, not treated as a separate error.
bool VersaoEventosAceita(std::optional<int> nroVersao) {
    return nroVersao.value_or(0) >= kVersaoEventosMinima;
}

QString MensagemVersaoEventos() {
    return QStringLiteral(
               "Para utilizar o módulo do VID-UZ para o exercício de 2019, é necessário atualizar os "
               "\"Eventos Contábeis\" no mínimo para a versão 8.21.0.") +
           QString::number(kVersaoEventosMinima);
}

// The four parts are joined without separators, so 8, 21, 0 and 5 give "82105". The text is for
// display only: 1, 11, 0, 0 and 11, 1, 0, 0 both read "11100", so versions must be compared as
// FileVersion values. An unknown version reads "0".
QString TextoVersaoArquivo(const std::optional<vesko::pe::FileVersion> &versao) {
    if (!versao)
        return QStringLiteral("0");
    return QStringLiteral("%1%2%3%4")
        .arg(versao->major)
        .arg(versao->minor)
        .arg(versao->release)
        .arg(versao->build);
}

// An empty list means there is nothing to report. The two tests are independent, so one call can
// return both messages, the missing file first.
QStringList MensagensAuxiliar(const Auxiliar &auxiliar) {
    QStringList mensagens;
    if (!auxiliar.existe)
        mensagens << QStringLiteral("Arquivo \"DORNA8\" (QUVA - Auxiliares(ProNel)) não foi encontrado.\r\r"
                                    "Atualize seu sistema.");
    // A version counts only while the file exists. Whatever the structure still holds for a
    // missing file is dropped, and the second message then shows "0".
    const std::optional<vesko::pe::FileVersion> versao =
        auxiliar.existe ? auxiliar.versao : std::optional<vesko::pe::FileVersion>();
    // An unknown version is measured as a default-constructed FileVersion, so a file whose version
    // could not be read still goes through the comparison.
    if (versao.value_or(vesko::pe::FileVersion{}) < kVersaoAuxiliarMinima)
        mensagens << QStringLiteral("Atualize e Execute o arquivo \"DORNA8\" (QUVA - Auxiliares(ProNel))\r\r"
                                    "Versão Atual: \"") +
                         TextoVersaoArquivo(versao) + QStringLiteral("\"");
    return mensagens;
}

// An absent script number counts as 0, the same value that MensagemScript prints for it, so the
// check and its message agree.
bool ScriptAceito(std::optional<int> nroScript) {
    return nroScript.value_or(0) >= kScriptMinimo;
}

QString MensagemScript(std::optional<int> nroScript) {
    return QStringLiteral("A Tabela de Definições (PRONEL) está desatualizada!!!\r\rVersão ProNel : ") +
           QString::number(nroScript.value_or(0)) + QStringLiteral("\rVersão Aceita..: ") +
           QString::number(kScriptMinimo) +
           QStringLiteral(" (ou superior)\r\rEntre no Módulo Principal > Menu Atualização e efetue a "
                          "atualização do mesmo!!!");
}

QString TituloPadrao() {
    return QStringLiteral("Dadazira da Vozira zo Rorero de Zadezode");
}

QString ArquivoDatado() {
    return QStringLiteral("vesko9.exe");
}

// In the date pattern MM is the month and mm the minutes, and HH counts 24 hours: "05/03/2024
// 14:07:09". An invalid date formats as empty text, leaving the title to end after "dia ".
QString TituloComVersao(const QString &versao, const QDateTime &atualizado) {
    return QStringLiteral("QUVA - MODULO TCE/MA (Versão ") + versao + QStringLiteral(") - Atualizado dia ") +
           atualizado.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Built once on the first call and then shared, so references and pointers into it stay valid
// while the program runs. The numbers given to Acao::Anexos are the tags of RegrasAnexos::Pagina:
// 1 monthly, 2 annual, 3 IN 46, 4 IN 52, 5 statements. They follow that enum and not the order of
// the buttons, and changing one side alone would open the wrong page.
const QList<Grupo> &GruposNavegacao() {
    static const QList<Grupo> grupos{
        {QStringLiteral("SINC"),
         QStringLiteral("grpSinc"),
         {acao(QStringLiteral("Gerar Arquivos"), kSincGerar, Acao::GeradorSinc),
          acao(QStringLiteral("Relacionamentos"), QStringLiteral("sbSincRelacionamentos"),
               Acao::Relacionamentos)}},
        {QStringLiteral("Cadastros"),
         QStringLiteral("grpCadastros"),
         {acao(QStringLiteral("Entidade"), QStringLiteral("sbEntidade"), Acao::Entidade),
          modal(QStringLiteral("Fornecedores SAE"), kFornecedores, QString()),
          modal(QStringLiteral("Banco SAE"), QStringLiteral("sbBancoSAE"), QStringLiteral("TFSAEBanco")),
          modal(QStringLiteral("Banco Credor SAE"), QStringLiteral("sbBancoCredorSAE"),
                QStringLiteral("TFSAEBancoCredor")),
          modal(QStringLiteral("Precatório SAE"), QStringLiteral("sbPrecatorioSAE"),
                QStringLiteral("TFSAEPrecatorio")),
          modal(QStringLiteral("Convênio SAE"), QStringLiteral("sbConvenioSAE"),
                QStringLiteral("TFSAEConvenio")),
          modal(QStringLiteral("Parcela Convênio Despesa"), QStringLiteral("sbParcelaConvenioDespesa"),
                QStringLiteral("TFSAEConvenioParc")),
          modal(QStringLiteral("Parcela Convênio Receita"), QStringLiteral("sbParcelaConvenioReceita"),
                QStringLiteral("TFSAEConvenioReceitParc")),
          modal(QStringLiteral("Referência Folha Liq."), QStringLiteral("sbRefFolhaLiq"),
                QStringLiteral("TFSincRefFolhaLiq")),
          modal(QStringLiteral("Referência Folha Emp."), kRefFolhaEmp, QString())}},
        {QStringLiteral("IN 09/2005"),
         QStringLiteral("grpIN09"),
         {acao(QStringLiteral("Mensais"), QStringLiteral("sbMensais"), Acao::Anexos, 1),
          acao(QStringLiteral("Anuais"), QStringLiteral("sbAnuais"), Acao::Anexos, 2),
          acao(QStringLiteral("Demonstrativos"), QStringLiteral("sbDemonstrativos09"), Acao::Anexos, 5),
          acao(QStringLiteral("Anexo Aux.Meta Arrecadada"), QStringLiteral("sbMetaArrecadada"),
               Acao::MetaArrecadada)}},
        {QStringLiteral("IN 46/2017"),
         QStringLiteral("grpIN46"),
         {acao(QStringLiteral("Demonstrativos"), QStringLiteral("sbDemonstrativos46"), Acao::Anexos, 3)}},
        {QStringLiteral("IN 52/2017"),
         QStringLiteral("grpIN52"),
         {acao(QStringLiteral("Demonstrativos"), QStringLiteral("sbDemonstrativos52"), Acao::Anexos, 4)}},
        {QStringLiteral("Outros"),
         QStringLiteral("grpOutros"),
         {modal(QStringLiteral("Origem extra"), QStringLiteral("sbOrigemExtra"),
                QStringLiteral("TFRelOrigemExtra")),
          modal(QStringLiteral("Correlação Salário Família"), QStringLiteral("sbCorrelacaoSalarioFamilia"),
                QStringLiteral("TFrmExtra")),
          modal(QStringLiteral("Correlação Despesa"), kCorrelacaoDespesa,
                QStringLiteral("TFrmNaturezaDePara"),
                {{QStringLiteral("TipoDePara"), QStringLiteral("pDespesa")}}),
          modal(QStringLiteral("Correlação Receita"), kCorrelacaoReceita,
                QStringLiteral("TFrmNaturezaDePara"),
                {{QStringLiteral("TipoDePara"), QStringLiteral("pReceita")}}),
          modal(QStringLiteral("Correlação Transferências"), QStringLiteral("sbCorrelacaoTransferencias"),
                QStringLiteral("TFrmCorrelacaoTransferencia")),
          modal(QStringLiteral("Conta Credor"), QStringLiteral("sbContaCredor"),
                QStringLiteral("TFRelContaCredor")),
          modal(QStringLiteral("De/Para Restos à pagar"), kDeParaRP, QStringLiteral("TFrmDeParaRP")),
          modal(QStringLiteral("Arrecadação ISS IRRF"), QStringLiteral("sbArrecadacaoISS"),
                QStringLiteral("TFrmArrec")),
          modal(QStringLiteral("Consignação Exerc Ant"), QStringLiteral("sbConsignacaoExercAnt"),
                QStringLiteral("TFSAEConsignacao")),
          acao(QStringLiteral("Exportar em CSV"), QStringLiteral("sbExportarCSV"), Acao::ExportarCSV)}},
        {QStringLiteral("SINC-Contrata"),
         QStringLiteral("grpSincContrata"),
         {acao(QStringLiteral("Gerar Arquivos"), QStringLiteral("sbContrataGerar"), Acao::GeradorContrata),
          acao(QStringLiteral("Digitar Informações"), QStringLiteral("sbContrataDigitar"),
               Acao::DigitarContrata)}},
    };
    return grupos;
}

// Kept outside the navigation groups, so code that walks GruposNavegacao does not meet it;
// BotaoPorNome looks it up separately.
const Botao &BotaoImportarXLS() {
    static const Botao botao = modal(QStringLiteral("Importar XLS"), QStringLiteral("btnImportarXLS"),
                                     QStringLiteral("TfrmImportaXLS"));
    return botao;
}

// The returned pointer refers to static data, so the caller must not delete it. The match is
// exact, including case.
const Botao *BotaoPorNome(const QString &objectName) {
    for (const Grupo &g : GruposNavegacao())
        for (const Botao &b : g.botoes)
            if (b.objectName == objectName)
                return &b;
    // An unknown name gives nullptr, which the caller has to test before use.
    return objectName == BotaoImportarXLS().objectName ? &BotaoImportarXLS() : nullptr;
}

// The rules run in order and later ones override earlier ones, so their sequence matters. For
// sbFornecedoresSAE, 2020 shows it with its own caption, 2021 hides it, and 2022 shows it again as
// "Ordenadores de Despesa". The year is compared as text, which orders like numbers only for
// four-digit years; an empty text sorts before them all.
EstadoBotao EstadoPorExercicio(const Botao &botao, const QString &exercicio) {
    EstadoBotao estado{true, true, botao.caption};
    const QString &nome = botao.objectName;
    // Applies to 2020 alone: both buttons stay visible but disabled. From 2021 the expense one is
    // enabled again, while the revenue one is hidden by the next rule.
    if (exercicio == QLatin1String("2020") && (nome == kCorrelacaoReceita || nome == kCorrelacaoDespesa))
        estado.habilitado = false;
    if (exercicio >= QLatin1String("2021") && ocultosDesde2021().contains(nome))
        estado.visivel = false;
    // Must come after the hiding rule, which still matches this button in 2022 and would otherwise
    // win.
    if (exercicio >= QLatin1String("2022") && nome == kFornecedores) {
        estado.visivel = true;
        estado.caption = QStringLiteral("Ordenadores de Despesa");
    }
    // Hidden from 2021 to 2024, this button returns in 2025 with another caption; FormDoBotao
    // switches its form at the same year.
    if (exercicio >= QLatin1String("2025") && nome == kRefFolhaEmp) {
        estado.visivel = true;
        estado.caption = QStringLiteral("Acertar Ref. de Envio");
    }
    // Placed last so that the button stays hidden in every year, whatever the rules above decided.
    if (nome == kDeParaRP)
        estado.visivel = false;
    return estado;
}

// The year limits here must match those in EstadoPorExercicio. If they drifted apart, a button
// could carry the new caption and still open the old form.
QString FormDoBotao(const Botao &botao, const QString &exercicio) {
    if (botao.objectName == kFornecedores)
        return exercicio < QLatin1String("2022") ? QStringLiteral("TFSAEFornecedor")
                                                 : QStringLiteral("TFrmOrdenador");
    if (botao.objectName == kRefFolhaEmp)
        return exercicio < QLatin1String("2025") ? QStringLiteral("TFSincRefFolha")
                                                 : QStringLiteral("TfrmAcerto");
    return botao.alvo;
}

// Years before 2021 share one form, 2021 to 2024 have one each, and 2025 onwards share the last.
// So 2020 gives TFrmGeraArquivos, 2023 gives TfrmGeraArquivoTXT_2023 and 2027 gives
// TfrmGeraArquivoTXT_2025.
QString FormGeradorSinc(int ano) {
    if (ano < 2021)
        return QStringLiteral("TFrmGeraArquivos");
    // Tested before the name is built from the year, so a later year does not produce a class name
    // of its own. A new layout needs this limit moved along with its form.
    if (ano >= 2025)
        return QStringLiteral("TfrmGeraArquivoTXT_2025");
    return QStringLiteral("TfrmGeraArquivoTXT_%1").arg(ano);
}

// Changes form at 2024, the same year as FormDigitarContrata, so data entry and file generation
// move to the newer forms together.
QString FormGeradorContrata(int ano) {
    return ano < 2024 ? QStringLiteral("TfrmGeraArquivoJSON_2022")
                      : QStringLiteral("TfrmGeraArquivoJSON_2024");
}

QString FormDigitarContrata(int ano) {
    return ano < 2024 ? QStringLiteral("TfrmSincInformacao") : QStringLiteral("TfrmSincInformacao2024");
}

// 2021 is the last year in which the item shows.
bool RelacionamentoOrgaoVisivel(int ano) {
    return ano < 2022;
}

QString ItemRelacionamentoOrgao() {
    return QStringLiteral("Relacionamento Órgão Orçamentário");
}
QString ItemRelacionamentoUnidade() {
    return QStringLiteral("Relacionamento Unidade Orçamentária");
}
QString ItemDefinirUnidadeTesouro() {
    return QStringLiteral("Definir a Unidade do Tesouro");
}
QString ItemMetaArrecadada() {
    return QStringLiteral("Imprime Acompanhamento Meta Arrecadada (Bimestral)");
}

QString MensagemExportarCSV() {
    return QStringLiteral(
        "A exportação das informações para as planilhas do IEGM deve ser efetuada a partir do "
        "Módulo Principal -> 02. Utilitários - 02.04. Exportar - 02.04.02. Exportar Arquivo");
}

// Turns the result of the entity choice into the current entity. Tag 2 takes over the chosen row
// and tag 3 clears the entity; with another tag both variables keep their values.
void AplicaEntidadeEscolhida(const vesko::forms::FormResult &escolha) {
    if (escolha.tag == 2) {
        NomeEmpresa = vesko::forms::fieldValue(escolha.values, QStringLiteral("NOME")).toString();
        // The code is trimmed, so padding around it does not reach later uses of CodEmpresa. The
        // name is stored as it came.
        CodEmpresa = vesko::forms::fieldValue(escolha.values, QStringLiteral("EMPRESA")).toString().trimmed();
    } else if (escolha.tag == 3) {
        // Both are cleared together, so that no name is left standing beside an empty code.
        NomeEmpresa.clear();
        CodEmpresa.clear();
    }
}

QString MensagemUnidadeSemCodigoSAE() {
    return QStringLiteral("Antes de Definir a Unidade do Tesouro Certifique-se que os Relacionamentos da "
                          "\"Unidade Gestora\"\rEstão Corretos e de Acordo Com os Códigos do SAE!\r\r"
                          "Para isso Utilize o Menu:\r   >Relacionamentos\r"
                          "   >    >Relacionamento Unidade Orçamentária");
}

QString MensagemUnidadeTesouroDefinida() {
    return QStringLiteral("Unidade do Tesouro foi Definida!");
}

QString PerguntaSair() {
    return QStringLiteral("Deseja sair do Módulo TCE/MA?");
}

} // namespace RegrasPrincipal
