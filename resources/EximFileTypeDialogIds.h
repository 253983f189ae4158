// Resource ids of the configuration exchange dialog (template 9400). Plain macros so that
// both the resource compiler and C++ read them.
#pragma once

#define IDD_EXIM_DIALOG 9400
#define IDC_EXIM_LABEL 9401
#define IDC_EXIM_TEXT 9402
#define IDC_EXIM_LOAD_BTN 9403
#define IDC_EXIM_SAVE_BTN 9404
#define IDC_EXIM_APPEND_BTN 9405
#define IDC_EXIM_INFO_BTN 9406
#define IDC_EXIM_CLOSE_BTN 8
