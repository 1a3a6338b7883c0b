#include "sinc/layouts_2022/GeraFechamento2022.h"
#include "sinc/writer/SincFilhos.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/GeraRestosPagar.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts/revenue/GeraBalancete.h"
#include "sinc/layouts/revenue/GeraCadastroConvenios.h"
#include "sinc/layouts_2022/SincDespesa2022.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincWriterShell.h"

using sincdespesa::AdicionaOrdenadorAusente;
using sincdespesa2022::CnpjUgSql;

namespace {


} // namespace

// --- 22 ---

SincSelection &GeraCadastroConvenios2022::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.periodo(shell.run());
    const QString ent = p.condicaoEntidades(shell.run(), QStringLiteral("A.EMPRESA"));
    CdsAux().Abre(
        QStringLiteral(
            "SELECT A.CONVENIO, A.ANO, A.NUMCONV, A.ESPECIF, A.DTPUB, A.DATA, A.DTVENC, A.TIPO AS TIPOCONVENIO,"
            " CASE WHEN A.TIPO IN ('1', '2', '3') THEN 'CR' WHEN A.TIPO = '11' THEN 'OT'"
            "  WHEN A.TIPO IN ('12', '14') THEN 'AC' WHEN A.TIPO = '13' THEN 'CV' ELSE 'OT' END AS TIPOTERMO,"
            " CASE WHEN A.LEGISLACAONUM IN ('1', '4') THEN 'F' WHEN A.LEGISLACAONUM IN ('2', '5') THEN 'E'"
            "  ELSE 'M' END AS ORIGEMRECURSO,"
            " COALESCE(A.VALOR, 0) AS VALORTRANSFERIDO, COALESCE(A.VALORCONTRAPARTIDA, 0) AS CONTRAPARTIDA,"
            " E.CGC AS TRANSFERIDORCNPJ, W.INSMF AS RECEBEDORCNPJ, COALESCE(AD.ADITADO, '') AS ADITADO,"
            " C.BANCO, C.AGENCIA, C.CONTA"
            " FROM CADCONV A JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA"
            "%3%4%2"
            " WHERE (A.DTPUB BETWEEN :INICIO AND :FIM OR A.DATA BETWEEN :INICIO AND :FIM)%1%5"
            " ORDER BY A.EMPRESA, A.CONVENIO, AD.PK_CADCONVADITAMENTO")
            .arg(ent, GeraCadastroConvenios::VersoesDoTermo(QStringLiteral("AD")),
                 sincfilhos::CredorPorCodigo(QStringLiteral("W"), QStringLiteral("A.CODIF"), true),
                 GeraCadastroConvenios::ContaDoConvenio(QStringLiteral("C")), GeraCadastroConvenios::SoUmaVez()),
        p);
    return CdsAux();
}

