/*
 * Lists receipts by registered instrument for three annexes that differ only in the Variante their
 * constructors pass. The base constructor picks one of two layouts from it and registers the
 * matching handlers; each public Imprimir then passes its arguments to the shared Imprime. That
 * method queries the receipts, copies them with a running total into cdsAnalitico, warns about
 * records the listing cannot place, and only then prints. Layouts, handlers and rows are tied
 * together by name and column order, so a change in one has to be followed in the others.
 */
#include "reports_in09/monthly/TDmAnexoInstrumento.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/sys/Currency.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/LayoutAnexo.h"

using namespace vesko::report;

namespace {

// The order is that of the columns Sql selects, with ACUMULADO last because Imprime appends it
// after the eight query fields. Rows are filled by position, so a column added to the SELECT needs
// its name at the same place here.
const QStringList kCampos{"NOME", "VALOR", "AGENTE", "PRAZO", "TPEM", "FICHA", "DTLAN", "VAREC", "ACUMULADO"};

// VALOR has to stay at index 1, because layoutConvenio edits that column's second title line by
// position.
QList<ColunaAnexo> colunasConvenio(const QString &valor) {
    return {{QString(), QStringLiteral("Especificação"), QStringLiteral("NOME"), 80},
            {valor, QStringLiteral("/ Contrato e Ajuste"), QStringLiteral("VALOR"), 30, true},
            {QStringLiteral("Data do"), QStringLiteral("Recebimento"), QStringLiteral("DTLAN"), 26},
            {QStringLiteral("Recebimentos"), QStringLiteral("Na Data"), QStringLiteral("VAREC"), 30, true, 2},
            {QString(), QStringLiteral("Até a Data"), QStringLiteral("ACUMULADO"), 30, true}};
}

// NOME has no column in this list; layoutCredito prints it in the group header instead.
QList<ColunaAnexo> colunasCredito() {
    return {{QStringLiteral("LEI No. e Data"), QString(), QStringLiteral("DTLAN"), 26},
            {QStringLiteral("AUTORIZAÇÃO"), QStringLiteral("Agente Financeiro"), QStringLiteral("AGENTE"), 60},
            {QStringLiteral("Prazo de Amortização"), QString(), QStringLiteral("PRAZO"), 36},
            {QStringLiteral("Valor da"), QStringLiteral("Emissão"), QStringLiteral("VALOR"), 22, true},
            {QStringLiteral("Movimentação do Mês"), QStringLiteral("Emissão"), QStringLiteral("VAREC"), 27, true, 2},
            {QString(), QStringLiteral("Resgate"), QStringLiteral("ACUMULADO"), 27, true}};
}

// Serves two kinds of instrument. For "AL" the value column is headed "Valor da Alienação" alone,
// its second title line "/ Contrato e Ajuste" being cleared, and a caption for the authorising law
// is added to the page header.
ReportLayout layoutConvenio(const TDmAnexoInstrumento::Variante &v, bool alienacao) {
    auto colunas = colunasConvenio(alienacao ? QStringLiteral("Valor da Alienação") : QStringLiteral("Valor do Convenio"));
    if (alienacao)
        colunas[1].titulo2.clear();
    ReportLayout l = LayoutAnexoMensal(v.membro.modelo.chopped(4), v.tit, QStringLiteral("ppAnalitico"), colunas);
    if (alienacao)
        l.pageHeader.add(label(QStringLiteral("lbLei"), {0, 22, 80, 5}, QStringLiteral("Lei Autorizativa Nr./Data"),
                               font(8, true)));
    l.find(QStringLiteral("dbDTLAN"))->displayFormat = QStringLiteral("dd/mm/yyyy");
    // Groups break when NOME changes, which works because Sql sorts by NOME first; another leading
    // sort key would split an instrument into several groups.
    Group &g = l.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("NOME"));
    // These two names must equal those the constructor registers. The header's handler shows name
    // and value, the detail's handler hides them once a line is out: of three receipts in a group,
    // the first prints both and the other two leave them blank until the next group header.
    g.header.afterPrint = QStringLiteral("ppGroupHeaderBand1AfterPrint");
    l.detail.afterPrint = QStringLiteral("ppDetailBand1AfterPrint");
    // Here ppVariable2 is the summary variable that the constructor gives to UsaSemMovimento. In
    // the credit layout the same name is the unit of the term, and ppVariable3 takes the summary's
    // place.
    l.summary.add(variable(QStringLiteral("ppVariable2"), {0, 8, l.page.printableWidth(), 5},
                           QStringLiteral("ppVariable2Calc"), {}, Align::Center, font(9, true)));
    return l;
}

