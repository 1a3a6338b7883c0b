/*
 * Builds the monthly expense trial balance in memory and prints it. Carrega first sums the
 * commitments and the four kinds of budget change by FICHA, then reads the budget lines and
 * completes each with the sums of its own FICHA, so the sums must be ready before the lines are
 * read. The statements come from static functions that append a filter's conditions to their text,
 * and whoever runs one binds the same filter to it. Imprimir loads, warns of data not given and
 * prints.
 */
#include "reports_in09/monthly/expense/TDM_ANEXO_VIII.h"

#include "core/modules/PrincipalMA.h"
#include "platform/report/DataSetPipeline.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/LayoutAnexo.h"
#include "reports_in09/common/PrimeiroCadastro.h"

#include <QHash>

#include <utility>
#include <vector>

using namespace vesko::report;
using vesko::Currency;

namespace {

// The first thirteen names, ORG to ACAO, follow the columns of SqlAnalitico one for one; the nine
// from Realizada on follow the order in which Carrega appends the amounts. Rows are filled by
// position, so a field added or moved here has to be added or moved there too.
const QStringList kCampos{"ORG",       "ORGAO",      "UNID",      "UNIDADE",   "CODLO",        "LOCAL",
                          "CFPRO",     "PROJATIV",   "CATEC",     "CATEGORIA", "FICHA",        "DOTAC",
                          "ACAO",      "Realizada",  "OrcaMais",  "OrcaMenos", "ExtraMais",    "ExtraMenos",
                          "Orcamentario", "Extraorcamentario", "Total", "Diferenca"};

const QList<ColunaAnexo> &colunas() {
    // The order matters beyond the printing: layoutVIII places a heading over the columns at index
    // 2 and 3, so a column inserted before them would leave it over the wrong ones.
    static const QList<ColunaAnexo> c{
        {QString(), QStringLiteral("Código"), QStringLiteral("CATEC"), 20},
        {QString(), QStringLiteral("Título"), QStringLiteral("CATEGORIA"), 44},
        {QStringLiteral("Orçamentário e"), QStringLiteral("Suplementares"), QStringLiteral("Orcamentario"), 27, true},
        {QStringLiteral("Especiais e"), QStringLiteral("Extraorçamentário"), QStringLiteral("Extraorcamentario"), 28,
         true},
        {QString(), QStringLiteral("Total"), QStringLiteral("Total"), 27, true},
        {QString(), QStringLiteral("Realizada"), QStringLiteral("Realizada"), 27, true},
        {QString(), QStringLiteral("Diferença"), QStringLiteral("Diferenca"), 26, true},
    };
    return c;
}

ReportLayout layoutVIII() {
    ReportLayout l = LayoutAnexoMensal(QStringLiteral("MANEXO_VIII"), QStringLiteral("ANEXO VIII"),
                                       QStringLiteral("ppAnalitico"), colunas());
    const double w = l.page.printableWidth();
    // "Autorizada" heads the two columns of authorised credits: under the titles' rule, over the
    // columns' headings.
    l.find(QStringLiteral("lnTopo"))->rect.moveTop(18.2);
    // The label is 55 wide because it spans the third and fourth columns, 27 + 28; a change to
    // either width has to be made here as well.
    l.pageHeader.add(label(QStringLiteral("lbAutorizada"), {PosicaoColuna(colunas(), 2), 18.6, 55, 3.4},
                           QStringLiteral("Autorizada"), font(7, true), Align::Center));
    // The page number at the top right, beside the entity's name: the name keeps clear of it.
    l.pageHeader.add(systemField(QStringLiteral("ppSystemVariable1"), {w - 20, 0, 20, 5},
                                 SystemField::PageNumber, {}, Align::Right, font(7)));
    // An inset of 22 on both sides keeps the name centred on the page and leaves 2 free before the
    // page number, which starts at w - 20.
    l.find(QStringLiteral("cli"))->rect = QRectF(22, 0, w - 44, 6);
    // The groups go from the outermost to the innermost in the order SqlAnalitico sorts by. UNID
    // is the power joined to the unit's code, so the same unit code under two powers makes two
    // groups.
    GrupoAnexo(l, QStringLiteral("ppGroupOrg"), QStringLiteral("ORG"), QStringLiteral("Orgão:"),
               {QStringLiteral("ORG"), QStringLiteral("ORGAO")}, QStringLiteral("Total Orgão"), colunas());
    GrupoAnexo(l, QStringLiteral("ppGroupUnid"), QStringLiteral("UNID"), QStringLiteral("Unidade:"),
               {QStringLiteral("UNID"), QStringLiteral("UNIDADE")}, QStringLiteral("Total Unidade"), colunas());
    GrupoAnexo(l, QStringLiteral("ppGroupLocal"), QStringLiteral("CODLO"), QStringLiteral("Local:"),
               {QStringLiteral("CODLO"), QStringLiteral("LOCAL")}, QStringLiteral("Total Local"), colunas());
    Group &f = GrupoAnexo(l, QStringLiteral("ppGroupFuncional"), QStringLiteral("CFPRO"), QString(),
                          {QStringLiteral("CFPRO")}, QStringLiteral("Total Funcional (Projeto/Atividade)"), colunas());
    // The group's caption is empty; the name beside the code is worked out at print time by the
    // handler the constructor registers under ppVariable1Calc.
    f.header.add(variable(QStringLiteral("ppVariable1"), {52, 0.5, w - 52, 5}, QStringLiteral("ppVariable1Calc"), {},
                          Align::Left, font(8, true)));
    l.find(QStringLiteral("lbTotais"))->text = QStringLiteral("Total Orçamentário");
    SomasAnexo(l.summary, colunas(), QStringLiteral("ppTotal"), 2);
    return l;
}

// Each sum the statement names (the columns after its first, FICHA), by budget line.
std::vector<QHash<int, Currency>> somaPorFicha(LeituraConjunta &leitura, const QString &sql, int somas, QDate fim,
                                               const FiltroRelatorio &f) {
    std::vector<QHash<int, Currency>> porFicha{size_t(somas)};
    leitura.le(
        sql,
        [&](vesko::data::TFDQuery &q) {
            // A statement passed in must have a DTFIM parameter and must have been built with this
            // same f, or the values bound here do not match its text.
            q.ParamByName(u"DTFIM")->setAsDate(fim);
            f.Vincula(q);
        },
        [&](std::vector<vesko::data::Value> &&v) {
            // The FICHA comes first and sum i stands in column i + 1: with four sums, v[1] goes to
            // porFicha[0] and v[4] to porFicha[3]. A FICHA returned in several rows is added up,
            // not overwritten.
            const int ficha = int(Inteiro(v[0]));
            for (int i = 0; i < somas; ++i)
                porFicha[size_t(i)][ficha] += Valor(v[size_t(i) + 1]);
        });
    return porFicha;
}

} // namespace

