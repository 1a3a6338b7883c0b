// The generation form opened from the main window's "Gerar Arquivos" through the program's own
// registration, on an installation of a 2018-2020 fiscal year.
#include "record_files/forms/TFrmGeraArquivos.h"

#include "record_files/ConsultasDeReferencia.h"
#include "record_files/RecordFilesTestSupport.h"
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/forms/GeraArquivosEntrada.h"
#include "record_files/forms/ResumoGeracao.h"
#include "platform/report/ReportPreview.h"
#include "record_files/forms/TFSAEParam.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/IGeracao.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "core/errors/TrataErros.h"
#include "core/modules/ExecucaoEmAndamento.h"
#include "platform/data/TClientDataSet.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/Report.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/MdiChildren.h"
#include "platform/ui/ProgressBar.h"
#include "shell/InstalacaoShell.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "support/RegistrosHeadlessRun.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vesko;
using namespace geraarquivos;

namespace {

// Tests the generation form from its plain input functions up to whole runs. The tests without a
// fixture call the period, validation, header and revenue functions directly; those on Tela build
// an installation and a main window, open the form by its button and read the result from widgets
// found by name. Message boxes land in a fake dialog service, and a modal window is answered by a
// timer set before the click that opens it. The record sources are registered for the whole
// process, so a test that needs particular ones first clears the registry.
TEST(GeraArquivosEntrada, PeriodsOfTheMonthLists) {
    struct Caso {
        int ano, de, ate;
        QDate ini, fim;
    } casos[] = {
        {2019, 1, 1, {2019, 1, 1}, {2019, 1, 31}},   // January from the list: 1 January
        {2019, 3, 3, {2019, 3, 1}, {2019, 3, 31}},
        {2020, 2, 2, {2020, 2, 1}, {2020, 2, 29}},   // leap year
        {2019, 2, 2, {2019, 2, 1}, {2019, 2, 28}},
        {2018, 2, 12, {2018, 2, 1}, {2018, 12, 31}},
    };
    // The period runs from the first day of the first month to the last day of the last one: 2018
    // with months 2 to 12 gives 1 February to 31 December.
    for (const Caso &k : casos) {
        const Periodo p = PeriodoMensal(k.ano, k.de, k.ate);
        EXPECT_EQ(p.dtIni, k.ini) << k.ano << "/" << k.de;
        EXPECT_EQ(p.DtFim, k.fim) << k.ano << "/" << k.ate;
    }
    EXPECT_EQ(PeriodoAnual(2018).dtIni, QDate(2018, 1, 1));
    EXPECT_EQ(PeriodoAnual(2018).DtFim, QDate(2018, 12, 31));
}

TEST(GeraArquivosEntrada, ValidationInOrderWithItsFocus) {
    QTemporaryDir tmp;
    const QString ok = tmp.filePath(QStringLiteral("a.csv"));
    struct Caso {
        // Filled by position: mode, whether monthly, first and last month, entity code, group
        // code, path. Each case breaks one rule and is otherwise valid.
        Entrada e;
        const char *mensagem, *foco;
        // Whether the path field is to be emptied. That is so only for a path in a folder that
        // does not exist; a blank path, or one that ends in a slash and so names no file, is left
        // as typed.
        bool limpa;
    } casos[] = {
        {{ModoEntidade, true, 1, 1, " ", "", ok}, "Informe a entidade", "edEntidade", false},
        {{ModoGrupo, true, 1, 1, "", "", ok}, "Informe o grupo de entidades", "edGrupo", false},
        {{ModoConsolidado, true, 1, 1, "", "", "  "}, "Informe o caminho onde será gerado o arquivo!", "EdCaminho1", false},
        {{ModoEntidade, true, 1, 1, "1", "", tmp.filePath(QStringLiteral("nao/a.csv"))},
         "Local para salvamento do Arquivo é invalido! Verifique!", "EdCaminho1", true},
        {{ModoEntidade, true, 1, 1, "1", "", tmp.path() + QStringLiteral("/")},
         "Informe o caminho onde será gerado o arquivo!", "EdCaminho1", false},
        {{ModoEntidade, true, 5, 3, "1", "", ok}, "O mês final não pode ser anterior ao mês inicial!", "CbMesAte", false},
    };
    for (const Caso &k : casos) {
        // The blank entity code " " counts as missing, just as an empty one would.
        const Validacao v = ValidaEntrada(k.e);
        EXPECT_FALSE(v.ok) << k.mensagem;
        EXPECT_EQ(v.mensagem, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(v.foco, QString::fromLatin1(k.foco)) << k.mensagem;
        EXPECT_EQ(v.limpaCaminho, k.limpa) << k.mensagem;
    }
    EXPECT_TRUE(ValidaEntrada({ModoConsolidado, false, 5, 3, "", "", ok}).ok); // "Anual" ignores the lists
    // The mode decides which code is required: a group run passes with the entity empty, and the
    // consolidated one above with neither.
    EXPECT_TRUE(ValidaEntrada({ModoGrupo, true, 2, 4, "", "1", ok}).ok);
}

TEST(GeraArquivosEntrada, HeaderRowOfEachMode) {
    // The name goes in as given, its blanks included: the four after PREFEITURA and the separating
    // one make five before "Período". The consolidated mode leaves out code and name, even when
    // both are handed in.
    EXPECT_EQ(DetalheResumo(ModoEntidade, "1", "PREFEITURA    ", "01 - Janeiro", "03 - Março"),
              QStringLiteral("1-PREFEITURA     Período: 01 - Janeiro à 03 - Março"));
    EXPECT_EQ(DetalheResumo(ModoGrupo, "1", "MUNICÍPIO", "02 - Fevereiro", "02 - Fevereiro"),
              QStringLiteral("1-MUNICÍPIO Período: 02 - Fevereiro à 02 - Fevereiro"));
    EXPECT_EQ(DetalheResumo(ModoConsolidado, "7", "X", "01 - Janeiro", "12 - Dezembro"),
              QStringLiteral("Consolidado Período: 01 - Janeiro à 12 - Dezembro"));
}

// The revenue check reads the rows of the court's statement (a membership test of each revenue code)
// through the sets of the codes in use, joined once: on each shape of the registrations and the
// journal, both name the same rows of the revenue table, as many times as the table holds them.
TEST(GeraArquivosEntrada, TheRevenueCheckNamesTheRowsOfTheCourtsStatement) {
    // The journal holds a code without dots, cut to ten digits: 1.1.1.1.01.1.1.01.00 becomes
    // 111101110100 and is found as 1111011101. Budget allocations are compared with the dots, and
    // only those with EXTRA 'N' count. Trailing blanks make no difference on either side, but the
    // case of a letter does, and a null code matches nothing.
    struct Caso {
        const char *nome; // the revenue row's NOMRE
        const char *sql;  // its rows, {N} its name
        int linhas;       // the rows of it the check names
    } casos[] = {
        {"no diário, sem código",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.1.1.1.01.1.1.01.00', '{N}');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (1, '1', 1, '2019-01-02', '1111011101');",
         1},
        {"código em branco",
         "INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.1.1.2.01.1.1.01.00', '{N}', '');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (2, '1', 1, '2019-01-02', '1112011101');",
         1},
        {"código de brancos",
         "INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.1.1.3.01.1.1.01.00', '{N}', '   ');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (3, '1', 1, '2019-01-02', '1113011101');",
         1},
        {"correlacionado",
         "INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.1.1.4.01.1.1.01.00', '{N}', '11140111');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (4, '1', 1, '2019-01-02', '1114011101');",
         0},
        {"sem uso", "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.1.1.5.01.1.1.01.00', '{N}');", 0},
        {"em ficha orçamentária",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.2.1.1', '{N}');"
         "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (11, 1, 'N', '1.2.1.1');",
         1},
        {"só em ficha extraorçamentária",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.2.1.2', '{N}');"
         "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (12, 1, 'S', '1.2.1.2');"
         "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (13, 1, NULL, '1.2.1.2');",
         0},
        {"em ficha com brancos à direita",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.2.1.3', '{N}');"
         "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (14, 1, 'N', '1.2.1.3   ');",
         1},
        {"em duas fichas e no diário",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.2.1.4', '{N}');"
         "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (15, 1, 'N', '1.2.1.4');"
         "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (16, 2, 'N', '1.2.1.4');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (5, '1', 1, '2019-01-02', '1214');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (6, '1', 2, '2019-03-02', '1214');",
         1},
        {"cadastrado duas vezes",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.3.1.1', '{N}');"
         "INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.3.1.1', '{N}', '');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (7, '1', 1, '2019-01-02', '1311');",
         2},
        {"no diário como 9999",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9.9.9.9.01', '{N}');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (8, '1', 1, '2019-01-02', '999901');",
         0},
        {"no diário com brancos à direita",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.4.1.1.01.1.1.01.00', '{N}');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (9, '1', 1, '2019-01-02', '1411011101   ');",
         1},
        {"mais de dez dígitos",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.5.3.4.56.7.8.90.12', '{N}');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (10, '1', 1, '2019-01-02', '1534567890');",
         1},
        {"no diário com os pontos",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.6.1.1', '{N}');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (11, '1', 1, '2019-01-02', '1.6.1.1');",
         0},
        {"no diário com a letra em minúscula",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.7.A', '{N}');"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE) VALUES (12, '1', 1, '2019-01-02', '17a');",
         0},
        {"receita sem código",
         "INSERT INTO RECTAB (CODRE, NOMRE) VALUES (NULL, '{N}');"
         "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (17, 1, 'N', NULL);",
         0},
    };
    QString seed;
    // The cases share one database, so their revenue codes, allocation numbers and journal keys
    // must not meet. The name put in for {N} is what tells a case's rows apart afterwards.
    for (const Caso &k : casos)
        seed += QString::fromUtf8(k.sql).replace(QStringLiteral("{N}"), QString::fromUtf8(k.nome));
    test::TestDatabase db(test::TestDatabase::Accounting, seed);
    // The court's statement serves as the measure and the program's as the one under test; both
    // read the same database.
    QStringList referencia = db.rows(recordtest::ReceitasSemCodigoTCEReferencia());
    QStringList lidas = db.rows(SqlReceitasSemCodigoTCE());
    for (const Caso &k : casos) {
        // Counts the rows whose second column is the case's name; the columns of a row are parted
        // by "|". Counting, not just finding, matters where a code is registered twice, or is used
        // in several places and must still be named once.
        const auto conta = [&](const QStringList &linhas) {
            return std::count_if(linhas.cbegin(), linhas.cend(), [&](const QString &l) {
                return l.section(u'|', 1, 1) == QString::fromUtf8(k.nome);
            });
        };
        EXPECT_EQ(conta(referencia), k.linhas) << k.nome;
        EXPECT_EQ(conta(lidas), k.linhas) << k.nome;
    }
    // Rows of one code come in either order (the statements order by the code alone).
    referencia.sort();
    lidas.sort();
    // Sorting keeps repeated rows, so a row named once by one statement and twice by the other
    // still makes a difference. This also covers rows that belong to none of the cases.
    EXPECT_EQ(lidas.join(u'\n').toStdString(), referencia.join(u'\n').toStdString());
}

// The main window of a 2018-2020 installation with the record files registered as the program does.
class Tela : public ::testing::Test {
protected:
    // Builds a fresh installation and main window for one year. Tests call it repeatedly in a
    // loop, so it first takes down what the previous year left, the window before the installation
    // it stands on.
    void inicia(int ano, const QString &seed = {}) {
        janela.reset();
        inst.reset();
        test::InstalacaoShell::Opcoes o;
        // The installation's first year and its current fiscal year are the same here, so the year
        // given decides which generator the form looks for.
        o.anoIni = ano;
        o.exercicio = QString::number(ano);
        o.seed = seed;
        inst = std::make_unique<test::InstalacaoShell>(o);
        inst->auxiliar(pe::FileVersion{8, 0, 0, 387});
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        // The registrations come before the main window is created, since its button reaches the
        // form through them.
        RegistraArquivosRegistro();
        RegistraFormulariosArquivosRegistro();
        janela = std::make_unique<TFrmPrincipalMA>(
            QStringList{"vesko", "/QUVA", "joao", "João"});
        // The global pointer is set before FormCreate and FormShow run, so that code going through
        // it finds this window.
        FrmPrincipalMA = janela.get();
        janela->FormCreate();
        janela->FormShow();
        // Drops the messages of the start, so a test sees only those that its own steps bring.
        fake.shown.clear();
    }
    // The same order as in inicia: the window goes while its installation still exists.
    void TearDown() override {
        janela.reset();
        inst.reset();
    }
    // Opens the form the way a user does. It gives null when no child window opened or when the
    // active one holds another form, so callers assert the result before using it.
    TFrmGeraArquivos *abre() {
        janela->botao(QStringLiteral("sbSincGerar"))->click();
        QMdiSubWindow *sub = ui::activeChild(*janela->mdiArea());
        return sub ? qobject_cast<TFrmGeraArquivos *>(ui::formOf(sub)) : nullptr;
    }
    // Looks for both the type and the object name, so a widget whose type changed counts as not
    // found. The failure carries the name, as the null result alone would not tell which one was
    // missing.
    template <class T> T *w(TFrmGeraArquivos *f, const char *nome) {
        T *x = f->findChild<T *>(QLatin1String(nome));
        EXPECT_NE(x, nullptr) << nome;
        return x;
    }
    // Answers the next modal window when it opens.
    void quandoAbrir(std::function<void(QWidget *)> fn) {
        // A zero timer fires on the next turn of the event loop. The click that opens a modal
        // window does not return until it closes, so that turn is taken inside the window's own
        // loop. Hence this must be called before the click, once for each window; if no modal
        // window is up by then, nothing is answered.
        QTimer::singleShot(0, [fn] {
            if (QWidget *m = QApplication::activeModalWidget())
                fn(m);
        });
    }

    // Takes the place of the message boxes and keeps what they would show in "shown". Being
    // declared first, it is destroyed last, after the window and the installation.
    test::FakeDialogService fake;
    std::unique_ptr<test::InstalacaoShell> inst;
    std::unique_ptr<TFrmPrincipalMA> janela;
};

TEST_F(Tela, GerarArquivosOpensTheFormOfTheYearInItsOpeningState) {
    for (int ano : {2018, 2019, 2020}) {
        SCOPED_TRACE(ano);
        inicia(ano);
        TFrmGeraArquivos *f = abre();
        ASSERT_NE(f, nullptr);
        EXPECT_NE(f->gerador(), nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("FrmGeraArquivos"));
        // The form fills the main window's area as soon as it opens.
        EXPECT_TRUE(ui::activeChild(*janela->mdiArea())->isMaximized());
        EXPECT_TRUE(w<QRadioButton>(f, "RGEntidade1")->isChecked()); // Mensal
        // isHidden asks whether the widget itself was hidden; isVisible would also depend on the
        // windows around it being shown.
        EXPECT_FALSE(w<QGroupBox>(f, "RGMes")->isHidden());
        EXPECT_EQ(w<QComboBox>(f, "CbMesDe")->currentText(), QStringLiteral("01 - Janeiro"));
        // The dates must be set by the opening itself, without the user touching a list: the month
        // lists stand at January.
        EXPECT_EQ(f->dtIni, QDate(ano, 1, 1));
        EXPECT_EQ(f->DtFim, QDate(ano, 1, 31));
        EXPECT_TRUE(w<QRadioButton>(f, "REntidade0")->isChecked());
        // The blanks at the end belong to the captions and are compared with them.
        EXPECT_EQ(w<QRadioButton>(f, "REntidade0")->text(), QStringLiteral("Entidade   "));
        EXPECT_EQ(w<QRadioButton>(f, "REntidade1")->text(), QStringLiteral("Grupo      "));
        EXPECT_TRUE(w<QGroupBox>(f, "gbGrupo")->isHidden());
        EXPECT_EQ(w<QLabel>(f, "lblEntidade")->text(), QStringLiteral(". . . "));
        EXPECT_EQ(w<QGroupBox>(f, "gbCaminho")->title(),
                  QStringLiteral("Salvar em Arquivo: (Exemplo: C:\\TEMP\\arquivo.csv)"));
        EXPECT_TRUE(w<QPushButton>(f, "BtnGeraArqEntidade")->isEnabled());
        // Opening the form in a year that has a generator brings no message.
        EXPECT_TRUE(fake.shown.isEmpty());
    }
}

TEST_F(Tela, MonthListsAndTheEntityMode) {
    inicia(2020);
    TFrmGeraArquivos *f = abre();
    ASSERT_NE(f, nullptr);
    auto *de = w<QComboBox>(f, "CbMesDe");
    auto *ate = w<QComboBox>(f, "CbMesAte");
    // The index counts from zero, so 1 is February. Setting it in code and then calling the
    // handler keeps the test free of which signal the form listens to.
    de->setCurrentIndex(1);
    f->CbMesDeChange();
    // Moving the start month carries the end month along, which makes the period the whole of
    // February, with 29 days in 2020.
    EXPECT_EQ(ate->currentIndex(), 1);
    EXPECT_EQ(f->dtIni, QDate(2020, 2, 1));
    EXPECT_EQ(f->DtFim, QDate(2020, 2, 29));
    ate->setCurrentIndex(4);
    f->CbMesAteChange();
    EXPECT_EQ(f->DtFim, QDate(2020, 5, 31));
    // Start goes to March while the end stands at May. That end would still be valid, yet it is
    // pulled back to March, so a range has to be chosen start first.
    de->setCurrentIndex(2);
    f->CbMesDeChange(); // the end month follows the start month
    EXPECT_EQ(ate->currentIndex(), 2);
    // The yearly choice hides the month lists and sets the dates anew, whatever months were chosen
    // before.
    w<QRadioButton>(f, "RGEntidade0")->click();
    EXPECT_TRUE(w<QGroupBox>(f, "RGMes")->isHidden());
    EXPECT_EQ(f->dtIni, QDate(2020, 1, 1));
    EXPECT_EQ(f->DtFim, QDate(2020, 12, 31));
    w<QRadioButton>(f, "REntidade1")->click();
    EXPECT_FALSE(w<QGroupBox>(f, "gbGrupo")->isHidden());
    EXPECT_TRUE(w<QGroupBox>(f, "gbEntidade")->isHidden());
    // The consolidated mode takes neither an entity nor a group, so both boxes are hidden.
    w<QRadioButton>(f, "REntidade2")->click();
    EXPECT_TRUE(w<QGroupBox>(f, "gbGrupo")->isHidden());
    EXPECT_TRUE(w<QGroupBox>(f, "gbEntidade")->isHidden());
}

TEST_F(Tela, TheLookUpsTakeTheConfirmedRowOver) {
    inicia(2019, QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (5, 'MUNICÍPIO');"));
    TFrmGeraArquivos *f = abre();
    ASSERT_NE(f, nullptr);
    // The answer is prepared before the click because the click comes back only after the look-up
    // has closed. The class name makes sure that the right window is being answered.
    quandoAbrir([](QWidget *m) {
        ASSERT_EQ(m->metaObject()->className(), std::string("TFrmPsqEntidade"));
        m->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    w<QPushButton>(f, "btnEntidade1")->click();
    EXPECT_EQ(w<QLineEdit>(f, "edEntidade")->text(), QStringLiteral("1"));
    // The look-up hands the name over with blanks at its end; the same field filled from a typed
    // code, at the end of this test, has none.
    EXPECT_EQ(w<QLabel>(f, "lblEntidade")->text(), QStringLiteral("PREFEITURA MUNICIPAL    "));
    // Holds the last code taken over, whether of an entity or of a group: it becomes 5 below once
    // a group is confirmed.
    EXPECT_EQ(f->CODENTSAE, QStringLiteral("1"));

    w<QRadioButton>(f, "REntidade1")->click();
    quandoAbrir([](QWidget *m) {
        ASSERT_EQ(m->metaObject()->className(), std::string("TFLocalizaEmpGrupo"));
        m->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    w<QPushButton>(f, "btnGrupo")->click();
    EXPECT_EQ(w<QLineEdit>(f, "edGrupo")->text(), QStringLiteral("5"));
    EXPECT_EQ(w<QLabel>(f, "lblGrupo")->text(), QStringLiteral("MUNICÍPIO"));
    EXPECT_EQ(f->CODENTSAE, QStringLiteral("5"));

    // A typed code is looked up; one that does not exist empties the fields and opens the look-up.
    w<QLineEdit>(f, "edGrupo")->setText(QStringLiteral("9"));
    // The look-up opened for the unknown code 9 is cancelled, so the fields must stay empty and
    // not go back to the group taken over before.
    quandoAbrir([](QWidget *m) { m->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click(); });
    f->edGrupoExit();
    EXPECT_TRUE(w<QLineEdit>(f, "edGrupo")->text().isEmpty());
    EXPECT_TRUE(f->CODENTSAE.isEmpty());
    w<QLineEdit>(f, "edEntidade")->setText(QStringLiteral("2"));
    // No answer is prepared here, since a code that exists is taken over without opening a window.
    f->edEntidadeExit();
    EXPECT_EQ(w<QLabel>(f, "lblEntidade")->text(), QStringLiteral("CÂMARA MUNICIPAL"));
    EXPECT_EQ(f->CODENTSAE, QStringLiteral("2"));
}

TEST_F(Tela, TheCheckBoxesOfTheRunAndTheYearOnlyFor2019) {
    // Plants two faults at once: both entities are of type 2, and a nature lacks the court's code.
    // The entity types must be reported first, in each of the three years.
    const QString seed = QStringLiteral(
        "UPDATE TABEMPRESA SET TIPO = 2;"
        "INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
        "VALUES ('3.3.90.30.00', 'MATERIAL', '3', '3', '90', '30', '00');");
    for (int ano : {2018, 2019, 2020}) {
        SCOPED_TRACE(ano);
        inicia(ano, seed);
        TFrmGeraArquivos *f = abre();
        ASSERT_NE(f, nullptr);
        w<QLineEdit>(f, "EdCaminho1")->setText(inst->inst.tmp.filePath(QStringLiteral("r.csv")));
        w<QLineEdit>(f, "edEntidade")->setText(QStringLiteral("1"));
        fake.shown.clear();
        // The handler is called outright, and the checks run inside the call, so the messages are
        // there when it returns.
        f->BtnGeraArqEntidadeClick();
        ASSERT_GE(fake.shown.size(), 1);
        EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("Atenção"));
        EXPECT_EQ(fake.shown[0].message.text,
                  QStringLiteral("Existe mais de uma entidade cadastrada incorretamente com o tipo \"1 - Câmara\" "
                                 "ou \"2 - Prefeitura\". \r\rVerifique no cadastro de entidades e faça a correção."));
        // A check that stops the run must give the button back, so the user can correct the
        // registration and try again.
        EXPECT_TRUE(w<QPushButton>(f, "BtnGeraArqEntidade")->isEnabled());
        EXPECT_FALSE(QFileInfo::exists(inst->inst.tmp.filePath(QStringLiteral("r.csv"))));
        // One entity per type: the correlation checks, in 2019 only.
        inst->executa(QStringLiteral("UPDATE TABEMPRESA SET TIPO = EMPRESA"));
        // The allocation puts the nature without the court's code to use, which gives the
        // correlation check something to find.
        inst->executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, "
                                     "ELEMENTO, DESDOBRO) VALUES (9, 1, 'N', '3', '3', '90', '30', '00')"));
        fake.shown.clear();
        removeFontesRegistros(); // past the checks, the run stops at once without record sources
        f->BtnGeraArqEntidadeClick();
        QStringList caixas;
        // The captions tell the checks apart: the entity types come under "Atenção", the
        // correlations under "Atenção!" with the exclamation mark. Other messages of the run are
        // passed over.
        for (const auto &m : fake.shown)
            if (m.message.caption == QStringLiteral("Atenção!"))
                caixas << m.message.text;
        if (ano == 2019) {
            ASSERT_EQ(caixas.size(), 1);
            EXPECT_TRUE(caixas[0].startsWith(
                QStringLiteral("É obrigatório fazer o correlacionamento das naturezas de despesa de acordo com a "
                               "tabela do TCE. \rClique na opção \"Correlação Despesa\"")));
        } else {
            EXPECT_TRUE(caixas.isEmpty());
        }
        EXPECT_TRUE(w<QPushButton>(f, "BtnGeraArqEntidade")->isEnabled());
    }
}

TEST_F(Tela, TheIniRoundTripAndAVanishedEntity) {
    inicia(2019);
    const QString pasta = inst->inst.tmp.filePath(QStringLiteral("saida"));
    QDir().mkpath(pasta);
    // Takes the entity code and the path, the two values the form reads back when it opens.
    GravaIni(QStringLiteral("2"), pasta + QStringLiteral("/r.csv"));
    vesko::IniFile ini(ArquivoIni());
    // A missing key would give the default "x"; the empty answer shows that NOME is in the file
    // without a value.
    EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("NOME"), QStringLiteral("x")), QString());
    TFrmGeraArquivos *f = abre();
    ASSERT_NE(f, nullptr);
    // The remembered code is looked up as if it had been typed, so the name appears beside it.
    EXPECT_EQ(w<QLineEdit>(f, "EdCaminho1")->text(), pasta + QStringLiteral("/r.csv"));
    EXPECT_EQ(w<QLineEdit>(f, "edEntidade")->text(), QStringLiteral("2"));
    EXPECT_EQ(w<QLabel>(f, "lblEntidade")->text(), QStringLiteral("CÂMARA MUNICIPAL"));

    // Makes both remembered values stale: the folder of the path is gone and entity 77 is not
    // registered.
    QDir(pasta).removeRecursively();
    GravaIni(QStringLiteral("77"), pasta + QStringLiteral("/r.csv"));
    bool abriuPesquisa = false;
    // Opening the form brings up the look-up by itself, so the answer must be waiting before abre
    // is called. It notes which window came and then closes it without a choice.
    quandoAbrir([&](QWidget *m) {
        abriuPesquisa = m->metaObject()->className() == std::string("TFrmPsqEntidade");
        static_cast<QDialog *>(m)->reject();
    });
    f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(w<QLineEdit>(f, "EdCaminho1")->text().isEmpty());
    EXPECT_TRUE(abriuPesquisa);
}

TEST_F(Tela, AYearWithoutGeneratorSaysSoAndOffersNoGeneration) {
    inicia(2019);
    // Changes the year after the installation has started, so that only the form's own choice of
    // generator meets a year it has none for.
    DM->EXERCICIO = QStringLiteral("2017");
    TFrmGeraArquivos *f = abre();
    ASSERT_NE(f, nullptr);
    // The form still opens, but without a generator, and its button must be disabled as there is
    // nothing for it to run.
    EXPECT_EQ(f->gerador(), nullptr);
    EXPECT_FALSE(w<QPushButton>(f, "BtnGeraArqEntidade")->isEnabled());
    ASSERT_EQ(fake.shown.size(), 1);
    EXPECT_EQ(fake.shown[0].message.text,
              QStringLiteral("Não há geração de arquivos para o exercício 2017 nesta tela."));
}

TEST_F(Tela, ARunDisablesTheControlsAndAFailureEnablesThemAgain) {
    // Takes the two entity rows out of the shared seed, because the installation already has
    // entities 1 and 2. The text to remove must match the seed exactly, line breaks included.
    inicia(2019, QString::fromUtf8(recordtest::kEntidades).replace(
                     QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', 1);\n"
                                    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CÂMARA MUNICIPAL', 2);\n"),
                     QString()));
    inst->executa(QStringLiteral("UPDATE TABEMPRESA SET TIPO = EMPRESA"));
    removeFontesRegistros();
    // Both flags start with the value that fails the test, so a source that is never called cannot
    // pass unnoticed.
    bool viuDesabilitado = false;
    bool cancelavel = true;
    FonteRegistros f1;
    TFrmGeraArquivos *f = nullptr;
    // The source is the test's eye inside the run: it is called while the form is generating,
    // which is the one moment when the disabled controls can be seen. It reads f by reference, as
    // the form is opened only after the source is registered.
    f1.abre = [&](ContextoRegistros &ctx) -> LinhaRegistro & {
        // Also tries to close the form, which must refuse while a run is going on.
        viuDesabilitado = !f->findChild<QPushButton *>(QStringLiteral("btnFechar"))->isEnabled() &&
                          !f->findChild<QLineEdit *>(QStringLiteral("EdCaminho1"))->isEnabled() &&
                          f->emExecucao() && TFrmGeraArquivos::AlgumaExecucao() && !f->close();
        // The main window's banner names only what this form has: no "Cancelar".
        cancelavel = vesko::forms::ExecucaoEmAndamento::instancia().todasCancelaveis();
        // Puts the bar at five, so that finding it at zero afterwards proves that the end of the
        // run emptied it.
        f->findChild<vesko::ui::ProgressBar *>(QStringLiteral("Progresso"))->setPartsComplete(5);
        // Reads a column NADA, which makes the statement fail and the run with it.
        return ctx.consultas.abre(QStringLiteral("SELECT NADA FROM TABEMPRESA"));
    };
    // Puts the same source under every source name of the steps of 2018 and 2019, so whichever
    // step opens first meets it.
    for (int ano : {2018, 2019})
        for (const EtapaAno &e : AnoRegistros::find(ano)->etapas)
            for (const FonteAno &fa : e.fontes)
                registraFonteRegistros(fa.nome, f1);
    f = abre();
    ASSERT_NE(f, nullptr);
    w<QLineEdit>(f, "EdCaminho1")->setText(inst->inst.tmp.filePath(QStringLiteral("r.csv")));
    w<QLineEdit>(f, "edEntidade")->setText(QStringLiteral("1"));
    f->edEntidadeExit();
    fake.shown.clear();
    // The run takes place inside this call; what follows looks at the form after it has ended.
    f->BtnGeraArqEntidadeClick();
    // The registered source refers to local variables of this test, so it must leave the registry
    // before they go.
    removeFontesRegistros();
    EXPECT_TRUE(viuDesabilitado);
    EXPECT_FALSE(cancelavel);
    EXPECT_EQ(vesko::forms::MensagemExecucaoEmAndamento(false),
              QStringLiteral("Geração de arquivos em andamento. Aguarde o término."));
    // The run over, its bar is empty again.
    EXPECT_EQ(w<vesko::ui::ProgressBar>(f, "Progresso")->partsComplete(), 0);
    // The failure must undo everything the start of the run did: the state, the buttons and the
    // path field.
    EXPECT_FALSE(f->emExecucao());
    EXPECT_TRUE(w<QPushButton>(f, "btnFechar")->isEnabled());
    EXPECT_TRUE(w<QPushButton>(f, "BtnGeraArqEntidade")->isEnabled());
    EXPECT_TRUE(w<QLineEdit>(f, "EdCaminho1")->isEnabled());
    // A failed run may neither announce its end nor leave a file under the chosen name.
    for (const QString &t : fake.texts())
        EXPECT_FALSE(t.startsWith(QStringLiteral("Geração Finalizada!"))) << t.toStdString();
    EXPECT_FALSE(QFileInfo::exists(inst->inst.tmp.filePath(QStringLiteral("r.csv"))));
}

// A run of 2019 or 2020 that wrote its file leaves the bar full, its sixteen steps done, for the
// user to see that all went through; the 2018 run empties it once the file is closed.
TEST_F(Tela, AFinishedRunLeavesTheBarFullIn2019And2020AndEmptyIn2018) {
    for (int ano : {2018, 2019, 2020}) {
        SCOPED_TRACE(ano);
        // Leaves out the entity rows of the shared seed, which the installation already has; the
        // update after it gives entity 1 type 1 and entity 2 type 2, as the check of the types
        // requires.
        inicia(ano, QString::fromUtf8(recordtest::kEntidades).replace(
                        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', 1);\n"
                                       "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CÂMARA MUNICIPAL', 2);\n"),
                        QString()));
        inst->executa(QStringLiteral("UPDATE TABEMPRESA SET TIPO = EMPRESA"));
        // Every step reads rows of its own, none this time.
        removeFontesRegistros();
        FonteRegistros vazia;
        // A valid statement whose condition is never true: the step opens and ends normally, and
        // its writer has no row to write.
        vazia.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
            return ctx.consultas.abre(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE 1 = 0"));
        };
        vazia.escreve = [](ContextoRegistros &, const LinhaRegistro &) {};
        for (const EtapaAno &e : AnoRegistros::find(ano)->etapas)
            for (const FonteAno &fa : e.fontes)
                registraFonteRegistros(fa.nome, vazia);
        TFrmGeraArquivos *f = abre();
        ASSERT_NE(f, nullptr);
        // The name carries the year, so each round looks for its own file.
        const QString arquivo = inst->inst.tmp.filePath(QStringLiteral("r%1.csv").arg(ano));
        w<QLineEdit>(f, "EdCaminho1")->setText(arquivo);
        w<QLineEdit>(f, "edEntidade")->setText(QStringLiteral("1"));
        f->edEntidadeExit();
        fake.shown.clear();
        w<QPushButton>(f, "BtnGeraArqEntidade")->click();
        removeFontesRegistros();
        ASSERT_FALSE(fake.texts().isEmpty());
        // The question that closes a successful run must be the last message, with nothing shown
        // after it.
        EXPECT_EQ(fake.texts().last(), PerguntaFinal());
        // A file is made even though no step had a row.
        EXPECT_TRUE(QFileInfo::exists(arquivo));
        auto *barra = w<vesko::ui::ProgressBar>(f, "Progresso");
        // The bar has sixteen parts in each of the three years; only where it stands at the end
        // differs.
        EXPECT_EQ(barra->totalParts(), 16);
        EXPECT_EQ(barra->partsComplete(), ano == 2018 ? 0 : 16);
    }
}

TEST_F(Tela, TheOptionsFormAppliesInOneTransactionAndVoltarDiscards) {
    inicia(2019, QStringLiteral("INSERT INTO ZIRAD_PARAM (CODIGO, DESCRICAO, OPCAO) VALUES (1, 'UM', 'N');"
                                "INSERT INTO ZIRAD_PARAM (CODIGO, DESCRICAO, OPCAO) VALUES (2, 'DOIS', 'N');"));
    {
        // The form lives in its own block, so it is gone before the table is read again.
        TFSAEParam p(DM->Conexao);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Parâmetros para o SAE"));
        p.show();
        p.dados().First();
        p.dados().Edit();
        p.dados().FieldByName(u"OPCAO")->setAsString(QStringLiteral("S"));
        p.dados().Next();
        // No Post follows this second edit, so the form is left with a row still being changed.
        // Cancelling must discard that one as well as the row already left by Next.
        p.dados().Edit();
        p.dados().FieldByName(u"OPCAO")->setAsString(QStringLiteral("S"));
        p.btncancelarClick();
    }
    // LIST with an empty separator joins the options of the two rows: NN means that neither was
    // changed.
    EXPECT_EQ(inst->valor(QStringLiteral("SELECT LIST(OPCAO, '') FROM ZIRAD_PARAM")), QStringLiteral("NN"));
    {
        TFSAEParam p(DM->Conexao);
        p.show();
        p.dados().First();
        p.dados().Edit();
        p.dados().FieldByName(u"OPCAO")->setAsString(QStringLiteral("S"));
        p.dados().Next();
        p.dados().Edit();
        p.dados().FieldByName(u"OPCAO")->setAsString(QStringLiteral("S"));
        // OPCAO, the column the user changes, in money green; the others in the grid's shades.
        auto *grade = p.findChild<vesko::ui::DataSetGrid *>(QStringLiteral("DBGrid1"));
        ASSERT_NE(grade, nullptr);
        const int opcao = grade->dataSetModel()->columnOf(u"OPCAO");
        const int descricao = grade->dataSetModel()->columnOf(u"DESCRICAO");
        // The colours are read from a picture of the drawn grid, so the test sees what the user
        // sees and not what the grid was told.
        const QImage imagem = grade->viewport()->grab().toImage();
        const auto fundo = [&](int coluna) {
            // Row 1 is the second row, the one Next moved to. The point two pixels inside the
            // cell's corner is meant to meet its background and neither its border nor its text.
            const QRect celula = grade->visualRect(grade->model()->index(1, coluna));
            return QColor(imagem.pixel(celula.left() + 2, celula.top() + 2));
        };
        EXPECT_EQ(fundo(opcao), QColor(192, 220, 192));
        EXPECT_NE(fundo(descricao), QColor(192, 220, 192));
        // Confirms with the second row still in edit, so OK must save that change too.
        p.btnOKClick();
    }
    EXPECT_EQ(inst->valor(QStringLiteral("SELECT LIST(OPCAO, '') FROM ZIRAD_PARAM")), QStringLiteral("SS"));
    // Neither way out of the form may leave a transaction open on the program's shared connection.
    EXPECT_FALSE(DM->Conexao.InTransaction());
}

TEST(ResumoGeracao, LaidOutAsTextWithItsGroupsAmountsAndRecords) {
    recordtest::Base base(QString{});
    TDmGeraArquivos_2019 dm(base.conexao);
    // Sets up the summary with its header row; the generator's amounts are then added to the same
    // data set.
    RecriaResumo(dm.CdsGeracao, QStringLiteral("Consolidado Período: 01 - Janeiro à 01 - Janeiro"));
    dm.Geracao(QStringLiteral("001"), *Currency::parse(u"1234.56"));
    // A step with a zero amount goes into the summary as well.
    dm.Geracao(QStringLiteral("002"), Currency());
    ResumoGeracao resumo(dm.CdsGeracao);
    // Lays the report out without a printer or a window, and dump gives the result as text to
    // search.
    const report::ReportDocument doc = report::layoutReport(resumo.relatorio());
    const QString texto = doc.dump();
    // No text may be too large for its place in the layout; the failure lists those that are.
    EXPECT_TRUE(doc.overflows.empty()) << doc.overflowReport().join(u'\n').toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Consolidado Período: 01 - Janeiro à 01 - Janeiro"))) << texto.toStdString();
    // The report groups the thousands, 1.234,56, while the amounts in the record file are written
    // without grouping.
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,56"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("reg."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Empenho"))) << texto.toStdString();
    EXPECT_EQ(resumo.relatorio().layout.page.paper, report::Paper::Letter);
    EXPECT_EQ(report::proposedFileName(doc, resumo.relatorio().output), QStringLiteral("Resumo da geração"));
}

