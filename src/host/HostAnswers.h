// HostAnswers: the host's answers to "which view is current, which document does it show and
// where is that document", kept while one notification is handled. Each of those questions
// is a message to the host, and under Wine each one costs tens of microseconds through the
// host's hooks and sub-classes; one refresh of the screen asks them about ten times.
//
// Nothing is kept outside a scope: a menu command, a panel button or a timer asks the host
// every time. A Scope is opened for the handling of one notification; opening and closing it
// forgets every answer, so a notification handled inside another one (the host sends them
// while it works on a message of ours) asks afresh, and so does the outer one after it. The
// owner calls forget() after every message of its own that can change the answers (another
// view, a file opened, a new document).
//
// Used on the user-interface thread only: a worker thread asks the host directly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

class HostAnswers {
public:
    class Scope {
    public:
        explicit Scope(HostAnswers& answers) : answers_(answers) { answers_.enter(); }
        ~Scope() { answers_.leave(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        HostAnswers& answers_;
    };

    // Each returns ask()'s answer, asked at most once per scope.
    template <class Ask>
    int currentView(Ask&& ask) {
        return kept(view_, std::forward<Ask>(ask));
    }
    template <class Ask>
    std::uintptr_t currentBuffer(Ask&& ask) {
        return kept(buffer_, std::forward<Ask>(ask));
    }
    template <class Ask>
    std::filesystem::path currentPath(Ask&& ask) {
        return kept(path_, std::forward<Ask>(ask));
    }

    void forget() {
        view_.reset();
        buffer_.reset();
        path_.reset();
    }
    bool inScope() const { return depth_ > 0; }

private:
    void enter() {
        ++depth_;
        forget();
    }
    void leave() {
        --depth_;
        forget();
    }
    template <class T, class Ask>
    T kept(std::optional<T>& answer, Ask&& ask) {
        if (depth_ == 0) return ask();
        if (!answer) answer = ask();
        return *answer;
    }

    int depth_ = 0;
    std::optional<int> view_;
    std::optional<std::uintptr_t> buffer_;
    std::optional<std::filesystem::path> path_;
};
