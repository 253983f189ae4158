/*
 * Checks the lookup that maps old file-type and record-type names to new ones in a single step,
 * handing back an empty new name as it stands.
 */
#include <gtest/gtest.h>

#include "model/FileTypeRenames.h"

TEST(FileTypeRenames, NamesOutsideTheMapsKeepTheirNamesAndEachValueMovesOnce) {
    FileTypeRenames renames;
    renames.sections = {{"FT001_A", "FT002_A"}, {"FT002_B", "FT003_B"}, {"FT003_C", ""}};
    // Record keys are looked up under the old section name, so this entry leaves REC001 of FT002_B
    // alone although FT001_A itself becomes FT002_A.
    renames.recordKeys["FT001_A"] = {{"REC001", "REC002"}, {"REC002", ""}};
    EXPECT_EQ(renames.section("FT001_A"), "FT002_A") << "not on to FT003_B";
    EXPECT_EQ(renames.section("FT002_B"), "FT003_B");
    EXPECT_EQ(renames.section("FT003_C"), "");
    EXPECT_EQ(renames.section("FT009_KEPT"), "FT009_KEPT");
    EXPECT_EQ(renames.recordKey("FT001_A", "REC001"), "REC002");
    EXPECT_EQ(renames.recordKey("FT001_A", "REC002"), "");
    EXPECT_EQ(renames.recordKey("FT001_A", "REC003"), "REC003");
    EXPECT_EQ(renames.recordKey("FT002_B", "REC001"), "REC001");
    EXPECT_FALSE(renames.empty());
    EXPECT_TRUE(FileTypeRenames{}.empty());
}
