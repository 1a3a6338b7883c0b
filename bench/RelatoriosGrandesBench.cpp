// The memory of the largest reports: Quadro III of the year (its dialog, TFDMT25Q3, opened for the
// year) and IN 46 nº 26 (TFrmEmpenhosPorUnid), each printed through its dialog into the preview the
// program shows, the preview closed as soon as it is up and then the dialog, several times in one
// process, at each size of commitments given (50,000 by default; 200,000 as the largest, one size at
// a time). For each run: the resident memory before, at its peak, with the preview up, after the
// preview is closed and after the dialog is closed; the peak's growth over the memory before, per
// page. The load average is printed before and after.
//
// Goals, for each report at each size: the peak grows at most 64 KB per page over the memory before
// the run (the pages kept compactly; what is left is mostly the listing's rows, which the dialog's
// module holds while the preview is up: about 1.7 KB per commitment, 27 of them to a page of nº 26,
// 15 to one of Quadro III); closing the dialog gives back what the run took, leaving at most 5 % of
// the peak's growth or 16 MB (what the first printing of the process loads once: fonts, the widgets'
// styles); and the runs after the first hold no more than it: the last run's peak and what it leaves
// at most 2 % or 16 MB above the first's.
//
// With --paginas DIR each report runs once and writes the pages the preview shows, as text
// (DIR/<dialog's class>.txt, ReportDocument::dump) and as PDF (DIR/<dialog's class>.pdf), and so do
// the monthly annexes VIII and XII of December on a year of budget lines and journal entries of their
// own: the pages of two builds for a comparison (scripts/compara-relatorios.sh). Those runs' memory is
// not judged.
//
//   relatorios_grandes_bench [--empenhos N,N,...] [--rodadas N]
//                            [--paginas DIR [--linhas N] [--lancamentos N]]

#include "bench/Escalas.h"
#include "bench/Metas.h"
#include "bench/Relatorios.h"
#include "bench/SementesRelatorios.h"

#include "shell/InstalacaoShell.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPreview.h"
#include "reports_in09/RegistraRelatoriosIN09.h"
#include "reports_in09/common/TFrmAnexoMensal.h"
#include "reports_in46_in52/in46/RegistraIN46.h"
#include "reports_in46_in52/in46/TFrmEmpenhosPorUnid.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace vesko;

namespace {

const double kKbPorPagina = 64;
const double kSobraDoPico = 0.05;
const double kFolgaEntreRodadas = 0.02;
const qint64 kFolgaKb = 16 * 1024;

// The process's resident memory and its peak since the last zeraPico(), in KB.
struct Memoria {
    qint64 rss = 0, pico = 0;
};

Memoria memoria() {
    Memoria m;
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &l : f.readAll().split('\n')) {
        auto valor = [&](const char *nome) { return l.mid(qsizetype(qstrlen(nome))).trimmed().split(' ').value(0).toLongLong(); };
        if (l.startsWith("VmRSS:"))
            m.rss = valor("VmRSS:");
        else if (l.startsWith("VmHWM:"))
            m.pico = valor("VmHWM:");
    }
    return m;
}

void zeraPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double mb(qint64 kb) {
    return double(kb) / 1024.0;
}

struct Rodada {
    int paginas = 0;
    double segundos = 0;
    qint64 antes = 0, pico = 0, comPreview = 0, aposPreview = 0, depois = 0; // KB
};

// The pages the preview shows, as text and as PDF.
void escrevePaginas(const report::ReportDocument &doc, const QString &pasta, const QString &nome) {
    QFile texto(QDir(pasta).filePath(nome + QStringLiteral(".txt")));
    if (texto.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream s(&texto);
        s << doc.dump();
    }
    report::writePdfFile(doc, QDir(pasta).filePath(nome + QStringLiteral(".pdf")), report::PdfSettings{});
}

