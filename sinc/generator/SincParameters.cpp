/*
 * Works out where the parameter and layout files lie and reads the status pane's share, afresh on
 * each call. The INI names are appended without a separator, so RetornaCaminho must answer a
 * folder that ends in one.
 */
#include "sinc/generator/SincParameters.h"

#include "core/errors/TrataErros.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"

namespace SincParameters {

QString veskoParamPath() {
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VESKOPARAM.INI");
}

QString mirvoParamPath() {
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("MIRVOPARAM.INI");
}

QString gridLayoutPath(const QString &gridName) {
    // Upper-casing first lets one test drop the extension in any case: vesko.exe becomes VESKO.
    QString exe = vesko::paths::executableFileName().toUpper();
    if (exe.endsWith(QLatin1String(".EXE")))
        exe.chop(4);
    return vesko::paths::executableFolder() + QLatin1Char('/') + exe + QLatin1Char('_') + gridName +
           QStringLiteral(".GRD");
}

int errorPaneShare() {
    const QString value = vesko::IniFile(veskoParamPath())
                              .readString(QStringLiteral("VESKO"), QStringLiteral("PNLERRO"), QString());
    // A missing entry reads as empty text, which clears ok.
    bool ok = false;
    const int share = value.toInt(&ok);
    // 99 is the stored "no preference"; 0 or 100 and above would hide one of the panes for good.
    if (!ok || share < 1 || share > 98)
        return DefaultErrorPaneShare;
    return share;
}

} // namespace SincParameters