TDM_ANEXO_VIII::TDM_ANEXO_VIII()
    : TDmRelatorioIN09({QStringLiteral("MANEXO_VIII.RTM"), QStringLiteral("VESKO_ANX08_"), QStringLiteral("ANX8"),
                        QStringLiteral("VID-UZ Anx8 Mensal - Balancete Orçamentário de Despesa")}),
      cdsAnalitico(kCampos) {
    relatorio.layout = layoutVIII();
    // The source's name has to be the one layoutVIII hands to LayoutAnexoMensal, as the layout
    // finds its data by it.
    relatorio.setDataSource(QStringLiteral("ppAnalitico"), &cdsAnalitico);
    relatorio.setCalcHandler(QStringLiteral("ppVariable1Calc"), [](PrintContext &ctx, QVariant &value) {
        value = NomeFuncional(ctx.value(QStringLiteral("CFPRO")).toString(), ctx.value(QStringLiteral("ACAO")).toString(),
                              ctx.value(QStringLiteral("PROJATIV")).toString());
    });
}

// Looks at the four characters from index 17 on, the code's 18th to 21st. With "0000" there the
// project's name is given, with "0012" the action's. A code too short to hold all four is not
// equal to "0000" either, so it gives the action's name, even an empty one.
QString TDM_ANEXO_VIII::NomeFuncional(const QString &cfpro, const QString &acao, const QString &projativ) {
    return cfpro.mid(17, 4) != QLatin1String("0000") ? acao : projativ;
}

