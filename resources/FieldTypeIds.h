// Resource ids of the Define Field Types dialog; the style group inside it keeps the ids of
// StyleDefIds.h.
#pragma once

#define IDD_FIELD_TYPES 9800
#define IDC_FT_GROUP 9801
#define IDC_FT_LIST 9802
#define IDC_FT_NEW_BTN 9803
#define IDC_FT_CLONE_BTN 9804
#define IDC_FT_DELETE_BTN 9805
#define IDC_FT_LABEL_LABEL 9806
#define IDC_FT_LABEL_EDIT 9807
#define IDC_FT_REGEX_LABEL 9808
#define IDC_FT_REGEX_EDIT 9809
#define IDC_FT_SAVE_BTN 9824
#define IDC_FT_RESET_BTN 9825
#define IDC_FT_README_BTN 9826
#define IDC_FT_CLOSE_BTN 8
