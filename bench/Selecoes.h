#pragma once

#include "bench/Plano.h"

#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

// What a benchmark measures of a program's reads replayed on their own: the whole time, the rows
// fetched, and the time and executions of each statement text, for the slowest.
struct Medida {
    qint64 ms = 0;
    qint64 linhas = 0;
    QMap<QString, qint64> porSelecao; // ns by statement text, for the slowest
    QMap<QString, qint64> execucoes;  // executions by statement text
    QMap<QString, qint64> linhasPor;  // rows fetched by statement text
};

// Every statement a run opened a cursor with (recorded by db::StatementRecorder), replayed with its
// bound values (each text prepared once, as the run does; bind, execute, fetch every row and decode
// every column) in one read-only transaction, as the run reads.
inline Medida repeteSelecoes(const QString &banco, const std::vector<vesko::db::RecordedStatement> &selecoes) {
    using namespace vesko;
    db::ConnectionSettings s;
    s.database = banco;
    db::Attachment a = db::Attachment::attach(s);
    QElapsedTimer t;
    t.start();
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
            qint64 &linhas = m.linhasPor[r.sql];
            while (st.fetch()) {
                ++m.linhas;
                ++linhas;
                for (int c = 0; c < n; ++c)
                    (void)st.value(c);
            }
            m.porSelecao[r.sql] += u.nsecsElapsed();
            ++m.execucoes[r.sql];
        }
    }
    m.ms = t.elapsed();
    a.detach();
    return m;
}

// The `quantas` slowest statements of a replay (ms, executions, rows, time per row, text) with the plan
// Firebird chooses for each: the main selection's (the last one it lists, sub-selects come first), or
// every plan. The time per row shows a selection that grows faster than what it returns.
inline void listaLentas(const QString &banco, const Medida &m, int quantas, bool todosPlanos, bool textoInteiro,
                        const std::function<void(const QString &)> &diz) {
    using namespace vesko;
    QList<QPair<qint64, QString>> lentas;
    for (auto it = m.porSelecao.cbegin(); it != m.porSelecao.cend(); ++it)
        lentas.append({it.value(), it.key()});
    std::sort(lentas.begin(), lentas.end(), std::greater<>());
    db::ConnectionSettings cs;
    cs.database = banco;
    db::Attachment a = db::Attachment::attach(cs);
    {
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        for (const auto &[ns, sql] : lentas.mid(0, quantas)) {
            const qint64 linhas = m.linhasPor.value(sql);
            diz(QStringLiteral("  %1 ms %2x %3 rows %4 us/row  %5")
                    .arg(ns / 1000000, 7)
                    .arg(m.execucoes.value(sql), 6)
                    .arg(linhas, 7)
                    .arg(linhas > 0 ? double(ns) / 1000.0 / double(linhas) : 0.0, 7, 'f', 1)
                    .arg(sql.simplified().left(100)));
            if (textoInteiro)
                diz(sql);
            const QStringList planos = planoDe(tr, a, sql).split(u'\n', Qt::SkipEmptyParts);
            if (todosPlanos)
                for (const QString &pl : planos)
                    diz(QStringLiteral("           ") + pl);
            else
                diz(QStringLiteral("           ") + (planos.isEmpty() ? QString() : planos.last().left(600)));
        }
    }
    a.detach();
}

// The process's peak resident memory so far.
inline qint64 picoMemoriaMb() {
    struct rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

// The sizes of a benchmark's `--option n,n,...`, smallest first; a value outside [minimo, maximo] or
// no value at all raises vesko::Error.
inline std::vector<int> listaDeTamanhos(const QString &texto, const QString &opcao, int minimo, int maximo) {
    std::vector<int> tamanhos;
    for (const QString &t : texto.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        if (!ok || n < minimo || n > maximo)
            throw vesko::Error(QStringLiteral("--%1 takes numbers from %2 to %3: %4").arg(opcao).arg(minimo).arg(maximo).arg(t));
        tamanhos.push_back(n);
    }
    if (tamanhos.empty())
        throw vesko::Error(QStringLiteral("--%1 names no size").arg(opcao));
    std::sort(tamanhos.begin(), tamanhos.end());
    return tamanhos;
}
