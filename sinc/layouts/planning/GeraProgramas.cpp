#include "sinc/layouts/planning/GeraProgramas.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QStringList kOrdem2025 = {"ano_lei",    "cnpj_ug", "cod_programa",  "descricao",
                                "numero_lei", "orgao",   "tipo_objetivo", "titulo_programa"};
const QStringList kOrdem2023 = {"cnpj_ug",      "orgao",           "numero_lei", "ano_lei",
                                "cod_programa", "titulo_programa", "descricao",  "tipo_objetivo"};

const QStringList kOrdem2022 = {"cnpj_ug",         "numero_lei", "ano_lei",      "cod_programa",
                                "titulo_programa", "descricao",  "tipo_objetivo"};

// 2022: the plan's programmes as its actions use them, with the plan's law and the programme's
// sustainable-development objective (18 when it has none); the CNPJ is the action's entity's own
// when it has one (TIPO 2), else the installation's. Records by programme code, then CNPJ and law. A
// plan action whose programme, programme register, entity or plan is not found (its link NULL, blank
// or of no row) still gives its record, which names what is missing, never a programme left out.
QString sql2022(bool todoPeriodo) {
    const QString acao = QStringLiteral("' da ação do programa ' || COALESCE(A.CODPROG, '') || ' do plano ' ||"
                                        " COALESCE(A.CODLEI, '')");
    return QStringLiteral("SELECT DISTINCT ") + sincfilhos::CnpjPeloTipo(QStringLiteral("E"), QStringLiteral("C.CGC")) +
           QStringLiteral(" AS CNPJUG, L.LEI,"
               " EXTRACT(YEAR FROM L.DTLEI) AS ANOLEI, COALESCE(T.PROGRAMA, P.PROGRAMA) AS PROGRAMA,"
               " T.NOME AS TITULOPROGRAMA, T.OBJETIVO AS DESCRICAO, COALESCE(O.CODODS, '18') AS TIPOOBJ,"
               " %2 AS SEMCADASTRO"
               " FROM PPA_ACOES A"
               " LEFT JOIN PPA_PROGRAMA P ON P.CODLEI = A.CODLEI AND P.CODPROG = A.CODPROG"
               " LEFT JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA"
               " LEFT JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI"
               " LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA"
               " LEFT JOIN PPA_PROGODS O ON O.CODPROG = P.CODPROG"
               " LEFT JOIN (SELECT FIRST 1 CGC FROM CADCLI ORDER BY PK_CADCLI) C ON 1 = 1"
               " WHERE (T.PK_TABPROGRAMA IS NULL%1)"
               " ORDER BY 4, 1, 2, 5, 7")
        .arg(todoPeriodo ? QStringLiteral(" OR 1 = 1") : QStringLiteral(" OR T.DT_INSERIR BETWEEN :INICIO AND :FIM"),
             sincfilhos::SemCadastro(
                 {{QStringLiteral("P.PK_PPA_PROGRAMA"), QStringLiteral("'programa' || %1").arg(acao)},
                  {QStringLiteral("T.PK_TABPROGRAMA"),
                   QStringLiteral("'cadastro do programa ' || COALESCE(NULLIF(TRIM(P.PROGRAMA), ''), '(em branco)') || %1")
                       .arg(acao)},
                  {QStringLiteral("E.EMPRESA"), QStringLiteral("'entidade' || %1").arg(acao)},
                  {QStringLiteral("L.PK_PPA_CADASTRO"), QStringLiteral("'plano' || %1").arg(acao)}}));
}

