#pragma once

#include "platform/sys/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class LinhaRegistro;
namespace vesko::files {
class WholeFile;
}

// The lines of the court's record file: the record type as a plain number ("1", "10"), then "|" and
// each field's value, then CR LF. 2018 files are Windows-1252 (a character it lacks becomes "?"),
// 2019 and 2020 files UTF-8 without byte-order mark.
//
// Nothing in the court's layout quotes or escapes a value, so a value holding the separator or a line
// break would split the record and the court would refuse the whole file: each CR, LF and "|" left in
// a value after its own form becomes one blank. A null is the empty text.
class ArquivoRegistros {
public:
    enum class Codificacao { Windows1252, Utf8 };

    ArquivoRegistros(QIODevice &saida, Codificacao codificacao);
    ~ArquivoRegistros();
    ArquivoRegistros(const ArquivoRegistros &) = delete;
    ArquivoRegistros &operator=(const ArquivoRegistros &) = delete;

    void inicia(int tipo);
    void campo(QStringView valor);
    // A text column of the row, straight from the row's bytes into the line (as campo(l.texto(c))).
    void campo(const LinhaRegistro &linha, const QString &coluna);
    // The value forms of every record (registros::Valor, Data, Inteiro), written into the line
    // without a text of their own; none holds a break or the separator.
    void campoValor(vesko::Currency valor);
    void campoData(const QDateTime &valor);
    void campoData(QDate valor);
    void campoInteiro(qint64 valor);
    // Ends the line; the writer then counts the record in the summary.
    void finaliza();
    // Writes what is buffered; raises vesko::FileError (vesko::Error for a device that is no file)
    // naming the file and the cause when the device refuses it.
    void descarrega();
    qint64 linhas() const { return m_linhas; }

    // For records the court wants in an order the selection cannot give (the transfers by the kind
    // their bank rules make, then by date): the lines ended from now on are held under `grupo`
    // (1 to kGrupos - 1; 0 writes straight on) until reuneGrupos(), which writes every group's
    // lines in the group's order, each group's in the order they were ended, and writes straight
    // on again. The held lines wait in unnamed temporary files, which go with the run however it
    // ends, so a year of them does not stay in memory.
    static constexpr int kGrupos = 16;
    void grupo(int grupo);
    void reuneGrupos();

private:
    struct Grupo;
    QByteArray &bufferDoGrupo();
    void guarda();
    void limpaCampo(qsizetype inicio);
    QIODevice *m_saida;
    Codificacao m_codificacao;
    QString m_linha;
    QByteArray m_buffer;
    qint64 m_linhas = 0;
    int m_grupo = 0;
    std::unique_ptr<Grupo[]> m_grupos;
};

// The file of one run, through the program's one writer (vesko::files::WholeFile): written under a
// temporary name in the target folder and put in place of the target only when the run completes
// and the disk has taken every byte, so a run that stops (a pre-check, a database error, a full disk)
// leaves the previous file as it was and no partial one.
class ArquivoRegistrosEmDisco {
public:
    ArquivoRegistrosEmDisco(const QString &caminho, ArquivoRegistros::Codificacao codificacao);
    ~ArquivoRegistrosEmDisco(); // without conclui(): the temporary file is removed
    ArquivoRegistros &arquivo() { return *m_arquivo; }
    // Replaces the target; raises vesko::FileError when it cannot.
    void conclui();
    // The run withdraws the file (a record the court must not receive): the previous file stays.
    void descarta();
    // Where the withdrawn file of a run is kept for whoever must read what it held (a test that
    // compares runs), given the target's path; none by default: the temporary goes.
    static void setGuardaRecusado(std::function<QString(const QString &caminho)> onde);

private:
    QString m_caminho;
    std::unique_ptr<vesko::files::WholeFile> m_file;
    std::unique_ptr<ArquivoRegistros> m_arquivo;
};
