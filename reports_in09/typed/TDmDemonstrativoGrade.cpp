/*
 * Builds the data, the layouts and the warnings of three goods and stock reports, V to VII. _Show
 * comes first: it has the member bind its query, opens it and, when no row comes back, turns to
 * the typed table; the chosen dataset feeds the report through the pipeline ppDBDados. Imprime
 * does nothing until that choice is made. Queries, typed tables and layouts use the same field
 * names, so a field renamed in one must be renamed in the others. The warning SQL repeats the
 * conditions of the V and VI queries and has to change with them.
 */
#include "reports_in09/typed/TDmDemonstrativoGrade.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/typed/TDm_DMTDigitado.h"

using namespace vesko::report;
using vesko::ui::GridColumn;

namespace {

const QString kValor = QStringLiteral("#,0.00;-#,0.00");

CampoDigitado campo(const char *nome, TipoCampo tipo, int tamanho = 0) {
    return {QString::fromUtf8(nome), tipo, tamanho};
}

GridColumn coluna(const char *campo, const char *titulo, int largura) {
    return {QString::fromUtf8(campo), QString::fromUtf8(titulo), largura};
}

// The column headings, a line under them, and the detail line over the same columns.
struct ColunaLayout {
    const char *titulo;
    const char *campo; // "" for a heading without a field
    double largura;
    bool valor = false;
};

// The widths are shares, not millimetres: a column gets w times its share over the sum of the
// shares. Those of V add up to 8.9, so on a width of 178 one share is 20 and the description, with
// 3.5, takes 70, of which 68 hold text after the gap.
void colunas(Band &titulos, double y, Band &detalhe, const std::vector<ColunaLayout> &cs, double w) {
    double total = 0;
    for (const ColunaLayout &c : cs)
        total += c.largura;
    double x = 0;
    int i = 0;
    // Each column keeps 2 mm clear before the next: a right-aligned value and the text that starts the
    // next column would otherwise read as one word ("ValorI/D").
    constexpr double kVao = 2;
    for (const ColunaLayout &c : cs) {
        const double cw = w * c.largura / total;
        titulos.add(label(QStringLiteral("lbColuna%1").arg(i), {x, y, cw - kVao, 5}, QString::fromUtf8(c.titulo),
                          font(8, true), c.valor ? Align::Right : Align::Left));
        // The first character is read, so campo must be "" and not null when there is no field.
        // The column still takes its width, since x moves on below.
        if (*c.campo) {
            Component d = dataField(QStringLiteral("db") + QString::fromUtf8(c.campo), {x, 0, cw - kVao, 5},
                                    QString::fromUtf8(c.campo), c.valor ? kValor : QString(),
                                    c.valor ? Align::Right : Align::Left, font(8));
            d.wordWrap = d.stretch = !c.valor;
            detalhe.add(d);
        }
        x += cw;
        ++i;
    }
    titulos.add(line(QStringLiteral("lnColunas"), {0, y + 5.5, w, 1}));
    detalhe.height = 5;
}

// Where the sum of VALOR_MOV stands: under the value column.
QRectF posicaoValor(const std::vector<ColunaLayout> &cs, double w, double y) {
    // The same shares as in colunas, so the total follows the value column when a width changes.
    // For V on a width of 178 the shares before the value add up to 7.5, which puts the total at x
    // = 150 in a box 27 wide.
    double total = 0;
    for (const ColunaLayout &c : cs)
        total += c.largura;
    double x = 0;
    for (const ColunaLayout &c : cs) {
        const double cw = w * c.largura / total;
        if (c.valor)
            return {x, y, cw - 1, 5};
        x += cw;
    }
    return {w - 40, y, 40, 5};
}

// The goods' columns of V and VI; VI adds whether the good came in or went out. The bid number has a
// heading and no field: the patrimony tables do not keep it.
std::vector<ColunaLayout> colunasBens(bool comTipo) {
    std::vector<ColunaLayout> cs = {{"Nº Lei", "LEI_PAT", 1},
                                    {"Nº da Licit.", "", 1},
                                    {"Descrição do Objeto", "DISCR_PAT", 3.5},
                                    {"Uso do Bem", "NOSET_SET", 2},
                                    {"Valor", "VALOR_MOV", 1.4, true}};
    if (comTipo)
        cs.push_back({"I/D", "TIPO", 0.5});
    return cs;
}

ReportLayout layoutV() {
    ReportLayout l = LayoutDemonstrativo(QStringLiteral("T5"), AnexoI());
    l.pipeline = QStringLiteral("ppDBDados");
    const double w = l.page.printableWidth();
    const std::vector<ColunaLayout> cs = colunasBens(false);
    colunas(l.pageHeader, CabecalhoAltura, l.detail, cs, w);
    l.pageHeader.height = CabecalhoAltura + 7;
    l.summary.height = 8;
    l.summary.add(line(QStringLiteral("lnTotal"), {0, 0.5, w, 1}));
    l.summary.add(label(QStringLiteral("lbTotal"), {0, 2, w * 0.5, 5}, QStringLiteral("Total dos Béns Patrimonias"),
                        font(9, true)));
    l.summary.add(calc(QStringLiteral("ppDBCalcTotal"), posicaoValor(cs, w, 2), QStringLiteral("VALOR_MOV"), kValor,
                       CalcFunction::Sum, Align::Right, font(9, true)));
    return l;
}

ReportLayout layoutVI() {
    ReportLayout l = LayoutDemonstrativo(QStringLiteral("T6"), AnexoI());
    l.pipeline = QStringLiteral("ppDBDados");
    const double w = l.page.printableWidth();
    const std::vector<ColunaLayout> cs = colunasBens(true);
    // The report breaks where GRUPO changes from one row to the next, so the rows of a group must
    // come together; the query sees to it by sorting on GRUPO first.
    Group &g = l.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("GRUPO"));
    g.header.add(dataField(QStringLiteral("dbGRUPO"), {0, 1, w, 5}, QStringLiteral("GRUPO"), {}, Align::Left,
                           font(10, true)));
    // Here the headings belong to the group header and return with each group. They start at 7,
    // clear of the group name that ends at 6, and their line ends at 13.5, inside the height of
    // 14.
    colunas(g.header, 7, l.detail, cs, w);
    g.header.height = 14;
    g.footer.height = 8;
    g.footer.add(label(QStringLiteral("lbTotalGrupo"), {0, 1, w * 0.5, 5}, QStringLiteral("Total do Grupo"),
                       font(9, true)));
    g.footer.add(calc(QStringLiteral("ppDBCalcGrupo"), posicaoValor(cs, w, 1), QStringLiteral("VALOR_MOV"), kValor,
                      CalcFunction::Sum, Align::Right, font(9, true)));
    return l;
}

