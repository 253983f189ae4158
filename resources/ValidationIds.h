// Resource ids of the Validate Document window (the list of data errors).
#pragma once

#define IDD_VALIDATION 10400
#define IDC_VAL_LIST 10401
#define IDC_VAL_PROGRESS 10402
#define IDC_VAL_STATUS 10403
#define IDC_VAL_README_BTN 10404
#define IDC_VAL_VALIDATE_BTN 10405
#define IDC_VAL_CANCEL_BTN 10406
#define IDC_VAL_CLOSE_BTN 10407
