#include "meta/MetaTypes.h"

#include "data/ConfigRecord.h"
#include "meta/StoryData.h"

namespace fm {

void RegisterMetaTypes() {
    auto& records = ConfigRecordTypes::Instance();
    records.Register<StoryData>("StoryData");
}

}  // namespace fm
