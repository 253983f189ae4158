// Resource ids of Tavrel.dll: images, the About dialog and its controls. Dialog templates
// of other windows keep their ids in their own headers beside their .rc files.
#pragma once

// Bitmaps
#define IDB_INFO 9013
#define IDB_TOOLBAR 9041
#define IDB_MOVE_UP 9031
#define IDB_MOVE_DOWN 9032
#define IDB_MOVE_UP_200 9033
#define IDB_MOVE_DOWN_200 9034
#define IDB_INFO_200 9014
#define IDB_ROW_INSERT 9035
#define IDB_ROW_DELETE 9036
#define IDB_ROW_INSERT_200 9037
#define IDB_ROW_DELETE_200 9038

// Icons: tab icon (standard set), tool-bar icons for light and dark mode, tab icons for the
// Fluent sets in light and dark mode
#define IDI_TAB_STANDARD 9042
#define IDI_TOOLBAR_LIGHT 9043
#define IDI_TOOLBAR_DARK 9044
#define IDI_TAB_FLUENT_DARK 9045
#define IDI_TAB_FLUENT_LIGHT 9046


// About dialog
#define IDD_ABOUT 12000
#define IDC_ABOUT_DESCRIPTION 12001
#define IDC_ABOUT_VERSION 12002
#define IDC_ABOUT_LEGAL 12003
#define IDC_ABOUT_LINK 12004
#define IDC_ABOUT_BUILD_TIME 12005

// Application manifest (common controls 6) used while the plug-in creates its dialogs
#define IDR_TAVREL_MANIFEST 2
