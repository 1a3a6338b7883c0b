/*
 * Produces the term's inputs: the totals row, the numbered paragraph on the banks, the amounts in
 * words and the warning on missing data. Each method that queries builds the same entity and
 * vínculo condition with CondicoesConta, puts its text into the SQL and then binds its values, so
 * text and values have to come from one filter object. The bank-account test kContas and the joins
 * kConta and kJuncoes are shared by the SQL builders, which keeps the warning and the paragraph on
 * the same accounts. The paragraph nests two queries, the banks outside and the current bank's
 * accounts inside.
 */
#include "reports_in09/demonstratives/TDm_DMT4.h"

#include "core/errors/TrataErros.h"
#include "core/modules/TDM.h"
#include "platform/report/DisplayFormat.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;

MembroRelatorio MembroTermoBancos() {
    return {QStringLiteral("TQ4.RTM"), QStringLiteral("VESKO_ANX04_ANUAL.PDF"), QStringLiteral("ANX04"),
            QStringLiteral("VID-UZ Anx4 Anual - Termo de Verificação de Saldos Bancários")};
}

namespace {

// The accounts that are no cash ('3111...'): the bank accounts. An account whose balance-sheet code
// was never given is no cash account either: its balance belongs in the term, as a blank code's does.
const QString kContas = QStringLiteral("COALESCE(DESCON.BALCO, '') NOT LIKE '3111%'");

// The postings with their account and bank, each read from its first registered row: a register that
// keeps an account or a bank twice must not print the bank's paragraph or the account's balance twice.
const QString kConta = QStringLiteral(" FROM ORDCAI INNER JOIN ") +
                       PrimeiroCadastro(QStringLiteral("DESCON"), QStringLiteral("DESCON"), QStringLiteral("CONTA"),
                                        QStringLiteral("ORDCAI.CONTA")) +
                       u' ';
// Uses kConta, so it has to stay below it: constants of one source file are initialised in the
// order they are written. The inner join drops an account whose bank is not registered, which is
// why the warning on such accounts starts from kConta instead.
const QString kJuncoes = kConta + QStringLiteral("INNER JOIN ") +
                         PrimeiroCadastro(QStringLiteral("BANCOS"), QStringLiteral("BANCOS"), QStringLiteral("BANCO"),
                                          QStringLiteral("DESCON.BANCO")) +
                         u' ';

// What the term cannot state as the suite holds it, each a line of the warning: the installation's
// texts the term fills in, the postings that reach no registered account (in no balance), the accounts
// without balance-sheet code (counted as bank accounts), those whose bank is not registered (in the
// balance, missing from the paragraph) and the banks without a name.
QStringList sqlNaoInformados(const FiltroRelatorio &c) {
    QStringList out;
    const struct {
        const char *coluna, *texto;
    } instalacao[] = {{"CID", "cidade não informada"},
                      {"CLNT1", "nome da entidade não informado"},
                      {"TESN", "tesoureiro não informado"},
                      {"SECN", "secretário não informado"}};
    // FIRST 1 keeps the warning to one line per text however many rows CADCLI holds; null, empty
    // and blank values count alike as missing.
    for (const auto &i : instalacao)
        out << QStringLiteral("SELECT FIRST 1 'Cadastro da instalação: %2' FROM CADCLI "
                              "WHERE COALESCE(TRIM(%1), '') = ''")
                   .arg(QLatin1String(i.coluna), QString::fromUtf8(i.texto));
    // This first query reads ORDCAI without joining DESCON, so the filter's conditions on DESCON
    // cannot be added to it; the other three append c.E(). DISTINCT reduces an account's many
    // postings to one line.
    out << QStringLiteral("SELECT DISTINCT 'Conta ' || ORDCAI.CONTA || ': não cadastrada' FROM ORDCAI "
                          "WHERE ORDCAI.DTLAN <= :DTFIM AND NOT EXISTS (SELECT 1 FROM DESCON D WHERE D.CONTA = ORDCAI.CONTA) "
                          "ORDER BY 1")
        << QStringLiteral("SELECT DISTINCT 'Conta ' || DESCON.CONTA || ': conta contábil não informada, somada como "
                          "conta bancária'") +
               kConta + QStringLiteral("WHERE ORDCAI.DTLAN <= :DTFIM AND COALESCE(TRIM(DESCON.BALCO), '') = ''") + c.E() +
               QStringLiteral(" ORDER BY 1")
        << QStringLiteral("SELECT DISTINCT 'Conta ' || DESCON.CONTA || ': banco ' || IIF(COALESCE(TRIM(DESCON.BANCO), '') = '', "
                          "'não informado', DESCON.BANCO || ' não cadastrado')") +
               kConta + QStringLiteral("WHERE ORDCAI.DTLAN <= :DTFIM AND ") + kContas +
               QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM BANCOS B WHERE B.BANCO = DESCON.BANCO)") + c.E() +
               QStringLiteral(" ORDER BY 1")
        << QStringLiteral("SELECT DISTINCT 'Banco ' || DESCON.BANCO || ': nome não informado'") + kJuncoes +
               QStringLiteral("WHERE ORDCAI.DTLAN <= :DTFIM AND ") + kContas +
               QStringLiteral(" AND COALESCE(TRIM(BANCOS.NOME), '') = ''") + c.E() + QStringLiteral(" ORDER BY 1");
    return out;
}

