// The revenue evolution file CAM01 as the hub's IN 52 page opens it (the registrations main() runs,
// the hub's own table), over small databases of five fiscal years built for each case.
#include "support/Caminhos.h"
#include "reports_in46_in52/IN46TestSupport.h"

#include "core/errors/TrataErros.h"
#include "platform/data/TClientDataSet.h"
#include "platform/sys/Errors.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/DataSetGrid.h"
#include "reports_in46_in52/in46/TFrmEvolucao.h"
#include "reports_in46_in52/in52/evolution/ConverteCodReceita.h"
#include "reports_in46_in52/in52/evolution/TDM_EvoRec52.h"
#include "reports_in46_in52/in52/evolution/TFrmEvoRec52.h"
#include "shell/main/Tfrmaguarde.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace vesko;

namespace {

const QString kGolden = vesko::test::testsDir("/reports_in46_in52/in52/evolution/golden/");

// One year's database, the same natures every year in the dotted codes of the suite:
// - IPTU "1112.50.0.1.00", realised 1000 × (year - 2017), with its intra-budget twin "7112.50.0.1.00"
//   (300, a valid nature of its own) and a deduction of 200 for the education fund, booked on the
//   "9" allocation 9 and pointing at the IPTU allocation 1;
// - IRRF "1113.03.1.1.00" (80) and ITBI "1118.01.1.1.00" (50);
// - an invalid nature (77), never a row;
// - the budget of the year: IPTU in two allocations' details (600 + 400) and the old IRRF code
//   "1113.03.1.1.01" (250), which only the conversion of 2021 places.
QString ano(int ano) {
    return QStringLiteral(
               "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (1, '1112.50.0.1.00', "
               "'IPTU', 'A', 'S');"
               "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (2, '7112.50.0.1.00', "
               "'IPTU INTRA', 'A', 'S');"
               "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (3, '1113.03.1.1.00', "
               "'IRRF', 'A', 'S');"
               "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (4, '1118.01.1.1.00', "
               "'ITBI', 'A', 'S');"
               "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (5, '1999.99.0.0.00', "
               "'ANTIGA', 'A', 'N');"
               "INSERT INTO RECDIS (PK_RECDIS, FICHA, CODRE) VALUES (1, 1, '1112.50.0.1.00');"
               "INSERT INTO RECDIS (PK_RECDIS, FICHA, CODRE) VALUES (2, 2, '7112.50.0.1.00');"
               "INSERT INTO RECDIS (PK_RECDIS, FICHA, CODRE) VALUES (3, 3, '1113.03.1.1.00');"
               "INSERT INTO RECDIS (PK_RECDIS, FICHA, CODRE) VALUES (4, 4, '1118.01.1.1.00');"
               "INSERT INTO RECDIS (PK_RECDIS, FICHA, CODRE) VALUES (5, 5, '1999.99.0.0.00');"
               "INSERT INTO RECDIS (PK_RECDIS, FICHA, CODRE) VALUES (9, 9, '9510.00.0.0.00');"
               "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, FICHA, CODRE) VALUES (1, 1, "
               "'1112.50.0.1.00');"
               "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (1, 1, '%1-03-10', %2);"
               "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (2, 2, '%1-03-10', 300);"
               "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (3, 3, '%1-03-10', 50.25);"
               "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (4, 3, '%1-04-10', 29.75);"
               "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (5, 4, '%1-03-10', 50);"
               "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (6, 5, '%1-03-10', 77);"
               "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC, FICHADEDUZ) VALUES (7, 9, '%1-03-10', "
               "200, 1);"
               "INSERT INTO RECORC (PK_RECORC, FICHA, CODRE, TOTOR) VALUES (1, 1, '1112.50.0.1.00.01', 600);"
               "INSERT INTO RECORC (PK_RECORC, FICHA, CODRE, TOTOR) VALUES (2, 1, '1112.50.0.1.00.02', 400);"
               "INSERT INTO RECORC (PK_RECORC, FICHA, CODRE, TOTOR) VALUES (3, 3, '1113.03.1.1.01', 250);")
        .arg(ano)
        .arg(1000 * (ano - 2017));
}

QByteArray conteudo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class CAM01 : public in46test::Instalacao {
protected:
    // The installation of the fiscal year with its database and those of the other years given.
    // `mudanca`: SQL run on the fiscal year's database after its rows.
    void instala(int exercicio, const QList<int> &outros, const QString &mudanca = {}) {
        test::InstalacaoShell::Opcoes o;
        o.anoIni = exercicio;
        o.exercicio = QString::number(exercicio);
        o.seed = ano(exercicio) + mudanca;
        inst = std::make_unique<test::InstalacaoShell>(o);
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        for (int a : outros)
            anos.push_back(inst->inst.contabil(a, ano(a)));
        RegistraPrograma();
        AnoExercicio = o.exercicio;
        ArquivoCSV = RegrasAnexos::ArquivoDoItem(saida.path() + QStringLiteral("/"), QStringLiteral("CAM01"));
    }
    // CAM01 from the hub's own table; `acao` works on the form while it is open.
    void abreCAM01(const std::function<void(TFrmEvoRec52 &)> &acao) {
        abre(item52(QStringLiteral("CAM01")), [&](QDialog &d) {
            auto *f = qobject_cast<TFrmEvoRec52 *>(&d);
            ASSERT_NE(f, nullptr);
            acao(*f);
        });
    }
    static std::string coluna(TDM_EvoRec52 &dm, const char *campo) {
        QStringList out;
        for (dm.Cds.First(); !dm.Cds.Eof(); dm.Cds.Next()) {
            const auto *f = dm.Cds.FieldByName(QString::fromLatin1(campo));
            out << (f->IsNull() ? QStringLiteral("<vazio>") : f->AsCurrency().toString());
        }
        return out.join(u' ').toStdString();
    }
    static QString tabela() {
        return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VESKOEVOLUCAORECEITA.XML");
    }

    QTemporaryDir saida;
    std::vector<std::unique_ptr<test::TestDatabase>> anos;
};

} // namespace

