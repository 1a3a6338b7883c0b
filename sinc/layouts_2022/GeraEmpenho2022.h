#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

#include <QStringList>

// The 2022 commitment files: "10. Empenho Folha" (payroll natures), "11. Empenho Contrato"
// (commitments tied to a contract of the contracts module) and "12. Empenho Outros" (neither). The
// payroll and contract files overlap: a payroll commitment with a contract is in both. A reversal or
// annulment is a row of its own with a negative amount, written with its absolute amount and its
// own commitment type. Records in commitment-number order (then date and key).
class GeraEmpenho2022 final : public SincLayoutConsulta {
public:
    enum class Arquivo { Folha, Contrato, Outros };
    GeraEmpenho2022(vesko::db::Attachment &db, Arquivo arquivo);

    QString NomeArquivo() const override;
    QString TextoStatus() const override;
    QString Raiz() const override;
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // tipo_meta: HISTOTCE as typed, else the classification of the commitment's row.
    static QString TipoMeta(const QString &histotce, const QString &fonteStn, const QString &funcao,
                            const QString &elemento, const QString &catec, const QString &tpem);
    // The selection of a file, as it runs (tests read it).
    static QString SelecaoSql(Arquivo arquivo, const QString &filtroEntidades);

private:
    Arquivo m_arquivo;
};
