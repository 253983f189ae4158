/*
 * Holds the editing state of a list of viewer themes, each with numbered styles and an EOL style,
 * and converts it from and to the text of Themes.ini. Text from the session goes through fill into
 * themes_; commands change themes_ and then copy its state into state_, so the two must be kept in
 * step. Edits nest: a pending style is accepted or reset before another style or theme is
 * selected. Saving accepts what is pending, checks names and text, writes Themes.ini and then
 * updates the theme names that Viewer.ini refers to.
 */
#include "editors/ThemeEditorModel.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "config/IniDocument.h"
#include "config/TextConvert.h"
#include "editors/AppendRequest.h"
#include "editors/DefaultSetMerge.h"
#include "editors/DiscardQuestion.h"
#include "editors/SaveCheck.h"

namespace {

constexpr const wchar_t* kNewThemeCaption = L"Add New Theme";
constexpr const wchar_t* kCloneThemeCaption = L"Clone Selected Theme";
constexpr const wchar_t* kNewStyleCaption = L"Add New Style";
constexpr const wchar_t* kCloneStyleCaption = L"Clone Selected Style";
constexpr const wchar_t* kStyleLimit = L"Only %i Styles can be defined per Theme.";

// Index 7 gives "Style #07". The number counts from 0 like that in the key BFBI_07, so caption and
// key agree when a theme has just been shown.
std::wstring styleCaption(int index) {
    wchar_t text[16];
    std::swprintf(text, 16, L"Style #%02i", index);
    return text;
}

std::string styleKey(int index) {
    char key[16];
    std::snprintf(key, sizeof key, "BFBI_%02i", index);
    return key;
}

StyleValue blankEol() { return StyleValue{}; }

// Replaces the first %i by search instead of formatting, so the rest of the text is taken
// literally: 99 makes "Only 99 Styles can be defined per Theme."
std::wstring limitText(const wchar_t* format, int maximum) {
    std::wstring text = format;
    const auto at = text.find(L"%i");
    if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(maximum));
    return text;
}

// Drops empty items, so "A,,B," gives A and B, and an empty text gives an empty list.
std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> items;
    for (auto& item : splitText(text, ",")) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// Text of nothing but spaces and tabs returns early, which keeps npos out of the length computed
// for substr.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

ThemeEditorModel::Effects refusedEffects() {
    ThemeEditorModel::Effects effects;
    effects.refused = true;
    return effects;
}

}  // namespace

// One reference in Viewer.ini to a theme name that a save removes. save collects them, askRepoint
// drops those that are to stay, and repointViewer writes newName for the rest.
struct ThemeEditorModel::Repoint {
    std::string section;  // of Viewer.ini
    std::string key;      // FileTheme or RECnnn_Theme
    std::wstring what;    // "File type "Bank"" for the list
    std::wstring oldName;
    std::wstring newName;  // empty: the theme was deleted
};

// Items 0 to styleCount() - 1 are the numbered styles and item styleCount() is the EOL style: with
// 3 styles, item 3 is EOL. Other items give null. The pointer leads into themes.edit, so it must
// not be kept across an assignment to themes.
const StyleValue* ThemeEditorModel::State::itemStyle(int item) const {
    if (item < 0 || item > styleCount()) return nullptr;
    return item == styleCount() ? &themes.edit.eolStyle : &themes.edit.styles[static_cast<std::size_t>(item)];
}

// Rows below the last caption stay value-initialised. With 3 styles there are 4 captions, so a
// topIndex of 2 fills the first two rows, with style 2 and EOL.
std::array<ThemeEditorModel::Swatch, ThemeEditorModel::kSwatchRows> ThemeEditorModel::State::swatches() const {
    std::array<Swatch, kSwatchRows> rows{};
    for (int row = 0; row < kSwatchRows; ++row) {
        if (static_cast<std::size_t>(topIndex + row) >= styleCaptions.size()) continue;
        if (const StyleValue* style = itemStyle(topIndex + row)) rows[static_cast<std::size_t>(row)] = {true, *style};
    }
    return rows;
}

// The blank theme has one style, the host's default colours, and no origin. The initialiser of
// themes_ reads hostDefault_, so hostDefault_ must stay declared before themes_ in the class.
ThemeEditorModel::ThemeEditorModel(EditorServices& services, ConfigFiles& files, StyleValue hostDefault)
    : services_(services),
      files_(files),
      hostDefault_(StyleValue{hostDefault.back, hostDefault.fore, 0, 0}),
      themes_(ThemeList::Limit{kMaxThemes, L"Only %i Themes can be defined."},
              EditedTheme{L"", blankEol(), {hostDefault_}, L""}) {
    showTheme();
}