ReportLayout layoutCredito(const TDmAnexoInstrumento::Variante &v) {
    const auto colunas = colunasCredito();
    ReportLayout l = LayoutAnexoMensal(v.membro.modelo.chopped(4), v.tit, QStringLiteral("ppAnalitico"), colunas);
    // The instrument's description, term and value head each group; the receipts follow.
    for (const char *campo : {"dbNOME", "dbPRAZO", "dbVALOR"})
        l.detail.components.erase(std::remove_if(l.detail.components.begin(), l.detail.components.end(),
                                                 [&](const Component &c) { return c.name == QLatin1String(campo); }),
                                  l.detail.components.end());
    // Relies on the DTLAN column having produced a component called dbDTLAN; without that column
    // there would be nothing to set the format on.
    l.find(QStringLiteral("dbDTLAN"))->displayFormat = QStringLiteral("dd/mm/yyyy");
    markNames(l, {QStringLiteral("dbAGENTE")}); // the lender, the credit's creditor
    Group &g = l.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("NOME"));
    // The header fields sit over the detail columns: the widths 26 + 60 put PRAZO at 86, and 36
    // more put VALOR at 122, the positions used below. A changed width in colunasCredito has to be
    // carried over here.
    g.header.height = 6;
    g.header.add(dataField(QStringLiteral("dbnome"), {0, 0.5, 86, 5}, QStringLiteral("NOME"), {}, Align::Left,
                           font(8, true)));
    g.header.add(dataField(QStringLiteral("dbprazo"), {86, 0.5, 10, 5}, QStringLiteral("PRAZO"), {}, Align::Right,
                           font(8)));
    // The unit starts at 97, just right of the term, which ends at 96, so that a term of 12 with
    // TPEM "Mes" reads "12 ( Mes(es) )".
    g.header.add(variable(QStringLiteral("ppVariable2"), {97, 0.5, 25, 5}, QStringLiteral("ppVariable2Calc"), {},
                          Align::Left, font(8)));
    g.header.add(dataField(QStringLiteral("dbvalor"), {122, 0.5, 21, 5}, QStringLiteral("VALOR"),
                           QStringLiteral("#,0.00;-#,0.00"), Align::Right, font(8)));
    l.summary.add(variable(QStringLiteral("ppVariable3"), {0, 8, l.page.printableWidth(), 5},
                           QStringLiteral("ppVariable3Calc"), {}, Align::Center, font(9, true)));
    return l;
}

} // namespace

TDmAnexoInstrumento::TDmAnexoInstrumento(const Variante &v)
    : TDmRelatorioIN09(v.membro), cdsAnalitico(kCampos), m_variante(v) {
    // "ppAnalitico" is the source name both layouts were built with, so it has to be the same here
    // for their fields to find the rows.
    relatorio.setDataSource(QStringLiteral("ppAnalitico"), &cdsAnalitico);
    // This flag is tested before the kind: annex VII also has the kind "AL" and would otherwise
    // get the layout for sales of assets.
    if (v.operacaoCredito) {
        relatorio.layout = layoutCredito(v);
        relatorio.setCalcHandler(QStringLiteral("ppVariable2Calc"), [](PrintContext &ctx, QVariant &value) {
            value = UnidadePrazo(ctx.value(QStringLiteral("TPEM")).toString());
        });
        UsaSemMovimento(QStringLiteral("ppVariable3"));
    } else {
        relatorio.layout = layoutConvenio(v, v.tipo == QLatin1String("AL"));
        // Description and value print on the first receipt of each instrument only.
        relatorio.setHandler(QStringLiteral("ppGroupHeaderBand1AfterPrint"), [](PrintContext &ctx) {
            ctx.setVisible(QStringLiteral("dbNOME"), true);
            ctx.setVisible(QStringLiteral("dbVALOR"), true);
        });
        relatorio.setHandler(QStringLiteral("ppDetailBand1AfterPrint"), [](PrintContext &ctx) {
            ctx.setVisible(QStringLiteral("dbNOME"), false);
            ctx.setVisible(QStringLiteral("dbVALOR"), false);
        });
        UsaSemMovimento(QStringLiteral("ppVariable2"));
    }
}

