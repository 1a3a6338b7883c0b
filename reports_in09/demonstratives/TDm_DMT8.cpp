/*
 * Works out per commitment what was carried over or inscribed as a remainder, what was paid and
 * cancelled and what balance is left, and prints it in landscape. Imprime loads five lookup tables
 * keyed by PKEMP, reports missing data, then runs the main query and joins the two in memory;
 * Calcula splits the payments and derives the balance before a row goes into cdsDados. The field
 * list kCampos, the column table kColunas and the row appended in Imprime have to stay in step.
 */
#include "reports_in09/demonstratives/TDm_DMT8.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;
using vesko::Currency;

namespace {

// The part after the semicolon is for negative amounts: a balance falls below zero when payments
// and cancellations exceed what was carried over or inscribed.
const QString kValor = QStringLiteral("#,0.00;-#,0.00");

// The order is binding, because Imprime appends its values by position. PKEMP, BAIXAP and the four
// EMPPAGO and SUBPAGO fields are stored without a column in kColunas.
const QStringList kCampos{
    QStringLiteral("PKEMP"),     QStringLiteral("NEMPG"),     QStringLiteral("ANO"),      QStringLiteral("NOME"),
    QStringLiteral("SALDOANT"),  QStringLiteral("PROCESSADO"), QStringLiteral("NPROCESSADO"), QStringLiteral("ANULADO"),
    QStringLiteral("BAIXAP"),    QStringLiteral("EMPPAGOP"),  QStringLiteral("EMPPAGONP"), QStringLiteral("SUBPAGOP"),
    QStringLiteral("SUBPAGONP"), QStringLiteral("PAGOP"),     QStringLiteral("PAGONP"),   QStringLiteral("SALDO")};

// A commitment's line: the allocation's first registered row, as a FICHA kept twice is one line.
const QString kFicha = PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("DESDIS"), QStringLiteral("FICHA"), QStringLiteral("DESPES.FICHA"));

// One part of the main query: the commitments of CALCULA_APAGAR at `data` with their creditor (its first
// registered row, as a creditor kept twice must not list a commitment twice) and line.
QString parte(const QString &data, const QString &valores, const QString &condicao) {
    // `data` is the name of a parameter, not a date: it becomes ":INICIO" or ":FIMANO". `valores`
    // must give SALDOANT, PROCESSADO and NPROCESSADO in this order, because UNION ALL matches
    // columns by position and takes their names from the first part.
    return QStringLiteral("SELECT DESPES.PKEMP, DESPES.NEMPG, EXTRACT(YEAR FROM DESPES.DATAE) AS ANO, DESFOR.NOME, ") +
           valores + QStringLiteral(" FROM CALCULA_APAGAR(:%1) CA INNER JOIN DESPES ON DESPES.PKEMP = CA.PKEMP "
                                    "INNER JOIN %2 INNER JOIN %3 WHERE ")
                         .arg(data, PrimeiroCadastro(QStringLiteral("DESFOR"), QStringLiteral("DESFOR"), QStringLiteral("CODIF"), QStringLiteral("DESPES.CODIF")), kFicha) +
           condicao;
}

// Fills the amount columns a part has no figure for. The cast gives the zero an amount's type with
// two decimals, so the united columns agree in type.
const QString kZero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");

// A commitment is known by its number within its allocation's entity: a payment of another entity
// under the same number is that entity's; one stored without entity (or of a line without entity)
// is its commitment's.
const QString kPagamentoDaEntidade =
    QStringLiteral(" AND (R.EMPRESA IS NULL OR DESDIS.EMPRESA IS NULL OR R.EMPRESA = DESDIS.EMPRESA)");

// An empty titulo1 means no group heading starts at this column. `valor` decides on right
// alignment, the number format and a total in the summary.
struct Coluna {
    const char *titulo1;
    const char *titulo2;
    const char *campo;
    double largura;
    bool valor;
};

