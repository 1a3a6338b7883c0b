// Seeded walks through the SINC-Contrata data-entry window, opened as the main window opens it, with
// real message boxes: whatever a user clicks, types or pastes, the procedures stored afterwards are
// exactly the ones the user saved, and a refused value is said and kept in its box.
#include "app/RegistraPrograma.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/TDM.h"
#include "platform/data/TFDQuery.h"
#include "platform/ui/DataSetGrid.h"
#include "shell/InstalacaoShell.h"
#include "sinc_contrata/entry/TfrmSincInformacao.h"
#include "support/PasseioTelas.h"
#include "support/VarreDigitacao.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// What the user meant of a procedure, by its "ID Contratação" (unique in these walks).
struct Procedimento {
    QString objeto;
    QString valor; // VRINICIAL as the database prints it, "" when null
    QString processo;
    // The final comparison of the two maps rests on this, so a field added here is checked in
    // every walk and must be filled both by guardados and by the walk.
    bool operator==(const Procedimento &) const = default;
};
using Procedimentos = QMap<QString, Procedimento>;

// One line for a failure message, such as A1{Papel|100.00|10}. OBJETO is cut to 12 characters, so
// two long texts that differ further on look alike here although the comparison tells them apart.
QString fala(const Procedimentos &p) {
    QStringList l;
    for (auto i = p.cbegin(); i != p.cend(); ++i)
        l << QStringLiteral("%1{%2|%3|%4}").arg(i.key(), i->objeto.left(12), i->valor, i->processo);
    return l.join(u' ');
}

// Reads the table afresh through the program's own connection, keyed by ID. Two rows with one ID
// would collapse into the last one read, which is why the walks need unique IDs.
Procedimentos guardados() {
    Procedimentos p;
    data::TFDQuery q(QStringLiteral("q"), &DM->Conexao);
    q.setSQL(QStringLiteral("select ID, OBJETO, VRINICIAL, NUMPROC from VESKO_PROCEDIMENTOS"));
    q.Open();
    // A null VRINICIAL becomes an empty text and a stored zero becomes "0.00", so the two stay
    // distinct. Other amounts get two decimals and a point, the form valorDe produces.
    for (; !q.Eof(); q.Next())
        p.insert(q.Fields(0)->AsString(), {q.Fields(1)->AsString(),
                                           q.Fields(2)->IsNull() ? QString()
                                                                 : QString::number(q.Fields(2)->AsCurrency().toDouble(), 'f', 2),
                                           q.Fields(3)->AsString()});
    q.Close();
    // The query is closed first, then a transaction still open on the shared connection is ended,
    // so that the window opened next does not start inside this read.
    if (DM->Conexao.InTransaction())
        DM->Conexao.Commit();
    return p;
}

// VRINICIAL is DECIMAL(18,2): what a typed text stores, as the database prints it; nullopt when the
// text must be refused.
std::optional<QString> valorDe(const QString &texto) {
    // Group 1 is the whole part, plain or with points between groups of three digits; group 4 is
    // the decimals. "1.500,00" and "1500" match, while "1.5" does not, because a point must be
    // followed by three digits.
    static const QRegularExpression numero(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})*|\\d+)(,(\\d+))?$"));
    // Blank text is accepted and stands for null. It differs from nullopt, which means the box
    // must refuse the text.
    if (texto.trimmed().isEmpty())
        return QString();
    const QRegularExpressionMatch m = numero.match(texto.trimmed());
    // More than two decimals are refused and not rounded: "1,234" gives nullopt.
    if (!m.hasMatch() || m.captured(4).size() > 2)
        return std::nullopt;
    QString inteiro = m.captured(1).remove(u'.');
    // Going through a number drops leading zeros, so "007" is expected as 7.
    inteiro = QString::number(inteiro.toLongLong());
    // Padding and then cutting gives exactly two digits: "2,5" has "5", which becomes "500" and
    // then "50", so the result is "2.50".
    const QString dec = (m.captured(4) + QStringLiteral("00")).left(2);
    return (texto.trimmed().startsWith(u'-') ? QStringLiteral("-") : QString()) + inteiro + u'.' + dec;
}