// The code forms of each year's database and the code as the file cuts it for the fiscal year.
TEST(CAM01Codigos, EachYearReadsItsOwnFormsAndTheFileCutsByTheFiscalYear) {
    struct Forma {
        const char *codigo;
        int ano;
        const char *receita, *deducao;
    };
    const Forma formas[] = {
        {"1112.50.0.1.00", 2022, "1112.50.0.1.00", "9112.50.0.1.00"},
        {"1112.50.0.1.00", 2023, "1112.50.0.1.00", "1112.50.0.1.00"},
        {"7112.50.0.1.00", 2022, "7112.50.0.1.00", "9112.50.0.1.00"},
        {"7112.50.0.1.00", 2023, "1112.50.0.1.00", "7112.50.0.1.00"},
        {"8211.01.0.1.00", 2024, "2211.01.0.1.00", "8211.01.0.1.00"},
        {"1112.50.0.1.00.01", 2021, "1112.50.0.1.00", "9112.50.0.1.00"},
        {"7112.50.0.1.00.01", 2025, "1112.50.0.1.00", "7112.50.0.1.00"},
    };
    for (const Forma &f : formas) {
        EXPECT_EQ(TDM_EvoRec52::FormaReceita(QString::fromLatin1(f.codigo), f.ano),
                  QString::fromLatin1(f.receita))
            << f.codigo << " " << f.ano;
        EXPECT_EQ(TDM_EvoRec52::FormaDeducao(QString::fromLatin1(f.codigo), f.ano),
                  QString::fromLatin1(f.deducao))
            << f.codigo << " " << f.ano;
    }
    struct Corte {
        const char *codre;
        int exercicio;
        const char *arquivo;
    };
    const Corte cortes[] = {
        {"1112.50.0.1.00", 2022, "1.1.1.2.50.01"},  {"1112.50.0.1.00", 2023, "1.1.1.2.50.0.1"},
        {"1118.01.1.1.00", 2023, "1.1.1.8.01.1.1"}, {"1118.01.1.1.00", 2021, "1.1.1.8.01.11"},
        {"9718.01.2.1.00", 2025, "9.7.1.8.01.2.1"}, {"1112", 2023, "1.1.1.2..."},
    };
    for (const Corte &c : cortes)
        EXPECT_EQ(TDM_EvoRec52::CodigoNoArquivo(QString::fromLatin1(c.codre), c.exercicio),
                  QString::fromLatin1(c.arquivo))
            << c.codre << " " << c.exercicio;
}

