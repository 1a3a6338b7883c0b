/*
 * Builds the SQL that two monthly revenue annexes share, runs it and hands the lines to the
 * report. Abre reads the single row of totals first, then leaves cdsZadiva open on the lines,
 * which the report takes through m_pipeline. Lines, totals and warnings are read from the same
 * kFonte, so a change there reaches all three. Every statement needs :DTINI and :DTFIM, and the
 * filter object that wrote its conditions must also bind their values.
 */
#include "reports_in09/monthly/TDmReceitaNivel.h"

#include "core/modules/TDM.h"
#include "reports_in09/common/DadosNaoInformados.h"

namespace {

// Paired by index with kNomes: the code in N3 is named by NOME3, so both lists must keep the same
// order and length.
const char *const kNiveis[7] = {"N1", "N2", "N3", "N4", "N5", "N6", "N7"};
const char *const kNomes[7] = {"NOME1", "NOME2", "NOME3", "NOME4", "NOME5", "NOME6", "NOME7"};
// The accounting database's RECEITA_NIVEL gives a revenue item once per row stored under its FICHA,
// and the item's rows joined back on the FICHA would count it again: its rows alike are one (they
// carry the FICHA), and the item's first row gives its entity, vínculo and source.
const QString kFonte = QStringLiteral(" FROM (SELECT DISTINCT * FROM RECEITA_NIVEL(:DTINI, :DTFIM)) RN "
                                      "LEFT JOIN RECDIS ON RECDIS.PK_RECDIS = (SELECT MIN(R_1.PK_RECDIS) FROM RECDIS R_1 "
                                      "WHERE R_1.FICHA = RN.FICHA) ");

} // namespace

TDmReceitaNivel::TDmReceitaNivel(MembroRelatorio membro, bool previsao)
    : TDmRelatorioIN09(std::move(membro)), cdsZadiva(QStringLiteral("cdsZadiva"), &DM->Conexao),
      m_previsao(previsao), m_pipeline(QStringLiteral("ppZadiva"), &cdsZadiva) {
    // The derived constructors build their layouts on this same name; a different one here would
    // leave their bands without data.
    relatorio.setDataSource(QStringLiteral("ppZadiva"), &m_pipeline);
}

QString TDmReceitaNivel::SqlLinhas(bool previsao, const QString &restricao, const FiltroRelatorio &filtro) {
    QStringList selects;
    for (int k = 0; k < 7; ++k) {
        const QString n = QString::fromLatin1(kNiveis[k]);
        const QString nome = QString::fromLatin1(kNomes[k]);
        // The select lists must stay alike in all seven turns, because a UNION needs the same
        // columns at each level.
        QString s = QStringLiteral("SELECT RN.%1 AS NIVEL, RN.%2 AS NOME, ").arg(n, nome);
        if (previsao)
            s += QStringLiteral("SUM(RN.ORCADA_ATUAL) AS PREVISTO, ");
        s += QStringLiteral("SUM(RN.MES) AS MES, SUM(RN.ATUAL) AS ATUAL");
        if (previsao)
            s += QStringLiteral(", SUM(RN.DIF_MAIS) AS DIFMAIS, SUM(RN.DIF_MENOS) AS DIFMENOS, "
                                "SUM(RN.ORCADA_ATUAL) - SUM(RN.ATUAL) AS ARRECADAR");
        // The arg call works on its own literal before the rest is joined, so the % signs of a
        // LIKE in restricao never pass through it.
        s += kFonte + QStringLiteral("WHERE RN.%1 IS NOT NULL ").arg(n) + restricao + filtro.E() +
             QStringLiteral(" GROUP BY RN.%1, RN.%2").arg(n, nome);
        selects << s;
    }
    // The order applies to the whole union, by code: where a code extends its parent's, 1 comes
    // before 11, and 11 before 2.
    return selects.join(QStringLiteral("\nUNION\n")) + QStringLiteral("\nORDER BY 1");
}

