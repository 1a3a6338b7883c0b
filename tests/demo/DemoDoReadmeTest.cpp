// The README's demo as a contract. Every example block of the README that starts with
// "$ ./run.sh ..." is run as written (run.sh itself, on a demo folder of this test program, with this
// build instead of installing and building), and must end as the block says: the block's lines appear
// in the run's output in that order (the demo folder written "demo"), and the run lists no error row
// the block does not. Then the program is started on each demo year, as ./run.sh --ano <year> starts
// it, through the registrations main() runs; one generation of each file family is run from its
// window, and its files must be byte for byte the headless run's.
//
// The demo databases are put in the demo folder once, before the first command (copied from the
// tests' template of the demonstration), and every case uses them: the whole program is one test of
// CTest.
#include "app/RegistraPrograma.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"
#include "core/modules/TDmFD.h"
#include "core/modules/TdmQLogFD.h"
#include "platform/ui/MdiChildren.h"
#include "platform/sys/Paths.h"
#include "record_files/forms/GeraArquivosEntrada.h"
#include "record_files/forms/TFrmGeraArquivos.h"
#include "reports_in46_in52/annexes/RegistraAnexosLei.h"
#include "shell/RegistraShell.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "shell/main/TfMessageBox.h"
#include "sinc/RegistraSinc.h"
#include "sinc/generator/TfrmGeraArquivoTXT.h"
#include "sinc_contrata/RegistraSincContrata.h"
#include "sinc_contrata/generator/TfrmGeraArquivoJSON_2024.h"
#include "support/BancosDemo.h"
#include "support/Caminhos.h"
#include "support/FakeDialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// The test programs live in <build>/tests.
QString pastaBuild() {
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
}

// This test program's demo folder, with every year's database; the Firebird lock folder is the one
// run.sh gives the tools, so the program started here and the tools share their databases' locks.
const QString &pastaDemo() {
    static QTemporaryDir tmp;
    static const QString demo = [] {
        const QString d = tmp.path() + QStringLiteral("/demo");
        QDir().mkpath(d + QStringLiteral("/lock"));
        qputenv("FIREBIRD_LOCK", QFile::encodeName(d + QStringLiteral("/lock")));
        test::copiaBancosDemo(pastaBuild() + QStringLiteral("/vesko-demo"), d);
        return d;
    }();
    return demo;
}

struct Execucao {
    int codigo = -1;
    QStringList linhas; // stdout, the demo folder written "demo"
    QString erros;      // stderr
};

// Runs ./run.sh with the arguments, once per program: a later case gets the first run's outcome.
const Execucao &runSh(const QStringList &argumentos) {
    static QMap<QStringList, Execucao> feitas;
    const QString demo = pastaDemo();
    auto it = feitas.find(argumentos);
    if (it != feitas.end())
        return *it;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VESKO_BUILD"), pastaBuild());
    env.insert(QStringLiteral("VESKO_DEMO"), demo);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), QStringList{test::sourceDir("/run.sh")} + argumentos);
    Execucao r;
    if (!p.waitForFinished(400000)) {
        p.kill();
        p.waitForFinished();
        r.erros = QStringLiteral("run.sh did not end in time");
    } else {
        r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.erros += QString::fromUtf8(p.readAllStandardError());
    }
    QString saida = QString::fromUtf8(p.readAllStandardOutput());
    saida.replace(demo, QStringLiteral("demo"));
    r.linhas = saida.split(QLatin1Char('\n'));
    return *feitas.insert(argumentos, r);
}

// An example of the README: "$ ./run.sh <arguments>" and what the run prints, in order.
struct Exemplo {
    QStringList argumentos;
    QStringList esperadas;
    int linha = 0; // of the command, in README.md
};