// The program's pairs, read from the data it carries, and the first-pair rule.
TEST(CAM01Conversao, ThePairsShippedAndTheFirstMatchWins) {
    const ParesConversao &pares = ParesConversaoReceita();
    ASSERT_EQ(pares.size(), 18);
    EXPECT_EQ(pares.first(), qMakePair(QStringLiteral("1112.50.0.1.00"), QStringLiteral("1118.01.1.1.00")));
    EXPECT_EQ(pares.last(), qMakePair(QStringLiteral("9510.00.0.0.00"), QStringLiteral("9718.01.2.1.00")));
    const QList<QPair<const char *, const char *>> casos = {
        {"1113.02.0.1.00", "1113.01.1.1.00"},       {"1113.03.1.2.00", "1113.01.1.1.00"},
        {"1113.03.1.1.01", "1113.03.1.1.00"},       {"1715.51.0.1.00", "1718.09.1.1.00"},
        {"2411.99.0.1.00", "2418.04.9.1.00"},       {"7215.02.1.1.00", "7218.03.1.1.00"},
        {"1329.99.0.1.00", "1329.00.1.1.00"},       {"1118.01.1.1.00", "1118.01.1.1.00"}, // a new code stays
        {"1112.50.0.1.00.01", "1112.50.0.1.00.01"},                                       // exact codes only
    };
    for (const auto &c : casos)
        EXPECT_EQ(ConverteCodReceita(QString::fromLatin1(c.first)), QString::fromLatin1(c.second)) << c.first;
    for (const auto &par : pares)
        EXPECT_EQ(par.first.at(0), par.second.at(0))
            << "every pair keeps the category: " << par.first.toStdString();

    const ParesConversao proprios = LeParesConversao("# comentário\n\nA;B\r\nA;C\nB;D\n");
    EXPECT_EQ(ConverteCodReceita(QStringLiteral("A"), proprios), QStringLiteral("B"));
    EXPECT_EQ(ConverteCodReceita(QStringLiteral("B"), proprios), QStringLiteral("D")) << "one pass, no chain";
    EXPECT_THROW(LeParesConversao("1112.50.0.1.00\n"), Error);
    EXPECT_THROW(LeParesConversao("A;B;C\n"), Error);
}