// Opens the dialog as the report hub does (forms::openForm, by its class name, with the fields the
// hub hands it), presses its print button once it is up (Dialogo: a base that declares it) and, once
// the preview is up, closes it, then the dialog.
template <class Dialogo> Rodada imprime(const QString &classe, const QVariantMap &campos, const QString &pasta) {
    Rodada r;
    r.antes = memoria().rss;
    zeraPico();
    QElapsedTimer t;
    t.start();
    bool impresso = false;
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto *preview = qobject_cast<report::ReportPreview *>(w)) {
                r.paginas = preview->pageCount();
                r.comPreview = memoria().rss;
                if (!pasta.isEmpty())
                    escrevePaginas(preview->document(), pasta, classe);
                preview->close();
            } else if (auto *dialogo = qobject_cast<Dialogo *>(w); dialogo && !impresso &&
                                                                  dialogo->metaObject()->className() == classe) {
                // Pressed from a timer of its own: this one must go on firing while the preview is up.
                impresso = true;
                QTimer::singleShot(0, dialogo, [&r, dialogo] {
                    dialogo->BtnImprimirClick(); // the preview comes up and is closed in here
                    r.aposPreview = memoria().rss;
                    dialogo->reject();
                });
            }
        }
    });
    vigia.start();
    forms::openForm(classe, campos);
    vigia.stop();
    r.segundos = double(t.elapsed()) / 1000.0;
    const Memoria m = memoria();
    r.depois = m.rss;
    r.pico = m.pico;
    return r;
}

