// Control ids of the style definition group (StyleDefComponent) that the Viewer Theme
// Editor's and the Define Field Types dialog's templates both hold. Plain macros so that
// both the resource compiler and C++ read them.
#pragma once

#define IDC_STYLE_DEF_GROUP 10001
#define IDC_STYLE_DEF_BACK_LABEL 10002
#define IDC_STYLE_DEF_BACK_EDIT 10003
#define IDC_STYLE_DEF_BACK_SWATCH 10004
#define IDC_STYLE_DEF_FORE_LABEL 10005
#define IDC_STYLE_DEF_FORE_EDIT 10006
#define IDC_STYLE_DEF_FORE_SWATCH 10007
#define IDC_STYLE_DEF_BOLD 10008
#define IDC_STYLE_DEF_ITALICS 10009
#define IDC_STYLE_DEF_OUTPUT_LABEL 10010
#define IDC_STYLE_DEF_SAMPLE 10011