// Golden files: each case an installation of its fiscal year with some of the other years'
// databases, "Carregar Dados" then "&Gerar Arquivo".
TEST_F(CAM01, TheFileOfEachFiscalYearOverTheYearsFound) {
    struct Caso {
        int exercicio;
        QList<int> outros; // the databases beside the fiscal year's
        const char *pasta;
    };
    // 2023: 2021 and 2024 missing (no budget of the next year); the "7" revenue and the deduction
    // join the IPTU row of 2023, while 2022 and 2020 keep their "7" and "9" codes, which find no row.
    // 2022: 2020 missing; the "7" and "9" rows of their own, the 2023 budget summed by nature.
    // 2021: only 2022 beside it; its old IRRF code found through the conversion.
    const Caso casos[] = {
        {2023, {2022, 2020}, "exercicio_2023"},
        {2022, {2021, 2019, 2023}, "exercicio_2022"},
        {2021, {2022}, "exercicio_2021"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pasta);
        anos.clear();
        inst.reset();
        instala(c.exercicio, c.outros);
        dialogs.shown.clear();
        abreCAM01([](TFrmEvoRec52 &f) {
            f.BtnCarregar->click();
            f.BtnImprimir->click();
        });
        EXPECT_EQ(
            conteudo(ArquivoCSV).toStdString(),
            conteudo(kGolden + QString::fromLatin1(c.pasta) + QStringLiteral("/CAM01.csv")).toStdString());
        // The amounts no row takes (the invalid nature, the "7" and "9" codes of the years that keep
        // them, a budget code only 2021's conversion places) are named when loaded, one line each in
        // the case's CAM01.avisos.txt.
        const QStringList fora = QString::fromUtf8(conteudo(kGolden + QString::fromLatin1(c.pasta) +
                                                            QStringLiteral("/CAM01.avisos.txt")))
                                     .split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(dialogs.texts(), (QStringList{MensagemForaDaTabelaCAM01(fora),
                                                QStringLiteral("Arquivo Gerado Com Sucesso: ") + ArquivoCSV}))
            << dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(dialogs.shown.last().message.icon, ui::Icon::Warning);
        IniFile ini(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VESKOQUVA.INI"));
        EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), {}), ArquivoCSV);
        EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("REFERENCIA"), {}),
                  QStringLiteral("ANUAL"));
    }
}

// Windows-1252 without byte-order mark: an accented name never reaches the file, the code does.
TEST_F(CAM01, TheFileIsPlainAnsiWithoutMark) {
    instala(2023, {});
    inst->executa(QStringLiteral("UPDATE RECTAB SET NOMRE = 'IMPOSTO SOBRE SERVIÇOS'"));
    abreCAM01([](TFrmEvoRec52 &f) {
        f.BtnCarregar->click();
        f.BtnImprimir->click();
    });
    const QByteArray bytes = conteudo(ArquivoCSV);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    for (char ch : bytes)
        EXPECT_TRUE(uchar(ch) < 0x80) << "only digits, points, commas, bars and line ends";
}

