/*
 * Prints demonstratives nº 2, 3 and 6 and supplies the period and filter texts chosen in the hub.
 * Each constructor builds the layout, and Imprime brings the rows and opens the preview. Nº 2 and
 * nº 6 go through imprimeConsulta, which reads straight from an open query and detaches it
 * afterwards; nº 3 first loads its rows into memory. The constructors of nº 2 and nº 6 take DM's
 * connection, so DM must exist before them.
 */
#include "reports_in46_in52/in46/TDmConsultasIN46.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/report/DataSetPipeline.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/PrimeiroCadastro.h"
#include "reports_in46_in52/in46/TransferenciasECreditos.h"
#include "shell/main/TFrmAnexos.h"

#include <QLineEdit>

using namespace vesko::report;

namespace {

// The statement must already be set and must contain both :DTINI and :DTFIM.
void periodo(vesko::data::TFDQuery &q, QDate ini, QDate fim) {
    q.ParamByName(u"DTINI")->setAsDate(ini);
    q.ParamByName(u"DTFIM")->setAsDate(fim);
}

// Opens the member's statement with its filter and period bound and previews its rows.
void imprimeConsulta(TDmIN46 &dm, vesko::data::TFDQuery &cdsDados, const QString &sql, const FiltroRelatorio &f,
                     QDate ini, QDate fim) {
    // The order matters: the query is closed before its text changes, and the parameters can be
    // bound only once the new text has defined them. The filter must be the one the statement was
    // built with, or its parameters would not match.
    cdsDados.Close();
    cdsDados.setSQL(sql);
    f.Vincula(cdsDados);
    periodo(cdsDados, ini, fim);
    cdsDados.Open();
    DataSetPipeline dados(QStringLiteral("ppDBDados"), &cdsDados);
    dm.relatorio.setDataSource(QStringLiteral("ppDBDados"), &dados);
    // Undoes the binding on every way out, including an exception from the preview. It is declared
    // after `dados` and so destroyed before it, which means the report never holds the address of
    // a dead pipeline.
    struct Solta {
        TDmIN46 &dm;
        vesko::data::TFDQuery &q;
        ~Solta() {
            dm.relatorio.setDataSource(QStringLiteral("ppDBDados"), nullptr);
            q.Close();
        }
    } solta{dm, cdsDados};
    dm.Visualiza();
}

} // namespace

// The hub's start date counts only when the hub form exists and the date is valid; otherwise the
// exercise starts on 1 January, so 2016 gives 01/01/2016.
QDate PeriodoHubIni() {
    if (FrmAnexos && FrmAnexos->dtIni.isValid())
        return FrmAnexos->dtIni;
    return QDate(AnoExercicio.toInt(), 1, 1);
}

// Falls back independently of the start date: a hub with only a start date gives a period from
// that date to 31 December of the exercise.
QDate PeriodoHubFim() {
    if (FrmAnexos && FrmAnexos->DtFim.isValid())
        return FrmAnexos->DtFim;
    return QDate(AnoExercicio.toInt(), 12, 31);
}

// Without the hub form or its edit box the text is empty. It is passed on as typed, without
// trimming.
QString VinculoHubGrupo() {
    return FrmAnexos && FrmAnexos->editvincpre ? FrmAnexos->editvincpre->text() : QString();
}

QString VinculoHubCodigo() {
    return FrmAnexos && FrmAnexos->editvinccod ? FrmAnexos->editvinccod->text() : QString();
}

// --- nº 2 ----------------------------------------------------------------------------------------

TDm_TransfVolun::TDm_TransfVolun()
    : TDmIN46(ModeloDoNumero(2)), cdsDados(QStringLiteral("cdsDados"), &DM->Conexao) {
    relatorio.layout = LayoutIN46(QStringLiteral("46_02"), 2,
                                  QStringLiteral("DEMONSTRATIVO Nº 2: TRANSFERÊNCIAS VOLUNTÁRIAS CELEBRADAS"),
                                  Orientation::Landscape);
    // The name under which imprimeConsulta binds the query for the time of the preview.
    relatorio.layout.pipeline = QStringLiteral("ppDBDados");
    // DATAINI is printed twice, under "Data" and under "Inicio". The widths add up to 277, which
    // is why this demonstrative is landscape while the other two, at 190, are not.
    ColunasIN46(relatorio.layout, {{QStringLiteral("Concedente"), QStringLiteral("CNPJ_CONCEDENTE"), 30},
                                   {QStringLiteral("Convenente"), QStringLiteral("CNPJ_CONVENENTE"), 30},
                                   {QStringLiteral("Data"), QStringLiteral("DATAINI"), 20},
                                   {QStringLiteral("Valor R$"), QStringLiteral("VALOR"), 28, true},
                                   {QStringLiteral("Objeto"), QStringLiteral("OBJETO"), 80},
                                   {QStringLiteral("Inicio"), QStringLiteral("DATAINI"), 20},
                                   {QStringLiteral("Fim"), QStringLiteral("DATAFIM"), 20},
                                   {QStringLiteral("Situação"), QStringLiteral("SITUACAO"), 49}});
}

