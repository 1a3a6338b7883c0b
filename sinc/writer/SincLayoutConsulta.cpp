/*
 * Shared steps for layouts fed by one database statement: opening it for the run's period,
 * reporting an empty selection and filling the budget classification. The rows stay in the
 * layout's own CdsAux, which the opening step returns for the shell to walk.
 */
#include "sinc/writer/SincLayoutConsulta.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

bool SincLayoutConsulta::comecaEmJaneiro(const SincWriterShell &shell) {
    return shell.run().periodo.inicio.month() == 1;
}

SincSelection &SincLayoutConsulta::AbreDesdeJaneiro(SincWriterShell &shell,
                                                    QString (*sql)(int ano, bool todoPeriodo)) {
    SincParametros p;
    const bool todo = comecaEmJaneiro(shell);
    // The statement text and its parameters follow the same flag: from January p stays empty, so
    // the sql function must then ask for no period.
    if (!todo)
        p.periodo(shell.run());
    CdsAux().Abre(sql(ano(), todo), p);
    return CdsAux();
}

void SincLayoutConsulta::SemDados(SincWriterShell &shell, int SEQ, const QString &TIPO,
                                  const QString &ajuda) {
    // The test is on the bimester's text, not on the period's first month as in comecaEmJaneiro.
    if (shell.run().BIMESTRE == u"01")
        shell.AdicionaErro(SEQ, TIPO, {}, QStringLiteral("SEM DADOS"), ajuda);
}

void SincLayoutConsulta::Classificacao(const SincConsulta &q, ElementosRegistro &v, int larguraUo) {
    v["cnpj_ug"] = SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14);
    v["cod_acao"] = SincFormato::codigo(q.texto(u"PROJATIV"), 4);
    v["cod_funcao"] = SincFormato::codigo(q.texto(u"FUNCAO"), 2);
    v["cod_natureza_despesa"] = q.texto(u"CATEGORIA");
    v["cod_programa"] = SincFormato::codigo(q.texto(u"PROGRAMA"), 4);
    v["cod_subfuncao"] = SincFormato::codigo(q.texto(u"SUBFUNCAO"), 3);
    v["cod_uo"] = SincFormato::codigo(q.texto(u"CODUO"), larguraUo);
}
