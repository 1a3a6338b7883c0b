/*
 * Lets the user pick a folder from a tree of the file system, and create or remove folders on the
 * way. The path label in the status bar is the shared state: noSelecionado writes it when the
 * tree's current node changes, and the buttons read it through caminho and test it with
 * caminhoValido before acting. Accepting stores the path in DiretorioSelecionado and gives mrOk;
 * leaving through "Sair" clears it and gives mrCancel.
 */
#include "shell/main/TfrmOpenDiretorio.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/PickerFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

} // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("frmOpenDiretorio"));
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    resize(420, 460);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // QFileSystemModel does not start reading folders until it has a root path.
    m_model->setRootPath(QDir::rootPath());

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("tvPastas"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    // Columns after the first hold size, type and date, which a folder picker does not need.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    // The parent of the root folder is the model's top level, so on Windows the tree lists all
    // drives and not just the contents of one.
    m_tree->setRootIndex(m_model->index(QDir::rootPath()).parent());
    // The selection model exists only once setModel has run, so this connection must come after
    // it. The signal covers keyboard moves as well as clicks.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { noSelecionado(current); });

    auto button = [this](const QString &name, const QString &caption, void (TfrmOpenDiretorio::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // In a dialog, Enter triggers an auto-default button; switching that off keeps Enter in
        // the tree from setting off one such as "Deletar Pasta".
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton *sair =
        button(QStringLiteral("btnSair"), QStringLiteral("Sair"), &TfrmOpenDiretorio::SairClick);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button(QStringLiteral("btnNovaPasta"), QStringLiteral("Nova Pasta"),
                              &TfrmOpenDiretorio::NovaPastaClick));
    buttons->addWidget(button(QStringLiteral("btnDeletarPasta"), QStringLiteral("Deletar Pasta"),
                              &TfrmOpenDiretorio::DeletarPastaClick));
    buttons->addStretch(1);
    buttons->addWidget(button(QStringLiteral("btnSelecionar"), QStringLiteral("Selecionar"),
                              &TfrmOpenDiretorio::SelecionarClick));
    buttons->addWidget(sair);
    setCancelButton(sair);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_path = new QLabel(m_statusBar);
    m_path->setObjectName(QStringLiteral("lblCaminho"));
    m_path->setTextFormat(Qt::PlainText);
    m_statusBar->addWidget(m_path, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);

    // Open on the folder last chosen, else the user's documents, nothing chosen yet.
    const QModelIndex home = m_model->index(QDir::cleanPath(vesko::ui::startFolder(QString(), QString())));
    // Expanding the ancestors brings the start folder into view without making it the current
    // node, so this does not fill the path label.
    for (QModelIndex i = home.parent(); i.isValid(); i = i.parent())
        m_tree->expand(i);
    m_tree->scrollTo(home);
}

// Ends the path in exactly one added separator when it has none: "C:/Temp" becomes "C:/Temp/",
// while a drive root such as "C:/" is returned unchanged. novaPasta relies on this.
QString TfrmOpenDiretorio::caminhoDoNo(const QString &folderPath) {
    if (folderPath.endsWith(u'\\') || folderPath.endsWith(u'/'))
        return folderPath;
    return folderPath + u'/';
}

// An empty text means no node is chosen. The disk is asked on each call, so a folder removed since
// it was picked is refused, as is a path that names a file.
bool TfrmOpenDiretorio::caminhoValido(const QString &statusPath) {
    if (statusPath.isEmpty() || statusPath == QLatin1String("\\"))
        return false;
    return QFileInfo(statusPath).isDir();
}

QString TfrmOpenDiretorio::novaPasta(const QString &statusPath, const QString &name) {
    // Plain joining works because the label's path already ends in a separator: "C:/Temp/" and
    // "Notas" give "C:/Temp/Notas".
    return statusPath + name;
}

QString TfrmOpenDiretorio::caminho() const {
    return m_path->text();
}

bool TfrmOpenDiretorio::selecionaPasta(const QString &folderPath) {
    const QModelIndex index = m_model->index(QDir::cleanPath(folderPath));
    // A path the model cannot find leaves the current node and the label as they were.
    if (!index.isValid())
        return false;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    noSelecionado(index); // also when it was the current folder already
    return true;
}

void TfrmOpenDiretorio::noSelecionado(const QModelIndex &index) {
    m_path->setText(index.isValid() ? caminhoDoNo(m_model->filePath(index)) : QString());
}

// A cancelled input box creates nothing (answering the default text on Cancel would create a
// folder named "Nova Pasta" the user did not ask for); without a chosen folder the name would have
// been taken relative to the program's working folder, so that is refused as an invalid path.
void TfrmOpenDiretorio::NovaPastaClick() {
    if (!caminhoValido(caminho())) {
        vesko::ui::showPlainMessage(kInvalido);
        return;
    }
    const std::optional<QString> name = vesko::ui::dialogs().inputText(
        QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"), QStringLiteral("Nova Pasta"));
    if (!name)
        return;
    // An empty name accepted in the box yields the chosen folder's own path, which exists, so the
    // user gets the "already exists" message and nothing is created.
    const QString folder = novaPasta(caminho(), *name);
    if (QFileInfo::exists(folder))
        vesko::ui::showPlainMessage(QStringLiteral("Diretório Já Existe!"));
    else
        QDir().mkpath(folder);
    // The current node is still the parent folder, so the label keeps the parent and the new
    // folder has to be picked in the tree.
    noSelecionado(m_tree->currentIndex());
}

void TfrmOpenDiretorio::DeletarPastaClick() {
    const QString folder = caminho();
    // If the label still names a folder already removed, the next click fails this test and shows
    // the message.
    if (caminhoValido(folder))
        QDir().rmdir(folder); // an empty folder only; a folder that will not go stays without a word
    else
        vesko::ui::showPlainMessage(kInvalido);
}

void TfrmOpenDiretorio::SelecionarClick() {
    const QString folder = caminho();
    if (!caminhoValido(folder)) {
        vesko::ui::showPlainMessage(kInvalido);
        return;
    }
    DiretorioSelecionado = folder;
    // This is the counterpart of startFolder in the constructor: the next picker opens on the
    // folder accepted here.
    vesko::ui::rememberFolder(QString(), folder);
    setModalResult(mrOk);
}

void TfrmOpenDiretorio::SairClick() {
    // Clearing keeps a choice from an earlier showing of the same form from being taken as the
    // answer after a cancel.
    DiretorioSelecionado.clear();
    setModalResult(mrCancel);
}
