// The generator window inside the program's main window, both built by the registrations main()
// runs: a run is never held up or orphaned by the main window, a write failure reaches the global
// error handling in Portuguese, and at 1024 x 768 every control of the generator shows.
#include "sinc/generator/TfrmGeraArquivoTXT.h"

#include "core/errors/uAppException.h"
#include "core/modules/ExecucaoEmAndamento.h"
#include "platform/ui/Application.h"
#include "platform/ui/GroupBar.h"
#include "shell/InstalacaoShell.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "sinc/RegistraSinc.h"
#include "sinc/SincTestSupport.h"
#include "sinc/generator/QtScreen.h"
#include "sinc/layouts/DespesaTestSupport.h"
#include "sinc/writer/SincLayouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using vesko::test::InstalacaoShell;

namespace {

const QString kNaoDisponivel = QStringLiteral("Esta opção ainda não está disponível nesta versão do sistema.");

void escolheBimestre(TfrmGeraArquivoTXT *gerador, int indice) {
    auto *combo = gerador->findChild<QComboBox *>(QStringLiteral("cboMesSAGRES"));
    combo->setCurrentIndex(indice);
    Q_EMIT combo->activated(indice);
}

// The main window of an installation of 2025, created and shown as start-up does, with the
// generators registered.
class JanelaPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        InstalacaoShell::Opcoes o;
        o.seed = QStringLiteral("UPDATE TABEMPRESA SET TOKEN_TCE = '06.346.178/0001-75';");
        inst = std::make_unique<InstalacaoShell>(o);
        inst->auxiliar(vesko::pe::FileVersion{8, 0, 0, 387});
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        RegistraSinc();
        janela = std::make_unique<TFrmPrincipalMA>(
            QStringList{QStringLiteral("vesko"), QStringLiteral("/QUVA"), QStringLiteral("joao"),
                        QStringLiteral("João")});
        FrmPrincipalMA = janela.get();
        janela->FormCreate();
        janela->FormShow();
        fake.shown.clear();
    }
    void TearDown() override {
        janela.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        inst.reset();
    }
    TfrmGeraArquivoTXT *abreGerador() {
        janela->botao(QStringLiteral("sbSincGerar"))->click();
        QCoreApplication::processEvents();
        return janela->findChild<TfrmGeraArquivoTXT *>();
    }

    vesko::test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
    std::unique_ptr<TFrmPrincipalMA> janela;
    QTemporaryDir saida;
};

// Answers as the fake does and tells what the screen shows behind each message.
class VeAvisoAtras final : public vesko::ui::DialogService {
public:
    VeAvisoAtras(vesko::test::FakeDialogService &fake, std::function<void(const vesko::ui::Message &)> ve)
        : m_fake(fake), m_ve(std::move(ve)) {
        vesko::ui::setDialogs(this);
    }
    vesko::ui::Button show(const vesko::ui::Message &m) override {
        m_ve(m);
        return m_fake.show(m);
    }
    std::optional<QString> inputText(const QString &c, const QString &p, const QString &v, bool s) override {
        return m_fake.inputText(c, p, v, s);
    }
    std::optional<QString> openFileName(const vesko::ui::FileRequest &r) override { return m_fake.openFileName(r); }
    std::optional<QString> saveFileName(const vesko::ui::FileRequest &r) override { return m_fake.saveFileName(r); }
    std::optional<QString> folderName(const QString &c, const QString &f) override { return m_fake.folderName(c, f); }
    bool openWithDesktop(const QString &p) override { return m_fake.openWithDesktop(p); }
    std::optional<QFont> fontChoice(const QFont &f) override { return m_fake.fontChoice(f); }
    std::optional<QColor> colorChoice(const QColor &c) override { return m_fake.colorChoice(c); }

private:
    vesko::test::FakeDialogService &m_fake;
    std::function<void(const vesko::ui::Message &)> m_ve;
};

} // namespace

