"""Chapter 4: traps, bats, moving pads and gears, random rings and the hardest combinations."""
