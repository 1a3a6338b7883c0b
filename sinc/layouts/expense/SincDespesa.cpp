/*
 * Builds the SQL fragments, record numbers and error reports that expense layouts such as
 * GeraRestosPagar share. The fragments meet through fixed table aliases: JuncoesEmpenho joins B
 * (ficha), C (creditor), Y (nature), T (unit), E (entity) and L (liquidator), with G (organ) and K
 * (contract) on request, and the column builders read those aliases, so renaming one breaks text
 * assembled elsewhere. A layout opens its selection first, then hands the values of each row to
 * the Verifica functions, which stay silent or report on the shell. Some reports also refuse the
 * file and some only list the error, a difference callers rely on. The Nomeia functions run
 * queries of their own to report fichas and movements that a selection's inner joins would drop
 * without a word.
 */
#include "sinc/layouts/expense/SincDespesa.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRun.h"
#include "sinc/writer/SincWriterShell.h"
#include "platform/db/SqlPeriod.h"


namespace sincdespesa {

// Natures that make a commitment payroll, as prefixes without dots. Classe and ClasseSql both read
// this one list, so the C++ and the SQL reading of a nature cannot drift apart.
const QStringList &PrefixosFolha() {
    static const QStringList prefixos{
        QStringLiteral("31909204"), QStringLiteral("31909211"), QStringLiteral("319004"),
        QStringLiteral("319504"),   QStringLiteral("319511"),   QStringLiteral("319604"),
        QStringLiteral("319613"),   QStringLiteral("318004"),   QStringLiteral("31900401"),
        QStringLiteral("31900499"), QStringLiteral("319016"),   QStringLiteral("319011"),
        QStringLiteral("319001"),   QStringLiteral("319003")};
    return prefixos;
}

// Payroll (1) is tested before contract (2), so a payroll nature with a contract is still 1. The
// nature must come without dots: "31901101" matches prefix "319011", while "3.1.90.11.01" matches
// none.
int Classe(const QString &natureza, const QString &contrato, bool comContrato) {
    for (const QString &p : PrefixosFolha())
        if (natureza.startsWith(p))
            return 1;
    // Slashes are dropped before the test, so a contract stored as the bare mask "/" counts as
    // none and gives 0, while "12/2023" gives 2.
    if (comContrato && !QString(contrato).remove(u'/').isEmpty())
        return 2;
    return 0;
}

// The SQL twin of Classe, to be changed together with it. The nature expression is pasted once per
// prefix, and a NULL nature matches no LIKE, so it falls through to the contract test or to 0.
QString ClasseSql(const QString &natureza, const QString &contrato, bool comContrato) {
    QStringList folha;
    for (const QString &p : PrefixosFolha())
        folha << QStringLiteral("%1 LIKE '%2%'").arg(natureza, p);
    // CASE takes the first branch that holds, so the payroll test must stay ahead of the contract
    // one to keep the precedence of Classe.
    QString sql = QStringLiteral("CASE WHEN %1 THEN 1").arg(folha.join(QStringLiteral(" OR ")));
    if (comContrato)
        sql += QStringLiteral(" WHEN REPLACE(COALESCE(%1, ''), '/', '') <> '' THEN 2").arg(contrato);
    return sql + QStringLiteral(" ELSE 0 END");
}

// Number made of the day's digits and three digits of the sequence. It is unique only up to 999
// movements in a day: 1001 ends in 001 as the first one did, the case AdicionaSequenciaExcedida
// reports. A negative sequence takes the text path, because the digit arithmetic below needs a
// remainder of zero or more.
QString NumeroDoDia(const QDate &data, qint64 sequencia) {
    if (sequencia < 0)
        return SincFormato::digitosDaData(data, {}) +
               (QStringLiteral("000") + QString::number(sequencia)).right(3);
    // The last three digits of the sequence, added to the date's digits in place: every record of
    // the expense files numbers itself and what it refers to so.
    QString numero = SincFormato::digitosDaData(data, {});
    // Sequence 7 gives 0, 0, 7; sequence 1234 leaves 234 and gives 2, 3, 4. The leading zeros come
    // out by themselves, with no padding step.
    const qint64 tres = sequencia % 1000;
    const char16_t digitos[3] = {char16_t(u'0' + tres / 100), char16_t(u'0' + tres / 10 % 10),
                                 char16_t(u'0' + tres % 10)};
    numero.append(QStringView(digitos, 3));
    return numero;
}

// The commitment type of the court from the suite's TPEM; empty when the code is unknown.
QString TipoEmpenho(const QString &tpem) {
    // Blanks and case are ignored, as the SQL conditions on TPEM here do with UPPER(TRIM()), so a
    // stored "an " is an annulment to both.
    const QString t = tpem.trimmed().toUpper();
    if (t == u"OR" || t == u"AD")
        return QStringLiteral("O");
    if (t == u"ES" || t == u"RD")
        return QStringLiteral("E");
    if (t == u"GL")
        return QStringLiteral("G");
    if (t == u"AN")
        return QStringLiteral("A");
    return {};
}

// Lists a repeated number without refusing the file here. The caller decides that the limit was
// passed; the record is part of the row's name because the number alone is shared with an earlier
// movement.
void AdicionaSequenciaExcedida(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &EMPRESA,
                               const QDate &data, const QString &numero, const QString &registro,
                               qint64 sequencia) {
    shell.AdicionaErro(
        SEQ, TIPO, QStringLiteral("Ent. %1 / %2 / %3").arg(EMPRESA, numero, registro),
        QStringLiteral("Mais de 999 movimentos no dia %1 (este é o %2º): o número %3 repete um número "
                       "anterior. Entidade: %4, registro: %5")
            .arg(data.toString(QStringLiteral("dd/MM/yyyy")), QString::number(sequencia), numero, EMPRESA,
                 registro),
        QStringLiteral("O leiaute do tribunal comporta 999 movimentos por dia e grupo de CNPJ: consulte o "
                       "tribunal antes de enviar o arquivo"));
}

// Reports unconditionally and refuses the file: the caller has already found the liquidator's CPF
// empty. The unit is named beside the entity because the CPF is configured per budget unit.
void AdicionaOrdenadorAusente(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                              const QString &EMPRESA, const QString &CODUO) {
    shell.AdicionaErro(
        SEQ, TIPO, registro,
        QStringLiteral("CPF do Liquidante Não Configurado para Entidade/Unidade: ") + EMPRESA +
            QStringLiteral(" / ") + CODUO,
        QStringLiteral("Configure nesse módulo: Relacionamento Unidade Orçamentária, campo Cpf "
                       "Liquidante"));
    shell.RejeitaArquivo();
}

// Accepts S or N in either case, with blanks around, and refuses the file for anything else. It is
// needed because ProcessadoDaFicha reads a blank mark as N, which would otherwise settle the kind
// of a remainder unnoticed. The message quotes the value as stored, not the normalised one.
void VerificaProcessadoDaFicha(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                               const QString &rproc) {
    const QString kind = rproc.trimmed().toUpper();
    if (kind == u"S" || kind == u"N")
        return;
    shell.AdicionaErro(SEQ, TIPO, registro + QStringLiteral(" / RPROC"),
                       QStringLiteral("Ficha do resto a pagar sem indicação de processado (RPROC): \"%1\"").arg(rproc),
                       QStringLiteral("Informe na ficha extraorçamentária do módulo Zadiva se os restos a pagar"
                                      " são processados"));
    shell.RejeitaArquivo();
}

// NULL and blank both become 'N', so a comparison on the result is never unknown. Another stray
// letter passes through unchanged, in upper case.
QString ProcessadoDaFicha(const QString &b) {
    return QStringLiteral("COALESCE(NULLIF(UPPER(TRIM(%1.RPROC)), ''), 'N')").arg(b);
}

// Takes annulments, plus rows without a type that also meet `remanescente`; with that text empty,
// each untyped row qualifies. The outer parentheses let callers append AND. `remanescente` is
// pasted bare after an AND, so one with an OR of its own must bring its own parentheses, or the OR
// would let typed rows in.
QString CancelamentoOuSemTipo(const QString &a, const QString &remanescente) {
    return QStringLiteral("(UPPER(TRIM(%1.TPEM)) = 'AN' OR (TRIM(COALESCE(%1.TPEM, '')) = ''%2))")
        .arg(a, remanescente.isEmpty() ? QString() : QStringLiteral(" AND ") + remanescente);
}

// Only lists the error. A caller that must hold the file back calls RejeitaArquivo itself, as
// GeraRestosPagar does right after this.
void AdicionaTipoEmpenhoDesconhecido(SincWriterShell &shell, int SEQ, const QString &TIPO,
                                     const QString &registro, const QString &tpem) {
    shell.AdicionaErro(SEQ, TIPO, registro + QStringLiteral(" / TPEM"),
                       QStringLiteral("Tipo de empenho desconhecido: \"%1\"").arg(tpem),
                       QStringLiteral("Informe no módulo Zadiva o tipo do empenho (Ordinário, Estimativo, "
                                      "Global ou Anulação)"));
}

// The caller passes whether the contract was found, typically from the outer join K of
// JuncoesEmpenho. The suffix gives the contract a row apart from other errors of the same record.
void VerificaContrato(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                      const QString &EMPRESA, const QString &contrato, bool cadastrado) {
    if (cadastrado)
        return;
    shell.AdicionaErro(
        SEQ, TIPO, registro + QStringLiteral(" / CONTRATO"),
        QStringLiteral("Contrato do empenho não encontrado no cadastro de contratos: ") + EMPRESA +
            QStringLiteral(" / ") + contrato,
        QStringLiteral("Informe no módulo Zadiva: Cadastros Auxiliares, 11 - Contratos, 1 - Cadastro"));
    shell.RejeitaArquivo();
}

// Two functions named ValorAusente meet here: the one of dadosdespesa supplies the wording for the
// kind of movement, the shell's reports it. There is no RejeitaArquivo call at this level.
void VerificaValor(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro, bool nulo,
                   dadosdespesa::Movimento movimento) {
    if (!nulo)
        return;
    const dadosdespesa::ValorFaltante v = dadosdespesa::ValorAusente(movimento);
    shell.ValorAusente(SEQ, TIPO, registro, v.descricao, v.SOLUCAO);
}

// The " / DATA" suffix keeps a missing date on a row apart from a missing amount of the same
// record, which VerificaValor reports under the plain name.
void VerificaData(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro, bool nula,
                  dadosdespesa::Movimento movimento) {
    if (!nula)
        return;
    const dadosdespesa::Erro e = dadosdespesa::DataAusenteErro(movimento);
    shell.AdicionaErro(SEQ, TIPO, registro + QStringLiteral(" / DATA"), e.ERRO, e.SOLUCAO);
    shell.RejeitaArquivo();
}

// Lists a missing function without refusing the file, unlike VerificaClassificacao, which refuses
// it for a missing subfunction, programme or source.
void VerificaFuncao(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                    const QString &funcao) {
    if (!dadosdespesa::FuncaoAusente(funcao))
        return;
    const dadosdespesa::Erro e = dadosdespesa::FuncaoAusenteErro();
    shell.AdicionaErro(SEQ, TIPO, registro, e.ERRO, e.SOLUCAO);
}

// `semOrgao` is the outcome of an outer join to the organ. With an inner join the commitment would
// vanish from the selection and there would be no row left to report here.
void VerificaOrgao(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro, bool semOrgao,
                   const QString &unidade) {
    if (!semOrgao)
        return;
    shell.AdicionaErro(SEQ, TIPO, registro,
                       QStringLiteral("Órgão da unidade orçamentária do empenho não cadastrado: ") + unidade,
                       QStringLiteral("Configure nesse módulo: Relacionamento Orgão Orçamentário"));
    shell.RejeitaArquivo();
}

void VerificaClassificacao(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                           const QString &subfuncao, const QString &programa, const QString &fonte) {
    using dadosdespesa::Classificacao;
    // The table holds pointers to the caller's strings, not copies, so it must not outlive this
    // call.
    const std::pair<Classificacao, const QString *> codigos[] = {
        {Classificacao::Subfuncao, &subfuncao}, {Classificacao::Programa, &programa}, {Classificacao::Fonte, &fonte}};
    // Goes through the three codes without stopping at the first one missing, so a record lacking
    // both programme and source gets both errors in one run.
    for (const auto &[c, codigo] : codigos) {
        if (!dadosdespesa::ClassificacaoAusente(*codigo))
            continue;
        const dadosdespesa::Erro e = dadosdespesa::ClassificacaoAusenteErro(c);
        shell.AdicionaErro(SEQ, TIPO, registro, e.ERRO, e.SOLUCAO);
        shell.RejeitaArquivo();
    }
}

// The source check of VerificaClassificacao alone, for records that carry no subfunction or
// programme to check. The suffix sets its row apart from the record's other errors.
void VerificaFonte(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                   const QString &fonte) {
    if (!dadosdespesa::ClassificacaoAusente(fonte))
        return;
    const dadosdespesa::Erro e = dadosdespesa::ClassificacaoAusenteErro(dadosdespesa::Classificacao::Fonte);
    shell.AdicionaErro(SEQ, TIPO, registro + QStringLiteral(" / FONTE"), e.ERRO, e.SOLUCAO);
    shell.RejeitaArquivo();
}

// The two flags are independent and may both be reported, each on its own row and each refusing
// the file. `receita` changes only the wording of the first.
void VerificaContasDaFicha(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                           bool receita, bool semConta, bool semContaExtra) {
    if (semConta) {
        shell.AdicionaErro(SEQ, TIPO, registro + QStringLiteral(" / BALCO"),
                           (receita ? QStringLiteral("Conta contábil da ficha de receita extraorçamentária não informada (BALCO): ")
                                    : QStringLiteral("Conta contábil da ficha extraorçamentária não informada (BALCO): ")) +
                               registro,
                           receita ? QStringLiteral("Informe no módulo Zadiva a conta contábil da ficha de receita extraorçamentária")
                                   : QStringLiteral("Informe no módulo Zadiva a conta contábil da ficha de despesa extraorçamentária"));
        shell.RejeitaArquivo();
    }
    if (semContaExtra) {
        shell.AdicionaErro(SEQ, TIPO, registro + QStringLiteral(" / EXTRA"),
                           QStringLiteral("Conta contábil da conta extraorçamentária não informada (BALCO): ") + registro,
                           QStringLiteral("Informe no módulo Zadiva a conta contábil da conta extraorçamentária"));
        shell.RejeitaArquivo();
    }
}

// Names the creditor by its own code, not by the record, so the movements of one creditor share
// the same row name. AdicionaCredorSemDocumento is the counterpart for a caller that has already
// decided and wants a row per record.
void VerificaCredorSemDocumento(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &insmf,
                                const QString &codtip, const QString &codif) {
    const QString tipo = codtip.trimmed();
    // Only types 01 and 02 are required to have a document here. An empty document of another
    // type, such as 03, which GeraRestosPagar treats as foreign, passes in silence.
    if (!SincFormato::credor(insmf, tipo).isEmpty() || (tipo != u"01" && tipo != u"02"))
        return;
    shell.AdicionaErro(SEQ, TIPO, codif, QStringLiteral("CPF/CNPJ do credor/fornecedor não informado: ") + codif,
                       QStringLiteral("Informe no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores"));
    shell.RejeitaArquivo();
}

// The caller has compared the two entities. The text carries both the commitment and the paying
// entity, since the correction is made on the payment's apportionment and not on the commitment.
void AdicionaPagoPorOutraEntidade(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                                  const QString &entidadeDoPagamento, const QString &empenho) {
    shell.AdicionaErro(SEQ, TIPO, registro,
                       QStringLiteral("Pagamento lançado por outra entidade que a do empenho: empenho %1 "
                                      "(pagamento da entidade %2)")
                           .arg(empenho, entidadeDoPagamento),
                       QStringLiteral("Entre no módulo zadiva, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                                      "\"6-Efetuar Rateio dos cheques p/ empenhos\" e lance o rateio na entidade do "
                                      "empenho"));
    shell.RejeitaArquivo();
}

// Makes no check of the creditor's type: the caller settles who needs a document, as
// GeraRestosPagar does by leaving out type 03 and payroll.
void AdicionaCredorSemDocumento(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                                const QString &codif) {
    shell.AdicionaErro(SEQ, TIPO, registro, QStringLiteral("CPF/CNPJ do credor/fornecedor não informado: ") + codif,
                       QStringLiteral("Informe no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores"));
    shell.RejeitaArquivo();
}

// An invalid document is listed but does not refuse the file, whereas a missing one does, through
// the two functions on creditors without document.
void VerificaDocumentoCredor(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                             const QString &insmf, const QString &codtip, const QString &codif) {
    if (!dadosdespesa::DocumentoInvalido(insmf, codtip))
        return;
    const dadosdespesa::Erro e = dadosdespesa::DocumentoInvalidoErro(insmf, codif);
    shell.AdicionaErro(SEQ, TIPO, registro, e.ERRO, e.SOLUCAO);
}

// Two exclusive checks. A commitment that is no annulment may not be negative, though zero passes.
// An annulment is judged by the total annulled, not by `valor`: with 1000.00 committed and
// annulments of -600.00 and -500.00, AnuladoSql gives 1100.00 and the file is refused.
void VerificaSinalEmpenho(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                          const QString &tpem, const vesko::Currency &valor, bool comOriginal,
                          const vesko::Currency &original, const vesko::Currency &anulado) {
    const bool anulacao = tpem.trimmed().toUpper() == u"AN";
    if (!anulacao && valor < vesko::Currency()) {
        shell.AdicionaErro(SEQ, TIPO, registro,
                           QStringLiteral("Empenho com valor negativo sem ser anulação: ") + valor.toString(2),
                           QStringLiteral("Corrija o valor ou o tipo do empenho no módulo Zadiva: Despesa, Empenhos"));
        shell.RejeitaArquivo();
    }
    // Equality passes, since a commitment may be annulled in full. Without a known original
    // (`comOriginal` false) there is nothing to compare with, and the total is not judged.
    if (anulacao && comOriginal && anulado > original) {
        shell.AdicionaErro(SEQ, TIPO, registro,
                           QStringLiteral("Anulação maior que o empenho anulado: anulado %1 de um empenho de %2")
                               .arg(anulado.toString(2), original.toString(2)),
                           QStringLiteral("Corrija o valor da anulação no módulo Zadiva: Despesa, Empenhos"));
        shell.RejeitaArquivo();
    }
}

// Reports and refuses without a test of its own: the caller has found the remainder's source
// empty.
void AdicionaFonteRestoAusente(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro) {
    shell.AdicionaErro(SEQ, TIPO, registro + QStringLiteral(" / fonte"),
                       QStringLiteral("Fonte de recurso do resto a pagar não informada: ") + registro,
                       QStringLiteral("Informe a fonte de recurso do empenho no módulo Zadiva: Despesa, Empenhos"));
    shell.RejeitaArquivo();
}

// Annulments are stored negative, so the sum is negated to compare directly with the original
// amount: -600.00 and -500.00 give 1100.00. No date bounds the sum, so annulments outside the
// run's period count as well, as a check against the whole commitment needs.
QString AnuladoSql(const QString &a) {
    // Only an annulled commitment (FK_DESPES set) is looked up: for a NULL key the database would
    // read every commitment without one, nearly the whole year, once for each record.
    return QStringLiteral("IIF(%1.FK_DESPES IS NULL, NULL, (SELECT -SUM(X.VADEM) FROM DESPES X"
                          " WHERE X.FK_DESPES = %1.FK_DESPES AND UPPER(TRIM(X.TPEM)) = 'AN'))")
        .arg(a);
}

// Payroll is reported under its own CNPJ when the entity has one, and otherwise under the
// entity's. The record key must follow the same choice, which ChaveReferenciaSql makes in SQL from
// 2025.
QString CnpjReportado(const QString &cnpjUg, const QString &cnpjFolha, bool folha) {
    // The fallback is decided on the digits, not on the raw text, so a field holding only
    // punctuation counts as empty.
    const QString folhaNumeros = SomenteNumeros(cnpjFolha);
    // An entity without CNPJ gives the empty element, named by the shell, never 14 zeros.
    return SincFormato::codigo(folha && !folhaNumeros.isEmpty() ? folhaNumeros : SomenteNumeros(cnpjUg), 14);
}

// Yields the body of a WITH clause, without the word WITH. CH has one row per entity with its two
// numbers; GK has one row per entity and key, so an entity may own two keys from 2025. FIRST 1
// keeps each lookup scalar, and entities without a number stay out of GK.
QString ChavesGrupoSql(int ano) {
    QString sql =
        QStringLiteral("CH AS (SELECT E.EMPRESA,"
                       " (SELECT FIRST 1 P.NUMERO FROM PEGA_CNPJ(E.CGC) P) AS CGCN,"
                       " (SELECT FIRST 1 P.NUMERO FROM PEGA_CNPJ(E.TOKEN_TCE) P) AS TOKN"
                       " FROM TABEMPRESA E), "
                       "GK AS (SELECT DISTINCT EMPRESA, CGCN AS CHAVE FROM CH WHERE CGCN IS NOT NULL");
    // UNION rather than UNION ALL: an entity whose two numbers are equal keeps a single GK row,
    // and a join on GK does not double its movements. The parenthesis opened for GK is closed only
    // after this step.
    if (ano >= 2025)
        sql += QStringLiteral(" UNION SELECT EMPRESA, TOKN FROM CH WHERE TOKN IS NOT NULL");
    return sql + u')';
}

// From 2025 a payroll row (class 1) is keyed by TOKN and falls back to CGCN when there is none.
// Other classes, and each row of earlier years, use CGCN. It must agree with the keys
// ChavesGrupoSql offers.
QString ChaveReferenciaSql(int ano, const QString &classe, const QString &cgcn, const QString &tokn) {
    if (ano >= 2025)
        return QStringLiteral("IIF(%1 = 1, COALESCE(%3, %2), %2)").arg(classe, cgcn, tokn);
    return cgcn;
}

// `selecao` must expose CLASSE, CGCN and TOKN, and may read CH and GK. The texts go in through one
// arg call, so percent signs inside `selecao`, such as those of the LIKE patterns of ClasseSql,
// are not taken for markers.
QString ComChaveReferencia(int ano, const QString &selecao, const QString &ordem) {
    return QStringLiteral("WITH %1 SELECT R.*, %2 AS CHAVE_REF FROM (%3) R ORDER BY %4")
        .arg(ChavesGrupoSql(ano),
             ChaveReferenciaSql(ano, QStringLiteral("R.CLASSE"), QStringLiteral("R.CGCN"),
                                QStringLiteral("R.TOKN")),
             selecao, ordem);
}

// A stored number of fewer than six characters is replaced by the day's number.
QString NumeroEmpenho2023(const QString &nempgGravado, const QDate &data, qint64 sequencia) {
    if (nempgGravado.size() < 6)
        return NumeroDoDia(data, sequencia);
    // Gives the four digits of the year and seven of the stored number, eleven in all: "123456" in
    // 2023 becomes "20230123456". The zero in front fills up a six-character number; with seven or
    // more characters the last seven are kept.
    return QString::number(data.year()) + (u'0' + nempgGravado).right(7);
}

// From 2025 the registers are joined by their keys, before that by codes. The joins to B and E are
// inner on the key path, so a commitment without ficha or entity leaves the selection, and
// NomeiaSemFicha exists to name it. `orgao` and `contrato` add G and K, which a caller may read
// only if it asked for them.
QString JuncoesEmpenho(int ano, const QString &a, bool orgao, bool contrato) {
    QString sql;
    if (ano >= 2025) {
        // A nature stored twice under its code is read once: the commitment is not doubled.
        sql = QStringLiteral(" JOIN DESDIS B ON B.PK_DESDIS = %1.FK_DESDIS"
                             " LEFT JOIN DESFOR C ON C.PK_DESFOR = %1.FK_DESFOR") +
              sincfilhos::PrimeiraQue(QStringLiteral("TABCATEC"), QStringLiteral("Y"), QStringLiteral("PK_TABCATEC"),
                                      QStringLiteral("%1.DB IS NOT DISTINCT FROM %2.DB AND %1.CATEC = %2.CATEC")
                                          .arg(QStringLiteral("%1"), a),
                                      true) +
              QStringLiteral(" LEFT JOIN TABUNIDADE T ON T.PK_TABUNIDADE = B.FK_TABUNIDADE");
        // The organ is reached through the unit, so this must follow the join of T.
        if (orgao)
            sql += QStringLiteral(" LEFT JOIN TABORGAO G ON G.PK_TABORGAO = T.FK_TABORGAO");
        sql += QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA");
        if (contrato)
            sql += QStringLiteral(" LEFT JOIN CONTRATOS K ON K.PK_CONTRATOS = %1.FK_CONTRATOS");
        // Fills the commitment's alias into the pieces gathered above in one pass, so a piece
        // added to this branch must use %1 for that alias alone. The nature's condition has
        // received the alias already; the %1 it keeps is for PrimeiraQue.
        sql = sql.arg(a);
    } else {
        // The allocation, the creditor, the unit and the organ are read by codes the registers may hold twice:
        // each its first row. The allocation is found by its key from the commitment (the
        // commitments are read by their dates; read by allocation, every allocation would gather the
        // period's commitments from the date index again).
        const bool opcionais = ano >= 2022;
        // `opcionais` asks the helpers for outer joins from 2022, the same year from which
        // CadastrosDoEmpenho names what was not found. Moving one year without the other would
        // lose commitments or leave gaps unnamed.
        sql = sincfilhos::FichaDaDespesa(QStringLiteral("B"), a + QStringLiteral(".FICHA")) +
              sincfilhos::CredorPorCodigo(QStringLiteral("C"), a + QStringLiteral(".CODIF"), opcionais) +
              sincfilhos::PrimeiraQue(QStringLiteral("TABCATEC"), QStringLiteral("Y"), QStringLiteral("PK_TABCATEC"),
                                      QStringLiteral("%1.CATEC = ") + a + QStringLiteral(".CATEC"), opcionais) +
              sincfilhos::UnidadeDe(QStringLiteral("T"), QStringLiteral("B"), opcionais);
        // Unlike the path by keys, the organ is found by the ficha's own codes, so it does not
        // depend on the unit having been found.
        if (orgao)
            sql += sincfilhos::OrgaoPorCodigo(QStringLiteral("G"), QStringLiteral("B.PODER"), QStringLiteral("B.ORGAO"),
                                              opcionais);
        sql += QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA");
        // The contract is the entity's own: another entity may hold the same code.
        if (contrato)
            sql += sincfilhos::PrimeiraDaEntidade(QStringLiteral("CONTRATOS"), QStringLiteral("K"),
                                                  QStringLiteral("PK_CONTRATOS"),
                                                  QStringLiteral("%1.CODIGO = ") + a + QStringLiteral(".CONTRATO"),
                                                  QStringLiteral("B.EMPRESA"), true);
    }
    // Comes last because the liquidator is looked up through the unit T, on the commitment's own
    // date.
    return sql + LiquidanteNaData(ano, QStringLiteral("L"), a + QStringLiteral(".DATAE"));
}

// Builds the column that names a register the commitment refers to but does not have. It reads the
// aliases of JuncoesEmpenho, so both must be used in the same query with the same `a`. Before 2022
// it is a typed NULL, which keeps the column present in each year's selection.
QString CadastrosDoEmpenho(int ano, const QString &a, std::initializer_list<sincfilhos::Cadastro> outros) {
    if (ano < 2022)
        return QStringLiteral("CAST(NULL AS VARCHAR(200))");
    // A code the suite keeps blank reads as missing: "vínculo em branco", never "unidade ..".
    const auto codigo = [](const QString &coluna) { return QStringLiteral("NULLIF(TRIM(%1), '')").arg(coluna); };
    const QString unidade =
        ano >= 2025 ? QStringLiteral("'unidade da ficha ' || B.FICHA")
                    : QStringLiteral("'unidade ' || %1 || '.' || %2 || '.' || %3 || ' da ficha ' || B.FICHA")
                          .arg(codigo(QStringLiteral("B.PODER")), codigo(QStringLiteral("B.ORGAO")),
                               codigo(QStringLiteral("B.UNIDADE")));
    // Each pair is a joined table's key, NULL when the outer join found nothing, and the text that
    // names the register. Entries in `outros` need their own join: OrgaoDaFicha, for one, reads G.
    QList<sincfilhos::Cadastro> cadastros{
        {QStringLiteral("T.PK_TABUNIDADE"), unidade},
         {QStringLiteral("Y.PK_TABCATEC"), QStringLiteral("'natureza ' || ") + codigo(a + QStringLiteral(".CATEC"))},
         {QStringLiteral("C.PK_DESFOR"),
          ano >= 2025 ? QStringLiteral("'credor do empenho ' || %1.PK_DESPES").arg(a)
                      : QStringLiteral("'credor ' || ") + codigo(a + QStringLiteral(".CODIF"))}};
    cadastros.append(QList<sincfilhos::Cadastro>(outros));
    return sincfilhos::SemCadastro(cadastros);
}

// An empty ficha is ignored, so a caller may pass the column of an outer join unchecked. The kind
// matters because a ficha that is neither budgetary nor extra-budget belongs to no file's
// selection.
void NomeiaFichaSemTipo(SincWriterShell &shell, int SEQ, const QString &TIPO, bool receita, const QString &ficha) {
    if (ficha.isEmpty())
        return;
    const QString tipo = receita ? QStringLiteral("receita") : QStringLiteral("despesa");
    shell.AdicionaErro(SEQ, TIPO, QStringLiteral("Ficha ") + ficha,
                       QStringLiteral("Tipo da ficha de %1 (EXTRA) não informado: ficha %2").arg(tipo, ficha),
                       QStringLiteral("Informe se a ficha é orçamentária ou extraorçamentária no módulo Zadiva:"
                                      " %1, Fichas de %1")
                           .arg(receita ? QStringLiteral("Receita") : QStringLiteral("Despesa")));
    shell.RejeitaArquivo();
}

// Opens a query of its own, so a layout can call this after opening its selection without
// disturbing it, as GeraRestosPagar does with m_cds.
void NomeiaFichasSemTipo(SincWriterShell &shell, vesko::data::TFDConnection &conexao, int SEQ, const QString &TIPO,
                         bool receita, const QString &movimento) {
    SincConsulta fichas(conexao);
    NomeiaFichasSemTipo(shell, fichas, SEQ, TIPO, receita, movimento);
}

// Reopens the query it is given, which therefore must not be the selection the layout is still
// reading.
void NomeiaFichasSemTipo(SincWriterShell &shell, SincConsulta &fichas, int SEQ, const QString &TIPO, bool receita,
                         const QString &movimento) {
    const SincRun &run = shell.run();
    SincParametros p;
    p.periodo(run);
    // COALESCE matters: NULL NOT IN (...) is unknown, and the very fichas without a kind would
    // drop out. `movimento` is a condition on B, pasted after AND, that may use :INICIO and :FIM;
    // it limits the report to fichas with movement, so idle ones do not refuse the file.
    const QString sql = QStringLiteral("SELECT DISTINCT B.FICHA FROM %1 B WHERE COALESCE(TRIM(B.EXTRA), '') NOT IN"
                                       " ('N', 'S')%2 AND %3 ORDER BY B.FICHA")
                            .arg(receita ? QStringLiteral("RECDIS") : QStringLiteral("DESDIS"),
                                 p.condicaoEntidades(run, QStringLiteral("B.EMPRESA")), movimento);
    fichas.Abre(sql, p);
    for (fichas.First(); !fichas.atEnd(); fichas.next())
        NomeiaFichaSemTipo(shell, SEQ, TIPO, receita, fichas.texto(u"FICHA"));
}

// The result is a condition on an outer B. DESPES holds the ficha itself and is tested directly,
// with the period moved from alias A to P; other tables reach the ficha through their commitment.
QString TemMovimentoNaFicha(int ano, const QString &tabela, const QString &data, bool porPkemp) {
    const QString daFicha = ano >= 2025 ? QStringLiteral("P.FK_DESDIS = B.PK_DESDIS") : QStringLiteral("P.FICHA = B.FICHA");
    const QString periodo = QStringLiteral("A.%1 BETWEEN :INICIO AND :FIM").arg(data);
    if (tabela == u"DESPES")
        return QStringLiteral("EXISTS (SELECT 1 FROM DESPES P WHERE %1 AND %2)")
            .arg(daFicha, QString(periodo).replace(QStringLiteral("A."), QStringLiteral("P.")));
    // 2025 joins by key, or by PKEMP and DB when `porPkemp` is set; 2024 by PKEMP and DB; earlier
    // years by PKEMP alone.
    const QString empenho = ano >= 2025 && !porPkemp ? QStringLiteral("P.PK_DESPES = A.FK_DESPES")
                            : ano >= 2024       ? QStringLiteral("P.PKEMP = A.PKEMP AND P.DB = A.DB")
                                                : QStringLiteral("P.PKEMP = A.PKEMP");
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 A JOIN DESPES P ON %2 WHERE %3 AND %4)")
        .arg(tabela, empenho, daFicha, periodo);
}

