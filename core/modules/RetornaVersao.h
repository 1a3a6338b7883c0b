#pragma once

#include <QString>

// The running program's version as major.minor.release.build in decimal: the build's version (set
// by the build as four numbers). With a text, the text, " (", the version and ")".
QString RetornaVersao(const QString &texto = QString());

namespace vesko {
// Four numbers joined by points from a version text: missing numbers are 0, and a text that is not
// one to four numbers joined by points gives "0.0.0.0", what a program without a version reports.
QString fourPartVersion(const QString &version);
} // namespace vesko
