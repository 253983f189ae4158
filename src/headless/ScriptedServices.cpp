/*
 * Replaces the user's side of every dialog: each method first appends a record of its arguments to
 * calls, then the three that need an answer take one from the front of their own queue. A test
 * fills the queues beforehand, runs its code and afterwards reads calls, which keeps the order
 * across all kinds.
 */
#include "headless/ScriptedServices.h"

namespace {

template <typename Queue, typename Answer>
Answer take(Queue& queue, Answer none) {
    // front() and pop_front() are undefined on an empty deque, so the fallback has to return
    // before them.
    if (queue.empty()) return none;
    Answer answer = queue.front();
    queue.pop_front();
    return answer;
}

}  // namespace

bool ScriptedServices::confirm(const std::wstring& caption, const std::wstring& text) {
    calls.push_back({Kind::Confirm, caption, text, MessageIcon::Question, 0});
    return take(confirmAnswers, false);
}

void ScriptedServices::message(const std::wstring& caption, const std::wstring& text, MessageIcon icon) {
    calls.push_back({Kind::Message, caption, text, icon, 0});
}

std::optional<EditorServices::Colour> ScriptedServices::chooseColour(Colour initial, CustomColours&) {
    calls.push_back({Kind::Colour, L"", std::to_wstring(initial), MessageIcon::Information, 0});
    // A queued empty optional also reads as cancelled, so a script can cancel one call and answer
    // the next.
    return take(colourAnswers, std::optional<Colour>());
}

std::optional<std::wstring> ScriptedServices::chooseFile(const std::wstring& title,
                                                         const std::wstring& folder,
                                                         const std::wstring& pattern, bool forSaving) {
    // Folder D and pattern *.txt for opening are recorded as D|*.txt|open.
    calls.push_back({Kind::File, title, folder + L"|" + pattern + (forSaving ? L"|save" : L"|open"),
                     MessageIcon::Information, 0});
    return take(fileAnswers, std::optional<std::wstring>());
}

void ScriptedServices::balloonTip(int control, const std::wstring& title, const std::wstring& text) {
    calls.push_back({Kind::BalloonTip, title, text, MessageIcon::Error, control});
}
