/*
 * Translates old revenue codes into new ones through a list of pairs parsed from a text resource.
 * The list is built on the first call that needs it and then shared, so later conversions only
 * search memory.
 */
#include "reports_in46_in52/in52/evolution/ConverteCodReceita.h"

#include "platform/sys/Errors.h"

#include <QFile>

ParesConversao LeParesConversao(const QByteArray &texto) {
    ParesConversao pares;
    const QList<QByteArray> linhas = texto.split('\n');
    for (int i = 0; i < linhas.size(); ++i) {
        // Trimming also drops the "\r" of a CRLF line end.
        const QString linha = QString::fromUtf8(linhas[i]).trimmed();
        if (linha.isEmpty() || linha.startsWith(u'#'))
            continue;
        const QStringList partes = linha.split(u';');
        // "a;b;c" gives three parts and "a;" an empty second one, so both raise. The number
        // reported is i + 1, which counts blank and comment lines too.
        if (partes.size() != 2 || partes[0].trimmed().isEmpty() || partes[1].trimmed().isEmpty())
            throw vesko::Error(
                QStringLiteral("Conversão de códigos de receita, linha %1: \"%2\" não é um par de códigos")
                    .arg(i + 1)
                    .arg(linha));
        pares.append({partes[0].trimmed(), partes[1].trimmed()});
    }
    return pares;
}

// Outside every namespace: the resource's registration function is a global one.
static void registraRecursoConversao() {
    Q_INIT_RESOURCE(evolucao);
}

const ParesConversao &ParesConversaoReceita() {
    // Initialised once; if opening or parsing raises, the list stays unset and the next call tries
    // again.
    static const ParesConversao pares = [] {
        registraRecursoConversao();
        QFile f(QStringLiteral(":/in52/evolution/conversao_receitas_2021.txt"));
        if (!f.open(QIODevice::ReadOnly))
            throw vesko::Error(QStringLiteral("%1: %2").arg(f.fileName(), f.errorString()));
        return LeParesConversao(f.readAll());
    }();
    return pares;
}

QString ConverteCodReceita(const QString &codigo, const ParesConversao &pares) {
    // One step only: with pairs A;B and B;C, A becomes B, not C.
    for (const auto &par : pares)
        if (par.first == codigo)
            return par.second;
    return codigo;
}