// Drives the window with random user actions and keeps a model of what should be stored. salvos
// changes only on a confirmed save or delete, pendente holds the edit in progress, and modo
// mirrors the state the window should be in. The caller compares salvos with the table once the
// window has closed.
class Caminhada {
public:
    Caminhada(TfrmSincInformacao &f, test::Passeio &p, test::RespondeMensagens &r, Procedimentos inicio)
        : f(f), p(p), r(r), salvos(std::move(inicio)) {}

    void anda(int passos) {
        // The walk ends early at the first failure, so the message describes its cause and not
        // what followed from it, or when a step has closed the window.
        for (int i = 0; i < passos && falha.isEmpty() && f.isVisible(); ++i)
            umPasso();
    }

    TfrmSincInformacao &f;
    test::Passeio &p;
    test::RespondeMensagens &r;
    Procedimentos salvos;
    // Empty while the window behaves as expected.
    QString falha;

private:
    // Consulta means nothing is pending; in the other two modes pendente has a value. digitaValor
    // and the Confirmar step dereference it on the strength of that rule.
    enum class Modo { Consulta, Novo, Altera };

    QString idDaLinha(int linha) const {
        ui::DataSetGrid &g = *f.DBGrid1;
        // The column is looked up by name, so the walk does not depend on the order in which the
        // grid shows its columns.
        const int col = g.dataSetModel()->columnOf(QStringLiteral("ID"));
        return g.dataSetModel()->index(linha, col).data(Qt::DisplayRole).toString();
    }
    QString idDestacado() const {
        const QModelIndex i = f.DBGrid1->currentIndex();
        return i.isValid() ? idDaLinha(i.row()) : QString();
    }
    QLineEdit *caixa(const char *coluna) const {
        return qobject_cast<QLineEdit *>(f.caixa(QLatin1String(coluna)));
    }
    // Types into a bound box and leaves it with Tab; answers whether the box took the text.
    bool escreve(const char *coluna, const QString &texto, bool colando = false) {
        QLineEdit *e = caixa(coluna);
        // A missing or disabled box answers false without any message, so digitaValor reports a
        // valid value as refused.
        if (!e || !e->isEnabled())
            return false;
        // A refusal is recognised by a new message box: the number of texts seen is taken before
        // typing and compared after the box is left.
        const qsizetype antes = r.textos.size();
        colando ? test::cola(*e, texto) : test::digita(*e, texto);
        // Taken after typing and before Tab, so it is what the box itself made of the input. A
        // refusal must leave exactly this text for the user to correct.
        const QString segura = e->text();
        test::tecla(*e, Qt::Key_Tab);

        const bool recusou = r.textos.size() > antes;
        if (recusou && e->text() != segura)
            falha = QStringLiteral("%1 refused \"%2\" and lost it from its box").arg(QLatin1String(coluna), texto);
        return !recusou;
    }
    void escolhe(const char *coluna, int indice) {
        auto *cb = qobject_cast<QComboBox *>(f.caixa(QLatin1String(coluna)));
        if (!cb)
            return;
        cb->setFocus();
        cb->setCurrentIndex(indice);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand for handlers that wait for it.
        emit cb->activated(indice);
    }

    // Fills a new procedure so that it can be confirmed as it stands. The answers of escreve are
    // not used here; a box that failed to take its value shows up later, at Confirmar or in the
    // stored data.
    void preencheNovo(const QString &id) {
        escreve("EMPRESA", QStringLiteral("1"));
        escolhe("CODPROC", 9); // PE
        escreve("NUMEDITAL", QStringLiteral("12"));
        escreve("ANOEDITAL", QStringLiteral("2025"));
        escreve("DTPUBL", QStringLiteral("03022025"));
        escreve("ID", id);
        escreve("NUMPROC", QStringLiteral("88"));
        escreve("ANOPROC", QStringLiteral("2025"));
        escolhe("CRITERIO", 0);
        escreve("DTSESSAO", QStringLiteral("10022025"));
        escreve("VRINICIAL", QStringLiteral("1.500,00"));
        escreve("PREGAO", QStringLiteral("COMPRASNET"));
        escolhe("RESULT", 0);
        escreve("DTRES", QStringLiteral("20022025"));
        escreve("VRFINAL", QStringLiteral("1.250,50"));
        // Has to agree with the values typed above: "1.500,00" is expected back as 1500.00. OBJETO
        // is left blank, so it is expected empty.
        pendente = Procedimento{QString(), QStringLiteral("1500.00"), QStringLiteral("88")};
    }

