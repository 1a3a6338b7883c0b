#pragma once

#include "core/components/DadosDespesa.h"
#include "platform/sys/Currency.h"
#include "record_files/generator/ChavesEscritas.h"
#include "record_files/generator/ConsultaRegistros.h"
#include "record_files/generator/FilhosRegistro.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ArquivoRegistros;
class TDmGeraArquivos;

// A value a record cannot be sent without: the column of its selection, what it is ("Valor da
// transferência (VALOR)") and where the user types it. NULL in the database, it is named in the log
// and the file kept back, whatever the family (a missing amount, date or code never reaches the
// court as 0, "00" or an empty id).
struct ValorExigido {
    QString coluna;
    QString descricao;
    QString SOLUCAO;
};
// Where the payment order's values are typed (records 10, 11 and their reversals).
inline const QString kSolucaoOrdemPagamento =
    QStringLiteral("Informe a ordem de pagamento no módulo Zadiva: Conta Corrente, 6-Ordem de pagamento");
// An order's sub-commitment (SUBORD) without its number: the order reaches neither its liquidation
// nor its withholdings (records 11 and 22).
inline const dadosdespesa::Erro kSubempenhoDaOrdem = {
    QStringLiteral("Subempenho pago pela ordem (SUBORD.NUMSUB) não informado"),
    QStringLiteral("Informe o subempenho pago na ordem de pagamento no módulo Zadiva: Conta Corrente, 6-Ordem de pagamento")};
// An extra-budget allocation outside 8000 to 8999 (X, of the commitment D) whose court ledger
// account, which says which of its payments record 11 sends and under which id record 22 reverses
// them, is NULL or blank.
inline const QString kFichaExtraSemContaTce = QStringLiteral(
    "X.EXTRA = 'S' AND D.FICHA + 0 NOT BETWEEN 8000 AND 8999 AND NULLIF(TRIM(X.BALCO_TCE), '') IS NULL");
inline const dadosdespesa::Erro kErroFichaExtraSemContaTce = {
    QStringLiteral("Conta contábil do TCE da ficha extraorçamentária paga (BALCO_TCE) não informada"),
    QStringLiteral("Informe a conta contábil do TCE na ficha da despesa no módulo Zadiva: Despesa, 5 - Fichas da Despesa")};
// A commitment's contract code of no registered contract (records 1 and 5).
inline dadosdespesa::Erro ErroContratoNaoCadastrado(const QString &contrato) {
    return {QStringLiteral("Contrato do empenho (CONTRATO) não cadastrado: ") + contrato.trimmed(),
            QStringLiteral("Cadastre o contrato ou corrija o contrato do empenho no módulo Zadiva: Despesa, Empenhos")};
}
// Where an account's bank, branch and number are typed (ContextoRegistros::exigeContaBancaria).
inline const QString kSolucaoCadastroConta =
    QStringLiteral("Informe o banco, a agência e o número no cadastro da conta bancária, no módulo Zadiva");
// The codes a commitment's records name it and its creditor by: the expense nature (records 1 and
// 17) and an extraordinary creditor's court code (records 1 and 8), written as the court reads them;
// blank, the record would go with the field empty.
inline const ValorExigido kExigeNaturezaEmpenho = {
    QStringLiteral("CATEC"), QStringLiteral("Natureza da despesa do empenho (CATEC)"),
    QStringLiteral("Informe a natureza da despesa do empenho no módulo Zadiva: Despesa, Empenhos")};
inline const ValorExigido kExigeCredorExtraordinario = {
    QStringLiteral("CODIGO_SAE"), QStringLiteral("Código do credor extraordinário (CODIGO_SAE)"),
    QStringLiteral("Complete o credor no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores")};
// The commitment's kind (ordinary, estimated, global): the court's modality of the commitment.
inline const ValorExigido kExigeTipoEmpenho = {
    QStringLiteral("TPEM"), QStringLiteral("Tipo do empenho (TPEM)"),
    QStringLiteral("Informe o tipo do empenho no módulo Zadiva: Despesa, Empenhos")};
