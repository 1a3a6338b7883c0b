#include "sinc/layouts_2021/GeraRestosConvenios2021.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts_2021/Sinc2021.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincWriterShell.h"

using A = GeraRestosConvenios2021::Arquivo;

namespace {

struct Layout {
    Nomes2021 nomes;
};
const Layout kLayouts[] = {
    {"restos_pagar.xml", "25. RESTOS A PAGAR ", "restos_pagar_lista", "restos_pagar"},
    {"convenio_contrato_repasse.xml", "26. CONVÊNIO/ CONTRATO/ REPASSE ", "convenios_contratos_repasses",
     "convenios_contrato_repasse"},
    {"cadastro_convenios.xml", "27. CADASTRO CONVÊNIO ", "cadastro_convenios", "cadastro_convenio"},
};

const Layout &layout(A a) {
    return kLayouts[int(a)];
}

const QStringList kResto = {"codUG",
                            "codUO",
                            "tipo",
                            "numEmpenho",
                            "dataEmpenho",
                            "tipoFonteRecurso",
                            "valorNaoProcessado",
                            "valorProcessado",
                            "cpfOrdenador"};
const QStringList kConvenio = {
    "codUG",         "tipoTermo",     "numeroTermo",   "transferidorCNPJ", "valorTransferido",
    "recebedorCNPJ", "contrapartida", "origemRecurso", "dataTransferencia"};
const QStringList kCadastro = {"codUG",
                               "tipoTermo",
                               "numeroTermo",
                               "versaoTermo",
                               "transferidorCNPJ",
                               "valorPrevistoT",
                               "recebedorCNPJ",
                               "contrapartidaPrevista",
                               "codBanco",
                               "numAgencia",
                               "numContaBancaria",
                               "origemRecurso",
                               "objeto",
                               "dataAssinatura",
                               "dataInicio",
                               "dataFim"};

// The commitment's unit and organ from its six-character local code (power, organ, unit).
const char *const kUnidadeResto = " JOIN TABUNIDADE T ON T.PODER = SUBSTRING(A.CODLO_ANT FROM 1 FOR 2) AND "
                                  "T.ORGAO = SUBSTRING(A.CODLO_ANT FROM 3 FOR 2)"
                                  " AND T.UNIDADE = SUBSTRING(A.CODLO_ANT FROM 5 FOR 2)"
                                  " JOIN TABORGAO G ON G.PODER = T.PODER AND G.ORGAO = T.ORGAO";

// The entity of each row goes through the grouping, so the error rows can name it.
QString restosSql(bool inscricao, const QString &filtro) {
    const QString condicao = QStringLiteral(" B.EXTRA = 'S' AND B.BALCO STARTING WITH '3211'") + filtro;
    QString partes;
    if (inscricao)
        partes =
            QStringLiteral(
                " SELECT G.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO, B.EMPRESA, Z.NEMPG AS NUMEMP, A.DATAE "
                "AS DATAEMP,"
                "  A.FONRO AS FONTE, Z.NPROCESSADO, Z.PROCESSADO, CAST(0 AS NUMERIC(18,2)) AS APROCESSADO,"
                "  CAST(0 AS NUMERIC(18,2)) AS ANPROCESSADO, T.LIQUIDANTE_CPF AS ORDENADOR"
                "  FROM CALCULA_APAGAR(:INSCRICAO) Z JOIN DESPES A ON A.PKEMP = Z.PKEMP JOIN DESDIS B ON "
                "B.FICHA = Z.FICHA%1"
                "  WHERE%2 AND EXTRACT(YEAR FROM A.DATAE) <> (SELECT FIRST 1 CAST(X.MEXER AS INTEGER) FROM "
                "CADCLI X)"
                " UNION ALL")
                .arg(QLatin1String(kUnidadeResto), condicao);
    partes += QStringLiteral(
                  " SELECT G.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO, B.EMPRESA, A.NEMPG AS NUMEMP, A.DATAE "
                  "AS DATAEMP,"
                  "  R.FONRO AS FONTE,"
                  "  CAST(CASE WHEN COALESCE(B.RPROC, 'N') = 'N' THEN A.VADEM ELSE 0 END AS NUMERIC(18,2)) "
                  "AS NPROCESSADO,"
                  "  CAST(CASE WHEN B.RPROC = 'S' THEN A.VADEM ELSE 0 END AS NUMERIC(18,2)) AS PROCESSADO,"
                  "  CAST(CASE WHEN B.RPROC = 'S' THEN -A.VADEM ELSE 0 END AS NUMERIC(18,2)) AS APROCESSADO,"
                  "  CAST(CASE WHEN COALESCE(B.RPROC, 'N') = 'N' THEN -A.VADEM ELSE 0 END AS NUMERIC(18,2)) "
                  "AS ANPROCESSADO,"
                  "  T.LIQUIDANTE_CPF AS ORDENADOR"
                  "  FROM DESPES A JOIN DESPES R ON R.PKEMP = A.PKEMPA JOIN DESDIS B ON B.FICHA = A.FICHA%1"
                  "  WHERE A.TPEM = 'AN' AND A.DATAE BETWEEN :INICIO AND :FIM AND%2")
                  .arg(QLatin1String(kUnidadeResto), condicao);
    return QStringLiteral("WITH TEMP AS (%1)"
                          " SELECT CODUG, CODUO, EMPRESA, NUMEMP, FONTE, ORDENADOR, MAX(DATAEMP) AS DATAEMP,"
                          " SUM(NPROCESSADO) AS NPROCESSADO, SUM(PROCESSADO) AS PROCESSADO,"
                          " SUM(APROCESSADO) AS APROCESSADO, SUM(ANPROCESSADO) AS ANPROCESSADO"
                          " FROM TEMP GROUP BY CODUG, CODUO, EMPRESA, NUMEMP, FONTE, ORDENADOR"
                          " ORDER BY EMPRESA, NUMEMP")
        .arg(partes);
}

QString conveniosSql(A arquivo, bool primeiroBimestre, const QString &filtro) {
    const bool cadastro = arquivo == A::CadastroConvenios;
    const QString origem = cadastro
                               ? QStringLiteral("CASE WHEN A.LEGISLACAONUM IN ('1', '4') THEN 'F'"
                                                " WHEN A.LEGISLACAONUM IN ('2', '5') THEN 'E' ELSE 'M' END")
                               : QStringLiteral("'M'");
    const QString periodo = !cadastro          ? QStringLiteral("A.DT_INSERIR BETWEEN :INICIO AND :FIM")
                            : primeiroBimestre ? QStringLiteral("A.DTPUB <= :FIM")
                                               : QStringLiteral("A.DTPUB BETWEEN :INICIO AND :FIM");
    return QStringLiteral(
               "SELECT G.CODAUDESP AS CODUG, CASE A.TIPO WHEN '11' THEN '2' WHEN '12' THEN '3' ELSE '1' END "
               "AS TIPOTERMO,"
               " A.NUMCONV AS NUMEROTERMO, X.INSMF AS TRANSFERIDORCNPJ, COALESCE(A.VALOR, 0) AS "
               "VALORTRANSFERIDO,"
               " W.INSMF AS RECEBEDORCNPJ, COALESCE(A.VALORCONTRAPARTIDA, 0) AS CONTRAPARTIDA, C.BANCO, "
               "C.AGENCIA,"
               " C.CONTA, CAST(%1 AS VARCHAR(1)) AS ORIGEMRECURSO, A.ESPECIF AS OBJETO, %2 AS DATAASSINATURA,"
               " A.DATA AS DATAINIVIGENCIA, A.DTVENC AS DATAFIMVIGENCIA"
               " FROM CADCONV A"
               " JOIN DESPES D ON D.CONVENIO = A.CONVENIO"
               " JOIN DESDIS B ON B.FICHA = D.FICHA"
               " JOIN TABUNIDADE T ON T.PODER = B.PODER AND T.ORGAO = B.ORGAO AND T.UNIDADE = B.UNIDADE"
               " JOIN TABORGAO G ON G.PODER = B.PODER AND G.ORGAO = B.ORGAO"
               " LEFT JOIN DESFOR W ON W.CODIF = A.CODIF"
               " LEFT JOIN DESFOR X ON X.CODIF = A.CODIF_CONC"
               " LEFT JOIN DESCON C ON C.CONTA = A.CONTA"
               " WHERE %3%4"
               " ORDER BY A.CONVENIO, D.PKEMP, D.PK_DESPES")
        .arg(origem, cadastro ? QStringLiteral("A.DTPUB") : QStringLiteral("A.DTASSI"), periodo, filtro);
}

QString cnpj(const QString &texto) {
    return ZerosEsquerda(14, SomenteNumeros(texto));
}

} // namespace

