#include "sinc/layouts/planning/GeraOrdenadoresDespesa.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QStringList kOrdem2025 = {"cpf_ordenador", "email", "endereco", "nome_ordenador"};
const QStringList kOrdem2024 = {"cpf_ordenador", "nome_ordenador", "endereco", "email"};

QString limpo(const QString &coluna) {
    return QStringLiteral("REPLACE(REPLACE(%1, '.', ''), '-', '')").arg(coluna);
}

// The address is the authoriser record's parts joined with blanks; a missing part leaves it NULL.
const char *const kEndereco =
    "Y.ENDERECO || ' ' || Y.BAIRRO || ' ' || Y.CIDADE || ' ' || Y.UF || ' ' || Y.CEP";

const QStringList kOrdem2022 = {"cod_uo", "cpf_ordenador", "nome_ordenador", "endereco",
                                "email",  "celular",       "data_inicio",    "data_fim"};

// 2022: one record per entity, unit (power and organ) and authoriser. Every bimester lists each
// unit with the authoriser whose period in TABUNIDADE_LIQUIDANTE starts or ends in the bimester,
// else with the unit's own authoriser; the first bimester adds every unit with its own one.
// Records by entity, unit and CPF.
QString sql2022(bool primeiroBimestre, const QString &entidades) {
    // An appropriation whose unit is not found by its power, organ and unit (one of them blank)
    // still gives its record, the unit named, never an authoriser left out in silence.
    const QString base = QStringLiteral(
        " FROM DESORC D"
        " LEFT JOIN TABUNIDADE X ON X.PODER = D.PODER AND X.ORGAO = D.ORGAO AND X.UNIDADE = D.UNIDADE"
        " LEFT JOIN VESKO_ORDENADOR Y ON %1 = %2")
                             .arg(limpo(QStringLiteral("Y.CPF")), limpo(QStringLiteral("X.LIQUIDANTE_CPF")));
    // An appropriation without its entity may be one of the run's: its unit's authoriser is listed
    // and the appropriation named (below), never left out in silence.
    const QString filtro =
        QStringLiteral(" WHERE D.PODER IS DISTINCT FROM '99' AND (D.EMPRESA IS NULL OR D.EMPRESA IN %1)").arg(entidades);
    // The address parts joined with blanks (NULL when one is missing), each of them `parte` ("Y.%1").
    auto endereco = [](const char *parte) {
        QStringList e;
        for (const char *coluna : {"ENDERECO", "BAIRRO", "CIDADE", "UF", "CEP"})
            e << QString::fromLatin1(parte).arg(QLatin1String(coluna));
        return e.join(QStringLiteral(" || ' ' || "));
    };
    // The CPFs without dots and hyphens in both parts: the unit's CPF as typed and the register's
    // must give one record when they are the same person, not two that the court sees as repeated.
    const QString unidade = sincfilhos::CodigoDePartes(QStringLiteral("D.PODER || D.ORGAO"));
    const QString semUnidade = QStringLiteral(
        "CAST(CASE WHEN X.PK_TABUNIDADE IS NULL THEN 'unidade ' || COALESCE(D.PODER, '') || '.' ||"
        " COALESCE(D.ORGAO, '') || '.' || COALESCE(D.UNIDADE, '') || ' da dotação' WHEN D.EMPRESA IS NULL THEN"
        " 'entidade da dotação ' || D.PK_DESORC || ' da unidade ' || COALESCE(D.PODER, '') || '.' ||"
        " COALESCE(D.ORGAO, '') || '.' || COALESCE(D.UNIDADE, '') END AS VARCHAR(200)) AS SEMCADASTRO");
    QStringList partes;
    if (primeiroBimestre)
        partes << QStringLiteral("SELECT DISTINCT D.EMPRESA, %3 AS CODUO,"
                                 " CAST(%1 AS VARCHAR(14)) AS CPF, Y.NOME, Y.EMAIL,"
                                 " CAST(%2 AS VARCHAR(300)) AS ENDERECO,"
                                 " REPLACE(REPLACE(Y.FONE, '(', ''), ')', '') AS FONE, Y.DTINI, Y.DTFIM, %4")
                          .arg(limpo(QStringLiteral("X.LIQUIDANTE_CPF")), endereco("Y.%1"), unidade, semUnidade) +
                      base + filtro;
    const QString periodoEndereco = endereco("COALESCE(W.%1, Y.%1)");
    partes << QStringLiteral("SELECT DISTINCT D.EMPRESA, %3 AS CODUO,"
                             " CAST(%2 AS VARCHAR(14)) AS CPF, COALESCE(W.NOME, Y.NOME) AS NOME,"
                             " COALESCE(W.EMAIL, Y.EMAIL) AS EMAIL, CAST(%1 AS VARCHAR(300)) AS ENDERECO,"
                             " REPLACE(REPLACE(COALESCE(W.FONE, Y.FONE), '(', ''), ')', '') AS FONE,"
                             " COALESCE(Z.DT_INICIO, Y.DTINI) AS DTINI, COALESCE(Z.DT_FIM, Y.DTFIM) AS DTFIM, %4")
                      .arg(periodoEndereco, limpo(QStringLiteral("COALESCE(W.CPF, Y.CPF)")), unidade, semUnidade) +
                  base +
                  QStringLiteral(" LEFT JOIN TABUNIDADE_LIQUIDANTE Z ON Z.PODER = X.PODER AND Z.ORGAO = X.ORGAO"
                                 " AND Z.UNIDADE = X.UNIDADE"
                                 " AND (Z.DT_INICIO BETWEEN :INICIO AND :FIM OR Z.DT_FIM BETWEEN :INICIO AND :FIM)"
                                 " LEFT JOIN VESKO_ORDENADOR W ON %1 = %2")
                      .arg(limpo(QStringLiteral("W.CPF")), limpo(QStringLiteral("Z.LIQUIDANTE_CPF"))) +
                  filtro;
    return QStringLiteral("SELECT * FROM (%1) Q ORDER BY EMPRESA, CODUO, CPF, NOME")
        .arg(partes.join(QStringLiteral(" UNION ")));
}