// Whether a budget line or a revenue allocation is extra-budget ('S') or not ('N'): the records
// of the budget take those marked 'N'; one left NULL or blank is taken with them and named.
inline const ValorExigido kExigeExtraDotacao = {
    QStringLiteral("EXTRA"), QStringLiteral("Indicação de ficha extraorçamentária da dotação (EXTRA)"),
    QStringLiteral("Informe se a ficha é extraorçamentária no módulo Zadiva: Despesa, 5 - Fichas da Despesa")};
inline const ValorExigido kExigeExtraFichaReceita = {
    QStringLiteral("EXTRA"), QStringLiteral("Indicação de ficha extraorçamentária da receita (EXTRA)"),
    QStringLiteral("Informe se a ficha é extraorçamentária no módulo Zadiva: Receita, Fichas da Receita")};
// A source of funds given in part (regrascontas::SqlFonteIncompleta): of the revenue allocation
// (records 13 with option 5 on, 24, 25) or of the account detail (records 13 with it off, 14).
inline const dadosdespesa::Erro kFonteIncompletaFicha = {
    QStringLiteral("Fonte de recursos da ficha da receita incompleta (FONINDUSO, FONGRUPO, FONCODIGO, FONRO)"),
    QStringLiteral("Informe as quatro partes da fonte de recursos na ficha da receita no módulo Zadiva: Receita, "
                   "Fichas da Receita")};
inline const dadosdespesa::Erro kFonteIncompletaConta = {
    QStringLiteral("Fonte de recursos do detalhe da conta bancária incompleta (FONINDUSO, FONGRUPO, FONCODIGO, FONRO)"),
    QStringLiteral("Informe as quatro partes da fonte de recursos no detalhe da conta bancária, no módulo Zadiva")};
// The revenue nature of a revenue item, reversal or restitution (regrascontas::SqlNaturezaReceita).
inline const ValorExigido kExigeNaturezaReceita = {
    QStringLiteral("NATUREZARECEITA"), QStringLiteral("Código da receita da ficha (CODRE) ou o seu código do TCE (COD_TCE)"),
    QStringLiteral("Informe o código do TCE do código da receita da ficha no módulo Zadiva: Receita, Tabela de "
                   "Receitas, e o código da receita na ficha em Receita, Fichas da Receita")};
// The links a record's selection reaches through outer joins, so that a row whose code is NULL,
// blank or of nothing in its table is named here rather than left out of the file unseen: the unit
// of the commitment's budget line, the commitment's creditor, and the account (and its detail) an
// order's cheque paid from. Each selection gives the linked row's own key under the column named.
inline const ValorExigido kExigeUnidadeDotacao = {
    QStringLiteral("CODLO_UNIDADE"), QStringLiteral("Unidade orçamentária da dotação (CODLO)"),
    QStringLiteral("Informe a unidade orçamentária da dotação no módulo Zadiva: Orçamento, Dotações")};
inline const ValorExigido kExigeCredorEmpenho = {
    QStringLiteral("CODIF"), QStringLiteral("Credor do empenho (CODIF)"),
    QStringLiteral("Informe o credor do empenho no módulo Zadiva: Despesa, Empenhos")};
inline const ValorExigido kExigeContaPagamento = {
    QStringLiteral("CONTA_BANCARIA"), QStringLiteral("Conta bancária do pagamento (CONTA)"),
    QStringLiteral("Informe a conta bancária do cheque no módulo Zadiva: Conta Corrente, 6-Ordem de pagamento")};
inline const ValorExigido kExigeDetalheContaPagamento = {
    QStringLiteral("CONTAD_BANCARIA"), QStringLiteral("Detalhe da conta bancária do pagamento (CONTAD)"),
    QStringLiteral("Informe o detalhe da conta bancária do cheque no módulo Zadiva: Conta Corrente, 6-Ordem de pagamento")};
// The accounts a transfer moves money between (record 14) and the account a revenue entry was
// collected on (record 12), with their details: each selection gives the account's and the
// detail's own keys under the columns named.
inline const ValorExigido kExigeContaOrigemTransferencia = {
    QStringLiteral("DCO_CONTA"), QStringLiteral("Conta bancária de origem da transferência (CONTAORIGEM)"),
    QStringLiteral("Informe a conta de origem da transferência no módulo Zadiva: Conta Corrente, Transferências")};