// Carrega reads the thirteen columns by position. The filter's text follows a complete condition,
// so it has to bring its own AND.
QString TDM_ANEXO_VIII::SqlAnalitico(const FiltroRelatorio &b) {
    // Ordered by power and unit before local and code, so that the groups hold together also where a
    // local's code does not begin with its power and unit. The names are looked up one per code (the
    // first registered): a register that keeps a code twice (each entity its own unit, say) gives a
    // budget line one name, never a second copy of the line and its amounts in every total.
    return QStringLiteral(
               "SELECT DESDIS.PODER AS ORG, "
               "(SELECT FIRST 1 TP.NOME FROM TABPODER TP WHERE TP.PODER = DESDIS.PODER ORDER BY TP.PK_TABPODER) AS ORGAO, "
               "DESDIS.PODER || DESDIS.ORGAO AS UNID, "
               "(SELECT FIRST 1 TORG.NOME FROM TABORGAO TORG WHERE TORG.ORGAO = DESDIS.ORGAO AND TORG.PODER = DESDIS.PODER "
               "ORDER BY TORG.PK_TABORGAO) AS UNIDADE, DESDIS.CODLO, "
               "(SELECT FIRST 1 TU.NOME FROM TABUNIDADE TU WHERE TU.CODLO = DESDIS.CODLO ORDER BY TU.PK_TABUNIDADE) AS LOCAL, "
               "DESDIS.CFPRO, "
               "(SELECT FIRST 1 TPA.NOME FROM TABPROJATIV TPA WHERE TPA.PROJATIV = DESDIS.PROJATIV "
               "ORDER BY TPA.PK_TABPROJATIV) AS PROJATIV, DESDIS.CATEC, "
               "(SELECT FIRST 1 TC.NOME FROM TABCATEC TC WHERE TC.CATEC = DESDIS.CATEC ORDER BY TC.PK_TABCATEC) AS CATEGORIA, "
               "DESDIS.FICHA, DESDIS.DOTAC, "
               "(SELECT FIRST 1 TA.NOME FROM TABACAO TA WHERE TA.ACAO = DESDIS.ACAO AND TA.PROJATIV = DESDIS.PROJATIV "
               "ORDER BY TA.PK_TABACAO) AS ACAO "
               "FROM DESDIS "
               "WHERE DESDIS.CFPRO IS NOT NULL AND ") +
           PrimeiraLinha(QStringLiteral("DESDIS"), QStringLiteral("DESDIS"), QStringLiteral("FICHA")) + b.E() +
           QStringLiteral(" ORDER BY DESDIS.PODER, DESDIS.ORGAO, DESDIS.CODLO, DESDIS.CFPRO, DESDIS.CATEC, DESDIS.FICHA");
}

// The join serves the filter, which tests DESDIS.EMPRESA, and takes one row per FICHA so that a
// line registered twice does not double its commitments. Being an inner join, it drops commitments
// of a FICHA not registered; the last statement of SqlNaoInformados names those.
QString TDM_ANEXO_VIII::SqlRealizada(const FiltroRelatorio &c) {
    return QStringLiteral("SELECT DESPES.FICHA, SUM(DESPES.VADEM) AS REALIZADA FROM DESPES INNER JOIN ") +
           PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("DESDIS"), QStringLiteral("FICHA"), QStringLiteral("DESPES.FICHA")) +
           QStringLiteral(" WHERE DESPES.DATAE <= :DTFIM") +
           c.E() + QStringLiteral(" GROUP BY DESPES.FICHA");
}

