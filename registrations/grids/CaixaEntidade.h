#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// The entity search box of the registration screens that work entity by entity: the entity's code
// in `edEntidade`, the lookup behind `btnEntidade1` ("...") and the entity's name in `lblEntidade`.
// Leaving the edit with a code looks the entity up; a code that names no entity is cleared and the
// lookup opens. Enter and Down arrow move on to the next control, Up arrow back.
class CaixaEntidade : public QWidget {
    Q_OBJECT

public:
    explicit CaixaEntidade(QWidget *parent = nullptr);

    // The trimmed code typed or chosen; empty when none.
    QString entidade() const;
    QString nome() const;

    // Looks up the code in the edit (as leaving it does).
    void SaiEntidade();
    void btnEntidade1Click();

    QLineEdit *edEntidade = nullptr;
    QToolButton *btnEntidade1 = nullptr;
    QLabel *lblEntidade = nullptr;

signals:
    void entidadeEscolhida();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_procurando = false;
};

// The entities' lookup that the box opens, in the registry of forms.
void RegistraPesquisaEntidade();