// A group heading covers its own column and the next one, so the pairs under "Inscrição" and
// "Baixa" must stay adjacent and equally wide. The widths add up to 272 (16 + 13 + 68 + 7 times
// 25), which the printable width has to hold.
const Coluna kColunas[] = {
    {"", "NE", "NEMPG", 16, false},
    {"", "Exerc.", "ANO", 13, false},
    {"", "Credor", "NOME", 68, false},
    {"", "Saldo Anterior", "SALDOANT", 25, true},
    {"Inscrição", "Processados", "PROCESSADO", 25, true},
    {"", "Não Processados", "NPROCESSADO", 25, true},
    {"Baixa", "Processados", "PAGOP", 25, true},
    {"", "Não Processados", "PAGONP", 25, true},
    {"", "Anulação", "ANULADO", 25, true},
    {"", "Saldo", "SALDO", 25, true},
};

// Adds 12 to the common header: 5 for the group headings, 5 for the column titles and the rest for
// the line at 11. The width is read from the page, so the orientation has to be set before this
// call.
void layoutColunas(ReportLayout &l) {
    const double w = l.page.printableWidth();
    l.pageHeader.height = CabecalhoAltura + 12;
    l.detail.height = 5;
    l.summary.height = 8;
    l.summary.add(line(QStringLiteral("lnTotal"), {0, 0.5, w, 1}));
    l.summary.add(label(QStringLiteral("lbTotal"), {0, 2, 40, 5}, QStringLiteral("Total"), font(8, true)));
    // The left edge of the current column, shared by its title, field and total so that they line
    // up. The boxes are 1 narrower than their space, which leaves a gap between neighbours.
    double x = 0;
    for (const Coluna &c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        const Align a = c.valor ? Align::Right : Align::Left;
        if (*c.titulo1)
            l.pageHeader.add(label(QStringLiteral("lb1") + campo, {x, CabecalhoAltura, 2 * c.largura - 1, 5},
                                   QString::fromUtf8(c.titulo1), font(8, true), Align::Center));
        l.pageHeader.add(label(QStringLiteral("lb") + campo, {x, CabecalhoAltura + 5, c.largura - 1, 5},
                               QString::fromUtf8(c.titulo2), font(7, true), a));
        // Held by reference so that the settings made below reach the component in the band and
        // not a copy of it.
        Component &d = l.detail.add(dataField(QStringLiteral("db") + campo, {x, 0, c.largura - 1, 5}, campo,
                                              c.valor ? kValor : QString(), a, font(7)));
        if (!c.valor && campo == QLatin1String("NOME"))
            d.wordWrap = d.stretch = d.keepWhole = true; // the creditor
        // The flag decides here, not the data type: NEMPG and ANO are numbers too, but their sum
        // would mean nothing.
        if (c.valor)
            l.summary.add(calc(QStringLiteral("tot") + campo, {x, 2, c.largura - 1, 5}, campo, kValor,
                               CalcFunction::Sum, Align::Right, font(7, true)));
        x += c.largura;
    }
    l.pageHeader.add(line(QStringLiteral("lnColunas"), {0, CabecalhoAltura + 11, w, 1}));
}

// A commitment with no row in the table gives an empty list, and a column missing from the list
// gives a default amount, so the caller gets zero in both cases without testing.
Currency valor(const QHash<qint64, QList<Currency>> &tabela, qint64 chave, int coluna = 0) {
    return tabela.value(chave).value(coluna);
}

