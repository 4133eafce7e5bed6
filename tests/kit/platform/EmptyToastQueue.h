#pragma once
// The desktop host's toasts wait in a queue the whole process shares (ToastView). This guard
// empties it when it starts and when it goes, so no test sees a toast another one left.
//
//   const kit::EmptyToastQueue toasts;
//   ToastView::show("saved");

#include "platform/ToastView.h"

namespace kit {

class EmptyToastQueue {
  public:
    EmptyToastQueue() { ToastView::clear(); }
    ~EmptyToastQueue() { ToastView::clear(); }
    EmptyToastQueue(const EmptyToastQueue&) = delete;
    EmptyToastQueue& operator=(const EmptyToastQueue&) = delete;
};

}  // namespace kit
