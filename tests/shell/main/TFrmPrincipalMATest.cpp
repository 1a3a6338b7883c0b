/*
 * Checks the main window on test installations: its start-up rules, what each year shows and
 * opens, and the actions behind its buttons. The fixture builds an installation, starts the data
 * module and then runs the window's create and show handlers by hand, mostly without showing it.
 * Tests click buttons and observe the outcome through the dialogs caught by fake, the form classes
 * noted by Registro or by their own factories, and the child windows in the MDI area. The form
 * registry and globals such as CodEmpresa, FrmAnexos and the program-end request are shared state,
 * so a test sets what it depends on before acting.
 */
#include "shell/InstalacaoShell.h"

#include "core/modules/RetornaVersao.h"
#include "core/modules/SalvaWeb.h"
#include "core/components/TEvCriptografa.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/GroupBar.h"
#include "platform/ui/MdiChildren.h"
#include "app/RegistraPrograma.h"
#include "shell/RegistraShell.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include "shell/main/TFrmAnexos.h"
#include "shell/main/TFrmPrincipalMA.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;
using vesko::pe::FileVersion;
using vesko::test::InstalacaoShell;
using vesko::test::Registro;

namespace {

const QString kNaoDisponivel =
    QStringLiteral("Esta opção ainda não está disponível nesta versão do sistema.");

QStringList comMarcador() {
    return {QStringLiteral("vesko"), QStringLiteral("/QUVA"), QStringLiteral("joao"),
            QStringLiteral("João Silva")};
}

// The main window on an installation, created and shown as start-up does (its show handler run).
class Principal : public ::testing::Test {
protected:
    void inicia(const InstalacaoShell::Opcoes &o = {},
                std::optional<FileVersion> auxiliar = FileVersion{8, 0, 0, 387},
                const QStringList &argumentos = comMarcador()) {
        // The previous installation goes first: it takes its executable folder with it.
        janela.reset();
        inst.reset();
        inst = std::make_unique<InstalacaoShell>(o);
        // An empty optional leaves the auxiliary file out altogether. Passing an empty optional to
        // inst->auxiliar is a different case: the file is there but has no version resource.
        if (auxiliar)
            inst->auxiliar(auxiliar);
        const QStringList erros = inst->iniciaTDM();
        ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        // Drops whatever the data module's start showed, so the dialogs a test sees come from the
        // window's own handlers.
        fake.shown.clear();
        janela = std::make_unique<TFrmPrincipalMA>(argumentos);
        // The global only borrows the window, which janela owns. It is set before the handlers run
        // so that it already names the new window while they work.
        FrmPrincipalMA = janela.get();
        janela->FormCreate();
        janela->FormShow();
    }
    // The window is destroyed before the installation it was opened on, as at the beginning of
    // inicia.
    void TearDown() override {
        janela.reset();
        inst.reset();
    }
    QToolButton *botao(const char *nome) { return janela->botao(QLatin1String(nome)); }

    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
    std::unique_ptr<TFrmPrincipalMA> janela;
};

// A child form that may refuse to close, as a generator does during its run.
class FilhoTeimoso : public QWidget {
public:
    explicit FilhoTeimoso(QString nome) { setObjectName(std::move(nome)); }
    // Read at each close attempt, so a test can make the same form refuse first and give way
    // later.
    bool recusa = false;

protected:
    void closeEvent(QCloseEvent *e) override { recusa ? e->ignore() : e->accept(); }
};

} // namespace

TEST_F(Principal, StartedWithoutTheMarkerSaysSoAndEndsTheProgram) {
    // Three ways to lack the marker: no arguments at all, the marker in lower case, and the marker
    // second instead of first. All are refused, so the comparison is case-sensitive and looks only
    // at the argument right after the program name.
    for (const QStringList &argumentos : {QStringList{"vesko"}, QStringList{"vesko", "/quva", "joao", "João"},
                                          QStringList{"vesko", "joao", "/QUVA"}}) {
        SCOPED_TRACE(argumentos.join(' ').toStdString());
        inicia({}, FileVersion{8, 0, 0, 387}, argumentos);
        ASSERT_EQ(fake.shown.size(), 1);
        EXPECT_EQ(fake.shown[0].message.kind, ui::MessageKind::MessageBox);
        EXPECT_EQ(fake.shown[0].message.icon, ui::Icon::Error);
        EXPECT_EQ(
            fake.shown[0].message.text,
            QStringLiteral("O Módulo TCE/MA só pode ser executado a partir do Módulo Principal do QUVA!!!\r\r"
                           "O Sistema será finalizado."));
        EXPECT_TRUE(startup::programEndRequested());
        EXPECT_EQ(startup::runMessageLoop(), 1); // returns at once, failed
        // The other start steps still ran.
        EXPECT_EQ(janela->LblExercicio->text(), QStringLiteral("2025"));
    }
    // A start with the marker after three failed ones shows that the request to end the program
    // does not linger from one start to the next.
    inicia();
    EXPECT_TRUE(fake.shown.isEmpty());
    EXPECT_FALSE(startup::programEndRequested());
    EXPECT_FALSE(janela->fechamentoSolicitado());
}