// Loading.

StyleValue ThemeEditorModel::readStyle(const IniDocument& ini, const std::string& section,
                                       const std::string& key) const {
    StyleValue style;
    const auto text = ini.value(section, key);
    if (text && parseStylePrefix(*text, style)) return style;
    // A missing or unreadable entry gives a fresh value, so nothing a failed parse left in style
    // gets through. It has the default colours, but 1 instead of hostDefault_'s 0 in the last two
    // members.
    return StyleValue{hostDefault_.back, hostDefault_.fore, 1, 1};
}

// Missing keys do not fail the load: without Count the theme has no numbered styles, and Count=3
// with only BFBI_00 present gives three, the last two from readStyle's fallback. origin starts as
// the name in the file, by which save later tells a rename from a deletion.
EditedTheme ThemeEditorModel::readTheme(const IniDocument& ini, const std::wstring& name) const {
    const std::string section = wideToUtf8(name);
    EditedTheme theme{name, readStyle(ini, section, "EOL"), {}, name};
    const auto count = ini.value(section, "Count");
    // A hand-edited Count above 99 does not fit the two-digit keys: the first 99 are loaded.
    const int styles = std::clamp(count ? toInt(*count, 10) : 0, 0, kMaxStyles);
    for (int i = 0; i < styles; ++i) theme.styles.push_back(readStyle(ini, section, styleKey(i)));
    return theme;
}

// The themes and their order come from the Themes list of [Base], not from the order of the
// sections. Names beyond kMaxThemes are not loaded.
std::vector<EditedTheme> ThemeEditorModel::readThemes(const std::string& text) const {
    const IniDocument ini = IniDocument::parse(text);
    std::vector<EditedTheme> themes;
    for (const auto& name : splitList(ini.value("Base", "Themes").value_or(""))) {
        if (themes.size() >= static_cast<std::size_t>(kMaxThemes)) break;
        themes.push_back(readTheme(ini, utf8ToWide(name)));
    }
    return themes;
}

// The common end of open, reload and loadBackup. loaded_ keeps the themes as read, the baseline
// with which saveDefaultSetEntries finds out what was edited. A session that starts unsaved marks
// the list modified before the first edit.
ThemeEditorModel::Effects ThemeEditorModel::fill(const std::string& text) {
    loaded_ = readThemes(text);
    themes_.load(loaded_);
    if (session_.startsUnsaved()) themes_.markModified();
    state_.session = session_.state();
    state_.styleClean = true;
    return showTheme();
}

ThemeEditorModel::Effects ThemeEditorModel::open() {
    const std::optional<std::string> text = session_.openActive(files_, services_);
    state_.session = session_.state();
    Effects effects;
    // Without a text there is nothing to load: the themes and edits in hand stay, and the caller
    // is told to bring the editor to the front.
    effects.toFront = !text;
    if (!text) return effects;
    return fill(*text);
}

ThemeEditorModel::Effects ThemeEditorModel::reload() {
    std::string text;
    session_.loadPrimary(files_, services_, text);
    return fill(text);
}

ThemeEditorModel::Effects ThemeEditorModel::loadBackup(const Path& file) {
    std::string text;
    session_.loadBackup(files_, services_, file, text);
    return fill(text);
}

// Showing.

ThemeEditorModel::Effects ThemeEditorModel::showTheme() {
    // Rebuilds the style list: captions are numbered anew, scrolling returns to the top and item 0
    // is shown. A caller that must keep position or captions, such as save, puts them back
    // afterwards. The EOL caption goes last, which newStyle and cloneStyle rely on when they
    // insert in front of it.
    state_.themes = themes_.state();
    state_.styleCaptions.clear();
    for (int i = 0; i < state_.styleCount(); ++i) state_.styleCaptions.push_back(styleCaption(i));
    state_.styleCaptions.push_back(kEolCaption);
    state_.topIndex = 0;
    return showItem(0);
}

// Shows an item and drops a style edit not yet accepted, which is all that resetStyle needs. The
// state is copied before itemStyle looks into it, and again after setLowerClean has changed
// themes_. An item that itemStyle does not know shows the default style.
ThemeEditorModel::Effects ThemeEditorModel::showItem(int item) {
    state_.themes = themes_.state();
    state_.style = item;
    state_.styleClean = true;
    themes_.setLowerClean(true);
    state_.themes = themes_.state();
    Effects effects;
    const StyleValue* style = state_.itemStyle(item);
    effects.showStyle = style ? *style : hostDefault_;
    return effects;
}

