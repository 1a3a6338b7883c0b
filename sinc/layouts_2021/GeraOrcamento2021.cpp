#include "sinc/layouts_2021/GeraOrcamento2021.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts/planning/GeraAtualizacaoOrcamentaria.h"
#include "sinc/layouts/planning/GeraPlanejamento.h"
#include "sinc/layouts/planning/GeraReceitaPrevista.h"
#include "sinc/layouts_2021/Sinc2021.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincWriterShell.h"

using A = GeraOrcamento2021::Arquivo;

namespace {

struct Layout {
    Nomes2021 nomes;
    // The empty selection's row (boxes 01 to 03): TIPO and where to fix it.
    const char *tipoSemDados, *ajudaSemDados;
};
const Layout kLayouts[] = {
    {"planejamento.xml", "1. PLANEJAMENTO", "planejamentos", "planejamento", "PLANEJAMENTO",
     "Certifique no módulo PPA se foi informado a Lei e os Programas/Ações !"},
    {"programa.xml", "2. PROGRAMAS", "programas", "programa", "PROGRAMA",
     "Certifique no módulo PPA se foi informado a Lei e os Programas/Ações !"},
    {"acao.xml", "3. AÇÃO", "acoes", "acao", "ACAO",
     "Certifique no módulo PPA se foi informado os Programas/Ações !"},
    {"receita_prevista.xml", "4. RECEITA PREVISTA ", "receitas_prevista", "receita_prevista", nullptr,
     nullptr},
    {"dotacao.xml", "5. DOTAÇÃO", "dotacoes", "dotacao", nullptr, nullptr},
    {"atualizacao_orcamentaria.xml", "6. ATUALIZAÇÃOORÇAMENTÁRIA", "atualizacoesOrcamentarias",
     "atualizacao_orcamentaria", nullptr, nullptr},
};

const Layout &layout(A a) {
    return kLayouts[int(a)];
}

const QStringList kPlanejamento = {"tipoLei",
                                   "numLei",
                                   "anoLei",
                                   "vigenciaInicio",
                                   "vigenciaFim",
                                   "tipoRedacao",
                                   "dataPublicacaoLei",
                                   "veiculoPublicacaoLei",
                                   "valor"};
const QStringList kPrograma = {"codUG",          "numLei",    "anoLei",      "codPrograma",
                               "tituloPrograma", "descricao", "tipoObjetivo"};
const QStringList kAcao = {"codUG", "codAcao", "tituloAcao", "tipo", "produto", "unidadeMedida"};
const QStringList kReceita = {"codUG",       "competencia", "codReceitaOrcamentaria", "tipoFonteDeRecurso",
                              "tipoReceita", "valor"};
const QStringList kDotacao = {"codUG",     "competencia",        "codUO",
                              "codFuncao", "codSubfuncao",       "codPrograma",
                              "codAcao",   "codNaturezaDespesa", "tipoFonteRecurso",
                              "valor"};
const QStringList kAtualizacao = {
    "codUG",   "competencia", "codUO",   "codFuncao",     "codSubFuncao",       "codPrograma",      "codAcao",
    "tipoAto", "numAto",      "dataAto", "tipoAlteracao", "codNaturezaDespesa", "tipoFonteRecurso", "valor"};

// An organ's or a unit's court code the suite does not hold (NULL or blank), over the column's SQL.
QString semCodigo(const char *coluna) {
    return QStringLiteral("COALESCE(TRIM(CAST(%1 AS VARCHAR(30))), '') = ''").arg(QLatin1String(coluna));
}

QString periodo(bool todoPeriodo, const char *coluna) {
    return todoPeriodo ? QString()
                       : QStringLiteral(" AND %1 BETWEEN :INICIO AND :FIM").arg(QLatin1String(coluna));
}

// The same for a register row read by a LEFT JOIN under `chave` (a column of the register): a plan's
// row whose register row is missing has no date of its own, and is named in every bimester until its
// link is mended.
QString periodoOuSemCadastro(bool todoPeriodo, const char *coluna, const char *chave) {
    return todoPeriodo ? QString()
                       : QStringLiteral(" AND (%1 BETWEEN :INICIO AND :FIM OR %2 IS NULL)")
                             .arg(QLatin1String(coluna), QLatin1String(chave));
}

// The plan's programmes as its actions use them, under the court's code of the action's organ. An
// organ without that code, or not registered, is named by its power and organ (CODLOCAL), only then,
// so that two organs of one court code still give the programme once. A plan's programme whose code
// is empty or names no programme of the register comes too, to be named (SEMCADASTRO).
QString sqlProgramas(int, bool todoPeriodo) {
    return (QStringLiteral("SELECT DISTINCT G.CODAUDESP AS CODUG, L.LEI, EXTRACT(YEAR FROM L.DTLEI) AS ANOLEI,"
                           " P.PROGRAMA, T.NOME AS TITULOPROGRAMA, T.OBJETIVO AS DESCRICAO,"
                           " CAST('18' AS VARCHAR(2)) AS TIPOOBJ, IIF(%2, A.PODER || A.ORGAO, NULL) AS CODLOCAL,"
                           " %3 AS SEMCADASTRO"
                           " FROM PPA_PROGRAMA P"
                           " LEFT JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA"
                           " JOIN PPA_ACOES A ON A.CODLEI = P.CODLEI AND A.CODPROG = P.CODPROG"
                           " JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI") +
            sincfilhos::OrgaoPorCodigo(QStringLiteral("G"), QStringLiteral("A.PODER"), QStringLiteral("A.ORGAO"), true) +
            QStringLiteral(" WHERE 1 = 1%1"
                           " ORDER BY P.PROGRAMA, 1, 2"))
        .arg(periodoOuSemCadastro(todoPeriodo, "T.DT_INSERIR", "T.PROGRAMA"), semCodigo("G.CODAUDESP"),
             sincfilhos::SemCadastro({{QStringLiteral("T.PROGRAMA"), QStringLiteral("'programa ' || NULLIF(TRIM(P.PROGRAMA), '')")}}));
}

// The plan's actions under the court's code of their organ, one per entity that carries them; an
// action of the plan whose code is empty or names no action of the register comes too, to be named.
QString sqlAcoes(int, bool todoPeriodo) {
    return (QStringLiteral("SELECT DISTINCT G.CODAUDESP AS CODUG, A.EMPRESA, A.PROJATIV, T.NOME,"
                           " CASE WHEN T.TIPO IN ('1', '2') THEN T.TIPO ELSE '0' END AS TIPO,"
                           " T.INDICADOR AS DESCRI, T.UNIDADE AS UNIDADEMEDIDA,"
                           " IIF(%2, A.PODER || A.ORGAO, NULL) AS CODLOCAL, %3 AS SEMCADASTRO"
                           " FROM PPA_ACOES A"
                           " LEFT JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV") +
            sincfilhos::OrgaoPorCodigo(QStringLiteral("G"), QStringLiteral("A.PODER"), QStringLiteral("A.ORGAO"), true) +
            QStringLiteral(" WHERE 1 = 1%1"
                           " ORDER BY 3, 1, 2"))
        .arg(periodoOuSemCadastro(todoPeriodo, "T.DT_INSERIR", "T.PROJATIV"), semCodigo("G.CODAUDESP"),
             sincfilhos::SemCadastro({{QStringLiteral("T.PROJATIV"), QStringLiteral("'ação ' || NULLIF(TRIM(A.PROJATIV), '')")}}));
}

// The whole budget in every bimester, summed by classification and source. A line whose organ or
// unit has no court code keeps its local code (CODLOCAL), only then, to name it: the groups of the
// court's codes stay as they are. An organ or unit the register holds twice is read once.
QString sqlDotacao(const QString &filtro) {
    const QString local = QStringLiteral("IIF(%1 OR %2, D.PODER || D.ORGAO || D.UNIDADE, NULL)")
                              .arg(semCodigo("G.CODAUDESP"), semCodigo("T.CODAUDESP"));
    // A line whose unit or organ is not registered (its codes blank or unknown) keeps its local code
    // too, named as one without court code: the budget is never written without it.
    const QString unidade = sincfilhos::PrimeiraQue(
        QStringLiteral("TABUNIDADE"), QStringLiteral("T"), QStringLiteral("PK_TABUNIDADE"),
        QStringLiteral("%1.PODER = D.PODER AND %1.ORGAO = D.ORGAO AND %1.UNIDADE = D.UNIDADE"), true);
    const QString orgao =
        sincfilhos::OrgaoPorCodigo(QStringLiteral("G"), QStringLiteral("D.PODER"), QStringLiteral("D.ORGAO"), true);
    return (QStringLiteral("SELECT G.CODAUDESP AS CODUG, D.EMPRESA, T.CODAUDESP AS CODUO, D.FUNCAO, D.SUBFUNCAO,"
                           " D.PROGRAMA, D.PROJATIV, %3 AS CATEGORIA,"
                           " D.FONRO, SUM(COALESCE(D.DOTAC, 0)) AS DOTAC, %2 AS CODLOCAL FROM DESORC D") +
            unidade + orgao +
            QStringLiteral(" WHERE D.EMPRESA IS NOT NULL%1"
                           " GROUP BY G.CODAUDESP, D.EMPRESA, T.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV,"
                           " D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, D.FONRO, %2"
                           " ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9"))
        .arg(filtro, local,
             sincfilhos::CodigoDePartes(QStringLiteral("D.CATEGORIA || D.GRUPO || D.MODALIDADE || D.ELEMENTO")));
}

QString codigo(const SincConsulta &q, const char16_t *coluna, int n) {
    return SincFormato::codigo(q.texto(coluna), n);
}

// The appropriation's classification as the appropriation and the budget change write it; an organ
// or a unit without court code is named (the line's entity and local code) and the file refused.
void classificacao(SincWriterShell &shell, int SEQ, const QString &TIPO, const SincConsulta &q,
                   const QString &exercicio, QLatin1StringView subfuncao, ElementosRegistro &v) {
    const QString unidade = q.texto(u"EMPRESA") + QStringLiteral(" / ") + q.texto(u"CODLOCAL");
    const QString registro = QStringLiteral("Ent. ") + unidade;
    v["codUG"] = sinc2021::CodigoDoOrgao(shell, SEQ, TIPO, registro, q.texto(u"CODUG"), unidade);
    v["competencia"] = exercicio;
    v["codUO"] = sinc2021::CodigoDaUnidade(shell, SEQ, TIPO, registro, q.texto(u"CODUO"), unidade);
    v["codFuncao"] = codigo(q, u"FUNCAO", 2);
    v[subfuncao] = codigo(q, u"SUBFUNCAO", 3);
    v["codPrograma"] = codigo(q, u"PROGRAMA", 4);
    v["codAcao"] = codigo(q, u"PROJATIV", 4);
}

} // namespace

