// The court's budget-law annexes 6 to 9, opened from the hub's IN 52 list on a small year of
// commitments whose sums are worked out by hand below.
#include "reports_in46_in52/IN46TestSupport.h"

#include "core/modules/Startup.h"
#include "reports_in46_in52/annexes/RegistraAnexosLei.h"
#include "reports_in46_in52/annexes/TdmAnexoMA.h"

using namespace vesko;

namespace {

// Two entities; budget unit 02.01 has two rows in TABUNIDADE (its sub-units 01 and 02), 02.02 one.
// Commitments (all of 2025):
//   1 ficha 1 (02.01, função 04) 3.1.90.11 31901101  1000.00
//   6 ficha 1                    3.1.90.11 31901101   300.00   -> with 1: 1300.00
//   2 ficha 1                    3.3.90.39 33903901   500.00
//   3 ficha 2 (02.02, função 10, entity 2) 3.3.90.39 33903901 250.00
//   4 ficha 3 (02.01, função 10) 4.4.90.52 44905201  2000.00
//   5 ficha 4 without category                       9999.00   -> never counted
// Função 04: 1800.00; função 10: 2250.00; total 4050.00.
// Annex 8: unit 02.01 3800.00 (1300 + 500 + 2000), 02.02 250.00. Annex 9: 02.01 função 04 1800.00,
// função 10 2000.00; 02.02 função 10 250.00.
const char *const kAno = R"(
INSERT INTO TABFUNCAO (PK_TABFUNCAO, FUNCAO, NOME) VALUES (1, '04', 'ADMINISTRAÇÃO');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, FUNCAO, NOME) VALUES (2, '10', 'SAÚDE');
INSERT INTO TABCATEGORIA (PK_TABCATEGORIA, CATEGORIA, NOME) VALUES (1, '3', 'DESPESAS CORRENTES');
INSERT INTO TABCATEGORIA (PK_TABCATEGORIA, CATEGORIA, NOME) VALUES (2, '4', 'DESPESAS DE CAPITAL');
INSERT INTO TABGRUPO (PK_TABGRUPO, GRUPO, NOME) VALUES (1, '1', 'PESSOAL E ENCARGOS');
INSERT INTO TABGRUPO (PK_TABGRUPO, GRUPO, NOME) VALUES (2, '3', 'OUTRAS DESPESAS CORRENTES');
INSERT INTO TABGRUPO (PK_TABGRUPO, GRUPO, NOME) VALUES (3, '4', 'INVESTIMENTOS');
INSERT INTO TABMODALIDADE (PK_TABMODALIDADE, MODALIDADE, NOME) VALUES (1, '90', 'APLICAÇÕES DIRETAS');
INSERT INTO TABELEMENTO (PK_TABELEMENTO, ELEMENTO, NOME) VALUES (1, '11', 'VENCIMENTOS');
INSERT INTO TABELEMENTO (PK_TABELEMENTO, ELEMENTO, NOME) VALUES (2, '39', 'SERVIÇOS DE TERCEIROS PJ');
INSERT INTO TABELEMENTO (PK_TABELEMENTO, ELEMENTO, NOME) VALUES (3, '52', 'EQUIPAMENTOS');
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, DESCRICAO, NOME) VALUES (1, '31901101', 'V', 'VENCIMENTOS E VANTAGENS');
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, DESCRICAO, NOME) VALUES (2, '33903901', 'S', 'SERVIÇOS PJ');
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, DESCRICAO, NOME) VALUES (3, '44905201', 'E', 'EQUIPAMENTOS E MATERIAL');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, NOME) VALUES (1, '02', '01', '02', 'SECRETARIA ADJUNTA');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, NOME) VALUES (2, '02', '01', '01', 'GABINETE DO PREFEITO');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, NOME) VALUES (3, '02', '02', '01', 'FUNDO DE SAÚDE');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, FUNCAO, CATEGORIA) VALUES (1, 1, 1, '02', '01', '04', '3');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, FUNCAO, CATEGORIA) VALUES (2, 2, 2, '02', '02', '10', '3');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, FUNCAO, CATEGORIA) VALUES (3, 3, 1, '02', '01', '10', '4');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, FUNCAO, CATEGORIA) VALUES (4, 4, 1, '02', '01', '04', NULL);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC) VALUES (1, 1, 1, 1, '2025-01-10', 1000, '3', '1', '90', '11', '31901101');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC) VALUES (2, 2, 1, 2, '2025-02-10', 500, '3', '3', '90', '39', '33903901');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC) VALUES (3, 3, 2, 3, '2025-03-10', 250, '3', '3', '90', '39', '33903901');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC) VALUES (4, 4, 3, 4, '2025-04-10', 2000, '4', '4', '90', '52', '44905201');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC) VALUES (5, 5, 4, 5, '2025-05-10', 9999, '3', '1', '90', '11', '31901101');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC) VALUES (6, 6, 1, 6, '2025-06-10', 300, '3', '1', '90', '11', '31901101');
)";

