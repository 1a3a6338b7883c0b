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
    // The rows left out are listed first, each once, so the progress counts only the rows written.
    m_aceitas = 0;
    m_aceitaLinha.clear();
    for (; !m_cdsAux->atEnd(); m_cdsAux->next()) {
        m_aceitaLinha.append(m_def.aceita(*this, shell));
        m_aceitas += m_aceitaLinha.last() ? 1 : 0;
    }
    m_cdsAux->First();
    m_linha = 0;
    pulaRecusadas();
    return *this;
}

void ContrataArquivo::next() {
    m_cdsAux->next();
    ++m_linha;
    pulaRecusadas();
}

void ContrataArquivo::pulaRecusadas() {
    while (!m_cdsAux->atEnd() && m_linha < m_aceitaLinha.size() && !m_aceitaLinha.at(m_linha)) {
        m_cdsAux->next();
        ++m_linha;
    }
}

bool ContrataArquivo::assinado(SincWriterShell &shell, const QString &id, const QString &codigo) {
    if (!CdsAux().nulo(u"DTASSI"))
        return true;
    shell.AdicionaErro(seq(), tipoErro(), id, QStringLiteral("DATA DE ASSINATURA DO CONTRATO NAO INFORMADA"),
                       QStringLiteral("INFORME NO MODULO CONTRATOS A DATA DE ASSINATURA DO CONTRATO ") + codigo.trimmed());
    return false;
}

void ContrataArquivo::rejeita(SincWriterShell &shell, const QString &id, const QString &erro,
                              const QString &solucao) {
    shell.AdicionaErro(seq(), tipoErro(), id, erro, solucao);
    shell.RejeitaArquivo();
}
