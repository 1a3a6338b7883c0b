/*
 * Keeps the spending statement of the legislative branch as four typed tables, the quadros, and
 * prints them as subreports of one report. A number from 1 to 4 ties the parts together: it picks
 * the seed lines, the XML file, the pipeline and the section of the layout. The constructor builds
 * tables, pipelines and layout; Abre then opens or creates the files, and Grava and Imprime work
 * on what it opened. Tag 1 gives 24A, which prints quadros 1 and 2 under its own number and PDF
 * name; the tables are the same for both variants.
 */
#include "reports_in09/typed/TDm_DMT24.h"

#include "core/modules/PrincipalMA.h"
#include "reports_in09/typed/TDm_DMTDigitado.h"

using namespace vesko::report;

namespace {

const QString kFormato = QStringLiteral("#,0.00;-#,0.00");

struct Semente {
    const char *campo;
    const char *sql = "";
    const char *tot = "";
};

// The lines of each quadro as a new year's table starts with them; SQL and TOT are kept in the file
// for the suite's other modules, never read here.
const std::vector<Semente> &sementes(int quadro) {
    static const std::vector<Semente> q1 = {
        {"RECEITA TRIBUTÁRIA PRÓPRIA",
         "codre like '111%' and not like '1112.02% ' and not like '1113.05% ' and not like '1112.08% ' "},
        {"IPTU", "codre like '1112.02%' "},
        {"ISS", "codre like '1113.05%' "},
        {"ITBI (inter vivos)", "codre like '1112.08%' "},
        {"Dívida Ativa Tributária (impostos,Multas e Juros)",
         "codre like '1911.38%' and codre like '1911.39%' and codre like '1911.40%' and codre like '1913.11%' and "
         "codre like '1913.12%' and codre like '1913.13%' and codre like '1931.11%' and codre like '1931.12%' and "
         "codre like '1931.13%' "},
        {"TRANSFERÊNCIAS-ESTADO", "", "7+8+9+"},
        {"ICMS", "codre like '1722.01.01%' "},
        {"IPVA", "codre like '1722.01.02%' "},
        {"IPI - Exportação", "codre like '1722.01.04%' "},
        {"TRANSFERÊNCIAS DA UNIÃO", "", "11+12+13+14+15+"},
        {"FPM", "codre like '1721.01.02%' "},
        {"ITR", "codre like '1721.01.05%' "},
        {"Outras Transferências União - Imposto s/Ouro", "codre like '1721.01.32%' "},
        {"ICMS Dês. - Lei Complementar nº 87/96", "codre like '1721.09.01%' "},
        {"IRRF", "codre like '1112.04.31%' and codre like '1112.04.34%' "},
    };
    static const std::vector<Semente> q2 = {
        {"RECEITA TRIBUTÁRIA E TRANSFERÊNCIAS (total quadro 1) - A"},
        {"Teto Constitucional (percentual de A- arts.29-A, incisos I a IV, e 168, CF)"},
        {"Repasse Efetivo (comprovado)"},
    };
    static const std::vector<Semente> q3 = {
        {"Subsídios dos Vereadores"},
        {"Pessoal Civil"},
        {"Obrigações Patronais (FGTS e INSS)"},
        {"Convocação Extraordinária (inciso II do § 6º do art.57 CF/88)"},
        {"Outras Despesas de Pessoal (art.18, parágrafo 1º da LRF)"},
        {"Outras Despesas (material, serviços e investimentos)"},
        {"(-) inativos"},
        {"DESPESA TOTAL DO PODER LEGISLATIVO (A)"},
        {"RECEITA TRIBUTÁRIA E TRANSFERÊNCIAS (total quadro 1) - B"},
        {"Despesa Total da Câmara - Limite Legal - percentual de B - art. 29-A, inciso I a IV CF/88 e art. 1º, IN "
         "004/2001 - TCE/MA"},
        {"Limite Apurado (A/B)"},
    };
    static const std::vector<Semente> q4 = {
        {"Subsídios dos Vereadores"},
        {"Pessoal Civil"},
        {"Outras Despesas de Pessoal (art. 18, parágrafo 1º da LRF)"},
        {"(-) Obrigações Patronais*"},
        {"(-) Inativos"},
        {"DESPESA TOTAL COM A FOLHA DE PAGAMENTO (A)"},
        {"TOTAL DO REPASSE (B)"},
        {"Despesa Total com Folha de Pagamento da Câmara - Limite Legal - 70% de B - (art. 29-A,§ 1º da CF e art. "
         "5º da IN 004/2001 do TCE/MA)"},
        {"Limite Apurado (A/B)"},
    };
    switch (quadro) {
    case 1:
        return q1;
    case 2:
        return q2;
    case 3:
        return q3;
    default:
        return q4;
    }
}

struct Secao {
    const char *titulo;
    const char *subtitulo;
    const char *lei;
    const char *coluna;
};

const Secao kSecoes[4] = {
    {"QUADRO 1", "RECEITA TRIBUTÁRIA E TRANSFERÊNCIAS CONSTITUCIONAIS *", "(art. 153, § 5º e arts. 158 e 159 CF/88)",
     "RECEITA DE IMPOSTOS E TRANSFERÊNCIAS"},
    {"QUADRO 2", "REPASSE", "(arts. 29-A, incisos I a IV, e 168, CF )", "ESPECIFICAÇÃO"},
    {"QUADRO 3", "PERCENTUAL DE APLICAÇÃO DA DESPESA TOTAL DO PODER LEGISLATIVO", "(arts. 29-A, incisos I a IV, CF/88 )",
     "ESPECIFICAÇÃO"},
    {"QUADRO 4", "PERCENTUAL DE APLICAÇÃO COM FOLHA DE PAGAMENTO", "(arts. 29-A, § 1º , CF/88 )",
     "DESPESA COM FOLHA DE PAGAMENTO"},
};

// q must be 1 to 4, as it indexes kSecoes unchecked. It is also appended to the component names,
// so that the four sections of one report do not share any.
ReportLayout secao(int q, double w) {
    const Secao &s = kSecoes[q - 1];
    const QString n = QString::number(q);
    ReportLayout l;
    l.pipeline = QStringLiteral("ppDBQuadro") + n;
    l.noData = NoDataBehaviour::BlankReport;
    Band &t = l.title;
    t.add(label(QStringLiteral("lbQuadro") + n, {0, 2, w, 5}, QString::fromUtf8(s.titulo), font(10, true),
                Align::Center));
    t.add(label(QStringLiteral("lbSubtitulo") + n, {0, 7, w, 5}, QString::fromUtf8(s.subtitulo), font(9, true),
                Align::Center));
    t.add(label(QStringLiteral("lbLei") + n, {0, 12, w, 5}, QString::fromUtf8(s.lei), font(8), Align::Center));
    // The amount has a fixed 45 and the percentage, in quadro 2 alone, 20; the description gets
    // what is left. On a width of 250 that is 205, or 185 in quadro 2.
    const double valor = 45, pct = q == 2 ? 20 : 0;
    const double campo = w - valor - pct;
    t.add(label(QStringLiteral("lbCampo") + n, {0, 18, campo, 5}, QString::fromUtf8(s.coluna), font(9, true)));
    t.add(label(QStringLiteral("lbValor") + n, {campo, 18, valor, 5},
                q == 1 ? QStringLiteral("TOTAL APURADO") : QStringLiteral("VALOR"), font(9, true), Align::Right));
    if (q == 2)
        t.add(label(QStringLiteral("lbPercent") + n, {campo + valor, 18, pct, 5}, QStringLiteral("%"), font(9, true),
                    Align::Right));
    t.add(line(QStringLiteral("lnTitulo") + n, {0, 23.5, w, 1}));
    t.height = 25;
    l.detail.height = 5;
    Component c = dataField(QStringLiteral("dbCampo") + n, {0, 0, campo - 1, 5}, QStringLiteral("CAMPO"), {},
                            Align::Left, font(8));
    c.wordWrap = c.stretch = true;
    l.detail.add(c);
    l.detail.add(dataField(QStringLiteral("dbValor") + n, {campo, 0, valor, 5}, QStringLiteral("VALOR"), kFormato,
                           Align::Right, font(8)));
    // PERCENT is a field of quadro 2's table alone, so a component for it in another section would
    // find no column.
    if (q == 2)
        l.detail.add(dataField(QStringLiteral("dbPercent") + n, {campo + valor, 0, pct, 5}, QStringLiteral("PERCENT"),
                               {}, Align::Right, font(8)));
    return l;
}

// Both variants use the same report model; their PDF names differ, so the file of one does not
// overwrite that of the other.
MembroRelatorio membroDaVariante(int tag) {
    const QString titulo = QStringLiteral("Despesa Total do Poder Legislativo");
    if (tag == 1)
        return {QStringLiteral("T24.RTM"), QStringLiteral("VESKO_ANX24A_ANUAL.PDF"), QStringLiteral("ANX24a"),
                QStringLiteral("VID-UZ Anx24a Anual - ") + titulo};
    return {QStringLiteral("T24.RTM"), QStringLiteral("VESKO_ANX24_ANUAL.PDF"), QStringLiteral("ANX24"),
            QStringLiteral("VID-UZ Anx24 Anual - ") + titulo};
}

} // namespace