void GeraCadastroConvenios2022::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    GeraCadastroConvenios::VerificaConta(shell, 27, q.texto(u"CONVENIO"), q.texto(u"BANCO"), q.texto(u"AGENCIA"),
                                         q.texto(u"CONTA"));
    // Any kind of term other than those of the table is written "OT".
    GeraCadastroConvenios::VerificaTipo(shell, 27, q.texto(u"CONVENIO"), q.texto(u"NUMCONV"), q.texto(u"TIPOCONVENIO"));
    // The entity itself transfers (its CNPJ is the entity's); the receiving party may be missing.
    GeraCadastroConvenios::VerificaDocumentoParte(shell, 27, q.texto(u"CONVENIO"), QStringLiteral("recebedor"),
                                                  q.texto(u"RECEBEDORCNPJ"));
    SincRegistro r;
    r.define("num_processo", SincFormato::codigo(q.texto(u"CONVENIO"), 9));
    r.define("ano_processo", SincFormato::codigo(q.texto(u"ANO"), 9));
    r.define("tipo_termo", q.texto(u"TIPOTERMO"));
    r.define("numero_termo", SomenteNumeros(q.texto(u"NUMCONV")));
    r.define("ano_termo", q.texto(u"ANO"));
    r.define("id_termo", q.texto(u"CONVENIO"));
    r.define("versao_termo", GeraCadastroConvenios::VersaoTermo(q.texto(u"ADITADO")));
    r.define("cnpj_transferidor", ZerosEsquerda(14, SomenteNumeros(q.texto(u"TRANSFERIDORCNPJ"))));
    r.define("valor_previsto_t", SincFormato::valor(q.valor(u"VALORTRANSFERIDO")));
    r.define("cnpj_recebedor", ZerosEsquerda(14, SomenteNumeros(q.texto(u"RECEBEDORCNPJ"))));
    r.define("contrapartida_prevista", SincFormato::valor(q.valor(u"CONTRAPARTIDA")));
    r.define("cod_banco", q.texto(u"BANCO"));
    r.define("num_agencia", SomenteNumeros(q.texto(u"AGENCIA")));
    r.define("num_conta_bancaria", SomenteNumeros(q.texto(u"CONTA")));
    r.define("origem_recurso", q.texto(u"ORIGEMRECURSO"));
    r.define("objeto", q.texto(u"ESPECIF"));
    r.define("data_assinatura", SincFormato::data(q.data(u"DTPUB")));
    r.define("data_inicio", SincFormato::data(q.data(u"DATA")));
    r.define("data_fim", SincFormato::data(q.data(u"DTVENC")));
    r.grava(shell, u"cadastro_convenio",
            {"num_processo", "ano_processo", "tipo_termo", "numero_termo", "ano_termo", "id_termo", "versao_termo",
             "cnpj_transferidor", "valor_previsto_t", "cnpj_recebedor", "contrapartida_prevista", "cod_banco",
             "num_agencia", "num_conta_bancaria", "origem_recurso", "objeto", "data_assinatura", "data_inicio",
             "data_fim"});
}

// --- 23 ---

QString GeraRestosPagar2022::Credor(const QString &insmf, const QString &codtip) {
    if (codtip.trimmed() == u"03")
        return QString(14, QLatin1Char('0'));
    return SincFormato::credor(insmf, codtip);
}