// The match is exact, including case: "Mes" gives "( Mes(es) )", while "mes" or "Meses" gives an
// empty text and the term prints without a unit.
QString TDmAnexoInstrumento::UnidadePrazo(const QString &tpem) {
    if (tpem == QLatin1String("Dia"))
        return QStringLiteral("( Dia(s) )");
    if (tpem == QLatin1String("Mes"))
        return QStringLiteral("( Mes(es) )");
    if (tpem == QLatin1String("Ano"))
        return QStringLiteral("( Ano(s) )");
    return {};
}

// The condition on RECEIT.DTLAN drops the empty rows the LEFT JOINs would keep, so an instrument
// without a dated receipt in the period is not listed. The two primary keys in the ORDER BY settle
// equal names and equal dates, which keeps the lines, and with them the running total, in the same
// order on each print.
QString TDmAnexoInstrumento::Sql(const QString &filtros) {
    return QStringLiteral("SELECT CADCONV.NOME, CADCONV.VALOR, CADCONV.AGENTE, CADCONV.PRAZO, CADCONV.TPEM, "
                          "RECDIS.FICHA, RECEIT.DTLAN, RECEIT.VAREC "
                          "FROM CADCONV "
                          "LEFT JOIN RECDIS ON CADCONV.VINGRUPO = RECDIS.VINGRUPO AND CADCONV.VINCODIGO = RECDIS.VINCODIGO "
                          "LEFT JOIN RECEIT ON RECDIS.FICHA = RECEIT.FICHA "
                          "WHERE CADCONV.TIPO = :TIPO AND RECEIT.DTLAN IS NOT NULL AND ") +
           CondicaoPeriodo(QStringLiteral("RECEIT.DTLAN")) + filtros +
           QStringLiteral(" ORDER BY CADCONV.NOME, CADCONV.PK_CADCONV, RECEIT.DTLAN, RECEIT.PK_RECEIT");
}

QStringList TDmAnexoInstrumento::SqlNaoInformados(const QString &filtros) {
    // An instrument reaches its receipts through the revenue lines of its vínculo: one without
    // vínculo, or whose vínculo no revenue line carries, never lists a receipt; a receipt of its lines
    // without date, and one of the period without revenue line, belong to no instrument.
    const QString instrumento = QStringLiteral("SELECT 'Instrumento ' || COALESCE(TRIM(CADCONV.NOME), CAST(CADCONV.PK_CADCONV AS VARCHAR(20))) || ': ' || ");
    // Shared ending of the first two statements. The filters are appended directly after a
    // condition, so they must begin with " AND ".
    const QString deTipo = QStringLiteral(" FROM CADCONV WHERE CADCONV.TIPO = :TIPO") + filtros;
    // Each statement yields one text column, a finished sentence for the warning. The first takes
    // instruments with either half of the vínculo blank and the second requires both, so none
    // appears in both. The third has no period condition, since an undated receipt belongs to no
    // period. The fourth has neither :TIPO nor the filters, because a receipt without ficha cannot
    // be traced to an instrument; it writes 5 March 2024 as "05/03/2024".
    return {
        instrumento + QStringLiteral("'vínculo não informado'") + deTipo +
            QStringLiteral(" AND (COALESCE(TRIM(CADCONV.VINGRUPO), '') = '' OR COALESCE(TRIM(CADCONV.VINCODIGO), '') = '') "
                           "ORDER BY CADCONV.NOME, CADCONV.PK_CADCONV"),
        instrumento + QStringLiteral("'nenhuma ficha de receita do vínculo ' || TRIM(CADCONV.VINGRUPO) || '/' || "
                                     "TRIM(CADCONV.VINCODIGO)") + deTipo +
            QStringLiteral(" AND COALESCE(TRIM(CADCONV.VINGRUPO), '') <> '' AND COALESCE(TRIM(CADCONV.VINCODIGO), '') <> '' "
                           "AND NOT EXISTS (SELECT 1 FROM RECDIS WHERE RECDIS.VINGRUPO = CADCONV.VINGRUPO AND "
                           "RECDIS.VINCODIGO = CADCONV.VINCODIGO) ORDER BY CADCONV.NOME, CADCONV.PK_CADCONV"),
        QStringLiteral("SELECT DISTINCT 'Receita da ficha ' || RECDIS.FICHA || ': data não informada' FROM CADCONV JOIN RECDIS ON "
                       "CADCONV.VINGRUPO = RECDIS.VINGRUPO AND CADCONV.VINCODIGO = RECDIS.VINCODIGO JOIN RECEIT ON "
                       "RECEIT.FICHA = RECDIS.FICHA WHERE CADCONV.TIPO = :TIPO AND RECEIT.DTLAN IS NULL") +
            filtros + QStringLiteral(" ORDER BY 1"),
        QStringLiteral("SELECT 'Receita de ' || LPAD(CAST(EXTRACT(DAY FROM RECEIT.DTLAN) AS VARCHAR(2)), 2, '0') || '/' || "
                       "LPAD(CAST(EXTRACT(MONTH FROM RECEIT.DTLAN) AS VARCHAR(2)), 2, '0') || '/' || EXTRACT(YEAR FROM RECEIT.DTLAN) "
                       "|| ': ficha não informada' FROM RECEIT WHERE RECEIT.FICHA IS NULL AND ") +
            CondicaoPeriodo(QStringLiteral("RECEIT.DTLAN")) + QStringLiteral(" ORDER BY RECEIT.DTLAN"),
    };
}

