// Seeded walks through the registration windows, opened as the main window opens them, with real
// message boxes answered by a timer: what is stored afterwards is exactly what the user saved, a
// refused value is said and stays in its editor, and nothing the user does brings the program down.
#include "app/RegistraPrograma.h"
#include "core/errors/uAppException.h"
#include "core/modules/InstalacaoDemo.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/TFDQuery.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSetGrid.h"
#include "registrations/authorisers/TFrmOrdenador.h"
#include "registrations/correlations/TFrmBuscaNaturezaPCASP.h"
#include "registrations/correlations/TFrmNaturezaDePara.h"
#include "registrations/spreadsheet/TfrmImportaXLS.h"
#include "platform/data/TClientDataSet.h"
#include "registrations/units/TFSAEEntidade.h"
#include "registrations/withholding/TFrmArrec.h"
#include "registrations/grids/CaixaEntidade.h"
#include "shell/InstalacaoShell.h"
#include "support/PasseioGrade.h"
#include "support/PasseioTelas.h"
#include "support/EncaixeRelatorio.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenu>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <functional>
#include <optional>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// Each row becomes its fields joined by "|", with "<null>" for a null and ISO text for dates, so 1
// March 2025 reads "2025-03-01". The rows are then sorted as text: an "order by" in the query has
// no effect on the result, and "10" comes before "2". Callers split the rows on "|" again, so the
// columns they ask for must not hold that character.
QStringList linhas(const QString &sql) {
    QStringList l;
    data::TFDQuery q(QStringLiteral("q"), &DM->Conexao);
    q.setSQL(sql);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        QStringList c;
        for (int i = 0; i < q.FieldCount(); ++i)
            c << (q.Fields(i)->IsNull()                              ? QStringLiteral("<null>")
                  : (q.Fields(i)->DataType() == data::FieldType::Date || q.Fields(i)->DataType() == data::FieldType::DateTime) ? q.Fields(i)->AsDate().toString(Qt::ISODate)
                                                                      : q.Fields(i)->AsString());
        l << c.join(u'|');
    }
    q.Close();
    // Ends the transaction the read may have left open on the shared connection, so that the next
    // read does not run inside this one and the window opened next does not find it pending.
    if (DM->Conexao.InTransaction())
        DM->Conexao.Commit();
    l.sort();
    return l;
}

// Two units with an entity behind them; three saved authoriser periods of the first, as the suite
// keeps them: March and December without an ID, January under the ID the first period typed here
// takes from the generator.
const char *kUnidades = R"(
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO, LIQUIDANTE_CPF)
VALUES (1, 1, '01', '02', '001', 'GABINETE', '0102001', NULL);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO, LIQUIDANTE_CPF)
VALUES (2, 1, '01', '03', '001', 'SAUDE', '0103001', NULL);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 1, 1, 1, 'N', '0102001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO) VALUES (2, 1, 2, 2, 'N', '0103001');
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME, DTINI, DTFIM)
VALUES (-1, 1, 1, '11144477735', 'MARIA', DATE '2025-01-01', DATE '2025-12-31');
)";

// The unit's saved periods at the start of every walk (:ID_SEGUINTE: the generator's next value).
const char *kPeriodosUnidade = R"(
INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, ID, PODER, ORGAO, UNIDADE, LIQUIDANTE_CPF,
    LIQUIDANTE_NOME, DT_INICIO, DT_FIM)
VALUES (-1, 1, NULL, '01', '02', '001', '111.444.777-35', 'MARIA', DATE '2025-03-01', DATE '2025-03-31');
INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, ID, PODER, ORGAO, UNIDADE, LIQUIDANTE_CPF,
    LIQUIDANTE_NOME, DT_INICIO, DT_FIM)
VALUES (-2, 1, :ID_SEGUINTE, '01', '02', '001', '390.533.447-05', 'JOSE', DATE '2025-01-01', DATE '2025-01-31');
INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, ID, PODER, ORGAO, UNIDADE, LIQUIDANTE_CPF,
    LIQUIDANTE_NOME, DT_INICIO, DT_FIM)
VALUES (-3, 1, NULL, '01', '02', '001', '111.444.777-35', 'MARIA', DATE '2025-12-01', DATE '2025-12-31');
)";

// Each test gets an installation of its own, seeded with kUnidades, so nothing one test stores
// reaches the next. Within a test the database lives on from seed to seed: the unit walk puts its
// rows back itself, while the authoriser walk goes on from what is stored.
class PasseioCadastros : public ::testing::Test {
protected:
    // The data module must be up before the windows are registered and opened. An assertion that
    // fails here makes gtest skip the test body, so no walk runs on an installation that did not
    // start; TearDown still runs.
    void SetUp() override {
        inst = std::make_unique<InstalacaoShell>(
            InstalacaoShell::Opcoes{2025, QStringLiteral("2025"), 15400, 1850, QString::fromUtf8(kUnidades)});
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        RegistraPrograma();
    }
    void TearDown() override { inst.reset(); }

    std::unique_ptr<InstalacaoShell> inst;
};

// --- Relacionamento Unidade Orçamentária: the authoriser periods of the first unit ----------------

struct Periodo {
    QString cpf; // digits
    // Both days belong to the period, so two periods that share a single day overlap. A date not
    // typed yet is an invalid QDate, which pendenteValido and fecha test for.
    QDate inicio, fim;
};

// Gives the same text as periodosGuardados, such as "11144477735|2025-03-01|2025-03-31", with the
// periods sorted so that the order in which they were saved makes no difference. The two functions
// must keep the same format, since the test compares their results as strings.
QString textoPeriodos(const QList<Periodo> &ps) {
    QStringList l;
    for (const Periodo &p : ps)
        l << QStringLiteral("%1|%2|%3").arg(p.cpf, p.inicio.toString(Qt::ISODate), p.fim.toString(Qt::ISODate));
    l.sort();
    return l.join(u' ');
}

// Reads only the periods of the first unit (ORGAO '02'), the one the walk works on. The CPF is cut
// down to its digits because it may be stored with or without its mask.
QString periodosGuardados() {
    QStringList l;
    for (const QString &linha :
         linhas(QStringLiteral("select LIQUIDANTE_CPF, DT_INICIO, DT_FIM from TABUNIDADE_LIQUIDANTE "
                               "where ORGAO = '02'"))) {
        QStringList c = linha.split(u'|');
        c[0] = SomenteNumeros(c[0]);
        l << c.join(u'|');
    }
    // Sorted again because taking the mask off changes the order: "529.982.247-25" comes before
    // "52998224725" whatever their dates, while as bare digits the two are equal and the dates
    // decide.
    l.sort();
    return l.join(u' ');
}

// Plays the user on the window and keeps a model of what should be stored. `salvos` holds the
// periods the database must have, `pendente` the one typed and not yet saved, and `editando` the
// place in `salvos` it would replace. Every step acts on the window and then updates the model or
// sets `falha`; the stored rows themselves are compared by the test after the window has closed.
class CaminhadaUnidade {
public:
    CaminhadaUnidade(TFSAEEntidade &f, test::Passeio &p, test::RespondeMensagens &r) : f(f), p(p), r(r) {
        // The same three periods as kPeriodosUnidade, with the CPFs as digits. A change to one
        // list has to be made in the other, or linhaDe will not find the rows and the final
        // comparison will fail.
        salvos << Periodo{QStringLiteral("11144477735"), QDate(2025, 3, 1), QDate(2025, 3, 31)}
               << Periodo{QStringLiteral("39053344705"), QDate(2025, 1, 1), QDate(2025, 1, 31)}
               << Periodo{QStringLiteral("11144477735"), QDate(2025, 12, 1), QDate(2025, 12, 31)};
    }

    // Stops at the first failure, so that the log ends with the step that caused it, and also when
    // a step has closed the window, after which there is nothing left to click.
    void anda(int passos) {
        for (int i = 0; i < passos && falha.isEmpty() && f.isVisible(); ++i)
            umPasso();
    }

    TFSAEEntidade &f;
    test::Passeio &p;
    test::RespondeMensagens &r;
    QList<Periodo> salvos;
    QString falha;

private:
    ui::DataSetGrid &g() { return *f.DBGrid3; }
    int coluna(const char *campo) { return g().dataSetModel()->columnOf(QString::fromLatin1(campo)); }
    static QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

    // Types into a cell of the row being typed; answers whether the grid took the text. A refused
    // text must be said, once, and stay in its editor.
    bool celula(const char *campo, const QString &texto, bool deveRecusar) {
        // Taken before any key is sent: Enter or Tab may move the cursor, and the check further
        // down needs the cell that was typed in, not the one the cursor went to.
        const int linha = g().dataSetModel()->currentRow();
        QWidget *e = test::abreCelula(g(), linha, coluna(campo));
        if (!e) {
            falha = QStringLiteral("no editor opened on %1").arg(QLatin1String(campo));
            return false;
        }
        // Messages are counted from here. What is said while the text goes in is told apart from
        // what is said when the cell is left, because the list is looked at once before the key
        // and once after it.
        const qsizetype antes = r.textos.size();
        // Typed, pasted over what the cell holds, or pasted with the cursor somewhere in its mask: a
        // whole CPF or date is taken however it is pasted.
        const int como = p.ate(3);
        auto *linhaEditada = qobject_cast<QLineEdit *>(e);
        // The position runs from 0 to the length of the text shown, mask included: an editor
        // showing 14 characters gives 0 to 14, the last one being the end. It is drawn for every
        // line editor, even when the text is typed, so moving or skipping this draw changes the
        // rest of the walk for the same seed.
        const int posicao = linhaEditada ? p.ate(int(linhaEditada->displayText().size()) + 1) : 0;
        if (como == 0 || !linhaEditada)
            test::digita(*e, texto);
        else if (como == 1)
            test::cola(*e, texto);
        else
            test::colaEm(*e, texto, posicao);
        const int tecla = p.umDe(QList<int>{Qt::Key_Return, Qt::Key_Tab});
        p.anota(QStringLiteral("%1 %2 \"%3\" e %4")
                    .arg(como == 0 || !linhaEditada ? QStringLiteral("digita")
                         : como == 1                ? QStringLiteral("cola")
                                                    : QStringLiteral("cola na posição %1").arg(posicao),
                         QLatin1String(campo), texto, tecla == Qt::Key_Return ? u"Enter" : u"Tab"));
        // Nothing may be said before the cell is left: putting the text in must be silent even for
        // a bad value, whose refusal belongs to the Enter or Tab that follows.
        if (r.textos.size() != antes) {
            falha = QStringLiteral("pasting \"%1\" into %2 said %3").arg(texto, QLatin1String(campo), r.textos.mid(antes).join(u'/'));
            return false;
        }
        // A plain pointer would dangle if the key closed the editor and the grid deleted it. The
        // QPointer turns null in that case, and the checks below read that as the editor being
        // gone.
        QPointer<QWidget> editor = e;
        test::tecla(*e, tecla);
        QTest::qWait(1); // the message of a refused value comes once the grid is done with it
        const qsizetype ditos = r.textos.size() - antes;
        // It is not enough that the editor still exists: it must still be the one set on the cell
        // that was typed in. A new editor on the same cell, or the old one detached from it,
        // counts as closed.
        const bool aberto = editor && g().indexWidget(g().dataSetModel()->index(linha, coluna(campo))) == editor;
        // A refusal that went as planned ends here with false and `falha` empty; a broken one ends
        // with false and `falha` set. The callers rely on that difference to know whether to type
        // a correction or to give up the step.
        if (deveRecusar) {
            if (ditos == 0 || !aberto)
                falha = QStringLiteral("%1 \"%2\" refused %3").arg(QLatin1String(campo), texto,
                                                                   ditos ? u"and the editor went" : u"without a word");
            else if (ditos > 1)
                falha = QStringLiteral("%1 \"%2\" refused %3 times for one key: %4")
                            .arg(QLatin1String(campo), texto)
                            .arg(ditos)
                            .arg(r.textos.mid(antes).join(u'/'));
            else if (qobject_cast<QLineEdit *>(editor.data()) &&
                     SomenteNumeros(qobject_cast<QLineEdit *>(editor.data())->text()) != SomenteNumeros(texto))
                falha = QStringLiteral("%1 refused \"%2\" and lost it").arg(QLatin1String(campo), texto);
            return false;
        }
        if (ditos)
            falha = QStringLiteral("%1 \"%2\" refused: %3").arg(QLatin1String(campo), texto, r.textos.mid(antes).join(u'/'));
        return true;
    }

