#pragma once
// How progress saved before this run and this run's own changes become one, for values the run could not
// read at start (another program held the store locked while the game opened it). The run then played on
// defaults: a best score over a default 0, a total counted from 0, a tutorial shown again. When the saved
// values can be read, each key the run changed is joined with them by what it means, so neither side's
// progress is lost.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/PrefsStore.h"

namespace fm {

struct SaveMerge {
    // What the run read at start for the amounts that are joined by adding the run's change (the default,
    // when the saved value could not be read).
    std::map<std::string, int64_t> loaded;
    // The dresses the run owns (the list behind its "dressIds" and "dressLevels").
    std::vector<std::string> runDressIds;

    // The value to save for `key`, given the saved one, the run's, and a look at any other saved value.
    PrefsValue Join(const std::string& key, const PrefsValue& saved, const PrefsValue& run,
                    const PrefsSavedLookup& savedOf) const;
};

}  // namespace fm