namespace {

// The lines whose changes are ordinary (of the initial appropriation), and those of special and
// extraordinary credits.
const QString kOrdinaria = QStringLiteral("(DESDIS.DOTAC <> 0 OR DESDIS.CREDITO = 'OR')");
// The null test is spelled out because CREDITO <> 'OR' is not true for a null. With DOTAC
// recorded, a line meets one of the two conditions: DOTAC 1000 with 'ES' is ordinary, 0 with 'OR'
// is ordinary, 0 with 'ES' or with no CREDITO is extraordinary.
const QString kExtraordinaria = QStringLiteral("DESDIS.DOTAC = 0 AND (DESDIS.CREDITO <> 'OR' OR DESDIS.CREDITO IS NULL)");
// A credit's line: the allocation's first registered row, as a FICHA kept twice is one line.
const QString kFicha = PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("DESDIS"), QStringLiteral("FICHA"), QStringLiteral("DESALD.FICHA"));

} // namespace

// Reads the four kinds in one pass, each change falling into the sum whose condition it meets.
// Reductions keep their minus sign: changes of 500 and -200 on an ordinary line give ORCA_MAIS 500
// and ORCA_MENOS -200.
QString TDM_ANEXO_VIII::SqlAlteracoes(const FiltroRelatorio &b) {
    // A change of another kind becomes NULL, which SUM passes over, so the conditions can stand in
    // the columns instead of in the WHERE.
    auto soma = [](const QString &tipo, const char *sinal, const char *nome) {
        return QStringLiteral("SUM(IIF(%1 AND DESALD.VALOR %2 0, DESALD.VALOR, NULL)) AS %3")
            .arg(tipo, QLatin1String(sinal), QLatin1String(nome));
    };
    // The order of the four sums is fixed: Carrega takes them by index as orcaMais, orcaMenos,
    // extraMais and extraMenos.
    return QStringLiteral("SELECT DESDIS.FICHA, ") + soma(kOrdinaria, ">", "ORCA_MAIS") + QStringLiteral(", ") +
           soma(kOrdinaria, "<", "ORCA_MENOS") + QStringLiteral(", ") + soma(QLatin1Char('(') + kExtraordinaria + QLatin1Char(')'), ">", "EXTRA_MAIS") +
           QStringLiteral(", ") + soma(QLatin1Char('(') + kExtraordinaria + QLatin1Char(')'), "<", "EXTRA_MENOS") +
           QStringLiteral(" FROM DESALD INNER JOIN ") + kFicha +
           QStringLiteral(" WHERE DESALD.VALOR <> 0 AND DESALD.DTLAN <= :DTFIM") +
           b.E() + QStringLiteral(" GROUP BY DESDIS.FICHA");
}

// Here the kind and the sign stand in the WHERE, so a FICHA without such changes returns no row at
// all, where SqlAlteracoes may return it with a null sum. Both end as no amount for that kind, and
// FICHA comes first in both, as somaPorFicha needs.
QString TDM_ANEXO_VIII::SqlAlteracao(bool ordinaria, bool aumento, const FiltroRelatorio &b) {
    const QString &tipo = ordinaria ? kOrdinaria : kExtraordinaria;
    return QStringLiteral("SELECT DESDIS.FICHA, SUM(DESALD.VALOR) AS %1 FROM DESALD "
                          "INNER JOIN %4 WHERE %2 AND DESALD.VALOR %3 0 "
                          "AND DESALD.DTLAN <= :DTFIM")
               .arg(aumento ? QStringLiteral("ALT_MAIS") : QStringLiteral("ALT_MENOS"), tipo,
                    aumento ? QStringLiteral(">") : QStringLiteral("<"), kFicha) +
           b.E() + QStringLiteral(" GROUP BY DESDIS.FICHA");
}

