#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class QAbstractButton;
class QWidget;

namespace vesko::ui {
class DataSetGrid;
}

namespace vesko::test {

// Answers every real message box that comes up while it lives, from a timer that the box's own modal
// run spins: the button whose caption (without its "&") is the next answer given, else the button
// Enter presses. Any other modal window that is not a window being walked (the program's own
// "Atenção" box, a look-up, an input box) is answered the same way through its own buttons, and,
// without a button of that caption, dismissed as Escape does. Records each text shown, so a walk
// can tell whether a refusal was said.
class RespondeMensagens {
public:
    RespondeMensagens();
    ~RespondeMensagens();
    RespondeMensagens(const RespondeMensagens &) = delete;
    RespondeMensagens &operator=(const RespondeMensagens &) = delete;

    // The caption of the button the next boxes get ("Sim", "Não", "OK", "Cancelar"), until changed;
    // "Esc": the key pressed on the box; empty: the box's default button.
    void responde(const QString &botao) { m_resposta = botao; }
    QStringList textos;
    QList<int> botoes; // how many buttons each of those windows had: one is a notice, more a question
    QStringList titulos; // the title of each message box
    int escapesRecusados = 0; // boxes that stayed up on Escape (then given their default button)

private:
    void olha();
    void outraJanela(QWidget &janela);
    QTimer m_timer;
    QString m_resposta;
};

// One seeded walk: the random choices and the steps done, told as one line when something fails. A
// step in progress when the program dies (a crash in a modal run) is written to the standard error
// by a signal handler, with the seed, so the sequence can be replayed.
class Passeio {
public:
    Passeio(const QString &tela, quint32 semente);
    ~Passeio();
    Passeio(const Passeio &) = delete;
    Passeio &operator=(const Passeio &) = delete;

    int ate(int n) { return n <= 0 ? 0 : int(m_rng.bounded(n)); } // 0 .. n-1
    bool moeda() { return ate(2) == 0; }
    template <typename T> const T &umDe(const QList<T> &lista) { return lista.at(ate(int(lista.size()))); }
    void anota(const QString &passo);
    // "tela, semente N: passo; passo; ..."
    QString relato() const;

private:
    QString m_tela;
    quint32 m_semente;
    QRandomGenerator m_rng;
    QStringList m_passos;
    std::string m_relatoC; // kept current for the signal handler
};

// How many seeds each screen walks: VESKO_PASSEIOS when set (for a longer run on demand), else
// `padrao`.
int sementes(int padrao);

// What the user does, through the real widgets.
void clica(QAbstractButton &botao);
void clicaLinha(ui::DataSetGrid &grade, int linha, int coluna = -1);
void ordena(ui::DataSetGrid &grade, int coluna);
// Selects what the editor holds and types `texto` over it, key by key.
void digita(QWidget &editor, const QString &texto);
// Selects what the editor holds and pastes `texto` with Ctrl+V from the clipboard.
void cola(QWidget &editor, const QString &texto);
// Pastes `texto` with Ctrl+V with the cursor at `posicao` of what the editor holds (its mask's
// blanks and separators too), nothing selected, as a user who clicked into the box before pasting.
void colaEm(QWidget &editor, const QString &texto, int posicao);
void tecla(QWidget &alvo, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Opens the editor of a grid cell as a user does (the cell clicked, then F2) and answers it; null
// when the cell opened none.
QWidget *abreCelula(ui::DataSetGrid &grade, int linha, int coluna);

// Runs `passeio` on the next modal window of the class named while `abre` opens it (the registry's
// opener, as the main window calls it); the window is closed afterwards if the walk left it open.
void naJanela(const char *classe, const std::function<void(QWidget &)> &passeio, const std::function<void()> &abre);

} // namespace vesko::test
