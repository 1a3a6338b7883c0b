#include "sinc/layouts/expense/GeraRestosPagar.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRun.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc/writer/SincFilhos.h"

using namespace sincdespesa;

namespace {

QStringList ordemElementos(int ano) {
    if (ano == 2023)
        return {QStringLiteral("cnpj_ug"),
                QStringLiteral("numero_rp"),
                QStringLiteral("tipo_registro"),
                QStringLiteral("data_registro"),
                QStringLiteral("cod_conta_contabil"),
                QStringLiteral("credor"),
                QStringLiteral("classe"),
                QStringLiteral("numero_empenho"),
                QStringLiteral("data_empenho"),
                QStringLiteral("tipo_restos_pagar"),
                QStringLiteral("cpf_ordenador"),
                QStringLiteral("fonte_recurso"),
                QStringLiteral("cod_acompanhamento"),
                QStringLiteral("valor")};
    return {QStringLiteral("cnpj_ug"),
            QStringLiteral("numero_rp"),
            QStringLiteral("tipo_registro"),
            QStringLiteral("data_registro"),
            QStringLiteral("cod_conta_contabil"),
            QStringLiteral("credor"),
            QStringLiteral("numero_empenho_original"),
            QStringLiteral("tipo_restos_pagar"),
            QStringLiteral("cpf_ordenador"),
            QStringLiteral("fonte_recurso"),
            QStringLiteral("cod_acompanhamento"),
            QStringLiteral("valor")};
}

// The joins of a remainder commitment A to its ficha, entity, creditor, previous-year nature and unit.
QString Juncoes(int ano, bool inscricao) {
    const bool desde2025 = ano >= 2025;
    QString sql;
    if (desde2025)
        sql = QStringLiteral(" JOIN DESDIS B ON B.PK_DESDIS = A.FK_DESDIS");
    else
        sql = sincfilhos::FichaDaDespesa(QStringLiteral("B"), inscricao ? QStringLiteral("R.FICHA") : QStringLiteral("A.FICHA"));
    sql += QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA");
    // A remainder without creditor, previous-year nature or unit is still a remainder the court must
    // see: the creditor is then empty (this file lists no missing document), the class is read from
    // the stored nature code, and a unit not found leaves no liquidator, which is named and refuses
    // the file.
    sql +=
        desde2025
            ? QStringLiteral(" LEFT JOIN DESFOR C ON C.PK_DESFOR = A.FK_DESFOR")
            : sincfilhos::CredorPorCodigo(QStringLiteral("C"), QStringLiteral("A.CODIF"), true);
    // A previous-year nature stored twice is read once.
    sql += sincfilhos::PrimeiraQue(QStringLiteral("TABCATEC"), QStringLiteral("Y"), QStringLiteral("PK_TABCATEC"),
                                   desde2025 ? QStringLiteral("%1.DB IS NOT DISTINCT FROM A.DB AND %1.CATEC = A.CATEC_ANT")
                                             : QStringLiteral("%1.CATEC = A.CATEC_ANT"),
                                   true);
    // A unit stored twice is read once, its first row.
    sql += sincfilhos::PrimeiraQue(
        QStringLiteral("TABUNIDADE"), QStringLiteral("T"), QStringLiteral("PK_TABUNIDADE"),
        QStringLiteral("%1.PODER = SUBSTRING(A.CODLO_ANT FROM 1 FOR 2) AND %1.ORGAO = SUBSTRING(A.CODLO_ANT FROM 3 FOR 2)"
                       " AND %1.UNIDADE = SUBSTRING(A.CODLO_ANT FROM 5 FOR 2)") +
            (desde2025 ? QStringLiteral(" AND %1.DB IS NOT DISTINCT FROM A.DB") : QString()),
        true);
    // 2023 reads the unit's organ too: a remainder whose organ is not registered is named and refuses
    // the file, rather than leaving the court's file without it.
    if (ano == 2023)
        sql += sincfilhos::OrgaoPorCodigo(QStringLiteral("G"), QStringLiteral("SUBSTRING(A.CODLO_ANT FROM 1 FOR 2)"),
                                          QStringLiteral("SUBSTRING(A.CODLO_ANT FROM 3 FOR 2)"), true);
    return sql + sincdespesa::LiquidanteNaData(ano, QStringLiteral("L"), QStringLiteral("A.DATAE"));
}

QString Colunas(int ano, const QString &tipo, int parte) {
    const QString natureza = QStringLiteral("REPLACE(COALESCE(Y.COD_TCE, A.CATEC_ANT), '.', '')");
    return QStringLiteral("SELECT B.EMPRESA, %1 AS CNPJUG,"
                          " COALESCE(NULLIF(A.BALCO_CREDITO, ''), A.BALCO_DEBITO) AS CODCONTACONTABIL,"
                          " '%2' AS TIPO, %3 AS PARTE, B.RPROC, A.ANO_RESTO, %4 AS NEMPG_BASE,"
                          " A.DATAE AS DATAEMP, A.FRI, A.FRG, A.COMPFR_STN AS COMPFR, %5 AS CLASSE,"
                          " C.INSMF, C.CODTIP, C.CODIF, %6, %7 AS ORDENADOR, %8 AS SEMVALOR, %9, %10 AS SEMORGAO,"
                          " A.CODLO_ANT, %11 AS SEMTIPO, A.TPEM,"
                          " IIF(COALESCE(TRIM(B.BALCO), '') = '', 1, 0) AS SEMBALCO")
        .arg(CnpjUgSql(ano), tipo, QString::number(parte),
             parte == 1 ? QStringLiteral("R.NEMPG") : QStringLiteral("A.NEMPG"),
             ClasseSql(natureza, QStringLiteral("A.CONTRATO"), ano == 2023),
             parte == 1
                 ? QStringLiteral("R.NPROCESSADO, R.PROCESSADO")
                 : QStringLiteral("CAST(IIF(B.RPROC = 'S', 0, -A.VADEM) AS NUMERIC(18,2)) AS NPROCESSADO,"
                                  " CAST(IIF(B.RPROC = 'S', -A.VADEM, 0) AS NUMERIC(18,2)) AS PROCESSADO"),
             OrdenadorSql(),
             // A cancellation without amount would reach the court as 0.00 (the other column is 0); a
             // remainder without amount is read by the database's balance as 0, and vanishes.
             QStringLiteral("IIF(A.VADEM IS NULL, 1, 0)"),
             // A cancellation is checked against its remainder as an annulment against its commitment.
             parte == 1 ? QStringLiteral("CAST(NULL AS NUMERIC(18,2)) AS VADEM_ORIGINAL, CAST(NULL AS NUMERIC(18,2))"
                                         " AS ANULADO, 0 AS COM_ORIGINAL")
                        : QStringLiteral("O.VADEM AS VADEM_ORIGINAL, %1 AS ANULADO, IIF(O.VADEM IS NULL, 0, 1) AS"
                                         " COM_ORIGINAL")
                              .arg(AnuladoSql(QStringLiteral("A"))),
             ano == 2023 ? QStringLiteral("IIF(G.PODER IS NULL, 1, 0)") : QStringLiteral("0"),
             // A movement of a remainder's ficha that refers to another commitment but has no type
             // is read as a cancellation, to be named: left out, the court would see the remainder
             // whole. An extra-budget commitment of the same ficha refers to none, and stays out.
             parte == 2 ? QStringLiteral("IIF(TRIM(COALESCE(A.TPEM, '')) = '', 1, 0)") : QStringLiteral("0"));
}

} // namespace

