// The IN 46/2017 demonstratives that are queries (nº 2, 3, 6) and the funded debt (nº 8), opened from
// the hub's IN 46 list on small years whose figures are worked out by hand below.
#include "reports_in46_in52/IN46TestSupport.h"

#include "platform/report/DisplayFormat.h"
#include "reports_in46_in52/in46/TDmConsultasIN46.h"

#include <QPlainTextEdit>

using namespace vesko;

namespace {

// Budget lines: ficha 1 (entity 1, função 04, 10000.00), 2 (entity 1, função 10, 5000.00), 5 (entity 2,
// função 10, created without appropriation as a special credit), 6 (entity 2, função 04, 3000.00).
// Credits: 001/2025 ficha 1 excess revenue 1000.00; 002/2025 ficha 2 surplus 500.00; 003/2025 ficha 1
// a reduction of -200.00 (no credit: left out of nº 3, but it lowers the appropriation of nº 6);
// 004/2025 ficha 5 800.00, special.
// nº 3 whole database: 18000 -> 19000 -> 19500 -> 20300; entity 1: 15000 -> 16000 -> 16500.
// nº 6 (commitments 700.00 on ficha 1 and 300.00 on ficha 2, liquidation 400.00 on ficha 1):
//   função 04: 13000.00, 13800.00, 700.00, 400.00; função 10: 5000.00, 6300.00, 300.00, 0.00;
//   total 18000.00, 20100.00, 1000.00, 400.00. Entity 1: 04 10000/10800/700/400, 10 5000/5500/300/0.
// nº 2: agreements of type 2 in 2025: 10 (in execution) and 11 (a commitment of it has its accounts
// rendered); 12 is of type 1, 13 of 2024, 14's favoured creditor does not exist.
const char *const kExecucao = R"(
INSERT INTO TABFUNCAO (PK_TABFUNCAO, FUNCAO, NOME) VALUES (1, '04', 'ADMINISTRAÇÃO');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, FUNCAO, NOME) VALUES (2, '10', 'SAÚDE');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, FUNCAO, DOTAC, CREDITO) VALUES (1, 1, 1, '04', 10000, NULL);
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, FUNCAO, DOTAC, CREDITO) VALUES (2, 2, 1, '10', 5000, NULL);
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, FUNCAO, DOTAC, CREDITO) VALUES (5, 5, 2, '10', 0, 'ES');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, FUNCAO, DOTAC, CREDITO) VALUES (6, 6, 2, '04', 3000, NULL);
INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (1, 1, '2025-02-01', '001/2025', 2, 1000);
INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (2, 2, '2025-03-01', '002/2025', 3, 500);
INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (3, 1, '2025-03-05', '003/2025', 1, -200);
INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (4, 5, '2025-04-01', '004/2025', 4, 800);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (1, 1, 1, 1, '2025-02-10', 700);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (2, 2, 2, 2, '2025-03-10', 300);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CONVENIO) VALUES (20, 20, 1, 20, '2024-12-01', 0, 11);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, FICHA, DATAE, VADEM) VALUES (1, 1, 1, '2025-04-10', 400);
INSERT INTO DESPESPRESTACAO (PK_DESPESPRESTACAO, PKEMP, DATA) VALUES (1, 20, '2025-11-30');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (100, 100, 'MUNICÍPIO', '12.345.678/0001-90');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (200, 200, 'ESTADO', '98.765.432/0001-10');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, CODIF, CODIF_CONC, VALOR, NOME, DATA, DTVENC) VALUES (1, 10, 1, '2', 100, 200, 50000, 'CONSTRUÇÃO DE ESCOLA', '2025-03-01', '2026-03-01');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, CODIF, CODIF_CONC, VALOR, NOME, DATA, DTVENC) VALUES (2, 11, 2, '2', 100, 200, 12000, 'REFORMA DO POSTO', '2025-05-01', '2025-12-31');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, CODIF, CODIF_CONC, VALOR, NOME, DATA, DTVENC) VALUES (3, 12, 1, '1', 100, 200, 1, 'TIPO UM', '2025-03-01', '2026-03-01');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, CODIF, CODIF_CONC, VALOR, NOME, DATA, DTVENC) VALUES (4, 13, 1, '2', 100, 200, 1, 'DO ANO ANTERIOR', '2024-12-31', '2025-03-01');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, CODIF, CODIF_CONC, VALOR, NOME, DATA, DTVENC) VALUES (5, 14, 1, '2', 999, 200, 1, 'SEM CONVENENTE', '2025-03-01', '2026-03-01');
)";

