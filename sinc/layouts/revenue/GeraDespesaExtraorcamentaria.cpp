#include "sinc/layouts/revenue/GeraDespesaExtraorcamentaria.h"
#include "sinc/writer/SincFilhos.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/layouts/revenue/SincCodigosExtra.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"

namespace {

const QString kTipo = QStringLiteral("DESPESA EXTRA");
constexpr int kSeq = 15;

const QStringList kOrdem[3] = {
    {"cnpj_ug",
     "cod_conta_contabil",
     "id_receita_extra",
     "data_lancamento_extra",
     "credor",
     "tipo_despesa_extra",
     "numero_rp",
     "numero_empenho_rp",
     "cod_documento",
     "chave_nfe",
     "numero_documento",
     "data_documento",
     "valor_documento",
     "tipo_lancamento_extra",
     "numero_pagamento_extra",
     "data_pagamento_extra",
     "historico",
     "cpf_ordenador",
     "fonte_recurso",
     "valor"},
    {"cnpj_ug", "cod_conta_contabil", "credor", "tipo_despesa_extra", "id_receita_extra", "numero_rp",
     "cod_documento", "chave_nfe", "numero_documento", "data_documento", "valor_documento",
     "numero_pagamento_extra", "data_pagamento_extra", "tipo_lancamento_extra", "historico", "cpf_ordenador",
     "fonte_recurso", "valor"},
    {"chave_nfe", "cnpj_ug", "cod_conta_contabil", "cod_documento", "cpf_ordenador", "credor",
     "data_documento", "data_pagamento_extra", "fonte_recurso", "historico", "id_receita_extra",
     "numero_documento", "numero_pagamento_extra", "numero_rp", "tipo_despesa_extra", "tipo_lancamento_extra",
     "valor", "valor_documento"},
};

bool umDe(const QString &v, std::initializer_list<const char *> lista) {
    for (const char *s : lista)
        if (v == QLatin1String(s))
            return true;
    return false;
}

} // namespace

GeraDespesaExtraorcamentaria::GeraDespesaExtraorcamentaria(vesko::data::TFDConnection &conexao, int ano)
    : m_sel(conexao), m_ano(ano) {
    IndiceAnoSinc(ano);
}

QString GeraDespesaExtraorcamentaria::Raiz() const {
    return m_ano == 2023 ? QStringLiteral("despesas_extraorcamentarias")
                         : QStringLiteral("despesa_extraorcamentarias");
}

