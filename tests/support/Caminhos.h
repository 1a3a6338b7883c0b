#pragma once

#include <QString>

namespace vesko::test {

// The source tree's tests/ folder and the tree's root, with `rel` ("/sinc/golden/...") after them.
// They come from one generated file, so that no other compile line carries a folder of its own
// checkout and the worktrees of one clone share their compiler cache.
QString testsDir(const char *rel = "");
QString sourceDir(const char *rel = "");

} // namespace vesko::test