GeraRestosPagar::GeraRestosPagar(vesko::data::TFDConnection &conexao) : m_cds(conexao), m_conexao(conexao) {}

QString GeraRestosPagar::SelecaoSql(int ano, const SincRun &run, SincParametros &p) {
    const QString filtro = p.condicaoEntidades(run, QStringLiteral("B.EMPRESA"));
    // An extra-budget ficha without ledger account may be a remainders' one: read, to be named, since
    // left out the court would never see its remainders.
    const QString remanescente =
        QStringLiteral(" B.EXTRA = 'S' AND (B.BALCO LIKE '3211%' OR COALESCE(TRIM(B.BALCO), '') = '')");
    const QString cancelamento = Colunas(ano, QStringLiteral("C"), 2) + QStringLiteral(" FROM DESPES A") +
                                 Juncoes(ano, false) +
                                 QStringLiteral(" LEFT JOIN DESPES O ON O.PK_DESPES = A.FK_DESPES WHERE ") +
                                 CancelamentoOuSemTipo(QStringLiteral("A"), QStringLiteral("A.FK_DESPES IS NOT NULL")) +
                                 QStringLiteral(" AND") +
                                 remanescente + QStringLiteral(" AND A.DATAE BETWEEN :INICIO AND :FIM") +
                                 filtro;
    QString sql = cancelamento;
    if (run.BIMESTRE == u"01") {
        QString condicoes =
            QStringLiteral(" WHERE") + remanescente +
            QStringLiteral(
                " AND EXTRACT(YEAR FROM A.DATAE) <> (SELECT FIRST 1 CAST(X.MEXER AS INTEGER) FROM CADCLI X)");
        if (ano != 2023)
            condicoes += QStringLiteral(" AND EXTRACT(YEAR FROM A.DATAE) >= 2019");
        const QString inscricao =
            Colunas(ano, QStringLiteral("I"), 1) +
            QStringLiteral(" FROM CALCULA_APAGAR(:APAGAR) R JOIN DESPES A ON ") +
            (ano >= 2025 ? QStringLiteral("A.DB IS NOT DISTINCT FROM R.DB AND A.PKEMP = R.PKEMP")
                         : QStringLiteral("A.PKEMP = R.PKEMP")) +
            Juncoes(ano, true) + condicoes + QStringLiteral(" AND A.VADEM IS NOT NULL") + filtro;
        // The database's balance reads a remainder without amount as 0 and may leave it out: such a
        // remainder is read apart, to be named and its file refused.
        const QString semValor =
            Colunas(ano, QStringLiteral("I"), 1) +
            QStringLiteral(" FROM DESPES A JOIN ") + RestosSemValor(QStringLiteral("APAGAR")) +
            QStringLiteral(" R ON R.PK_DESPES = A.PK_DESPES") +
            Juncoes(ano, true) + condicoes + filtro;
        sql = inscricao + QStringLiteral(" UNION ALL ") + semValor + QStringLiteral(" UNION ALL ") + cancelamento;
    }
    return QStringLiteral("SELECT U.* FROM (%1) U ORDER BY U.PARTE, U.EMPRESA, U.NEMPG_BASE, U.DATAEMP")
        .arg(sql);
}

