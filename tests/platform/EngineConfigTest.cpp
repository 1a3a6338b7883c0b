#include "platform/db/EngineConfig.h"

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// The sort space the engine keeps: what the file sets wins; otherwise the server mode decides, the
// default mode (no ServerMode) being Super.
TEST(EngineConfig, SortMemoryLimitIsTheSettingOrTheDefaultOfTheServerMode) {
    constexpr qint64 mb = qint64(1) << 20;
    const struct {
        std::optional<qint64> configured;
        const char *mode;
        qint64 expected;
    } cases[] = {
        {std::nullopt, "", 64 * mb},
        {std::nullopt, "Super", 64 * mb},
        {std::nullopt, " super ", 64 * mb},
        {std::nullopt, "ThreadedDedicated", 64 * mb},
        {std::nullopt, "SuperClassic", 8 * mb},
        {std::nullopt, "ThreadedShared", 8 * mb},
        {std::nullopt, "Classic", 8 * mb},
        {std::nullopt, "MultiProcess", 8 * mb},
        {16 * mb, "", 16 * mb},
        {256 * mb, "Classic", 256 * mb},
        {0, "", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(db::sortMemoryLimit(c.configured, QString::fromLatin1(c.mode)), c.expected)
            << c.mode << " " << c.configured.value_or(-1);
}

// Read from the client's configuration in this process: a name it does not know is no value (the
// client itself would give 0), a size the engine always fixes reads as bytes, and the sort limit the
// engine applies is a real size.
TEST(EngineConfig, SettingsComeFromTheClientsConfiguration) {
    EXPECT_EQ(db::engineSetting("NoSuchSettingAnywhere"), std::nullopt);
    EXPECT_TRUE(db::engineTextSetting("NoSuchSettingAnywhere").isEmpty());
    const std::optional<qint64> bloco = db::engineSetting("TempBlockSize");
    ASSERT_TRUE(bloco.has_value());
    EXPECT_GT(*bloco, 0);
    EXPECT_GT(db::engineSortMemoryLimit(), 0);
}

} // namespace
