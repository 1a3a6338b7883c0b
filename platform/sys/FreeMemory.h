#pragma once

namespace vesko::sys {

// Gives the heap's free pages back to the system. The C library keeps what it freed for the
// process's next allocations; after a report of many thousands of rows and pages (a few hundred
// thousand small blocks of values and texts) that is most of what the report took, and the program
// would go on holding it until it exits. Called when a report's preview or dialog is closed; it
// costs a walk of the heap's free lists (a few milliseconds).
void returnFreeMemory();

} // namespace vesko::sys
