#pragma once

#include <QString>

// The SQL fragments the SINC-Contrata statements share: the court's procedure kind of a purchasing
// modality, the procedure identifier, the process number, the purpose. Every fragment is fixed text over
// the suite's columns; the run's values stay bound in the statements that use them.
namespace ContrataSql {

// Which modalities a file's kind table names.
enum class Tabela {
    Licitatorio, // 2 CC, 3 TP, 4 CP, 6 LL, 7 CO, 8 PP, 9 and 10 PE
    Contratacao, // 1, 11 and 12 DP; 5, 15 and 16 IN
    Todas,       // both of the above
    Ano2022,     // the competitive kinds, 1, 11 and 12 DP, 5 IN
};

// The kind: C.NATUREZATCE when set (a blank one is not set), otherwise the table's code of
// `modalidade`, otherwise empty.
QString tipo(Tabela tabela, const QString &modalidade = QStringLiteral("COALESCE(C.CODMOD, L.CODMOD)"));
// The kind followed by C.NUMERO and C.ANO as whole numbers, no separator; 0 for each when the row
// reaches no procurement (a process record without one). NULL when the procurement lacks its kind,
// its number or its year, so that the file names the record instead of sending an identifier the
// court links to no procedure.
QString id(const QString &tipo);
// A whole number kept in a text column: NULL when the text is empty or holds anything but digits, so
// that a procurement typed with a blank number is named by its file and never stops the run.
QString inteiro(const QString &coluna);
// A flag kept as one letter: `padrao` when it is NULL or blank, as the data entry leaves an unticked
// box.
QString marca(const QString &coluna, const QString &padrao = QStringLiteral("'N'"));
// The rows of the run's entities, and those of no entity: a row without entity belongs to no run's
// files, so every run selects it and its file names it until the entity is typed.
QString daExecucao(const QString &coluna, const QString &entidades);
// The join of a register read by a code (a creditor by CODIF, an account by CONTA): one row, the
// first by key, when the code was typed on two rows; none when the code is missing, so that the
// record is still selected and its file names what it lacks.
QString umaLinha(const QString &tabela, const QString &alias, const QString &coluna, const QString &codigo);
// The condition that keeps one row of a register that a file lists (a contract, an agreement) when a
// merge of two databases or a row typed twice holds it on two rows under the same `codigos`: the first
// by key. The court would take the second record as a correction of the first.
QString primeiraLinha(const QString &tabela, const QString &alias, const QStringList &codigos);
// The process record (CADLICITACAO L) of a contract or a commitment, which name it by its number
// alone: each entity numbers its own processes, so the record is the one whose procurement belongs
// to `empresa`, or one that has no procurement at all. None when the number is missing.
QString processoDe(const QString &numero, const QString &empresa);
// L.PROCESSO up to its first "/", without dots.
QString processo(const QString &coluna = QStringLiteral("L.PROCESSO"));
// A text up to its first "/" (the whole text without one).
QString antesDaBarra(const QString &coluna);
// The purpose of a purchasing procurement, from its object type or else its flags.
QString finalidade();
// "CAST(<expr> AS VARCHAR(n))": the branches of a union agree on their columns' types.
QString txt(const QString &expr, int n = 60);
// The condition that joins the contract `t` to the sanction S of the procedure P: by its key, and a
// sanction typed before the key was kept by the contract's code within the procedure's entity (each
// entity numbers its own contracts, so a code alone may name two), the first by key should the code
// be on two rows.
QString contratoDaSancao(const QString &t);
// The portal's row of a procurement (CADLIC_PNCP P of `c`) or of a contract (CONTRATOS_PNCP P of
// `t`): one, the first by key, should the row be typed twice.
QString pncpDaLicitacao(const QString &c = QStringLiteral("C"));
QString pncpDoContrato(const QString &t = QStringLiteral("T"));
// The portal's sequence of P: 0 when there is no portal row (not yet published), NULL when the row
// is there without its number, which the file names.
QString sequenciaPncp(const QString &chave);
// A body's profile in a price registration: 'G' (the managing body) when it is not typed.
QString perfil(const QString &coluna);
// The price registration of a purchasing row: an adhesion's (its CONTROLE_ATA_ORGAO_CARONA, a blank
// one not typed) with its own year and date, else the procurement's own (CONTROLE_ATA_RP). `carona`
// and `propria` are the columns of each.
QString daAta(const QString &carona, const QString &propria);
// The body a purchasing row's registration belongs to: the adhered body (F, the creditor of
// C.CODIF_ORGAO_CARONA) of an adhesion or of a row that names one, whose missing document the file
// names; the entity itself (E) for its own registration.
QString orgaoDaAta();
// The number of that registration, up to its first "/"; NULL when neither is typed.
QString numeroDaAta();
// The rows that have a price registration: a typed number, or the marks of one (a price
// registration procurement, an adhesion), whose file names the number they lack.
QString comAta();
// Where an error row names a record whose identifier is missing: the procurement's or the typed
// procedure's key ("LICITACAO 12", "PROCEDIMENTO 7").
QString referencia(const QString &chave = QStringLiteral("'LICITACAO ' || C.NUMLIC"));
// A date column compared by its date, so a timestamp of the last day after midnight is in the period.
QString noPeriodo(const QString &coluna);
// A typed procedure (P) whose kind is blank may be of any kind: a file that picks the procedures by
// `filtro` on their kind takes it too, its column SEMTIPO ('S') telling the file to name it.
QString doTipo(const QString &filtro);
QString semTipo();

} // namespace ContrataSql
