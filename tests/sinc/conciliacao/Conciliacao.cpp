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

// 2022: a payment record is the group of one order's splits of one liquidation on one day, the
// sum of their amounts (groups summing to 0 left out); payroll and other files together.
QString pagamentos2022(int ano) {
    return QStringLiteral("SELECT G.DTLAN, COUNT(*), SUM(ABS(G.S)) FROM (SELECT A.DTLAN, A.PKEMP, A.NUMSUB, A.ORDPG,"
                          " SUM(A.VALOR) AS S FROM RATEIO_PAGAMENTO A WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND"
                          " %3 AND EXISTS (SELECT 1 FROM DESPES P WHERE %1 AND %2)"
                          " GROUP BY A.DTLAN, A.PKEMP, A.NUMSUB, A.ORDPG HAVING SUM(A.VALOR) <> 0) G GROUP BY G.DTLAN")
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
                          " G.PRIMEIRO GROUP BY F.DTLAN")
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

const char *const kValorEmpenho = "Valor do empenho (VADEM) não informado";
const char *const kValorLiquidacao = "Valor da liquidação (VADEM) não informado";
const char *const kValorPagamento = "Valor do pagamento (VALOR) não informado";
const char *const kSemLiquidante = "CPF do Liquidante Não Configurado";

const std::vector<Familia> kFamilias = {
    {"empenho", 2023, 2025, {QStringLiteral("GeraEmpenho")}, {QStringLiteral("empenho.xml")},
     {QStringLiteral("cnpj_ug"), QStringLiteral("numero_empenho")}, "valor", "data_empenho", true, empenhos,
     {{empenhosSemValor, kValorEmpenho},
      {empenhosNegativos, "Empenho com valor negativo sem ser anulação"},
      {anulacoesExcessivas, "Anulação maior que o empenho anulado"},
      {empenhosSemLiquidante, kSemLiquidante}}},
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
    return kFamilias;
}

QStringList writersDoAno(int ano) {
    QStringList out;
    for (const Familia &f : kFamilias)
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
                if (++vistos[id] == 2)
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
