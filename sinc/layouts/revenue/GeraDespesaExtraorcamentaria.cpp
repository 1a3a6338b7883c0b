#include "sinc/layouts/revenue/GeraDespesaExtraorcamentaria.h"
#include "sinc/writer/SincFilhos.h"

#include "core/components/DadosDespesa.h"
#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/layouts/revenue/SincCodigosExtra.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"

#include <functional>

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

// The rows a payment of an extra-budget allocation reads that the registers may lack: its creditor,
// its extra-budget account, its liquidation and the retention it pays. A split that names a
// retention (CODRETPAGO) no retention row of its line answers, or one without that number whose
// line holds a retention paid under a number no split carries, would be written with the whole
// payment as its amount and another number: named instead, its file refused.
QString cadastros(bool a2023, const std::function<QString(const QString &, const QString &)> &db) {
    const QString retencao =
        QStringLiteral("IIF(SR.PK_DESSUB_RETENCAO IS NULL AND (RP.CODRETPAGO IS NOT NULL OR EXISTS (SELECT 1 FROM"
                       " DESSUB_RETENCAO Q WHERE Q.PKEMP = RP.PKEMP AND Q.NUMSUB = RP.NUMSUB%1 AND"
                       " Q.CODRETPAGO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO X WHERE X.PKEMP ="
                       " Q.PKEMP AND X.NUMSUB = Q.NUMSUB%2 AND X.CODRETPAGO = Q.CODRETPAGO))), NULL, 0)")
            .arg(db(QStringLiteral("Q"), QStringLiteral("RP")), db(QStringLiteral("X"), QStringLiteral("Q")));
    const QString linha = QStringLiteral(" do pagamento ' || RP.PK_RATEIO_PAGAMENTO");
    return sincfilhos::SemCadastro(
        {{QStringLiteral("FF.PK_DESFOR"), a2023 ? QStringLiteral("'credor ' || NULLIF(TRIM(DD.CODIF), '')")
                                                 : QStringLiteral("'credor") + linha},
         {QStringLiteral("C.PK_EXTRA"), QStringLiteral("'conta extraorçamentária da ficha ' || B.FICHA")},
         {QStringLiteral("V.PK_VIEWLIQ"), QStringLiteral("'liquidação") + linha},
         {retencao, QStringLiteral("'retenção") + linha}});
}

} // namespace

GeraDespesaExtraorcamentaria::GeraDespesaExtraorcamentaria(vesko::data::TFDConnection &conexao, int ano)
    : m_sel(conexao), m_conexao(conexao), m_ano(ano) {
    IndiceAnoSinc(ano);
}

QString GeraDespesaExtraorcamentaria::Raiz() const {
    return m_ano == 2023 ? QStringLiteral("despesas_extraorcamentarias")
                         : QStringLiteral("despesa_extraorcamentarias");
}