GeraRestosConvenios2021::GeraRestosConvenios2021(vesko::db::Attachment &db, Arquivo arquivo)
    : SincLayout2021(db, layout(arquivo).nomes), m_arquivo(arquivo) {}

GeraRestosConvenios2021::Resto GeraRestosConvenios2021::TipoResto(const QString &BIMESTRE,
                                                                  vesko::Currency NPROCESSADO,
                                                                  vesko::Currency PROCESSADO,
                                                                  vesko::Currency ANPROCESSADO,
                                                                  vesko::Currency APROCESSADO) {
    if (BIMESTRE == u"01" && (PROCESSADO != vesko::Currency() || NPROCESSADO != vesko::Currency()))
        return {QStringLiteral("1"), NPROCESSADO, PROCESSADO};
    return {QStringLiteral("2"), ANPROCESSADO, APROCESSADO};
}

SincSelection &GeraRestosConvenios2021::Seleciona(SincWriterShell &shell) {
    const bool primeiro = shell.run().BIMESTRE == u"01";
    SincParametros p;
    // The first bimester's register lists everything published up to the period's end.
    if (m_arquivo == A::CadastroConvenios && primeiro)
        p.add(QStringLiteral("FIM"), vesko::db::Value(shell.run().periodo.fim));
    else
        p.periodo(shell.run());
    const QString filtro = p.condicaoEntidades(shell.run(), QStringLiteral("B.EMPRESA"));
    if (m_arquivo == A::RestosPagar) {
        if (primeiro)
            p.add(QStringLiteral("INSCRICAO"),
                  vesko::db::Value(QDate(shell.run().exercicio.toInt() - 1, 12, 31)));
        CdsAux().Abre(restosSql(primeiro, filtro), p);
    } else {
        CdsAux().Abre(conveniosSql(m_arquivo, primeiro, filtro), p);
    }
    return CdsAux();
}

