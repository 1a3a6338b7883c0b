/*
 * Writes two lines for each liquidation of an entity in a period: record 5, the liquidation
 * itself, and record 6, its expense nature. Registra hands the generator a source with one
 * function that opens the query and one that writes a row. The query joins two halves built by the
 * same helper, and each row carries the number of its half, which later decides how its commitment
 * and unit are read. Bad data is reported through the context while the line is still written, so
 * one run can list several problems.
 */
#include "record_files/records/RegistroLiquidacao.h"

#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/CadastroUnico.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"

using namespace registros;
using vesko::Currency;

namespace registroliquidacao {

namespace {

// Builds one half of the selection. The number n becomes both the METADE column and the suffix of
// the parameters (:COD1 for 1), so the two halves can be bound separately within one statement.
// The argument unidade is an SQL expression, not a value: it is the column the unit's CODLO is
// matched against.
QString metade(int n, const QString &unidade, const QString &selecao) {
    const QString m = QString::number(n);
    // Each arg call applies only to the literal it is attached to, so the %1 inside the conditions
    // given to PrimeiraQue is still there when that function receives them. The final filter drops
    // amounts of zero or less but lets a NULL VADEM through, because the writer has to see that
    // row to reject it.
    return QStringLiteral(
               "SELECT %1 AS METADE, DP.NEMPG, VL.NUMSUB, VL.DATAE AS DTLIQ, DP.DATAE AS DATAEMP, DP.PKEMP, "
               "DP.FICHA, DP.CONTRATO, DP.GRUPO, DP.ELEMENTO, DP.CATEC, DP.CATEC_ANT, DP.PRODU, DP.ANO_RESTO, "
               "DP.COD_TCE, DD.EXTRA, DD.BALCO_TCE, TU.CODAUDESP, TU.CODLO AS CODLO_UNIDADE, TU.ATESTADOR_CPF, TU.LIQUIDANTE_CPF, B.GANTOR, "
               "TC.COD_TCE AS CATEC_TCE, TC2.COD_TCE AS CATEC_ANT_TCE, VL.VENCI, VL.VADEM, B.CODIGO AS NUMCONTRATO, "
               "CASE WHEN EXISTS (SELECT 1 FROM NOTA N WHERE N.PKEMP = VL.PKEMP AND N.NUMSUB = VL.NUMSUB) "
               " THEN 1 ELSE 0 END AS TEM_NOTA, "
               // "+ 0": the liquidation's notes sorted (index IX_REG_NOTA_PKEMP), not the year's notes
               // walked in key order until one of them turns up, once per liquidation.
               "(SELECT FIRST 1 N.NOTA FROM NOTA N WHERE N.PKEMP = VL.PKEMP AND N.NUMSUB = VL.NUMSUB "
               " ORDER BY N.PK_NOTA + 0) AS NOTA "
               "FROM VIEWLIQ VL "
               "JOIN DESPES DP ON DP.PKEMP = VL.PKEMP")
               .arg(m) +
           PrimeiraQue(QStringLiteral("DESDIS"), QStringLiteral("DD"), QStringLiteral("PK_DESDIS"),
                       QStringLiteral("%1.FICHA = DP.FICHA"), false) +
           QStringLiteral("LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = DD.EMPRESA") +
           PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("TU"), QStringLiteral("PK_TABUNIDADE"),
                       QStringLiteral("%1.CODLO = ") + unidade, true) +
           PrimeiraQue(QStringLiteral("CONTRATOS"), QStringLiteral("B"), QStringLiteral("PK_CONTRATOS"),
                       QStringLiteral("%1.CODIGO = DP.CONTRATO"), true) +
           QStringLiteral(
               "LEFT JOIN TABCATEC TC ON TC.CATEGORIA = DP.CATEGORIA AND TC.GRUPO = DP.GRUPO "
               " AND TC.MODALIDADE = DP.MODALIDADE AND TC.ELEMENTO = DP.ELEMENTO AND TC.DESDOBRO = DP.DESDOBRO "
               "LEFT JOIN TABCATEC TC2 ON TC2.CATEC = DP.CATEC_ANT "
               "WHERE DD.EMPRESA = :COD%1 AND VL.DATAE BETWEEN :DATAINI%1 AND :DATAFIM%1 AND (VL.VADEM > 0 OR VL.VADEM IS NULL) AND %2")
               .arg(m, selecao);
}

} // namespace

