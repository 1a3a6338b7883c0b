#pragma once

#include <QByteArray>
#include <QString>

#include <compare>
#include <optional>

namespace vesko::pe {

// The file version of a Windows executable or library as its version resource states it (the
// fixed-size block of VS_VERSION_INFO). The suite's other programs still ship as Windows files beside
// this one, and their version is all the program needs to know of them.
//
// Versions compare as four numbers, most significant first: 8.1.0.0 is newer than 8.0.0.387.
struct FileVersion {
    quint16 major = 0;
    quint16 minor = 0;
    quint16 release = 0;
    quint16 build = 0;

    auto operator<=>(const FileVersion &) const = default;
    // "8.0.0.387".
    QString toString() const;
};

// Reads the version from the bytes of a PE file: the resource directory found through the optional
// header, the first version resource of the first language, its fixed block checked by signature.
// Every offset is checked against the bytes, so a truncated or hostile file answers nullopt, as does
// a file without a version resource.
std::optional<FileVersion> fileVersionOf(const QByteArray &image);
// The same for a file on disk; nullopt when it cannot be read.
std::optional<FileVersion> readFileVersion(const QString &path);

// The bytes of the smallest PE file that carries a version resource and nothing else (it runs no
// code). Demonstration installations stand it in for the suite's tools, and tests use it.
QByteArray imageWithVersion(const FileVersion &version);

} // namespace vesko::pe