QString GeraRestosPagar::RestosSemValor(const QString &data) {
    return QStringLiteral("(SELECT D.PK_DESPES, D.FICHA, D.NEMPG, CAST(NULL AS NUMERIC(18,2)) AS NPROCESSADO,"
                          " CAST(NULL AS NUMERIC(18,2)) AS PROCESSADO FROM DESPES D WHERE D.VADEM IS NULL AND"
                          " COALESCE(D.TPEM, '') <> 'AN' AND D.DATAE <= :%1)")
        .arg(data);
}

GeraRestosPagar::Numeros GeraRestosPagar::NumeroResto(int ano, bool inscricao, bool processado,
                                                      const QString &empresa, const QString &anoResto,
                                                      const QString &nempg) {
    if (ano == 2023)
        return {(processado ? QStringLiteral("8") : QStringLiteral("9")) + nempg, nempg};
    const QString partes = empresa.trimmed().right(1) + anoResto.trimmed().right(1) + nempg;
    const QString inscrito = (processado ? QStringLiteral("6") : QStringLiteral("7")) + partes;
    if (inscricao)
        return {inscrito, inscrito};
    return {(processado ? QStringLiteral("8") : QStringLiteral("9")) + partes, inscrito};
}

SincSelection &GeraRestosPagar::Seleciona(SincWriterShell &shell) {
    m_ano = shell.year().year;
    const SincRun &run = shell.run();
    const int exercicio = run.exercicio.trimmed().toInt();
    SincParametros p;
    p.periodo(run);
    const QString sql = SelecaoSql(m_ano, run, p);
    if (run.BIMESTRE == u"01")
        p.add(QStringLiteral("APAGAR"), QDate(exercicio - 1, 12, 31));
    m_cds.Abre(sql, p);
    // A remainder or a cancellation whose commitment does not link its ficha is this file's to name
    // when the ficha of its number is a remainders' one: the commitments' file leaves it here.
    if (m_ano >= 2025) {
        const QString daFicha =
            QStringLiteral("F.EXTRA = 'S' AND (F.BALCO LIKE '3211%' OR COALESCE(TRIM(F.BALCO), '') = '')");
        const auto nomeia = [&](const QString &movimentos) {
            NomeiaSemFicha(shell, m_conexao,
                           {movimentos, QStringLiteral("A.PK_DESPES"), QString(), QStringLiteral("P.PK_DESPES = A.PK_DESPES"),
                            QString(), QStringLiteral("A.FICHA"), false, daFicha});
        };
        nomeia(QStringLiteral("FROM DESPES A WHERE ") +
               CancelamentoOuSemTipo(QStringLiteral("A"), QStringLiteral("A.FK_DESPES IS NOT NULL")) +
               QStringLiteral(" AND A.DATAE BETWEEN :INICIO AND :FIM"));
        // The remainders inscribed at the year's opening: those the suite's balance at the eve of
        // the first bimester still holds.
        if (run.BIMESTRE == u"01")
            nomeia(QStringLiteral("FROM CALCULA_APAGAR(CAST(:INICIO AS DATE) - 1) R JOIN DESPES A ON A.DB IS NOT"
                                  " DISTINCT FROM R.DB AND A.PKEMP = R.PKEMP WHERE A.DATAE BETWEEN DATE '2019-01-01'"
                                  " AND :FIM AND COALESCE(A.TPEM, '') <> 'AN'"));
    }
    // A remainder's ficha without kind: its cancellations of the period and (first bimester) its
    // remainders of earlier years are of no file.
    NomeiaFichasSemTipo(shell, m_conexao, 19, QStringLiteral("RESTOS A PAGAR"), false,
                        TemRestoNaFicha(m_ano, run.BIMESTRE == u"01"));
    return m_cds;
}

