#include "sinc/layouts_2021/GeraRestosConvenios2021.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/GeraRestosPagar.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts/revenue/GeraCadastroConvenios.h"
#include "sinc/layouts_2021/Sinc2021.h"
#include "sinc/writer/SincFilhos.h"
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

// The commitment's unit and organ from its six-character local code (power, organ, unit), each its
// first row. A remainder whose unit or organ is not registered is still a remainder: its codes come
// out empty and the checks name it, never leaving it out of the file.
QString unidadeResto() {
    return sincfilhos::PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("T"), QStringLiteral("PK_TABUNIDADE"),
                                   QStringLiteral("%1.PODER = SUBSTRING(A.CODLO_ANT FROM 1 FOR 2) AND %1.ORGAO ="
                                                  " SUBSTRING(A.CODLO_ANT FROM 3 FOR 2) AND %1.UNIDADE ="
                                                  " SUBSTRING(A.CODLO_ANT FROM 5 FOR 2)"),
                                   true) +
           sincfilhos::PrimeiraQue(QStringLiteral("TABORGAO"), QStringLiteral("G"), QStringLiteral("PK_TABORGAO"),
                                   QStringLiteral("%1.PODER = T.PODER AND %1.ORGAO = T.ORGAO"), true);
}

// The remainder a cancellation A cancels: the one its PKEMPA names, else the one of its FK_DESPES
// (as the commitment reversals find theirs), its first row: MIN over the key plus 0, so that the
// condition's own indexes answer it instead of a walk of the whole key index per cancellation.
// "PKEMPA + 0 IS NULL": where the cancellations of a remainder are searched, the test on the column
// itself would read every index entry of a row without PKEMPA, nearly the whole table, for each
// remainder.
const char *const kCancelado =
    "(%2.PKEMP = %1.PKEMPA OR (%1.PKEMPA + 0 IS NULL AND %2.PK_DESPES = %1.FK_DESPES))";
QString cancelado(const QString &a, const QString &r) {
    return QString::fromLatin1(kCancelado).arg(a, r);
}

