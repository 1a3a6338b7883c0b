/*
 * Turns the first sheet of an Excel workbook into rows of plain cell texts. PrimeiraPlanilha::le
 * looks at the leading bytes and hands the path to leXlsx or leXls, and both fill the same
 * structure through poe, so callers see no difference between the formats. For .xlsx the shared
 * strings are loaded first, then the first sheet's part is found through the workbook's relations,
 * then its cells are walked in document order. Number cells of both formats pass through
 * TextoDoNumero. Damage is raised as PlanilhaIlegivel and never returned as a shorter sheet.
 */
#include "registrations/spreadsheet/PrimeiraPlanilha.h"

#include "platform/sys/FileErrors.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <memory>

namespace {

// ---- .xlsx ------------------------------------------------------------------------------------------

struct FechaZip {
    // zip_discard closes the archive without writing anything back, which suits one opened with
    // ZIP_RDONLY.
    void operator()(zip_t *z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, FechaZip>;

// Returns a whole part of the archive, its name matched without regard to case. A missing part
// raises when obrigatorio is set and otherwise comes back empty, so for an optional part the
// caller cannot tell missing from empty.
QByteArray membro(zip_t *z, const QString &nome, bool obrigatorio) {
    zip_stat_t st;
    zip_stat_init(&st);
    const QByteArray n = nome.toUtf8();
    if (zip_stat(z, n.constData(), ZIP_FL_NOCASE, &st) != 0) {
        if (obrigatorio)
            throw PlanilhaIlegivel(QStringLiteral("A pasta de trabalho não tem a parte %1.").arg(nome));
        return {};
    }
    zip_file_t *f = zip_fopen(z, n.constData(), ZIP_FL_NOCASE);
    if (!f)
        throw PlanilhaIlegivel(QStringLiteral("A parte %1 da pasta de trabalho não pode ser lida.").arg(nome));
    QByteArray dados;
    char buf[65536];
    zip_int64_t lidos;
    // zip_fread gives 0 at the end of the part and a negative number on failure. Both end the
    // loop, and the last value of lidos tells them apart below.
    while ((lidos = zip_fread(f, buf, sizeof buf)) > 0)
        dados.append(buf, qsizetype(lidos));
    // Closed before the failure test, so that the throw does not leave the part open.
    zip_fclose(f);
    if (lidos < 0)
        throw PlanilhaIlegivel(QStringLiteral("A parte %1 da pasta de trabalho está danificada.").arg(nome));
    return dados;
}

// Must follow each reading loop: atEnd() is also true after a parse error, so without this check a
// damaged part would pass for a shorter one.
void verificaXml(const QXmlStreamReader &xml, const QString &parte) {
    if (xml.hasError())
        throw PlanilhaIlegivel(QStringLiteral("A parte %1 da pasta de trabalho está danificada: %2")
                                   .arg(parte, xml.errorString()));
}

// The text of a shared or inline string: its runs joined, phonetic hints left out.
QString textoRico(QXmlStreamReader &xml) {
    // Copied because the reader's name changes with each token. It is the element the caller
    // stands on, "si" or "is", and its end tag closes the text.
    const QString fim = xml.name().toString();
    QString texto;
    // Above zero while inside an rPh element, whose t elements are then passed over.
    int fonetica = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++fonetica;
            else if (xml.name() == u"t" && fonetica == 0)
                texto += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --fonetica;
            else if (xml.name() == fim)
                break;
        }
    }
    return texto;
}

// The part of the first sheet: the first <sheet> of the workbook, through the workbook's relations.
QString parteDaPrimeiraFolha(zip_t *z) {
    QString rid;
    // Stops at the first sheet element that carries an r:id, in the order the workbook lists them.
    // That id is only a key into the relations part, not a path.
    QXmlStreamReader wb(membro(z, QStringLiteral("xl/workbook.xml"), true));
    while (!wb.atEnd() && rid.isEmpty())
        if (wb.readNext() == QXmlStreamReader::StartElement && wb.name() == u"sheet")
            for (const QXmlStreamAttribute &a : wb.attributes())
                if (a.name() == u"id" && a.prefix() == u"r")
                    rid = a.value().toString();
    verificaXml(wb, QStringLiteral("xl/workbook.xml"));
    if (rid.isEmpty())
        throw PlanilhaIlegivel(QStringLiteral("A pasta de trabalho não tem planilhas."));
    QXmlStreamReader rels(membro(z, QStringLiteral("xl/_rels/workbook.xml.rels"), true));
    while (!rels.atEnd())
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == u"Relationship" &&
            rels.attributes().value(QLatin1String("Id")) == rid) {
            QString alvo = rels.attributes().value(QLatin1String("Target")).toString();
            // A target with a leading slash counts from the archive's root, any other from xl/.
            // Both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" give
            // "xl/worksheets/sheet1.xml".
            return alvo.startsWith(u'/') ? alvo.mid(1) : QStringLiteral("xl/") + alvo;
        }
    // Reached only when no relation matched, so damage in the relations is reported ahead of a
    // sheet not found.
    verificaXml(rels, QStringLiteral("xl/_rels/workbook.xml.rels"));
    throw PlanilhaIlegivel(QStringLiteral("A primeira planilha da pasta de trabalho não foi encontrada."));
}

