#pragma once

#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/writer/SincLayout.h"

namespace vesko::data {
class TFDConnection;
}

// The payable-remainders file "restos_pagar.xml": in the first bimester the remainders open at the
// close of the previous year (type "I", from CALCULA_APAGAR) and the bimester's cancellations (type
// "C"); in the other bimesters the cancellations alone.
//
// The remainder number is the court's own odd format and is kept: the remainder kind ("6"/"7" for an
// inscription, "8"/"9" for a cancellation; processed first), the last character of the entity code,
// the last character of the year of origin and the commitment's stored number (2023: the kind digit
// and the stored number only).
//
// No order is given: inscriptions first, then cancellations, each by entity, stored number and date.
class GeraRestosPagar final : public SincLayout {
public:
    explicit GeraRestosPagar(vesko::data::TFDConnection &conexao);

    QString NomeArquivo() const override { return QStringLiteral("restos_pagar.xml"); }
    QString TextoStatus() const override { return QStringLiteral("19. RESTOS A PAGAR "); }
    QString Raiz() const override { return QStringLiteral("restos_pagar_lista"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    static QString SelecaoSql(int ano, const SincRun &run, SincParametros &parametros);
    // The database's balance of what is payable (CALCULA_APAGAR) reads a remainder stored without
    // amount as 0 and may leave it out: every year's remainder file reads such remainders apart, as
    // rows of this derived table (PK_DESPES, FICHA, NEMPG and NULL amounts NPROCESSADO and PROCESSADO)
    // of the commitments up to the inscription day (the parameter `data`), to name them and refuse
    // the file.
    static QString RestosSemValor(const QString &data);

    // NUMRP and NUMEMP of a row.
    struct Numeros {
        QString NUMRP;
        QString NUMEMP;
    };
    static Numeros NumeroResto(int ano, bool inscricao, bool processado, const QString &empresa,
                               const QString &anoResto, const QString &nempg);

private:
    SincConsulta m_cds;
    vesko::data::TFDConnection &m_conexao;
    int m_ano = 0;
};
