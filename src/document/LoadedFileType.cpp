#include "document/LoadedFileType.h"

#include "document/RecordClassifier.h"

bool LoadedFileType::classifierIsCurrent() const {
    return classifier_ && classifiedData_ == recordTypes.data() && classifiedSize_ == recordTypes.size() &&
           (recordTypes.empty() ||
            (classifiedFirst_ == recordTypes.front().pattern.marker() &&
             classifiedLast_ == recordTypes.back().pattern.marker()));
}

const RecordClassifier& LoadedFileType::classifier() const {
    if (!classifierIsCurrent()) {
        classifier_ = std::make_shared<const RecordClassifier>(recordTypes);
        classifiedData_ = recordTypes.data();
        classifiedSize_ = recordTypes.size();
        classifiedFirst_ = recordTypes.empty() ? std::string() : recordTypes.front().pattern.marker();
        classifiedLast_ = recordTypes.empty() ? std::string() : recordTypes.back().pattern.marker();
    }
    return *classifier_;
}
