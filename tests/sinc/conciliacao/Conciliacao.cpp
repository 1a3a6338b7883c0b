#include "sinc/conciliacao/Conciliacao.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Currency.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

using vesko::Currency;

namespace conciliacao {

namespace {

// ---- The control queries: what one record of each family is, from the Parts, over base tables.
//
// Each names its own joins. "Ficha" is the commitment's budget allocation; the keys are the year's:
// surrogate keys from 2025, natural keys before.

QString fichaDoEmpenho(int ano, const QString &p) {
    return ano >= 2025 ? QStringLiteral("B.PK_DESDIS = %1.FK_DESDIS").arg(p)
                       : QStringLiteral("B.FICHA = %1.FICHA").arg(p);
}

// The commitment P of a liquidation or split row R.
QString empenhoDaLinha(int ano, const QString &r) {
    return ano >= 2025 ? QStringLiteral("P.PK_DESPES = %1.FK_DESPES").arg(r)
                       : QStringLiteral("P.PKEMP = %1.PKEMP").arg(r);
}

// A budget (not extra-budget) ficha of the run's entities.
QString fichaOrcamentaria(int ano, const QString &p) {
    return QStringLiteral("EXISTS (SELECT 1 FROM DESDIS B WHERE %1 AND B.EXTRA = 'N' AND {ENT:B.EMPRESA})")
        .arg(fichaDoEmpenho(ano, p));
}

QString naoDesconto(int ano);

// The commitment P's unit T by the year's keys, and the liquidating officer's CPF in force on the
// commitment's day: the period that starts last of those holding the day, else the unit's own. A
// movement without one refuses its file.
QString semLiquidante(int ano) {
    const QString unidade = ano >= 2025 ? QStringLiteral("T.PK_TABUNIDADE = B.FK_TABUNIDADE")
                                        : QStringLiteral("T.PODER = B.PODER AND T.ORGAO = B.ORGAO AND T.UNIDADE = B.UNIDADE");
    const QString periodo = ano >= 2025 ? QStringLiteral("Z.FK_TABUNIDADE = T.PK_TABUNIDADE")
                                        : QStringLiteral("Z.PODER = T.PODER AND Z.ORGAO = T.ORGAO AND Z.UNIDADE = T.UNIDADE");
    return QStringLiteral("EXISTS (SELECT 1 FROM DESDIS B JOIN TABUNIDADE T ON %1 WHERE %2 AND B.EXTRA = 'N' AND"
                          " {ENT:B.EMPRESA} AND COALESCE(TRIM(COALESCE((SELECT FIRST 1 Z.LIQUIDANTE_CPF FROM"
                          " TABUNIDADE_LIQUIDANTE Z WHERE %3 AND P.DATAE BETWEEN Z.DT_INICIO AND Z.DT_FIM ORDER BY"
                          " Z.DT_INICIO DESC, Z.PK_TABUNIDADE_LIQUIDANTE DESC), T.LIQUIDANTE_CPF)), '') = '')")
        .arg(unidade, fichaDoEmpenho(ano, QStringLiteral("P")), periodo);
}
QString empenhosSemLiquidante(int ano) {
    return QStringLiteral("SELECT 'PK_DESPES ' || P.PK_DESPES FROM DESPES P WHERE P.DATAE BETWEEN :INICIO AND :FIM"
                          " AND (P.VADEM <> 0 OR P.VADEM IS NULL) AND %1")
        .arg(semLiquidante(ano));
}
QString liquidacoesSemLiquidante(int ano) {
    return QStringLiteral("SELECT 'PK_VIEWLIQ ' || L.PK_VIEWLIQ FROM VIEWLIQ L JOIN DESPES P ON %1 WHERE L.DATAE"
                          " BETWEEN :INICIO AND :FIM AND (L.VADEM <> 0 OR L.VADEM IS NULL) AND %2")
        .arg(empenhoDaLinha(ano, QStringLiteral("L")), semLiquidante(ano));
}
QString pagamentosSemLiquidante(int ano) {
    return QStringLiteral("SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A JOIN DESPES P"
                          " ON %1 WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND %3 AND (A.VALOR <> 0"
                          " OR A.VALOR IS NULL) AND %2")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), semLiquidante(ano), naoDesconto(ano));
}