SincSelection &GeraRestosPagar2022::Seleciona(SincWriterShell &shell) {
    // A remainders' ficha without kind: its remainders are of no file.
    sincdespesa::NomeiaFichasSemTipo(shell, CdsAux(), 23, QStringLiteral("RESTOS A PAGAR"), false,
                                     sincdespesa::TemRestoNaFicha(2022, shell.run().BIMESTRE == u"01"));
    SincParametros p;
    p.periodo(shell.run());
    const QString ent = p.condicaoEntidades(shell.run(), QStringLiteral("B.EMPRESA"));
    // The unit is the previous year's allocation's (power, organ, unit in CODLO_ANT); its officer for
    // the whole period, else its own, else the entity's authority. A remainder whose unit, organ or
    // creditor the registers do not hold is still a remainder the court must see: its officer falls
    // back as the chain says (and is named when there is none), and its creditor is empty as a
    // creditor without document is. The organ is not read.
    const QString juncoes =
        sincfilhos::PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("T"), QStringLiteral("PK_TABUNIDADE"),
                                QStringLiteral("%1.PODER = SUBSTRING(A.CODLO_ANT FROM 1 FOR 2) AND %1.ORGAO ="
                                               " SUBSTRING(A.CODLO_ANT FROM 3 FOR 2) AND %1.UNIDADE ="
                                               " SUBSTRING(A.CODLO_ANT FROM 5 FOR 2)"),
                                true) +
        QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA") +
        sincfilhos::CredorPorCodigo(QStringLiteral("C"), QStringLiteral("A.CODIF"), true) +
        sincfilhos::JuncaoLiquidante(QStringLiteral("X"), QStringLiteral("T.%1"), false, QStringLiteral(":INICIO"),
                                     QStringLiteral(":FIM"));
    const QString comuns = QStringLiteral(
        "B.EMPRESA, %1 AS CNPJUG, SUBSTRING(A.CODLO_ANT FROM 1 FOR 4) AS CODUO,"
        " COALESCE(NULLIF(A.BALCO_CREDITO, ''), A.BALCO_DEBITO) AS CODCONTACONTABIL, %2 AS FONTE,"
        " C.INSMF, C.CODTIP, C.CODIF, %3 AS ORDENADOR, IIF(COALESCE(TRIM(B.BALCO), '') = '', 1, 0) AS SEMBALCO,"
        " A.TPEM, B.RPROC")
                               .arg(CnpjUgSql(), sincfilhos::CodigoDePartes(QStringLiteral("A.FRI || A.FRG")),
                                    sincfilhos::CpfDoLiquidante(QStringLiteral("X"),
                                                                {QStringLiteral("T.LIQUIDANTE_CPF"),
                                                                 QStringLiteral("E.CPF_AUTORID")},
                                                                sincfilhos::UnidadeIlegivel(
                                                                    {QStringLiteral("T")},
                                                                    {"PODER", "ORGAO", "UNIDADE"},
                                                                    QStringLiteral("A.CODLO_ANT"))));
    // A ficha without ledger account may be a remainders' one: read, to be named.
    const QString restos = QStringLiteral(" WHERE (B.BALCO STARTING WITH '3211' OR COALESCE(TRIM(B.BALCO), '') = '')"
                                          " AND B.EXTRA = 'S'");
    // A registered remainder is no annulment and has no annulled commitment to be checked against.
    const QString semOriginal = QStringLiteral("CAST(NULL AS NUMERIC(18,2)) AS VADEM_ORIGINAL, CAST(NULL AS"
                                               " NUMERIC(18,2)) AS ANULADO, 0 AS COM_ORIGINAL, 0 AS SEMTIPO");
    QStringList partes;
    if (shell.run().BIMESTRE == u"01") {
        const int ano = shell.run().exercicio.toInt();
        p.add(QStringLiteral("INSCRICAO"), QDate(ano - 1, 12, 31));
        p.add(QStringLiteral("ANO"), ano);
        const QString inscricao =
            QStringLiteral("SELECT CAST('I' AS VARCHAR(1)) AS TIPO, %1, Z.NEMPG AS NUMEMP, A.DATAE AS DATAEMP,"
                           " CAST(Z.NPROCESSADO AS NUMERIC(18,2)) AS NPROCESSADO,"
                           " CAST(Z.PROCESSADO AS NUMERIC(18,2)) AS PROCESSADO,"
                           " IIF(Z.NPROCESSADO IS NULL AND Z.PROCESSADO IS NULL, 1, 0) AS SEMVALOR, %5"
                           " FROM %7 Z JOIN DESPES A ON A.PKEMP = Z.PKEMP%6%2%3"
                           " AND EXTRACT(YEAR FROM A.DATAE) <> :ANO%4")
                .arg(comuns, juncoes, restos, ent, semOriginal,
                     sincfilhos::FichaDaDespesa(QStringLiteral("B"), QStringLiteral("Z.FICHA")));
        partes << inscricao.arg(QStringLiteral("CALCULA_APAGAR(:INSCRICAO)")) + QStringLiteral(" AND A.VADEM IS NOT NULL");
        // The remainders stored without amount, which the database's balance leaves out, read apart
        // (joined by their own key, not by PKEMP).
        QString semValor = inscricao.arg(GeraRestosPagar::RestosSemValor(QStringLiteral("INSCRICAO")));
        semValor.replace(QStringLiteral("JOIN DESPES A ON A.PKEMP = Z.PKEMP"),
                         QStringLiteral("JOIN DESPES A ON A.PK_DESPES = Z.PK_DESPES"));
        partes << semValor;
    }
    // A cancellation is checked against its remainder (FK_DESPES) as an annulment against its
    // commitment: one that, with the remainder's other annulments, takes more than the remainder was
    // is named and refuses the file. A row of the ficha without type may be a cancellation: read, to
    // be named.
    partes << QStringLiteral("SELECT CAST('C' AS VARCHAR(1)) AS TIPO, %1, A.NEMPG AS NUMEMP, A.DATAE AS DATAEMP,"
                             " CAST(IIF(%8 = 'N', -A.VADEM, 0) AS NUMERIC(18,2)) AS NPROCESSADO,"
                             " CAST(IIF(%8 = 'S', -A.VADEM, 0) AS NUMERIC(18,2)) AS PROCESSADO,"
                             " IIF(A.VADEM IS NULL, 1, 0) AS SEMVALOR, O.VADEM AS VADEM_ORIGINAL, %5 AS ANULADO,"
                             " IIF(O.VADEM IS NULL, 0, 1) AS COM_ORIGINAL,"
                             " IIF(TRIM(COALESCE(A.TPEM, '')) = '', 1, 0) AS SEMTIPO"
                             " FROM DESPES A%6"
                             " LEFT JOIN DESPES O ON O.PK_DESPES = A.FK_DESPES%2%3"
                             " AND %7 AND A.DATAE BETWEEN :INICIO AND :FIM%4")
                  .arg(comuns, juncoes, restos, ent, sincdespesa::AnuladoSql(QStringLiteral("A")),
                       sincfilhos::FichaDaDespesa(QStringLiteral("B"), QStringLiteral("A.FICHA")),
                       sincdespesa::CancelamentoOuSemTipo(QStringLiteral("A")), sincdespesa::ProcessadoDaFicha(QStringLiteral("B")));
    CdsAux().Abre(QStringLiteral("SELECT * FROM (%1) Q ORDER BY EMPRESA, DATAEMP, NUMEMP, TIPO DESC")
                      .arg(partes.join(QStringLiteral(" UNION ALL "))),
                  p);
    return CdsAux();
}

