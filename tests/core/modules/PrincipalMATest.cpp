/*
 * Checks the lookups that supply names, posts and CPFs for signatures, and the entity data,
 * against a seeded accounting database. Retorna_Autorizador tries the period, the unit, the entity
 * and the installation in turn; Retorna_Cargo and Retorna_Entidade choose between the entity's row
 * in TABEMPRESA and the installation's row in CADCLI. Each test of the fixture gets its own
 * database, connection and query. The last test needs no database and covers the global selection.
 */
#include "core/modules/PrincipalMA.h"
#include "platform/data/DataErrors.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/sys/Errors.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using vesko::data::TFDConnection;
using vesko::data::TFDQuery;
using vesko::test::TestDatabase;

namespace {

// The values mostly name their own source, so a wrong answer shows which row it came from. Entity
// 1 is complete; entity 2 has posts but a blank or missing name; the second period of entity 1 has
// a blank name, a post and no CPF.
const char *kAssinaturas = R"(
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, ENDERE, CGC, AUTORIZN, AUTORIZC, PREN, PRE, CPFPRE, CONN, CON, CPFCON,
                    TESN, TES, DFIN, DFI)
VALUES (1, 1, 'PREFEITURA', 'PRAÇA 1', '06.346.178/0001-75', 'ORDENADOR CADCLI', 'PREFEITO CADCLI', 'PREFEITO',
        'PREFEITA MUNICIPAL', '111', 'CONTADOR CADCLI', 'CONTADOR - CRC 1', '222', 'TESOUREIRO CADCLI', 'TESOUREIRA',
        'SECRETARIO CADCLI', 'SEC FINANCAS');
INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, CGC, EMAIL_EMPRESA, NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA,
                        NOME_AUTORID, CARGO_AUTORID, CPF_AUTORID, NOME_CONT, CRC_CONT, UF_CRC_CONT, CPF_CONT,
                        NOME_TESOU, CARGO_TESOU, CPF_TESOU, NOME_FINAN, CARGO_FINAN, CPF_FINAN)
VALUES (1, 'PREFEITURA MUNICIPAL', 'RUA A', '11', 'a@b', 'ORDENADOR ENTIDADE', 'SECRETARIO', '333', 'AUTORIDADE 1',
        'PREFEITO 1', '444', 'CONTADOR 1', 'MA-012345/O-6', 'MA', '555', 'TESOUREIRO 1', 'TESOUREIRO GERAL', '666',
        'FINANCAS 1', 'SECRETARIO FIN', '777');
INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_AUTORID, CARGO_AUTORID, CARGO_TESOU) VALUES (2, 'CAMARA', '   ', 'IGNORADO', 'IGNORADO');
INSERT INTO ORDENPER (EMPRESA, PERINICI, PERFINAL, AUTORIZADOR_NOME, AUTORIZADOR_CARGO, CPF)
VALUES (1, '2024-01-01', '2024-06-30', 'ORDENADOR PERIODO', 'CARGO PERIODO', '888');
INSERT INTO ORDENPER (EMPRESA, PERINICI, PERFINAL, AUTORIZADOR_NOME, AUTORIZADOR_CARGO, CPF)
VALUES (1, '2024-07-01', '2024-12-31', ' ', 'SEM NOME', NULL);
INSERT INTO ORDENPER (EMPRESA, PERINICI, PERFINAL, AUTORIZADOR_NOME) VALUES (2, '2024-01-01', '2024-12-31', 'DA CAMARA');
INSERT INTO TABAUTORIZADOR (CODLO, NOME, CARGO, CPF) VALUES ('020101', 'ORDENADOR UNIDADE', 'CARGO UNIDADE', '999');
)";

class Assinaturas : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(TestDatabase::Accounting, QString::fromUtf8(kAssinaturas));
        conexao.Params() = db->settings();
    }
    // Declared first so that it is destroyed last, after the query and the connection that use it.
    std::unique_ptr<TestDatabase> db;
    TFDConnection conexao{QStringLiteral("Conexao")};
    TFDQuery qr{QStringLiteral("Qr"), &conexao};
};

} // namespace

