#pragma once

#include "sinc/writer/SincWriterShell.h"

#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <vector>

// The element values of one record as its writer works them out, named by the writers' literal
// element names: kept in the order they are set, without a hash of the names or a copy of them (a
// writer sets some twenty elements per record, and every record of a large year passes here).
// Setting an element again replaces its value, as a map would.
class ElementosRegistro {
public:
    ElementosRegistro() { m_itens.reserve(32); }
    template <qsizetype N> QString &operator[](const char (&elemento)[N]) {
        return (*this)[QLatin1StringView(elemento, N - 1)];
    }
    QString &operator[](QLatin1StringView elemento);
    bool contains(QLatin1StringView elemento) const { return procura(elemento) >= 0; }
    // The value set for the element, the empty text when the record leaves it out.
    QString texto(QLatin1StringView elemento) const {
        const qsizetype i = procura(elemento);
        return i >= 0 ? m_itens[size_t(i)].valor : QString();
    }
    // The value set for the element of the year's order, nullptr when the record leaves it out.
    // `desde` is where the search starts (the position after the last one found): the writers set
    // the elements mostly in the file's order, so the search usually ends at its first step.
    const QString *valor(const QString &elemento, qsizetype &desde) const;
    // The same for a name in Latin-1 (an element order's tag bytes when they are plain ASCII): the
    // writers' literal names are compared byte for byte.
    const QString *valor(QLatin1StringView elemento, qsizetype &desde) const;

private:
    struct Item {
        QLatin1StringView nome;
        QString valor;
    };
    qsizetype procura(QLatin1StringView elemento) const;
    std::vector<Item> m_itens;
};

// Writes one record: its opening tag, the elements of `ordem` that `valores` holds, in that order
// (an element the record leaves out is simply not in `valores`), and its closing tag.
void GravaElementos(SincWriterShell &shell, QStringView registro, const QStringList &ordem,
                    const ElementosRegistro &valores);

// The elements of one record, filled in whatever order the values are worked out and written in
// the year's element order. An element that is never set is left out of the record (the layouts'
// "only when" elements); one set to an empty text is written empty. The names are the writers'
// literals, kept as views (see ElementosRegistro).
class SincRegistro {
public:
    template <qsizetype N> void define(const char (&elemento)[N], const QString &valor) { m_valores[elemento] = valor; }
    void define(QLatin1StringView elemento, const QString &valor) { m_valores[elemento] = valor; }

    void grava(SincWriterShell &shell, QStringView tag, const QStringList &ordem) const {
        GravaElementos(shell, tag, ordem, m_valores);
    }

private:
    ElementosRegistro m_valores;
};

// ZerosEsquerda for a value the court reads as a key: a text longer than the layout's width is cut
// to it (the file keeps its format), and the cut becomes an error row naming the record, since two
// records that differ only beyond the width would reach the court as one.
QString ZerosEsquerdaVerificado(SincWriterShell &shell, int largura, const QString &texto, int SEQ,
                                const QString &TIPO, const QString &elemento, const QString &registro);
