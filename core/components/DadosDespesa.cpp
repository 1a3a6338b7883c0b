/*
 * Turns the gaps found in stored movements, fichas and creditor documents into the pair of texts
 * an error row shows: what is wrong and where to correct it. The predicates decide whether a value
 * is missing or invalid, and the matching Erro functions build the row. Nothing here keeps state
 * or touches the database, so the caller tests first and then asks for the text.
 */
#include "core/components/DadosDespesa.h"

#include "core/components/DocumentoCredor.h"
#include "platform/sys/TextCodec.h"

namespace dadosdespesa {

// Each description must stay a bare noun phrase ending in the column name, because
// ValorAusenteErro appends the rest of the sentence to it.
ValorFaltante ValorAusente(Movimento m) {
    switch (m) {
    case Movimento::Empenho:
        return {QStringLiteral("Valor do empenho (VADEM)"),
                QStringLiteral("Informe o valor do empenho no módulo Zadiva: Despesa, Empenhos")};
    case Movimento::Liquidacao:
        return {QStringLiteral("Valor da liquidação (VADEM)"),
                QStringLiteral("Informe o valor da liquidação no módulo Zadiva: Despesa, Liquidações")};
    case Movimento::Receita:
        return {QStringLiteral("Valor da receita (VAREC)"),
                QStringLiteral("Informe o valor do lançamento no módulo Zadiva: Receita, Lançamentos")};
    case Movimento::ReceitaExtra:
        return {QStringLiteral("Valor do lançamento da receita extraorçamentária (VAREC)"),
                QStringLiteral("Informe o valor do lançamento no módulo Zadiva: Receita, Lançamentos")};
    case Movimento::Repasse:
        return {QStringLiteral("Valor do repasse (VALOR)"),
                QStringLiteral("Informe o valor do repasse no módulo Zadiva: Receita, Transferências entre Entidades")};
    case Movimento::Retencao:
        return {QStringLiteral("Valor da retenção paga (VALOR)"),
                QStringLiteral("Informe o valor da retenção no módulo Zadiva: Despesa, Liquidações")};
    case Movimento::Dotacao:
        return {QStringLiteral("Valor da dotação (DOTAC)"),
                QStringLiteral("Informe o valor da dotação no módulo Orçamento: Despesa Orçada")};
    // Leaves the switch for the return below it, which also gives a value outside the enum a
    // complete text.
    case Movimento::Pagamento:
        break;
    }
    return {QStringLiteral("Valor do pagamento (VALOR)"),
            QStringLiteral("Informe o valor do pagamento no módulo Zadiva: Conta Corrente, 6-Ordem de pagamento")};
}

// For Retencao the row reads "Valor da retenção paga (VALOR) não informado", with the solution
// passed on unchanged.
Erro ValorAusenteErro(Movimento m) {
    const ValorFaltante v = ValorAusente(m);
    return {v.descricao + QStringLiteral(" não informado"), v.SOLUCAO};
}

// The movement is ignored: whatever kind is passed, the text speaks of a payment's date. Another
// kind of movement would need its own case here.
ValorFaltante DataAusente(Movimento) {
    return {QStringLiteral("Data do pagamento (DTLAN)"),
            QStringLiteral("Informe a data do pagamento no módulo Zadiva: Conta Corrente, 6-Ordem de pagamento")};
}

// Kept apart from ValorAusenteErro because the ending must agree with "Data": "informada", not
// "informado".
Erro DataAusenteErro(Movimento m) {
    const ValorFaltante v = DataAusente(m);
    return {v.descricao + QStringLiteral(" não informada"), v.SOLUCAO};
}

// A null QString trims to an empty one, so NULL, empty and all-blank values take the same path. A
// code of zeros counts as present.
bool FuncaoAusente(const QString &funcao) {
    return funcao.trimmed().isEmpty();
}

Erro FuncaoAusenteErro() {
    return {QStringLiteral("Função da ficha da despesa não informada"),
            QStringLiteral("Informe a função na ficha da despesa no módulo Zadiva: Despesa, 5 - Fichas da Despesa")};
}

bool ClassificacaoAusente(const QString &codigo) {
    return codigo.trimmed().isEmpty();
}

// The three texts are written out in full because the gender of the ending changes: "informada"
// for subfunção and fonte, "informado" for programa. Fonte is served by the return after the
// switch.
Erro ClassificacaoAusenteErro(Classificacao c) {
    const QString solucao = QStringLiteral("no módulo Zadiva: Despesa, 5 - Fichas da Despesa");
    switch (c) {
    case Classificacao::Subfuncao:
        return {QStringLiteral("Subfunção da ficha da despesa não informada"),
                QStringLiteral("Informe a subfunção na ficha da despesa ") + solucao};
    case Classificacao::Programa:
        return {QStringLiteral("Programa da ficha da despesa não informado"),
                QStringLiteral("Informe o programa na ficha da despesa ") + solucao};
    case Classificacao::Fonte:
        break;
    }
    return {QStringLiteral("Fonte de recurso da ficha da despesa não informada"),
            QStringLiteral("Informe a fonte de recurso na ficha da despesa ") + solucao};
}

// The blank test comes first, so a missing document gives false and is not reported as a wrong
// one.
bool DocumentoInvalido(const QString &insmf, const QString &codtip) {
    return !insmf.trimmed().isEmpty() && !DocumentoCredorValido(insmf, codtip);
}

// Invalid only when the document fails under both kinds: one that fails as "01" but passes as "02"
// is accepted. A blank one gives false in both tests, so it is not reported here either.
bool DocumentoInvalidoQualquerTipo(const QString &insmf) {
    return DocumentoInvalido(insmf, QStringLiteral("01")) && DocumentoInvalido(insmf, QStringLiteral("02"));
}

// The document is shown without its outer blanks but otherwise as stored, followed by codif in
// parentheses so the user can find the record.
Erro DocumentoInvalidoErro(const QString &insmf, const QString &codif) {
    return {QStringLiteral("CPF/CNPJ do credor/fornecedor inválido: ") + vesko::text::withoutBlanksAtEnds(insmf) +
                QStringLiteral(" (") + codif +
                QLatin1Char(')'),
            QStringLiteral("Corrija no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores")};
}

} // namespace dadosdespesa
