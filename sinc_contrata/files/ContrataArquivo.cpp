#include "sinc_contrata/files/ContrataArquivo.h"

#include "sinc/writer/SincWriterShell.h"

SincSelection &ContrataArquivo::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    const QString sql = m_def.sql(p, shell.run());
    CdsAux().Abre(sql, p);
    m_cdsAux = &CdsAux();
    if (!m_def.aceita)
        return CdsAux();
    m_shell = &shell;
    // The rows left out are listed first, so the progress counts only the rows written.
    m_aceitas = 0;
    for (; !m_cdsAux->atEnd(); m_cdsAux->next())
        m_aceitas += m_def.aceita(*this, shell) ? 1 : 0;
    m_cdsAux->First();
    pulaRecusadas();
    return *this;
}

void ContrataArquivo::next() {
    m_cdsAux->next();
    pulaRecusadas();
}

void ContrataArquivo::pulaRecusadas() {
    while (!m_cdsAux->atEnd() && !m_def.aceita(*this, *m_shell))
        m_cdsAux->next();
}

void ContrataArquivo::exigeAssinatura(SincWriterShell &shell, const QString &id, const QString &codigo) {
    if (!CdsAux().nulo(u"DTASSI"))
        return;
    rejeita(shell, id, QStringLiteral("DATA DE ASSINATURA DO CONTRATO NAO INFORMADA"),
            QStringLiteral("INFORME NO MODULO CONTRATOS A DATA DE ASSINATURA DO CONTRATO ") + codigo.trimmed());
}

void ContrataArquivo::rejeita(SincWriterShell &shell, const QString &id, const QString &erro,
                              const QString &solucao) {
    shell.AdicionaErro(seq(), tipoErro(), id, erro, solucao);
    shell.RejeitaArquivo();
}
