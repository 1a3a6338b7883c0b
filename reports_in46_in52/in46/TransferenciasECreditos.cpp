#include "reports_in46_in52/in46/TransferenciasECreditos.h"

#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/PrimeiroCadastro.h"
#include "reports_in46_in52/in46/TDmIN46.h"

namespace {

QString semPontuacao(const char *alias) {
    const QString a = QString::fromLatin1(alias);
    return QStringLiteral("REPLACE(REPLACE(REPLACE(TRIM(") + a +
           QStringLiteral(".INSMF), '.', ''), '-', ''), '/', '')");
}

struct TextosDosCreditos {
    const char *anulacao, *excesso, *superavit, *extraordinario;
};

const TextosDosCreditos &textosDe(TextosCredito t) {
    static const TextosDosCreditos com{"suplementar por anulação", "Suplementar por excesso de arrecadação",
                                       "Suplementar por superávit financeiro", "Extraordinário"};
    static const TextosDosCreditos sem{"suplementar por anulacao", "Suplementar por excesso de arrecadacao",
                                       "Suplementar por superavit financeiro", "Extraordinario"};
    return t == TextosCredito::ComAcentos ? com : sem;
}

} // namespace

// One row per agreement: two agreements of the same terms, parties and day are two transfers, each
// with its value (a selection without duplicates would report one); the agreement's account plays
// no part in the row, so no join to the accounts can repeat it. An agreement is known by its number
// in its entity, and its parties by their codes: a row stored twice under one number, or a party
// stored twice under one code, is read once (their first rows).
QString SqlTransferenciasVoluntarias(const FiltroRelatorio &filtro, bool comPeriodo) {
    return QStringLiteral(
               "SELECT A.NOME AS OBJETO, "
               // An agreement is in execution until one of its commitments has its accounts rendered.
               "CASE WHEN EXISTS (SELECT 1 FROM DESPES E INNER JOIN DESPESPRESTACAO P ON P.PKEMP = E.PKEMP "
               "WHERE E.CONVENIO = A.CONVENIO) THEN 'Prestação de Zadiva Aprovada' ELSE 'Em Execução' END "
               "AS SITUACAO, CAST(A.DATA AS DATE) AS DATAINI, CAST(A.DTVENC AS DATE) AS DATAFIM, ") +
           semPontuacao("C") + QStringLiteral(" AS CNPJ_CONCEDENTE, ") + semPontuacao("F") +
           QStringLiteral(" AS CNPJ_CONVENENTE, A.VALOR FROM CADCONV A "
                          "INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA INNER JOIN ") +
           PrimeiroCadastro(QStringLiteral("DESFOR"), QStringLiteral("C"), QStringLiteral("CODIF"), QStringLiteral("A.CODIF_CONC")) +
           QStringLiteral(" INNER JOIN ") +
           PrimeiroCadastro(QStringLiteral("DESFOR"), QStringLiteral("F"), QStringLiteral("CODIF"), QStringLiteral("A.CODIF")) +
           QStringLiteral(" WHERE A.TIPO = '2'") + filtro.E() +
           (comPeriodo
                ? QStringLiteral(" AND CAST(A.DATA AS DATE) >= :DTINI AND CAST(A.DATA AS DATE) <= :DTFIM")
                : QString()) +
           QStringLiteral(" AND A.PK_CADCONV = (SELECT MIN(X.PK_CADCONV) FROM CADCONV X WHERE X.TIPO = '2' AND "
                          "X.CONVENIO IS NOT DISTINCT FROM A.CONVENIO AND X.EMPRESA IS NOT DISTINCT FROM A.EMPRESA)");
}

QString SqlDotacaoInicial(const QString &CodEnt) {
    // Each allocation's appropriation once, however many times it is stored.
    return QStringLiteral("SELECT SUM(F.DOTAC) AS DOTACAO FROM DESDIS F WHERE ") +
           PrimeiraLinha(QStringLiteral("DESDIS"), QStringLiteral("F"), QStringLiteral("FICHA")) +
           (CodEnt.isEmpty() ? QString() : QStringLiteral(" AND F.EMPRESA = :EMPRESA"));
}

