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
#include "registrations/units/TFSAEEntidade.h"
#include "shell/InstalacaoShell.h"
#include "support/PasseioGrade.h"
#include "support/PasseioTelas.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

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
    if (DM->Conexao.InTransaction())
        DM->Conexao.Commit();
    l.sort();
    return l;
}

// Two units with an entity behind them; a saved authoriser period of the first in March.
const char *kUnidades = R"(
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO, LIQUIDANTE_CPF)
VALUES (1, 1, '01', '02', '001', 'GABINETE', '0102001', NULL);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO, LIQUIDANTE_CPF)
VALUES (2, 1, '01', '03', '001', 'SAUDE', '0103001', NULL);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 1, 1, 1, 'N', '0102001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO) VALUES (2, 1, 2, 2, 'N', '0103001');
INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, ID, PODER, ORGAO, UNIDADE, LIQUIDANTE_CPF,
    LIQUIDANTE_NOME, DT_INICIO, DT_FIM)
VALUES (-1, 1, 1, '01', '02', '001', '111.444.777-35', 'MARIA', DATE '2025-03-01', DATE '2025-03-31');
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME, DTINI, DTFIM)
VALUES (-1, 1, 1, '11144477735', 'MARIA', DATE '2025-01-01', DATE '2025-12-31');
)";

class PasseioCadastros : public ::testing::Test {
protected:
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
    QDate inicio, fim;
};

QString textoPeriodos(const QList<Periodo> &ps) {
    QStringList l;
    for (const Periodo &p : ps)
        l << QStringLiteral("%1|%2|%3").arg(p.cpf, p.inicio.toString(Qt::ISODate), p.fim.toString(Qt::ISODate));
    l.sort();
    return l.join(u' ');
}

QString periodosGuardados() {
    QStringList l;
    for (const QString &linha :
         linhas(QStringLiteral("select LIQUIDANTE_CPF, DT_INICIO, DT_FIM from TABUNIDADE_LIQUIDANTE "
                               "where ORGAO = '02'"))) {
        QStringList c = linha.split(u'|');
        c[0] = SomenteNumeros(c[0]);
        l << c.join(u'|');
    }
    l.sort();
    return l.join(u' ');
}

class CaminhadaUnidade {
public:
    CaminhadaUnidade(TFSAEEntidade &f, test::Passeio &p, test::RespondeMensagens &r) : f(f), p(p), r(r) {
        salvos << Periodo{QStringLiteral("11144477735"), QDate(2025, 3, 1), QDate(2025, 3, 31)};
    }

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

    // Types into a cell of the row being typed; answers whether the grid took the text. A refused
    // text must be said and stay in its editor.
    bool celula(const char *campo, const QString &texto, bool deveRecusar) {
        const int linha = g().dataSetModel()->currentRow();
        QWidget *e = test::abreCelula(g(), linha, coluna(campo));
        if (!e) {
            falha = QStringLiteral("no editor opened on %1").arg(QLatin1String(campo));
            return false;
        }
        const qsizetype antes = r.textos.size();
        const bool colando = p.moeda();
        colando ? test::cola(*e, texto) : test::digita(*e, texto);
        const int tecla = p.umDe(QList<int>{Qt::Key_Return, Qt::Key_Tab});
        p.anota(QStringLiteral("%1 %2 \"%3\" e %4")
                    .arg(colando ? u"cola" : u"digita", QLatin1String(campo), texto,
                         tecla == Qt::Key_Return ? u"Enter" : u"Tab"));
        QPointer<QWidget> editor = e;
        test::tecla(*e, tecla);
        QTest::qWait(1); // the message of a refused value comes once the grid is done with it
        const bool disse = r.textos.size() > antes;
        const bool aberto = editor && g().indexWidget(g().dataSetModel()->index(linha, coluna(campo))) == editor;
        if (deveRecusar) {
            if (!disse || !aberto)
                falha = QStringLiteral("%1 \"%2\" refused %3").arg(QLatin1String(campo), texto,
                                                                   disse ? u"and the editor went" : u"without a word");
            else if (qobject_cast<QLineEdit *>(editor.data()) &&
                     SomenteNumeros(qobject_cast<QLineEdit *>(editor.data())->text()) != SomenteNumeros(texto))
                falha = QStringLiteral("%1 refused \"%2\" and lost it").arg(QLatin1String(campo), texto);
            return false;
        }
        if (disse)
            falha = QStringLiteral("%1 \"%2\" refused: %3").arg(QLatin1String(campo), texto, r.textos.mid(antes).join(u'/'));
        return true;
    }

