// Bad rows of the 2021 and 2022 expense files are flagged as in the later years' files: a commitment,
// liquidation or payment stored without amount is written, listed and refuses its file while the
// files that name it keep it; a creditor document that is no CPF or CNPJ is listed and the file
// kept; a ficha without function, sub-function, programme or source is listed and refuses its file.
// Each case is a change to the year's fixture.
#include "sinc/layouts_2021/Sinc2021TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using sinc2022test::linhas;
using sinc2022test::status;
using vesko::test::SincRunResult;

namespace {

struct Caso {
    int ano;
    const char *nome;
    const char *sql;      // the case's change to the year's fixture
    const char *linha;    // the error row, "SEQ TIPO | ID | ERRO"
    const char *arquivo;  // the file of the faulty record
    int status;           // its status code (0: refused and deleted)
    const char *outro;    // a file of the run that names the record: written, and naming it
    const char *elemento; // the element of `outro` that names it
    const char *valor;    // and its value
};

const char *const kDocumento = "12.345.678/0001-9X<&";

const Caso kCasos[] = {
    // 2022: group 1, first bimester; commitment 2022000002 of the town hall (ficha 1, creditor 10)
    // with two liquidations and their payments.
    {2022, "empenho sem valor", "UPDATE DESPES SET VADEM = NULL WHERE PK_DESPES = 102;",
     "12 EMPENHOS OUTROS | Ent. 1 / 2022000002 | Valor do empenho (VADEM) não informado", "empenho_outros.xml", 0,
     "liquidacao_outros.xml", "numero_empenho", "02022000002"},
    {2022, "liquidação sem valor", "UPDATE VIEWLIQ SET VADEM = NULL WHERE PK_VIEWLIQ = 2;",
     "7 LIQUIDACAO OUTROS | Ent. 1 / 2022000002 / 1 | Valor da liquidação (VADEM) não informado",
     "liquidacao_outros.xml", 0, "pagamento_outros.xml", "numero_liquidacao", "00000001"},
    {2022, "pagamento sem valor", "UPDATE RATEIO_PAGAMENTO SET VALOR = NULL WHERE PK_RATEIO_PAGAMENTO = 3;",
     "16 PAGAMENTO OUTROS | Ent. 1 / 2022000002 / 1 | Valor do pagamento (VALOR) não informado",
     "pagamento_outros.xml", 0, "liquidacao_outros.xml", "numero_empenho", "02022000002"},
    // A classification code the ficha lacks would reach the court empty (the function, before, as
    // "00"): the file is refused.
    {2022, "função nula", "UPDATE DESDIS SET FUNCAO = NULL WHERE FICHA = 1;",
     "12 EMPENHOS OUTROS | Ent. 1 / 2022000002 | Função da ficha da despesa não informada", "empenho_outros.xml",
     0, "liquidacao_outros.xml", "numero_empenho", "02022000002"},
    {2022, "subfunção nula", "UPDATE DESDIS SET SUBFUNCAO = NULL WHERE FICHA = 1;",
     "12 EMPENHOS OUTROS | Ent. 1 / 2022000002 | Subfunção da ficha da despesa não informada", "empenho_outros.xml",
     0, "liquidacao_outros.xml", "numero_empenho", "02022000002"},
    {2022, "programa em branco", "UPDATE DESDIS SET PROGRAMA = ' ' WHERE FICHA = 1;",
     "12 EMPENHOS OUTROS | Ent. 1 / 2022000002 | Programa da ficha da despesa não informado", "empenho_outros.xml",
     0, "liquidacao_outros.xml", "numero_empenho", "02022000002"},
    {2022, "fonte sem grupo", "UPDATE DESDIS SET FONGRUPO = NULL WHERE FICHA = 1;",
     "12 EMPENHOS OUTROS | Ent. 1 / 2022000002 | Fonte de recurso da ficha da despesa não informada",
     "empenho_outros.xml", 0, "liquidacao_outros.xml", "numero_empenho", "02022000002"},
    {2022, "documento do empenho", "UPDATE DESFOR SET INSMF = '12.345.678/0001-9X<&' WHERE CODIF = 10;",
     "12 EMPENHOS OUTROS | Ent. 1 / 2022000002 | CPF/CNPJ do credor/fornecedor inválido: 12.345.678/0001-9X<& "
     "(10)",
     "empenho_outros.xml", 1, "empenho_outros.xml", "numero_empenho", "02022000002"},
    {2022, "documento do pagamento", "UPDATE DESFOR SET INSMF = '12.345.678/0001-9X<&' WHERE CODIF = 10;",
     "16 PAGAMENTOS OUTROS | Ent. 1 / 2022000002 / 1 | CPF/CNPJ do credor/fornecedor inválido: "
     "12.345.678/0001-9X<& (10)",
     "pagamento_outros.xml", 1, "pagamento_outros.xml", "numero_liquidacao", "00000001"},
    {2022, "CPF com dígito errado", "UPDATE DESFOR SET INSMF = '123.456.789-00' WHERE CODIF = 11;",
     "15 EMPENHOS CONTRATO | Ent. 3 / 2022000005 | CPF/CNPJ do credor/fornecedor inválido: 123.456.789-00 (11)",
     "empenho_contrato.xml", 1, "empenho_contrato.xml", "numero_empenho", "02022000005"},
    // A contract code the contracts module does not hold: the commitment is neither written with
    // empty contract ids nor left out of every commitment file.
    {2022, "contrato não cadastrado", "UPDATE DESPES SET CONTRATO = 'C-99/2022' WHERE PK_DESPES = 105;",
     "15 EMPENHOS CONTRATO | Ent. 3 / 2022000005 / CONTRATO | Contrato do empenho não encontrado no cadastro de "
     "contratos: 3 / C-99/2022",
     "empenho_contrato.xml", 0, "liquidacao_outros.xml", "numero_empenho", "02022000005"},
    // 2021: the same commitment is number 2 of the demonstration's 2021 movements.
    {2021, "empenho sem valor", "UPDATE DESPES SET VADEM = NULL WHERE PK_DESPES = 102;",
     "15 EMPENHOS | Ent. 1 / 2 | Valor do empenho (VADEM) não informado", "empenho_outros.xml", 0,
     "pagamento_outros.xml", "numEmpenho", "00000002"},
    {2021, "liquidação sem valor", "UPDATE VIEWLIQ SET VADEM = NULL WHERE PK_VIEWLIQ = 2;",
     "16 LIQUIDACAO OUTROS | Ent. 1 / 2 / 1 | Valor da liquidação (VADEM) não informado", "liquidacao_outros.xml",
     0, "pagamento_outros.xml", "numLiquidacao", "00000001"},
    {2021, "pagamento sem valor", "UPDATE RATEIO_PAGAMENTO SET VALOR = NULL WHERE PK_RATEIO_PAGAMENTO = 3;",
     "16 PAGAMENTO OUTROS | Ent. 1 / 2 / 1 | Valor do pagamento (VALOR) não informado", "pagamento_outros.xml",
     0, "liquidacao_outros.xml", "numEmpenho", "00000002"},
    // The reversal of a liquidation stored without amount keeps that liquidation's date.
    {2021, "liquidação estornada sem valor", "UPDATE VIEWLIQ SET VADEM = NULL WHERE PK_VIEWLIQ = 3;",
     "16 LIQUIDACAO OUTROS | Ent. 1 / 2 / 2 | Valor da liquidação (VADEM) não informado", "liquidacao_outros.xml",
     0, "estorno_liquidacao_outros.xml", "dataLiquidacao", "05/02/2021"},
    {2021, "contrato não cadastrado", "UPDATE DESPES SET CONTRATO = 'C-99/2021' WHERE PK_DESPES = 105;",
     "15 EMPENHOS | Ent. 3 / 5 / CONTRATO | Contrato do empenho não encontrado no cadastro de contratos: 3 / "
     "C-99/2021",
     "empenho_contrato.xml", 0, "liquidacao_outros.xml", "numEmpenho", "00000005"},
    {2021, "função nula", "UPDATE DESDIS SET FUNCAO = NULL WHERE FICHA = 1;",
     "15 EMPENHOS | Ent. 1 / 2 | Função da ficha da despesa não informada", "empenho_outros.xml", 0,
     "pagamento_outros.xml", "numEmpenho", "00000002"},
    // A payroll commitment without the payroll's reference would reach the court without its year
    // (before, as "0000"): named, and the payroll file refused.
    {2021, "folha sem referência", "UPDATE DESPES SET REFFOLHA = NULL WHERE PK_DESPES = 108;",
     "7 EMPENHOS FOLHA | <anoFolha> | Referência da folha não informada: <anoFolha> vazio no registro 2 de "
     "empenho_folha.xml",
     "empenho_folha.xml", 0, "empenho_outros.xml", "numEmpenho", "00000008"},
    {2021, "fonte nula", "UPDATE DESDIS SET FONRO = NULL WHERE FICHA = 1;",
     "15 EMPENHOS | Ent. 1 / 2 | Fonte de recurso da ficha da despesa não informada", "empenho_outros.xml", 0,
     "pagamento_outros.xml", "numEmpenho", "00000002"},
    {2021, "documento do empenho", "UPDATE DESFOR SET INSMF = '12.345.678/0001-9X<&' WHERE CODIF = 10;",
     "15 EMPENHOS | Ent. 1 / 2 | CPF/CNPJ do credor/fornecedor inválido: 12.345.678/0001-9X<& (10)",
     "empenho_outros.xml", 1, "empenho_outros.xml", "numEmpenho", "00000002"},
};

class DadosRuinsDespesa : public sinc2021test::Geracao {};

TEST_F(DadosRuinsDespesa, EachBadRowIsListedWhereToFixItAndNoRecordVanishes) {
    const QStringList layouts = {"GeraEmpenhoFolha",    "GeraEmpenhoContrato",  "GeraEmpenhoOutros",
                                 "GeraLiquidacaoFolha", "GeraLiquidacaoOutros", "GeraPagamentoFolha",
                                 "GeraPagamentoOutros"};
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(std::to_string(c.ano) + " " + c.nome);
        const QString mudanca = QString::fromUtf8(c.sql);
        const bool de2021 = c.ano == 2021;
        const SincRunResult r =
            // 2021: the health fund's organ is given its court code, whose absence refuses every file
            // holding one of its records.
            de2021 ? executa(sinc2021test::semente(sinc2022test::credorETipoDoEmpenho4() + mudanca +
                                                   QStringLiteral("UPDATE TABORGAO SET CODAUDESP = 206"
                                                                  " WHERE PODER = '02' AND ORGAO = '06';")),
                             pedido2021(layouts + QStringList{QStringLiteral("GeraEstornoLiquidacaoOutros")}))
                   : executa(sinc2022test::semente({"sinc2022_orcamento.sql", "sinc2022_despesa.sql"}) +
                                 sinc2022test::credorETipoDoEmpenho4() + mudanca,
                             pedido(layouts));
        EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
        const QStringList rows = linhas(r);
        EXPECT_TRUE(rows.contains(QString::fromUtf8(c.linha))) << rows.join(u'\n').toStdString();
        for (const auto &e : r.erros)
            if (e.ERRO.contains(u"não informad") || e.ERRO.contains(u"inválido"))
                EXPECT_FALSE(e.SOLUCAO.trimmed().isEmpty()) << e.ERRO.toStdString();
        const QString nome = QString::fromLatin1(c.arquivo);
        EXPECT_EQ(status(r, nome), c.status);
        const QString caminho = de2021 ? arquivo2021(1, c.arquivo) : arquivo(1, c.arquivo);
        EXPECT_EQ(QFileInfo::exists(caminho), c.status != 0);
        // The file that names the record is written whole and still names it.
        EXPECT_EQ(status(r, QString::fromLatin1(c.outro)), QString::fromLatin1(c.outro) == nome ? c.status : 1);
        const QStringList nomeados = de2021 ? valores2021(1, c.outro, c.elemento) : valores(1, c.outro, c.elemento);
        EXPECT_TRUE(nomeados.contains(QString::fromUtf8(c.valor))) << nomeados.join(u',').toStdString();
    }
}

