/*
 * Checks where the attachment viewer sends a URL, first by asking destinoPara directly and then by
 * running exec() and looking at the traces it leaves. The fixture builds sample files in a
 * temporary folder for each test, and show() runs one viewer and closes it from a queued timer.
 * What went to the desktop is read from dialogs.opened, messages from dialogs.texts(), and windows
 * that really appeared from views, so an empty list tells as much as a full one.
 */
#include "shell/main/TfrmVisualizarAnexo.h"

#include "support/EnvGuard.h"
#include "support/FakeDialogService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

using Destino = TfrmVisualizarAnexo::Destino;

namespace {

// Creates the parent folders first, since QFile does not. On failure ASSERT_TRUE leaves only this
// helper, not the calling test, and it needs the void return type. The destructor of f flushes and
// closes the file.
void writeFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The painter is declared after the writer so that it is destroyed first, which finishes the PDF
// while its device still exists. No newPage() is called, so the file has the single page the tests
// count.
void writePdf(const QString &path) {
    QDir().mkpath(QFileInfo(path).path());
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("Anexo"));
}

class TfrmVisualizarAnexoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook is global and captures this, so TearDown has to clear it before the fixture is
        // destroyed.
        TForm::setPageViewHook([this](const QString &n) { views << n; });
        writePdf(file(QStringLiteral("edital.PDF")));
        writeFile(file(QStringLiteral("nota.txt")), "texto\n");
        writeFile(file(QStringLiteral("roda.sh")), "#!/bin/sh\necho oi\n");
        writeFile(file(QStringLiteral("lancador.desktop")),
                  "[Desktop Entry]\nType=Application\nExec=xterm\n");
        // The name says PDF but the content cannot be parsed, which exercises a failed load rather
        // than the choice of destination.
        writeFile(file(QStringLiteral("quebrado.pdf")), "isto não é um PDF");
        // The literal is split because a hex escape swallows the hex digits after it: the E of ELF
        // would become part of \x7f. The length 6 counts 7f, E, L, F, 02 and 01.
        writeFile(file(QStringLiteral("foto.jpg")), QByteArray("\x7f"
                                                               "ELF\x02\x01",
                                                               6)); // a program in disguise
        writeFile(file(QStringLiteral("setup.exe")), "MZ\x90\x00");
    }
    void TearDown() override { TForm::setPageViewHook({}); }

    QString file(const QString &name) const { return dir.filePath(QStringLiteral("anexos/") + name); }
    // Registers a default handler for application/pdf beneath the folder handed to sandbox. Tests
    // call it before show() when a PDF should leave for the desktop.
    void installPdfApplication() {
        writeFile(dir.filePath(QStringLiteral("share/applications/evince.desktop")), "[Desktop Entry]\n");
        writeFile(dir.filePath(QStringLiteral("config/mimeapps.list")),
                  "[Default Applications]\napplication/pdf=evince.desktop\n");
    }
    // Shows the viewer as a caller does and answers its result; presses "Sair (Esc)" once it shows.
    int show(const QString &url, bool *shown = nullptr, int *pages = nullptr) {
        TfrmVisualizarAnexo form;
        form.URL = url;
        form.setWindowTitle(QStringLiteral("Anexo"));
        // Queued before exec() because exec() blocks; the callback fires inside its event loop.
        // With form as context it is dropped if exec() returns without running it, and shown and
        // pages then keep the caller's values.
        QTimer::singleShot(0, &form, [&] {
            if (shown)
                *shown = form.isVisible();
            if (pages)
                *pages = form.pdfDocument->pageCount();
            form.btnSair->click();
        });
        return form.exec();
    }

    // Has to stay above sandbox, whose initializer reads dir.path(). Reverse destruction then
    // removes the folder after sandbox is gone.
    QTemporaryDir dir;
    vesko::test::XdgSandbox sandbox{dir.path().toUtf8()};
    vesko::test::FakeDialogService dialogs;
    QStringList views;
};

} // namespace