TEST_F(Principal, CreationReadsTheInstallationYearAndShowsItsVersionInTheCaption) {
    inicia({2024, QStringLiteral("2024")});
    // The year is held in a global, in the data module and in the window. They must agree, because
    // the rules for opening forms take it from different copies: the generators from ANO, the
    // registration forms from EXERCICIO.
    EXPECT_EQ(AnoExercicio, QStringLiteral("2024"));
    EXPECT_EQ(DM->EXERCICIO, QStringLiteral("2024"));
    EXPECT_EQ(janela->ANO, QStringLiteral("2024"));
    EXPECT_EQ(janela->LblExercicio->text(), QStringLiteral("2024"));
    EXPECT_TRUE(janela->LblCodEnt->text().isEmpty());
    // Only our own executable beside us: the plain caption.
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Dadazira da Vozira zo Rorero de Zadezode"));
    EXPECT_EQ(janela->painelStatus.at(1)->text(), QStringLiteral("João Silva"));
    EXPECT_EQ(janela->groupBar()->openedGroup(), janela->groupBar()->indexOfGroup(QStringLiteral("SINC")));

    // The suite's module file dates the caption, not the copy of our own executable.
    QFile modulo(inst->bin(QStringLiteral("vesko9.exe")));
    ASSERT_TRUE(modulo.open(QIODevice::WriteOnly));
    ASSERT_TRUE(modulo.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 7)), QFileDevice::FileModificationTime));
    modulo.close();
    // Only the window is rebuilt, since inicia would create a new installation and lose the file
    // just written. FormCreate alone sets the caption, so FormShow is not needed here.
    janela.reset();
    janela = std::make_unique<TFrmPrincipalMA>(comMarcador());
    janela->FormCreate();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("QUVA - MODULO TCE/MA (Versão ") + RetornaVersao() +
                                         QStringLiteral(") - Atualizado dia 05/03/2024 23:59:07"));

    // Without it the caption stays the plain one.
    janela.reset();
    QFile::remove(inst->bin(QStringLiteral("vesko9.exe")));
    janela = std::make_unique<TFrmPrincipalMA>(comMarcador());
    janela->FormCreate();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Dadazira da Vozira zo Rorero de Zadezode"));
}

TEST_F(Principal, ADatabasePathLongerThanItsPanelLosesItsMiddleAndStaysWholeInTheTooltip) {
    inicia();
    QLabel *painel = janela->painelStatus.at(4);
    const QString caminho = DM->Conexao.DatabaseName();
    // With an empty path the width limit would be zero and the checks on its ending would pass
    // without proving anything.
    ASSERT_FALSE(caminho.isEmpty());
    EXPECT_EQ(painel->toolTip(), caminho);
    // A panel narrower than the path, as a deep folder of the server's gives on a 1024-pixel screen.
    painel->setMaximumWidth(painel->fontMetrics().horizontalAdvance(caminho) / 2);
    // The label gets its real width only when the window is laid out, so the window must be shown
    // and the pending events handled before the shortened text can be read.
    janela->show();
    QApplication::processEvents();
    const QString visto = painel->text();
    EXPECT_LE(painel->fontMetrics().horizontalAdvance(visto), painel->contentsRect().width());
    EXPECT_NE(visto, caminho);
    // U+2026 is the ellipsis that replaces the middle of the path. The last four characters must
    // survive, which tells this apart from text cut at its end.
    EXPECT_TRUE(visto.contains(QChar(0x2026))) << visto.toStdString();
    EXPECT_TRUE(visto.endsWith(caminho.right(4))) << visto.toStdString();
    EXPECT_EQ(painel->toolTip(), caminho);
    // Room again: the whole path.
    painel->setMaximumWidth(QWIDGETSIZE_MAX);
    // The 20 extra pixels leave room for the label's frame and margins, since the text has to fit
    // in the contents rectangle and not in the full width.
    painel->setMinimumWidth(painel->fontMetrics().horizontalAdvance(caminho) + 20);
    QApplication::processEvents();
    EXPECT_EQ(painel->text(), caminho);
}

