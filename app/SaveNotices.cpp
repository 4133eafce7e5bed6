/*
 * Turns the key-value store's notices into short toasts for the player. One handler is registered
 * with the store; for each notice it receives, it picks a sentence by cause and passes that to the
 * platform handler.
 */
#include "app/SaveNotices.h"

#include "engine/store/KeyValueStore.h"
#include "platform/PlatformHandler.h"

namespace {

// The words say what happened and what becomes of the player's progress, per cause.
const char* toastText(vmq::KeyValueStore::Notice notice) {
    using Notice = vmq::KeyValueStore::Notice;
    switch (notice) {
        case Notice::SavingDelayed:
            return "Save in use by another program - progress kept, saved when it lets go";
        case Notice::DiskFull:
            return "Disk full - progress kept, saved when there is room";
        case Notice::WriteFailed:
            return "Cannot write the save - progress kept, trying again";
        case Notice::ReadOnly:
            return "The save is read-only - this session's progress will not be kept";
        case Notice::Unreachable:
            return "Cannot open the save now - progress kept, trying again";
        case Notice::MemoryOnly:
            return "No save can be used - this session's progress will not be kept";
        case Notice::SetAside:
            return "The save file was damaged - kept aside, a new save started";
        case Notice::SavedAgain:
            return "Progress saved";
    }
    // Reached only for a value outside the cases above, since each of them returns. A new kind of
    // notice needs its own case, or its toast gets an empty text.
    return "";
}

}  // namespace

void showSaveNoticesToThePlayer() {
    vmq::KeyValueStore::instance().setNoticeHandler([](vmq::KeyValueStore::Notice notice) {
        PlatformHandler::getInstance()->showToast(toastText(notice));
    });
}