ReportLayout layoutVII() {
    ReportLayout l = LayoutDemonstrativo(QStringLiteral("T7"), AnexoI());
    l.pipeline = QStringLiteral("ppDBDados");
    const double w = l.page.printableWidth();
    l.pageHeader.add(label(QStringLiteral("lbInventario"), {0, CabecalhoAltura, w, 5},
                           QStringLiteral("Inventário dos Bens de Consumo existentes em almoxarifado no início e no "
                                          "final do exercício."),
                           font(9, true), Align::Center));
    const std::vector<ColunaLayout> cs = {{"Quantidade", "QUAN1", 1.2, true},
                                          {"Especificação", "DISC1", 4},
                                          {"Setor Responsável pela guarda", "DESTI", 2.5},
                                          {"Valor", "VATO1", 1.4, true}};
    colunas(l.pageHeader, CabecalhoAltura + 7, l.detail, cs, w);
    l.pageHeader.height = CabecalhoAltura + 14;
    return l;
}

// The joins of the goods' movements to the goods and the sectors that keep them.
const char *const kJuncoesPatrimonio =
    " FROM PT_MOVBEM M INNER JOIN PT_CADPAT P ON M.CODIGO_PAT_MOV = P.CODIGO_PAT"
    " INNER JOIN PT_CADPATS S ON S.CODIGO_SET = P.CODIGO_SET_ATU_PAT";

} // namespace

