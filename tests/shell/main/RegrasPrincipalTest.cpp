/*
 * Checks the main window's decisions as plain functions, with no window created. Two different
 * years steer them: the ini year, a number, picks the generator and typing forms, and the
 * accounting year, a text, decides which navigation buttons show, with what caption and which form
 * they open. Buttons sit in groups; EstadoPorExercicio gives the state of one and FormDoBotao its
 * form, and the two have to change in the same year or a caption would open the wrong form. The
 * remaining tests cover the version checks with their messages and the command line that marks a
 * hand-off from the main module.
 */
#include "shell/main/RegrasPrincipal.h"

#include <QSet>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace RegrasPrincipal;
using vesko::pe::FileVersion;

// One form serves every year up to 2020 in the cases, then each year from 2021 to 2025 has its
// own. 2026 stays on the 2025 form: a year past the last known one falls back to the newest and
// does not fail.
TEST(RegrasPrincipal, GeneratorFormByTheIniYear) {
    const std::pair<int, const char *> casos[] = {
        {2018, "TFrmGeraArquivos"},        {2019, "TFrmGeraArquivos"},
        {2020, "TFrmGeraArquivos"},        {2021, "TfrmGeraArquivoTXT_2021"},
        {2022, "TfrmGeraArquivoTXT_2022"}, {2023, "TfrmGeraArquivoTXT_2023"},
        {2024, "TfrmGeraArquivoTXT_2024"}, {2025, "TfrmGeraArquivoTXT_2025"},
        {2026, "TfrmGeraArquivoTXT_2025"},
    };
    for (const auto &[ano, form] : casos)
        EXPECT_EQ(FormGeradorSinc(ano), QLatin1String(form)) << ano;
}

// The three answers change at different years. Both forms switch at 2024, whereas the relationship
// entry is visible up to 2021 and gone from 2022. Cases on each side of a switch hold the boundary
// in place.
TEST(RegrasPrincipal, SincContrataAndPopupByTheIniYear) {
    struct Caso {
        int ano;
        const char *gerador;
        const char *digitar;
        bool orgao;
    };
    const Caso casos[] = {
        {2020, "TfrmGeraArquivoJSON_2022", "TfrmSincInformacao", true},
        {2021, "TfrmGeraArquivoJSON_2022", "TfrmSincInformacao", true},
        {2022, "TfrmGeraArquivoJSON_2022", "TfrmSincInformacao", false},
        {2023, "TfrmGeraArquivoJSON_2022", "TfrmSincInformacao", false},
        {2024, "TfrmGeraArquivoJSON_2024", "TfrmSincInformacao2024", false},
        {2026, "TfrmGeraArquivoJSON_2024", "TfrmSincInformacao2024", false},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(FormGeradorContrata(c.ano), QLatin1String(c.gerador)) << c.ano;
        EXPECT_EQ(FormDigitarContrata(c.ano), QLatin1String(c.digitar)) << c.ano;
        EXPECT_EQ(RelacionamentoOrgaoVisivel(c.ano), c.orgao) << c.ano;
    }
}

namespace {

// The bar's buttons that show in a year, by object name, with the caption they carry; disabled ones
// marked with a leading "-".
QStringList botoesVisiveis(const QString &exercicio) {
    QStringList out;
    for (const Grupo &g : GruposNavegacao())
        for (const Botao &b : g.botoes) {
            // The state depends on both the button and the year; a hidden button is left out
            // whether or not it is enabled.
            const EstadoBotao e = EstadoPorExercicio(b, exercicio);
            if (e.visivel)
                out << (e.habilitado ? QString() : QStringLiteral("-")) + b.objectName + QStringLiteral("=") +
                           e.caption;
        }
    return out;
}

} // namespace

