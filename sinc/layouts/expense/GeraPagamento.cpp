/*
 * Writes the period's payment splits as XML records, each pointing back to its liquidation and,
 * from 2025, to its commitment by court number. Seleciona comes first: it opens the year's query,
 * collects the movements in one pass, has them numbered and rewinds. GravaRegistro then works on
 * the current row: it settles the numbers, reports what is wrong, chooses the document elements by
 * the kind of note and hands the values over in the year's order. Payroll rows (class 1) take a
 * separate path through most of these steps, since they carry no creditor document. The numbering
 * object comes from the run's cache, as it does in the liquidation layout.
 */
#include "sinc/layouts/expense/GeraPagamento.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/layouts/expense/GeraLiquidacao.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRun.h"
#include "sinc/writer/SincWriterShell.h"

using namespace sincdespesa;

namespace {

constexpr int kSeq = 13;

// `folha` changes the list only in 2023; later years return one list for both kinds of row.
// GravaRegistro sets its values by these same names.
QStringList ordemElementos(int ano, bool folha) {
    // Alphabetical except that numero_liquidacao stands before numero_empenho, so sorting the list
    // would alter the written order. These are the fourteen elements of 2024 plus numero_empenho.
    if (ano >= 2025)
        return {QStringLiteral("chave_nfe"),        QStringLiteral("cnpj_ug"),
                QStringLiteral("cod_documento"),    QStringLiteral("cod_uo"),
                QStringLiteral("cpf_ordenador"),    QStringLiteral("credor"),
                QStringLiteral("data_documento"),   QStringLiteral("data_pagamento"),
                QStringLiteral("numero_documento"), QStringLiteral("numero_liquidacao"),
                QStringLiteral("numero_empenho"),   QStringLiteral("numero_pagamento"),
                QStringLiteral("tipo_pagamento"),   QStringLiteral("valor"),
                QStringLiteral("valor_documento")};
    if (ano == 2024)
        return {QStringLiteral("cnpj_ug"),           QStringLiteral("cod_uo"),
                QStringLiteral("numero_liquidacao"), QStringLiteral("credor"),
                QStringLiteral("cod_documento"),     QStringLiteral("chave_nfe"),
                QStringLiteral("numero_documento"),  QStringLiteral("data_documento"),
                QStringLiteral("valor_documento"),   QStringLiteral("data_pagamento"),
                QStringLiteral("numero_pagamento"),  QStringLiteral("tipo_pagamento"),
                QStringLiteral("cpf_ordenador"),     QStringLiteral("valor")};
    // The 2023 list is put together from a common head, a middle that depends on payroll and a
    // common tail: 6 + 2 + 7 = 15 elements for payroll and 6 + 6 + 7 = 19 for the others.
    QStringList ordem{QStringLiteral("cnpj_ug"),         QStringLiteral("cod_uo"),
                      QStringLiteral("classe"),          QStringLiteral("numero_liquidacao"),
                      QStringLiteral("data_liquidacao"), QStringLiteral("cod_subelemento_despesa")};
    // Payroll has its expense type before the creditor and none of the five document elements.
    if (folha)
        ordem << QStringLiteral("tipo_despesa") << QStringLiteral("credor");
    else
        ordem << QStringLiteral("credor") << QStringLiteral("cod_documento") << QStringLiteral("chave_nfe")
              << QStringLiteral("numero_documento") << QStringLiteral("data_documento")
              << QStringLiteral("valor_documento");
    ordem << QStringLiteral("parcela") << QStringLiteral("data_pagamento")
          << QStringLiteral("numero_pagamento") << QStringLiteral("tipo_pagamento")
          << QStringLiteral("cpf_ordenador") << QStringLiteral("fonte_recurso") << QStringLiteral("valor");
    return ordem;
}

// The payment's share is the commitment's, whose entity the run selects; the suite may store the
// share itself under another entity. One outside the run (not among the run's entities) would put
// that entity's payment into this file: the share's entity, NULL when it is the run's or not stored.
// A consolidated run gathers every entity, so none is outside it.
QString EntidadeDeFora(const SincRun &run, SincParametros &p) {
    // A typed NULL keeps the ENTIDADE_PAGAMENTO column in the query, so GravaRegistro can test it
    // the same way in a consolidated run and finds nothing to report.
    if (run.consolidado)
        return QStringLiteral("CAST(NULL AS INTEGER)");
    QStringList codigos;
    for (const SincEntity &e : run.entidades)
        codigos << e.EMPRESA;
    // With entities 1 and 2 in the run, a split stored under 2 gives NULL and one under 3 gives 3.
    // A split with no entity fails the IN test, goes to the ELSE branch and is NULL again.
    return QStringLiteral("CASE WHEN A.EMPRESA IN %1 THEN NULL ELSE A.EMPRESA END")
        .arg(p.lista(QStringLiteral("EPAG"), codigos));
}

// The rows a payment reads besides its commitment's: its sub-commitment and liquidation, and the
// bank account and source detail it was paid from, each named when the registers lack it.
QString CadastrosDoPagamento(int ano) {
    // From 2025 the account is reached by key, so the label names the split; before that it names
    // the account, as in "conta 123 / 4". NULLIF turns a blank part into NULL, and joining text
    // with NULL makes the whole label NULL.
    const QString conta = ano >= 2025 ? QStringLiteral("'conta do pagamento ' || A.PK_RATEIO_PAGAMENTO")
                                      : QStringLiteral("'conta ' || NULLIF(TRIM(A.CONTA), '') || ' / ' ||"
                                                       " NULLIF(TRIM(A.CONTAD), '')");
    // Each pair holds the key of a left-joined table and the label for it. DD and DC share one
    // label because both are reached from the same account.
    return CadastrosDoEmpenho(
        ano, QStringLiteral("P"),
        {{QStringLiteral("S.PK_DESSUB"), QStringLiteral("'subempenho do pagamento ' || A.PK_RATEIO_PAGAMENTO")},
         {QStringLiteral("V.PK_VIEWLIQ"), QStringLiteral("'liquidação do pagamento ' || A.PK_RATEIO_PAGAMENTO")},
         {QStringLiteral("DD.PK_DESCON_DETALHE"), conta},
         {QStringLiteral("DC.PK_DESCON"), conta}});
}

} // namespace

