// IN 46/2017 statement nº 26, the year's commitments by budget unit, opened from the hub's IN 46 list:
// every commitment whose amount is not zero, a negative one included, with the amounts worked out by
// hand below.
#include "reports_in46_in52/IN46TestSupport.h"

#include "reports_in46_in52/in46/TFrmEmpenhosPorUnid.h"

#include <QCheckBox>
#include <QComboBox>

using namespace vesko;

namespace {

// Commitments of 2025 on ficha 1: nº 31 of 700.00 (reinforced by 100.00, liquidated 400.00, paid
// 250.00), nº 32 of -150.00 (a negative commitment), nº 33 of 0.00 (left out).
// Nº 31: to pay 700 + 100 - 250 = 550.00.
const char *const kEmpenhos = R"(
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO, CATEC, DOTAC) VALUES (1, 1, 1, 'N', '020101', '3.3.90.30', 10000);
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (1, 1, 'PAPELARIA CENTRAL');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (31, 31, 1, 31, '2025-02-10', 700, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (32, 32, 1, 32, '2025-03-10', -150, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (33, 33, 1, 33, '2025-04-10', 0, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, REFORCO, PKEMPA) VALUES (34, 34, 1, 31, '2025-05-10', 100, 1, 'S', 31);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (1, 31, 1, 1, '2025-06-10', 400);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, EMPRESA, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, 31, 1, '2025-07-10', 250);
)";

class EmpenhosIN46 : public in46test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kEmpenhos)); }
    QStringList textos(const char *componente) const {
        return preview.textos(QString::fromLatin1(componente));
    }
};

} // namespace

TEST_F(EmpenhosIN46, N26ListsTheYearsCommitmentsWhoseAmountIsNotZero) {
    abre(item46(QStringLiteral("26")), [](QDialog &d) {
        auto *f = qobject_cast<TFrmEmpenhosPorUnid *>(&d);
        ASSERT_NE(f, nullptr);
        for (const char *marca : {"ckOrcamentario", "ckExtra", "ckRestos"})
            EXPECT_TRUE(f->findChild<QCheckBox *>(QString::fromLatin1(marca))->isChecked()) << marca;
        f->cboOrdem->setCurrentIndex(1);
        imprime(d);
    });
    ASSERT_EQ(preview.documentos.size(), 1u);
    EXPECT_EQ(textos("dbNEMPG"), (QStringList{"31", "32"}));
    EXPECT_EQ(textos("dbVADEM"), (QStringList{"700,00", "-150,00"}));
    EXPECT_EQ(textos("dbREFORCO"), (QStringList{"100,00", "0,00"}));
    EXPECT_EQ(textos("dbVAPAG"), (QStringList{"250,00", "0,00"}));
    EXPECT_EQ(textos("dbAPAGAR"), (QStringList{"550,00", "-150,00"}));
    EXPECT_EQ(textos("Tit1"), QStringList{"DEMONSTRATIVO Nº 26: EMPENHOS POR UNIDADE ORÇAMENTÁRIA"});
}

// A commitment number of ten digits and a creditor's long name print within their columns: the
// number on one line, nothing cut.
TEST_F(EmpenhosIN46, N26PrintsTenDigitNumbersAndLongNamesWithinTheirColumns) {
    inst->executa(QStringLiteral(
        "INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (2, 2, 'FORNECEDORA DE MATERIAIS DE CONSTRUÇÃO E "
        "SERVIÇOS GERAIS DO MARANHÃO LTDA')"));
    inst->executa(QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) "
                                 "VALUES (35, 35, 1, 2025000123, '2025-08-10', 1234567.89, 2)"));
    abre(item46(QStringLiteral("26")), [this](QDialog &d) { imprime(d); });
    ASSERT_EQ(preview.documentos.size(), 1u);
    EXPECT_TRUE(textos("dbNEMPG").contains(QStringLiteral("2025000123"))) << textos("dbNEMPG").join(u' ').toStdString();
    EXPECT_TRUE(preview.documentos.back().overflows.empty())
        << preview.documentos.back().overflowReport().join(u'\n').toStdString();
}
