#include "sinc_contrata/ContrataTestSupport.h"
#include "sinc_contrata/files/ContrataValores.h"

#include <gtest/gtest.h>

using contratatest::arquivo2024;
using contratatest::confere;

namespace {

// The first bimester of 2024: an auction with its own price registration (15/2024) and its
// classification, a competition adhering to another body's record, an auction whose adhered record
// is blank (not typed, so its own record 9/2024 is the one it has), a typed auction managed by two
// bodies and a typed adhesion; two contracts, two amendments of the first, a commitment standing for a contract of an auction without procurement
// row, and sanctions reaching their contract by key or by its code within the procedure's entity.
const char *kContratos = R"SQL(
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', '12.345.678/0001-95');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 11, 'CONSORCIO', '07.333.444/0001-55');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (3, 12, 'MUNICIPIO', '06.222.333/0001-44');
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, CODMOD, PROCESSO, PROCESSO_ANO) VALUES (1, 'L1/2024', 1, 9, '5/2024', 2024);
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, CODMOD, PROCESSO, PROCESSO_ANO) VALUES (2, 'L2/2024', 2, 2, '6/2024', 2024);
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, CODMOD, PROCESSO, PROCESSO_ANO) VALUES (3, 'L3/2024', 3, 9, '7.1/2024', 2024);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, CODMOD, DTREAL, DTHOM, CONTROLE_ATA_RP, PROCESSO_ANO, VALOR)
VALUES (1, 1, 1, '15', 2024, 9, '2024-01-10 10:00:00', '2024-01-20', '15/2024', 2024, 9000.00);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, CODMOD, DTREAL, DTHOM, CARONA, DTAUTORIZA_CARONA_RP,
    CODIF_ORGAO_CARONA, CONTROLE_ATA_ORGAO_CARONA, ANO_ORGAO_CARONA, DT_ATA_ORGAO_CARONA, PROCESSO_ANO, VALOR)
VALUES (2, 2, 2, '3', 2024, 2, '2024-01-30 00:00:00', '2024-02-01', 'S', '2024-01-29', 11, '7/2023', 2023, '2024-01-31',
    2024, 4000.00);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, CODMOD, DTREAL, DTHOM, CONTROLE_ATA_ORGAO_CARONA,
    CONTROLE_ATA_RP, PROCESSO_ANO, VALOR)
VALUES (3, 1, 1, '16', 2024, 9, '2024-01-12 00:00:00', '2024-02-02', '', '9/2024', 2024, 100.00);
INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SEQUENCIAL) VALUES (1, 1, 25);
INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, FK_CADLIC) VALUES (1, 1);
INSERT INTO PROLICS (PK_PROLICS, NUMLIC, SESSAO, CODIF, FK_CADLIC_SESSAO, FK_DESFOR) VALUES (1, 1, 1, 10, 1, 1);
INSERT INTO PROLICS (PK_PROLICS, NUMLIC, SESSAO, CODIF, FK_CADLIC_SESSAO, FK_DESFOR) VALUES (2, 1, 1, 11, 1, 2);
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, NUMLIC, ULT_SESSAO, CODIF, STATUS, SUBEM) VALUES (1, 1, 1, 10, 'C', 1);
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, NUMLIC, ULT_SESSAO, CODIF, STATUS, SUBEM) VALUES (2, 1, 1, 11, NULL, 2);
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMEDITAL, ANOEDITAL, CODPROC, DTSESSAO, DTRES, NUMATA,
    ANOATA, VRINICIAL, VIGENI, VIGENF)