    // A value from the table of inputs, typed or pasted into a procedure box; a refused one is then
    // corrected, as the user who read the message does.
    void digitaValor() {
        if (modo == Modo::Consulta)
            return;
        const QStringList entradas = test::entradasBrasileiras();
        // These draws decide the walk a seed produces. Adding, removing or reordering one gives
        // the existing seeds different walks.
        const int qual = p.ate(3);
        const bool colando = p.moeda();
        if (qual == 0) {
            const QString t = p.umDe(entradas);
            p.anota(QStringLiteral("%1 VRINICIAL \"%2\"").arg(colando ? u"cola" : u"digita", t));
            const std::optional<QString> quer = valorDe(t);
            const bool aceitou = escreve("VRINICIAL", t, colando);
            // Both directions are failures: a bad text taken and a good text refused. Blank text
            // belongs to the accepted ones, and it is Confirmar that later rejects the missing
            // value.
            if (aceitou != bool(quer))
                falha = QStringLiteral("VRINICIAL \"%1\" %2").arg(t, aceitou ? u"accepted" : u"refused");
            if (aceitou && quer)
                pendente->valor = *quer;
            if (!aceitou) {
                p.anota(QStringLiteral("corrige VRINICIAL"));
                // The refused text is still in the box, so it is replaced with a good one and the
                // model follows. Otherwise later steps would act on a box that cannot be left.
                escreve("VRINICIAL", QStringLiteral("2,50"));
                pendente->valor = QStringLiteral("2.50");
            }
        } else if (qual == 1) {
            // The lengths surround the limit of 400: empty, short with an accented letter, exactly
            // full, and one too many.
            const int n = p.umDe(QList<int>{0, 5, 400, 401});
            const QString t = n == 5 ? QStringLiteral("Obra\u00e7") : QString(n, u'x');
            p.anota(QStringLiteral("%1 OBJETO de %2 caracteres").arg(colando ? u"cola" : u"digita").arg(t.size()));
            const bool aceitou = escreve("OBJETO", t, colando);
            if (aceitou != (n <= 400))
                falha = QStringLiteral("OBJETO of %1 characters %2").arg(n).arg(aceitou ? u"accepted" : u"refused");
            if (aceitou)
                pendente->objeto = t;
            else {
                p.anota(QStringLiteral("corrige OBJETO"));
                escreve("OBJETO", QStringLiteral("corrigido"));
                pendente->objeto = QStringLiteral("corrigido");
            }
        } else {
            const QString t = p.umDe(QStringList{QStringLiteral("77"), QStringLiteral("123/2025"),
                                                 QString(21, u'9')});
            p.anota(QStringLiteral("digita NUMPROC \"%1\"").arg(t));
            const bool aceitou = escreve("NUMPROC", t, colando);
            // The limit is 20 characters, so of the three texts only the 21 nines must be refused.
            if (aceitou != (t.size() <= 20))
                falha = QStringLiteral("NUMPROC \"%1\" %2").arg(t, aceitou ? u"accepted" : u"refused");
            if (aceitou)
                pendente->processo = t;
            else {
                escreve("NUMPROC", QStringLiteral("5"));
                pendente->processo = QStringLiteral("5");
            }
        }
    }

