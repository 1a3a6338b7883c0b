// The SINC-Contrata generators through the registrations main() runs: the main window's "Gerar
// Arquivos" of SINC-Contrata opens the year's screen, quietly, and its group button the real lookup.
#include "ProgramaInstalado.h"

#include "core/components/TEvDateEdit.h"
#include "core/lookups/TFLocalizaEmpGrupo.h"
#include "platform/ui/MdiChildren.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "sinc_contrata/generator/TfrmGeraArquivoJSON_2024.h"
#include "support/ContrataHeadlessRun.h"
#include "support/ModalWatch.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// Group 5 has a single entity, company 1. The lookup test confirms without picking a row and
// expects "5" and "PREFEITURA" back, so these values and its assertions must change together.
const char *kSeed = R"(
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (5, 'PREFEITURA');
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 1);
)";

QStringList comMarcador() {
    return {QStringLiteral("vesko"), QStringLiteral("/QUVA"), QStringLiteral("joao"),
            QStringLiteral("João Silva")};
}

// The screen "Gerar Arquivos" of SINC-Contrata opens on the main window of that year.
struct JanelaPrincipal {
    // Prepares the installation for the given year, then points the global at the member window
    // before FormCreate and FormShow run, in that order. The seed pointer is only handed on to
    // programa, so the caller keeps its bytes alive.
    explicit JanelaPrincipal(int ano, const char *seed = kSeed) : programa(seed, ano), janela(comMarcador()) {
        programa.inst.auxiliar(pe::FileVersion{8, 0, 0, 387});
        FrmPrincipalMA = &janela;
        janela.FormCreate();
        janela.FormShow();
    }
    // The global holds the address of a member. A destructor body runs before the members are
    // destroyed, so the pointer is cleared while janela still exists and does not dangle between
    // one test, or one loop pass, and the next.
    ~JanelaPrincipal() { FrmPrincipalMA = nullptr; }

    // Clicks the real button, lets queued events run and takes whatever child window is then
    // active. The result is null when no child opened or when its form is of another type, so
    // callers assert on it before using it.
    TfrmGeraArquivoJSON_2024 *abreGerador() {
        // Counted before the click because the check is relative: texts recorded during startup do
        // not fail it, while one added by the click does, even an empty one.
        const qsizetype antes = programa.dialogos.texts().size();
        janela.botao(QStringLiteral("sbContrataGerar"))->click();
        QCoreApplication::processEvents();
        // Opening says nothing: no message box, not even an empty one.
        EXPECT_EQ(programa.dialogos.texts().size(), antes) << programa.dialogos.texts().join(u'|').toStdString();
        QMdiSubWindow *filho = ui::activeChild(*janela.mdiArea());
        EXPECT_TRUE(filho && filho->isMaximized());
        // The cast also accepts subclasses: the 2023 screen comes through it while reporting the
        // class name TfrmGeraArquivoJSON_2022. A non-null result therefore does not tell the two
        // screens apart, which is why the tests compare className() as well.
        return filho ? qobject_cast<TfrmGeraArquivoJSON_2024 *>(ui::formOf(filho)) : nullptr;
    }

    // Declaration order matters: programa is built before janela and destroyed after it, so the
    // window lives entirely within the life of the installation.
    test::ProgramaInstalado programa;
    TFrmPrincipalMA janela;
};

TEST(GeradorContrata, From2024TheSeventeenBoxScreenOpensAndItsGroupButtonTheLookup) {
    JanelaPrincipal principal(2025);
    ASSERT_TRUE(principal.programa.erros.isEmpty()) << principal.programa.erros.join(u'\n').toStdString();
    TfrmGeraArquivoJSON_2024 *form = principal.abreGerador();
    ASSERT_NE(form, nullptr);
    EXPECT_STREQ(form->metaObject()->className(), "TfrmGeraArquivoJSON_2024");
    // Fatal on a mismatch, because indexes 6 and 16 are read next. Object names count from zero
    // and captions from one, so the last of the 17 boxes is ch16 with caption "17.". The
    // comparison is case-sensitive: "Ch6" and "ch16" differ in their first letter.
    ASSERT_EQ(form->caixas.size(), 17);
    EXPECT_EQ(form->caixas[6]->objectName(), QStringLiteral("Ch6"));
    EXPECT_EQ(form->caixas[16]->objectName(), QStringLiteral("ch16"));
    EXPECT_EQ(form->caixas[16]->text(), QStringLiteral("17. Obra-Fim"));
    EXPECT_EQ(form->pTitulo->text(), QStringLiteral("S I N C - C O N T R A T A  -  2 0 2 5"));

    // Registered before the click, since a modal lookup holds click() until it closes; set
    // afterwards, nothing would be there to confirm it.
    test::quandoModalAbrir<TFLocalizaEmpGrupo>([](TFLocalizaEmpGrupo &lookup) { lookup.btnConfirmar->click(); });
    form->btnEntidade->click();
    EXPECT_EQ(form->edEmpresa->text(), QStringLiteral("5"));
    EXPECT_EQ(form->lblNome->text(), QStringLiteral("PREFEITURA"));
}

