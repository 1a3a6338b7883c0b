#pragma once

#include "bench/Metas.h"
#include "bench/Plano.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

// What the benchmarks that time one run at several sizes of a database share: the list of sizes,
// the slowest selections with their plans, the peak memory and the growth of the time per written
// line from the smallest size to the largest. A cost that follows the work keeps the time per line
// flat; a selection that reads a whole movement table once per row it returns makes it grow with the
// size, which is what these figures are there to catch.

// The sizes of a comma-separated option, smallest first and each once. Whole numbers when `inteiros`.
inline QList<double> listaDeTamanhos(const QString &texto, const QString &opcao, double menor, double maior,
                                     bool inteiros) {
    QList<double> tamanhos;
    for (const QString &parte : texto.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double n = parte.trimmed().toDouble(&ok);
        if (!ok || n < menor || n > maior || (inteiros && n != std::floor(n)))
            throw vesko::Error(QStringLiteral("--%1 takes %2 from %3 to %4: %5")
                                   .arg(opcao, inteiros ? QStringLiteral("whole numbers") : QStringLiteral("numbers"))
                                   .arg(menor)
                                   .arg(maior)
                                   .arg(parte));
        if (!tamanhos.contains(n))
            tamanhos << n;
    }
    if (tamanhos.isEmpty())
        throw vesko::Error(QStringLiteral("--%1 names no size").arg(opcao));
    std::sort(tamanhos.begin(), tamanhos.end());
    return tamanhos;
}

// One selection text over a run: the time its executions took (preparing, binding, executing and
// fetching every row), how many there were and the rows they fetched (0 where not counted).
struct TempoSelecao {
    qint64 ns = 0;
    qint64 execucoes = 0;
    qint64 linhas = 0;
};

// What a benchmark measures of a run or of its reads replayed on their own: the whole time, the rows
// fetched, and by statement text the time, executions and rows of each, for the slowest.
struct Medida {
    qint64 ms = 0;
    qint64 cpuMs = 0; // the processor time of the whole process meanwhile (the engine's threads too)
    qint64 linhas = 0;
    QMap<QString, TempoSelecao> porSelecao;
};

