// StyleDefTestDialog: a dialog of the test program that holds the style definition group and
// owns a StyleDefComponent as the Viewer Theme Editor and the Define Field Types dialog do
// (second base class, messages forwarded, swatches and sample painted first).
#pragma once

#include <windows.h>

#include "host/Host.h"
#include "win/dialogs/StyleDefComponent.h"
#include "win/framework/StaticDialog.h"

class StyleDefTestDialog : public StaticDialog, public StyleDefComponent {
public:
    explicit StyleDefTestDialog(Host& host) : host_(host) {}

    void open(HINSTANCE module, HWND hostWindow);
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // How often a forwarded command asked the owner to update its buttons.
    int buttonUpdates = 0;

private:
    Host& host_;
};
