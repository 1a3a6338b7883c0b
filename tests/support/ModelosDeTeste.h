#pragma once

#include <QString>

#include <functional>

namespace vesko::test {

// The tests' templates: what costs seconds to build (a schema's database, a seeded database, the
// demonstration's databases) is built once into the system's temporary folder and copied by every
// test that needs it.

// The folder of the templates.
QString templatesDir();
// The template at `path` (a file or a folder under templatesDir()), made by `build` when missing:
// `build` makes it under the name it is given, and the template appears under `path` complete or not
// at all. Several test processes at once are safe: one builds, the others wait for it. The name must
// change whenever what `build` makes would; templates nobody used for two days are removed.
QString cachedTemplate(const QString &path, const std::function<void(const QString &building)> &build);
// Copies a template file to `to`, writable by this test.
void copyTemplate(const QString &from, const QString &to);

} // namespace vesko::test
