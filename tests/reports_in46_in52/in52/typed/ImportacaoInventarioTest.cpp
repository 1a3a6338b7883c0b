/*
 * Runs the CAM22 and CAM23 imports against a seeded installation database and compares the rows
 * they put into the typed table. A test calls inicia to start the installation, builds a
 * TDM_IN52Digitado for the member, calls DataModuleCreate and then Importar. linhas turns the
 * table into text for comparison, while the fake dialog service records what the user is told. The
 * installation must exist before modoSetor or a data module is used.
 */
#include "reports_in46_in52/in52/typed/MembrosIN52.h"
#include "reports_in46_in52/in52/typed/TDM_IN52Digitado.h"

#include "core/errors/TrataErros.h"
#include "core/modules/PrincipalMA.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TField.h"
#include "reports_in46_in52/in52/PastaDadosIN52.h"
#include "shell/InstalacaoShell.h"

#include <gtest/gtest.h>

namespace {

using in52test::le;

// Two patrimony items of the installation's entity (one with movements, one without) and one of an
// entity the installation does not hold; a stockroom with a service, a permanent good, a product
// whose requisitions even out and balances of 2.5 and 3.5 in two destinations.
const char *kSeed = R"(
INSERT INTO PT_CADSIT (PK_PT_CADSIT, CODIGO_SIT, EMPRESA_SIT, DESCRICAO_SIT) VALUES (1, 1, 1, 'EM USO NA SECRETARIA DE ADMINISTRACAO E FINANCAS DO MUNIC');
INSERT INTO PT_CADSIT (PK_PT_CADSIT, CODIGO_SIT, EMPRESA_SIT, DESCRICAO_SIT) VALUES (2, 1, 2, 'OUTRA');
INSERT INTO PT_CADPAT (CODIGO_PAT, EMPRESA_PAT, DISCR_PAT, CODIGO_SIT_PAT, TIPO_L10406_ART99, DATAE_PAT) VALUES (10, 1, 'MESA DE ESCRITÓRIO', 1, 'USO ESPECIAL', '2019-07-01 10:30:00');
INSERT INTO PT_CADPAT (CODIGO_PAT, EMPRESA_PAT, DISCR_PAT, CODIGO_SIT_PAT, TIPO_L10406_ART99, DATAE_PAT) VALUES (11, 1, 'CADEIRA', 1, 'USO COMUM', '2020-01-02 00:00:00');
INSERT INTO PT_CADPAT (CODIGO_PAT, EMPRESA_PAT, DISCR_PAT, CODIGO_SIT_PAT, TIPO_L10406_ART99, DATAE_PAT) VALUES (12, 2, 'DA CAMARA', 1, 'USO COMUM', '2020-01-02 00:00:00');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV) VALUES (1, 10, '2019-07-01', 300.00);
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV) VALUES (2, 10, '2024-12-31', 50.90);
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV) VALUES (3, 12, '2020-01-02', 99.00);

