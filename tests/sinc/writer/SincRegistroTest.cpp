#include "sinc/writer/SincRegistro.h"

#include "sinc/SincTestSupport.h"
#include "sinc/writer/SincErrorSink.h"

#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

namespace {

class Sink final : public SincErrorSink {
public:
    void AdicionaErro(const SincErrorRow &) override {}
};

// The record as the shell writes it: the elements of `ordem` that `preenche` set, in that order.
QByteArray grava(const QStringList &ordem, const std::function<void(ElementosRegistro &)> &preenche) {
    SincRun run;
    Sink sink;
    SincWriterShell shell(run, SincYear::sinc2025(), sink);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    shell.TF().setDevice(&buffer);
    ElementosRegistro v;
    preenche(v);
    GravaElementos(shell, u"r", ordem, v);
    shell.TF().flush();
    shell.TF().setDevice(nullptr);
    return bytes;
}

QByteArray linhas(std::initializer_list<const char *> elementos) {
    QByteArray out = "    <r>\r\n";
    for (const char *e : elementos)
        out += QByteArray("        ") + e + "\r\n";
    return out + "    </r>\r\n";
}

} // namespace

TEST(ElementosRegistro, WritesTheSetElementsInTheFilesOrderWhateverTheOrderTheyWereSetIn) {
    const QStringList ordem = {QStringLiteral("codUG"), QStringLiteral("codUO"), QStringLiteral("numEmpenho"),
                               QStringLiteral("historico"), QStringLiteral("valor")};
    struct Caso {
        const char *nome;
        std::function<void(ElementosRegistro &)> preenche;
        QByteArray esperado;
    };
    const std::vector<Caso> casos = {
        {"in order",
         [](ElementosRegistro &v) {
             v["codUG"] = QStringLiteral("001");
             v["codUO"] = QStringLiteral("002");
             v["numEmpenho"] = QStringLiteral("7");
             v["historico"] = QStringLiteral("a & b");
             v["valor"] = QStringLiteral("1.00");
         },
         linhas({"<codUG>001</codUG>", "<codUO>002</codUO>", "<numEmpenho>7</numEmpenho>",
                 "<historico>a &amp; b</historico>", "<valor>1.00</valor>"})},
        {"backwards, one set twice (the last value holds), one left out, one empty",
         [](ElementosRegistro &v) {
             v["valor"] = QStringLiteral("9.99");
             v["historico"] = QString();
             v["codUG"] = QStringLiteral("001");
             v["valor"] = QStringLiteral("2.50");
         },
         linhas({"<codUG>001</codUG>", "<historico></historico>", "<valor>2.50</valor>"})},
        {"an element outside the file's order is not written",
         [](ElementosRegistro &v) {
             v["codUO"] = QStringLiteral("002");
             v["codU"] = QStringLiteral("x");
             v["codUOx"] = QStringLiteral("y");
         },
         linhas({"<codUO>002</codUO>"})},
        {"a name given as a view (a helper's parameter) is the same element as the literal",
         [](ElementosRegistro &v) {
             v[QLatin1StringView("numEmpenho")] = QStringLiteral("1");
             v["numEmpenho"] = QStringLiteral("2");
         },
         linhas({"<numEmpenho>2</numEmpenho>"})},
        {"nothing set: the record's tags only", [](ElementosRegistro &) {}, linhas({})},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(grava(ordem, c.preenche), c.esperado) << c.nome;
}

TEST(ElementosRegistro, ContainsAnswersForTheSetElementsOnly) {
    ElementosRegistro v;
    v["codUG"] = QString();
    EXPECT_TRUE(v.contains(QLatin1StringView("codUG")));
    EXPECT_FALSE(v.contains(QLatin1StringView("codUO")));
}
