// AboutDialog: the plug-in's description, version, build time and legal notice, read from
// the library's version resource, with a link to the home page ("CompanyName").
#pragma once

#include <windows.h>

#include <string>

#include "win/framework/StaticDialog.h"

class AboutDialog : public StaticDialog {
public:
    // The "A&bout" command: the show sequence with template 12000, the texts, centred.
    void showAbout();
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // "Build time: Mmm dd yyyy - hh:mm:ss" from the compiler's date and time texts.
    static std::wstring buildTimeLine(const char* date, const char* time);

private:
    void fillTexts();
    void centreLink() const;
    void openHomePage() const;
};