// Members are set up in the order the header declares them, m_membro last. The base and the typed
// table must read membro before it is moved from, so m_membro may not be declared ahead of
// cdsDadosXML.
TDmDemonstrativoGrade::TDmDemonstrativoGrade(Membro membro)
    : TDmDemonstrativo(membro.relatorio), cdsDados(QStringLiteral("cdsDados"), &DM->Conexao),
      cdsDadosXML(membro.tabela), m_membro(std::move(membro)) {}

QString TDmDemonstrativoGrade::NomeEmpresaAtual() {
    return NomeEmpresa;
}

// AnoExercicio is text, and toInt gives 0 when it is not a number; an empty CadCli gives 0 as
// well.
int TDmDemonstrativoGrade::Ano() {
    if (!AnoExercicio.isEmpty())
        return AnoExercicio.toInt();
    vesko::data::TFDQuery q(QStringLiteral("qrAno"), &DM->Conexao);
    q.setSQL(QStringLiteral("Select MExer from CadCli"));
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(u"MEXER")->AsString().toInt();
}

// Can be called again with another date, and the choice of dataset is then made afresh. If the
// query throws, m_dsDados keeps its earlier value, which is null on a first call.
bool TDmDemonstrativoGrade::_Show(QDate dtIni) {
    cdsDados.Close();
    PreparaConsulta(dtIni);
    cdsDados.Open();
    const bool banco = !cdsDados.IsEmpty();
    if (banco) {
        m_dsDados = &cdsDados;
    } else {
        cdsDados.Close();
        m_dsDados = &cdsDadosXML.cdsDados;
        cdsDadosXML.AbreOuCria();
    }
    // A pipeline is bound to one dataset, so it is rebuilt with the choice. The report gets a bare
    // pointer and this class keeps ownership; setDataSource must follow at once, as the old
    // pipeline is gone after this line.
    m_ppDBDados = std::make_unique<DataSetPipeline>(QStringLiteral("ppDBDados"), m_dsDados);
    relatorio.setDataSource(QStringLiteral("ppDBDados"), m_ppDBDados.get());
    return banco;
}

void TDmDemonstrativoGrade::Imprime() {
    if (!m_dsDados)
        return;
    if (m_dsDados == &cdsDadosXML.cdsDados)
        cdsDadosXML.ConfirmaPendente();
    // Runs whichever dataset is chosen, so rows that the query had to leave out are told even when
    // it gave none and the typed table is printed. VII passes an empty list, as it does not
    // override SqlNaoInformados.
    AvisaNaoInformados(SqlNaoInformados(), [this](vesko::data::TFDQuery &q) { VinculaNaoInformados(q); });
    // The report walks the same dataset the grid shows, hence the wrapper around the print. The
    // header texts are filled in before ImprimeAnual.
    PreservaCursor(*m_dsDados, [this] {
        Logo();
        DefineEntidade();
        Titulos(m_membro.tit1, m_membro.tit2);
        ImprimeAnual();
    });
}