INSERT INTO CADGRUPO (PK_CADGRUPO, DB, GRUPO, NOME) VALUES (1, 1, 1, 'EXPEDIENTE');
INSERT INTO CADSUBGR (PK_CADSUBGR, GRUPO, SUBGRUPO, NOME) VALUES (1, 1, 1, 'PAPELARIA');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, GRUPO, SUBGRUPO, DISC1, UNID1, TIPOPRO, USOPRO) VALUES (1, 1, '001', 1, 1, 'PAPEL A4', 'RESMA', 'P', 'C');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, GRUPO, SUBGRUPO, DISC1, UNID1, TIPOPRO, USOPRO) VALUES (2, 1, '002', 1, 1, 'CANETA', 'CX', NULL, '');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, GRUPO, SUBGRUPO, DISC1, UNID1, TIPOPRO, USOPRO) VALUES (3, 1, '003', 1, 1, 'LIMPEZA', 'UN', 'S', 'C');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, GRUPO, SUBGRUPO, DISC1, UNID1, TIPOPRO, USOPRO) VALUES (4, 1, '004', 1, 1, 'ARMÁRIO', 'UN', 'P', 'P');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, GRUPO, SUBGRUPO, DISC1, UNID1, TIPOPRO, USOPRO) VALUES (5, 1, '005', 1, 1, 'CLIPE', 'CX', 'P', 'C');
INSERT INTO ESTOQUE (PK_ESTOQUE, EMPRESA, CADPRO, QUAN3, VATO3, VAUN1, VATO4) VALUES (1, 1, '001', 40, 1116.00, 27.90, 10);
INSERT INTO ESTOQUE (PK_ESTOQUE, EMPRESA, CADPRO, QUAN3, VATO3, VAUN1, VATO4) VALUES (2, 1, '002', 12.5, 222.00, 18.50, 2);
INSERT INTO ESTOQUE (PK_ESTOQUE, EMPRESA, CADPRO, QUAN3, VATO3, VAUN1, VATO4) VALUES (3, 1, '003', 5, 50, 10, 10);
INSERT INTO ESTOQUE (PK_ESTOQUE, EMPRESA, CADPRO, QUAN3, VATO3, VAUN1, VATO4) VALUES (4, 1, '004', 1, 800, 800, 800);
INSERT INTO ESTOQUE (PK_ESTOQUE, EMPRESA, CADPRO, QUAN3, VATO3, VAUN1, VATO4) VALUES (5, 1, '005', 0, 0, 1, 1);
INSERT INTO ESTOQUE (PK_ESTOQUE, EMPRESA, CADPRO, QUAN3, VATO3, VAUN1, VATO4) VALUES (6, 2, '001', 3.5, 97.65, 27.90, 27.90);
INSERT INTO DESTINO (COD, DESTI) VALUES (1, 'Secretaria de Saúde');
INSERT INTO DESTINO (COD, DESTI) VALUES (2, 'Educação');
INSERT INTO CENTROCUSTO (CODCCUSTO, DESTINO) VALUES (1, 1);
INSERT INTO CENTROCUSTO (CODCCUSTO, DESTINO) VALUES (2, 2);
INSERT INTO REQUI (REQUI, ID_REQUI) VALUES (7, 1);
INSERT INTO ICADREQ (PK_ICADREQ, ID_REQUI, EMPRESA, CADPRO, CODCCUSTO, QUAN1, QUAN2) VALUES (1, 1, 1, '001', 1, 5, 2.5);
INSERT INTO ICADREQ (PK_ICADREQ, ID_REQUI, EMPRESA, CADPRO, CODCCUSTO, QUAN1, QUAN2) VALUES (2, 1, 1, '002', 2, 5.5, 2);
INSERT INTO ICADREQ (PK_ICADREQ, ID_REQUI, EMPRESA, CADPRO, CODCCUSTO, QUAN1, QUAN2) VALUES (3, 1, 1, '001', 2, 3, 3);
INSERT INTO ICADREQ (PK_ICADREQ, ID_REQUI, EMPRESA, CADPRO, CODCCUSTO, QUAN1, QUAN2) VALUES (4, 1, 1, '003', 1, 9, 1);
INSERT INTO ICADREQ (PK_ICADREQ, ID_REQUI, EMPRESA, CADPRO, CODCCUSTO, QUAN1, QUAN2) VALUES (5, 1, 1, '004', 1, 2, 1);
)";