inline const ValorExigido kExigeDetalheContaOrigemTransferencia = {
    QStringLiteral("DCO2_CONTAD"), QStringLiteral("Detalhe da conta bancária de origem da transferência (CONTADORIGEM)"),
    QStringLiteral("Informe o detalhe da conta de origem da transferência no módulo Zadiva: Conta Corrente, Transferências")};
inline const ValorExigido kExigeContaDestinoTransferencia = {
    QStringLiteral("DCD_CONTA"), QStringLiteral("Conta bancária de destino da transferência (CONTADESTINO)"),
    QStringLiteral("Informe a conta de destino da transferência no módulo Zadiva: Conta Corrente, Transferências")};
inline const ValorExigido kExigeDetalheContaDestinoTransferencia = {
    QStringLiteral("DCD2_CONTAD"), QStringLiteral("Detalhe da conta bancária de destino da transferência (CONTADDESTINO)"),
    QStringLiteral("Informe o detalhe da conta de destino da transferência no módulo Zadiva: Conta Corrente, Transferências")};
inline const ValorExigido kExigeContaReceita = {
    QStringLiteral("CONTA_BANCARIA"), QStringLiteral("Conta bancária da receita (CONTA)"),
    QStringLiteral("Informe a conta bancária do lançamento no módulo Zadiva: Receita, Lançamentos")};
inline const ValorExigido kExigeDetalheContaReceita = {
    QStringLiteral("CONTAD_BANCARIA"), QStringLiteral("Detalhe da conta bancária da receita (CONTAD)"),
    QStringLiteral("Informe o detalhe da conta bancária do lançamento no módulo Zadiva: Receita, Lançamentos")};

// The movements of a step that its selection's joins and conditions would leave out of the file
// unseen, because a link, a date or a number of theirs is NULL, blank or reaches nothing: the suite
// holds the movement, and the court would never hear of it. `sql` selects them, one row each with
// the movement's name under NOME; each is named with `erro` after `rotulo` and the file kept back.
// Its parameters, each where the text names it: the entity at hand (:COD), the run's period
// (:DATAINI, :DATAFIM) and fiscal year (:EXERCICIO). `daExecucao`: a movement whose link decides its
// entity belongs to no entity, and the selection, without :COD, names it once in every run.
struct LigacaoExigida {
    QString sql;
    QString rotulo;
    dadosdespesa::Erro erro;
    bool daExecucao = false;
};

// What a record source sees of the run: the generator (options, log, summary), the file, the run's
// selections, the period, the run's entity list and, per entity, the entity at hand.
struct ContextoRegistros {
    TDmGeraArquivos &dm;
    ArquivoRegistros &arquivo;
    ConsultaRegistros &consultas;
    int exercicio = 0;
    QDate dtIni;
    QDate dtFim;
    int grupo = 0;            // 0 one entity, 1 a group, 2 all entities
    QString entidadeExecucao; // the run's Entidade (entity or group code)
    QList<int> entidades;     // the run's list, in its order
    int entidade = 0;         // the entity at hand (sources per entity)
    int tipoEntidade = 0;     // its TABEMPRESA.TIPO
    int passo = 0;            // counts the sources opened, one for each step and entity

    // The children of the step's row whose key is `chave` (generator/FilhosRegistro.h): the rows
    // the selection per row would give with `porLinha`, read with the step's other rows' children.
    LinhaRegistro &filhos(const FilhosRegistro &filhos, const QList<vesko::db::Value> &chave,
                          const ParametrosRegistro &porLinha);

