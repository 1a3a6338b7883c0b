#include "sinc/layouts_2022/GeraExtra2022.h"
#include "sinc/writer/SincFilhos.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts/revenue/GeraReceitaOrcamentaria.h"
#include "sinc/layouts_2022/SincDespesa2022.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincWriterShell.h"
#include "platform/db/SqlPeriod.h"

using sincdespesa2022::CnpjUgSql;

namespace {


// The liquidator of the unit F: its interval covering the whole period (Z), else the unit's own,
// else the entity's (alias) expense authoriser.
QString ordenadorSql(const char *entidade, const QString &codlo) {
    return sincfilhos::CpfDoLiquidante(QStringLiteral("Z"),
                                       {QStringLiteral("F.LIQUIDANTE_CPF"),
                                        QLatin1String(entidade) + QStringLiteral(".CPF_AUTORID")},
                                       sincfilhos::UnidadeIlegivel({QStringLiteral("F")}, {"CODLO"}, codlo));
}
QString liquidantePeriodo() {
    return sincfilhos::JuncaoLiquidante(QStringLiteral("Z"), QStringLiteral("F.%1"), false, QStringLiteral(":INICIO"),
                                        QStringLiteral(":FIM"));
}

// The unit by its local code: the first of the units that hold it, so that a code held by two
// units does not repeat the record.
// The unit of an extra-budget movement: the commitment's previous unit, else the account's.
const QString kCodloDoExtra = QStringLiteral("COALESCE(DD.CODLO_ANT, C.CODLO_EX)");
QString unidadePorCodigo(const QString &alias, const QString &codlo) {
    return sincfilhos::PrimeiraQue(QStringLiteral("TABUNIDADE"), alias, QStringLiteral("PK_TABUNIDADE"),
                                   QStringLiteral("%1.CODLO = ") + codlo, true);
}

// The court's four-digit source is the head of the code.
QString fonte4(const QString &fonte) {
    return ZerosEsquerda(4, SincFormato::codigo(fonte, 4));
}

} // namespace

// An entry or movement stored without amount is written with 0.00, which the court would take for
// its amount: ValorAusente refuses the file and its error row says which one to complete.

// --- 18 ---

// The receipts the selection cannot reach (no ficha, no entity, no date) are named first.

SincSelection &GeraReceitaExtra2022::Seleciona(SincWriterShell &shell) {
    GeraReceitaOrcamentaria::NomeiaReceitasSemCadastro(shell, CdsAux(), 2022, true);
    // The receipts of a ficha without kind go to the budget revenue file, which names it; they may be
    // extra-budget, so this file is refused too.
    sincdespesa::NomeiaFichasSemTipo(shell, CdsAux(), 18, QStringLiteral("RECEITA EXTRA"), true,
                                     sincdespesa::TemReceitaNaFicha(2022));
    SincParametros p;
    p.periodo(shell.run());
    const QString ent = p.condicaoEntidades(shell.run(), QStringLiteral("B.EMPRESA"));
    CdsAux().Abre(
        QStringLiteral(
            "SELECT %1 AS CNPJUG, C.BALCO_TCE AS CODCONTACONTABIL,"
            " CASE WHEN A.VAREC < 0 THEN IIF(B.BALCO STARTING WITH '3237', 'D', 'X') ELSE 'A' END AS TIPOEXTRA,"
            " A.DTLAN AS DATALANCAMENTOEXTRA,"
            " CASE WHEN B.BALCO STARTING WITH '3232' THEN 'CO' ELSE 'OO' END AS CODRECEITAEXTRA,"
            " FF.CODTIP, FF.INSMF, FF.CODIF, %7 AS FONTE_RECURSO, A.HISTO AS HISTORICO,"
            " A.VAREC AS VALOR, B.EMPRESA, A.NLANC, B.BALCO, %8 AS SEMCADASTRO"
            " FROM RECEIT A%4%6"
            "%5 JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA"
            " WHERE B.EXTRA = 'S' AND %3%2"
            " ORDER BY B.EMPRESA, A.DTLAN, A.NLANC, A.PK_RECEIT")
            .arg(CnpjUgSql(), ent, vesko::db::wholeDays(QStringLiteral("A.DTLAN"), QStringLiteral("INICIO"), QStringLiteral("FIM")),
                 sincfilhos::FichaDaReceita(QStringLiteral("B"), QStringLiteral("A.FICHA")),
                 sincfilhos::CredorPorCodigo(QStringLiteral("FF"), QStringLiteral("A.CODIF"), true),
                 sincfilhos::ContaExtraDaFicha(QStringLiteral("C"), QStringLiteral("B"), true),
                 sincfilhos::CodigoDePartes(QStringLiteral("B.FONINDUSO || B.FONGRUPO")),
                 sincfilhos::SemCadastroExtra(QStringLiteral("A.CODIF"))),
        p);
    return CdsAux();
}