VALUES (1, 1, 'PE52024', 5, 2024, 'PE', '2024-02-05', '2024-02-10', '4', 2024, 7000.00, '2024-02-11', '2025-02-10');
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMEDITAL, ANOEDITAL, CODPROC, DTRES, NUMATA, ANOATA)
VALUES (2, 2, 'AA62024', 6, 2024, 'AA', '2024-02-12', '8', 2024);
INSERT INTO VESKO_ORGAOS (ORGAO, PROCEDIMENTO, CODIF, PERFIL) VALUES (1, 1, 11, 'G');
INSERT INTO VESKO_ORGAOS (ORGAO, PROCEDIMENTO, CODIF, PERFIL) VALUES (2, 1, 12, 'G');
INSERT INTO VESKO_LICITANTES (LICITANTE, PROCEDIMENTO, VENCEDOR, CLASSIFICA, CODIF) VALUES (1, 2, 'S', 1, 10);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, CONTRATO_XML, ANO, NUMLIC, EMPRESA, CODIF, OBJETO, DTASSI, DTPUBL,
    VIGENI, VIGENF, VALCON)
VALUES (1, '0012/24', 'CT-2024-0012', 'PE152024', 2024, 'L1/2024', 1, 10,
    'Fornecimento' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' de papel', '2024-01-25', '2024-01-26', '2024-02-01',
    '2024-12-31', 5000.00);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, CONTRATO_XML, ANO, NUMLIC, EMPRESA, CODIF, OBJETO, DTASSI, DTPUBL,
    VIGENI, VIGENF, VALCON)
VALUES (2, '3/2024', 'CT-2024-0003', 'CC32024', 2024, 'L2/2024', 2, 11, 'Obra', '2024-02-15', NULL, '2024-02-16',
    '2024-08-31', 1000.00);
INSERT INTO CONTRATOS_PNCP (PK_CONTRATOS_PNCP, FK_CONTRATOS, SEQUENCIAL) VALUES (1, 1, 7);
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, FK_CONTRATOS, TIPO_TCE, CODIGO, DATAINSC, TIPOHIST, DTLAN,
    DATAABERTURA, DATAENCERRAMENTO, VALOR)
VALUES (1, 1, 4, '01', '2024-02-01', 'ACRESCIMO', '2024-02-01', '2024-02-01', '2024-12-31', 1000.00);
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, FK_CONTRATOS, TIPO_TCE, CODIGO, DATAINSC, TIPOHIST, DTLAN,
    DATAABERTURA, DATAENCERRAMENTO, VALOR)
VALUES (2, 1, 12, '2', '2024-02-19', 'PRAZO', '2024-02-20', '2025-01-01', '2025-06-30', 1000.00);
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (1, 1, 1, 'N');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, FK_DESDIS, CODIF, NEMPG, DATAE, VADEM, NUMLIC, CONTRATO_TCE, PRODU)
VALUES (1, 1, 1, 1, 10, 33, '2024-02-05', 2500.00, 'L3/2024', 'CT-2024-0033', 'Merenda');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, FK_DESDIS, CODIF, NEMPG, DATAE, VADEM, NUMLIC, CONTRATO, CONTRATO_TCE, PRODU)
VALUES (2, 2, 1, 1, 10, 34, '2024-02-06', 100.00, 'L1/2024', '0012/24', 'CT-2024-0012', 'Papel');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, FK_CONTRATOS, TIPO, NUMLEI, ANOLEI, DTNOTIF, DTINI, DTFIM, ESFERA)
VALUES (1, 1, 10, 1, 3, 14133, 2021, '2024-02-03', '2024-02-05', '2025-02-04', 'M');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, CONTRATO, TIPO, NUMLEI, ANOLEI, DTNOTIF, ESFERA)
VALUES (2, 1, 11, '0012/24', 2, 8666, 1993, '2024-02-04', 'F');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, CONTRATO, TIPO, NUMLEI, ANOLEI, DTNOTIF, ESFERA)
VALUES (3, 2, 11, '3/2024', 1, 14133, 2021, '2024-02-04', 'F');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, TIPO, DTNOTIF, ESFERA) VALUES (4, 1, 10, 1, '2024-02-04', 'M');
)SQL";