// Funded debt. Accounts: 222110101 (group 5, permanent), 221110201 (group 1), 228910404 (only
// through group 15), 222110199 of the financial surplus (never selected).
// Creditor 111… only has the opening entry of 1 January: 5000.00, no movement, closing 5000.00.
// Creditor 222… has no DESFOR row: opening 1000.00, registered 300.00, written off 100.00, closing
// 1200.00. Creditor 333… is registered under two names: one line, "BETA CREDORA", opening 2000.00,
// written off 500.00, closing 1500.00 (never doubled). Creditor 444… only moves the financial account.
const char *const kDivida = R"(
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (1, '222110101', 'P', 3);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (2, '221110201', 'P', 3);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (3, '228910404', 'P', 3);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (4, '222110199', 'F', 3);
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, AUDESP_TIPO, AUDESP_NUMERO) VALUES (1, 1, 'BANCO ALFA', '01', '11111111000111');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, AUDESP_TIPO, AUDESP_NUMERO) VALUES (2, 2, 'ZETA CREDORA', '01', '33333333000133');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, AUDESP_TIPO, AUDESP_NUMERO) VALUES (3, 3, 'BETA CREDORA', '01', '33333333000133');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, AUDESP_TIPO, AUDESP_NUMERO) VALUES (4, 4, 'FINANCEIRA', '01', '44444444000144');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (1, '222110101', 1, '2025-01-01', 1, 0, 5000, '01', '11111111000111');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (2, '228910404', 2, '2025-01-01', 1, 0, 1000, '01', '22222222000122');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (3, '228910404', 2, '2025-03-01', 10, 0, 300, '01', '22222222000122');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (4, '228910404', 2, '2025-06-01', 12, 100, 0, '01', '22222222000122');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (5, '221110201', 1, '2025-01-01', 2, 0, 2000, '01', '33333333000133');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (6, '221110201', 1, '2025-08-01', 20, 500, 0, '01', '33333333000133');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (7, '222110199', 1, '2025-01-01', 1, 0, 700, '01', '44444444000144');
)";

class ConsultasIN46 : public in46test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kExecucao) + QString::fromUtf8(kDivida)); }
    QStringList textos(const char *componente) const { return preview.textos(QString::fromLatin1(componente)); }
    // Opens the member and presses "&Imprimir".
    void imprimeItem(const QString &numero) {
        abre(item46(numero), [](QDialog &d) { imprime(d); });
    }
};

} // namespace

TEST_F(ConsultasIN46, N2ListsTheVoluntaryTransfersWithSituationAndBareCnpjs) {
    imprimeItem(QStringLiteral("2"));
    ASSERT_EQ(preview.documentos.size(), 1u);
    EXPECT_EQ(textos("dbOBJETO"), (QStringList{"CONSTRUÇÃO DE ESCOLA", "REFORMA DO POSTO"}));
    EXPECT_EQ(textos("dbSITUACAO"), (QStringList{"Em Execução", "Prestação de Zadiva Aprovada"}));
    EXPECT_EQ(textos("dbCNPJ_CONCEDENTE"), (QStringList{"98765432000110", "98765432000110"}));
    EXPECT_EQ(textos("dbCNPJ_CONVENENTE"), (QStringList{"12345678000190", "12345678000190"}));
    EXPECT_EQ(textos("dbVALOR"), (QStringList{"50.000,00", "12.000,00"}));
    EXPECT_EQ(textos("dbDATAFIM"), (QStringList{"01/03/2026", "31/12/2025"}));
    EXPECT_EQ(textos("Tit"), QStringList{"Instrução Normativa- TCE/MA Nº 046/2017"});
    EXPECT_EQ(textos("Tit1"), QStringList{"DEMONSTRATIVO Nº 2: TRANSFERÊNCIAS VOLUNTÁRIAS CELEBRADAS"});
    EXPECT_EQ(textos("Tit2"), QStringList{"Demonstrativo Nº 2"});

    CodEmpresa = QStringLiteral("2");
    imprimeItem(QStringLiteral("2"));
    EXPECT_EQ(textos("dbOBJETO"), QStringList{"REFORMA DO POSTO"});
}

