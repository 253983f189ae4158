// Our own copies of the host's structures against the platform's own declarations: a
// wrong field order or size would pass our static_asserts but break here, because the
// host and Scintilla hand us the platform's layout.
#include <windows.h>

#include <commctrl.h>

#include <cstddef>

#include <gtest/gtest.h>

#include "host/NppApi.h"
#include "host/ScintillaApi.h"

TEST(HostLayout, NotifyHeaderIsNmhdr) {
    EXPECT_EQ(sizeof(sci::NotifyHeader), sizeof(NMHDR));
    EXPECT_EQ(offsetof(sci::NotifyHeader, hwndFrom), offsetof(NMHDR, hwndFrom));
    EXPECT_EQ(offsetof(sci::NotifyHeader, idFrom), offsetof(NMHDR, idFrom));
    EXPECT_EQ(offsetof(sci::NotifyHeader, code), offsetof(NMHDR, code));
}

TEST(HostLayout, DockingRectIsRect) {
    EXPECT_EQ(sizeof(npp::Rect), sizeof(RECT));
    EXPECT_EQ(offsetof(npp::DockingData, rcFloat), 40u);
    EXPECT_EQ(offsetof(npp::DockingData, iPrevCont), 56u);
    EXPECT_EQ(offsetof(npp::DockingData, hIconTab), 24u);
}

TEST(HostLayout, WindowsBoolAndHandlesAreWhatTheHostPasses) {
    // isUnicode returns BOOL, handles are pointer-sized, the dark-mode record is COLORREFs.
    EXPECT_EQ(sizeof(npp::Handle), sizeof(HWND));
    EXPECT_EQ(sizeof(npp::DarkModeColors), 12 * sizeof(COLORREF));
    EXPECT_EQ(sizeof(sci::uptr_t), sizeof(WPARAM));
    EXPECT_EQ(sizeof(sci::sptr_t), sizeof(LPARAM));
}
