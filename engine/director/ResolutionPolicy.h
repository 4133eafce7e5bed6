#pragma once
// How the design area maps onto the window.

namespace vmq {

enum class ResolutionPolicy {
    /// The whole design area visible, scaled uniformly, bars where the aspect ratio differs.
    ShowAll,
    /// Stretched to fill the window (aspect not kept).
    ExactFit,
};

}  // namespace vmq
