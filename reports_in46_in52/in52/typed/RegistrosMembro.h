#pragma once

namespace vesko::data {
class TDataSet;
}

namespace in52 {

struct MembroIN52;
class ArquivoIN52;

// The statement records of a member's typed table, in the table's order from its first row: each
// record's fields in the member's record order, typed amounts in their general text, dates
// dd/mm/yyyy, the marked fields normalised; the placeholder alone when the table has no rows. The
// table's cursor ends past its last row.
void EscreveRegistros(const MembroIN52 &membro, vesko::data::TDataSet &tabela, ArquivoIN52 &arquivo);

} // namespace in52
