/*
 * Drives the editing of fold structures as three nested lists: structures, the blocks of the
 * selected structure and the explicit terminators of the selected block. Selection flows down, as
 * showStruct fills the block list and showBlock fills the terminator list from the level above;
 * accepted changes flow back up through writeBackTerms and writeBackBlocks. The lists hold the
 * working data, and sync copies their states into state_, which the enable checks and index
 * lookups read. Saving therefore accepts pending edits from the innermost list outwards, has the
 * formatted text checked and then writes it.
 */
#include "editors/FoldStructEditorModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "config/IniDocument.h"
#include "config/TextConvert.h"
#include "editors/AppendRequest.h"
#include "editors/DefaultSetMerge.h"
#include "editors/SaveCheck.h"
#include "editors/DiscardQuestion.h"
#include "folding/ControlCheck.h"
#include "folding/FoldStructRenames.h"
#include "folding/FoldStructs.h"
#include "model/FileTypes.h"

using Effects = FoldStructEditorModel::Effects;
using Pane = FoldStructEditorModel::Pane;

namespace {

// FS001 ... FS999, and record types REC001 ... REC999.
constexpr std::size_t kMaxEntries = 999;
const wchar_t* const kNewStructCaption = L"Add New Fold Structure";
const wchar_t* const kNewBlockCaption = L"Add New Fold Block";
const wchar_t* const kNewTermCaption = L"Add New Explicit Terminator";
const wchar_t* const kNoFileType =
    L"The selected Fold Structure has no File Type selected. Select one, or press Reset; nothing was saved.";
const wchar_t* const kNoHeader =
    L"The selected Fold Block has no Header Record Type selected. Select one, or press Reset; nothing was saved.";
const wchar_t* const kBadPriority =
    L"The Fold Block Priority must be a whole number from -2147483648 to 2147483647.";

// The label of the record type that key names by its position, or nothing.
const std::wstring* recordLabel(const std::vector<KeyedChoice>& recordTypes, const std::string& key) {
    // Record numbers start at 1 and the vector at 0, so number 3 reads recordTypes[2]; with three
    // record types, number 4 gives nullptr. The pointer is good only until recordTypes is filled
    // again.
    const int n = FoldStructs::recordTypeNumber(key);
    if (n < 1 || n > static_cast<int>(recordTypes.size())) return nullptr;
    return &recordTypes[static_cast<std::size_t>(n - 1)].label;
}

// An empty result from recordKey stands for a deleted record type. Terminators left without a key
// are dropped here, but the block itself stays even if its header key became empty, so
// applyRenames removes such blocks before it calls this.
void renameKeys(FoldBlock& block, const std::string& fileType, const FileTypeRenames& renames) {
    block.headerKey = renames.recordKey(fileType, block.headerKey);
    for (EndRecord& end : block.endRecords) end.key = renames.recordKey(fileType, end.key);
    std::erase_if(block.endRecords, [](const EndRecord& end) { return end.key.empty(); });
}

}  // namespace

// ---- State -----------------------------------------------------------------------------

int FoldStructEditorModel::State::fileTypeIndex() const {
    // Searches with the edited copy, not the stored entry, so the index follows a pick that has
    // not been accepted yet. Callers treat a negative index as no choice.
    return KeyedChoice::find(fileTypes, structs.edit.fileType, structs.edit.fileLabel);
}

int FoldStructEditorModel::State::headerIndex() const {
    if (!blocks.hasSelection()) return -1;
    return KeyedChoice::find(recordTypes, blocks.edit.headerKey, blocks.edit.headerLabel);
}

int FoldStructEditorModel::State::termTypeIndex() const {
    if (!terms.hasSelection()) return -1;
    return KeyedChoice::find(recordTypes, terms.edit.key, terms.edit.label);
}

// The fold pass's rule: an open block of priority p is closed by a header whose block has a
// lower priority, or the same priority and is not recursive. The selected block counts with
// what its controls show.
std::vector<std::wstring> FoldStructEditorModel::State::implicitTerminators() const {
    std::vector<std::wstring> list;
    if (blocks.hasSelection()) {
        // While the typed text is no valid number, such as a lone minus sign, the priority last
        // held by the edited block stands in.
        const std::int64_t p = parsePriority(priorityText).value_or(blocks.edit.priority);
        for (std::size_t i = 0; i < blocks.entries.size(); ++i) {
            const bool self = static_cast<int>(i) == blocks.selected;
            const FoldBlock& block = self ? blocks.edit : blocks.entries[i];
            if (block.headerKey.empty()) continue;  // a new block without a header yet
            const std::int64_t q = self ? p : block.priority;
            // With p = 5, a block of priority 3 is listed, one of 5 only if it is not recursive,
            // and one of 7 is not. The selected block is compared with itself too, so it ends
            // itself unless it is recursive.
            if (q > p || (q == p && block.recursive)) continue;
            list.push_back(block.headerLabel.empty() ? utf8ToWide(block.headerKey) : block.headerLabel);
        }
    }
    // Added even when no block is selected or no header qualifies, so the list is never empty.
    list.push_back(kEndOfFile);
    return list;
}