    // A new period typed cell by cell; a bad value is refused, then corrected or abandoned. Most take
    // a month of their own; `sobre` lays one over a saved period, which the save must refuse.
    void novoPeriodo(bool sobre) {
        data::TDataSet *ds = g().dataSet();
        // A row already being typed must first be saved or dropped. New periods take the months
        // from April to November in turn, as m_mes starts at 3 and the last one is handed out when
        // it goes from 10 to 11; January, March and December belong to the periods saved at the
        // start. Laying one over a saved period uses no month, so it is not limited by this.
        if (ds->State() != data::DataSetState::Browse || (!sobre && m_mes >= 11))
            return;
        p.anota(sobre ? QStringLiteral("novo período sobre outro") : QStringLiteral("novo período"));
        g().setFocus();
        if (ds->IsEmpty() && ds->State() == data::DataSetState::Browse)
            ds->Append();
        else {
            // Enter at the end of the last row starts a new one, as the list's help says.
            test::clicaLinha(g(), g().dataSetModel()->rowCount() - 1, coluna("DT_FIM"));
            // Up to three Enters, ending as soon as the set is inserting. One too many would act
            // on the new row itself instead of starting it.
            for (int i = 0; i < 3 && ds->State() != data::DataSetState::Insert; ++i)
                test::tecla(*g().viewport(), Qt::Key_Return);
        }
        if (ds->State() != data::DataSetState::Insert) {
            falha = QStringLiteral("no new row");
            return;
        }
        QDate ini, fim;
        if (sobre) {
            const Periodo &outro = p.umDe(salvos);
            // The start falls on a day of the chosen period, so the two are sure to overlap. For
            // March there are 30 + 1 = 31 offsets, 0 to 30, giving 1 to 31 March. `salvos` is
            // never empty here: the walk replaces and adds periods but removes none.
            ini = outro.inicio.addDays(p.ate(int(outro.inicio.daysTo(outro.fim)) + 1));
            fim = ini.addDays(p.ate(20));
        } else {
            // The month is used up even if the period is abandoned later, so no two new periods
            // are given the same one. The usual end is the last day of the month: 1 April plus a
            // month is 1 May, less a day is 30 April. The reversed period starts on 1 April and
            // ends on 31 March.
            ini = QDate(2025, ++m_mes, 1);
            // Now and then a period that ends before it starts.
            fim = p.ate(4) == 0 ? ini.addDays(-1) : ini.addMonths(1).addDays(-1);
        }
        // The row is new, so it replaces no saved period. `pendente` exists from now on, with
        // nothing in it: fecha takes such an empty row as nothing typed and expects no question
        // about it.
        editando.reset();
        pendente = Periodo{};
        // The bad CPF has the wrong last check digit: 123456789 calls for 09, not 00. The good one
        // is the same number with and without its mask, which is why `pendente` gets the same
        // digits in both cases.
        const bool cpfRuim = p.ate(3) == 0;
        const QString cpf = p.umDe(QStringList{QStringLiteral("529.982.247-25"), QStringLiteral("52998224725")});
        if (!celula("LIQUIDANTE_CPF", cpfRuim ? QStringLiteral("123.456.789-00") : cpf, cpfRuim)) {
            if (!falha.isEmpty())
                return;
            p.anota(QStringLiteral("corrige o CPF"));
            if (!celula("LIQUIDANTE_CPF", cpf, false))
                return;
        }
        pendente->cpf = QStringLiteral("52998224725");
        // The bad date is 31 February, which no calendar has. A date that exists is always meant
        // to be taken by the cell, whatever it does to the period.
        const bool dataRuim = p.ate(4) == 0;
        if (!celula("DT_INICIO", dataRuim ? QStringLiteral("31/02/2025") : data(ini), dataRuim)) {
            if (!falha.isEmpty())
                return;
            if (!celula("DT_INICIO", data(ini), false))
                return;
        }
        pendente->inicio = ini;
        // Typed as a value the cell must take even when it lies before the start. The order of the
        // two dates is a matter for the save, where pendenteValido expects the refusal.
        if (!celula("DT_FIM", data(fim), false))
            return;
        pendente->fim = fim;
    }

    // The row of the grid that shows a saved period, -1 when none.
    int linhaDe(const Periodo &per) {
        data::DataSetModel *m = g().dataSetModel();
        for (int l = 0; l < m->rowCount(); ++l)
            if (SomenteNumeros(m->index(l, coluna("LIQUIDANTE_CPF")).data(Qt::EditRole).toString()) == per.cpf &&
                m->index(l, coluna("DT_INICIO")).data(data::DataSetModel::FieldValueRole).toDate() == per.inicio &&
                m->index(l, coluna("DT_FIM")).data(data::DataSetModel::FieldValueRole).toDate() == per.fim)
                return l;
        return -1;
    }

    // A saved period's start or end moved: onto another saved period (refused by the save) or within
    // its own days (saved).
    void alteraPeriodo() {
        if (g().dataSet()->State() != data::DataSetState::Browse || salvos.isEmpty())
            return;
        const int k = p.ate(int(salvos.size()));
        const int linha = linhaDe(salvos[k]);
        if (linha < 0) {
            falha = QStringLiteral("the saved period %1 is not in the list").arg(textoPeriodos({salvos[k]}));
            return;
        }
        Periodo novo = salvos[k];
        const bool sobre = salvos.size() > 1 && p.moeda();
        const bool inicio = p.moeda();
        if (sobre) {
            // Draws among the others by leaving out place k: with three periods and k = 1, the
            // draws 0 and 1 become the places 0 and 2.
            int j = p.ate(int(salvos.size()) - 1);
            j += j >= k ? 1 : 0;
            (inicio ? novo.inicio : novo.fim) = inicio ? salvos[j].fim : salvos[j].inicio;
        } else if (inicio) {
            // Moves the start forward by 0 to 4 days, but not past the end: a period of a single
            // day has a distance of 0 and keeps its date. The period only shrinks, so it cannot
            // run into a neighbour.
            novo.inicio = novo.inicio.addDays(std::min<qint64>(p.ate(5), novo.inicio.daysTo(novo.fim)));
        } else {
            novo.fim = novo.fim.addDays(-std::min<qint64>(p.ate(5), novo.inicio.daysTo(novo.fim)));
        }
        p.anota(QStringLiteral("altera %1 de %2").arg(inicio ? u"o início" : u"o fim", textoPeriodos({salvos[k]})));
        test::clicaLinha(g(), linha, coluna(inicio ? "DT_INICIO" : "DT_FIM"));
        if (!celula(inicio ? "DT_INICIO" : "DT_FIM", data(inicio ? novo.inicio : novo.fim), false))
            return;
        editando = k;
        pendente = novo;
    }

    // The period pending can be saved: whole, in the fiscal year, in order, overlapping no saved
    // period but the one it replaces.
    bool pendenteValido() const {
        if (!pendente || !pendente->inicio.isValid() || !pendente->fim.isValid() || pendente->inicio > pendente->fim ||
            pendente->inicio.year() != 2025 || pendente->fim.year() != 2025)
            return false;
        // Two periods overlap when each starts no later than the other ends, so sharing one day is
        // enough. The period being replaced is left out, or every change to a saved period would
        // collide with its own old dates.
        for (int i = 0; i < salvos.size(); ++i)
            if ((!editando || i != *editando) && salvos[i].inicio <= pendente->fim && pendente->inicio <= salvos[i].fim)
                return false;
        return true;
    }

    // A changed period goes back to its own place in the list, so the places of the others stay
    // good; a new one goes to the end. Both optionals are cleared together, because an `editando`
    // left behind would make the next new period overwrite a saved one.
    void guardaPendente() {
        if (editando)
            salvos[*editando] = *pendente;
        else
            salvos << *pendente;
        pendente.reset();
        editando.reset();
    }

    // One random action per call. Most of them do nothing when the state does not allow them, so a
    // walk of 14 steps may hold fewer actions than that. "Voltar" needs a second draw of 0 out of
    // three, which keeps most walks from ending after a few steps.
    void umPasso() {
        switch (p.ate(7)) {
        case 0:
        case 1:
            novoPeriodo(false);
            break;
        case 2: {
            p.anota(QStringLiteral("Salvar"));
            // A valid period moves into `salvos` without a look at the messages: if the window did
            // not really save it, the stored rows will differ at the end. An invalid one has to
            // bring exactly one message and stays in `pendente`, as it stays in the grid.
            const qsizetype antes = r.textos.size();
            test::clica(*f.btnOK);
            QTest::qWait(1);
            if (!pendente)
                break;
            if (pendenteValido())
                guardaPendente();
            else if (r.textos.size() == antes)
                falha = QStringLiteral("an invalid period saved without a word");
            else if (r.textos.size() > antes + 1)
                falha = QStringLiteral("one save refused with %1 messages: %2")
                            .arg(r.textos.size() - antes)
                            .arg(r.textos.mid(antes).join(u'/'));
            break;
        }
        case 3: {
            if (!pendente)
                break;
            // Esc on the list with no cell open is the window's "Voltar".
            const bool sim = p.moeda();
            p.anota(QStringLiteral("Esc na grade e %1").arg(sim ? u"Sim" : u"Não"));
            g().setFocus();
            fecha(sim, [this] { test::tecla(*g().viewport(), Qt::Key_Escape); });
            break;
        }
        case 4:
            alteraPeriodo();
            break;
        case 5:
            novoPeriodo(true);
            break;
        default: {
            if (p.ate(3) != 0)
                break;
            const bool sim = p.moeda();
            p.anota(QStringLiteral("Voltar e %1").arg(sim ? u"Sim" : u"Não"));
            fecha(sim, [this] { test::clica(*f.btncancelar); });
            break;
        }
        }
    }

    // Leaves the window: a period typed and not saved is asked about, "Sim" saves it and closes (a
    // refused period keeps the window open with it), "Não" drops it; nothing typed, no question.
    void fecha(bool sim, const std::function<void()> &como) {
        const qsizetype antes = r.textos.size();
        // The answer has to be set before the window is told to close, because the question comes
        // up while `como` is still running. It is cleared right after, so that it is not given to
        // some later message.
        r.responde(sim ? QStringLiteral("Sim") : QStringLiteral("Não"));
        como();
        r.responde({});
        const bool perguntou =
            r.textos.mid(antes).contains(QStringLiteral("Os dados foram alterados. Deseja salvar as alterações?"));
        // A new row whose first cell took nothing does not count as typed. A changed period starts
        // as a copy of the saved one and so has its CPF from the outset, which makes it count
        // always.
        const bool digitou = pendente && (!pendente->cpf.isEmpty() || pendente->inicio.isValid());
        if (digitou && !perguntou) {
            falha = QStringLiteral("the window closed over a period typed without asking");
            return;
        }
        if (!digitou && perguntou) {
            falha = QStringLiteral("asked to save with nothing typed");
            return;
        }
        // Staying open is right in one case only: something was typed, the answer was "Sim" and
        // the period cannot be saved. With "Não", with nothing typed or with a valid period the
        // window must be gone.
        if (f.isVisible()) {
            if (!digitou || !sim || pendenteValido())
                falha = QStringLiteral("the window stayed open: %1").arg(r.textos.mid(antes).join(u'/'));
            return; // refused: the period stays, to be corrected or abandoned
        }
        if (digitou && sim) {
            if (!pendenteValido())
                falha = QStringLiteral("the window closed saving an invalid period");
            guardaPendente();
        }
        pendente.reset();
        editando.reset();
    }