// Counterpart of TemMovimentoNaFicha for revenue. The period test comes from wholeDays instead of
// the BETWEEN used for expenses, and it expects the parameters INICIO and FIM.
QString TemReceitaNaFicha(int ano) {
    return QStringLiteral("EXISTS (SELECT 1 FROM RECEIT A WHERE %1 AND ")
               .arg(ano >= 2025 ? QStringLiteral("A.FK_FICHA = B.PK_RECDIS") : QStringLiteral("A.FICHA = B.FICHA")) +
           vesko::db::wholeDays(QStringLiteral("A.DTLAN"), QStringLiteral("INICIO"), QStringLiteral("FIM")) +
           QStringLiteral(")");
}

// With the kind missing, only the ledger account tells a remainders' ficha, hence the 3211 test.
// With `inscricao`, commitments dated before the period count too: for a run starting on 1 January
// 2025, one of August 2023 makes its ficha reportable only then.
QString TemRestoNaFicha(int ano, bool inscricao) {
    return QStringLiteral("B.BALCO LIKE '3211%' AND ") +
           (inscricao ? QStringLiteral("EXISTS (SELECT 1 FROM DESPES P WHERE %1 AND (P.DATAE < :INICIO OR P.DATAE BETWEEN"
                                       " :INICIO AND :FIM))")
                            .arg(ano >= 2025 ? QStringLiteral("P.FK_DESDIS = B.PK_DESDIS") : QStringLiteral("P.FICHA = B.FICHA"))
                      : TemMovimentoNaFicha(ano, QStringLiteral("DESPES"), QStringLiteral("DATAE")));
}