QString GeraDespesaExtraorcamentaria::Sql(int ano, const QString &ent) {
    const bool a2025 = ano >= 2025, a2023 = ano == 2023;
    using sincfilhos::PrimeiraQue;
    // 2023 joins without the database number.
    const auto db = [&](const QString &a, const QString &b) {
        return a2023 ? QString() : QStringLiteral(" AND %1.DB = %2.DB").arg(a, b);
    };
    // One row per payment split of the period, each joined to one row of every table it reads: the
    // first of the rows a code or a parent matches (a commitment line liquidated twice, a retention
    // saldo or a unit stored twice, a creditor code held under two keys), the fiscal documents of
    // the line's liquidation and its notes as one row each with their summed amount. The court reads
    // numero_pagamento_extra as unique: the cheques of one payment (the split rows of a line under
    // one ID) are one record, the first cheque's with the sum of all (UmaLinhaPorGrupo below).
    QString s = QStringLiteral("SELECT RP.PK_RATEIO_PAGAMENTO AS PK_LINHA, RP.VALOR AS VALOR, RP.DB AS DB_LINHA,"
                               " RP.PKEMP AS PKEMP_LINHA, RP.NUMSUB AS NUMSUB_LINHA, RP.ID AS ID_LINHA, B.EMPRESA, ");
    s += a2023 ? sincfilhos::CnpjPeloTipo(QStringLiteral("E"), QStringLiteral("(SELECT FIRST 1 CGC FROM CADCLI)")) +
                     QStringLiteral(" AS CNPJUG, ")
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
        "C.BALCO_TCE, B.BALCO, C.BALCO AS BALCO_EXTRA, N.NOTA, COALESCE(DF.DATADOC, CAST(N.DTLAN AS DATE)) AS DTLAN, "
        "COALESCE(DF.VALORDOC, N.VALORNF, 0) AS VALORNF, ");
    s += QStringLiteral(
        "V.DOC, DF.TIPODOC, N.TIPO_PB, COALESCE(N.NFE_CHAVE_ACESSO, '') AS CHAVENFE, RP.DTLAN AS "
        "DATALANCAMENTOEXTRA, FF.INSMF, FF.CODTIP, DD.CODIF, ");
    s += QStringLiteral("CASE WHEN B.BALCO LIKE '3211%' THEN %2 ELSE %1 END AS FONTE_RECURSO, ")
             .arg(a2025   ? QStringLiteral("REPLACE(C.FONTE_STN, '.', '')")
                  : a2023 ? sincfilhos::CodigoDePartes(QStringLiteral("B.FONINDUSO || B.FONGRUPO"))
                          : QStringLiteral("REPLACE(B.FONTE_STN, '.', '')"))
             .arg(sincfilhos::CodigoDePartes(QStringLiteral("DD.FRI || DD.FRG")));
    s += QStringLiteral("DD.PRODU AS HISTORICO, B.RPROC, DD.ANO_RESTO, DD.NEMPG, ");
    s += (a2023 ? sincfilhos::CpfDoLiquidante(
                      QStringLiteral("Z"), {QStringLiteral("FR.LIQUIDANTE_CPF"), QStringLiteral("FE.LIQUIDANTE_CPF"),
                                            QStringLiteral("F1.LIQUIDANTE_CPF"), QStringLiteral("F2.LIQUIDANTE_CPF"),
                                            QStringLiteral("E.CPF_AUTORID")},
                      sincfilhos::UnidadeIlegivel(
                          {QStringLiteral("FR"), QStringLiteral("FE"), QStringLiteral("F1"), QStringLiteral("F2")}))
                : sincfilhos::CpfDoLiquidante(
                      QStringLiteral("Z"), {QStringLiteral("FR.LIQUIDANTE_CPF"), QStringLiteral("FE.LIQUIDANTE_CPF"),
                                            QStringLiteral("F1.LIQUIDANTE_CPF"), QStringLiteral("E.CPF_AUTORID")},
                      sincfilhos::UnidadeIlegivel({QStringLiteral("FR"), QStringLiteral("FE"), QStringLiteral("F1")}))) +
         QStringLiteral(" AS ORDENADOR, ");
    // The retentions paid with the payment (their CODRETPAGO that of one of its cheques of the
    // period), for the payment's record: how many, their sum, and whether one lacks its amount. Each
    // retention is paid once: a line's retention does not go with every split of the line.
    const QString retencoes =
        QStringLiteral("FROM DESSUB_RETENCAO S WHERE S.PKEMP = RP.PKEMP AND S.NUMSUB = RP.NUMSUB%1 AND EXISTS (SELECT 1"
                       " FROM RATEIO_PAGAMENTO X WHERE X.PKEMP = RP.PKEMP AND X.NUMSUB = RP.NUMSUB AND X.ID IS NOT"
                       " DISTINCT FROM RP.ID%2 AND X.CODRETPAGO = S.CODRETPAGO AND X.DTLAN BETWEEN :INICIO AND :FIM)")
            .arg(db(QStringLiteral("S"), QStringLiteral("RP")), db(QStringLiteral("X"), QStringLiteral("RP")));
    s += QStringLiteral("(SELECT COUNT(*) %1) AS RETENCOES, (SELECT SUM(S.VALOR) %1) AS RETIDO, (SELECT"
                        " MAX(IIF(S.VALOR IS NULL, S.PK_DESSUB_RETENCAO, NULL)) %1) AS RETENCAO_SEM_VALOR, ")
             .arg(retencoes);
    s += cadastros(a2023, db) + QStringLiteral(" AS SEMCADASTRO, ");
    s += QStringLiteral("IIF(SR.PK_DESSUB_RETENCAO IS NOT NULL AND COALESCE(SR.RECEIT, DR.RECEIT_ANT%1) IS NULL, 1, 0)"
                        " AS RETENCAO_SEM_RECEITA, ")
             .arg(a2023 ? QString() : QStringLiteral(", DR.CODRETENCAO_ANT"));
    s += a2023 ? QStringLiteral("RP.ID || '' AS ORDPGSEQ ")
               : QStringLiteral("RP.ID || COALESCE(SR.CODRETPAGO, 0) AS ORDPGSEQ ");

    s += QStringLiteral("FROM RATEIO_PAGAMENTO RP") +
         PrimeiraQue(QStringLiteral("DESPES"), QStringLiteral("DD"), QStringLiteral("PK_DESPES"),
                     QStringLiteral("%1.PKEMP = RP.PKEMP") + db(QStringLiteral("%1"), QStringLiteral("RP")), false);
    if (a2025)
        s += QStringLiteral(
            " LEFT JOIN DESFOR FF ON FF.PK_DESFOR = DD.FK_DESFOR JOIN DESDIS B ON B.PK_DESDIS = DD.FK_DESDIS"
            " LEFT JOIN EXTRA C ON C.PK_EXTRA = B.FK_EXTRA");
    else
        s += PrimeiraQue(QStringLiteral("DESFOR"), QStringLiteral("FF"), QStringLiteral("PK_DESFOR"),
                         QStringLiteral("%1.CODIF = DD.CODIF"), true) +
             PrimeiraQue(QStringLiteral("DESDIS"), QStringLiteral("B"), QStringLiteral("PK_DESDIS"),
                         QStringLiteral("%1.FICHA = DD.FICHA") + db(QStringLiteral("%1"), QStringLiteral("DD")), false) +
             PrimeiraQue(QStringLiteral("EXTRA"), QStringLiteral("C"), QStringLiteral("PK_EXTRA"),
                         QStringLiteral("%1.EXTRA = B.FICHA_EXTRA AND %1.EMPRESA = B.EMPRESA") +
                             db(QStringLiteral("%1"), QStringLiteral("B")),
                         true);
    // The payment's retention (its first, for the receipt that booked the liability) and the saldo
    // it was brought from.
    s += QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA") +
         PrimeiraQue(QStringLiteral("DESSUB_RETENCAO"), QStringLiteral("SR"), QStringLiteral("PK_DESSUB_RETENCAO"),
                     QStringLiteral("%1.PKEMP = RP.PKEMP AND %1.NUMSUB = RP.NUMSUB AND %1.CODRETPAGO = RP.CODRETPAGO") +
                         db(QStringLiteral("%1"), QStringLiteral("RP")),
                     true) +
         PrimeiraQue(QStringLiteral("DESPES_RETENCAO_SALDO"), QStringLiteral("DR"),
                     QStringLiteral("PK_DESPES_RETENCAO_SALDO"),
                     QStringLiteral("%1.CODRETENCAO = SR.CODRETENCAO") + db(QStringLiteral("%1"), QStringLiteral("SR")),
                     true);
    s += sincfilhos::NotasPorSubempenho(QStringLiteral("N"), a2025) +
         QStringLiteral(" ON N.PKEMP = RP.PKEMP AND N.NUMSUB = RP.NUMSUB") +
         (a2025 ? QStringLiteral(" AND N.DB = RP.DB") : QString());
    s += PrimeiraQue(QStringLiteral("VIEWLIQ"), QStringLiteral("V"), QStringLiteral("PK_VIEWLIQ"),
                     QStringLiteral("%1.PKEMP = RP.PKEMP AND %1.NUMSUB = RP.NUMSUB"), true);
    s += sincfilhos::DocumentoFiscalPorLiquidacao(QStringLiteral("DF"), a2025) +
         (a2025 ? QStringLiteral(" ON DF.FK_VIEWLIQ = V.PK_VIEWLIQ")
                : QStringLiteral(" ON DF.PKEMP = V.PKEMP AND DF.NUMSUB = V.NUMSUB"));
    s += PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("FE"), QStringLiteral("PK_TABUNIDADE"),
                     QStringLiteral("%1.CODLO = C.CODLO_EX"), true) +
         PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("FR"), QStringLiteral("PK_TABUNIDADE"),
                     QStringLiteral("%1.CODLO = DD.CODLO_ANT"), true);
    const bool comF2 = a2023;
    if (a2023) {
        s += PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("F1"), QStringLiteral("PK_TABUNIDADE"),
                         QStringLiteral("%1.CODAUDESP = E.COD_SAE_MUN AND %1.PODER < '90'"), true) +
             PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("F2"), QStringLiteral("PK_TABUNIDADE"),
                         QStringLiteral("%1.CODAUDESP = E.CODAUDESP AND %1.PODER < '90'"), true);
    } else {
        s += PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("F1"), QStringLiteral("PK_TABUNIDADE"),
                         QStringLiteral("%1.CODLO = E.CODLO_TCE"), true);
    }
    // The unit's liquidator in force on the payment date, of the first candidate unit found.
    s += sincfilhos::JuncaoLiquidante(
        QStringLiteral("Z"),
        comF2 ? sincfilhos::PrimeiraUnidade({QStringLiteral("FR"), QStringLiteral("FE"), QStringLiteral("F1"),
                                             QStringLiteral("F2")})
              : sincfilhos::PrimeiraUnidade({QStringLiteral("FR"), QStringLiteral("FE"), QStringLiteral("F1")}),
        false, QStringLiteral("RP.DTLAN"));
    // The withholding's revenue entry by its first row: an entry held on two rows (two natures)
    // must not give the payment twice. "+ 0": the entry's rows (its NLANC index), not every
    // receipt of the year walked in key order until one of them turns up, once per payment.
    if (a2025)
        s += QStringLiteral(
            " LEFT JOIN RECEIT R ON R.NLANC = COALESCE(SR.RECEIT, DR.RECEIT_ANT, DR.CODRETENCAO_ANT)"
            " AND R.PK_RECEIT = (SELECT MIN(X.PK_RECEIT + 0) FROM RECEIT X WHERE X.NLANC = R.NLANC)") +
             PrimeiraQue(QStringLiteral("VIEWLIQ"), QStringLiteral("VR"), QStringLiteral("PK_VIEWLIQ"),
                         QStringLiteral("%1.DB = R.DB AND %1.PKEMP = R.PKEMP AND %1.NUMSUB = R.NUMSUB"), true);
    // The splits of the period, each by its own date: the line's situation up to the period's end
    // would bring back a split of an earlier bimester with each later one, and leave out a reversal
    // that takes the line back to zero. A split without amount is read, to be named.
    // An allocation of an account of 3237 is left out, as the court's condition on the account does;
    // one without account is read, to be named.
    s += QStringLiteral(" WHERE RP.DTLAN BETWEEN :INICIO AND :FIM AND (RP.VALOR <> 0 OR RP.VALOR IS NULL)"
                        " AND B.EXTRA = 'S' AND COALESCE(B.BALCO, '') NOT LIKE '3237%'") +
         // An allocation that names no extra-budget account, or one the suite lacks, still paid the
         // movement: it is read, to be named.
         ent;
    // By entity CNPJ, as the court's order; within it by commitment, payment date and split, so that
    // a file is the same from one run to the next.
    return sincfilhos::UmaLinhaPorGrupo(s, QStringLiteral("DB_LINHA, PKEMP_LINHA, NUMSUB_LINHA, ID_LINHA"),
                                        QStringLiteral(" ORDER BY L.CNPJUG, L.NEMPG, L.DATALANCAMENTOEXTRA, L.ID_LINHA,"
                                                       " L.ORDPGSEQ, L.PK_LINHA"));
}

