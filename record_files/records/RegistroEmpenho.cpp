/*
 * Turns the budget commitments an entity made in a period into court records 1 (the commitment), 2
 * (its items) and 3 (its monthly amounts). Registra ties the main query and GeraRegistroEmpenho to
 * the Empenho source. The main query brings one row with the creditor, unit, contract, agreement
 * and limits, and GeraRegistroEmpenho checks that row, derives the coded fields and writes the
 * records in the order 1, 2, 3. Items and schedules are read through two child sources that repeat
 * the main query's FROM and WHERE text, so the three queries must keep selecting the same
 * commitments in the same order. The fiscal year and two options of the generator decide several
 * fields and whether record 3 follows the schedule.
 */
#include "record_files/records/RegistroEmpenho.h"

#include "platform/sys/Convert.h"
#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/CadastroUnico.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "record_files/records/RegrasEmpenho.h"

#include <cmath>

using namespace registros;
using vesko::Currency;

namespace registroempenho {

namespace {

// The fiscal year's budget commitments of the entity in the period; reinforcements are records 15 of
// their own. A commitment stored without amount stays: its liquidations and payments name it.
const QString kEmpenhos = QStringLiteral("FROM DESPES DP") +
                          PrimeiraQue(QStringLiteral("DESDIS"), QStringLiteral("DD"), QStringLiteral("PK_DESDIS"),
                                      QStringLiteral("%1.FICHA = DP.FICHA"), false) +
                          QStringLiteral("JOIN TABEMPRESA TE ON TE.EMPRESA = DD.EMPRESA ");
// Both ends of the period are included. An amount of zero or less drops the commitment, while a
// NULL amount passes here and is rejected when the row is written. A NULL reinforcement mark
// counts as N. The main query and both child sources end with this text, so a condition added here
// reaches all three.
const QString kEmpenhosDoPeriodo = QStringLiteral(
    "WHERE DD.EMPRESA = :COD AND DP.DATAE BETWEEN :DATAINI AND :DATAFIM "
    "AND (CAST(DP.VADEM AS NUMERIC(18,2)) > 0 OR DP.VADEM IS NULL) "
    // A budget line whose extra-budget mark is NULL or blank is taken with the budget's and named.
    "AND COALESCE(NULLIF(TRIM(DD.EXTRA), ''), 'N') = 'N' "
    "AND COALESCE(DP.REFORCO, 'N') <> 'S' ");

} // namespace

// IE_DESALD comes from the newest budget change of the same ficha dated up to the commitment's own
// date, so later changes don't alter it, and it is NULL when there is none. LIMLIC is joined on
// its single row 00000; without that row LIMLIC_COD is NULL, which limites() reads as no limits at
// all. The final order by date and number is the one in which the child sources list their keys.
QString SqlREGISTRO_EMPENHO() {
    // The court code of the nature, the credit movement and the bidding limits come with the row,
    // so nothing is looked up per commitment but its items and schedule.
    return QStringLiteral(
               "SELECT DP.PKEMP, DP.NEMPG, DP.DATAE, DP.TPEM, DP.VADEM, DP.PRODU, DP.CATEC, DP.LICIT, "
               "DP.BALCO_CREDITO, DP.CATEGORIA, DP.GRUPO, DP.MODALIDADE, DP.ELEMENTO, DP.CODOBRA, DP.PRECATORIO, "
               "DP.CODIGO_SAE AS PRECATORIO_SAE, DP.FUNDLEGAL, DP.ESFERA_ANT, DP.SATUA, DP.EMAED, DP.CONVENIO, "
               "DP.FONGRUPO_MA, DP.FONCODIGO_MA, DP.FONRO_MA, "
               "DD.FUNCAO, DD.SUBFUNCAO, DD.PROGRAMA, DD.PROJATIV, DD.ACAO, DD.FONINDUSO, DD.FONGRUPO, DD.FONCODIGO, "
               "DD.FONRO, DD.DOTAC, DD.CREDITO, DD.ESFERA, DD.EXTRA, "
               "TU.CODAUDESP, TU.LIQUIDANTE_CPF, TU.CODLO AS CODLO_UNIDADE, DF.CODTIP, DF.CODIF, DF.CODIGO_SAE AS CREDOR_SAE, "
               "DF.INSMF, "
               "TC.COD_TCE AS CATEC_TCE, CC.CODIGO AS NUMCONTRATO, CC.GANTOR, DP.CONTRATO AS CONTRATO_EMPENHO, "
               "CV.NUMCONV_PADRAOTCE, CV.PARC_CONVENIO, "
               "(SELECT FIRST 1 A.IE FROM DESALD A WHERE A.FICHA = DP.FICHA AND A.DTLAN <= DP.DATAE "
               " ORDER BY A.DTLAN DESC) AS IE_DESALD, "
               "L.COD AS LIMLIC_COD, L.CNCOBR, L.CNCCOM, L.DSPOBR, L.DSPCOM, L.TMDOBR, L.TMDCOM, L.CNVOBR, L.CNVCOM ") +
           kEmpenhos +
           PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("TU"), QStringLiteral("PK_TABUNIDADE"),
                       QStringLiteral("%1.CODLO = DD.CODLO"), true) +
           PrimeiraQue(QStringLiteral("DESFOR"), QStringLiteral("DF"), QStringLiteral("PK_DESFOR"),
                       QStringLiteral("%1.CODIF = DP.CODIF"), true) +
           QStringLiteral(
               "LEFT JOIN TABCATEC TC ON TC.CATEGORIA = DP.CATEGORIA AND TC.GRUPO = DP.GRUPO "
               " AND TC.MODALIDADE = DP.MODALIDADE AND TC.ELEMENTO = DP.ELEMENTO AND TC.DESDOBRO = DP.DESDOBRO "
               "LEFT JOIN LIMLIC L ON L.COD = '00000' ") +
           PrimeiraQue(QStringLiteral("CONTRATOS"), QStringLiteral("CC"), QStringLiteral("PK_CONTRATOS"),
                       QStringLiteral("%1.CODIGO = DP.CONTRATO"), true) +
           PrimeiraQue(QStringLiteral("CADCONV"), QStringLiteral("CV"), QStringLiteral("PK_CADCONV"),
                       QStringLiteral("%1.CONVENIO = DP.CONVENIO"), true) +
           kEmpenhosDoPeriodo + QStringLiteral("ORDER BY DP.DATAE, DP.NEMPG");
}

