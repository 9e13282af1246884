/*
 * Loads the player's bindings from the data folder into an Input and saves them back without
 * losing a file that could not be used. Load records what went wrong in blocked_ (the file could
 * not be read) or keepAside_ (its content was refused), and a later Save acts on that: it refuses
 * in the first case and moves the old file away in the second.
 */
#include "engine/input/ControlsFile.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Bindings.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/StoreProblems.hpp"

namespace engine {

ControlsFile& ControlsFile::Of(World& world) {
    return world.Service<ControlsFile>();
}

void ControlsFile::Load(Input& input, const std::filesystem::path& dataDir) {
    file_ = dataDir / Bindings::kFile;
    blocked_.clear();
    keepAside_ = false;
    const std::string name = file_.filename().string();
    RemoveStaleTemporaries(dataDir, [&](std::string_view n) { return n == name; });
    const FileRead read = ReadWholeFile(file_);
    // No file is the normal case of untouched defaults, so nothing is logged and Save stays free
    // to create one.
    if (read.status == ReadStatus::Missing) return;
    if (read.status == ReadStatus::Failed) {
        blocked_ = read.error;
        Log("controls: cannot read " + read.error + "; the default controls are used");
        return;
    }
    if (std::string fault = Bindings::Apply(input, read.text); !fault.empty()) {
        keepAside_ = true;
        Log("controls: " + file_.string() + ": " + fault + "; the default controls are used");
    }
}

bool ControlsFile::Save(const Input& input) {
    if (file_.empty()) return true; // no data folder (a test's bare world): nothing to keep
    if (!blocked_.empty()) {
        ReportStoreProblem("the controls are not saved: " + file_.string() + " could not be read (" + blocked_ + ")");
        return false;
    }
    std::error_code ec;
    // If the file has gone since Load, there is nothing to preserve and the write goes ahead.
    if (keepAside_ && std::filesystem::exists(file_, ec)) {
        const KeptAside aside = KeepAside(file_);
        if (aside.path.empty()) {
            ReportStoreProblem("the controls are not saved: " + file_.string() + " could not be kept aside (" +
                               aside.error + ")");
            return false;
        }
        Log("controls: the unreadable " + file_.string() + " is kept as " + aside.path.string());
    }
    // From here the file is this code's own output, so later saves replace it directly.
    keepAside_ = false;
    const StoreResult r = WriteFileAtomic(file_, Bindings::Text(input));
    if (!r) ReportStoreProblem("could not save the controls: " + r.error);
    return bool(r);
}

} // namespace engine