// DISTINCT turns the postings into one row per bank. BANCO is selected besides the name because it
// feeds the :BANCO parameter of sqlContas.
QString sqlBancos(const FiltroRelatorio &c) {
    return QStringLiteral("SELECT DISTINCT BANCOS.NOME, DESCON.BANCO") + kJuncoes +
           QStringLiteral("WHERE ORDCAI.DTLAN <= :DTFIM AND ") +
           kContas + c.E() + QStringLiteral(" ORDER BY BANCOS.NOME");
}

// A missing amount is taken as zero, since a credit minus null would be null and the credit would
// drop out of the sum. Credits of 500.00 and debits of 120.50 give 379.50 and the account is
// listed; 100.00 against 100.00 gives 0, and HAVING leaves it out, as it does an overdrawn
// account.
QString sqlContas(const FiltroRelatorio &c) {
    return QStringLiteral("SELECT BANCOS.BANCO, ORDCAI.CONTA, "
                          "SUM(COALESCE(ORDCAI.CREDI, 0) - COALESCE(ORDCAI.DEBIT, 0)) AS SALDO") +
           kJuncoes + QStringLiteral("WHERE ORDCAI.DTLAN <= :DTFIM AND ") +
           kContas + QStringLiteral(" AND DESCON.BANCO = :BANCO") + c.E() +
           QStringLiteral(" GROUP BY BANCOS.BANCO, ORDCAI.CONTA "
                          "HAVING SUM(COALESCE(ORDCAI.CREDI, 0) - COALESCE(ORDCAI.DEBIT, 0)) > 0 "
                          "ORDER BY BANCOS.BANCO, ORDCAI.CONTA");
}

} // namespace

// The three queries take their connection from DM, so the data module has to exist before this
// object is created.
TDm_DMT4::TDm_DMT4()
    : TDmDemonstrativo(MembroTermoBancos()), qrAux1(QStringLiteral("qrAux1"), &DM->Conexao),
      qrAux2(QStringLiteral("qrAux2"), &DM->Conexao), cdsDados(QStringLiteral("cdsDados"), &DM->Conexao) {
    valor_Ext.SetCurrency({QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                           QStringLiteral("centavos")});
}

QString TDm_DMT4::Modelo() {
    return RetornaCaminho(QStringLiteral("TD")) + QStringLiteral("Quadro4VESKOanual.RTF");
}

// Differs from Modelo() by the suffix alone. The two names must stay different, or writing the
// copy would overwrite the template.
QString TDm_DMT4::CopiaDeTrabalho() {
    return RetornaCaminho(QStringLiteral("TD")) + QStringLiteral("Quadro4VESKOanual_IMPRIMIR.RTF");
}

// Built at the first call and kept for the program's life, so the returned reference stays valid.
// Six placeholders have a namesake column in cdsDados; EXTENSO and SALDOS_ZADIVA have none.
const QStringList &TDm_DMT4::Campos() {
    static const QStringList campos{QStringLiteral("<ANO>"),  QStringLiteral("<CIDADE>"), QStringLiteral("<EXTENSO>"),
                                    QStringLiteral("<NOME>"), QStringLiteral("<SALDO>"),  QStringLiteral("<SEC1>"),
                                    QStringLiteral("<TESO>"), QStringLiteral("<SALDOS_ZADIVA>")};
    return campos;
}

