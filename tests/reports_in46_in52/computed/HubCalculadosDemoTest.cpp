// The computed statements as the running program reaches them: the hub's IN 52 list, its folder
// step and the registrations main() runs, on the demonstration databases.
#include "reports_in46_in52/HubIN52Demo.h"

#include "reports_in46_in52/in52/computed/MembrosCalculadosIN52.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"
#include "reports_in46_in52/in52/writer/ValoresExigidosIN52.h"

#include <QRegularExpression>

using in52test::HubIN52;

namespace {

QByteArray bytesDe(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The fields of each line, the placeholder aside.
struct Forma {
    const char *codigo;
    int campos;
};
const Forma kFormas[] = {{"D002A", 3}, {"D002B", 4}, {"D006", 7}, {"D011", 9}, {"CAM02", 8}, {"CAM03", 6}};

class HubCalculados : public HubIN52 {
protected:
    // Every computed item from the hub's list: its file in the chosen folder, no byte-order mark,
    // each line with the item's fields (or the placeholder alone where `comLinhas` allows it), then
    // the item's success message.
    // `fora`: the items whose file the demo's data leaves rows out of by the item's rule, named
    // before the success; with the rows named where the test gives them.
    void escreveCada(bool comLinhas, const QMap<QString, QStringList> &fora) {
        for (const Forma &forma : kFormas) {
            const QString codigo = QString::fromLatin1(forma.codigo);
            SCOPED_TRACE(forma.codigo);
            dialogs.shown.clear();
            executa(codigo);
            const QString caminho = pasta + codigo + QStringLiteral(".csv");
            EXPECT_EQ(ArquivoCSV, caminho);
            // The demo's units carry their court codes and its budget lines their categories and
            // appropriations, as a delivered year has them: every file is written.
            EXPECT_TRUE(QFile::exists(caminho)) << dialogs.texts().join(u'\n').toStdString();
            if (!QFile::exists(caminho))
                continue;
            const QByteArray bytes = bytesDe(caminho);
            EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
            const QString aviso = in52::MensagemForaDoArquivo(codigo, fora.value(codigo));
            QStringList esperadas, ditas;
            if (fora.contains(codigo))
                esperadas << aviso;
            esperadas << in52::TextoSucesso(in52::ItemDoCodigo(codigo).sucesso, caminho);
            for (const QString &t : dialogs.texts())
                ditas << (fora.value(codigo).isEmpty() && t.startsWith(aviso) ? aviso : t);
            EXPECT_EQ(ditas, esperadas) << dialogs.texts().join(u'\n').toStdString();
            const QString texto = QString::fromLatin1(bytes);
            if (!comLinhas && texto == MembroCalculadoDoCodigo(codigo).placeholder)
                continue;
            EXPECT_TRUE(bytes.endsWith("\r\n")) << "rows expected";
            for (const QString &linha : texto.chopped(2).split(QStringLiteral("\r\n"))) {
                EXPECT_EQ(linha.count(u'|'), forma.campos - 1) << linha.toStdString();
                // The demo's natures are kept in the dotted forms; the court's code is the same cut.
                if (codigo == QLatin1String("D002A"))
                    EXPECT_TRUE(
                        QRegularExpression(QStringLiteral("^\\d\\.\\d\\.\\d\\.\\d\\.\\d\\d\\.\\d\\.\\d\\|"))
                            .match(linha)
                            .hasMatch())
                        << linha.toStdString();
            }
        }
    }
};

class HubCalculados2022 : public HubCalculados {
protected:
    int ano() const override { return 2022; }
};

} // namespace

TEST_F(HubCalculados, EachComputedStatementOfTheDemoIsWrittenIntoTheChosenFolder) {
    // The demo's revenue allocations of other forms of code than its table of natures (and its
    // extra-budget ones without nature), two receipts on no allocation, and budget lines without
    // project are left out of D002A, D006 and D011, and named.
    escreveCada(true, {{QStringLiteral("D002A"), {}}, {QStringLiteral("D006"), {}}, {QStringLiteral("D011"), {}}});
}

// The health fund's agreement of 2022 names no granting party: it has no line in CAM02, and the
// user is told so.
TEST_F(HubCalculados2022, EachComputedStatementIsWrittenOnTheDemoOf2022) {
    // The budget lines of 2022 carry no unit, and three revenue allocations no nature: D002A, D002B,
    // D006 and D011 leave them out, and name them.
    escreveCada(false, {{QStringLiteral("CAM02"),
                         {QStringLiteral("Concedente ou convenente do convênio não cadastrado: convênio 11")}},
                        {QStringLiteral("D002A"), {}},
                        {QStringLiteral("D002B"), {}},
                        {QStringLiteral("D006"), {}},
                        {QStringLiteral("D011"), {}}});
}

// CAM03 takes the vínculo the hub confirmed, never what was only typed into its edits.
TEST_F(HubCalculados, CAM03FiltersOnlyByTheVinculoTheHubConfirmed) {
    const QString caminho = pasta + QStringLiteral("CAM03.csv");
    executa(QStringLiteral("CAM03"));
    const QByteArray todos = bytesDe(caminho);
    ASSERT_TRUE(todos.endsWith("\r\n"));

    hub->editvincpre->setText(QStringLiteral("9"));
    hub->editvinccod->setText(QStringLiteral("999"));
    executa(QStringLiteral("CAM03"));
    EXPECT_EQ(bytesDe(caminho), todos);

    hub->ving = QStringLiteral("9");
    hub->vinc = QStringLiteral("999");
    executa(QStringLiteral("CAM03"));
    EXPECT_EQ(bytesDe(caminho), QByteArray());
}
