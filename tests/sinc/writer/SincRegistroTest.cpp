/*
 * Checks how elements set by name become the lines of one XML record. A record's values are
 * gathered in an ElementosRegistro, then GravaElementos walks the file's order and writes those
 * that were set, trimmed and escaped, through the shell's text output. That output goes to memory,
 * and the bytes each record adds are compared with the expected text. One test uses a new shell
 * per record; another keeps a single shell for several orders, so that anything held over from one
 * order to the next would show.
 */
#include "sinc/writer/SincRegistro.h"

#include "sinc/SincTestSupport.h"
#include "sinc/writer/SincErrorSink.h"

#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The shell needs somewhere to report errors; these tests look only at the bytes written, so rows
// are dropped.
class Sink final : public SincErrorSink {
public:
    void AdicionaErro(const SincErrorRow &) override {}
};

// A 2025 shell whose file is a buffer in memory: what each record adds to it is read back.
class ShellEmMemoria {
public:
    ShellEmMemoria() : m_buffer(&m_bytes) {
        // Opened before the shell receives it, as a closed device takes no writes.
        m_buffer.open(QIODevice::WriteOnly);
        shell.TF().setDevice(&m_buffer);
    }
    // Members are destroyed in reverse order, so the buffer goes before the shell. Without this
    // line the shell's output would still point to a destroyed device during its own destruction.
    ~ShellEmMemoria() { shell.TF().setDevice(nullptr); }
    // The bytes one record of `ordem` adds: the elements `preenche` set, in that order.
    QByteArray grava(const QStringList &ordem, const std::function<void(ElementosRegistro &)> &preenche) {
        // New for each record, so an element set for one record cannot appear in the next.
        ElementosRegistro v;
        preenche(v);
        // The buffer keeps growing over the shell's life; the size taken here marks where this
        // record begins.
        const qsizetype antes = m_bytes.size();
        GravaElementos(shell, u"r", ordem, v);
        // Without the flush the record could still be waiting in the text output and mid() would
        // return too little.
        shell.TF().flush();
        return m_bytes.mid(antes);
    }

private:
    // The order of these members matters: the shell is built from m_run and m_sink, and m_buffer
    // from the address of m_bytes, so each must come after what it uses.
    SincRun m_run;
    Sink m_sink;
    SincWriterShell shell{m_run, SincYear::sinc2025(), m_sink};
    QByteArray m_bytes;
    QBuffer m_buffer;
};

// Writes one record on a shell of its own, free of anything an earlier record left behind.
QByteArray grava(const QStringList &ordem, const std::function<void(ElementosRegistro &)> &preenche) {
    return ShellEmMemoria().grava(ordem, preenche);
}

// Builds the expected bytes: record tags indented by 4 blanks, elements by 8, CR LF after each
// line. With no elements the opening and closing tags still take two lines.
QByteArray linhas(std::initializer_list<const char *> elementos) {
    QByteArray out = "    <r>\r\n";
    for (const char *e : elementos)
        out += QByteArray("        ") + e + "\r\n";
    return out + "    </r>\r\n";
}

} // namespace

// Each case sets its values through a function, so the order of setting is part of the case while
// `ordem` stays the same for all.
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
             // Set to an empty text, which still counts as set and writes an empty element; codUO,
             // not set here, leaves no line.
             v["historico"] = QString();
             v["codUG"] = QStringLiteral("001");
             v["valor"] = QStringLiteral("2.50");
         },
         linhas({"<codUG>001</codUG>", "<historico></historico>", "<valor>2.50</valor>"})},
        {"an element outside the file's order is not written",
         [](ElementosRegistro &v) {
             v["codUO"] = QStringLiteral("002");
             // One name is the start of codUO and the other continues it, so a comparison of only
             // part of a name would write a wrong value.
             v["codU"] = QStringLiteral("x");
             v["codUOx"] = QStringLiteral("y");
         },
         linhas({"<codUO>002</codUO>"})},
        {"a name given as a view (a helper's parameter) is the same element as the literal",
         [](ElementosRegistro &v) {
             // Both spellings must reach the same entry: the second assignment replaces the first
             // and one element with 2 comes out.
             v[QLatin1StringView("numEmpenho")] = QStringLiteral("1");
             v["numEmpenho"] = QStringLiteral("2");
         },
         linhas({"<numEmpenho>2</numEmpenho>"})},
        {"blanks around a text are not written, those inside it are",
         [](ElementosRegistro &v) {
             v["codUG"] = QStringLiteral("001   ");
             v["historico"] = QStringLiteral(" a  b ");
             v["valor"] = QStringLiteral("   ");
         },
         linhas({"<codUG>001</codUG>", "<historico>a  b</historico>", "<valor></valor>"})},
        {"nothing set: the record's tags only", [](ElementosRegistro &) {}, linhas({})},
        {"a code padded with blanks and a text of blanks or line breaks go without them; blanks inside stay",
         [](ElementosRegistro &v) {
             v["codUG"] = QStringLiteral("  001  ");
             v["codUO"] = QStringLiteral("   ");
             // Line breaks at the end are trimmed like blanks, while the two blanks between a and
             // b remain.
             v["historico"] = QStringLiteral("a  b\r\n");
             v["valor"] = QStringLiteral("\n");
         },
         linhas({"<codUG>001</codUG>", "<codUO></codUO>", "<historico>a  b</historico>", "<valor></valor>"})},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(grava(ordem, c.preenche), c.esperado) << c.nome;
}

