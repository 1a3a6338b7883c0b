#include "sinc/layouts/planning/GeraUnidadesGestoras.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QStringList kOrdem2025 = {"cep", "cnpj_ug", "email", "endereco", "telefone"};
const QStringList kOrdem2024 = {"cnpj_ug", "endereco", "cep", "telefone", "email"};
const QStringList kOrdem2023 = {"cnpj_ug", "endereco", "cep", "telefone_1", "email"};

// Records by CNPJ. An entity's empty address data is completed from the installation record.
QString sql(int ano, const QString &entidades) {
    if (ano >= 2025) {
        // One record per CNPJ: entities outside the run that share a CNPJ with one of its entities
        // take part in the smallest values too.
        return QStringLiteral("SELECT E.CGC AS CNPJUG, MIN(COALESCE(E.ENDERECO, C.ENDERE)) AS ENDERECO,"
                              " MIN(COALESCE(E.CEP, C.CEP)) AS CEP, MIN(COALESCE(E.FONE, C.FONE)) AS FONE,"
                              " MIN(COALESCE(E.EMAIL_EMPRESA, C.EMAIL)) AS EMAIL_EMPRESA"
                              " FROM TABEMPRESA E LEFT JOIN CADCLI C ON C.DB = E.DB"
                              " WHERE E.CGC IN (SELECT F.CGC FROM TABEMPRESA F WHERE F.EMPRESA IN %1)"
                              " GROUP BY E.CGC ORDER BY E.CGC")
            .arg(entidades);
    }
    return QStringLiteral("SELECT DISTINCT E.CGC AS CNPJUG, COALESCE(E.ENDERECO, C.ENDERE) AS ENDERECO,"
                          " COALESCE(E.CEP, C.CEP) AS CEP, COALESCE(E.FONE, C.FONE) AS FONE,"
                          " COALESCE(E.EMAIL_EMPRESA, C.EMAIL) AS EMAIL_EMPRESA"
                          " FROM TABEMPRESA E"
                          " LEFT JOIN (SELECT FIRST 1 ENDERE, CEP, FONE, EMAIL FROM CADCLI ORDER BY "
                          "PK_CADCLI) C ON 1 = 1"
                          " WHERE E.EMPRESA IN %1 ORDER BY 1, 2, 3, 4, 5")
        .arg(entidades);
}

QString ouNaoInformado(const SincConsulta &q, QStringView campo) {
    return q.nulo(campo) ? QStringLiteral("NÃO INFORMADO") : q.texto(campo);
}

} // namespace

SincSelection &GeraUnidadesGestoras::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    const QString lista = p.entidades(shell.run());
    CdsAux().Abre(sql(ano(), lista), p);
    return CdsAux();
}

void GeraUnidadesGestoras::SelecaoVazia(SincWriterShell &shell) {
    SemDados(shell, 7, QStringLiteral("UNIDADE GESTORA"),
             QStringLiteral("Certifique no módulo PPA, se foram informadas as Unidades "
                            "Orçamentárias !"));
}

void GeraUnidadesGestoras::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    QHash<QString, QString> v;
    v["cep"] =
        q.nulo(u"CEP") ? QStringLiteral("00000000") : SincFormato::codigo(SomenteNumeros(q.texto(u"CEP")), 8);
    v["cnpj_ug"] = SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14);
    v["email"] = ouNaoInformado(q, u"EMAIL_EMPRESA");
    v["endereco"] = ouNaoInformado(q, u"ENDERECO");
    if (ano() <= 2023)
        v["telefone_1"] = NormalizaTexto(q.texto(u"FONE"));
    else
        v["telefone"] = SomenteNumeros(q.texto(u"FONE"));
    const QStringList &ordem = ano() >= 2025 ? kOrdem2025 : ano() == 2024 ? kOrdem2024 : kOrdem2023;
    GravaElementos(shell, QStringLiteral("unidade_gestora"), ordem, v);
}
