/*
 * Turns each accepted notification into one call on the events object. Editor codes are matched
 * against the two view handles and return early; the rest must come from the host window. Until
 * setHandles has run, the stored handles are null and nothing is passed on.
 */
#include "host/NotificationRouter.h"

#include "host/ScintillaApi.h"

void NotificationRouter::route(const Notification& n) {
    // Unset handles are null too, so a null sender would match them.
    if (n.sender == nullptr) return;
    if (n.code == sci::SCN_MODIFIED) {
        // A bit test: a change of style alone carries neither text bit and stops here.
        if ((n.modificationType & (sci::SC_MOD_INSERTTEXT | sci::SC_MOD_DELETETEXT)) == 0) return;
        if (n.sender == handles_._scintillaMainHandle) {
            events_.textModified(0, n.position, n.linesAdded);
        } else if (n.sender == handles_._scintillaSecondHandle) {
            events_.textModified(1, n.position, n.linesAdded);
        }
        return;
    }
    if (n.code == sci::SCN_UPDATEUI) {
        if (n.sender == handles_._scintillaMainHandle) {
            events_.updateUi(0, n.updated);
        } else if (n.sender == handles_._scintillaSecondHandle) {
            events_.updateUi(1, n.updated);
        }
        return;
    }
    if (n.sender != handles_._nppHandle) return;
    switch (n.code) {
        case npp::NPPN_READY:
            events_.ready();
            break;
        case npp::NPPN_TBMODIFICATION:
            events_.toolbarModification();
            break;
        case npp::NPPN_FILEBEFORECLOSE:
            events_.fileBeforeClose(n.senderId);
            break;
        case npp::NPPN_SHUTDOWN:
            events_.shutdown();
            break;
        case npp::NPPN_BUFFERACTIVATED:
            events_.bufferActivated(n.senderId);
            break;
        case npp::NPPN_DARKMODECHANGED:
            events_.darkModeChanged();
            break;
        case npp::NPPN_TOOLBARICONSETCHANGED:
            // Here senderId carries the icon set's number, not a buffer id.
            events_.toolbarIconSetChanged(static_cast<int>(n.senderId));
            break;
        default:
            break;
    }
}