// Each year is compared with its complete list, so a button that shows when it should not fails
// the test too. Captions are part of the entries because some buttons return in later years under
// another name and purpose.
TEST(RegrasPrincipal, ButtonsByTheAccountingYear) {
    // Buttons present with the same caption in every year tested.
    const QStringList sempre{
        "sbSincGerar=Gerar Arquivos",
        "sbSincRelacionamentos=Relacionamentos",
        "sbEntidade=Entidade",
        "sbRefFolhaLiq=Referência Folha Liq.",
        "sbMensais=Mensais",
        "sbAnuais=Anuais",
        "sbDemonstrativos09=Demonstrativos",
        "sbMetaArrecadada=Anexo Aux.Meta Arrecadada",
        "sbDemonstrativos46=Demonstrativos",
        "sbDemonstrativos52=Demonstrativos",
        "sbOrigemExtra=Origem extra",
        "sbContaCredor=Conta Credor",
        "sbExportarCSV=Exportar em CSV",
        "sbContrataGerar=Gerar Arquivos",
        "sbContrataDigitar=Digitar Informações",
    };
    // Buttons of 2019 and 2020 only, as far as these captions go. Two of them, sbFornecedoresSAE
    // and sbRefFolhaEmp, come back later with new captions.
    const QStringList sae{
        "sbFornecedoresSAE=Fornecedores SAE",
        "sbBancoSAE=Banco SAE",
        "sbBancoCredorSAE=Banco Credor SAE",
        "sbPrecatorioSAE=Precatório SAE",
        "sbConvenioSAE=Convênio SAE",
        "sbParcelaConvenioDespesa=Parcela Convênio Despesa",
        "sbParcelaConvenioReceita=Parcela Convênio Receita",
        "sbRefFolhaEmp=Referência Folha Emp.",
        "sbCorrelacaoSalarioFamilia=Correlação Salário Família",
        "sbCorrelacaoTransferencias=Correlação Transferências",
        "sbArrecadacaoISS=Arrecadação ISS IRRF",
        "sbConsignacaoExercAnt=Consignação Exerc Ant",
    };
    // The list arrives by value, so sorting leaves the caller's copy alone. Both sides are sorted
    // because the expected lists are not written in bar order.
    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };

    // 2019: everything but the remainders correlation, which never shows.
    EXPECT_EQ(sorted(botoesVisiveis("2019")), sorted(sempre + sae +
                                                     QStringList{"sbCorrelacaoDespesa=Correlação Despesa",
                                                                 "sbCorrelacaoReceita=Correlação Receita"}));
    // 2020: both nature correlations show but are disabled.
    EXPECT_EQ(sorted(botoesVisiveis("2020")), sorted(sempre + sae +
                                                     QStringList{"-sbCorrelacaoDespesa=Correlação Despesa",
                                                                 "-sbCorrelacaoReceita=Correlação Receita"}));
    // 2021: the SAE registrations go; the expense correlation stays.
    EXPECT_EQ(sorted(botoesVisiveis("2021")),
              sorted(sempre + QStringList{"sbCorrelacaoDespesa=Correlação Despesa"}));
    // 2022: the suppliers' button comes back as the expense authorisers.
    const QStringList desde2022 = sempre + QStringList{"sbCorrelacaoDespesa=Correlação Despesa",
                                                       "sbFornecedoresSAE=Ordenadores de Despesa"};
    EXPECT_EQ(sorted(botoesVisiveis("2022")), sorted(desde2022));
    // 2024 must equal 2022: nothing on the bar changes between them.
    EXPECT_EQ(sorted(botoesVisiveis("2024")), sorted(desde2022));
    // 2025: the payroll reference comes back as the adjustment of the sending month.
    EXPECT_EQ(sorted(botoesVisiveis("2025")),
              sorted(desde2022 + QStringList{"sbRefFolhaEmp=Acertar Ref. de Envio"}));
    // Years after the last change keep the 2025 bar.
    EXPECT_EQ(sorted(botoesVisiveis("2026")), sorted(botoesVisiveis("2025")));
}