    std::optional<Periodo> pendente;
    std::optional<int> editando; // the saved period `pendente` replaces, if it is no new one
    // The month last given to a new period; the next one gets the month after it.
    int m_mes = 3;
};

// Each seed is a walk of its own over the same three starting rows. The walk object lives inside
// the open window, so its failure and its model are copied out before it goes. The database is
// read after the window has closed, when whatever the closing saved or dropped is settled.
TEST_F(PasseioCadastros, BudgetUnitPeriodsStoredAreThePeriodsSaved) {
    const int n = test::sementes(6);
    for (int s = 1; s <= n; ++s) {
        // Run for how it ends, not for what it reads: `linhas` commits the transaction open on the
        // connection, if there is one, before the rows of the last walk are deleted.
        linhas(QStringLiteral("select 1 from RDB$DATABASE"));
        // Back to the three saved periods, José's under the ID the first period typed now takes.
        inst->executa(QStringLiteral("delete from TABUNIDADE_LIQUIDANTE"));
        // An increment of 0 reads the generator without moving it, so the value plus 1 is the ID
        // that will be handed out next. It has to be read again for every seed, because the
        // periods saved in the walk before have moved the generator on.
        const QString proximo = inst->valor(QStringLiteral("select gen_id(GEN_TABUNIDADE_LIQUIDANTE_ID, 0) + 1 from RDB$DATABASE"));
        // Cuts the script at each semicolon, which works because no value in it holds one. What
        // follows the last semicolon is only a line break, and is passed over.
        for (const QString &sql : QString::fromUtf8(kPeriodosUnidade).split(u';', Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                inst->executa(QString(sql).replace(QStringLiteral(":ID_SEGUINTE"), proximo));
        test::RespondeMensagens respostas;
        test::Passeio passeio(QStringLiteral("TFSAEEntidade"), quint32(s));
        const QString inicio = periodosGuardados();
        QString falha, esperado;
        test::naJanela(
            "TFSAEEntidade",
            [&](QWidget &w) {
                CaminhadaUnidade c(static_cast<TFSAEEntidade &>(w), passeio, respostas);
                c.anda(14);
                passeio.anota(QStringLiteral("a grade mostra [%1]").arg(test::linhasDaGrade(*c.f.DBGrid3).join(u' ')));
                falha = c.falha;
                esperado = textoPeriodos(c.salvos);
                // Leaving without saving what is still pending drops it.
                respostas.responde(QStringLiteral("Não"));
            },
            [] { forms::openForm(QStringLiteral("TFSAEEntidade")); });
        respostas.responde({});
        if (falha.isEmpty() && periodosGuardados() != esperado)
            falha = QStringLiteral("stored %1, meant %2 (at the start %3; said: %4)")
                        .arg(periodosGuardados(), esperado, inicio, respostas.textos.join(u'/'));
        ASSERT_TRUE(falha.isEmpty()) << falha.toStdString() << "\n" << passeio.relato().toStdString();
    }
}

// --- Arrecadação ISS IRRF: the adjusted values of an entity's receipts -------------------------------

// Entity 1, locked, with three ISS receipts and an IRRF one.
const char *kArrecadacoes = R"(
UPDATE TABEMPRESA SET TRAVA = '2025-03-31', TRAVADIARIO = '2025-02-28' WHERE EMPRESA = 1;
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (1, 50, 1, 'N', '1118.02.3.1.01');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (2, 51, 1, 'N', '1113.03.1.1.00');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, HISTO) VALUES (1, 1, 50, '2025-02-10', 100.00, 'ISS RETIDO');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, HISTO) VALUES (2, 2, 51, '2025-02-11', 50.00, 'IRRF RETIDO');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, HISTO) VALUES (3, 3, 50, '2025-02-12', 80.25, 'ISS RETIDO');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, HISTO) VALUES (4, 4, 50, '2025-02-13', 7.50, 'ISS RETIDO');
)";

// Built like the first fixture, but seeded with receipts. Nothing is reset between seeds, so the
// adjusted values one walk saved are the starting point of the next.
class PasseioArrecadacao : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<InstalacaoShell>(
            InstalacaoShell::Opcoes{2025, QStringLiteral("2025"), 15400, 1850, QString::fromUtf8(kArrecadacoes)});
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        RegistraPrograma();
    }
    void TearDown() override { inst.reset(); }

    std::unique_ptr<InstalacaoShell> inst;
};

using Ajustes = QMap<int, std::optional<Currency>>; // NLANC -> adjusted value

// Writes each receipt as "1=..." with "-" for no adjusted value, so that none and zero read
// differently. The map is ordered by receipt number, so no sorting is needed.
QString textoAjustes(const Ajustes &a) {
    QStringList l;
    for (auto i = a.cbegin(); i != a.cend(); ++i)
        l << QStringLiteral("%1=%2").arg(i.key()).arg(i.value() ? i.value()->toString() : QStringLiteral("-"));
    return l.join(u' ');
}

// Takes every receipt in the table, whichever rows the window lists, so a change to one the user
// never touched shows up in the comparison as well. A null stays an empty optional and is not
// turned into zero.
Ajustes ajustesGuardados() {
    Ajustes a;
    data::TFDQuery q(QStringLiteral("q"), &DM->Conexao);
    q.setSQL(QStringLiteral("select NLANC, VAREC_TCE from RECEIT order by NLANC"));
    q.Open();
    for (; !q.Eof(); q.Next())
        a.insert(q.Fields(0)->AsInteger(),
                 q.Fields(1)->IsNull() ? std::nullopt : std::optional<Currency>(q.Fields(1)->AsCurrency()));
    q.Close();
    if (DM->Conexao.InTransaction())
        DM->Conexao.Commit();
    return a;
}

// A user adjusting values: typed in the cell the Brazilian way, some above what was collected; rows
// clicked, "Confirmar", "Sair". A value above the receipt's is refused once each time the user tries
// to leave it (another row clicked, "Confirmar"), in Portuguese, the cursor kept on its cell; what
// "Confirmar" saves is what the user typed and the refusals let through.
class CaminhadaArrec {
public:
    // Both maps start from what is stored. `grade` follows each value typed, while `salvos`
    // catches up only when "Confirmar" goes through; what is typed and never confirmed is
    // therefore not expected in the database.
    CaminhadaArrec(TFrmArrec &f, test::Passeio &p, test::RespondeMensagens &r, Ajustes salvos)
        : f(f), p(p), r(r), salvos(salvos), grade(salvos) {}

    // The entity has to be typed and searched for first, since this is what brings the receipts
    // into the list; the steps then work on its rows.
    void anda(int passos) {
        test::digita(*f.caixa->edEntidade, QStringLiteral("1"));
        test::clica(*f.btPesquisar);
        for (int i = 0; i < passos && falha.isEmpty() && f.isVisible(); ++i)
            umPasso();
    }

    TFrmArrec &f;
    test::Passeio &p;
    test::RespondeMensagens &r;
    Ajustes salvos; // what the database holds
    QString falha;

private:
    ui::DataSetGrid &g() { return *f.DBGrid2; }
    int coluna(const char *campo) { return g().dataSetModel()->columnOf(QString::fromLatin1(campo)); }
    // The link between a row on the screen and the maps, which go by receipt number and not by
    // position.
    int nlanc(int linha) {
        return g().dataSetModel()->index(linha, coluna("NLANC")).data(data::DataSetModel::FieldValueRole).toInt();
    }
    Currency varec(int linha) {
        return g().dataSetModel()->index(linha, coluna("VAREC")).data(data::DataSetModel::FieldValueRole).value<Currency>();
    }

    // One try to leave the refused value: said once, in Portuguese, the cursor back on its cell.
    void confereRecusa(qsizetype antes, const QString &como) {
        QTest::qWait(1);
        const QStringList ditos = r.textos.mid(antes);
        const QString recusa = QStringLiteral("Valor do Ajuste Não Deve ser Maior que o Valor da Arrecadação !");
        if (ditos != QStringList{recusa})
            falha = QStringLiteral("%1 with a refused value said [%2]").arg(como, ditos.join(u'/'));
        else if (g().currentIndex() != g().dataSetModel()->index(*recusada, coluna("VAREC_TCE")))
            falha = QStringLiteral("%1 with a refused value left the cursor at row %2, column %3")
                        .arg(como)
                        .arg(g().currentIndex().row())
                        .arg(g().currentIndex().column());
    }

    // Types one adjusted value, leaves the cell with Enter and settles what the model expects. A
    // value up to the receipt's amount must be taken in silence; one above it must be refused and
    // then holds the walk on its row until it is corrected.
    void digitaAjuste() {
        const int linhas = g().dataSetModel()->rowCount();
        if (linhas == 0)
            return;
        // While a value waits refused, the user corrects it where it is.
        const int l = recusada ? *recusada : p.ate(linhas);
        const Currency teto = varec(l);
        // The values lie around the limit: the amount itself, which is still accepted, a little
        // under and a little over it, its double, 1, and an empty cell. For the receipt of 7.50
        // the double is 15.00 and must be refused, while 1 goes through.
        const QList<std::optional<Currency>> valores{teto, teto - Currency::fromRaw(100), teto + Currency::fromRaw(100),
                                                     teto + teto, Currency::fromInt(1), std::nullopt};
        // A correction is either the full amount or nothing. Both are within the limit, so a
        // refused row is always free again after one correction.
        const std::optional<Currency> v = recusada ? p.umDe(QList<std::optional<Currency>>{teto, std::nullopt})
                                                    : p.umDe(valores);
        // The cell takes the decimal comma: a value such as 80.25 is typed as "80,25". No value
        // gives an empty text, which clears the cell.
        const QString texto = v ? QString(v->toString()).replace(u'.', u',') : QString();
        p.anota(QStringLiteral("ajuste %1 da linha %2 (arrecadado %3)").arg(texto.isEmpty() ? QStringLiteral("vazio") : texto).arg(l).arg(teto.toString()));
        QWidget *e = test::abreCelula(g(), l, coluna("VAREC_TCE"));
        if (!e) {
            if (recusada) // the click itself was one more try to leave it
                return;
            falha = QStringLiteral("no editor on the adjusted value");
            return;
        }
        p.moeda() ? test::digita(*e, texto) : test::cola(*e, texto);
        const qsizetype antes = r.textos.size();
        // Enter confirms the row, as leaving it does.
        test::tecla(*e, Qt::Key_Return);
        // The typed value is noted even when it is refused, because the cell goes on showing it.
        // It cannot get into `salvos` that way: "Confirmar" copies `grade` only when no refused
        // value is waiting, and the correction overwrites it first.
        grade[nlanc(l)] = v;
        pendente = l;
        recusada = v && *v > teto ? std::optional<int>(l) : std::nullopt;
        if (recusada) {
            confereRecusa(antes, QStringLiteral("Enter"));
            return;
        }
        QTest::qWait(1);
        if (r.textos.size() != antes)
            falha = QStringLiteral("typing \"%1\" said [%2]").arg(texto, r.textos.mid(antes).join(u'/'));
        pendente.reset();
    }

