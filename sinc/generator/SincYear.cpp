/*
 * Builds the tables that make the yearly generators differ, from the boxes a window shows to the
 * order their writers run in. The tables derive from one another: 2023 and 2025 start from the
 * table from2024 makes and change some fields, and 2021 starts from a copy of 2022. A change to
 * from2024 or sinc2022 therefore reaches the derived years unless they set the field again. Fields
 * not assigned here keep the defaults of SincYear. Each table is a function-local static, built on
 * the first call and then shared by reference for the rest of the program.
 */
#include "sinc/generator/SincYear.h"

#include <iterator>

namespace {

// The list order is the window's order, while the first member is the control number, and the two
// part ways after the ninth entry: caption "10." belongs to box 16 and "11." to box 9. Code that
// holds a box number must go through layoutBox and not index this list.
QList<SincLayoutBox> boxesFrom2023(bool withAgreements) {
    QList<SincLayoutBox> b = {
        {0, QStringLiteral("01. Planejamento"), QStringLiteral("GeraPlanejamento"), true},
        {1, QStringLiteral("02. Programas"), QStringLiteral("GeraProgramas"), true},
        {2, QStringLiteral("03. Ações"), QStringLiteral("GeraAcoes"), true},
        {3, QStringLiteral("04. Receita Prevista"), QStringLiteral("GeraReceitaPrevista"), true},
        {4, QStringLiteral("05. Unidades Orçamentárias"), QStringLiteral("GeraUnidadesOrcamentarias"), true},
        {5, QStringLiteral("06. Dotações"), QStringLiteral("GeraDotacao"), true},
        {6, QStringLiteral("07. Unidades Gestoras"), QStringLiteral("GeraUnidadesGestoras")},
        {7, QStringLiteral("08. Ordernadores de Despesa"), QStringLiteral("GeraOrdenadoresDespesa")},
        {8, QStringLiteral("09. Atualização Orçamentária"), QStringLiteral("GeraAtualizacaoOrcamentaria")},
        {16, QStringLiteral("10. Receita Orçamentária"), QStringLiteral("GeraReceitaOrcamentaria")},
        {9, QStringLiteral("11. Empenho"), QStringLiteral("GeraEmpenho")},
        {12, QStringLiteral("12. Liquidação"), QStringLiteral("GeraLiquidacao")},
        {14, QStringLiteral("13. Pagamento"), QStringLiteral("GeraPagamento")},
        {17, QStringLiteral("14. Receita Extraorçamentária"), QStringLiteral("GeraReceitaExtraorcamentaria")},
        {18, QStringLiteral("15. Despesa Extraorçamentária"), QStringLiteral("GeraDespesaExtraorcamentaria")},
    };
    // With agreements, box 21 takes caption 16 and pushes the following captions up by one, which
    // gives 19 boxes instead of 18. Only the captions move: Repasses stays box 20 and Balancete
    // box 23 in both branches, so run orders can name them by the same numbers.
    if (withAgreements) {
        b.append({21, QStringLiteral("16. Cadastro de Convênios"), QStringLiteral("GeraCadastroConvenios")});
        b.append({20, QStringLiteral("17. Repasses"), QStringLiteral("GeraRepasse")});
        b.append({23, QStringLiteral("18. Balancete"), QStringLiteral("GeraBalancete")});
        b.append({22, QStringLiteral("19. Restos a Pagar"), QStringLiteral("GeraRestosPagar")});
    } else {
        b.append({20, QStringLiteral("16. Repasses"), QStringLiteral("GeraRepasse")});
        b.append({23, QStringLiteral("17. Balancete"), QStringLiteral("GeraBalancete")});
        b.append({22, QStringLiteral("18. Restos a Pagar"), QStringLiteral("GeraRestosPagar")});
    }
    return b;
}

// The base for 2023 to 2025. Whatever is set here must also hold for 2023 and 2025, or be set
// again in their functions.
SincYear from2024(int year) {
    SincYear y;
    y.year = year;
    // Only the last digit is filled in, so 2025 % 10 = 5 gives "2 0 2 5"; the fixed "2 0 2" limits
    // this to the years 2020 to 2029.
    y.title = QStringLiteral("S I N C  -  2 0 2 %1").arg(year % 10);
    y.boxes = boxesFrom2023(false);
    // The run order goes by box number and not by caption: box 16, shown tenth, runs after box 14,
    // and box 22 runs before 23 although the window shows it last. Each number here needs an entry
    // in boxes, so both lists change together.
    y.runOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14, 16, 17, 18, 20, 22, 23};
    y.chDadosCaption = QStringLiteral("Gerar ID Folha Númerico");
    y.hasCnpjEntidade = true;
    y.consolidatedFollowsGroup = true;
    y.keepsDados = true;
    y.prefixMiddle = QStringLiteral("_001_");
    y.splitterSection = QStringLiteral("VESKO");
    y.checkBoxExclusions = {QStringLiteral("chConsolidado"), QStringLiteral("chDados"),
                            QStringLiteral("DESMARCAR"), QStringLiteral("MARCAR")};
    return y;
}

} // namespace