class AnexosLei : public in46test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kAno)); }
    // The texts of a component in the last preview.
    QStringList textos(const char *componente) const { return preview.textos(QString::fromLatin1(componente)); }
};

} // namespace

// Annex 6: every group header shows, ahead of its rows, the sum its footer (or its rows) reach; the
// names come from the name tables by code; the commitment without a category is left out.
TEST_F(AnexosLei, Annex6GroupHeadersShowTheSumsOfTheirRowsAhead) {
    abre(item52(QStringLiteral("Anexo 6 - TCE MA")));
    ASSERT_EQ(preview.documentos.size(), 1u);
    EXPECT_EQ(textos("ppDBCalcRodFUNCAO"), (QStringList{"1.800,00", "2.250,00"}));
    EXPECT_EQ(textos("ppDBCalcCabCATEGORIA"), (QStringList{"1.800,00", "250,00", "2.000,00"}));
    EXPECT_EQ(textos("ppDBCalcCabGRUPO"), (QStringList{"1.300,00", "500,00", "250,00", "2.000,00"}));
    EXPECT_EQ(textos("ppDBCalcCabMODALIDADE"), (QStringList{"1.300,00", "500,00", "250,00", "2.000,00"}));
    EXPECT_EQ(textos("ppDBCalcCabELEMENTO"), (QStringList{"1.300,00", "500,00", "250,00", "2.000,00"}));
    EXPECT_EQ(textos("dbCodELEMENTO"), (QStringList{"3.1.90.11", "3.3.90.39", "3.3.90.39", "4.4.90.52"}));
    EXPECT_EQ(textos("dbNomeGRUPO").first(), QStringLiteral("PESSOAL E ENCARGOS"));
    EXPECT_EQ(textos("dbNomeELEMENTO").last(), QStringLiteral("EQUIPAMENTOS"));
    EXPECT_EQ(textos("dbNCATEC"),
              (QStringList{"VENCIMENTOS E VANTAGENS", "SERVIÇOS PJ", "SERVIÇOS PJ", "EQUIPAMENTOS E MATERIAL"}));
    EXPECT_EQ(textos("ppDBCalcTotal"), QStringList{"4.050,00"});
    EXPECT_EQ(textos("lbTitulo"), QStringList{"TCE MA - ANEXO 06 - DESPESA POR FUNÇÕES E CATEGORIAS ECONÔMICAS"});
    EXPECT_EQ(textos("ppSystemVariable1"), QStringList{"pag 01"});
}

