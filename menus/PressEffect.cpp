/*
 * Builds one sequence: scale by 0.9, the reverse of that step, then the callback, so a button's
 * own scale is kept.
 */
#include "menus/PressEffect.h"

#include "engine/action/CallFunc.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"

vmq::RefPtr<vmq::Action> pressThen(std::function<void()> then) {
    vmq::RefPtr<vmq::ScaleBy> shrink = vmq::ScaleBy::create(kPressHalf, 0.9f);
    vmq::RefPtr<vmq::Action> back = shrink->reverse();
    return vmq::Sequence::create({shrink, back, vmq::CallFunc::create(std::move(then))});
}
