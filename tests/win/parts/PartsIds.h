// Resource ids of the test programs' own templates.
#pragma once

#define IDD_STYLE_DEF_TEST 19000
#define IDD_FILE_BUTTONS_TEST 19100
#define IDC_FILE_BUTTONS_FIRST 9191
