#include "sinc/layouts/planning/GeraUnidadesOrcamentarias.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QStringList kOrdem2025 = {"ano_lei", "cod_uo", "nome", "numero_lei", "sigla"};
const QStringList kOrdem2024 = {"cod_uo", "numero_lei", "ano_lei", "nome", "sigla"};

const char *const kTipo = "UNIDADE ORCAMENTARIA";

// Records by unit code, then name.
QString sql(int ano, bool todoPeriodo) {
    if (ano <= 2024) {
        // 2022 codes a unit by its power and organ. An appropriation whose unit is not found by
        // its power, organ and unit (one of them blank) still gives its record, the unit named:
        // a budget unit is never left out of the file in silence. A power the suite lacks is no
        // power "99".
        return QStringLiteral(
                   "SELECT DISTINCT %2 AS CODUO, L.LEI, L.ANOLEI, T.NOME, T.CODLO AS SIGLA, %3 AS SEMCADASTRO"
                   " FROM DESORC A"
                   " LEFT JOIN TABUNIDADE T ON T.PODER = A.PODER AND T.ORGAO = A.ORGAO AND T.UNIDADE = A.UNIDADE"
                   " LEFT JOIN (SELECT FIRST 1 P.LEI, EXTRACT(YEAR FROM P.DTLEI) AS ANOLEI FROM PARAMORC P"
                   "  WHERE P.LEI IS NOT NULL ORDER BY P.PK_PARAMORC) L ON 1 = 1"
                   " WHERE A.PODER IS DISTINCT FROM '99'%1"
                   " ORDER BY 1, 4")
            .arg(todoPeriodo ? QString() : QStringLiteral(" AND T.DT_INSERIR BETWEEN :INICIO AND :FIM"),
                 ano == 2022 ? sincfilhos::CodigoDePartes(QStringLiteral("A.PODER || A.ORGAO")) : QStringLiteral("A.CODLO"),
                 sincfilhos::SemCadastro({{QStringLiteral("T.PK_TABUNIDADE"),
                                           QStringLiteral("'unidade ' || COALESCE(A.PODER, '') || '.' || COALESCE(A.ORGAO,"
                                                          " '') || '.' || COALESCE(A.UNIDADE, '') || ' da dotação'")}}));
    }
    // The first bimester lists every unit with an appropriation; every bimester, the units of the
    // expense allocations whose unit was registered in the period. An appropriation whose unit is
    // not found, or a unit of an allocation without its registration date (the date that decides
    // the bimester), still gives its record, named: a budget unit is never left out in silence.
    const QString colunas =
        QStringLiteral("A.CODLO AS CODUO,"
                       " (SELECT FIRST 1 P.LEI FROM PARAMORC P WHERE P.DB = A.DB AND P.LEI IS NOT NULL"
                       "   ORDER BY P.PK_PARAMORC) AS LEI,"
                       " (SELECT FIRST 1 EXTRACT(YEAR FROM P.DTLEI) FROM PARAMORC P WHERE P.DB = A.DB"
                       "   AND P.LEI IS NOT NULL ORDER BY P.PK_PARAMORC) AS ANOLEI,"
                       " T.NOME, T.CODLO AS SIGLA, %1 AS SEMCADASTRO");
    QString partes;
    if (todoPeriodo)
        partes = QStringLiteral("SELECT %1 FROM DESORC A LEFT JOIN TABUNIDADE T ON T.PK_TABUNIDADE = A.FK_TABUNIDADE"
                                " WHERE A.PODER IS DISTINCT FROM '99' UNION ")
                     .arg(colunas.arg(sincfilhos::SemCadastro(
                         {{QStringLiteral("T.PK_TABUNIDADE"),
                           QStringLiteral("'unidade ' || COALESCE(A.CODLO, '') || ' da dotação'")}})));
    // DISTINCT: outside the first bimester this part stands alone, without the union that merges
    // the rows of a unit used by several expense records; the court takes one record per unit.
    partes += QStringLiteral("SELECT DISTINCT %1 FROM DESDIS A"
                             " JOIN TABUNIDADE T ON T.PK_TABUNIDADE = A.FK_TABUNIDADE"
                             " WHERE A.PODER IS DISTINCT FROM '99' AND (T.DT_INSERIR BETWEEN :INICIO AND :FIM"
                             " OR T.DT_INSERIR IS NULL)")
                  .arg(colunas.arg(sincfilhos::SemCadastro(
                      {{QStringLiteral("T.DT_INSERIR"),
                        QStringLiteral("'data de cadastro da unidade ' || COALESCE(T.CODLO, '')")}})));
    // A unit of the period whose allocations lost their link (their local code still the unit's)
    // would be left out in silence: the allocation gives its record, named.
    partes += QStringLiteral(" UNION SELECT DISTINCT %1 FROM DESDIS A JOIN TABUNIDADE T ON T.CODLO = A.CODLO"
                             " WHERE A.PODER IS DISTINCT FROM '99'"
                             " AND NOT EXISTS (SELECT 1 FROM TABUNIDADE W WHERE W.PK_TABUNIDADE = A.FK_TABUNIDADE)"
                             " AND NOT EXISTS (SELECT 1 FROM DESDIS E JOIN TABUNIDADE U ON U.PK_TABUNIDADE ="
                             " E.FK_TABUNIDADE WHERE U.CODLO = T.CODLO AND E.PODER IS DISTINCT FROM '99')"
                             " AND (T.DT_INSERIR BETWEEN :INICIO AND :FIM OR T.DT_INSERIR IS NULL)")
                  .arg(colunas.arg(QStringLiteral("CAST('unidade da ficha ' || A.FICHA AS VARCHAR(200))")));
    return QStringLiteral("SELECT * FROM (%1) Q ORDER BY CODUO, NOME").arg(partes);
}

} // namespace

