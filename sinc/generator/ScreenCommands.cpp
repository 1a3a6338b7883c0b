/*
 * Translates a command word into a call on a control's interface. Every adapter ignores a null
 * control and lets QVariant convert the value, so an omitted value acts as empty text, false or 0.
 * They differ in their last branch: some ignore an unlisted word, others treat it as a default
 * action. Calls share no state but the constructor's flag, which TelaControle alone reads.
 */
#include "sinc/generator/ScreenCommands.h"

using namespace vesko::sinc;

QVariant ScreenCommands::TelaControle(const QString &comando, ScreenControl *c, const QVariant &valor) {
    if (!c)
        return {};
    // With m_habilitarSetsVisible set, "HABILITAR" fails its own test and reaches the last else,
    // so false hides the control instead of disabling it. Any unlisted word lands there too:
    // "Texto" without a value hides the control.
    if (comando == u"TEXTO")
        c->setText(valor.toString());
    else if (comando == u"ATIVAR")
        c->setEnabled(valor.toBool());
    else if (comando == u"HABILITAR" && !m_habilitarSetsVisible)
        c->setEnabled(valor.toBool());
    else if (comando == u"CLICK")
        c->click();
    else
        c->setVisible(valor.toBool());
    return {};
}

QVariant ScreenCommands::TelaCheckBox(const QString &comando, ScreenCheckBox *c, const QVariant &valor) {
    if (!c)
        return {};
    if (comando == u"PEGA_CHECK")
        return c->isChecked();
    if (comando == u"ACAO")
        c->setChecked(valor.toBool());
    return {};
}

QVariant ScreenCommands::TelaComboBox(const QString &comando, ScreenComboBox *c, const QVariant &valor) {
    if (!c)
        return {};
    // Commands without an answer therefore return a valid, empty text, unlike the invalid QVariant
    // for a null control.
    QVariant result = QString();
    if (comando == u"INSERIR_ITEM") {
        c->addItem(valor.toString());
    } else if (comando == u"INICIAR") {
        c->clearItems();
        c->addItem(QStringLiteral("TODOS"));
        c->setCurrentIndex(0);
    } else if (comando == u"PEGA_TEXTO") {
        result = c->text();
    } else if (comando == u"PEGA_INDEX") {
        result = c->currentIndex();
    } else if (comando == u"HABILITAR") {
        c->setEnabled(valor.toBool());
    } else if (comando == u"MUDA_ITEMINDEX") {
        // Text that is not a number converts to 0 and selects the first item.
        c->setCurrentIndex(valor.toInt());
    } else if (comando == u"FOCO") {
        c->setFocus();
    }
    return result;
}

QVariant ScreenCommands::TelaGrid(const QString &comando, ScreenGrid *c, const QVariant &valor) {
    if (!c)
        return {};
    if (comando == u"PEGAR_NOME")
        return c->name();
    if (comando == u"SALVAR")
        c->saveLayout(valor.toString());
    else if (comando == u"LOGFROMFILE")
        c->loadLayout(valor.toString());
    return {};
}

QVariant ScreenCommands::TelaEdit(const QString &comando, ScreenControl *c, const QVariant &valor) {
    if (!c)
        return {};
    // Only reading trims; the text is written exactly as given.
    if (comando == u"PEGAR_TEXTO")
        return c->text().trimmed();
    if (comando == u"FOCO")
        c->setFocus();
    else
        c->setText(valor.toString());
    return {};
}

QVariant ScreenCommands::TelaPagina(const QString &comando, ScreenPageControl *c, const QVariant &valor) {
    if (c && comando == u"MUDAR_PG")
        c->setCurrentPage(valor.toInt());
    return {};
}

QVariant ScreenCommands::TelaTexto(const QString &comando, ScreenControl *c, const QVariant &valor) {
    if (c && comando == u"TEXTO")
        c->setText(valor.toString());
    return {};
}

QVariant ScreenCommands::TelaLabel(const QString &comando, ScreenControl *c, const QVariant &valor) {
    if (!c)
        return {};
    if (comando == u"TEXTO")
        c->setText(valor.toString());
    else if (comando == u"MOSTRAR")
        c->setVisible(valor.toBool());
    return {};
}

QVariant ScreenCommands::TelaLista(const QString &comando, ScreenStatusList *c, const QVariant &) {
    if (!c)
        return {};
    // The index that addRow() answers is dropped here, so a caller that wants to fill the new row
    // has to get it from the control.
    if (comando == u"LIMPAR")
        c->clearRows();
    else if (comando == u"FOCO")
        c->setFocus();
    else if (comando == u"ADD")
        c->addRow();
    return {};
}

QVariant ScreenCommands::TelaSplitter(const QString &comando, ScreenSplitter *c, const QVariant &valor) {
    if (!c)
        return {};
    // The last else collapses the splitter on any unlisted word, so a misspelt query closes the
    // lower pane.
    if (comando == u"MOSTRAR")
        c->setUpperShare(valor.toInt());
    else if (comando == u"PEGAR_PORCENTAGEM")
        return c->upperShare();
    else
        c->collapse();
    return {};
}