    // Half of the draws type a value; the rest click a row, confirm or leave. While a refused
    // value waits, the click and "Confirmar" are both attempts to leave it, and each must bring
    // its own single refusal.
    void umPasso() {
        switch (p.ate(6)) {
        case 0:
        case 1:
        case 2:
            digitaAjuste();
            break;
        case 3: {
            const int linhas = g().dataSetModel()->rowCount();
            const int l = p.ate(linhas);
            // Between steps `pendente` and `recusada` are either both set or both empty, as an
            // accepted value clears `pendente` before its step ends. A click on the refused row
            // itself is no attempt to leave it and would bring no message, so it is passed over.
            if (linhas < 2 || (pendente && l == *pendente))
                break;
            p.anota(QStringLiteral("clica a linha %1").arg(l));
            const qsizetype antes = r.textos.size();
            test::clicaLinha(g(), l);
            if (recusada)
                confereRecusa(antes, QStringLiteral("a click on another row"));
            else {
                QTest::qWait(1);
                pendente.reset();
                if (r.textos.size() != antes)
                    falha = QStringLiteral("a click on a row said [%1]").arg(r.textos.mid(antes).join(u'/'));
            }
            break;
        }
        case 4: {
            p.anota(QStringLiteral("Confirmar"));
            const qsizetype antes = r.textos.size();
            // With a refused value waiting, the click must save nothing: the step ends before
            // `salvos` is touched. Otherwise the success message is expected even if nothing has
            // changed since the last time, and everything in the grid counts as stored.
            test::clica(*f.btnok);
            if (recusada) {
                confereRecusa(antes, QStringLiteral("Confirmar"));
                break;
            }
            QTest::qWait(1);
            if (r.textos.mid(antes) != QStringList{QStringLiteral("Informações Salvas com Sucesso!")})
                falha = QStringLiteral("Confirmar said [%1]").arg(r.textos.mid(antes).join(u'/'));
            salvos = grade;
            pendente.reset();
            break;
        }
        default:
            if (p.ate(3) != 0)
                break;
            // The model is left as it is: values typed since the last "Confirmar" are not expected
            // in the database, and the comparison after the window has closed will show if they
            // got there.
            p.anota(QStringLiteral("Sair"));
            test::clica(*f.BtnSair);
            break;
        }
    }

    Ajustes grade; // what the grid holds
    std::optional<int> pendente; // the row being typed in
    std::optional<int> recusada; // ... when its value is above the receipt's
};

// Runs 16 steps per seed, each walk starting from the values read just before its window opens.
// The messages are searched for the library's English "Operation aborted" over the whole walk,
// since it could come from any step or from the closing.
TEST_F(PasseioArrecadacao, ARefusedAdjustedValueIsSaidOnceAPerTryAndWaitsInItsCell) {
    const int n = test::sementes(8);
    for (int s = 1; s <= n; ++s) {
        test::RespondeMensagens respostas;
        test::Passeio passeio(QStringLiteral("TFrmArrec"), quint32(s));
        QString falha;
        Ajustes esperado;
        const Ajustes inicio = ajustesGuardados();
        test::naJanela(
            "TFrmArrec",
            [&](QWidget &w) {
                CaminhadaArrec c(static_cast<TFrmArrec &>(w), passeio, respostas, inicio);
                c.anda(16);
                falha = c.falha;
                esperado = c.salvos;
            },
            [] { forms::openForm(QStringLiteral("TFrmArrec")); });
        for (const QString &t : respostas.textos)
            if (falha.isEmpty() && t.contains(QLatin1String("Operation aborted")))
                falha = QStringLiteral("said in English: %1").arg(t);
        if (falha.isEmpty() && ajustesGuardados() != esperado)
            falha = QStringLiteral("stored %1, meant %2").arg(textoAjustes(ajustesGuardados()), textoAjustes(esperado));
        ASSERT_TRUE(falha.isEmpty()) << falha.toStdString() << "\n" << passeio.relato().toStdString();
    }
}

// --- Ordenadores de Despesa ---------------------------------------------------------------------------

// A valid CPF of its own for each number, with its check digits.
QString cpfDe(int n) {
    // Nine digits from the number, then two check digits. For 1 the digits are 100007919; weighted
    // 10 down to 2 they sum to 102, which leaves 3 when divided by 11, so the first check digit is
    // 8. With it added and weights 11 down to 2 the sum is 145, which leaves 2 and gives 9: the
    // CPF is 10000791989. A remainder of 0 or 1 gives the digit 0.
    QString d = QStringLiteral("%1").arg(100000000 + n * 7919, 9, 10, QLatin1Char('0')).right(9);
    for (int k = 0; k < 2; ++k) {
        int soma = 0;
        for (int i = 0; i < d.size(); ++i)
            soma += d[i].digitValue() * (d.size() + 1 - i);
        const int r = soma % 11;
        d += QString::number(r < 2 ? 0 : 11 - r);
    }
    return d;
}

// A date left empty is an invalid QDate. That is what a new authoriser starts with, and what a
// null date in the database is read back as.
struct Ordenador {
    QString nome;
    QDate inicio, fim;
};
using Ordenadores = QMap<QString, Ordenador>; // by CPF digits

// The walk's final comparison is made on this text. Names count by their first ten characters, and
// a missing date shows as nothing between the bars.
QString textoOrdenadores(const Ordenadores &o) {
    QStringList l;
    for (auto i = o.cbegin(); i != o.cend(); ++i)
        l << QStringLiteral("%1|%2|%3|%4").arg(i.key(), i->nome.left(10), i->inicio.toString(Qt::ISODate),
                                             i->fim.toString(Qt::ISODate));
    return l.join(u' ');
}

// Keyed by the digits of the CPF, so a stored mask makes no difference. A null date arrives as
// "<null>", which does not parse as an ISO date and so becomes an invalid QDate, the same as a
// date never typed.
Ordenadores ordenadoresGuardados() {
    Ordenadores o;
    for (const QString &linha : linhas(QStringLiteral("select CPF, NOME, DTINI, DTFIM from VESKO_ORDENADOR"))) {
        const QStringList c = linha.split(u'|');
        o.insert(SomenteNumeros(c[0]), {c[1], QDate::fromString(c[2], Qt::ISODate), QDate::fromString(c[3], Qt::ISODate)});
    }
    return o;
}

// The same idea as the unit walk: `salvos` is what the database must hold and `pendente` the
// authoriser being typed, with `cpf` as the key it will be saved under. `cpf` means something only
// while `pendente` is set.
class CaminhadaOrdenador {
public:
    // The counter is a reference because it outlives the walk: authorisers stay in the database
    // from one window and one seed to the next, and a counter starting again would type a CPF that
    // is already there.
    CaminhadaOrdenador(TFrmOrdenador &f, test::Passeio &p, test::RespondeMensagens &r, Ordenadores inicio, int &contador)
        : f(f), p(p), r(r), salvos(std::move(inicio)), contador(contador) {}

    void anda(int passos) {
        for (int i = 0; i < passos && falha.isEmpty() && f.isVisible(); ++i)
            umPasso();
    }

    TFrmOrdenador &f;
    test::Passeio &p;
    test::RespondeMensagens &r;
    Ordenadores salvos;
    int &contador;
    QString falha;

private:
    QString cpfDestacado() const {
        const QModelIndex i = f.DBGrid1->currentIndex();
        if (!i.isValid())
            return {};
        const int c = f.DBGrid1->dataSetModel()->columnOf(QStringLiteral("CPF"));
        return SomenteNumeros(f.DBGrid1->dataSetModel()->index(i.row(), c).data(Qt::EditRole).toString());
    }
    // Types into an edit and leaves it; answers whether the edit took it (no message).
    bool escreve(ui::DBEdit *e, const QString &texto, bool colando = false) {
        const qsizetype antes = r.textos.size();
        colando ? test::cola(*e, texto) : test::digita(*e, texto);
        test::tecla(*e, Qt::Key_Tab);
        return r.textos.size() == antes;
    }
    // Types a start on the first of some month and an end that is 31 December or, on a draw of 0
    // out of four, the day before the start: 1 May with 30 April. The model takes both dates as
    // typed, because their order is judged at "Confirmar". May only be called with `pendente` set.
    void datas() {
        const int mes = 1 + p.ate(12);
        const QDate ini(2025, mes, 1);
        const bool invertida = p.ate(4) == 0;
        const QDate fim = invertida ? ini.addDays(-1) : QDate(2025, 12, 31);
        p.anota(QStringLiteral("datas %1 a %2").arg(ini.toString(Qt::ISODate), fim.toString(Qt::ISODate)));
        escreve(f.edDtIni, ini.toString(QStringLiteral("dd/MM/yyyy")));
        escreve(f.edDtFim, fim.toString(QStringLiteral("dd/MM/yyyy")));
        pendente->inicio = ini;
        pendente->fim = fim;
    }
    void nome() {
        // The 5 is only a marker for a short name such as "João 3"; 100 and 101 are real lengths,
        // on either side of the limit. 100 characters must be accepted and 101 refused, typed or
        // pasted alike.
        const int n = p.umDe(QList<int>{5, 100, 101});
        const QString t = n == 5 ? QStringLiteral("Jo\u00e3o %1").arg(contador) : QString(n, u'N');
        const bool colando = p.moeda();
        p.anota(QStringLiteral("%1 nome de %2 caracteres").arg(colando ? u"cola" : u"digita").arg(t.size()));
        const bool aceitou = escreve(f.edNome, t, colando);
        if (aceitou != (n <= 100)) {
            falha = QStringLiteral("a name of %1 characters %2").arg(n).arg(aceitou ? u"accepted" : u"refused");
            return;
        }
        // The refused text must still be in the edit, whole. It is then replaced by a short name,
        // so the step always ends with a name the window has taken and the model knows.
        if (!aceitou) {
            if (f.edNome->text() != t)
                falha = QStringLiteral("a refused name left its edit");
            escreve(f.edNome, QStringLiteral("Corrigido"));
            pendente->nome = QStringLiteral("Corrigido");
            return;
        }
        pendente->nome = t;
    }
    // A name that is more than blanks is required; dates are not. They are compared only when both
    // are there, and a period of a single day is in order.
    bool valido() const {
        return pendente && !pendente->nome.trimmed().isEmpty() &&
               (!pendente->inicio.isValid() || !pendente->fim.isValid() || pendente->fim >= pendente->inicio);
    }
    // Clicked with nothing pending as well, in which case nothing is expected of it but that the
    // program goes on. With an edit pending, any message at all counts as a refusal.
    void confirma() {
        p.anota(QStringLiteral("Confirmar"));
        const qsizetype antes = r.textos.size();
        test::clica(*f.BtnOk);
        if (!pendente)
            return;
        const bool recusou = r.textos.size() > antes;
        // Equal means wrong, both ways round: refused although it was valid, or accepted although
        // it was not.
        if (recusou == valido()) {
            falha = QStringLiteral("Confirmar %1: %2").arg(recusou ? u"refused" : u"accepted", r.textos.mid(antes).join(u'/'));
            return;
        }
        if (!recusou) {
            salvos.insert(cpf, *pendente);
            pendente.reset();
        }
    }