    // A new period typed cell by cell; a bad value is refused, then corrected or abandoned.
    void novoPeriodo() {
        data::TDataSet *ds = g().dataSet();
        if (ds->State() != data::DataSetState::Browse)
            return;
        p.anota(QStringLiteral("novo período"));
        g().setFocus();
        if (ds->IsEmpty() && ds->State() == data::DataSetState::Browse)
            ds->Append();
        else {
            // Enter at the end of the last row starts a new one, as the list's help says.
            test::clicaLinha(g(), g().dataSetModel()->rowCount() - 1, coluna("DT_FIM"));
            for (int i = 0; i < 3 && ds->State() != data::DataSetState::Insert; ++i)
                test::tecla(*g().viewport(), Qt::Key_Return);
        }
        if (ds->State() != data::DataSetState::Insert) {
            falha = QStringLiteral("no new row");
            return;
        }
        const int mes = ++m_mes; // a month of its own: periods never overlap unless meant
        pendente = Periodo{};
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
        const QDate ini(2025, mes, 1);
        const bool dataRuim = p.ate(4) == 0;
        if (!celula("DT_INICIO", dataRuim ? QStringLiteral("31/02/2025") : ini.toString(QStringLiteral("dd/MM/yyyy")),
                    dataRuim)) {
            if (!falha.isEmpty())
                return;
            if (!celula("DT_INICIO", ini.toString(QStringLiteral("dd/MM/yyyy")), false))
                return;
        }
        pendente->inicio = ini;
        // Now and then a period that ends before it starts.
        const bool antes = p.ate(4) == 0;
        const QDate fim = antes ? ini.addDays(-1) : ini.addMonths(1).addDays(-1);
        if (!celula("DT_FIM", fim.toString(QStringLiteral("dd/MM/yyyy")), false))
            return;
        pendente->fim = fim;
    }

    bool pendenteValido() const {
        return pendente && pendente->inicio.isValid() && pendente->fim.isValid() && pendente->inicio <= pendente->fim &&
               pendente->inicio.year() == 2025 && pendente->fim.year() == 2025;
    }

    void umPasso() {
        switch (p.ate(5)) {
        case 0:
        case 1:
            novoPeriodo();
            break;
        case 2: {
            p.anota(QStringLiteral("Salvar"));
            const qsizetype antes = r.textos.size();
            test::clica(*f.btnOK);
            QTest::qWait(1);
            if (!pendente)
                break;
            if (pendenteValido()) {
                salvos << *pendente;
                pendente.reset();
            } else if (r.textos.size() == antes) {
                falha = QStringLiteral("an invalid period saved without a word");
            }
            break;
        }
        case 3: {
            if (!pendente)
                break;
            p.anota(QStringLiteral("Esc na grade"));
            g().setFocus();
            test::tecla(*g().viewport(), Qt::Key_Escape);
            if (g().dataSet()->State() == data::DataSetState::Browse && f.cdsLiquidante().ChangeCount() == 0)
                pendente.reset();
            break;
        }
        default: {
            if (p.ate(3) != 0)
                break;
            const bool sim = p.moeda();
            p.anota(QStringLiteral("Voltar e %1").arg(sim ? u"Sim" : u"Não"));
            r.responde(sim ? QStringLiteral("Sim") : QStringLiteral("Não"));
            test::clica(*f.btncancelar);
            r.responde({});
            if (pendente && sim && pendenteValido())
                salvos << *pendente;
            if (f.isVisible() && !falha.isEmpty())
                break;
            pendente.reset();
            break;
        }
        }
    }

    std::optional<Periodo> pendente;
    int m_mes = 3;
};

