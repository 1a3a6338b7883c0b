#pragma once

#include "shell/InstalacaoShell.h"

#include "core/modules/PrincipalMA.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/MemoryDataSource.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

// What the report benchmarks share: the machine's load, the installation they print in, the floor
// they are judged beside and the rows they compare.

// The load average of the last 1, 5 and 15 minutes.
inline QString cargaDaMaquina() {
    double carga[3] = {0, 0, 0};
    if (getloadavg(carga, 3) != 3)
        return QStringLiteral("unknown");
    return QStringLiteral("%1 %2 %3").arg(carga[0], 0, 'f', 2).arg(carga[1], 0, 'f', 2).arg(carga[2], 0, 'f', 2);
}

// The installation's main data module for the year 2025; the benchmark ends where it cannot be made.
inline void iniciaOuEncerra(vesko::test::InstalacaoShell &inst) {
    if (!inst.iniciaTDM().isEmpty()) {
        std::fputs("the main data module could not be created\n", stderr);
        std::exit(1);
    }
    AnoExercicio = QStringLiteral("2025");
}

// The milliseconds the statements take on their own connection to `banco`, in one read-only
// transaction: each executed, every row fetched and every column decoded, nothing else.
inline double pisoDe(const QString &banco, std::initializer_list<const char *> instrucoes) {
    using namespace vesko;
    db::ConnectionSettings s;
    s.database = banco;
    db::Attachment a = db::Attachment::attach(s);
    QElapsedTimer t;
    t.start();
    {
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        for (const char *sql : instrucoes) {
            db::Statement st(tr, QString::fromLatin1(sql));
            st.execute();
            while (st.fetch())
                for (int c = 0; c < st.columnCount(); ++c)
                    (void)st.value(c);
        }
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    a.detach();
    return ms;
}

// The rows of a table as text, each value with its type, in the table's order.
inline QStringList linhasDe(vesko::report::MemoryDataSource &tabela) {
    QStringList linhas;
    for (tabela.first(); !tabela.eof(); tabela.next()) {
        QStringList partes;
        for (int c = 0; c < tabela.fieldCount(); ++c) {
            const QVariant v = tabela.value(c);
            partes << (v.isNull() ? QStringLiteral("<null>") : QString::fromLatin1(v.metaType().name()) + u':' + v.toString());
        }
        linhas << partes.join(u'|');
    }
    return linhas;
}