// The common end of most list commands. A refused one refreshes only the list's state, so the item
// shown, the scroll position and a pending style edit stay as they are.
ThemeEditorModel::Effects ThemeEditorModel::fromList(const ListEditorEffects& list) {
    list.show(services_);
    if (list.refused) {
        state_.themes = themes_.state();
        return refusedEffects();
    }
    return showTheme();
}

// Labels.

std::wstring ThemeEditorModel::sectionName(const std::wstring& label) {
    // Makes the name under which the file holds a label: outer spaces go and runs of spaces become
    // one, so "  My   Theme " gives "My Theme". A second pass changes nothing, so names already in
    // this form may go through again.
    std::wstring name;
    for (const wchar_t c : label) {
        if (c == L' ' && (name.empty() || name.back() == L' ')) continue;
        name += c;
    }
    if (!name.empty() && name.back() == L' ') name.pop_back();
    // The cut can fall right behind a space, so the end is trimmed once more after it.
    if (name.size() > static_cast<std::size_t>(kMaxSectionName)) name.resize(kMaxSectionName);
    while (!name.empty() && name.back() == L' ') name.pop_back();
    return name;
}

bool ThemeEditorModel::sameName(const std::wstring& a, const std::wstring& b) { return equalsIgnoreAsciiCase(a, b); }

// Names are compared in their saved form, so "my  theme" clashes with "My Theme". except is the
// entry the label belongs to, which must not clash with itself; -1 leaves none out. A comma would
// split the Themes list and a bracket would disturb the section header, so these are refused.
ThemeEditorModel::LabelProblem ThemeEditorModel::checkLabel(const std::wstring& label, int except) const {
    const std::wstring name = sectionName(label);
    if (name.empty()) return LabelProblem::Empty;
    if (name.find_first_of(L",[]") != std::wstring::npos) return LabelProblem::Character;
    const auto& entries = themes_.state().entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (static_cast<int>(i) != except && sameName(sectionName(entries[i].label), name)) return LabelProblem::Clash;
    }
    return LabelProblem::None;
}

void ThemeEditorModel::reportLabel(LabelProblem problem, const std::wstring& label) {
    std::wstring text;
    switch (problem) {
        case LabelProblem::None:
            return;
        case LabelProblem::Empty:
            text = L"A theme needs a label.";
            break;
        case LabelProblem::Character:
            text = L"A theme label cannot hold \",\", \"[\" or \"]\".";
            break;
        case LabelProblem::Clash:
            text = L"Another theme is already saved under the name \"" + sectionName(label) +
                   L"\".\r\n\r\nTheme names are compared without regard to case, with outer spaces "
                   L"removed, runs of spaces made one, and only their first 50 characters counting.";
            break;
    }
    services_.message(kCaption, text, MessageIcon::Warning);
}

// Finds a label that checkLabel accepts, for a cloned or appended theme. Forbidden characters
// become spaces, an empty result becomes "Theme", and a taken name gets the first free number from
// 2: beside "Bank" and "Bank (2)", "Bank" gives "Bank (3)". The loop ends because the list is
// finite and each number makes another candidate.
std::wstring ThemeEditorModel::freeLabel(const std::wstring& label) const {
    std::wstring base = label;
    std::replace_if(base.begin(), base.end(), [](wchar_t c) { return c == L',' || c == L'[' || c == L']'; }, L' ');
    base = sectionName(base);
    if (base.empty()) base = L"Theme";
    if (checkLabel(base, -1) == LabelProblem::None) return base;
    for (int number = 2;; ++number) {
        const std::wstring suffix = L" (" + std::to_wstring(number) + L")";
        // The base is shortened before the suffix is added, as cutting the whole would take off
        // the number. With a limit of 50, " (2)" leaves room for 46 characters.
        const std::wstring candidate =
            sectionName(base.substr(0, static_cast<std::size_t>(kMaxSectionName) - suffix.size())) + suffix;
        if (checkLabel(candidate, -1) == LabelProblem::None) return candidate;
    }
}

// Theme pane.

ThemeEditorModel::Effects ThemeEditorModel::selectTheme(int index) {
    // A pending style edit belongs to the theme shown, and showing another theme would drop it, so
    // it has to be accepted or reset first.
    if (!state_.styleClean) return refusedEffects();
    return fromList(themes_.select(index));
}

