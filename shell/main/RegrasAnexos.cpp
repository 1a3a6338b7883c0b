/*
 * Holds the report hub's decisions apart from its window: which reports a page lists, which values
 * a report receives, what period a month or year covers and where a file goes. For four pages the
 * name leads through ItensDaPagina to a fixed list of items. The chosen Item and the current
 * Filtros then go to CamposPara, which returns the map of values for the target named in alvo. The
 * lists are built on first use and kept for the program's life, so references and pointers to them
 * stay valid. The SQL functions only return text; running it is up to the caller.
 */
#include "shell/main/RegrasAnexos.h"

#include "core/modules/funcoes.h"
#include "platform/sys/Convert.h"
#include "platform/sys/Errors.h"

#include <QFileInfo>

namespace RegrasAnexos {

namespace {

using V = Valor;

// Turns a short literal table into an item's field list, keeping its order. The names are read as
// Latin-1 and later become keys of a QVariantMap in CamposPara, where "vinc" and "Vinc" are two
// different keys. The upper and lower case therefore has to be kept exactly when an entry is
// edited or copied to another item.
QList<Campo> campos(std::initializer_list<std::pair<const char *, Valor>> lista) {
    QList<Campo> out;
    for (const auto &[nome, valor] : lista)
        out.append({QString::fromLatin1(nome), valor});
    return out;
}

// Builds an item that leads to a target. cs lists the values that CamposPara takes from the
// filters, fixos the ones that do not depend on them. tipo, espera, arquivo, pasta and
// liberaAguardeVista keep the defaults of Item; a list that needs something else sets it on the
// item afterwards.
Item form(const QString &c1, const QString &c2, const QString &alvo, QList<Campo> cs = {},
          QVariantMap fixos = {}) {
    Item item;
    item.coluna1 = c1;
    item.coluna2 = c2;
    item.alvo = alvo;
    item.campos = std::move(cs);
    item.fixos = std::move(fixos);
    return item;
}

// Builds an item that carries a message instead of a target. alvo, campos and fixos are left
// unset, so code that handles a chosen item has to look at tipo before it uses alvo.
Item informacao(const QString &c1, const QString &c2, const QString &caption, const QString &texto) {
    Item item;
    item.coluna1 = c1;
    item.coluna2 = c2;
    item.tipo = Tipo::Informacao;
    item.caption = caption;
    item.texto = texto;
    return item;
}

// Tells apart items that share one target: TFDMT24 is listed twice among the demonstratives, once
// with Tag 0 and once with Tag 1. The value is an int and goes into fixos, so the filters do not
// influence it.
QVariantMap tag(int valor) {
    return {{QStringLiteral("Tag"), valor}};
}

// The fields of the annexes XI to XIX and the XXV family, as those forms declare them.
QList<Campo> camposAnexoXI(const char *mes, const char *codEnt, const char *nomeEnt) {
    // Three names are parameters because their spelling differs from form to form: Annex XII
    // passes mes, codEnt and NomeEnt, Annex XIX passes mes, codEnt and nomeEnt. The other four
    // names are the same for every form that uses this list.
    return campos({{"dtIni", V::DtIni},
                   {"dtFim", V::DtFim},
                   {mes, V::Mes},
                   {codEnt, V::Entidade},
                   {nomeEnt, V::NomeEntidade},
                   {"vinc", V::CodigoVinculo},
                   {"ving", V::GrupoVinculo}});
}

// Counts from 1, so romano(4) reads index 3 and gives "IV".
QString romano(int n) {
    static const QStringList r{QStringLiteral("I"),   QStringLiteral("II"),   QStringLiteral("III"),
                               QStringLiteral("IV"),  QStringLiteral("V"),    QStringLiteral("VI"),
                               QStringLiteral("VII"), QStringLiteral("VIII"), QStringLiteral("IX"),
                               QStringLiteral("X"),   QStringLiteral("XI")};
    // value() answers an empty string for an index outside the table, so 0 or 12 gives no numeral
    // and no failure. An annual list with more than eleven titles needs more numerals here first,
    // or its items would share a target name without a suffix.
    return r.value(n - 1);
}

} // namespace

// The braces fill Apresentacao by position, so the values have to follow the order in which its
// members are declared; swapping two of the bools would still compile. Mensais, Anuais and
// Demonstrativos name an inner page in the third value, while IN46 and IN52 leave it empty.
Apresentacao ApresentacaoDaPagina(int tag) {
    Apresentacao a;
    switch (tag) {
    case Mensais:
        a = {true, QStringLiteral("Ts09"), QStringLiteral("tbMensais"), true, -1, true, false};
        break;
    case Anuais:
        a = {true, QStringLiteral("Ts09"), QStringLiteral("tbAnuais"), false, 0, true, false};
        break;
    case IN46:
        a = {true, QStringLiteral("Ts46"), QString(), true, 0, false, false};
        break;
    case IN52:
        a = {true, QStringLiteral("Ts52"), QString(), true, 0, false, true};
        break;
    case Demonstrativos:
        a = {true, QStringLiteral("Ts09"), QStringLiteral("tbDemonstrativos"), true, 11, true, false};
        break;
    // A tag without a case gets the default-built Apresentacao instead of an error.
    default:
        break;
    }
    return a;
}

// PeriodoDoMes reads the month back from the first two characters, so an entry has to keep its two
// leading digits. The list runs from January at index 0 to December at index 11.
const QStringList &Meses() {
    static const QStringList meses{
        QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro"),
    };
    return meses;
}

// For 2018 this gives 01/01/2018 to 31/12/2018, with the end repeated as the text "31/12/2018".
// CamposPara does not use this form of the date: it writes the year's limits with dots.
Periodo AnoInteiro(int ano) {
    const QDate fim(ano, 12, 31);
    return {QDate(ano, 1, 1), fim, fim.toString(QStringLiteral("dd/MM/yyyy"))};
}

// Takes an entry of Meses and a year. "03 - Março" with 2018 is cut to "03", read as 3 and given
// 31 days, so the result is 01/03/2018 to 31/03/2018 and the text "31/03/2018".
Periodo PeriodoDoMes(const QString &mes, int ano) {
    const int mm = vesko::convert::strToInt(mes.left(2));
    // Runs before any date is built, so a month such as 13 stops here and does not become an
    // invalid QDate that would travel on into the reports.
    const int dias = DiasDoMes(mm, ano); // raises for a month outside 1 to 12
    const QDate fim(ano, mm, dias);
    // January opens on the 2nd, the other months on the 1st: "01 - Janeiro" with 2018 covers
    // 02/01/2018 to 31/01/2018. A January period and the start of AnoInteiro therefore differ by
    // one day.
    return {QDate(ano, mm, mm == 1 ? 2 : 1), fim, fim.toString(QStringLiteral("dd/MM/yyyy"))};
}

// The lambda runs once, on the first call, and later calls return the same list. It is shared and
// const, so what depends on the user's choices is never stored in an item; CamposPara adds it at
// the moment of use.
const QList<Item> &ItensMensais() {
    static const QList<Item> itens = [] {
        // Holds only the two dates and the month. The remaining fields are appended annex by
        // annex, since some forms take "vinc" and others "Vinc". The + builds a new list and
        // leaves this one as it is for the next annex.
        const QList<Campo> periodoMesVinculo =
            campos({{"DtIni", V::DtIni}, {"DtFim", V::DtFim}, {"Mes", V::Mes}});
        QList<Item> l;
        l << form(QStringLiteral("ANEXO I"), QStringLiteral("Ofício de Encaminhamento"),
                  QStringLiteral("TFrmAnexo_I"), campos({{"Mes", V::Mes}}));
        // Nothing is opened for this annex: the message sends the user to the module that issues
        // it. The \r characters break the message into lines.
        l << informacao(QStringLiteral("ANEXO II"), QStringLiteral("Cópia de Atos Ocorridos no Mês"),
                        QStringLiteral("Atenção"),
                        QStringLiteral("Para emitir esse Anexo, vá ao Módulo <Zadiva> \r"
                                       "Menu <Despesa> - <Manutenção de Dotação> - <Suplementação> \r"
                                       "e clique no botão <Imprimir>. "));
        // The only item that receives the four parts of the funding source, which the user fills
        // in through the controls described by Fontes.
        l << form(QStringLiteral("ANEXO III"), QStringLiteral("Balancete Orçamentário da Receita"),
                  QStringLiteral("TFrmAnexo_III"),
                  periodoMesVinculo + campos({{"codent", V::Entidade},
                                              {"vinc", V::CodigoVinculo},
                                              {"ving", V::GrupoVinculo},
                                              {"indu", V::FonIndUso},
                                              {"fong", V::FonGrupo},
                                              {"fonc", V::FonCodigo},
                                              {"fonr", V::FonRo}}));
        l << form(QStringLiteral("ANEXO IV"), QStringLiteral("Quadro de Rendas Locais"),
                  QStringLiteral("TFrmAnexo_IV"),
                  periodoMesVinculo + campos({{"vinc", V::CodigoVinculo}, {"ving", V::GrupoVinculo}}));
        l << form(
            QStringLiteral("ANEXO V"), QStringLiteral("Quadro de Detalhamento de Convênios e Contratos"),
            QStringLiteral("TFrmAnexo_V"),
            periodoMesVinculo +
                campos({{"codent", V::Entidade}, {"ving", V::GrupoVinculo}, {"vinc", V::CodigoVinculo}}));
        l << form(QStringLiteral("ANEXO VI"), QStringLiteral("Quadro de Detalhamento de Alienações de Bens"),
                  QStringLiteral("TFrmAnexo_VI"),
                  periodoMesVinculo + campos({{"Vinc", V::CodigoVinculo}, {"Ving", V::GrupoVinculo}}));
        l << form(QStringLiteral("ANEXO VII"), QStringLiteral("Quadro de Operações de Crédito"),
                  QStringLiteral("TFrmAnexo_VII"),
                  periodoMesVinculo + campos({{"codent", V::Entidade},
                                              {"nomeent", V::NomeEntidade},
                                              {"Vinc", V::CodigoVinculo},
                                              {"Ving", V::GrupoVinculo}}));
        // Shared by the annexes VIII and IX, whose forms spell all six names alike. Annex X takes
        // the same six values but writes "DtIni", "DtFim" and "CodEnt", so it cannot use this
        // list.
        const QList<Campo> anexoVIII = campos({{"dtIni", V::DtIni},
                                               {"dtFim", V::DtFim},
                                               {"Mes", V::Mes},
                                               {"codEnt", V::Entidade},
                                               {"Vinc", V::CodigoVinculo},
                                               {"Ving", V::GrupoVinculo}});
        l << form(QStringLiteral("ANEXO VIII"), QStringLiteral("Balancete Orçamentário de Despesa"),
                  QStringLiteral("TFrmAnexo_VIII"), anexoVIII);
        l << form(QStringLiteral("ANEXO IX"),
                  QStringLiteral("Sumário de Investimentos por Unidade Orçamentária"),
                  QStringLiteral("TFrmAnexo_IX"), anexoVIII);
        l << form(QStringLiteral("ANEXO X"), QStringLiteral("Quadro de Detalhamento de Créditos Adicionais"),
                  QStringLiteral("TFrmAnexo_X"),
                  campos({{"DtIni", V::DtIni},
                          {"DtFim", V::DtFim},
                          {"Mes", V::Mes},
                          {"CodEnt", V::Entidade},
                          {"Vinc", V::CodigoVinculo},
                          {"Ving", V::GrupoVinculo}}));
        l << form(QStringLiteral("ANEXO XI"),
                  QStringLiteral("Quadro de Detalhamento de Despesas por Unidade Orçamentária"),
                  QStringLiteral("TFrmAnexo_XI"), camposAnexoXI("Mes", "CodEnt", "NomeEnt"));
        // Kept in a variable because form() has no parameter for espera, which has to be set
        // before the item is copied into the list. Its Tag comes from the filters as the month's
        // index, unlike the fixed Tag of the items further down.
        Item xii =
            form(QStringLiteral("ANEXO XII"), QStringLiteral("Balancete Financeiro de Receita e Despesa"),
                 QStringLiteral("TFrmAnexo_XII"),
                 camposAnexoXI("mes", "codEnt", "NomeEnt") + campos({{"Tag", V::IndiceMes}}));
        xii.espera = Espera::Calculando;
        l << xii;
        l << form(QStringLiteral("ANEXO XIII"),
                  QStringLiteral("Relação Analítica de Receita Extra-Orçamentária"),
                  QStringLiteral("TFrmAnexo_XIII"), camposAnexoXI("mes", "CodEnt", "NomeEnt"));
        l << form(QStringLiteral("ANEXO XIV"),
                  QStringLiteral("Relação Analítica de Despesa Extra-Orçamentária"),
                  QStringLiteral("TFrmAnexo_XIV"), camposAnexoXI("mes", "CodEnt", "NomeEnt"));
        l << form(QStringLiteral("ANEXO XV"), QStringLiteral("Relação Analítica de Empenhos à Pagar"),
                  QStringLiteral("TFrmAnexo_XV"), camposAnexoXI("mes", "CodEnt", "NomeEnt"));
        l << form(QStringLiteral("ANEXO XVI"), QStringLiteral("Quadro de Adiantamentos"),
                  QStringLiteral("TFrmAnexo_XVI"), camposAnexoXI("mes", "CodEnt", "NomeEnt"));
        // A message item as well: this annex has no target of its own because it is issued
        // together with Annex XVIII.
        l << informacao(QStringLiteral("ANEXO XVII"), QStringLiteral("Termo de Conferência de Saldos"),
                        QStringLiteral("Anexo XVII"),
                        QStringLiteral("Este Anexo é Emitido junto com o Anexo Seguinte"));
        l << form(QStringLiteral("ANEXO XVIII"), QStringLiteral("Quadro de Detalhamento por Conta Bancária"),
                  QStringLiteral("TFrmAnexo_XVIII"), camposAnexoXI("mes", "codEnt", "nomeEnt"));
        l << form(QStringLiteral("ANEXO XIX"), QStringLiteral("Reconciliação Bancária"),
                  QStringLiteral("TFrmAnexo_XIX"), camposAnexoXI("mes", "codEnt", "nomeEnt"));
        // From here on the items carry a fixed Tag of 1 besides their fields. fixos and campos end
        // up in the same map, so a field called "Tag" in the list of fields would replace this
        // value.
        l << form(QStringLiteral("Demonst. XXV"), QStringLiteral("Quadro Sintético da Despesa Pública"),
                  QStringLiteral("TFDMT25"), camposAnexoXI("mes", "CodEnt", "NomeEnt"), tag(1));
        l << form(QStringLiteral("Quadro I"),
                  QStringLiteral("Licitações do Exercício por Unidade Orçamentária e Modalidade"),
                  QStringLiteral("TFDMT25Q1"), camposAnexoXI("mes", "CodEnt", "NomeEnt"), tag(1));
        l << form(QStringLiteral("Quadro II"),
                  QStringLiteral("Licitações de Exercícios Anteriores com Execução no Exercício por Unidade "
                                 "Orçamentária e Modalidade"),
                  QStringLiteral("TFDMT25Q2"), camposAnexoXI("mes", "CodEnt", "NomeEnt"), tag(1));
        // Passes no filter at all, so the form receives just Tag 1. ItensDemonstrativos lists the
        // same target with Tag 2 and adds the entity's code and name.
        l << form(QStringLiteral("Quadro III"), QStringLiteral("Empenhos por Unidade Orçamentária"),
                  QStringLiteral("TFDMT25Q3"), {}, tag(1));
        return l;
    }();
    return itens;
}

// The position in titulos decides both the annex number and the target, so a title inserted in the
// middle would renumber the ones after it and lead them to other targets.
const QList<Item> &ItensAnuais() {
    static const QList<Item> itens = [] {
        const QStringList titulos{
            QStringLiteral("Quadro de detalhamento de Créditos Adicionais"),
            QStringLiteral("Relação de Material Existente no Almoxarifado"),
            QStringLiteral("Relação analítica do Ativo Financeiro"),
            QStringLiteral("Relação de Restos à Pagar"),
            QStringLiteral("Relação Analítica de Despesas do Exercício Anterior"),
            QStringLiteral("Relação Analítica de Bens Móveis"),
            QStringLiteral("Relação Analítica de Bens Imóveis"),
            QStringLiteral("Relação Analítica de Bens de Uso Comum"),
            QStringLiteral("Relação Analítica de Bens de Natureza Industrial"),
            QStringLiteral("Reconciliação Bancária"),
            QStringLiteral("Cópia do Balanço das Entidades Autarquicas"),
        };
        QList<Item> l;
        // With i = 0 the numeral is "I", giving "ANEXO I" and the target "TDm_Anexo_Anual_I"; the
        // eleventh title ends with "TDm_Anexo_Anual_XI".
        for (int i = 0; i < titulos.size(); ++i)
            l << form(QStringLiteral("ANEXO ") + romano(i + 1), titulos.at(i),
                      QStringLiteral("TDm_Anexo_Anual_") + romano(i + 1));
        return l;
    }();
    return itens;
}

// These items have neither fields nor fixed values, so CamposPara returns an empty map for them.
// ItensDaPagina does not lead here; the list has to be asked for directly.
const QList<Item> &ItensCalendario() {
    static const QList<Item> itens{
        form(QStringLiteral("ANEXO II"),
             QStringLiteral("Documentos que Compõem a Prestação de Zadiva do Presidente da Câmara de Vereadores"),
             QStringLiteral("TDm_ANX2")),
        form(QStringLiteral("ANEXO III"), QStringLiteral("Calendário de Compromissos Municipais - Poder Executivo"),
             QStringLiteral("TDm_ANX3")),
        form(QStringLiteral("ANEXO IV"), QStringLiteral("Calendário de Compromissos Municipais - Poder Legislativo"),
             QStringLiteral("TDm_ANX4")),
    };
    return itens;
}

// Built like the monthly list, but nearly all of its items open without values from the filters:
// only Demonst. VI and Quadro III declare fields. ItensDaPagina does not know this list, so it is
// fetched by calling this function.
const QList<Item> &ItensDemonstrativos() {
    static const QList<Item> itens = [] {
        const QString apresentacao =
            QStringLiteral("Modelo de Mensagem de Apresentação de Prestação de Zadiva");
        const QString legislativo = QStringLiteral("Despesa Total do Poder Legislativo");
        QList<Item> l;
        l << form(QStringLiteral("Demonst. I"), apresentacao, QStringLiteral("TFDMT01"));
        l << form(QStringLiteral("Demonst. IA"), apresentacao, QStringLiteral("TFDMT1A"));
        l << form(QStringLiteral("Demonst. II"), QStringLiteral("Termo de Verificação de Saldo em Caixa"),
                  QStringLiteral("TFDMT02"));
        l << form(QStringLiteral("Demonst. III"), QStringLiteral("Conciliação Bancária"),
                  QStringLiteral("TFDMT03"));
        l << form(QStringLiteral("Demonst. IV"), QStringLiteral("Termo de Verificação de Saldos Bancários"),
                  QStringLiteral("TFDMT04"));
        l << form(QStringLiteral("Demonst. V"),
                  QStringLiteral("Bens Móveis e Imóveis Incorporados até o Final do Exercício Anterior"),
                  QStringLiteral("TFDMT05"));
        l << form(QStringLiteral("Demonst. VI"),
                  QStringLiteral("Bens Móveis e Imóveis Incorporados e Desincorporados no Exercício"),
                  QStringLiteral("TFDMT06"), campos({{"DtIni", V::DtIni}}));
        l << form(QStringLiteral("Demonst. VII"),
                  QStringLiteral(
                      "Inventário dos Bens de Consumo existentes em almoxarifado no Início e no Final do "
                      "Exercício"),
                  QStringLiteral("TFDMT07"));
        l << form(QStringLiteral("Demonst. VIII"),
                  QStringLiteral("Restos a Pagar Inscritos e Pagos no Exercício"), QStringLiteral("TFDMT08"));
        l << form(QStringLiteral("Demonst. IX"), QStringLiteral("Créditos Adicionais Abertos no Exercício"),
                  QStringLiteral("TFDMT09"));
        // Filled in by hand because neither form() nor informacao() fits: it is of type Simples,
        // with a text but no caption and no target.
        Item x;
        x.coluna1 = QStringLiteral("Demonst. X");
        x.coluna2 = QStringLiteral("Relação dos Servidores Municipais e seus Vencimentos");
        x.tipo = Tipo::Simples;
        x.texto = QStringLiteral("Emitir pelo KVO.");
        l << x;
        l << form(QStringLiteral("Demonst. XI"),
                  QStringLiteral("Contribuições Previdenciárias - Parte Patronal"),
                  QStringLiteral("TFDMT11"));
        l << form(QStringLiteral("Demonst. XII"),
                  QStringLiteral("Contribuíções Previdenciárias - Retenção em Folha"),
                  QStringLiteral("TFDMT12"));
        l << form(QStringLiteral("Demonst. XIII"),
                  QStringLiteral("Relação dos Povoados Existentes no Município"), QStringLiteral("TFDMT13"));
        l << form(
            QStringLiteral("Demonst. XIV"),
            QStringLiteral("Demonstrativo das Escolas por Nível de Ensino Existentes no Início do Mandato"),
            QStringLiteral("TFDMT14"));
        l << form(QStringLiteral("Demonst. XV"),
                  QStringLiteral("Demonstrativo das Escolas Construídas ou Reformadas no Exercício"),
                  QStringLiteral("TFDMT15"));
        l << form(QStringLiteral("Demonst. XVI"),
                  QStringLiteral("Demonstrativo do Número de Alunos Matriculados por Nível de Ensino"),
                  QStringLiteral("TFDMT16"));
        l << form(QStringLiteral("Demonst. XVII"),
                  QStringLiteral("Demonstrativo dos Veículos Próprios Vinculados a Educação"),
                  QStringLiteral("TFDMT17_2"));
        l << form(QStringLiteral("Demonst. XVII A"),
                  QStringLiteral("Demonstrativo dos Veículos Locados Vinculados À Educação"),
                  QStringLiteral("TFDMT17A_2"));
        l << form(QStringLiteral("Demonst. XVIII"),
                  QStringLiteral("Relação das Unidades de Atendimento À Saúde até o Exercício"),
                  QStringLiteral("TFDMT18"));
        l << form(QStringLiteral("Demonst. XIX"),
                  QStringLiteral("Demonstrativo de Hospitais e Postos de Saúde Construídos ou Reformados no "
                                 "Exercício"),
                  QStringLiteral("TFDMT19"));
        l << form(QStringLiteral("Demonst. XX"),
                  QStringLiteral("Demonstrativos de Contratos e Convênios com Instituíções Privadas"),
                  QStringLiteral("TFDMT20"));
        l << form(QStringLiteral("Demonst. XXI"),
                  QStringLiteral("Demonstrativos dos Veículos Próprios Vinculados à Saúde"),
                  QStringLiteral("TFDMT21_2"));
        l << form(QStringLiteral("Demonst. XXI A"),
                  QStringLiteral("Demonstrativo dos Veículos Locados Vinculados À Saúde"),
                  QStringLiteral("TFDMT21A_2"));
        l << form(
            QStringLiteral("Demonst. XXII"),
            QStringLiteral("Relação de Emprestimos Contratados por Antecipação da Receita e Não Liquidados"),
            QStringLiteral("TFDMT22"));
        l << form(QStringLiteral("Demonst. XXIII"), QStringLiteral("Demonstração da Dívida Fundada Interna"),
                  QStringLiteral("TFDMT23"));
        // The two entries share title and target, so Tag is all that tells the form which of them
        // was chosen: 0 for XXIV, 1 for XXIV A.
        l << form(QStringLiteral("Demonst. XXIV"), legislativo, QStringLiteral("TFDMT24"), {}, tag(0));
        l << form(QStringLiteral("Demonst. XXIV A"), legislativo, QStringLiteral("TFDMT24"), {}, tag(1));
        // Tag 2 marks the call as coming from this list; the monthly list opens the same target
        // with Tag 1. The field names are in capitals here and nowhere else in the lists.
        l << form(QStringLiteral("Quadro III"), QStringLiteral("Empenhos por Unidade Orçamentária"),
                  QStringLiteral("TFDMT25Q3"),
                  campos({{"CODENT", V::Entidade}, {"NOMEENT", V::NomeEntidade}}), tag(2));
        // Set in one pass once the list is complete, so an item added above gets it without
        // further work. Demonst. X is included, although it has no target.
        for (Item &item : l)
            item.espera = Espera::Aguarde;
        return l;
    }();
    return itens;
}

// The numbers are text for the first column, not positions: they jump from 3 to 6, from 9 to 12
// and from 13 to 26. An item's index in the list therefore cannot be worked out from its number.
const QList<Item> &ItensIN46() {
    static const QList<Item> itens = [] {
        QList<Item> l;
        // Puts three spaces before the number, so the first column holds "   1" or "   12". Code
        // that compares coluna1 with a number has to allow for them.
        auto item = [&](const char *numero, const QString &titulo, const QString &alvo,
                        QList<Campo> cs = {}) {
            l << form(QStringLiteral("   ") + QLatin1String(numero), titulo, alvo, std::move(cs));
        };
        item("1", QStringLiteral("Evolução e Projeção das Receitas"), QStringLiteral("TFrmEvoRec"));
        item("2", QStringLiteral("Transferências Voluntárias Celebradas"), QStringLiteral("TFrmTransfVolun"));
        item("3", QStringLiteral("Créditos Adicionais do Exercício"), QStringLiteral("TFrm03_46"),
             campos({{"CodEnt", V::Entidade},
                     {"Ving", V::GrupoVinculo},
                     {"vinc", V::CodigoVinculo},
                     {"dtIni", V::DtIni},
                     {"dtFim", V::DtFim}}));
        item("6", QStringLiteral("Execução Orçamentária por Função"), QStringLiteral("TFrmRelFuncao"));
        item("7", QStringLiteral("Evolução da Execução Orçamentária por Função"),
             QStringLiteral("TFrmEvoDesp"));
        item("8", QStringLiteral("Divida Fundada (Interna)"), QStringLiteral("TDm_PCASPDIVIDAFUNDADA16"));
        item("9", QStringLiteral("Empréstimos Contratados por Antecipação da Receita Orçamentária"),
             QStringLiteral("TFrmContratosAntecipacao"));
        item("12", QStringLiteral("Estabelecimentos da Saúde"), QStringLiteral("TFrmSaudeEstabel"));
        item("13",
             QStringLiteral("Comprometimento da Receita Corrente Líquida com a Despesa Total com Pessoal"),
             QStringLiteral("TFrmDespesaPessoal"));
        item("26", QStringLiteral("Empenhos por Unidade Orçamentária"), QStringLiteral("TFrmEmpenhosPorUnid"),
             campos({{"ving", V::GrupoVinculo}, {"vinc", V::CodigoVinculo}}));
        return l;
    }();
    return itens;
}

// Mixes three kinds of item: the journal, which receives a folder; the items added through
// arquivo, which write one file each; and the four annexes at the end, which are plain forms with
// neither flag set. The order matters, since the last loop picks items by index.
const QList<Item> &ItensIN52() {
    static const QList<Item> itens = [] {
        QList<Item> l;
        // An item whose file goes into the chosen folder as <code>.csv.
        auto arquivo = [&](const QString &codigo, const QString &titulo, const QString &alvo,
                           QList<Campo> cs = {}) {
            // The code is both the text of the first column and the base of the file name, so it
            // may hold only characters that a file name allows. The titles of the four annexes at
            // the end do not pass through here.
            Item item = form(codigo, titulo, alvo, std::move(cs));
            item.arquivo = true;
            l << item;
        };
        // The journal book names its files itself: it gets the chosen folder.
        Item diario = form(QStringLiteral("LD"), QStringLiteral("Livro Diário"), QStringLiteral("TLivroDiario"),
                           campos({{"UnidadeGestora", V::EmpresaInstalacao}}));
        diario.pasta = true;
        l << diario;
        arquivo(QStringLiteral("CAM01"), QStringLiteral("Evolução e Projeção das Receitas Públicas"),
                QStringLiteral("TFrmEvoRec52"));
        arquivo(QStringLiteral("CAM02"), QStringLiteral("Transferências Voluntárias Celebradas"),
                QStringLiteral("TDM_CAM02"));
        // Takes ving and vinc from the Filtros members of those names, while the other lists fill
        // fields of that name from grupoVinculo and codigoVinculo. The two pairs are separate
        // values and cannot be exchanged.
        arquivo(QStringLiteral("CAM03"), QStringLiteral("Créditos Adicionais do Exercício"),
                QStringLiteral("TDM_DMT3_52"),
                campos({{"codEnt", V::Entidade}, {"Ving", V::ving}, {"vinc", V::vinc}}));
        arquivo(QStringLiteral("CAM04"), QStringLiteral("Povoados do Município"),
                QStringLiteral("TFrmCAM04"));
        arquivo(QStringLiteral("CAM05"), QStringLiteral("Veículos Utilizados Pelo Município"),
                QStringLiteral("TFrmCAM05"));
        arquivo(QStringLiteral("CAM06"), QStringLiteral("Adiantamentos Concedidos (Suprimento de Fundos)"),
                QStringLiteral("TDM_CAM06"));
        arquivo(QStringLiteral("CAM07"),
                QStringLiteral("Empréstimos Contratados Por Antecipação da Receita Orçamentária"),
                QStringLiteral("TFrmCAM07"));
        arquivo(QStringLiteral("CAM08"), QStringLiteral("Unidades de Ensino"), QStringLiteral("TFrmCAM08"));
        arquivo(QStringLiteral("CAM09"),
                QStringLiteral("Situação de Alunos na Rede Pública Municipal de Educação"),
                QStringLiteral("TFrmCAM09"));
        arquivo(QStringLiteral("CAM10"), QStringLiteral("Estabelecimentos de Saúde"),
                QStringLiteral("TFrmCAM10"));
        arquivo(QStringLiteral("CAM11"),
                QStringLiteral("Evolução da Receita Corrente Líquida em Relação à Despesa Total com Pessoal"),
                QStringLiteral("TFrmCAM11"));
        arquivo(QStringLiteral("CAM13"), QStringLiteral("Beneficiários e Pensionistas"),
                QStringLiteral("TFrmCAM13"));
        arquivo(QStringLiteral("CAM14"), QStringLiteral("Gastos com Publicidade"),
                QStringLiteral("TFrmCAM14"));
        arquivo(QStringLiteral("CAM15"), QStringLiteral("Requisições de Pagamento do Poder Judiciário"),
                QStringLiteral("TFrmCAM15"));
        arquivo(QStringLiteral("CAM16"), QStringLiteral("Tomadas de Zadiva Especiais Instauradas"),
                QStringLiteral("TFrmCAM16"));
        arquivo(QStringLiteral("CAM17"), QStringLiteral("Demandas Judiciais de Relevância Financeira"),
                QStringLiteral("TFrmCAM17"));
        arquivo(QStringLiteral("CAM18"), QStringLiteral("Controle da Dívida Ativa do Município (DAM)"),
                QStringLiteral("TFrmCAM18"));
        arquivo(QStringLiteral("CAM19"), QStringLiteral("Devedores da DAM"), QStringLiteral("TFrmCAM19"));
        arquivo(QStringLiteral("CAM20"), QStringLiteral("Débitos Imputados pelo TCE/MA"),
                QStringLiteral("TFrmCAM20"));
        arquivo(QStringLiteral("CAM21"), QStringLiteral("Recomendações e Determinações do TCE/MA"),
                QStringLiteral("TFrmCAM21"));
        arquivo(QStringLiteral("CAM22"), QStringLiteral("Inventário Anual dos Bens Móveis e Imóveis"),
                QStringLiteral("TFrmCAM22"), campos({{"cboMes", V::Mes}}));
        arquivo(QStringLiteral("CAM23"), QStringLiteral("Inventário Anual dos Bens de Consumo"),
                QStringLiteral("TFrmCAM23"), campos({{"cboMes", V::Mes}, {"codOR", V::Entidade}}));
        arquivo(QStringLiteral("CAM24"),
                QStringLiteral("Contribuições Previdenciárias Sobre a Folha de Pagamento de Pessoal"),
                QStringLiteral("TFrmCAM24"));
        // The five BO items take the same two dates under three spellings: dtIni with dtfim, dtIni
        // with dtFim, and DtIni with DtFim. Making them uniform here alone would put the values
        // under keys that the forms do not declare.
        arquivo(QStringLiteral("BO01"),
                QStringLiteral("Balanço Orçamentário: Quadro Principal (Receitas Orçamentárias)"),
                QStringLiteral("TFrmBO01"), campos({{"dtIni", V::DtIni}, {"dtfim", V::DtFim}}));
        arquivo(QStringLiteral("BO02"),
                QStringLiteral("Balanço Orçamentário: Quadro Principal (Despesas Orçamentárias)"),
                QStringLiteral("TFrmBO02"), campos({{"dtIni", V::DtIni}, {"dtfim", V::DtFim}}));
        arquivo(QStringLiteral("BO03"),
                QStringLiteral("Balanço Orçamentário: Quadro da Execução de Restos a Pagar Não Processados"),
                QStringLiteral("TFrmBO03"), campos({{"dtIni", V::DtIni}, {"dtFim", V::DtFim}}));
        arquivo(QStringLiteral("BO04"),
                QStringLiteral("Balanço Orçamentário: Quadro da Execução de Restos a Pagar Processados e Não "
                               "Processados Liquidados"),
                QStringLiteral("TFrmBO04"), campos({{"dtIni", V::DtIni}, {"dtFim", V::DtFim}}));
        arquivo(QStringLiteral("BO05"), QStringLiteral("Balanço Orçamentário: Dados Não Codificados"),
                QStringLiteral("TFrmBO05"), campos({{"DtIni", V::DtIni}, {"DtFim", V::DtFim}}));
        arquivo(QStringLiteral("D002A"), QStringLiteral("Receitas Segundo a Categoria Econômica"),
                QStringLiteral("TDM_UD002A"));
        arquivo(QStringLiteral("D002B"), QStringLiteral("Despesas Segundo a Categoria Econômica"),
                QStringLiteral("TDM_UD002B"));
        arquivo(QStringLiteral("D006"),
                QStringLiteral("Aquivo Único para Geração dos Anexos 6, 7, 8 e 9 da Lei nº 4320, de 1964"),
                QStringLiteral("TDM_UD006"));
        arquivo(QStringLiteral("D011"), QStringLiteral("Comparativo da Despeza Realizada com a Autorizada"),
                QStringLiteral("TDM_UD011"));
        arquivo(QStringLiteral("D016"), QStringLiteral("Demonstração da Dívida Fundada Interna"),
                QStringLiteral("TFrmD016"));
        // The court's budget-law annexes: the whole year, every entity, no filters, the journal's end
        // at the year's end, nothing closed and no signature regions.
        const QList<Campo> carregar =
            campos({{"DataINI", V::InicioAno}, {"DataFIM", V::FimAno}, {"DataFinalDiario", V::FimAno}});
        // Passed as fixed values, so the entity and the filters chosen on the screen do not reach
        // these annexes. CodEmp is the text "0", not a number.
        const QVariantMap fixos{{QStringLiteral("CodEmp"), QStringLiteral("0")},
                                {QStringLiteral("VarFILTROR"), QString()},
                                {QStringLiteral("VarFILTROD"), QString()},
                                {QStringLiteral("Fechado"), false},
                                {QStringLiteral("RegiaoESQ"), false},
                                {QStringLiteral("RegiaoCEN"), false},
                                {QStringLiteral("RegiaoDIR"), false}};
        l << form(QStringLiteral("Anexo 6 - TCE MA"),
                  QStringLiteral("Anexo 6 - Despesas por Funções e Categorias"),
                  QStringLiteral("TdmAnexo06_MA"), carregar, fixos);
        l << form(QStringLiteral("Anexo 7 - TCE MA"),
                  QStringLiteral("Anexo 7 - Despesas por Categorias e Funções"),
                  QStringLiteral("TdmAnexo07_MA"), carregar, fixos);
        l << form(QStringLiteral("Anexo 8 - TCE MA"),
                  QStringLiteral("Anexo 8 - Despesas pelas Unidades Orçamentárias e Categorias"),
                  QStringLiteral("TdmAnexo08_MA"), carregar, fixos);
        l << form(QStringLiteral("Anexo 9 - TCE MA"),
                  QStringLiteral("Anexo 9 - Despesas pelas Unidades Orçamentárias e Funções"),
                  QStringLiteral("TdmAnexo09_MA"), carregar, fixos);
        // These are positions counted from 0, where LD stands: 2, 3, 4 and 6 are CAM02, CAM03,
        // CAM04 and CAM06, and 29 to 32 are D002A, D002B, D006 and D011. An item inserted or
        // removed above shifts the flag to its neighbours, so the numbers have to be adjusted with
        // it. The list must hold at least 33 items for these indexes to exist.
        for (int i : {2, 3, 4, 6, 29, 30, 31, 32})
            l[i].liberaAguardeVista = true;
        return l;
    }();
    return itens;
}

// The two titles stand over coluna1 and coluna2 of the items. Pages other than IN46 and IN52 share
// the second pair.
QStringList ColunasDaLista(Pagina pagina) {
    if (pagina == IN46 || pagina == IN52)
        return {QStringLiteral("DEMONSTRATIVO Nº"), QStringLiteral("DESCRIÇÃO DO DEMONSTRATIVO")};
    return {QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVO")};
}

QVariantMap CamposPara(const Item &item, const Filtros &f) {
    // The fixed values go in first and the fields are inserted over them, so a field with the same
    // name wins.
    QVariantMap out = item.fixos;
    for (const Campo &c : item.campos) {
        QVariant v;
        // There is no default: a new Valor without a case here would leave v invalid, and the
        // field would still reach the form under its name, but without a value.
        switch (c.valor) {
        case V::DtIni:
            v = f.dtIni;
            break;
        case V::DtFim:
            v = f.DtFim;
            break;
        case V::Mes:
            v = f.mes;
            break;
        case V::IndiceMes:
            v = f.indiceMes;
            break;
        case V::Entidade:
            v = f.codEmpresa;
            break;
        case V::NomeEntidade:
            v = f.nomeEmpresa;
            break;
        case V::GrupoVinculo:
            v = f.grupoVinculo;
            break;
        case V::CodigoVinculo:
            v = f.codigoVinculo;
            break;
        // ving and vinc differ from GrupoVinculo and CodigoVinculo above in more than spelling:
        // they read other members of Filtros.
        case V::ving:
            v = f.ving;
            break;
        case V::vinc:
            v = f.vinc;
            break;
        case V::FonIndUso:
            v = f.fonIndUso;
            break;
        case V::FonGrupo:
            v = f.fonGrupo;
            break;
        case V::FonCodigo:
            v = f.fonCodigo;
            break;
        case V::FonRo:
            v = f.fonRo;
            break;
        case V::EmpresaInstalacao:
            v = f.empresaInstalacao;
            break;
        // The year's limits are texts in the form dd.MM.yyyy, built from anoInstalacao and not
        // from the chosen period: "2018" gives "01.01.2018".
        case V::InicioAno:
            v = QStringLiteral("01.01.") + f.anoInstalacao;
            break;
        case V::FimAno:
            v = QStringLiteral("31.12.") + f.anoInstalacao;
            break;
        }
        out.insert(c.nome, v);
    }
    return out;
}

// This name and the three that follow are the ones ItensDaPagina recognises once they are in
// capitals. Renaming a page means changing both places, or its list is no longer found.
QString NomePaginaMensais() {
    return QStringLiteral("tbMensais");
}
QString NomePaginaAnuais() {
    return QStringLiteral("tbAnuais");
}
QString NomePagina46() {
    return QStringLiteral("ts46");
}
QString NomePagina52() {
    return QStringLiteral("ts52");
}

// Returns a pointer to the shared list, which the caller neither frees nor changes.
const QList<Item> *ItensDaPagina(const QString &nomePagina) {
    // Compared in capitals because the same page is spelled in more than one way: "ts46" in
    // NomePagina46, "Ts46" in ApresentacaoDaPagina.
    const QString nome = nomePagina.toUpper();
    if (nome == QLatin1String("TBMENSAIS"))
        return &ItensMensais();
    if (nome == QLatin1String("TBANUAIS"))
        return &ItensAnuais();
    if (nome == QLatin1String("TS46"))
        return &ItensIN46();
    if (nome == QLatin1String("TS52"))
        return &ItensIN52();
    // Any other name, "tbDemonstrativos" included, has no list here, so the caller has to test for
    // null before using the result.
    return nullptr;
}

// Gives the folder part with its separator, so a file name can be appended directly:
// "C:/saida/CAM01.csv" becomes "C:/saida/". A path that already ends with a separator comes back
// whole.
QString PastaDe(const QString &caminho) {
    // Both kinds of separator count and the rightmost one wins, so mixed paths work too. Without
    // any separator the answer is an empty folder, not the text itself.
    const qsizetype at = qMax(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\'));
    return at < 0 ? QString() : caminho.left(at + 1);
}

// Lets the user type a folder without its final separator. PastaDe would otherwise take the last
// folder for a file name: "C:/saida" would be cut to "C:/", and the files would land one level too
// high.
QString CaminhoDigitado(const QString &texto) {
    // The disk is asked last, only for a text that is not empty and has no final separator. A file
    // path or a folder that does not exist comes back unchanged, so the caller still has to check
    // the folder itself.
    if (texto.isEmpty() || texto.endsWith(u'/') || texto.endsWith(u'\\') || !QFileInfo(texto).isDir())
        return texto;
    return texto + u'/';
}

// Keeps the folder of the chosen path and replaces the file name: "C:/saida/x.csv" with the code
// "CAM02" gives "C:/saida/CAM02.csv". If the path has no folder, the result is a bare name,
// relative to the current directory.
QString ArquivoDoItem(const QString &arquivoCSV, const QString &codigo) {
    return PastaDe(arquivoCSV) + codigo + QStringLiteral(".csv");
}

QString MensagemSemMes() {
    return QStringLiteral("Informe o Mês de Referência antes de Gerar os Relatórios");
}
QString CaptionValidacao() {
    return QStringLiteral("Validação");
}
QString MensagemPastaInvalida() {
    return QStringLiteral("Escolha um Diretório Válido para Salvar o Arquivo !");
}
QString MensagemOpcaoInvalida() {
    return QStringLiteral("Indique uma opção válida!");
}
QString MensagemGrupoInvalido() {
    return QStringLiteral("Grupo inválido! Verifique!");
}
QString MensagemCodigoInvalido() {
    return QStringLiteral("Código inválido! Verifique!");
}
QString HintCaminho() {
    return QStringLiteral("Clique na lupa para escolher a pasta onde serão salvos os arquivos");
}

// Each row ties one part of the funding source to its three controls on the screen and to the
// table and columns where its code is looked up. The rows are filled by position, so the strings
// have to follow the member order of Fonte.
const QList<Fonte> &Fontes() {
    static const QList<Fonte> fontes{
        {QStringLiteral("EdFonIndUso"), QStringLiteral("LFonIndUso"), QStringLiteral("btnFonIndUso"),
         QStringLiteral("FONINDUSO"), QStringLiteral("DESCRICAO"), QStringLiteral("FONINDUSO")},
        {QStringLiteral("EdFonGrupo"), QStringLiteral("LFonGrupo"), QStringLiteral("btnFonGrupo"),
         QStringLiteral("FONGRUPO"), QStringLiteral("FONGRUPODESC"), QStringLiteral("FONGRUPO")},
        {QStringLiteral("EdFonCodigo"), QStringLiteral("LFonCodigo"), QStringLiteral("btnFonCodigo"),
         QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGODESC"), QStringLiteral("FONCODIGO")},
        {QStringLiteral("EdFonRo"), QStringLiteral("LFonRo"), QStringLiteral("btnFonRo"),
         QStringLiteral("FONRO"), QStringLiteral("DESCRICAO"), QStringLiteral("FONRO")},
    };
    return fontes;
}

// Table and column names come from the fixed list above, never from the screen.
QString SqlDescricaoFonte(const Fonte &fonte) {
    // The typed code is not joined to the text: it is bound as :CODIGO, which the caller must set
    // before running the query. The cast makes the parameter a text of at most 100 characters. The
    // three names are filled in by one arg() call, in the order %1, %2, %3.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = CAST(:CODIGO AS VARCHAR(100))")
        .arg(fonte.campo, fonte.tabela, fonte.codigo);
}

// Fetches all columns and rows without an ORDER BY, so the order of the rows is up to the database
// and must not be relied on.
QString SqlListaFonte(const Fonte &fonte) {
    return QStringLiteral("SELECT * FROM %1").arg(fonte.tabela);
}

} // namespace RegrasAnexos