void GeraReceitaExtra2022::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    sincdespesa::VerificaValor(shell, 18, QStringLiteral("RECEITA EXTRA"),
                               QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), q.texto(u"NLANC")),
                               q.nulo(u"VALOR"), dadosdespesa::Movimento::ReceitaExtra);
    sincdespesa::VerificaCredorSemDocumento(shell, 18, QStringLiteral("RECEITA EXTRA"), q.texto(u"INSMF"),
                                            q.texto(u"CODTIP"), q.texto(u"CODIF"));
    sincdespesa::VerificaContasDaFicha(shell, 18, QStringLiteral("RECEITA EXTRA"),
                                       QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), q.texto(u"NLANC")), true,
                                       q.texto(u"BALCO").trimmed().isEmpty());
    SincRegistro r;
    r.define("cnpj_ug", SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14));
    r.define("cod_conta_contabil", SincFormato::completa(q.texto(u"CODCONTACONTABIL"), 9));
    r.define("tipo_lancamento_extra", q.texto(u"TIPOEXTRA"));
    r.define("data_lancamento_extra", SincFormato::data(q.data(u"DATALANCAMENTOEXTRA")));
    r.define("credor", SincFormato::credor(q.texto(u"INSMF"), q.texto(u"CODTIP")));
    r.define("tipo_receita_extra", q.texto(u"CODRECEITAEXTRA"));
    r.define("historico", NormalizaTexto(q.texto(u"HISTORICO")));
    r.define("fonte_recurso", fonte4(q.texto(u"FONTE_RECURSO")));
    r.define("valor", SincFormato::valorAbsoluto(q.valor(u"VALOR")));
    r.grava(shell, u"receita_extraorcamentaria",
            {"cnpj_ug", "cod_conta_contabil", "tipo_lancamento_extra", "data_lancamento_extra", "credor",
             "tipo_receita_extra", "historico", "fonte_recurso", "valor"});
}

// --- 19, 20 ---

QString GeraDespesaExtra2022::NomeArquivo() const {
    return m_pagamento ? QStringLiteral("pagamento_extraorcamentario.xml")
                       : QStringLiteral("despesa_extraorcamentaria.xml");
}

QString GeraDespesaExtra2022::TextoStatus() const {
    return m_pagamento ? QStringLiteral("20. PAGAMENTO EXTRAORÇAMENTÁRIO") : QStringLiteral("19. DESPESA EXTRAORÇAMENTÁRIA");
}

QString GeraDespesaExtra2022::Raiz() const {
    return m_pagamento ? QStringLiteral("pagamentos_extraorcamentarios") : QStringLiteral("despesas_extraorcamentarias");
}

