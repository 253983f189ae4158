// ThemeEditorModel: the state and commands of the Viewer Theme Editor, free of Win32.
//
// The theme pane is a ListEditorModel of EditedTheme whose edit copy is what the label edit
// and the style pane show; the style pane edits the styles of that copy (and of the selected
// theme alike, through amendSelected), the end-of-line style being the list's last item. The
// style definition controls belong to the window's StyleDefComponent: the window reports
// their edits (styleEdited) and hands the controls' style to acceptStyle; commands answer
// with the style the controls are to show.
//
// Labels. A theme's label becomes its section name trimmed, with runs of spaces made one and
// cut to 50 characters, and section names match without regard to case. Accept refuses
// labels that leave no name, hold ",", "[" or "]", or give the name of another theme; an
// appended theme whose name is taken is numbered ("Ocean (2)") and the person is told.
//
// Saving writes the whole Themes.ini over the primary file (after its backup, through
// ConfigFileButtons). With the default set active it first asks whether the default set's
// changes are to become the primary configuration. File types and record types of Viewer.ini
// that name a theme the save removes are listed; those of renamed themes may be pointed at
// the new names (Viewer.ini is then backed up and updated in place).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigFiles.h"
#include "config/EditingSession.h"
#include "config/StyleValue.h"
#include "editors/ConfigFileButtons.h"
#include "editors/ListEditorModel.h"
#include "editors/MarkedCaption.h"
#include "editors/SaveCheck.h"
#include "host/EditorServices.h"

struct EditedTheme {
    std::wstring label;
    StyleValue eolStyle;
    std::vector<StyleValue> styles;
    std::wstring origin;  // the section it was loaded from; empty for new themes and clones

    bool operator==(const EditedTheme&) const = default;
};

class ThemeEditorModel {
public:
    using Path = std::filesystem::path;
    using ThemeList = ListEditorModel<EditedTheme>;

    static constexpr const wchar_t* kCaption = L"Viewer Theme Editor";
    static constexpr const wchar_t* kAcceptCaption = L"Accept";
    static constexpr const wchar_t* kSaveCaption = L"&Save as Primary Themes File";
    static constexpr const wchar_t* kEolCaption = L"EOL Marker Style";
    static constexpr int kMaxThemes = 999;
    static constexpr int kMaxStyles = 99;
    static constexpr int kMaxSectionName = 50;
    static constexpr int kLabelLimit = 260;
    static constexpr int kSwatchRows = 29;

    struct Swatch {
        bool visible = false;
        StyleValue style;
        bool operator==(const Swatch&) const = default;
    };

    struct State {
        ThemeList::State themes;
        std::vector<std::wstring> styleCaptions;  // the style list; "EOL Marker Style" last
        int style = -1;                           // the selected style list item
        int topIndex = 0;                         // the style list's first visible item
        bool styleClean = true;                   // the style controls show the selected style

        EditingSession::State session;            // what is shown, and from which file

        bool configClean() const { return !themes.modified; }
        bool themeLabelClean() const { return themes.clean; }
        bool panesClean() const { return themes.clean && styleClean; }
        const EditedTheme& theme() const { return themes.edit; }
        int styleCount() const { return static_cast<int>(themes.edit.styles.size()); }
        bool hasStyle() const { return style >= 0 && style <= styleCount(); }
        bool eolSelected() const { return style == styleCount(); }
        // The style of a style list item (the end-of-line style for the last); null past it.
        const StyleValue* itemStyle(int item) const;

        // Theme pane: the list, New, Clone, extract and append need both panes clean.
        bool themeListEnabled() const { return panesClean(); }
        bool themeNewEnabled() const { return panesClean(); }
        bool themeCloneEnabled() const { return panesClean() && themes.hasSelection(); }
        bool themeDeleteEnabled() const { return themes.canDelete(); }
        bool themeMoveUpEnabled() const { return styleClean && themes.canMoveUp(); }
        bool themeMoveDownEnabled() const { return styleClean && themes.canMoveDown(); }
        bool exchangeEnabled() const { return panesClean(); }
        // Style pane: locked while the style controls hold an edit.
        bool styleListEnabled() const { return styleClean; }
        bool styleNewEnabled() const { return styleClean && themes.hasSelection(); }
        bool styleCloneEnabled() const { return styleNewEnabled() && hasStyle(); }
        // A theme keeps at least one style: one without is never drawn nor appended back.
        bool styleDeleteEnabled() const { return hasStyle() && !eolSelected() && styleCount() > 1; }
        bool styleMoveUpEnabled() const { return styleClean && hasStyle() && !eolSelected() && style > 0; }
        bool styleMoveDownEnabled() const { return styleClean && hasStyle() && style + 1 < styleCount(); }

        MarkedCaption themeAcceptCaption() const { return MarkedCaption::of(kAcceptCaption, themeLabelClean()); }
        MarkedCaption styleAcceptCaption() const { return MarkedCaption::of(kAcceptCaption, styleClean); }
        MarkedCaption saveCaption() const { return MarkedCaption::of(kSaveCaption, configClean()); }
        std::array<Swatch, kSwatchRows> swatches() const;

