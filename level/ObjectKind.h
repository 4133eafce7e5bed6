#pragma once
// The kinds of object a level file can hold. The numbers are the level files' "type" values
// and so part of the file format: never renumber them.

namespace levelplay {

enum class ObjectKind : int {
    NormalRing = 0,
    FixedRing = 1,
    RandomRing = 2,
    JumpRing = 3,
    Timer = 4,
    ReboundPad = 5,
    Gear = 6,
    HalfGear = 7,
    Tnt = 8,
    StealthRing = 9,
    Rose = 10,
    Conveyor = 11,
    BlackHole = 12,
    AirTrap = 13,
    SpikedTrap = 14,
    // Throwing windows, one kind per thing thrown, in this order.
    FlowerWindow = 15,
    IceboxWindow = 16,
    BottleWindow = 17,
    SoccerWindow = 18,
    ToyWindow = 19,
    BalloonWindow = 20,
    Bat = 21,
    GoalWindow = 22,
    ManWindow = 23,
    DogWindow = 24,
    StartWindow = 25,
    ExitPoint = 26,
    AirTrapZone = 27,
    SpikedTrapZone = 28,
    BatZone = 29,
};

/// The kind's "type" number in a level file.
[[nodiscard]] constexpr int typeNumber(ObjectKind kind) {
    return static_cast<int>(kind);
}

/// The kind a "type" number names; numbers outside 0 to 29 stay unnamed values that match no
/// enumerator (the builder ignores them).
[[nodiscard]] constexpr ObjectKind kindOf(int type) {
    return static_cast<ObjectKind>(type);
}

/// True for the six throwing windows (types 15 to 20).
[[nodiscard]] constexpr bool isThrowingWindow(int type) {
    return type >= typeNumber(ObjectKind::FlowerWindow) &&
           type <= typeNumber(ObjectKind::BalloonWindow);
}

}  // namespace levelplay
