#include "sinc/layouts_2021/Sinc2021.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts_2022/SincDespesa2022.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincWriterShell.h"

namespace sinc2021 {

QString CodigoDoOrgao(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                      const QString &codigo, const QString &unidade) {
    // Under an id of its own: the record's other rows keep theirs.
    if (codigo.trimmed().isEmpty()) {
        shell.AdicionaErro(SEQ, TIPO, registro + QStringLiteral(" / codUG"),
                           QStringLiteral("Código do Órgão não Configurado para Entidade/Unidade: ") + unidade,
                           QStringLiteral("Configure nesse módulo: Relacionamento Orgão Orçamentário"));
        shell.RejeitaArquivo();
    }
    return SincFormato::codigo(codigo, 9);
}

QString CodigoDaUnidade(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                        const QString &codigo, const QString &unidade) {
    if (codigo.trimmed().isEmpty()) {
        shell.AdicionaErro(
            SEQ, TIPO, registro + QStringLiteral(" / codUO"),
            QStringLiteral("Código da Unidade Orçamentáriao não Configurado para Entidade/Unidade: ") + unidade,
            QStringLiteral("Configure nesse módulo: Relacionamento Unidade Orçamentário"));
        shell.RejeitaArquivo();
    }
    return SincFormato::codigo(codigo, 9);
}

void CodigosUnidade(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                    const SincConsulta &q, ElementosRegistro &v) {
    const QString unidade = q.texto(u"EMPRESA") + QStringLiteral(" / ") + q.texto(u"CODUO");
    v["codUG"] = CodigoDoOrgao(shell, SEQ, TIPO, registro, q.texto(u"CODUG"), unidade);
    v["codUO"] = CodigoDaUnidade(shell, SEQ, TIPO, registro, q.texto(u"CODUO"), unidade);
}

QString Data(const QDate &data) {
    // A date the suite lacks is named, never the date type's day zero. FormataData follows the
    // system's separator; the court reads "/" only.
    if (!data.isValid())
        return {};
    const QString t = FormataData(data);
    return t.mid(0, 2) + u'/' + t.mid(3, 2) + u'/' + t.mid(6, 4);
}

QStringList PrefixosFolha(int quantos) {
    // The same natures as 2022's digits-only prefixes, dotted as TABCATEC.CATEC holds them
    // (category, group, modality, element, sub-element: 1.1.2.2.2 digits).
    QStringList out;
    for (const QString &p : sincdespesa2022::PrefixosFolha().mid(0, quantos)) {
        QString d = p.left(1) + u'.' + p.mid(1, 1) + u'.' + p.mid(2, 2) + u'.' + p.mid(4, 2);
        if (p.size() > 6)
            d += u'.' + p.mid(6, 2);
        out << d;
    }
    return out;
}

QString ClasseFolhaSql(const QString &catec, bool folha, int quantos) {
    QStringList partes;
    // A commitment without nature code is no payroll: it goes to the other files, never to none.
    for (const QString &p : PrefixosFolha(quantos))
        partes << QStringLiteral("COALESCE(%1, '') LIKE '%2%'").arg(catec, p);
    const QString ou = QStringLiteral("(%1)").arg(partes.join(QStringLiteral(" OR ")));
    return folha ? ou : QStringLiteral("NOT ") + ou;
}

QString TipoEmpenho(const QString &tpem) {
    // 2021's layout has no annulment type.
    return tpem.trimmed().toUpper() == u"AN" ? QString() : sincdespesa::TipoEmpenho(tpem);
}

QString TipoMeta(const QString &histotce, const QString &fonteStn, const QString &funcao,
                 const QString &elemento, const QString &catec, const QString &tpem) {
    static const QStringList fontes = {QStringLiteral("1.214.2100"), QStringLiteral("1.215.2100")};
    const QString digitado = histotce.trimmed();
    if (!digitado.isEmpty() && digitado != u"-1")
        return histotce;
    return ClassificaHistoricoEmpenho(fonteStn, funcao, elemento, catec, tpem, fontes);
}

} // namespace sinc2021
