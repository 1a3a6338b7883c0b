/*
 * Selects the sanctions notified to bidders within the run's period and writes each one as a JSON
 * record. Seleciona binds the entities and the period and opens the statement on CdsAux; Membros
 * then reads the row that same query stands on, so it needs Seleciona to have run first. A
 * supplier without a document puts an error row in the list and holds the file back, but the
 * record is still returned.
 */
#include "sinc_contrata/files/GeraSancaoLicitante.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincLayoutConsulta.h"
#include "sinc/writer/SincWriterShell.h"

SincSelection &GeraSancaoLicitante::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    // Returns the list of placeholders that goes into %1 and binds the entity codes in `p`. This
    // and periodo() must come before Abre, which needs a value for each parameter of the
    // statement.
    const QString entidades = p.entidades(shell.run());
    p.periodo(shell.run());
    // Waivers, unenforceabilities, accreditations and adhesions have no bidders.
    CdsAux().Abre(QStringLiteral("SELECT E.CGC, P.ID, F.INSMF, S.CODIF, S.TIPO, S.NUMLEI, S.ANOLEI, S.DTINI, "
                                 "S.DTFIM, S.ESFERA"
                                 " FROM VESKO_PROCEDIMENTOS P"
                                 " JOIN VESKO_SANCOES S ON S.PROCEDIMENTO = P.PROCEDIMENTO"
                                 " JOIN DESFOR F ON F.CODIF = S.CODIF"
                                 " JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA"
                                 " WHERE P.EMPRESA IN %1 AND S.DTNOTIF BETWEEN :INICIO AND :FIM"
                                 " AND P.CODPROC NOT IN ('DP', 'DE', 'CR', 'IN', 'AA')"
                                 " ORDER BY P.PROCEDIMENTO, S.SANCAO")
                      .arg(entidades),
                  p);
    // The statement is ordered by procedure and then by sanction, so the sanctions of one
    // procedure stand together in the file.
    return CdsAux();
}

QList<SincJsonMembro> GeraSancaoLicitante::Membros(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString id = q.texto(u"ID");
    if (q.texto(u"INSMF").trimmed().isEmpty()) {
        // The supplier has no document to name it by: the procedure and the supplier's code do.
        shell.AdicionaErro(seq(), tipoErro(), id + QStringLiteral(" / ") + q.texto(u"CODIF"),
                           QStringLiteral("CPF/CNPJ DO LICITANTE INVALIDO"),
                           QStringLiteral("INFORME NO MODULO ZADIVA, CADASTROS AUXILIARES, 3 - FORNECEDORES, "
                                          "FORNECEDORES"));
        // Rejecting does not end the method: the record goes on with an empty "licitante", so
        // further rows can still add their own errors in the same run.
        shell.RejeitaArquivo();
    }
    // The CNPJ and the supplier's document are reduced to digits. The legal basis joins the law's
    // number and its year: 14133 and 2021 give "14133/2021". `id` goes along with the sanction
    // kind so that an error about it can name the procedure.
    return {
        texto(QStringLiteral("cnpj_procedimento"), SomenteNumeros(q.texto(u"CGC"))),
        texto(QStringLiteral("id_procedimento"), id),
        texto(QStringLiteral("licitante"), SomenteNumeros(q.texto(u"INSMF"))),
        numero(shell, QStringLiteral("tipo_sancao"), SincFormato::codigo(q.texto(u"TIPO"), 1), id),
        texto(QStringLiteral("fundamentacao_legal"),
              q.texto(u"NUMLEI") + QStringLiteral("/") + SincFormato::codigo(q.texto(u"ANOLEI"), 4)),
        texto(QStringLiteral("data_inicio"), data(q.campo(u"DTINI"))),
        texto(QStringLiteral("data_fim"), data(q.campo(u"DTFIM"))),
        texto(QStringLiteral("amplitude"), q.texto(u"ESFERA")),
    };
}
