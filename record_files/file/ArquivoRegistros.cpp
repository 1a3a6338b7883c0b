#include "record_files/file/ArquivoRegistros.h"

#include "platform/sys/Errors.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/ConsultaRegistros.h"
#include "platform/sys/WholeFile.h"
#include "platform/sys/TextCodec.h"

#include <QIODevice>

#include <cerrno>
#include <cstdio>

namespace {

// Lines go to the device in chunks of this size: a run writes hundreds of thousands of short lines.
constexpr qsizetype kChunk = 256 * 1024;

} // namespace

struct ArquivoRegistros::Grupo {
    std::FILE *arquivo = nullptr;
    QByteArray buffer;
    ~Grupo() {
        if (arquivo)
            std::fclose(arquivo);
    }
};

ArquivoRegistros::ArquivoRegistros(QIODevice &saida, Codificacao codificacao)
    : m_saida(&saida), m_codificacao(codificacao) {
    m_buffer.reserve(kChunk + 16 * 1024);
}

ArquivoRegistros::~ArquivoRegistros() = default;

void ArquivoRegistros::inicia(int tipo) {
    // The line's text keeps its room from one line to the next: truncate, never reassign or clear.
    m_linha.truncate(0);
    registros::AcrescentaInteiro(m_linha, tipo);
}

void ArquivoRegistros::campo(QStringView valor) {
    // The separator and the value's characters written in one pass, each break or separator in it
    // made a blank on the way: a run adds some thirty values to each of its lines.
    const qsizetype inicio = m_linha.size();
    m_linha.resize(inicio + 1 + valor.size());
    auto *p = reinterpret_cast<char16_t *>(m_linha.data()) + inicio;
    *p++ = u'|';
    const char16_t *texto = valor.utf16();
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const char16_t c = texto[i];
        *p++ = c == u'\r' || c == u'\n' || c == u'|' ? u' ' : c;
    }
}

void ArquivoRegistros::campo(const LinhaRegistro &linha, const QString &coluna) {
    m_linha += u'|';
    const qsizetype inicio = m_linha.size();
    linha.acrescentaTexto(coluna, m_linha);
    limpaCampo(inicio);
}

void ArquivoRegistros::campoValor(vesko::Currency valor) {
    m_linha += u'|';
    registros::AcrescentaValor(m_linha, valor);
}

void ArquivoRegistros::campoData(const QDateTime &valor) {
    m_linha += u'|';
    registros::AcrescentaData(m_linha, valor);
}

void ArquivoRegistros::campoData(QDate valor) {
    m_linha += u'|';
    registros::AcrescentaData(m_linha, valor);
}

void ArquivoRegistros::campoInteiro(qint64 valor) {
    m_linha += u'|';
    registros::AcrescentaInteiro(m_linha, valor);
}

void ArquivoRegistros::limpaCampo(qsizetype inicio) {
    // Read through the constant view: the line is written to only where a value holds a break.
    const auto *texto = reinterpret_cast<const char16_t *>(m_linha.constData());
    for (qsizetype i = inicio; i < m_linha.size(); ++i) {
        const char16_t c = texto[i];
        if (c == u'\r' || c == u'\n' || c == u'|')
            m_linha[i] = u' ';
    }
}

void ArquivoRegistros::finaliza() {
    m_linha += QStringLiteral("\r\n");
    ++m_linhas;
    // Each line's bytes go straight to the end of the buffer that will hold them.
    QByteArray &destino = m_grupo != 0 ? bufferDoGrupo() : m_buffer;
    if (m_codificacao == Codificacao::Utf8)
        vesko::text::appendUtf8(destino, m_linha);
    else
        vesko::text::appendWin1252(destino, m_linha);
    m_linha.truncate(0);
    if (m_grupo != 0) {
        guarda();
        return;
    }
    if (m_buffer.size() >= kChunk)
        descarrega();
}

void ArquivoRegistros::grupo(int grupo) {
    if (grupo < 0 || grupo >= kGrupos)
        throw vesko::Error(QStringLiteral("Grupo de registros %1 fora dos limites").arg(grupo));
    if (grupo != 0 && !m_grupos)
        m_grupos = std::make_unique<Grupo[]>(kGrupos);
    m_grupo = grupo;
}

QByteArray &ArquivoRegistros::bufferDoGrupo() {
    return m_grupos[m_grupo].buffer;
}

void ArquivoRegistros::guarda() {
    Grupo &g = m_grupos[m_grupo];
    if (g.buffer.size() < kChunk)
        return;
    if (!g.arquivo)
        g.arquivo = std::tmpfile();
    if (!g.arquivo || std::fwrite(g.buffer.constData(), 1, size_t(g.buffer.size()), g.arquivo) != size_t(g.buffer.size()))
        vesko::files::raiseWriteFailure(*m_saida, errno);
    g.buffer.truncate(0); // keeps its room for the next lines
}

void ArquivoRegistros::reuneGrupos() {
    m_grupo = 0;
    if (!m_grupos)
        return;
    for (int i = 1; i < kGrupos; ++i) {
        Grupo &g = m_grupos[i];
        if (g.arquivo) {
            if (std::fflush(g.arquivo) != 0 || std::fseek(g.arquivo, 0, SEEK_SET) != 0)
                vesko::files::raiseWriteFailure(*m_saida, errno);
            char bloco[64 * 1024];
            size_t lidos;
            while ((lidos = std::fread(bloco, 1, sizeof bloco, g.arquivo)) > 0) {
                m_buffer.append(bloco, qsizetype(lidos));
                if (m_buffer.size() >= kChunk)
                    descarrega();
            }
            if (std::ferror(g.arquivo))
                vesko::files::raiseWriteFailure(*m_saida, errno);
            std::fclose(g.arquivo);
            g.arquivo = nullptr;
        }
        m_buffer += g.buffer;
        g.buffer = QByteArray();
        if (m_buffer.size() >= kChunk)
            descarrega();
    }
}

void ArquivoRegistros::descarrega() {
    if (m_buffer.isEmpty())
        return;
    if (m_saida->write(m_buffer) != m_buffer.size())
        vesko::files::raiseWriteFailure(*m_saida, errno);
    m_buffer.truncate(0); // keeps its room for the next chunk
}

namespace {

std::function<QString(const QString &)> &guardaRecusado() {
    static std::function<QString(const QString &)> onde;
    return onde;
}

} // namespace

void ArquivoRegistrosEmDisco::setGuardaRecusado(std::function<QString(const QString &)> onde) {
    guardaRecusado() = std::move(onde);
}

ArquivoRegistrosEmDisco::ArquivoRegistrosEmDisco(const QString &caminho,
                                                 ArquivoRegistros::Codificacao codificacao)
    : m_caminho(caminho), m_file(std::make_unique<vesko::files::WholeFile>(caminho)) {
    if (guardaRecusado()) {
        const QString guarda = guardaRecusado()(caminho);
        QFile::remove(guarda);
        m_file->keepStoppedAs(guarda);
    }
    m_file->create();
    m_arquivo = std::make_unique<ArquivoRegistros>(*m_file, codificacao);
}

ArquivoRegistrosEmDisco::~ArquivoRegistrosEmDisco() {
    m_arquivo.reset();
    m_file.reset(); // not concluded: the temporary goes
}

void ArquivoRegistrosEmDisco::descarta() {
    m_arquivo->descarrega();
    m_file->discard();
}

void ArquivoRegistrosEmDisco::conclui() {
    m_arquivo->descarrega();
    m_file->commit();
}