// The scheme outranks the extension: the https address ending in .pdf goes to the browser, and the
// ftp one is refused although a PDF application is available.
TEST_F(TfrmVisualizarAnexoTest, WhereEachAttachmentGoes) {
    struct Case {
        QString url;
        // Decides between the two PDF destinations: edital.PDF gives VisualizadorPdf with false
        // and AplicativoPdf with true.
        bool pdfApplication;
        Destino expected;
    } cases[] = {
        {QStringLiteral("https://sinc.exemplo.gov.br/edital.pdf"), false, Destino::Navegador},
        {QStringLiteral("HTTP://sinc.exemplo.gov.br/"), true, Destino::Navegador},
        {file(QStringLiteral("edital.PDF")), false, Destino::VisualizadorPdf}, // case of ".pdf" ignored
        {file(QStringLiteral("edital.PDF")), true, Destino::AplicativoPdf},
        {QUrl::fromLocalFile(file(QStringLiteral("edital.PDF"))).toString(), false, Destino::VisualizadorPdf},
        {QStringLiteral("  ") + file(QStringLiteral("nota.txt")), false, Destino::Desktop},
        {file(QStringLiteral("falta.pdf")), false, Destino::NaoEncontrado},
        {QStringLiteral("C:\\Anexos\\edital.pdf"), false, Destino::NaoEncontrado}, // a Windows path
        {file(QStringLiteral("roda.sh")), false, Destino::Recusado},
        {file(QStringLiteral("lancador.desktop")), false, Destino::Recusado},
        {file(QStringLiteral("foto.jpg")), false, Destino::Recusado},
        {file(QStringLiteral("setup.exe")), false, Destino::Recusado},
        {QStringLiteral("javascript:alert(1)"), false, Destino::Recusado},
        {QStringLiteral("ftp://exemplo.gov.br/a.pdf"), true, Destino::Recusado},
        {QString(), false, Destino::Recusado},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TfrmVisualizarAnexo::destinoPara(c.url, c.pdfApplication), c.expected)
            << c.url.toStdString();
}

TEST_F(TfrmVisualizarAnexoTest, APdfWithoutADesktopApplicationShowsInTheViewer) {
    bool shown = false;
    int pages = 0;
    EXPECT_EQ(show(file(QStringLiteral("edital.PDF")), &shown, &pages), TForm::mrCancel);
    EXPECT_TRUE(shown);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_EQ(views, QStringList(QStringLiteral("TfrmVisualizarAnexo")));
}

TEST_F(TfrmVisualizarAnexoTest, APdfGoesToTheDesktopsApplicationWhenThereIsOne) {
    installPdfApplication();
    bool shown = true;
    EXPECT_EQ(show(file(QStringLiteral("edital.PDF")), &shown), TForm::mrCancel);
    EXPECT_EQ(dialogs.opened, QStringList(file(QStringLiteral("edital.PDF"))));
    EXPECT_TRUE(views.isEmpty()); // the window never showed

    dialogs.opened.clear();
    dialogs.desktopAnswers = false; // the application would not start: the viewer shows it
    // Starts at 0, so the 1 expected below can only come from the callback in show() running with
    // the document loaded.
    int pages = 0;
    show(file(QStringLiteral("edital.PDF")), &shown, &pages);
    EXPECT_TRUE(shown);
    EXPECT_EQ(pages, 1);
}

TEST_F(TfrmVisualizarAnexoTest, AddressesAndOtherFilesGoToTheDesktop) {
    show(QStringLiteral("https://sinc.exemplo.gov.br/contrato"));
    show(file(QStringLiteral("nota.txt")));
    // Entries keep the order of the calls, and the local file is recorded as the plain path it was
    // given, not as a file: URL.
    EXPECT_EQ(dialogs.opened, QStringList({QStringLiteral("https://sinc.exemplo.gov.br/contrato"),
                                           file(QStringLiteral("nota.txt"))}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(views.isEmpty());

    // A text file has no built-in viewer to fall back on as a PDF has, so a desktop that fails to
    // open it ends in a message.
    dialogs.desktopAnswers = false;
    show(file(QStringLiteral("nota.txt")));
    EXPECT_EQ(dialogs.texts(), QStringList(QStringLiteral("Não foi possível abrir o anexo:\r") +
                                           file(QStringLiteral("nota.txt"))));
}

TEST_F(TfrmVisualizarAnexoTest, WhatCannotBeOpenedIsSaidAndNothingRuns) {
    show(file(QStringLiteral("roda.sh")));
    show(file(QStringLiteral("falta.txt")));
    // No PDF application is installed here, so the viewer has to load this file itself. The empty
    // views below shows that a failed load is reported without the window appearing first.
    show(file(QStringLiteral("quebrado.pdf")));
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("Este anexo não pode ser aberto pelo sistema:\r") +
                               file(QStringLiteral("roda.sh")),
                           QStringLiteral("Arquivo não encontrado:\r") + file(QStringLiteral("falta.txt")),
                           QStringLiteral("Não foi possível abrir o anexo:\r") +
                               file(QStringLiteral("quebrado.pdf"))}));
    EXPECT_TRUE(views.isEmpty());
}

TEST_F(TfrmVisualizarAnexoTest, TheVariableIsClearedWhenTheViewerIsFreed) {
    frmVisualizarAnexo = new TfrmVisualizarAnexo;
    EXPECT_EQ(frmVisualizarAnexo->size(), QSize(1055, 663));
    EXPECT_EQ(frmVisualizarAnexo->btnSair->text(), QStringLiteral("Sair (Esc)"));
    delete frmVisualizarAnexo;
    EXPECT_EQ(frmVisualizarAnexo, nullptr);
}