ThemeEditorModel::Effects ThemeEditorModel::typeLabel(const std::wstring& text) {
    // The text stays as typed here; acceptTheme checks it and brings it into its saved form.
    themes_.edit([&](EditedTheme& theme) { theme.label = text; });
    state_.themes = themes_.state();
    return {};
}

ThemeEditorModel::Effects ThemeEditorModel::acceptTheme() {
    if (themes_.state().clean) return refusedEffects();
    const std::wstring& label = themes_.state().edit.label;
    // The selected entry is left out of the comparison, so a label whose case alone was changed
    // does not clash with its own old form.
    const LabelProblem problem = checkLabel(label, themes_.state().selected);
    if (problem != LabelProblem::None) {
        reportLabel(problem, label);
        return refusedEffects();
    }
    // The label is kept as the file will hold it, so that it reads back as shown.
    themes_.edit([](EditedTheme& theme) { theme.label = sectionName(theme.label); });
    const int style = state_.style;
    const int top = state_.topIndex;
    const auto list = themes_.accept(kNewThemeCaption);
    list.show(services_);
    state_.themes = themes_.state();
    if (list.refused) return refusedEffects();
    // The style list stays as it is: only the label changed.
    state_.topIndex = top;
    return showItem(style);
}

ThemeEditorModel::Effects ThemeEditorModel::resetTheme() { return fromList(themes_.reset()); }

ThemeEditorModel::Effects ThemeEditorModel::newTheme() {
    if (!state_.styleClean) return refusedEffects();
    return fromList(themes_.addNew(kNewThemeCaption));
}

ThemeEditorModel::Effects ThemeEditorModel::cloneTheme() {
    if (!state_.styleClean) return refusedEffects();
    const auto adapt = [this](EditedTheme& theme) {
        // Cloning "Bank" gives "Bank_clone", and cloning it once more gives "Bank_clone (2)". The
        // EOL style starts blank instead of being copied. Without the cleared origin, save could
        // take the clone for a renamed original once the original is deleted.
        theme.label = freeLabel(theme.label + L"_clone");
        theme.eolStyle = blankEol();
        theme.origin.clear();
    };
    return fromList(themes_.clone(kCloneThemeCaption, adapt));
}

// A pending style edit does not hold this up; when the list carries out the removal, showTheme
// drops that edit.
ThemeEditorModel::Effects ThemeEditorModel::deleteTheme() { return fromList(themes_.remove()); }

ThemeEditorModel::Effects ThemeEditorModel::moveTheme(bool up) {
    if (!state_.styleClean) return refusedEffects();
    // Moving changes only the order of the entries, which fileText follows, so the style pane need
    // not be shown again.
    const auto list = up ? themes_.moveUp() : themes_.moveDown();
    state_.themes = themes_.state();
    return list.refused ? refusedEffects() : Effects{};
}

// Style pane.

void ThemeEditorModel::changeStyles(const std::function<void(EditedTheme&)>& change) {
    // For a theme in the list the change goes straight into its entry. The state is refreshed at
    // the end, so callers that need the item or the count from before the change read it first.
    if (themes_.state().hasSelection()) {
        themes_.amendSelected(change);
    } else {
        themes_.edit(change);  // a theme not in the list yet: its Accept appends it
    }
    state_.themes = themes_.state();
}

ThemeEditorModel::Effects ThemeEditorModel::selectStyle(int item) {
    // An item equal to styleCount() is allowed: it is the EOL item.
    if (!state_.styleClean || item < 0 || item > state_.styleCount()) return refusedEffects();
    return showItem(item);
}

ThemeEditorModel::Effects ThemeEditorModel::styleEdited() {
    // The commands here test styleClean, while themes_ has a mark of its own; both are set
    // together so that they agree.
    state_.styleClean = false;
    themes_.setLowerClean(false);
    state_.themes = themes_.state();
    return {};
}

ThemeEditorModel::Effects ThemeEditorModel::acceptStyle(const StyleValue& style) {
    if (state_.styleClean || !state_.hasStyle()) return refusedEffects();
    const int item = state_.style;
    // Read before changeStyles refreshes the state. For the EOL item the index equals the number
    // of styles, one past the vector's end, so it must not be used to reach into styles.
    const bool eol = state_.eolSelected();
    changeStyles([&](EditedTheme& theme) {
        (eol ? theme.eolStyle : theme.styles[static_cast<std::size_t>(item)]) = style;
    });
    return showItem(item);
}

ThemeEditorModel::Effects ThemeEditorModel::resetStyle() { return showItem(state_.style); }

