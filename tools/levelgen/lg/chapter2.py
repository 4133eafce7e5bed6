"""Chapter 2: timers, stealth rings, half gears, conveyors and gears."""
