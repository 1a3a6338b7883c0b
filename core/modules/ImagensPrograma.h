#pragma once

#include <QIcon>
#include <QList>
#include <QObject>

// The picture lists that start-up creates beside the main data module. Each holds the toolkit's
// stock pictures for the buttons the forms show (open, save, print, close…), so that every form
// draws the same picture for the same act; the application owns them for the whole run.
class TListaImagens : public QObject {
public:
    explicit TListaImagens(const QString &nome, QObject *owner);
    // Built on first use, so start-up pays nothing for pictures no screen has asked for yet.
    const QList<QIcon> &Imagens() const;
    int Count() const { return int(Imagens().size()); }

private:
    mutable QList<QIcon> m_imagens;
    mutable bool m_carregadas = false;
};

class TdmImagens : public TListaImagens {
public:
    explicit TdmImagens(QObject *owner) : TListaImagens(QStringLiteral("dmImagens"), owner) {}
};

class TDMImg : public TListaImagens {
public:
    explicit TDMImg(QObject *owner) : TListaImagens(QStringLiteral("DMImg"), owner) {}
};

class TDmIcones : public TListaImagens {
public:
    explicit TDmIcones(QObject *owner) : TListaImagens(QStringLiteral("DmIcones"), owner) {}
};

extern TdmImagens *dmImagens;
extern TDMImg *DMImg;
extern TDmIcones *DmIcones;

// Start-up's factories for the three lists.
void RegistraImagensPrograma();