QStringList TDM_ANEXO_VIII::SqlNaoInformados(const FiltroRelatorio &b) {
    // The budget lines (those not of remainders, EXTRA 'S') the trial balance leaves out (no functional
    // programme) or cannot group under their power, unit and local (one of them not given); the
    // commitments of a line not registered.
    const QString linha = QStringLiteral("SELECT 'Ficha ' || DESDIS.FICHA || ': ' || ");
    // Shared by the first two statements. An EXTRA not recorded counts as 'N', so such a line is
    // still checked.
    const QString base = QStringLiteral(" FROM DESDIS WHERE ") + PrimeiraLinha(QStringLiteral("DESDIS"), QStringLiteral("DESDIS"),
                                                                              QStringLiteral("FICHA")) +
                         QStringLiteral(" AND COALESCE(DESDIS.EXTRA, 'N') <> 'S'") + b.E();
    // The first statement takes lines with a blank CFPRO and the second those with one, so a line
    // appears in one of them at most. In the second, power and local missing give "poder, local,
    // "; the inner TRIM takes the last blank, the outer one the last comma, leaving "poder,
    // local". The third has DTFIM but no filter, the first two the filter but no DTFIM, which the
    // binding in Imprimir has to allow for.
    return {
        linha + QStringLiteral("'funcional programática não informada'") + base +
            QStringLiteral(" AND COALESCE(TRIM(DESDIS.CFPRO), '') = '' ORDER BY DESDIS.FICHA"),
        linha + QStringLiteral("TRIM(TRAILING ',' FROM TRIM(IIF(COALESCE(TRIM(DESDIS.PODER), '') = '', 'poder, ', '') || "
                               "IIF(COALESCE(TRIM(DESDIS.ORGAO), '') = '', 'órgão, ', '') || "
                               "IIF(COALESCE(TRIM(DESDIS.CODLO), '') = '', 'local, ', ''))) || ' não informado(s)'") + base +
            QStringLiteral(" AND COALESCE(TRIM(DESDIS.CFPRO), '') <> '' AND (COALESCE(TRIM(DESDIS.PODER), '') = '' OR "
                           "COALESCE(TRIM(DESDIS.ORGAO), '') = '' OR COALESCE(TRIM(DESDIS.CODLO), '') = '') ORDER BY DESDIS.FICHA"),
        QStringLiteral("SELECT DISTINCT 'Ficha ' || DESPES.FICHA || ': não cadastrada' FROM DESPES WHERE DESPES.DATAE <= :DTFIM "
                       "AND NOT EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.FICHA = DESPES.FICHA) ORDER BY 1"),
    };
}

// The start date is not used. The four texts have the same type, so a call with month and filters
// swapped still compiles; the annexes do not share one order of arguments.
void TDM_ANEXO_VIII::Imprimir(QDate, QDate dtFim, const QString &mes, const QString &vinc, const QString &ving,
                              const QString &codEnt) {
    Cabecalho(NomeEmpresa);
    Titulo(QStringLiteral("BALANCETE ORÇAMENTÁRIO DE DESPESA - "), mes);
    Carrega(dtFim, vinc, ving, codEnt);
    // Must hold the same conditions as the line filter in Carrega, so that the warning speaks of
    // the same selection of lines as the print.
    FiltroRelatorio b(QStringLiteral("B"));
    b.Entidade(QStringLiteral("DESDIS.EMPRESA"), codEnt);
    b.Texto(QStringLiteral("DESDIS.VINGRUPO"), ving);
    b.Texto(QStringLiteral("DESDIS.VINCODIGO"), vinc);
    AvisaNaoInformados(SqlNaoInformados(b), [&](vesko::data::TFDQuery &q) {
        // Only the statement on unregistered lines has this parameter, so it is looked up and not
        // assumed.
        if (auto *p = q.Params().FindParam(u"DTFIM"))
            p->setAsDate(dtFim);
        // That same statement was built without the filter; binding it there would set parameters
        // its text does not have.
        if (q.SQL().contains(b.E()))
            b.Vincula(q);
    });
    Imprime(mes);
}

