#include "record_files/file/ArquivoRegistros.h"

#include "platform/sys/WholeFile.h"
#include "platform/sys/TextCodec.h"

#include <QIODevice>

#include <cerrno>

namespace {

// Lines go to the device in chunks of this size: a run writes hundreds of thousands of short lines.
constexpr qsizetype kChunk = 256 * 1024;

} // namespace

ArquivoRegistros::ArquivoRegistros(QIODevice &saida, Codificacao codificacao)
    : m_saida(&saida), m_codificacao(codificacao) {
    m_buffer.reserve(kChunk + 4096);
}

ArquivoRegistros::~ArquivoRegistros() = default;

void ArquivoRegistros::inicia(int tipo) {
    m_linha = QString::number(tipo);
}

void ArquivoRegistros::campo(const QString &valor) {
    m_linha += u'|';
    const qsizetype inicio = m_linha.size();
    m_linha += valor;
    for (qsizetype i = inicio; i < m_linha.size(); ++i) {
        const QChar c = m_linha.at(i);
        if (c == u'\r' || c == u'\n' || c == u'|')
            m_linha[i] = u' ';
    }
}

void ArquivoRegistros::finaliza() {
    m_linha += QStringLiteral("\r\n");
    if (m_codificacao == Codificacao::Utf8)
        m_buffer += m_linha.toUtf8();
    else
        m_buffer += vesko::text::toWin1252(m_linha);
    m_linha.clear();
    ++m_linhas;
    if (m_buffer.size() >= kChunk)
        descarrega();
}

void ArquivoRegistros::descarrega() {
    if (m_buffer.isEmpty())
        return;
    if (m_saida->write(m_buffer) != m_buffer.size())
        vesko::files::raiseWriteFailure(*m_saida, errno);
    m_buffer.clear();
}

ArquivoRegistrosEmDisco::ArquivoRegistrosEmDisco(const QString &caminho,
                                                 ArquivoRegistros::Codificacao codificacao)
    : m_caminho(caminho), m_file(std::make_unique<vesko::files::WholeFile>(caminho)) {
    m_file->create();
    m_arquivo = std::make_unique<ArquivoRegistros>(*m_file, codificacao);
}

ArquivoRegistrosEmDisco::~ArquivoRegistrosEmDisco() {
    m_arquivo.reset();
    m_file.reset(); // not concluded: the temporary goes
}

void ArquivoRegistrosEmDisco::conclui() {
    m_arquivo->descarrega();
    m_file->commit();
}
