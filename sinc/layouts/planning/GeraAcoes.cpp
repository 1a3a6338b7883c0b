#include "sinc/layouts/planning/GeraAcoes.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QStringList kOrdem2025 = {"ano_lei", "cod_acao", "cod_programa", "numero_lei",
                                "produto", "tipo",     "titulo_acao",  "unidade_medida"};
const QStringList kOrdem2023 = {"cod_programa", "numero_lei", "ano_lei", "cod_acao",
                                "titulo_acao",  "tipo",       "produto", "unidade_medida"};

const QStringList kOrdem2022 = {"cnpj_ug", "numero_lei", "ano_lei", "cod_acao",
                                "titulo_acao", "tipo", "produto", "unidade_medida"};

// 2022: the actions of the plan with the plan's law, under the CNPJ of the action's entity (its own
// when TIPO 2, else the installation's). Records by action code, then CNPJ and law. A plan action
// whose activity, entity or plan is not found (its link NULL, blank or of no row) still gives its
// record, which names what is missing, never an action left out.
QString sql2022(bool todoPeriodo) {
    const QString acao = QStringLiteral("' da ação do programa ' || COALESCE(A.CODPROG, '') || ' do plano ' ||"
                                        " COALESCE(A.CODLEI, '')");
    const QString atividade = QStringLiteral("COALESCE(NULLIF(TRIM(A.PROJATIV), ''), '(em branco)')");
    return QStringLiteral("SELECT DISTINCT ") + sincfilhos::CnpjPeloTipo(QStringLiteral("E"), QStringLiteral("C.CGC")) +
           QStringLiteral(" AS CNPJUG, L.LEI,"
               " EXTRACT(YEAR FROM L.DTLEI) AS ANOLEI, COALESCE(T.PROJATIV, A.PROJATIV) AS PROJATIV, T.NOME,"
               " CASE WHEN T.TIPO IN ('1', '2') THEN T.TIPO ELSE '0' END AS TIPO,"
               " T.INDICADOR AS DESCRICAO, T.UNIDADE AS UNIDADEMEDIDA, %2 AS SEMCADASTRO"
               " FROM PPA_ACOES A"
               " LEFT JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV"
               " LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA"
               " LEFT JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI"
               " LEFT JOIN (SELECT FIRST 1 CGC FROM CADCLI ORDER BY PK_CADCLI) C ON 1 = 1"
               " WHERE (T.PK_TABPROJATIV IS NULL%1)"
               " ORDER BY 4, 1, 2, 5")
        .arg(todoPeriodo ? QStringLiteral(" OR 1 = 1") : QStringLiteral(" OR T.DT_INSERIR BETWEEN :INICIO AND :FIM"),
             sincfilhos::SemCadastro(
                 {{QStringLiteral("T.PK_TABPROJATIV"), QStringLiteral("'atividade ' || %1 || %2").arg(atividade, acao)},
                  {QStringLiteral("E.EMPRESA"), QStringLiteral("'entidade da atividade ' || %1 || %2").arg(atividade, acao)},
                  {QStringLiteral("L.PK_PPA_CADASTRO"), QStringLiteral("'plano da atividade ' || %1 || %2").arg(atividade, acao)}}));
}

