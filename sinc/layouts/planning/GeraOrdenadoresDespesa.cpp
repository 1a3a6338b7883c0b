#include "sinc/layouts/planning/GeraOrdenadoresDespesa.h"

#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QStringList kOrdem2025 = {"cpf_ordenador", "email", "endereco", "nome_ordenador"};
const QStringList kOrdem2024 = {"cpf_ordenador", "nome_ordenador", "endereco", "email"};

QString limpo(const QString &coluna) {
    return QStringLiteral("REPLACE(REPLACE(%1, '.', ''), '-', '')").arg(coluna);
}

// The address is the authoriser record's parts joined with blanks; a missing part leaves it NULL.
const char *const kEndereco =
    "Y.ENDERECO || ' ' || Y.BAIRRO || ' ' || Y.CIDADE || ' ' || Y.UF || ' ' || Y.CEP";

// Records by CPF, then name. In the first bimester the authorisers of the budgeted units and of the
// extra-budget expenses come with the liquidators of the period; later bimesters list only those.
QString sql(int ano, bool primeiroBimestre, const QString &entidades) {
    QStringList partes;
    const QString doCadastro =
        QStringLiteral("SELECT DISTINCT Y.CPF AS CPF, Y.NOME AS NOME, %1 AS ENDERECO, Y.EMAIL AS EMAIL"
                       " FROM VESKO_ORDENADOR Y WHERE Y.CPF IN (%2)")
            .arg(QLatin1String(kEndereco));
    if (primeiroBimestre) {
        partes << doCadastro.arg(QStringLiteral("SELECT %1 FROM TABUNIDADE X"
                                                " JOIN DESORC D ON X.PK_TABUNIDADE = D.FK_TABUNIDADE"
                                                " WHERE D.PODER <> '99' AND D.EMPRESA IN %2")
                                     .arg(limpo(QStringLiteral("X.LIQUIDANTE_CPF")), entidades));
        if (ano >= 2024)
            partes << doCadastro.arg(QStringLiteral("SELECT %1 FROM DESPES D"
                                                    " JOIN DESDIS F ON F.PK_DESDIS = D.FK_DESDIS"
                                                    " JOIN TABUNIDADE X ON X.CODLO = D.CODLO_ANT"
                                                    " WHERE F.PODER <> '99' AND F.EMPRESA IN %2"
                                                    " AND F.EXTRA = 'S' AND F.BALCO STARTING WITH '3211'")
                                         .arg(limpo(QStringLiteral("X.LIQUIDANTE_CPF")), entidades));
    }
    const bool chaves = ano >= 2025;
    const QString unidade =
        chaves ? QStringLiteral("X.PK_TABUNIDADE = Z.FK_TABUNIDADE")
               : QStringLiteral("X.PODER = Z.PODER AND X.ORGAO = Z.ORGAO AND X.UNIDADE = Z.UNIDADE");
    const QString ficha =
        chaves ? QStringLiteral("D.FK_TABUNIDADE = X.PK_TABUNIDADE")
               : QStringLiteral("D.PODER = X.PODER AND D.ORGAO = X.ORGAO AND D.UNIDADE = X.UNIDADE");
    // 2023 lists a liquidator also when no authoriser record has the CPF.
    const QString juncaoOrdenador = ano <= 2023 ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN");
    partes << QStringLiteral("SELECT DISTINCT %1 AS CPF, Z.LIQUIDANTE_NOME AS NOME, %2 AS ENDERECO,"
                             " Y.EMAIL AS EMAIL"
                             " FROM TABUNIDADE_LIQUIDANTE Z"
                             " JOIN TABUNIDADE X ON %3"
                             " JOIN DESDIS D ON %4"
                             " %5 VESKO_ORDENADOR Y ON %6 = %1"
                             " WHERE (Z.DT_INICIO BETWEEN :INICIO AND :FIM OR Z.DT_FIM BETWEEN :INICIO AND :FIM)"
                             " AND D.PODER <> '99' AND D.EMPRESA IN %7")
                  .arg(limpo(QStringLiteral("Z.LIQUIDANTE_CPF")), QLatin1String(kEndereco), unidade, ficha,
                       juncaoOrdenador, limpo(QStringLiteral("Y.CPF")), entidades);
    return QStringLiteral("SELECT * FROM (%1) Q ORDER BY CPF, NOME")
        .arg(partes.join(QStringLiteral(" UNION ")));
}

QString ouNaoInformado(const SincConsulta &q, QStringView campo) {
    return q.nulo(campo) ? QStringLiteral("NAO INFORMADO") : q.texto(campo);
}

} // namespace

SincSelection &GeraOrdenadoresDespesa::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.periodo(shell.run());
    const QString lista = p.entidades(shell.run());
    CdsAux().Abre(sql(ano(), shell.run().BIMESTRE == u"01", lista), p);
    return CdsAux();
}

void GeraOrdenadoresDespesa::SelecaoVazia(SincWriterShell &shell) {
    SemDados(shell, 8, QStringLiteral("ORDENADOR DESPESA"),
             QStringLiteral("Certifique no módulo Q.MURVEL-MA, SAE/SINC, Relacionamentos, se "
                            "foram informados os Ordenadores de Despesa !"));
}

void GeraOrdenadoresDespesa::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString cpf = q.texto(u"CPF");
    if (cpf.trimmed().isEmpty()) {
        shell.AdicionaErro(8, QStringLiteral("ORDENADORES DE DESPESA"), q.texto(u"NOME"),
                           QStringLiteral("CPF DO ORDENADOR NÃO INFORMADO"),
                           QStringLiteral("INFORME NESTE MÓDULO, CADASTROS, ORDENADORES DE DESPESAS"));
        shell.RejeitaArquivo();
    }
    QHash<QString, QString> v;
    v["cpf_ordenador"] = SincFormato::codigo(cpf, 11);
    v["email"] = ouNaoInformado(q, u"EMAIL");
    v["endereco"] = ouNaoInformado(q, u"ENDERECO");
    v["nome_ordenador"] = ouNaoInformado(q, u"NOME");
    GravaElementos(shell, QStringLiteral("ordenador_despesa"), ano() >= 2025 ? kOrdem2025 : kOrdem2024, v);
}