void TDM_ANEXO_VIII::Carrega(QDate dtFim, const QString &vinc, const QString &ving, const QString &codEnt,
                             bool porAlteracao) {
    // Two filters, because the link group and code are tested on the commitment itself for what
    // was committed, but on the budget line for the lines and their changes. The entity is tested
    // on the line in both.
    FiltroRelatorio c(QStringLiteral("C")), b(QStringLiteral("B"));
    c.Entidade(QStringLiteral("DESDIS.EMPRESA"), codEnt);
    c.Texto(QStringLiteral("DESPES.VINGRUPO"), ving);
    c.Texto(QStringLiteral("DESPES.VINCODIGO"), vinc);
    b.Entidade(QStringLiteral("DESDIS.EMPRESA"), codEnt);
    b.Texto(QStringLiteral("DESDIS.VINGRUPO"), ving);
    b.Texto(QStringLiteral("DESDIS.VINCODIGO"), vinc);

    LeituraConjunta leitura;
    // The first hash is copied out of the returned vector, which is gone at the end of this
    // statement.
    const auto realizada = somaPorFicha(leitura, SqlRealizada(c), 1, dtFim, c)[0];
    std::vector<QHash<int, Currency>> alteracoes;
    // The pairs run in the order of SqlAlteracoes' columns, so that both ways fill the same four
    // places of alteracoes.
    if (porAlteracao)
        for (const auto &[ordinaria, aumento] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}})
            alteracoes.push_back(somaPorFicha(leitura, SqlAlteracao(ordinaria, aumento, b), 1, dtFim, b)[0]);
    else
        alteracoes = somaPorFicha(leitura, SqlAlteracoes(b), 4, dtFim, b);
    // These refer to elements of alteracoes, which must not grow or shrink while the lines are
    // read.
    const QHash<int, Currency> &orcaMais = alteracoes[0], &orcaMenos = alteracoes[1], &extraMais = alteracoes[2],
                               &extraMenos = alteracoes[3];

    // The line's own columns as read (SqlAnalitico's, in kCampos' order), then its amounts.
    const qsizetype proprias = kCampos.indexOf(QStringLiteral("Realizada"));
    const qsizetype dotac = kCampos.indexOf(QStringLiteral("DOTAC")), fichaDaLinha = kCampos.indexOf(QStringLiteral("FICHA"));
    // Without this a second load would add its lines to those of the first.
    cdsAnalitico.clear();
    leitura.le(
        SqlAnalitico(b), [&](vesko::data::TFDQuery &q) { b.Vincula(q); },
        [&](std::vector<vesko::data::Value> &&v) {
            QVariantList l;
            l.reserve(kCampos.size());
            for (qsizetype i = 0; i < proprias; ++i)
                l << vesko::report::toVariant(v[size_t(i)]);
            // The key into the sums; value() gives a default amount for a line without commitments
            // or changes.
            const int ficha = l[fichaDaLinha].toInt();
            // The reductions are already negative, hence the plain additions: DOTAC 1000 with
            // changes of 500 and -200 gives 1300. With special credits of 300 the total is 1600,
            // and with 1250 committed the difference is 350.
            const Currency orcamentario = orcaMais.value(ficha) + orcaMenos.value(ficha) + Valor(l[dotac]);
            const Currency extra = extraMais.value(ficha) + extraMenos.value(ficha);
            const Currency total = orcamentario + extra;
            // In the order of kCampos from Realizada on; append stores them by place, not by name.
            l << Moeda(realizada.value(ficha)) << Moeda(orcaMais.value(ficha)) << Moeda(orcaMenos.value(ficha))
              << Moeda(extraMais.value(ficha)) << Moeda(extraMenos.value(ficha)) << Moeda(orcamentario) << Moeda(extra)
              << Moeda(total) << Moeda(total - realizada.value(ficha));
            cdsAnalitico.append(l);
        });
}
