/*
 * Prints the extra-budget receipts and expenses annexes with one shared class; the two small
 * classes at the end supply a Variante with the names, the titles and the flag receita. Sql writes
 * three statements, for the earlier balance, the month's movement and the list of accounts, each a
 * union of an asset half and a liability half. Imprime collects the first two in hashes keyed by
 * account and then completes the lines of the third with them. The account list therefore decides
 * what is printed: amounts of an account that is not in it are not shown. The value of modo is
 * read during Imprime and must be set beforehand.
 */
#include "reports_in09/monthly/financial/TDmExtraOrcamentario.h"

#include "core/modules/PrincipalMA.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/LayoutAnexo.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;
using vesko::Currency;

namespace {

const QStringList kCampos{"BALCO", "TITCO", "ANTERIOR", "INSCRICAO", "BAIXA", "ATUAL"};

// The widths add up to 199, as in the other annexes. Headings with a 2 stand over two columns:
// "Variação" covers Inscrição and Baixa.
const QList<ColunaAnexo> &colunas() {
    static const QList<ColunaAnexo> c{
        {QStringLiteral("Especificação"), QStringLiteral("Código"), QStringLiteral("BALCO"), 24, false, 2},
        {QString(), QStringLiteral("Nome da Conta"), QStringLiteral("TITCO"), 68},
        {QString(), QStringLiteral("Mês Anterior"), QStringLiteral("ANTERIOR"), 26, true},
        {QStringLiteral("Variação"), QStringLiteral("Inscrição"), QStringLiteral("INSCRICAO"), 26, true, 2},
        {QString(), QStringLiteral("Baixa"), QStringLiteral("BAIXA"), 26, true},
        {QString(), QStringLiteral("Mês Atual"), QStringLiteral("ATUAL"), 29, true},
    };
    return c;
}

// One part of a statement: the asset group 1138 or the liability group 2188 of the financial-surplus
// accounts of the court's chart.
QString parte(const QString &colunas, bool ativo, const QString &condicao, const QString &filtros, bool agrupa) {
    // Both placeholders are filled in one call, so text brought in by the join is not searched for
    // markers again. In LIKE '%1%' the first two characters are the marker and the last one is
    // SQL's wildcard, giving '1138%' or '2188%'. The extra conditions are appended afterwards and
    // need their own leading AND. Grouping is for the halves that sum; the DISTINCT halves do
    // without it.
    return QStringLiteral("SELECT ") + colunas +
           QStringLiteral(" FROM CONDIA_TCE d JOIN %2 "
                          "WHERE p.IDENTIFICADOR_SUP_FINAN = 'F' AND p.TIPO = 'A' AND p.BALCO LIKE '%1%'")
               .arg(ativo ? QStringLiteral("1138") : QStringLiteral("2188"),
                    PrimeiroCadastro(QStringLiteral("CONPLA_TCE"), QStringLiteral("p"), QStringLiteral("BALCO"), QStringLiteral("d.BALCO"))) +
           condicao + filtros + (agrupa ? QStringLiteral(" GROUP BY d.BALCO, p.TITCO") : QString());
}

// The statements are matched on account and title together, the same pair they group by. The
// separator keeps "12" with "3" apart from "1" with "23".
QString chave(const LinhaConsulta &l) {
    return l.value(QStringLiteral("BALCO")).toString() + QLatin1Char('|') + l.value(QStringLiteral("TITCO")).toString();
}

} // namespace

// The base is initialised first, from v.membro, and v is moved away afterwards, so the body has to
// use m_variante.
TDmExtraOrcamentario::TDmExtraOrcamentario(Variante v)
    : TDmRelatorioIN09(v.membro), cdsAnalitico(kCampos), m_variante(std::move(v)) {
    // Cutting four characters removes ".RTM", so "MANEXO_XIII.RTM" names the layout "MANEXO_XIII".
    relatorio.layout = LayoutAnexoMensal(m_variante.membro.modelo.chopped(4), m_variante.tit,
                                         QStringLiteral("ppAnalitico"), colunas());
    for (const char *c : {"dbANTERIOR", "dbINSCRICAO", "dbBAIXA", "dbATUAL"})
        relatorio.layout.find(QString::fromLatin1(c))->blankWhenZero = true;
    SomasAnexo(relatorio.layout.summary, colunas(), QStringLiteral("ppTotal"), 2);
    relatorio.setDataSource(QStringLiteral("ppAnalitico"), &cdsAnalitico);
    // Of the two annexes, the receipts one alone gets the no-movement text.
    if (m_variante.receita) {
        SemMovimentoAnexo(relatorio.layout);
        UsaSemMovimento();
    }
}