// Totals cannot be summed from the lines, which repeat an item at each level where it has a code:
// 100 filled in at three levels makes three lines of 100, yet counts once here.
QString TDmReceitaNivel::SqlTotais(bool previsao, const QString &restricao, const FiltroRelatorio &filtro) {
    QString s = QStringLiteral("SELECT ");
    if (previsao)
        s += QStringLiteral("SUM(RN.ORCADA_ATUAL), ");
    s += QStringLiteral("SUM(RN.MES), SUM(RN.ATUAL)") + kFonte;
    if (restricao.isEmpty())
        return s + filtro.Where();
    // The annex's own condition opens the WHERE; the filters continue it.
    return s + QStringLiteral("WHERE 1 = 1") + restricao + filtro.E();
}

QStringList TDmReceitaNivel::SqlNaoInformados(bool previsao, const QString &restricao, const FiltroRelatorio &filtro,
                                              const FiltroRelatorio *semEntidade) {
    const QString item = QStringLiteral("SELECT DISTINCT 'Receita da ficha ' || RN.FICHA || ': %1'") + kFonte;
    const QString movimento = previsao ? QStringLiteral(" AND (RN.MES <> 0 OR RN.ATUAL <> 0 OR RN.ORCADA_ATUAL <> 0)")
                                       : QStringLiteral(" AND (RN.MES <> 0 OR RN.ATUAL <> 0)");
    QStringList out;
    // This search leaves restricao out on purpose, since a condition on the codes would drop the
    // very items that have none.
    if (!restricao.isEmpty())
        out << item.arg(QStringLiteral("natureza da receita não informada")) +
                   QStringLiteral("WHERE COALESCE(TRIM(RN.N1), '') = ''") + movimento + filtro.E() + QStringLiteral(" ORDER BY 1");
    if (semEntidade)
        out << item.arg(QStringLiteral("entidade não informada")) + QStringLiteral("WHERE RECDIS.EMPRESA IS NULL") + movimento +
                   restricao + semEntidade->E() + QStringLiteral(" ORDER BY 1");
    return out;
}

void TDmReceitaNivel::AvisaNaoInformados(QDate inicio, QDate fim, const QString &restricao, const FiltroRelatorio &filtro,
                                         const FiltroRelatorio *semEntidade) {
    ::AvisaNaoInformados(SqlNaoInformados(m_previsao, restricao, filtro, semEntidade), [&](vesko::data::TFDQuery &q) {
        q.ParamByName(u"DTINI")->setAsDate(inicio);
        q.ParamByName(u"DTFIM")->setAsDate(fim);
        // The two statements carry different filters, so the SQL text tells which one to bind;
        // this fragment must match the one SqlNaoInformados writes.
        if (semEntidade && q.SQL().contains(QStringLiteral("RECDIS.EMPRESA IS NULL")))
            semEntidade->Vincula(q);
        else
            filtro.Vincula(q);
    });
}

QVariantList TDmReceitaNivel::Abre(QDate inicio, QDate fim, const QString &restricao,
                                   const FiltroRelatorio &filtro) {
    vesko::data::TFDQuery totais(QStringLiteral("qrTotais"), &DM->Conexao);
    totais.setSQL(SqlTotais(m_previsao, restricao, filtro));
    totais.ParamByName(u"DTINI")->setAsDate(inicio);
    totais.ParamByName(u"DTFIM")->setAsDate(fim);
    filtro.Vincula(totais);
    totais.Open();
    // Values go in by position, in the order of the SqlTotais columns. Sums without GROUP BY give
    // one row even when nothing matches, and its values are then null.
    QVariantList soma;
    for (int i = 0; i < totais.FieldCount(); ++i)
        soma << vesko::report::toVariant(totais.Fields(i)->AsValue());
    totais.Close();

    // An earlier printing may have left the query open, so it is closed before its SQL changes.
    cdsZadiva.Close();
    cdsZadiva.setSQL(SqlLinhas(m_previsao, restricao, filtro));
    cdsZadiva.ParamByName(u"DTINI")->setAsDate(inicio);
    cdsZadiva.ParamByName(u"DTFIM")->setAsDate(fim);
    filtro.Vincula(cdsZadiva);
    cdsZadiva.Open();
    return soma;
}
