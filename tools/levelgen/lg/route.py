"""The route a description plans: one step per decision the player makes, in order. The flight
model plays these steps to time each tap (lg.aim)."""

from dataclasses import dataclass
from typing import Union


@dataclass(frozen=True)
class Tap:
    """Tap when the rider faces `angle`, after letting it pass that angle `turns` more times."""
    angle: float
    turns: int = 0


@dataclass(frozen=True)
class TimerTap:
    """On a timer: tap at `start` to start it, then tap again at `angle` to launch."""
    start: float
    angle: float


@dataclass(frozen=True)
class Wait:
    """No tap: the object ridden launches by itself (a TNT blows, a conveyor carries off)."""


Step = Union[Tap, TimerTap, Wait]