// :NEMP takes the commitment's key PKEMP, not its number NEMPG, despite the parameter's name.
QString SqlREGISTRO_ITEM() {
    return QStringLiteral("SELECT I.ITEM, I.QTD, I.VLUNIT, I.DESCR FROM DESPESITEM I "
                          "JOIN DESPES D ON D.PKEMP = I.PKEMP WHERE I.PKEMP = :NEMP ORDER BY I.ITEM");
}

// As with the items, :NEMP is the key PKEMP. The month order is the order in which the records 3
// are written.
QString SqlREGISTRO_CRONOGRAMA() {
    return QStringLiteral("SELECT MES, VALOR FROM DESPESCRO WHERE PKEMP = :NEMP ORDER BY MES");
}

namespace {

QString semPontos(QString t) {
    return t.remove(u'.');
}

// Reduces a formatted CPF to its digits: 123.456.789-09 gives 12345678909. Other characters, such
// as spaces, stay.
QString semPontosETracos(QString t) {
    return t.remove(u'.').remove(u'-');
}

// Tells two absences apart: no limits row gives nullopt, while a row with an empty column gives
// Limites with that column's bit set in nulos. The rules that receive the result can then treat a
// missing limit differently from a limit of zero.
std::optional<regrasempenho::Limites> limites(const LinhaRegistro &l) {
    if (l.nulo(QStringLiteral("LIMLIC_COD")))
        return std::nullopt;
    regrasempenho::Limites r;
    // Member pointers paired by position with the column names below. The two lists must keep the
    // same order and length, or an amount lands in the wrong limit without any error.
    Currency regrasempenho::Limites::*campos[] = {
        &regrasempenho::Limites::cncobr, &regrasempenho::Limites::cnccom, &regrasempenho::Limites::dspobr,
        &regrasempenho::Limites::dspcom, &regrasempenho::Limites::tmdobr, &regrasempenho::Limites::tmdcom,
        &regrasempenho::Limites::cnvobr, &regrasempenho::Limites::cnvcom};
    static const QString nomes[] = {QStringLiteral("CNCOBR"), QStringLiteral("CNCCOM"), QStringLiteral("DSPOBR"),
                                    QStringLiteral("DSPCOM"), QStringLiteral("TMDOBR"), QStringLiteral("TMDCOM"),
                                    QStringLiteral("CNVOBR"), QStringLiteral("CNVCOM")};
    // The index also picks the bit: a NULL CNCCOM, at position 1, sets nulos to 2, and a NULL
    // CNVCOM, at position 7, adds 128.
    for (int i = 0; i < 8; ++i) {
        const QString &nome = nomes[i];
        if (l.nulo(nome))
            r.nulos |= 1u << i;
        else
            r.*campos[i] = l.moeda(nome);
    }
    return r;
}

// No value becomes an empty field, so the field keeps its place in the record and isn't sent as
// zero.
QString opcional(const std::optional<Currency> &v) {
    return v ? Valor(*v) : QString();
}

// With option 3 the court wants function, subfunction and programme as plain numbers; a code that
// is no number stops the run with the conversion error. A code the ficha lacks stays empty: the log
// already names the commitment and where to type it.
QString semZeros(const QString &codigo) {
    // Blank is caught before the conversion, which would otherwise stop the run for a commitment
    // that only lacks its code.
    if (codigo.trimmed().isEmpty())
        return {};
    // The round trip through a number is what drops the zeros: 04 gives 4, 0012 gives 12 and 000
    // gives 0.
    return QString::number(vesko::convert::strToInt(codigo));
}

// The sources of an agreement's money and the creditor kinds the court takes, made once: every
// commitment of the year is checked against them.
const QStringList kFontesConvenio = {QStringLiteral("0122"), QStringLiteral("0123"), QStringLiteral("0124"),
                                     QStringLiteral("0125")};
// A type outside this list is only logged; the commitment is still written. Types 01 and 02 are
// the ones whose document is sent, 10 sends the creditor's SAE code and 11 the unit's court code.
const QStringList kTiposCredor = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("10"),
                                  QStringLiteral("11")};

