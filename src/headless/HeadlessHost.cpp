/*
 * Keeps the open documents in one list and lets the two views refer to them by buffer id, with 0
 * for a view that shows none. Opening goes through addDocument, which assigns the id and sets up
 * the document, and then showDocument, which puts it in a view. An unknown id ends in a null
 * pointer, an empty path or false. Closing clears the views before the document is destroyed, so
 * no view keeps a dead id.
 */
#include "headless/HeadlessHost.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// The key under which a path counts as "already open": absolute and normalised.
std::filesystem::path pathKey(const std::filesystem::path& path) {
    std::error_code error;
    // Resolves links in the part of the path that exists and accepts a missing rest; with the
    // error_code a file system failure leads to the lexical form instead of an exception.
    std::filesystem::path key = std::filesystem::weakly_canonical(path, error);
    return error ? path.lexically_normal() : key;
}

bool readFile(const std::filesystem::path& path, std::string& text) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // Binary mode keeps the line ends as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

HeadlessHost::HeadlessHost(std::filesystem::path pluginHome, std::filesystem::path pluginConfig)
    : pluginHome_(std::move(pluginHome)), pluginConfig_(std::move(pluginConfig)) {}

Editor HeadlessHost::viewEditor(int view) {
    MemoryDocument* shown = viewDocument(view);
    return shown ? shown->editor() : Editor();
}

std::filesystem::path HeadlessHost::bufferPath(BufferId buffer) {
    const OpenDocument* open = find(buffer);
    return open ? open->path : std::filesystem::path();
}

bool HeadlessHost::openFile(const std::filesystem::path& path) {
    // An open file is not read again, so text edited in memory stays. It is shown in the current
    // view even when the other view already has it.
    if (BufferId open = findBuffer(path)) return showDocument(currentView_, open);
    std::string text;
    if (!readFile(path, text)) return false;
    openDocument(pathKey(path), text);
    return true;
}

void HeadlessHost::newDocument() {
    for (int number = 1;; ++number) {
        const std::filesystem::path name = "new " + std::to_string(number);
        // With "new 1" and "new 3" open, the result is "new 2". The number of a closed document is
        // free again.
        const bool used = std::any_of(documents_.begin(), documents_.end(),
                                      [&](const OpenDocument& open) { return open.path == name; });
        if (!used) {
            openDocument(name, {});
            return;
        }
    }
}

bool HeadlessHost::activateDocument(BufferId buffer) {
    if (!find(buffer)) return false;
    // View 0 is looked at first, so a document shown in both views makes view 0 current even when
    // view 1 was.
    for (int view = 0; view < viewCount; ++view) {
        if (views_[view] == buffer) {
            currentView_ = view;
            return true;
        }
    }
    return showDocument(currentView_, buffer);
}

void HeadlessHost::switchToOtherView() {
    // Works because there are exactly two views, 0 and 1. The counter covers these switches only,
    // not changes through setCurrentView or activateDocument.
    currentView_ = 1 - currentView_;
    ++viewSwitches_;
}

BufferId HeadlessHost::addDocument(const std::filesystem::path& path, std::string_view text) {
    OpenDocument open;
    // Ids count up and are not reused, so the id of a closed document stays unknown. Starting at 1
    // leaves 0 free to mean none.
    open.buffer = nextBuffer_++;
    open.path = path;
    open.document = std::make_unique<MemoryDocument>(text);
    open.document->useClipboard(&clipboard_);
    // The colours are taken once, here; a later setDefaultColours leaves documents that are
    // already open alone.
    open.document->setAllStyleColours(static_cast<int>(foreground_), static_cast<int>(background_));
    documents_.push_back(std::move(open));
    return documents_.back().buffer;
}

BufferId HeadlessHost::openDocument(const std::filesystem::path& path, std::string_view text) {
    const BufferId buffer = addDocument(path, text);
    showDocument(currentView_, buffer);
    return buffer;
}

bool HeadlessHost::closeDocument(BufferId buffer) {
    const auto it = std::find_if(documents_.begin(), documents_.end(),
                                 [&](const OpenDocument& open) { return open.buffer == buffer; });
    if (it == documents_.end()) return false;
    // The loop does not stop at the first hit, since both views may show the same document.
    for (BufferId& shown : views_) {
        if (shown == buffer) shown = 0;
    }
    documents_.erase(it);
    return true;
}

bool HeadlessHost::showDocument(int view, BufferId buffer) {
    if (view < 0 || view >= viewCount) return false;
    // Both checks come before the assignment, so a refused call leaves the view as it was.
    if (buffer != 0 && !find(buffer)) return false;
    views_[view] = buffer;
    return true;
}

void HeadlessHost::setCurrentView(int view) {
    if (view >= 0 && view < viewCount) currentView_ = view;
}

BufferId HeadlessHost::viewBuffer(int view) const {
    return (view >= 0 && view < viewCount) ? views_[view] : 0;
}

std::vector<BufferId> HeadlessHost::buffers() const {
    std::vector<BufferId> ids;
    for (const OpenDocument& open : documents_) ids.push_back(open.buffer);
    return ids;
}

MemoryDocument* HeadlessHost::document(BufferId buffer) {
    OpenDocument* open = find(buffer);
    return open ? open->document.get() : nullptr;
}

BufferId HeadlessHost::findBuffer(const std::filesystem::path& path) const {
    // Stored paths are normalised again for the comparison, because addDocument keeps a path as it
    // was given.
    const std::filesystem::path key = pathKey(path);
    for (const OpenDocument& open : documents_) {
        if (pathKey(open.path) == key) return open.buffer;
    }
    return 0;
}

void HeadlessHost::setDefaultColours(std::uint32_t foreground, std::uint32_t background) {
    foreground_ = foreground;
    background_ = background;
}

void HeadlessHost::setPluginFolders(std::filesystem::path home, std::filesystem::path config) {
    pluginHome_ = std::move(home);
    pluginConfig_ = std::move(config);
}

std::optional<bool> HeadlessHost::menuItemCheck(int commandIndex) const {
    const auto it = menuChecks_.find(commandIndex);
    // nullopt means that the state was not set for this command, which is different from a
    // recorded false.
    return it == menuChecks_.end() ? std::nullopt : std::optional<bool>(it->second);
}

std::optional<bool> HeadlessHost::menuItemEnabled(int commandIndex) const {
    const auto it = menuEnabled_.find(commandIndex);
    return it == menuEnabled_.end() ? std::nullopt : std::optional<bool>(it->second);
}

HeadlessHost::OpenDocument* HeadlessHost::find(BufferId buffer) {
    for (OpenDocument& open : documents_) {
        // The pointer goes into the vector, so adding or closing a document can invalidate it. The
        // MemoryDocument is held by unique_ptr and stays in place when the vector grows.
        if (open.buffer == buffer) return &open;
    }
    return nullptr;
}

const HeadlessHost::OpenDocument* HeadlessHost::find(BufferId buffer) const {
    for (const OpenDocument& open : documents_) {
        if (open.buffer == buffer) return &open;
    }
    return nullptr;
}
