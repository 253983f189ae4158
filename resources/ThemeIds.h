// Resource ids of the Viewer Theme Editor (template 9200). The style definition group inside
// it has the ids of StyleDefIds.h. Plain macros so that both the resource compiler and C++
// read them.
#pragma once

#define IDD_THEME_EDITOR 9200
#define IDC_THEME_GROUP 9201
#define IDC_THEME_LIST 9202
#define IDC_THEME_DOWN 9203
#define IDC_THEME_UP 9204
#define IDC_THEME_LABEL_TEXT 9205
#define IDC_THEME_LABEL_EDIT 9206
#define IDC_THEME_ACCEPT 9207
#define IDC_THEME_RESET 9208
#define IDC_THEME_NEW 9209
#define IDC_THEME_CLONE 9210
#define IDC_THEME_DELETE 9211
#define IDC_THEME_STYLES_GROUP 9220
#define IDC_THEME_PREVIEW 9222
#define IDC_THEME_STYLE_DOWN 9223
#define IDC_THEME_STYLE_UP 9224
#define IDC_THEME_STYLE_LIST 9225
#define IDC_THEME_STYLE_NEW 9226
#define IDC_THEME_STYLE_CLONE 9227
#define IDC_THEME_STYLE_DELETE 9228
#define IDC_THEME_STYLE_ACCEPT 9241
#define IDC_THEME_STYLE_RESET 9242
#define IDC_THEME_SAVE 9281
#define IDC_THEME_INFO 9287
#define IDC_THEME_SOURCE_NOTE 9289
#define IDC_THEME_BACK_SWATCH 9300
#define IDC_THEME_FORE_SWATCH 9350
#define IDC_THEME_CLOSE 8