void GeraRestosConvenios2021::GravaRegistro(SincWriterShell &shell) {
    if (m_arquivo == A::RestosPagar)
        return GravaResto(shell);
    GravaConvenio(shell);
}

void GeraRestosConvenios2021::GravaResto(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString TIPO = QStringLiteral("RESTOS A PAGAR");
    const QString NUMEMP = q.texto(u"NUMEMP");
    const QString unidade = q.texto(u"EMPRESA") + QStringLiteral(" / ") + q.texto(u"CODUO");
    const auto falha = [&](const QString &erro, const QString &solucao) {
        shell.AdicionaErro(7, TIPO, NUMEMP, erro + unidade, solucao);
        shell.RejeitaArquivo();
    };
    if (q.texto(u"ORDENADOR").trimmed().isEmpty())
        falha(QStringLiteral("CPF do Liquidante Não Configurado para Entidade/Unidade: "),
              QStringLiteral(
                  "Configure nesse módulo: Relacionamento Unidade Orçamentária, campo Cpf Liquidante"));
    if (q.nulo(u"CODUG"))
        falha(QStringLiteral("Código do Órgão não Configurado para Entidade/Unidade: "),
              QStringLiteral("Configure nesse módulo: Relacionamento Orgão Orçamentário"));
    if (q.nulo(u"CODUO"))
        falha(QStringLiteral("Código da Unidade Orçamentáriao não Configurado para Entidade/Unidade: "),
              QStringLiteral("Configure nesse módulo: Relacionamento Unidade Orçamentário"));
    const Resto r = TipoResto(shell.run().BIMESTRE, q.valor(u"NPROCESSADO"), q.valor(u"PROCESSADO"),
                              q.valor(u"ANPROCESSADO"), q.valor(u"APROCESSADO"));
    QHash<QString, QString> v;
    v["codUG"] = SincFormato::codigo(q.texto(u"CODUG"), 9);
    v["codUO"] = SincFormato::codigo(q.texto(u"CODUO"), 9);
    v["tipo"] = r.tipo;
    v["numEmpenho"] = ZerosEsquerdaVerificado(shell, 8, SincFormato::codigo(NUMEMP, 8), 7, TIPO,
                                              QStringLiteral("numEmpenho"), NUMEMP);
    v["dataEmpenho"] = sinc2021::Data(q.data(u"DATAEMP"));
    v["tipoFonteRecurso"] = ZerosEsquerda(4, SincFormato::codigo(q.texto(u"FONTE"), 4));
    v["valorNaoProcessado"] = SincFormato::valor(r.naoProcessado);
    v["valorProcessado"] = SincFormato::valor(r.processado);
    v["cpfOrdenador"] = ZerosEsquerda(14, SomenteNumeros(q.texto(u"ORDENADOR")));
    GravaElementos(shell, u"restos_pagar", kResto, v);
}

