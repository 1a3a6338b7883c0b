/*
 * Turns a typed code or a lookup choice into an entity's code and name, then emits
 * entidadeEscolhida. Focus leaving the edit reaches SaiEntidade through the event filter; a code
 * it can't find is handed on to btnEntidade1Click. The two share m_procurando, which marks that
 * the lookup is open. RegistraPesquisaEntidade supplies the form that the lookup opens by name, so
 * it has to run before the first search.
 */
#include "registrations/grids/CaixaEntidade.h"

#include "core/lookups/TFrmPsqEntidade.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/TDM.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CaixaEntidade::CaixaEntidade(QWidget *parent) : QWidget(parent) {
    edEntidade = new QLineEdit(this);
    edEntidade->setObjectName(QStringLiteral("edEntidade"));
    edEntidade->setMaxLength(9);
    edEntidade->installEventFilter(this);
    btnEntidade1 = new QToolButton(this);
    btnEntidade1->setObjectName(QStringLiteral("btnEntidade1"));
    btnEntidade1->setText(QStringLiteral("..."));
    lblEntidade = new QLabel(QStringLiteral(". . . "), this);
    lblEntidade->setObjectName(QStringLiteral("lblEntidade"));
    connect(btnEntidade1, &QToolButton::clicked, this, [this] { btnEntidade1Click(); });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Entidade:"), this));
    layout->addWidget(edEntidade);
    layout->addWidget(btnEntidade1);
    layout->addWidget(lblEntidade, 1);
}

QString CaixaEntidade::entidade() const {
    return edEntidade->text().trimmed();
}

QString CaixaEntidade::nome() const {
    return lblEntidade->text().trimmed();
}

void CaixaEntidade::SaiEntidade() {
    const QString texto = edEntidade->text().trimmed();
    // Opening the lookup can take the focus from the edit, which calls this method again; the flag
    // stops that call from starting a second search on top of the first.
    if (texto.isEmpty() || m_procurando)
        return;
    bool numero = false;
    const qint64 codigo = texto.toLongLong(&numero);
    QString nome, empresa;
    // Text such as "12a" skips the query and leaves empresa empty, so it ends in the lookup just
    // as an unknown number does.
    if (numero) {
        vesko::data::TFDQuery &aux = DM->CdsAux;
        aux.Close();
        aux.setSQL(QStringLiteral("select EMPRESA, NOME from TABEMPRESA where EMPRESA = :EMPRESA"));
        aux.ParamByName(u"EMPRESA")->setValue(vesko::data::Value(codigo));
        aux.Open();
        if (!aux.IsEmpty()) {
            empresa = aux.FieldByName(u"EMPRESA")->AsString().trimmed();
            nome = aux.FieldByName(u"NOME")->AsString();
        }
        aux.Close();
    }
    if (empresa.isEmpty()) {
        edEntidade->clear();
        lblEntidade->clear();
        btnEntidade1Click();
        return;
    }
    // The code shown is the one read from the row, not the text as typed. The signal goes out on
    // each successful check, even when the code is the same as before, so its receivers must bear
    // repeats.
    edEntidade->setText(empresa);
    lblEntidade->setText(nome);
    emit entidadeEscolhida();
}

void CaixaEntidade::btnEntidade1Click() {
    m_procurando = true;
    const vesko::forms::FormResult r = vesko::forms::openResultForm(QStringLiteral("TFrmPsqEntidade"));
    m_procurando = false;
    // The lookup has no cancel: its current row is the choice however it was closed.
    if (r.values.isEmpty())
        return;
    lblEntidade->setText(r.values.value(QStringLiteral("NOME")).toString() + QStringLiteral("    "));
    edEntidade->setText(r.values.value(QStringLiteral("EMPRESA")).toString().trimmed());
    emit entidadeEscolhida();
}

bool CaixaEntidade::eventFilter(QObject *watched, QEvent *event) {
    if (watched == edEntidade) {
        // The focus event is not consumed, so the edit still does its own handling of it. The keys
        // below are consumed, and as they move the focus away they also bring about this check:
        // Enter on a code both looks it up and moves on.
        if (event->type() == QEvent::FocusOut)
            SaiEntidade();
        else if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(event)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (tecla == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RegistraPesquisaEntidade() {
    vesko::forms::registerResultForm(QStringLiteral("TFrmPsqEntidade"), [](const QVariantMap &) {
        TFrmPsqEntidade form(QApplication::activeWindow());
        vesko::forms::FormResult r;
        // The values are filled in whatever modalResult says, which is what btnEntidade1Click
        // counts on when it looks only at them.
        r.modalResult = form.exec();
        r.values.insert(QStringLiteral("EMPRESA"), form.EMPRESA());
        r.values.insert(QStringLiteral("NOME"), form.NOME());
        return r;
    });
}
