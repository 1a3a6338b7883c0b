// The line form and the encodings of the record file.
#include "record_files/file/ArquivoRegistros.h"

#include "platform/sys/Errors.h"
#include "record_files/RecordFilesTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray escreve(ArquivoRegistros::Codificacao codificacao) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ArquivoRegistros arq(buffer, codificacao);
    arq.inicia(1);
    arq.campo(QStringLiteral("AÇÃO Ω"));
    arq.campo(QString());
    arq.campo(QStringLiteral("x"));
    arq.finaliza();
    arq.inicia(10);
    arq.campo(QStringLiteral("a|b\r\nc\nd\re"));
    arq.finaliza();
    arq.descarrega();
    return buffer.data();
}

TEST(ArquivoRegistros, LinesAndEncodingsByteForByte) {
    // 2019/2020: UTF-8 without byte-order mark.
    EXPECT_EQ(escreve(ArquivoRegistros::Codificacao::Utf8),
              QByteArray("1|A\xc3\x87\xc3\x83O \xce\xa9||x\r\n10|a b  c d e\r\n"));
    // 2018: Windows-1252, a character it lacks written "?".
    EXPECT_EQ(escreve(ArquivoRegistros::Codificacao::Windows1252),
              QByteArray("1|A\xc7\xc3O ?||x\r\n10|a b  c d e\r\n"));
}

// Transfers are written in the court's order (by their kind, then by date) while the selection
// gives dates: lines held under a group go in, group by group, when the source ends. Enough lines
// that the held ones pass through their temporary files, and a group left empty.
TEST(ArquivoRegistros, HeldLinesGoInByGroupThenInTheirOrder) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ArquivoRegistros arq(buffer, ArquivoRegistros::Codificacao::Utf8);
    QByteArray esperado;
    auto linha = [&](int tipo, const QString &texto) {
        arq.inicia(tipo);
        arq.campo(texto);
        arq.finaliza();
    };
    linha(1, QStringLiteral("antes"));
    esperado += "1|antes\r\n";
    const QString longo(3000, u'x');
    QByteArray porGrupo[9];
    for (int i = 0; i < 600; ++i) {
        const int g = i % 3 == 0 ? 8 : i % 3 == 1 ? 1 : 3;
        arq.grupo(g);
        const QString texto = QString::number(i) + longo;
        linha(14, texto);
        porGrupo[g] += "14|" + texto.toUtf8() + "\r\n";
    }
    arq.reuneGrupos();
    for (const QByteArray &g : porGrupo)
        esperado += g;
    linha(15, QStringLiteral("depois"));
    esperado += "15|depois\r\n";
    arq.descarrega();
    EXPECT_EQ(arq.linhas(), 602);
    ASSERT_EQ(buffer.data().size(), esperado.size());
    EXPECT_TRUE(buffer.data() == esperado);
    EXPECT_THROW(arq.grupo(ArquivoRegistros::kGrupos), vesko::Error);
}

// Long lines and short ones in turn, straight on and held under groups, in both encodings: a short
// line after a long one carries nothing of it, and a held line has the bytes of its file's encoding.
TEST(ArquivoRegistros, ShortLinesAfterLongOnesInBothEncodingsStraightAndHeld) {
    for (const auto codificacao : {ArquivoRegistros::Codificacao::Utf8, ArquivoRegistros::Codificacao::Windows1252}) {
        const bool utf8 = codificacao == ArquivoRegistros::Codificacao::Utf8;
        const QByteArray cedilha = utf8 ? QByteArray("\xc3\x87") : QByteArray("\xc7");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ArquivoRegistros arq(buffer, codificacao);
        QByteArray direto, retido;
        for (int i = 0; i < 400; ++i) {
            const bool longa = i % 2 == 0;
            const bool grupo = i % 4 >= 2;
            arq.grupo(grupo ? 5 : 0);
            arq.inicia(longa ? 1000 + i : 7);
            QByteArray esperado = longa ? QByteArray::number(1000 + i) : QByteArray("7");
            if (longa) {
                arq.campo(QString(2500, u'y') + QStringLiteral("Ç"));
                esperado += "|" + QByteArray(2500, 'y') + cedilha;
            } else {
                arq.campo(QStringLiteral("Ç|"));
                esperado += "|" + cedilha + " ";
            }
            arq.finaliza();
            esperado += "\r\n";
            (grupo ? retido : direto) += esperado;
        }
        arq.reuneGrupos();
        arq.descarrega();
        const QByteArray esperado = direto + retido;
        ASSERT_EQ(buffer.data().size(), esperado.size()) << utf8;
        EXPECT_TRUE(buffer.data() == esperado) << utf8;
    }
}

TEST(ArquivoRegistros, DiskFileReplacesTheTargetOnlyWhenConcluded) {
    QTemporaryDir tmp;
    const QString alvo = tmp.filePath(QStringLiteral("saida.csv"));
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }
    {
        ArquivoRegistrosEmDisco disco(alvo, ArquivoRegistros::Codificacao::Utf8);
        disco.arquivo().inicia(1);
        disco.arquivo().finaliza();
        // not concluded: a stopped run
    }
    EXPECT_EQ(recordtest::conteudo(alvo), QByteArray("anterior\r\n"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("saida.csv")});
    {
        ArquivoRegistrosEmDisco disco(alvo, ArquivoRegistros::Codificacao::Utf8);
        disco.arquivo().inicia(1);
        disco.arquivo().finaliza();
        disco.conclui();
    }
    EXPECT_EQ(recordtest::conteudo(alvo), QByteArray("1\r\n"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("saida.csv")});
}

} // namespace