SincSelection &GeraDespesaExtra2022::Seleciona(SincWriterShell &shell) {
    // A ficha without kind: its payments are of no file.
    sincdespesa::NomeiaFichasSemTipo(
        shell, CdsAux(), m_pagamento ? 20 : 19, m_pagamento ? QStringLiteral("PAGAMENTO EXTRA") : QStringLiteral("DESPESA EXTRA"),
        false, sincdespesa::TemMovimentoNaFicha(2022, QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("DTLAN"), true));
    SincParametros p;
    p.periodo(shell.run());
    const QString ent = p.condicaoEntidades(shell.run(), QStringLiteral("B.EMPRESA"));
    // A line without ledger account is no deposit account (3237).
    const QString juncoes =
        QStringLiteral(" FROM RATEIO_PAGAMENTO A") +
        // The commitment once, its first row, though the suite holds it on two rows.
        sincfilhos::PrimeiraQue(QStringLiteral("DESPES"), QStringLiteral("DD"), QStringLiteral("PK_DESPES"),
                                QStringLiteral("%1.PKEMP = A.PKEMP"), false) +
        sincfilhos::FichaDaDespesa(QStringLiteral("B"), QStringLiteral("DD.FICHA")) +
        sincfilhos::CredorPorCodigo(QStringLiteral("FF"), QStringLiteral("DD.CODIF"), true) +
        sincfilhos::ContaExtraDaFicha(QStringLiteral("C"), QStringLiteral("B"), true) +
        QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA") +
        unidadePorCodigo(QStringLiteral("F"), kCodloDoExtra) +
        sincfilhos::OrgaoPorCodigo(QStringLiteral("G"), QStringLiteral("F.PODER"), QStringLiteral("F.ORGAO"), true);
    // A split without date of a commitment dated up to the period's end may belong to the period:
    // written, listed and the file refused.
    const QString onde = QStringLiteral(" WHERE B.EXTRA = 'S' AND COALESCE(B.BALCO, '') NOT STARTING WITH '3237'"
                                        " AND (A.DTLAN BETWEEN :INICIO AND :FIM OR (A.DTLAN IS NULL AND"
                                        " DD.DATAE <= :FIM))") +
                         ent;
    const QString rp = QStringLiteral("B.BALCO STARTING WITH '3211'");
    const QString fonte = QStringLiteral("IIF(%1, %2, %3)").arg(rp, sincfilhos::CodigoDePartes(QStringLiteral("DD.FRI || DD.FRG")), sincfilhos::CodigoDePartes(QStringLiteral("B.FONINDUSO || B.FONGRUPO")));
    const QString unidade = sincfilhos::CodigoDePartes(QStringLiteral("G.PODER || G.ORGAO"));
    QString sql;
    if (!m_pagamento) {
        sql = QStringLiteral(
                  "SELECT B.EMPRESA, %1 AS CNPJUG, %8 AS CODUO,"
                  " IIF(%2, DD.BALCO_CREDITO, C.BALCO_TCE) AS CODCONTACONTABIL,"
                  " CASE WHEN %2 THEN 'RP' WHEN C.BALCO STARTING WITH '3232' THEN 'CO' ELSE 'OO' END AS CODDESPESAEXTRA,"
                  " IIF(A.VALOR > 0, 'O', 'X') AS TIPOLANCAMENTOEXTRA, A.DTLAN AS DATALANCAMENTOEXTRA, B.FICHA,"
                  " FF.NOME, FF.INSMF, FF.CODTIP, DD.CODIF, %3 AS FONTE_RECURSO, DD.PRODU AS HISTORICO, DD.NEMPG,"
                  " %4 AS ORDENADOR, A.VALOR, IIF(COALESCE(TRIM(B.BALCO), '') = '', 1, 0) AS SEMBALCO,"
                  " IIF(C.PK_EXTRA IS NOT NULL AND COALESCE(TRIM(C.BALCO), '') = '', 1, 0) AS SEMBALCOEXTRA, %9 AS SEMCADASTRO%5%6%7"
                  " ORDER BY 2, A.DTLAN, DD.NEMPG, A.PK_RATEIO_PAGAMENTO")
                  .arg(CnpjUgSql(), rp, fonte, ordenadorSql("E", kCodloDoExtra), juncoes, liquidantePeriodo(), onde, unidade,
                       sincfilhos::SemCadastroExtra(QStringLiteral("DD.CODIF")));
    } else {
        // The invoice's own date under a name of its own (it groups, it is not written): the split's
        // date is DTLAN. An instalment with several invoices is paid in one record (the first
        // invoice's number and the sum of all), never once per invoice with the whole amount.
        const QString grupo = QStringLiteral(
            "EMPRESA, CNPJUG, CODUO, DATALANCAMENTOEXTRA, INSMF, CODTIP, CODIF, ORDENADOR, NEMPG, ORDPG, FONTE,"
            " DTLAN, CODDESPESAEXTRA, NOTA, SERIE, DTNOTA, VALORNF, TIPONOTA, CHAVENFE");
        // The court reads a payment as unique by its entity's CNPJ, its order and its day, but one
        // order may pay two commitments (or two creditors, sources, invoices) on one day: the
        // groups of that id are written as one record, with the sum of all and every other field
        // taken from the group holding the id's first split. Every group is still read, so that
        // what each lacks is listed.
        const QString primeiro =
            QStringLiteral("L.") + QString(grupo).replace(QStringLiteral(", "), QStringLiteral(", L."));
        const QString porId = QStringLiteral(
            " SELECT %1, L.SEMVALOR, L.SEMCADASTRO, L.SEMBALCO, S.VALOR, IIF(S.PRIMEIRO = L.PK_LINHA, 1, 0) AS GRAVA FROM L"
            " JOIN (SELECT CNPJUG, ORDPG, DTLAN, MIN(PK_LINHA) AS PRIMEIRO, SUM(VALOR) AS VALOR FROM L"
            " GROUP BY CNPJUG, ORDPG, DTLAN) S ON S.CNPJUG IS NOT DISTINCT FROM L.CNPJUG AND S.ORDPG IS NOT"
            " DISTINCT FROM L.ORDPG AND S.DTLAN IS NOT DISTINCT FROM L.DTLAN"
            " ORDER BY L.EMPRESA, L.DTLAN, L.NEMPG, L.ORDPG, L.NOTA").arg(primeiro);
        sql = QStringLiteral(
                  "WITH L AS (SELECT %1, SUM(VALOR) AS VALOR, MAX(SEMVALOR) AS SEMVALOR,"
                  " MAX(SEMCADASTRO) AS SEMCADASTRO, MAX(SEMBALCO) AS SEMBALCO, MIN(PK) AS PK_LINHA"
                  " FROM ("
                  " SELECT B.EMPRESA, %2 AS CNPJUG, %10 AS CODUO, A.DTLAN AS DATALANCAMENTOEXTRA,"
                  "  FF.INSMF, FF.CODTIP, FF.CODIF, %3 AS ORDENADOR, A.NEMPG, A.ORDPG, %4 AS FONTE, A.DTLAN,"
                  "  CASE WHEN %5 THEN 'RP' WHEN B.BALCO STARTING WITH '3232' THEN 'CO' ELSE 'OO' END"
                  "  AS CODDESPESAEXTRA, N.NOTA, N.SERIE, N.DTLAN AS DTNOTA, COALESCE(N.VALORNF, 0) AS VALORNF,"
                  "  COALESCE(SUBSTRING(N.TIPO_PB FROM 1 FOR 2), '00') AS TIPONOTA,"
                  "  COALESCE(N.NFE_CHAVE_ACESSO, '') AS CHAVENFE, A.VALOR, IIF(A.VALOR IS NULL, 1, 0) AS SEMVALOR,"
                  "  A.PK_RATEIO_PAGAMENTO AS PK, IIF(COALESCE(TRIM(B.BALCO), '') = '', 1, 0) AS SEMBALCO,"
                  "  %11 AS SEMCADASTRO%6%7"
                  "  %9 ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB%8) Q"
                  " GROUP BY %1)")
                  .arg(grupo, CnpjUgSql(), ordenadorSql("E", kCodloDoExtra), fonte, rp, juncoes, liquidantePeriodo(),
                       onde, sincfilhos::NotasPorSubempenho(QStringLiteral("N")))
                  .arg(unidade, sincfilhos::SemCadastroExtra(QStringLiteral("DD.CODIF"))) +
              porId;
    }
    CdsAux().Abre(sql, p);
    return CdsAux();
}

