/*
 * Passes each notice from the save store to the player as a toast.
 */
#include "app/SaveNotices.h"

#include "engine/store/KeyValueStore.h"
#include "platform/PlatformHandler.h"

namespace {

const char* toastText(vmq::KeyValueStore::Notice notice) {
    switch (notice) {
        case vmq::KeyValueStore::Notice::SavingDelayed:
            return "存档被其他程序占用，进度暂存，稍后自动保存";
        case vmq::KeyValueStore::Notice::ReadOnly:
            return "存档只读：已读取进度，本次的改动不会保存";
        case vmq::KeyValueStore::Notice::MemoryOnly:
            return "无法使用存档：本次的进度不会保存";
    }
    // Reached only by a value outside the listed notices.
    return "";
}

}  // namespace

void showSaveNoticesToThePlayer() {
    // The handler captures nothing and looks up the platform handler at each notice, so it holds
    // no pointer between notices.
    vmq::KeyValueStore::instance().setNoticeHandler([](vmq::KeyValueStore::Notice notice) {
        PlatformHandler::getInstance()->showToast(toastText(notice));
    });
}
