/*
 * Builds the printed page of a typed demonstrative from its member description and prints it from
 * the table held in memory. The constructor feeds the table to the report as ppDBDados and
 * installs the result of Layout, which stacks header boxes, column headings, one detail row and an
 * optional total. Headings, details and total take their columns from the same posicoes, so they
 * line up. Imprime later fills the header labels by name, so the names in Layout and Imprime must
 * match.
 */
#include "reports_in09/typed/TDm_DMTDigitado.h"

#include "core/modules/PrincipalMA.h"

using namespace vesko::report;

namespace {

constexpr double kLinha = 4;    // millimetres per heading line
constexpr double kDetalhe = 5;  // height of a detail line
constexpr double kGrupo = 5;    // the run heading over several columns ("Licitação")

struct Posicao {
    double x;
    double largura;
};

// Shares the width out in proportion to each column's peso: weights 1 and 3 over 200 mm give {0,
// 50} and {50, 150}. The weights must not add up to zero, since their sum is the divisor; an empty
// list gives an empty result.
std::vector<Posicao> posicoes(const QList<ColunaDigitada> &colunas, double largura) {
    double total = 0;
    for (const ColunaDigitada &c : colunas)
        total += c.peso;
    std::vector<Posicao> out;
    double x = 0;
    for (const ColunaDigitada &c : colunas) {
        const double w = largura * c.peso / total;
        out.push_back({x, w});
        x += w;
    }
    return out;
}

// A field the table does not define counts as text, so it is aligned left and may wrap.
bool numerico(const MembroDigitado &m, const QString &campo) {
    for (const CampoDigitado &c : m.tabela.campos)
        if (c.nome == campo)
            return c.tipo == TipoCampo::Inteiro || c.tipo == TipoCampo::InteiroLongo || c.tipo == TipoCampo::Real || c.tipo == TipoCampo::Moeda;
    return false;
}

// The column headings from `y` down, run headings above their columns; answers the height used.
double titulos(Band &band, const MembroDigitado &m, double y, double largura) {
    const std::vector<Posicao> pos = posicoes(m.colunas, largura);
    int linhas = 1;
    bool temGrupo = false;
    for (const ColunaDigitada &c : m.colunas) {
        linhas = std::max<int>(linhas, int(c.titulo.count(u'\n')) + 1);
        temGrupo = temGrupo || !c.grupo.isEmpty();
    }
    // The tallest title sets the height of the whole row: with a two-line title and one run
    // heading, 5 + 2 * 4 + 1 = 14 mm. Columns under a run get the 9 mm left below it, while the
    // others take all 14, so the bottoms meet.
    const double altura = (temGrupo ? kGrupo : 0) + linhas * kLinha + 1;
    for (int i = 0; i < m.colunas.size();) {
        const ColunaDigitada &c = m.colunas.at(i);
        // A run is made of neighbouring columns only; the same grupo further on starts a second
        // box. A column without grupo is a run of one, so fim is at least i + 1 and the outer loop
        // moves on.
        int fim = i + 1;
        while (!c.grupo.isEmpty() && fim < m.colunas.size() && m.colunas.at(fim).grupo == c.grupo)
            ++fim;
        double topo = y;
        double h = altura;
        if (!c.grupo.isEmpty()) {
            // From the left edge of the first column of the run to the right edge of its last.
            const double w = pos[size_t(fim - 1)].x + pos[size_t(fim - 1)].largura - pos[size_t(i)].x;
            Component g = label(QStringLiteral("lbGrupo%1").arg(i), {pos[size_t(i)].x, y, w, kGrupo}, c.grupo,
                                font(8, true), Align::Center);
            g.border = true;
            band.add(g);
            topo += kGrupo;
            h -= kGrupo;
        }
        for (int k = i; k < fim; ++k) {
            Component t = memo(QStringLiteral("lbTitulo%1").arg(k), {pos[size_t(k)].x, topo, pos[size_t(k)].largura, h},
                               m.colunas.at(k).titulo, font(8, true), Align::Center);
            t.stretch = false;
            t.border = true;
            band.add(t);
        }
        i = fim;
    }
    return altura;
}

} // namespace

