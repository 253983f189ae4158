// NotificationRouter: the beNotified dispatch, free of Win32 so that native tests run it.
//
// Host notifications (NPPN_*) are taken only from the host window; SCN_UPDATEUI only from
// one of the two views, and it is handed on with the view it came from (0 main, 1 second)
// and its updated bits; SCN_MODIFIED likewise, when it reports inserted or removed text. Every other code, and anything from another sender, is ignored.
#pragma once

#include <cstdint>

#include "host/Host.h"
#include "host/NppApi.h"

// The fields of a notification header (and SCNotification::updated) that the plug-in reads.
struct Notification {
    npp::Handle sender = nullptr;
    std::uintptr_t senderId = 0;
    unsigned code = 0;
    int updated = 0;
    // SCN_MODIFIED only.
    int modificationType = 0;
    std::int64_t position = 0;
    std::int64_t linesAdded = 0;
};

// What the notifications reach; the plug-in's entry file implements it.
class PluginEvents {
public:
    virtual ~PluginEvents() = default;
    virtual void ready() = 0;
    virtual void toolbarModification() = 0;
    virtual void fileBeforeClose(BufferId buffer) = 0;
    virtual void shutdown() = 0;
    virtual void bufferActivated(BufferId buffer) = 0;
    virtual void darkModeChanged() = 0;
    virtual void toolbarIconSetChanged(int iconSet) = 0;
    virtual void updateUi(int senderView, int updated) = 0;
    // Text inserted or removed at position in a view (0 main, 1 second).
    virtual void textModified(int /*senderView*/, std::int64_t /*position*/, std::int64_t /*linesAdded*/) {}
};

class NotificationRouter {
public:
    explicit NotificationRouter(PluginEvents& events) : events_(events) {}

    void setHandles(const npp::NppData& handles) { handles_ = handles; }
    void route(const Notification& notification);

private:
    PluginEvents& events_;
    npp::NppData handles_{};
};