// Used by the main query and by both child sources, so all of them cover the same entity and
// dates. The names must match the placeholders in kEmpenhosDoPeriodo.
ParametrosRegistro parametrosDoPasso(const ContextoRegistros &ctx) {
    return ParametrosRegistro()
        .add(QStringLiteral("COD"), ctx.entidade)
        .add(QStringLiteral("DATAINI"), ctx.dtIni)
        .add(QStringLiteral("DATAFIM"), ctx.dtFim);
}

// The step's commitments in its order (its date and number, then its key), each once: the items of
// every one, the schedules of those whose record 3 is their schedule (see GeraRegistroEmpenho).
const FilhosRegistro &itens() {
    // passo lists the keys of the step's commitments and sqlPorLinha reads the items of one of
    // them, with ligacao pairing its :NEMP parameter with the PKEMP column. The columns in chave,
    // the ORDER BY 1, 2, 3 and the values from doEmpenho must keep the same order.
    static const FilhosRegistro f{
        .passo = [](const ContextoRegistros &) {
            static const QString texto =
                QStringLiteral("SELECT DISTINCT DP.DATAE, DP.NEMPG, DP.PKEMP ") + kEmpenhos + kEmpenhosDoPeriodo +
                QStringLiteral("ORDER BY 1, 2, 3");
            return texto;
        },
        .parametros = &parametrosDoPasso,
        .chave = {QStringLiteral("DATAE"), QStringLiteral("NEMPG"), QStringLiteral("PKEMP")},
        .crescente = true,
        .sqlPorLinha = SqlREGISTRO_ITEM(),
        .ligacao = {{QStringLiteral("NEMP"), QStringLiteral("PKEMP")}}};
    return f;
}