ThemeEditorModel::Effects ThemeEditorModel::newStyle() {
    if (!state_.styleNewEnabled()) return refusedEffects();
    if (state_.styleCount() >= kMaxStyles) {
        services_.message(kNewStyleCaption, limitText(kStyleLimit, kMaxStyles), MessageIcon::Error);
        return refusedEffects();
    }
    // The count before the change is the new style's index. With 3 styles the new one becomes item
    // 3 and EOL moves to item 4, so the caption goes in front of the last one.
    const int added = state_.styleCount();
    changeStyles([&](EditedTheme& theme) { theme.styles.push_back(hostDefault_); });
    state_.styleCaptions.insert(state_.styleCaptions.end() - 1, styleCaption(added));
    return showItem(added);
}

ThemeEditorModel::Effects ThemeEditorModel::cloneStyle() {
    if (!state_.styleCloneEnabled()) return refusedEffects();
    if (state_.styleCount() >= kMaxStyles) {
        services_.message(kCloneStyleCaption, limitText(kStyleLimit, kMaxStyles), MessageIcon::Error);
        return refusedEffects();
    }
    // Copied by value, since itemStyle points into state_.themes, which changeStyles assigns anew.
    // The copy goes behind the last numbered style, not beside its source.
    const StyleValue copy = *state_.itemStyle(state_.style);
    const int added = state_.styleCount();
    changeStyles([&](EditedTheme& theme) { theme.styles.push_back(copy); });
    state_.styleCaptions.insert(state_.styleCaptions.end() - 1, styleCaption(added));
    return showItem(added);
}

ThemeEditorModel::Effects ThemeEditorModel::deleteStyle() {
    if (!state_.styleDeleteEnabled()) return refusedEffects();
    const int item = state_.style;
    changeStyles([&](EditedTheme& theme) { theme.styles.erase(theme.styles.begin() + item); });
    // Later items keep their captions (old numbers) until the theme is shown again.
    state_.styleCaptions.erase(state_.styleCaptions.begin() + item);
    // The same position now holds the next style. Deleting the last one steps back instead of
    // landing on the EOL item: item 2 of 3 deleted shows item 1.
    return showItem(std::min(item, state_.styleCount() - 1));
}

ThemeEditorModel::Effects ThemeEditorModel::moveStyle(bool up) {
    if (!(up ? state_.styleMoveUpEnabled() : state_.styleMoveDownEnabled())) return refusedEffects();
    const int from = state_.style;
    const int to = up ? from - 1 : from + 1;
    changeStyles([&](EditedTheme& theme) {
        std::swap(theme.styles[static_cast<std::size_t>(from)], theme.styles[static_cast<std::size_t>(to)]);
    });
    // Captions travel with their styles, so a moved style keeps its number on screen until
    // showTheme runs, while sectionText numbers the keys by position. The same style stays
    // selected at its new place, so no showStyle is sent.
    std::swap(state_.styleCaptions[static_cast<std::size_t>(from)], state_.styleCaptions[static_cast<std::size_t>(to)]);
    state_.style = to;
    return {};
}

ThemeEditorModel::Effects ThemeEditorModel::scrolled(int topIndex) {
    state_.topIndex = std::max(0, topIndex);
    return {};
}

ThemeEditorModel::Effects ThemeEditorModel::clickSwatch(int row) {
    if (!state_.styleClean || row < 0 || row >= kSwatchRows) return refusedEffects();
    // Rows count from the top of the scrolled list: with topIndex 5, row 2 is item 7.
    const int item = state_.topIndex + row;
    if (static_cast<std::size_t>(item) >= state_.styleCaptions.size()) return refusedEffects();
    return showItem(item);
}

// Section texts.

std::string ThemeEditorModel::sectionText(const EditedTheme& theme) {
    // The limited count serves both the Count line and the loop, so the two agree, as readTheme
    // expects. Keys are numbered by position, so deleting a style leaves no gap.
    const std::size_t count = std::min(theme.styles.size(), static_cast<std::size_t>(kMaxStyles));
    // Built by appending: chained concatenation trips a false -Wrestrict alarm of GCC 12.
    std::string text;
    const auto line = [&text](std::string_view key, const std::string& value) {
        text.append(key).append("=").append(value).append("\r\n");
    };
    text.append("[").append(wideToUtf8(sectionName(theme.label))).append("]\r\n");
    line("Count", std::to_string(count));
    line("EOL", formatStyle(theme.eolStyle));
    for (std::size_t i = 0; i < count; ++i) line(styleKey(static_cast<int>(i)), formatStyle(theme.styles[i]));
    return text;
}