// Each credit starts where the previous ended; the figures are the same however often the rows are
// printed, whichever entity (none: the whole database's appropriation).
TEST_F(ConsultasIN46, N3RunsTheAppropriationFromCreditToCreditOnce) {
    struct Caso {
        const char *entidade;
        QStringList inicial, final_, tipos;
    };
    const QList<Caso> casos{
        {"",
         {"18.000,00", "19.000,00", "19.500,00"},
         {"19.000,00", "19.500,00", "20.300,00"},
         {"Suplementar por excesso de arrecadação", "Suplementar por superávit financeiro", "Especial"}},
        {"1", {"15.000,00", "16.000,00"}, {"16.000,00", "16.500,00"},
         {"Suplementar por excesso de arrecadação", "Suplementar por superávit financeiro"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entidade);
        CodEmpresa = QString::fromLatin1(c.entidade);
        abre(item46(QStringLiteral("3")), [](QDialog &d) {
            imprime(d);
            imprime(d); // a second printing starts again from the appropriation
        });
        ASSERT_GE(preview.documentos.size(), 2u);
        for (int k : {1, 2}) {
            const vesko::report::ReportDocument &doc = preview.documentos[preview.documentos.size() - size_t(k)];
            QStringList ini, fim, tipos;
            for (int p = 0; p < doc.pageCount(); ++p)
                for (const auto &b : doc.page(p).boxes) {
                    if (b.component == QLatin1String("dbSaldoIni"))
                        ini << b.text;
                    if (b.component == QLatin1String("dbSaldoFim"))
                        fim << b.text;
                    if (b.component == QLatin1String("dbTIPOCREDITO"))
                        tipos << b.text;
                }
            EXPECT_EQ(ini, c.inicial);
            EXPECT_EQ(fim, c.final_);
            EXPECT_EQ(tipos, c.tipos);
        }
    }
    EXPECT_EQ(textos("cli"), QStringList{"PREFEITURA"});
}

TEST_F(ConsultasIN46, N6SumsTheExecutionPerFunctionWithItsTotal) {
    struct Caso {
        const char *entidade;
        QStringList dotac, atual, empenhado, liquidado, totais;
    };
    const QList<Caso> casos{
        {"",
         {"13.000,00", "5.000,00"},
         {"13.800,00", "6.300,00"},
         {"700,00", "300,00"},
         {"400,00", "0,00"},
         {"18.000,00", "20.100,00", "1.000,00", "400,00"}},
        {"1",
         {"10.000,00", "5.000,00"},
         {"10.800,00", "5.500,00"},
         {"700,00", "300,00"},
         {"400,00", "0,00"},
         {"15.000,00", "16.300,00", "1.000,00", "400,00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entidade);
        CodEmpresa = QString::fromLatin1(c.entidade);
        imprimeItem(QStringLiteral("6"));
        EXPECT_EQ(textos("dbFUNCAONOME"), (QStringList{"ADMINISTRAÇÃO", "SAÚDE"}));
        EXPECT_EQ(textos("dbDOTAC"), c.dotac);
        EXPECT_EQ(textos("dbDOTAC_ATUAL"), c.atual);
        EXPECT_EQ(textos("dbEMPENHADO"), c.empenhado);
        EXPECT_EQ(textos("dbLIQUIDADO"), c.liquidado);
        EXPECT_EQ((QStringList{textos("totDOTAC").value(0), textos("totDOTAC_ATUAL").value(0),
                               textos("totEMPENHADO").value(0), textos("totLIQUIDADO").value(0)}),
                  c.totais);
        EXPECT_EQ(textos("lbTotal"), QStringList{"TOTAL: "});
    }
}

// A budget line whose function is not given, or not registered, is in no line of nº 6: it is named in
// one warning before the preview; the entity's statement names only the entity's lines.
TEST_F(ConsultasIN46, N6NamesTheLinesOfNoFunction) {
    inst->executa(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, FUNCAO, DOTAC, CREDITO) VALUES (7, 7, 1, '  ', 40, NULL)"));
    inst->executa(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, FUNCAO, DOTAC, CREDITO) VALUES (8, 8, 2, '99', 50, NULL)"));
    const std::vector<std::pair<const char *, QStringList>> casos{
        {"", {"Ficha 7: função não informada", "Ficha 8: função 99 não cadastrada"}},
        {"1", {"Ficha 7: função não informada"}},
    };
    for (const auto &[entidade, linhas] : casos) {
        SCOPED_TRACE(entidade);
        CodEmpresa = QString::fromLatin1(entidade);
        imprimeItem(QStringLiteral("6"));
        in09test::esperaNaoInformados(dialogs, linhas);
    }
    CodEmpresa.clear();
}

TEST(ConsultasIN46Filtro, TheFilterOfN6OpensAWhereTheOthersContinueOne) {
    const FiltroRelatorio so = TDmIN46::Filtro(QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("1"), {}, {});
    EXPECT_EQ(TDm_RelFuncao::Sql(so).count(QStringLiteral(" WHERE B.EMPRESA = :F1")), 1);
    // A code typed without a group adds only the code's condition; blanks are no group.
    const FiltroRelatorio codigo = TDmIN46::Filtro(QStringLiteral("A"), QStringLiteral("A"), {}, QStringLiteral("  "),
                                                   QStringLiteral("07"));
    EXPECT_EQ(codigo.E().trimmed(), QStringLiteral("AND A.VINCODIGO = :F1"));
    EXPECT_TRUE(TDm_TransfVolun::Sql(codigo).contains(QStringLiteral("WHERE A.TIPO = '2' AND A.VINCODIGO = :F1")));
}

// One line per creditor identifier, whatever names it has; entries of 1 January alone; a creditor
// without a name; 228910404 through the rest of the long-term liabilities; the financial account out.
TEST_F(ConsultasIN46, N8PrintsEachCreditorOnceWithItsWholeBalances) {
    abre(item46(QStringLiteral("8")));
    ASSERT_EQ(preview.documentos.size(), 1u);
    EXPECT_EQ(textos("dbFORN_IDENT"), (QStringList{"11111111000111", "22222222000122", "33333333000133"}));
    // Empty cells print nothing: the nameless creditor's name and the first one's movements.
    EXPECT_EQ(textos("dbCORRENTE"), (QStringList{"BANCO ALFA", "BETA CREDORA"}));
    EXPECT_EQ(textos("dbSALDO_INICIAL"), (QStringList{"5.000,00", "1.000,00", "2.000,00"}));
    EXPECT_EQ(textos("dbCREDI"), (QStringList{"300,00", "0,00"}));
    EXPECT_EQ(textos("dbDEBIT"), (QStringList{"100,00", "500,00"}));
    EXPECT_EQ(textos("dbSALDO_FINAL"), (QStringList{"5.000,00", "1.200,00", "1.500,00"}));
    EXPECT_EQ(textos("dbANULACAO"), (QStringList{"0,00", "0,00", "0,00"}));
    EXPECT_EQ(textos("Tit1"), QStringList{"DEMONSTRATIVO Nº 8: DÍVIDA FUNDADA INTERNA"});
}

TEST(ConsultasIN46Divida, NegativeAmountsPrintInParentheses) {
    EXPECT_EQ(vesko::report::formatNumber(u"#,0.00;(#,0.00)", vesko::Currency::fromInt(-1500)), QStringLiteral("(1.500,00)"));
}

// The statements users take to a spreadsheet carry the export help.
TEST_F(ConsultasIN46, TheQueryFormsCarryTheSpreadsheetHelp) {
    for (const char *numero : {"2", "3", "6"}) {
        SCOPED_TRACE(numero);
        abre(item46(QString::fromLatin1(numero)), [](QDialog &d) {
            auto *memo = filho<QPlainTextEdit>(d, "MemoAjuda");
            ASSERT_NE(memo, nullptr);
            EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("Exportar dados para .ODS")));
            EXPECT_FALSE(memo->isReadOnly());
        });
    }
}