QString SqlREGISTRO_LIQUIDACAO() {
    // UNION ALL is enough because the halves exclude each other on DD.EXTRA, 'N' against 'S'.
    // Lines with EXTRA = 'S' enter only when RPROC is 'N'.
    return QStringLiteral("SELECT * FROM (") + metade(1, QStringLiteral("DD.CODLO"), QStringLiteral("DD.EXTRA = 'N'")) +
           QStringLiteral(" UNION ALL ") +
           metade(2, QStringLiteral("DP.CODLO_ANT"), QStringLiteral("DD.EXTRA = 'S' AND DD.RPROC = 'N'")) +
           QStringLiteral(") ORDER BY NEMPG, NUMSUB, DTLIQ");
}

// The first matching test wins, so their order matters: group "1" with element "91" gives 3, not
// 6. When none matches, the kind stays at the default 10.
Documento TipoDocumento(const DadosDocumento &d) {
    Documento r;
    if (d.temNota)
        r.tipo = 5;
    else if (!d.contrato.isEmpty())
        r.tipo = 1;
    else if (d.grupo == QLatin1String("1"))
        r.tipo = 3;
    else if (d.elemento == QLatin1String("91"))
        r.tipo = 6;
    else if (d.balcoTce.startsWith(QLatin1String("218810102")))
        r.tipo = 4;
    // Only an invoice or a contract brings its own number, and either may come out empty. The
    // other kinds get one composed of the sub-number at width 6 and the commitment number at width
    // 10.
    if (d.temNota)
        r.numero = d.nota;
    else if (!d.contrato.isEmpty())
        r.numero = d.gantor;
    else
        r.numero = Numero(d.numsub, 6) + Numero(d.nempg, 10);
    return r;
}