// What the demonstrative cannot count as the suite holds it, each a line of the warning: a commitment
// up to the period's end whose line is not registered or has no balance-sheet code (it is in no part),
// whose creditor is not registered, whose amount or sub-commitment mark is missing; a remainder's line
// without its marks of remainder (EXTRA) or of processed (RPROC), whose payments count in no column; a
// payment or liquidation without date, amount or commitment; a payment another entity stored under the
// commitment's number (it counts in that entity, not here).
QStringList sqlNaoInformados(const FiltroRelatorio &c, bool fimDoAno) {
    // The lines the demonstrative counts: the remainders' ('3211...'), and at the close of the year
    // the budget lines whose commitments of the year it inscribes.
    const QString dasLinhas = fimDoAno ? QStringLiteral(" AND (DESDIS.BALCO LIKE '3211%' OR (DESDIS.EXTRA = 'N' AND "
                                                        "EXTRACT(YEAR FROM DESPES.DATAE) = :ANO))")
                                       : QStringLiteral(" AND DESDIS.BALCO LIKE '3211%'");
    const QString empenho = SqlEmpenhoNaoInformado(QStringLiteral("DESPES"));
    // The LEFT JOIN keeps commitments whose line is not registered, with DESDIS columns null; the
    // first query looks for exactly those. A commitment without TPEM stays in, as COALESCE makes
    // it differ from 'AN'.
    const QString base = QStringLiteral(" FROM DESPES LEFT JOIN ") + kFicha +
                         QStringLiteral(" WHERE DESPES.DATAE <= :DTFIM AND COALESCE(DESPES.TPEM, '') <> 'AN'");
    // Narrowed to the counted lines. The first two queries start from `base` instead, because a
    // line that is unregistered or has no BALCO would fail the LIKE test in dasLinhas and never be
    // reported.
    const QString linha = base + dasLinhas + c.E();
    // The number is wrapped in COALESCE because joining a null to a text makes the whole text
    // null, which would lose the message.
    const QString pagamento = QStringLiteral("'Pagamento do empenho ' || COALESCE(CAST(DESPES.NEMPG AS VARCHAR(20)), '')");
    // Becomes null as a whole when the date expression is null; the COALESCE around it in the
    // query below then leaves out " de " along with the date.
    const QString dia = QStringLiteral("' de ' || ") + SqlDataNaoInformados(QStringLiteral("R.DTLAN"));
    // The queries do not share one set of parameters: some lack :DTFIM, :ANO or the entity
    // condition, so Imprime looks before it binds. A payment lacking both amount and date is named
    // once, under the amount, since the query on dates asks for a VALOR that is not null.
    return {
        QStringLiteral("SELECT ") + empenho + QStringLiteral(" || 'ficha não cadastrada'") + base +
            QStringLiteral(" AND DESDIS.PK_DESDIS IS NULL ORDER BY DESPES.NEMPG"),
        QStringLiteral("SELECT ") + empenho + QStringLiteral(" || 'conta contábil da ficha não informada'") + base +
            QStringLiteral(" AND DESDIS.PK_DESDIS IS NOT NULL AND COALESCE(TRIM(DESDIS.BALCO), '') = ''") + c.E() +
            QStringLiteral(" ORDER BY DESPES.NEMPG"),
        QStringLiteral("SELECT ") + empenho + QStringLiteral(" || 'credor ' || COALESCE(CAST(DESPES.CODIF AS VARCHAR(20)), '') || ' não cadastrado'") +
            linha + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM DESFOR F WHERE F.CODIF = DESPES.CODIF) ORDER BY DESPES.NEMPG"),
        QStringLiteral("SELECT ") + empenho + QStringLiteral(" || 'valor não informado'") + linha +
            QStringLiteral(" AND DESPES.VADEM IS NULL ORDER BY DESPES.NEMPG"),
        QStringLiteral("SELECT ") + empenho + QStringLiteral(" || 'marca de subempenho não informada'") + linha +
            QStringLiteral(" AND DESPES.SUBEM IS NULL ORDER BY DESPES.NEMPG"),
        QStringLiteral("SELECT DISTINCT ") + empenho + QStringLiteral(" || 'marca de restos a pagar da ficha não informada'") +
            linha + QStringLiteral(" AND COALESCE(TRIM(DESDIS.EXTRA), '') = '' ORDER BY 1"),
        QStringLiteral("SELECT DISTINCT ") + empenho + QStringLiteral(" || 'marca de processado da ficha não informada'") +
            linha + QStringLiteral(" AND DESDIS.EXTRA = 'S' AND COALESCE(TRIM(DESDIS.RPROC), '') = '' ORDER BY 1"),
        QStringLiteral("SELECT ") + pagamento + QStringLiteral(" || COALESCE(") + dia +
            QStringLiteral(", '') || ': valor não informado' FROM RATEIO_PAGAMENTO R JOIN DESPES ON DESPES.PKEMP = R.PKEMP "
                           "LEFT JOIN ") + kFicha +
            QStringLiteral(" WHERE (R.DTLAN <= :DTFIM OR R.DTLAN IS NULL) AND R.VALOR IS NULL") + dasLinhas + kPagamentoDaEntidade +
            c.E() + QStringLiteral(" ORDER BY DESPES.NEMPG, R.DTLAN"),
        QStringLiteral("SELECT ") + pagamento + QStringLiteral(" || ': data não informada' FROM RATEIO_PAGAMENTO R JOIN DESPES ON "
                                                           "DESPES.PKEMP = R.PKEMP LEFT JOIN ") + kFicha +
            QStringLiteral(" WHERE R.DTLAN IS NULL AND R.VALOR IS NOT NULL") + dasLinhas + kPagamentoDaEntidade + c.E() +
            QStringLiteral(" ORDER BY DESPES.NEMPG"),
        SqlPagamentoDeOutraEntidade(QStringLiteral("DESPES"), QStringLiteral("DESDIS"), QStringLiteral("DTFIM"),
                                    dasLinhas + c.E()),
        QStringLiteral("SELECT DISTINCT 'Pagamento da ordem ' || COALESCE(CAST(R.ORDPG AS VARCHAR(20)), '') || ': empenho não informado' "
                       "FROM RATEIO_PAGAMENTO R WHERE R.PKEMP IS NULL AND (R.DTLAN <= :DTFIM OR R.DTLAN IS NULL) ORDER BY 1"),
        QStringLiteral("SELECT DISTINCT 'Liquidação do empenho ' || COALESCE(CAST(DESPES.NEMPG AS VARCHAR(20)), '') || ': valor não informado' "
                       "FROM VIEWLIQ L JOIN DESPES ON DESPES.PKEMP = L.PKEMP LEFT JOIN ") + kFicha +
            QStringLiteral(" WHERE L.VADEM IS NULL") + dasLinhas + c.E() + QStringLiteral(" ORDER BY 1"),
    };
}

} // namespace

