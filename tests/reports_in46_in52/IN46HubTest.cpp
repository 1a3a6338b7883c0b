// Every IN 46/2017 demonstrative and every budget-law annex opens from the hub's own tables through
// the registrations main() runs, and prints on a year without movements (one revenue nature and one
// function, so that the evolution tables have a row to print).
#include "reports_in46_in52/IN46TestSupport.h"

using namespace vesko;

namespace {

// Seeds just the registers and no movement, so the amounts printed come from an empty year while
// the evolution statements still have a row.
class HubIN46 : public in46test::Instalacao {
protected:
    void SetUp() override {
        inicia(QStringLiteral(
            "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (1, '11120000', 'IPTU', 'A', 'S');"
            "INSERT INTO TABFUNCAO (PK_TABFUNCAO, FUNCAO, NOME) VALUES (1, '04', 'ADMINISTRAÇÃO');"));
    }
};

} // namespace

// Walks the hub's own list and opens the items whose number has a title in the map, comparing both
// headings with what the preview received.
TEST_F(HubIN46, EveryIN46MemberOpensAndPrintsItsHeading) {
    // The statement's title as the heading's Tit1 shows it, by the hub's number.
    const QMap<QString, QString> titulos{
        {"1", "DEMONSTRATIVO Nº 1: EVOLUÇÃO E PROJEÇÃO DAS RECEITAS PÚBLICAS"},
        {"2", "DEMONSTRATIVO Nº 2: TRANSFERÊNCIAS VOLUNTÁRIAS CELEBRADAS"},
        {"3", "DEMONSTRATIVO Nº 3: CRÉDITOS ADICIONAIS DO EXERCÍCIO"},
        {"6", "DEMONSTRATIVO Nº 6: EXECUÇÃO ORÇAMENTÁRIA POR FUNÇÃO"},
        {"7", "DEMONSTRATIVO Nº 7: EVOLUÇÃO ORÇAMENTÁRIA DO EXERCÍCIO POR FUNÇÃO"},
        {"8", "DEMONSTRATIVO Nº 8: DÍVIDA FUNDADA INTERNA"},
        {"9", "DEMONSTRATIVO Nº 9: EMPRÉSTIMO CONT. POR ANTECIPAÇÃO DA REC. ORÇAMENTÁRIA"},
        {"12", "DEMONSTRATIVO Nº 12: ESTABELECIMENTOS DA SAÚDE"},
        {"13", "DEMONSTRATIVO Nº 13: COMPROMETIMENTO DA REC. COR. LÍQ. COM A DESPESA TOTAL COM PESSOAL"},
        {"26", "DEMONSTRATIVO Nº 26: EMPENHOS POR UNIDADE ORÇAMENTÁRIA"},
    };
    for (const RegrasAnexos::Item &item : RegrasAnexos::ItensIN46()) {
        const QString numero = item.coluna1.trimmed();
        // Items of the list without an entry in the map are passed over, so a new demonstrative is
        // checked only once its title is added here.
        if (!titulos.contains(numero))
            continue;
        SCOPED_TRACE(item.alvo.toStdString());
        // The preview keeps the documents of earlier rounds, so the check below is on growth by
        // exactly one.
        const size_t antes = preview.documentos.size();
        const bool evolucao = numero == QLatin1String("1") || numero == QLatin1String("7");
        // Targets that start with TDm open without a dialog. Passing them a callback would fail in
        // abre, which expects a given callback to have run.
        if (item.alvo.startsWith(QLatin1String("TDm")))
            abre(item);
        else
            abre(item, [&](QDialog &d) {
                // The two evolution statements refuse to print before their data is loaded, so
                // loading comes first.
                if (evolucao)
                    filho<QPushButton>(d, "BtnCarregar")->click();
                imprime(d);
            });
        // An assertion that stops the test, because the heading checks after it would otherwise
        // read another item's document.
        ASSERT_EQ(preview.documentos.size(), antes + 1);
        EXPECT_EQ(preview.textos(QStringLiteral("Tit1")), QStringList{titulos.value(numero)});
        EXPECT_EQ(preview.textos(QStringLiteral("Tit2")), QStringList{QStringLiteral("Demonstrativo Nº ") + numero});
    }
}

// These annexes print as they open, so no callback is given. With no movements the total must
// still appear, as 0,00.
TEST_F(HubIN46, TheAnnexesOfTheIN52ListPrintAnEmptyYearWithAZeroTotal) {
    int vistos = 0;
    for (const RegrasAnexos::Item &item : RegrasAnexos::ItensIN52()) {
        // The comparison is case-sensitive: TdmAnexo has a small d, unlike the TDm prefix tested
        // for the other list.
        if (!item.alvo.startsWith(QLatin1String("TdmAnexo")))
            continue;
        SCOPED_TRACE(item.alvo.toStdString());
        ++vistos;
        abre(item);
        EXPECT_EQ(preview.textos(QStringLiteral("ppDBCalcTotal")), QStringList{"0,00"});
        EXPECT_EQ(preview.textos(QStringLiteral("lbTotal")), QStringList{"T O T A L"});
        EXPECT_EQ(preview.textos(QStringLiteral("dbCLNT1")), QStringList{"PREFEITURA"});
    }
    // Without this count, a renamed target would be skipped by the filter and the loop could pass
    // having checked nothing.
    EXPECT_EQ(vistos, 4);
    EXPECT_EQ(preview.documentos.size(), 4u);
}