TEST_F(Principal, AuxiliaryToolVersions) {
    const QString falta = QStringLiteral(
        "Arquivo \"DORNA8\" (QUVA - Auxiliares(ProNel)) não foi encontrado.\r\rAtualize seu sistema.");
    const QString antiga =
        QStringLiteral("Atualize e Execute o arquivo \"DORNA8\" (QUVA - Auxiliares(ProNel))\r\r"
                       "Versão Atual: \"%1\"");
    struct Caso {
        const char *what;
        std::optional<FileVersion> versao;
        bool existe;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"older", FileVersion{8, 0, 0, 386}, true, {antiga.arg("800386")}},
        {"equal", FileVersion{8, 0, 0, 387}, true, {}},
        {"newer", FileVersion{8, 1, 0, 0}, true, {}},
        {"newer release with fewer digits", FileVersion{8, 0, 3, 87}, true, {}},
        {"no version resource", std::nullopt, true, {antiga.arg("0")}},
        {"missing", std::nullopt, false, {falta, antiga.arg("0")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.what);
        // The start is spelled out here because inicia cannot express a file that exists without a
        // version; there an empty optional means no file.
        janela.reset();
        inst.reset();
        inst = std::make_unique<InstalacaoShell>(InstalacaoShell::Opcoes{});
        if (c.existe)
            inst->auxiliar(c.versao);
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        fake.shown.clear();
        janela = std::make_unique<TFrmPrincipalMA>(comMarcador());
        janela->FormCreate();
        janela->FormShow();
        EXPECT_EQ(fake.texts(), c.mensagens);
        for (const auto &s : fake.shown)
            EXPECT_EQ(s.message.kind, ui::MessageKind::Plain);
        // A bad auxiliary version asks the window to close, but does not request the end of the
        // program as a missing marker does.
        EXPECT_EQ(janela->fechamentoSolicitado(), !c.mensagens.isEmpty());
        EXPECT_FALSE(startup::programEndRequested());
        if (c.existe)
            EXPECT_EQ(janela->GetFileVersion(inst->bin(QStringLiteral("dorna8.exe"))),
                      c.versao ? RegrasPrincipal::TextoVersaoArquivo(c.versao) : QStringLiteral("0"));
        janela.reset();
    }
}

TEST_F(Principal, StructureAndEventsVersions) {
    // 14222 is the lowest structure version accepted: 14221 brings the message and a close
    // request, while 14222 in the next start is silent.
    inicia({2025, QStringLiteral("2025"), 14221});
    EXPECT_EQ(fake.texts(), QStringList{RegrasPrincipal::MensagemScript(14221)});
    EXPECT_TRUE(janela->fechamentoSolicitado());
    EXPECT_FALSE(startup::programEndRequested());

    inicia({2025, QStringLiteral("2025"), 14222});
    EXPECT_TRUE(fake.shown.isEmpty());
    EXPECT_FALSE(janela->fechamentoSolicitado());

    // Events too old, and the scripts too: both messages, the end requested, the close too.
    inicia({2025, QStringLiteral("2025"), 100, 1812});
    // The order is part of the expectation: the events message comes before the scripts one, and
    // the first does not stop the second check. Of the two, the events version is what requests
    // the program's end, as the 14221 case above asked only for a close.
    EXPECT_EQ(fake.texts(),
              QStringList({RegrasPrincipal::MensagemVersaoEventos(), RegrasPrincipal::MensagemScript(100)}));
    EXPECT_TRUE(startup::programEndRequested());
    EXPECT_TRUE(janela->fechamentoSolicitado());

    // 2018 had no events check.
    inicia({2018, QStringLiteral("2018"), 15400, 1812});
    EXPECT_TRUE(fake.shown.isEmpty());
    EXPECT_FALSE(startup::programEndRequested());
}

TEST_F(Principal, ButtonsByTheInstallationYear) {
    struct Caso {
        const char *exercicio;
        QStringList visiveis, ocultos, desabilitados;
        const char *fornecedores, *folha;
    };
    // Each year lists just the buttons that matter to it. For example, sbCorrelacaoReceita is
    // visible but disabled in 2020 and hidden from 2021 on the listed years that name it, while
    // sbFornecedoresSAE is hidden in 2021 and back in 2022 under another caption.
    const Caso casos[] = {
        {"2020",
         {"sbFornecedoresSAE", "sbBancoSAE", "sbCorrelacaoReceita", "sbCorrelacaoDespesa", "sbRefFolhaEmp"},
         {"sbDeParaRP"},
         {"sbCorrelacaoReceita", "sbCorrelacaoDespesa"},
         "Fornecedores SAE",
         "Referência Folha Emp."},
        {"2021",
         {"sbCorrelacaoDespesa", "sbRefFolhaLiq"},
         {"sbFornecedoresSAE", "sbBancoSAE", "sbCorrelacaoReceita", "sbRefFolhaEmp", "sbConsignacaoExercAnt",
          "sbDeParaRP"},
         {},
         "Fornecedores SAE",
         "Referência Folha Emp."},
        {"2022",
         {"sbFornecedoresSAE", "sbCorrelacaoDespesa"},
         {"sbBancoSAE", "sbRefFolhaEmp"},
         {},
         "Ordenadores de Despesa",
         "Referência Folha Emp."},
        {"2025",
         {"sbFornecedoresSAE", "sbRefFolhaEmp"},
         {"sbBancoSAE", "sbCorrelacaoReceita"},
         {},
         "Ordenadores de Despesa",
         "Acertar Ref. de Envio"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.exercicio);
        // The first option stays at 2025 in all passes and only the textual year changes, so the
        // differences seen come from that second value.
        inicia({2025, QLatin1String(c.exercicio)});
        // The window was never really shown, so isVisible would be false for all its buttons.
        // isHidden reports only whether the button itself was hidden.
        for (const QString &n : c.visiveis)
            EXPECT_FALSE(janela->botao(n)->isHidden()) << n.toStdString();
        for (const QString &n : c.ocultos)
            EXPECT_TRUE(janela->botao(n)->isHidden()) << n.toStdString();
        for (const QString &n : c.desabilitados)
            EXPECT_FALSE(janela->botao(n)->isEnabled()) << n.toStdString();
        // In 2020 the button is disabled, which the list above has already checked; the second
        // half of the condition lets that year through.
        EXPECT_TRUE(botao("sbCorrelacaoDespesa")->isEnabled() || QLatin1String(c.exercicio) == "2020");
        // Captions are checked on hidden buttons too: in 2021 sbFornecedoresSAE is not visible but
        // still carries its text.
        EXPECT_EQ(botao("sbFornecedoresSAE")->text(), QString::fromUtf8(c.fornecedores));
        EXPECT_EQ(botao("sbRefFolhaEmp")->text(), QString::fromUtf8(c.folha));
    }
}