void GeraRestosPagar2022::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString NUMEMP = q.texto(u"NUMEMP");
    const QString ORDENADOR = q.texto(u"ORDENADOR");
    if (ORDENADOR.trimmed().isEmpty())
        AdicionaOrdenadorAusente(shell, 23, QStringLiteral("RESTOS A PAGAR"), NUMEMP, q.texto(u"EMPRESA"),
                                 q.texto(u"CODUO"));
    if (q.campo(u"SEMTIPO").toInt64() == 1) {
        sincdespesa::AdicionaTipoEmpenhoDesconhecido(
            shell, 23, QStringLiteral("RESTOS A PAGAR"),
            QStringLiteral("Ent. %1 / %2 de %3")
                .arg(q.texto(u"EMPRESA"), NUMEMP, q.data(u"DATAEMP").toString(QStringLiteral("dd/MM/yyyy"))),
            QString());
        shell.RejeitaArquivo();
    }
    // A remainder without amount would reach the court as 0.00.
    if (q.campo(u"SEMVALOR").toInt64() == 1)
        shell.ValorAusente(23, QStringLiteral("RESTOS A PAGAR"),
                           QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NUMEMP),
                           QStringLiteral("Valor do resto a pagar (VADEM)"),
                           QStringLiteral("Informe o valor do empenho no módulo Zadiva: Despesa, Empenhos"));
    sincdespesa::VerificaDocumentoCredor(shell, 23, QStringLiteral("RESTOS A PAGAR"),
                                         QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NUMEMP),
                                         q.texto(u"INSMF"), q.texto(u"CODTIP"), q.texto(u"CODIF"));
    const vesko::Currency nprocessado = q.campo(u"NPROCESSADO").toCurrency();
    const vesko::Currency processado = q.campo(u"PROCESSADO").toCurrency();
    if (q.texto(u"FONTE").trimmed().isEmpty())
        sincdespesa::AdicionaFonteRestoAusente(shell, 23, QStringLiteral("RESTOS A PAGAR"),
                                               QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NUMEMP));
    sincdespesa::VerificaContasDaFicha(shell, 23, QStringLiteral("RESTOS A PAGAR"),
                                       QStringLiteral("Ent. %1 / %2").arg(q.texto(u"EMPRESA"), NUMEMP), false,
                                       q.inteiro(u"SEMBALCO") == 1);
    // The remainder's account (its credit account, else its debit one) missing would leave the
    // court's account code empty.
    if (q.texto(u"CODCONTACONTABIL").trimmed().isEmpty()) {
        shell.AdicionaErro(23, QStringLiteral("RESTOS A PAGAR"),
                           QStringLiteral("Ent. %1 / %2 / conta").arg(q.texto(u"EMPRESA"), NUMEMP),
                           QStringLiteral("Conta contábil do resto a pagar não informada: Ent. %1 / %2")
                               .arg(q.texto(u"EMPRESA"), NUMEMP),
                           QStringLiteral("Informe a conta contábil do empenho no módulo Zadiva: Despesa, Empenhos"));
        shell.RejeitaArquivo();
    }
    const QString doDia = QStringLiteral("Ent. %1 / %2 de %3")
                              .arg(q.texto(u"EMPRESA"), NUMEMP, q.data(u"DATAEMP").toString(QStringLiteral("dd/MM/yyyy")));
    if (q.inteiro(u"SEMTIPO") == 1) {
        sincdespesa::AdicionaTipoEmpenhoDesconhecido(shell, 23, QStringLiteral("RESTOS A PAGAR"), doDia, q.texto(u"TPEM"));
        shell.RejeitaArquivo();
    }
    // A ficha without the mark holds remainders not processed.
    if (q.texto(u"TIPO") == u"C" && !q.texto(u"RPROC").trimmed().isEmpty())
        sincdespesa::VerificaProcessadoDaFicha(shell, 23, QStringLiteral("RESTOS A PAGAR"), doDia, q.texto(u"RPROC"));
    if (q.texto(u"TIPO") == u"C")
        // Named by the cancellation's day too: a remainder cancelled on several days may lack an
        // amount on one of them, and that needs its own row.
        sincdespesa::VerificaSinalEmpenho(
            shell, 23, QStringLiteral("RESTOS A PAGAR"),
            QStringLiteral("Ent. %1 / %2 de %3")
                .arg(q.texto(u"EMPRESA"), NUMEMP, q.data(u"DATAEMP").toString(QStringLiteral("dd/MM/yyyy"))),
            QStringLiteral("AN"), -nprocessado - processado, q.campo(u"COM_ORIGINAL").toInt64() == 1,
            q.valor(u"VADEM_ORIGINAL"), q.valor(u"ANULADO"));
    SincRegistro r;
    r.define("cnpj_ug", SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14));
    r.define("numero_rp", SincFormato::codigo(NUMEMP, 11));
    r.define("tipo_registro", q.texto(u"TIPO"));
    r.define("data_registro", SincFormato::data(q.data(u"DATAEMP")));
    r.define("cod_conta_contabil", q.texto(u"CODCONTACONTABIL"));
    r.define("credor", Credor(q.texto(u"INSMF"), q.texto(u"CODTIP")));
    r.define("numero_empenho", SincFormato::codigo(NUMEMP, 11));
    r.define("data_empenho", SincFormato::data(q.data(u"DATAEMP")));
    r.define("tipo_restos_pagar", processado != vesko::Currency() ? QStringLiteral("1") : QStringLiteral("2"));
    r.define("cpf_ordenador", SincFormato::codigo(ORDENADOR, 11));
    r.define("fonte_recurso", ZerosEsquerda(4, SincFormato::codigo(q.texto(u"FONTE"), 4)));
    // One record per remainder: one with both a part not liquidated and a part liquidated carries
    // the first, as the court's layout has it (its kind then says "1").
    r.define("valor", SincFormato::valor(nprocessado > vesko::Currency() ? nprocessado : processado));
    r.grava(shell, u"restos_pagar",
            {"cnpj_ug", "numero_rp", "tipo_registro", "data_registro", "cod_conta_contabil", "credor",
             "numero_empenho", "data_empenho", "tipo_restos_pagar", "cpf_ordenador", "fonte_recurso", "valor"});
}