// Commitment movements (a commitment, a reinforcement, an annulment) of the period: one record
// each, its absolute amount.
QString empenhos(int ano) {
    return QStringLiteral("SELECT A.DATAE, COUNT(*), SUM(ABS(A.VADEM)) FROM DESPES A WHERE A.DATAE BETWEEN :INICIO AND"
                          " :FIM AND A.VADEM <> 0 AND %1 GROUP BY A.DATAE")
        .arg(fichaOrcamentaria(ano, QStringLiteral("A")));
}
QString empenhosNegativos(int ano) {
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES FROM DESPES A WHERE A.DATAE BETWEEN :INICIO AND :FIM"
                          " AND A.VADEM < 0 AND COALESCE(UPPER(TRIM(A.TPEM)), '') <> 'AN' AND %1")
        .arg(fichaOrcamentaria(ano, QStringLiteral("A")));
}
// An annulment of the period that, with every annulment of its commitment, passes the commitment.
QString anulacoesExcessivas(int ano) {
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES FROM DESPES A JOIN DESPES O ON O.PK_DESPES ="
                          " A.FK_DESPES WHERE A.DATAE BETWEEN :INICIO AND :FIM AND UPPER(TRIM(A.TPEM)) = 'AN' AND"
                          " A.VADEM <> 0 AND %1 AND (SELECT SUM(-N.VADEM) FROM DESPES N WHERE N.FK_DESPES = O.PK_DESPES"
                          " AND UPPER(TRIM(N.TPEM)) = 'AN') > O.VADEM")
        .arg(fichaOrcamentaria(ano, QStringLiteral("A")));
}
QString empenhosSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES FROM DESPES A WHERE A.DATAE BETWEEN :INICIO AND :FIM"
                          " AND A.VADEM IS NULL AND %1")
        .arg(fichaOrcamentaria(ano, QStringLiteral("A")));
}

// Commitment movements of the period on a budget ficha whose sub-function, programme or source (as
// the year reads it: its two parts in 2023, the treasury's code after) is NULL or blank.
QString empenhosSemCodigo(int ano, const QString &vazio) {
    return QStringLiteral("SELECT 'PK_DESPES ' || A.PK_DESPES FROM DESPES A WHERE A.DATAE BETWEEN :INICIO AND :FIM"
                          " AND (A.VADEM <> 0 OR A.VADEM IS NULL) AND EXISTS (SELECT 1 FROM DESDIS B WHERE %1 AND"
                          " B.EXTRA = 'N' AND {ENT:B.EMPRESA} AND %2)")
        .arg(fichaDoEmpenho(ano, QStringLiteral("A")), vazio);
}
QString empenhosSemSubfuncao(int ano) {
    return empenhosSemCodigo(ano, QStringLiteral("TRIM(COALESCE(B.SUBFUNCAO, '')) = ''"));
}
QString empenhosSemPrograma(int ano) {
    return empenhosSemCodigo(ano, QStringLiteral("TRIM(COALESCE(B.PROGRAMA, '')) = ''"));
}
QString empenhosSemFonte(int ano) {
    return empenhosSemCodigo(ano, ano == 2023
                                      ? QStringLiteral("TRIM(COALESCE(B.FONINDUSO, '') || COALESCE(B.FONGRUPO, '')) = ''")
                                      : QStringLiteral("TRIM(REPLACE(COALESCE(B.FONTE_STN, ''), '.', '')) = ''"));
}