    // Ends the current line and counts it in the summary under the kind's code.
    void fim(const QString &codigo, vesko::Currency valor);
    // Ends the current line of a record the summary does not count (13, 23 and the uncounted sets).
    void fimSemContar();
    void log(const QString &arquivo, const QString &detalhe);
    // A row of the log for a record the court must not receive as it stands (an amount NULL in the
    // database): the run writes its other records on, then keeps the previous file and says so.
    void rejeita(const QString &arquivo, const dadosdespesa::Erro &erro);
    // The log row of one of the expense data checks every court file shares
    // (core/components/DadosDespesa.h): what lacks, then where to fix it.
    void log(const QString &arquivo, const dadosdespesa::Erro &erro);
    // Each exigido value NULL in the row: one log row naming the record and the value, and the file
    // kept back. True when none is missing. The record itself is still written, so the run lists
    // everything to complete at once.
    bool exige(const LinhaRegistro &linha, const QString &registro, const QList<ValorExigido> &exigidos);
    // The same with the record's name formed only when a value lacks: most rows of a year lack
    // none, and their name would be joined from its parts on every row for nothing.
    bool exige(const LinhaRegistro &linha, const std::function<QString()> &registro,
               const QList<ValorExigido> &exigidos);
    // A code the record reads as text (a unit, a creditor's document, a nature): NULL, blank or
    // blank-padded to nothing, it is named as exige names a NULL and the file kept back. True when
    // the code is there.
    bool exigeCodigo(const QString &registro, const QString &codigo, const ValorExigido &exigido);
    // The account a payment was made from or an entry collected on, or a transfer moves money
    // between, as the record sends it (records 10, 11, 12 and 14): the court finds the account by its
    // bank, branch and number, so one of them NULL or blank is named as exigeCodigo names it and the
    // file kept back, never sent empty or as the check digit alone. The cash (bank "000") has no
    // branch or number of its own. The selection gives them as stored under the columns `conta`
    // names, and the account's own key (an account the code does not reach is named by the
    // record's exigidos, once). The check digits, which some banks' branches and accounts do not
    // have, may be absent. True when the account is complete.
    struct ContaExigida {
        QString chave = QStringLiteral("CONTA_BANCARIA");
        QString banco = QStringLiteral("BANCO");
        QString agencia = QStringLiteral("AGENCIA_NUMERO");
        QString numero = QStringLiteral("CONTA_NUMERO");
        QString qual;    // which account the record names, after "conta bancária" (" de origem da transferência")
        QString solucao; // where the user types it
        // The register's columns the user knows the branch and number by.
        QString nomeAgencia = QStringLiteral("AGENCIA_XML");
        QString nomeNumero = QStringLiteral("CONTA_XML");
    };
    bool exigeContaBancaria(const QString &registro, const LinhaRegistro &linha, const ContaExigida &conta);
    // The entity's court code (TABEMPRESA.CODAUDESP), the unit of the revenue records, their
    // reversals and the transfers: as exigeCodigo, but named once per entity and run (the user completes it once, in
    // the entity's registration), whatever number of records it would have gone blank in.
    // The movements each of `ligacoes` selects, named (see LigacaoExigida); `daExecucao` picks
    // those of the run or those of the entity at hand.
    void exigeLigacoes(const QList<LigacaoExigida> &ligacoes, bool daExecucao);
    bool exigeCodigoEntidade(const QString &registro, int entidade, const QString &codigo,
                             const QString &coluna = QStringLiteral("CODAUDESP"));
    // True the first time the file meets the record of that type and key. The court reads a record's
    // id as unique: rows after the first with the same key are that record's other children (the
    // liquidations one order paid, the sub-commitments of one withholding), which its line carries.
    bool primeiraVez(int tipo, const QString &chave);
    bool rejeitado = false;
    ChavesEscritas chavesEscritas; // primeiraVez's memory of the file, by record type
    QSet<QString> entidadesSemCodigo; // exigeCodigoEntidade's memory of the run (column and entity)
    std::shared_ptr<LeitoresFilhos> leitoresFilhos = std::make_shared<LeitoresFilhos>();
};

// One source of a step: `abre` executes its selection for the entity at hand (or for the run) and
// answers its rows; `escreve` writes the records of one row. The record families register their
// sources once, by the names the years' tables use (fontes::Empenho...).
struct FonteRegistros {
    std::function<LinhaRegistro &(ContextoRegistros &)> abre;
    std::function<void(ContextoRegistros &, const LinhaRegistro &)> escreve;
    // The values each row must carry, checked by the run before `escreve`; the log names the row by
    // `rotulo` followed by its `chave` column.
    QString rotulo;
    QString chave;
    QList<ValorExigido> exigidos;
    QList<LigacaoExigida> ligacoes;
};

void registraFonteRegistros(const QString &nome, FonteRegistros fonte);
// Null when no family registered the name.
const FonteRegistros *fonteRegistros(const QString &nome);
QStringList fontesRegistradas();
void removeFontesRegistros(); // tests
