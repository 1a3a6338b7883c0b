#pragma once

#include <QString>

namespace vesko::test {

// Puts under <demo>/dados/ the databases of every demo year, as the demo builder (`programaDemo`,
// vesko-demo) makes them for a demo folder. They are built once per content of db/ and build of the
// demo builder, into a template folder (cachedTemplate), and copied: a test that needs the whole
// demonstration then runs the demo builder on its folder as run.sh does, and the builder keeps the
// databases it finds and writes the rest (QUVA.INI, the auxiliary tool, the typed tables).
void copiaBancosDemo(const QString &programaDemo, const QString &demo);

} // namespace vesko::test
