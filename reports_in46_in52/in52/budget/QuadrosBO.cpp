/*
 * Describes the four budget tables and turns their figures into the text fields of a statement
 * line. ItensBO is the fixed table of screens and files, searched by ItemDoQuadro, and the Campos
 * functions build one record each. The order of a record's fields is the file's column order, and
 * each placeholder has as many fields as its table's records.
 */
#include "reports_in46_in52/in52/budget/QuadrosBO.h"

#include "core/modules/funcoes.h"
#include "platform/sys/Errors.h"
#include "reports_in46_in52/in52/typed/CaixaEntidade.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"
#include "reports_in46_in52/journal/LinhaLivroDiario.h"

using vesko::Currency;

const QList<ItemBO> &ItensBO() {
    // Built once on the first call and kept for the whole run, so the references handed out by
    // both lookups stay valid.
    static const QList<ItemBO> itens = {
        {QuadroBO::BO01, QStringLiteral("BO01"), QStringLiteral("TFrmBO01"),
         QStringLiteral("Quadro Principal das Receitas Orçamentárias"), MensagemEntidadeOpcao(),
         QStringLiteral("0.0.0.0.00.0.0|0|0,00|0,00|0,00")},
        {QuadroBO::BO02, QStringLiteral("BO02"), QStringLiteral("TFrmBO02"),
         QStringLiteral("Quadro Principal das Despesas Orçamentárias"), MensagemEntidadeFiltrar(),
         QStringLiteral("0.0.0.0.00.0.0|0|0,00|0,00|0,00|0,00|0,00")},
        {QuadroBO::BO03, QStringLiteral("BO03"), QStringLiteral("TFrmBO03"),
         QStringLiteral("Quadro da Execução de Restos a Pagar Não Processados"), MensagemEntidadeFiltrar(),
         QStringLiteral("0.0.00.00.00|0|0,00|0,00|0,00|0,00|0,00")},
        {QuadroBO::BO04, QStringLiteral("BO04"), QStringLiteral("TFrmBO04"),
         QStringLiteral("Quadro da Execução de Restos a Pagar Processados e Não Processados Liquidados"),
         MensagemEntidadeFiltrar(), QStringLiteral("0.0.00.00.00|0|0,00|0,00|0,00|0,00")},
    };
    return itens;
}

const ItemBO &ItemDoQuadro(QuadroBO quadro) {
    for (const ItemBO &i : ItensBO())
        if (i.quadro == quadro)
            return i;
    // Reached when a value of the enumeration has no row in the table above.
    throw vesko::Error(QStringLiteral("Quadro do balanço orçamentário desconhecido"));
}

QString CorteBO(const QString &codigo) {
    // Each pair is a starting position, counted from 1, and a length: "11125001" becomes
    // "1.1.1.2.50.0.1".
    return CorteCodigo(codigo, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {7, 1}, {8, 1}});
}

QStringList CamposBO01(const NivelReceita &n) {
    return {CorteBO(n.NIVEL), in52::CampoTexto(n.NOME), in52::CampoValorCalculado(n.PREVISTO),
            in52::CampoValorCalculado(n.PREV_ATUAL), in52::CampoValorCalculado(n.ATUAL)};
}

QStringList CamposBO02(const CategoriaDespesa &c) {
    // The cut counts characters, so punctuation in the stored category is removed first or the
    // groups would shift.
    return {CorteBO(SomenteNumeros(c.CATEC)),
            in52::CampoTexto(c.NOME),
            in52::CampoValorCalculado(c.SUM),
            in52::CampoValorCalculado(c.SUM + c.CRED_ADD),
            in52::CampoValorCalculado(c.DEMP_ACUM),
            in52::CampoValorCalculado(c.DLIQ_ACUM),
            in52::CampoValorCalculado(c.DPAG_ACUM)};
}

std::optional<QStringList> CamposRestos(const RestosCategoria &r) {
    QStringList campos = {in52::CampoTexto(r.CATEC_ANT), in52::CampoTexto(r.NOME)};
    bool algum = false;
    for (const Currency &v : r.valores) {
        // Each value is tested by itself, not their sum: 100.00 and -100.00 still produce a line,
        // with both written as positive.
        algum = algum || !v.isZero();
        campos << in52::CampoValorCalculado(v.abs());
    }
    // An empty list of values also ends here, without a line.
    if (!algum)
        return std::nullopt;
    return campos;
}
