#pragma once

#include "sinc_contrata/files/SincContrataLayout.h"

#include <QList>
#include <QString>

#include <functional>

struct SincRun;
class ContrataArquivo;

// One SINC-Contrata file as its generator lists it: the box caption, the layout's names, the number
// and type its error rows carry, its one statement (every run value bound) and, per row, its checks
// and members in the order of the court's key table.
struct DefinicaoArquivo {
    QString caption;  // "06. Sanção-Licitante"
    QString arquivo;  // "sancao_licitante.json"
    QString status;   // "6. SANCAO LICITANTE"
    int seq = 0;      // SEQ of its error rows
    QString tipoErro; // TIPO of its error rows
    std::function<QString(SincParametros &, const SincRun &)> sql;
    std::function<QList<SincJsonMembro>(ContrataArquivo &, SincWriterShell &)> membros;
    // Rows the file leaves out after listing why (empty: every row is written); asked once per row.
    std::function<bool(ContrataArquivo &, SincWriterShell &)> aceita = {};
};

// The layout a definition describes, as the writer shell runs it; its rows are those of its statement
// that the definition accepts.
class ContrataArquivo final : public SincContrataLayout, private SincSelection {
public:
    ContrataArquivo(vesko::db::Attachment &db, const DefinicaoArquivo &def)
        : SincContrataLayout(db, def.seq, def.tipoErro), m_def(def) {}

    QString NomeArquivo() const override { return m_def.arquivo; }
    QString TextoStatus() const override { return m_def.status; }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    QList<SincJsonMembro> Membros(SincWriterShell &shell) override { return m_def.membros(*this, shell); }

    const SincConsulta &q() { return CdsAux(); }
    using SincContrataLayout::codigo;
    using SincContrataLayout::data;
    using SincContrataLayout::numero;
    using SincContrataLayout::texto;
    using SincContrataLayout::valor;
    // A failed check: its error row, and the file is rejected (written, listed, then deleted).
    void rejeita(SincWriterShell &shell, const QString &id, const QString &erro, const QString &solucao);
    // A contract is reported in the period it was signed: one without signing date belongs to no
    // period. It is selected in every run until its date is typed, listed in the error list and
    // left out, while the signed contracts of the period are delivered (false: left out).
    bool assinado(SincWriterShell &shell, const QString &id, const QString &codigo);

private:
    int recordCount() const override { return m_aceitas; }
    bool atEnd() const override { return m_cdsAux->atEnd(); }
    void next() override;
    void pulaRecusadas();

    const DefinicaoArquivo &m_def;
    SincWriterShell *m_shell = nullptr;
    SincConsulta *m_cdsAux = nullptr;
    int m_aceitas = 0;
    QList<bool> m_aceitaLinha; // aceita's answer for each row, in the statement's order
    qsizetype m_linha = 0;
};

// The seventeen files of 2024 on and the seven of the years before, in box order.
const QList<DefinicaoArquivo> &arquivosContrata2024();
const QList<DefinicaoArquivo> &arquivosContrata2022();