// The percentage on every row, and one typed into the grid's cell for its row only.
TEST_F(CAM01, TheProjectionByThePercentage) {
    instala(2023, {2024});
    abreCAM01([&](TFrmEvoRec52 &f) {
        f.BtnCarregar->click();
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<Tfrmaguarde *>(w), nullptr) << "the wait window is freed after loading";
        TDM_EvoRec52 &dm = f.Dm();
        // The year titles from the fiscal year; the nature read-only, the amounts editable; the
        // rows in two shades, the percentage in money green.
        QStringList titulos, campos;
        for (int i = 0; i < f.DBGrid1->model()->columnCount(); ++i) {
            campos << f.DBGrid1->fieldNameAt(i);
            titulos << f.DBGrid1->model()->headerData(i, Qt::Horizontal).toString();
        }
        EXPECT_EQ(titulos.join(u'|').toStdString(),
                  "Código Receita|Descrição Receita|2020|2021|2022|2023|2024|% Ajuste|2025");
        EXPECT_TRUE(dm.Cds.FieldByName(u"CODRE")->ReadOnly());
        EXPECT_TRUE(dm.Cds.FieldByName(u"NOMRE")->ReadOnly());
        EXPECT_FALSE(dm.Cds.FieldByName(u"ANO")->ReadOnly());
        EXPECT_FALSE(dm.Cds.FieldByName(u"ANO2")->ReadOnly());
        f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(2, 0));
        const auto cor = [&](int linha, const char *campo) {
            return f.DBGrid1
                ->cellColours(f.DBGrid1->model()->index(linha, int(campos.indexOf(QLatin1String(campo)))))
                .background;
        };
        EXPECT_EQ(cor(0, "NOMRE"), QColor(239, 239, 230));
        EXPECT_EQ(cor(1, "NOMRE"), QColor(247, 247, 239));
        EXPECT_EQ(cor(1, "PERC"), QColor(192, 220, 192));
        EXPECT_EQ(cor(2, "CODRE"), QColor(247, 222, 156));
        EXPECT_EQ(coluna(dm, "ANO1"), std::string("1000.00 <vazio> <vazio> <vazio>"));
        f.MaskEdit1->setText(QStringLiteral("10,00"));
        f.RzBitBtn1->click();
        EXPECT_EQ(coluna(dm, "ANO2"), std::string("1100.00 0.00 0.00 0.00"));
        EXPECT_EQ(coluna(dm, "PERC"), std::string("10.00 10.00 10.00 10.00"));
        f.MaskEdit1->setText(QStringLiteral("0,00"));
        f.RzBitBtn1->click();
        EXPECT_EQ(coluna(dm, "ANO2"), std::string("1000.00 0.00 0.00 0.00"));

        // Typed into the PERC cell of the first row: that row is projected; typed while another
        // column is selected, nothing else moves.
        dm.Cds.First();
        f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(0, int(campos.indexOf(QStringLiteral("PERC")))));
        dm.Cds.Edit();
        dm.Cds.FieldByName(u"PERC")->setAsString(QStringLiteral("2,5"));
        dm.Cds.Post();
        f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(0, int(campos.indexOf(QStringLiteral("ANO")))));
        dm.Cds.First();
        dm.Cds.Edit();
        dm.Cds.FieldByName(u"ANO1")->setAsString(QStringLiteral("2000"));
        dm.Cds.FieldByName(u"PERC")->setAsString(QStringLiteral("50"));
        dm.Cds.Post();
        EXPECT_EQ(coluna(dm, "ANO2"), std::string("1025.00 0.00 0.00 0.00"));

        f.MaskEdit1->setText(QStringLiteral("dez"));
        f.RzBitBtn1->click();
        EXPECT_EQ(coluna(dm, "PERC"), std::string("50.00 0.00 0.00 0.00")) << "no row changed";
        ASSERT_FALSE(dialogs.texts().isEmpty());
        EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("'dez'")))
            << dialogs.texts().last().toStdString();
    });
}

// The year's rows as the suite also keeps them: an allocation stored twice, a deduction's estimate
// in two rows, change no amount; a receipt without amount, one on no allocation or on one without
// nature, a deduction whose allocation has no estimate to give its code reach no row, and are named
// with the rest; so is a nature in use whose type or validity was never given (a second name of ITBI
// kept by another entity), which the table leaves out.
TEST_F(CAM01, RowsStoredTwiceChangeNothingAndReceiptsNoRowTakesAreNamed) {
    struct Caso {
        const char *nome;
        const char *mudanca;
        const char *fora; // the line named besides the case's own; empty: the golden file
        int onde = 1;     // its place among the golden lines
        bool igual = false; // the row left out held none of the amounts: the golden file all the same
    };
    const Caso casos[] = {
        {"allocation stored twice", "INSERT INTO RECDIS (PK_RECDIS, FICHA, CODRE) VALUES (11, 1, '1112.50.0.1.00');", ""},
        {"deduction's estimate in two rows",
         "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, FICHA, CODRE) VALUES (2, 1, '1112.50.0.1.00');", ""},
        {"receipt without amount", "UPDATE RECEIT SET VAREC = NULL WHERE PK_RECEIT = 5;",
         "2023: ficha 4, lançamento 5: valor não informado"},
        {"receipt on no allocation", "UPDATE RECEIT SET FICHA = 99 WHERE PK_RECEIT = 5;",
         "2023: lançamento 5: sem ficha de receita"},
        {"allocation without nature",
         "INSERT INTO RECDIS (PK_RECDIS, FICHA, CODRE) VALUES (12, 40, '1118.01.1.1.00'); "
         "UPDATE RECDIS SET CODRE = NULL WHERE FICHA = 4;",
         "2023: ficha 4, lançamento 5: natureza da receita não informada"},
        {"deduction without estimate", "DELETE FROM RECORC_DEDUCOES;",
         "2023: lançamento 7: dedução da ficha 1 sem natureza de dedução"},
        {"second name without type",
         "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (6, '1118.01.1.1.00', 'ITBI | COPIA', "
         "NULL, 'S');",
         "2023: código 1118.01.1.1.00 (ITBI | COPIA): natureza sem tipo ou validade informados", 0, true},
        {"second name with blank validity",
         "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (6, '1118.01.1.1.00', 'ITBI COPIA', "
         "'A', ' ');",
         "2023: código 1118.01.1.1.00 (ITBI COPIA): natureza sem tipo ou validade informados", 0, true},
    };
    const QString pasta = kGolden + QStringLiteral("exercicio_2023/");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        anos.clear();
        inst.reset();
        instala(2023, {2022, 2020}, QString::fromUtf8(c.mudanca));
        dialogs.shown.clear();
        abreCAM01([](TFrmEvoRec52 &f) {
            f.BtnCarregar->click();
            f.BtnImprimir->click();
        });
        QStringList fora =
            QString::fromUtf8(conteudo(pasta + QStringLiteral("CAM01.avisos.txt"))).split(u'\n', Qt::SkipEmptyParts);
        if (*c.fora)
            fora.insert(c.onde, QString::fromUtf8(c.fora));
        if (!*c.fora || c.igual)
            EXPECT_EQ(conteudo(ArquivoCSV).toStdString(), conteudo(pasta + QStringLiteral("CAM01.csv")).toStdString());
        EXPECT_EQ(dialogs.texts(), (QStringList{MensagemForaDaTabelaCAM01(fora),
                                                QStringLiteral("Arquivo Gerado Com Sucesso: ") + ArquivoCSV}))
            << dialogs.texts().join(u'\n').toStdString();
    }
}

