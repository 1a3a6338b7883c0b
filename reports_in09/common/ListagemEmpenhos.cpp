#include "reports_in09/common/ListagemEmpenhos.h"

#include "platform/data/TFDQuery.h"
#include "platform/report/Rtf.h"

namespace {

const QString kEntidade = QStringLiteral("LE_ENT");
const QString kGrupo = QStringLiteral("LE_VING");
const QString kCodigo = QStringLiteral("LE_VINC");
const QString kMes = QStringLiteral("LE_MES");

bool preenchido(const QString &texto) {
    return !texto.trimmed().isEmpty();
}

// The budget unit of a commitment: the one it had before a change of structure, else its line's.
QString unidade(const QString &a, const QString &b) {
    return QStringLiteral("COALESCE(NULLIF(TRIM(%1.CODLO_ANT), ''), %2.CODLO)").arg(a, b);
}

} // namespace

ListagemEmpenhos::ListagemEmpenhos(FiltroEmpenhos filtro, Valor valor)
    : m_filtro(std::move(filtro)), m_valor(valor), m_ordem(Ordem(0, false)) {}

QStringList ListagemEmpenhos::Ordem(int indiceOrdem, bool agrupa) {
    QStringList campos = indiceOrdem == 1 ? QStringList{QStringLiteral("NEMPG"), QStringLiteral("DATAE")}
                                          : QStringList{QStringLiteral("DATAE"), QStringLiteral("NEMPG")};
    if (agrupa)
        campos.prepend(QStringLiteral("CODLO"));
    return campos;
}

