// Validate Document over the open document: a pass fed in slices that lists what one pass
// finds, sorted by line; next and previous error from a place; cancel, edits and the list's
// texts; and, through the hub, the jump, Next/Previous Error and the control-total lines of
// the cursor data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ViewerTestSupport.h"
#include "folding/DocumentValidator.h"
#include "document/TestRecordType.h"
#include "headless/MemoryDocument.h"
#include "viewer/ValidationRun.h"

namespace {

// H opens a block that T ends; T's second field must be the sum of the D amounts and its third
// the count of D lines. D's date is validated.
LoadedFileType batchTypes() {
    // Markers match as prefixes at the line start, so one letter tells the three record types
    // apart. The label When:Date gives D's second field the type Date, which dateChecks looks up.
    LoadedFileType table("FT", {recordType("REC001", "H", L"Head", {L"Tag"}),
                                recordType("REC002", "D", L"Detail", {L"Tag", L"When:Date", L"Amount"}),
                                recordType("REC003", "T", L"Trailer", {L"Tag", L"Total", L"Count"})});
    // Only the trailer is strict: a field beyond Tag, Total and Count is an error there, which is
    // what the x in slicedDocument's trailers sets off.
    table.recordTypes[2].strictFields = true;
    return table;
}

// The same check text goes in twice, as the raw string of the fold block and in parsed form.
// Fields count from 1, so F2 is the trailer's Total and REC002.F3 the Amount of each D line.
std::vector<BlockChecks> batchChecks() {
    const char* checks = "F2=sum(REC002.F3),F3=count(REC002)";
    return {BlockChecks{AppliedFoldBlock{1, 1, false, L"REC003", checks}, parseControlChecks(checks)}};
}

// The pattern has to fit the whole value: 20260101 passes, while 30,000 nines fail although they
// begin with eight digits.
FieldValidator dateChecks(const LoadedFileType& table) {
    return FieldValidator(table.recordTypes, {{L"Date", "\\d{8}"}});
}

// What validateDocument finds in one pass, in line order.
std::vector<DataError> onePass(const LoadedFileType& table, const std::string& text) {
    MemoryDocument document(text);
    DocumentValidator validator(table, ",", dateChecks(table), batchChecks());
    std::vector<DataError> found;
    validateDocument(document.editor(), validator, [&](const DataError& error) {
        found.push_back(error);
        return true;
    });
    // A block without an end record is reported only when something closes it, after errors of
    // later lines. Sorting by line and column puts it back at its header, the order in which
    // ValidationRun lists its errors.
    std::stable_sort(found.begin(), found.end(), [](const DataError& a, const DataError& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return found;
}

class RunFixture : public ::testing::Test {
protected:
    RunFixture() : table_(batchTypes()) {}
    // The run gets the line count up front and the document again at each step. The id only names
    // the document for current() and edited(), so tests can pass another one to stand for another
    // document.
    void start(MemoryDocument& document, BufferId id = 7) {
        run_.start(id, document.editor().lineCount(), table_, ",", dateChecks(table_), batchChecks());
    }
    // Counting starts at 1 because the call that returns false also does work: it handles the last
    // slice. The result is therefore the number of step calls made here, without those a test made
    // before.
    int runToEnd(MemoryDocument& document) {
        int steps = 1;
        while (run_.step(document.editor())) ++steps;
        return steps;
    }
    std::vector<std::string> places() const {
        std::vector<std::string> shown;
        for (const DataError& error : run_.errors())
            shown.push_back(std::to_string(error.line + 1) + ":" + std::to_string(error.column + 1));
        return shown;
    }

    LoadedFileType table_;
    ValidationRun run_;
};

// A block per 1000 lines; the block starting at line 5000 has no trailer, so its error comes
// when the next header closes it, after the errors of the lines between.
std::string slicedDocument() {
    // Each block is H, 998 D lines and a last line, 1000 lines in all. 998 times 1.25 is 1247.50,
    // so the usual trailer is right in both totals and wrong only by its surplus x. Block 5 ends
    // in a D instead of a trailer, and block 8 is off by 0.01 and by one. The final line feed
    // leaves an empty line, which makes the line count 12,001.
    std::string text;
    for (int block = 0; block < 12; ++block) {
        text += "H\n";
        for (int i = 0; i < 998; ++i) text += "D,20260101,1.25\n";
        text += block == 5 ? "D,20260101,1.25\n" : block == 8 ? "T,1247.51,999\n" : "T,1247.50,998,x\n";
    }
    return text;
}

}  // namespace

// The block without a trailer starts in the second slice and its neighbours lie on both sides, so
// the test covers state carried from slice to slice as well as the sorting. 12,001 lines in slices
// of 4,096 make three steps: up to 4,096, 8,192 and the end.
TEST_F(RunFixture, SlicesFindWhatOnePassFindsSortedByLine) {
    const std::string text = slicedDocument();
    MemoryDocument document(text);
    start(document);
    EXPECT_EQ(run_.state().status, ValidationRun::Status::Running);
    EXPECT_TRUE(run_.step(document.editor()));
    EXPECT_EQ(run_.state().linesDone, ValidationRun::kSliceLines);
    EXPECT_EQ(run_.progressPerMille(), static_cast<int>(ValidationRun::kSliceLines * 1000 / 12001));
    EXPECT_EQ(runToEnd(document), 2) << "three slices in all";
    EXPECT_EQ(run_.state().status, ValidationRun::Status::Done);
    EXPECT_EQ(run_.progressPerMille(), 1000);

    // The single pass is the reference: the whole lists are compared, so a slice border may
    // neither lose, repeat nor alter an error.
    const std::vector<DataError> expected = onePass(table_, text);
    EXPECT_EQ(run_.errors(), expected);
    EXPECT_EQ(run_.state().errorCount, expected.size());
    // 11 trailers with a surplus field, one wrong total and count (block 8), one missing trailer.
    EXPECT_EQ(places(), (std::vector<std::string>{"1000:15", "2000:15", "3000:15", "4000:15", "5000:15", "5001:1",
                                                  "7000:15", "8000:15", "9000:3", "9000:11", "10000:15", "11000:15",
                                                  "12000:15"}));
    EXPECT_TRUE(run_.errors()[5].blockCheck);
    EXPECT_EQ(run_.errors()[5].problem, "Control totals: the block has no end record (closed by line 6001)");
    EXPECT_EQ(run_.errors()[8].problem, "Control total F2=sum(REC002.F3): 1247.50 expected, 1247.51 found");
    EXPECT_EQ(run_.errors()[9].problem, "Control total F3=count(REC002): 998 expected, 999 found");
    EXPECT_FALSE(run_.errors()[0].blockCheck);
}

// A long line of a slice ends it early (the editor keeps its turn), and a line the fold pass
// passes over is passed over here too.
TEST_F(RunFixture, ASliceStopsAfterItsBytesAndSkipsOverlongLines) {
    // The second line begins with D but is too long to be classified. The hundred lines after it
    // take about 30,000 bytes each, three megabytes together, so the byte limit ends the first
    // slice long before its line limit would.
    std::string text = "H\n" + std::string(40000, 'D') + "\n";
    for (int i = 0; i < 100; ++i) text += "D," + std::string(30000, '9') + ",1\n";
    // The amounts do add up to 100, so only the count is wrong. Were the overlong line counted,
    // 101 would be right and the last error would be missing.
    text += "T,100,101\n";
    MemoryDocument document(text);
    start(document);
    EXPECT_TRUE(run_.step(document.editor()));
    EXPECT_LT(run_.state().linesDone, 100) << "about two megabytes a slice";
    runToEnd(document);
    // Every D has an invalid date; the overlong line is not counted.
    ASSERT_EQ(run_.errors().size(), 101u);
    EXPECT_EQ(run_.errors().back().problem, "Control total F3=count(REC002): 100 expected, 101 found");
    EXPECT_EQ(run_.errors().back().line, 102);
    EXPECT_EQ(run_.errors().back().column, 6);
}

TEST_F(RunFixture, NextAndPreviousErrorWrapAroundAndStepOffTheErrorAtThePlace) {
    MemoryDocument document(
        "H\n"
        "D,x,1\n"           // line 2, column 3
        "D,20260101,1\n"
        "D,y,1\n"           // line 4, column 3
        "T,3,3\n");         // right: three amounts of 1
    start(document);
    runToEnd(document);
    ASSERT_EQ(places(), (std::vector<std::string>{"2:3", "4:3"}));
    const struct {
        std::int64_t line, column;  // 0-based
        std::size_t next, previous;
    } cases[] = {
        {0, 0, 0, 1},  // before the first: previous wraps to the last
        {1, 2, 1, 1},  // on the first error's byte: neither after nor before it
        {1, 3, 1, 0},
        {3, 2, 0, 0},  // on the last: next wraps to the first
        {4, 0, 0, 1},
    };
    // The errors stand at 1:2 and 3:2, and both searches are strict. From 1:2 the next is index 1;
    // nothing lies before it, so the previous wraps to index 1 as well. One byte further, at 1:3,
    // the previous is index 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.column));
        EXPECT_EQ(run_.nextError(c.line, c.column), c.next);
        EXPECT_EQ(run_.previousError(c.line, c.column), c.previous);
    }
    EXPECT_EQ(run_.lineErrors(3), (std::pair<std::size_t, std::size_t>{1, 2}));
    EXPECT_EQ(run_.lineErrors(2), (std::pair<std::size_t, std::size_t>{1, 1}));

    // The same run is started again on another document, so this also shows that nothing of the
    // earlier list is left.
    MemoryDocument clean("H\nD,20260101,1\nT,1,1\n");
    start(clean);
    runToEnd(clean);
    EXPECT_EQ(run_.state().status, ValidationRun::Status::Done);
    EXPECT_EQ(run_.nextError(0, 0), std::nullopt);
    EXPECT_EQ(run_.previousError(0, 0), std::nullopt);
    EXPECT_EQ(run_.title(), L"Validate Document: no errors");
}

TEST_F(RunFixture, CancelEditsAndAMoveAskedForBeforeTheResults) {
    const std::string text = slicedDocument();
    MemoryDocument document(text);
    start(document, 7);
    run_.setPendingMove(true);
    run_.step(document.editor());
    EXPECT_EQ(run_.takePendingMove(), std::nullopt) << "not while it runs";
    run_.step(document.editor());
    run_.cancel();
    EXPECT_EQ(run_.state().status, ValidationRun::Status::Cancelled);
    EXPECT_EQ(run_.state().linesDone, 2 * ValidationRun::kSliceLines);
    EXPECT_EQ(run_.errors().size(), 8u) << "what was found before the cancel is kept";
    EXPECT_FALSE(run_.step(document.editor()));
    EXPECT_FALSE(run_.current(7));
    EXPECT_EQ(run_.takePendingMove(), std::nullopt) << "a cancel drops the move";
    EXPECT_EQ(run_.title(), L"Validate Document: 8 errors (cancelled)");
    EXPECT_EQ(run_.statusText(), L"Cancelled after line 8,192 of 12,001.");

    start(document, 7);
    // False is a direction, not the absence of a move, which is why takePendingMove returns an
    // optional: a held false means a move was asked for, nullopt means none.
    run_.setPendingMove(false);
    runToEnd(document);
    EXPECT_TRUE(run_.current(7));
    EXPECT_FALSE(run_.current(8)) << "another document";
    EXPECT_EQ(run_.takePendingMove(), std::optional<bool>(false));
    EXPECT_EQ(run_.takePendingMove(), std::nullopt) << "taken once";

    // An edit counts only if its id is that of the validated document. It changes no error, but
    // current() turns false, so callers must ask it before they rely on the stored lines and
    // columns.
    run_.edited(8);
    EXPECT_TRUE(run_.current(7)) << "an edit of another document";
    run_.edited(7);
    EXPECT_FALSE(run_.current(7));
    EXPECT_EQ(run_.errors().size(), 13u) << "the list stays, out of date";
    EXPECT_EQ(run_.title(), L"Validate Document: 13 errors \u2013 out of date");
    EXPECT_EQ(run_.statusText(), L"13 errors in 12,001 lines. Out of date: the document was edited since. Validate again.");
    // The flag falls at the start already, before any step has run.
    start(document, 7);
    EXPECT_FALSE(run_.state().outOfDate) << "validated again";

    // Free has no type, the record type is not strict and there are no block checks, so no line
    // could give an error. The run settles that in start and step has nothing to do.
    LoadedFileType plain("FT", {recordType("REC001", "D", L"D", {L"Tag", L"Free"})});
    run_.start(7, 1, plain, ",", dateChecks(plain), {});
    EXPECT_EQ(run_.state().status, ValidationRun::Status::NothingToCheck);
    EXPECT_FALSE(run_.step(document.editor()));
    EXPECT_EQ(run_.title(), L"Validate Document: nothing to check");
}

// An error on every line: the list keeps the first ones by line, a late error before them
// included, and counts the rest.
TEST_F(RunFixture, TheListKeepsTheFirstErrorsByLineAndCountsTheRest) {
    std::string text = "H\n";
    const std::size_t lines = ValidationRun::kMaxListed + 10;
    text.reserve(lines * 6);
    for (std::size_t i = 0; i < lines; ++i) text += "D,x,1\n";
    MemoryDocument document(text);
    start(document);
    runToEnd(document);
    EXPECT_EQ(run_.state().errorCount, lines + 1);
    ASSERT_EQ(run_.errors().size(), ValidationRun::kMaxListed);
    EXPECT_TRUE(run_.errors().front().blockCheck) << "the header's late error, in its place";
    EXPECT_EQ(run_.errors().front().line, 0);
    EXPECT_EQ(run_.errors().back().line, static_cast<std::int64_t>(ValidationRun::kMaxListed) - 1);
    EXPECT_NE(run_.statusText().find(L"The first 100,000 are listed."), std::wstring::npos);
}

TEST_F(RunFixture, CellsOfTheList) {
    MemoryDocument document("H\nD," + std::string(300, 'x') + ",1\nT,1,1\n");
    start(document);
    runToEnd(document);
    // The trailer agrees with its block, so the long date is the only error and row 0 the only
    // row. Row 1 lies past the end and gives empty text instead of failing.
    ASSERT_EQ(run_.errors().size(), 1u);
    using C = ValidationRun::Column;
    EXPECT_EQ(run_.cellText(0, C::Line), L"2");
    EXPECT_EQ(run_.cellText(0, C::RecordType), L"Detail");
    EXPECT_EQ(run_.cellText(0, C::Field), L"When:Date") << "the label as the configuration writes it";
    EXPECT_EQ(run_.cellText(0, C::Value), std::wstring(200, L'x') + L"\u2026");
    EXPECT_EQ(run_.cellText(0, C::Problem), L"Invalid: does not match \\d{8}");
    EXPECT_EQ(run_.cellText(1, C::Line), L"");
}

TEST(SelectDataErrorTest, SelectsTheFieldUnfoldsItsLineAndStaysOnTheLine) {
    MemoryDocument document("H\nD,x,1\nD,abc,1\nT,1,1\n");
    document.editor().setFoldLevel(0, sci::SC_FOLDLEVELBASE | sci::SC_FOLDLEVELHEADERFLAG);
    for (int line = 1; line < 3; ++line) document.editor().setFoldLevel(line, sci::SC_FOLDLEVELBASE + 1);
    document.editor().toggleFold(0);
    ASSERT_FALSE(document.editor().getLineVisible(2));
    DataError error;
    error.line = 2;
    error.column = 2;
    error.value = "abc";
    selectDataError(document.editor(), error);
    EXPECT_TRUE(document.editor().getLineVisible(2));
    EXPECT_EQ(document.editor().getSelectionStart(), 10);
    EXPECT_EQ(document.editor().getSelectionEnd(), 13);
    EXPECT_EQ(document.editor().getCurrentPos(), 13) << "the caret at the field's end";
    error.column = 9;  // the line was shortened since
    selectDataError(document.editor(), error);
    EXPECT_EQ(document.editor().getSelectionStart(), 15);
    EXPECT_EQ(document.editor().getSelectionEnd(), 15);
}

// Through the hub: the configuration's validations and fold checks, the document's file type.
class HubValidationTest : public ViewerFixture {
protected:
    void SetUp() override {
        // These settings give the hub the record types that batchTypes builds in code, but without
        // strict fields, so a surplus field is no error in these tests.
        writeUser(ConfigFile::Viewer,
                  "[Base]\r\nFileTypes=FT001_BATCH\r\n[FT001_BATCH]\r\nFileLabel=Batch\r\nDelimiter=,\r\n"
                  "FileTheme=T\r\nRecordTypes=REC001,REC002,REC003\r\nREC001_Marker=H\r\nREC001_FieldLabels=Tag\r\n"
                  "REC002_Marker=D\r\nREC002_FieldLabels=Tag,When:Date,Amount\r\n"
                  "REC003_Marker=T\r\nREC003_FieldLabels=Tag,Total,Count\r\n");
        writeUser(ConfigFile::Themes, "[Base]\r\nThemes=T\r\n[T]\r\nCount=1\r\nEOL=FFFFFF 0000FF 00\r\n"
                                      "BFBI_00=E0E0FF 000000 00\r\n");
        // The pattern under Validations is what checks When:Date; the entry under Styles only
        // gives the type its look.
        writeUser(ConfigFile::FieldTypes, "[Styles]\r\nDate=FFFFFF 000000 00\r\n[Validations]\r\nDate=\\d{8}\r\n");
        writeUser(ConfigFile::FoldStructs,
                  "[Base]\r\nFoldStructCount=1\r\n[FS001]\r\nFileType=FT001_BATCH\r\nFileLabel=Batch\r\n"
                  "HeaderRecords=REC001\r\nREC001_Priority=1\r\nREC001_Recursive=N\r\nREC001_EndRecords=REC003\r\n"
                  "REC001_Checks=F2=sum(REC002.F3),F3=count(REC002)\r\n");
        showPanel();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so a test goes on
    // after a failed validation and may report further failures.
    void validate() {
        ASSERT_TRUE(hub_.startValidation());
        while (hub_.validationStep()) {
        }
        ASSERT_EQ(hub_.validation().state().status, ValidationRun::Status::Done);
    }
    std::pair<sci::Position, sci::Position> selection() {
        return {document().editor().getSelectionStart(), document().editor().getSelectionEnd()};
    }
};

TEST_F(HubValidationTest, NextAndPreviousErrorSelectTheFieldsAfterAValidation) {
    MemoryDocument& doc = open("/data/batch.txt", "H\nD,x,1.50\nD,20260101,2\nT,3.25,2\n");
    EXPECT_FALSE(hub_.startValidation()) << "no file type yet";
    hub_.visualizeDocument("FT001_BATCH", false, false, true);
    EXPECT_EQ(hub_.moveToError(true), ViewerHub::ErrorMove::NeedsValidation);
    validate();
    ASSERT_EQ(hub_.validation().errors().size(), 2u);
    // With the line feeds counted, x is at 4 and the total 3.25 at 26 to 30. The amounts add up to
    // 3.50, so the total is wrong, while the count of 2 is right.
    doc.editor().gotoPos(0);
    EXPECT_EQ(hub_.moveToError(true), ViewerHub::ErrorMove::Moved);
    EXPECT_EQ(selection(), (std::pair<sci::Position, sci::Position>{4, 5})) << "the date x";
    EXPECT_EQ(hub_.moveToError(true), ViewerHub::ErrorMove::Moved);
    EXPECT_EQ(selection(), (std::pair<sci::Position, sci::Position>{26, 30})) << "the total 3.25";
    // The total is still selected, with the caret at its end. Searched from the caret, the error
    // before it would be the total itself; the move has to step off the selected error to reach
    // the date.
    EXPECT_EQ(hub_.moveToError(false), ViewerHub::ErrorMove::Moved);
    EXPECT_EQ(selection(), (std::pair<sci::Position, sci::Position>{4, 5}));
    EXPECT_EQ(hub_.selectError(1), ViewerHub::ErrorJump::Selected);
    EXPECT_EQ(selection(), (std::pair<sci::Position, sci::Position>{26, 30}));
    EXPECT_EQ(hub_.selectError(2), ViewerHub::ErrorJump::NoSuchError);

    // The test reports the edit to the hub itself, with its position and the one line it added.
    // Without that report the list would still count as current.
    doc.editor().insertText(0, "H\n");
    hub_.onTextModified(0, 0, 1);
    EXPECT_EQ(hub_.moveToError(true), ViewerHub::ErrorMove::NeedsValidation) << "out of date after an edit";

}

TEST_F(HubValidationTest, AJumpFromTheListShowsTheValidatedDocumentAndSaysWhenItWasClosed) {
    open("/data/batch.txt", "H\nD,x,1.50\nD,20260101,2\nT,3.25,2\n");
    hub_.visualizeDocument("FT001_BATCH", false, false, true);
    validate();
    const BufferId validated = host_.currentBufferId();
    const BufferId other = host_.openDocument("/data/other.txt", "H\n");
    ASSERT_EQ(host_.currentBufferId(), other);

    EXPECT_EQ(hub_.selectError(1), ViewerHub::ErrorJump::Selected);
    EXPECT_EQ(host_.currentBufferId(), validated) << "the validated document came back to the view";
    EXPECT_EQ(selection(), (std::pair<sci::Position, sci::Position>{26, 30}));

    // Now both documents are shown, each in its own view, so the jump has to switch views rather
    // than load the document into the current one.
    host_.setCurrentView(1);  // shown in the other view: that view becomes current
    ASSERT_TRUE(host_.showDocument(1, other));
    host_.showDocument(0, validated);
    EXPECT_EQ(hub_.selectError(0), ViewerHub::ErrorJump::Selected);
    EXPECT_EQ(host_.currentView(), 0);
    EXPECT_EQ(selection(), (std::pair<sci::Position, sci::Position>{4, 5}));

    // Closed without the host telling us (its id is simply gone), then closed as the host reports it.
    host_.closeDocument(validated);
    host_.showDocument(0, other);
    EXPECT_EQ(hub_.selectError(0), ViewerHub::ErrorJump::DocumentClosed);
    EXPECT_EQ(host_.currentBufferId(), other);
    EXPECT_NE(hub_.validation().title().find(L"document closed"), std::wstring::npos);
    EXPECT_NE(hub_.validation().statusText().find(L"was closed"), std::wstring::npos);
    EXPECT_EQ(hub_.validation().errors().size(), 2u) << "the list stays";

    // The other document is a lone header without its trailer, which gives one error. Index 0 is
    // therefore listed, and the jump below fails because of the closing, not for want of an error.
    hub_.visualizeDocument("FT001_BATCH", false, false, true);
    validate();
    EXPECT_FALSE(hub_.validation().state().documentClosed) << "a new pass is of the current document";
    hub_.onFileBeforeClose(other);
    EXPECT_TRUE(hub_.validation().state().documentClosed);
    EXPECT_EQ(hub_.selectError(0), ViewerHub::ErrorJump::DocumentClosed) << "even before the id is gone";
}

TEST_F(HubValidationTest, TheCursorDataGivesTheControlTotalOfTheCaretsFieldFromTheLastValidation) {
    MemoryDocument& doc = open("/data/batch.txt", "H\nD,20260101,1.50\nD,20260101,2\nT,3.25,2\n");
    hub_.visualizeDocument("FT001_BATCH", false, false, true);
    const std::wstring problem = L"\r\nControl total F2=sum(REC002.F3): 3.50 expected, 3.25 found\r\n";
    // Column 3 lies inside the total 3.25, which covers columns 2 to 5.
    doc.editor().gotoPos(doc.lineStart(3) + 3);
    hub_.refreshView();
    EXPECT_EQ(view_.cursorData.find(L"Control total"), std::wstring::npos) << "nothing validated yet";
    validate();
    // The cursor data is text made by refreshView, so a finished validation shows in it only after
    // a refresh.
    hub_.refreshView();
    EXPECT_NE(view_.cursorData.find(problem), std::wstring::npos);
    doc.editor().gotoPos(doc.lineStart(3) + 7);  // in Count, which is right
    hub_.refreshView();
    EXPECT_EQ(view_.cursorData.find(L"Control total"), std::wstring::npos);
    // The caret goes back into the wrong total first; otherwise the missing line could just as
    // well come from the field it stands in.
    doc.editor().gotoPos(doc.lineStart(3) + 3);
    doc.editor().insertText(doc.length(), "\n");
    // The length already includes the new line feed, so the place of the insertion is one less.
    // The edit lies behind the trailer and changes no total, yet it outdates the whole result.
    hub_.onTextModified(0, doc.length() - 1, 1);
    hub_.refreshView();
    EXPECT_EQ(view_.cursorData.find(L"Control total"), std::wstring::npos) << "out of date";
}
