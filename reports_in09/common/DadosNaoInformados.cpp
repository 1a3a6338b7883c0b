/*
 * Warns about data that a report cannot show properly. The first functions build SQL text that
 * describes a record in words; `AvisaNaoInformados` runs the callers' statements, gathers the
 * sentences they return and shows them in a single message.
 */
#include "reports_in09/common/DadosNaoInformados.h"

#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "reports_in09/common/PrimeiroCadastro.h"

namespace {

constexpr int kLinhas = 30;

} // namespace

// `despes` is a table alias. Commitment 123 on ficha 45 gives "Empenho 123 (ficha 45): ". Without
// COALESCE one null would turn the whole concatenation null.
QString SqlEmpenhoNaoInformado(const QString &despes) {
    return QStringLiteral("'Empenho ' || COALESCE(CAST(%1.NEMPG AS VARCHAR(20)), '') || ' (ficha ' || "
                          "COALESCE(CAST(%1.FICHA AS VARCHAR(20)), '') || '): '")
        .arg(despes);
}

// 5 March 2024 gives 05/03/2024. A null date makes the whole expression null, so callers wrap it
// in COALESCE.
QString SqlDataNaoInformados(const QString &coluna) {
    return QStringLiteral("LPAD(CAST(EXTRACT(DAY FROM %1) AS VARCHAR(2)), 2, '0') || '/' || "
                          "LPAD(CAST(EXTRACT(MONTH FROM %1) AS VARCHAR(2)), 2, '0') || '/' || EXTRACT(YEAR FROM %1)")
        .arg(coluna);
}

// `fim` is a parameter name without its colon. `condicoes` is appended straight to the WHERE, so
// it must be empty or open with a space and AND. Payments with no date are kept, while a null
// entity on either side fails the `<>` and drops the row.
QString SqlPagamentoDeOutraEntidade(const QString &despes, const QString &desdis, const QString &fim,
                                    const QString &condicoes) {
    return (QStringLiteral("SELECT 'Pagamento do empenho ' || COALESCE(CAST(%1.NEMPG AS VARCHAR(20)), '') || COALESCE(' de ' || ") +
            SqlDataNaoInformados(QStringLiteral("R.DTLAN")) +
            QStringLiteral(", '') || ': lançado pela entidade ' || R.EMPRESA || ', não a do empenho (' || %2.EMPRESA || ')' "
                          "FROM RATEIO_PAGAMENTO R JOIN DESPES %1 ON %1.PKEMP = R.PKEMP JOIN %3"
                          " WHERE (R.DTLAN <= :%4 OR R.DTLAN IS NULL) AND R.EMPRESA <> %2.EMPRESA%5"
                          " ORDER BY %1.NEMPG, R.DTLAN, R.PK_RATEIO_PAGAMENTO"))
        .arg(despes, desdis,
             PrimeiroCadastro(QStringLiteral("DESDIS"), desdis, QStringLiteral("FICHA"), despes + QStringLiteral(".FICHA")), fim,
             condicoes);
}

QString TextoNaoInformados(const QStringList &linhas) {
    if (linhas.isEmpty())
        return {};
    QString texto = QStringLiteral("Dados não informados no sistema, que o relatório não pode mostrar como deveria:");
    for (int i = 0; i < linhas.size() && i < kLinhas; ++i)
        texto += u'\r' + linhas[i];
    // With 32 lines, 30 are listed and this adds "... e mais 2."
    if (linhas.size() > kLinhas)
        texto += QStringLiteral("\r... e mais %1.").arg(linhas.size() - kLinhas);
    return texto;
}

// The same `vincula` runs for every statement, so each must accept the parameters it binds. Only
// the first column is read; blanks and repeats, even across statements, are dropped, and no
// message appears if nothing remains.
void AvisaNaoInformados(const QStringList &consultas, const std::function<void(vesko::data::TFDQuery &)> &vincula) {
    QStringList linhas;
    vesko::data::TFDQuery q(QStringLiteral("qrNaoInformados"), &DM->Conexao);
    for (const QString &sql : consultas) {
        q.Close();
        q.setSQL(sql);
        if (vincula)
            vincula(q);
        for (q.Open(); !q.Eof(); q.Next()) {
            const QString linha = q.Fields(0)->AsString().trimmed();
            if (!linha.isEmpty() && !linhas.contains(linha))
                linhas << linha;
        }
        q.Close();
    }
    if (!linhas.isEmpty())
        Mensagem(TextoNaoInformados(linhas), DialogType::Warning);
}
