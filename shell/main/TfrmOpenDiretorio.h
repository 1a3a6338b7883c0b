#pragma once

#include "platform/ui/TForm.h"

#include <QString>

class QFileSystemModel;
class QLabel;
class QModelIndex;
class QPushButton;
class QStatusBar;
class QTreeView;

// The folder picker "Selecione o Diretório": a folder tree and a status bar with the path chosen.
// The caller shows it modally, then reads DiretorioSelecionado (empty when the user left with "Sair")
// and uses it when the folder exists. The folder chosen always ends with a separator.
class TfrmOpenDiretorio : public TForm {
    Q_OBJECT

public:
    explicit TfrmOpenDiretorio(QWidget *parent = nullptr);

    QString DiretorioSelecionado;

    // The path rules, apart from the screen.
    // The status-bar text for a folder of the tree: the path with "/" added unless it ends with a
    // separator already ("/" stays "/").
    static QString caminhoDoNo(const QString &folderPath);
    // Whether "Selecionar" accepts the status-bar path: an existing folder, neither empty nor a bare
    // "\" (which names no folder on a Windows machine).
    static bool caminhoValido(const QString &statusPath);
    // The folder that "Nova Pasta" creates for a typed name.
    static QString novaPasta(const QString &statusPath, const QString &name);

    // The path the status bar shows.
    QString caminho() const;
    // Selects a folder in the tree as a click would; false when the tree has no such folder.
    bool selecionaPasta(const QString &folderPath);

    void NovaPastaClick();
    void DeletarPastaClick();
    void SelecionarClick();
    void SairClick();

private:
    void noSelecionado(const QModelIndex &index);

    QFileSystemModel *m_model = nullptr;
    QTreeView *m_tree = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_path = nullptr;
};