class ImportacaoInventario : public ::testing::Test {
protected:
    // Starts an installation from the given SQL. The seed is read as UTF-8 because the expected
    // rows repeat its accented names. An empty seed leaves out the items and stock rows, so there
    // is nothing to import.
    void inicia(const QString &seed = QString::fromUtf8(kSeed)) {
        vesko::test::InstalacaoShell::Opcoes o;
        o.seed = seed;
        inst = std::make_unique<vesko::test::InstalacaoShell>(o);
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
    }
    // Decides whether CAM23 reads requisition balances per destination or the stock of an entity,
    // so it belongs after inicia, which creates inst, and before Importar.
    void modoSetor(bool setor) { inst->executa(QStringLiteral("UPDATE CADCLI SET ESTOQUE_SETOR = '%1'").arg(setor ? 1 : 0)); }
    // Gives a value one fixed spelling so that rows compare as text. Fifteen significant digits
    // show 300.00 + 50.90 as 350.9 without binary rounding noise. A field never filled comes out
    // as nothing, as in DIGITADA|||||.
    static QString texto(const vesko::data::Value &v) {
        using K = vesko::data::Value::Kind;
        switch (v.kind()) {
        case K::Double:
            return QString::number(v.doubleValue(), 'g', 15);
        case K::Date:
            return v.dateValue().toString(Qt::ISODate);
        default:
            return v.toString();
        }
    }
    // The rows of the table, each as its fields joined by "|".
    static QStringList linhas(TDM_IN52Digitado &dm) {
        // Walking the table leaves the cursor past the last row. Imported rows go in before the
        // current row, so a test that imports again must place the cursor first.
        QStringList out;
        auto &cds = dm.cdsDados();
        for (cds.First(); !cds.Eof(); cds.Next()) {
            QStringList campos;
            for (const in52::CampoMembro &c : dm.membro().campos)
                campos << texto(cds.FieldByName(c.nome)->AsValue());
            out << campos.join(u'|');
        }
        return out;
    }
    void TearDown() override { inst.reset(); }

    vesko::test::FakeDialogService dialogos;
    std::unique_ptr<vesko::test::InstalacaoShell> inst;
};

TEST_F(ImportacaoInventario, CAM22TakesThePatrimonyOfTheInstallationsEntitiesBeforeTheCurrentRow) {
    inicia();
    TDM_IN52Digitado dm(*in52::MembroDoCodigo(QStringLiteral("CAM22")));
    dm.DataModuleCreate();
    auto &cds = dm.cdsDados();
    cds.Append();
    cds.FieldByName(u"IDENTIFICACAO")->setValue(QStringLiteral("DIGITADA"));
    cds.Post();
    // Fixes the insert position on DIGITADA. Item 10 goes in before it and item 11 before item 10,
    // which gives CADEIRA, MESA DE ESCRITÓRIO, DIGITADA.
    cds.First();
    dm.Importar();
    EXPECT_TRUE(dialogos.texts().isEmpty());
    // The value sums the item's movements: 300.00 + 50.90 = 350.9 for item 10, and 0 for item 11,
    // which has none. The situation depends on the entity too, since code 1 is OUTRA in entity 2.
    // Its description is cut to 50 characters, ending at FINANCAS D.
    EXPECT_EQ(linhas(dm),
              QStringList({QStringLiteral("CADEIRA|Discriminar|USO COMUM|0|EM USO NA SECRETARIA DE ADMINISTRACAO E FINANCAS D|"
                                          "2020-01-02"),
                           QStringLiteral("MESA DE ESCRITÓRIO|Discriminar|USO ESPECIAL|350.9|EM USO NA SECRETARIA DE "
                                          "ADMINISTRACAO E FINANCAS D|2019-07-01"),
                           QStringLiteral("DIGITADA|||||")}));
}

TEST_F(ImportacaoInventario, APendingRowStopsTheImportAndNothingToImportSaysSo) {
    inicia(QString());
    for (const char *codigo : {"CAM22", "CAM23"}) {
        SCOPED_TRACE(codigo);
        dialogos.shown.clear();
        TDM_IN52Digitado dm(*in52::MembroDoCodigo(QString::fromLatin1(codigo)));
        dm.DataModuleCreate();
        auto &cds = dm.cdsDados();
        // The three imports meet the table in different states. Append leaves a new row open,
        // giving the first message; Post and Edit leave an existing row open, giving the second.
        // After the last Post no row is open, so the import looks for data and finds none.
        cds.Append();
        cds.FieldByName(u"IDENTIFICACAO")->setValue(QStringLiteral("NOVA"));
        dm.Importar();
        cds.Post();
        cds.Edit();
        cds.FieldByName(u"IDENTIFICACAO")->setValue(QStringLiteral("ALTERADA"));
        dm.Importar();
        cds.Post();
        dm.Importar();
        EXPECT_EQ(dialogos.texts(),
                  QStringList({QStringLiteral("Confirme ou cancele antes de tentar inserir um novo registro!"),
                               QStringLiteral("Este Registro esta sendo alterado, salve ou cancele antes de tentar incluir outro!"),
                               QStringLiteral("Nenhum dado a importar")}));
        EXPECT_EQ(dialogos.shown.last().message.icon, vesko::ui::Icon::Information);
        EXPECT_EQ(linhas(dm).size(), 1);
    }
}