// A commitment whose nature code the suite lacks (its CATEC, or in 2022 its nature's court code, NULL
// or blank) goes to the other commitment file, which names it; it may be payroll, so the payroll file
// names it too and is refused, never delivered without it in silence.
TEST_F(DadosRuinsDespesa, ACommitmentWithoutNatureCodeIsNamedByThePayrollFileToo) {
    const QString linha = QStringLiteral("10 EMPENHOS FOLHA | natureza do empenho 2022000002 | Cadastro não encontrado:"
                                         " natureza do empenho 2022000002 (movimento do período fora de"
                                         " empenho_folha.xml)");
    for (const char *sql : {"UPDATE DESPES SET CATEC = NULL WHERE PK_DESPES = 102;",
                            "UPDATE TABCATEC SET COD_TCE = '  ' WHERE CATEC = (SELECT CATEC FROM DESPES WHERE"
                            " PK_DESPES = 102);"}) {
        const SincRunResult r = executa(sinc2022test::semente({"sinc2022_orcamento.sql", "sinc2022_despesa.sql"}) +
                                            sinc2022test::credorETipoDoEmpenho4() + QLatin1String(sql),
                                        pedido({"GeraEmpenhoFolha", "GeraEmpenhoOutros"}));
        EXPECT_TRUE(linhas(r).contains(linha)) << sql << "\n" << linhas(r).join(u'\n').toStdString();
        EXPECT_EQ(status(r, QStringLiteral("empenho_folha.xml")), 0) << sql;
    }
    // 2021 reads the nature from the commitment's own code: the town hall's commitment 2.
    const SincRunResult r = executa(sinc2021test::semente(sinc2022test::credorETipoDoEmpenho4() +
                                                          QStringLiteral("UPDATE DESPES SET CATEC = '  ' WHERE PK_DESPES = 102;")),
                                    pedido2021({"GeraEmpenhoFolha", "GeraEmpenhoOutros"}));
    EXPECT_EQ(linhas(r).filter(u"natureza do empenho"),
              QStringList{"7 EMPENHOS FOLHA | natureza do empenho 2 | Cadastro não encontrado: natureza do empenho 2"
                          " (movimento do período fora de empenho_folha.xml)"})
        << linhas(r).join(u'\n').toStdString();
    EXPECT_EQ(status(r, QStringLiteral("empenho_folha.xml")), 0);
}

