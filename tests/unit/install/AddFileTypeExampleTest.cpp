// The worked example of the "Add your own file type" page: the example file is detected,
// classified, folded and extracted as the page says, and the page shows every example file
// as it is shipped, so the page, the shipped files and the code cannot drift apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AddFileTypeExample.h"
#include "config/TextConvert.h"
#include "document/FileTypeDetector.h"
#include "document/RecordClassification.h"
#include "extraction/ExtractTemplates.h"
#include "extraction/ExtractionEngine.h"
#include "extraction/ExtractionRun.h"
#include "folding/FoldLevels.h"
#include "folding/FoldStructs.h"

namespace {

using namespace example_test;

TEST_F(AddFileTypeExample, ThePageShowsEveryExampleFileAsShipped) {
    const std::string page = readBytes(kDocs / "add-file-type.html");
    for (const char* name : kExampleFiles) {
        SCOPED_TRACE(name);
        const std::string text = snippet(name);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(page.find(asPageText(text)), std::string::npos);
        EXPECT_NE(page.find(std::string("examples/") + name), std::string::npos) << "linked from the page";
    }
}

// The rules find the example (the first line and the second-last, since the file ends with a
// line end) and claim none of the installed samples.
TEST_F(AddFileTypeExample, DetectedByItsTwoRulesAndNoSampleIsTaken) {
    const std::string text = snippet("library-loans.tsv");
    EXPECT_EQ(FileTypes::fileTypeList().back(), kFileType);
    Editor editor = open(text);
    EXPECT_EQ(findFileType(editor, 0).key, kFileType);
    EXPECT_EQ(FileTypes::fileLabel(kFileType), L"Library Loans (Tab)");
    EXPECT_EQ(FileTypes::resolvedDelimiter(kFileType), "\t");

    // Without the final line end, line -2 is the last branch trailer: the rule fails.
    open(text.substr(0, text.size() - 2));
    EXPECT_FALSE(findFileType(host_->currentEditor(), 0).found);

    for (const auto& entry : fs::directory_iterator(kInstall / "Samples")) {
        SCOPED_TRACE(entry.path().filename().string());
        Editor sample = open(readBytes(entry.path()));
        EXPECT_NE(findFileType(sample, 0).key, kFileType);
    }
}

struct LineCase {
    const char* start;  // the first line that starts with this text
    const wchar_t* recordType;
    std::size_t fields;
};

TEST_F(AddFileTypeExample, EveryLineIsARecordWithOneValuePerLabel) {
    const LineCase cases[] = {
        {"HDR\t", L"Header", 4},       {"BRN\tB01", L"Branch", 3}, {"LOAN\tB01-004711", L"Loan", 7},
        {"RENEW\t", L"Loan", 7},       {"HLD\tB01", L"Hold", 6},   {"BTR\tB01", L"Branch Trailer", 4},
        {"TRL\t", L"File Trailer", 4},
    };
    Editor editor = open(snippet("library-loans.tsv"));
    LoadedFileType loaded = table(editor);
    ASSERT_EQ(loaded.recordTypes.size(), 6u);
    for (Editor::Line line = 0; line + 1 < editor.lineCount(); ++line) {
        const std::string text = editor.lineText(line);
        const int recordType = classifyLine(loaded, text);
        ASSERT_GE(recordType, 0) << text;
        const std::size_t labels = loaded.recordTypes[recordType].fieldLabels.size();
        EXPECT_EQ(splitFields(text, "\t", labels + 1).fields.size(), labels) << text;
    }
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.start);
        Editor::Line line = 0;
        while (line < editor.lineCount() && editor.lineText(line).rfind(c.start, 0) != 0) ++line;
        ASSERT_LT(line, editor.lineCount());
        const int recordType = classifyLine(loaded, editor.lineText(line));
        ASSERT_GE(recordType, 0);
        EXPECT_EQ(loaded.recordTypes[recordType].label, c.recordType);
        EXPECT_EQ(loaded.recordTypes[recordType].fieldLabels.size(), c.fields);
    }
    // "LOANS" is no loan: the marker wants the tab right after the record name.
    EXPECT_EQ(classifyLine(loaded, "LOANS\tx"), -1);
}

struct FoldCase {
    Editor::Line line;
    int depth;
    bool header;
};

TEST_F(AddFileTypeExample, FoldsIntoTheFileBlockAndOneBlockPerBranch) {
    const FoldCase cases[] = {
        {0, 0, true}, {1, 1, true},  {2, 2, false},  {5, 2, false},  {6, 2, false},
        {7, 1, true}, {8, 2, false}, {10, 2, false}, {11, 1, false},
    };
    Editor editor = open(snippet("library-loans.tsv"));
    LoadedFileType loaded = table(editor);
    const std::string section = FoldStructs::findFoldStructForFileType(kFileType);
    ASSERT_EQ(section, "FS010");
    EXPECT_TRUE(FoldStructs::loadFoldStructSection({}, section).autoApply);
    ASSERT_TRUE(writeFoldLevels(editor, FoldStructs::loadFoldBlocks(section),
                                static_cast<int>(loaded.recordTypes.size()),
                                [&](std::string_view text) { return classifyLine(loaded, text); }));
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.line);
        const int level = editor.getFoldLevel(c.line);
        EXPECT_EQ(foldDepth(level), c.depth);
        EXPECT_EQ(isFoldHeader(level), c.header);
    }
}

TEST_F(AddFileTypeExample, TheTemplateExtractsTheDueDatesOfThePage) {
    Editor editor = open(snippet("library-loans.tsv"));
    LoadedFileType loaded = table(editor);
    const std::vector<ExtractTemplates::Entry> entries = ExtractTemplates::listExtractTemplates();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().name, L"Loans due by branch");
    EXPECT_EQ(entries.back().fileType, kFileType);
    std::vector<int> fieldCounts;
    for (const RecordTypeInfo& recordType : loaded.recordTypes)
        fieldCounts.push_back(static_cast<int>(recordType.fieldLabels.size()));
    const ExtractTemplate loadedTemplate =
        ExtractTemplates::loadExtractTemplate(L"Loans due by branch", fieldCounts);
    ASSERT_EQ(loadedTemplate.lineItems.size(), 4u);
    const std::string text = extractionText(editor, loaded, lineItemsForRun(loadedTemplate.lineItems),
                                            loadedTemplate.trimSpaces, "\t");
    EXPECT_EQ(text, snippet("loans-due-by-branch.txt"));
}

}  // namespace