// Sector mode: the balance of the requisitions per destination, four blanks before the description,
// the quantity rounded half to even; the statement file keeps the blanks and is UTF-8.
TEST_F(ImportacaoInventario, CAM23BySectorRoundsHalfToEvenAndKeepsTheFourBlanks) {
    inicia();
    modoSetor(true);
    TDM_IN52Digitado dm(*in52::MembroDoCodigo(QStringLiteral("CAM23")));
    dm.DataModuleCreate();
    // The balance is QUAN1 minus QUAN2: 5 - 2.5 = 2.5 rounds to 2 for PAPEL A4, and 5.5 - 2 = 3.5
    // rounds to 4 for CANETA. The value multiplies the unrounded balance by VATO4, so CANETA gets
    // 3.5 x 2 = 7, not 8. PAPEL A4 in destination 2 comes to 3 - 3 = 0 and gives no row.
    dm.Importar(QStringLiteral("1"));
    // Rows come by the destination's and the product's codes, each inserted before the one before.
    EXPECT_EQ(linhas(dm), QStringList({QStringLiteral("    CANETA|4|7|Educação"),
                                       QStringLiteral("    PAPEL A4|2|25|Secretaria de Saúde")}));
    // Imprimir writes to the path in ArquivoCSV, so it is set first. In the statement Educação
    // becomes EDUCACAO, in upper case and without its accents.
    ArquivoCSV = RetornaCaminho(QStringLiteral("D")) + QStringLiteral("CAM23.csv");
    dm.Imprimir();
    EXPECT_EQ(le(ArquivoCSV), QByteArray("    CANETA|4|7|EDUCACAO\r\n    PAPEL A4|2|25|SECRETARIA DE SAUDE\r\n"));
}

// One stock: the entity's year-end stock of consumption goods; without an entity, the installation's.
TEST_F(ImportacaoInventario, CAM23WithOneStockReadsTheEntitysStock) {
    inicia();
    modoSetor(false);
    TDM_IN52Digitado dm(*in52::MembroDoCodigo(QStringLiteral("CAM23")));
    dm.DataModuleCreate();
    // CANETA's 12.5 rounds to the even 12, while its 222 is the stored VATO3, not 12.5 x 18.50 =
    // 231.25. Product 005 has no stock and gives no row. CANETA is taken although its TIPOPRO is
    // null and its USOPRO empty.
    dm.Importar(QString());
    // Rows come by the product's code, each inserted before the one before.
    EXPECT_EQ(linhas(dm), QStringList({QStringLiteral("CANETA|12|222|"), QStringLiteral("PAPEL A4|40|1116|")}));
    // Puts the cursor back on entity 1's PAPEL A4 after linhas ran past it. Entity 2's 3.5 rounds
    // to 4 and lands just before that row; a second import adds to the rows already there.
    dm.cdsDados().Last();
    dm.Importar(QStringLiteral("2"));
    EXPECT_EQ(linhas(dm), QStringList({QStringLiteral("CANETA|12|222|"), QStringLiteral("PAPEL A4|4|97.65|"),
                                       QStringLiteral("PAPEL A4|40|1116|")}));
    // ArquivoCSV outlives the fixture, so the path is cleared for whatever test runs next.
    ArquivoCSV.clear();
}

