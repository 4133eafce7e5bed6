/*
 * Default background handling: leaving the foreground stops the Director's animation, and coming
 * back restarts it.
 */
#include "engine/backend/AppDelegate.h"

#include "engine/director/Director.h"

namespace vmq {

void AppDelegate::applicationDidEnterBackground() {
    Director::instance().stopAnimation();
}
void AppDelegate::applicationWillEnterForeground() {
    Director::instance().startAnimation();
}

}  // namespace vmq