GeraPagamento::GeraPagamento(vesko::data::TFDConnection &conexao, vesko::data::TFDConnection *FDCnx)
    : m_cds(conexao), m_conexao(conexao), m_FDCnx(FDCnx) {}

// Puts the joins together first, then the columns, then the filter and the order. `p` receives the
// parameters of two entity conditions on the way, the one on the split's own entity and the one on
// the commitment's, so it must be the object the query is opened with.
QString GeraPagamento::SelecaoSql(int ano, const SincRun &run, SincParametros &p) {
    const bool desde2025 = ano >= 2025;
    // One record per split: the liquidation's fiscal documents and the sub-commitment's notes come
    // as one row each (sincfilhos), never one record per document or note.
    const QString juncoes =
        desde2025
            ? QStringLiteral(" LEFT JOIN DESSUB S ON S.PK_DESSUB = A.FK_DESSUB"
                             " LEFT JOIN VIEWLIQ V ON V.PK_VIEWLIQ = S.FK_VIEWLIQ") +
                  sincfilhos::DocumentoFiscalPorLiquidacao(QStringLiteral("D"), true) +
                  QStringLiteral(" ON D.FK_VIEWLIQ = V.PK_VIEWLIQ"
                                 " LEFT JOIN DESCON_DETALHE DD ON DD.PK_DESCON_DETALHE = A.FK_DESCON_DETALHE"
                                 " LEFT JOIN DESCON DC ON DC.PK_DESCON = DD.FK_DESCON") +
                  sincfilhos::NotasPorSubempenho(QStringLiteral("N")) +
                  QStringLiteral(" ON N.DB IS NOT DISTINCT FROM A.DB AND N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB")
            : QStringLiteral(" LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB"
                             " LEFT JOIN VIEWLIQ V ON V.PK_VIEWLIQ = S.FK_VIEWLIQ") +
                  sincfilhos::DocumentoFiscalPorLiquidacao(QStringLiteral("D"), false) +
                  QStringLiteral(" ON D.PKEMP = V.PKEMP AND D.NUMSUB = V.NUMSUB") +
                  // The bank account and its source are read by their numbers, which the registers
                  // may hold twice: each its first row, so that the payment is not doubled.
                  sincfilhos::PrimeiraQue(QStringLiteral("DESCON_DETALHE"), QStringLiteral("DD"),
                                          QStringLiteral("PK_DESCON_DETALHE"),
                                          QStringLiteral("%1.CONTA = A.CONTA AND %1.CONTAD = A.CONTAD"), true) +
                  sincfilhos::PrimeiraQue(QStringLiteral("DESCON"), QStringLiteral("DC"), QStringLiteral("PK_DESCON"),
                                          QStringLiteral("%1.CONTA = A.CONTA"), true) +
                  sincfilhos::NotasPorSubempenho(QStringLiteral("N")) +
                  QStringLiteral(" ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB");
    // The first arg() takes eleven texts for %1 to %11 and the second fills %12, the column that
    // shows whether a fiscal document was joined. DATA_DOCUMENTO and VALORNF fall back from the
    // fiscal document to the note and then to the liquidation. D.DATADOC is selected on its own as
    // well, because after the fallback GravaRegistro could not tell that the document's date is
    // absent.
    QString sql =
        QStringLiteral(
            "SELECT B.EMPRESA, %1 AS CNPJUG, E.TOKEN_TCE AS CNPJ_FOLHA, T.CODLO AS CODUO,"
            " %2 AS CLASSE, %3 AS NATUREZA, P.CATEC, P.PK_DESPES, P.NEMPG AS NEMPG_GRAVADO,"
            " P.DATAE AS DATA_EMPENHO, P.SUBEM, A.NEMPG AS NEMPG_RATEIO, V.PK_VIEWLIQ,"
            " V.DATAE AS DATA_LIQUIDACAO, V.DOC, A.PK_RATEIO_PAGAMENTO, A.DTLAN, A.NUMSUB, A.VALOR,"
            " COALESCE(D.DATADOC, N.DTLAN, V.DATAE) AS DATA_DOCUMENTO,"
            " COALESCE(D.VALORDOC, N.VALORNF, V.VADEM) AS VALORNF, D.TIPODOC, D.DATADOC, %12 AS COM_DOCFISCAL,"
            " N.NOTA, N.TIPO_PB,"
            " N.NFE_CHAVE_ACESSO AS CHAVENFE, C.INSMF, C.CODTIP, C.CODIF, %4 AS ORDENADOR,"
            " DD.FONINDUSO, DD.FONGRUPO, %10 AS ENTIDADE_PAGAMENTO, %11 AS SEMCADASTRO%5"
            " FROM RATEIO_PAGAMENTO A JOIN DESPES P ON %6%7%8%9")
            .arg(CnpjUgSql(ano), ClasseEmpenhoSql(QStringLiteral("P")), NaturezaSql(QStringLiteral("P")),
                 OrdenadorSql(), ano == 2023 ? QString() : QStringLiteral(", H.CGCN, H.TOKN"),
                 desde2025 ? QStringLiteral("P.PK_DESPES = A.FK_DESPES")
                           : QStringLiteral("P.PKEMP = A.PKEMP"),
                 JuncoesEmpenho(ano, QStringLiteral("P"), false, false), juncoes,
                 ano == 2023 ? QString() : QStringLiteral(" JOIN CH H ON H.EMPRESA = B.EMPRESA"),
                 EntidadeDeFora(run, p), CadastrosDoPagamento(ano))
            .arg(desde2025 ? QStringLiteral("D.FK_VIEWLIQ") : QStringLiteral("D.PKEMP"));
    // A discount row is one whose cheque number says so: a split without cheque number is a real
    // payment and is written.
    sql += QStringLiteral(" WHERE B.EXTRA = 'N' AND COALESCE(A.CHEQN, '') <> 'DESCONTO' AND (A.VALOR <> 0 OR A.VALOR IS NULL)"
                          " AND A.DTLAN BETWEEN :INICIO AND :FIM") +
           p.condicaoEntidades(run, QStringLiteral("B.EMPRESA"));
    // The entity leads the order because 2023 uses it as the row key; the primary key settles
    // payments of the same day.
    if (ano == 2023)
        return sql + QStringLiteral(" ORDER BY B.EMPRESA, A.DTLAN, A.PK_RATEIO_PAGAMENTO, N.NOTA");
    // The order is written on the alias R, not on the tables' own aliases, and the result has the
    // CHAVE_REF column that ChaveDaLinha reads.
    return ComChaveReferencia(ano, sql, QStringLiteral("R.DTLAN, R.PK_RATEIO_PAGAMENTO, R.NOTA"));
}