void GeraDespesaExtra2022::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const int SEQ = m_pagamento ? 20 : 19;
    const QString TIPO = m_pagamento ? QStringLiteral("PAGAMENTO EXTRA") : QStringLiteral("DESPESA EXTRA");
    const QString NEMPG = q.texto(u"NEMPG");
    const QString CODUO = q.texto(u"CODUO");
    const QString ORDENADOR = q.texto(u"ORDENADOR");
    const QString CODTIP = q.texto(u"CODTIP").trimmed();
    const QString credor = SincFormato::credor(q.texto(u"INSMF"), CODTIP);
    if (ORDENADOR.trimmed().isEmpty()) {
        shell.AdicionaErro(
            SEQ, TIPO, NEMPG,
            QStringLiteral("CPF do Liquidante Não Configurado para Entidade/Unidade: ") + q.texto(u"EMPRESA") +
                QStringLiteral(" / ") + CODUO,
            q.nulo(u"CODUO")
                ? QStringLiteral("Configure no módulo Zadiva: Cadastros Auxiliares, Entidades Contábeis, Cargos da "
                                 "Entidade, Autorizador de Despesa")
                : QStringLiteral("Configure nesse módulo: Relacionamento Unidade Orçamentária, campo Cpf Liquidante"));
        shell.RejeitaArquivo();
    }
    // A creditor document that fails its check digits is listed, as the commitment files list it.
    sincdespesa::VerificaDocumentoCredor(shell, SEQ, TIPO, QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NEMPG),
                                         q.texto(u"INSMF"), CODTIP, q.texto(u"CODIF"));
    sincdespesa::VerificaCredorSemDocumento(shell, SEQ, TIPO, q.texto(u"INSMF"), CODTIP, q.texto(u"CODIF"));
    sincdespesa::VerificaData(shell, SEQ, TIPO, QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NEMPG),
                              q.nulo(u"DATALANCAMENTOEXTRA"), dadosdespesa::Movimento::Pagamento);
    sincdespesa::VerificaFonte(shell, SEQ, TIPO, QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NEMPG),
                               q.texto(m_pagamento ? u"FONTE" : u"FONTE_RECURSO"));
    sincdespesa::VerificaContasDaFicha(shell, SEQ, TIPO, QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NEMPG),
                                       false, q.inteiro(u"SEMBALCO") == 1,
                                       !m_pagamento && q.inteiro(u"SEMBALCOEXTRA") == 1);
    // A split without amount; in the payment file, one of the payment's splits.
    if (m_pagamento ? q.campo(u"SEMVALOR").toInt64() == 1 : q.nulo(u"VALOR"))
        shell.ValorAusente(SEQ, TIPO, QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NEMPG),
                           QStringLiteral("Valor do pagamento (VALOR)"),
                           QStringLiteral("Informe o valor do pagamento no módulo Zadiva: Conta Corrente, 6-Ordem "
                                          "de pagamento"));
    // A further group of an order's day already written in its first group's record.
    if (m_pagamento && q.campo(u"GRAVA").toInt64() == 0)
        return;
    const QString tipo = q.texto(u"CODDESPESAEXTRA");
    const QString rp = tipo == u"RP" ? SincFormato::codigo(NEMPG, 11) : QString();
    const vesko::Currency valor = q.campo(u"VALOR").toCurrency();
    SincRegistro r;
    r.define("cnpj_ug", SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14));
    r.define("data_lancamento_extra", SincFormato::data(q.data(u"DATALANCAMENTOEXTRA")));
    r.define("credor", credor);
    r.define("tipo_despesa_extra", tipo);
    r.define("numero_rp", rp);
    r.define("numero_empenho_rp", rp);
    r.define("cpf_ordenador", SincFormato::codigo(ORDENADOR, 11));
    r.define("valor", SincFormato::valorAbsoluto(q.valor(u"VALOR")));
    if (!m_pagamento) {
        r.define("cod_conta_contabil", SincFormato::completa(q.texto(u"CODCONTACONTABIL"), 9));
        r.define("tipo_lancamento_extra", q.texto(u"TIPOLANCAMENTOEXTRA"));
        r.define("historico", NormalizaTexto(q.texto(u"HISTORICO")));
        r.define("fonte_recurso", fonte4(q.texto(u"FONTE_RECURSO")));
        r.grava(shell, u"despesa_extraorcamentaria",
                {"cnpj_ug", "cod_conta_contabil", "tipo_lancamento_extra", "data_lancamento_extra", "credor",
                 "tipo_despesa_extra", "numero_rp", "numero_empenho_rp", "historico", "cpf_ordenador",
                 "fonte_recurso", "valor"});
        return;
    }
    r.define("tipo_lancamento_extra", valor < vesko::Currency() ? QStringLiteral("X") : QStringLiteral("O"));
    r.define("cod_documento", q.texto(u"TIPONOTA"));
    r.define("chave_nfe", q.texto(u"CHAVENFE"));
    r.define("numero_documento", q.texto(u"NOTA"));
    // The court takes the payment's date as the document's: the invoice's own date only tells two
    // invoices of one payment apart.
    r.define("data_documento", SincFormato::data(q.data(u"DTLAN")));
    r.define("valor_documento", SincFormato::valor(q.valor(u"VALORNF")));
    r.define("numero_pagamento_extra",
             ZerosEsquerdaVerificado(shell, 8, q.texto(u"ORDPG"), SEQ, TIPO, QStringLiteral("numero_pagamento_extra"),
                                     QStringLiteral("Ent. ") + q.texto(u"EMPRESA") + QStringLiteral(" / ") + NEMPG));
    r.define("data_pagamento_extra", SincFormato::data(q.data(u"DTLAN")));
    r.define("fonte_recurso", SincFormato::codigo(q.texto(u"FONTE"), 4));
    r.grava(shell, u"pagamento_extraorcamentario",
            {"cnpj_ug", "tipo_lancamento_extra", "data_lancamento_extra", "credor", "tipo_despesa_extra",
             "numero_rp", "numero_empenho_rp", "cod_documento", "chave_nfe", "numero_documento", "data_documento",
             "valor_documento", "numero_pagamento_extra", "data_pagamento_extra", "cpf_ordenador",
             "fonte_recurso", "valor"});
}

