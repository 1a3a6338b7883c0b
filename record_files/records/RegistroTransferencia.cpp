#include "record_files/records/RegistroTransferencia.h"

#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/CadastroUnico.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "record_files/records/RegrasContas.h"

#include <QStringList>

using namespace registros;
using vesko::Currency;

namespace registrotransferencia {

namespace {

bool tipo1(const Conta &c) {
    return c.tipo == QLatin1String("1");
}

const QStringList &listaL() {
    static const QStringList l = {
        QStringLiteral("111115003"), QStringLiteral("114110904"), QStringLiteral("114110905"), QStringLiteral("114110906"),
        QStringLiteral("114110907"), QStringLiteral("114110908"), QStringLiteral("114111001"), QStringLiteral("114111002"),
        QStringLiteral("114111003"), QStringLiteral("114111004"), QStringLiteral("114111005"), QStringLiteral("114111006"),
        QStringLiteral("114111101"), QStringLiteral("114111501"),
    };
    return l;
}

bool aplicacao456(const QString &tipo) {
    return tipo == QLatin1String("4") || tipo == QLatin1String("5") || tipo == QLatin1String("6");
}

bool investimentoOutro(const Conta &c) {
    return c.quva.startsWith(QLatin1String("3114")) && c.tce != QLatin1String("111115002") &&
           c.tce != QLatin1String("111115004") && !listaL().contains(c.tce);
}

} // namespace

int RegraBanco(const Conta &o, const Conta &d) {
    const bool o3112 = o.quva.startsWith(QLatin1String("3112")), o3111 = o.quva.startsWith(QLatin1String("3111"));
    const bool d3112 = d.quva.startsWith(QLatin1String("3112")), d3111 = d.quva.startsWith(QLatin1String("3111"));
    const bool o3114 = o.quva.startsWith(QLatin1String("3114")), d3114 = d.quva.startsWith(QLatin1String("3114"));
    const bool oCaixa = o.banco == QLatin1String("000"), dCaixa = d.banco == QLatin1String("000");
    if (o3112 && !oCaixa && d3111 && dCaixa)
        return 1;
    if (o3111 && dCaixa && d3112 && !oCaixa)
        return 2;
    // A type that is not typed takes part in no comparison, as in the suite's selections.
    if ((!d.tipo.isEmpty() && !tipo1(d)) || d3114)
        return 3;
    if ((!o.tipo.isEmpty() && o.tipo.toInt() > 1) || o3114) {
        if (tipo1(d) || d3114)
            return 4;
    }
    return 0;
}

QString TipoAplicacao(const Conta &o, const Conta &d) {
    const QString &to = o.tipo, &td = d.tipo;
    if ((to == QLatin1String("1") && td == QLatin1String("3")) || d.tce == QLatin1String("111115004"))
        return QStringLiteral("1");
    if ((to == QLatin1String("3") && td == QLatin1String("1")) || o.tce == QLatin1String("111115004"))
        return QStringLiteral("1");
    if ((aplicacao456(to) && td == QLatin1String("1")) || listaL().contains(o.tce))
        return QStringLiteral("2");
    if (aplicacao456(td) || listaL().contains(d.tce))
        return QStringLiteral("2");
    if ((to == QLatin1String("7") && td == QLatin1String("1")) || investimentoOutro(o))
        return QStringLiteral("3");
    if ((to == QLatin1String("1") && td == QLatin1String("7")) || investimentoOutro(d))
        return QStringLiteral("3");
    if ((to == QLatin1String("2") && td == QLatin1String("1")) || o.tce == QLatin1String("111115002"))
        return QStringLiteral("4");
    if ((to == QLatin1String("1") && td == QLatin1String("2")) || d.tce == QLatin1String("111115002"))
        return QStringLiteral("4");
    return {};
}

QString Campo27(int tipo, const QString &tipoAplicacao, const QString &tipoDestino) {
    if (tipo != 5 && tipo != 6)
        return {};
    if (!tipoAplicacao.trimmed().isEmpty())
        return tipoAplicacao.trimmed();
    if (tipoDestino == QLatin1String("2"))
        return QStringLiteral("4");
    if (tipoDestino == QLatin1String("3"))
        return QStringLiteral("1");
    if (aplicacao456(tipoDestino))
        return QStringLiteral("2");
    if (tipoDestino == QLatin1String("7"))
        return QStringLiteral("3");
    return {};
}

bool Retorno(int tipoOrigem, int tipoDestino, bool valorNegativo, const QString &tipoDevolucao) {
    return (tipoOrigem == 2 && tipoDestino == 1) ||
           (tipoOrigem == 1 && tipoDestino == 2 && valorNegativo && tipoDevolucao == QLatin1String("D"));
}

int TipoEntreEntidades(Forma forma, int regra, int tipoOrigem, int tipoDestino, bool origemDaEntidade,
                       bool destinoDaEntidade, bool retorno) {
    if (forma != Forma::Entidade) {
        if (tipoOrigem == 1 && tipoDestino == 2)
            return 8;
        return retorno ? 9 : 7;
    }
    if (regra >= 1 && regra <= 4)
        return regra + 2;
    if (origemDaEntidade && !destinoDaEntidade)
        return 8;
    if (destinoDaEntidade && retorno)
        return 9;
    return 11;
}

int Ordem(bool entreEntidades, int regra, bool origemDaEntidade, bool destinoDaEntidade, bool retorno) {
    static const int porRegra[] = {0, 1, 2, 4, 3};
    if (regra >= 1 && regra <= 4)
        return porRegra[regra];
    if (!entreEntidades)
        return 5;
    if (origemDaEntidade && !destinoDaEntidade)
        return 6;
    if (destinoDaEntidade && retorno)
        return 7;
    return 8;
}

namespace {

// A row without date belongs to no period: it is read by every run, so that its transfer is named
// (DATADA, exigeValor) and the file kept back, never left out of every month's file unseen.
QString periodo(const QString &t = QStringLiteral("T")) {
    return QStringLiteral("(%1.DTLAN IS NULL OR (EXTRACT(YEAR FROM %1.DTLAN) = :EXERCICIO AND %1.DTLAN BETWEEN :DATAINI AND "
                          ":DATAFIM)) ")
        .arg(t);
}

// The columns both kinds give, over the origin account DCO (detail DCO2) and the destination
// account DCD (detail DCD2), the origin entity ORI and the destination entity DST.
//
// The amount is the sum of the transfer's rows that transferencias() gives.
QString colunas(int parte, const QString &numero, const QString &historico) {
    return QStringLiteral(
               "SELECT %1 AS PARTE, %2 AS NUMERO, T.DTLAN, %6 AS VALOR, %3 AS HISTORICO, %4 AS TIPODEVOLUCAO, "
               "T.LIQ_TCE, T.EMP_TCE, T.CONTAORIGEM, T.CONTADESTINO, "
               "ORI.TIPO AS ORI_TIPO, DST.TIPO AS DST_TIPO, ORI.CODAUDESP AS ORI_CODAUDESP, "
               "DST.CODAUDESP AS DST_CODAUDESP, DCO.EMPRESA AS O_EMPRESA, DCD.EMPRESA AS D_EMPRESA, "
               "DCO.BANCO AS O_BANCO, DCO.AGENCIA AS O_AGENCIA_C, "
               "COALESCE(TRIM(DCO.AGENCIA_XML), '') || COALESCE(TRIM(DCO.DVAGENCIA_XML), '') AS O_AGENCIA, "
               "COALESCE(TRIM(DCO.CONTA_XML), '') || COALESCE(TRIM(DCO.DV_CONTA_XML), '') AS O_CONTA, "
               "DCO.AGENCIA_XML AS O_AGENCIA_NUMERO, DCO.CONTA_XML AS O_CONTA_NUMERO, "
               "DCO.TIPOCONTABANCARIA_MA AS O_TIPO, DCO.TIPOCONTAMOV_MA AS O_MOV, DCO2.BALCO_QUVA AS O_QUVA, "
               "DCO2.BALCO_TCE AS O_TCE, DCD.BANCO AS D_BANCO, DCD.AGENCIA AS D_AGENCIA_C, "
               "COALESCE(TRIM(DCD.AGENCIA_XML), '') || COALESCE(TRIM(DCD.DVAGENCIA_XML), '') AS D_AGENCIA, "
               "COALESCE(TRIM(DCD.CONTA_XML), '') || COALESCE(TRIM(DCD.DV_CONTA_XML), '') AS D_CONTA, "
               "DCD.AGENCIA_XML AS D_AGENCIA_NUMERO, DCD.CONTA_XML AS D_CONTA_NUMERO, "
               "DCD.TIPOCONTABANCARIA_MA AS D_TIPO, DCD.TIPOCONTAMOV_MA AS D_MOV, DCD2.BALCO_QUVA AS D_QUVA, "
               "DCD2.BALCO_TCE AS D_TCE, DCD2.FONINDUSO AS D_FONINDUSO, DCD2.FONGRUPO AS D_FONGRUPO, "
               "DCD2.FONCODIGO AS D_FONCODIGO, DCD2.FONRO AS D_FONRO, "
               "RUN.CODAUDESP AS RUN_CODAUDESP, RUN.COD_TCE AS RUN_COD_TCE, %5 AS TESOURO, "
               "ORI.EMPRESA AS ORI_EMPRESA, DST.EMPRESA AS DST_EMPRESA, RUN.EMPRESA AS RUN_EMPRESA, "
               // The accounts' own keys, NULL when the code the transfer holds is NULL or of no
               // account: the run names such a transfer instead of sending empty bank fields.
               "DCO.CONTA AS DCO_CONTA, DCO2.CONTAD AS DCO2_CONTAD, DCD.CONTA AS DCD_CONTA, DCD2.CONTAD AS DCD2_CONTAD, "
               "S.CONTAS_T, S.DATADA_T AS DATADA ")
        .arg(QString::number(parte), numero, historico,
             parte == 1 ? QStringLiteral("T.TIPODEVOLUCAO") : QStringLiteral("CAST(NULL AS VARCHAR(1))"),
             regrascontas::SqlTesouro(), QStringLiteral("S.VALOR_T"));
}

// A transfer typed on several rows (50 + 50 + 25) is one transfer: the court reads its id as unique,
// so it is one line, with its first row's accounts (T) and the sum of its rows in the period. A row
// without amount leaves the sum NULL, so the transfer is named in the log rather than understated.
// Each entity numbers its own transfers (between entities by the origin entity, between accounts
// by the entity of the origin account), so a number two entities hold is two transfers. Rows of one
// transfer that name other accounts would send one account's money as the first row's: CONTAS_T
// counts the accounts' combinations, and more than one is named (exigeValor).
// The rows are grouped in one pass: no index leads with the transfer's number, and looking the
// first row and the sum up for each row read the year's transfers once per transfer.
QString transferencias(int parte) {
    const QString tabela = parte == 1 ? QStringLiteral("TRANSFENTIDADE") : QStringLiteral("TRANSFERENCIA");
    const QString numero = parte == 1 ? QStringLiteral("TRANSFENTIDADE") : QStringLiteral("NTRANSF");
    const QString entidade = parte == 1 ? QStringLiteral("G.ENTIDADEORIGEM")
                                        : QStringLiteral("(SELECT MIN(C.EMPRESA) FROM DESCON C WHERE C.CONTA = G.CONTAORIGEM)");
    QStringList contas;
    for (const char *c : {"CONTAORIGEM", "CONTADORIGEM", "CONTADESTINO", "CONTADDESTINO"})
        contas << QStringLiteral("COALESCE(CAST(G.%1 AS VARCHAR(11)), '')").arg(QLatin1String(c));
    return QStringLiteral("FROM (SELECT G.NUMERO_G AS NUMERO_T, MIN(G.PK_G) AS PRIMEIRA_T, "
                          "IIF(COUNT(*) = COUNT(G.VALOR), SUM(G.VALOR), NULL) AS VALOR_T, "
                          "COUNT(DISTINCT G.CONTAS_G) AS CONTAS_T, IIF(COUNT(*) = COUNT(G.DTLAN), 1, NULL) AS DATADA_T "
                          "FROM (SELECT G.%2 AS NUMERO_G, G.PK_%1 AS PK_G, "
                          "G.VALOR, G.DTLAN, %4 AS ENTIDADE_G, %5 AS CONTAS_G FROM %1 G WHERE %3) G "
                          "GROUP BY G.NUMERO_G, G.ENTIDADE_G) S JOIN %1 T ON T.PK_%1 = S.PRIMEIRA_T ")
        .arg(tabela, numero, periodo(QStringLiteral("G")), entidade, contas.join(QStringLiteral(" || '|' || ")));
}

// Each account and its detail by their first registered row: an account stored twice (two
// databases merged, a row typed again) would otherwise write the transfer once per copy.
QString contas(const QString &entidadeOrigem, const QString &entidadeDestino) {
    const auto conta = [](const char *alias, const char *coluna) {
        return PrimeiraQue(QStringLiteral("DESCON"), QLatin1String(alias), QStringLiteral("PK_DESCON"),
                           QStringLiteral("%1.CONTA = T.%2").arg(QStringLiteral("%1"), QLatin1String(coluna)), true);
    };
    const auto detalhe = [](const char *alias, const char *coluna, const char *colunaDetalhe) {
        return PrimeiraQue(QStringLiteral("DESCON_DETALHE"), QLatin1String(alias), QStringLiteral("PK_DESCON_DETALHE"),
                           QStringLiteral("%1.CONTA = T.%2 AND %1.CONTAD = T.%3")
                               .arg(QStringLiteral("%1"), QLatin1String(coluna), QLatin1String(colunaDetalhe)),
                           true);
    };
    return (conta("DCO", "CONTAORIGEM") + detalhe("DCO2", "CONTAORIGEM", "CONTADORIGEM") +
            conta("DCD", "CONTADESTINO") + detalhe("DCD2", "CONTADESTINO", "CONTADDESTINO") +
            QStringLiteral(
               "LEFT JOIN TABEMPRESA ORI ON ORI.EMPRESA = %1 "
               "LEFT JOIN TABEMPRESA DST ON DST.EMPRESA = %2 "
               "LEFT JOIN TABEMPRESA RUN ON RUN.EMPRESA = :ENTIDADE "))
        .arg(entidadeOrigem, entidadeDestino);
}


QString entreEntidades(Forma forma, const QString &lista) {
    QString filtro;
    if (forma == Forma::Grupo)
        filtro = QStringLiteral("AND DCO.EMPRESA IN ") + lista;
    else if (forma == Forma::Entidade)
        filtro = QStringLiteral("AND (DCO.EMPRESA = :ENTIDADE OR DCD.EMPRESA = :ENTIDADE)");
    return colunas(1, QStringLiteral("T.TRANSFENTIDADE"), QStringLiteral("T.HISTO")) +
           transferencias(1) +
           contas(QStringLiteral("T.ENTIDADEORIGEM"), QStringLiteral("T.ENTIDADEDESTINO")) + QStringLiteral("WHERE ") +
           periodo() + filtro;
}

QString entreContas(const QString &lista) {
    return colunas(2, QStringLiteral("T.NTRANSF"), QStringLiteral("T.NOME")) + transferencias(2) +
           contas(QStringLiteral("DCO.EMPRESA"), QStringLiteral("DCD.EMPRESA")) + QStringLiteral("WHERE ") + periodo() +
           QStringLiteral("AND DCO.EMPRESA IN ") + lista;
}

struct Linha {
    int tipo = 0;
    bool troca = false;
    Conta origem, destino;
    QString agOrigem, ctOrigem, bcOrigem, agDestino, ctDestino, bcDestino;
    QString ugOrigem, ugDestino, subtipo, bancaria;
    QString tipoContaOrigem, movOrigem, tipoOrigem, tipoDestino, tipoContaDestino, movDestino;
    int ordem = 0;
};

// The columns of each side's account, named once (the selection gives them as O_... and D_...).
struct ColunasConta {
    QString tipo, movimento, quva, tce, banco, agencia, conta;
};
const ColunasConta kContaOrigem = {QStringLiteral("O_TIPO"), QStringLiteral("O_MOV"),     QStringLiteral("O_QUVA"),
                                   QStringLiteral("O_TCE"),  QStringLiteral("O_BANCO"),   QStringLiteral("O_AGENCIA"),
                                   QStringLiteral("O_CONTA")};
const ColunasConta kContaDestino = {QStringLiteral("D_TIPO"), QStringLiteral("D_MOV"),     QStringLiteral("D_QUVA"),
                                    QStringLiteral("D_TCE"),  QStringLiteral("D_BANCO"),   QStringLiteral("D_AGENCIA"),
                                    QStringLiteral("D_CONTA")};

Conta conta(const LinhaRegistro &l, const ColunasConta &c) {
    return {l.texto(c.tipo), l.texto(c.movimento), l.texto(c.quva), l.texto(c.tce), l.texto(c.banco)};
}

bool movimentoTesouro(const QString &m) {
    return m == QLatin1String("2") || m == QLatin1String("3");
}

Linha calcula(const ContextoRegistros &ctx, const LinhaRegistro &l, Forma forma) {
    Linha r;
    const bool entidades = l.inteiro(QStringLiteral("PARTE")) == 1;
    const QString run = ctx.entidadeExecucao.trimmed();
    r.origem = conta(l, kContaOrigem);
    r.destino = conta(l, kContaDestino);
    const bool oDaEntidade = l.texto(QStringLiteral("O_EMPRESA")) == run;
    const bool dDaEntidade = l.texto(QStringLiteral("D_EMPRESA")) == run;
    const int tipoOri = int(l.inteiro(QStringLiteral("ORI_TIPO"))), tipoDst = int(l.inteiro(QStringLiteral("DST_TIPO")));
    const bool retorno = entidades && Retorno(tipoOri, tipoDst, l.moeda(QStringLiteral("VALOR")) < Currency(),
                                              l.texto(QStringLiteral("TIPODEVOLUCAO")));
    const int regra = RegraBanco(r.origem, r.destino);
    if (entidades) {
        r.tipo = TipoEntreEntidades(forma, regra, tipoOri, tipoDst, oDaEntidade, dDaEntidade, retorno);
        // A return to the run's entity is reported from its side: the accounts change places.
        r.troca = dDaEntidade && retorno;
    } else {
        r.tipo = regra >= 1 ? regra + 2 : 7;
    }
    r.ordem = Ordem(entidades, regra, oDaEntidade, dDaEntidade, retorno);
    const ColunasConta &o = r.troca ? kContaDestino : kContaOrigem;
    const ColunasConta &d = r.troca ? kContaOrigem : kContaDestino;
    r.bcOrigem = l.texto(o.banco);
    r.agOrigem = l.texto(o.agencia);
    r.ctOrigem = l.texto(o.conta);
    r.bcDestino = l.texto(d.banco);
    r.agDestino = l.texto(d.agencia);
    r.ctDestino = l.texto(d.conta);
    const QString tesouro = l.texto(QStringLiteral("TESOURO"));
    if (entidades) {
        r.ugOrigem = oDaEntidade && movimentoTesouro(r.origem.movimento) ? tesouro
                     : r.troca ? l.texto(QStringLiteral("DST_CODAUDESP"))
                               : l.texto(QStringLiteral("ORI_CODAUDESP"));
        r.ugDestino = dDaEntidade && movimentoTesouro(r.destino.movimento) ? tesouro
                      : r.troca ? l.texto(QStringLiteral("ORI_CODAUDESP"))
                                : l.texto(QStringLiteral("DST_CODAUDESP"));
        r.subtipo = r.destino.quva.startsWith(QLatin1String("3111")) ? QStringLiteral("2") : QString();
        r.bancaria = tipo1(r.destino) || r.destino.quva.startsWith(QLatin1String("3112")) ? QStringLiteral("1") : QString();
    } else {
        r.ugOrigem = r.ugDestino = tesouro;
        r.subtipo = r.origem.quva.startsWith(QLatin1String("3111")) && r.destino.quva.startsWith(QLatin1String("3112"))
                        ? QStringLiteral("2")
                        : QString();
        r.bancaria = QStringLiteral("1");
    }
    const Conta &co = r.troca ? r.destino : r.origem;
    const Conta &cd = r.troca ? r.origem : r.destino;
    if (ctx.exercicio != 2018 && ctx.dm.chkTipoContaDet) {
        r.tipoContaOrigem = r.tipoOrigem = QString::number(regrascontas::ClasseConta(co.quva, co.tce));
        r.tipoContaDestino = r.tipoDestino = QString::number(regrascontas::ClasseConta(cd.quva, cd.tce));
        r.movOrigem = r.movDestino = QStringLiteral("2");
    } else {
        r.tipoContaOrigem = r.tipoOrigem = co.tipo;
        r.movOrigem = co.movimento;
        r.tipoContaDestino = r.tipoDestino = cd.tipo;
        r.movDestino = cd.movimento;
    }
    return r;
}

// The destination detail's source of funds; given in part, it is named and the file kept back (the
// court would read another source, with a zero part).
QString destinacao(ContextoRegistros &ctx, const QString &registro, const LinhaRegistro &l) {
    auto inteiro = [&](const QString &c) {
        const QString t = l.texto(c).trimmed();
        return t.isEmpty() ? QStringLiteral("0") : QString::number(t.toLongLong());
    };
    const QString uso = l.texto(QStringLiteral("D_FONINDUSO")).trimmed();
    const QString detalhe = l.texto(QStringLiteral("D_FONRO")).trimmed();
    if (regrascontas::FonteIncompleta({uso, l.texto(QStringLiteral("D_FONGRUPO")), l.texto(QStringLiteral("D_FONCODIGO")),
                                       detalhe}))
        ctx.rejeita(registro, kFonteIncompletaConta);
    return (uso.isEmpty() ? QStringLiteral("0") : uso) + u'.' + inteiro(QStringLiteral("D_FONGRUPO")) + u'.' +
           Zeros(inteiro(QStringLiteral("D_FONCODIGO")), 2) + u'.' + Zeros(detalhe.isEmpty() ? QStringLiteral("0") : detalhe, 6);
}

const QString kLogUnidade = QStringLiteral("Código da Entidade TCE");
const QString kLogUnidadeDetalhe =
    QStringLiteral("Completar o campo Código da Entidade TCE no Zadiva > Cad.Auxiliares > Entidades Contábeis. ");

Forma formaDa(const ContextoRegistros &ctx) {
    return ctx.grupo == 0 ? Forma::Entidade : ctx.grupo == 1 ? Forma::Grupo : Forma::Todas;
}

void GeraRegistroTransferencia(ContextoRegistros &ctx, const LinhaRegistro &l) {
    const Linha r = calcula(ctx, l, formaDa(ctx));
    const bool entidades = l.inteiro(QStringLiteral("PARTE")) == 1;
    const QDate data = l.data(QStringLiteral("DTLAN"));
    const Currency VALOR = l.moeda(QStringLiteral("VALOR"));
    ArquivoRegistros &a = ctx.arquivo;
    a.grupo(r.ordem);
    const QString id = IdTransferencia(data, entidades ? 2 : 1, l.inteiro(QStringLiteral("NUMERO")));
    // The unit is an entity's court code (the run's for transfers between entities, the origin
    // account's for those between accounts): without it the line would belong to no one. An
    // all-entities run given no entity has no run entity, and its transfers between entities go
    // without that unit, as the court's layout of the run entity's code gives them.
    const QString unidade =
        (entidades ? l.texto(QStringLiteral("RUN_CODAUDESP")) : l.texto(QStringLiteral("ORI_CODAUDESP"))).trimmed();
    if (!entidades || !l.nulo(QStringLiteral("RUN_EMPRESA")))
        ctx.exigeCodigoEntidade(QStringLiteral("Transferência: ") + id,
                                int(l.inteiro(entidades ? QStringLiteral("RUN_EMPRESA") : QStringLiteral("O_EMPRESA"))),
                                unidade);
    a.inicia(14);
    a.campo(id);
    a.campo(unidade);
    a.campoData(l.dataHora(QStringLiteral("DTLAN")));
    a.campoInteiro(r.tipo);
    a.campo(QStringLiteral("F"));
    a.campo(r.tipo == 4 ? r.subtipo : QString());
    a.campo(r.tipo == 7 ? r.bancaria : QString());
    a.campo({});
    if (r.tipo <= 9) {
        a.campo(r.bcOrigem);
        a.campo(r.agOrigem);
        a.campo(r.ctOrigem);
        a.campo(r.ugOrigem);
        a.campo(r.tipoContaOrigem);
        a.campo(r.movOrigem);
    } else {
        for (int i = 0; i < 6; ++i)
            a.campo({});
    }
    if (entidades && r.ugDestino.isEmpty())
        ctx.log(kLogUnidade, kLogUnidadeDetalhe);
    a.campo(r.ugDestino);
    a.campo(r.bcDestino);
    a.campo(r.agDestino);
    a.campo(r.ctDestino);
    a.campo(l, QStringLiteral("TESOURO"));
    a.campo(r.tipoContaDestino);
    a.campo(r.movDestino);
    a.campo(r.tipo == 3 ? l.texto(QStringLiteral("LIQ_TCE")) : QString());
    a.campo(r.tipo == 3 ? l.texto(QStringLiteral("EMP_TCE")) : QString());
    a.campo({});
    a.campo({});
    a.campo(destinacao(ctx, QStringLiteral("Transferência: ") + id, l));
    a.campo(Campo27(r.tipo, TipoAplicacao(r.origem, r.destino), r.tipoDestino));
    a.campo(QStringLiteral("4"));
    // A return booked as a negative amount is reported as the amount returned.
    a.campo(r.tipo == 9 && VALOR < Currency() ? ValorComoTexto(-VALOR) : Valor(VALOR));
    a.campo(Historico(l.texto(QStringLiteral("HISTORICO"))));
    ctx.fim(QStringLiteral("014"), VALOR);
}

// 2018 writes both kinds in one line form of its own.
void GeraLinha2018(ContextoRegistros &ctx, const LinhaRegistro &l, const Linha &r, const QString &tipo,
                   const QString &unidade, const QString &ctOrigem, const QString &ctDestino,
                   const QString &tipoAplicacao, const QString &codigo, bool entidades, int entidadeDaUnidade,
                   const QString &colunaDaUnidade) {
    const Currency VALOR = l.moeda(QStringLiteral("VALOR"));
    const QString id = IdTransferencia(l.data(QStringLiteral("DTLAN")), entidades ? 2 : 1, l.inteiro(QStringLiteral("NUMERO")));
    // entidadeDaUnidade < 0: no run entity (see GeraRegistroTransferencia), the unit goes as it is.
    if (entidadeDaUnidade >= 0)
        ctx.exigeCodigoEntidade(QStringLiteral("Transferência: ") + id, entidadeDaUnidade, unidade.trimmed(), colunaDaUnidade);
    ArquivoRegistros &a = ctx.arquivo;
    a.inicia(14);
    a.campo(id);
    a.campo(unidade.trimmed());
    a.campoData(l.dataHora(QStringLiteral("DTLAN")));
    a.campo(tipo.trimmed());
    a.campo(ctOrigem.isEmpty() ? QStringLiteral("V") : QStringLiteral("F"));
    a.campo(tipo == QLatin1String("4") ? r.subtipo : QString());
    a.campo(tipo == QLatin1String("7") ? r.bancaria : QString());
    a.campo(tipo == QLatin1String("10") ? QStringLiteral("1") : QString());
    a.campo(r.bcOrigem);
    a.campo(entidades ? l.texto(QStringLiteral("O_AGENCIA_C")) : r.agOrigem);
    a.campo(ctOrigem);
    a.campo(r.ugOrigem);
    a.campo(r.tipoContaOrigem);
    a.campo(r.movOrigem);
    a.campo(r.ugDestino);
    a.campo(r.bcDestino);
    a.campo(entidades ? l.texto(QStringLiteral("D_AGENCIA_C")) : r.agDestino);
    a.campo(ctDestino);
    if (entidades && r.ugDestino.isEmpty())
        ctx.log(kLogUnidade, kLogUnidadeDetalhe);
    a.campo(r.ugDestino);
    a.campo(r.tipoContaDestino);
    a.campo(r.movDestino);
    a.campo(entidades ? QString() : l.texto(QStringLiteral("LIQ_TCE")));
    a.campo(entidades ? QString() : l.texto(QStringLiteral("EMP_TCE")));
    a.campo({});
    a.campo({});
    a.campo(destinacao(ctx, QStringLiteral("Transferência: ") + id, l));
    a.campo(tipoAplicacao);
    a.campo(QStringLiteral("4"));
    a.campoValor(VALOR);
    a.campo(Historico(l.texto(QStringLiteral("HISTORICO"))));
    ctx.fim(codigo, VALOR);
}

void GeraRegistroTransferenciaZadiva(ContextoRegistros &ctx, const LinhaRegistro &l) {
    const Linha r = calcula(ctx, l, Forma::Entidade);
    GeraLinha2018(ctx, l, r, Inteiro(r.tipo), l.texto(QStringLiteral("ORI_CODAUDESP")), r.ctOrigem, r.ctDestino,
                  TipoAplicacao(r.origem, r.destino), QStringLiteral("014A"), false, int(l.inteiro(QStringLiteral("O_EMPRESA"))),
                  QStringLiteral("CODAUDESP"));
}

void GeraRegistroTransferenciaEntidades(ContextoRegistros &ctx, const LinhaRegistro &l) {
    Linha r;
    r.origem = conta(l, kContaOrigem);
    r.destino = conta(l, kContaDestino);
    r.bcOrigem = r.origem.banco;
    r.bcDestino = r.destino.banco;
    r.ugOrigem = l.texto(QStringLiteral("ORI_CODAUDESP"));
    r.ugDestino = l.texto(QStringLiteral("DST_CODAUDESP"));
    r.tipoContaOrigem = r.tipoOrigem = r.origem.tipo;
    r.movOrigem = r.origem.movimento;
    r.tipoContaDestino = r.tipoDestino = r.destino.tipo;
    r.movDestino = r.destino.movimento;
    r.subtipo = r.destino.quva.startsWith(QLatin1String("3111")) ? QStringLiteral("2") : QString();
    r.bancaria = tipo1(r.destino) ? QStringLiteral("1") : QString();
    QString tipo;
    if (l.inteiro(QStringLiteral("DST_TIPO")) == 2)
        tipo = QStringLiteral("8");
    else if (l.inteiro(QStringLiteral("ORI_TIPO")) == 2)
        tipo = QStringLiteral("9");
    else if (!r.destino.tipo.isEmpty() && !tipo1(r.destino))
        tipo = QStringLiteral("5");
    else if (tipo1(r.destino))
        tipo = QStringLiteral("7");
    const QString id = IdTransferencia(l.data(QStringLiteral("DTLAN")), 2, l.inteiro(QStringLiteral("NUMERO")));
    const QString ctOrigem = l.texto(QStringLiteral("CONTAORIGEM"));
    const QString ctDestino = l.texto(QStringLiteral("CONTADESTINO"));
    if (r.tipoOrigem.trimmed().isEmpty())
        ctx.log(QStringLiteral("Transferência entre entidades: ") + id,
                QStringLiteral("Conta Bancária: ") + ctOrigem + QStringLiteral(", completar informações do tipo da conta bancária."));
    if (r.tipoDestino.trimmed().isEmpty())
        ctx.log(QStringLiteral("Transferência entre entidades: ") + id,
                QStringLiteral("Conta Bancária: ") + ctDestino + QStringLiteral(", completar informações do tipo da conta bancária."));
    // A group or all-entities run reports every transfer under the court code of the run's entity.
    const QString unidade = ctx.grupo == 0 ? l.texto(QStringLiteral("ORI_CODAUDESP")) : l.texto(QStringLiteral("RUN_COD_TCE"));
    const QString aplicacao = !r.destino.tipo.isEmpty() && !tipo1(r.destino) ? r.origem.movimento : QString();
    GeraLinha2018(ctx, l, r, tipo, unidade, ctOrigem, ctDestino, aplicacao, QStringLiteral("014B"), true,
                  ctx.grupo == 0                     ? int(l.inteiro(QStringLiteral("ORI_EMPRESA")))
                  : l.nulo(QStringLiteral("RUN_EMPRESA")) ? -1
                                                          : int(l.inteiro(QStringLiteral("RUN_EMPRESA"))),
                  ctx.grupo == 0 ? QStringLiteral("CODAUDESP") : QStringLiteral("COD_TCE"));
}

const QString kSolucaoTransferencia =
    QStringLiteral("Informe o valor e as contas em todas as linhas da transferência no módulo Zadiva: "
                   "Conta Corrente, Transferências");

// The transfer's amount (the sum of its rows) must be there: one row without it keeps the file back.
// So must the destination account and its detail, whose bank, agency, account and source of funds
// every year's line carries. The origin account and its detail are required from 2019 on; the 2018
// line marks a transfer without origin account as a book transfer ("V" in its fifth field), so
// there the origin stays optional and is written blank.
void exigeValor(FonteRegistros &fonte, bool exigeOrigem) {
    fonte.rotulo = QStringLiteral("Transferência: ");
    fonte.chave = QStringLiteral("NUMERO");
    fonte.exigidos = {{QStringLiteral("VALOR"), QStringLiteral("Valor da transferência (VALOR)"), kSolucaoTransferencia},
                      {QStringLiteral("DATADA"), QStringLiteral("Data da transferência (DTLAN)"),
                       QStringLiteral("Informe a data em todas as linhas da transferência no módulo Zadiva: "
                                      "Conta Corrente, Transferências")},
                      kExigeContaDestinoTransferencia, kExigeDetalheContaDestinoTransferencia};
    if (exigeOrigem)
        fonte.exigidos << kExigeContaOrigemTransferencia << kExigeDetalheContaOrigemTransferencia;
    // The kinds of the two entities decide the transfer's kind (a share, its return): without one
    // it would go as another kind.
    fonte.exigidos << ValorExigido{QStringLiteral("ORI_EMPRESA"), QStringLiteral("Entidade de origem da transferência"),
                                   kSolucaoTransferencia}
                   << ValorExigido{QStringLiteral("DST_EMPRESA"), QStringLiteral("Entidade de destino da transferência"),
                                   kSolucaoTransferencia};
    // Rows of one transfer that name other accounts (transferencias): the line is written with the
    // first row's, and the file kept back until the user types each transfer under its own number.
    // The bank of each account is sent, and decides the transfer's kind (a bank account to the cash
    // of bank "000"): an account without it would go as another kind, its bank fields empty. An
    // account the transfer names but the register lacks is named by the exigidos.
    // From 2019 the branch and number are sent too (2018 sends the branch as typed).
    static const ValorExigido kBancoOrigem = {
        QStringLiteral("O_BANCO"), QStringLiteral("Banco da conta bancária de origem da transferência (BANCO)"),
        QStringLiteral("Informe o banco no cadastro da conta bancária de origem, no módulo Zadiva")};
    static const ValorExigido kBancoDestino = {
        QStringLiteral("D_BANCO"), QStringLiteral("Banco da conta bancária de destino da transferência (BANCO)"),
        QStringLiteral("Informe o banco no cadastro da conta bancária de destino, no módulo Zadiva")};
    static const ContextoRegistros::ContaExigida kOrigem = {
        QStringLiteral("DCO_CONTA"), QStringLiteral("O_BANCO"), QStringLiteral("O_AGENCIA_NUMERO"),
        QStringLiteral("O_CONTA_NUMERO"), QStringLiteral(" de origem da transferência"),
        QStringLiteral("Informe o banco, a agência e o número no cadastro da conta bancária de origem, no módulo Zadiva")};
    static const ContextoRegistros::ContaExigida kDestino = {
        QStringLiteral("DCD_CONTA"), QStringLiteral("D_BANCO"), QStringLiteral("D_AGENCIA_NUMERO"),
        QStringLiteral("D_CONTA_NUMERO"), QStringLiteral(" de destino da transferência"),
        QStringLiteral("Informe o banco, a agência e o número no cadastro da conta bancária de destino, no módulo Zadiva")};
    fonte.escreve = [escreve = fonte.escreve](ContextoRegistros &ctx, const LinhaRegistro &l) {
        const QString registro = QStringLiteral("Transferência: ") + l.texto(QStringLiteral("NUMERO"));
        if (l.inteiro(QStringLiteral("CONTAS_T")) > 1)
            ctx.rejeita(registro, {QStringLiteral("Linhas da transferência com contas de origem ou de destino diferentes"),
                                   QStringLiteral("Lance cada transferência com o seu número no módulo Zadiva: Conta "
                                                  "Corrente, Transferências")});
        if (ctx.exercicio != 2018) {
            ctx.exigeContaBancaria(registro, l, kOrigem);
            ctx.exigeContaBancaria(registro, l, kDestino);
        } else {
            if (!l.nulo(QStringLiteral("DCO_CONTA")))
                ctx.exigeCodigo(registro, l.texto(QStringLiteral("O_BANCO")), kBancoOrigem);
            if (!l.nulo(QStringLiteral("DCD_CONTA")))
                ctx.exigeCodigo(registro, l.texto(QStringLiteral("D_BANCO")), kBancoDestino);
        }
        escreve(ctx, l);
    };
}

// A transfer belongs to the entity of its origin account: one whose origin account is NULL, of no
// account or of an account without entity belongs to none, and the runs' selections, which take
// the transfers of their entities' accounts, left it out of every file. It is named by every run of
// its period (2018 sends a transfer without origin account as a book transfer: there only the
// account of nothing or without entity is named).
LigacaoExigida semEntidade(const char *tabela, const char *numero) {
    return {QStringLiteral("SELECT DISTINCT T.%2 AS NOME FROM %1 T "
                           "WHERE (T.DTLAN IS NULL OR (EXTRACT(YEAR FROM T.DTLAN) = :EXERCICIO "
                           "AND T.DTLAN BETWEEN :DATAINI AND :DATAFIM)) "
                           "AND (T.CONTAORIGEM IS NOT NULL OR :EXERCICIO <> 2018) "
                           "AND NOT EXISTS (SELECT 1 FROM DESCON C WHERE C.CONTA = T.CONTAORIGEM AND C.EMPRESA IS NOT NULL) "
                           "ORDER BY 1")
                .arg(QLatin1String(tabela), QLatin1String(numero)),
            QStringLiteral("Transferência: "),
            {QStringLiteral("Conta bancária de origem da transferência (CONTAORIGEM) não informada, não cadastrada ou "
                            "sem entidade"),
             QStringLiteral("Informe a conta de origem da transferência no módulo Zadiva: Conta Corrente, "
                            "Transferências, e a entidade da conta no cadastro da conta bancária")},
            true};
}
const LigacaoExigida kSemEntidadeContas = semEntidade("TRANSFERENCIA", "NTRANSF");
const LigacaoExigida kSemEntidadeEntidades = semEntidade("TRANSFENTIDADE", "TRANSFENTIDADE");

ParametrosRegistro parametros(const ContextoRegistros &ctx) {
    return ParametrosRegistro()
        .add(QStringLiteral("EXERCICIO"), ctx.exercicio)
        .add(QStringLiteral("DATAINI"), ctx.dtIni)
        .add(QStringLiteral("DATAFIM"), ctx.dtFim)
        .add(QStringLiteral("ENTIDADE"), ctx.entidadeExecucao.trimmed());
}

} // namespace

QString SqlTransferencias(Forma forma, const QString &lista) {
    // UNION ALL: each selection gives one row per transfer, and PARTE tells the kinds apart.
    return QStringLiteral("SELECT * FROM (") + entreEntidades(forma, lista) + QStringLiteral(" UNION ALL ") + entreContas(lista) +
           QStringLiteral(")");
}

QString SqlTRANSFERENCIA_A() {
    return entreContas(QStringLiteral("(:COD)")) + QStringLiteral(" ORDER BY T.DTLAN, T.NTRANSF");
}

QString SqlTRANSFERENCIA_B(Forma forma, const QString &lista) {
    QString filtro;
    if (forma == Forma::Grupo)
        filtro = QStringLiteral("AND DCO.EMPRESA IN ") + lista;
    else if (forma == Forma::Entidade)
        filtro = QStringLiteral("AND DCO.EMPRESA = :ENTIDADE");
    return colunas(1, QStringLiteral("T.TRANSFENTIDADE"), QStringLiteral("T.HISTO")) + transferencias(1) +
           contas(QStringLiteral("T.ENTIDADEORIGEM"), QStringLiteral("T.ENTIDADEDESTINO")) + QStringLiteral("WHERE ") +
           periodo() + filtro + QStringLiteral(" ORDER BY T.DTLAN, T.TRANSFENTIDADE");
}

void Registra() {
    FonteRegistros todas;
    todas.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        ParametrosRegistro p = parametros(ctx);
        const QString lista = p.lista(QStringLiteral("E"), ctx.entidades);
        // The court's order is by ORDEM, then by date. ORDEM comes from the bank rules, which live
        // here: the selection gives the dates' order and each line is held under its ORDEM
        // (GeraRegistroTransferencia) until the run has read every transfer.
        return ctx.consultas.abre(SqlTransferencias(formaDa(ctx), lista) + QStringLiteral(" ORDER BY DTLAN, PARTE, NUMERO"),
                                  p);
    };
    todas.escreve = &GeraRegistroTransferencia;
    exigeValor(todas, true);
    todas.ligacoes = {kSemEntidadeEntidades, kSemEntidadeContas};
    registraFonteRegistros(fontes::Transferencia, todas);

    FonteRegistros contas;
    contas.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        ParametrosRegistro p = parametros(ctx);
        p.add(QStringLiteral("COD"), ctx.entidade);
        return ctx.consultas.abre(SqlTRANSFERENCIA_A(), p);
    };
    contas.escreve = &GeraRegistroTransferenciaZadiva;
    exigeValor(contas, false);
    contas.ligacoes = {kSemEntidadeContas};
    registraFonteRegistros(fontes::TransferenciaA, contas);

    FonteRegistros entidades;
    entidades.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        ParametrosRegistro p = parametros(ctx);
        const Forma forma = formaDa(ctx);
        const QString lista = forma == Forma::Grupo ? p.lista(QStringLiteral("E"), ctx.entidades) : QString();
        return ctx.consultas.abre(SqlTRANSFERENCIA_B(forma, lista), p);
    };
    entidades.escreve = &GeraRegistroTransferenciaEntidades;
    exigeValor(entidades, false);
    entidades.ligacoes = {kSemEntidadeEntidades};
    registraFonteRegistros(fontes::TransferenciaB, entidades);
}

} // namespace registrotransferencia