// "Salvar" writes the table and closes; the next opening loads it, "Carregar Dados" asks first
// (No keeps it), and "Cancela&r" leaves the saved file as it was.
TEST_F(CAM01, SavingClosesAndTheSavedTableStays) {
    instala(2023, {2024});
    bool fechou = false;
    abreCAM01([&](TFrmEvoRec52 &f) {
        f.BtnCarregar->click();
        f.MaskEdit1->setText(QStringLiteral("10,00"));
        f.RzBitBtn1->click();
        f.btnOK->click();
        fechou = !f.isVisible() && f.result() == TForm::mrOk;
    });
    EXPECT_TRUE(fechou);
    EXPECT_EQ(dialogs.texts(), (QStringList{MensagemForaDaTabelaCAM01({QStringLiteral("2023: código 1999.99.0.0.00: 77,00"),
                                                                       QStringLiteral("2024: código 1113.03.1.1.01: 250,00")}),
                                            QStringLiteral("Dados Salvos !")}))
        << dialogs.texts().join(u'\n').toStdString();
    const QByteArray salvo = conteudo(tabela());
    ASSERT_NE(salvo, QByteArray("<missing>"));

    dialogs.shown.clear();
    dialogs.answer(ui::Button::No);
    inst->executa(QStringLiteral("UPDATE RECEIT SET VAREC = 5"));
    abreCAM01([&](TFrmEvoRec52 &f) {
        TDM_EvoRec52 &dm = f.Dm();
        EXPECT_EQ(coluna(dm, "ANO2"), std::string("1100.00 0.00 0.00 0.00")) << "loaded from the file";
        f.BtnCarregar->click();
        EXPECT_EQ(coluna(dm, "ANO"), std::string("6100.00 <vazio> 80.00 50.00")) << "No keeps the table";
        dm.Cds.First();
        dm.Cds.Edit();
        dm.Cds.FieldByName(u"ANO")->setAsString(QStringLiteral("1"));
        dm.Cds.Post();
        f.btncancelar->click();
    });
    EXPECT_EQ(
        dialogs.texts(),
        QStringList{QStringLiteral(
            "Deseja realmente carregar os dados?\rSe houverem dados digitados, os mesmos serão perdidos!")});
    EXPECT_EQ(conteudo(tabela()), salvo);

    // Yes rebuilds from the databases.
    dialogs.answer(ui::Button::Yes);
    abreCAM01([&](TFrmEvoRec52 &f) {
        f.BtnCarregar->click();
        EXPECT_EQ(coluna(f.Dm(), "ANO"), std::string("5.00 <vazio> 10.00 5.00"));
    });
}