        bool operator==(const State&) const = default;
    };

    struct Effects {
        bool refused = false;
        std::optional<StyleValue> showStyle;  // the style controls show this style (and are clean)
        bool saved = false;                   // Themes.ini was written
        bool viewerSaved = false;             // Viewer.ini was written (themes pointed at new names)
        // Themes this save renamed: the old section name -> the new one (open documents follow).
        std::map<std::wstring, std::wstring> renames;
        bool toFront = false;  // the editor was shown already: brought to the front only
        bool operator==(const Effects&) const = default;
    };

    // hostDefault: the host editor's default background and foreground, neither bold nor
    // italics (a new style; a missing or short value is read as these, bold and italic).
    ThemeEditorModel(EditorServices& services, ConfigFiles& files, StyleValue hostDefault);

    const State& state() const { return state_; }

    // Shown already: nothing but toFront. Otherwise reads every theme of the active
    // Themes.ini and fills: the first selected, everything clean.
    Effects open();
    // Reload Primary (after the file buttons' question): the primary Themes.ini.
    Effects reload();
    // A backup the file buttons chose and checked: shown, and unsaved until saved.
    Effects loadBackup(const Path& file);

    // Theme pane.
    Effects selectTheme(int index);
    Effects typeLabel(const std::wstring& text);
    Effects acceptTheme();
    Effects resetTheme();
    Effects newTheme();
    Effects cloneTheme();
    Effects deleteTheme();
    Effects moveTheme(bool up);

    // Style pane. styleEdited: a control of the style definition changed.
    Effects selectStyle(int item);
    Effects styleEdited();
    Effects acceptStyle(const StyleValue& style);
    Effects resetStyle();
    Effects newStyle();
    Effects cloneStyle();
    Effects deleteStyle();
    Effects moveStyle(bool up);
    // The style list's first visible item, as the window reads it after a scroll or a
    // selection change.
    Effects scrolled(int topIndex);
    // A click on swatch row: selects the item shown in that row (only while the style is clean).
    Effects clickSwatch(int row);

    // Files. pendingStyle: what the style controls show, accepted first when they hold an edit.
    Effects save(ConfigFileButtons& buttons, const StyleValue& pendingStyle);
    // The exchange dialog's text: every section with a Count above 0 becomes a theme.
    Effects appendFrom(const Path& file);
    // The selected theme's section text for the exchange dialog; empty with none.
    std::wstring extractText() const;
    // True when the window may hide: nothing pending, or the person discards it; the next
    // open then loads again.
    bool close();
    // The window was hidden without the question.
    void closed();
    // Nothing would be lost by reloading or closing.
    bool unsaved() const { return !state_.configClean() || !state_.panesClean(); }

    // The section name of a label: trimmed, runs of spaces made one, cut to 50 characters.
    static std::wstring sectionName(const std::wstring& label);
    // One theme's section: "[name]", Count, EOL and the BFBI_ lines, each ended by CR LF.
    static std::string sectionText(const EditedTheme& theme);
    // The whole Themes.ini text of the themes (at most 999).
    static std::string fileText(const std::vector<EditedTheme>& themes);
    // Section names compared as the INI reader does: without regard to case.
    static bool sameName(const std::wstring& a, const std::wstring& b);

private:
    Effects fill(const std::string& text);
    std::vector<EditedTheme> readThemes(const std::string& text) const;
    Effects saveDefaultSetEntries(ConfigFileButtons& buttons);
    bool checked(const std::string& text);
    enum class LabelProblem { None, Empty, Character, Clash };
    LabelProblem checkLabel(const std::wstring& label, int except) const;
    void reportLabel(LabelProblem problem, const std::wstring& label);
    // A label for an appended theme whose name is free: characters replaced, numbered.
    std::wstring freeLabel(const std::wstring& label) const;
    EditedTheme readTheme(const class IniDocument& ini, const std::wstring& name) const;
    StyleValue readStyle(const class IniDocument& ini, const std::string& section, const std::string& key) const;
    Effects fromList(const ListEditorEffects& effects);
    // Rebuilds the style list of the shown theme and selects its first item.
    Effects showTheme();
    Effects showItem(int item);
    void changeStyles(const std::function<void(EditedTheme&)>& change);
    bool acceptPending(const StyleValue& pendingStyle);
    bool uniqueNames();
    struct Repoint;
    void askRepoint(std::vector<Repoint>& repoints);
    bool repointViewer(const std::vector<Repoint>& repoints);

    EditorServices& services_;
    ConfigFiles& files_;
    StyleValue hostDefault_;
    EditingSession session_{ConfigFile::Themes, kCaption};
    SaveCheck saveCheck_;  // its checker remembers the last save's files
    ThemeList themes_;
    State state_;
    std::vector<EditedTheme> loaded_;  // as loaded, to tell the edited ones
};