TEST_F(Assinaturas, AuthoriserFromThePeriodTheUnitTheEntityThenTheInstallation) {
    // The fallback works field by field, not row by row. On 15/08/2024 with unit 020101 the second
    // period applies: its blank name is passed over and NOME comes from the unit, yet CARGO still
    // answers the period's "SEM NOME". An empty date skips the periods, and 31/03/2025 lies
    // outside them, so entity 1 answers with its own 333. Field names are matched exactly: "nome"
    // and "TITULO" give an empty string.
    struct Case {
        const char *campo, *data, *codlo;
        int entidade;
        const char *resposta;
    } cases[] = {
        {"NOME", "31/01/2024", "", 1, "ORDENADOR PERIODO"},
        {"CARGO", "30/06/2024", "", 1, "CARGO PERIODO"}, // both ends of the period belong to it
        {"CPF", "01/01/2024", "020101", 1, "888"},
        {"NOME", "15/08/2024", "020101", 1, "ORDENADOR UNIDADE"}, // the period's name is blank
        {"CARGO", "15/08/2024", "020101", 1, "SEM NOME"},         // but its post is not
        {"NOME", "15/08/2024", "", 1, "ORDENADOR ENTIDADE"},
        {"NOME", "", "", 1, "ORDENADOR ENTIDADE"},
        {"CPF", "31/03/2025", "", 1, "333"},
        {"NOME", "31/01/2024", "", 2, "DA CAMARA"},
        {"CARGO", "31/01/2024", "", 2, "PREFEITO CADCLI"}, // nobody else names the post
        {"NOME", "31/01/2024", "020101", 0, "ORDENADOR UNIDADE"},
        {"CARGO", "", "", 0, "PREFEITO CADCLI"},
        {"NOME", "", "", 0, "ORDENADOR CADCLI"},
        {"CPF", "", "", 0, ""}, // the installation keeps no CPF
        {"CPF", "", "", 2, ""},
        {"nome", "31/01/2024", "", 1, ""},
        {"TITULO", "31/01/2024", "", 1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Retorna_Autorizador(qr, QLatin1String(c.campo), QLatin1String(c.data),
                                      QLatin1String(c.codlo), c.entidade),
                  QString::fromUtf8(c.resposta))
            << c.campo << " " << c.data << " '" << c.codlo << "' " << c.entidade;
    // An empty date is accepted, but an impossible one raises an error and does not fall through
    // to the next source.
    EXPECT_THROW(Retorna_Autorizador(qr, QStringLiteral("NOME"), QStringLiteral("32/13/2024"), {}, 1),
                 vesko::ConversionError);
    // A quote in the unit is a value like any other.
    EXPECT_EQ(Retorna_Autorizador(qr, QStringLiteral("NOME"), {}, QStringLiteral("' OR '1'='1"), 0),
              QStringLiteral("ORDENADOR CADCLI"));
}

TEST_F(Assinaturas, SignatoriesFromTheEntityWhenItNamesThemElseFromTheInstallation) {
    // Here the entity's name decides for all the fields of a post, unlike in Retorna_Autorizador.
    // Entity 2 has CARGO_TESOU "IGNORADO" but no treasurer's name, so the answer is the
    // installation's "TESOUREIRA". The accountant's post is put together from the registration and
    // its state: "CONTADOR - " + "MA-012345/O-6" + "/" + "MA". For a known post an unknown field
    // gives an empty string; for an unknown post the field is taken as a column of TABEMPRESA, in
    // either case of letters.
    struct Case {
        const char *cargo, *campo;
        int entidade;
        const char *resposta;
    } cases[] = {
        {"TESOUREIRO", "NOME", 1, "TESOUREIRO 1"},
        {"TESOUREIRO", "CARGO", 1, "TESOUREIRO GERAL"},
        {"TESOUREIRO", "CPF", 1, "666"},
        {"TESOUREIRO", "NOME", 0, "TESOUREIRO CADCLI"},
        {"TESOUREIRO", "CARGO", 2, "TESOUREIRA"}, // the entity's post alone does not count
        {"TESOUREIRO", "CPF", 0, ""},
        {"AUTORIDADE", "NOME", 1, "AUTORIDADE 1"},
        {"AUTORIDADE", "CPF", 1, "444"},
        {"AUTORIDADE", "CARGO", 2, "PREFEITA MUNICIPAL"}, // a blank name is no name
        {"AUTORIDADE", "CPF", 0, "111"},
        {"CONTADOR", "NOME", 1, "CONTADOR 1"},
        {"CONTADOR", "CARGO", 1, "CONTADOR - MA-012345/O-6/MA"},
        {"CONTADOR", "CPF", 1, "555"},
        {"CONTADOR", "CARGO", 0, "CONTADOR - CRC 1"},
        {"CONTADOR", "CPF", 0, "222"},
        {"FINANCAS", "NOME", 1, "FINANCAS 1"},
        {"FINANCAS", "CARGO", 1, "SECRETARIO FIN"},
        {"FINANCAS", "CARGO", 0, "SEC FINANCAS"},
        {"FINANCAS", "CPF", 0, ""},
        {"TESOUREIRO", "OUTRO", 1, ""},
        {"QUALQUER", "EMAIL_EMPRESA", 1, "a@b"},
        {"QUALQUER", "nome", 1, "PREFEITURA MUNICIPAL"},
        {"QUALQUER", "EMAIL_EMPRESA", 0, ""}, // entity 0 has no row
    };
    for (const Case &c : cases)
        EXPECT_EQ(Retorna_Cargo(qr, QLatin1String(c.cargo), QLatin1String(c.campo), c.entidade),
                  QString::fromUtf8(c.resposta))
            << c.cargo << " " << c.campo << " " << c.entidade;
}

TEST_F(Assinaturas, AColumnNamedByTheCallerMustBeOneOfTheEntityTables) {
    // With an unknown post the field name selects a column, so it must match a real one exactly; a
    // piece of SQL that merely starts with a valid name is refused too.
    EXPECT_THROW(Retorna_Cargo(qr, QStringLiteral("QUALQUER"), QStringLiteral("NAO_EXISTE"), 1),
                 vesko::data::DatasetError);
    EXPECT_THROW(Retorna_Cargo(qr, QStringLiteral("QUALQUER"), QStringLiteral("NOME FROM CADCLI --"), 1),
                 vesko::data::DatasetError);
    // Entity 0 has no row, yet the bad name still raises the error; a valid column there just
    // gives an empty string, as in the test above.
    EXPECT_THROW(Retorna_Cargo(qr, QStringLiteral("QUALQUER"), QStringLiteral("NAO_EXISTE"), 0),
                 vesko::data::DatasetError);
}

// Entity 0 reads the installation's row, where the name, address and CNPJ are in CLNT1, ENDERE and
// CGC; other numbers read TABEMPRESA.
TEST_F(Assinaturas, EntityNameAddressAndCnpj) {
    EXPECT_EQ(Retorna_Entidade(qr, QStringLiteral("NOME"), 0), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(Retorna_Entidade(qr, QStringLiteral("ENDERECO"), 0), QStringLiteral("PRAÇA 1"));
    EXPECT_EQ(Retorna_Entidade(qr, QStringLiteral("CNPJ"), 0), QStringLiteral("06.346.178/0001-75"));
    EXPECT_EQ(Retorna_Entidade(qr, QStringLiteral("NOME"), 1), QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_EQ(Retorna_Entidade(qr, QStringLiteral("ENDERECO"), 1), QStringLiteral("RUA A"));
    EXPECT_EQ(Retorna_Entidade(qr, QStringLiteral("CNPJ"), 1), QStringLiteral("11"));
    // An entity that does not exist gives an empty string and does not fall back to the
    // installation; a field outside the three known names is also answered with an empty string,
    // with no error.
    EXPECT_EQ(Retorna_Entidade(qr, QStringLiteral("NOME"), 9), QString());
    EXPECT_EQ(Retorna_Entidade(qr, QStringLiteral("EMAIL"), 1), QString());
}

TEST(SelecaoPrincipal, ClearedAtTheEnd) {
    // These are globals that outlive the test, so values are set first to give the clearing
    // something to do.
    AnoExercicio = QStringLiteral("2025");
    CodEmpresa = QStringLiteral("1");
    NomeEmpresa = QStringLiteral("PREFEITURA");
    ArquivoPDF = QStringLiteral("/tmp/a.pdf");
    ArquivoCSV = QStringLiteral("/tmp/a.csv");
    LimpaSelecaoPrincipal();
    // The joined text is empty only if each of the eight strings is; the last three are not set
    // here, so for them this checks only that they end up empty.
    EXPECT_TRUE((AnoExercicio + CodEmpresa + NomeEmpresa + ArquivoPDF + ArquivoCSV + GrupoVinculo +
                 CodigoVinculo + EmpresaArquivo)
                    .isEmpty());
}