// The inner joins keep only instruments with a receipt in the period, and DISTINCT names each
// message once however many receipts stand behind it.
QString TDmAnexoInstrumento::SqlSemEntidade(const QString &filtros) {
    return QStringLiteral("SELECT DISTINCT 'Instrumento ' || COALESCE(TRIM(CADCONV.NOME), CAST(CADCONV.PK_CADCONV AS VARCHAR(20))) || "
                          "': entidade não informada' FROM CADCONV JOIN RECDIS ON CADCONV.VINGRUPO = RECDIS.VINGRUPO AND "
                          "CADCONV.VINCODIGO = RECDIS.VINCODIGO JOIN RECEIT ON RECEIT.FICHA = RECDIS.FICHA "
                          "WHERE CADCONV.TIPO = :TIPO AND CADCONV.EMPRESA IS NULL AND ") +
           CondicaoPeriodo(QStringLiteral("RECEIT.DTLAN")) + filtros + QStringLiteral(" ORDER BY 1");
}

void TDmAnexoInstrumento::Imprime(QDate ini, QDate fim, const QString &mes, const QString &entidade,
                                  const QString &nomeEntidade, const QString &ving, const QString &vinc) {
    Cabecalho(nomeEntidade);
    Titulo(m_variante.titulo + QStringLiteral(" - "), mes);
    // The same filter object supplies the SQL text through E() and later the values through
    // Vincula, so both must come from f unchanged in between.
    FiltroRelatorio f;
    f.Entidade(QStringLiteral("CADCONV.EMPRESA"), entidade);
    f.Texto(QStringLiteral("CADCONV.VINGRUPO"), ving);
    f.Texto(QStringLiteral("CADCONV.VINCODIGO"), vinc);
    vesko::data::TFDQuery q(QStringLiteral("sqlAnalitico"), &DM->Conexao);
    // The text is set before any binding, because the parameters filled in next are those it
    // contains.
    q.setSQL(Sql(f.E()));
    q.ParamByName(u"TIPO")->setAsString(m_variante.tipo);
    VinculaPeriodo(q, ini, fim);
    f.Vincula(q);
    q.Open();
    // The member outlives a single print, so the rows of an earlier call are removed first.
    cdsAnalitico.clear();
    // "Até a Data" is one running sum over the whole listing: the court reads the last line as what
    // all the instruments received up to the date, so it does not start again at each instrument.
    vesko::Currency acumulado;
    for (; !q.Eof(); q.Next()) {
        // Receipts of 100 and 50 for one instrument and 25 for the next give 100, 150 and 175. The
        // sum is held as Currency, not as a floating-point number, so cents do not drift.
        acumulado += q.FieldByName(u"VAREC")->AsCurrency();
        QVariantList linha;
        for (int i = 0; i < q.FieldCount(); ++i)
            linha << toVariant(q.Fields(i)->AsValue());
        // Must come after the query's fields to land under ACUMULADO, the last name in kCampos.
        linha << QVariant::fromValue(acumulado);
        cdsAnalitico.append(linha);
    }
    // With an entity chosen, an instrument stored without entity is in no entity's annex.
    FiltroRelatorio semEntidade(QStringLiteral("G"));
    // This filter repeats the vínculo conditions but leaves out the entity, since SqlSemEntidade
    // asks for CADCONV.EMPRESA IS NULL and a condition on a chosen entity would contradict it.
    semEntidade.Texto(QStringLiteral("CADCONV.VINGRUPO"), ving);
    semEntidade.Texto(QStringLiteral("CADCONV.VINCODIGO"), vinc);
    QStringList consultas = SqlNaoInformados(f.E());
    if (!entidade.isEmpty())
        consultas << SqlSemEntidade(semEntidade.E());
    // The statements do not share one set of parameters, so the callback looks at each to decide
    // what to bind.
    AvisaNaoInformados(consultas, [&](vesko::data::TFDQuery &a) {
        // The statement on receipts without ficha has no :TIPO, hence the lookup that may find
        // nothing instead of ParamByName.
        if (auto *t = a.Params().FindParam(u"TIPO"))
            t->setAsString(m_variante.tipo);
        // Recognises the period by its SQL text. The statement on undated receipts mentions
        // RECEIT.DTLAN too, but only with IS NULL, so it is passed over. A change to how
        // CondicaoPeriodo writes the comparison must be matched here.
        if (a.SQL().contains(QStringLiteral("RECEIT.DTLAN >=")))
            VinculaPeriodo(a, ini, fim);
        // Only SqlSemEntidade contains this condition, and its parameters belong to semEntidade;
        // the other statements take f when they carry its text.
        if (a.SQL().contains(QStringLiteral("CADCONV.EMPRESA IS NULL")))
            semEntidade.Vincula(a);
        else if (a.SQL().contains(f.E()))
            f.Vincula(a);
    });
    // The class name is needed: this class's own Imprime hides the inherited one, which does the
    // printing. It comes last, when the title and the rows are ready.
    TDmRelatorioIN09::Imprime(mes);
}

