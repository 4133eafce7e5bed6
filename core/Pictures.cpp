/*
 * Builds a sprite from an image file or a sheet frame and sets its scale before handing it over.
 */
#include "core/Pictures.h"

vmq::RefPtr<vmq::Sprite> picture(const std::string& path, float scale) {
    vmq::RefPtr<vmq::Sprite> s = vmq::Sprite::create(path);
    s->setScale(scale);
    return s;
}

vmq::RefPtr<vmq::Sprite> framePicture(const std::string& name, float scale) {
    vmq::RefPtr<vmq::Sprite> s = vmq::Sprite::createWithSpriteFrameName(name);
    s->setScale(scale);
    return s;
}
