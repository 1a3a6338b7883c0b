#pragma once

#include "platform/sys/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;

// The statement files of the court's instruction IN 52/2017: one plain text file per item, named
// "<item code>.csv" in the folder the user chose on the hub's IN 52 page (the path arrives in
// ArquivoCSV). Every item writer builds its records here and hands them to GeraArquivoIN52, so the
// bytes the court receives are decided in one place:
//
// - one line per record, fields joined by "|", no header, no quoting, each line ending in CR LF;
// - an item without rows gets its placeholder literal alone, without a line end;
// - Windows-1252 (a character it lacks becomes "?"), or UTF-8 for CAM23 and CAM24; never a
//   byte-order mark;
// - the court's reader knows no escaping, so a "|" or a line break left in a value would split the
//   record: each "|", CR, LF and CR LF pair inside a value becomes one blank, in every field;
// - the file is written under a temporary name in its folder and renamed over the old one only when
//   complete, so a failure leaves the old file as it was and never shows the success message.

namespace in52 {

enum class CodePage { Ansi, Utf8 };

// The completion message's wording.
enum class Sucesso {
    Arquivo,        // "Arquivo Gerado Com Sucesso: "
    Arquivos,       // D002A: "Arquivos Gerados Com Sucesso: "
    ArquivoGerados, // CAM02: "Arquivo Gerados Com Sucesso: "
};

// What the file rules need to know of an item.
struct ItemIN52 {
    QString codigo;
    CodePage codePage = CodePage::Ansi;
    bool registroConfiguracao = false; // leaves the [VESKO] section of VESKOQUVA.INI before its file
    Sucesso sucesso = Sucesso::Arquivo;
};
// The item of a code of the hub's IN 52 list ("CAM04", "D016"); an unknown code raises vesko::Error.
const ItemIN52 &ItemDoCodigo(const QString &codigo);

// --- Field forms ----------------------------------------------------------------------------------

// A text written as stored (never padded to the field's width), separators and line breaks blanked.
QString CampoTexto(const QString &valor);
// The same, then NormalizaTexto (accents, hyphens, slashes, quotes out, upper case, trimmed).
QString CampoNormalizado(const QString &valor);
// A whole number in decimal digits, "-" when negative; a null or empty value is the empty field.
QString CampoInteiro(const QVariant &valor);
// An amount the program computed: decimal comma, at least two decimals (CompletaDecimais): 1500 is
// "1500,00", 1500.5 "1500,50", a longer fraction stays.
QString CampoValorCalculado(vesko::Currency valor);
QString CampoValorCalculado(double valor);
// An amount the user typed: its general decimal text, at most 15 significant digits, no zeros added
// and none left at the end: 1500 is "1500", 1500.5 "1500,5". A null value is the empty field.
QString CampoValorDigitado(const QVariant &valor);
QString ValorGeral(double valor);
// "dd/mm/yyyy"; an empty or invalid date is the empty field.
QString CampoData(const QDate &data);
QString CampoData(const QVariant &valor);

// --- The file -------------------------------------------------------------------------------------

// The records of one statement file, built in memory.
class ArquivoIN52 {
public:
    explicit ArquivoIN52(CodePage codePage = CodePage::Ansi);

    // One record of already formed fields (the field forms above); each field is cleaned of "|" and
    // line breaks once more, so a caller cannot split a record by mistake.
    void Registro(const QStringList &campos);
    // One record as another file of the same code page holds it, its line end included, so a file
    // made of some of a larger file's records costs no second forming of their fields.
    void RegistroCodificado(QByteArrayView registro);
    // What an item without rows writes: the literal alone, no line end. Only when no record was added.
    void Placeholder(const QString &literal);
    int registros() const { return m_registros; }

    // The file's exact bytes, encoded as each record comes: a year's file is held once, in its code
    // page, never as text beside it. A record added runs from the size before to the size after.
    QByteArray bytes() const { return m_bytes; }
    qsizetype tamanho() const { return m_bytes.size(); }
    // Writes the bytes to the device; raises vesko::Error when the device takes fewer.
    void GravaEm(QIODevice &saida) const;

private:
    QByteArray codifica(QStringView texto) const;

    CodePage m_codePage;
    QByteArray m_bytes;
    int m_registros = 0;
    bool m_placeholder = false;
};

// A fresh file at the path: any earlier file is replaced whole, through a temporary name in the same
// folder. An earlier file that the user made read-only is not replaced (the suite could not delete
// it either). Raises vesko::FileError; the earlier file then stays as it was.
void GravaArquivo(const QString &caminho, const ArquivoIN52 &arquivo);

// The [VESKO] section of VESKOQUVA.INI in the fiscal year's data folder (RetornaCaminho("D")):
// EMPRESA (EmpresaArquivo, which nothing sets), NOME empty, REFERENCIA "ANUAL", CAMINHO the item's
// file. Other keys and sections are kept. The court record-file screen of 2018-2020 reads CAMINHO.
void GravaRegistroConfiguracao(const QString &caminhoArquivo);
QString ArquivoConfiguracao(); // RetornaCaminho("D") + "VESKOQUVA.INI"

// "Arquivo Gerado Com Sucesso: <path>" and its two variants.
QString TextoSucesso(Sucesso sucesso, const QString &caminho);
// Information box with OK, or a warning box where the item says so.
void MostraSucesso(Sucesso sucesso, const QString &caminho, bool aviso = false);

// One item's generation: creating it takes the path from ArquivoCSV and, for the items that leave
// the settings record, writes it at once (before anything else, so it stays even when the file then
// fails); the caller adds the records and calls Conclui, which writes the file and shows the success
// message. A failure raises and shows no success message.
//
//     in52::GeracaoIN52 geracao(QStringLiteral("CAM04"));
//     geracao.arquivo().Registro({...});
//     geracao.Conclui();
class GeracaoIN52 {
public:
    explicit GeracaoIN52(const QString &codigo);
    const ItemIN52 &item() const { return *m_item; }
    const QString &caminho() const { return m_caminho; }
    ArquivoIN52 &arquivo() { return m_arquivo; }
    // `aviso`: the success message in a warning box, where the item says so.
    void Conclui(bool aviso = false);

private:
    const ItemIN52 *m_item;
    QString m_caminho;
    ArquivoIN52 m_arquivo;
};

} // namespace in52
