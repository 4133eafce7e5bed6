"""The kinds of object a level holds, as the level files' "type" numbers: the game's ObjectKind
(level/ObjectKind.h; tests/tools/levelgen_kinds_test.py checks the two agree), and the name a
designer reads for each in Tiled."""

NORMAL, FIXED, RANDOM, JUMP, TIMER, PAD, GEAR, HALF, TNT, STEALTH, ROSE, CONVEY, HOLE = range(13)
AIRTRAP, SPIKED, FLOWER, ICEBOX, BOTTLE, SOCCER, TOY, BALLOON, BAT, GOAL, MAN, DOG, START = \
    range(13, 26)
EXIT, AIRZONE, SPIKEZONE, BATZONE = 26, 27, 28, 29

NAMES = {NORMAL: 'normal ring', FIXED: 'fixed ring', RANDOM: 'random ring', JUMP: 'jump ring',
         TIMER: 'timer', PAD: 'rebound pad', GEAR: 'gear', HALF: 'half gear', TNT: 'TNT',
         STEALTH: 'stealth ring', ROSE: 'rose', CONVEY: 'conveyor', HOLE: 'black hole',
         AIRTRAP: 'air trap', SPIKED: 'spiked trap', FLOWER: 'flower window',
         ICEBOX: 'icebox window', BOTTLE: 'bottle window', SOCCER: 'soccer window',
         TOY: 'toy window', BALLOON: 'balloon window', BAT: 'bat', GOAL: 'goal window',
         MAN: 'man window', DOG: 'dog window', START: 'start window', EXIT: 'black-hole exit',
         AIRZONE: 'air-trap zone', SPIKEZONE: 'spiked-trap zone', BATZONE: 'bat zone'}

# Windows that throw something every few seconds (a balloon rises, the rest fall).
THROWERS = (FLOWER, ICEBOX, BOTTLE, SOCCER, TOY, BALLOON)

# Traps that drop once the character enters their zone.
FALLING_TRAPS = (AIRTRAP, SPIKED)

# Everything that kills on touch once set off, and the zone that sets off each (a bat flies off
# when its zone is entered).
TRAPS = FALLING_TRAPS + (BAT,)
ZONE_OF = {AIRTRAP: AIRZONE, SPIKED: SPIKEZONE, BAT: BATZONE}
