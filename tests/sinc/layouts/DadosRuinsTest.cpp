// Bad rows of the accounting database never vanish from a SINC run in silence: each case is one row
// of the table below, run through the generation routine with the program's own layouts over the
// expense fixture of the golden files plus the case's change.
#include "sinc/layouts/DespesaTestSupport.h"

#include "sinc/writer/SincLayouts.h"
#include "support/SincHeadlessRun.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using vesko::test::SincRunRequest;
using vesko::test::SincRunResult;

struct Caso {
    const char *nome;
    const char *sql;         // the case's change to the fixture
    const char *erro;        // what the error row (or the message) says; empty: no row expected
    const char *id;          // the record the row names
    int status;              // the commitment file's status code; -1: the run stopped before it
    bool arquivo;            // whether empenho.xml stays in the folder
    const char *mensagem;    // texts, split by "|", the run's messages must hold (empty: none required)
};

const Caso kCasos[] = {
    // An amount the database lacks rejects the file, with its row; liquidations and payments stay.
    {"VADEM nulo", "UPDATE DESPES SET VADEM = NULL WHERE PK_DESPES = 10;",
     "Valor do empenho (VADEM) não informado", "Ent. 1 / 20250105", 0, false, ""},
    // A ficha without function would reach the court with an empty code: listed and refused.
    {"FUNCAO nula", "UPDATE DESDIS SET FUNCAO = NULL WHERE PK_DESDIS = 1;",
     "Função da ficha da despesa não informada", "Ent. 1 / 20250105", 0, false, ""},
    {"documento com letras", "UPDATE DESFOR SET INSMF = '12.345.678/0001-9X<&' WHERE PK_DESFOR = 1;",
     "CPF/CNPJ do credor/fornecedor inválido: 12.345.678/0001-9X<&", "Ent. 1 / 20250105", 1, true, ""},
    {"CPF com dígito errado", "UPDATE DESFOR SET INSMF = '123.456.789-00' WHERE PK_DESFOR = 2;",
     "CPF/CNPJ do credor/fornecedor inválido: 123.456.789-00", "Ent. 1 / 20250105", 1, true, ""},
    // An amount past the currency range stops the run; the message names the file and the record.
    {"estouro", "UPDATE DESPES SET VADEM = 999999999999999.99 WHERE PK_DESPES = 10;", "", "", 2, false,
     "Estouro de valor monetário na coluna VADEM (registro PK_DESPES = 10|_empenho.xml\" (11. EMPENHO)"},
    // Without the installation's CNPJ every file would be named alike: the run stops first.
    {"CGC vazio", "UPDATE CADCLI SET CGC = NULL;", "", "", -1, false,
     "O CNPJ da entidade não está informado no cadastro da instalação!"},
};

class DadosRuins : public sinctest::Installation {
protected:
    // A first-bimester run of group 9 (entities 1 and 2; entity 3 lacks the payroll CNPJ the 2025
    // pre-check asks for) over the expense fixture of the year plus the case's change.
    SincRunResult executa(int ano, const QString &mudanca, const QStringList &layouts) {
        vesko::test::TestDatabase db(vesko::test::TestDatabase::Accounting,
                                     despesatest::seedFor(ano) +
                                         QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (9, 'G');"
                                                        "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (9, 1);"
                                                        "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (9, 2);"
                                                        "UPDATE DESDIS SET CODLO = '020101' WHERE EXTRA = 'S';"
                                                        // The reinforcement's full nature, which the
                                                        // golden fixture leaves out to show the
                                                        // liquidation file refused for it.
                                                        "UPDATE DESPES SET CATEC_STN = '3.3.90.30.16' "
                                                        "WHERE PK_DESPES = 16;") +
                                         mudanca);
        vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
        conexao.Params() = db.settings();
        QDir(outDir).removeRecursively();
        QDir().mkpath(outDir);
        SincRunRequest pedido;
        pedido.ano = ano;
        pedido.bimestre = 1;
        pedido.grupo = QStringLiteral("9");
        pedido.consolidado = false;
        pedido.layouts = layouts;
        pedido.pasta = outDir;
        return vesko::test::executaSinc(pedido, conexao);
    }
};

