#pragma once

#include <QGroupBox>
#include <QList>

class QRadioButton;

// An option group: a captioned box of radio items of which one is chosen, read by its index.
class GrupoOpcoes : public QGroupBox {
    Q_OBJECT

public:
    GrupoOpcoes(const QString &nome, const QString &titulo, const QStringList &itens, int escolhido, int colunas,
                QWidget *parent);
    int ItemIndex() const;
    void setItemIndex(int indice);
    QRadioButton *item(int indice) const { return m_itens.value(indice); }

private:
    QList<QRadioButton *> m_itens;
};
