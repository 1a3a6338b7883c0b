#include "sinc/layouts/planning/GeraDotacao.h"

#include "core/components/DadosDespesa.h"
#include "core/modules/funcoes.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QStringList kOrdem2025 = {
    "ano_lei",      "cnpj_ug",       "cod_acao", "cod_funcao",    "cod_natureza_despesa",
    "cod_programa", "cod_subfuncao", "cod_uo",   "fonte_recurso", "numero_lei",
    "valor"};
const QStringList kOrdem2024 = {"cnpj_ug",       "numero_lei", "ano_lei",
                                "cod_uo",        "cod_funcao", "cod_subfuncao",
                                "cod_programa",  "cod_acao",   "cod_natureza_despesa",
                                "fonte_recurso", "valor"};
const QStringList kOrdem2023 = {"cnpj_ug",      "cod_uo",   "cod_funcao",           "cod_subfuncao",
                                "cod_programa", "cod_acao", "cod_natureza_despesa", "fonte_recurso",
                                "valor"};

// One record per classification, summed; records by CNPJ, unit, function, subfunction, programme,
// action, nature and source. A line whose entity, unit or installation record is missing is still
// read: its appropriation is part of the budget, and what it lacks is named with its record.
QString sql(int ano, bool todoPeriodo, const QString &entidades) {
    const QString unidade =
        ano >= 2025 ? QStringLiteral(" LEFT JOIN TABUNIDADE T ON T.PK_TABUNIDADE = D.FK_TABUNIDADE")
                    // A unit stored twice is read once: its appropriations are not doubled.
                    : sincfilhos::UnidadeDe(QStringLiteral("T"), QStringLiteral("D"), true);
    QString cnpj = QStringLiteral("E.CGC");
    QString cadcli;
    QString fonte = QStringLiteral("REPLACE(D.FONTE_STN, '.', '')");
    if (ano == 2024) {
        cadcli = sincfilhos::InstalacaoDoBanco(QStringLiteral("C"), QStringLiteral("D.DB"));
    } else if (ano <= 2023) {
        // The installation record, once: joining every installation row would add each
        // appropriation once per row.
        cadcli = QStringLiteral(" LEFT JOIN (SELECT FIRST 1 CGC FROM CADCLI ORDER BY PK_CADCLI) C ON 1 = 1");
        cnpj = sincfilhos::CnpjPeloTipo(QStringLiteral("E"), QStringLiteral("C.CGC"));
        fonte = sincfilhos::CodigoDePartes({QStringLiteral("D.FONINDUSO"), QStringLiteral("D.FONGRUPO")});
    }
    const QString lei =
        ano >= 2024 ? QStringLiteral(" LEFT JOIN (SELECT FIRST 1 P.LEI, EXTRACT(YEAR FROM P.DTLEI) AS ANOLEI"
                                     " FROM PARAMORC P WHERE P.LEI IS NOT NULL ORDER BY P.PK_PARAMORC) L"
                                     " ON 1 = 1")
                    : QString();
    const QString colunasLei = ano >= 2024 ? QStringLiteral(", L.LEI, L.ANOLEI") : QString();
    // 2022 codes the unit by power and organ and the nature down to the element.
    const QString coduo = ano == 2022 ? sincfilhos::CodigoDePartes({QStringLiteral("D.PODER"), QStringLiteral("D.ORGAO")})
                                      : QStringLiteral("D.CODLO");
    const QString natureza =
        ano == 2022 ? sincfilhos::CodigoDePartes({QStringLiteral("D.CATEGORIA"), QStringLiteral("D.GRUPO"),
                                                  QStringLiteral("D.MODALIDADE"), QStringLiteral("D.ELEMENTO")})
                    : sincfilhos::CodigoDePartes(
                          {QStringLiteral("D.CATEGORIA"), QStringLiteral("D.GRUPO"), QStringLiteral("D.MODALIDADE")});
    const QString grupoLei = ano >= 2024 ? QStringLiteral(", LEI, ANOLEI") : QString();
    return QStringLiteral(
               "SELECT CNPJUG, CODUO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, FONTE%1,"
               " SUM(DOTAC) AS DOTAC, MIN(SEMVALOR) AS SEMVALOR FROM ("
               " SELECT %2 AS CNPJUG, %9 AS CODUO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV,"
               "  %10 AS CATEGORIA, %3 AS FONTE%4,"
               "  COALESCE(D.DOTAC, 0) AS DOTAC, IIF(D.DOTAC IS NULL, D.PK_DESORC, NULL) AS SEMVALOR"
               "  FROM DESORC D%5 LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA%6%7"
               "%8) Q"
               " GROUP BY CNPJUG, CODUO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, FONTE%1"
               " ORDER BY CNPJUG, CODUO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, FONTE")
        .arg(grupoLei, cnpj, fonte, colunasLei, unidade, cadcli, lei,
             QStringLiteral("  WHERE 1 = 1") +
                 (todoPeriodo ? QString() : QStringLiteral(" AND D.DT_INSERIR BETWEEN :INICIO AND :FIM")) + entidades,
             coduo)
        .arg(natureza);
}

} // namespace

SincSelection &GeraDotacao::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    const bool todo = comecaEmJaneiro(shell);
    if (!todo)
        p.periodo(shell.run());
    // From 2023 an appropriation of an entity outside the run never enters its file: summed under
    // the CNPJ of the run's entity it would state that entity's budget as another's.
    const QString entidades =
        ano() >= 2023 ? p.condicaoEntidadesOuSem(shell.run(), QStringLiteral("D.EMPRESA")) : QString();
    CdsAux().Abre(sql(ano(), todo, entidades), p);
    return CdsAux();
}

void GeraDotacao::SelecaoVazia(SincWriterShell &shell) {
    SemDados(shell, ano() == 2022 ? 2 : 6, QStringLiteral("DOTACAO"),
             QStringLiteral("Certifique no módulo Orçamento, se foram informadas as Dotações !"));
}

void GeraDotacao::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    // An appropriation stored without amount would reach the court as 0.00 or short of it.
    if (ano() >= 2023 && !q.nulo(u"SEMVALOR")) {
        const dadosdespesa::ValorFaltante f = dadosdespesa::ValorAusente(dadosdespesa::Movimento::Dotacao);
        shell.ValorAusente(ano() == 2022 ? 2 : 6, QStringLiteral("DOTACAO"),
                           QStringLiteral("Dotação ") + q.texto(u"SEMVALOR"), f.descricao, f.SOLUCAO);
    }
    ElementosRegistro v;
    Classificacao(q, v, ano() == 2022 ? 4 : 6);
    v["fonte_recurso"] = SincFormato::codigo(q.texto(u"FONTE"), 4);
    v["valor"] = SincFormato::valor(q.valor(u"DOTAC"));
    if (ano() >= 2024) {
        v["ano_lei"] = SincFormato::codigo(q.texto(u"ANOLEI"), 4);
        v["numero_lei"] = SincFormato::codigo(q.texto(u"LEI"), 6);
    }
    const QStringList &ordem = ano() >= 2025 ? kOrdem2025 : ano() == 2024 ? kOrdem2024 : kOrdem2023;
    GravaElementos(shell, QStringLiteral("dotacao"), ordem, v);
}
