#pragma once

#include <QString>

// Records 1 (commitment), 2 (its items) and 3 (its schedule) of the record file.
namespace registroempenho {

// The commitment selection of one entity and period (COD, DATAINI, DATAFIM).
QString SqlREGISTRO_EMPENHO();
QString SqlREGISTRO_ITEM();
QString SqlREGISTRO_CRONOGRAMA();

// Registers the source of step 1 (GeraRegistroEmpenho for each commitment).
void Registra();

} // namespace registroempenho