TEST_F(Principal, RegistrationFormsByTheInstallationYear) {
    const std::tuple<const char *, const char *, const char *> casos[] = {
        {"2021", "TFSAEFornecedor", "TFSincRefFolha"},
        {"2022", "TFrmOrdenador", "TFSincRefFolha"},
        {"2025", "TFrmOrdenador", "TfrmAcerto"},
    };
    for (const auto &[exercicio, fornecedores, folha] : casos) {
        SCOPED_TRACE(exercicio);
        inicia({2025, QLatin1String(exercicio)});
        Registro registro;
        // All the candidate forms are registered, so a wrong choice shows up as the wrong class
        // name instead of the message for an unavailable form.
        for (const char *c : {"TFSAEFornecedor", "TFrmOrdenador", "TFSincRefFolha", "TfrmAcerto"})
            registro.formulario(QLatin1String(c));
        // click() works on a hidden button as long as it is enabled, which is what lets the 2021
        // case reach TFSAEFornecedor.
        botao("sbFornecedoresSAE")->click();
        botao("sbRefFolhaEmp")->click();
        EXPECT_EQ(registro.classes(), QStringList({fornecedores, folha}));
    }
}

TEST_F(Principal, GeneratorAndSincContrataFormsByTheIniYear) {
    // The text generator changes with each year up to 2025, and 2026 keeps using the 2025 one. The
    // SINC-Contrata forms have a single step: 2020 to 2023 share one pair and 2024 onwards
    // another.
    const std::tuple<int, const char *, const char *, const char *> casos[] = {
        {2020, "TFrmGeraArquivos", "TfrmGeraArquivoJSON_2022", "TfrmSincInformacao"},
        {2021, "TfrmGeraArquivoTXT_2021", "TfrmGeraArquivoJSON_2022", "TfrmSincInformacao"},
        {2022, "TfrmGeraArquivoTXT_2022", "TfrmGeraArquivoJSON_2022", "TfrmSincInformacao"},
        {2023, "TfrmGeraArquivoTXT_2023", "TfrmGeraArquivoJSON_2022", "TfrmSincInformacao"},
        {2024, "TfrmGeraArquivoTXT_2024", "TfrmGeraArquivoJSON_2024", "TfrmSincInformacao2024"},
        {2025, "TfrmGeraArquivoTXT_2025", "TfrmGeraArquivoJSON_2024", "TfrmSincInformacao2024"},
        {2026, "TfrmGeraArquivoTXT_2025", "TfrmGeraArquivoJSON_2024", "TfrmSincInformacao2024"},
    };
    for (const auto &[ano, gerador, contrata, digitar] : casos) {
        SCOPED_TRACE(ano);
        inicia({ano, QString::number(ano)});
        QStringList criados;
        // The factories note the class asked for and return a plain label as the child form. They
        // are registered again in each pass because they write to that pass's own list.
        for (const char *c : {"TFrmGeraArquivos", "TfrmGeraArquivoTXT_2021", "TfrmGeraArquivoTXT_2022",
                              "TfrmGeraArquivoTXT_2023", "TfrmGeraArquivoTXT_2024", "TfrmGeraArquivoTXT_2025",
                              "TfrmGeraArquivoJSON_2022", "TfrmGeraArquivoJSON_2024"})
            forms::registerChildForm(QLatin1String(c), [&criados, c](const QVariantMap &) {
                criados << QLatin1String(c);
                return new QLabel(QLatin1String(c));
            });
        Registro registro;
        registro.formulario(QLatin1String(digitar));

        botao("sbSincGerar")->click();
        ASSERT_EQ(criados, QStringList{gerador});
        QMdiSubWindow *primeiro = ui::activeChild(*janela->mdiArea());
        ASSERT_NE(primeiro, nullptr);
        EXPECT_TRUE(primeiro->isMaximized());
        // The label was given a text but no object name, so an empty name shows that it was placed
        // in the child window as the factory made it.
        EXPECT_EQ(ui::formOf(primeiro)->objectName(), QString());

        // The SINC-Contrata generator replaces the SINC one, even a hidden one.
        primeiro->hide();
        botao("sbContrataGerar")->click();
        EXPECT_EQ(criados, QStringList({gerador, contrata}));
        EXPECT_EQ(janela->mdiArea()->subWindowList().size(), 1);
        botao("sbContrataDigitar")->click();
        EXPECT_EQ(registro.classes(), QStringList{digitar});
        // The menu keeps its three entries in every year. Preparing it changes only the visibility
        // of the first one, shown up to 2021 and hidden from 2022.
        EXPECT_EQ(janela->popupRelacionamentos()->actions().size(), 3);
        janela->preparaPopupRelacionamentos();
        EXPECT_EQ(janela->popupRelacionamentos()->actions().at(0)->isVisible(), ano < 2022);
        EXPECT_TRUE(fake.shown.isEmpty());
    }
}

