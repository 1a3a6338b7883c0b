// saldos_balancete: the SINC trial balance's months read and summed alone (GeraBalancete::LeSaldos,
// as its writer reads them), on an accounting database, with its work timed: the figure sinc_bench
// compares with the floor of the same rows. A process of its own, so that the measuring benchmark
// stays free of the program's code.
//
//   saldos_balancete --banco <file> --ano <year> --bimestre <1-6> --entidades <code,...> --resumo <file>
//
// Writes "<wall ns> <cpu ns> <rows>" into the summary file: from just after the attach to just
// after the last row is summed, before the detach.
#include "platform/db/Attachment.h"
#include "platform/sys/Errors.h"
#include "sinc/layouts/revenue/GeraBalancete.h"
#include "sinc/layouts/revenue/SaldosDoBalancete.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <time.h>

#include <cstdio>

namespace {

qint64 agora(clockid_t relogio) {
    timespec ts{};
    clock_gettime(relogio, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("banco"), QStringLiteral("Accounting database."), QStringLiteral("file")},
                  {QStringLiteral("ano"), QStringLiteral("Fiscal year."), QStringLiteral("year")},
                  {QStringLiteral("bimestre"), QStringLiteral("Bimester, 1 to 6."), QStringLiteral("n")},
                  {QStringLiteral("entidades"), QStringLiteral("Entity codes."), QStringLiteral("list")},
                  {QStringLiteral("resumo"), QStringLiteral("Where the times go."), QStringLiteral("file")}});
    p.process(app);
    try {
        vesko::db::ConnectionSettings settings;
        settings.database = p.value(QStringLiteral("banco"));
        vesko::db::Attachment a = vesko::db::Attachment::attach(settings);
        const int ano = p.value(QStringLiteral("ano")).toInt(), bimestre = p.value(QStringLiteral("bimestre")).toInt();
        const qint64 inicio = agora(CLOCK_MONOTONIC), inicioCpu = agora(CLOCK_PROCESS_CPUTIME_ID);
        SaldosDoBalancete saldos;
        GeraBalancete::LeSaldos(a, ano, ano, 2 * bimestre - 1, 2 * bimestre,
                                p.value(QStringLiteral("entidades")).split(u',', Qt::SkipEmptyParts), saldos);
        const qint64 fim = agora(CLOCK_MONOTONIC), fimCpu = agora(CLOCK_PROCESS_CPUTIME_ID);
        a.detach();
        QFile out(p.value(QStringLiteral("resumo")));
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(QStringLiteral("%1 %2 %3").arg(fim - inicio).arg(fimCpu - inicioCpu).arg(saldos.recordCount()).toUtf8()) < 0)
            throw vesko::Error(QStringLiteral("cannot write %1").arg(out.fileName()));
        return 0;
    } catch (const vesko::Error &e) {
        std::fprintf(stderr, "saldos_balancete: %s\n", qPrintable(e.message()));
        return 1;
    }
}