GeraOrcamento2021::GeraOrcamento2021(vesko::db::Attachment &db, Arquivo arquivo)
    : SincLayout2021(db, layout(arquivo).nomes), m_arquivo(arquivo) {}

QString GeraOrcamento2021::TipoReceita(const QString &tipo, vesko::Currency totor) {
    if (tipo.trimmed().startsWith(u'3'))
        return QStringLiteral("3");
    return totor > vesko::Currency() ? QStringLiteral("1") : QStringLiteral("5");
}

SincSelection &GeraOrcamento2021::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    switch (m_arquivo) {
    case A::Planejamento:
        CdsAux().Abre(GeraPlanejamento::Selecao2022(true));
        return CdsAux();
    case A::Programas:
        return AbreDesdeJaneiro(shell, sqlProgramas);
    case A::Acoes:
        return AbreDesdeJaneiro(shell, sqlAcoes);
    case A::ReceitaPrevista:
        CdsAux().Abre(GeraReceitaPrevista::Selecao2022(
                          true, p.condicaoEntidades(shell.run(), QStringLiteral("R.EMPRESA"))),
                      p);
        return CdsAux();
    case A::Dotacao:
        CdsAux().Abre(sqlDotacao(p.condicaoEntidades(shell.run(), QStringLiteral("D.EMPRESA"))), p);
        return CdsAux();
    case A::AtualizacaoOrcamentaria:
        p.periodo(shell.run());
        CdsAux().Abre(GeraAtualizacaoOrcamentaria::Selecao2022(
                          p.condicaoEntidades(shell.run(), QStringLiteral("D.EMPRESA")), true),
                      p);
        return CdsAux();
    }
    return CdsAux();
}