// Records of several orders on one shell, as a payment file writes its two kinds in turn: each
// record takes the names of its own order, also after the order it alternates with, after an order
// changed in place, and for a name that is not plain ASCII.
TEST(ElementosRegistro, EachRecordTakesTheNamesOfItsOwnOrderOnAShellThatWritesSeveral) {
    // A single shell for all the cases, since the point is what it carries from one record to the
    // next.
    ShellEmMemoria arquivo;
    const QStringList outros = {QStringLiteral("numero"), QStringLiteral("valor")};
    const QStringList folha = {QStringLiteral("numero"), QStringLiteral("valor_folha")};
    // Equal in content to `outros` but a list of its own. It is changed between two records, so
    // recognising an order by the list object alone would give the old names.
    QStringList mudada = {QStringLiteral("numero"), QStringLiteral("valor")};
    const QStringList acentuada = {QStringLiteral("numero"), QStringLiteral("situação")};
    // Sets the names of all the orders every time; the order passed with the record alone decides
    // which of them are written.
    const auto registro = [](const char *valor) {
        return [valor](ElementosRegistro &v) {
            v["numero"] = QStringLiteral("1");
            v["valor"] = QString::fromLatin1(valor);
            v["valor_folha"] = QString::fromLatin1(valor);
            // The name is given in Latin-1, where ç and ã are the single bytes E7 and E3. It must
            // match the same name in the order, and it is written to the file in UTF-8.
            v[QLatin1StringView("situa\xE7\xE3o")] = QString::fromLatin1(valor);
        };
    };
    struct Caso {
        // A pointer and not a copy, so that the change made to `mudada` in the loop reaches its
        // second case.
        const QStringList *ordem;
        const char *valor;
        QByteArray esperado;
    };
    std::vector<Caso> casos = {
        {&outros, "1", linhas({"<numero>1</numero>", "<valor>1</valor>"})},
        {&folha, "2", linhas({"<numero>1</numero>", "<valor_folha>2</valor_folha>"})},
        {&outros, "3", linhas({"<numero>1</numero>", "<valor>3</valor>"})},
        {&mudada, "4", linhas({"<numero>1</numero>", "<valor>4</valor>"})},
        {&mudada, "5", linhas({"<numero>1</numero>", "<valor_folha>5</valor_folha>"})}, // changed below
        {&acentuada, "6",
         linhas({"<numero>1</numero>", "<situa\xC3\xA7\xC3\xA3o>6</situa\xC3\xA7\xC3\xA3o>"})},
        {&folha, "7", linhas({"<numero>1</numero>", "<valor_folha>7</valor_folha>"})},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        // Case 3 has just written with the old second name; case 4 uses the same list and must
        // write valor_folha.
        if (i == 4)
            mudada[1] = QStringLiteral("valor_folha");
        EXPECT_EQ(arquivo.grava(*casos[i].ordem, registro(casos[i].valor)), casos[i].esperado) << i;
    }
}

TEST(ElementosRegistro, ContainsAnswersForTheSetElementsOnly) {
    ElementosRegistro v;
    // An element set to an empty text is present all the same; contains() tells whether it was
    // set, not whether it holds text.
    v["codUG"] = QString();
    EXPECT_TRUE(v.contains(QLatin1StringView("codUG")));
    EXPECT_FALSE(v.contains(QLatin1StringView("codUO")));
}