TEST_F(DadosRuins, EachBadRowIsListedOrStopsTheRunSayingWhere) {
    RegistraLayoutsSinc();
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nome);
        const SincRunResult r = executa(2025, QString::fromUtf8(c.sql),
                                        {QStringLiteral("GeraEmpenho"), QStringLiteral("GeraLiquidacao")});
        const QString todas = r.mensagens.join(u'\n') + u'\n' + r.erroInesperado;

        for (const QString &parte : QString::fromUtf8(c.mensagem).split(u'|', Qt::SkipEmptyParts))
            EXPECT_TRUE(todas.contains(parte)) << todas.toStdString();
        if (*c.erro) {
            // One row per faulty record, each naming it and saying where to correct it.
            bool achou = false;
            for (const SincErrorRow &e : r.erros)
                if (e.ERRO.contains(QString::fromUtf8(c.erro))) {
                    achou |= e.ID.startsWith(QString::fromUtf8(c.id));
                    EXPECT_TRUE(e.ID.startsWith(QLatin1String("Ent. "))) << e.ID.toStdString();
                    EXPECT_FALSE(e.SOLUCAO.trimmed().isEmpty());
                }
            EXPECT_TRUE(achou) << vesko::test::descreve(r).toStdString();
        }
        const QStringList arquivos = QDir(outDir).entryList(QDir::Files);
        bool empenho = false;
        for (const QString &a : arquivos)
            empenho |= a.endsWith(QLatin1String("_empenho.xml"));
        EXPECT_EQ(empenho, c.arquivo) << arquivos.join(u' ').toStdString();
        if (c.status < 0) {
            EXPECT_TRUE(r.status.isEmpty());
            EXPECT_TRUE(arquivos.isEmpty());
            continue;
        }
        ASSERT_FALSE(r.status.isEmpty()) << vesko::test::descreve(r).toStdString();
        EXPECT_TRUE(r.status[0].arquivo.endsWith(QLatin1String("_empenho.xml")));
        EXPECT_EQ(r.status[0].codigo, c.status);
        if (c.status == 0) {
            // The other files of the run are still written.
            ASSERT_EQ(r.status.size(), 2);
            EXPECT_EQ(r.status[1].codigo, 1);
        }
    }
}

// A creditor document that came with blanks the user cannot see at its ends (a non-breaking space
// copied from a web page or a spreadsheet, a tab): the document is valid, no row lists it, and the
// commitment file carries its digits without those blanks.
TEST_F(DadosRuins, ACreditorDocumentWithInvisibleBlanksAtItsEndsIsValidAndWrittenWithoutThem) {
    RegistraLayoutsSinc();
    const struct {
        const char *nome;
        QString documento;
    } casos[] = {
        {"a non-breaking space after it", QStringLiteral("12.345.678/0001-95\u00A0")},
        {"a non-breaking space before it", QStringLiteral("\u00A012.345.678/0001-95")},
        {"a tab and a non-breaking space", QStringLiteral("12.345.678/0001-95\t\u00A0")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const SincRunResult r =
            executa(2025,
                    QStringLiteral("UPDATE DESFOR SET INSMF = '%1' WHERE PK_DESFOR = 1;").arg(c.documento),
                    {QStringLiteral("GeraEmpenho")});
        ASSERT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
        for (const SincErrorRow &e : r.erros)
            EXPECT_FALSE(e.ERRO.contains(QStringLiteral("CPF/CNPJ"))) << e.ERRO.toStdString();
        ASSERT_FALSE(r.status.isEmpty()) << vesko::test::descreve(r).toStdString();
        EXPECT_EQ(r.status[0].codigo, 1);
        QByteArray xml;
        for (const QString &a : QDir(outDir).entryList(QDir::Files))
            if (a.endsWith(QLatin1String("_empenho.xml"))) {
                QFile f(QDir(outDir).filePath(a));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                xml = f.readAll();
            }
        EXPECT_TRUE(xml.contains("<credor>12345678000195</credor>")) << xml.toStdString();
        EXPECT_FALSE(xml.contains("\xC2\xA0"));
        EXPECT_FALSE(xml.contains('\t'));
    }
}

} // namespace

namespace {

// The payment and payable-remainder files check the creditor's document as the commitment file does:
// a document that is no CPF or CNPJ is listed where to correct it and the file is kept.
TEST_F(DadosRuins, AMalformedCreditorDocumentIsListedInThePaymentAndRemainderFilesToo) {
    RegistraLayoutsSinc();
    for (int ano : {2023, 2024, 2025}) {
        SCOPED_TRACE(ano);
        const SincRunResult r =
            executa(ano, QStringLiteral("UPDATE DESFOR SET INSMF = '12.345.678/0001-9X<&' WHERE PK_DESFOR IN (1, 2);"),
                    {QStringLiteral("GeraPagamento"), QStringLiteral("GeraRestosPagar")});
        ASSERT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
        for (const char *tipo : {"PAGAMENTOS", "RESTOS A PAGAR"}) {
            bool achou = false;
            for (const SincErrorRow &e : r.erros)
                if (e.TIPO == QLatin1String(tipo) &&
                    e.ERRO.startsWith(QStringLiteral("CPF/CNPJ do credor/fornecedor inválido: 12.345.678/0001-9X<& ("))) {
                    achou = true;
                    EXPECT_TRUE(e.ID.startsWith(QLatin1String("Ent. "))) << e.ID.toStdString();
                    EXPECT_EQ(e.SOLUCAO, QStringLiteral("Corrija no módulo Zadiva: Cadastros Auxiliares, 3 - "
                                                        "Fornecedores, Fornecedores"));
                }
            EXPECT_TRUE(achou) << tipo << "\n" << vesko::test::descreve(r).toStdString();
        }
        ASSERT_EQ(r.status.size(), 2) << vesko::test::descreve(r).toStdString();
        for (const auto &s : r.status)
            EXPECT_EQ(s.codigo, 1) << s.arquivo.toStdString();
    }
}

} // namespace
