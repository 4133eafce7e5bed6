"""A flight the level builder aims along: a fall from rest or a launch, and where it is a given
number of seconds of game time after it began."""

from abc import ABC, abstractmethod
from dataclasses import dataclass
from typing import Optional

from . import physics as P

# (x, y) in the game's coordinates.
Point = tuple[float, float]


class Flight(ABC):
    @abstractmethod
    def at(self, T: float) -> Optional[Point]:
        """Where the flight is T seconds after it began; None where the game does not move."""


@dataclass(frozen=True)
class Fall(Flight):
    """Falling straight down from rest at (x, y)."""
    x: float
    y: float

    def at(self, T: float) -> Point:
        return (self.x, self.y - P.G * (0.75 * T) ** 2 / 2)


@dataclass(frozen=True)
class Launch(Flight):
    """Thrown from (x, y) in direction `angle` (degrees clockwise from up) at speed `v`."""
    x: float
    y: float
    angle: float
    v: float

    def at(self, T: float) -> Optional[Point]:
        """None when `angle` is outside [0, 360): the game does not move along such a launch."""
        return P.flight_pos(self.x, self.y, self.angle, self.v, 0.75 * T)
