// Files 14 to 17 of 2024 on: the agreements with their amendments, and the start and completion of the
// public works of the contracts, from the suite's own registers alone.
#include "sinc_contrata/files/Arquivos2024.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc_contrata/files/ContrataSql.h"
#include "sinc_contrata/files/ContrataValores.h"

using namespace Qt::StringLiterals;

namespace {

const QString kPartes = u" JOIN DESFOR CC ON CC.CODIF = C.CODIF_CONC JOIN DESFOR CV ON CV.CODIF = C.CODIF"_s;

QString convenios(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT CC.INSMF AS CNPJ_CONCEDENTE, C.CONVENIO AS ID_CONVENIO, CV.INSMF AS CNPJ_CONVENENTE,"
           " C.TIPO_ATIVIDADE, C.NUMCONV, C.ANO, C.PROCESSO, D.BANCO, D.AGENCIA, D.CONTA AS CONTA_BANCO, C.ESPECIF,"
           " C.DTASSI, C.DATA, C.DTVENC, C.VALORCONTRAPARTIDA, C.VALOR FROM CADCONV C"_s +
           kPartes + u" LEFT JOIN DESCON D ON D.CONTA = C.CONTA WHERE C.EMPRESA IN "_s + ent +
           u" AND C.DATA BETWEEN :INICIO AND :FIM ORDER BY C.EMPRESA, C.CONVENIO"_s;
}

// The court takes no agreement without its bank account; the user is told which one to mend.
bool comConta(ContrataArquivo &a, SincWriterShell &s) {
    if (!a.q().nulo(u"CONTA_BANCO"))
        return true;
    s.AdicionaErro(14, u"CONVENIO"_s, a.q().texto(u"ID_CONVENIO"), u"CONTA NÃO RELACIONADA AO CONVENIO"_s,
                   u"INFORME NO MODULO ZADIVA/CADASTRO AUXILIARES/CONVÊNIOS A CONTA QUE É UTILIZADA PARA O REPASSE!"_s);
    return false;
}

QList<SincJsonMembro> membrosConvenio(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONVENIO");
    return {
        a.texto(u"cnpj_concedente"_s, SomenteNumeros(q.texto(u"CNPJ_CONCEDENTE"))),
        a.texto(u"id_convenio"_s, id),
        a.texto(u"cnpj_convenente"_s, SomenteNumeros(q.texto(u"CNPJ_CONVENENTE"))),
        a.numero(s, u"tipo_convenio"_s, q.texto(u"TIPO_ATIVIDADE"), id),
        a.numero(s, u"numero_convenio"_s, q.texto(u"NUMCONV"), id),
        a.codigo(s, u"ano_convenio"_s, q.texto(u"ANO"), 4, id),
        a.numero(s, u"numero_processo"_s, q.texto(u"PROCESSO"), id),
        a.codigo(s, u"ano_processo"_s, q.texto(u"ANO"), 4, id),
        a.texto(u"codigo_banco"_s, q.texto(u"BANCO")),
        a.texto(u"numero_agencia"_s, q.texto(u"AGENCIA")),
        a.texto(u"numero_conta_bancaria"_s, q.texto(u"CONTA_BANCO")),
        a.texto(u"objeto"_s, RetiraQuebraLinha(q.texto(u"ESPECIF"))),
        a.data(s, u"data_assinatura"_s, q.campo(u"DTASSI"), id),
        a.texto(u"data_inicio"_s, a.data(q.campo(u"DATA"))),
        a.texto(u"data_fim"_s, a.data(q.campo(u"DTVENC"))),
        a.valor(s, u"contrapartida"_s, q.campo(u"VALORCONTRAPARTIDA"), id),
        a.valor(s, u"valor"_s, q.campo(u"VALOR"), id),
    };
}

QString alteracoesConvenio(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT CC.INSMF AS CNPJ_CONCEDENTE, C.CONVENIO AS ID_CONVENIO, CV.INSMF AS CNPJ_CONVENENTE,"
           " A.TIPO_ADITIVO, A.VALOR AS VALOR_ADITIVO, A.TERMO, EXTRACT(YEAR FROM A.DTLAN) AS ANO_TERMO, C.PROCESSO,"
           " C.ANO, A.DESCRICAO, A.DTLAN, COALESCE(A.DATAINSC, A.DTLAN) AS INICIO, A.DATAENCERRAMENTO, C.VALOR"
           " FROM CADCONVADITAMENTO A JOIN CADCONV C ON C.PK_CADCONV = A.FK_CADCONV"_s +
           kPartes + u" WHERE C.EMPRESA IN "_s + ent +
           u" AND A.DTLAN BETWEEN :INICIO AND :FIM ORDER BY C.EMPRESA, C.CONVENIO, A.DTLAN, A.TERMO"_s;
}

QList<SincJsonMembro> membrosAlteracaoConvenio(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONVENIO");
    const vesko::Currency aditivo = q.valor(u"VALOR_ADITIVO");
    const vesko::db::Value total =
        q.nulo(u"VALOR") ? vesko::db::Value() : vesko::db::Value(q.valor(u"VALOR") + aditivo);
    return {
        a.texto(u"cnpj_concedente"_s, SomenteNumeros(q.texto(u"CNPJ_CONCEDENTE"))),
        a.texto(u"id_convenio"_s, id),
        a.texto(u"cnpj_convenente"_s, SomenteNumeros(q.texto(u"CNPJ_CONVENENTE"))),
        a.numero(s, u"tipo_termo"_s,
                 QString::number(ContrataValores::tipoTermoConvenio(q.texto(u"TIPO_ADITIVO"), aditivo)), id),
        a.texto(u"numero_termo"_s, SomenteNumeros(q.texto(u"TERMO"))),
        a.codigo(s, u"ano_termo"_s, q.texto(u"ANO_TERMO"), 4, id),
        a.numero(s, u"numero_processo"_s, q.texto(u"PROCESSO"), id),
        a.texto(u"ano_processo"_s, SomenteNumeros(q.texto(u"ANO"))),
        a.texto(u"objeto"_s, q.texto(u"DESCRICAO").left(120)),
        a.data(s, u"data_assinatura"_s, q.campo(u"DTLAN"), id),
        a.texto(u"data_inicio"_s, a.data(q.campo(u"INICIO"))),
        a.texto(u"data_fim"_s, a.data(q.campo(u"DATAENCERRAMENTO"))),
        a.valor(s, u"valor"_s, total, id),
    };
}

// One row per link between a work and a contract.
QString obras(SincParametros &p, const SincRun &run, const QString &data) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT E.CGC, T.GANTOR, O.NUMERO, O.LAT_INICIAL, O.LONG_INICIAL, O.LAT_FINAL, O.LONG_FINAL,"
           " O.DATAINI, O.DATAREC FROM CONTRATOS_OBRA C JOIN CONTRATOS T ON T.PK_CONTRATOS = C.FK_CONTRATOS"
           " JOIN CADOBRA O ON O.PK_CADOBRA = C.FK_CADOBRA JOIN TABEMPRESA E ON E.EMPRESA = T.EMPRESA"
           " WHERE E.EMPRESA IN "_s +
           ent + u" AND O."_s + data + u" BETWEEN :INICIO AND :FIM ORDER BY O.NUMERO, T.GANTOR"_s;
}