SincSelection &GeraDespesaExtraorcamentaria::Seleciona(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    SincParametros valores;
    valores.periodo(run);
    const QString ent = valores.condicaoEntidades(run, QStringLiteral("B.EMPRESA"));
    m_sel.Abre(Sql(m_ano, ent), valores);
    // A payment of an extra-budget ficha whose commitment does not link its ficha is this file's to
    // name: the budget payments' file leaves it here.
    if (m_ano >= 2025)
        sincdespesa::NomeiaSemFicha(
            shell, m_conexao,
            {QStringLiteral("FROM RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND (A.VALOR <> 0 OR"
                            " A.VALOR IS NULL)"),
             QStringLiteral("A.PK_RATEIO_PAGAMENTO"), QStringLiteral("do pagamento"),
             QStringLiteral("P.PK_DESPES = (SELECT MIN(X.PK_DESPES) FROM DESPES X WHERE X.PKEMP = A.PKEMP AND X.DB IS"
                            " NOT DISTINCT FROM A.DB)"),
             QStringLiteral("A.EMPRESA"), sincdespesa::FichaDoEmpenhoPorNumero(), false,
             QStringLiteral("F.EXTRA = 'S' AND COALESCE(F.BALCO, '') NOT LIKE '3237%'")});
    sincdespesa::NomeiaFichasSemTipo(
        shell, m_conexao, kSeq, kTipo, false,
        sincdespesa::TemMovimentoNaFicha(m_ano, QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("DTLAN"), true));
    return m_sel;
}