QString TDm_TransfVolun::Sql(const FiltroRelatorio &filtro) {
    return SqlTransferenciasVoluntarias(filtro, true);
}

void TDm_TransfVolun::Imprime(const QString &CodEnt, const QString &VinG, const QString &VinC, QDate dtIni,
                              QDate dtFim) {
    // One filter object both shapes the statement and later binds its values, so the two cannot
    // drift apart.
    const FiltroRelatorio f = Filtro(QStringLiteral("A"), QStringLiteral("A"), CodEnt, VinG, VinC);
    imprimeConsulta(*this, cdsDados, Sql(f), f, dtIni, dtFim);
}

// --- nº 3 ----------------------------------------------------------------------------------------

TDm_DMT3_46::TDm_DMT3_46()
    : TDmIN46(ModeloDoNumero(3)),
      linhas({QStringLiteral("DECRETO"), QStringLiteral("FICHA"), QStringLiteral("DATA"), QStringLiteral("TIPOCREDITO"),
              QStringLiteral("VALOR"), QStringLiteral("SaldoIni"), QStringLiteral("SaldoFim")}) {
    relatorio.layout = LayoutIN46(QStringLiteral("T03"), 3,
                                  QStringLiteral("DEMONSTRATIVO Nº 3: CRÉDITOS ADICIONAIS DO EXERCÍCIO"));
    relatorio.layout.pipeline = QStringLiteral("ppDBDados");
    ColunasIN46(relatorio.layout, {{QStringLiteral("Nº Decreto"), QStringLiteral("DECRETO"), 25},
                                   {QStringLiteral("Data"), QStringLiteral("DATA"), 20},
                                   {QStringLiteral("Tipo"), QStringLiteral("TIPOCREDITO"), 55},
                                   {QStringLiteral("Valor R$"), QStringLiteral("VALOR"), 30, true},
                                   {QStringLiteral("Dotação Inicial"), QStringLiteral("SaldoIni"), 30, true},
                                   {QStringLiteral("Dotação Final"), QStringLiteral("SaldoFim"), 30, true}});
    // Bound once for the module's life, since `linhas` is a member; each printing replaces its
    // contents and not the binding.
    relatorio.setDataSource(QStringLiteral("ppDBDados"), &linhas);
}

QString TDm_DMT3_46::SqlDotacao(const QString &CodEnt) {
    return SqlDotacaoInicial(CodEnt);
}

QString TDm_DMT3_46::Sql(const FiltroRelatorio &filtro) {
    return SqlCreditosAdicionais(filtro, true, TextosCredito::ComAcentos);
}

// The two dates are left unnamed because they are not used: the period is taken from the hub
// again, through PeriodoHubIni and PeriodoHubFim.
void TDm_DMT3_46::Imprime(const QString &CodEnt, const QString &VinG, const QString &VinC, QDate, QDate) {
    DOTACAO = CarregaCreditosAdicionais(DM->Conexao, linhas, CodEnt, VinG, VinC,
                                        std::make_pair(PeriodoHubIni(), PeriodoHubFim()), TextosCredito::ComAcentos);
    // The company's name heads the report when there is one, otherwise the client's CLNT1.
    relatorio.setText(QStringLiteral("cli"), !NomeEmpresa.isEmpty() ? NomeEmpresa : Cliente(QStringLiteral("CLNT1")));
    Visualiza();
}

// --- nº 6 ----------------------------------------------------------------------------------------

