#include "record_files/records/RegistroEstornoReceita.h"

#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/CadastroUnico.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "record_files/records/RegrasContas.h"

using namespace registros;
using vesko::Currency;

namespace registroestornoreceita {

namespace {

// The allocation's source of funds, and whether it is given only in part.
QString fonte(const QString &rd) {
    return regrascontas::SqlFonteRecursos(rd) + QStringLiteral(" AS FONTERECURSO, ") +
           regrascontas::SqlFonteIncompleta(rd) + QStringLiteral(" AS FONTE_INCOMPLETA");
}

// The suite may hold one revenue entry on several rows (one per nature): a reversal names the entry
// once, by its first row, and the entry's amount is the sum of its rows. "+ 0": the entry's rows
// (index IX_REG_RECEIT_NLANC), not the year's entries walked in key order, once per reversal.
QString primeiraLinha(const QString &o) {
    return QStringLiteral("(SELECT MIN(X.PK_RECEIT + 0) FROM RECEIT X WHERE X.NLANC = %1.NLANC)").arg(o);
}
// A row of the entry without amount leaves the entry's amount NULL: the reversal is named, not
// compared with the other rows' sum and sent as an annulment of the difference.
QString valorEntrada(const QString &o) {
    return QStringLiteral("(SELECT IIF(COUNT(*) = COUNT(COALESCE(X.VAREC_TCE, X.VAREC)), "
                          "SUM(COALESCE(X.VAREC_TCE, X.VAREC)), NULL) FROM RECEIT X WHERE X.NLANC = %1.NLANC)")
        .arg(o);
}

// The revenue allocation of `ficha` and its revenue code, each by its first registered row: one
// stored twice under one code would otherwise write the reversal or restitution once per copy.
QString fichaECodigo(const QString &ficha, bool opcional) {
    return PrimeiraQue(QStringLiteral("RECDIS"), QStringLiteral("RD"), QStringLiteral("PK_RECDIS"),
                       QStringLiteral("%1.FICHA = ") + ficha, opcional) +
           PrimeiraQue(QStringLiteral("RECTAB"), QStringLiteral("RT"), QStringLiteral("PK_RECTAB"),
                       QStringLiteral("%1.CODRE = RD.CODRE"), true);
}

} // namespace

QString SqlESTORNO_ARRECADACAO(int ano) {
    const QString comum = QStringLiteral(
        "E.NLANC, E.DTLAN AS DATACONTABILIZACAO, TE.CODAUDESP AS UNIDADEGESTORA, E.TIPOANULACAO, E.CHEQUE, "
        "%1 AS NATUREZARECEITA, E.VALOR, E.HISTO AS HISTORICO, ").arg(regrascontas::SqlNaturezaReceita(QStringLiteral("RT")));
    const QString de = QStringLiteral("FROM RECEIT_ESTORNO E") + fichaECodigo(QStringLiteral("E.FICHA"), false) +
                       QStringLiteral("LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = RD.EMPRESA "
                                      "LEFT JOIN RECEIT O1 ON O1.NLANC = E.NLANC_ORIGEM AND O1.PK_RECEIT = %1 ")
                           .arg(primeiraLinha(QStringLiteral("O1")));
    // A reversal stored without date belongs to the period of the entry it reverses, and with neither
    // date (or of no entry) to every period: named until it is dated, never left out unseen.
    const QString origem = ano == 2018 ? QStringLiteral("COALESCE(O1.DTLAN, O2.DTLAN)") : QStringLiteral("O1.DTLAN");
    const QString onde = QStringLiteral(
                             "WHERE RD.EMPRESA = :COD AND (E.DTLAN BETWEEN :DATAINI AND :DATAFIM OR (E.DTLAN IS NULL AND "
                             "(%1 BETWEEN :DATAINI AND :DATAFIM OR %1 IS NULL))) ORDER BY E.DTLAN, E.NLANC")
                             .arg(origem);
    if (ano == 2018)
        return QStringLiteral("SELECT ") + comum +
               QStringLiteral("O1.NLANC AS NROARREC1, O1.DTLAN AS DTLANARREC1, O2.NLANC AS NROARREC2, "
                              "O2.DTLAN AS DTLANARREC2, COALESCE(") +
               valorEntrada(QStringLiteral("O1")) + QStringLiteral(", ") + valorEntrada(QStringLiteral("O2")) +
               QStringLiteral(") AS VAREC1, E.VALOR AS VAREC2 ") + de +
               QStringLiteral("LEFT JOIN RECEIT O2 ON O2.NLANC = E.NLANC_ORIGEM2 AND O2.PK_RECEIT = ") +
               primeiraLinha(QStringLiteral("O2")) + QStringLiteral(" ") + onde;
    return QStringLiteral("SELECT ") + comum + fonte(QStringLiteral("RD")) +
           QStringLiteral(", O1.NLANC AS NROARREC, O1.DTLAN AS DTLANARREC, ") +
           valorEntrada(QStringLiteral("O1")) + QStringLiteral(" AS VALORORIGEM ") +
           de + onde;
}

QString SqlRESTITUICAO_RECEITA() {
    return QStringLiteral("SELECT O.NLANC, O.DTLAN AS DTLANARREC, TE.CODAUDESP AS UNIDADEGESTORA, R.DTLAN AS DTCONTABILIZACAO, "
                          "R.TIPOANULACAO, R.NUMEROCHEQUE, %1 AS NATUREZARECEITA, "
                          "R.VALOR AS VALORRESTITUICAO, R.HISTO AS HISTORICO, ")
               .arg(regrascontas::SqlNaturezaReceita(QStringLiteral("RT"))) +
           fonte(QStringLiteral("RD")) +
           QStringLiteral(", R.NLANC AS NLANC_RESTITUIDO "
                          "FROM RECEIT_RESTITUICAO R LEFT JOIN RECEIT O ON O.NLANC = R.NLANC AND O.PK_RECEIT = ") +
           primeiraLinha(QStringLiteral("O")) + fichaECodigo(QStringLiteral("O.FICHA"), true) +
           QStringLiteral("LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = RD.EMPRESA "
                          // A restitution of no entry of the database has no entity: every entity's
                          // run meets it, so that it is named (once, see the writer) rather than lost.
                          // Undated, in the period of the entry paid back (see the reversals).
                          "WHERE (RD.EMPRESA = :COD OR O.NLANC IS NULL) AND (R.DTLAN BETWEEN :DATAINI AND :DATAFIM OR (R.DTLAN IS NULL AND "
                          "(O.DTLAN BETWEEN :DATAINI AND :DATAFIM OR O.DTLAN IS NULL))) ORDER BY R.DTLAN, R.NLANC");
}

QString IdArrecadacaoEstornada(const QString &dataTexto, const QString &numero) {
    return QStringLiteral("ARREC") + dataTexto.mid(8, 2) + Zeros(numero, 8);
}

namespace {

const QString kSolucaoEstorno = QStringLiteral("Complete o estorno da receita no módulo Zadiva: Receita, Lançamentos");
// The entry's id, which the court matches a reversal or restitution with, carries the entry's year.
const ValorExigido kExigeDataOrigem = {
    QStringLiteral("DTLANARREC"), QStringLiteral("Data do lançamento de receita estornado ou restituído (DTLAN)"),
    QStringLiteral("Informe a data do lançamento de receita no módulo Zadiva: Receita, Lançamentos")};
const ValorExigido kExigeTipoAnulacao = {QStringLiteral("TIPOANULACAO"), QStringLiteral("Tipo da anulação (TIPOANULACAO)"),
                                         kSolucaoEstorno};
// The reversed entry's amount decides between a full reversal (23) and an annulment (24): an entry
// without it would send every reversal of it as an annulment.
ValorExigido valorOrigem(const char *coluna) {
    return {QLatin1String(coluna), QStringLiteral("Valor do lançamento de receita estornado (VAREC)"),
            QStringLiteral("Informe o valor do lançamento no módulo Zadiva: Receita, Lançamentos")};
}

void GeraRegistroEstornoArrecadacao(ContextoRegistros &ctx, const LinhaRegistro &l) {
    const bool ano2018 = ctx.exercicio == 2018;
    const Currency VALOR = l.moeda(QStringLiteral("VALOR"));
    QString id;
    QString origem, atual;
    if (ano2018) {
        const QString data1 = Data(l.dataHora(QStringLiteral("DTLANARREC1")));
        if (!data1.mid(8, 2).isEmpty())
            id = IdArrecadacaoEstornada(data1, l.texto(QStringLiteral("NROARREC1")));
        else
            id = IdArrecadacaoEstornada(Data(l.dataHora(QStringLiteral("DTLANARREC2"))), l.texto(QStringLiteral("NROARREC2")));
        if (l.texto(QStringLiteral("NROARREC1")).isEmpty() && l.texto(QStringLiteral("NROARREC2")).isEmpty())
            ctx.log(QStringLiteral("Estorno Arrecadação na data: ") + Data(l.dataHora(QStringLiteral("DATACONTABILIZACAO"))),
                    QStringLiteral("Valor: ") + ValorComoTexto(VALOR) +
                        QStringLiteral(", não identificado a origem do estorno/anulação realizada."));
        // An entry reversed without its date (and no second entry to find it by) leaves the id without its year.
        if (data1.mid(8, 2).isEmpty() && !l.nulo(QStringLiteral("NROARREC1")) && l.nulo(QStringLiteral("NROARREC2")))
            ctx.exige(l, QStringLiteral("Estorno da arrecadação: lançamento ") + l.texto(QStringLiteral("NLANC")),
                      {{QStringLiteral("DTLANARREC1"), kExigeDataOrigem.descricao, kExigeDataOrigem.SOLUCAO}});
        if (!l.nulo(QStringLiteral("NROARREC1")) || !l.nulo(QStringLiteral("NROARREC2")))
            ctx.exige(l, QStringLiteral("Estorno da arrecadação: lançamento ") + l.texto(QStringLiteral("NLANC")),
                      {valorOrigem("VAREC1")});
        origem = Valor(l.moeda(QStringLiteral("VAREC1")));
        atual = Valor(l.moeda(QStringLiteral("VAREC2")));
    } else {
        // The court matches the reversal with the entry by the entry's id: a reversal of no entry (its
        // origin NULL or of no entry) would go as "ARREC" and eight zeros, and is named instead (2018
        // logs it and writes it so, as its court layout of that year takes).
        const QString registro = QStringLiteral("Estorno da arrecadação: lançamento ") + l.texto(QStringLiteral("NLANC"));
        if (ctx.exige(l, registro,
                      {{QStringLiteral("NROARREC"), QStringLiteral("Lançamento de receita estornado (NLANC_ORIGEM)"),
                        kSolucaoEstorno}}))
            ctx.exige(l, registro, {valorOrigem("VALORORIGEM"), kExigeDataOrigem});
        id = IdArrecadacaoEstornada(Data(l.dataHora(QStringLiteral("DTLANARREC"))), l.texto(QStringLiteral("NROARREC")));
        origem = Valor(l.moeda(QStringLiteral("VALORORIGEM")));
        atual = Valor(VALOR);
    }
    // The unit is the entity's court code, as in the entry's own record 12.
    const QString unidade = l.texto(QStringLiteral("UNIDADEGESTORA")).trimmed();
    ctx.exigeCodigoEntidade(QStringLiteral("Estorno da arrecadação: ") + id, ctx.entidade, unidade);
    ArquivoRegistros &a = ctx.arquivo;
    // Both amounts go through the one amount form, so only a real difference makes an annulment.
    if (origem == atual) {
        a.inicia(23);
        a.campo(id);
        a.campo(unidade);
        a.campoData(l.dataHora(QStringLiteral("DATACONTABILIZACAO")));
        ctx.fimSemContar();
        return;
    }
    // The kind of annulment and the revenue nature are the court's codes of the annulment.
    const QString registro24 = QStringLiteral("Estorno da arrecadação: ") + id;
    ctx.exigeCodigo(registro24, l.texto(QStringLiteral("TIPOANULACAO")), kExigeTipoAnulacao);
    ctx.exigeCodigo(registro24, l.texto(QStringLiteral("NATUREZARECEITA")), kExigeNaturezaReceita);
    a.inicia(24);
    a.campo(id);
    a.campo(unidade);
    a.campoData(l.dataHora(QStringLiteral("DATACONTABILIZACAO")));
    a.campo(l, QStringLiteral("TIPOANULACAO"));
    a.campo(l, QStringLiteral("CHEQUE"));
    a.campo(l, QStringLiteral("NATUREZARECEITA"));
    a.campoValor(VALOR);
    a.campo(SemQuebra(l.texto(QStringLiteral("HISTORICO"))));
    if (!ano2018) {
        if (!l.nulo(QStringLiteral("FONTE_INCOMPLETA")))
            ctx.rejeita(QStringLiteral("Estorno da arrecadação: ") + id, kFonteIncompletaFicha);
        const QString fonteRecurso = l.texto(QStringLiteral("FONTERECURSO"));
        if (fonteRecurso.trimmed() != QLatin1String("0.0.00.000000"))
            a.campo(fonteRecurso);
    }
    ctx.fim(QStringLiteral("024"), VALOR);
}

void GeraRegistroRestituicao(ContextoRegistros &ctx, const LinhaRegistro &l) {
    // Paid back on an entry the database does not hold: neither the id (the entry's date) nor the
    // entity can be told, so the record cannot be written; it is named once in the run's log by the
    // entry number it was stored with, and the file kept back until it is mended.
    if (l.nulo(QStringLiteral("NLANC"))) {
        const QString numero = l.nulo(QStringLiteral("NLANC_RESTITUIDO")) ? QStringLiteral("vazio")
                                                                          : l.texto(QStringLiteral("NLANC_RESTITUIDO"));
        if (!ctx.primeiraVez(25, QStringLiteral("sem lançamento|") + numero))
            return;
        ctx.rejeita(QStringLiteral("Restituição da arrecadação: lançamento ") + numero,
                    {QStringLiteral("Lançamento da receita restituída (NLANC ") + numero +
                         QStringLiteral(") não informado: nenhum lançamento de receita com esse número"),
                     QStringLiteral("Complete a restituição da receita no módulo Zadiva: Receita, Lançamentos")});
        return;
    }
    ctx.exige(l, QStringLiteral("Restituição da arrecadação: lançamento ") + l.texto(QStringLiteral("NLANC")),
              {kExigeDataOrigem});
    const Currency VALOR = l.moeda(QStringLiteral("VALORRESTITUICAO"));
    const QString tipo = l.texto(QStringLiteral("TIPOANULACAO"));
    const QString id = IdArrecadacao(l.data(QStringLiteral("DTLANARREC")), l.inteiro(QStringLiteral("NLANC")));
    const QString unidade = l.texto(QStringLiteral("UNIDADEGESTORA")).trimmed();
    ctx.exigeCodigoEntidade(QStringLiteral("Restituição da arrecadação: ") + id, ctx.entidade, unidade);
    const QString registro = QStringLiteral("Restituição da arrecadação: ") + id;
    ctx.exigeCodigo(registro, tipo, kExigeTipoAnulacao);
    ctx.exigeCodigo(registro, l.texto(QStringLiteral("NATUREZARECEITA")), kExigeNaturezaReceita);
    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(25);
    a.campo(id);
    a.campo(unidade);
    a.campoData(l.dataHora(QStringLiteral("DTCONTABILIZACAO")));
    a.campo(tipo);
    a.campo(tipo == QLatin1String("1") ? l.texto(QStringLiteral("NUMEROCHEQUE")) : QString());
    a.campo(l, QStringLiteral("NATUREZARECEITA"));
    a.campo(ValorComoTexto(VALOR));
    // As stored: the file's own rule makes every line break left in it a blank.
    a.campo(l, QStringLiteral("HISTORICO"));
    if (!l.nulo(QStringLiteral("FONTE_INCOMPLETA")))
        ctx.rejeita(QStringLiteral("Restituição da arrecadação: ") + id, kFonteIncompletaFicha);
    a.campo(l, QStringLiteral("FONTERECURSO"));
    ctx.fim(QStringLiteral("025"), VALOR);
}

ParametrosRegistro parametros(const ContextoRegistros &ctx) {
    return ParametrosRegistro()
        .add(QStringLiteral("COD"), ctx.entidade)
        .add(QStringLiteral("DATAINI"), ctx.dtIni)
        .add(QStringLiteral("DATAFIM"), ctx.dtFim);
}

} // namespace

void Registra() {
    FonteRegistros estornos;
    estornos.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        return ctx.consultas.abre(SqlESTORNO_ARRECADACAO(ctx.exercicio), parametros(ctx));
    };
    estornos.escreve = &GeraRegistroEstornoArrecadacao;
    // Without its amount a reversal would go as 0,00, an annulment of nothing.
    estornos.rotulo = QStringLiteral("Estorno da arrecadação: lançamento ");
    estornos.chave = QStringLiteral("NLANC");
    estornos.exigidos = {{QStringLiteral("VALOR"), QStringLiteral("Valor do estorno da receita (VALOR)"), kSolucaoEstorno},
                         {QStringLiteral("DATACONTABILIZACAO"), QStringLiteral("Data do estorno da receita (DTLAN)"),
                          kSolucaoEstorno}};
    // A reversal belongs to the entity of its own revenue allocation: NULL, of no allocation or of an
    // allocation without entity, it belongs to none and is named in every run of its period.
    estornos.ligacoes = {
        {QStringLiteral("SELECT E.NLANC AS NOME FROM RECEIT_ESTORNO E "
                        "WHERE NOT EXISTS (SELECT 1 FROM RECDIS RD WHERE RD.FICHA = E.FICHA AND RD.EMPRESA IS NOT NULL) "
                        "AND (E.DTLAN BETWEEN :DATAINI AND :DATAFIM OR E.DTLAN IS NULL) ORDER BY E.NLANC"),
         QStringLiteral("Estorno da arrecadação: lançamento "),
         {QStringLiteral("Ficha da receita do estorno (FICHA) não informada, não cadastrada ou sem entidade"), kSolucaoEstorno},
         true}};
    registraFonteRegistros(fontes::EstornoArrecadacao, estornos);

    FonteRegistros restituicoes;
    restituicoes.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        return ctx.consultas.abre(SqlRESTITUICAO_RECEITA(), parametros(ctx));
    };
    restituicoes.escreve = &GeraRegistroRestituicao;
    restituicoes.rotulo = QStringLiteral("Restituição da arrecadação: lançamento ");
    restituicoes.chave = QStringLiteral("NLANC");
    const QString solucao = QStringLiteral("Complete a restituição da receita no módulo Zadiva: Receita, Lançamentos");
    restituicoes.exigidos = {
        {QStringLiteral("VALORRESTITUICAO"), QStringLiteral("Valor da restituição da receita (VALOR)"), solucao},
        {QStringLiteral("DTCONTABILIZACAO"), QStringLiteral("Data da restituição da receita (DTLAN)"), solucao}};
    registraFonteRegistros(fontes::RestituicaoReceita, restituicoes);
}

} // namespace registroestornoreceita
