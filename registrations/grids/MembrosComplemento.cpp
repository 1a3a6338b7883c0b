/*
 * Describes the complement screens as data: for each one its class name, titles, SELECT, table,
 * update mode, key and grid columns. The sql functions supply the statements, and membros puts
 * them together with the column lists into one vector. MembrosComplemento builds that vector once,
 * and MembroComplementoDe finds an entry in it by class name. A column name in an entry has to
 * match a column or alias of its own statement, so the two must be changed together.
 */
#include "registrations/grids/TFComplemento.h"

using vesko::data::UpdateMode;

namespace {

// The \r breaks the legend into two lines, one for each code column of the account screens: the
// first explains TIPOCONTABANCARIA_MA, the second TIPOCONTAMOV_MA.
const char *kLegendaContas =
    "Tipo de Conta Bancária: 1 - Conta Corrente, 2 - Conta Poupança, 3 - CDB, 4 - Fundo de Renda Fixa, "
    "5 - Fundo DI, 6 - Fundo de Renda Variável, 7 - Outras Aplicações Financeiras\r"
    "Tipo de Movimentação: 2 - Conta Única do Tesouro Municipal, 3 - Conta Vinculadas, "
    "4 - Conta Única do RPPS, 9 - Outras Zadiva";

// Creditors with a null codtip are left out too, since "not in" is not true for null. The ordering
// is added last because the optional condition still belongs to the WHERE.
QString sqlFornecedor(bool soEmpenhados) {
    QString sql = QStringLiteral("select codif, codtip, nome, codigo_sae from DESFOR where codtip not in ('01','02')");
    // Only the creditors that extra-budget commitments already name.
    if (soEmpenhados)
        sql += QStringLiteral(" and codif in (select d.codif from DESPES d where d.tpem = 'EX')");
    return sql + QStringLiteral(" order by codtip, codif");
}

// The unnamed bool is there only to give this function the same signature as sqlFornecedor, so
// that both fit the same place in an entry; its value changes nothing. The same goes for the
// statements below.
QString sqlBanco(bool) {
    return QStringLiteral("select conta, contac, agencia_xml, dvagencia_xml, conta_xml, dv_conta_xml, "
                          "tipoContaBancaria_MA, tipoContaMov_MA from DESCON order by conta");
}

// The inner join leaves out bank rows whose codif has no creditor in DESFOR. A creditor with two
// accounts comes back as two rows with the same codif and name.
QString sqlBancoCredor(bool) {
    return QStringLiteral("select a.codif, b.nome, a.banco, a.agencia, a.conta, a.tipoContaBancaria_MA, "
                          "a.tipoContaMov_MA from DESFOR_BANCO a join DESFOR b on b.codif = a.codif "
                          "order by a.codif");
}

// A balco_credito such as "218910301" is labelled Suprimento de Fundos; any other value, null
// included, falls to the else. The coalesce keeps rows whose reforco is null, which a bare "<>
// 'S'" would drop. A vadem of 0.00 stays in the list, while a negative or null one does not. The
// upper call lets a lower-case "o" or "e" through as well.
QString sqlPrecatorio(bool) {
    return QStringLiteral(
        "select dd.empresa, dp.pkemp, dp.nempg, dp.datae, dp.precatorio, dp.vadem, "
        "case when dp.balco_credito starting with '2189103' then 'Suprimento de Fundos' else 'Precatório' "
        "end as TIPO_EMPENHO, dp.codigo_sae from DESPES dp join DESDIS dd on dd.ficha = dp.ficha "
        "where dp.elemento = '91' and upper(dp.precatorio) in ('O', 'E') "
        "and cast(dp.vadem as numeric(14,2)) >= 0 and dd.extra = 'N' and coalesce(dp.reforco, '') <> 'S' "
        "order by dd.empresa, dp.nempg");
}

// The exists tests keep each agreement to one row: one named by three commitments and two revenues
// would come back several times through joins. Being named on either side is enough.
QString sqlConvenio(bool) {
    return QStringLiteral("select cv.empresa, cv.convenio, cv.valor, cv.numconv, cv.numconv_padraotce "
                          "from CADCONV cv where exists (select 1 from DESPES d where d.convenio = cv.convenio) "
                          "or exists (select 1 from RECEIT r where r.convenio = cv.convenio) "
                          "order by cv.empresa, cv.convenio");
}

// The table's own key travels hidden with the rows, so that each saved row is found by it.
QString sqlConvenioParc(bool) {
    // Only null agreements are left out here; a commitment with convenio 0 is still returned, and
    // it is the entry's filter that excludes it.
    return QStringLiteral("select dp.pk_despes, dp.pkemp, dp.nempg, dp.datae, dp.vadem, dp.convenio, "
                          "dp.parc_convenio from DESPES dp where dp.convenio is not null order by dp.nempg");
}

QString sqlConvenioReceitParc(bool) {
    // The revenue counterpart of sqlConvenioParc, with the same split: null is left out by the
    // statement, zero by the entry's filter.
    return QStringLiteral("select rc.pk_receit, rc.nlanc, rc.ficha, rc.dtlan, rc.varec, rc.convenio, "
                          "rc.parc_convenio from RECEIT rc where rc.convenio is not null order by rc.nlanc");
}

QString sqlOrgao(bool) {
    // A row with a null PODER is left out along with "99", because the comparison is not true for
    // null.
    return QStringLiteral("select pk_taborgao, poder, orgao, nome, codaudesp from TABORGAO where PODER <> '99' "
                          "order by poder, orgao");
}

// The braces fill each entry by position, so a text put in the wrong place still compiles and ends
// up in another member. The assignments after them set what only some screens need; anything not
// assigned keeps the default of MembroComplemento.
std::vector<MembroComplemento> membros() {
    std::vector<MembroComplemento> m;
    {
        MembroComplemento f{"TFSAEFornecedor", "Relacionamento do Credor Extraordinário com Código SAE",
                            "  Relacionamento dos Fornecedores com os Códigos do SAE", sqlFornecedor, "",
                            UpdateMode::WhereAll, "", "",
                            {{"CODIF", "Código", false}, {"NOME", "Nome", false}, {"CODIGO_SAE", "Código SAE", true}}};
        // This is the one entry with an option text, just as sqlFornecedor is the one statement
        // that reads its argument.
        f.opcaoTexto = " Relacionar somente fornecedores já envolvidos em Empenhos";
        f.ordenaTitulo = true;
        m.push_back(f);
    }
    {
        // The account number is the key of the account's postings: completing the court's fields never
        // renumbers it.
        MembroComplemento f{"TFSAEBanco", "Complemento de informações para Zadiva Bancárias - TCE MA",
                            "Complemento de informações para Zadiva Bancárias - TCE MA", sqlBanco, "",
                            UpdateMode::WhereAll, "", "",
                            {{"CONTA", "CONTA", false},
                             {"CONTAC", "CONTAC", true},
                             {"AGENCIA_XML", "AGENCIA_XML", true},
                             {"DVAGENCIA_XML", "DVAGENCIA_XML", true},
                             {"CONTA_XML", "CONTA_XML", true},
                             {"DV_CONTA_XML", "DV_CONTA_XML", true},
                             {"TIPOCONTABANCARIA_MA", "Tipo de Conta", true},
                             {"TIPOCONTAMOV_MA", "Tipo de Movimento", true}}};
        f.botaoOk = "&OK";
        f.botaoVoltar = "&Voltar";
        f.legenda = kLegendaContas;
        m.push_back(f);
    }
    {
        // One codif can have several accounts, so the key needs bank, agency and account as well;
        // with CODIF alone an update could hit all the accounts of that creditor. NOME comes from
        // the joined DESFOR and is no part of the row being completed.
        MembroComplemento f{
            "TFSAEBancoCredor", "Complemento de informações para Zadiva Bancárias dos Credores - TCE MA",
            "Complemento de informações para Zadiva Bancárias dos Credores - TCE MA", sqlBancoCredor, "DESFOR_BANCO",
            UpdateMode::WhereKeyOnly, "CODIF;BANCO;AGENCIA;CONTA", "NOME",
            {{"CODIF", "Codif", false},
             {"NOME", "Nome", false},
             {"BANCO", "Banco", false},
             {"AGENCIA", "Agência", false},
             {"CONTA", "Conta", false},
             {"TIPOCONTABANCARIA_MA", "Tipo de Conta", true},
             {"TIPOCONTAMOV_MA", "Tipo de Movimento", true}}};
        f.botaoOk = "&OK";
        f.botaoVoltar = "&Voltar";
        f.legenda = kLegendaContas;
        m.push_back(f);
    }
    {
        // PKEMP finds the row although no grid column shows it, so it must stay in the statement.
        // EMPRESA is read from DESDIS and TIPO_EMPENHO is computed by the CASE, so neither comes
        // from the DESPES row. A row whose PRECATORIO is saved as something other than O or E no
        // longer meets the statement's condition and is gone at the next load.
        MembroComplemento f{
            "TFSAEPrecatorio", "Complemento de informações para Empenhos de Precatório (Tipo Ordinário ou Especial )",
            "Complemento de informações para Empenhos de Precatório (Tipo Ordinário ou Especial )", sqlPrecatorio,
            "DESPES", UpdateMode::WhereKeyOnly, "PKEMP", "EMPRESA;NEMPG;DATAE;VADEM;TIPO_EMPENHO",
            {{"EMPRESA", "EMPRESA", false},
             {"NEMPG", "Empenho", false},
             {"DATAE", "Data Emissão", false},
             {"VADEM", "Valor", false, "###,###,##0.00"},
             {"TIPO_EMPENHO", "Tipo do Empenho", false},
             {"PRECATORIO", "Precatório", true},
             {"CODIGO_SAE", "CODIGO_SAE", true}}};
        f.botaoOk = "&OK";
        f.botaoVoltar = "&Voltar";
        m.push_back(f);
    }
    {
        MembroComplemento f{"TFSAEConvenio", "Complemento do Código SAE para Convênios",
                            "Complemento do Código SAE para Convênios (referenciados nos empenhos)", sqlConvenio, "",
                            UpdateMode::WhereAll, "", "",
                            {{"EMPRESA", "Empresa", false},
                             {"VALOR", "Valor do Convênio", false, "###,###,##0.00"},
                             {"NUMCONV", "Nro Convênio", false},
                             {"NUMCONV_PADRAOTCE", "Código SAE do Convênio", true}}};
        f.botaoOk = "&OK";
        f.botaoVoltar = "&Voltar";
        m.push_back(f);
    }
    {
        MembroComplemento f{"TFSAEConvenioParc", "Complemento da Parcela do Convênio",
                            "Complemento da Parcela do Convênio", sqlConvenioParc, "DESPES", UpdateMode::WhereKeyOnly,
                            "", "",
                            {{"NEMPG", "Empenho", true},
                             {"DATAE", "Dt.Emissão", true},
                             {"VADEM", "Valor do Empenho", true, "###,###,##0.00"},
                             {"CONVENIO", "Convênio", true},
                             {"PARC_CONVENIO", "Parcela", true}}};
        // Completes the condition in sqlConvenioParc: of the agreements null, 0 and 15, the
        // statement drops the null and this filter the 0, leaving 15.
        f.filtro = "(convenio > 0)";
        f.salvaAoGravar = true;
        f.botaoOk = "&OK";
        f.botaoVoltar = "&Voltar";
        m.push_back(f);
    }
    {
        // Follows the commitment screen above but works on RECEIT, so a change to the behaviour of
        // one usually concerns the other. Neither nlanc nor pk_receit has a grid column here;
        // pk_receit is in the statement to identify the row.
        MembroComplemento f{"TFSAEConvenioReceitParc", "Complemento da Parcela do Convênio na Receita",
                            "Complemento da Parcela do Convênio na Receita", sqlConvenioReceitParc, "RECEIT",
                            UpdateMode::WhereKeyOnly, "", "",
                            {{"FICHA", "Ficha Rec.", true},
                             {"DTLAN", "Dt.Lcto", true},
                             {"VAREC", "Valor da Arrecadação", true, "###,###,##0.00"},
                             {"CONVENIO", "Convênio", true},
                             {"PARC_CONVENIO", "Parcela", true}}};
        f.filtro = "(convenio > 0)";
        f.salvaAoGravar = true;
        f.botaoOk = "&OK";
        f.botaoVoltar = "&Voltar";
        m.push_back(f);
    }
    {
        MembroComplemento f{"TFSINCOrgao", "TCE MA - SINC",
                            "  Relacionamento do Códigos dos Orgãos Orçamentários com os Códigos do SIGER", sqlOrgao,
                            "TABORGAO", UpdateMode::WhereKeyOnly, "", "",
                            {{"PODER", "Poder", false},
                             {"ORGAO", "Órgão", true},
                             {"NOME", "Descrição do Órgão", false},
                             {"CODAUDESP", "Cód. para o SINC (SIGER)", true}}};
        f.salvaAoGravar = true;
        f.ordenaTitulo = true;
        // Set in this entry alone, so code that tests orgao acts for TFSINCOrgao only.
        f.orgao = true;
        f.botaoOk = "&OK";
        f.botaoVoltar = "&Voltar";
        m.push_back(f);
    }
    return m;
}

} // namespace

// The vector is built on the first call and never changed afterwards. It lives until the program
// ends, so references and pointers into it can be kept.
const std::vector<MembroComplemento> &MembrosComplemento() {
    static const std::vector<MembroComplemento> todos = membros();
    return todos;
}

// The comparison is case-sensitive, so "tfsaebanco" finds nothing. An unknown class gives nullptr,
// which the caller has to test before use. The pointer leads into the shared vector and must not
// be deleted.
const MembroComplemento *MembroComplementoDe(const QString &classe) {
    for (const MembroComplemento &m : MembrosComplemento())
        if (classe == QLatin1String(m.classe))
            return &m;
    return nullptr;
}