QList<Exemplo> exemplosDoReadme() {
    QFile f(test::sourceDir("/README.md"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "README.md";
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QList<Exemplo> exemplos;
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
        if (!linhas[i].startsWith(QStringLiteral("```")) || !linhas[i + 1].startsWith(QStringLiteral("$ ./run.sh")))
            continue;
        Exemplo e;
        e.linha = int(i + 2);
        e.argumentos = linhas[i + 1].mid(10).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (i += 2; i < linhas.size() && !linhas[i].startsWith(QStringLiteral("```")); ++i)
            e.esperadas << linhas[i];
        exemplos << e;
    }
    return exemplos;
}

bool linhaDeErro(const QString &linha) {
    static const QRegularExpression erro(QStringLiteral("^(ERRO|LOG|FALHA|AUSENTE) "));
    return erro.match(linha).hasMatch();
}

// The example's lines, in order, among the run's lines; no error row the example does not list.
void confere(const Exemplo &e, const Execucao &r) {
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    qsizetype desde = 0;
    for (const QString &esperada : e.esperadas) {
        const qsizetype achada = r.linhas.indexOf(esperada, desde);
        if (achada < 0) {
            ADD_FAILURE() << "README.md:" << e.linha << ": the run does not print, after what came before:\n  "
                          << esperada.toStdString();
            continue;
        }
        desde = achada + 1;
    }
    for (const QString &linha : r.linhas)
        if (linhaDeErro(linha) && !e.esperadas.contains(linha))
            ADD_FAILURE() << "README.md:" << e.linha << ": the run lists what the README does not:\n  "
                          << linha.toStdString();
}

QString comandoDe(const QStringList &argumentos) {
    return (QStringList{QStringLiteral("./run.sh")} + argumentos).join(u' ');
}

QMap<QString, QByteArray> arquivosDe(const QString &pasta, const QString &filtro) {
    QMap<QString, QByteArray> arquivos;
    QDir d(pasta);
    for (const QString &nome : d.entryList({filtro}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        arquivos.insert(nome, f.readAll());
    }
    return arquivos;
}

// The files the window wrote against the headless run's, byte for byte.
void comparaArquivos(const QString &janela, const QString &semJanela, const QString &filtro) {
    const QMap<QString, QByteArray> a = arquivosDe(janela, filtro), b = arquivosDe(semJanela, filtro);
    EXPECT_EQ(a.keys(), b.keys());
    EXPECT_FALSE(a.isEmpty()) << "the window wrote no file into " << janela.toStdString();
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        if (!b.contains(it.key()) || b[it.key()] == it.value())
            continue;
        const QList<QByteArray> la = it.value().split('\n'), lb = b[it.key()].split('\n');
        qsizetype i = 0;
        while (i < la.size() && i < lb.size() && la[i] == lb[i])
            ++i;
        ADD_FAILURE() << it.key().toStdString() << " differs at line " << (i + 1) << "\n  window:   "
                      << (i < la.size() ? la[i].toStdString() : "<end>") << "\n  headless: "
                      << (i < lb.size() ? lb[i].toStdString() : "<end>");
    }
}

// The program as ./run.sh --ano <year> starts it: its own folder with QUVA.INI of the year beside the
// program and the auxiliary tool, start-up through every registration main() runs, and the main
// window with the launcher's arguments run.sh gives. Dialogs are answered by the scripted service.
class ProgramaDemo {
public:
    explicit ProgramaDemo(int ano) {
        const QString demo = pastaDemo();
        bin = demo + QStringLiteral("/bin%1").arg(ano);
        QDir().mkpath(bin);
        QFile ini(demo + QStringLiteral("/bin/QUVA.INI"));
        EXPECT_TRUE(ini.open(QIODevice::ReadOnly));
        QByteArray texto = ini.readAll();
        texto.replace(QByteArrayLiteral("Ano=2025"), QByteArrayLiteral("Ano=") + QByteArray::number(ano));
        QFile copia(bin + QStringLiteral("/QUVA.INI"));
        EXPECT_TRUE(copia.open(QIODevice::WriteOnly));
        copia.write(texto);
        copia.close();
        for (const char *arquivo : {"vesko", "dorna8.exe"}) {
            const QString destino = bin + QLatin1Char('/') + QLatin1String(arquivo);
            QFile::remove(destino);
            QFile::copy(demo + QStringLiteral("/bin/") + QLatin1String(arquivo), destino);
        }
        paths::setExecutableFolderForTests(bin);
        paths::setExecutableFileNameForTests(QStringLiteral("vesko"));
        // The registrations stay for the process, as in the program (some register once only).
        startup::resetProgramEndForTests();
        RegistraPrograma();
        startup::registerModule(QStringLiteral("TFrmPrincipalMA"), [] {
            FrmPrincipalMA = new TFrmPrincipalMA({QStringLiteral("vesko"), QStringLiteral("/QUVA"),
                                                  QStringLiteral("demo"), QStringLiteral("Usuário de Demonstração")});
            FrmPrincipalMA->FormCreate();
        });
        startup::createModules([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                erros << QString::fromUtf8(x.what());
            }
        });
        if (FrmPrincipalMA)
            FrmPrincipalMA->showMaximized();
        QCoreApplication::processEvents();
    }
    ~ProgramaDemo() {
        // main()'s way out.
        LiberaShell();
        LiberaMessageBox();
        LiberaSincContrata();
        LiberaAnexosLei();
        LiberaSinc();
        LiberaDmQLogFD();
        LiberaDmFD();
        LiberaTDM();
        LimpaSelecaoPrincipal();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        startup::resetProgramEndForTests();
        paths::setExecutableFileNameForTests({});
        paths::setExecutableFolderForTests({});
    }

    // Presses the main window's button and answers the form it opened.
    template <class Form> Form *abre(const char *botao) {
        if (!FrmPrincipalMA || !FrmPrincipalMA->botao(QLatin1String(botao))) {
            ADD_FAILURE() << "no main window or no button " << botao;
            return nullptr;
        }
        FrmPrincipalMA->botao(QLatin1String(botao))->click();
        QCoreApplication::processEvents();
        QMdiSubWindow *filho = ui::activeChild(*FrmPrincipalMA->mdiArea());
        Form *form = filho ? qobject_cast<Form *>(ui::formOf(filho)) : nullptr;
        if (!form)
            ADD_FAILURE() << botao << " opened "
                          << (filho && ui::formOf(filho) ? ui::formOf(filho)->metaObject()->className() : "nothing")
                          << "; messages: " << dialogos.texts().join(u'|').toStdString();
        return form;
    }

    // A fresh output folder of the window's run.
    QString pasta(const QString &nome) {
        const QString p = pastaDemo() + QStringLiteral("/janela/") + nome;
        QDir(p).removeRecursively();
        QDir().mkpath(p);
        return p;
    }

    test::FakeDialogService dialogos;
    QString bin;
    QStringList erros;
};