// Liquidation movements of the period: one record each.
QString liquidacoes(int ano) {
    return QStringLiteral("SELECT L.DATAE, COUNT(*), SUM(ABS(L.VADEM)) FROM VIEWLIQ L WHERE L.DATAE BETWEEN :INICIO AND"
                          " :FIM AND L.VADEM <> 0 AND EXISTS (SELECT 1 FROM DESPES P WHERE %1 AND %2) GROUP BY L.DATAE")
        .arg(empenhoDaLinha(ano, QStringLiteral("L")), fichaOrcamentaria(ano, QStringLiteral("P")));
}
QString liquidacoesSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_VIEWLIQ ' || L.PK_VIEWLIQ FROM VIEWLIQ L WHERE L.DATAE BETWEEN :INICIO AND :FIM"
                          " AND L.VADEM IS NULL AND EXISTS (SELECT 1 FROM DESPES P WHERE %1 AND %2)")
        .arg(empenhoDaLinha(ano, QStringLiteral("L")), fichaOrcamentaria(ano, QStringLiteral("P")));
}

// Payment splits of the period: one record per split (not a discount row, amount not 0), its own
// absolute amount.
QString pagamentos(int ano) {
    return QStringLiteral("SELECT A.DTLAN, COUNT(*), SUM(ABS(A.VALOR)) FROM RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN"
                          " :INICIO AND :FIM AND A.CHEQN <> 'DESCONTO' AND A.VALOR <> 0 AND EXISTS (SELECT 1 FROM"
                          " DESPES P WHERE %1 AND %2) GROUP BY A.DTLAN")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")));
}
// A discount row is one whose cheque number says so; 2021 and 2022 read a split without cheque
// number as a payment too.
QString naoDesconto(int ano) {
    return ano <= 2022 ? QStringLiteral("COALESCE(A.CHEQN, '') <> 'DESCONTO'") : QStringLiteral("A.CHEQN <> 'DESCONTO'");
}
QString pagamentosSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE"
                          " A.DTLAN BETWEEN :INICIO AND :FIM AND %3 AND A.VALOR IS NULL AND EXISTS"
                          " (SELECT 1 FROM DESPES P WHERE %1 AND %2)")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")), naoDesconto(ano));
}

// 2022: a payment record is the group of one order's splits of one liquidation in the period (an
// order paid on several days is one record, dated by its first day), the sum of their amounts
// (groups summing to 0 left out); payroll and other files together.
QString pagamentos2022(int ano) {
    return QStringLiteral("SELECT G.DTLAN, COUNT(*), SUM(ABS(G.S)) FROM (SELECT MIN(A.DTLAN) AS DTLAN, A.PKEMP, A.NUMSUB,"
                          " A.ORDPG, SUM(A.VALOR) AS S FROM RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND"
                          " %3 AND EXISTS (SELECT 1 FROM DESPES P WHERE %1 AND %2)"
                          " GROUP BY A.PKEMP, A.NUMSUB, A.ORDPG HAVING SUM(A.VALOR) <> 0) G GROUP BY G.DTLAN")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")), naoDesconto(ano));
}

// 2021: a payment record is one payment order of one liquidation in the period, dated by its first
// split that is no discount row, with the sum of the order's positive splits (discount rows and
// other accounts included, as the paid amount reads them).
QString pagamentos2021(int ano) {
    return QStringLiteral("SELECT F.DTLAN, COUNT(*), SUM(G.S) FROM (SELECT MIN(IIF(COALESCE(A.CHEQN, '') <>"
                          " 'DESCONTO', A.PK_RATEIO_PAGAMENTO, NULL)) AS PRIMEIRO, SUM(A.VALOR) AS S FROM"
                          " RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND A.VALOR > 0 AND EXISTS"
                          " (SELECT 1 FROM DESPES P WHERE %1 AND (P.VADEM > 0 OR P.VADEM IS NULL) AND %2)"
                          " GROUP BY A.PKEMP, A.NUMSUB, A.ORDPG) G JOIN RATEIO_PAGAMENTO F ON F.PK_RATEIO_PAGAMENTO ="
                          " G.PRIMEIRO GROUP BY 1")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")));
}

// 2021 reads the paid amount over every positive split, discount rows included: one of them
// without amount is missing too.
QString pagamentosSemValor2021(int ano) {
    return QStringLiteral("SELECT 'PK_RATEIO_PAGAMENTO ' || A.PK_RATEIO_PAGAMENTO FROM RATEIO_PAGAMENTO A WHERE"
                          " A.DTLAN BETWEEN :INICIO AND :FIM AND A.VALOR IS NULL AND EXISTS"
                          " (SELECT 1 FROM DESPES P WHERE %1 AND %2)")
        .arg(empenhoDaLinha(ano, QStringLiteral("A")), fichaOrcamentaria(ano, QStringLiteral("P")));
}

