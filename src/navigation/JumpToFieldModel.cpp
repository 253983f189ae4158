/*
 * Keeps the dialog's state and answers each command with the work left to the window. open copies
 * the viewer's context, and jump sends the copied types with the selected index, so later changes
 * in the viewer do not alter the request. Hiding clears only the shown flag, which lets the next
 * open fall back on the earlier selection.
 */
#include "navigation/JumpToFieldModel.h"

#include <algorithm>

#include "navigation/FieldJump.h"

std::vector<std::wstring> JumpToFieldModel::State::entries() const {
    return jumpFieldListEntries(fieldLabels, sequenceNumbers);
}

JumpToFieldModel::Effects JumpToFieldModel::open(const JumpToFieldContext& context, bool sequenceNumbers,
                                                 int flashSeconds) {
    if (context.fileType.empty()) return {};
    const int previous = state_.selected;
    state_.shown = true;
    state_.fileType = context.fileType;
    state_.recordType = context.recordType;
    state_.fieldLabels = context.fieldLabels;
    state_.sequenceNumbers = sequenceNumbers;
    state_.flashSeconds = std::clamp(flashSeconds, kMinFlashSeconds, kMaxFlashSeconds);
    const int count = static_cast<int>(state_.fieldLabels.size());
    // A context field of -1 after an earlier selection of 2 gives 2. Field 7 with five labels
    // gives 0, not the last entry, and an empty list gives -1.
    int index = context.currentField >= 0 ? context.currentField : previous >= 0 ? previous : 0;
    if (index >= count) index = 0;
    state_.selected = count > 0 ? index : -1;
    Effects effects;
    effects.focusList = true;
    return effects;
}

JumpToFieldModel::Effects JumpToFieldModel::select(int index) {
    // An index outside the list is ignored and the selection stays.
    if (index >= 0 && index < static_cast<int>(state_.fieldLabels.size())) state_.selected = index;
    return {};
}

JumpToFieldModel::Effects JumpToFieldModel::setSequenceNumbers(bool on) {
    state_.sequenceNumbers = on;
    Effects effects;
    effects.writeSequenceNumbers = true;
    return effects;
}

JumpToFieldModel::Effects JumpToFieldModel::setFlashSeconds(int seconds) {
    state_.flashSeconds = std::clamp(seconds, kMinFlashSeconds, kMaxFlashSeconds);
    Effects effects;
    effects.writeFlashSeconds = true;
    return effects;
}

JumpToFieldModel::Effects JumpToFieldModel::jump() {
    state_.shown = false;
    Effects effects;
    effects.jump = Jump{state_.fileType, state_.recordType, state_.selected};
    return effects;
}

JumpToFieldModel::Effects JumpToFieldModel::cancel() {
    state_.shown = false;
    return {};
}