QString SqlCreditosAdicionais(const FiltroRelatorio &filtro, bool comPeriodo, TextosCredito textos) {
    const TextosDosCreditos &t = textosDe(textos);
    // The decree is the court's number as typed, without the blanks the suite pads it with; a credit
    // joins its allocation's first row (one stored twice would count the credit twice).
    return QStringLiteral("SELECT TRIM(A.DECRETO) AS DECRETO, A.FICHA, A.DTLAN AS DATA, "
                          "CASE WHEN A.IE = 1 AND A.VALOR > 0 THEN '%1' "
                          "WHEN A.IE = 2 THEN '%2' "
                          "WHEN A.IE = 3 THEN '%3' "
                          "WHEN COALESCE(F.DOTAC, 0) = 0 AND F.CREDITO = 'ES' THEN 'Especial' "
                          "WHEN COALESCE(F.DOTAC, 0) = 0 AND F.CREDITO = 'EX' THEN '%4' "
                          "ELSE '' END AS TIPOCREDITO, SUM(A.VALOR) AS VALOR "
                          "FROM DESALD A INNER JOIN %5 "
                          "WHERE A.VALOR > 0")
               .arg(QString::fromUtf8(t.anulacao), QString::fromUtf8(t.excesso),
                    QString::fromUtf8(t.superavit), QString::fromUtf8(t.extraordinario),
                    PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("F"), QStringLiteral("FICHA"),
                                           QStringLiteral("A.FICHA"))) +
           (comPeriodo ? QStringLiteral(" AND A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM") : QString()) +
           filtro.E() + QStringLiteral(" GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
}

vesko::Currency CarregaCreditosAdicionais(vesko::data::TFDConnection &conexao,
                                          vesko::report::MemoryDataSource &linhas, const QString &CodEnt,
                                          const QString &VinG, const QString &VinC,
                                          const PeriodoConsulta &periodo, TextosCredito textos) {
    vesko::data::TFDQuery dotacao(QStringLiteral("qrDotacao"), &conexao);
    dotacao.setSQL(SqlDotacaoInicial(CodEnt));
    if (auto *p = dotacao.Params().FindParam(u"EMPRESA"))
        p->setAsLargeInt(CodEnt.toLongLong());
    dotacao.Open();
    vesko::Currency DOTACAO = dotacao.FieldByName(u"DOTACAO")->IsNull()
                                  ? vesko::Currency()
                                  : dotacao.FieldByName(u"DOTACAO")->AsCurrency();
    dotacao.Close();

    const FiltroRelatorio f = TDmIN46::Filtro(QStringLiteral("F"), QStringLiteral("F"), CodEnt, VinG, VinC);
    vesko::data::TFDQuery cdsDados(QStringLiteral("cdsDados"), &conexao);
    cdsDados.setSQL(SqlCreditosAdicionais(f, periodo.has_value(), textos));
    f.Vincula(cdsDados);
    if (periodo) {
        cdsDados.ParamByName(u"DTINI")->setAsDate(periodo->first);
        cdsDados.ParamByName(u"DTFIM")->setAsDate(periodo->second);
    }
    cdsDados.Open();
    linhas.setFields({QStringLiteral("DECRETO"), QStringLiteral("FICHA"), QStringLiteral("DATA"),
                      QStringLiteral("TIPOCREDITO"), QStringLiteral("VALOR"), QStringLiteral("SaldoIni"),
                      QStringLiteral("SaldoFim")});
    linhas.clear();
    using vesko::report::toVariant;
    for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next()) {
        const vesko::Currency saldoIni = DOTACAO;
        const vesko::Currency saldoFim = saldoIni + cdsDados.FieldByName(u"VALOR")->AsCurrency();
        DOTACAO = saldoFim;
        linhas.append({toVariant(cdsDados.FieldByName(u"DECRETO")->AsValue()),
                       toVariant(cdsDados.FieldByName(u"FICHA")->AsValue()),
                       toVariant(cdsDados.FieldByName(u"DATA")->AsValue()),
                       cdsDados.FieldByName(u"TIPOCREDITO")->AsString(),
                       toVariant(cdsDados.FieldByName(u"VALOR")->AsValue()), QVariant::fromValue(saldoIni),
                       QVariant::fromValue(saldoFim)});
    }
    cdsDados.Close();
    return DOTACAO;
}