    // Starting an insert, a change or a deletion needs no edit pending, and typing a name or dates
    // needs one. "Confirmar" and "Cancelar" are clicked in either state.
    void umPasso() {
        const int linhas = f.DBGrid1->dataSetModel() ? f.DBGrid1->dataSetModel()->rowCount() : 0;
        switch (p.ate(9)) {
        case 0:
            if (!pendente && linhas > 0) {
                const int l = p.ate(linhas);
                p.anota(QStringLiteral("clica linha %1").arg(l));
                test::clicaLinha(*f.DBGrid1, l);
            }
            break;
        case 1: {
            if (pendente)
                break;
            // The counter moves on before the CPF is made, so every insert in the whole test gets
            // a number not used before, even if the earlier one was cancelled.
            cpf = cpfDe(++contador);
            const bool colando = p.moeda();
            p.anota(QStringLiteral("Inserir, %1 o CPF %2").arg(colando ? u"cola" : u"digita", cpf));
            test::clica(*f.BtnIncluir);
            pendente = Ordenador{};
            // Pasted with its punctuation, 10000791989 goes in as "100.007.919-89"; typed, it is
            // the bare digits. Either way the box must end up with all eleven digits in the same
            // order.
            const QString texto = colando ? cpf.left(3) + u'.' + cpf.mid(3, 3) + u'.' + cpf.mid(6, 3) + u'-' + cpf.right(2) : cpf;
            escreve(f.edCPF, texto, colando);
            if (SomenteNumeros(f.edCPF->text()) != cpf) {
                falha = QStringLiteral("the CPF box holds \"%1\" for \"%2\"").arg(f.edCPF->text(), texto);
                return;
            }
            nome();
            break;
        }
        case 2: {
            if (pendente || linhas == 0)
                break;
            cpf = cpfDestacado();
            p.anota(QStringLiteral("Alterar %1").arg(cpf));
            test::clica(*f.BtnAlterar);
            // Starts from the saved values, so a "Confirmar" with nothing changed, or with only
            // the name changed, still expects the old dates. The CPF is not edited and stays the
            // key.
            pendente = salvos.value(cpf);
            break;
        }
        case 3:
            if (pendente)
                nome();
            break;
        case 4:
            if (pendente)
                datas();
            break;
        case 5:
            confirma();
            break;
        case 6:
            p.anota(QStringLiteral("Cancelar"));
            test::clica(*f.BtnCancel);
            pendente.reset();
            break;
        case 7: {
            if (pendente || linhas == 0)
                break;
            // The CPF is read before the click, since after the deletion the cursor stands on
            // another row. The answer is set just for this question, and only "Sim" takes the
            // authoriser out of the model.
            const QString alvo = cpfDestacado();
            const bool sim = p.moeda();
            p.anota(QStringLiteral("Excluir %1 e %2").arg(alvo, sim ? u"Sim" : u"Não"));
            r.responde(sim ? QStringLiteral("Sim") : QStringLiteral("Não"));
            test::clica(*f.BtnExcluir);
            r.responde({});
            if (sim)
                salvos.remove(alvo);
            break;
        }
        default: {
            if (p.ate(3) != 0)
                break;
            // The window's close box: what is being typed is not dropped without asking.
            const QString resposta = p.umDe(QStringList{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")});
            p.anota(QStringLiteral("fecha a janela e %1").arg(resposta));
            const qsizetype antes = r.textos.size();
            r.responde(resposta);
            f.close();
            r.responde({});
            if (!pendente) {
                if (f.isVisible())
                    falha = QStringLiteral("the window stayed open with nothing pending");
                break;
            }
            if (r.textos.size() == antes) {
                falha = QStringLiteral("closed during an edit without asking");
                break;
            }
            // "Sim" with an invalid authoriser and "Cancelar" both leave `pendente` as it is:
            // nothing has been saved or dropped, so the walk can go on with the same edit if the
            // window is still open.
            if (resposta == u"Sim" && valido()) {
                salvos.insert(cpf, *pendente);
                pendente.reset();
            } else if (resposta == u"Não") {
                pendente.reset();
            }
            break;
        }
        }
    }

    std::optional<Ordenador> pendente;
    QString cpf;
};

// Each seed opens the window twice, with one log for both, so the second walk works on rows the
// first one saved. What is stored is read again at each opening and compared after each closing.
// The counter runs on through all seeds.
TEST_F(PasseioCadastros, AuthorisersStoredAreTheAuthorisersSaved) {
    const int n = test::sementes(6);
    int contador = 0;
    for (int s = 1; s <= n; ++s) {
        test::RespondeMensagens respostas;
        test::Passeio passeio(QStringLiteral("TFrmOrdenador"), quint32(s));
        QString falha;
        Ordenadores esperado;
        for (int janela = 0; janela < 2 && falha.isEmpty(); ++janela) {
            const Ordenadores antes = ordenadoresGuardados();
            passeio.anota(QStringLiteral("abre"));
            test::naJanela(
                "TFrmOrdenador",
                [&](QWidget &w) {
                    CaminhadaOrdenador c(static_cast<TFrmOrdenador &>(w), passeio, respostas, antes, contador);
                    c.anda(20);
                    falha = c.falha;
                    esperado = c.salvos;
                    respostas.responde(QStringLiteral("Não"));
                },
                [] { forms::openForm(QStringLiteral("TFrmOrdenador")); });
            respostas.responde({});
            if (falha.isEmpty() && textoOrdenadores(ordenadoresGuardados()) != textoOrdenadores(esperado))
                falha = QStringLiteral("stored %1, meant %2")
                            .arg(textoOrdenadores(ordenadoresGuardados()), textoOrdenadores(esperado));
        }
        ASSERT_TRUE(falha.isEmpty()) << falha.toStdString() << "\n" << passeio.relato().toStdString();
    }
}

// --- Correlação das Naturezas de Despesa: court codes picked through the look-up ---------------------

// Own expense natures used by commitments (one of them without a court code of its prefix, one with
// two), one with a code already, one stored twice (copied under a second entity); own revenue natures
// used by allocations, one stored twice, one whose code runs past twelve characters; the court's
// lists of 2019.
const char *kNaturezas = R"(
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE) VALUES (1, '3.1.90.04.00', 'CONTRATACAO TEMPORARIA', NULL);
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE) VALUES (2, '3.3.90.39.01', 'SERVICOS DE TERCEIROS', NULL);
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE) VALUES (3, '3.1.90.11', 'VENCIMENTOS', 'ANTIGO');
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE) VALUES (4, '00.90.04.00', 'PROPRIA', NULL);
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_TCE) VALUES (5, 2, '3.3.90.39.01', 'SERVICOS DE TERCEIROS', NULL);
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, COD_TCE) VALUES (1, '1.1.1.2.50.01.00', 'IPTU', NULL);
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, COD_TCE) VALUES (2, '1.1.1.2.50.02.00', 'IPTU DIVIDA', NULL);
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, COD_TCE) VALUES (3, 2, '1.1.1.2.50.01.00', 'IPTU', NULL);
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, COD_TCE) VALUES (4, '1.3.2.1.00.1.1', 'REMUNERACAO DE DEPOSITOS', NULL);
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (1, 50, 1, 'N', '1.1.1.2.50.01.00');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (2, 51, 1, 'N', '1.1.1.2.50.02.00');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (3, 52, 1, 'N', '1.3.2.1.00.1.1');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (1, 10, 1, 'N');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (1, 1, 10, 1, '2019-01-02', 10, '3.1.90.04.00');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (2, 2, 10, 2, '2019-01-02', 10, '3.3.90.39.01');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (3, 3, 10, 3, '2019-01-02', 10, '3.1.90.11');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (4, 4, 10, 4, '2019-01-02', 10, '00.90.04.00');
)";
// These rows go in through DM->ConexaoPCASP. The TABCATEC there is not the one kNaturezas fills:
// it has UF, ANO, DESCRICAO and TIPO where the own table has NOME and COD_TCE. The look-up offers
// the codes of this side, and the own tables take them into COD_TCE.
const char *kTribunalNaturezas[] = {
    "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', '2019', '31900400', 'Contratação por Tempo Determinado', 'A')",
    "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', '2019', '31901101', 'Vencimentos Civis', 'A')",
    "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', '2019', '31901102', 'Vencimentos Militares', 'A')",
    "INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', '2019', '33903900', 'Outros Serviços de Terceiros', 'A')",
    "INSERT INTO TABRECEITA_DEPARA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('MA', '2019', '11125001', 'IPTU Principal', 'A')",
    "INSERT INTO TABRECEITA_DEPARA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('MA', '2019', '11125099', 'IPTU Outros', 'A')",
    "INSERT INTO TABRECEITA_DEPARA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('MA', '2019', '13210011', 'Remuneração de Depósitos', 'A')",
};

// What differs between the two correlation screens: the own table and its code column, the look-up's
// code prefixes worth typing.
struct Natureza {
    const char *tipo; // the main window's TipoDePara
    // Table and column names are put straight into the SQL text, so they have to be plain
    // identifiers.
    const char *tabela;
    const char *campo;
    // One prefix shared by several court codes, one whole code, and one that none of them starts
    // with. For the expenses "3190" begins three codes, "31901102" is exactly one, and "4" begins
    // none, so the look-up is also tried with an empty list.
    QStringList prefixos;
    bool limpa; // the list's menu clears codes (the expense list only)
};
const Natureza kDespesa{"pDespesa", "TABCATEC", "CATEC",
                        {QStringLiteral("3190"), QStringLiteral("31901102"), QStringLiteral("4")}, true};
const Natureza kReceita{"pReceita", "RECTAB", "CODRE",
                        {QStringLiteral("1112"), QStringLiteral("13210011"), QStringLiteral("4")}, false};

using Codigos = QMap<QString, QString>; // own nature -> court code ("" for none)

// A nature stored twice that holds two codes reads "code1/code2".
Codigos codigosGuardados(const Natureza &n) {
    Codigos c;
    for (const QString &l : linhas(QStringLiteral("select %1, COD_TCE from %2").arg(QLatin1String(n.campo), QLatin1String(n.tabela)))) {
        const QStringList p = l.split(u'|');
        const QString codigo = p[1] == u"<null>" ? QString() : p[1].trimmed();
        const QString natureza = p[0].trimmed();
        // The same code on both rows stays a single code. If only one row of 3.3.90.39.01 took
        // 33903900 the result is "33903900/", which matches no code a user could have picked, so a
        // copy left behind shows up as a difference.
        if (c.contains(natureza) && c[natureza] != codigo)
            c[natureza] += u'/' + codigo;
        else
            c.insert(natureza, codigo);
    }
    return c;
}

QString textoCodigos(const Codigos &c) {
    QStringList l;
    for (auto i = c.cbegin(); i != c.cend(); ++i)
        l << i.key() + u'=' + i.value();
    return l.join(u' ');
}

class CaminhadaNaturezas {
public:
    // `atual` is what the list should show, `salvos` what the database should hold. The members
    // are initialised in the order they are declared, `salvos` before `atual`; with the two
    // declarations swapped, `salvos` would be copied from a map already moved away.
    CaminhadaNaturezas(TFrmNaturezaDePara &f, const Natureza &n, test::Passeio &p, test::RespondeMensagens &r,
                       Codigos salvos)
        : f(f), n(n), p(p), r(r), salvos(salvos), atual(std::move(salvos)) {}

    void anda(int passos) {
        for (int i = 0; i < passos && falha.isEmpty() && f.isVisible(); ++i)
            umPasso();
    }

    TFrmNaturezaDePara &f;
    const Natureza &n;
    test::Passeio &p;
    test::RespondeMensagens &r;
    Codigos salvos, atual;
    QString falha;

private:
    ui::DataSetGrid &g() { return *f.DBGrid2; }
    // Reads a field of the row the cursor is on, in the list or in the look-up. Blanks around the
    // value are cut, as codigosGuardados does, so that the two can be compared.
    QString texto(ui::DataSetGrid &grade, const char *campo) {
        const int c = grade.dataSetModel()->columnOf(QString::fromLatin1(campo));
        return grade.dataSetModel()->index(grade.currentIndex().row(), c).data(Qt::EditRole).toString().trimmed();
    }
    QString destacada() { return g().currentIndex().isValid() ? texto(g(), n.campo) : QString(); }