// The entity of each row goes through the grouping, so the error rows can name it. A row without
// amount (SEMVALOR), a cancellation whose remainder is not found (SEMRESTO) and a cancellation that,
// with the remainder's other cancellations, takes more than the remainder was (EXCEDE) go through
// it too: the group's sums would state the remainder wrongly, so each is named and refuses the file.
QString restosSql(bool inscricao, const QString &filtro) {
    // A ficha without ledger account may be a remainders' one: read, to be named.
    const QString condicao =
        QStringLiteral(" B.EXTRA = 'S' AND (B.BALCO STARTING WITH '3211' OR COALESCE(TRIM(B.BALCO), '') = '')") + filtro;
    QString partes;
    if (inscricao) {
        const QString parte = QStringLiteral(
                " SELECT G.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO, B.EMPRESA, Z.NEMPG AS NUMEMP, A.DATAE "
                "AS DATAEMP,"
                "  A.FONRO AS FONTE, Z.NPROCESSADO, Z.PROCESSADO, CAST(0 AS NUMERIC(18,2)) AS APROCESSADO,"
                "  CAST(0 AS NUMERIC(18,2)) AS ANPROCESSADO, T.LIQUIDANTE_CPF AS ORDENADOR,"
                "  IIF(Z.NPROCESSADO IS NULL AND Z.PROCESSADO IS NULL, 1, 0) AS SEMVALOR, 0 AS SEMRESTO,"
                "  0 AS EXCEDE, CAST(NULL AS NUMERIC(18,2)) AS ANULADO, CAST(NULL AS NUMERIC(18,2)) AS ORIGINAL,"
                "  IIF(COALESCE(TRIM(B.BALCO), '') = '', 1, 0) AS SEMBALCO, 0 AS SEMTIPO,"
                "  CAST(NULL AS VARCHAR(10)) AS RPROC_INVALIDO"
                "  FROM %4 Z JOIN DESPES A ON %5%1%2"
                "  WHERE%3 AND EXTRACT(YEAR FROM A.DATAE) <> (SELECT FIRST 1 CAST(X.MEXER AS INTEGER) FROM "
                "CADCLI X)")
                .arg(sincfilhos::FichaDaDespesa(QStringLiteral("B"), QStringLiteral("Z.FICHA")), unidadeResto(),
                     condicao);
        // The database's balance leaves a remainder without amount out: it is read apart.
        partes = parte.arg(QStringLiteral("CALCULA_APAGAR(:INSCRICAO)"), QStringLiteral("A.PKEMP = Z.PKEMP")) +
                 QStringLiteral(" AND A.VADEM IS NOT NULL UNION ALL") +
                 parte.arg(GeraRestosPagar::RestosSemValor(QStringLiteral("INSCRICAO")),
                           QStringLiteral("A.PK_DESPES = Z.PK_DESPES")) +
                 QStringLiteral(" UNION ALL");
    }
    const QString anulado = QStringLiteral("(SELECT -SUM(N.VADEM) FROM DESPES N WHERE N.TPEM = 'AN' AND %1)")
                                .arg(cancelado(QStringLiteral("N"), QStringLiteral("R")));
    partes += QStringLiteral(
                  " SELECT G.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO, B.EMPRESA, A.NEMPG AS NUMEMP, A.DATAE "
                  "AS DATAEMP,"
                  "  R.FONRO AS FONTE,"
                  "  CAST(CASE WHEN %7 = 'N' THEN A.VADEM ELSE 0 END AS NUMERIC(18,2)) "
                  "AS NPROCESSADO,"
                  "  CAST(CASE WHEN %7 = 'S' THEN A.VADEM ELSE 0 END AS NUMERIC(18,2)) AS PROCESSADO,"
                  "  CAST(CASE WHEN %7 = 'S' THEN -A.VADEM ELSE 0 END AS NUMERIC(18,2)) AS APROCESSADO,"
                  "  CAST(CASE WHEN %7 = 'N' THEN -A.VADEM ELSE 0 END AS NUMERIC(18,2)) "
                  "AS ANPROCESSADO,"
                  "  T.LIQUIDANTE_CPF AS ORDENADOR, IIF(A.VADEM IS NULL, 1, 0) AS SEMVALOR,"
                  "  IIF(R.PK_DESPES IS NULL, 1, 0) AS SEMRESTO, IIF(%3 > R.VADEM, 1, 0) AS EXCEDE,"
                  "  %3 AS ANULADO, R.VADEM AS ORIGINAL, IIF(COALESCE(TRIM(B.BALCO), '') = '', 1, 0) AS SEMBALCO,"
                  "  IIF(TRIM(COALESCE(A.TPEM, '')) = '', 1, 0) AS SEMTIPO,"
                  "  IIF(COALESCE(UPPER(TRIM(B.RPROC)), '') IN ('S', 'N', ''), NULL, B.RPROC) AS RPROC_INVALIDO"
                  "  FROM DESPES A LEFT JOIN DESPES R ON R.PK_DESPES = (SELECT MIN(R2.PK_DESPES + 0) FROM DESPES R2"
                  "  WHERE %4)%5%1"
                  "  WHERE %6 AND A.DATAE BETWEEN :INICIO AND :FIM AND%2")
                  .arg(unidadeResto(), condicao, anulado, cancelado(QStringLiteral("A"), QStringLiteral("R2")),
                       sincfilhos::FichaDaDespesa(QStringLiteral("B"), QStringLiteral("A.FICHA")),
                       sincdespesa::CancelamentoOuSemTipo(QStringLiteral("A")), sincdespesa::ProcessadoDaFicha(QStringLiteral("B")));
    return QStringLiteral("WITH TEMP AS (%1)"
                          " SELECT CODUG, CODUO, EMPRESA, NUMEMP, FONTE, ORDENADOR, MAX(DATAEMP) AS DATAEMP,"
                          " SUM(NPROCESSADO) AS NPROCESSADO, SUM(PROCESSADO) AS PROCESSADO,"
                          " SUM(APROCESSADO) AS APROCESSADO, SUM(ANPROCESSADO) AS ANPROCESSADO,"
                          " MAX(SEMVALOR) AS SEMVALOR, MAX(SEMRESTO) AS SEMRESTO, MAX(EXCEDE) AS EXCEDE,"
                          " MAX(SEMBALCO) AS SEMBALCO, MAX(SEMTIPO) AS SEMTIPO, MAX(RPROC_INVALIDO) AS RPROC_INVALIDO,"
                          " MAX(IIF(EXCEDE = 1, ANULADO, NULL)) AS ANULADO, MAX(IIF(EXCEDE = 1, ORIGINAL, NULL)) AS"
                          " ORIGINAL FROM TEMP GROUP BY CODUG, CODUO, EMPRESA, NUMEMP, FONTE, ORDENADOR"
                          " ORDER BY EMPRESA, NUMEMP")
        .arg(partes);
}