// One key serves the payment, its liquidation and its commitment, so all three must be registered
// and looked up with it. In 2023 it equals EMPRESA, which GravaRegistro then passes directly.
QString GeraPagamento::ChaveDaLinha() const {
    return m_ano == 2023 ? m_cds.texto(u"EMPRESA") : m_cds.texto(u"CHAVE_REF");
}

SincSelection &GeraPagamento::Seleciona(SincWriterShell &shell) {
    m_ano = shell.year().year;
    // Both lists are built once per file and picked row by row, index 0 for ordinary payments and
    // 1 for payroll.
    m_ordem[0] = ordemElementos(m_ano, false);
    m_ordem[1] = ordemElementos(m_ano, true);
    const SincRun &run = shell.run();
    SincParametros p;
    p.periodo(run);
    m_cds.Abre(SelecaoSql(m_ano, run, p), p);
    // Reads the splits without joining the commitment, because the selection's inner join loses a
    // split whose FK_DESPES matches none. The discount, value and period conditions repeat those
    // of SelecaoSql and must change with them.
    if (m_ano >= 2025)
        NomeiaSemFicha(shell, m_conexao,
                       {QStringLiteral("FROM RATEIO_PAGAMENTO A WHERE COALESCE(A.CHEQN, '') <> 'DESCONTO' AND (A.VALOR"
                                       " <> 0 OR A.VALOR IS NULL) AND A.DTLAN BETWEEN :INICIO AND :FIM"),
                        QStringLiteral("A.PK_RATEIO_PAGAMENTO"), QStringLiteral("do pagamento"),
                        QStringLiteral("P.PK_DESPES = A.FK_DESPES"), QStringLiteral("A.EMPRESA"), sincdespesa::FichaDoEmpenhoPorNumero()});
    NomeiaFichasSemTipo(shell, m_conexao, kSeq, QStringLiteral("PAGAMENTOS"), false,
                        TemMovimentoNaFicha(m_ano, QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("DTLAN")));

    // The payments are numbered by their own days; their liquidations and (2025) commitments, of
    // any day, one by one. 2023 takes the commitment's stored number.
    QList<MovimentoNumerado> pagamentos, liquidacoes, empenhos;
    // Walks all rows before any is written, since the numbering wants the complete lists. The same
    // liquidation or commitment may be added several times here, once for each split that pays it.
    for (m_cds.First(); !m_cds.atEnd(); m_cds.next()) {
        const QString chave = ChaveDaLinha();
        pagamentos.append({chave, m_cds.data(u"DTLAN"), m_cds.inteiro(u"PK_RATEIO_PAGAMENTO")});
        liquidacoes.append({chave, m_cds.data(u"DATA_LIQUIDACAO"), m_cds.inteiro(u"PK_VIEWLIQ")});
        if (m_ano >= 2025)
            empenhos.append({chave, m_cds.data(u"DATA_EMPENHO"), m_cds.inteiro(u"PK_DESPES")});
    }
    // Back to the first row, or the caller would start at the end of the set.
    m_cds.First();
    // Asked of the run's cache by type, as the liquidation layout does, so that both files draw a
    // liquidation's number from the same source.
    m_numeracao = &run.cache.get<SincNumeracao>();
    // The payments go in the list that is numbered by day; the two calls below leave that list
    // empty and pass theirs as single movements.
    m_numeracao->garante(m_conexao, m_FDCnx, m_ano, Movimento::Pagamento, pagamentos);
    // Their liquidations and commitments, as the selection joins them.
    m_numeracao->garante(
        m_conexao, m_FDCnx, m_ano, Movimento::Liquidacao, {}, liquidacoes,
        {QStringLiteral("SELECT S.FK_VIEWLIQ FROM RATEIO_PAGAMENTO R JOIN DESSUB S ON %1 WHERE R.DTLAN BETWEEN"
                        " :INICIO AND :FIM")
             .arg(m_ano >= 2025 ? QStringLiteral("S.PK_DESSUB = R.FK_DESSUB")
                                : QStringLiteral("S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB")),
         run.periodo.inicio, run.periodo.fim});
    // Runs in every year, but before 2025 both lists are empty and GravaRegistro asks for no
    // commitment sequence.
    m_numeracao->garante(m_conexao, m_FDCnx, m_ano, Movimento::Empenho, {}, empenhos,
                         {QStringLiteral("SELECT R.FK_DESPES FROM RATEIO_PAGAMENTO R WHERE R.DTLAN BETWEEN :INICIO AND"
                                         " :FIM"),
                          run.periodo.inicio, run.periodo.fim});
    return m_cds;
}