void GeraRestosConvenios2021::GravaConvenio(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const bool cadastro = m_arquivo == A::CadastroConvenios;
    if (q.texto(u"BANCO").trimmed().isEmpty() || q.texto(u"AGENCIA").trimmed().isEmpty() ||
        q.texto(u"CONTA").trimmed().isEmpty()) {
        shell.AdicionaErro(
            cadastro ? 27 : 26, QStringLiteral("CONTA CORRENTE"), q.texto(u"CONTA"),
            QStringLiteral("CONTA NÃO RELACIONADA AO REPASSE"),
            cadastro ? QStringLiteral("INFORME NO MODULO ZADIVA/CADASTRO AUXILIARES/CONVÊNIOS A CONTA QUE "
                                      "É UTILIZADA PARA O REPASSE!")
                     : QStringLiteral("INFORME NO MODULO ZADIVA/CADASTRO AUXILAIRES/CONVÊNIOS A CONTA QUE "
                                      "É UTILIZADA PARA O REPASSE!"));
        if (!cadastro)
            shell.RejeitaArquivo();
    }
    QHash<QString, QString> v;
    v["codUG"] = SincFormato::codigo(q.texto(u"CODUG"), 9);
    v["tipoTermo"] = q.texto(u"TIPOTERMO");
    v["numeroTermo"] = q.texto(u"NUMEROTERMO");
    v["versaoTermo"] = QStringLiteral("0");
    v["transferidorCNPJ"] = cnpj(q.texto(u"TRANSFERIDORCNPJ"));
    v["recebedorCNPJ"] = cnpj(q.texto(u"RECEBEDORCNPJ"));
    v["origemRecurso"] = q.texto(u"ORIGEMRECURSO");
    const QString valor = SincFormato::valor(q.valor(u"VALORTRANSFERIDO"));
    const QString contrapartida = SincFormato::valor(q.valor(u"CONTRAPARTIDA"));
    if (cadastro) {
        v["valorPrevistoT"] = valor;
        v["contrapartidaPrevista"] = contrapartida;
        v["codBanco"] = q.texto(u"BANCO");
        v["numAgencia"] = q.texto(u"AGENCIA");
        v["numContaBancaria"] = q.texto(u"CONTA");
        v["objeto"] = q.texto(u"OBJETO");
        v["dataAssinatura"] = sinc2021::Data(q.data(u"DATAASSINATURA"));
        v["dataInicio"] = sinc2021::Data(q.data(u"DATAINIVIGENCIA"));
        v["dataFim"] = sinc2021::Data(q.data(u"DATAFIMVIGENCIA"));
    } else {
        v["valorTransferido"] = valor;
        v["contrapartida"] = contrapartida;
        v["dataTransferencia"] = sinc2021::Data(q.data(u"DATAASSINATURA"));
    }
    GravaElementos(shell, Registro(), cadastro ? kCadastro : kConvenio, v);
}