    // The look-up: a row clicked or a code prefix typed, then "Confirmar", "Cancelar" or "Sair".
    void busca() {
        const QString natureza = destacada();
        if (natureza.isEmpty())
            return;
        const int saida = p.ate(4); // 0, 1: Confirmar; 2: Cancelar; 3: Sair
        p.anota(QStringLiteral("F2 em %1").arg(natureza));
        QString escolhido;
        bool abriu = false;
        test::naJanela(
            "TFrmBuscaNaturezaPCASP",
            [&](QWidget &w) {
                abriu = true;
                auto &b = static_cast<TFrmBuscaNaturezaPCASP &>(w);
                if (p.ate(3) == 0) {
                    const QString prefixo = p.umDe(n.prefixos);
                    p.anota(QStringLiteral("filtra por \"%1\"").arg(prefixo));
                    test::digita(*b.edCodigo, prefixo);
                }
                const int linhas = b.DBGrid1->dataSetModel()->rowCount();
                // With the prefix "4" there is no row to click and `escolhido` stays empty.
                // "Confirmar" must then leave the nature with the code it had.
                if (linhas > 0) {
                    const int l = p.ate(linhas);
                    p.anota(QStringLiteral("clica linha %1 da busca").arg(l));
                    test::clicaLinha(*b.DBGrid1, l);
                    escolhido = texto(*b.DBGrid1, n.campo);
                }
                p.anota(saida < 2 ? QStringLiteral("Confirmar \"%1\"").arg(escolhido)
                                  : saida == 2 ? QStringLiteral("Cancelar") : QStringLiteral("Sair"));
                test::clica(saida < 2 ? *b.btnok : saida == 2 ? *b.btnCancelar : *b.BtnSair);
            },
            [&] {
                g().setFocus();
                test::tecla(g(), Qt::Key_F2);
            });
        if (!abriu)
            falha = QStringLiteral("F2 opened no look-up");
        else if (saida < 2 && !escolhido.isEmpty())
            atual[natureza] = escolhido;
        // Two things are checked back on the list: the cursor still stands on the nature the
        // look-up was opened for, and its code already shows the new value, before anything is
        // saved. The same check makes sure that "Cancelar" and "Sair" left the old code.
        if (falha.isEmpty() && destacada() != natureza)
            falha = QStringLiteral("the look-up moved the list from %1 to %2").arg(natureza, destacada());
        if (falha.isEmpty() && texto(g(), "COD_TCE") != atual.value(natureza))
            falha = QStringLiteral("%1 shows \"%2\", meant \"%3\"").arg(natureza, texto(g(), "COD_TCE"), atual.value(natureza));
    }

    // The list's menu, by a right click: "Limpar Registro" or "Limpar Todos".
    void limpa(bool todos) {
        const QString natureza = destacada();
        if (natureza.isEmpty())
            return;
        p.anota(todos ? QStringLiteral("Limpar Todos") : QStringLiteral("Limpar Registro em %1").arg(natureza));
        const QRect celula = g().visualRect(g().currentIndex());
        QTest::mouseClick(g().viewport(), Qt::RightButton, Qt::NoModifier, celula.center());
        // The window system follows a right click with the context-menu request.
        QContextMenuEvent pedido(QContextMenuEvent::Mouse, celula.center(), g().viewport()->mapToGlobal(celula.center()));
        QApplication::sendEvent(g().viewport(), &pedido);
        QTest::qWait(1);
        // The menu is reached as the popup now active, which works because the right click returns
        // while the menu is still up. Its entry is then found by its text and clicked where it is
        // drawn, as a user would do.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) {
            falha = QStringLiteral("the right click showed no menu");
            return;
        }
        QAction *acao = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == (todos ? u"Limpar Todos" : u"Limpar Registro"))
                acao = a;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(acao).center());
        QTest::qWait(1);
        // On the revenue list the entry is clicked all the same and the model stays as it was, so
        // a code that did get cleared there is found by a later comparison.
        if (!n.limpa) {
            // nothing to clear on the revenue list
        } else if (todos) {
            for (QString &c : atual)
                c.clear();
            salvos = atual; // cleared and written at once, with what was pending
        } else {
            atual[natureza].clear();
        }
    }

    // Clicking a row moves the cursor, and the look-up and the menu act on wherever it stands.
    // Clearing everything needs a draw of 0 out of four, so most clearings touch one nature and
    // leave codes for the other steps to work on.
    void umPasso() {
        const int linhas = g().dataSetModel()->rowCount();
        switch (p.ate(8)) {
        case 0:
        case 1:
            if (linhas > 0) {
                const int l = p.ate(linhas);
                p.anota(QStringLiteral("clica linha %1").arg(l));
                test::clicaLinha(g(), l);
            }
            break;
        case 2:
        case 3:
            busca();
            break;
        case 4:
            limpa(p.ate(4) == 0);
            break;
        case 5: {
            p.anota(QStringLiteral("Confirmar"));
            const qsizetype antes = r.textos.size();
            test::clica(*f.btnok);
            QTest::qWait(1);
            const QStringList ditos = r.textos.mid(antes);
            // The success message is required only when something was pending. With nothing to
            // save, whatever the window says or does not say is accepted.
            if (atual != salvos && ditos != QStringList{QStringLiteral("Salvo com sucesso!")})
                falha = QStringLiteral("Confirmar said [%1]").arg(ditos.join(u'/'));
            salvos = atual;
            break;
        }
        default: {
            if (p.ate(2) != 0)
                break;
            // "Sair (Esc)", the Esc key or the close box: what is pending is saved as the window closes.
            const int como = p.ate(3);
            p.anota(como == 0 ? QStringLiteral("Sair") : como == 1 ? QStringLiteral("Esc") : QStringLiteral("fecha a janela"));
            if (como == 0)
                test::clica(*f.BtnSair);
            else if (como == 1)
                test::tecla(g(), Qt::Key_Escape);
            else
                f.close();
            if (f.isVisible())
                falha = QStringLiteral("the window stayed open");
            salvos = atual;
            break;
        }
        }
    }
};

// Both correlation screens, as the main window opens them: the codes stored are those saved, each own
// nature listed once, and a nature stored twice takes its court code on both rows.
TEST(PasseioNaturezas, TheCourtCodesStoredAndShownAgainAreThoseSaved) {
    InstalacaoShell inst(InstalacaoShell::Opcoes{2019, QStringLiteral("2019"), 15400, 1850, QString::fromUtf8(kNaturezas)});
    ASSERT_TRUE(inst.iniciaTDM().isEmpty());
    for (const char *sql : kTribunalNaturezas)
        DM->ConexaoPCASP.ExecSQL(QString::fromUtf8(sql));
    RegistraPrograma();
    for (const Natureza *n : {&kDespesa, &kReceita}) {
        // Taken before the first walk of the screen. Every seed writes these codes back, so the
        // walks of one screen all start from the same rows.
        const Codigos inicio = codigosGuardados(*n);
        const int sementes = test::sementes(4);
        for (int s = 1; s <= sementes; ++s) {
            // The update goes by the nature and not by the row, so a nature stored twice gets the
            // code back on both copies. No code is written as the word null, any other between
            // quotes. The commit that follows ends this work before the window opens.
            for (auto i = inicio.cbegin(); i != inicio.cend(); ++i)
                DM->Conexao.ExecSQL(QStringLiteral("update %1 set COD_TCE = %2 where %3 = '%4'")
                                        .arg(QLatin1String(n->tabela),
                                             i.value().isEmpty() ? QStringLiteral("null") : u'\'' + i.value() + u'\'',
                                             QLatin1String(n->campo), i.key()));
            if (DM->Conexao.InTransaction())
                DM->Conexao.Commit();
            test::RespondeMensagens respostas;
            test::Passeio passeio(QStringLiteral("TFrmNaturezaDePara ") + QLatin1String(n->tipo), quint32(s));
            QString falha;
            Codigos esperado = inicio;
            for (int janela = 0; janela < 3 && falha.isEmpty(); ++janela) {
                passeio.anota(QStringLiteral("abre"));
                test::naJanela(
                    "TFrmNaturezaDePara",
                    [&](QWidget &w) {
                        auto &f = static_cast<TFrmNaturezaDePara &>(w);
                        // The reopened list shows the codes saved, on every nature listed, each once.
                        QStringList vistas;
                        // `esperado` is the starting codes at the first opening and the codes of
                        // the walk before at the later ones. The check runs over the rows listed,
                        // each of which may appear only once even when two rows of the table stand
                        // behind it.
                        for (int l = 0; l < f.DBGrid2->dataSetModel()->rowCount() && falha.isEmpty(); ++l) {
                            const auto *m = f.DBGrid2->dataSetModel();
                            const QString natureza = m->index(l, m->columnOf(QString::fromLatin1(n->campo))).data(Qt::EditRole).toString().trimmed();
                            const QString codigo = m->index(l, m->columnOf(QStringLiteral("COD_TCE"))).data(Qt::EditRole).toString().trimmed();
                            if (vistas.contains(natureza))
                                falha = QStringLiteral("%1 listed twice").arg(natureza);
                            else if (codigo != esperado.value(natureza))
                                falha = QStringLiteral("reopened with %1=\"%2\", saved \"%3\"").arg(natureza, codigo, esperado.value(natureza));
                            vistas << natureza;
                        }
                        if (!falha.isEmpty() || janela == 2)
                            return;
                        CaminhadaNaturezas c(f, *n, passeio, respostas, esperado);
                        c.anda(14);
                        falha = c.falha;
                        // Closing saves what is still pending.
                        esperado = c.atual;
                        // The walk may already have closed the window itself. If it has not, it is
                        // closed here, before the function returns, so that the saving on the way
                        // out is part of what the stored codes are compared with.
                        if (falha.isEmpty() && f.isVisible())
                            f.close();
                        if (falha.isEmpty() && f.isVisible())
                            falha = QStringLiteral("the window did not close: %1").arg(respostas.textos.join(u'/'));
                    },
                    [n] { forms::openForm(QStringLiteral("TFrmNaturezaDePara"), {{QStringLiteral("TipoDePara"), QString::fromLatin1(n->tipo)}}); });
                if (falha.isEmpty() && textoCodigos(codigosGuardados(*n)) != textoCodigos(esperado))
                    falha = QStringLiteral("stored %1, meant %2 (said: %3)")
                                .arg(textoCodigos(codigosGuardados(*n)), textoCodigos(esperado), respostas.textos.join(u'/'));
            }
            ASSERT_TRUE(falha.isEmpty()) << falha.toStdString() << "\n" << passeio.relato().toStdString();
        }
    }
}