template <class T> T *controle(QWidget *form, const char *nome) {
    T *w = form->findChild<T *>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// The last message of a headless run (run.sh prints the messages after the status rows).
QString ultimaMensagem(const Execucao &r) {
    for (qsizetype i = r.linhas.size() - 1; i >= 0; --i)
        if (r.linhas[i].startsWith(QStringLiteral("MSG ")))
            return r.linhas[i].mid(4);
    return {};
}

QString ultimaMensagem(const test::FakeDialogService &d) {
    const QStringList t = d.texts();
    return t.isEmpty() ? QString() : QString(t.last()).replace(u'\r', QStringLiteral("\\r"));
}

} // namespace

// Every demo command the README shows ends as it says. The README must show each of them.
TEST(DemoDoReadme, EveryDemoCommandEndsAsTheReadmeSays) {
    const QList<Exemplo> exemplos = exemplosDoReadme();
    QStringList comandos;
    for (const Exemplo &e : exemplos)
        comandos << comandoDe(e.argumentos);
    for (const char *c : {"./run.sh --gerar-sinc", "./run.sh --gerar-sinc --ano 2024", "./run.sh --gerar-sinc --ano 2023",
                          "./run.sh --gerar-sinc --ano 2022", "./run.sh --gerar-sinc --ano 2021",
                          "./run.sh --gerar-contrata", "./run.sh --gerar-contrata --ano 2022",
                          "./run.sh --gerar-registros"})
        EXPECT_TRUE(comandos.contains(QLatin1String(c))) << "the README shows no example of " << c;
    for (const Exemplo &e : exemplos) {
        SCOPED_TRACE(comandoDe(e.argumentos).toStdString());
        confere(e, runSh(e.argumentos));
    }
}