// Annexes 7 to 9 group by category, by unit and by function; a unit with two rows of TABUNIDADE is
// counted once, under the name of its lowest sub-unit.
TEST_F(AnexosLei, Annexes7To9CountAUnitWithSeveralRowsOnce) {
    struct Caso {
        const char *item;
        const char *rodape;
        QStringList somas;
        const char *cabecalho;
        QStringList linhas;
    };
    const QList<Caso> casos{
        {"Anexo 7 - TCE MA", "ppDBCalcRodCATEC", {"1.300,00", "750,00", "2.000,00"}, "ppDBCalcCabFUNCAO",
         {"1.300,00", "500,00", "250,00", "2.000,00"}},
        {"Anexo 8 - TCE MA", "ppDBCalcRodCODIGO", {"3.800,00", "250,00"}, "ppDBCalcCabCATEC",
         {"1.300,00", "500,00", "2.000,00", "250,00"}},
        {"Anexo 9 - TCE MA", "ppDBCalcRodCODIGO", {"3.800,00", "250,00"}, "ppDBCalcCabFUNCAO",
         {"1.800,00", "2.000,00", "250,00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.item);
        abre(item52(QString::fromLatin1(c.item)));
        EXPECT_EQ(textos(c.rodape), c.somas);
        EXPECT_EQ(textos(c.cabecalho), c.linhas);
        EXPECT_EQ(textos("ppDBCalcTotal"), QStringList{"4.050,00"});
    }
    EXPECT_EQ(textos("dbNomeCODIGO"), (QStringList{"GABINETE DO PREFEITO", "FUNDO DE SAÚDE"}));
    EXPECT_EQ(textos("dbNomeFUNCAO"), (QStringList{"ADMINISTRAÇÃO", "SAÚDE", "SAÚDE"}));
}

// The entity chosen in the hub does not narrow the court's annexes: every entity of the database.
TEST_F(AnexosLei, AnyEntityChosenStillCoversTheWholeDatabase) {
    for (const char *entidade : {"", "1", "2"}) {
        SCOPED_TRACE(entidade);
        CodEmpresa = QString::fromLatin1(entidade);
        abre(item52(QStringLiteral("Anexo 6 - TCE MA")));
        EXPECT_EQ(textos("ppDBCalcTotal"), QStringList{"4.050,00"});
    }
}

// Carregar shows only the signature regions asked for and puts the journal's end in DtFinal; the
// hub asks for none.
TEST_F(AnexosLei, CarregarShowsTheSignatureRegionsAskedFor) {
    TdmAnexo08_MA dm;
    dm.Carregar(QStringLiteral("0"), QStringLiteral("01.01.2025"), QStringLiteral("31.12.2025"), {}, {},
                QStringLiteral("31.12.2025"), false, true, false, true);
    EXPECT_TRUE(dm.relatorio.component(QStringLiteral("ppRegionESQ")).visible);
    EXPECT_FALSE(dm.relatorio.component(QStringLiteral("ppRegionCEN")).visible);
    EXPECT_TRUE(dm.relatorio.component(QStringLiteral("ppRegionDIR")).visible);
    EXPECT_EQ(dm.relatorio.component(QStringLiteral("DtFinal")).text, QStringLiteral("31.12.2025"));
    EXPECT_EQ(dm.Query2.rowCount(), 4);

    abre(item52(QStringLiteral("Anexo 8 - TCE MA")));
    EXPECT_TRUE(textos("NOME_ESQUERDA").isEmpty() && textos("CARGO_DIREITA").isEmpty());
}

// Start-up creates the five modules of the family in its order, before any database is there.
TEST(AnexosLeiInicio, StartUpCreatesTheFiveModulesWithoutADatabase) {
    startup::unregisterAllModules();
    RegistraAnexosLei();
    QStringList criados = startup::createModules([](std::exception_ptr) { ADD_FAILURE() << "module failed"; });
    EXPECT_EQ(criados, (QStringList{"TdmAnexo02B_MA", "TdmAnexo07_MA", "TdmAnexo08_MA", "TdmAnexo09_MA",
                                    "TdmAnexo06_MA"}));
    EXPECT_NE(dmAnexo06_MA, nullptr);
    EXPECT_NE(dmAnexo02B_MA, nullptr);
    EXPECT_EQ(dmAnexo02B_MA->relatorio.layout.find(QStringLiteral("lbTitulo"))->text,
              dmAnexo06_MA->relatorio.layout.find(QStringLiteral("lbTitulo"))->text);
    LiberaAnexosLei();
    EXPECT_EQ(dmAnexo06_MA, nullptr);
    startup::unregisterAllModules();
    forms::unregisterAllForms();
}