// The conference list, printed from the revenue screen's button: every own code printed whole, in
// the order of the whole codes.
TEST(PasseioNaturezas, TheConferenceListPrintsEveryOwnCodeWholeInItsOrder) {
    InstalacaoShell inst(InstalacaoShell::Opcoes{2019, QStringLiteral("2019"), 15400, 1850, QString::fromUtf8(kNaturezas)});
    ASSERT_TRUE(inst.iniciaTDM().isEmpty());
    for (const char *sql : kTribunalNaturezas)
        DM->ConexaoPCASP.ExecSQL(QString::fromUtf8(sql));
    // Codes that agree in their first twelve characters, and a court code on one of them.
    for (const char *sql : {"INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE) VALUES (10, '1.3.2.1.00.1.2', 'DEPOSITOS B')",
                            "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE) VALUES (11, '1.3.2.1.00.1.10', 'DEPOSITOS J')",
                            "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (10, 60, 1, 'N', '1.3.2.1.00.1.2')",
                            "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (11, 61, 1, 'N', '1.3.2.1.00.1.10')",
                            "UPDATE RECTAB SET COD_TCE = '13210011' WHERE CODRE = '1.3.2.1.00.1.1'"})
        inst.executa(QString::fromLatin1(sql));
    RegistraPrograma();
    // Puts itself in place as the preview service when it is made and takes itself out when it
    // goes, so no later test is left with a pointer to it. It shows nothing: each document is
    // copied into `docs`, which lets the button's click return at once. Any choice of printer is
    // answered with false.
    struct Guarda final : report::PreviewService {
        Guarda() { report::setPreviewService(this); }
        ~Guarda() override { report::setPreviewService(nullptr); }
        void showPreview(const report::ReportDocument &d, const report::OutputSettings &) override { docs.push_back(d); }
        bool choosePrinter(QPrinter &, int) override { return false; }
        std::vector<report::ReportDocument> docs;
    } preview;
    test::RespondeMensagens respostas;
    test::naJanela(
        "TFrmNaturezaDePara", [](QWidget &w) { test::clica(*static_cast<TFrmNaturezaDePara &>(w).btnImpressao); },
        [] { forms::openForm(QStringLiteral("TFrmNaturezaDePara"), {{QStringLiteral("TipoDePara"), QStringLiteral("pReceita")}}); });
    // One click must give one document. If none came, the messages said by the window are the best
    // hint, so they are printed with the failure; stopping here also keeps front() from being
    // called on an empty list.
    ASSERT_EQ(preview.docs.size(), 1u) << respostas.textos.join(u'/').toStdString();
    QStringList codigos, tribunal;
    const report::ReportDocument &doc = preview.docs.front();
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::Box &b : doc.page(p).boxes) {
            if (b.component == QLatin1String("dbCodigoQUVA"))
                codigos << b.text;
            if (b.component == QLatin1String("dbCodigoTCE") && !b.text.isEmpty())
                tribunal << b.text;
        }
    // The order is that of the codes as text, so 1.3.2.1.00.1.10 stands between 1.3.2.1.00.1.1 and
    // 1.3.2.1.00.1.2. Cut to twelve characters all three would read "1.3.2.1.00.1". The code
    // 1.1.1.2.50.01.00 is stored twice and appears once.
    EXPECT_EQ(codigos, QStringList({QStringLiteral("1.1.1.2.50.01.00"), QStringLiteral("1.1.1.2.50.02.00"),
                                    QStringLiteral("1.3.2.1.00.1.1"), QStringLiteral("1.3.2.1.00.1.10"),
                                    QStringLiteral("1.3.2.1.00.1.2")}));
    // Only one of the listed natures has a court code, and boxes without text were left out when
    // collecting.
    EXPECT_EQ(tribunal, QStringList{QStringLiteral("13210011")});
    EXPECT_TRUE(test::confereEncaixe(preview.docs.front()).isEmpty())
        << test::confereEncaixe(preview.docs.front()).join(u'\n').toStdString();
}

// --- Importador XLS para XML: the court's tables written from the workbooks chosen ------------------

struct Planilha {
    QString caminho;
    QList<QStringList> linhas; // code, description, kind: the rows up to the first empty code
};

// A workbook as the court's table comes: a code as a number, a description with a "|" and a line
// break, an empty row that ends the table before more rows.
Planilha escrevePlanilha(const QString &caminho, bool receita) {
    // Writes the file and returns what should be read from it, so that the two cannot drift apart.
    // The path goes to the library as bytes in the file system's own encoding.
    lxw_workbook *wb = workbook_new(QFile::encodeName(caminho).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Planilha1");
    Planilha p{caminho, {}};
    const QList<QStringList> linhas = receita
        ? QList<QStringList>{{QStringLiteral("1112.50.0.1"), QStringLiteral("IPTU | Taxas"), QStringLiteral("A")},
                             {QStringLiteral("11120000"), QStringLiteral("Impostos\nsobre o Patrimônio"), QStringLiteral("S")}}
        : QList<QStringList>{{QStringLiteral("31900400"), QStringLiteral("Contratação por Tempo Determinado"), QString()},
                             {QStringLiteral("3.1.90.11.00"), QStringLiteral("Vencimentos | Vantagens\nFixas"), QString()}};
    for (int l = 0; l < linhas.size(); ++l) {
        // The first expense code is written as a number and not as text. The table must still hold
        // it as "31900400", without decimals or grouping, because that text is what `linhas`
        // expects.
        if (l == 0 && !receita)
            worksheet_write_number(ws, lxw_row_t(l), 0, 31900400, nullptr);
        else
            worksheet_write_string(ws, lxw_row_t(l), 0, linhas[l][0].toUtf8().constData(), nullptr);
        for (int c = 1; c < 3; ++c)
            if (!linhas[l][c].isEmpty())
                worksheet_write_string(ws, lxw_row_t(l), lxw_col_t(c), linhas[l][c].toUtf8().constData(), nullptr);
        p.linhas << linhas[l];
    }
    // Rows are counted from 0: with two rows in 0 and 1, row 2 stays empty and this code lands in
    // row 3. It is not in `p.linhas`, so an import that read past the empty row would show it as a
    // difference.
    worksheet_write_string(ws, lxw_row_t(linhas.size() + 1), 0, "99999999", nullptr); // after the end
    // Until this call there is no workbook on the disk: closing is what writes it, and it also
    // frees the workbook and its sheet.
    workbook_close(wb);
    return p;
}

// The rows of a table file as the suite reads them; "ausente" when there is none.
QString tabelaGravada(const QString &arquivo) {
    if (!QFile::exists(arquivo))
        return QStringLiteral("ausente");
    data::TClientDataSet cds(QStringLiteral("cdsLido"));
    cds.LoadFromFile(arquivo);
    QStringList l;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        QStringList c;
        for (int i = 0; i < cds.FieldCount(); ++i)
            c << cds.Fields(i)->AsString();
        l << c.join(u'|');
    }
    return l.join(u" / ");
}

// Builds the text tabelaGravada should give. With `comTipo` the kind is the third field even when
// it is empty, so a row then ends in "|"; without it only code and description remain.
QString tabelaDe(const Planilha &p, bool comTipo) {
    QStringList l;
    for (const QStringList &linha : p.linhas)
        l << (comTipo ? linha : linha.mid(0, 2)).join(u'|');
    return l.join(u" / ");
}

