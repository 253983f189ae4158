// Resource ids of the test programs' own templates.
#pragma once

#define IDD_STYLE_DEF_TEST 19000