QString TDmExtraOrcamentario::Sql(Parte p, bool receita, int modo, bool janeiro, const QString &fa,
                                  const QString &fp) {
    switch (p) {
    case Parte::Saldo: {
        // The earlier balance takes entries before the first day; when the month is January,
        // entries must also have IE = 1.
        const QString cond = QStringLiteral(" AND d.DATAE < :D0") + (janeiro ? QStringLiteral(" AND d.IE = 1") : QString());
        // The names CREDITO and DEBITO are labels for Imprime and do not always match the column
        // summed: here the sum of DEBIT is called CREDITO. Which half gets which pair depends on
        // the annex, and Imprime picks its side accordingly.
        const QString debitoCredito = QStringLiteral("d.BALCO, p.TITCO, SUM(d.DEBIT) AS CREDITO, SUM(d.CREDI) AS DEBITO");
        const QString creditoDebito = QStringLiteral("d.BALCO, p.TITCO, SUM(d.CREDI) AS CREDITO, SUM(d.DEBIT) AS DEBITO");
        return parte(receita ? debitoCredito : creditoDebito, true, cond, fa, true) + QStringLiteral(" UNION ALL ") +
               parte(receita ? creditoDebito : debitoCredito, false, cond, fp, true);
    }
    case Parte::Movimento: {
        const QString cond = QStringLiteral(" AND d.DATAE >= :D0 AND d.DATAE <= :D1");
        return parte(QStringLiteral("d.BALCO, p.TITCO, SUM(d.CREDI) AS INSCRICAO, SUM(d.DEBIT) AS BAIXA"), true, cond,
                     fa, true) +
               QStringLiteral(" UNION ALL ") +
               parte(QStringLiteral("d.BALCO, p.TITCO, SUM(d.DEBIT) AS INSCRICAO, SUM(d.CREDI) AS BAIXA"), false, cond,
                     fp, true);
    }
    // There is no date condition, so an account is listed for any qualifying entry, even if it has
    // no amounts in the period. Receipts require a debit on the asset side or a credit on the
    // liability side; expenses require the opposite with modo 0 and nothing otherwise.
    case Parte::Contas: {
        QString ativo, passivo;
        if (receita) {
            ativo = QStringLiteral(" AND d.DEBIT > 0");
            passivo = QStringLiteral(" AND d.CREDI > 0");
        } else if (modo == 0) {
            ativo = QStringLiteral(" AND d.CREDI > 0");
            passivo = QStringLiteral(" AND d.DEBIT > 0");
        }
        // UNION instead of UNION ALL removes repeated accounts, and the ORDER BY applies to the
        // joined result, which puts the 1138 accounts before the 2188 ones.
        return parte(QStringLiteral("DISTINCT d.BALCO, p.TITCO"), true, ativo, fa, false) + QStringLiteral(" UNION ") +
               parte(QStringLiteral("DISTINCT d.BALCO, p.TITCO"), false, passivo, fp, false) +
               QStringLiteral(" ORDER BY 1");
    }
    }
    // Reached just by a value outside the three cases above.
    return {};
}

void TDmExtraOrcamentario::Imprime(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving,
                                   const QString &mes, const QString &codEnt, const QString &nomeEnt) {
    Cabecalho(nomeEnt.isEmpty() ? NomeEmpresa : nomeEnt);
    Titulo(m_variante.titulo, mes);
    // Each part of a statement has its own parameters.
    FiltroRelatorio fa(QStringLiteral("A")), fp(QStringLiteral("P"));
    // Both filters get the same values; they differ in the prefix given at construction, so the
    // two halves of a union do not share parameter names.
    for (FiltroRelatorio *f : {&fa, &fp}) {
        f->Entidade(QStringLiteral("d.UG"), codEnt);
        f->Texto(QStringLiteral("d.VINGRUPO"), ving);
        f->Texto(QStringLiteral("d.VINCODIGO"), vinc);
    }
    const bool janeiro = dtIni.month() == 1;
    // The statements differ in the dates they use: the balance has no :D1 and the account list has
    // neither, so each is looked up before it is set. Both filters are bound because each
    // statement holds both halves.
    auto vincula = [&](vesko::data::TFDQuery &q) {
        if (q.Params().FindParam(u"D0"))
            q.ParamByName(u"D0")->setAsDate(dtIni);
        if (q.Params().FindParam(u"D1"))
            q.ParamByName(u"D1")->setAsDate(dtFim);
        fa.Vincula(q);
        fp.Vincula(q);
    };
    const bool receita = m_variante.receita;
    QHash<QString, Currency> anterior, inscricao, baixa;
    for (const LinhaConsulta &l : LeConsulta(Sql(Parte::Saldo, receita, modo, janeiro, fa.E(), fp.E()), vincula)) {
        const Currency credito = Valor(l.value(QStringLiteral("CREDITO")));
        const Currency debito = Valor(l.value(QStringLiteral("DEBITO")));
        // With the swapped labels both annexes reach the same figure. An asset account with 100
        // debited and 30 credited arrives as CREDITO 100 and DEBITO 30 for receipts, and the other
        // way round for expenses; either way the result is 100 with modo 0 and 70 otherwise.
        Currency a;
        if (receita)
            a = modo == 0 ? credito : credito - debito;
        else
            a = modo == 0 ? debito : debito - credito;
        anterior[chave(l)] += a;
    }
    for (const LinhaConsulta &l : LeConsulta(Sql(Parte::Movimento, receita, modo, janeiro, fa.E(), fp.E()), vincula)) {
        inscricao[chave(l)] += Valor(l.value(QStringLiteral("INSCRICAO")));
        baixa[chave(l)] += Valor(l.value(QStringLiteral("BAIXA")));
    }
    QList<LinhaConsulta> contas = LeConsulta(Sql(Parte::Contas, receita, modo, janeiro, fa.E(), fp.E()), vincula);
    for (LinhaConsulta &l : contas) {
        const QString k = chave(l);
        // An account absent from a hash counts as zero. With 100 before, 40 entered and 15 written
        // off, the result is 140, or 125 in the expenses annex with modo 1, the one case that
        // subtracts BAIXA.
        Currency atual = anterior.value(k) + inscricao.value(k);
        if (!receita && modo == 1)
            atual -= baixa.value(k);
        l.insert(QStringLiteral("ANTERIOR"), Moeda(anterior.value(k)));
        l.insert(QStringLiteral("INSCRICAO"), Moeda(inscricao.value(k)));
        l.insert(QStringLiteral("BAIXA"), Moeda(baixa.value(k)));
        l.insert(QStringLiteral("ATUAL"), Moeda(atual));
    }
    // These are single statements without halves, so the text and the parameters of fa are enough.
    AvisaNaoInformados(SqlNaoInformados(fa.E()), [&](vesko::data::TFDQuery &q) {
        q.ParamByName(u"D1")->setAsDate(dtFim);
        fa.Vincula(q);
    });
    Preenche(cdsAnalitico, kCampos, contas);
    // The class name selects the base's one-argument version, which the Imprime of this class
    // hides.
    TDmRelatorioIN09::Imprime(mes);
}

