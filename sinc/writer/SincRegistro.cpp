#include "sinc/writer/SincRegistro.h"

#include "sinc/writer/SincHelpers.h"

QString ZerosEsquerdaVerificado(SincWriterShell &shell, int largura, const QString &texto, int SEQ,
                                const QString &TIPO, const QString &elemento, const QString &registro) {
    if (texto.size() > largura)
        shell.AdicionaErro(
            SEQ, TIPO, elemento + QStringLiteral(": ") + registro,
            QStringLiteral("Valor \"%1\" de %2 maior que %3 caracteres e cortado: %4")
                .arg(texto, elemento, QString::number(largura), ZerosEsquerda(largura, texto)),
            QStringLiteral("Verifique o registro %1: o Tribunal aceita no máximo %2 caracteres "
                           "em %3.")
                .arg(registro, QString::number(largura), elemento));
    return ZerosEsquerda(largura, texto);
}

void GravaElementos(SincWriterShell &shell, QStringView registro, const QStringList &ordem,
                    const QHash<QString, QString> &valores) {
    shell.AbreRegistro(registro);
    for (const QString &elemento : ordem) {
        const auto it = valores.constFind(elemento);
        if (it != valores.constEnd())
            shell.Elemento(elemento, *it);
    }
    shell.FechaRegistro(registro);
}