void PreservaCursor(vesko::data::TDataSet &ds, const std::function<void()> &acao) {
    // A closed or empty dataset has no row to mark; the zero bookmark then only fills the
    // variable, because volta tests vazio first.
    const bool vazio = !ds.Active() || ds.IsEmpty();
    const auto marca = vazio ? vesko::data::TDataSet::Bookmark(0) : ds.GetBookmark();
    // Checked again at the time of return, since acao may have closed the dataset or removed the
    // marked row; the cursor then stays where it is.
    auto volta = [&] {
        if (!vazio && ds.Active() && ds.BookmarkValid(marca))
            ds.GotoBookmark(marca);
    };
    try {
        acao();
    } catch (...) {
        // The cursor goes back before the exception travels on, so a failed print does not move
        // the screen's row either.
        volta();
        throw;
    }
    volta();
}

// Works down the page header with y as the running position: each line of boxes is 5 mm high and
// moves y by 6. It reads only the member, no table rows, so it can run before the table is open.
ReportLayout TDm_DMTDigitado::Layout(const MembroDigitado &m) {
    ReportLayout l = LayoutDemonstrativo(m.modelo.section(u'.', 0, 0), AnexoI(), Paper::Letter,
                                         m.paisagem ? Orientation::Landscape : Orientation::Portrait);
    l.pipeline = QStringLiteral("ppDBDados");
    const double w = l.page.printableWidth();
    Band &h = l.pageHeader;
    double y = CabecalhoAltura;
    // Adds a fixed caption named "lb" + nome and, 1 mm after it, an empty label named nome that
    // Imprime fills. It uses the current y but does not advance it, so several boxes can share a
    // line.
    auto caixa = [&](const QString &nome, const QString &rotulo, double x, double largura, double larguraRotulo) {
        h.add(label(QStringLiteral("lb") + nome, {x, y, larguraRotulo, 5}, rotulo, font(9, true)));
        // The budget unit's name is never cut.
        Component &valor = h.add(label(nome, {x + larguraRotulo + 1, y, largura, 5}, QString(), font(9)));
        valor.keepWhole = nome == QLatin1String("DescrUnidade");
    };
    switch (m.caixas) {
    case CaixasCabecalho::UnidadeEnsino:
        // 45 mm of caption and the 1 mm gap leave w - 46 for the value, which ends at the right
        // margin.
        caixa(QStringLiteral("DescrUnidade"), QStringLiteral("Unidade Orçamentária"), 0, w - 46, 45);
        y += 6;
        caixa(QStringLiteral("DescrEnsino"), QStringLiteral("Nível de Ensino"), 0, w - 46, 45);
        y += 6;
        break;
    case CaixasCabecalho::Unidade:
        caixa(QStringLiteral("DescrUnidade"), QStringLiteral("Unidade Orçamentária"), 0, w - 46, 45);
        y += 6;
        break;
    case CaixasCabecalho::Lei:
        // Three boxes on one line: the first ends at 12 + 1 + 30 = 43 and the next starts at 44;
        // that one ends at 81 and the last starts at 82. Widening one means moving those after it.
        caixa(QStringLiteral("DescrLei"), QStringLiteral("Lei Nº"), 0, 30, 12);
        caixa(QStringLiteral("DescrDE"), QStringLiteral("de"), 44, 30, 6);
        caixa(QStringLiteral("DescrATE"), QStringLiteral("de"), 82, 40, 6);
        y += 6;
        break;
    case CaixasCabecalho::Nenhuma:
        break;
    }
    if (!m.linhaAcima.isEmpty()) {
        h.add(label(QStringLiteral("lbLinhaAcima"), {0, y, w, 5}, m.linhaAcima, font(9, true), Align::Center));
        y += 6;
    }
    // Without grouping the headings belong to the page header; with it they go in the group
    // header, under the line naming the group, and y stays as it is.
    if (m.grupoPor.isEmpty()) {
        y += titulos(h, m, y, w);
    } else {
        Group &g = l.addGroup(QStringLiteral("ppGroup1"), m.grupoPor);
        g.header.height = 0;
        g.header.add(label(QStringLiteral("lbGrupoNivel"), {0, 1, 30, 5}, QStringLiteral("Nível de Ensino"),
                           font(9, true)));
        g.header.add(dataField(QStringLiteral("db") + m.grupoPor, {31, 1, w - 31, 5}, m.grupoPor, {}, Align::Left,
                               font(9, true)));
        // The group's name takes the first 7 mm and the headings start right below, so the band is
        // 7 plus their height.
        g.header.height = 7 + titulos(g.header, m, 7, w);
    }
    h.height = y;

    const std::vector<Posicao> pos = posicoes(m.colunas, w);
    l.detail.height = kDetalhe;
    for (int i = 0; i < m.colunas.size(); ++i) {
        const ColunaDigitada &c = m.colunas.at(i);
        // A column with no field keeps its heading and its width but prints nothing in the detail.
        if (c.campo.isEmpty())
            continue;
        const bool numero = numerico(m, c.campo);
        Component d = dataField(QStringLiteral("db") + c.campo, {pos[size_t(i)].x + 0.5, 0, pos[size_t(i)].largura - 1, kDetalhe},
                                c.campo, c.formato, numero ? Align::Right : Align::Left, font(8));
        // Text wraps and lets the row grow; a number stays on one line.
        d.wordWrap = d.stretch = !numero;
        d.keepWhole = c.nome;
        l.detail.add(d);
    }
    if (m.totalValor) {
        l.summary.height = 8;
        l.summary.add(line(QStringLiteral("lnTotal"), {0, 0, w, 1}));
        l.summary.add(label(QStringLiteral("lbTotal"), {0, 2, w * 0.6, 5}, QStringLiteral("Total da Dívida Fundada Interna"),
                            font(9, true)));
        // The sum goes under the VALOR column. Its right edge, x + largura - 0.5, is the same as
        // that of the detail field, so the digits line up.
        for (int i = 0; i < m.colunas.size(); ++i)
            if (m.colunas.at(i).campo == QLatin1String("VALOR"))
                l.summary.add(calc(QStringLiteral("ppDBCalcTotal"), {pos[size_t(i)].x, 2, pos[size_t(i)].largura - 0.5, 5},
                                   QStringLiteral("VALOR"), m.colunas.at(i).formato, CalcFunction::Sum, Align::Right,
                                   font(9, true)));
    }
    return l;
}

