#pragma once

#include "platform/db/Value.h"
#include "sinc/writer/SincLayoutConsulta.h"

// "09. Atualização Orçamentária": the budget changes of the period, each with the act that made it
// and the court's change type.
class GeraAtualizacaoOrcamentaria final : public SincLayoutConsulta {
public:
    using SincLayoutConsulta::SincLayoutConsulta;
    QString NomeArquivo() const override { return QStringLiteral("atualizacao_orcamentaria.xml"); }
    QString TextoStatus() const override { return QStringLiteral("9. ATUALIZAÇÃO ORÇAMENTÁRIA"); }
    QString Raiz() const override { return QStringLiteral("atualizacoes_orcamentarias"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // The 2023 change type of a grouped row: the allocation's summed DOTAC and its CREDITO, the
    // change's IE and the group's summed VALOR (from 2024 the query decides it per change row).
    static QString TipoAlteracao2023(const vesko::db::Value &dotac, const QString &credito,
                                     const vesko::db::Value &ie, const vesko::db::Value &valor);
    // The 2022 change type of one movement: its line's DOTAC and CREDITO, its IE and VALOR, and how
    // many movements of its line with NLANC are dated up to the period's end (ateFim) and before it
    // (antesFim).
    static QString TipoAlteracao2022(const vesko::db::Value &dotac, const QString &credito,
                                     const vesko::db::Value &ie, const vesko::db::Value &valor, int ateFim,
                                     int antesFim);

    // The 2022 selection of the period's movements (bound :INICIO and :FIM) with the counts of
    // TipoAlteracao2022; `ano2021` answers CODUG and CODUO by the court's codes and FONTE by FONRO.
    static QString Selecao2022(const QString &filtroEntidades, bool ano2021);
    // A movement without amount: its error row, and the file is rejected (the record is written with
    // 0.00).
    static void VerificaValor2022(SincWriterShell &shell, const SincConsulta &q);

private:
    void GravaRegistro2022(SincWriterShell &shell);
};