TEST(RegrasPrincipal, RegistrationVariantsByTheAccountingYear) {
    // BotaoPorNome returns a null pointer for an unknown name, so renaming either button breaks
    // these lines before any check runs.
    const Botao &fornecedores = *BotaoPorNome("sbFornecedoresSAE");
    const Botao &folha = *BotaoPorNome("sbRefFolhaEmp");
    // These years bracket the caption changes tested above: the suppliers' button opens
    // TFrmOrdenador from 2022, and the payroll reference opens TfrmAcerto from 2025. Forms are
    // answered for 2021 as well, although both buttons are hidden that year.
    const std::tuple<const char *, const char *, const char *> casos[] = {
        {"2020", "TFSAEFornecedor", "TFSincRefFolha"}, {"2021", "TFSAEFornecedor", "TFSincRefFolha"},
        {"2022", "TFrmOrdenador", "TFSincRefFolha"},   {"2024", "TFrmOrdenador", "TFSincRefFolha"},
        {"2025", "TFrmOrdenador", "TfrmAcerto"},       {"2026", "TFrmOrdenador", "TfrmAcerto"},
    };
    for (const auto &[ano, f, r] : casos) {
        EXPECT_EQ(FormDoBotao(fornecedores, ano), QLatin1String(f)) << ano;
        EXPECT_EQ(FormDoBotao(folha, ano), QLatin1String(r)) << ano;
    }
    const Botao &despesa = *BotaoPorNome("sbCorrelacaoDespesa");
    // The expense and receipt correlations are told apart by the TipoDePara field handed to the
    // form, not by the button's caption.
    EXPECT_EQ(FormDoBotao(despesa, "2025"), QStringLiteral("TFrmNaturezaDePara"));
    EXPECT_EQ(despesa.campos.value("TipoDePara").toString(), QStringLiteral("pDespesa"));
    EXPECT_EQ(BotaoPorNome("sbCorrelacaoReceita")->campos.value("TipoDePara").toString(),
              QStringLiteral("pReceita"));
    EXPECT_EQ(BotaoPorNome("btnImportarXLS")->alvo, QStringLiteral("TfrmImportaXLS"));
    // An unknown name gives a null pointer, not an empty button.
    EXPECT_EQ(BotaoPorNome("nada"), nullptr);
}

TEST(RegrasPrincipal, NavigationBarOrder) {
    QStringList grupos;
    for (const Grupo &g : GruposNavegacao())
        grupos << g.caption;
    // Here the order counts, unlike in the button lists: groups appear on the bar as the table
    // lists them.
    EXPECT_EQ(grupos, QStringList({"SINC", "Cadastros", "IN 09/2005", "IN 46/2017", "IN 52/2017", "Outros",
                                   "SINC-Contrata"}));
    QSet<QString> nomes;
    // A set drops repeats and the counter does not, so the two totals agree only while every name
    // is unique. BotaoPorNome depends on that, since a repeated name would leave one of the two
    // buttons out of reach.
    int botoes = 0;
    for (const Grupo &g : GruposNavegacao())
        for (const Botao &b : g.botoes) {
            nomes.insert(b.objectName);
            ++botoes;
            // A button that opens a modal form must name one for 2025, or a click would have
            // nothing to open.
            if (b.acao == Acao::Modal)
                EXPECT_FALSE(FormDoBotao(b, "2025").isEmpty()) << b.objectName.toStdString();
        }
    EXPECT_EQ(nomes.size(), botoes); // object names are unique
    // These numbers are the page tags the annexes window takes: 1 monthly, 2 annual, 3 IN 46, 4 IN
    // 52 and 5 demonstratives. Renumbering one side alone would open the wrong tab.
    EXPECT_EQ(BotaoPorNome("sbMensais")->pagina, 1);
    EXPECT_EQ(BotaoPorNome("sbAnuais")->pagina, 2);
    EXPECT_EQ(BotaoPorNome("sbDemonstrativos46")->pagina, 3);
    EXPECT_EQ(BotaoPorNome("sbDemonstrativos52")->pagina, 4);
    EXPECT_EQ(BotaoPorNome("sbDemonstrativos09")->pagina, 5);
}

TEST(RegrasPrincipal, AuxiliaryToolVersionMessages) {
    const QString falta = QStringLiteral(
        "Arquivo \"DORNA8\" (QUVA - Auxiliares(ProNel)) não foi encontrado.\r\rAtualize seu sistema.");
    // Builds the message for an outdated tool; digitos is the version found, its four parts run
    // together.
    auto antiga = [](const char *digitos) {
        return QStringLiteral("Atualize e Execute o arquivo \"DORNA8\" (QUVA - Auxiliares(ProNel))\r\r"
                              "Versão Atual: \"") +
               QLatin1String(digitos) + QStringLiteral("\"");
    };
    struct Caso {
        const char *what;
        Auxiliar auxiliar;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"older", {true, FileVersion{8, 0, 0, 386}}, {antiga("800386")}},
        {"equal", {true, FileVersion{8, 0, 0, 387}}, {}},
        {"newer build", {true, FileVersion{8, 0, 0, 1000}}, {}},
        {"newer minor, fewer digits", {true, FileVersion{8, 1, 0, 0}}, {}},
        {"newer release, fewer digits", {true, FileVersion{8, 0, 3, 87}}, {}},
        {"older major, more digits", {true, FileVersion{7, 99, 99, 9999}}, {antiga("799999999")}},
        {"no version resource", {true, std::nullopt}, {antiga("0")}},
        {"missing tool", {false, std::nullopt}, {falta, antiga("0")}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MensagensAuxiliar(c.auxiliar), c.esperado) << c.what;
}

