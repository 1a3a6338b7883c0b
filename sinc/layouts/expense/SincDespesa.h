#pragma once

#include "core/components/DadosDespesa.h"
#include "platform/sys/Currency.h"
#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincFilhos.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>


class SincWriterShell;
namespace vesko::data {
class TFDConnection;
}
struct SincRun;


// What the commitment, liquidation, payment and payable-remainders writers share: the court-file
// numbering, the commitment class, the joins of a commitment and their error rows.
//
// Court-file numbering. A commitment, liquidation or payment number is the movement's date as
// YYYYMMDD followed by a three-digit daily sequence. From 2024 the sequence counts, per date, every
// movement of the whole CNPJ group of the movement's entity (the entities whose CGC, or from 2025
// whose payroll CNPJ TOKEN_TCE, normalises by PEGA_CNPJ to the movement's reference CNPJ), whatever
// the run's entities and period: a number never depends on what is being generated, so the files of
// different runs and entities agree. 2023 numbers each entity apart. The sequences come from the
// run's numbering (SincNumeracao.h), never from a query per record.
//
// The layout has three digits: the 1000th movement of a day gets "000" and the numbers repeat from
// there. The number keeps the court's width and every movement from the 1000th on gets an error
// row (AdicionaSequenciaExcedida) so the user sees the clash before sending.
namespace sincdespesa {

// Prefixes of the payroll natures (commitment class 1).
const QStringList &PrefixosFolha();

// The commitment class of a nature code (already without dots) and a contract text: 1 payroll,
// 2 contract (the contract without "/" is not empty; only when `comContrato`), else 0.
int Classe(const QString &natureza, const QString &contrato, bool comContrato = true);

// The SQL CASE of Classe over two expressions (fixed texts, never input).
QString ClasseSql(const QString &natureza, const QString &contrato, bool comContrato = true);

// The date and the sequence as the court writes them: "20250105" + the last three digits of
// "000" + n.
QString NumeroDoDia(const QDate &data, qint64 sequencia);

// The commitment type of the court from the suite's TPEM ("OR", "AD" give "O"; "ES", "RD" "E"; "GL"
// "G"; "AN" "A"); empty for an unknown code.
QString TipoEmpenho(const QString &tpem);

// The error row of a daily sequence beyond 999: names the entity, the date and the record.
void AdicionaSequenciaExcedida(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &EMPRESA,
                               const QDate &data, const QString &numero, const QString &registro,
                               qint64 sequencia);
// The error rows every expense movement shares: the unit without its liquidator's CPF (the file is
// rejected) and a TPEM the court has no type for.
void AdicionaOrdenadorAusente(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                              const QString &EMPRESA, const QString &CODUO);
// A remainder's cancellation takes its kind from its ficha (RPROC): a ficha that says neither
// processed (S) nor not (N) leaves it unknown, and the cancellation could refer to a remainder the
// file does not hold. Listed under the record's id followed by " / RPROC" and the file refused.
void VerificaProcessadoDaFicha(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                               const QString &rproc);
// The kind of the remainders of the ficha under `b` as SQL: 'S' processed, 'N' not, the mark read
// without blanks or case; a ficha without it (NULL or blank) holds remainders not processed, 'N'.
QString ProcessadoDaFicha(const QString &b);
// A commitment row of a remainders' ficha without type (TPEM NULL or blank), dated in the period, may
// be a cancellation: the condition, on the row under `a`, that reads it with the cancellations (its
// type then named by AdicionaTipoEmpenhoDesconhecido). `remanescente`, when given, is the SQL that
// it names the remainder it cancels, where the file reads a cancellation by that link.
QString CancelamentoOuSemTipo(const QString &a, const QString &remanescente = QString());
void AdicionaTipoEmpenhoDesconhecido(SincWriterShell &shell, int SEQ, const QString &TIPO,
                                     const QString &registro, const QString &tpem);
// The stored-data checks of every year's expense files (core/components/DadosDespesa.h) as rows of
// the run's error list: an amount NULL in the database (the file is refused; the record is still
// written), a ficha without function and a creditor document that fails its check digits (listed).
// The amount comes first: the list keeps one row per type and record.
void VerificaValor(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro, bool nulo,
                   dadosdespesa::Movimento movimento);
// A date NULL in the database: the record is written without it, listed under its own id (the
// record's, followed by " / DATA", so that an amount missing too keeps its row) and the file refused.
void VerificaData(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro, bool nula,
                  dadosdespesa::Movimento movimento);
void VerificaFuncao(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                    const QString &funcao);
// The source of funds of an extra-budget movement (its ficha's, or its commitment's), which the files
// write as a four-digit code: NULL or blank it would reach the court as 0000. Listed under the
// record's id followed by " / FONTE", and the file refused.
void VerificaFonte(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                   const QString &fonte);
// The ledger accounts that sort an extra-budget movement: its ficha's (BALCO: a deposit, 3237, stays
// out of the movement files; remainders 3211 and consignments 3232 give the movement's type) and, when
// `semContaExtra` is read, its extra-budget account's (the consignment's type in the expense files). A
// movement whose account is NULL or blank (`semConta`, `semContaExtra`) is written, listed under the record's id followed by
// " / BALCO" (" / EXTRA") and the file refused: it would reach the court as another type, or a
// deposit as a movement.
void VerificaContasDaFicha(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                           bool receita, bool semConta, bool semContaExtra = false);
void VerificaDocumentoCredor(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                             const QString &insmf, const QString &codtip, const QString &codif);
// A payment share stored under an entity outside the run, of a commitment of the run: the record
// names it and the file is refused, so that no other entity's payment reaches the court as this one's.
void AdicionaPagoPorOutraEntidade(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                                  const QString &entidadeDoPagamento, const QString &empenho);
// A commitment or a payment other than payroll whose creditor has no document: the court could not
// tell whom the entity paid. Listed under the record, and the file refused.
void AdicionaCredorSemDocumento(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                                const QString &codif);
// A creditor that is a company or a person ("01", "02") without its document (NULL or blank) in an
// extra-budget file, whose creditor may otherwise go empty: listed under the creditor's code and the
// file refused; a creditor of another kind (a foreigner, a retention's holder) may go without.
void VerificaCredorSemDocumento(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &insmf,
                                const QString &codtip, const QString &codif);
// A commitment whose contract code names no contract of the contracts module (`cadastrado` false):
// it reaches no commitment file but the contract one, whose contract ids it cannot give, so it is
// listed and the file refused.
void VerificaContrato(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                      const QString &EMPRESA, const QString &contrato, bool cadastrado);
// A ficha without sub-function, programme or source (as the year reads its source): listed, and the
// file is refused.
void VerificaClassificacao(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                           const QString &subfuncao, const QString &programa, const QString &fonte);
// The sign of a commitment movement, which the files write as an absolute amount: an ordinary
// commitment (any type but "AN") stored negative, and an annulment that takes more than what is left
// of the commitment it annuls (`anulado`: the sum of that commitment's annulments, positive;
// `original`: its amount; both only when the annulment names its commitment), would reach the court
// as movements that never were. Each gets an error row naming it, and the file is refused.
void VerificaSinalEmpenho(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                          const QString &tpem, const vesko::Currency &valor, bool comOriginal,
                          const vesko::Currency &original, const vesko::Currency &anulado);
// A payable remainder (or its cancellation) without its source of funds, which the file would write
// as "0000": named under the record's id followed by " / fonte" (so that its other rows keep theirs),
// and the file is refused.
void AdicionaFonteRestoAusente(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro);
// The SQL of `anulado` for the commitment movement alias `a` (the annulments of its FK_DESPES).
QString AnuladoSql(const QString &a);
// The reported cnpj_ug: the payroll CNPJ for a payroll movement that has one, else the entity's.
QString CnpjReportado(const QString &cnpjUg, const QString &cnpjFolha, bool folha);

// The group keys of every entity: CH gives each entity its normalised CGC (CGCN) and payroll CNPJ
// (TOKN); GK one row per (entity, key) of the groups it belongs to. 2024 groups by CGC alone.
QString ChavesGrupoSql(int ano);
// The reference key of a movement: from 2025 the payroll CNPJ for class 1 (the CGC when it has no
// digits, as cnpj_ug then reports the CGC), else the CGC.
QString ChaveReferenciaSql(int ano, const QString &classe, const QString &cgcn, const QString &tokn);
// A 2024/2025 selection (answering CLASSE, CGCN and TOKN) with each row's reference key CHAVE_REF,
// ordered by `ordem` over the alias R.
QString ComChaveReferencia(int ano, const QString &selecao, const QString &ordem);

// The commitment number of 2023 from its stored NEMPG, date and sequence.
QString NumeroEmpenho2023(const QString &nempgGravado, const QDate &data, qint64 sequencia);

// The joins of the commitment alias `a` to its ficha B, creditor C, nature Y, unit T, organ G (when
// `orgao`), entity E, contract K (when `contrato`) and the unit's liquidator record L valid on the
// commitment's date: surrogate keys from 2025, natural keys before. From 2023 the organ is an outer
// join: the files read nothing of it, and a commitment whose unit's organ is not registered is named
// (SEMORGAO in the writers' selections, VerificaOrgao) rather than left out of the file unsaid.
QString JuncoesEmpenho(int ano, const QString &a, bool orgao = true, bool contrato = true);
// From 2023 the creditor, the nature and the unit are outer joins too: a commitment whose creditor,
// nature or unit the registers lack (its code NULL or blank included) still reaches the files that
// read it, named and its file refused, never left out unsaid. The SEMCADASTRO column of a selection
// over JuncoesEmpenho (sincfilhos::SemCadastro, named by the writer shell), with the `outros` rows
// its own joins read; NULL before 2023, whose joins keep those movements out.
QString CadastrosDoEmpenho(int ano, const QString &a, std::initializer_list<sincfilhos::Cadastro> outros = {});
// From 2025 a movement reaches its ficha, and through it its entity and its kind (budget or
// extra-budget), by links of its own: the movement's to its commitment, the commitment's FK_DESDIS.
// A movement of the period whose link finds no row is written by no file: each file that could hold
// it names it (SincWriterShell::MovimentoSemCadastro) and is refused, never emptied in silence.
// `movimentos` is the SQL "FROM <table> A WHERE <its period (:INICIO, :FIM) and own conditions>",
// `pk` and `nome` the movement's key and kind as the row names them ("A.PK_RATEIO_PAGAMENTO",
// "do pagamento") and `vinculo` the condition joining its commitment P to A (`semEmpenho`: this file
// names a movement whose commitment is not found too; a file that reads the commitment by another
// link leaves it to the one that reads it by this). `ficha` is the number of the movement's ficha
// as its older links give it (the liquidation's FICHA; the commitment's, by DB and PKEMP): a movement
// whose ficha of that number is of the other file's kind (`extra`: this file is the extra-budget
// one) is that file's, not this one's. One whose ficha is not found belongs to the run when its own
// entity (`empresa`, a column of A; empty when the movement keeps none) is the run's or not kept,
// else when the ficha of its number is the run's or no ficha has that number. A file of extra-budget
// movements gives `daFicha`, the condition on the ficha F of that number that makes the movement its
// own ("F.EXTRA = 'S' AND ..."), and names only a movement whose ficha is not found and whose number's
// ficha meets it: the budget files name every other.
struct MovimentoSemFicha {
    QString movimentos;
    QString pk;
    QString nome;
    QString vinculo;
    QString empresa;
    QString ficha;
    bool semEmpenho = true;
    QString daFicha;
};
// A ficha whose kind (EXTRA) is neither budget ('N') nor extra-budget ('S'): its movements go to
// neither kind's file, so each file that splits its movements by the kind names the fichas of the
// run's entities (under B, of DESDIS, or RECDIS when `receita`) that hold a movement of the period,
// `movimento` the SQL condition on B that says so (an EXISTS over the file's movements), and is
// refused, never emptied in silence.
void NomeiaFichasSemTipo(SincWriterShell &shell, vesko::data::TFDConnection &conexao, int SEQ, const QString &TIPO,
                         bool receita, const QString &movimento);
// The same on `fichas`, a selection of the file's own connection that the file opens afresh after.
void NomeiaFichasSemTipo(SincWriterShell &shell, SincConsulta &fichas, int SEQ, const QString &TIPO, bool receita,
                         const QString &movimento);
// The condition that the expense ficha under B holds a movement of the period of `tabela` (DESPES,
// VIEWLIQ or RATEIO_PAGAMENTO, dated by `data`), through its commitment as the year's files link it
// (`porPkemp`: by DB and PKEMP, as the extra-budget file reads a payment's commitment).
QString TemMovimentoNaFicha(int ano, const QString &tabela, const QString &data, bool porPkemp = false);
// The same for the revenue ficha under B and its receipts of the period (RECEIT, by FK_FICHA from
// 2025, by number before), and for a remainders' ficha (3211) and its remainders: its cancellations of
// the period and, in the first bimester (`inscricao`), its commitments of earlier years.
QString TemReceitaNaFicha(int ano);
QString TemRestoNaFicha(int ano, bool inscricao);
// The row naming a ficha without kind, for the files that name it as they write its movements too.
void NomeiaFichaSemTipo(SincWriterShell &shell, int SEQ, const QString &TIPO, bool receita, const QString &ficha);
// The commitments of the period (the SQL `sql`, on `consulta`, answering SEMCADASTRO) that the file's
// split by the nature cannot place: each named as a movement the file could hold
// (SincWriterShell::MovimentoSemCadastro) and the file refused.
void NomeiaMovimentos(SincWriterShell &shell, SincConsulta &consulta, const QString &sql, const SincParametros &p);
// The ficha number of the commitment of a payment split under A, by its DB and PKEMP, for `ficha`.
QString FichaDoEmpenhoPorNumero();
void NomeiaSemFicha(SincWriterShell &shell, vesko::data::TFDConnection &conexao, const MovimentoSemFicha &m);
// The organ of the ficha under B, joined as G by JuncoesEmpenho, as one of those rows.
sincfilhos::Cadastro OrgaoDaFicha();
// Names a commitment (or its liquidation) whose unit's organ is not registered and refuses the file.
void VerificaOrgao(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro, bool semOrgao,
                   const QString &unidade);
// The liquidator period (under `alias`) of the unit T valid on the day `data`, by the year's keys; on
// a handover day the period that starts that day (sincfilhos::JuncaoLiquidante).
QString LiquidanteNaData(int ano, const QString &alias, const QString &data);
// The nature code of the class rule (the court's code of the nature, else the commitment's, without
// dots), the class, the reported CNPJ of the entity and the liquidator's CPF, over those aliases.
QString NaturezaSql(const QString &a);
QString ClasseEmpenhoSql(const QString &a);
QString CnpjUgSql(int ano);
QString OrdenadorSql();

} // namespace sincdespesa