std::string ThemeEditorModel::fileText(const std::vector<EditedTheme>& themes) {
    // The Themes list and the section headers use the same saved names: themes A and B give
    // Themes=A,B and then [A] and [B]. The names must be unique by now, as readThemes finds a
    // section by its name alone.
    const std::size_t count = std::min(themes.size(), static_cast<std::size_t>(kMaxThemes));
    std::string names;
    std::string sections;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) names += ",";
        names += wideToUtf8(sectionName(themes[i].label));
        sections += sectionText(themes[i]) + "\r\n";
    }
    return "[Base]\r\nThemes=" + names + "\r\n\r\n" + sections;
}

std::wstring ThemeEditorModel::extractText() const {
    // Gives the selected theme as it stands in the list, without a label still being typed; no
    // selection gives an empty text.
    const EditedTheme* theme = themes_.state().selectedEntry();
    return theme ? utf8ToWide(sectionText(*theme)) : std::wstring();
}

// Saving.

bool ThemeEditorModel::acceptPending(const StyleValue& pendingStyle) {
    // The style goes first: for a theme not in the list yet it lands in the edited theme, which
    // acceptTheme then appends. The other way round, showItem at the end of acceptTheme would have
    // dropped the pending mark and the style would be lost.
    if (!state_.styleClean) acceptStyle(pendingStyle);
    if (!themes_.state().clean && acceptTheme().refused) return false;
    return true;
}

bool ThemeEditorModel::uniqueNames() {
    // Labels read from a file have not passed acceptTheme, so the whole list is checked before
    // writing. The first bad entry is selected before the message names its problem.
    const auto& entries = themes_.state().entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LabelProblem problem = checkLabel(entries[i].label, static_cast<int>(i));
        if (problem == LabelProblem::None) continue;
        themes_.setLowerClean(true);
        fromList(themes_.select(static_cast<int>(i)));
        reportLabel(problem, entries[i].label);
        return false;
    }
    return true;
}

// Leaves in repoints only what is to be written. With deletions alone there is nothing to choose,
// so a message is shown and the list emptied. With a rename among them the person is asked: Yes
// keeps the renamed ones, No keeps none.
void ThemeEditorModel::askRepoint(std::vector<Repoint>& repoints) {
    std::wstring list;
    bool renamed = false;
    for (const auto& r : repoints) {
        list += L"  " + r.what + L": \"" + r.oldName + L"\"" +
                (r.newName.empty() ? L" (deleted)" : L" (renamed \"" + r.newName + L"\")") + L"\r\n";
        renamed = renamed || !r.newName.empty();
    }
    const std::wstring intro = L"These file types and record types name themes that this save removes:\r\n\r\n";
    if (!renamed) {
        services_.message(kCaption, intro + list + L"\r\nThey keep those names until other themes are chosen for them.",
                          MessageIcon::Warning);
        repoints.clear();
        return;
    }
    const bool point = services_.confirm(
        kCaption, intro + list + L"\r\nPoint those of renamed themes at the new names? (No keeps the old names.)");
    std::erase_if(repoints, [point](const Repoint& r) { return !point || r.newName.empty(); });
}

// True only when Viewer.ini was written. The file is read again and only the theme keys are set in
// it; if no backup can be made, it is not written.
bool ThemeEditorModel::repointViewer(const std::vector<Repoint>& repoints) {
    std::string bytes;
    if (repoints.empty() || !files_.read(files_.primaryPath(ConfigFile::Viewer), bytes)) return false;
    IniDocument viewer = IniDocument::parse(bytes);
    for (const auto& r : repoints) viewer.setValue(r.section, r.key, wideToUtf8(r.newName));
    if (files_.backup(ConfigFile::Viewer).empty() || !files_.write(ConfigFile::Viewer, viewer.text())) {
        services_.message(kCaption, L"Viewer.ini could not be backed up and updated; its themes were not changed.",
                          MessageIcon::Error);
        return false;
    }
    return true;
}

// The checker's verdict on the text; a refused save selects the theme at fault.
bool ThemeEditorModel::checked(const std::string& text) {
    std::optional<ConfigProblem> fault;
    if (saveCheck_.check(services_, files_, kCaption, ConfigFile::Themes, text, session_.state().path, fault)) return true;
    const auto& entries = themes_.state().entries;
    // The problem's section holds a name in saved form, so labels are brought into that form to
    // compare. When no entry matches, the selection stays where it is.
    for (std::size_t i = 0; fault && i < entries.size(); ++i) {
        if (!sameName(sectionName(entries[i].label), utf8ToWide(fault->section))) continue;
        themes_.setLowerClean(true);
        fromList(themes_.select(static_cast<int>(i)));
        break;
    }
    return false;
}