// The text common to both warnings keeps %1 for the missing item, which is filled before the
// filters are appended. Entries up to the last day count, not just those of the month.
QStringList TDmExtraOrcamentario::SqlNaoInformados(const QString &filtros) {
    // The annex lists the analytic financial accounts of the two groups: an account whose chart
    // account does not say whether it is analytic, or whether it is financial, is in no line.
    const QString conta = QStringLiteral("SELECT DISTINCT 'Conta ' || TRIM(d.BALCO) || ': %1 no plano de contas do tribunal "
                                         "não informado' FROM CONDIA_TCE d JOIN ") +
                          PrimeiroCadastro(QStringLiteral("CONPLA_TCE"), QStringLiteral("p"), QStringLiteral("BALCO"), QStringLiteral("d.BALCO")) +
                          QStringLiteral(" WHERE (p.BALCO LIKE '1138%' OR p.BALCO LIKE '2188%') AND d.DATAE <= :D1 AND ");
    return {conta.arg(QStringLiteral("tipo (analítica ou sintética)")) + QStringLiteral("COALESCE(TRIM(p.TIPO), '') = ''") +
                filtros + QStringLiteral(" ORDER BY 1"),
            conta.arg(QStringLiteral("indicador de superávit financeiro")) +
                QStringLiteral("COALESCE(TRIM(p.IDENTIFICADOR_SUP_FINAN), '') = ''") + filtros + QStringLiteral(" ORDER BY 1")};
}

// The inner braces hold the member data (model file, PDF prefix, code, description); the annex
// label, the title and the receipts flag follow. The title ends in a separator because Titulo
// receives it together with the month.
TDM_ANEXO_XIII::TDM_ANEXO_XIII()
    : TDmExtraOrcamentario({{QStringLiteral("MANEXO_XIII.RTM"), QStringLiteral("VESKO_ANX13_"), QStringLiteral("ANX13"),
                             QStringLiteral("VID-UZ Anx13 Mensal - Relação Analitica de Receita Extra-Orçamentária")},
                            QStringLiteral("ANEXO XIII"),
                            QStringLiteral("RELAÇÃO ANALÍTICA DE RECEITA EXTRA-ORÇAMENTÁRIA - "),
                            true}) {}

void TDM_ANEXO_XIII::Impressao(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                               const QString &codEnt, const QString &NomeEnt) {
    TDmExtraOrcamentario::Imprime(dtIni, dtFim, vinc, ving, mes, codEnt, NomeEnt);
}

// Same structure as the receipts annex, with the flag false. This title ends in "DO MÊS DE " so
// that the month reads on from it.
TDM_ANEXO_XIV::TDM_ANEXO_XIV()
    : TDmExtraOrcamentario({{QStringLiteral("MANEXO_XIV.RTM"), QStringLiteral("VESKO_ANX14_"), QStringLiteral("ANX14"),
                             QStringLiteral("VID-UZ Anx14 Mensal - Relação Analítica de Despesa Extra-Orçamentária")},
                            QStringLiteral("ANEXO XIV"),
                            QStringLiteral("RELAÇÃO ANALÍTICA DE DESPESA EXTRA-ORÇAMENTÁRIA DO MÊS DE "),
                            false}) {}

void TDM_ANEXO_XIV::Imprime(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                            const QString &codEnt, const QString &NomeEnt) {
    // The qualified name is essential: this method has the same name and parameters, so a plain
    // call would call itself without end.
    TDmExtraOrcamentario::Imprime(dtIni, dtFim, vinc, ving, mes, codEnt, NomeEnt);
}