TEST_F(JanelaPrincipal, DuringARunTheMainWindowRefusesItsNavigationAndTheGeneratorItsClosing) {
    janela->show();
    QPointer<TfrmGeraArquivoTXT> gerador = abreGerador();
    ASSERT_TRUE(gerador);
    gerador->findChild<QLineEdit *>(QStringLiteral("edCaminho"))->setText(saida.path());
    escolheBimestre(gerador, 0);

    // What the user does in the main window while the run handles its window messages.
    bool barraAtiva = true, avisoVisivel = false, geradorFechou = true;
    int vezes = 0;
    QTimer::singleShot(0, janela.get(), [&] {
        ++vezes;
        barraAtiva = janela->groupBar()->isEnabled();
        avisoVisivel = janela->lblExecucao->isVisible();
        janela->botao(QStringLiteral("sbMensais"))->click(); // the report hub: not available here
        geradorFechou = gerador->close();
    });
    // The closing message is read with the run over: no banner asking to wait behind it.
    QStringList comAviso;
    VeAvisoAtras observa(fake, [&](const vesko::ui::Message &m) {
        if (janela->lblExecucao->isVisible())
            comAviso << m.text;
    });
    gerador->findChild<QPushButton *>(QStringLiteral("btnGeraArq"))->click();
    vesko::ui::setDialogs(&fake);

    EXPECT_TRUE(comAviso.isEmpty()) << comAviso.join('\n').toStdString();
    EXPECT_EQ(vezes, 1);
    EXPECT_FALSE(barraAtiva);
    EXPECT_TRUE(avisoVisivel);
    EXPECT_EQ(janela->lblExecucao->text(),
              QStringLiteral("Geração de arquivos em andamento. Aguarde o término ou clique em \"Cancelar\" na "
                             "janela do gerador."));
    EXPECT_FALSE(geradorFechou);
    // No modal box held the run: it went to its end and said so.
    const QStringList textos = fake.texts();
    EXPECT_FALSE(textos.contains(kNaoDisponivel)) << textos.join('\n').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Nenhum Arquivo para Ser Exportado!")) ||
                textos.contains(QStringLiteral("Arquivos Gerados Com Sucesso!")) ||
                textos.contains(QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!")))
        << textos.join('\n').toStdString();
    EXPECT_TRUE(janela->isVisible());
    ASSERT_TRUE(gerador);

    // After the run everything acts again.
    EXPECT_TRUE(janela->groupBar()->isEnabled());
    EXPECT_FALSE(janela->lblExecucao->isVisible());
    fake.shown.clear();
    janela->botao(QStringLiteral("sbMensais"))->click();
    EXPECT_EQ(fake.texts(), QStringList{kNaoDisponivel});
}

// Closing the program's window during a run (its button, a log-out) is remembered, not refused: the
// run stops after the file it is writing, as "Cancelar" stops it, with no box left for nobody to
// answer, and the program ends then (the process-level test, tests/app/FimPorSinalTest.cpp).
TEST_F(JanelaPrincipal, ClosingTheMainWindowDuringARunStopsItAfterTheCurrentFile) {
    struct Esquece { // the request must not outlive the test, whatever its outcome
        ~Esquece() {
            vesko::forms::ExecucaoEmAndamento::instancia().esqueceFimParaTestes();
            QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall); // the end it posted
        }
    } esquece;
    janela->show();
    QPointer<TfrmGeraArquivoTXT> gerador = abreGerador();
    ASSERT_TRUE(gerador);
    gerador->findChild<QLineEdit *>(QStringLiteral("edCaminho"))->setText(saida.path());
    escolheBimestre(gerador, 0);
    auto *lista = gerador->findChild<QTreeWidget *>(QStringLiteral("lstStatus"));
    bool fechou = true;
    int linhasAoFechar = -1;
    QTimer relogio;
    relogio.setInterval(0);
    QObject::connect(&relogio, &QTimer::timeout, janela.get(), [&] {
        if (lista->topLevelItemCount() == 0 || linhasAoFechar >= 0)
            return;
        linhasAoFechar = lista->topLevelItemCount();
        fechou = janela->close();
    });
    relogio.start();
    gerador->findChild<QPushButton *>(QStringLiteral("btnGeraArq"))->click();
    relogio.stop();

    EXPECT_FALSE(fechou); // not at once: the run still needs its window
    EXPECT_TRUE(vesko::forms::fimPedido());
    EXPECT_EQ(linhasAoFechar, 1);
    EXPECT_EQ(lista->topLevelItemCount(), 1) << "the run went on past the file it was writing";
    EXPECT_TRUE(fake.texts().isEmpty()) << fake.texts().join('\n').toStdString();
}