// Shown from the default set: the edited default themes go into the user's Themes.ini, whose
// own themes stay; the editor shows that file afterwards.
ThemeEditorModel::Effects ThemeEditorModel::saveDefaultSetEntries(ConfigFileButtons& buttons) {
    std::string bytes;
    files_.read(files_.primaryPath(ConfigFile::Themes), bytes);
    // Three sets meet here, matched by saved name: the default themes as loaded, the same themes
    // as edited, and the user's own. What gets written is the merged set, not the list on screen.
    const auto merge = DefaultSetMerge<EditedTheme>::of(
        loaded_, themes_.state().entries, readThemes(bytes), [](const EditedTheme& t) { return sectionName(t.label); },
        [](const std::wstring& a, const std::wstring& b) { return sameName(a, b); });
    if (merge.empty()) {
        services_.message(kCaption, L"No theme of the default configuration was changed; nothing was saved.",
                          MessageIcon::Information);
        return refusedEffects();
    }
    if (!merge.confirm(services_, kCaption, L"themes")) return refusedEffects();
    const std::string text = fileText(merge.merged);
    if (!checked(text) || !buttons.savePrimary(services_, files_, text)) return refusedEffects();
    const int selected = themes_.state().selected;
    session_.saved(files_);
    Effects effects = reload();
    if (selected >= 0 && selected < themes_.state().count()) effects = selectTheme(selected);
    // Set last, because reload and selectTheme each replace effects as a whole.
    effects.saved = true;
    return effects;
}

// Checks and questions come before the first write. Themes.ini is written before Viewer.ini, so
// Viewer.ini is not pointed at a new name that Themes.ini does not hold yet. A refusal along the
// way leaves the pending edits that were already accepted in the list.
ThemeEditorModel::Effects ThemeEditorModel::save(ConfigFileButtons& buttons, const StyleValue& pendingStyle) {
    if (!session_.saveAllowed(services_)) return refusedEffects();
    if (!acceptPending(pendingStyle) || !uniqueNames()) return refusedEffects();
    if (session_.fromDefaultSet()) return saveDefaultSetEntries(buttons);
    const auto& entries = themes_.state().entries;

    // Names the primary file has now that the new text no longer has.
    std::string bytes;
    files_.read(files_.primaryPath(ConfigFile::Themes), bytes);
    // Taken from the primary file and not from loaded_, since the editor may be showing a backup.
    // If the file has Dark and Light and the list has Light and Night, which was loaded as Dark,
    // only Dark is removed.
    std::vector<std::wstring> removed;
    for (const auto& name : splitList(IniDocument::parse(bytes).value("Base", "Themes").value_or(""))) {
        const std::wstring old = utf8ToWide(trimmed(name));
        const bool kept = std::any_of(entries.begin(), entries.end(),
                                      [&](const EditedTheme& t) { return sameName(sectionName(t.label), old); });
        if (!kept) removed.push_back(old);
    }
    // A removed name counts as renamed when an entry was loaded under it: Dark gives Night. An
    // empty result means deleted. Clones and appended themes have their origin cleared, so they do
    // not pass for renames.
    const auto renamedTo = [&](const std::wstring& old) {
        for (const auto& t : entries) {
            if (sameName(t.origin, old)) return sectionName(t.label);
        }
        return std::wstring();
    };

    // File types and record types of Viewer.ini that name them.
    std::vector<Repoint> repoints;
    std::string viewerBytes;
    files_.read(files_.primaryPath(ConfigFile::Viewer), viewerBytes);
    const IniDocument viewer = IniDocument::parse(viewerBytes);
    const auto check = [&](const std::string& section, const std::string& key, const std::wstring& what) {
        // The spelling found in Viewer.ini is kept for the message, while the comparison ignores
        // case, so FileTheme=dark is found for Dark.
        const std::wstring named = utf8ToWide(trimmed(viewer.value(section, key).value_or("")));
        for (const auto& old : removed) {
            if (!named.empty() && sameName(named, old)) repoints.push_back({section, key, what, named, renamedTo(old)});
        }
    };
    for (const auto& fileType : splitList(viewer.value("Base", "FileTypes").value_or(""))) {
        const std::wstring label = utf8ToWide(viewer.value(fileType, "FileLabel").value_or(fileType));
        check(fileType, "FileTheme", L"File type \"" + label + L"\"");
        // A record type has no section of its own: for REC001 the keys REC001_Label and
        // REC001_Theme are read from the file type's section. Without a label, the name itself is
        // shown.
        for (const auto& rec : splitList(viewer.value(fileType, "RecordTypes").value_or(""))) {
            const std::wstring recLabel = utf8ToWide(viewer.value(fileType, rec + "_Label").value_or(rec));
            check(fileType, rec + "_Theme", L"Record type \"" + label + L" / " + recLabel + L"\"");
        }
    }

    Effects effects;
    // All renames are reported to the caller, whether or not Viewer.ini mentions them and whatever
    // is answered to askRepoint.
    for (const auto& old : removed) {
        const std::wstring now = renamedTo(old);
        if (!now.empty()) effects.renames[old] = now;
    }
    const std::string text = fileText(entries);
    if (!checked(text)) return refusedEffects();
    if (!repoints.empty()) askRepoint(repoints);
    if (!buttons.savePrimary(services_, files_, text)) return refusedEffects();
    effects.saved = true;
    session_.saved(files_);
    state_.session = session_.state();
    // With nothing left to repoint this is false without a message. A failure here does not undo
    // the save of Themes.ini.
    effects.viewerSaved = repointViewer(repoints);
    // The saved names are what the next save compares with.
    const int selected = themes_.state().selected;
    // A copy, because entries refers to the state inside themes_ that load is about to replace.
    // With origin set to the saved name, a later change from Night to Dusk counts as a rename of
    // Night, not of Dark.
    std::vector<EditedTheme> saved = entries;
    for (auto& theme : saved) theme.origin = sectionName(theme.label);
    // showTheme goes back to item 0 and numbers the captions anew, so item, scroll position and
    // captions are kept here and restored after it. From the final showItem only showStyle is
    // taken, as effects already holds the results of the save.
    const int style = state_.style;
    const int top = state_.topIndex;
    const auto captions = state_.styleCaptions;
    loaded_ = saved;
    themes_.load(std::move(saved));
    if (selected >= 0) themes_.select(selected);
    showTheme();
    state_.styleCaptions = captions;
    state_.topIndex = top;
    const Effects shown = showItem(style);
    effects.showStyle = shown.showStyle;
    return effects;
}

