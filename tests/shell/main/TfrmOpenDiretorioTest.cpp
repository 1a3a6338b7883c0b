#include "shell/main/TfrmOpenDiretorio.h"

#include "support/FakeDialogService.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

void click(TfrmOpenDiretorio &form, const char *name) {
    form.findChild<QPushButton *>(QString::fromLatin1(name))->click();
}

} // namespace

// The status bar shows a folder with one trailing separator; "Selecionar" takes an existing folder and
// refuses an empty path and a bare "\". On this machine the root "/" is a real folder and is taken.
TEST(TfrmOpenDiretorio, PathRules) {
    QTemporaryDir dir;
    const QString existing = dir.path();
    QFile file(dir.filePath(QStringLiteral("arquivo.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case {
        QString node;    // the folder clicked in the tree
        QString status;  // what the status bar shows
        bool selectable; // whether "Selecionar" takes it
    } cases[] = {
        {QStringLiteral("/"), QStringLiteral("/"), true},
        {existing, existing + u'/', true},
        {existing + u'/', existing + u'/', true},
        {existing + QStringLiteral("/falta"), existing + QStringLiteral("/falta/"), false},
        {file.fileName(), file.fileName() + u'/', false},        // a file is no folder
        {QStringLiteral("C:\\"), QStringLiteral("C:\\"), false}, // a drive root keeps its one separator
        {QStringLiteral("C:\\Dados"), QStringLiteral("C:\\Dados/"), false},
        {QStringLiteral("\\"), QStringLiteral("\\"), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TfrmOpenDiretorio::caminhoDoNo(c.node), c.status) << c.node.toStdString();
        EXPECT_EQ(TfrmOpenDiretorio::caminhoValido(c.status), c.selectable) << c.status.toStdString();
    }
    EXPECT_FALSE(TfrmOpenDiretorio::caminhoValido(QString())); // nothing chosen
    EXPECT_EQ(TfrmOpenDiretorio::novaPasta(existing + u'/', QStringLiteral("Saida")),
              existing + QStringLiteral("/Saida"));
}

TEST(TfrmOpenDiretorio, SelecionarTakesTheChosenFolderWithItsSeparator) {
    vesko::test::FakeDialogService dialogs;
    QTemporaryDir dir;
    TfrmOpenDiretorio form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Selecione o Diretório"));
    form.show();

    click(form, "btnSelecionar"); // nothing chosen yet
    EXPECT_EQ(dialogs.texts(), QStringList(kInvalido));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.DiretorioSelecionado.isEmpty());

    ASSERT_TRUE(form.selecionaPasta(dir.path()));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblCaminho"))->text(), dir.path() + u'/');
    click(form, "btnSelecionar");
    EXPECT_EQ(form.DiretorioSelecionado, dir.path() + u'/');
    EXPECT_EQ(form.result(), TForm::mrOk);
    EXPECT_FALSE(form.isVisible());

    form.show();
    ASSERT_TRUE(form.selecionaPasta(QStringLiteral("/")));
    click(form, "btnSelecionar");
    EXPECT_EQ(form.DiretorioSelecionado, QStringLiteral("/"));

    form.show();
    click(form, "btnSair");
    EXPECT_TRUE(form.DiretorioSelecionado.isEmpty());
    EXPECT_EQ(form.result(), TForm::mrCancel);
}

TEST(TfrmOpenDiretorio, NovaPastaCreatesTheFolderUnderTheChosenOne) {
    vesko::test::FakeDialogService dialogs;
    QTemporaryDir dir;
    TfrmOpenDiretorio form;
    form.show();

    dialogs.answerText(QStringLiteral("Saida"));
    click(form, "btnNovaPasta"); // no folder chosen: the name would land in the working folder
    EXPECT_EQ(dialogs.texts(), QStringList(kInvalido));
    dialogs.shown.clear();

    ASSERT_TRUE(form.selecionaPasta(dir.path()));
    click(form, "btnNovaPasta"); // the scripted "Saida" is still waiting
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Saida"))).exists());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].what, QStringLiteral("input"));
    EXPECT_EQ(dialogs.shown[0].message.caption, QStringLiteral("Nova Pasta"));
    EXPECT_EQ(dialogs.shown[0].prompt, QStringLiteral("Digite o Nome:"));

    dialogs.answerText(QStringLiteral("Saida"));
    click(form, "btnNovaPasta");
    EXPECT_EQ(dialogs.texts(), QStringList(QStringLiteral("Diretório Já Existe!")));

    dialogs.answerText(QStringLiteral("ano/2025")); // missing parent folders are made too
    click(form, "btnNovaPasta");
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("ano/2025"))).exists());

    dialogs.answerText(std::nullopt); // Cancel creates nothing
    click(form, "btnNovaPasta");
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Nova Pasta"))).exists());
    EXPECT_EQ(form.caminho(), dir.path() + u'/');
}

TEST(TfrmOpenDiretorio, DeletarPastaRemovesAnEmptyFolderOnly) {
    vesko::test::FakeDialogService dialogs;
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("vazia"));
    QDir(dir.path()).mkpath(QStringLiteral("cheia/dentro"));
    TfrmOpenDiretorio form;
    form.show();

    ASSERT_TRUE(form.selecionaPasta(dir.filePath(QStringLiteral("cheia"))));
    click(form, "btnDeletarPasta");
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("cheia"))).exists()); // silently left
    EXPECT_TRUE(dialogs.texts().isEmpty());

    ASSERT_TRUE(form.selecionaPasta(dir.filePath(QStringLiteral("vazia"))));
    click(form, "btnDeletarPasta");
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("vazia"))).exists());
    click(form, "btnDeletarPasta"); // the status bar still names it: it no longer exists
    EXPECT_EQ(dialogs.texts(), QStringList(kInvalido));
}

TEST(TfrmOpenDiretorio, ShowingThePickerSendsItsPageView) {
    QStringList views;
    TForm::setPageViewHook([&](const QString &n) { views << n; });
    {
        TfrmOpenDiretorio form;
        form.show();
    }
    TForm::setPageViewHook({});
    EXPECT_EQ(views, QStringList(QStringLiteral("TfrmOpenDiretorio")));
}
