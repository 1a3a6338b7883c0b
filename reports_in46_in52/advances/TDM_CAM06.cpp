/*
 * Produces the CAM06 statement of cash advances from the database and keeps a copy of its rows in
 * a typed table. Imprimir drives the run: configuration record, check of the required values,
 * query, copy into the table, then the statement file and the messages. The constructor opens the
 * table, and when that read failed the copy step raises, so the statement's lines are never
 * written. The query and most checks share one FROM clause and one filter, so they speak about the
 * same advances.
 */
#include "reports_in46_in52/advances/TDM_CAM06.h"

#include "core/errors/TrataErros.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/funcoes.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "reports_in09/common/PrimeiroCadastro.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"
#include "reports_in46_in52/in52/writer/ValoresExigidosIN52.h"


using vesko::db::Statement;
using vesko::db::Transaction;

namespace {

// The table's fields, as the statement's rows carry them.
DefinicaoTabela definicaoCAM06() {
    // No order field, seeds or row rule are set: a new file starts without rows, and the rows keep
    // the order in which the query delivers them.
    DefinicaoTabela d;
    d.arquivo = QStringLiteral("CAM06.XML");
    d.campos = {{QStringLiteral("NUMERO"), TipoCampo::TextoVariavel, 20},
                {QStringLiteral("CPF"), TipoCampo::TextoVariavel, 20},
                {QStringLiteral("FINALIDADE"), TipoCampo::TextoVariavel, 500},
                {QStringLiteral("DATA"), TipoCampo::TextoVariavel, 10},
                {QStringLiteral("VALOR"), TipoCampo::Moeda},
                {QStringLiteral("PRAZO"), TipoCampo::Inteiro},
                {QStringLiteral("PRESTACAO"), TipoCampo::TextoVariavel, 10},
                {QStringLiteral("SITUACAO"), TipoCampo::TextoVariavel, 20},
                {QStringLiteral("DEVOLVIDO"), TipoCampo::Moeda}};
    return d;
}

// The dates as the table keeps them: year-month-day text, empty when there is none.
QString textoData(const QDate &d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The advances with their supplier, allocation and entity (each register's first row of the code);
// the first payment, the rendering of accounts and what the commitments pointing back at the advance
// returned.
QString deAdiantamentos() {
    // The callers depend on the aliases P, F, D and E and on the trailing space. The joins are
    // inner, so an advance without a supplier, allocation or entity drops out of the result;
    // exigidos() looks for those separately.
    return QStringLiteral("FROM DESPES P JOIN ") + PrimeiroCadastro(QStringLiteral("DESFOR"), QStringLiteral("F"), QStringLiteral("CODIF"), QStringLiteral("P.CODIF")) +
           QStringLiteral(" JOIN ") + PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("D"), QStringLiteral("FICHA"), QStringLiteral("P.FICHA")) +
           QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ");
}
// COALESCE makes a null REFORCO count as 'N'. Without it the comparison with 'S' would be unknown
// in SQL and the advance would be left out.
const char *const kAdiantamento = "P.TPEM = 'AD' AND COALESCE(P.REFORCO, 'N') <> 'S'";

// Consulta reads these columns by position, so their order here must match its indexes 0 to 6.
// DEVOLVIDO flips the sign of what the linked commitments paid: -60.00 and -40.00 give 100.00. A
// commitment that points at itself is not counted as its own return, and a blank tax number
// becomes eleven zeros.
QString consulta() {
    return QStringLiteral(
    "SELECT D.EMPRESA || '-' || P.NEMPG AS NUMERO, "
    "COALESCE(NULLIF(TRIM(F.INSMF), ''), '00000000000') AS CPF, "
    "SUBSTRING(P.PRODU FROM 1 FOR 500) AS FINALIDADE, "
    "(SELECT MIN(S.DTPAG) FROM DESSUB S WHERE S.PKEMP = P.PKEMP AND S.DTPAG IS NOT NULL) AS DATA, "
    "P.VADEM AS VALOR, "
    "(SELECT FIRST 1 A.DTPRESTACAO FROM DESPESAD A WHERE A.PKEMP = P.PKEMP ORDER BY A.PK_DESPESAD) AS PRESTACAO, "
    "-COALESCE((SELECT SUM(R.VAPAG) FROM DESPES R WHERE R.PKEMPA = P.PKEMP AND R.PKEMP <> P.PKEMP), 0) "
    "AS DEVOLVIDO ") + deAdiantamentos() + QStringLiteral("WHERE ") + QLatin1String(kAdiantamento) +
           QStringLiteral(" ORDER BY P.DATAE, P.PKEMP");
}

// What an advance's line reads that the database may lack: its value, its number, what a return
// paid back (the situation compares it with the value). An advance whose supplier or allocation's
// entity is not registered has no line, by the file's rule: it is named.
QList<in52::ValorExigido> exigidos() {
    // COALESCE falls back to PKEMP because joining text with a null gives null in SQL, and the
    // commitment without a number could then not be named.
    const QString adiantamentos =
        QStringLiteral("SELECT DISTINCT 'entidade ' || D.EMPRESA || ', empenho ' || COALESCE(P.NEMPG, P.PKEMP) ") +
        deAdiantamentos();
    // Ends in AND, so each check only adds its own test after it.
    const QString condicao = QLatin1String(kAdiantamento) + QStringLiteral(" AND ");
    // Reads DESPES alone: the inner joins of deAdiantamentos() would hide exactly the advances
    // these two checks look for.
    const QString semLinha =
        QStringLiteral("SELECT DISTINCT 'empenho ' || COALESCE(P.NEMPG, P.PKEMP) || ', ficha ' || COALESCE(P.FICHA, '') "
                       "FROM DESPES P WHERE ") + condicao;
    // The check on returned values matters because SUM skips nulls. An advance of 100.00 with
    // returns of -60.00 and null would show 60.00 returned and be "Aprovada", with nothing in the
    // line to tell that an amount is missing.
    return {in52::ForaDoArquivo(QStringLiteral("Fornecedor do adiantamento não cadastrado"),
                                semLinha + QStringLiteral("NOT EXISTS(SELECT 1 FROM DESFOR F WHERE F.CODIF = P.CODIF)")),
            in52::ForaDoArquivo(QStringLiteral("Ficha do adiantamento sem entidade cadastrada"),
                                semLinha + QStringLiteral("NOT EXISTS(SELECT 1 FROM DESDIS D JOIN TABEMPRESA E ON "
                                                          "E.EMPRESA = D.EMPRESA WHERE D.FICHA = P.FICHA)")),
            {QStringLiteral("Valor do adiantamento não informado"),
             adiantamentos + QStringLiteral("WHERE ") + condicao + QStringLiteral("P.VADEM IS NULL")},
            {QStringLiteral("Número do empenho não informado"),
             adiantamentos + QStringLiteral("WHERE ") + condicao + QStringLiteral("P.NEMPG IS NULL")},
            {QStringLiteral("Valor devolvido não informado"),
             adiantamentos + QStringLiteral("JOIN DESPES R ON R.PKEMPA = P.PKEMP AND R.PKEMP <> P.PKEMP WHERE ") + condicao +
                 QStringLiteral("R.VAPAG IS NULL")},
            // An advance's date is its first paid sub-entry: a paid sub-entry that names no commitment
            // is no advance's, and the user is told to look at it.
            in52::ConfiraNoArquivo(QStringLiteral("Subempenho pago sem empenho (a data do adiantamento não o considera)"),
                                   QStringLiteral("SELECT DISTINCT 'subempenho ' || COALESCE(S.NUMSUB, '') || ', pago em ' "
                                                  "|| S.DTPAG FROM DESSUB S WHERE S.PKEMP IS NULL AND S.DTPAG IS NOT NULL"))};
}

} // namespace

QString MensagemErroAberturaCAM06(const QString &caminho) {
    return QStringLiteral("Erro na Abertura do Arquivo: ") + caminho +
           QStringLiteral("\r\rExcluir o arquivo indicado e refazer o processo ! ");
}

// Must name the same file as definicaoCAM06(): the error messages quote this path, while the table
// reads and writes through its own definition.
QString TDM_CAM06::Caminho() {
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("CAM06.XML");
}

TDM_CAM06::TDM_CAM06(vesko::data::TFDConnection &conexao) : tabela(definicaoCAM06()), m_conexao(conexao) {
    try {
        // After a failed read the table keeps the error text, so the object can still be built and
        // GuardaNaTabela stops the generation later.
        tabela.AbreOuCria();
    } catch (const vesko::Error &) {
        // The unreadable file stays for the user to remove; the table refuses to be saved over it.
        Mensagem(MensagemErroAberturaCAM06(Caminho()), DialogType::Warning);
    }
}

// Collects all the rows inside one read-only transaction, so the table and the statement are
// written after it has ended.
std::vector<Adiantamento> TDM_CAM06::Consulta() {
    std::vector<Adiantamento> linhas;
    m_conexao.run(Transaction::Mode::ReadOnly, [&](Transaction &tr) {
        Statement st(tr, consulta());
        st.execute();
        while (st.fetch()) {
            // PRAZO is not read from the database and keeps its default of 30 days. CPF and
            // DEVOLVIDO need no null test, as the query already replaces their nulls. A null date
            // becomes an invalid QDate, which SituacaoCAM06 and textoData test for.
            Adiantamento a;
            a.NUMERO = st.value(0).toString();
            a.CPF = st.value(1).toString();
            a.FINALIDADE = st.isNull(2) ? QString() : st.value(2).toString();
            a.DATA = st.isNull(3) ? QDate() : st.value(3).toDate();
            a.VALOR = st.isNull(4) ? vesko::Currency() : st.value(4).toCurrency();
            a.PRESTACAO = st.isNull(5) ? QDate() : st.value(5).toDate();
            a.DEVOLVIDO = st.value(6).toCurrency();
            linhas.push_back(std::move(a));
        }
    });
    return linhas;
}

void TDM_CAM06::GuardaNaTabela(const std::vector<Adiantamento> &linhas) {
    // Tested before EmptyDataSet and before the statement is written, so an unread table ends the
    // run with the path the user has to deal with.
    if (!tabela.ErroLeitura().isEmpty())
        throw vesko::Error(MensagemErroAberturaCAM06(Caminho()));
    vesko::data::TClientDataSet &cds = tabela.cdsDados;
    // The rows of the previous generation are replaced as a whole, not merged.
    cds.EmptyDataSet();
    for (const Adiantamento &a : linhas) {
        cds.Append();
        cds.FieldByName(u"NUMERO")->setAsString(a.NUMERO);
        cds.FieldByName(u"CPF")->setAsString(a.CPF);
        cds.FieldByName(u"FINALIDADE")->setAsString(a.FINALIDADE);
        cds.FieldByName(u"DATA")->setAsString(textoData(a.DATA));
        cds.FieldByName(u"VALOR")->setAsCurrency(a.VALOR);
        cds.FieldByName(u"PRAZO")->setAsInteger(a.PRAZO);
        cds.FieldByName(u"PRESTACAO")->setAsString(textoData(a.PRESTACAO));
        cds.FieldByName(u"DEVOLVIDO")->setAsCurrency(a.DEVOLVIDO);
        cds.Post();
    }
    tabela.Grava();
}

void TDM_CAM06::Imprimir() {
    // A local copy, so each later step names the same file even if ArquivoCSV changes during the
    // run.
    const QString caminho = ArquivoCSV;
    in52::GravaRegistroConfiguracao(caminho);
    // A false answer ends the run before the query, and the table keeps the rows of the last
    // generation.
    if (!in52::ConfereValores(m_conexao, QStringLiteral("CAM06"), exigidos()))
        return;
    const std::vector<Adiantamento> linhas = Consulta();
    // Comes before the statement file is built: if saving the table raises, no advance is written
    // to the statement.
    GuardaNaTabela(linhas);

    in52::ArquivoIN52 arquivo(in52::CodePage::Ansi);
    vesko::Currency total;
    // Without advances the file carries only the placeholder as its record, and the total stays
    // zero.
    if (linhas.empty())
        arquivo.Placeholder(PlaceholderCAM06());
    for (const Adiantamento &a : linhas) {
        arquivo.Registro(CamposCAM06(a));
        total += a.VALOR;
    }
    in52::GravaArquivo(caminho, arquivo);
    Mensagem(MensagemTotalCAM06(total), DialogType::Information);
    in52::MostraSucesso(in52::Sucesso::Arquivo, caminho);
}