QString GeraDespesaExtraorcamentaria::Sql(int ano, const QString &ent) {
    const bool a2025 = ano >= 2025, a2023 = ano == 2023;
    // 2023 joins without the database number.
    const auto db = [&](const char *a, const char *b) {
        return a2023 ? QString()
                     : QStringLiteral(" AND %1.DB = %2.DB").arg(QLatin1String(a), QLatin1String(b));
    };
    QString s;
    if (a2025)
        s += QStringLiteral(
            "WITH N AS (SELECT DB, PKEMP, NUMSUB, MIN(NOTA) AS NOTA, MIN(SERIE) AS SERIE, "
            "MIN(DTLAN) AS DTLAN, MIN(TIPO_PB) AS TIPO_PB, MIN(NFE_CHAVE_ACESSO) AS NFE_CHAVE_ACESSO, "
            "SUM(VALOR) AS VALORNF FROM NOTA GROUP BY DB, PKEMP, NUMSUB) ");
    s += QStringLiteral("SELECT B.EMPRESA, ");
    s += a2023 ? QStringLiteral(
                     "CASE WHEN E.TIPO = 2 THEN E.CGC ELSE (SELECT FIRST 1 CGC FROM CADCLI) END AS CNPJUG, ")
               : QStringLiteral("E.CGC AS CNPJUG, ");
    s += a2025 ? QStringLiteral("E.TOKEN_TCE AS CNPJ_FOLHA, COALESCE(VR.FOLHA_ID_UNIDADE, '') AS IDFOLHA, ")
               : QStringLiteral("CAST('' AS VARCHAR(1)) AS CNPJ_FOLHA, CAST('' AS VARCHAR(1)) AS IDFOLHA, ");
    s += a2023 ? QStringLiteral(
                     "COALESCE(SR.RECEIT, DR.RECEIT_ANT, 0) AS NLANC, CAST('' AS VARCHAR(1)) AS ALANC, ")
               : QStringLiteral("COALESCE(SR.RECEIT, DR.RECEIT_ANT, DR.CODRETENCAO_ANT, 0) AS NLANC, "
                                "COALESCE(DR.ANO_EMPENHO, '') AS ALANC, ");
    s += QStringLiteral("CASE WHEN B.BALCO LIKE '3211%' THEN %1 ELSE C.BALCO_TCE END AS CODCONTACONTABIL, ")
             .arg(a2023 ? QStringLiteral("DD.BALCO_CREDITO")
                        : QStringLiteral("COALESCE(DD.BALCO_CREDITO, DD.BALCO_CREDITO_ANT)"));
    s += QStringLiteral(
        "C.BALCO_TCE, B.BALCO, C.BALCO AS BALCO_EXTRA, CASE WHEN RP.VALOR > 0 THEN 'O' ELSE 'X' END AS "
        "TIPOLANCAMENTOEXTRA, N.NOTA, COALESCE(DF.DATADOC, CAST(N.DTLAN AS DATE)) AS DTLAN, ");
    s += a2025 ? QStringLiteral("COALESCE(DF.VALORDOC, N.VALORNF, 0) AS VALORNF, ")
               : QStringLiteral("COALESCE(DF.VALORDOC, N.VALOR, 0) AS VALORNF, ");
    s += QStringLiteral(
        "V.DOC, DF.TIPODOC, N.TIPO_PB, COALESCE(N.NFE_CHAVE_ACESSO, '') AS CHAVENFE, RP.DTLAN AS "
        "DATALANCAMENTOEXTRA, FF.INSMF, FF.CODTIP, DD.CODIF, ");
    s += QStringLiteral("CASE WHEN B.BALCO LIKE '3211%' THEN DD.FRI || DD.FRG ELSE %1 END AS FONTE_RECURSO, ")
             .arg(a2025   ? QStringLiteral("REPLACE(C.FONTE_STN, '.', '')")
                  : a2023 ? QStringLiteral("B.FONINDUSO || B.FONGRUPO")
                          : QStringLiteral("REPLACE(B.FONTE_STN, '.', '')"));
    s += QStringLiteral("DD.PRODU AS HISTORICO, B.RPROC, RP.VALOR AS VALOR_RATEIO, DD.ANO_RESTO, DD.NEMPG, ");
    s += a2023 ? QStringLiteral(
                     "COALESCE(Z.LIQUIDANTE_CPF, FR.LIQUIDANTE_CPF, FE.LIQUIDANTE_CPF, F1.LIQUIDANTE_CPF, "
                     "F2.LIQUIDANTE_CPF, E.CPF_AUTORID) AS ORDENADOR, ")
               : QStringLiteral(
                     "COALESCE(Z.LIQUIDANTE_CPF, FR.LIQUIDANTE_CPF, FE.LIQUIDANTE_CPF, F1.LIQUIDANTE_CPF, "
                     "E.CPF_AUTORID) AS ORDENADOR, ");
    s += a2023
             ? QStringLiteral("RP.ID || '' AS ORDPGSEQ, RP.VALOR AS VALOR ")
             : QStringLiteral(
                   "RP.ID || COALESCE(SR.CODRETPAGO, 0) AS ORDPGSEQ, COALESCE(SR.VALOR, RP.VALOR) AS VALOR ");

    s += QStringLiteral("FROM CALCULA_SITUACAO(:FIM) A "
                        "JOIN RATEIO_PAGAMENTO RP ON RP.PKEMP = A.PKEMP AND RP.NUMSUB = A.NUMSUB") +
         db("RP", "A") + QStringLiteral(" JOIN DESPES DD ON DD.PKEMP = A.PKEMP") + db("DD", "A");
    if (a2025)
        s += QStringLiteral(
            " JOIN DESFOR FF ON FF.PK_DESFOR = DD.FK_DESFOR JOIN DESDIS B ON B.PK_DESDIS = DD.FK_DESDIS"
            " JOIN EXTRA C ON C.PK_EXTRA = B.FK_EXTRA");
    else
        s += QStringLiteral(" JOIN DESFOR FF ON FF.CODIF = DD.CODIF JOIN DESDIS B ON B.FICHA = DD.FICHA") +
             db("B", "DD") +
             QStringLiteral(" JOIN EXTRA C ON C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA") +
             db("C", "B");
    s += QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA"
                        " LEFT JOIN DESSUB_RETENCAO SR ON SR.PKEMP = RP.PKEMP AND SR.NUMSUB = RP.NUMSUB") +
         db("SR", "RP") + (a2023 ? QStringLiteral(" AND SR.CODRETPAGO = RP.CODRETPAGO") : QString()) +
         QStringLiteral(" LEFT JOIN DESPES_RETENCAO_SALDO DR ON DR.CODRETENCAO = SR.CODRETENCAO") +
         db("DR", "SR");
    s += a2025 ? QStringLiteral(" LEFT JOIN N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB AND N.DB = A.DB")
               : QStringLiteral(" LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB");
    s += QStringLiteral(" JOIN VIEWLIQ V ON V.PKEMP = A.PKEMP AND V.NUMSUB = A.NUMSUB");
    s += a2025 ? QStringLiteral(" LEFT JOIN VIEWLIQ_DOCFISCAL DF ON DF.FK_VIEWLIQ = V.PK_VIEWLIQ")
               : QStringLiteral(
                     " LEFT JOIN VIEWLIQ_DOCFISCAL DF ON DF.PKEMP = V.PKEMP AND DF.NUMSUB = V.NUMSUB");
    s += QStringLiteral(" LEFT JOIN TABUNIDADE FE ON FE.CODLO = C.CODLO_EX"
                        " LEFT JOIN TABUNIDADE FR ON FR.CODLO = DD.CODLO_ANT");
    QString unidades = QStringLiteral("FR, FE, F1");
    if (a2023) {
        s += QStringLiteral(" LEFT JOIN TABUNIDADE F1 ON F1.CODAUDESP = E.COD_SAE_MUN AND F1.PODER < '90'"
                            " LEFT JOIN TABUNIDADE F2 ON F2.CODAUDESP = E.CODAUDESP AND F2.PODER < '90'");
        unidades += QStringLiteral(", F2");
    } else {
        s += QStringLiteral(" LEFT JOIN TABUNIDADE F1 ON F1.CODLO = E.CODLO_TCE");
    }
    // The unit's liquidator in force on the payment date.
    const auto coluna = [&](const char *c) {
        QStringList l;
        for (const QString &u : unidades.split(QStringLiteral(", ")))
            l << u + QLatin1Char('.') + QLatin1String(c);
        return QStringLiteral("COALESCE(%1)").arg(l.join(QStringLiteral(", ")));
    };
    s += sincfilhos::JuncaoLiquidante(
        QStringLiteral("Z"),
        QStringLiteral("%1.PODER = ") + coluna("PODER") + QStringLiteral(" AND %1.ORGAO = ") + coluna("ORGAO") +
            QStringLiteral(" AND %1.UNIDADE = ") + coluna("UNIDADE"),
        QStringLiteral("RP.DTLAN BETWEEN %1.DT_INICIO AND %1.DT_FIM"));
    // The withholding's revenue entry by its first row: an entry held on two rows (two natures)
    // must not give the payment twice. "+ 0": the entry's rows (its NLANC index), not every
    // receipt of the year walked in key order until one of them turns up, once per payment.
    if (a2025)
        s += QStringLiteral(
            " LEFT JOIN RECEIT R ON R.NLANC = COALESCE(SR.RECEIT, DR.RECEIT_ANT, DR.CODRETENCAO_ANT)"
            " AND R.PK_RECEIT = (SELECT MIN(X.PK_RECEIT + 0) FROM RECEIT X WHERE X.NLANC = R.NLANC)"
            " LEFT JOIN VIEWLIQ VR ON VR.DB = R.DB AND VR.PKEMP = R.PKEMP AND VR.NUMSUB = R.NUMSUB");
    // An allocation without an account is left out, as the court's condition on the account does.
    s += QStringLiteral(" WHERE A.DATAE BETWEEN :INICIO AND :FIM AND A.VAPAG <> 0 AND B.EXTRA = 'S'"
                        " AND B.BALCO NOT LIKE '3237%'") +
         ent;
    // By entity CNPJ, as the court's order; within it by commitment, payment date and split, so that
    // a file is the same from one run to the next.
    s += QStringLiteral(" ORDER BY 2, DD.NEMPG, RP.DTLAN, RP.ID, ORDPGSEQ, N.NOTA");
    return s;
}