// --- 21 ---

QString GeraRepasse2022::TipoRepasse(const QString &tipoOrigem, const QString &tipoDestino,
                                     const QString &devolucao) {
    // An entity without its kind: which pair the transfer is between is not known (named, not guessed).
    if (tipoOrigem.trimmed().isEmpty() || tipoDestino.trimmed().isEmpty())
        return QString();
    const bool executivoFundo = (tipoOrigem == u"1" && tipoDestino == u"2") || (tipoOrigem == u"2" && tipoDestino == u"1");
    const bool retorno = devolucao.trimmed() == u"R";
    if (executivoFundo)
        return retorno ? QStringLiteral("1") : QStringLiteral("2");
    return retorno ? QStringLiteral("5") : QStringLiteral("6");
}

SincSelection &GeraRepasse2022::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.periodo(shell.run());
    const QString grupo =
        QStringLiteral("CNPJ_ORIG, CNPJ_DEST, IDMES, IDDOC, TIPO_ORIG, TIPO_DEST, TIPODEVOLUCAO, DATA_REPASSE, HISTO,"
                       " ORDENADOR, FONTE");
    CdsAux().Abre(
        QStringLiteral(
            "SELECT %1, SUM(VALOR) AS VALOR, MAX(SEMVALOR) AS SEMVALOR FROM ("
            " SELECT O.CGC AS CNPJ_ORIG, D.CGC AS CNPJ_DEST, EXTRACT(MONTH FROM T.DTLAN) AS IDMES,"
            "  EXTRACT(YEAR FROM T.DTLAN) AS IDDOC, O.TIPO AS TIPO_ORIG, D.TIPO AS TIPO_DEST,"
            "  IIF(TRIM(T.TIPODEVOLUCAO) = 'R', 'R', '') AS TIPODEVOLUCAO,"
            "  T.DTLAN AS DATA_REPASSE, T.HISTO, %2 AS ORDENADOR,"
            "  COALESCE(%7, %8) AS FONTE, T.VALOR,"
            "  IIF(T.VALOR IS NULL, T.TRANSFENTIDADE, NULL) AS SEMVALOR"
            "  FROM TRANSFENTIDADE T JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM"
            "  JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO"
            "  %6%5"
            "  %4%3"
            "  WHERE T.DTLAN BETWEEN :INICIO AND :FIM) Q"
            " GROUP BY %1 ORDER BY DATA_REPASSE, CNPJ_ORIG, CNPJ_DEST")
            .arg(grupo, ordenadorSql("O", QString()), liquidantePeriodo(), unidadePorCodigo(QStringLiteral("F"), QStringLiteral("E.CODLO")),
                 // A revenue or an expense ficha stored twice gives the transfer its source once.
                 sincfilhos::FichaDaReceita(QStringLiteral("G"), QStringLiteral("T.FICHARECEITA"), true),
                 sincfilhos::FichaDaDespesa(QStringLiteral("E"), QStringLiteral("T.FICHADESPESA"), true),
                 sincfilhos::CodigoDePartes(QStringLiteral("E.FONINDUSO || E.FONGRUPO")), sincfilhos::CodigoDePartes(QStringLiteral("G.FONINDUSO || G.FONGRUPO"))),
        p);
    return CdsAux();
}