void GeraRestosPagar::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &r = m_cds;
    const QString EMPRESA = r.texto(u"EMPRESA");
    const QString TIPO = r.texto(u"TIPO").trimmed();
    const QString CLASSE = r.texto(u"CLASSE");
    const bool processado = r.texto(u"RPROC").trimmed() == u"S";
    const Numeros n =
        NumeroResto(m_ano, TIPO == u"I", processado, EMPRESA, r.texto(u"ANO_RESTO"), r.texto(u"NEMPG_BASE"));
    const QString ORDENADOR = r.texto(u"ORDENADOR");
    if (ORDENADOR.trimmed().isEmpty()) {
        shell.AdicionaErro(
            19, QStringLiteral("RESTOS A PAGAR"), n.NUMEMP,
            QStringLiteral("CPF do Liquidante Não Configurado para Entidade: ") + EMPRESA,
            QStringLiteral("Configure nesse módulo: Relacionamento Unidade Orçamentária, campo Cpf "
                           "Liquidante"));
        shell.RejeitaArquivo();
    }
    // A document that is no CPF or CNPJ is listed as in the commitment's own file.
    VerificaDocumentoCredor(shell, 19, QStringLiteral("RESTOS A PAGAR"), QStringLiteral("Ent. %1 / %2").arg(EMPRESA, n.NUMEMP),
                            r.texto(u"INSMF"), r.texto(u"CODTIP"), r.texto(u"CODIF"));
    // Named as the 2022 remainder file names it.
    if (r.campo(u"SEMVALOR").toInt64() == 1)
        shell.ValorAusente(19, QStringLiteral("RESTOS A PAGAR"), QStringLiteral("Ent. %1 / %2").arg(EMPRESA, n.NUMEMP),
                           QStringLiteral("Valor do resto a pagar (VADEM)"),
                           QStringLiteral("Informe o valor do empenho no módulo Zadiva: Despesa, Empenhos"));
    if (r.campo(u"SEMORGAO").toInt64() == 1) {
        // Named by its unit, so that a missing amount of the same remainder still has its own row.
        shell.AdicionaErro(19, QStringLiteral("RESTOS A PAGAR"), QStringLiteral("Unidade %1").arg(r.texto(u"CODLO_ANT")),
                           QStringLiteral("Órgão da unidade do resto a pagar não cadastrado: ") + r.texto(u"CODLO_ANT"),
                           QStringLiteral("Informe a unidade orçamentária do ano anterior do empenho no módulo Zadiva:"
                                          " Despesa, Empenhos"));
        shell.RejeitaArquivo();
    }
    if (r.campo(u"SEMTIPO").toInt64() == 1) {
        AdicionaTipoEmpenhoDesconhecido(shell, 19, QStringLiteral("RESTOS A PAGAR"),
                                        QStringLiteral("Ent. %1 / %2 de %3")
                                            .arg(EMPRESA, n.NUMEMP, r.data(u"DATAEMP").toString(QStringLiteral("dd/MM/yyyy"))),
                                        r.texto(u"TPEM"));
        shell.RejeitaArquivo();
    }
    VerificaContasDaFicha(shell, 19, QStringLiteral("RESTOS A PAGAR"), QStringLiteral("Ent. %1 / %2").arg(EMPRESA, n.NUMEMP),
                          false, r.campo(u"SEMBALCO").toInt64() == 1);
    if (TIPO == u"C")
        VerificaProcessadoDaFicha(shell, 19, QStringLiteral("RESTOS A PAGAR"),
                                  QStringLiteral("Ent. %1 / %2 de %3")
                                      .arg(EMPRESA, n.NUMEMP, r.data(u"DATAEMP").toString(QStringLiteral("dd/MM/yyyy"))),
                                  r.texto(u"RPROC"));
    if (TIPO == u"C")
        // Named by the cancellation's day too: a remainder cancelled on several days may lack an
        // amount on one of them, and that needs its own row.
        VerificaSinalEmpenho(shell, 19, QStringLiteral("RESTOS A PAGAR"),
                             QStringLiteral("Ent. %1 / %2 de %3")
                                 .arg(EMPRESA, n.NUMEMP, r.data(u"DATAEMP").toString(QStringLiteral("dd/MM/yyyy"))),
                             QStringLiteral("AN"),
                             -r.valor(u"NPROCESSADO") - r.valor(u"PROCESSADO"), r.campo(u"COM_ORIGINAL").toInt64() == 1,
                             r.valor(u"VADEM_ORIGINAL"), r.valor(u"ANULADO"));
    QString credor;
    if (r.texto(u"CODTIP").trimmed() == u"03")
        credor = m_ano == 2023 ? QStringLiteral("00000000000000") : QString();
    else
        credor = SincFormato::credor(r.texto(u"INSMF"), r.texto(u"CODTIP"));
    // A foreign creditor has no Brazilian document; any other remainder but payroll needs its
    // creditor's, as the commitment's own file does. Named on a row of its own, so that a missing
    // amount of the same remainder keeps its row too.
    if (credor.isEmpty() && r.texto(u"CODTIP").trimmed() != u"03" && CLASSE != u"1")
        AdicionaCredorSemDocumento(shell, 19, QStringLiteral("RESTOS A PAGAR"),
                                   QStringLiteral("Ent. %1 / %2 / credor").arg(EMPRESA, n.NUMEMP), r.texto(u"CODIF"));
    const vesko::Currency NPROCESSADO = r.valor(u"NPROCESSADO");
    const vesko::Currency PROCESSADO = r.valor(u"PROCESSADO");
    QString COMPFR = r.texto(u"COMPFR").trimmed();
    if (COMPFR.isEmpty())
        COMPFR = QStringLiteral("0");

    // One record per part of the remainder. A commitment inscribed partly processed and partly not
    // (liquidated in part) is two remainders for the court, each of its kind with its own amount and
    // number: one record would carry the processed kind with the amount not processed, and the
    // processed amount would be lost.
    const auto grava = [&](const Numeros &numeros, bool processadoParte, vesko::Currency valor) {
        ElementosRegistro v;
        v["cnpj_ug"] = SincFormato::codigo(SomenteNumeros(r.texto(u"CNPJUG")), 14);
        v["numero_rp"] = SincFormato::codigo(numeros.NUMRP, 11);
        v["tipo_registro"] = TIPO;
        v["data_registro"] = SincFormato::data(r.data(u"DATAEMP"));
        v["cod_conta_contabil"] = r.texto(u"CODCONTACONTABIL");
        if (m_ano == 2023 || CLASSE != u"1")
            v["credor"] = credor;
        v[m_ano == 2023 ? QLatin1StringView("numero_empenho") : QLatin1StringView("numero_empenho_original")] =
            SincFormato::codigo(numeros.NUMEMP, 11);
        v["classe"] = CLASSE;
        v["data_empenho"] = SincFormato::data(r.data(u"DATAEMP"));
        v["tipo_restos_pagar"] = processadoParte ? QStringLiteral("1") : QStringLiteral("2");
        v["cpf_ordenador"] = SincFormato::codigo(ORDENADOR, 11);
        v["fonte_recurso"] =
            ZerosEsquerda(4, SincFormato::codigo(SincFormato::codigoDePartes({r.texto(u"FRI"), r.texto(u"FRG")}), 4));
        if (COMPFR != u"0")
            v["cod_acompanhamento"] = SincFormato::codigo(COMPFR, 4);
        v["valor"] = SincFormato::valor(valor);
        GravaElementos(shell, u"restos_pagar", ordemElementos(m_ano), v);
    };
    if (NPROCESSADO != vesko::Currency() && PROCESSADO != vesko::Currency()) {
        const auto numeros = [&](bool processadoParte) {
            return NumeroResto(m_ano, TIPO == u"I", processadoParte, EMPRESA, r.texto(u"ANO_RESTO"),
                               r.texto(u"NEMPG_BASE"));
        };
        grava(numeros(false), false, NPROCESSADO);
        grava(numeros(true), true, PROCESSADO);
        return;
    }
    // An inscribed remainder is numbered as of the kind its amount is, whatever its ficha says; one
    // without amount as its ficha says.
    const bool processadoParte = PROCESSADO != vesko::Currency();
    const bool zerado = !processadoParte && NPROCESSADO == vesko::Currency();
    grava(TIPO == u"I" && !zerado
              ? NumeroResto(m_ano, true, processadoParte, EMPRESA, r.texto(u"ANO_RESTO"), r.texto(u"NEMPG_BASE"))
              : n,
          processadoParte, NPROCESSADO > vesko::Currency() ? NPROCESSADO : PROCESSADO);
}
