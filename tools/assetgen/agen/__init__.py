"""vmqotl asset generator: draws, packs and writes everything under res/."""
