#include "reports_in46_in52/in46/TDmConsultasIN46.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/report/DataSetPipeline.h"
#include "shell/main/TFrmAnexos.h"

#include <QLineEdit>

using namespace vesko::report;

namespace {

void periodo(vesko::data::TFDQuery &q, QDate ini, QDate fim) {
    q.ParamByName(u"DTINI")->setAsDate(ini);
    q.ParamByName(u"DTFIM")->setAsDate(fim);
}

// Opens the member's statement with its filter and period bound and previews its rows.
void imprimeConsulta(TDmIN46 &dm, vesko::data::TFDQuery &cdsDados, const QString &sql, const FiltroRelatorio &f,
                     QDate ini, QDate fim) {
    cdsDados.Close();
    cdsDados.setSQL(sql);
    f.Vincula(cdsDados);
    periodo(cdsDados, ini, fim);
    cdsDados.Open();
    DataSetPipeline dados(QStringLiteral("ppDBDados"), &cdsDados);
    dm.relatorio.setDataSource(QStringLiteral("ppDBDados"), &dados);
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

QDate PeriodoHubIni() {
    if (FrmAnexos && FrmAnexos->dtIni.isValid())
        return FrmAnexos->dtIni;
    return QDate(AnoExercicio.toInt(), 1, 1);
}

QDate PeriodoHubFim() {
    if (FrmAnexos && FrmAnexos->DtFim.isValid())
        return FrmAnexos->DtFim;
    return QDate(AnoExercicio.toInt(), 12, 31);
}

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
    relatorio.layout.pipeline = QStringLiteral("ppDBDados");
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
    auto cnpj = [](const char *alias) {
        const QString a = QString::fromLatin1(alias);
        return QStringLiteral("REPLACE(REPLACE(REPLACE(") + a + QStringLiteral(".INSMF, '.', ''), '-', ''), '/', '')");
    };
    return QStringLiteral("SELECT DISTINCT A.NOME AS OBJETO, "
                          // An agreement is in execution until one of its commitments has its accounts rendered.
                          "CASE WHEN EXISTS (SELECT 1 FROM DESPES E INNER JOIN DESPESPRESTACAO P ON P.PKEMP = E.PKEMP "
                          "WHERE E.CONVENIO = A.CONVENIO) THEN 'Prestação de Zadiva Aprovada' ELSE 'Em Execução' END "
                          "AS SITUACAO, CAST(A.DATA AS DATE) AS DATAINI, CAST(A.DTVENC AS DATE) AS DATAFIM, ") +
           cnpj("C") + QStringLiteral(" AS CNPJ_CONCEDENTE, ") + cnpj("F") +
           QStringLiteral(" AS CNPJ_CONVENENTE, A.VALOR FROM CADCONV A "
                          "INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
                          "INNER JOIN DESFOR C ON C.CODIF = A.CODIF_CONC "
                          "INNER JOIN DESFOR F ON F.CODIF = A.CODIF "
                          "LEFT JOIN DESCON D ON D.CONTA = A.CONTA "
                          "WHERE A.TIPO = '2'") +
           filtro.E() + QStringLiteral(" AND CAST(A.DATA AS DATE) >= :DTINI AND CAST(A.DATA AS DATE) <= :DTFIM");
}

void TDm_TransfVolun::Imprime(const QString &CodEnt, const QString &VinG, const QString &VinC, QDate dtIni,
                              QDate dtFim) {
    const FiltroRelatorio f = Filtro(QStringLiteral("A"), QStringLiteral("A"), CodEnt, VinG, VinC);
    imprimeConsulta(*this, cdsDados, Sql(f), f, dtIni, dtFim);
}

// --- nº 3 ----------------------------------------------------------------------------------------

TDm_DMT3_46::TDm_DMT3_46()
    : TDmIN46(ModeloDoNumero(3)), cdsDados(QStringLiteral("cdsDados"), &DM->Conexao),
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
    relatorio.setDataSource(QStringLiteral("ppDBDados"), &linhas);
}

QString TDm_DMT3_46::SqlDotacao(const QString &CodEnt) {
    return QStringLiteral("SELECT SUM(F.DOTAC) AS DOTACAO FROM DESDIS F") +
           (CodEnt.isEmpty() ? QString() : QStringLiteral(" WHERE F.EMPRESA = :EMPRESA"));
}