// --- 24 ---

SincSelection &GeraBalancete2022::Seleciona(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    SincParametros p;
    // The group's entities also in a consolidated run.
    const QString ent = p.entidades(shell.run());
    const int ano = run.exercicio.toInt();
    const auto tag = [](const char *tags, const QString &valor) {
        return QStringLiteral("CASE WHEN P.TAG IN (%1) THEN %2 END").arg(QLatin1String(tags), valor);
    };
    // Each code without the blanks around it, a blank one none: padded, the same code; blank, it takes
    // its default where the layout gives one, or the attribute is missing and named (FALTA, the first
    // attribute the account's type carries that the line lacks, or the type itself).
    const auto c = [](const char *coluna) { return QStringLiteral("NULLIF(TRIM(%1), '')").arg(QLatin1String(coluna)); };
    struct Atributo {
        const char *nome, *tags;
        QString valor;
        bool carregado; // always held where the type carries it (a default stands for it)
    };
    const Atributo atributos[] = {
        {"FP", "2, 3, 4, 8", QStringLiteral("COALESCE(%1, %2)").arg(c("P.IDENTIFICADOR_SUP_FINAN"), c("M.ISF")), false},
        {"DC", "3, 8", c("M.DIVIDACONSOLIDADA"), false},
        {"FR", "4, 5, 6, 7, 8, 9",
         QStringLiteral("REPLACE(COALESCE(%1, '1'), '0', '1') || %2").arg(c("M.FONINDUSO"), c("M.FONGRUPO")), false},
        {"CO", "4, 5, 6, 7, 9", QStringLiteral("REPLACE(COALESCE(%1, '0'), '.', '')").arg(c("M.COMPFR_STN")), true},
        {"NR", "6", c("M.CODRE"), false},
        {"ND", "7, 9", c("M.CDCATEC_STN"), false},
        {"FS", "7, 9", c("M.CDFUNCAO") + QStringLiteral(" || ") + c("M.CDSUBFUNCAO"), false},
        {"AI", "9", QStringLiteral("M.ANO_DOC"), false},
    };
    QStringList colunas, faltas{QStringLiteral("WHEN P.PK_CONPLA_TCE IS NULL THEN NULL WHEN P.TAG IS NULL THEN 'TAG'")};
    for (const Atributo &a : atributos) {
        colunas << tag(a.tags, a.valor) + QStringLiteral(" AS ") + QLatin1String(a.nome);
        if (!a.carregado)
            faltas << QStringLiteral("WHEN P.TAG IN (%1) AND %2 IS NULL THEN '%3'")
                          .arg(QLatin1String(a.tags), a.valor, QLatin1String(a.nome));
    }
    const QString chaves =
        (sincfilhos::CnpjPeloTipo(QStringLiteral("E"), QStringLiteral("L.CGC")) +
         QStringLiteral(" AS CNPJ, M.BALCO, %1 AS PO, %2, CASE %3 END AS FALTA"))
            .arg(c("E.CONTA_MATRIZ"), colunas.join(QStringLiteral(", ")), faltas.join(u' '));
    const QString grupo = QStringLiteral("CNPJ, BALCO, PO, FP, DC, FR, CO, NR, ND, FS, AI");
    QStringList meses;
    for (int m = run.periodo.inicio.month(); m <= run.periodo.fim.month(); ++m) {
        const QString ini = QStringLiteral("INI%1").arg(m), fim = QStringLiteral("FIM%1").arg(m);
        p.add(ini, QDate(ano, m, 1));
        p.add(fim, QDate(ano, m, 1).addMonths(1).addDays(-1));
        // The opening balance takes the opening entries and those before the month, each entry on
        // its own side; the month's movement leaves the opening entries out; the year's takes all.
        meses << QStringLiteral(
                     "SELECT %1 AS MES, %2,"
                     " CAST(SUM(IIF(ANTERIOR = 1 AND DEBIT > CREDI, DEBIT - CREDI, 0)) AS NUMERIC(14,2)) AS INIDEB,"
                     " CAST(SUM(IIF(ANTERIOR = 1 AND CREDI > DEBIT, CREDI - DEBIT, 0)) AS NUMERIC(14,2)) AS INICRE,"
                     " CAST(SUM(IIF(NOMES = 1, DEBIT, 0)) AS NUMERIC(14,2)) AS MESDEB,"
                     " CAST(SUM(DEBIT) AS NUMERIC(14,2)) AS ANODEB,"
                     " CAST(SUM(IIF(NOMES = 1, CREDI, 0)) AS NUMERIC(14,2)) AS MESCRE,"
                     " CAST(SUM(CREDI) AS NUMERIC(14,2)) AS ANOCRE, MAX(SEMVALOR) AS SEMVALOR, COUNT(SEMVALOR) AS INCOMPLETOS,"
                     " MAX(SEMCONTA) AS SEMCONTA,"
                     " MAX(FALTA) AS FALTA FROM ("
                     // A line lacking a side or its kind (IE) would state the balance wrong in
                     // silence: its sides read as stored (a NULL side adds nothing), the line named
                     // and the file refused.
                     "  SELECT %3, COALESCE(M.DEBIT, 0) AS DEBIT, COALESCE(M.CREDI, 0) AS CREDI,"
                     "   IIF(M.DEBIT IS NULL OR M.CREDI IS NULL OR M.IE IS NULL, M.PK_CONDIA_TCE, NULL) AS SEMVALOR, %8 AS SEMCONTA,"
                     "   CASE WHEN M.IE = 1 OR (M.IE <> 1 AND M.DATAE < :%4) THEN 1 ELSE 0 END AS ANTERIOR,"
                     "   CASE WHEN M.IE <> 1 AND M.DATAE BETWEEN :%4 AND :%5 THEN 1 ELSE 0 END AS NOMES"
                     "  FROM CONDIA_TCE M JOIN TABEMPRESA E ON E.EMPRESA = M.UG%7"
                     "  LEFT JOIN (SELECT FIRST 1 CGC FROM CADCLI ORDER BY PK_CADCLI) L ON 1 = 1"
                     "  WHERE M.UG IN %6 AND M.DATAE <= :%5) Q"
                     " GROUP BY %2")
                     .arg(QString::number(m), grupo, chaves, ini, fim, ent,
                          // An account of the court's chart stored twice is read once; one the chart
                          // does not hold is read to be named.
                          sincfilhos::PrimeiraQue(QStringLiteral("CONPLA_TCE"), QStringLiteral("P"),
                                                  QStringLiteral("PK_CONPLA_TCE"), QStringLiteral("%1.BALCO = M.BALCO"),
                                                  true),
                          GeraBalancete::ContaForaDoPlano(false));
    }
    CdsAux().Abre(meses.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12"),
                  p);
    return CdsAux();
}