void GeraOrcamento2021::SelecaoVazia(SincWriterShell &shell) {
    const Layout &l = layout(m_arquivo);
    // 2021 reports the missing plan in every bimester, not only in the first.
    if (l.tipoSemDados)
        shell.AdicionaErro(2, QString::fromLatin1(l.tipoSemDados), {}, QStringLiteral("SEM DADOS"),
                           QString::fromUtf8(l.ajudaSemDados));
}

void GeraOrcamento2021::GravaRegistro(SincWriterShell &shell) {
    switch (m_arquivo) {
    case A::Planejamento:
        return GravaPlanejamento(shell);
    case A::Programas:
        return GravaPrograma(shell);
    case A::Acoes:
        return GravaAcao(shell);
    case A::ReceitaPrevista:
        return GravaReceitaPrevista(shell);
    case A::Dotacao:
        return GravaDotacao(shell);
    case A::AtualizacaoOrcamentaria:
        return GravaAtualizacao(shell);
    }
}

void GeraOrcamento2021::GravaPlanejamento(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString lei = q.texto(u"TIPOLEI");
    const int tipo = lei == u"LDO" ? 2 : lei == u"LOA" ? 3 : 1;
    const QString &exercicio = shell.run().exercicio;
    ElementosRegistro v;
    v["tipoLei"] = SincFormato::codigo(QString::number(tipo), 1);
    // No guidelines law registered at all, or a budget-law record without its law, gives the law's
    // number, year and publication zero (GeraPlanejamento); a law without its year or publication
    // is named.
    const bool semLei = q.campo(u"SEMLEI").toInt64() == 1;
    v["numLei"] = semLei ? QStringLiteral("000000") : codigo(q, u"LEI", 6);
    v["anoLei"] = semLei ? QStringLiteral("0000") : codigo(q, u"ANOLEI", 4);
    v["vigenciaInicio"] = SincFormato::codigo(tipo == 1 ? q.texto(u"ANOINI") : exercicio, 4);
    v["vigenciaFim"] = SincFormato::codigo(tipo == 1 ? q.texto(u"ANOFIM") : exercicio, 4);
    v["tipoRedacao"] = codigo(q, u"TIPOREDACAO", 1);
    v["dataPublicacaoLei"] = semLei ? QStringLiteral("30/12/1899") : sinc2021::Data(q.data(u"DTPUBL"));
    v["veiculoPublicacaoLei"] = SincFormato::texto(q.texto(u"VEICPUBL"), 69);
    v["valor"] = SincFormato::valor(tipo == 1   ? GeraPlanejamento::ValorPpa2022(q)
                                    : tipo == 2 ? GeraPlanejamento::ValorLdo2022(q, exercicio)
                                                : q.valor(u"VALOR1"));
    GravaElementos(shell, u"planejamento", kPlanejamento, v);
}

