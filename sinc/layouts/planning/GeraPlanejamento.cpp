#include "sinc/layouts/planning/GeraPlanejamento.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QStringList kOrdem2025 = {
    "ano_lei", "data_publicacao_lei",    "numero_lei",   "tipo_lei",       "tipo_redacao",
    "valor",   "veiculo_publicacao_lei", "vigencia_fim", "vigencia_inicio"};
const QStringList kOrdem2023 = {"tipo_lei",
                                "numero_lei",
                                "ano_lei",
                                "vigencia_inicio",
                                "vigencia_fim",
                                "tipo_redacao",
                                "data_publicacao_lei",
                                "veiculo_publicacao_lei",
                                "valor"};

// The three kinds of law in one statement. The LDO part is an aggregate: it gives its one row even
// when no programme is marked for the guidelines law, so the file always has the LDO record.
// Records come PPA laws first (by law number), then the LDO, then the LOA (by law number).
QString sql(int ano) {
    const bool chaves = ano >= 2025;
    const QString juncaoPpa = chaves ? QStringLiteral("C.FK_PPA_CADASTRO = A.PK_PPA_CADASTRO")
                                     : QStringLiteral("C.CODLEI = A.CODLEI");
    const QString juncaoPrograma = chaves ? QStringLiteral("B.PK_PPA_PROGRAMA = C.FK_PPA_PROGRAMA")
                                          : QStringLiteral("B.CODPROG = C.CODPROG");
    const QString juncaoLdo = chaves ? QStringLiteral("B.PK_PPA_PROGRAMA = A.FK_PPA_PROGRAMA")
                                     : QStringLiteral("B.CODPROG = A.CODPROG");
    return QStringLiteral(
               "SELECT * FROM ("
               " SELECT DISTINCT 1 AS PARTE, CAST('PPA' AS VARCHAR(3)) AS TIPOLEI, A.LEI,"
               "  EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI,"
               "  CASE WHEN A.DTINIALT IS NOT NULL THEN CAST(EXTRACT(YEAR FROM A.DTINIALT) AS VARCHAR(4))"
               "   ELSE A.ANOINI END AS ANOINI,"
               "  CASE WHEN A.ANOFIM = '0000' THEN CAST(EXTRACT(YEAR FROM A.DTINIALT) + 3 AS VARCHAR(4))"
               "   ELSE A.ANOFIM END AS ANOFIM,"
               "  CAST('O' AS VARCHAR(1)) AS TIPOREDACAO, A.DTPUBL, A.VEICPUBL,"
               "  CAST(:EXERCICIO AS VARCHAR(4)) AS EXERCICIO, CAST(NULL AS NUMERIC(18,2)) AS VALOR1"
               "  FROM PPA_CADASTRO A"
               "  JOIN PPA_ACOES C ON %1"
               "  JOIN PPA_PROGRAMA B ON %2"
               "  WHERE A.MODULO = 'PPA' AND A.TIPO_LANC = 'NV'"
               " UNION ALL"
               " SELECT 2, 'LDO', L.LEI, EXTRACT(YEAR FROM L.DTLEI), CAST(NULL AS VARCHAR(4)),"
               "  CAST(NULL AS VARCHAR(4)), 'O', L.DTPUBL, L.VEICPUBL, CAST(:EXERCICIO AS VARCHAR(4)),"
               "  CAST(NULL AS NUMERIC(18,2))"
               "  FROM (SELECT COUNT(*) AS N FROM PPA_ACOES A JOIN PPA_PROGRAMA B ON %3"
               "         WHERE A.TIPO_LANC = 'NV' AND B.LDO = 'S') X"
               "  LEFT JOIN (SELECT FIRST 1 P.LEI, P.DTLEI, P.DTPUBL, P.VEICPUBL FROM PPA_CADASTRO P"
               "              WHERE P.MODULO = 'LDO' ORDER BY P.PK_PPA_CADASTRO) L ON 1 = 1"
               " UNION ALL"
               " SELECT 3, 'LOA', P.LEI, EXTRACT(YEAR FROM P.DTLEI), CAST(NULL AS VARCHAR(4)),"
               "  CAST(NULL AS VARCHAR(4)), 'O', P.DTPUBLICACAO, P.LOCAL_PUBLICACAO,"
               "  CAST(:EXERCICIO AS VARCHAR(4)),"
               "  (SELECT CAST(COALESCE(SUM(O.DOTAC), 0) AS NUMERIC(18,2)) FROM DESORC O)"
               "  FROM PARAMORC P WHERE P.LEI IS NOT NULL"
               ") Q ORDER BY PARTE, LEI")
        .arg(juncaoPpa, juncaoPrograma, juncaoLdo);
}

} // namespace

SincSelection &GeraPlanejamento::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.add(QStringLiteral("EXERCICIO"), shell.run().exercicio);
    CdsAux().Abre(sql(ano()), p);
    return CdsAux();
}

void GeraPlanejamento::SelecaoVazia(SincWriterShell &shell) {
    SemDados(shell, 1, QStringLiteral("PLANEJAMENTO"),
             QStringLiteral("Certifique no módulo PPA, se foram informados a Lei e os "
                            "Programas/Ações !"));
}

void GeraPlanejamento::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString tipoLei = q.texto(u"TIPOLEI");
    const bool ppa = tipoLei == u"PPA";
    QHash<QString, QString> v;
    v["ano_lei"] = SincFormato::codigo(q.texto(u"ANOLEI"), 4);
    v["data_publicacao_lei"] = SincFormato::data(q.data(u"DTPUBL"));
    v["numero_lei"] = SincFormato::codigo(q.texto(u"LEI"), 6);
    v["tipo_lei"] = NormalizaTexto(tipoLei);
    v["tipo_redacao"] = SincFormato::codigo(q.texto(u"TIPOREDACAO"), 1);
    if (tipoLei == u"LOA")
        v["valor"] = SincFormato::valor(q.valor(u"VALOR1"));
    v["veiculo_publicacao_lei"] = SincFormato::texto(q.texto(u"VEICPUBL"), 69);
    v["vigencia_fim"] = SincFormato::codigo(q.texto(ppa ? u"ANOFIM" : u"EXERCICIO"), 4);
    v["vigencia_inicio"] = SincFormato::codigo(q.texto(ppa ? u"ANOINI" : u"EXERCICIO"), 4);
    GravaElementos(shell, QStringLiteral("planejamento"), ano() >= 2025 ? kOrdem2025 : kOrdem2023, v);
}