// A budget ficha whose kind (EXTRA) is blank reaches neither the budget nor the extra-budget files:
// each commitment, liquidation and payment file that would hold its movements names it and is
// refused, never emptied in silence.
TEST_F(DadosRuinsDespesa, AFichaWithoutKindIsNamedByEachExpenseFile) {
    const SincRunResult r = executa(sinc2022test::semente({"sinc2022_orcamento.sql", "sinc2022_despesa.sql"}) +
                                        sinc2022test::credorETipoDoEmpenho4() +
                                        QStringLiteral("UPDATE DESDIS SET EXTRA = ' ' WHERE FICHA = 1;"),
                                    pedido({"GeraEmpenhoFolha", "GeraEmpenhoContrato", "GeraEmpenhoOutros",
                                            "GeraLiquidacaoFolha", "GeraLiquidacaoOutros", "GeraPagamentoFolha",
                                            "GeraPagamentoOutros"}));
    const QString erro = QStringLiteral(" | Ficha 1 | Tipo da ficha de despesa (EXTRA) não informado: ficha 1");
    EXPECT_EQ(linhas(r).filter(u"(EXTRA)"),
              (QStringList{"7 EMPENHOS FOLHA" + erro, "15 EMPENHOS CONTRATO" + erro, "12 EMPENHOS OUTROS" + erro,
                           "7 LIQUIDACAO FOLHA" + erro, "7 LIQUIDACAO OUTROS" + erro, "7 PAGAMENTO FOLHA" + erro,
                           "16 PAGAMENTO OUTROS" + erro}))
        << linhas(r).join(u'\n').toStdString();
    for (const char *f : {"empenho_folha.xml", "empenho_contrato.xml", "empenho_outros.xml", "liquidacao_folha.xml",
                          "liquidacao_outros.xml", "pagamento_folha.xml", "pagamento_outros.xml"})
        EXPECT_EQ(status(r, QLatin1String(f)), 0) << f;
    // 2021: the town hall's ficha 1.
    const SincRunResult s = executa(
        sinc2021test::semente(sinc2022test::credorETipoDoEmpenho4() + QStringLiteral("UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = 1;")),
        pedido2021({"GeraEmpenhoFolha", "GeraEmpenhoContrato", "GeraEmpenhoOutros", "GeraLiquidacaoOutros",
                    "GeraPagamentoOutros", "GeraEstornoLiquidacaoOutros"}));
    // The three commitment files share their kind's name and number: the list keeps one row.
    EXPECT_EQ(linhas(s).filter(u"(EXTRA)"),
              (QStringList{"7 EMPENHOS" + erro, "16 LIQUIDACAO OUTROS" + erro, "14 ESTORNO LIQUIDACAO OUTROS" + erro,
                           "16 PAGAMENTO OUTROS" + erro}))
        << linhas(s).join(u'\n').toStdString();
    for (const char *f : {"empenho_folha.xml", "empenho_contrato.xml", "empenho_outros.xml", "liquidacao_outros.xml",
                          "pagamento_outros.xml", "estorno_liquidacao_outros.xml"})
        EXPECT_EQ(status(s, QStringLiteral("06346178000175_") + QLatin1String(f)), 0) << f;
}

