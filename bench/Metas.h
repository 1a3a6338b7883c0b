#pragma once

#include <QString>

#include <cstdio>

// The goals a benchmark checks. Each figure with a goal is printed with it, "EXCEEDED" beside the
// goal it misses, and the benchmark's last line says how many it met ("goals met: N of M"), so a run
// read in a hurry, or by a script, still shows what is off. The goals never fail a run: the machine
// the benchmarks run on is shared, and its load moves every figure.
class Metas {
public:
    // " (goal: at most L)" after a figure that should not pass `limite`, with " EXCEEDED" when it
    // does; counted. The goal is judged on the figure itself, and the limit printed with `casas`
    // decimals: a figure over the limit that those decimals would show equal to it (1.204 against
    // 1.20) is printed after EXCEEDED with the decimals that show it over, so no figure reads as
    // meeting a goal it misses.
    QString noMaximo(double valor, double limite, int casas = 2) {
        const bool ok = valor <= limite;
        QString texto = conta(ok, QStringLiteral("at most %1").arg(limite, 0, 'f', casas));
        if (!ok) {
            int d = casas;
            while (d < 12 && QString::number(valor, 'f', d).toDouble() <= limite)
                ++d;
            if (d > casas)
                texto += QStringLiteral(": %1").arg(valor, 0, 'f', d);
        }
        return texto;
    }
    // The same for a figure that should be `esperado` exactly (a count of statements or of rows).
    QString exatamente(qint64 valor, qint64 esperado) {
        return conta(valor == esperado, QStringLiteral("%1").arg(esperado));
    }
    // A goal that is a condition only (no error rows, the same bytes): `texto` names it.
    QString condicao(bool cumprida, const QString &texto) { return conta(cumprida, texto); }

    int cumpridas() const { return m_cumpridas; }
    int total() const { return m_total; }
    // The benchmark's last line.
    void fecha() const {
        std::printf("goals met: %d of %d\n", m_cumpridas, m_total);
        std::fflush(stdout);
    }

private:
    QString conta(bool ok, const QString &meta) {
        ++m_total;
        if (ok)
            ++m_cumpridas;
        return QStringLiteral(" (goal: %1)%2").arg(meta, ok ? QString() : QStringLiteral(" EXCEEDED"));
    }
    int m_cumpridas = 0;
    int m_total = 0;
};

// The benchmark's one tally (one per process: a benchmark's child processes print none).
inline Metas &metas() {
    static Metas m;
    return m;
}
