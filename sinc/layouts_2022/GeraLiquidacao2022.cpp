/*
 * Writes the liquidations of a period to one of two XML files, payroll or other; m_folha picks the
 * file, its names, its SQL and its elements. Seleciona builds the query with SelecaoSql and opens
 * it on CdsAux(), and GravaRegistro reads its row from that same object, so the selection has to
 * be open first. Grouping and the dropping of cancelled liquidations happen in the SQL;
 * GravaRegistro checks the row, reports what is missing and still writes the record. The two meet
 * only by column alias, so a renamed alias has to change in both.
 */
#include "sinc/layouts_2022/GeraLiquidacao2022.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts_2022/SincDespesa2022.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincWriterShell.h"

using sincdespesa::AdicionaOrdenadorAusente;
using sincdespesa::AdicionaTipoEmpenhoDesconhecido;
using sincdespesa::JuncoesEmpenho;
using sincdespesa::NaturezaSql;
using sincdespesa::OrdenadorSql;
using sincdespesa::TipoEmpenho;
using namespace sincdespesa2022;

namespace {

// Element sequence of a payroll record. The list and the values filled in GravaRegistro meet only
// by name, so the spelling has to be the same in both.
const QStringList kOrdemFolha = {"cnpj_ug",          "cod_uo",          "id_folha",        "numero_empenho",
                                 "tipo_empenho",     "data_empenho",    "numero_liquidacao", "tipo_liquidacao",
                                 "data_liquidacao",  "cod_subelemento_despesa", "cpf_ordenador", "valor"};

QStringList ordem(bool folha) {
    QStringList o = kOrdemFolha;
    // The list is a copy, so kOrdemFolha keeps its twelve names and the other file gets eleven.
    // removeOne does nothing when the name is not found, so a renamed id_folha has to change here
    // too.
    if (!folha)
        o.removeOne(QStringLiteral("id_folha"));
    return o;
}

} // namespace

QString GeraLiquidacao2022::NomeArquivo() const {
    return m_folha ? QStringLiteral("liquidacao_folha.xml") : QStringLiteral("liquidacao_outros.xml");
}

QString GeraLiquidacao2022::TextoStatus() const {
    return m_folha ? QStringLiteral(" 13. LIQUIDAÇÃO FOLHA ") : QStringLiteral("14. LIQUIDAÇÃO OUTROS");
}

QString GeraLiquidacao2022::Raiz() const {
    return m_folha ? QStringLiteral("liquidacoes_folha") : QStringLiteral("liquidacoes_outros");
}

// Static, so the caller passes the variant instead of the method reading m_folha. filtroEntidades
// is pasted straight behind the payroll condition, so it has to bring its own AND or be empty.
// Whoever opens the query supplies :INICIO and :FIM.
QString GeraLiquidacao2022::SelecaoSql(bool folha, const QString &filtroEntidades) {
    // A payroll unit id typed blank counts as none.
    const QString idFolha =
        folha ? QStringLiteral(" COALESCE(NULLIF(TRIM(A.FOLHA_ID_UNIDADE), ''), NULLIF(TRIM(P.FOLHA_ID_UNIDADE), ''),"
                               " '') AS IDFOLHA,")
              : QString();
    // A liquidation stored without amount stays in the file (its group is kept whatever its sum) so
    // the writer lists it.
    const QString grupo = QStringLiteral("EMPRESA, CNPJUG, CODUO,%1 TPEM, DATAEMP, DESDOBRO, NEMPG, FICHA, NUMSUB,"
                                         " DATAE, COD_TCE, ORDENADOR")
                              .arg(folha ? QStringLiteral(" IDFOLHA,") : QString());
    // The inner query gives one line per VIEWLIQ row, the outer one sums them by grupo, used for
    // both the select list and GROUP BY so that they cannot diverge. Rows of 100 and -100 sum to 0
    // and drop out; with a third row without amount SEMVALOR is 1 and the group stays. A sum over
    // nulls alone is null and fails "<> 0", so it also needs that second test. BALCO is tested for
    // null because NOT STARTING WITH is not true for null. The first arg call fills %1 to %9, the
    // second %10.
    return QStringLiteral(
               "SELECT %1, SUM(VADEM) AS VADEM, MAX(SEMVALOR) AS SEMVALOR, MAX(SEMCADASTRO) AS SEMCADASTRO FROM ("
               " SELECT B.EMPRESA, %2 AS CNPJUG, %9 AS CODUO,%3 P.TPEM, P.DATAE AS DATAEMP,"
               "  P.DESDOBRO, P.NEMPG, P.FICHA, A.NUMSUB, A.DATAE, %4 AS COD_TCE, %5 AS ORDENADOR, A.VADEM,"
               "  IIF(A.VADEM IS NULL, 1, 0) AS SEMVALOR, %10 AS SEMCADASTRO"
               "  FROM VIEWLIQ A JOIN DESPES P ON P.PKEMP = A.PKEMP%6"
               "  WHERE B.EXTRA = 'N' AND (B.BALCO IS NULL OR B.BALCO NOT STARTING WITH '3211')"
               "  AND A.DATAE BETWEEN :INICIO AND :FIM AND %7%8) Q"
               " GROUP BY %1 HAVING SUM(VADEM) <> 0 OR MAX(SEMVALOR) = 1"
               " ORDER BY EMPRESA, DATAE, NEMPG, NUMSUB")
        .arg(grupo, CnpjUgSql(), idFolha, NaturezaSql(QStringLiteral("P")), OrdenadorSql(),
             JuncoesEmpenho(2022, QStringLiteral("P"), true, false),
             ClasseFolhaSql(NaturezaSql(QStringLiteral("P")), folha), filtroEntidades,
             sincfilhos::CodigoDePartes(QStringLiteral("G.PODER || G.ORGAO")))
        .arg(sincdespesa::CadastrosDoEmpenho(2022, QStringLiteral("P"), {sincdespesa::OrgaoDaFicha()}));
}