// Records by programme code. The programmes are those the fichas link to: a ficha linked to a
// programme row that is missing still gives a record, which names what is missing.
QString sql(int ano, bool todoPeriodo) {
    if (ano == 2022)
        return sql2022(todoPeriodo);
    // The budget law of the programme's own entity database from 2025; before, the first one.
    const QString lei = ano >= 2025 ? QStringLiteral(" WHERE P.DB = E.DB") : QString();
    // 2023 reports a programme under the expense allocation's entity when that entity has a CNPJ of
    // its own (TIPO 2), else under the installation's.
    const QString orgao = ano >= 2024
                              ? QStringLiteral("C.CGC AS CNPJUG, C.CLNT1 AS ORGAO")
                              : sincfilhos::CnpjPeloTipo(QStringLiteral("F"), QStringLiteral("C.CGC")) +
                                    QStringLiteral(" AS CNPJUG, CASE WHEN F.TIPO = 2 THEN F.NOME ELSE C.CLNT1 END AS ORGAO");
    const QString juncao =
        ano >= 2024 ? sincfilhos::InstalacaoDoBanco(QStringLiteral("C"), QStringLiteral("E.DB"))
                    : QStringLiteral(" LEFT JOIN TABEMPRESA F ON F.EMPRESA = D.EMPRESA"
                                     " LEFT JOIN (SELECT FIRST 1 CGC, CLNT1 FROM CADCLI ORDER BY PK_CADCLI) C"
                                     " ON 1 = 1");
    return QStringLiteral("SELECT DISTINCT %1,"
                          " (SELECT FIRST 1 P.LEI FROM PARAMORC P%2 ORDER BY P.PK_PARAMORC) AS LEI,"
                          " (SELECT FIRST 1 EXTRACT(YEAR FROM P.DTLEI) FROM PARAMORC P%2"
                          "   ORDER BY P.PK_PARAMORC) AS ANOLEI,"
                          " E.PROGRAMA, E.NOME AS TITULOPROGRAMA, E.OBJETIVO AS DESCRICAO,"
                          " COALESCE(E.OBJ_MILENIO, '18') AS TIPOOBJ, %5 AS SEMCADASTRO"
                          " FROM DESDIS D"
                          " LEFT JOIN TABPROGRAMA E ON E.PK_TABPROGRAMA = D.FK_TABPROGRAMA%3"
                          " WHERE D.FK_TABPROGRAMA IS NOT NULL%4"
                          " ORDER BY E.PROGRAMA, 1")
        .arg(orgao, lei, juncao,
             todoPeriodo ? QString()
                         : QStringLiteral(" AND (E.PK_TABPROGRAMA IS NULL OR E.DT_INSERIR BETWEEN :INICIO AND :FIM)"),
             sincfilhos::SemCadastro({{QStringLiteral("E.PK_TABPROGRAMA"), QStringLiteral("'programa da ficha ' || D.FICHA")}}));
}

} // namespace

GeraProgramas::GeraProgramas(vesko::db::Attachment &db, int ano)
    : SincLayoutConsulta(db, ano),
      m_nomeArquivo(ano <= 2023 ? QStringLiteral("programas.xml") : QStringLiteral("programa.xml")) {}

SincSelection &GeraProgramas::Seleciona(SincWriterShell &shell) {
    return AbreDesdeJaneiro(shell, sql);
}

void GeraProgramas::SelecaoVazia(SincWriterShell &shell) {
    SemDados(shell, 2, QStringLiteral("PROGRAMA"),
             QStringLiteral("Certifique no módulo PPA, se foram informados os Programas/Ações !"));
}

void GeraProgramas::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    if (q.texto(u"PROGRAMA").trimmed().isEmpty()) {
        shell.AdicionaErro(2, QStringLiteral("PROGRAMAS"), q.texto(u"TITULOPROGRAMA"),
                           QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                           QStringLiteral("INFORME NO MODULO PPA/LDO MENU PPA, 03 - PROGRAMAS"));
        shell.RejeitaArquivo();
    }
    ElementosRegistro v;
    v["ano_lei"] = SincFormato::codigo(q.texto(u"ANOLEI"), 4);
    v["cnpj_ug"] = SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14);
    v["cod_programa"] = SincFormato::codigo(q.texto(u"PROGRAMA"), 4);
    v["descricao"] = SincFormato::texto(q.texto(u"DESCRICAO"), 149);
    v["numero_lei"] = SincFormato::codigo(q.texto(u"LEI"), 6);
    if (ano() != 2022) // 2022's programmes carry no organ
        v["orgao"] = SincFormato::texto(q.texto(u"ORGAO"), 100);
    v["tipo_objetivo"] = SincFormato::codigo(q.texto(u"TIPOOBJ"), 2);
    v["titulo_programa"] = SincFormato::texto(q.texto(u"TITULOPROGRAMA"), 69);
    GravaElementos(shell, QStringLiteral("programa"),
                   ano() >= 2025 ? kOrdem2025 : ano() == 2022 ? kOrdem2022 : kOrdem2023, v);
}