void GeraRepasse2022::GravaRegistro(SincWriterShell &shell) {
    static const char *const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                         "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    const SincConsulta &q = CdsAux();
    const int mes = int(q.campo(u"IDMES").toInt64());
    sincdespesa::VerificaValor(shell, 21, QStringLiteral("REPASSE"), QStringLiteral("Repasse ") + q.texto(u"SEMVALOR"),
                               !q.nulo(u"SEMVALOR"), dadosdespesa::Movimento::Repasse);
    SincRegistro r;
    r.define("cnpj_transferidor", SincFormato::codigo(RetiraAcentos(NormalizaTexto(q.texto(u"CNPJ_ORIG"))), 14));
    r.define("cnpj_recebedor", SincFormato::codigo(RetiraAcentos(NormalizaTexto(q.texto(u"CNPJ_DEST"))), 14));
    r.define("id_documento",
             QLatin1String(mes >= 1 && mes <= 12 ? kMeses[mes - 1] : "") + q.texto(u"IDDOC"));
    r.define("tipo_termo", QString());
    r.define("numero_termo", QString());
    r.define("data_repasse", SincFormato::data(q.data(u"DATA_REPASSE")));
    r.define("tipo_repasse",
             TipoRepasse(q.texto(u"TIPO_ORIG"), q.texto(u"TIPO_DEST"), q.texto(u"TIPODEVOLUCAO")));
    r.define("historico", RetiraQuebraLinha(RetiraAcentos(q.texto(u"HISTO"))));
    r.define("cpf_ordenador", SincFormato::codigo(q.texto(u"ORDENADOR"), 11));
    r.define("fonte_recurso", q.texto(u"FONTE"));
    r.define("valor", SincFormato::valorAbsoluto(q.valor(u"VALOR")));
    r.grava(shell, u"repasse",
            {"cnpj_transferidor", "cnpj_recebedor", "id_documento", "tipo_termo", "numero_termo", "data_repasse",
             "tipo_repasse", "historico", "cpf_ordenador", "fonte_recurso", "valor"});
}