namespace {

// The court's code of a nature when the year reads it, else the entity's own; dots out; null stays.
std::optional<QString> natureza(const LinhaRegistro &l, int ano, const QString &propria, const QString &tce) {
    if (ano != 2020 && !l.nulo(tce))
        return l.texto(tce).remove(u'.');
    // No value is different from an empty text here: a NULL nature lets the caller fall back to
    // the earlier one, while a blank one is taken as it is.
    if (l.nulo(propria))
        return std::nullopt;
    return l.texto(propria).remove(u'.');
}

void GeraRegistroLiquidacao(ContextoRegistros &ctx, const LinhaRegistro &l) {
    const int ano = ctx.exercicio;
    // The query's BETWEEN cannot hold for a NULL date, so this date is present and its month can
    // be written below.
    const QDate dtliq = l.data(QStringLiteral("DTLIQ"));
    const qint64 nempg = l.inteiro(QStringLiteral("NEMPG"));
    const qint64 numsub = l.inteiro(QStringLiteral("NUMSUB"));
    const QString LIQUIDACAO = IdLiquidacao(dtliq, l.inteiro(QStringLiteral("PKEMP")), numsub);
    // The id goes to the file in the form the option selects, while messages keep the LIQUIDACAO
    // form. The payment records apply the same conversion to their liquidation id, so both must
    // change together or payments would point to an id not in the file.
    const QString id = ctx.dm.chkLiqAntiga ? LiquidacaoAntiga(LIQUIDACAO) : LIQUIDACAO;
    const QDate dataEmp = l.data(QStringLiteral("DATAEMP"));
    QString EMPENHO;
    // In 2018 the allocation's EXTRA flag chooses between a plain and an incorporated id. In other
    // years a stored COD_TCE is used only for the second half; a budget commitment that has one
    // still gets the composed id.
    if (ano == 2018)
        EMPENHO = l.texto(QStringLiteral("EXTRA")) == QLatin1String("N")
                      ? IdEmpenho(dataEmp, nempg)
                      : IdEmpenhoIncorporado(dataEmp, nempg, l.inteiro(QStringLiteral("FICHA")));
    else
        EMPENHO = l.inteiro(QStringLiteral("METADE")) == 2 && !l.nulo(QStringLiteral("COD_TCE"))
                      ? l.texto(QStringLiteral("COD_TCE"))
                      : IdEmpenho(dataEmp, nempg);
    const QString CODAUDESP = l.texto(QStringLiteral("CODAUDESP"));
    // This comes from ANO_RESTO, not from METADE. It decides which field receives the commitment
    // id, whereas the half decides how that id is formed outside 2018.
    const QString INCORPORADO = l.texto(QStringLiteral("ANO_RESTO")).trimmed().isEmpty() ? QStringLiteral("F")
                                                                                          : QStringLiteral("V");
    DadosDocumento d;
    // Whether a note exists is read apart from its number, so a note stored without one still
    // makes the document an invoice and is rejected below.
    d.temNota = l.inteiro(QStringLiteral("TEM_NOTA")) == 1;
    d.nota = l.texto(QStringLiteral("NOTA"));
    const QString CONTRATO = l.texto(QStringLiteral("CONTRATO"));
    d.contrato = CONTRATO;
    d.gantor = l.texto(QStringLiteral("GANTOR"));
    d.grupo = l.texto(QStringLiteral("GRUPO"));
    d.elemento = l.texto(QStringLiteral("ELEMENTO"));
    d.balcoTce = l.texto(QStringLiteral("BALCO_TCE"));
    d.numsub = numsub;
    d.nempg = nempg;
    const Documento doc = TipoDocumento(d);
    const Currency VADEM = l.moeda(QStringLiteral("VADEM"));
    // A liquidation stored without amount is written, listed and refuses the file.
    if (l.nulo(QStringLiteral("VADEM")))
        ctx.rejeita(QStringLiteral("Liquidação: ") + LIQUIDACAO, dadosdespesa::ValorAusenteErro(dadosdespesa::Movimento::Liquidacao));
    // The unit the line names: the budget line's, or for a carried-over commitment the one it was
    // committed under. NULL, blank or of no unit, it is named, never sent as an empty unit (a
    // period's run need not hold the commitment, whose record would name it).
    static const QList<ValorExigido> kDoAno = {kExigeUnidadeDotacao};
    static const QList<ValorExigido> kDeRestos = {
        {QStringLiteral("CODLO_UNIDADE"), QStringLiteral("Unidade orçamentária do empenho inscrito (CODLO_ANT)"),
         QStringLiteral("Informe a unidade orçamentária do empenho inscrito em restos a pagar no módulo Zadiva: "
                        "Despesa, Empenhos")}};
    ctx.exige(l, [&] { return QStringLiteral("Liquidação: ") + LIQUIDACAO; }, l.inteiro(QStringLiteral("METADE")) == 2 ? kDeRestos : kDoAno);

    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(5);
    a.campo(id);
    a.campo(CODAUDESP);
    a.campoData(l.dataHora(QStringLiteral("DTLIQ")));
    a.campo(INCORPORADO);
    // The commitment id fills one of two fields and the other is written empty, which keeps the
    // later fields in position.
    a.campo(INCORPORADO == QLatin1String("F") ? EMPENHO : QString());
    a.campoInteiro(dtliq.month());
    a.campo(INCORPORADO == QLatin1String("V") ? EMPENHO : QString());
    a.campo(l.texto(QStringLiteral("ATESTADOR_CPF")).remove(u'.').remove(u'-'));
    a.campo(l.texto(QStringLiteral("LIQUIDANTE_CPF")).remove(u'.').remove(u'-'));
    a.campoInteiro(doc.tipo);
    a.campo(doc.numero);
    // The invoice is the liquidation's document: one stored without its number would go as an
    // invoice of no number.
    if (doc.tipo == 5 && doc.numero.trimmed().isEmpty())
        ctx.rejeita(QStringLiteral("Liquidação: ") + LIQUIDACAO,
                    {QStringLiteral("Número da nota fiscal da liquidação (NOTA) não informado"),
                     QStringLiteral("Informe o número da nota fiscal da liquidação no módulo Zadiva: Despesa, "
                                    "Liquidações")});
    // This check and the next only log; the number has already been written as it stands.
    if (doc.tipo == 1 && doc.numero.isEmpty())
        ctx.log(QStringLiteral("Empenho: ") + Inteiro(nempg),
                QStringLiteral("Contrato: ") + CONTRATO +
                    QStringLiteral(", o número do contrato do gantor precisa ser informado."));
    if (doc.tipo == 1 && !CONTRATO.isEmpty() && doc.numero != Digitos(doc.numero))
        ctx.log(QStringLiteral("Empenho: ") + EMPENHO,
                QStringLiteral("Contrato: ") + CONTRATO +
                    QStringLiteral(", o número do contrato do gantor precisa ser um número inteiro, GANTOR: ") +
                    doc.numero);
    // A contract of no registered contract would send the liquidation's document without its number.
    if (!CONTRATO.trimmed().isEmpty() && l.nulo(QStringLiteral("NUMCONTRATO")))
        ctx.rejeita(QStringLiteral("Liquidação: ") + LIQUIDACAO, ErroContratoNaoCadastrado(CONTRATO));
    a.campoData(l.dataHora(QStringLiteral("VENCI")));
    a.campoValor(VADEM);
    a.campo(Historico(l.texto(QStringLiteral("PRODU"))));
    ctx.fim(QStringLiteral("005"), VADEM);

    const std::optional<QString> categoria = natureza(l, ano, QStringLiteral("CATEC"), QStringLiteral("CATEC_TCE"));
    const std::optional<QString> anterior = natureza(l, ano, QStringLiteral("CATEC_ANT"), QStringLiteral("CATEC_ANT_TCE"));
    QString nat;
    // The earlier nature is used only when the current one is NULL. With the option on, outside
    // 2018, "33903000" becomes "33903098". If both are NULL the field goes out empty.
    if (categoria)
        nat = *categoria;
    else if (anterior)
        // A carried-over commitment's nature split to the court's "98" detail when option 5 asks.
        nat = ano != 2018 && ctx.dm.ChkDesdobroResto ? anterior->left(6) + QStringLiteral("98") : *anterior;
    // Record 6 starts only after record 5 is closed, and repeats its id, unit and amount: the
    // whole liquidation goes under a single nature.
    a.inicia(6);
    a.campo(id);
    a.campo(CODAUDESP);
    a.campo(nat);
    a.campoValor(VADEM);
    ctx.fim(QStringLiteral("006"), VADEM);
}

} // namespace

void Registra() {
    FonteRegistros fonte;
    fonte.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        ParametrosRegistro p;
        // The suffixes must match the numbers passed to metade. Both halves receive the same
        // entity and period.
        for (const char *m : {"1", "2"})
            p.add(QStringLiteral("COD") + QLatin1String(m), ctx.entidade)
                .add(QStringLiteral("DATAINI") + QLatin1String(m), ctx.dtIni)
                .add(QStringLiteral("DATAFIM") + QLatin1String(m), ctx.dtFim);
        return ctx.consultas.abre(SqlREGISTRO_LIQUIDACAO(), p);
    };
    fonte.escreve = &GeraRegistroLiquidacao;
    // The liquidation's number is its id's and names it to its payments: without it the line would
    // go as liquidation 000 of its commitment.
    fonte.rotulo = QStringLiteral("Liquidação: empenho ");
    fonte.chave = QStringLiteral("NEMPG");
    fonte.exigidos = {{QStringLiteral("NUMSUB"), QStringLiteral("Número da liquidação (NUMSUB)"),
                       QStringLiteral("Informe o número da liquidação no módulo Zadiva: Despesa, Liquidações")}};
    registraFonteRegistros(fontes::Liquidacao, fonte);
}

} // namespace registroliquidacao
