// FieldTypeDialog: the modeless "Define Field Types" dialog (template 9800), a thin window over
// FieldTypeModel with the style definition group as its second base. It is opened only by the
// File Type Metadata Editor's "Define Field Types" button and hidden when that editor closes.
//
// Protocol: one object, owned by PluginDialogs; the window is created by the first open() and
// then shown and hidden. Every open() reads the list again from FieldTypes.ini. The label
// edit's comma filter is installed once the window exists and removed with it.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editors/ConfigFieldTypeStore.h"
#include "config/ConfigFiles.h"
#include "editors/FieldTypeModel.h"
#include "host/Host.h"
#include "win/dialogs/StyleDefComponent.h"
#include "win/framework/StaticDialog.h"
#include "win/framework/WinEditorServices.h"

class FieldTypeDialog : public StaticDialog, public StyleDefComponent {
public:
    // viewer: the configuration files, for the field labels naming a renamed or deleted field type.
    explicit FieldTypeDialog(Host& host, ConfigFiles* viewer = nullptr);
    ~FieldTypeDialog() override;

    // showFieldTypesDialog: the show sequence over the caller's module and parent window.
    void open(HINSTANCE module, HWND parent);
    void hide();
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const FieldTypeModel::State& state() const { return model_.state(); }

    // Told when a save renamed a field type and Viewer.ini's labels naming it (old, new name).
    using RenamedObserver = std::function<void(const std::wstring&, const std::wstring&)>;
    void addRenamedObserver(RenamedObserver observer) { renamedObservers_.push_back(std::move(observer)); }

private:
    void apply(const FieldTypeModel::Effects& effects);
    void render();
    void renderList(const FieldTypeModel::State& state, const FieldTypeModel::State* last);
    bool onCommand(WPARAM wParam);
    std::wstring itemText(int id) const;
    static LRESULT CALLBACK labelFilter(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self);

    Host& host_;
    WinEditorServices services_;
    ConfigFieldTypeStore store_;
    FieldTypeModel model_;
    std::optional<FieldTypeModel::State> rendered_;
    bool rendering_ = false;
    bool setUp_ = false;
    std::vector<RenamedObserver> renamedObservers_;
};
