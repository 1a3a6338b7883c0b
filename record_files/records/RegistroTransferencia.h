#pragma once

#include <QString>

// Record 14: transfers between two accounts of an entity and between entities of the municipality.
namespace registrotransferencia {

// How the run lists transfers between entities: for one entity, for a group, for all entities.
enum class Forma { Entidade, Grupo, Todas };

// The account columns every rule reads: an account's type and movement as typed, its detail row's
// local and court ledger accounts and its bank.
struct Conta {
    QString tipo;      // TIPOCONTABANCARIA_MA as text (empty for none)
    QString movimento; // TIPOCONTAMOV_MA
    QString quva;      // BALCO_QUVA
    QString tce;       // BALCO_TCE
    QString banco;
};

// The bank rule: 1 to 4 for B1-B4 in their order, 0 when none holds.
int RegraBanco(const Conta &origem, const Conta &destino);
// The kind of investment from the two accounts (list L and the account kinds); empty when none.
QString TipoAplicacao(const Conta &origem, const Conta &destino);
// Field 27: the investment kind of kinds 5 and 6, else by the destination class.
QString Campo27(int tipoTransferencia, const QString &tipoAplicacao, const QString &tipoDestino);
// The kind of a transfer between entities. `retorno` is the return condition R.
int TipoEntreEntidades(Forma forma, int regraBanco, int tipoOrigem, int tipoDestino, bool origemDaEntidade,
                       bool destinoDaEntidade, bool retorno);
bool Retorno(int tipoOrigem, int tipoDestino, bool valorNegativo, const QString &tipoDevolucao);
// The order of the lines: bank rules, then out of, back to and any other transfer of the entity
// (between entities); 5 for any other transfer between accounts.
int Ordem(bool entreEntidades, int regraBanco, bool origemDaEntidade, bool destinoDaEntidade, bool retorno);

// 2019/2020: both kinds in one selection for the run (ENTIDADE the run's code; the run's list as
// bound codes). 2018: between accounts per entity (014A) and between entities per run (014B).
QString SqlTransferencias(Forma forma, const QString &listaEntidades);
QString SqlTRANSFERENCIA_A();
QString SqlTRANSFERENCIA_B(Forma forma, const QString &listaEntidades);

void Registra();

} // namespace registrotransferencia