// The processor time the process has used so far, user and system, every thread.
inline qint64 cpuMsDoProcesso() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return qint64(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1000 +
           qint64(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1000;
}

// Every statement a run opened a cursor with (recorded by db::StatementRecorder), replayed with its
// bound values (each text prepared once, as the run does; bind, execute, fetch every row and decode
// every column) in one read-only transaction, as the run reads; through the connection `s` (a
// server's, say), or on the file `banco` by the embedded engine.
inline Medida repeteSelecoes(const vesko::db::ConnectionSettings &s,
                             const std::vector<vesko::db::RecordedStatement> &selecoes) {
    using namespace vesko;
    db::Attachment a = db::Attachment::attach(s);
    QElapsedTimer t;
    t.start();
    const qint64 cpu = cpuMsDoProcesso();
    Medida m;
    {
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        std::map<QString, db::Statement> preparadas;
        QElapsedTimer u;
        for (const db::RecordedStatement &r : selecoes) {
            u.start();
            auto it = preparadas.find(r.sql);
            if (it == preparadas.end())
                it = preparadas.emplace(r.sql, db::Statement(tr, r.sql)).first;
            db::Statement &st = it->second;
            st.clearBindings();
            for (size_t i = 0; i < r.values.size(); ++i)
                st.bind(int(i), r.values[i]);
            st.execute();
            const int n = st.columnCount();
            TempoSelecao &tempo = m.porSelecao[r.sql];
            while (st.fetch()) {
                ++m.linhas;
                ++tempo.linhas;
                for (int c = 0; c < n; ++c)
                    (void)st.value(c);
            }
            tempo.ns += u.nsecsElapsed();
            ++tempo.execucoes;
        }
    }
    m.ms = t.elapsed();
    m.cpuMs = cpuMsDoProcesso() - cpu;
    a.detach();
    return m;
}

inline Medida repeteSelecoes(const QString &banco, const std::vector<vesko::db::RecordedStatement> &selecoes) {
    vesko::db::ConnectionSettings s;
    s.database = banco;
    return repeteSelecoes(s, selecoes);
}

// The slowest selections of a run, slowest first, as lines to print: time, executions, rows and time
// per row where the rows were counted (a selection that grows faster than what it returns shows
// there), the start of the text, then the plan of the main selection (the last one Firebird lists; sub-selects come
// first). Environment: <prefixo>_SELECOES=N lists N of them (5), <prefixo>_PLANOS=1 every plan of
// each, <prefixo>_SQL=1 their whole text. Plans are prepared on `banco`, never executed.
inline QStringList selecoesLentas(const QMap<QString, TempoSelecao> &porTexto, const QString &banco,
                                  const QString &prefixo) {
    using namespace vesko;
    const auto ambiente = [&](const char *nome) { return (prefixo + QLatin1String(nome)).toLatin1(); };
    QList<QPair<qint64, QString>> lentas;
    for (auto it = porTexto.cbegin(); it != porTexto.cend(); ++it)
        lentas.append({it.value().ns, it.key()});
    std::sort(lentas.begin(), lentas.end(), std::greater<>());
    const int quantas = qEnvironmentVariableIsSet(ambiente("_SELECOES")) ? qEnvironmentVariableIntValue(ambiente("_SELECOES"))
                                                                        : 5;
    const bool todosPlanos = qEnvironmentVariableIsSet(ambiente("_PLANOS"));
    const bool texto = qEnvironmentVariableIsSet(ambiente("_SQL"));
    QStringList linhas;
    db::ConnectionSettings cs;
    cs.database = banco;
    db::Attachment a = db::Attachment::attach(cs);
    {
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        for (const auto &[ns, sql] : lentas.mid(0, quantas)) {
            const TempoSelecao tempo = porTexto.value(sql);
            const QString porLinha = tempo.linhas > 0 ? QStringLiteral(" %1 rows %2 us/row")
                                                            .arg(tempo.linhas, 7)
                                                            .arg(double(ns) / 1000.0 / double(tempo.linhas), 7, 'f', 1)
                                                      : QString();
            linhas << QStringLiteral("  %1 ms %2x%3  %4")
                          .arg(ns / 1000000, 7)
                          .arg(tempo.execucoes, 6)
                          .arg(porLinha, sql.simplified().left(100));
            if (texto)
                linhas << sql;
            const QStringList planos = planoDe(tr, a, sql).split(u'\n', Qt::SkipEmptyParts);
            if (todosPlanos)
                for (const QString &pl : planos)
                    linhas << QStringLiteral("           ") + pl;
            else
                linhas << QStringLiteral("           ") + (planos.isEmpty() ? QString() : planos.last().left(600));
        }
    }
    a.detach();
    return linhas;
}

// The peak resident memory of this process, or of a child that wait4 reported, in megabytes.
inline double picoMemoriaMb(const rusage &uso) {
    return double(uso.ru_maxrss) / 1024;
}
inline double picoMemoriaMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return picoMemoriaMb(uso);
}

// A size's time per written line, named for the growth line ("16384 copies", "scale 1.6").
struct PorLinha {
    QString tamanho;
    double us = 0;
};

// The largest size's time per line against the smallest's; it holds at most 1.5 times.
constexpr double kCrescimentoMaximo = 1.5;

inline double crescimento(const PorLinha &menor, const PorLinha &maior) {
    return menor.us > 0 ? maior.us / menor.us : 0.0;
}

// `unidade` says what the figures are per ("us per line", "us cpu per 1,000 table rows read").
inline QString linhaCrescimento(const QString &rotulo, const PorLinha &menor, const PorLinha &maior,
                                const QString &unidade = QStringLiteral("us per line")) {
    const double c = crescimento(menor, maior);
    return QStringLiteral("%1%2 %7 at %3 against %4 at %5: %6x")
               .arg(rotulo)
               .arg(maior.us, 0, 'f', 1)
               .arg(maior.tamanho)
               .arg(menor.us, 0, 'f', 1)
               .arg(menor.tamanho)
               .arg(c, 0, 'f', 2)
               .arg(unidade) +
           metas().noMaximo(c, kCrescimentoMaximo);
}