// The caller's SQL must return the column SEMCADASTRO and select only rows with something missing,
// since each row read is reported.
void NomeiaMovimentos(SincWriterShell &shell, SincConsulta &consulta, const QString &sql, const SincParametros &p) {
    consulta.Abre(sql, p);
    for (consulta.First(); !consulta.atEnd(); consulta.next())
        shell.MovimentoSemCadastro(consulta.texto(u"SEMCADASTRO"));
}

// Finds a ficha number for a movement A through PKEMP and DB, without using a key link. The ORDER
// BY makes FIRST 1 repeatable when several commitments share the number; with none the result is
// NULL.
QString FichaDoEmpenhoPorNumero() {
    return QStringLiteral("(SELECT FIRST 1 X.FICHA FROM DESPES X WHERE X.PKEMP = A.PKEMP AND X.DB IS NOT DISTINCT FROM"
                          " A.DB ORDER BY X.PK_DESPES)");
}

// Follows a movement to its commitment, ficha and entity by outer joins and names the first link
// that is broken. `m.movimentos` is a FROM and WHERE text whose main table is aliased A; it
// becomes a derived table also called A, so `m.pk` and `m.vinculo` must read columns of that A.
void NomeiaSemFicha(SincWriterShell &shell, vesko::data::TFDConnection &conexao, const MovimentoSemFicha &m) {
    const SincRun &run = shell.run();
    SincParametros p;
    p.periodo(run);
    QString daExecucao;
    // Keeps a partial run from naming another entity's gaps. A linked ficha is judged by its
    // entity. An unlinked one is judged by `m.empresa` or by its number: if ficha 120 exists only
    // in entity 2, a run for entity 1 skips it, but if it exists nowhere, each run names it, as
    // nobody else would.
    if (!run.consolidado) {
        const QString lista = p.entidades(run);
        const QString semFicha =
            !m.empresa.isEmpty()
                ? QStringLiteral("%1 IS NULL OR %1 IN %2").arg(m.empresa, lista)
                : QStringLiteral("NOT EXISTS (SELECT 1 FROM DESDIS F WHERE F.FICHA = %1) OR EXISTS (SELECT 1 FROM"
                                 " DESDIS F WHERE F.FICHA = %1 AND F.EMPRESA IN %2)")
                      .arg(QStringLiteral("A.FICHA_DO_NUMERO"), lista);
        daExecucao = QStringLiteral(" AND (B.PK_DESDIS IS NOT NULL AND (B.EMPRESA IS NULL OR B.EMPRESA IN %1) OR"
                                    " B.PK_DESDIS IS NULL AND (%2))")
                         .arg(lista, semFicha);
    }
    // E.EMPRESA IS NULL catches a break at any of the three links, since each outer join hangs on
    // the one before. The last condition shares unlinked movements out between files: without
    // `m.daFicha`, those whose number is an extra-budget ficha are left out; with it, only
    // unlinked ones whose number meets it are taken. Its text reads alias F and needs parentheses
    // around an OR.
    const QString sql =
        QStringLiteral("SELECT CAST(CASE WHEN P.PK_DESPES IS NULL THEN 'empenho %1 ' || %2"
                       " WHEN B.PK_DESDIS IS NULL THEN 'ficha do empenho ' || P.PK_DESPES"
                       " ELSE 'entidade da ficha ' || B.FICHA END AS VARCHAR(200)) AS SEMCADASTRO"
                       " FROM (SELECT A.*, %6 AS FICHA_DO_NUMERO %3) A LEFT JOIN DESPES P ON %4"
                       " LEFT JOIN DESDIS B ON B.PK_DESDIS = P.FK_DESDIS"
                       " LEFT JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA"
                       " WHERE E.EMPRESA IS NULL%5%7 AND %8 ORDER BY %2")
            .arg(m.nome, m.pk, m.movimentos, m.vinculo, daExecucao, m.ficha,
                 m.semEmpenho ? QString() : QStringLiteral(" AND P.PK_DESPES IS NOT NULL"),
                 m.daFicha.isEmpty()
                     ? QStringLiteral("(B.PK_DESDIS IS NOT NULL OR NOT EXISTS (SELECT 1 FROM DESDIS F WHERE F.FICHA ="
                                      " A.FICHA_DO_NUMERO AND F.EXTRA = 'S'))")
                     : QStringLiteral("B.PK_DESDIS IS NULL AND EXISTS (SELECT 1 FROM DESDIS F WHERE F.FICHA ="
                                      " A.FICHA_DO_NUMERO AND %1)")
                           .arg(m.daFicha));
    SincConsulta orfaos(conexao);
    orfaos.Abre(sql, p);
    for (orfaos.First(); !orfaos.atEnd(); orfaos.next())
        shell.MovimentoSemCadastro(orfaos.texto(u"SEMCADASTRO"));
}

