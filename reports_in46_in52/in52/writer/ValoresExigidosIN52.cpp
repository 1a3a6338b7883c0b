/*
 * Runs the checks an item must pass before its file is written, and words the resulting warnings.
 * ConfereValores executes each check's statement inside one read-only transaction and sorts the
 * rows found into three lists by the check's flags. A row in the first list stops the item with a
 * single warning; otherwise the other two lists are shown, if filled, and the item goes on.
 */
#include "reports_in46_in52/in52/writer/ValoresExigidosIN52.h"

#include "core/modules/funcoes.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace in52 {

namespace {

// A long list helps no one in a message box: the first ones, then how many more.
constexpr int kMostrados = 25;

} // namespace

// A null EXTRA counts as an ordinary line, because IS DISTINCT FROM treats null as different from
// 'S'. With dotacaoExtra, an extra-budget line is also named when one of its three amounts is
// neither null nor zero.
ValorExigido FichasSemEntidade(const QString &tabela, bool dotacaoExtra) {
    // :EMPRESA is bound to the entity's code, or to nothing for the consolidated run. An extra-budget
    // line (withholdings, deposits) is in none of these files, but for the appropriation, credits and
    // commitments it may carry where a file sums those of every line.
    const QString extra = dotacaoExtra ? QStringLiteral("(D.EXTRA IS DISTINCT FROM 'S' OR COALESCE(D.DOTAC, 0) <> 0 OR "
                                                        "EXISTS(SELECT 1 FROM DESALD A WHERE A.FICHA = D.FICHA AND "
                                                        "COALESCE(A.VALOR, 0) <> 0) OR EXISTS(SELECT 1 FROM DESPES P "
                                                        "WHERE P.FICHA = D.FICHA AND COALESCE(P.VADEM, 0) <> 0))")
                                       : QStringLiteral("D.EXTRA IS DISTINCT FROM 'S'");
    // The length test switches the check off for a consolidated run: a blank :EMPRESA has length
    // 0, so no row comes back. Both markers are filled here, which leaves no %1 for ConfereValores
    // to replace.
    return ForaDoArquivo(QStringLiteral("Ficha sem entidade (fora do arquivo de qualquer entidade)"),
                         QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA FROM %1 D WHERE D.EMPRESA IS NULL AND "
                                        "%2 AND CHAR_LENGTH(CAST(:EMPRESA AS VARCHAR(20))) > 0")
                             .arg(tabela, extra));
}

QString ListaNaMensagem(QString texto, const QStringList &linhas) {
    // Each row brings its own leading break, so a heading that already ends in one is followed by
    // a blank line.
    for (int i = 0; i < linhas.size() && i < kMostrados; ++i)
        texto += u'\r' + linhas.at(i);
    // With 27 rows, 25 are listed and the tail says 2 more; with exactly 25 there is no tail.
    if (linhas.size() > kMostrados)
        texto += QStringLiteral("\r... e mais %1.").arg(linhas.size() - kMostrados);
    return texto;
}

QString MensagemValoresFaltantes(const QString &codigo, const QStringList &faltas) {
    // The code is put in before the rows are appended, so a percent sign in a row cannot be taken
    // for a marker.
    return ListaNaMensagem(QStringLiteral("O arquivo %1 não foi gerado: o banco de dados não informa valores que ele "
                                "precisa. Informe-os e gere o arquivo novamente.\r")
                     .arg(codigo),
                 faltas);
}

QString MensagemForaDoArquivo(const QString &codigo, const QStringList &fora) {
    return ListaNaMensagem(QStringLiteral("O arquivo %1 é gerado sem os registros abaixo, que ficam fora dele como estão no "
                                "banco de dados. Se devem constar nele, corrija-os e gere o arquivo novamente.\r")
                     .arg(codigo),
                 fora);
}

QString MensagemConfiraNoArquivo(const QString &codigo, const QStringList &confira) {
    return ListaNaMensagem(QStringLiteral("O arquivo %1 é gerado com os registros abaixo como estão no banco de dados, mas "
                                "eles parecem digitados errado. Confira-os e, se corrigir algum, gere o arquivo "
                                "novamente.\r")
                     .arg(codigo),
                 confira);
}

bool ConfereValores(vesko::data::TFDConnection &conexao, const QString &codigo,
                    const QList<ValorExigido> &exigidos, const QString &empresa, const LigaParametros &liga) {
    QStringList faltas, fora, confira;
    const QString filtro = empresa.trimmed().isEmpty() ? QString() : QStringLiteral(" AND D.EMPRESA = :EMPRESA");
    conexao.run(vesko::db::Transaction::Mode::ReadOnly, [&](vesko::db::Transaction &tr) {
        for (const ValorExigido &v : exigidos) {
            vesko::db::Statement st(tr, v.sql.contains(QStringLiteral("%1")) ? v.sql.arg(filtro) : v.sql);
            // A statement whose %1 became nothing has no such parameter to bind.
            if (st.parameterIndex(QStringLiteral("EMPRESA")) >= 0)
                st.bind(QStringLiteral("EMPRESA"), empresa.trimmed());
            if (liga)
                liga(st);
            st.execute();
            // retemArquivo is tested first, so it wins over confira when both are true.
            while (st.fetch())
                (v.retemArquivo ? faltas : v.confira ? confira : fora)
                    << v.falta + QStringLiteral(": ") + (st.isNull(0) ? QString() : st.value(0).toString());
        }
    });
    // Missing values end the run here, before the other two lists are shown.
    if (!faltas.isEmpty()) {
        Mensagem(MensagemValoresFaltantes(codigo, faltas), DialogType::Warning);
        return false;
    }
    if (!fora.isEmpty())
        Mensagem(MensagemForaDoArquivo(codigo, fora), DialogType::Warning);
    if (!confira.isEmpty())
        Mensagem(MensagemConfiraNoArquivo(codigo, confira), DialogType::Warning);
    return true;
}

} // namespace in52