// Records by action code (2023: then by the programme that uses it, one record per programme). The
// actions are those the fichas link to: a ficha linked to an action row that is missing, or to one
// without its activity, still gives a record, which names what is missing.
QString sql(int ano, bool todoPeriodo) {
    if (ano == 2022)
        return sql2022(todoPeriodo);
    const QString lei = ano >= 2025 ? QStringLiteral(" WHERE P.DB = T.DB") : QString();
    return QStringLiteral("SELECT DISTINCT %1"
                          " (SELECT FIRST 1 P.LEI FROM PARAMORC P%2 ORDER BY P.PK_PARAMORC) AS LEI,"
                          " (SELECT FIRST 1 EXTRACT(YEAR FROM P.DTLEI) FROM PARAMORC P%2"
                          "   ORDER BY P.PK_PARAMORC) AS ANOLEI,"
                          " T.PROJATIV, T.NOME,"
                          " CASE WHEN T.TIPO IN ('1', '2') THEN T.TIPO ELSE '0' END AS TIPO,"
                          " T.INDICADOR AS DESCRICAO, T.UNIDADE AS UNIDADEMEDIDA"
                          ", %5 AS SEMCADASTRO"
                          " FROM DESDIS D"
                          " LEFT JOIN TABACAO A ON A.PK_TABACAO = D.FK_TABACAO"
                          " LEFT JOIN TABPROJATIV T ON T.PK_TABPROJATIV = A.FK_TABPROJATIV"
                          " WHERE D.FK_TABACAO IS NOT NULL%3"
                          " ORDER BY T.PROJATIV%4")
        .arg(ano <= 2023 ? QStringLiteral("D.PROGRAMA,") : QString(), lei,
             todoPeriodo ? QString()
                         : QStringLiteral(" AND (T.PK_TABPROJATIV IS NULL OR T.DT_INSERIR BETWEEN :INICIO AND :FIM)"),
             ano <= 2023 ? QStringLiteral(", D.PROGRAMA") : QString(),
             sincfilhos::SemCadastro(
                 {{QStringLiteral("A.PK_TABACAO"), QStringLiteral("'ação da ficha ' || D.FICHA")},
                  {QStringLiteral("T.PK_TABPROJATIV"), QStringLiteral("'atividade da ação ' || A.PK_TABACAO")}}));
}

} // namespace

SincSelection &GeraAcoes::Seleciona(SincWriterShell &shell) {
    return AbreDesdeJaneiro(shell, sql);
}

void GeraAcoes::SelecaoVazia(SincWriterShell &shell) {
    SemDados(shell, ano() == 2022 ? 2 : 3, QStringLiteral("ACAO"),
             QStringLiteral("Certifique no módulo PPA, se foram informados os Programas/Ações !"));
}

void GeraAcoes::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString nome = q.texto(u"NOME");
    if (nome.trimmed().isEmpty() && !shell.semCadastro()) {
        shell.AdicionaErro(ano() == 2022 ? 4 : 3, QStringLiteral("ACAO"), q.texto(u"PROJATIV"),
                           QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
                           QStringLiteral("INFORME NO MODULO ZADIVA, MENU CADASTROS AUXILIARES, TABELA DA "
                                          "DESPESA, ATIVIDADE"));
        shell.RejeitaArquivo();
    }
    const QString descricao = q.texto(u"DESCRICAO");
    ElementosRegistro v;
    v["ano_lei"] = SincFormato::codigo(q.texto(u"ANOLEI"), 4);
    if (ano() == 2022)
        v["cnpj_ug"] = SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14);
    v["cod_acao"] = SincFormato::codigo(q.texto(u"PROJATIV"), 4);
    v["cod_programa"] = ano() == 2023 ? SincFormato::codigo(q.texto(u"PROGRAMA"), 4) : QString();
    v["numero_lei"] = SincFormato::codigo(q.texto(u"LEI"), 6);
    // An indicator of blanks alone is no indicator: the same "NAO INFORMADO" as a missing one.
    const QString produto = NormalizaTexto(RetiraQuebraLinha(RetiraAcentos(descricao))).left(150);
    v["produto"] = produto.trimmed().isEmpty() ? QStringLiteral("NAO INFORMADO") : produto;
    v["tipo"] = q.texto(u"TIPO");
    v["titulo_acao"] = NormalizaTexto(nome).left(70);
    v["unidade_medida"] = NormalizaTexto(q.texto(u"UNIDADEMEDIDA"));
    GravaElementos(shell, QStringLiteral("acao"),
                   ano() >= 2025 ? kOrdem2025 : ano() == 2022 ? kOrdem2022 : kOrdem2023, v);
}