// The last field of Variante is left at its default, false, so this annex uses the agreements'
// layout.
TDM_Anexo_V::TDM_Anexo_V()
    : TDmAnexoInstrumento({{QStringLiteral("MANEXO_V.RTM"), QStringLiteral("VESKO_ANX05_"), QStringLiteral("ANX5"),
                            QStringLiteral("VID-UZ Anx5 Mensal - Quadro de Detalhamento de Convênios e Contratos")},
                           QStringLiteral("CO"),
                           QStringLiteral("ANEXO V"),
                           QStringLiteral("QUADRO DE DETALHAMENTO DE CONVÊNIOS/CONTRATOS E AJUSTES")}) {}

// The entity code only selects the instruments; the heading shows NomeEmpresa whichever code is
// passed.
void TDM_Anexo_V::Imprimir(QDate DtIni, QDate DtFim, const QString &Mes, const QString &codent, const QString &ving,
                           const QString &vinc) {
    Imprime(DtIni, DtFim, Mes, codent, NomeEmpresa, ving, vinc);
}

// The kind "AL" does two jobs: it selects the instruments in the queries and makes the base
// constructor choose the sale-of-assets wording.
TDM_ANEXO_VI::TDM_ANEXO_VI()
    : TDmAnexoInstrumento({{QStringLiteral("MANEXO_VI.RTM"), QStringLiteral("VESKO_ANX06_"), QStringLiteral("ANX6"),
                            QStringLiteral("VID-UZ Anx6 Mensal - Quadro de Detalhamento de Alienações de Bens")},
                           QStringLiteral("AL"),
                           QStringLiteral("ANEXO VI"),
                           QStringLiteral("QUADRO DE DETALHAMENTO DE ALIENAÇÕES E BENS")}) {}

// Vinc comes before Ving here, while the shared Imprime takes ving first. All are strings, so a
// swapped pair would compile and filter group by code.
void TDM_ANEXO_VI::Imprimir(QDate dtIni, QDate DtFim, const QString &Mes, const QString &Vinc, const QString &Ving) {
    Imprime(dtIni, DtFim, Mes, CodEmpresa, NomeEmpresa, Ving, Vinc);
}

// The closing true selects the credit layout, with the term and its unit in the group header.
TDM_ANEXO_VII::TDM_ANEXO_VII()
    : TDmAnexoInstrumento({{QStringLiteral("MANEXO_VII.RTM"), QStringLiteral("VESKO_ANX07_"), QStringLiteral("ANX7"),
                            QStringLiteral("VID-UZ Anx7 Mensal - Quadro de Operações de Créditos")},
                           QStringLiteral("AL"),
                           QStringLiteral("ANEXO VII"),
                           QStringLiteral("QUADRO DE OPERAÇÕES DE CRÉDITO"),
                           true}) {}

// The order differs from the other two annexes: the vínculo comes before the month, and the caller
// also supplies the entity name for the heading.
void TDM_ANEXO_VII::Imprimir(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                             const QString &codent, const QString &nomeEnt) {
    Imprime(dtIni, dtFim, mes, codent, nomeEnt, ving, vinc);
}
