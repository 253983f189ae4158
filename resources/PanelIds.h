// Resource ids of the viewer panel (template 9000) and the Jump to Field dialog (template
// 9420), with the images their buttons show. Plain macros so that both the resource compiler
// and C++ read this header.
#pragma once

// Viewer panel
#define IDD_VIEWER_PANEL 9000
#define IDC_VIZ_FILE_TYPE_LABEL 9001
#define IDC_VIZ_SAMPLES_BTN 9002
#define IDC_VIZ_FILE_TYPE_EDIT_BTN 9003
#define IDC_VIZ_FILE_TYPE_LIST 9004
#define IDC_VIZ_THEME_LABEL 9005
#define IDC_VIZ_THEME_EDIT_BTN 9006
#define IDC_VIZ_THEME_LIST 9007
#define IDC_VIZ_CLEAR_BTN 9008
#define IDC_VIZ_CLOSE_BTN 8
#define IDC_VIZ_PREFERENCES_BTN 9009
#define IDC_VIZ_CURSOR_LABEL 9021
#define IDC_VIZ_CURSOR_DATA 9022
#define IDC_VIZ_JUMP_BTN 9023
#define IDC_VIZ_EXTRACT_BTN 9024
#define IDC_VIZ_VALIDATE_BTN 9025
#define IDC_VIZ_AUTO_DETECT 9051
#define IDC_VIZ_README_BTN 9052
#define IDC_VIZ_DEFAULT_BACKGROUND 9053
#define IDC_VIZ_SHOW_CALLTIP 9054
#define IDC_VIZ_ABOUT_BTN 9055
#define IDC_VIZ_INI_FILES_BTN 9056
#define IDC_VIZ_HOP_LEFT_BTN 9061
#define IDC_VIZ_HOP_RIGHT_BTN 9062
#define IDC_VIZ_FIELD_COPY_BTN 9063
#define IDC_VIZ_FIELD_PASTE_BTN 9064

// The panel's folding group
#define IDC_FOLD_GROUP 9080
#define IDC_FOLD_APPLY_BTN 9081
#define IDC_FOLD_REMOVE_BTN 9082
#define IDC_FOLD_DEFINE_BTN 9083
#define IDC_FOLD_FOLD_BTN 9084
#define IDC_FOLD_TOGGLE_BTN 9085
#define IDC_FOLD_UNFOLD_BTN 9086
#define IDC_FOLD_README_BTN 9087

// Jump to Field
#define IDD_JUMP_TO_FIELD 9420
#define IDC_JUMP_FIELD_LABEL 9421
#define IDC_JUMP_FIELD_LIST 9422
#define IDC_JUMP_FLASH_LABEL 9423
#define IDC_JUMP_FLASH_SLIDER 9424
#define IDC_JUMP_FLASH_VALUE 9425
#define IDC_JUMP_JUMP_BTN 9426
#define IDC_JUMP_SEQ_NUMBERS 9427
#define IDC_JUMP_README_BTN 9428
#define IDC_JUMP_CANCEL_BTN 8

// Icons of the panel's small buttons (the information bitmap 9013 is the framework's);
// drawn by draw-panel-icons.py
#define IDI_PANEL_SAMPLES 9091
#define IDI_PANEL_FILE_TYPES 9092
#define IDI_PANEL_THEMES 9093
#define IDI_PANEL_INI_FILES 9094
#define IDI_PANEL_ABOUT 9095