TDm_DMT8::TDm_DMT8()
    : TDmDemonstrativo({QStringLiteral("T8.RTM"), QStringLiteral("VESKO_ANX08_ANUAL.PDF"), QStringLiteral("ANX08"),
                        QStringLiteral("VID-UZ Anx8 Anual - Restos a Pagar Inscritos e Pagos no Exercício")}),
      cdsDados(kCampos) {
    // The name must equal the one given to layout.pipeline below, as it ties the detail band's
    // rows to cdsDados.
    relatorio.setDataSource(QStringLiteral("ppDBDados"), &cdsDados);
    relatorio.layout = LayoutDemonstrativo(QStringLiteral("T8"), AnexoI());
    // Has to come before printableWidth() is read, here and in layoutColunas, or the widths would
    // be those of the portrait page.
    relatorio.layout.page.orientation = Orientation::Landscape;
    relatorio.layout.pipeline = QStringLiteral("ppDBDados");
    // The header was laid out for the portrait width: spread it over the landscape page.
    const double w = relatorio.layout.page.printableWidth();
    // The result of find is used without a test, so these names must exist in the layout
    // LayoutDemonstrativo returns.
    for (const char *nome : {"Tit1", "cli", "Tit2", "lnCabecalho"})
        relatorio.layout.find(QString::fromLatin1(nome))->rect.setWidth(w);
    // Moves the component without resizing it: its left edge ends up 50 from the right end of the
    // printable width.
    relatorio.layout.find(QStringLiteral("ppPagina"))->rect.moveLeft(w - 50);
    layoutColunas(relatorio.layout);
}

// The entity is tested on the line and the vínculo on the commitment, so a query that carries this
// condition has to join both DESDIS and DESPES.
FiltroRelatorio TDm_DMT8::Condicoes(const QString &VING, const QString &VINC) {
    return CondicoesVinculo(QStringLiteral("DESDIS.EMPRESA"), QStringLiteral("DESPES.VINGRUPO"),
                            QStringLiteral("DESPES.VINCODIGO"), VING, VINC);
}

