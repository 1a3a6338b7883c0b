#include "sinc/layouts/planning/GeraUnidadesGestoras.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QStringList kOrdem2025 = {"cep", "cnpj_ug", "email", "endereco", "telefone"};
const QStringList kOrdem2024 = {"cnpj_ug", "endereco", "cep", "telefone", "email"};
const QStringList kOrdem2023 = {"cnpj_ug", "endereco", "cep", "telefone_1", "email"};

const QStringList kOrdem2022 = {"cnpj_ug",    "cod_uo",     "numero_lei", "ano_lei",    "endereco",
                                "cep",        "telefone_1", "telefone_2", "telefone_3", "email"};

// 2022: one record per CNPJ and unit (power and organ) of the run's entities' appropriations, also in
// a consolidated run, with the budget law and the entity's own address. Records by CNPJ and unit. An
// appropriation without its entity may be one of the run's: its record is written, named, the file
// refused, never left out in silence.
QString sql2022(const QString &entidades, bool todoPeriodo) {
    return QStringLiteral("SELECT DISTINCT ") + sincfilhos::CnpjPeloTipo(QStringLiteral("E"), QStringLiteral("C.CGC")) +
           QStringLiteral(" AS CNPJUG,"
               " %3 AS CODUO, L.LEI, L.ANOLEI, E.ENDERECO, REPLACE(E.CEP, '-', '') AS CEP,"
               " REPLACE(REPLACE(E.FONE, '(', ''), ')', '') AS FONE,"
               " REPLACE(REPLACE(E.FAX, '(', ''), ')', '') AS FAX, E.EMAIL_EMPRESA,"
               " CAST(IIF(D.EMPRESA IS NULL, 'entidade da dotação ' || D.PK_DESORC || ' da unidade ' ||"
               " COALESCE(D.PODER, '') || '.' || COALESCE(D.ORGAO, ''), NULL) AS VARCHAR(200)) AS SEMCADASTRO"
               " FROM DESORC D LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
               " LEFT JOIN (SELECT FIRST 1 CGC FROM CADCLI ORDER BY PK_CADCLI) C ON 1 = 1"
               " LEFT JOIN (SELECT FIRST 1 P.LEI, EXTRACT(YEAR FROM P.DTLEI) AS ANOLEI FROM PARAMORC P"
               "  WHERE P.LEI IS NOT NULL ORDER BY P.PK_PARAMORC) L ON 1 = 1"
               " WHERE D.PODER IS DISTINCT FROM '99' AND (D.EMPRESA IS NULL OR D.EMPRESA IN %1)%2"
               " ORDER BY 1, 2, 5, 6, 7, 8, 9")
        .arg(entidades, todoPeriodo ? QString() : QStringLiteral(" AND D.DT_INSERIR BETWEEN :INICIO AND :FIM"),
             sincfilhos::CodigoDePartes(QStringLiteral("D.PODER || D.ORGAO")));
}

// Records by CNPJ. An entity's empty address data is completed from the installation record.
QString sql(int ano, const QString &entidades) {
    if (ano >= 2025) {
        // One record per CNPJ: entities outside the run that share a CNPJ with one of its entities
        // take part in the smallest values too. The run's entities without CNPJ are one record
        // too, its CNPJ empty and named: a managing unit is never left out in silence.
        return QStringLiteral("SELECT E.CGC AS CNPJUG, MIN(COALESCE(E.ENDERECO, C.ENDERE)) AS ENDERECO,"
                              " MIN(COALESCE(E.CEP, C.CEP)) AS CEP, MIN(COALESCE(E.FONE, C.FONE)) AS FONE,"
                              " MIN(COALESCE(E.EMAIL_EMPRESA, C.EMAIL)) AS EMAIL_EMPRESA"
                              " FROM TABEMPRESA E LEFT JOIN CADCLI C ON C.DB = E.DB"
                              " WHERE E.CGC IN (SELECT F.CGC FROM TABEMPRESA F WHERE F.EMPRESA IN %1)"
                              " OR (E.CGC IS NULL AND E.EMPRESA IN %1)"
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
    return q.nulo(campo) ? QStringLiteral("NÃO INFORMADO") : SincFormato::comoGuardado(q.texto(campo));
}

} // namespace

SincSelection &GeraUnidadesGestoras::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    const QString lista = p.entidades(shell.run());
    if (ano() == 2022) {
        const bool todo = comecaEmJaneiro(shell);
        if (!todo)
            p.periodo(shell.run());
        CdsAux().Abre(sql2022(lista, todo), p);
        return CdsAux();
    }
    CdsAux().Abre(sql(ano(), lista), p);
    return CdsAux();
}

void GeraUnidadesGestoras::SelecaoVazia(SincWriterShell &shell) {
    SemDados(shell, ano() == 2022 ? 2 : 7, QStringLiteral("UNIDADE GESTORA"),
             QStringLiteral("Certifique no módulo PPA, se foram informadas as Unidades "
                            "Orçamentárias !"));
}

void GeraUnidadesGestoras::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    ElementosRegistro v;
    if (ano() == 2022) {
        v["cnpj_ug"] = SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14);
        v["cod_uo"] = SincFormato::codigo(q.texto(u"CODUO"), 4);
        v["numero_lei"] = SincFormato::codigo(q.texto(u"LEI"), 6);
        v["ano_lei"] = SincFormato::codigo(q.texto(u"ANOLEI"), 4);
        v["endereco"] = ouNaoInformado(q, u"ENDERECO");
        v["cep"] = q.nulo(u"CEP") ? QStringLiteral("00000000") : q.texto(u"CEP");
        v["telefone_1"] = NormalizaTexto(q.texto(u"FONE"));
        v["telefone_2"] = NormalizaTexto(q.texto(u"FAX"));
        v["telefone_3"] = QString();
        v["email"] = ouNaoInformado(q, u"EMAIL_EMPRESA");
        GravaElementos(shell, QStringLiteral("unidade_gestora"), kOrdem2022, v);
        return;
    }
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