void mede(int empenhos, int rodadas, const QString &pasta) {
    test::InstalacaoShell::Opcoes o;
    test::InstalacaoShell inst(o);
    iniciaOuEncerra(inst);
    CodEmpresa = QStringLiteral("1");
    NomeEmpresa = QStringLiteral("PREFEITURA MUNICIPAL");
    test::FakeDialogService dialogos;
    RegistraRelatoriosIN09();
    RegistraIN46();
    QElapsedTimer t;
    t.start();
    semeiaEmpenhos(DM->Conexao.attachment(), empenhos);
    std::printf("seed of %d commitments: %lld ms; resident %.0f MB\n", empenhos, static_cast<long long>(t.elapsed()),
                mb(memoria().rss));
    std::fflush(stdout);

    struct Relatorio {
        const char *nome;
        QString classe;
        std::function<Rodada(const QString &)> roda;
    };
    const QVariantMap doAno{{QStringLiteral("Tag"), 2},
                            {QStringLiteral("CODENT"), QStringLiteral("1")},
                            {QStringLiteral("NOMEENT"), QStringLiteral("PREFEITURA MUNICIPAL")}};
    const Relatorio relatorios[] = {
        {"Quadro III of the year", QStringLiteral("TFDMT25Q3"),
         [&](const QString &p) { return imprime<TFrmAnexoMensal>(QStringLiteral("TFDMT25Q3"), doAno, p); }},
        {"IN 46 statement 26", QStringLiteral("TFrmEmpenhosPorUnid"),
         [&](const QString &p) { return imprime<TFrmEmpenhosPorUnid>(QStringLiteral("TFrmEmpenhosPorUnid"), {}, p); }},
    };
    for (const Relatorio &rel : relatorios) {
        std::vector<Rodada> feitas;
        const int vezes = pasta.isEmpty() ? rodadas : 1;
        for (int k = 0; k < vezes; ++k) {
            const Rodada r = rel.roda(pasta);
            feitas.push_back(r);
            std::printf("%s, %d commitments, run %d: %d pages in %.1f s; resident %.0f MB before, peak %.0f MB "
                        "(%.1f KB per page over before), %.0f MB with the preview up, %.0f MB after the preview "
                        "closed, %.0f MB after the dialog closed\n",
                        rel.nome, empenhos, k + 1, r.paginas, r.segundos, mb(r.antes), mb(r.pico),
                        double(r.pico - r.antes) / std::max(1, r.paginas), mb(r.comPreview), mb(r.aposPreview),
                        mb(r.depois));
            std::fflush(stdout);
        }
        if (!pasta.isEmpty()) {
            std::printf("  pages written to %s/%s.txt and .pdf\n", qPrintable(pasta), qPrintable(rel.classe));
            continue;
        }
        const Rodada &a = feitas.front(), &z = feitas.back();
        const double porPagina = double(a.pico - a.antes) / std::max(1, a.paginas);
        const qint64 sobra = a.depois - a.antes, crescimento = std::max<qint64>(0, a.pico - a.antes);
        const qint64 sobraMaxima = std::max<qint64>(qint64(kSobraDoPico * double(crescimento)), kFolgaKb);
        std::printf("  %s: peak %.1f KB per page over before%s; left after closing %.1f MB (at most %.1f)%s",
                    rel.nome, porPagina, qPrintable(metas().noMaximo(porPagina, kKbPorPagina, 1)), mb(sobra),
                    mb(sobraMaxima), qPrintable(metas().condicao(sobra <= sobraMaxima, QStringLiteral("what the run took given back"))));
        if (feitas.size() > 1) {
            auto folga = [](qint64 kb) { return std::max<qint64>(qint64(kFolgaEntreRodadas * double(kb)), kFolgaKb); };
            const bool pico = z.pico <= a.pico + folga(a.pico), depois = z.depois <= a.depois + folga(a.depois);
            std::printf("\n  run %zu against run 1: peak %.0f MB against %.0f, after closing %.0f MB against %.0f%s",
                        feitas.size(), mb(z.pico), mb(a.pico), mb(z.depois), mb(a.depois),
                        qPrintable(metas().condicao(pico && depois, QStringLiteral("no more than the first run"))));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

// The monthly annexes VIII and XII of December printed once each through their dialogs, their pages
// written for the comparison, on a year of budget lines and journal entries of their own.
void paginasDosAnexos(int linhas, int lancamentos, const QString &pasta) {
    test::InstalacaoShell::Opcoes o;
    test::InstalacaoShell inst(o);
    iniciaOuEncerra(inst);
    test::FakeDialogService dialogos;
    RegistraRelatoriosIN09();
    semeiaAnexos(DM->Conexao.attachment(), linhas, lancamentos);
    const QVariantMap dezembro{{QStringLiteral("dtIni"), QDate(2025, 12, 1)},
                               {QStringLiteral("dtFim"), QDate(2025, 12, 31)},
                               {QStringLiteral("Mes"), QStringLiteral("12 - Dezembro")},
                               {QStringLiteral("NomeEnt"), QStringLiteral("PREFEITURA MUNICIPAL")}};
    for (const char *classe : {"TFrmAnexo_VIII", "TFrmAnexo_XII"}) {
        const Rodada r = imprime<TFrmAnexoMensal>(QString::fromLatin1(classe), dezembro, pasta);
        std::printf("%s, %d budget lines and %d journal entries: %d pages in %.1f s; pages written to %s/%s.txt and "
                    ".pdf\n",
                    classe, linhas, lancamentos, r.paginas, r.segundos, qPrintable(pasta), classe);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's note on every window shown says nothing of the reports.
    static const QtMessageHandler anterior = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto) {
        if (!texto.contains(QLatin1String("propagateSizeHints")))
            anterior(tipo, contexto, texto);
    });
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("empenhos"), QStringLiteral("Commitments, one or more sizes."), QStringLiteral("n,..."),
                   QStringLiteral("50000")},
                  {QStringLiteral("rodadas"), QStringLiteral("Runs of each report in one process."), QStringLiteral("n"),
                   QStringLiteral("3")},
                  {QStringLiteral("paginas"), QStringLiteral("Folder for the pages of one run of each report."),
                   QStringLiteral("dir")},
                  {QStringLiteral("linhas"), QStringLiteral("With --paginas: budget lines of annexes VIII and XII."),
                   QStringLiteral("n"), QStringLiteral("5000")},
                  {QStringLiteral("lancamentos"), QStringLiteral("With --paginas: journal entries of annex XII."),
                   QStringLiteral("n"), QStringLiteral("200000")}});
    p.process(app);
    const QList<double> tamanhos =
        listaDeTamanhos(p.value(QStringLiteral("empenhos")), QStringLiteral("empenhos"), 1, 10000000, true);
    const int rodadas = std::max(1, p.value(QStringLiteral("rodadas")).toInt());
    const QString pasta = p.value(QStringLiteral("paginas"));
    if (!pasta.isEmpty())
        QDir().mkpath(pasta);
    std::printf("load average: %s\n", qPrintable(cargaDaMaquina()));
    for (double n : tamanhos)
        mede(int(n), rodadas, pasta);
    if (!pasta.isEmpty())
        paginasDosAnexos(p.value(QStringLiteral("linhas")).toInt(), p.value(QStringLiteral("lancamentos")).toInt(), pasta);
    std::printf("load average: %s\n", qPrintable(cargaDaMaquina()));
    metas().fecha();
    return 0;
}