// ---- The revenue side.

// The transfers between entities that both exist, of the period; from 2024 only those whose origin
// or destination is among the run's entities.
QString repassesDoPeriodo(int ano) {
    return QStringLiteral("T.DTLAN BETWEEN :INICIO AND :FIM AND EXISTS (SELECT 1 FROM TABEMPRESA O WHERE O.EMPRESA ="
                          " T.ENTIDADEORIGEM) AND EXISTS (SELECT 1 FROM TABEMPRESA D WHERE D.EMPRESA ="
                          " T.ENTIDADEDESTINO)%1")
        .arg(ano == 2023 ? QString()
                         : QStringLiteral(" AND ({ENT:T.ENTIDADEORIGEM} OR {ENT:T.ENTIDADEDESTINO})"));
}
// A transfer record: the rows of one transfer (from 2024 its number; 2023 reads the year in its
// place) on one day between two entities with one history and one kind (a return or not), the
// absolute value of their sum.
QString repasses(int ano) {
    const QString chave = QStringLiteral("T.DTLAN, %1T.ENTIDADEORIGEM, T.ENTIDADEDESTINO, T.HISTO,"
                                         " IIF(T.TIPODEVOLUCAO = 'R', 1, 0)")
                              .arg(ano == 2023 ? QString() : QStringLiteral("T.TRANSFENTIDADE, "));
    return QStringLiteral("SELECT G.DTLAN, COUNT(*), SUM(ABS(G.S)) FROM (SELECT T.DTLAN, SUM(T.VALOR) AS S FROM"
                          " TRANSFENTIDADE T WHERE %2 GROUP BY %1) G GROUP BY G.DTLAN")
        .arg(chave, repassesDoPeriodo(ano));
}
QString repassesSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_TRANSFENTIDADE ' || T.PK_TRANSFENTIDADE FROM TRANSFENTIDADE T WHERE"
                          " T.VALOR IS NULL AND %1")
        .arg(repassesDoPeriodo(ano));
}

// An extra-budget receipt line A of the period on its account B, as the year keys them. Receipts
// carry their time of day.
QString receitaExtraDoPeriodo(int ano) {
    const QString conta = ano >= 2025 ? QStringLiteral("B.PK_RECDIS = A.FK_FICHA") : QStringLiteral("B.FICHA = A.FICHA");
    const QString extra = ano >= 2025 ? QStringLiteral("C.PK_EXTRA = B.FK_EXTRA")
                                      : QStringLiteral("C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA");
    const QString credor = ano >= 2025 ? QStringLiteral("FF.PK_DESFOR = A.FK_DESFOR") : QStringLiteral("FF.CODIF = A.CODIF");
    return QStringLiteral("FROM RECEIT A JOIN RECDIS B ON %1 WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM AND B.EXTRA = 'S'"
                          " AND B.BALCO NOT LIKE '3237%' AND {ENT:B.EMPRESA} AND EXISTS (SELECT 1 FROM EXTRA C WHERE"
                          " %2%4) AND EXISTS (SELECT 1 FROM DESFOR FF WHERE %3) AND EXISTS (SELECT 1 FROM TABEMPRESA E"
                          " WHERE E.EMPRESA = B.EMPRESA)")
        .arg(conta, extra, credor,
             ano >= 2025 ? QStringLiteral(" AND EXISTS (SELECT 1 FROM DESFOR FE WHERE FE.PK_DESFOR = C.FK_DESFOR)")
                         : QString());
}
// An extra-budget revenue record: one entry (NLANC) of an entity in the period, whatever the rows
// it is held on (the court reads its number as unique), dated by its first row, the absolute value
// of its sum; 2025 leaves out the lines of amount 0.
QString receitasExtra(int ano) {
    return QStringLiteral("SELECT CAST(F.DTLAN AS DATE), COUNT(*), SUM(ABS(G.S)) FROM (SELECT MIN(A.PK_RECEIT) AS PRIMEIRO,"
                          " SUM(A.VAREC) AS S %1%2 GROUP BY B.EMPRESA, A.NLANC) G JOIN RECEIT F ON F.PK_RECEIT ="
                          " G.PRIMEIRO GROUP BY 1")
        .arg(receitaExtraDoPeriodo(ano), ano >= 2025 ? QStringLiteral(" AND A.VAREC <> 0") : QString());
}
QString receitasExtraSemValor(int ano) {
    return QStringLiteral("SELECT 'PK_RECEIT ' || A.PK_RECEIT %1 AND A.VAREC IS NULL").arg(receitaExtraDoPeriodo(ano));
}