TEST_F(JanelaPrincipal, At1024x768EveryGeneratorControlShowsAndTheListsTakeTheFreeSpace) {
    janela->showNormal();
    janela->resize(1024, 768);
    TfrmGeraArquivoTXT *gerador = abreGerador();
    ASSERT_NE(gerador, nullptr);
    QCoreApplication::processEvents();
    QWidget *area = janela->mdiArea()->viewport();
    for (const char *nome : {"btnGeraArq", "BitParar", "BtnSair", "btnAbrir", "btnEntidade", "btnselecionaarq",
                             "cboMesSAGRES", "GParte", "GTodos"}) {
        QWidget *w = gerador->findChild<QWidget *>(QLatin1String(nome));
        ASSERT_NE(w, nullptr) << nome;
        const QRect r(w->mapTo(area, QPoint(0, 0)), w->size());
        EXPECT_TRUE(area->rect().contains(r)) << nome << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                              << r.height() << " in " << area->width() << "x" << area->height();
    }
    // The lists get the height the tabs do not need, and the splitter moves.
    const int linha = gerador->fontMetrics().height();
    auto *status = gerador->findChild<QTreeWidget *>(QStringLiteral("lstStatus"));
    auto *splitter = gerador->findChild<QSplitter *>(QStringLiteral("RzSplitter1"));
    gerador->dm().TelaSplitter(QStringLiteral("MOSTRAR"), gerador->dm().Tela.RzSplitter1, 70);
    QCoreApplication::processEvents();
    EXPECT_GE(status->height(), 6 * linha) << status->height();
    EXPECT_GE(gerador->findChild<QTableView *>(QStringLiteral("DBGridLog"))->height(), 3 * linha);
    const QList<int> antes = splitter->sizes();
    splitter->setSizes({antes[0] - 40, antes[1] + 40});
    EXPECT_EQ(splitter->sizes().value(1), antes[1] + 40);

    // The picture of the screen, kept beside the test's temporary files for whoever looks.
    const QPixmap tela = janela->grab();
    EXPECT_EQ(tela.size(), QSize(1024, 768));
    EXPECT_TRUE(tela.save(saida.filePath(QStringLiteral("gerador_1024x768.png"))));
    if (qEnvironmentVariableIsSet("VESKO_TELAS"))
        tela.save(qEnvironmentVariable("VESKO_TELAS") + QStringLiteral("/gerador_1024x768.png"));
}

namespace {

// The generator window of 2025 on its own, over the expense fixture, with the program's layouts and
// its global error handling bound.
class FalhaDeGravacao : public sinctest::Installation {
protected:
    void SetUp() override {
        sinctest::Installation::SetUp();
        db = std::make_unique<vesko::test::TestDatabase>(
            vesko::test::TestDatabase::Accounting,
            despesatest::seedFor(2025) + QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (9, 'G');"
                                                        "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (9, 1);"
                                                        "UPDATE DESDIS SET CODLO = '020101' WHERE EXTRA = 'S';"));
        conexao.Params() = db->settings();
        RegistraLayoutsSinc();
        InstalaAppException();
    }
    void TearDown() override {
        if (form)
            form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vesko::ui::setExceptionHandler({});
        conexao.Close();
        sinctest::Installation::TearDown();
    }

    vesko::test::FakeDialogService fake;
    std::unique_ptr<vesko::test::TestDatabase> db;
    vesko::data::TFDConnection conexao{QStringLiteral("Conexao")};
    QPointer<TfrmGeraArquivoTXT> form;
};

} // namespace

TEST_F(FalhaDeGravacao, AFolderThatGoesAwayDuringTheRunIsNamedInPortuguese) {
    SincServices services;
    services.exercicio = [] { return QStringLiteral("2025"); };
    services.conexao = [this] { return &conexao; };
    form = CriaFrmGeraArquivoTXT_2025(nullptr, services);
    form->show();
    const QString pasta = outDir + QStringLiteral("/bimestre");
    QDir().mkpath(pasta);
    form->findChild<QLineEdit *>(QStringLiteral("edCaminho"))->setText(pasta);
    form->findChild<QLineEdit *>(QStringLiteral("edEmpresa"))->setText(QStringLiteral("9"));
    form->findChild<QCheckBox *>(QStringLiteral("chConsolidado"))->setChecked(false);
    escolheBimestre(form, 0);
    form->findChild<QPushButton *>(QStringLiteral("BtnDesmarcar"))->click();
    form->findChild<QCheckBox *>(QStringLiteral("Ch9"))->setChecked(true); // 11. Empenho

    // The folder goes away (an unplugged drive, a removed share) once the run has started.
    QTimer::singleShot(0, form.data(), [pasta] { QDir(pasta).removeRecursively(); });
    form->findChild<QPushButton *>(QStringLiteral("btnGeraArq"))->click();

    const QString arquivo = pasta + QStringLiteral("/2025_01_001_11111111000111_empenho.xml");
    EXPECT_EQ(fake.texts().value(fake.texts().size() - 1),
              QStringLiteral("O seguinte erro ocorreu...\rErro:Não foi possível criar o arquivo \"%1\": a pasta não "
                             "existe.")
                  .arg(arquivo))
        << fake.texts().join('\n').toStdString();
    // The run ended as an unexpected error ends it: its row stays at "being filled", the controls
    // act again.
    auto *status = form->findChild<QTreeWidget *>(QStringLiteral("lstStatus"));
    ASSERT_EQ(status->topLevelItemCount(), 1);
    EXPECT_EQ(status->topLevelItem(0)->data(0, vesko::sinc::qt::StatusRole).toInt(), 2);
    EXPECT_TRUE(form->findChild<QPushButton *>(QStringLiteral("btnGeraArq"))->isEnabled());
}
