/*
 * Shows a block caret for a preference-set time on a worker thread, then puts the saved style
 * back. start passes flashCaret, bound to its editor source and sleeper, to the installed thread
 * starter or the default one. flashCaret claims flashRunning before it saves the style, so a
 * second flash cannot save the block style as the one to restore.
 */
#include "navigation/CaretFlash.h"

#include <thread>

#include "config/Preferences.h"
#include "host/ScintillaApi.h"

std::atomic<bool> CaretFlash::flashRunning{false};
CaretFlash::ThreadStarter CaretFlash::threadStarter = nullptr;

namespace {

void startDetachedThread(std::function<void()> work) { std::thread(std::move(work)).detach(); }

}  // namespace

void CaretFlash::start(EditorSource editorSource, Sleeper sleeper) {
    try {
        ThreadStarter starter = threadStarter ? threadStarter : &startDetachedThread;
        starter(
            [source = std::move(editorSource), sleep = std::move(sleeper)] { flashCaret(source, sleep); });
    } catch (...) {
        // No thread could be started: the jump stands without a flash.
    }
}

void CaretFlash::flashCaret(const EditorSource& editorSource, const Sleeper& sleeper) {
    const Editor editor = editorSource ? editorSource() : Editor{};
    if (!editor) return;
    if (flashRunning.exchange(true)) return;  // another flash runs; it ends on its own schedule
    const int savedStyle = editor.getCaretStyle();
    editor.setCaretStyle(sci::CARETSTYLE_BLOCK);
    const int seconds = getPrefInt(PrefKey::CaretFlashSeconds, 5);
    // 1000LL widens the product beyond int; 5 gives 5000 ms, zero or less gives no wait.
    const std::chrono::milliseconds duration(seconds > 0 ? seconds * 1000LL : 0);
    if (sleeper) {
        sleeper(duration);
    } else {
        std::this_thread::sleep_for(duration);
    }
    editor.setCaretStyle(savedStyle);
    editor.braceHighlight(editor.getCurrentPos(), -1);
    flashRunning.store(false);
}