// Same shape as itens(), but limited to commitment types whose record 3 comes from the schedule.
// That limit repeats the type test at the end of GeraRegistroEmpenho, so the two must change
// together.
const FilhosRegistro &cronogramas() {
    static const FilhosRegistro f{
        .passo = [](const ContextoRegistros &ctx) {
            static const auto texto = [](const char *tipos) {
                return QStringLiteral("SELECT DISTINCT DP.DATAE, DP.NEMPG, DP.PKEMP ") + kEmpenhos + kEmpenhosDoPeriodo +
                       QStringLiteral("AND DP.TPEM IN (%1) ORDER BY 1, 2, 3").arg(QLatin1String(tipos));
            };
            // Both texts are built once, on the first call, whatever the year; the year then only
            // chooses between them. This lets one process generate 2018 and later years in turn.
            static const QString es = texto("'ES'"), esGl = texto("'ES', 'GL'");
            return ctx.exercicio == 2018 ? es : esGl;
        },
        .parametros = &parametrosDoPasso,
        .chave = {QStringLiteral("DATAE"), QStringLiteral("NEMPG"), QStringLiteral("PKEMP")},
        .crescente = true,
        .sqlPorLinha = SqlREGISTRO_CRONOGRAMA(),
        .ligacao = {{QStringLiteral("NEMP"), QStringLiteral("PKEMP")}}};
    return f;
}

// The key of the current row, in the order declared by chave in both child sources: date, number,
// PKEMP. PKEMP comes last to separate commitments that share date and number.
QList<vesko::db::Value> doEmpenho(const LinhaRegistro &l) {
    return {l.valor(QStringLiteral("DATAE")), l.valor(QStringLiteral("NEMPG")), l.valor(QStringLiteral("PKEMP"))};
}

const QString kSolucaoItem = QStringLiteral("Informe o item no módulo Zadiva: Despesa, Empenhos, Itens");
const QString kSolucaoCronograma = QStringLiteral("Informe o cronograma no módulo Zadiva: Despesa, Empenhos, Cronograma");

