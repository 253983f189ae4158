/*
 * Keeps one classifier built from recordTypes and rebuilds it on request when the buffer address,
 * the size or the identity of the first or last pattern differs from the values stored at the last
 * build.
 */
#include "document/LoadedFileType.h"

#include "document/RecordClassifier.h"

bool LoadedFileType::classifierIsCurrent() const {
    return classifier_ && classifiedData_ == recordTypes.data() && classifiedSize_ == recordTypes.size() &&
           (recordTypes.empty() ||
            (classifiedFirst_ == recordTypes.front().pattern.identity() &&
             classifiedLast_ == recordTypes.back().pattern.identity()));
}

const RecordClassifier& LoadedFileType::classifier() const {
    if (!classifierIsCurrent()) {
        // Built before the stored values change, so a throw here leaves them as they were and the
        // next call tries again.
        classifier_ = std::make_shared<const RecordClassifier>(recordTypes);
        classifiedData_ = recordTypes.data();
        classifiedSize_ = recordTypes.size();
        classifiedFirst_ = recordTypes.empty() ? nullptr : recordTypes.front().pattern.identity();
        classifiedLast_ = recordTypes.empty() ? nullptr : recordTypes.back().pattern.identity();
    }
    return *classifier_;
}
