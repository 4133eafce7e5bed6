/*
 * Forwards each menu call to a hook held in one function-local static, which set() replaces as a
 * whole.
 */
#include "core/MyLevels.h"

namespace {

MyLevels::Hooks& hooks() {
    static MyLevels::Hooks h;
    return h;
}

}  // namespace

void MyLevels::set(Hooks h) {
    hooks() = std::move(h);
}

std::vector<MyLevels::Item> MyLevels::list() {
    return hooks().list ? hooks().list() : std::vector<Item>{};
}

bool MyLevels::play(const std::string& id) {
    // Calling an empty std::function throws, so an unset hook is tested first and reads as false.
    return hooks().play && hooks().play(id);
}

bool MyLevels::create() {
    return hooks().create && hooks().create();
}

bool MyLevels::edit(const std::string& id) {
    return hooks().edit && hooks().edit(id);
}

bool MyLevels::paste() {
    return hooks().paste && hooks().paste();
}