// With ANO 2023, a '3211' commitment of 2021 falls in the first part and shows its amount at
// INICIO as previous balance; one dated 2023 falls in the second and shows it as inscribed,
// processed or not. At the close of the year a third part adds the 2023 commitments on lines with
// EXTRA 'N', valued at FIMANO.
QString TDm_DMT8::SqlDados(const FiltroRelatorio &c, bool fimDoAno) {
    const QString ano = QStringLiteral("EXTRACT(YEAR FROM DESPES.DATAE)");
    QString sql =
        parte(QStringLiteral("INICIO"), QStringLiteral("CA.APAGAR AS SALDOANT, %1 AS PROCESSADO, %1 AS NPROCESSADO").arg(kZero),
              QStringLiteral("DESDIS.BALCO LIKE '3211%'") + c.E() + QStringLiteral(" AND ") + ano +
                  QStringLiteral(" < :ANO")) +
        QStringLiteral("\nUNION ALL\n") +
        parte(QStringLiteral("INICIO"), kZero + QStringLiteral(", CA.PROCESSADO, CA.NPROCESSADO"),
              QStringLiteral("DESDIS.BALCO LIKE '3211%'") + c.E() + QStringLiteral(" AND ") + ano +
                  QStringLiteral(" = :ANO"));
    // The parameter :FIMANO exists only in this part, so Imprime has to bind it under the same
    // flag.
    if (fimDoAno)
        sql += QStringLiteral("\nUNION ALL\n") +
               parte(QStringLiteral("FIMANO"), kZero + QStringLiteral(", CA.PROCESSADO, CA.NPROCESSADO"),
                     ano + QStringLiteral(" = :ANO AND DESDIS.EXTRA = 'N'") + c.E());
    // A union is sorted by column position: 3 is the commitment's year, 4 the creditor's name.
    // Reordering the columns in parte() would change the sorting.
    return sql + QStringLiteral("\nORDER BY 3, 4");
}

// `qual` is PAGO or one of EMPPAGOP, EMPPAGONP, SUBPAGOP and SUBPAGONP. The first column has to be
// PKEMP and the amounts follow it, because lookup() reads them by position: for PAGO, VAPAG is
// amount 0 and ANULA amount 1.
QString TDm_DMT8::SqlLookup(const QString &qual, const FiltroRelatorio &c) {
    if (qual == QLatin1String("PAGO"))
        return QStringLiteral("SELECT S.PKEMP, SUM(S.VAPAG + S.VAPAGANULA + S.VALIQANULA) AS VAPAG, "
                              "SUM(S.VADEMANULA) AS ANULA FROM CALCULA_SITUACAO_COM_ANULACAO(:DTFIM) S "
                              "INNER JOIN DESPES ON DESPES.PKEMP = S.PKEMP INNER JOIN ") + kFicha +
               QStringLiteral(" WHERE DESDIS.BALCO LIKE '3211%'") +
               c.E() + QStringLiteral(" GROUP BY S.PKEMP");
    const bool sub = qual.startsWith(QLatin1String("SUB"));
    // EMPPAGONP and SUBPAGONP end in "PAGONP", so this test does not catch them.
    const bool processado = qual.endsWith(QLatin1String("PAGOP"));
    // A payment is found once whatever the number of its liquidations: the liquidation decides
    // only in which column it counts.
    const QString liquidacao =
        sub ? QStringLiteral("EXISTS (SELECT 1 FROM VIEWLIQ L WHERE L.PKEMP = DS.PKEMP AND L.NUMSUB = DS.NUMLIQ AND ")
            : QStringLiteral("EXISTS (SELECT 1 FROM VIEWLIQ L WHERE L.PKEMP = DESPES.PKEMP AND ");
    // Mark and date have to agree: RPROC 'S' goes with a liquidation before INICIOANO, 'N' with
    // one on or after it. With INICIOANO at 1 January 2023, a payment on an 'S' line liquidated on
    // 15 December 2022 counts as processed. The SUB variants reach the liquidation through the
    // payment's sub-commitment, while the EMP variants take commitments with SUBEM = 0, so no
    // payment enters both. The EXISTS opened in `liquidacao` is closed by the date test.
    return QStringLiteral("SELECT DESPES.PKEMP, SUM(R.VALOR) AS VAPAG FROM RATEIO_PAGAMENTO R "
                          "INNER JOIN DESPES ON DESPES.PKEMP = R.PKEMP ") +
           (sub ? QStringLiteral("INNER JOIN DESSUB DS ON DS.PKEMP = R.PKEMP AND DS.NUMSUB = R.NUMSUB ") : QString()) +
           QStringLiteral("INNER JOIN %2 "
                          "WHERE R.DTLAN <= :DTFIM AND DESDIS.EXTRA = 'S' AND DESDIS.RPROC = '%1'")
               .arg(processado ? QStringLiteral("S") : QStringLiteral("N"), kFicha) +
           (sub ? QString() : QStringLiteral(" AND DESPES.SUBEM = 0")) + QStringLiteral(" AND ") + liquidacao +
           (processado ? QStringLiteral("L.DATAE < :INICIOANO)") : QStringLiteral("L.DATAE >= :INICIOANO)")) +
           QStringLiteral(" AND DESDIS.BALCO LIKE '3211%'") + kPagamentoDaEntidade + c.E() + QStringLiteral(" GROUP BY DESPES.PKEMP");
}