void GeraBalancete2022::SelecaoVazia(SincWriterShell &shell) {
    shell.GravaMolduraVazia(*this);
}

void GeraBalancete2022::GravaItemBalancete(SincWriterShell &shell, const LinhaBalancete &linha, QStringView tipo,
                                           const QString &valor) {
    // Every element is always written, in the court's order: a row gives one record per item of
    // information, some thirty thousand records in a bimester of a large municipality's chart.
    static constexpr const char16_t *kValores[] = {
        u"saldo_anterior_devedor", u"saldo_anterior_credor", u"movimento_debito_mes", u"movimento_debito_ano",
        u"movimento_credito_mes",  u"movimento_credito_ano", u"saldo_final_devedor",  u"saldo_final_credor"};
    shell.AbreRegistro(u"balancete");
    shell.Elemento(u"cnpj_ug", linha.cnpj);
    // Every record carries the entity's CNPJ, which the court needs.
    if (linha.cnpj.isEmpty())
        shell.ElementoVazio(u"cnpj_ug", ElementosRegistro());
    shell.Elemento(u"mes", linha.mes);
    shell.Elemento(u"cod_conta_contabil", linha.conta);
    shell.Elemento(u"tipo_info_complementar", tipo);
    shell.Elemento(u"info_complementar", valor);
    for (int i = 0; i < 8; ++i)
        shell.Elemento(kValores[i], linha.valores[i]);
    shell.FechaRegistro(u"balancete");
}