TDm_RelFuncao::TDm_RelFuncao() : TDmIN46(ModeloDoNumero(6)), cdsDados(QStringLiteral("cdsDados"), &DM->Conexao) {
    relatorio.layout = LayoutIN46(QStringLiteral("46_06"), 6,
                                  QStringLiteral("DEMONSTRATIVO Nº 6: EXECUÇÃO ORÇAMENTÁRIA POR FUNÇÃO"));
    ReportLayout &l = relatorio.layout;
    l.pipeline = QStringLiteral("ppDBDados");
    const QList<ColunaIN46> colunas{{QStringLiteral("Funções"), QStringLiteral("FUNCAO"), 10},
                                    {QString(), QStringLiteral("FUNCAONOME"), 62},
                                    {QStringLiteral("Dotação Inicial"), QStringLiteral("DOTAC"), 31, true},
                                    {QStringLiteral("Dotação Atualizada"), QStringLiteral("DOTAC_ATUAL"), 31, true},
                                    {QStringLiteral("Vl. Empenhado"), QStringLiteral("EMPENHADO"), 28, true},
                                    {QStringLiteral("Vl. Liquidado"), QStringLiteral("LIQUIDADO"), 28, true}};
    ColunasIN46(l, colunas);
    l.summary.height = 8;
    l.summary.add(line(QStringLiteral("lnTotal"), {0, 0.5, l.page.printableWidth(), 1}));
    l.summary.add(label(QStringLiteral("lbTotal"), {0, 1.5, 60, 5}, QStringLiteral("TOTAL: "), font(8, true)));
    // The totals start after the first two columns, 10 + 62 wide.
    double x = 72;
    for (const char *campo : {"DOTAC", "DOTAC_ATUAL", "EMPENHADO", "LIQUIDADO"}) {
        // Reads the width back from the detail field, so ColunasIN46 must have run before. The 1
        // added is the gap between columns: with columns of 31, 31, 28 and 28 the totals start at
        // 72, 103, 134 and 162.
        const double largura = l.find(QStringLiteral("db") + QString::fromLatin1(campo))->rect.width() + 1;
        l.summary.add(calc(QStringLiteral("tot") + QString::fromLatin1(campo), {x, 1.5, largura - 1, 5},
                           QString::fromLatin1(campo), QStringLiteral("#,0.00;-#,0.00"), CalcFunction::Sum,
                           Align::Right, font(8, true)));
        x += largura;
    }
}

QString TDm_RelFuncao::Sql(const FiltroRelatorio &filtro) {
    // The updated appropriation is the initial one plus its changes: 1000 with a change of -200
    // gives 800. The joins go through PrimeiroCadastro, and being inner joins they drop budget
    // lines whose function is not found, which Imprime announces beforehand.
    return QStringLiteral("SELECT B.FUNCAO, T.NOME AS FUNCAONOME, SUM(P.DOTAC) AS DOTAC, "
                          "SUM(P.DOTAC) + SUM(P.ALTDO) AS DOTAC_ATUAL, SUM(P.EMPATUAL) AS EMPENHADO, "
                          "SUM(P.LIQATUAL) AS LIQUIDADO FROM DESPESA_NIVEL(:DTINI, :DTFIM) P INNER JOIN ") +
           PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("B"), QStringLiteral("FICHA"), QStringLiteral("P.FICHA")) + QStringLiteral(" INNER JOIN ") +
           PrimeiroCadastro(QStringLiteral("TABFUNCAO"), QStringLiteral("T"), QStringLiteral("FUNCAO"), QStringLiteral("B.FUNCAO")) +
           filtro.Where() + QStringLiteral(" GROUP BY 1, 2 ORDER BY 1");
}

void TDm_RelFuncao::Imprime(const QString &CodEnt, const QString &VinG, const QString &VinC, QDate dtIni,
                            QDate dtFim) {
    // "B" is the alias of DESDIS in both statements below, so one filter fits the warning and the
    // report. The first already has a WHERE and takes the filter through E(), the second through
    // Where().
    const FiltroRelatorio f = Filtro(QStringLiteral("B"), QStringLiteral("B"), CodEnt, VinG, VinC);
    // A budget line whose function is not given, or not registered, is in no function's line.
    AvisaNaoInformados(
        {QStringLiteral("SELECT 'Ficha ' || P.FICHA || ': ' || IIF(COALESCE(TRIM(B.FUNCAO), '') = '', 'função não informada', "
                        "'função ' || TRIM(B.FUNCAO) || ' não cadastrada') FROM DESPESA_NIVEL(:DTINI, :DTFIM) P INNER JOIN ") +
         PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("B"), QStringLiteral("FICHA"), QStringLiteral("P.FICHA")) +
         QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM TABFUNCAO T WHERE T.FUNCAO = B.FUNCAO AND TRIM(T.FUNCAO) <> '')") + f.E() +
         QStringLiteral(" ORDER BY P.FICHA")},
        [&](vesko::data::TFDQuery &q) {
            // The warning's statement gets the same filter and period as the report, so it names
            // lines of this printing and not of another period.
            f.Vincula(q);
            periodo(q, dtIni, dtFim);
        });
    imprimeConsulta(*this, cdsDados, Sql(f), f, dtIni, dtFim);
}