    void umPasso() {
        const int linhas = f.DBGrid1->dataSetModel() ? f.DBGrid1->dataSetModel()->rowCount() : 0;
        switch (p.ate(10)) {
        case 0: { // a row of the procedures
            // With no rows the bound is still 1, so a row number can be drawn and the click lands
            // on an empty grid.
            const int l = p.ate(std::max(linhas, 1));
            p.anota(QStringLiteral("clica linha %1").arg(l));
            test::clicaLinha(*f.DBGrid1, l);
            break;
        }
        case 1: { // typing straight into a grid: the grids only show
            ui::DataSetGrid *g = p.umDe(QList<ui::DataSetGrid *>{f.DBGrid1, f.DBGridOrgaos, f.DBGridLicitantes,
                                                                 f.DBGridSancoes});
            if (!g->isEnabled() || !g->isVisible() || !g->dataSetModel() || g->dataSetModel()->rowCount() == 0)
                break;
            const int col = p.ate(g->dataSetModel()->columnCount());
            p.anota(QStringLiteral("digita na grade %1 coluna %2").arg(g->objectName()).arg(col));
            // If the cell opens an editor the digit goes into it, otherwise the keys go to the
            // grid itself. The model is not touched in either case, so a digit that reached the
            // table would show in the final comparison.
            if (QWidget *e = test::abreCelula(*g, 0, col)) {
                test::digita(*e, QStringLiteral("9"));
                test::tecla(*e, Qt::Key_Return);
            } else {
                test::tecla(*g->viewport(), Qt::Key_9);
                test::tecla(*g->viewport(), Qt::Key_Return);
            }
            break;
        }
        case 2:
            if (modo != Modo::Consulta)
                break; // the tests below keep one pending procedure at a time
            p.anota(QStringLiteral("Inserir"));
            test::clica(*f.btnInserir);
            modo = Modo::Novo;
            // The counter makes IDs W1, W2 and so on, which do not clash with the seeded A1 and
            // A2.
            novoId = QStringLiteral("W%1").arg(++contador);
            preencheNovo(novoId);
            break;
        case 3: {
            if (modo != Modo::Consulta || linhas == 0)
                break;
            const QString id = idDestacado();
            p.anota(QStringLiteral("Alterar %1").arg(id));
            test::clica(*f.btnAlterar);
            modo = Modo::Altera;
            // The ID is remembered at this moment, because a later step may click another row
            // while the change is still pending.
            alterado = id;
            // The edit starts from the saved values, so fields the walk does not touch are
            // expected to stay as they were.
            pendente = salvos.value(id);
            break;
        }
        case 4:
        case 5:
            digitaValor();
            break;
        case 6: {
            p.anota(QStringLiteral("Confirmar"));
            const qsizetype antes = r.textos.size();
            // The button is clicked even with nothing pending; the model then stays unchanged and
            // the table must too.
            test::clica(*f.btnConfirmar);
            if (modo == Modo::Consulta)
                break;
            const bool recusado = r.textos.size() > antes;
            const bool semValor = pendente && pendente->valor.isEmpty();
            // Of the values the walk varies, only an empty VRINICIAL may hold back the save;
            // OBJETO may be empty. After a rightful refusal the mode and the pending values stay,
            // so a later step can fill the amount in and confirm again.
            if (recusado != semValor) {
                falha = QStringLiteral("Confirmar %1: %2").arg(recusado ? u"refused" : u"accepted",
                                                               r.textos.mid(antes).join(u'/'));
                break;
            }
            if (!recusado) {
                salvos.insert(modo == Modo::Novo ? novoId : alterado, *pendente);
                termina();
            }
            break;
        }
        case 7:
            p.anota(QStringLiteral("Cancelar"));
            test::clica(*f.btnCancelar);
            termina();
            break;
        case 8: {
            const bool sim = p.ate(3) != 0;
            // What a Yes would delete: nothing stored for a new row, the row being changed in
            // Altera, otherwise the highlighted one. It is read before the click, since a deletion
            // moves the highlight.
            const QString alvo = modo == Modo::Novo ? QString() : modo == Modo::Altera ? alterado : idDestacado();
            p.anota(QStringLiteral("Excluir %1 e %2").arg(alvo, sim ? u"Sim" : u"Não"));
            r.responde(sim ? QStringLiteral("Sim") : QStringLiteral("Não"));
            test::clica(*f.btnExcluir);
            // The prepared answer is withdrawn straight after the click, so it does not carry over
            // to message boxes of later steps.
            r.responde({});
            if (!sim)
                break;
            // A new row never saved is only dropped; otherwise the highlighted saved row goes.
            if (!alvo.isEmpty())
                salvos.remove(alvo);
            termina();
            break;
        }
        default:
            // Leaving is kept rare, about one step in forty, so that most windows last long enough
            // for several edits.
            if (p.ate(4) != 0)
                break;
            p.anota(p.moeda() ? QStringLiteral("Sair") : QStringLiteral("Esc"));
            // Nothing pending is saved on leaving the window.
            if (p.moeda())
                test::clica(*f.btnSair);
            else
                test::tecla(f, Qt::Key_Escape);
            termina();
            break;
        }
    }
    void termina() {
        // Mode and pending values are reset together to keep them in agreement. novoId and
        // alterado may stay as they are, because they are read only in their own modes.
        modo = Modo::Consulta;
        pendente.reset();
    }