void GeraDespesaExtraorcamentaria::GravaRegistro(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    const bool a2023 = m_ano == 2023;
    const QString nempg = m_sel.texto(u"NEMPG");
    const QString codif = m_sel.texto(u"CODIF");
    const QString codtip = m_sel.texto(u"CODTIP");
    SincRegistro r;
    const QString registro = QStringLiteral("empenho ") + nempg;
    const QString pagamento = registro + QStringLiteral(", pagamento ") + m_sel.texto(u"ORDPGSEQ");

    // A cheque of the payment without amount, or (from 2024, where the record carries what was
    // retained) a retention paid with it: the record would state the payment short, or as 0.00.
    sincdespesa::VerificaValor(shell, kSeq, kTipo, pagamento, !m_sel.nulo(u"SEMVALOR"),
                               dadosdespesa::Movimento::Pagamento);
    const bool comRetencoes = !a2023 && m_sel.texto(u"RETENCOES").toInt() > 0;
    if (comRetencoes)
        sincdespesa::VerificaValor(shell, kSeq, kTipo, pagamento + QStringLiteral(", retenção"),
                                   !m_sel.nulo(u"RETENCAO_SEM_VALOR"), dadosdespesa::Movimento::Retencao);
    const vesko::Currency valorPago = m_sel.valor(u"VALOR_GRUPO");
    const vesko::Currency valor = comRetencoes ? m_sel.valor(u"RETIDO") : valorPago;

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
    sincdespesa::VerificaCredorSemDocumento(shell, kSeq, kTipo, m_sel.texto(u"INSMF"), codtip, codif);
    sincdespesa::VerificaDocumentoCredor(shell, kSeq, kTipo, codif, m_sel.texto(u"INSMF"), codtip, codif);

    // The allocation's account decides the court's account and the movement's type: without it
    // both would come from the extra-budget account alone.
    if (m_sel.texto(u"BALCO").trimmed().isEmpty()) {
        shell.AdicionaErro(kSeq, kTipo, pagamento + QStringLiteral(" / BALCO"),
                           QStringLiteral("Conta contábil da ficha extraorçamentária não informada (BALCO): ") + registro,
                           QStringLiteral("Informe no módulo Zadiva a conta contábil da ficha de despesa extraorçamentária"));
        shell.RejeitaArquivo();
    }

    // 2023 reads the movement's type from the extra-budget account's own: without it, another type.
    // An account not found is named already, with what is missing.
    if (a2023 && !shell.semCadastro() && m_sel.texto(u"BALCO_EXTRA").trimmed().isEmpty()) {
        shell.AdicionaErro(kSeq, kTipo, pagamento + QStringLiteral(" / EXTRA"),
                           QStringLiteral("Conta contábil da conta extraorçamentária não informada (BALCO): ") + registro,
                           QStringLiteral("Informe no módulo Zadiva a conta contábil da conta extraorçamentária"));
        shell.RejeitaArquivo();
    }
    // A retention paid without the receipt that booked it: its number would be written as zeros.
    if (m_sel.inteiro(u"RETENCAO_SEM_RECEITA") == 1) {
        shell.AdicionaErro(kSeq, kTipo, pagamento + QStringLiteral(" / RECEIT"),
                           QStringLiteral("Lançamento da receita extra da retenção não informado (RECEIT): ") + pagamento,
                           QStringLiteral("Informe no módulo Zadiva o lançamento da receita da retenção do pagamento"));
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
        const QString numero = SincFormato::comExercicio(nlanc, 5, run.exercicio);
        if (!numero.isEmpty())
            idReceita = CodigoExtra2023(false, m_sel.texto(u"BALCO_EXTRA"), QString()) + numero;
        r.define("id_receita_extra", idReceita);
        r.define("data_lancamento_extra", SincFormato::data(m_sel.data(u"DATALANCAMENTOEXTRA")));
    } else {
        tipoSelecionado = CodigoExtra(m_ano == 2024 ? TabelaExtra::Despesa2024 : TabelaExtra::Completa2025,
                                      m_sel.texto(u"BALCO_TCE"), m_sel.texto(u"BALCO"));
        tipo = tipoSelecionado;
        if (nlanc != u"0" && alanc.isEmpty())
            idReceita = SincFormato::comExercicio(nlanc, 7, run.exercicio);
        // A retention brought from an earlier year's commitment is an "other movement" for the court,
        // without a receipt of this year.
        if (umDe(tipo, {"1", "2", "3", "4", "5", "12"}) && !alanc.isEmpty()) {
            idReceita.clear();
            tipo = QStringLiteral("13");
        }
        if (umDe(tipoSelecionado, {"1", "2", "3", "4", "5"})) {
            // A retention of this year is paid against its receipt: without the receipt's number
            // the court cannot tie the two.
            if (idReceita.isEmpty() && alanc.isEmpty() && nlanc != u"0") {
                shell.AdicionaErro(kSeq, kTipo, pagamento,
                                   QStringLiteral("Lançamento da receita extra da retenção não informado (NLANC)"),
                                   QStringLiteral("Informe no módulo Zadiva o lançamento da receita da retenção do"
                                                  " pagamento"));
                shell.RejeitaArquivo();
            }
            r.define("id_receita_extra", idReceita);
        }
    }

    QString cnpj = m_sel.texto(u"CNPJUG");
    if (!m_sel.texto(u"IDFOLHA").isEmpty() && !SomenteNumeros(m_sel.texto(u"CNPJ_FOLHA")).isEmpty())
        cnpj = m_sel.texto(u"CNPJ_FOLHA");

    const bool comChave =
        a2023 ? umDe(tipoNota, {"01", "02", "03", "06", "08"}) : umDe(tipoNota, {"1", "2", "3", "6", "8"});
    const bool comNumero =
        a2023 ? umDe(tipoNota, {"04", "05", "07"}) : umDe(tipoNota, {"1", "2", "3", "4", "5", "6", "7", "8"});
    if (comChave)
        r.define("chave_nfe", m_sel.texto(u"CHAVENFE"));
    if (comNumero)
        r.define("numero_documento", m_sel.texto(u"NOTA"));
    if (tipoNota != semNota) {
        r.define("data_documento", SincFormato::data(m_sel.data(u"DTLAN")));
        const vesko::Currency valorNota = m_sel.valor(u"VALORNF");
        if (m_ano != 2025 || !valorNota.isZero())
            r.define("valor_documento", SincFormato::valor(valorNota));
    }

    // Payable remainders: the court's number of the remainder.
    QString numeroRp;
    QString numeroEmpenhoRp;
    const QString rproc = m_sel.texto(u"RPROC");
    const bool estorno = valorPago < vesko::Currency();
    if (a2023) {
        if (tipoSelecionado == u"RP") {
            const QString prefixo = rproc == u"S"   ? QStringLiteral("8")
                                    : rproc == u"N" ? QStringLiteral("9")
                                                    : QString();
            numeroRp = prefixo.isEmpty() ? QString() : SincFormato::codigo(prefixo + nempg, 11);
            numeroEmpenhoRp = SincFormato::codigo(nempg, 11);
        }
        r.define("numero_empenho_rp", numeroEmpenhoRp);
    } else if (tipoSelecionado.trimmed() == u"9") {
        QString prefixo;
        if (rproc == u"S")
            prefixo = estorno ? QStringLiteral("8") : QStringLiteral("6");
        else if (rproc == u"N")
            prefixo = estorno ? QStringLiteral("9") : QStringLiteral("7");
        const bool partes = !prefixo.isEmpty() && !m_sel.texto(u"EMPRESA").trimmed().isEmpty() &&
                            !m_sel.texto(u"ANO_RESTO").trimmed().isEmpty() && !nempg.trimmed().isEmpty();
        const QString bruto = !partes ? QString()
                                                : prefixo + m_sel.texto(u"EMPRESA").right(1) +
                                                      m_sel.texto(u"ANO_RESTO").right(1) + nempg;
        numeroRp = SincFormato::codigo(bruto, 11);
    }
    // A remainder's number starts with its kind (processed or not): without the kind it is no number
    // the court knows.
    if ((a2023 ? tipoSelecionado == u"RP" : tipoSelecionado.trimmed() == u"9") && numeroRp.isEmpty()) {
        shell.AdicionaErro(kSeq, kTipo, pagamento,
                           QStringLiteral("Resto a pagar sem o tipo (processado ou não, RPROC), o ano (ANO_RESTO) ou o empenho"),
                           QStringLiteral("Informe na ficha do resto a pagar, no módulo Zadiva, se é processado"));
        shell.RejeitaArquivo();
    }
    r.define("numero_rp", numeroRp);

    r.define("cnpj_ug", SincFormato::codigo(SomenteNumeros(cnpj), 14));
    r.define("cod_conta_contabil", SincFormato::completa(m_sel.texto(u"CODCONTACONTABIL"), 9));
    r.define("cod_documento", tipoNota);
    r.define("cpf_ordenador", SincFormato::codigo(ordenador, 11));
    r.define("credor", credor);
    r.define("data_pagamento_extra", SincFormato::data(m_sel.data(u"DATALANCAMENTOEXTRA")));
    // The court's four-digit source is the head of the treasury's longer code: cutting it is the
    // conversion itself, not a loss.
    r.define("fonte_recurso",
             ZerosEsquerda(4, SincFormato::codigo(m_sel.texto(u"FONTE_RECURSO"), 4)));
    r.define("historico", NormalizaTexto(m_sel.texto(u"HISTORICO")));
    r.define("numero_pagamento_extra",
             ZerosEsquerdaVerificado(shell, a2023 ? 8 : 11, m_sel.texto(u"ORDPGSEQ"), kSeq, kTipo,
                                     QStringLiteral("numero_pagamento_extra"),
                                     pagamento));
    r.define("tipo_despesa_extra", tipo.trimmed());
    r.define("tipo_lancamento_extra", valorPago > vesko::Currency() ? QStringLiteral("O") : QStringLiteral("X"));
    r.define("valor", SincFormato::valorAbsoluto(valor));
    r.grava(shell, u"despesa_extraorcamentaria", kOrdem[IndiceAnoSinc(m_ano)]);
}
