/*
 * Helpers for layout writers that turn the run's period and entities into query parameters and
 * write one register with its elements in a given order.
 */
#include "sinc/SincLayoutConsulta.h"

#include "sinc/SincWriterShell.h"

void SincLayoutConsulta::periodo(const SincWriterShell &shell, SincParametros &p) {
    p.add(QStringLiteral("INI"), shell.run().periodo.inicio);
    p.add(QStringLiteral("FIM"), shell.run().periodo.fim);
}

bool SincLayoutConsulta::comecaEmJaneiro(const SincWriterShell &shell) {
    return shell.run().periodo.inicio.month() == 1;
}

// Passes the EMPRESA code of every entity of the run to p.lista and returns the text it answers.
QString SincLayoutConsulta::entidades(const SincWriterShell &shell, SincParametros &p) {
    QStringList codigos;
    for (const auto &e : shell.run().entidades)
        codigos << e.EMPRESA;
    return p.lista(QStringLiteral("E"), codigos);
}

void SincLayoutConsulta::GravaElementos(SincWriterShell &shell, const QString &registro,
                                        const QStringList &ordem, const QHash<QString, QString> &valores) {
    shell.AbreRegistro(registro);
    // The order comes from ordem because a QHash has none. With ordem A, B, C and values for C and
    // A, A is written before C and B is left out; a value whose tag is not in ordem is not
    // written.
    for (const QString &tag : ordem) {
        const auto it = valores.constFind(tag);
        if (it != valores.constEnd())
            shell.Elemento(tag, *it);
    }
    shell.FechaRegistro(registro);
}
