#pragma once

#include <QList>
#include <QString>

#include <initializer_list>

// Which child a court record takes, decided once per relationship for every year's writers. A
// record is one line: a join to a one-to-many table whose columns the record does not print must
// not multiply it, and a record that carries a child's amount carries that child's share.
namespace sincfilhos {

// The liquidator period of a unit valid over a span of days, as a LEFT JOIN of TABUNIDADE_LIQUIDANTE
// under `alias`. `unidade` names a column of the unit the movement reads, with %1 for the column
// ("T.%1"); `porChave` says how the file ties a period to its unit: by FK_TABUNIDADE (the unit's
// PK_TABUNIDADE), else by its power, organ and unit. `desde` and `ate` are the SQL of the span's first
// and last day (the same day for a movement: "A.DATAE"; ":INICIO" and ":FIM" for a period wholly
// covered). A period holds from its start to its end; one without end (DT_FIM NULL) is still open,
// the liquidator in office. Of the periods valid, the one that starts last holds: on a handover day,
// when the old period ends on the day the new one starts, the new one; of two periods stored alike,
// the one keyed last.
// Beside it, under `alias` + "_I", the first period of the unit that may hold the span but that the
// file's tie cannot read: tied to the unit by the other link only (its codes blank or not the
// unit's, its link empty or to another unit) or without a start. Who was in office then is not
// known, and the unit's stored CPF or the entity's authority would be another person's.
QString JuncaoLiquidante(const QString &alias, const QString &unidade, bool porChave, const QString &desde,
                         const QString &ate);
inline QString JuncaoLiquidante(const QString &alias, const QString &unidade, bool porChave, const QString &dia) {
    return JuncaoLiquidante(alias, unidade, porChave, dia, dia);
}
// The condition that the period under `periodo` may be the unit's (`unidade` and `porChave` as
// above) but that the file's tie cannot read it: the period is tied to the unit by the other link
// only, or by its code with a part blank on either side, or has no start.
QString PeriodoIlegivel(const QString &periodo, const QString &unidade, bool porChave);
// The unit's columns of the first of `aliases` (TABUNIDADE rows, in the order the file tries them)
// that was found, with %1 for the column, for `unidade` above: the period is read through one unit,
// never through the power of one and the organ of another.
QString PrimeiraUnidade(std::initializer_list<QString> aliases);
// The officer's CPF of a movement read through JuncaoLiquidante under `alias`: the CPF of the period
// in force (NULL when that period holds none: the file names the missing CPF, it does not take the
// next one), else the first of `depois` (the unit's own CPF, the entity's authority) that the layout
// falls back to when the unit has no period; NULL when the unit has a period the file cannot read.
// `semUnidade`, when given (UnidadeIlegivel), is the condition under which the movement's unit is
// not known: its CPF is then NULL too, never the entity's authority in the unit's place.
QString CpfDoLiquidante(const QString &alias, std::initializer_list<QString> depois,
                        const QString &semUnidade = QString());
// The condition that none of the units under `aliases` (TABUNIDADE rows joined by `colunas`: their
// local code CODLO, or their power, organ and unit) was found while the register holds a unit
// without one of those columns, or while `codigo` (the SQL of the code the movement reads its unit
// by, when given) is NULL, empty or blanks: the movement's unit may be one whose code, or the
// movement's own link to it, was lost. A register whose units all hold their code keeps the layout's
// fallback (an entity whose unit this database does not keep).
QString UnidadeIlegivel(std::initializer_list<QString> aliases,
                        std::initializer_list<const char *> colunas = {"CODLO"}, const QString &codigo = QString());

// The installation record of the database `db` (an SQL expression: "D.DB") under `alias`, LEFT JOINed
// when `opcional`: the suite may keep one per entity, and the record is read once, its first row,
// so that no record of a file is repeated per installation row.
QString InstalacaoDoBanco(const QString &alias, const QString &db, bool opcional = true);

// The fiscal documents of a liquidation as one row, to LEFT JOIN under `alias`: the first document
// (smallest key) gives its date and kind, and VALORDOC is the sum of all, so that a liquidation with
// several documents is one payment record with its whole documented amount. From 2025 documents
// belong to their liquidation by FK_VIEWLIQ (the row answers FK_VIEWLIQ), before by its PKEMP and
// NUMSUB (the row answers PKEMP and NUMSUB).
QString DocumentoFiscalPorLiquidacao(const QString &alias, bool porChaveSubstituta);

// The notes of a sub-commitment as one row, to LEFT JOIN under `alias` on DB, PKEMP and NUMSUB: the
// smallest number, series, date, kind and access key, and VALORNF the sum of their amounts.
// `porBanco` false: grouped by PKEMP and NUMSUB alone (to join on those two only, where the notes'
// DB is not read), so that notes stored under two DB values are still one row.
QString NotasPorSubempenho(const QString &alias, bool porBanco = true);

// A payment order paid in several cheques (split rows of one order for one liquidation) is one
// payment record: the condition that keeps, of the split rows under `alias`, only the order's first
// (smallest key) of the period that is no discount row; the record carries the sum of all the
// order's rows, which its writer sums by order.
QString PrimeiroChequeDaOrdem(const QString &alias);

// The day of that first cheque (the smallest date of the order's split rows of the period that are
// no discount rows), for the writers that group an order's split rows into one record: an order
// paid in cheques on several days is one record, dated by its first.
QString DiaDaOrdem(const QString &alias);

// The lines of one entry as one record, where the court reads the entry's number as unique (an
// extra-budget receipt held on two rows, one per nature): `selecao` is a SELECT without ORDER BY
// that answers PK_LINHA (the line's key), VALOR (its amount) and the columns of `grupo` (what makes
// the entry one); the answer is, per group, its first line (smallest PK_LINHA) with all its
// columns, VALOR_GRUPO the sum of the group's amounts and SEMVALOR the key of a line of the group
// without amount (NULL when every line has one), ordered by `ordem` (columns of the lines, as L.X).
QString UmaLinhaPorGrupo(const QString &selecao, const QString &grupo, const QString &ordem);

// A register row read by a code the register may hold twice (an account of the court's chart stored
// twice): an inner JOIN of `tabela` under `alias` to its first row (smallest `chave`) whose `coluna`
// equals `valor`, so that the rows that read it are not multiplied.
QString PrimeiraDoCadastro(const QString &tabela, const QString &alias, const QString &chave, const QString &coluna,
                           const QString &valor);

// The registers the expense files read by a code that a merge of two databases may leave on two
// rows, each as an inner JOIN of its first row under `alias`, so that no commitment, liquidation or
// payment is written twice or with its amount doubled: the nature of the code `catec` (TABCATEC;
// LEFT JOIN when `opcional`), the bank account `conta` (DESCON) and the account's source detail
// `contad` (DESCON_DETALHE).
QString NaturezaDoCodigo(const QString &alias, const QString &catec, bool opcional = false);
QString ContaBancaria(const QString &alias, const QString &conta);
QString DetalheDaConta(const QString &alias, const QString &conta, const QString &contad);

// The first row (smallest `chave`) of `tabela` that meets `condicao` (with %1 for the candidate
// row's alias), joined under `alias` (LEFT JOIN when `opcional`): a register or a child row read by a
// code or a parent the table may hold several times (a commitment line's liquidations, the
// retentions paid with a split, a unit or a creditor stored twice) gives one row, not one per match.
QString PrimeiraQue(const QString &tabela, const QString &alias, const QString &chave, const QString &condicao,
                    bool opcional);

// A row of a register that each entity keeps under its own numbers (payment orders by ORDPG,
// contracts by CODIGO), read by a number two entities may both hold: of the rows of `tabela` that
// meet `condicao` (with %1 for the candidate row's alias), the first (smallest `chave`) of the
// entity `empresa` (the table's EMPRESA), else, when that entity holds none, the first of any; joined
// under `alias` (LEFT JOIN when `opcional`), so that another entity's row of the same number neither
// repeats the record nor takes the place of the entity's own.
QString PrimeiraDaEntidade(const QString &tabela, const QString &alias, const QString &chave,
                           const QString &condicao, const QString &empresa, bool opcional);

// The registers the files read by a code the suite does not keep unique: an organ by its power and
// organ (TABORGAO), a creditor by CODIF (DESFOR), an expense ficha (DESDIS) or a revenue ficha
// (RECDIS) by its number. A row stored twice under one code is read once, its first row (smallest
// key), joined under `alias` (LEFT JOIN when `opcional`); `poder`, `orgao`, `codif` and `ficha` are
// the SQL expressions of the code read.
QString OrgaoPorCodigo(const QString &alias, const QString &poder, const QString &orgao, bool opcional = false);
QString CredorPorCodigo(const QString &alias, const QString &codif, bool opcional = false);
QString FichaDaDespesa(const QString &alias, const QString &ficha, bool opcional = false);
QString FichaDaReceita(const QString &alias, const QString &ficha, bool opcional = false);
// The deduction for the education fund a receipt under `receita` deducts from (its FICHADEDUZ; with
// `porBanco`, of its DB too): a ficha may hold several deduction rows, and the receipt is one
// record, read through the first of them.
QString DeducaoDaReceita(const QString &alias, const QString &receita, bool porBanco = false);
// An extra-budget account (EXTRA) by its number within an entity (the ficha's FICHA_EXTRA and
// EMPRESA): an account stored twice is read once, its first row.
QString ContaExtraDaFicha(const QString &alias, const QString &ficha, bool opcional = false);
// A unit (TABUNIDADE) by its power, organ and unit, or by its local code CODLO (with `banco`, the
// SQL expression of its DB, when not empty): a unit stored twice is read once, its first row.
QString UnidadePorCodigo(const QString &alias, const QString &poder, const QString &orgao, const QString &unidade,
                         bool opcional = false);
QString UnidadePorCodigoLocal(const QString &alias, const QString &codlo, bool opcional = false,
                              const QString &banco = QString());
// The same for a unit read through a row `de` that carries PODER, ORGAO and UNIDADE.
inline QString UnidadeDe(const QString &alias, const QString &de, bool opcional = false) {
    return UnidadePorCodigo(alias, de + QStringLiteral(".PODER"), de + QStringLiteral(".ORGAO"),
                            de + QStringLiteral(".UNIDADE"), opcional);
}
// The ficha (under `ficha`) and, when `credor` is not empty, the creditor (under `credor`) of the
// commitment under `empenho`, each read once.
QString FichaECredorDoEmpenho(const QString &empenho, const QString &ficha, const QString &credor = QString());

// The register rows a record reads, LEFT JOINed so that a movement whose register row is missing
// still reaches its file: the column SEMCADASTRO that says which is missing, for the writer shell to
// name (SincWriterShell::VerificaCadastros). Each `Cadastro` is the joined row's key (NULL when no
// row was found: "D.PK_DESDIS") and the SQL text that names the missing row ("'ficha ' || A.FICHA";
// "vínculo em branco" when that text is NULL: the movement's own link is empty). NULL when every row
// is there.
struct Cadastro {
    QString chave;
    QString descricao;
};
QString SemCadastro(std::initializer_list<Cadastro> cadastros);
QString SemCadastro(const QList<Cadastro> &cadastros);
// The registers an extra-budget movement reads by its own codes: its creditor (joined as FF, by the
// code `codif`, "vínculo em branco" when that code is empty) and its ficha's (B) extra-budget
// account (joined as C), each named when missing.
QString SemCadastroExtra(const QString &codif);

// The entity's kind (TABEMPRESA.TIPO) decides whose CNPJ a record carries (the entity's own for
// kind 2, else the installation's) and the kind of a transfer between two entities. An entity whose
// kind is not stored cannot be told from the installation or from another kind of entity: `valor`
// (an SQL expression) only when every entity under `entidades` holds its kind, else NULL, so that
// the element is left empty, named and its file refused, never written under the installation's
// CNPJ beside the installation's own records, or as another kind of transfer.
QString ComTipoDaEntidade(std::initializer_list<QString> entidades, const QString &valor);
// The CNPJ of the entity under `entidade` by its kind: its CGC for kind 2, else `instalacao` (the
// SQL of the installation record's CGC); NULL when the entity's kind is not stored.
QString CnpjPeloTipo(const QString &entidade, const QString &instalacao);

// A code the court reads whole, joined from the suite's columns (a nature from its category, group
// and modality; a source from its use and group; a unit from its power and organ): the SQL
// expression of the joined code, NULL when any part is NULL, empty or holds a blank, so that a part
// the suite lacks leaves the element empty (named, its file refused), never a shorter code or one
// with blanks inside.
QString CodigoDePartes(std::initializer_list<QString> partes);
// The same for the parts as one text, joined by "||" ("R.FONINDUSO || R.FONGRUPO").
QString CodigoDePartes(const QString &juntas);

} // namespace sincfilhos
