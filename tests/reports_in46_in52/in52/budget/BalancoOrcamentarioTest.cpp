// The budget balance files BO01 to BO04 over a small year of two entities: the expected files of
// golden/ were worked out by hand from the tables' rules (levels and their cut, the categories'
// sums, the remainders' years and signs, the placeholders) and are kept in Windows-1252.
#include "support/Caminhos.h"
#include "reports_in46_in52/in52/budget/QuadrosBO.h"
#include "reports_in46_in52/in52/budget/TDM_UBO.h"
#include "reports_in46_in52/in52/budget/TFrmBO.h"
#include "reports_in46_in52/in52/writer/ValoresExigidosIN52.h"

#include "core/modules/PrincipalMA.h"
#include "reports_in09/common/GrupoOpcoes.h"
#include "reports_in46_in52/in52/PastaDadosIN52.h"
#include "shell/InstalacaoShell.h"
#include "shell/main/TFrmEntidade.h"
#include "support/FakeDialogService.h"
#include "support/ModalWatch.h"

#include "platform/data/TClientDataSet.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using in52test::le;
using vesko::test::FakeDialogService;
using vesko::test::InstalacaoShell;

namespace {

const QString kGolden = vesko::test::testsDir("/reports_in46_in52/in52/budget/golden/");

QString sucesso(const QString &caminho) {
    return QStringLiteral("Arquivo Gerado Com Sucesso: ") + caminho;
}

QString seed(const QString &arquivo) {
    if (arquivo.isEmpty())
        return {};
    return QString::fromUtf8(le(kGolden + arquivo));
}

std::unique_ptr<InstalacaoShell> instalacao2024(const QString &seedSql) {
    InstalacaoShell::Opcoes o;
    o.anoIni = 2024;
    o.exercicio = QStringLiteral("2024");
    o.seed = seedSql;
    auto inst = std::make_unique<InstalacaoShell>(o);
    const QStringList erros = inst->iniciaTDM();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    return inst;
}

// What a run of a hand-worked case shows: the rows its table's rule leaves out, named first (the
// case's <code>.avisos.txt, one line each), then the success.
QStringList ditasDoCaso(const QString &pasta, const QString &codigo, const QString &caminho) {
    QStringList ditas;
    const QString avisos = pasta + codigo + QStringLiteral(".avisos.txt");
    if (QFileInfo::exists(avisos))
        ditas << in52::MensagemForaDoArquivo(codigo, QString::fromUtf8(le(avisos)).split(u'\n', Qt::SkipEmptyParts));
    return ditas << sucesso(caminho);
}

const ItemBO &itemDoCodigo(const QString &codigo) {
    for (const ItemBO &i : ItensBO())
        if (i.codigo == codigo)
            return i;
    throw std::runtime_error(codigo.toStdString());
}

// Each case folder: caso.ini (the seed, the entity or none for "Consolidado", the period) and the
// files the court must receive. Adding a case adds no code.
TEST(BalancoOrcamentarioGolden, EachTableWritesTheFileWorkedOutByHand) {
    const QStringList casos = QDir(kGolden).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(casos, (QStringList{"consolidado", "entidade1", "entidade2", "vazio"}));
    for (const QString &caso : casos) {
        SCOPED_TRACE(caso.toStdString());
        const QString pasta = kGolden + caso + u'/';
        ASSERT_TRUE(QFileInfo::exists(pasta + QStringLiteral("caso.ini")));
        QSettings ini(pasta + QStringLiteral("caso.ini"), QSettings::IniFormat);
        const QString empresa = ini.value(QStringLiteral("caso/empresa")).toString();
        const QDate inicio = QDate::fromString(ini.value(QStringLiteral("caso/inicio")).toString(), Qt::ISODate);
        const QDate fim = QDate::fromString(ini.value(QStringLiteral("caso/fim")).toString(), Qt::ISODate);
        ASSERT_TRUE(inicio.isValid() && fim.isValid());
        const QStringList esperados = QDir(pasta).entryList({QStringLiteral("BO0*.csv")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(esperados.isEmpty());

        FakeDialogService dialogos;
        auto inst = instalacao2024(seed(ini.value(QStringLiteral("caso/seed")).toString()));
        QTemporaryDir saida;
        for (const QString &esperado : esperados) {
            const ItemBO &item = itemDoCodigo(QFileInfo(esperado).completeBaseName());
            SCOPED_TRACE(item.codigo.toStdString());
            dialogos.shown.clear();
            ArquivoCSV = saida.filePath(esperado);
            TDM_UBO dm(item.quadro, DM->Conexao);
            dm.CodEnt = empresa;
            dm.Imprimir(inicio, fim, empresa.isEmpty() ? 1 : 0);
            EXPECT_EQ(le(ArquivoCSV), le(pasta + esperado));
            EXPECT_EQ(dialogos.texts(), ditasDoCaso(pasta, item.codigo, ArquivoCSV))
                << dialogos.texts().join(u"\n").toStdString();
        }
        // No settings record is left for these files.
        EXPECT_FALSE(QFileInfo::exists(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VESKOQUVA.INI")));
        ArquivoCSV.clear();
    }
}

// The year's rows as the suite also keeps them: an allocation stored twice under its FICHA (the
// suite keeps no key on it), a category padded with blanks, a receipt without date, a revenue
// allocation without nature, an allocation without entity. Each either leaves the hand-worked file
// as it is, or is left out of the file by the table's rule and named first (with what the
// hand-worked case names already).
TEST(BalancoOrcamentario, RowsStoredTwiceOrPaddedChangeNothingAndRowsLeftOutAreNamed) {
    struct Caso {
        const char *nome;
        const char *codigo;
        const char *empresa; // "" for "Consolidado"
        const char *sql;
        const char *fora; // "" when the golden file is written
        const char *confira = ""; // a row the golden file is written with, named to look at
    };
    const Caso casos[] = {
        {"material allocation stored twice", "BO02", "",
         "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CATEC, DOTAC) VALUES (110, 10, 1, 'N', '3.3.90.30', 1000);", ""},
        {"allocation stored twice, entity", "BO02", "1",
         "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CATEC, DOTAC) VALUES (111, 11, 1, 'N', '3.1.90.11', 5000);", ""},
        {"remainders allocation stored twice", "BO03", "",
         "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, RPROC) VALUES (120, 20, 1, 'N', 'N');", ""},
        {"processed remainders allocation stored twice", "BO04", "",
         "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, RPROC) VALUES (121, 21, 1, 'N', 'S');", ""},
        {"revenue allocation stored twice", "BO01", "",
         "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA) VALUES (101, 1, 1, 'N', '1.1.1.2.50.0.1', 1500);", ""},
        {"remainder's category padded", "BO03", "", "UPDATE DESPES SET CATEC_ANT = '3.3.90.30   ' WHERE PKEMP = 2002;", ""},
        {"receipt without date", "BO01", "", "UPDATE RECEIT SET DTLAN = NULL WHERE PK_RECEIT = 1;",
         "Data do lançamento da receita não informada: ficha 1, lançamento 1"},
        {"receipt on no allocation", "BO01", "", "UPDATE RECEIT SET FICHA = NULL WHERE PK_RECEIT = 3;",
         "Lançamento de receita sem ficha de receita: lançamento 3"},
        {"revenue allocation without nature", "BO01", "", "UPDATE RECDIS SET CODRE = '  ' WHERE FICHA = 2;",
         "Natureza da receita da ficha não informada: ficha 2"},
        {"revenue allocation without entity", "BO01", "1", "UPDATE RECDIS SET EMPRESA = NULL WHERE FICHA = 2;",
         "Ficha sem entidade (fora do arquivo de qualquer entidade): ficha 2"},
        {"expense allocation without entity", "BO02", "1", "UPDATE DESDIS SET EMPRESA = NULL WHERE FICHA = 12;",
         "Ficha sem entidade (fora do arquivo de qualquer entidade): ficha 12"},
        // An extra-budget line's appropriation and remainders are in the tables too, and so in no entity's
        // file without one.
        {"extra-budget allocation with appropriation, without entity", "BO02", "1",
         "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CATEC, DOTAC) VALUES (16, 16, NULL, 'S', '3.3.90.30', 10);",
         "Ficha sem entidade (fora do arquivo de qualquer entidade): ficha 16"},
        {"extra-budget remainders allocation without entity", "BO04", "1",
         "UPDATE DESDIS SET EMPRESA = NULL, EXTRA = 'S' WHERE FICHA = 21;",
         "Ficha sem entidade (fora do arquivo de qualquer entidade): ficha 21"},
        {"category not registered", "BO02", "",
         "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CATEC, DOTAC) VALUES (15, 15, 1, 'N', '3.3.90.99', 10);",
         "Categoria econômica da ficha não cadastrada: ficha 15 (3.3.90.99)"},
        {"remainders allocation with appropriation and no category", "BO02", "", "UPDATE DESDIS SET DOTAC = 10 WHERE FICHA = 20;",
         "Categoria econômica da ficha não cadastrada: ficha 20 (sem categoria)"},
        {"extra-budget allocation with appropriation and no category", "BO02", "",
         "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, DOTAC) VALUES (16, 16, 1, 'S', 10);",
         "Categoria econômica da ficha não cadastrada: ficha 16 (sem categoria)"},
        {"remainder marked neither processed nor not", "BO03", "", "UPDATE DESDIS SET RPROC = NULL WHERE FICHA = 22;",
         "Restos a pagar em ficha sem indicação de processados ou não processados: empenho 2005 (ficha 22)"},
        {"remainder's category not registered", "BO04", "", "UPDATE DESPES SET CATEC_ANT = '4.4.90.99' WHERE PKEMP = 2007;",
         "Restos a pagar sem categoria cadastrada ou sem unidade de origem: empenho 2007 (ficha 21)"},
        // The consolidated file reads every allocation, with entity or without.
        {"allocation without entity, consolidated", "BO02", "", "UPDATE DESDIS SET EMPRESA = NULL WHERE FICHA = 12;", ""},
        {"payment share without commitment", "BO02", "1", "UPDATE RATEIO_PAGAMENTO SET PKEMP = NULL WHERE PK_RATEIO_PAGAMENTO = 1;",
         "Pagamento sem empenho: ordem de pagamento 1"},
        {"remainder's payment share without commitment", "BO04", "",
         "UPDATE RATEIO_PAGAMENTO SET PKEMP = NULL WHERE PK_RATEIO_PAGAMENTO = 12;", "Pagamento sem empenho: ordem de pagamento 12"},
        // A payment share stored under another entity counts on its commitment, and is named.
        {"payment under another entity", "BO02", "1", "UPDATE RATEIO_PAGAMENTO SET EMPRESA = 2 WHERE PK_RATEIO_PAGAMENTO = 1;",
         "", "Pagamento lançado por outra entidade que a do empenho: empenho 1001 (pagamento da entidade 2)"},
        {"remainder's payment under another entity", "BO04", "",
         "UPDATE RATEIO_PAGAMENTO SET EMPRESA = 2 WHERE PK_RATEIO_PAGAMENTO = 12;", "",
         "Pagamento lançado por outra entidade que a do empenho: empenho 2007 (pagamento da entidade 2)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FakeDialogService dialogos;
        auto inst = instalacao2024(seed(QStringLiteral("balanco.sql")) + u'\n' + QString::fromUtf8(c.sql));
        QTemporaryDir saida;
        const ItemBO &item = itemDoCodigo(QString::fromLatin1(c.codigo));
        const QString empresa = QString::fromLatin1(c.empresa);
        ArquivoCSV = saida.filePath(item.codigo + QStringLiteral(".csv"));
        TDM_UBO dm(item.quadro, DM->Conexao);
        dm.CodEnt = empresa;
        dm.Imprimir(QDate(2024, 1, 1), QDate(2024, 12, 31), empresa.isEmpty() ? 1 : 0);
        const QString pasta =
            kGolden + (empresa.isEmpty() ? QStringLiteral("consolidado/") : QStringLiteral("entidade") + empresa + u'/');
        // The checks name in their order: an allocation without entity before the rest.
        QStringList fora;
        const QString avisos = pasta + item.codigo + QStringLiteral(".avisos.txt");
        if (QFileInfo::exists(avisos))
            fora << QString::fromUtf8(le(avisos)).split(u'\n', Qt::SkipEmptyParts);
        if (QByteArray(c.fora).startsWith("Ficha sem entidade"))
            fora.prepend(QString::fromUtf8(c.fora));
        else if (*c.fora)
            fora << QString::fromUtf8(c.fora);
        QStringList ditas;
        if (!fora.isEmpty())
            ditas << in52::MensagemForaDoArquivo(item.codigo, fora);
        if (*c.confira)
            ditas << in52::MensagemConfiraNoArquivo(item.codigo, {QString::fromUtf8(c.confira)});
        EXPECT_EQ(dialogos.texts(), ditas << sucesso(ArquivoCSV)) << dialogos.texts().join(u'\n').toStdString();
        if (*c.fora)
            EXPECT_TRUE(QFileInfo::exists(ArquivoCSV));
        else
            EXPECT_EQ(le(ArquivoCSV), le(pasta + item.codigo + QStringLiteral(".csv")));
        ArquivoCSV.clear();
    }
}

TEST(BalancoOrcamentario, TheCodeCutKeepsItsDotsForShortCodesAndDropsWhatPassesEightCharacters) {
    const std::pair<const char *, const char *> casos[] = {
        {"11125001", "1.1.1.2.50.0.1"}, {"1", "1......"}, {"111250", "1.1.1.2.50.."},
        {"", "......"},                {"123456789", "1.2.3.4.56.7.8"},
    };
    for (const auto &[codigo, cortado] : casos)
        EXPECT_EQ(CorteBO(QString::fromLatin1(codigo)), QString::fromLatin1(cortado)) << codigo;
}

// The screens over the same year.
class TelaBO : public ::testing::Test {
protected:
    void SetUp() override {
        inst = instalacao2024(seed(QStringLiteral("balanco.sql")));
        RegistraTFrmEntidade();
    }
    void TearDown() override {
        inst.reset();
        ArquivoCSV.clear();
    }
    // The screen as the hub leaves it: the year as period, the file's path set.
    template <class Tela> std::unique_ptr<Tela> abre() {
        auto form = std::make_unique<Tela>();
        form->dtIni = QDate(2024, 1, 1);
        form->dtfim = QDate(2024, 12, 31);
        ArquivoCSV = saida.filePath(form->item().codigo + QStringLiteral(".csv"));
        form->show();
        return form;
    }

    FakeDialogService dialogos;
    std::unique_ptr<InstalacaoShell> inst;
    QTemporaryDir saida;
};

// "Entidade" is chosen at start; a blank edit or a code no entity has gets the table's warning (BO01
// words it differently) and nothing is written; "Consolidado" then writes.
TEST_F(TelaBO, AnEntityThatIsBlankOrUnknownWritesNothing) {
    const std::pair<QuadroBO, const char *> telas[] = {
        {QuadroBO::BO01, "Escolhendo a opção por entidade, é obrigatório informar o número da mesma!"},
        {QuadroBO::BO02, "Escolhendo filtrar por entidade, é obrigatório informar o número da mesma!"},
        {QuadroBO::BO03, "Escolhendo filtrar por entidade, é obrigatório informar o número da mesma!"},
        {QuadroBO::BO04, "Escolhendo filtrar por entidade, é obrigatório informar o número da mesma!"},
    };
    for (const auto &[quadro, aviso] : telas) {
        TFrmBO form(quadro);
        SCOPED_TRACE(form.item().codigo.toStdString());
        form.dtIni = QDate(2024, 1, 1);
        form.dtfim = QDate(2024, 12, 31);
        ArquivoCSV = saida.filePath(form.item().codigo + QStringLiteral(".csv"));
        form.show();
        EXPECT_EQ(form.REntidade->ItemIndex(), 0);
        EXPECT_FALSE(form.GroupBox6->isHidden());
        for (const char *codigo : {"", "   ", "99", "1x", "-1"}) {
            SCOPED_TRACE(codigo);
            dialogos.shown.clear();
            form.edEntidade->setText(QString::fromLatin1(codigo));
            form.BtnImprimir->click();
            EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(aviso)});
            ASSERT_EQ(dialogos.shown.size(), 1);
            EXPECT_EQ(dialogos.shown[0].message.icon, vesko::ui::Icon::Warning);
            EXPECT_FALSE(QFileInfo::exists(ArquivoCSV));
        }
        dialogos.shown.clear();
        form.REntidade->item(1)->click();
        EXPECT_TRUE(form.GroupBox6->isHidden());
        form.BtnImprimir->click();
        EXPECT_EQ(le(ArquivoCSV), le(kGolden + QStringLiteral("consolidado/") + form.item().codigo +
                                     QStringLiteral(".csv")));
        EXPECT_EQ(dialogos.texts(), ditasDoCaso(kGolden + QStringLiteral("consolidado/"), form.item().codigo, ArquivoCSV));
        form.REntidade->item(0)->click();
        EXPECT_FALSE(form.GroupBox6->isHidden());
    }
}

// A code typed without the chooser filters the file: the council's expense alone.
TEST_F(TelaBO, ATypedCodeFiltersTheFileByThatEntity) {
    auto form = abre<TFrmBO02>();
    form->edEntidade->setText(QStringLiteral(" 2 "));
    form->BtnImprimir->click();
    EXPECT_EQ(le(ArquivoCSV), le(kGolden + QStringLiteral("entidade2/BO02.csv")));
    EXPECT_EQ(form->dm().CodEnt, QStringLiteral("2"));
    EXPECT_EQ(form->dm().NomeEnt, QStringLiteral("CÂMARA MUNICIPAL"));
    EXPECT_EQ(dialogos.texts(), QStringList{sucesso(ArquivoCSV)});
}

// The chooser changes the entity only on "&Confirmar"; "&Todos" and "Cancela&r" leave the one chosen.
TEST_F(TelaBO, TheChooserChangesTheEntityOnlyWhenConfirmed) {
    auto form = abre<TFrmBO04>();
    const auto escolhe = [&form](int empresa, QPushButton *TFrmEntidade::*botao) {
        vesko::test::quandoModalAbrir<TFrmEntidade>([empresa, botao](TFrmEntidade &chooser) {
            ASSERT_TRUE(chooser.cdsEntidade().Locate(QStringLiteral("EMPRESA"), empresa));
            (chooser.*botao)->click();
        });
        form->btnEntidade1->click();
    };
    escolhe(2, &TFrmEntidade::btnOK);
    EXPECT_EQ(form->edEntidade->text(), QStringLiteral("2"));
    EXPECT_EQ(form->lblEntidade->text(), QStringLiteral("CÂMARA MUNICIPAL    "));
    auto &dm = dynamic_cast<TDM_UBO04 &>(form->dm());
    EXPECT_EQ(dm.CODENT, QStringLiteral("2"));
    EXPECT_EQ(dm.NOMEENT, QStringLiteral("CÂMARA MUNICIPAL"));
    for (QPushButton *TFrmEntidade::*botao : {&TFrmEntidade::BitBtn1, &TFrmEntidade::btncancelar}) {
        escolhe(1, botao);
        EXPECT_EQ(form->edEntidade->text(), QStringLiteral("2"));
        EXPECT_EQ(form->lblEntidade->text(), QStringLiteral("CÂMARA MUNICIPAL    "));
        EXPECT_EQ(form->dm().CodEnt, QStringLiteral("2"));
    }
    // Every category of the council is skipped: the file stays empty.
    form->BtnImprimir->click();
    EXPECT_EQ(le(ArquivoCSV), QByteArray());
    EXPECT_EQ(dialogos.texts(), QStringList{sucesso(ArquivoCSV)});
}

} // namespace