TEST(Contratos, PriceRegistrationAndContractFiles) {
    layouttest::LayoutRun r(2024, QString::fromUtf8(kContratos));
    // Written by hand from the court's key tables.
    for (int box = 6; box <= 12; ++box) {
        ContrataArquivo layout(r.db.attachment(), arquivo2024(box));
        SCOPED_TRACE(layout.NomeArquivo().toStdString());
        confere(r.gera(layout), QStringLiteral("contratos/") + layout.NomeArquivo());
    }
    for (const auto &row : r.sink.rows)
        ADD_FAILURE() << row.ID.toStdString() << " " << row.ERRO.toStdString();
}

// The body's document is tested when the row names a body (a typed body, an adhesion's managing
// body), the entity's own CNPJ otherwise; the error row names the procedure.
TEST(Contratos, TheRecordBodyCheckTestsTheBodyItNames) {
    struct Caso {
        const char *seed;
        QStringList ids; // the error rows, in the file's order
    };
    const Caso casos[] = {
        // The own records of the entity without CNPJ; the typed auction names its bodies.
        {"UPDATE TABEMPRESA SET CGC = NULL WHERE EMPRESA = 1;", {QStringLiteral("PE152024"), QStringLiteral("PE162024")}},
        // The adhered body without document, in the adhesion and as the typed auction's body.
        {"UPDATE DESFOR SET INSMF = '' WHERE CODIF = 11;", {QStringLiteral("CC32024"), QStringLiteral("PE52024")}},
        {"UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 12;", {QStringLiteral("PE52024")}},
        {"UPDATE TABEMPRESA SET CGC = NULL WHERE EMPRESA = 3;", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.seed);
        layouttest::LayoutRun r(2024, QString::fromUtf8(kContratos) + QString::fromUtf8(c.seed));
        ContrataArquivo layout(r.db.attachment(), arquivo2024(6));
        r.gera(layout);
        EXPECT_EQ(r.status(), c.ids.isEmpty() ? 1 : 0);
        QStringList ids;
        for (const SincErrorRow &e : r.sink.rows) {
            EXPECT_EQ(e.SEQ, 7);
            EXPECT_EQ(e.TIPO, QStringLiteral("ENTIDADE ATA"));
            // The entity without CNPJ is also named as the procedure's own document.
            if (e.ERRO == QLatin1String("CNPJ DO ORGAO INVALIDO"))
                ids << e.ID;
            else
                EXPECT_EQ(e.ERRO, QStringLiteral("INFORMACAO NAO INFORMADA EM CNPJ_PROCEDIMENTO"));
        }
        EXPECT_EQ(ids, c.ids);
    }
}