// "Gerar Arquivos" of the SINC group, in each SINC year of the demo, bimester 1 of group 1 into a
// folder: the same files as the headless run.
TEST(DemoDoReadme, TheSincWindowWritesTheHeadlessFiles) {
    for (int ano : {2025, 2024, 2023, 2022, 2021}) {
        SCOPED_TRACE(ano);
        QStringList argumentos{QStringLiteral("--gerar-sinc")};
        if (ano != 2025)
            argumentos << QStringLiteral("--ano") << QString::number(ano);
        const Execucao &semJanela = runSh(argumentos);
        ProgramaDemo programa(ano);
        ASSERT_TRUE(programa.erros.isEmpty()) << programa.erros.join(u'\n').toStdString();
        auto *form = programa.abre<TfrmGeraArquivoTXT>("sbSincGerar");
        ASSERT_NE(form, nullptr);
        const QString saida = programa.pasta(QStringLiteral("sinc%1").arg(ano));
        controle<QLineEdit>(form, "edCaminho")->setText(saida);
        controle<QLineEdit>(form, "edEmpresa")->setText(QStringLiteral("1"));
        controle<QCheckBox>(form, "chConsolidado")->setChecked(false);
        auto *bimestre = controle<QComboBox>(form, "cboMesSAGRES");
        bimestre->setCurrentIndex(0);
        emit bimestre->activated(0);
        programa.dialogos.shown.clear();
        controle<QPushButton>(form, "btnGeraArq")->click();
        EXPECT_EQ(ultimaMensagem(programa.dialogos), ultimaMensagem(semJanela));
        comparaArquivos(saida, pastaDemo() + QStringLiteral("/sinc/%1_b1").arg(ano), QStringLiteral("*.xml"));
    }
}

// "Gerar Arquivos" of SINC-Contrata, in 2025 (seventeen files) and 2022 (seven), group 1 from its
// opening period: the same files as the headless run.
TEST(DemoDoReadme, TheContrataWindowWritesTheHeadlessFiles) {
    for (int ano : {2025, 2022}) {
        SCOPED_TRACE(ano);
        QStringList argumentos{QStringLiteral("--gerar-contrata")};
        if (ano != 2025)
            argumentos << QStringLiteral("--ano") << QString::number(ano);
        const Execucao &semJanela = runSh(argumentos);
        ProgramaDemo programa(ano);
        ASSERT_TRUE(programa.erros.isEmpty()) << programa.erros.join(u'\n').toStdString();
        auto *form = programa.abre<TfrmGeraArquivoJSON_2024>("sbContrataGerar");
        ASSERT_NE(form, nullptr);
        const QString saida = programa.pasta(QStringLiteral("contrata%1").arg(ano));
        form->edCaminho->setText(saida);
        form->edEmpresa->setText(QStringLiteral("1"));
        programa.dialogos.shown.clear();
        form->btnGeraArq->click();
        EXPECT_EQ(ultimaMensagem(programa.dialogos), ultimaMensagem(semJanela));
        comparaArquivos(saida, pastaDemo() + QStringLiteral("/contrata/%1").arg(ano), QStringLiteral("*.json"));
    }
}

// The record-file form of 2018, 2019 and 2020, the whole year of group 1: the same file as the
// headless run, after the form's checks of the registrations.
TEST(DemoDoReadme, TheRecordFileFormWritesTheHeadlessFile) {
    runSh({QStringLiteral("--gerar-registros")});
    for (int ano : {2018, 2019, 2020}) {
        SCOPED_TRACE(ano);
        ProgramaDemo programa(ano);
        ASSERT_TRUE(programa.erros.isEmpty()) << programa.erros.join(u'\n').toStdString();
        auto *form = programa.abre<TFrmGeraArquivos>("sbSincGerar");
        ASSERT_NE(form, nullptr);
        const QString saida = programa.pasta(QStringLiteral("registros%1").arg(ano));
        const QString arquivo = QStringLiteral("registros_%1.csv").arg(ano);
        controle<QRadioButton>(form, "RGEntidade0")->click(); // Anual
        controle<QRadioButton>(form, "REntidade1")->click();  // Grupo
        controle<QLineEdit>(form, "edGrupo")->setText(QStringLiteral("1"));
        controle<QLineEdit>(form, "EdCaminho1")->setText(saida + QLatin1Char('/') + arquivo);
        programa.dialogos.shown.clear();
        controle<QPushButton>(form, "BtnGeraArqEntidade")->click();
        EXPECT_EQ(ultimaMensagem(programa.dialogos), geraarquivos::PerguntaFinal().replace(u'\r', QStringLiteral("\\r")));
        comparaArquivos(saida, pastaDemo() + QStringLiteral("/registros"), arquivo);
    }
}