void GeraBalancete2022::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    // The lines of an account the court's chart does not hold would leave the balance short unsaid:
    // named, and the file refused.
    if (GeraBalancete::VerificaContaDoPlano(shell, 2, q.texto(u"BALCO"), q.texto(u"SEMCONTA")))
        return;
    if (q.nulo(u"PO")) {
        shell.AdicionaErro(2, QStringLiteral("BALANCETE"), QStringLiteral("123"), QStringLiteral("PODER/ORGAO INVALIDO"),
                           QStringLiteral("Módulo LC 101, Matriz Saldos, Gerador, Opções - Relacionamento Matriz "
                                          "(DePara), PO!"));
        shell.RejeitaArquivo();
    }
    if (!q.nulo(u"SEMVALOR"))
        GeraBalancete::LancamentoIncompleto(shell, 2, q.texto(u"SEMVALOR"), q.campo(u"INCOMPLETOS").toInt64() - 1);
    if (!q.nulo(u"FALTA"))
        GeraBalancete::VerificaAtributos(shell, 2, q.texto(u"BALCO"), GeraBalancete::AtributoAusente(q.texto(u"FALTA")));
    using vesko::Currency;
    const auto c = [&q](const char16_t *campo) { return q.campo(campo).toCurrency(); };
    const auto positivo = [](Currency v) { return v > Currency() ? v : Currency(); };
    const Currency iniDeb = c(u"INIDEB"), iniCre = c(u"INICRE"), anoDeb = c(u"ANODEB"), anoCre = c(u"ANOCRE");
    LinhaBalancete linha;
    linha.cnpj = SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJ")), 14);
    linha.mes = QString::number(q.campo(u"MES").toInt64());
    linha.conta = SincFormato::codigo(q.texto(u"BALCO"), 9);
    int i = 0;
    for (const Currency v : {positivo(iniDeb - iniCre), positivo(iniCre - iniDeb), c(u"MESDEB"), anoDeb, c(u"MESCRE"),
                             anoCre, positivo(anoDeb - anoCre), positivo(anoCre - anoDeb)})
        linha.valores[i++] = SincFormato::valor(v);
    // An item of information the row does not carry (NULL) gives no record of its kind, as the
    // court's layout has it; the row's amounts still reach the court in its other records.
    if (!q.nulo(u"PO"))
        GravaItemBalancete(shell, linha, u"PO", SomenteNumeros(q.texto(u"PO")));
    if (!q.nulo(u"FP"))
        GravaItemBalancete(shell, linha, u"FP", q.texto(u"FP") == u"F" ? QStringLiteral("1") : QStringLiteral("2"));
    for (const char16_t *tipo : {u"DC", u"FR", u"CO", u"NR", u"ND", u"FS", u"AI"}) {
        if (q.nulo(tipo))
            continue;
        const QString valor = q.texto(tipo);
        if (QStringView(tipo) == u"CO" && valor == u"0")
            continue;
        GravaItemBalancete(shell, linha, tipo, valor);
    }
}