// The authoriser's dates; a missing one is the fiscal year's first or last day.
QString dataOuAno(const SincConsulta &q, QStringView campo, const QString &exercicio, const char *diaMes) {
    if (q.nulo(campo))
        return exercicio + QLatin1String(diaMes);
    return SincFormato::data(q.data(campo));
}

// Records by CPF, then name. In the first bimester the authorisers of the budgeted units and of the
// extra-budget expenses come with the liquidators of the period; later bimesters list only those.
QString sql(int ano, bool primeiroBimestre, const QString &entidades) {
    QStringList partes;
    const QString doCadastro =
        QStringLiteral("SELECT DISTINCT Y.CPF AS CPF, Y.NOME AS NOME, %1 AS ENDERECO, Y.EMAIL AS EMAIL,"
                       " CAST(NULL AS VARCHAR(200)) AS SEMCADASTRO FROM VESKO_ORDENADOR Y WHERE Y.CPF IN (%2)")
            .arg(QLatin1String(kEndereco));
    if (primeiroBimestre) {
        partes << doCadastro.arg(QStringLiteral("SELECT %1 FROM TABUNIDADE X"
                                                " JOIN DESORC D ON X.PK_TABUNIDADE = D.FK_TABUNIDADE"
                                                " WHERE D.PODER IS DISTINCT FROM '99' AND D.EMPRESA IN %2")
                                     .arg(limpo(QStringLiteral("X.LIQUIDANTE_CPF")), entidades));
        // A budgeted unit whose authoriser the file cannot list: the appropriation's unit not
        // found, or the unit's CPF held by no authoriser record (its CPF lost or mistyped). The
        // authoriser would be left out in silence: a record of its own names it, the file refused.
        partes << QStringLiteral("SELECT DISTINCT %1 AS CPF, CAST(NULL AS VARCHAR(1)) AS NOME, CAST(NULL AS"
                                 " VARCHAR(1)) AS ENDERECO, CAST(NULL AS VARCHAR(1)) AS EMAIL, CAST(IIF(X.PK_TABUNIDADE IS"
                                 " NULL, 'unidade da dotação ' || COALESCE(D.CODLO, ''), 'ordenador de CPF ' ||"
                                 " COALESCE(X.LIQUIDANTE_CPF, '') || ' da unidade ' || COALESCE(X.CODLO, '')) AS"
                                 " VARCHAR(200)) AS SEMCADASTRO"
                                 " FROM DESORC D LEFT JOIN TABUNIDADE X ON X.PK_TABUNIDADE = D.FK_TABUNIDADE"
                                 " WHERE D.PODER IS DISTINCT FROM '99' AND D.EMPRESA IN %2 AND (X.PK_TABUNIDADE IS NULL"
                                 " OR (%1 <> '' AND NOT EXISTS (SELECT 1 FROM VESKO_ORDENADOR W WHERE %3 = %1)))")
                      .arg(limpo(QStringLiteral("X.LIQUIDANTE_CPF")), entidades, limpo(QStringLiteral("W.CPF")));
        if (ano >= 2024)
            partes << doCadastro.arg(QStringLiteral("SELECT %1 FROM DESPES D"
                                                    " JOIN DESDIS F ON F.PK_DESDIS = D.FK_DESDIS"
                                                    " JOIN TABUNIDADE X ON X.CODLO = D.CODLO_ANT"
                                                    " WHERE F.PODER IS DISTINCT FROM '99' AND F.EMPRESA IN %2"
                                                    " AND F.EXTRA = 'S' AND F.BALCO STARTING WITH '3211'")
                                         .arg(limpo(QStringLiteral("X.LIQUIDANTE_CPF")), entidades));
    }
    const bool chaves = ano >= 2025;
    const QString unidade =
        chaves ? QStringLiteral("X.PK_TABUNIDADE = Z.FK_TABUNIDADE")
               : QStringLiteral("X.PODER = Z.PODER AND X.ORGAO = Z.ORGAO AND X.UNIDADE = Z.UNIDADE");
    const QString ficha =
        chaves ? QStringLiteral("D.FK_TABUNIDADE = X.PK_TABUNIDADE")
               : QStringLiteral("D.PODER = X.PODER AND D.ORGAO = X.ORGAO AND D.UNIDADE = X.UNIDADE");
    // 2023 lists a liquidator also when no authoriser record has the CPF; 2024 and 2025 only those
    // with one. An empty CPF is no one's: it reads no authoriser record (another person's address
    // and e-mail would be sent), and its liquidator is still listed, to be named.
    const QString cpf = limpo(QStringLiteral("Z.LIQUIDANTE_CPF"));
    const QString ordenador = QStringLiteral(" LEFT JOIN VESKO_ORDENADOR Y ON %1 = %2 AND %2 <> ''")
                                  .arg(limpo(QStringLiteral("Y.CPF")), cpf);
    const QString doPeriodo =
        QStringLiteral(" AND D.PODER IS DISTINCT FROM '99' AND D.EMPRESA IN %1").arg(entidades);
    partes << QStringLiteral("SELECT DISTINCT %1 AS CPF, Z.LIQUIDANTE_NOME AS NOME, %2 AS ENDERECO,"
                             " Y.EMAIL AS EMAIL, CAST(NULL AS VARCHAR(200)) AS SEMCADASTRO"
                             " FROM TABUNIDADE_LIQUIDANTE Z"
                             " JOIN TABUNIDADE X ON %3"
                             " JOIN DESDIS D ON %4%5"
                             " WHERE (Z.DT_INICIO BETWEEN :INICIO AND :FIM OR Z.DT_FIM BETWEEN :INICIO AND :FIM)%6%7")
                  .arg(cpf, QLatin1String(kEndereco), unidade, ficha, ordenador, doPeriodo,
                       ano <= 2023 ? QString()
                                   : QStringLiteral(" AND (Y.PK_VESKO_ORDENADOR IS NOT NULL OR COALESCE(%1, '') = '')")
                                         .arg(cpf));
    // A period of a unit of the run that the tie above cannot read (its code blank or not the
    // unit's, its link empty, no start) would leave its liquidator out in silence: it is listed,
    // named, and the file refused.
    partes << QStringLiteral("SELECT DISTINCT %1 AS CPF, Z.LIQUIDANTE_NOME AS NOME, %2 AS ENDERECO,"
                             " Y.EMAIL AS EMAIL, CAST('período do liquidante ' || COALESCE(Z.LIQUIDANTE_NOME,"
                             " Z.LIQUIDANTE_CPF, '') || ' da unidade ' || COALESCE(X.CODLO, '') || ' sem poder,"
                             " órgão e unidade, vínculo ou início que o liguem à unidade' AS VARCHAR(200)) AS"
                             " SEMCADASTRO"
                             " FROM TABUNIDADE_LIQUIDANTE Z"
                             " JOIN TABUNIDADE X ON %3"
                             " JOIN DESDIS D ON (%4 OR D.FK_TABUNIDADE = X.PK_TABUNIDADE)%5"
                             " WHERE (Z.DT_INICIO BETWEEN :INICIO AND :FIM OR Z.DT_FIM BETWEEN :INICIO AND :FIM OR"
                             " Z.DT_INICIO IS NULL)%6")
                  .arg(cpf, QLatin1String(kEndereco),
                       sincfilhos::PeriodoIlegivel(QStringLiteral("Z"), QStringLiteral("X.%1"), chaves), ficha,
                       ordenador, doPeriodo);
    // A unit with a liquidator in the period whose allocations the tie cannot read (their unit's
    // code or link lost; their local code still the unit's) would leave the liquidator out in
    // silence: a record of its own names the allocation, the file refused.
    const auto liga = [chaves](const char *d, const char *x) {
        return (chaves ? QStringLiteral("%1.FK_TABUNIDADE = %2.PK_TABUNIDADE")
                       : QStringLiteral("%1.PODER = %2.PODER AND %1.ORGAO = %2.ORGAO AND %1.UNIDADE = %2.UNIDADE"))
            .arg(QLatin1String(d), QLatin1String(x));
    };
    partes << QStringLiteral("SELECT DISTINCT %1 AS CPF, CAST(NULL AS VARCHAR(1)) AS NOME, CAST(NULL AS VARCHAR(1))"
                             " AS ENDERECO, CAST(NULL AS VARCHAR(1)) AS EMAIL, CAST('unidade %2da ficha ' || D.FICHA AS"
                             " VARCHAR(200)) AS SEMCADASTRO"
                             " FROM DESDIS D JOIN TABUNIDADE X ON X.CODLO = D.CODLO"
                             " WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE W WHERE %3)%4"
                             " AND NOT EXISTS (SELECT 1 FROM DESDIS E JOIN TABUNIDADE U ON %5 WHERE U.CODLO = X.CODLO"
                             " AND E.PODER IS DISTINCT FROM '99' AND E.EMPRESA IN %6)"
                             " AND EXISTS (SELECT 1 FROM TABUNIDADE_LIQUIDANTE Z WHERE %7 AND (Z.DT_INICIO BETWEEN"
                             " :INICIO AND :FIM OR Z.DT_FIM BETWEEN :INICIO AND :FIM))")
                  .arg(limpo(QStringLiteral("X.LIQUIDANTE_CPF")),
                       chaves ? QString()
                              : QStringLiteral("' || COALESCE(D.PODER, '') || '.' || COALESCE(D.ORGAO, '') || '.' ||"
                                               " COALESCE(D.UNIDADE, '') || ' "),
                       liga("D", "W"), doPeriodo, liga("E", "U"), entidades, unidade);
    return QStringLiteral("SELECT * FROM (%1) Q ORDER BY CPF, NOME")
        .arg(partes.join(QStringLiteral(" UNION ")));
}