TEST_F(Principal, AGeneratorThatRefusesToCloseKeepsItsPlace) {
    inicia();
    // A QPointer turns null when its widget is deleted, so it tells whether the generator is still
    // there without touching a destroyed object.
    QPointer<FilhoTeimoso> gerador;
    forms::registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025"), [&gerador](const QVariantMap &) {
        gerador = new FilhoTeimoso(QStringLiteral("gerador"));
        return gerador.data();
    });
    forms::registerChildForm(QStringLiteral("TFrmAnexos"), [](const QVariantMap &) {
        FrmAnexos = new TFrmAnexos;
        return FrmAnexos;
    });
    botao("sbSincGerar")->click();
    ASSERT_TRUE(gerador);
    gerador->recusa = true; // a run in progress
    // Opening another child first asks the current one to close. The refusal stops the whole
    // opening: the hub's factory is not even called, which is why FrmAnexos stays null.
    botao("sbMensais")->click();
    EXPECT_TRUE(gerador);
    EXPECT_EQ(FrmAnexos, nullptr);
    EXPECT_EQ(janela->mdiArea()->subWindowList().size(), 1);

    gerador->recusa = false;
    botao("sbMensais")->click();
    // Once the generator accepts, it is already deleted when click() returns, and the hub has
    // taken its place as the single child.
    EXPECT_FALSE(gerador);
    ASSERT_NE(FrmAnexos, nullptr);
    EXPECT_EQ(FrmAnexos->tag(), 1);
    EXPECT_EQ(janela->mdiArea()->subWindowList().size(), 1);
    // A second hub replaces the first; the global follows the newest.
    QPointer<TFrmAnexos> primeiro = FrmAnexos;
    botao("sbDemonstrativos52")->click();
    EXPECT_FALSE(primeiro);
    ASSERT_NE(FrmAnexos, nullptr);
    // The tag carries the page the button asked for, 1 for sbMensais and 4 for sbDemonstrativos52.
    // FormShow is what turns it into the current tab.
    EXPECT_EQ(FrmAnexos->tag(), 4);
    FrmAnexos->FormShow(); // what its showing runs once the main window shows
    EXPECT_EQ(FrmAnexos->PgPrinc->currentWidget(), FrmAnexos->Ts52);
}