// 2025's budget revenue: receipts, reversals and deductions are reported apart by month and kind,
// so the file's amounts are, month by month, the absolute values of the lines. A deduction line is
// one whose deduction row names a deducted revenue of the budget with a valid code.
QString receitaDoPeriodo() {
    return QStringLiteral("FROM RECEIT A JOIN RECDIS R ON R.PK_RECDIS = A.FK_FICHA WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM"
                          " AND R.EXTRA = 'N' AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510' AND {ENT:R.EMPRESA} AND"
                          " EXISTS (SELECT 1 FROM TABEMPRESA T WHERE T.EMPRESA = R.EMPRESA)");
}
QString deducaoDoPeriodo() {
    return QStringLiteral("FROM RECEIT A WHERE CAST(A.DTLAN AS DATE) BETWEEN :INICIO AND :FIM AND EXISTS (SELECT 1 FROM"
                          " RECORC_DEDUCOES D JOIN RECDIS R ON R.DB = D.DB AND R.FICHA = D.FICHA WHERE D.DB = A.DB AND"
                          " D.FICHA = A.FICHADEDUZ AND R.EXTRA = 'N' AND D.CODRE_REF LIKE '9510%' AND {ENT:R.EMPRESA}"
                          " AND EXISTS (SELECT 1 FROM RECTAB W WHERE W.DB = D.DB AND W.CODRE = D.CODRE AND W.VALIDO ="
                          " 'S') AND EXISTS (SELECT 1 FROM TABEMPRESA T WHERE T.EMPRESA = R.EMPRESA))");
}
QString receitasOrcamentarias(int) {
    const QString mes = QStringLiteral("LPAD(EXTRACT(MONTH FROM A.DTLAN), 2, '0') || EXTRACT(YEAR FROM A.DTLAN)");
    return QStringLiteral("SELECT %1, COUNT(*), SUM(ABS(A.VAREC)) %2 AND A.VAREC <> 0 GROUP BY 1 UNION ALL"
                          " SELECT %1, COUNT(*), SUM(ABS(A.VAREC)) %3 AND A.VAREC <> 0 GROUP BY 1")
        .arg(mes, receitaDoPeriodo(), deducaoDoPeriodo());
}
QString receitasOrcamentariasSemValor(int) {
    return QStringLiteral("SELECT 'PK_RECEIT ' || A.PK_RECEIT %1 AND A.VAREC IS NULL UNION ALL SELECT 'PK_RECEIT ' ||"
                          " A.PK_RECEIT %2 AND A.VAREC IS NULL")
        .arg(receitaDoPeriodo(), deducaoDoPeriodo());
}

const char *const kValorEmpenho = "Valor do empenho (VADEM) não informado";
const char *const kValorLiquidacao = "Valor da liquidação (VADEM) não informado";
const char *const kValorPagamento = "Valor do pagamento (VALOR) não informado";
const char *const kValorReceita = "Valor da receita (VAREC) não informado";
const char *const kSemLiquidante = "CPF do Liquidante Não Configurado";

