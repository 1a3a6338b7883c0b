#include "support/PasseioGrade.h"

#include "core/modules/FormRegistry.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/TField.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "support/VarreDigitacao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <optional>

namespace vesko::test {

namespace {

QList<int> colunasVisiveis(ui::DataSetGrid &g) {
    QList<int> cols;
    const QHeaderView *h = g.horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        if (!g.isColumnHidden(h->logicalIndex(v)))
            cols << h->logicalIndex(v);
    return cols;
}

QString celula(ui::DataSetGrid &g, int linha, int coluna) {
    return g.dataSetModel()->index(linha, coluna).data(Qt::EditRole).toString().trimmed();
}

QStringList linhaDaGrade(ui::DataSetGrid &g, int linha) {
    QStringList l;
    for (int c : colunasVisiveis(g))
        l << celula(g, linha, c);
    return l;
}

bool vazia(const QStringList &l) {
    for (const QString &c : l)
        if (!c.isEmpty())
            return false;
    return true;
}

QStringList junta(const QList<QStringList> &linhas) {
    QStringList out;
    for (const QStringList &l : linhas)
        if (!vazia(l))
            out << l.join(u'|');
    return out;
}

QString digitado(QLineEdit &e) {
    if (auto *m = qobject_cast<ui::MaskedEdit *>(&e); m && !m->editMask().isEmpty())
        return m->value();
    return e.text();
}

// The messages that say the rows were saved: the typed tables' and the registrations'.
bool anunciaGravacao(const QString &t) {
    return t == u"Dados Salvos !" || t == u"Informações Salvas com Sucesso!" || t == u"Salvo com sucesso!";
}
bool soGravacoes(const QStringList &textos) {
    for (const QString &t : textos)
        if (!anunciaGravacao(t))
            return false;
    return !textos.isEmpty();
}

// The dataset layer's and the server's English words.
bool emIngles(const QString &t) {
    for (const char *m : {"must have a value", "Field '", "not found", "Key violation", "Cannot perform",
                          "Record not", "not in edit", "violation of", "Operation aborted"})
        if (t.contains(QLatin1String(m), Qt::CaseInsensitive))
            return true;
    return false;
}

QAbstractButton *botao(QWidget &janela, std::initializer_list<const char *> nomes) {
    for (QAbstractButton *b : janela.findChildren<QAbstractButton *>())
        for (const char *n : nomes)
            if (b->objectName().compare(QLatin1String(n), Qt::CaseInsensitive) == 0 && b->isVisibleTo(&janela))
                return b;
    return nullptr;
}

// Texts for a field: the table of inputs, a short word, and one character more than a text field holds.
QStringList textosPara(const data::TField &f) {
    QStringList t = entradasBrasileiras();
    t << QStringLiteral("Vila Nova");
    if (f.typedLimit() > 0)
        t << QString(f.typedLimit(), u'B') << QString(f.typedLimit() + 1, u'C');
    return t;
}

class Caminhada {
public:
    Caminhada(QWidget &janela, Passeio &p, RespondeMensagens &r, QList<QStringList> &salvos, ModosDaJanela modos)
        : janela(janela), p(p), r(r), salvos(salvos), modos(modos), b(botoesDe(janela)) {
        for (ui::DataSetGrid *g : janela.findChildren<ui::DataSetGrid *>())
            if (g->isVisibleTo(&janela) && !g->isReadOnly() && g->dataSetModel())
                grades << g;
        for (ui::DataSetGrid *g : grades) {
            QList<QStringList> linhas;
            for (int i = 0; i < g->dataSetModel()->rowCount(); ++i)
                linhas << linhaDaGrade(*g, i);
            atual << linhas;
            chaves << chavesDa(*g);
        }
        while (salvos.size() < grades.size())
            salvos << junta(atual.at(salvos.size()));
    }