// To be passed to CadastrosDoEmpenho when the organ was joined as G. A blank code turns the whole
// text NULL, since concatenation with NULL gives NULL.
sincfilhos::Cadastro OrgaoDaFicha() {
    return {QStringLiteral("G.PK_TABORGAO"),
            QStringLiteral("'órgão ' || NULLIF(TRIM(B.PODER), '') || '.' || NULLIF(TRIM(B.ORGAO), '') || ' da ficha ' || B.FICHA")};
}

// `data` is an SQL expression, such as A.DATAE, not a value: the liquidator is chosen for each
// row's own date. The unit T must be joined before this text.
QString LiquidanteNaData(int ano, const QString &alias, const QString &data) {
    return sincfilhos::JuncaoLiquidante(alias, QStringLiteral("T.%1"), ano >= 2025, data);
}

// The court's code of the nature wins over the commitment's own CATEC, which serves when Y was not
// found or has no code. Dots are removed because the payroll prefixes have none: "3.1.90.11.01"
// becomes "31901101" and is payroll.
QString NaturezaSql(const QString &a) {
    return QStringLiteral("REPLACE(COALESCE(Y.COD_TCE, %1.CATEC), '.', '')").arg(a);
}

QString ClasseEmpenhoSql(const QString &a) {
    return ClasseSql(NaturezaSql(a), a + QStringLiteral(".CONTRATO"));
}

// Needs the entity joined as E in each year.
QString CnpjUgSql(int ano) {
    // 2023 reports the installation's CNPJ for every entity but the ones of kind 2.
    return ano == 2023 ? sincfilhos::CnpjPeloTipo(QStringLiteral("E"), QStringLiteral("(SELECT FIRST 1 X.CGC FROM CADCLI X)"))
                       : QStringLiteral("E.CGC");
}

// Needs both T and L in the query, so it goes with LiquidanteNaData. An empty result is what the
// layouts report as a liquidator not configured.
QString OrdenadorSql() {
    return sincfilhos::CpfDoLiquidante(QStringLiteral("L"), {QStringLiteral("T.LIQUIDANTE_CPF")});
}

} // namespace sincdespesa