// The registers as the suite also keeps them. A patrimony item or a requisition item whose
// situation, product, cost centre or stock the registers lack, or a quantity not given, reaches no
// row: the rows the import brings are named after them. Two destinations of one name stay two rows;
// a product without average value gets an empty value to type, not 0.
TEST_F(ImportacaoInventario, WhatTheRegistersCannotGiveIsNamedAndAValueNotGivenStaysToType) {
    // A change made to the seed and its result: linhas holds the rows the table must have, fora
    // the names passed to MensagemForaDaImportacao. An empty fora means that no dialog may appear.
    struct Caso {
        const char *nome;
        const char *codigo;
        int setor; // -1 for CAM22
        const char *mudanca;
        QStringList linhas;
        QStringList fora;
    };
    // A null QUAN2 makes the balance unknown, so requisition item 1 is named and not counted as 5
    // - 0. A null VATO4 still leaves a known quantity, so CANETA keeps its row with 4 and an empty
    // value. Zero balances, services and permanent goods drop out without being named.
    const Caso casos[] = {
        {"item without situation", "CAM22", -1, "UPDATE PT_CADPAT SET CODIGO_SIT_PAT = 9 WHERE CODIGO_PAT = 11;",
         {"MESA DE ESCRITÓRIO|Discriminar|USO ESPECIAL|350.9|EM USO NA SECRETARIA DE ADMINISTRACAO E FINANCAS D|2019-07-01"},
         {"bem 11: sem situação cadastrada"}},
        {"item of no entity", "CAM22", -1, "UPDATE PT_CADPAT SET EMPRESA_PAT = NULL WHERE CODIGO_PAT = 11;",
         {"MESA DE ESCRITÓRIO|Discriminar|USO ESPECIAL|350.9|EM USO NA SECRETARIA DE ADMINISTRACAO E FINANCAS D|2019-07-01"},
         {"bem 11: sem situação cadastrada"}},
        {"product not registered", "CAM23", 1, "UPDATE ICADREQ SET CADPRO = '999' WHERE PK_ICADREQ = 2;",
         {"    PAPEL A4|2|25|Secretaria de Saúde"},
         {"requisição 1, produto 999: produto, grupo, subgrupo, centro de custo, requisição, estoque ou destino não cadastrado"}},
        {"cost centre not registered", "CAM23", 1, "UPDATE ICADREQ SET CODCCUSTO = 9 WHERE PK_ICADREQ = 1;",
         {"    CANETA|4|7|Educação"},
         {"requisição 1, produto 001: produto, grupo, subgrupo, centro de custo, requisição, estoque ou destino não cadastrado"}},
        {"quantity not given", "CAM23", 1, "UPDATE ICADREQ SET QUAN2 = NULL WHERE PK_ICADREQ = 1;",
         {"    CANETA|4|7|Educação"}, {"requisição 1, produto 001: quantidade não informada"}},
        {"two destinations of one name", "CAM23", 1, "UPDATE DESTINO SET DESTI = 'Secretaria de Saúde';",
         {"    CANETA|4|7|Secretaria de Saúde", "    PAPEL A4|2|25|Secretaria de Saúde"}, {}},
        {"product without average value", "CAM23", 1, "UPDATE ESTOQUE SET VATO4 = NULL WHERE CADPRO = '002';",
         {"    CANETA|4||Educação", "    PAPEL A4|2|25|Secretaria de Saúde"}, {}},
        {"stock of a product not registered", "CAM23", 0, "UPDATE ESTOQUE SET CADPRO = '999' WHERE PK_ESTOQUE = 2;",
         {"PAPEL A4|40|1116|"}, {"produto 999: não cadastrado"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        inicia(QString::fromUtf8(kSeed) + QString::fromUtf8(c.mudanca));
        // CAM22 does not depend on the sector setting, so -1 leaves it alone and the import below
        // gets no entity.
        if (c.setor >= 0)
            modoSetor(c.setor == 1);
        dialogos.shown.clear();
        TDM_IN52Digitado dm(*in52::MembroDoCodigo(QString::fromLatin1(c.codigo)));
        dm.DataModuleCreate();
        dm.Importar(c.setor >= 0 ? QStringLiteral("1") : QString());
        EXPECT_EQ(linhas(dm), c.linhas);
        EXPECT_EQ(dialogos.texts(), c.fora.isEmpty() ? QStringList() : QStringList{MensagemForaDaImportacao(c.fora)})
            << dialogos.texts().join(u'\n').toStdString();
        // Ends this installation before the next inicia. Assigning over it would build the new one
        // first and have two alive at once.
        inst.reset();
    }
}

} // namespace