    QString anda(int passos) {
        if (grades.isEmpty())
            return QStringLiteral("no grid to type in");
        for (int i = 0; i < passos && falha.isEmpty() && janela.isVisible() && !grades.isEmpty(); ++i) {
            const qsizetype antes = r.textos.size();
            const bool comRecusa = recusado;
            umPasso();
            // A table that saves each row as it is left (save on post) may save on any step that
            // leaves a row: what it announces saved is what the grids hold.
            bool gravou = false;
            for (const QString &t : r.textos.mid(antes))
                gravou = gravou || anunciaGravacao(t);
            if (gravou && falha.isEmpty() && !comRecusa)
                guarda();
            for (const QString &t : r.textos.mid(antes))
                if (falha.isEmpty() && emIngles(t))
                    falha = QStringLiteral("a message in English: %1").arg(t);
        }
        if (falha.isEmpty() && janela.isVisible() && recusado)
            abandona();
        return falha;
    }

private:
    void umPasso() {
        if (recusado) {
            // A refused text waits in its cell: the buttons must not go on without it.
            switch (p.ate(3)) {
            case 0:
                if (b.ok)
                    aperta(b.ok, QStringLiteral("Ok com o texto recusado"), false);
                break;
            case 1:
                if (b.gerar)
                    gera();
                break;
            default:
                break;
            }
            if (falha.isEmpty() && janela.isVisible())
                abandona();
            return;
        }
        const int q = p.ate(int(grades.size()));
        ui::DataSetGrid &g = *grades[q];
        const int linhas = g.dataSetModel()->rowCount();
        switch (p.ate(10)) {
        case 0:
            if (linhas > 0) {
                const int l = p.ate(linhas);
                p.anota(QStringLiteral("%1: clica linha %2").arg(g.objectName()).arg(l));
                test::clicaLinha(g, l);
            }
            break;
        case 1: {
            p.anota(QStringLiteral("%1: nova linha").arg(g.objectName()));
            if (linhas > 0)
                test::clicaLinha(g, linhas - 1);
            g.setFocus();
            test::tecla(*g.viewport(), Qt::Key_Down);
            if (g.dataSetModel()->rowCount() > atual[q].size()) {
                atual[q] << QStringList(colunasVisiveis(g).size(), QString());
                chaves[q] << std::nullopt;
            }
            break;
        }
        case 2:
        case 3:
        case 4:
        case 5:
            digita(q);
            break;
        case 6: {
            const int l = g.dataSetModel()->currentRow();
            if (l < 0 || l >= atual[q].size() || linhas == 0)
                break;
            const bool ok = p.moeda();
            p.anota(QStringLiteral("%1: Ctrl+Del linha %2 e %3").arg(g.objectName()).arg(l).arg(ok ? u"OK" : u"Cancelar"));
            r.responde(ok ? QStringLiteral("OK") : QStringLiteral("Cancelar"));
            g.setFocus();
            const int antes = g.dataSetModel()->rowCount();
            const qsizetype ditos = r.textos.size();
            // A row just started and not yet confirmed is no stored row: even a table whose rows
            // stay lets it go.
            const bool novaPendente = g.dataSet() && g.dataSet()->State() == data::DataSetState::Insert;
            test::tecla(*g.viewport(), Qt::Key_Delete, Qt::ControlModifier);
            r.responde({});
            // A box with one button said the row cannot go; more buttons asked.
            bool perguntou = false, avisou = false;
            for (qsizetype i = ditos; i < r.botoes.size(); ++i)
                (r.botoes[i] > 1 ? perguntou : avisou) = true;
            const int depois = g.dataSetModel()->rowCount();
            // A grid that takes no deletions (fixed rows, the registrations) keeps its rows without asking.
            if (!perguntou && depois != antes)
                falha = QStringLiteral("Ctrl+Del removed a row without asking");
            else if (avisou && depois != antes)
                falha = QStringLiteral("Ctrl+Del said the row stays and removed it");
            else if (!perguntou || avisou)
                break; // nothing asked, or the table said its rows stay
            else if (modos.linhasFixas && novaPendente && ok && depois == antes - 1)
                tira(q, l);
            else if (modos.linhasFixas && depois != antes)
                falha = QStringLiteral("Ctrl+Del removed a row of a table whose rows stay");
            else if (modos.linhasFixas)
                break;
            else if (perguntou && ok && depois == antes - 1)
                tira(q, l);
            else if (perguntou && depois != (ok ? antes - 1 : antes))
                falha = QStringLiteral("Ctrl+Del and %1 left %2 rows of %3").arg(ok ? u"OK" : u"Cancelar").arg(depois).arg(antes);
            break;
        }
        case 7:
            if (b.ok)
                aperta(b.ok, QStringLiteral("Ok"), true);
            break;
        case 8:
            if (b.gerar)
                gera();
            break;
        default:
            if (p.ate(3) == 0) {
                const bool pelaTecla = p.moeda();
                p.anota(pelaTecla ? QStringLiteral("Esc na janela") : QStringLiteral("Cancelar"));
                r.responde(QStringLiteral("Não"));
                if (pelaTecla || !b.cancelar)
                    test::tecla(janela, Qt::Key_Escape);
                else
                    test::clica(*b.cancelar);
                r.responde({});
                // A window that saves what is pending as it closes.
                if (modos.salvaAoFechar && !janela.isVisible())
                    guarda();
            }
            break;
        }
        // The model follows the dataset's own dropping of an untouched new row.
        for (int i = 0; i < grades.size(); ++i)
            while (atual[i].size() > grades[i]->dataSetModel()->rowCount() && !atual[i].isEmpty() &&
                   vazia(atual[i].last()))
                tira(i, int(atual[i].size()) - 1);
        for (int i = 0; i < grades.size(); ++i)
            reordena(i, -1);
    }