void GeraOrcamento2021::GravaPrograma(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    // A programme the register lacks is named as such (SEMCADASTRO), not by its empty title too.
    if (q.texto(u"PROGRAMA").trimmed().isEmpty() && q.nulo(u"SEMCADASTRO")) {
        shell.AdicionaErro(2, QStringLiteral("PROGRAMAS"), q.texto(u"TITULOPROGRAMA"),
                           QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                           QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"));
        shell.RejeitaArquivo();
    }
    ElementosRegistro v;
    // An organ without court code would reach the court as 000000000.
    v["codUG"] = sinc2021::CodigoDoOrgao(shell, 2, QStringLiteral("PROGRAMAS"),
                                         QStringLiteral("Programa ") + q.texto(u"PROGRAMA"), q.texto(u"CODUG"),
                                         q.texto(u"CODLOCAL"));
    v["numLei"] = codigo(q, u"LEI", 6);
    v["anoLei"] = codigo(q, u"ANOLEI", 4);
    v["codPrograma"] = codigo(q, u"PROGRAMA", 4);
    v["tituloPrograma"] = SincFormato::texto(q.texto(u"TITULOPROGRAMA"), 69);
    v["descricao"] = SincFormato::texto(q.texto(u"DESCRICAO"), 149);
    v["tipoObjetivo"] = codigo(q, u"TIPOOBJ", 2);
    GravaElementos(shell, u"programa", kPrograma, v);
}

void GeraOrcamento2021::GravaAcao(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString nome = q.texto(u"NOME");
    if (nome.trimmed().isEmpty() && q.nulo(u"SEMCADASTRO")) {
        shell.AdicionaErro(
            4, QStringLiteral("ACAO"), q.texto(u"PROJATIV"), QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
            QStringLiteral("INFORME NO MODULO ZADIVA, MENU CADASTRO AUXILIARES, TABELA DA DESPESA, "
                           "ATIVIDADE"));
        shell.RejeitaArquivo();
    }
    ElementosRegistro v;
    v["codUG"] = sinc2021::CodigoDoOrgao(shell, 4, QStringLiteral("ACAO"),
                                         QStringLiteral("Ação ") + q.texto(u"PROJATIV"), q.texto(u"CODUG"),
                                         q.texto(u"EMPRESA") + QStringLiteral(" / ") + q.texto(u"CODLOCAL"));
    v["codAcao"] = codigo(q, u"PROJATIV", 4);
    v["tituloAcao"] = NormalizaTexto(nome);
    v["tipo"] = q.texto(u"TIPO");
    v["produto"] = NormalizaTexto(q.texto(u"DESCRI"));
    v["unidadeMedida"] = NormalizaTexto(q.texto(u"UNIDADEMEDIDA"));
    GravaElementos(shell, u"acao", kAcao, v);
}

void GeraOrcamento2021::GravaReceitaPrevista(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    // An estimate without any amount is not reported.
    if (q.nulo(u"TOTOR"))
        return;
    const QString codre = SomenteNumeros(q.texto(u"CODRE"));
    // One with some of its amounts missing is reported, smaller than its estimate: named, refused.
    GeraReceitaPrevista::VerificaValores(shell, q, q.texto(u"CNPJUG") + u'/' + codre + u'/' + q.texto(u"FONTE"));
    const vesko::Currency totor = q.valor(u"TOTOR");
    // An estimate of no registered entity, or of one without court code, would reach the court under
    // 000000000: named as the collected revenue names it (one row however many estimates), and the
    // file refused.
    if (SomenteNumeros(q.texto(u"CNPJUG")).trimmed().isEmpty()) {
        shell.AdicionaErro(4, QStringLiteral("RECEITA PREVISTA"), QStringLiteral("Sem informação para <codUG>"),
                           QStringLiteral("Registrar Código da Entidade TCE"),
                           QStringLiteral("Acesse Zadiva > Cad.Auxilliares > Entidade Contábeis."));
        shell.RejeitaArquivo();
    }
    ElementosRegistro v;
    v["codUG"] = codigo(q, u"CNPJUG", 9);
    v["competencia"] = shell.run().exercicio;
    v["codReceitaOrcamentaria"] = codre;
    v["tipoFonteDeRecurso"] = q.texto(u"FONTE");
    v["tipoReceita"] = TipoReceita(q.texto(u"TIPO"), totor);
    // The deductions for the education fund reach the court with the opposite sign.
    v["valor"] = SincFormato::valor(codre == u"95100000" ? -totor : totor);
    GravaElementos(shell, u"receita_prevista", kReceita, v);
}

void GeraOrcamento2021::GravaDotacao(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    ElementosRegistro v;
    classificacao(shell, 5, QStringLiteral("DOTACAO"), q, shell.run().exercicio, QLatin1StringView("codSubfuncao"), v);
    v["codNaturezaDespesa"] = q.texto(u"CATEGORIA");
    v["tipoFonteRecurso"] = codigo(q, u"FONRO", 4);
    v["valor"] = SincFormato::valor(q.valor(u"DOTAC"));
    GravaElementos(shell, u"dotacao", kDotacao, v);
}

void GeraOrcamento2021::GravaAtualizacao(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    GeraAtualizacaoOrcamentaria::VerificaValor2022(shell, q);
    ElementosRegistro v;
    // The budget change names its sub-function with a capital F, the appropriation does not.
    classificacao(shell, 6, QStringLiteral("ATUALIZACAO ORCAMENTARIA"), q, shell.run().exercicio,
                  QLatin1StringView("codSubFuncao"), v);
    v["tipoAto"] = q.texto(u"TIPOATO");
    v["numAto"] = q.texto(u"NUMATO");
    v["dataAto"] = sinc2021::Data(q.data(u"DATAATO"));
    v["tipoAlteracao"] = GeraAtualizacaoOrcamentaria::TipoAlteracao2022(
        q.campo(u"DOTAC"), q.texto(u"CREDITO"), q.campo(u"IE"), q.campo(u"VALOR"),
        int(q.campo(u"ATEFIM").toInt64()), int(q.campo(u"ANTESFIM").toInt64()));
    v["codNaturezaDespesa"] = q.texto(u"CATEGORIA");
    v["tipoFonteRecurso"] = q.texto(u"FONTE");
    v["valor"] = SincFormato::valorAbsoluto(q.valor(u"VALOR"));
    GravaElementos(shell, u"atualizacao_orcamentaria", kAtualizacao, v);
}