// With the registrations main() runs, every button either opens its form or says it is not there yet.
TEST_F(Principal, EveryNavigationButtonOpensItsFormOrSaysItIsNotAvailable) {
    inicia();
    RegistraPrograma();
    // The form registrations made just above must survive this call, since the checks below ask
    // isRegistered for them.
    startup::unregisterAllModules();
    // Registered modal forms are really shown; each is cancelled as soon as it is up.
    QStringList modais;
    QTimer fechaModais;
    // Each modal form blocks the click that opened it, but its event loop still serves this timer.
    // Every 20 ms the active modal dialog is noted by class name and rejected, which lets the
    // click return. TFrmFundo and message boxes are passed over, so they are neither noted nor
    // closed here.
    QObject::connect(&fechaModais, &QTimer::timeout, [&modais] {
        QWidget *w = QApplication::activeModalWidget();
        auto *d = qobject_cast<QDialog *>(w);
        if (!d || d->inherits("TFrmFundo") || d->inherits("QMessageBox"))
            return;
        modais << QString::fromLatin1(d->metaObject()->className());
        d->reject();
    });
    fechaModais.start(20);
    // Replaces the real chooser with a fixed cancelled answer, tag 4. It has to come after
    // RegistraPrograma, whose registration it overrides.
    forms::registerResultForm(QStringLiteral("TFrmEntidade"), [](const QVariantMap &) {
        return forms::FormResult{2, 4, {}};
    });
    // The shell's small reports are there; recorded here instead of shown modally.
    const QStringList relatorios{QStringLiteral("TFRelOrigemExtra"), QStringLiteral("TFRelContaCredor"),
                                 QStringLiteral("TdmAcompMetaArrecadada")};
    test::Registro registro;
    for (const QString &classe : relatorios) {
        // Asked before registro takes the class over, as afterwards the answer would be true
        // whatever the program had registered.
        EXPECT_TRUE(forms::isRegistered(classe)) << classe.toStdString();
        registro.formulario(classe);
    }
    // A registered target opens without the "not available" message; any other one says so and
    // replaces no child window.
    auto confere = [&](const QString &alvo, int filhos) {
        SCOPED_TRACE(alvo.toStdString());
        // For a registered form only the absence of that one message is required, because a real
        // form may have other things to say when it opens.
        if (forms::isRegistered(alvo)) {
            EXPECT_FALSE(fake.texts().contains(kNaoDisponivel));
        } else {
            EXPECT_EQ(fake.texts(), QStringList{kNaoDisponivel});
            EXPECT_EQ(int(janela->mdiArea()->subWindowList().size()), filhos);
        }
    };
    const int ano = janela->ANO.toInt();
    for (const RegrasPrincipal::Grupo &g : RegrasPrincipal::GruposNavegacao()) {
        for (const RegrasPrincipal::Botao &b : g.botoes) {
            SCOPED_TRACE(b.objectName.toStdString());
            fake.shown.clear();
            // Counted before the click, so that an unavailable target can be seen to have left the
            // child windows as they were.
            const int filhos = int(janela->mdiArea()->subWindowList().size());
            janela->botao(b.objectName)->click();
            using RegrasPrincipal::Acao;
            switch (b.acao) {
            case Acao::Anexos:
                EXPECT_TRUE(fake.shown.isEmpty());
                ASSERT_NE(FrmAnexos, nullptr);
                EXPECT_EQ(FrmAnexos->tag(), b.pagina);
                break;
            case Acao::Entidade:
                EXPECT_TRUE(fake.shown.isEmpty());
                break;
            case Acao::ExportarCSV:
                EXPECT_EQ(fake.texts(), QStringList{RegrasPrincipal::MensagemExportarCSV()});
                break;
            case Acao::Relacionamentos:
            case Acao::MetaArrecadada: {
                QMenu *menu = b.acao == Acao::MetaArrecadada ? janela->popupMetaArrecadada()
                                                             : janela->popupRelacionamentos();
                // The click returns with the menu still open, so it is hidden by hand before its
                // entries are triggered one by one.
                EXPECT_TRUE(menu->isVisible());
                menu->hide();
                const QStringList alvos = b.acao == Acao::MetaArrecadada
                                              ? QStringList{QStringLiteral("TdmAcompMetaArrecadada")}
                                              : QStringList{QStringLiteral("TFSINCOrgao"),
                                                            QStringLiteral("TFSAEEntidade"),
                                                            QStringLiteral("TFrmPesquisaEmpresa")};
                // Entries are matched to their targets by position, so both the number of entries
                // and their order are fixed here.
                ASSERT_EQ(menu->actions().size(), alvos.size());
                for (int i = 0; i < alvos.size(); ++i) {
                    fake.shown.clear();
                    registro.abertos.clear();
                    modais.clear();
                    menu->actions().at(i)->trigger();
                    confere(alvos[i], filhos);
                    // The two kinds of target leave their trace in different places.
                    // TdmAcompMetaArrecadada is one of the recorded reports and appears in
                    // registro, while the others are real dialogs and appear in modais once the
                    // timer has cancelled them.
                    if (alvos[i] == u"TdmAcompMetaArrecadada")
                        EXPECT_EQ(registro.classes(), QStringList{alvos[i]});
                    else if (forms::isRegistered(alvos[i]))
                        EXPECT_EQ(modais, QStringList{alvos[i]});
                }
                break;
            }
            case Acao::Modal:
                if (relatorios.contains(b.alvo)) {
                    EXPECT_TRUE(fake.shown.isEmpty());
                    ASSERT_FALSE(registro.abertos.isEmpty());
                    // The record is not cleared between buttons, so only its last entry belongs to
                    // this click.
                    EXPECT_EQ(registro.abertos.last().classe, b.alvo);
                    break;
                }
                // The same button can open different forms by year, so the target is worked out by
                // the rule instead of being read from b.alvo.
                confere(RegrasPrincipal::FormDoBotao(b, DM->EXERCICIO), filhos);
                break;
            case Acao::GeradorSinc:
                confere(RegrasPrincipal::FormGeradorSinc(ano), filhos);
                break;
            case Acao::GeradorContrata:
                confere(RegrasPrincipal::FormGeradorContrata(ano), filhos);
                break;
            case Acao::DigitarContrata:
                confere(RegrasPrincipal::FormDigitarContrata(ano), filhos);
                break;
            }
        }
    }
    fake.shown.clear();
    // This button is not reached by the loop over the navigation groups and has its own entry in
    // the rules.
    janela->btnImportarXLS->click();
    confere(RegrasPrincipal::FormDoBotao(RegrasPrincipal::BotaoImportarXLS(), DM->EXERCICIO),
            int(janela->mdiArea()->subWindowList().size()));
    fechaModais.stop();
}