MarkedCaption FoldStructEditorModel::State::acceptCaption(Pane pane) const {
    const bool clean = pane == Pane::Structs ? structs.clean : pane == Pane::Blocks ? blocks.clean : terms.clean;
    return MarkedCaption::of(kAcceptCaption, clean);
}

// ---- Priorities ------------------------------------------------------------------------

bool FoldStructEditorModel::priorityTextAllowed(const std::wstring& text) {
    // Lets through texts that are still on the way to a number: an empty text and a lone minus
    // sign pass here, and parsePriority decides what they mean.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= L'0' && text[i] <= L'9';
        if (!digit && !(i == 0 && text[i] == L'-')) return false;
    }
    return true;
}

std::optional<std::int32_t> FoldStructEditorModel::parsePriority(const std::wstring& text) {
    // An empty field counts as priority 0, not as an error.
    if (text.empty()) return 0;
    if (!priorityTextAllowed(text) || text == L"-") return std::nullopt;
    const bool negative = text[0] == L'-';
    std::int64_t value = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        value = value * 10 + (text[i] - L'0');
        // The bound is one above the largest int32 because the sign is applied later: the digits
        // of -2147483648 reach 2147483648 and must pass. Stopping here also keeps value * 10 far
        // inside 64 bits, however many digits follow.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Catches the one magnitude the loop lets through for the sake of the negative side:
    // 2147483648 without a minus sign is refused here.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// ---- Loading ---------------------------------------------------------------------------

FoldStructEditorModel::FoldStructEditorModel(EditorServices& services, ConfigFiles& files,
                                             ConfigFileButtons& buttons)
    : services_(services),
      files_(files),
      buttons_(buttons),
      structs_({kMaxEntries, L"Only %i Fold Structures can be defined."}),
      blocks_({kMaxEntries, L"Only %i Fold Blocks can be defined."}),
      terms_({kMaxEntries, L"Only %i Explicit Terminators can be defined."}) {}

// Only the refusal is carried over from a list operation. The second flag, which a completed save
// sets, is false.
Effects FoldStructEditorModel::of(const ListEditorEffects& effects) { return Effects{effects.refused, false}; }

// Loads the active file and then tries to select the structure that belongs to currentFileType.
// Without a text from the session nothing is loaded, and toFront is set instead.
Effects FoldStructEditorModel::open(const std::string& currentFileType) {
    const std::optional<std::string> text = session_.openActive(files_, services_);
    state_.session = session_.state();
    Effects effects;
    effects.toFront = !text;
    if (!text) return effects;
    load(*text);
    if (!currentFileType.empty()) {
        const int current = KeyedChoice::find(state_.fileTypes, currentFileType, {});
        const std::wstring label =
            current < 0 ? std::wstring() : state_.fileTypes[static_cast<std::size_t>(current)].label;
        const auto& entries = structs_.state().entries;
        int found = -1;
        // The exact key has precedence over the label: the second loop runs only if no structure
        // has the key, and it needs a non-empty label to compare. Both stop at the first match.
        for (std::size_t i = 0; i < entries.size() && found < 0; ++i) {
            if (entries[i].fileType == currentFileType) found = static_cast<int>(i);
        }
        for (std::size_t i = 0; i < entries.size() && found < 0 && !label.empty(); ++i) {
            if (KeyedChoice::sameIgnoringCase(entries[i].fileLabel, label)) found = static_cast<int>(i);
        }
        // With no match, or a match at index 0, the selection stays as load left it.
        if (found > 0) selectStruct(found);
    }
    return {};
}

// The file types must be read first, since readFoldStructs is given them. loaded_ keeps the
// structures as read, and saveDefaultSetEntries later compares the edited entries with it to find
// what was changed.
void FoldStructEditorModel::load(const std::string& text) {
    loadFileTypes();
    loaded_ = FoldStructs::readFoldStructs(IniDocument::parse(text), fileTypeConfigs_);
    structs_.load(loaded_);
    // Must follow structs_.load, as it marks the list that has just been filled; a session can
    // start with content that still has to be saved.
    if (session_.startsUnsaved()) structs_.markModified();
    state_.session = session_.state();
    showStruct();
}

// Refreshes both the full configurations and the list of choices made from them, in the same
// order. A file type without a label is shown under its key.
void FoldStructEditorModel::loadFileTypes() {
    std::string text;
    files_.read(files_.activePath(ConfigFile::Viewer), text);
    fileTypeConfigs_ = FileTypes::readFileTypes(IniDocument::parse(text));
    state_.fileTypes.clear();
    for (const FileTypeConfig& fileType : fileTypeConfigs_)
        state_.fileTypes.push_back({fileType.key, fileType.label.empty() ? utf8ToWide(fileType.key) : fileType.label});
}

// Leaves the list empty for an empty or unknown file type. No header or terminator can then be
// picked, since every index is out of range.
void FoldStructEditorModel::loadRecordTypes(const std::string& fileType) {
    state_.recordTypes.clear();
    if (fileType.empty()) return;
    const auto owner = std::find_if(fileTypeConfigs_.begin(), fileTypeConfigs_.end(),
                                    [&](const FileTypeConfig& f) { return f.key == fileType; });
    if (owner == fileTypeConfigs_.end()) return;
    const auto& types = owner->recordTypes;
    // Keys are made from the position, so the entry at index 0 gets number 1. recordLabel relies
    // on this order, and no record type may be skipped here.
    for (std::size_t i = 0; i < types.size() && i < kMaxEntries; ++i)
        state_.recordTypes.push_back({FileTypes::recordTypeKey(static_cast<int>(i) + 1), types[i].label});
}

// ---- Showing ---------------------------------------------------------------------------

void FoldStructEditorModel::showStruct() {
    // The record types come first because the header and terminator lookups of the levels below
    // search them. Loading the blocks replaces whatever was pending there, so callers that want to
    // keep such edits call sync instead.
    loadRecordTypes(structs_.state().edit.fileType);
    blocks_.load(structs_.state().edit.blocks);
    showBlock();
}

// Resets the priority text from the block and refills the terminator list, which discards an
// unaccepted priority text and pending terminator edits.
void FoldStructEditorModel::showBlock() {
    const auto& blocks = blocks_.state();
    state_.priorityText = blocks.hasSelection() ? std::to_wstring(blocks.edit.priority) : std::wstring();
    terms_.load(blocks.edit.endRecords);
    showTerm();
}

void FoldStructEditorModel::showTerm() { sync(); }

// Copies the whole terminator list into the selected block and then the whole block list into the
// selected structure. Stopping after the first step would leave the structure, which is what gets
// saved, with the old terminators.
void FoldStructEditorModel::writeBackTerms() {
    const auto& ends = terms_.state().entries;
    blocks_.amendSelected([&](FoldBlock& block) { block.endRecords = ends; });
    writeBackBlocks();
}

void FoldStructEditorModel::writeBackBlocks() {
    const auto& blocks = blocks_.state().entries;
    structs_.amendSelected([&](FoldStruct& foldStruct) { foldStruct.blocks = blocks; });
    sync();
}

// An outer list has to know of pending edits further in. Blocks depend on the terminators,
// structures on both: with clean blocks and one pending terminator edit, both outer lists are told
// that the lower level is not clean.
void FoldStructEditorModel::updateLocks() {
    blocks_.setLowerClean(terms_.state().clean);
    structs_.setLowerClean(blocks_.state().clean && terms_.state().clean);
}

// Any change to one of the three lists has to be followed by this, or the enable checks and index
// lookups work on old copies. The locks are passed on first so that the copied states include
// them. Priority text, choice lists and session state are not touched and are set by their own
// methods.
void FoldStructEditorModel::sync() {
    updateLocks();
    state_.structs = structs_.state();
    state_.blocks = blocks_.state();
    state_.terms = terms_.state();
}

// Looks labels up in state_.recordTypes, so loadRecordTypes must have run for this structure's
// file type. A key with no record type there, or one whose label is empty, keeps the label it had.
void FoldStructEditorModel::relabel(FoldStruct& foldStruct) const {
    for (FoldBlock& block : foldStruct.blocks) {
        const std::wstring* label = recordLabel(state_.recordTypes, block.headerKey);
        if (label && !label->empty()) block.headerLabel = *label;
        for (EndRecord& end : block.endRecords) {
            const std::wstring* endLabel = recordLabel(state_.recordTypes, end.key);
            if (endLabel && !endLabel->empty()) end.label = *endLabel;
        }
    }
}

// Returns the refusal so that a caller can show the message and give up in one statement.
Effects FoldStructEditorModel::report(const std::wstring& text) {
    services_.message(kCaption, text, MessageIcon::Error);
    return kRefused;
}

// ---- Structures ------------------------------------------------------------------------

Effects FoldStructEditorModel::selectStruct(int index) {
    const Effects effects = of(structs_.select(index));
    if (!effects.refused) showStruct();
    return effects;
}

Effects FoldStructEditorModel::pickFileType(int index) {
    // Picking the type already shown is refused too, so it does not turn into a pending edit.
    if (index < 0 || index >= static_cast<int>(state_.fileTypes.size()) || index == state_.fileTypeIndex())
        return kRefused;
    const KeyedChoice& choice = state_.fileTypes[static_cast<std::size_t>(index)];
    // Changes the edited copy only. The record types and the block labels still belong to the old
    // file type until acceptStructEdit brings them in line.
    structs_.edit([&](FoldStruct& s) {
        s.fileType = choice.key;
        s.fileLabel = choice.label;
    });
    sync();
    return {};
}

Effects FoldStructEditorModel::setAutoApply(bool on) {
    if (structs_.state().edit.autoApply == on) return kRefused;
    structs_.edit([on](FoldStruct& s) { s.autoApply = on; });
    sync();
    return {};
}

// Accept takes the selected file type, or keeps the stored one when the list selects none;
// a structure that has none yet cannot be accepted. A changed file type brings its record
// types: the header and terminator lists and the block labels follow it.
bool FoldStructEditorModel::acceptStructEdit() {
    if (structs_.state().clean || state_.fileTypes.empty()) return false;
    const int index = state_.fileTypeIndex();
    // The stored key is enough even if the list does not know it, so a structure whose file type
    // is missing from the configuration can still be accepted.
    if (index < 0 && structs_.state().edit.fileType.empty()) return false;
    if (index >= 0) {
        const KeyedChoice& choice = state_.fileTypes[static_cast<std::size_t>(index)];
        structs_.edit([&](FoldStruct& s) {
            s.fileType = choice.key;
            s.fileLabel = choice.label;
        });
    }
    loadRecordTypes(structs_.state().edit.fileType);
    // Relabels the edited copy before accept stores it, so that the stored entry has the labels of
    // the new record types. It needs the record types loaded just above.
    structs_.edit([this](FoldStruct& s) { relabel(s); });
    if (structs_.accept(kNewStructCaption).refused) return false;
    // The block list is refilled with the new labels only if nothing is pending below, since load
    // would overwrite such edits. The selected index is saved first and selected again, because
    // load starts a new selection.
    const bool lowerClean = blocks_.state().clean && terms_.state().clean;
    if (lowerClean) {
        const int block = blocks_.state().selected;
        blocks_.load(structs_.state().edit.blocks);
        if (block > 0) blocks_.select(block);
        showBlock();
    }
    sync();
    return true;
}

Effects FoldStructEditorModel::acceptStruct() { return acceptStructEdit() ? Effects{} : kRefused; }

Effects FoldStructEditorModel::resetStruct() {
    // Both values have to be taken before the reset, which may remove an entry that was new.
    const bool lowerClean = blocks_.state().clean && terms_.state().clean;
    const int before = structs_.state().count();
    const Effects effects = of(structs_.reset());
    if (effects.refused) return effects;
    // A changed count means that another structure is now selected, so the lower lists must be
    // refilled even if they had pending edits. Otherwise those edits belong to the same structure
    // and are kept.
    if (lowerClean || structs_.state().count() != before) {
        showStruct();
    } else {
        sync();
    }
    return effects;
}

Effects FoldStructEditorModel::newStruct() {
    if (!state_.structNewEnabled()) return kRefused;
    const ListEditorEffects effects = structs_.addNew(kNewStructCaption);
    // Shown before the refusal is looked at, because a refused addition, such as one beyond the
    // limit, may have a message of its own.
    effects.show(services_);
    if (!effects.refused) showStruct();
    return of(effects);
}

Effects FoldStructEditorModel::cloneStruct() {
    if (!state_.structCloneEnabled()) return kRefused;
    // The copy is added as pending and goes through acceptStruct like a new structure, unlike
    // cloneBlock, whose copy counts as accepted at once.
    const ListEditorEffects effects = structs_.clone(kNewStructCaption, nullptr, StructList::Added::Pending);
    effects.show(services_);
    if (!effects.refused) showStruct();
    return of(effects);
}

Effects FoldStructEditorModel::deleteStruct() {
    const Effects effects = of(structs_.remove());
    if (!effects.refused) showStruct();
    return effects;
}

Effects FoldStructEditorModel::moveStruct(bool up) {
    const Effects effects = of(up ? structs_.moveUp() : structs_.moveDown());
    // A move changes the order and not the content, so the lower lists need no refill.
    sync();
    return effects;
}

// ---- Blocks ----------------------------------------------------------------------------

Effects FoldStructEditorModel::selectBlock(int index) {
    const Effects effects = of(blocks_.select(index));
    if (!effects.refused) showBlock();
    return effects;
}

Effects FoldStructEditorModel::pickHeader(int index) {
    if (!state_.blocks.hasSelection() || index < 0 || index >= static_cast<int>(state_.recordTypes.size()) ||
        index == state_.headerIndex())
        return kRefused;
    const KeyedChoice& choice = state_.recordTypes[static_cast<std::size_t>(index)];
    blocks_.edit([&](FoldBlock& b) {
        b.headerKey = choice.key;
        b.headerLabel = choice.label;
    });
    sync();
    return {};
}

// Keeps the text as typed, since it may not be a number yet; acceptBlockEdit turns it into the
// block's priority. The empty edit tells the block list of a change without altering a field.
Effects FoldStructEditorModel::typePriority(const std::wstring& text) {
    if (!state_.blocks.hasSelection() || text == state_.priorityText) return kRefused;
    state_.priorityText = text;
    blocks_.edit([](FoldBlock&) {});
    sync();
    return {};
}

Effects FoldStructEditorModel::typeChecks(const std::wstring& text) {
    if (!state_.blocks.hasSelection() || blocks_.state().edit.checks == text) return kRefused;
    blocks_.edit([&](FoldBlock& b) { b.checks = text; });
    sync();
    return {};
}

// The checks as the parser reads them, and every record type they count or sum must be one of
// the structure's file type (fields beyond a record type's labels are left to the save's check).
bool FoldStructEditorModel::checksAcceptable() {
    // Parses the edited text, so a fault is reported before anything is stored.
    const ControlCheckList parsed = parseControlChecks(wideToUtf8(blocks_.state().edit.checks));
    if (!parsed.ok()) {
        report(L"The Fold Block Checks do not parse: " + utf8ToWide(parsed.error) + L".");
        return false;
    }
    const int recordTypes = static_cast<int>(state_.recordTypes.size());
    for (const ControlCheck& check : parsed.checks) {
        // A copy, because the record types of the summed fields are added to it and then tested by
        // the same loop as the counted ones.
        std::vector<int> numbers = check.recordTypeNumbers;
        for (const ControlCheck::FieldRef& ref : check.sumFields) numbers.push_back(ref.recordTypeNumber);
        for (const int number : numbers) {
            // The position is the number, so the valid range is 1 to the size of the list. With
            // three record types, a check that names number 5 is refused, and the message gives
            // REC003 as the upper end.
            if (number >= 1 && number <= recordTypes) continue;
            // The lower bound of 1 keeps the message from naming a record type 0 when the file
            // type has none.
            report(L"The Fold Block Checks name " + utf8ToWide(FileTypes::recordTypeKey(number)) + L" in " +
                   utf8ToWide(check.text) + L", which is no record type of " + structs_.state().edit.fileLabel +
                   L" (REC001 to " + utf8ToWide(FileTypes::recordTypeKey(std::max(recordTypes, 1))) + L").");
            return false;
        }
    }
    return true;
}

Effects FoldStructEditorModel::setRecursive(bool on) {
    if (!state_.blocks.hasSelection() || blocks_.state().edit.recursive == on) return kRefused;
    blocks_.edit([on](FoldBlock& b) { b.recursive = on; });
    sync();
    return {};
}

// Accept needs a header record type (the selected one, else the stored key), a priority
// that is a signed 32-bit number and checks that parse. A missing header is said only when a save needs the Accept.
bool FoldStructEditorModel::acceptBlockEdit(bool saving) {
    if (blocks_.state().clean || !blocks_.state().hasSelection()) return false;
    const int index = state_.headerIndex();
    if (index < 0 && blocks_.state().edit.headerKey.empty()) {
        if (saving) report(kNoHeader);
        return false;
    }
    // All tests come before the first change to the block, so a failed Accept leaves the edited
    // copy and the typed text for the user to correct.
    const std::optional<std::int32_t> priority = parsePriority(state_.priorityText);
    if (!priority) {
        report(kBadPriority);
        return false;
    }
    if (!checksAcceptable()) return false;
    blocks_.edit([&](FoldBlock& b) {
        if (index >= 0) {
            b.headerKey = state_.recordTypes[static_cast<std::size_t>(index)].key;
            b.headerLabel = state_.recordTypes[static_cast<std::size_t>(index)].label;
        }
        b.priority = *priority;
    });
    blocks_.accept(kNewBlockCaption);
    // Puts the text into the form of the stored number: "007" becomes "7", and an empty field or
    // "-0" becomes "0".
    state_.priorityText = std::to_wstring(*priority);
    writeBackBlocks();
    return true;
}

Effects FoldStructEditorModel::acceptBlock() { return acceptBlockEdit(false) ? Effects{} : kRefused; }

Effects FoldStructEditorModel::resetBlock() {
    if (blocks_.state().clean) return kRefused;
    // Pending terminator edits are given up first. resetTerm updates the locks as it ends, so the
    // block list knows the new state below it when its own reset runs.
    if (!terms_.state().clean) resetTerm();
    const int before = blocks_.state().count();
    const Effects effects = of(blocks_.reset());
    // Only a removed entry changes the structure; showing the stored block again does not.
    if (blocks_.state().count() != before) writeBackBlocks();
    // Refills priority text and terminators from the block now selected, which may be a different
    // one if a new block was removed.
    showBlock();
    return effects;
}

Effects FoldStructEditorModel::newBlock() {
    if (!state_.blockNewEnabled()) return kRefused;
    const ListEditorEffects effects = blocks_.addNew(kNewBlockCaption);
    effects.show(services_);
    if (effects.refused) return of(effects);
    // A new block enters the structure at once, before it has a header. That is why resetBlock has
    // to write back when it removes one, and why implicitTerminators skips blocks with an empty
    // header key.
    writeBackBlocks();
    showBlock();
    return {};
}

Effects FoldStructEditorModel::cloneBlock() {
    if (!state_.blockCloneEnabled()) return kRefused;
    const ListEditorEffects effects = blocks_.clone(kNewBlockCaption, nullptr, BlockList::Added::Accepted);
    effects.show(services_);
    if (effects.refused) return of(effects);
    writeBackBlocks();
    showBlock();
    return {};
}

Effects FoldStructEditorModel::deleteBlock() {
    const Effects effects = of(blocks_.remove());
    if (effects.refused) return effects;
    // Written back before the lower level is refilled, so the structure no longer holds the
    // deleted block when the next one is shown.
    writeBackBlocks();
    showBlock();
    return effects;
}

Effects FoldStructEditorModel::moveBlock(bool up) {
    const Effects effects = of(up ? blocks_.moveUp() : blocks_.moveDown());
    // The order of the blocks is part of the structure, so a move has to reach it. A refused move
    // changed nothing.
    if (!effects.refused) writeBackBlocks();
    return effects;
}

// ---- Explicit terminators --------------------------------------------------------------

Effects FoldStructEditorModel::selectTerm(int index) {
    const Effects effects = of(terms_.select(index));
    // Nothing hangs below a terminator, so copying the states is all that showing it takes.
    sync();
    return effects;
}

Effects FoldStructEditorModel::pickTermType(int index) {
    if (!state_.terms.hasSelection() || index < 0 || index >= static_cast<int>(state_.recordTypes.size()) ||
        index == state_.termTypeIndex())
        return kRefused;
    const KeyedChoice& choice = state_.recordTypes[static_cast<std::size_t>(index)];
    terms_.edit([&](EndRecord& end) {
        end.key = choice.key;
        end.label = choice.label;
    });
    sync();
    return {};
}

// Fails without a message when no record type is chosen and none is stored, because save answers
// that failure by resetting the terminator. On success the change is carried up to the structure.
bool FoldStructEditorModel::acceptTermEdit() {
    if (terms_.state().clean || !terms_.state().hasSelection()) return false;
    const int index = state_.termTypeIndex();
    if (index < 0 && terms_.state().edit.key.empty()) return false;
    if (index >= 0) {
        const KeyedChoice& choice = state_.recordTypes[static_cast<std::size_t>(index)];
        terms_.edit([&](EndRecord& end) {
            end.key = choice.key;
            end.label = choice.label;
        });
    }
    terms_.accept(kNewTermCaption);
    writeBackTerms();
    return true;
}

Effects FoldStructEditorModel::acceptTerm() { return acceptTermEdit() ? Effects{} : kRefused; }

Effects FoldStructEditorModel::resetTerm() {
    const int before = terms_.state().count();
    const Effects effects = of(terms_.reset());
    // A new terminator was already copied into the block by newTerm, so removing it must be
    // written back too. If the count is the same, the stored terminators did not change.
    if (terms_.state().count() != before) {
        writeBackTerms();
    } else {
        sync();
    }
    return effects;
}

Effects FoldStructEditorModel::newTerm() {
    if (!state_.termNewEnabled()) return kRefused;
    const ListEditorEffects effects = terms_.addNew(kNewTermCaption);
    effects.show(services_);
    if (!effects.refused) writeBackTerms();
    return of(effects);
}

Effects FoldStructEditorModel::deleteTerm() {
    const Effects effects = of(terms_.remove());
    if (!effects.refused) writeBackTerms();
    return effects;
}

// ---- Files -----------------------------------------------------------------------------

// The checker's verdict on the text; a refused save selects the structure at fault (FS001 is
// the first) and, for a key of a header record type, its last block.
bool FoldStructEditorModel::checked(const std::string& text) {
    std::optional<ConfigProblem> fault;
    if (saveCheck_.check(services_, files_, kCaption, ConfigFile::FoldStructs, text, session_.state().path, fault)) return true;
    const bool structure = fault && fault->section.size() > 2 && fault->section.rfind("FS", 0) == 0;
    // Section FS012 gives number 12 and selects index 11. A section of another form gives 0, which
    // ends the method with no change of selection.
    const int number = structure ? toInt(fault->section.substr(2), 10) : 0;
    if (number < 1 || selectStruct(number - 1).refused) return false;
    // The part before the first underscore is compared with the header keys: a key that starts
    // with REC002_ leads to a block with header REC002. Without an underscore the whole key is
    // compared.
    const std::size_t underscore = fault->key.find('_');
    const std::string header = fault->key.substr(0, underscore);
    // Read only after selectStruct succeeded, as that call fills the block list with the blocks of
    // the structure at fault.
    const auto& blocks = blocks_.state().entries;
    // Counts down with an unsigned index: the test comes before the decrement, so the body sees
    // size - 1 down to 0 and does not run for an empty list.
    for (std::size_t i = blocks.size(); i-- > 0;) {
        if (blocks[i].headerKey != header) continue;
        selectBlock(static_cast<int>(i));
        break;
    }
    return false;
}

// Shown from the default set: the edited default structures go into the user's
// FoldStructs.ini (one of the same file type replaced), whose own structures stay; the editor
// shows that file afterwards.
Effects FoldStructEditorModel::saveDefaultSetEntries() {
    std::string userText;
    files_.read(files_.primaryPath(ConfigFile::FoldStructs), userText);
    auto user = FoldStructs::readFoldStructs(IniDocument::parse(userText), fileTypeConfigs_);
    // Compares the structures as loaded with those edited to find the changed ones, and matches
    // them with the user's by exact file type key.
    const auto merge = DefaultSetMerge<FoldStruct>::of(
        loaded_, structs_.state().entries, std::move(user),
        [](const FoldStruct& s) { return utf8ToWide(s.fileType); },
        [](const std::wstring& a, const std::wstring& b) { return a == b; });
    if (merge.empty()) {
        services_.message(kCaption, L"No fold structure of the default configuration was changed; nothing was saved.",
                          MessageIcon::Information);
        return kRefused;
    }
    if (!merge.confirm(services_, kCaption, L"fold structures")) return kRefused;
    const std::string text = wideToUtf8(FoldStructs::formatFoldStructsText(merge.merged));
    // The merged text is checked, not just the edited structures, since that is what will be
    // written. Until savePrimary succeeds, a refusal leaves the session on the default set with
    // its edits.
    if (!checked(text) || !buttons_.savePrimary(services_, files_, text)) return kRefused;
    // The session has to learn of the save before it loads the primary file. load then replaces
    // the lists and loaded_, so the next save compares with the file just written.
    session_.saved(files_);
    std::string written;
    session_.loadPrimary(files_, services_, written);
    load(written);
    return {false, true};
}

Effects FoldStructEditorModel::save() {
    if (!session_.saveAllowed(services_)) return kRefused;
    // A terminator that cannot be accepted is dropped (a new one) or shown as stored again.
    if (!terms_.state().clean && !acceptTermEdit()) resetTerm();
    // Passing true has a missing header reported, where the Accept button stays silent. Other
    // faults are reported by acceptBlockEdit itself, so nothing is added here.
    if (!blocks_.state().clean && !acceptBlockEdit(true)) return kRefused;
    if (!structs_.state().clean && !acceptStructEdit()) return report(kNoFileType);
    // Asked only after the Accepts, so the merge sees the final entries.
    if (session_.fromDefaultSet()) return saveDefaultSetEntries();
    const std::string text = wideToUtf8(FoldStructs::formatFoldStructsText(structs_.state().entries));
    if (!checked(text) || !buttons_.savePrimary(services_, files_, text)) return kRefused;
    // Reached only once the file is written. The saved entries become the new baseline, and the
    // session state is copied separately because sync does not do it.
    structs_.markSaved();
    loaded_ = structs_.state().entries;
    session_.saved(files_);
    state_.session = session_.state();
    sync();
    return {false, true};
}

// The flag tells buttons_ whether any of the three levels, or the list as a whole, has something
// to lose; loaded then carries out what was decided.
Effects FoldStructEditorModel::reload() { return loaded(buttons_.reload(services_, !state_.allClean())); }

Effects FoldStructEditorModel::loadBackup() {
    return loaded(buttons_.loadBackup(services_, files_, !state_.allClean()));
}

// The session reads the text before load runs, because load asks the session whether the content
// starts as unsaved. For a backup the source file is the one buttons_ holds.
Effects FoldStructEditorModel::loaded(const ConfigFileButtons::Effects& effects) {
    if (!effects.reload) return kRefused;
    std::string text;
    if (effects.markUnsaved)
        session_.loadBackup(files_, services_, buttons_.sourceFile(), text);
    else
        session_.loadPrimary(files_, services_, text);
    load(text);
    return {};
}

Effects FoldStructEditorModel::appendFrom(const Path& file) {
    if (!state_.exchangeEnabled()) {
        services_.message(kCaption, L"Nothing was appended: Accept or Reset the pending edits first.",
                          MessageIcon::Error);
        return kRefused;
    }
    const std::optional<std::vector<IniSection>> sections = AppendRequest::sections(files_, file);
    bool appended = false, full = false;
    // Without sections the loop runs over an empty vector, and the check after it decides whether
    // to report.
    for (const IniSection& section : sections ? *sections : std::vector<IniSection>{}) {
        const std::string fileType = section.value("FileType");
        const std::wstring fileLabel = utf8ToWide(section.value("FileLabel"));
        // A section needs both values to count as a fold structure; others are passed over without
        // a message.
        if (fileType.empty() || fileLabel.empty()) continue;
        // Read from its own text, so that a second section of one name is read as itself.
        FoldStruct foldStruct =
            FoldStructs::readFoldStructSection(section.document, section.name, fileTypeConfigs_);
        // A file type this configuration does not have shows under the label the text gives.
        if (KeyedChoice::find(state_.fileTypes, fileType, {}) < 0) foldStruct.fileLabel = fileLabel;
        const ListEditorEffects effects = structs_.append(std::move(foldStruct), L"Append New Fold Structure");
        effects.show(services_);
        // The first refusal ends the loop, but what was appended before it stays. With 998
        // structures and three usable sections, one is added, the second is refused, and the call
        // still succeeds.
        full = effects.refused;
        if (full) break;
        appended = true;
    }
    if (!appended) {
        // If the list was full, effects.show has already dealt with the refusal, so a second
        // message is left out.
        if (!full) AppendRequest::reportNothingAppended(services_, kCaption, L"fold structure", L"FileType");
        return kRefused;
    }
    // Selects the last structure appended, and showStruct then brings its blocks and record types
    // into view.
    structs_.select(structs_.state().count() - 1);
    showStruct();
    return {};
}

std::wstring FoldStructEditorModel::extractText() const {
    const auto& structs = structs_.state();
    if (!structs.hasSelection()) return {};
    // Formats the stored entry, not the edited copy, so pending edits do not appear in the text.
    return FoldStructs::formatFoldStructSection(structs.selected, structs.entries[structs.selected]);
}

bool FoldStructEditorModel::close() {
    // The session is ended only after the question was passed; if the user wants to keep the
    // edits, everything stays open as it was.
    if (!DiscardQuestion::allows(services_, kCaption, !state_.allClean())) return false;
    closed();
    return true;
}

void FoldStructEditorModel::closed() {
    session_.closed();
    state_.session = session_.state();
}

// ---- Renames ---------------------------------------------------------------------------

// The copy follows the new names as FoldStructs.ini itself does, by the same rules (the map,
// then the suffix rule for names the map does not know); whether it differs from the file
// stays as it was, since the saved file was relinked alike.
void FoldStructEditorModel::applyRenames(const FileTypeRenames& renames) {
    // The old keys, the selected file type and the clean flags must be taken before loadFileTypes
    // and amendEach replace what they are read from.
    std::vector<std::string> oldSections;
    for (const KeyedChoice& choice : state_.fileTypes) oldSections.push_back(choice.key);
    const std::string selectedType = structs_.state().edit.fileType;
    const bool lowerClean = blocks_.state().clean && terms_.state().clean;
    loadFileTypes();
    std::vector<std::string> newSections;
    for (const KeyedChoice& choice : state_.fileTypes) newSections.push_back(choice.key);
    structs_.amendEach([&](FoldStruct& s) {
        // Each structure is written as a file of one section, renamed there and read back, so the
        // same code handles it as handles the real file. As the only structure it is number 1,
        // whatever its place in the list.
        IniDocument single = IniDocument::parse(wideToUtf8(FoldStructs::formatFoldStructsText({s})));
        FoldStructRenames::apply(single, renames, oldSections, newSections);
        FoldStruct followed = FoldStructs::readFoldStructSection(single, FoldStructs::sectionName(1), fileTypeConfigs_);
        if (followed.fileType.empty()) followed.fileLabel = s.fileLabel;  // its file type was deleted
        s = std::move(followed);
    });
    // The selected structure may have a new file type key by now, so this reads it again and does
    // not use selectedType, which is the old one.
    loadRecordTypes(structs_.state().edit.fileType);
    if (lowerClean) {
        const int block = blocks_.state().selected;
        // Labels are refreshed on a copy, so the edited structure itself is not touched.
        FoldStruct shown = structs_.state().edit;
        relabel(shown);
        blocks_.load(shown.blocks);
        // Renaming may have dropped blocks whose header type was deleted, so the old index is
        // limited to the last one: index 3 with three blocks left becomes 2.
        if (block > 0) blocks_.select(std::min(block, blocks_.state().count() - 1));
        showBlock();
        return;
    }
    // Pending block or terminator edits keep their place; their keys follow the new names. A
    // block whose header record type was deleted goes, as it goes from the file, and pending
    // terminator edits of it with it.
    const auto headerDeleted = [&](const FoldBlock& b) {
        // A new block that has no header yet is not taken for one whose header was deleted. The
        // lookup uses the old file type key, the one its record keys were stored under.
        return !b.headerKey.empty() && renames.recordKey(selectedType, b.headerKey).empty();
    };
    const FoldBlock* selected = blocks_.state().selectedEntry();
    // Has to be worked out before removeEach, which may remove the entry this pointer refers to.
    const bool selectedGone = selected && headerDeleted(*selected);
    const bool blockGone = blocks_.removeEach(headerDeleted);
    // Runs after the removal, so the blocks it sees have a header that still exists or none yet.
    blocks_.amendEach([&](FoldBlock& b) { renameKeys(b, selectedType, renames); });
    if (selectedGone) {
        showBlock();  // the block now selected, with its terminators as renamed
    } else {
        // The terminator list is its own copy, so renaming the blocks did not reach it. Keys are
        // changed in place to keep the pending edit and the selection, and a key with no new name
        // is left alone.
        terms_.amendEach([&](EndRecord& end) {
            const std::string renamed = renames.recordKey(selectedType, end.key);
            if (!renamed.empty()) end.key = renamed;
        });
    }
    if (blockGone) writeBackBlocks();
    sync();
}