// The demonstration's rows of a record-file year, as the demo builder makes its database: the
// registrations, then the year's movements, correlations and entity types.
QString demoDoAno(int ano) {
    // Empties the two tables first, as the demonstration brings its own client and entities and
    // would meet the rows the installation put there.
    QString out = QStringLiteral("DELETE FROM CADCLI; DELETE FROM TABEMPRESA;") +
                  test::demoScripts(QStringLiteral("accounting"));
    const QDir pasta(test::dbScriptsDir() + QStringLiteral("/demo/records"));
    // The scripts run in the order of their names, so a script may rely on rows from one that
    // sorts before it.
    for (const QString &nome : pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        // The scripts are written for any year: {ANO} stands wherever the year belongs.
        out += QString::fromUtf8(f.readAll()).replace(QStringLiteral("{ANO}"), QString::number(ano));
    }
    // Comes last, so that it reaches the client rows the scripts have inserted. The %1 is filled
    // in this literal alone; a percent sign in a script is left as it is.
    return out + QStringLiteral("UPDATE CADCLI SET MEXER = '%1';").arg(ano);
}

// The window the user opens and the headless tool write the same file, byte for byte, in every mode
// a user has: the whole year or a range of months; group, one entity or every entity; the options of
// "Parâmetros" all off, each on alone, all on.
TEST_F(Tela, TheWindowAndTheHeadlessToolWriteTheSameBytesInEveryMode) {
    // The months matter only when mensal is set, and the code is empty for the consolidated mode.
    struct Caso {
        bool mensal;
        int de, ate;
        Modo modo;
        const char *codigo;
        QList<int> opcoes; // ZIRAD_PARAM codes set to "S"
    };
    const Caso casos[] = {
        // First, every entity with no code taken over nor remembered.
        {false, 1, 12, ModoConsolidado, "", {}},
        {false, 1, 12, ModoGrupo, "1", {}},
        {true, 3, 5, ModoEntidade, "2", {}},
        {true, 12, 12, ModoConsolidado, "", {}},
        {false, 1, 12, ModoConsolidado, "", {1}},
        {false, 1, 12, ModoConsolidado, "", {2}},
        {false, 1, 12, ModoGrupo, "1", {3}},
        {false, 1, 12, ModoConsolidado, "", {4}},
        {false, 1, 12, ModoConsolidado, "", {5}},
        {true, 1, 6, ModoConsolidado, "", {6}},
        {false, 1, 12, ModoEntidade, "1", {7}},
        {false, 1, 12, ModoConsolidado, "", {1, 2, 3, 4, 5, 6, 7}},
    };
    // One installation and one form serve the twelve cases of a year, so what one case leaves in
    // the form is there for the next, as it would be for a user.
    for (int ano : {2018, 2019, 2020}) {
        inicia(ano, demoDoAno(ano));
        // The program's own sources, whatever stand-ins an earlier test left registered.
        removeFontesRegistros();
        RegistraFontesArquivosRegistro();
        // The tool gets a connection of its own to the same database, so both runs read the same
        // rows without sharing the window's connection.
        data::TFDConnection ferramenta{QStringLiteral("Ferramenta")};
        ferramenta.Params() = inst->contabilDb->settings();
        ferramenta.Open();
        TFrmGeraArquivos *f = abre();
        ASSERT_NE(f, nullptr);
        int n = 0;
        for (const Caso &c : casos) {
            const int caso = n++;
            SCOPED_TRACE(testing::Message() << ano << " caso " << caso);
            // Switches all options off first, so that those of the previous case do not stay on.
            inst->executa(QStringLiteral("UPDATE ZIRAD_PARAM SET OPCAO = 'N'"));
            for (int o : c.opcoes)
                inst->executa(QStringLiteral("UPDATE ZIRAD_PARAM SET OPCAO = 'S' WHERE CODIGO = %1").arg(o));
            const QString daJanela = inst->inst.tmp.filePath(QStringLiteral("janela%1_%2.csv").arg(ano).arg(caso));
            const QString daFerramenta = inst->inst.tmp.filePath(QStringLiteral("tool%1_%2.csv").arg(ano).arg(caso));
            // The radio buttons are clicked, not merely set, so the form's own handlers change the
            // period and the boxes shown.
            w<QRadioButton>(f, c.mensal ? "RGEntidade1" : "RGEntidade0")->click();
            if (c.mensal) {
                // The start month goes first, because its handler moves the end month to the same
                // place; in the other order the chosen end would be lost.
                w<QComboBox>(f, "CbMesDe")->setCurrentIndex(c.de - 1);
                f->CbMesDeChange();
                w<QComboBox>(f, "CbMesAte")->setCurrentIndex(c.ate - 1);
                f->CbMesAteChange();
            }
            w<QRadioButton>(f, c.modo == ModoEntidade  ? "REntidade0"
                               : c.modo == ModoGrupo ? "REntidade1"
                                                     : "REntidade2")
                ->click();
            // The exit handlers take the typed code over into the form. The consolidated mode
            // types nothing, so the code of an earlier case stays.
            if (c.modo == ModoEntidade) {
                w<QLineEdit>(f, "edEntidade")->setText(QString::fromLatin1(c.codigo));
                f->edEntidadeExit();
            } else if (c.modo == ModoGrupo) {
                w<QLineEdit>(f, "edGrupo")->setText(QString::fromLatin1(c.codigo));
                f->edGrupoExit();
            }
            w<QLineEdit>(f, "EdCaminho1")->setText(daJanela);
            fake.shown.clear();
            w<QPushButton>(f, "BtnGeraArqEntidade")->click();
            // Copied before the tool runs, as the tool's run installs an answering service of its
            // own.
            const QStringList mensagens = fake.texts();

            test::RegistrosRunRequest pedido;
            pedido.ano = ano;
            pedido.modo = c.modo;
            // "Consolidado" hands the generator the code last taken over, as the window does.
            pedido.codigo = c.modo == ModoConsolidado ? f->CODENTSAE : QString::fromLatin1(c.codigo);
            pedido.mensal = c.mensal;
            pedido.mesDe = c.de;
            pedido.mesAte = c.ate;
            pedido.saida = daFerramenta;
            const test::RegistrosRunResult r = test::executaRegistros(pedido, ferramenta);
            // The run's own answering service is gone with it: the window's answers again.
            ui::setDialogs(&fake);
            // Brings the tool's lines back to the window's form: the four characters "MSG " go,
            // and the written \r becomes a carriage return again. Other lines are not messages and
            // are left out.
            QStringList daRodada;
            for (const QString &linha : r.linhas)
                if (linha.startsWith(QLatin1String("MSG ")))
                    daRodada << linha.mid(4).replace(QStringLiteral("\\r"), QStringLiteral("\r"));
            // The user must be told the same things in the same order, not only be given the same
            // file.
            EXPECT_EQ(mensagens, daRodada);
            const QByteArray janela = recordtest::conteudo(daJanela);
            // The demonstration's planted holes keep back some files of every entity; group 1's is
            // written.
            if (caso == 1)
                EXPECT_GT(janela.count('\n'), 20);
            const QByteArray semJanela = recordtest::conteudo(daFerramenta);
            // A plain comparison of the files could print both in full; instead the first
            // differing line is searched for and shown from each side.
            if (janela != semJanela) {
                const QList<QByteArray> a = janela.split('\n'), b = semJanela.split('\n');
                qsizetype i = 0;
                // Stops at the end of the shorter file. If one file is the beginning of the other,
                // value gives an empty text for the side that has run out, so the report still
                // names the line.
                while (i < a.size() && i < b.size() && a[i] == b[i])
                    ++i;
                ADD_FAILURE() << "linha " << i + 1 << ": janela \"" << a.value(i).toStdString()
                              << "\", ferramenta \"" << b.value(i).toStdString() << "\"";
            }
        }
    }
}

} // namespace
