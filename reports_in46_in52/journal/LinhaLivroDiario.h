#pragma once

#include "platform/sys/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

// One line of the court's journal book, the debit or the credit total of one account line of a
// journal entry, as the rows of the grouped read hold it: its texts in Windows-1252 (the connection's
// character set and the files' code page; NULL as empty). The views point into the row or into
// buffers of the reader's and stay valid while the line is formed.
struct LinhaDiarioBytes {
    QByteArrayView UnidadeOrc;
    int NumControle = 0;
    QByteArrayView BALCO;
    QDate DATAE;
    vesko::Currency Valor;
    char TipoLancamento = 'D';
    QByteArrayView tipoArquivo;
    QByteArrayView NREMPENHO;
    QByteArrayView FORN_IDENT;
    QByteArrayView CDCATEC;
    QByteArrayView CODRE;
    QByteArrayView BANCO;
    QByteArrayView AGENCIA;
    QByteArrayView DVAGENCIA;
    QByteArrayView CONTA_XML;
    QByteArrayView DVCONTA_XML;
    QByteArrayView NDOC;
    QByteArrayView Historico;
};

// Forms journal lines straight into a file's bytes: the record in52::ArquivoIN52 (Windows-1252)
// writes for the line's sixteen fields, byte for byte, line end included, without a text per field.
// The fields, in the court's order; each line starts from nothing (the bank from "0"), so no value
// of the previous line carries over:
//  1 unit, 2 control number, 3 account cut 1.1.1.1.1.22.33, 4 date dd/mm/yyyy, 5 amount with at least
//  two decimals, 6 D/C, 7 event, 8 commitment, 9 creditor document (a value that is neither a valid
//  CPF nor a valid CNPJ is left out: the court refuses the line), 10 expense nature, 11 revenue nature
//  cut 1.1.1.1.22.3.4 (none for the "9999" placeholders of the suite), 12-14 bank, agency and
//  account (none on the cash accounts 1111101: cash has no bank), 15 document and 16 history on one
//  line.
// A year's group has hundreds of thousands of lines, and decoding each column into a text, forming
// sixteen texts and encoding them again cost as much as a third of reading them; a creditor's
// document is checked once however many lines carry it.
class FormaLinhaDiario {
public:
    void Acrescenta(QByteArray &saida, const LinhaDiarioBytes &linha);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    // The document's bytes and the creditor's field they give.
    std::unordered_map<std::string, QByteArray, Hash, std::equal_to<>> m_credores;
    QString m_valor;
};

// The parts of a code at the given 1-based positions and lengths, joined by "."; a part beyond the
// code's end is empty, so a short code keeps its dots.
QString CorteCodigo(const QString &codigo, std::initializer_list<std::pair<int, int>> partes);

// A creditor's document the court takes: a valid CPF or CNPJ.
bool DocumentoValido(const QString &documento);

// Whether a unit's court code may name its file "<code>-livro_diario.csv": not blank, no path
// separator, no "..", none of the characters a file name cannot hold.
bool CodigoServeDeNomeDeArquivo(const QString &codigo);

// The files' names in the chosen folder.
QString ArquivoDoGrupo();                         // "00-zadivagoverno_livro_diario.csv"
QString ArquivoDaUnidade(const QString &codigo); // "<code>-livro_diario.csv"