// Both limits are inclusive: 14222 passes and 14221 does not, likewise 1813 and 1812. An unknown
// version is refused in both checks.
TEST(RegrasPrincipal, StructureAndEventsVersions) {
    EXPECT_FALSE(ScriptAceito(14221));
    EXPECT_TRUE(ScriptAceito(14222));
    EXPECT_TRUE(ScriptAceito(15400));
    EXPECT_FALSE(ScriptAceito(std::nullopt));
    EXPECT_EQ(
        MensagemScript(14221),
        QStringLiteral("A Tabela de Definições (PRONEL) está desatualizada!!!\r\rVersão ProNel : 14221\r"
                       "Versão Aceita..: 14222 (ou superior)\r\rEntre no Módulo Principal > Menu "
                       "Atualização e efetue a atualização do mesmo!!!"));

    // The events check is called for in 2019 but not in 2018; VersaoEventosAceita judges the
    // version on its own, without looking at the year.
    EXPECT_FALSE(VerificaVersaoEventos(2018));
    EXPECT_TRUE(VerificaVersaoEventos(2019));
    EXPECT_FALSE(VersaoEventosAceita(1812));
    EXPECT_TRUE(VersaoEventosAceita(1813));
    EXPECT_FALSE(VersaoEventosAceita(std::nullopt));
    EXPECT_EQ(
        MensagemVersaoEventos(),
        QStringLiteral("Para utilizar o módulo do VID-UZ para o exercício de 2019, é necessário atualizar os "
                       "\"Eventos Contábeis\" no mínimo para a versão 8.21.0.1813"));
}

TEST(RegrasPrincipal, FileVersionTextAndCaption) {
    EXPECT_EQ(TextoVersaoArquivo(FileVersion{8, 0, 0, 387}), QStringLiteral("800387"));
    EXPECT_EQ(TextoVersaoArquivo(FileVersion{8, 0, 3, 87}), QStringLiteral("80387"));
    EXPECT_EQ(TextoVersaoArquivo(std::nullopt), QStringLiteral("0"));
    EXPECT_EQ(TituloComVersao(QStringLiteral("1.2.3.4"), QDateTime(QDate(2025, 1, 31), QTime(14, 5, 9))),
              QStringLiteral("QUVA - MODULO TCE/MA (Versão 1.2.3.4) - Atualizado dia 31/01/2025 14:05:09"));
}

// The marker has to be the first argument after the program name and match in case; what follows
// it is optional. An empty marker matches nothing, not even an empty argument, so a missing
// setting cannot pass for a hand-off.
TEST(RegrasPrincipal, HandOffNeedsTheMarkerFirst) {
    const QString m = QStringLiteral("/QUVA");
    EXPECT_TRUE(IniciadoPeloModuloPrincipal({"vesko", "/QUVA", "login", "Nome"}, m));
    EXPECT_TRUE(IniciadoPeloModuloPrincipal({"vesko", "/QUVA"}, m));
    EXPECT_FALSE(IniciadoPeloModuloPrincipal({"vesko"}, m));
    EXPECT_FALSE(IniciadoPeloModuloPrincipal({"vesko", "/quva"}, m));
    EXPECT_FALSE(IniciadoPeloModuloPrincipal({"vesko", "login", "/QUVA"}, m));
    EXPECT_FALSE(IniciadoPeloModuloPrincipal({"vesko", ""}, QString()));
    EXPECT_EQ(MarcadorModuloPrincipal(), QStringLiteral("/QUVA"));
}