// One record per agreement: the court reads the term by its unit and number, and an agreement tied
// to several commitments is still one term with one planned amount (a record per commitment would
// state it once per commitment). Its unit is the one of its first commitment (smallest key) of the
// run's entities whose ficha has its unit and organ. An agreement of the period without any
// commitment has no unit to give: it comes as a row of its own (SEMEMPENHO 1), to be named; so does
// one whose commitments' fichas hold no registered unit and organ of the run's entities (SEMEMPENHO
// 2: a ficha with its unit or organ blank or missing), which the court would otherwise never see.
// The first bimester's register reads every agreement published up to its end: one published in an
// earlier year with no commitment in this year's database was registered with the court in its own
// year, by the commitments of that year, and is no gap of this one.
// The first commitment is found in key order among the agreement's own commitments, its ficha's
// unit and organ tested for each until one has them: joining them first made the database hash
// every commitment of a large agreement against the units and organs, seconds per agreement.
QString conveniosSql(A arquivo, bool primeiroBimestre, const QString &filtroDespesa, const QString &filtroConvenio) {
    const bool cadastro = arquivo == A::CadastroConvenios;
    const QString origem = cadastro
                               ? QStringLiteral("CASE WHEN A.LEGISLACAONUM IN ('1', '4') THEN 'F'"
                                                " WHEN A.LEGISLACAONUM IN ('2', '5') THEN 'E' ELSE 'M' END")
                               : QStringLiteral("'M'");
    // An agreement without its publication date is listed where it was entered (in the first
    // bimester, whenever), to be named by its empty signature date, never left out of the register.
    const QString periodo =
        !cadastro          ? QStringLiteral("A.DT_INSERIR BETWEEN :INICIO AND :FIM")
        : primeiroBimestre ? QStringLiteral("(A.DTPUB <= :FIM OR A.DTPUB IS NULL)")
                           : QStringLiteral("(A.DTPUB BETWEEN :INICIO AND :FIM OR (A.DTPUB IS NULL AND A.DT_INSERIR BETWEEN"
                                            " :INICIO AND :FIM))");
    const QString colunas = QStringLiteral(
               " CASE A.TIPO WHEN '11' THEN '2' WHEN '12' THEN '3' ELSE '1' END AS TIPOTERMO,"
               " A.NUMCONV AS NUMEROTERMO, X.INSMF AS TRANSFERIDORCNPJ, COALESCE(A.VALOR, 0) AS VALORTRANSFERIDO,"
               " W.INSMF AS RECEBEDORCNPJ, COALESCE(A.VALORCONTRAPARTIDA, 0) AS CONTRAPARTIDA, C.BANCO, C.AGENCIA,"
               " C.CONTA, CAST(%1 AS VARCHAR(1)) AS ORIGEMRECURSO, A.ESPECIF AS OBJETO, %2 AS DATAASSINATURA,"
               " A.DATA AS DATAINIVIGENCIA, A.DTVENC AS DATAFIMVIGENCIA, A.CONVENIO, A.TIPO AS TIPOCONVENIO")
                                .arg(origem, cadastro ? QStringLiteral("A.DTPUB") : QStringLiteral("A.DTASSI"));
    // The parties and the bank account are read once each though the registers hold them twice, and
    // an agreement stored twice is registered once.
    const QString partes =
        sincfilhos::CredorPorCodigo(QStringLiteral("W"), QStringLiteral("A.CODIF"), true) +
        sincfilhos::CredorPorCodigo(QStringLiteral("X"), QStringLiteral("A.CODIF_CONC"), true) +
        GeraCadastroConvenios::ContaDoConvenio(QStringLiteral("C"));
    const QString comUnidade = QStringLiteral(
                                   "SELECT FIRST 1 D2.PK_DESPES FROM DESPES D2"
                                   "  WHERE D2.CONVENIO = A.CONVENIO AND EXISTS (SELECT 1 FROM DESDIS B"
                                   "  JOIN TABUNIDADE T ON T.PODER = B.PODER AND T.ORGAO = B.ORGAO AND T.UNIDADE = B.UNIDADE"
                                   "  JOIN TABORGAO G2 ON G2.PODER = B.PODER AND G2.ORGAO = B.ORGAO"
                                   "  WHERE B.FICHA = D2.FICHA%1) ORDER BY D2.PK_DESPES")
                                   .arg(filtroDespesa);
    return QStringLiteral(
               "SELECT G.CODAUDESP AS CODUG,%1, 0 AS SEMEMPENHO"
               " FROM CADCONV A"
               " JOIN DESPES D ON D.PK_DESPES = (%4)"
               "%6%2"
               " WHERE %3"
               " UNION ALL"
               " SELECT CAST(NULL AS VARCHAR(20)),%1,"
               " IIF(EXISTS (SELECT 1 FROM DESPES D WHERE D.CONVENIO = A.CONVENIO), 2, 1) FROM CADCONV A%2"
               " WHERE %3 AND NOT EXISTS (%4)%5%7"
               " ORDER BY 16")
        .arg(colunas, partes, periodo + GeraCadastroConvenios::SoUmaVez(), comUnidade, filtroConvenio,
             sincfilhos::FichaDaDespesa(QStringLiteral("F"), QStringLiteral("D.FICHA")) +
                 sincfilhos::OrgaoPorCodigo(QStringLiteral("G"), QStringLiteral("F.PODER"),
                                            QStringLiteral("F.ORGAO")),
             cadastro && primeiroBimestre
                 ? QStringLiteral(" AND (A.DTPUB IS NULL OR A.DTPUB >= :INICIO_ANO OR EXISTS (SELECT 1 FROM DESPES D"
                                  " WHERE D.CONVENIO = A.CONVENIO))")
                 : QString());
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
    if (m_arquivo == A::CadastroConvenios && primeiro) {
        p.add(QStringLiteral("FIM"), vesko::db::Value(shell.run().periodo.fim));
        p.add(QStringLiteral("INICIO_ANO"), vesko::db::Value(QDate(shell.run().exercicio.toInt(), 1, 1)));
    } else
        p.periodo(shell.run());
    const QString filtro = p.condicaoEntidades(shell.run(), QStringLiteral("B.EMPRESA"));
    if (m_arquivo == A::RestosPagar) {
        // A remainders' ficha without kind: its remainders are of no file.
        sincdespesa::NomeiaFichasSemTipo(shell, CdsAux(), 7, QStringLiteral("RESTOS A PAGAR"), false,
                                         sincdespesa::TemRestoNaFicha(2021, primeiro));
        if (primeiro)
            p.add(QStringLiteral("INSCRICAO"),
                  vesko::db::Value(QDate(shell.run().exercicio.toInt() - 1, 12, 31)));
        CdsAux().Abre(restosSql(primeiro, filtro), p);
    } else {
        CdsAux().Abre(conveniosSql(m_arquivo, primeiro, filtro,
                                   p.condicaoEntidades(shell.run(), QStringLiteral("A.EMPRESA"))),
                      p);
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
    // The amount, the cancelled remainder and the size of a cancellation come first, each under its
    // own id: the checks below share the remainder number as their id, and the list keeps one row per
    // id.
    const QString registro = QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NUMEMP);
    if (q.campo(u"SEMVALOR").toInt64() == 1)
        shell.ValorAusente(7, TIPO, registro, QStringLiteral("Valor do resto a pagar (VADEM)"),
                           QStringLiteral("Informe o valor do empenho no módulo Zadiva: Despesa, Empenhos"));
    if (q.campo(u"SEMRESTO").toInt64() == 1) {
        shell.AdicionaErro(7, TIPO, registro + QStringLiteral(" cancelado"),
                           QStringLiteral("Resto a pagar cancelado não encontrado: ") + NUMEMP,
                           QStringLiteral("Informe no cancelamento o empenho do resto a pagar que ele cancela, no"
                                          " módulo Zadiva: Despesa, Empenhos"));
        shell.RejeitaArquivo();
    }
    if (q.texto(u"FONTE").trimmed().isEmpty())
        sincdespesa::AdicionaFonteRestoAusente(shell, 7, TIPO, registro);
    sincdespesa::VerificaContasDaFicha(shell, 7, TIPO, registro, false, q.inteiro(u"SEMBALCO") == 1);
    if (q.inteiro(u"SEMTIPO") == 1) {
        sincdespesa::AdicionaTipoEmpenhoDesconhecido(shell, 7, TIPO, registro, QString());
        shell.RejeitaArquivo();
    }
    if (!q.nulo(u"RPROC_INVALIDO"))
        sincdespesa::VerificaProcessadoDaFicha(shell, 7, TIPO, registro, q.texto(u"RPROC_INVALIDO"));
    sincdespesa::VerificaSinalEmpenho(shell, 7, TIPO, registro + QStringLiteral(" anulado"), QStringLiteral("AN"),
                                      vesko::Currency(), q.campo(u"EXCEDE").toInt64() == 1, q.valor(u"ORIGINAL"),
                                      q.valor(u"ANULADO"));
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
    ElementosRegistro v;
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
    const qint64 semEmpenho = q.campo(u"SEMEMPENHO").toInt64();
    if (semEmpenho == 1) {
        // The agreement's unit comes from its commitments: without one the record would go without
        // the court's unit code.
        shell.AdicionaErro(cadastro ? 27 : 26, QStringLiteral("CONVÊNIO"), QStringLiteral("Convênio ") + q.texto(u"CONVENIO"),
                           QStringLiteral("Convênio sem empenho vinculado: ") + q.texto(u"NUMEROTERMO"),
                           QStringLiteral("Vincule o convênio ao seu empenho no módulo Zadiva: Despesa, Empenhos"));
        shell.RejeitaArquivo();
    } else if (semEmpenho == 2) {
        shell.AdicionaErro(cadastro ? 27 : 26, QStringLiteral("CONVÊNIO"), QStringLiteral("Convênio ") + q.texto(u"CONVENIO"),
                           QStringLiteral("Cadastro não encontrado: unidade e órgão da ficha dos empenhos do convênio ") +
                               q.texto(u"NUMEROTERMO"),
                           QStringLiteral("Informe na ficha do empenho do convênio o poder, o órgão e a unidade"
                                          " cadastrados, no módulo Zadiva: Despesa, Fichas"));
        shell.RejeitaArquivo();
    }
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
    // Every kind other than "11" and "12" is written as a covenant ("1").
    GeraCadastroConvenios::VerificaTipo(shell, cadastro ? 27 : 26, q.texto(u"CONVENIO"), q.texto(u"NUMEROTERMO"),
                                        q.texto(u"TIPOCONVENIO"));
    if (semEmpenho == 0) {
        GeraCadastroConvenios::VerificaDocumentoParte(shell, cadastro ? 27 : 26, q.texto(u"CONVENIO"),
                                                      QStringLiteral("concedente"), q.texto(u"TRANSFERIDORCNPJ"));
        GeraCadastroConvenios::VerificaDocumentoParte(shell, cadastro ? 27 : 26, q.texto(u"CONVENIO"),
                                                      QStringLiteral("recebedor"), q.texto(u"RECEBEDORCNPJ"));
    }
    ElementosRegistro v;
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