TEST_F(DadosRuinsDespesa, TheMalformedDocumentIsWrittenEscapedAndTheCleanFixtureHasNoSuchRow) {
    // The file keeps the document as the court would read it, the error row names it as typed.
    const SincRunResult r = executa(
        sinc2022test::semente({"sinc2022_orcamento.sql", "sinc2022_despesa.sql"}) +
            sinc2022test::credorETipoDoEmpenho4() +
            QStringLiteral("UPDATE DESFOR SET INSMF = '%1' WHERE CODIF = 10;").arg(QLatin1String(kDocumento)),
        pedido({"GeraEmpenhoOutros"}));
    const QString texto = QString::fromUtf8(sinctest::readAll(arquivo(1, "empenho_outros.xml")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<credor>1234567800019X&lt;&amp;</credor>"))) << texto.toStdString();
    // Without the change, none of the rows of this test's checks.
    const SincRunResult limpo = executa(
        sinc2022test::semente({"sinc2022_orcamento.sql", "sinc2022_despesa.sql"}),
        pedido({"GeraEmpenhoFolha", "GeraEmpenhoContrato", "GeraEmpenhoOutros", "GeraLiquidacaoOutros",
                "GeraPagamentoOutros"}));
    for (const QString &l : linhas(limpo)) {
        EXPECT_FALSE(l.contains(u"inválido")) << l.toStdString();
        EXPECT_FALSE(l.contains(u"Função")) << l.toStdString();
        EXPECT_FALSE(l.contains(u"Valor d")) << l.toStdString();
    }
}

} // namespace