// Searches by control number, since the position in the list may differ from it: in 2024 box 16
// sits at index 9. The answer is nullptr for a number the year does not have, such as 21 in 2024,
// and otherwise points into boxes, so it holds only while that list is unchanged.
const SincLayoutBox *SincYear::layoutBox(int box) const {
    for (const auto &b : boxes)
        if (b.box == box)
            return &b;
    return nullptr;
}

const SincYear &SincYear::sinc2025() {
    // The lambda fills a local copy and the static is const, so no caller sees a half-filled table
    // and the reference stays valid for data modules that keep it.
    static const SincYear y = [] {
        SincYear t = from2024(2025);
        t.checksTokenTce = true;
        return t;
    }();
    return y;
}

const SincYear &SincYear::sinc2024() {
    static const SincYear y = from2024(2024);
    return y;
}

const SincYear &SincYear::sinc2023() {
    static const SincYear y = [] {
        SincYear t = from2024(2023);
        // The boxes and the run order are replaced as a pair: box 21 exists only in the list with
        // agreements, and the order below runs it between 20 and 22.
        t.boxes = boxesFrom2023(true);
        t.runOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14, 16, 17, 18, 20, 21, 22, 23};
        // 2023's chDados belongs to another check-box class: the box commands do not see it.
        t.chDadosCaption = QStringLiteral("Gerar apenas arquivos com dados");
        t.chDadosPlain = false;
        t.chDadosChecked = true;
        t.hasCnpjEntidade = false;
        t.consolidatedFollowsGroup = false;
        t.keepsDados = false;
        t.prefixMiddle = QStringLiteral("_");
        // chDados needs no entry here, because the box commands walk the plain check boxes only.
        t.checkBoxExclusions = {QStringLiteral("chConsolidado"), QStringLiteral("DESMARCAR"),
                                QStringLiteral("MARCAR")};
        return t;
    }();
    return y;
}

const SincYear &SincYear::sinc2022() {
    // Starts from the defaults of SincYear and not from from2024, so what that function switches
    // on, such as keepsDados and hasCnpjEntidade, stays off here and in 2021.
    static const SincYear y = [] {
        SincYear t;
        t.year = 2022;
        t.title = QStringLiteral("S I N C  -  2 0 2 2");
        const char *const caixas[][2] = {
            {"01. Planejamento", "GeraPlanejamento"},
            {"02. Programas", "GeraProgramas"},
            {"03. Ações", "GeraAcoes"},
            {"04. Receita Prevista", "GeraReceitaPrevista"},
            {"05. Unidades Orçamentárias", "GeraUnidadesOrcamentarias"},
            {"06. Dotações", "GeraDotacao"},
            {"07. Unidades Gestoras", "GeraUnidadesGestoras"},
            {"08. Ordernadores de Despesa", "GeraOrdenadoresDespesa"},
            {"09. Atualização Orçamentária", "GeraAtualizacaoOrcamentaria"},
            {"10. Empenho Folha", "GeraEmpenhoFolha"},
            {"11. Empenho Contrato", "GeraEmpenhoContrato"},
            {"12. Empenho Outros", "GeraEmpenhoOutros"},
            {"13. Liquidação Folha", "GeraLiquidacaoFolha"},
            {"14. Liquidação Outros", "GeraLiquidacaoOutros"},
            {"15. Pagamento Folha", "GeraPagamentoFolha"},
            {"16. Pagamento Outros", "GeraPagamentoOutros"},
            {"17. Receita Orçamentária", "GeraReceitaOrcamentaria"},
            {"18. Receita Extraorçamentária", "GeraReceitaExtraorcamentaria"},
            {"19. Despesa Extraorçamentária", "GeraDespesaExtraorcamentaria"},
            {"20. Pagamento Extraorçamentário", "GeraPagamentoExtraorcamentario"},
            {"21. Repasses", "GeraRepasse"},
            {"22. Cadastro de Convênios", "GeraCadastroConvenios"},
            {"23. Restos a Pagar", "GeraRestosPagar"},
            {"24. Balancete", "GeraBalancete"},
        };
        // Box number, list position and run position are all i in this year, so inserting a row
        // renumbers every box after it. The captions hold accented letters and are read as UTF-8;
        // the writer names are plain ASCII.
        for (int i = 0; i < int(std::size(caixas)); ++i) {
            // i <= 5 marks the first six boxes, "01. Planejamento" to "06. Dotações", as
            // first-bimester boxes.
            t.boxes.append({i, QString::fromUtf8(caixas[i][0]), QString::fromLatin1(caixas[i][1]), i <= 5});
            t.runOrder.append(i);
        }
        // chDados is read into the run and used by no 2022 file; it is not of the plain check-box
        // class, so the box commands see the 24 file boxes only.
        t.chDadosPlain = false;
        t.chDadosCaption = QStringLiteral("Gerar apenas arquivos com dados");
        t.chDadosChecked = true;
        t.chDadosVisible = false;
        t.prefixMiddle = QStringLiteral("_");
        t.habilitarSetsVisible = true;
        t.sizeText = SincSizeText::TwoDecimals;
        t.splitterSection = QStringLiteral("VESKO_2014");
        t.checkBoxExclusions = {QStringLiteral("chConsolidado"), QStringLiteral("DESMARCAR"),
                                QStringLiteral("MARCAR")};
        t.consolidatedStartsChecked = false;
        t.groupRequiredWhenConsolidated = true;
        t.checksExtraBudgetUnit = false;
        return t;
    }();
    return y;
}

