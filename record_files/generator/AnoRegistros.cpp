/*
 * Keeps what varies by year as data built once: find answers a pointer into a static array,
 * montaAno fills each of its entries, and the small makers at the top turn a source name into a
 * FonteAno with its scope, condition and record 21 mark. The order of each list is the order of
 * its steps. 2018 has its own list, encoding and way of stopping, while the entries of 2019 and
 * 2020 differ only in their number. nomeTipo looks a code up in one table common to the years,
 * then among the additions of the years after 2018.
 */
#include "record_files/generator/AnoRegistros.h"

#include <QHash>

namespace {

FonteAno porEntidade(const QString &nome) {
    return {nome, AlcanceFonte::Entidade, CondicaoFonte::Sempre, false};
}

// registro21 stays false for the retentions and is true for their reversals, whose record 21 the
// run writes itself.
FonteAno comConsignacao(const QString &nome, bool registro21 = false) {
    return {nome, AlcanceFonte::Entidade, CondicaoFonte::ComConsignacao, registro21};
}

// Read once for the whole run: the undivided transfers of 2019 and 2020, and the second half of
// those of 2018.
FonteAno daExecucao(const QString &nome) {
    return {nome, AlcanceFonte::Execucao, CondicaoFonte::Sempre, false};
}

QList<EtapaAno> etapas2019() {
    using namespace fontes;
    // In each entry the outer braces make the step and the inner ones its list of sources. A step
    // put in the middle shifts the number of those after it.
    return {
        {{porEntidade(Empenho)}},
        {{porEntidade(Liquidacao)}},
        {{comConsignacao(ConsignacaoRetencao)}},
        {{porEntidade(Pagamento)}},
        {{porEntidade(PagamentoExtra)}},
        {{porEntidade(Arrecadacao)}},
        {{daExecucao(Transferencia)}},
        {{porEntidade(Reforco)}},
        {{porEntidade(Anulacao)}},
        {{porEntidade(EstornoLiquidacao)}},
        {{porEntidade(EstornoPagamento)}},
        {{porEntidade(DevolucaoPagamento)}},
        {{comConsignacao(EstornoConsignacao, true)}},
        {{porEntidade(EstornoPagamentoExtra)}},
        {{porEntidade(EstornoArrecadacao)}},
        {{porEntidade(RestituicaoReceita)}},
    };
}

// 2018 has the carried-over commitments (record 4) as its second step, transfers in two halves and
// no revenue restitutions.
QList<EtapaAno> etapas2018() {
    using namespace fontes;
    // The extra second step and the missing restitutions balance, so the count stays sixteen, but
    // liquidation moves from step 2 to step 3. Transfers remain one step with two sources, the
    // first read per entity and the second once per run.
    return {
        {{porEntidade(Empenho)}},
        {{porEntidade(Incorpora)}},
        {{porEntidade(Liquidacao)}},
        {{comConsignacao(ConsignacaoRetencao)}},
        {{porEntidade(Pagamento)}},
        {{porEntidade(PagamentoExtra)}},
        {{porEntidade(Arrecadacao)}},
        {{porEntidade(TransferenciaA), daExecucao(TransferenciaB)}},
        {{porEntidade(Reforco)}},
        {{porEntidade(Anulacao)}},
        {{porEntidade(EstornoLiquidacao)}},
        {{porEntidade(EstornoPagamento)}},
        {{porEntidade(DevolucaoPagamento)}},
        {{comConsignacao(EstornoConsignacao, true)}},
        {{porEntidade(EstornoPagamentoExtra)}},
        {{porEntidade(EstornoArrecadacao)}},
    };
}

// 014 and 025 must stay out of this table: it is asked first and for every year, so an entry here
// would name them in 2018 too.
const QHash<QString, QString> &nomesComuns() {
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("001"), QStringLiteral("Empenho")},
        {QStringLiteral("002"), QStringLiteral("Item do Empenho")},
        {QStringLiteral("003"), QStringLiteral("Cronograma")},
        {QStringLiteral("004"), QStringLiteral("Incorpora")},
        {QStringLiteral("005"), QStringLiteral("Liquidação")},
        {QStringLiteral("006"), QStringLiteral("Subelemento")},
        {QStringLiteral("007"), QStringLiteral("Consignação")},
        {QStringLiteral("008"), QStringLiteral("Detalhamento")},
        {QStringLiteral("009"), QStringLiteral("Solicitação Pgto")},
        {QStringLiteral("010"), QStringLiteral("Pagamento")},
        {QStringLiteral("011"), QStringLiteral("Pagamento Extra")},
        {QStringLiteral("012"), QStringLiteral("Arrecadação")},
        {QStringLiteral("014A"), QStringLiteral("Transferências entre zadiva")},
        {QStringLiteral("014B"), QStringLiteral("Transferências entre entidades")},
        {QStringLiteral("015"), QStringLiteral("Reforço Empenho")},
        {QStringLiteral("016"), QStringLiteral("Anula Empenho")},
        {QStringLiteral("017"), QStringLiteral("Estorno Liquidação")},
        {QStringLiteral("018"), QStringLiteral("Estorno Pagamento")},
        {QStringLiteral("019"), QStringLiteral("Devolução Pagamento")},
        {QStringLiteral("020"), QStringLiteral("Estorno Solicitação Pgto")},
        {QStringLiteral("021"), QStringLiteral("Estorno Consignação")},
        {QStringLiteral("022"), QStringLiteral("Estorno Pagamento Extra")},
        {QStringLiteral("024"), QStringLiteral("Anula Arrecadação")},
    };
    return nomes;
}

AnoRegistros montaAno(int numero) {
    AnoRegistros a;
    a.ano = numero;
    // The choices here ask only whether the year is 2018, so another number takes the form of
    // 2019.
    a.codificacao = numero == 2018 ? ArquivoRegistros::Codificacao::Windows1252
                                   : ArquivoRegistros::Codificacao::Utf8;
    a.paradaEmCaixa = numero == 2018;
    a.etapas = numero == 2018 ? etapas2018() : etapas2019();
    return a;
}

} // namespace

QString AnoRegistros::nomeTipo(const QString &codigo) const {
    // The match is exact, and value gives an empty text for an absent code: 014A is found here,
    // 014 is not and goes on to the test of the year.
    const QString nome = nomesComuns().value(codigo);
    if (!nome.isEmpty())
        return nome;
    // So 014 gives "Transferências" in 2019 and "Não Definido" in 2018.
    if (ano != 2018) {
        if (codigo == QLatin1String("014"))
            return QStringLiteral("Transferências");
        if (codigo == QLatin1String("025"))
            return QStringLiteral("Restituição de Arrecadação de Receita");
    }
    return QStringLiteral("Não Definido");
}

const AnoRegistros *AnoRegistros::find(int numero) {
    // Built on the first call and kept until the program ends, so the pointers handed out stay
    // valid and every caller shares the same entries.
    static const AnoRegistros anos[] = {montaAno(2018), montaAno(2019), montaAno(2020)};
    for (const AnoRegistros &a : anos)
        if (a.ano == numero)
            return &a;
    return nullptr;
}