// The result is the member cdsDados itself, left open. A later call closes and refills it, so a
// caller has to read what it needs before calling again.
vesko::data::TFDQuery &TDm_DMT4::RetornaDados(QDate DTFIM, const QString &VING, const QString &VINC) {
    const FiltroRelatorio c = CondicoesConta(QStringLiteral("DESCON."), QStringLiteral("F"), VING, VINC);
    cdsDados.Close();
    cdsDados.setSQL(SqlTermo(kContas, c));
    cdsDados.ParamByName(u"DTFIM")->setAsDate(DTFIM);
    c.Vincula(cdsDados);
    cdsDados.Open();
    return cdsDados;
}

void TDm_DMT4::AvisaNaoInformados(QDate DTFIM, const QString &VING, const QString &VINC) {
    const FiltroRelatorio c = CondicoesConta(QStringLiteral("DESCON."), QStringLiteral("F"), VING, VINC);
    ::AvisaNaoInformados(sqlNaoInformados(c), [&](vesko::data::TFDQuery &q) {
        // The CADCLI queries have no :DTFIM, so the parameter may be absent. The condition below
        // is first tested for being empty because QString::contains finds an empty text in any
        // string.
        if (vesko::data::TParam *p = q.Params().FindParam(u"DTFIM"))
            p->setAsDate(DTFIM);
        // The installation's texts and the unregistered accounts belong to no entity.
        if (!c.E().isEmpty() && q.SQL().contains(c.E()))
            c.Vincula(q);
    });
}

QString TDm_DMT4::Extenso(vesko::Currency saldo) const {
    return formatNumber(u"R$,0.00", saldo) + QStringLiteral(" (") + valor_Ext.GetExtenso(saldo) +
           QStringLiteral(")");
}

QString TDm_DMT4::CARREGASALDOZADIVA(QDate DTFIM, const QString &VING, const QString &VINC) {
    const FiltroRelatorio c = CondicoesConta(QStringLiteral("DESCON."), QStringLiteral("F"), VING, VINC);
    QString texto;
    int n = 0;
    // The bank of the last account written. It starts empty, so the first account found opens item
    // 1.
    QString anterior;
    qrAux1.Close();
    qrAux1.setSQL(sqlBancos(c));
    qrAux1.ParamByName(u"DTFIM")->setAsDate(DTFIM);
    c.Vincula(qrAux1);
    for (qrAux1.Open(); !qrAux1.Eof(); qrAux1.Next()) {
        qrAux2.Close();
        qrAux2.setSQL(sqlContas(c));
        qrAux2.ParamByName(u"DTFIM")->setAsDate(DTFIM);
        qrAux2.ParamByName(u"BANCO")->setAsString(qrAux1.FieldByName(u"BANCO")->AsString());
        c.Vincula(qrAux2);
        for (qrAux2.Open(); !qrAux2.Eof(); qrAux2.Next()) {
            QString sufixo;
            const QString banco = qrAux2.FieldByName(u"BANCO")->AsString();
            // The first account of a bank opens the item, later ones continue its sentence. Two
            // accounts of one bank read "1º) que agência local do Banco X informou existir, na
            // conta nº 12 aberta em nome da Prefeitura, um saldo de ... , na conta nº 13 um saldo
            // de ...".
            if (banco != anterior) {
                ++n;
                texto += QString::number(n) + QStringLiteral("º) que agência local do Banco ") +
                         qrAux1.FieldByName(u"NOME")->AsString() + QStringLiteral(" informou existir");
                sufixo = QStringLiteral(" aberta em nome da Prefeitura, ");
            }
            // Rounded once, before both uses, so the figures and the words state the same amount:
            // 1234.5049 becomes 1234.50 in both.
            const vesko::Currency v = qrAux2.FieldByName(u"SALDO")->AsCurrency().rounded(2);
            texto += QStringLiteral(", na conta nº ") + qrAux2.FieldByName(u"CONTA")->AsString() + sufixo +
                     QStringLiteral(" um saldo de R$ ") + formatNumber(u"#,0.00", v) + QStringLiteral(" (") +
                     valor_Ext.GetExtenso(v) + QStringLiteral(") ");
            anterior = banco;
        }
        qrAux2.Close();
        texto += QStringLiteral(" no dia, mês e ano acima mencidados;\n\n");
    }
    qrAux1.Close();
    return texto;
}