TEST_F(PasseioCadastros, BudgetUnitPeriodsStoredAreThePeriodsSaved) {
    const int n = test::sementes(6);
    for (int s = 1; s <= n; ++s) {
        linhas(QStringLiteral("select 1 from RDB$DATABASE"));
        // Back to the March period alone (its key is the database's own: the trigger numbers it).
        DM->Conexao.ExecSQL(QStringLiteral("delete from TABUNIDADE_LIQUIDANTE where ID is distinct from 1"));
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

// --- Ordenadores de Despesa ---------------------------------------------------------------------------

// A valid CPF of its own for each number, with its check digits.
QString cpfDe(int n) {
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

struct Ordenador {
    QString nome;
    QDate inicio, fim;
};
using Ordenadores = QMap<QString, Ordenador>; // by CPF digits

QString textoOrdenadores(const Ordenadores &o) {
    QStringList l;
    for (auto i = o.cbegin(); i != o.cend(); ++i)
        l << QStringLiteral("%1|%2|%3|%4").arg(i.key(), i->nome.left(10), i->inicio.toString(Qt::ISODate),
                                             i->fim.toString(Qt::ISODate));
    return l.join(u' ');
}

Ordenadores ordenadoresGuardados() {
    Ordenadores o;
    for (const QString &linha : linhas(QStringLiteral("select CPF, NOME, DTINI, DTFIM from VESKO_ORDENADOR"))) {
        const QStringList c = linha.split(u'|');
        o.insert(SomenteNumeros(c[0]), {c[1], QDate::fromString(c[2], Qt::ISODate), QDate::fromString(c[3], Qt::ISODate)});
    }
    return o;
}

class CaminhadaOrdenador {
public:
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
        const int n = p.umDe(QList<int>{5, 100, 101});
        const QString t = n == 5 ? QStringLiteral("Jo\u00e3o %1").arg(contador) : QString(n, u'N');
        const bool colando = p.moeda();
        p.anota(QStringLiteral("%1 nome de %2 caracteres").arg(colando ? u"cola" : u"digita").arg(t.size()));
        const bool aceitou = escreve(f.edNome, t, colando);
        if (aceitou != (n <= 100)) {
            falha = QStringLiteral("a name of %1 characters %2").arg(n).arg(aceitou ? u"accepted" : u"refused");
            return;
        }
        if (!aceitou) {
            if (f.edNome->text() != t)
                falha = QStringLiteral("a refused name left its edit");
            escreve(f.edNome, QStringLiteral("Corrigido"));
            pendente->nome = QStringLiteral("Corrigido");
            return;
        }
        pendente->nome = t;
    }
    bool valido() const {
        return pendente && !pendente->nome.trimmed().isEmpty() &&
               (!pendente->inicio.isValid() || !pendente->fim.isValid() || pendente->fim >= pendente->inicio);
    }
    void confirma() {
        p.anota(QStringLiteral("Confirmar"));
        const qsizetype antes = r.textos.size();
        test::clica(*f.BtnOk);
        if (!pendente)
            return;
        const bool recusou = r.textos.size() > antes;
        if (recusou == valido()) {
            falha = QStringLiteral("Confirmar %1: %2").arg(recusou ? u"refused" : u"accepted", r.textos.mid(antes).join(u'/'));
            return;
        }
        if (!recusou) {
            salvos.insert(cpf, *pendente);
            pendente.reset();
        }
    }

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
            cpf = cpfDe(++contador);
            const bool colando = p.moeda();
            p.anota(QStringLiteral("Inserir, %1 o CPF %2").arg(colando ? u"cola" : u"digita", cpf));
            test::clica(*f.BtnIncluir);
            pendente = Ordenador{};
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

// --- Every registration and correlation screen of the main window, on the demonstration database --

// The rows a reopened window shows are those saved: what was typed into its grids and confirmed with
// its save button, nothing of what was abandoned, deleted or refused; refusals are said and keep the
// text in its cell.
TEST(PasseioCadastrosDemo, EveryRegistrationWindowShowsAgainExactlyTheRowsSaved) {
    test::InstalacaoDemo demo;
    ASSERT_TRUE(demo.erros.isEmpty()) << demo.erros.join(u'\n').toStdString();
    RegistraPrograma();
    InstalaAppException();
    struct Tela {
        const char *classe;
        const char *janela;
        QVariantMap campos;
        bool salvaAoFechar = false; // the correlations save what is pending as they close
    };
    const QList<Tela> telas{
        {"TFSAEFornecedor", "TFComplemento", {}},
        {"TFSAEBanco", "TFComplemento", {}},
        {"TFSAEBancoCredor", "TFComplemento", {}},
        {"TFSAEPrecatorio", "TFComplemento", {}},
        {"TFSAEConvenio", "TFComplemento", {}},
        {"TFSAEConvenioParc", "TFComplemento", {}},
        {"TFSAEConvenioReceitParc", "TFComplemento", {}},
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
        ASSERT_TRUE(forms::isRegistered(QLatin1String(t.classe))) << t.classe;
        for (int s = 1; s <= n; ++s) {
            const QString f = test::passeiaTabela(QLatin1String(t.classe), t.campos, quint32(s), 12,
                                                  QLatin1String(t.janela), {t.salvaAoFechar, false});
            if (!f.isEmpty())
                falhas << f;
        }
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n\n")).toStdString();
}

} // namespace
