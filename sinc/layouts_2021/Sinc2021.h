#pragma once

#include "sinc/writer/SincLayoutConsulta.h"
#include "sinc/writer/SincRegistro.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

// What the 2021 files share. The 2021 layout names the organ and the unit by the court's codes
// (CODAUDESP), writes its dates day first with "/" and classes payroll by the dotted expense
// classification.
class SincWriterShell;

namespace sinc2021 {

// codUG and codUO of a budget expense record, the court codes of its ficha's organ (CODUG) and unit
// (CODUO). One the suite does not hold (the organ of a fund never related to the court's, say) would
// reach the court as 000000000: the record names it, as the payable remainders do, and its file is
// refused.
void CodigosUnidade(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                    const SincConsulta &q, ElementosRegistro &v);
// The same check for one code, the planning files' organ (codUG) or unit (codUO): `codigo` is the
// court code as read, `unidade` what tells the user which organ or unit lacks it; the answer is the
// code as the file writes it.
QString CodigoDoOrgao(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                      const QString &codigo, const QString &unidade);
QString CodigoDaUnidade(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                        const QString &codigo, const QString &unidade);

// "dd/mm/yyyy" with "/" whatever the system's date separator; an empty date gives the empty text
// (the element is named).
QString Data(const QDate &data);

// The payroll prefixes in the dotted form of TABCATEC.CATEC (3.1.90.92.04 ...): the 13 of the
// commitment files, or the first 11 (without 3.1.90.01 and 3.1.90.03) that the other-commitment,
// liquidation and payment files exclude.
QStringList PrefixosFolha(int quantos = 13);
// The class over a SQL expression of the dotted classification (a fixed text, never input): the
// prefixes with LIKE joined by OR, negated as a whole when `folha` is false.
QString ClasseFolhaSql(const QString &catec, bool folha, int quantos = 13);

// The court's commitment type: "OR" and "AD" give "O", "ES" and "RD" "E", "GL" "G"; anything else
// (the annulment "AN" too) the empty text.
QString TipoEmpenho(const QString &tpem);

// tipoMeta: HISTOTCE as typed when it is neither empty nor "-1", else the classification of the
// row, whose health and education sources are 1.214.2100 and 1.215.2100 in 2021.
QString TipoMeta(const QString &histotce, const QString &fonteStn, const QString &funcao,
                 const QString &elemento, const QString &catec, const QString &tpem);

} // namespace sinc2021

// The names of a 2021 file: file name after the run's prefix, the status label's text (blanks kept
// as the window shows them), the root and the record element.
struct Nomes2021 {
    const char *arquivo, *status, *raiz, *registro;
};

// A 2021 layout whose names come from its theme's table.
class SincLayout2021 : public SincLayoutConsulta {
public:
    SincLayout2021(vesko::db::Attachment &db, const Nomes2021 &nomes)
        : SincLayoutConsulta(db, 2021), m_nomes(nomes) {}
    QString NomeArquivo() const override { return QString::fromLatin1(m_nomes.arquivo); }
    QString TextoStatus() const override { return QString::fromUtf8(m_nomes.status); }
    QString Raiz() const override { return QString::fromLatin1(m_nomes.raiz); }

protected:
    QString Registro() const { return QString::fromLatin1(m_nomes.registro); }

private:
    const Nomes2021 &m_nomes;
};