QHash<qint64, QList<Currency>> TDm_DMT8::lookup(const QString &qual, const FiltroRelatorio &c, QDate DTFIM,
                                                QDate inicioAno) {
    vesko::data::TFDQuery q(QStringLiteral("Q") + qual, &DM->Conexao);
    q.setSQL(SqlLookup(qual, c));
    q.ParamByName(u"DTFIM")->setAsDate(DTFIM);
    // The PAGO query has no :INICIOANO, so the parameter is looked up and set where it exists.
    if (auto *p = q.Params().FindParam(u"INICIOANO"))
        p->setAsDate(inicioAno);
    c.Vincula(q);
    q.Open();
    QHash<qint64, QList<Currency>> t;
    for (; !q.Eof(); q.Next()) {
        QList<Currency> v;
        // Field 0 is the key, so the amounts start at 1 and amount n of the list is field n + 1. A
        // null sum is stored as zero to keep the positions.
        for (int i = 1; i < q.FieldCount(); ++i)
            v << (q.Fields(i)->IsNull() ? Currency() : q.Fields(i)->AsCurrency());
        // insert() would replace an earlier entry of the same key; GROUP BY PKEMP in the lookup
        // queries gives one row per commitment, so nothing is lost.
        t.insert(q.Fields(0)->AsLargeInt(), v);
    }
    return t;
}

// Needs the amounts read from the queries and fills PAGOP, PAGONP and SALDO. The cancelled amount
// is taken without its sign, so it lowers the balance whichever sign it is stored with.
void TDm_DMT8::Calcula(Linha &l) {
    const Currency a = l.ANULADO.abs();
    l.PAGOP = l.EMPPAGOP + l.SUBPAGOP;
    l.PAGONP = l.EMPPAGONP + l.SUBPAGONP;
    // A commitment with only a previous balance has no inscribed amounts to cap its payments. Run
    // with limits of zero, the steps below would turn 30 processed and 20 not processed into 50
    // and 0 and lose the split.
    if (l.PROCESSADO != Currency() || l.NPROCESSADO != Currency()) {
        // What was paid beyond the processed amount counts as not processed. With 100 and 50
        // inscribed and 120 and 10 paid, the payments become 100 and 30; their sum stays 130 and
        // the balance is 20.
        if (l.PAGOP > l.PROCESSADO) {
            l.PAGONP += l.PAGOP - l.PROCESSADO;
            l.PAGOP = l.PROCESSADO;
        }
        // Comes second, so it also sees what the step above moved over. Payments beyond both
        // limits end up in PAGOP: 120 and 50 paid against 100 and 50 become 100 and 70, then 120
        // and 50 again, with a balance of -20.
        if (l.PAGONP > l.NPROCESSADO) {
            l.PAGOP += l.PAGONP - l.NPROCESSADO;
            l.PAGONP = l.NPROCESSADO;
        }
    }
    l.SALDO = l.NPROCESSADO + l.PROCESSADO + l.SALDOANT - (l.PAGONP + l.PAGOP) - a;
}