SincSelection &GeraUnidadesOrcamentarias::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    const bool todo = comecaEmJaneiro(shell);
    if (ano() >= 2025 || !todo)
        p.periodo(shell.run());
    CdsAux().Abre(sql(ano(), todo), p);
    return CdsAux();
}

void GeraUnidadesOrcamentarias::SelecaoVazia(SincWriterShell &shell) {
    SemDados(shell, ano() == 2022 ? 2 : 5, QLatin1String(kTipo),
             QStringLiteral("Certifique no módulo PPA, se foram informadas as Unidades "
                            "Orçamentárias !"));
}

void GeraUnidadesOrcamentarias::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString nome = q.texto(u"NOME");
    // A unit not found is named as such; its name is not named again.
    if (nome.trimmed().isEmpty() && (!q.temCampo(u"SEMCADASTRO") || q.nulo(u"SEMCADASTRO"))) {
        shell.AdicionaErro(ano() == 2022 ? 4 : 5, QLatin1String(kTipo), q.texto(u"CODUO"),
                           QStringLiteral("DENOMINACAO DA UNIDADE INVALIDA"),
                           QStringLiteral("INFORME NO MODULO PPA/LDO MENU TABELAS AUXILIARES, 03 - UNIDADE "
                                          "ORCAMENTARIA"));
        shell.RejeitaArquivo();
    }
    ElementosRegistro v;
    v["ano_lei"] = SincFormato::codigo(q.texto(u"ANOLEI"), 4);
    v["cod_uo"] = SincFormato::codigo(q.texto(u"CODUO"), ano() == 2022 ? 4 : 6);
    v["nome"] = NormalizaTexto(nome).left(50);
    v["numero_lei"] = SincFormato::codigo(q.texto(u"LEI"), 6);
    v["sigla"] = NormalizaTexto(q.texto(u"SIGLA"));
    GravaElementos(shell, QStringLiteral("unidade_orcamentaria"), ano() >= 2025 ? kOrdem2025 : kOrdem2024, v);
}