DefinicaoTabela TDm_DMT24::DefinicaoQuadro(int numero) {
    DefinicaoTabela d;
    d.arquivo = QStringLiteral("VESKODESPESLEGISQ%1.XML").arg(numero);
    d.campos = {{QStringLiteral("COD"), TipoCampo::Inteiro},
                {QStringLiteral("SQL"), TipoCampo::Texto},
                {QStringLiteral("TOT"), TipoCampo::Texto},
                {QStringLiteral("CAMPO"), TipoCampo::Texto},
                {QStringLiteral("VALOR"), TipoCampo::Real}};
    if (numero == 2)
        d.campos << CampoDigitado{QStringLiteral("PERCENT"), TipoCampo::Inteiro};
    d.campoOrdem = QStringLiteral("COD");
    int cod = 1;
    for (const Semente &s : sementes(numero)) {
        // cod++ runs once per line, so the numbers go 1, 2, 3 without gaps, and campoOrdem names
        // them as the order. Amounts start at 0, while PERCENT gets no starting value.
        LinhaSemente linha{{QStringLiteral("COD"), cod++}, {QStringLiteral("CAMPO"), QString::fromUtf8(s.campo)},
                           {QStringLiteral("VALOR"), 0.0}};
        if (*s.sql)
            linha.append({QStringLiteral("SQL"), QString::fromUtf8(s.sql)});
        if (*s.tot)
            linha.append({QStringLiteral("TOT"), QString::fromUtf8(s.tot)});
        d.sementes << linha;
    }
    return d;
}