// A value the court needs and the suite's row lacks is named with its record, and its file kept
// back: never a year 0, a law "/0000", a sanction dropped because its contract is not found, nor a
// procedure without kind left to whichever file its blank falls into.
TEST(Contratos, AMissingValueIsNamedAndKeepsItsFileBack) {
    struct Caso {
        const char *seed;
        int box;
        const char *tipo, *id, *erro;
    };
    const Caso casos[] = {
        {"UPDATE VESKO_PROCEDIMENTOS SET ANOATA = NULL WHERE PROCEDIMENTO = 2;", 8, "CLASSIFICACAO ATA",
         "AA62024 / 8 / 12345678000195 / ano_ata", "VALOR NUMERICO NAO INFORMADO EM ANO_ATA"},
        {"UPDATE VESKO_PROCEDIMENTOS SET CODPROC = '' WHERE PROCEDIMENTO = 2;", 8, "CLASSIFICACAO ATA", "AA62024",
         "TIPO DO PROCEDIMENTO NAO INFORMADO"},
        {"UPDATE VESKO_PROCEDIMENTOS SET CODPROC = ' ' WHERE PROCEDIMENTO = 1;", 6, "ENTIDADE ATA", "PE52024",
         "TIPO DO PROCEDIMENTO NAO INFORMADO"},
        // The amendment's year is that of its registration.
        {"UPDATE CONTRATOSADITAMENTO SET DATAINSC = NULL WHERE PK_CONTRATOSADITAMENTO = 2;", 10,
         "ALTERACAO CONTRATUAL", "CT-2024-0012 / 2 / ano_termo", "VALOR NUMERICO NAO INFORMADO EM ANO_TERMO"},
        {"UPDATE VESKO_SANCOES SET ANOLEI = NULL WHERE SANCAO = 2;", 12, "SANCAO CONTRATADO",
         "CT-2024-0012 / 07333444000155 / 2 / fundamentacao_legal", "INFORMACAO NAO INFORMADA EM FUNDAMENTACAO_LEGAL"},
        // Each entity numbers its own contracts: the code typed with a sanction of entity 1's
        // procedure is no contract of entity 1.
        {"UPDATE VESKO_SANCOES SET PROCEDIMENTO = 1 WHERE SANCAO = 3;", 12, "SANCAO CONTRATADO",
         "SANCAO 3 / 07333444000155 / 1", "CONTRATO DA SANCAO NAO ENCONTRADO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.seed);
        layouttest::LayoutRun r(2024, QString::fromUtf8(kContratos) + QString::fromUtf8(c.seed));
        ContrataArquivo layout(r.db.attachment(), arquivo2024(c.box));
        EXPECT_TRUE(r.gera(layout).isEmpty()) << "the file is kept back";
        EXPECT_EQ(r.status(), 0);
        if (r.sink.rows.isEmpty()) {
            ADD_FAILURE() << "nothing named";
            continue;
        }
        EXPECT_EQ(r.sink.rows[0].TIPO, QLatin1String(c.tipo));
        EXPECT_EQ(r.sink.rows[0].ID, QLatin1String(c.id));
        EXPECT_EQ(r.sink.rows[0].ERRO, QString::fromUtf8(c.erro));
    }
}

// A contract stored twice under its code (a merge of two databases, a row typed again) is written
// once: the court would take the second record as a correction of the first.
TEST(Contratos, AContractStoredTwiceIsWrittenOnce) {
    layouttest::LayoutRun uma(2024, QString::fromUtf8(kContratos));
    layouttest::LayoutRun duas(2024, QString::fromUtf8(kContratos) +
                                         QStringLiteral("INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, CONTRATO_XML, ANO,"
                                                        " NUMLIC, EMPRESA, CODIF, OBJETO, DTASSI, DTPUBL, VIGENI, VIGENF, VALCON)"
                                                        " SELECT 9, CODIGO, GANTOR, CONTRATO_XML, ANO, NUMLIC, EMPRESA, CODIF,"
                                                        " OBJETO, DTASSI, DTPUBL, VIGENI, VIGENF, VALCON FROM CONTRATOS"
                                                        " WHERE PK_CONTRATOS = 1;"));
    ContrataArquivo a(uma.db.attachment(), arquivo2024(9));
    ContrataArquivo b(duas.db.attachment(), arquivo2024(9));
    const QByteArray json = uma.gera(a);
    EXPECT_EQ(json.count("\"id_contrato\":\"CT-2024-0012\""), 1);
    EXPECT_EQ(duas.gera(b), json);
    EXPECT_TRUE(duas.sink.rows.isEmpty());
}

// A contract code whose part before "/" is no whole number goes as typed and rejects the file; the
// run goes on.
TEST(Contratos, AContractNumberThatIsNoNumberRejectsTheContractFile) {
    const std::pair<const char *, const char *> casos[] = {
        {"0012/24", nullptr}, {"12", nullptr}, {"A12/24", "A12"}, {"/24", ""}, {"1.5/24", "1.5"},
    };
    for (const auto &[codigo, rejeitado] : casos) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(ContrataValores::numeroAntesDaBarra(QString::fromLatin1(codigo)).has_value(), rejeitado == nullptr);
    }
    layouttest::LayoutRun r(2024, QString::fromUtf8(kContratos) +
                                      QStringLiteral("UPDATE CONTRATOS SET CODIGO = 'A3/2024' WHERE PK_CONTRATOS = 2;"));
    ContrataArquivo layout(r.db.attachment(), arquivo2024(9));
    r.gera(layout);
    EXPECT_EQ(r.status(), 0);
    ASSERT_EQ(r.sink.rows.size(), 1);
    EXPECT_EQ(r.sink.rows[0].ID, QStringLiteral("A3/2024"));
    EXPECT_EQ(r.sink.rows[0].ERRO, QStringLiteral("NUMERO DO CONTRATO INVALIDO"));
}

