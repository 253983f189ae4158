// ValidationDialog: the modeless "Validate Document" window (template 10400), a thin window
// over the hub's ValidationRun. It starts a pass, feeds it slice by slice from a timer (timer
// messages come after input and painting, so the editor stays responsive), shows the progress
// and the errors in a virtual list (the list asks for the cells it draws, so a document with
// an error on every line costs no more than one with a few), and turns a double-click or
// Enter on a row into a jump to the error's field.
//
// Next Error and Previous Error move at once when the results describe the current document
// as it is; otherwise they show the window, validate and move when the pass is done.
//
// The window can be resized: the list takes the room gained (its Problem column the width),
// the buttons keep to their corners; it is never smaller than its template nor bigger than the
// monitor's work area, and keeps its size, for this session, when it is closed and shown again.
//
// Protocol: one object, owned by PluginDialogs; the window is created by the first open()
// and then shown and hidden. Closing it cancels a pass that is running.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "viewer/AnchoredLayout.h"
#include "viewer/ViewerHub.h"
#include "win/framework/StaticDialog.h"

class ValidationDialog : public StaticDialog {
public:
    static constexpr UINT_PTR kStepTimer = 1;
    // The longest a timer message keeps the pass running before the editor gets its turn.
    static constexpr ULONGLONG kStepMilliseconds = 40;

    explicit ValidationDialog(ViewerHub& hub) : hub_(hub) {}

    // Validate Document: the window shown and a pass started over the current document (a
    // message instead when the document has no file type).
    void open();
    // Next Error (forward) or Previous Error.
    void moveToError(bool forward);
    void hide();
    // Shows what changed in the run (an edit makes the results out of date).
    void refresh();
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Shows the window and starts a pass; false (with the message) without a file type.
    bool startPass();
    void runSlices();
    void passEnded();
    void jumpToSelected();
    void setUpList();
    // The controls' places at the template's size, taken once the dialog exists.
    void recordLayout();
    void layOut();
    void limitSize(MINMAXINFO& limits) const;
    void render();
    LRESULT onNotify(const NMHDR& header);

    ViewerHub& hub_;
    std::optional<ValidationRun::State> rendered_;
    std::size_t renderedRows_ = 0;
    std::wstring renderedTitle_;
    std::wstring cell_;  // the text of the cell the list asked for last; the list reads it later
    bool listSetUp_ = false;
    std::optional<AnchoredLayout> layout_;
    SIZE minimumSize_{};
    int problemWidth_ = 0;  // the Problem column's width at the template's size, in pixels
};
