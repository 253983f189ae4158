// FoldHooks: the folding work that the viewer's flows trigger. The folding side implements
// it; without hooks the flows skip these steps.
#pragma once

#include <string>

class FoldHooks {
public:
    virtual ~FoldHooks() = default;
    // After a document is visualized: look up the document's fold structure for the file type
    // and apply it when it applies automatically; enables or disables Apply.
    virtual void autoApplyFoldStruct(const std::string& fileType) = 0;
    // NPPN_BUFFERACTIVATED, first step: Apply is disabled.
    virtual void disableApply() = 0;
    // NPPN_BUFFERACTIVATED, last step: the fold buttons follow the new document's
    // foldApplied.
    virtual void setFoldButtons(bool foldApplied) = 0;
};