    // The values of the order field, row by row as the grid shows them.
    QList<std::optional<double>> chavesDa(ui::DataSetGrid &g) const {
        QList<std::optional<double>> k;
        data::TDataSet *ds = g.dataSet();
        data::TField *f = modos.ordem.isEmpty() || !ds ? nullptr : ds->FindField(modos.ordem);
        for (int i = 0; i < g.dataSetModel()->rowCount(); ++i) {
            if (!f || i >= int(ds->viewRows().size())) {
                k << std::nullopt;
                continue;
            }
            const data::Value v = ds->valueIn(*f, *ds->viewRows()[size_t(i)]);
            k << (v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()));
        }
        return k;
    }

    void tira(int q, int l) {
        atual[q].removeAt(l);
        if (l < chaves[q].size())
            chaves[q].removeAt(l);
    }

    // The confirmed rows stand by the order field, empty values first, rows of equal value in the
    // order they were added (a new row last among them); a new row still pending stays where it was
    // started. Answers where row `l` went.
    int reordena(int q, int l) {
        data::TDataSet *ds = grades[q]->dataSet();
        if (modos.ordem.isEmpty() || !ds)
            return l;
        // The row pending, when the model holds it (a row the grid started by itself is not modelled).
        int pendente = ds->State() == data::DataSetState::Insert ? grades[q]->dataSetModel()->currentRow() : -1;
        if (pendente >= atual[q].size())
            pendente = -1;
        QList<int> ordem;
        for (int i = 0; i < atual[q].size(); ++i)
            if (i != pendente)
                ordem << i;
        std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
            const std::optional<double> ka = chaves[q].value(a), kb = chaves[q].value(b);
            return !ka ? bool(kb) : kb && *ka < *kb;
        });
        if (pendente >= 0)
            ordem.insert(pendente, pendente);
        QList<QStringList> linhas;
        QList<std::optional<double>> k;
        for (int i : ordem) {
            linhas << atual[q][i];
            k << chaves[q].value(i);
        }
        atual[q] = linhas;
        chaves[q] = k;
        return l < 0 ? l : int(ordem.indexOf(l));
    }

    void digita(int q) {
        ui::DataSetGrid &g = *grades[q];
        int l = g.dataSetModel()->currentRow();
        const QList<int> cols = colunasVisiveis(g);
        if (l < 0 || l >= atual[q].size() || cols.isEmpty())
            return;
        const int ci = p.ate(int(cols.size()));
        const int c = cols[ci];
        data::TField *f = g.dataSetModel()->fieldAt(c);
        if (!f || !(g.dataSetModel()->flags(g.dataSetModel()->index(l, c)) & Qt::ItemIsEditable))
            return;
        if (p.ate(4) == 0) {
            colaNaCelula(q, l, ci, c, *f);
            return;
        }
        QWidget *aberto = test::abreCelula(g, l, c);
        auto *e = qobject_cast<QLineEdit *>(aberto);
        if (!e) {
            if (aberto)
                test::tecla(*aberto, Qt::Key_Escape);
            return;
        }
        const QString t = p.umDe(textosPara(*f));
        const bool colando = p.moeda();
        // Half the pastes go in where the cursor was put, into what the cell holds.
        const int posicao = colando && p.moeda() ? p.ate(int(e->displayText().size()) + 1) : -1;
        const int tecla = p.umDe(QList<int>{Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape});
        p.anota(QStringLiteral("%1: %2 %3 linha %4 \"%5\" e %6")
                    .arg(g.objectName(),
                         !colando      ? QStringLiteral("digita")
                         : posicao < 0 ? QStringLiteral("cola")
                                       : QStringLiteral("cola na posição %1 de").arg(posicao),
                         f->FieldName())
                    .arg(l)
                    .arg(t.size() > 20 ? QStringLiteral("%1 caracteres").arg(t.size()) : t)
                    .arg(tecla == Qt::Key_Return ? u"Enter" : tecla == Qt::Key_Tab ? u"Tab" : u"Esc"));
        const qsizetype antesDaColagem = r.textos.size();
        !colando ? test::digita(*e, t) : posicao < 0 ? test::cola(*e, t) : test::colaEm(*e, t, posicao);
        if (colando && r.textos.size() > antesDaColagem) {
            // Refused as pasted, and said: the user leaves the cell as it was.
            test::tecla(*e, Qt::Key_Escape);
            return;
        }
        // A paste nothing refused is in the cell, whole: none of it dropped or cut by a mask.
        const auto letras = [](const QString &x) {
            QString out;
            for (const QChar c : x)
                if (c.isLetterOrNumber())
                    out += c.toUpper();
            return out;
        };
        if (colando && !letras(e->displayText()).contains(letras(t.trimmed()))) {
            falha = QStringLiteral("%1: the paste of \"%2\" shows as \"%3\", without a word")
                        .arg(f->FieldName(), t, e->displayText());
            return;
        }
        const QString texto = digitado(*e);
        const QString antes = atual[q][l][ci];
        const qsizetype mensagens = r.textos.size();
        QPointer<QLineEdit> editor = e;
        test::tecla(*e, tecla);
        QTest::qWait(1);
        if (tecla == Qt::Key_Escape) {
            const bool disse = r.textos.size() > mensagens;
            const bool segue = editor && g.indexWidget(g.dataSetModel()->index(l, c)) == editor;
            if (disse || segue)
                falha = QStringLiteral("Esc on a cell: %1").arg(disse ? r.textos.mid(mensagens).join(u'/') : QStringLiteral("the editor stayed"));
            else if (l < g.dataSetModel()->rowCount() && celula(g, l, c) != antes)
                falha = QStringLiteral("Esc on a cell changed it to \"%1\"").arg(celula(g, l, c));
            return;
        }
        julga(q, l, ci, c, *f, texto, mensagens, editor);
    }

    // Ctrl+V on a cell not being typed in, as a user pastes a value copied from a spreadsheet (with
    // its line end): the cell takes it as if typed and confirmed with Enter, or it is refused and
    // said; never nothing at all.
    void colaNaCelula(int q, int l, int ci, int c, data::TField &f) {
        ui::DataSetGrid &g = *grades[q];
        const QString t = p.umDe(textosPara(f));
        const bool comFimDeLinha = p.moeda();
        p.anota(QStringLiteral("%1: Ctrl+V em %2 linha %3 \"%4\"%5")
                    .arg(g.objectName(), f.FieldName())
                    .arg(l)
                    .arg(t.size() > 20 ? QStringLiteral("%1 caracteres").arg(t.size()) : t)
                    .arg(comFimDeLinha ? QStringLiteral(" com fim de linha") : QString()));
        test::clicaLinha(g, l, c);
        const QModelIndex i = g.dataSetModel()->index(l, c);
        if (g.currentIndex() != i || g.indexWidget(i))
            return;
        // What the cell's own editor makes of the text: its mask may refuse it, or give the value
        // with its separators.
        std::optional<QString> texto = t;
        if (const QString mascara = g.columnMask(f.FieldName()); !mascara.isEmpty()) {
            ui::MaskedEdit m(mascara);
            QObject::connect(&m, &ui::MaskedEdit::pasteRefused, [](const QString &) {});
            m.selectAll();
            texto = m.pasteText(t) ? std::optional<QString>(m.value()) : std::nullopt;
        }
        const QString antes = atual[q][l][ci];
        const qsizetype mensagens = r.textos.size();
        QApplication::clipboard()->setText(comFimDeLinha ? t + QStringLiteral("\r\n") : t);
        g.setFocus();
        test::tecla(*g.viewport(), Qt::Key_V, Qt::ControlModifier);
        QTest::qWait(1);
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(g.indexWidget(i));
        if (t.isEmpty()) {
            // Nothing copied: nothing to paste.
            if (r.textos.size() != mensagens || editor || celula(g, l, c) != antes)
                falha = QStringLiteral("%1: Ctrl+V of nothing %2").arg(f.FieldName(), editor ? u"opened the cell" : u"changed it or said something");
            return;
        }
        if (!texto) {
            if (r.textos.size() == mensagens)
                falha = QStringLiteral("%1: Ctrl+V of \"%2\", which its mask cannot take, did nothing without a word")
                            .arg(f.FieldName(), t);
            else if (editor)
                falha = QStringLiteral("%1: Ctrl+V of \"%2\" refused by its mask left the editor open").arg(f.FieldName(), t);
            else if (celula(g, l, c) != antes)
                falha = QStringLiteral("%1: Ctrl+V of \"%2\" refused by its mask changed the cell to \"%3\"")
                            .arg(f.FieldName(), t, celula(g, l, c));
            return;
        }
        julga(q, l, ci, c, f, *texto, mensagens, editor);
    }

    // What Enter or Tab did with `texto` in the cell: stored as meant, or refused, said, and kept in
    // its editor (`editor`, the one that held it).
    void julga(int q, int l, int ci, int c, data::TField &campo, const QString &texto, qsizetype mensagens,
               QPointer<QLineEdit> editor) {
        ui::DataSetGrid &g = *grades[q];
        data::TField *f = &campo;
        const std::optional<data::Value> quer = significado(*f, texto);
        // A table that saves every confirmed row says so; that is no refusal.
        const bool gravou = soGravacoes(r.textos.mid(mensagens));
        const bool disse = r.textos.size() > mensagens && !gravou;
        const bool segue = editor && g.indexWidget(g.dataSetModel()->index(l, c)) == editor;
        if (!quer) {
            if (!disse)
                falha = QStringLiteral("%1 \"%2\" taken without a word as \"%3\"").arg(f->FieldName(), texto, celula(g, l, c));
            else if (!segue)
                falha = QStringLiteral("%1 \"%2\" refused and its editor went").arg(f->FieldName(), texto);
            else if (digitado(*editor) != texto)
                falha = QStringLiteral("%1 \"%2\" refused and the editor lost it").arg(f->FieldName(), texto);
            else {
                recusado = editor;
                recusaGrade = q;
                recusaLinha = l;
                recusaColuna = ci;
            }
            return;
        }
        if (disse) {
            falha = QStringLiteral("%1 \"%2\" refused: %3").arg(f->FieldName(), texto, r.textos.mid(mensagens).join(u'/'));
            return;
        }
        // Saved with a value its list's filter does not let through: the row leaves the list.
        if (gravou && !modos.soPositivos.isEmpty() && f->FieldName().compare(modos.soPositivos, Qt::CaseInsensitive) == 0 &&
            !(!quer->isNull() && quer->toDouble() > 0)) {
            atual[q][l][ci] = texto;
            return;
        }
        if (l >= g.dataSetModel()->rowCount())
            return;
        // A confirmed new row takes its place by the order field.
        const int l0 = l;
        l = reordena(q, l);
        if (l < 0 || l >= g.dataSetModel()->rowCount()) {
            falha = QStringLiteral("row %1 lost once confirmed").arg(l0);
            return;
        }
        const QString guardado = celula(g, l, c);
        const std::optional<data::Value> ficou = significado(*f, guardado);
        if (!ficou || data::compareValues(*ficou, *quer) != 0) {
            falha = QStringLiteral("%1 \"%2\" stored as \"%3\"").arg(f->FieldName(), texto, guardado);
            return;
        }
        atual[q][l][ci] = guardado;
        if (gravou)
            guarda();
    }

    // What the grids hold is saved; a row the list's filter no longer lets through leaves it.
    void guarda() {
        for (int g = 0; g < grades.size(); ++g) {
            reordena(g, -1); // the save confirmed the row pending
            if (!modos.soPositivos.isEmpty()) {
                const int c = colunasVisiveis(*grades[g]).indexOf(grades[g]->dataSetModel()->columnOf(modos.soPositivos));
                if (c >= 0)
                    atual[g].removeIf([c](const QStringList &l) { return !vazia(l) && !(l.value(c).toDouble() > 0); });
            }
            salvos[g] = junta(atual[g]);
        }
    }

    void abandona() {
        p.anota(QStringLiteral("Esc no texto recusado"));
        if (recusado)
            test::tecla(*recusado, Qt::Key_Escape);
        ui::DataSetGrid &g = *grades[recusaGrade];
        if (recusado && g.indexWidget(g.currentIndex()) == recusado)
            falha = QStringLiteral("Esc left the refused text open");
        const QList<int> cols = colunasVisiveis(g);
        if (falha.isEmpty() && recusaLinha < g.dataSetModel()->rowCount() &&
            celula(g, recusaLinha, cols[recusaColuna]) != atual[recusaGrade][recusaLinha][recusaColuna])
            falha = QStringLiteral("a refused text reached its cell");
        recusado = nullptr;
    }

    void aperta(QAbstractButton *botao, const QString &nome, bool deveSalvar) {
        p.anota(nome);
        const qsizetype antes = r.textos.size();
        test::clica(*botao);
        QTest::qWait(1);
        bool salvou = false;
        for (const QString &t : r.textos.mid(antes))
            salvou = salvou || anunciaGravacao(t);
        // A save with nothing to say (nothing was pending) is a save; any other message refused it.
        salvou = salvou || r.textos.size() == antes;
        if (!deveSalvar) {
            if (salvou)
                falha = QStringLiteral("saved while a cell held a refused text");
            return;
        }
        if (!salvou)
            return; // refused with a message (a required column left empty): nothing saved, rows kept
        guarda();
    }

    void gera() {
        p.anota(QStringLiteral("Gerar"));
        const qsizetype antes = r.textos.size();
        r.responde(QStringLiteral("Não"));
        test::clica(*b.gerar);
        r.responde({});
        QTest::qWait(1);
        if (modos.gerarSalva && !recusado)
            guarda();
        if (!recusado)
            return;
        for (const QString &t : r.textos.mid(antes))
            if (t.contains(QLatin1String("Sucesso")))
                falha = QStringLiteral("a file announced while a cell held a refused text: %1").arg(t);
    }

    QWidget &janela;
    Passeio &p;
    RespondeMensagens &r;
    QList<QStringList> &salvos;
    ModosDaJanela modos;
    BotoesDigitados b;
    QList<ui::DataSetGrid *> grades;
    QList<QList<QStringList>> atual;
    QList<QList<std::optional<double>>> chaves; // the order field's values of `atual`'s rows
    QString falha;
    QPointer<QLineEdit> recusado;
    int recusaGrade = 0, recusaLinha = 0, recusaColuna = 0;
};

} // namespace

