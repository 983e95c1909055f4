"""Normal levels 21-40: several spots, streets to cross, people and moving obstacles."""
from levels.base import Level, vec  # noqa: F401


def levels():
    return []