// Returns one SELECT per kind of gap: four when contas is empty, as for V, and five for VI. The
// conditions are joined to others with AND as they come, so one with its own OR must arrive in
// brackets, as the accounts of VI do.
QStringList TDmDemonstrativoGrade::SqlBensNaoInformados(const QString &tipos, const QString &periodo,
                                                        const QString &contas) {
    // A movement without date or kind is in no period and no part; one of the demonstrative without
    // account, good or sector is out of its lines.
    const QString movimento = QStringLiteral("SELECT 'Movimento ' || M.CODIGO_MOV || ");
    const QString deles = QStringLiteral(" FROM PT_MOVBEM M WHERE ") + tipos + QStringLiteral(" AND ") + periodo;
    const QString semTipo = QStringLiteral("COALESCE(TRIM(M.TIPO_MOV), '') = ''");
    // The first query leaves out periodo, since a null date meets no comparison, and so it has no
    // :DATA parameter to bind.
    QStringList out{
        movimento + QStringLiteral("': data não informada' FROM PT_MOVBEM M WHERE M.DATA_MOV IS NULL AND (") + tipos +
            QStringLiteral(" OR ") + semTipo + QStringLiteral(") ORDER BY M.CODIGO_MOV"),
        movimento + QStringLiteral("': tipo (incorporação ou baixa) não informado' FROM PT_MOVBEM M WHERE ") + semTipo +
            QStringLiteral(" AND ") + periodo + QStringLiteral(" ORDER BY M.CODIGO_MOV"),
    };
    if (!contas.isEmpty())
        out << movimento + QStringLiteral("': conta contábil não informada'") + deles +
                   QStringLiteral(" AND COALESCE(TRIM(M.BALCO_MOV), '') = '' ORDER BY M.CODIGO_MOV");
    const QString dasContas = contas.isEmpty() ? QString() : QStringLiteral(" AND ") + contas;
    // Joining a null with || gives null, so COALESCE drops the bracket when the movement names no
    // good. Movement 12 on good 77 reads "Movimento 12 (bem 77): bem não cadastrado", and without
    // a good "Movimento 12: bem não cadastrado".
    out << movimento + QStringLiteral("COALESCE(' (bem ' || M.CODIGO_PAT_MOV || ')', '') || ': bem não cadastrado'") + deles +
               dasContas + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM PT_CADPAT P WHERE P.CODIGO_PAT = M.CODIGO_PAT_MOV)"
                                          " ORDER BY M.CODIGO_MOV");
    out << QStringLiteral("SELECT 'Bem ' || P.CODIGO_PAT || ': setor não cadastrado' FROM PT_MOVBEM M JOIN PT_CADPAT P ON "
                          "P.CODIGO_PAT = M.CODIGO_PAT_MOV WHERE ") +
               tipos + QStringLiteral(" AND ") + periodo + dasContas +
               QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM PT_CADPATS S WHERE S.CODIGO_SET = P.CODIGO_SET_ATU_PAT)"
                              " ORDER BY P.CODIGO_PAT");
    return out;
}

// --- V --------------------------------------------------------------------------------------------

TDm_DMT5::TDm_DMT5()
    : TDmDemonstrativoGrade(
          {{QStringLiteral("T5.RTM"), QStringLiteral("VESKO_ANX05_ANUAL.PDF"), QStringLiteral("ANX05"),
            QStringLiteral("VID-UZ Anx5 Anual - Bens Móveis e Imóveis Incorporados até o Final do Exercício Anterior")},
           QStringLiteral("Bens Móveis e Imóveis Incorporados até o Final do Exercício Anterior"),
           QStringLiteral("Demonstrativo Nº 05"),
           {QStringLiteral("VESKOBENSINCORPEXERCANT.XML"),
            {campo("LEI_PAT", TipoCampo::Inteiro), campo("DISCR_PAT", TipoCampo::Texto, 255),
             campo("NOSET_SET", TipoCampo::Texto, 80), campo("VALOR_MOV", TipoCampo::Real)}},
           {coluna("LEI_PAT", "Lei", 80), coluna("DISCR_PAT", "Descrição do Objeto", 420),
            coluna("NOSET_SET", "Uso do Bem", 240), coluna("VALOR_MOV", "Valor", 120)}}) {
    relatorio.layout = layoutV();
}

// Both joins are inner ones, so a movement whose good or sector is not registered drops out of the
// report; SqlNaoInformados asks for those movements.
QString TDm_DMT5::Sql() {
    return QStringLiteral("SELECT P.LEI_PAT, P.DISCR_PAT, S.NOSET_SET, M.VALOR_MOV") +
           QString::fromLatin1(kJuncoesPatrimonio) +
           QStringLiteral(" WHERE M.TIPO_MOV = 'A' AND M.DATA_MOV <= :DATAFIM");
}

// The start date is ignored: the report takes in everything up to 31 December of the year before,
// so 2024 gives 31/12/2023.
void TDm_DMT5::PreparaConsulta(QDate) {
    cdsDados.setSQL(Sql());
    cdsDados.ParamByName(u"DATAFIM")->setAsDate(QDate(Ano() - 1, 12, 31));
}