QString ouNaoInformado(const SincConsulta &q, QStringView campo) {
    return q.nulo(campo) ? QStringLiteral("NAO INFORMADO") : SincFormato::comoGuardado(q.texto(campo));
}

} // namespace

SincSelection &GeraOrdenadoresDespesa::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.periodo(shell.run());
    const QString lista = p.entidades(shell.run());
    if (ano() == 2022) {
        CdsAux().Abre(sql2022(shell.run().BIMESTRE == u"01", lista), p);
        return CdsAux();
    }
    CdsAux().Abre(sql(ano(), shell.run().BIMESTRE == u"01", lista), p);
    return CdsAux();
}

void GeraOrdenadoresDespesa::SelecaoVazia(SincWriterShell &shell) {
    SemDados(shell, ano() == 2022 ? 2 : 8, QStringLiteral("ORDENADOR DESPESA"),
             QStringLiteral("Certifique no módulo Q.MURVEL-MA, SAE/SINC, Relacionamentos, se "
                            "foram informados os Ordenadores de Despesa !"));
}

void GeraOrdenadoresDespesa::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString cpf = q.texto(u"CPF");
    if (ano() == 2022) {
        if (cpf.trimmed().isEmpty()) {
            shell.AdicionaErro(2, QStringLiteral("ORDENADORES DE DESPESA"),
                               QStringLiteral("Ent. ") + q.texto(u"EMPRESA") + QStringLiteral(" - ") +
                                   q.texto(u"CODUO"),
                               QStringLiteral("CPF DO ORDENADOR NÃO INFORMADO"),
                               QStringLiteral("INFORME NESTE MÓDULO, CADASTROS, ORDENADORES DE DESPESAS"));
            shell.RejeitaArquivo();
        }
        const QString &exercicio = shell.run().exercicio;
        ElementosRegistro v;
        v["cod_uo"] = SincFormato::codigo(q.texto(u"CODUO"), 4);
        v["cpf_ordenador"] = SincFormato::codigo(cpf, 11);
        v["nome_ordenador"] = ouNaoInformado(q, u"NOME");
        v["endereco"] = ouNaoInformado(q, u"ENDERECO");
        v["email"] = ouNaoInformado(q, u"EMAIL");
        v["celular"] = NormalizaTexto(q.texto(u"FONE").remove(QLatin1Char(' ')));
        v["data_inicio"] = dataOuAno(q, u"DTINI", exercicio, "-01-01");
        v["data_fim"] = dataOuAno(q, u"DTFIM", exercicio, "-12-31");
        GravaElementos(shell, QStringLiteral("ordenador_despesa"), kOrdem2022, v);
        return;
    }
    if (cpf.trimmed().isEmpty()) {
        shell.AdicionaErro(8, QStringLiteral("ORDENADORES DE DESPESA"), q.texto(u"NOME"),
                           QStringLiteral("CPF DO ORDENADOR NÃO INFORMADO"),
                           QStringLiteral("INFORME NESTE MÓDULO, CADASTROS, ORDENADORES DE DESPESAS"));
        shell.RejeitaArquivo();
    }
    ElementosRegistro v;
    v["cpf_ordenador"] = SincFormato::codigo(cpf, 11);
    v["email"] = ouNaoInformado(q, u"EMAIL");
    v["endereco"] = ouNaoInformado(q, u"ENDERECO");
    v["nome_ordenador"] = ouNaoInformado(q, u"NOME");
    GravaElementos(shell, QStringLiteral("ordenador_despesa"), ano() >= 2025 ? kOrdem2025 : kOrdem2024, v);
}
