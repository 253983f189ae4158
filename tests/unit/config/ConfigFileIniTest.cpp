// One configuration file read and changed through ConfigFiles as the INI engine reads and
// changes it on disk.
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigFileIni.h"
#include "headless/MemoryConfigFiles.h"

TEST(ConfigFileIni, ReadsAsTheEngineDoesAndNeverReplacesAFileItCannotRead) {
    MemoryConfigFiles files;
    ConfigFileIni extracts(files, ConfigFile::Extracts);
    // A missing file reads empty and is made by the first change.
    EXPECT_TRUE(ConfigFileIni::sectionNames(extracts.read()).empty());
    ASSERT_TRUE(extracts.edit([](IniDocument& file) { return file.setValue("T", "K", "v"); }));
    EXPECT_EQ(files.primary(ConfigFile::Extracts), "[T]\r\nK=v\r\n");
    // A change that changes nothing writes nothing.
    EXPECT_FALSE(extracts.edit([](IniDocument& file) { return file.removeSection("None"); }));
    EXPECT_EQ(files.writes(), 1);

    // Values and name lists are cut where the engine's buffers end.
    const std::string longValue(40000, 'x');
    std::string text = "[T]\r\nK=" + longValue + "\r\n";
    for (int i = 0; i < 4000; ++i) text += "Key" + std::to_string(10000 + i) + "=1\r\n";  // 9 bytes a name
    files.setPrimary(ConfigFile::Extracts, text);
    const IniDocument file = extracts.read();
    EXPECT_EQ(ConfigFileIni::text(file, "T", "K").size(), 32766u);
    EXPECT_EQ(ConfigFileIni::keyNames(file, "T").size(), 3641u);  // "K" (2 bytes) and 3,640 names of 9 fit
    EXPECT_EQ(ConfigFileIni::text(file, "T", "Missing", "fallback"), "fallback");

    // A file that is there but cannot be read is left as it is.
    files.setPrimary(ConfigFile::Extracts, "[Kept]\r\nK=1\r\n");
    files.failReading(files.primaryPath(ConfigFile::Extracts));
    EXPECT_FALSE(extracts.edit([](IniDocument& document) { return document.setValue("T", "K", "v"); }));
    EXPECT_EQ(files.primary(ConfigFile::Extracts), "[Kept]\r\nK=1\r\n");
}
