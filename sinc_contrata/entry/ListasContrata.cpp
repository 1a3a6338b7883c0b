/*
 * Builds the code and text pairs the procurement window offers, finds the position of a code in
 * such a list and tells which procedure kinds are exempt from some checks. Lists with numeric
 * codes take them from each text's position through numerada, while letter codes are spelled out
 * pair by pair. The lists are returned by value, and the one table kept between calls, that of the
 * procedure kinds, is constant.
 */
#include "sinc_contrata/entry/ListasContrata.h"

namespace listas_contrata {

namespace {

// The code is the position counted from 1, without leading zeros: the ninth text gets "9" although
// its label may begin with "09-". Inserting or moving a text renumbers the ones after it, and rows
// already stored would then mean something else.
QList<ItemLista> numerada(std::initializer_list<const char *> textos) {
    QList<ItemLista> out;
    int n = 0;
    for (const char *t : textos)
        out.append({QString::number(++n), QString::fromUtf8(t)});
    return out;
}

} // namespace

// The full table has 18 kinds and the older window gets 16, so positions differ between the two:
// "PE" is at index 9 in the full list and 8 in the short one. An index is only meaningful for the
// list it came from.
QList<ItemLista> tiposProcedimento(bool de2024) {
    static const QList<ItemLista> todos = {
        {QStringLiteral("DP"), QStringLiteral("DP- Dispensa")},
        {QStringLiteral("DE"), QStringLiteral("DE-Dispensa eletrônica de licitação")},
        {QStringLiteral("IN"), QStringLiteral("IN- Inexigibilidade")},
        {QStringLiteral("CP"), QStringLiteral("CP- Concorrência pública")},
        {QStringLiteral("TP"), QStringLiteral("TP- Tomada de Preços")},
        {QStringLiteral("CC"), QStringLiteral("CC- Carta Convite")},
        {QStringLiteral("CO"), QStringLiteral("CO- Concurso")},
        {QStringLiteral("LL"), QStringLiteral("LL- Leilão")},
        {QStringLiteral("LI"), QStringLiteral("LI- Licitação Internacional")},
        {QStringLiteral("PE"), QStringLiteral("PE- Pregão Eletrônico")},
        {QStringLiteral("PP"), QStringLiteral("PP- Pregão Presencial")},
        {QStringLiteral("CR"), QStringLiteral("CR- Credenciamento;")},
        {QStringLiteral("RE"), QStringLiteral("RE- RDC Eletrônico")},
        {QStringLiteral("RP"), QStringLiteral("RP- RDC Presencial")},
        {QStringLiteral("AA"), QStringLiteral("AA- Adesão a Ata de Registro de Preço")},
        {QStringLiteral("DC"), QStringLiteral("DC- Diálogo competitivo")},
        {QStringLiteral("PL"), QStringLiteral("PL- Procedimento da Lei 13.303/2016")},
        {QStringLiteral("OT"), QStringLiteral("OT-Outros procedimentos de licitação não previstos acima")},
    };
    if (de2024)
        return todos;
    QList<ItemLista> out;
    for (const ItemLista &i : todos)
        if (i.codigo != QLatin1String("DE") && i.codigo != QLatin1String("OT"))
            out.append(i);
    return out;
}

// Some texts repeat: 06 and 12 read the same but store "6" and "12". Look entries up by code, not
// by text, and do not drop a seeming duplicate, since every later code would shift.
QList<ItemLista> criterios() {
    return numerada({"01- Menor Preço",
                     "02- Melhor técnica ou conteúdo artístico",
                     "03- Técnica e preço",
                     "04- Maior lance ou oferta",
                     "05- Menor valor de tarifa",
                     "06- Maior oferta outorga",
                     "07- Melhor preço",
                     "08- Melhor projeto",
                     "09- Maior retorno econômico",
                     "10- Maior desconto",
                     "11- Menor valor tarifa",
                     "12- Maior oferta outorga",
                     "13- Menor valor tarifa com maior oferta outorga",
                     "14- Menor valor tarifa com melhor oferta de pagamento",
                     "15- Melhor oferta de pagamento",
                     "16- Melhor proposta técnica, com preço fixado no edital",
                     "17- Menor valor da tarifa com o de melhor técnica",
                     "18- Maior oferta outorga com melhor técnica",
                     "19- Maior oferta outorga com melhor oferta de pagamento",
                     "20- Nenhum",
                     "21- Melhor combinação de técnica e preço",
                     "22- Melhor destinação de bens alienados"});
}

QList<ItemLista> finalidades() {
    return numerada({"01- Alienação de bens móveis ou imóveis", "02- Aquisição de bens",
                     "03- Aquisição de bens e serviços", "04- Aquisição de serviços",
                     "05- Concessão de direito real de uso", "06- Concessão de serviços",
                     "07- Concessão de serviços públicos precedida de execução de obra pública",
                     "08- Concessão de uso", "09- Contratação de obras",
                     "10- Contratação de obras e serviços de engenharia",
                     "11- Contratação de serviços de engenharia", "12- Credenciamento", "13- Permissão",
                     "14- Pré-qualificação", "15- Registro de preços", "16- Locação de bens",
                     "17- Locação de bens e serviços", "18- Locação de serviços"});
}

QList<ItemLista> regimes() {
    return numerada({"1- Empreitada por preço global", "2- Empreitada por preço unitário",
                     "3- Empreitada integral", "4- Contratação por tarefa", "5- Fornecimento",
                     "6- Fornecimento e prestação de serviço associado", "7- Contratação integrada",
                     "8- Contratação semi-integrada", "9- Outros"});
}

QList<ItemLista> resultados() {
    QList<ItemLista> out =
        numerada({"1 - Homologada", "2 - Anulada", "3 - Deserta", "4 - Cancelada", "5 - Revogada"});
    // Added after the numbering so that the empty line gets an empty code instead of "6"; it
    // stands last, at index 5.
    out.append({QString(), QString()});
    return out;
}

// AddSancao stores the chosen index plus 1 as the type, which matches these codes only while the
// combo box keeps this order.
QList<ItemLista> tiposSancao() {
    return numerada({"1-Advertência", "2-Multa", "3-Suspensão Temporária", "4-Declaração de Inidoneidade",
                     "5-Impedimento de licitar/contratar"});
}

// AddOrgao takes the code by the index chosen on screen, so the box has to show the profiles in
// this same order.
QList<ItemLista> perfis() {
    return {{QStringLiteral("G"), QStringLiteral("Gerenciador")},
            {QStringLiteral("P"), QStringLiteral("Participante")},
            {QStringLiteral("N"), QStringLiteral("Não Participante")}};
}

QList<ItemLista> esferas() {
    return {{QStringLiteral("M"), QStringLiteral("Municipal")},
            {QStringLiteral("E"), QStringLiteral("Estadual")},
            {QStringLiteral("F"), QStringLiteral("Federal")},
            {QStringLiteral("N"), QStringLiteral("Nacional (Todos)")}};
}

int indiceDe(const QList<ItemLista> &lista, const QString &codigo) {
    // Without this test an empty code would match the empty line of resultados() and answer 5
    // instead of -1.
    if (codigo.isEmpty())
        return -1;
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].codigo == codigo)
            return i;
    return -1;
}

// The comparison is exact, so callers pass the code trimmed, as Confirmar does. An empty or
// unknown code is not exempt.
bool tipoIsento(const QString &codigo) {
    return codigo == QLatin1String("DP") || codigo == QLatin1String("IN") || codigo == QLatin1String("CR") ||
           codigo == QLatin1String("AA");
}

} // namespace listas_contrata
