#include "platform/ui/QtDialogService.h"

#include "platform/ui/PickerFolders.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

using namespace vesko::ui;

namespace {

struct SeenBox {
    QString title;
    QStringList buttons; // in the order shown
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Shows the message through the Qt service and, once the box is up, records it and acts on it.
Button showAndAct(const Message &m, SeenBox &seen, const std::function<void(QMessageBox &)> &act) {
    std::function<void()> poll = [&]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, poll);
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            seen.buttons << b->text();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        act(*box);
    };
    QTimer::singleShot(0, poll);
    QtDialogService service;
    return service.show(m);
}

void click(QMessageBox &box, const QString &text) {
    for (QAbstractButton *b : box.buttons())
        if (b->text() == text)
            return b->click();
    box.done(0); // not there: close so that the test does not hang
}

void press(QMessageBox &box, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&box, &down);
    if (box.isVisible()) // the key did not close it: close it so the test ends
        QTimer::singleShot(0, &box, [&box] { box.done(0); });
}

} // namespace

TEST(QtDialogService, ShowsPortugueseButtonsInOrderAndAnswersThePressedOne) {
    Message m;
    m.kind = MessageKind::MessageBox;
    m.caption = QStringLiteral("PUBLICAR WEB ?");
    m.text = QStringLiteral("Deseja publicar?\rLinha dois");
    m.icon = Icon::Question;
    m.buttons = {Button::Yes, Button::No, Button::Cancel};
    m.defaultButton = Button::No;
    SeenBox seen;
    EXPECT_EQ(showAndAct(m, seen, [](QMessageBox &b) { click(b, QStringLiteral("&Não")); }), Button::No);
    EXPECT_EQ(seen.buttons,
              QStringList({QStringLiteral("&Sim"), QStringLiteral("&Não"), QStringLiteral("Cancelar")}));
    EXPECT_EQ(seen.title, QStringLiteral("PUBLICAR WEB ?"));
    EXPECT_EQ(seen.text, QStringLiteral("Deseja publicar?\nLinha dois"));
    EXPECT_EQ(seen.defaultButton, QStringLiteral("&Não"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);

    Message all;
    all.buttons = {Button::Ok,      Button::Abort,    Button::Retry, Button::Ignore, Button::All,
                   Button::NoToAll, Button::YesToAll, Button::Close, Button::Help};
    SeenBox seenAll;
    EXPECT_EQ(showAndAct(all, seenAll, [](QMessageBox &b) { click(b, QStringLiteral("Repetir")); }),
              Button::Retry);
    EXPECT_EQ(
        seenAll.buttons,
        QStringList({QStringLiteral("OK"), QStringLiteral("Abortar"), QStringLiteral("Repetir"),
                     QStringLiteral("Ignorar"), QStringLiteral("Todos"), QStringLiteral("Não para todos"),
                     QStringLiteral("Sim para todos"), QStringLiteral("Fechar"), QStringLiteral("Ajuda")}));
}

TEST(QtDialogService, TypedDialogsTakeTheirCaptionAndShowTextAsWritten) {
    Message m;
    m.icon = Icon::Warning;
    m.text = QStringLiteral("Para emitir esse Anexo, vá ao Módulo <Zadiva> ");
    SeenBox seen;
    EXPECT_EQ(showAndAct(m, seen, [](QMessageBox &b) { click(b, QStringLiteral("OK")); }), Button::Ok);
    EXPECT_EQ(seen.title, QStringLiteral("Aviso"));
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text, m.text);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);

    Message none; // no buttons at all still gives an OK that answers OK
    none.buttons.clear();
    SeenBox seenNone;
    EXPECT_EQ(showAndAct(none, seenNone, [](QMessageBox &b) { click(b, QStringLiteral("OK")); }), Button::Ok);
    EXPECT_EQ(seenNone.buttons, QStringList(QStringLiteral("OK")));
}

