#include "sinc/writer/SincElementos.h"

#include <QLatin1StringView>

namespace sincelementos {

namespace {

// The free texts of the suite, as its users type them (or leave them): the court takes them empty.
constexpr const char *kTextosLivres[] = {
    "historico",   "descricao",   "nome",          "nome_ordenador", "endereco",     "email",
    "telefone",    "telefone_1",  "telefone_2",    "telefone_3",     "celular",      "objeto",
    "produto",     "titulo_acao", "tituloAcao",    "titulo_programa", "tituloPrograma",
    "unidade_medida", "unidadeMedida", "veiculo_publicacao_lei", "veiculoPublicacaoLei",
    "motivoEstornoEmp", "motivoEstornoLiq",
};

// Elements a layout leaves empty where the value is legitimately absent or that it always writes
// empty, each with its layout's rule; `arquivo` the file's name, empty for every file;
// with `se`, only when that element of the record holds `seValor` (empty: when it is empty too).
struct Vazio {
    const char *arquivo;
    const char *elemento;
    int anoDe, anoAte;
    const char *se = nullptr;
    const char *seValor = "";
};
constexpr Vazio kVaziosDoLeiaute[] = {
    // The key of an invoice: the note's access key as read, empty when the note has none.
    {"", "chave_nfe", 2021, 2025},
    {"", "numChaveNF", 2021, 2025},
    // The agreement and the grantor of a transfer or an extra-budget movement the suite does not tie to
    // an agreement: written empty, always.
    {"", "id_convenio", 2021, 2025},
    {"", "cnpj_concedente", 2021, 2025},
    // The remainder number and its commitment, empty unless the extra-budget movement is of a
    // remainder ("RP").
    {"", "numero_rp", 2021, 2025},
    {"", "numero_empenho_rp", 2021, 2025},
    // The receipt of an extra-budget expense other than a retention ("1" to "5") has no id.
    {"despesa_extraorcamentaria.xml", "id_receita_extra", 2021, 2025},
    {"pagamento_extraorcamentario.xml", "id_receita_extra", 2021, 2025},
    // The term's kind and number of a transfer without a term, which the transfers' file always
    // leaves empty; an agreement's own term is required.
    {"repasse.xml", "tipo_termo", 2022, 2025},
    {"repasse.xml", "numero_termo", 2022, 2025},
    // The action's programme, which the 2024 and 2025 layouts always leave empty.
    {"acao.xml", "cod_programa", 2024, 2025},
    // The trial balance's tracking code "0": the layout writes the element empty.
    {"balancete.xml", "cod_acompanhamento", 2023, 2025},
    // A liquidation without invoice (no number, or a number of zeros) has neither number, series nor
    // date; one that needs an invoice is named by the liquidation's own check.
    {"liquidacao_outros.xml", "numNF", 2021, 2021},
    {"liquidacao_outros.xml", "serieNF", 2021, 2021, "numNF"},
    {"liquidacao_outros.xml", "dataNF", 2021, 2021, "numNF"},
    // A payment without fiscal document (code "00") has neither its number nor its date.
    {"pagamento_outros.xml", "numero_documento", 2022, 2022, "cod_documento", "00"},
    {"pagamento_outros.xml", "data_documento", 2022, 2022, "cod_documento", "00"},
    {"pagamento_extraorcamentario.xml", "numero_documento", 2022, 2022, "cod_documento", "00"},
    // The bank account of an agreement or a unit the suite keeps without one.
    {"", "cod_banco", 2021, 2025},
    {"", "num_agencia", 2021, 2025},
    {"", "num_conta_bancaria", 2021, 2025},
    {"", "codBanco", 2021, 2025},
    {"", "numAgencia", 2021, 2025},
    {"", "numContaBancaria", 2021, 2025},
};

// Elements whose emptiness the writer decides on itself, from the row's value: the shell neither
// names them nor refuses their file.
constexpr Vazio kNomeadosPelaEscrita[] = {
    // The creditor of an extra-budget movement may go empty (a retention's holder, a foreigner); a
    // company or a person without its document the writer names.
    {"receita_extraorcamentaria.xml", "credor", 2022, 2025},
    {"despesa_extraorcamentaria.xml", "credor", 2021, 2025},
    {"pagamento_extraorcamentario.xml", "credor", 2022, 2025},
    {"pagamento_extra.xml", "credor", 2021, 2021},
    // The creditor of a payroll commitment or payment may go empty where the layout still writes
    // it; another without document the writer names.
    {"empenho.xml", "credor", 2023, 2025},
    {"pagamento.xml", "credor", 2023, 2025},
    {"restos_pagar.xml", "credor", 2023, 2025},
    // The 2021 layout has no type for an annulment: its commitment goes with the type empty; any
    // other type the court does not know the writer names.
    {"empenho_folha.xml", "tipoEmpenho", 2021, 2021},
    {"empenho_contrato.xml", "tipoEmpenho", 2021, 2021},
    {"empenho_outros.xml", "tipoEmpenho", 2021, 2021},
};

bool igual(QStringView a, const char *b) {
    return a == QLatin1StringView(b);
}

// The rule is the file's by its whole name: "acao.xml" is not "dotacao.xml", nor "empenho.xml"
// "estorno_empenho.xml".
bool doArquivo(QStringView arquivo, const char *leiaute) {
    return *leiaute == '\0' || arquivo == QLatin1StringView(leiaute);
}

bool vale(const Vazio &v, int ano, QStringView arquivo, QStringView elemento,
          const std::function<QString(const char *)> &outro) {
    return igual(elemento, v.elemento) && ano >= v.anoDe && ano <= v.anoAte && doArquivo(arquivo, v.arquivo) &&
           (!v.se || outro(v.se).trimmed() == QLatin1StringView(v.seValor));
}

} // namespace

Politica politica(int ano, QStringView arquivo, QStringView elemento,
                  const std::function<QString(const char *)> &outro) {
    for (const char *t : kTextosLivres)
        if (igual(elemento, t))
            return Politica::Opcional;
    for (const Vazio &v : kVaziosDoLeiaute)
        if (vale(v, ano, arquivo, elemento, outro))
            return Politica::Opcional;
    for (const Vazio &v : kNomeadosPelaEscrita)
        if (vale(v, ano, arquivo, elemento, outro))
            return Politica::PelaEscrita;
    return Politica::Obrigatorio;
}

Descricao descricao(QStringView elemento) {
    struct Texto {
        const char *elemento, *erro, *solucao;
    };
    static constexpr Texto textos[] = {
        // The CNPJ a record carries is chosen by the entity's kind: without it, neither is known.
        {"cnpj_ug", "CNPJ ou tipo da entidade não informado",
         "Informe o CNPJ e o tipo no cadastro da entidade (Entidades, CNPJ e Tipo)"},
        {"tipo_repasse", "Tipo da entidade de origem ou de destino do repasse não informado",
         "Informe o tipo das duas entidades no cadastro de entidades (Entidades, Tipo)"},
        {"tipoRepasse", "Tipo da entidade de destino do repasse não informado",
         "Informe o tipo da entidade no cadastro de entidades (Entidades, Tipo)"},
        // A budget unit's local code, which its file sends as the unit's sign.
        {"sigla", "Código local da unidade orçamentária não informado",
         "Informe o código da unidade no módulo Zadiva: Relacionamento Unidade Orçamentária"},
        {"cod_uo", "Código da unidade orçamentária não informado",
         "Informe o código da unidade no módulo Zadiva: Relacionamento Unidade Orçamentária"},
        {"codUO", "Código da unidade orçamentária não informado",
         "Informe o código da unidade no módulo Zadiva: Relacionamento Unidade Orçamentária"},
        {"codUG", "Código do órgão não informado",
         "Informe o código do órgão no módulo Zadiva: Relacionamento Orgão Orçamentário"},
        {"cpf_ordenador", "CPF do ordenador não informado",
         "Configure nesse módulo: Relacionamento Unidade Orçamentária, campo Cpf Liquidante"},
        {"cpfOrdenador", "CPF do ordenador não informado",
         "Configure nesse módulo: Relacionamento Unidade Orçamentária, campo Cpf Liquidante"},
        {"credor", "CPF/CNPJ do credor/fornecedor não informado",
         "Informe no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores"},
        {"fonte_recurso", "Fonte de recurso não informada",
         "Informe a fonte de recurso da ficha ou da conta no módulo Zadiva"},
        {"data_ato", "Data do ato da alteração orçamentária não informada",
         "Informe a data do decreto no módulo Zadiva: Cadastros Auxiliares, Decretos"},
        {"tipo_ato", "Tipo do ato da alteração orçamentária não informado",
         "Informe o tipo do decreto no módulo Zadiva: Cadastros Auxiliares, Decretos"},
        {"tipoAto", "Tipo do ato da alteração orçamentária não informado",
         "Informe o tipo do decreto no módulo Zadiva: Cadastros Auxiliares, Decretos"},
        {"cod_natureza_despesa", "Natureza da despesa não informada",
         "Informe a categoria, o grupo, a modalidade e o elemento da ficha no módulo Zadiva"},
        {"cod_natureza_despesa_completo", "Natureza da despesa não informada",
         "Informe o desdobramento da natureza do empenho no módulo Zadiva: Despesa, Empenhos"},
        {"codNaturezaDespesa", "Natureza da despesa não informada",
         "Informe a categoria, o grupo, a modalidade e o elemento da ficha no módulo Zadiva"},
        {"cod_conta_contabil", "Conta contábil do Tribunal não informada",
         "Informe a conta do Tribunal no plano de contas do módulo Zadiva"},
        {"anoFolha", "Referência da folha não informada",
         "Informe o mês e o ano da folha no empenho, no módulo Zadiva: Despesa, Empenhos"},
        {"mesFolha", "Referência da folha não informada",
         "Informe o mês e o ano da folha no empenho, no módulo Zadiva: Despesa, Empenhos"},
        {"data_assinatura", "Data de assinatura do convênio não informada",
         "Informe as datas do convênio no módulo Zadiva: Cadastros Auxiliares, Convênios"},
        {"data_fim", "Data final da vigência do convênio não informada",
         "Informe as datas do convênio no módulo Zadiva: Cadastros Auxiliares, Convênios"},
    };
    for (const Texto &t : textos)
        if (igual(elemento, t.elemento))
            return {QString::fromUtf8(t.erro), QString::fromUtf8(t.solucao)};
    return {QStringLiteral("Valor de <%1> não informado").arg(elemento),
            QStringLiteral("Informe no módulo Zadiva o dado que o Tribunal lê em <%1>").arg(elemento)};
}

bool falaDe(const QString &linha, QStringView elemento) {
    if (linha.contains(elemento, Qt::CaseInsensitive))
        return true;
    struct Palavras {
        const char *elemento, *palavra;
    };
    static constexpr Palavras palavras[] = {
        {"tipoEmpenho", "TPEM"},        {"tipo_empenho", "TPEM"},
        {"tipoEmpenho", "Tipo de empenho"}, {"tipo_empenho", "Tipo de empenho"},
        {"codUG", "Órgão"},             {"codUG", "Código Local"},
        {"codUG", "codigo da entidade"}, {"cnpj_ug", "CNPJ"},
        {"cpf_ordenador", "CPF do Liquidante"}, {"cpfOrdenador", "CPF do Liquidante"},
        {"cpf_ordenador", "CPF DO ORDENADOR"},  {"cod_programa", "PROGRAMA"},
        {"numNF", "NOTA FISCAL"},       {"serieNF", "NOTA FISCAL"},
        {"id_contrato", "contrat"},     {"id_folha", "folha"},
        {"fonte_recurso", "Fonte"},     {"tipoFonteRecurso", "Fonte"},
        {"cod_funcao", "Função"},       {"cod_subfuncao", "Subfunção"},
        {"data_lancamento_extra", "DATA"}, {"data_pagamento_extra", "DATA"},
        {"dataLancamentoExtra", "DATA"}, {"dataPagamentoExtra", "DATA"},
        // The unit of an extra-budget account is its local code: one row names both codes.
        {"codUO", "Código Local"},      {"cod_uo", "Código Local"},
        {"cod_conta_contabil", "Conta contábil"},
        // The document's date of an extra-budget payment is the payment's own.
        {"data_documento", "(DTLAN)"},
        // An agreement's organ comes from its commitments, which the row names as missing.
        {"codUG", "sem empenho vinculado"},
        // A reversal takes the date and the number of the order it reverses, which the row names as
        // not found.
        {"dataPagamentoExtra", "Ordem de pagamento estornada"}, {"numPagamentoExtra", "Ordem de pagamento estornada"},
        // The parties of an agreement, which the row names by their role.
        {"cnpj_recebedor", "recebedor"}, {"recebedorCNPJ", "recebedor"},
        {"cnpj_concedente", "concedente"}, {"transferidorCNPJ", "concedente"}, {"cnpj_transferidor", "concedente"},
        // The kind of a budget change follows from its amount: the missing amount's row names both.
        {"tipoAlteracao", "VALOR DA ALTERACAO"}, {"tipo_alteracao", "VALOR DA ALTERACAO"},
    };
    for (const Palavras &p : palavras)
        if (igual(elemento, p.elemento) && linha.contains(QString::fromUtf8(p.palavra), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace sincelementos