ReportLayout TDm_DMT24::Layout() {
    ReportLayout l = LayoutDemonstrativo(QStringLiteral("T24"), AnexoI(), Paper::Letter, Orientation::Landscape);
    // Each quadro goes on a page of its own; every page has the family's header and page number.
    const double w = l.page.printableWidth();
    l.detail.height = 10;
    // Quadro 1 is a Child and goes on the page the main report has begun; the others are Sections.
    // Imprime looks up the names ppSubQuadro3 and ppSubQuadro4 to show or hide those two.
    for (int q = 1; q <= 4; ++q)
        l.detail.add(subReport(QStringLiteral("ppSubQuadro%1").arg(q), {0, 0, w, 10}, secao(q, w),
                               q == 1 ? SubReportKind::Child : SubReportKind::Section));
    return l;
}

TDm_DMT24::TDm_DMT24(int tag) : TDmDemonstrativo(membroDaVariante(tag)), vTag(tag) {
    for (int q = 1; q <= 4; ++q) {
        // The table comes before its pipeline, which takes the address of the table's cdsDados.
        // Both are owned here, while the report gets a bare pointer, so neither may be replaced
        // without setting the data source again.
        Quadros[size_t(q - 1)] = std::make_unique<TTabelaDigitada>(DefinicaoQuadro(q));
        m_pipelines[size_t(q - 1)] = std::make_unique<DataSetPipeline>(QStringLiteral("ppDBQuadro%1").arg(q),
                                                                       &Quadro(q).cdsDados);
        relatorio.setDataSource(QStringLiteral("ppDBQuadro%1").arg(q), m_pipelines[size_t(q - 1)].get());
    }
    relatorio.layout = Layout();
}

void TDm_DMT24::Abre() {
    // Declared outside the try so that the handler knows which quadro failed.
    int q = 1;
    try {
        for (; q <= 4; ++q) {
            Quadro(q).AbreOuCria();
            // The field is reached once the table is open. Quadro 2 keeps its default format in
            // the dataset, though the report prints its amounts with kFormato as well.
            if (q != 2)
                Quadro(q).cdsDados.FieldByName(u"VALOR")->setDisplayFormat(kFormato);
        }
    } catch (const vesko::Error &e) {
        // The later quadros stay unread: no rows, their files untouched, never saved over.
        for (int k = q + 1; k <= 4; ++k)
            Quadro(k).NaoLida(e.message());
        // Passed on after the marking, so the caller still learns of the failure. If quadro 2
        // fails, 3 and 4 are marked; if quadro 4 fails, none is left to mark.
        throw;
    }
}

void TDm_DMT24::Grava() {
    // All four are handed over together, quadros 3 and 4 too under 24A, which does not print them.
    GravaTabelas({&Quadro(1), &Quadro(2), &Quadro(3), &Quadro(4)});
}

void TDm_DMT24::Imprime() {
    for (auto &q : Quadros)
        q->ConfirmaPendente();
    // PreservaCursor takes one dataset, so the calls are nested: the print runs inside all four,
    // as it reads from more than one table.
    PreservaCursor(Quadro(1).cdsDados, [&] {
        PreservaCursor(Quadro(2).cdsDados, [&] {
            PreservaCursor(Quadro(3).cdsDados, [&] {
                PreservaCursor(Quadro(4).cdsDados, [&] {
                    Logo();
                    Entidade(NomeEmpresa);
                    Titulos(QStringLiteral("Despesa Total do Poder Legislativo"),
                            vTag == 1 ? QStringLiteral("Demonstrativo Nº 24A") : QStringLiteral("Demonstrativo Nº 24"));
                    // Set in both directions before the print, so the result follows vTag and not
                    // what the layout held before.
                    for (int q = 3; q <= 4; ++q)
                        if (Component *c = relatorio.layout.find(QStringLiteral("ppSubQuadro%1").arg(q)))
                            c->visible = vTag != 1;
                    ImprimeAnual();
                });
            });
        });
    });
}