TEST(GeradorContrata, Before2024TheSevenBoxScreenOpens) {
    JanelaPrincipal principal(2023);
    TfrmGeraArquivoJSON_2024 *form = principal.abreGerador();
    ASSERT_NE(form, nullptr);
    EXPECT_STREQ(form->metaObject()->className(), "TfrmGeraArquivoJSON_2022");
    QStringList captions;
    // Joining name and caption lets one list comparison cover the number of boxes, their order,
    // names and texts.
    for (QCheckBox *c : form->caixas)
        captions << c->objectName() + u' ' + c->text();
    EXPECT_EQ(captions, QStringList({QStringLiteral("Ch0 01. Procedimentos"), QStringLiteral("Ch1 02. Resultados"),
                                     QStringLiteral("Ch2 03. Atas de Registro"),
                                     QStringLiteral("Ch3 04. Cadastro de Órgãos"),
                                     QStringLiteral("Ch4 05. Cadastro de Licitantes"),
                                     QStringLiteral("Ch5 06. Contratos"), QStringLiteral("Ch6 07. Sanção")}));
    EXPECT_EQ(form->pTitulo->text(), QStringLiteral("S I N C - C O N T R A T A  -  2 0 2 3"));
}

// The demonstration's data of the year, in place of the installation's own rows, with a group of the
// town hall alone.
QByteArray dadosDaDemo(int ano) {
    // Years below 2024 take scripts of their own, so 2022 loads the 2022 set; from 2024 on, as
    // with 2025, the shared accounting set is used.
    const QString demo = ano < 2024 ? test::demoScriptsOfYear(ano) : test::demoScripts(QStringLiteral("accounting"));
    // The order counts: old rows go first, the demonstration's come in, and only then does the
    // UPDATE reach them. The arg() call binds to the last literal alone, so a percent sign inside
    // the demonstration scripts is left untouched.
    return (QStringLiteral("DELETE FROM CADCLI; DELETE FROM TABEMPRESA;") + demo +
            QStringLiteral("UPDATE CADCLI SET MEXER = '%1';"
                           "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (77, 'PREFEITURA');"
                           "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (77, 1);")
                .arg(ano))
        .toUtf8();
}

// Maps each file name to its raw bytes. Subfolders are not entered, and an empty folder gives an
// empty map.
QMap<QString, QByteArray> conteudo(const QString &pasta) {
    QMap<QString, QByteArray> out;
    for (const QString &f : QDir(pasta).entryList(QDir::Files, QDir::Name)) {
        QFile a(pasta + u'/' + f);
        a.open(QIODevice::ReadOnly);
        out.insert(f, a.readAll());
    }
    return out;
}

// The window the user opens and the headless tool write the same files, byte for byte, in every
// mode a user has: each layout year, the whole year or part of it, a group of several entities or of
// one.
TEST(GeradorContrata, TheWindowAndTheHeadlessToolWriteTheSameBytesInEveryMode) {
    struct Modo {
        int ano;
        QDate inicio, fim;
        const char *grupo;
    };
    // Covers the full year, January to March, and April to December, with both layouts
    // represented. Group 77 is the single-entity group that dadosDaDemo adds.
    const Modo modos[] = {
        {2025, {2025, 1, 1}, {2025, 12, 31}, "1"},
        {2025, {2025, 1, 1}, {2025, 3, 31}, "1"},
        {2025, {2025, 4, 1}, {2025, 12, 31}, "77"},
        {2022, {2022, 1, 1}, {2022, 12, 31}, "1"},
        {2022, {2022, 4, 1}, {2022, 12, 31}, "77"},
    };
    for (const Modo &m : modos) {
        SCOPED_TRACE(testing::Message() << m.ano << " " << m.inicio.toString(Qt::ISODate).toStdString() << " grupo "
                                        << m.grupo);
        // Kept in a named variable because constData() points into it; it is declared before
        // principal and so outlives it.
        const QByteArray seed = dadosDaDemo(m.ano);
        JanelaPrincipal principal(m.ano, seed.constData());
        ASSERT_TRUE(principal.programa.erros.isEmpty()) << principal.programa.erros.join(u'\n').toStdString();
        QTemporaryDir daJanela, daFerramenta;
        TfrmGeraArquivoJSON_2024 *form = principal.abreGerador();
        ASSERT_NE(form, nullptr);
        form->edCaminho->setText(daJanela.path());
        form->edEmpresa->setText(QString::fromLatin1(m.grupo));
        form->edDataIni->SetDate(m.inicio);
        form->edDataFim->SetDate(m.fim);
        form->btnGeraArq->click();
        QCoreApplication::processEvents();

        // A separate connection with the settings of the installation's own database, so the tool
        // reads the same data as the window.
        data::TFDConnection conexao{QStringLiteral("Ferramenta")};
        conexao.Params() = principal.programa.inst.contabilDb->settings();
        test::ContrataRunRequest pedido;
        pedido.ano = m.ano;
        pedido.inicio = m.inicio;
        pedido.fim = m.fim;
        pedido.grupo = QString::fromLatin1(m.grupo);
        pedido.pasta = daFerramenta.path();
        // Tied to the period's last day, 31 March 2025 in the second mode, so the request does not
        // vary with the day the test runs.
        pedido.hoje = m.fim;
        const test::SincRunResult r = test::executaContrata(pedido, conexao);
        EXPECT_EQ(r.erroInesperado, QString());
        const auto janela = conteudo(daJanela.path());
        // Two empty folders would compare equal below, so this keeps the test from passing when
        // nothing was written.
        EXPECT_FALSE(janela.isEmpty());
        // Names are compared first, so a missing or extra file shows up by name; the content check
        // after it only reports true or false.
        EXPECT_EQ(janela.keys(), conteudo(daFerramenta.path()).keys());
        EXPECT_TRUE(janela == conteudo(daFerramenta.path()));
    }
}

} // namespace