TEST_F(Principal, TheEntityChoosersThreeResults) {
    inicia();
    struct Caso {
        int tag;
        const char *codigo, *nome;
    };
    const Caso casos[] = {
        {2, "2", "CÂMARA MUNICIPAL"}, // confirmed: the row's trimmed code and name
        {4, "2", "CÂMARA MUNICIPAL"}, // cancelled: the former choice stays
        {3, "", ""},                  // "Todos": all entities
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        forms::registerResultForm(QStringLiteral("TFrmEntidade"), [&c](const QVariantMap &) {
            return forms::FormResult{c.tag == 4 ? 2 : 1,
                                     c.tag,
                                     {{QStringLiteral("EMPRESA"), QStringLiteral(" 2 ")},
                                      {QStringLiteral("NOME"), QStringLiteral("OUTRA")}}};
        });
        // Registering the class again replaces the answer above, giving the confirmed case the
        // name it expects. The code comes as " 2 " and must be stored as "2".
        if (c.tag == 2)
            forms::registerResultForm(QStringLiteral("TFrmEntidade"), [](const QVariantMap &) {
                return forms::FormResult{1,
                                         2,
                                         {{QStringLiteral("EMPRESA"), QStringLiteral(" 2 ")},
                                          {QStringLiteral("NOME"), QStringLiteral("CÂMARA MUNICIPAL")}}};
            });
        botao("sbEntidade")->click();
        EXPECT_EQ(CodEmpresa, QLatin1String(c.codigo));
        EXPECT_EQ(NomeEmpresa, QString::fromUtf8(c.nome));
        EXPECT_EQ(janela->LblCodEnt->text(), CodEmpresa);
        EXPECT_EQ(janela->LblNomeEnt->text(), NomeEmpresa);
    }
}

TEST_F(Principal, TreasuryUnitIsTheOneChosen) {
    // Unit 020101 begins as the treasury unit, and 020301 has no CODAUDESP, so choosing the second
    // one tests both the change of unit and the warning.
    inicia({2025, QStringLiteral("2025"), 15400, 1850,
            QStringLiteral(
                "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP, COD_TESOURO) VALUES ('020101', 'GABINETE', "
                "101, '020101');"
                "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP) VALUES ('020301', 'FINANÇAS', NULL);")});
    Registro registro;
    registro.escolha(
        QStringLiteral("TFrmPesquisaEmpresa"),
        {1, 0, {{QStringLiteral("CODLO"), QStringLiteral("020301")}, {QStringLiteral("CODAUDESP"), {}}}});
    janela->DefineUnidadeTesouro();
    // The missing code only warns. The unit is defined all the same, and the second message
    // confirms it.
    ASSERT_EQ(fake.shown.size(), 2);
    EXPECT_EQ(fake.shown[0].message.text, RegrasPrincipal::MensagemUnidadeSemCodigoSAE());
    EXPECT_EQ(fake.shown[0].message.kind, ui::MessageKind::TypedDialog);
    EXPECT_EQ(fake.shown[0].message.icon, ui::Icon::Warning);
    EXPECT_EQ(fake.shown[1].message.text, QStringLiteral("Unidade do Tesouro foi Definida!"));
    EXPECT_EQ(fake.shown[1].message.caption, QStringLiteral("Atenção"));
    // LIST joins all the units that have a treasury code, so a lone "020301" proves that 020101
    // lost its mark.
    EXPECT_EQ(inst->valor("SELECT LIST(CODLO) FROM TABUNIDADE WHERE COD_TESOURO IS NOT NULL"), "020301");
    EXPECT_EQ(inst->valor("SELECT COD_TESOURO FROM TABUNIDADE WHERE CODLO = '020301'"), "020301");

    // Not confirmed: nothing changes.
    fake.shown.clear();
    // A first value of 2 is the cancelled result, against 1 for a confirmed one. The row offered
    // with it, 020101, must be ignored.
    registro.escolha(QStringLiteral("TFrmPesquisaEmpresa"),
                     {2, 0, {{QStringLiteral("CODLO"), QStringLiteral("020101")}}});
    janela->DefineUnidadeTesouro();
    EXPECT_TRUE(fake.shown.isEmpty());
    EXPECT_EQ(inst->valor("SELECT LIST(CODLO) FROM TABUNIDADE WHERE COD_TESOURO IS NOT NULL"), "020301");
}

TEST_F(Principal, EditModeSwitchesOffTheNavigationMenusAndTheHubsBar) {
    // 2020 is used because its own rule keeps the two correlation buttons disabled, which leaving
    // edit mode must not undo.
    inicia({2025, QStringLiteral("2020")});
    forms::registerChildForm(QStringLiteral("TFrmAnexos"), [](const QVariantMap &) {
        FrmAnexos = new TFrmAnexos;
        return FrmAnexos;
    });
    botao("sbMensais")->click();
    ASSERT_NE(FrmAnexos, nullptr);
    // Counts the buttons and menu entries whose state differs from the one wanted, so zero means
    // that all agree. The two correlation buttons are left out because they stay disabled in 2020
    // in either mode.
    auto todos = [this](bool ligado) {
        int errados = 0;
        for (const RegrasPrincipal::Grupo &g : RegrasPrincipal::GruposNavegacao())
            for (const RegrasPrincipal::Botao &b : g.botoes)
                if (b.objectName != QLatin1String("sbCorrelacaoReceita") &&
                    b.objectName != QLatin1String("sbCorrelacaoDespesa"))
                    errados += janela->botao(b.objectName)->isEnabled() != ligado;
        for (QMenu *menu : {janela->popupRelacionamentos(), janela->popupMetaArrecadada()})
            for (QAction *a : menu->actions())
                errados += a->isEnabled() != ligado;
        return errados;
    };

    janela->DefineEdicao(true); // a record being edited
    EXPECT_EQ(todos(false), 0);
    EXPECT_FALSE(FrmAnexos->Barra->isEnabled());

    janela->DefineEdicao(false); // back in browse mode
    EXPECT_EQ(todos(true), 0);
    EXPECT_TRUE(FrmAnexos->Barra->isEnabled());
    // The year's rule still holds: 2020 keeps both correlations disabled.
    EXPECT_FALSE(botao("sbCorrelacaoReceita")->isEnabled());
    EXPECT_FALSE(botao("sbCorrelacaoDespesa")->isEnabled());

    // The hub alone, and a main window without a hub.
    FrmAnexos->DefineEdicao(true);
    // The hub's bar can be switched through the hub itself, without going through the main window.
    EXPECT_FALSE(FrmAnexos->Barra->isEnabled());
    FrmAnexos->DefineEdicao(false);
    EXPECT_TRUE(FrmAnexos->Barra->isEnabled());
    // Deleting the child window takes the hub with it and the global goes back to null. Edit mode
    // must then still work on the main window's own buttons.
    delete janela->mdiArea()->subWindowList().value(0);
    EXPECT_EQ(FrmAnexos, nullptr);
    janela->DefineEdicao(true);
    EXPECT_FALSE(botao("sbMensais")->isEnabled());
}