// Writes everything for one commitment: first the values used more than once and the checks, then
// record 1 field by field, the records 2 and the records 3. Problems are reported through ctx and
// don't leave this function early, so one pass can report several faults of the same commitment.
void GeraRegistroEmpenho(ContextoRegistros &ctx, const LinhaRegistro &l) {
    TDmGeraArquivos &dm = ctx.dm;
    const int ano = ctx.exercicio;
    const QDate datae = l.data(QStringLiteral("DATAE"));
    // This id opens the records 1, 2 and 3 of the commitment and, through chave, its log entries,
    // so the three kinds of record can be matched by it.
    const QString EMPENHO = IdEmpenho(datae, l.inteiro(QStringLiteral("NEMPG")));
    const QString CODAUDESP = l.texto(QStringLiteral("CODAUDESP"));
    const QString CODTIP = l.texto(QStringLiteral("CODTIP"));
    const QString CODIF = l.texto(QStringLiteral("CODIF"));
    const QString TIPOCREDOR = regrasempenho::TipoCredor(CODTIP);
    // Only types 01 and 02 carry a document. For the others it stays empty even if INSMF is
    // filled, which leaves the document field of record 1 empty.
    const QString CPF_CNPJ = (CODTIP == QLatin1String("01") || CODTIP == QLatin1String("02"))
                                 ? l.texto(QStringLiteral("INSMF")) : QString();
    const QString elemento = l.texto(QStringLiteral("ELEMENTO"));
    regrasempenho::Tipo tipo;
    tipo.elemento = elemento;
    tipo.precatorio = l.texto(QStringLiteral("PRECATORIO"));
    tipo.balcoCredito = l.texto(QStringLiteral("BALCO_CREDITO"));
    tipo.categoria = l.texto(QStringLiteral("CATEGORIA"));
    tipo.grupo = l.texto(QStringLiteral("GRUPO"));
    tipo.modalidade = l.texto(QStringLiteral("MODALIDADE"));
    tipo.contratoCodigo = l.texto(QStringLiteral("NUMCONTRATO"));
    tipo.contratoNulo = l.nulo(QStringLiteral("NUMCONTRATO"));
    tipo.convenio = l.texto(QStringLiteral("CONVENIO"));
    const QString TIPOEMPENHO = regrasempenho::TipoEmpenho(ano, tipo);
    const QString NUMCONTRATO = tipo.contratoCodigo;
    const QString CONTRATO = l.texto(QStringLiteral("GANTOR"));
    const QString PRECATORIOS = elemento == QLatin1String("91") ? l.texto(QStringLiteral("PRECATORIO_SAE")) : QString();
    // The three parts are joined as text and compared with the four-character sources above, so
    // their leading zeros must be kept.
    const QString fonteConvenio = l.texto(QStringLiteral("FONINDUSO")) + l.texto(QStringLiteral("FONGRUPO")) +
                                  l.texto(QStringLiteral("FONCODIGO"));
    // In 2018 naming an agreement is enough. In the other years the row must have element 41, 42
    // or 43 or one of the agreement sources; a commitment that names an agreement without meeting
    // this sends neither its number nor its instalment.
    const bool comConvenio =
        ano == 2018 ? !l.nulo(QStringLiteral("CONVENIO"))
                    : (elemento == QLatin1String("41") || elemento == QLatin1String("42") ||
                       elemento == QLatin1String("43") ||
                       kFontesConvenio.contains(fonteConvenio));
    const QString CONVENIO = comConvenio ? l.texto(QStringLiteral("NUMCONV_PADRAOTCE")) : QString();
    const QString PARCELACONVENIO = comConvenio ? l.texto(QStringLiteral("PARC_CONVENIO")) : QString();
    const Currency VADEM = l.moeda(QStringLiteral("VADEM"));
    const QString PRODU = Historico(l.texto(QStringLiteral("PRODU")));
    const QString chave = QStringLiteral("Empenho: ") + EMPENHO;

    // The data checks of every court file first: the amount (the file is refused), the function and
    // the creditor's document.
    if (l.nulo(QStringLiteral("VADEM")))
        ctx.rejeita(chave, dadosdespesa::ValorAusenteErro(dadosdespesa::Movimento::Empenho));
    static const QList<ValorExigido> kEmpenho = {
        {QStringLiteral("DATAE"), QStringLiteral("Data do empenho (DATAE)"),
         QStringLiteral("Informe a data do empenho no módulo Zadiva: Despesa, Empenhos")},
        {QStringLiteral("NEMPG"), QStringLiteral("Número do empenho (NEMPG)"),
         QStringLiteral("Informe o número do empenho no módulo Zadiva: Despesa, Empenhos")},
        // A budget line without its unit (a blank or unknown CODLO) or a commitment without its
        // creditor (a blank or unknown CODIF) is named, never left out of the file unseen.
        kExigeUnidadeDotacao,
        kExigeCredorEmpenho,
    };
    // PKEMP is added to the key because the date and number that make up EMPENHO may be the very
    // values missing, and PKEMP still identifies the row.
    ctx.exige(l, [&] { return chave + QStringLiteral(" (") + l.texto(QStringLiteral("PKEMP")) + u')'; }, kEmpenho);
    // The query takes a NULL or blank mark as N, so the commitment reaches this point and its
    // budget line can be named here.
    ctx.exigeCodigo(chave, l.texto(QStringLiteral("EXTRA")), kExigeExtraDotacao);
    // A commitment that names a contract is of the contract's kind: a code of no registered contract
    // would send it as another kind, without its contract.
    if (l.nulo(QStringLiteral("NUMCONTRATO")) && !l.texto(QStringLiteral("CONTRATO_EMPENHO")).trimmed().isEmpty())
        ctx.rejeita(chave, ErroContratoNaoCadastrado(l.texto(QStringLiteral("CONTRATO_EMPENHO"))));
    if (dadosdespesa::FuncaoAusente(l.texto(QStringLiteral("FUNCAO"))))
        ctx.log(chave, dadosdespesa::FuncaoAusenteErro());
    if (dadosdespesa::DocumentoInvalidoQualquerTipo(CPF_CNPJ))
        ctx.log(chave, dadosdespesa::DocumentoInvalidoErro(CPF_CNPJ, CODIF));
    // Checks 1 to 4 before the line.
    if (!kTiposCredor.contains(CODTIP))
        ctx.log(chave, QStringLiteral("Fornecedor: ") + CODIF +
                           QStringLiteral(", não está definido como CNPJ/CPF/EXTRAORDINARIO ou UNIDADE GESTORA."));
    // The test is on the digits, so a document made only of punctuation counts as missing too.
    if (TIPOCREDOR == QLatin1String("2") && Digitos(CPF_CNPJ).isEmpty())
        ctx.log(chave, QStringLiteral("Fornecedor: ") + CODIF +
                           QStringLiteral(", o CPF/CNPJ precisa ser informado quando o campo tipo de credor/recolhedor "
                                          "tiver sido preenchido como: pessoa física/jurídica"));
    if (TIPOEMPENHO == QLatin1String("4") && CONTRATO.isEmpty())
        ctx.log(chave, QStringLiteral("Contrato: ") + NUMCONTRATO +
                           QStringLiteral(", o número do contrato do gantor precisa ser informado."));
    // An empty GANTOR equals its empty digits, so it gets only the message above. A value such as
    // 12/2019 differs from its digits 122019 and is logged here.
    if (TIPOEMPENHO == QLatin1String("4") && CONTRATO != Digitos(CONTRATO))
        ctx.log(chave, QStringLiteral("Contrato: ") + NUMCONTRATO +
                           QStringLiteral(", o número do contrato do gantor precisa ser um número inteiro, GANTOR: ") +
                           CONTRATO);

    ArquivoRegistros &a = ctx.arquivo;
    // The order of the calls from here to fim is the layout of record 1. The record type is field
    // 1, EMPENHO field 2, and so on up to TIPOEMPENHO at field 26, so a value that doesn't apply
    // is still written as an empty field; skipping a call would shift those after it.
    a.inicia(1);
    a.campo(EMPENHO);
    a.campo(CODAUDESP);
    a.campoData(l.dataHora(QStringLiteral("DATAE")));
    a.campo(TIPOCREDOR);
    const QString extra = CODTIP == QLatin1String("10") ? SemQuebra(l.texto(QStringLiteral("CREDOR_SAE"))) : QString();
    // The SAE code is demanded only of type 10; for the other types an empty field is the expected
    // value.
    if (CODTIP == QLatin1String("10"))
        ctx.exigeCodigo(chave, extra, kExigeCredorExtraordinario);
    a.campo(ano == 2018 ? extra : Aparado(extra));
    a.campo(Digitos(CPF_CNPJ));
    // When the creditor is a managing unit, the field repeats the court code of the commitment's
    // own unit, already sent in field 3.
    a.campo(CODTIP == QLatin1String("11") ? CODAUDESP : QString());
    // The option has no effect in 2018, whose codes go as stored.
    const bool semZero = ano != 2018 && dm.ChkZeroEsquerda;
    const QString acao = l.texto(QStringLiteral("PROJATIV")) + l.texto(QStringLiteral("ACAO"));
    static const QString kFuncional[] = {QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO"), QStringLiteral("PROGRAMA")};
    for (const QString &c : kFuncional) {
        const QString v = l.texto(c);
        a.campo(semZero ? semZeros(v) : v);
    }
    // With the option on, only the first four characters of PROJATIV and ACAO joined are sent, so
    // 20450 goes as 2045. They are cut as text, and zeros at the front stay.
    a.campo(semZero ? acao.left(4) : acao);
    a.campo(regrasempenho::FonteRecurso(l.texto(QStringLiteral("FONINDUSO")), l.texto(QStringLiteral("FONGRUPO_MA")),
                                        l.texto(QStringLiteral("FONGRUPO")), l.texto(QStringLiteral("FONCODIGO_MA")),
                                        l.texto(QStringLiteral("FONCODIGO")), l.texto(QStringLiteral("FONRO_MA")),
                                        l.texto(QStringLiteral("FONRO"))));
    const QString catecTce = l.texto(QStringLiteral("CATEC_TCE"));
    const QString catec = l.texto(QStringLiteral("CATEC"));
    // The court's own code is preferred when TABCATEC has one for the classification; 2020 always
    // uses the commitment's CATEC. Points are removed from either, and the check below sees the
    // final text.
    const QString natureza = semPontos(ano != 2020 && !l.nulo(QStringLiteral("CATEC_TCE")) ? catecTce : catec);
    ctx.exigeCodigo(chave, natureza, kExigeNaturezaEmpenho);
    a.campo(natureza);
    a.campo(regrasempenho::Esfera(l.texto(QStringLiteral("ESFERA")), l.texto(QStringLiteral("ESFERA_ANT"))));
    const QString CREDITO = regrasempenho::Credito(ano, l.moeda(QStringLiteral("DOTAC")), l.texto(QStringLiteral("CREDITO")),
                                                   l.moeda(QStringLiteral("SATUA")), l.moeda(QStringLiteral("EMAED")));
    a.campo(CREDITO);
    if (ano == 2018) {
        a.campo(QStringLiteral("6"));
    } else {
        const std::optional<qint64> ie = l.nulo(QStringLiteral("IE_DESALD"))
                                             ? std::nullopt : std::optional<qint64>(l.inteiro(QStringLiteral("IE_DESALD")));
        // An empty or non-numeric credit code converts to 0, falls outside 2 to 4 and leaves the
        // field empty. Within that range the kind of resource is derived from the latest budget
        // change, or from nullopt when the ficha had none by the commitment's date.
        const int c = CREDITO.toInt();
        a.campo(c >= 2 && c <= 4 ? QString::number(regrasempenho::TipoRecurso(ie)) : QString());
    }
    // The field carries the absolute amount, while fim at the end of the record receives VADEM
    // with its sign.
    a.campoValor(VADEM.abs());
    a.campo(EMPENHO);
    a.campo(ano == 2018 ? QStringLiteral("3") : QStringLiteral("2"));
    ctx.exigeCodigo(chave, l.texto(QStringLiteral("TPEM")), kExigeTipoEmpenho);
    a.campo(regrasempenho::ModalidadeEmpenho(l.texto(QStringLiteral("TPEM"))));
    const QString licit = l.texto(QStringLiteral("LICIT"));
    a.campo(Aparado(regrasempenho::Licitacao(licit, tipo.balcoCredito)));
    a.campo(QStringLiteral("9"));
    const regrasempenho::Licitante licitante{licit, tipo.grupo, elemento, l.nulo(QStringLiteral("CODOBRA"))};
    // Read once for both the minimum and the maximum. When the rules give no value, opcional
    // leaves the field empty.
    const auto lim = limites(l);
    a.campo(opcional(regrasempenho::ValorMinimo(licitante, lim)));
    a.campo(opcional(regrasempenho::ValorMaximo(licitante, lim)));
    a.campo(TIPOEMPENHO);
    // Checks 5 and 6 after field 26.
    if (TIPOEMPENHO == QLatin1String("1") && PRECATORIOS.trimmed().isEmpty())
        ctx.log(chave, QStringLiteral("Completar o código do precatório, em Q.Murvel-MA > Cadastros > Precatório SAE."));
    // 2018 is left out because its fields 27 to 31 never carry an agreement, so there would be
    // nothing to complete.
    if (ano != 2018 && TIPOEMPENHO == QLatin1String("3") && CONVENIO.trimmed().isEmpty())
        ctx.log(chave, QStringLiteral("Completar o Convênio no Empenho indicado e o código SAE correspondente."));
    // Fields 27 to 31, starting empty: position 0 is the precatório, 2 the agreement, 3 its
    // instalment and 4 the contract. Position 1 is never filled but still written, to hold its
    // place.
    QStringList f2731(5);
    // 2018 compares the kind as text and skips the conversion. In the other years the kind must be
    // numeric, or the conversion fails.
    const int tipoNumero = ano == 2018 ? 0 : vesko::convert::strToInt(TIPOEMPENHO);
    if (ano == 2018) {
        if (TIPOEMPENHO == QLatin1String("1"))
            f2731[0] = Aparado(PRECATORIOS);
        else if (TIPOEMPENHO == QLatin1String("4"))
            f2731[4] = CONTRATO;
    } else if (tipoNumero == 1) {
        f2731[0] = Aparado(PRECATORIOS);
    } else if (tipoNumero == 3 || tipoNumero == 4) {
        // Kind 4 also sends the agreement, when the agreement rule above accepted one, together
        // with its contract; kind 3 sends only the agreement and instalment.
        f2731[2] = Aparado(CONVENIO);
        f2731[3] = Aparado(PARCELACONVENIO);
        if (tipoNumero == 4)
            f2731[4] = CONTRATO;
    }
    for (const QString &f : f2731)
        a.campo(f);
    a.campo(l, QStringLiteral("FUNDLEGAL"));
    a.campo(semPontosETracos(l.texto(QStringLiteral("LIQUIDANTE_CPF"))));
    a.campo(PRODU);
    ctx.fim(QStringLiteral("001"), VADEM);

    // Records 2: the items, or the commitment as its one item.
    const qint64 pkemp = l.inteiro(QStringLiteral("PKEMP"));
    // Must be asked for each commitment in the order of the main query, since the child source
    // lists its keys in that same order.
    LinhaRegistro &item = ctx.filhos(itens(), doEmpenho(l), ParametrosRegistro().add(QStringLiteral("NEMP"), pkemp));
    // Remembers whether an item was read, because the fallback below must run only for a
    // commitment without items.
    bool algum = false;
    static const QList<ValorExigido> kItem = {
        {QStringLiteral("QTD"), QStringLiteral("Quantidade do item do empenho (QTD)"), kSolucaoItem},
        {QStringLiteral("VLUNIT"), QStringLiteral("Valor unitário do item do empenho (VLUNIT)"), kSolucaoItem},
    };
    while (item.proxima()) {
        algum = true;
        ctx.exige(item, chave, kItem);
        // The quantity goes as a whole number, halves to the even neighbour.
        const qint64 qtd = qint64(std::nearbyint(item.moeda(QStringLiteral("QTD")).toDouble()));
        const Currency vlunit = item.moeda(QStringLiteral("VLUNIT"));
        a.inicia(2);
        a.campo(EMPENHO);
        a.campo(CODAUDESP);
        a.campo(item, QStringLiteral("DESCR"));
        // A quantity of 2.5 goes as 2, 3.5 as 4 and 0.4 as 0, under the default rounding mode.
        a.campoInteiro(qtd);
        a.campoValor(vlunit.abs());
        // The total uses the rounded quantity, so it agrees with the fields just written: 2.5
        // units at 10.00 give 20.00.
        ctx.fim(QStringLiteral("002"), vlunit * qtd);
    }
    // Without items, the commitment's history serves as the description, with quantity 1 and the
    // whole amount as unit price, so the total of its records 2 is still VADEM.
    if (!algum) {
        a.inicia(2);
        a.campo(EMPENHO);
        a.campo(CODAUDESP);
        a.campo(PRODU);
        a.campo(QStringLiteral("1"));
        a.campoValor(VADEM.abs());
        ctx.fim(QStringLiteral("002"), VADEM);
    }

    // Records 3: the schedule, or the commitment's month.
    const QString tpem = l.texto(QStringLiteral("TPEM"));
    // 2018 follows the schedule for type ES whatever the option says. The other years need the
    // option on and also accept GL. A commitment accepted here must be among those listed by
    // cronogramas().
    const bool cronograma = ano == 2018 ? tpem == QLatin1String("ES")
                                        : dm.ChkCronograma && (tpem == QLatin1String("ES") || tpem == QLatin1String("GL"));
    if (cronograma) {
        LinhaRegistro &cro =
            ctx.filhos(cronogramas(), doEmpenho(l), ParametrosRegistro().add(QStringLiteral("NEMP"), pkemp));
        static const QList<ValorExigido> kCronograma = {
            {QStringLiteral("MES"), QStringLiteral("Mês do cronograma do empenho (MES)"), kSolucaoCronograma},
            {QStringLiteral("VALOR"), QStringLiteral("Valor do cronograma do empenho (VALOR)"), kSolucaoCronograma},
        };
        while (cro.proxima()) {
            ctx.exige(cro, chave, kCronograma);
            const qint64 mes = cro.inteiro(QStringLiteral("MES"));
            // Schedule rows with a month above 12 produce no record 3, though their required
            // values have already been checked.
            if (mes > 12)
                continue;
            const Currency valor = cro.moeda(QStringLiteral("VALOR"));
            a.inicia(3);
            a.campo(EMPENHO);
            a.campo(CODAUDESP);
            a.campoInteiro(mes);
            a.campoValor(valor);
            ctx.fim(QStringLiteral("003"), valor);
        }
        // Leaves before the single-month record below, which would repeat the whole amount on top
        // of the scheduled ones.
        return;
    }
    a.inicia(3);
    a.campo(EMPENHO);
    a.campo(CODAUDESP);
    // The whole amount falls in the month of the commitment's date: one dated 15 March goes to
    // month 3.
    a.campoInteiro(datae.month());
    a.campoValor(VADEM.abs());
    ctx.fim(QStringLiteral("003"), VADEM);
}

} // namespace

// Opening and writing are registered separately: abre supplies the cursor over the commitments and
// escreve handles one row of it. This must run before the Empenho source is used to generate
// records.
void Registra() {
    FonteRegistros fonte;
    fonte.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        return ctx.consultas.abre(SqlREGISTRO_EMPENHO(), parametrosDoPasso(ctx));
    };
    fonte.escreve = &GeraRegistroEmpenho;
    registraFonteRegistros(fontes::Empenho, fonte);
}

} // namespace registroempenho
