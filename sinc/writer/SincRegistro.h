#pragma once

#include "sinc/writer/SincWriterShell.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Writes one record: its opening tag, the elements of `ordem` that `valores` holds, in that order
// (an element the record leaves out is simply not in `valores`), and its closing tag.
void GravaElementos(SincWriterShell &shell, QStringView registro, const QStringList &ordem,
                    const QHash<QString, QString> &valores);

// The elements of one record, filled in whatever order the values are worked out and written in
// the year's element order. An element that is never set is left out of the record (the layouts'
// "only when" elements); one set to an empty text is written empty.
class SincRegistro {
public:
    void define(const QString &elemento, const QString &valor) { m_valores.insert(elemento, valor); }
    bool contem(const QString &elemento) const { return m_valores.contains(elemento); }
    QString valor(const QString &elemento) const { return m_valores.value(elemento); }

    void grava(SincWriterShell &shell, QStringView tag, const QStringList &ordem) const {
        GravaElementos(shell, tag, ordem, m_valores);
    }

private:
    QHash<QString, QString> m_valores;
};

// ZerosEsquerda for a value the court reads as a key: a text longer than the layout's width is cut
// to it (the file keeps its format), and the cut becomes an error row naming the record, since two
// records that differ only beyond the width would reach the court as one.
QString ZerosEsquerdaVerificado(SincWriterShell &shell, int largura, const QString &texto, int SEQ,
                                const QString &TIPO, const QString &elemento, const QString &registro);