namespace {

// Users of the suite as it keeps them, enciphered.
void usuario(data::TFDConnection &c, const QString &login, const QString &permissao) {
    // Works under the standard key, so the test sets that key before it calls this function; a
    // user enciphered under another key would not be recognised.
    const TEvCriptografa cifra;
    db::Transaction tr(c.attachment());
    db::Statement st(
        tr, QStringLiteral("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, PERMISSAO) VALUES (-1, 1, :CODIGO, "
                           ":PERMISSAO)"));
    // The cipher gives hexadecimal text, but the columns receive the raw bytes, hence the
    // conversion back before binding.
    st.bind(QStringLiteral("CODIGO"), QByteArray::fromHex(cifra.TextToCriptoHex(login).toLatin1()));
    st.bind(QStringLiteral("PERMISSAO"), QByteArray::fromHex(cifra.TextToCriptoHex(permissao).toLatin1()));
    st.execute();
    // Other transactions see the user only after the commit.
    tr.commit();
}

} // namespace

TEST_F(Principal, SalvaWebPublishesUnderTheInstallationsEntityWhenNoneIsChosen) {
    inicia();
    TEvCriptografa::SetStandardKey(QStringLiteral("Q7#k"));
    // Nineteen N and one S make a string of twenty, with the one right granted in the last
    // position.
    usuario(DM->Conexao, QStringLiteral("joao"), QString(19, u'N') + QStringLiteral("S"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("ANX01.pdf"));
    {
        // The inner block closes the file, so its content is written out before the publishing
        // code reads it.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-anexo");
    }
    auto publicados = [this] { return inst->valor("SELECT COUNT(*) FROM TAB_TRANSP_WEB"); };

    // Answered No (the default): nothing.
    CodEmpresa.clear();
    SalvaWebDetalhe::SALVA_WEB("RELPRESTACAO", "ANX01", "Anexo I", "03 - Março", pdf, "joao");
    ASSERT_EQ(fake.shown.size(), 1);
    EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("PUBLICAR WEB ?"));
    EXPECT_EQ(fake.shown[0].message.defaultButton, ui::Button::No);
    EXPECT_EQ(publicados(), "0");
    EXPECT_TRUE(CodEmpresa.isEmpty());

    // A user without the right is not even asked.
    fake.shown.clear();
    // No user "outro" was inserted, so the check of rights stops the call before the question.
    SalvaWebDetalhe::SALVA_WEB("RELPRESTACAO", "ANX01", "Anexo I", "03 - Março", pdf, "outro");
    EXPECT_TRUE(fake.shown.isEmpty());

    fake.answer(ui::Button::Yes);
    SalvaWebDetalhe::SALVA_WEB("RELPRESTACAO", "ANX01", "Anexo I", "03 - Março", pdf, "joao");
    // One text in all, the question itself: a publication that succeeds adds no further message.
    EXPECT_EQ(fake.texts().size(), 1) << fake.texts().join('\n').toStdString();
    // Filed under the installation's entity; the choice of every entity stays as it was.
    EXPECT_TRUE(CodEmpresa.isEmpty());
    // ENTIDADE is 1 although CodEmpresa is empty, so the installation's entity is used for the
    // record without being written back to the global.
    EXPECT_EQ(inst->valor("SELECT EXERCICIO || '|' || ENTIDADE || '|' || GRUPO || '|' || SUBGRUPO || '|' || "
                          "CODIGOREL || '|' || RELATORIO || '|' || PERIODO FROM TAB_TRANSP_WEB"),
              QStringLiteral("2025|1|PRESTACAO|RELPRESTACAO|ANX01|Anexo I|03 - Março"));
    // The key is static and outlives the test, so it is reset for the ones that follow.
    TEvCriptografa::SetStandardKey(QString());
}