const std::vector<Familia> kFamilias = {
    {"empenho", 2023, 2025, {QStringLiteral("GeraEmpenho")}, {QStringLiteral("empenho.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_empenho")}, "valor", "data_empenho", true, empenhos,
     {{empenhosSemValor, kValorEmpenho},
      {empenhosNegativos, "Empenho com valor negativo sem ser anulação"},
      {anulacoesExcessivas, "Anulação maior que o empenho anulado"},
      {empenhosSemLiquidante, kSemLiquidante},
      {empenhosSemSubfuncao, "Subfunção da ficha da despesa não informada"},
      {empenhosSemPrograma, "Programa da ficha da despesa não informado"},
      {empenhosSemFonte, "Fonte de recurso da ficha da despesa não informada"}}},
    {"liquidacao", 2023, 2025, {QStringLiteral("GeraLiquidacao")}, {QStringLiteral("liquidacao.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_liquidacao")}, "valor", "data_liquidacao", true, liquidacoes,
     {{liquidacoesSemValor, kValorLiquidacao}, {liquidacoesSemLiquidante, kSemLiquidante}}},
    {"pagamento", 2023, 2025, {QStringLiteral("GeraPagamento")}, {QStringLiteral("pagamento.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_pagamento")}, "valor", "data_pagamento", true, pagamentos,
     {{pagamentosSemValor, kValorPagamento}, {pagamentosSemLiquidante, kSemLiquidante}}},
    {"pagamento", 2022, 2022, {QStringLiteral("GeraPagamentoFolha"), QStringLiteral("GeraPagamentoOutros")},
     {QStringLiteral("pagamento_folha.xml"), QStringLiteral("pagamento_outros.xml")},
     {QStringLiteral("numero_empenho"), QStringLiteral("numero_liquidacao"), QStringLiteral("numero_pagamento")},
     "valor", "data_pagamento", true, pagamentos2022,
     {{pagamentosSemValor, kValorPagamento}, {pagamentosSemLiquidante, kSemLiquidante}}},
    {"pagamento", 2021, 2021, {QStringLiteral("GeraPagamentoFolha"), QStringLiteral("GeraPagamentoOutros")},
     {QStringLiteral("pagamento_folha.xml"), QStringLiteral("pagamento_outros.xml")},
     {QStringLiteral("codUO"), QStringLiteral("numEmpenho"), QStringLiteral("numLiquidacao"),
      QStringLiteral("numeroPagamento")},
     "valorPagamento", "dataPagamento", true, pagamentos2021, {{pagamentosSemValor2021, kValorPagamento}}},
    {"repasse", 2023, 2025, {QStringLiteral("GeraRepasse")}, {QStringLiteral("repasse.xml")},
     {QStringLiteral("id_documento")}, "valor", "data_repasse", true, repasses,
     {{repassesSemValor, "Valor do repasse (VALOR) não informado"}}},
    {"extra", 2023, 2025, {QStringLiteral("GeraReceitaExtraorcamentaria")},
     {QStringLiteral("receita_extraorcamentaria.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("id_receita_extra")}, "valor", "data_lancamento_extra", true,
     receitasExtra, {{receitasExtraSemValor, "Valor do lançamento da receita extraorçamentária (VAREC) não informado"}}},
    {"receita", 2025, 2025, {QStringLiteral("GeraReceitaOrcamentaria")}, {QStringLiteral("receita_orcamentaria.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("cod_receita_orcamentaria"), QStringLiteral("competencia"),
      QStringLiteral("fonte_recurso"), QStringLiteral("tipo_lancamento_rec_orc"), QStringLiteral("tipo_receita")},
     "valor", "competencia", false, receitasOrcamentarias, {{receitasOrcamentariasSemValor, kValorReceita}}},
};

// ---- Reading the files back.

using Registro = QHash<QString, QString>;

QList<Registro> registros(const QString &caminho) {
    QFile f(caminho);
    QList<Registro> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    static const QRegularExpression abre(QStringLiteral("^    <([A-Za-z_0-9]+)>$"));
    static const QRegularExpression elemento(QStringLiteral("^        <([A-Za-z_0-9]+)>(.*)</\\1>$"));
    Registro atual;
    bool dentro = false;
    for (const QByteArray &bruta : f.readAll().split('\n')) {
        QString linha = QString::fromUtf8(bruta);
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        if (!dentro && abre.match(linha).hasMatch()) {
            dentro = true;
            atual.clear();
        } else if (dentro && linha.startsWith(QLatin1String("    </"))) {
            out << atual;
            dentro = false;
        } else if (dentro) {
            const auto m = elemento.match(linha);
            if (m.hasMatch())
                atual.insert(m.captured(1), m.captured(2));
        }
    }
    return out;
}

QString diaIso(const QString &texto) {
    if (texto.size() == 10 && texto.at(2) == u'/')
        return texto.mid(6, 4) + u'-' + texto.mid(3, 2) + u'-' + texto.left(2);
    return texto;
}

Currency valorDe(const QString &texto, bool *ok) {
    const auto c = Currency::parse(texto);
    *ok = c.has_value();
    return c.value_or(Currency());
}

struct Dia {
    qint64 n = 0;
    Currency soma;
};

QString comEntidades(QString sql, const QStringList &entidades) {
    static const QRegularExpression ent(QStringLiteral("\\{ENT:([A-Za-z_.]+)\\}"));
    QString out;
    qsizetype de = 0;
    for (auto it = ent.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out += sql.mid(de, m.capturedStart() - de);
        out += entidades.isEmpty() ? QStringLiteral("1 = 1")
                                   : QStringLiteral("%1 IN (%2)").arg(m.captured(1), entidades.join(u','));
        de = m.capturedEnd();
    }
    return out + sql.mid(de);
}

QList<QStringList> consulta(vesko::test::TestDatabase &db, const QString &sql, const QDate &inicio, const QDate &fim) {
    vesko::db::Transaction tr(db.attachment(), vesko::db::Transaction::Mode::ReadOnly);
    vesko::db::Statement st(tr, sql);
    if (st.parameterIndex(QStringLiteral("INICIO")) >= 0)
        st.bind(QStringLiteral("INICIO"), inicio);
    if (st.parameterIndex(QStringLiteral("FIM")) >= 0)
        st.bind(QStringLiteral("FIM"), fim);
    st.execute();
    QList<QStringList> out;
    while (st.fetch()) {
        QStringList l;
        for (int i = 0; i < st.columnCount(); ++i)
            l << (st.isNull(i) ? QString() : st.value(i).toString());
        out << l;
    }
    return out;
}

} // namespace

const std::vector<Familia> &familias() {
    static const std::vector<Familia> todas = [] {
        std::vector<Familia> v = kFamilias;
        v.insert(v.end(), familias2122().begin(), familias2122().end());
        return v;
    }();
    return todas;
}

QStringList writersDoAno(int ano) {
    QStringList out;
    for (const Familia &f : familias())
        if (ano >= f.anoDe && ano <= f.anoAte)
            out << f.writers;
    out.removeDuplicates();
    return out;
}

QStringList concilia(vesko::test::TestDatabase &db, const Execucao &e, const QString &pasta,
                     const vesko::test::SincRunResult &r, const std::vector<const Familia *> &quais) {
    QStringList achados;
    const QDate inicio(e.ano, 2 * e.bimestre - 1, 1);
    const QDate fim = QDate(e.ano, 2 * e.bimestre, 1).addMonths(1).addDays(-1);
    QStringList entidades;
    if (!e.grupo.isEmpty())
        for (const QStringList &l :
             consulta(db, QStringLiteral("SELECT EMPRESA FROM TABEMPREL WHERE GRUPO = %1 ORDER BY 1").arg(e.grupo), inicio,
                      fim))
            entidades << l.value(0);
    if (!r.erroInesperado.isEmpty())
        achados << QStringLiteral("a geração parou: %1").arg(r.erroInesperado);
    if (r.status.isEmpty())
        achados << QStringLiteral("a geração não escreveu arquivo algum: %1").arg(r.mensagens.join(QStringLiteral(" | ")));
    const QStringList todos = QDir(pasta).entryList(QDir::Files, QDir::Name);

    for (const Familia *f : quais) {
        const QString nome = QString::fromLatin1(f->nome);
        QStringList arquivos;
        for (const QString &a : todos)
            for (const QString &fimNome : f->arquivos)
                if (QRegularExpression(QStringLiteral("_\\d{14}_") + QRegularExpression::escape(fimNome) + u'$')
                        .match(a)
                        .hasMatch())
                    arquivos << a;

        // (c) A missing or invalid value is named and its file kept back.
        bool invalida = false;
        for (const Familia::Invalido &inv : f->invalidos) {
            const auto linhas = consulta(db, comEntidades(inv.sql(e.ano), entidades), inicio, fim);
            if (linhas.isEmpty())
                continue;
            invalida = true;
            bool nomeado = false;
            for (const SincErrorRow &er : r.erros)
                nomeado |= er.ERRO.contains(QString::fromUtf8(inv.erro));
            if (!nomeado)
                achados << QStringLiteral("%1: %2, e nenhuma linha de erro \"%3\"")
                               .arg(nome, linhas.first().value(0), QString::fromUtf8(inv.erro));
            bool recusado = false;
            for (const auto &st : r.status)
                for (const QString &fimNome : f->arquivos)
                    recusado |= st.arquivo.endsWith(fimNome) && st.codigo == 0;
            if (!recusado)
                achados << QStringLiteral("%1: %2 (\"%3\"), e o arquivo não foi recusado (%4)")
                               .arg(nome, linhas.first().value(0), QString::fromUtf8(inv.erro), arquivos.join(u' '));
        }
        if (invalida)
            continue;

        // (a) Unique ids, and the file's days.
        QMap<QString, Dia> noArquivo;
        for (const QString &a : arquivos) {
            QHash<QString, int> vistos;
            for (const Registro &reg : registros(pasta + u'/' + a)) {
                QStringList partes;
                for (const QString &el : f->id)
                    partes << reg.value(el);
                const QString id = partes.join(u'/');
                // A file without an id the court reads as unique is checked by its days' counts.
                if (++vistos[id] == 2 && !f->id.isEmpty())
                    achados << QStringLiteral("%1: id %2 repetido").arg(a, id);
                bool ok = false;
                const Currency v = valorDe(reg.value(QString::fromLatin1(f->valor)), &ok);
                if (!ok)
                    achados << QStringLiteral("%1: id %2 sem valor legível (%3)")
                                   .arg(a, id, reg.value(QString::fromLatin1(f->valor)));
                Dia &d = noArquivo[diaIso(reg.value(QString::fromLatin1(f->dia)))];
                ++d.n;
                d.soma += v;
            }
        }

        // (b) Each day's records and amounts, and the total, against the ledger.
        QMap<QString, Dia> noRazao;
        for (const QStringList &l : consulta(db, comEntidades(f->controle(e.ano), entidades), inicio, fim)) {
            Dia &d = noRazao[l.value(0)];
            d.n += l.value(1).toLongLong();
            bool ok = false;
            d.soma += valorDe(l.value(2), &ok);
        }
        QStringList dias = noArquivo.keys() + noRazao.keys();
        dias.removeDuplicates();
        dias.sort();
        Dia totalArquivo, totalRazao;
        for (const QString &dia : dias) {
            const Dia a = noArquivo.value(dia), b = noRazao.value(dia);
            totalArquivo.n += a.n;
            totalArquivo.soma += a.soma;
            totalRazao.n += b.n;
            totalRazao.soma += b.soma;
            if (a.soma != b.soma || (f->umPorLinha && a.n != b.n))
                achados << QStringLiteral("%1 %2 (%3): arquivo %4 registro(s), %5; razão %6, %7")
                               .arg(nome, dia, arquivos.join(u' '))
                               .arg(a.n)
                               .arg(a.soma.toString(2))
                               .arg(b.n)
                               .arg(b.soma.toString(2));
        }
        if (totalArquivo.soma != totalRazao.soma)
            achados << QStringLiteral("%1 total: arquivo %2, razão %3")
                           .arg(nome, totalArquivo.soma.toString(2), totalRazao.soma.toString(2));
    }
    return achados;
}

} // namespace conciliacao