    Modo modo = Modo::Consulta;
    std::optional<Procedimento> pendente;
    QString novoId, alterado;
    inline static int contador = 0; // IDs never repeat across windows and seeds
};

class PasseioContrata : public ::testing::Test {
protected:
    void SetUp() override {
        InstalacaoShell::Opcoes o;
        o.anoIni = 2025;
        o.exercicio = QStringLiteral("2025");
        // Two saved procedures to start from, A1 with 100.00 and A2 with 200.00. A2 also has a
        // bidder, so deleting it involves a dependent row.
        o.seed = QStringLiteral(
            "INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', '12.345.678/0001-95');"
            "INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMPROC, ANOPROC, NUMEDITAL, ANOEDITAL, "
            "CODPROC, OBJETO, VRINICIAL, DTPUBL, DTSESSAO, CRITERIO, \"RESULT\", DTRES, PREGAO) VALUES (1, 1, 'A1', "
            "'10', 2025, 1, 2025, 'PE', 'Papel', 100.00, '2025-01-02', '2025-01-03', 1, 2, '2025-01-05', 'X');"
            "INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMPROC, ANOPROC, NUMEDITAL, ANOEDITAL, "
            "CODPROC, OBJETO, VRINICIAL, DTPUBL, DTSESSAO, CRITERIO, \"RESULT\", DTRES, PREGAO) VALUES (2, 1, 'A2', "
            "'11', 2025, 2, 2025, 'PE', 'Tinta', 200.00, '2025-01-02', '2025-01-03', 1, 2, '2025-01-05', 'X');"
            "INSERT INTO VESKO_LICITANTES (LICITANTE, PROCEDIMENTO, CODIF, VENCEDOR, CLASSIFICA) VALUES (1, 2, 10, 'S', 1);");
        inst = std::make_unique<InstalacaoShell>(o);
        // guardados works through DM, so the walk has no point if the data module did not start.
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        RegistraPrograma();
    }
    void TearDown() override { inst.reset(); }

    std::unique_ptr<InstalacaoShell> inst;
};

// Both windows the main window opens: the one of 2024 and the one before it, on the same tables.
void passeiaContrata(const QString &classe) {
    const int n = test::sementes(6);
    for (int s = 1; s <= n; ++s) {
        test::RespondeMensagens respostas;
        test::Passeio passeio(classe, quint32(s));
        Procedimentos esperado;
        QString falha;
        // Several windows in a row, as a user comes back to the screen.
        for (int janela = 0; janela < 3 && falha.isEmpty(); ++janela) {
            // The installation is made once per test, so each window starts from what earlier
            // windows and seeds left behind. Replaying a failing seed may therefore need the seeds
            // before it.
            const Procedimentos antes = guardados();
            passeio.anota(QStringLiteral("abre a janela"));
            test::naJanela(
                "TfrmSincInformacao",
                [&](QWidget &w) {
                    auto &f = static_cast<TfrmSincInformacao &>(w);
                    Caminhada c(f, passeio, respostas, antes);
                    c.anda(25);
                    // The walk object lives only inside this callback, so its model and its
                    // failure are copied out for the check after the window.
                    esperado = c.salvos;
                    falha = c.falha;
                },
                [&] { forms::openForm(classe); });
            // Compared only once the window is gone, so an edit that was saved on closing, without
            // a confirmation, is caught as well.
            if (falha.isEmpty() && guardados() != esperado)
                falha = QStringLiteral("stored %1, meant %2").arg(fala(guardados()), fala(esperado));
        }
        // The failure prints the notes of the walk, which name the steps taken up to that point.
        ASSERT_TRUE(falha.isEmpty()) << falha.toStdString() << "\n" << passeio.relato().toStdString();
    }
}

TEST_F(PasseioContrata, WhatIsStoredIsWhatTheUserSaved) {
    passeiaContrata(QStringLiteral("TfrmSincInformacao2024"));
}

TEST_F(PasseioContrata, BeforeTwentyTwentyFourWhatIsStoredIsWhatTheUserSaved) {
    passeiaContrata(QStringLiteral("TfrmSincInformacao"));
}

} // namespace
