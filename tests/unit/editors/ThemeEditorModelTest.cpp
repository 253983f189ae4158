/*
 * Drives a ThemeEditorModel without a window: config files live in memory, and a scripted service
 * records message boxes and questions and supplies the answers. A fixture loads a theme file and
 * opens the model; a test then sends commands and checks the returned effects, the state, the
 * recorded calls and the written text. Edits pass through three stages that the tests keep apart:
 * pending in a pane, accepted into the theme entries, and saved to the file. A pending edit locks
 * the lists, so the order of commands within a test matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/IniDocument.h"
#include "editors/ThemeEditorModel.h"
#include "headless/MemoryConfigFiles.h"
#include "headless/ScriptedServices.h"

namespace {

using Model = ThemeEditorModel;
const StyleValue kHost{0xFFFFFF, 0x000000, 0, 0};

// Ocean Blue comes first and is therefore selected after open; its three styles put the EOL marker
// item at list position 3. The value "short" is there for the reader's fallback.
const char* kThemes =
    "[Base]\r\nThemes=Ocean Blue,Sand\r\n\r\n"
    "[Ocean Blue]\r\nCount=3\r\nEOL=00FF00 0000FF 01\r\n"
    "BFBI_00=112233 445566 10\r\nBFBI_01=AABBCC DDEEFF 01\r\nBFBI_02=short\r\n\r\n"
    "[Sand]\r\nCount=1\r\nEOL=000000 FFFFFF 00\r\nBFBI_00=C0FFEE 000000 00\r\n";

// Members are initialised in the order they are declared, so services and files have to stand
// above model, which is constructed from them.
struct Fixture {
    MemoryConfigFiles files;
    ScriptedServices services;
    ConfigFileButtons buttons{ExchangeKind::Themes};
    Model model{services, files, kHost};

    explicit Fixture(const char* themes = kThemes) {
        files.setPrimary(ConfigFile::Themes, themes);
        model.open();
    }
    std::vector<std::wstring> labels() const {
        std::vector<std::wstring> out;
        for (const auto& t : model.state().themes.entries) out.push_back(t.label);
        return out;
    }
    // Passes the stored style of the current list item as the style pane's content, or kHost when
    // there is none, so saving through this helper brings in no style change. A test with an
    // edited style calls model.save itself.
    Model::Effects save() { return model.save(buttons, model.state().itemStyle(model.state().style) ? *model.state().itemStyle(model.state().style) : kHost); }
    std::vector<std::wstring> messages() const {
        std::vector<std::wstring> out;
        for (const auto& c : services.calls) {
            if (c.kind == ScriptedServices::Kind::Message) out.push_back(c.text);
        }
        return out;
    }
};

// Style i gets background i, so a test can tell from a colour which style a row shows: style 15 is
// written as BFBI_15=00000F and reads back as 15.
std::string themesWithStyles(int count) {
    std::string text = "[Base]\r\nThemes=Many\r\n\r\n[Many]\r\nCount=" + std::to_string(count) + "\r\n";
    // Count keeps the requested number, but the lines stop at index 99 because the key has two
    // digits.
    for (int i = 0; i < count && i < 100; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "BFBI_%02i=%06X 000000 00\r\n", i, i);
        text += line;
    }
    return text;
}

}  // namespace

TEST(ThemeEditorModel, LoadsThemesWithTheLenientStyleReader) {
    Fixture f;
    const auto& s = f.model.state();
    EXPECT_EQ(f.labels(), (std::vector<std::wstring>{L"Ocean Blue", L"Sand"}));
    EXPECT_EQ(s.themes.selected, 0);
    EXPECT_TRUE(s.configClean());
    EXPECT_TRUE(s.panesClean());
    ASSERT_EQ(s.styleCount(), 3);
    EXPECT_EQ(s.theme().styles[0], (StyleValue{0x112233, 0x445566, 1, 0}));
    // A value shorter than 16 characters: the host's colours, bold and italic.
    EXPECT_EQ(s.theme().styles[2], (StyleValue{0xFFFFFF, 0x000000, 1, 1}));
    EXPECT_EQ(s.theme().eolStyle, (StyleValue{0x00FF00, 0x0000FF, 0, 1}));
    // The list holds one item more than there are styles. The marker item comes last, so its
    // position equals styleCount(), here 3.
    EXPECT_EQ(s.styleCaptions, (std::vector<std::wstring>{L"Style #00", L"Style #01", L"Style #02", L"EOL Marker Style"}));
    EXPECT_EQ(s.style, 0);

    // Count not a number gives no styles; above 99 only the first 99 load.
    Fixture odd("[Base]\r\nThemes=A,,B\r\n[A]\r\nCount=x\r\n[B]\r\nCount=150\r\n");
    ASSERT_EQ(odd.model.state().themes.count(), 2);
    EXPECT_EQ(odd.model.state().styleCount(), 0);
    odd.model.selectTheme(1);
    // Section B has no BFBI lines, so these 99 styles follow from Count alone.
    EXPECT_EQ(odd.model.state().styleCount(), 99);
}

// The steps run in order on one fixture, and a step starts from the state the one before left
// behind; adding or removing one changes what the later rows must expect.
TEST(ThemeEditorModel, ThemePaneCommandsAndCleanFlags) {
    struct Step {
        const char* name;
        std::function<Model::Effects(Model&)> action;
        std::vector<std::wstring> labels;
        int selected;
        bool labelClean;
        bool configClean;
        bool refused;
    };
    Fixture f;
    // Positions to follow: Clone puts the copy last, at 2; moving up swaps it with Sand and the
    // selection goes along to 1; Delete then removes position 1 and leaves Sand selected there.
    // Removing the pending new theme at 2 falls back to 1, because no entry is left at its place.
    const std::vector<Step> steps = {
        {"typing a label", [](Model& m) { return m.typeLabel(L"Deep Ocean"); }, {L"Ocean Blue", L"Sand"}, 0, false, true, false},
        {"the list is locked", [](Model& m) { return m.selectTheme(1); }, {L"Ocean Blue", L"Sand"}, 0, false, true, true},
        {"New is locked", [](Model& m) { return m.newTheme(); }, {L"Ocean Blue", L"Sand"}, 0, false, true, true},
        {"Reset puts the label back", [](Model& m) { return m.resetTheme(); }, {L"Ocean Blue", L"Sand"}, 0, true, true, false},
        {"Accept stores the label", [](Model& m) { m.typeLabel(L"Deep Ocean"); return m.acceptTheme(); },
         {L"Deep Ocean", L"Sand"}, 0, true, false, false},
        {"New appends an empty pending theme", [](Model& m) { return m.newTheme(); },
         {L"Deep Ocean", L"Sand", L""}, 2, false, false, false},
        {"Reset of a never-accepted theme removes it", [](Model& m) { return m.resetTheme(); },
         {L"Deep Ocean", L"Sand"}, 1, true, false, false},
        {"Clone", [](Model& m) { m.selectTheme(0); return m.cloneTheme(); },
         {L"Deep Ocean", L"Sand", L"Deep Ocean_clone"}, 2, true, false, false},
        {"moving up", [](Model& m) { return m.moveTheme(true); }, {L"Deep Ocean", L"Deep Ocean_clone", L"Sand"}, 1, true, false, false},
        {"Delete selects the entry now at its place", [](Model& m) { return m.deleteTheme(); },
         {L"Deep Ocean", L"Sand"}, 1, true, false, false},
        {"the last cannot move down", [](Model& m) { return m.moveTheme(false); }, {L"Deep Ocean", L"Sand"}, 1, true, false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.action(f.model).refused, step.refused);
        EXPECT_EQ(f.labels(), step.labels);
        EXPECT_EQ(f.model.state().themes.selected, step.selected);
        EXPECT_EQ(f.model.state().themeLabelClean(), step.labelClean);
        EXPECT_EQ(f.model.state().configClean(), step.configClean);
        // The two captions answer to different flags: Accept is marked for a pending label, Save
        // for accepted changes that are not in the file. After typing alone, Accept is marked and
        // Save is not.
        EXPECT_EQ(f.model.state().themeAcceptCaption(), MarkedCaption::of(L"Accept", step.labelClean));
        EXPECT_EQ(f.model.state().saveCaption().bold, !step.configClean);
    }
}

TEST(ThemeEditorModel, CloneTakesTheStylesButANewMarkerStyle) {
    Fixture f;
    f.model.cloneTheme();
    const auto& clone = f.model.state().theme();
    EXPECT_EQ(clone.label, L"Ocean Blue_clone");
    EXPECT_EQ(clone.styles, f.model.state().themes.entries[0].styles);
    EXPECT_EQ(clone.eolStyle, (StyleValue{0, 0, 0, 0}));
}

// A label becomes a section header and one item of the comma-separated Themes line. A comma would
// split it in two on loading, and a bracket would spoil the header. Labels that differ only in
// case or spacing count as the same name.
TEST(ThemeEditorModel, LabelRulesRefuseNamesThatCannotBeReadBack) {
    struct Case {
        const wchar_t* label;
        bool accepted;
    };
    const std::wstring fifty(50, L'x');
    const std::vector<Case> cases = {
        {L"", false},
        {L"    ", false},
        {L"Red, White", false},
        {L"Red [1]", false},
        {L"ocean blue", false},      // case only
        {L"  Ocean   Blue ", false},  // spaces only
        {L"SAND", true},          // its own name in other letters
        {L"Ocean Blue 2", true},
        {L"Red = White", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.label, c.label + std::wcslen(c.label)));
        Fixture f;
        // With Sand selected, "ocean blue" meets another entry and is refused, while "SAND" meets
        // just the entry being edited and passes.
        f.model.selectTheme(1);
        f.model.typeLabel(c.label);
        EXPECT_EQ(f.model.acceptTheme().refused, !c.accepted);
        EXPECT_EQ(f.model.state().themeLabelClean(), c.accepted);
        EXPECT_EQ(f.messages().size(), c.accepted ? 0u : 1u);
    }
    // Its own label, changed in spacing only, is no clash.
    Fixture own;
    own.model.typeLabel(L"Ocean  Blue");
    EXPECT_FALSE(own.model.acceptTheme().refused);
    // Labels sharing their first 50 characters give one section name.
    Fixture cut;
    cut.model.typeLabel(fifty + L"a");
    EXPECT_FALSE(cut.model.acceptTheme().refused);
    cut.model.selectTheme(1);
    // This label has 51 characters and differs from the first one in the last alone. Cut to 50,
    // both give the same section name.
    cut.model.typeLabel(fifty + L"b");
    EXPECT_TRUE(cut.model.acceptTheme().refused);
}

TEST(ThemeEditorModel, SectionTextTrimsCollapsesAndCuts) {
    EXPECT_EQ(Model::sectionName(L"  Ocean   Deep  Blue "), L"Ocean Deep Blue");
    EXPECT_EQ(Model::sectionName(std::wstring(60, L'a')), std::wstring(50, L'a'));
    // Of these 51 characters the cut at 50 leaves 49 letters and a blank, and the blank goes too.
    // Trimming before the cut alone would leave it at the end.
    EXPECT_EQ(Model::sectionName(std::wstring(49, L'a') + L" b"), std::wstring(49, L'a'));
    const EditedTheme theme{L" My  Theme", {0x010203, 0x0A0B0C, 1, 0}, {{0xFFFFFF, 0, 0, 1}, {0x123456, 0xABCDEF, 1, 1}}, L""};
    EXPECT_EQ(Model::sectionText(theme),
              "[My Theme]\r\nCount=2\r\nEOL=010203 0A0B0C 10\r\nBFBI_00=FFFFFF 000000 01\r\n"
              "BFBI_01=123456 ABCDEF 11\r\n");
    EXPECT_EQ(Model::fileText({theme, theme}).substr(0, 42), "[Base]\r\nThemes=My Theme,My Theme\r\n\r\n[My Th");
}

TEST(ThemeEditorModel, StylePaneKeepsOldNumbersUntilTheThemeIsShownAgain) {
    Fixture f;
    f.model.selectStyle(1);
    EXPECT_TRUE(f.model.state().configClean());
    // Captions are kept apart from positions: with 01 gone, the old style 02 sits at position 1
    // and is still shown as #02.
    f.model.deleteStyle();
    const auto& s = f.model.state();
    EXPECT_EQ(s.styleCaptions, (std::vector<std::wstring>{L"Style #00", L"Style #02", L"EOL Marker Style"}));
    EXPECT_EQ(s.style, 1);
    EXPECT_FALSE(s.configClean());
    EXPECT_EQ(s.themes.entries[0].styles.size(), 2u);
    f.save();
    const std::string saved = f.files.primary(ConfigFile::Themes);
    // Saving numbers the styles by position, so the one shown as #02 becomes BFBI_01. It was
    // loaded from "short" and is now written out in full, with the host's colours and both flags
    // set.
    EXPECT_NE(saved.find("Count=2\r\nEOL=00FF00 0000FF 01\r\nBFBI_00=112233 445566 10\r\nBFBI_01=FFFFFF 000000 11\r\n"),
              std::string::npos)
        << saved;

    // Clone with the marker selected copies the marker style, inserted before the marker item.
    Fixture c;
    c.model.selectStyle(3);
    EXPECT_TRUE(c.model.state().eolSelected());
    EXPECT_FALSE(c.model.state().styleDeleteEnabled());
    EXPECT_FALSE(c.model.cloneStyle().refused);
    EXPECT_EQ(c.model.state().styleCaptions,
              (std::vector<std::wstring>{L"Style #00", L"Style #01", L"Style #02", L"Style #03", L"EOL Marker Style"}));
    // The copy takes position 3 and pushes the marker to 4, so the unchanged position now selects
    // a style.
    EXPECT_EQ(c.model.state().style, 3);
    EXPECT_EQ(c.model.state().theme().styles[3], c.model.state().theme().eolStyle);
    // New adds the host's colours; moves carry the caption and never pass the marker.
    EXPECT_EQ(c.model.newStyle().showStyle, kHost);
    EXPECT_TRUE(c.model.moveStyle(false).refused);
    c.model.moveStyle(true);
    EXPECT_EQ(c.model.state().style, 3);
    EXPECT_EQ(c.model.state().styleCaptions[3], L"Style #04");
    EXPECT_EQ(c.model.state().theme().styles[3], kHost);
    EXPECT_EQ(c.model.state().themes.entries[0].styles[3], kHost);
}

TEST(ThemeEditorModel, StyleEditsLockThePanesUntilAcceptedOrReset) {
    Fixture f;
    // Carries no value: the model just learns that the style pane differs from the stored style.
    // The value arrives later, as the argument of acceptStyle or save.
    f.model.styleEdited();
    // Bound by reference, so the checks after later commands read the state as it is by then.
    const auto& s = f.model.state();
    EXPECT_FALSE(s.styleClean);
    EXPECT_FALSE(s.themeListEnabled());
    EXPECT_FALSE(s.exchangeEnabled());
    EXPECT_FALSE(s.styleListEnabled());
    EXPECT_FALSE(s.styleNewEnabled());
    EXPECT_TRUE(f.model.selectTheme(1).refused);
    EXPECT_TRUE(f.model.selectStyle(1).refused);
    EXPECT_EQ(s.styleAcceptCaption(), (MarkedCaption{L"Accept*", true}));
    EXPECT_EQ(f.model.resetStyle().showStyle, (StyleValue{0x112233, 0x445566, 1, 0}));
    EXPECT_TRUE(s.configClean());

    // Allowed again after the reset. Position 3 is the marker, so the accepted value has to land
    // in eolStyle and not in styles.
    f.model.selectStyle(3);
    f.model.styleEdited();
    const StyleValue red{0x0000FF, 0xFFFFFF, 1, 1};
    EXPECT_EQ(f.model.acceptStyle(red).showStyle, red);
    EXPECT_EQ(s.themes.entries[0].eolStyle, red);
    EXPECT_TRUE(s.styleClean);
    EXPECT_TRUE(s.themeLabelClean());
    EXPECT_FALSE(s.configClean());
}

TEST(ThemeEditorModel, AThemeKeepsItsLastStyle) {
    Fixture f;
    f.model.selectTheme(1);  // Sand: one style
    EXPECT_FALSE(f.model.state().styleDeleteEnabled());
    EXPECT_TRUE(f.model.deleteStyle().refused);
    EXPECT_EQ(f.model.state().styleCount(), 1);
    EXPECT_TRUE(f.model.state().configClean());
}

TEST(ThemeEditorModel, StyleLimitsStopAt99) {
    // The reader stops at 99 as well, so a hundredth style would be gone when the file is next
    // loaded.
    Fixture f(themesWithStyles(99).c_str());
    EXPECT_TRUE(f.model.newStyle().refused);
    EXPECT_TRUE(f.model.cloneStyle().refused);
    ASSERT_EQ(f.services.calls.size(), 2u);
    EXPECT_EQ(f.services.calls[0].caption, L"Add New Style");
    EXPECT_EQ(f.services.calls[1].caption, L"Clone Selected Style");
    EXPECT_EQ(f.services.calls[0].text, L"Only 99 Styles can be defined per Theme.");
    EXPECT_EQ(f.model.state().styleCount(), 99);
}

TEST(ThemeEditorModel, SwatchRowsFollowTheListsTopIndex) {
    Fixture f(themesWithStyles(40).c_str());
    auto rows = f.model.state().swatches();
    EXPECT_TRUE(rows[28].visible);
    EXPECT_EQ(rows[5].style.back, 5);
    f.model.scrolled(15);
    rows = f.model.state().swatches();
    EXPECT_EQ(rows[0].style.back, 15);
    // Row r shows item topIndex + r, and 40 styles with the marker make items 0 to 40. With 15 at
    // the top, row 24 is the last style, row 25 the marker, and row 26 would be item 41, which
    // does not exist.
    EXPECT_EQ(rows[24].style.back, 39);
    EXPECT_TRUE(rows[25].visible);  // the marker item
    EXPECT_EQ(rows[25].style, f.model.state().theme().eolStyle);
    EXPECT_FALSE(rows[26].visible);
    EXPECT_FALSE(rows[28].visible);
    EXPECT_EQ(f.model.clickSwatch(2).showStyle, (StyleValue{17, 0, 0, 0}));
    EXPECT_EQ(f.model.state().style, 17);
    EXPECT_TRUE(f.model.clickSwatch(27).refused);  // past the marker
    f.model.styleEdited();
    EXPECT_TRUE(f.model.clickSwatch(0).refused);
    // Showing another theme starts the list at its top.
    f.model.resetStyle();
    f.model.newTheme();
    EXPECT_EQ(f.model.state().topIndex, 0);
    rows = f.model.state().swatches();
    // A new theme starts with one style in the host's colours, so row 0 is that style, row 1 the
    // marker and row 2 empty.
    EXPECT_EQ(rows[0].style, kHost);
    EXPECT_TRUE(rows[1].visible);
    EXPECT_FALSE(rows[2].visible);
}

TEST(ThemeEditorModel, SaveAcceptsPendingEditsBacksUpAndWritesTheWholeFile) {
    Fixture f;
    f.model.selectTheme(1);
    f.model.typeLabel(L"Dune");
    // Both panes now hold edits that have not been accepted. Save has to accept the two of them
    // before it writes; the style comes in as its argument.
    f.model.styleEdited();
    const StyleValue pending{0x111111, 0x222222, 0, 1};
    const auto effects = f.model.save(f.buttons, pending);
    EXPECT_TRUE(effects.saved);
    EXPECT_EQ(f.files.backups().size(), 1u);
    // Sections without edits are rewritten too: "short" in Ocean Blue comes out as a full value. A
    // blank line follows each section, the last included.
    EXPECT_EQ(f.files.primary(ConfigFile::Themes),
              "[Base]\r\nThemes=Ocean Blue,Dune\r\n\r\n"
              "[Ocean Blue]\r\nCount=3\r\nEOL=00FF00 0000FF 01\r\n"
              "BFBI_00=112233 445566 10\r\nBFBI_01=AABBCC DDEEFF 01\r\nBFBI_02=FFFFFF 000000 11\r\n\r\n"
              "[Dune]\r\nCount=1\r\nEOL=000000 FFFFFF 00\r\nBFBI_00=111111 222222 01\r\n\r\n");
    EXPECT_TRUE(f.model.state().configClean());
    EXPECT_TRUE(f.model.state().panesClean());
    EXPECT_EQ(f.model.state().themes.selected, 1);

    // A pending label that breaks the rules stops the save before anything is written.
    f.model.typeLabel(L"ocean blue");
    EXPECT_TRUE(f.save().refused);
    EXPECT_EQ(f.files.writes(), 1);
}

TEST(ThemeEditorModel, FromTheDefaultSetASaveAddsTheEditedDefaultThemesToTheUsersFile) {
    Fixture f;
    f.files.setDefault(ConfigFile::Themes, "[Base]\r\nThemes=Mint,Sand\r\n\r\n[Mint]\r\nCount=1\r\n"
                                           "EOL=000000 FFFFFF 00\r\nBFBI_00=00FF00 000000 00\r\n\r\n"
                                           "[Sand]\r\nCount=1\r\nEOL=000000 FFFFFF 00\r\nBFBI_00=111111 000000 00\r\n");
    // The model reads the set in use when it opens, so the set is switched before closing and
    // opening again. Closing asks nothing here, as there are no changes.
    f.files.useDefaultSet();
    ASSERT_TRUE(f.model.close());
    f.model.open();
    ASSERT_EQ(f.labels(), (std::vector<std::wstring>{L"Mint", L"Sand"}));
    f.model.selectTheme(1);
    f.model.typeLabel(L"Dune");
    f.files.usePrimarySet();  // another document became current: the save still follows the load
    EXPECT_TRUE(f.save().refused);  // the scripted answer is No
    EXPECT_EQ(f.files.writes(), 0);
    ASSERT_EQ(f.services.calls.size(), 1u);
    const std::wstring& question = f.services.calls[0].text;
    EXPECT_NE(question.find(L"Dune (added)"), std::wstring::npos) << "the edited default theme is named";
    EXPECT_EQ(question.find(L"Mint"), std::wstring::npos) << "an unedited default theme is not";
    f.services.confirmAnswers = {true};
    EXPECT_TRUE(f.save().saved);
    // The edited theme began as the default file's Sand but was renamed Dune, so it is added
    // beside the user's own Sand and does not replace it. Mint was not edited and stays out.
    EXPECT_EQ(IniDocument::parse(f.files.primary(ConfigFile::Themes)).value("Base", "Themes"),
              std::optional<std::string_view>("Ocean Blue,Sand,Dune"))
        << "the user's themes stay, the edited one is added";
    EXPECT_EQ(f.labels(), (std::vector<std::wstring>{L"Ocean Blue", L"Sand", L"Dune"}))
        << "the editor shows the primary file afterwards";
    EXPECT_TRUE(f.model.state().configClean());
}

TEST(ThemeEditorModel, SaveOffersToPointFileTypesAtRenamedThemes) {
    // FileTheme is in lower case to show that references are matched without regard to case.
    // REC002 has no label, so the question has to name it by its key.
    const char* viewer =
        "[Base]\r\nFileTypes=FT001_BANK\r\n\r\n[FT001_BANK]\r\nFileLabel=Bank\r\nFileTheme=ocean blue\r\n"
        "RecordTypes=REC001,REC002\r\nREC001_Label=Header\r\nREC001_Theme=Sand\r\nREC002_Theme=Sand\r\n";
    struct Case {
        const char* name;
        bool answer;
        std::string fileTheme;
        bool viewerSaved;
    };
    for (const Case& c : {Case{"pointed at the new name", true, "Deep Ocean", true},
                          Case{"kept knowingly", false, "ocean blue", false}}) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.files.setPrimary(ConfigFile::Viewer, viewer);
        f.model.typeLabel(L"Deep Ocean");
        f.model.acceptTheme();
        f.model.selectTheme(1);
        f.model.deleteTheme();
        // The answer decides about the viewer file alone; the themes are saved either way.
        f.services.confirmAnswers = {c.answer};
        const auto effects = f.save();
        EXPECT_TRUE(effects.saved);
        EXPECT_EQ(effects.viewerSaved, c.viewerSaved);
        ASSERT_EQ(f.services.calls.size(), 1u);
        const std::wstring& text = f.services.calls[0].text;
        EXPECT_NE(text.find(L"File type \"Bank\": \"ocean blue\" (renamed \"Deep Ocean\")"), std::wstring::npos);
        EXPECT_NE(text.find(L"Record type \"Bank / Header\": \"Sand\" (deleted)"), std::wstring::npos);
        EXPECT_NE(text.find(L"Record type \"Bank / REC002\""), std::wstring::npos);
        const std::string after = f.files.primary(ConfigFile::Viewer);
        EXPECT_NE(after.find("FileTheme=" + c.fileTheme + "\r\n"), std::string::npos) << after;
        EXPECT_NE(after.find("REC001_Theme=Sand\r\n"), std::string::npos);  // deleted: kept
        EXPECT_EQ(f.files.backups().size(), c.viewerSaved ? 2u : 1u);
        EXPECT_EQ(effects.renames, (std::map<std::wstring, std::wstring>{{L"Ocean Blue", L"Deep Ocean"}}))
            << "open documents follow the rename either way";
        // The next save compares with the file as saved: the old names were said once.
        f.services.calls.clear();
        f.save();
        EXPECT_TRUE(f.services.calls.empty());
    }
    // Only deleted themes: said, not asked.
    Fixture d;
    d.files.setPrimary(ConfigFile::Viewer, viewer);
    d.model.selectTheme(1);
    d.model.deleteTheme();
    EXPECT_TRUE(d.save().saved);
    ASSERT_EQ(d.services.calls.size(), 1u);
    // Without a rename there is no new name to offer, so there is nothing to answer and the save
    // goes on.
    EXPECT_EQ(d.services.calls[0].kind, ScriptedServices::Kind::Message);
}

TEST(ThemeEditorModel, AppendNumbersTakenNamesAndSaysSo) {
    Fixture f;
    // A section is taken when it has styles, whatever the Themes line lists; Empty has none. Taken
    // names get a number, ignoring case: "sand" becomes "sand (2)", and for the later "Sand" the
    // number 2 is used up as well, so it becomes "Sand (3)". The comma in "Night, Sky" goes
    // because commas separate names in the Themes line.
    f.files.setFile("/tmp/in.ini",
                    "[Base]\r\nThemes=x\r\n[sand]\r\nCount=1\r\nBFBI_00=000001 000002 00\r\n"
                    "[Empty]\r\nCount=0\r\n[Night, Sky]\r\nCount=2\r\n[Sand]\r\nCount=1\r\n");
    EXPECT_FALSE(f.model.appendFrom("/tmp/in.ini").refused);
    EXPECT_EQ(f.labels(), (std::vector<std::wstring>{L"Ocean Blue", L"Sand", L"sand (2)", L"Night Sky", L"Sand (3)"}));
    EXPECT_EQ(f.model.state().themes.selected, 4);
    EXPECT_FALSE(f.model.state().configClean());
    EXPECT_EQ(f.model.state().themes.entries[2].styles[0], (StyleValue{1, 2, 0, 0}));
    const auto messages = f.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(L"\"Night, Sky\" as \"Night Sky\""), std::wstring::npos);
    EXPECT_TRUE(f.model.appendFrom("/tmp/missing.ini").refused);
    f.files.setFile("/tmp/none.ini", "[Empty]\r\nCount=0\r\n");
    EXPECT_TRUE(f.model.appendFrom("/tmp/none.ini").refused);
    // Counts from the start of the test: one message from the append that worked and one for each
    // of the two refusals. The vector taken above is a copy and does not grow.
    ASSERT_EQ(f.messages().size(), 3u) << "a refused append says why";
    EXPECT_NE(f.messages()[2].find(L"no theme section"), std::wstring::npos);
}

TEST(ThemeEditorModel, ThemeLimitOnNewAndAppend) {
    std::string text = "[Base]\r\nThemes=";
    for (int i = 0; i < 999; ++i) text += "T" + std::to_string(i) + ",";
    Fixture f(text.c_str());
    ASSERT_EQ(f.model.state().themes.count(), 999);
    EXPECT_TRUE(f.model.newTheme().refused);
    f.files.setFile("/tmp/in.ini", "[More]\r\nCount=1\r\n");
    EXPECT_TRUE(f.model.appendFrom("/tmp/in.ini").refused);
    const auto messages = f.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], L"Only 999 Themes can be defined.");
    EXPECT_EQ(f.services.calls[1].caption, L"Add New Theme");
}

TEST(ThemeEditorModel, ExtractAndCloseAskOnlyWithChanges) {
    Fixture f;
    EXPECT_EQ(f.model.extractText().substr(0, 22), L"[Ocean Blue]\r\nCount=3\r");
    EXPECT_TRUE(f.model.close());
    EXPECT_TRUE(f.services.calls.empty());
    f.model.styleEdited();
    // An edit counts as a change before it is accepted. With no scripted answer the question is
    // answered No, and close reports that the editor stays open.
    EXPECT_FALSE(f.model.close());
    ASSERT_EQ(f.services.calls.size(), 1u);
    EXPECT_EQ(f.services.calls[0].text, L"Discard changes?");
    f.services.confirmAnswers = {true};
    EXPECT_TRUE(f.model.close());
}

// Found by the editors fuzz target: a label with blanks around it or a run of spaces was
// saved as its section name but still shown as typed, so opening again showed another label.
TEST(ThemeEditorModel, AnAcceptedLabelIsShownAsTheFileWillHoldIt) {
    Fixture f;
    f.model.typeLabel(L"  Deep   Sea ");
    ASSERT_FALSE(f.model.acceptTheme().refused);
    EXPECT_EQ(f.model.state().themes.entries[0].label, L"Deep Sea");
    ASSERT_TRUE(f.save().saved);
    // Reads the saved text back through a second model. Whole entries are compared, so the style
    // from "short" must also survive being written in full and read again.
    Fixture reopened(f.files.primary(ConfigFile::Themes).c_str());
    EXPECT_EQ(reopened.model.state().themes.entries, f.model.state().themes.entries);
}