// Writes the row the cursor stands on and does not move it. The numbers are worked out before the
// checks because most messages carry them. A failed check does not end the method, so the elements
// are handed over in any case.
void GeraPagamento::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &r = m_cds;
    const QString EMPRESA = r.texto(u"EMPRESA");
    const QString CLASSE = r.texto(u"CLASSE");
    const bool folha = CLASSE == u"1";
    const QString CODUO = r.texto(u"CODUO");
    const QDate DTLAN = r.data(u"DTLAN");
    const QDate dataLiq = r.data(u"DATA_LIQUIDACAO");
    const qint64 pkLiq = r.inteiro(u"PK_VIEWLIQ");
    const qint64 pkPag = r.inteiro(u"PK_RATEIO_PAGAMENTO");
    const QString chave = ChaveDaLinha();

    // Starts with the number stored in the split. It is replaced only from 2025 on; in earlier
    // years it serves the messages alone, as no numero_empenho is written.
    QString NEMPG = r.texto(u"NEMPG_RATEIO");
    QString NLIQG, NPAGG;
    qint64 seqPag = 0;
    if (m_ano == 2023) {
        // In 2023 a liquidation or payment the numbering does not know is written as eleven zeros,
        // and seqPag stays 0, below the limit tested later.
        const std::optional<qint64> l = m_numeracao->sequencia(Movimento::Liquidacao, EMPRESA, pkLiq);
        const std::optional<qint64> p = m_numeracao->sequencia(Movimento::Pagamento, EMPRESA, pkPag);
        NLIQG = l ? NumeroDoDia(dataLiq, *l) : QStringLiteral("00000000000");
        NPAGG = p ? NumeroDoDia(DTLAN, *p) : QStringLiteral("00000000000");
        seqPag = p.value_or(0);
    } else {
        if (m_ano >= 2025)
            NEMPG = NumeroDoDia(r.data(u"DATA_EMPENHO"),
                                m_numeracao->sequencia(Movimento::Empenho, chave, r.inteiro(u"PK_DESPES")).value_or(1));
        // From 2024 on a movement without a sequence takes 1, so these years never write the
        // eleven zeros.
        NLIQG = NumeroDoDia(dataLiq, m_numeracao->sequencia(Movimento::Liquidacao, chave, pkLiq).value_or(1));
        seqPag = m_numeracao->sequencia(Movimento::Pagamento, chave, pkPag).value_or(1);
        NPAGG = NumeroDoDia(DTLAN, seqPag);
    }

    // Filled only when the split is stored under an entity that is not in the run. The message
    // names that entity next to the run's own.
    if (!r.nulo(u"ENTIDADE_PAGAMENTO"))
        AdicionaPagoPorOutraEntidade(shell, kSeq, QStringLiteral("PAGAMENTOS"),
                                     QStringLiteral("Ent. %1 / %2").arg(EMPRESA, NPAGG),
                                     r.texto(u"ENTIDADE_PAGAMENTO"), NEMPG);
    const QString ORDENADOR = r.texto(u"ORDENADOR");
    VerificaValor(shell, kSeq, QStringLiteral("PAGAMENTOS"), QStringLiteral("Ent. %1 / %2").arg(EMPRESA, NPAGG),
                  r.nulo(u"VALOR"), dadosdespesa::Movimento::Pagamento);
    if (ORDENADOR.trimmed().isEmpty())
        AdicionaOrdenadorAusente(shell, kSeq, QStringLiteral("PAGAMENTO"), NEMPG, EMPRESA, CODUO);
    const vesko::Currency VALOR = r.valor(u"VALOR");
    const QString credor = SincFormato::credor(r.texto(u"INSMF"), r.texto(u"CODTIP"));
    // Payroll rows skip both creditor checks, so an empty creditor goes unreported there.
    if (!folha && credor.isEmpty())
        AdicionaCredorSemDocumento(shell, kSeq, QStringLiteral("PAGAMENTOS"),
                                   QStringLiteral("Ent. %1 / %2").arg(EMPRESA, NEMPG), r.texto(u"CODIF"));
    if (!folha)
        VerificaDocumentoCredor(shell, kSeq, QStringLiteral("PAGAMENTOS"), QStringLiteral("Ent. %1 / %2").arg(EMPRESA, NEMPG),
                                r.texto(u"INSMF"), r.texto(u"CODTIP"), r.texto(u"CODIF"));
    // Sequences up to 999 pass and 1000 is the first to be reported. The primary key goes along to
    // identify the payment.
    if (seqPag >= 1000)
        AdicionaSequenciaExcedida(shell, kSeq, QStringLiteral("PAGAMENTO"), EMPRESA, DTLAN, NPAGG,
                                  QStringLiteral("PK_RATEIO_PAGAMENTO %1").arg(pkPag), seqPag);

    // The kind of note is worked out from three sources: the liquidation's DOC, the fiscal
    // document's TIPODOC and the note's TIPO_PB. The two-digit result decides which document
    // elements the record gets, and "00" stands for no document.
    const QString TIPONOTA = SincFormato::tipoNota(r.texto(u"DOC"), r.texto(u"TIPODOC"), r.texto(u"TIPO_PB"));
    // A liquidation with a fiscal document gives the payment's document kind by its DOC (and, for a
    // receipt, the document's TIPODOC) and its date by the document's: without them the record would
    // say "no document", another kind of receipt or the liquidation's day.
    if (!folha && !r.nulo(u"COM_DOCFISCAL")) {
        // Surrounding blanks and letter case are ignored, so " Recibo " counts as a receipt.
        const bool recibo = r.texto(u"DOC").trimmed().compare(QLatin1String("RECIBO"), Qt::CaseInsensitive) == 0;
        const QString id = QStringLiteral("Ent. %1 / %2").arg(EMPRESA, NPAGG);
        // Each missing field logs its own error and rejects the file without leaving the method.
        // One record can log two errors at most: TIPODOC is asked only of a receipt, and a receipt
        // has its DOC filled.
        const auto falta = [&](bool ausente, const QString &o, const QString &coluna) {
            if (!ausente)
                return;
            shell.AdicionaErro(kSeq, QStringLiteral("PAGAMENTOS"), id + QStringLiteral(" / ") + coluna,
                               QStringLiteral("%1 da liquidação não informado (%2): pagamento %3").arg(o, coluna, NPAGG),
                               QStringLiteral("Informe o documento fiscal da liquidação no módulo Zadiva: Despesa,"
                                              " Liquidações"));
            shell.RejeitaArquivo();
        };
        falta(r.texto(u"DOC").trimmed().isEmpty(), QStringLiteral("Tipo de documento"), QStringLiteral("DOC"));
        falta(recibo && r.texto(u"TIPODOC").trimmed().isEmpty(), QStringLiteral("Tipo do documento fiscal"),
              QStringLiteral("TIPODOC"));
        // Tests the document's own date and not DATA_DOCUMENTO, which may already hold the note's
        // or the liquidation's day.
        falta(r.nulo(u"DATADOC"), QStringLiteral("Data do documento fiscal"), QStringLiteral("DATADOC"));
    }
    const vesko::Currency VALORNF = r.valor(u"VALORNF");
    // Governs the document's date and value together, so a record has both or neither.
    const bool comDocumento = !folha && TIPONOTA != u"00";

    ElementosRegistro v;
    // The payroll CNPJ comes into play for class 1 from 2025 on; in 2024 the liquidation layout
    // already passes the flag and this one does not.
    v["cnpj_ug"] = CnpjReportado(r.texto(u"CNPJUG"), r.texto(u"CNPJ_FOLHA"), m_ano >= 2025 && folha);
    // These kinds carry the access key, while 04, 05 and 07 further down carry the note's number.
    // The two groups share no code, so no record has both, and a kind outside them, such as "00",
    // has neither.
    if (!folha && QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                              QStringLiteral("06"), QStringLiteral("08")}
                      .contains(TIPONOTA))
        v["chave_nfe"] = r.texto(u"CHAVENFE");
    // The 2023 payroll list has no cod_documento, so it is left unset there.
    if (m_ano != 2023 || !folha)
        v["cod_documento"] = TIPONOTA;
    v["cod_uo"] = SincFormato::codigo(CODUO, 6);
    v["cpf_ordenador"] = SincFormato::codigo(ORDENADOR, 11);
    // 2023 writes the creditor after the expense type of a payroll row too.
    if (!folha || m_ano == 2023)
        v["credor"] = credor;
    if (comDocumento)
        v["data_documento"] = SincFormato::data(r.data(u"DATA_DOCUMENTO"));
    v["data_pagamento"] = SincFormato::data(DTLAN);
    if (!folha &&
        QStringList{QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("07")}.contains(TIPONOTA))
        v["numero_documento"] = r.texto(u"NOTA");
    v["numero_liquidacao"] = SincFormato::codigo(NLIQG, 11);
    if (m_ano >= 2025)
        v["numero_empenho"] = SincFormato::codigo(NEMPG, 11);
    v["numero_pagamento"] = SincFormato::codigo(NPAGG, 11);
    // A negative value is a reversal: -80.00 is written as "X" with 80.00, any other as "O".
    v["tipo_pagamento"] = VALOR < vesko::Currency() ? QStringLiteral("X") : QStringLiteral("O");
    v["valor"] = SincFormato::valorAbsoluto(VALOR);
    // From 2025 the document's value is capped by the payment's: a note of 500.00 paid by a split
    // of 200.00 gives 200.00, and one of 150.00 stays 150.00. Earlier years write the note's value
    // as it is.
    if (comDocumento)
        v["valor_documento"] = SincFormato::valor(m_ano >= 2025 ? (VALORNF <= VALOR ? VALORNF : VALOR) : VALORNF);
    // Elements that only the 2023 lists name.
    if (m_ano == 2023) {
        const QString natureza = r.texto(u"NATUREZA");
        v["classe"] = CLASSE;
        v["data_liquidacao"] = SincFormato::data(dataLiq);
        // Characters seven and eight of the nature code: "33903905" gives "05". A code of six
        // characters or fewer has nothing there and gives "00".
        v["cod_subelemento_despesa"] = natureza.size() < 7 ? QStringLiteral("00") : natureza.mid(6, 2);
        // CATEC is compared with its dots, unlike the nature codes in TipoDespesa. "3.1.90.13.02"
        // gives "OP" and "3.1.90.11.01" gives "DP".
        if (folha)
            v["tipo_despesa"] = r.texto(u"CATEC").startsWith(u"3.1.90.13")
                                                         ? QStringLiteral("OP")
                                                         : QStringLiteral("DP");
        v["parcela"] = SincFormato::parcela(r.texto(u"NUMSUB"), r.texto(u"SUBEM"));
        // Both parts come from the account's detail row, which is joined by CONTA and CONTAD in
        // this year.
        v["fonte_recurso"] = SincFormato::codigo(SincFormato::codigoDePartes({r.texto(u"FONINDUSO"), r.texto(u"FONGRUPO")}), 4);
    }

    // The record's own tag is plural from 2025 on and singular before.
    const QString registro = m_ano >= 2025 ? QStringLiteral("pagamentos") : QStringLiteral("pagamento");
    GravaElementos(shell, registro, m_ordem[folha ? 1 : 0], v);
}