// "BC12" → column 55 (1-based); 0 when the reference has no letters.
int colunaDaReferencia(QStringView ref) {
    int coluna = 0;
    for (QChar c : ref) {
        if (c < u'A' || c > u'Z')
            break;
        // Base 26 with digits from 1 to 26: for "BC12", B gives 2, then C gives 2 * 26 + 3 = 55,
        // and the digit 1 ends the loop.
        coluna = coluna * 26 + (c.unicode() - u'A' + 1);
    }
    return coluna;
}

// "BC12" gives 12. A reference without a valid number gives 0, which poe then drops.
int linhaDaReferencia(QStringView ref) {
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    return ref.mid(i).toInt();
}

// Stores a text at a 1-based position. Empty texts and positions below 1 are ignored, so the last
// row of linhas is the last one holding text, not the last one merely formatted.
void poe(PrimeiraPlanilha &p, int linha, int coluna, const QString &texto) {
    if (linha < 1 || coluna < 1 || texto.isEmpty())
        return;
    // Only ever grows, so cells may arrive in any order. Rows jumped over stay as empty lists and
    // keep the sheet's numbering.
    if (int(p.linhas.size()) < linha)
        p.linhas.resize(size_t(linha));
    QStringList &l = p.linhas[size_t(linha - 1)];
    while (l.size() < coluna)
        l.append(QString());
    l[coluna - 1] = texto;
}

PrimeiraPlanilha leXlsx(const QString &caminho) {
    int erro = 0;
    Zip z(zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro));
    if (!z)
        throw PlanilhaIlegivel(QStringLiteral("O arquivo não é uma pasta de trabalho legível."));
    // Filled before the sheet is read, because a cell of type "s" holds only an index into this
    // list. Each si adds one entry, even an empty one, or the later indexes would shift.
    QStringList compartilhados;
    // A workbook whose texts are all inline has no shared-strings part.
    if (const QByteArray partes = membro(z.get(), QStringLiteral("xl/sharedStrings.xml"), false); !partes.isEmpty()) {
        QXmlStreamReader ss(partes);
        while (!ss.atEnd())
            if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == u"si")
                compartilhados << textoRico(ss);
        verificaXml(ss, QStringLiteral("xl/sharedStrings.xml"));
    }
    const QString parte = parteDaPrimeiraFolha(z.get());
    QXmlStreamReader xml(membro(z.get(), parte, true));
    PrimeiraPlanilha p;
    int linha = 0, coluna = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            // The r attribute is optional: a row without it follows the previous one, and a cell
            // without it takes the next column.
            linha = r.isEmpty() ? linha + 1 : r.toInt();
            coluna = 0;
        } else if (xml.name() == u"c") {
            const QString ref = xml.attributes().value(QLatin1String("r")).toString();
            const QString tipo = xml.attributes().value(QLatin1String("t")).toString();
            coluna = ref.isEmpty() ? coluna + 1 : colunaDaReferencia(ref);
            // The cell's own reference wins over the number of the row around it.
            if (!ref.isEmpty())
                linha = linhaDaReferencia(ref);
            QString valor;
            bool temValor = false;
            // Reads on to the cell's end tag, keeping only v and is. A formula's own text is
            // passed over, and its stored result is taken from v.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == u"c")
                    break;
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == u"is") {
                    valor = textoRico(xml);
                    temValor = true;
                } else if (xml.name() == u"v") {
                    valor = xml.readElementText();
                    temValor = true;
                }
            }
            // A cell with formatting but no content leaves its position blank.
            if (!temValor)
                continue;
            if (tipo == u"s") {
                bool ok = false;
                const int i = valor.toInt(&ok);
                // Raised rather than left blank, since a blank first cell would be taken by
                // GeraXmlNatureza for the end of the list.
                if (!ok || i < 0 || i >= compartilhados.size())
                    throw PlanilhaIlegivel(QStringLiteral("A célula %1 aponta um texto que não existe.").arg(ref));
                valor = compartilhados.at(i);
            } else if (tipo.isEmpty() || tipo == u"n") {
                // Only untyped and "n" cells are converted. Text that does not parse as a number
                // is kept as it stands, as are the values of types not named here.
                bool ok = false;
                const double d = valor.toDouble(&ok);
                if (ok)
                    valor = TextoDoNumero(d);
            } else if (tipo == u"b") {
                valor = valor == u"1" ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
            }
            poe(p, linha, coluna, valor);
        }
    }
    verificaXml(xml, parte);
    return p;
}