// A contract is reported in the period it was signed, so one without signing date belongs to no
// period while its amendments, commitments and sanctions name it: every run selects it and names it,
// and the contract file waits for the date, as for any date missing (a contract the court never
// receives would leave its amendments linked to nothing); the files that name it are written.
TEST(Contratos, AContractWithoutSigningDateIsNamedInEveryRunAndKeepsTheContractFileBack) {
    for (int bimestre : {1, 3}) {
        SCOPED_TRACE(bimestre);
        layouttest::LayoutRun r(2024,
                                QString::fromUtf8(kContratos) +
                                    QStringLiteral("UPDATE CONTRATOS SET DTASSI = NULL WHERE PK_CONTRATOS = 1;"),
                                bimestre);
        ContrataArquivo contrato(r.db.attachment(), arquivo2024(9));
        EXPECT_TRUE(r.gera(contrato).isEmpty());
        EXPECT_EQ(r.status(), 0);
        ASSERT_EQ(r.sink.rows.size(), 1);
        EXPECT_EQ(r.sink.rows[0].TIPO, QStringLiteral("CONTRATO"));
        EXPECT_EQ(r.sink.rows[0].ID, QStringLiteral("CT-2024-0012"));
        EXPECT_EQ(r.sink.rows[0].ERRO, QStringLiteral("DATA DE ASSINATURA DO CONTRATO NAO INFORMADA"));
        EXPECT_EQ(r.sink.rows[0].SOLUCAO,
                  QStringLiteral("INFORME NO MODULO CONTRATOS A DATA DE ASSINATURA DO CONTRATO 0012/24"));
    }
    // The first bimester's amendments of that contract still go, naming it.
    layouttest::LayoutRun r(2024, QString::fromUtf8(kContratos) +
                                      QStringLiteral("UPDATE CONTRATOS SET DTASSI = NULL WHERE PK_CONTRATOS = 1;"));
    ContrataArquivo alteracao(r.db.attachment(), arquivo2024(10));
    const QByteArray json = r.gera(alteracao);
    EXPECT_EQ(json.count("\"id_contrato\":\"CT-2024-0012\""), 2) << json.toStdString();
    EXPECT_EQ(r.status(), 1);
}

TEST(Contratos, AmendmentKindsAndValues) {
    // Contract amendments: the court's kind from TIPO_TCE, and which kinds change the value.
    const std::tuple<const char *, int, bool> contrato[] = {
        {"1", 10, false}, {"2", 11, true}, {"3", 11, true}, {"4", 8, true},  {"5", 8, true},
        {"10", 7, true},  {"12", 5, false}, {"13", 9, true}, {"6", 1, false}, {"", 1, false},
    };
    for (const auto &[tipo, termo, altera] : contrato) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(ContrataValores::tipoTermoContrato(QString::fromLatin1(tipo)), termo);
        EXPECT_EQ(ContrataValores::alteraValorContrato(QString::fromLatin1(tipo)), altera);
    }
    // Agreement amendments: the kind from tipo_aditivo and whether the amendment has a value.
    const std::tuple<const char *, const char *, int> convenio[] = {
        {"01", "100.00", 7}, {"02", "0.01", 7}, {"01", "0", 13}, {"02", "0", 13}, {"03", "0", 5},
        {"03", "250.00", 9}, {"05", "0", 10},   {"05", "1", 10}, {"04", "1", 13}, {"", "0", 13},
    };
    for (const auto &[tipo, valor, termo] : convenio) {
        SCOPED_TRACE(std::string(tipo) + " " + valor);
        EXPECT_EQ(ContrataValores::tipoTermoConvenio(QString::fromLatin1(tipo),
                                                      *vesko::Currency::parse(QString::fromLatin1(valor))),
                  termo);
    }
}

} // namespace
