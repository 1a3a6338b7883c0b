// The typed IN 46/2017 demonstratives nº 9, 12 and 13: their table files, seeds, titles and printing
// of the rows as they stand in the grid.
#include "reports_in46_in52/IN46TestSupport.h"

#include "core/errors/TrataErros.h"
#include "platform/ui/DataSetGrid.h"
#include "reports_in46_in52/in46/TFrmDigitadosIN46.h"

#include <QFile>
#include <QLineEdit>

using namespace vesko;

namespace {

class Digitados : public in46test::Instalacao {
protected:
    void SetUp() override { inicia({}); }
    static QString arquivo(const char *nome) { return RetornaCaminho(QStringLiteral("D")) + QString::fromLatin1(nome); }
    static QString titulo(ui::DataSetGrid &grade, const QString &campo) {
        for (int i = 0; i < grade.model()->columnCount(); ++i)
            if (grade.fieldNameAt(i) == campo)
                return grade.model()->headerData(i, Qt::Horizontal).toString();
        return {};
    }
};

} // namespace

// The first opening writes the table with its four kinds of expense; the year titles run from the
// year before the fiscal year to two years after it, in the grid and the report; only the RCL line
// is framed; the kinds cannot be typed over.
TEST_F(Digitados, N13StartsWithItsFourKindsTitlesItsYearsAndFramesOnlyTheRcl) {
    ASSERT_FALSE(QFile::exists(arquivo("VESKODESPESAPESSOAL.XML")));
    abre(item46(QStringLiteral("13")), [&](QDialog &d) {
        EXPECT_TRUE(QFile::exists(arquivo("VESKODESPESAPESSOAL.XML")));
        auto &f = static_cast<TFrmDespesaPessoal &>(d);
        EXPECT_EQ(titulo(*f.DBGrid1, QStringLiteral("QTDANT1")), QStringLiteral("QUANT. ANO 2024"));
        EXPECT_EQ(titulo(*f.DBGrid1, QStringLiteral("VALOR2")), QStringLiteral("VL. PAGO ANO 2027"));
        EXPECT_EQ(titulo(*f.DBGrid1, QStringLiteral("DESPESA")), QStringLiteral("Despesa com Pessoal"));
        EXPECT_TRUE(f.Dm_().tabela.cdsDados.FieldByName(u"DESPESA")->ReadOnly());
        imprime(d);
    });
    ASSERT_EQ(preview.documentos.size(), 1u);
    EXPECT_EQ(preview.textos(QStringLiteral("dbDESPESA")),
              (QStringList{"EFETIVO", "COMISSIONADO", "TEMPORÁRIO", "RCL"}));
    EXPECT_EQ(preview.textos(QStringLiteral("lblQtdAnt1")), QStringList{"QUANT. ANO 2024"});
    EXPECT_EQ(preview.textos(QStringLiteral("lblValor2")), QStringList{"VL. PAGO ANO 2027"});
    EXPECT_EQ(preview.textos(QStringLiteral("dbVALOR")), (QStringList{"0,00", "0,00", "0,00", "0,00"}));
    int molduras = 0;
    double yMoldura = -1, yRcl = -2;
    const auto &doc = preview.documentos.back();
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto &b : doc.page(p).boxes) {
            if (b.component == QLatin1String("Shape")) {
                ++molduras;
                yMoldura = b.rect.top();
            }
            if (b.component == QLatin1String("dbDESPESA") && b.text == QLatin1String("RCL"))
                yRcl = b.rect.top();
        }
    EXPECT_EQ(molduras, 1);
    EXPECT_NEAR(yMoldura, yRcl, 1.0);
}

// Printing reads the table as it stands: a row typed and not saved prints, the file keeps what was
// saved (nothing); the law edits of nº 9 are neither printed nor kept.
TEST_F(Digitados, N9AndN12PrintTheRowsTypedWithoutSaving) {
    struct Caso {
        const char *numero;
        const char *arquivo;
        const char *campo;
        const char *texto;
    };
    for (const Caso &c : {Caso{"9", "VESKOEMPRESTIMOS2.XML", "CREDOR", "BANCO DO NORDESTE"},
                          Caso{"12", "VESKOSAUDEESTAB.XML", "NOME", "POSTO DE SAÚDE CENTRAL"}}) {
        SCOPED_TRACE(c.numero);
        abre(item46(QString::fromLatin1(c.numero)), [&](QDialog &d) {
            auto &f = static_cast<TFrmDigitadoIN46 &>(d);
            if (auto *lei = d.findChild<QLineEdit *>(QStringLiteral("edLei")))
                lei->setText(QStringLiteral("LEI 123"));
            auto &cds = static_cast<data::TClientDataSet &>(*f.DBGrid1->dataSet());
            cds.Append();
            cds.FieldByName(QString::fromLatin1(c.campo))->setAsString(QString::fromUtf8(c.texto));
            imprime(d);
        });
        EXPECT_EQ(preview.textos(QStringLiteral("db") + QString::fromLatin1(c.campo)),
                  QStringList{QString::fromUtf8(c.texto)});
        EXPECT_FALSE(preview.tudo().contains(QStringLiteral("LEI 123")));
        QFile f(arquivo(c.arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("CENTRAL")) << "nothing saved";
    }
}

// "&Ok" keeps the rows: the next opening shows them.
TEST_F(Digitados, OkSavesTheTableForTheNextOpening) {
    abre(item46(QStringLiteral("12")), [&](QDialog &d) {
        auto &f = static_cast<TFrmDigitadoIN46 &>(d);
        auto &cds = static_cast<data::TClientDataSet &>(*f.DBGrid1->dataSet());
        cds.Append();
        cds.FieldByName(u"TIPO")->setAsString(QStringLiteral("UBS"));
        f.btnOK->click();
    });
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Dados Salvos !")));
    abre(item46(QStringLiteral("12")), [&](QDialog &d) {
        auto &f = static_cast<TFrmDigitadoIN46 &>(d);
        EXPECT_EQ(f.DBGrid1->dataSet()->RecordCount(), 1);
        imprime(d);
    });
    EXPECT_EQ(preview.textos(QStringLiteral("dbTIPO")), QStringList{"UBS"});
}
