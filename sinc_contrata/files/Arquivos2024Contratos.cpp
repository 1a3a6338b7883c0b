// Files 7 to 13 of 2024 on: the price-registration records with their bodies and the suppliers'
// classification, the contracts with their amendments, the commitments standing for a contract and
// the contractors' sanctions.
#include "sinc_contrata/files/Arquivos2024.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc_contrata/files/ContrataSql.h"
#include "sinc_contrata/files/ContrataValores.h"

using namespace Qt::StringLiterals;
using namespace ContrataSql;

namespace {

const QString kSemContratacao = u"('DP', 'DE', 'CR', 'IN', 'AA')"_s;
const QString kSolucaoFornecedor =
    u"INFORME NO MODULO ZADIVA, CADASTROS AUXILIARES, 3 - FORNECEDORES, FORNECEDORES"_s;

// The ata of a purchasing row: the adhered body's record number, else the own record's, up to "/".
const QString kAta = antesDaBarra(u"COALESCE(C.CONTROLE_ATA_ORGAO_CARONA, C.CONTROLE_ATA_RP)"_s);
const QString kFiltroAta = u" AND COALESCE(C.CONTROLE_ATA_ORGAO_CARONA, C.CONTROLE_ATA_RP) <> ''"_s;

QString entidadesAta(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(tipo(Tabela::Licitatorio)) +
           u" AS ID_CONTRATACAO, "_s + txt(u"F.INSMF"_s, 20) + u" AS INSMF, "_s +
           txt(u"CASE WHEN COALESCE(C.CARONA, 'N') = 'S' THEN 'P' ELSE 'N' END"_s, 1) +
           u" AS PERFIL, CAST(C.DTAUTORIZA_CARONA_RP AS DATE) AS DATAE, "_s +
           txt(u"CASE WHEN C.CODIF_ORGAO_CARONA IS NULL THEN 'N' ELSE 'S' END"_s, 1) +
           u" AS COM_ORGAO FROM CADLIC C JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA LEFT JOIN DESFOR F ON F.CODIF = C.CODIF_ORGAO_CARONA"
           " WHERE E.EMPRESA IN "_s +
           ent + u" AND "_s + noPeriodo(u"C.DTHOM"_s) +
           u" AND COALESCE(C.CODMOD, L.CODMOD) NOT IN (1, 5, 11, 12) UNION SELECT "_s + txt(u"E.CGC"_s, 18) +
           u", "_s + txt(u"P.ID"_s, 40) + u", "_s + txt(u"F.INSMF"_s, 20) + u", "_s +
           txt(u"CASE WHEN O.PERFIL = 'G' OR O.PERFIL IS NULL THEN 'P' ELSE O.PERFIL END"_s, 1) +
           u", P.DTSESSAO, "_s + txt(u"'S'"_s, 1) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN VESKO_ORGAOS O ON O.PROCEDIMENTO = P.PROCEDIMENTO"
           " JOIN DESFOR F ON F.CODIF = O.CODIF JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE P.EMPRESA IN "_s +
           ent + u" AND P.DTRES BETWEEN :INICIO AND :FIM AND P.CODPROC NOT IN "_s + kSemContratacao +
           u" ORDER BY 2, 3"_s;
}

QList<SincJsonMembro> membrosEntidadeAta(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    // The body's document when the row names a body, the entity's own CNPJ when the entity is the
    // only body of its record.
    const QString documento = q.texto(q.texto(u"COM_ORGAO") == u"S" ? u"INSMF" : u"CGC");
    if (SomenteNumeros(documento).isEmpty())
        a.rejeita(s, id, u"CNPJ DO ORGAO INVALIDO"_s, kSolucaoFornecedor);
    return {
        a.texto(u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_procedimento"_s, id),
        a.texto(u"cnpj_entidade"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.texto(u"perfil"_s, q.texto(u"PERFIL")),
        a.texto(u"data_aceite"_s, a.data(q.campo(u"DATAE"))),
    };
}

QString atas(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(u"'AA'"_s) + u" AS ID_CONTRATACAO, "_s +
           txt(kAta, 20) + u" AS ATA, "_s + txt(u"COALESCE(C.ANO_ORGAO_CARONA, C.PROCESSO_ANO)"_s, 10) +
           u" AS ANOATA, CAST(C.VALOR AS NUMERIC(18,2)) AS VALOR,"
           " COALESCE(C.DT_ATA_ORGAO_CARONA, CAST(C.DTREAL AS DATE)) AS INICIO,"
           " DATEADD(365 DAY TO COALESCE(C.DT_ATA_ORGAO_CARONA, CAST(C.DTREAL AS DATE))) AS FIM, "_s +
           txt(u"F.INSMF"_s, 20) + u" AS INSMF, "_s + txt(u"COALESCE(P.SEQUENCIAL, 0)"_s, 50) +
           u" AS ID_PNCP FROM CADLIC C JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA LEFT JOIN CADLIC_PNCP P ON P.FK_CADLIC = C.PK_CADLIC"
           " LEFT JOIN DESFOR F ON F.CODIF = C.CODIF_ORGAO_CARONA WHERE E.EMPRESA IN "_s +
           ent + kFiltroAta + u" AND "_s + noPeriodo(u"C.DTHOM"_s) + u" UNION SELECT "_s + txt(u"E.CGC"_s, 18) +
           u", "_s + txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.NUMATA"_s, 20) + u", "_s +
           txt(u"P.ANOATA"_s, 10) + u", CAST(P.VRINICIAL AS NUMERIC(18,2)), P.VIGENI, P.VIGENF, "_s +
           txt(u"F.INSMF"_s, 20) + u", "_s + txt(u"P.ID_PNCP"_s, 50) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN VESKO_ORGAOS O ON O.PROCEDIMENTO = P.PROCEDIMENTO"
           " JOIN DESFOR F ON F.CODIF = O.CODIF JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE P.EMPRESA IN "_s +
           ent + u" AND P.NUMATA <> '' AND P.DTRES BETWEEN :INICIO AND :FIM AND O.PERFIL = 'G' ORDER BY 2, 8"_s;
}

QList<SincJsonMembro> membrosAta(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    const QString inicio = a.data(q.campo(u"INICIO"));
    return {
        a.texto(u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_procedimento"_s, id),
        a.texto(u"id_ata_pncp"_s,
                ContrataValores::pncp(q.texto(u"CGC"), q.texto(u"ID_PNCP"), q.texto(u"ANOATA"), u"-1-"_s)),
        a.texto(u"cnpj_gerenciador"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.texto(u"numero_ata"_s, q.texto(u"ATA")),
        a.codigo(s, u"ano_ata"_s, q.texto(u"ANOATA"), 4, id),
        a.texto(u"data_assinatura"_s, inicio),
        a.texto(u"data_inicio"_s, inicio),
        a.texto(u"data_fim"_s, a.data(q.campo(u"FIM"))),
        a.valor(s, u"valor"_s, q.campo(u"VALOR"), id),
    };
}

QString classificacoes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(u"'AA'"_s) + u" AS ID_CONTRATACAO, "_s +
           txt(kAta, 20) + u" AS ATA, "_s + txt(u"COALESCE(C.ANO_ORGAO_CARONA, C.PROCESSO_ANO)"_s, 10) +
           u" AS ANOATA, "_s + txt(u"F.INSMF"_s, 20) + u" AS INSMF, "_s + txt(u"RF.SUBEM"_s, 10) +
           u" AS CLASSIFICA FROM PROLICS LF JOIN CADPRO_FINAL RF ON RF.NUMLIC = LF.NUMLIC"
           " AND RF.ULT_SESSAO = LF.SESSAO AND RF.CODIF = LF.CODIF"
           " JOIN CADLIC_SESSAO S ON S.PK_CADLIC_SESSAO = LF.FK_CADLIC_SESSAO"
           " JOIN CADLIC C ON C.PK_CADLIC = S.FK_CADLIC JOIN DESFOR F ON F.PK_DESFOR = LF.FK_DESFOR"
           " JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE E.EMPRESA IN "_s +
           ent + kFiltroAta + u" AND "_s + noPeriodo(u"C.DTHOM"_s) +
           u" AND TRIM(COALESCE(RF.STATUS, 'C')) = 'C' UNION SELECT "_s + txt(u"E.CGC"_s, 18) + u", "_s +
           txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.NUMATA"_s, 20) + u", "_s + txt(u"P.ANOATA"_s, 10) +
           u", "_s + txt(u"F.INSMF"_s, 20) + u", "_s + txt(u"L.CLASSIFICA"_s, 10) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN VESKO_LICITANTES L ON L.PROCEDIMENTO = P.PROCEDIMENTO"
           " JOIN DESFOR F ON F.CODIF = L.CODIF JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE P.EMPRESA IN "_s +
           ent + u" AND P.CODPROC = 'AA' AND P.DTRES BETWEEN :INICIO AND :FIM ORDER BY 2, 6, 5"_s;
}

QList<SincJsonMembro> membrosClassificacao(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    return {
        a.texto(u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_procedimento"_s, id),
        a.texto(u"numero_ata"_s, q.texto(u"ATA")),
        a.codigo(s, u"ano_ata"_s, q.texto(u"ANOATA"), 4, id),
        a.texto(u"licitante"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.numero(s, u"ordem"_s, q.texto(u"CLASSIFICA"), id),
    };
}

QString contratos(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT E.CGC, T.GANTOR AS ID_CONTRATO, COALESCE(P.SEQUENCIAL, 0) AS ID_PNCP,"
           " T.CONTRATO_XML AS ID_CONTRATACAO, T.CODIGO, T.ANO AS ANOCONTRATO, F.INSMF, "_s +
           processo() +
           u" AS PROCESSO, L.PROCESSO_ANO, T.OBJETO, T.DTASSI, T.DTPUBL, T.VIGENI, T.VIGENF, E.CPF_AUTORID, T.VALCON"
           " FROM CONTRATOS T JOIN CADLICITACAO L ON L.NLICITACAO = T.NUMLIC"
           " JOIN TABEMPRESA E ON E.EMPRESA = T.EMPRESA JOIN DESFOR F ON F.CODIF = T.CODIF"
           " LEFT JOIN CONTRATOS_PNCP P ON P.FK_CONTRATOS = T.PK_CONTRATOS WHERE E.EMPRESA IN "_s +
           ent + u" AND (T.DTASSI BETWEEN :INICIO AND :FIM OR T.DTASSI IS NULL) ORDER BY T.PK_CONTRATOS"_s;
}

// The contract's number is the whole number before "/"; a code typed otherwise goes as typed and
// rejects the file, so the user learns which contract to mend while the other files are written.
QString numeroContrato(ContrataArquivo &a, SincWriterShell &s, const QString &codigo) {
    if (const auto n = ContrataValores::numeroAntesDaBarra(codigo))
        return QString::number(*n);
    a.rejeita(s, codigo.trimmed(), u"NUMERO DO CONTRATO INVALIDO"_s,
              u"INFORME NO MODULO CONTRATOS O NUMERO DO CONTRATO SOMENTE COM ALGARISMOS ANTES DA \"/\""_s);
    const qsizetype barra = codigo.indexOf(u'/');
    return (barra < 0 ? codigo : codigo.left(barra)).trimmed();
}

QList<SincJsonMembro> membrosContrato(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATO");
    const QString cgc = SomenteNumeros(q.texto(u"CGC"));
    return {
        a.texto(u"cnpj_contratante"_s, cgc),
        a.texto(u"id_contrato"_s, id),
        a.texto(u"id_contrato_pncp"_s,
                ContrataValores::pncp(cgc, q.texto(u"ID_PNCP"), q.texto(u"ANOCONTRATO"), u"-2-"_s, false)),
        a.texto(u"cnpj_procedimento"_s, cgc),
        a.texto(u"id_procedimento"_s, q.texto(u"ID_CONTRATACAO")),
        a.texto(u"numero_contrato"_s, numeroContrato(a, s, q.texto(u"CODIGO"))),
        a.codigo(s, u"ano_contrato"_s, q.texto(u"ANOCONTRATO"), 4, id),
        a.texto(u"contratado"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.texto(u"numero_processo"_s, q.texto(u"PROCESSO")),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.texto(u"objeto"_s, RetiraQuebraLinha(q.texto(u"OBJETO"))),
        a.texto(u"data_assinatura"_s, a.data(q.campo(u"DTASSI"))),
        a.texto(u"data_publicacao"_s, a.data(q.campo(u"DTPUBL"))),
        a.texto(u"data_inicio"_s, a.data(q.campo(u"VIGENI"))),
        a.texto(u"data_fim"_s, a.data(q.campo(u"VIGENF"))),
        a.texto(u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID"))),
        a.valor(s, u"valor"_s, q.campo(u"VALCON"), id),
    };
}

QString alteracoes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT E.CGC, T.GANTOR AS ID_CONTRATO, A.TIPO_TCE, A.CODIGO AS TERMO,"
           " EXTRACT(YEAR FROM A.DATAINSC) AS TERMO_ANO, F.INSMF, "_s +
           processo() +
           u" AS PROCESSO, L.PROCESSO_ANO, A.TIPOHIST AS OBJETO, A.DTLAN AS DTASSI,"
           " COALESCE(A.DTPUBLICACAO, A.DATAINSC) AS DTPUBL, A.DATAABERTURA AS VIGENI,"
           " A.DATAENCERRAMENTO AS VIGENF, E.CPF_AUTORID, T.VALCON, A.VALOR"
           " FROM CONTRATOSADITAMENTO A JOIN CONTRATOS T ON T.PK_CONTRATOS = A.FK_CONTRATOS"
           " JOIN CADLICITACAO L ON L.NLICITACAO = T.NUMLIC JOIN TABEMPRESA E ON E.EMPRESA = T.EMPRESA"
           " JOIN DESFOR F ON F.CODIF = T.CODIF WHERE E.EMPRESA IN "_s +
           ent + u" AND A.DTLAN BETWEEN :INICIO AND :FIM ORDER BY T.PK_CONTRATOS, A.DTLAN, A.CODIGO"_s;
}

QList<SincJsonMembro> membrosAlteracao(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATO");
    const QString tipoTce = q.texto(u"TIPO_TCE");
    vesko::db::Value total = q.campo(u"VALCON");
    if (ContrataValores::alteraValorContrato(tipoTce))
        total = q.nulo(u"VALCON") || q.nulo(u"VALOR") ? vesko::db::Value()
                                                       : vesko::db::Value(q.valor(u"VALCON") + q.valor(u"VALOR"));
    return {
        a.texto(u"cnpj_contratante"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_contrato"_s, id),
        a.numero(s, u"tipo_termo"_s, QString::number(ContrataValores::tipoTermoContrato(tipoTce)), id),
        a.numero(s, u"numero_termo"_s, SomenteNumeros(q.texto(u"TERMO")), id),
        a.codigo(s, u"ano_termo"_s, q.texto(u"TERMO_ANO"), 4, id),
        a.texto(u"contratado"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.texto(u"numero_processo"_s, q.texto(u"PROCESSO")),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.texto(u"objeto"_s, RetiraQuebraLinha(q.texto(u"OBJETO"))),
        a.data(s, u"data_assinatura"_s, q.campo(u"DTASSI"), id),
        a.texto(u"data_publicacao"_s, a.data(q.campo(u"DTPUBL"))),
        a.texto(u"data_inicio"_s, a.data(q.campo(u"VIGENI"))),
        a.texto(u"data_fim"_s, a.data(q.campo(u"VIGENF"))),
        a.texto(u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID"))),
        a.valor(s, u"valor"_s, total, id),
    };
}

QString substitutivos(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT T.CGC, E.CONTRATO_TCE AS ID_CONTRATO, P.SEQUENCIAL AS ID_PNCP, E.NEMPG, E.DATAE,"
           " EXTRACT(YEAR FROM E.DATAE) AS ANO, "_s +
           id(tipo(Tabela::Licitatorio)) + u" AS ID_CONTRATACAO, G.INSMF, "_s + processo() +
           u" AS PROCESSO, L.PROCESSO_ANO, CAST(SUBSTRING(E.PRODU FROM 1 FOR 1024) AS VARCHAR(1024)) AS OBJETO,"
           " T.CPF_AUTORID, E.VADEM FROM DESPES E JOIN DESDIS F ON F.PK_DESDIS = E.FK_DESDIS"
           " JOIN DESFOR G ON G.CODIF = E.CODIF JOIN TABEMPRESA T ON T.EMPRESA = F.EMPRESA"
           " JOIN CADLICITACAO L ON L.NLICITACAO = E.NUMLIC LEFT JOIN CADLIC C ON C.NUMLIC = L.NUMLIC"
           " LEFT JOIN CADLIC_PNCP P ON P.FK_CADLIC = C.PK_CADLIC WHERE F.EMPRESA IN "_s +
           ent +
           u" AND E.DATAE BETWEEN :INICIO AND :FIM AND COALESCE(E.NUMLIC, '') <> '' AND E.CONTRATO IS NULL"
           " AND F.EXTRA = 'N' AND COALESCE(E.CONTRATO_TCE, '') <> '' ORDER BY E.DATAE, E.NEMPG"_s;
}

QList<SincJsonMembro> membrosSubstitutivo(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATO");
    const QString cgc = SomenteNumeros(q.texto(u"CGC"));
    return {
        a.texto(u"cnpj_contratante"_s, cgc),
        a.texto(u"id_contrato"_s, id),
        a.texto(u"id_contrata_pncp"_s, ContrataValores::pncp(cgc, q.texto(u"ID_PNCP"), q.texto(u"ANO"), u"-1-"_s, false)),
        a.texto(u"numero_empenho"_s, q.texto(u"NEMPG")),
        a.texto(u"data_empenho"_s, a.data(q.campo(u"DATAE"))),
        a.texto(u"cnpj_procedimento"_s, cgc),
        a.texto(u"id_procedimento"_s, q.texto(u"ID_CONTRATACAO")),
        a.texto(u"contratado"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.texto(u"numero_processo"_s, q.texto(u"PROCESSO")),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.texto(u"objeto"_s, RetiraQuebraLinha(q.texto(u"OBJETO"))),
        a.texto(u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID"))),
        a.valor(s, u"valor"_s, q.campo(u"VADEM"), id),
    };
}

// Sanctions reach their contract by its key; sanctions typed before the key was kept reach it by the
// contract's code within the procedure's entity.
QString sancoesContratado(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT E.CGC, T.GANTOR AS ID_CONTRATO, F.INSMF, S.TIPO, S.NUMLEI, S.ANOLEI, S.DTINI, S.DTFIM, S.ESFERA"
           " FROM VESKO_PROCEDIMENTOS P JOIN VESKO_SANCOES S ON S.PROCEDIMENTO = P.PROCEDIMENTO"
           " JOIN DESFOR F ON F.CODIF = S.CODIF JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA"
           " JOIN CONTRATOS T ON "_s + contratoDaSancao(u"T"_s) + u" WHERE P.EMPRESA IN "_s +
           ent + u" AND S.DTNOTIF BETWEEN :INICIO AND :FIM ORDER BY P.PROCEDIMENTO, S.SANCAO"_s;
}

QList<SincJsonMembro> membrosSancaoContratado(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATO");
    return {
        a.texto(u"cnpj_contratante"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_contrato"_s, id),
        a.texto(u"contratado"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.numero(s, u"tipo_sancao"_s, q.texto(u"TIPO"), id),
        a.texto(u"fundamentacao_legal"_s, q.texto(u"NUMLEI") + u'/' + FormataCodigo(q.texto(u"ANOLEI"), 4)),
        a.texto(u"data_inicio"_s, a.data(q.campo(u"DTINI"))),
        a.texto(u"data_fim"_s, a.data(q.campo(u"DTFIM"))),
        a.texto(u"amplitude"_s, q.texto(u"ESFERA")),
    };
}

} // namespace

QList<DefinicaoArquivo> arquivos2024Contratos() {
    return {
        {u"07. Entidade-Ata"_s, u"entidade_ata.json"_s, u"7. ENTIDADE ATA"_s, 7, u"ENTIDADE ATA"_s, &entidadesAta,
         &membrosEntidadeAta},
        {u"08. Ata-Registro"_s, u"ata_registro.json"_s, u"8. ATA REGISTRO"_s, 8, u"ATA REGISTRO"_s, &atas,
         &membrosAta},
        {u"09. Classificação-Ata"_s, u"classificacao_ata.json"_s, u"9. CLASSIFICACAO ATA"_s, 9,
         u"CLASSIFICACAO ATA"_s, &classificacoes, &membrosClassificacao},
        {u"10. Contrato"_s, u"contrato.json"_s, u"10. CONTRATO"_s, 10, u"CONTRATO"_s, &contratos, &membrosContrato,
         [](ContrataArquivo &a, SincWriterShell &s) {
             return a.assinado(s, a.q().texto(u"ID_CONTRATO"), a.q().texto(u"CODIGO"));
         }},
        {u"11. Alteração-Contratual"_s, u"alteracao_contratual.json"_s, u"11. ALTERACAO CONTRATUAL"_s, 11,
         u"ALTERACAO CONTRATUAL"_s, &alteracoes, &membrosAlteracao},
        {u"12. Substitutivo-Contrato"_s, u"substitutivo_contrato.json"_s, u"12. SUBSTITUTIVO CONTRATO"_s, 12,
         u"SUBSTITUTIVO CONTRATO"_s, &substitutivos, &membrosSubstitutivo},
        {u"13. Sanção-Contratado"_s, u"sancao_contratado.json"_s, u"13. SANCAO CONTRATADO"_s, 13,
         u"SANCAO CONTRATADO"_s, &sancoesContratado, &membrosSancaoContratado},
    };
}