const SincYear &SincYear::sinc2021() {
    static const SincYear y = [] {
        // Takes over all of 2022, including the hidden chDados, the splitter section and the
        // required group code; only the differences follow.
        SincYear t = sinc2022();
        t.year = 2021;
        t.title = QStringLiteral("S I N C  -  2 0 2 1");
        const char *const caixas[][2] = {
            {"01. Planejamento", "GeraPlanejamento"},
            {"02. Programas", "GeraProgramas"},
            {"03. Ações", "GeraAcoes"},
            {"04. Receita Prevista", "GeraReceitaPrevista"},
            {"05. Dotação", "GeraDotacao"},
            {"06. Atualização Orçamentária", "GeraAtualizacaoOrcamentaria"},
            {"07. Empenho Folha", "GeraEmpenhoFolha"},
            {"08. Empenho Contrato", "GeraEmpenhoContrato"},
            {"09. Empenho Outros", "GeraEmpenhoOutros"},
            {"10. Estorno Empenho", "GeraEstornoEmpenho"},
            {"11. Liquidação Folha", "GeraLiquidacaoFolha"},
            {"12. Liquidação Outros", "GeraLiquidacaoOutros"},
            {"13. Estorno Liquidação Folha", "GeraEstornoLiquidacaoFolha"},
            {"14. Estorno Liquidação Outros", "GeraEstornoLiquidacaoOutros"},
            {"15. Pagamento Folha", "GeraPagamentoFolha"},
            {"16. Pagamento Outros", "GeraPagamentoOutros"},
            {"17. Estorno Pagamento Folha", "GeraEstornoPagamentoFolha"},
            {"18. Estorno Pagamento Outros", "GeraEstornoPagamentoOutros"},
            {"19. Receita Orçamentária Arrecadada", "GeraReceitaOrcamentaria"},
            {"20. Repasse", "GeraRepasse"},
            {"21. Receita Extra Arrecadada", "GeraReceitaExtraArrecadada"},
            {"22. Despesa Extra Orçamentária", "GeraDespesaExtraorcamentaria"},
            {"23. Pagamento Extra", "GeraPagamentoExtra"},
            {"24. Estorno Pagamento Extra", "GeraEstornoPagamentoExtra"},
            {"25. Restos a Pagar", "GeraRestosPagar"},
            {"26. Convênio/Contratos/Repasses", "GeraConvenioContratoRepasse"},
            {"27. Cadastro Convênio", "GeraCadastroConvenios"},
        };
        // Both lists arrive filled with 2022's 24 entries. Without clearing them, the 27 boxes
        // would be appended after those, and layoutBox would find the 2022 entry for numbers 0 to
        // 23.
        t.boxes.clear();
        t.runOrder.clear();
        for (int i = 0; i < int(std::size(caixas)); ++i) {
            // The limit is 4 and not 5 as in 2022: this list has no "Unidades Orçamentárias" row,
            // so "05. Dotação" is the last first-bimester box.
            t.boxes.append({i, QString::fromUtf8(caixas[i][0]), QString::fromLatin1(caixas[i][1]), i <= 4});
            t.runOrder.append(i);
        }
        // Every box runs in every bimester, the revenue estimate too.
        t.bimesterOnlyBox = -1;
        t.byteOrderMark = true;
        t.fileBeforeQuery = true;
        t.checksBudgetUnitCode = true;
        t.postRun = SincPostRun::AtualizaEnvio;
        return t;
    }();
    return y;
}

const SincYear *SincYear::find(int year) {
    // Only the table asked for is built, plus 2022 when 2021 needs it as its base. A new year
    // needs a case here as well as its own function.
    switch (year) {
    case 2021:
        return &sinc2021();
    case 2022:
        return &sinc2022();
    case 2023:
        return &sinc2023();
    case 2024:
        return &sinc2024();
    case 2025:
        return &sinc2025();
    default:
        return nullptr;
    }
}