QStringList linhasDaGrade(ui::DataSetGrid &grade) {
    QList<QStringList> linhas;
    if (grade.dataSetModel())
        for (int i = 0; i < grade.dataSetModel()->rowCount(); ++i)
            linhas << linhaDaGrade(grade, i);
    return junta(linhas);
}

BotoesDigitados botoesDe(QWidget &janela) {
    BotoesDigitados b;
    b.ok = botao(janela, {"btnOK", "BtnOk"});
    b.gerar = botao(janela, {"BtnImprimir"});
    b.cancelar = botao(janela, {"btncancelar", "btnFechar", "btnVoltar", "BtnSair"});
    return b;
}

QString passeiaGrades(QWidget &janela, Passeio &p, RespondeMensagens &r, QList<QStringList> &salvos, int passos,
                      ModosDaJanela modos) {
    return Caminhada(janela, p, r, salvos, modos).anda(passos);
}

QString passeiaTabela(const QString &classe, const QVariantMap &campos, quint32 semente, int passos,
                      const QString &janela, ModosDaJanela modos) {
    RespondeMensagens respostas;
    Passeio passeio(classe, semente);
    QList<QStringList> salvos;
    QString falha;
    const QByteArray nome = (janela.isEmpty() ? classe : janela).toLatin1();
    const auto gradesDe = [](QWidget &janela) {
        QList<QStringList> g;
        for (ui::DataSetGrid *d : janela.findChildren<ui::DataSetGrid *>())
            if (d->isVisibleTo(&janela) && !d->isReadOnly() && d->dataSetModel())
                g << linhasDaGrade(*d);
        return g;
    };
    for (int vez = 0; vez < 3 && falha.isEmpty(); ++vez) {
        passeio.anota(QStringLiteral("abre"));
        bool abriu = false;
        naJanela(
            nome.constData(),
            [&](QWidget &w) {
                abriu = true;
                if (vez > 0 && gradesDe(w) != salvos)
                    falha = QStringLiteral("reopened with [%1], saved [%2]")
                                .arg(gradesDe(w).value(0).join(u' '), salvos.value(0).join(u' '));
                if (falha.isEmpty() && vez < 2)
                    falha = passeiaGrades(w, passeio, respostas, salvos, passos, modos);
                // Closing afterwards keeps nothing unsaved.
                respostas.responde(QStringLiteral("Não"));
            },
            [&] { forms::openForm(classe, campos); });
        respostas.responde({});
        if (!abriu && falha.isEmpty())
            falha = QStringLiteral("the window did not open");
    }
    return falha.isEmpty() ? QString() : falha + u'\n' + passeio.relato();
}

} // namespace vesko::test