// The pipeline points into tabela, which is declared before it and so is built first and destroyed
// last; keep that order in the class.
TDm_DMTDigitado::TDm_DMTDigitado(const MembroDigitado &membro)
    : TDmDemonstrativo(membro.relatorio()), tabela(membro.tabela), m_membro(membro),
      m_ppDBDados(QStringLiteral("ppDBDados"), &tabela.cdsDados) {
    relatorio.setDataSource(QStringLiteral("ppDBDados"), &m_ppDBDados);
    relatorio.layout = Layout(m_membro);
}

void TDm_DMTDigitado::Abre() {
    // The fields are looked up only once the table is open. A member without VALOR simply gets no
    // format.
    tabela.AbreOuCria();
    if (!m_membro.formatoGrade.isEmpty())
        if (auto *f = tabela.cdsDados.FindField(u"VALOR"))
            f->setDisplayFormat(m_membro.formatoGrade);
}

void TDm_DMTDigitado::Imprime() {
    // Comes before PreservaCursor so that the bookmark is taken after the pending row has been
    // kept or dropped.
    tabela.ConfirmaPendente();
    PreservaCursor(tabela.cdsDados, [this] {
        Logo();
        Entidade(NomeEmpresa);
        Titulos(m_membro.titulo, m_membro.numero);
        // Follows the same cases as Layout, so text is set only for labels that the member's
        // header has.
        switch (m_membro.caixas) {
        case CaixasCabecalho::UnidadeEnsino:
            DefineTexto(QStringLiteral("DescrEnsino"), DescrEnsino);
            [[fallthrough]];
        case CaixasCabecalho::Unidade:
            DefineTexto(QStringLiteral("DescrUnidade"), DescrUnidade);
            break;
        case CaixasCabecalho::Lei:
            DefineTexto(QStringLiteral("DescrLei"), DescrLei);
            DefineTexto(QStringLiteral("DescrDE"), DescrDE);
            DefineTexto(QStringLiteral("DescrATE"), DescrATE);
            break;
        case CaixasCabecalho::Nenhuma:
            break;
        }
        ImprimeAnual();
    });
}
