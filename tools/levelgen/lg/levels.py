"""The registry of level descriptions: each chapter module registers one function per level."""

from collections.abc import Callable

from .builder import Level

# A level description: places the level's objects on the Level it is given.
Describe = Callable[[Level], None]

_DESCRIPTIONS: dict[int, tuple[str, Describe]] = {}


def level(stage: int, teaches: str) -> Callable[[Describe], Describe]:
    """Decorator: `fn(lvl)` describes level `stage`; `teaches` is its line in docs/levels.md."""
    def wrap(fn: Describe) -> Describe:
        _DESCRIPTIONS[stage] = (teaches, fn)
        return fn
    return wrap


def build(stage: int) -> Level:
    _load()
    teaches, fn = _DESCRIPTIONS[stage]
    lvl = Level(stage, teaches)
    fn(lvl)
    return lvl


def teaches(stage: int) -> str:
    _load()
    return _DESCRIPTIONS[stage][0]


_loaded = False


def _load() -> None:
    global _loaded
    if not _loaded:
        from . import chapter1, chapter2, chapter3, chapter4  # noqa: F401  (they register)
        _loaded = True


def available() -> list[int]:
    _load()
    return sorted(_DESCRIPTIONS)