// ANO has to be a plain year number: toInt() gives 0 for other text, and the dates and the year
// condition of the main query are built from it.
void TDm_DMT8::Imprime(QDate DTFIM, const QString &VING, const QString &VINC, const QString &ANO) {
    const FiltroRelatorio c = Condicoes(VING, VINC);
    const int ano = ANO.toInt();
    // This day divides the liquidations in the lookups. It comes from the installation's MEXER
    // value, while the main query's dates come from ANO.
    const QDate inicioAno(Cliente(QStringLiteral("MEXER")).toInt(), 1, 1);
    // The five tables are read whole before the main query, so a row below costs five lookups in
    // memory instead of five more queries.
    const auto pago = lookup(QStringLiteral("PAGO"), c, DTFIM, inicioAno);
    const auto empNP = lookup(QStringLiteral("EMPPAGONP"), c, DTFIM, inicioAno);
    const auto subNP = lookup(QStringLiteral("SUBPAGONP"), c, DTFIM, inicioAno);
    const auto empP = lookup(QStringLiteral("EMPPAGOP"), c, DTFIM, inicioAno);
    const auto subP = lookup(QStringLiteral("SUBPAGOP"), c, DTFIM, inicioAno);

    // Part C is the inscription at the close of the year: only a period that ends on 31 December.
    const bool fimDoAno = DTFIM.month() == 12 && DTFIM.day() == 31;
    AvisaNaoInformados(sqlNaoInformados(c, fimDoAno), [&](vesko::data::TFDQuery &q) {
        if (vesko::data::TParam *p = q.Params().FindParam(u"DTFIM"))
            p->setAsDate(DTFIM);
        // :ANO occurs in the warning's queries only at the close of the year, through dasLinhas.
        if (vesko::data::TParam *p = q.Params().FindParam(u"ANO"))
            p->setAsInteger(ano);
        if (q.SQL().contains(c.E()))
            c.Vincula(q);
    });

    vesko::data::TFDQuery q(QStringLiteral("qrDados"), &DM->Conexao);
    q.setSQL(SqlDados(c, fimDoAno));
    q.ParamByName(u"INICIO")->setAsDate(QDate(ano, 1, 1));
    if (fimDoAno)
        q.ParamByName(u"FIMANO")->setAsDate(QDate(ano, 12, 31));
    q.ParamByName(u"ANO")->setAsInteger(ano);
    c.Vincula(q);
    q.Open();
    // Drops the rows of an earlier run of the same object, which would otherwise be printed again
    // and added to the totals.
    cdsDados.clear();
    auto moeda = [&q](const char16_t *campo) {
        const auto *f = q.FieldByName(campo);
        return f->IsNull() ? Currency() : f->AsCurrency();
    };
    for (; !q.Eof(); q.Next()) {
        const qint64 pk = q.FieldByName(u"PKEMP")->AsLargeInt();
        Linha l;
        l.SALDOANT = moeda(u"SALDOANT");
        l.PROCESSADO = moeda(u"PROCESSADO");
        l.NPROCESSADO = moeda(u"NPROCESSADO");
        // Amount 1 of the PAGO table is the cancelled sum; amount 0 goes into BAIXAP further down.
        l.ANULADO = valor(pago, pk, 1);
        l.EMPPAGOP = valor(empP, pk);
        l.EMPPAGONP = valor(empNP, pk);
        l.SUBPAGOP = valor(subP, pk);
        l.SUBPAGONP = valor(subNP, pk);
        // Has to run after the amounts above are set and before the append, which stores the three
        // values it computes.
        Calcula(l);
        auto v = [](Currency x) { return QVariant::fromValue(x); };
        // Sixteen values in the order of kCampos; a value out of place would land silently in a
        // neighbouring field.
        cdsDados.append({pk, q.FieldByName(u"NEMPG")->AsInteger(), q.FieldByName(u"ANO")->AsInteger(),
                         q.FieldByName(u"NOME")->AsString(), v(l.SALDOANT), v(l.PROCESSADO), v(l.NPROCESSADO),
                         v(l.ANULADO), v(valor(pago, pk, 0)), v(l.EMPPAGOP), v(l.EMPPAGONP), v(l.SUBPAGOP),
                         v(l.SUBPAGONP), v(l.PAGOP), v(l.PAGONP), v(l.SALDO)});
    }
    q.Close();

    // The heading's logo, entity and titles are set before ImprimeAnual() prints, once the rows
    // are in cdsDados.
    Logo();
    Entidade(NomeEmpresa);
    Titulos(QStringLiteral("Restos a Pagar Inscritos e Pagos no Exercício"), QStringLiteral("Demonstrativo Nº 08"));
    ImprimeAnual();
}