QList<SincJsonMembro> membrosObraInicio(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"NUMERO") + u" / "_s + q.texto(u"GANTOR");
    // The court reads the coordinates as the signed decimals the register keeps.
    using ContrataValores::coordenada;
    return {
        a.texto(u"cnpj_contratante"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_contrato"_s, q.texto(u"GANTOR")),
        a.texto(u"id_obra"_s, q.texto(u"NUMERO")),
        a.texto(u"inicio_segmento_latitude"_s, coordenada(q.texto(u"LAT_INICIAL"))),
        a.numero(s, u"inicio_segmento_longitude"_s, coordenada(q.texto(u"LONG_INICIAL")), id),
        a.numero(s, u"fim_segmento_latitude"_s, coordenada(q.texto(u"LAT_FINAL")), id),
        a.numero(s, u"fim_segmento_longitude"_s, coordenada(q.texto(u"LONG_FINAL")), id),
        a.texto(u"data_inicio"_s, a.data(q.campo(u"DATAINI"))),
    };
}

QList<SincJsonMembro> membrosObraFim(ContrataArquivo &a, SincWriterShell &) {
    const SincConsulta &q = a.q();
    return {
        a.texto(u"cnpj_contratante"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_obra"_s, q.texto(u"NUMERO")),
        a.texto(u"data_recebimento"_s, a.data(q.campo(u"DATAREC"))),
    };
}

} // namespace

QList<DefinicaoArquivo> arquivos2024Convenios() {
    return {
        {u"14. Convênio"_s, u"convenio.json"_s, u"14. CONVENIO"_s, 14, u"CONVENIO"_s, &convenios, &membrosConvenio,
         &comConta},
        {u"15. Alteração-Convênio"_s, u"alteracao_convenio.json"_s, u"15. ALTERACAO CONVENIO"_s, 15,
         u"ALTERACAO CONVENIO"_s, &alteracoesConvenio, &membrosAlteracaoConvenio},
        {u"16. Obra-Início"_s, u"obra_inicio.json"_s, u"16. OBRA INICIO"_s, 16, u"OBRA INICIO"_s,
         [](SincParametros &p, const SincRun &r) { return obras(p, r, u"DATAINI"_s); }, &membrosObraInicio},
        {u"17. Obra-Fim"_s, u"obra_fim.json"_s, u"17. OBRA FIM"_s, 17, u"OBRA FIM"_s,
         [](SincParametros &p, const SincRun &r) { return obras(p, r, u"DATACON"_s); }, &membrosObraFim},
    };
}

const QList<DefinicaoArquivo> &arquivosContrata2024() {
    static const QList<DefinicaoArquivo> lista = arquivos2024Procedimentos() + arquivos2024Contratos() + arquivos2024Convenios();
    return lista;
}