// Exchange.

ThemeEditorModel::Effects ThemeEditorModel::appendFrom(const Path& file) {
    const auto sections = AppendRequest::sections(files_, file);
    std::wstring renamed;
    bool appended = false, full = false;
    for (const auto& section : sections ? *sections : std::vector<IniSection>{}) {
        // A Count above 0 marks a section as a theme, so the [Base] section that fileText writes,
        // which has no Count, is passed over.
        if (toInt(section.value("Count", "0"), 10) <= 0) continue;
        EditedTheme theme = readTheme(section.document, utf8ToWide(section.name));
        theme.origin.clear();
        // Themes enter the list one by one, so this sees the earlier ones too: sections Bank and
        // BANK come in as "Bank" and "BANK (2)". A label changed only in its spaces is listed in
        // the message as well.
        const std::wstring label = freeLabel(theme.label);
        if (label != theme.label) renamed += L"  \"" + theme.label + L"\" as \"" + label + L"\"\r\n";
        theme.label = label;
        const auto list = themes_.append(std::move(theme), kNewThemeCaption);
        list.show(services_);
        // A refusal ends the loop but keeps the themes appended so far. Its message has been shown
        // by then, so the report that nothing was appended is left out.
        full = list.refused;
        if (full) break;
        appended = true;
    }
    if (!renamed.empty()) {
        services_.message(kCaption, L"These themes were appended under other names, as their names were taken or "
                                    L"not allowed:\r\n\r\n" + renamed, MessageIcon::Information);
    }
    if (!appended) {
        if (!full) AppendRequest::reportNothingAppended(services_, kCaption, L"theme", L"Count");
        state_.themes = themes_.state();
        return refusedEffects();
    }
    themes_.select(themes_.state().count() - 1);
    return showTheme();
}

bool ThemeEditorModel::close() {
    // A refusal here leaves the session open and the edits untouched.
    if (!DiscardQuestion::allows(services_, kCaption, unsaved())) return false;
    closed();
    return true;
}

// Ends the session without asking, so unsaved changes must be settled beforehand, as close does.
void ThemeEditorModel::closed() {
    session_.closed();
    state_.session = session_.state();
}
