/*
 * Writes the type 4 records of commitments dated before the exercise year that belong to the
 * chosen entity. Registra ties a query and a row writer to the source fontes::Incorpora, so it has
 * to run before that source can be used. The query joins two alternative sources, of which the
 * INCORPORA parameter lets just one select rows, and its FONTE column tells the writer which one a
 * row came from. The writer derives the classification codes from the row, partly through
 * regrasempenho, logs missing contract or agreement data, and then emits the fields in a fixed
 * order.
 */
#include "record_files/records/RegistroIncorpora.h"

#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "record_files/records/RegrasEmpenho.h"

using namespace registros;
using vesko::Currency;

namespace registroincorpora {

namespace {

// What both sources read of a carried-over commitment; AMOUNT is the source's own amount.
QString colunas(const QString &valor) {
    // DESPES and DESDIS are joined strictly, so a commitment without its FICHA row drops out,
    // while the LEFT JOINs keep commitments lacking a contract, creditor or agreement and give
    // nulls for those columns. LIMLIC is joined on a constant code, which puts the same limits on
    // every row. The text ends after a WHERE condition and a space, so callers can append further
    // conditions starting with AND.
    return QStringLiteral(
               "TU.CODAUDESP, DP.ANO_RESTO, DP.NEMPG, DP.DATAE, DP.FICHA, DP.LICIT, DP.CATEC_ANT, DP.CODOBRA, "
               "DP.BALCO_CREDITO, CC.CODIGO AS CODCONTRATO, CC.GANTOR AS CONTRATO, DP.CONVENIO, DF.INSMF, "
               "DF.CODIGO_SAE, DF.CODTIP, CV.NUMCONV, CV.NUMCONV_PADRAOTCE, DP.PARC_CONVENIO, DP.TPEM_RESTO, "
               "DP.ESFERA_ANT, DP.CFPRO_ANT, TC.COD_TCE AS CATEC_TCE, DP.FRI, DD.FONINDUSO, DP.FONGRUPO_MA, DP.FRG, "
               "DP.FONCODIGO_MA, DP.FRC, DP.FONRO_MA, DD.FONRO, %1 AS VADEM, "
               "L.COD AS LIMLIC_COD, L.CNCOBR, L.CNCCOM, L.DSPOBR, L.DSPCOM, L.TMDOBR, L.TMDCOM, L.CNVOBR, L.CNVCOM "
               "FROM DESPES DP JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
               "LEFT JOIN TABCATEC TC ON TC.CATEC = DP.CATEC_ANT "
               "LEFT JOIN TABUNIDADE TU ON TU.CODLO = DP.CODLO_ANT "
               "LEFT JOIN DESFOR DF ON DF.CODIF = DP.CODIF "
               "LEFT JOIN CONTRATOS CC ON CC.CODIGO = DP.CONTRATO "
               "LEFT JOIN CADCONV CV ON CV.CONVENIO = DP.CONVENIO "
               "LEFT JOIN LIMLIC L ON L.COD = '00000' "
               "WHERE DD.BALCO STARTING WITH '3211' AND DD.EXTRA = 'S' AND DD.EMPRESA = :COD "
               "AND EXTRACT(YEAR FROM DP.DATAE) < :ANO ")
        .arg(valor);
}

// The balance still open at the period's start: the commitment less what was liquidated before it.
const QString kSaldo = QStringLiteral(
    "(DP.VADEM - COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V WHERE V.PKEMP = DP.PKEMP "
    "AND V.DATAE < :DATAINI), 0))");

} // namespace

// The balance expression is repeated in the filter because a WHERE clause cannot use the column
// alias VADEM. A commitment of 1000.00 with 400.00 liquidated before DATAINI gives 600.00; a
// liquidation dated on DATAINI itself is not deducted. Fully liquidated commitments give zero and
// are left out by the second source, whereas the first accepts a zero amount. The outer SELECT
// lets the ordering apply to the whole union.
QString SqlREGISTRO_INCORPORA() {
    // The balances of a period that contains 1 January 2018 are the incorporated commitments
    // themselves, written whole by the first source: the second selects nothing then, so no
    // commitment appears twice in one file.
    return QStringLiteral("SELECT * FROM (SELECT DISTINCT 1 AS FONTE, ") + colunas(QStringLiteral("DP.VADEM")) +
           QStringLiteral("AND CAST(DP.VADEM AS NUMERIC(18,2)) >= 0 AND :INCORPORA = 1 "
                          "UNION ALL SELECT 2 AS FONTE, ") +
           colunas(kSaldo) + QStringLiteral("AND :INCORPORA = 0 AND ") + kSaldo +
           QStringLiteral(" > 0) ORDER BY FONTE, DATAE, NEMPG");
}

// The two characters at position 7 of a dotted category decide first: "3.3.90.30.00" yields "30"
// and so "2". The bidding text and the works code count only when no element matched, so element
// 52 gives "2" even if licit contains "OBRA".
QString TipoObjeto(const QString &catecAnt, const QString &licit, bool codobraNulo) {
    const QString e = catecAnt.mid(7, 2);
    if (e == QLatin1String("51"))
        return QStringLiteral("5");
    if (e == QLatin1String("52") || e == QLatin1String("30"))
        return QStringLiteral("2");
    if (e == QLatin1String("35") || e == QLatin1String("36") || e == QLatin1String("39"))
        return QStringLiteral("7");
    if (licit.contains(QLatin1String("OBRA")) || !codobraNulo)
        return QStringLiteral("5");
    return QStringLiteral("9");
}

namespace {

// Drops leading zeros by a round trip through a number, so "01" becomes "1". Text that is no
// integer comes back unchanged; an empty string therefore stays empty and primeiro can pass over
// it.
QString inteiroOu(const QString &t) {
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? QString::number(n) : t;
}

// Returns the first non-empty text in order of preference. A "0" counts as a value and stops the
// search, and "0" is also the result when all are empty.
QString primeiro(std::initializer_list<QString> textos) {
    for (const QString &t : textos)
        if (!t.isEmpty())
            return t;
    return QStringLiteral("0");
}

// A null LIMLIC_COD means that the LEFT JOIN found no limits row. Returning no value keeps that
// case apart from a row whose limits are zero.
std::optional<regrasempenho::Limites> limites(const LinhaRegistro &l) {
    if (l.nulo(QStringLiteral("LIMLIC_COD")))
        return std::nullopt;
    regrasempenho::Limites r;
    r.cncobr = l.moeda(QStringLiteral("CNCOBR"));
    r.cnccom = l.moeda(QStringLiteral("CNCCOM"));
    r.dspobr = l.moeda(QStringLiteral("DSPOBR"));
    r.dspcom = l.moeda(QStringLiteral("DSPCOM"));
    r.tmdobr = l.moeda(QStringLiteral("TMDOBR"));
    r.tmdcom = l.moeda(QStringLiteral("TMDCOM"));
    r.cnvobr = l.moeda(QStringLiteral("CNVOBR"));
    r.cnvcom = l.moeda(QStringLiteral("CNVCOM"));
    return r;
}

void GeraRegistroIncorpora(ContextoRegistros &ctx, const LinhaRegistro &l) {
    const bool incorporacao = l.inteiro(QStringLiteral("FONTE")) == 1;
    const QString EMPENHO_RESTO = IdEmpenhoIncorporado(l.data(QStringLiteral("DATAE")), l.inteiro(QStringLiteral("NEMPG")),
                                                       l.inteiro(QStringLiteral("FICHA")));
    const QString catecAnt = l.texto(QStringLiteral("CATEC_ANT"));
    const QString licit = l.texto(QStringLiteral("LICIT"));
    // The category is cut by position, dots included: "3.3.90.30.00" gives group "3", modality
    // "90" and element "30". A differently punctuated category would shift all three.
    regrasempenho::Tipo t;
    t.balcoCredito = l.texto(QStringLiteral("BALCO_CREDITO"));
    t.contratoNulo = l.nulo(QStringLiteral("CODCONTRATO"));
    t.convenio = l.texto(QStringLiteral("CONVENIO"));
    t.grupo = catecAnt.mid(2, 1);
    t.modalidade = catecAnt.mid(4, 2);
    t.elemento = catecAnt.mid(7, 2);
    // The year passed is the constant 2018, not ctx.exercicio, so the rule applied does not change
    // with the exercise being generated.
    const QString TIPOEMPENHO = regrasempenho::TipoEmpenho(2018, t);
    const QString CONTRATO = l.texto(QStringLiteral("CONTRATO"));
    const QString NUMCONV = l.texto(QStringLiteral("NUMCONV"));
    const QString padrao = l.texto(QStringLiteral("NUMCONV_PADRAOTCE"));
    const QString parcela = l.texto(QStringLiteral("PARC_CONVENIO"));
    // These checks only log; the record is still written, with the missing field empty. The
    // agreement code and instalment are checked just for incorporated rows because the balance
    // rows leave both fields blank.
    if (incorporacao) {
        const QString chave = QStringLiteral("Restos a Pagar: ") + EMPENHO_RESTO;
        if (TIPOEMPENHO == QLatin1String("4") && CONTRATO.isEmpty())
            ctx.log(chave, QStringLiteral("Contrato: ") + l.texto(QStringLiteral("CODCONTRATO")) +
                               QStringLiteral(", não está definido número do contrato no GANTOR.\rCompletar "
                                              "informação no Cad. de Contratos, Aba Complementos"));
        if (TIPOEMPENHO == QLatin1String("3") && padrao.isEmpty())
            ctx.log(chave, QStringLiteral("Convenio: ") + NUMCONV +
                               QStringLiteral(", não está definido código do convênio no SAE.\rCompletar informação "
                                              "no Q.Murvel > Cadastros > Convênio SAE"));
        if (TIPOEMPENHO == QLatin1String("3") && parcela.isEmpty())
            ctx.log(chave, QStringLiteral("Convenio: ") + NUMCONV +
                               QStringLiteral(", não está definido a parcela do convênio no empenho.\rCompletar "
                                              "informação no Q.Murvel > Cadastros > Parcela Convênio"));
    }
    const QString CODAUDESP = l.texto(QStringLiteral("CODAUDESP"));
    const QString CODTIP = l.texto(QStringLiteral("CODTIP"));
    const Currency VADEM = l.moeda(QStringLiteral("VADEM"));
    const regrasempenho::Licitante licitante{licit, t.grupo, t.elemento, l.nulo(QStringLiteral("CODOBRA"))};
    const auto lim = limites(l);
    const QString tpem = l.texto(QStringLiteral("TPEM_RESTO"));
    // Any value other than "OR" or "GL", including an empty one, falls to "1".
    const QString modalidade = tpem == QLatin1String("OR") ? QStringLiteral("3")
                               : tpem == QLatin1String("GL") ? QStringLiteral("2")
                                                              : QStringLiteral("1");
    const QString esfera = regrasempenho::Esfera(l.texto(QStringLiteral("ESFERA_ANT")), {});
    const QString cfpro = l.texto(QStringLiteral("CFPRO_ANT"));
    // From 2018 on, the code is built of four parts, each with a fallback column and then "0".
    // With FRI "1", FONGRUPO_MA "01", FONCODIGO_MA "5" and FONRO_MA "1234" it is "1.1.05.001234";
    // with every column empty it is "0.0.00.000000". Padding first and then taking the right end
    // also cuts longer values to their last 2 or 6 characters.
    const QString fonte =
        ctx.exercicio <= 2017
            ? QStringLiteral("0.1.00.000000")
            : primeiro({l.texto(QStringLiteral("FRI")), l.texto(QStringLiteral("FONINDUSO"))}) + u'.' +
                  primeiro({inteiroOu(l.texto(QStringLiteral("FONGRUPO_MA"))), inteiroOu(l.texto(QStringLiteral("FRG")))}) +
                  u'.' +
                  (QStringLiteral("00") + primeiro({inteiroOu(l.texto(QStringLiteral("FONCODIGO_MA"))),
                                                    inteiroOu(l.texto(QStringLiteral("FRC")))}))
                      .right(2) +
                  u'.' +
                  (QStringLiteral("000000") +
                   primeiro({l.texto(QStringLiteral("FONRO_MA")), l.texto(QStringLiteral("FONRO"))}))
                      .right(6);
    // The mapped category wins whenever it is not null, otherwise the commitment's own is used.
    // The dots go only here, since the cuts by position above need them.
    const QString catecCampo =
        QString(l.nulo(QStringLiteral("CATEC_TCE")) ? catecAnt : l.texto(QStringLiteral("CATEC_TCE"))).remove(u'.');

    ArquivoRegistros &a = ctx.arquivo;
    // The calls from here on set the field order of the record. A value that does not apply is
    // passed as an empty string, not skipped, so that each record has the same number of fields.
    a.inicia(4);
    a.campo(EMPENHO_RESTO);
    a.campo(CODAUDESP);
    a.campoInteiro(ctx.exercicio);
    a.campo(l, QStringLiteral("ANO_RESTO"));
    a.campo(EMPENHO_RESTO);
    a.campoData(l.dataHora(QStringLiteral("DATAE")));
    a.campo(Aparado(regrasempenho::Licitacao(licit, {})));
    a.campo(TipoObjeto(catecAnt, licit, l.nulo(QStringLiteral("CODOBRA"))));
    // Without a limits row, or when the rule yields no value, the minimum and maximum are written
    // as zero.
    a.campoValor(regrasempenho::ValorMinimo(licitante, lim).value_or(Currency()));
    a.campoValor(regrasempenho::ValorMaximo(licitante, lim).value_or(Currency()));
    a.campo(TIPOEMPENHO);
    a.campo(TIPOEMPENHO == QLatin1String("1") ? l.texto(QStringLiteral("INSMF")) : QString());
    a.campo({});
    a.campo(incorporacao && TIPOEMPENHO == QLatin1String("3") ? padrao : QString());
    a.campo(incorporacao && TIPOEMPENHO == QLatin1String("3") ? parcela : QString());
    a.campo(TIPOEMPENHO == QLatin1String("4") ? CONTRATO : QString());
    a.campo(regrasempenho::TipoCredor(CODTIP));
    // At most one of the next three fields is filled, depending on CODTIP: "10" uses CODIGO_SAE,
    // "01" and "02" use INSMF, and "11" uses CODAUDESP. With any other code all three stay empty.
    a.campo(CODTIP == QLatin1String("10") ? l.texto(QStringLiteral("CODIGO_SAE")) : QString());
    a.campo(CODTIP == QLatin1String("01") || CODTIP == QLatin1String("02") ? Digitos(l.texto(QStringLiteral("INSMF")))
                                                                             : QString());
    a.campo(CODTIP == QLatin1String("11") ? CODAUDESP : QString());
    a.campo(modalidade);
    a.campo(esfera.isEmpty() ? QStringLiteral("1") : esfera);
    a.campo(QStringLiteral("1"));
    a.campo(QStringLiteral("6"));
    // Cuts a dotted code by position: "12.361.0005.2010" gives "12", "361", "0005" and "2010". A
    // shorter code leaves the last parts short or empty.
    a.campo(cfpro.mid(0, 2));
    a.campo(cfpro.mid(3, 3));
    a.campo(cfpro.mid(7, 4));
    a.campo(cfpro.mid(12, 4));
    a.campo(fonte);
    a.campo(catecCampo);
    a.campoValor(VADEM.abs());
    // The record carries the absolute amount, while ctx.fim receives it with its sign.
    ctx.fim(QStringLiteral("004"), VADEM);
}

} // namespace

void Registra() {
    FonteRegistros fonte;
    fonte.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        // The incorporation of carried-over commitments happens on 1 January 2018.
        const QDate dia(2018, 1, 1);
        // Both ends are inclusive: a period of January 2018 gives 1 and one of February 2018 gives
        // 0. DATAINI matters only in the second case, as the first source does not read it.
        const bool incorpora = ctx.dtIni <= dia && ctx.dtFim >= dia;
        return ctx.consultas.abre(SqlREGISTRO_INCORPORA(), ParametrosRegistro()
                                                               .add(QStringLiteral("COD"), ctx.entidade)
                                                               .add(QStringLiteral("ANO"), ctx.exercicio)
                                                               .add(QStringLiteral("DATAINI"), ctx.dtIni)
                                                               .add(QStringLiteral("INCORPORA"), incorpora ? 1 : 0));
    };
    fonte.escreve = &GeraRegistroIncorpora;
    registraFonteRegistros(fontes::Incorpora, fonte);
}

} // namespace registroincorpora