QStringList TDm_DMT5::SqlNaoInformados() const {
    return SqlBensNaoInformados(QStringLiteral("M.TIPO_MOV = 'A'"), QStringLiteral("M.DATA_MOV <= :DATA"), QString());
}

void TDm_DMT5::VinculaNaoInformados(vesko::data::TFDQuery &q) {
    // The query for missing dates has no :DATA, and FindParam then gives null instead of failing.
    if (vesko::data::TParam *p = q.Params().FindParam(u"DATA"))
        p->setAsDate(QDate(Ano() - 1, 12, 31));
}

// --- VI -------------------------------------------------------------------------------------------

TDm_DMT6::TDm_DMT6()
    : TDmDemonstrativoGrade(
          {{QStringLiteral("T6.RTM"), QStringLiteral("VESKO_ANX06_ANUAL.PDF"), QStringLiteral("ANX06"),
            QStringLiteral("VID-UZ Anx6 Anual - Bens Móveis e Imóveis Incorporados e Desincorporados no Exercício")},
           QStringLiteral("Bens Móveis e Imóveis Incorporados e Desincorporados no Exercício"),
           QStringLiteral("Demonstrativo Nº 06"),
           {QStringLiteral("VESKOBENSINCORPEXERC.XML"),
            {campo("GRUPO", TipoCampo::Texto, 256), campo("LEI_PAT", TipoCampo::Inteiro),
             campo("DISCR_PAT", TipoCampo::Texto, 255), campo("NOSET_SET", TipoCampo::Texto, 80),
             campo("VALOR_MOV", TipoCampo::Real), campo("TIPO", TipoCampo::Texto, 256)}},
           {coluna("GRUPO", "Grupo", 100), coluna("LEI_PAT", "Lei", 80),
            coluna("DISCR_PAT", "Descrição do Objeto", 420), coluna("NOSET_SET", "Uso do Bem", 240),
            coluna("VALOR_MOV", "Valor", 120), coluna("TIPO", "Tipo", 60)}}) {
    relatorio.layout = layoutVI();
}

QString TDm_DMT6::Sql() {
    // Incorporations ('A') and disposals ('B') of movable ('3311') and immovable ('3312') goods; the
    // group and kind come in as parameters so that their accents pass the connection's encoding.
    QStringList partes;
    const char *const contas[] = {"3311%", "3311%", "3312%", "3312%"};
    const char *const tipos[] = {"A", "B", "A", "B"};
    // In the condition, the two-argument arg fills %1 and %2 in one pass, so the percent sign that
    // arrives with the account is not taken for a marker; the arg after it then finds %3 as the
    // lowest marker left.
    for (int i = 0; i < 4; ++i)
        partes << QStringLiteral("SELECT CAST(:GRUPO%1 AS VARCHAR(15)) AS GRUPO, P.LEI_PAT, P.DISCR_PAT, S.NOSET_SET, "
                                 "M.VALOR_MOV, CAST(:TIPO%1 AS VARCHAR(1)) AS TIPO")
                          .arg(i + 1) +
                      QString::fromLatin1(kJuncoesPatrimonio) +
                      QStringLiteral(" WHERE M.TIPO_MOV = '%1' AND M.BALCO_MOV LIKE '%2' AND M.DATA_MOV >= :DTINI%3")
                          .arg(QLatin1String(tipos[i]), QLatin1String(contas[i]))
                          .arg(i + 1);
    // UNION ALL keeps equal rows, so two identical goods both count in the total. The positions
    // stand for GRUPO and DISCR_PAT: the first keeps each group together for the layout's group
    // break.
    return partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 3");
}

QStringList TDm_DMT6::SqlNaoInformados() const {
    return SqlBensNaoInformados(QStringLiteral("M.TIPO_MOV IN ('A', 'B')"), QStringLiteral("M.DATA_MOV >= :DATA"),
                                QStringLiteral("(M.BALCO_MOV LIKE '3311%' OR M.BALCO_MOV LIKE '3312%')"));
}

// Uses the date kept by PreparaConsulta, so the warnings cover the same period as the rows on
// show.
void TDm_DMT6::VinculaNaoInformados(vesko::data::TFDQuery &q) {
    if (vesko::data::TParam *p = q.Params().FindParam(u"DATA"))
        p->setAsDate(m_dtIni);
}