QString ListagemEmpenhos::Condicoes(const QString &a, const QString &b) const {
    QString c;
    if (!m_filtro.entidade.isEmpty())
        c += QStringLiteral(" AND %1.EMPRESA = :%2").arg(b, kEntidade);
    if (preenchido(m_filtro.grupoVinculo))
        c += QStringLiteral(" AND %1.VINGRUPO = :%2").arg(a, kGrupo);
    if (preenchido(m_filtro.codigoVinculo))
        c += QStringLiteral(" AND %1.VINCODIGO = :%2").arg(a, kCodigo);
    if (m_filtro.mes >= 1 && m_filtro.mes <= 12)
        c += QStringLiteral(" AND EXTRACT(MONTH FROM %1.DATAE) = :%2").arg(a, kMes);
    else
        c += QStringLiteral(" AND EXTRACT(MONTH FROM %1.DATAE) BETWEEN 1 AND 12").arg(a);
    QStringList tipos;
    if (m_filtro.orcamentario)
        tipos << QStringLiteral("%1.EXTRA = 'N'").arg(b);
    if (m_filtro.restos)
        tipos << QStringLiteral("(%1.BALCO LIKE '3211%' AND %1.EXTRA = 'S')").arg(b);
    if (m_filtro.extra)
        tipos << QStringLiteral("(%1.BALCO NOT LIKE '3211%' AND %1.EXTRA = 'S')").arg(b);
    if (!tipos.isEmpty())
        c += QStringLiteral(" AND (") + tipos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

QString ListagemEmpenhos::Sql() const {
    const QString cz = Condicoes(QStringLiteral("Z"), QStringLiteral("Y"));
    const QString linhas = QStringLiteral(" FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    // The commitment itself (Z.PKEMP) or the reinforcement and annulment rows that point to it.
    auto soma = [&](const QString &valor, const QString &de, const QString &quem, const QString &mais) {
        return QStringLiteral("COALESCE((SELECT SUM(%1)%2 WHERE %3 = A.PKEMP%4%5), 0)")
            .arg(valor, de, quem, mais, cz);
    };
    const QString liquidacoes =
        QStringLiteral(" FROM VIEWLIQ L INNER JOIN DESPES Z ON Z.PKEMP = L.PKEMP INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    const QString pagamentos = QStringLiteral(" FROM RATEIO_PAGAMENTO R INNER JOIN DESPES Z ON Z.PKEMP = R.PKEMP "
                                              "INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    const QString mesmaEntidade = QStringLiteral(" AND R.EMPRESA = Y.EMPRESA");
    auto ultimoPagamento = [](const QString &coluna) {
        return QStringLiteral("(SELECT FIRST 1 P.%1 FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = A.PKEMP AND "
                              "P.EMPRESA = B.EMPRESA AND P.CHEQN NOT LIKE 'DESCON%' ORDER BY P.CHEQN DESC)")
            .arg(coluna);
    };
    const QString valorProprio = m_valor == Valor::Positivo ? QStringLiteral("CAST(A.VADEM AS NUMERIC(14,2)) > 0.00")
                                                            : QStringLiteral("A.VADEM <> 0");

    const QString interna =
        QStringLiteral(
            "SELECT A.PKEMP, B.EMPRESA, A.NEMPG, C.NOME, A.FICHA, A.CONTRATO, A.CONVENIO, A.CODOBRA, A.TPEM, "
            "A.DATAE, A.RESERVA, A.NUMPED, A.PROC, A.LICIT, A.NUMLICMOD, "
            "A.PRODU AS HISTORICO, A.PRODU AS HISTORICO_COMPLETO, "
            "A.NUMLIC, %1 AS CODLO, E.NOME AS NOME_ORGAO, "
            "COALESCE(NULLIF(TRIM(A.CFPRO_ANT), ''), B.CFPRO) AS CFPRO, "
            "COALESCE(NULLIF(TRIM(A.CATEC_ANT), ''), B.CATEC) AS CATEC, "
            "COALESCE(NULLIF(TRIM(A.FRI), ''), B.FONINDUSO, '_') || '.' || "
            "COALESCE(NULLIF(TRIM(A.FRG), ''), B.FONGRUPO, '__') || '.' || "
            "COALESCE(NULLIF(TRIM(A.FRC), ''), B.FONCODIGO, '__') AS FONTE, "
            "A.VINGRUPO || '.' || A.VINCODIGO AS VINCULO, A.EVGRUPO || '-' || A.EVCODIGO AS CENTRO_CUSTO, "
            "%2 AS ORDEMPAGAMENTO, %3 AS CHEQUE, COALESCE(A.VADEM, 0) AS VADEM, ")
            .arg(unidade(QStringLiteral("A"), QStringLiteral("B")), ultimoPagamento(QStringLiteral("ORDPGSEQ")),
                 ultimoPagamento(QStringLiteral("CHEQN"))) +
        soma(QStringLiteral("Z.VADEM"), linhas, QStringLiteral("Z.PKEMPA"), QStringLiteral(" AND Z.REFORCO = 'S'")) +
        QStringLiteral(" AS REFORCO, -") +
        soma(QStringLiteral("Z.VADEM"), linhas, QStringLiteral("Z.PKEMPA"), QStringLiteral(" AND Z.VADEM < 0")) +
        QStringLiteral(" AS VADEMANULADO, ") +
        soma(QStringLiteral("L.VADEM"), liquidacoes, QStringLiteral("Z.PKEMP"), QString()) +
        QStringLiteral(" AS LIQ_PROPRIA, ") +
        soma(QStringLiteral("L.VADEM"), liquidacoes, QStringLiteral("Z.PKEMPA"), QString()) +
        QStringLiteral(" AS LIQ_APONTADOS, ") +
        soma(QStringLiteral("R.VALOR"), pagamentos, QStringLiteral("Z.PKEMP"), mesmaEntidade) +
        QStringLiteral(" AS PAGO_PROPRIO, ") +
        soma(QStringLiteral("R.VALOR"), pagamentos, QStringLiteral("Z.PKEMPA"), mesmaEntidade) +
        QStringLiteral(" AS PAGO_APONTADOS"
                       " FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
                       " INNER JOIN DESFOR C ON C.CODIF = A.CODIF"
                       " LEFT JOIN TABUNIDADE E ON E.CODLO = ") +
        unidade(QStringLiteral("A"), QStringLiteral("B")) + QStringLiteral(" WHERE A.REFORCO IS NULL AND ") +
        valorProprio + Condicoes(QStringLiteral("A"), QStringLiteral("B"));

    QStringList ordem;
    for (const QString &campo : m_ordem)
        ordem << QStringLiteral("T.") + campo;
    return QStringLiteral(
               "SELECT T.PKEMP, T.EMPRESA, T.NEMPG, T.NOME, T.FICHA, T.CONTRATO, T.CONVENIO, T.CODOBRA, T.TPEM, "
               "T.DATAE, T.RESERVA, T.NUMPED, T.PROC, T.LICIT, T.NUMLICMOD, T.HISTORICO, T.HISTORICO_COMPLETO, "
               "T.NUMLIC, T.CODLO, T.NOME_ORGAO, T.CFPRO, T.CATEC, T.FONTE, T.VINCULO, T.CENTRO_CUSTO, "
               "T.ORDEMPAGAMENTO, T.CHEQUE, T.VADEM, T.REFORCO, T.VADEMANULADO, "
               "T.LIQ_PROPRIA + T.LIQ_APONTADOS AS VALIQ, "
               "CAST(T.VADEM + T.REFORCO - T.VADEMANULADO - T.LIQ_PROPRIA + T.LIQ_APONTADOS AS NUMERIC(18,2)) "
               "AS ALIQUIDAR, T.PAGO_PROPRIO + T.PAGO_APONTADOS AS VAPAG, "
               "CAST(T.VADEM + T.REFORCO - T.VADEMANULADO - T.PAGO_PROPRIO - T.PAGO_APONTADOS AS NUMERIC(18,2)) "
               "AS APAGAR FROM (") +
           interna + QStringLiteral(") T ORDER BY ") + ordem.join(QStringLiteral(", "));
}

void ListagemEmpenhos::Vincula(vesko::data::TFDQuery &query) const {
    if (!m_filtro.entidade.isEmpty()) {
        bool numero = false;
        const qint64 codigo = m_filtro.entidade.toLongLong(&numero);
        if (numero)
            query.ParamByName(kEntidade)->setAsLargeInt(codigo);
        else
            query.ParamByName(kEntidade)->setAsString(m_filtro.entidade);
    }
    if (preenchido(m_filtro.grupoVinculo))
        query.ParamByName(kGrupo)->setAsString(m_filtro.grupoVinculo);
    if (preenchido(m_filtro.codigoVinculo))
        query.ParamByName(kCodigo)->setAsString(m_filtro.codigoVinculo);
    if (m_filtro.mes >= 1 && m_filtro.mes <= 12)
        query.ParamByName(kMes)->setAsInteger(m_filtro.mes);
}

QList<LinhaConsulta> ListagemEmpenhos::Le() const {
    QList<LinhaConsulta> linhas = LeConsulta(Sql(), [this](vesko::data::TFDQuery &q) { Vincula(q); });
    // The suite may keep a description as RTF: the listing prints its text, the short form being the
    // first 255 characters of that text (never a cut through the markup).
    for (LinhaConsulta &l : linhas) {
        const QString texto = vesko::report::rtfToPlainText(l.value(QStringLiteral("HISTORICO_COMPLETO")).toString());
        l.insert(QStringLiteral("HISTORICO"), texto.left(255));
        l.insert(QStringLiteral("HISTORICO_COMPLETO"), texto);
    }
    return linhas;
}

const QStringList &ListagemEmpenhos::Colunas() {
    static const QStringList c{
        "PKEMP",     "EMPRESA", "NEMPG",      "NOME",           "FICHA",   "CONTRATO",  "CONVENIO",
        "CODOBRA",   "TPEM",    "DATAE",      "RESERVA",        "NUMPED",  "PROC",      "LICIT",
        "NUMLICMOD", "HISTORICO", "HISTORICO_COMPLETO", "NUMLIC", "CODLO",  "NOME_ORGAO", "CFPRO",
        "CATEC",     "FONTE",   "VINCULO",    "CENTRO_CUSTO",   "ORDEMPAGAMENTO", "CHEQUE", "VADEM",
        "REFORCO",   "VADEMANULADO", "VALIQ", "ALIQUIDAR",      "VAPAG",   "APAGAR"};
    return c;
}