TEST(QtDialogService, EnterAndEscapeFollowTheMessageDialogRules) {
    struct Case {
        MessageKind kind;
        QList<Button> buttons;
        Button defaultButton;
        int key;
        Button expected;
    } cases[] = {
        {MessageKind::TypedDialog, {Button::Yes, Button::No}, Button::None, Qt::Key_Return, Button::Yes},
        {MessageKind::TypedDialog, {Button::Yes, Button::No}, Button::No, Qt::Key_Return, Button::No},
        {MessageKind::TypedDialog,
         {Button::Retry, Button::Ignore},
         Button::None,
         Qt::Key_Return,
         Button::Retry},
        {MessageKind::TypedDialog, {Button::Yes, Button::No}, Button::None, Qt::Key_Escape, Button::No},
        {MessageKind::TypedDialog,
         {Button::Yes, Button::No, Button::Cancel},
         Button::None,
         Qt::Key_Escape,
         Button::Cancel},
        {MessageKind::Plain, {Button::Ok}, Button::None, Qt::Key_Escape, Button::Ok},
        // A question asking Yes or No (its title of its own) is answered No by Escape, as any other.
        {MessageKind::MessageBox, {Button::Yes, Button::No}, Button::Yes, Qt::Key_Escape, Button::No},
        // Nothing to answer with: Escape does nothing.
        {MessageKind::MessageBox, {Button::Retry, Button::Ignore}, Button::None, Qt::Key_Escape, Button::None},
        {MessageKind::MessageBox, {Button::Ok, Button::Cancel}, Button::None, Qt::Key_Escape, Button::Cancel},
    };
    int row = 0;
    for (const auto &c : cases) {
        Message m;
        m.kind = c.kind;
        m.buttons = c.buttons;
        m.defaultButton = c.defaultButton;
        SeenBox seen;
        EXPECT_EQ(showAndAct(m, seen, [&](QMessageBox &b) { press(b, c.key); }), c.expected) << "row " << row;
        ++row;
    }
}

TEST(QtDialogService, QtsOwnDialogsSpeakPortuguese) {
    QTranslator *traducao = vesko::ui::installPortugueseTranslations();
    ASSERT_NE(traducao, nullptr) << "qt6-translations-l10n is missing";
    // The texts Qt's file, folder, print and message dialogs take from their own catalogue.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Salvar"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
    QCoreApplication::removeTranslator(traducao);
    delete traducao;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// A picker starts where the user last chose that kind of file, else in the documents folder, never
// in the program's folder; a folder the caller asks for (the remembered output folder) comes first.
TEST(QtDialogService, PickersStartInTheFolderLastChosenForTheirKind) {
    forgetFoldersForTests();
    QTemporaryDir pdfs, csvs;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString inicial = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    EXPECT_EQ(startFolder(QStringLiteral("pdf"), QString()), inicial);
    EXPECT_EQ(startFolder(QStringLiteral("pdf"), QStringLiteral("/nao/existe")), inicial);
    EXPECT_EQ(startFolder(QStringLiteral("pdf"), csvs.path()), csvs.path());

    rememberFolder(QStringLiteral("pdf"), pdfs.filePath(QStringLiteral("anexo.pdf")));
    rememberFolder(QString(), csvs.path());
    EXPECT_EQ(startFolder(QStringLiteral("PDF"), QString()), QFileInfo(pdfs.path()).absoluteFilePath());
    EXPECT_EQ(startFolder(QString(), QString()), QFileInfo(csvs.path()).absoluteFilePath());
    EXPECT_EQ(startFolder(QStringLiteral("xlsx"), QString()), inicial);

    FileRequest r;
    r.fileName = QStringLiteral("Erros SINC 2025.pdf");
    EXPECT_EQ(fileKind(r), QStringLiteral("pdf"));
    r.fileName.clear();
    r.filter = QStringLiteral("Arquivos CSV (*.csv);;Todos (*.*)");
    EXPECT_EQ(fileKind(r), QStringLiteral("csv"));

    // The real dialog: the remembered folder and the proposed name.
    r.caption = QStringLiteral("Salvar como");
    r.fileName = QStringLiteral("Erros SINC 2025.pdf");
    r.filter = QStringLiteral("Arquivos PDF (*.pdf)");
    QString pasta, nome;
    std::function<void()> poll = [&]() {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(10, poll);
            return;
        }
        pasta = d->directory().absolutePath();
        const QStringList escolhidos = d->selectedFiles();
        nome = escolhidos.isEmpty() ? QString() : QFileInfo(escolhidos.first()).fileName();
        d->reject();
    };
    QTimer::singleShot(0, poll);
    QtDialogService service;
    EXPECT_FALSE(service.saveFileName(r).has_value());
    EXPECT_EQ(pasta, QFileInfo(pdfs.path()).absoluteFilePath());
    EXPECT_EQ(nome, QStringLiteral("Erros SINC 2025.pdf"));
    forgetFoldersForTests();
}
