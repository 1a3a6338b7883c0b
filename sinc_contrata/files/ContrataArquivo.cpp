/*
 * Runs a DefinicaoArquivo as a file: Seleciona builds and opens its statement, then Membros turns
 * the current row into a record and compares its key with those already seen. The other methods
 * are called back by the definition's member function and read the same open row, so they depend
 * on the columns its statement selects. Their errors go through rejeita or falta and do not stop
 * the record from being built. The definition is held by reference and must outlive the object.
 */
#include "sinc_contrata/files/ContrataArquivo.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc_contrata/files/ContrataValores.h"

// The definition's function fills `p` while it builds the text, so it has to run before Abre. The
// keys are cleared so that a second selection does not take its own records for repeats.
SincSelection &ContrataArquivo::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    const QString sql = m_def.sql(p, shell.run());
    CdsAux().Abre(sql, p);
    m_chaves.clear();
    return CdsAux();
}

QList<SincJsonMembro> ContrataArquivo::Membros(SincWriterShell &shell) {
    QList<SincJsonMembro> m = m_def.membros(*this, shell);
    if (!m_def.chave)
        return m;
    QStringList chave;
    // Values are collected in record order, whatever the order of the names in the key; an empty
    // key takes them all.
    for (const SincJsonMembro &x : m)
        if (m_def.chave->isEmpty() || m_def.chave->contains(x.chave))
            chave << x.valor;
    const QString id = chave.join(u" / ");
    // A repeat is reported and the record is still returned; a third copy is reported again.
    if (m_chaves.contains(id))
        rejeita(shell, id, QStringLiteral("REGISTRO EM DUPLICIDADE"),
                QStringLiteral("O REGISTRO FOI SELECIONADO MAIS DE UMA VEZ: VERIFIQUE SE O CADASTRO FOI DIGITADO EM"
                               " DUPLICIDADE"));
    m_chaves.insert(id);
    return m;
}

void ContrataArquivo::checaAssinatura(SincWriterShell &shell, const QString &id, const QString &codigo) {
    if (CdsAux().nulo(u"DTASSI"))
        rejeita(shell, id, QStringLiteral("DATA DE ASSINATURA DO CONTRATO NAO INFORMADA"),
                QStringLiteral("INFORME NO MODULO CONTRATOS A DATA DE ASSINATURA DO CONTRATO ") + codigo.trimmed());
}

void ContrataArquivo::rejeita(SincWriterShell &shell, const QString &id, const QString &erro,
                              const QString &solucao) {
    shell.AdicionaErro(seq(), tipoErro(), id, erro, solucao);
    shell.RejeitaArquivo();
}

void ContrataArquivo::checaTipo(SincWriterShell &shell, const QString &id) {
    if (CdsAux().texto(u"SEMTIPO") == u"S")
        rejeita(shell, id, QStringLiteral("TIPO DO PROCEDIMENTO NAO INFORMADO"),
                QStringLiteral("INFORME O TIPO DO PROCEDIMENTO NA TELA SINC - CONTRATA"));
}

// The fallback needs a REF column in the statement.
QString ContrataArquivo::referencia(QStringView coluna) {
    const QString id = CdsAux().texto(coluna).trimmed();
    return id.isEmpty() ? CdsAux().texto(u"REF").trimmed() : id;
}

SincJsonMembro ContrataArquivo::objeto(SincWriterShell &shell, const QString &id) {
    const QString texto = CdsAux().texto(u"OBJETO");
    // Line breaks are removed before the test, so an object made of nothing else counts as
    // missing. textoLivre then avoids a second error.
    if (RetiraQuebraLinha(texto).trimmed().isEmpty())
        falta(shell, QStringLiteral("objeto"), id, QStringLiteral("INFORMACAO NAO INFORMADA EM"));
    return textoLivre(QStringLiteral("objeto"), ContrataValores::objeto(texto));
}

SincJsonMembro ContrataArquivo::numeroPncp(SincWriterShell &shell, const QString &chave, const QString &ano,
                                           const QString &marca, bool mantemCompleto, const QString &id) {
    const SincConsulta &q = CdsAux();
    // Just NULL is named here; a procedure without a portal row has 0 and goes on to pncp().
    if (q.nulo(u"ID_PNCP"))
        falta(shell, chave, id, QStringLiteral("NUMERO DO PNCP NAO INFORMADO EM"));
    return texto(shell, chave, ContrataValores::pncp(q.texto(u"CGC"), q.texto(u"ID_PNCP"), ano, marca, mantemCompleto),
                 id);
}

SincJsonMembro ContrataArquivo::fundamentacao(SincWriterShell &shell, const QString &id) {
    const SincConsulta &q = CdsAux();
    const QString lei = q.texto(u"NUMLEI").trimmed();
    const QString ano = q.texto(u"ANOLEI").trimmed();
    // The member is written even when a half is missing, so the record keeps its shape.
    if (lei.isEmpty() || ano.isEmpty())
        falta(shell, QStringLiteral("fundamentacao_legal"), id, QStringLiteral("INFORMACAO NAO INFORMADA EM"));
    return textoLivre(QStringLiteral("fundamentacao_legal"), lei + u'/' + SincFormato::codigo(ano, 4));
}

QList<SincJsonMembro> ContrataArquivo::prazoDaSancao(SincWriterShell &shell, const QString &id) {
    const SincConsulta &q = CdsAux();
    const QString tipo = q.texto(u"TIPO").trimmed();
    // Another kind, a blank one included, has both dates checked.
    if (tipo == u"1" || tipo == u"2")
        return {dataLivre(QStringLiteral("data_inicio"), q.campo(u"DTINI")),
                dataLivre(QStringLiteral("data_fim"), q.campo(u"DTFIM"))};
    return {data(shell, QStringLiteral("data_inicio"), q.campo(u"DTINI"), id),
            data(shell, QStringLiteral("data_fim"), q.campo(u"DTFIM"), id)};
}