// A table never loaded nor saved: the message alone, no settings record, no file.
TEST_F(CAM01, GeneratingBeforeLoadingWritesNothing) {
    instala(2023, {});
    abreCAM01([](TFrmEvoRec52 &f) { f.BtnImprimir->click(); });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Carregue novamente os dados!")});
    EXPECT_FALSE(QFile::exists(ArquivoCSV));
    EXPECT_FALSE(QFile::exists(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VESKOQUVA.INI")));

    // A loaded table without rows writes an empty file, no placeholder.
    inst->executa(QStringLiteral("DELETE FROM RECORC_DEDUCOES"));
    inst->executa(QStringLiteral("DELETE FROM RECDIS"));
    dialogs.shown.clear();
    abreCAM01([](TFrmEvoRec52 &f) {
        f.BtnCarregar->click();
        f.BtnImprimir->click();
    });
    EXPECT_EQ(conteudo(ArquivoCSV), QByteArray());
}

// The table the IN 46 statement nº 1 saved is the one CAM01 opens, and the other way round.
TEST_F(CAM01, OneTableWithTheRevenueStatement) {
    instala(2023, {});
    abreCAM01([](TFrmEvoRec52 &f) {
        f.BtnCarregar->click();
        f.btnOK->click();
    });
    abre(item46(QStringLiteral("1")), [](QDialog &d) {
        auto &f = static_cast<TFrmEvoRec &>(d);
        EXPECT_EQ(f.Dm_().Cds.RecordCount(), 4);
        EXPECT_EQ(f.Dm_().Cds.FieldByName(u"CODRE")->AsString(), QStringLiteral("1112.50.0.1.00"));
    });
}

// A table file that cannot be read is reported; the screen opens all the same, generates nothing,
// and "Carregar Dados" (after its question) rebuilds the table.
TEST_F(CAM01, AnUnreadableTableIsReportedAndRebuilt) {
    instala(2023, {});
    {
        QFile f(tabela());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é uma tabela");
    }
    dialogs.answer(ui::Button::Ok);
    dialogs.answer(ui::Button::Ok);
    dialogs.answer(ui::Button::Yes);
    abreCAM01([&](TFrmEvoRec52 &f) {
        EXPECT_EQ(dialogs.texts().size(), 1) << "the reading error";
        f.BtnImprimir->click();
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Carregue novamente os dados!"));
        EXPECT_FALSE(QFile::exists(ArquivoCSV));
        f.BtnCarregar->click();
        EXPECT_EQ(coluna(f.Dm(), "ANO"), std::string("6100.00 <vazio> 80.00 50.00"));
    });
}

// A file that cannot be replaced (made read-only by the user) stays as it was, and no success is
// shown: the message comes only once the new file is in place.
TEST_F(CAM01, AFileThatCannotBeReplacedShowsNoSuccess) {
    instala(2023, {});
    {
        QFile f(ArquivoCSV);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    QFile::setPermissions(ArquivoCSV, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    abreCAM01([](TFrmEvoRec52 &f) {
        f.BtnCarregar->click();
        f.BtnImprimir->click();
    });
    QFile::setPermissions(ArquivoCSV, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(conteudo(ArquivoCSV), QByteArray("antigo"));
    ASSERT_FALSE(dialogs.texts().isEmpty()) << "the error is shown";
    for (const QString &t : dialogs.texts())
        EXPECT_FALSE(t.startsWith(QStringLiteral("Arquivo Gerado Com Sucesso"))) << t.toStdString();
}