void TDm_DMT6::PreparaConsulta(QDate dtIni) {
    m_dtIni = dtIni;
    cdsDados.setSQL(Sql());
    for (int i = 1; i <= 4; ++i) {
        // Follows the order of the parts in Sql: 1 and 2 are movable, 3 and 4 immovable, with the
        // odd ones incorporated and the even ones disposed of. Changing the arrays there means
        // changing these tests.
        cdsDados.ParamByName(QStringLiteral("GRUPO%1").arg(i))
            ->setAsString(i <= 2 ? QStringLiteral("MÓVEIS") : QStringLiteral("IMÓVEIS"));
        cdsDados.ParamByName(QStringLiteral("TIPO%1").arg(i))->setAsString(i % 2 ? QStringLiteral("I") : QStringLiteral("B"));
        cdsDados.ParamByName(QStringLiteral("DTINI%1").arg(i))->setAsDate(dtIni);
    }
}

void TDm_DMT6::DefineEntidade() {
    DefineTexto(QStringLiteral("cli"), CampoCliente(QStringLiteral("CLNT1")));
}

// --- VII ------------------------------------------------------------------------------------------

TDm_DMT7::TDm_DMT7()
    : TDmDemonstrativoGrade(
          {{QStringLiteral("T7.RTM"), QStringLiteral("VESKO_ANX07_ANUAL.PDF"), QStringLiteral("ANX07"),
            QStringLiteral("VID-UZ Anx7 Anual - Inventário dos Bens de Consumo existentes em almoxarifado no Início e "
                           "no Final do Exercício")},
           QStringLiteral("Inventário dos Bens de Consumo existentes em almoxarifado no Início e no Final do Exercício"),
           QStringLiteral("Demonstrativo Nº 07"),
           {QStringLiteral("VESKOINVBENSCONSUMOALMOXEXERC.XML"),
            {campo("QUAN1", TipoCampo::Real), campo("DISC1", TipoCampo::Texto, 1024),
             campo("DESTI", TipoCampo::Texto, 50), campo("VATO1", TipoCampo::Real)}},
           {coluna("QUAN1", "Quantidade", 100), coluna("DISC1", "Especificação", 480),
            coluna("DESTI", "Setor Responsável pela Guarda", 240), coluna("VATO1", "Valor", 120)}}) {
    relatorio.layout = layoutVII();
}

// The filter on DATAE undoes the outer joins up to REQUI, so an item without a requisition in the
// period is not listed, while one whose cost centre or sector is missing stays with an empty
// sector. PK_CADEST in the grouping keeps two items apart even when their description and figures
// are equal.
QString TDm_DMT7::Sql() {
    return QStringLiteral(
        "SELECT CADEST.QUAN1, CADEST.DISC1, DESTINO.DESTI, CADEST.VATO1 FROM CADEST"
        " LEFT JOIN ICADREQ ON ICADREQ.CADPRO = CADEST.CADPRO"
        " LEFT JOIN REQUI ON REQUI.REQUI = ICADREQ.REQUI"
        " LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CODCCUSTO = ICADREQ.CODCCUSTO"
        " LEFT JOIN DESTINO ON DESTINO.COD = CENTROCUSTO.DESTINO"
        " WHERE REQUI.DATAE >= :DTINI AND REQUI.DATAE <= :DTFIM"
        " GROUP BY CADEST.PK_CADEST, DESTINO.COD, CADEST.QUAN1, CADEST.DISC1, DESTINO.DESTI, CADEST.VATO1"
        // The sector after the item only makes the order of one item's sectors the same at every printing.
        " ORDER BY CADEST.DISC1, DESTINO.DESTI");
}

// The period runs from the caller's date to the last day of the fiscal year, both included.
void TDm_DMT7::PreparaConsulta(QDate dtIni) {
    cdsDados.setSQL(Sql());
    cdsDados.ParamByName(u"DTINI")->setAsDate(dtIni);
    cdsDados.ParamByName(u"DTFIM")->setAsDate(QDate(Ano(), 12, 31));
}