// ---- .xls -------------------------------------------------------------------------------------------

struct FechaXls {
    void operator()(const void *h) const { freexl_close(const_cast<void *>(h)); }
};

PrimeiraPlanilha leXls(const QString &caminho) {
    const void *bruto = nullptr;
    if (freexl_open(QFile::encodeName(caminho).constData(), &bruto) != FREEXL_OK)
        throw PlanilhaIlegivel(QStringLiteral("O arquivo não é uma pasta de trabalho legível."));
    std::unique_ptr<const void, FechaXls> h(bruto);
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    // Worksheets count from 0 here. The selection has to come first, because the dimensions and
    // the cell values are those of the active worksheet.
    if (freexl_select_active_worksheet(h.get(), 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(h.get(), &linhas, &colunas) != FREEXL_OK)
        throw PlanilhaIlegivel(QStringLiteral("A primeira planilha da pasta de trabalho não pode ser lida."));
    PrimeiraPlanilha p;
    for (unsigned int l = 0; l < linhas; ++l)
        for (unsigned short c = 0; c < colunas; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h.get(), l, c, &v) != FREEXL_OK)
                throw PlanilhaIlegivel(QStringLiteral("A célula da linha %1 não pode ser lida.").arg(l + 1));
            QString texto;
            switch (v.type) {
            case FREEXL_CELL_INT:
                texto = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                texto = TextoDoNumero(v.value.double_value);
                break;
            // FreeXL gives dates and times as text too, so they share the branch of the strings.
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                texto = QString::fromUtf8(v.value.text_value);
                break;
            default:
                break;
            }
            // FreeXL counts rows and columns from 0, poe from 1. Empty cells arrive with texto
            // still empty and are dropped there.
            poe(p, int(l) + 1, int(c) + 1, texto);
        }
    return p;
}

} // namespace

QString TextoDoNumero(double valor) {
    if (!std::isfinite(valor))
        return QString();
    // Fixed notation writes every digit out: the largest double has 309 of them, and the smallest
    // ones take under 330 characters, so the buffer cannot run short.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    QString texto = QString::fromLatin1(buf, r.ptr - buf);
    // Negative zero would otherwise show its sign.
    if (texto == u"-0")
        texto = QStringLiteral("0");
    // Fixed notation has at most one point and no grouping, so 1234.5 becomes "1234,5".
    return texto.replace(u'.', u',');
}

// Any position outside the stored cells reads as empty, so callers may step past the last row or
// column without checking.
QString PrimeiraPlanilha::celula(int linha, int coluna) const {
    if (linha < 1 || linha > ultimaLinha())
        return QString();
    const QStringList &l = linhas[size_t(linha - 1)];
    return coluna >= 1 && coluna <= l.size() ? l.at(coluna - 1) : QString();
}

PrimeiraPlanilha PrimeiraPlanilha::le(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        // Saved at once, before another call can change errno.
        const int erro = errno;
        throw PlanilhaIlegivel(
            QStringLiteral("O arquivo não pode ser aberto: %1.").arg(vesko::files::reason(vesko::files::systemErrorOf(f, erro))));
    }
    // A file shorter than a signature simply matches neither and ends in the last throw.
    const QByteArray inicio = f.read(8);
    f.close();
    // Any zip archive starts this way. One that is not a workbook is refused later, when membro
    // does not find xl/workbook.xml.
    if (inicio.startsWith("PK"))
        return leXlsx(caminho);
    if (inicio.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return leXls(caminho);
    throw PlanilhaIlegivel(QStringLiteral("O arquivo não é uma pasta de trabalho do Excel."));
}
