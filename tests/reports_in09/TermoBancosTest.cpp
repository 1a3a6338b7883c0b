#include "shell/InstalacaoShell.h"
#include "reports_in09/AnexosTestSupport.h"

#include "core/components/TEvCriptografa.h"
#include "core/modules/FormRegistry.h"
#include "platform/report/Rtf.h"
#include "reports_in09/demonstratives/TDm_DMT4.h"
#include "reports_in09/demonstratives/TFDMT04.h"
#include "reports_in09/demonstratives/TfrmEditor.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/TFrmAnexos.h"
#include "support/ModalWatch.h"
#include "support/PdfTools.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <vector>

using namespace vesko;

namespace {

using in09test::portal;

// Bank accounts at 30/06/2025, by hand:
//   entity 1: account 21 (Banco do Brasil) 1200 - 200 = 1000, and 5000 more only on 01/07;
//             account 23 (Banco do Brasil) 250.75; account 25 (Banco do Brasil) 100 - 100 = 0;
//             cash account 11 ('3111...') 500, never a bank balance.
//   entity 2: account 22 (Caixa) -50, overdrawn; account 24 (Bradesco) 300.
//   all: 1000 + 250.75 + 0 - 50 + 300 = 1500.75; entity 1: 1250.75; entity 2: 250.00.
const char *const kBancos = R"(
UPDATE CADCLI SET TESN = 'JOÃO TESOUREIRO', SECN = 'MARIA SECRETÁRIA';
INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME) VALUES (1, 1, '001', 'BANCO DO BRASIL');
INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME) VALUES (2, 1, '104', 'CAIXA ECONÔMICA FEDERAL');
INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME) VALUES (3, 1, '237', 'BANCO BRADESCO');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (1, 1, 11, 1, NULL, '311110100');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (2, 1, 21, 1, '001', '311210100');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (3, 1, 23, 1, '001', '311210300');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (4, 1, 25, 1, '001', '311210500');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (5, 1, 22, 2, '104', '311210200');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (6, 1, 24, 2, '237', '311210400');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (1, 1, 11, '2025-01-10', 0, 500);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (2, 1, 21, '2025-01-05', 0, 1200);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (3, 1, 21, '2025-03-10', 200, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (4, 1, 21, '2025-07-01', 0, 5000);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (5, 1, 23, '2025-02-01', 0, 250.75);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (6, 1, 25, '2025-02-01', 0, 100);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (7, 1, 25, '2025-02-15', 100, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (8, 1, 22, '2025-02-01', 50, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (9, 1, 24, '2025-03-01', 0, 300);
)";

const QDate kFim(2025, 6, 30);

// The items of the bank paragraph, written from the term's rules.
const QString kBradesco = QStringLiteral(
    "1º) que agência local do Banco BANCO BRADESCO informou existir, na conta nº 24 aberta em nome da "
    "Prefeitura,  um saldo de R$ 300,00 (trezentos reais)  no dia, mês e ano acima mencidados;\n\n");
QString brasil(int n) {
    return QString::number(n) +
           QStringLiteral("º) que agência local do Banco BANCO DO BRASIL informou existir, na conta nº 21 aberta em "
                          "nome da Prefeitura,  um saldo de R$ 1.000,00 (um mil reais) , na conta nº 23 um saldo de "
                          "R$ 250,75 (duzentos e cinquenta reais e setenta e cinco centavos)  no dia, mês e ano "
                          "acima mencidados;\n\n");
}
// A bank without an account with money in it: the closing words only.
const QString kSemConta = QStringLiteral(" no dia, mês e ano acima mencidados;\n\n");

// A template of the term: every placeholder, "<ANO>" twice, one inside a longer word, accents as RTF
// escapes, and a group our reader skips (the document's information), so that a rewrite would show.
const QByteArray kModelo =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\info{\\author Tabelas}}\r\n"
    "\\pard\\f0\\fs22 Termo de <CIDADE> em <ANO>.\\par\r\n"
    "Entidade: <NOME>; Secret\\'e1rio <SEC1>; Tesoureiro <TESO>.\\par\r\n"
    "Saldo <SALDO>, por extenso <EXTENSO>.\\par\r\n"
    "<SALDOS_ZADIVA>\\par\r\n"
    "Exerc\\'edcio <ANO>, n\\'e3o <ANO>S.\\par\r\n"
    "}\r\n";

QByteArray leArquivo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void gravaArquivo(const QString &caminho, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The text of an RTF file as our reader sees it.
QString textoRtf(const QString &caminho) {
    QTextDocument doc;
    report::rtfToDocument(leArquivo(caminho), doc);
    return doc.toPlainText();
}

// The text without the empty paragraph the term's last "\par" leaves.
QString semUltimoParagrafo(QString texto) {
    if (texto.endsWith(u'\n'))
        texto.chop(1);
    return texto;
}

class TermoBancos : public in09test::Instalacao {
protected:
    void SetUp() override {
        inicia(QString::fromUtf8(kBancos));
        CodEmpresa.clear();
        // The period the forms read: the hub's, up to 30 June.
        hub = std::make_unique<TFrmAnexos>();
        hub->dtIni = QDate(2025, 1, 1);
        hub->DtFim = kFim;
        FrmAnexos = hub.get();
        gravaArquivo(TDm_DMT4::Modelo(), kModelo);
    }
    void TearDown() override {
        CodEmpresa.clear();
        FrmAnexos = nullptr;
        hub.reset();
        in09test::Instalacao::TearDown();
    }
    std::unique_ptr<TFrmAnexos> hub;
    // Acts on the editor the next click opens (the test fails when none opens) and closes it.
    void noEditor(const std::function<void(TfrmEditor &)> &acao, const std::function<void()> &clique) {
        bool abriu = false;
        test::quandoModalAbrir<TfrmEditor>([&](TfrmEditor &e) {
            abriu = true;
            acao(e);
            if (e.isVisible())
                e.close();
        });
        clique();
        EXPECT_TRUE(abriu);
    }
    // The click opens no editor.
    static void semEditor(const std::function<void()> &clique) {
        bool abriu = false;
        QTimer::singleShot(0, [&] {
            if (auto *e = qobject_cast<TfrmEditor *>(QApplication::activeModalWidget())) {
                abriu = true;
                e->close();
            }
        });
        clique();
        QCoreApplication::processEvents();
        EXPECT_FALSE(abriu);
    }
};

// The balance and the paragraph of each entity choice ("" all of them).
struct PorEntidade {
    const char *entidade;
    const char *saldo;
    QString paragrafo;
};
std::vector<PorEntidade> porEntidade() {
    return {
        {"", "1500.75", kBradesco + brasil(2) + kSemConta},
        {"1", "1250.75", brasil(1)},
        {"2", "250", kBradesco + kSemConta},
    };
}

TEST_F(TermoBancos, HeaderRowAndBankParagraphCoverTheSameAccounts) {
    for (const auto &c : porEntidade()) {
        SCOPED_TRACE(c.entidade);
        CodEmpresa = QString::fromLatin1(c.entidade);
        TDm_DMT4 dm;
        data::TFDQuery &q = dm.RetornaDados(kFim, {}, {});
        ASSERT_FALSE(q.IsEmpty());
        EXPECT_EQ(q.FieldByName(u"SALDO")->AsCurrency(), *Currency::parse(QString::fromLatin1(c.saldo)));
        EXPECT_EQ(q.FieldByName(u"CIDADE")->AsString(), QStringLiteral("VILA NOVA"));
        EXPECT_EQ(q.FieldByName(u"NOME")->AsString(), QStringLiteral("PREFEITURA"));
        EXPECT_EQ(q.FieldByName(u"TESO")->AsString(), QStringLiteral("JOÃO TESOUREIRO"));
        EXPECT_EQ(q.FieldByName(u"SEC1")->AsString(), QStringLiteral("MARIA SECRETÁRIA"));
        EXPECT_EQ(q.FieldByName(u"ANO")->AsString(), QStringLiteral("2025"));
        EXPECT_EQ(dm.CARREGASALDOZADIVA(kFim).toStdString(), c.paragrafo.toStdString());
    }
    // Nothing moved yet: no balance and no bank.
    CodEmpresa.clear();
    TDm_DMT4 dm;
    EXPECT_EQ(dm.RetornaDados({2025, 1, 1}, {}, {}).FieldByName(u"SALDO")->AsCurrency(), Currency());
    EXPECT_EQ(dm.CARREGASALDOZADIVA({2025, 1, 1}), QString());
    EXPECT_EQ(dm.Extenso(*Currency::parse(u"1500.75")),
              QStringLiteral("R$1.500,75 (um mil e quinhentos reais e setenta e cinco centavos)"));
}

// "&Imprimir" fills a fresh working copy: every placeholder replaced in the editor, which the user
// closes; closing writes the filled term to the working copy, while the template stays as it was.
TEST_F(TermoBancos, PrintFillsAFreshWorkingCopyOfTheTemplate) {
    gravaArquivo(TDm_DMT4::CopiaDeTrabalho(), "{\\rtf1 termo antigo\\par}");
    TFDMT04 form;
    form.show();
    QString noEditorAberto;
    noEditor(
        [&](TfrmEditor &e) {
            EXPECT_EQ(e.FILEARQUIVO, TDm_DMT4::CopiaDeTrabalho());
            EXPECT_FALSE(e.grupoInserir->isVisible());
            noEditorAberto = e.rve->toPlainText();
        },
        [&] { in09test::imprime(form); });
    const QString esperado = QStringLiteral("Termo de VILA NOVA em 2025.\n"
                                            "Entidade: PREFEITURA; Secretário MARIA SECRETÁRIA; Tesoureiro "
                                            "JOÃO TESOUREIRO.\n"
                                            "Saldo 1500,75, por extenso R$1.500,75 (um mil e quinhentos reais e "
                                            "setenta e cinco centavos).\n") +
                             kBradesco + brasil(2) + kSemConta +
                             QStringLiteral("\nExercício 2025, não <ANO>S.");
    EXPECT_EQ(semUltimoParagrafo(noEditorAberto).toStdString(), esperado.toStdString());
    EXPECT_EQ(semUltimoParagrafo(textoRtf(TDm_DMT4::CopiaDeTrabalho())).toStdString(), esperado.toStdString());
    EXPECT_EQ(leArquivo(TDm_DMT4::Modelo()), kModelo);
}

// The entity chosen restricts the balance and the paragraph alike.
TEST_F(TermoBancos, TheChosenEntityRestrictsBalanceAndParagraph) {
    CodEmpresa = QStringLiteral("2");
    TFDMT04 form;
    form.show();
    noEditor([](TfrmEditor &) {}, [&] { in09test::imprime(form); });
    const QString texto = textoRtf(TDm_DMT4::CopiaDeTrabalho());
    EXPECT_TRUE(texto.contains(QStringLiteral("Saldo 250, por extenso R$250,00 (duzentos e cinquenta reais)")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(kBradesco + kSemConta + QStringLiteral("\nExercício")));
    EXPECT_FALSE(texto.contains(QStringLiteral("BANCO DO BRASIL")));
}

// A bank account whose balance-sheet code was never given is no cash account: its balance is in the
// term's total and its paragraph (entity 2: 300 + 40 - 50 = 290), as the blank code's is.
TEST_F(TermoBancos, AnAccountWithoutBalanceSheetCodeIsABankBalance) {
    {
        db::Transaction tr(DM->Conexao.attachment());
        for (const char *sql :
             {"INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (7, 1, 26, 2, '237', NULL)",
              "INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (8, 1, 27, 2, '237', '')",
              "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (10, 1, 26, '2025-03-01', 0, 40)",
              "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (11, 1, 27, '2025-03-01', 0, 7)"})
            db::Statement(tr, QString::fromLatin1(sql)).execute();
        tr.commit();
    }
    CodEmpresa = QStringLiteral("2");
    TDm_DMT4 dm;
    EXPECT_EQ(dm.RetornaDados(kFim, {}, {}).FieldByName(u"SALDO")->AsCurrency(), *Currency::parse(u"297"));
    EXPECT_EQ(dm.CARREGASALDOZADIVA(kFim).toStdString(),
              (QStringLiteral("1º) que agência local do Banco BANCO BRADESCO informou existir, na conta nº 24 aberta em "
                              "nome da Prefeitura,  um saldo de R$ 300,00 (trezentos reais) , na conta nº 26 um saldo de "
                              "R$ 40,00 (quarenta reais) , na conta nº 27 um saldo de R$ 7,00 (sete reais)  no dia, mês "
                              "e ano acima mencidados;\n\n") +
               kSemConta)
                  .toStdString());
}

// The registers keep every account and bank a second time, the later copies differing (a bank's other
// name, account 24 under another bank and entity): each is read from its first registered row, so
// every balance and paragraph is as with one row each.
TEST_F(TermoBancos, AnAccountOrBankRegisteredTwiceCountsOnceFromItsFirstRow) {
    inst->executa(QStringLiteral("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) "
                                 "SELECT PK_DESCON + 100, DB, CONTA, EMPRESA, BANCO, BALCO FROM DESCON"));
    inst->executa(QStringLiteral("UPDATE DESCON SET BANCO = '001', EMPRESA = 1 WHERE PK_DESCON = 106"));
    inst->executa(QStringLiteral("INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME) "
                                 "SELECT PK_BANCOS + 100, DB, BANCO, 'OUTRO ' || NOME FROM BANCOS"));
    for (const auto &c : porEntidade()) {
        SCOPED_TRACE(c.entidade);
        CodEmpresa = QString::fromLatin1(c.entidade);
        TDm_DMT4 dm;
        EXPECT_EQ(dm.RetornaDados(kFim, {}, {}).FieldByName(u"SALDO")->AsCurrency(),
                  *Currency::parse(QString::fromLatin1(c.saldo)));
        EXPECT_EQ(dm.CARREGASALDOZADIVA(kFim).toStdString(), c.paragrafo.toStdString());
    }
}

// What the term cannot state as the suite holds it is named in one warning before the editor opens,
// the term still filled with what there is: the installation's texts it fills in, a posting on an
// account no register holds, an account without balance-sheet code (counted as a bank account), an
// account whose bank is not registered or not given, a bank without a name. Nothing is shown while
// everything is there.
TEST_F(TermoBancos, WhatTheTermCannotStateIsNamedBeforeTheEditorOpens) {
    TFDMT04 form;
    form.show();
    noEditor([](TfrmEditor &) {}, [&] { in09test::imprime(form); });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    for (const char *sql :
         {"UPDATE CADCLI SET CID = NULL, TESN = '   '",
          "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (20, 1, 99, '2025-03-01', 0, 15)",
          "INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (7, 1, 26, 2, '237', NULL)",
          "INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (8, 1, 28, 1, '999', '311210800')",
          "INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (9, 1, 29, 1, '  ', '311210900')",
          "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (21, 1, 26, '2025-03-01', 0, 40)",
          "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (22, 1, 28, '2025-03-01', 0, 8)",
          "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (23, 1, 29, '2025-03-01', 0, 9)",
          "UPDATE BANCOS SET NOME = '' WHERE BANCO = '237'"})
        inst->executa(QString::fromLatin1(sql));
    noEditor([](TfrmEditor &) {}, [&] { in09test::imprime(form); });
    esperaNaoInformados({"Cadastro da instalação: cidade não informada",
                         "Cadastro da instalação: tesoureiro não informado",
                         "Conta 99: não cadastrada",
                         "Conta 26: conta contábil não informada, somada como conta bancária",
                         "Conta 28: banco 999 não cadastrado",
                         "Conta 29: banco não informado",
                         "Banco 237: nome não informado"});
    // One entity's term names only that entity's accounts; the installation and the unregistered
    // account stay named, as they hold for every entity.
    CodEmpresa = QStringLiteral("1");
    noEditor([](TfrmEditor &) {}, [&] { in09test::imprime(form); });
    esperaNaoInformados({"Cadastro da instalação: cidade não informada",
                         "Cadastro da instalação: tesoureiro não informado",
                         "Conta 99: não cadastrada",
                         "Conta 28: banco 999 não cadastrado",
                         "Conta 29: banco não informado"});
}

TEST_F(TermoBancos, MissingTemplateOrUnwritableCopyOpensNothing) {
    const QString modelo = TDm_DMT4::Modelo();
    {
        TFDMT04 form;
        form.show();
        QFile::remove(modelo);
        semEditor([&] { in09test::imprime(form); });
        semEditor([&] { form.btnLayout->click(); });
        ASSERT_EQ(dialogs.shown.size(), 2);
        for (const auto &s : dialogs.shown) {
            EXPECT_EQ(s.message.caption, QStringLiteral("Atenção"));
            EXPECT_EQ(s.message.icon, ui::Icon::Information);
            EXPECT_EQ(s.message.text, QStringLiteral("Arquivo não Encontrado:\r") + modelo +
                                          QStringLiteral("\r\rFaça uma Atualização do Módulo PRONEL"));
        }
        EXPECT_FALSE(QFile::exists(TDm_DMT4::CopiaDeTrabalho()));
    }
    // A working copy that cannot be put in place (a folder holds its name): told, and no editor on an
    // older term.
    gravaArquivo(modelo, kModelo);
    ASSERT_TRUE(QDir().mkpath(TDm_DMT4::CopiaDeTrabalho()));
    dialogs.shown.clear();
    TFDMT04 form;
    form.show();
    semEditor([&] { in09test::imprime(form); });
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("Quadro4VESKOanual_IMPRIMIR.RTF")));
}

// "&Layout " edits the template itself with the placeholders offered; a term only read keeps its
// bytes, a changed one is written back.
TEST_F(TermoBancos, LayoutEditsTheTemplateWithThePlaceholdersOffered) {
    TFDMT04 form;
    form.show();
    EXPECT_EQ(form.PopupMenu1, nullptr);
    noEditor(
        [](TfrmEditor &e) {
            EXPECT_EQ(e.FILEARQUIVO, TDm_DMT4::Modelo());
            EXPECT_TRUE(e.grupoInserir->isVisible());
            EXPECT_EQ(e.grupoInserir->title(), QStringLiteral(" Inserir Campo de Dados "));
            QStringList itens;
            for (int i = 0; i < e.cboInserte->count(); ++i)
                itens << e.cboInserte->itemText(i);
            EXPECT_EQ(itens, (QStringList{"<ANO>", "<CIDADE>", "<EXTENSO>", "<NOME>", "<SALDO>", "<SEC1>",
                                          "<TESO>", "<SALDOS_ZADIVA>"}));
            EXPECT_TRUE(e.StatusPanel0->text().isEmpty());
        },
        [&] { form.btnLayout->click(); });
    EXPECT_EQ(leArquivo(TDm_DMT4::Modelo()), kModelo);

    noEditor(
        [](TfrmEditor &e) {
            e.rve->moveCursor(QTextCursor::End);
            e.cboInserte->setCurrentIndex(6);
            e.BitBtn1->click();
            EXPECT_EQ(e.StatusPanel0->text(), QStringLiteral("Modified"));
        },
        [&] { form.btnLayout->click(); });
    const QString texto = textoRtf(TDm_DMT4::Modelo());
    EXPECT_TRUE(semUltimoParagrafo(texto).endsWith(QStringLiteral("<TESO>"))) << texto.toStdString();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Termo de <CIDADE> em <ANO>.\nEntidade: <NOME>; Secretário")));
}

// Printing from the editor: the term under the demonstratives' header, the year's copy and the
// publishing offer under "ANX04".
TEST_F(TermoBancos, EditorPrintsTheTermWithItsCopyAndPublishing) {
    in09test::publicadorDeTeste();
    TfrmEditor editor;
    editor.Carrega(TDm_DMT4::Modelo());
    editor.rve->moveCursor(QTextCursor::End);
    editor.rve->insertPlainText(QStringLiteral(" Conferido."));
    dialogs.answer(ui::Button::Yes); // publish
    editor.BitImprimir2->click();
    // A changed term is saved before it prints, so the print is what the file holds.
    EXPECT_FALSE(editor.rve->document()->isModified());
    EXPECT_TRUE(semUltimoParagrafo(textoRtf(TDm_DMT4::Modelo())).endsWith(QStringLiteral("Conferido.")));

    const QString pdf = test::pdfText(portal(QStringLiteral("VESKO_ANX04_ANUAL.PDF"))).simplified();
    for (const char *t : {"Termo de <CIDADE> em <ANO>.", "Tesoureiro <TESO>.", "Conferido.",
                          "Termo de Verificação de Saldos Bancários", "Demonstrativo Nº 04", "ANEXO I - Demonstrativos",
                          "Instrução Normativa- TCE/MA Nº 009/2005", "PREFEITURA"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    EXPECT_EQ(inst->valor(QStringLiteral("SELECT FIRST 1 CODIGOREL || '|' || PERIODO FROM TAB_TRANSP_WEB "
                                         "ORDER BY PK_TAB_TRANSP_WEB DESC")),
              QStringLiteral("ANX04|1 - Janeiro - Dezembro"));
    TEvCriptografa::SetStandardKey(QString());
}

// The editor's formats on a selection: "alfa beta gama" with "beta" selected.
class EditorDoTermo : public TermoBancos {
protected:
    void SetUp() override {
        TermoBancos::SetUp();
        gravaArquivo(arquivo(), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 alfa beta gama\\par segundo\\par}");
        editor = std::make_unique<TfrmEditor>();
        editor->Carrega(arquivo());
        seleciona(5, 9);
    }
    void TearDown() override {
        editor.reset();
        TermoBancos::TearDown();
    }
    static QString arquivo() { return RetornaCaminho(QStringLiteral("TD")) + QStringLiteral("editor.rtf"); }
    void seleciona(int de, int ate) {
        QTextCursor c(editor->rve->document());
        c.setPosition(de);
        c.setPosition(ate, QTextCursor::KeepAnchor);
        editor->rve->setTextCursor(c);
    }
    // The format of the character at the position (the one after it).
    QTextCharFormat em(int posicao) const {
        QTextCursor c(editor->rve->document());
        c.setPosition(posicao + 1);
        return c.charFormat();
    }
    QTextBlockFormat paragrafo(int n) const {
        return editor->rve->document()->findBlockByNumber(n).blockFormat();
    }
    std::unique_ptr<TfrmEditor> editor;
};

TEST_F(EditorDoTermo, StyleButtonsApplyToTheSelectionOnly) {
    const struct {
        const char *nome;
        std::function<bool(const QTextCharFormat &)> tem;
    } casos[] = {
        {"btnBold", [](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; }},
        {"btnItalic", [](const QTextCharFormat &f) { return f.fontItalic(); }},
        {"btnUnderline", [](const QTextCharFormat &f) { return f.fontUnderline(); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        auto *b = editor->findChild<QToolButton *>(QString::fromLatin1(c.nome));
        ASSERT_NE(b, nullptr);
        seleciona(5, 9);
        b->click();
        EXPECT_TRUE(c.tem(em(5)));
        EXPECT_TRUE(c.tem(em(8)));
        EXPECT_FALSE(c.tem(em(3)));
        EXPECT_FALSE(c.tem(em(10)));
        EXPECT_TRUE(b->isChecked()); // the toolbar follows the selection's format
        b->click();                 // off again
        EXPECT_FALSE(c.tem(em(6)));
    }
    EXPECT_EQ(editor->StatusPanel0->text(), QStringLiteral("Modified"));
}

TEST_F(EditorDoTermo, FontNameSizeAndFontDialog) {
    ASSERT_GT(editor->cmbFont->count(), 0);
    const int i = editor->cmbFont->count() - 1;
    const QString familia = editor->cmbFont->itemText(i);
    editor->cmbFont->setCurrentIndex(i);
    emit editor->cmbFont->activated(i);
    EXPECT_EQ(em(6).fontFamilies().toStringList().value(0), familia);
    EXPECT_NE(em(2).fontFamilies().toStringList().value(0), familia);

    QStringList tamanhos;
    for (int t = 0; t < editor->cmbFontSize->count(); ++t)
        tamanhos << editor->cmbFontSize->itemText(t);
    EXPECT_EQ(tamanhos.join(u' '), QStringLiteral("8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72"));
    const struct {
        const char *digitado;
        double tamanho;
    } casos[] = {{"8", 8}, {"abc", 10}, {"72", 72}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        seleciona(5, 9);
        editor->cmbFontSize->setEditText(QString::fromLatin1(c.digitado));
        emit editor->cmbFontSize->lineEdit()->editingFinished(); // Enter or leaving the box
        EXPECT_EQ(em(6).fontPointSize(), c.tamanho);
        EXPECT_EQ(editor->FontSize, int(c.tamanho));
    }
    EXPECT_NE(em(2).fontPointSize(), 72);

    seleciona(0, 4);
    QFont escolhida(QStringLiteral("Liberation Serif"));
    escolhida.setPointSize(14);
    escolhida.setItalic(true);
    dialogs.answerFont(escolhida);
    editor->btnFont->click();
    EXPECT_EQ(em(1).fontPointSize(), 14);
    EXPECT_TRUE(em(1).fontItalic());
    dialogs.answerFont(std::nullopt); // cancelled: nothing changes
    seleciona(10, 14);
    editor->btnFont->click();
    EXPECT_FALSE(em(11).fontItalic());
}

TEST_F(EditorDoTermo, ColoursWithTheTransparentQuestion) {
    dialogs.answerColor(QColor(Qt::red));
    editor->btnFontColor->click();
    EXPECT_EQ(em(6).foreground().color(), QColor(Qt::red));

    // Text background: No chooses a colour, Yes makes it transparent, Cancel leaves it.
    dialogs.answer(ui::Button::No);
    dialogs.answerColor(QColor(Qt::yellow));
    editor->btnFontBackColor->click();
    EXPECT_EQ(em(6).background().color(), QColor(Qt::yellow));
    dialogs.answer(ui::Button::Cancel);
    editor->btnFontBackColor->click();
    EXPECT_EQ(em(6).background().color(), QColor(Qt::yellow));
    dialogs.answer(ui::Button::No);
    dialogs.answerColor(std::nullopt); // the colour dialog cancelled
    editor->btnFontBackColor->click();
    EXPECT_EQ(em(6).background().color(), QColor(Qt::yellow));
    dialogs.answer(ui::Button::Yes);
    editor->btnFontBackColor->click();
    EXPECT_EQ(em(6).background().style(), Qt::NoBrush);

    const auto perguntas = [&] {
        QList<ui::Message> m;
        for (const auto &s : dialogs.shown)
            if (s.what == QLatin1String("message"))
                m << s.message;
        return m;
    }();
    ASSERT_EQ(perguntas.size(), 4);
    EXPECT_EQ(perguntas[0].caption, QStringLiteral("Text Background"));
    EXPECT_EQ(perguntas[0].text, QStringLiteral("Make the selected text background transparent?\r"
                                                "(YES - make transparent; NO - choose color)"));
    EXPECT_EQ(perguntas[0].buttons, (QList<ui::Button>{ui::Button::Yes, ui::Button::No, ui::Button::Cancel}));

    // Paragraph background, the same question for the paragraph.
    dialogs.shown.clear();
    dialogs.answer(ui::Button::No);
    dialogs.answerColor(QColor(Qt::green));
    editor->SpeedButton1->click();
    EXPECT_EQ(paragrafo(0).background().color(), QColor(Qt::green));
    EXPECT_FALSE(paragrafo(1).hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Make the selected paragraph background transparent?\r"
                                                       "(YES - make transparent; NO - choose color)"));
    dialogs.answer(ui::Button::Yes);
    editor->SpeedButton1->click();
    EXPECT_EQ(paragrafo(0).background().style(), Qt::NoBrush);
}

TEST_F(EditorDoTermo, IndentStaysWithinItsBoundsAndAlignmentFollowsTheCaret) {
    for (int i = 0; i < 12; ++i)
        editor->btnIdentInc->click();
    EXPECT_EQ(paragrafo(0).leftMargin(), 200);
    EXPECT_EQ(paragrafo(1).leftMargin(), 0);
    editor->btnIdentDec->click();
    EXPECT_EQ(paragrafo(0).leftMargin(), 180);
    for (int i = 0; i < 12; ++i)
        editor->btnIdentDec->click();
    EXPECT_EQ(paragrafo(0).leftMargin(), 0);

    editor->btnCenter->click();
    EXPECT_EQ(paragrafo(0).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    seleciona(17, 17); // the second paragraph, as loaded
    EXPECT_TRUE(editor->btnLeft->isChecked());
    editor->btnJustify->click();
    EXPECT_EQ(paragrafo(1).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    seleciona(2, 2);
    EXPECT_TRUE(editor->btnCenter->isChecked());
    EXPECT_FALSE(editor->btnJustify->isChecked());
    seleciona(17, 17);
    EXPECT_TRUE(editor->btnJustify->isChecked());
    editor->btnRight->click();
    EXPECT_EQ(paragrafo(1).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(EditorDoTermo, InsertionSkipsSeparatorsAndStatusShowsChangeAndStyle) {
    EXPECT_TRUE(editor->StatusPanel0->text().isEmpty());
    EXPECT_TRUE(editor->StatusPanel1->text().startsWith(QStringLiteral("Style : ")));
    editor->cboInserte->addItems({QStringLiteral("=== Entidade ==="), QStringLiteral("<NOME>")});
    seleciona(0, 0);
    editor->cboInserte->setCurrentIndex(0);
    editor->BitBtn1->click();
    EXPECT_EQ(editor->rve->toPlainText(), QStringLiteral("alfa beta gama\nsegundo\n"));
    EXPECT_TRUE(editor->StatusPanel0->text().isEmpty());
    editor->cboInserte->setCurrentIndex(1);
    editor->BitBtn1->click();
    EXPECT_EQ(editor->rve->toPlainText(), QStringLiteral("<NOME>alfa beta gama\nsegundo\n"));
    EXPECT_EQ(editor->StatusPanel0->text(), QStringLiteral("Modified"));

    // Bold text is another format than the plain text around it, and each keeps its own number.
    seleciona(11, 15);
    editor->btnBold->click();
    seleciona(13, 13);
    const QString negrito = editor->StatusPanel1->text();
    seleciona(8, 8);
    const QString simples = editor->StatusPanel1->text();
    EXPECT_NE(negrito, simples);
    seleciona(14, 14);
    EXPECT_EQ(editor->StatusPanel1->text(), negrito);
}

// Closing writes the term only when it changed: a term only read keeps its bytes.
TEST_F(EditorDoTermo, CloseWritesAChangedTermAndLeavesAnUnchangedOne) {
    editor.reset();
    gravaArquivo(arquivo(), kModelo);
    {
        TfrmEditor e;
        e.Carrega(arquivo());
        e.show();
        e.close();
    }
    EXPECT_EQ(leArquivo(arquivo()), kModelo);
    {
        TfrmEditor e;
        e.Carrega(arquivo());
        e.show();
        QTextCursor c(e.rve->document());
        c.setPosition(0);
        c.setPosition(5, QTextCursor::KeepAnchor); // "Termo"
        e.rve->setTextCursor(c);
        e.btnBold->click();
        e.close();
    }
    QTextDocument lido;
    report::rtfToDocument(leArquivo(arquivo()), lido);
    EXPECT_EQ(lido.toPlainText(), textoRtf(TDm_DMT4::Modelo()));
    QTextCursor c(&lido);
    c.setPosition(3);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(8);
    EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
}

// Demonstrative IV through the hub's own table and the registration main() runs.
TEST_F(TermoBancos, ReachedFromTheHubList) {
    const RegrasAnexos::Item &item = RegrasAnexos::ItensDemonstrativos().at(4);
    ASSERT_EQ(item.alvo, QStringLiteral("TFDMT04"));
    RegrasAnexos::Filtros f;
    f.dtIni = hub->dtIni;
    f.DtFim = hub->DtFim;
    bool rodou = false;
    QString termo;
    test::quandoModalAbrir<QDialog>([&](QDialog &d) {
        rodou = true;
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("PnTitulo"))->text(), QStringLiteral("   DMT 4"));
        noEditor([&](TfrmEditor &e) { termo = e.rve->toPlainText(); }, [&] { in09test::imprime(d); });
        d.reject();
    });
    vesko::forms::openForm(item.alvo, RegrasAnexos::CamposPara(item, f));
    EXPECT_TRUE(rodou);
    EXPECT_TRUE(termo.contains(kBradesco + brasil(2) + kSemConta)) << termo.toStdString();
}

} // namespace