// The walk picks a table and a workbook independently, so either workbook may be turned into
// either table. `esperado` holds what each of the two files should contain; it changes only on a
// successful "Gerar" and carries over from the first window of a seed to the second.
TEST(PasseioImportaXLS, EachTableFileHoldsTheRowsOfTheLastWorkbookGenerated) {
    InstalacaoShell inst(InstalacaoShell::Opcoes{});
    ASSERT_TRUE(inst.iniciaTDM().isEmpty());
    RegistraPrograma();
    QTemporaryDir entrada;
    const Planilha despesa = escrevePlanilha(entrada.filePath(QStringLiteral("Natureza_Despesa_TCE_MA_2019.xlsx")), false);
    const Planilha receita = escrevePlanilha(entrada.filePath(QStringLiteral("Natureza_Receita_TCE_MA_2019.xlsx")), true);
    const QString danificada = entrada.filePath(QStringLiteral("danificada.xlsx"));
    {
        QFile f(danificada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Starts with the four bytes a ZIP file, and so an xlsx, starts with, followed by plain
        // text. It gets past a look at the signature and fails only when it is really opened.
        f.write("PK\x03\x04 nao e uma planilha");
    }
    // The two lists go together by position, and `esperado` follows them: place 0 is the expense
    // table, place 1 the revenue table. The first list must hold the texts of the window's box, as
    // the choice is looked up in it.
    const QStringList opcoes{QStringLiteral("Natureza_Despesa_TCE_MA_2019"), QStringLiteral("Natureza_Receita_TCE_MA_2019")};
    const QStringList arquivos{QStringLiteral("NATUREZA_DESPESA_TCE_MA_2019.XML"), QStringLiteral("NATUREZA_RECEITA_TCE_MA_2019.XML")};
    const int n = test::sementes(4);
    for (int s = 1; s <= n; ++s) {
        test::RespondeMensagens respostas;
        test::Passeio passeio(QStringLiteral("TfrmImportaXLS"), quint32(s));
        QString falha, pasta;
        QStringList esperado; // per table
        for (int janela = 0; janela < 2 && falha.isEmpty(); ++janela) {
            passeio.anota(QStringLiteral("abre"));
            test::naJanela(
                "TfrmImportaXLS",
                [&](QWidget &w) {
                    auto &f = static_cast<TfrmImportaXLS &>(w);
                    // Done once per seed, at its first window, because the folder is only known
                    // from the window itself. Files left by the seed before are removed, so
                    // "ausente" is the right expectation for both tables. The second window must
                    // find the files as the first one left them.
                    if (pasta.isEmpty()) {
                        pasta = f.edSalvar->text();
                        for (const QString &a : arquivos)
                            QFile::remove(QDir(pasta).filePath(a));
                        esperado = QStringList{QStringLiteral("ausente"), QStringLiteral("ausente")};
                    }
                    for (int passo = 0; passo < 10 && falha.isEmpty() && f.isVisible(); ++passo) {
                        switch (passeio.ate(5)) {
                        case 0: {
                            // The table, by the keyboard on the list (the path follows the name chosen).
                            const bool desce = passeio.moeda();
                            passeio.anota(desce ? QStringLiteral("seta abaixo na lista") : QStringLiteral("seta acima na lista"));
                            f.CbSelecao->setFocus();
                            test::tecla(*f.CbSelecao, desce ? Qt::Key_Down : Qt::Key_Up);
                            break;
                        }
                        case 1:
                        case 2: {
                            // Both workbooks, the damaged one, a file that does not exist and a
                            // folder. The path only has to be taken as written here; what comes of
                            // it is settled when "Gerar" is clicked.
                            const QString caminho = passeio.umDe(QStringList{despesa.caminho, receita.caminho, danificada,
                                                                             entrada.filePath(QStringLiteral("nao_existe.xlsx")),
                                                                             entrada.path()});
                            const bool colando = passeio.moeda();
                            passeio.anota(QStringLiteral("%1 \"%2\"").arg(colando ? u"cola" : u"digita", QFileInfo(caminho).fileName()));
                            colando ? test::cola(*f.edCaminho, caminho) : test::digita(*f.edCaminho, caminho);
                            if (f.edCaminho->text() != caminho)
                                falha = QStringLiteral("the path box holds \"%1\"").arg(f.edCaminho->text());
                            break;
                        }
                        case 3: {
                            // Only over the workbooks of this walk (the path the window starts with is
                            // the machine's temporary folder).
                            if (QFileInfo(f.edCaminho->text()).absolutePath() != QFileInfo(entrada.path()).absoluteFilePath())
                                break;
                            passeio.anota(QStringLiteral("Gerar (%1, %2)").arg(f.CbSelecao->currentText(), QFileInfo(f.edCaminho->text()).fileName()));
                            const qsizetype antes = respostas.textos.size();
                            const int t = int(opcoes.indexOf(f.CbSelecao->currentText()));
                            const QString caminho = f.edCaminho->text();
                            test::clica(*f.BitAgis);
                            QTest::qWait(1);
                            const QStringList ditos = respostas.textos.mid(antes);
                            const bool bom = t >= 0 && (caminho == despesa.caminho || caminho == receita.caminho);
                            // The success message must come exactly when a table is chosen and the
                            // path is one of the two good workbooks. The branch after it covers
                            // the refusals, which must consist of one message, whatever it says.
                            if (bom != (ditos == QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")}))
                                falha = QStringLiteral("Gerar said [%1]").arg(ditos.join(u'/'));
                            else if (ditos.size() != 1)
                                falha = QStringLiteral("Gerar said [%1]").arg(ditos.join(u'/'));
                            if (bom)
                                esperado[t] = tabelaDe(caminho == despesa.caminho ? despesa : receita, t == 1);
                            // Both files are read after every "Gerar", also after a refused one: a
                            // failure must leave the last good table whole, and generating one
                            // table must not touch the other.
                            for (int i = 0; i < 2 && falha.isEmpty(); ++i)
                                if (tabelaGravada(QDir(pasta).filePath(arquivos[i])) != esperado[i])
                                    falha = QStringLiteral("%1 holds [%2], meant [%3]")
                                                .arg(arquivos[i], tabelaGravada(QDir(pasta).filePath(arquivos[i])), esperado[i]);
                            break;
                        }
                        default:
                            if (passeio.ate(3) != 0)
                                break;
                            if (passeio.moeda()) {
                                passeio.anota(QStringLiteral("Sair"));
                                test::clica(*f.BitSair);
                            } else {
                                passeio.anota(QStringLiteral("Esc"));
                                test::tecla(*f.edCaminho, Qt::Key_Escape);
                            }
                            break;
                        }
                    }
                },
                [] { forms::openForm(QStringLiteral("TfrmImportaXLS")); });
            // Read once more with the window gone, since closing it must neither write nor remove
            // a table. The check is passed over if no window ever told the folder.
            for (int i = 0; i < 2 && falha.isEmpty() && !pasta.isEmpty(); ++i)
                if (tabelaGravada(QDir(pasta).filePath(arquivos[i])) != esperado[i])
                    falha = QStringLiteral("after closing %1 holds [%2], meant [%3]")
                                .arg(arquivos[i], tabelaGravada(QDir(pasta).filePath(arquivos[i])), esperado[i]);
        }
        ASSERT_TRUE(falha.isEmpty()) << falha.toStdString() << "\n" << passeio.relato().toStdString();
    }
}

// --- Amounts as the lists show them --------------------------------------------------------------------

// Every amount of the window's lists (a decimal column of the database), as the grid paints it: two
// decimals, the thousands grouped, as the suite shows money. `lidos` counts the values read.
QStringList amountsNotAsMoney(QWidget &janela, const QString &nome, int &lidos) {
    // An optional minus, groups of three set off by points, and two decimals after a comma. "7,50"
    // and "185.000,00" pass; "45,3" lacks a decimal, and "185000" lacks both the points and the
    // comma.
    static const QRegularExpression dinheiro(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*,\d{2}$)"));
    QStringList falhas;
    for (ui::DataSetGrid *g : janela.findChildren<ui::DataSetGrid *>()) {
        data::DataSetModel *m = g->dataSetModel();
        if (!g->isVisibleTo(&janela) || !m)
            continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            // Only decimal fields with two places are amounts here. Numbers of another type or
            // scale, such as codes and counters, are passed over, and so are columns the user does
            // not see.
            const data::TField *f = m->fieldAt(c);
            if (!f || g->isColumnHidden(c) ||
                (f->DataType() != data::FieldType::BCD && f->DataType() != data::FieldType::Currency) || f->Scale() != 2)
                continue;
            // The first 50 rows of a column are enough, since one column is formatted in one way.
            // Empty cells are skipped without being counted, so a list of nothing but empty
            // amounts still counts as not read.
            for (int l = 0; l < std::min(m->rowCount(), 50); ++l) {
                const QString t = m->index(l, c).data(Qt::DisplayRole).toString();
                if (t.isEmpty())
                    continue;
                ++lidos;
                if (!dinheiro.match(t).hasMatch()) {
                    falhas << QStringLiteral("%1 %2 \"%3\" shows \"%4\"")
                                  .arg(nome, g->objectName(), m->headerData(c, Qt::Horizontal).toString(), t);
                    // One report per column: the other rows would only repeat it.
                    break;
                }
            }
        }
    }
    return falhas;
}

// The lists of the withholding, payroll and correlation windows and the lookups F2 opens from them, on
// the demonstration's rows: no amount reads as another ("45,3", "185000").
TEST(PasseioCadastrosDemo, EveryAmountOfTheListsAndTheirLookupsReadsAsMoney) {
    // Beside the demonstration's rows: an ISS receipt of entity 1 with its adjusted value, and a
    // family-pay order of 185000 waiting for its court code.
    test::InstalacaoDemo demo(2025, QStringLiteral(R"(
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, CODRE) VALUES (99001, 1, 99001, 1, 'N', '1118.02.3.1.01');
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC, HISTO, VAREC_TCE)
  VALUES (99001, 1, 99001, 99001, '2025-02-10', 7.5, 'ISS RETIDO', 7.5);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (99001, 1, 8990, 1, 'S', '113810801');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (99001, 1, 99001, 8990, 99001, '2025-02-10', 185000);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG) VALUES (99001, 1, 99001, 1, 99001);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, EMPRESA, DTPAG) VALUES (99001, 1, 99001, 1, 1, '2025-02-10');
)"));
    ASSERT_TRUE(demo.erros.isEmpty()) << demo.erros.join(u'\n').toStdString();
    RegistraPrograma();
    InstalaAppException();
    // The screens to open by class name. Where a list and a look-up class are given, F2 is also
    // pressed on the first row of that list; the empty text stands for no look-up and is tested by
    // its first character.
    const struct {
        const char *classe;
        const char *grade = "";   // the list F2 opens a lookup from
        const char *pesquisa = ""; // ... and the lookup's class
    } telas[] = {
        {"TFSAEConsignacao"},
        {"TFrmArrec"},
        {"TFSincRefFolhaLiq"},
        {"TFSincRefFolha"},
        {"TFrmCorrelacaoTransferencia", "dbgTransferencias", "TFrmPesquisaEmpLiq"},
        {"TFrmExtra", "DBGrid2", "TFrmBuscaExtra"},
        {"TFrmDeParaRP"},
    };
    QStringList falhas;
    for (const auto &t : telas) {
        test::RespondeMensagens respostas;
        int lidos = 0, lidosNaPesquisa = 0;
        test::naJanela(
            t.classe,
            [&](QWidget &w) {
                // The entity of the demonstration's rows, where the window asks for one.
                if (auto *caixa = w.findChild<CaixaEntidade *>(); caixa && caixa->isVisibleTo(&w)) {
                    test::digita(*caixa->edEntidade, QStringLiteral("1"));
                    if (auto *b = w.findChild<QPushButton *>(QStringLiteral("btPesquisar")); b && b->isVisibleTo(&w))
                        test::clica(*b);
                }
                falhas += amountsNotAsMoney(w, QString::fromLatin1(t.classe), lidos);
                auto *g = *t.grade ? w.findChild<ui::DataSetGrid *>(QString::fromLatin1(t.grade)) : nullptr;
                if (!g)
                    return;
                // The look-up is read while the window beneath it is still open. The row has to be
                // clicked before F2 is pressed, because the look-up is opened for the row the
                // cursor is on.
                test::naJanela(
                    t.pesquisa,
                    [&](QWidget &p) {
                        // The family-pay lookup lists the commitments of the order's kind.
                        if (auto *r = p.findChild<QAbstractButton *>(QStringLiteral("rbEmpenho")))
                            test::clica(*r);
                        if (auto *b = p.findChild<QPushButton *>(QStringLiteral("btPesquisar")); b && b->isVisibleTo(&p))
                            test::clica(*b);
                        falhas += amountsNotAsMoney(p, QString::fromLatin1(t.pesquisa), lidosNaPesquisa);
                    },
                    [&] {
                        test::clicaLinha(*g, 0);
                        test::tecla(*g->viewport(), Qt::Key_F2);
                    });
            },
            [&] { forms::openForm(QLatin1String(t.classe)); });
        // The rows have amounts in each list but the transfers' and the family-pay orders' (they show
        // none): a list that shows none was not reached.
        if (lidos == 0 && QLatin1String(t.classe) != QLatin1String("TFrmCorrelacaoTransferencia") &&
            QLatin1String(t.classe) != QLatin1String("TFrmExtra"))
            falhas << QStringLiteral("%1: no amount read").arg(QLatin1String(t.classe));
        // A look-up that never opened leaves its count at 0 as well, so this also catches an F2
        // that did nothing.
        if (*t.pesquisa && lidosNaPesquisa == 0)
            falhas << QStringLiteral("%1: no amount read").arg(QLatin1String(t.pesquisa));
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// --- Every registration and correlation screen of the main window, on the demonstration database --

// The rows a reopened window shows are those saved: what was typed into its grids and confirmed with
// its save button, nothing of what was abandoned, deleted or refused; refusals are said and keep the
// text in its cell.
TEST(PasseioCadastrosDemo, EveryRegistrationWindowShowsAgainExactlyTheRowsSaved) {
    test::InstalacaoDemo demo;
    ASSERT_TRUE(demo.erros.isEmpty()) << demo.erros.join(u'\n').toStdString();
    RegistraPrograma();
    InstalaAppException();
    // `classe` is the name the screen is registered and opened under, `janela` the class of the
    // window that then appears. They differ for the screens that share TFComplemento, so waiting
    // for a window by the registered name would not find those.
    struct Tela {
        const char *classe;
        const char *janela;
        QVariantMap campos;
        bool salvaAoFechar = false; // the correlations save what is pending as they close
        const char *soPositivos = ""; // the list shows only the rows with an agreement above zero
    };
    const QList<Tela> telas{
        {"TFSAEFornecedor", "TFComplemento", {}},
        {"TFSAEBanco", "TFComplemento", {}},
        {"TFSAEBancoCredor", "TFComplemento", {}},
        {"TFSAEPrecatorio", "TFComplemento", {}},
        {"TFSAEConvenio", "TFComplemento", {}},
        {"TFSAEConvenioParc", "TFComplemento", {}, false, "CONVENIO"},
        {"TFSAEConvenioReceitParc", "TFComplemento", {}, false, "CONVENIO"},
        {"TFSINCOrgao", "TFComplemento", {}},
        {"TFSAEConsignacao", "TFSAEConsignacao", {}},
        {"TFrmArrec", "TFrmArrec", {}},
        {"TFSincRefFolhaLiq", "TFSincRefFolhaLiq", {}},
        {"TFSincRefFolha", "TFSincRefFolha", {}},
        {"TFrmCorrelacaoTransferencia", "TFrmCorrelacaoTransferencia", {}, true},
        {"TFrmExtra", "TFrmExtra", {}},
        {"TFrmDeParaRP", "TFrmDeParaRP", {}, true},
    };
    const int n = test::sementes(1);
    QStringList falhas;
    for (const Tela &t : telas) {
        // Checked before any walk on the screen: with a misspelt or unregistered name the test
        // stops here and names the class, instead of waiting for a window that cannot come.
        ASSERT_TRUE(forms::isRegistered(QLatin1String(t.classe))) << t.classe;
        for (int s = 1; s <= n; ++s) {
            // The walk itself is in test::passeiaTabela, which answers with an empty text when all
            // went well. The options are given by position, so the order of the values in the
            // braces matters. Failures are gathered and shown together at the end, so one bad
            // screen does not hide the others.
            const QString f = test::passeiaTabela(QLatin1String(t.classe), t.campos, quint32(s), 12,
                                                  QLatin1String(t.janela),
                                                  {t.salvaAoFechar, false, false, QString(), QLatin1String(t.soPositivos)});
            if (!f.isEmpty())
                falhas << f;
        }
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n\n")).toStdString();
}

} // namespace