QString TDm_DMT3_46::Sql(const FiltroRelatorio &filtro) {
    return QStringLiteral(
               "SELECT A.DECRETO, A.FICHA, A.DTLAN AS DATA, "
               "CASE WHEN A.IE = 1 AND A.VALOR > 0 THEN 'suplementar por anulação' "
               "WHEN A.IE = 2 THEN 'Suplementar por excesso de arrecadação' "
               "WHEN A.IE = 3 THEN 'Suplementar por superávit financeiro' "
               "WHEN COALESCE(F.DOTAC, 0) = 0 AND F.CREDITO = 'ES' THEN 'Especial' "
               "WHEN COALESCE(F.DOTAC, 0) = 0 AND F.CREDITO = 'EX' THEN 'Extraordinário' "
               "ELSE '' END AS TIPOCREDITO, SUM(A.VALOR) AS VALOR "
               "FROM DESALD A INNER JOIN DESDIS F ON F.FICHA = A.FICHA "
               "WHERE A.VALOR > 0 AND A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM") +
           filtro.E() + QStringLiteral(" GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
}

void TDm_DMT3_46::Imprime(const QString &CodEnt, const QString &VinG, const QString &VinC, QDate, QDate) {
    vesko::data::TFDQuery dotacao(QStringLiteral("qrDotacao"), &DM->Conexao);
    dotacao.setSQL(SqlDotacao(CodEnt));
    if (auto *p = dotacao.Params().FindParam(u"EMPRESA"))
        p->setAsLargeInt(CodEnt.toLongLong());
    dotacao.Open();
    DOTACAO = dotacao.FieldByName(u"DOTACAO")->IsNull() ? vesko::Currency()
                                                         : dotacao.FieldByName(u"DOTACAO")->AsCurrency();
    dotacao.Close();

    const FiltroRelatorio f = Filtro(QStringLiteral("F"), QStringLiteral("F"), CodEnt, VinG, VinC);
    cdsDados.Close();
    cdsDados.setSQL(Sql(f));
    f.Vincula(cdsDados);
    periodo(cdsDados, PeriodoHubIni(), PeriodoHubFim());
    cdsDados.Open();
    linhas.clear();
    for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next()) {
        const vesko::Currency saldoIni = DOTACAO;
        const vesko::Currency saldoFim = saldoIni + cdsDados.FieldByName(u"VALOR")->AsCurrency();
        DOTACAO = saldoFim;
        linhas.append({toVariant(cdsDados.FieldByName(u"DECRETO")->AsValue()),
                       toVariant(cdsDados.FieldByName(u"FICHA")->AsValue()),
                       toVariant(cdsDados.FieldByName(u"DATA")->AsValue()),
                       cdsDados.FieldByName(u"TIPOCREDITO")->AsString(),
                       toVariant(cdsDados.FieldByName(u"VALOR")->AsValue()), QVariant::fromValue(saldoIni),
                       QVariant::fromValue(saldoFim)});
    }
    cdsDados.Close();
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
    double x = 72;
    for (const char *campo : {"DOTAC", "DOTAC_ATUAL", "EMPENHADO", "LIQUIDADO"}) {
        const double largura = l.find(QStringLiteral("db") + QString::fromLatin1(campo))->rect.width() + 1;
        l.summary.add(calc(QStringLiteral("tot") + QString::fromLatin1(campo), {x, 1.5, largura - 1, 5},
                           QString::fromLatin1(campo), QStringLiteral("#,0.00;-#,0.00"), CalcFunction::Sum,
                           Align::Right, font(8, true)));
        x += largura;
    }
}

QString TDm_RelFuncao::Sql(const FiltroRelatorio &filtro) {
    return QStringLiteral("SELECT B.FUNCAO, T.NOME AS FUNCAONOME, SUM(P.DOTAC) AS DOTAC, "
                          "SUM(P.DOTAC) + SUM(P.ALTDO) AS DOTAC_ATUAL, SUM(P.EMPATUAL) AS EMPENHADO, "
                          "SUM(P.LIQATUAL) AS LIQUIDADO FROM DESPESA_NIVEL(:DTINI, :DTFIM) P "
                          "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
                          "INNER JOIN TABFUNCAO T ON T.FUNCAO = B.FUNCAO") +
           filtro.Where() + QStringLiteral(" GROUP BY 1, 2 ORDER BY 1");
}

void TDm_RelFuncao::Imprime(const QString &CodEnt, const QString &VinG, const QString &VinC, QDate dtIni,
                            QDate dtFim) {
    const FiltroRelatorio f = Filtro(QStringLiteral("B"), QStringLiteral("B"), CodEnt, VinG, VinC);
    imprimeConsulta(*this, cdsDados, Sql(f), f, dtIni, dtFim);
}