SincSelection &GeraDespesaExtraorcamentaria::Seleciona(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    SincParametros valores;
    valores.periodo(run);
    const QString ent = valores.condicaoEntidades(run, QStringLiteral("B.EMPRESA"));
    m_sel.Abre(Sql(m_ano, ent), valores);
    return m_sel;
}

void GeraDespesaExtraorcamentaria::GravaRegistro(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    const bool a2023 = m_ano == 2023;
    const QString nempg = m_sel.texto(u"NEMPG");
    const QString codif = m_sel.texto(u"CODIF");
    const QString codtip = m_sel.texto(u"CODTIP");
    SincRegistro r;

    // Liquidator check.
    const QString ordenador = m_sel.texto(u"ORDENADOR");
    if (ordenador.isEmpty()) {
        shell.AdicionaErro(
            kSeq, kTipo, nempg,
            QStringLiteral("CPF do Liquidante Não Configurado para Entidade: ") + m_sel.texto(u"EMPRESA"),
            QStringLiteral("Configure nesse módulo: Relacionamento Unidade Orçamentária, campo Cpf "
                           "Liquidante"));
        shell.RejeitaArquivo();
    }

    // Creditor: a person or company must carry its document; other kinds may go without.
    const QString credor = SincFormato::credor(m_sel.texto(u"INSMF"), codtip);
    if (credor.isEmpty() && (codtip == u"01" || codtip == u"02")) {
        shell.AdicionaErro(kSeq, kTipo, codif,
                           QStringLiteral("CPF/CNPJ do credor/fornecedor não informado: ") + codif,
                           QStringLiteral("Informe no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, "
                                          "Fornecedores"));
        shell.RejeitaArquivo();
    }

    const QString nlanc = m_sel.texto(u"NLANC");
    const QString alanc = m_sel.texto(u"ALANC");
    const QString tipoNota =
        SincFormato::tipoNota(m_sel.texto(u"DOC"), m_sel.texto(u"TIPODOC"), m_sel.texto(u"TIPO_PB"), a2023);
    const QString semNota = a2023 ? QStringLiteral("00") : QStringLiteral("0");
    QString tipoSelecionado;
    QString tipo;
    QString idReceita;
    if (a2023) {
        tipoSelecionado = tipo = CodigoExtra2023(true, m_sel.texto(u"BALCO"), m_sel.texto(u"BALCO_EXTRA"));
        idReceita = CodigoExtra2023(false, m_sel.texto(u"BALCO_EXTRA"), QString()) + CompletaZeros(nlanc, 5) +
                    run.exercicio;
        r.define(QStringLiteral("id_receita_extra"), idReceita);
        r.define(QStringLiteral("data_lancamento_extra"), SincFormato::data(m_sel.data(u"DATALANCAMENTOEXTRA")));
    } else {
        tipoSelecionado = CodigoExtra(m_ano == 2024 ? TabelaExtra::Despesa2024 : TabelaExtra::Completa2025,
                                      m_sel.texto(u"BALCO_TCE"), m_sel.texto(u"BALCO"));
        tipo = tipoSelecionado;
        if (nlanc != u"0" && alanc.isEmpty())
            idReceita = CompletaZeros(nlanc, 7) + run.exercicio;
        // A retention brought from an earlier year's commitment is an "other movement" for the court,
        // without a receipt of this year.
        if (umDe(tipo, {"1", "2", "3", "4", "5", "12"}) && !alanc.isEmpty()) {
            idReceita.clear();
            tipo = QStringLiteral("13");
        }
        if (umDe(tipoSelecionado, {"1", "2", "3", "4", "5"}))
            r.define(QStringLiteral("id_receita_extra"), idReceita);
    }

    QString cnpj = m_sel.texto(u"CNPJUG");
    if (!m_sel.texto(u"IDFOLHA").isEmpty() && !SomenteNumeros(m_sel.texto(u"CNPJ_FOLHA")).isEmpty())
        cnpj = m_sel.texto(u"CNPJ_FOLHA");

    const bool comChave =
        a2023 ? umDe(tipoNota, {"01", "02", "03", "06", "08"}) : umDe(tipoNota, {"1", "2", "3", "6", "8"});
    const bool comNumero =
        a2023 ? umDe(tipoNota, {"04", "05", "07"}) : umDe(tipoNota, {"1", "2", "3", "4", "5", "6", "7", "8"});
    if (comChave)
        r.define(QStringLiteral("chave_nfe"), m_sel.texto(u"CHAVENFE"));
    if (comNumero)
        r.define(QStringLiteral("numero_documento"), m_sel.texto(u"NOTA"));
    if (tipoNota != semNota) {
        r.define(QStringLiteral("data_documento"), SincFormato::data(m_sel.data(u"DTLAN")));
        const vesko::Currency valorNota = m_sel.valor(u"VALORNF");
        if (m_ano != 2025 || !valorNota.isZero())
            r.define(QStringLiteral("valor_documento"), SincFormato::valor(valorNota));
    }

    // Payable remainders: the court's number of the remainder.
    QString numeroRp;
    QString numeroEmpenhoRp;
    const QString rproc = m_sel.texto(u"RPROC");
    const bool estorno = m_sel.valor(u"VALOR_RATEIO") < vesko::Currency();
    if (a2023) {
        if (tipoSelecionado == u"RP") {
            const QString prefixo = rproc == u"S"   ? QStringLiteral("8")
                                    : rproc == u"N" ? QStringLiteral("9")
                                                    : QString();
            numeroRp = FormataCodigo(prefixo + nempg, 11);
            numeroEmpenhoRp = FormataCodigo(nempg, 11);
        }
        r.define(QStringLiteral("numero_empenho_rp"), numeroEmpenhoRp);
    } else if (tipoSelecionado.trimmed() == u"9") {
        QString prefixo;
        if (rproc == u"S")
            prefixo = estorno ? QStringLiteral("8") : QStringLiteral("6");
        else if (rproc == u"N")
            prefixo = estorno ? QStringLiteral("9") : QStringLiteral("7");
        const QString bruto = prefixo.isEmpty() ? QString()
                                                : prefixo + m_sel.texto(u"EMPRESA").right(1) +
                                                      m_sel.texto(u"ANO_RESTO").right(1) + nempg;
        numeroRp = FormataCodigo(bruto, 11);
    }
    r.define(QStringLiteral("numero_rp"), numeroRp);

    const QString registro = QStringLiteral("empenho ") + nempg;
    r.define(QStringLiteral("cnpj_ug"), FormataCodigo(SomenteNumeros(cnpj), 14));
    r.define(QStringLiteral("cod_conta_contabil"), CompletaZeros(m_sel.texto(u"CODCONTACONTABIL"), 9));
    r.define(QStringLiteral("cod_documento"), tipoNota);
    r.define(QStringLiteral("cpf_ordenador"), FormataCodigo(ordenador, 11));
    r.define(QStringLiteral("credor"), credor);
    r.define(QStringLiteral("data_pagamento_extra"), SincFormato::data(m_sel.data(u"DATALANCAMENTOEXTRA")));
    // The court's four-digit source is the head of the treasury's longer code: cutting it is the
    // conversion itself, not a loss.
    r.define(QStringLiteral("fonte_recurso"),
             ZerosEsquerda(4, FormataCodigo(m_sel.texto(u"FONTE_RECURSO"), 4)));
    r.define(QStringLiteral("historico"), NormalizaTexto(m_sel.texto(u"HISTORICO")));
    r.define(QStringLiteral("numero_pagamento_extra"),
             ZerosEsquerdaVerificado(shell, a2023 ? 8 : 11, m_sel.texto(u"ORDPGSEQ"), kSeq, kTipo,
                                     QStringLiteral("numero_pagamento_extra"),
                                     registro + QStringLiteral(", pagamento ") + m_sel.texto(u"ORDPGSEQ")));
    r.define(QStringLiteral("tipo_despesa_extra"), tipo.trimmed());
    r.define(QStringLiteral("tipo_lancamento_extra"), m_sel.texto(u"TIPOLANCAMENTOEXTRA"));
    r.define(QStringLiteral("valor"), SincFormato::valorAbsoluto(m_sel.valor(u"VALOR")));
    r.grava(shell, u"despesa_extraorcamentaria", kOrdem[IndiceAnoSinc(m_ano)]);
}
