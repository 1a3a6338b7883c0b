#pragma once

#include "sinc_contrata/files/SincContrataLayout.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct SincRun;
class ContrataArquivo;

// One SINC-Contrata file as its generator lists it: the box caption, the layout's names, the number
// and type its error rows carry, its one statement (every run value bound), per row its checks and
// members in the order of the court's key table, and the members by which the court tells its
// records apart.
struct DefinicaoArquivo {
    QString caption;  // "06. Sanção-Licitante"
    QString arquivo;  // "sancao_licitante.json"
    QString status;   // "6. SANCAO LICITANTE"
    int seq = 0;      // SEQ of its error rows
    QString tipoErro; // TIPO of its error rows
    std::function<QString(SincParametros &, const SincRun &)> sql;
    std::function<QList<SincJsonMembro>(ContrataArquivo &, SincWriterShell &)> membros;
    // The members the court tells the file's records apart by, in any order (empty: the whole record;
    // none: the file repeats a record on purpose).
    std::optional<QStringList> chave = QStringList();
};

// The layout a definition describes, as the writer shell runs it. A record whose key members repeat
// an earlier record's (a register row typed twice, a procedure reached through two process records)
// is named and keeps the file back: the court would take the second as a correction of the first,
// or refuse the whole file.
class ContrataArquivo final : public SincContrataLayout {
public:
    ContrataArquivo(vesko::db::Attachment &db, const DefinicaoArquivo &def)
        : SincContrataLayout(db, def.seq, def.tipoErro), m_def(def) {}

    QString NomeArquivo() const override { return m_def.arquivo; }
    QString TextoStatus() const override { return m_def.status; }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    QList<SincJsonMembro> Membros(SincWriterShell &shell) override;

    const SincConsulta &q() { return CdsAux(); }
    // A failed check: its error row, and the file is rejected (written, listed, then deleted).
    void rejeita(SincWriterShell &shell, const QString &id, const QString &erro, const QString &solucao);
    // A contract is reported in the period it was signed: one without signing date belongs to no
    // period. It is selected in every run until its date is typed, and named, keeping its file back.
    void checaAssinatura(SincWriterShell &shell, const QString &id, const QString &codigo);
    // A typed procedure without kind (column SEMTIPO 'S') is taken by every file that picks
    // procedures by kind, and named there: the court cannot tell which files it belongs to.
    void checaTipo(SincWriterShell &shell, const QString &id);

    // The record's identifier in the row's column `coluna`, for the error list; the procurement's or
    // procedure's key (column REF) when the identifier is missing.
    QString referencia(QStringView coluna);
    // The procedure's object (column OBJETO) without line breaks, accents or doubled blanks; named
    // when nothing is left.
    SincJsonMembro objeto(SincWriterShell &shell, const QString &id);
    // The portal's control number from the row's ID_PNCP: kept when it is one already (10 characters
    // or more, `mantemCompleto`), otherwise built from the CNPJ, the mark, the sequence and the year.
    // A portal row without its sequence (ID_PNCP NULL) is named.
    SincJsonMembro numeroPncp(SincWriterShell &shell, const QString &chave, const QString &ano,
                              const QString &marca, bool mantemCompleto, const QString &id);
    // The law of a sanction (NUMLEI "/" ANOLEI as code 4), named when either is missing.
    SincJsonMembro fundamentacao(SincWriterShell &shell, const QString &id);
    // The term of a sanction (DTINI, DTFIM): a warning (kind 1) and a fine (kind 2) have none; the
    // suspension, the declaration of unfitness and the bar (kinds 3 to 5) are named without it.
    QList<SincJsonMembro> prazoDaSancao(SincWriterShell &shell, const QString &id);

private:
    const DefinicaoArquivo &m_def;
    QSet<QString> m_chaves; // the key members of the records written so far
};

// The seventeen files of 2024 on and the seven of the years before, in box order.
const QList<DefinicaoArquivo> &arquivosContrata2024();
const QList<DefinicaoArquivo> &arquivosContrata2022();
