#pragma once

#include "sinc/generator/ScreenControl.h"

#include <QString>
#include <QVariant>

// The text commands through which a generator data module drives its window, one adapter per kind of
// control. Each takes the command text (compared exactly: upper case, no trimming), the control and,
// where the command needs one, a value (text, Boolean or integer); the query commands answer through
// the result. A command sent to an empty reference, and one the adapter does not list, does nothing
// and answers an invalid QVariant (the combo box answers an empty text first).
class ScreenCommands {
public:
    // habilitarSetsVisible: in the generators before 2023 and in SINC-Contrata "HABILITAR" on a
    // windowed control sets its visibility, as every other unlisted command does.
    explicit ScreenCommands(bool habilitarSetsVisible = false)
        : m_habilitarSetsVisible(habilitarSetsVisible) {}

    // "TEXTO", "ATIVAR", "HABILITAR", "CLICK"; any other command ("MOSTRAR") sets visibility.
    QVariant TelaControle(const QString &comando, vesko::sinc::ScreenControl *c, const QVariant &valor = {});
    // "PEGA_CHECK", "ACAO".
    QVariant TelaCheckBox(const QString &comando, vesko::sinc::ScreenCheckBox *c, const QVariant &valor = {});
    // "INSERIR_ITEM", "INICIAR", "PEGA_TEXTO", "PEGA_INDEX", "HABILITAR", "MUDA_ITEMINDEX", "FOCO".
    QVariant TelaComboBox(const QString &comando, vesko::sinc::ScreenComboBox *c, const QVariant &valor = {});
    // "PEGAR_NOME", "SALVAR", "LOGFROMFILE".
    QVariant TelaGrid(const QString &comando, vesko::sinc::ScreenGrid *c, const QVariant &valor = {});
    // "PEGAR_TEXTO", "FOCO"; any other command ("TEXTO") sets the text.
    QVariant TelaEdit(const QString &comando, vesko::sinc::ScreenControl *c, const QVariant &valor = {});
    // "MUDAR_PG".
    QVariant TelaPagina(const QString &comando, vesko::sinc::ScreenPageControl *c,
                        const QVariant &valor = {});
    // "TEXTO".
    QVariant TelaTexto(const QString &comando, vesko::sinc::ScreenControl *c, const QVariant &valor = {});
    // "TEXTO", "MOSTRAR".
    QVariant TelaLabel(const QString &comando, vesko::sinc::ScreenControl *c, const QVariant &valor = {});
    // "LIMPAR", "FOCO", "ADD".
    QVariant TelaLista(const QString &comando, vesko::sinc::ScreenStatusList *c, const QVariant &valor = {});
    // "MOSTRAR", "PEGAR_PORCENTAGEM"; any other command ("FECHAR") closes the hot spot.
    QVariant TelaSplitter(const QString &comando, vesko::sinc::ScreenSplitter *c, const QVariant &valor = {});

private:
    bool m_habilitarSetsVisible;
};