SincSelection &GeraLiquidacao2022::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.periodo(shell.run());
    const QString filtro =
        p.condicaoEntidades(shell.run(), QStringLiteral("B.EMPRESA"));
    // A ficha without kind (EXTRA NULL or blank): its liquidations are of no file.
    sincdespesa::NomeiaFichasSemTipo(shell, CdsAux(), 7,
                                     m_folha ? QStringLiteral("LIQUIDACAO FOLHA") : QStringLiteral("LIQUIDACAO OUTROS"),
                                     false, sincdespesa::TemMovimentoNaFicha(2022, QStringLiteral("VIEWLIQ"),
                                                                             QStringLiteral("DATAE")));
    // Has to come after the check above, which is handed the same query object: the rows left open
    // here are the ones GravaRegistro reads. The filter text and the period come from the same p,
    // so it goes along with the SQL.
    CdsAux().Abre(SelecaoSql(m_folha, filtro), p);
    return CdsAux();
}

void GeraLiquidacao2022::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString TIPO = m_folha ? QStringLiteral("LIQUIDACAO FOLHA") : QStringLiteral("LIQUIDACAO OUTROS");
    const QString EMPRESA = q.texto(u"EMPRESA");
    const QString NEMPG = q.texto(u"NEMPG");
    const QString CODUO = q.texto(u"CODUO");
    const QString ORDENADOR = q.texto(u"ORDENADOR");
    const QString tipo = TipoEmpenho(q.texto(u"TPEM").trimmed().toUpper());
    const QString registro = QStringLiteral("Ent. ") + EMPRESA + QStringLiteral(" / ") + NEMPG +
                             QStringLiteral(" / ") + q.texto(u"NUMSUB");

    sincdespesa::VerificaValor(shell, 7, TIPO, registro, q.campo(u"SEMVALOR").toInt64() == 1,
                               dadosdespesa::Movimento::Liquidacao);
    if (ORDENADOR.trimmed().isEmpty())
        AdicionaOrdenadorAusente(shell, 7, TIPO, NEMPG, EMPRESA, CODUO);
    // The SQL turns a missing id into an empty string, so one blank test covers both. Unlike the
    // other checks written out here, this one also rejects the file, yet the method goes on and
    // writes the record.
    if (m_folha && q.texto(u"IDFOLHA").trimmed().isEmpty()) {
        shell.AdicionaErro(7, TIPO, NEMPG,
                           QStringLiteral("Código ID da folha não informado: ") + EMPRESA + QStringLiteral(" / ") +
                               CODUO,
                           QStringLiteral("Configure nesse módulo: Cadastros, Referência Folha Emp. ou Referência "
                                          "Folha Liq."));
        shell.RejeitaArquivo();
    }
    if (tipo.isEmpty())
        AdicionaTipoEmpenhoDesconhecido(shell, 7, TIPO, registro, q.texto(u"TPEM"));

    const QString numero = m_folha ? SincFormato::codigo(q.texto(u"NUMSUB"), 8) : q.texto(u"NUMSUB");
    ElementosRegistro v;
    v["cnpj_ug"] = SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14);
    v["cod_uo"] = SincFormato::codigo(CODUO, 4);
    if (m_folha)
        v["id_folha"] = SincFormato::codigo(q.texto(u"IDFOLHA"), 6);
    v["numero_empenho"] = SincFormato::codigo(NEMPG, 11);
    v["tipo_empenho"] = tipo;
    v["data_empenho"] = SincFormato::data(q.data(u"DATAEMP"));
    v["numero_liquidacao"] =
        ZerosEsquerdaVerificado(shell, 8, numero, 7, TIPO, QStringLiteral("numero_liquidacao"), registro);
    // Takes the signed sum from the query, because the valor element below loses its sign: a lone
    // reversal of -150 is typed from -150 and written as 150.
    v["tipo_liquidacao"] = TipoMovimento(q, u"VADEM");
    v["data_liquidacao"] = SincFormato::data(q.data(u"DATAE"));
    v["cod_subelemento_despesa"] = SubElemento(q.texto(u"COD_TCE"));
    v["cpf_ordenador"] = SincFormato::codigo(ORDENADOR, 11);
    v["valor"] = SincFormato::valorAbsoluto(q.valor(u"VADEM"));
    GravaElementos(shell, m_folha ? QStringLiteral("liquidacao_folha") : QStringLiteral("liquidacao_outros"),
                   ordem(m_folha), v);
}
